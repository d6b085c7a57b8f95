#include "model/eleves/WinStatutEleve.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"

THandlesTable<TNetStatutEleve> HandlesStatutEleve{};

TNetStatutEleve* StatutsEleveBaseCourante() {
    return TableDeSlot(HandlesStatutEleve, NumeroBaseCourante());
}

TNetStatutEleve* TableStatutEleve(INetBaseTables& base) {
    return dynamic_cast<TNetStatutEleve*>(base.TableXi(QStringLiteral("STATUTELEVE")));
}

std::shared_ptr<const TDescriptionTable> DescriptionStatutEleve() {
    static const auto description = DeclarerListeCodee<TArticleStatutEleve>(
        QStringLiteral("STATUTELEVE"), QStringLiteral("TNetStatutEleve"));
    return description;
}

TNetStatutEleve::TNetStatutEleve(INetBaseTables& base, int slot)
    : TNetListeCodee(base, DescriptionStatutEleve(),
                     {QStringLiteral("StatutEleve"), ModuleStatutEleve, false}),
      inscription_(HandlesStatutEleve, this, slot) {}

TNetStatutEleve::~TNetStatutEleve() = default;

std::unique_ptr<TNetStatutEleve> TNetStatutEleve::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetStatutEleve>(base, slot), version);
}

bool StatutEleveExiste(std::uint32_t Numero) {
    const TNetStatutEleve* t = StatutsEleveBaseCourante();
    return t != nullptr && Numero != 0 && t->Existe(Numero);
}

std::uint32_t IdentDeStatutEleve(std::uint32_t Numero) {
    const TNetStatutEleve* t = StatutsEleveBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroDeStatutEleveParIdent(std::uint32_t Ident) {
    const TNetStatutEleve* t = StatutsEleveBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroStatutEleveDIdent(std::uint32_t Ident) {
    return NumeroDeStatutEleveParIdent(Ident);
}

std::uint32_t NumeroDeStatutEleveParDefaut() {
    TNetStatutEleve* t = StatutsEleveBaseCourante();
    return t != nullptr ? t->NumeroVide() : 0;
}

std::uint32_t NumeroStatutEleveVide() {
    return NumeroDeStatutEleveParDefaut();
}

void LibelleDeStatutEleve(std::uint32_t Numero, QString& S) {
    LibelleLongDeStatutEleve(Numero, S);
}

void LibelleLongDeStatutEleve(std::uint32_t Numero, QString& S) {
    const TNetStatutEleve* t = StatutsEleveBaseCourante();
    S = t != nullptr ? t->LibelleLongDe(Numero) : QString();
}

void LibelleCourtDeStatutEleve(std::uint32_t Numero, QString& S) {
    const TNetStatutEleve* t = StatutsEleveBaseCourante();
    S = t != nullptr ? t->LibelleCourtDe(Numero) : QString();
}

void CodeDeStatutEleve(std::uint32_t Numero, QString& S) {
    CodeGEPDeStatutEleve(Numero, S);
}

void CodeGEPDeStatutEleve(std::uint32_t Numero, QString& S) {
    const TNetStatutEleve* t = StatutsEleveBaseCourante();
    S = t != nullptr ? t->CodeGEPDe(Numero) : QString();
}

void DumpStatutEleve(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                     int Indentation) {
    TNetStatutEleve* t = StatutsEleveBaseCourante();
    S = t != nullptr && t->Handle() != nullptr ? t->DumpDe(Numero, Champs, Suffixe, Indentation) : QString();
}

void EnregistrerServicesStatutEleve() {
    EnregistrerServicesTableReference({QStringLiteral("STATUTELEVE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetStatutEleve* t = TableStatutEleve(b);
                                           return t != nullptr ? t->NumeroVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetStatutEleve* t = TableStatutEleve(b);
                                           return t != nullptr ? t->LibelleLongDe(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetStatutEleve* t = TableStatutEleve(b);
                                           return t != nullptr && t->Handle() != nullptr
                                                      ? t->DumpDe(n, 4, {}, indentation)
                                                      : QString();
                                       }});
}
