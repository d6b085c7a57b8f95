// Read access to the students of the current base slot: fields and their texts, name formats, searches
// by key, the matching of an incoming student with an existing one, walks, counts and lists. Nothing
// here changes a student: changes are orders.
//
// Cursor rules, told by the names: ...EleveCourant reads the current record; ...DEleve (by number) and
// the counts keep the cursor; ChercherEleve... moves it to the student found; ParcourirEleves... make
// each visited student current and restore the cursor at the end.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Conteneurs.h"
#include "core/Domaine.h"
#include "core/TableauIndices.h"
#include "model/ecole/WinRessource.h"
#include "model/eleves/WinEleve.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <vector>

// A treatment of a walk: the student is current; true stops the walk.
using TTraitementEleve = std::function<bool()>;

class TEleve {
public:
    TEleve() = delete;

    static bool Existe(std::uint32_t Numero);
    // A cleared record and false when absent; the cursor is not moved.
    static bool LireArticle(std::uint32_t Numero, TArticleEleve& Article);
    // Exact (byte-identical names, equal date) search that does not move the cursor.
    static bool ChercherParNomPrenomDate(const TypeChaineCourte25& Nom, const TypeChaineCourte25& Prenom,
                                         std::uint32_t& Numero, double Date);
    // The student's first class; the default class when none.
    static std::uint32_t Classe(std::uint32_t Numero);
    // The resources of that kind the student belongs to; for Groupe, the groups holding one of the
    // student's classes or class parts, ascending and distinct.
    static void Ressources(std::uint32_t Numero, TypeGenreRessource Genre,
                           std::vector<std::uint32_t>& Numeros);
    static double DateDebutScolarite(std::uint32_t Numero, int GenreAnnee);
    static double DateFinScolarite(std::uint32_t Numero, int GenreAnnee);
    // Unset current-year dates fall back on the base's first / last date.
    static double DateDebutScolariteArticle(const TArticleEleve& Article, int GenreAnnee);
    static double DateFinScolariteArticle(const TArticleEleve& Article, int GenreAnnee);
    // (Classe, first class) then (PartieDivision, part) per class part of the student.
    static void ClasseEtParties(std::uint32_t Numero, std::vector<TGenreRessourceEtNumero>& Liste);
    static void DescriptionRegimeSortie(std::uint32_t Numero, int GenreAnnee, QString& S);
    // The student's subject relations of that year kind (ServicesAccesEleves); empty without them.
    static void RelationsMatieres(std::uint32_t Numero, int GenreAnnee, std::vector<std::uint32_t>& Numeros);

    // Private identifier forms: short (< 100000), absent (-1), stored (>= 100000).
    static bool EstIdPrvCourt(std::int32_t IdPrv);
    static bool EstIdPrvAbsent(std::int32_t IdPrv);
    static bool EstIdPrvStocke(std::int32_t IdPrv);
    static std::int32_t IdPrvStocke(std::int32_t IdPrv);
    static std::int32_t AutreFormeIdPrv(std::int32_t IdPrv);
    // No student other than Eleve holds IdPrv (nor its stored form when it is short).
    static bool IdPrvLibre(std::int32_t IdPrv, std::uint32_t Eleve);
};

// ---- Lookups and counts ----
// IdentDEleve and NumeroDEleveParIdent are the student table's own (WinEleve.h).
std::uint32_t NombreDEleves();
std::uint32_t NombreDElevesDelegues();
std::uint32_t NombreDElevesExtraits();
std::uint32_t NumeroDEleveParDefaut();
bool EleveProtege();
std::uint32_t RegimeSortieDEleve(std::uint32_t Numero, int GenreAnnee);
std::uint32_t StatutEleveDEleve(std::uint32_t Numero, int GenreAnnee);
std::uint8_t SexeDEleve(std::uint32_t Numero);
bool EstDelegueEleveCourant();
// ADate 0: today.
bool EleveSortiAvant(double ADate);
bool EstMajeurEleveCourant();
// Same as above with an explicit "today" (days since 1899-12-30).
bool EstMajeurEleveCourantLe(double Aujourdhui);
bool EleveCourantDeLEtablissement(std::uint32_t Etablissement, bool AvecElevesSansClasse);
bool NumeroNationalDisponible(std::uint32_t Eleve, const TypeChaineCourte16& NumeroNational);
std::int32_t NumeroDansEtablissementEnEntier(const TypeChaineCourte11& Valeur);

// ---- Default values of the referencing fields of a new record ----
std::uint32_t DefautVilleNaissanceEleve();
std::uint32_t DefautVilleEleve();
std::uint32_t DefautPaysNatEleve();
std::uint32_t DefautPaysNaissanceEleve();
std::uint32_t DefautPaysEleve();
std::uint32_t DefautMEFEleve();
std::uint32_t DefautRegimeEleve();
std::uint32_t DefautRegimeSortieEleve();
std::uint32_t DefautStatutEleveEleve();
std::uint32_t DefautProvenanceEleve();
std::uint32_t DefautMotifSortieEleve();
std::uint32_t DefautEleveGEPEleve();
void DefautNomDivisionGEPEleve(TypeChaineCourte16& Nom);

// ---- Texts of the fields (current record / by number: empty for a missing student) ----
QString NomEleveCourant();
QString NomDEleve(std::uint32_t Numero);
QString PrenomEleveCourant();
QString PrenomDEleve(std::uint32_t Numero);
QString Prenom2EleveCourant();
QString Prenom3EleveCourant();
QString NumeroNationalEleveCourant();
QString NumeroNationalDEleve(std::uint32_t Numero);
QString DateNaissanceEleveCourant();
QString DateNaissanceDEleve(std::uint32_t Numero);
QString VilleNaissanceEleveCourant();
QString VilleNaissanceDEleve(std::uint32_t Numero);
QString PaysNatEleveCourant();
QString PaysNatDEleve(std::uint32_t Numero);
QString PaysNaissanceEleveCourant();
QString PaysNaissanceDEleve(std::uint32_t Numero);
QString SexeEleveCourant();
QString SexeTexteDEleve(std::uint32_t Numero);
QString MEFEleveCourant(int GenreAnnee);
QString MEFDEleve(std::uint32_t Numero, int GenreAnnee);
QString RegimeEleveCourant(int GenreAnnee);
QString RegimeDEleve(std::uint32_t Numero, int GenreAnnee);
QString CodeRegimeSortieEleveCourant(int GenreAnnee);
QString CodeRegimeSortieDEleve(std::uint32_t Numero, int GenreAnnee);
QString StatutEleveEleveCourant(int GenreAnnee);
QString CodeStatutEleveEleveCourant(int GenreAnnee);
QString EmailEleveCourant();
QString EmailDEleve(std::uint32_t Numero);
QString DateSortieEleveCourant();
QString DateSortieDEleve(std::uint32_t Numero);
QString TelephoneEleveCourant();
QString TelephoneDEleve(std::uint32_t Numero);
QString AvecSMSEleveCourant();
// Ligne 1 to 4.
QString AdresseEleveCourant(int Ligne);
QString AdresseDEleve(std::uint32_t Numero, int Ligne);
QString CodePostalEleveCourant();
QString CodePostalDEleve(std::uint32_t Numero);
QString VilleEleveCourant();
QString VilleDEleve(std::uint32_t Numero);
QString ProvenanceEleveCourant();
QString ProvenanceDEleve(std::uint32_t Numero);
QString CodeProvenanceEleveCourant();
QString MotifSortieEleveCourant();
QString MotifSortieDEleve(std::uint32_t Numero);
QString CodeMotifSortieEleveCourant();
QString PaysEleveCourant();
QString PaysDEleve(std::uint32_t Numero);
QString EstExtraitEleveCourant();
QString NomDEtablissementDEleve(std::uint32_t Numero);

// ---- Name formats ----
// The first word of a first name: leading blanks skipped, ends before the next blank.
QString PremierMotDePrenom(const QString& Prenom);
QString NomPrenomEleveCourant();
QString NomPrenomDEleve(std::uint32_t Numero);
QString NomPrenomDArticleEleve(const TArticleEleve& Article);
QString PremierPrenomEleveCourant();
QString PremierPrenomDEleve(std::uint32_t Numero);
QString NomPremierPrenomEleveCourant();
QString NomPremierPrenomDEleve(std::uint32_t Numero);
QString PremierPrenomNomEleveCourant();
QString PremierPrenomNomDEleve(std::uint32_t Numero);

// ---- Searches by key: true when found exactly, the student then current ----
bool ChercherEleveParIdent(std::uint32_t Ident);
bool ChercherEleveParNomPrenomDate(const TypeChaineCourte25& Nom, const TypeChaineCourte25& Prenom,
                                   double Date);
bool ChercherEleveParEleveGEP(std::uint32_t EleveGEP);
bool ChercherEleveParNumeroNational(const TypeChaineCourte16& NumeroNational);

// ---- Matching of an incoming student (the student found is current) ----
inline constexpr std::uint16_t CritereNumeroNational = 128;
inline constexpr std::uint16_t CritereNumeroEtIdentite = 256;
inline constexpr std::uint16_t CritereNomPrenomDate = 1;
inline constexpr std::uint16_t CritereNomPremierPrenomDate = 2;
inline constexpr std::uint16_t CritereNomPrenomSansDate = 4;
inline constexpr std::uint16_t CritereNomPrenomsSansDate = 8;
inline constexpr std::uint16_t CritereNomDateSansPrenom = 16;
inline constexpr std::uint16_t CritereNomPrenomToutesDates = 32;
inline constexpr std::uint16_t CritereNomPrenomsToutesDates = 64;

// The current student's first names agree with the model's (N of them, 0: always), ignoring case and
// accents.
bool PrenomsCorrespondent(const TArticleEleve& Modele, int N);
bool ChercherEleveParNomPrenomsDate(const TArticleEleve& Modele, int N);
bool ChercherEleveParNomPremierPrenomDate(const TArticleEleve& Modele, bool PremierSeulement,
                                          bool& Plusieurs);
bool ChercherEleveParNomPrenoms(const TArticleEleve& Modele, bool PremierSeulement, int N, bool& Plusieurs);
bool ChercherEleveParNumeroEtIdentite(const TArticleEleve& Modele);
bool ChercherEleveCorrespondant(const TArticleEleve& Modele, std::uint16_t Criteres, bool PremierSeulement);

// ---- Walks (stop and answer true as soon as the treatment does) ----
bool ParcourirEleves(int NumIndex, const TTraitementEleve& Traitement);
bool ParcourirElevesExtraits(const TTraitementEleve& Traitement);
bool ParcourirElevesDeVilleNaissance(std::uint32_t Ville, const TTraitementEleve& Traitement);
bool ParcourirElevesDePaysNat(std::uint32_t Pays, const TTraitementEleve& Traitement);
bool ParcourirElevesDePaysNaissance(std::uint32_t Pays, const TTraitementEleve& Traitement);
bool ParcourirElevesDeProvenance(std::uint32_t Provenance, const TTraitementEleve& Traitement);
bool ParcourirElevesDeMotifSortie(std::uint32_t MotifSortie, const TTraitementEleve& Traitement);
bool ParcourirElevesDeDivisionGEP(std::uint32_t DivisionGEP, const TTraitementEleve& Traitement);
bool ParcourirElevesDEleveGEP(std::uint32_t EleveGEP, const TTraitementEleve& Traitement);
bool ParcourirElevesDeVille(std::uint32_t Ville, const TTraitementEleve& Traitement);
bool ParcourirElevesDePays(std::uint32_t Pays, const TTraitementEleve& Traitement);
// Per-year walks: a student is given once per year kind of Genres whose field matches.
bool ParcourirElevesDeMEF(std::uint32_t MEF, TGenresAnnee Genres, const TTraitementEleve& Traitement);
bool ParcourirElevesDeRegime(std::uint32_t Regime, TGenresAnnee Genres, const TTraitementEleve& Traitement);
bool ParcourirElevesDeRegimeSortie(std::uint32_t RegimeSortie, TGenresAnnee Genres,
                                   const TTraitementEleve& Traitement);
bool ParcourirElevesDeStatutEleve(std::uint32_t StatutEleve, TGenresAnnee Genres,
                                  const TTraitementEleve& Traitement);
// The students whose first responsible, then those whose second responsible is Responsable
// (ServicesAccesEleves; none without the responsibles).
bool ParcourirElevesDeResponsable(std::uint32_t Responsable, const TTraitementEleve& Traitement);
// The same walks for the current record of the referenced table of the current base; nothing when that
// table is missing or has no current record.
bool ParcourirElevesDePaysNatCourant(const TTraitementEleve& Traitement);
bool ParcourirElevesDeMEFCourant(TGenresAnnee Genres, const TTraitementEleve& Traitement);
bool ParcourirElevesDeRegimeCourant(TGenresAnnee Genres, const TTraitementEleve& Traitement);
bool ParcourirElevesDeRegimeSortieCourant(TGenresAnnee Genres, const TTraitementEleve& Traitement);
bool ParcourirElevesDeStatutEleveCourant(TGenresAnnee Genres, const TTraitementEleve& Traitement);
bool ParcourirElevesDeResponsableCourant(const TTraitementEleve& Traitement);
bool ParcourirElevesDeVilleCourante(const TTraitementEleve& Traitement);
bool ParcourirElevesDeProvenanceCourante(const TTraitementEleve& Traitement);
bool ParcourirElevesDeMotifSortieCourant(const TTraitementEleve& Traitement);
bool ParcourirElevesDePaysCourant(const TTraitementEleve& Traitement);

// ---- Lists: the caller's array cleared, then the numbers appended; answer the count ----
std::uint32_t TableauElevesDEleveGEP(std::vector<std::uint32_t>& Numeros, std::uint32_t EleveGEP);
std::uint32_t TableauElevesDeVille(std::vector<std::uint32_t>& Numeros, std::uint32_t Ville);
std::uint32_t TableauElevesDeProvenance(std::vector<std::uint32_t>& Numeros, std::uint32_t Provenance);
std::uint32_t TableauElevesDeMotifSortie(std::vector<std::uint32_t>& Numeros, std::uint32_t MotifSortie);
std::uint32_t TableauElevesDePays(std::vector<std::uint32_t>& Numeros, std::uint32_t Pays);
std::uint32_t TableauElevesDeVilleNaissance(std::vector<std::uint32_t>& Numeros, std::uint32_t Ville);
std::uint32_t TableauElevesDePaysNat(std::vector<std::uint32_t>& Numeros, std::uint32_t Pays);
std::uint32_t TableauElevesDePaysNaissance(std::vector<std::uint32_t>& Numeros, std::uint32_t Pays);
std::uint32_t TableauElevesDeMEF(std::vector<std::uint32_t>& Numeros, std::uint32_t MEF, TGenresAnnee Genres);
std::uint32_t TableauElevesDeRegime(std::vector<std::uint32_t>& Numeros, std::uint32_t Regime,
                                    TGenresAnnee Genres);
std::uint32_t TableauElevesDeRegimeSortie(std::vector<std::uint32_t>& Numeros, std::uint32_t RegimeSortie,
                                          TGenresAnnee Genres);
std::uint32_t TableauElevesDeStatutEleve(std::vector<std::uint32_t>& Numeros, std::uint32_t StatutEleve,
                                         TGenresAnnee Genres);
std::uint32_t TableauElevesDeDivisionGEP(std::vector<std::uint32_t>& Numeros, std::uint32_t DivisionGEP);
std::uint32_t TableauElevesDEtablissement(std::vector<std::uint32_t>& Numeros, std::uint32_t Etablissement,
                                          bool AvecElevesSansClasse);

std::uint32_t NombreDElevesDeMEF(std::uint32_t MEF, TGenresAnnee Genres);
std::uint32_t NombreDElevesDeMEFCourant(TGenresAnnee Genres);
std::uint32_t NombreDElevesDeRegime(std::uint32_t Regime, TGenresAnnee Genres);
std::uint32_t NombreDElevesDeRegimeSortie(std::uint32_t RegimeSortie, TGenresAnnee Genres);

// ---- Treatments (all answer false) ----
bool AjouterPositionEleveCourant(TypeTableauIndices& Indices);
bool AjouterNumeroEleveCourant(TypeTableauIndices& Indices);
bool AjouterEleveDuEleveGEP(std::uint32_t EleveGEP, TypeTableauIndices& Indices);
// The same with the current record of the GEP student table.
bool AjouterEleveDuEleveGEPCourant(TypeTableauIndices& Indices);
bool AjouterEleveCourant(std::vector<std::uint32_t>& Numeros);
bool AjouterEleveCourantSiDelegue(std::vector<std::uint32_t>& Numeros);
bool AjouterEleveCourantSiNonDelegue(std::vector<std::uint32_t>& Numeros);

// From the last element to the first, removes each live student for which Test (student current)
// answers true; true when one was removed, and for an empty set.
bool FiltrerTableauEleves(TypeTableauIndices& Numeros, const TTraitementEleve& Test);

// ---- Dependencies of the current student ----
inline constexpr std::uint16_t DependanceProtege = 1;
inline constexpr std::uint16_t DependanceRelationMatiere = 2;
inline constexpr std::uint16_t DependanceRessource = 4;
inline constexpr std::uint16_t DependanceDelegue = 8;
inline constexpr std::uint16_t DependanceConvocation = 16;
inline constexpr std::uint16_t DependanceIndisponibilite = 32;
inline constexpr std::uint16_t DependanceRencontre = 64;
inline constexpr std::uint16_t DependanceResponsable = 128;
inline constexpr std::uint16_t DependanceFamille = 256;
inline constexpr std::uint16_t DependanceSMS = 512;
inline constexpr std::uint16_t DependanceCourrier = 1024;
// The kinds asked that the current student has. The kinds kept by tables of other modules (2, 16, 32,
// 64, 128, 256, 512, 1024) are asked through ServicesAccesEleves: a kind nobody answers is absent.
std::uint16_t DependancesEleveCourant(std::uint16_t Genres);
bool EleveCourantConvoque();

// The teachers (record numbers, sorted, distinct) of the courses of the current student within the
// week set: for each class and class part he belongs to, the courses where that resource takes part
// in one of those weeks, parent courses aside; of each, the teachers taking part in one of the
// resource's weeks there. Emptied first.
void ProfesseursDEleveCourant(TypeTableauIndices& Professeurs, const TDomaine& Domaine);

// ---- What the tables of other modules answer about a student (current base slot) ----
// Each module sets its own members when it is installed; an unset member answers "nothing".
struct TServicesAccesEleves {
    // The record numbers of the student's subject relations of a year kind.
    std::function<std::vector<std::uint32_t>(std::uint32_t Eleve, int GenreAnnee)> RelationsMatieres;
    // The student has at least one council convocation as a participant of kind student.
    std::function<bool(std::uint32_t Eleve)> AConvocation;
    // The student has an unavailability as a participant of the current council session.
    std::function<bool(std::uint32_t Eleve)> AIndisponibiliteConseil;
    std::function<bool(std::uint32_t Eleve)> ARencontre;
    // The student has a responsibles link.
    std::function<bool(std::uint32_t Eleve)> AResponsables;
    // The student belongs to a family of students.
    std::function<bool(std::uint32_t Eleve)> AFamille;
    // A text message to the student (recipient kind student).
    std::function<bool(std::uint32_t Eleve)> ASMS;
    std::function<bool(std::uint32_t Eleve)> ACourrier;
    // The students whose first responsible is that responsible, then those whose second one is.
    std::function<std::vector<std::uint32_t>(std::uint32_t Responsable)> ElevesDeResponsable;
    // The current record of the responsibles table; 0 when none.
    std::function<std::uint32_t()> ResponsableCourant;
};
TServicesAccesEleves& ServicesAccesEleves();
// Every member unset again (tests).
void ReinitialiserServicesAccesEleves();
