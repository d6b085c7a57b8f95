#include "model/calendrier/DomainesCalendriers.h"

#include "database/BasesOuvertes.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"

#include <QtCore/QtEndian>
#include <cmath>
#include <cstring>

namespace {

quint64 BitsDomainesCal(const TDomaine& d) {
    quint64 v = 0;
    std::memcpy(&v, d.Octets, 8);
    return qFromLittleEndian(v);
}

TDomaine DomaineDeBitsCal(quint64 v) {
    TDomaine d{};
    v = qToLittleEndian(v);
    std::memcpy(d.Octets, &v, 8);
    return d;
}

const quint64 MasqueBitsCal = BitsDomainesCal(MasqueDomaine);

TDomaine EtDomainesCal(const TDomaine& a, const TDomaine& b) {
    return DomaineDeBitsCal(BitsDomainesCal(a) & BitsDomainesCal(b) & MasqueBitsCal);
}
TDomaine OuDomainesCal(const TDomaine& a, const TDomaine& b) {
    return DomaineDeBitsCal((BitsDomainesCal(a) | BitsDomainesCal(b)) & MasqueBitsCal);
}
TDomaine SaufDomainesCal(const TDomaine& a, const TDomaine& b) {
    return DomaineDeBitsCal(BitsDomainesCal(a) & ~BitsDomainesCal(b) & MasqueBitsCal);
}
bool EstVideDomaineCal(const TDomaine& d) {
    return (BitsDomainesCal(d) & MasqueBitsCal) == 0;
}
int PremiereSemaineDansCal(const TDomaine& d, const TDomaine& dans) {
    return TDomaine::PremiereSemaine(EtDomainesCal(d, dans));
}

} // namespace

// ---- Pure computations ----

int NombreSemainesAnneeScolaire(double debut, double fin) {
    const auto jours = qint64(std::trunc(fin)) - qint64(std::trunc(debut));
    // Trunc and div round toward zero.
    return int(jours / 7) + 1;
}

TDomaine DomaineAnneeScolaireDeDates(double debut, double fin) {
    const int n = NombreSemainesAnneeScolaire(debut, fin);
    if (n >= 52) return MasqueDomaine;
    TDomaine d{};
    TDomaine::InclureIntervalle(d, 1, n);
    return d;
}

std::uint32_t NombreSemainesOuvreesHors(const TDomaine& domaine, const TDomaine& semainesFeriees) {
    return std::uint32_t(TDomaine::NombreSemaines(SaufDomainesCal(domaine, semainesFeriees)));
}

double ProportionSemainesHors(const TDomaine& a, const TDomaine& b, const TDomaine& semainesFeriees) {
    const std::uint32_t na = NombreSemainesOuvreesHors(a, semainesFeriees);
    const std::uint32_t nab = NombreSemainesOuvreesHors(EtDomainesCal(a, b), semainesFeriees);
    return na == 0 || nab == 0 ? 0.0 : double(nab) / double(na);
}

bool DecalerDomaine(TDomaine& d, int s, int nouvelleFin, bool etendre, int ancienneFin) {
    if (TDomaine::Egaux(d, MasqueDomaine)) return true;
    const int f = TDomaine::PremiereSemaine(d);
    const int l = TDomaine::DerniereSemaine(d);
    TDomaine anneeAncienne{};
    TDomaine::InclureIntervalle(anneeAncienne, 1, ancienneFin);
    if (f != 0 && TDomaine::Egaux(d, anneeAncienne)) {
        d = TDomaine{};
        TDomaine::InclureIntervalle(d, 1, nouvelleFin - s);
        return true;
    }
    if (s >= l || f > nouvelleFin) {
        d = TDomaine{};
        return false;
    }
    TDomaine r{};
    if (etendre && s < 0 && f == 1) TDomaine::InclureIntervalle(r, 1, -s);
    if (etendre && nouvelleFin > ancienneFin && l == ancienneFin)
        TDomaine::InclureIntervalle(r, ancienneFin - s, nouvelleFin - s);
    for (int w = 1; w <= 55; ++w)
        if (TDomaine::Contient(w, d) && w - s > 0 && w <= nouvelleFin && w - s <= 55)
            TDomaine::Inclure(r, w - s);
    d = r;
    return true;
}

std::array<TDomaine, 3> CalculerDomainesFrequences(const std::array<TDomaine, 3>& actuels,
                                                   const TDomaine& semainesFeriees, int decalage1,
                                                   int nouvelleFin, int ancienneFin) {
    const int s = decalage1 - 1;
    std::array<TDomaine, 3> r{};
    r[0] = SaufDomainesCal(MasqueDomaine, semainesFeriees);
    const TDomaine& a = actuels[1];
    const TDomaine& b = actuels[2];
    if (s < 0) {
        const int premA = TDomaine::PremiereSemaine(a);
        const int premB = TDomaine::PremiereSemaine(b);
        // The frequency of new week w, 1..|s|: alternate so that week |s| takes the other frequency
        // than the old first week; week 1 is A when the old year has no A/B weeks.
        const int n = -s;
        for (int w = 1; w <= n; ++w) {
            bool estA = false;
            if (premA == 0 && premB == 0) {
                estA = (w % 2) == 1;
            } else {
                const bool ancienDebutA = premA != 0 && premA < premB;
                const bool autre = ((n - w) % 2) == 0;
                estA = autre ? !ancienDebutA : ancienDebutA;
            }
            TDomaine::Inclure(r[estA ? 1 : 2], w);
        }
    }
    if (nouvelleFin > ancienneFin) {
        const int dernA = TDomaine::DerniereSemaine(a);
        const int dernB = TDomaine::DerniereSemaine(b);
        const bool commenceA = (dernA == 0 && dernB == 0) || (dernA != 0 && dernA < dernB);
        for (int w = ancienneFin - s + 1, k = 0; w <= nouvelleFin - s; ++w, ++k) {
            const bool estA = (k % 2 == 0) == commenceA;
            if (w >= 1 && w <= 55) TDomaine::Inclure(r[estA ? 1 : 2], w);
        }
    }
    for (int w = 1; w <= ancienneFin && w <= 55; ++w) {
        const int n = w - s;
        if (n <= 0 || w > nouvelleFin || n > 55) continue;
        if (TDomaine::Contient(w, a)) TDomaine::Inclure(r[1], n);
        if (TDomaine::Contient(w, b)) TDomaine::Inclure(r[2], n);
    }
    return r;
}

TPairesSemaines CalculerPairesSemaines(const std::array<TDomaine, 3>& frequences,
                                       const std::vector<TDomaine>& domainesPeriodes) {
    TPairesSemaines p;
    TDomaine reste = EtDomainesCal(frequences[0], MasqueDomaine);
    while (!EstVideDomaineCal(reste)) {
        const int s = TDomaine::PremiereSemaine(reste);
        TDomaine x = reste;
        for (const TDomaine& d : domainesPeriodes)
            if (TDomaine::Contient(s, d)) x = EtDomainesCal(x, d);
        const int h = PremiereSemaineDansCal(x, frequences[1]);
        const int v = PremiereSemaineDansCal(x, frequences[2]);
        if (h != 0) TDomaine::Inclure(p.Semaines, h);
        if (v != 0) TDomaine::Inclure(p.Semaines, v);
        if (h != 0 && v != 0) {
            p.SemaineAssociee[std::size_t(h)] = std::uint32_t(v);
            p.SemaineAssociee[std::size_t(v)] = std::uint32_t(h);
        } else {
            p.SemaineAssociee[std::size_t(s)] = std::uint32_t(s);
        }
        // x always holds s: the loop ends.
        TDomaine::Inclure(x, s);
        reste = SaufDomainesCal(reste, x);
    }
    return p;
}

// ---- The values of the current base slot ----

TDomainesDerives& DomainesDerives() {
    static TDomainesDerives valeurs;
    return valeurs;
}

void ReinitialiserDomainesDerives() {
    DomainesDerives() = TDomainesDerives{};
}

TDomaine SemainesFerieesDeBase(INetBaseTables& base) {
    const int slot = base.NumeroSlot();
    if (slot < 0 || slot >= NombreSlotsInfosBase) return TDomaine{};
    const TDomaine& toutes = InfosBaseDeSlot(slot).DomainesFrequences[0];
    return EstVideDomaineCal(toutes) ? TDomaine{} : SaufDomainesCal(MasqueDomaine, toutes);
}

namespace {

TDomaine SemainesFerieesCourantes() {
    const TDomaine& toutes = InfosBaseCourante().DomainesFrequences[0];
    return EstVideDomaineCal(toutes) ? TDomaine{} : SaufDomainesCal(MasqueDomaine, toutes);
}

// The calendars of the current base in rank order.
std::vector<std::uint32_t> CalendriersParRangCourants() {
    TNetCalendrier* t = TableCalendrier();
    if (t == nullptr || t->Handle() == nullptr) return {};
    return t->Handle()->XiListerNumeros(3);
}

// Weeks closed in every calendar; empty without calendars.
TDomaine ClosDansTousLesCalendriers(const TDomainesDerives& v) {
    if (v.DomainesClotures.size() <= 1) return TDomaine{};
    TDomaine x = MasqueDomaine;
    for (std::size_t k = 1; k < v.DomainesClotures.size(); ++k)
        x = EtDomainesCal(x, v.DomainesClotures[k]);
    return x;
}

TDomaine EtendreCourant(const TDomaine& d, std::uint32_t calendrier) {
    TNetRelationAlternancePeriodeCalendrier* r = RelationsAlternancePeriodeCalendrierBaseCourante();
    if (r == nullptr || r->Handle() == nullptr) return d;
    return r->EtendreDomaineAuxPeriodes(d, calendrier, DomainesDerives().DomaineAnneeScolaire);
}

} // namespace

void ActualiserDomaineAnneeScolaire() {
    const TypeInfosBase& i = InfosBaseCourante();
    DomainesDerives().DomaineAnneeScolaire = DomaineAnneeScolaireDeDates(i.PremiereDate, i.DerniereDate);
}

void ReinitialiserDomaineAnneeScolaire() {
    DomainesDerives().DomaineAnneeScolaire = MasqueDomaine;
}

void ActualiserDomainesClotures() {
    TDomainesDerives& v = DomainesDerives();
    v.CalendriersParRang = CalendriersParRangCourants();
    v.DomainesClotures.assign(v.CalendriersParRang.size() + 1, TDomaine{});
    TNetRelationAlternancePeriodeCalendrier* r = RelationsAlternancePeriodeCalendrierBaseCourante();
    TNetPeriode* periodes = PeriodesBaseCourante();
    if (r == nullptr || periodes == nullptr || r->Handle() == nullptr) return;
    for (std::size_t k = 1; k <= v.CalendriersParRang.size(); ++k) {
        for (const std::uint32_t p : r->PeriodesDuCalendrier(v.CalendriersParRang[k - 1], true))
            if (periodes->EstPeriodeCloturee(p)) periodes->AjouterDomaineDePeriode(p, v.DomainesClotures[k]);
        v.DomainesClotures[0] = OuDomainesCal(v.DomainesClotures[0], v.DomainesClotures[k]);
    }
}

void ActualiserDomainesCalendriers() {
    TDomainesDerives& v = DomainesDerives();
    if (v.DomainesClotures.size() != v.CalendriersParRang.size() + 1) ActualiserDomainesClotures();
    v.DomainesActifs.assign(v.DomainesClotures.size(), TDomaine{});
    for (std::size_t k = 1; k < v.DomainesClotures.size(); ++k)
        v.DomainesActifs[k] = EtendreCourant(SaufDomainesCal(v.DomaineAffiche, v.DomainesClotures[k]),
                                             v.CalendriersParRang[k - 1]);
    TDomaine actif = SaufDomainesCal(v.DomaineAffiche, ClosDansTousLesCalendriers(v));
    if (!TDomaine::Egaux(actif, MasqueDomaine)) actif = EtDomainesCal(actif, v.DomaineAnneeScolaire);
    v.DomainesActifs[0] = actif;
}

void ReinitialiserDomainesAffiches() {
    TDomainesDerives& v = DomainesDerives();
    v.DomaineAffiche = MasqueDomaine;
    v.PeriodeAffichee = 1;
    ActualiserDomainesClotures();
    v.DomainesActifs.assign(v.DomainesClotures.size(), MasqueDomaine);
}

void AfficherPeriode(std::uint32_t periode) {
    TDomainesDerives& v = DomainesDerives();
    TNetPeriode* periodes = PeriodesBaseCourante();
    v.PeriodeAffichee = periode;
    v.DomaineAffiche = periodes != nullptr && periodes->PeriodeExiste(periode)
                           ? periodes->DomaineDePeriode(periode)
                           : MasqueDomaine;
    ActualiserDomainesClotures();
    ActualiserDomainesCalendriers();
}

std::size_t PositionDeCalendrier(std::uint32_t calendrier) {
    if (calendrier == 0) return 0;
    const std::vector<std::uint32_t>& c = DomainesDerives().CalendriersParRang;
    for (std::size_t k = 0; k < c.size(); ++k)
        if (c[k] == calendrier) return k + 1;
    return 0;
}

TDomaine DomaineActif(std::uint32_t calendrier, const TDomaine& domaine, bool avecCloture) {
    const TDomaine r = EtendreCourant(domaine, calendrier);
    if (!avecCloture) return r;
    const TDomainesDerives& v = DomainesDerives();
    if (calendrier != 0) {
        const std::size_t k = PositionDeCalendrier(calendrier);
        return k != 0 && k < v.DomainesClotures.size() ? SaufDomainesCal(r, v.DomainesClotures[k]) : r;
    }
    return SaufDomainesCal(r, ClosDansTousLesCalendriers(v));
}

std::uint32_t NombreSemainesOuvrees(const TDomaine& domaine) {
    return NombreSemainesOuvreesHors(domaine, SemainesFerieesCourantes());
}

double ProportionSemaines(const TDomaine& a, const TDomaine& b) {
    return ProportionSemainesHors(a, b, SemainesFerieesCourantes());
}

void ActualiserPairesSemaines() {
    TDomainesDerives& v = DomainesDerives();
    const TypeInfosBase& infos = InfosBaseCourante();
    TNetPeriode* periodes = PeriodesBaseCourante();
    TNetRelationAlternancePeriodeCalendrier* relations = RelationsAlternancePeriodeCalendrierBaseCourante();
    std::vector<std::pair<std::uint32_t, TDomaine>> liste;
    if (periodes != nullptr && periodes->Handle() != nullptr)
        for (const std::uint32_t p : periodes->Handle()->XiListerNumeros(2))
            liste.emplace_back(p, periodes->DomaineDePeriode(p));
    std::vector<TDomaine> domaines;
    for (const auto& [p, d] : liste)
        domaines.push_back(d);
    v.Paires = CalculerPairesSemaines(infos.DomainesFrequences, domaines);
    // The evaluation weeks of each calendar: those of its periods that do not meet both A and B weeks.
    v.DomainesEvaluation.clear();
    for (const auto& [p, d] : liste) {
        const TDomaine x = EtDomainesCal(d, v.Paires.Semaines);
        if (EstVideDomaineCal(x)) continue;
        if (!EstVideDomaineCal(EtDomainesCal(x, infos.DomainesFrequences[1])) &&
            !EstVideDomaineCal(EtDomainesCal(x, infos.DomainesFrequences[2])))
            continue;
        if (relations == nullptr || relations->Handle() == nullptr) continue;
        for (const std::uint32_t c : relations->CalendriersDePeriode(p))
            v.DomainesEvaluation[c] = OuDomainesCal(v.DomainesEvaluation[c], x);
    }
}

TDomaine DomaineEvaluationDeCalendrier(std::uint32_t calendrier) {
    const auto& e = DomainesDerives().DomainesEvaluation;
    const auto i = e.find(calendrier);
    return i != e.end() ? i->second : TDomaine{};
}
