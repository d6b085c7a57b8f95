#include "model/semaines/SemainesPlaces.h"

#include "app/Demarrage.h"
#include "core/BinaryFormatter.h"
#include "core/MetaInfo.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/InfosBase.h"

#include <QtCore/QBuffer>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace cas_SemainesPlacesTest {

TDomaine Semaines(const std::vector<int>& semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

// ---- Week sets ----

TEST(TableauDomaine, CreationCopieEtIntersectionSurLePrefixeCommun) {
    TTableauDomaine a(4);
    ASSERT_EQ(a.Nombre(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a.Mot(i), 0u);

    TTableauDomaine b(2);
    b.Remplir(Semaines({1, 2, 3}));
    a.Remplir(Semaines({3, 4}));
    a.Copier(b); // 0..1 copied, 2..3 unchanged
    EXPECT_EQ(a.Mot(0), MotDomaine(Semaines({1, 2, 3})));
    EXPECT_EQ(a.Mot(1), MotDomaine(Semaines({1, 2, 3})));
    EXPECT_EQ(a.Mot(2), MotDomaine(Semaines({3, 4})));

    TTableauDomaine c(6);
    c.Remplir(Semaines({0, 2, 3, 53}));
    a.Intersecter(c); // only 0..3; weeks 0 and 53 never kept
    EXPECT_EQ(a.Mot(0), MotDomaine(Semaines({2, 3})));
    EXPECT_EQ(a.Mot(3), MotDomaine(Semaines({3})));
    EXPECT_EQ(c.Mot(5), MotDomaine(Semaines({0, 2, 3, 53})));

    TTableauDomaine vide;
    vide.Vider();
    EXPECT_EQ(vide.Nombre(), 0);
}

TEST(TableauDomaine, SemainesHorsAnnee) {
    TTableauDomaine t(1);
    t.InclureSemaine(56, 0);
    t.InclureSemaine(-1, 0);
    EXPECT_EQ(t.Mot(0), 0u);
    EXPECT_FALSE(t.ContientSemaine(0, 56));
    t.InclureSemaine(55, 0); // kept: not masked
    t.InclureSemaine(0, 0);
    EXPECT_TRUE(t.ContientSemaine(0, 55));
    EXPECT_TRUE(t.ContientSemaine(0, 0));
    t.AjouterDomaine(Semaines({0, 7, 53}), 0); // the union is masked: 0, 53 and 55 go
    EXPECT_EQ(t.Mot(0), MotDomaine(Semaines({7})));
    TDomaine d{};
    t.Element(0, d);
    EXPECT_TRUE(TDomaine::Egaux(d, Semaines({7})));
}

TEST(AssociationCardinalDomaine, NeGardeQueLesClesAvecSemaines) {
    TAssociationCardinalDomaine a;
    TDomaine r{};
    a.AjouterDomaine(5, TDomaine{}, r);
    EXPECT_EQ(a.Nombre(), 0);
    a.AjouterDomaine(5, Semaines({0, 53}), r); // empty under the mask
    EXPECT_EQ(a.Nombre(), 0);
    a.AjouterSemaine(5, 56, r);
    EXPECT_EQ(a.Nombre(), 0);

    a.AjouterSemaine(9, 3, r);
    a.AjouterDomaine(2, Semaines({1, 4}), r);
    a.AjouterDomaine(9, Semaines({4, 53}), r);
    EXPECT_TRUE(TDomaine::Egaux(r, Semaines({3, 4})));
    EXPECT_EQ(MotDomaine(r), MotDomaine(Semaines({3, 4}))); // masked result
    a.RetirerDomaine(2, Semaines({1}), r);
    EXPECT_TRUE(TDomaine::Egaux(r, Semaines({4})));
    EXPECT_EQ(a.Nombre(), 2);
    a.RetirerDomaine(2, Semaines({4, 5}), r);
    EXPECT_EQ(a.Nombre(), 1);
    TDomaine e{};
    a.Element(2, e);
    EXPECT_TRUE(TDomaine::Egaux(e, TDomaine{}));

    // Walk in key order; the end resets the walk.
    a.AjouterSemaine(1, 8, r);
    std::vector<quint32> cles;
    quint32 c = 0;
    for (bool ok = a.Premier(c, e); ok; ok = a.Suivant(c, e))
        cles.push_back(c);
    EXPECT_EQ(cles, (std::vector<quint32>{1, 9}));
    EXPECT_FALSE(a.Suivant(c, e));
}

TEST(AssociationCardinalDomaine, OrdreDesValeurs) {
    struct Cas {
        std::vector<int> a, b;
        int attendu;
    };
    const Cas cas[] = {
        {{}, {}, 0},    {{0, 53, 55}, {}, 0}, // equal under the mask
        {{1}, {2}, -1},                       // the first differing week decides
        {{2}, {1}, 1},  {{3, 9}, {3, 10}, -1}, {{5}, {5, 52}, 1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TOrdre<TDomaine>::Comparer(Semaines(c.a), Semaines(c.b)), c.attendu)
            << TDomaine::EnTexte(Semaines(c.a)).toStdString() << " "
            << TDomaine::EnTexte(Semaines(c.b)).toStdString();
}

// ---- Places ----

// A 5-day grid of 8 places a day on a chosen slot; 3 morning places, midday places 3 and 4.
class PlacesGrille : public ::testing::Test {
protected:
    static constexpr int Slot = 3;
    void SetUp() override {
        ancien_ = NumeroBaseCourante();
        sauvegarde_ = InfosBaseDeSlot(Slot);
        TypeInfosBase& i = InfosBaseDeSlot(Slot);
        InitialiserInfosBase(i, nullptr, 2024);
        i.JoursParSemaine = 5;
        i.SequencesParJour = 4;
        i.PlacesParSequence = 2;
        i.PremierJourSemaine = 2; // Monday
        i.JoursOuvres = {1, 1, 1, 1, 1, 1, 0};
        CalculerDimensions(i);
        i.DemiPension.FinMatinee = 3;
        i.DemiPension.DebutApresMidi = 5;
        std::memset(i.DemiJoursLibres, 0, sizeof i.DemiJoursLibres);
    }
    void TearDown() override {
        InfosBaseDeSlot(Slot) = sauvegarde_;
        AffecterBaseCourante(ancien_);
    }
    static TypeInfosBase& Infos() { return InfosBaseDeSlot(Slot); }

private:
    int ancien_ = 0;
    TypeInfosBase sauvegarde_;
};

TEST_F(PlacesGrille, ConversionsEntreNumerotations) {
    EXPECT_EQ(NONPLACE(Slot), 40u);
    EXPECT_EQ(NombrePlacesSemaine(Slot), 56u);

    struct Cas {
        std::array<std::uint8_t, 7> ouverts;
        std::uint32_t grille, semaine;
    };
    const Cas cas[] = {
        // Monday to Saturday open: the fifth grid day is Friday.
        {{1, 1, 1, 1, 1, 1, 0}, 0, 0},
        {{1, 1, 1, 1, 1, 1, 0}, 8 * 4 + 3, 8 * 4 + 3},
        // Wednesday closed: grid day 2 is Thursday, grid day 4 Saturday.
        {{1, 1, 0, 1, 1, 1, 0}, 8 * 1 + 7, 8 * 1 + 7},
        {{1, 1, 0, 1, 1, 1, 0}, 8 * 2 + 1, 8 * 3 + 1},
        {{1, 1, 0, 1, 1, 1, 0}, 8 * 4 + 5, 8 * 5 + 5},
        // Week starting on a closed day.
        {{0, 1, 1, 1, 1, 1, 1}, 0, 8},
        {{0, 1, 0, 1, 0, 1, 1}, 8 * 3 + 2, 8 * 6 + 2},
    };
    for (const Cas& c : cas) {
        Infos().JoursOuvres = c.ouverts;
        EXPECT_EQ(PlaceSemaineDePlaceOuvree(c.grille, Slot), c.semaine) << c.grille;
        bool ouvert = false;
        EXPECT_EQ(PlaceOuvreeDePlaceSemaine(c.semaine, ouvert, Slot), c.grille) << c.semaine;
        EXPECT_TRUE(ouvert);
        EXPECT_EQ(PlaceAbsolueSemaine(c.grille, 3, Slot), std::int32_t(c.semaine + 2 * 56));
    }
    // Every grid place goes to the week and back.
    Infos().JoursOuvres = {1, 0, 1, 1, 0, 1, 1};
    for (std::uint32_t p = 0; p < 40; ++p) {
        bool ouvert = false;
        EXPECT_EQ(PlaceOuvreeDePlaceSemaine(PlaceSemaineDePlaceOuvree(p, Slot), ouvert, Slot), p);
        EXPECT_TRUE(ouvert);
    }
    // A closed day has no grid place.
    for (std::uint32_t p : {8u + 3, 8u * 4}) {
        bool ouvert = true;
        EXPECT_EQ(PlaceOuvreeDePlaceSemaine(p, ouvert, Slot), NONPLACE(Slot));
        EXPECT_FALSE(ouvert);
    }
    // Beyond the open days every closed day counts.
    Infos().JoursOuvres = {1, 0, 1, 0, 1, 0, 0};
    EXPECT_EQ(PlaceSemaineDePlaceOuvree(8 * 3 + 1, Slot), 8u * 3 + 1 + 4 * 8);
}

TEST_F(PlacesGrille, LaBaseCouranteDonneLaGrille) {
    AffecterBaseCourante(Slot);
    EXPECT_EQ(NONPLACE(), 40u);
    EXPECT_EQ(PlaceSemaineDePlaceOuvree(8 * 4), 8u * 4);
    Infos().JoursOuvres = {1, 1, 0, 1, 1, 1, 0};
    EXPECT_EQ(PlaceSemaineDePlaceOuvree(8 * 4), 8u * 5);
    bool ouvert = true;
    EXPECT_EQ(PlaceOuvreeDePlaceSemaine(8 * 6, ouvert), 40u); // Sunday
    EXPECT_FALSE(ouvert);
    EXPECT_EQ(PlaceAbsolueSemaine(1, 2), 1 + 56);
}

TEST_F(PlacesGrille, DemiJoursLibresEtPlacesDeMidi) {
    auto& libres = Infos().DemiJoursLibres;
    libres[1][0] = 1;                // day 0: afternoon
    libres[0][1] = libres[1][1] = 1; // day 1: both
    libres[0][2] = 1;                // day 2: morning
    struct Cas {
        std::uint32_t jour, place;
        bool libre;
    };
    const Cas cas[] = {
        {0, 0, false}, {0, 3, false}, {0, 4, false}, {0, 5, true},  {0, 7, true},
        {1, 0, true},  {1, 3, true},  {1, 4, true},  {1, 7, true},  {2, 2, true},
        {2, 3, false}, {2, 5, false}, {3, 0, false}, {3, 4, false}, {4, 7, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EstPlaceDansDemiJourLibre(c.jour * 8 + c.place, Slot), c.libre) << c.jour << " " << c.place;

    EXPECT_EQ(NombrePlacesDemiJoursLibres(Slot), 3 + 8 + 3);
    int compte = 0;
    for (std::uint32_t p = 0; p < 40; ++p)
        compte += EstPlaceDansDemiJourLibre(p, Slot) ? 1 : 0;
    EXPECT_EQ(compte, NombrePlacesDemiJoursLibres(Slot));
    // Flags beyond the grid's days do not count.
    libres[0][6] = 1;
    EXPECT_EQ(NombreDemiJoursNonLibres(Slot), 10 - 4);
    AffecterBaseCourante(Slot);
    EXPECT_EQ(NombreDemiJoursNonLibres(), 6);
}

// ---- Closing half-days ----

QByteArray Hex(const char* texte) {
    return QByteArray::fromHex(texte);
}

TEST(JoursFermeture, FormeSerialiseeOctetParOctet) {
    TArrayDemiJourOfTDateTime j;
    j.ModifierJourFermeture(1, true, 45200.0);
    j.ModifierJourFermeture(0, true, 45171.0);
    j.ModifierJourFermeture(0, true, 45000.5);
    QByteArray octets;
    {
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
        j.Ecrire(f);
    }
    EXPECT_EQ(octets.toHex(), Hex("02000000"
                                  "0000000010f9e540"
                                  "00000000600ee640"
                                  "01000000"
                                  "000000000012e640")
                                  .toHex());

    // Reading replaces both lists.
    TArrayDemiJourOfTDateTime lu;
    lu.ModifierJourFermeture(1, true, 1.0);
    lu.ModifierJourFermeture(0, true, 2.0);
    {
        QBuffer tampon(&octets);
        tampon.open(QIODevice::ReadOnly);
        TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
        lu.Lire(f);
    }
    EXPECT_EQ(lu, j);
    TArrayDemiJourOfTDateTime copie;
    copie.Copier(j);
    EXPECT_EQ(copie, j);
}

TEST(JoursFermeture, NombreCorrompuNeLitQueCeQueLeFluxContient) {
    QByteArray octets = Hex("ffffff7f"
                            "000000000012e640");
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon, false);
    TArrayDemiJourOfTDateTime lu;
    lu.ModifierJourFermeture(1, true, 3.0);
    lu.Lire(f);
    EXPECT_EQ(lu.Element(0), std::vector<double>{45200.0});
    EXPECT_TRUE(lu.Element(1).empty());
}

TEST(JoursFermeture, ClasseEnregistreeAuDemarrage) {
    DemarrerProgramme();
    const TMetaInfo* m =
        TSingletonMetaInfo::Instance().MetaInfoDeNom(QStringLiteral("TArrayDemiJourOfTDateTime"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Type, std::type_index(typeid(TArrayDemiJourOfTDateTime)));
}

} // namespace cas_SemainesPlacesTest
