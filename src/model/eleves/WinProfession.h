// The table PROFESSION of one base: the professions of responsibles. No default record.
#pragma once
#include "model/eleves/ListeCodee.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

using TArticleProfession = TArticleListeCodee;
constexpr std::int32_t ModuleProfession = 78;

std::shared_ptr<const TDescriptionTable> DescriptionProfession();

class TNetProfession : public TNetListeCodee<TArticleProfession> {
public:
    // `slot`: the base slot whose HandlesProfession cell the table takes (-1: none).
    explicit TNetProfession(INetBaseTables& base, int slot = -1);
    ~TNetProfession() override;

    static std::unique_ptr<TNetProfession> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                      int slot);

private:
    TInscriptionSlot<TNetProfession> inscription_;
};

extern THandlesTable<TNetProfession> HandlesProfession;
// The table of the current base slot; nullptr when that slot has none.
TNetProfession* ProfessionsBaseCourante();
// The table of that base (nullptr when it has none).
TNetProfession* TableProfession(INetBaseTables& base);

// On the current base slot; 0 is never a record; positions preserved; "" and 0 when absent.
bool ProfessionExiste(std::uint32_t Numero);
std::uint32_t IdentDeProfession(std::uint32_t Numero);
std::uint32_t NumeroDeProfessionParIdent(std::uint32_t Ident);
std::uint32_t NumeroProfessionDIdent(std::uint32_t Ident);
// Always 0: the table has no default record.
std::uint32_t NumeroDeProfessionParDefaut();
std::uint32_t NumeroProfessionVide();
void LibelleDeProfession(std::uint32_t Numero, QString& S);
void LibelleLongDeProfession(std::uint32_t Numero, QString& S);
void LibelleCourtDeProfession(std::uint32_t Numero, QString& S);
void CodeDeProfession(std::uint32_t Numero, QString& S);
void CodeGEPDeProfession(std::uint32_t Numero, QString& S);
// "%*sProfession N°%d inconnu" for an absent record.
void DumpProfession(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                    int Indentation);

// What the table answers the others by its name (default record, label, dump).
void EnregistrerServicesProfession();
