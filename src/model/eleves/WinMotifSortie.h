// The table MOTIFSORTIE of one base: the reasons why a student left. No default record.
#pragma once
#include "model/eleves/ListeCodee.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

using TArticleMotifSortie = TArticleListeCodee;
constexpr std::int32_t ModuleMotifSortie = 158;

std::shared_ptr<const TDescriptionTable> DescriptionMotifSortie();

class TNetMotifSortie : public TNetListeCodee<TArticleMotifSortie> {
public:
    // `slot`: the base slot whose HandlesMotifSortie cell the table takes (-1: none).
    explicit TNetMotifSortie(INetBaseTables& base, int slot = -1);
    ~TNetMotifSortie() override;

    static std::unique_ptr<TNetMotifSortie> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot);

private:
    TInscriptionSlot<TNetMotifSortie> inscription_;
};

extern THandlesTable<TNetMotifSortie> HandlesMotifSortie;
// The table of the current base slot; nullptr when that slot has none.
TNetMotifSortie* MotifsSortieBaseCourante();
// The table of that base (nullptr when it has none).
TNetMotifSortie* TableMotifSortie(INetBaseTables& base);

// On the current base slot; 0 is never a record; positions preserved; "" and 0 when absent.
bool MotifSortieExiste(std::uint32_t Numero);
std::uint32_t IdentDeMotifSortie(std::uint32_t Numero);
std::uint32_t NumeroDeMotifSortieParIdent(std::uint32_t Ident);
std::uint32_t NumeroMotifSortieDIdent(std::uint32_t Ident);
// Always 0: the table has no default record.
std::uint32_t NumeroDeMotifSortieParDefaut();
std::uint32_t NumeroMotifSortieVide();
void LibelleDeMotifSortie(std::uint32_t Numero, QString& S);
void LibelleLongDeMotifSortie(std::uint32_t Numero, QString& S);
void LibelleCourtDeMotifSortie(std::uint32_t Numero, QString& S);
void CodeDeMotifSortie(std::uint32_t Numero, QString& S);
void CodeGEPDeMotifSortie(std::uint32_t Numero, QString& S);
// "%*sMotifSortie N°%d inconnu" for an absent record.
void DumpMotifSortie(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                     int Indentation);

// What the table answers the others by its name (default record, label, dump).
void EnregistrerServicesMotifSortie();
