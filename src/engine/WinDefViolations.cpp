#include "engine/WinDefViolations.h"

#include "database/BasesOuvertes.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/ParametresDemiPensionZEF.h"
#include "model/semaines/GenantsParPlace.h"

namespace windefviolations {

bool SemainesVides(const TDomaine& d) {
    TDomaine v{};
    TDomaine::Intersection(d, MasqueDomaine, v);
    return TDomaine::NombreSemaines(v) == 0;
}

template <class C> TCreateurViolation Createur() {
    return [](const TypeIdentiteViolation& i) -> std::unique_ptr<TViolationPotentielle> { return std::make_unique<C>(i); };
}

TypeDiagnostics Genres(int premier, int dernier) {
    TypeDiagnostics g = 0;
    for (int k = premier; k <= dernier; ++k)
        g |= TypeDiagnostics(1) << k;
    return g;
}

} // namespace windefviolations

using namespace windefviolations;

// ---- Two-course rules ----

TViolationMaitreEsclave::TViolationMaitreEsclave(const TypeIdentiteViolation& Identite)
    : TViolationPotentielle(Identite), Maitre(Identite.CoursCause1), Esclave(Identite.CoursCause2) {}

bool TViolationMaitreEsclave::EstEgale(const TViolationPotentielle& Autre) const {
    const auto* autre = dynamic_cast<const TViolationMaitreEsclave*>(&Autre);
    return TViolationPotentielle::EstEgale(Autre) && autre != nullptr && autre->Maitre == Maitre &&
           autre->Esclave == Esclave;
}

bool TViolationMaitreEsclave::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet,
                                      TypeEvaluationViolation& Resultat) {
    TNetCours* cours = CoursBaseCourante();
    const std::uint32_t courant = cours != nullptr ? cours->Handle()->XiNumeroCourant() : 0;
    if (courant != 0 && courant == Maitre) {
        const bool viole = TViolationPotentielle::Evaluer(Essai, Objet, Resultat);
        Resultat.Objet1 = Esclave;
        TArticleCours esclave{};
        Resultat.Objet2 = cours->LireArticle(Esclave, esclave) && esclave.CoursPere != 0 ? esclave.CoursPere : Esclave;
        return viole;
    }
    Resultat = TypeEvaluationViolation{};
    Objet = 0;
    if (courant == 0 || courant != Esclave) return false;
    // The slave is counted through its master.
    const TArticleCours& c = cours->Courant();
    if (Essai.DepuisValeurs) {
        TDomaine frequence{};
        DomaineFrequence(InfosBaseCourante(), FrequenceDePeriodeCours(Essai.Periode), frequence);
        TDomaine::Intersection(c.DomainePotentiel, frequence, Resultat.Semaines);
    } else {
        Resultat.Semaines = c.DomaineCours;
    }
    Objet = Maitre;
    return !SemainesVides(Resultat.Semaines);
}

bool TViolationSite::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) {
    const bool viole = TViolationMaitreEsclave::Evaluer(Essai, Objet, Resultat);
    Resultat.Detail[0] = 1;
    return viole;
}

// ---- Half-days ----

bool TViolationRepartitionDemiJournees::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet,
                                                TypeEvaluationViolation& Resultat) {
    const bool viole = TViolationPotentielle::Evaluer(Essai, Objet, Resultat);
    Resultat.Detail = TypeDetailViolation{};
    TNetCours* cours = CoursBaseCourante();
    const TypeInfosBase& infos = InfosBaseCourante();
    if (cours == nullptr || infos.PlacesParJour == 0) return viole;
    const std::uint32_t d = cours->Courant().Duree;
    const std::uint32_t jour = Essai.Place / infos.PlacesParJour;
    const std::uint32_t r = Essai.Place % infos.PlacesParJour;
    // Seven days of three counters: a place beyond the week has no entry.
    if (jour >= 7) return viole;
    const std::uint32_t m = infos.DemiPension.FinMatinee, a = infos.DemiPension.DebutApresMidi;
    if (r < m) Resultat.Detail[jour * 3] = 1;
    if (m < r + d && r < a) Resultat.Detail[jour * 3 + 1] = 1;
    if (a < r + d) Resultat.Detail[jour * 3 + 2] = 1;
    return viole;
}

bool TViolationDemiPension::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet,
                                    TypeEvaluationViolation& Resultat) {
    TViolationPotentielle::Evaluer(Essai, Objet, Resultat);
    Resultat.Detail = TypeDetailViolation{};
    TNetCours* cours = CoursBaseCourante();
    const TypeInfosBase& infos = InfosBaseCourante();
    std::uint32_t services = 0;
    if (cours != nullptr && infos.PlacesParJour != 0) {
        const std::uint32_t d = cours->Courant().Duree;
        const std::uint32_t r = Essai.Place % infos.PlacesParJour;
        for (int i = 0; i < 4; ++i)
            if (ServiceDemiPensionActif(infos.DemiPension, i) && DebutServiceDemiPension(infos.DemiPension, i) < r + d &&
                r < FinServiceDemiPension(infos.DemiPension, i))
                services |= 1u << i;
    }
    // The set is kept little-endian in the first 4 bytes.
    for (int b = 0; b < 4; ++b)
        Resultat.Detail[std::size_t(b)] = std::uint8_t(services >> (8 * b));
    if (services == 0) Resultat.Semaines = TDomaine{};
    return !SemainesVides(Resultat.Semaines);
}

bool TViolationPicOccurrences::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet,
                                       TypeEvaluationViolation& Resultat) {
    const bool viole = TViolationPotentielle::Evaluer(Essai, Objet, Resultat);
    if (Resultat.Detail[0] == 0) return viole;
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* liens = RelationsCoursRessourceBaseCourante();
    if (cours == nullptr || liens == nullptr) return viole;
    int nombre = 0;
    liens->ParcourirRelationsDeCours(cours->Handle()->XiNumeroCourant(),
                                     [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                                         TDomaine commun{};
                                         TDomaine::Intersection(r.DomaineRelation, Domaine, commun);
                                         if (std::uint32_t(r.GenreRessource) == GenreRessource &&
                                             r.Composante == Ressource && !SemainesVides(commun))
                                             ++nombre;
                                         return false;
                                     });
    Resultat.Detail[0] = std::uint8_t(nombre);
    return viole;
}

void EnregistrerDefViolations() {
    ViderClassesViolations();
    EnregistrerClasseViolation(Genres(DiagSitesIncompatiblesHeureTransition, DiagSitesIncompatiblesDureeTrajet),
                               Createur<TViolationSite>());
    EnregistrerClasseViolation(Genres(DiagPlageHoraireGarantie, DiagDemiJourneeTravaillee),
                               Createur<TViolationRepartitionDemiJournees>());
    EnregistrerClasseViolation(Genres(DiagDemiPensionPasDeService, DiagDemiPensionPasDeService),
                               Createur<TViolationDemiPension>());
    EnregistrerClasseViolation(Genres(DiagPicOccupation, DiagPicOccupation), Createur<TViolationPicOccurrences>());
}
