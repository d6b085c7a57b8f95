// The precisions of a complex course's resources (table "WinSaisiePrecision"): one record per
// course-resource relation and precision group, saying in which form the resource belongs to the group
// and carrying the group's partition, subject, alternation, weighting, name and weeks. A deleted relation
// takes its precisions along; a deleted partition, subject, alternation or weighting leaves them on the
// default (none, the blank subject, the blank alternation, the unit weighting).
#pragma once
#include "core/ChaineCourte.h"
#include "core/Domaine.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

struct TArticleSaisiePrecision {
    std::uint32_t Ident;
    std::uint32_t RelationCoursRessource; // RELATIONCOURSRESSOURCE, required
    std::int32_t GroupePrecision;         // index of the group within the course, from 0
    TDomaine DomainePrecise;
    std::uint8_t FormePrecision;          // 0 the group's own resource, 1 alone, 2 by partition, 3 predefined
    std::uint32_t Partition;              // PARTITION, 0 none
    std::int32_t PartitionPredefinie;     // 1 or 2 (form 3)
    std::uint32_t Matiere;                // MATIERE
    std::uint32_t Alternance;             // ALTERNANCE
    std::uint32_t Ponderation;            // PONDERATION
    TypeChaineCourte255 NomGroupePrecise;
};

constexpr std::int32_t ModuleSaisiePrecision = 138;
inline constexpr std::uint32_t TailleArticleFichierSaisiePrecision = 553;

std::shared_ptr<const TDescriptionTable> DescriptionSaisiePrecision();
// Creation: 11 (-1) for a relation that does not exist or a named partition, subject, alternation or
// weighting that does not; then 39 (the existing one) for a relation and group held.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresSaisiePrecision();

class TNetSaisiePrecision : public TNetTableEntite<TArticleSaisiePrecision> {
public:
    explicit TNetSaisiePrecision(INetBaseTables& base, int slot = -1);
    ~TNetSaisiePrecision() override;
    static std::unique_ptr<TNetSaisiePrecision> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot);
    TOrdresTable<TArticleSaisiePrecision> Ordres() {
        return TOrdresTable<TArticleSaisiePrecision>(*this, ReglesOrdresSaisiePrecision());
    }

    // Index 2: the precision of (relation, group) becomes current; true when it exists.
    bool ChercherSaisiePrecision(std::uint32_t relation, std::int32_t groupe);
    // The groups of the relation's precisions, in group order.
    std::vector<std::int32_t> GroupesDeRelation(std::uint32_t relation) const;
    // The precisions of a relation, in group order.
    std::vector<std::uint32_t> SaisiesPrecisionDeRelation(std::uint32_t relation) const;
    // The precisions of the course's relations that meet the weeks.
    std::vector<std::uint32_t> ListerSaisiesPrecisionDeCours(std::uint32_t cours, const TDomaine& domaine) const;
    // Items: bit 0 "N°", 1 Ident, 2 relation, 3 group, 4 form, 5 partition, 6 predefined partition,
    // 7 subject, 8 alternation, 9 weighting, 10 weeks, 11 group name (record numbers).
    QString DumpSaisiePrecision(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                int indentation);

private:
    TInscriptionSlot<TNetSaisiePrecision> inscription_;
};

extern THandlesTable<TNetSaisiePrecision> HandlesSaisiePrecision;
TNetSaisiePrecision* TableSaisiePrecision(INetBaseTables& base);

// Its creation in the bases and what a deleted relation or reference does to it.
void EnregistrerSaisiePrecision();
