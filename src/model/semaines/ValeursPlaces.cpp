#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// Bit of value index i in its 32-bit half of the week set shifted to value indices (bit i = week
// i + 1). Testing a lane against a constant bit keeps the loops below plain compares and selects,
// which the compiler vectorises; the 52 values are walked as 32 + 20.
constexpr std::array<std::uint32_t, SemainesParPlace> BitsValeursPlaces = [] {
    std::array<std::uint32_t, SemainesParPlace> t{};
    for (int i = 0; i < SemainesParPlace; ++i)
        t[std::size_t(i)] = 1u << (i % 32);
    return t;
}();

// The two halves of a week set, masked, by value index.
struct TMotsValeursPlaces {
    std::uint32_t Bas, Haut;
    explicit TMotsValeursPlaces(std::uint64_t mot) {
        const std::uint64_t m = (mot & MotMasqueDomaine) >> 1;
        Bas = std::uint32_t(m);
        Haut = std::uint32_t(m >> 32);
    }
};

// -1 when the value index is in the half, else 0.
inline std::int32_t LaneValeursPlaces(std::uint32_t moitie, int w) {
    return -std::int32_t((moitie & BitsValeursPlaces[std::size_t(w)]) != 0);
}

// Saturating addition of Delta (not 0) to values debut .. fin - 1 of a row where the half holds the
// value index. The sign of Delta is fixed by the caller's branch, so the arithmetic stays on 32 bits.
// With a positive Delta the result is min(v, MAX - Delta) + Delta, which is MAX exactly when
// v >= MAX - Delta; with a negative one max(v, borne) + Delta, borne = 0x80000002 - Delta, which is
// 0x80000002 exactly when v <= 0x80000001 - Delta. One min or max and one add per value.
template <bool Positif>
inline void AjouterValeursPlaces(std::int32_t* __restrict l, int debut, int fin, std::uint32_t moitie,
                                 std::int32_t Delta, std::int32_t borne) {
    const std::uint32_t d = std::uint32_t(Delta);
    for (int w = debut; w < fin; ++w) {
        const std::int32_t v = l[w];
        const std::int32_t b = Positif ? (v < borne ? v : borne) : (v > borne ? v : borne);
        const std::int32_t r = std::int32_t(std::uint32_t(b) + d);
        const bool garde =
            ((moitie & BitsValeursPlaces[std::size_t(w)]) != 0) & (v != ValeurInterditeAbsorbante);
        l[w] = garde ? r : v;
    }
}

} // namespace

// The addition, Minimum, Maximum and the reasons of a week set are also compiled for AVX2 and chosen at load
// time on processors that have it (GCC on x86-64 only). Sanitizer builds keep the one portable version.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define ZEF_CLONES_VALEURS_PLACES __attribute__((target_clones("avx2", "default")))
#else
#define ZEF_CLONES_VALEURS_PLACES
#endif

namespace {

// Sets `bit` in the reason sets of the weeks of d (bit w + 1 of d is value index w): one mask per lane,
// no branch, so that the loop vectorises (with AVX2's per-lane shifts).
ZEF_CLONES_VALEURS_PLACES
void AjouterRaisonValeursPlaces(std::uint64_t* __restrict l, std::uint64_t d, std::uint64_t bit) {
    for (int w = 0; w < SemainesParPlace; ++w)
        l[w] |= bit & (std::uint64_t(0) - ((d >> (w + 1)) & 1));
}

} // namespace

TypeDimensionsGrille GrilleDeBase(int NumeroBase) {
    TypeDimensionsGrille g{};
    DimensionsGrille(InfosGrille(NumeroBase), g);
    return g;
}

// ---- TValeursHebdoParPlace ----

TValeursHebdoParPlace::TValeursHebdoParPlace(std::uint32_t NombrePlaces)
    : nombrePlaces_(NombrePlaces), valeurs_(std::size_t(NombrePlaces) * SemainesParPlace, 0) {}

TValeursHebdoParPlace::~TValeursHebdoParPlace() = default;

void TValeursHebdoParPlace::Redimensionner(std::uint32_t NombrePlaces) {
    if (NombrePlaces != nombrePlaces_) {
        nombrePlaces_ = NombrePlaces;
        valeurs_.assign(std::size_t(NombrePlaces) * SemainesParPlace, 0);
    } else {
        Vider();
    }
}

ZEF_CLONES_VALEURS_PLACES
std::int32_t TValeursHebdoParPlace::Minimum(const TDomaine& Domaine, std::uint32_t Place) const {
    const std::uint64_t mot = MotDomaine(Domaine) & MotMasqueDomaine;
    const TMotsValeursPlaces mots(mot);
    const std::int32_t* __restrict l = Ligne(Place);
    // Values outside the week set read as ValeurSaturationPositive.
    std::int32_t minimum = ValeurSaturationPositive;
    for (int w = 0; w < 32; ++w) {
        const std::int32_t m = LaneValeursPlaces(mots.Bas, w);
        const std::int32_t v = (l[w] & m) | (ValeurSaturationPositive & ~m);
        minimum = v < minimum ? v : minimum;
    }
    for (int w = 32; w < SemainesParPlace; ++w) {
        const std::int32_t m = LaneValeursPlaces(mots.Haut, w);
        const std::int32_t v = (l[w] & m) | (ValeurSaturationPositive & ~m);
        minimum = v < minimum ? v : minimum;
    }
    if (minimum > ValeurInterditeAbsorbante) return minimum;
    // A forbidden value: the first one in week order is the answer.
    for (std::uint64_t reste = mot; reste != 0; reste &= reste - 1) {
        const std::int32_t v = l[std::countr_zero(reste) - 1];
        if (v <= ValeurInterditeAbsorbante) return v;
    }
    return minimum;
}

ZEF_CLONES_VALEURS_PLACES
std::int32_t TValeursHebdoParPlace::Maximum(const TDomaine& Domaine, std::uint32_t Place) const {
    const TMotsValeursPlaces mots(MotDomaine(Domaine));
    const std::int32_t* __restrict l = Ligne(Place);
    std::int32_t maximum = ValeurInterdite;
    for (int w = 0; w < 32; ++w) {
        const std::int32_t m = LaneValeursPlaces(mots.Bas, w);
        const std::int32_t v = (l[w] & m) | (ValeurInterdite & ~m);
        maximum = v > maximum ? v : maximum;
    }
    for (int w = 32; w < SemainesParPlace; ++w) {
        const std::int32_t m = LaneValeursPlaces(mots.Haut, w);
        const std::int32_t v = (l[w] & m) | (ValeurInterdite & ~m);
        maximum = v > maximum ? v : maximum;
    }
    return maximum;
}

ZEF_CLONES_VALEURS_PLACES
void TValeursHebdoParPlace::AjouterValeurDomaine(const TDomaine& Domaine, std::uint32_t Place,
                                                 std::int32_t Delta) {
    const std::uint64_t mot = MotDomaine(Domaine) & MotMasqueDomaine;
    if (Delta == 0 || mot == 0) return;
    const TMotsValeursPlaces mots(mot);
    std::int32_t* l = Ligne(Place);
    if (Delta > 0) {
        const std::int32_t borne = ValeurSaturationPositive - Delta;
        AjouterValeursPlaces<true>(l, 0, 32, mots.Bas, Delta, borne);
        AjouterValeursPlaces<true>(l, 32, SemainesParPlace, mots.Haut, Delta, borne);
    } else {
        const std::int32_t borne = std::int32_t(std::int64_t(ValeurSaturationNegative) - Delta);
        AjouterValeursPlaces<false>(l, 0, 32, mots.Bas, Delta, borne);
        AjouterValeursPlaces<false>(l, 32, SemainesParPlace, mots.Haut, Delta, borne);
    }
}

void TValeursHebdoParPlace::Vider() {
    std::fill(valeurs_.begin(), valeurs_.end(), 0);
}

void TValeursHebdoParPlace::AffecterDomaine(const TDomaine& Domaine, std::uint32_t Place,
                                            std::int32_t Valeur) {
    const TMotsValeursPlaces mots(MotDomaine(Domaine));
    std::int32_t* __restrict l = Ligne(Place);
    for (int w = 0; w < 32; ++w) {
        const std::int32_t m = LaneValeursPlaces(mots.Bas, w);
        l[w] = (Valeur & m) | (l[w] & ~m);
    }
    for (int w = 32; w < SemainesParPlace; ++w) {
        const std::int32_t m = LaneValeursPlaces(mots.Haut, w);
        l[w] = (Valeur & m) | (l[w] & ~m);
    }
}

void TValeursHebdoParPlace::AffecterValeur(int Semaine, std::uint32_t Place, std::int32_t Valeur) {
    valeurs_[Indice(Semaine, Place)] = Valeur;
}

void TValeursHebdoParPlace::Remplir(std::int32_t Valeur, const TDomaine& Domaine) {
    const TMotsValeursPlaces mots(MotDomaine(Domaine));
    std::int32_t ligne[SemainesParPlace];
    for (int w = 0; w < SemainesParPlace; ++w)
        ligne[w] = Valeur & LaneValeursPlaces(w < 32 ? mots.Bas : mots.Haut, w);
    for (std::uint32_t p = 0; p < nombrePlaces_; ++p)
        std::memcpy(valeurs_.data() + std::size_t(p) * SemainesParPlace, ligne, sizeof ligne);
}

// ---- TValeursHebdoParPlacePlus ----

TValeursHebdoParPlacePlus::TValeursHebdoParPlacePlus(const TypeDimensionsGrille& Grille)
    : TValeursHebdoParPlace(Grille.PlacesParSemaine), grille_(Grille) {}

// ---- TValeursPlaces ----

TValeursPlaces::TValeursPlaces(const TypeDimensionsGrille& Grille)
    : TValeursHebdoParPlacePlus(Grille), SemainesRefusees(int(Grille.PlacesParSemaine)),
      SemainesMarquees(int(Grille.PlacesParSemaine)), MarquesDurLot(int(Grille.PlacesParSemaine)),
      MarquesLot(int(Grille.PlacesParSemaine)),
      raisons_(std::size_t(Grille.PlacesParSemaine) * SemainesParPlace, 0) {}

TValeursPlaces::~TValeursPlaces() {
    ReserveVI().Detacher(this);
}

bool TValeursPlaces::MarquerSemaine(int Semaine, std::uint32_t Place, int Raison) {
    const std::size_t i = Indice(Semaine, Place);
    const std::uint64_t bit = std::uint64_t(1) << Semaine;
    const int p = int(Place);
    SemainesRefusees.Mot(p) |= bit;
    SemainesMarquees.Mot(p) |= bit;
    MarquesDurLot.Mot(p) |= bit;
    MarquesLot.Mot(p) |= bit;
    if (Raison >= 0 && Raison < 64) raisons_[i] |= std::uint64_t(1) << Raison;
    return true;
}

void TValeursPlaces::MarquerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison,
                                    TDomaine& Marques) {
    Marques = Domaine;
    const std::uint64_t d = MotDomaine(Domaine) & MotMasqueDomaine;
    if (d == 0) return;
    const int p = int(Place);
    SemainesRefusees.Mot(p) |= d;
    SemainesMarquees.Mot(p) |= d;
    MarquesDurLot.Mot(p) |= d;
    MarquesLot.Mot(p) |= d;
    if (Raison < 0 || Raison >= 64) return;
    AjouterRaisonValeursPlaces(raisons_.data() + std::size_t(Place) * SemainesParPlace, d,
                               std::uint64_t(1) << Raison);
}

void TValeursPlaces::Copier(const TValeursPlaces& Source) {
    SemainesRefusees.Copier(Source.SemainesRefusees);
    SemainesMarquees.Copier(Source.SemainesMarquees);
    const std::size_t n = std::min(raisons_.size(), Source.raisons_.size());
    std::copy_n(Source.raisons_.begin(), n, raisons_.begin());
    const std::size_t m = std::min(Valeurs().size(), Source.Valeurs().size());
    std::copy_n(Source.Valeurs().begin(), m, Valeurs().begin());
    ReinitialiserMarquageCourant();
}

void TValeursPlaces::Initialiser(std::uint32_t DureeCours, const TDomaine& Domaine,
                                 bool ExclusionsIgnorables) {
    Vider();
    SemainesRefusees.Vider();
    SemainesMarquees.Vider();
    ReinitialiserMarquageCourant();
    this->ExclusionsIgnorables = ExclusionsIgnorables;
    IgnorerSemainesExclues = false;
    std::fill(raisons_.begin(), raisons_.end(), 0);
    DomaineCalcul = Domaine;
    const std::uint32_t parJour = grille_.PlacesParJour;
    if (DureeCours <= 1 || parJour == 0) return;
    const std::uint32_t horsGrille = std::min(DureeCours - 1, parJour);
    TDomaine marques{};
    for (std::uint32_t jour = 0; jour < grille_.JoursParSemaine; ++jour)
        for (std::uint32_t p = (jour + 1) * parJour - horsGrille; p < (jour + 1) * parJour; ++p)
            MarquerDomaine(Domaine, p, DiagHorsGrille, marques);
}

ZEF_CLONES_VALEURS_PLACES
std::uint64_t TValeursPlaces::RaisonsSurDomaine(std::uint32_t Place, const TDomaine& Domaine) const {
    const std::uint64_t d = MotDomaine(Domaine) & MotMasqueDomaine;
    const std::uint64_t* l = raisons_.data() + std::size_t(Place) * SemainesParPlace;
    std::uint64_t u = 0;
    for (int w = 0; w < SemainesParPlace; ++w)
        u |= l[w] & (std::uint64_t(0) - ((d >> (w + 1)) & 1));
    if ((u >> DiagDemiPensionPasDeService) & 1) u &= ~(std::uint64_t(1) << DiagDemiPensionMaximaDepasses);
    return u;
}

void TValeursPlaces::AjouterValeurSemaineRaison(int Semaine, std::uint32_t Place, std::int32_t Valeur,
                                                int Raison) {
    AjouterValeurSemaine(Semaine, Place, Valeur);
    if (Raison >= 1 && Raison < 64) raisons_[Indice(Semaine, Place)] |= std::uint64_t(1) << Raison;
}

void TValeursPlaces::AjouterValeurDomaineRaison(const TDomaine& Domaine, std::uint32_t Place,
                                                std::int32_t Valeur, int Raison) {
    AjouterValeurDomaine(Domaine, Place, Valeur);
    const std::uint64_t d = MotDomaine(Domaine) & MotMasqueDomaine;
    if (Raison < 1 || Raison >= 64 || d == 0) return;
    AjouterRaisonValeursPlaces(raisons_.data() + Indice(1, Place), d, std::uint64_t(1) << Raison);
}

void TValeursPlaces::CopierPlace(const TValeursPlaces& Source, const TDomaine& Domaine, std::uint32_t Place) {
    AffecterDomaine(Domaine, Place, Source.Minimum(Domaine, Place));
    const std::uint64_t d = MotDomaine(Domaine);
    const int p = int(Place);
    SemainesRefusees.Mot(p) = (SemainesRefusees.Mot(p) & ~d) | (Source.SemainesRefusees.Mot(p) & d);
    SemainesMarquees.Mot(p) = (SemainesMarquees.Mot(p) & ~d) | (Source.SemainesMarquees.Mot(p) & d);
    std::copy_n(Source.raisons_.begin() + std::ptrdiff_t(Indice(1, Place)), SemainesParPlace,
                raisons_.begin() + std::ptrdiff_t(Indice(1, Place)));
}

void TValeursPlaces::ReinitialiserMarquageCourant() {
    MarquesDurLot.Vider();
    MarquesLot.Vider();
}

TValeursIntermediaires* TValeursPlaces::ValeursIntermediaires() {
    if (TValeursIntermediaires* vi = ReserveVI().Prendre(*this)) return vi;
    return ReserveVI().Deposer(std::make_unique<TValeursIntermediaires>(this));
}

void TValeursPlaces::ViderReserve() {
    ReserveVI().Vider();
}

void TValeursPlaces::LibererValeursIntermediaires(TValeursIntermediaires*& VI) {
    if (VI != nullptr) VI->ValeursPlaces = nullptr;
    VI = nullptr;
}

std::uint32_t TValeursPlaces::PremierDebut(std::uint32_t PremierePlace, std::uint32_t Duree) const {
    if (Duree == 0) return PremierePlace;
    const std::uint32_t debutJour = PremierePlace - PremierePlace % grille_.PlacesParJour;
    const std::int64_t debut = std::int64_t(PremierePlace) - Duree + 1;
    return std::uint32_t(std::max<std::int64_t>(debutJour, debut));
}

std::uint32_t TValeursPlaces::DernierDebut(std::uint32_t DernierePlace, std::uint32_t Duree) const {
    if (Duree == 0) return DernierePlace;
    const std::uint32_t finJour =
        DernierePlace - DernierePlace % grille_.PlacesParJour + grille_.PlacesParJour;
    return std::min(DernierePlace, finJour - Duree);
}

// ---- TValeursIntermediaires ----

TValeursIntermediaires::TValeursIntermediaires(TValeursPlaces* ValeursPlaces)
    : TValeursHebdoParPlacePlus(ValeursPlaces->Grille()), ValeursPlaces(ValeursPlaces) {}

std::int32_t TValeursIntermediaires::Seuil(int, std::uint32_t) const {
    return 1;
}

bool TValeursIntermediaires::SeuilUniforme(std::int32_t& Valeur) const {
    Valeur = 1;
    return true;
}

bool TValeursIntermediaires::DecrementerSemaine(int Semaine, std::uint32_t Place, int Raison,
                                                std::int32_t Valeur) {
    assert(ValeursPlaces != nullptr);
    // The opposite of the most negative amount saturates like the addition would.
    AjouterValeurSemaine(Semaine, Place, Valeur == ValeurInterdite ? ValeurSaturationPositive : -Valeur);
    if (this->Valeur(Semaine, Place) >= Seuil(Semaine, Place)) return false;
    if (ValeursPlaces->MarquesDurLot.ContientSemaine(int(Place), Semaine)) return false;
    return ValeursPlaces->MarquerSemaine(Semaine, Place, Raison);
}

void TValeursIntermediaires::DecrementerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison,
                                                std::int32_t Valeur, TDomaine& Marques) {
    assert(ValeursPlaces != nullptr);
    const std::uint64_t d = MotDomaine(Domaine) & MotMasqueDomaine;
    const std::uint64_t deja = ValeursPlaces->MarquesDurLot.Mot(int(Place));
    const std::int32_t delta = Valeur == ValeurInterdite ? ValeurSaturationPositive : -Valeur;
    // The same saturating addition on every week of the set at once, then the weeks below their
    // threshold.
    AjouterValeurDomaine(Domaine, Place, delta);
    const std::int32_t* l = Ligne(Place);
    std::uint64_t sous = 0;
    if (std::int32_t seuil = 0; SeuilUniforme(seuil)) {
        for (int w = 0; w < SemainesParPlace; ++w)
            sous |= std::uint64_t(l[w] < seuil) << (w + 1);
    } else {
        for (std::uint64_t reste = d; reste != 0; reste &= reste - 1) {
            const int s = std::countr_zero(reste);
            if (l[s - 1] < Seuil(s, Place)) sous |= std::uint64_t(1) << s;
        }
    }
    const std::uint64_t marques = sous & d & ~deja;
    Marques = DomaineDeMot(marques);
    if (marques != 0) {
        TDomaine ignore{};
        ValeursPlaces->MarquerDomaine(Marques, Place, Raison, ignore);
    }
}

bool TValeursIntermediaires::EffacerBitsSemaine(int Semaine, std::uint32_t Place, int Raison,
                                                std::int32_t Masque) {
    assert(ValeursPlaces != nullptr);
    const std::int32_t avant = Valeur(Semaine, Place);
    const std::int32_t apres = avant & ~Masque;
    AffecterValeur(Semaine, Place, apres);
    if (avant == 0 || apres != 0) return false;
    return ValeursPlaces->MarquerSemaine(Semaine, Place, Raison);
}

void TValeursIntermediaires::EffacerBitsDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison,
                                                std::int32_t Masque, TDomaine& Marques) {
    assert(ValeursPlaces != nullptr);
    std::uint64_t marques = 0;
    for (std::uint64_t reste = MotDomaine(Domaine) & MotMasqueDomaine; reste != 0; reste &= reste - 1) {
        const int s = std::countr_zero(reste);
        const std::int32_t avant = Valeur(s, Place);
        const std::int32_t apres = avant & ~Masque;
        AffecterValeur(s, Place, apres);
        if (avant != 0 && apres == 0) marques |= std::uint64_t(1) << s;
    }
    Marques = DomaineDeMot(marques);
    if (marques != 0) {
        TDomaine ignore{};
        ValeursPlaces->MarquerDomaine(Marques, Place, Raison, ignore);
    }
}

void TValeursIntermediaires::CombinerBits(int Semaine, std::uint32_t PremierePlace,
                                          std::uint32_t DernierePlace, std::int32_t Masque) {
    if (Masque == 0) return;
    for (std::uint32_t p = PremierePlace; p <= DernierePlace; ++p)
        AffecterValeur(Semaine, p, Valeur(Semaine, p) | Masque);
}

std::int32_t TValeursIntermediaires::Cout(int Semaine, std::uint32_t Place) const {
    const std::int32_t v = Valeur(Semaine, Place);
    const std::int32_t c = (v == ValeurInterdite || v == ValeurInterditeAbsorbante)
                               ? ValeurSaturationPositive
                               : std::int32_t(1u - std::uint32_t(v));
    return ParQuart ? (c - 1) / 4 + 1 : c;
}

// ---- TCumulParPlace ----

TCumulParPlace::TCumulParPlace(const TypeDimensionsGrille& Grille)
    : TValeursHebdoParPlace(Grille.PlacesParSemaine), grille_(Grille) {}

void TCumulParPlace::Redimensionner(const TypeDimensionsGrille& Grille) {
    TValeursHebdoParPlace::Redimensionner(Grille.PlacesParSemaine);
    grille_ = Grille;
}

void TCumulParPlace::AjouterSurJour(int Semaine, std::uint32_t Jour, const TTableauDomaine* Exclues,
                                    std::int32_t Valeur) {
    // Adding nothing changes no value; most portions of a course are empty, so the day is not walked.
    if (Valeur == 0) return;
    for (std::uint32_t i = 0; i < grille_.PlacesParJour; ++i) {
        if (Exclues != nullptr && Exclues->ContientSemaine(int(i), Semaine)) continue;
        AjouterValeurSemaine(Semaine, Jour * grille_.PlacesParJour + i, Valeur);
    }
}

// ---- Reserve and stack ----

TValeursIntermediaires* TReserveVI::Prendre(TValeursPlaces& ValeursPlaces) {
    const std::uint32_t n = ValeursPlaces.NombreDePlaces();
    for (auto& vi : objets_) {
        if (vi->NombreDePlaces() > n) break;
        if (vi->NombreDePlaces() == n && vi->ValeursPlaces == nullptr) {
            vi->ValeursPlaces = &ValeursPlaces;
            return vi.get();
        }
    }
    return nullptr;
}

void TReserveVI::Detacher(const TValeursPlaces* ValeursPlaces) {
    for (auto& vi : objets_)
        if (vi->ValeursPlaces == ValeursPlaces) vi->ValeursPlaces = nullptr;
}

TValeursIntermediaires* TReserveVI::Deposer(std::unique_ptr<TValeursIntermediaires> VI) {
    const std::uint32_t n = VI->NombreDePlaces();
    auto it =
        std::find_if(objets_.begin(), objets_.end(), [n](const std::unique_ptr<TValeursIntermediaires>& o) {
            return o->NombreDePlaces() > n;
        });
    return objets_.insert(it, std::move(VI))->get();
}

namespace {
std::vector<std::unique_ptr<TCumulParPlace>>& PileCumulsValeursPlaces() {
    static std::vector<std::unique_ptr<TCumulParPlace>> pile;
    return pile;
}
} // namespace

TReserveVI& ReserveVI() {
    static TReserveVI reserve;
    return reserve;
}

std::unique_ptr<TCumulParPlace> ObtenirCumul(const TypeDimensionsGrille& Grille) {
    auto& pile = PileCumulsValeursPlaces();
    if (pile.empty()) return std::make_unique<TCumulParPlace>(Grille);
    std::unique_ptr<TCumulParPlace> c = std::move(pile.back());
    pile.pop_back();
    c->Redimensionner(Grille);
    return c;
}

void RendreCumul(std::unique_ptr<TCumulParPlace>& Cumul) {
    if (!Cumul) return;
    Cumul->Vider();
    PileCumulsValeursPlaces().push_back(std::move(Cumul));
}

int NombreCumulsEnPile() {
    return int(PileCumulsValeursPlaces().size());
}

#undef ZEF_CLONES_VALEURS_PLACES
