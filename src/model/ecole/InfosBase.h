// The information and preferences record of an open base (TypeInfosBase): the shape of the week
// grid, the school year, open days and half-days, half-board and breaks, frequencies, placement
// preferences, consultation modes, backup/archive/export settings, logo and header, naming of
// parts and groups, closing days and a few print preferences. One record per base slot
// (InfosBases[0..3]).
//
// The record is a value type: copying it copies its arrays, its closing days and its logo, so a
// copy kept by a transaction or a snapshot never shares storage with the live record.
//
// Sub-records stored as raw blocks in the base file are trivially copyable structs whose layout is
// the file layout (checked by static_assert); Booleans inside them are kept as one byte (0 or 1,
// any other byte read from a file is kept as it is and counts as true).
#pragma once
#include "core/ChaineCourte.h"
#include "core/Domaine.h"
#include "core/MetaInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

constexpr int NombreSlotsInfosBase = 4;

// ---- Sub-records stored raw ----

// Rights of a consultation mode (28 bytes).
struct TypeFonctionnalitesConsult {
    std::uint8_t AutoriserPreRentree;
    std::uint8_t AutoriserConseils;
    std::uint8_t AutoriserSansLibelle; // the Boolean that no settings row shows
    std::uint8_t AutoriserServices;
    std::uint8_t AutoriserVSProf;
    std::uint8_t AutoriserEdt;
    std::uint8_t AutoriserMotifAbsence;
    std::uint8_t AutoriserAbsencesParProf;
    std::uint8_t AutoriserRencontres;
    std::uint8_t Reserve1[3];
    std::int32_t SemainesAvant;
    std::int32_t SemainesApres;
    std::uint8_t AutoriserImpression;
    std::uint8_t AutoriserDonneesPersoProf;
    std::uint8_t AutoriserDonneesPersoEleve;
    std::uint8_t AutoriserCourrierSMS;
    std::uint8_t AutoriserVolumesHoraires;
    std::uint8_t Reserve2[3];
};
static_assert(sizeof(TypeFonctionnalitesConsult) == 28);

// The two presets of the consultation access layer: every byte 1, then weeks 0/1 and no letters
// (first) or weeks 52/52 with letters (second).
TypeFonctionnalitesConsult FonctionnalitesConsultPreset1();
TypeFonctionnalitesConsult FonctionnalitesConsultPreset2();

// A consultation password in its 28-byte stored form.
struct TypeMotDePasseConsultation {
    std::uint8_t Octets[28];
    friend bool operator==(const TypeMotDePasseConsultation&, const TypeMotDePasseConsultation&) = default;
};
static_assert(sizeof(TypeMotDePasseConsultation) == 28);

struct TypeServiceDemiPension {
    std::uint32_t Debut; // first place
    std::uint32_t Fin;   // place after the last
    std::int32_t MaxClasses;
    std::int32_t OccupationService[364]; // kept by the placement engine
    std::uint8_t Actif;
    std::uint8_t Reserve[3];
};
static_assert(sizeof(TypeServiceDemiPension) == 1472);

struct TypeDemiPension {
    std::uint8_t Active;
    std::uint8_t RepartitionServices;
    std::uint8_t Reserve[2];
    std::uint32_t FinMatinee;     // first place of the midday window
    std::uint32_t DebutApresMidi; // first place of the afternoon
    TypeServiceDemiPension Services[4];
};
static_assert(sizeof(TypeDemiPension) == 5900);

// Breaks between lessons; index 0 is break 1 (morning), index 1 break 2 (afternoon).
struct TypeInterClasse {
    std::uint8_t Actif[2];
    std::uint8_t Place[2]; // the place after which the break falls; 255 = none
};
static_assert(sizeof(TypeInterClasse) == 4);

struct TypePauseSite {
    std::uint8_t Actif;
    std::uint8_t Reserve[3];
    std::uint32_t Place;
};

// Multi-site parameters; Pauses[0..2] are pauses 1 to 3.
struct TypeParametresSite {
    std::uint8_t GenreActivation; // 0 Aucune, 1 ToutMoment, 2 SurPauses
    std::uint8_t Reserve1[3];
    TypePauseSite Pauses[3];
    std::uint32_t Reserve2;
    std::uint32_t MaxChangementsSiteProfesseurs;
    std::uint32_t MaxChangementsSiteClasses;
};
static_assert(sizeof(TypeParametresSite) == 40);

struct TypeInfoPoids {
    std::int32_t PoidsMax;
    std::int32_t PoidsMatin;
    std::int32_t PoidsJournee;
    std::int32_t PoidsApMidi;
};
static_assert(sizeof(TypeInfoPoids) == 16);

struct TypeInfosGestionEleves {
    std::uint8_t GererEleves;
    std::uint8_t GenreListeEleves;
    std::uint8_t Reserve[2];
    std::int32_t RessourceListeEleves;
};
static_assert(sizeof(TypeInfosGestionEleves) == 8);

struct TypeBornesOptionMultiCalcul {
    std::int32_t Minimum;
    std::int32_t Maximum;
    std::int32_t Pas;
};
static_assert(sizeof(TypeBornesOptionMultiCalcul) == 12);

struct TypePreferencesPrev {
    std::uint8_t ChoixCalculEffectifs;
    std::uint8_t OptionsDetailMEF;
    std::uint8_t Reserve[14];
};
static_assert(sizeof(TypePreferencesPrev) == 16);

struct TypeVerrouSemaines {
    TDomaine SemainesVerrouillees;
    std::uint8_t ClotureAutomatique;
};
static_assert(sizeof(TypeVerrouSemaines) == 9);

// Automatic export to the sibling product (24 bytes): four Integers then a duration in days.
struct TypeParametresExport {
    std::int32_t Entiers[4];
    double Duree;
};
static_assert(sizeof(TypeParametresExport) == 24);

// A sequence label: an ANSI short string of at most 3 characters and two display flags.
struct TypeSequence {
    TypeChaineCourte3Ansi Libelle;
    std::uint8_t Affichage[2];
};
static_assert(sizeof(TypeSequence) == 6);

// A time label of the grid: its text ("08h00"), its time of day (fraction of a day), 8 display
// flags (0 and 1 are used).
struct TypeLibelleHoraire {
    TypeChaineCourte6 Texte;
    double Heure;
    std::uint8_t Affichage[8];
};
static_assert(std::is_trivially_copyable_v<TypeLibelleHoraire>);

// ---- Sub-records with texts ----

struct TypeParametresSauvegarde {
    bool Active = false;
    std::int32_t NombreCopies = 24;
    QString Dossier;
    std::int32_t Compteur = 0;
    double DateDerniere = 0.0;
    friend bool operator==(const TypeParametresSauvegarde&, const TypeParametresSauvegarde&) = default;
};

struct TypeArchivageAutomatique {
    bool Active = false;
    std::uint8_t Octet2 = 2;   // kept, defaulted and stored only; read by the archive task
    std::uint32_t Heure = 780; // minutes after midnight
    QString Dossier;
    std::uint32_t NombreArchives = 15;
    friend bool operator==(const TypeArchivageAutomatique&, const TypeArchivageAutomatique&) = default;
};

// Logo and header layout; lines, sizes, styles and values are indexed 0..4 for lines 1 to 5.
struct TypeInfosLogo {
    bool AfficherLogo = true;
    std::uint32_t LargeurLogo = 84;
    std::uint32_t HauteurLogo = 84;
    bool AfficherTexte = true; // not stored in the base file
    bool GarderProportions = true;
    bool TexteADroite = true;
    bool AfficherCadre = true;
    std::array<QString, 5> Lignes;
    std::array<std::uint8_t, 5> OptionsLignes{1, 1, 1, 1, 1};
    std::array<QString, 2> Polices; // line 1, lines 2 to 5
    std::array<std::uint16_t, 5> Tailles{9, 9, 8, 8, 8};
    std::array<std::uint16_t, 5> Styles{2, 2, 0, 1, 0};
    std::array<std::uint32_t, 5> ValeursLignes{};
    std::uint8_t Alignement = 0; // 0 left, 1 centred, 2 right
    friend bool operator==(const TypeInfosLogo&, const TypeInfosLogo&) = default;
};
void InitialiserInfosLogo(TypeInfosLogo& Logo);

struct TypeNommagePartie {
    bool PrefixerNomClasse = true;
    bool AvecCodeMatiere = true;
    QString LibellePartieStandard;
    QString LibellePartieDedoublement;
    QString LibellePartieFille;
    QString LibellePartieGarcon;
    QString LibellePartie1Tiers;
    QString LibellePartie2Tiers;
    QString LibellePartitionDedoublement;
    QString LibellePartition1TiersDeuxTiers;
    QString LibellePartitionGarconsFilles;
    QString LibellePartitionArbitraire;
    bool PrefixerNomClassePartiesSpeciales = true;
    QString SuffixePartieDedoublement;
    friend bool operator==(const TypeNommagePartie&, const TypeNommagePartie&) = default;
};
// The defaults: the texts of the keys at the time of the call.
void InitialiserNommagePartie(TypeNommagePartie& Nommage);
// The default of SuffixePartieDedoublement: the text of "P." followed by "#".
QString SuffixePartieDedoublementParDefaut();

struct TypeNommageGroupe {
    std::array<std::uint8_t, 4> Composantes{2, 3, 4, 6};
    QString SuffixeNomAutoGroupes;
    friend bool operator==(const TypeNommageGroupe&, const TypeNommageGroupe&) = default;
};
void InitialiserNommageGroupe(TypeNommageGroupe& Nommage);

// Closing half-days by date: one sorted list of dates (days since 30/12/1899, no duplicate) per
// half-day, 0 morning and 1 afternoon.
//
// Serialised form, half-day 0 then half-day 1: the number of dates (Integer), then each date
// (Double). Reading replaces both lists.
class TArrayDemiJourOfTDateTime : public TObjetSerialisable {
public:
    void Copier(const TArrayDemiJourOfTDateTime& Source) { listes_ = Source.listes_; }
    void Ecrire(TCustomFormatter& Formatter) const override;
    // A failing stream raises, or (formatter that does not raise) ends the read there.
    void Lire(TCustomFormatter& Formatter) override;
    // The list of a half-day (taken on its low bit).
    const std::vector<double>& Element(int DemiJour) const { return listes_[DemiJour & 1]; }
    // Adds (Ajouter) or removes every occurrence of the date.
    void ModifierJourFermeture(int DemiJour, bool Ajouter, double Date);
    bool Contient(int DemiJour, double Date) const;
    void Vider();
    // Replaces a list whole (sorted and made unique).
    void AffecterListe(int DemiJour, std::vector<double> Dates);
    friend bool operator==(const TArrayDemiJourOfTDateTime& a, const TArrayDemiJourOfTDateTime& b) {
        return a.listes_ == b.listes_;
    }

private:
    std::array<std::vector<double>, 2> listes_;
};

// ---- The record ----

struct TypeInfosBase {
    TypeVersion Version{};
    TypeMotDePasseConsultation MotDePasseConsultation1{};
    TypeFonctionnalitesConsult DroitsConsultation1{};
    TypeMotDePasseConsultation MotDePasseConsultation2{};
    TypeFonctionnalitesConsult DroitsConsultation2{};
    bool IndicateurParametre1 = false;
    std::uint8_t PaysEdition = 0;
    std::uint32_t PlacesParSequence = 0;
    std::uint32_t SequencesParJour = 0;
    double DureeSequence = 0.0; // days
    std::uint32_t JoursParSemaine = 0;
    std::uint32_t PremierJourSemaine = 0; // 1 Sunday .. 7 Saturday
    std::uint32_t NombreSemaines = 0;
    double PremiereDate = 0.0;
    double DerniereDate = 0.0;
    // Derived (CalculerDimensions).
    double DureePlace = 0.0;
    std::uint32_t PlacesParJour = 0;
    std::uint32_t PlacesParSemaine = 0;
    TDomaine DomaineSemainesBase{};
    std::uint32_t DernierJour = 0;
    std::uint32_t DernierePlaceJour = 0;
    std::uint32_t DernierePlaceSemaine = 0;
    std::uint32_t NombreMotsPlacesSemaine = 0;
    std::uint32_t TailleMasquePlacesSemaine = 0;

    std::array<std::uint8_t, 7> JoursOuvres{};
    std::uint8_t DemiJoursLibres[2][8]{}; // [half-day][grid day]
    TypeDemiPension DemiPension{};
    bool JourneeContinue = false;
    std::array<std::uint8_t, 7> JoursDemiPension{};
    TypeInterClasse InterClasse{};
    TypeParametresSite ParametresSite{};
    QString TexteReserve;
    std::array<TDomaine, 3> DomainesFrequences{};
    std::array<std::uint32_t, 4> CouleursFrequences{}; // Windows BGR colours
    bool FrequenceActive = false;
    std::array<std::int32_t, 11> OptionsCalcul{};
    std::array<TypeBornesOptionMultiCalcul, 9> BornesOptionsMultiCalcul{}; // criteria 1..9 at 0..8
    bool RegrouperAutourMiJournee = false;
    std::uint8_t OptionsPlacement = 0;
    bool HeuresPleinesApresMidi = false;
    TypeInfoPoids InfoPoids{};
    std::uint8_t JourneesIgnorees = 0;
    bool EquilibrerServicesDemiPension = false;
    bool EtalerCours = false;
    std::uint64_t OptionsOptimisation = 0; // set of 0..63, bit n = element n
    bool CompterTrousMiJourneeProfesseurs = false;
    bool CompterTrousMiJourneeClasses = false;
    bool ConformiteMEFSelonGEP = false;
    std::uint32_t MaxContraintesAssouplissement = 0;
    std::uint32_t ParametreCardinal6 = 0;
    std::uint8_t OptionEditionCours = 0;
    std::uint8_t VersionFormatGEP = 0;
    bool IndicateurParametre8 = false;
    bool VerifierIndisponibilitesRepartiteur = false;
    double DureeDGH = 0.0;
    double DureeHSA = 0.0;
    std::uint32_t EffectifParClasseDefaut = 0;
    std::uint32_t EffectifParGroupeDefaut = 0;
    TypeInfosGestionEleves InfosGestionEleves{};
    double QuotiteService = 0.0;
    bool AfficherSequences = false;
    bool AfficherDisciplineProfesseur = false;
    QString NomSemaineA;
    QString NomSemaineB;
    std::array<QString, 7> LibellesExtraction;
    // [0] starts, [1] ends; PlacesParJour + 1 entries each once the grid exists.
    std::array<std::vector<TypeLibelleHoraire>, 2> LibellesHoraires;
    std::vector<TypeSequence> Sequences; // SequencesParJour entries once the grid exists
    std::array<TypeParametresSauvegarde, 2> ParametresSauvegarde;
    std::array<TypeArchivageAutomatique, 2> ArchivageAutomatique;
    QString CommentaireBase;
    TypeInfosLogo InfosLogo;
    std::uint8_t OptionsRencontres = 0;
    TypePreferencesPrev PreferencesPrev{};
    std::array<TypeParametresExport, 2> ParametresExport{};
    double DateDernierSms = 0.0;
    QString CheminPublicationHTML;
    TArrayDemiJourOfTDateTime JoursFermeture;
    std::int32_t NombreDemiJourneesAbsence = 0;
    TypeNommagePartie NommagePartie;
    TypeNommageGroupe NommageGroupe;
    double SeuilDemiJourneeAbsence = 0.0;
    bool DeclencherAlerteImpression = false;
    std::int32_t LimiteAlerteImpression = 0;
    TypeVerrouSemaines VerrouSemaines{};
    // The logo picture of this base (a BMP file image; empty = no logo).
    QByteArray ImageLogo;
};

// The records of the four base slots.
extern std::array<TypeInfosBase, NombreSlotsInfosBase> InfosBases;
// InfosBases[Slot]; std::out_of_range outside 0..3.
TypeInfosBase& InfosBaseDeSlot(int Slot);

// ---- The edition the program runs ----

struct TEditionProgramme {
    std::uint8_t Pays = 0;         // the edition's country index
    bool Fonctionnalite4 = false;  // functionality switch 4
    bool Fonctionnalite7 = false;  // functionality switch 7
    bool Fonctionnalite18 = false; // functionality switch 18
};
TEditionProgramme& EditionProgramme();

// ---- Time labels ----

// The time separator of time texts ('h': 08h30).
extern QChar SeparateurHeure;
// "hh:nn" with the time separator in place of the colon.
QString FormaterHeure(double Heure);
// The time of day a label text shows (hours, separator, minutes; "8", "8h", "08h30"); 0 when empty,
// not a time, or out of range.
double HeureDeTexte(const QString& Texte);
// Hours and minutes of a time text: before and after the first time separator (minutes 0 when none
// or empty), spaces trimmed; both defaults when either part is not an integer.
void DecomposerHeure(const QString& Texte, int& Heures, int& Minutes, int HeuresParDefaut,
                     int MinutesParDefaut);
// A text of 3 characters or more with its third character replaced by the time separator; a shorter
// text unchanged.
QString RemplacerSeparateurHeure(const QString& Texte);
// Heure := Heure, Texte := FormaterHeure(Heure) cut to 6 characters.
void EcrireHeureLibelleHoraire(TypeLibelleHoraire& Libelle, double Heure);
// Both label arrays sized PlacesParJour + 1 and laid out from Debut (a time of day), one place's
// duration apart, display flags on the sequence starts and ends.
void DisposerLibellesHorairesDepuis(TypeInfosBase& Infos, double Debut);
// Sequences sized SequencesParJour, labels "1", "2", ... with both flags set.
void InitialiserSequences(TypeInfosBase& Infos);

// ---- Defaults and derived values ----

// The working record of the placement dialogs.
struct TypePreferencesPlacement {
    std::uint32_t Mode = 0;   // default PlacesParSequence
    std::uint32_t Valeur = 0; // default SequencesParJour
    bool RegrouperAutourMiJournee = false;
    bool CompterTrousMiJourneeProfesseurs = false;
    bool CompterTrousMiJourneeClasses = false;
    bool EtalerCours = false;
    std::array<std::int32_t, 11> Poids{};
    std::uint32_t Cardinal = 0;
    double QuotiteService = 0.0;
    std::uint32_t NombreSemaines = 0;
    std::uint8_t DemiJoursLibres[2][8]{};
    bool Booleen = false;
    std::array<std::uint32_t, 3> Cardinaux{};
};
// The defaults for the edition's country (variants 1 and 5 differ; any other gets the first column).
void InitialiserPreferencesPlacement(TypePreferencesPlacement& P, std::uint8_t Pays = 0);

// The grid shape a new-base form gives.
struct TModeleBase {
    std::uint32_t JoursParSemaine = 5;
    std::uint32_t SequencesParJour = 10;
    std::uint32_t PlacesParSequence = 2;
    double DureeSequence = 1.0 / 24;
    std::uint32_t PremierJourSemaine = 2;
    std::array<std::uint8_t, 7> JoursOuvres{1, 1, 1, 1, 1, 1, 0};
};

// The defaults of a record. Without a model the record is cleared first. The labels are laid out
// from 08:00 and the sequences numbered, so that a new base has its grid. AnneeCourante is the
// calendar year whose September starts the school year (0: today's year).
void InitialiserInfosBase(TypeInfosBase& Infos, const TModeleBase* Modele = nullptr, int AnneeCourante = 0);
void InitialiserInfosBase(int Slot, const TModeleBase* Modele = nullptr);
// Defaults of every slot other than Slot (the current one waits for its base).
void InitialiserInfosBasesAutres(int SlotCourant);
// The record cleared (zero values, no arrays, no closing days).
void LibererInfosBase(int Slot);
void LibererJoursFermeture(int Slot);

// Recomputes PlacesParJour, DernierePlaceJour, DureePlace, DernierJour, PlacesParSemaine,
// DernierePlaceSemaine, NombreMotsPlacesSemaine and TailleMasquePlacesSemaine.
void CalculerDimensions(TypeInfosBase& Infos);

TypeFonctionnalitesConsult DroitsConsultationParDefaut(int Mode, const TEditionProgramme& Edition);
std::array<std::int32_t, 11> OptionsCalculParDefaut();
// The first day on or after 1 September of Annee whose day of the week is PremierJourSemaine.
double PremiereDateParDefaut(int Annee, std::uint32_t PremierJourSemaine);
// Day of the week of a date, 1 Sunday .. 7 Saturday.
int JourDeLaSemaine(double Date);

// The default settings of the scheduled tasks and the archive folder of a major version. The
// folders are data only: nothing here writes into them.
TypeParametresSauvegarde ParametresSauvegardeParDefaut();
TypeArchivageAutomatique ArchivageAutomatiqueParDefaut();
QString DossierArchivageParDefaut(std::uint32_t Majeur);
TypeParametresExport ParametresExportParDefaut();
void InitialiserParametresSite(TypeParametresSite& Site, std::uint32_t PlacesParJour);

// ---- Accessors ----
// Indexes out of range answer false, 0 or an empty text.

bool JourOuvre(const TypeInfosBase& Infos, int Jour);
bool DemiJourLibre(const TypeInfosBase& Infos, int DemiJour, int Jour);
bool JourDemiPension(const TypeInfosBase& Infos, int Jour);

struct TypeJoursOuvresEnSemaine {
    std::uint32_t Jours0a3;
    std::uint16_t Jours4et5;
    std::uint8_t Jour6;
};
void JoursOuvresEnSemaine(const TypeInfosBase& Infos, TypeJoursOuvresEnSemaine& Resultat);
// Bit d set for each grid day d < JoursParSemaine whose half-board flag is set.
std::uint8_t EnsembleJoursDemiPension(const TypeInfosBase& Infos);
std::int32_t OptionCalcul(const TypeInfosBase& Infos, int Indice);
void DomaineFrequence(const TypeInfosBase& Infos, int Frequence, TDomaine& Domaine);
// Colours exist for frequency 2 only, numbers 1..4.
std::uint32_t CouleurFrequence(const TypeInfosBase& Infos, int Frequence, int Numero);
QString LibelleExtraction(const TypeInfosBase& Infos, int Indice);
QString LibelleHoraire(const TypeInfosBase& Infos, int Borne, int Place);
double HeureLibelleHoraire(const TypeInfosBase& Infos, int Borne, int Place);
bool AffichageLibelleHoraire(const TypeInfosBase& Infos, int Borne, int Place, int Drapeau);
TypeChaineCourte3Ansi LibelleSequence(const TypeInfosBase& Infos, int Sequence);
bool AffichageSequence(const TypeInfosBase& Infos, int Sequence, int Drapeau);

struct TypeDimensionsGrille {
    std::uint32_t JoursParSemaine;
    std::uint32_t DernierJour;
    std::uint32_t SequencesParJour;
    std::uint32_t PlacesParSequence;
    std::uint32_t PlacesParJour;
    std::uint32_t DernierePlaceJour;
    std::uint32_t PlacesParSemaine;
    std::uint32_t DernierePlaceSemaine;
    std::uint32_t NombreMotsPlacesSemaine;
    std::uint32_t TailleMasquePlacesSemaine;
};
void DimensionsGrille(const TypeInfosBase& Infos, TypeDimensionsGrille& Dimensions);

bool GrilleHoraireExiste(const TypeInfosBase& Infos);
// Duration div DureeSequence.
int NombreSequencesDeDuree(const TypeInfosBase& Infos, double Duree);
// (one day div DureeSequence), at most 24.
int NombreMaxSequences(const TypeInfosBase& Infos);
// The date is not 0 and lies before PremiereDate.
bool EstAvantAnnee(const TypeInfosBase& Infos, double Date);
// The school week that contains Aujourdhui: 1 before PremiereDate, the week of DerniereDate after it.
int SemaineDuJour(const TypeInfosBase& Infos, double Aujourdhui);
int SemaineDuJour(const TypeInfosBase& Infos);
int AnneeDebut(const TypeInfosBase& Infos);

// Moves PremiereDate, DerniereDate and DateDernierSms by whole years, each keeping its weekday
// (the nearest day with the same weekday, 3 days before to 3 days after; 0 stays 0).
void DecalerDatesInfosBase(TypeInfosBase& Infos, int Annees);

// ---- On the current base (NumeroBaseCourante) ----

TypeInfosBase& InfosBaseCourante();
bool EstInfosBaseCourante(const TypeInfosBase& Infos);
// The same accessors on a slot (negative: the current one).
bool GrilleHoraireExiste(int Slot);
int NombreSequencesDeDuree(double Duree, int Slot);
int NombreMaxSequences(int Slot);
std::uint8_t EnsembleJoursDemiPension();
bool EstAvantAnnee(double Date);
QString LibelleHoraireDePlace(int Borne, int Place);
