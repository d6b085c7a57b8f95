#include "model/cours/WinExtra.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/WinNetBase.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

std::uint8_t ModeExtraction = ModeExtractionNouvelle;
std::uint8_t FamilleCourante = 0;
bool TousLesCours = true;

void InitialiserExtractions() {
    ModeExtraction = ModeExtractionNouvelle;
    FamilleCourante = 0;
    TousLesCours = true;
}

void ReinitialiserEtatExtractions() {
    FamilleCourante = 0;
}

TServicesExtraction& ServicesExtraction() {
    static TServicesExtraction services;
    return services;
}

namespace {

using EnsembleCours = std::unordered_set<std::uint32_t>;

// Index of the course table: creation order; ordinary, in-domain, extracted courses first; subject;
// status, kind and father.
constexpr int IndexCreation = 0;
constexpr int IndexExtraitsDAbord = 4;
constexpr int IndexMatiere = 3;
constexpr int IndexParente = 6;

const QString GroupeAnnuel = QStringLiteral("ZEFANNUEL");
const QString OngletCours = QStringLiteral("COURS");

TNetCours* TableCoursCourante() {
    TNetCours* t = CoursBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

bool EstNormal(const TArticleCours& a) {
    return a.StatutCours == TypeStatutCours::EnseignementNormal;
}

// Extraction flags are not orders: written in place, no announcement, no journal.
void EcrireEnPlace(TNetCours& t, std::uint32_t numero, const TArticleCours& a) {
    t.Handle()->XiModifierNumero(numero, &a);
}

void MarquerCalculDureeCours() {
    const auto& marquer = ServicesBaseProgramme().MarquerCalculDureeCours;
    if (marquer) marquer();
}

void AvecPatience(const char* cle, const std::function<void()>& traitement) {
    const auto& patience = ServicesExtraction().ExecuterAvecPatience;
    if (patience)
        patience(Traduire(QString::fromLatin1(cle)), traitement);
    else
        traitement();
}

void ActualiserAffichagesCours() {
    const auto& actualiser = ServicesExtraction().ActualiserAffichagesCours;
    if (actualiser) actualiser();
}

bool AffichesUnParUn(std::uint32_t pere) {
    const auto& test = ServicesExtraction().CoursFilsAffichesUnParUn;
    return test && test(pere);
}

// Walks the ordinary courses that are not children in creation order, each made current in turn; the
// action gets a copy of the course as it was when visited. The current record is restored.
void ParcourirCoursNormaux(const std::function<void(std::uint32_t, const TArticleCours&)>& action) {
    TNetCours* t = TableCoursCourante();
    if (t == nullptr) return;
    ParcourirCours(
        IndexCreation,
        [&] {
            const TArticleCours a = t->Courant();
            action(t->Handle()->XiNumeroCourant(), a);
            return false;
        },
        [&] {
            const TArticleCours& a = t->Courant();
            return EstNormal(a) && a.Parente != TypeParenteCours::CoursFils;
        });
}

// The course a change of this one goes to: a child's father, else the course itself (0 when missing).
std::uint32_t Racine(TNetCours& t, std::uint32_t cours) {
    TArticleCours a{};
    if (!t.LireArticle(cours, a)) return 0;
    if (a.Parente != TypeParenteCours::CoursFils || a.CoursPere == 0 || a.CoursPere == cours) return cours;
    TArticleCours pere{};
    if (!t.LireArticle(a.CoursPere, pere) || pere.Parente == TypeParenteCours::CoursFils) return 0;
    return a.CoursPere;
}

// After the family and grid routines: the course that was current stays current when it is still an
// ordinary, in-domain, extracted course, otherwise the first course of index 4 becomes current.
void RepositionnerCours(std::uint32_t avant) {
    TNetCours* t = TableCoursCourante();
    if (t == nullptr) return;
    TArticleCours a{};
    if (avant != 0 && t->LireArticle(avant, a) && EstNormal(a) && a.DansDomaine && a.EstExtrait)
        t->Handle()->XiRendreCourant(avant);
    else
        t->Handle()->XiPremier(IndexExtraitsDAbord);
    ActualiserAffichagesCours();
}

std::uint32_t CoursCourant() {
    TNetCours* t = TableCoursCourante();
    return t != nullptr ? t->Handle()->XiNumeroCourant() : 0;
}

void AjouterCoursDeRessource(TypeGenreRessource genre, std::uint32_t ressource, TNetCours& t,
                             EnsembleCours& ensemble) {
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr || relations->Handle() == nullptr) return;
    relations->ParcourirRelationsDeRessource(genre, ressource,
                                             [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                                                 if (const std::uint32_t k = Racine(t, r.Cours))
                                                     ensemble.insert(k);
                                                 return false;
                                             });
}

void AjouterCoursDeMatiere(std::uint32_t matiere, TNetCours& t, EnsembleCours& ensemble) {
    TArticleCours cle{};
    cle.Matiere = matiere;
    for (std::uint32_t k : t.Handle()->XiListerNumerosCle(IndexMatiere, &cle))
        if (const std::uint32_t r = Racine(t, k)) ensemble.insert(r);
}

void AjouterCoursDesServices(const std::vector<std::uint32_t>& services, TNetCours& t,
                             EnsembleCours& ensemble) {
    const auto& coursDuService = ServicesExtraction().CoursDuService;
    if (!coursDuService) return;
    for (std::uint32_t s : services)
        for (std::uint32_t k : coursDuService(s))
            if (const std::uint32_t r = Racine(t, k)) ensemble.insert(r);
}

// The courses (fathers for children) that the selected items concern. AvecAutres: students stand for
// their classes and class parts, courses for themselves, services for their courses.
EnsembleCours CoursConcernes(const std::vector<TElementExtraction>& selection, bool avecAutres) {
    EnsembleCours ensemble;
    TNetCours* t = TableCoursCourante();
    if (t == nullptr) return ensemble;
    std::vector<std::uint32_t> services;
    for (const TElementExtraction& e : selection) {
        switch (e.Genre) {
        case TypeGenreElementExtraction::Professeur:
        case TypeGenreElementExtraction::Groupe:
        case TypeGenreElementExtraction::Classe:
        case TypeGenreElementExtraction::PartieDivision:
        case TypeGenreElementExtraction::Salle:
            AjouterCoursDeRessource(TypeGenreRessource(e.Genre), e.Numero, *t, ensemble);
            break;
        case TypeGenreElementExtraction::Matiere:
            AjouterCoursDeMatiere(e.Numero, *t, ensemble);
            break;
        case TypeGenreElementExtraction::Eleve:
            if (avecAutres) {
                TNetRelationRessourceEleve* eleves = RelationsRessourceEleveBaseCourante();
                if (eleves == nullptr || eleves->Handle() == nullptr) break;
                for (TypeGenreRessource g : {TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision})
                    for (std::uint32_t r : eleves->ListerRessourcesDEleve(e.Numero, g))
                        AjouterCoursDeRessource(g, r, *t, ensemble);
            }
            break;
        case TypeGenreElementExtraction::Cours:
            if (avecAutres)
                if (const std::uint32_t r = Racine(*t, e.Numero)) ensemble.insert(r);
            break;
        case TypeGenreElementExtraction::Service:
            if (avecAutres) services.push_back(e.Numero);
            break;
        }
    }
    AjouterCoursDesServices(services, *t, ensemble);
    return ensemble;
}

// The extraction under Mode of the courses of the set (see ModeExtraction).
void AppliquerMode(std::uint8_t mode, const EnsembleCours& concernes) {
    ModeExtraction = mode;
    ParcourirCoursNormaux([&](std::uint32_t numero, const TArticleCours& a) {
        const bool dedans = concernes.count(numero) != 0;
        switch (mode) {
        case ModeExtractionNouvelle:
            ExtraireCoursCourant(false, false);
            if (dedans) ExtraireCoursCourant(true, false);
            break;
        case ModeExtractionAjout:
            if (!a.EstExtrait && dedans) ExtraireCoursCourant(true, false);
            break;
        case ModeExtractionRetrait:
            if (a.EstExtrait && dedans) ExtraireCoursCourant(false, false);
            break;
        default:
            break;
        }
    });
}

void ExtraireParSelection(std::uint8_t mode, const std::vector<TElementExtraction>& selection,
                          bool avecAutres) {
    if (mode > ModeExtractionRetrait) return;
    AvecPatience("WinExtraExtractionEnCours",
                 [&] { AppliquerMode(mode, CoursConcernes(selection, avecAutres)); });
    AfficherCoursExtraits(true, true);
}

bool EstMembreFamille(const TArticleCours& a, std::uint8_t famille) {
    return TousLesCours || (FamillesDeCours(a) & (1u << famille)) != 0;
}

enum class GenreFamille { Choisir, Ajouter, Enlever };

void ParcourirFamille(std::uint8_t famille, GenreFamille genre) {
    const std::uint32_t avant = CoursCourant();
    FamilleCourante = famille;
    ParcourirCoursNormaux([&](std::uint32_t, const TArticleCours& a) {
        const bool membre = EstMembreFamille(a, famille);
        switch (genre) {
        case GenreFamille::Choisir:
            ExtraireCoursCourant(membre, false);
            break;
        case GenreFamille::Ajouter:
            if (membre) ExtraireCoursCourant(true, false);
            break;
        case GenreFamille::Enlever:
            if (membre) ExtraireCoursCourant(false, false);
            break;
        }
    });
    RepositionnerCours(avant);
}

void RoutineFamille(std::uint8_t famille, GenreFamille genre) {
    if (famille >= NombreFamillesCours) return;
    TousLesCours = false;
    ParcourirFamille(famille, genre);
}

// ---- Criteria ----

bool DomaineNul(const TDomaine& d) {
    return std::all_of(std::begin(d.Octets), std::end(d.Octets), [](quint8 o) { return o == 0; });
}

struct TRessourcesCours {
    std::vector<std::pair<TypeGenreRessource, std::uint32_t>> Ressources;
    std::uint32_t Professeurs = 0;
    std::uint32_t Classes = 0;
    std::uint32_t Salles = 0;
};

TRessourcesCours RessourcesDeCours(std::uint32_t cours, const TDomaine& semaines) {
    TRessourcesCours r;
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr || relations->Handle() == nullptr) return r;
    relations->ParcourirRelationsDeCours(cours,
                                         [&](std::uint32_t, const TArticleRelationCoursRessource& rel) {
                                             r.Ressources.emplace_back(rel.GenreRessource, rel.Composante);
                                             TDomaine commun{};
                                             TDomaine::Intersection(rel.DomaineRelation, semaines, commun);
                                             if (!DomaineNul(commun)) {
                                                 if (rel.GenreRessource == TypeGenreRessource::Professeur)
                                                     ++r.Professeurs;
                                                 if (rel.GenreRessource == TypeGenreRessource::Classe)
                                                     ++r.Classes;
                                                 if (rel.GenreRessource == TypeGenreRessource::Salle)
                                                     ++r.Salles;
                                             }
                                             return false;
                                         });
    return r;
}

bool PeriodeAcceptee(TypePeriodeCours feuille, TypePeriodeCours cours) {
    if (feuille == TypePeriodeCours::SemaineQ) return cours != TypePeriodeCours::SemaineAB;
    return cours == feuille;
}

bool RubriquePresente(const TElementExtraction& rubrique, const TArticleCours& a, const TRessourcesCours& r) {
    if (rubrique.Genre == TypeGenreElementExtraction::Matiere) return a.Matiere == rubrique.Numero;
    if (std::uint8_t(rubrique.Genre) > std::uint8_t(TypeGenreRessource::Salle)) return false;
    const auto cherchee = std::make_pair(TypeGenreRessource(rubrique.Genre), rubrique.Numero);
    return std::find(r.Ressources.begin(), r.Ressources.end(), cherchee) != r.Ressources.end();
}

bool CoursPasse(std::uint32_t numero, const TArticleCours& a, const TCriteresExtractionCours& c) {
    if (c.AvecDuree && a.Duree != c.Duree) return false;
    if (c.Imposes || c.Places) {
        if (!((a.Etat == TypeEtatCours::Impose && c.Imposes) || (a.Etat == TypeEtatCours::Pose && c.Places)))
            return false;
    }
    if (c.NonPlaces || c.EnEchec) {
        if (!((a.Etat == TypeEtatCours::APoser && c.NonPlaces) ||
              (a.Etat == TypeEtatCours::EnEchec && c.EnEchec)))
            return false;
    }
    if (c.AvecPeriode && !PeriodeAcceptee(c.Periode, a.Periode)) return false;
    if (c.AvecPonderation && a.Ponderation != c.Ponderation) return false;
    if (c.AvecFractionnable && a.Fractionnable != c.Fractionnable) return false;
    if (c.AvecSites && std::find(c.Sites.begin(), c.Sites.end(), a.Site) == c.Sites.end()) return false;
    const bool avecNombres = c.MinProfesseurs != 0 || c.MinClasses != 0 || c.MinSalles != 0;
    std::vector<TElementExtraction> rubriques;
    for (const TElementExtraction& e : c.Rubriques)
        if (e.Numero != 0) rubriques.push_back(e);
    if (!avecNombres && rubriques.empty()) return true;
    const TRessourcesCours r = RessourcesDeCours(numero, c.Semaines);
    if (r.Professeurs < c.MinProfesseurs || r.Classes < c.MinClasses || r.Salles < c.MinSalles) return false;
    if (rubriques.empty()) return true;
    const auto presente = [&](const TElementExtraction& e) { return RubriquePresente(e, a, r); };
    return c.UneRubriqueSuffit ? std::any_of(rubriques.begin(), rubriques.end(), presente)
                               : std::all_of(rubriques.begin(), rubriques.end(), presente);
}

// The answer of the marked places for a course: it covers a place marked MarquePlaceCouverte, or the
// test on the places marked MarquePlaceTestee answers as asked.
bool ReponsePlacesMarquees(std::uint32_t numero, const TArticleCours& a, const TCriteresExtractionCours& c,
                           const std::vector<std::uint32_t>& placesTestees) {
    if (EtatCoursPlace(a.Etat)) {
        for (std::uint64_t p = a.Place; p < std::uint64_t(a.Place) + a.Duree && p < c.Grille.size(); ++p)
            if ((c.Grille[std::size_t(p)] & MarquePlaceCouverte) != 0) return true;
    }
    const auto& test = ServicesExtraction().TestPlacesMarquees;
    return !placesTestees.empty() && test && test(numero, placesTestees) == c.ReponseTestPlaces;
}

TDomaine DomaineCourant() {
    const auto& domaine = ServicesExtraction().DomaineCourant;
    return domaine ? domaine() : MasqueDomaine;
}

void DomaineCourantAnneeComplete() {
    const TServicesExtraction& s = ServicesExtraction();
    if (s.DomaineCourant && s.AffecterDomaineCourant &&
        TDomaine::Differents(s.DomaineCourant(), MasqueDomaine))
        s.AffecterDomaineCourant(MasqueDomaine);
}

// Looks at the ordinary courses that Regarde accepts, in creation order, and gathers their answers by
// the course a change goes to (a father answers for its children); each course so reached takes the
// answer. Walking the roots afterwards keeps the result free of the order of the children.
void ExtraireSelonReponses(const std::function<bool(const TArticleCours&)>& regarde,
                           const std::function<bool(std::uint32_t, const TArticleCours&)>& reponse) {
    TNetCours* t = TableCoursCourante();
    if (t == nullptr) return;
    std::vector<std::pair<std::uint32_t, bool>> racines;
    std::unordered_map<std::uint32_t, std::size_t> rang;
    {
        XiGardeCourant garde(*t->Handle());
        for (std::uint32_t n : t->Handle()->XiListerNumeros(IndexCreation)) {
            if (!t->Handle()->XiRendreCourant(n)) continue;
            const TArticleCours a = t->Courant();
            if (!EstNormal(a) || !regarde(a)) continue;
            const std::uint32_t racine = Racine(*t, n);
            if (racine == 0) continue;
            const bool probleme = reponse(n, a);
            const auto [it, nouveau] = rang.emplace(racine, racines.size());
            if (nouveau)
                racines.emplace_back(racine, probleme);
            else
                racines[it->second].second = racines[it->second].second || probleme;
        }
    }
    for (const auto& [racine, probleme] : racines)
        ExtraireCours(racine, probleme, false);
}

bool TestCours(TypeTestCours test, std::uint32_t cours, std::int32_t parametre, const TDomaine& domaine) {
    const auto& tester = ServicesExtraction().TestCours;
    return tester && tester(test, cours, parametre, domaine);
}

bool PasUnFils(const TArticleCours& a) {
    return a.Parente != TypeParenteCours::CoursFils;
}

void ExtraireSelonTest(TypeTestCours test, std::int32_t parametre, const TDomaine& domaine) {
    AvecPatience("WinExtraExtractionEnCours", [&] {
        ExtraireSelonReponses(PasUnFils, [&](std::uint32_t n, const TArticleCours&) {
            return TestCours(test, n, parametre, domaine);
        });
    });
}

} // namespace

// ---- Courses ----

std::uint8_t FamillesDeCours(const TArticleCours& a) {
    // The course record keeps its families in its flag byte.
    return a.Marque;
}

std::vector<std::uint32_t> ListeCoursFils(std::uint32_t pere) {
    TNetCours* t = TableCoursCourante();
    TArticleCours a{};
    if (t == nullptr || !t->LireArticle(pere, a) || a.Parente != TypeParenteCours::CoursPere) return {};
    TArticleCours cle{};
    cle.StatutCours = a.StatutCours;
    cle.Parente = TypeParenteCours::CoursFils;
    cle.CoursPere = pere;
    std::vector<std::uint32_t> fils = t->Handle()->XiListerNumerosCle(IndexParente, &cle);
    fils.erase(std::remove(fils.begin(), fils.end(), pere), fils.end());
    std::sort(fils.begin(), fils.end(), [&](std::uint32_t x, std::uint32_t y) {
        return t->Handle()->XiPositionNumero(x, IndexCreation) <
               t->Handle()->XiPositionNumero(y, IndexCreation);
    });
    return fils;
}

void ExtraireCours(std::uint32_t cours, bool valeur, bool forcer) {
    TNetCours* t = TableCoursCourante();
    TArticleCours a{};
    if (t == nullptr || !t->LireArticle(cours, a) || !EstNormal(a)) return;
    if (a.Parente == TypeParenteCours::CoursFils) {
        // A child is never changed alone: its father decides for the whole complex course.
        if (valeur != a.EstExtrait)
            if (const std::uint32_t pere = Racine(*t, cours); pere != 0 && pere != cours)
                ExtraireCours(pere, valeur, false);
        return;
    }
    if (a.Parente == TypeParenteCours::CoursPere && (forcer || !valeur || AffichesUnParUn(cours))) {
        for (std::uint32_t f : ListeCoursFils(cours)) {
            TArticleCours fils{};
            if (!t->LireArticle(f, fils) || !EstNormal(fils) || fils.EstExtrait == valeur) continue;
            fils.EstExtrait = valeur;
            EcrireEnPlace(*t, f, fils);
        }
    }
    if (valeur != a.EstExtrait) {
        a.EstExtrait = valeur;
        EcrireEnPlace(*t, cours, a);
        MarquerCalculDureeCours();
    }
}

void ExtraireCoursCourant(bool valeur, bool forcer) {
    if (const std::uint32_t n = CoursCourant()) ExtraireCours(n, valeur, forcer);
}

void ExtraireTousLesCours(bool valeur) {
    ParcourirCoursNormaux([&](std::uint32_t numero, const TArticleCours& a) {
        if (a.EstExtrait != valeur) ExtraireCours(numero, valeur, false);
    });
}

void ExtraireListeCours(const std::vector<std::uint32_t>& liste) {
    TNetCours* t = TableCoursCourante();
    if (t == nullptr) return;
    for (std::uint32_t k : liste) {
        TArticleCours a{};
        if (t->LireArticle(k, a) && a.Parente != TypeParenteCours::CoursFils && EstNormal(a))
            ExtraireCours(k, true, false);
    }
}

void ExtraireCoursSelonListe(const std::vector<std::uint32_t>& liste) {
    const EnsembleCours dans(liste.begin(), liste.end());
    ParcourirCoursNormaux([&](std::uint32_t numero, const TArticleCours&) {
        ExtraireCoursCourant(dans.count(numero) != 0, false);
    });
    DomaineCourantAnneeComplete();
}

void AfficherCoursExtraits(bool changer, bool option) {
    const TServicesExtraction& s = ServicesExtraction();
    if (!s.AllerAAffichage) return;
    const bool planning = changer && s.EstAffichageCourant &&
                          s.EstAffichageCourant(GroupeAnnuel, OngletCours, QStringLiteral("PLANNING"));
    s.AllerAAffichage(GroupeAnnuel, OngletCours, planning ? QStringLiteral("LISTE") : QString(), option);
}

// ---- By selection ----

void ExtraireCoursDeSelection(std::uint8_t mode, const std::vector<TElementExtraction>& selection) {
    ExtraireParSelection(mode, selection, false);
}

void ExtraireCoursDeRessourcesSelectionnees(std::uint8_t mode,
                                            const std::vector<TElementExtraction>& selection) {
    ExtraireParSelection(mode, selection, true);
}

void ExtraireCoursDesServices(const std::vector<std::uint32_t>& services) {
    AvecPatience("WinExtraExtractionEnCours", [&] {
        TNetCours* t = TableCoursCourante();
        if (t == nullptr) return;
        EnsembleCours concernes;
        AjouterCoursDesServices(services, *t, concernes);
        ParcourirCoursNormaux([&](std::uint32_t numero, const TArticleCours&) {
            ExtraireCoursCourant(concernes.count(numero) != 0, false);
        });
    });
    ActualiserAffichagesCours();
    AfficherCoursExtraits(true, true);
}

void EnleverCoursDesServices(const std::vector<std::uint32_t>& services) {
    TNetCours* t = TableCoursCourante();
    if (t == nullptr) return;
    EnsembleCours concernes;
    AjouterCoursDesServices(services, *t, concernes);
    std::vector<std::uint32_t> ordonnes(concernes.begin(), concernes.end());
    std::sort(ordonnes.begin(), ordonnes.end());
    for (std::uint32_t k : ordonnes)
        ExtraireCours(k, false, false);
}

void ExtraireSelectionCours(std::uint8_t genre, const std::vector<std::uint32_t>& selection) {
    if (genre > 3) return;
    const std::uint32_t avant = CoursCourant();
    AvecPatience("WinExtraExtractionEnCours", [&] {
        switch (genre) {
        case 0:
            TousLesCours = true;
            ParcourirCoursNormaux([&](std::uint32_t, const TArticleCours& a) {
                ExtraireCoursCourant(EstMembreFamille(a, FamilleCourante), false);
            });
            break;
        case 1:
            ParcourirCoursNormaux(
                [](std::uint32_t, const TArticleCours&) { ExtraireCoursCourant(false, false); });
            for (std::uint32_t k : selection)
                ExtraireCours(k, true, false);
            break;
        case 2:
            if (TNetCours* t = TableCoursCourante())
                for (std::uint32_t k : selection)
                    if (const std::uint32_t r = Racine(*t, k)) ExtraireCours(r, false, false);
            break;
        case 3:
            for (std::uint32_t k : selection)
                ExtraireCours(k, true, false);
            break;
        }
    });
    RepositionnerCours(avant);
}

// ---- Families ----

void ChoisirFamille(std::uint8_t famille) {
    RoutineFamille(famille, GenreFamille::Choisir);
}

void AjouterFamille(std::uint8_t famille) {
    RoutineFamille(famille, GenreFamille::Ajouter);
}

void EnleverFamille(std::uint8_t famille) {
    RoutineFamille(famille, GenreFamille::Enlever);
}

IResultat EnregistrerFamille(std::uint8_t famille, const QString& nom) {
    if (famille >= NombreFamillesCours)
        return std::make_shared<TErreur>(QStringLiteral("Famille d'extraction %1 inexistante").arg(famille));
    IResultat resultat;
    TypeInfosBase& infos = InfosBaseCourante();
    if (nom != LibelleExtraction(infos, famille)) {
        if (famille < infos.LibellesExtraction.size()) {
            try {
                AffecterLibelleExtraction(infos, famille, nom);
            } catch (const EResultat& e) {
                resultat = e.Resultat() ? e.Resultat() : std::make_shared<TErreur>(e.message());
            } catch (const ExceptionZef& e) {
                resultat = std::make_shared<TErreur>(e.message());
            }
        } else {
            // The base keeps fewer labels than there are families.
            resultat = std::make_shared<TErreur>(
                QStringLiteral("Le nom de la famille d'extraction %1 ne peut pas être enregistré")
                    .arg(famille));
        }
    }
    AvecPatience("WinExtraEnregistrementEnCours", [&] {
        TNetCours* t = TableCoursCourante();
        if (t == nullptr) return;
        const std::uint8_t bit = std::uint8_t(1u << famille);
        for (std::uint32_t k : t->Handle()->XiListerNumeros(IndexCreation)) {
            TArticleCours a{};
            if (!t->LireArticle(k, a)) continue;
            const std::uint8_t familles = a.EstExtrait ? (a.Marque | bit) : (a.Marque & ~bit);
            if (familles == a.Marque) continue;
            a.Marque = familles;
            EcrireEnPlace(*t, k, a);
        }
        t->Handle()->XiPremier(IndexExtraitsDAbord);
    });
    if (TNetBase* base = ObtenirNetBase(NumeroBaseCourante()))
        base->SessionDeTravail().SignalerModification();
    return resultat;
}

IResultat NommerFamille(std::uint8_t famille) {
    const auto& demander = ServicesExtraction().DemanderTexte;
    if (famille >= NombreFamillesCours || !demander) return {};
    QString nom = LibelleExtraction(InfosBaseCourante(), famille);
    if (!demander(Traduire(QStringLiteral("WinExtraNommerExtraction")),
                  Traduire(QStringLiteral("WinExtraEnregistrerExtractionCourante")), nom))
        return {};
    return EnregistrerFamille(famille, nom);
}

// ---- Criteria ----

void ExtraireCoursSurCriteres(const TCriteresExtractionCours& c) {
    TNetCours* t = TableCoursCourante();
    if (t == nullptr) return;
    const std::uint8_t mode = ModeExtraction;
    if (mode > ModeExtractionRetrait) return;
    std::vector<std::uint32_t> placesTestees;
    bool grilleMarquee = false;
    for (std::size_t p = 0; p < c.Grille.size(); ++p) {
        if ((c.Grille[p] & (MarquePlaceCouverte | MarquePlaceTestee)) != 0) grilleMarquee = true;
        if ((c.Grille[p] & MarquePlaceTestee) != 0) placesTestees.push_back(std::uint32_t(p));
    }
    ParcourirCoursNormaux([&](std::uint32_t numero, const TArticleCours& a) {
        if (mode == ModeExtractionNouvelle && c.ExtraitsSeulement && !a.EstExtrait) return;
        if (mode == ModeExtractionAjout && a.EstExtrait) return;
        if (mode == ModeExtractionRetrait && !a.EstExtrait) return;
        const bool luiMeme = CoursPasse(numero, a, c);
        bool passe = luiMeme;
        if (!passe && a.Parente == TypeParenteCours::CoursPere) {
            for (std::uint32_t f : ListeCoursFils(numero)) {
                TArticleCours fils{};
                if (t->LireArticle(f, fils) && CoursPasse(f, fils, c)) {
                    passe = true;
                    break;
                }
            }
        }
        if (!passe) {
            ExtraireCoursCourant(mode == ModeExtractionRetrait, false);
            return;
        }
        bool valeur = mode != ModeExtractionRetrait;
        if (grilleMarquee) {
            valeur = ReponsePlacesMarquees(numero, a, c, placesTestees);
            if (mode == ModeExtractionRetrait) valeur = !valeur;
        }
        ExtraireCoursCourant(valeur, !luiMeme);
    });
}

// ---- By the problems found ----

void ExtraireCoursNonPlacables(std::uint8_t genre, bool afficher) {
    ExtraireSelonTest(TypeTestCours::NonPlacable, genre, DomaineCourant());
    AfficherCoursExtraits(true, afficher);
}

void ExtraireCoursMEFsNonConformes() {
    ExtraireSelonTest(TypeTestCours::MEFNonConforme, 0, DomaineCourant());
}

void ExtraireCoursNonExportables() {
    AvecPatience("WinExtraExtractionEnCours", [&] {
        ParcourirCoursNormaux(
            [](std::uint32_t, const TArticleCours&) { ExtraireCoursCourant(false, false); });
        const TDomaine domaine = DomaineCourant();
        ExtraireSelonReponses([](const TArticleCours&) { return true; },
                              [&](std::uint32_t n, const TArticleCours&) {
                                  return TestCours(TypeTestCours::NonExportable, n, 0, domaine);
                              });
    });
    ActualiserAffichagesCours();
}

void ExtraireCoursAvecProblemeSalle(std::uint8_t criteres) {
    const TDomaine domaine = DomaineCourant();
    AvecPatience("WinExtraExtractionEnCours", [&] {
        ExtraireSelonReponses([](const TArticleCours& a) { return a.Parente != TypeParenteCours::CoursPere; },
                              [&](std::uint32_t n, const TArticleCours&) {
                                  return TestCours(TypeTestCours::ProblemeSalle, n, criteres, domaine);
                              });
    });
    AfficherCoursExtraits(true, true);
}

void ExtraireCoursMauvaisePlace() {
    AvecPatience("WinExtraExtractionEnCours", [&] {
        ExtraireSelonReponses(
            [](const TArticleCours& a) {
                return EtatCoursPlace(a.Etat) && a.Parente != TypeParenteCours::CoursPere;
            },
            [](std::uint32_t n, const TArticleCours& a) {
                TDomaine semaines{};
                TDomaine::Intersection(a.DomaineCours, MasqueDomaine, semaines);
                return TestCours(TypeTestCours::MauvaisePlace, n, 0, semaines);
            });
    });
}

void ExtraireCoursCoEnseignement() {
    ExtraireSelonTest(TypeTestCours::CoEnseignement, 0, DomaineCourant());
}

void ExtraireCoursComplexes() {
    ExtraireSelonTest(TypeTestCours::Complexe, 0, DomaineCourant());
}

void ExtraireCoursAsynchrones() {
    ExtraireSelonTest(TypeTestCours::Asynchrone, 0, DomaineCourant());
}

void ExtraireCoursNonConstantsSurAnnee(std::int32_t periode) {
    DomaineCourantAnneeComplete();
    ExtraireSelonTest(TypeTestCours::NonConstantSurAnnee, periode, MasqueDomaine);
}

void ExtraireCoursProblemeSite() {
    ExtraireSelonTest(TypeTestCours::ProblemeSite, 0, DomaineCourant());
}

void ExtraireCoursSoumisAUneRecreation() {
    TNetCours* t = TableCoursCourante();
    if (t == nullptr) return;
    const TypeInfosBase& infos = InfosBaseCourante();
    TypeDimensionsGrille dimensions{};
    DimensionsGrille(infos, dimensions);
    const std::uint32_t placesParJour = dimensions.PlacesParJour;
    if (placesParJour == 0) return;
    AvecPatience("WinExtraExtractionEnCours", [&] {
        ExtraireSelonReponses(
            [](const TArticleCours& a) {
                return EtatCoursPlace(a.Etat) && a.Parente != TypeParenteCours::CoursPere;
            },
            [&](std::uint32_t, const TArticleCours& a) {
                std::uint64_t place = a.Place;
                if (a.Parente == TypeParenteCours::CoursFils) {
                    TArticleCours pere{};
                    if (!t->LireArticle(a.CoursPere, pere) || !EtatCoursPlace(pere.Etat)) return false;
                    place += pere.Place;
                }
                const std::uint64_t debut = place % placesParJour;
                for (std::uint8_t p : infos.InterClasse.Place)
                    if (p != 255 && debut < p && p < debut + a.Duree) return true;
                return false;
            });
    });
}

// ---- Resources ----

namespace {

// The extraction flag of every record of a resource table := Valeur (record number), written in place.
template <class T, class R, class C>
void FixerDrapeaux(T* table, C R::*drapeau, const std::function<bool(std::uint32_t)>& valeur) {
    if (table == nullptr || table->Handle() == nullptr) return;
    for (std::uint32_t n : table->Handle()->XiListerNumeros(IndexCreation)) {
        R a{};
        if (!table->LireArticle(n, a)) continue;
        const C v = C(valeur(n));
        if (a.*drapeau == v) continue;
        a.*drapeau = v;
        table->Handle()->XiModifierNumero(n, &a);
    }
}

} // namespace

void ExtraireGroupes(const std::vector<std::uint32_t>& liste) {
    const EnsembleCours dans(liste.begin(), liste.end());
    FixerDrapeaux(GroupesBaseCourante(), &TArticleGroupe::EstExtrait,
                  [&](std::uint32_t n) { return dans.count(n) != 0; });
}

void ExtraireRessourcesDeSelection(const std::vector<std::uint32_t>& selection) {
    TNetCours* t = TableCoursCourante();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (t == nullptr) return;
    std::vector<std::uint32_t> cours;
    for (std::uint32_t k : selection) {
        cours.push_back(k);
        for (std::uint32_t f : ListeCoursFils(k))
            cours.push_back(f);
    }
    EnsembleCours professeurs, groupes, classes, matieres;
    for (std::uint32_t k : cours) {
        TArticleCours a{};
        if (!t->LireArticle(k, a)) continue;
        matieres.insert(a.Matiere);
        if (relations == nullptr || relations->Handle() == nullptr) continue;
        relations->ParcourirRelationsDeCours(k, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            if (r.GenreRessource == TypeGenreRessource::Professeur) professeurs.insert(r.Composante);
            if (r.GenreRessource == TypeGenreRessource::Groupe) groupes.insert(r.Composante);
            if (r.GenreRessource == TypeGenreRessource::Classe) classes.insert(r.Composante);
            return false;
        });
    }
    const auto dans = [](const EnsembleCours& e) {
        return [&e](std::uint32_t n) { return e.count(n) != 0; };
    };
    FixerDrapeaux(ProfesseursBaseCourante(), &TArticleProfesseur::EstExtrait, dans(professeurs));
    FixerDrapeaux(GroupesBaseCourante(), &TArticleGroupe::EstExtrait, dans(groupes));
    FixerDrapeaux(ClassesBaseCourante(), &TArticleClasse::EstExtraite, dans(classes));
    FixerDrapeaux(MatieresBaseCourante(), &TArticleMatiere::EstExtraite, dans(matieres));
}

void AppliquerListe(TNetXi& table, const std::vector<std::uint32_t>& liste,
                    const std::function<void(bool)>& affecter, bool dedans) {
    if (table.Handle() == nullptr || !affecter) return;
    const EnsembleCours ensemble(liste.begin(), liste.end());
    table.Handle()->XiPourChaque(
        IndexCreation,
        [&] {
            affecter((ensemble.count(table.Handle()->XiNumeroCourant()) != 0) == dedans);
            return false;
        },
        {}, true);
}
