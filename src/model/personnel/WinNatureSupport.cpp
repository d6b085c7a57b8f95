#include "model/personnel/WinNatureSupport.h"

#include "database/BasesOuvertes.h"

THandlesTable<TNetNatureSupport> HandlesNatureSupport{};

TNetNatureSupport* NaturesSupportBaseCourante() {
    return TableDeSlot(HandlesNatureSupport, NumeroBaseCourante());
}

TNetNatureSupport* TableNatureSupport(INetBaseTables& base) {
    return dynamic_cast<TNetNatureSupport*>(base.TableXi(QStringLiteral("NATURESUPPORT")));
}

std::shared_ptr<const TDescriptionTable> DescriptionNatureSupport() {
    static const auto description =
        DeclarerReferencePersonnel(QStringLiteral("NATURESUPPORT"), QStringLiteral("TNetNatureSupport"));
    return description;
}

TNetNatureSupport::TNetNatureSupport(INetBaseTables& base, int slot)
    : TNetReferencePersonnel(
          base, DescriptionNatureSupport(),
          {QStringLiteral("NatureSupport"),
           ModuleNatureSupport,
           {QStringLiteral("WinNatureSupport/CH"), QStringLiteral("WinNatureSupport/PEPS"),
            QStringLiteral("WinNatureSupport/BMP"), QStringLiteral("WinNatureSupport/SNB")},
           true,
           false}),
      inscription_(HandlesNatureSupport, this, slot) {}

TNetNatureSupport::~TNetNatureSupport() = default;

std::unique_ptr<TNetNatureSupport> TNetNatureSupport::CreerTable(INetBaseTables& base,
                                                                 const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetNatureSupport>(base, slot), version);
}

bool NatureSupportExiste(std::uint32_t Numero) {
    const TNetNatureSupport* t = NaturesSupportBaseCourante();
    return t != nullptr && t->Existe(Numero);
}

QString LibelleDeNatureSupport(std::uint32_t Numero) {
    const TNetNatureSupport* t = NaturesSupportBaseCourante();
    return t != nullptr ? t->LibelleDe(Numero) : QString();
}

std::uint32_t IdentDeNatureSupport(std::uint32_t Numero) {
    const TNetNatureSupport* t = NaturesSupportBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroNatureSupportDIdent(std::uint32_t Ident) {
    const TNetNatureSupport* t = NaturesSupportBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroNatureSupportVide() {
    return 0;
}
