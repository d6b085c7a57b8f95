// The orders that create and change substitute courses: a substitute stands in for an ordinary course
// (its normal course) on some weeks, as a course record of status 2 (replacement), 3 (cancelled lesson)
// or 4 (study hall) linked to it by the substitute relation.
//
// - Each order works on its base slot through the guarded access and the per-week timetable of that
//   slot; it keeps the cursor of COURS.
// - Validation failures are results (TErreurArticleInexistant, TErreurArgumentsInvalides). A make-room
//   refusal (EErreurPoseSubstitutFairePlace) or a substitute left without resources
//   (EErreurPoseSubstitutSansRessource) is no order failure: the order keeps it (ErreurFairePlace,
//   ErreurSansRessource), sends it back in its answer, and ExecuterEtDeclencher raises it again.
// - An order that fails or is refused changes nothing: its changes are rolled back whole (make-room
//   cancellations included). "Le cours dépasse de la grille" leaves the order as an exception, also
//   rolled back.
#pragma once
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresEmploiDuTemps.h"

#include <cstdint>
#include <memory>

class TOrdreSubstitut : public TOrdreEmploiDuTemps {
public:
    std::unique_ptr<EErreurPoseSubstitutFairePlace> ErreurFairePlace;
    std::unique_ptr<EErreurPoseSubstitutSansRessource> ErreurSansRessource;

    // Executer; on success raises the kept refusal (make-room first), the fields cleared either way.
    IResultat ExecuterEtDeclencher();
    void DeclencherErreurMemorisee();
    // A make-room refusal is copied; a no-resource refusal becomes "substitut sans ressource".
    void MemoriserErreur(const EErreurPoseSubstitut& E);
    TEmploiDuTempsParSemaine& EmploiDuTempsParSemaine() const;

    // After the base answer: a Boolean (make-room refusal present), then its causes (2 bytes), place
    // (20 bytes) and obstructing courses (their Idents); then a Boolean (no-resource refusal present).
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    explicit TOrdreSubstitut(int NumeroBase) : TOrdreEmploiDuTemps(NumeroBase) {}
    // Runs TraiterSubstitut on the slot as the current base, COURS's cursor kept, inside a transaction
    // kept only when nothing failed or was refused.
    IResultat Traiter() final;
    virtual IResultat TraiterSubstitut() = 0;

    // Weeks of a Boolean and of a course as Idents.
    static void EcrireBooleenOrdre(TBinaryFormatter& F, bool Valeur);
    static bool LireBooleenOrdre(TBinaryFormatter& F);
    void EcrireCoursOrdre(TBinaryFormatter& F, std::uint32_t Cours) const;
    std::uint32_t LireCoursOrdre(TBinaryFormatter& F) const;
    // The Ident in another table of the slot (0 for none) and back.
    std::uint32_t IdentDansTable(const char* Table, std::uint32_t Numero) const;
    std::uint32_t NumeroDansTable(const char* Table, std::uint32_t Ident) const;
    // The substitute's weeks outside Semaines go to a copy of it (its normal course's link with them).
    void SeparerSemainesHors(std::uint32_t Cours, const TDomaine& Semaines);
    // The compaction order on the course (its failure does not fail the caller).
    void Compacter(std::uint32_t Cours);
};

// Moves a substitute: it gives up SemainesRetirees and takes Semaines at Place for Duree (room made,
// the courses in the way cancelled when FairePlace); its other weeks stay where they are in a copy.
class TOrdrePoserSubstitut : public TOrdreSubstitut {
public:
    TOrdrePoserSubstitut(int NumeroBase, std::uint32_t Cours, const TDomaine& SemainesRetirees,
                         const TDomaine& Semaines, std::uint32_t Place, std::uint32_t Duree, bool FairePlace);
    std::uint32_t Cours;
    TDomaine SemainesRetirees, Semaines;
    std::uint32_t Place, Duree;
    bool FairePlace;
    std::uint32_t CoursSubstitut = 0;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat TraiterSubstitut() override;
};

// Cuts the hole [Place, Place + Duree) out of the course on Semaines: the parts before and after become
// substitutes; a substitute loses those weeks. Troue: something was cut.
class TOrdreTrouerSubstitut : public TOrdreSubstitut {
public:
    TOrdreTrouerSubstitut(int NumeroBase, std::uint32_t Cours, std::uint32_t Place, std::uint32_t Duree,
                          const TDomaine& Semaines);
    std::uint32_t Cours, Place, Duree;
    TDomaine Semaines;
    bool Troue = false;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat TraiterSubstitut() override;
};

// A substitute at Place for Duree on Semaines, taking over the weeks SemainesNormal of CoursNormal
// (none: a substitute of nothing) with its resources; Permanence makes a study hall without its
// teachers, RessourcesLibres leaves out the resources busy there, FairePlace cancels what is in the way.
class TOrdreCreerSubstitutPlace : public TOrdreSubstitut {
public:
    TOrdreCreerSubstitutPlace(int NumeroBase, std::uint32_t CoursNormal, const TDomaine& SemainesNormal,
                              const TDomaine& Semaines, std::uint32_t Place, std::uint32_t Duree, bool FairePlace,
                              bool Permanence, bool RessourcesLibres);
    std::uint32_t CoursNormal;
    TDomaine SemainesNormal, Semaines;
    std::uint32_t Place, Duree;
    bool FairePlace, Permanence, RessourcesLibres;
    std::uint32_t CoursSubstitut = 0;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat TraiterSubstitut() override;
};

// The course teaches Matiere on Semaines (an ordinary course gets a substitute for it); with a teacher
// of a co-taught substitute, only that teacher's subject changes.
class TOrdreModifierMatiereSubstitut : public TOrdreSubstitut {
public:
    TOrdreModifierMatiereSubstitut(int NumeroBase, std::uint32_t Cours, std::uint32_t Matiere,
                                   std::uint32_t Professeur, const TDomaine& Semaines);
    std::uint32_t Cours, Matiere, Professeur;
    TDomaine Semaines;
    std::uint32_t CoursSubstitut = 0;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat TraiterSubstitut() override;
};

// The substitute's weeks (DomaineCours, DomainePotentiel and its resources' weeks) become Semaines.
class TOrdreModifierDomaineSubstitut : public TOrdreSubstitut {
public:
    TOrdreModifierDomaineSubstitut(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines);
    std::uint32_t Cours;
    TDomaine Semaines;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat TraiterSubstitut() override;
};

// The substitute becomes a study hall (EnPermanence) or a replacement again on Semaines.
class TOrdrePermanenceSubstitut : public TOrdreSubstitut {
public:
    TOrdrePermanenceSubstitut(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines, bool EnPermanence);
    std::uint32_t Cours;
    TDomaine Semaines;
    bool EnPermanence;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat TraiterSubstitut() override;
};

class TOrdreModifierPonderationSubstitut : public TOrdreSubstitut {
public:
    TOrdreModifierPonderationSubstitut(int NumeroBase, std::uint32_t Cours, std::uint32_t Ponderation,
                                       const TDomaine& Semaines);
    std::uint32_t Cours, Ponderation;
    TDomaine Semaines;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat TraiterSubstitut() override;
};

// Merges the substitutes of one normal course that are alike into this one (nothing while the
// compaction lock of the slot is held).
class TOrdreCompacterSubstitut : public TOrdreSubstitut {
public:
    TOrdreCompacterSubstitut(int NumeroBase, std::uint32_t Cours);
    std::uint32_t Cours;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat TraiterSubstitut() override;
};

// Registers the eight order classes for the journal and gives the per-week timetable its week order.
// Idempotent; run by the program's start-up.
void EnregistrerOrdresSubstitut();
