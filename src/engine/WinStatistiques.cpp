#include "engine/WinStatistiques.h"
#include "engine/WinCousi.h"

#include "engine/WinCliques.h"
#include "engine/WinOccupationRessource.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QLocale>
#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The base values the statistics read, from the current slot's information record.
struct TParametresStatistiques {
    std::int32_t PlacesParJour = 0;
    std::int32_t PlacesParHeure = 1;
    std::int32_t M = 0; // first place of the midday break
    std::int32_t A = 0; // first place of the afternoon
    int DernierJour = -1;
    std::int32_t V = 0; // places of the week grid
    std::uint64_t SemainesA = 0, SemainesB = 0;
    bool JourneeEntiereProfesseurs = false, JourneeEntiereAutres = false;
    bool DemiJourLibre[2][7]{};
};

TParametresStatistiques LireParametresStatistiques() {
    const TypeInfosBase& i = InfosBaseCourante();
    TParametresStatistiques p;
    p.PlacesParJour = std::int32_t(i.PlacesParJour);
    p.PlacesParHeure = std::max<std::int32_t>(1, std::int32_t(i.PlacesParSequence));
    p.M = std::int32_t(i.DemiPension.FinMatinee);
    p.A = std::int32_t(i.DemiPension.DebutApresMidi);
    p.DernierJour = i.JoursParSemaine == 0 ? -1 : std::min<int>(6, int(i.DernierJour));
    p.V = std::int32_t(i.PlacesParJour * i.JoursParSemaine);
    p.SemainesA = MotDomaine(i.DomainesFrequences[1]) & MotMasqueDomaine;
    p.SemainesB = MotDomaine(i.DomainesFrequences[2]) & MotMasqueDomaine;
    p.JourneeEntiereProfesseurs = i.CompterTrousMiJourneeProfesseurs;
    p.JourneeEntiereAutres = i.CompterTrousMiJourneeClasses;
    for (int d = 0; d < 7; ++d)
        for (int h = 0; h < 2; ++h)
            p.DemiJourLibre[h][d] = i.DemiJoursLibres[h][d] != 0;
    return p;
}

template <class F> void PourChaqueSemaineStatistiques(std::uint64_t mot, F&& f) {
    while (mot != 0) {
        const int w = std::countr_zero(mot);
        mot &= mot - 1;
        f(w);
    }
}

// The weeks measured: those asked, those of the occupation, weeks 1..52.
std::uint64_t SemainesMesureesStatistiques(const TDomaine& domaine, const TOccupationRessource& occupation) {
    return MotDomaine(domaine) & MotDomaine(occupation.Domaine) & MotMasqueDomaine;
}

int PremierePlaceOccupeeStatistiques(const TEnsemblePlacesJour& e) {
    for (int p = 0; p < 256; ++p)
        if (e.test(std::size_t(p))) return p;
    return -1;
}

int DernierePlaceOccupeeStatistiques(const TEnsemblePlacesJour& e) {
    for (int p = 255; p >= 0; --p)
        if (e.test(std::size_t(p))) return p;
    return -1;
}

// Every maximal run of non-blocking places strictly between the first and the last occupied place of
// [debut, fin] is one gap.
void CompterTrousEntreStatistiques(TypeStatistiquesRessource& stats, const TEnsemblePlacesJour& occupees,
                                   const TEnsemblePlacesJour& bloquantes, std::int32_t debut,
                                   std::int32_t fin, std::uint32_t placesParHeure) {
    debut = std::max(debut, 0);
    fin = std::min(fin, 255);
    int premier = -1, dernier = -1;
    for (int p = debut; p <= fin; ++p) {
        if (!occupees.test(std::size_t(p))) continue;
        if (premier < 0) premier = p;
        dernier = p;
    }
    if (premier < 0) return;
    std::uint32_t longueur = 0;
    for (int p = premier + 1; p < dernier; ++p) {
        if (!bloquantes.test(std::size_t(p))) {
            ++longueur;
            continue;
        }
        if (longueur > 0) AjouterTrou(stats, longueur, placesParHeure);
        longueur = 0;
    }
    if (longueur > 0) AjouterTrou(stats, longueur, placesParHeure);
}

TEnsemblePlacesJour PlacesEntreStatistiques(std::int32_t debut, std::int32_t finExclue) {
    TEnsemblePlacesJour e;
    for (std::int32_t p = std::max(debut, 0); p < finExclue && p <= 255; ++p)
        e.set(std::size_t(p));
    return e;
}

// Places by which the weeks of A and of B differ, day by day (occupied or hardly unavailable).
std::int32_t EcartSemainesABStatistiques(const TOccupationRessource& occupation, std::uint64_t semainesA,
                                         std::uint64_t semainesB, int dernierJour) {
    if (semainesA == 0 || semainesB == 0) return 0;
    std::int32_t ecart = 0;
    for (int d = 0; d <= dernierJour; ++d) {
        TEnsemblePlacesJour ua, ub;
        PourChaqueSemaineStatistiques(
            semainesA, [&](int w) { ua |= occupation.Jour(w, d).PlacesIndisponiblesOuOccupees(); });
        PourChaqueSemaineStatistiques(
            semainesB, [&](int w) { ub |= occupation.Jour(w, d).PlacesIndisponiblesOuOccupees(); });
        ecart += std::int32_t((ua ^ ub).count());
    }
    return ecart;
}

TLecturePreferencesOptimisation& LecturePreferencesOptimisation() {
    static TLecturePreferencesOptimisation lecture;
    return lecture;
}

std::unique_ptr<TMoteurStatistiques>& MoteurStatistiquesGlobal() {
    static std::unique_ptr<TMoteurStatistiques> moteur;
    return moteur;
}

std::vector<std::uint32_t> PartiesDeClasseStatistiques(std::uint32_t classe) {
    std::vector<std::uint32_t> parties;
    TPartieDeClasse::ListerPartiesDeClasse(classe, parties);
    return parties;
}

std::vector<std::uint32_t> NumerosDeGenreStatistiques(TypeGenreRessource genre) {
    TNetXi* table = HandleDeRessource(genre);
    return table != nullptr ? table->TousLesNumeros() : std::vector<std::uint32_t>{};
}

} // namespace

// ---- Figures ----

double TypeCumulStatistique::Moyenne() const {
    return Nombre == 0 ? 0.0 : Somme / Nombre;
}

double TypeCumulStatistique::EcartType() const {
    if (Nombre == 0) return 0.0;
    const double m = Moyenne();
    // Rounding may leave a tiny negative variance for equal values.
    return std::sqrt(std::max(0.0, SommeCarres / Nombre - m * m));
}

void AjouterTrou(TypeStatistiquesRessource& stats, std::uint32_t longueur, std::uint32_t placesParHeure) {
    const std::uint32_t h = std::max<std::uint32_t>(1, placesParHeure);
    ++stats.NombreTrous;
    if (longueur > h / 2) {
        ++stats.TrousPlusDemiHeure;
        if (longueur > h)
            ++stats.TrousLongs;
        else
            ++stats.TrousMoyens;
    } else {
        ++stats.TrousCourts;
    }
    stats.PlacesTrousHeures += h * (longueur / h);
    stats.PlacesTrousReste += longueur % h;
}

std::uint32_t PlacesTrous(const TypeStatistiquesRessource& stats) {
    return stats.PlacesTrousHeures + stats.PlacesTrousReste;
}

double MoyenneHeuresTrous(const TypeStatistiquesRessource& stats, std::uint32_t placesParHeure) {
    if (stats.NombreSemaines == 0) return 0.0;
    return double(PlacesTrous(stats)) /
           (double(stats.NombreSemaines) * std::max<std::uint32_t>(1, placesParHeure));
}

void FormaterMoyenneHebdomadaire(const TypeStatistiquesRessource& stats, std::int64_t valeur,
                                 QString& texte) {
    const std::int64_t n = stats.NombreSemaines;
    texte.clear();
    if (n == 0) return;
    texte = QString::number(valeur / n);
    if (const std::int64_t d = (valeur % n) * 10 / n; d != 0)
        texte += QLocale().decimalPoint() + QString::number(d);
}

void FormaterEcartHebdomadaire(const TypeStatistiquesRessource& stats, std::int64_t valeur,
                               std::int64_t reference, QString& texte) {
    if (valeur == reference) {
        texte = QStringLiteral("-");
        return;
    }
    QString chiffres;
    FormaterMoyenneHebdomadaire(stats, valeur > reference ? valeur - reference : reference - valeur,
                                chiffres);
    texte = (valeur < reference ? QStringLiteral("-") : QStringLiteral("+")) + chiffres;
}

// ---- The cache ----

void TAssociationRessourceStats::Cumuler(int genre, const TypeStatistiquesRessource& s, bool retirer) {
    if (genre < 0 || genre >= NombreGenresTotaux) return;
    TypeTotauxStatistiques& t = totaux_[std::size_t(genre)];
    const auto ajouter = [&](int i, std::uint64_t v) {
        std::uint64_t& x = t[std::size_t(i)];
        x = retirer ? x - v : x + v;
    };
    ajouter(TotalSemaines, s.NombreSemaines);
    ajouter(TotalTrous, s.NombreTrous);
    ajouter(TotalTrousCourts, s.TrousCourts);
    ajouter(TotalTrousMoyens, s.TrousMoyens);
    ajouter(TotalTrousLongs, s.TrousLongs);
    ajouter(TotalPlacesTrousHeures, s.PlacesTrousHeures);
    ajouter(TotalPlacesTrousReste, s.PlacesTrousReste);
    ajouter(TotalTrousPlusDemiHeure, s.TrousPlusDemiHeure);
    ajouter(TotalCoursIsoles, s.CoursIsoles);
    ajouter(TotalDemiJourneesLibres, s.DemiJourneesLibres);
    if (s.NombreSemaines != 0 && s.DemiJourneesLibres != 0) {
        const std::uint32_t parSemaine = s.DemiJourneesLibres / s.NombreSemaines;
        if (parSemaine >= 1)
            ajouter(TotalRessourcesUneDemiJourneeLibre + int(std::min<std::uint32_t>(parSemaine, 4) - 1), 1);
    }
    ajouter(TotalRessources, 1);
    const std::int64_t ecart = s.EcartSemainesAB;
    ajouter(TotalCarresEcartSemainesAB, std::uint64_t(ecart * ecart));
    ajouter(TotalTrousExcedentaires, s.TrousExcedentaires);
}

void TAssociationRessourceStats::Stocker(int genre, std::uint32_t ressource,
                                         const TypeStatistiquesRessource& stats) {
    if (genre < 0 || genre >= NombreGenresStatistiques) return;
    WinMappingCardinalStats& m = stats_[std::size_t(genre)];
    TypeStatistiquesRessource ancien{};
    if (Lire(genre, ressource, ancien)) Cumuler(genre, ancien, true);
    m.Affecter(ressource, stats);
    Cumuler(genre, stats, false);
}

bool TAssociationRessourceStats::Retirer(int genre, std::uint32_t ressource) {
    if (genre < 0 || genre >= NombreGenresStatistiques) return false;
    TypeStatistiquesRessource ancien{};
    if (!Lire(genre, ressource, ancien)) return false;
    Cumuler(genre, ancien, true);
    stats_[std::size_t(genre)].Retirer(ressource);
    return true;
}

bool TAssociationRessourceStats::Lire(int genre, std::uint32_t ressource,
                                      TypeStatistiquesRessource& stats) const {
    if (genre < 0 || genre >= NombreGenresStatistiques) return false;
    const WinMappingCardinalStats& m = stats_[std::size_t(genre)];
    if (!m.Existe(ressource)) return false;
    stats = m.Valeur(ressource);
    return true;
}

void TAssociationRessourceStats::Vider() {
    for (WinMappingCardinalStats& m : stats_)
        m.Vider();
    totaux_ = {};
}

// ---- Preferences and flags ----

void DefinirLecturePreferencesOptimisation(TLecturePreferencesOptimisation lecture) {
    LecturePreferencesOptimisation() = std::move(lecture);
}

TypePreferencesOptimisationRessource LirePreferencesOptimisation(TypeGenreRessource genre,
                                                                 std::uint32_t ressource) {
    const TLecturePreferencesOptimisation& lecture = LecturePreferencesOptimisation();
    return lecture ? lecture(genre, ressource) : TypePreferencesOptimisationRessource{};
}

bool& StatistiquesPerimees() {
    static bool perimees = false;
    return perimees;
}

// ---- The engine ----

bool TMoteurStatistiques::RessourceMesurable(int genre, std::uint32_t ressource) {
    switch (genre) {
    case GenreStatistiquesClique:
        return TClique().Existe(ressource);
    case int(TypeGenreRessource::Professeur): {
        // The placeholder teacher is known by its occurrence count, whatever language named it.
        TNetProfesseur* profs = ProfesseursBaseCourante();
        return profs != nullptr && RessourceExiste(TypeGenreRessource::Professeur, ressource) &&
               ressource != profs->NumeroDeProfesseurNonDesigne();
    }
    case int(TypeGenreRessource::Classe):
    case int(TypeGenreRessource::PartieDivision): {
        const auto g = TypeGenreRessource(genre);
        return RessourceExiste(g, ressource) && !ClasseDeRessource(g).EstSansNom(ressource);
    }
    default:
        return false;
    }
}

void TMoteurStatistiques::CalculerRessource(int genre, std::uint32_t ressource,
                                            TypeStatistiquesRessource& stats) {
    stats = TypeStatistiquesRessource{};
    TypeClique clique;
    if (genre == GenreStatistiquesClique) {
        TClique::Lire(ressource, clique);
    } else if (!RessourceMesurable(genre, ressource)) {
        return;
    }
    const TParametresStatistiques p = LireParametresStatistiques();
    const TDomainesDerives& derives = DomainesDerives();
    const std::uint64_t periode = MotDomaine(derives.DomaineAffiche);
    const TDomaine semaines = DomaineDeMot(((p.SemainesA & periode) | (p.SemainesB & periode)) &
                                           MotDomaine(derives.DomaineAnneeScolaire) & MotMasqueDomaine);
    if (genre == GenreStatistiquesClique) {
        // Measured as its class, over the courses of the class and of the clique's parts.
        TOccupationRessource occupation(p.V, 0, TypeGenreRessource::Classe, semaines);
        occupation.Reinitialiser(TypeGenreRessource::Classe, &clique.Classe);
        occupation.ChargerDisponibilites();
        TCardinalDynArray relations;
        ListeRelationsDeRessource(TypeGenreRessource::Classe, clique.Classe, relations);
        occupation.AjouterRelations(relations);
        for (int i = 0; i < clique.Parties.Nombre(); ++i) {
            ListeRelationsDeRessource(TypeGenreRessource::PartieDivision, clique.Parties.Element(i),
                                      relations);
            occupation.AjouterRelations(relations);
        }
        CalculerStatistiques(derives.DomaineAffiche, occupation, stats);
        return;
    }
    TOccupationRessource occupation(p.V, ressource, TypeGenreRessource(genre), semaines);
    CalculerStatistiques(derives.DomaineAffiche, occupation, stats);
}

void TMoteurStatistiques::CalculerStatistiques(const TDomaine& domaine,
                                               const TOccupationRessource& occupation,
                                               TypeStatistiquesRessource& stats) {
    const TParametresStatistiques p = LireParametresStatistiques();
    const std::uint32_t h = std::uint32_t(p.PlacesParHeure);
    const bool journeeEntiere = occupation.Genre == TypeGenreRessource::Professeur
                                    ? p.JourneeEntiereProfesseurs
                                    : p.JourneeEntiereAutres;
    const TEnsemblePlacesJour midi = PlacesEntreStatistiques(p.M, p.A);
    PourChaqueSemaineStatistiques(SemainesMesureesStatistiques(domaine, occupation), [&](int w) {
        ++stats.NombreSemaines;
        for (int d = 0; d <= p.DernierJour; ++d) {
            const TypeOccupationJour& jour = occupation.Jour(w, d);
            const bool matinLibreEcole = p.DemiJourLibre[0][d], apresMidiLibreEcole = p.DemiJourLibre[1][d];
            stats.CoursIsoles += (jour.DemiJourneeLegere[SegmentMatin] ? 1 : 0) +
                                 (jour.DemiJourneeLegere[SegmentApresMidi] ? 1 : 0);
            stats.DemiJourneesLibres +=
                std::uint32_t(jour.NombreDemiJourneesLibres(matinLibreEcole, apresMidiLibreEcole));
            if (!matinLibreEcole && !apresMidiLibreEcole && jour.JourLibre()) ++stats.JoursLibres;
            const TEnsemblePlacesJour bloquantes = jour.PlacesIndisponiblesOuOccupees();
            if (!journeeEntiere) {
                if (jour.NombreCours[SegmentMatin] >= 2)
                    CompterTrousEntreStatistiques(stats, jour.Occupees, bloquantes, occupation.DebutMatin,
                                                  occupation.FinMatin, h);
                if (jour.NombreCours[SegmentApresMidi] >= 2)
                    CompterTrousEntreStatistiques(stats, jour.Occupees, bloquantes, occupation.DebutApresMidi,
                                                  occupation.PlacesParJour - 1, h);
            } else if (jour.NombreCours[SegmentMatin] + jour.NombreCours[SegmentMidi] +
                           jour.NombreCours[SegmentApresMidi] >=
                       2) {
                CompterTrousEntreStatistiques(stats, jour.Occupees, bloquantes | midi, occupation.DebutMatin,
                                              occupation.PlacesParJour - 1, h);
            }
            stats.PlacesPerdues += std::uint32_t(std::max(0, occupation.NombrePlacesTrous(jour)));
        }
    });
    const std::uint64_t donnees = MotDomaine(domaine) & MotMasqueDomaine;
    stats.EcartSemainesAB =
        EcartSemainesABStatistiques(occupation, donnees & p.SemainesA, donnees & p.SemainesB, p.DernierJour);
    const std::int64_t toleres =
        std::int64_t(LirePreferencesOptimisation(occupation.Genre, occupation.Ressource).NbTrous) * h *
        stats.NombreSemaines;
    const std::int64_t excedent = std::int64_t(PlacesTrous(stats)) - toleres;
    stats.TrousExcedentaires = excedent > 0 ? std::uint32_t(excedent) : 0;
}

const TypePreferencesStatistiques& TMoteurStatistiques::PreferencesDeGenre(int genre) const {
    return preferences_.at(std::size_t(std::clamp(genre, 0, NombreGenresStatistiques - 1)));
}

double TMoteurStatistiques::Ponderer(const TypePreferencesStatistiques& w, double trous, double ecartAB,
                                     double isoles, double demiJournees) {
    std::int64_t somme =
        std::int64_t(w.PoidsTrous) + w.PoidsSemainesAB + w.PoidsCoursIsoles + w.PoidsDemiJournees;
    if (somme == 0) somme = 1;
    return (w.PoidsTrous * trous + w.PoidsSemainesAB * ecartAB + w.PoidsCoursIsoles * isoles +
            w.PoidsDemiJournees * demiJournees) *
           100.0 / double(somme);
}

double TMoteurStatistiques::TermeJoursLibres(int genre, const TypeStatistiquesRessource& s) const {
    if (!PreferencesDeGenre(genre).UnJourLibreAuMax || s.NombreSemaines == 0 ||
        s.JoursLibres <= s.NombreSemaines)
        return 0.0;
    return double(s.JoursLibres) * LireParametresStatistiques().V / double(s.NombreSemaines);
}

double TMoteurStatistiques::Evaluer(int genre, std::uint32_t, const TypeStatistiquesRessource& s) {
    const TypePreferencesStatistiques& w = PreferencesDeGenre(genre);
    const TParametresStatistiques p = LireParametresStatistiques();
    const double q = w.MinimiserDemiJourneesLibres ? double(s.DemiJourneesLibres) * p.PlacesParJour / 2.0
                                                   : double(s.PlacesPerdues);
    return Ponderer(w, PlacesTrous(s), double(s.EcartSemainesAB) * s.NombreSemaines, s.CoursIsoles, q) +
           TermeJoursLibres(genre, s);
}

TypeTotauxParGenre TMoteurStatistiques::Recalculer() {
    cache_.Vider();
    TypeStatistiquesRessource s;
    for (const std::uint32_t n : NumerosDeGenreStatistiques(TypeGenreRessource::Professeur)) {
        if (!RessourceMesurable(int(TypeGenreRessource::Professeur), n)) continue;
        CalculerRessource(int(TypeGenreRessource::Professeur), n, s);
        cache_.Stocker(int(TypeGenreRessource::Professeur), n, s);
    }
    for (const std::uint32_t c : NumerosDeGenreStatistiques(TypeGenreRessource::Classe)) {
        if (!RessourceMesurable(int(TypeGenreRessource::Classe), c)) continue;
        CalculerRessource(int(TypeGenreRessource::Classe), c, s);
        cache_.Stocker(int(TypeGenreRessource::Classe), c, s);
        for (const std::uint32_t partie : PartiesDeClasseStatistiques(c)) {
            if (!RessourceMesurable(int(TypeGenreRessource::PartieDivision), partie)) continue;
            CalculerRessource(int(TypeGenreRessource::PartieDivision), partie, s);
            cache_.Stocker(int(TypeGenreRessource::PartieDivision), partie, s);
        }
    }
    StatistiquesPerimees() = false;
    return cache_.Totaux();
}

QString TMoteurStatistiques::NomMoteur() const {
    return QStringLiteral("Production_14_0");
}

void TMoteurStatistiques::StatistiquesRessource(int genre, std::uint32_t ressource,
                                                TypeStatistiquesRessource& stats) {
    if (cache_.Lire(genre, ressource, stats)) return;
    stats = TypeStatistiquesRessource{};
    if (genre >= int(TypeGenreRessource::Salle) || !RessourceMesurable(genre, ressource)) return;
    CalculerRessource(genre, ressource, stats);
    cache_.Stocker(genre, ressource, stats);
    StatistiquesPerimees() = true;
}

std::int64_t TMoteurStatistiques::EvaluerRessource(int genre, std::uint32_t ressource) {
    TypeStatistiquesRessource s;
    StatistiquesRessource(genre, ressource, s);
    return std::llrint(Evaluer(genre, ressource, s));
}

void TMoteurStatistiques::Invalider() {
    cache_.Vider();
    StatistiquesPerimees() = true;
}

void TMoteurStatistiques::InvaliderRessource(int genre, std::uint32_t ressource) {
    if (genre == int(TypeGenreRessource::PartieDivision)) {
        cache_.Retirer(genre, ressource);
        if (const std::uint32_t classe = ClasseDePartieDeClasse(ressource); classe != 0) {
            genre = int(TypeGenreRessource::Classe);
            ressource = classe;
        }
    }
    cache_.Retirer(genre, ressource);
    if (genre == int(TypeGenreRessource::Classe))
        for (const std::uint32_t partie : PartiesDeClasseStatistiques(ressource))
            cache_.Retirer(int(TypeGenreRessource::PartieDivision), partie);
    StatistiquesPerimees() = true;
}

void TMoteurStatistiques::AffecterPreferences(const TypeBlocPreferencesStatistiques& bloc) {
    preferences_ = bloc;
    preferences_[std::size_t(TypeGenreRessource::PartieDivision)] =
        preferences_[std::size_t(TypeGenreRessource::Classe)];
    StatistiquesPerimees() = true;
}

void TMoteurStatistiques::LirePreferences(TypeBlocPreferencesStatistiques& bloc) const {
    bloc = preferences_;
    const bool etaler = InfosBaseCourante().EtalerCours;
    bloc[std::size_t(TypeGenreRessource::Professeur)].MinimiserDemiJourneesLibres = etaler;
    bloc[std::size_t(TypeGenreRessource::Classe)].MinimiserDemiJourneesLibres = etaler;
    bloc[std::size_t(TypeGenreRessource::PartieDivision)] = bloc[std::size_t(TypeGenreRessource::Classe)];
}

void TMoteurStatistiques::AnnulerPertesQualite() {
    for (const TypeGenreRessource g :
         {TypeGenreRessource::Professeur, TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision})
        preferences_[std::size_t(g)].PerteQualiteToleree = 0;
}

std::int32_t TMoteurStatistiques::PerteQualiteToleree(int genre) const {
    return PreferencesDeGenre(genre).PerteQualiteToleree;
}

bool TMoteurStatistiques::IgnorerEquite(int genre) const {
    return PreferencesDeGenre(genre).IgnorerEquite;
}

void TMoteurStatistiques::AffecterStatistiques(const TAssociationRessourceStats& stats) {
    cache_ = stats;
    StatistiquesPerimees() = true;
}

// ---- TMoteurTest ----

namespace {

// Each teacher and class -> `valeur` of its optimisation preferences; each class part its class's.
template <class M, class F>
void RemplirParRessourceStatistiques(std::array<M, NombreGenresTotaux>& maps, F valeur, bool avecParties) {
    for (M& m : maps)
        m.Vider();
    for (const TypeGenreRessource g : {TypeGenreRessource::Professeur, TypeGenreRessource::Classe})
        for (const std::uint32_t n : NumerosDeGenreStatistiques(g))
            maps[std::size_t(g)].Affecter(n, valeur(LirePreferencesOptimisation(g, n)));
    if (!avecParties) return;
    const M& classes = maps[std::size_t(TypeGenreRessource::Classe)];
    for (const std::uint32_t partie : NumerosDeGenreStatistiques(TypeGenreRessource::PartieDivision))
        maps[std::size_t(TypeGenreRessource::PartieDivision)].Affecter(
            partie, classes.Valeur(ClasseDePartieDeClasse(partie)));
}

template <class M>
auto ValeurParGenreStatistiques(const std::array<M, NombreGenresTotaux>& maps, int genre,
                                std::uint32_t ressource) {
    using V = decltype(maps[0].Valeur(ressource));
    return genre >= 0 && genre < NombreGenresTotaux ? maps[std::size_t(genre)].Valeur(ressource) : V{};
}

} // namespace

void TMoteurTest::CalculerStatistiques(const TDomaine& domaine, const TOccupationRessource& occupation,
                                       TypeStatistiquesRessource& stats) {
    TMoteurStatistiques::CalculerStatistiques(domaine, occupation, stats);
    const int dernierJour = LireParametresStatistiques().DernierJour;
    TypeCumulStatistique amplitude;
    PourChaqueSemaineStatistiques(SemainesMesureesStatistiques(domaine, occupation), [&](int w) {
        for (int d = 0; d <= dernierJour; ++d) {
            const TEnsemblePlacesJour& occupees = occupation.Jour(w, d).Occupees;
            if (occupees.none()) continue;
            amplitude.Ajouter(DernierePlaceOccupeeStatistiques(occupees) -
                              PremierePlaceOccupeeStatistiques(occupees) + 1);
        }
    });
    stats.AmplitudeMoyenne = amplitude.Moyenne();
    stats.AmplitudeEcartType = amplitude.EcartType();
}

double TMoteurTest::Evaluer(int genre, std::uint32_t ressource, const TypeStatistiquesRessource& s) {
    const TypePreferencesStatistiques& w = PreferencesDeGenre(genre);
    const TParametresStatistiques p = LireParametresStatistiques();
    const double h = p.PlacesParHeure;
    const double g = PlacesTrous(s) / h;
    const double t = ValeurParGenreStatistiques(TrousToleres, genre, ressource) * s.NombreSemaines;
    const double trous = g > t ? (g - t) * 1.25 + t * 0.25 : g * 0.25;
    const double q = w.MinimiserDemiJourneesLibres ? double(s.DemiJourneesLibres) * p.PlacesParJour / 2.0
                                                   : s.PlacesPerdues / h;
    return Ponderer(w, trous, (s.EcartSemainesAB / h) * s.NombreSemaines, s.CoursIsoles, q) +
           TermeJoursLibres(genre, s);
}

TypeTotauxParGenre TMoteurTest::Recalculer() {
    RemplirParRessourceStatistiques(
        TrousToleres, [](const TypePreferencesOptimisationRessource& r) { return double(r.NbTrous); }, true);
    return TMoteurStatistiques::Recalculer();
}

QString TMoteurTest::NomMoteur() const {
    return QStringLiteral("Test_Normalisation");
}

// ---- TMoteurGECTest ----

void TMoteurGECTest::CalculerStatistiques(const TDomaine& domaine, const TOccupationRessource& occupation,
                                          TypeStatistiquesRessource& stats) {
    TMoteurStatistiques::CalculerStatistiques(domaine, occupation, stats);
    const TParametresStatistiques p = LireParametresStatistiques();
    TypeCumulStatistique amplitude, debut, fin, jourIndice;
    PourChaqueSemaineStatistiques(SemainesMesureesStatistiques(domaine, occupation), [&](int w) {
        for (int d = 0; d <= p.DernierJour; ++d) {
            const TEnsemblePlacesJour& occupees = occupation.Jour(w, d).Occupees;
            if (occupees.none()) continue;
            const int f = PremierePlaceOccupeeStatistiques(occupees),
                      l = DernierePlaceOccupeeStatistiques(occupees);
            amplitude.Ajouter(l - f + 1);
            debut.Ajouter(std::min(f, p.A));
            fin.Ajouter(std::max(l, p.M));
            jourIndice.Ajouter(d);
        }
    });
    stats.AmplitudeMoyenne = amplitude.Moyenne();
    stats.AmplitudeEcartType = amplitude.EcartType();
    stats.DebutMoyen = debut.Nombre == 0 ? double(p.A) : debut.Moyenne();
    stats.DebutEcartType = debut.EcartType();
    stats.FinMoyenne = fin.Moyenne();
    stats.FinEcartType = fin.EcartType();
    stats.JourMoyen = jourIndice.Moyenne();
    stats.JourEcartType = jourIndice.EcartType();
}

double TMoteurGECTest::Evaluer(int genre, std::uint32_t ressource, const TypeStatistiquesRessource& s) {
    const TypePreferencesStatistiques& w = PreferencesDeGenre(genre);
    const TParametresStatistiques p = LireParametresStatistiques();
    const double h = p.PlacesParHeure;
    const double g = PlacesTrous(s) / h;
    const double ds = 2.0 * E * (p.A - s.DebutMoyen + s.DebutEcartType) / h;
    const double df = 2.0 * E * (s.FinMoyenne - p.M + s.FinEcartType) / h;
    double i = 0.0;
    switch (ValeurParGenreStatistiques(CodesPreference, genre, ressource)) {
    case 1: // end early
        i = (ds + 10 * df) / 11;
        break;
    case 2: // start late
        i = (df + 10 * ds) / 11;
        break;
    case 3: // balance the days
        i = (ds + df) / 2;
        break;
    case 4: // group the days
        i = s.JourEcartType * S;
        break;
    default:
        break;
    }
    const double demiJournees =
        w.MinimiserDemiJourneesLibres ? double(s.DemiJourneesLibres) * p.PlacesParJour / 2.0 : i;
    // The A/B difference has no term of its own here but its weight still divides.
    return Ponderer(w, g * g, 0.0, double(s.CoursIsoles) * S / 2.0, demiJournees) +
           TermeJoursLibres(genre, s);
}

TypeTotauxParGenre TMoteurGECTest::Recalculer() {
    const TypeTotauxParGenre totaux = TMoteurStatistiques::Recalculer();
    RemplirParRessourceStatistiques(
        TrousToleres, [](const TypePreferencesOptimisationRessource& r) { return double(r.NbTrous); }, false);
    RemplirParRessourceStatistiques(
        CodesPreference, [](const TypePreferencesOptimisationRessource& r) { return qint32(r.Preference); },
        true);
    return totaux;
}

QString TMoteurGECTest::NomMoteur() const {
    return QStringLiteral("Test_Debut/Fin");
}

// ---- The global engine ----

TMoteurStatistiques* MoteurStatistiques() {
    return MoteurStatistiquesGlobal().get();
}

std::unique_ptr<TMoteurStatistiques> AffecterMoteurStatistiques(std::unique_ptr<TMoteurStatistiques> moteur) {
    std::swap(MoteurStatistiquesGlobal(), moteur);
    return moteur;
}

void InstallerMoteurStatistiques() {
    auto moteur = std::make_unique<TMoteurTest>();
    TypeBlocPreferencesStatistiques bloc = moteur->Preferences();
    for (const TypeGenreRessource g :
         {TypeGenreRessource::Professeur, TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision})
        bloc[std::size_t(g)].UnJourLibreAuMax = false;
    moteur->AffecterPreferences(bloc);
    AffecterMoteurStatistiques(std::move(moteur));
    StatistiquesPerimees() = false;
    ViderCliques();
    // A placed or removed course's resources are measured again.
    ServicesPlacementCours().InvaliderStatistiquesRessource = [](TypeGenreRessource genre, std::uint32_t ressource) {
        if (TMoteurStatistiques* m = MoteurStatistiques()) m->InvaliderRessource(int(genre), ressource);
    };
    // A teacher or class about to be deleted leaves the cache (a class with its parts).
    TServicesTablesRessources& s = ServicesTablesRessources();
    s.OublierRessource = [precedent = s.OublierRessource](INetBaseTables& base, int genre,
                                                          std::uint32_t numero) {
        if (precedent) precedent(base, genre, numero);
        if (TMoteurStatistiques* m = MoteurStatistiques()) m->InvaliderRessource(genre, numero);
    };
}
