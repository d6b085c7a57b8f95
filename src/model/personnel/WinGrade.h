// The table GRADE of one base: the teachers' grades. One label per row (ReferencesPersonnel.h).
#pragma once
#include "model/personnel/ReferencesPersonnel.h"

#include <cstdint>
#include <memory>

constexpr std::int32_t ModuleGrade = 38;

std::shared_ptr<const TDescriptionTable> DescriptionGrade();

class TNetGrade : public TNetReferencePersonnel {
public:
    // `slot`: the base slot whose HandlesGrade cell the table takes (-1: none).
    explicit TNetGrade(INetBaseTables& base, int slot = -1);
    ~TNetGrade() override;

    static std::unique_ptr<TNetGrade> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

private:
    TInscriptionSlot<TNetGrade> inscription_;
};

extern THandlesTable<TNetGrade> HandlesGrade;
// The table of the current base slot; nullptr when that slot has none.
TNetGrade* GradesBaseCourante();
// The table of that base (nullptr when it has none).
TNetGrade* TableGrade(INetBaseTables& base);

// On the current base slot, positions preserved; 0 is never a row; "" and 0 when absent.
bool GradeExiste(std::uint32_t Numero);
QString LibelleDeGrade(std::uint32_t Numero);
std::uint32_t IdentDeGrade(std::uint32_t Numero);
std::uint32_t NumeroGradeDIdent(std::uint32_t Ident);
// Always 0: what the teachers' data gets when its row is deleted.
std::uint32_t NumeroGradeVide();
