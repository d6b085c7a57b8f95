// The table STATUTELEVE of one base: the student statuses. No default record.
#pragma once
#include "model/eleves/ListeCodee.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

using TArticleStatutEleve = TArticleListeCodee;
constexpr std::int32_t ModuleStatutEleve = 159;

std::shared_ptr<const TDescriptionTable> DescriptionStatutEleve();

class TNetStatutEleve : public TNetListeCodee<TArticleStatutEleve> {
public:
    // `slot`: the base slot whose HandlesStatutEleve cell the table takes (-1: none).
    explicit TNetStatutEleve(INetBaseTables& base, int slot = -1);
    ~TNetStatutEleve() override;

    static std::unique_ptr<TNetStatutEleve> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot);

private:
    TInscriptionSlot<TNetStatutEleve> inscription_;
};

extern THandlesTable<TNetStatutEleve> HandlesStatutEleve;
// The table of the current base slot; nullptr when that slot has none.
TNetStatutEleve* StatutsEleveBaseCourante();
// The table of that base (nullptr when it has none).
TNetStatutEleve* TableStatutEleve(INetBaseTables& base);

// On the current base slot; 0 is never a record; positions preserved; "" and 0 when absent.
bool StatutEleveExiste(std::uint32_t Numero);
std::uint32_t IdentDeStatutEleve(std::uint32_t Numero);
std::uint32_t NumeroDeStatutEleveParIdent(std::uint32_t Ident);
std::uint32_t NumeroStatutEleveDIdent(std::uint32_t Ident);
// Always 0: the table has no default record.
std::uint32_t NumeroDeStatutEleveParDefaut();
std::uint32_t NumeroStatutEleveVide();
void LibelleDeStatutEleve(std::uint32_t Numero, QString& S);
void LibelleLongDeStatutEleve(std::uint32_t Numero, QString& S);
void LibelleCourtDeStatutEleve(std::uint32_t Numero, QString& S);
void CodeDeStatutEleve(std::uint32_t Numero, QString& S);
void CodeGEPDeStatutEleve(std::uint32_t Numero, QString& S);
// "%*sStatutEleve N°%d inconnu" for an absent record.
void DumpStatutEleve(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                     int Indentation);

// What the table answers the others by its name (default record, label, dump).
void EnregistrerServicesStatutEleve();
