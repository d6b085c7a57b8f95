// The per-slot cells of a table class: registration for a table's lifetime, lookup, preparation order.
#include "database/TableNet.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace cas_HandlesTableTest {

struct TTableEssai {
    explicit TTableEssai(THandlesTable<TTableEssai>& handles, int slot = -1)
        : inscription(handles, this, slot) {}
    TInscriptionSlot<TTableEssai> inscription;

    // Calls seen by PreparerTable.
    std::vector<std::string> Appels;
    TypeVersion Version{};
    void AffecterVersionLue(const TypeVersion& version) {
        Appels.push_back("version");
        Version = version;
    }
    void Initialiser() { Appels.push_back("Initialiser"); }
    void CreerXi() { Appels.push_back("CreerXi"); }
};

TEST(HandlesTable, UneTableOccupeLaCelluleDeSonSlotLeTempsDeSaVie) {
    for (int slot = 0; slot < NombreMaxBases; ++slot) {
        SCOPED_TRACE(slot);
        THandlesTable<TTableEssai> handles{};
        {
            TTableEssai table(handles, slot);
            EXPECT_EQ(table.inscription.Slot(), slot);
            for (int k = 0; k < NombreMaxBases; ++k)
                EXPECT_EQ(handles[std::size_t(k)], k == slot ? &table : nullptr);
            EXPECT_EQ(TableDeSlot(handles, slot), &table);
        }
        for (TTableEssai* cellule : handles)
            EXPECT_EQ(cellule, nullptr);
    }
}

TEST(HandlesTable, UnSlotHorsBornesNeTouchePasAuxCellules) {
    THandlesTable<TTableEssai> ailleurs{};
    TTableEssai autre(ailleurs); // a table that owns no cell here
    for (int slot : {-1, NombreMaxBases, -1000, 1000}) {
        SCOPED_TRACE(slot);
        THandlesTable<TTableEssai> handles{&autre, &autre, &autre, &autre};
        {
            TTableEssai table(handles, slot);
            EXPECT_EQ(table.inscription.Slot(), slot);
            for (TTableEssai* cellule : handles)
                EXPECT_EQ(cellule, &autre);
        }
        for (TTableEssai* cellule : handles)
            EXPECT_EQ(cellule, &autre);
        EXPECT_EQ(TableDeSlot(handles, slot), nullptr);
    }
}

TEST(HandlesTable, UneTablePlusRecenteGardeLaCelluleQuandLAncienneDisparait) {
    THandlesTable<TTableEssai> handles{};
    auto ancienne = std::make_unique<TTableEssai>(handles, 2);
    {
        TTableEssai recente(handles, 2);
        EXPECT_EQ(handles[2], &recente);
        ancienne.reset();
        EXPECT_EQ(handles[2], &recente);
    }
    EXPECT_EQ(handles[2], nullptr);

    // And the other way: the newer one goes first, the older one then finds the cell no longer its own.
    auto premiere = std::make_unique<TTableEssai>(handles, 1);
    auto seconde = std::make_unique<TTableEssai>(handles, 1);
    seconde.reset();
    EXPECT_EQ(handles[1], nullptr);
    TTableEssai troisieme(handles, 1);
    premiere.reset();
    EXPECT_EQ(handles[1], &troisieme);
}

TEST(HandlesTable, PreparerTableLitLaVersionPuisInitialisePuisCreeLeStockage) {
    THandlesTable<TTableEssai> handles{};
    auto table = std::make_unique<TTableEssai>(handles, 0);
    TTableEssai* const adresse = table.get();
    TypeVersion version{};
    version.N1 = 9;
    auto prete = PreparerTable(std::move(table), version);
    ASSERT_EQ(prete.get(), adresse);
    EXPECT_EQ(prete->Appels, (std::vector<std::string>{"version", "Initialiser", "CreerXi"}));
    EXPECT_EQ(prete->Version.N1, 9u);
    EXPECT_EQ(handles[0], adresse);
}

} // namespace cas_HandlesTableTest
