// The guarded access to the timetable tables of one base slot: the only road by which courses and
// course-resource relations are created, changed and deleted.
//
// Before a write every reference of the record is checked and, for a deletion, the table's
// pre-deletion step runs; after it the courses concerned are stamped and council courses announced on
// the channel "conseil". Each failure comes back as a typed error (TErreurEmploiDuTemps and
// descendants) naming the operation, the kind of record and a numeric code; nothing raises, except
// what the table layer itself raises (saved positions are then restored on the way out).
//
// Invariants:
// - a refused operation (codes 106 to 111) writes nothing;
// - the "after" event of a council course is announced only once its write succeeded (a failed write
//   announced its "before" event only);
// - a failed creation of a course leaves the buffer of COURS equal to the stored current record;
// - every table whose position an operation moves, other than its target, gets it back.
//
// The parent/child links live in the table RELATIONCOURS (record: Ident, parent, child; index 2 the
// parent then the child, index 3 the child); a base without that table has no child courses.
#pragma once
#include "core/Resultat.h"
#include "core/ResultatParCode.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <vector>

// ---- Kinds of record and codes ----

inline constexpr std::int32_t GenreAccesCours = 1;
inline constexpr std::int32_t GenreAccesRelationCoursRessource = 2;
inline constexpr std::int32_t GenreAccesAnnulationCours = 4;
inline constexpr std::int32_t GenreAccesRelationCoursSubstitut = 5;
inline constexpr std::int32_t GenreAccesViolation = 6;
inline constexpr std::int32_t GenreAccesRelationViolationCours = 7;

inline constexpr std::int32_t CodeAccesRefusTable = 100; // the table refused; its result is the sub-result
inline constexpr std::int32_t CodeAccesPriveeInterdite = 101;       // message only
inline constexpr std::int32_t CodeAccesModeTestLectureSeule = 102;  // message only
inline constexpr std::int32_t CodeAccesModeTestNonImplemente = 103; // message only
inline constexpr std::int32_t CodeAccesTransactionAnnulee = 104;
inline constexpr std::int32_t CodeAccesReferenceInvalide = 106;
inline constexpr std::int32_t CodeAccesCoursPereAvecFils = 107;
inline constexpr std::int32_t CodeAccesAvantSuppression = 108;
inline constexpr std::int32_t CodeAccesArticleInexistant = 109;
inline constexpr std::int32_t CodeAccesViolationReservee = 111;

// ---- Errors ----

// Every error is a failure (EstErreur); its message starts with its class name.
class TErreurEmploiDuTemps : public TResultat {
public:
    QString GetMessage() const override { return NomClasse(); }
    bool EstErreur() const override { return true; }
    virtual QString NomClasse() const { return QStringLiteral("TErreurEmploiDuTemps"); }
};

// An order's arguments are unusable (empty week set, inconsistent values).
class TErreurArgumentsInvalides : public TErreurEmploiDuTemps {
public:
    QString NomClasse() const override { return QStringLiteral("TErreurArgumentsInvalides"); }
};
// An order names a record that does not exist.
class TErreurArticleInexistant : public TErreurEmploiDuTemps {
public:
    QString NomClasse() const override { return QStringLiteral("TErreurArticleInexistant"); }
};
// Reserved: no operation makes it.
class TErreurOperationRefusee : public TErreurEmploiDuTemps {
public:
    QString NomClasse() const override { return QStringLiteral("TErreurOperationRefusee"); }
};
// Reserved: no operation makes it.
class TErreurNonImplemente : public TErreurEmploiDuTemps {
public:
    QString NomClasse() const override { return QStringLiteral("TErreurNonImplemente"); }
};

// A failed access operation: its kind of record and its code. Message: the class name, "/Cours" for
// kind 1 or "/RelationCoursRessource" for kind 2, then by code: 100 " : " and the message of the table's
// result when it is the only sub-result; 101 to 103 their fixed texts; any other code
// " : Xi_Resultat = " and the calling thread's Xi status when the message is built.
class TErreurAccesEmploiDuTemps : public TErreurEmploiDuTemps {
public:
    TErreurAccesEmploiDuTemps(std::int32_t Genre, std::int32_t Code) : genre_(Genre), code_(Code) {}
    // Code 100, with the table layer's result as the single sub-result.
    TErreurAccesEmploiDuTemps(std::int32_t Genre, const IResultat& ResultatTable);
    std::int32_t Code() const { return code_; }
    std::int32_t Genre() const { return genre_; }
    QString GetMessage() const override;
    QString NomClasse() const override { return QStringLiteral("TErreurAccesEmploiDuTemps"); }

private:
    std::int32_t genre_;
    std::int32_t code_;
};

class TErreurCreation : public TErreurAccesEmploiDuTemps {
public:
    using TErreurAccesEmploiDuTemps::TErreurAccesEmploiDuTemps;
    QString NomClasse() const override { return QStringLiteral("TErreurCreation"); }
};
class TErreurModification : public TErreurAccesEmploiDuTemps {
public:
    using TErreurAccesEmploiDuTemps::TErreurAccesEmploiDuTemps;
    QString NomClasse() const override { return QStringLiteral("TErreurModification"); }
};
class TErreurSuppression : public TErreurAccesEmploiDuTemps {
public:
    using TErreurAccesEmploiDuTemps::TErreurAccesEmploiDuTemps;
    QString NomClasse() const override { return QStringLiteral("TErreurSuppression"); }
};

// The code of an access error (0 for any other result).
std::int32_t CodeErreurAcces(const IResultat& Resultat);

// Carries a timetable error out of nested code to the end of an order's treatment, which answers it.
class EResultatInterne : public EResultat {
public:
    explicit EResultatInterne(IResultat Resultat);
};

// ---- Access object ----

class TAccesEmploiDuTemps {
public:
    explicit TAccesEmploiDuTemps(int NumeroBase) : numeroBase_(NumeroBase) {}
    ~TAccesEmploiDuTemps();
    TAccesEmploiDuTemps(const TAccesEmploiDuTemps&) = delete;
    TAccesEmploiDuTemps& operator=(const TAccesEmploiDuTemps&) = delete;
    int NumeroBase() const { return numeroBase_; }

private:
    int numeroBase_;
};

// The access object of the slot, created on first use. A slot outside 0..3 is a programming error
// (std::out_of_range).
TAccesEmploiDuTemps& AccesEmploiDuTempsDeBase(int NumeroBase);
// Frees the four access objects, slot 0 first (program end, tests).
void LibererAccesEmploiDuTemps();

// Courses (kind 1). A creation takes the new course from the buffer of COURS and leaves it current.
IResultat CreerCoursAcces(TAccesEmploiDuTemps& Acces);
IResultat ModifierCoursAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero, TArticleCours& Article);
// The buffer of COURS written over its current record; the buffer then holds the stored record.
IResultat ModifierCoursCourantAcces(TAccesEmploiDuTemps& Acces);
// Deletes the current course.
IResultat SupprimerCoursAcces(TAccesEmploiDuTemps& Acces);

// Course-resource relations (kind 2), likewise on RELATIONCOURSRESSOURCE.
IResultat CreerRelationCoursRessourceAcces(TAccesEmploiDuTemps& Acces);
IResultat ModifierRelationCoursRessourceAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero,
                                              const TArticleRelationCoursRessource& Article);
IResultat ModifierRelationCoursRessourceCouranteAcces(TAccesEmploiDuTemps& Acces);
IResultat SupprimerRelationCoursRessourceAcces(TAccesEmploiDuTemps& Acces);

// A relation of course Cours changed: the course is stamped (and, for a parent or child, its reference
// course). Nothing when the course does not exist.
void ActualiserCoursDeRelation(TAccesEmploiDuTemps& Acces, std::uint32_t Cours);

// What the access asks of the parts of the course model that come with other areas; an unset hook
// means "nothing of that kind".
struct TServicesAccesEmploiDuTemps {
    // The alternation derived from a course's weeks (AlternanceAutomatique compares it with the
    // course's own). Unset: AlternanceAutomatique is left as the caller gave it.
    std::function<std::uint32_t(INetBaseTables& Base, const TArticleCours& Article)>
        AlternanceDeduiteParDefaut;
    // Bit 0 of a parent's InfosCours: the parent holds a resource, groups excepted, that none of its
    // children holds. Unset: the bit is left as it is.
    std::function<bool(INetBaseTables& Base, std::uint32_t Pere)> RessourcesDuPereHorsFils;
    // The current date and time as a day count from 1899-12-30 (tests fix it). Unset: the clock.
    std::function<double()> Maintenant;
};
TServicesAccesEmploiDuTemps& ServicesAccesEmploiDuTemps();

// The parent of a child course as RELATIONCOURS of the base holds it; 0 when it has none.
std::uint32_t PereDeCoursSelonLiens(INetBaseTables& Base, std::uint32_t Fils);
// Some child course of Pere is linked in RELATIONCOURS.
bool CoursAvecFilsSelonLiens(INetBaseTables& Base, std::uint32_t Pere);
// The children of Pere in RELATIONCOURS, in child order (empty without that table).
std::vector<std::uint32_t> CoursFilsSelonLiens(INetBaseTables& Base, std::uint32_t Pere);

// ---- The timetable objects' base ----

// Holds the access object of its slot (not owned) and the result of the last order its descendant ran.
class TAPIEmploiDuTemps {
public:
    explicit TAPIEmploiDuTemps(TAccesEmploiDuTemps& Acces) : acces_(&Acces) {}
    virtual ~TAPIEmploiDuTemps();
    TAPIEmploiDuTemps(const TAPIEmploiDuTemps&) = delete;
    TAPIEmploiDuTemps& operator=(const TAPIEmploiDuTemps&) = delete;

    TAccesEmploiDuTemps& Acces() const { return *acces_; }
    int NumeroBase() const { return acces_->NumeroBase(); }
    const IResultat& DernierResultat() const { return dernierResultat_; }
    // The last result itself when it is a result by code, otherwise a new one built over it (empty
    // after a success without a result).
    IResultatParCode DernierResultatParCode() const;

protected:
    void SetDernierResultat(IResultat Resultat) { dernierResultat_ = std::move(Resultat); }

private:
    TAccesEmploiDuTemps* acces_;
    IResultat dernierResultat_;
};
