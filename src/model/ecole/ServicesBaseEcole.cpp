#include "model/ecole/ServicesBaseEcole.h"

#include "database/BasesOuvertes.h"
#include "database/WinNetBase.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/RecuperationBackup.h"
#include "model/ecole/SauvegardeAutomatique.h"
#include "model/ecole/StockageInfosBase.h"

namespace {

// The slot whose base state save took the record's snapshot (-1: none through the bases). The
// snapshot is one for the whole program, so a slot only restores the snapshot it took.
int& SlotInstantane() {
    static int slot = -1;
    return slot;
}

// Drops the snapshot without touching the slot's record.
void AbandonnerInstantane(int Slot) {
    TypeInfosBase garde = InfosBaseDeSlot(Slot);
    RestaurerInfosBase(Slot, false);
    InfosBaseDeSlot(Slot) = std::move(garde);
    SlotInstantane() = -1;
}

bool SauverInfosBaseDeSlot(int Slot) {
    // A base saves its state only once its previous one was freed (or its data were freed since): a
    // snapshot still held for this slot is that stale one, and must neither refuse the new save nor be
    // put back by a later restoration.
    if (SauvegardeInfosBaseDetenue() && SlotInstantane() == Slot) AbandonnerInstantane(Slot);
    if (!SauverInfosBase(Slot)) return false;
    SlotInstantane() = Slot;
    return true;
}

// Before the tables come back: only what a restoration that keeps the snapshot brings back (labels,
// sequences, closing days). Whether the base keeps its snapshot is known once the tables are back
// (RestaurerApresTables).
bool RestaurerInfosBaseDeSlot(int Slot) {
    if (!SauvegardeInfosBaseDetenue() || SlotInstantane() != Slot) return false;
    return RestaurerInfosBase(Slot, true);
}

// After the tables: a base that did not keep its snapshot gets its whole record back, and the
// snapshot goes.
IResultat RestaurerApresTables(TNetBase& Base) {
    if (dynamic_cast<TWinCustomNetBase*>(&Base) == nullptr) return {};
    const int slot = Base.Numero();
    if (Base.EstSauvee() || SlotInstantane() != slot || !SauvegardeInfosBaseDetenue()) return {};
    RestaurerInfosBase(slot, false);
    SlotInstantane() = -1;
    return {};
}

// The base of slot 0 of the list is open: its tasks are not to be stopped by another slot's base.
bool BaseSlot0Ouverte() {
    if (!BaseExiste(0)) return false;
    const TNetBase* base = NetBaseNumero(0);
    return base != nullptr && base->EstChargee();
}

} // namespace

void InstallerServicesBaseEcole() {
    static bool etapeEnregistree = false;
    if (!etapeEnregistree) {
        etapeEnregistree = true;
        TNetBase::AjouterEtapeApresRestaurerBase(RestaurerApresTables);
    }

    TServicesBaseProgramme s = ServicesBaseProgramme();
    s.InitialiserInfosBase = [](int Slot) { InitialiserInfosBase(Slot); };
    s.AffecterVersionInfosBase = [](int Slot, const TypeVersion& Version) {
        InfosBaseDeSlot(Slot).Version = Version;
    };
    s.SauverInfosBase = SauverInfosBaseDeSlot;
    s.RestaurerInfosBase = RestaurerInfosBaseDeSlot;
    s.ProposerRecuperationBackup = [](TNetBase& Base) {
        QString nom = Base.NomFichier();
        return ProposerRecuperation(nom) ? nom : QString();
    };
    s.ApresEnregistrer = [](TNetBase& Base, bool EchecEcriture) {
        // The backup task serves the base of slot 0 only.
        if (Base.Numero() != 0) return;
        if (TTachesApplication* app = TTachesApplication::Instance())
            app->TacheBackup().ApresEnregistrementBase(EchecEcriture);
    };
    s.ActiverTachesPlanifiees = [](bool Consultation) {
        if (NumeroBaseCourante() != 0) return;
        if (TTachesApplication* app = TTachesApplication::Instance()) app->ActiverPourBase(Consultation);
    };
    s.DesactiverTachesPlanifiees = [] {
        // Called when any base object is made or closed: a base of another slot leaves the open base's
        // tasks running.
        if (NumeroBaseCourante() != 0 || BaseSlot0Ouverte()) return;
        if (TTachesApplication* app = TTachesApplication::Instance()) app->Desactiver();
    };
    DefinirServicesBaseProgramme(std::move(s));
}
