// The sites of a school (table SITE) and the travel times between them (table TRAJETSITE).
//
// A school may teach on several sites; each has a colour for grids and prints, and one is the default
// site, which every room without another site gets. A travel time is directed: from SiteA to SiteB,
// one record per ordered pair, so that the orders creating the travel times of a site create both
// directions.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Domaine.h"
#include "core/Duree.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

struct TArticleSite {
    std::uint32_t Ident;
    TypeChaineCourte<30> Nom;
    std::int32_t Couleur; // TColor
    bool EstParDefaut;
};

inline constexpr std::uint32_t TailleArticleFichierSite = 71;
// Red, green and blue 192: the default site's light grey.
inline constexpr std::int32_t CouleurSiteParDefaut = 12632256;

struct TArticleTrajetSite {
    std::uint32_t Ident;
    std::uint32_t SiteA; // from
    std::uint32_t SiteB; // to
    double DureeTrajet;  // days
};

inline constexpr std::uint32_t TailleArticleFichierTrajetSite = 20;

std::shared_ptr<const TDescriptionTable> DescriptionSite();
std::shared_ptr<const TDescriptionTable> DescriptionTrajetSite();

// Indexes: 2 the name (unique, letter case ignored), 3 EstParDefaut.
class TNetSite : public TNetTableEntite<TArticleSite> {
public:
    explicit TNetSite(INetBaseTables& base, int slot = -1);
    ~TNetSite() override;

    static std::unique_ptr<TNetSite> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // Runs TOrdreCreerSitesParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    bool SiteExiste(std::uint32_t numero) const;
    std::uint32_t NombreDeSites() const { return Nombre(); }
    // Cursor preserved; 0 when no site is the default one.
    std::uint32_t NumeroSiteParDefaut();
    // Cursor preserved; 0 when no site has exactly that key of index 2.
    std::uint32_t NumeroSiteParNom(const QString& nom);
    std::uint32_t IdentDeSite(std::uint32_t numero) const;
    std::uint32_t NumeroDeSiteParIdent(std::uint32_t ident) const;
    // "" / 0 for a missing site.
    QString NomDeSite(std::uint32_t numero) const;
    std::int32_t CouleurDeSite(std::uint32_t numero) const;
    bool EstSiteParDefaut(std::uint32_t numero) const;

    // "Site :" then "N°%d;", "Ident = %d;", "Nom = '%s';", "Couleur = %8X;" for fields 0 to 3 asked.
    QString DumpSiteCourant(std::uint8_t champs, const QString& suffixe, int indentation);
    QString DumpSite(std::uint32_t numero, std::uint8_t champs, const QString& suffixe, int indentation);

private:
    TInscriptionSlot<TNetSite> inscription_;
};

// Indexes: 2 (SiteA, SiteB) unique, 3 (SiteB, SiteA).
class TNetTrajetSite : public TNetTableEntite<TArticleTrajetSite> {
public:
    explicit TNetTrajetSite(INetBaseTables& base, int slot = -1);
    ~TNetTrajetSite() override;

    static std::unique_ptr<TNetTrajetSite> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                      int slot);

    bool TrajetSiteExiste(std::uint32_t numero) const;
    // The travel time of the ordered pair; false when no record holds it. Cursor preserved.
    bool DureeTrajetEntreSites(std::uint32_t siteA, std::uint32_t siteB, TypeDuree& duree);
    // The record of the ordered pair, 0 when none. Cursor preserved.
    std::uint32_t NumeroTrajetSite(std::uint32_t siteA, std::uint32_t siteB);
    // The records that involve the site: first those that leave it (index 2), then those that reach it
    // (index 3). Cursor preserved.
    std::vector<std::uint32_t> TrajetsDuSite(std::uint32_t site);

    // "TrajetSite :" then "N°%d;", "Ident = %d;", "SiteA = %d;", "SiteB = %d;", "DureeTrajet = %s;"
    // for fields 0 to 4 asked; with sousDump, the dumps of both sites follow.
    QString DumpTrajetSiteCourant(std::uint8_t champs, const QString& suffixe, int indentation,
                                  bool sousDump = false);

private:
    TInscriptionSlot<TNetTrajetSite> inscription_;
};

extern THandlesTable<TNetSite> HandlesSite;
extern THandlesTable<TNetTrajetSite> HandlesTrajetSite;
TNetSite* SitesBaseCourante();
TNetSite* TableSite(INetBaseTables& base);
TNetTrajetSite* TableTrajetSite(INetBaseTables& base);

// On the current base; 0 when it has no site table or no default site.
std::uint32_t NumeroSiteParDefaut();

// On the current base: the course's own site when it has one, otherwise the site of the first of its
// rooms on Semaines that has one; 0 when none (or no such course).
std::uint32_t SiteDeCours(std::uint32_t cours, const TDomaine& semaines);
// The same for the current course.
std::uint32_t SiteDeCoursCourant(const TDomaine& semaines);

// A travel record whose sites are not live sites, or are the same site, is deleted after loading with
// "Suppression du trajet site " or "Suppression impossible pour le trajet site " and its dump.
class TVerificateurSiteADeTrajetSite : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurSiteBDeTrajetSite : public TVerificateurSiteADeTrajetSite {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurSiteAEtBDeTrajetSite : public TVerificateurSiteADeTrajetSite {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};

// The site's merge rules, its default record for the school tables, and the rules of what depends on
// a deleted site (courses lose it, rooms get the default site, its travel records go). Idempotent.
void EnregistrerServicesSite();
