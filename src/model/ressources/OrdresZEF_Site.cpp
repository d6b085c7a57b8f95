#include "model/ressources/OrdresZEF_Site.h"

#include "database/ModificationChamp.h"
#include "database/RegistreDependants.h"

#include <algorithm>
#include <cstring>

// ---- Sites ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresSite() {
    static const auto regles = TDeclarationReglesOrdres<TArticleSite>(ModuleSite).Construire();
    return regles;
}

TOrdresTable<TArticleSite> OrdresSite(TNetSite& table) {
    return TOrdresTable<TArticleSite>(table, ReglesOrdresSite());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerSiteSurModele(TNetSite& table, const TArticleSite& modele, std::uint8_t mode) {
    return OrdresSite(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierNomSite(TNetSite& table, const QString& nom,
                                                             std::uint8_t mode) {
    TModificationChamp<TArticleSite> m =
        OrdresSite(table).Modification(&TArticleSite::Nom, TypeChaineCourte<30>(nom.left(30)));
    m.VerifierArgument = [nom = nom.left(30)](TNetTableEntite<TArticleSite>& t, std::uint32_t site, bool) {
        const std::uint32_t existant = static_cast<TNetSite&>(t).NumeroSiteParNom(nom);
        if (existant != 0 && existant != site)
            DeclencherErreurParCode(CodeArticleExistant, std::int32_t(existant));
    };
    return std::make_unique<
        TOrdreModificationChamp<TNetTableEntite<TArticleSite>, TModificationChamp<TArticleSite>>>(
        table, std::move(m), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierCouleurSite(TNetSite& table, std::int32_t couleur,
                                                                 std::uint8_t mode) {
    return OrdresSite(table).Modifier(&TArticleSite::Couleur, couleur, mode);
}

std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierCouleurTableauSites(TNetSite& table,
                                                                        TArrayOfNumero* sites,
                                                                        std::int32_t couleur,
                                                                        std::uint8_t mode) {
    return OrdresSite(table).ModifierTableau(sites, &TArticleSite::Couleur, couleur, mode);
}

TOrdreCreerSite::TOrdreCreerSite(TNetSite& table, const QString& nom, std::int32_t couleur, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), nom_(nom.left(30)), couleur_(couleur) {}

void TOrdreCreerSite::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerSite::Traiter() {
    TArticleSite article;
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.Nom = nom_;
    article.Couleur = couleur_;
    auto modele = OrdreCreerSiteSurModele(table_, article, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

TOrdreCreerSitesParDefaut::TOrdreCreerSitesParDefaut(TNetSite& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerSitesParDefaut::Traiter() {
    if (table_.Handle() == nullptr || table_.NumeroSiteParDefaut() != 0) return {};
    TArticleSite article;
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.Nom = QStringLiteral("Principal");
    article.Couleur = CouleurSiteParDefaut;
    article.EstParDefaut = true;
    const IResultat r = OrdreCreerSiteSurModele(table_, article, GetMode())->Executer();
    IResultatParCode cumul;
    if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleSite, CodeCreationImpossible, -1);
    return cumul;
}

TOrdreSupprimerSite::TOrdreSupprimerSite(TNetSite& table, bool forcerSiParDefaut, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), forcer_(forcerSiParDefaut) {}

IResultat TOrdreSupprimerSite::Traiter() {
    const std::uint32_t site = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, std::int32_t(site), [this, site]() -> IResultat {
        LireArticleCible();
        if (!forcer_ && table_.Courant().EstParDefaut)
            DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(site));
        // The default site replaces it in the rooms; none when it is the one deleted.
        std::uint32_t defaut = table_.NumeroSiteParDefaut();
        if (defaut == site) defaut = 0;
        const TSuppressionReferencee suppression{table_.Base(), table_.Nom(), site, defaut, GetMode()};
        VerifierRefusDependants(suppression);
        if (GetMode() == ModeVerifier) return {};
        TraiterDependants(suppression);
        if (EstEchec(table_.SupprimerArticle(site)))
            DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(site));
        return {};
    });
}

TOrdreSupprimerTableauDeSites::TOrdreSupprimerTableauDeSites(TNetSite& table, TArrayOfNumero* sites,
                                                             std::uint8_t mode)
    : TOrdreTableauUnitaire(
          sites, table, ModuleSite, CodeSuppressionImpossible,
          [&table](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerSite>(table, false, m);
          },
          mode) {}

// ---- Travel times ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresTrajetSite() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleTrajetSite> d(ModuleTrajetSite);
        d.VerifierCreation([](TNetTableEntite<TArticleTrajetSite>& t, const TArticleTrajetSite& a) {
            if (a.SiteA == 0 || !ArticleVivant(t.Base(), QStringLiteral("SITE"), a.SiteA))
                DeclencherErreurParCode(CodeSiteAInexistant, std::int32_t(a.SiteA));
            if (a.SiteB == 0 || !ArticleVivant(t.Base(), QStringLiteral("SITE"), a.SiteB))
                DeclencherErreurParCode(CodeSiteBInexistant, std::int32_t(a.SiteB));
            // An existing pair is an index refusal here, not an existing record.
            const std::uint32_t existant = static_cast<TNetTrajetSite&>(t).NumeroTrajetSite(a.SiteA, a.SiteB);
            if (existant != 0) DeclencherErreurParCode(CodeCreationImpossible, std::int32_t(existant));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleTrajetSite> OrdresTrajetSite(TNetTrajetSite& table) {
    return TOrdresTable<TArticleTrajetSite>(table, ReglesOrdresTrajetSite());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerTrajetSiteSurModele(TNetTrajetSite& table, const TArticleTrajetSite& modele, std::uint8_t mode) {
    return OrdresTrajetSite(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerTrajetSite(TNetTrajetSite& table, std::uint32_t siteA,
                                                                  std::uint32_t siteB, TypeDuree duree,
                                                                  std::uint8_t mode) {
    TArticleTrajetSite a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.SiteA = siteA;
    a.SiteB = siteB;
    a.DureeTrajet = duree.Valeur;
    return OrdreCreerTrajetSiteSurModele(table, a, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDureeTrajetTrajetSite(TNetTrajetSite& table, TypeDuree duree, std::uint8_t mode) {
    return OrdresTrajetSite(table).Modifier(&TArticleTrajetSite::DureeTrajet, duree.Valeur, mode);
}

std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierDureeTrajetTableauTrajetsSite(TNetTrajetSite& table,
                                                                                  TArrayOfNumero* trajets,
                                                                                  TypeDuree duree,
                                                                                  std::uint8_t mode) {
    return OrdresTrajetSite(table).ModifierTableau(trajets, &TArticleTrajetSite::DureeTrajet, duree.Valeur,
                                                   mode);
}

namespace {

// The sites of the base in ident order (index 1).
std::vector<std::uint32_t> SitesParIdent(TNetTrajetSite& trajets) {
    TNetSite* sites = TableSite(trajets.Base());
    if (sites == nullptr || sites->Handle() == nullptr) return {};
    return sites->Handle()->XiListerNumeros(1);
}

} // namespace

TOrdreCreerTrajetsSitesDuSite::TOrdreCreerTrajetsSitesDuSite(TNetTrajetSite& table, std::uint32_t site,
                                                             std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), site_(site) {}

IResultat TOrdreCreerTrajetsSitesDuSite::Traiter() {
    if (!ArticleVivant(table_.Base(), QStringLiteral("SITE"), site_))
        return std::make_shared<TResultatParCode>(ModuleTrajetSite, CodeElementInexistant,
                                                  std::int32_t(site_));
    if (GetMode() == ModeVerifier) return {};
    IResultatParCode cumul;
    for (const std::uint32_t autre : SitesParIdent(table_)) {
        if (autre == site_) continue;
        CumulerResultat(OrdreCreerTrajetSite(table_, site_, autre, TypeDuree(0.0), ModeFaire)->Executer(),
                        cumul);
        CumulerResultat(OrdreCreerTrajetSite(table_, autre, site_, TypeDuree(0.0), ModeFaire)->Executer(),
                        cumul);
    }
    return cumul;
}

TOrdreCreerTrajetsSitesDesSitesExistants::TOrdreCreerTrajetsSitesDesSitesExistants(TNetTrajetSite& table,
                                                                                   std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerTrajetsSitesDesSitesExistants::Traiter() {
    if (GetMode() == ModeVerifier) return {};
    IResultatParCode cumul;
    for (const std::uint32_t site : SitesParIdent(table_)) {
        TOrdreCreerTrajetsSitesDuSite ordre(table_, site, ModeFaire);
        CumulerResultat(ordre.Executer(), cumul);
    }
    return cumul;
}
