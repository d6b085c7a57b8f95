// The table NATURESUPPORT of one base: the natures of the teachers' posts. One label per row
// (ReferencesPersonnel.h).
#pragma once
#include "model/personnel/ReferencesPersonnel.h"

#include <cstdint>
#include <memory>

constexpr std::int32_t ModuleNatureSupport = 60;

std::shared_ptr<const TDescriptionTable> DescriptionNatureSupport();

class TNetNatureSupport : public TNetReferencePersonnel {
public:
    // `slot`: the base slot whose HandlesNatureSupport cell the table takes (-1: none).
    explicit TNetNatureSupport(INetBaseTables& base, int slot = -1);
    ~TNetNatureSupport() override;

    static std::unique_ptr<TNetNatureSupport> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                         int slot);

private:
    TInscriptionSlot<TNetNatureSupport> inscription_;
};

extern THandlesTable<TNetNatureSupport> HandlesNatureSupport;
// The table of the current base slot; nullptr when that slot has none.
TNetNatureSupport* NaturesSupportBaseCourante();
// The table of that base (nullptr when it has none).
TNetNatureSupport* TableNatureSupport(INetBaseTables& base);

// On the current base slot, positions preserved; 0 is never a row; "" and 0 when absent.
bool NatureSupportExiste(std::uint32_t Numero);
QString LibelleDeNatureSupport(std::uint32_t Numero);
std::uint32_t IdentDeNatureSupport(std::uint32_t Numero);
std::uint32_t NumeroNatureSupportDIdent(std::uint32_t Ident);
// Always 0: what the teachers' data gets when its row is deleted.
std::uint32_t NumeroNatureSupportVide();
