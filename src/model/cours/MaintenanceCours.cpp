#include "model/cours/MaintenanceCours.h"

#include "database/BasesOuvertes.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/OutilDuree.h"
#include "model/calendrier/ProrataAlternance.h"
#include "model/cours/AnalyseurChevauchements.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresChampsCours.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/OrdresSuppressionCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/SemainesCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinPerio.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"

#include <vector>

namespace {

TNetBase* BaseMaint() {
    return ObtenirNetBase(NumeroBaseCourante());
}

TNetCours* TableDesCoursMaint() {
    TNetBase* base = BaseMaint();
    TNetCours* t = base != nullptr ? TableCours(*base) : nullptr;
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

std::uint32_t CoursCourantMaint() {
    TNetCours* t = TableDesCoursMaint();
    return t != nullptr ? t->Handle()->XiNumeroCourant() : 0;
}

bool LireMaint(std::uint32_t n, TArticleCours& a) {
    TNetCours* t = TableDesCoursMaint();
    return t != nullptr && n != 0 && t->LireArticle(n, a);
}

TEmploiDuTemps& EdtMaint() {
    return TEmploiDuTemps::DeBase(NumeroBaseCourante());
}

bool EstSubstitutMaint(const TArticleCours& a) {
    return a.StatutCours == TypeStatutCours::EnseignementRemplacement ||
           a.StatutCours == TypeStatutCours::EnseignementAnnule ||
           a.StatutCours == TypeStatutCours::EnseignementPermanence;
}

} // namespace

// ---- Changes ----

bool CoursPereEnSimple(std::uint32_t Numero) {
    TArticleCours a;
    if (!LireMaint(Numero, a) || a.Parente != TypeParenteCours::CoursPere) return false;
    TOrdreCoursPereEnSimple ordre(NumeroBaseCourante(), {Numero}, false);
    return EdtMaint().ExecuterOrdre(ordre) && ordre.Refus.empty();
}

bool ModifierMatiereDeCours(std::uint32_t Cours, std::uint32_t Matiere, std::int32_t Option) {
    TOrdreModifierMatiereCours ordre(NumeroBaseCourante(), {Cours}, Matiere, Option);
    return ExecuterOrdreCoursParEmploiDuTemps(EdtMaint(), ordre, {Cours}) && ordre.Refus.empty();
}

bool RendreRepartitionPersonnalisee() {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a)) return false;
    const std::uint32_t racine = a.Parente == TypeParenteCours::CoursFils && a.CoursPere != 0 ? a.CoursPere : n;
    constexpr std::int32_t repartitionReelle = 1;
    constexpr std::int32_t personnalise = 5;
    TOrdreEnumCours ordre(NumeroBaseCourante(), {racine}, repartitionReelle, personnalise);
    return ExecuterOrdreCoursParEmploiDuTemps(EdtMaint(), ordre, {racine}) && ordre.Refus.empty();
}

bool MettreAJourDomainesCours(std::uint32_t Calendrier, const TDomaine& Ancien1, const TDomaine& Nouveau1,
                              const TDomaine& Ancien2, const TDomaine& Nouveau2) {
    TOrdreMajDomainesCours ordre(NumeroBaseCourante(), Calendrier, Ancien1, Nouveau1, Ancien2, Nouveau2);
    return EdtMaint().ExecuterOrdre(ordre);
}

bool RecrireCoursCourant() {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a)) return false;
    TOrdreModifierCoursSurModele ordre(NumeroBaseCourante(), a, n);
    return EdtMaint().ExecuterOrdre(ordre);
}

// ---- Deletions ----

bool SupprimerCoursCourant() {
    const std::uint32_t n = CoursCourantMaint();
    if (n == 0 || !CoursExiste(n)) return false;
    // Announced to the timetable's listeners before and after; a refusal leaves the course whole.
    return EdtMaint().SupprimerCours(n, 0) == 0 && !CoursExiste(n);
}

bool EstCoursCourantProtege() {
    return false;
}

bool SupprimerCours(std::uint32_t Numero) {
    TNetCours* t = TableDesCoursMaint();
    if (t == nullptr || Numero == 0 || !t->Handle()->XiLire(Numero)) return false;
    return SupprimerCoursCourant();
}

bool SupprimerCoursCourantSiNormal() {
    TArticleCours a;
    if (!LireMaint(CoursCourantMaint(), a) || a.StatutCours != TypeStatutCours::EnseignementNormal) return false;
    return SupprimerCoursCourant();
}

bool SupprimerCoursSiNormal(std::uint32_t Numero) {
    TArticleCours a;
    if (!LireMaint(Numero, a) || a.StatutCours != TypeStatutCours::EnseignementNormal) return false;
    return SupprimerCours(Numero);
}

bool SupprimerSubstitutsSansRessource() {
    TNetCours* t = TableDesCoursMaint();
    TNetBase* base = BaseMaint();
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    if (t == nullptr || relations == nullptr) return true;
    std::vector<std::uint32_t> aSupprimer;
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a;
        if (!t->LireArticle(n, a) || !EstSubstitutMaint(a) || TDomaine::NombreSemaines(a.DomaineCours) == 0) continue;
        const bool aUneRessource = relations->ParcourirRelationsDeCours(
            n, [](std::uint32_t, const TArticleRelationCoursRessource& r) {
                TDomaine w{};
                TDomaine::Intersection(r.DomaineRelation, MasqueDomaine, w);
                return TDomaine::NombreSemaines(w) != 0;
            });
        if (!aUneRessource) aSupprimer.push_back(n);
    }
    bool reussi = true;
    for (const std::uint32_t n : aSupprimer)
        reussi = SupprimerCours(n) && reussi;
    return reussi;
}

bool SupprimerCoursParenteIncoherente() {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    TNetBase* base = BaseMaint();
    TNetRelationCours* relations = base != nullptr ? TableRelationCours(*base) : nullptr;
    if (!LireMaint(n, a) || relations == nullptr) return false;
    const std::uint8_t selonRelations = relations->ParenteSelonRelations(n);
    const std::uint32_t pere = relations->CoursPereDe(n);
    // Only a child names a parent.
    const bool pereIncoherent = a.Parente == TypeParenteCours::CoursFils && a.CoursPere != pere;
    const bool filsAvecFils = selonRelations == 2 && relations->NombreCoursFilsDe(n) > 0;
    if (std::uint8_t(a.Parente) != selonRelations || pereIncoherent || filsAvecFils) {
        SupprimerCoursCourant();
        // The walk goes on from the record that follows.
    }
    return false;
}

// ---- Parents and children ----

bool FilsConformesAuPere(std::uint32_t Numero) {
    TArticleCours pere;
    TNetBase* base = BaseMaint();
    TNetRelationCours* relations = base != nullptr ? TableRelationCours(*base) : nullptr;
    if (!LireMaint(Numero, pere) || pere.Parente != TypeParenteCours::CoursPere || relations == nullptr) return false;
    for (const std::uint32_t f : relations->CoursFilsDe(Numero)) {
        TArticleCours fils;
        if (!LireMaint(f, fils) || fils.Duree != pere.Duree || TCours::PeriodeArticle(fils) != TCours::PeriodeArticle(pere))
            return false;
    }
    return true;
}

// ---- Placement questions ----

bool EstPlacementSansSuperposition(std::uint32_t Cours, std::uint32_t Place, std::uint32_t Duree,
                                   const TDomaine& Domaine, std::uint8_t Periode) {
    TArticleCours a;
    if (!LireMaint(Cours, a) || a.StatutCours != TypeStatutCours::EnseignementNormal) return false;
    constexpr std::uint16_t controles = 399;
    TAnalyseurSuperposition analyseur(0);
    const TPlaceEtDuree emplacement{Place, std::int32_t(Duree), TypePeriodeCours(Periode), Domaine};
    return !analyseur.EstEnConflit(Cours, emplacement, controles);
}

bool EstPlacementCourantSansSuperposition(std::uint32_t Place, std::uint32_t Duree, const TDomaine& Domaine,
                                          std::uint8_t Periode) {
    return EstPlacementSansSuperposition(CoursCourantMaint(), Place, Duree, Domaine, Periode);
}

bool EstCoursNormalPlaceSurDe(std::uint32_t Numero, const TDomaine& Domaine) {
    TArticleCours a;
    if (!LireMaint(Numero, a) || a.StatutCours != TypeStatutCours::EnseignementNormal ||
        a.Parente == TypeParenteCours::CoursPere)
        return false;
    if (a.Etat != TypeEtatCours::Impose && a.Etat != TypeEtatCours::Pose) return false;
    for (int w = 1; w <= 52; ++w)
        if (TDomaine::Contient(w, Domaine) && !TDomaine::Contient(w, a.DomaineCours)) return false;
    return true;
}

bool EstCoursNormalPlaceSur(const TDomaine& Domaine) {
    return EstCoursNormalPlaceSurDe(CoursCourantMaint(), Domaine);
}

// ---- Teaching time ----

TypeDuree DureeDeCoursEnTypeDuree(std::uint32_t Cours) {
    TArticleCours a;
    if (!LireMaint(Cours, a)) return TypeDuree(0.0);
    return TOutilDuree::DeNombreDePlaces(double(a.Duree));
}

TypeDuree DureeCoursCourant() {
    return DureeDeCoursEnTypeDuree(CoursCourantMaint());
}

TypeDuree DureeAnnuelleCoursCourant() {
    TArticleCours a;
    TNetBase* base = BaseMaint();
    if (base == nullptr || !LireMaint(CoursCourantMaint(), a)) return TypeDuree(0.0);
    const TDomaine annee = DomainesDerives().DomaineAnneeScolaire;
    return DureeAuProrataDAlternance(*base, a, TOutilDuree::DeNombreDePlaces(double(a.Duree)), annee, annee, -1,
                                     SemainesFerieesDeBase(*base));
}

void AjouterDureeAnnuelle(TypeDuree& Total) {
    Total = TypeDuree(Total.Valeur + DureeAnnuelleCoursCourant().Valeur);
}

TypeDuree DureeAnnuelleDeCours(std::uint32_t Cours) {
    TypeDuree total(0.0);
    TNetCours* t = TableDesCoursMaint();
    TNetBase* base = BaseMaint();
    TArticleCours a;
    if (t == nullptr || base == nullptr || !LireMaint(Cours, a)) return total;
    XiGardeCourant garde(*t->Handle());
    std::vector<std::uint32_t> cours{Cours};
    if (a.Parente == TypeParenteCours::CoursPere)
        if (TNetRelationCours* relations = TableRelationCours(*base)) cours = relations->CoursFilsDe(Cours);
    for (const std::uint32_t n : cours)
        if (t->Handle()->XiLire(n)) AjouterDureeAnnuelle(total);
    return total;
}
