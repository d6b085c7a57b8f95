// The one rule every setter of the information record follows: nothing when the value is unchanged
// (the caller compares); on the current base's own record (or sub-record) the change becomes an order
// run on the current base, so that it is journalled and undone like any change of the base; on any
// other copy (a working copy, another slot) the field is written directly.
//
// Shared by the setter modules of the record; not for use outside them.
#pragma once
#include "database/BasesOuvertes.h"
#include "database/OrdreReseau.h"
#include "model/ecole/InfosBase.h"

#include <memory>

// Whether Infos is the record of the current slot while that slot holds a base.
inline bool EstInfosDeBaseCourante(const TypeInfosBase& Infos) {
    return NetBaseCourante() != nullptr && EstInfosBaseCourante(Infos);
}

// Whether Champ is the storage of field Membre of the current base's record.
template <class R> bool EstChampDeBaseCourante(const R& Champ, R TypeInfosBase::*Membre) {
    return NetBaseCourante() != nullptr && &Champ == &(InfosBaseCourante().*Membre);
}

// The model-order rule: copies the sub-record, lets Changer change the copy, then runs Ordre (built
// from the copy) on the current base's own sub-record, or writes the copy over any other.
template <class Ordre, class R, class F>
void AffecterSurModele(R& Champ, R TypeInfosBase::*Membre, F&& Changer) {
    R copie = Champ;
    Changer(copie);
    if (EstChampDeBaseCourante(Champ, Membre))
        ExecuterEtLiberer(std::make_unique<Ordre>(copie));
    else
        Champ = copie;
}
