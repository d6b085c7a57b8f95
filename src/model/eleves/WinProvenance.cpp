#include "model/eleves/WinProvenance.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"

THandlesTable<TNetProvenance> HandlesProvenance{};

TNetProvenance* ProvenancesBaseCourante() {
    return TableDeSlot(HandlesProvenance, NumeroBaseCourante());
}

TNetProvenance* TableProvenance(INetBaseTables& base) {
    return dynamic_cast<TNetProvenance*>(base.TableXi(QStringLiteral("PROVENANCE")));
}

std::shared_ptr<const TDescriptionTable> DescriptionProvenance() {
    static const auto description = DeclarerListeCodee<TArticleProvenance>(QStringLiteral("PROVENANCE"),
                                                                           QStringLiteral("TNetProvenance"));
    return description;
}

TNetProvenance::TNetProvenance(INetBaseTables& base, int slot)
    : TNetListeCodee(base, DescriptionProvenance(), {QStringLiteral("Provenance"), ModuleProvenance, false}),
      inscription_(HandlesProvenance, this, slot) {}

TNetProvenance::~TNetProvenance() = default;

std::unique_ptr<TNetProvenance> TNetProvenance::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot) {
    return PreparerTable(std::make_unique<TNetProvenance>(base, slot), version);
}

bool ProvenanceExiste(std::uint32_t Numero) {
    const TNetProvenance* t = ProvenancesBaseCourante();
    return t != nullptr && Numero != 0 && t->Existe(Numero);
}

std::uint32_t IdentDeProvenance(std::uint32_t Numero) {
    const TNetProvenance* t = ProvenancesBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroDeProvenanceParIdent(std::uint32_t Ident) {
    const TNetProvenance* t = ProvenancesBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroProvenanceDIdent(std::uint32_t Ident) {
    return NumeroDeProvenanceParIdent(Ident);
}

std::uint32_t NumeroDeProvenanceParDefaut() {
    TNetProvenance* t = ProvenancesBaseCourante();
    return t != nullptr ? t->NumeroVide() : 0;
}

std::uint32_t NumeroProvenanceVide() {
    return NumeroDeProvenanceParDefaut();
}

void LibelleDeProvenance(std::uint32_t Numero, QString& S) {
    LibelleLongDeProvenance(Numero, S);
}

void LibelleLongDeProvenance(std::uint32_t Numero, QString& S) {
    const TNetProvenance* t = ProvenancesBaseCourante();
    S = t != nullptr ? t->LibelleLongDe(Numero) : QString();
}

void LibelleCourtDeProvenance(std::uint32_t Numero, QString& S) {
    const TNetProvenance* t = ProvenancesBaseCourante();
    S = t != nullptr ? t->LibelleCourtDe(Numero) : QString();
}

void CodeDeProvenance(std::uint32_t Numero, QString& S) {
    CodeGEPDeProvenance(Numero, S);
}

void CodeGEPDeProvenance(std::uint32_t Numero, QString& S) {
    const TNetProvenance* t = ProvenancesBaseCourante();
    S = t != nullptr ? t->CodeGEPDe(Numero) : QString();
}

void DumpProvenance(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                    int Indentation) {
    TNetProvenance* t = ProvenancesBaseCourante();
    S = t != nullptr && t->Handle() != nullptr ? t->DumpDe(Numero, Champs, Suffixe, Indentation) : QString();
}

void EnregistrerServicesProvenance() {
    EnregistrerServicesTableReference({QStringLiteral("PROVENANCE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetProvenance* t = TableProvenance(b);
                                           return t != nullptr ? t->NumeroVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetProvenance* t = TableProvenance(b);
                                           return t != nullptr ? t->LibelleLongDe(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetProvenance* t = TableProvenance(b);
                                           return t != nullptr && t->Handle() != nullptr
                                                      ? t->DumpDe(n, 4, {}, indentation)
                                                      : QString();
                                       }});
}
