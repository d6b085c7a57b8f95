// How the violation manager of slot 0 follows the timetable: a course placed, moved or taken off, weeks
// taken out, a course merged or duplicated, resources whose settings changed, and the full rebuild.
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContexteContraintesCours.h"
#include "engine/ContraintesCours.h"
#include "engine/ProfilContraintesRessource.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinOccupationRessource.h"
#include "engine/WinRecherchePlace.h"
#include "engine/WinValeursPlacesAssouplies.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <bit>

namespace entretienviolations {

std::uint64_t Mot(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

void InsererTrie(std::vector<std::uint32_t>& v, std::uint32_t x) {
    const auto it = std::lower_bound(v.begin(), v.end(), x);
    if (it == v.end() || *it != x) v.insert(it, x);
}

bool ContientTrie(const std::vector<std::uint32_t>& v, std::uint32_t x) {
    return std::binary_search(v.begin(), v.end(), x);
}

// [a, a + n) meets [b, b + m).
bool Rencontre(std::uint32_t a, std::uint32_t n, std::uint32_t b, std::uint32_t m) {
    return n > 0 && m > 0 && std::uint64_t(b) < std::uint64_t(a) + n && std::uint64_t(a) < std::uint64_t(b) + m;
}

// The wait window of a long upkeep, closed on every way out.
class TAttente {
public:
    TAttente(const char* Cle, int Maximum) {
        if (const auto& creer = ServicesGestionViolations().CreerAttente) progression_ = creer();
        if (!progression_) return;
        progression_->Texte(Traduire(QString::fromLatin1(Cle)));
        progression_->Demarrer(Maximum);
    }
    ~TAttente() {
        if (progression_) progression_->Terminer();
    }
    TAttente(const TAttente&) = delete;
    TAttente& operator=(const TAttente&) = delete;
    void Avancer() {
        if (progression_) progression_->Avancer();
    }

private:
    std::unique_ptr<IProgressionBase> progression_;
};

// The relations whose field (the first key of the index) holds Valeur, in index order.
std::vector<std::uint32_t> RelationsParChamp(TXi& Relations, int Index, std::uint32_t TArticleRelationViolationCours::*Champ,
                                             std::uint32_t Valeur) {
    std::vector<std::uint32_t> numeros;
    TArticleRelationViolationCours cle{};
    cle.*Champ = Valeur;
    TParcoursXi p;
    Relations.XiParcoursDebutCle(p, Index, &cle);
    for (const void* adresse = nullptr; Relations.XiParcoursSuivantAdresse(p, adresse);) {
        if (static_cast<const TArticleRelationViolationCours*>(adresse)->*Champ != Valeur) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

} // namespace entretienviolations

using namespace entretienviolations;

// ---- Recording from the per-place values ----

void TGestionViolationsBase::EnregistrerViolationsCoursCourant(const TDomaine& Domaine, TValeursPlacesAssouplies& Valeurs,
                                                               std::vector<std::uint32_t>& Violations_) {
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return;
    const TArticleCours c = cours->Courant();
    const TDomaine d = DomaineDeMot(Mot(Domaine) & Mot(c.DomaineCours));
    std::uint32_t ancre = c.Place;
    if (c.Parente == TypeParenteCours::CoursFils) {
        TArticleCours pere{};
        if (!cours->LireArticle(c.CoursPere, pere)) return;
        ancre = pere.Place;
    }
    std::vector<TViolationPotentielle*> liste;
    for (TViolationPotentielle* p = Valeurs.PremierePotentielle(ancre); p != nullptr; p = Valeurs.PotentielleSuivante())
        liste.push_back(p);
    for (TViolationPotentielle* p : liste) {
        if ((Mot(p->Domaine) & Mot(d)) == 0) continue;
        if (EnregistrerViolationCours(d, *p, Valeurs.Assouplissements))
            InsererTrie(Violations_, ChercherViolation(*p));
    }
}

void TGestionViolationsBase::EnregistrerViolationsCours(const TDomaine& Domaine, TValeursPlacesAssouplies& Valeurs) {
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return;
    const TArticleCours c = cours->Courant();
    const TDomaine d = DomaineDeMot(Mot(Domaine) & Mot(c.DomaineCours));
    std::vector<std::uint32_t> violations;
    EnregistrerViolationsCoursCourant(d, Valeurs, violations);
    // The course's day is that of its absolute place (a child's own place is relative to its parent's).
    ReevaluerDemiPension(TCours::PlaceAbsolue(c), c.Duree, d, Valeurs.Assouplissements, true);
}

// ---- Upkeep of one course ----

void TGestionViolationsBase::MettreAJourViolationsCours(std::uint32_t Cours, const TDomaine& Domaine,
                                                        std::uint32_t Place, TValeursPlacesAssouplies& Valeurs) {
    if (!EstActif()) return;
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return;
    XiGardeCourant garde(*cours->Handle());
    if (!cours->Handle()->XiLire(Cours)) return;
    MettreAJourViolationsCoursCourant(Domaine, Valeurs, Place);
}

void TGestionViolationsBase::MettreAJourViolationsCoursCourant(const TDomaine& Domaine, TValeursPlacesAssouplies& Valeurs,
                                                               std::uint32_t Place) {
    if (!EstActif()) return;
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return;
    XiGardeCourant garde(*cours->Handle());
    const std::uint32_t numero = cours->Handle()->XiNumeroCourant();
    if (cours->Courant().Parente == TypeParenteCours::CoursPere) return;
    if (Place != PlacesSemaineViolation()) RetirerCoursCourant(Domaine, Valeurs.Assouplissements, Place);
    if (!cours->Handle()->XiLire(numero)) return;
    const TArticleCours c = cours->Courant();
    if (!EtatCoursPlace(c.Etat)) return;
    std::uint32_t evalue = numero;
    if (c.Parente == TypeParenteCours::CoursFils) {
        TArticleCours pere{};
        if (!cours->LireArticle(c.CoursPere, pere) || !EtatCoursPlace(pere.Etat)) return;
        evalue = c.CoursPere;
    }
    // The course (a child: its parent, whose places the potential violations are listed at) is evaluated
    // at its place; the evaluation reads the tables and moves no cursor.
    TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    if (jeu == nullptr || !jeu->EvaluerCoursEnPlace(evalue, Domaine, 0, Valeurs)) return;
    if (!cours->Handle()->XiLire(numero)) return;
    EnregistrerViolationsCours(Domaine, Valeurs);
}

void TGestionViolationsBase::MettreAJourListeCours(const std::vector<std::uint32_t>& Cours, const TDomaine& Domaine,
                                                   TValeursPlacesAssouplies& Valeurs) {
    if (!EstActif()) return;
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return;
    XiGardeCourant garde(*cours->Handle());
    for (const std::uint32_t k : Cours) {
        if (!cours->Handle()->XiLire(k)) continue;
        MettreAJourViolationsCoursCourant(Domaine, Valeurs, TCours::PlaceAbsolue(cours->Courant()));
    }
}

void TGestionViolationsBase::RetirerCours(std::uint32_t Cours, const TDomaine& Domaine, std::uint32_t Place,
                                          const TJeuDAssouplissements* Assouplissements) {
    if (!EstActif()) return;
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return;
    XiGardeCourant garde(*cours->Handle());
    if (!cours->Handle()->XiLire(Cours)) return;
    RetirerCoursCourant(Domaine, Assouplissements, Place);
}

void TGestionViolationsBase::RetirerCoursCourant(const TDomaine& Domaine, const TJeuDAssouplissements* Assouplissements,
                                                 std::uint32_t Place) {
    if (!EstActif()) return;
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return;
    XiGardeCourant garde(*cours->Handle());
    const TDomaine d = DomaineDeMot(Mot(Domaine));
    const std::uint32_t duree = cours->Courant().Duree;
    std::vector<std::uint32_t> aSupprimer, commeCours, commeEsclave;
    ListerRelationsCours(d, 0, commeEsclave, commeCours);
    for (const std::uint32_t r : commeCours)
        RetirerContribution(r, d, Assouplissements, aSupprimer);
    for (const std::uint32_t r : commeEsclave)
        RetirerContribution(r, d, Assouplissements, aSupprimer);
    TXi* relations = Relations();
    for (const std::uint32_t r : aSupprimer)
        if (relations != nullptr && relations->XiExiste(r)) SupprimerRelation(r);
    ReevaluerDemiPension(Place, duree, d, const_cast<TJeuDAssouplissements*>(Assouplissements), false);
}

// The relation's weeks on E leave its violation: the week entries lose its detail and weight; a week with
// fewer than 2 units left, or that the relaxation accepts as it is, is no longer violated. An empty
// violation goes with all its relations; the others keep only the weeks still violated.
void TGestionViolationsBase::RetirerContribution(std::uint32_t Relation_, const TDomaine& E,
                                                 const TJeuDAssouplissements* Assouplissements,
                                                 std::vector<std::uint32_t>& ASupprimer) {
    TXi* relations = Relations();
    if (ContientTrie(ASupprimer, Relation_) || relations == nullptr || !relations->XiExiste(Relation_)) return;
    TArticleRelationViolationCours r = Relation(Relation_);
    const std::uint64_t e = Mot(r.domcontrib) & Mot(E);
    if (e == 0) return;
    const std::uint32_t nv = r.NumeroViolation;
    TArticleViolation v = Violation(nv);
    const std::uint64_t ancien = Mot(v.DomaineViole);
    const TAssouplissement* av = Assouplissements != nullptr ? Assouplissements->AssouplissementDe(v) : nullptr;
    const std::uint8_t genre = std::uint8_t(v.Cle.Diagnostic & 0x7F);
    const int poids = r.NumeroCompliceEsclave != 0 ? 2 : 1;
    std::uint64_t viole = ancien;
    for (std::uint64_t m = e; m != 0; m &= m - 1) {
        const int w = std::countr_zero(m);
        RetirerCompteurs(genre, v.Details[w - 1], r.Detail);
        v.Contributions[w - 1] -= poids;
        bool accepte = false;
        if (av != nullptr) {
            TypeEvaluationAssouplissement eval{};
            av->Evaluer(v.Cle, v.Details[w - 1], eval);
            accepte = eval.Autorise;
        }
        if (v.Contributions[w - 1] < 2 || accepte) viole &= ~(std::uint64_t(1) << w);
    }
    v.DomaineViole = DomaineDeMot(viole);
    if (viole == 0) {
        const std::vector<std::uint32_t> toutes = RelationsDeViolation(nv);
        SupprimerViolationCourante(nv, false);
        for (const std::uint32_t x : toutes)
            InsererTrie(ASupprimer, x);
        return;
    }
    ModifierViolation(nv, v);
    if (const std::uint64_t reste = Mot(r.domcontrib) & ~Mot(E); reste != 0) {
        r.domcontrib = DomaineDeMot(reste);
        ModifierRelation(Relation_, r);
    } else {
        InsererTrie(ASupprimer, Relation_);
    }
    if (viole != ancien) {
        for (const std::uint32_t x : RelationsDeViolation(nv)) {
            TArticleRelationViolationCours r2 = Relation(x);
            const std::uint64_t garde = Mot(r2.domcontrib) & viole;
            if (garde == 0) {
                InsererTrie(ASupprimer, x);
                continue;
            }
            r2.domcontrib = DomaineDeMot(garde);
            ModifierRelation(x, r2);
        }
    }
    CalculerDomainesSiAbsent(nv, Assouplissements, ASupprimer);
}

void TGestionViolationsBase::ReevaluerDemiPension(std::uint32_t Place, std::uint32_t Duree, const TDomaine& Domaine,
                                                  TJeuDAssouplissements* Assouplissements, bool Ajout) {
    const TypeInfosBase& infos = InfosBaseCourante();
    const std::uint32_t ppj = infos.PlacesParJour;
    TNetCours* cours = CoursBaseCourante();
    if (ppj == 0 || cours == nullptr || cours->Handle() == nullptr || infos.DemiPension.Active == 0) return;
    const std::uint32_t jour = Place / ppj;
    const std::uint32_t rang = Place % ppj;
    const std::uint32_t debutMidi = infos.DemiPension.FinMatinee;
    const std::uint32_t finMidi = infos.DemiPension.DebutApresMidi;
    if (finMidi <= debutMidi || !Rencontre(rang, Duree, debutMidi, finMidi - debutMidi)) return;
    const std::uint32_t numero = cours->Handle()->XiNumeroCourant();
    coursEnCours_.push_back(numero);
    struct Sortie {
        std::vector<std::uint32_t>& liste;
        ~Sortie() { liste.pop_back(); }
    } sortie{coursEnCours_};

    std::vector<std::uint32_t> l;
    const std::uint32_t placesSemaine = PlacesSemaineViolation();
    for (const std::uint32_t nv : ListerViolations()) {
        const TArticleViolation v = Violation(nv);
        if (v.PlaceLimite >= placesSemaine) continue;
        if (v.Cle.PremierJour > jour || jour > v.Cle.DernierJour) continue;
        if (!EstRessourceDansCoursHorsExclues(TypeGenreRessource(v.Cle.GenreRessource & 0xFF), v.Cle.Ressource, numero,
                                              Domaine))
            continue;
        if (Rencontre(rang, Duree, v.PlaceLimite, v.Depassement) != Ajout) continue;
        for (const std::uint32_t rn : RelationsDeViolation(nv)) {
            const TArticleRelationViolationCours r = Relation(rn);
            InsererTrie(l, r.NumeroCours);
            InsererTrie(l, r.NumeroCompliceEsclave);
        }
    }
    std::erase_if(l, [this](std::uint32_t k) {
        return k == 0 || std::find(coursEnCours_.begin(), coursEnCours_.end(), k) != coursEnCours_.end();
    });
    if (l.empty()) return;
    TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    if (jeu == nullptr) return;
    TValeursPlacesAssouplies valeurs(GrilleDeBase(0), Assouplissements);
    // The set's context is put back as it was, also on failure.
    struct Contexte {
        TJeuDeContraintesCours& jeu;
        TContexteContraintesCours sauve;
        explicit Contexte(TJeuDeContraintesCours& j) : jeu(j), sauve(j.ContexteCours().Dimensions()) {
            sauve.Assigner(j.ContexteCours());
        }
        ~Contexte() { jeu.ContexteCours().Assigner(sauve); }
    } contexte(*jeu);
    XiGardeCourant garde(*cours->Handle());
    for (const std::uint32_t k : l) {
        if (!cours->Handle()->XiLire(k)) continue;
        const TArticleCours c = cours->Courant();
        MettreAJourViolationsCoursCourant(c.DomaineCours, valeurs, TCours::PlaceAbsolue(c));
    }
}

// ---- Courses duplicated or merged ----

void TGestionViolationsBase::TransfererRelationsCoursDuplique(std::uint32_t Nouveau, std::uint32_t Ancien,
                                                              const TJeuDAssouplissements* Assouplissements,
                                                              const TDomaine& Domaine) {
    if (!EstActif()) return;
    TXi* relations = Relations();
    TNetCours* cours = CoursBaseCourante();
    if (relations == nullptr || cours == nullptr || cours->Handle() == nullptr) return;
    using R = TArticleRelationViolationCours;
    const std::pair<int, std::uint32_t R::*> roles[] = {{4, &R::NumeroCours},
                                                        {6, &R::NumeroCoursPere},
                                                        {5, &R::NumeroCompliceEsclave},
                                                        {7, &R::NumeroPereCompliceEsclave}};
    for (const auto& [index, champ] : roles) {
        for (const std::uint32_t rn : RelationsParChamp(*relations, index, champ, Ancien)) {
            R r = Relation(rn);
            if (r.*champ != Ancien) continue;
            r.*champ = Nouveau;
            ModifierRelation(rn, r);
        }
    }
    XiGardeCourant garde(*cours->Handle());
    if (!cours->Handle()->XiLire(Nouveau)) return;
    const TArticleCours c = cours->Courant();
    RetirerCoursCourant(DomaineDeMot(Mot(Domaine) & ~Mot(c.DomaineCours)), Assouplissements, TCours::PlaceAbsolue(c));
}

void TGestionViolationsBase::FusionnerRelationsCours(std::uint32_t Absorbe) {
    if (!EstActif()) return;
    TXi* relations = Relations();
    TNetCours* cours = CoursBaseCourante();
    if (relations == nullptr || cours == nullptr || cours->Handle() == nullptr) return;
    const std::uint32_t cible = cours->Handle()->XiNumeroCourant();
    const std::uint32_t pereCible = cours->Courant().CoursPere != 0 ? cours->Courant().CoursPere : cible;
    using R = TArticleRelationViolationCours;
    std::vector<std::uint32_t> aSupprimer;
    const auto fusionner = [&](int index, std::uint32_t R::*role, std::uint32_t R::*pere) {
        for (const std::uint32_t rn : RelationsParChamp(*relations, index, role, Absorbe)) {
            R r = Relation(rn);
            if (r.*role != Absorbe) continue;
            std::uint32_t cibleRn = rn;
            R cibleR = r;
            for (const std::uint32_t autre : RelationsDeViolation(r.NumeroViolation)) {
                const R x = Relation(autre);
                if (autre == rn || x.*role != cible) continue;
                InsererTrie(aSupprimer, rn);
                cibleRn = autre;
                cibleR = x;
                cibleR.domcontrib = DomaineDeMot(Mot(x.domcontrib) | Mot(r.domcontrib));
                cibleR.DomaineSiAbsent = DomaineDeMot(Mot(x.DomaineSiAbsent) & Mot(r.DomaineSiAbsent));
                break;
            }
            cibleR.*role = cible;
            cibleR.*pere = pereCible;
            ModifierRelation(cibleRn, cibleR);
        }
    };
    fusionner(4, &R::NumeroCours, &R::NumeroCoursPere);
    fusionner(5, &R::NumeroCompliceEsclave, &R::NumeroPereCompliceEsclave);
    for (const std::uint32_t rn : aSupprimer)
        if (relations->XiExiste(rn)) SupprimerRelation(rn);
}

// ---- Resources whose settings changed ----

void TGestionViolationsBase::MettreAJourRessources(const std::array<std::vector<std::uint32_t>, 5>& Ressources,
                                                   const TDomaine& Domaine, TValeursPlacesAssouplies& Valeurs) {
    if (!EstActif()) return;
    TNetRelationCoursRessource* liens = RelationsCoursRessourceBaseCourante();
    if (liens == nullptr) return;
    std::vector<std::uint32_t> l;
    for (int g = 0; g < 5; ++g)
        for (const std::uint32_t ressource : Ressources[std::size_t(g)])
            for (const std::uint32_t lien :
                 RechercherCousins(TypeGenreRessource(g), ressource, Domaine, FiltreCoursPlaceDansDomaine)) {
                TArticleRelationCoursRessource relation{};
                if (liens->LireArticle(lien, relation)) InsererTrie(l, relation.Cours);
            }
    std::unique_ptr<TAttente> attente;
    if (l.size() >= 20) attente = std::make_unique<TAttente>("WinGestionViolationMajAssouplissement", 0);
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return;
    XiGardeCourant garde(*cours->Handle());
    for (const std::uint32_t k : l) {
        if (!cours->Handle()->XiLire(k)) continue;
        MettreAJourViolationsCoursCourant(Domaine, Valeurs, TCours::PlaceAbsolue(cours->Courant()));
    }
}

void TGestionViolationsBase::MettreAJourRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                  TValeursPlacesAssouplies& Valeurs, const TDomaine& Domaine) {
    std::array<std::vector<std::uint32_t>, 5> ressources;
    if (const auto g = std::size_t(Genre); g < ressources.size()) ressources[g].push_back(Ressource);
    MettreAJourRessources(ressources, Domaine, Valeurs);
}

// ---- Rebuild ----

void TGestionViolationsBase::ReconstruireViolations(TValeursPlacesAssouplies& Valeurs) {
    // From nothing: every record deleted (the tolerated violations described them), the default violation
    // made, every placed course recorded again.
    LibererTableViolationsTolerees();
    ViderViolations(0);
    TArticleViolation defaut{};
    InitialiserViolationParDefaut(defaut);
    std::uint32_t numero = 0;
    if (!CreerViolation(defaut, numero)) return;
    EnregistrerViolationsDeTousLesCours(Valeurs);
}

void TGestionViolationsBase::EnregistrerViolationsDeTousLesCours(TValeursPlacesAssouplies& Valeurs) {
    TNetCours* cours = CoursBaseCourante();
    if (!EstActif() || cours == nullptr || cours->Handle() == nullptr) return;
    // The ordinary courses, in the order of the (status, kinship, parent) index.
    std::vector<std::uint32_t> liste;
    TParcoursXi p;
    cours->Handle()->XiParcoursDebut(p, 0);
    for (const void* adresse = nullptr; cours->Handle()->XiParcoursSuivantAdresse(p, adresse);)
        if (static_cast<const TArticleCours*>(adresse)->StatutCours == TypeStatutCours::EnseignementNormal)
            liste.push_back(p.Numero);
    TAttente attente("WinGestionViolationReconstructionDesAssouplissements", int(liste.size()));
    int reste = int(liste.size());
    XiGardeCourant garde(*cours->Handle());
    for (const std::uint32_t k : liste) {
        if (cours->Handle()->XiLire(k))
            MettreAJourViolationsCoursCourant(cours->Courant().DomaineCours, Valeurs,
                                              TCours::PlaceAbsolue(cours->Courant()));
        attente.Avancer();
        if (--reste % 10 == 0)
            if (const auto& messages = ServicesRecherchePlace().TraiterMessagesApplication) {
                XiGardeCourant gardeMessages(*cours->Handle());
                messages();
            }
    }
}

void ReconstruireViolationsBase() {
    TValeursPlacesAssouplies* valeurs = G_ValeursPlacesAssouplies();
    if (G_Violations() != nullptr && valeurs != nullptr) G_Violations()->ReconstruireViolations(*valeurs);
}

void ReconstruireSiAssouplissementsDemiJournee() {
    if (G_Violations() == nullptr || !G_Violations()->EstActif()) return;
    TypeMasqueContraintesAssouplissables masque{};
    MasqueContraintesAssouplissables(masque);
    if ((FamillesDuMasque(masque) & 0x059A) != 0 || (masque[2] & 0x11) != 0) ReconstruireViolationsBase();
}
