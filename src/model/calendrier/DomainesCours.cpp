#include "model/calendrier/DomainesCours.h"

#include "database/NetBase.h"
#include "database/NetBaseTrans.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/WinCalendrier.h"
#include "model/semaines/GenantsParPlace.h"

#include <algorithm>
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

// DansDomaine of one course against the period's weeks, written back.
bool EvaluerDansDomaineCours(INetBaseTables& base, std::uint32_t cours, std::uint32_t periode) {
    TNetCours* t = TableCours(base);
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a)) return false;
    TNetPeriode* periodes = TablePeriode(base);
    const TDomaine semaines = periodes != nullptr ? periodes->DomaineDePeriode(periode) : TDomaine{};
    const bool dans = ExistePeriodeDansCalendrier(base, periode, a.Calendrier) &&
                      ((EstPlaceDomainesCours(a) && !EstVideDomainesCours(EtDomainesCours(a.DomaineCours, semaines))) ||
                       !EstVideDomainesCours(EtDomainesCours(a.DomainePotentiel, semaines)));
    if (a.DansDomaine != dans) {
        a.DansDomaine = dans;
        EcrireDrapeauxDomainesCours(*t, cours, a);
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

std::uint32_t AlternanceDeduite(INetBaseTables& base, const TArticleCours& cours, const TDomaine& reference) {
    TNetAlternance* alternances = TableAlternance(base);
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
    if (alternances == nullptr || alternances->Handle() == nullptr) return 0;
    const std::uint32_t vide = alternances->NumeroAlternanceVide();
    const TDomaine ref = EstVideDomainesCours(reference) ? cours.DomainePotentiel : reference;
    if (!TDomaine::Egaux(EtDomainesCours(ref, MasqueDomaine), MasqueDomaine) &&
        cours.Periode != TypePeriodeCours::SemaineAB)
        return vide;
    // Frequencies as a frequency choice: bit n for frequency n (0 every week, 1 weeks A, 2 weeks B).
    std::uint8_t voulues = 0;
    if (EstPlaceDomainesCours(cours) || cours.Periode == TypePeriodeCours::SemaineAB) {
        voulues = std::uint8_t(1u << FrequenceDePeriodeCours(std::uint8_t(cours.Periode)));
    } else {
        const bool q = cours.Periode == TypePeriodeCours::SemaineQ;
        if (cours.Periode == TypePeriodeCours::SemaineA || (q && (cours.ChoixSemaine & 1u))) voulues |= 2u;
        if (cours.Periode == TypePeriodeCours::SemaineB || (q && (cours.ChoixSemaine & 2u))) voulues |= 4u;
    }
    std::uint32_t meilleure = vide;
    int communesMax = 0, tailleMeilleure = 0;
    for (const std::uint32_t n : alternances->Handle()->XiListerNumeros(4)) {
        if (relations == nullptr || relations->Handle() == nullptr) break;
        bool liee = false;
        for (const std::uint32_t r : relations->RelationsDAlternance(n))
            if (relations->Article(r).Calendrier == cours.Calendrier) {
                liee = true;
                break;
            }
        if (!liee) continue;
        const std::uint8_t choix = alternances->ChoixFrequenceDAlternance(n);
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
           AlternanceDeduiteParDefaut(base, cours) == cours.Alternance;
}

void ActualiserAlternancesAutomatiques(INetBaseTables& base) {
    TNetCours* t = TableCours(base);
    if (t == nullptr || t->Handle() == nullptr) return;
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a{};
        if (!t->LireArticle(n, a)) continue;
        const bool automatique = EstAlternanceAutomatique(base, a);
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

void ActualiserDansDomaineCours(INetBaseTables& base, std::uint32_t cours, std::uint32_t periode) {
    TArticleCours a{};
    if (!LireCoursDomaines(base, cours, a) || a.StatutCours != TypeStatutCours::EnseignementNormal) return;
    if (a.Parente == TypeParenteCours::CoursFils) {
        const std::uint32_t pere = PereDeCoursSelonLiens(base, cours);
        if (pere != 0 && pere != cours) ActualiserDansDomaineCours(base, pere, periode);
        return;
    }
    if (a.Parente != TypeParenteCours::CoursPere || !EstPlaceDomainesCours(a)) {
        if (a.Parente == TypeParenteCours::CoursPere)
            for (const std::uint32_t fils : FilsDomainesCours(base, cours))
                EvaluerDansDomaineCours(base, fils, periode);
        EvaluerDansDomaineCours(base, cours, periode);
        return;
    }
    bool dans = false;
    for (const std::uint32_t fils : FilsDomainesCours(base, cours))
        dans = EvaluerDansDomaineCours(base, fils, periode) || dans;
    TNetCours* t = TableCours(base);
    if (LireCoursDomaines(base, cours, a) && a.DansDomaine != dans) {
        a.DansDomaine = dans;
        EcrireDrapeauxDomainesCours(*t, cours, a);
    }
}

void ActualiserCoursDansDomaine(INetBaseTables& base, std::uint32_t periode) {
    TNetCours* t = TableCours(base);
    if (t == nullptr || t->Handle() == nullptr) return;
    for (const std::uint32_t n : t->TousLesNumeros())
        ActualiserDansDomaineCours(base, n, periode);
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
