#include "model/ecole/InfosBase.h"

#include "model/ecole/DecalageDatesBase.h"

#include "core/BinaryFormatter.h"
#include "core/CalendrierScolaire.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/Version.h"
#include "model/ecole/DemiPensionMidi.h"

#include <QtCore/QStandardPaths>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

std::array<TypeInfosBase, NombreSlotsInfosBase> InfosBases;

QChar SeparateurHeure = u'h';

namespace {

const QDate OrigineDatesInfosBase(1899, 12, 30);

double DateVersJours(const QDate& d) {
    return static_cast<double>(OrigineDatesInfosBase.daysTo(d));
}

QDate JoursVersDate(double j) {
    return OrigineDatesInfosBase.addDays(static_cast<qint64>(std::floor(j)));
}

bool DateValide(double j) {
    // Years 1 to 9999, as a TDateTime holds them.
    return std::isfinite(j) && j > -693594.0 && j < 2958466.0;
}

} // namespace

TypeInfosBase& InfosBaseDeSlot(int Slot) {
    if (Slot < 0 || Slot >= NombreSlotsInfosBase) throw std::out_of_range("InfosBaseDeSlot");
    return InfosBases[static_cast<std::size_t>(Slot)];
}

TEditionProgramme& EditionProgramme() {
    static TEditionProgramme edition;
    return edition;
}

// ---- Consultation rights ----

namespace {
TypeFonctionnalitesConsult BlocUns() {
    TypeFonctionnalitesConsult f;
    std::memset(&f, 1, sizeof f);
    return f;
}
} // namespace

TypeFonctionnalitesConsult FonctionnalitesConsultPreset1() {
    TypeFonctionnalitesConsult f = BlocUns();
    f.SemainesAvant = 0;
    f.SemainesApres = 1;
    f.AutoriserCourrierSMS = 0;
    return f;
}

TypeFonctionnalitesConsult FonctionnalitesConsultPreset2() {
    TypeFonctionnalitesConsult f = BlocUns();
    f.SemainesAvant = 52;
    f.SemainesApres = 52;
    f.AutoriserCourrierSMS = 1;
    return f;
}

TypeFonctionnalitesConsult DroitsConsultationParDefaut(int Mode, const TEditionProgramme& Edition) {
    TypeFonctionnalitesConsult f{};
    f.SemainesAvant = 0;
    f.SemainesApres = 1;
    if (Mode != 1) return f;
    f.AutoriserPreRentree = 1;
    f.AutoriserSansLibelle = 1;
    f.AutoriserServices = 1;
    f.AutoriserVSProf = 1;
    f.AutoriserRencontres = 1;
    f.AutoriserConseils = Edition.Fonctionnalite18;
    f.AutoriserEdt = Edition.Fonctionnalite7;
    f.AutoriserMotifAbsence = Edition.Fonctionnalite7;
    f.AutoriserAbsencesParProf = Edition.Fonctionnalite7;
    f.AutoriserImpression = 1;
    f.AutoriserDonneesPersoProf = 1;
    f.AutoriserDonneesPersoEleve = 1;
    f.AutoriserCourrierSMS = 0;
    f.AutoriserVolumesHoraires = 1;
    return f;
}

// ---- Logo, naming ----

void InitialiserInfosLogo(TypeInfosLogo& Logo) {
    Logo = TypeInfosLogo{};
}

QString SuffixePartieDedoublementParDefaut() {
    const QString p = Traduire(QStringLiteral("P."));
    return (p.isEmpty() ? QStringLiteral("P.") : p) + u'#';
}

void InitialiserNommagePartie(TypeNommagePartie& N) {
    N = TypeNommagePartie{};
    N.LibellePartieStandard = Traduire(QStringLiteral("WinPreferenceNommagePartieStandard"));
    N.LibellePartieDedoublement = Traduire(QStringLiteral("WinPreferenceNommagePartieDedoublement"));
    N.LibellePartieFille = Traduire(QStringLiteral("WinPreferenceNommagePartieFille"));
    N.LibellePartieGarcon = Traduire(QStringLiteral("WinPreferenceNommagePartieGarcon"));
    N.LibellePartie1Tiers = Traduire(QStringLiteral("WinPreferenceNommagePartie1Tiers"));
    N.LibellePartie2Tiers = Traduire(QStringLiteral("WinPreferenceNommagePartie2Tiers"));
    N.LibellePartitionDedoublement = Traduire(QStringLiteral("WinPreferenceNommagePartitionDedoublement"));
    N.LibellePartition1TiersDeuxTiers =
        Traduire(QStringLiteral("WinPreferenceNommagePartition1TiersDeuxTiers"));
    N.LibellePartitionGarconsFilles = Traduire(QStringLiteral("WinPreferenceNommagePartitionGarconsFilles"));
    N.LibellePartitionArbitraire = Traduire(QStringLiteral("WinPreferenceNommagePartitionArbitraire"));
    N.SuffixePartieDedoublement = SuffixePartieDedoublementParDefaut();
}

void InitialiserNommageGroupe(TypeNommageGroupe& N) {
    N.Composantes = {2, 3, 4, 6};
    const QString g = Traduire(QStringLiteral("Gr."));
    N.SuffixeNomAutoGroupes = g.isEmpty() ? QStringLiteral("Gr.") : g;
}

// ---- Closing days ----

void TArrayDemiJourOfTDateTime::ModifierJourFermeture(int DemiJour, bool Ajouter, double Date) {
    auto& l = listes_[DemiJour & 1];
    if (Ajouter) {
        const auto it = std::lower_bound(l.begin(), l.end(), Date);
        if (it == l.end() || *it != Date) l.insert(it, Date);
    } else {
        l.erase(std::remove(l.begin(), l.end(), Date), l.end());
    }
}

bool TArrayDemiJourOfTDateTime::Contient(int DemiJour, double Date) const {
    const auto& l = listes_[DemiJour & 1];
    return std::binary_search(l.begin(), l.end(), Date);
}

void TArrayDemiJourOfTDateTime::Vider() {
    listes_[0].clear();
    listes_[1].clear();
}

void TArrayDemiJourOfTDateTime::Ecrire(TCustomFormatter& F) const {
    for (const auto& l : listes_) {
        F.EcrireInteger(std::int32_t(l.size()));
        for (double date : l)
            F.EcrireDouble(date);
    }
}

void TArrayDemiJourOfTDateTime::Lire(TCustomFormatter& F) {
    for (int d = 0; d < 2; ++d) {
        listes_[std::size_t(d)].clear();
        std::int32_t nombre = 0;
        if (F.LireInteger(nombre) < 0) return;
        // Dates are read one by one: a corrupt count never allocates more than the stream holds.
        std::vector<double> dates;
        for (std::int32_t i = 0; i < nombre; ++i) {
            double date = 0.0;
            if (F.LireDouble(date) < 0) break;
            dates.push_back(date);
        }
        AffecterListe(d, std::move(dates));
    }
}

void TArrayDemiJourOfTDateTime::AffecterListe(int DemiJour, std::vector<double> Dates) {
    std::sort(Dates.begin(), Dates.end());
    Dates.erase(std::unique(Dates.begin(), Dates.end()), Dates.end());
    listes_[DemiJour & 1] = std::move(Dates);
}

// ---- Time labels ----

QString FormaterHeure(double Heure) {
    // Rounded to the millisecond first, as a time of day decodes.
    const double fraction = Heure - std::floor(Heure);
    qint64 ms = std::llround(fraction * 86400000.0);
    if (ms >= 86400000) ms = 0;
    const int minutes = static_cast<int>(ms / 60000);
    return QStringLiteral("%1%2%3")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(SeparateurHeure)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

double HeureDeTexte(const QString& Texte) {
    if (Texte.isEmpty()) return 0.0;
    QString h = Texte;
    QString m = QStringLiteral("0");
    const int p = Texte.indexOf(SeparateurHeure);
    if (p >= 0) {
        h = Texte.left(p);
        m = Texte.mid(p + 1);
        if (m.isEmpty()) m = QStringLiteral("0");
    }
    bool okH = false;
    bool okM = false;
    const int heures = h.trimmed().toInt(&okH);
    const int minutes = m.trimmed().toInt(&okM);
    if (!okH || !okM) return 0.0;
    if (heures < 0 || heures > 23 || minutes < 0 || minutes > 59) return 0.0;
    return (heures * 60 + minutes) / 1440.0;
}

void DecomposerHeure(const QString& Texte, int& Heures, int& Minutes, int HeuresParDefaut,
                     int MinutesParDefaut) {
    QString h = Texte;
    QString m = QStringLiteral("0");
    const int p = Texte.indexOf(SeparateurHeure);
    if (p >= 0) {
        h = Texte.left(p);
        m = Texte.mid(p + 1);
        if (m.isEmpty()) m = QStringLiteral("0");
    }
    bool okH = false;
    bool okM = false;
    Heures = h.trimmed().toInt(&okH);
    Minutes = m.trimmed().toInt(&okM);
    if (!okH || !okM) {
        Heures = HeuresParDefaut;
        Minutes = MinutesParDefaut;
    }
}

QString RemplacerSeparateurHeure(const QString& Texte) {
    if (Texte.size() < 3) return Texte;
    QString r = Texte;
    r[2] = SeparateurHeure;
    return r;
}

void EcrireHeureLibelleHoraire(TypeLibelleHoraire& Libelle, double Heure) {
    Libelle.Heure = Heure;
    Libelle.Texte = FormaterHeure(Heure).left(6);
}

void DisposerLibellesHorairesDepuis(TypeInfosBase& Infos, double Debut) {
    const std::size_t n = std::size_t(Infos.PlacesParJour) + 1;
    const std::uint32_t s = std::max<std::uint32_t>(1, Infos.PlacesParSequence);
    for (auto& tableau : Infos.LibellesHoraires) {
        tableau.resize(n);
        for (auto& l : tableau)
            l = TypeLibelleHoraire{};
    }
    for (std::uint32_t b = 0; b < n; ++b) {
        TypeLibelleHoraire& debut = Infos.LibellesHoraires[0][b];
        TypeLibelleHoraire& fin = Infos.LibellesHoraires[1][b];
        debut.Affichage[0] = debut.Affichage[1] = (b % s == 0);
        fin.Affichage[0] = fin.Affichage[1] = ((b + 1) % s == 0);
        EcrireHeureLibelleHoraire(debut, Debut + b * Infos.DureePlace);
        EcrireHeureLibelleHoraire(fin, Debut + (b + 1) * Infos.DureePlace);
    }
}

void InitialiserSequences(TypeInfosBase& Infos) {
    Infos.Sequences.assign(Infos.SequencesParJour, TypeSequence{});
    for (std::uint32_t i = 0; i < Infos.SequencesParJour; ++i) {
        Infos.Sequences[i].Libelle.DepuisChaine(QString::number(i + 1));
        Infos.Sequences[i].Affichage[0] = 1;
        Infos.Sequences[i].Affichage[1] = 1;
    }
}

// ---- Defaults ----

void InitialiserPreferencesPlacement(TypePreferencesPlacement& P, std::uint8_t Pays) {
    P = TypePreferencesPlacement{};
    P.Mode = 2;
    P.Valeur = 10;
    P.CompterTrousMiJourneeProfesseurs = true;
    P.CompterTrousMiJourneeClasses = true;
    P.Poids = {10, 30, -10, -10, -200, 50, 15, 30, -20, -70, -30};
    P.Cardinal = 13;
    P.QuotiteService = 0.75;
    P.NombreSemaines = 36;
    P.DemiJoursLibres[1][2] = 1;
    P.DemiJoursLibres[1][5] = 1;
    P.Cardinaux = {12, 12, 18};
    if (Pays == 1) {
        P.Mode = 1;
        P.CompterTrousMiJourneeProfesseurs = false;
        P.CompterTrousMiJourneeClasses = false;
        P.EtalerCours = true;
        P.Poids = {10, 30, -100, -100, -100, 0, 15, 30, -20, -70, -30};
        P.Cardinal = 16;
        P.QuotiteService = 0.0;
        P.NombreSemaines = 33;
        P.DemiJoursLibres[1][2] = 0;
        P.Booleen = true;
        P.Cardinaux = {14, 14, 20};
    } else if (Pays == 5) {
        P.Mode = 4;
        P.Valeur = 8;
    }
}

std::array<std::int32_t, 11> OptionsCalculParDefaut() {
    TypePreferencesPlacement p;
    InitialiserPreferencesPlacement(p, EditionProgramme().Pays);
    auto o = p.Poids;
    o[4] = 0;
    return o;
}

int JourDeLaSemaine(double Date) {
    const long long j = static_cast<long long>(std::floor(Date));
    return static_cast<int>(((j % 7 + 7) % 7 + 6) % 7) + 1;
}

double PremiereDateParDefaut(int Annee, std::uint32_t PremierJourSemaine) {
    double d = DateVersJours(QDate(Annee, 9, 1));
    for (int i = 0; i < 7 && JourDeLaSemaine(d) != static_cast<int>(PremierJourSemaine); ++i)
        d += 1;
    return d;
}

TypeParametresSauvegarde ParametresSauvegardeParDefaut() {
    TypeParametresSauvegarde p;
    p.Dossier = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u'/' +
                Traduire(QStringLiteral("WinSauvegardeDefautDir"));
    return p;
}

QString DossierArchivageParDefaut(std::uint32_t Majeur) {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Archives ") +
           AnneeVersion(Majeur);
}

TypeArchivageAutomatique ArchivageAutomatiqueParDefaut() {
    TypeArchivageAutomatique a;
    a.Dossier = DossierArchivageParDefaut(VersionProgramme().N1);
    return a;
}

TypeParametresExport ParametresExportParDefaut() {
    return TypeParametresExport{{768, 480, 1, 0}, 1.0};
}

void InitialiserParametresSite(TypeParametresSite& S, std::uint32_t N) {
    S = TypeParametresSite{};
    S.Pauses[0].Place = 1;
    if (N < 2) {
        S.Pauses[1].Place = 1;
        S.Pauses[2].Place = 1;
        S.MaxChangementsSiteProfesseurs = S.MaxChangementsSiteClasses = 3;
    } else {
        S.Pauses[1].Place = N / 2;
        S.Pauses[2].Place = N - 1;
        const std::uint32_t m = N <= 4 ? N - 1 : 3;
        S.MaxChangementsSiteProfesseurs = S.MaxChangementsSiteClasses = m;
    }
}

void CalculerDimensions(TypeInfosBase& I) {
    I.PlacesParJour = I.SequencesParJour * I.PlacesParSequence;
    I.DernierePlaceJour = I.PlacesParJour - 1;
    I.DureePlace = I.PlacesParSequence ? I.DureeSequence / I.PlacesParSequence : 0.0;
    I.DernierJour = I.JoursParSemaine - 1;
    I.PlacesParSemaine = I.PlacesParJour * I.JoursParSemaine;
    I.DernierePlaceSemaine = I.PlacesParSemaine - 1;
    I.NombreMotsPlacesSemaine = I.PlacesParSemaine / 32;
    I.TailleMasquePlacesSemaine = I.NombreMotsPlacesSemaine + 1;
}

void InitialiserInfosBase(TypeInfosBase& I, const TModeleBase* Modele, int AnneeCourante) {
    const TEditionProgramme& edition = EditionProgramme();
    TypePreferencesPlacement prefs;
    InitialiserPreferencesPlacement(prefs, edition.Pays);

    if (!Modele) {
        I = TypeInfosBase{};
        I.PaysEdition = edition.Pays;
        I.JoursParSemaine = 5;
        I.SequencesParJour = prefs.Valeur;
        I.PlacesParSequence = prefs.Mode;
        I.DureeSequence = 1.0 / 24;
        I.PremierJourSemaine = 2;
    } else {
        I.JoursParSemaine = Modele->JoursParSemaine;
        I.SequencesParJour = Modele->SequencesParJour;
        I.PlacesParSequence = Modele->PlacesParSequence;
        I.DureeSequence = Modele->DureeSequence;
        I.PremierJourSemaine = Modele->PremierJourSemaine;
    }
    VersionProgramme(I.Version);
    if (!Modele) {
        for (int j = 0; j < 7; ++j)
            I.JoursOuvres[std::size_t(j)] = ((I.PremierJourSemaine - 1 + std::uint32_t(j)) % 7) != 0;
    } else {
        I.JoursOuvres = Modele->JoursOuvres;
    }

    const int annee = AnneeCourante ? AnneeCourante : QDate::currentDate().year();
    I.PremiereDate = PremiereDateParDefaut(annee, I.PremierJourSemaine);
    I.DerniereDate = I.PremiereDate + 364 - 1;
    CalculerDimensions(I);

    I.IndicateurParametre1 = true;
    I.NombreSemaines = prefs.NombreSemaines;
    std::memcpy(I.DemiJoursLibres, prefs.DemiJoursLibres, sizeof I.DemiJoursLibres);
    I.JourneeContinue = false;

    // The grid's labels and sequences exist from the start, so that the midday window can be found.
    InitialiserSequences(I);
    DisposerLibellesHorairesDepuis(I, 8.0 / 24);
    CalculerFenetreMidi(I);

    for (int j = 0; j < 7; ++j)
        I.JoursDemiPension[std::size_t(j)] = std::uint32_t(j) + 1 <= I.JoursParSemaine;
    I.InterClasse = TypeInterClasse{{0, 0}, {255, 255}};
    InitialiserParametresSite(I.ParametresSite, I.PlacesParJour);
    I.CouleursFrequences = {0x38BEEA, 0xFFC999, 0, 0};
    I.FrequenceActive = true;
    I.OptionsCalcul = prefs.Poids;
    I.OptionsCalcul[4] = 0;
    I.RegrouperAutourMiJournee = prefs.RegrouperAutourMiJournee;
    I.CompterTrousMiJourneeProfesseurs = prefs.CompterTrousMiJourneeProfesseurs;
    I.CompterTrousMiJourneeClasses = prefs.CompterTrousMiJourneeClasses;
    I.InfoPoids = TypeInfoPoids{static_cast<std::int32_t>(10 * I.SequencesParJour), 0, 0, 0};
    I.JourneesIgnorees = 0;
    I.EquilibrerServicesDemiPension = true;
    I.EtalerCours = prefs.EtalerCours;
    I.ConformiteMEFSelonGEP = false;
    I.ParametreCardinal6 = 0;
    I.OptionEditionCours = 0;
    I.VersionFormatGEP = edition.Fonctionnalite4 ? 6 : 7;
    I.IndicateurParametre8 = false;
    I.VerifierIndisponibilitesRepartiteur = true;
    I.EffectifParClasseDefaut = 30;
    I.EffectifParGroupeDefaut = 15;
    I.DureeDGH = 0.0;
    I.DureeHSA = 0.0;
    I.QuotiteService = prefs.QuotiteService;
    I.NomSemaineA = QStringLiteral("Q1");
    I.NomSemaineB = QStringLiteral("Q2");
    I.LibellesExtraction.fill(QStringLiteral("..."));
    I.ParametresSauvegarde.fill(ParametresSauvegardeParDefaut());
    I.ArchivageAutomatique.fill(ArchivageAutomatiqueParDefaut());
    I.CommentaireBase = Traduire(QStringLiteral("WinFichiCommentaireFichier"));
    I.OptionsRencontres = 2;
    I.PreferencesPrev = TypePreferencesPrev{};
    I.ParametresExport.fill(ParametresExportParDefaut());
    I.DateDernierSms = 0.0;
    I.CheminPublicationHTML.clear();
    InitialiserInfosLogo(I.InfosLogo);
    I.JoursFermeture.Vider();
    InitialiserNommagePartie(I.NommagePartie);
    InitialiserNommageGroupe(I.NommageGroupe);
    I.InfosGestionEleves = TypeInfosGestionEleves{0, 1, {0, 0}, 0};
    I.SeuilDemiJourneeAbsence = 2.0 / 24;
    I.MotDePasseConsultation1 = TypeMotDePasseConsultation{};
    I.MotDePasseConsultation2 = TypeMotDePasseConsultation{};
    I.DroitsConsultation1 = DroitsConsultationParDefaut(1, edition);
    I.DroitsConsultation2 = DroitsConsultationParDefaut(2, edition);
    I.DeclencherAlerteImpression = true;
    I.LimiteAlerteImpression = 100;
    I.VerrouSemaines = TypeVerrouSemaines{};
    I.DomaineSemainesBase = TDomaine{};
}

void InitialiserInfosBase(int Slot, const TModeleBase* Modele) {
    InitialiserInfosBase(InfosBaseDeSlot(Slot), Modele);
}

void InitialiserInfosBasesAutres(int SlotCourant) {
    // The current slot's defaults belong to the reset of the program state kept for its base.
    for (int k = 0; k < NombreSlotsInfosBase; ++k)
        if (k != SlotCourant) InitialiserInfosBase(k);
}

void LibererInfosBase(int Slot) {
    InfosBaseDeSlot(Slot) = TypeInfosBase{};
}

void LibererJoursFermeture(int Slot) {
    InfosBaseDeSlot(Slot).JoursFermeture.Vider();
}

// ---- Accessors ----

namespace {
bool JourValideInfosBase(int j) {
    return j >= 0 && j < 7;
}
const TypeLibelleHoraire* Libelle(const TypeInfosBase& I, int Borne, int Place) {
    if (Borne < 0 || Borne > 1 || Place < 0) return nullptr;
    const auto& t = I.LibellesHoraires[std::size_t(Borne)];
    return std::size_t(Place) < t.size() ? &t[std::size_t(Place)] : nullptr;
}
} // namespace

bool JourOuvre(const TypeInfosBase& I, int Jour) {
    Jour &= 127;
    return JourValideInfosBase(Jour) && I.JoursOuvres[std::size_t(Jour)];
}

bool DemiJourLibre(const TypeInfosBase& I, int DemiJour, int Jour) {
    Jour &= 127;
    return DemiJour >= 0 && DemiJour < 2 && Jour < 8 && I.DemiJoursLibres[DemiJour][Jour];
}

bool JourDemiPension(const TypeInfosBase& I, int Jour) {
    Jour &= 127;
    return JourValideInfosBase(Jour) && I.JoursDemiPension[std::size_t(Jour)];
}

void JoursOuvresEnSemaine(const TypeInfosBase& I, TypeJoursOuvresEnSemaine& R) {
    std::memcpy(&R.Jours0a3, &I.JoursOuvres[0], 4);
    std::memcpy(&R.Jours4et5, &I.JoursOuvres[4], 2);
    R.Jour6 = I.JoursOuvres[6];
}

std::uint8_t EnsembleJoursDemiPension(const TypeInfosBase& I) {
    std::uint8_t e = 0;
    for (std::uint32_t j = 0; j < std::min<std::uint32_t>(I.JoursParSemaine, 7); ++j)
        if (I.JoursDemiPension[j]) e |= std::uint8_t(1u << j);
    return e;
}

std::int32_t OptionCalcul(const TypeInfosBase& I, int Indice) {
    return Indice >= 0 && Indice < 11 ? I.OptionsCalcul[std::size_t(Indice)] : 0;
}

void DomaineFrequence(const TypeInfosBase& I, int Frequence, TDomaine& Domaine) {
    Domaine = Frequence >= 0 && Frequence < 3 ? I.DomainesFrequences[std::size_t(Frequence)] : TDomaine{};
}

std::uint32_t CouleurFrequence(const TypeInfosBase& I, int Frequence, int Numero) {
    if (Frequence != 2 || Numero < 1 || Numero > 4) return 0;
    return I.CouleursFrequences[std::size_t(Numero - 1)];
}

QString LibelleExtraction(const TypeInfosBase& I, int Indice) {
    return Indice >= 0 && Indice < 7 ? I.LibellesExtraction[std::size_t(Indice)] : QString();
}

QString LibelleHoraire(const TypeInfosBase& I, int Borne, int Place) {
    const TypeLibelleHoraire* l = Libelle(I, Borne, Place);
    return l ? l->Texte.VersChaine() : QString();
}

double HeureLibelleHoraire(const TypeInfosBase& I, int Borne, int Place) {
    const TypeLibelleHoraire* l = Libelle(I, Borne, Place);
    return l ? l->Heure : 0.0;
}

bool AffichageLibelleHoraire(const TypeInfosBase& I, int Borne, int Place, int Drapeau) {
    const TypeLibelleHoraire* l = Libelle(I, Borne, Place);
    return l && Drapeau >= 0 && Drapeau < 8 && l->Affichage[Drapeau];
}

TypeChaineCourte3Ansi LibelleSequence(const TypeInfosBase& I, int Sequence) {
    if (Sequence < 0 || std::size_t(Sequence) >= I.Sequences.size()) return TypeChaineCourte3Ansi{};
    return I.Sequences[std::size_t(Sequence)].Libelle;
}

bool AffichageSequence(const TypeInfosBase& I, int Sequence, int Drapeau) {
    if (Sequence < 0 || std::size_t(Sequence) >= I.Sequences.size() || Drapeau < 0 || Drapeau > 1)
        return false;
    return I.Sequences[std::size_t(Sequence)].Affichage[Drapeau];
}

void DimensionsGrille(const TypeInfosBase& I, TypeDimensionsGrille& D) {
    D = TypeDimensionsGrille{I.JoursParSemaine,          I.DernierJour,          I.SequencesParJour,
                             I.PlacesParSequence,        I.PlacesParJour,        I.DernierePlaceJour,
                             I.PlacesParSemaine,         I.DernierePlaceSemaine, I.NombreMotsPlacesSemaine,
                             I.TailleMasquePlacesSemaine};
}

bool GrilleHoraireExiste(const TypeInfosBase& I) {
    return !I.LibellesHoraires[0].empty();
}

namespace {
int DivEntiere(double a, double b) {
    if (!(b > 0.0) || !std::isfinite(a)) return 0;
    // Tolerant floor, so that 1/24 div 1/48 gives 2 despite rounding.
    const double q = a / b;
    const double r = std::floor(q + 1e-9);
    return r > 2147483647.0 ? 2147483647 : static_cast<int>(r);
}
} // namespace

int NombreSequencesDeDuree(const TypeInfosBase& I, double Duree) {
    return DivEntiere(Duree, I.DureeSequence);
}

int NombreMaxSequences(const TypeInfosBase& I) {
    return std::min(24, DivEntiere(1.0, I.DureeSequence));
}

bool EstAvantAnnee(const TypeInfosBase& I, double Date) {
    return Date != 0.0 && Date < I.PremiereDate;
}

int SemaineDuJour(const TypeInfosBase& I, double Aujourdhui) {
    if (!DateValide(I.PremiereDate) || !DateValide(I.DerniereDate) || !DateValide(Aujourdhui)) return 1;
    if (Aujourdhui < I.PremiereDate) return 1;
    const QDate origine = JoursVersDate(I.PremiereDate);
    const double d = Aujourdhui > I.DerniereDate ? I.DerniereDate : Aujourdhui;
    return TMethodesCalendrier::NumeroSemaine(false, JoursVersDate(d), origine);
}

int SemaineDuJour(const TypeInfosBase& I) {
    return SemaineDuJour(I, DateVersJours(QDate::currentDate()));
}

int AnneeDebut(const TypeInfosBase& I) {
    return DateValide(I.PremiereDate) ? JoursVersDate(I.PremiereDate).year() : 0;
}

void DecalerDatesInfosBase(TypeInfosBase& I, int Annees) {
    TDecalageDatesBase::DecalerDate(I.PremiereDate, Annees, true);
    TDecalageDatesBase::DecalerDate(I.DerniereDate, Annees, true);
    TDecalageDatesBase::DecalerDate(I.DateDernierSms, Annees, true);
}

// ---- On the current base ----

namespace {
TypeInfosBase& InfosDeSlotOuCourant(int Slot) {
    return Slot < 0 ? InfosBaseCourante() : InfosBaseDeSlot(Slot);
}
} // namespace

TypeInfosBase& InfosBaseCourante() {
    return InfosBaseDeSlot(NumeroBaseCourante());
}

bool EstInfosBaseCourante(const TypeInfosBase& Infos) {
    return &Infos == &InfosBaseCourante();
}

bool GrilleHoraireExiste(int Slot) {
    return GrilleHoraireExiste(InfosDeSlotOuCourant(Slot));
}

int NombreSequencesDeDuree(double Duree, int Slot) {
    return NombreSequencesDeDuree(InfosDeSlotOuCourant(Slot), Duree);
}

int NombreMaxSequences(int Slot) {
    return NombreMaxSequences(InfosDeSlotOuCourant(Slot));
}

std::uint8_t EnsembleJoursDemiPension() {
    return EnsembleJoursDemiPension(InfosBaseCourante());
}

bool EstAvantAnnee(double Date) {
    return EstAvantAnnee(InfosBaseCourante(), Date);
}

QString LibelleHoraireDePlace(int Borne, int Place) {
    return LibelleHoraire(InfosBaseCourante(), Borne, Place);
}
