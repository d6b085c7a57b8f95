// How the courses of a class spread over the weeks of the annual timetable (the day-to-day set leaves
// these out): the weekly load of the course's classes is evened out over the weeks (values added, kind
// 0), the courses of a class part are drawn towards the places of the other parts of its class (kind
// 0), and fortnightly courses of one subject of a class keep to alternate fortnights (kind 3, the more
// loaded fortnight refused).
//
// Main thread only.
#pragma once
#include "engine/ContraintesCours.h"
#include "model/semaines/GenantsParPlace.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The places of course a class or a class part is taught in each week 1 to 52 (index 0 to 51): its
// placed ordinary courses and those of the resources sharing its occupation (a class's parts, a
// part's class and related parts), each course counted once a week.
void ChargeHebdomadaireRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                 std::array<std::int32_t, 52>& Charges);

// Kind 0: the places of the weeks where the course's classes are less loaded get more value.
class TContrainteRepartitionSemaine : public TContrainteCours {
public:
    using TContrainteCours::TContrainteCours;
    bool EstActive() const override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    std::array<std::int64_t, 52> Ecarts{};
    TDomaine Semaines{};

private:
    std::vector<std::uint32_t> seances_;
};

// Kind 0: a class part's course is drawn to the places of the courses of the other parts of its class
// (those not related to it), with half the weight of criterion 1.
class TContrainteRegroupementCoursDePartie : public TContrainteCours {
public:
    using TContrainteCours::TContrainteCours;
    bool EstActive() const override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    std::uint32_t PartieCourante = 0;
    std::vector<std::uint32_t> AutresParties;
    TDomaine Semaines{};
};

// Kind 3: the fortnight already more loaded with the same subjects of the class is refused to a
// fortnightly course of the other fortnight.
class TContrainteRepartitionQuinzaineMemeMatiere : public TContrainteIndirecteCours {
public:
    using TContrainteIndirecteCours::TContrainteIndirecteCours;
    bool EstActive() const override;
    void Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override;

    TFixedArrayOfTypeValeur Charges;
};

void EnregistrerContraintesEtalement();
