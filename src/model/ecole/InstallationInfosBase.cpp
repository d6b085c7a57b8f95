#include "model/ecole/InstallationInfosBase.h"

#include "database/BasesOuvertes.h"
#include "database/ExceptionsNet.h"
#include "database/WinNetBase.h"
#include "model/ecole/DemiPensionMidi.h"
#include "model/ecole/OrdresZEF_SurModele.h"

#include <memory>

void TInfosTransactionInfosBase::Annuler(TNetBaseTrans&) {
    copie_.Annuler();
}

void TInfosTransactionInfosBase::Valider(TNetBaseTrans&) {
    copie_.Valider();
}

void InstallerInfosBaseDansBases() {
    TParametresFichierBase p;
    p.Ecrire = [](TNetBase& Base) { return EcrireParametresInfosBase(Base.Numero()); };
    p.Lire = [](TNetBase& Base, const QByteArray& Charge, const TypeVersion& Version) {
        if (!LireParametresInfosBase(Charge, Base.Numero(), Version))
            throw EExceptionLectureFichier(QString::fromUtf8(MessageLectureParametres));
    };
    p.Initialiser = [](TNetBase& Base) { InitialiserInfosBase(Base.Numero()); };
    // The program's control file refuses writing them in the consultation working mode.
    TWinNetControleBaseAvecParametres::Installer(std::move(p));
    EnregistrerFabriqueInfosTransaction(
        [](TNetBaseTrans& Base) -> std::unique_ptr<TInfosTransactionSupplementaire> {
            return std::make_unique<TInfosTransactionInfosBase>(Base.Numero());
        });
}
