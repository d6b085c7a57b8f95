#include "model/personnel/WinModaliteAffectation.h"

#include "database/BasesOuvertes.h"

THandlesTable<TNetModaliteAffectation> HandlesModaliteAffectation{};

TNetModaliteAffectation* ModalitesAffectationBaseCourante() {
    return TableDeSlot(HandlesModaliteAffectation, NumeroBaseCourante());
}

TNetModaliteAffectation* TableModaliteAffectation(INetBaseTables& base) {
    return dynamic_cast<TNetModaliteAffectation*>(base.TableXi(QStringLiteral("MODALITEAFFECTATION")));
}

std::shared_ptr<const TDescriptionTable> DescriptionModaliteAffectation() {
    static const auto description = DeclarerReferencePersonnel(QStringLiteral("MODALITEAFFECTATION"),
                                                               QStringLiteral("TNetModaliteAffectation"));
    return description;
}

TNetModaliteAffectation::TNetModaliteAffectation(INetBaseTables& base, int slot)
    : TNetReferencePersonnel(base, DescriptionModaliteAffectation(),
                             {QStringLiteral("ModaliteAffectation"),
                              ModuleModaliteAffectation,
                              {QStringLiteral("WinModaliteAffectation/POSTEDEF"),
                               QStringLiteral("WinModaliteAffectation/REMPLACEME")},
                              true,
                              true}),
      inscription_(HandlesModaliteAffectation, this, slot) {}

TNetModaliteAffectation::~TNetModaliteAffectation() = default;

std::unique_ptr<TNetModaliteAffectation>
TNetModaliteAffectation::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetModaliteAffectation>(base, slot), version);
}

bool ModaliteAffectationExiste(std::uint32_t Numero) {
    const TNetModaliteAffectation* t = ModalitesAffectationBaseCourante();
    return t != nullptr && t->Existe(Numero);
}

QString LibelleDeModaliteAffectation(std::uint32_t Numero) {
    const TNetModaliteAffectation* t = ModalitesAffectationBaseCourante();
    return t != nullptr ? t->LibelleDe(Numero) : QString();
}

std::uint32_t IdentDeModaliteAffectation(std::uint32_t Numero) {
    const TNetModaliteAffectation* t = ModalitesAffectationBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroModaliteAffectationDIdent(std::uint32_t Ident) {
    const TNetModaliteAffectation* t = ModalitesAffectationBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroModaliteAffectationVide() {
    return 0;
}
