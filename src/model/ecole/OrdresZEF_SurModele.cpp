#include "model/ecole/OrdresZEF_SurModele.h"

#include "model/ecole/ParametresVerrousSemainesZEF.h"

#include <memory>

IResultat TOrdreModifierBornesOptionsMultiCalcul::Traiter() {
    if (critere_ >= 1 && critere_ <= 9) Cible().BornesOptionsMultiCalcul[std::size_t(critere_ - 1)] = modele_;
    return {};
}

IResultat TOrdreModifierDomaineVerrouillageSemaines::Traiter() {
    Cible().VerrouSemaines.SemainesVerrouillees = ParametreDomaine();
    return {};
}

IResultat TOrdreModifierClotureAutomatiqueSemaines::Traiter() {
    TypeVerrouSemaines& v = Cible().VerrouSemaines;
    v.ClotureAutomatique = ParametreBoolean();
    if (ParametreBoolean()) CloturerSemainesEcoulees(v);
    return {};
}

IResultat TOrdreModifierVerrouSemainesSurModele::Traiter() {
    IResultat resultat;
    const auto executer = [&resultat](TOrdreReseau& ordre) {
        IResultat r = ordre.Executer();
        if (r && r->EstErreur()) {
            // The first failure answers; later ones are attached to it.
            if (!resultat)
                resultat = r;
            else
                resultat->AjouterResultat(r);
        }
    };
    {
        TOrdreModifierDomaineVerrouillageSemaines domaine(modele_.SemainesVerrouillees);
        executer(domaine);
    }
    {
        TOrdreModifierClotureAutomatiqueSemaines cloture(modele_.ClotureAutomatique != 0);
        executer(cloture);
    }
    return resultat;
}
