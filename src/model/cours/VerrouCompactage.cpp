#include "model/cours/VerrouCompactage.h"

#include <algorithm>
#include <memory>

std::array<int, 4>& CompteursVerrouillageCompactage() {
    static std::array<int, 4> compteurs{};
    return compteurs;
}

void ModifierCompteurVerrouillageCompactage(int Slot, int Delta) {
    if (Slot < 0 || Slot >= int(CompteursVerrouillageCompactage().size())) return;
    int& c = CompteursVerrouillageCompactage()[std::size_t(Slot)];
    c = std::max(0, c + Delta);
}

TInfosRollbackCompteurVerrouillage::TInfosRollbackCompteurVerrouillage(int Slot)
    : slot_(Slot), valeur_(Slot >= 0 && Slot < int(CompteursVerrouillageCompactage().size())
                               ? CompteursVerrouillageCompactage()[std::size_t(Slot)]
                               : 0) {}

void TInfosRollbackCompteurVerrouillage::Annuler(TNetBaseTrans&) {
    if (slot_ < 0 || slot_ >= int(CompteursVerrouillageCompactage().size())) return;
    CompteursVerrouillageCompactage()[std::size_t(slot_)] = valeur_;
}

void EnregistrerRollbackCompteurVerrouillage() {
    EnregistrerFabriqueInfosTransaction(
        [](TNetBaseTrans& Base) -> std::unique_ptr<TInfosTransactionSupplementaire> {
            return std::make_unique<TInfosRollbackCompteurVerrouillage>(Base.Numero());
        });
}
