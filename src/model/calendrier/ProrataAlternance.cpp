#include "model/calendrier/ProrataAlternance.h"

#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinRessource.h"

namespace {

TDomaine TroisDomainesProrata(const TDomaine& a, const TDomaine& b, const TDomaine& c) {
    TDomaine ab{}, r{};
    TDomaine::Intersection(a, b, ab);
    TDomaine::Intersection(ab, c, r);
    return r;
}

// The course's weeks for the counting fallback: placed weeks of a placed course when asked, else its
// weeks to come, halved (rounded up) unless it takes place on weeks A and B.
std::uint32_t SemainesDuCoursProrata(const TArticleCours& cours, bool selonEtat, const TDomaine& feriees) {
    if (selonEtat && EtatCoursPlace(cours.Etat))
        return NombreSemainesOuvreesHors(cours.DomaineCours, feriees);
    const std::uint32_t n = NombreSemainesOuvreesHors(cours.DomainePotentiel, feriees);
    return cours.Periode == TypePeriodeCours::SemaineAB ? n : (n + 1) / 2;
}

TypeDuree ProrataCommun(INetBaseTables& base, const TArticleCours& cours, std::uint32_t alternance,
                        const TDomaine& semainesRestreintes, TypeDuree duree, const TDomaine& domaineA,
                        const TDomaine& domaineB, bool selonEtat, const TDomaine& feriees) {
    TNetAlternance* alternances = TableAlternance(base);
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(base);
    double d = alternances != nullptr ? alternances->NumerateurDAlternance(alternance) : 0;
    double e = 0, g = 0, f = 0;
    const TDomaine restreint = TroisDomainesProrata(semainesRestreintes, domaineA, domaineB);
    if (d > 0 && relations != nullptr) {
        e = relations->NumerateurAlternanceHebdoDeDomaine(cours.DomainePotentiel, cours.Calendrier);
        g = relations->NumerateurAlternanceHebdoDeDomaine(restreint, cours.Calendrier);
        f = relations->NumerateurAlternanceHebdoDeDomaine(domaineA, cours.Calendrier);
    }
    if (d > 0 && f > 0 && g == e) {
        e = 1;
        g = 1;
    } else if (d == 0 || e == 0 || g == 0 || f == 0) {
        d = SemainesDuCoursProrata(cours, selonEtat, feriees);
        e = NombreSemainesOuvreesHors(cours.DomainePotentiel, feriees);
        g = NombreSemainesOuvreesHors(restreint, feriees);
        f = NombreSemainesOuvreesHors(domaineA, feriees);
    }
    if (e == 0 || f == 0) return TypeDuree(0.0);
    return TypeDuree(duree.Valeur * d / e * g / f);
}

} // namespace

TypeDuree DureeAuProrataDAlternance(INetBaseTables& base, const TArticleCours& cours, TypeDuree duree,
                                    const TDomaine& domaineA, const TDomaine& domaineB,
                                    std::int64_t alternance, const TDomaine& semainesFeriees) {
    const std::uint32_t a = alternance == -1 ? cours.Alternance : std::uint32_t(alternance);
    return ProrataCommun(base, cours, a, cours.DomainePotentiel, duree, domaineA, domaineB, false,
                         semainesFeriees);
}

TypeDuree DureeAuProrataDeRelation(INetBaseTables& base, const TArticleCours& cours,
                                   const TArticleRelationCoursRessource& relation, TypeDuree duree,
                                   const TDomaine& domaineA, const TDomaine& domaineB,
                                   const TDomaine& semainesFeriees) {
    TNetAlternance* alternances = TableAlternance(base);
    const std::uint32_t vide = alternances != nullptr ? alternances->NumeroAlternanceVide() : 0;
    const bool propre =
        relation.GenreRessource == TypeGenreRessource::Professeur && relation.Alternance != vide;
    return ProrataCommun(base, cours, propre ? relation.Alternance : cours.Alternance,
                         relation.DomaineRelation, duree, domaineA, domaineB, true, semainesFeriees);
}
