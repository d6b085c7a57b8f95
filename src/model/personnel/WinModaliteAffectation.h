// The table MODALITEAFFECTATION of one base: the assignment modalities (permanent post, replacement). One
// label per row (ReferencesPersonnel.h).
#pragma once
#include "model/personnel/ReferencesPersonnel.h"

#include <cstdint>
#include <memory>

constexpr std::int32_t ModuleModaliteAffectation = 55;

std::shared_ptr<const TDescriptionTable> DescriptionModaliteAffectation();

class TNetModaliteAffectation : public TNetReferencePersonnel {
public:
    // `slot`: the base slot whose HandlesModaliteAffectation cell the table takes (-1: none).
    explicit TNetModaliteAffectation(INetBaseTables& base, int slot = -1);
    ~TNetModaliteAffectation() override;

    static std::unique_ptr<TNetModaliteAffectation> CreerTable(INetBaseTables& base,
                                                               const TypeVersion& version, int slot);

private:
    TInscriptionSlot<TNetModaliteAffectation> inscription_;
};

extern THandlesTable<TNetModaliteAffectation> HandlesModaliteAffectation;
// The table of the current base slot; nullptr when that slot has none.
TNetModaliteAffectation* ModalitesAffectationBaseCourante();
// The table of that base (nullptr when it has none).
TNetModaliteAffectation* TableModaliteAffectation(INetBaseTables& base);

// On the current base slot, positions preserved; 0 is never a row; "" and 0 when absent.
bool ModaliteAffectationExiste(std::uint32_t Numero);
QString LibelleDeModaliteAffectation(std::uint32_t Numero);
std::uint32_t IdentDeModaliteAffectation(std::uint32_t Numero);
std::uint32_t NumeroModaliteAffectationDIdent(std::uint32_t Ident);
// Always 0: what the teachers' data gets when its row is deleted.
std::uint32_t NumeroModaliteAffectationVide();
