#include "model/ecole/CustomOrdres_Parametres.h"

#include "core/Exception.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"

#include <cstring>

INetBaseTables& BaseCouranteParametres() {
    TNetBase* base = NetBaseCourante();
    if (base == nullptr) throw ExceptionZef(QStringLiteral("Aucune base courante"));
    return *base;
}

TOrdreParametreInfosBase::TOrdreParametreInfosBase() : TOrdreReseauParametres(BaseCouranteParametres()) {}

void TOrdreParametreInfosBase::ApresTraiter() {
    // Not the family's after-treatment, which swallows the failure to record the change.
    TRequeteReseau::ApresTraiter();
    GetBase()->SignalerModification();
}

TCustomOrdreModifierParametreSetOf::TCustomOrdreModifierParametreSetOf(const void* Valeur,
                                                                       std::int32_t Taille) {
    if (Taille < 0 || Taille > TailleMaxSetOf || (Valeur == nullptr && Taille > 0)) Taille = 0;
    if (Taille > 0) std::memcpy(tampon_.data(), Valeur, std::size_t(Taille));
    taille_ = Taille;
}
