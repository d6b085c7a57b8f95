#include "model/cours/RessourcesAMettreAJour.h"

#include "core/Dictionnaire.h"
#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinAlternance.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinSalle.h"

#include <algorithm>
#include <optional>

namespace {

struct TEtatRessourcesAMettreAJour {
    TypeIndicesParGenreRessource Ensembles;
    TSurRessourceMiseAJour SurRessourceMiseAJour;
    TypeChaineCourte20 Libelle{};
};

TEtatRessourcesAMettreAJour& EtatRAMAJ() {
    static TEtatRessourcesAMettreAJour etat;
    return etat;
}

std::vector<std::uint32_t>* EnsembleRAMAJ(TypeGenreRessource genre) {
    if (!EstGenreRessource(genre)) return nullptr;
    return &EtatRAMAJ().Ensembles[std::size_t(genre)];
}

std::uint32_t CouranteRAMAJ(TypeGenreRessource genre) {
    TNetXi* table = HandleDeRessource(genre);
    return table != nullptr && table->Handle() != nullptr ? table->Handle()->XiNumeroCourant() : 0;
}

bool AjouterLieeRAMAJ(TypeParcoursRessource& r) {
    AjouterRessourceAMettreAJour(r.Genre, r.Numero);
    return false;
}

} // namespace

void InitialiserRessourcesAMettreAJour(TSurRessourceMiseAJour SurRessourceMiseAJour) {
    TEtatRessourcesAMettreAJour& e = EtatRAMAJ();
    for (auto& s : e.Ensembles)
        s.clear();
    e.SurRessourceMiseAJour = std::move(SurRessourceMiseAJour);
    e.Libelle = Traduire(QStringLiteral("WinRessourceMettreAJour"));
}

void FinaliserRessourcesAMettreAJour() {
    TEtatRessourcesAMettreAJour& e = EtatRAMAJ();
    for (auto& s : e.Ensembles)
        std::vector<std::uint32_t>().swap(s);
}

const TypeIndicesParGenreRessource& RessourcesAMettreAJour() {
    return EtatRAMAJ().Ensembles;
}

const TypeChaineCourte20& LibelleRessourceAMettreAJour() {
    return EtatRAMAJ().Libelle;
}

void AjouterRessourceAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero) {
    std::vector<std::uint32_t>* s = EnsembleRAMAJ(Genre);
    if (s == nullptr || Numero == 0) return;
    const auto it = std::lower_bound(s->begin(), s->end(), Numero);
    if (it == s->end() || *it != Numero) s->insert(it, Numero);
}

void AjouterRessourceCouranteAMettreAJour(TypeGenreRessource Genre) {
    AjouterRessourceAMettreAJour(Genre, CouranteRAMAJ(Genre));
}

void AjouterRessourcesAMettreAJour(const TypeIndicesParGenreRessource& Ressources) {
    for (std::size_t g = 0; g < Ressources.size(); ++g)
        for (std::uint32_t n : Ressources[g])
            AjouterRessourceAMettreAJour(TypeGenreRessource(g), n);
}

void AjouterRessourcesDuCoursAMettreAJour(std::uint32_t Cours) {
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    TArticleCours a;
    if (cours == nullptr || relations == nullptr || !cours->LireArticle(Cours, a)) return;
    const std::uint64_t semaines = TMethodesDomaine::DomaineVersEntier(a.DomainePotentiel) &
                                   TMethodesDomaine::DomaineVersEntier(MasqueDomaine);
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if ((TMethodesDomaine::DomaineVersEntier(r.DomaineRelation) & semaines) != 0)
            AjouterRessourceAMettreAJour(r.GenreRessource, r.Composante);
        return false;
    });
}

void AjouterRessourcesDuCoursCourantAMettreAJour() {
    TNetCours* cours = CoursBaseCourante();
    if (cours != nullptr && cours->Handle() != nullptr)
        AjouterRessourcesDuCoursAMettreAJour(cours->Handle()->XiNumeroCourant());
}

void AjouterToutesRessourcesDuGenreAMettreAJour(TypeGenreRessource Genre) {
    TNetXi* table = HandleDeRessource(Genre);
    if (table == nullptr || table->Handle() == nullptr) return;
    for (std::uint32_t n : table->Handle()->XiListerNumeros(0))
        AjouterRessourceAMettreAJour(Genre, n);
}

void AjouterToutesRessourcesAMettreAJour() {
    for (std::uint8_t g = 0; g <= std::uint8_t(TypeGenreRessource::Salle); ++g)
        AjouterToutesRessourcesDuGenreAMettreAJour(TypeGenreRessource(g));
}

void AjouterRessourcesLieesAMettreAJour(TypeGenreRessource Genre, bool Avec) {
    AjouterRessourcesLieesDeAMettreAJour(Genre, CouranteRAMAJ(Genre), Avec);
}

void AjouterRessourcesLieesDeAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero, bool Avec) {
    ParcourirRessourcesLieesDe(Genre, Numero, &AjouterLieeRAMAJ, nullptr, true, true,
                               Genre == TypeGenreRessource::PartieDivision || Avec,
                               Genre == TypeGenreRessource::Classe || Avec);
}

void RetirerRessourceCouranteAMettreAJour(TypeGenreRessource Genre) {
    std::vector<std::uint32_t>* s = EnsembleRAMAJ(Genre);
    const std::uint32_t n = CouranteRAMAJ(Genre);
    if (s == nullptr || n == 0) return;
    const auto it = std::lower_bound(s->begin(), s->end(), n);
    if (it != s->end() && *it == n) s->erase(it);
}

bool RetirerRessourceAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero) {
    std::vector<std::uint32_t>* s = EnsembleRAMAJ(Genre);
    if (s == nullptr || Numero == 0) return false;
    const auto it = std::lower_bound(s->begin(), s->end(), Numero);
    if (it == s->end() || *it != Numero) return false;
    s->erase(it);
    // Copied: the routine may install another one.
    const TSurRessourceMiseAJour routine = EtatRAMAJ().SurRessourceMiseAJour;
    if (routine) routine(Genre, Numero);
    return true;
}

void RetirerRessourceSiExisteAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero) {
    if (RessourceExiste(Genre, Numero)) RetirerRessourceAMettreAJour(Genre, Numero);
}

void RetirerRessourceCouranteEtSignalerAMettreAJour(TypeGenreRessource Genre) {
    RetirerRessourceAMettreAJour(Genre, CouranteRAMAJ(Genre));
}

// ---- The resources concerned ----

namespace {

void AjouterDansEnsembleRC(std::vector<std::uint32_t>& e, std::uint32_t n) {
    const auto it = std::lower_bound(e.begin(), e.end(), n);
    if (it == e.end() || *it != n) e.insert(it, n);
}

// The course's resources of a kind on W (every relation), into R.
void RessourcesDuCoursRC(std::uint32_t cours, TypeGenreRessource genre, const TDomaine& w,
                         TypeRessourcesConcernees& R) {
    TCardinalDynArray liste;
    ListeRessourcesDuCoursParGenre(cours, genre, w, liste);
    for (std::uint32_t n : liste)
        AjouterDansEnsembleRC(R.Ressources[std::size_t(genre)], n);
}

// The course's groups on W, then its classes and class parts that are not components of those groups.
void GroupesEtHorsGroupesRC(std::uint32_t cours, const TDomaine& w, TypeRessourcesConcernees& R) {
    TCardinalDynArray groupes;
    ListeRessourcesDuCoursParGenre(cours, TypeGenreRessource::Groupe, w, groupes);
    for (std::uint32_t g : groupes)
        AjouterDansEnsembleRC(R.Ressources[std::size_t(TypeGenreRessource::Groupe)], g);
    IRelationsRessources* relations = RelationsRessources();
    for (TypeGenreRessource genre : {TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision}) {
        TCardinalDynArray liste;
        ListeRessourcesDuCoursParGenre(cours, genre, w, liste);
        for (std::uint32_t n : liste) {
            const bool composante = relations != nullptr && std::any_of(groupes.begin(), groupes.end(), [&](std::uint32_t g) {
                                        return relations->GroupeAComposante(g, genre, n);
                                    });
            if (!composante) AjouterDansEnsembleRC(R.Ressources[std::size_t(genre)], n);
        }
    }
}

// The alternation counts unless the course covers the whole school year and it is the standard one of
// the course's periodicity.
bool AlternanceACompterRC(const TArticleCours& c, std::uint32_t alternance) {
    const std::uint64_t annee = TMethodesDomaine::DomaineVersEntier(DomainesDerives().DomaineAnneeScolaire) &
                                TMethodesDomaine::DomaineVersEntier(MasqueDomaine);
    if ((TMethodesDomaine::DomaineVersEntier(c.DomainePotentiel) & annee) != annee) return true;
    TNetAlternance* alternances = AlternancesBaseCourante();
    const std::optional<TypeAlternanceNommee> role =
        alternances != nullptr ? alternances->RoleDAlternance(alternance) : std::nullopt;
    if (!role) return true;
    using A = TypeAlternanceNommee;
    switch (c.Periode) {
    case TypePeriodeCours::SemaineAB:
        return *role != A::H;
    case TypePeriodeCours::SemaineA:
        return *role != A::Q && *role != A::Q1;
    case TypePeriodeCours::SemaineB:
        return *role != A::Q && *role != A::Q2;
    default:
        return *role != A::Q;
    }
}

std::uint32_t AlternanceVideRC() {
    TNetAlternance* a = AlternancesBaseCourante();
    return a != nullptr ? a->NumeroAlternanceVide() : 0;
}

void AlternanceRC(const TArticleCours& c, std::uint32_t alternance, TypeRessourcesConcernees& R) {
    if (c.StatutCours != TypeStatutCours::EnseignementNormal) return;
    if (AlternanceACompterRC(c, alternance)) AjouterDansEnsembleRC(R.Alternances, alternance);
    R.ValeurSpecifique = alternance != AlternanceVideRC();
}

// The course's site, then the sites of its rooms on W.
void SitesRC(std::uint32_t cours, const TArticleCours& c, const TDomaine& w, TypeRessourcesConcernees& R) {
    if (c.Site != 0) AjouterDansEnsembleRC(R.Sites, c.Site);
    TNetSalle* salles = SallesBaseCourante();
    if (salles == nullptr) return;
    TCardinalDynArray liste;
    ListeRessourcesDuCoursParGenre(cours, TypeGenreRessource::Salle, w, liste);
    TArticleSalle s;
    for (std::uint32_t n : liste)
        if (salles->LireArticle(n, s) && s.Site != 0) AjouterDansEnsembleRC(R.Sites, s.Site);
}

// The collectors' shared values (information 4, 5, 6 from the course, 7, 8).
void ValeursDuCoursRC(std::uint8_t information, std::uint32_t cours, const TArticleCours& c, const TDomaine& w,
                      TypeRessourcesConcernees& R) {
    switch (information) {
    case InformationMatiere:
        AjouterDansEnsembleRC(R.Matieres, c.Matiere);
        break;
    case InformationPonderation:
        AjouterDansEnsembleRC(R.Ponderations, c.Ponderation);
        break;
    case InformationAlternance:
        AlternanceRC(c, c.Alternance, R);
        break;
    case InformationSite:
        SitesRC(cours, c, w, R);
        break;
    case InformationLibelleCours:
        AjouterDansEnsembleRC(R.LibellesCours, c.LibelleCours);
        break;
    default:
        break;
    }
}

enum class TCollecteurRC { Professeur, Groupe, Salle };

// One relation of the course, on W = its weeks ∩ Domaine.
void CollecterRC(TCollecteurRC collecteur, std::uint8_t information, std::uint32_t cours,
                 const TArticleRelationCoursRessource& relation, const TDomaine& domaine,
                 TypeRessourcesConcernees& R) {
    TArticleCours c;
    if (!TCours::LireArticle(cours, c)) return;
    TDomaine w{};
    TDomaine::Intersection(relation.DomaineRelation, domaine, w);
    using G = TypeGenreRessource;
    if (collecteur != TCollecteurRC::Professeur) R.ValeurSpecifique = false;
    switch (information) {
    case InformationProfesseurs:
        if (collecteur != TCollecteurRC::Professeur) RessourcesDuCoursRC(cours, G::Professeur, w, R);
        return;
    case InformationGroupesEtNom:
        if (collecteur == TCollecteurRC::Salle) return;
        RessourcesDuCoursRC(cours, G::Groupe, w, R);
        if (collecteur == TCollecteurRC::Professeur && c.Parente != TypeParenteCours::CoursFils)
            R.NomGroupe = relation.NomGroupe;
        return;
    case InformationGroupesEtHorsGroupes:
        if (collecteur == TCollecteurRC::Groupe) return;
        GroupesEtHorsGroupesRC(cours, w, R);
        if (collecteur == TCollecteurRC::Professeur && c.Parente != TypeParenteCours::CoursFils)
            R.NomGroupe = relation.NomGroupe;
        return;
    case InformationSalles:
        if (collecteur != TCollecteurRC::Salle) RessourcesDuCoursRC(cours, G::Salle, w, R);
        return;
    default:
        break;
    }
    if (collecteur != TCollecteurRC::Professeur) {
        ValeursDuCoursRC(information, cours, c, w, R);
        return;
    }
    switch (information) {
    case InformationMatiere: {
        if (relation.Matiere == 0) return;
        AjouterDansEnsembleRC(R.Matieres, relation.Matiere);
        TNetMatiere* matieres = MatieresBaseCourante();
        R.ValeurSpecifique = matieres == nullptr || relation.Matiere != matieres->NumeroMatiereVide();
        return;
    }
    case InformationPonderation:
        if (relation.Ponderation != 0) AjouterDansEnsembleRC(R.Ponderations, relation.Ponderation);
        R.ValeurSpecifique = relation.Ponderation != 0;
        return;
    case InformationAlternance: {
        const std::uint32_t vide = AlternanceVideRC();
        AlternanceRC(c, relation.Alternance != 0 && relation.Alternance != vide ? relation.Alternance : c.Alternance, R);
        return;
    }
    default:
        ValeursDuCoursRC(information, cours, c, w, R);
        return;
    }
}

// The N-th relation of the resource with the course meeting Domaine, read as a copy; false when none.
bool RelationNiemeRC(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                     const TDomaine& domaine, std::uint32_t n, TArticleRelationCoursRessource& relation) {
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr || relations->Handle() == nullptr) return false;
    XiGardeCourant garde(*relations->Handle());
    if (!ChercherRelationCoursRessourceSurDomaine(genre, ressource, cours, domaine, n)) return false;
    relation = relations->Courant();
    return true;
}

} // namespace

void TypeRessourcesConcernees::Initialiser(TypeRessourcesConcernees& R) {
    R = TypeRessourcesConcernees{};
}

void TypeRessourcesConcernees::Finaliser(TypeRessourcesConcernees& R) {
    R = TypeRessourcesConcernees{};
}

void CollecterPourProfesseur(std::uint8_t Information, std::uint32_t Cours, std::uint32_t Professeur,
                             TypeRessourcesConcernees& R, const TDomaine& Domaine, std::uint32_t Occurrence) {
    TArticleRelationCoursRessource relation;
    if (RelationNiemeRC(TypeGenreRessource::Professeur, Professeur, Cours, Domaine, Occurrence, relation))
        CollecterRC(TCollecteurRC::Professeur, Information, Cours, relation, Domaine, R);
}

void CollecterPourGroupe(std::uint8_t Information, std::uint32_t Cours, std::uint32_t Ressource,
                         TypeRessourcesConcernees& R, const TDomaine& Domaine) {
    (void)Ressource;
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr || relations->Handle() == nullptr || relations->Handle()->XiNumeroCourant() == 0)
        return;
    const TArticleRelationCoursRessource relation = relations->Courant();
    CollecterRC(TCollecteurRC::Groupe, Information, Cours, relation, Domaine, R);
}

bool CollecterPourSalle(std::uint8_t Information, std::uint32_t Cours, std::uint32_t Salle,
                        TypeRessourcesConcernees& R, const TDomaine& Domaine, std::uint32_t Occurrence) {
    TArticleRelationCoursRessource relation;
    if (!RelationNiemeRC(TypeGenreRessource::Salle, Salle, Cours, Domaine, Occurrence, relation)) return false;
    CollecterRC(TCollecteurRC::Salle, Information, Cours, relation, Domaine, R);
    return true;
}

void AjouterRessourcesConcernees(std::uint8_t Information, std::uint32_t Cours, std::uint32_t Ressource,
                                 bool Initialiser, TypeRessourcesConcernees& R, const TDomaine& Domaine,
                                 TypeGenreRessource Genre) {
    if (Initialiser) TypeRessourcesConcernees::Initialiser(R);
    TArticleCours c;
    if (!TCours::LireArticle(Cours, c)) return;
    TGenreRessourceEtNumeroDynArray liees;
    ListerRessourcesLiees(Genre, Ressource, false, false, Genre == TypeGenreRessource::PartieDivision,
                          Genre == TypeGenreRessource::Classe, liees);
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    bool trouve = false;
    for (const TGenreRessourceEtNumero& l : liees) {
        const TypeGenreRessource genre = TypeGenreRessource(l.Genre);
        TCardinalDynArray occurrences;
        ListeRelationsCoursRessourceSurDomaine(Cours, genre, l.Numero, Domaine, occurrences);
        if (occurrences.empty() || relations == nullptr) continue;
        trouve = true;
        R.NomGroupe = TypeChaineCourte16{};
        R.ValeurSpecifique = false;
        const TCollecteurRC collecteur = genre == TypeGenreRessource::Professeur ? TCollecteurRC::Professeur
                                         : genre == TypeGenreRessource::Salle    ? TCollecteurRC::Salle
                                                                                 : TCollecteurRC::Groupe;
        for (std::uint32_t n : occurrences) {
            TArticleRelationCoursRessource relation;
            if (!relations->LireArticle(n, relation)) continue;
            CollecterRC(collecteur, Information, Cours, relation, Domaine, R);
            // A room's other occurrences matter only for its teachers.
            if (collecteur == TCollecteurRC::Salle && Information != InformationProfesseurs) break;
        }
    }
    if (trouve) return;
    // Not in the course: the course's own value.
    switch (Information) {
    case InformationMatiere:
        AjouterDansEnsembleRC(R.Matieres, c.Matiere);
        break;
    case InformationPonderation:
        AjouterDansEnsembleRC(R.Ponderations, c.Ponderation);
        break;
    case InformationAlternance:
        AjouterDansEnsembleRC(R.Alternances, c.Alternance);
        break;
    case InformationSite:
        AjouterDansEnsembleRC(R.Sites, c.Site);
        break;
    case InformationLibelleCours:
        AjouterDansEnsembleRC(R.LibellesCours, c.LibelleCours);
        break;
    default:
        break;
    }
}

void EnregistrerRessourcesAMettreAJour() {
    InitialiserRessourcesAMettreAJour();
    SignalementRessourceDeRelation() = [](INetBaseTables& base, TypeGenreRessource genre,
                                          std::uint32_t ressource, const TDomaine&) {
        // The sets belong to the current base: another slot's changes are its own business.
        if (base.NumeroSlot() == NumeroBaseCourante()) AjouterRessourceAMettreAJour(genre, ressource);
    };
}
