// The table ETABLISSEMENTVS of one base: the other establishments where a teacher also serves, one name
// per row (unique ignoring case). A row with an empty name is the table's protected row: it keeps its
// name (8) and is deleted only when forced (40). The teachers of a deleted row get none (registry of
// dependants, EnregistrerPersonnel).
#pragma once
#include "core/ChaineCourte.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

struct TArticleEtablissementVS {
    std::uint32_t Ident;
    TypeChaineCourte100 Nom;
};

constexpr std::int32_t ModuleEtablissementVS = 34;

std::shared_ptr<const TDescriptionTable> DescriptionEtablissementVS();
// Creation: 39 for a name held; a name held by another row on renaming: 4.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresEtablissementVS(bool forcerSiParDefaut = false);

class TNetEtablissementVS : public TNetTableEntite<TArticleEtablissementVS> {
public:
    explicit TNetEtablissementVS(INetBaseTables& base, int slot = -1);
    ~TNetEtablissementVS() override;
    static std::unique_ptr<TNetEtablissementVS> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot);
    TOrdresTable<TArticleEtablissementVS> Ordres(bool forcerSiParDefaut = false) {
        return TOrdresTable<TArticleEtablissementVS>(*this, ReglesOrdresEtablissementVS(forcerSiParDefaut));
    }
    // The name cut to 100 characters.
    std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreer(const QString& nom, std::uint8_t mode);
    std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierNom(const QString& nom, std::uint8_t mode);
    // Index 2 (case ignored): the row becomes current.
    bool ChercherParNom(const QString& nom);
    QString NomDe(std::uint32_t numero) const;
    QString DumpEtablissementVS(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                int indentation);

private:
    TInscriptionSlot<TNetEtablissementVS> inscription_;
};

extern THandlesTable<TNetEtablissementVS> HandlesEtablissementVS;
TNetEtablissementVS* TableEtablissementVS(INetBaseTables& base);
