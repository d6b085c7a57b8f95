// The site constraint: when a school teaches on several sites, a teacher, a class or a class part
// changes site only at the site breaks (mode SurPauses), needs the travel time between two sites, and
// changes site at most so many times a day. For the course under test, each other course of the
// resource on another site refuses the places that would break one of these rules.
//
// Site codes: 0 for no site, the site's record number for one site, -1 for several. Two codes differ
// when both are non-zero and either is -1 or they are unequal.
//
// Refusals: DiagSitesIncompatiblesHeureTransition (outside the break window around the other course),
// DiagSitesIncompatiblesDureeTrajet (not enough time to travel; a missing travel record forbids the trip
// altogether), DiagSitesIncompatiblesNbTransitions (one change too many in the day).
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The site code of a sorted set of sites.
std::int32_t CodeSites(const std::vector<std::uint32_t>& Sites);
bool CodesSitesDifferents(std::int32_t A, std::int32_t B);

// The sites a course takes week by week: its own site on every week, and the site of each of its rooms
// on the weeks of that room's relation. Built from the current base.
class TSitesCoursParSemaine {
public:
    void Calculer(std::uint32_t Cours, const TDomaine& Domaine);
    // Sites := the sorted sites of week Semaine (1..52).
    void SitesSemaine(int Semaine, std::vector<std::uint32_t>& Sites) const;
    // Sites := the sorted sites over every week.
    void TousLesSites(std::vector<std::uint32_t>& Sites) const;

private:
    struct TypeSiteSemaines {
        std::uint32_t Site;
        std::uint64_t Semaines;
    };
    std::vector<TypeSiteSemaines> entrees_;
};

class TContrainteSite : public TContrainteIndirecteCours {
public:
    using TContrainteIndirecteCours::TContrainteIndirecteCours;

    // The sites of the course under test and of one week of it.
    struct TypeSemaineSite {
        std::vector<std::uint32_t> SitesDebut, SitesFin;
        std::int32_t PremierePlace = 0, DernierePlace = 0;
        std::int32_t Transitions = 0; // site changes inside the course under test that week
    };
    // One other course placed at a place, for one week.
    struct TypeCaseSite {
        std::int32_t Site = 0;
        bool DiffereDebut = false, DiffereFin = false;
        std::int32_t Duree = 0; // 0: no other course starts there
    };

    // Inherited test, site changes restricted, a teacher, a class or a class part.
    bool EstActive() const override;
    // The sites of the course under test over Domaine (of every session of a complex course to detail);
    // nothing is done for a course without site.
    void AppliquerIndirecte(TRelationsContrainte Relations, TValeursPlaces& Valeurs,
                            const TDomaine& Domaine) override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    // The two courses of a conflict, into the violation's identity.
    void AffecterCauses(std::uint32_t Cours1, std::uint32_t Cours2);

    const std::vector<std::uint32_t>& SitesCours() const { return sitesCours_; }
    const TypeSemaineSite& Semaine(int S) const { return semaines_[std::size_t(S - 1)]; }

private:
    TypeCaseSite& Case(std::uint32_t Place, int Semaine) {
        return cases_[std::size_t(Place) * 52 + std::size_t(Semaine - 1)];
    }
    // The longest trip from one of De's sites to one of A's other sites, in places; -1 when a trip has
    // no record (cached for the evaluation).
    std::int32_t DureeTrajetMax(const std::vector<std::uint32_t>& De, const std::vector<std::uint32_t>& A);
    std::int32_t DureeTrajet(std::uint32_t SiteA, std::uint32_t SiteB);
    void PreparerSemaines(const TDomaine& Domaine);
    void CompterTransitions(TValeursPlaces& Valeurs, const TDomaine& Domaine);

    std::vector<std::uint32_t> sitesCours_;
    std::vector<TypeSemaineSite> semaines_ = std::vector<TypeSemaineSite>(52);
    std::vector<TypeCaseSite> cases_;
    std::unordered_map<std::uint64_t, std::int32_t> trajets_;
    TSitesCoursParSemaine sitesCT_, sitesAutre_;
    std::vector<std::uint32_t> tampon_, sitesAutreSemaine_;
};

void EnregistrerContraintesSites();
