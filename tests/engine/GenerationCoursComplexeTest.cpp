// The sessions of a complex course on a small school: the sessions each distribution mode prepares
// (and the courses a mode refuses), a course turned into a parent of one session per teacher with the
// part each teacher sees, the analysis of a parent's sessions, and the precisions of an older base now
// producing their sessions.
#include "../model/BaseCoursRessourcesTest.h"
#include "../model/BaseTablesRessourcesTest.h"

#include "engine/ContexteContraintesCours.h"
#include "engine/GenerationCoursComplexe.h"
#include "model/cours/ConversionPrecisionsAvant14.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinPrecisionAvant14.h"
#include "model/cours/WinRelationCours.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <gtest/gtest.h>

namespace cas_GenerationCoursComplexeTest {

using namespace testcoursressources;

// A school base that also holds the precision table of an older base.
class BaseAvecPrecisionsAvant14 : public testecole::BaseEcoleTest {
public:
    using BaseEcoleTest::BaseEcoleTest;
    TNetXi* TableXi(const QString& nom) override {
        if (nom == QStringLiteral("PRECISION") && precisions) return precisions.get();
        return BaseEcoleTest::TableXi(nom);
    }
    std::unique_ptr<TNetPrecisionAvant14> precisions;
};

class FabriqueBaseAvecPrecisions : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<BaseAvecPrecisionsAvant14>(numero);
    }
};

class GenerationCoursComplexe_ : public EcoleCoursRessources {
protected:
    std::shared_ptr<TCustomInstanciateurNetBase> FabriqueBases() override {
        return std::make_shared<FabriqueBaseAvecPrecisions>();
    }
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        InfosBaseDeSlot(0).DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
    }
    std::uint32_t CreerPartition(std::uint32_t classe, const QString& nom) {
        TArticlePartition a{};
        a.Nom = TypeChaineCourte12(nom);
        a.Classe = classe;
        std::uint32_t n = 0;
        EXPECT_FALSE(TablePartition(Base())->CreerArticle(a, n));
        return n;
    }
    std::uint32_t CreerPartie(std::uint32_t classe, std::uint32_t partition, const QString& nom) {
        TArticlePartieDeClasse a{};
        TNetPartieDeClasse::InitialiserArticlePartieDeClasse(a);
        a.Nom = TypeChaineCourte16(nom);
        a.Classe = classe;
        a.Partition = partition;
        std::uint32_t n = 0;
        EXPECT_FALSE(TablePartieDeClasse(Base())->CreerArticle(a, n));
        return n;
    }
    void CoursAvec(std::uint32_t partie, std::uint32_t prof) {
        const std::uint32_t c = CreerCours();
        Lier(c, Par, partie);
        Lier(c, Prof, prof);
    }
    // A course of Duree places (every week, or weeks A) for the teachers.
    std::uint32_t CoursDe(std::uint32_t duree, const std::vector<std::uint32_t>& profs,
                          TypePeriodeCours periode = TypePeriodeCours::SemaineAB) {
        const std::uint32_t c = CreerCours();
        TArticleCours a = Cours().Article(c);
        a.Duree = duree;
        a.Periode = periode;
        EXPECT_FALSE(Cours().ModifierArticle(c, a));
        for (const std::uint32_t p : profs)
            Lier(c, Prof, p);
        return c;
    }
    static std::unique_ptr<TPrecisionsCoursComplexe> Modele(std::uint32_t cours) {
        auto m = std::make_unique<TPrecisionsCoursComplexe>(cours, std::map<std::uint32_t, std::int32_t>{},
                                                            MasqueDomaine);
        m->Initialiser();
        return m;
    }
    // The sessions (place, length, periodicity) of a parent, with the teacher and the class parts of each.
    struct Seance {
        std::uint32_t debut, duree;
        TypePeriodeCours periode;
        std::uint32_t prof;
        std::vector<std::uint32_t> parties;
        bool operator==(const Seance&) const = default;
        friend std::ostream& operator<<(std::ostream& o, const Seance& s) {
            o << "{" << s.debut << "," << s.duree << "," << int(s.periode) << "," << s.prof << ",[";
            for (const std::uint32_t p : s.parties)
                o << p << " ";
            return o << "]}";
        }
    };
    std::vector<Seance> SeancesDe(std::uint32_t pere) {
        std::vector<Seance> r;
        TListeCours fils;
        TCours::ListeCoursFils(pere, fils);
        for (const std::uint32_t f : fils) {
            const TArticleCours a = Cours().Article(f);
            TCardinalDynArray profs, parties;
            ListeRessourcesDuCoursParGenre(f, Prof, MasqueDomaine, profs);
            ListeRessourcesDuCoursParGenre(f, Par, MasqueDomaine, parties);
            r.push_back({a.Place, a.Duree, a.Periode, profs.size() == 1 ? profs[0] : 0,
                         std::vector<std::uint32_t>(parties.begin(), parties.end())});
        }
        return r;
    }
};

TEST_F(GenerationCoursComplexe_, LesSeancesDeChaqueMode) {
    const std::uint32_t dupont = CreerProfesseur(QStringLiteral("DUPONT"), 1);
    using P = TypePeriodeCours;
    struct Attendue {
        std::uint32_t groupe, groupeProf;
        P periode;
        std::uint32_t debut, duree;
    };
    struct Cas {
        const char* nom;
        std::uint32_t duree;
        std::vector<std::uint32_t> profs;
        std::uint8_t mode;
        std::vector<Attendue> seances;
    };
    const Cas cas[] = {
        {"mode 1", 3, {martin, durand}, 1, {{0, 0, P::SemaineAB, 0, 3}, {1, 1, P::SemaineAB, 0, 3}}},
        {"mode 2, un professeur: deux séances",
         2,
         {martin},
         2,
         {{0, 0, P::SemaineA, 0, 2}, {1, 0, P::SemaineB, 0, 2}}},
        {"mode 2, deux professeurs",
         2,
         {martin, durand},
         2,
         {{0, 0, P::SemaineA, 0, 2},
          {1, 0, P::SemaineB, 0, 2},
          {1, 1, P::SemaineA, 0, 2},
          {0, 1, P::SemaineB, 0, 2}}},
        {"mode 3, un professeur", 3, {martin}, 3, {{0, 0, P::SemaineAB, 0, 1}, {1, 0, P::SemaineAB, 1, 2}}},
        // Three groups and 7 places: slots of 2, 2 and 3, each teacher's groups rotating.
        {"mode 3, trois groupes",
         7,
         {martin, durand, dupont},
         3,
         {{0, 0, P::SemaineAB, 0, 2},
          {1, 0, P::SemaineAB, 2, 2},
          {2, 0, P::SemaineAB, 4, 3},
          {1, 1, P::SemaineAB, 0, 2},
          {2, 1, P::SemaineAB, 2, 2},
          {0, 1, P::SemaineAB, 4, 3},
          {2, 2, P::SemaineAB, 0, 2},
          {0, 2, P::SemaineAB, 2, 2},
          {1, 2, P::SemaineAB, 4, 3}}},
        // Halves of 1 and 2 places.
        {"mode 4",
         3,
         {martin, durand},
         4,
         {{0, 0, P::SemaineA, 0, 1},
          {1, 0, P::SemaineA, 1, 2},
          {1, 0, P::SemaineB, 0, 1},
          {0, 0, P::SemaineB, 1, 2},
          {1, 1, P::SemaineA, 0, 1},
          {0, 1, P::SemaineA, 1, 2},
          {0, 1, P::SemaineB, 0, 1},
          {1, 1, P::SemaineB, 1, 2}}},
    };
    for (const Cas& k : cas) {
        const std::uint32_t cours = CoursDe(k.duree, k.profs);
        auto m = Modele(cours);
        TGenerateurSeancesCoursComplexe g;
        ASSERT_TRUE(g.Preparer(*m, k.mode)) << k.nom;
        ASSERT_EQ(g.Seances.size(), k.seances.size()) << k.nom;
        for (std::size_t i = 0; i < k.seances.size(); ++i) {
            const Attendue& e = k.seances[i];
            const TypeSeanceCoursComplexe& s = g.Seances[i];
            EXPECT_EQ(s.Groupe, e.groupe) << k.nom << " " << i;
            ASSERT_FALSE(s.Relations.empty()) << k.nom << " " << i;
            EXPECT_EQ(s.Relations.front(), m->Groupe(int(e.groupeProf)).RelationProf) << k.nom << " " << i;
            EXPECT_EQ(s.Periode, e.periode) << k.nom << " " << i;
            EXPECT_EQ(s.Debut, e.debut) << k.nom << " " << i;
            EXPECT_EQ(s.Duree, e.duree) << k.nom << " " << i;
        }
    }
}

TEST_F(GenerationCoursComplexe_, LesCoursQuUnModeRefuse) {
    const std::uint32_t dupont = CreerProfesseur(QStringLiteral("DUPONT"), 1);
    struct Cas {
        const char* nom;
        std::uint32_t duree;
        std::vector<std::uint32_t> profs;
        TypePeriodeCours periode;
        std::uint8_t mode;
    };
    const Cas cas[] = {
        {"mode 2 d'un cours de quinzaine", 2, {martin, durand}, TypePeriodeCours::SemaineA, 2},
        {"mode 2 à trois groupes", 2, {martin, durand, dupont}, TypePeriodeCours::SemaineAB, 2},
        {"mode 3 trop court pour trois groupes", 2, {martin, durand, dupont}, TypePeriodeCours::SemaineAB, 3},
        {"mode 3 d'une place", 1, {martin}, TypePeriodeCours::SemaineAB, 3},
        {"mode 4 d'une place", 1, {martin, durand}, TypePeriodeCours::SemaineAB, 4},
    };
    for (const Cas& k : cas) {
        const std::uint32_t cours = CoursDe(k.duree, k.profs, k.periode);
        auto m = Modele(cours);
        TGenerateurSeancesCoursComplexe g;
        EXPECT_THROW(g.Preparer(*m, k.mode), ERepartitionCoursComplexe) << k.nom;
        EXPECT_TRUE(g.Seances.empty()) << k.nom;
    }
    const std::uint32_t cours = CoursDe(2, {martin, durand});
    auto m = Modele(cours);
    TGenerateurSeancesCoursComplexe g;
    EXPECT_FALSE(g.Preparer(*m, 0));
}

TEST_F(GenerationCoursComplexe_, ChaqueProfesseurAUneSeanceAvecLaPartieQuIlVoit) {
    const std::uint32_t langues = CreerPartition(classeA, QStringLiteral("Langues"));
    const std::uint32_t x = CreerPartie(classeA, langues, QStringLiteral("6A-X"));
    const std::uint32_t y = CreerPartie(classeA, langues, QStringLiteral("6A-Y"));
    const std::uint32_t options = CreerPartition(classeB, QStringLiteral("Options"));
    const std::uint32_t u = CreerPartie(classeB, options, QStringLiteral("6B-U"));
    const std::uint32_t v = CreerPartie(classeB, options, QStringLiteral("6B-V"));
    CoursAvec(y, martin);
    CoursAvec(u, martin);
    CoursAvec(x, durand);
    CoursAvec(v, durand);
    // Placed at place 3, locked: placed and locked again once it has its sessions.
    const std::uint32_t cours = CoursDe(2, {martin, durand});
    Lier(cours, Cla, classeA);
    Lier(cours, Cla, classeB);
    TArticleCours a = Cours().Article(cours);
    a.Place = 3;
    a.Etat = TypeEtatCours::Impose;
    a.DomaineCours = MasqueDomaine;
    ASSERT_FALSE(Cours().ModifierArticle(cours, a));
    auto m = Modele(cours);
    EXPECT_EQ(RepartirCoursComplexe(*m, 1, true, false), 0);
    a = Cours().Article(cours);
    EXPECT_EQ(a.Parente, TypeParenteCours::CoursPere);
    EXPECT_EQ(a.ModeRepartitionReel, 1);
    EXPECT_EQ(a.Place, 3u);
    EXPECT_EQ(a.Etat, TypeEtatCours::Impose);
    using P = TypePeriodeCours;
    EXPECT_EQ(SeancesDe(cours), (std::vector<Seance>{{0, 2, P::SemaineAB, martin, {y, u}},
                                                     {0, 2, P::SemaineAB, durand, {x, v}}}));
    // Each session's students form a new group named by the base's pattern.
    TListeCours fils;
    TCours::ListeCoursFils(cours, fils);
    ASSERT_EQ(fils.size(), 2u);
    std::vector<QString> noms;
    for (const std::uint32_t f : fils) {
        const TRessourcesGroupeCours r = RessourcesGroupeDeCours(f);
        ASSERT_EQ(r.Groupes.size(), 1u);
        noms.push_back(NomDeGroupe(r.Groupes.front()));
        TypeIndicesParGenreRessource composition{};
        composition[std::size_t(Par)] = r.Parties;
        std::vector<std::uint32_t> groupes;
        ChercherGroupesDeComposition(composition, groupes);
        EXPECT_EQ(groupes, r.Groupes);
    }
    const QString motif = InfosBaseDeSlot(0).NommageGroupe.SuffixeNomAutoGroupes.toUpper();
    EXPECT_EQ(noms, (std::vector<QString>{QStringLiteral("6") + motif + QStringLiteral("1"),
                                          QStringLiteral("6") + motif + QStringLiteral("2")}));
    // The sessions cover the parent's teachers and its classes through the partitions' parts; same site
    // and subject everywhere.
    EXPECT_EQ(TGenerateurSeancesCoursComplexe::AnalyserSeances(cours), 7);
    EXPECT_EQ(AnalyseSeancesCoursComplexe()(cours), 7u);
}

TEST_F(GenerationCoursComplexe_, LeGroupeDesElevesDUnCours) {
    TArticleGroupe g{};
    GroupesBaseCourante()->InitialiserArticleGroupe(g);
    g.Nom = TypeChaineCourte16(QStringLiteral("6A"));
    std::uint32_t pris = 0;
    ASSERT_FALSE(GroupesBaseCourante()->CreerArticle(g, pris));
    const auto cours = [&](const std::vector<std::pair<TypeGenreRessource, std::uint32_t>>& ressources) {
        const std::uint32_t c = CreerCours();
        for (const auto& [genre, r] : ressources)
            Lier(c, genre, r);
        return c;
    };
    struct Cas {
        const char* nom;
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources;
        QString nomDonne;
        QString attendu; // empty: no group
    };
    const Cas cas[] = {
        {"une classe seule", {{Cla, classeA}}, QStringLiteral("X"), {}},
        {"le groupe existant de mêmes composantes",
         {{Cla, classeB}, {Par, partieA1}},
         {},
         QStringLiteral("LV2")},
        {"un nom pris", {{Cla, classeB}, {Par, partieA2}}, QStringLiteral("6A"), QStringLiteral("6A_1")},
        {"un nom pris encore",
         {{Cla, classeA}, {Cla, classeB}},
         QStringLiteral("6A"),
         QStringLiteral("6A_2")},
        {"des numéros", {{Par, partieA1}, {Par, partieA2}}, QStringLiteral("GR#"), QStringLiteral("GR1")},
        {"des numéros encore", {{Par, partieA1}}, QStringLiteral("GR#"), QStringLiteral("GR2")},
        {"des lettres", {{Par, partieA2}}, QStringLiteral("GR&"), QStringLiteral("GRA")},
        {"des lettres encore",
         {{Cla, classeA}, {Par, partieA1}},
         QStringLiteral("GR&"),
         QStringLiteral("GRB")},
        {"coupé à 16 caractères",
         {{Cla, classeA}, {Par, partieA2}},
         QStringLiteral("ABCDEFGHIJKLMNOPQR#"),
         QStringLiteral("ABCDEFGHIJKLMNO1")},
    };
    for (const Cas& k : cas) {
        const std::uint32_t c = cours(k.ressources);
        const std::uint32_t trouve = TGenerateurSeancesCoursComplexe::ChercherOuCreerGroupe(c, k.nomDonne, 0);
        if (k.attendu.isEmpty()) {
            EXPECT_EQ(trouve, 0u) << k.nom;
            continue;
        }
        ASSERT_NE(trouve, 0u) << k.nom;
        EXPECT_EQ(NomDeGroupe(trouve), k.attendu) << k.nom;
        // Found again by its components.
        EXPECT_EQ(TGenerateurSeancesCoursComplexe::ChercherOuCreerGroupe(cours(k.ressources), {}, 0), trouve)
            << k.nom;
    }
    // A part alone is named after itself when it starts with its class's name.
    QString nom;
    NomGroupePourRessources({{}, {partieA2}, {}}, {}, nom);
    EXPECT_EQ(nom, QStringLiteral("6A-2"));
    NomGroupePourRessources({{classeB}, {}, {}}, {}, nom);
    EXPECT_EQ(nom, QStringLiteral("6B"));
}

TEST_F(GenerationCoursComplexe_, QuandUnCoursABesoinDUnGroupe) {
    struct Cas {
        const char* nom;
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources;
        bool besoin;
    };
    // The fixture's group LV2 has class 6B and part 6A-1.
    const Cas cas[] = {
        {"une classe", {{Cla, classeA}}, false},
        {"deux classes", {{Cla, classeA}, {Cla, classeB}}, true},
        {"une partie", {{Par, partieA2}}, true},
        {"le groupe et ses composantes", {{Grp, groupe}, {Cla, classeB}, {Par, partieA1}}, false},
        {"le groupe et une autre classe",
         {{Grp, groupe}, {Cla, classeB}, {Par, partieA1}, {Cla, classeA}},
         true},
    };
    for (const Cas& k : cas) {
        const std::uint32_t c = CreerCours();
        for (const auto& [genre, r] : k.ressources)
            Lier(c, genre, r);
        EXPECT_EQ(CoursNecessiteGroupe(c, MasqueDomaine), k.besoin) << k.nom;
    }
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    Lier(pere, Cla, classeA);
    Lier(pere, Cla, classeB);
    EXPECT_FALSE(CoursNecessiteGroupe(pere, MasqueDomaine));
}

TEST_F(GenerationCoursComplexe_, LesDemiClassesDemandeesSontCreeesPuisDonneesAuxSeances) {
    // One class split in halves that do not exist yet: a halving partition of two halves is made.
    const std::uint32_t cours = CoursDe(2, {martin, durand});
    Lier(cours, Cla, classeA);
    const std::size_t partitionsAvant = PartitionsBaseCourante()->ListerPartitionsDeClasse(classeA).size();
    auto m = Modele(cours);
    EXPECT_EQ(RepartirCoursComplexe(*m, 1, true, false), 0);
    EXPECT_EQ(Cours().Article(cours).Parente, TypeParenteCours::CoursPere);
    const std::vector<std::uint32_t> partitions = PartitionsBaseCourante()->ListerPartitionsDeClasse(classeA);
    ASSERT_EQ(partitions.size(), partitionsAvant + 1);
    const std::uint32_t partition = partitions.back();
    TArticlePartition p{};
    ASSERT_TRUE(PartitionsBaseCourante()->LireArticle(partition, p));
    EXPECT_EQ(p.GenerationAutomatique, GenerationDedoublement);
    const std::vector<std::uint32_t> moities =
        PartiesDeClasseBaseCourante()->ListerPartiesDePartition(partition);
    ASSERT_EQ(moities.size(), 2u);
    std::vector<std::uint32_t> valeurs;
    for (const std::uint32_t x : moities) {
        TArticlePartieDeClasse a{};
        ASSERT_TRUE(TPartieDeClasse::LireArticle(x, a));
        EXPECT_EQ(a.GenerationAutomatique, GenerationDedoublement);
        valeurs.push_back(a.ValeurGeneration);
    }
    std::sort(valeurs.begin(), valeurs.end());
    EXPECT_EQ(valeurs, (std::vector<std::uint32_t>{1, 2}));
    // Each teacher's session has one half, not the same.
    const std::vector<Seance> seances = SeancesDe(cours);
    ASSERT_EQ(seances.size(), 2u);
    ASSERT_EQ(seances[0].parties.size(), 1u);
    ASSERT_EQ(seances[1].parties.size(), 1u);
    EXPECT_NE(seances[0].parties[0], seances[1].parties[0]);
    for (const Seance& s : seances)
        EXPECT_NE(std::find(moities.begin(), moities.end(), s.parties[0]), moities.end());
    EXPECT_EQ(TGenerateurSeancesCoursComplexe::AnalyserSeances(cours) & 1, 1);
}

TEST_F(GenerationCoursComplexe_, DesClassesPartageesSansPartitionRecoiventUnePartitionNouvelle) {
    const std::uint32_t cours = CoursDe(2, {martin, durand});
    Lier(cours, Cla, classeA);
    Lier(cours, Cla, classeB);
    auto m = Modele(cours);
    EXPECT_EQ(RepartirCoursComplexe(*m, 1, true, false), 0);
    const std::vector<Seance> seances = SeancesDe(cours);
    ASSERT_EQ(seances.size(), 2u);
    for (const std::uint32_t classe : {classeA, classeB}) {
        const std::vector<std::uint32_t> partitions =
            PartitionsBaseCourante()->ListerPartitionsDeClasse(classe);
        ASSERT_FALSE(partitions.empty());
        const std::vector<std::uint32_t> parties =
            PartiesDeClasseBaseCourante()->ListerPartiesDePartition(partitions.back());
        ASSERT_EQ(parties.size(), 2u) << classe;
        // One new part of the class in each session, with a name of its own.
        TArticlePartieDeClasse a0{}, a1{};
        ASSERT_TRUE(TPartieDeClasse::LireArticle(parties[0], a0));
        ASSERT_TRUE(TPartieDeClasse::LireArticle(parties[1], a1));
        EXPECT_NE(a0.Nom.VersChaine(), a1.Nom.VersChaine());
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(std::count(seances[i].parties.begin(), seances[i].parties.end(), parties[i]) +
                          std::count(seances[i].parties.begin(), seances[i].parties.end(), parties[1 - i]),
                      1)
                << classe << " " << i;
    }
}

TEST_F(GenerationCoursComplexe_, UneSeanceManquanteLaisseUneRessourceNonCouverte) {
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    TArticleCours a = Cours().Article(pere);
    a.Periode = TypePeriodeCours::SemaineAB;
    a.Duree = 2;
    ASSERT_FALSE(Cours().ModifierArticle(pere, a));
    Lier(pere, Prof, martin);
    Lier(pere, Prof, durand);
    const std::uint32_t seance =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, seance));
    a = Cours().Article(seance);
    a.Periode = TypePeriodeCours::SemaineAB;
    a.Place = 0;
    a.Duree = 2;
    ASSERT_FALSE(Cours().ModifierArticle(seance, a));
    Lier(seance, Prof, martin);
    // durand is in no session.
    EXPECT_EQ(TGenerateurSeancesCoursComplexe::AnalyserSeances(pere), 0);
    const std::uint32_t seance2 =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, seance2));
    a = Cours().Article(seance2);
    a.Periode = TypePeriodeCours::SemaineA;
    a.Place = 0;
    a.Duree = 2;
    ASSERT_FALSE(Cours().ModifierArticle(seance2, a));
    Lier(seance2, Prof, durand);
    // Weeks A only: durand is still missing on weeks B.
    EXPECT_EQ(TGenerateurSeancesCoursComplexe::AnalyserSeances(pere), 0);
    a.Periode = TypePeriodeCours::SemaineAB;
    ASSERT_FALSE(Cours().ModifierArticle(seance2, a));
    EXPECT_EQ(TGenerateurSeancesCoursComplexe::AnalyserSeances(pere) & 1, 1);
}

TEST_F(GenerationCoursComplexe_, LesPrecisionsDUneBaseAncienneProduisentLeursSeances) {
    auto& base = dynamic_cast<BaseAvecPrecisionsAvant14&>(Base());
    base.precisions = TNetPrecisionAvant14::CreerTable(base, VersionTest(13, 5), -1);
    ASSERT_TRUE(base.precisions);
    const std::uint32_t cours = CreerCours();
    const std::uint32_t pm = Lier(cours, Prof, martin), pd = Lier(cours, Prof, durand);
    Lier(cours, Par, partieA1);
    Lier(cours, Par, partieA2);
    for (const auto& [relation, partie] : {std::pair{pm, partieA1}, std::pair{pd, partieA2}}) {
        TArticlePrecision p{};
        p.RelationCoursRessource = relation;
        p.Cours = cours;
        p.Professeur = Relations().RessourceDeRelation(relation);
        p.Ressource = partie;
        p.GenreRessource = Par;
        std::uint32_t n = 0;
        ASSERT_FALSE(base.precisions->CreerArticle(p, n));
    }
    TArticleCours a = Cours().Article(cours);
    a.ModeRepartition = 1;
    ASSERT_FALSE(Cours().ModifierArticle(cours, a));
    // A course of one place whose old mode asks for consecutive slots: refused, and said so, without
    // stopping the caller (the conversion of a whole base goes on with the next course).
    TArticleCours court = a;
    court.Duree = 1;
    court.ModeRepartition = 2;
    ASSERT_FALSE(Cours().ModifierArticle(cours, court));
    EXPECT_FALSE(ConvertirPrecisionsDuCours(cours, false, false));
    EXPECT_EQ(Cours().Article(cours).Parente, TypeParenteCours::CoursSimple);
    ASSERT_FALSE(Cours().ModifierArticle(cours, a));
    ASSERT_TRUE(ConvertirPrecisionsDuCours(cours, false, false));
    a = Cours().Article(cours);
    EXPECT_EQ(a.Parente, TypeParenteCours::CoursPere);
    EXPECT_EQ(SeancesDe(cours), (std::vector<Seance>{{0, 2, a.Periode, martin, {partieA1}},
                                                     {0, 2, a.Periode, durand, {partieA2}}}));
}

} // namespace cas_GenerationCoursComplexeTest
