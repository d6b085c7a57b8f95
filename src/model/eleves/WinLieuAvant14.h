// The places of birth LIEU of bases written before version 14: a name ("town" or "town (department)")
// and a country. Newer bases keep a town of birth (VILLE) in the student record instead, so the table
// exists only while such a base is read: the student records of those versions hand over the pair
// (place ident, student ident), and once the whole base is loaded each place becomes a town (found or
// created) that its students take as their town of birth.
#pragma once
#include "core/ChaineCourte.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

struct TArticleLieu {
    std::uint32_t Ident;
    TypeChaineCourte30 Nom;
    std::uint32_t Pays; // PAYS, 0 = none
};

inline constexpr std::uint32_t TailleArticleFichierLieu = 40;

std::shared_ptr<const TDescriptionTable> DescriptionLieuAvant14();

// Indexes: 2 Nom (letter case ignored, equal names accepted), 3 Pays.
class TNetLieuAvant14 : public TNetTableEntite<TArticleLieu> {
public:
    explicit TNetLieuAvant14(INetBaseTables& base, int slot = -1);
    ~TNetLieuAvant14() override;

    // "TNetLieuAvant14" for a file whose first version number is below 14; empty (no such table) for
    // any other.
    static QString ClassePourVersion(const TypeVersion& version);
    // nullptr when ClassePourVersion gives none. A new table starts with no place collected.
    static std::unique_ptr<TNetLieuAvant14> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot);

    // A student read with that place (both idents as the file holds them); a student is held once.
    void MemoriserLieuEleve(std::uint32_t lieu, std::uint32_t eleve);
    // Place ident -> student idents, as collected and not converted yet.
    const std::map<std::uint32_t, std::set<std::uint32_t>>& ElevesParLieu() const { return elevesParLieu_; }

    // The place becomes current; true on the exact ident.
    bool ChercherLieuParIdent(std::uint32_t ident);
    // 0 when absent; cursor preserved.
    std::uint32_t NumeroDeLieuParIdent(std::uint32_t ident) const;
    // The town of the place (record number in VILLE), found or created from the place's name the first
    // time and remembered; 0 when the place is missing or its name gives no town (tried again next
    // time).
    std::uint32_t VilleDeLieu(std::uint32_t lieu);
    // Takes over the pairs the student table kept aside, then gives every collected student that
    // exists the town of its place (also 0), place by place in ascending ident order; the collected
    // pairs are then forgotten, so a second run does nothing. Results are not reported.
    void ConvertirLieuxEleves();

private:
    std::map<std::uint32_t, std::set<std::uint32_t>> elevesParLieu_;
    std::map<std::uint32_t, std::uint32_t> villeParLieu_; // place record number -> town record number
    TInscriptionSlot<TNetLieuAvant14> inscription_;
};

extern THandlesTable<TNetLieuAvant14> HandlesLieuAvant14;
// The table of that base; nullptr when it has none (a base of version 14 or later).
TNetLieuAvant14* TableLieuAvant14(INetBaseTables& base);

// The conversion of the base's places, when it has a LIEU table; nothing otherwise.
void ConvertirLieuxEleves(INetBaseTables& base);

// How the students of one place get their town of birth: (base, student record numbers, town). The
// student orders register their array order here; until then each student record is changed through
// the record change of the resource tables (ServicesTablesRessources), a student missing or a town
// that does not exist (other than 0) leaving it unchanged. Called for every place, also with no
// student or town 0.
using TAffectationVilleNaissance =
    std::function<void(INetBaseTables& base, const std::vector<std::uint32_t>& eleves, std::uint32_t ville)>;
TAffectationVilleNaissance& AffectationVilleNaissanceEleves();

// Adds the conversion to the steps every base runs after it is loaded (once per process).
void EnregistrerConversionLieuxAvant14();
