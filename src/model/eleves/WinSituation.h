// The table SITUATION of one base: the employment situations of responsibles. No default record.
#pragma once
#include "model/eleves/ListeCodee.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

using TArticleSituation = TArticleListeCodee;
constexpr std::int32_t ModuleSituation = 77;

std::shared_ptr<const TDescriptionTable> DescriptionSituation();

class TNetSituation : public TNetListeCodee<TArticleSituation> {
public:
    // `slot`: the base slot whose HandlesSituation cell the table takes (-1: none).
    explicit TNetSituation(INetBaseTables& base, int slot = -1);
    ~TNetSituation() override;

    static std::unique_ptr<TNetSituation> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                     int slot);

private:
    TInscriptionSlot<TNetSituation> inscription_;
};

extern THandlesTable<TNetSituation> HandlesSituation;
// The table of the current base slot; nullptr when that slot has none.
TNetSituation* SituationsBaseCourante();
// The table of that base (nullptr when it has none).
TNetSituation* TableSituation(INetBaseTables& base);

// On the current base slot; 0 is never a record; positions preserved; "" and 0 when absent.
bool SituationExiste(std::uint32_t Numero);
std::uint32_t IdentDeSituation(std::uint32_t Numero);
std::uint32_t NumeroDeSituationParIdent(std::uint32_t Ident);
std::uint32_t NumeroSituationDIdent(std::uint32_t Ident);
// Always 0: the table has no default record.
std::uint32_t NumeroDeSituationParDefaut();
std::uint32_t NumeroSituationVide();
void LibelleDeSituation(std::uint32_t Numero, QString& S);
void LibelleLongDeSituation(std::uint32_t Numero, QString& S);
void LibelleCourtDeSituation(std::uint32_t Numero, QString& S);
void CodeDeSituation(std::uint32_t Numero, QString& S);
void CodeGEPDeSituation(std::uint32_t Numero, QString& S);
// "%*sSituation N°%d inconnu" for an absent record.
void DumpSituation(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                   int Indentation);

// What the table answers the others by its name (default record, label, dump).
void EnregistrerServicesSituation();
