// The orders of the families (module 35), sub-families (module 151) and memberships (module 98).
//
// Families: create (a name and a kind, or on a model), rename, delete (its sub-families and their
// memberships, then its other memberships, through the registry of dependants). Sub-families: create,
// rename, delete (its memberships). Memberships: create, associate an element with a sub-family (moves
// it when it already has a sub-family of that family), change on a model, delete.
#pragma once
#include "database/OrdresTable.h"
#include "model/ressources/WinFamille.h"

constexpr std::int32_t ModuleFamille = 35;
constexpr std::int32_t ModuleSousFamille = 151;
constexpr std::int32_t ModuleRelationFamille = 98;
constexpr std::int32_t CodeSousFamilleInexistante = 49;
constexpr std::int32_t CodeFamilleInexistante = 50;

// Creation of a family: 5 (with the kind as number) for a kind the base does not keep
// (GenreFamilleConserve), 39 for a family of that kind and name (letter case ignored).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresFamille();
TOrdresTable<TArticleFamille> OrdresFamille(TNetFamille& table);
// Creation of a sub-family: 50 when its family is not live, 39 for a name its family already holds.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresSousFamille();
TOrdresTable<TArticleSousFamille> OrdresSousFamille(TNetSousFamille& table);
// Creation of a membership, checked in this order: 50 family absent, 49 sub-family absent, 3 the element
// is not a live record of the table of the sub-family's kind, 39 the element already has a membership
// of that family.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationFamille();
TOrdresTable<TArticleRelationFamille> OrdresRelationFamille(TNetRelationFamille& table);

// The name cut to 30 characters, the kind the low byte of Genre.
std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerFamille(TNetFamille& table, const QString& nom,
                                                               int genre, std::uint8_t mode);
// On the table's current family: 3 when missing, 4 when another family of the kind has that name.
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierNomFamille(TNetFamille& table, const QString& nom,
                                                                std::uint8_t mode);
std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerSousFamille(TNetSousFamille& table, const QString& nom,
                                                                   std::uint32_t famille, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierNomSousFamille(TNetSousFamille& table,
                                                                    const QString& nom, std::uint8_t mode);
// The membership of the element in the sub-family, its Famille the sub-family's family.
std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerRelationFamille(TNetRelationFamille& table,
                                                                       std::uint32_t sousFamille,
                                                                       std::uint32_t element,
                                                                       std::uint8_t mode);

// On the target membership (the table's current one, or the one given to ExecuterSurArticle): the
// creation's checks 50, 49 and 3 on the model; 39 when another membership holds the model's (family,
// element); 3 for a missing target; then the model's Element, Famille and SousFamille are written, the
// target's Ident kept (4 when the write fails).
class TOrdreModifierRelationFamilleSurModele : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierRelationFamilleSurModele(TNetRelationFamille& table, const TArticleRelationFamille& modele,
                                           std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationFamille; }

protected:
    IResultat Traiter() override;

private:
    TNetRelationFamille& table_;
    TArticleRelationFamille modele_;
};

// The element put into the sub-family: when it already has a membership of the sub-family's family that
// membership moves to the sub-family, otherwise one is created. The membership's number is answered by
// GetArticleCree.
class TOrdreAssocierSousFamilleAElement : public TOrdreDBReseauCreation {
public:
    TOrdreAssocierSousFamilleAElement(TNetRelationFamille& table, std::uint32_t sousFamille,
                                      std::uint32_t element, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleRelationFamille; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetRelationFamille& table_;
    std::uint32_t sousFamille_;
    std::uint32_t element_;
};
