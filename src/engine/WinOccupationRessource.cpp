#include "engine/WinOccupationRessource.h"

#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

constexpr int SemainesOccupation = 52;
constexpr int JoursOccupation = 7;

std::uint64_t SemainesValidesOccupation(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

// Calls f(w) for each week of the word, lowest first.
template <class F> void PourChaqueSemaineOccupation(std::uint64_t mot, F&& f) {
    while (mot != 0) {
        const int w = std::countr_zero(mot);
        mot &= mot - 1;
        f(w);
    }
}

// The weeks the course takes through the relation, within the object's weeks.
std::uint64_t SemainesCoursRelationOccupation(const TDomaine& domaine,
                                              const TArticleRelationCoursRessource& r,
                                              const TArticleCours& c) {
    return SemainesValidesOccupation(domaine) & MotDomaine(r.DomaineRelation) & MotDomaine(c.DomaineCours);
}

} // namespace

TOptionsSansPriseEnCompte& OptionsSansPriseEnCompte() {
    static TOptionsSansPriseEnCompte options;
    return options;
}

int TypeOccupationJour::NombreDemiJourneesLibres(bool ignorerMatin, bool ignorerApresMidi) const {
    const bool matinLibre = !SegmentOccupe(SegmentMatin);
    const bool apresMidiLibre = !SegmentOccupe(SegmentApresMidi);
    int n = (!ignorerMatin && matinLibre ? 1 : 0) + (!ignorerApresMidi && apresMidiLibre ? 1 : 0);
    if (n == 2 && SegmentOccupe(SegmentMidi)) n = 1;
    return n;
}

TOccupationRessource::TOccupationRessource(std::int32_t valeur, std::uint32_t ressource,
                                           TypeGenreRessource genre, const TDomaine& domaine)
    : Ressource(ressource), Genre(genre), Domaine(domaine), Valeur(valeur),
      jours_(std::size_t(SemainesOccupation * JoursOccupation)) {
    const TypeInfosBase& infos = InfosBaseCourante();
    const std::int32_t m = std::int32_t(infos.DemiPension.FinMatinee);
    const std::int32_t a = std::int32_t(infos.DemiPension.DebutApresMidi);
    DebutMatin = 0;
    FinMatin = m == 0 ? 0 : m - 1;
    DebutMidi = m;
    FinMidi = a == 0 ? m : a - 1;
    DebutApresMidi = a;
    PlacesParJour = std::int32_t(infos.PlacesParJour);
    placesParHeure_ = std::int32_t(infos.PlacesParSequence);
    pauseMidi_ = infos.DemiPension.Active != 0;
    joursPauseMidi_ = EnsembleJoursDemiPension(infos);
    SansPriseEnCompte = false;

    if (ressource == 0 || !RessourceExiste(genre, ressource)) return;
    if (genre == TypeGenreRessource::PartieDivision) {
        const std::uint32_t classe = ClasseDePartieDeClasse(ressource);
        if (classe == 0) return;
        genre = TypeGenreRessource::Classe;
        ressource = classe;
    }
    Reinitialiser(genre, &ressource);
    ChargerDisponibilites();

    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (cours == nullptr || relations == nullptr) return;
    TCardinalDynArray liste;
    ListeRelationsDeRessource(Genre, Ressource, liste);
    for (const std::uint32_t n : liste) {
        TArticleRelationCoursRessource r{};
        TArticleCours c{};
        if (!relations->LireArticle(n, r) || !cours->LireArticle(r.Cours, c)) continue;
        if (c.Parente == TypeParenteCours::CoursPere || !EtatCoursPlace(c.Etat)) continue;
        const std::uint32_t p1 = TCours::PlaceAbsolue(c);
        AjouterCours(p1, p1 + std::max<std::uint32_t>(c.Duree, 1) - 1,
                     DomaineDeMot(SemainesCoursRelationOccupation(Domaine, r, c)), r.Cours);
    }
}

TOccupationRessource::~TOccupationRessource() = default;

void TOccupationRessource::Reinitialiser(TypeGenreRessource genre, const std::uint32_t* ressource) {
    std::fill(jours_.begin(), jours_.end(), TypeOccupationJour{});
    NombrePlacesCours = 0;
    Penibilite = 0;
    Genre = genre;
    Ressource = ressource != nullptr ? *ressource : NumeroRessourceCourante(genre);
    const TOptionsSansPriseEnCompte& options = OptionsSansPriseEnCompte();
    SansPriseEnCompte = genre == TypeGenreRessource::Professeur ? options.Professeurs
                        : genre == TypeGenreRessource::Salle    ? options.Salles
                                                                : options.Autres;
}

const TypeOccupationJour& TOccupationRessource::Jour(int semaine, int jour) const {
    if (semaine < 1 || semaine > SemainesOccupation || jour < 0 || jour >= JoursOccupation)
        throw std::out_of_range("TOccupationRessource::Jour");
    return jours_[std::size_t((semaine - 1) * JoursOccupation + jour)];
}

TypeOccupationJour& TOccupationRessource::JourModifiable(int semaine, int jour) {
    return const_cast<TypeOccupationJour&>(Jour(semaine, jour));
}

void TOccupationRessource::ChargerDisponibilites() {
    TNetDisponibilite* table = DisponibilitesBaseCourante();
    if (table == nullptr || PlacesParJour <= 0) return;
    const std::uint64_t domaine = SemainesValidesOccupation(Domaine);
    ParcourirDisponibilitesDeRessource(
        *table, Genre, Ressource, -1, false, Domaine, true,
        [&](std::uint32_t, const TArticleDisponibilite& a) {
            TEnsemblePlacesJour TypeOccupationJour::*ensemble = nullptr;
            switch (a.GenreDisponibilite) {
            case TypeGenreDisponibilite::GD_Voeu:
                ensemble = &TypeOccupationJour::Voeux;
                break;
            case TypeGenreDisponibilite::GD_IndisponibiliteSouple:
                ensemble = &TypeOccupationJour::IndisponiblesSouples;
                break;
            case TypeGenreDisponibilite::GD_IndisponibiliteDure:
                ensemble = &TypeOccupationJour::IndisponiblesDures;
                break;
            default:
                return false;
            }
            const std::uint64_t semaines = domaine & MotDomaine(a.DomaineDisponibilite);
            for (std::uint32_t p = a.PlaceDebut; p <= a.PlaceFin; ++p) {
                const int jour = int(p / std::uint32_t(PlacesParJour));
                const std::uint32_t placeJour = p % std::uint32_t(PlacesParJour);
                if (jour >= JoursOccupation || placeJour > 255) continue;
                PourChaqueSemaineOccupation(
                    semaines, [&](int w) { (JourModifiable(w, jour).*ensemble).set(placeJour); });
            }
            return false;
        });
}

void TOccupationRessource::AjouterCours(std::uint32_t premierePlace, std::uint32_t dernierePlace,
                                        const TDomaine& semaines, std::uint32_t /*cours*/) {
    const std::uint64_t w = SemainesValidesOccupation(semaines) & SemainesValidesOccupation(Domaine);
    if (w == 0 || PlacesParJour <= 0 || dernierePlace < premierePlace) return;
    const std::uint32_t ppj = std::uint32_t(PlacesParJour);
    const int d = int(premierePlace / ppj);
    if (d >= JoursOccupation) return;
    const std::int32_t premier = std::int32_t(premierePlace % ppj);
    // The two places lie in one day; a range that spills over is kept to its first day.
    const std::int32_t dernier =
        dernierePlace / ppj == std::uint32_t(d) ? std::int32_t(dernierePlace % ppj) : PlacesParJour - 1;
    const std::int32_t longueur = std::int32_t(dernierePlace - premierePlace) + 1;

    // Comfort of the course, read before it is recorded.
    NombrePlacesCours += std::popcount(w) * longueur;
    PourChaqueSemaineOccupation(w, [&](int s) {
        const TypeOccupationJour& jour = Jour(s, d);
        for (std::int32_t p = premier; p < premier + longueur; ++p) {
            const bool dansJour = p >= 0 && p <= 255;
            if (dansJour && jour.IndisponiblesSouples.test(std::size_t(p)))
                Penibilite += 4;
            else if (dansJour && jour.Voeux.test(std::size_t(p)))
                Penibilite += 1;
            else
                Penibilite += 2;
        }
    });

    const std::int32_t m = DebutMidi, a = DebutApresMidi;
    std::array<bool, 3> touches{};
    if (premier < m) {
        touches[SegmentMatin] = true;
        if (dernier >= m) touches[SegmentMidi] = true;
    }
    if (dernier >= a) {
        touches[SegmentApresMidi] = true;
        if (premier < a) touches[SegmentMidi] = true;
    }
    if (!touches[SegmentMatin] && !touches[SegmentApresMidi]) touches[SegmentMidi] = true;
    const bool court = dernier - premier + 1 < 2 * placesParHeure_;

    TEnsemblePlacesJour occupees;
    for (std::int32_t p = premier; p <= dernier && p <= 255; ++p)
        occupees.set(std::size_t(p));
    TEnsemblePlacesJour midi;
    for (std::int32_t p = m; p < a && p <= 255; ++p)
        midi.set(std::size_t(p));
    const bool pauseDuJour = pauseMidi_ && (joursPauseMidi_ >> d & 1) != 0 && a != 0;

    PourChaqueSemaineOccupation(w, [&](int s) {
        TypeOccupationJour& jour = JourModifiable(s, d);
        for (int seg = 0; seg < 3; ++seg)
            if (touches[std::size_t(seg)]) ++jour.NombreCours[std::size_t(seg)];
        for (int seg = 0; seg < 3; ++seg) {
            if (!touches[std::size_t(seg)]) continue;
            if (seg == SegmentMidi) {
                jour.DemiJourneeLegere[SegmentMatin] = false;
                jour.DemiJourneeLegere[SegmentApresMidi] = false;
                break;
            }
            jour.DemiJourneeLegere[std::size_t(seg)] =
                jour.NombreCours[std::size_t(seg)] == 1 && jour.NombreCours[SegmentMidi] == 0 && court;
        }
        jour.Occupees |= occupees;
        if (pauseDuJour && jour.SegmentOccupe(SegmentMatin) && jour.SegmentOccupe(SegmentApresMidi)) {
            jour.IndisponiblesDures |= midi;
            jour.Voeux &= ~midi;
        }
    });
}

void TOccupationRessource::AjouterRelations(std::span<const std::uint32_t> relations) {
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    if (cours == nullptr || table == nullptr) return;
    for (const std::uint32_t n : relations) {
        TArticleRelationCoursRessource r{};
        TArticleCours c{};
        if (!table->LireArticle(n, r) || !cours->LireArticle(r.Cours, c)) continue;
        if (c.StatutCours != TypeStatutCours::EnseignementNormal ||
            c.Parente == TypeParenteCours::CoursPere || !EtatCoursPlace(c.Etat))
            continue;
        const std::uint32_t p1 = TCours::PlaceAbsolue(c);
        AjouterCours(p1, p1 + std::max<std::uint32_t>(c.Duree, 1) - 1,
                     DomaineDeMot(SemainesCoursRelationOccupation(Domaine, r, c)), r.Cours);
    }
}

void TOccupationRessource::AjouterCoursCousins() {
    const std::vector<std::uint32_t> relations =
        RechercherCousins(Genre, Ressource, Domaine, FiltreCoursPlaceDansDomaine);
    AjouterRelations(relations);
}

void TOccupationRessource::DemiJourneesOccupees(const TDomaine& domaine,
                                                TDemiJourneesOccupees& resultat) const {
    resultat.fill(0);
    PourChaqueSemaineOccupation(SemainesValidesOccupation(domaine), [&](int w) {
        for (int s = 0; s < 3; ++s) {
            std::uint8_t& octet = resultat[std::size_t((w - 1) * 3 + s)];
            for (int d = 0; d < JoursOccupation; ++d)
                if (Jour(w, d).NombreCours[std::size_t(s)] > 0) octet |= std::uint8_t(1u << d);
        }
    });
}

void TOccupationRessource::DemiJourneesOccupeesDomaine(TDemiJourneesOccupees& resultat) const {
    DemiJourneesOccupees(Domaine, resultat);
}

int TOccupationRessource::NombrePlacesTrous(const TypeOccupationJour& jour) const {
    const std::int32_t m = DebutMidi, a = DebutApresMidi;
    int n = PlacesParJour;
    if (!jour.SegmentOccupe(SegmentMatin)) n -= m;
    if (!jour.SegmentOccupe(SegmentApresMidi)) n -= PlacesParJour - a;
    if (!jour.SegmentOccupe(SegmentMidi)) n -= a - m;
    const TEnsemblePlacesJour prises = jour.PlacesIndisponiblesOuOccupees();
    for (int p = 0; p < 256; ++p) {
        if (!prises.test(std::size_t(p))) continue;
        const int segment = p < m ? SegmentMatin : p < a ? SegmentMidi : SegmentApresMidi;
        if (jour.SegmentOccupe(segment)) --n;
    }
    return n;
}

// ---- Related courses ----

namespace {

bool LireCoursDeRelationCousin(std::uint32_t relation, TArticleCours& c) {
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    TArticleRelationCoursRessource r{};
    return cours != nullptr && table != nullptr && table->LireArticle(relation, r) &&
           cours->LireArticle(r.Cours, c);
}

bool RencontreCousin(const TDomaine& a, const TDomaine& b) {
    return (MotDomaine(a) & MotDomaine(b) & MotMasqueDomaine) != 0;
}

} // namespace

bool FiltreCoursPlaceDansDomaine(std::uint32_t relation, const TDomaine& semaines) {
    TArticleCours c{};
    return LireCoursDeRelationCousin(relation, c) && c.Parente != TypeParenteCours::CoursPere &&
           EtatCoursPlace(c.Etat) && RencontreCousin(c.DomaineCours, semaines);
}

bool FiltreCoursPotentielDansDomaine(std::uint32_t relation, const TDomaine& semaines) {
    TArticleCours c{};
    return LireCoursDeRelationCousin(relation, c) && c.Parente != TypeParenteCours::CoursPere &&
           RencontreCousin(c.DomainePotentiel, semaines);
}

bool FiltreCoursPotentielNonFils(std::uint32_t relation, const TDomaine& semaines) {
    TArticleCours c{};
    return LireCoursDeRelationCousin(relation, c) && c.Parente != TypeParenteCours::CoursFils &&
           RencontreCousin(c.DomainePotentiel, semaines);
}

bool TRechercheCousins::Rechercher(TypeGenreRessource genre, std::uint32_t ressource) const {
    if (!RessourceExiste(genre, ressource)) return false;
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    if (table == nullptr) return false;
    TGenreRessourceEtNumeroDynArray liees;
    if (genre == TypeGenreRessource::Salle)
        ListerRessourcesLiees(genre, ressource, SallesParGroupe, SallesParGroupe, false, SallesParGroupe,
                              liees);
    else
        ListerRessourcesLiees(genre, ressource, true, true, true, false, liees);
    std::uint64_t hors = 0;
    if (CoursTeste != 0) {
        TArticleCours c{};
        if (TNetCours* cours = CoursBaseCourante(); cours != nullptr && cours->LireArticle(CoursTeste, c))
            hors = MotDomaine(Domaine) & ~MotDomaine(c.DomainePotentiel) & MotMasqueDomaine;
    }
    TCardinalDynArray relations;
    for (const TGenreRessourceEtNumero& r : liees) {
        const auto g = TypeGenreRessource(r.Genre);
        if (g == TypeGenreRessource::Groupe) continue;
        ListeRelationsDeRessourceSurDomaine(g, r.Numero, Domaine, relations);
        for (const std::uint32_t n : relations) {
            TArticleRelationCoursRessource rel{};
            if (!table->LireArticle(n, rel)) continue;
            const TDomaine semaines = DomaineDeMot(
                (MotDomaine(Domaine) & MotDomaine(rel.DomaineRelation) & MotMasqueDomaine) | hors);
            if (Filtre && !Filtre(n, semaines)) continue;
            if (Rappel && Rappel(n)) return true;
        }
    }
    return false;
}

std::vector<std::uint32_t> RechercherCousins(TypeGenreRessource genre, std::uint32_t ressource,
                                             const TDomaine& domaine, const TFiltreCousin& filtre,
                                             std::uint32_t coursTeste, bool sallesParGroupe) {
    std::vector<std::uint32_t> resultat;
    TRechercheCousins recherche;
    recherche.Domaine = domaine;
    recherche.CoursTeste = coursTeste;
    recherche.SallesParGroupe = sallesParGroupe;
    recherche.Filtre = filtre;
    recherche.Rappel = [&](std::uint32_t relation) {
        resultat.push_back(relation);
        return false;
    };
    recherche.Rechercher(genre, ressource);
    std::sort(resultat.begin(), resultat.end());
    resultat.erase(std::unique(resultat.begin(), resultat.end()), resultat.end());
    return resultat;
}

void AccumulerCousins(TypeGenreRessource genre, std::uint32_t ressource, const TDomaine& domaine,
                      const TFiltreCousin& filtre, TAssociationsCousins& associations, bool seulementListees,
                      std::uint32_t coursTeste, bool sallesParGroupe) {
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    if (table == nullptr) return;
    TRechercheCousins recherche;
    recherche.Domaine = domaine;
    recherche.CoursTeste = coursTeste;
    recherche.SallesParGroupe = sallesParGroupe;
    recherche.Filtre = filtre;
    recherche.Rappel = [&](std::uint32_t relation) {
        TArticleRelationCoursRessource r{};
        if (!table->LireArticle(relation, r) || std::size_t(r.GenreRessource) >= associations.size())
            return false;
        TAssociationCardinalDomaine& association = associations[std::size_t(r.GenreRessource)];
        if (seulementListees && !association.Existe(r.Composante)) return false;
        TDomaine semaines{}, resultat{};
        TDomaine::Intersection(domaine, r.DomaineRelation, semaines);
        association.AjouterDomaine(r.Composante, semaines, resultat);
        return false;
    };
    recherche.Rechercher(genre, ressource);
}

// ---- One occupation per resource ----

std::pair<std::uint8_t, std::uint32_t> TOccupationsRessources::ClefOccupation(TypeGenreRessource genre,
                                                                              std::uint32_t ressource) {
    if (genre == TypeGenreRessource::PartieDivision) {
        if (const std::uint32_t classe = ClasseDePartieDeClasse(ressource); classe != 0)
            return {std::uint8_t(TypeGenreRessource::Classe), classe};
    }
    return {std::uint8_t(genre), ressource};
}

const TOccupationRessource& TOccupationsRessources::Occupation(TypeGenreRessource genre,
                                                               std::uint32_t ressource) {
    const auto clef = ClefOccupation(genre, ressource);
    auto& occupation = occupations_[clef];
    if (!occupation)
        occupation =
            std::make_unique<TOccupationRessource>(0, clef.second, TypeGenreRessource(clef.first), domaine_);
    return *occupation;
}

bool TOccupationsRessources::EstConstruite(TypeGenreRessource genre, std::uint32_t ressource) const {
    return occupations_.contains(ClefOccupation(genre, ressource));
}

void TOccupationsRessources::InvaliderRessource(TypeGenreRessource genre, std::uint32_t ressource) {
    occupations_.erase(ClefOccupation(genre, ressource));
}

void TOccupationsRessources::InvaliderCours(std::uint32_t cours) {
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    if (table == nullptr) return;
    // A parent's children sit at places counted from the parent's: they move with it.
    TListeCours touches;
    TCours::ListeCoursFils(cours, touches);
    touches.push_back(cours);
    TCardinalDynArray relations;
    for (const std::uint32_t k : touches) {
        ListeRelationsDuCours(k, relations);
        for (const std::uint32_t n : relations) {
            TArticleRelationCoursRessource r{};
            if (table->LireArticle(n, r)) InvaliderRessource(r.GenreRessource, r.Composante);
        }
    }
}
