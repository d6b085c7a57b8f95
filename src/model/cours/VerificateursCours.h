// The load-time checkers of the course table COURS: 24 rules tested on every course, in a fixed order,
// each repairing what it can (by changing or deleting the course) and reporting each error and each
// repair with its own text.
//
// They are declared with the table (so the base's coherence check runs them too) and, after every
// read of a base, run with correction in passes until a pass finds nothing (at most
// `PassesCorrectionCours`), so that a damaged base opens with their report. A checker's error text is
// "<rule> incorrect pour le cours <course>" (form A) or "<rule> <course>" (form B), the course being
// "Cours : N°<n>; Parente = <kinship>; CoursPere = <n>;" by record numbers.
//
// Deleting repairs go through the guarded timetable access (the course's links and resource relations
// go with it); changing repairs write the record through the table.
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/DescriptionArticle.h"
#include "database/Verificateurs.h"
#include "model/cours/WinCours.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TNetBase;

// What the checkers ask of areas that come later; an unset hook lets its rule pass (nothing is
// repaired on a guess).
struct TServicesVerificateursCours {
    // The class council record of a council course exists.
    std::function<bool(INetBaseTables& Base, std::uint32_t Cours)> ConseilDeCoursExiste;
    // The course qualifies for co-teaching on its potential weeks.
    std::function<bool(INetBaseTables& Base, std::uint32_t Cours)> CoursEnCoEnseignementPossible;
    // The substitute relations naming the course as substitute: each its normal course and weeks.
    struct TRelationSubstitut {
        std::uint32_t CoursNormal = 0;
        TDomaine Semaines{};
    };
    std::function<std::vector<TRelationSubstitut>(INetBaseTables& Base, std::uint32_t Cours)>
        RelationsSubstitutDeCours;
    // The group name the course's links to pre-term teacher services give (nullopt: no such link
    // known, the rule passes).
    std::function<std::optional<QString>(INetBaseTables& Base, std::uint32_t Cours)> NomGroupeServicesGEP;
    // Turns a parent course into a simple course (its children go); false when refused. Filled at
    // start-up with the timetable object's order on the slot of the base being checked.
    std::function<bool(INetBaseTables& Base, std::uint32_t Cours)> CoursPereEnSimple;
};
TServicesVerificateursCours& ServicesVerificateursCours();

// Held while a checker's repair runs an order: the checkers do not run again inside it (the order would
// otherwise check and repair the table whose walk is under way), they answer that nothing is wrong.
class TGardeOrdreDeVerificateurCours {
public:
    TGardeOrdreDeVerificateurCours();
    ~TGardeOrdreDeVerificateurCours();
    TGardeOrdreDeVerificateurCours(const TGardeOrdreDeVerificateurCours&) = delete;
    TGardeOrdreDeVerificateurCours& operator=(const TGardeOrdreDeVerificateurCours&) = delete;
    static bool Actif();
};

// Held by the course table while it walks its checkers over its records: the checkers then look the
// base's tables up once for the walk, and the extension of a week set to the periods once until the
// next repair, instead of at every question. Walks nest (a repair's order may check again); the
// innermost holds.
struct TEtatVerificateursCours;
class TPorteeVerificateursCours {
public:
    explicit TPorteeVerificateursCours(INetBaseTables& Base);
    ~TPorteeVerificateursCours();
    TPorteeVerificateursCours(const TPorteeVerificateursCours&) = delete;
    TPorteeVerificateursCours& operator=(const TPorteeVerificateursCours&) = delete;

private:
    std::unique_ptr<TEtatVerificateursCours> etat_;
    TEtatVerificateursCours* precedent_ = nullptr;
};

// Registers the 24 checkers on the course table's declaration, in their order.
void DeclarerVerificateursCours(TDeclarationTable<TArticleCours>& declaration);

// The correction pass under way (1 for the first; checkers 7 and 23 delete instead of repairing
// after the first). A base's coherence check outside the load counts as a first pass.
int& PasseCorrectionCours();
inline constexpr int PassesCorrectionCours = 3;

// The course made unplaced: `Etat` APoser, no weeks placed; a course that is not a child gets `Place`
// NONPLACE and SemaineQ unless it is SemaineAB; a parent's children are made unplaced (keeping their
// place in the parent) and written back.
void RendreCoursNonPlace(TNetCours& Table, std::uint32_t Numero, TArticleCours& Article);

// "Cours : N°<n>; Parente = <CoursSimple|CoursPère|CoursFils>; CoursPere = <n>;"
QString DescriptionCoursVerification(std::uint32_t Numero, const TArticleCours& Article);

// Runs every checker with correction on the courses of the base, pass after pass; nil when nothing
// was found. The base's slot is made current meanwhile.
IResultat VerifierCoursDeBase(TNetBase& Base);
// Adds the after-read step (once per process; not while merging or reloading) and fills the checkers'
// hook that turns a parent into a simple course.
void EnregistrerVerificationCoursApresLecture();

// One checker on one course of the current base slot: true when the course exists and the check
// raised no error (with the options' correction, the course may have been repaired or deleted).
bool VerifierCoursConseil(std::uint32_t Cours, TEnsembleOptionsVerification Options);
bool VerifierRessourcesDeCoursFils(std::uint32_t Cours, TEnsembleOptionsVerification Options);
bool VerifierCoursNonPlace(std::uint32_t Cours, TEnsembleOptionsVerification Options);
bool VerifierEtatDeCoursSubstitut(std::uint32_t Cours, TEnsembleOptionsVerification Options);
bool VerifierPrecisionDeGroupeUnSeulProfesseur(std::uint32_t Cours, TEnsembleOptionsVerification Options);
bool VerifierIdentifiantCoursFils(std::uint32_t Cours, TEnsembleOptionsVerification Options);
