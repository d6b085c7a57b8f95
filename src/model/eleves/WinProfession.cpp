#include "model/eleves/WinProfession.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"

THandlesTable<TNetProfession> HandlesProfession{};

TNetProfession* ProfessionsBaseCourante() {
    return TableDeSlot(HandlesProfession, NumeroBaseCourante());
}

TNetProfession* TableProfession(INetBaseTables& base) {
    return dynamic_cast<TNetProfession*>(base.TableXi(QStringLiteral("PROFESSION")));
}

std::shared_ptr<const TDescriptionTable> DescriptionProfession() {
    static const auto description = DeclarerListeCodee<TArticleProfession>(QStringLiteral("PROFESSION"),
                                                                           QStringLiteral("TNetProfession"));
    return description;
}

TNetProfession::TNetProfession(INetBaseTables& base, int slot)
    : TNetListeCodee(base, DescriptionProfession(), {QStringLiteral("Profession"), ModuleProfession, false}),
      inscription_(HandlesProfession, this, slot) {}

TNetProfession::~TNetProfession() = default;

std::unique_ptr<TNetProfession> TNetProfession::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot) {
    return PreparerTable(std::make_unique<TNetProfession>(base, slot), version);
}

bool ProfessionExiste(std::uint32_t Numero) {
    const TNetProfession* t = ProfessionsBaseCourante();
    return t != nullptr && Numero != 0 && t->Existe(Numero);
}

std::uint32_t IdentDeProfession(std::uint32_t Numero) {
    const TNetProfession* t = ProfessionsBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroDeProfessionParIdent(std::uint32_t Ident) {
    const TNetProfession* t = ProfessionsBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroProfessionDIdent(std::uint32_t Ident) {
    return NumeroDeProfessionParIdent(Ident);
}

std::uint32_t NumeroDeProfessionParDefaut() {
    TNetProfession* t = ProfessionsBaseCourante();
    return t != nullptr ? t->NumeroVide() : 0;
}

std::uint32_t NumeroProfessionVide() {
    return NumeroDeProfessionParDefaut();
}

void LibelleDeProfession(std::uint32_t Numero, QString& S) {
    LibelleLongDeProfession(Numero, S);
}

void LibelleLongDeProfession(std::uint32_t Numero, QString& S) {
    const TNetProfession* t = ProfessionsBaseCourante();
    S = t != nullptr ? t->LibelleLongDe(Numero) : QString();
}

void LibelleCourtDeProfession(std::uint32_t Numero, QString& S) {
    const TNetProfession* t = ProfessionsBaseCourante();
    S = t != nullptr ? t->LibelleCourtDe(Numero) : QString();
}

void CodeDeProfession(std::uint32_t Numero, QString& S) {
    CodeGEPDeProfession(Numero, S);
}

void CodeGEPDeProfession(std::uint32_t Numero, QString& S) {
    const TNetProfession* t = ProfessionsBaseCourante();
    S = t != nullptr ? t->CodeGEPDe(Numero) : QString();
}

void DumpProfession(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                    int Indentation) {
    TNetProfession* t = ProfessionsBaseCourante();
    S = t != nullptr && t->Handle() != nullptr ? t->DumpDe(Numero, Champs, Suffixe, Indentation) : QString();
}

void EnregistrerServicesProfession() {
    EnregistrerServicesTableReference({QStringLiteral("PROFESSION"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetProfession* t = TableProfession(b);
                                           return t != nullptr ? t->NumeroVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetProfession* t = TableProfession(b);
                                           return t != nullptr ? t->LibelleLongDe(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetProfession* t = TableProfession(b);
                                           return t != nullptr && t->Handle() != nullptr
                                                      ? t->DumpDe(n, 4, {}, indentation)
                                                      : QString();
                                       }});
}
