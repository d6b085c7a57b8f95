#include "engine/ContraintesNonSimultaneite.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesOperationsValeurs.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/GenantsParPlace.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <bit>

namespace {

// The weeks of the other course's frequency within W (weeks 1..52).
std::uint64_t SemainesFrequenceNS(const TArticleCours& O, const TDomaine& W) {
    TDomaine f;
    DomaineFrequence(InfosGrille(), FrequenceDePeriodeCours(std::uint8_t(O.Periode)), f);
    return MotDomaine(W) & MotDomaine(f) & MotMasqueDomaine;
}

// The course that blocks: a session's parent.
std::uint32_t GenantNS(const TContexteContraintesCours& c) {
    return c.ArticleAutreCours.Parente == TypeParenteCours::CoursFils ? c.ArticleAutreCours.CoursPere
                                                                      : c.AutreCours;
}

} // namespace

std::function<bool(std::uint32_t Cours)>& CoursManipuleParFenetre() {
    static std::function<bool(std::uint32_t)> f;
    return f;
}

bool EstRessourceOccupationUnique(TypeGenreRessource Genre, std::uint32_t Ressource) {
    switch (Genre) {
    case TypeGenreRessource::Classe:
    case TypeGenreRessource::PartieDivision:
        return true;
    case TypeGenreRessource::Professeur:
    case TypeGenreRessource::Salle:
        return OccurrencesPermisesContraintesCours(Genre, Ressource) == 1;
    default:
        return false;
    }
}

// ---- Single-occupancy resources ----

bool TContrainteNonSimultaneiteRessource::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    return TContrainteIndirecteCours::EstActive() && c != nullptr &&
           EstRessourceOccupationUnique(TypeGenreRessource(c->GenreRessource), c->Ressource);
}

void TContrainteNonSimultaneiteRessource::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr) return;
    const TArticleCours& o = c->ArticleAutreCours;
    const TypeDiagnostic k = o.Etat == TypeEtatCours::Impose ? DiagOccupeVerrouilleDure : DiagOccupe;
    const std::uint64_t w = SemainesFrequenceNS(o, Domaine);
    const std::uint32_t p = c->PlaceDeCours(o);
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    if (w == 0 || ppj == 0 || p >= c->Dimensions().PlacesParSemaine) return;
    const std::uint32_t genant = GenantNS(*c);
    const std::uint32_t fin = p + std::max<std::uint32_t>(o.Duree, 1) - 1;
    if ((c->Modes & ModeContexteMode4) != 0)
        if (const auto& manipule = CoursManipuleParFenetre(); manipule && manipule(genant)) {
            // The window moves that course too: the course may take exactly its place.
            InterdirePlagesValeurs(*jeu, Valeurs, DomaineDeMot(w), p, fin, k, true, c->Duree, 0, true);
            return;
        }
    if (!c->EstJourEvalue(p / ppj)) return;
    InterdirePlagesValeurs(*jeu, Valeurs, DomaineDeMot(w), p, fin, k, true, c->Duree, genant);
}

// ---- Room groups ----

bool TContrainteNonSimultaneiteGroupeDeSalles::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    return TContrainteIndirecteCours::EstActive() && c != nullptr &&
           TypeGenreRessource(c->GenreRessource) == TypeGenreRessource::Salle &&
           OccurrencesPermisesContraintesCours(TypeGenreRessource::Salle, c->Ressource) > 1;
}

void TContrainteNonSimultaneiteGroupeDeSalles::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
    const TContexteContraintesCours* c = ContexteCours();
    toutRefuse_ = false;
    differe_ = false;
    if (c == nullptr) return;
    const std::uint32_t nb = c->Dimensions().PlacesParSemaine;
    const auto salles = std::int32_t(OccurrencesPermisesContraintesCours(TypeGenreRessource::Salle, c->Ressource));
    const auto besoin = std::int32_t(c->NbOccurrences);
    differe_ =
        c->Parente == std::uint8_t(TypeParenteCours::CoursPere) || (c->Modes & ModeContexteRemplacement) != 0;
    occupations_.assign(std::size_t(nb) * 52, 0);
    genants_.assign(std::size_t(nb) * 52 * 2, 0);
    if (!differe_ && salles < besoin) {
        // More rooms than the group has: the whole week, without a diagnostic per place.
        const TDomaine d = DomaineDeMot(MotDomaine(Domaine) & MotMasqueDomaine);
        TDomaine marques;
        for (std::uint32_t p = 0; p < nb; ++p)
            Valeurs.MarquerDomaine(d, p, DiagOccupe, marques);
        toutRefuse_ = true;
        return;
    }
    comptes_.assign(std::size_t(nb) * 52, differe_ ? salles : salles - besoin + 1);
}

void TContrainteNonSimultaneiteGroupeDeSalles::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr || toutRefuse_) return;
    const TArticleCours& o = c->ArticleAutreCours;
    const std::uint64_t w = SemainesFrequenceNS(o, Domaine);
    const std::uint32_t p = c->PlaceDeCours(o);
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint32_t nb = c->Dimensions().PlacesParSemaine;
    if (w == 0 || ppj == 0 || p >= nb || !c->EstJourEvalue(p / ppj)) return;
    const std::uint8_t bit = o.Etat == TypeEtatCours::Impose ? 2 : 1;
    const std::uint32_t genant = GenantNS(*c);
    for (std::uint32_t q = p; q < p + std::max<std::uint32_t>(o.Duree, 1) && q < nb; ++q) {
        DecrireViolation(q, q + std::max<std::uint32_t>(c->Duree, 1) - 1, -1, -1, 6);
        for (std::uint64_t m = w; m != 0; m &= m - 1) {
            const int s = std::countr_zero(m);
            const std::size_t i = Case(q, s);
            occupations_[i] |= bit;
            std::uint32_t* g = &genants_[i * 2];
            if (g[0] == 0)
                g[0] = genant;
            else if (g[1] == 0 && g[0] != genant)
                g[1] = genant;
            if (--comptes_[i] != 0 || differe_) continue;
            const TypeDiagnostic k = (occupations_[i] & 2) != 0 ? DiagOccupeVerrouilleDure : DiagOccupe;
            // Every start whose span holds q: no room is left there on that week.
            const TDomaine semaine = DomaineDeMot(std::uint64_t(1) << s);
            for (std::uint32_t x = Valeurs.PremierDebut(q, c->Duree); x <= q; ++x) {
                jeu->Refuser(Valeurs, semaine, x, k, true, g[0], g[1]);
                jeu->Refuser(Valeurs, semaine, x, DiagPicOccupation, true, g[0], g[1]);
            }
        }
    }
}

void TContrainteNonSimultaneiteGroupeDeSalles::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c != nullptr && jeu != nullptr && differe_ && !toutRefuse_) {
        const std::uint32_t ppj = c->Dimensions().PlacesParJour;
        const std::uint32_t duree = std::max<std::uint32_t>(c->Duree, 1);
        // The rooms the course needs at each offset (the replacement's own occurrence included).
        const auto besoin = std::int32_t(c->NbOccurrences);
        for (std::uint64_t m = MotDomaine(Domaine) & MotMasqueDomaine; m != 0; m &= m - 1) {
            const int s = std::countr_zero(m);
            const TDomaine semaine = DomaineDeMot(std::uint64_t(1) << s);
            for (std::uint32_t j = 0; j < c->Dimensions().JoursParSemaine && ppj >= duree; ++j) {
                if (!c->EstJourEvalue(j)) continue;
                for (std::uint32_t x = j * ppj; x + duree <= (j + 1) * ppj; ++x) {
                    std::uint8_t genres = 0;
                    const std::uint32_t* g = nullptr;
                    for (std::uint32_t o = 0; o < duree; ++o) {
                        const std::size_t i = Case(x + o, s);
                        if (besoin <= comptes_[i]) continue;
                        genres |= occupations_[i] != 0 ? occupations_[i] : std::uint8_t(1);
                        if (g == nullptr) g = &genants_[i * 2];
                    }
                    if (genres == 0) continue;
                    DecrireViolation(x, x + duree - 1, -1, -1, 6);
                    const TypeDiagnostic k = (genres & 2) != 0 ? DiagOccupeVerrouilleDure : DiagOccupe;
                    jeu->Refuser(Valeurs, semaine, x, k, true, g[0], g[1]);
                    jeu->Refuser(Valeurs, semaine, x, DiagPicOccupation, true, g[0], g[1]);
                }
            }
        }
    }
    TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
}

void EnregistrerContraintesNonSimultaneite() {
    EnregistrerContrainteCours(QStringLiteral("TContrainteNonSimultaneiteRessource"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteNonSimultaneiteRessource>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteNonSimultaneiteGroupeDeSalles"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteNonSimultaneiteGroupeDeSalles>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
}
