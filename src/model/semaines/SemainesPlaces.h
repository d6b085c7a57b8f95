// Week sets and places of the week grid.
//
// A course is located by a place (one slot of the week grid) and a week set (TDomaine). Three place
// numberings are in use:
// - grid place: grid day x PlacesParJour + place in day, 0 .. PlacesParSemaine - 1 (the grid shows
//   the open days only, in week order); NONPLACE (= PlacesParSemaine) is "no place";
// - week place: day of the week (0..6 from the base's first day) x PlacesParJour + place in day;
// - absolute place: week place + (week - 1) x 7 x PlacesParJour, weeks counted from 1.
// The grid's dimensions, open days and free half-days are read from the information record of the
// base slot (the current one unless a slot is given).
//
// Main thread only.
#pragma once
#include "core/Associations.h"
#include "core/Domaine.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

struct TypeInfosBase;

// ---- Week sets ----

// Week set as one 64-bit word (bit n = week n), and back; the engine combines sets this way.
// (The 8 bytes are little-endian, as the host's words.)
static_assert(std::endian::native == std::endian::little);
inline std::uint64_t MotDomaine(const TDomaine& d) {
    std::uint64_t m;
    std::memcpy(&m, d.Octets, sizeof m);
    return m;
}
inline TDomaine DomaineDeMot(std::uint64_t m) {
    TDomaine d;
    std::memcpy(d.Octets, &m, sizeof m);
    return d;
}
inline constexpr std::uint64_t MotMasqueDomaine = 0x001FFFFFFFFFFFFEull; // weeks 1..52
// The weeks of both sets among weeks 1..52.
inline TDomaine InterSemainesValides(const TDomaine& a, const TDomaine& b) {
    return DomaineDeMot(MotDomaine(a) & MotDomaine(b) & MotMasqueDomaine);
}
inline constexpr std::uint64_t MotSemaines0a55 = 0x00FFFFFFFFFFFFFFull;

// Order of week sets as values: equal under MasqueDomaine compare equal; otherwise, scanning weeks
// 1 to 52 upwards, the set that alone holds the first differing week sorts first.
template <> struct TOrdre<TDomaine> {
    static int Comparer(const TDomaine& a, const TDomaine& b) {
        const std::uint64_t x = MotDomaine(a) & MotMasqueDomaine;
        const std::uint64_t y = MotDomaine(b) & MotMasqueDomaine;
        const std::uint64_t diff = x ^ y;
        if (diff == 0) return 0;
        const std::uint64_t premiere = diff & (~diff + 1);
        return (x & premiere) != 0 ? -1 : 1;
    }
};

// One week set per place (or per small index), in one contiguous array.
class TTableauDomaine {
public:
    explicit TTableauDomaine(int Nombre = 0) : elements_(std::size_t(Nombre > 0 ? Nombre : 0), 0) {}

    int Nombre() const { return int(elements_.size()); }
    void Element(int Indice, TDomaine& Domaine) const { Domaine = DomaineDeMot(Mot(Indice)); }
    void Affecter(int Indice, const TDomaine& Domaine) { Mot(Indice) = MotDomaine(Domaine); }
    void Vider();
    void Remplir(const TDomaine& Domaine);
    // Elements of the common prefix := the source's; the rest unchanged.
    void Copier(const TTableauDomaine& Source);
    // Adds week Semaine (ignored above 55; not masked).
    void InclureSemaine(int Semaine, int Indice);
    // Element := (element or Domaine) and MasqueDomaine.
    void AjouterDomaine(const TDomaine& Domaine, int Indice);
    // On the common prefix: element := element and source's element and MasqueDomaine.
    void Intersecter(const TTableauDomaine& Source);
    bool ContientSemaine(int Indice, int Semaine) const;

    // The element as a 64-bit word; indices 0 .. Nombre() - 1 (checked in debug builds).
    std::uint64_t Mot(int Indice) const {
        assert(Indice >= 0 && std::size_t(Indice) < elements_.size());
        return elements_[std::size_t(Indice)];
    }
    std::uint64_t& Mot(int Indice) {
        assert(Indice >= 0 && std::size_t(Indice) < elements_.size());
        return elements_[std::size_t(Indice)];
    }

private:
    std::vector<std::uint64_t> elements_;
};

// Number -> week set, unique keys, the empty set as default: a key is kept only while its set holds
// a week of 1..52.
class TAssociationCardinalDomaine : public TAssoc<quint32, TDomaine> {
public:
    TAssociationCardinalDomaine() : TAssoc<quint32, TDomaine>(TDomaine{}, false, true) {}

    void Element(quint32 Cle, TDomaine& Domaine) const { Domaine = TAssoc::Element(Cle); }
    using TAssoc::Element;
    void AjouterSemaine(quint32 Cle, int Semaine, TDomaine& Resultat);
    void AjouterDomaine(quint32 Cle, const TDomaine& Domaine, TDomaine& Resultat);
    void RetirerDomaine(quint32 Cle, const TDomaine& Domaine, TDomaine& Resultat);

    // Walk in increasing key order; False at the end, which resets the walk.
    bool Premier(quint32& Cle, TDomaine& Domaine);
    bool Suivant(quint32& Cle, TDomaine& Domaine);

private:
    std::optional<Curseur> curseur_;
};

// ---- Places ----

// The information record of a slot (negative: the current base's).
const TypeInfosBase& InfosGrille(int NumeroBase = -1);

// One past the last grid place: the place of what is not placed.
std::uint32_t NONPLACE(int NumeroBase = -1);
std::uint32_t NombrePlacesSemaine(int NumeroBase = -1);
std::uint32_t PlaceSemaineDePlaceOuvree(std::uint32_t Place, int NumeroBase = -1);
// NONPLACE and Ouvert false when the week place's day is not open.
std::uint32_t PlaceOuvreeDePlaceSemaine(std::uint32_t Place, bool& Ouvert, int NumeroBase = -1);
std::int32_t PlaceAbsolueSemaine(std::uint32_t Place, std::int32_t Semaine, int NumeroBase = -1);
// The place lies in a free half-day of its grid day; midday places only when both half-days are.
bool EstPlaceDansDemiJourLibre(std::uint32_t Place, int NumeroBase = -1);
std::int32_t NombrePlacesDemiJoursLibres(int NumeroBase = -1);
std::int32_t NombreDemiJoursNonLibres(int NumeroBase = -1);

// The same on a given record.
std::uint32_t PlaceSemaineDePlaceOuvree(const TypeInfosBase& Infos, std::uint32_t Place);
std::uint32_t PlaceOuvreeDePlaceSemaine(const TypeInfosBase& Infos, std::uint32_t Place, bool& Ouvert);
bool EstPlaceDansDemiJourLibre(const TypeInfosBase& Infos, std::uint32_t Place);
std::int32_t NombrePlacesDemiJoursLibres(const TypeInfosBase& Infos);
std::int32_t NombreDemiJoursNonLibres(const TypeInfosBase& Infos);

// Registers the serialisable classes of this area (the closing half-days).
void EnregistrerSemainesPlaces();
