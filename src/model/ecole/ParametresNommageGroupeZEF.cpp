#include "model/ecole/ParametresNommageGroupeZEF.h"

#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RegleAffectationParametres.h"

bool Differents(const TypeNommageGroupe& A, const TypeNommageGroupe& B) {
    return A.Composantes != B.Composantes || A.SuffixeNomAutoGroupes != B.SuffixeNomAutoGroupes;
}

void AffecterNommageGroupe(TypeNommageGroupe& N, const TypeNommageGroupe& Nouveau) {
    if (!Differents(N, Nouveau)) return;
    AffecterSurModele<TOrdreModifierNommageGroupeSurModele>(N, &TypeInfosBase::NommageGroupe,
                                                            [&](TypeNommageGroupe& c) { c = Nouveau; });
}
