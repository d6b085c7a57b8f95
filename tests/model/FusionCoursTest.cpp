// Merging the courses of a second base: each course arrives with its resources mapped to the
// destination's records, or not at all; placed courses arrive to be placed again with their requests
// kept; substitutes only when asked; child identifiers shifted past the destination's.
#include "model/cours/FusionCours.h"
#include "database/FusionBase.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/FusionEcole.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinGroupe.h"
#include "model/semaines/SemainesPlaces.h"

#include "BaseEcoleTest.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_FusionCoursTest {

TDomaine SemainesFusion(int debut, int fin) {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, debut, fin);
    return d;
}

class FusionCours : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    TOptionsFusionEcole options;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        for (int slot : {1, 0}) {
            AffecterBaseCourante(slot);
            ObtenirNetBase(slot)->CreerNouvelleBase(dossier.filePath(QStringLiteral("base%1.zef").arg(slot)));
        }
    }
    void TearDown() override {
        DetruireTraductions();
        TEmploiDuTemps::LibererEmploisDuTemps();
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    IResultat Fusionner(std::uint8_t genre) {
        AffecterBaseCourante(0);
        ReinitialiserTraductions();
        TNetParametresFusion P(genre, &options);
        IResultat r = FusionnerBases(ObtenirNetBase(0), ObtenirNetBase(1), P);
        AffecterBaseCourante(0);
        return r;
    }
    static TNetCours& Cours(int slot) { return *TableCours(*ObtenirNetBase(slot)); }
    static TNetRelationCoursRessource& Relations(int slot) { return *TableRelationCoursRessource(*ObtenirNetBase(slot)); }

    static std::uint32_t Professeur(int slot, const char* nom) {
        AffecterBaseCourante(slot);
        TOrdreCreerProfesseur o(*HandlesProfesseur[slot], QString::fromUtf8(nom), QStringLiteral("Jean"), false,
                                ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    static std::uint32_t Matiere(int slot, const char* code) {
        AffecterBaseCourante(slot);
        TOrdreCreerMatiere o(*HandlesMatiere[slot], QString::fromLatin1(code), QString::fromLatin1(code), ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    static std::uint32_t CreerCours(int slot, std::uint32_t matiere, std::uint32_t place, const TDomaine& semaines,
                                    TypeStatutCours statut = TypeStatutCours::EnseignementNormal,
                                    TypePeriodeCours periode = TypePeriodeCours::SemaineAB,
                                    std::uint32_t identifiant = 0) {
        AffecterBaseCourante(slot);
        TArticleCours a;
        Cours(slot).InitialiserArticleCours(a);
        a.Matiere = matiere;
        a.Place = place;
        a.Duree = 2;
        a.Etat = place < NONPLACE(slot) ? TypeEtatCours::Pose : TypeEtatCours::APoser;
        a.StatutCours = statut;
        a.Periode = periode;
        a.DomainePotentiel = semaines;
        a.DomaineCours = place < NONPLACE(slot) ? semaines : TDomaine{};
        a.IdentifiantCours = identifiant;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours(slot).CreerArticle(a, n));
        return n;
    }
    static std::uint32_t Lier(int slot, std::uint32_t cours, TypeGenreRessource genre, std::uint32_t ressource) {
        TArticleRelationCoursRessource r;
        AffecterBaseCourante(slot);
        Relations(slot).InitialiserRelationCoursRessource(r);
        r.Cours = cours;
        r.GenreRessource = genre;
        r.Composante = ressource;
        r.DomaineRelation = MasqueDomaine;
        std::uint32_t n = 0;
        EXPECT_FALSE(Relations(slot).CreerArticle(r, n));
        return n;
    }
    // (kind, resource) of the destination's relations of a course.
    static std::vector<std::pair<TypeGenreRessource, std::uint32_t>> RessourcesDe(std::uint32_t cours) {
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> v;
        for (std::uint32_t n : Relations(0).TousLesNumeros()) {
            const TArticleRelationCoursRessource r = Relations(0).Article(n);
            if (r.Cours == cours) v.push_back({r.GenreRessource, r.Composante});
        }
        return v;
    }
    // The destination course of that IdentifiantCours (0 when none).
    static std::uint32_t CoursDIdentifiant(std::uint32_t identifiant) {
        for (std::uint32_t n : Cours(0).TousLesNumeros())
            if (Cours(0).Article(n).IdentifiantCours == identifiant) return n;
        return 0;
    }
};

TEST_F(FusionCours, LesCoursArriventAvecLeursRessourcesOuPasDuTout) {
    // The destination already has a teacher and a course with identifier 12.
    const std::uint32_t durandDestination = Professeur(0, "DURAND");
    const std::uint32_t mathsDestination = Matiere(0, "MATHS");
    CreerCours(0, mathsDestination, NONPLACE(0), MasqueDomaine, TypeStatutCours::EnseignementNormal,
               TypePeriodeCours::SemaineAB, 12);
    const std::uint32_t coursAvant = Cours(0).Nombre();
    ASSERT_EQ(Cours(0).CompteurIdentifiantCours(), 12u);

    const std::uint32_t martin = Professeur(1, "MARTIN");
    const std::uint32_t durand = Professeur(1, "DURAND");
    const std::uint32_t classe = testecole::CreerClasseEleves(1, QStringLiteral("6A"));
    const std::uint32_t maths = Matiere(1, "MATHS");
    const std::uint32_t place = 3;
    const std::uint32_t simple = CreerCours(1, maths, place, SemainesFusion(1, 10), TypeStatutCours::EnseignementNormal,
                                            TypePeriodeCours::SemaineAB, 5);
    Lier(1, simple, TypeGenreRessource::Professeur, martin);
    Lier(1, simple, TypeGenreRessource::Classe, classe);
    const std::uint32_t semaineA = CreerCours(1, maths, 12, SemainesFusion(1, 52), TypeStatutCours::EnseignementNormal,
                                              TypePeriodeCours::SemaineA, 40);
    Lier(1, semaineA, TypeGenreRessource::Professeur, durand);
    const std::uint32_t substitut = CreerCours(1, maths, 20, SemainesFusion(3, 3),
                                               TypeStatutCours::EnseignementRemplacement, TypePeriodeCours::SemaineAB, 41);
    Lier(1, substitut, TypeGenreRessource::Professeur, martin);
    // A group has no record in the destination: its course is not merged, nor its relations.
    TArticleGroupe g;
    TableGroupe(*ObtenirNetBase(1))->InitialiserArticleGroupe(g);
    g.Nom = QStringLiteral("LV2");
    std::uint32_t groupe = 0;
    ASSERT_FALSE(TableGroupe(*ObtenirNetBase(1))->CreerArticle(g, groupe));
    const std::uint32_t avecGroupe = CreerCours(1, maths, 30, SemainesFusion(1, 52), TypeStatutCours::EnseignementNormal,
                                                TypePeriodeCours::SemaineAB, 42);
    Lier(1, avecGroupe, TypeGenreRessource::Professeur, martin);
    Lier(1, avecGroupe, TypeGenreRessource::Groupe, groupe);

    const IResultat r = Fusionner(1);
    // The refusal names the course left out.
    QStringList refus;
    if (r)
        for (const IResultat& e : r->TousLesResultats())
            if (e->GetMessage().contains(QStringLiteral("de la table COURS non fusionné"))) refus << e->GetMessage();
    EXPECT_EQ(refus.size(), 1) << refus.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Cours(0).Nombre(), coursAvant + 2) << "the simple and the weeks-A course";
    EXPECT_EQ(CoursDIdentifiant(42 + 12), 0u) << "not the course with a group";
    EXPECT_EQ(CoursDIdentifiant(41 + 12), 0u) << "not the substitute";

    // Identifiers shifted by the destination's counter.
    const std::uint32_t arrive = CoursDIdentifiant(5 + 12);
    ASSERT_NE(arrive, 0u);
    const TArticleCours a = Cours(0).Article(arrive);
    EXPECT_EQ(a.Matiere, mathsDestination);
    EXPECT_EQ(a.Etat, TypeEtatCours::APoser);
    EXPECT_EQ(a.Place, NONPLACE(0));
    EXPECT_EQ(TDomaine::NombreSemaines(a.DomaineCours), 0);
    EXPECT_TRUE(a.EstExtrait);
    // Its resources mapped onto the destination's records.
    std::uint32_t classeDestination = 0;
    const auto ressources = RessourcesDe(arrive);
    ASSERT_EQ(ressources.size(), 2u);
    for (auto [genre, numero] : ressources) {
        if (genre == TypeGenreRessource::Classe) classeDestination = numero;
        else EXPECT_EQ(HandlesProfesseur[0]->Article(numero).Nom.VersChaine(), QStringLiteral("MARTIN"));
    }
    ASSERT_NE(classeDestination, 0u);
    EXPECT_EQ(HandlesClasse[0]->Article(classeDestination).Nom.VersChaine(), QStringLiteral("6A"));
    EXPECT_EQ(RessourcesDe(CoursDIdentifiant(40 + 12)),
              (std::vector<std::pair<TypeGenreRessource, std::uint32_t>>{{TypeGenreRessource::Professeur,
                                                                          durandDestination}}));

    // The placement requests keep the source's place, state, period and weeks.
    const auto& demandes = options.Cours.PlacementsAFaire;
    ASSERT_EQ(demandes.count(arrive), 1u);
    EXPECT_EQ(demandes.at(arrive).Place, place);
    EXPECT_EQ(demandes.at(arrive).Etat, std::uint8_t(TypeEtatCours::Pose));
    EXPECT_EQ(demandes.at(arrive).Semaines, SemainesFusion(1, 10));
    const std::uint32_t quinzaine = CoursDIdentifiant(40 + 12);
    EXPECT_EQ(Cours(0).Article(quinzaine).Periode, TypePeriodeCours::SemaineQ);
    EXPECT_EQ(demandes.at(quinzaine).Periode, std::uint8_t(TypePeriodeCours::SemaineA));
}

TEST_F(FusionCours, SubstitutsSurDemandeEtPlaceAbsenteDeLaDestination) {
    const std::uint32_t martin = Professeur(1, "MARTIN");
    const std::uint32_t maths = Matiere(1, "MATHS");
    const std::uint32_t substitut = CreerCours(1, maths, 0, SemainesFusion(3, 3),
                                               TypeStatutCours::EnseignementRemplacement, TypePeriodeCours::SemaineAB, 41);
    Lier(1, substitut, TypeGenreRessource::Professeur, martin);
    // The destination's days are shorter: the last place of the source's first day is not there.
    const std::uint32_t derniere = InfosBaseDeSlot(1).PlacesParJour - 1;
    const std::uint32_t tard = CreerCours(1, maths, derniere, SemainesFusion(1, 52),
                                          TypeStatutCours::EnseignementNormal, TypePeriodeCours::SemaineAB, 43);
    Lier(1, tard, TypeGenreRessource::Professeur, martin);
    InfosBaseDeSlot(0).DureePlace = InfosBaseDeSlot(1).DureePlace;
    InfosBaseDeSlot(0).PlacesParJour = derniere;
    InfosBaseDeSlot(0).PlacesParSemaine = derniere * InfosBaseDeSlot(0).JoursParSemaine;

    options.Cours.ToutesLesCours = true;
    Fusionner(1);
    const std::uint32_t s = CoursDIdentifiant(41);
    ASSERT_NE(s, 0u) << "a substitute comes with ToutesLesCours";
    EXPECT_EQ(Cours(0).Article(s).StatutCours, TypeStatutCours::EnseignementRemplacement);
    const std::uint32_t t = CoursDIdentifiant(43);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(Cours(0).Article(t).Etat, TypeEtatCours::EnEchec);
    EXPECT_EQ(Cours(0).Article(t).Place, NONPLACE(0));
    ASSERT_EQ(options.Cours.PlacementsAFaire.count(t), 1u);
    EXPECT_EQ(options.Cours.PlacementsAFaire.at(t).Place, NONPLACE(0));
}

TEST_F(FusionCours, FusionSurUnePartieDeLAnnee) {
    const std::uint32_t martin = Professeur(1, "MARTIN");
    const std::uint32_t maths = Matiere(1, "MATHS");
    const std::uint32_t c = CreerCours(1, maths, NONPLACE(1), SemainesFusion(5, 40));
    Lier(1, c, TypeGenreRessource::Professeur, martin);
    options.Cours.Drapeaux = OptionFusionSurDomaine;
    options.Cours.DomaineFusion = SemainesFusion(1, 10);
    Fusionner(1);
    ASSERT_EQ(Cours(0).Nombre(), 1u);
    const TArticleCours a = Cours(0).Article(Cours(0).TousLesNumeros().front());
    EXPECT_EQ(a.DomainePotentiel, SemainesFusion(5, 10));
    EXPECT_EQ(a.Calendrier, options.Cours.CalendrierFusion);
    EXPECT_EQ(a.Etat, TypeEtatCours::APoser);
}

TEST_F(FusionCours, LesConseilsAttendentLeurDomaine) {
    const std::uint32_t maths = Matiere(1, "MATHS");
    CreerCours(1, maths, NONPLACE(1), MasqueDomaine, TypeStatutCours::ConseilDeClasse, TypePeriodeCours::SemaineAB, 7);
    const IResultat r = Fusionner(3);
    EXPECT_EQ(Cours(0).Nombre(), 0u);
    bool refuse = false;
    if (r)
        for (const IResultat& e : r->TousLesResultats())
            refuse = refuse || e->GetMessage().contains(QStringLiteral("conseils de classe"));
    EXPECT_TRUE(refuse) << "said, not dropped silently";

    // Once the councils' area answers, a placed council takes the place it gives.
    ConseilsFusionCours().ConseilSelectionne = [](const TArticleCours&, const TNetParametresFusion&) { return true; };
    ConseilsFusionCours().PlaceConseil = [](const TArticleCours&, const TNetParametresFusion&) { return 0xFFFFu; };
    const std::uint32_t place = CreerCours(1, maths, 4, MasqueDomaine, TypeStatutCours::ConseilDeClasse,
                                           TypePeriodeCours::SemaineAB, 8);
    ASSERT_NE(place, 0u);
    Fusionner(3);
    ConseilsFusionCours() = {};
    const std::uint32_t n = CoursDIdentifiant(8);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(Cours(0).Article(n).Etat, TypeEtatCours::EnEchec);
    EXPECT_FALSE(Cours(0).Article(n).EstExtrait);
}


TEST_F(FusionCours, LeGenre2LaisseLesCoursCommeIlsSont) {
    // Courses and their relations take part in merge kinds 1 and 3 only: kind 2 brings none over, asks
    // nothing of the councils' area and reports nothing.
    const std::uint32_t martin = Professeur(1, "MARTIN");
    const std::uint32_t maths = Matiere(1, "MATHS");
    const std::uint32_t c = CreerCours(1, maths, 4, MasqueDomaine, TypeStatutCours::EnseignementNormal,
                                       TypePeriodeCours::SemaineAB, 7);
    Lier(1, c, TypeGenreRessource::Professeur, martin);
    CreerCours(1, maths, 4, MasqueDomaine, TypeStatutCours::ConseilDeClasse, TypePeriodeCours::SemaineAB, 8);
    bool demande = false;
    ConseilsFusionCours().PlaceConseil = [&demande](const TArticleCours&, const TNetParametresFusion&) {
        demande = true;
        return 3u;
    };
    const IResultat r = Fusionner(2);
    ConseilsFusionCours() = {};
    EXPECT_FALSE(EstEchec(r)) << (r ? r->GetMessage().toStdString() : std::string());
    EXPECT_FALSE(demande);
    EXPECT_EQ(Cours(0).Nombre(), 0u);
    EXPECT_EQ(Relations(0).Nombre(), 0u);
    EXPECT_TRUE(options.Cours.PlacementsAFaire.empty());
}

} // namespace cas_FusionCoursTest
