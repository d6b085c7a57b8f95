#include "engine/ContraintesEtalement.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesOperationsValeurs.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <bit>

namespace {

bool EstClasseOuPartieEtalement(TypeGenreRessource g) {
    return g == TypeGenreRessource::Classe || g == TypeGenreRessource::PartieDivision;
}

bool EstPlaceEtalement(TypeEtatCours e) {
    return e != TypeEtatCours::EnEchec && e != TypeEtatCours::APoser;
}

} // namespace

void ChargeHebdomadaireRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                 std::array<std::int32_t, 52>& Charges) {
    Charges.fill(0);
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    if (table == nullptr || !EstClasseOuPartieEtalement(Genre)) return;
    // Kept from one call to the next (main thread only), so that an evaluation does not allocate.
    static TGenreRessourceEtNumeroDynArray liees;
    static TCardinalDynArray relations;
    // Per course, the weeks already counted (a course met through two related resources counts once).
    static std::vector<std::pair<std::uint32_t, std::uint64_t>> vus;
    vus.clear();
    ListerRessourcesLiees(Genre, Ressource, true, true, false, false, liees);
    TArticleRelationCoursRessource r{};
    TArticleCours o{};
    for (const TGenreRessourceEtNumero& l : liees) {
        if (!EstClasseOuPartieEtalement(TypeGenreRessource(l.Genre))) continue;
        ListeRelationsDeRessourceSurDomaine(TypeGenreRessource(l.Genre), l.Numero, MasqueDomaine, relations);
        for (const std::uint32_t n : relations) {
            if (!table->LireArticle(n, r) || !TCours::LireArticle(r.Cours, o)) continue;
            if (o.StatutCours != TypeStatutCours::EnseignementNormal ||
                o.Parente == TypeParenteCours::CoursPere || !EstPlaceEtalement(o.Etat))
                continue;
            std::uint64_t w = MotDomaine(o.DomaineCours) & MotDomaine(r.DomaineRelation) & MotMasqueDomaine;
            auto it =
                std::find_if(vus.begin(), vus.end(), [&r](const auto& v) { return v.first == r.Cours; });
            if (it == vus.end()) it = vus.insert(vus.end(), {r.Cours, 0});
            w &= ~it->second;
            it->second |= w;
            for (; w != 0; w &= w - 1)
                Charges[std::size_t(std::countr_zero(w) - 1)] += std::int32_t(o.Duree);
        }
    }
}

// ---- Weekly spreading ----

bool TContrainteRepartitionSemaine::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    return TContrainteCours::EstActive() && c != nullptr &&
           (c->Modes & ModeContexteEvaluationRessources) != 0;
}

void TContrainteRepartitionSemaine::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(Valeurs, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
    if (c == nullptr || jeu == nullptr || w == 0) return;
    Ecarts.fill(0);
    Semaines = DomaineDeMot(w);
    TArticleCours cours{};
    if (!TCours::LireArticle(c->Cours, cours)) return;
    const bool place = cours.Etat == TypeEtatCours::Impose || cours.Etat == TypeEtatCours::Pose;
    seances_.clear();
    if (cours.Parente == TypeParenteCours::CoursPere)
        ListerSeancesCours(c->Cours, seances_);
    else
        seances_.push_back(c->Cours);
    std::array<std::int32_t, 52> charges{};
    for (const std::uint32_t seance : seances_)
        ParcourirRessourcesDuCours(
            seance,
            [&](TVisiteRessourceDuCours& v) {
                if (!EstClasseOuPartieEtalement(v.GenreRessource)) return false;
                ChargeHebdomadaireRessource(v.GenreRessource, v.Composante, charges);
                std::array<std::int64_t, 52> valeurs{};
                std::int64_t plusGrande = 0;
                for (std::uint64_t m = w; m != 0; m &= m - 1) {
                    const int s = std::countr_zero(m);
                    std::int64_t vs = charges[std::size_t(s - 1)];
                    // The course's own share when it is already there that week.
                    if (place && (MotDomaine(cours.DomaineCours) >> s & 1) != 0)
                        vs -= std::min<std::int64_t>(cours.Duree, vs);
                    valeurs[std::size_t(s - 1)] = vs;
                    plusGrande = std::max(plusGrande, vs);
                }
                for (std::uint64_t m = w; m != 0; m &= m - 1) {
                    const int s = std::countr_zero(m);
                    Ecarts[std::size_t(s - 1)] += plusGrande - valeurs[std::size_t(s - 1)];
                }
                return false;
            },
            nullptr, TOptionsParcoursRelations{}, Semaines);
    std::int64_t plusPetit = 2147483647;
    for (std::uint64_t m = w; m != 0; m &= m - 1)
        plusPetit = std::min(plusPetit, Ecarts[std::size_t(std::countr_zero(m) - 1)]);
    const TypeInfosBase& infos = InfosGrille();
    const std::int64_t placesParHeure = std::max<std::uint32_t>(infos.PlacesParSequence, 1);
    const std::uint32_t nb = c->Dimensions().PlacesParSemaine;
    for (std::uint64_t m = w; m != 0; m &= m - 1) {
        const int s = std::countr_zero(m);
        const std::int64_t h =
            std::min<std::int64_t>(Ecarts[std::size_t(s - 1)] - plusPetit, c->Dimensions().PlacesParJour);
        const auto v = std::int32_t(h * 2 / placesParHeure);
        if (v == 0) continue;
        for (std::uint32_t p = 0; p < nb; ++p)
            Valeurs.AjouterValeurSemaineRaison(s, p, v, DiagAucun);
    }
}

// ---- Regrouping of class parts ----

bool TContrainteRegroupementCoursDePartie::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    return TContrainteCours::EstActive() && c != nullptr && (c->Modes & ModeContextePlaceFixe) == 0 &&
           TypeGenreRessource(c->GenreRessource) == TypeGenreRessource::PartieDivision &&
           (c->Modes & ModeContexteEvaluationRessources) != 0;
}

void TContrainteRegroupementCoursDePartie::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(Valeurs, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    TNetPartieDeClasse* parties = PartiesDeClasseBaseCourante();
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    if (c == nullptr || jeu == nullptr || parties == nullptr || table == nullptr) return;
    PartieCourante = c->Ressource;
    Semaines = DomaineDeMot(MotDomaine(Domaine) & MotMasqueDomaine);
    AutresParties.clear();
    IRelationsRessources* liens = RelationsRessources();
    for (const std::uint32_t p : parties->ListerPartiesDeClasse(ClasseDePartieDeClasse(PartieCourante)))
        if (p != PartieCourante &&
            !(liens != nullptr && liens->ExisteRelationPartiesDeClasse(PartieCourante, p)))
            AutresParties.push_back(p);
    const std::int32_t poids = OptionCalcul(InfosGrille(), 1) / 2;
    const std::uint32_t nb = c->Dimensions().PlacesParSemaine;
    TCardinalDynArray relations;
    TArticleRelationCoursRessource r{};
    TArticleCours o{};
    for (const std::uint32_t partie : AutresParties) {
        ListeRelationsDeRessourceSurDomaine(TypeGenreRessource::PartieDivision, partie, Semaines, relations);
        for (const std::uint32_t n : relations) {
            if (!table->LireArticle(n, r) || !TCours::LireArticle(r.Cours, o)) continue;
            if (o.StatutCours != TypeStatutCours::EnseignementNormal || jeu->EstCoursComplexeADetailler(o) ||
                !EstPlaceEtalement(o.Etat) || r.Cours == c->Cours)
                continue;
            const std::uint64_t w = MotDomaine(o.DomaineCours) & MotDomaine(r.DomaineRelation) &
                                    MotDomaine(Semaines) & MotMasqueDomaine;
            const std::uint32_t p = TCours::PlaceAbsolue(o);
            if (w == 0 || p >= nb) continue;
            for (std::uint32_t t = p; t < p + std::max<std::uint32_t>(o.Duree, 1) && t < nb; ++t)
                AjouterValeurValeurs(Valeurs, DomaineDeMot(w), t, DiagAucun, poids, 0);
        }
    }
}

// ---- Fortnight spreading of a subject ----

bool TContrainteRepartitionQuinzaineMemeMatiere::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    return TContrainteIndirecteCours::EstActive() && c != nullptr && InfosGrille().EtalerCours &&
           (c->Modes & ModeContexteMode4) == 0 && c->Periode != std::uint8_t(TypePeriodeCours::SemaineAB) &&
           EstClasseOuPartieEtalement(TypeGenreRessource(c->GenreRessource));
}

void TContrainteRepartitionQuinzaineMemeMatiere::Initialiser(TValeursPlaces& Valeurs,
                                                             const TDomaine& Domaine) {
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
    Charges = TFixedArrayOfTypeValeur{};
}

void TContrainteRepartitionQuinzaineMemeMatiere::Appliquer(TValeursPlaces&, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    const TArticleCours& o = c->ArticleAutreCours;
    if (o.Periode == TypePeriodeCours::SemaineAB || !EstPlaceEtalement(o.Etat)) return;
    const std::uint32_t matiere = MatiereEffectiveDeRelation(c->RelationAutreCours);
    const std::vector<std::uint32_t>& matieres = c->Matieres();
    if (!std::binary_search(matieres.begin(), matieres.end(), matiere)) return;
    for (std::uint64_t m = MotDomaine(Domaine) & MotDomaine(o.DomaineCours) & MotMasqueDomaine; m != 0;
         m &= m - 1)
        Charges.Ajouter(std::int32_t(o.Duree), std::countr_zero(m));
}

void TContrainteRepartitionQuinzaineMemeMatiere::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c != nullptr && jeu != nullptr) {
        const TypeInfosBase& infos = InfosGrille();
        TDomaine fa, fb;
        DomaineFrequence(infos, 1, fa);
        DomaineFrequence(infos, 2, fb);
        const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
        const TDomaine A = DomaineDeMot(w & MotDomaine(fa)), B = DomaineDeMot(w & MotDomaine(fb));
        const std::int32_t a = std::max(0, MotDomaine(A) != 0 ? Charges.Extremum(A, 1) : 0);
        const std::int32_t b = std::max(0, MotDomaine(B) != 0 ? Charges.Extremum(B, 1) : 0);
        if (a != b && std::uint8_t(a < b ? 1 : 0) != c->Periode) {
            const TDomaine refusees = a < b ? B : A;
            const bool fixe = (c->Modes & ModeContextePlaceFixe) != 0;
            const std::uint32_t nb = c->Dimensions().PlacesParSemaine;
            if (fixe) {
                if (c->Place < nb)
                    InterdirePlaceValeurs(*jeu, Valeurs, refusees, c->Place, false, DiagRepartitionQuinzaine,
                                          c->Duree);
            } else {
                for (std::uint32_t p = 0; p < nb; ++p)
                    jeu->Refuser(Valeurs, refusees, p, DiagRepartitionQuinzaine, false);
            }
        }
    }
    TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
}

void EnregistrerContraintesEtalement() {
    EnregistrerContrainteCours(QStringLiteral("TContrainteRepartitionSemaine"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteRepartitionSemaine>(p.Diagnostics,
                                                                                          p.Genre, p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteRegroupementCoursDePartie"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteRegroupementCoursDePartie>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteRepartitionQuinzaineMemeMatiere"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteRepartitionQuinzaineMemeMatiere>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
}
