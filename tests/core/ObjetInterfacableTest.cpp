#include "core/ObjetInterfacable.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cas_ObjetInterfacableTest {

// A holder that logs its finalisation and runs an optional action at that time.
class Porteur : public TClasseFinalisable {
public:
    Porteur(std::string nom, std::vector<std::string>& journal) : nom_(std::move(nom)), journal_(journal) {}
    void Finaliser() override {
        journal_.push_back(nom_);
        if (action) action();
    }
    std::function<void()> action;

private:
    std::string nom_;
    std::vector<std::string>& journal_;
};

class FinalisationTest : public ::testing::Test {
protected:
    // Leaves nothing of ours listed for the next test.
    void TearDown() override { FinaliserClasses(); }
    std::vector<std::string> journal;
};

TEST_F(FinalisationTest, RegistrationOrderAndNoDuplicates) {
    Porteur a("A", journal), b("B", journal), c("C", journal);
    a.InscrireFinalisation();
    b.InscrireFinalisation();
    a.InscrireFinalisation();
    c.InscrireFinalisation();
    b.InscrireFinalisation();
    FinaliserClasses();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "C"}));

    // The list is emptied: a second run finalises nothing until holders register again.
    FinaliserClasses();
    EXPECT_EQ(journal.size(), 3u);
    c.InscrireFinalisation();
    FinaliserClasses();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "C", "C"}));
}

TEST_F(FinalisationTest, AFailingFinaliserDoesNotStopTheOthers) {
    Porteur a("A", journal), b("B", journal), c("C", journal);
    a.action = [] { throw std::runtime_error("échec"); };
    b.action = [] { throw 42; };
    a.InscrireFinalisation();
    b.InscrireFinalisation();
    c.InscrireFinalisation();
    EXPECT_NO_THROW(FinaliserClasses());
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(FinalisationTest, HoldersRegisteredDuringTheRunAreFinalisedAfterTheOthers) {
    Porteur a("A", journal), b("B", journal), tardif("tardif", journal);
    a.action = [&] {
        tardif.InscrireFinalisation();
        b.InscrireFinalisation(); // already listed: stays in its place
    };
    a.InscrireFinalisation();
    b.InscrireFinalisation();
    FinaliserClasses();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "tardif"}));
}

TEST_F(FinalisationTest, HoldersThatKeepRegisteringStopAfterTheBound) {
    // Two holders listed at the start: at most 2 + 101 finalisations, then the list is dropped.
    Porteur a("A", journal), b("B", journal);
    a.action = [&] { a.InscrireFinalisation(); };
    b.action = [&] { b.InscrireFinalisation(); };
    a.InscrireFinalisation();
    b.InscrireFinalisation();
    FinaliserClasses();
    EXPECT_EQ(journal.size(), 103u);
    EXPECT_EQ(journal.front(), "A");
    EXPECT_EQ(journal[1], "B");

    journal.clear();
    FinaliserClasses();
    EXPECT_TRUE(journal.empty());
}

TEST_F(FinalisationTest, AHolderDestroyedEarlyLeavesTheList) {
    Porteur a("A", journal);
    {
        Porteur court("court", journal);
        court.InscrireFinalisation();
        a.InscrireFinalisation();
    }
    FinaliserClasses();
    EXPECT_EQ(journal, (std::vector<std::string>{"A"}));
}

TEST(ComparerGuidTest, KeyOrder) {
    struct Cas {
        const char* description;
        QUuid a, b;
        int attendu;
    };
    const QUuid nul;
    const Cas cas[] = {
        {"equal", QUuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), QUuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), 0},
        {"null equals null", nul, nul, 0},
        // Bytes 8-15 are little-endian: byte 15 weighs most, byte 8 least.
        {"byte 15 outweighs byte 8", QUuid(0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0),
         QUuid(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01), -1},
        // Signed: a set top bit of byte 15 makes the key negative.
        {"byte 15 sign bit", QUuid(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80), nul, -1},
        {"high half decides before low half", QUuid(0xFFFFFFFF, 0xFFFF, 0x7FFF, 0, 0, 0, 0, 0, 0, 0, 0),
         QUuid(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0), -1},
        // Low half: data1 in bytes 0-3, data2 in 4-5, data3 in 6-7 (the most significant).
        {"data3 outweighs data1", QUuid(0xFFFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
         QUuid(0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0), -1},
        {"data2 outweighs data1", QUuid(0xFFFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
         QUuid(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0), -1},
        {"data3 sign bit", QUuid(0, 0, 0x8000, 0, 0, 0, 0, 0, 0, 0, 0), nul, -1},
        {"data1 top bit is not a sign", QUuid(0x80000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), nul, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(ComparerGuid(c.a, c.b), c.attendu);
        EXPECT_EQ(ComparerGuid(c.b, c.a), -c.attendu);
        EXPECT_EQ(GuidEgal(c.a, c.b), c.attendu == 0);
        EXPECT_EQ(GuidDifferent(c.a, c.b), c.attendu != 0);
        EXPECT_EQ(GuidInferieur(c.a, c.b), c.attendu < 0);
    }
}

} // namespace cas_ObjetInterfacableTest
