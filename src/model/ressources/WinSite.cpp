#include "model/ressources/WinSite.h"

#include "core/Dictionnaire.h"
#include "core/Textes.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/Verificateurs.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/OrdresZEF_Site.h"
#include "model/ressources/WinSalle.h"

#include <cmath>
#include <cstring>

THandlesTable<TNetSite> HandlesSite{};
THandlesTable<TNetTrajetSite> HandlesTrajetSite{};

TNetSite* SitesBaseCourante() {
    return TableDeSlot(HandlesSite, NumeroBaseCourante());
}

TNetSite* TableSite(INetBaseTables& base) {
    return dynamic_cast<TNetSite*>(base.TableXi(QStringLiteral("SITE")));
}

TNetTrajetSite* TableTrajetSite(INetBaseTables& base) {
    return dynamic_cast<TNetTrajetSite*>(base.TableXi(QStringLiteral("TRAJETSITE")));
}

std::uint32_t NumeroSiteParDefaut() {
    TNetSite* t = SitesBaseCourante();
    return t != nullptr ? t->NumeroSiteParDefaut() : 0;
}

// ---- SITE ----

std::shared_ptr<const TDescriptionTable> DescriptionSite() {
    static const auto description = [] {
        TDeclarationTable<TArticleSite> t(QStringLiteral("SITE"), QStringLiteral("TNetSite"));
        t.Champ(QStringLiteral("Nom"), &TArticleSite::Nom)
            .Champ(QStringLiteral("Couleur"), &TArticleSite::Couleur)
            .Champ(QStringLiteral("EstParDefaut"), &TArticleSite::EstParDefaut);
        t.Index(true, {t.Cle(&TArticleSite::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte<30>))});
        t.Index(false, {t.Cle(&TArticleSite::EstParDefaut)});
        t.FormatCourantCompact();
        // Older files have no default flag: the site named as the default one in the user's language is.
        t.FormatAncien(QStringLiteral("TNetSiteAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 40)
            .Champ(&TArticleSite::Ident, 0)
            .ChaineAnsi(&TArticleSite::Nom, 4, 30)
            .Champ(&TArticleSite::Couleur, 36)
            .RegleLecture([](TNetXi&, const unsigned char*, unsigned char* memoire, int, IResultat&) {
                auto& a = *reinterpret_cast<TArticleSite*>(memoire);
                a.EstParDefaut =
                    ComparerChainesSansCasse(a.Nom.VersChaine(),
                                             Traduire(QStringLiteral("WinEtatNomSiteDefaut"))) == 0;
            });
        return t.Construire();
    }();
    return description;
}

TNetSite::TNetSite(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionSite()), inscription_(HandlesSite, this, slot) {}

TNetSite::~TNetSite() = default;

std::unique_ptr<TNetSite> TNetSite::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetSite>(base, slot), version);
}

void TNetSite::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerSitesParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

bool TNetSite::SiteExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetSite::NumeroSiteParDefaut() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().EstParDefaut = true;
    Handle()->XiChercher(3);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetSite::NumeroSiteParNom(const QString& nom) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().Nom = nom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetSite::IdentDeSite(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetSite::NumeroDeSiteParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetSite::NomDeSite(std::uint32_t numero) const {
    TArticleSite a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Nom.VersChaine() : QString();
}

std::int32_t TNetSite::CouleurDeSite(std::uint32_t numero) const {
    TArticleSite a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Couleur : 0;
}

bool TNetSite::EstSiteParDefaut(std::uint32_t numero) const {
    TArticleSite a;
    return Handle() != nullptr && LireArticle(numero, a) && a.EstParDefaut;
}

QString TNetSite::DumpSiteCourant(std::uint8_t champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Site"), indentation);
    const TArticleSite a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Nom = '%1';").arg(a.Nom.VersChaine());
        if (champs & 8u)
            s += QStringLiteral(" Couleur = %1;")
                     .arg(QString::number(std::uint32_t(a.Couleur), 16).toUpper(), 8, QLatin1Char(' '));
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetSite::DumpSite(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                           int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Site"), suffixe, indentation,
                               [&] { return DumpSiteCourant(champs, suffixe, indentation); });
}

// ---- TRAJETSITE ----

std::shared_ptr<const TDescriptionTable> DescriptionTrajetSite() {
    static const auto description = [] {
        TDeclarationTable<TArticleTrajetSite> t(QStringLiteral("TRAJETSITE"),
                                                QStringLiteral("TNetTrajetSite"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Reference(QStringLiteral("SiteA"), &TArticleTrajetSite::SiteA, QStringLiteral("SITE"), obligatoire)
            .Reference(QStringLiteral("SiteB"), &TArticleTrajetSite::SiteB, QStringLiteral("SITE"),
                       obligatoire)
            .Champ(QStringLiteral("DureeTrajet"), &TArticleTrajetSite::DureeTrajet);
        const auto a = t.Cle(&TArticleTrajetSite::SiteA);
        const auto b = t.Cle(&TArticleTrajetSite::SiteB);
        t.Index(true, {a, b});
        t.Index(false, {b, a});
        t.FormatCourantCompact();
        // Before version 13 the duration was a whole number of minutes.
        t.FormatAncien(QStringLiteral("TNetTrajetSiteAvant1300"), VersionInferieureA(13, 0, 0, 0, 1), 16)
            .Champ(&TArticleTrajetSite::Ident, 0)
            .Champ(&TArticleTrajetSite::SiteA, 4)
            .Champ(&TArticleTrajetSite::SiteB, 8)
            .RegleLecture([](TNetXi&, const unsigned char* fichier, unsigned char* memoire, int, IResultat&) {
                std::int32_t minutes = 0;
                std::memcpy(&minutes, fichier + 12, 4);
                reinterpret_cast<TArticleTrajetSite*>(memoire)->DureeTrajet = double(minutes) / 1440.0;
            });
        t.FormatAncien(QStringLiteral("TNetTrajetSiteAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 24)
            .Champ(&TArticleTrajetSite::Ident, 0)
            .Champ(&TArticleTrajetSite::SiteA, 4)
            .Champ(&TArticleTrajetSite::SiteB, 8)
            .Champ(&TArticleTrajetSite::DureeTrajet, 16);
        t.Verificateur<TVerificateurSiteADeTrajetSite>();
        t.Verificateur<TVerificateurSiteBDeTrajetSite>();
        t.Verificateur<TVerificateurSiteAEtBDeTrajetSite>();
        return t.Construire();
    }();
    return description;
}

TNetTrajetSite::TNetTrajetSite(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionTrajetSite()), inscription_(HandlesTrajetSite, this, slot) {}

TNetTrajetSite::~TNetTrajetSite() = default;

std::unique_ptr<TNetTrajetSite> TNetTrajetSite::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot) {
    return PreparerTable(std::make_unique<TNetTrajetSite>(base, slot), version);
}

bool TNetTrajetSite::TrajetSiteExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetTrajetSite::NumeroTrajetSite(std::uint32_t siteA, std::uint32_t siteB) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().SiteA = siteA;
    Courant().SiteB = siteB;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

bool TNetTrajetSite::DureeTrajetEntreSites(std::uint32_t siteA, std::uint32_t siteB, TypeDuree& duree) {
    const std::uint32_t n = NumeroTrajetSite(siteA, siteB);
    TArticleTrajetSite a;
    if (n == 0 || !LireArticle(n, a)) return false;
    duree = TypeDuree(a.DureeTrajet);
    return true;
}

std::vector<std::uint32_t> TNetTrajetSite::TrajetsDuSite(std::uint32_t site) {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticleTrajetSite a;
    for (const int index : {2, 3})
        for (const std::uint32_t n : Handle()->XiListerNumeros(index))
            if (LireArticle(n, a) && (index == 2 ? a.SiteA : a.SiteB) == site) numeros.push_back(n);
    return numeros;
}

QString TNetTrajetSite::DumpTrajetSiteCourant(std::uint8_t champs, const QString& suffixe, int indentation,
                                              bool sousDump) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("TrajetSite"), indentation);
    const TArticleTrajetSite a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" SiteA = %1;").arg(a.SiteA);
        if (champs & 8u) s += QStringLiteral(" SiteB = %1;").arg(a.SiteB);
        if (champs & 16u) {
            const TFormateurDureeEnHeuresEtMinutes format(QStringLiteral("h"), QString(), QString());
            s += QStringLiteral(" DureeTrajet = %1;").arg(format.Formater(TypeDuree(a.DureeTrajet)));
        }
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (sousDump)
        if (TNetSite* sites = TableSite(Base()); sites != nullptr && sites->Handle() != nullptr) {
            XiGardeCourant garde(*sites->Handle());
            s += QLatin1Char('\n') + sites->DumpSite(a.SiteA, 15, {}, indentation + 2);
            s += QLatin1Char('\n') + sites->DumpSite(a.SiteB, 15, {}, indentation + 2);
        }
    return s;
}

// ---- Verifiers of TRAJETSITE ----

namespace {

QString DumpTrajetVerifie(TNetTrajetSite& t) {
    return t.DumpTrajetSiteCourant(1, {}, 0);
}

IResultat ErreurTrajetSite(TNetTrajetSite& t, const QString& texte) {
    return std::make_shared<TErreur>(texte + DumpTrajetVerifie(t));
}

} // namespace

IResultat TVerificateurSiteADeTrajetSite::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetTrajetSite&>(*Table());
    if (ArticleVivant(t.Base(), QStringLiteral("SITE"), t.Courant().SiteA)) return {};
    return ErreurTrajetSite(t, QStringLiteral("NumeroSiteA incorrect pour le trajetSite "));
}

IResultat TVerificateurSiteADeTrajetSite::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetTrajetSite&>(*Table());
    options.Continuer = false;
    const QString trace = QStringLiteral("trajet site ") + DumpTrajetVerifie(t);
    return RapportSuppressionInvalide(trace,
                                      [&] { return OrdresTrajetSite(t).Supprimer(ModeFaire)->Executer(); });
}

IResultat TVerificateurSiteBDeTrajetSite::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetTrajetSite&>(*Table());
    if (ArticleVivant(t.Base(), QStringLiteral("SITE"), t.Courant().SiteB)) return {};
    return ErreurTrajetSite(t, QStringLiteral("NumeroSiteB incorrect pour le trajetSite "));
}

IResultat TVerificateurSiteAEtBDeTrajetSite::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetTrajetSite&>(*Table());
    if (t.Courant().SiteA != t.Courant().SiteB) return {};
    return ErreurTrajetSite(t, QStringLiteral("NumeroSiteA et NumeroSiteB identiques pour le trajetSite  "));
}

// ---- Merge, default record and dependants ----

namespace {

// A travel time comes over as a whole number of the destination's place length: rounded down with a
// small tolerance, and a positive time below one place becomes one place.
IResultat FusionnerArticleTrajetSite(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    TArticleTrajetSite a;
    std::memcpy(&a, article, sizeof a);
    auto& table = static_cast<TNetXiZEF&>(destination);
    const int slot = destination.Base().NumeroSlot();
    const double unite = slot >= 0 && slot < NombreSlotsInfosBase ? InfosBaseDeSlot(slot).DureePlace : 0.0;
    if (a.DureeTrajet > 0 && unite > 0) {
        double unites = std::floor(a.DureeTrajet / unite + 1e-6);
        if (unites < 1) unites = 1;
        a.DureeTrajet = unites * unite;
    }
    return FusionnerArticleDeclare(table, &a, P, 2, {});
}

} // namespace

void EnregistrerServicesSite() {
    DefinirReglesFusion(QStringLiteral("SITE"), TDeclarationReglesFusion().IndexIdentite(2).Construire());
    DefinirReglesFusion(QStringLiteral("TRAJETSITE"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerArticleTrajetSite).Construire());
    // 1. The courses on the site lose it (a course then takes the site of its rooms), through the
    // timetable object of their base.
    EnregistrerRegleDependants(
        QStringLiteral("SITE"),
        RegleChampCoursParEmploiDuTemps(&TArticleCours::Site, QStringLiteral("Site"), ModuleSite, 0, true));
    // 3. Its travel times go.
    EnregistrerRegleDependants(
        QStringLiteral("SITE"),
        RegleDependants(
            QStringLiteral("TRAJETSITE"), EActionDependants::Supprimer, 2,
            [](const TSuppressionReferencee& s) {
                TNetTrajetSite* t = TableTrajetSite(s.Base);
                return t != nullptr ? t->TrajetsDuSite(s.Numero) : std::vector<std::uint32_t>{};
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                TNetTrajetSite* t = TableTrajetSite(s.Base);
                if (t == nullptr) return {};
                return OrdresTrajetSite(*t).SupprimerTableau(&numeros, s.Mode)->Executer();
            }));
}

std::uint32_t SiteDeCours(std::uint32_t cours, const TDomaine& semaines) {
    TNetCours* table = CoursBaseCourante();
    if (table == nullptr || !table->CoursExiste(cours)) return 0;
    if (const std::uint32_t propre = table->Article(cours).Site; propre != 0) return propre;
    TNetSalle* salles = SallesBaseCourante();
    if (salles == nullptr) return 0;
    // Kept between calls: the placement engine asks it for every course it evaluates.
    thread_local TCardinalDynArray liste;
    ListeRessourcesDuCoursParGenre(cours, TypeGenreRessource::Salle, semaines, liste);
    for (const std::uint32_t salle : liste)
        if (salles->SalleExiste(salle))
            if (const std::uint32_t site = salles->Article(salle).Site; site != 0) return site;
    return 0;
}

std::uint32_t SiteDeCoursCourant(const TDomaine& semaines) {
    TNetCours* table = CoursBaseCourante();
    if (table == nullptr || table->Handle() == nullptr) return 0;
    return SiteDeCours(table->Handle()->XiNumeroCourant(), semaines);
}
