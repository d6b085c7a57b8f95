// The teacher table PROFESSEUR of one base: its record, its current and older file layouts, its
// indexes, its load-time verifiers, its default records and the few accessors the other school tables
// need (searches, default teacher, record dump).
//
// Also here, shared with the class table: what these resource tables ask of the base information
// record and of tables written elsewhere (TServicesTablesRessources), and the texts of the timetable
// limits (TexteMaxHeures, TexteMaxDemiJournees, TexteJoursEcourtes).
#pragma once
#include "core/ChaineCourte.h"
#include "core/Duree.h"
#include "core/Resultat.h"
#include "core/TableauIndices.h"
#include "database/TableNet.h"
#include "database/VerificateurReference.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// ---- What the resource tables ask of the rest of the base ----

// Each answer is registered by the module that owns it (the base information record, the tables of
// civilities, disciplines, statuses, subjects, establishments, the resource orders, the statistics
// engine). Until then the neutral answer given in the comment holds, so that the tables work alone.
struct TServicesTablesRessources {
    // Base information record of the base.
    std::function<std::uint32_t(INetBaseTables&)> PlacesParSequence;   // places per hour; 1
    std::function<std::uint32_t(INetBaseTables&)> PlacesParJour;       // 0
    std::function<std::uint32_t(INetBaseTables&)> JoursParSemaine;     // 0
    std::function<std::uint8_t(INetBaseTables&)> JoursDemiPension;     // half-board days of the grid; none
    std::function<TypeDuree(INetBaseTables&)> QuotiteServiceParDefaut; // 0
    std::function<TypeDuree(INetBaseTables&, std::uint32_t)> DureeDePlaces;       // one hour a place
    std::function<QString(INetBaseTables&, std::uint32_t)> LibelleHoraireDePlace; // start time; ""
    std::function<QString(TypeDuree)> DureeEnChaine; // the user's duration format; "1h30"
    // The default ("blank", "own") record of a table built elsewhere, by table name
    // ("ETABLISSEMENT", "CIVILITE", "DISCIPLINE", "STATUT", "MATIERE"); 0.
    std::function<std::uint32_t(INetBaseTables&, const QString&)> NumeroParDefaut;
    // The default status whose Statut byte is `genre`; 0.
    std::function<std::uint32_t(INetBaseTables&, std::uint8_t)> NumeroStatutDeGenre;
    // Creates the default statuses (before version-10 teachers are converted); nothing.
    std::function<void(INetBaseTables&)> CreerStatutsParDefaut;
    // Links a teacher to a teacher of the pre-term data (teacher, pre-term teacher's ident, individual
    // number); nil when done or when that ident names no pre-term teacher. Nil until registered (there is
    // no pre-term table to link to).
    std::function<IResultat(INetBaseTables&, std::uint32_t, std::uint32_t, const QString&)>
        CreerRelationProfesseurGEP;
    // The label of a record of another table (level, calendar, establishment, status...); "".
    std::function<QString(INetBaseTables&, const QString&, std::uint32_t)> LibelleReference;
    // The dump of a record of another table with its name field selected (table, number, indentation,
    // idents instead of numbers); "".
    std::function<QString(INetBaseTables&, const QString&, std::uint32_t, int, bool)> DumpReference;
    // The orders of the resource tables, as the repairs use them; the generic field change, the record
    // change and the deletion of the table until the orders are registered.
    std::function<IResultat(TNetXiZEF&, std::uint32_t, const QString&, const void*, std::size_t)>
        ModifierChamp;
    std::function<IResultat(TNetXiZEF&, std::uint32_t, const void*)> ModifierArticle;
    std::function<IResultat(TNetXiZEF&, std::uint32_t)> SupprimerArticle;
    // The statistics engine forgets a resource (kind, record number) before it is deleted; nothing.
    std::function<void(INetBaseTables&, int, std::uint32_t)> OublierRessource;
    // The statistics engine brings the computed fields of a resource (kind, record number) up to date
    // in its record (a teacher's OccupationPonderee, AHE, Decharge, DemiJourneesAbsence); nothing.
    std::function<void(INetBaseTables&, int, std::uint32_t)> ActualiserRessource;
};

TServicesTablesRessources& ServicesTablesRessources();
// Back to the neutral answers (tests).
void ReinitialiserServicesTablesRessources();

// What one reference table answers the others by its name (default record, label, dump of a record);
// an empty answer leaves that question to the tables registered before.
struct TServicesTableReference {
    QString Nom; // "CIVILITE", "VILLE"...
    std::function<std::uint32_t(INetBaseTables&)> NumeroParDefaut;
    std::function<QString(INetBaseTables&, std::uint32_t)> Libelle;
    // (base, number, indentation, idents instead of numbers)
    std::function<QString(INetBaseTables&, std::uint32_t, int, bool)> Dump;
};
// Chains the table's answers in front of those registered before.
void EnregistrerServicesTableReference(TServicesTableReference services);

// ---- Texts of the timetable limits, shared by teachers and classes ----

// "*" for 0; the whole number of hours of that many places, else the duration text.
QString TexteMaxHeures(INetBaseTables& base, std::uint32_t places);
// "*" for 8 (no limit), else the number.
QString TexteMaxDemiJournees(std::uint32_t n);
// "*" when either is 0; "<jours>>=<start of place Places>" for mornings, "<jours><=<start of place
// (places per day - Places)>" for afternoons.
QString TexteJoursEcourtes(INetBaseTables& base, std::uint32_t jours, std::uint32_t places, bool matin);
// Days since 30/12/1899 as dd/MM/yyyy; "" for 0.
QString TexteDateCourte(double jours);
// "Vrai"/"Faux" in the user's language.
QString TexteBooleenTraduit(bool b);
// Leading and trailing characters up to the blank removed (control characters too).
QString SansBlancsExterieurs(const QString& texte);

// ---- The record ----

// The memory form: references are record numbers of the same base. OccupationPonderee, AHE, Decharge,
// DureeRestante, EstExtrait and DemiJourneesAbsence live only in memory.
struct TArticleProfesseur {
    std::uint32_t Ident;
    TypeChaineCourte30 Nom;
    TypeChaineCourte16 Prenom;
    TypeChaineCourte5 AbreviationNom;
    TypeChaineCourte40 Infos;
    TypeChaineCourte60 Email;
    std::uint32_t NombreDOccurences;
    std::uint32_t Civilite;   // CIVILITE
    std::uint32_t Discipline; // DISCIPLINE
    TypeChaineCourte10 NumeroIndividu;
    std::uint32_t Statut; // STATUT
    bool TravailEnDemiJournee;
    TypeDuree QuotiteAnnuelle;
    TypeDuree QuotiteService;
    TypeDuree QuotiteServiceRendu;
    std::uint32_t MaxHeuresParJour;
    std::uint32_t MaxHeuresMatin;
    std::uint32_t MaxHeuresApresMidi;
    TypeDuree MaxHeuresServices;
    std::uint32_t MaxMatinsTravailles;     // 8: no limit
    std::uint32_t MaxApresMidisTravailles; // 8: no limit
    std::uint32_t JoursLibresGarantis;
    std::uint32_t DemiJoursLibresGarantis;
    TypeDuree OccupationPonderee;
    TypeDuree AHE;
    TypeDuree Decharge;
    TypeDuree DureeRestante;
    bool EstExtrait;
    bool RemplacantPotentiel;
    std::uint32_t NombreHeuresP1;
    std::uint32_t DemiJourneesAbsence;
    double DateNaissance;
    TypeChaineCourte30 LieuNaissance;
    TypeChaineCourte60 Diplome;
    std::uint32_t EtablissementVS; // ETABLISSEMENTVS, 0 = none
    TypeDuree DureeComplementaireService;
    TypeChaineCourte255 Commentaire;
    TypeChaineCourte13 NumeroInsee;
    double DateEntreeEchelon;
    double NoteInspection;
    TypeChaineCourte60 NomInspecteur;
    std::uint32_t MatierePref; // MATIERE
    bool AccepteSMS;
    std::uint32_t JoursEcourtesMatin;
    std::uint32_t HeuresEcourteesMatin;
    std::uint32_t JoursEcourtesApresMidi;
    std::uint32_t HeuresEcourteesApresMidi;
    std::uint8_t JoursConcernesDemiPension; // bit d = day d of the week grid
};

inline constexpr std::uint32_t TailleArticleFichierProfesseur = 1324;
inline constexpr std::uint32_t NombreDOccurencesProfNonDesigne = 30000;

// The declaration: the current layout and the six older ones, the indexes and the verifiers.
std::shared_ptr<const TDescriptionTable> DescriptionProfesseur();

// Field numbers of the dump (0 to 43), as a bit set.
using TChampsDump = std::uint64_t;
constexpr TChampsDump ChampDump(int i) {
    return TChampsDump(1) << i;
}

// ---- The table ----

class TNetProfesseur : public TNetTableEntite<TArticleProfesseur> {
public:
    // `slot`: the base slot whose HandlesProfesseur entry the table takes (-1: none).
    explicit TNetProfesseur(INetBaseTables& base, int slot = -1);
    ~TNetProfesseur() override;

    // Created for a file of that version (the layout it is read with chosen from it), initialised
    // (verifiers registered) and with its record store.
    static std::unique_ptr<TNetProfesseur> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                      int slot);

    // The default teacher and the not-designated teacher, each only when absent.
    void CreerArticlesParDefaut() override;

    // Zero-filled, then the defaults of a new record (base quota, places per hour, default records of
    // the referenced tables).
    void InitialiserArticleProfesseur(TArticleProfesseur& article);
    static std::uint32_t TailleArticlesProfesseur(std::uint32_t n) { return n * sizeof(TArticleProfesseur); }

    bool ProfesseurExiste(std::uint32_t numero) const;
    std::uint32_t NombreDeProfesseurs() const { return Nombre(); }
    // Current record: index 2 with empty Nom and Prenom.
    bool ChercherProfesseurSansNom();
    // The same with the position preserved; 0 when none.
    std::uint32_t NumeroDeProfesseurParDefaut();
    // The not-designated teacher (record kept by its occurrence count, never by its translated name).
    std::uint32_t NumeroDeProfesseurNonDesigne();
    // Current record: index 2, so case is ignored.
    bool ChercherProfesseurParNomPrenom(const TypeChaineCourte30& nom, const TypeChaineCourte16& prenom);
    bool ChercherProfesseurParIdent(std::uint32_t ident);
    std::uint32_t IdentDeProfesseur(std::uint32_t numero) const;
    std::uint32_t NumeroDeProfesseurParIdent(std::uint32_t ident) const;

    // The record dump (fields 0 to 43); AvecIdents writes the idents of fields 8, 9 and 41, Detail adds
    // the referenced records' dumps.
    QString DumpProfesseurCourant(TChampsDump champs, const QString& suffixe, int indentation,
                                  bool avecIdents, bool detail);
    QString DumpProfesseur(std::uint32_t numero, TChampsDump champs, const QString& suffixe, int indentation,
                           bool avecIdents, bool detail);
    // Deletes the current teacher; "Suppression du Professeur" or "Suppression impossible pour le
    // Professeur", followed by the dump taken before.
    IResultat SupprimerProfesseurCourantSurVerification();

    // The date shift of the current record by whole years: birth date on the same calendar day, grade
    // step date then on the nearest day of the same weekday; the record is written back.
    IResultat DecalerDatesArticleCourant(int annees);

    // The ident a teacher without a subject is written with: the blank subject's (0 when the base has
    // none). Found once per run of conversions, looked up otherwise.
    std::uint32_t IdentMatiereVideAEcrire();

protected:
    void AvantModificationArticle(EGenreModification genre, std::uint32_t numero, void* tampon) override;
    IResultat FaireAvantChargementTable() override;
    IResultat FaireApresChargementArticle(const unsigned char* fichier, std::uint32_t numero,
                                          unsigned char* memoire) override;
    void DebutConversions() override;
    void FinConversions() override;

private:
    std::uint32_t ChercherIdentMatiereVide();

    int conversionsProfesseur_ = 0;
    std::optional<std::uint32_t> identMatiereVideConversions_;
    TInscriptionSlot<TNetProfesseur> inscription_;
};

extern THandlesTable<TNetProfesseur> HandlesProfesseur;
// The table of the current base slot (NumeroBaseCourante); nullptr when that slot has none.
TNetProfesseur* ProfesseursBaseCourante();
// How the default teachers are created, registered by the teacher orders' module (they run the order
// that creates them); empty: the table creates them itself.
std::function<void(TNetProfesseur&)>& CreationProfesseursParDefaut();

// The layout index of the version-10 reader in DescriptionProfesseur (for its own load hooks).
int FormatProfesseurAvant1100();

// ---- The resource class of kind Professeur ----

class TProfesseur {
public:
    TProfesseur() = delete;
    static constexpr int GenreRessource = 0;
    static constexpr int GenreRessourceEtendu = 0;
    static bool Existe(const TNetProfesseur& table, std::uint32_t numero);
    static bool LireArticle(const TNetProfesseur& table, std::uint32_t numero, TArticleProfesseur& article);
    static bool NomEtPrenomVides(const TArticleProfesseur& article);
    static bool EstSansNom(const TNetProfesseur& table, std::uint32_t numero);
    // 0 when the record does not exist, else its NombreDOccurences.
    static std::uint32_t NombreDOccurences(const TNetProfesseur& table, std::uint32_t numero);
    // A teacher whose Nom and Prenom are byte-identical to these; the current record is untouched.
    static bool ChercherParNomPrenom(TNetProfesseur& table, const TypeChaineCourte30& nom,
                                     const TypeChaineCourte16& prenom, std::uint32_t& numero);
    // The record bears the not-designated name (a missing teacher reads as an empty record).
    static bool EstNonDesigne(const TNetProfesseur& table, std::uint32_t numero);
};

// ---- Verifiers ----

// A reference field of the teacher: set to its default on the first repair, the teacher deleted when
// the default does not mend it. "<NomMessage> incorrect pour le Professeur " and "Correction
// <NomMessage> pour le Professeur ", each followed by the teacher's dump taken before the repair.
class TVerificateurReferenceProfesseur : public TVerificateurReference {
public:
    TVerificateurReferenceProfesseur();

protected:
    TNetProfesseur& Professeurs() const;
    virtual bool Correct(const TArticleProfesseur& article) = 0;
    virtual QString NomMessage() const = 0; // "NumeroCivilite"...

    bool ReferenceCorrecte() override;
    QString TexteErreur() const override;
    QString TexteCorrection() const override;
    QString DumpErreur() override;
    QString DumpCorrection() override;
    IResultat EcrireDefaut(std::uint32_t numero, std::uint32_t valeur) override;
    IResultat SupprimerCourant() override;
};

class TVerificateurCiviliteDeProfesseur : public TVerificateurReferenceProfesseur {
protected:
    bool Correct(const TArticleProfesseur& a) override;
    QString Champ() const override;
    QString NomMessage() const override;
    std::uint32_t Defaut() override;
};
class TVerificateurDisciplineDeProfesseur : public TVerificateurReferenceProfesseur {
protected:
    bool Correct(const TArticleProfesseur& a) override;
    QString Champ() const override;
    QString NomMessage() const override;
    std::uint32_t Defaut() override;
};
class TVerificateurStatutDeProfesseur : public TVerificateurReferenceProfesseur {
protected:
    bool Correct(const TArticleProfesseur& a) override;
    QString Champ() const override;
    QString NomMessage() const override;
    std::uint32_t Defaut() override;
};
class TVerificateurEtablissementVSDeProfesseur : public TVerificateurReferenceProfesseur {
protected:
    bool Correct(const TArticleProfesseur& a) override;
    QString Champ() const override;
    QString NomMessage() const override;
    std::uint32_t Defaut() override;
};
class TVerificateurMatiereDeProfesseur : public TVerificateurReferenceProfesseur {
protected:
    bool Correct(const TArticleProfesseur& a) override;
    QString Champ() const override;
    QString NomMessage() const override;
    std::uint32_t Defaut() override;
};

// Nom and Prenom must equal their trimmed forms.
class TVerificateurClesUniquesSansTrimDeProfesseur : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// ---- Names, searches and usage of teachers ----

// The record bears the translated name of the not-designated teacher (exact comparison).
bool EstNonDesigneArticle(const TArticleProfesseur& article);
// The name formats 0 to 10 (any other: empty); `civilite`: the civility text ("" when none).
QString LibelleNomProfesseur(const TArticleProfesseur& article, std::uint8_t format, const QString& civilite);
// The formats with the civility of the record when `avecCivilite`.
QString LibelleArticleProfesseur(INetBaseTables& base, const TArticleProfesseur& article, std::uint8_t format,
                                 bool avecCivilite);
// A missing teacher reads as an empty record.
QString LibelleDeProfesseur(const TNetProfesseur& table, std::uint32_t numero, std::uint8_t format,
                            bool avecCivilite);
// Each Libelle joined with the separator, in the order of the list.
QString LibellesListeProfesseurs(const TNetProfesseur& table, const std::vector<std::uint32_t>& liste,
                                 std::uint8_t format, const QString& separateur, bool avecCivilite);
// Current record: the trimmed name with an empty first name; true only when exactly one teacher has
// that byte-identical name and no first name (it is then current).
bool ChercherProfesseurParNomSeul(TNetProfesseur& table, const TypeChaineCourte30& nom);

// The tests of the usage mask by bit (2 to 28), each registered by the module owning the data; a bit
// with no test is never set. (table, teacher) -> used.
using TTestUtilisationProfesseur = std::function<bool(TNetProfesseur&, std::uint32_t)>;
std::array<TTestUtilisationProfesseur, 32>& TestsUtilisationProfesseur();
// The bits asked in `demandes` that hold for the current teacher (bit 0: the default teacher, bit 1:
// the not-designated teacher); also kept as the last usage mask.
std::uint32_t UtilisationsProfesseurCourant(TNetProfesseur& table, std::uint32_t demandes);
std::uint32_t DernierMasqueUtilisationsProfesseur();

// The teachers whose field equals `valeur`, in creation order (Civilite, Discipline, Statut,
// EtablissementVS, MatierePref).
std::vector<std::uint32_t> TableauProfesseursDeChamp(TNetProfesseur& table,
                                                     std::uint32_t TArticleProfesseur::*champ,
                                                     std::uint32_t valeur);

// ---- Walks of the teachers ----

// The action runs with the teacher current; true stops the walk. Each walk answers true when an
// action stopped it and leaves the current record as it found it.
using TActionProfesseur = std::function<bool(std::uint32_t numero)>;
// All teachers in the order of that index.
bool ParcourirProfesseurs(TNetProfesseur& table, int numIndex, const TActionProfesseur& action);
// The listed teachers from the last to the first, each existing one made current; a false answer
// ends the walk. True when the list is empty or when an action answered true.
bool ParcourirListeDeProfesseurs(TNetProfesseur& table, const std::vector<std::uint32_t>& liste,
                                 const TActionProfesseur& action);
// In creation order, those whose field equals the value.
bool ParcourirProfesseursDeCivilite(TNetProfesseur& table, std::uint32_t civilite,
                                    const TActionProfesseur& action);
bool ParcourirProfesseursDeDiscipline(TNetProfesseur& table, std::uint32_t discipline,
                                      const TActionProfesseur& action);
bool ParcourirProfesseursDeStatut(TNetProfesseur& table, std::uint32_t statut,
                                  const TActionProfesseur& action);
bool ParcourirProfesseursDEtablissementVS(TNetProfesseur& table, std::uint32_t etablissement,
                                          const TActionProfesseur& action);
bool ParcourirProfesseursDeMatierePref(TNetProfesseur& table, std::uint32_t matiere,
                                       const TActionProfesseur& action);
// The same with the current record of DISCIPLINE, STATUT, ETABLISSEMENTVS or MATIERE as the value
// (nothing walked when that table is absent).
bool ParcourirProfesseursDeLaDisciplineCourante(TNetProfesseur& table, const TActionProfesseur& action);
bool ParcourirProfesseursDuStatutCourant(TNetProfesseur& table, const TActionProfesseur& action);
bool ParcourirProfesseursDeLEtablissementVSCourant(TNetProfesseur& table, const TActionProfesseur& action);
bool ParcourirProfesseursDeLaMatiereCourante(TNetProfesseur& table, const TActionProfesseur& action);

// Filters on the current teacher.
bool ProfesseurCourantDeCivilite(TNetProfesseur& table, std::uint32_t civilite);
bool ProfesseurCourantDeDiscipline(TNetProfesseur& table, std::uint32_t discipline);
bool ProfesseurCourantDeStatut(TNetProfesseur& table, std::uint32_t statut);
bool ProfesseurCourantDEtablissementVS(TNetProfesseur& table, std::uint32_t etablissement);
bool ProfesseurCourantDeMatierePref(TNetProfesseur& table, std::uint32_t matiere);

// Collectors: the array emptied, then filled in creation order; its size answered.
std::uint32_t TableauProfesseursDeCivilite(TNetProfesseur& table, std::vector<std::uint32_t>& tableau,
                                           std::uint32_t civilite);
std::uint32_t TableauProfesseursDeDiscipline(TNetProfesseur& table, std::vector<std::uint32_t>& tableau,
                                             std::uint32_t discipline);
std::uint32_t TableauProfesseursDeStatut(TNetProfesseur& table, std::vector<std::uint32_t>& tableau,
                                         std::uint32_t statut);
std::uint32_t TableauProfesseursDEtablissementVS(TNetProfesseur& table, std::vector<std::uint32_t>& tableau,
                                                 std::uint32_t etablissement);
std::uint32_t TableauProfesseursDeMatierePref(TNetProfesseur& table, std::vector<std::uint32_t>& tableau,
                                              std::uint32_t matiere);

// Walk actions on the current teacher (all answer false): its number appended; its number inserted
// (sorted, once); its position in index 2 inserted.
bool AjouterProfesseurCourant(TNetProfesseur& table, std::vector<std::uint32_t>& tableau);
bool AjouterIndiceProfesseurCourant(TNetProfesseur& table, TypeTableauIndices& indices);
bool AjouterRangProfesseurCourant(TNetProfesseur& table, TypeTableauIndices& indices);
bool AjouterRangProfesseurCourantTableau(TNetProfesseur& table, TTableauIndices& indices);
// Resource-walk treatment: the current teacher of the current base into the TypeTableauIndices that the
// walk's Donnees points to; answers false.
struct TypeParcoursRessource;
bool AjouterIndiceProfesseurParcouru(TypeParcoursRessource& parcours);

// ---- Records and computed values ----

std::uint32_t NumeroMatierePrefDeProfesseur(const TNetProfesseur& table, std::uint32_t numero);
bool EstRemplacantPotentiel(const TNetProfesseur& table, std::uint32_t numero);
bool ProfesseurCourantMultiple(TNetProfesseur& table);
bool NomProfesseurCourantVide(TNetProfesseur& table);
// The current record's Nom equals the not-designated text exactly.
bool ProfesseurCourantNonDesigne(TNetProfesseur& table);
// QuotiteService - QuotiteServiceRendu - AHE - Decharge of the up-to-date record when positive, else 0
// (0 for a missing teacher).
TypeDuree ServiceAAffecter(TNetProfesseur& table, std::uint32_t numero);
// The up-to-date computed values of the current teacher (brought up to date first).
TypeDuree OccupationPondereeProfesseurCourant(TNetProfesseur& table);
TypeDuree AHEProfesseurCourant(TNetProfesseur& table);
TypeDuree DechargeProfesseurCourant(TNetProfesseur& table);
std::uint32_t DemiJourneesAbsenceProfesseurCourant(TNetProfesseur& table);

// ---- Names ----

QString NomProfesseurCourant(TNetProfesseur& table);
QString PrenomProfesseurCourant(TNetProfesseur& table);
QString NomDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString PrenomDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
// The name formats, with the civility whenever its text is not empty.
QString LibelleProfesseurCourant(TNetProfesseur& table, std::uint8_t format);
// The listed teachers sorted by their position in index `numIndex`, their labels (civility whenever
// its text is not empty) joined with ", ".
QString LibellesDeProfesseurs(TNetProfesseur& table, const std::vector<std::uint32_t>& liste,
                              std::uint8_t format, int numIndex);
// "" when the teacher does not exist, else QuotiteServiceRendu as a duration text.
QString QuotiteServiceRenduTexte(const TNetProfesseur& table, std::uint32_t numero);

// ---- Field texts ----
// X...ProfesseurCourant gives the text of a field of the current record; the twin X...DeProfesseur
// reads record `numero` with the position preserved and gives "" for a missing teacher.

QString AbreviationNomProfesseurCourant(TNetProfesseur& table);
QString AbreviationNomDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString InfosProfesseurCourant(TNetProfesseur& table);
QString InfosDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString EmailProfesseurCourant(TNetProfesseur& table);
QString EmailDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString NombreDOccurencesProfesseurCourantTexte(TNetProfesseur& table);
QString CiviliteProfesseurCourant(TNetProfesseur& table);
QString CiviliteDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString LibelleDisciplineProfesseurCourant(TNetProfesseur& table);
QString LibelleDisciplineDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
// The discipline's Nom ("" when the base has no such discipline).
QString NomDisciplineProfesseurCourant(TNetProfesseur& table);
QString NumeroIndividuProfesseurCourant(TNetProfesseur& table);
QString TravailEnDemiJourneeProfesseurCourant(TNetProfesseur& table);
QString QuotiteAnnuelleProfesseurCourant(TNetProfesseur& table);
QString QuotiteAnnuelleDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString QuotiteServiceProfesseurCourant(TNetProfesseur& table);
QString QuotiteServiceDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
// "" when QuotiteService is below the up-to-date Decharge.
QString ServiceHorsDechargeProfesseurCourant(TNetProfesseur& table);
QString MaxHeuresParJourProfesseurCourant(TNetProfesseur& table);
QString MaxHeuresMatinProfesseurCourant(TNetProfesseur& table);
QString MaxHeuresApresMidiProfesseurCourant(TNetProfesseur& table);
// Day, morning and afternoon joined with "-".
QString MaxHeuresProfesseurCourant(TNetProfesseur& table);
QString MaxHeuresDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString MaxHeuresServicesProfesseurCourant(TNetProfesseur& table);
QString MaxHeuresServicesDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString MaxMatinsTravaillesProfesseurCourant(TNetProfesseur& table);
QString MaxApresMidisTravaillesProfesseurCourant(TNetProfesseur& table);
QString MaxDemiJourneesProfesseurCourant(TNetProfesseur& table);
QString MaxDemiJourneesDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString JoursLibresGarantisProfesseurCourant(TNetProfesseur& table);
QString DemiJoursLibresGarantisProfesseurCourant(TNetProfesseur& table);
QString LibresGarantisProfesseurCourant(TNetProfesseur& table);
QString LibresGarantisDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString OccupationPondereeProfesseurCourantTexte(TNetProfesseur& table);
QString OccupationPondereeDeProfesseurTexte(TNetProfesseur& table, std::uint32_t numero);
QString AHEProfesseurCourantTexte(TNetProfesseur& table);
QString AHEDeProfesseurTexte(TNetProfesseur& table, std::uint32_t numero);
QString DechargeProfesseurCourantTexte(TNetProfesseur& table);
QString DechargeDeProfesseurTexte(TNetProfesseur& table, std::uint32_t numero);
// The stored value (no update first).
QString DureeRestanteProfesseurCourant(TNetProfesseur& table);
QString StatutProfesseurCourant(TNetProfesseur& table);
QString StatutDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString RemplacantPotentielProfesseurCourant(TNetProfesseur& table);
QString NombreHeuresP1ProfesseurCourant(TNetProfesseur& table);
QString DemiJourneesAbsenceProfesseurCourantTexte(TNetProfesseur& table);
QString DemiJourneesAbsenceDeProfesseurTexte(TNetProfesseur& table, std::uint32_t numero);
QString DateNaissanceProfesseurCourant(TNetProfesseur& table);
QString DateNaissanceDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString LieuNaissanceProfesseurCourant(TNetProfesseur& table);
QString LieuNaissanceDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString DiplomeProfesseurCourant(TNetProfesseur& table);
// The other establishment's name; "" for none.
QString EtablissementVSProfesseurCourant(TNetProfesseur& table);
QString DureeComplementaireServiceProfesseurCourant(TNetProfesseur& table);
QString CommentaireProfesseurCourant(TNetProfesseur& table);
// Fixed, 2 decimals, 6 significant digits.
QString NoteInspectionProfesseurCourant(TNetProfesseur& table);
QString NomInspecteurProfesseurCourant(TNetProfesseur& table);
QString DateEntreeEchelonProfesseurCourant(TNetProfesseur& table);
QString DateEntreeEchelonDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString NumeroInseeProfesseurCourant(TNetProfesseur& table);
QString MatierePrefProfesseurCourant(TNetProfesseur& table);
QString MatierePrefDeProfesseur(TNetProfesseur& table, std::uint32_t numero);
QString AccepteSMSProfesseurCourant(TNetProfesseur& table);
QString JoursEcourtesMatinProfesseurCourant(TNetProfesseur& table);
QString JoursEcourtesApresMidiProfesseurCourant(TNetProfesseur& table);
// Morning text, "-", afternoon text.
QString JoursEcourtesProfesseurCourant(TNetProfesseur& table);

// The default teacher of a base's teacher table; 0 when the base has none.
std::uint32_t NumeroDeProfesseurParDefautDe(INetBaseTables& base);
