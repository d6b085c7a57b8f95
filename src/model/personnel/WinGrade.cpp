#include "model/personnel/WinGrade.h"

#include "database/BasesOuvertes.h"

THandlesTable<TNetGrade> HandlesGrade{};

TNetGrade* GradesBaseCourante() {
    return TableDeSlot(HandlesGrade, NumeroBaseCourante());
}

TNetGrade* TableGrade(INetBaseTables& base) {
    return dynamic_cast<TNetGrade*>(base.TableXi(QStringLiteral("GRADE")));
}

std::shared_ptr<const TDescriptionTable> DescriptionGrade() {
    static const auto description =
        DeclarerReferencePersonnel(QStringLiteral("GRADE"), QStringLiteral("TNetGrade"));
    return description;
}

TNetGrade::TNetGrade(INetBaseTables& base, int slot)
    : TNetReferencePersonnel(base, DescriptionGrade(),
                             {QStringLiteral("Grade"),
                              ModuleGrade,
                              {QStringLiteral("WinGrade/PEGC"), QStringLiteral("WinGrade/AGREGE"),
                               QStringLiteral("WinGrade/AE")},
                              true,
                              true}),
      inscription_(HandlesGrade, this, slot) {}

TNetGrade::~TNetGrade() = default;

std::unique_ptr<TNetGrade> TNetGrade::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetGrade>(base, slot), version);
}

bool GradeExiste(std::uint32_t Numero) {
    const TNetGrade* t = GradesBaseCourante();
    return t != nullptr && t->Existe(Numero);
}

QString LibelleDeGrade(std::uint32_t Numero) {
    const TNetGrade* t = GradesBaseCourante();
    return t != nullptr ? t->LibelleDe(Numero) : QString();
}

std::uint32_t IdentDeGrade(std::uint32_t Numero) {
    const TNetGrade* t = GradesBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroGradeDIdent(std::uint32_t Ident) {
    const TNetGrade* t = GradesBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroGradeVide() {
    return 0;
}
