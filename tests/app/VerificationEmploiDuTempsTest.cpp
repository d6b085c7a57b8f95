#include "VerificationEmploiDuTemps.h"
#include "BaseCoursRessourcesTest.h"
#include "model/calendrier/OutilDuree.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationClasseMatiere.h"
#include "model/ressources/WinSalle.h"
#include "model/ressources/WinSite.h"
#include "model/semaines/SemainesPlaces.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace cas_VerificationEmploiDuTempsTest {

using G = TypeGenreRessource;
using testcoursressources::EcoleCoursRessources;

TDomaine Semaines(const char* Texte) {
    TDomaine d{};
    EXPECT_TRUE(TDomaine::DepuisTexte(d, QString::fromLatin1(Texte)));
    return d;
}

class VerificationEmploiDuTemps : public EcoleCoursRessources {
protected:
    // A course of two places placed at Place on Weeks, taking the resources.
    std::uint32_t Place(std::uint32_t Place, const TDomaine& Weeks,
                        const std::vector<std::pair<G, std::uint32_t>>& Ressources) {
        const std::uint32_t c = CreerCours();
        TArticleCours a = Cours().Article(c);
        a.Place = Place;
        a.Etat = TypeEtatCours::Pose;
        a.DomaineCours = Weeks;
        EXPECT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
        for (const auto& [genre, numero] : Ressources)
            Lier(c, genre, numero);
        return c;
    }
    void Partition(std::uint32_t Partie, std::uint32_t Numero) {
        TNetPartieDeClasse& parties = *HandlesPartieDeClasse[0];
        TArticlePartieDeClasse p = parties.Article(Partie);
        p.Partition = Numero;
        ASSERT_FALSE(EstEchec(parties.ModifierArticle(Partie, p)));
    }
};

TEST_F(VerificationEmploiDuTemps, FindsEveryResourceTakenTwiceAndNothingElse) {
    const TDomaine toutes = Semaines("[1..52]"), impaires = Semaines("[1,3,5]"), paires = Semaines("[2,4,6]");
    struct Cas {
        const char* nom;
        int partitionA1, partitionA2;
        std::vector<std::pair<G, std::uint32_t>> premier, second;
        bool semainesDisjointes;
        bool faute;
    };
    const Cas cas[] = {
        {"same teacher", 1, 1, {{G::Professeur, martin}}, {{G::Professeur, martin}}, false, true},
        {"same teacher, other weeks", 1, 1, {{G::Professeur, martin}}, {{G::Professeur, martin}}, true, false},
        {"two parts of one partition", 1, 1, {{G::PartieDivision, partieA1}}, {{G::PartieDivision, partieA2}}, false, false},
        {"parts of two partitions", 1, 2, {{G::PartieDivision, partieA1}}, {{G::PartieDivision, partieA2}}, false, true},
        {"a part and its class", 1, 1, {{G::PartieDivision, partieA1}}, {{G::Classe, classeA}}, false, true},
        {"a group and one of its classes", 1, 1, {{G::Groupe, groupe}}, {{G::Classe, classeB}}, false, true},
        {"a group and its part's class", 1, 1, {{G::Groupe, groupe}}, {{G::Classe, classeA}}, false, true},
        {"same room", 1, 1, {{G::Salle, salle}}, {{G::Salle, salle}}, false, true},
        {"two classes, two teachers", 1, 1, {{G::Classe, classeA}, {G::Professeur, martin}},
         {{G::Classe, classeB}, {G::Professeur, durand}}, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        Partition(partieA1, std::uint32_t(c.partitionA1));
        Partition(partieA2, std::uint32_t(c.partitionA2));
        Place(0, c.semainesDisjointes ? impaires : toutes, c.premier);
        Place(1, c.semainesDisjointes ? paires : toutes, c.second);
        const TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
        EXPECT_EQ(v.CoursPlaces, 2u);
        EXPECT_EQ(!v.Valide(), c.faute) << v.Fautes.join(u'\n').toStdString();
        TearDown();
    }
    SetUp();
}

TEST_F(VerificationEmploiDuTemps, FindsCoursesOutOfTheirDayTheirWeeksOrOnAHardUnavailability) {
    const std::uint32_t parJour = InfosGrille(0).PlacesParJour;
    ASSERT_GT(parJour, 2u);
    Place(0, Semaines("[1..10]"), {{G::Professeur, martin}});
    EXPECT_TRUE(VerifierEmploiDuTemps(0).Valide());

    // Across the end of a day.
    const std::uint32_t deborde = Place(parJour - 1, Semaines("[1..10]"), {{G::Professeur, durand}});
    TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0);
    ASSERT_EQ(v.Fautes.size(), 1);
    EXPECT_TRUE(v.Fautes[0].startsWith(QStringLiteral("cours %1 :").arg(deborde)));

    // Weeks it is not meant to take place on.
    TArticleCours a = Cours().Article(deborde);
    a.Place = parJour;
    a.DomainePotentiel = Semaines("[1..5]");
    ASSERT_FALSE(EstEchec(Cours().ModifierArticle(deborde, a)));
    v = VerifierEmploiDuTemps(0);
    ASSERT_EQ(v.Fautes.size(), 1) << v.Fautes.join(u'\n').toStdString();
    EXPECT_TRUE(v.Fautes[0].contains(QStringLiteral("hors de ses semaines")));
    a.DomainePotentiel = MasqueDomaine;
    ASSERT_FALSE(EstEchec(Cours().ModifierArticle(deborde, a)));

    // A hard unavailability of the teacher on one of the weeks.
    TArticleDisponibilite d{};
    d.GenreArticle = TypeGenreArticleDispo::GA_Professeur;
    d.NumeroArticle = durand;
    d.PlaceDebut = parJour + 1;
    d.PlaceFin = parJour + 1;
    d.GenreDisponibilite = TypeGenreDisponibilite::GD_IndisponibiliteDure;
    d.DomaineDisponibilite = Semaines("[10]");
    std::uint32_t n = 0;
    ASSERT_FALSE(EstEchec(HandlesDisponibilite[0]->CreerArticle(d, n)));
    v = VerifierEmploiDuTemps(0);
    ASSERT_EQ(v.Fautes.size(), 1) << v.Fautes.join(u'\n').toStdString();
    EXPECT_TRUE(v.Fautes[0].contains(QStringLiteral("indisponibilité dure")));
    EXPECT_EQ(v.PlacesSemainesPlacees, 2u * 10 + 2u * 10);
}

// Each rule a placement may never break, on one week of a small grid (mornings before place 4,
// afternoons from place 6, half an hour of tolerance is one place): a timetable that breaks it is
// reported with the rule's text, its sound twin is not.
class VerificationRegles : public VerificationEmploiDuTemps {
protected:
    std::uint32_t ppj = 0, nbJours = 0;
    static constexpr std::uint32_t M1 = 7, M2 = 8; // subject numbers, compared as they stand

    void Preparer() {
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.DemiPension.FinMatinee = 4;
        i.DemiPension.DebutApresMidi = 6;
        i.PlacesParSequence = 2;
        i.JourneesIgnorees = 0;
        for (auto& d : i.DemiJoursLibres)
            std::fill(std::begin(d), std::end(d), 0);
        i.InterClasse = {{0, 0}, {255, 255}};
        i.ParametresSite.GenreActivation = 0;
        for (TypePauseSite& pause : i.ParametresSite.Pauses)
            pause = {};
        i.JoursOuvres.fill(1);
        i.InfoPoids = TypeInfoPoids{0, 0, 0, 0};
        i.DomainesFrequences = {Semaines("[1..52]"), Semaines("[1,3,5]"), Semaines("[2,4,6]")};
        i.ParametresSite.MaxChangementsSiteProfesseurs = i.ParametresSite.MaxChangementsSiteClasses = 8;
        i.DemiPension.Active = 0;
        for (TypeServiceDemiPension& sv : i.DemiPension.Services)
            sv.Actif = 0;
        ppj = InfosGrille(0).PlacesParJour;
        nbJours = std::min<std::uint32_t>(InfosGrille(0).JoursParSemaine, 7);
        ASSERT_GE(ppj, 10u);
        ASSERT_GE(nbJours, 4u);
    }
    // A course of Duree places on day Jour at place Debut of the day, on week 1, of that resource.
    std::uint32_t Poser(std::uint32_t Jour, std::uint32_t Debut, std::uint32_t Duree, G Genre,
                        std::uint32_t Numero, std::uint32_t Matiere = 0, bool AvecInterClasse = false) {
        const std::uint32_t c = Place(Jour * ppj + Debut, Semaines("[1]"), {{Genre, Numero}});
        TArticleCours a = Cours().Article(c);
        a.Duree = Duree;
        a.Matiere = Matiere;
        a.AvecInterClasse = AvecInterClasse;
        EXPECT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
        return c;
    }
    void Professeur(const std::function<void(TArticleProfesseur&)>& f) {
        TNetProfesseur& t = *ProfesseursBaseCourante();
        TArticleProfesseur a = t.Article(martin);
        f(a);
        ASSERT_EQ(t.ModifierArticle(martin, a), nullptr);
    }
    void Classe(const std::function<void(TArticleClasse&)>& f) {
        TNetClasse& t = *ClassesBaseCourante();
        TArticleClasse a = t.Article(classeA);
        f(a);
        ASSERT_EQ(t.ModifierArticle(classeA, a), nullptr);
    }
    // Two sites, a room on each, the trips given in places (negative: no record); sites may change at
    // any moment.
    std::uint32_t salleNord = 0, salleSud = 0, siteNord = 0, siteSud = 0;
    void Sites(int NordSud, int SudNord) {
        std::uint32_t sites[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            TArticleSite a{0, {}, 0, false};
            a.Nom = k == 0 ? QStringLiteral("NORD") : QStringLiteral("SUD");
            ASSERT_EQ(TableSite(Base())->CreerArticle(a, sites[k]), nullptr);
            TArticleSalle r{};
            TableSalle(Base())->InitialiserArticleSalle(r);
            r.Nom = k == 0 ? QStringLiteral("N1") : QStringLiteral("S1");
            r.Site = sites[k];
            ASSERT_EQ(TableSalle(Base())->CreerArticle(r, k == 0 ? salleNord : salleSud), nullptr);
        }
        for (auto [de, a, places] :
             {std::tuple{sites[0], sites[1], NordSud}, std::tuple{sites[1], sites[0], SudNord}}) {
            if (places < 0) continue;
            TArticleTrajetSite t{0, de, a, TOutilDuree::DeNombreDePlaces(places).Valeur};
            std::uint32_t n = 0;
            ASSERT_EQ(TableTrajetSite(Base())->CreerArticle(t, n), nullptr);
        }
        siteNord = sites[0];
        siteSud = sites[1];
        InfosBaseDeSlot(0).ParametresSite.GenreActivation = 1;
    }
    // A course of the resource (the teacher by default) on day 0 at a site of its own, without a room.
    void PoserSurSite(std::uint32_t Debut, std::uint32_t Site, G Genre = G::Professeur, std::uint32_t Numero = 0) {
        const std::uint32_t c = Poser(0, Debut, 2, Genre, Numero != 0 ? Numero : martin);
        TArticleCours a = Cours().Article(c);
        a.Site = Site;
        EXPECT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
    }
    // A course of every week on weeks 1 and 2 (a pair of weeks A and B), or of week 1 only.
    std::uint32_t PoserQuinzaine(std::uint32_t Debut, std::uint32_t Duree, bool ChaqueSemaine,
                                 G Genre = G::Professeur, std::uint32_t Matiere = 0) {
        const std::uint32_t c = Poser(0, Debut, Duree, Genre, Genre == G::Professeur ? martin : classeA, Matiere);
        TArticleCours a = Cours().Article(c);
        a.DomaineCours = Semaines(ChaqueSemaine ? "[1,2]" : "[1]");
        a.Periode = ChaqueSemaine ? TypePeriodeCours::SemaineAB : TypePeriodeCours::SemaineA;
        EXPECT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
        return c;
    }
    // A subject that weighs Poids for class A; the base allows PoidsJournee per hour of a day.
    std::uint32_t MatierePesante(std::int32_t Poids, std::int32_t PoidsJournee) {
        TOrdreCreerMatiere creation(*TableMatiere(Base()), QStringLiteral("LOURDE"), QStringLiteral("LOURDE"),
                                    ModeFaire);
        EXPECT_EQ(creation.Executer(), nullptr);
        TArticleRelationClasseMatiere r;
        TNetRelationClasseMatiere::InitialiserArticleRelationClasseMatiere(r);
        r.Classe = classeA;
        r.Matiere = creation.GetArticleCree();
        r.Poids = Poids;
        std::uint32_t n = 0;
        EXPECT_FALSE(TableRelationClasseMatiere(Base())->CreerArticle(r, n));
        InfosBaseDeSlot(0).InfoPoids = TypeInfoPoids{0, 0, PoidsJournee, 0};
        return r.Matiere;
    }
    // Sites may change on the break before place Place only.
    void PauseSite(std::uint32_t Place) {
        TypeParametresSite& ps = InfosBaseDeSlot(0).ParametresSite;
        ps.GenreActivation = 2;
        ps.Pauses[0].Actif = 1;
        ps.Pauses[0].Place = Place;
    }
    // Two lunch services, places 4 and 5; the teacher takes half-board on day 0.
    void DemiPension() {
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.DemiPension.Active = 1;
        for (std::uint32_t k = 0; k < 2; ++k) {
            i.DemiPension.Services[k].Debut = 4 + k;
            i.DemiPension.Services[k].Fin = 5 + k;
            i.DemiPension.Services[k].Actif = 1;
        }
        i.JoursDemiPension[0] = 1;
        Professeur([](TArticleProfesseur& a) {
            a.JoursConcernesDemiPension = 1;
            a.NombreDOccurences = 1;
        });
    }
    // The same services, class A taking half-board on day 0.
    void DemiPensionClasse() {
        DemiPension();
        Professeur([](TArticleProfesseur& a) { a.JoursConcernesDemiPension = 0; });
        Classe([](TArticleClasse& a) { a.JoursConcernesDemiPension = 1; });
    }
    // A teacher's course on day 0 in that room.
    void PoserDans(std::uint32_t Debut, std::uint32_t Salle) {
        Lier(Poser(0, Debut, 2, G::Professeur, martin), G::Salle, Salle);
    }
    void Couple(TypeIncompatibiliteMatiereClasse Genre, std::uint32_t MaxHeures = 0) {
        TArticleContrainteMatiereClasse r{};
        TNetContrainteMatiereClasse::InitialiserArticle(r);
        r.Classe = classeA;
        r.Matiere1 = M1;
        r.Matiere2 = M2;
        r.Incompatibilite = Genre;
        r.MaxHeures = MaxHeures;
        std::uint32_t n = 0;
        ASSERT_FALSE(EstEchec(HandlesContrainteMatiereClasse[0]->CreerArticle(r, n)));
    }
};

TEST_F(VerificationRegles, ATimetableBreakingAHardRuleIsReportedItsSoundTwinIsNot) {
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        TOptionsVerificationEmploiDuTemps options;
        const char* faute; // nullptr: valid
    };
    const auto tousLesJours = [this](std::uint32_t Sauf) {
        for (std::uint32_t d = 0; d < nbJours; ++d)
            if (d != Sauf) Poser(d, 0, 2, G::Professeur, martin);
    };
    TOptionsVerificationEmploiDuTemps stricts;
    stricts.MaximaStricts[0] = stricts.MaximaStricts[1] = stricts.MaximaStricts[2] = true;
    TOptionsVerificationEmploiDuTemps classesDJ;
    classesDJ.DemiJourneesTravailleesClasses = true;
    const Cas cas[] = {
        // Maximum hours of a teacher per day: 4 places, with a tolerance of one.
        {"teacher's day over its maximum and tolerance",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.MaxHeuresParJour = 4; });
             Poser(0, 0, 2, G::Professeur, martin);
             Poser(0, 6, 2, G::Professeur, martin);
             Poser(0, 8, 2, G::Professeur, martin);
         },
         {},
         "maximum d'heures de la journée"},
        {"teacher's day within the tolerance",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.MaxHeuresParJour = 4; });
             Poser(0, 0, 2, G::Professeur, martin);
             Poser(0, 6, 3, G::Professeur, martin);
         },
         {},
         nullptr},
        {"teacher's day over its maximum on weeks he leaves that course",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.MaxHeuresParJour = 4; });
             Poser(0, 0, 2, G::Professeur, martin);
             Poser(0, 6, 2, G::Professeur, martin);
             Lier(Place(8, Semaines("[1]"), {}), G::Professeur, martin, Semaines("[2]"));
         },
         {},
         nullptr},
        {"the same day with strict maxima",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.MaxHeuresParJour = 4; });
             Poser(0, 0, 2, G::Professeur, martin);
             Poser(0, 6, 3, G::Professeur, martin);
         },
         stricts, "maximum d'heures de la journée"},
        // Maximum hours of a class per morning: places before the midday break only.
        {"class's morning over its maximum",
         [this] {
             Classe([](TArticleClasse& a) { a.MaxHeuresMatin = 2; });
             Poser(1, 0, 2, G::Classe, classeA);
             Poser(1, 2, 2, G::Classe, classeA);
         },
         {},
         "maximum d'heures du matin"},
        {"class's course reaching into midday counts its morning places only",
         [this] {
             Classe([](TArticleClasse& a) { a.MaxHeuresMatin = 2; });
             Poser(1, 0, 2, G::Classe, classeA);
             Poser(1, 3, 2, G::Classe, classeA);
         },
         {},
         nullptr},
        // Worked half-days.
        {"teacher working two mornings for one",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.MaxMatinsTravailles = 1; });
             Poser(0, 0, 2, G::Professeur, martin);
             Poser(1, 2, 2, G::Professeur, martin);
         },
         {},
         "matins travaillés"},
        {"teacher working one morning and one afternoon",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.MaxMatinsTravailles = 1; });
             Poser(0, 0, 2, G::Professeur, martin);
             Poser(1, 6, 2, G::Professeur, martin);
         },
         {},
         nullptr},
        {"teacher working by half-days on a whole day",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.TravailEnDemiJournee = true; });
             Poser(2, 0, 2, G::Professeur, martin);
             Poser(2, 6, 2, G::Professeur, martin);
         },
         {},
         "par demi-journées"},
        {"class's worked mornings are free without the switch",
         [this] {
             Classe([](TArticleClasse& a) { a.MaxMatinsTravailles = 1; });
             Poser(0, 0, 2, G::Classe, classeA);
             Poser(1, 0, 2, G::Classe, classeA);
         },
         {},
         nullptr},
        {"class's worked mornings with the switch",
         [this] {
             Classe([](TArticleClasse& a) { a.MaxMatinsTravailles = 1; });
             Poser(0, 0, 2, G::Classe, classeA);
             Poser(1, 0, 2, G::Classe, classeA);
         },
         classesDJ, "matins travaillés"},
        // Guaranteed free days and half-days.
        {"teacher guaranteed a free day working every day",
         [this, tousLesJours] {
             Professeur([](TArticleProfesseur& a) { a.JoursLibresGarantis = 1; });
             tousLesJours(99);
         },
         {},
         "libres garantis"},
        {"teacher guaranteed a free day keeping one",
         [this, tousLesJours] {
             Professeur([](TArticleProfesseur& a) { a.JoursLibresGarantis = 1; });
             tousLesJours(2);
         },
         {},
         nullptr},
        {"free days are taken first where the establishment does not work",
         [this] {
             // Whole days worked but on day 2 (worked by the establishment) and day 3 (closed): day 3
             // is the free day, day 2 gives the two free half-days.
             Professeur([](TArticleProfesseur& a) {
                 a.JoursLibresGarantis = 1;
                 a.DemiJoursLibresGarantis = 2;
             });
             for (std::uint32_t d = 0; d < nbJours; ++d)
                 if (d != 2 && d != 3) Poser(d, 0, ppj, G::Professeur, martin);
             InfosBaseDeSlot(0).DemiJoursLibres[0][3] = InfosBaseDeSlot(0).DemiJoursLibres[1][3] = 1;
         },
         {},
         nullptr},
        {"an ignored day is never the free day",
         [this, tousLesJours] {
             Professeur([](TArticleProfesseur& a) { a.JoursLibresGarantis = 1; });
             tousLesJours(2);
             InfosBaseDeSlot(0).JourneesIgnorees = 1 << 2;
         },
         {},
         "libres garantis"},
        {"teacher guaranteed every half-day but one, on a course across midday",
         [this] {
             Professeur([this](TArticleProfesseur& a) { a.DemiJoursLibresGarantis = 2 * nbJours - 1; });
             Poser(0, 2, 6, G::Professeur, martin);
         },
         {},
         "libres garantis"},
        {"teacher guaranteed every half-day but one, on a morning course",
         [this] {
             Professeur([this](TArticleProfesseur& a) { a.DemiJoursLibresGarantis = 2 * nbJours - 1; });
             Poser(0, 0, 2, G::Professeur, martin);
         },
         {},
         nullptr},
        // Guaranteed shortened days.
        {"teacher's days starting early beyond the guarantee",
         [this] {
             Professeur([this](TArticleProfesseur& a) {
                 a.JoursEcourtesMatin = nbJours - 1;
                 a.HeuresEcourteesMatin = 2;
             });
             Poser(0, 0, 2, G::Professeur, martin);
             Poser(1, 1, 2, G::Professeur, martin);
         },
         {},
         "commencent tôt"},
        {"teacher's one early day within the guarantee",
         [this] {
             Professeur([this](TArticleProfesseur& a) {
                 a.JoursEcourtesMatin = nbJours - 1;
                 a.HeuresEcourteesMatin = 2;
             });
             Poser(0, 0, 2, G::Professeur, martin);
             Poser(1, 2, 2, G::Professeur, martin);
         },
         {},
         nullptr},
        {"class's days ending late beyond the guarantee",
         [this] {
             Classe([this](TArticleClasse& a) {
                 a.JoursEcourtesApresMidi = nbJours - 1;
                 a.HeuresEcourteesApresMidi = 2;
             });
             Poser(0, ppj - 2, 2, G::Classe, classeA);
             Poser(1, ppj - 3, 2, G::Classe, classeA);
         },
         {},
         "finissent tard"},
        {"class's days ending at the limit",
         [this] {
             Classe([this](TArticleClasse& a) {
                 a.JoursEcourtesApresMidi = nbJours - 1;
                 a.HeuresEcourteesApresMidi = 2;
             });
             Poser(0, ppj - 2, 2, G::Classe, classeA);
             Poser(1, ppj - 4, 2, G::Classe, classeA);
         },
         {},
         nullptr},
        // Breaks: the first break falls before place 2.
        {"class part's course across a break",
         [this] {
             InfosBaseDeSlot(0).InterClasse = {{1, 0}, {2, 255}};
             Poser(0, 1, 2, G::PartieDivision, partieA1, 0, true);
         },
         {},
         "récréation 1"},
        {"class's course after a break",
         [this] {
             InfosBaseDeSlot(0).InterClasse = {{1, 0}, {2, 255}};
             Poser(0, 2, 2, G::Classe, classeA, 0, true);
         },
         {},
         nullptr},
        {"class's course free to cross breaks",
         [this] {
             InfosBaseDeSlot(0).InterClasse = {{1, 0}, {2, 255}};
             Poser(0, 1, 2, G::Classe, classeA, 0, false);
         },
         {},
         nullptr},
        // Subject couples of the class.
        {"two subjects kept apart in the same morning",
         [this] {
             Couple(IncompatibiliteMemeDemiJournee);
             Poser(0, 0, 2, G::Classe, classeA, M1);
             Poser(0, 2, 2, G::Classe, classeA, M2);
         },
         {},
         "incompatibles dans la demi-journée"},
        {"two subjects kept apart in a half-day, morning and afternoon",
         [this] {
             Couple(IncompatibiliteMemeDemiJournee);
             Poser(0, 0, 2, G::Classe, classeA, M1);
             Poser(0, 6, 2, G::Classe, classeA, M2);
         },
         {},
         nullptr},
        {"two subjects kept apart in a day",
         [this] {
             Couple(IncompatibiliteMemeJournee);
             Poser(0, 0, 2, G::Classe, classeA, M1);
             Poser(0, 6, 2, G::Classe, classeA, M2);
         },
         {},
         "incompatibles dans la journée"},
        {"a couple's hours over their daily maximum",
         [this] {
             Couple(IncompatibiliteMaxHJournee, 2);
             Poser(0, 0, 2, G::Classe, classeA, M1);
             Poser(0, 6, 2, G::Classe, classeA, M2);
         },
         {},
         "maximum d'heures des matières"},
        {"a couple's hours within their daily maximum, another subject aside",
         [this] {
             Couple(IncompatibiliteMaxHJournee, 2);
             Poser(0, 0, 2, G::Classe, classeA, M1);
             Poser(0, 6, 2, G::Classe, classeA, 9);
         },
         {},
         nullptr},
        // Subjects on consecutive days: the same day or neighbouring open days.
        {"two subjects on consecutive days",
         [this] {
             Couple(IncompatibiliteDeuxJours);
             Poser(1, 0, 2, G::Classe, classeA, M1);
             Poser(2, 6, 2, G::Classe, classeA, M2);
         },
         {},
         "deux jours consécutifs"},
        {"two subjects kept off consecutive days, on one day",
         [this] {
             Couple(IncompatibiliteDeuxJours);
             Poser(1, 6, 2, G::Classe, classeA, M2);
             Poser(1, 0, 2, G::Classe, classeA, M1);
         },
         {},
         "deux jours consécutifs"},
        {"two subjects a day apart",
         [this] {
             Couple(IncompatibiliteDeuxJours);
             Poser(1, 0, 2, G::Classe, classeA, M1);
             Poser(3, 0, 2, G::Classe, classeA, M2);
         },
         {},
         nullptr},
        {"two subjects on consecutive days, one of them closed",
         [this] {
             // The course on the open day does not refuse the closed day before it: placed last there,
             // the other course is accepted.
             Couple(IncompatibiliteDeuxJours);
             InfosBaseDeSlot(0).JoursOuvres[1] = 0;
             Poser(1, 0, 2, G::Classe, classeA, M1);
             Poser(2, 0, 2, G::Classe, classeA, M2);
         },
         {},
         nullptr},
        // Forbidden succession, the first subject then the second, an hour being two places.
        {"the second subject within the hour after the first",
         [this] {
             Couple(IncompatibiliteSuccessionInterdite);
             Poser(0, 0, 2, G::Classe, classeA, M1);
             Poser(0, 3, 2, G::Classe, classeA, M2);
         },
         {},
         "succession interdite"},
        {"the second subject an hour after the first",
         [this] {
             Couple(IncompatibiliteSuccessionInterdite);
             Poser(0, 0, 2, G::Classe, classeA, M1);
             Poser(0, 4, 2, G::Classe, classeA, M2);
         },
         {},
         nullptr},
        {"the second subject right before the first",
         [this] {
             Couple(IncompatibiliteSuccessionInterdite);
             Poser(0, 0, 2, G::Classe, classeA, M2);
             Poser(0, 2, 2, G::Classe, classeA, M1);
         },
         {},
         nullptr},
        // Sites changed on breaks only (a trip of no time both ways).
        {"a change of site with no break between the courses",
         [this] {
             Sites(0, 0);
             PauseSite(4);
             PoserDans(0, salleNord);
             PoserDans(3, salleSud);
         },
         {},
         "hors des pauses"},
        {"a change of site across a break",
         [this] {
             Sites(0, 0);
             PauseSite(3);
             PoserDans(0, salleNord);
             PoserDans(3, salleSud);
         },
         {},
         nullptr},
        {"no change of site between breaks",
         [this] {
             Sites(0, 0);
             PauseSite(6);
             PoserDans(0, salleSud);
             PoserDans(2, salleSud);
         },
         {},
         nullptr},
        // Half-board of a teacher: one lunch service left free.
        {"teacher's courses taking every lunch service",
         [this] {
             DemiPension();
             Poser(0, 4, 1, G::Professeur, martin);
             Poser(0, 5, 1, G::Professeur, martin);
         },
         {},
         "aucun service de demi-pension"},
        {"teacher's course leaving a lunch service free",
         [this] {
             DemiPension();
             Poser(0, 4, 1, G::Professeur, martin);
             Poser(0, 7, 1, G::Professeur, martin);
         },
         {},
         nullptr},
        {"every lunch service taken on a day without half-board",
         [this] {
             DemiPension();
             Poser(1, 4, 1, G::Professeur, martin);
             Poser(1, 5, 1, G::Professeur, martin);
         },
         {},
         nullptr},
        {"every lunch service taken, one by a course from the morning",
         [this] {
             // A start in the morning is judged on its own services only: the engine may place it last.
             DemiPension();
             Poser(0, 2, 3, G::Professeur, martin);
             Poser(0, 5, 1, G::Professeur, martin);
         },
         {},
         nullptr},
        // Sites: a course on the north site from place 0, one on the south site after it.
        {"two sites without a trip between them",
         [this] {
             Sites(-1, -1);
             PoserDans(0, salleNord);
             PoserDans(4, salleSud);
         },
         {},
         "trajet entre sites"},
        {"a trip longer than the gap",
         [this] {
             Sites(3, -1);
             PoserDans(0, salleNord);
             PoserDans(4, salleSud);
         },
         {},
         "trajet entre sites"},
        {"a trip within the gap",
         [this] {
             Sites(2, -1);
             PoserDans(0, salleNord);
             PoserDans(4, salleSud);
         },
         {},
         nullptr},
        {"two courses on one site",
         [this] {
             Sites(-1, -1);
             PoserDans(0, salleSud);
             PoserDans(2, salleSud);
         },
         {},
         nullptr},
        {"sites never changed during the day",
         [this] {
             Sites(-1, -1);
             InfosBaseDeSlot(0).ParametresSite.GenreActivation = 0;
             PoserDans(0, salleNord);
             PoserDans(2, salleSud);
         },
         {},
         nullptr},
        // The afternoon's maximum holds the courses that start in the afternoon (strict: 2 places).
        {"teacher's afternoon over its maximum",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.MaxHeuresApresMidi = 2; });
             Poser(0, 6, 2, G::Professeur, martin);
             Poser(0, 8, 1, G::Professeur, martin);
         },
         stricts, "maximum d'heures de l'après-midi"},
        {"a course from the midday into the afternoon is not held to the afternoon's maximum",
         [this] {
             // Placed after the afternoon's course, it was not judged by that maximum.
             Professeur([](TArticleProfesseur& a) { a.MaxHeuresApresMidi = 2; });
             Poser(0, 4, 3, G::Professeur, martin);
             Poser(0, 7, 2, G::Professeur, martin);
         },
         stricts, nullptr},
        // Maxima over a pair of weeks (1 A, 2 B): 4 places a day, no tolerance.
        {"teacher's courses of every week over the day's maximum of a pair of weeks",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.MaxHeuresParJour = 4; });
             PoserQuinzaine(0, 2, true);
             PoserQuinzaine(6, 3, true);
         },
         {},
         "des semaines 1 et 2"},
        {"teacher's courses of every week at the day's maximum of a pair of weeks",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.MaxHeuresParJour = 4; });
             PoserQuinzaine(0, 2, true);
             PoserQuinzaine(6, 2, true);
         },
         {},
         nullptr},
        {"a course of week A only with one of every week, within a week's tolerance",
         [this] {
             Professeur([](TArticleProfesseur& a) { a.MaxHeuresParJour = 4; });
             PoserQuinzaine(0, 2, true);
             PoserQuinzaine(6, 3, false);
         },
         {},
         nullptr},
        {"a couple's courses of every week over their daily maximum of a pair of weeks",
         [this] {
             Couple(IncompatibiliteMaxHJournee, 2);
             PoserQuinzaine(0, 2, true, G::Classe, M1);
             PoserQuinzaine(6, 1, true, G::Classe, M2);
             PoserQuinzaine(8, 2, true, G::Classe);
         },
         {},
         "matières 7 et 8 de la journée des semaines 1 et 2"},
        {"a couple's courses over their daily maximum of a pair of weeks, one of week A only",
         [this] {
             Couple(IncompatibiliteMaxHJournee, 2);
             PoserQuinzaine(0, 2, true, G::Classe, M1);
             PoserQuinzaine(6, 1, false, G::Classe, M2);
         },
         {},
         nullptr},
        // Teaching weights of a class: 2 per hour of a day, an hour being 2 places, so 4 weight-places.
        {"class's day over its teaching weight",
         [this] {
             const std::uint32_t lourde = MatierePesante(2, 2);
             Poser(0, 0, 2, G::Classe, classeA, lourde);
             Poser(0, 6, 1, G::Classe, classeA, lourde);
         },
         {},
         "poids pédagogique de la journée"},
        {"class part's day over its class's teaching weight",
         [this] {
             const std::uint32_t lourde = MatierePesante(2, 2);
             Poser(0, 0, 2, G::PartieDivision, partieA1, lourde);
             Poser(0, 6, 1, G::PartieDivision, partieA1, lourde);
         },
         {},
         "poids pédagogique de la journée"},
        {"class's day at its teaching weight, another subject weighing nothing",
         [this] {
             const std::uint32_t lourde = MatierePesante(2, 2);
             Poser(0, 0, 2, G::Classe, classeA, lourde);
             Poser(0, 6, 2, G::Classe, classeA);
         },
         {},
         nullptr},
        // Half-board of a class.
        {"class's courses taking every lunch service",
         [this] {
             DemiPensionClasse();
             Poser(0, 4, 1, G::Classe, classeA);
             Poser(0, 5, 1, G::Classe, classeA);
         },
         {},
         "aucun service de demi-pension"},
        {"class part's courses taking every lunch service on its class's half-board day",
         [this] {
             DemiPensionClasse();
             Poser(0, 4, 1, G::PartieDivision, partieA1);
             Poser(0, 5, 1, G::PartieDivision, partieA1);
         },
         {},
         "aucun service de demi-pension"},
        {"class's courses leaving a lunch service free",
         [this] {
             DemiPensionClasse();
             Poser(0, 4, 1, G::Classe, classeA);
             Poser(0, 7, 1, G::Classe, classeA);
         },
         {},
         nullptr},
        // Site changes of a teacher per day: at most one.
        {"teacher changing site twice in a day",
         [this] {
             Sites(0, 0);
             InfosBaseDeSlot(0).ParametresSite.MaxChangementsSiteProfesseurs = 1;
             PoserSurSite(0, siteNord);
             PoserSurSite(2, siteSud);
             PoserSurSite(4, siteNord);
         },
         {},
         "changements de site"},
        {"teacher changing site once in a day",
         [this] {
             Sites(0, 0);
             InfosBaseDeSlot(0).ParametresSite.MaxChangementsSiteProfesseurs = 1;
             PoserSurSite(0, siteNord);
             PoserSurSite(2, siteNord);
             PoserSurSite(4, siteSud);
         },
         {},
         nullptr},
        {"class changing site twice in a day",
         [this] {
             Sites(0, 0);
             InfosBaseDeSlot(0).ParametresSite.MaxChangementsSiteClasses = 1;
             PoserSurSite(0, siteNord, G::Classe, classeA);
             PoserSurSite(2, siteSud, G::Classe, classeA);
             PoserSurSite(4, siteNord, G::Classe, classeA);
         },
         {},
         "changements de site"},
        {"class parts of one partition at two sites in turn, the class without a course that day",
         [this] {
             // Each part is judged with its class and related parts only: neither changes site.
             Sites(0, 0);
             InfosBaseDeSlot(0).ParametresSite.MaxChangementsSiteClasses = 1;
             PoserSurSite(0, siteNord, G::PartieDivision, partieA1);
             PoserSurSite(2, siteSud, G::PartieDivision, partieA2);
             PoserSurSite(4, siteNord, G::PartieDivision, partieA1);
             const std::uint32_t c = Poser(1, 0, 2, G::Classe, classeA);
             TArticleCours a = Cours().Article(c);
             a.Site = siteNord;
             EXPECT_FALSE(EstEchec(Cours().ModifierArticle(c, a)));
         },
         {},
         nullptr},
        {"site changes of a teacher one of whose courses has no site of its own",
         [this] {
             // Taken off after the others were placed, a course without a site leaves a change no
             // placement was refused for.
             Sites(0, 0);
             InfosBaseDeSlot(0).ParametresSite.MaxChangementsSiteProfesseurs = 1;
             PoserSurSite(0, siteNord);
             PoserSurSite(2, siteSud);
             PoserDans(4, salleNord);
         },
         {},
         nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SetUp();
        Preparer();
        c.preparer();
        const TVerificationEmploiDuTemps v = VerifierEmploiDuTemps(0, c.options);
        if (c.faute == nullptr) {
            EXPECT_TRUE(v.Valide()) << v.Fautes.join(u'\n').toStdString();
        } else {
            ASSERT_FALSE(v.Valide());
            EXPECT_TRUE(v.Fautes.join(u'\n').contains(QString::fromUtf8(c.faute)))
                << v.Fautes.join(u'\n').toStdString();
        }
        TearDown();
    }
    SetUp();
}

} // namespace cas_VerificationEmploiDuTempsTest
