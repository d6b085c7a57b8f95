// The orders of the sites (module 148) and of the travel times between sites (module 155).
//
// Sites: create (from a name and a colour, or on a model), rename, recolour, delete (the default site
// only when forced; its courses lose it, its rooms get the default site, its travel times go).
// Travel times: create one ordered pair, create both directions between a site and every other site,
// change the duration, delete.
#pragma once
#include "database/OrdresTable.h"
#include "model/ressources/WinSite.h"

constexpr std::int32_t ModuleSite = 148;
constexpr std::int32_t ModuleTrajetSite = 155;
constexpr std::int32_t CodeSiteAInexistant = 144;
constexpr std::int32_t CodeSiteBInexistant = 145;

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresSite();
TOrdresTable<TArticleSite> OrdresSite(TNetSite& table);
// Creation on a model: 39 for a name already held (letter case ignored), 5 when the index refuses.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerSiteSurModele(TNetSite& table, const TArticleSite& modele, std::uint8_t mode);
// On the table's current site. The name is cut to 30 characters; another site of that name (letter
// case ignored) refuses with 39, a missing site with 3, a refused write with 4.
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierNomSite(TNetSite& table, const QString& nom,
                                                             std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierCouleurSite(TNetSite& table, std::int32_t couleur,
                                                                 std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierCouleurTableauSites(TNetSite& table,
                                                                        TArrayOfNumero* sites,
                                                                        std::int32_t couleur,
                                                                        std::uint8_t mode);

class TOrdreCreerSite : public TOrdreDBReseauCreation {
public:
    // The name is cut to 30 characters; the site is not the default one.
    TOrdreCreerSite(TNetSite& table, const QString& nom, std::int32_t couleur, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleSite; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetSite& table_;
    QString nom_;
    std::int32_t couleur_;
};

// "Principal", light grey, the default site, when no site is the default one; a refused creation is
// answered under 5.
class TOrdreCreerSitesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerSitesParDefaut(TNetSite& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleSite; }

protected:
    IResultat Traiter() override;

private:
    TNetSite& table_;
};

// On the table's current site: 3 when missing, 40 for the default site unless forced; then what
// depends on it (registered rules: its courses lose it, its rooms get the default site, its travel
// times go; a failure ends the deletion under 9), then the record (9).
class TOrdreSupprimerSite : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerSite(TNetSite& table, bool forcerSiParDefaut, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleSite; }

protected:
    IResultat Traiter() override;

private:
    TNetSite& table_;
    bool forcer_;
};

// TOrdreSupprimerSite, not forced, on each site of the array (failures under 9).
class TOrdreSupprimerTableauDeSites : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDeSites(TNetSite& table, TArrayOfNumero* sites, std::uint8_t mode);
};

// ---- Travel times ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresTrajetSite();
TOrdresTable<TArticleTrajetSite> OrdresTrajetSite(TNetTrajetSite& table);
// 144 when SiteA is not a live site, 145 for SiteB, 5 for a pair that exists or a refused creation.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerTrajetSiteSurModele(TNetTrajetSite& table, const TArticleTrajetSite& modele, std::uint8_t mode);
std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerTrajetSite(TNetTrajetSite& table, std::uint32_t siteA,
                                                                  std::uint32_t siteB, TypeDuree duree,
                                                                  std::uint8_t mode);
// On the table's current record: 3 when missing, 4 for a refused write.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDureeTrajetTrajetSite(TNetTrajetSite& table, TypeDuree duree, std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierDureeTrajetTableauTrajetsSite(TNetTrajetSite& table,
                                                                                  TArrayOfNumero* trajets,
                                                                                  TypeDuree duree,
                                                                                  std::uint8_t mode);

// For every other site in ident order, the pairs (site, other) and (other, site) with a duration of
// 0; 3 for a missing site. Nothing in ModeVerifier; ModeVerifierPuisFaire runs as ModeFaire. The
// refusals of the creations (existing pairs included) are gathered in the result.
class TOrdreCreerTrajetsSitesDuSite : public TOrdreDBReseauModal {
public:
    TOrdreCreerTrajetsSitesDuSite(TNetTrajetSite& table, std::uint32_t site, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleTrajetSite; }

protected:
    IResultat Traiter() override;

private:
    TNetTrajetSite& table_;
    std::uint32_t site_;
};

// TOrdreCreerTrajetsSitesDuSite for every site in ident order, their refusals gathered.
class TOrdreCreerTrajetsSitesDesSitesExistants : public TOrdreDBReseauModal {
public:
    TOrdreCreerTrajetsSitesDesSitesExistants(TNetTrajetSite& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleTrajetSite; }

protected:
    IResultat Traiter() override;

private:
    TNetTrajetSite& table_;
};
