// The two orders that write the substitute relation (WinRelationCoursSubstitut.h): the creation of a
// record and the change of the weeks of a list of records, which deletes a record left without weeks and
// the course labels that no longer stand for anything on the weeks removed.
//
// Both write through the guarded access of their slot (kind 5). The change of several records is one
// transaction: a missing record or a failed write puts back the records already changed.
#pragma once
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/WinRelationCoursSubstitut.h"

#include <cstdint>
#include <vector>

// Request after the slot: the Idents of Normal and Substitut, then Semaines (8 bytes); answer: the Ident
// of the record made.
class TOrdreCreerRelationCoursSubstitut : public TOrdreEmploiDuTemps {
public:
    TOrdreCreerRelationCoursSubstitut(int NumeroBase, std::uint32_t Normal, std::uint32_t Substitut,
                                      const TDomaine& Semaines);
    std::uint32_t Normal;
    std::uint32_t Substitut;
    TDomaine Semaines;
    std::uint32_t Relation = 0;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;
    void EcrireReponse(TBinaryFormatter& F) const override;
    void LireReponse(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Request after the slot: the Idents of Relations, SemainesAjoutees, then SemainesRetirees. Each record
// gets ((its weeks − SemainesRetirees) ∪ SemainesAjoutees) ∩ weeks 1..52. On each week a record loses,
// the substitute's label goes, and the normal course's label too unless that course is still cancelled
// or substituted on that week.
class TOrdreModifierDomaineRelationsCoursSubstitut : public TOrdreEmploiDuTemps {
public:
    TOrdreModifierDomaineRelationsCoursSubstitut(int NumeroBase, std::vector<std::uint32_t> Relations,
                                                 const TDomaine& SemainesRetirees, const TDomaine& SemainesAjoutees);
    std::vector<std::uint32_t> Relations;
    TDomaine SemainesRetirees;
    TDomaine SemainesAjoutees;

    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};
