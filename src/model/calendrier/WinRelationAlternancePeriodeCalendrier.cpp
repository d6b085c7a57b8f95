#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinPeriode.h"
#include "model/ecole/WinCalendrier.h"

#include <algorithm>
#include <cstring>
#include <set>

THandlesTable<TNetRelationAlternancePeriodeCalendrier> HandlesRelationAlternancePeriodeCalendrier{};

namespace {

using TArticleRelationAPC = TArticleRelationAlternancePeriodeCalendrier;

const QString& NomTableRelationAPC() {
    static const QString nom = QStringLiteral("RELATIONALTERNANCEPERIODECALENDRIER");
    return nom;
}

TDomaine UnionDomainesRelationAPC(const TDomaine& a, const TDomaine& b) {
    TDomaine r{};
    for (int i = 0; i < 8; ++i)
        r.Octets[i] = quint8((a.Octets[i] | b.Octets[i]) & MasqueDomaine.Octets[i]);
    return r;
}

bool DomainesSeRencontrentRelationAPC(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c);
    return TDomaine::NombreSemaines(c) != 0;
}

// Every week of `a` is in `b` (weeks 1..52).
bool DomaineInclusRelationAPC(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c);
    return TDomaine::Egaux(c, a);
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationAlternancePeriodeCalendrier() {
    static const auto description = [] {
        TDeclarationTable<TArticleRelationAPC> t(NomTableRelationAPC(),
                                                 QStringLiteral("TNetRelationAlternancePeriodeCalendrier"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Reference(QStringLiteral("Alternance"), &TArticleRelationAPC::Alternance,
                    QStringLiteral("ALTERNANCE"), obligatoire)
            .Reference(QStringLiteral("Periode"), &TArticleRelationAPC::Periode, QStringLiteral("PERIODE"),
                       obligatoire)
            .Reference(QStringLiteral("Calendrier"), &TArticleRelationAPC::Calendrier,
                       QStringLiteral("CALENDRIER"));
        const TCleIndex alternance = t.Cle(&TArticleRelationAPC::Alternance, ComparerCardinal);
        const TCleIndex periode = t.Cle(&TArticleRelationAPC::Periode, ComparerCardinal);
        const TCleIndex calendrier = t.Cle(&TArticleRelationAPC::Calendrier, ComparerCardinal);
        t.Index(true, {alternance, calendrier, periode});
        t.Index(false, {calendrier, periode});
        t.Index(false, {periode, calendrier});
        t.Verificateur<TVerificateurAlternanceDeRelationAlternancePeriodeCalendrier>()
            .Verificateur<TVerificateurPeriodeDeRelationAlternancePeriodeCalendrier>()
            .Verificateur<TVerificateurCalendrierDeRelationAlternancePeriodeCalendrier>()
            .Verificateur<TVerificateurQueLaPeriodeEtLeCalendrierSontAussiLiesParLAlternanceParDefaut>();
        t.FormatCourant(TailleArticleFichierRelationAlternancePeriodeCalendrier)
            .Champ(&TArticleRelationAPC::Ident, 0)
            .Champ(&TArticleRelationAPC::Alternance, 4)
            .Champ(&TArticleRelationAPC::Periode, 8)
            .Champ(&TArticleRelationAPC::Calendrier, 12);
        // The older files have the same layout under the older class name.
        t.FormatAncien(QStringLiteral("TNetRelationAlternancePeriodeCalendrierAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierRelationAlternancePeriodeCalendrier)
            .Champ(&TArticleRelationAPC::Ident, 0)
            .Champ(&TArticleRelationAPC::Alternance, 4)
            .Champ(&TArticleRelationAPC::Periode, 8)
            .Champ(&TArticleRelationAPC::Calendrier, 12);
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetRelationAlternancePeriodeCalendrier::TNetRelationAlternancePeriodeCalendrier(INetBaseTables& base,
                                                                                 int slot)
    : TNetTableEntite(base, DescriptionRelationAlternancePeriodeCalendrier()),
      inscription_(HandlesRelationAlternancePeriodeCalendrier, this, slot) {}

TNetRelationAlternancePeriodeCalendrier::~TNetRelationAlternancePeriodeCalendrier() = default;

std::unique_ptr<TNetRelationAlternancePeriodeCalendrier>
TNetRelationAlternancePeriodeCalendrier::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                    int slot) {
    return PreparerTable(std::make_unique<TNetRelationAlternancePeriodeCalendrier>(base, slot), version);
}

TNetAlternance* TNetRelationAlternancePeriodeCalendrier::Alternances() const {
    return TableAlternance(Base());
}

TNetPeriode* TNetRelationAlternancePeriodeCalendrier::Periodes() const {
    return TablePeriode(Base());
}

void TNetRelationAlternancePeriodeCalendrier::CreerArticlesParDefaut() {
    TNetAlternance* alternances = Alternances();
    TNetPeriode* periodes = Periodes();
    if (Handle() == nullptr || alternances == nullptr || periodes == nullptr) return;
    const std::uint32_t annee = periodes->NumeroPeriodeAnneeComplete();
    if (annee == 0) return;
    std::uint32_t numero = 0;
    if (const std::uint32_t vide = alternances->NumeroAlternanceVide())
        if (EstEchec(CreerRelation(vide, annee, 0, numero))) return;
    for (const TypeAlternanceNommee role : {TypeAlternanceNommee::H, TypeAlternanceNommee::Q,
                                            TypeAlternanceNommee::Q1, TypeAlternanceNommee::Q2})
        if (const std::uint32_t a = alternances->NumeroAlternanceNommee(role))
            if (EstEchec(CreerRelation(a, annee, 0, numero))) return;
}

void TNetRelationAlternancePeriodeCalendrier::InitialiserArticleRelation(TArticleRelationAPC& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    if (TNetAlternance* alternances = Alternances()) a.Alternance = alternances->NumeroAlternanceVide();
    if (TNetPeriode* periodes = Periodes()) a.Periode = periodes->NumeroPeriodeAnneeComplete();
}

bool TNetRelationAlternancePeriodeCalendrier::EstRelationParDefaut(std::uint32_t numero) {
    TArticleRelationAPC a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) return false;
    TArticleRelationAPC d{};
    InitialiserArticleRelation(d);
    return d.Alternance != 0 && d.Periode != 0 && a.Alternance == d.Alternance && a.Periode == d.Periode &&
           a.Calendrier == 0;
}

std::uint32_t TNetRelationAlternancePeriodeCalendrier::NumeroRelation(std::uint32_t alternance,
                                                                      std::uint32_t periode,
                                                                      std::uint32_t calendrier) {
    if (Handle() == nullptr) return 0;
    TArticleRelationAPC cle{};
    cle.Alternance = alternance;
    cle.Periode = periode;
    cle.Calendrier = calendrier;
    return Handle()->XiNumeroCle(2, &cle);
}

IResultat TNetRelationAlternancePeriodeCalendrier::CreerRelation(std::uint32_t alternance,
                                                                 std::uint32_t periode,
                                                                 std::uint32_t calendrier,
                                                                 std::uint32_t& numero) {
    numero = NumeroRelation(alternance, periode, calendrier);
    if (numero != 0) return {};
    if (TNetAlternance* alternances = Alternances()) {
        const std::uint32_t vide = alternances->NumeroAlternanceVide();
        if (vide != 0 && vide != alternance && NumeroRelation(vide, periode, calendrier) == 0) {
            TArticleRelationAPC b{0, vide, periode, calendrier};
            std::uint32_t n = 0;
            if (IResultat r = CreerArticle(b, n); EstEchec(r)) return r;
        }
    }
    TArticleRelationAPC a{0, alternance, periode, calendrier};
    return CreerArticle(a, numero);
}

template <class F, class G>
void TNetRelationAlternancePeriodeCalendrier::ParcourirDepuis(int index, const TArticleRelationAPC& cle,
                                                              G garder, F action) {
    if (Handle() == nullptr) return;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, index, &cle);
    for (TArticleRelationAPC a{}; Handle()->XiParcoursSuivant(p, &a) && garder(a);)
        action(p.Numero, a);
}

std::vector<std::uint32_t>
TNetRelationAlternancePeriodeCalendrier::RelationsDAlternance(std::uint32_t alternance) {
    std::vector<std::uint32_t> r;
    ParcourirDepuis(
        2, TArticleRelationAPC{0, alternance, 0, 0},
        [&](const TArticleRelationAPC& a) { return a.Alternance == alternance; },
        [&](std::uint32_t n, const TArticleRelationAPC&) { r.push_back(n); });
    return r;
}

std::vector<std::uint32_t>
TNetRelationAlternancePeriodeCalendrier::RelationsDePeriode(std::uint32_t periode) {
    std::vector<std::uint32_t> r;
    ParcourirDepuis(
        4, TArticleRelationAPC{0, 0, periode, 0},
        [&](const TArticleRelationAPC& a) { return a.Periode == periode; },
        [&](std::uint32_t n, const TArticleRelationAPC&) { r.push_back(n); });
    return r;
}

std::vector<std::uint32_t>
TNetRelationAlternancePeriodeCalendrier::RelationsDeCalendrier(std::uint32_t calendrier) {
    std::vector<std::uint32_t> r;
    ParcourirDepuis(
        3, TArticleRelationAPC{0, 0, 0, calendrier},
        [&](const TArticleRelationAPC& a) { return a.Calendrier == calendrier; },
        [&](std::uint32_t n, const TArticleRelationAPC&) { r.push_back(n); });
    return r;
}

std::vector<std::uint32_t>
TNetRelationAlternancePeriodeCalendrier::RelationsDePeriodeEtCalendrier(std::uint32_t periode,
                                                                        std::uint32_t calendrier) {
    std::vector<std::uint32_t> r;
    ParcourirDepuis(
        3, TArticleRelationAPC{0, 0, periode, calendrier},
        [&](const TArticleRelationAPC& a) { return a.Calendrier == calendrier && a.Periode == periode; },
        [&](std::uint32_t n, const TArticleRelationAPC&) { r.push_back(n); });
    return r;
}

std::uint32_t
TNetRelationAlternancePeriodeCalendrier::NombreRelationsDAlternanceEtCalendrier(std::uint32_t alternance,
                                                                                std::uint32_t calendrier) {
    std::uint32_t n = 0;
    ParcourirDepuis(
        2, TArticleRelationAPC{0, alternance, 0, calendrier},
        [&](const TArticleRelationAPC& a) {
            return a.Alternance == alternance && a.Calendrier == calendrier;
        },
        [&](std::uint32_t, const TArticleRelationAPC&) { ++n; });
    return n;
}

std::vector<std::uint32_t>
TNetRelationAlternancePeriodeCalendrier::CalendriersDePeriode(std::uint32_t periode) {
    std::set<std::uint32_t> s;
    ParcourirDepuis(
        4, TArticleRelationAPC{0, 0, periode, 0},
        [&](const TArticleRelationAPC& a) { return a.Periode == periode; },
        [&](std::uint32_t, const TArticleRelationAPC& a) { s.insert(a.Calendrier); });
    return {s.begin(), s.end()};
}

std::vector<std::uint32_t>
TNetRelationAlternancePeriodeCalendrier::PeriodesDuCalendrier(std::uint32_t calendrier,
                                                              bool avecAnneeComplete) {
    std::set<std::uint32_t> s;
    ParcourirDepuis(
        3, TArticleRelationAPC{0, 0, 0, calendrier},
        [&](const TArticleRelationAPC& a) { return a.Calendrier == calendrier; },
        [&](std::uint32_t, const TArticleRelationAPC& a) { s.insert(a.Periode); });
    if (!avecAnneeComplete && s.size() > 1)
        if (TNetPeriode* periodes = Periodes()) s.erase(periodes->NumeroPeriodeAnneeComplete());
    return {s.begin(), s.end()};
}

TDomaine TNetRelationAlternancePeriodeCalendrier::CalculerDomaineAlternance(std::uint32_t alternance) {
    TDomaine d{};
    TNetPeriode* periodes = Periodes();
    if (periodes == nullptr) return d;
    ParcourirDepuis(
        2, TArticleRelationAPC{0, alternance, 0, 0},
        [&](const TArticleRelationAPC& a) { return a.Alternance == alternance; },
        [&](std::uint32_t, const TArticleRelationAPC& a) {
            periodes->AjouterDomaineDePeriode(a.Periode, d);
        });
    return d;
}

TDomaine TNetRelationAlternancePeriodeCalendrier::DomaineAttenduAlternance(std::uint32_t alternance) {
    TNetAlternance* alternances = Alternances();
    if (alternances == nullptr || alternances->CodeDAlternance(alternance).isEmpty()) return TDomaine{};
    return CalculerDomaineAlternance(alternance);
}

IResultat TNetRelationAlternancePeriodeCalendrier::ActualiserDomaineAlternance(std::uint32_t alternance) {
    TNetAlternance* alternances = Alternances();
    TArticleAlternance a{};
    if (alternances == nullptr || alternances->Handle() == nullptr ||
        !alternances->LireArticle(alternance, a))
        return {};
    const TDomaine attendu = DomaineAttenduAlternance(alternance);
    if (TDomaine::Egaux(a.DomaineAlternance, attendu)) return {};
    a.DomaineAlternance = attendu;
    return alternances->ModifierArticle(alternance, a);
}

IResultat TNetRelationAlternancePeriodeCalendrier::ActualiserDomainesAlternances() {
    TNetAlternance* alternances = Alternances();
    if (alternances == nullptr || alternances->Handle() == nullptr) return {};
    for (const std::uint32_t n : alternances->TousLesNumeros())
        if (IResultat r = ActualiserDomaineAlternance(n); EstEchec(r)) return r;
    return {};
}

std::uint32_t
TNetRelationAlternancePeriodeCalendrier::NumerateurAlternanceHebdoDeDomaine(const TDomaine& domaine,
                                                                            std::uint32_t calendrier) {
    TNetAlternance* alternances = Alternances();
    if (alternances == nullptr || alternances->Handle() == nullptr) return 0;
    TArticleAlternance cle{};
    TNetAlternance::InitialiserArticleAlternance(cle);
    cle.DomaineAlternance = domaine;
    TParcoursXi p;
    alternances->Handle()->XiParcoursDebutCle(p, 4, &cle);
    std::vector<std::pair<std::uint32_t, TArticleAlternance>> candidats;
    for (TArticleAlternance a{};
         alternances->Handle()->XiParcoursSuivant(p, &a) && TDomaine::Egaux(a.DomaineAlternance, domaine);)
        candidats.emplace_back(p.Numero, a);
    for (const auto& [numero, a] : candidats)
        if (a.ChoixFrequence == ChoixFrequenceHebdomadaire &&
            NombreRelationsDAlternanceEtCalendrier(numero, calendrier) != 0)
            return a.Numerateur;
    return 0;
}

bool TNetRelationAlternancePeriodeCalendrier::AlternanceLieeAPeriodeCloturee(std::uint32_t alternance) {
    TNetPeriode* periodes = Periodes();
    if (periodes == nullptr) return false;
    bool cloturee = false;
    ParcourirDepuis(
        2, TArticleRelationAPC{0, alternance, 0, 0},
        [&](const TArticleRelationAPC& a) { return a.Alternance == alternance; },
        [&](std::uint32_t, const TArticleRelationAPC& a) {
            cloturee = cloturee || periodes->EstPeriodeCloturee(a.Periode);
        });
    return cloturee;
}

TDomaine TNetRelationAlternancePeriodeCalendrier::EtendreDomaineAuxPeriodes(const TDomaine& domaine,
                                                                            std::uint32_t calendrier,
                                                                            const TDomaine& anneeScolaire) {
    TDomaine resultat{};
    TNetPeriode* periodes = Periodes();
    if (periodes == nullptr || periodes->Handle() == nullptr) return resultat;
    const std::uint32_t annee = periodes->NumeroPeriodeAnneeComplete();
    if (calendrier == 0) {
        const bool seule = periodes->NombreDePeriodes() == 1;
        TParcoursXi p;
        periodes->Handle()->XiParcoursDebut(p, 2);
        for (TArticlePeriode a{}; periodes->Handle()->XiParcoursSuivant(p, &a);) {
            if (p.Numero == annee && !seule) continue;
            if (DomainesSeRencontrentRelationAPC(a.DomainePeriode, domaine))
                resultat = UnionDomainesRelationAPC(resultat, a.DomainePeriode);
        }
    } else {
        const std::vector<std::uint32_t> liste = PeriodesDuCalendrier(calendrier, true);
        if (liste.size() == 1) {
            resultat = MasqueDomaine;
        } else {
            for (const std::uint32_t n : liste) {
                if (n == annee) continue;
                const TDomaine d = periodes->DomaineDePeriode(n);
                if (DomainesSeRencontrentRelationAPC(d, domaine))
                    resultat = UnionDomainesRelationAPC(resultat, d);
            }
        }
    }
    if (DomaineInclusRelationAPC(anneeScolaire, resultat)) resultat = MasqueDomaine;
    return resultat;
}

std::vector<std::uint32_t>
TNetRelationAlternancePeriodeCalendrier::AlternancesPropresDePeriode(std::uint32_t periode,
                                                                     std::uint32_t calendrier) {
    std::vector<std::uint32_t> r;
    for (const std::uint32_t n : RelationsDePeriodeEtCalendrier(periode, calendrier)) {
        const std::uint32_t alternance = Article(n).Alternance;
        bool propre = true;
        ParcourirDepuis(
            2, TArticleRelationAPC{0, alternance, 0, calendrier},
            [&](const TArticleRelationAPC& a) {
                return a.Alternance == alternance && a.Calendrier == calendrier;
            },
            [&](std::uint32_t, const TArticleRelationAPC& a) { propre = propre && a.Periode == periode; });
        if (propre) r.push_back(alternance);
    }
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    if (r.empty())
        if (TNetAlternance* alternances = Alternances()) r.push_back(alternances->NumeroAlternanceVide());
    return r;
}

QString TNetRelationAlternancePeriodeCalendrier::TracerRelation(std::uint32_t numero, std::uint8_t champs,
                                                                const QString& suffixe, int largeur,
                                                                bool enIdents) {
    TArticleRelationAPC a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) {
        QString s = QString(std::max(largeur, 0), u' ') +
                    QStringLiteral("RelationAlternancePeriodeCalendrier N°%1 inconnu").arg(numero);
        if (!suffixe.isEmpty()) s += u' ' + suffixe;
        return s;
    }
    const auto reference = [&](const QString& table, std::uint32_t n) -> std::uint32_t {
        if (!enIdents || n == 0) return n;
        TNetXi* t = Base().TableXi(table);
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(n, ident) ? ident : 0;
    };
    QString s = QStringLiteral("RelationAlternancePeriodeCalendrier").rightJustified(largeur, u' ');
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(numero);
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u)
            s += QStringLiteral(" Alternance = %1;")
                     .arg(reference(QStringLiteral("ALTERNANCE"), a.Alternance));
        if (champs & 8u)
            s += QStringLiteral(" Periode = %1;").arg(reference(QStringLiteral("PERIODE"), a.Periode));
        if (champs & 16u)
            s += QStringLiteral(" Calendrier = %1;")
                     .arg(reference(QStringLiteral("CALENDRIER"), a.Calendrier));
    }
    if (!suffixe.isEmpty()) s += u' ' + suffixe;
    return s;
}

void TNetRelationAlternancePeriodeCalendrier::AvantModificationArticle(EGenreModification genre,
                                                                       std::uint32_t numero, void* tampon) {
    TNetTableEntite::AvantModificationArticle(genre, numero, tampon);
    alternanceAvantChangement_.reset();
    TArticleRelationAPC a{};
    if (genre != EGenreModification::Creation && Handle() != nullptr && LireArticle(numero, a))
        alternanceAvantChangement_ = a.Alternance;
}

void TNetRelationAlternancePeriodeCalendrier::ApresModificationArticle(EGenreModification genre,
                                                                       std::uint32_t numero) {
    TNetTableEntite::ApresModificationArticle(genre, numero);
    // While a file is read the alternations keep their stored weeks: the checkers judge them.
    if (Base().EstDansEtat(EtatBaseLecture)) return;
    const std::optional<std::uint32_t> avant = alternanceAvantChangement_;
    alternanceAvantChangement_.reset();
    if (avant) ActualiserDomaineAlternance(*avant);
    TArticleRelationAPC a{};
    if (genre != EGenreModification::Suppression && LireArticle(numero, a) &&
        (!avant || *avant != a.Alternance))
        ActualiserDomaineAlternance(a.Alternance);
}

// ---- Current base slot ----

TNetRelationAlternancePeriodeCalendrier* RelationsAlternancePeriodeCalendrierBaseCourante() {
    return TableDeSlot(HandlesRelationAlternancePeriodeCalendrier, NumeroBaseCourante());
}

TNetRelationAlternancePeriodeCalendrier* TableRelationAlternancePeriodeCalendrier(INetBaseTables& base) {
    return dynamic_cast<TNetRelationAlternancePeriodeCalendrier*>(base.TableXi(NomTableRelationAPC()));
}

// ---- Checkers ----

IResultat TVerificateurRelationAlternancePeriodeCalendrier::VerifierArticle(TOptionsVerificationArticle&) {
    TNetRelationAlternancePeriodeCalendrier& t = Relations();
    if (Correct(t, t.Courant())) return {};
    return std::make_shared<TErreur>(TexteErreur() +
                                     t.TracerRelation(t.Handle()->XiNumeroCourant(), 1, {}, 0));
}

IResultat
TVerificateurRelationAlternancePeriodeCalendrier::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetRelationAlternancePeriodeCalendrier& t = Relations();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString trace = t.TracerRelation(numero, 1, {}, 0);
    const IResultat r = t.SupprimerArticle(numero);
    options.Continuer = false;
    if (EstEchec(r)) {
        auto e = std::make_shared<TErreur>(
            QStringLiteral("Suppression impossible pour la RelationAlternancePeriodeCalendrier ") + trace);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(
        QStringLiteral("Suppression de la RelationAlternancePeriodeCalendrier ") + trace);
}

bool TVerificateurAlternanceDeRelationAlternancePeriodeCalendrier::Correct(
    TNetRelationAlternancePeriodeCalendrier& t, const TArticleRelationAPC& a) const {
    return ArticleVivant(t.Base(), QStringLiteral("ALTERNANCE"), a.Alternance);
}
QString TVerificateurAlternanceDeRelationAlternancePeriodeCalendrier::TexteErreur() const {
    return QStringLiteral("NumeroAlternance incorrect pour la RelationAlternancePeriodeCalendrier ");
}

bool TVerificateurPeriodeDeRelationAlternancePeriodeCalendrier::Correct(
    TNetRelationAlternancePeriodeCalendrier& t, const TArticleRelationAPC& a) const {
    return ArticleVivant(t.Base(), QStringLiteral("PERIODE"), a.Periode);
}
QString TVerificateurPeriodeDeRelationAlternancePeriodeCalendrier::TexteErreur() const {
    return QStringLiteral("NumeroPeriode incorrect pour le RelationAlternancePeriodeCalendrier ");
}

bool TVerificateurCalendrierDeRelationAlternancePeriodeCalendrier::Correct(
    TNetRelationAlternancePeriodeCalendrier& t, const TArticleRelationAPC& a) const {
    return a.Calendrier == 0 || ArticleVivant(t.Base(), QStringLiteral("CALENDRIER"), a.Calendrier);
}
QString TVerificateurCalendrierDeRelationAlternancePeriodeCalendrier::TexteErreur() const {
    return QStringLiteral("NumeroCalendrier incorrect pour le RelationAlternancePeriodeCalendrier ");
}

bool TVerificateurQueLaPeriodeEtLeCalendrierSontAussiLiesParLAlternanceParDefaut::Correct(
    TNetRelationAlternancePeriodeCalendrier& t, const TArticleRelationAPC& a) const {
    TNetAlternance* alternances = TableAlternance(t.Base());
    const std::uint32_t vide = alternances != nullptr ? alternances->NumeroAlternanceVide() : 0;
    return vide != 0 && t.NumeroRelation(vide, a.Periode, a.Calendrier) != 0;
}
QString TVerificateurQueLaPeriodeEtLeCalendrierSontAussiLiesParLAlternanceParDefaut::TexteErreur() const {
    return QStringLiteral("La période n'est pas liée au calendrier par l'alternance par défaut ");
}

IResultat TVerificateurQueLaPeriodeEtLeCalendrierSontAussiLiesParLAlternanceParDefaut::VerifierArticle(
    TOptionsVerificationArticle&) {
    TNetRelationAlternancePeriodeCalendrier& t = Relations();
    if (Correct(t, t.Courant())) return {};
    return std::make_shared<TErreur>(TexteErreur() +
                                     t.TracerRelation(t.Handle()->XiNumeroCourant(), 1 | 4 | 8 | 16, {}, 0));
}

IResultat TVerificateurQueLaPeriodeEtLeCalendrierSontAussiLiesParLAlternanceParDefaut::CorrigerArticle(
    TOptionsVerificationArticle& options) {
    TNetRelationAlternancePeriodeCalendrier& t = Relations();
    TNetAlternance* alternances = TableAlternance(t.Base());
    const std::uint32_t vide = alternances != nullptr ? alternances->NumeroAlternanceVide() : 0;
    if (vide == 0 || !AOptionVerification(options.Options, OV_AvecCorrection))
        return TVerificateurRelationAlternancePeriodeCalendrier::CorrigerArticle(options);
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const TArticleRelationAPC a = t.Courant();
    std::uint32_t cree = 0;
    {
        XiGardeCourant garde(*t.Handle());
        if (EstEchec(t.CreerRelation(vide, a.Periode, a.Calendrier, cree)))
            return TVerificateurRelationAlternancePeriodeCalendrier::CorrigerArticle(options);
    }
    ++options.NombreCorrections;
    return std::make_shared<TErreur>(
        QStringLiteral("Correction standard pour le RelationAlternancePeriodeCalendrier ") +
        t.TracerRelation(numero, 1, {}, 0));
}

// ---- Registration ----

void EnregistrerTableRelationAlternancePeriodeCalendrier() {
    EnregistrerCreationTable(NomTableRelationAPC(), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(
            TNetRelationAlternancePeriodeCalendrier::CreerTable(t, v, slot));
    });
    // The relations of a deleted alternation, period or calendar go with it.
    const struct {
        const char* table;
        std::uint32_t decalage;
    } references[] = {
        {"ALTERNANCE", DecalageMembre(&TArticleRelationAPC::Alternance)},
        {"PERIODE", DecalageMembre(&TArticleRelationAPC::Periode)},
        {"CALENDRIER", DecalageMembre(&TArticleRelationAPC::Calendrier)},
    };
    for (const auto& r : references) {
        const std::uint32_t decalage = r.decalage;
        EnregistrerRegleDependants(
            QString::fromLatin1(r.table),
            RegleDependants(
                NomTableRelationAPC(), EActionDependants::Supprimer, 0,
                [decalage](const TSuppressionReferencee& s) {
                    return ArticlesReferencant(s, NomTableRelationAPC(), decalage);
                },
                [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                    return SupprimerArticlesDependants(s, NomTableRelationAPC(), numeros);
                }));
    }
}
