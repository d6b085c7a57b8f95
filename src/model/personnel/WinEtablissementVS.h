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
    // Exact searches (index 2 ignoring case, index 1); the row found becomes current. The protected
    // row (empty name) stands for no default: ChercherEtablissementVSParDefaut is always false.
    bool ChercherEtablissementVSParNom(const QString& nom);
    bool ChercherEtablissementVSParIdent(std::uint32_t ident);
    static constexpr bool ChercherEtablissementVSParDefaut() { return false; }
    static constexpr std::uint32_t NumeroEtablissementVSVide() { return 0; }
    // The current row's name is empty.
    bool EstEtablissementVSParDefaut();
    // 0, "" and false when absent; position preserved.
    std::uint32_t IdentDEtablissementVS(std::uint32_t numero) const;
    std::uint32_t NumeroEtablissementVSDIdent(std::uint32_t ident) const;
    bool EtablissementVSExiste(std::uint32_t numero) const;
    QString NomDEtablissementVS(std::uint32_t numero) const;
    QString NomEtablissementVSCourant() { return Courant().Nom.VersChaine(); }
    std::uint32_t NombreEtablissementsVS() const { return Nombre(); }
    // Usage reasons of the current row asked in `verifications`: bit 0 its name is empty, bit 1 a
    // teacher serves there; the last answer is kept. EstEtablissementVSUtilise asks both.
    std::uint32_t UtilisationsEtablissementVS(std::uint32_t verifications);
    std::uint32_t DernieresUtilisations() const { return utilisations_; }
    bool EstEtablissementVSUtilise() { return UtilisationsEtablissementVS(3) != 0; }
    // "EtablissementVS" right-aligned in `indentation`, " :" and the fields asked (bits 1 "N°",
    // 2 Ident, 4 Nom), then the suffix; by number, an absent row gives the missing-record line.
    QString DumpEtablissementVSCourant(std::uint32_t champs, const QString& suffixe, int indentation);
    QString DumpEtablissementVS(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                int indentation);

private:
    TInscriptionSlot<TNetEtablissementVS> inscription_;
    std::uint32_t utilisations_ = 0;
};

extern THandlesTable<TNetEtablissementVS> HandlesEtablissementVS;
TNetEtablissementVS* TableEtablissementVS(INetBaseTables& base);
