#include "model/calendrier/DomainesCours.h"

#include "database/NetBase.h"
#include "database/NetBaseTrans.h"
#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/MasqueCours.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/VerificateursCours.h"
#include "model/ecole/CoursParametres.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/GenantsParPlace.h"

#include <algorithm>
#include <map>
#include <bit>
#include <optional>
#include <utility>

namespace {

TDomaine EtDomainesCours(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c);
    return c;
}

TDomaine SaufDomainesCours(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    for (int i = 0; i < 8; ++i)
        c.Octets[i] = quint8(a.Octets[i] & ~b.Octets[i]);
    return c;
}

bool EstVideDomainesCours(const TDomaine& d) {
    return TDomaine::Egaux(EtDomainesCours(d, MasqueDomaine), TDomaine{});
}

bool LireCoursDomaines(INetBaseTables& base, std::uint32_t cours, TArticleCours& a) {
    TNetCours* t = TableCours(base);
    return t != nullptr && t->Handle() != nullptr && cours != 0 && t->LireArticle(cours, a);
}

bool EstPlaceDomainesCours(const TArticleCours& a) {
    return a.Etat == TypeEtatCours::Impose || a.Etat == TypeEtatCours::Pose;
}

bool EstStatutPonctuelDomainesCours(const TArticleCours& a) {
    const auto s = std::uint8_t(a.StatutCours);
    return s >= 2 && s <= 4;
}

TNetCalendrier* CalendriersDomainesCours(INetBaseTables& base) {
    return TableCalendrier(base);
}

// The children of a parent, in child order.
std::vector<std::uint32_t> FilsDomainesCours(INetBaseTables& base, std::uint32_t pere) {
    return CoursFilsSelonLiens(base, pere);
}

// The memory-only flags are written in the record store alone, as the course table keeps CoursPere: the
// stored record does not change, so nothing is announced nor marked as changed.
void EcrireDrapeauxDomainesCours(TNetCours& t, std::uint32_t cours, const TArticleCours& a) {
    t.Handle()->XiModifierNumero(cours, &a);
}

// What the DansDomaine of courses asks of the base for one period: the course table, the period's weeks
// and, per calendar, whether the period is one of the calendar's. Found once for a walk over every
// course (which writes the courses' flags only), or for one course.
class TDansDomaineDC {
public:
    TDansDomaineDC(INetBaseTables& base, std::uint32_t periode)
        : Base(base), Periode(periode), Table(TableCours(base)) {
        TNetPeriode* periodes = TablePeriode(base);
        Semaines = periodes != nullptr ? periodes->DomaineDePeriode(periode) : TDomaine{};
    }
    bool Lire(std::uint32_t cours, TArticleCours& a) const {
        return Table != nullptr && Table->Handle() != nullptr && cours != 0 && Table->LireArticle(cours, a);
    }
    bool PeriodeDansCalendrier(std::uint32_t calendrier) {
        const auto [place, nouveau] = calendriers_.try_emplace(calendrier, false);
        if (nouveau) place->second = ExistePeriodeDansCalendrier(Base, Periode, calendrier);
        return place->second;
    }

    INetBaseTables& Base;
    const std::uint32_t Periode;
    TNetCours* const Table;
    TDomaine Semaines{};

private:
    std::map<std::uint32_t, bool> calendriers_;
};

// DansDomaine of one course against the period's weeks, written back.
bool EvaluerDansDomaineCours(TDansDomaineDC& c, std::uint32_t cours) {
    TArticleCours a{};
    if (!c.Lire(cours, a)) return false;
    const TDomaine& semaines = c.Semaines;
    const bool dans = c.PeriodeDansCalendrier(a.Calendrier) &&
                      ((EstPlaceDomainesCours(a) && !EstVideDomainesCours(EtDomainesCours(a.DomaineCours, semaines))) ||
                       !EstVideDomainesCours(EtDomainesCours(a.DomainePotentiel, semaines)));
    if (a.DansDomaine != dans) {
        a.DansDomaine = dans;
        EcrireDrapeauxDomainesCours(*c.Table, cours, a);
    }
    return dans;
}

std::vector<TArticleRelationCoursRessource> RelationsDomainesCours(INetBaseTables& base, std::uint32_t cours) {
    std::vector<TArticleRelationCoursRessource> r;
    if (TNetRelationCoursRessource* t = TableRelationCoursRessource(base); t != nullptr && t->Handle() != nullptr)
        t->ParcourirRelationsDeCours(cours, [&r](std::uint32_t, const TArticleRelationCoursRessource& a) {
            r.push_back(a);
            return false;
        });
    return r;
}

bool SeRencontrentDomainesCours(const TDomaine& a, const TDomaine& b) {
    return !EstVideDomainesCours(EtDomainesCours(a, b));
}

// The relation meets the week set and the week set has weeks outside it.
bool NeCouvrePasDomainesCours(const TArticleRelationCoursRessource& r, const TDomaine& domaine) {
    return SeRencontrentDomainesCours(r.DomaineRelation, domaine) &&
           !EstVideDomainesCours(SaufDomainesCours(EtDomainesCours(domaine, MasqueDomaine), r.DomaineRelation));
}

} // namespace

TDomaine SemainesClotureesDeCalendrier(INetBaseTables& base, std::uint32_t calendrier) {
    TDomaine closes{};
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
    TNetPeriode* periodes = TablePeriode(base);
    if (relations == nullptr || periodes == nullptr || relations->Handle() == nullptr) return closes;
    std::vector<std::uint32_t> calendriers;
    if (calendrier != 0) {
        calendriers.push_back(calendrier);
    } else if (TNetCalendrier* c = CalendriersDomainesCours(base)) {
        for (std::uint32_t rang = 1, vus = 0; vus < c->NombreDeCalendriers() && rang <= 1000; ++rang)
            if (const std::uint32_t n = c->NumeroDeCalendrierParRang(rang); n != 0) {
                calendriers.push_back(n);
                ++vus;
            }
    }
    for (const std::uint32_t c : calendriers)
        for (const std::uint32_t p : relations->PeriodesDuCalendrier(c, true))
            if (periodes->EstPeriodeCloturee(p)) periodes->AjouterDomaineDePeriode(p, closes);
    return closes;
}

TDomaine SemainesClotureesDeCalendrierDeRang(INetBaseTables& base, std::uint32_t rang) {
    if (rang == 0) return SemainesClotureesDeCalendrier(base, 0);
    TNetCalendrier* c = CalendriersDomainesCours(base);
    const std::uint32_t calendrier = c != nullptr ? c->NumeroDeCalendrierParRang(rang) : 0;
    return calendrier != 0 ? SemainesClotureesDeCalendrier(base, calendrier) : TDomaine{};
}

TDomaine DomaineEffectifDeCoursDans(INetBaseTables& base, std::uint32_t cours, const TDomaine& reference,
                                    bool option, bool avecCalendrier) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) return {};
    if (EstStatutPonctuelDomainesCours(a))
        return EtDomainesCours(EtDomainesCours(a.DomaineCours, reference), MasqueDomaine);
    TDomaine r = option && !a.Fractionnable
                     ? a.DomainePotentiel
                     : EtDomainesCours(EtDomainesCours(a.DomainePotentiel, reference), MasqueDomaine);
    if (avecCalendrier) r = SaufDomainesCours(r, SemainesClotureesDeCalendrier(base, a.Calendrier));
    if (TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
        relations != nullptr && relations->Handle() != nullptr)
        r = relations->EtendreDomaineAuxPeriodes(r, a.Calendrier, DomaineAnneeScolaireDeBase(base));
    return r;
}

TDomaine DomaineEffectifDeCours(INetBaseTables& base, std::uint32_t cours) {
    return DomaineEffectifDeCoursDans(base, cours, DomainesDerives().DomaineAffiche, false, true);
}

TDomaine DomaineEffectifDeCoursAvecReference(INetBaseTables& base, std::uint32_t cours,
                                             const TDomaine& reference, bool option) {
    return DomaineEffectifDeCoursDans(base, cours, reference, option, true);
}

bool EstCoursHorsDomaine(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine) {
    TArticleCours a{};
    return !LireCoursDomaines(base, cours, a) ||
           EstVideDomainesCours(DomaineEffectifDeCoursDans(base, cours, domaine, false, true));
}

std::uint32_t NombreSemainesPotentielles(INetBaseTables& base, const TArticleCours& cours, const TDomaine& domaine) {
    const std::uint32_t n =
        NombreSemainesOuvreesHors(EtDomainesCours(domaine, cours.DomainePotentiel), SemainesFerieesDeBase(base));
    return cours.Periode == TypePeriodeCours::SemaineAB ? n : (n + 1) / 2;
}

std::uint32_t NombreSemainesCours(INetBaseTables& base, const TArticleCours& cours, const TDomaine& domaine) {
    if (!EstPlaceDomainesCours(cours)) return NombreSemainesPotentielles(base, cours, domaine);
    return NombreSemainesOuvreesHors(EtDomainesCours(domaine, cours.DomaineCours), SemainesFerieesDeBase(base));
}

namespace {

// The frequencies a course asks of its alternation as a frequency choice (bit n for frequency n: 0 every
// week, 1 weeks A, 2 weeks B); nullopt when only the empty alternation fits it.
std::optional<std::uint8_t> FrequencesVouluesDC(const TArticleCours& cours, const TDomaine& reference) {
    const TDomaine ref = EstVideDomainesCours(reference) ? cours.DomainePotentiel : reference;
    if (!TDomaine::Egaux(EtDomainesCours(ref, MasqueDomaine), MasqueDomaine) &&
        cours.Periode != TypePeriodeCours::SemaineAB)
        return std::nullopt;
    std::uint8_t voulues = 0;
    if (EstPlaceDomainesCours(cours) || cours.Periode == TypePeriodeCours::SemaineAB) {
        voulues = std::uint8_t(1u << FrequenceDePeriodeCours(std::uint8_t(cours.Periode)));
    } else {
        const bool q = cours.Periode == TypePeriodeCours::SemaineQ;
        if (cours.Periode == TypePeriodeCours::SemaineA || (q && (cours.ChoixSemaine & 1u))) voulues |= 2u;
        if (cours.Periode == TypePeriodeCours::SemaineB || (q && (cours.ChoixSemaine & 2u))) voulues |= 4u;
    }
    return voulues;
}

// The alternation of the calendar whose frequency choice is the one wanted, else the one sharing most
// frequencies with it (the smallest choice on a tie), else the empty one.
std::uint32_t AlternanceVoulueDC(TNetAlternance& alternances, TNetRelationAlternancePeriodeCalendrier* relations,
                                 std::uint32_t vide, std::uint32_t calendrier, std::uint8_t voulues) {
    std::uint32_t meilleure = vide;
    int communesMax = 0, tailleMeilleure = 0;
    for (const std::uint32_t n : alternances.Handle()->XiListerNumeros(4)) {
        if (relations == nullptr || relations->Handle() == nullptr) break;
        bool liee = false;
        for (const std::uint32_t r : relations->RelationsDAlternance(n))
            if (relations->Article(r).Calendrier == calendrier) {
                liee = true;
                break;
            }
        if (!liee) continue;
        const std::uint8_t choix = alternances.ChoixFrequenceDAlternance(n);
        if (choix == voulues) return n;
        const int communes = std::popcount(unsigned(choix & voulues));
        const int taille = std::popcount(unsigned(choix));
        if (communes > communesMax || (communes == communesMax && communes > 0 && taille < tailleMeilleure)) {
            meilleure = n;
            communesMax = communes;
            tailleMeilleure = taille;
        }
    }
    return communesMax > 0 ? meilleure : vide;
}

bool EstAlternanceAutomatiqueDC(const TArticleCours& cours, std::uint32_t deduite) {
    return cours.StatutCours == TypeStatutCours::EnseignementNormal && deduite == cours.Alternance;
}

} // namespace

std::uint32_t AlternanceDeduite(INetBaseTables& base, const TArticleCours& cours, const TDomaine& reference) {
    TNetAlternance* alternances = TableAlternance(base);
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
    if (alternances == nullptr || alternances->Handle() == nullptr) return 0;
    const std::uint32_t vide = alternances->NumeroAlternanceVide();
    const std::optional<std::uint8_t> voulues = FrequencesVouluesDC(cours, reference);
    if (!voulues) return vide;
    return AlternanceVoulueDC(*alternances, relations, vide, cours.Calendrier, *voulues);
}

std::uint32_t AlternanceDeduiteDeCours(INetBaseTables& base, std::uint32_t cours, const TDomaine& reference) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) {
        TNetAlternance* alternances = TableAlternance(base);
        return alternances != nullptr ? alternances->NumeroAlternanceVide() : 0;
    }
    return AlternanceDeduite(base, a, reference);
}

std::uint32_t AlternanceDeduiteParDefaut(INetBaseTables& base, const TArticleCours& cours) {
    return AlternanceDeduite(base, cours, TDomaine{});
}

std::uint32_t AlternanceDeduiteDeNumero(INetBaseTables& base, std::uint32_t cours) {
    return AlternanceDeduiteDeCours(base, cours, TDomaine{});
}

bool EstAlternanceAutomatique(INetBaseTables& base, const TArticleCours& cours) {
    return cours.StatutCours == TypeStatutCours::EnseignementNormal &&
           EstAlternanceAutomatiqueDC(cours, AlternanceDeduiteParDefaut(base, cours));
}

void ActualiserAlternancesAutomatiques(INetBaseTables& base) {
    TNetCours* t = TableCours(base);
    if (t == nullptr || t->Handle() == nullptr) return;
    // The walk writes the courses' flags only: the alternation deduced for a calendar and the
    // frequencies wanted is found once for the walk.
    TNetAlternance* alternances = TableAlternance(base);
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
    const bool avecAlternances = alternances != nullptr && alternances->Handle() != nullptr;
    const std::uint32_t vide = avecAlternances ? alternances->NumeroAlternanceVide() : 0;
    std::map<std::pair<std::uint32_t, std::uint8_t>, std::uint32_t> deduites;
    const auto deduite = [&](const TArticleCours& a) -> std::uint32_t {
        if (!avecAlternances) return 0;
        const std::optional<std::uint8_t> voulues = FrequencesVouluesDC(a, TDomaine{});
        if (!voulues) return vide;
        const auto [place, nouvelle] = deduites.try_emplace({a.Calendrier, *voulues}, 0);
        if (nouvelle) place->second = AlternanceVoulueDC(*alternances, relations, vide, a.Calendrier, *voulues);
        return place->second;
    };
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a{};
        if (!t->LireArticle(n, a)) continue;
        const bool automatique =
            a.StatutCours == TypeStatutCours::EnseignementNormal && EstAlternanceAutomatiqueDC(a, deduite(a));
        if (a.AlternanceAutomatique == automatique) continue;
        a.AlternanceAutomatique = automatique;
        EcrireDrapeauxDomainesCours(*t, n, a);
    }
    ActualiserCoursDansDomaine(base, DomainesDerives().PeriodeAffichee);
}

bool EstCoursHorsPeriode(INetBaseTables& base, std::uint32_t cours, std::uint32_t periode) {
    TNetPeriode* periodes = TablePeriode(base);
    const bool existe = periodes != nullptr && periodes->PeriodeExiste(periode);
    const TDomaine w = existe ? periodes->DomaineDePeriode(periode) : TDomaine{};
    const TDomaine e = DomaineEffectifDeCoursAvecReference(base, cours, w);
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) return true;
    if (!ExistePeriodeDansCalendrier(base, periode, a.Calendrier) || EstVideDomainesCours(e) ||
        (existe && periodes->EstPeriodeCloturee(periode)))
        return true;
    if (EstVideDomainesCours(SaufDomainesCours(EtDomainesCours(e, MasqueDomaine), SemainesFerieesDeBase(base))))
        return true;
    if (!EstPlaceDomainesCours(a)) return false;
    return EstVideDomainesCours(EtDomainesCours(e, a.DomaineCours));
}

bool EstCoursHorsPeriodeAffichee(INetBaseTables& base, std::uint32_t cours) {
    return EstCoursHorsPeriode(base, cours, DomainesDerives().PeriodeAffichee);
}

bool EstCoursHorsPeriodeFamille(INetBaseTables& base, std::uint32_t cours, std::uint32_t periode) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) return true;
    if (a.Parente == TypeParenteCours::CoursFils) {
        const std::uint32_t pere = PereDeCoursSelonLiens(base, cours);
        if (pere != 0) return EstCoursHorsPeriodeFamille(base, pere, periode);
    }
    if (a.Parente == TypeParenteCours::CoursPere)
        for (const std::uint32_t fils : FilsDomainesCours(base, cours))
            if (!EstCoursHorsPeriode(base, fils, periode)) return false;
    return EstCoursHorsPeriode(base, cours, periode);
}

namespace {

void ActualiserDansDomaineDC(TDansDomaineDC& c, std::uint32_t cours) {
    INetBaseTables& base = c.Base;
    TArticleCours a{};
    if (!c.Lire(cours, a) || a.StatutCours != TypeStatutCours::EnseignementNormal) return;
    if (a.Parente == TypeParenteCours::CoursFils) {
        const std::uint32_t pere = PereDeCoursSelonLiens(base, cours);
        if (pere != 0 && pere != cours) ActualiserDansDomaineDC(c, pere);
        return;
    }
    if (a.Parente != TypeParenteCours::CoursPere || !EstPlaceDomainesCours(a)) {
        if (a.Parente == TypeParenteCours::CoursPere)
            for (const std::uint32_t fils : FilsDomainesCours(base, cours))
                EvaluerDansDomaineCours(c, fils);
        EvaluerDansDomaineCours(c, cours);
        return;
    }
    bool dans = false;
    for (const std::uint32_t fils : FilsDomainesCours(base, cours))
        dans = EvaluerDansDomaineCours(c, fils) || dans;
    if (c.Lire(cours, a) && a.DansDomaine != dans) {
        a.DansDomaine = dans;
        EcrireDrapeauxDomainesCours(*c.Table, cours, a);
    }
}

} // namespace

void ActualiserDansDomaineCours(INetBaseTables& base, std::uint32_t cours, std::uint32_t periode) {
    TDansDomaineDC c(base, periode);
    ActualiserDansDomaineDC(c, cours);
}

void ActualiserCoursDansDomaine(INetBaseTables& base, std::uint32_t periode) {
    TNetCours* t = TableCours(base);
    if (t == nullptr || t->Handle() == nullptr) return;
    TDansDomaineDC c(base, periode);
    for (const std::uint32_t n : t->TousLesNumeros())
        ActualiserDansDomaineDC(c, n);
}

bool CalendrierAvecSemainesExclues(INetBaseTables& base, const TArticleCours& cours) {
    return cours.StatutCours == TypeStatutCours::EnseignementNormal &&
           !EstVideDomainesCours(SemainesClotureesDeCalendrier(base, cours.Calendrier));
}

bool SemainesPotentiellesToutesExclues(INetBaseTables& base, const TArticleCours& cours, const TDomaine& domaine) {
    if (cours.StatutCours != TypeStatutCours::EnseignementNormal) return false;
    const TDomaine potentielles = EtDomainesCours(cours.DomainePotentiel, domaine);
    return EstVideDomainesCours(SaufDomainesCours(potentielles, SemainesClotureesDeCalendrier(base, cours.Calendrier)));
}

bool SansSemainePotentielleDans(const TArticleCours& cours, const TDomaine& domaine) {
    return cours.StatutCours == TypeStatutCours::EnseignementNormal &&
           EstVideDomainesCours(EtDomainesCours(cours.DomainePotentiel, domaine));
}

bool EnfantsHorsLimites(INetBaseTables& base, std::uint32_t cours, std::int32_t limite, std::int32_t decalage) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a) || a.Parente != TypeParenteCours::CoursPere) return false;
    for (const std::uint32_t fils : FilsDomainesCours(base, cours)) {
        TArticleCours f{};
        if (!LireCoursDomaines(base, fils, f) || !EstPlaceDomainesCours(f)) continue;
        const std::int64_t debut = std::int64_t(f.Place) + decalage;
        if (debut < 0 || debut + std::int64_t(f.Duree) > limite) return true;
    }
    return false;
}

namespace {

// Every course chosen gets the alternation given, through the guarded access; the first refusal undoes
// the others.
IResultat DonnerAlternancesDomainesCours(INetBaseTables& base,
                                        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& changements) {
    const int slot = base.NumeroSlot();
    if (changements.empty() || slot < 0) return {};
    TGardeTransactionOrdre transaction(base);
    TNetCours* t = TableCours(base);
    for (const auto& [cours, alternance] : changements) {
        TArticleCours a{};
        if (!t->LireArticle(cours, a)) continue;
        a.Alternance = alternance;
        if (IResultat r = ModifierCoursAcces(AccesEmploiDuTempsDeBase(slot), cours, a); EstEchec(r)) return r;
    }
    transaction.Valider();
    return {};
}

} // namespace

IResultat AppliquerAlternancesDeduites(INetBaseTables& base, const TDomaine& domaine, std::uint32_t calendrier,
                                       bool seulementAutomatiques) {
    TNetCours* t = TableCours(base);
    if (t == nullptr || t->Handle() == nullptr) return {};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> changements;
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a{};
        if (!t->LireArticle(n, a) || a.StatutCours != TypeStatutCours::EnseignementNormal || a.Calendrier != calendrier ||
            !SeRencontrentDomainesCours(a.DomainePotentiel, domaine) || (seulementAutomatiques && !a.AlternanceAutomatique))
            continue;
        const std::uint32_t deduite = AlternanceDeduiteParDefaut(base, a);
        if (deduite != a.Alternance) changements.emplace_back(n, deduite);
    }
    return DonnerAlternancesDomainesCours(base, changements);
}

IResultat AppliquerAlternanceNommee(INetBaseTables& base, std::uint32_t alternance) {
    TNetCours* t = TableCours(base);
    TNetAlternance* alternances = TableAlternance(base);
    if (t == nullptr || t->Handle() == nullptr || alternances == nullptr) return {};
    const std::optional<TypeAlternanceNommee> role = alternances->RoleDAlternance(alternance);
    if (!role || !EstAlternanceAnnuelle(*role)) return {};
    TypePeriodeCours periode = TypePeriodeCours::SemaineAB;
    if (*role == TypeAlternanceNommee::Q) periode = TypePeriodeCours::SemaineQ;
    if (*role == TypeAlternanceNommee::Q1) periode = TypePeriodeCours::SemaineA;
    if (*role == TypeAlternanceNommee::Q2) periode = TypePeriodeCours::SemaineB;
    const std::uint32_t vide = alternances->NumeroAlternanceVide();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> changements;
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a{};
        if (t->LireArticle(n, a) && a.StatutCours == TypeStatutCours::EnseignementNormal &&
            TDomaine::Egaux(EtDomainesCours(a.DomainePotentiel, MasqueDomaine), MasqueDomaine) &&
            a.AlternanceAutomatique && a.Alternance == vide && a.Periode == periode)
            changements.emplace_back(n, alternance);
    }
    return DonnerAlternancesDomainesCours(base, changements);
}

IResultat ChangerAlternanceDesCours(INetBaseTables& base, std::uint32_t calendrier, const TDomaine& domaineCours,
                                    std::uint32_t ancienne, std::uint32_t nouvelle) {
    TNetCours* t = TableCours(base);
    if (t == nullptr || t->Handle() == nullptr || ancienne == nouvelle) return {};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> changements;
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a{};
        if (t->LireArticle(n, a) && a.StatutCours == TypeStatutCours::EnseignementNormal && a.Calendrier == calendrier &&
            a.Alternance == ancienne && TDomaine::Egaux(a.DomaineCours, domaineCours))
            changements.emplace_back(n, nouvelle);
    }
    return DonnerAlternancesDomainesCours(base, changements);
}

// ---- Stretch limit of a course card ----

namespace {

TDomaine SemainesFrequenceRedimensionnement(int slot, TypePeriodeCours periode) {
    TDomaine d{};
    DomaineFrequence(InfosBaseDeSlot(slot), FrequenceDePeriodeCours(periode), d);
    TDomaine r{};
    TDomaine::Intersection(d, MasqueDomaine, r);
    return r;
}

bool SemainesCommunes(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c);
    return TDomaine::NombreSemaines(c) > 0;
}

// A course that takes one of a resource: where it lies (absolute), its weeks and periodicity.
struct TOccupantRedimensionnement {
    std::uint32_t Cours, Place, Duree;
    TDomaine Semaines;
    TypePeriodeCours Periode;
};

// A resource tested while the card grows.
struct TRessourceRedimensionnement {
    TypeGenreRessource Genre;
    std::uint32_t Numero;
    std::int32_t Occurrences; // of the resource
    std::int64_t Besoin;      // the course's own
    std::vector<TOccupantRedimensionnement> Occupants;
};

// The other placed courses (not parents) of the resource on the weeks, a child at its absolute place.
std::vector<TOccupantRedimensionnement> OccupantsRedimensionnement(INetBaseTables& base, TypeGenreRessource genre,
                                                                   std::uint32_t ressource, std::uint32_t cours,
                                                                   const TDomaine& semaines, bool parSemaine,
                                                                   int slot) {
    std::vector<TOccupantRedimensionnement> occupants;
    TNetCours* table = TableCours(base);
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    if (table == nullptr || relations == nullptr) return occupants;
    const std::uint32_t nonPlace = NONPLACE(slot);
    std::vector<std::uint32_t> vus;
    relations->ParcourirRelationsDeRessource(genre, ressource, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (r.Cours == cours || std::find(vus.begin(), vus.end(), r.Cours) != vus.end()) return false;
        vus.push_back(r.Cours);
        TArticleCours k{};
        if (!table->LireArticle(r.Cours, k) || k.Parente == TypeParenteCours::CoursPere || k.Place >= nonPlace ||
            !SemainesCommunes(k.DomaineCours, semaines))
            return false;
        std::uint32_t place = k.Place;
        if (k.Parente == TypeParenteCours::CoursFils) {
            TArticleCours p{};
            if (!table->LireArticle(k.CoursPere, p) || p.Place >= nonPlace) return false;
            place += p.Place;
        }
        // Counting week by week, a course changed on all those weeks is not there any more.
        if (parSemaine && TEmploiDuTempsParSemaine::DeBase(slot).EstCoursModifieSurDomaine(r.Cours, semaines))
            return false;
        occupants.push_back({r.Cours, place, k.Duree, k.DomaineCours, k.Periode});
        return false;
    });
    return occupants;
}

// The course's resources on its placed weeks with those linked to them, each with how often it occurs.
std::vector<TRessourceRedimensionnement> RessourcesRedimensionnement(INetBaseTables& base, std::uint32_t cours,
                                                                     const TDomaine& semaines) {
    std::vector<TRessourceRedimensionnement> resultat;
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    if (relations == nullptr) return resultat;
    std::vector<TArticleRelationCoursRessource> propres;
    relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (SemainesCommunes(r.DomaineRelation, semaines)) propres.push_back(r);
        return false;
    });
    std::map<TGenreRessourceEtNumero, std::uint32_t> fois;
    std::vector<TGenreRessourceEtNumero> ordre;
    for (const TArticleRelationCoursRessource& r : propres) {
        TGenreRessourceEtNumeroDynArray liees;
        ListerRessourcesLiees(r.GenreRessource, r.Composante, true, true, true, true, liees);
        for (const TGenreRessourceEtNumero& l : liees)
            if (fois[l]++ == 0) ordre.push_back(l);
    }
    for (const TGenreRessourceEtNumero& l : ordre) {
        const TypeGenreRessource genre = TypeGenreRessource(l.Genre);
        const std::uint32_t n = fois[l];
        // A resource met twice or more is tested only for a room.
        if (n >= 2 && genre != TypeGenreRessource::Salle) continue;
        std::int64_t besoin = 1;
        if (n >= 2) {
            besoin = 0;
            for (int w = 1; w <= 52; ++w) {
                if (!TDomaine::Contient(w, semaines)) continue;
                std::int64_t k = 0;
                for (const TArticleRelationCoursRessource& r : propres)
                    k += r.GenreRessource == genre && r.Composante == l.Numero && TDomaine::Contient(w, r.DomaineRelation);
                besoin = std::max(besoin, k);
            }
        }
        resultat.push_back({genre, l.Numero, NombreDOccurencesDeRessource(genre, l.Numero), besoin, {}});
    }
    return resultat;
}

} // namespace

std::uint32_t LimiteRedimensionnementCours(INetBaseTables& base, std::uint32_t cours, int direction, bool agrandir,
                                           bool avecDisponibilites, bool filsLibres, bool parSemaine) {
    TNetCours* table = TableCours(base);
    TArticleCours c{};
    if (table == nullptr || !table->LireArticle(cours, c)) return 0;
    const int slot = base.NumeroSlot();
    const std::uint32_t nonPlace = NONPLACE(slot);
    const std::uint32_t placesParJour = InfosBaseDeSlot(slot).PlacesParJour;

    if (!agrandir) {
        if (c.Parente != TypeParenteCours::CoursPere || filsLibres) return 1;
        const TDomaine frequence = SemainesFrequenceRedimensionnement(slot, c.Periode);
        const TMasqueCours masque(cours, 0, 0, TypeGenreRessource::Professeur, TypeGenreRessource::Professeur, false,
                                  frequence);
        std::uint32_t libres = 0;
        for (std::uint32_t i = 0; i < c.Duree; ++i) {
            const int decalage = direction < 0 ? int(c.Duree - 1 - i) : int(i);
            if (SemainesCommunes(masque.DomainePlace(decalage), frequence)) break;
            ++libres;
        }
        // A card keeps at least one place.
        return std::max<std::uint32_t>(1, c.Duree - libres);
    }

    const bool estFils = c.Parente == TypeParenteCours::CoursFils;
    if (c.Place >= nonPlace && !estFils) return placesParJour;
    if (direction == 0) return c.Duree;

    TArticleCours pere{};
    const bool avecPere = estFils && table->LireArticle(c.CoursPere, pere);
    if (estFils && (!avecPere || pere.Place >= nonPlace)) {
        if (!avecPere) return c.Duree;
        // Within the unplaced parent: the places next to the child that the child's first teacher leaves free.
        std::uint32_t professeur = 0;
        if (TNetRelationCoursRessource* relations = TableRelationCoursRessource(base))
            relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                if (r.GenreRessource != TypeGenreRessource::Professeur) return false;
                professeur = r.Composante;
                return true;
            });
        if (professeur == 0) return c.Duree;
        const TMasqueCours masque(c.CoursPere, professeur, 0, TypeGenreRessource::Professeur,
                                  TypeGenreRessource::Professeur, false,
                                  SemainesFrequenceRedimensionnement(slot, pere.Periode));
        const TDomaine frequence = SemainesFrequenceRedimensionnement(slot, c.Periode);
        std::uint32_t libres = 0;
        if (direction < 0) {
            for (std::int64_t p = std::int64_t(c.Place) - 1; p >= 0; --p, ++libres)
                if (SemainesCommunes(masque.DomainePlace(int(p)), frequence)) break;
        } else {
            for (std::uint32_t p = c.Place + c.Duree; p < pere.Duree; ++p, ++libres)
                if (SemainesCommunes(masque.DomainePlace(int(p)), frequence)) break;
        }
        return c.Duree + libres;
    }

    // The scan: from the place next to the card's end up to its parent's end or its day's.
    const std::uint32_t debut = avecPere ? pere.Place + c.Place : c.Place;
    const std::uint32_t fin = debut + c.Duree; // first place after the card
    std::int64_t borne = 0;
    if (avecPere) {
        borne = direction < 0 ? std::int64_t(pere.Place) : std::int64_t(pere.Place + pere.Duree) - 1;
    } else {
        const std::uint32_t jour = placesParJour > 0 ? debut / placesParJour : 0;
        borne = direction < 0 ? std::int64_t(jour * placesParJour) : std::int64_t((jour + 1) * placesParJour) - 1;
    }
    if (direction < 0 ? std::int64_t(debut) <= borne : std::int64_t(fin) - 1 >= borne) return c.Duree;

    TDomaine semaines{};
    TDomaine::Intersection(c.DomaineCours, MasqueDomaine, semaines);
    const bool enSemaines = parSemaine || c.StatutCours == TypeStatutCours::EnseignementRemplacement ||
                            std::uint8_t(c.StatutCours) == 3 || std::uint8_t(c.StatutCours) == 4;
    std::vector<TRessourceRedimensionnement> ressources = RessourcesRedimensionnement(base, cours, semaines);
    if (ressources.empty()) return c.Duree + (avecPere ? pere.Duree : placesParJour);
    for (TRessourceRedimensionnement& r : ressources)
        r.Occupants = OccupantsRedimensionnement(base, r.Genre, r.Numero, cours, semaines, enSemaines, slot);

    TNetDisponibilite* disponibilites = avecDisponibilites ? TableDisponibilite(base) : nullptr;
    TNetAbsence* absences = enSemaines ? TableAbsence(base) : nullptr;
    const int premiereSemaine = TDomaine::PremiereSemaine(semaines);
    const bool enA = c.Periode != TypePeriodeCours::SemaineB;
    const bool enB = c.Periode != TypePeriodeCours::SemaineA;
    const auto obstacle = [&](std::uint32_t place) {
        for (const TRessourceRedimensionnement& r : ressources) {
            if (disponibilites != nullptr &&
                (BitsDisponibilitesEnPlaceSurDomaine(*disponibilites, r.Genre, r.Numero, place, semaines) &
                 0x60000000u) != 0)
                return true;
            std::int64_t dansA = r.Besoin, dansB = r.Besoin;
            for (const TOccupantRedimensionnement& o : r.Occupants) {
                if (place < o.Place || place >= o.Place + o.Duree) continue;
                if (o.Periode != TypePeriodeCours::SemaineB) ++dansA;
                if (o.Periode != TypePeriodeCours::SemaineA) ++dansB;
            }
            if ((enA && dansA > r.Occurrences) || (enB && dansB > r.Occurrences)) return true;
            if (absences != nullptr && r.Genre == TypeGenreRessource::Professeur && premiereSemaine > 0) {
                const std::int32_t x = PlaceAbsolueSemaine(place, premiereSemaine, slot);
                if (x >= 0 && RessourceAbsenteEnPartieSurPlage(*absences, r.Genre, r.Numero, std::uint32_t(x), false,
                                                               std::uint32_t(x)))
                    return true;
            }
        }
        return false;
    };
    std::uint32_t libres = 0;
    if (direction < 0) {
        for (std::int64_t p = std::int64_t(debut) - 1; p >= borne && !obstacle(std::uint32_t(p)); --p)
            ++libres;
    } else {
        for (std::int64_t p = fin; p <= borne && !obstacle(std::uint32_t(p)); ++p)
            ++libres;
    }
    return c.Duree + libres;
}

void EnregistrerDomainesCours() {
    static bool apresLecture = false;
    if (!apresLecture) {
        apresLecture = true;
        TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
            if (!base.EstDansEtat(EtatBaseFusion) && !base.EstDansEtat(EtatBaseRechargement))
                ActualiserAlternancesAutomatiques(base);
            return {};
        });
    }
    SemainesExcluesDeCalendrier() = [](INetBaseTables& base, std::uint32_t rang) {
        return SemainesClotureesDeCalendrierDeRang(base, rang);
    };
    ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut = [](INetBaseTables& base, const TArticleCours& a) {
        return AlternanceDeduiteParDefaut(base, a);
    };
    // The course checkers keep a co-teaching the orders accept (a distribution mode or a precision does
    // not forbid it), so that a base opens with what was saved.
    ServicesVerificateursCours().CoursEnCoEnseignementPossible = [](INetBaseTables& base, std::uint32_t cours) {
        TArticleCours a{};
        std::uint8_t raisons = 0;
        return LireCoursDomaines(base, cours, a) && CoEnseignementAutorise(base, cours, a.DomainePotentiel, raisons);
    };
}

bool EstFaitDePeriodesEntieres(INetBaseTables& base, const TDomaine& domaine, std::uint32_t calendrier) {
    const TDomaine d = EtDomainesCours(domaine, MasqueDomaine);
    if (EstVideDomainesCours(d) || TDomaine::Egaux(d, MasqueDomaine)) return true;
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
    if (relations == nullptr || relations->Handle() == nullptr) return true;
    // Widened to whole periods (the school year's rule left out: weeks 1..52 only when they are reached).
    return TDomaine::Egaux(relations->EtendreDomaineAuxPeriodes(d, calendrier, MasqueDomaine), d);
}

bool PeriodesNonEntieres(INetBaseTables& base, std::uint32_t cours, std::uint32_t calendrier) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a) || a.StatutCours != TypeStatutCours::EnseignementNormal) return false;
    if (calendrier != 0 && !EstFaitDePeriodesEntieres(base, a.DomainePotentiel, calendrier)) return true;
    for (const TArticleRelationCoursRessource& r : RelationsDomainesCours(base, cours))
        if (!EstFaitDePeriodesEntieres(base, r.DomaineRelation, a.Calendrier)) return true;
    return false;
}

bool PeriodesNonEntieresFamille(INetBaseTables& base, std::uint32_t cours, std::uint32_t calendrier) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) return false;
    if (a.Parente == TypeParenteCours::CoursFils) {
        const std::uint32_t pere = PereDeCoursSelonLiens(base, cours);
        return pere != 0 && pere != cours ? PeriodesNonEntieres(base, pere, calendrier)
                                          : PeriodesNonEntieres(base, cours, calendrier);
    }
    if (a.Parente == TypeParenteCours::CoursPere)
        for (const std::uint32_t fils : FilsDomainesCours(base, cours))
            if (PeriodesNonEntieres(base, fils, calendrier)) return true;
    return PeriodesNonEntieres(base, cours, calendrier);
}

bool PeriodesEntieresFamille(INetBaseTables& base, std::uint32_t cours, std::uint32_t calendrier) {
    TArticleCours a{};
    if (LireCoursDomaines(base, cours, a) && a.StatutCours != TypeStatutCours::EnseignementNormal) return true;
    return !PeriodesNonEntieresFamille(base, cours, calendrier);
}

bool ProfesseursSeChevauchent(INetBaseTables& base, std::uint32_t cours) {
    std::vector<TDomaine> semaines;
    for (const TArticleRelationCoursRessource& r : RelationsDomainesCours(base, cours)) {
        if (r.GenreRessource != TypeGenreRessource::Professeur) continue;
        for (const TDomaine& d : semaines)
            if (SeRencontrentDomainesCours(d, r.DomaineRelation)) return true;
        semaines.push_back(r.DomaineRelation);
    }
    return false;
}

bool RelationsNeCouvrentPas(INetBaseTables& base, TypeGenreRessource genre, TDomaine& domaine, std::uint32_t cours) {
    for (const TArticleRelationCoursRessource& r : RelationsDomainesCours(base, cours)) {
        if (r.GenreRessource != genre) continue;
        domaine = SaufDomainesCours(domaine, r.DomaineRelation);
        if (EstVideDomainesCours(domaine)) return false;
    }
    return true;
}

bool SemainesSansClasseNiPartie(INetBaseTables& base, std::uint32_t cours) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) return false;
    TDomaine reste = EtDomainesCours(a.DomainePotentiel, MasqueDomaine);
    return RelationsNeCouvrentPas(base, TypeGenreRessource::Classe, reste, cours) &&
           RelationsNeCouvrentPas(base, TypeGenreRessource::PartieDivision, reste, cours);
}

bool RecouvrementPartiel(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) return false;
    const TDomaine d = EtDomainesCours(domaine, MasqueDomaine);
    if (SeRencontrentDomainesCours(a.DomainePotentiel, d) && !EstVideDomainesCours(SaufDomainesCours(d, a.DomainePotentiel)))
        return true;
    for (const TArticleRelationCoursRessource& r : RelationsDomainesCours(base, cours))
        if (NeCouvrePasDomainesCours(r, d)) return true;
    return false;
}

bool RecouvrementPartielFamille(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) return false;
    if (a.Parente == TypeParenteCours::CoursFils) {
        const std::uint32_t pere = PereDeCoursSelonLiens(base, cours);
        return pere != 0 && pere != cours && RecouvrementPartielFamille(base, pere, domaine);
    }
    if (a.Parente == TypeParenteCours::CoursPere)
        for (const std::uint32_t fils : FilsDomainesCours(base, cours))
            if (RecouvrementPartiel(base, fils, domaine)) return true;
    return RecouvrementPartiel(base, cours, domaine);
}

std::uint8_t DiagnosticCoEnseignement(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) return CoEnseignementStatut;
    std::uint8_t raisons = 0;
    std::vector<std::uint32_t> professeurs;
    bool precision = false;
    for (const TArticleRelationCoursRessource& r : RelationsDomainesCours(base, cours)) {
        if (RelationAvecPrecision(r)) precision = true;
        if (r.GenreRessource == TypeGenreRessource::Professeur && SeRencontrentDomainesCours(r.DomaineRelation, domaine) &&
            std::find(professeurs.begin(), professeurs.end(), r.Composante) == professeurs.end())
            professeurs.push_back(r.Composante);
    }
    if (professeurs.size() < 2) raisons |= CoEnseignementMoinsDeDeuxProfesseurs;
    if (a.Parente == TypeParenteCours::CoursPere) raisons |= CoEnseignementCoursPere;
    if (a.Parente == TypeParenteCours::CoursFils) raisons |= CoEnseignementCoursFils;
    if (a.ModeRepartition != 0) raisons |= CoEnseignementModeRepartition;
    if (RecouvrementPartielFamille(base, cours, domaine)) raisons |= CoEnseignementRecouvrementPartiel;
    if (precision) raisons |= CoEnseignementRelationAvecPrecision;
    if (a.StatutCours != TypeStatutCours::EnseignementNormal) raisons |= CoEnseignementStatut;
    return raisons;
}

bool EstCoursEnCoEnseignementPossible(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine) {
    return DiagnosticCoEnseignement(base, cours, domaine) == 0;
}

bool CoEnseignementAutorise(INetBaseTables& base, std::uint32_t cours, const TDomaine& domaine,
                            std::uint8_t& raisons) {
    raisons = DiagnosticCoEnseignement(base, cours, domaine);
    return (raisons & 0x57u) == 0;
}

std::uint32_t NombreCoursCoEnseignementAutorise(INetBaseTables& base, const std::vector<std::uint32_t>& cours) {
    std::uint32_t n = 0;
    for (const std::uint32_t c : cours) {
        std::uint8_t raisons = 0;
        if (CoEnseignementAutorise(base, c, DomaineEffectifDeCours(base, c), raisons)) ++n;
    }
    return n;
}

std::vector<TDomaine> DomainesDuCoursParPeriodes(INetBaseTables& base, std::uint32_t cours, bool avecSalles) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) return {};
    if (a.Calendrier == 0) return {a.DomainePotentiel};
    TDomaine periodes{};
    if (TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
        relations != nullptr && relations->Handle() != nullptr)
        if (TNetPeriode* table = TablePeriode(base))
            for (const std::uint32_t p : relations->PeriodesDuCalendrier(a.Calendrier, true))
                table->AjouterDomaineDePeriode(p, periodes);
    std::vector<TDomaine> liste{EtDomainesCours(periodes, a.DomainePotentiel)};
    TDomaine nonCouvertes = liste.front();
    for (const TArticleRelationCoursRessource& r : RelationsDomainesCours(base, cours)) {
        if (r.GenreRessource == TypeGenreRessource::Salle && !avecSalles) continue;
        nonCouvertes = SaufDomainesCours(nonCouvertes, r.DomaineRelation);
        std::vector<TDomaine> coupee;
        for (const TDomaine& d : liste) {
            const TDomaine dedans = EtDomainesCours(d, r.DomaineRelation);
            const TDomaine dehors = SaufDomainesCours(d, r.DomaineRelation);
            if (EstVideDomainesCours(dedans) || EstVideDomainesCours(dehors)) {
                coupee.push_back(d);
            } else {
                coupee.push_back(dedans);
                coupee.push_back(dehors);
            }
        }
        liste = std::move(coupee);
    }
    if (liste.size() == 1 && TDomaine::Egaux(liste.front(), a.DomainePotentiel)) return liste;
    std::vector<TDomaine> runs;
    for (const TDomaine& d : liste) {
        if (SeRencontrentDomainesCours(d, nonCouvertes)) continue;
        for (int w = 1; w <= 55;) {
            if (!TDomaine::Contient(w, d)) {
                ++w;
                continue;
            }
            TDomaine run{};
            while (w <= 55 && TDomaine::Contient(w, d))
                TDomaine::Inclure(run, w++);
            runs.push_back(run);
        }
    }
    return runs;
}
