#include "model/eleves/WinMotifSortie.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"

THandlesTable<TNetMotifSortie> HandlesMotifSortie{};

TNetMotifSortie* MotifsSortieBaseCourante() {
    return TableDeSlot(HandlesMotifSortie, NumeroBaseCourante());
}

TNetMotifSortie* TableMotifSortie(INetBaseTables& base) {
    return dynamic_cast<TNetMotifSortie*>(base.TableXi(QStringLiteral("MOTIFSORTIE")));
}

std::shared_ptr<const TDescriptionTable> DescriptionMotifSortie() {
    static const auto description = DeclarerListeCodee<TArticleMotifSortie>(
        QStringLiteral("MOTIFSORTIE"), QStringLiteral("TNetMotifSortie"));
    return description;
}

TNetMotifSortie::TNetMotifSortie(INetBaseTables& base, int slot)
    : TNetListeCodee(base, DescriptionMotifSortie(),
                     {QStringLiteral("MotifSortie"), ModuleMotifSortie, false}),
      inscription_(HandlesMotifSortie, this, slot) {}

TNetMotifSortie::~TNetMotifSortie() = default;

std::unique_ptr<TNetMotifSortie> TNetMotifSortie::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetMotifSortie>(base, slot), version);
}

bool MotifSortieExiste(std::uint32_t Numero) {
    const TNetMotifSortie* t = MotifsSortieBaseCourante();
    return t != nullptr && Numero != 0 && t->Existe(Numero);
}

std::uint32_t IdentDeMotifSortie(std::uint32_t Numero) {
    const TNetMotifSortie* t = MotifsSortieBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroDeMotifSortieParIdent(std::uint32_t Ident) {
    const TNetMotifSortie* t = MotifsSortieBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroMotifSortieDIdent(std::uint32_t Ident) {
    return NumeroDeMotifSortieParIdent(Ident);
}

std::uint32_t NumeroDeMotifSortieParDefaut() {
    TNetMotifSortie* t = MotifsSortieBaseCourante();
    return t != nullptr ? t->NumeroVide() : 0;
}

std::uint32_t NumeroMotifSortieVide() {
    return NumeroDeMotifSortieParDefaut();
}

void LibelleDeMotifSortie(std::uint32_t Numero, QString& S) {
    LibelleLongDeMotifSortie(Numero, S);
}

void LibelleLongDeMotifSortie(std::uint32_t Numero, QString& S) {
    const TNetMotifSortie* t = MotifsSortieBaseCourante();
    S = t != nullptr ? t->LibelleLongDe(Numero) : QString();
}

void LibelleCourtDeMotifSortie(std::uint32_t Numero, QString& S) {
    const TNetMotifSortie* t = MotifsSortieBaseCourante();
    S = t != nullptr ? t->LibelleCourtDe(Numero) : QString();
}

void CodeDeMotifSortie(std::uint32_t Numero, QString& S) {
    CodeGEPDeMotifSortie(Numero, S);
}

void CodeGEPDeMotifSortie(std::uint32_t Numero, QString& S) {
    const TNetMotifSortie* t = MotifsSortieBaseCourante();
    S = t != nullptr ? t->CodeGEPDe(Numero) : QString();
}

void DumpMotifSortie(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                     int Indentation) {
    TNetMotifSortie* t = MotifsSortieBaseCourante();
    S = t != nullptr && t->Handle() != nullptr ? t->DumpDe(Numero, Champs, Suffixe, Indentation) : QString();
}

void EnregistrerServicesMotifSortie() {
    EnregistrerServicesTableReference({QStringLiteral("MOTIFSORTIE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetMotifSortie* t = TableMotifSortie(b);
                                           return t != nullptr ? t->NumeroVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetMotifSortie* t = TableMotifSortie(b);
                                           return t != nullptr ? t->LibelleLongDe(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetMotifSortie* t = TableMotifSortie(b);
                                           return t != nullptr && t->Handle() != nullptr
                                                      ? t->DumpDe(n, 4, {}, indentation)
                                                      : QString();
                                       }});
}
