// Student management consistency on a real base, with scripted answers: the activation (the dialog of
// class parts with students in common, the mandatory links, the entered headcounts, the report and its
// extraction box), giving student management up, the removals from a class or a part, the student list
// filter and the extraction mark.
#include "model/eleves/WinGestionEleve.h"

#include "BaseEcoleTest.h"

#include "core/Dictionnaire.h"
#include "core/ModulesLangue.h"
#include "database/BasesOuvertes.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/eleves/WinEleve.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace cas_GestionEleveTest {

// Every question and display recorded; the answers scripted.
struct InterfaceScriptee : IInterfaceGestionEleve {
    std::vector<QString> questions;
    std::deque<int> reponses; // then No
    int reponseCase = ReponseNonGestionEleve;
    bool cocherCase = false, cocherInformation = false, validerDialogue = false;
    std::function<void(TTablesPartiesElevesEnCommun&)> choix;
    std::vector<QString> informations, affichages;
    std::vector<TPaireParties> pairesVues;
    std::vector<TElevePaireParties> elevesVus;
    bool dialogue = false;
    int rafraichi = 0;

    int Confirmer(const QString& texte) override {
        questions.push_back(texte);
        if (reponses.empty()) return ReponseNonGestionEleve;
        const int r = reponses.front();
        reponses.pop_front();
        return r;
    }
    int ConfirmerAvecCase(const QString& texte, const QString& legende, bool& coche) override {
        questions.push_back(texte + QStringLiteral(" | ") + legende);
        EXPECT_FALSE(coche);
        coche = cocherCase;
        return reponseCase;
    }
    void InformerAvecCase(const QString& texte, const QString& legende, bool& coche) override {
        informations.push_back(texte + QStringLiteral(" | ") + legende);
        EXPECT_FALSE(coche);
        coche = cocherInformation;
    }
    bool AfficherPartiesElevesEnCommun(TTablesPartiesElevesEnCommun& tables) override {
        dialogue = true;
        pairesVues = tables.Paires;
        elevesVus = tables.Eleves;
        if (choix) choix(tables);
        return validerDialogue;
    }
    void AllerAAffichage(const QString& groupe, const QString& onglet) override {
        affichages.push_back(groupe + QLatin1Char('/') + onglet);
    }
    int RafraichirListeEleves() override {
        ++rafraichi;
        return 5;
    }
};

class GestionEleve : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        DemarrerProgramme();
        // Each key's text is its own name, the counted ones followed by their number.
        ASSERT_TRUE(langues_.isValid());
        QByteArray pack;
        for (const char* cle :
             {"WinAffEleveCoherenceGestionEleve", "WinAffEleveAucunCoursDepositionne",
              "WinAffEleveUnCoursDepositionne", "WinAffEleveAucunCoursModifie", "WinAffEleveUnCoursModifie",
              "WinAffEleveAucunGroupeModifie", "WinAffEleveUnGroupeModifie",
              "WinAffEleveExtraireDonneesSurGestionEleve", "WinEleveConfirmerRemplacementEffectifSaisi",
              "WinEleveConfirmerSuppressionEffectifSaisi", "WinEleveAbandonDefinitif",
              "WinEleveSupprimerEleves", "WinEleveConfirmersuppressionTousEleves",
              "WinEleveSupprimerDelegues", "WinEleveSupprimerEleveDeSaClasse",
              "WinEleveSupprimerEleveDeLaPartie"})
            pack += QByteArray("<chaine cle=\"") + cle + "\">" + cle + "</chaine>";
        for (const char* cle : {"WinAffEleveNbCoursDepositionnes", "WinAffEleveNbCoursModifies",
                                "WinAffEleveNbGroupesModifies"})
            pack += QByteArray("<chaine cle=\"") + cle + "\">" + cle + " %0:d</chaine>";
        const QString chemin = QDir(langues_.path()).filePath(QStringLiteral("gestion.lng"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pack);
        f.close();
        TChangementDeLangue::DefinirDossierLangues(langues_.path());
        ASSERT_TRUE(TChangementDeLangue::ChangerLangue(chemin));
    }
    static void TearDownTestSuite() {
        FinaliserDictionnaire();
        TChangementDeLangue::Reinitialiser();
        TChangementDeLangue::DefinirDossierLangues({});
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    static inline QTemporaryDir langues_;
    QTemporaryDir dossier;
    InterfaceScriptee ui;
    std::uint32_t classe = 0, a1 = 0, a2 = 0, a3 = 0, groupe = 0;
    std::uint32_t lea = 0, tom = 0, zoe = 0; // lea in A1 and A2, tom in A1, zoe (a delegate) in A3

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("gestion.zef")));
        InfosBaseDeSlot(0).InfosGestionEleves.GererEleves = 1;
        ui = InterfaceScriptee{};
        DefinirInterfaceGestionEleve(&ui);
        classe = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
        a1 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("A1"), classe);
        a2 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("A2"), classe);
        a3 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("A3"), classe);
        lea = Eleve("LEA", false, {a1, a2});
        tom = Eleve("TOM", false, {a1});
        zoe = Eleve("ZOE", true, {a3});
        TArticleGroupe g;
        TableGroupe(Base())->InitialiserArticleGroupe(g);
        g.Nom = QStringLiteral("LV2");
        g.Effectif = 24;
        ASSERT_EQ(TableGroupe(Base())->CreerArticle(g, groupe), nullptr);
        for (std::uint32_t p : {a1, a2}) {
            TArticleRelationGroupeComposante c{0, groupe, p,
                                               std::uint8_t(TypeGenreRessource::PartieDivision)};
            std::uint32_t n = 0;
            ASSERT_EQ(TableRelationGroupeComposante(Base())->CreerArticle(c, n), nullptr);
        }
        ModifierEffectifs(30, 15);
        ASSERT_NE(classe * a1 * a2 * a3 * lea * tom * zoe, 0u);
    }
    void TearDown() override {
        DefinirInterfaceGestionEleve(nullptr);
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    static TNetBase& Base() { return *ObtenirNetBase(0); }
    static TNetRelationRessourceEleve& Membres() { return *TableRelationRessourceEleve(Base()); }
    static TNetRelationPartiesDeClasse& Liens() { return *TableRelationPartiesDeClasse(Base()); }

    std::uint32_t Eleve(const char* nom, bool delegue, std::vector<std::uint32_t> parties) {
        TArticleEleve a;
        TableEleve(Base())->InitialiserArticleEleve(a);
        a.Nom = QString::fromLatin1(nom);
        a.EstDelegue = delegue;
        std::uint32_t n = 0;
        EXPECT_EQ(TableEleve(Base())->CreerArticle(a, n), nullptr);
        Inscrire(n, TypeGenreRessource::Classe, classe);
        for (std::uint32_t p : parties)
            Inscrire(n, TypeGenreRessource::PartieDivision, p);
        return n;
    }
    void Inscrire(std::uint32_t eleve, TypeGenreRessource genre, std::uint32_t ressource) {
        EXPECT_NE(ExecuterEtRetourner(std::make_unique<TOrdreCreerRelationRessourceEleve>(
                                          Membres(), ressource, eleve, genre, ModeFaire),
                                      false),
                  0u);
    }
    void Lier(std::uint32_t p, std::uint32_t q, bool obligatoire) {
        for (auto [x, y] : {std::pair{p, q}, std::pair{q, p}}) {
            TArticleRelationPartiesDeClasse r{0, x, y, obligatoire, false};
            std::uint32_t n = 0;
            ASSERT_EQ(Liens().CreerArticle(r, n), nullptr);
        }
    }
    void ModifierEffectifs(std::uint32_t effectifClasse, std::uint32_t effectifPartie) {
        TArticleClasse c = HandlesClasse[0]->Article(classe);
        c.Effectif = effectifClasse;
        ASSERT_EQ(HandlesClasse[0]->ModifierArticle(classe, c), nullptr);
        for (std::uint32_t p : {a1, a2, a3}) {
            TArticlePartieDeClasse a = TablePartieDeClasse(Base())->Article(p);
            a.Effectif = effectifPartie;
            ASSERT_EQ(TablePartieDeClasse(Base())->ModifierArticle(p, a), nullptr);
        }
    }
    // (class, A1, A2, A3, group) headcounts.
    std::vector<std::uint32_t> Effectifs() {
        std::vector<std::uint32_t> e{HandlesClasse[0]->Article(classe).Effectif};
        for (std::uint32_t p : {a1, a2, a3})
            e.push_back(TablePartieDeClasse(Base())->Article(p).Effectif);
        e.push_back(TableGroupe(Base())->Article(groupe).Effectif);
        return e;
    }
    // -1 no link, else its Obligatoire flag (both directions must agree).
    int Lien(std::uint32_t p, std::uint32_t q) {
        const std::uint32_t n = Liens().NumeroRelationPartiesDeClasse(p, q);
        const std::uint32_t m = Liens().NumeroRelationPartiesDeClasse(q, p);
        if (n == 0 || m == 0) return n == 0 && m == 0 ? -1 : -2;
        const bool o = Liens().Article(n).Obligatoire;
        return o == Liens().Article(m).Obligatoire ? int(o) : -3;
    }
    bool Dans(std::uint32_t eleve, TypeGenreRessource genre, std::uint32_t ressource) {
        return Membres().EleveDansRessource(eleve, genre, ressource);
    }
    bool DansGroupe(std::uint32_t partie) {
        return TableRelationGroupeComposante(Base())->ExisteRelationGroupeComposante(
            groupe, TypeGenreRessource::PartieDivision, partie);
    }
};

TEST_F(GestionEleve, ReportChoosesEachLineFormIndependently) {
    struct Cas {
        std::vector<std::uint32_t> deposes, modifies, groupes;
        QString lignes;
    };
    const Cas cas[] = {
        {{},
         {7},
         {1, 2, 3},
         "WinAffEleveAucunCoursDepositionne\r\nWinAffEleveUnCoursModifie\r\nWinAffEleveNbGroupesModifies 3"},
        {{4, 5},
         {},
         {9},
         "WinAffEleveNbCoursDepositionnes 2\r\nWinAffEleveAucunCoursModifie\r\nWinAffEleveUnGroupeModifie"},
        {{4},
         {1, 2, 3, 4},
         {},
         "WinAffEleveUnCoursDepositionne\r\nWinAffEleveNbCoursModifies 4\r\nWinAffEleveAucunGroupeModifie"},
    };
    for (const Cas& c : cas) {
        TGestionEleve compte;
        compte.CoursDeposes.insert(c.deposes.begin(), c.deposes.end());
        compte.CoursModifies.insert(c.modifies.begin(), c.modifies.end());
        compte.GroupesModifies.insert(c.groupes.begin(), c.groupes.end());
        QString texte;
        compte.Bilan(texte);
        EXPECT_EQ(texte, QStringLiteral("WinAffEleveCoherenceGestionEleve\r\n") + c.lignes);
        EXPECT_EQ(compte.AvecCoursModifies(), !c.deposes.empty() || !c.modifies.empty());
        EXPECT_EQ(compte.AvecGroupesModifies(), !c.groupes.empty());
        EXPECT_TRUE(compte.AvecModifications());
    }
    EXPECT_FALSE(TGestionEleve().AvecModifications());
}

TEST_F(GestionEleve, ActivationWithoutCommonUnlinkedPartsMakesSharedLinksMandatory) {
    // A1-A2 linked but optional (they share lea); A1-A3 linked (no student in common). No unlinked pair
    // shares a student: no dialog.
    Lier(a1, a2, false);
    Lier(a1, a3, false);
    ASSERT_TRUE(ActiverGestionEleves(false));
    EXPECT_FALSE(ui.dialogue);
    EXPECT_EQ(Lien(a1, a2), 1);
    EXPECT_EQ(Lien(a1, a3), 0);
    EXPECT_EQ(ui.questions, std::vector<QString>{"WinEleveConfirmerSuppressionEffectifSaisi"});
    EXPECT_EQ(Effectifs(), (std::vector<std::uint32_t>{30, 15, 15, 15, 24})) << "answered No";
    EXPECT_TRUE(ui.informations.empty());
    EXPECT_EQ(GestionEleveCourante, nullptr);
    EXPECT_EQ(TablesPartiesElevesEnCommun(), nullptr);
    EXPECT_EQ(InfosBaseDeSlot(0).InfosGestionEleves.GererEleves, 1);

    // Yes: every entered headcount goes.
    Lier(a2, a3, false);
    ui.questions.clear();
    ui.reponses = {ReponseOuiGestionEleve};
    ASSERT_TRUE(ActiverGestionEleves(false));
    EXPECT_EQ(Effectifs(), (std::vector<std::uint32_t>{0, 0, 0, 0, 0}));
}

TEST_F(GestionEleve, ReplacementQuestionNamesTheDataSource) {
    Lier(a1, a2, true);
    ServicesCoursGestionEleve().LibelleSourceEleves = [] { return QStringLiteral("SIECLE"); };
    ActiverGestionEleves(true);
    ServicesCoursGestionEleve().LibelleSourceEleves = {};
    EXPECT_EQ(ui.questions, std::vector<QString>{"WinEleveConfirmerRemplacementEffectifSaisi SIECLE ?"});
}

TEST_F(GestionEleve, DialogListsUnlinkedPartsWithStudentsInCommon) {
    // A1 and A2 share lea and are not linked: a heading and one pair.
    ASSERT_TRUE(VerifierPartiesElevesEnCommun());
    EXPECT_TRUE(ui.dialogue);
    ASSERT_EQ(ui.pairesVues.size(), 2u);
    EXPECT_EQ(ui.pairesVues[0].Classe, classe);
    EXPECT_EQ(ui.pairesVues[0].Partie1, 0u);
    EXPECT_EQ(ui.pairesVues[1].Partie1, a1);
    EXPECT_EQ(ui.pairesVues[1].Partie2, a2);
    EXPECT_EQ(ui.pairesVues[1].Etat, 1u);
    // tom only in part 1 (2), lea in both (3).
    ASSERT_EQ(ui.elevesVus.size(), 2u);
    EXPECT_EQ(std::tuple(ui.elevesVus[0].Paire, ui.elevesVus[0].Etat, ui.elevesVus[0].Eleve),
              std::tuple(1u, 2, tom));
    EXPECT_EQ(std::tuple(ui.elevesVus[1].Paire, ui.elevesVus[1].Etat, ui.elevesVus[1].Eleve),
              std::tuple(1u, 3, lea));
    EXPECT_EQ(TablesPartiesElevesEnCommun(), nullptr) << "freed after the dialog";
    // Closed without validating: student management is off again, nothing else changes.
    EXPECT_EQ(InfosBaseDeSlot(0).InfosGestionEleves.GererEleves, 0);
    EXPECT_EQ(Lien(a1, a2), -1);
    EXPECT_TRUE(DansGroupe(a2));

    // Without a user interface there is no dialog, and nothing changes.
    InfosBaseDeSlot(0).InfosGestionEleves.GererEleves = 1;
    DefinirInterfaceGestionEleve(nullptr);
    EXPECT_FALSE(VerifierPartiesElevesEnCommun());
    EXPECT_EQ(InfosBaseDeSlot(0).InfosGestionEleves.GererEleves, 1);
    DefinirInterfaceGestionEleve(&ui);

    // Once linked, nothing to show.
    Lier(a1, a2, false);
    ui.dialogue = false;
    EXPECT_FALSE(VerifierPartiesElevesEnCommun());
    EXPECT_FALSE(ui.dialogue);
}

TEST_F(GestionEleve, ValidatedLinkTakesPartTwoOutOfSharedGroups) {
    struct Cas {
        const char* nom;
        std::uint32_t etatLea; // the user's choice for lea (3 = stays in both)
        int lienAttendu;       // Obligatoire of the new link
        bool leaDansA2;
    };
    const Cas cas[] = {
        {"lea stays in both parts: the link stays mandatory", 3, 1, true},
        {"lea leaves part 2: the link becomes optional", 2, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TearDown();
        SetUp();
        ui.validerDialogue = true;
        ui.cocherInformation = true;
        ui.reponses = {ReponseOuiGestionEleve /* lea leaves, when asked */, ReponseNonGestionEleve};
        ui.choix = [&](TTablesPartiesElevesEnCommun& t) {
            t.Paires[1].Etat = 2;
            for (auto& e : t.Eleves)
                if (e.Eleve == lea) e.EtatChoisi = c.etatLea;
        };
        ASSERT_TRUE(ActiverGestionEleves(false));
        EXPECT_EQ(Lien(a1, a2), c.lienAttendu);
        EXPECT_EQ(Dans(lea, TypeGenreRessource::PartieDivision, a2), c.leaDansA2);
        EXPECT_TRUE(Dans(lea, TypeGenreRessource::PartieDivision, a1));
        EXPECT_TRUE(DansGroupe(a1));
        EXPECT_FALSE(DansGroupe(a2));
        ASSERT_EQ(ui.informations.size(), 1u);
        EXPECT_EQ(ui.informations[0],
                  "WinAffEleveCoherenceGestionEleve\r\nWinAffEleveAucunCoursDepositionne\r\nWinAffEleveAucunC"
                  "oursModifie"
                  "\r\nWinAffEleveUnGroupeModifie | WinAffEleveExtraireDonneesSurGestionEleve");
        // Ticked with only a group changed: the group is marked, the groups' tab opens.
        EXPECT_TRUE(TableGroupe(Base())->Article(groupe).EstExtrait);
        EXPECT_EQ(ui.affichages, std::vector<QString>{"ZEFANNUEL/GROUPE"});
        EXPECT_EQ(GestionEleveCourante, nullptr);
    }
}

TEST_F(GestionEleve, ValidatedLinkTakesPartTwoOutOfSharedCourses) {
    TNetCours& cours = *TableCours(Base());
    TNetRelationCoursRessource& relations = *TableRelationCoursRessource(Base());
    const auto creerCours = [&](TypeParenteCours parente, std::vector<std::uint32_t> parties) {
        TArticleCours a;
        cours.InitialiserArticleCours(a);
        a.Duree = 2;
        a.Parente = parente;
        TDomaine::InclureIntervalle(a.DomainePotentiel, 1, 20);
        std::uint32_t n = 0;
        EXPECT_FALSE(cours.CreerArticle(a, n));
        for (std::uint32_t p : parties) {
            TArticleRelationCoursRessource r;
            relations.InitialiserRelationCoursRessource(r);
            r.Cours = n;
            r.GenreRessource = TypeGenreRessource::PartieDivision;
            r.Composante = p;
            TDomaine::InclureIntervalle(r.DomaineRelation, 1, 20);
            std::uint32_t m = 0;
            EXPECT_FALSE(relations.CreerArticle(r, m));
        }
        return n;
    };
    const std::uint32_t commun = creerCours(TypeParenteCours::CoursSimple, {a1, a2});
    const std::uint32_t fils = creerCours(TypeParenteCours::CoursFils, {a1, a2});
    const std::uint32_t seul = creerCours(TypeParenteCours::CoursSimple, {a2});
    const auto aA2 = [&](std::uint32_t c) {
        return relations.NumeroRelationCoursRessource(c, TypeGenreRessource::PartieDivision, a2) != 0;
    };
    ui.validerDialogue = true;
    ui.cocherInformation = true;
    ui.choix = [](TTablesPartiesElevesEnCommun& t) { t.Paires[1].Etat = 2; };
    ASSERT_TRUE(ActiverGestionEleves(false));
    EXPECT_FALSE(aA2(commun));
    EXPECT_FALSE(aA2(fils));
    EXPECT_TRUE(aA2(seul));
    // The child course left part 2 but is not counted, nor marked.
    ASSERT_EQ(ui.informations.size(), 1u);
    EXPECT_EQ(
        ui.informations[0],
        "WinAffEleveCoherenceGestionEleve\r\nWinAffEleveAucunCoursDepositionne\r\nWinAffEleveUnCoursModifie"
        "\r\nWinAffEleveUnGroupeModifie | WinAffEleveExtraireDonneesSurGestionEleve");
    EXPECT_TRUE(cours.Article(commun).EstExtrait);
    EXPECT_FALSE(cours.Article(fils).EstExtrait);
    EXPECT_FALSE(cours.Article(seul).EstExtrait);
    EXPECT_EQ(ui.affichages, std::vector<QString>{"ZEFANNUEL/COURS"});
}

// Part 2 also enters a course of part 1 through a group it shares with part 3: the group leaves the
// course (a simple course, and the child of a parent course), part 2's own record goes, part 3 stays.
TEST_F(GestionEleve, PartTwoLeavesTheGroupsThroughWhichItEntersPartOnesCourses) {
    TNetCours& cours = *TableCours(Base());
    TNetRelationCoursRessource& relations = *TableRelationCoursRessource(Base());
    TArticleGroupe g;
    TableGroupe(Base())->InitialiserArticleGroupe(g);
    g.Nom = QStringLiteral("LATIN");
    std::uint32_t latin = 0;
    ASSERT_EQ(TableGroupe(Base())->CreerArticle(g, latin), nullptr);
    for (std::uint32_t p : {a2, a3}) {
        TArticleRelationGroupeComposante c{0, latin, p, std::uint8_t(TypeGenreRessource::PartieDivision)};
        std::uint32_t n = 0;
        ASSERT_EQ(TableRelationGroupeComposante(Base())->CreerArticle(c, n), nullptr);
    }
    const auto lier = [&](std::uint32_t c, TypeGenreRessource genre, std::uint32_t ressource) {
        TArticleRelationCoursRessource r;
        relations.InitialiserRelationCoursRessource(r);
        r.Cours = c;
        r.GenreRessource = genre;
        r.Composante = ressource;
        r.DomaineRelation = TDomaine{};
        TDomaine::InclureIntervalle(r.DomaineRelation, 1, 20);
        std::uint32_t m = 0;
        EXPECT_FALSE(relations.CreerArticle(r, m));
    };
    const auto creerCours = [&](TypeParenteCours parente) {
        TArticleCours a;
        cours.InitialiserArticleCours(a);
        a.Duree = 2;
        a.Parente = parente;
        TDomaine::InclureIntervalle(a.DomainePotentiel, 1, 20);
        std::uint32_t n = 0;
        EXPECT_FALSE(cours.CreerArticle(a, n));
        return n;
    };
    const auto dans = [&](std::uint32_t c, TypeGenreRessource genre, std::uint32_t ressource) {
        return relations.NumeroRelationCoursRessource(c, genre, ressource) != 0;
    };
    const std::uint32_t simple = creerCours(TypeParenteCours::CoursSimple);
    for (auto [genre, r] :
         {std::pair{TypeGenreRessource::PartieDivision, a1}, std::pair{TypeGenreRessource::Groupe, latin},
          std::pair{TypeGenreRessource::PartieDivision, a2},
          std::pair{TypeGenreRessource::PartieDivision, a3}})
        lier(simple, genre, r);
    // A hook left empty would leave the group in the course.
    ASSERT_TRUE(ServicesCoursGestionEleve().RetirerDesGroupesDuCours);
    TGestionEleve compte;
    GestionEleveCourante = &compte;
    RetirerPartieDesCoursCommuns(a1, a2);
    GestionEleveCourante = nullptr;
    EXPECT_FALSE(dans(simple, TypeGenreRessource::Groupe, latin));
    EXPECT_FALSE(dans(simple, TypeGenreRessource::PartieDivision, a2));
    EXPECT_TRUE(dans(simple, TypeGenreRessource::PartieDivision, a3));
    EXPECT_TRUE(dans(simple, TypeGenreRessource::PartieDivision, a1));
    EXPECT_EQ(compte.CoursModifies, std::set<std::uint32_t>{simple});

    // Through the hook directly: a parent course's children lose the group too.
    const std::uint32_t pere = creerCours(TypeParenteCours::CoursPere);
    const std::uint32_t fils = creerCours(TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, fils));
    lier(fils, TypeGenreRessource::Groupe, latin);
    lier(fils, TypeGenreRessource::PartieDivision, a3);
    ServicesCoursGestionEleve().RetirerDesGroupesDuCours(pere, a2);
    EXPECT_FALSE(dans(fils, TypeGenreRessource::Groupe, latin));
    EXPECT_TRUE(dans(fils, TypeGenreRessource::PartieDivision, a3));
}

TEST_F(GestionEleve, CoursesOfPartOneClashingWithPartTwoAreDeposited) {
    TNetCours& cours = *TableCours(Base());
    TNetRelationCoursRessource& relations = *TableRelationCoursRessource(Base());
    TDomaine semaines;
    TDomaine::InclureIntervalle(semaines, 1, 20);
    const auto creerCours = [&](std::uint32_t partie, std::uint32_t place) {
        TArticleCours a;
        cours.InitialiserArticleCours(a);
        a.Duree = 2;
        a.DomainePotentiel = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(cours.CreerArticle(a, n));
        TArticleRelationCoursRessource r;
        relations.InitialiserRelationCoursRessource(r);
        r.Cours = n;
        r.GenreRessource = TypeGenreRessource::PartieDivision;
        r.Composante = partie;
        r.DomaineRelation = semaines;
        std::uint32_t m = 0;
        EXPECT_FALSE(relations.CreerArticle(r, m));
        // Placed by hand: the placement itself is not under test.
        TArticleCours place_ = cours.Article(n);
        place_.Etat = TypeEtatCours::Pose;
        place_.Place = place;
        place_.DomaineCours = semaines;
        EXPECT_FALSE(cours.ModifierArticle(n, place_));
        return n;
    };
    const std::uint32_t c1 = creerCours(a1, 10);
    const std::uint32_t c2 = creerCours(a2, 11); // overlaps c1's second place
    const std::uint32_t c3 = creerCours(a1, 40); // nothing of A2 there
    TGestionEleve compte;
    GestionEleveCourante = &compte;
    DeposerCoursEnConflit(a1, a1);
    EXPECT_TRUE(compte.CoursDeposes.empty()) << "the same part twice does nothing";
    DeposerCoursEnConflit(a1, a2);
    GestionEleveCourante = nullptr;
    EXPECT_EQ(compte.CoursDeposes, std::set<std::uint32_t>{c1});
    EXPECT_FALSE(EtatCoursPlace(cours.Article(c1).Etat));
    EXPECT_TRUE(EtatCoursPlace(cours.Article(c2).Etat));
    EXPECT_TRUE(EtatCoursPlace(cours.Article(c3).Etat));
}

// Two children of one placed parent on the same places: the child of part 1 clashes with its sibling of
// part 2, and the parent leaves the grid with its children; an imposed course that clashes leaves too.
TEST_F(GestionEleve, ClashesThroughASiblingChildOrWithAnImposedCourseAreDeposited) {
    TNetCours& cours = *TableCours(Base());
    TNetRelationCoursRessource& relations = *TableRelationCoursRessource(Base());
    TDomaine semaines;
    TDomaine::InclureIntervalle(semaines, 1, 20);
    const auto creerCours = [&](TypeParenteCours parente, std::uint32_t partie, TypeEtatCours etat,
                                std::uint32_t place) {
        TArticleCours a;
        cours.InitialiserArticleCours(a);
        a.Duree = 2;
        a.Parente = parente;
        a.DomainePotentiel = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(cours.CreerArticle(a, n));
        if (partie != 0) {
            TArticleRelationCoursRessource r;
            relations.InitialiserRelationCoursRessource(r);
            r.Cours = n;
            r.GenreRessource = TypeGenreRessource::PartieDivision;
            r.Composante = partie;
            r.DomaineRelation = semaines;
            std::uint32_t m = 0;
            EXPECT_FALSE(relations.CreerArticle(r, m));
        }
        // Placed by hand: the placement itself is not under test.
        TArticleCours p = cours.Article(n);
        p.Etat = etat;
        p.Place = place;
        p.DomaineCours = etat == TypeEtatCours::APoser ? TDomaine{} : semaines;
        EXPECT_FALSE(cours.ModifierArticle(n, p));
        return n;
    };
    const std::uint32_t pere = creerCours(TypeParenteCours::CoursPere, 0, TypeEtatCours::Pose, 20);
    const std::uint32_t fils1 = creerCours(TypeParenteCours::CoursFils, a1, TypeEtatCours::Pose, 0);
    const std::uint32_t fils2 = creerCours(TypeParenteCours::CoursFils, a2, TypeEtatCours::Pose, 0);
    ASSERT_TRUE(CreerRelationCours(pere, fils1));
    ASSERT_TRUE(CreerRelationCours(pere, fils2));
    const std::uint32_t impose = creerCours(TypeParenteCours::CoursSimple, a1, TypeEtatCours::Impose, 40);
    creerCours(TypeParenteCours::CoursSimple, a2, TypeEtatCours::Pose, 41);
    TGestionEleve compte;
    GestionEleveCourante = &compte;
    DeposerCoursEnConflit(a1, a2);
    GestionEleveCourante = nullptr;
    EXPECT_EQ(compte.CoursDeposes, (std::set<std::uint32_t>{pere, impose}));
    EXPECT_FALSE(EtatCoursPlace(cours.Article(pere).Etat));
    EXPECT_FALSE(EtatCoursPlace(cours.Article(impose).Etat));
}

TEST_F(GestionEleve, GivingUpStudentManagement) {
    struct Cas {
        const char* nom;
        int reponseCase;
        bool coche;
        int reponseSuppression;
        bool resultat, elevesSupprimes, liensOptionnels;
    };
    const Cas cas[] = {
        {"cancelled", ReponseNonGestionEleve, true, ReponseOuiGestionEleve, false, false, false},
        {"box not ticked", ReponseOuiGestionEleve, false, ReponseOuiGestionEleve, true, false, true},
        {"ticked, deletion refused", ReponseOuiGestionEleve, true, ReponseNonGestionEleve, true, false, true},
        {"ticked, deletion accepted", ReponseOuiGestionEleve, true, ReponseOuiGestionEleve, true, true,
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TearDown();
        SetUp();
        Lier(a1, a2, true);
        ui.reponseCase = c.reponseCase;
        ui.cocherCase = c.coche;
        ui.reponses = {c.reponseSuppression};
        EXPECT_EQ(AbandonnerGestionEleves(), c.resultat);
        EXPECT_EQ(ui.questions.front(), "WinEleveAbandonDefinitif | WinEleveSupprimerEleves");
        EXPECT_EQ(ui.questions.size(), c.reponseCase == ReponseOuiGestionEleve && c.coche ? 2u : 1u);
        EXPECT_EQ(TableEleve(Base())->LireArticle(lea, *std::make_unique<TArticleEleve>()),
                  !c.elevesSupprimes);
        EXPECT_TRUE(TableEleve(Base())->LireArticle(zoe, *std::make_unique<TArticleEleve>()))
            << "delegates stay";
        EXPECT_EQ(Lien(a1, a2), c.liensOptionnels ? 0 : 1);
    }
}

TEST_F(GestionEleve, RemovingAStudentFromHisClassOrPartAsksFirst) {
    // A delegate's question starts with the delegate warning.
    RetirerEleveDeSaClasse(zoe);
    EXPECT_EQ(ui.questions.back(), "WinEleveSupprimerDelegues WinEleveSupprimerEleveDeSaClasse");
    EXPECT_TRUE(Dans(zoe, TypeGenreRessource::Classe, classe)) << "answered No";

    ui.reponses = {ReponseOuiGestionEleve};
    RetirerEleveDeSaClasse(lea);
    EXPECT_EQ(ui.questions.back(), "WinEleveSupprimerEleveDeSaClasse");
    EXPECT_FALSE(Dans(lea, TypeGenreRessource::Classe, classe));
    EXPECT_FALSE(Dans(lea, TypeGenreRessource::PartieDivision, a1))
        << "leaving the class is leaving its parts";

    // Asked even without a class; Yes then changes nothing.
    ui.questions.clear();
    ui.reponses = {ReponseOuiGestionEleve};
    RetirerEleveDeSaClasse(lea);
    EXPECT_EQ(ui.questions.size(), 1u);

    // Not a member of the part: no question.
    ui.questions.clear();
    RetirerEleveDeLaPartie(tom, a2);
    EXPECT_TRUE(ui.questions.empty());
    ui.reponses = {ReponseNonGestionEleve, ReponseOuiGestionEleve};
    RetirerEleveDeLaPartie(tom, a1);
    EXPECT_TRUE(Dans(tom, TypeGenreRessource::PartieDivision, a1));
    RetirerEleveDeLaPartie(tom, a1);
    EXPECT_FALSE(Dans(tom, TypeGenreRessource::PartieDivision, a1));
    EXPECT_TRUE(Dans(tom, TypeGenreRessource::Classe, classe));
    EXPECT_EQ(ui.questions,
              (std::vector<QString>{"WinEleveSupprimerEleveDeLaPartie", "WinEleveSupprimerEleveDeLaPartie"}));
}

TEST_F(GestionEleve, StudentListFilterReset) {
    struct Cas {
        int cas;
        std::uint8_t genre;
        std::int32_t valeur;
        bool reinitialise;
    };
    const Cas cas[] = {
        {1, 1, 2, false}, {1, 1, 0, false}, {1, 0, 1, true}, {2, 1, 1, false}, {2, 1, 0, false},
        {2, 2, 1, true},  {2, 1, 2, true},  {3, 1, 0, true}, {0, 2, 7, false}, {4, 2, 7, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.cas << " " << int(c.genre) << " " << c.valeur);
        TypeInfosGestionEleves& infos = InfosBaseDeSlot(0).InfosGestionEleves;
        infos.GenreListeEleves = c.genre;
        infos.RessourceListeEleves = c.valeur;
        ui.rafraichi = 0;
        EXPECT_EQ(ReinitialiserFiltreListeEleves(c.cas), c.reinitialise ? 5 : 0);
        EXPECT_EQ(ui.rafraichi, c.reinitialise ? 1 : 0);
        EXPECT_EQ(infos.GenreListeEleves, c.reinitialise ? 0 : c.genre);
        EXPECT_EQ(infos.RessourceListeEleves, c.reinitialise ? -1 : c.valeur);
        EXPECT_EQ(infos.GererEleves, 1) << "the switch itself is untouched";
    }
}

TEST_F(GestionEleve, ExtractionMarkOfTheCurrentStudent) {
    TNetEleve& eleves = *TableEleve(Base());
    eleves.Handle()->XiLire(tom);
    EXPECT_FALSE(MarquerEleveExtrait(true)) << "the walk goes on";
    EXPECT_TRUE(eleves.Article(tom).EstExtrait);
    EXPECT_FALSE(eleves.Article(lea).EstExtrait);
    MarquerEleveExtrait(false);
    EXPECT_FALSE(eleves.Article(tom).EstExtrait);
}

} // namespace cas_GestionEleveTest
