// The table FONCTIONPROF of one base: the teachers' functions (teaching, direction, supervision...). One
// label per row (ReferencesPersonnel.h).
#pragma once
#include "model/personnel/ReferencesPersonnel.h"

#include <cstdint>
#include <memory>

constexpr std::int32_t ModuleFonctionProf = 36;

std::shared_ptr<const TDescriptionTable> DescriptionFonctionProf();

class TNetFonctionProf : public TNetReferencePersonnel {
public:
    // `slot`: the base slot whose HandlesFonctionProf cell the table takes (-1: none).
    explicit TNetFonctionProf(INetBaseTables& base, int slot = -1);
    ~TNetFonctionProf() override;

    static std::unique_ptr<TNetFonctionProf> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                        int slot);

private:
    TInscriptionSlot<TNetFonctionProf> inscription_;
};

extern THandlesTable<TNetFonctionProf> HandlesFonctionProf;
// The table of the current base slot; nullptr when that slot has none.
TNetFonctionProf* FonctionsProfBaseCourante();
// The table of that base (nullptr when it has none).
TNetFonctionProf* TableFonctionProf(INetBaseTables& base);

// On the current base slot, positions preserved; 0 is never a row; "" and 0 when absent.
bool FonctionProfExiste(std::uint32_t Numero);
QString LibelleDeFonctionProf(std::uint32_t Numero);
std::uint32_t IdentDeFonctionProf(std::uint32_t Numero);
std::uint32_t NumeroFonctionProfDIdent(std::uint32_t Ident);
// Always 0: what the teachers' data gets when its row is deleted.
std::uint32_t NumeroFonctionProfVide();
