#include "model/eleves/WinSituation.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"

THandlesTable<TNetSituation> HandlesSituation{};

TNetSituation* SituationsBaseCourante() {
    return TableDeSlot(HandlesSituation, NumeroBaseCourante());
}

TNetSituation* TableSituation(INetBaseTables& base) {
    return dynamic_cast<TNetSituation*>(base.TableXi(QStringLiteral("SITUATION")));
}

std::shared_ptr<const TDescriptionTable> DescriptionSituation() {
    static const auto description =
        DeclarerListeCodee<TArticleSituation>(QStringLiteral("SITUATION"), QStringLiteral("TNetSituation"));
    return description;
}

TNetSituation::TNetSituation(INetBaseTables& base, int slot)
    : TNetListeCodee(base, DescriptionSituation(), {QStringLiteral("Situation"), ModuleSituation, false}),
      inscription_(HandlesSituation, this, slot) {}

TNetSituation::~TNetSituation() = default;

std::unique_ptr<TNetSituation> TNetSituation::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                         int slot) {
    return PreparerTable(std::make_unique<TNetSituation>(base, slot), version);
}

bool SituationExiste(std::uint32_t Numero) {
    const TNetSituation* t = SituationsBaseCourante();
    return t != nullptr && Numero != 0 && t->Existe(Numero);
}

std::uint32_t IdentDeSituation(std::uint32_t Numero) {
    const TNetSituation* t = SituationsBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroDeSituationParIdent(std::uint32_t Ident) {
    const TNetSituation* t = SituationsBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroSituationDIdent(std::uint32_t Ident) {
    return NumeroDeSituationParIdent(Ident);
}

std::uint32_t NumeroDeSituationParDefaut() {
    TNetSituation* t = SituationsBaseCourante();
    return t != nullptr ? t->NumeroVide() : 0;
}

std::uint32_t NumeroSituationVide() {
    return NumeroDeSituationParDefaut();
}

void LibelleDeSituation(std::uint32_t Numero, QString& S) {
    LibelleLongDeSituation(Numero, S);
}

void LibelleLongDeSituation(std::uint32_t Numero, QString& S) {
    const TNetSituation* t = SituationsBaseCourante();
    S = t != nullptr ? t->LibelleLongDe(Numero) : QString();
}

void LibelleCourtDeSituation(std::uint32_t Numero, QString& S) {
    const TNetSituation* t = SituationsBaseCourante();
    S = t != nullptr ? t->LibelleCourtDe(Numero) : QString();
}

void CodeDeSituation(std::uint32_t Numero, QString& S) {
    CodeGEPDeSituation(Numero, S);
}

void CodeGEPDeSituation(std::uint32_t Numero, QString& S) {
    const TNetSituation* t = SituationsBaseCourante();
    S = t != nullptr ? t->CodeGEPDe(Numero) : QString();
}

void DumpSituation(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                   int Indentation) {
    TNetSituation* t = SituationsBaseCourante();
    S = t != nullptr && t->Handle() != nullptr ? t->DumpDe(Numero, Champs, Suffixe, Indentation) : QString();
}

void EnregistrerServicesSituation() {
    EnregistrerServicesTableReference({QStringLiteral("SITUATION"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetSituation* t = TableSituation(b);
                                           return t != nullptr ? t->NumeroVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetSituation* t = TableSituation(b);
                                           return t != nullptr ? t->LibelleLongDe(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetSituation* t = TableSituation(b);
                                           return t != nullptr && t->Handle() != nullptr
                                                      ? t->DumpDe(n, 4, {}, indentation)
                                                      : QString();
                                       }});
}
