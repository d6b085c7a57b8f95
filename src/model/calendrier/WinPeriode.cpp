#include "model/calendrier/WinPeriode.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/InfosBase.h"

#include <algorithm>
#include <cstring>
#include <vector>

THandlesTable<TNetPeriode> HandlesPeriode{};

namespace {

template <int N> QString TexteChainePeriode(const TypeChaineCourte<N>& s) {
    return s.Longueur <= N ? s.VersChaine() : QString();
}

} // namespace

QString LibellePeriodeAnneeCompleteStocke() {
    return QStringLiteral("  Année Complète");
}

QString AbreviationPeriodeAnneeCompleteStockee() {
    return QStringLiteral("AC");
}

const std::array<std::uint32_t, 16>& PaletteCouleursPeriodes() {
    static const std::array<std::uint32_t, 16> palette = {
        0xFFCCFF, 0xFFFFCC, 0x00FF00, 0xCC66FF, 0xFF9933, 0x0066CC, 0xFFFF00, 0x996600,
        0x99CCFF, 0x008080, 0x800000, 0x330099, 0x33CC99, 0xFF0099, 0x999966, 0x77AABB};
    return palette;
}

std::shared_ptr<const TDescriptionTable> DescriptionPeriode() {
    static const auto description = [] {
        TDeclarationTable<TArticlePeriode> t(QStringLiteral("PERIODE"), QStringLiteral("TNetPeriode"));
        t.Champ(QStringLiteral("Libelle"), &TArticlePeriode::Libelle)
            .Champ(QStringLiteral("DomainePeriode"), &TArticlePeriode::DomainePeriode)
            .Champ(QStringLiteral("Abreviation"), &TArticlePeriode::Abreviation)
            .Champ(QStringLiteral("LibelleRacine"), &TArticlePeriode::LibelleRacine)
            .Champ(QStringLiteral("Couleur"), &TArticlePeriode::Couleur)
            .Champ(QStringLiteral("EstCloturee"), &TArticlePeriode::EstCloturee);
        const TCleIndex domaine = t.Cle(&TArticlePeriode::DomainePeriode, ComparerDomaines);
        const TCleIndex libelle =
            t.Cle(&TArticlePeriode::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte25));
        t.Index(true, {domaine, libelle});
        t.Index(false, {domaine});
        t.Index(false, {libelle});
        t.Verificateur<TVerificateurQueLaPeriodeEstDansAuMoinsUnCalendrier>()
            .Verificateur<TVerificateurQueLeDomainePeriodeEstDansLAnneeScolaire>();
        t.FormatCourant(TailleArticleFichierPeriode)
            .Champ(&TArticlePeriode::Ident, 0)
            .Chaine(&TArticlePeriode::Libelle, 4, 25)
            .Champ(&TArticlePeriode::DomainePeriode, 56)
            .Chaine(&TArticlePeriode::Abreviation, 64, 2)
            .Chaine(&TArticlePeriode::LibelleRacine, 70, 25)
            .Champ(&TArticlePeriode::Couleur, 122)
            .Champ(&TArticlePeriode::EstCloturee, 126);
        t.FormatAncien(QStringLiteral("TNetPeriodeAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierPeriodeAvant1500)
            .Champ(&TArticlePeriode::Ident, 0)
            .ChaineAnsi(&TArticlePeriode::Libelle, 4, 25)
            .Semaines7(&TArticlePeriode::DomainePeriode, 30)
            .ChaineAnsi(&TArticlePeriode::Abreviation, 37, 2)
            .ChaineAnsi(&TArticlePeriode::LibelleRacine, 40, 25)
            .Champ(&TArticlePeriode::Couleur, 68)
            .Champ(&TArticlePeriode::EstCloturee, 72);
        return t.Construire();
    }();
    return description;
}

void InitialiserPeriodeAnneeComplete(TArticlePeriode& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.Libelle = LibellePeriodeAnneeCompleteStocke();
    a.DomainePeriode = MasqueDomaine;
    a.Abreviation = AbreviationPeriodeAnneeCompleteStockee();
    a.LibelleRacine = LibellePeriodeAnneeCompleteStocke();
    a.Couleur = PaletteCouleursPeriodes()[5];
    a.EstCloturee = false;
}

bool EstPeriodeAnneeComplete(const TArticlePeriode& a) {
    return TDomaine::Egaux(a.DomainePeriode, MasqueDomaine) &&
           TexteChainePeriode(a.Libelle) == LibellePeriodeAnneeCompleteStocke();
}

// ---- Table ----

TNetPeriode::TNetPeriode(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionPeriode()), inscription_(HandlesPeriode, this, slot) {}

TNetPeriode::~TNetPeriode() = default;

std::unique_ptr<TNetPeriode> TNetPeriode::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                     int slot) {
    return PreparerTable(std::make_unique<TNetPeriode>(base, slot), version);
}

void TNetPeriode::CreerArticlesParDefaut() {
    if (Handle() == nullptr || NumeroPeriodeAnneeComplete() != 0) return;
    TArticlePeriode a{};
    InitialiserPeriodeAnneeComplete(a);
    std::uint32_t numero = 0;
    CreerArticle(a, numero);
}

bool TNetPeriode::PeriodeExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetPeriode::NombreDePeriodes() const {
    return Handle() != nullptr ? Nombre() : 0;
}

std::uint32_t TNetPeriode::NumeroPeriodeAnneeComplete() {
    std::uint32_t numero = 0;
    return ChercherPeriode(MasqueDomaine, LibellePeriodeAnneeCompleteStocke(), numero) ? numero : 0;
}

bool TNetPeriode::EstPeriodeAnneeCompleteNumero(std::uint32_t numero) const {
    TArticlePeriode a{};
    return Handle() != nullptr && LireArticle(numero, a) && EstPeriodeAnneeComplete(a);
}

std::uint32_t TNetPeriode::IdentDePeriode(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetPeriode::NumeroDePeriode(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && ident != 0 && NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetPeriode::ChercherPeriode(const TDomaine& domaine, const QString& libelle, std::uint32_t& numero) {
    numero = 0xFFFFFFFFu;
    if (Handle() == nullptr || libelle.size() > 25) return false;
    TArticlePeriode cle{};
    cle.DomainePeriode = domaine;
    cle.Libelle = libelle;
    const std::uint32_t n = Handle()->XiNumeroCle(2, &cle);
    if (n == 0) return false;
    // The index ignores case; the search is exact.
    TArticlePeriode a{};
    if (!LireArticle(n, a) || TexteChainePeriode(a.Libelle) != libelle) return false;
    numero = n;
    return true;
}

TDomaine TNetPeriode::DomaineDePeriode(std::uint32_t numero) const {
    TArticlePeriode a{};
    return Handle() != nullptr && LireArticle(numero, a) ? a.DomainePeriode : TDomaine{};
}

void TNetPeriode::AjouterDomaineDePeriode(std::uint32_t numero, TDomaine& domaine) const {
    TArticlePeriode a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) return;
    for (int i = 0; i < 8; ++i)
        domaine.Octets[i] =
            quint8((domaine.Octets[i] | a.DomainePeriode.Octets[i]) & MasqueDomaine.Octets[i]);
}

bool TNetPeriode::EstPeriodeCloturee(std::uint32_t numero) const {
    TArticlePeriode a{};
    return Handle() != nullptr && LireArticle(numero, a) && a.EstCloturee;
}

QString TNetPeriode::LibelleDePeriode(std::uint32_t numero) const {
    TArticlePeriode a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) return {};
    return EstPeriodeAnneeComplete(a) ? Traduire(QStringLiteral("WinPeriodeAnneeComplete"))
                                      : TexteChainePeriode(a.Libelle);
}

QString TNetPeriode::AbreviationDePeriode(std::uint32_t numero) const {
    TArticlePeriode a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) return {};
    return EstPeriodeAnneeComplete(a) ? Traduire(QStringLiteral("WinPeriodeAbreviationAnneeComplete"))
                                      : TexteChainePeriode(a.Abreviation);
}

QString TNetPeriode::TracerPeriode(std::uint32_t numero, std::uint8_t champs, int indentation,
                                   const QString& suffixe) {
    TArticlePeriode a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) {
        QString s =
            QString(std::max(indentation, 0), u' ') + QStringLiteral("Periode N°%1 inconnu").arg(numero);
        if (!suffixe.isEmpty()) s += u' ' + suffixe;
        return s;
    }
    QString s = QStringLiteral("Periode").rightJustified(indentation, u' ') + QStringLiteral(" :");
    if (champs & 1u) s += QStringLiteral(" N°%1;").arg(numero);
    if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
    if (champs & 4u) s += QStringLiteral(" Libelle = '%1';").arg(TexteChainePeriode(a.Libelle));
    if (champs & 8u) s += QStringLiteral(" DomainePeriode = %1;").arg(TDomaine::EnTexte(a.DomainePeriode));
    if (champs & 16u) s += QStringLiteral(" Abreviation = '%1';").arg(TexteChainePeriode(a.Abreviation));
    if (champs & 32u) s += QStringLiteral(" LibelleRacine = '%1';").arg(TexteChainePeriode(a.LibelleRacine));
    if (champs & 64u) s += QStringLiteral(" Couleur = %1;").arg(a.Couleur, 8, 16, QLatin1Char(' '));
    if (champs & 128u)
        s += QStringLiteral(" EstCloturee = %1;")
                 .arg(a.EstCloturee ? QStringLiteral("vrai") : QStringLiteral("faux"));
    if (!suffixe.isEmpty()) s += u' ' + suffixe;
    return s;
}

void TNetPeriode::ApresModificationArticle(EGenreModification genre, std::uint32_t numero) {
    TNetTableEntite::ApresModificationArticle(genre, numero);
    if (genre != EGenreModification::Modification || Base().EstDansEtat(EtatBaseLecture)) return;
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(Base());
    if (relations == nullptr || relations->Handle() == nullptr) return;
    std::vector<std::uint32_t> alternances;
    for (const std::uint32_t r : relations->RelationsDePeriode(numero))
        alternances.push_back(relations->Article(r).Alternance);
    std::sort(alternances.begin(), alternances.end());
    alternances.erase(std::unique(alternances.begin(), alternances.end()), alternances.end());
    for (const std::uint32_t a : alternances)
        relations->ActualiserDomaineAlternance(a);
}

// ---- Checkers ----

TDomaine DomaineAnneeScolaireDeBase(INetBaseTables& base) {
    const int slot = base.NumeroSlot();
    if (slot < 0 || slot >= NombreSlotsInfosBase) return MasqueDomaine;
    const TypeInfosBase& i = InfosBaseDeSlot(slot);
    return i.DerniereDate > 0.0 ? DomaineAnneeScolaireDeDates(i.PremiereDate, i.DerniereDate) : MasqueDomaine;
}

IResultat TVerificateurPeriode::VerifierArticle(TOptionsVerificationArticle&) {
    TNetPeriode& t = Periodes();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const TArticlePeriode a = t.Courant();
    if (EstPeriodeAnneeComplete(a) || Correct(t, numero, a)) return {};
    return std::make_shared<TErreur>(TexteErreur() + t.TracerPeriode(numero, 1, 0, {}));
}

IResultat TVerificateurPeriode::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetPeriode& t = Periodes();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString trace = t.TracerPeriode(numero, 1, 0, {});
    options.Continuer = false;
    // The period's relations go with it, as with a deletion by the user.
    IResultat r =
        ExecuterReglesDependants(TSuppressionReferencee{t.Base(), QStringLiteral("PERIODE"), numero});
    if (!EstEchec(r)) r = t.SupprimerArticle(numero);
    if (EstEchec(r)) {
        auto e = std::make_shared<TErreur>(QStringLiteral("Suppression impossible pour le Periode ") + trace);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(QStringLiteral("Suppression du Periode ") + trace);
}

bool TVerificateurQueLaPeriodeEstDansAuMoinsUnCalendrier::Correct(TNetPeriode& t, std::uint32_t numero,
                                                                  const TArticlePeriode&) const {
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(t.Base());
    return relations == nullptr || relations->Handle() == nullptr ||
           !relations->RelationsDePeriode(numero).empty();
}
QString TVerificateurQueLaPeriodeEstDansAuMoinsUnCalendrier::TexteErreur() const {
    return QStringLiteral("Aucun calendrier n'existe pour le Periode ");
}

bool TVerificateurQueLeDomainePeriodeEstDansLAnneeScolaire::Correct(TNetPeriode& t, std::uint32_t,
                                                                    const TArticlePeriode& a) const {
    const TDomaine annee = DomaineAnneeScolaireDeBase(t.Base());
    TDomaine dedans{};
    TDomaine::Intersection(a.DomainePeriode, annee, dedans);
    return TDomaine::Egaux(dedans, a.DomainePeriode);
}
QString TVerificateurQueLeDomainePeriodeEstDansLAnneeScolaire::TexteErreur() const {
    return QStringLiteral("Domaine hors année scolaire pour la Periode ");
}

// ---- Current base slot ----

TNetPeriode* PeriodesBaseCourante() {
    return TableDeSlot(HandlesPeriode, NumeroBaseCourante());
}

TNetPeriode* TablePeriode(INetBaseTables& base) {
    return dynamic_cast<TNetPeriode*>(base.TableXi(QStringLiteral("PERIODE")));
}

void EnregistrerTablePeriode() {
    EnregistrerCreationTable(
        QStringLiteral("PERIODE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetPeriode::CreerTable(t, v, slot));
        });
}
