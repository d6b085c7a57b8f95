// The week sets of courses and their parent-child structure: weeks added to and removed from courses,
// a course split on a week set (it keeps those weeks, a copy takes the others), the courses of a
// calendar moved when the weeks of two of its periods are redistributed, a child created in a course,
// a parent turned back into a simple course, children turned into simple courses.
//
// Each course's change is one transaction: a course that is refused (a reason in Refus) or whose
// change fails half way is left exactly as it was. Everything runs under the compaction lock, so the
// pieces of a split are merged back only once the whole change is over.
#pragma once
#include "model/cours/OrdresEmploiDuTemps.h"

#include <cstdint>
#include <functional>
#include <vector>

// ---- Week sets shared by the course orders ----

// The frequency week set of the periodicity in the base of the slot (weeks A, weeks B, or every
// week), kept to the weeks 1 to 52.
TDomaine DomaineFrequenceCours(int NumeroBase, TypePeriodeCours Periode);
// W widened to whole periods of the calendar (the union of the periods that meet W); weeks that no
// period holds stay as they are. Weeks 1 to 52 only.
TDomaine EtendreDomaineAuxPeriodesCours(INetBaseTables& Base, const TDomaine& W, std::uint32_t Calendrier);
// The automatic alternation of a course record: the one the access's alternation service derives
// from it, or the blank alternation without that service.
std::uint32_t AlternanceAutomatiqueDeCours(INetBaseTables& Base, const TArticleCours& Article);

// The overlap analyser's answer for a course tried at a place, with a duration, a periodicity and
// weeks (Options as the analyser's): true when it clashes with another course. Registered by the
// analyser; unset, nothing clashes.
using TAnalyseChevauchementCours =
    std::function<bool(int NumeroBase, std::uint32_t Cours, std::uint32_t Place, std::uint32_t Duree,
                       TypePeriodeCours Periode, const TDomaine& Domaine, std::uint32_t Options)>;
TAnalyseChevauchementCours& AnalyseChevauchementCours();

// Reasons of the week and kinship orders.
inline constexpr std::uint8_t RaisonSemainesCoursInexistant = 1;
inline constexpr std::uint8_t RaisonSemainesCoursFils = 5;
inline constexpr std::uint8_t RaisonSemainesPasCoursPere = 6;
inline constexpr std::uint8_t RaisonSemainesChevauchement = 12;
inline constexpr std::uint8_t RaisonSemainesCalendrier = 13;
inline constexpr std::uint8_t RaisonSemainesGrille = 14;
inline constexpr std::uint8_t RaisonSemainesFilsEnSimple = 21;
inline constexpr std::uint8_t RaisonSemainesPereEnSimple = 29;

// Bits of the split's answer.
inline constexpr std::uint32_t BitFractionnementSansCopie = 0x8000000;  // 27
inline constexpr std::uint32_t BitFractionnementEchec = 0x40000000;     // 30

// Adds the weeks of DomaineAjout to each course and removes those of DomaineRetrait, with its children,
// its relations and its alternation; a placed course is put back at its place on its new weeks. A
// course left without a week is deleted. Calendrier (0: each course keeps its own) is given to them.
class TOrdreModifierDomaineCours : public TOrdreEmploiDuTemps {
public:
    TOrdreModifierDomaineCours(int NumeroBase, std::vector<std::uint32_t> Cours, const TDomaine& DomaineAjout,
                               const TDomaine& DomaineRetrait, std::uint32_t Calendrier);
    std::vector<std::uint32_t> Cours;
    TDomaine DomaineAjout;
    TDomaine DomaineRetrait;
    std::uint32_t Calendrier;
    bool GarderPlacement = false; // not serialised: set by the split
    TypeRefusMultiple Refus;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Splits the course (a child: its parent) on Domaine, made of whole periods of its calendar: the
// course keeps the weeks of Domaine, a copy sharing its IdentifiantCours takes the others with their
// placement. ResultatFractionnement holds the refusal bits (0: done, or nothing to split); the order
// answers nil but for a missing course or a Domaine not made of whole periods.
class TOrdreFractionnerCours : public TOrdreEmploiDuTemps {
public:
    TOrdreFractionnerCours(int NumeroBase, std::uint32_t Cours, const TDomaine& Domaine);
    std::uint32_t Cours;
    TDomaine Domaine;
    std::uint32_t ResultatFractionnement = 0;
    std::uint32_t Copie = 0; // not serialised

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Moves the ordinary courses of a calendar when the weeks of two of its periods are redistributed
// (Ancien1 -> Nouveau1, Ancien2 -> Nouveau2; the union of both stays the same).
class TOrdreMajDomainesCours : public TOrdreEmploiDuTemps {
public:
    TOrdreMajDomainesCours(int NumeroBase, std::uint32_t Calendrier, const TDomaine& Ancien1,
                           const TDomaine& Nouveau1, const TDomaine& Ancien2, const TDomaine& Nouveau2);
    std::uint32_t Calendrier;
    TDomaine AncienDomaine1, NouveauDomaine1, AncienDomaine2, NouveauDomaine2;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Creates a child course in CoursPere (making it a parent when it is not one yet).
class TOrdreCreerCoursFils : public TOrdreEmploiDuTemps {
public:
    TOrdreCreerCoursFils(int NumeroBase, std::uint32_t CoursPere, TypePeriodeCours Periode, std::uint32_t Duree,
                         std::uint32_t Place, std::uint32_t Matiere, std::uint32_t Ponderation,
                         std::uint32_t Alternance);
    std::uint32_t CoursPere;
    TypePeriodeCours Periode;
    std::uint32_t Duree;
    std::uint32_t Place;
    std::uint32_t Matiere, Ponderation, Alternance;
    std::uint32_t CoursFils = 0;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Turns parent courses back into simple courses, deleting their children; a placed parent whose place
// is taken by then keeps it refused (reason 12) unless Forcer, which leaves it unplaced.
class TOrdreCoursPereEnSimple : public TOrdreEmploiDuTemps {
public:
    TOrdreCoursPereEnSimple(int NumeroBase, std::vector<std::uint32_t> Cours, bool Forcer);
    std::vector<std::uint32_t> Cours;
    bool Forcer;
    TypeRefusMultiple Refus;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Turns the children of parent courses into simple courses and deletes the parents; a parent one of
// whose children cannot be made simple stays whole with all its children (reason 21).
class TOrdreCoursFilsEnSimples : public TOrdreEmploiDuTemps {
public:
    TOrdreCoursFilsEnSimples(int NumeroBase, std::vector<std::uint32_t> Cours);
    std::vector<std::uint32_t> Cours;
    TypeRefusMultiple Refus;
    std::vector<std::uint32_t> CoursObtenus;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// The resource orders' parent/child operations (StructureCoursRessources) run through the timetable
// object of their slot: a child in the parent with the parent's duration, subject, weighting and
// alternation; a parent turned back into a simple course.
void EnregistrerStructureCoursRessources();
