// The precisions PRECISION of bases written before version 14: what a teacher of a simple course takes
// of the course's resources (a group, a class, a class part, some of its rooms). Newer bases keep these
// as complex courses, so the table exists only while such a base is read; the conversion of older bases
// then turns each course's precisions into its complex-course model.
#pragma once
#include "database/TableNet.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>

struct TArticlePrecision {
    std::uint32_t Ident;
    std::uint32_t RelationCoursRessource; // the teacher's RELATIONCOURSRESSOURCE record
    std::uint32_t Cours;                  // COURS
    std::uint32_t Professeur;             // PROFESSEUR
    std::uint32_t Ressource;              // in the table of its kind
    std::uint32_t Nombre;                 // used for rooms
    TypeGenreRessource GenreRessource;
};

inline constexpr std::uint32_t TailleArticleFichierPrecision = 28;

std::shared_ptr<const TDescriptionTable> DescriptionPrecisionAvant14();

// Indexes: 2 (RelationCoursRessource, GenreRessource, Ressource), 3 (Cours, GenreRessource, Ressource,
// Professeur), 4 (GenreRessource, Ressource, Cours).
class TNetPrecisionAvant14 : public TNetTableEntite<TArticlePrecision> {
public:
    explicit TNetPrecisionAvant14(INetBaseTables& base, int slot = -1);
    ~TNetPrecisionAvant14() override;

    // "TNetPrecisionAvant14" for a file whose first version number is below 14; empty for any other.
    static QString ClassePourVersion(const TypeVersion& version);
    // nullptr when ClassePourVersion gives none.
    static std::unique_ptr<TNetPrecisionAvant14> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                            int slot);

    // Each precision of the course in index-3 order, made current before Traitement; the next one is
    // noted first, so Traitement may move the cursor. Stops on the first true, which is answered. The
    // cursor is restored.
    bool ParcourirPrecisionsDuCours(std::uint32_t Cours, const std::function<bool()>& Traitement);

private:
    TInscriptionSlot<TNetPrecisionAvant14> inscription_;
};

extern THandlesTable<TNetPrecisionAvant14> HandlesPrecisionAvant14;
// The table of that base; nullptr when it has none (a base of version 14 or later).
TNetPrecisionAvant14* TablePrecisionAvant14(INetBaseTables& base);

// Bits of AvecPrecisionsAConvertir.
enum : std::uint8_t {
    PrecisionsDuCours = 1,            // the course has precision records
    PrecisionsProfesseursDuCours = 2, // a teacher record differs from the defaults (its label included)
    PrecisionsRepartitionDuCours = 4, // the course's ModeRepartition is not 0
};
// What course Cours of that base has to convert (cursors preserved).
std::uint8_t AvecPrecisionsAConvertir(INetBaseTables& base, std::uint32_t Cours);

// The table is created with the tables of a single-file base (once per process).
void EnregistrerPrecisionsAvant14();
