#include "model/personnel/WinModaliteService.h"

#include "database/BasesOuvertes.h"

THandlesTable<TNetModaliteService> HandlesModaliteService{};

TNetModaliteService* ModalitesServiceBaseCourante() {
    return TableDeSlot(HandlesModaliteService, NumeroBaseCourante());
}

TNetModaliteService* TableModaliteService(INetBaseTables& base) {
    return dynamic_cast<TNetModaliteService*>(base.TableXi(QStringLiteral("MODALITESERVICE")));
}

std::shared_ptr<const TDescriptionTable> DescriptionModaliteService() {
    static const auto description =
        DeclarerReferencePersonnel(QStringLiteral("MODALITESERVICE"), QStringLiteral("TNetModaliteService"));
    return description;
}

TNetModaliteService::TNetModaliteService(INetBaseTables& base, int slot)
    : TNetReferencePersonnel(base, DescriptionModaliteService(),
                             {QStringLiteral("ModaliteService"),
                              ModuleModaliteService,
                              {QStringLiteral("WinModaliteService/DefautMITMPS"),
                               QStringLiteral("WinModaliteService/DefautTMPSPLEIN"),
                               QStringLiteral("WinModaliteService/DefautTMPSPART")},
                              true,
                              true}),
      inscription_(HandlesModaliteService, this, slot) {}

TNetModaliteService::~TNetModaliteService() = default;

std::unique_ptr<TNetModaliteService> TNetModaliteService::CreerTable(INetBaseTables& base,
                                                                     const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetModaliteService>(base, slot), version);
}

bool ModaliteServiceExiste(std::uint32_t Numero) {
    const TNetModaliteService* t = ModalitesServiceBaseCourante();
    return t != nullptr && t->Existe(Numero);
}

QString LibelleDeModaliteService(std::uint32_t Numero) {
    const TNetModaliteService* t = ModalitesServiceBaseCourante();
    return t != nullptr ? t->LibelleDe(Numero) : QString();
}

std::uint32_t IdentDeModaliteService(std::uint32_t Numero) {
    const TNetModaliteService* t = ModalitesServiceBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroModaliteServiceDIdent(std::uint32_t Ident) {
    const TNetModaliteService* t = ModalitesServiceBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroModaliteServiceVide() {
    return 0;
}
