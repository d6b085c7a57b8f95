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
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/ressources/ParcoursRessourcesLiees.h"

#include <algorithm>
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

// ---- Resources of parents, children and other courses ----

namespace {

TNetRelationCoursRessource* RelationsMaint() {
    TNetBase* base = BaseMaint();
    return base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
}

bool CompteRessourceMaint(TypeGenreRessource genre, bool avecSalles) {
    return genre != TypeGenreRessource::Groupe && (avecSalles || genre != TypeGenreRessource::Salle);
}

bool DetientMaint(TNetRelationCoursRessource& relations, std::uint32_t cours, TypeGenreRessource genre,
                  std::uint32_t ressource) {
    return relations.ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        return r.GenreRessource == genre && r.Composante == ressource;
    });
}

std::vector<std::uint32_t> FilsMaint(std::uint32_t pere) {
    TNetBase* base = BaseMaint();
    TNetRelationCours* familles = base != nullptr ? TableRelationCours(*base) : nullptr;
    return familles != nullptr ? familles->CoursFilsDe(pere) : std::vector<std::uint32_t>{};
}

bool SeRencontrentMaint(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c);
    return TDomaine::NombreSemaines(c) != 0;
}

// The most relations of the course meeting one week of Domaine, among those the test keeps.
template <class Test> int MaximumParSemaineMaint(std::uint32_t cours, const TDomaine& domaine, Test&& garder) {
    TNetRelationCoursRessource* relations = RelationsMaint();
    if (relations == nullptr) return 0;
    int comptes[53] = {};
    relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (!garder(r)) return false;
        for (int w = 1; w <= 52; ++w)
            if (TDomaine::Contient(w, domaine) && TDomaine::Contient(w, r.DomaineRelation)) ++comptes[w];
        return false;
    });
    return *std::max_element(std::begin(comptes), std::end(comptes));
}

} // namespace

bool RessourcesDuPereHorsFils(std::uint32_t Cours, bool AvecSalles) {
    TArticleCours a;
    TNetRelationCoursRessource* relations = RelationsMaint();
    if (!LireMaint(Cours, a) || a.Parente != TypeParenteCours::CoursPere || relations == nullptr) return false;
    const std::vector<std::uint32_t> fils = FilsMaint(Cours);
    return relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (!CompteRessourceMaint(r.GenreRessource, AvecSalles)) return false;
        return std::none_of(fils.begin(), fils.end(), [&](std::uint32_t f) {
            return DetientMaint(*relations, f, r.GenreRessource, r.Composante);
        });
    });
}

bool CoursAAnomalie(bool TesterSemaines, bool AvecSalles) {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a)) return false;
    if (RessourcesDuPereHorsFils(n, TesterSemaines || AvecSalles)) return true;
    if (!TesterSemaines || TDomaine::NombreSemaines(a.DomainePotentiel) == 0) return false;
    TNetBase* base = BaseMaint();
    const TSemainesExcluesDeCalendrier& exclues = SemainesExcluesDeCalendrier();
    if (base == nullptr || !exclues) return false;
    const TDomaine fermees = exclues(*base, std::uint32_t(std::max(RangCalendrierDeCours(n), 0)));
    for (int w = 1; w <= 52; ++w)
        if (TDomaine::Contient(w, a.DomainePotentiel) && !TDomaine::Contient(w, fermees)) return false;
    return true;
}

bool CoursExtraitsAvecAnomalie(bool TesterSemaines) {
    TNetCours* t = TableDesCoursMaint();
    if (t == nullptr) return false;
    XiGardeCourant garde(*t->Handle());
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a;
        if (!t->LireArticle(n, a) || !a.EstExtrait || a.StatutCours != TypeStatutCours::EnseignementNormal) continue;
        if (t->Handle()->XiLire(n) && CoursAAnomalie(TesterSemaines, false)) return true;
    }
    return false;
}

bool GroupeDansFilsHorsPere(std::uint32_t Groupe) {
    TNetRelationCoursRessource* relations = RelationsMaint();
    TNetBase* base = BaseMaint();
    TNetRelationCours* familles = base != nullptr ? TableRelationCours(*base) : nullptr;
    if (relations == nullptr || familles == nullptr) return false;
    return relations->ParcourirRelationsDeRessource(
        TypeGenreRessource::Groupe, Groupe, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            TArticleCours a;
            if (!LireMaint(r.Cours, a) || a.Parente != TypeParenteCours::CoursFils) return false;
            const std::uint32_t pere = familles->CoursPereDe(r.Cours);
            return pere != r.Cours && !DetientMaint(*relations, pere, TypeGenreRessource::Groupe, Groupe);
        });
}

bool CoursPartageantRessource(std::uint32_t Cours, std::uint32_t Autre, bool AvecSalles) {
    TArticleCours a, b;
    TNetRelationCoursRessource* relations = RelationsMaint();
    if (relations == nullptr || !LireMaint(Cours, a) || !LireMaint(Autre, b)) return false;
    TGenreRessourceEtNumeroDynArray siennes;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (!CompteRessourceMaint(r.GenreRessource, AvecSalles) || !SeRencontrentMaint(r.DomaineRelation, MasqueDomaine))
            return false;
        TGenreRessourceEtNumeroDynArray liees;
        ListerRessourcesLiees(r.GenreRessource, r.Composante, true, true, true, false, liees);
        siennes.push_back({quint8(r.GenreRessource), r.Composante});
        siennes.insert(siennes.end(), liees.begin(), liees.end());
        return false;
    });
    return relations->ParcourirRelationsDeCours(Autre, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (!CompteRessourceMaint(r.GenreRessource, AvecSalles) || !SeRencontrentMaint(r.DomaineRelation, MasqueDomaine))
            return false;
        const TGenreRessourceEtNumero cle{quint8(r.GenreRessource), r.Composante};
        return std::find(siennes.begin(), siennes.end(), cle) != siennes.end();
    });
}

bool PlusieursRessourcesParSemaine(const TDomaine& Domaine) {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a) || a.CoEnseignement) return false;
    const int professeurs = MaximumParSemaineMaint(n, Domaine, [](const TArticleRelationCoursRessource& r) {
        return r.GenreRessource == TypeGenreRessource::Professeur;
    });
    const int classes = MaximumParSemaineMaint(n, Domaine, [](const TArticleRelationCoursRessource& r) {
        return r.GenreRessource == TypeGenreRessource::Classe || r.GenreRessource == TypeGenreRessource::PartieDivision;
    });
    return professeurs > 1 || classes > 1;
}

bool EstRemplacementMultiProfesseurs() {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a) || a.StatutCours != TypeStatutCours::EnseignementRemplacement) return false;
    return MaximumParSemaineMaint(n, MasqueDomaine, [](const TArticleRelationCoursRessource& r) {
               return r.GenreRessource == TypeGenreRessource::Professeur;
           }) > 1;
}

bool EstRemplacementDeType6(std::uint32_t Cours, const TDomaine& Domaine) {
    TArticleCours a;
    if (!LireMaint(Cours, a) || a.StatutCours != TypeStatutCours::EnseignementRemplacement) return false;
    const TEmploiDuTempsParSemaine& edt = TEmploiDuTempsParSemaine::DeBase(NumeroBaseCourante());
    return TEmploiDuTempsParSemaine::CodeSubstitution(edt.GenreSubstitution(Cours, Domaine)) == 6;
}

bool RessourceRemplaceeSurPlages(std::uint32_t Debut, std::uint32_t Fin, std::uint8_t Genre,
                                 std::uint32_t Ressource) {
    TNetRelationCoursRessource* relations = RelationsMaint();
    if (relations == nullptr || Genre > 4) return false;
    const auto genre = TypeGenreRessource(Genre);
    return relations->ParcourirRelationsDeRessource(genre, Ressource, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        TArticleCours a;
        if (!LireMaint(r.Cours, a) || a.StatutCours != TypeStatutCours::EnseignementRemplacement) return false;
        TDomaine semaines{};
        TDomaine::Intersection(r.DomaineRelation, a.DomaineCours, semaines);
        if (TDomaine::NombreSemaines(semaines) == 0) return false;
        const std::uint32_t place = TCours::PlaceAbsolueArticle(a, NumeroBaseCourante());
        if (place > Fin || place + a.Duree <= Debut) return false;
        if (!EstRemplacementDeType6(r.Cours, semaines)) return false;
        return MaximumParSemaineMaint(r.Cours, semaines, [genre](const TArticleRelationCoursRessource& c) {
                   return c.GenreRessource == genre;
               }) > 1;
    });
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
