// The timetable orders that change one field of a list of courses: on part of the courses' weeks (the
// TOrdreModifierCoursSurDomaine family: site, weighting, alternation, modality, label, co-teaching,
// inter-class flag, STS export status, week choice) and on whole courses (lock, failure state, subject,
// splittability, anchoring of a parent's children, calendar, display and export values). Changes made to
// a parent follow to its children as each order says.
//
// A course that takes place on more weeks than a change concerns is first split: it keeps the weeks
// concerned and a copy keeps the old value on the others. A split that fails ends the order with its
// error, so a change meant for some weeks never reaches the others. Every order runs under one
// transaction: an order that answers an error leaves every course as it was; refusals (reasons counted
// in Refus) are answers, not errors.
#pragma once
#include "model/cours/OrdresEmploiDuTemps.h"

#include <cstdint>
#include <functional>
#include <vector>

class TEmploiDuTemps;

// Refusal reasons of the course orders.
inline constexpr std::uint8_t RaisonCoursAbsent = 1;
inline constexpr std::uint8_t RaisonCoursFilsRefuse = 5;
inline constexpr std::uint8_t RaisonCoursNonPere = 6;
inline constexpr std::uint8_t RaisonCoursNonPlace = 7;
inline constexpr std::uint8_t RaisonCoursPlace = 8;
inline constexpr std::uint8_t RaisonValeurRefusee = 13;
inline constexpr std::uint8_t RaisonSuiviRefuse = 24;
inline constexpr std::uint8_t RaisonTropDeDispositions = 28;

// ---- What the orders share with the other course orders ----

// Domaine widened to whole periods of the calendar in the slot's base (Domaine itself kept in it), on
// weeks 1..52.
TDomaine EtendreDomaineCoursAuxPeriodes(int NumeroBase, const TDomaine& Domaine, std::uint32_t Calendrier);

// Splits course Cours of the slot so that it keeps only the weeks of Semaines: a copy (with its children
// for a parent, and the relations of each) takes the course's other potential weeks, every relation
// being cut at the same line. Copie is the copy (0 when the course has no other week, or no week of
// Semaines: nothing to split). Errors of the guarded access are answered; the caller's transaction undoes
// what was done.
IResultat FractionnerCoursSurSemaines(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines,
                                      std::uint32_t& Copie);

// Merges back the courses a change split (the compaction of the course area). Unset: nothing is merged.
using TCompacterCoursModifies = std::function<void(int NumeroBase, const std::vector<std::uint32_t>& Cours)>;
TCompacterCoursModifies& CompacterCoursModifies();

// The reasons that prevent co-teaching of a course on the weeks: 0x01 fewer than two teacher relations on
// the weeks, 0x02 a parent, 0x04 a child, 0x08 a split mode set, 0x10 the course or a relation covers
// only part of the weeks, 0x20 a relation with a precision of its own, 0x40 a status other than 0.
// Current base slot; an absent course answers 0x40.
std::uint8_t DiagnosticCoEnseignement(std::uint32_t Cours, const TDomaine& Domaine);
// None of 0x01, 0x02, 0x04, 0x10, 0x40.
bool CoEnseignementAutorise(std::uint32_t Cours, const TDomaine& Domaine);

// ---- Changes on part of the weeks ----

class TOrdreModifierCoursSurDomaine : public TOrdreEmploiDuTemps {
public:
    std::vector<std::uint32_t> Cours;
    TDomaine Domaine;
    std::uint8_t Genre;
    TypeRefusMultiple Refus;

    // Cours (Idents), Domaine (8 bytes), Genre (Integer), then the subclass's Valeur; answer Refus.
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    TOrdreModifierCoursSurDomaine(int NumeroBase, std::vector<std::uint32_t> Cours, const TDomaine& Domaine,
                                  std::uint8_t Genre);
    IResultat Traiter() override;

    // The change on the course's record: Applique false when the Genre is not one of the order's,
    // Arret when the value is refused for this course (reason 13).
    virtual void ModifierCours(std::uint32_t Numero, TArticleCours& Article, bool& Applique, bool& Arret) = 0;
    // The follow-up once the course is written: a refusal reason or 0.
    virtual std::uint8_t ApresModificationCours(std::uint32_t Numero, const TDomaine& Etendu);
    // The value given to a child of a changed parent; true when the child changed.
    virtual bool ModifierCoursFils(TArticleCours& Fils);
    virtual bool ArgumentsValides() const { return true; }
    virtual void EcrireValeur(TBinaryFormatter& F) const = 0;
    virtual void LireValeur(TBinaryFormatter& F) = 0;

    // Children of Pere given the value through ModifierCoursFils; false when a write failed.
    bool SuivreDansFils(std::uint32_t Pere);
    // For a parent course, its children follow (SuivreDansFils): RaisonSuiviRefuse when one could not;
    // 0 for any other course.
    std::uint8_t SuivreSiCoursPere(std::uint32_t Numero);

public:
    // Set on the orders a change runs on children: the outer order merges the courses back once.
    bool SansCompactage = false;
};

// Genre 0 Site (0 or a site), 1 Ponderation, 2 Alternance (0: the course's automatic alternation),
// 3 Modalite, 4 LibelleCours (0 or a label). Valeur travels as the Ident of the record.
class TOrdreModifierCoursSurDomaineID : public TOrdreModifierCoursSurDomaine {
public:
    TOrdreModifierCoursSurDomaineID(int NumeroBase, std::vector<std::uint32_t> Cours, const TDomaine& Domaine,
                                    std::uint8_t Genre, std::uint32_t Valeur);
    std::uint32_t Valeur;

protected:
    void ModifierCours(std::uint32_t Numero, TArticleCours& Article, bool& Applique, bool& Arret) override;
    std::uint8_t ApresModificationCours(std::uint32_t Numero, const TDomaine& Etendu) override;
    bool ModifierCoursFils(TArticleCours& Fils) override;
    bool ArgumentsValides() const override;
    void EcrireValeur(TBinaryFormatter& F) const override;
    void LireValeur(TBinaryFormatter& F) override;

private:
    const char* TableDuGenre() const;
};

// Genre 0 CoEnseignement (True only when the course may be co-taught on Domaine), 1 AvecInterClasse.
class TOrdreModifierCoursSurDomaineBool : public TOrdreModifierCoursSurDomaine {
public:
    TOrdreModifierCoursSurDomaineBool(int NumeroBase, std::vector<std::uint32_t> Cours,
                                      const TDomaine& Domaine, std::uint8_t Genre, bool Valeur);
    bool Valeur;

protected:
    void ModifierCours(std::uint32_t Numero, TArticleCours& Article, bool& Applique, bool& Arret) override;
    std::uint8_t ApresModificationCours(std::uint32_t Numero, const TDomaine& Etendu) override;
    bool ModifierCoursFils(TArticleCours& Fils) override;
    void EcrireValeur(TBinaryFormatter& F) const override;
    void LireValeur(TBinaryFormatter& F) override;
};

// Genre 0 StatusExportSTSWEB, 1 ChoixSemaine (an unplaced course whose alternation is automatic also
// takes its automatic alternation again).
class TOrdreModifierCoursSurDomaineEnum : public TOrdreModifierCoursSurDomaine {
public:
    TOrdreModifierCoursSurDomaineEnum(int NumeroBase, std::vector<std::uint32_t> Cours,
                                      const TDomaine& Domaine, std::uint8_t Genre, std::int32_t Valeur);
    std::int32_t Valeur;

protected:
    void ModifierCours(std::uint32_t Numero, TArticleCours& Article, bool& Applique, bool& Arret) override;
    std::uint8_t ApresModificationCours(std::uint32_t Numero, const TDomaine& Etendu) override;
    bool ModifierCoursFils(TArticleCours& Fils) override;
    void EcrireValeur(TBinaryFormatter& F) const override;
    void LireValeur(TBinaryFormatter& F) override;
};

// ---- Changes on whole courses ----

// The common part: the course list (Idents) and the answer Refus.
class TOrdreCoursEntiers : public TOrdreEmploiDuTemps {
public:
    std::vector<std::uint32_t> Cours;
    TypeRefusMultiple Refus;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    TOrdreCoursEntiers(int NumeroBase, std::vector<std::uint32_t> Cours);
    virtual void EcrireValeurs(TBinaryFormatter& F) const = 0;
    virtual void LireValeurs(TBinaryFormatter& F) = 0;
};

// Locks (Verrou 1: Impose) or unlocks (0: Pose) placed courses; a placed parent takes its children.
// Reasons 1 absent, 7 not placed; another Verrou: TErreurArgumentsInvalides.
class TOrdreVerrouCours : public TOrdreCoursEntiers {
public:
    TOrdreVerrouCours(int NumeroBase, std::vector<std::uint32_t> Cours, std::uint8_t Verrou);
    std::uint8_t Verrou;

protected:
    IResultat Traiter() override;
    void EcrireValeurs(TBinaryFormatter& F) const override;
    void LireValeurs(TBinaryFormatter& F) override;
};

// Puts unplaced courses in failure with a reason (11: back to APoser, reason 0); an unplaced parent
// takes its children. Reasons 1 absent, 8 placed.
class TOrdreEchecCours : public TOrdreCoursEntiers {
public:
    TOrdreEchecCours(int NumeroBase, std::vector<std::uint32_t> Cours, std::uint8_t RaisonEchec);
    std::uint8_t RaisonEchec;

protected:
    IResultat Traiter() override;
    void EcrireValeurs(TBinaryFormatter& F) const override;
    void LireValeurs(TBinaryFormatter& F) override;
};

// Sets the subject (0 keeps it) and the election modality; the children that had the parent's former
// pair follow (first failure: reason 24). A subject that does not exist: TErreurArticleInexistant.
class TOrdreModifierMatiereCours : public TOrdreCoursEntiers {
public:
    TOrdreModifierMatiereCours(int NumeroBase, std::vector<std::uint32_t> Cours, std::uint32_t Matiere,
                               std::int32_t ModaliteDElection);
    std::uint32_t Matiere;
    std::int32_t ModaliteDElection;

protected:
    IResultat Traiter() override;
    void EcrireValeurs(TBinaryFormatter& F) const override;
    void LireValeurs(TBinaryFormatter& F) override;
};

// Sets Fractionnable; children that had the parent's former value follow. Reasons 1 absent, 5 child.
class TOrdreFractionnabiliteCours : public TOrdreCoursEntiers {
public:
    TOrdreFractionnabiliteCours(int NumeroBase, std::vector<std::uint32_t> Cours, bool Fractionnable);
    bool Fractionnable;

protected:
    IResultat Traiter() override;
    void EcrireValeurs(TBinaryFormatter& F) const override;
    void LireValeurs(TBinaryFormatter& F) override;
};

// CoursFilsVolatiles := not Ancrage on parents. Reasons 1 absent, 6 not a parent, 28 releasing the anchor
// of a parent whose children the engine can arrange in more than 120 ways.
class TOrdreAncrageCoursPere : public TOrdreCoursEntiers {
public:
    TOrdreAncrageCoursPere(int NumeroBase, std::vector<std::uint32_t> Cours, bool Ancrage);
    bool Ancrage;

protected:
    IResultat Traiter() override;
    void EcrireValeurs(TBinaryFormatter& F) const override;
    void LireValeurs(TBinaryFormatter& F) override;
};

// Sets the calendar (0 none); all children follow. Reasons 1 absent, 5 child; a calendar that does not
// exist: TErreurArticleInexistant.
class TOrdreCalendrierCours : public TOrdreCoursEntiers {
public:
    TOrdreCalendrierCours(int NumeroBase, std::vector<std::uint32_t> Cours, std::uint32_t Calendrier);
    std::uint32_t Calendrier;

protected:
    IResultat Traiter() override;
    void EcrireValeurs(TBinaryFormatter& F) const override;
    void LireValeurs(TBinaryFormatter& F) override;
};

// Genre 0 StatusExportTaliSen (children follow, first failure: reason 24); 1 ModeRepartitionReel and bit
// 0 of InfosCours (a nonzero value on a course that is not a parent: reason 6); 2 ImpressionMonoBloc (low
// byte); 3 TypeImpressionSeancesProfesseurs.
class TOrdreEnumCours : public TOrdreCoursEntiers {
public:
    TOrdreEnumCours(int NumeroBase, std::vector<std::uint32_t> Cours, std::int32_t Genre,
                    std::int32_t Valeur);
    std::int32_t Genre;
    std::int32_t Valeur;

protected:
    IResultat Traiter() override;
    void EcrireValeurs(TBinaryFormatter& F) const override;
    void LireValeurs(TBinaryFormatter& F) override;
};

// Runs a course order through the timetable object of its slot, the courses announced before and after
// the change; false when the order answered an error (kept as the object's DernierResultat).
bool ExecuterOrdreCoursParEmploiDuTemps(TEmploiDuTemps& Edt, TOrdreEmploiDuTemps& Ordre,
                                        const std::vector<std::uint32_t>& Cours);

// The calendar of courses through the timetable object; Refus as for ModifierRessourcesCours.
void ModifierCalendrierCours(TEmploiDuTemps& Edt, const std::vector<std::uint32_t>& Cours,
                             std::uint32_t Calendrier, TypeRefusMultiple& Refus);
