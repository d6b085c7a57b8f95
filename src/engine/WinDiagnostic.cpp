#include "engine/WinDiagnostic.h"

#include "model/semaines/SemainesPlaces.h"

#include <bit>

namespace {

inline bool ContientGenre(TypeDiagnostics d, int genre) {
    return (d >> genre) & 1u;
}

// Without half-board service, the half-board maxima are not a separate reason.
inline TypeDiagnostics RegleDemiPension(TypeDiagnostics d) {
    if (ContientGenre(d, DiagDemiPensionPasDeService))
        d &= ~(TypeDiagnostics(1) << DiagDemiPensionMaximaDepasses);
    return d;
}

} // namespace

// ---- TDiagnostic ----

TDiagnostic::TDiagnostic(std::uint32_t NombrePlaces, const TDomaine& Domaine)
    : domaine_(Domaine), cases_(NombrePlaces) {}

void TDiagnostic::Copier(const TDiagnostic& Source) {
    domaine_ = Source.domaine_;
    cases_ = Source.cases_;
}

void TDiagnostic::Vider() {
    std::fill(cases_.begin(), cases_.end(), TypeCaseDiagnostic{});
}

void TDiagnostic::Reinitialiser() {
    domaine_ = TDomaine{};
    cases_.clear();
}

std::uint64_t TDiagnostic::Restreindre(const TDomaine& Domaine) const {
    return MotDomaine(Domaine) & MotDomaine(domaine_) & MotMasqueDomaine;
}

void TDiagnostic::Marquer(const TDomaine& Domaine, std::uint32_t Place, int Genre, std::uint32_t Cause1,
                          std::uint32_t Cause2) {
    if (Genre <= DiagAucun || Genre >= NombreDiagnostics || Place >= cases_.size()) return;
    const std::uint64_t w = Restreindre(Domaine);
    if (w == 0) return;
    TDomaine& s = cases_[Place].Semaines[std::size_t(Genre)];
    s = DomaineDeMot((MotDomaine(s) | w) & MotMasqueDomaine);
    NoterCauses(Genre, Place, Cause1, Cause2);
}

void TDiagnostic::NoterCauses(int Genre, std::uint32_t Place, std::uint32_t Cause1, std::uint32_t Cause2) {
    if (Cause1 == 0 || Genre < 0 || Genre >= NombreDiagnostics || Place >= cases_.size()) return;
    TypeCausesDiagnostic& c = cases_[Place].Causes[std::size_t(Genre)];
    if (c.Cause1A == 0) {
        c.Cause1A = Cause1;
        c.Cause2A = Cause2;
    } else if (c.Cause1B == 0 && (Cause1 != c.Cause1A || Cause2 != c.Cause2A)) {
        c.Cause1B = Cause1;
        c.Cause2B = Cause2;
    }
}

TypeDiagnostics TDiagnostic::DiagnosticsSurPlace(const TDomaine& Domaine, std::uint32_t Place) const {
    const std::uint64_t w = Restreindre(Domaine);
    if (w == 0 || Place >= cases_.size()) return 0;
    TypeDiagnostics d = 0;
    const TypeCaseDiagnostic& c = cases_[Place];
    for (int g = 1; g < NombreDiagnostics; ++g)
        if (MotDomaine(c.Semaines[std::size_t(g)]) & w) d |= TypeDiagnostics(1) << g;
    return RegleDemiPension(d);
}

TypeDiagnostics TDiagnostic::DiagnosticsSemaine(int Semaine, std::uint32_t Place) const {
    if (Semaine < 0 || Semaine > 55 || Place >= cases_.size() || !((MotDomaine(domaine_) >> Semaine) & 1u))
        return 0;
    TypeDiagnostics d = 0;
    const TypeCaseDiagnostic& c = cases_[Place];
    for (int g = 1; g < NombreDiagnostics; ++g)
        if ((MotDomaine(c.Semaines[std::size_t(g)]) >> Semaine) & 1u) d |= TypeDiagnostics(1) << g;
    return RegleDemiPension(d);
}

void TDiagnostic::RemplacerPlace(const TDomaine& Domaine, std::uint32_t Place, TypeDiagnostics Diagnostics) {
    if (Restreindre(Domaine) == 0 || Place >= cases_.size()) return;
    cases_[Place] = TypeCaseDiagnostic{};
    for (TypeDiagnostics d = Diagnostics; d != 0; d &= d - 1)
        Marquer(Domaine, Place, std::countr_zero(d), 0, 0);
}

void AffecterDiagnostic(const TDiagnostic* Source, std::unique_ptr<TDiagnostic>& Destination) {
    if (Source != nullptr) {
        if (!Destination) Destination = std::make_unique<TDiagnostic>(0, TDomaine{});
        Destination->Copier(*Source);
    } else if (Destination) {
        Destination->Reinitialiser();
    }
}

TypeDiagnostic DiagnosticDAncienGenre(std::uint8_t Ancien) {
    static constexpr std::uint8_t table[30] = {0,  1,  2,  3,  4,  12, 13, 14, 15, 20, 21, 29, 30, 31, 32,
                                               33, 37, 40, 42, 43, 44, 46, 46, 47, 47, 49, 50, 51, 52, 53};
    const std::uint8_t a = Ancien & 0x7F;
    return a < 30 ? TypeDiagnostic(table[a]) : DiagAucun;
}

// ---- TDiagnostics ----

TDiagnostics::TDiagnostics(std::uint32_t DernierePlace, const TDomaine& Domaine)
    : domaine_(Domaine), nombrePlaces_(DernierePlace + 1), elements_(11) {
    for (int i = 0; i < 3; ++i)
        elements_[std::size_t(i)].Diagnostic = std::make_unique<TDiagnostic>(nombrePlaces_, domaine_);
}

TDiagnostics::TDiagnostics(const TDiagnostics& Source)
    : domaine_(Source.domaine_), nombreBlocs_(Source.nombreBlocs_), nombrePlaces_(Source.nombrePlaces_),
      curseur_(Source.curseur_), elements_(Source.elements_.size()), contexte_(Source.contexte_),
      lectureDirecte_(Source.lectureDirecte_) {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        elements_[i].Genre = Source.elements_[i].Genre;
        elements_[i].Ressource = Source.elements_[i].Ressource;
        if (Source.elements_[i].Diagnostic)
            elements_[i].Diagnostic = std::make_unique<TDiagnostic>(*Source.elements_[i].Diagnostic);
    }
}

int TDiagnostics::NombreRessources() const {
    int n = 0;
    for (std::size_t i = 3; i < elements_.size() && elements_[i].Diagnostic; ++i)
        ++n;
    return n;
}

void TDiagnostics::Initialiser(TContexteContraintes* Contexte) {
    for (std::size_t i = 3; i < elements_.size(); ++i) {
        if (elements_[i].Diagnostic) reserve_.push_back(std::move(elements_[i].Diagnostic));
        elements_[i] = TypeDiagno{};
    }
    for (int i = 0; i < 3; ++i)
        elements_[std::size_t(i)].Diagnostic->Vider();
    if (nombreBlocs_ > 1) {
        elements_.resize(11);
        nombreBlocs_ = 1;
    }
    curseur_ = 0;
    contexte_ = Contexte;
    lectureDirecte_ = false;
    if (contexte_ == nullptr) return;
    const TypeDimensionsGrille& g = contexte_->Dimensions();
    const std::uint32_t duree = contexte_->Duree;
    TDomaine valides = DomaineDeMot(MotMasqueDomaine);
    if (duree > 1 && g.PlacesParJour > 0)
        for (std::uint32_t d = 1; d <= g.JoursParSemaine; ++d)
            for (std::uint32_t k = 1; k < duree && k <= g.PlacesParJour; ++k) {
                const std::uint32_t p = d * g.PlacesParJour - k;
                elements_[0].Diagnostic->Marquer(valides, p, DiagHorsGrille, 0, 0);
                elements_[2].Diagnostic->Marquer(valides, p, DiagHorsGrille, 0, 0);
            }
    lectureDirecte_ = contexte_->LectureDirecte(contexte_->Cours);
}

TDiagnostic* TDiagnostics::DiagnosticDeRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                 bool Creer) {
    if (curseur_ >= 1 && curseur_ < elements_.size() && elements_[curseur_].Diagnostic &&
        elements_[curseur_].Genre == Genre && elements_[curseur_].Ressource == Ressource)
        return elements_[curseur_].Diagnostic.get();
    std::size_t i = 3;
    for (; i < elements_.size() && elements_[i].Diagnostic; ++i)
        if (elements_[i].Genre == Genre && elements_[i].Ressource == Ressource) {
            curseur_ = std::uint32_t(i);
            return elements_[i].Diagnostic.get();
        }
    if (!Creer) return nullptr;
    if (i >= elements_.size()) {
        // The table grows by a block of ten.
        elements_.resize(std::size_t(nombreBlocs_) * 10 + 11);
        ++nombreBlocs_;
    }
    elements_[i].Genre = Genre;
    elements_[i].Ressource = Ressource;
    // An entry reset since (no places left) is not taken again.
    while (!reserve_.empty() && (reserve_.back()->NombrePlaces() != nombrePlaces_ ||
                                 !TDomaine::Egaux(reserve_.back()->Domaine(), domaine_)))
        reserve_.pop_back();
    if (reserve_.empty()) {
        elements_[i].Diagnostic = std::make_unique<TDiagnostic>(nombrePlaces_, domaine_);
    } else {
        elements_[i].Diagnostic = std::move(reserve_.back());
        reserve_.pop_back();
        elements_[i].Diagnostic->Vider();
    }
    curseur_ = std::uint32_t(i);
    return elements_[i].Diagnostic.get();
}

bool TDiagnostics::PlaceIgnoree(std::uint32_t Place) const {
    return contexte_ != nullptr && (contexte_->Modes & ModeContextePlaceFixe) != 0 &&
           Place != contexte_->Place;
}

void TDiagnostics::MarquerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Genre, bool ParRessource,
                                  std::uint32_t Cause1, std::uint32_t Cause2) {
    const std::uint64_t w = MotDomaine(Domaine) & MotDomaine(domaine_) & MotMasqueDomaine;
    if (w == 0 || PlaceIgnoree(Place)) return;
    const TDomaine semaines = DomaineDeMot(w);
    elements_[0].Diagnostic->Marquer(semaines, Place, Genre, Cause1, Cause2);
    if (!ParRessource || contexte_ == nullptr) {
        elements_[2].Diagnostic->Marquer(semaines, Place, Genre, Cause1, Cause2);
        return;
    }
    const auto genre = TypeGenreRessource(contexte_->GenreRessource & 0xFF);
    DiagnosticDeRessource(genre, contexte_->Ressource, true)->Marquer(semaines, Place, Genre, Cause1, Cause2);
    if (genre == TypeGenreRessource::PartieDivision)
        if (IRelationsRessources* r = RelationsRessources(); r != nullptr)
            DiagnosticDeRessource(TypeGenreRessource::Classe, r->ClasseDePartie(contexte_->Ressource), true)
                ->Marquer(semaines, Place, Genre, Cause1, Cause2);
}

void TDiagnostics::MarquerSemaine(int Semaine, std::uint32_t Place, int Genre, bool ParRessource,
                                  std::uint32_t Cause1, std::uint32_t Cause2) {
    if (Semaine < 0 || Semaine > 55) return;
    MarquerDomaine(DomaineDeMot(std::uint64_t(1) << Semaine), Place, Genre, ParRessource, Cause1, Cause2);
}

void TDiagnostics::MarquerPlages(const TDomaine& Domaine, std::uint32_t PremierePlace,
                                 std::uint32_t DernierePlace, int Genre) {
    if (contexte_ != nullptr && (contexte_->Modes & ModeContextePlaceFixe) != 0) return;
    for (std::uint32_t p = PremierePlace; p <= DernierePlace && p < nombrePlaces_; ++p)
        elements_[1].Diagnostic->Marquer(Domaine, p, Genre, 0, 0);
}

TypeDiagnostics TDiagnostics::DiagnosticsElement(const TDomaine& Domaine, std::uint32_t Place,
                                                 int Index) const {
    if (Index < 0 || std::size_t(Index) >= elements_.size() || !elements_[std::size_t(Index)].Diagnostic)
        return 0;
    return elements_[std::size_t(Index)].Diagnostic->DiagnosticsSurPlace(Domaine, Place);
}

const TDiagnostics::TypeDiagno* TDiagnostics::Chercher(TypeGenreRessource Genre,
                                                       std::uint32_t Ressource) const {
    for (std::size_t i = 3; i < elements_.size() && elements_[i].Diagnostic; ++i)
        if (elements_[i].Genre == Genre && elements_[i].Ressource == Ressource) return &elements_[i];
    return nullptr;
}

TypeDiagnostics TDiagnostics::DiagnosticsDeRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                     const TDomaine& Domaine, std::uint32_t Place) const {
    if ((MotDomaine(Domaine) & MotMasqueDomaine) == 0) return 0;
    const TypeDiagno* e = Chercher(Genre, Ressource);
    return e != nullptr ? e->Diagnostic->DiagnosticsSurPlace(Domaine, Place) : 0;
}

template <class F>
TypeDiagnostics TDiagnostics::Unir(F&& garder, const TDomaine& Domaine, std::uint32_t Place) const {
    TypeDiagnostics d = 0;
    for (std::size_t i = 3; i < elements_.size() && elements_[i].Diagnostic; ++i)
        if (garder(elements_[i])) d |= elements_[i].Diagnostic->DiagnosticsSurPlace(Domaine, Place);
    return d;
}

TypeDiagnostics TDiagnostics::DiagnosticsDesRessources(const TDomaine& Domaine, std::uint32_t Place) const {
    return Unir([](const TypeDiagno&) { return true; }, Domaine, Place);
}

TypeDiagnostics TDiagnostics::DiagnosticsDesSalles(const TDomaine& Domaine, std::uint32_t Place) const {
    return Unir([](const TypeDiagno& e) { return e.Genre == TypeGenreRessource::Salle; }, Domaine, Place);
}

TypeDiagnostics TDiagnostics::DiagnosticsDesAutresRessources(const TDomaine& Domaine,
                                                             std::uint32_t Place) const {
    return Unir([](const TypeDiagno& e) { return e.Genre != TypeGenreRessource::Salle; }, Domaine, Place);
}

bool TDiagnostics::ParcourirDiagnostics(const std::function<bool(const TypeDiagno&)>& Traitement) {
    elements_[2].Ressource = 0;
    if (Traitement(elements_[2])) return true;
    for (std::size_t i = 3; i < elements_.size() && elements_[i].Diagnostic; ++i)
        if (Traitement(elements_[i])) return true;
    return false;
}

void TDiagnostics::RecopierPlace(const TDiagnostics& Source, const TDomaine& Domaine, std::uint32_t Place) {
    for (int i : {0, 2})
        elements_[std::size_t(i)].Diagnostic->RemplacerPlace(Domaine, Place,
                                                             Source.DiagnosticsElement(Domaine, Place, i));
    for (std::size_t i = 3; i < elements_.size() && elements_[i].Diagnostic; ++i)
        elements_[i].Diagnostic->RemplacerPlace(
            Domaine, Place,
            Source.DiagnosticsDeRessource(elements_[i].Genre, elements_[i].Ressource, Domaine, Place));
}

TypeDiagnostics TDiagnostics::DiagnosticsLegende(const TDomaine& Domaine, std::uint32_t Place) const {
    if (lectureDirecte_) return DiagnosticsElement(Domaine, Place, 1);
    const TypeDiagnostics occupe = TypeDiagnostics(1) << DiagOccupe;
    const TypeDiagnostics indisponible = TypeDiagnostics(1) << DiagIndisponibiliteCours;
    TypeDiagnostics reponse = occupe | indisponible;
    if (contexte_ == nullptr) return reponse;
    const std::uint32_t parJour = contexte_->Dimensions().PlacesParJour;
    if (parJour == 0) return reponse;
    const std::uint32_t n = std::min<std::uint32_t>(contexte_->Duree, Place % parJour + 1);
    for (std::uint32_t k = 0; k < n && reponse != 0; ++k) {
        const TypeDiagnostics s = DiagnosticsElement(Domaine, Place - k, 0);
        if (!ContientGenre(s, DiagHorsGrille) && (s & DiagnosticsOccupation) == 0) reponse &= ~occupe;
        if ((s & DiagnosticsIndisponibilite) == 0) reponse &= ~indisponible;
    }
    return reponse;
}

// ---- TDiagnosticsUnePlace ----

void TDiagnosticsUnePlace::Initialiser(const TDiagnostics& Diagnostics, const TDomaine& Domaine,
                                       std::uint32_t Place) {
    elements_.assign(3, TypeDiagnoUnePlace{});
    for (int i = 0; i < 3; ++i)
        elements_[std::size_t(i)].Diagnostics = Diagnostics.DiagnosticsElement(Domaine, Place, i);
    const auto& e = Diagnostics.Elements();
    for (std::size_t i = 3; i < e.size() && e[i].Diagnostic; ++i)
        elements_.push_back(
            {e[i].Genre, e[i].Ressource, e[i].Diagnostic->DiagnosticsSurPlace(Domaine, Place)});
}

TypeDiagnostics TDiagnosticsUnePlace::DiagnosticsElement(int Index) const {
    return Index >= 0 && Index < Nombre() ? elements_[std::size_t(Index)].Diagnostics : 0;
}

TypeDiagnostics TDiagnosticsUnePlace::DiagnosticsDeRessource(TypeGenreRessource Genre,
                                                             std::uint32_t Ressource) const {
    for (std::size_t i = 3; i < elements_.size(); ++i)
        if (elements_[i].Genre == Genre && elements_[i].Ressource == Ressource)
            return elements_[i].Diagnostics;
    return 0;
}

std::unique_ptr<TDiagnostics>& DiagnosticsCourants() {
    static std::unique_ptr<TDiagnostics> d;
    return d;
}

std::unique_ptr<TDiagnostics>& DiagnosticsAssouplis() {
    static std::unique_ptr<TDiagnostics> d;
    return d;
}
