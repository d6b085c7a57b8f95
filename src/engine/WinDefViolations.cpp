#include "engine/WinDefViolations.h"

#include <algorithm>

#include "database/BasesOuvertes.h"
#include "model/cours/WinCours.h"
#include "engine/ContraintesDemiJournees.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"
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

void Unir(TDomaine& d, const TDomaine& autre) {
    for (std::size_t i = 0; i < sizeof(d.Octets); ++i)
        d.Octets[i] = std::uint8_t(d.Octets[i] | autre.Octets[i]);
    TDomaine::Intersection(d, MasqueDomaine, d);
}

// The weeks a course is looked at on: its potential weeks of the periodicity when computed from the
// per-place values (or when not placed), its placed weeks otherwise.
TDomaine SemainesDeBase(const TArticleCours& c, bool DepuisValeurs, std::uint8_t Periode) {
    TDomaine b{};
    if (DepuisValeurs || SemainesVides(c.DomaineCours)) {
        TDomaine frequence{};
        DomaineFrequence(InfosBaseCourante(), FrequenceDePeriodeCours(Periode), frequence);
        TDomaine::Intersection(c.DomainePotentiel, frequence, b);
    } else {
        TDomaine::Intersection(c.DomaineCours, MasqueDomaine, b);
    }
    return b;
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

// ---- Subject-couple rules ----

void SemainesMatieresDuCours(std::uint32_t Regle, std::uint32_t Cours, const TArticleCours& Article,
                             bool DepuisValeurs, std::uint8_t Periode, TDomaine& Semaines1, TDomaine& Semaines2) {
    Semaines1 = TDomaine{};
    Semaines2 = TDomaine{};
    TNetContrainteMatiereClasse* regles = ContraintesMatiereClasseBaseCourante();
    TArticleContrainteMatiereClasse regle{};
    if (regles == nullptr || Regle == 0 || !regles->LireArticle(Regle, regle)) return;
    TNetCours* cours = CoursBaseCourante();
    const TDomaine b = SemainesDeBase(Article, DepuisValeurs, Periode);
    const std::uint32_t s = Article.Matiere;
    std::uint32_t pere = s;
    TArticleCours parent{};
    if (Article.Parente == TypeParenteCours::CoursFils && cours != nullptr && Article.CoursPere != 0 &&
        cours->LireArticle(Article.CoursPere, parent))
        pere = parent.Matiere;
    if (regle.Matiere1 == s || regle.Matiere1 == pere) Semaines1 = b;
    if (regle.Matiere2 == s || regle.Matiere2 == pere) Semaines2 = b;
    TNetRelationCoursRessource* liens = RelationsCoursRessourceBaseCourante();
    if (liens == nullptr) return;
    TNetMatiere* matieres = MatieresBaseCourante();
    const std::uint32_t vide = matieres != nullptr ? matieres->NumeroMatiereVide() : 0;
    liens->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        // A relation with the blank subject follows the course's own.
        if (r.Matiere == 0 || r.Matiere == vide) return false;
        if (r.Matiere == regle.Matiere1) Unir(Semaines1, r.DomaineRelation);
        if (r.Matiere == regle.Matiere2) Unir(Semaines2, r.DomaineRelation);
        return false;
    });
}

bool TViolationSuccessionMatiere::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet,
                                          TypeEvaluationViolation& Resultat) {
    TViolationMaitreEsclave::Evaluer(Essai, Objet, Resultat);
    if (SemainesVides(Resultat.Semaines)) return false;
    TNetCours* cours = CoursBaseCourante();
    TArticleCours maitre{}, esclave{};
    if (cours == nullptr || !cours->LireArticle(Maitre, maitre) || !cours->LireArticle(Esclave, esclave)) {
        Resultat.Semaines = TDomaine{};
        return false;
    }
    // Matiere1 is always the master's: read from the slave, its own Matiere1 weeks would keep it from ever
    // contributing, and the violation could not be recorded when the slave is placed.
    if (cours->Handle()->XiNumeroCourant() == Maitre) maitre = cours->Courant();
    TDomaine a1{}, a2{}, b1{}, b2{};
    SemainesMatieresDuCours(Source, Maitre, maitre, Essai.DepuisValeurs, Essai.Periode, a1, a2);
    SemainesMatieresDuCours(Source, Esclave, esclave, Essai.DepuisValeurs, Essai.Periode, b1, b2);
    TDomaine::Intersection(Resultat.Semaines, a1, Resultat.Semaines);
    TDomaine::Intersection(Resultat.Semaines, b2, Resultat.Semaines);
    Resultat.Detail[0] = 1;
    return !SemainesVides(Resultat.Semaines);
}

bool TViolationCumulMatiere::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet,
                                     TypeEvaluationViolation& Resultat) {
    TViolationPotentielle::Evaluer(Essai, Objet, Resultat);
    TNetCours* cours = CoursBaseCourante();
    TNetContrainteMatiereClasse* regles = ContraintesMatiereClasseBaseCourante();
    TArticleContrainteMatiereClasse regle{};
    if (cours == nullptr || regles == nullptr || !regles->LireArticle(Source, regle)) {
        Resultat.Semaines = TDomaine{};
        return false;
    }
    const std::uint32_t courant = cours->Handle()->XiNumeroCourant();
    TDomaine a1{}, a2{};
    SemainesMatieresDuCours(Source, courant, cours->Courant(), Essai.DepuisValeurs, Essai.Periode, a1, a2);
    // Only the subjects the course teaches to the violation's resource count.
    const std::vector<std::uint32_t> l =
        MatieresDuCoursPourRessource(courant, TypeGenreRessource(GenreRessource), Ressource, true);
    if (std::find(l.begin(), l.end(), regle.Matiere1) == l.end()) a1 = TDomaine{};
    if (std::find(l.begin(), l.end(), regle.Matiere2) == l.end()) a2 = TDomaine{};
    Unir(a1, a2);
    TDomaine::Intersection(Resultat.Semaines, a1, Resultat.Semaines);
    return !SemainesVides(Resultat.Semaines);
}

bool TViolationIncompatibiliteMatiere::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet,
                                               TypeEvaluationViolation& Resultat) {
    const bool viole = TViolationCumulMatiere::Evaluer(Essai, Objet, Resultat);
    if (std::int8_t(Resultat.Detail[0]) > 0) Resultat.Detail[0] = 1;
    return viole;
}

// ---- Teaching weights ----

bool TViolationPoidsPedagogiques::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet,
                                          TypeEvaluationViolation& Resultat) {
    const bool viole = TViolationPotentielle::Evaluer(Essai, Objet, Resultat);
    const auto genre = TypeGenreRessource(GenreRessource);
    TNetCours* cours = CoursBaseCourante();
    std::uint32_t poids = 0;
    if (cours != nullptr && (genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::PartieDivision))
        poids = PoidsCoursPourClasse(genre, Ressource, cours->Handle()->XiNumeroCourant(),
                                     CachePoidsCoursExiste(NumeroBaseCourante()));
    Resultat.Detail[0] = std::uint8_t(std::uint32_t(std::int8_t(Resultat.Detail[0])) * poids);
    return viole;
}

// ---- Guaranteed shortened days ----

bool TViolationJoursEcourtesGarantis::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet,
                                              TypeEvaluationViolation& Resultat) {
    TViolationPotentielle::Evaluer(Essai, Objet, Resultat);
    Resultat.Detail = TypeDetailViolation{};
    if (SemainesVides(Resultat.Semaines)) return false;
    TNetCours* cours = CoursBaseCourante();
    const TypeInfosBase& infos = InfosBaseCourante();
    bool tot = false, tard = false;
    TypeLimitesDemiJournees l{};
    if (cours != nullptr && infos.PlacesParJour != 0 &&
        LireLimitesDemiJournees(TypeGenreRessource(GenreRessource), Ressource, l)) {
        const std::uint32_t n = infos.PlacesParJour;
        const std::uint32_t d = cours->Courant().Duree;
        const std::uint32_t jour = Essai.Place / n;
        const std::uint32_t r = Essai.Place % n;
        const std::uint32_t debut = l.JoursEcourtesAuPlusTotGarantis != 0 ? l.NombreHeuresEcourteesAuPlusTot : 0;
        // More shortened places than the day holds shorten the whole day.
        const std::uint32_t fin = l.JoursEcourtesAuPlusTardGarantis != 0 && l.NombreHeuresEcourteesAuPlusTard != 0
                                      ? n - std::min(n, l.NombreHeuresEcourteesAuPlusTard)
                                      : n;
        if (jour < 7) {
            tot = r < debut;
            tard = fin < r + d;
            Resultat.Detail[jour * 2] = tot ? 1 : 0;
            Resultat.Detail[jour * 2 + 1] = tard ? 1 : 0;
        }
    }
    if (!tot && !tard) Resultat.Semaines = TDomaine{};
    return !SemainesVides(Resultat.Semaines);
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
    EnregistrerClasseViolation(Genres(DiagMaximumHoraireMatiereJourneeAB, DiagMaximumHoraireMatiereMatinOuSoirQ),
                               Createur<TViolationCumulMatiere>());
    EnregistrerClasseViolation(Genres(DiagPoidsPedagogiquesJournee, DiagPoidsPedagogiquesMatinOuSoir),
                               Createur<TViolationPoidsPedagogiques>());
    EnregistrerClasseViolation(Genres(DiagSuccessionMatiere, DiagSuccessionMatiere),
                               Createur<TViolationSuccessionMatiere>());
    EnregistrerClasseViolation(Genres(DiagMatieresIncompatiblesJournee, DiagMatieresIncompatiblesDeuxJours),
                               Createur<TViolationIncompatibiliteMatiere>());
    EnregistrerClasseViolation(Genres(DiagSitesIncompatiblesHeureTransition, DiagSitesIncompatiblesDureeTrajet),
                               Createur<TViolationSite>());
    EnregistrerClasseViolation(Genres(DiagPlageHoraireGarantie, DiagDemiJourneeTravaillee),
                               Createur<TViolationRepartitionDemiJournees>());
    EnregistrerClasseViolation(Genres(DiagJoursEcourtesGarantis, DiagJoursEcourtesGarantis),
                               Createur<TViolationJoursEcourtesGarantis>());
    EnregistrerClasseViolation(Genres(DiagDemiPensionPasDeService, DiagDemiPensionPasDeService),
                               Createur<TViolationDemiPension>());
    EnregistrerClasseViolation(Genres(DiagPicOccupation, DiagPicOccupation), Createur<TViolationPicOccurrences>());
}
