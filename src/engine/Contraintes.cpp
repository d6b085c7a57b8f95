#include "engine/Contraintes.h"

#include "model/semaines/ValeursPlaces.h"

#include <algorithm>

// ---- TContrainte ----

TContrainte::TContrainte(TypeDiagnostics Diagnostics, TContrainte* Parent)
    : diagnostics_(Diagnostics), jeu_(Parent != nullptr ? Parent->jeu_ : nullptr), parent_(Parent) {}

TContrainte::~TContrainte() {
    // A sub-constraint only borrows its parent's set: it stands in none of its groups.
    if (jeu_ != nullptr && parent_ == nullptr) jeu_->Retirer(*this);
    jeu_ = nullptr;
}

TContexteContraintes* TContrainte::Contexte() const {
    return jeu_ != nullptr ? &jeu_->Contexte() : nullptr;
}

bool TContrainte::EstActive() const {
    if (jeu_ == nullptr) return false;
    return diagnostics_ == 0 || !DiagnosticsInclus(diagnostics_, jeu_->Contexte().DiagnosticsIgnores());
}

void TContrainte::Appliquer(TValeursPlaces&, const TDomaine&) {}

// ---- TContrainteIndirecte ----

TContrainteIndirecte::~TContrainteIndirecte() {
    intermediaires_.clear();
}

void TContrainteIndirecte::DimensionnerIntermediaires(int N) {
    intermediaires_.resize(std::size_t(std::max(N, 0)), nullptr);
}

TValeursIntermediaires* TContrainteIndirecte::Intermediaire(int I) const {
    return I >= 0 && I < NombreIntermediaires() ? intermediaires_[std::size_t(I)] : nullptr;
}

void TContrainteIndirecte::Initialiser(TValeursPlaces& Valeurs, const TDomaine&) {
    for (TValeursIntermediaires*& vi : intermediaires_)
        vi = Valeurs.ValeursIntermediaires();
}

void TContrainteIndirecte::Terminer(TValeursPlaces&, const TDomaine&) {
    for (TValeursIntermediaires*& vi : intermediaires_)
        TValeursPlaces::LibererValeursIntermediaires(vi);
}

// ---- TContexteContraintes ----

TContexteContraintes::TContexteContraintes(const TypeDimensionsGrille& Dimensions)
    : dimensions_(Dimensions) {}

TContexteContraintes::~TContexteContraintes() = default;

void TContexteContraintes::AffecterDiagnosticsIgnores(TypeDiagnostics Diagnostics) {
    diagnosticsIgnores_ = Diagnostics & ~DiagnosticsNonIgnorables;
}

void TContexteContraintes::Assigner(const TContexteContraintes& Source) {
    diagnosticsIgnores_ = Source.diagnosticsIgnores_;
    dimensions_ = Source.dimensions_;
    Modes = Source.Modes;
    Cours = Source.Cours;
    Duree = Source.Duree;
    Reserve = Source.Reserve;
    Place = Source.Place;
    GenreRemplace = Source.GenreRemplace;
    RessourceRemplacee = Source.RessourceRemplacee;
    GenreRessource = Source.GenreRessource;
    Ressource = Source.Ressource;
}

bool TContexteContraintes::EstCoursAConsiderer(std::uint32_t) const {
    return true;
}

bool TContexteContraintes::LectureDirecte(std::uint32_t) const {
    return false;
}

// ---- TJeuDeContraintes ----

TJeuDeContraintes::TJeuDeContraintes(std::unique_ptr<TContexteContraintes> Contexte,
                                     TypeDiagnostics DiagnosticsExclus)
    : contexte_(std::move(Contexte)), exclus_(DiagnosticsExclus) {}

TJeuDeContraintes::~TJeuDeContraintes() {
    // The set owns its constraints: detach each before freeing it so that it does not look for us.
    for (std::vector<TContrainte*>& groupe : groupes_) {
        std::vector<TContrainte*> contraintes;
        contraintes.swap(groupe);
        for (TContrainte* c : contraintes) {
            c->jeu_ = nullptr;
            delete c;
        }
    }
}

void TJeuDeContraintes::Ajouter(int Groupe, std::unique_ptr<TContrainte> Contrainte) {
    if (!Contrainte || Groupe < 0 || Groupe >= NombreGroupes) return;
    if (Contrainte->diagnostics_ != 0 && DiagnosticsInclus(Contrainte->diagnostics_, exclus_)) return;
    Contrainte->jeu_ = this;
    groupes_[std::size_t(Groupe)].push_back(Contrainte.release());
}

void TJeuDeContraintes::Ajouter(int Groupe, std::vector<std::unique_ptr<TContrainte>> Contraintes) {
    for (std::unique_ptr<TContrainte>& c : Contraintes)
        Ajouter(Groupe, std::move(c));
}

void TJeuDeContraintes::Retirer(TContrainte& Contrainte) {
    for (std::vector<TContrainte*>& groupe : groupes_)
        std::erase(groupe, &Contrainte);
    Contrainte.jeu_ = nullptr;
}

void TJeuDeContraintes::AppliquerGroupe(int Groupe, TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    if (Groupe < 0 || Groupe >= NombreGroupes) return;
    for (TContrainte* c : groupes_[std::size_t(Groupe)])
        if (c->EstActive()) c->Appliquer(Valeurs, Domaine);
}

void TJeuDeContraintes::AppliquerGroupeIndirect(int Groupe, TValeursPlaces& Valeurs,
                                                TRelationsContrainte Relations, const TDomaine& Domaine) {
    if (Groupe < 0 || Groupe >= NombreGroupes) return;
    for (TContrainte* c : groupes_[std::size_t(Groupe)])
        if (c->EstActive())
            static_cast<TContrainteIndirecte*>(c)->AppliquerIndirecte(Relations, Valeurs, Domaine);
}

void TJeuDeContraintes::AppliquerRessource(TValeursPlaces& Valeurs, const TDomaine& Domaine,
                                           TRelationsContrainte Relations) {
    AppliquerGroupe(2, Valeurs, Domaine);
    AppliquerGroupeIndirect(3, Valeurs, Relations, Domaine);
}
