#include "model/cours/MasqueCours.h"

#include "core/ListeEmpruntee.h"

#include "model/cours/RequetesCours.h"
#include "model/cours/WinPerio.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

std::uint64_t MotMasqueCours(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

struct TMarqueRelationsMasque {};

} // namespace

TMasqueCours::TMasqueCours(std::uint32_t Cours_, std::uint32_t RessourceOccupation_,
                           std::uint32_t RessourceComptage_, TypeGenreRessource GenreOccupation_,
                           TypeGenreRessource GenreComptage_, bool UnePlace, const TDomaine& Domaine_)
    : Cours(Cours_), RessourceOccupation(RessourceOccupation_), RessourceComptage(RessourceComptage_),
      GenreOccupation(GenreOccupation_), GenreComptage(GenreComptage_) {
    TArticleCours a;
    if (!TCours::LireArticle(Cours, a)) return;
    NombrePlaces = UnePlace ? 1 : a.Duree;
    Places.resize(NombrePlaces);
    PremierePlace.Remplir(std::int32_t(NombrePlaces), Domaine_);
    Domaine = DomaineDeMot(MotMasqueCours(a.DomainePotentiel) & MotMasqueCours(Domaine_));
    if (MotMasqueCours(Domaine) == 0) return;
    if (a.Parente == TypeParenteCours::CoursPere) {
        EstCoursPere = true;
        PereEnSemaineAB = a.Periode == TypePeriodeCours::SemaineAB;
        TListeCours fils;
        TCours::ListeCoursFils(Cours, fils);
        for (std::uint32_t f : fils) {
            TArticleCours af;
            if (TCours::LireArticle(f, af)) TraiterCoursMasque(af, f);
        }
        return;
    }
    if (a.Parente == TypeParenteCours::CoursFils) {
        TArticleCours pere;
        PereEnSemaineAB = a.CoursPere != 0 && a.CoursPere != Cours && TCours::LireArticle(a.CoursPere, pere) &&
                          pere.Periode == TypePeriodeCours::SemaineAB;
    }
    TraiterCoursMasque(a, Cours);
}

// Follows the constructor: the same courses, the same relations and the same conditions for an offset to
// be marked, keeping only the weeks.
TDomaine TMasqueCours::SemainesOccupees(std::uint32_t Cours, std::uint32_t RessourceOccupation,
                                        TypeGenreRessource Genre, bool UnePlace, const TDomaine& Domaine) {
    TArticleCours a;
    if (!TCours::LireArticle(Cours, a)) return TDomaine{};
    const std::uint32_t nombrePlaces = UnePlace ? 1 : a.Duree;
    const std::uint64_t domaine = MotMasqueCours(a.DomainePotentiel) & MotMasqueCours(Domaine);
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (domaine == 0 || nombrePlaces == 0 || relations == nullptr) return TDomaine{};
    // One reference only in the walk's action, so that it is held without an allocation.
    struct TEtat {
        std::uint64_t semaines = 0;
        std::uint64_t d = 0;
        std::uint32_t ressource = 0;
        TypeGenreRessource genre = TypeGenreRessource::Professeur;
    } e{0, 0, RessourceOccupation, Genre};
    const auto traiter = [&](const TArticleCours& ac, std::uint32_t numero, bool estPere, bool pereAB) {
        e.d = MotMasqueCours(ac.DomainePotentiel) & domaine;
        if (ac.Parente == TypeParenteCours::CoursFils && estPere && pereAB) {
            TDomaine periode{};
            DomaineDePeriodicite(std::uint8_t(ac.Periode), periode);
            e.d &= MotMasqueCours(periode);
        }
        const std::uint64_t debut = estPere && ac.Parente == TypeParenteCours::CoursFils ? ac.Place : 0;
        if (e.d == 0 || numero == 0 || debut >= std::min<std::uint64_t>(debut + ac.Duree, nombrePlaces)) return;
        relations->ParcourirRelationsDeCours(numero, [&e](std::uint32_t, const TArticleRelationCoursRessource& r) {
            const std::uint64_t w = MotMasqueCours(r.DomaineRelation) & e.d;
            if (w != 0 && (e.ressource == 0 ||
                           RessourcesEnRelation(e.genre, e.ressource, r.GenreRessource, r.Composante)))
                e.semaines |= w;
            return false;
        });
    };
    if (a.Parente == TypeParenteCours::CoursPere) {
        const bool pereAB = a.Periode == TypePeriodeCours::SemaineAB;
        TListeCours fils;
        TCours::ListeCoursFils(Cours, fils);
        for (const std::uint32_t f : fils) {
            TArticleCours af;
            if (TCours::LireArticle(f, af)) traiter(af, f, true, pereAB);
        }
    } else {
        traiter(a, Cours, false, false);
    }
    return DomaineDeMot(e.semaines);
}

void TMasqueCours::TraiterCoursMasque(const TArticleCours& a, std::uint32_t numero) {
    std::uint64_t d = MotMasqueCours(a.DomainePotentiel) & MotMasqueCours(Domaine);
    if (a.Parente == TypeParenteCours::CoursFils && EstCoursPere && PereEnSemaineAB) {
        TDomaine periode{};
        DomaineDePeriodicite(std::uint8_t(a.Periode), periode);
        d &= MotMasqueCours(periode);
    }
    if (d == 0) return;
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr) return;
    // Each relation is one occurrence of its resource; collected first, then walked (into a borrowed
    // list: masks are built in every course evaluation).
    TListeEmpruntee<std::pair<std::uint32_t, TArticleRelationCoursRessource>, TMarqueRelationsMasque> liste;
    relations->ParcourirRelationsDeCours(numero, [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
        if ((MotMasqueCours(r.DomaineRelation) & d) != 0) liste->emplace_back(n, r);
        return false;
    });
    for (const auto& [n, r] : *liste)
        TraiterRelationMasque(a, numero, r.GenreRessource, r.Composante,
                              DomaineDeMot(MotMasqueCours(r.DomaineRelation) & d));
}

void TMasqueCours::TraiterRelationMasque(const TArticleCours& a, std::uint32_t numero, TypeGenreRessource genre,
                                         std::uint32_t ressource, const TDomaine& semaines) {
    const TDomaine r = DomaineDeMot(MotMasqueCours(semaines));
    if (MotMasqueCours(r) == 0) return;
    const std::uint32_t t = EstCoursPere && a.Parente == TypeParenteCours::CoursFils ? a.Place : 0;
    const std::uint64_t fin = std::min<std::uint64_t>(std::uint64_t(t) + a.Duree, NombrePlaces);
    if (RessourceComptage == 0 || RessourceEnglobe(GenreComptage, RessourceComptage, genre, ressource))
        for (std::uint64_t i = t; i < fin; ++i)
            Places[i].Comptages.AjouterDomaine(1, r);
    if (RessourceOccupation != 0 && !RessourcesEnRelation(GenreOccupation, RessourceOccupation, genre, ressource))
        return;
    std::int32_t poids = 0;
    if (genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::PartieDivision)
        poids = std::int32_t(std::min<std::uint32_t>(PoidsCoursPourClasse(genre, ressource, numero, RessourceComptage == 0),
                                                      2147483647u));
    for (std::uint64_t i = t; i < fin; ++i)
        MarquerPlace(r, std::uint32_t(i), numero, poids);
}

void TMasqueCours::MarquerPlace(const TDomaine& W, std::uint32_t i, std::uint32_t c, std::int32_t poids) {
    const std::uint64_t w = MotMasqueCours(W);
    if (c == 0 || w == 0 || i >= Places.size()) return;
    TypePlaceMasque& p = Places[i];
    NombreOccupations.AjouterDomaine(1, DomaineDeMot(w & ~MotMasqueCours(p.Domaine)));
    PoidsParSemaine.AjouterDomaine(poids, W);
    p.Domaine = DomaineDeMot(MotMasqueCours(p.Domaine) | w);
    for (int s = 1; s <= 52; ++s) {
        if ((w >> s & 1u) == 0) continue;
        const std::int32_t actuel = p.Occupants.Valeur(s);
        p.Occupants.AffecterValeur(s, actuel != 0 && actuel != std::int32_t(c) ? OccupantConflit : std::int32_t(c));
        PremierePlace.AffecterValeur(s, std::min<std::int32_t>(PremierePlace.Valeur(s), std::int32_t(i)));
        DernierePlace.AffecterValeur(s, std::max<std::int32_t>(DernierePlace.Valeur(s), std::int32_t(i)));
    }
}

TDomaine TMasqueCours::DomainePlace(int Decalage) const {
    return Decalage >= 0 && std::size_t(Decalage) < Places.size() ? Places[std::size_t(Decalage)].Domaine : TDomaine{};
}

std::int32_t TMasqueCours::Comptage(std::uint8_t Semaine, int Decalage) const {
    return Decalage >= 0 && std::size_t(Decalage) < Places.size()
               ? Places[std::size_t(Decalage)].Comptages.Valeur(Semaine)
               : 0;
}

std::int32_t TMasqueCours::OccupantPlace(std::uint8_t Semaine, int Decalage) const {
    return Decalage >= 0 && std::size_t(Decalage) < Places.size()
               ? Places[std::size_t(Decalage)].Occupants.Valeur(Semaine)
               : 0;
}

bool TMasqueCours::EstVide() const {
    return std::all_of(Places.begin(), Places.end(),
                       [](const TypePlaceMasque& p) { return MotMasqueCours(p.Domaine) == 0; });
}

void TMasqueCours::PlacesOccupeesEnSemaine(std::uint8_t Semaine, int Decalage, EnsemblePlaces& E) const {
    E = EnsemblePlaces{};
    if (Semaine > 55) return;
    for (std::size_t i = 0; i < Places.size(); ++i)
        if (TDomaine::Contient(Semaine, Places[i].Domaine)) EnsemblePlaces::Inclure(E, Decalage + int(i));
}

// ---- Occupied resources per place of the parent course ----

namespace {

// The courses of status 0 of the resource that count (placed, not parents), each with its place (from
// the parent's first place for the family, absolute otherwise) and its relations with the resource.
struct TCoursOccupantMasque {
    std::uint32_t Place, Duree, Occurrences;
    TypePeriodeCours Periode;
};

std::vector<TCoursOccupantMasque> OccupantsDeRessourceMasque(TypeGenreRessource genre, std::uint32_t ressource,
                                                             std::uint32_t pere, bool pereEstPlace) {
    std::vector<TCoursOccupantMasque> occupants;
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr) return occupants;
    std::map<std::uint32_t, std::uint32_t> parCours; // course -> relations with the resource
    relations->ParcourirRelationsDeRessource(genre, ressource, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        ++parCours[r.Cours];
        return false;
    });
    const std::uint32_t nonPlace = NONPLACE();
    for (const auto& [numero, occurrences] : parCours) {
        TArticleCours k;
        if (!TCours::LireArticle(numero, k) || k.StatutCours != TypeStatutCours::EnseignementNormal ||
            k.Parente == TypeParenteCours::CoursPere || k.Place >= nonPlace)
            continue;
        std::uint32_t place = k.Place;
        if (!pereEstPlace) {
            // Only the parent's own family, from its first place.
            if (k.Parente != TypeParenteCours::CoursFils || k.CoursPere != pere) continue;
        } else if (k.Parente == TypeParenteCours::CoursFils) {
            TArticleCours p;
            if (!TCours::LireArticle(k.CoursPere, p) || p.Place >= nonPlace) continue;
            place += p.Place;
        }
        occupants.push_back({place, k.Duree, occurrences, k.Periode});
    }
    return occupants;
}

} // namespace

void CompterRessourcesOccupeesParPlace(std::uint32_t CoursFils, std::vector<std::int32_t>& A,
                                       std::vector<std::int32_t>& B) {
    TArticleCours fils, pere;
    if (!TCours::LireArticle(CoursFils, fils) || fils.Parente != TypeParenteCours::CoursFils ||
        !TCours::LireArticle(fils.CoursPere, pere))
        return;
    A.resize(pere.Duree, 0);
    B.resize(pere.Duree, 0);
    const bool pereEstPlace = pere.Place < NONPLACE();
    const std::uint32_t debut = pereEstPlace ? pere.Place : 0;
    const std::uint32_t fin = debut + pere.Duree;
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr) return;
    std::vector<TArticleRelationCoursRessource> propres;
    relations->ParcourirRelationsDeCours(CoursFils, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        propres.push_back(r);
        return false;
    });
    for (const TArticleRelationCoursRessource& r : propres) {
        TGenreRessourceEtNumeroDynArray liees;
        ListerRessourcesLiees(r.GenreRessource, r.Composante, r.GenreRessource == TypeGenreRessource::PartieDivision,
                              false, false, false, liees);
        for (const TGenreRessourceEtNumero& l : liees) {
            const TypeGenreRessource genre = TypeGenreRessource(l.Genre);
            const std::int32_t capacite = NombreDOccurencesDeRessource(genre, l.Numero);
            const std::vector<TCoursOccupantMasque> occupants =
                OccupantsDeRessourceMasque(genre, l.Numero, fils.CoursPere, pereEstPlace);
            if (capacite < 2) {
                for (const TCoursOccupantMasque& o : occupants)
                    for (std::uint32_t p = std::max(o.Place, debut); p < std::min(o.Place + o.Duree, fin); ++p) {
                        if (o.Periode != TypePeriodeCours::SemaineB) ++A[p - debut];
                        if (o.Periode != TypePeriodeCours::SemaineA) ++B[p - debut];
                    }
                continue;
            }
            std::uint32_t propresOccurrences = 0;
            for (const TArticleRelationCoursRessource& x : propres)
                propresOccurrences += x.GenreRessource == genre && x.Composante == l.Numero;
            for (std::uint32_t p = debut; p < fin; ++p) {
                std::int64_t enA = propresOccurrences, enB = propresOccurrences;
                for (const TCoursOccupantMasque& o : occupants) {
                    if (p < o.Place || p >= o.Place + o.Duree) continue;
                    const std::int64_t n = pereEstPlace ? 1 : o.Occurrences;
                    if (o.Periode != TypePeriodeCours::SemaineB) enA += n;
                    if (o.Periode != TypePeriodeCours::SemaineA) enB += n;
                }
                if (enA > capacite) ++A[p - debut];
                if (enB > capacite) ++B[p - debut];
            }
        }
    }
}
