// The table MODALITESERVICE of one base: the service modalities (half, full and part time). One label per row
// (ReferencesPersonnel.h).
#pragma once
#include "model/personnel/ReferencesPersonnel.h"

#include <cstdint>
#include <memory>

constexpr std::int32_t ModuleModaliteService = 57;

std::shared_ptr<const TDescriptionTable> DescriptionModaliteService();

class TNetModaliteService : public TNetReferencePersonnel {
public:
    // `slot`: the base slot whose HandlesModaliteService cell the table takes (-1: none).
    explicit TNetModaliteService(INetBaseTables& base, int slot = -1);
    ~TNetModaliteService() override;

    static std::unique_ptr<TNetModaliteService> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot);

private:
    TInscriptionSlot<TNetModaliteService> inscription_;
};

extern THandlesTable<TNetModaliteService> HandlesModaliteService;
// The table of the current base slot; nullptr when that slot has none.
TNetModaliteService* ModalitesServiceBaseCourante();
// The table of that base (nullptr when it has none).
TNetModaliteService* TableModaliteService(INetBaseTables& base);

// On the current base slot, positions preserved; 0 is never a row; "" and 0 when absent.
bool ModaliteServiceExiste(std::uint32_t Numero);
QString LibelleDeModaliteService(std::uint32_t Numero);
std::uint32_t IdentDeModaliteService(std::uint32_t Numero);
std::uint32_t NumeroModaliteServiceDIdent(std::uint32_t Ident);
// Always 0: what the teachers' data gets when its row is deleted.
std::uint32_t NumeroModaliteServiceVide();
