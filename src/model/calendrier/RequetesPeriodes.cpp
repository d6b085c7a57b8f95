#include "model/calendrier/RequetesPeriodes.h"

#include "core/Dictionnaire.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinCalendrier.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <functional>

namespace {

struct TTablesPeriodes {
    TNetPeriode* Periodes = nullptr;
    TNetRelationAlternancePeriodeCalendrier* Relations = nullptr;
    bool Valides() const {
        return Periodes != nullptr && Periodes->Handle() != nullptr && Relations != nullptr &&
               Relations->Handle() != nullptr;
    }
};

TTablesPeriodes TablesRequetesPeriodes(INetBaseTables& base) {
    return {TablePeriode(base), TableRelationAlternancePeriodeCalendrier(base)};
}

bool DansRequetesPeriodes(const TDomaine& d, const TDomaine& dans) {
    TDomaine c{};
    TDomaine::Intersection(d, dans, c);
    return TDomaine::NombreSemaines(c) != 0 && TDomaine::Egaux(c, d);
}

// Fewer values first, then the values in order.
int ComparerListesRequetesPeriodes(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// Among `candidats` (whole-year period included), the first in week-set order that `accepte`; the
// whole-year period only when it is the only candidate.
std::uint32_t PremierePeriodeRequetes(TNetPeriode& periodes, const std::vector<std::uint32_t>& candidats,
                                      const std::function<bool(const TArticlePeriode&)>& accepte) {
    const std::uint32_t annee = periodes.NumeroPeriodeAnneeComplete();
    const bool seule = candidats.size() == 1;
    for (const std::uint32_t n : periodes.Handle()->XiListerNumeros(2)) {
        if (std::find(candidats.begin(), candidats.end(), n) == candidats.end()) continue;
        if (n == annee && !seule) continue;
        if (accepte(periodes.Article(n))) return n;
    }
    return 0;
}

std::vector<std::uint32_t> ToutesLesPeriodesRequetes(TNetPeriode& periodes) {
    return periodes.Handle()->XiListerNumeros(0);
}

bool PeriodeParDefautRequetes(INetBaseTables& base, std::uint32_t periode, std::uint32_t calendrier,
                              bool renommee) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    auto* calendriers = dynamic_cast<TNetCalendrier*>(base.TableXi(QStringLiteral("CALENDRIER")));
    if (!t.Valides() || calendriers == nullptr || !t.Periodes->PeriodeExiste(periode)) return false;
    TArticleCalendrier c{};
    if (!calendriers->LireArticleCalendrier(calendrier, c) || c.ModeleCalendrier == 3) return false;
    if (!ExistePeriodeDansCalendrier(base, periode, calendrier)) return false;
    const TArticlePeriode p = t.Periodes->Article(periode);
    const QString racine = p.LibelleRacine.VersChaine();
    if (racine == LibellePeriodeAnneeCompleteStocke()) return false;
    if ((racine == p.Libelle.VersChaine()) == renommee) return false;
    QStringList cles;
    if (c.ModeleCalendrier == 0)
        cles = {QStringLiteral("WinPeriodeTrimestre1"), QStringLiteral("WinPeriodeTrimestre2"),
                QStringLiteral("WinPeriodeTrimestre3")};
    else if (c.ModeleCalendrier == 1)
        cles = {QStringLiteral("WinPeriodeSemestre1"), QStringLiteral("WinPeriodeSemestre2")};
    for (const QString& cle : cles)
        if (racine == Traduire(cle)) return true;
    return false;
}

} // namespace

bool ExistePeriodeDansCalendrier(INetBaseTables& base, std::uint32_t periode, std::uint32_t calendrier) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    return t.Valides() && !t.Relations->RelationsDePeriodeEtCalendrier(periode, calendrier).empty();
}

bool EstPeriodePartagee(INetBaseTables& base, std::uint32_t periode) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    if (!t.Valides()) return false;
    return t.Periodes->EstPeriodeAnneeCompleteNumero(periode) ||
           t.Relations->CalendriersDePeriode(periode).size() > 1;
}

QString LibelleCalendriersDePeriode(INetBaseTables& base, std::uint32_t periode) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    if (!t.Valides()) return {};
    if (t.Periodes->EstPeriodeAnneeCompleteNumero(periode))
        return Traduire(QStringLiteral("WinCalendrierAnneeComplete"));
    auto* calendriers = dynamic_cast<TNetCalendrier*>(base.TableXi(QStringLiteral("CALENDRIER")));
    QStringList noms;
    for (const std::uint32_t c : t.Relations->CalendriersDePeriode(periode))
        if (c != 0 && calendriers != nullptr) noms << calendriers->NomDeCalendrier(c);
    return noms.join(QStringLiteral(", "));
}

std::vector<std::uint32_t> PeriodesPropresDuCalendrier(INetBaseTables& base, std::uint32_t calendrier) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    std::vector<std::uint32_t> r;
    if (!t.Valides()) return r;
    for (const std::uint32_t p : t.Relations->PeriodesDuCalendrier(calendrier, true)) {
        const std::vector<std::uint32_t> c = t.Relations->CalendriersDePeriode(p);
        if (c.size() == 1 && c.front() == calendrier) r.push_back(p);
    }
    return r;
}

std::uint32_t RangDePeriodeDansCalendrier(INetBaseTables& base, std::uint32_t calendrier,
                                          std::uint32_t periode) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    if (!t.Valides()) return 0;
    const std::vector<std::uint32_t> du = t.Relations->PeriodesDuCalendrier(calendrier, true);
    std::uint32_t rang = 0;
    for (const std::uint32_t n : t.Periodes->Handle()->XiListerNumeros(3)) {
        if (!std::binary_search(du.begin(), du.end(), n)) continue;
        ++rang;
        if (n == periode) return rang;
    }
    return 0;
}

std::uint32_t PeriodeContenantSemaine(INetBaseTables& base, int semaine) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    if (!t.Valides()) return 0;
    return PremierePeriodeRequetes(
        *t.Periodes, ToutesLesPeriodesRequetes(*t.Periodes),
        [&](const TArticlePeriode& p) { return TDomaine::Contient(semaine, p.DomainePeriode); });
}

std::uint32_t PeriodeDuCalendrierContenantSemaine(INetBaseTables& base, std::uint32_t calendrier,
                                                  int semaine) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    if (!t.Valides()) return 0;
    return PremierePeriodeRequetes(
        *t.Periodes, t.Relations->PeriodesDuCalendrier(calendrier, true),
        [&](const TArticlePeriode& p) { return TDomaine::Contient(semaine, p.DomainePeriode); });
}

std::uint32_t PeriodeDuCalendrierCommencantSemaine(INetBaseTables& base, std::uint32_t calendrier,
                                                   int semaine) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    if (!t.Valides()) return 0;
    return PremierePeriodeRequetes(
        *t.Periodes, t.Relations->PeriodesDuCalendrier(calendrier, true),
        [&](const TArticlePeriode& p) { return TDomaine::PremiereSemaine(p.DomainePeriode) == semaine; });
}

std::vector<std::uint32_t> PeriodesDeFrequence(INetBaseTables& base, std::uint32_t calendrier,
                                               const TDomaine& semainesA, const TDomaine& semainesB) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    std::vector<std::uint32_t> r;
    if (!t.Valides()) return r;
    const std::vector<std::uint32_t> candidats = calendrier == 0
                                                     ? ToutesLesPeriodesRequetes(*t.Periodes)
                                                     : t.Relations->PeriodesDuCalendrier(calendrier, true);
    for (const std::uint32_t n : candidats) {
        const TDomaine d = t.Periodes->DomaineDePeriode(n);
        if (DansRequetesPeriodes(d, semainesA) || DansRequetesPeriodes(d, semainesB)) r.push_back(n);
    }
    std::sort(r.begin(), r.end());
    return r;
}

TDomaine DomaineDesPeriodesDeFrequence(INetBaseTables& base, std::uint32_t calendrier,
                                       const TDomaine& semainesA, const TDomaine& semainesB) {
    TDomaine d{};
    TNetPeriode* periodes = TablePeriode(base);
    if (periodes == nullptr) return d;
    for (const std::uint32_t n : PeriodesDeFrequence(base, calendrier, semainesA, semainesB))
        periodes->AjouterDomaineDePeriode(n, d);
    return d;
}

std::uint32_t AlternanceDePeriode(INetBaseTables& base, std::uint32_t periode, std::uint32_t calendrier) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    TNetAlternance* alternances = TableAlternance(base);
    if (!t.Valides() || alternances == nullptr) return AucuneAlternance;
    const std::vector<std::uint32_t> liste = t.Relations->AlternancesPropresDePeriode(periode, calendrier);
    if (liste.size() == 1) return liste.front();
    const std::vector<std::uint32_t> annee =
        t.Relations->AlternancesPropresDePeriode(t.Periodes->NumeroPeriodeAnneeComplete(), 0);
    if (ComparerListesRequetesPeriodes(liste, annee) > 0) {
        const std::uint32_t h = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::H);
        return h != 0 ? h : AucuneAlternance;
    }
    return AucuneAlternance;
}

bool EstPeriodeParDefautNonRenommee(INetBaseTables& base, std::uint32_t periode, std::uint32_t calendrier) {
    return PeriodeParDefautRequetes(base, periode, calendrier, false);
}

bool EstPeriodeParDefautRenommee(INetBaseTables& base, std::uint32_t periode, std::uint32_t calendrier) {
    return PeriodeParDefautRequetes(base, periode, calendrier, true);
}

bool PeriodeCouverteParDates(INetBaseTables& base, std::uint32_t periode, double debut, double fin,
                             double debutAnnee) {
    TNetPeriode* periodes = TablePeriode(base);
    if (periodes == nullptr || !periodes->PeriodeExiste(periode)) return false;
    const TDomaine d = periodes->DomaineDePeriode(periode);
    const double premier = debutAnnee + 7.0 * (TDomaine::PremiereSemaine(d) - 1);
    const double dernier = debutAnnee + 7.0 * (TDomaine::DerniereSemaine(d) - 1);
    return debut < premier && fin > dernier;
}

bool ExistePeriodeClotureeHorsDates(INetBaseTables& base, double debut, double fin, double debutAnnee) {
    TNetPeriode* periodes = TablePeriode(base);
    if (periodes == nullptr || periodes->Handle() == nullptr) return false;
    // Every record, whatever its number after deletions.
    for (const std::uint32_t n : periodes->TousLesNumeros())
        if (periodes->EstPeriodeCloturee(n) && !PeriodeCouverteParDates(base, n, debut, fin, debutAnnee))
            return true;
    return false;
}

QString TexteDesPeriodesDAlternance(INetBaseTables& base, std::uint32_t alternance) {
    const TTablesPeriodes t = TablesRequetesPeriodes(base);
    if (!t.Valides()) return {};
    std::vector<std::pair<std::uint32_t, TArticleRelationAlternancePeriodeCalendrier>> liste;
    for (const std::uint32_t n : t.Relations->RelationsDAlternance(alternance))
        liste.emplace_back(t.Relations->Article(n).Ident, t.Relations->Article(n));
    std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString texte;
    bool premier = true;
    std::uint32_t calendrier = 0;
    for (const auto& [ident, r] : liste) {
        if (t.Periodes->EstPeriodeAnneeCompleteNumero(r.Periode)) continue;
        if (!premier) texte += r.Calendrier == calendrier ? QStringLiteral(" + ") : QStringLiteral(" , ");
        texte += t.Periodes->LibelleDePeriode(r.Periode);
        calendrier = r.Calendrier;
        premier = false;
    }
    return texte;
}

bool AlternanceLieeACoursCloture(INetBaseTables& base, std::uint32_t alternance) {
    TNetCours* cours = TableCours(base);
    if (cours == nullptr || cours->Handle() == nullptr) return false;
    const TDomainesDerives& v = DomainesDerives();
    const auto clos = [&](std::uint32_t numero) {
        TArticleCours c{};
        if (!cours->LireArticle(numero, c) || c.StatutCours != TypeStatutCours::EnseignementNormal)
            return false;
        const std::size_t k = PositionDeCalendrier(c.Calendrier);
        return k != 0 && k < v.DomainesClotures.size() &&
               TDomaine::NombreSemaines(v.DomainesClotures[k]) != 0;
    };
    for (const std::uint32_t n : cours->TousLesNumeros())
        if (cours->Article(n).Alternance == alternance && clos(n)) return true;
    auto* relations =
        dynamic_cast<TNetRelationCoursRessource*>(base.TableXi(QStringLiteral("RELATIONCOURSRESSOURCE")));
    if (relations == nullptr || relations->Handle() == nullptr) return false;
    for (const std::uint32_t n : relations->TousLesNumeros()) {
        const TArticleRelationCoursRessource r = relations->Article(n);
        if (r.Alternance == alternance && clos(r.Cours)) return true;
    }
    return false;
}

QString ErreurFusionPeriodes(INetBaseTables& receveuse, INetBaseTables& fusionnee) {
    TNetPeriode* r = TablePeriode(receveuse);
    TNetPeriode* m = TablePeriode(fusionnee);
    if (r == nullptr || m == nullptr || r->Handle() == nullptr || m->Handle() == nullptr) return {};
    const std::uint32_t nr = r->NombreDePeriodes();
    const std::uint32_t nm = m->NombreDePeriodes();
    if (nr < 2 || nm < 2) return {};
    if (nr != nm) return QStringLiteral("WinFusionErreurPeriode");
    for (const std::uint32_t n : m->Handle()->XiListerNumeros(0)) {
        const TArticlePeriode p = m->Article(n);
        std::uint32_t k = 0;
        if (!r->ChercherPeriode(p.DomainePeriode, p.Libelle.VersChaine(), k))
            return QStringLiteral("WinFusionErreurPeriode");
        if (r->EstPeriodeCloturee(k) != p.EstCloturee)
            return QStringLiteral("WinFusionErreurPeriodeCloturee");
    }
    return {};
}
