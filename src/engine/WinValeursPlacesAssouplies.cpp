#include "engine/WinValeursPlacesAssouplies.h"
#include "engine/WinCoursComplices.h"

#include "database/BasesOuvertes.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCours.h"
#include "engine/OrdresZEF_Violation.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinRecherchePlace.h"
#include "engine/WinViolationPotentielle.h"
#include "database/NetBase.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinViolation.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/WinPartieDeClasse.h"

#include <algorithm>
#include <bit>

namespace winvaleursplacesassouplies {

constexpr TypeDiagnostics DiagnosticsAssouplissables =
    DiagnosticsDe({4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22,
                   23, 24, 25, 26, 27, 28, 33, 34, 35, 36, 37, 38, 40, 45, 54});

std::uint64_t Mot(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

TReserveVI& ReserveAssouplie() {
    static TReserveVI reserve;
    return reserve;
}

struct TValeursGlobales {
    std::unique_ptr<TValeursPlacesAssouplies> Valeurs;
};

TValeursGlobales& Globales() {
    static TValeursGlobales globales;
    return globales;
}

// The course whose evaluation the handle belongs to (0 when none).
std::uint32_t CoursDuViolable(const TViolable* v) {
    const TContexteContraintes* c = v != nullptr && v->Contrainte() != nullptr ? v->Contrainte()->Contexte() : nullptr;
    return c != nullptr ? c->Cours : 0;
}

// The kind of resource under test, as the handle took it from the evaluation's context.
std::uint8_t GenreRessourceDuViolable(const TViolable* v) {
    return v != nullptr ? std::uint8_t(v->Identite.GenreRessource & 0xFF) : 0xFF;
}

} // namespace winvaleursplacesassouplies

using namespace winvaleursplacesassouplies;

bool EstDiagnosticAssouplissable(int Diagnostic) {
    return Diagnostic >= 0 && Diagnostic < 64 && ((DiagnosticsAssouplissables >> Diagnostic) & 1u) != 0;
}

// ---- TValeursPlacesAssouplies ----

TValeursPlacesAssouplies::TValeursPlacesAssouplies(const TypeDimensionsGrille& Dimensions,
                                                   TJeuDAssouplissements* Assouplissements_)
    : TValeursPlaces(Dimensions), Assouplissements(Assouplissements_), potentielles_(Dimensions.PlacesParSemaine) {}

TValeursPlacesAssouplies::~TValeursPlacesAssouplies() {
    ReserveAssouplie().Detacher(this);
}

void TValeursPlacesAssouplies::AttacherViolable(TViolable* Violable) {
    violable_ = nullptr;
    if (Violable == nullptr || !EstDiagnosticAssouplissable(Violable->Genre())) return;
    const TGestionViolationsBase* g = G_Violations();
    if (g == nullptr || !(g->EstActif() || g->EvaluationAssouplieForcee)) return;
    violable_ = Violable;
}

void TValeursPlacesAssouplies::LibererListes() {
    for (const std::uint32_t p : placesAvecListe_)
        if (p < potentielles_.size()) potentielles_[p].reset();
    placesAvecListe_.clear();
    placeIteree_ = 0;
    indiceItere_ = 0;
}

void TValeursPlacesAssouplies::MarquerAssouplies(const TDomaine& Semaines, std::uint32_t Place, int Raison) {
    // The week keeps its reason and is marked at the place; it is not refused.
    const std::uint64_t d = Mot(Semaines);
    if (d == 0 || Place >= NombreDePlaces()) return;
    SemainesMarquees.Mot(int(Place)) |= d;
    MarquesLot.Mot(int(Place)) |= d;
    if (Raison < 0 || Raison >= 64) return;
    for (std::uint64_t m = d; m != 0; m &= m - 1)
        raisons_[Indice(std::countr_zero(m), Place)] |= std::uint64_t(1) << Raison;
}

bool TValeursPlacesAssouplies::MarquerSemaine(int Semaine, std::uint32_t Place, int Raison) {
    if (violable_ != nullptr && EstDiagnosticAssouplissable(Raison) && Semaine >= 1 && Semaine <= 52) {
        const TDomaine semaine = DomaineDeMot(std::uint64_t(1) << Semaine);
        TDomaine non{}, oui{};
        AnalyserRefus(semaine, Place, non, oui);
        if (Mot(non) == 0) {
            MarquerAssouplies(semaine, Place, Raison);
            return true;
        }
    }
    return TValeursPlaces::MarquerSemaine(Semaine, Place, Raison);
}

void TValeursPlacesAssouplies::MarquerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison,
                                              TDomaine& Marques) {
    Marques = TDomaine{};
    if (Mot(Domaine) == 0) return;
    // A kind that is not relaxable is always a refusal, even under a relaxable rule's handle: nothing is
    // placed that the user did not allow to relax.
    if (violable_ == nullptr || !EstDiagnosticAssouplissable(Raison)) {
        TValeursPlaces::MarquerDomaine(Domaine, Place, Raison, Marques);
        return;
    }
    TDomaine non{}, oui{};
    AnalyserRefus(Domaine, Place, non, oui);
    if (Mot(non) != 0) TValeursPlaces::MarquerDomaine(non, Place, Raison, Marques);
    if (Mot(oui) != 0) MarquerAssouplies(oui, Place, Raison);
}

void TValeursPlacesAssouplies::Copier(const TValeursPlaces& Source) {
    TValeursPlaces::Copier(Source);
    LibererListes();
}

TValeursIntermediaires* TValeursPlacesAssouplies::ValeursIntermediaires() {
    if (TValeursIntermediaires* vi = ReserveAssouplie().Prendre(*this)) return vi;
    return ReserveAssouplie().Deposer(std::make_unique<TValeursIntermediairesAssouplies>(this));
}

void TValeursPlacesAssouplies::ViderReserve() {
    ReserveAssouplie().Vider();
    TValeursPlaces::ViderReserve();
}

void TValeursPlacesAssouplies::Initialiser(std::uint32_t DureeCours, const TDomaine& Domaine,
                                           bool ExclusionsIgnorables) {
    violable_ = nullptr;
    TValeursPlaces::Initialiser(DureeCours, Domaine, ExclusionsIgnorables);
    LibererListes();
}

void TValeursPlacesAssouplies::AnalyserRefus(const TDomaine& Semaines, std::uint32_t Place, TDomaine& NonAssouplies,
                                             TDomaine& Assouplies) {
    NonAssouplies = DomaineDeMot(Mot(Semaines));
    Assouplies = TDomaine{};
    if (violable_ == nullptr) return;
    TypeIdentiteViolation identite{};
    std::array<std::uint8_t, 5> etat{};
    std::uint32_t complices = 0;
    violable_->LireIdentite(identite, etat, complices);
    TViolationPotentielle* p = AjouterPotentielle(Semaines, Place, CreerViolationPotentielle(identite));
    // A potential violation whose weeks miss the refused ones was dropped: a plain refusal.
    if (p == nullptr) return;
    const std::uint64_t r = Mot(SemainesAssouplissables(Semaines, *p, etat, Place)) & Mot(Semaines);
    Assouplies = DomaineDeMot(r);
    NonAssouplies = DomaineDeMot(Mot(Semaines) & ~r);
}

// 1. the relaxation of P; none, or the manager off: nothing;
// 2. the tolerated weeks T and quota Q from the tolerated-violations table (the part's class for a part);
// 3. the relaxation's own quota when relaxing is on and it is in force;
// 5. the resource's violations of the kind (without this course), plus the other entries of this place of
//    the same kind on a related resource, must stay below Q;
// 6-7. with relaxing on: no overlapping violation of the rule, the cap of kinds per resource kept, and
//    the relaxation concerns P: all of Semaines may be relaxed (S);
// 8. a rule reporting a state (Etat[0] = 0): S only when the relaxation accepts the state, T only when
//    the state is within what was tolerated;
// 9. counting rules spend their threshold week by week through their relaxed intermediate values.
TDomaine TValeursPlacesAssouplies::SemainesAssouplissables(const TDomaine& Semaines, const TViolationPotentielle& P,
                                                           const std::array<std::uint8_t, 5>& Etat,
                                                           std::uint32_t Place) {
    tolerees_ = nullptr;
    evaluationsTolerees_ = nullptr;
    const std::uint64_t d = Mot(Semaines) & Mot(P.Domaine);
    TGestionViolationsBase* g = G_Violations();
    if (Assouplissements == nullptr || g == nullptr || !g->EstActif()) return {};
    TAssouplissement* a = Assouplissements->AssouplissementDe(P.Cle(), P.Domaine);
    if (a == nullptr) return {};
    const TDomaine D = DomaineDeMot(d);
    const std::uint32_t cours = CoursDuViolable(violable_);

    std::uint64_t t = 0;
    int q = 0;
    if (g->ExisteTableViolationsTolerees()) {
        const TGestionViolationsBase::TViolationToleree* e = g->ViolationToleree(P.Cle());
        if (e == nullptr && TypeGenreRessource(P.GenreRessource & 0xFF) == TypeGenreRessource::PartieDivision) {
            TypeCleViolation cle = P.Cle();
            cle.GenreRessource = std::uint32_t(TypeGenreRessource::Classe);
            cle.Ressource = ClasseDePartieDeClasse(P.Ressource);
            e = g->ViolationToleree(cle);
        }
        if (e != nullptr && (Mot(e->Domaine) & d) != 0) {
            t = Mot(e->Domaine) & d;
            q = g->NombreViolationsTolerees(TypeGenreRessource(e->Cle.GenreRessource & 0xFF), e->Cle.Ressource, D);
            tolerees_ = &e->Domaine;
            evaluationsTolerees_ = e->Evaluations.data();
        }
    }
    if (Assouplissements->AssouplissementActif && a->Actif)
        q = std::max(q, int(a->NbViolationsAutoriseesParRessource));
    if (q == 0) return {};

    int n = g->NombreViolationsRessource(P.Cle(), D, cours);
    if (Place < potentielles_.size() && potentielles_[Place])
        for (const auto& autre : *potentielles_[Place])
            if (autre.get() != &P &&
                autre->ConcerneRessource(std::uint8_t(P.Diagnostic), TypeGenreRessource(P.GenreRessource & 0xFF),
                                         P.Ressource))
                ++n;
    if (n >= q) return {};

    bool possible = false;
    if (Assouplissements->AssouplissementActif) {
        possible = !g->ExisteViolationChevauchante(P.Cle(), D, cours);
        const std::uint32_t max = InfosBaseCourante().MaxContraintesAssouplissement;
        if (possible && max != 0 &&
            std::uint32_t(g->NombreGenresViolationsRessource(TypeGenreRessource(P.GenreRessource & 0xFF), P.Ressource,
                                                             cours, D)) > max)
            possible = false;
    }
    std::uint64_t s = possible && a->Concerne(P.Cle()) ? Mot(Semaines) : 0;
    if (Etat[0] == 0) {
        if (s != 0 && !a->AccepteEtat(Etat)) s = 0;
        // The tolerated weeks stay only for a state no worse than what was tolerated.
        if (t != 0 && evaluationsTolerees_ != nullptr &&
            a->PlusFortQueTolere(Etat, DomaineDeMot(t), DomaineDeMot(t), evaluationsTolerees_))
            t = 0;
    }
    if (s != 0 && violable_ != nullptr && violable_->ValeursAssouplies != nullptr)
        return violable_->ValeursAssouplies->FiltrerSemaines(DomaineDeMot(s), Place, DomaineDeMot(t));
    return DomaineDeMot(s | t);
}

TViolationPotentielle* TValeursPlacesAssouplies::AjouterPotentielle(const TDomaine& Semaines, std::uint32_t Place,
                                                                    std::unique_ptr<TViolationPotentielle> P) {
    if (!P || Place >= potentielles_.size()) return nullptr;
    P->Domaine = DomaineDeMot(Mot(P->Domaine) & Mot(Semaines));
    if (Mot(P->Domaine) == 0) return nullptr;
    std::unique_ptr<TListePotentielles>& liste = potentielles_[Place];
    if (!liste) {
        liste = std::make_unique<TListePotentielles>();
        placesAvecListe_.push_back(Place);
    }
    for (const auto& e : *liste)
        if (e->EstEgale(*P)) {
            e->Domaine = DomaineDeMot(Mot(e->Domaine) | Mot(P->Domaine));
            return e.get();
        }
    liste->push_back(std::move(P));
    return liste->back().get();
}

void TValeursPlacesAssouplies::AjouterPotentielleNonMarquee(const TDomaine& Semaines, std::uint32_t Place) {
    if (violable_ == nullptr || Place >= NombreDePlaces()) return;
    const std::uint64_t w = Mot(Semaines) & ~SemainesMarquees.Mot(int(Place));
    if (w == 0) return;
    TypeIdentiteViolation identite{};
    std::array<std::uint8_t, 5> etat{};
    std::uint32_t complices = 0;
    violable_->LireIdentite(identite, etat, complices);
    AjouterPotentielle(DomaineDeMot(w), Place, CreerViolationPotentielle(identite));
}

void TValeursPlacesAssouplies::EnregistrerViolationsPotentielles(int Semaine, std::uint32_t PremierePlace,
                                                                 const TTableauDomaine* Table, std::uint32_t Duree,
                                                                 std::uint32_t DernierePlace) {
    const std::uint32_t ppj = Grille().PlacesParJour;
    if (violable_ == nullptr || Semaine < 1 || Semaine > 52 || ppj == 0 || DernierePlace < PremierePlace ||
        DernierePlace >= NombreDePlaces())
        return;
    const std::uint32_t n = std::max<std::uint32_t>(Duree, 1);
    const std::uint64_t bit = std::uint64_t(1) << Semaine;
    const std::uint32_t debut = PremierDebut(PremierePlace, n);
    const std::uint32_t fin = DernierDebut(DernierePlace, n);
    for (std::uint32_t s = debut; s <= fin && s < NombreDePlaces(); ++s) {
        if ((SemainesMarquees.Mot(int(s)) & bit) != 0) continue;
        bool occupe = false;
        if (Table != nullptr)
            for (std::uint32_t k = s % ppj; k < s % ppj + n && int(k) < Table->Nombre() && !occupe; ++k)
                occupe = Table->ContientSemaine(int(k), Semaine);
        if (!occupe) AjouterPotentielleNonMarquee(DomaineDeMot(bit), s);
    }
}

TViolationPotentielle* TValeursPlacesAssouplies::PremierePotentielle(std::uint32_t Place) {
    placeIteree_ = Place;
    indiceItere_ = 0;
    return PotentielleSuivante();
}

TViolationPotentielle* TValeursPlacesAssouplies::PotentielleSuivante() {
    if (placeIteree_ >= potentielles_.size() || !potentielles_[placeIteree_]) return nullptr;
    const TListePotentielles& liste = *potentielles_[placeIteree_];
    while (indiceItere_ < liste.size()) {
        TViolationPotentielle* p = liste[indiceItere_++].get();
        if (p != nullptr) return p;
    }
    return nullptr;
}

int TValeursPlacesAssouplies::NombrePotentielles(std::uint32_t Place) const {
    return Place < potentielles_.size() && potentielles_[Place] ? int(potentielles_[Place]->size()) : 0;
}

void TValeursPlacesAssouplies::TransfererPotentiellesPlace(TValeursPlacesAssouplies& Destination,
                                                           TValeursPlacesAssouplies& Source, const TDomaine&,
                                                           std::uint32_t Place) {
    if (Place >= Destination.potentielles_.size()) return;
    Destination.potentielles_[Place].reset();
    if (Place >= Source.potentielles_.size() || !Source.potentielles_[Place]) return;
    Destination.potentielles_[Place] = std::move(Source.potentielles_[Place]);
    if (std::find(Destination.placesAvecListe_.begin(), Destination.placesAvecListe_.end(), Place) ==
        Destination.placesAvecListe_.end())
        Destination.placesAvecListe_.push_back(Place);
}

// ---- TValeursIntermediairesAssouplies ----

TValeursIntermediairesAssouplies::TValeursIntermediairesAssouplies(TValeursPlacesAssouplies* Valeurs)
    : TValeursIntermediaires(Valeurs), SemainesBloquees(int(Valeurs->NombreDePlaces())),
      SeuilsAssouplis(Valeurs->NombreDePlaces()) {}

TValeursPlacesAssouplies* TValeursIntermediairesAssouplies::ValeursAssouplies() const {
    // Only relaxed values take these from the module's reserve.
    return static_cast<TValeursPlacesAssouplies*>(ValeursPlaces);
}

void TValeursIntermediairesAssouplies::AffecterDomaine(const TDomaine& Domaine, std::uint32_t Place,
                                                       std::int32_t Valeur) {
    TValeursIntermediaires::AffecterDomaine(Domaine, Place, Valeur);
    if (Valeur < SeuilsAssouplis.Maximum(Domaine, Place)) SeuilsAssouplis.AffecterDomaine(Domaine, Place, Valeur);
}

void TValeursIntermediairesAssouplies::AffecterValeur(int Semaine, std::uint32_t Place, std::int32_t Valeur) {
    TValeursIntermediaires::AffecterValeur(Semaine, Place, Valeur);
    if (Valeur < SeuilsAssouplis.Valeur(Semaine, Place)) SeuilsAssouplis.AffecterValeur(Semaine, Place, Valeur);
}

void TValeursIntermediairesAssouplies::Remplir(std::int32_t Valeur, const TDomaine& Domaine) {
    TValeursIntermediaires::Remplir(Valeur, Domaine);
    SeuilsAssouplis.Remplir(1, Domaine);
    SemainesBloquees.Vider();
    Assouplissement = nullptr;
    TValeursPlacesAssouplies* v = ValeursAssouplies();
    TJeuDAssouplissements* jeu = v != nullptr ? v->Assouplissements : nullptr;
    if (v != nullptr && v->Violable() != nullptr && jeu != nullptr && jeu->AssouplissementActif)
        Assouplissement = jeu->Chercher(v->Violable()->Genre(), GenreRessourceDuViolable(v->Violable()), Domaine);
}

std::int32_t TValeursIntermediairesAssouplies::Seuil(int Semaine, std::uint32_t Place) const {
    return SeuilsAssouplis.Valeur(Semaine, Place);
}

bool TValeursIntermediairesAssouplies::SeuilUniforme(std::int32_t& Valeur) const {
    Valeur = 1;
    return false;
}

bool TValeursIntermediairesAssouplies::DecrementerSemaine(int Semaine, std::uint32_t Place, int Raison,
                                                          std::int32_t Valeur) {
    TGardeValeursAssouplies garde(ValeursAssouplies() != nullptr ? ValeursAssouplies()->Violable() : nullptr, this);
    return TValeursIntermediaires::DecrementerSemaine(Semaine, Place, Raison, Valeur);
}

void TValeursIntermediairesAssouplies::DecrementerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison,
                                                          std::int32_t Valeur, TDomaine& Marques) {
    TGardeValeursAssouplies garde(ValeursAssouplies() != nullptr ? ValeursAssouplies()->Violable() : nullptr, this);
    TValeursIntermediaires::DecrementerDomaine(Domaine, Place, Raison, Valeur, Marques);
}

bool TValeursIntermediairesAssouplies::EffacerBitsSemaine(int Semaine, std::uint32_t Place, int Raison,
                                                          std::int32_t Masque) {
    TGardeValeursAssouplies garde(ValeursAssouplies() != nullptr ? ValeursAssouplies()->Violable() : nullptr, this);
    return TValeursIntermediaires::EffacerBitsSemaine(Semaine, Place, Raison, Masque);
}

void TValeursIntermediairesAssouplies::EffacerBitsDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison,
                                                          std::int32_t Masque, TDomaine& Marques) {
    TGardeValeursAssouplies garde(ValeursAssouplies() != nullptr ? ValeursAssouplies()->Violable() : nullptr, this);
    TValeursIntermediaires::EffacerBitsDomaine(Domaine, Place, Raison, Masque, Marques);
}

bool TValeursIntermediairesAssouplies::AutoriserSemaine(int Semaine, std::uint32_t Place, bool Avec) {
    if (Semaine < 1 || Semaine > 52 || Place >= NombreDePlaces()) return false;
    if (SemainesBloquees.ContientSemaine(int(Place), Semaine)) return false;
    TValeursPlacesAssouplies* v = ValeursAssouplies();
    int quantite = 0;
    if (Assouplissement != nullptr && v != nullptr && v->Violable() != nullptr &&
        Assouplissement->AutoriserDansValeurs(Semaine, Place, quantite, *v->Violable(), Avec, v->SemainesTolerees(),
                                              v->EvaluationsTolerees())) {
        SeuilsAssouplis.AjouterValeurSemaine(Semaine, Place, -quantite);
        return true;
    }
    SemainesBloquees.Mot(int(Place)) |= std::uint64_t(1) << Semaine;
    return false;
}

TDomaine TValeursIntermediairesAssouplies::FiltrerSemaines(const TDomaine& S, std::uint32_t Place,
                                                           const TDomaine& Tolerees) {
    if (Place >= NombreDePlaces()) return {};
    std::uint64_t r = (Mot(S) | Mot(Tolerees)) & ~SemainesBloquees.Mot(int(Place));
    const std::uint64_t t = Mot(Tolerees);
    for (std::uint64_t m = r; m != 0; m &= m - 1) {
        const int w = std::countr_zero(m);
        if (!AutoriserSemaine(w, Place, ((t >> w) & 1u) != 0)) r &= ~(std::uint64_t(1) << w);
    }
    return DomaineDeMot(r);
}

TGardeValeursAssouplies::TGardeValeursAssouplies(TViolable* Violable, TValeursIntermediairesAssouplies* Valeurs)
    : violable_(Violable), ancien_(Violable != nullptr ? Violable->ValeursAssouplies : nullptr) {
    if (violable_ != nullptr) violable_->ValeursAssouplies = Valeurs;
}

TGardeValeursAssouplies::~TGardeValeursAssouplies() {
    if (violable_ != nullptr) violable_->ValeursAssouplies = ancien_;
}

// ---- Module ----

TValeursPlacesAssouplies* G_ValeursPlacesAssouplies() {
    TJeuDAssouplissements* jeu = G_Assouplissements();
    std::unique_ptr<TValeursPlacesAssouplies>& v = Globales().Valeurs;
    if (jeu == nullptr) {
        v.reset();
        return nullptr;
    }
    const TypeDimensionsGrille grille = GrilleDeBase(0);
    if (!v || v->Assouplissements != jeu || v->NombreDePlaces() != grille.PlacesParSemaine ||
        v->Grille().PlacesParJour != grille.PlacesParJour)
        v = std::make_unique<TValeursPlacesAssouplies>(grille, jeu);
    return v.get();
}

void LibererValeursPlacesAssouplies() {
    Globales().Valeurs.reset();
    ReserveAssouplie().Vider();
}

void EnregistrerValeursPlacesAssouplies() {
    // Switching violations on records every placed course on the global relaxed values.
    ServicesGestionViolations().ReconstruireViolationsCours = [](TGestionViolationsBase& Gestion) {
        if (TValeursPlacesAssouplies* v = G_ValeursPlacesAssouplies()) Gestion.EnregistrerViolationsDeTousLesCours(*v);
    };
    // The update order works on fresh relaxed values of the base's grid.
    ServicesOrdresViolation().MettreAJour = [](const std::vector<std::uint32_t>& Cours, const TDomaine& Domaine,
                                               std::int32_t Place) {
        TGestionViolationsBase* g = G_Violations();
        if (g == nullptr || Cours.empty()) return;
        TValeursPlacesAssouplies valeurs(GrilleDeBase(0), G_Assouplissements());
        if (Cours.size() == 1)
            g->MettreAJourViolationsCours(Cours[0], Domaine, Place < 0 ? PlacesSemaineViolation() : std::uint32_t(Place),
                                          valeurs);
        else
            g->MettreAJourListeCours(Cours, Domaine, valeurs);
    };
    // A course being split: the copy takes the relations of the weeks it is placed on, as a rebuild
    // would record it; the course itself is recorded again when it is put back on the weeks it keeps.
    ServicesViolations().ApresFractionnement = [](int Slot, std::uint32_t Copie, std::uint32_t Cours) {
        TGestionViolationsBase* g = G_Violations();
        TValeursPlacesAssouplies* v = G_ValeursPlacesAssouplies();
        TArticleCours a{};
        if (Slot != 0 || g == nullptr || !g->EstActif() || v == nullptr || Copie == 0 || !TCours::LireArticle(Cours, a))
            return;
        if (a.Parente != TypeParenteCours::CoursPere) {
            g->TransfererRelationsCoursDuplique(Copie, Cours, G_Assouplissements(), MasqueDomaine);
            return;
        }
        // A parent's relations are its children's, and the copy has children of its own: moving the
        // parent's relations would name the course's children under the copy. The copy's children are
        // recorded instead (the course's own go when it is taken off the weeks it gives up).
        TListeCours fils;
        TCours::ListeCoursFils(Copie, fils);
        for (const std::uint32_t f : fils)
            g->MettreAJourViolationsCours(f, MasqueDomaine, PlacesSemaineViolation(), *v);
    };
    // A compaction merges Absorbe into Cible: the relations follow, then Cible, which now holds both
    // courses' weeks, is evaluated again.
    ServicesViolations().TransfererViolations = [](int Slot, std::uint32_t Cible, std::uint32_t Absorbe) {
        TGestionViolationsBase* g = G_Violations();
        TValeursPlacesAssouplies* v = G_ValeursPlacesAssouplies();
        TNetCours* cours = CoursBaseCourante();
        if (Slot != 0 || g == nullptr || !g->EstActif() || v == nullptr || cours == nullptr || cours->Handle() == nullptr)
            return;
        {
            XiGardeCourant garde(*cours->Handle());
            if (!cours->Handle()->XiLire(Cible)) return;
            g->FusionnerRelationsCours(Absorbe);
        }
        g->MettreAJourViolationsCours(Cible, MasqueDomaine, PlacesSemaineViolation(), *v);
    };
    // A field change splits a course by writing it: the weeks the copy takes leave the course's (a parent:
    // its children's) violations first, then the copy is recorded where it stands, as a rebuild would.
    ServicesViolations().RetirerSemainesCedees = [](int Slot, std::uint32_t Cours, const TDomaine& Semaines) {
        TGestionViolationsBase* g = G_Violations();
        TArticleCours a{};
        if (Slot != 0 || g == nullptr || !g->EstActif() || !TCours::LireArticle(Cours, a)) return;
        TListeCours cours{Cours};
        if (a.Parente == TypeParenteCours::CoursPere) {
            cours.clear();
            TCours::ListeCoursFils(Cours, cours);
        }
        for (const std::uint32_t c : cours) {
            TArticleCours x{};
            if (TCours::LireArticle(c, x) && TCours::PlaceAbsolue(x) < PlacesSemaineViolation())
                g->RetirerCours(c, Semaines, TCours::PlaceAbsolue(x), G_Assouplissements());
        }
    };
    ServicesViolations().EnregistrerCopie = [](int Slot, std::uint32_t Copie) {
        TGestionViolationsBase* g = G_Violations();
        TValeursPlacesAssouplies* v = G_ValeursPlacesAssouplies();
        TArticleCours a{};
        if (Slot != 0 || g == nullptr || !g->EstActif() || v == nullptr || !TCours::LireArticle(Copie, a)) return;
        TListeCours cours{Copie};
        if (a.Parente == TypeParenteCours::CoursPere) {
            cours.clear();
            TCours::ListeCoursFils(Copie, cours);
        }
        for (const std::uint32_t c : cours)
            g->MettreAJourViolationsCours(c, MasqueDomaine, PlacesSemaineViolation(), *v);
    };
    ServicesContraintesCours().AttacherViolable = [](TValeursPlaces& Valeurs, TViolable* Violable) {
        if (auto* v = dynamic_cast<TValeursPlacesAssouplies*>(&Valeurs)) v->AttacherViolable(Violable);
    };
    // The potential violations of a course at one place, for the search of courses in the way: a fresh set
    // of relaxed values (the global ones may be in use by the caller's search), its list read at the place.
    ServicesComplices().ViolationsPotentiellesSurPlace =
        [](std::uint32_t Cours, const TDomaine& Semaines, std::uint8_t Periode, std::uint32_t Place,
           const std::function<void(const TViolationPotentielle&)>& Visiter) -> TypeDiagnostics {
        TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
        if (jeu == nullptr) return 0;
        TValeursPlacesAssouplies valeurs(GrilleDeBase(0), G_Assouplissements());
        if (Place >= valeurs.NombreDePlaces()) return 0;
        jeu->EvaluerCoursSurPlace(Cours, Semaines, false, 0, valeurs, Periode, Place);
        for (TViolationPotentielle* p = valeurs.PremierePotentielle(Place); p != nullptr; p = valeurs.PotentielleSuivante())
            Visiter(*p);
        return valeurs.RaisonsSurDomaine(Place, Semaines);
    };
    // The best-place search's relaxed evaluation: the manager follows the constraints for the time of the
    // call (even while violations are off), the values are the relaxed ones, copied back into the caller's.
    ServicesRecherchePlace().EvaluerSurPlaceAssouplie = [](std::uint32_t Cours, const TDomaine& Domaine,
                                                          std::uint8_t Frequence, std::uint32_t Place,
                                                          TypeDiagnostics Ignores, TValeursPlaces& Valeurs) {
        TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
        if (jeu == nullptr) return;
        TValeursPlacesAssouplies* relaxees = G_ValeursPlacesAssouplies();
        if (relaxees == nullptr || relaxees->NombreDePlaces() != Valeurs.NombreDePlaces()) {
            jeu->EvaluerCoursSurPlace(Cours, Domaine, false, Ignores, Valeurs, Frequence, Place);
            return;
        }
        TGestionViolationsBase* g = G_Violations();
        const bool force = g != nullptr && g->EvaluationAssouplieForcee;
        struct Remettre {
            TGestionViolationsBase* g;
            bool force;
            ~Remettre() {
                if (g != nullptr) g->EvaluationAssouplieForcee = force;
            }
        } remettre{g, force};
        if (g != nullptr) g->EvaluationAssouplieForcee = true;
        jeu->EvaluerCoursSurPlace(Cours, Domaine, false, Ignores, *relaxees, Frequence, Place);
        Valeurs.Copier(*relaxees);
    };
}
