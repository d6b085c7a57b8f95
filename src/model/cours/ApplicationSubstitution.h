// Applying a resource substitution (SubstitutionRessource.h) to the base: for each replaced week a course
// gets (or extends) a relation with the replacement and the replaced relation loses those weeks; a course
// whose replacement differs between its weeks A and B is first split into an A course and a B course; the
// courses concerned are taken off the grid on the weeks concerned and put back at their places afterwards.
//
// The applicator works through the timetable object of the substitution's slot, so the placement goes
// through the engine the program registered (MoteurPlacement.h). Applying is all or nothing: the order
// runs the applicator inside one transaction that it keeps only when every course was taken off, changed
// and put back at its place without displacing another course; otherwise the base is left as it was and
// the order answers an error.
#pragma once
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/SubstitutionRessource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class TEmploiDuTemps;

class TApplicateurSubstitutionRessource {
public:
    // The substitution is not owned; Appliquer changes it while splitting (vectors cleared or moved to the
    // copies).
    explicit TApplicateurSubstitutionRessource(TSubstitutionRessources& Substitution);

    // Applies the substitution to every course (Cours 0) or to the relations of one course. False when a
    // course could not be taken off the grid, a change of its resources was refused, or a course could
    // not be put back at its place (or only by displacing another one): the caller's transaction is then
    // to be rolled back. Whatever happened, the courses taken off are put back and the room groups
    // touched have their priorities rebuilt.
    bool Appliquer(std::uint32_t Cours);

    // Realigns the course's relations of kind Genre with its A or B periodicity: for a parent in
    // SemaineAB whose children are all on weeks B (or A), or a SemaineQ course with the recorded
    // periodicity (0 A, 1 B); a relation lying within the potential weeks of the other fortnight goes,
    // any other one takes those weeks (within Semaines), widened to whole periods. False when a write was
    // refused.
    bool RealignerSallesSurPeriode(std::uint32_t Cours, TypeGenreRessource Genre, const TDomaine& Semaines,
                                   std::uint8_t PeriodeEnregistree);

    TSubstitutionRessources& Substitution;
    // Course -> where and how it was before it was taken off the grid.
    std::map<std::uint32_t, TEmplacementCours> Emplacements;

private:
    TEmploiDuTemps& Edt() const;
    bool PreparerSubstitution();
    // True when a course was split (the scan starts again).
    bool DecouperCoursSubstitue(std::uint32_t Cours);
    bool ChangerPeriodeCours(std::uint32_t Cours, TypePeriodeCours Periode, const TDomaine& Semaines);
    void CopierSubstitution(std::uint32_t Source, std::uint32_t Cible, const TDomaine& Semaines,
                            const TDomaine& SemainesCible);
    void PropagerSubstitution(std::uint32_t Cours, const TDomaine& Semaines,
                              const std::set<std::uint32_t>& Exclus);
    bool ChangerRelations(std::uint32_t Cours);
    bool RemplacerSurSemaines(std::uint32_t Relation, const TDomaine& T, std::uint32_t Remplacant);
    bool ReplacerCours();
    void MettreAJourGroupesDeSalles();

    std::set<std::uint32_t> coursTouches_;
    std::set<std::uint32_t> sallesTouchees_;
};

// Applies a substitution on its slot. Every relation of the substitution and every replacing resource
// must exist (TErreurArticleInexistant, nothing written); a failed application answers
// TErreurEmploiDuTemps with the base as it was. Reponse is always 0.
class TOrdreAppliquerSubstitutionRessources : public TOrdreEmploiDuTemps {
public:
    TOrdreAppliquerSubstitutionRessources(int NumeroBase,
                                          std::shared_ptr<TSubstitutionRessources> Substitution);
    std::shared_ptr<TSubstitutionRessources> Substitution;
    std::uint32_t Reponse = 0;

    // The window (8 bytes), the number of relations, then per relation its Ident and 52 Idents of the
    // replacing resource (0 for none); answer Reponse (4 bytes). Reading builds a new substitution over
    // the order's slot.
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Through the timetable object of the slot (nothing announced around it: the orders it runs announce
// their own courses): the order's answer, 0x40000000 when it failed (the error kept as the object's
// DernierResultat).
std::uint32_t AppliquerSubstitutionRessources(TEmploiDuTemps& Edt,
                                              std::shared_ptr<TSubstitutionRessources> Substitution);
