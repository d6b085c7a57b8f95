// The core placement routine behind the timetable object, on a small hand-built school (five days of ten
// places): a course placed, a course in the way removed, refusals with their reasons, a removal refused
// half-way that undoes the whole placement, removals; and the engine's services the program's start-up
// installs. Every case ends with an independent check that no single-occupancy resource is booked twice.
#include "../model/BaseCoursRessourcesTest.h"

#include "app/Demarrage.h"
#include "database/NetBaseTrans.h"
#include "engine/ContraintesCours.h"
#include "engine/WinCousi.h"
#include "engine/WinServicesDemiPension.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/MoteurPlacement.h"
#include "model/cours/SemainesCours.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include "model/ressources/WinModificationRessource.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace cas_PlacementCoursTest {

using namespace testcoursressources;

TDomaine SemainesParite(int reste) {
    TDomaine d{};
    for (int s = 1; s <= 52; ++s)
        if (s % 2 == reste) TDomaine::Inclure(d, s);
    return d;
}

// The engine, except that removing the named courses fails (as a refused removal order would).
class MoteurDeposeRefusee : public TMoteurPlacementCours {
public:
    std::set<std::uint32_t> Refuses;
    IResultat DeposerCoursSurDomaine(int NumeroBase, std::uint32_t Cours, const TDomaine& Domaine,
                                     bool Extrait, bool Option16) override {
        if (Refuses.count(Cours) != 0) return Erreur(QStringLiteral("refusée"));
        return TMoteurPlacementCours::DeposerCoursSurDomaine(NumeroBase, Cours, Domaine, Extrait, Option16);
    }
};

class PlacementCours : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.JoursParSemaine = 5;
        infos.PlacesParJour = 10;
        infos.PlacesParSemaine = 50;
        infos.DomainesFrequences = {MasqueDomaine, SemainesParite(1), SemainesParite(0)};
        ModeCalcul() = 0;
    }
    void TearDown() override {
        DefinirMoteurPlacement(std::make_shared<TMoteurPlacementCours>());
        EcoleCoursRessources::TearDown();
    }

    // An unplaced course of the resources, two places long.
    std::uint32_t Nouveau(std::initializer_list<std::pair<TypeGenreRessource, std::uint32_t>> ressources,
                          std::uint32_t duree = 2) {
        const std::uint32_t c = CreerCours();
        TArticleCours a = Cours().Article(c);
        a.Duree = duree;
        a.Place = NONPLACE(0);
        a.Etat = TypeEtatCours::APoser;
        a.DomaineCours = {};
        a.Periode = TypePeriodeCours::SemaineAB;
        EXPECT_FALSE(Cours().ModifierArticle(c, a));
        for (const auto& [genre, ressource] : ressources)
            Lier(c, genre, ressource);
        return c;
    }
    TypeRefusPlacement Placer(std::uint32_t c, std::uint32_t place, std::uint8_t options = 0,
                              TypePeriodeCours periode = TypePeriodeCours::SemaineAB,
                              const TDomaine& semaines = MasqueDomaine) {
        TypeRefusPlacement refus;
        TEmploiDuTemps::DeBase(0).PlacerCours(c, place, periode, 0, semaines, options, refus);
        return refus;
    }
    void Imposer(std::uint32_t c) {
        TArticleCours a = Cours().Article(c);
        a.Etat = TypeEtatCours::Impose;
        EXPECT_FALSE(Cours().ModifierArticle(c, a));
    }
    TArticleCours Lire(std::uint32_t c) { return Cours().Article(c); }

    // Independent of the engine: every placed course's relations, place by place and week by week; a
    // teacher holds as many courses at once as its occurrences, a class or a class part one, and a class
    // part none while its class is taken.
    int DoublesReservations() {
        std::map<std::tuple<int, std::uint32_t, std::uint32_t, int>, int> occupation;
        std::map<std::uint32_t, std::uint32_t> classeDePartie{{partieA1, classeA}, {partieA2, classeA}};
        const std::map<std::uint32_t, int> capaciteProf{{martin, 1}, {durand, 2}};
        for (std::uint32_t n = 1; n <= Cours().Handle()->XiNombre() * 2 + 16; ++n) {
            TArticleCours a{};
            if (!Cours().LireArticle(n, a) ||
                (a.Etat != TypeEtatCours::Pose && a.Etat != TypeEtatCours::Impose))
                continue;
            for (std::uint32_t r = 1; r <= Relations().Handle()->XiNombre() * 2 + 16; ++r) {
                TArticleRelationCoursRessource rel{};
                if (!Relations().LireArticle(r, rel) || rel.Cours != n) continue;
                const std::uint64_t semaines = MotDomaine(a.DomaineCours) & MotDomaine(rel.DomaineRelation);
                for (int s = 1; s <= 52; ++s) {
                    if ((semaines >> s & 1) == 0) continue;
                    for (std::uint32_t p = a.Place; p < a.Place + a.Duree; ++p) {
                        ++occupation[{int(rel.GenreRessource), rel.Composante, p, s}];
                        if (rel.GenreRessource == Par)
                            ++occupation[{int(Cla), classeDePartie[rel.Composante], p, s}];
                    }
                }
            }
        }
        int doubles = 0;
        for (const auto& [cle, nombre] : occupation) {
            const auto [genre, ressource, p, s] = cle;
            int capacite = 1;
            if (genre == int(Prof)) capacite = capaciteProf.at(ressource);
            if (genre == int(Sal) || genre == int(Grp)) continue;
            if (nombre > capacite) ++doubles;
        }
        return doubles;
    }
};

TEST_F(PlacementCours, LeDemarrageInstalleLeMoteurEtSesServices) {
    EXPECT_NE(dynamic_cast<TMoteurPlacementCours*>(MoteurPlacement()), nullptr);
    const TServicesContraintesCours& s = ServicesContraintesCours();
    ASSERT_TRUE(s.SemainesMasque);
    ASSERT_TRUE(s.CreerEvaluateur);
    // The mask's weeks are those on which the resource takes part in the course, within the weeks asked.
    const std::uint32_t c = Nouveau({});
    Lier(c, Prof, martin, Semaines(1, 10));
    Lier(c, Cla, classeA);
    EXPECT_EQ(MotDomaine(s.SemainesMasque(c, Prof, martin, Semaines(5, 20), false)),
              MotDomaine(Semaines(5, 10)));
    EXPECT_EQ(MotDomaine(s.SemainesMasque(c, Cla, classeA, Semaines(5, 20), false)),
              MotDomaine(Semaines(5, 20)));
    EXPECT_EQ(MotDomaine(s.SemainesMasque(c, Prof, durand, Semaines(5, 20), false)), 0u);
    // A course evaluated at a place holds the weeks of its frequency only.
    ASSERT_TRUE(s.AjusterSemaines);
    EXPECT_EQ(MotDomaine(s.AjusterSemaines(c, Semaines(5, 20), 1, 3)), MotDomaine(Semaines(5, 20)) &
                                                                           MotDomaine(SemainesParite(1)));
    EXPECT_EQ(MotDomaine(s.AjusterSemaines(c, Semaines(5, 20), 2, 3)), MotDomaine(Semaines(5, 20)) &
                                                                           MotDomaine(SemainesParite(0)));
    EXPECT_EQ(MotDomaine(s.AjusterSemaines(c, Semaines(5, 20), 0, 3)), MotDomaine(Semaines(5, 20)));
    // The evaluator evaluates teachers, classes and class parts only.
    const std::unique_ptr<IEvaluateurRessourcesCours> e = s.CreerEvaluateur(50, MasqueDomaine);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->EvalueGenre(Prof));
    EXPECT_TRUE(e->EvalueGenre(Cla));
    EXPECT_TRUE(e->EvalueGenre(Par));
    EXPECT_FALSE(e->EvalueGenre(Sal));
    EXPECT_FALSE(e->EvalueGenre(Grp));
}

TEST_F(PlacementCours, UnCoursSePlaceSurSesSemaines) {
    // Place 0 is a real place, like any other.
    for (const std::uint32_t place : {0u, 3u, 48u}) {
        const std::uint32_t c = Nouveau({{Prof, martin}, {Cla, classeA}});
        const TypeRefusPlacement refus = Placer(c, place);
        EXPECT_FALSE(EstRefusPlacement(refus)) << place;
        EXPECT_TRUE(refus.Cours.empty());
        const TArticleCours a = Lire(c);
        EXPECT_EQ(a.Etat, TypeEtatCours::Pose) << place;
        EXPECT_EQ(a.Place, place);
        EXPECT_EQ(MotDomaine(a.DomaineCours), MotDomaine(MasqueDomaine) & MotMasqueDomaine);
        EXPECT_EQ(a.ChoixSemaine, 3);
        // Off again, so the next place meets nothing.
        EXPECT_EQ(TEmploiDuTemps::DeBase(0).DeposerCours(c, MasqueDomaine, 0), 0u);
        const TArticleCours b = Lire(c);
        EXPECT_EQ(b.Etat, TypeEtatCours::APoser);
        EXPECT_EQ(MotDomaine(b.DomaineCours), 0u);
    }
    EXPECT_EQ(DoublesReservations(), 0);
}

TEST_F(PlacementCours, UnCoursAlterneNeTientQueSesSemainesEtRedevientQuinzaineHorsGrille) {
    const std::uint32_t c = Nouveau({{Prof, martin}});
    EXPECT_FALSE(EstRefusPlacement(Placer(c, 12, 0, TypePeriodeCours::SemaineA)));
    TArticleCours a = Lire(c);
    EXPECT_EQ(a.Etat, TypeEtatCours::Pose);
    EXPECT_EQ(MotDomaine(a.DomaineCours), MotDomaine(SemainesParite(1)));
    EXPECT_EQ(a.Periode, TypePeriodeCours::SemaineA);
    // A weekly course of the same teacher on weeks B only does not meet it.
    const std::uint32_t d = Nouveau({{Prof, martin}});
    const TypeRefusPlacement refus = Placer(d, 12, 0, TypePeriodeCours::SemaineB);
    EXPECT_FALSE(EstRefusPlacement(refus));
    EXPECT_TRUE(refus.Cours.empty());
    EXPECT_EQ(Lire(c).Etat, TypeEtatCours::Pose);
    EXPECT_EQ(DoublesReservations(), 0);
    EXPECT_EQ(TEmploiDuTemps::DeBase(0).DeposerCours(c, MasqueDomaine, 0), 0u);
    a = Lire(c);
    EXPECT_EQ(a.Periode, TypePeriodeCours::SemaineQ);
    EXPECT_EQ(a.Etat, TypeEtatCours::APoser);
}

TEST_F(PlacementCours, LesCoursGenantsSontRetiresSurLesSemainesCommunes) {
    const std::uint32_t premier = Nouveau({{Prof, martin}, {Cla, classeA}});
    const std::uint32_t autreClasse = Nouveau({{Cla, classeB}});
    ASSERT_FALSE(EstRefusPlacement(Placer(premier, 3)));
    ASSERT_FALSE(EstRefusPlacement(Placer(autreClasse, 3)));
    // Same teacher, one place later: the first course is in the way and leaves; the course of the
    // other class stays.
    const std::uint32_t second = Nouveau({{Prof, martin}});
    const TypeRefusPlacement refus = Placer(second, 4);
    EXPECT_FALSE(EstRefusPlacement(refus));
    EXPECT_EQ(refus.Cours, std::vector<std::uint32_t>{premier});
    EXPECT_NE(refus.Raisons & 0x0008, 0);
    EXPECT_NE(refus.Raisons & 0x0040, 0);
    EXPECT_EQ(Lire(second).Etat, TypeEtatCours::Pose);
    EXPECT_EQ(Lire(premier).Etat, TypeEtatCours::APoser);
    EXPECT_EQ(MotDomaine(Lire(premier).DomaineCours), 0u);
    EXPECT_EQ(Lire(autreClasse).Etat, TypeEtatCours::Pose);
    EXPECT_EQ(DoublesReservations(), 0);
}

TEST_F(PlacementCours, UnPlacementRefuseDitPourquoiEtNeChangeRien) {
    struct Cas {
        const char* Nom;
        std::uint32_t Place;
        std::uint8_t Options;
        bool Impose;
        std::uint16_t Raison;
    };
    // A locked course in the way refuses in strict mode only; a course that runs over the end of its
    // day refuses whatever the mode.
    const Cas cas[] = {
        {"verrouillé strict", 4, 0, true, 0x0001},
        {"fin de journée", 9, 0, false, 0x0100},
        {"fin de journée souple", 19, OptionPlacementSouple, false, 0x0100},
        {"fin de grille", 49, 0, false, 0x0100},
    };
    for (const Cas& k : cas) {
        const std::uint32_t genant = Nouveau({{Prof, martin}});
        ASSERT_FALSE(EstRefusPlacement(Placer(genant, 3))) << k.Nom;
        if (k.Impose) Imposer(genant);
        const TArticleCours avant = Lire(genant);
        const std::uint32_t c = Nouveau({{Prof, martin}});
        const TypeRefusPlacement refus = Placer(c, k.Place, k.Options);
        EXPECT_TRUE(EstRefusPlacement(refus)) << k.Nom;
        EXPECT_NE(refus.Raisons & k.Raison, 0) << k.Nom;
        EXPECT_TRUE(refus.Cours.empty()) << k.Nom;
        EXPECT_EQ(Lire(c).Etat, TypeEtatCours::APoser) << k.Nom;
        EXPECT_EQ(Lire(genant).Etat, avant.Etat) << k.Nom;
        EXPECT_EQ(Lire(genant).Place, 3u) << k.Nom;
        EXPECT_EQ(DoublesReservations(), 0) << k.Nom;
        // Clear the way for the next case.
        TArticleCours g = Lire(genant);
        g.Etat = TypeEtatCours::APoser;
        g.Place = NONPLACE(0);
        g.DomaineCours = {};
        EXPECT_FALSE(Cours().ModifierArticle(genant, g));
    }
}

TEST_F(PlacementCours, UnVerrouilleDansLeCheminPartEnModeSouple) {
    const std::uint32_t genant = Nouveau({{Prof, martin}});
    ASSERT_FALSE(EstRefusPlacement(Placer(genant, 3)));
    Imposer(genant);
    const std::uint32_t c = Nouveau({{Prof, martin}});
    const TypeRefusPlacement refus = Placer(c, 4, OptionPlacementSouple);
    EXPECT_FALSE(EstRefusPlacement(refus));
    EXPECT_EQ(Lire(c).Etat, TypeEtatCours::Pose);
    EXPECT_NE(Lire(genant).Etat, TypeEtatCours::Impose);
    EXPECT_EQ(DoublesReservations(), 0);
}

TEST_F(PlacementCours, UnRetraitRefuseAnnuleToutLePlacement) {
    auto moteur = std::make_shared<MoteurDeposeRefusee>();
    DefinirMoteurPlacement(moteur);
    // Two courses in the way, one of the teacher and one of the class: the second cannot be removed.
    const std::uint32_t duProf = Nouveau({{Prof, martin}});
    const std::uint32_t deLaClasse = Nouveau({{Cla, classeA}});
    ASSERT_FALSE(EstRefusPlacement(Placer(duProf, 3)));
    ASSERT_FALSE(EstRefusPlacement(Placer(deLaClasse, 4)));
    moteur->Refuses = {deLaClasse};
    const std::uint32_t c = Nouveau({{Prof, martin}, {Cla, classeA}});
    const TypeRefusPlacement refus = Placer(c, 3);
    EXPECT_TRUE(refus.EchecOrdre);
    EXPECT_TRUE(EstRefusPlacement(refus));
    EXPECT_NE(TEmploiDuTemps::DeBase(0).DernierResultat(), nullptr);
    // Nothing moved: the course removed first is back, the course is not placed.
    EXPECT_EQ(Lire(c).Etat, TypeEtatCours::APoser);
    EXPECT_EQ(Lire(duProf).Etat, TypeEtatCours::Pose);
    EXPECT_EQ(Lire(duProf).Place, 3u);
    EXPECT_EQ(MotDomaine(Lire(duProf).DomaineCours), MotDomaine(MasqueDomaine) & MotMasqueDomaine);
    EXPECT_EQ(Lire(deLaClasse).Etat, TypeEtatCours::Pose);
    EXPECT_EQ(DoublesReservations(), 0);
}

TEST_F(PlacementCours, LesCoursEnEchecAutourOublientLeurRaisonSaufEnPlacementAutomatique) {
    for (const std::uint8_t mode : {std::uint8_t(0), std::uint8_t(1)}) {
        ModeCalcul() = mode;
        const std::uint32_t echec = Nouveau({{Prof, martin}});
        const std::uint32_t ailleurs = Nouveau({{Prof, durand}});
        for (const std::uint32_t c : {echec, ailleurs}) {
            TArticleCours a = Lire(c);
            a.Etat = TypeEtatCours::EnEchec;
            a.RaisonEchec = 9;
            EXPECT_FALSE(Cours().ModifierArticle(c, a));
        }
        const std::uint32_t c = Nouveau({{Prof, martin}, {Cla, classeB}});
        ASSERT_FALSE(EstRefusPlacement(Placer(c, 20 + mode * 4)));
        EXPECT_EQ(Lire(echec).RaisonEchec, mode == 1 ? 9 : 0) << int(mode);
        EXPECT_EQ(Lire(ailleurs).RaisonEchec, 9) << int(mode);
        EXPECT_EQ(Lire(echec).Etat, TypeEtatCours::EnEchec);
    }
    ModeCalcul() = 0;
}

TEST_F(PlacementCours, UnRetraitSurUnePartieDesSemainesLaisseLeCoursPlaceSurLesAutres) {
    const std::uint32_t c = Nouveau({{Prof, martin}});
    ASSERT_FALSE(EstRefusPlacement(Placer(c, 7)));
    EXPECT_EQ(TEmploiDuTemps::DeBase(0).DeposerCours(c, Semaines(1, 10), 0), 0u);
    // The weeks removed are widened to the calendar's periods; the others stay at place 7, whichever
    // records hold them.
    const std::uint64_t retirees = MotDomaine(EtendreDomaineAuxPeriodesCours(Base(), Semaines(1, 10), 0));
    std::uint64_t placees = 0;
    for (std::uint32_t n = 1; n <= Cours().Handle()->XiNombre() * 2 + 16; ++n) {
        TArticleCours a{};
        if (!Cours().LireArticle(n, a) || a.Etat != TypeEtatCours::Pose) continue;
        EXPECT_EQ(a.Place, 7u);
        placees |= MotDomaine(a.DomaineCours);
    }
    EXPECT_EQ(placees, MotMasqueDomaine & ~retirees);
    // The teacher is free on weeks 1..10 at place 7: another course goes there without displacing.
    const std::uint32_t d = Nouveau({{Prof, martin}});
    const TypeRefusPlacement refus = Placer(d, 7, 0, TypePeriodeCours::SemaineAB, Semaines(1, 10));
    EXPECT_FALSE(EstRefusPlacement(refus));
    EXPECT_TRUE(refus.Cours.empty());
    EXPECT_EQ(DoublesReservations(), 0);
}

TEST_F(PlacementCours, UnCoursPlaceOuRetireMarqueLesModificationsDeSesRessources) {
    TNetModificationRessource& m = *TableModificationRessource(Base());
    // A course of weeks 3 to 8 only, so that placing it splits nothing.
    const std::uint32_t c = Nouveau({{Prof, martin}, {Cla, classeA}});
    TArticleCours a = Lire(c);
    a.DomainePotentiel = Semaines(3, 8);
    ASSERT_FALSE(Cours().ModifierArticle(c, a));
    const auto dates = [&](std::uint8_t genreModification, TypeGenreRessource genre,
                           std::uint32_t ressource) {
        std::set<int> semaines;
        if (const std::uint32_t n =
                m.NumeroModificationRessource(genreModification, std::uint8_t(genre), ressource))
            for (int w = 1; w <= 52; ++w)
                if (m.Article(n).DatesModification[w - 1] != 0.0) semaines.insert(w);
        return semaines;
    };
    std::set<int> placees;
    for (int w = 3; w <= 8; ++w)
        placees.insert(w);
    EXPECT_TRUE(dates(GenreModificationZef, Prof, martin).empty()) << "nothing marked before";
    ServicesAccesEmploiDuTemps().Maintenant = [] { return 46000.0; };
    struct Horloge {
        ~Horloge() { ServicesAccesEmploiDuTemps().Maintenant = {}; }
    } horloge;
    ASSERT_FALSE(EstRefusPlacement(Placer(c, 2, 0, TypePeriodeCours::SemaineAB, Semaines(3, 8))));
    const std::uint32_t n = m.NumeroModificationRessource(GenreModificationZef, std::uint8_t(Prof), martin);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(m.Article(n).DatesModification[4], 46000.0) << "the timetable's clock";
    for (const std::uint8_t genre : {GenreModificationZef, GenreModificationZefActualise}) {
        EXPECT_EQ(dates(genre, Prof, martin), placees) << int(genre);
        EXPECT_EQ(dates(genre, Cla, classeA), placees) << int(genre);
        EXPECT_TRUE(dates(genre, Prof, durand).empty()) << int(genre);
    }
    // Inside a cancelled transaction, nothing is kept.
    const std::uint32_t autre = Nouveau({{Prof, durand}});
    {
        TGardeTransaction t(*ObtenirNetBaseTrans(0));
        ASSERT_FALSE(EstRefusPlacement(Placer(autre, 20)));
        EXPECT_FALSE(dates(GenreModificationZef, Prof, durand).empty());
        t.Annuler();
    }
    EXPECT_TRUE(dates(GenreModificationZef, Prof, durand).empty());
}

TEST_F(PlacementCours, LesNotificationsSontRegroupeesPendantUnCalcul) {
    std::vector<std::pair<std::uint32_t, std::uint64_t>> supprimees;
    ServicesPlacementCours().SupprimerModificationsRessourcesDuCours =
        [&](std::uint32_t c, const TDomaine& d) { supprimees.emplace_back(c, MotDomaine(d)); };
    const std::uint32_t c = Nouveau({{Prof, martin}});
    bool debute = false;
    DebuterRegroupementDomaines(debute);
    EXPECT_TRUE(debute);
    EXPECT_FALSE(SignalerStatistiques());
    bool imbrique = true;
    DebuterRegroupementDomaines(imbrique);
    EXPECT_FALSE(imbrique);
    SignalerCoursPlace(c, Semaines(1, 4));
    SignalerCoursPlace(c, Semaines(10, 12));
    TerminerRegroupementDomaines(imbrique);
    EXPECT_TRUE(supprimees.empty());
    TerminerRegroupementDomaines(debute);
    EXPECT_TRUE(SignalerStatistiques());
    ASSERT_EQ(supprimees.size(), 1u);
    EXPECT_EQ(supprimees[0].second, MotDomaine(Semaines(1, 4)) | MotDomaine(Semaines(10, 12)));
    // Outside a calculation, at once.
    SignalerCoursPlace(c, Semaines(2, 2));
    EXPECT_EQ(supprimees.size(), 2u);
    ServicesPlacementCours() = {};
}

// Half-board window 4..5 with two one-place services (4 and 5): a class busy at place 4 of a day can only
// eat at 5, and that day counts for service 1; a free day leaves both services open and counts for none.
class ServicesDemiPension : public PlacementCours {
protected:
    void SetUp() override {
        PlacementCours::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        sauvegarde_ = infos.DemiPension;
        equilibrer_ = infos.EquilibrerServicesDemiPension;
        infos.DemiPension.Active = 1;
        infos.DemiPension.RepartitionServices = 0;
        infos.DemiPension.FinMatinee = 4;
        infos.DemiPension.DebutApresMidi = 6;
        for (int s = 0; s < 4; ++s) {
            TypeServiceDemiPension& service = infos.DemiPension.Services[s];
            service.Actif = s < 2 ? 1 : 0;
            service.Debut = 4 + std::uint32_t(s % 2);
            service.Fin = service.Debut + 1;
            std::fill(std::begin(service.OccupationService), std::end(service.OccupationService), 0);
        }
        infos.EquilibrerServicesDemiPension = true;
    }
    void TearDown() override {
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.DemiPension = sauvegarde_;
        infos.EquilibrerServicesDemiPension = equilibrer_;
        PlacementCours::TearDown();
    }
    static std::int32_t Stocke(int service, int semaine, int jour) {
        return InfosBaseDeSlot(0).DemiPension.Services[service].OccupationService[(semaine - 1) * 7 + jour];
    }

private:
    TypeDemiPension sauvegarde_{};
    bool equilibrer_ = false;
};

TEST_F(ServicesDemiPension, LesComptesSuiventChaquePlacementEtEgalentUnRecomptage) {
    EXPECT_TRUE(EstSurServiceDemiPension(Cla, 3, 1));
    EXPECT_TRUE(EstSurServiceDemiPension(Par, 5, 0));
    EXPECT_FALSE(EstSurServiceDemiPension(Prof, 4, 0));
    EXPECT_FALSE(EstSurServiceDemiPension(Cla, 2, 1));
    EXPECT_FALSE(EstSurServiceDemiPension(Cla, 6, 2));

    // The stored counts start stale (all 0): the first placement finds it out and recounts.
    const std::uint32_t midi = Nouveau({{Prof, martin}, {Cla, classeA}}, 1);
    ASSERT_FALSE(EstRefusPlacement(Placer(midi, 4)));
    for (const int semaine : {1, 30, 52}) {
        EXPECT_EQ(Stocke(1, semaine, 0), 1) << semaine;
        EXPECT_EQ(Stocke(0, semaine, 0), 0) << semaine;
        EXPECT_EQ(Stocke(1, semaine, 1), 0) << semaine;
    }
    EXPECT_TRUE(RecalculerServicesDemiPension(true));

    // A class part's course on place 15 (day 1, place 5) leaves its class only service 0 that day; a
    // course of the group (class B and a part of class A) at place 24 (day 2) leaves class B only
    // service 1: the classes reached through a group are kept in step too.
    const std::uint32_t partie = Nouveau({{Par, partieA1}}, 1);
    ASSERT_FALSE(EstRefusPlacement(Placer(partie, 15)));
    EXPECT_EQ(Stocke(0, 7, 1), 1);
    const std::uint32_t groupeCours = Nouveau({{Grp, groupe}}, 1);
    ASSERT_FALSE(EstRefusPlacement(Placer(groupeCours, 24)));
    EXPECT_GE(Stocke(1, 7, 2), 1);
    EXPECT_TRUE(RecalculerServicesDemiPension(true));

    // Moved and taken off again: each time equal to a recount from scratch.
    ASSERT_FALSE(EstRefusPlacement(Placer(midi, 5)));
    EXPECT_EQ(Stocke(1, 1, 0), 0);
    EXPECT_EQ(Stocke(0, 1, 0), 1);
    EXPECT_TRUE(RecalculerServicesDemiPension(true));
    EXPECT_EQ(TEmploiDuTemps::DeBase(0).DeposerCours(midi, MasqueDomaine, 0), 0u);
    EXPECT_EQ(Stocke(0, 1, 0), 0);
    EXPECT_TRUE(RecalculerServicesDemiPension(true));
    EXPECT_EQ(TEmploiDuTemps::DeBase(0).DeposerCours(groupeCours, MasqueDomaine, 0), 0u);
    EXPECT_TRUE(RecalculerServicesDemiPension(true));

    // A placement rolled back with its transaction (as the best-place search does) leaves stored counts
    // that still match the timetable.
    {
        TNetBaseTrans* base = ObtenirNetBaseTrans(0);
        ASSERT_NE(base, nullptr);
        TGardeTransaction garde(*base);
        ASSERT_FALSE(EstRefusPlacement(Placer(midi, 4)));
        EXPECT_EQ(Stocke(1, 1, 0), 1);
        garde.Annuler();
    }
    EXPECT_EQ(Lire(midi).Etat, TypeEtatCours::APoser);
    EXPECT_TRUE(RecalculerServicesDemiPension(true));

    // Counting switched off: nothing is kept, the comparison has nothing to say.
    InfosBaseDeSlot(0).EquilibrerServicesDemiPension = false;
    EXPECT_FALSE(ComptageServicesDemiPensionActif());
    EXPECT_TRUE(RecalculerServicesDemiPension(true));
}

} // namespace cas_PlacementCoursTest
