// Why a course has no place, on a small hand-built school (five days of ten places): the map of impossible
// start places, and the reasons the tests find, each recorded on the course.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/WinGenreEchec.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <gtest/gtest.h>

namespace cas_RaisonEchecTest {

using namespace testcoursressources;

class RaisonEchec : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.JoursParSemaine = 5;
        infos.PlacesParJour = 10;
        infos.PlacesParSemaine = 50;
        infos.DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
        infos.DemiPension.Active = 0;
        infos.InterClasse = {};
        SemainesExcluesDeCalendrier() = {};
    }
    void TearDown() override {
        SemainesExcluesDeCalendrier() = {};
        EcoleCoursRessources::TearDown();
    }
    std::uint32_t Nouveau(std::uint32_t duree, bool interClasse = false) {
        const std::uint32_t c = CreerCours();
        TArticleCours a = Cours().Article(c);
        a.Duree = duree;
        a.Place = NONPLACE(0);
        a.Etat = TypeEtatCours::APoser;
        a.DomaineCours = {};
        a.Periode = TypePeriodeCours::SemaineAB;
        a.AvecInterClasse = interClasse;
        a.Fractionnable = true;
        EXPECT_FALSE(Cours().ModifierArticle(c, a));
        Lier(c, Prof, martin);
        return c;
    }
    void Indisponible(TypeGenreArticleDispo genre, std::uint32_t numero, std::uint32_t debut,
                      std::uint32_t fin,
                      TypeGenreDisponibilite g = TypeGenreDisponibilite::GD_IndisponibiliteDure) {
        TArticleDisponibilite a{};
        a.GenreArticle = genre;
        a.NumeroArticle = numero;
        a.GenreDisponibilite = g;
        a.PlaceDebut = debut;
        a.PlaceFin = fin;
        a.DomaineDisponibilite = MasqueDomaine;
        std::uint32_t n = 0;
        EXPECT_FALSE(TableDisponibilite(Base())->CreerArticle(a, n));
    }
};

TEST_F(RaisonEchec, ChaqueRaisonASonTexte) {
    const std::pair<std::uint8_t, const char*> cas[] = {
        {0, "Indéterminé"},
        {1, "DomaineCloturé"},
        {3, "PlageTropPetite"},
        {8, "PlageAvecDP"},
        {10, "QuinzaineCoursFilsIncompatibleDomaine"},
        {0x83, "PlageTropPetite"},
        {11, "?"},
        {0xFF, "?"},
    };
    for (const auto& [raison, texte] : cas)
        EXPECT_EQ(TexteRaisonEchec(raison), QString::fromUtf8(texte)) << int(raison);
}

TEST_F(RaisonEchec, LaCarteMarqueLesDebutsQuiSortentDuJourOuRencontrentUneIndisponibilite) {
    const std::uint32_t c = Nouveau(3);
    // Teacher unavailable at place 2 of day 1; the course, at place 5 of day 3.
    Indisponible(TypeGenreArticleDispo::GA_Professeur, martin, 12, 12);
    Indisponible(TypeGenreArticleDispo::GA_Cours, c, 35, 35);
    TRecherchePlace r(10, c, MasqueDomaine, 5, false);
    struct Cas {
        int jour;
        std::uint32_t place;
        bool marquee;
    };
    for (const Cas& k :
         {Cas{0, 7, false}, Cas{0, 8, true}, Cas{4, 9, true}, Cas{1, 0, true}, Cas{1, 2, true},
          Cas{1, 3, false}, Cas{3, 2, false}, Cas{3, 3, true}, Cas{3, 5, true}, Cas{3, 6, false}})
        EXPECT_EQ(r.EstPlaceMarquee(MasqueDomaine, k.jour, k.place), k.marquee) << k.jour << " " << k.place;
    EXPECT_FALSE(r.EstPlaceMarquee(TDomaine{}, 0, 9));
    EXPECT_EQ(r.JoursComplets(5), 0);
    // Without unavailabilities, only the ends of days.
    TRecherchePlace sans(10, c, MasqueDomaine, 5, true);
    EXPECT_FALSE(sans.EstPlaceMarquee(MasqueDomaine, 1, 0));
    EXPECT_TRUE(sans.EstPlaceMarquee(MasqueDomaine, 1, 8));
    // A day whose every start is marked is complete, and stops being so when one is cleared.
    for (std::uint32_t p = 0; p < 10; ++p)
        sans.MarquerPlace(5, 2, true, p);
    EXPECT_EQ(sans.JoursComplets(5), 1 << 2);
    sans.MarquerPlace(5, 2, false, 0);
    EXPECT_EQ(sans.JoursComplets(5), 0);
}

TEST_F(RaisonEchec, LaPremiereRaisonTrouveeEstEnregistreeSurLeCours) {
    struct Cas {
        const char* nom;
        std::uint32_t duree;
        bool interClasse;
        int preparation; // 0 none, 1 teacher never available, 2 break at place 5, 3 half-board 4..6,
                         // 4 every week closed, 5 no week
        std::uint8_t raison;
        bool essayer;
        TypeEtatCours etat;
    };
    const Cas cas[] = {
        {"rien", 2, false, 0, 0, true, TypeEtatCours::APoser},
        {"prof jamais là", 2, false, 1, RaisonPlageTropPetite, false, TypeEtatCours::EnEchec},
        {"trop long pour la journée", 11, false, 0, RaisonPlageTropPetite, false, TypeEtatCours::EnEchec},
        {"interclasse", 10, true, 2, RaisonPlageAvecInterclasse, false, TypeEtatCours::EnEchec},
        {"interclasse non demandé", 10, false, 2, 0, true, TypeEtatCours::APoser},
        {"demi-pension", 10, false, 3, RaisonPlageAvecDP, false, TypeEtatCours::EnEchec},
        {"demi-pension évitable", 3, false, 3, 0, true, TypeEtatCours::APoser},
        {"semaines closes", 2, false, 4, RaisonDomaineCloture, false, TypeEtatCours::EnEchec},
        {"aucune semaine", 2, false, 5, RaisonDomaineCloture, true, TypeEtatCours::EnEchec},
    };
    for (const Cas& k : cas) {
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.InterClasse = {};
        infos.DemiPension.Active = 0;
        SemainesExcluesDeCalendrier() = {};
        const std::uint32_t c = Nouveau(k.duree, k.interClasse);
        TDomaine semaines = MasqueDomaine;
        switch (k.preparation) {
        case 1:
            Indisponible(TypeGenreArticleDispo::GA_Professeur, martin, 0, 49);
            break;
        case 2:
            infos.InterClasse.Actif[0] = 1;
            infos.InterClasse.Place[0] = 5;
            break;
        case 3:
            infos.DemiPension.Active = 1;
            infos.DemiPension.FinMatinee = 4;
            infos.DemiPension.DebutApresMidi = 6;
            for (int j = 0; j < 5; ++j)
                infos.JoursDemiPension[std::size_t(j)] = 1;
            break;
        case 4:
            SemainesExcluesDeCalendrier() = [](INetBaseTables&, std::uint32_t) { return MasqueDomaine; };
            break;
        case 5:
            semaines = {};
            break;
        default:
            break;
        }
        EXPECT_EQ(DeterminerRaisonEchec(c, semaines), k.essayer) << k.nom;
        const TArticleCours a = Cours().Article(c);
        EXPECT_EQ(a.RaisonEchec, k.raison) << k.nom;
        EXPECT_EQ(a.Etat, k.etat) << k.nom;
        if (k.preparation == 1) {
            // The teacher's unavailability would stop every later case.
            TNetDisponibilite& t = *TableDisponibilite(Base());
            for (std::uint32_t n = 1; n <= 4; ++n)
                t.SupprimerArticle(n);
        }
    }
}

} // namespace cas_RaisonEchecTest
