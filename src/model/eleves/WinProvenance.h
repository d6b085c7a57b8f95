// The table PROVENANCE of one base: where students come from (a one-character national code). No
// default record.
#pragma once
#include "model/eleves/ListeCodee.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

using TArticleProvenance = TArticleListeCodeeCourte;
constexpr std::int32_t ModuleProvenance = 157;

std::shared_ptr<const TDescriptionTable> DescriptionProvenance();

class TNetProvenance : public TNetListeCodee<TArticleProvenance> {
public:
    // `slot`: the base slot whose HandlesProvenance cell the table takes (-1: none).
    explicit TNetProvenance(INetBaseTables& base, int slot = -1);
    ~TNetProvenance() override;

    static std::unique_ptr<TNetProvenance> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                      int slot);

private:
    TInscriptionSlot<TNetProvenance> inscription_;
};

extern THandlesTable<TNetProvenance> HandlesProvenance;
// The table of the current base slot; nullptr when that slot has none.
TNetProvenance* ProvenancesBaseCourante();
// The table of that base (nullptr when it has none).
TNetProvenance* TableProvenance(INetBaseTables& base);

// On the current base slot; 0 is never a record; positions preserved; "" and 0 when absent.
bool ProvenanceExiste(std::uint32_t Numero);
std::uint32_t IdentDeProvenance(std::uint32_t Numero);
std::uint32_t NumeroDeProvenanceParIdent(std::uint32_t Ident);
std::uint32_t NumeroProvenanceDIdent(std::uint32_t Ident);
// Always 0: the table has no default record.
std::uint32_t NumeroDeProvenanceParDefaut();
std::uint32_t NumeroProvenanceVide();
void LibelleDeProvenance(std::uint32_t Numero, QString& S);
void LibelleLongDeProvenance(std::uint32_t Numero, QString& S);
void LibelleCourtDeProvenance(std::uint32_t Numero, QString& S);
void CodeDeProvenance(std::uint32_t Numero, QString& S);
void CodeGEPDeProvenance(std::uint32_t Numero, QString& S);
// "%*sProvenance N°%d inconnu" for an absent record.
void DumpProvenance(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                    int Indentation);

// What the table answers the others by its name (default record, label, dump).
void EnregistrerServicesProvenance();
