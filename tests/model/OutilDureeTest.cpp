// Durations written in hours and minutes or in hundredths, converted to places and units and rounded;
// places, durations and spans of minutes translated between the grids of two base slots.
#include "model/calendrier/OutilDuree.h"
#include "model/calendrier/ConversionsBases.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/InfosBase.h"

#include <QtCore/QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace cas_OutilDureeTest {

TypeDuree Heures(double h) {
    return TypeDuree(h / 24.0);
}

// A grid of 8 places a day of `minutes` each, open days given from the first day of the week.
void Grille(TypeInfosBase& i, std::uint32_t minutes, std::uint32_t premierJour,
            std::array<std::uint8_t, 7> ouverts) {
    i.PlacesParJour = 8;
    i.DureePlace = minutes / 1440.0;
    i.PlacesParSequence = 60 / minutes;
    i.PremierJourSemaine = premierJour;
    i.JoursOuvres = ouverts;
    i.JoursParSemaine = 0;
    for (std::uint8_t o : ouverts)
        i.JoursParSemaine += o;
    i.PlacesParSemaine = i.PlacesParJour * i.JoursParSemaine;
}

class OutilDuree : public ::testing::Test {
protected:
    std::array<TypeInfosBase, 2> avant;
    void SetUp() override {
        AffecterBaseCourante(0);
        avant = {InfosBaseDeSlot(0), InfosBaseDeSlot(1)};
        TOutilDuree::Finaliser();
        DefinirDureesEnHeuresEtMinutes(true);
    }
    void TearDown() override {
        InfosBaseDeSlot(0) = avant[0];
        InfosBaseDeSlot(1) = avant[1];
        DefinirDureesEnHeuresEtMinutes(true);
        TOutilDuree::Finaliser();
        AffecterBaseCourante(0);
    }
};

TEST_F(OutilDuree, EcritureEtLectureSelonLaPreference) {
    const QString virgule = QLocale::system().decimalPoint();
    QString s;
    TOutilDuree::EnChaine(Heures(1.5), s);
    EXPECT_EQ(s, QStringLiteral("1h30"));
    DefinirDureesEnHeuresEtMinutes(false);
    EXPECT_EQ(TOutilDuree::ModeAffichage(), TOutilDuree::ModeHeuresEtCentiemes);
    TOutilDuree::EnChaine(Heures(1.5), s);
    EXPECT_EQ(s, QStringLiteral("1") + virgule + QStringLiteral("50"));
    EXPECT_EQ(TOutilDuree::MinutesDepuisChaine(QStringLiteral("2") + virgule + QStringLiteral("25")), 135);
    DefinirDureesEnHeuresEtMinutes(true);
    TOutilDuree::MinutesEnChaine(95, s);
    EXPECT_EQ(s, QStringLiteral("1h35"));
    EXPECT_EQ(TOutilDuree::MinutesDepuisChaine(QStringLiteral("1h30")), 90);
    EXPECT_EQ(TOutilDuree::MinutesDepuisChaine(QStringLiteral("deux heures")), 0);
    // Any other mode leaves the text alone and reads nothing.
    TOutilDuree::AffecterModeAffichage(7);
    s = QStringLiteral("inchangé");
    TOutilDuree::EnChaine(Heures(1), s);
    EXPECT_EQ(s, QStringLiteral("inchangé"));
    TypeDuree d = Heures(3);
    EXPECT_FALSE(TOutilDuree::DepuisChaine(QStringLiteral("1h00"), d));
    EXPECT_EQ(d, Heures(3));

    // The minimised hundredths: no useless decimals; nothing for an undefined duration.
    const struct {
        TypeDuree duree;
        QString texte;
    } minimises[] = {
        {Heures(1.5), QStringLiteral("1") + virgule + QStringLiteral("5")},
        {Heures(2), QStringLiteral("2")},
        {Heures(0.25), QStringLiteral("0") + virgule + QStringLiteral("25")},
        {TypeDuree(std::numeric_limits<double>::quiet_NaN()), QString()},
        {TypeDuree(std::numeric_limits<double>::infinity()), QString()},
    };
    for (const auto& m : minimises) {
        TOutilDuree::EnHeuresEtCentiemesMinimise(m.duree, s);
        EXPECT_EQ(s, m.texte);
    }
}

TEST_F(OutilDuree, ConversionsEtArrondis) {
    Grille(InfosBaseDeSlot(0), 30, 2, {1, 1, 1, 1, 1, 0, 0});
    EXPECT_EQ(TOutilDuree::DeNombreDePlaces(3), Heures(1.5));
    EXPECT_EQ(TOutilDuree::EnNombreDePlaces(Heures(1.75)), 3);
    EXPECT_EQ(TOutilDuree::DoubleNombreDePlacesDHeures(1.0), 4);
    // 40 minutes round up to two places (options 9 keep at least one unit, else floor).
    EXPECT_EQ(TOutilDuree::DoubleNombreDePlacesDHeures(40.0 / 60), 2);
    EXPECT_EQ(TOutilDuree::DeUnites(60, 90), Heures(1.5));
    EXPECT_EQ(TOutilDuree::EnUnites(Heures(1.5), 100), 150);
    InfosBaseDeSlot(0).DureePlace = 0;
    EXPECT_EQ(TOutilDuree::EnNombreDePlaces(Heures(1)), 2147483647);

    const TypeDuree heure = Heures(1);
    const struct {
        TypeDuree duree;
        std::uint8_t options;
        int unites;
    } cas[] = {
        {Heures(50.0 / 60), 0, 0},
        {Heures(50.0 / 60), 2, 1},
        {Heures(50.0 / 60), 8, 1},
        {Heures(50.0 / 60), 3, 0},
        {Heures(2), 0, 2},
        {Heures(2), 1, 2},
        {Heures(2), 2, 2},
        {Heures(2), 8, 2},
        {Heures(2.5), 2, 3},
        {Heures(2.5), 0, 2},
        {Heures(2.5), 8, 2},
        // A hair off a whole number counts as that number.
        {TypeDuree(Heures(3).Valeur * (1 + 1e-14)), 2, 3},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TOutilDuree::NombreDUnites(c.duree, heure, c.options), c.unites)
            << c.duree.Valeur * 24 << " h, options " << int(c.options);
    TypeDuree r;
    TOutilDuree::ArrondirAUnite(Heures(2.5), heure, 2, r);
    EXPECT_EQ(r, Heures(3));
    EXPECT_EQ(TOutilDuree::NombreDUnitesDuProduit(3, Heures(50.0 / 60), heure, 0), 2);
}

TEST_F(OutilDuree, ConversionsEntreDeuxBases) {
    // Source: 30-minute places, Monday first, Monday to Friday. Target: 60-minute places, Sunday first,
    // Monday to Thursday.
    Grille(InfosBaseDeSlot(0), 30, 2, {1, 1, 1, 1, 1, 0, 0});
    Grille(InfosBaseDeSlot(1), 60, 1, {0, 1, 1, 1, 1, 0, 0});
    const std::uint32_t nonPlaceCible = InfosBaseDeSlot(1).PlacesParSemaine;
    ASSERT_EQ(nonPlaceCible, 32u);
    // Monday, 4th place (1h30 into the day) -> Monday, 2nd hour of the target.
    EXPECT_EQ(ConvertirPlaceEntreBases(3, 0, 1, 0), 1u);
    // Moved one hour slot later.
    EXPECT_EQ(ConvertirPlaceEntreBases(3, 0, 1, 1), 2u);
    // Thursday place 7 (3h30) -> grid day 3 of the target, place 3.
    EXPECT_EQ(ConvertirPlaceEntreBases(3 * 8 + 7, 0, 1, 0), 3u * 8 + 3);
    // Friday is closed in the target; a place past the end of the target's day has no counterpart.
    EXPECT_EQ(ConvertirPlaceEntreBases(4 * 8, 0, 1, 0), nonPlaceCible);
    EXPECT_EQ(ConvertirPlaceEntreBases(7, 0, 1, 5), nonPlaceCible);
    // The same grid: the place is unchanged.
    for (std::uint32_t p : {0u, 9u, 39u})
        EXPECT_EQ(ConvertirPlaceEntreBases(p, 0, 0, 0), p);

    EXPECT_EQ(ConvertirDureeEntreBases(3, 0, 1), 1);
    EXPECT_EQ(ConvertirDureeEntreBases(4, 0, 1), 2);
    EXPECT_EQ(ConvertirDureeEntreBases(3, 1, 0), 6);
    std::uint32_t minutes = 50;
    EXPECT_TRUE(AjusterMinutesAuxPlaces(minutes, 1, true));
    EXPECT_EQ(minutes, 60u);
    minutes = 50;
    EXPECT_TRUE(AjusterMinutesAuxPlaces(minutes, 1, false));
    EXPECT_EQ(minutes, 0u);
    minutes = 120;
    EXPECT_FALSE(AjusterMinutesAuxPlaces(minutes, 1, true));
    EXPECT_EQ(minutes, 120u);
    TypeDuree d = Heures(1.75);
    EXPECT_TRUE(AjusterDureeAuxPlaces(d, 1, true));
    EXPECT_EQ(d, Heures(1));

    // The stack of current slots.
    AffecterBaseCourante(1);
    {
        TGardeBaseCourante garde;
        AffecterBaseCourante(0);
        EXPECT_EQ(ProfondeurPileBasesCourantes(), 1);
    }
    EXPECT_EQ(NumeroBaseCourante(), 1);
    EXPECT_EQ(ProfondeurPileBasesCourantes(), 0);
    DepilerBaseCourante();
    EXPECT_EQ(NumeroBaseCourante(), 1);
}

TEST_F(OutilDuree, PlacesEtIntervallesComptesEnJoursOuvres) {
    // Source: 30-minute places, 8 a day, Monday to Friday. Target: hours, 4 a day, Wednesday closed.
    // Both school years start on Monday 3 September 2012 (day 41155), the origin of the counts.
    TypeInfosBase& s = InfosBaseDeSlot(0);
    TypeInfosBase& c = InfosBaseDeSlot(1);
    Grille(s, 30, 2, {1, 1, 1, 1, 1, 0, 0});
    Grille(c, 60, 2, {1, 1, 0, 1, 1, 0, 0});
    c.PlacesParJour = 4;
    for (TypeInfosBase* i : {&s, &c}) {
        i->DureeSequence = 1.0 / 24;
        i->PremiereDate = 41155;
        i->DerniereDate = 41460;
    }
    EXPECT_TRUE(EstJourOuvreDateDeBase(1, 41156));
    EXPECT_FALSE(EstJourOuvreDateDeBase(1, 41157));
    EXPECT_EQ(AjouterJoursOuvresDeBase(1, 41155, 2), 41158.0);
    EXPECT_EQ(AjouterJoursOuvresDeBase(1, 41157, 0), 41158.0);

    const auto absolue = [](std::uint32_t place) {
        return ConvertirPlaceAbsolueEntreBases(0, 1, 8, 2, 4, 1, 41155, place);
    };
    // Tuesday one hour in; Thursday one hour in (the closed Wednesday takes its places off); Wednesday.
    EXPECT_EQ(absolue(8 + 2), 5u);
    EXPECT_EQ(absolue(3 * 8 + 2), 2u * 4 + 1);
    EXPECT_EQ(absolue(2 * 8 + 2), PlaceSansCorrespondance);
    // Before the target's school year.
    EXPECT_EQ(ConvertirPlaceAbsolueEntreBases(0, 1, 8, 2, 4, 1, 41150, 0), PlaceSansCorrespondance);

    const struct {
        const char* nom;
        double origine;
        std::uint32_t debut, fin;
        bool garde;
        std::uint32_t debutCible, finCible;
    } cas[] = {
        {"mardi", 41155, 8 + 2, 8 + 7, true, 5, 7},
        {"fin un mercredi fermé", 41155, 8 + 2, 2 * 8 + 7, true, 5, 7},
        {"jeudi", 41155, 3 * 8, 3 * 8 + 3, true, 8, 9},
        {"tout le mercredi", 41155, 2 * 8, 2 * 8 + 7, false, 8, 7},
        {"aucun jour ouvert avant la fin", 41157, 0, 7, false, PlaceSansCorrespondance, 7},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        std::uint32_t debut = k.debut, fin = k.fin;
        EXPECT_EQ(ConvertirIntervalleEntreBases(0, 1, 8, 2, 4, 1, k.origine, debut, fin), k.garde);
        EXPECT_EQ(debut, k.debutCible);
        EXPECT_EQ(fin, k.finCible);
    }
}

} // namespace cas_OutilDureeTest
