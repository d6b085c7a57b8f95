// The compaction lock counter of each base slot: compaction of the courses must not run in the middle of
// a change made of several steps, so the timetable raises the counter around such changes and compaction
// waits while it is above 0. A transaction that is rolled back puts the counter of its base's slot back
// to what it was when the transaction opened.
#pragma once
#include "database/NetBaseTrans.h"

#include <array>

// One counter per base slot, 0 at start; never below 0.
std::array<int, 4>& CompteursVerrouillageCompactage();
// The counter of the slot raised, or lowered but not below 0; a slot outside 0..3 changes nothing.
void ModifierCompteurVerrouillageCompactage(int Slot, int Delta);

// The counter of a slot as a transaction found it; a roll back writes it back.
class TInfosRollbackCompteurVerrouillage : public TInfosTransactionSupplementaire {
public:
    explicit TInfosRollbackCompteurVerrouillage(int Slot);
    void Annuler(TNetBaseTrans& Base) override;

private:
    int slot_;
    int valeur_;
};

// Every transaction of a base gets the roll back of its slot's counter (after the records registered
// before). Registered by the program's start-up.
void EnregistrerRollbackCompteurVerrouillage();
