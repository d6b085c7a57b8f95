// The periodicity of a course and the base's frequency week sets: the set of each periodicity, the
// periodicity of a set and of a week, dates in weeks A and B at the edges of the school year, texts.
#include "model/cours/WinPerio.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/InfosBase.h"

#include <cstring>
#include <gtest/gtest.h>

namespace cas_WinPerioTest {

TDomaine Semaines(std::initializer_list<int> semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

class Periodicite : public ::testing::Test {
protected:
    TypeInfosBase sauvegarde;
    int slotAvant = 0;
    void SetUp() override {
        slotAvant = NumeroBaseCourante();
        AffecterBaseCourante(0);
        sauvegarde = InfosBaseDeSlot(0);
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.DomainesFrequences[0] = MasqueDomaine;
        i.DomainesFrequences[1] = Semaines({1, 3, 5, 53});
        i.DomainesFrequences[2] = Semaines({2, 4, 6});
        i.PremiereDate = 41000.0; // week 1 starts here
        i.DerniereDate = 41000.0 + 7 * 52 - 1;
    }
    void TearDown() override {
        InfosBaseDeSlot(0) = sauvegarde;
        AffecterBaseCourante(slotAvant);
    }
};

TEST_F(Periodicite, SemainesDUnePeriodiciteEtPeriodiciteDUnEnsemble) {
    TDomaine d = Semaines({9});
    DomaineDePeriodicite(0, d);
    EXPECT_EQ(d, Semaines({1, 3, 5}));
    DomaineDePeriodicite(1, d);
    EXPECT_EQ(d, Semaines({2, 4, 6}));
    DomaineDePeriodiciteDeBase(2, 0, d);
    EXPECT_EQ(d, MasqueDomaine);
    DomaineDePeriodicite(3, d); // a fortnight course has no fixed weeks
    EXPECT_EQ(TDomaine::NombreSemaines(d), 0);
    d = Semaines({9});
    DomaineDePeriodicite(4, d);
    EXPECT_EQ(d, Semaines({9}));

    using P = TypePeriodeCours;
    struct Cas {
        const char* Nom;
        TDomaine Domaine;
        P Attendue;
    };
    const Cas cas[] = {
        {"vide", TDomaine{}, P::SemaineQ},
        {"hors des semaines 1 à 52", Semaines({0, 53}), P::SemaineQ},
        {"A seulement", Semaines({3, 30}), P::SemaineA},
        {"B seulement", Semaines({4}), P::SemaineB},
        {"A et B", Semaines({1, 2, 40}), P::SemaineAB},
        {"ni A ni B", Semaines({20}), P::SemaineQ},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(PeriodiciteDeDomaine(c.Domaine), c.Attendue);
        EXPECT_EQ(PeriodiciteDeDomaineDeBase(c.Domaine, 0), c.Attendue);
    }
    EXPECT_EQ(PeriodiciteDeSemaine(3), P::SemaineA);
    EXPECT_EQ(PeriodiciteDeSemaine(4), P::SemaineB);
    EXPECT_EQ(PeriodiciteDeSemaine(53), P::SemaineA); // week sets read as they are
    EXPECT_EQ(PeriodiciteDeSemaine(20), P::SemaineQ);
    EXPECT_EQ(PeriodiciteDeSemaine(200), P::SemaineQ);
}

TEST_F(Periodicite, DatesEnSemaineAOuB) {
    const double d0 = InfosBaseDeSlot(0).PremiereDate;
    const double d1 = InfosBaseDeSlot(0).DerniereDate;
    struct Cas {
        const char* Nom;
        double Date;
        bool A, B;
    };
    const Cas cas[] = {
        {"premier jour", d0, true, false},
        {"semaine 2", d0 + 7.5, false, true},
        {"six jours avant: semaine 1", d0 - 6, true, false},
        {"sept jours avant: semaine 0", d0 - 7, false, false},
        {"bien avant", d0 - 30, false, false},
        {"dernier jour", d1, false, false},
        {"après le dernier jour", d1 + 0.01, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(EstDateEnSemaineA(c.Date), c.A);
        EXPECT_EQ(EstDateEnSemaineB(c.Date), c.B);
    }
    // The last date still counts: week 52 made a week B.
    TDomaine::Inclure(InfosBaseDeSlot(0).DomainesFrequences[2], 52);
    EXPECT_TRUE(EstDateEnSemaineB(d1));
    EXPECT_FALSE(EstDateEnSemaineB(d1 + 1.0 / 24));
}

TEST_F(Periodicite, TextesEtPlaceEtDuree) {
    const char* const textes[] = {"SemaineA", "SemaineB", "SemaineAB", "SemaineQ"};
    const char* const libelles[] = {"Q1", "Q2", "H", "Q"};
    for (std::uint8_t p = 0; p < 4; ++p) {
        QString s, l;
        TextePeriodicite(p, s);
        LibellePeriodicite(p, l);
        EXPECT_EQ(s, QString::fromLatin1(textes[p]));
        EXPECT_EQ(l, QString::fromLatin1(libelles[p]));
    }
    QString inchange = QStringLiteral("x");
    TextePeriodicite(4, inchange);
    LibellePeriodicite(9, inchange);
    EXPECT_EQ(inchange, QStringLiteral("x"));

    TPlaceEtDuree p;
    std::memset(static_cast<void*>(&p), 0xAB, sizeof p);
    InitialiserPlaceEtDuree(12, 3, TypePeriodeCours::SemaineQ, Semaines({5}), p);
    EXPECT_EQ(p.Place, 12u);
    EXPECT_EQ(p.Duree, 3);
    EXPECT_EQ(p.Periode, TypePeriodeCours::SemaineQ);
    EXPECT_EQ(p.Domaine, Semaines({5}));
}

} // namespace cas_WinPerioTest
