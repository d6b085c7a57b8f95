// Plugs the information record of each base slot into the bases: its stored form is the PARAM
// payload of the base file (read when a base is opened, written when it is saved, defaults when a new
// base is created), every transaction of a base keeps a copy of its slot's record and puts it back
// when rolled back, and the setters of the current base's record go through the parameter orders.
#pragma once
#include "database/NetBaseTrans.h"
#include "model/ecole/StockageInfosBase.h"

// The transaction copy of the record of the transaction's base slot.
class TInfosTransactionInfosBase : public TInfosTransactionSupplementaire {
public:
    explicit TInfosTransactionInfosBase(int Slot) : copie_(Slot) {}
    void Annuler(TNetBaseTrans& Base) override;
    void Valider(TNetBaseTrans& Base) override;

private:
    TInfosRollbackPreferencesZEF copie_;
};

// Installs the stored form and the transaction copy. A PARAM payload that cannot be read raises
// EExceptionLectureFichier with "Erreur de lecture des paramètres", which fails the opening. Once, at
// start-up (tests may call it again: the factory of the transaction copy is registered once per call).
void InstallerInfosBaseDansBases();
