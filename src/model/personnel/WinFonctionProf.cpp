#include "model/personnel/WinFonctionProf.h"

#include "database/BasesOuvertes.h"

THandlesTable<TNetFonctionProf> HandlesFonctionProf{};

TNetFonctionProf* FonctionsProfBaseCourante() {
    return TableDeSlot(HandlesFonctionProf, NumeroBaseCourante());
}

TNetFonctionProf* TableFonctionProf(INetBaseTables& base) {
    return dynamic_cast<TNetFonctionProf*>(base.TableXi(QStringLiteral("FONCTIONPROF")));
}

std::shared_ptr<const TDescriptionTable> DescriptionFonctionProf() {
    static const auto description =
        DeclarerReferencePersonnel(QStringLiteral("FONCTIONPROF"), QStringLiteral("TNetFonctionProf"));
    return description;
}

TNetFonctionProf::TNetFonctionProf(INetBaseTables& base, int slot)
    : TNetReferencePersonnel(
          base, DescriptionFonctionProf(),
          {QStringLiteral("FonctionProf"),
           ModuleFonctionProf,
           {QStringLiteral("ENSEIGNT"), QStringLiteral("DIRECTION"), QStringLiteral("SURVEILL."),
            QStringLiteral("EDUCATION"), QStringLiteral("DOCUMENT"), QStringLiteral("ASSIST ETR")},
           false,
           false}),
      inscription_(HandlesFonctionProf, this, slot) {}

TNetFonctionProf::~TNetFonctionProf() = default;

std::unique_ptr<TNetFonctionProf> TNetFonctionProf::CreerTable(INetBaseTables& base,
                                                               const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetFonctionProf>(base, slot), version);
}

bool FonctionProfExiste(std::uint32_t Numero) {
    const TNetFonctionProf* t = FonctionsProfBaseCourante();
    return t != nullptr && t->Existe(Numero);
}

QString LibelleDeFonctionProf(std::uint32_t Numero) {
    const TNetFonctionProf* t = FonctionsProfBaseCourante();
    return t != nullptr ? t->LibelleDe(Numero) : QString();
}

std::uint32_t IdentDeFonctionProf(std::uint32_t Numero) {
    const TNetFonctionProf* t = FonctionsProfBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroFonctionProfDIdent(std::uint32_t Ident) {
    const TNetFonctionProf* t = FonctionsProfBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroFonctionProfVide() {
    return 0;
}
