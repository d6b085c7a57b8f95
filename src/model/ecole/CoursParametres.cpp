#include "model/ecole/CoursParametres.h"
#include "model/ecole/InfosBase.h"

#include <algorithm>
#include <cstring>

TypePeriodeCours PeriodeCoursDeFrequence(std::uint8_t Frequence) {
    switch (Frequence) {
    case 1:
        return TypePeriodeCours::SemaineA;
    case 2:
        return TypePeriodeCours::SemaineB;
    default:
        return TypePeriodeCours::SemaineAB;
    }
}

std::uint8_t FrequenceDePeriodeCours(TypePeriodeCours Periode) {
    switch (Periode) {
    case TypePeriodeCours::SemaineA:
        return 1;
    case TypePeriodeCours::SemaineB:
        return 2;
    default:
        return 0;
    }
}

std::int32_t PourcentageCoursDureeImpaire() {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return 0;
    // A grid without places per sequence makes no length odd (and must not divide by zero).
    const std::uint32_t parSequence = std::max<std::uint32_t>(InfosBaseCourante().PlacesParSequence, 1);
    std::int64_t visites = 0;
    std::int64_t impairs = 0;
    t->Handle()->XiPourChaque(
        6,
        [&] {
            const TArticleCours& c = t->Courant();
            if (c.StatutCours != TypeStatutCours::EnseignementNormal ||
                c.Parente == TypeParenteCours::CoursFils)
                return true;
            ++visites;
            if (c.Duree % parSequence != 0) ++impairs;
            return false;
        },
        {}, true);
    return visites == 0 ? 0 : std::int32_t(100 * impairs / visites);
}

std::int32_t PoidsParDefautDureeImpaire() {
    if (PourcentageCoursDureeImpaire() >= 10) return 0;
    TypePreferencesPlacement p;
    InitialiserPreferencesPlacement(p, EditionProgramme().Pays);
    return p.Poids[9];
}

bool CoursPlaceDePeriode(TNetCours& Table, TypePeriodeCours Periode) {
    const TArticleCours& c = Table.Courant();
    return EtatCoursPlace(c.Etat) && c.Periode == Periode;
}

IResultat ReappliquerDomaineFrequence(TNetCours& Table, const TDomaine& Domaine) {
    TArticleCours c = Table.Courant();
    TDomaine nouveau{};
    // Intersection keeps weeks 1 to 52, the weeks a course can take.
    TDomaine::Intersection(Domaine, c.DomainePotentiel, nouveau);
    if (std::memcmp(&nouveau, &c.DomaineCours, sizeof nouveau) == 0) return {};
    c.DomaineCours = nouveau;
    return Table.ModifierArticle(Table.Handle()->XiNumeroCourant(), c);
}

void ActualiserDomainesCoursDeFrequence(std::int32_t Frequence, const TDomaine& Domaine) {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return;
    const TypePeriodeCours periode = PeriodeCoursDeFrequence(std::uint8_t(Frequence));
    t->Handle()->XiPourChaque(
        0,
        [&] {
            ReappliquerDomaineFrequence(*t, Domaine);
            return false;
        },
        [&] { return CoursPlaceDePeriode(*t, periode); }, true);
}
