// Groups and their components: file layouts (current and older), idents of the components through the
// table their kind names, load-time verifiers, walks, the groups of a class, the contract rule and the
// relations interface of the resource dispatch.
#include "model/ressources/WinGroupe.h"
#include "model/ressources/RelationsRessourcesEcole.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include "BaseTablesRessourcesTest.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinDivisionGEP.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

namespace cas_WinGroupeTest {

constexpr int Slot = 3;
constexpr auto Classe = TypeGenreRessource::Classe;
constexpr auto Partie = TypeGenreRessource::PartieDivision;

QByteArray EcrireSection(TNetXi& t) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    t.Ecrire(f);
    return octets;
}

class GroupeTest : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetReferenceTest niveaux{base, QStringLiteral("NIVEAU")};
    TNetReferenceTest etablissements{base, QStringLiteral("ETABLISSEMENT")};
    TNetReferenceTest partitions{base, QStringLiteral("PARTITION")};
    TNetContrat contrats{base};
    TNetDivisionGEP divisions{base};
    TNetClasse classes{base};
    TNetPartieDeClasse parties{base, Slot};
    TNetGroupe groupes{base, Slot};
    TNetRelationGroupeComposante relations{base, Slot};
    std::uint32_t contratDefaut = 0;

    void SetUp() override {
        AffecterBaseCourante(Slot);
        for (TNetXi* t : std::initializer_list<TNetXi*>{&contrats, &divisions, &classes, &parties, &groupes,
                                                        &relations}) {
            base.Enregistrer(*t);
            t->Initialiser();
            t->CreerXi();
        }
        contratDefaut = Contrat(QString());
        groupes.CreerArticlesParDefaut();
        Classe0(QString()); // the default class
    }
    void TearDown() override { AffecterBaseCourante(0); }

    std::uint32_t Contrat(const QString& code) {
        TArticleContrat a{};
        a.Code = code;
        std::uint32_t n = 0;
        EXPECT_EQ(contrats.CreerArticle(a, n), nullptr);
        return n;
    }
    std::uint32_t Division(const QString& nom, std::uint32_t contrat) {
        TArticleDivisionGEP a{};
        a.Nom = nom;
        a.Contrat = contrat;
        std::uint32_t n = 0;
        EXPECT_EQ(divisions.CreerArticle(a, n), nullptr);
        return n;
    }
    std::uint32_t Classe0(const QString& nom, std::uint32_t division = 0, std::uint32_t niveau = 0) {
        TArticleClasse a{};
        a.Nom = nom;
        a.DivisionGEP = division;
        a.Niveau = niveau;
        std::uint32_t n = 0;
        EXPECT_EQ(classes.CreerArticle(a, n), nullptr);
        return n;
    }
    std::uint32_t PartieDe(std::uint32_t classe, const QString& nom) {
        TArticlePartieDeClasse a{};
        a.Nom = nom;
        a.Classe = classe;
        std::uint32_t n = 0;
        EXPECT_EQ(parties.CreerArticle(a, n), nullptr);
        return n;
    }
    std::uint32_t Groupe(const QString& nom, const std::function<void(TArticleGroupe&)>& modifier = {}) {
        TArticleGroupe a;
        groupes.InitialiserArticleGroupe(a);
        a.Nom = nom;
        if (modifier) modifier(a);
        std::uint32_t n = 0;
        EXPECT_EQ(groupes.CreerArticle(a, n), nullptr) << nom.toStdString();
        return n;
    }
    std::uint32_t Lien(std::uint32_t groupe, TypeGenreRessource genre, std::uint32_t composante) {
        TArticleRelationGroupeComposante a{0, groupe, composante, std::uint8_t(genre)};
        std::uint32_t n = 0;
        EXPECT_EQ(relations.CreerArticle(a, n), nullptr);
        return n;
    }
    QString Verifier(TNetXi& t) {
        TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = t.VerifierDonnee(&o);
        return r ? r->GetMessage() : QString();
    }
};

// ---- Layouts ----

TEST_F(GroupeTest, EcritureEtRelectureConserventGroupesEtComposantes) {
    // Numbers and idents differ: a deleted class and a deleted group before the ones used.
    ASSERT_EQ(classes.SupprimerArticle(Classe0(QStringLiteral("X"))), nullptr);
    ASSERT_EQ(groupes.SupprimerArticle(Groupe(QStringLiteral("Y"))), nullptr);
    const std::uint32_t c6A = Classe0(QStringLiteral("6A"));
    const std::uint32_t c6B = Classe0(QStringLiteral("6B"));
    PartieDe(c6B, QStringLiteral("inutile"));
    const std::uint32_t p6B = PartieDe(c6B, QStringLiteral("6B-1"));
    const std::uint32_t prive = Contrat(QStringLiteral("3"));
    const std::uint32_t langues = Groupe(QStringLiteral("Langues"), [&](TArticleGroupe& a) {
        a.Effectif = 24;
        a.CreeParRepartition = true;
        a.Niveau = niveaux.Ajouter(QStringLiteral("6e"));
        a.NomGroupeGEP = QStringLiteral("LV2 ESP");
        a.Contrat = prive;
        a.NomTALISEN = QStringLiteral("Espagnol Œuvre");
    });
    Lien(langues, Classe, c6A);
    Lien(langues, Partie, p6B);

    const QByteArray sectionGroupes = EcrireSection(groupes);
    const QByteArray sectionRelations = EcrireSection(relations);
    // Counter, count, then 13-byte records holding the group's ident and the component's ident in its
    // own table.
    ASSERT_EQ(sectionRelations.size(), 8 + 2 * 13);
    std::map<std::uint8_t, std::uint32_t> identsComposantes;
    for (int i = 0; i < 2; ++i) {
        const int d = 8 + 13 * i;
        EXPECT_EQ(LireU32Test(sectionRelations, d + 4), groupes.IdentDeGroupe(langues));
        identsComposantes[std::uint8_t(sectionRelations[d + 12])] = LireU32Test(sectionRelations, d + 8);
    }
    EXPECT_EQ(identsComposantes[2], classes.IdentDeClasse(c6A));
    EXPECT_EQ(identsComposantes[3], parties.IdentDePartieDeClasse(p6B));
    EXPECT_NE(classes.IdentDeClasse(c6A), parties.IdentDePartieDeClasse(p6B));
    EXPECT_EQ(sectionGroupes.size(), 8 + 2 * 123);

    // Read back into fresh tables of another base that shares the referenced tables.
    BaseRessourcesTest autre;
    for (TNetXi* t : std::initializer_list<TNetXi*>{&niveaux, &contrats, &classes, &parties})
        autre.Enregistrer(*t);
    TNetGroupe groupes2(autre);
    TNetRelationGroupeComposante relations2(autre);
    for (TNetXi* t : std::initializer_list<TNetXi*>{&groupes2, &relations2}) {
        autre.Enregistrer(*t);
        t->Initialiser();
        t->CreerXi();
    }
    LireSectionTest(groupes2, sectionGroupes);
    LireSectionTest(relations2, sectionRelations);
    ASSERT_EQ(groupes2.Nombre(), 2u);
    std::uint32_t lu = 0;
    ASSERT_TRUE(groupes2.ChercherParNom(TypeChaineCourte16(QStringLiteral("Langues")), lu));
    const TArticleGroupe a = groupes2.Article(lu), b = groupes.Article(langues);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(groupes2.CompteurIdent(), groupes.CompteurIdent());
    const TGenreRessourceEtNumeroDynArray attendu = {{2, c6A}, {3, p6B}};
    EXPECT_EQ(relations2.ComposantesDeGroupe(lu), attendu);
}

TEST_F(GroupeTest, AnciennesDispositionsLues) {
    const std::uint32_t contrat = Contrat(QStringLiteral("2"));
    struct Cas {
        TypeVersion version;
        int taille;
        bool avecContrat;
        bool avecTalisen;
    };
    const Cas cas[] = {{VersionTest(11, 0, 0, 9), 60, false, false},
                       {VersionTest(13, 5), 64, true, false},
                       {VersionTest(14, 0, 98, 3), 84, true, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.taille);
        QByteArray r(c.taille, '\0');
        EcrireU32Test(r, 0, 7);
        EcrireAnsiTest(r, 4,
                       QByteArray("Gr\x9c"
                                  "2")); // "Grœ2" in Windows-1252
        EcrireU32Test(r, 24, 18);
        r[28] = 1;
        EcrireAnsiTest(r, 40, QByteArray("GEP"));
        if (c.avecContrat) EcrireU32Test(r, 60, contrats.IdentDeContrat(contrat));
        if (c.avecTalisen) EcrireAnsiTest(r, 64, QByteArray("T\xe9l"));
        TNetGroupe t(base);
        t.AffecterVersionLue(c.version);
        t.Initialiser();
        t.CreerXi();
        LireSectionTest(t, SectionTest(9, {r}));
        ASSERT_EQ(t.Nombre(), 2u); // with the default group made after loading
        const std::uint32_t lu = t.NumeroDeGroupeParIdent(7);
        ASSERT_NE(lu, 0u);
        const TArticleGroupe a = t.Article(lu);
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("Grœ2"));
        EXPECT_EQ(a.Effectif, 18u);
        EXPECT_TRUE(a.CreeParRepartition);
        EXPECT_EQ(a.NomGroupeGEP.VersChaine(), QStringLiteral("GEP"));
        EXPECT_EQ(a.Contrat, c.avecContrat ? contrat : contratDefaut);
        EXPECT_EQ(a.NomTALISEN.VersChaine(), c.avecTalisen ? QStringLiteral("Tél") : QString());
        // The file's counter is 9: the default group takes the next ident.
        EXPECT_EQ(t.Article(t.NumeroDeGroupeParDefaut()).Ident, 10u);
        EXPECT_EQ(t.CompteurIdent(), 10u);
    }
}

TEST_F(GroupeTest, AncienneRelationDeSeizeOctets) {
    const std::uint32_t classe = Classe0(QStringLiteral("4C"));
    const std::uint32_t groupe = Groupe(QStringLiteral("G"));
    QByteArray r(16, '\0');
    EcrireU32Test(r, 0, 3);
    EcrireU32Test(r, 4, groupes.IdentDeGroupe(groupe));
    EcrireU32Test(r, 8, classes.IdentDeClasse(classe));
    r[12] = 2;
    TNetRelationGroupeComposante t(base);
    t.AffecterVersionLue(VersionTest(14, 0, 98));
    t.Initialiser();
    t.CreerXi();
    LireSectionTest(t, SectionTest(3, {r}));
    ASSERT_EQ(t.Nombre(), 1u);
    const TArticleRelationGroupeComposante a = t.Article(t.TousLesNumeros().front());
    EXPECT_EQ(a.NumeroGroupe, groupe);
    EXPECT_EQ(a.NumeroComposante, classe);
    EXPECT_EQ(a.GenreComposante, 2u);
}

// ---- Names and default group ----

TEST_F(GroupeTest, GroupeParDefautEtNomsUniques) {
    const std::uint32_t defaut = groupes.NumeroDeGroupeParDefaut();
    ASSERT_NE(defaut, 0u);
    groupes.CreerArticlesParDefaut(); // nothing more when it exists
    EXPECT_EQ(groupes.Nombre(), 1u);
    EXPECT_EQ(NumeroDeGroupeParDefaut(), defaut);
    EXPECT_TRUE(TGroupe::EstSansNom(defaut));
    EXPECT_EQ(groupes.Article(defaut).Contrat, contratDefaut);

    const std::uint32_t g = Groupe(QStringLiteral("Latin"));
    TArticleGroupe doublon;
    groupes.InitialiserArticleGroupe(doublon);
    doublon.Nom = QStringLiteral("LATIN");
    std::uint32_t n = 0;
    groupes.CreerArticle(doublon, n);
    EXPECT_EQ(groupes.Nombre(), 2u) << "a name differing only in case is refused";
    std::uint32_t trouve = 0;
    EXPECT_FALSE(TGroupe::ChercherParNom(QStringLiteral("LATIN"), trouve)) << "byte equality";
    EXPECT_TRUE(TGroupe::ChercherParNom(QStringLiteral("Latin"), trouve));
    EXPECT_EQ(trouve, g);
    EXPECT_EQ(IdentDeGroupe(g), groupes.Article(g).Ident);
    EXPECT_EQ(NumeroDeGroupeParIdent(IdentDeGroupe(g)), g);
    EXPECT_EQ(TGroupe::NombreDOccurences(g), 1);
    EXPECT_EQ(TGroupe::NombreDOccurences(999), 0);
    QString talisen;
    TGroupe::NomTALISEN(g, talisen);
    EXPECT_EQ(talisen, QStringLiteral("Latin"));
    EXPECT_EQ(TNetGroupe::TexteEffectif(0), QStringLiteral("-"));
    EXPECT_EQ(groupes.NomsDeGroupes({g, defaut}), QStringLiteral("Latin, "));
    EXPECT_EQ(groupes.DumpGroupe(77, 1, QString(), 3, false), QStringLiteral("   Groupe N°77 inconnu"));
}

// ---- Verifiers ----

TEST_F(GroupeTest, VerificateursReparentLeGroupe) {
    const std::uint32_t inconnu = 999;
    struct Cas {
        const char* nom;
        std::function<void(TArticleGroupe&)> modifier;
        QString erreur, correction;
        std::function<void(const TArticleGroupe&)> attendu;
    };
    Groupe(QStringLiteral("G1"));
    const Cas cas[] = {
        {"N", [&](TArticleGroupe& a) { a.Niveau = inconnu; },
         QStringLiteral("NumeroNiveau incorrect pour le Groupe "),
         QStringLiteral("Affectation niveau par defaut pour le Groupe "),
         [](const TArticleGroupe& a) { EXPECT_EQ(a.Niveau, 0u); }},
        {"P",
         [&](TArticleGroupe& a) {
             a.GroupeGEP = inconnu;
             a.NomGroupeGEP = QStringLiteral("X");
         },
         QStringLiteral("NumeroGroupeGEP incorrect pour le Groupe "),
         QStringLiteral("Affectation groupeGEP par défuat pour le Groupe "),
         [](const TArticleGroupe& a) {
             EXPECT_EQ(a.GroupeGEP, 0u);
             EXPECT_EQ(a.NomGroupeGEP.Longueur, 0);
         }},
        {"C", [&](TArticleGroupe& a) { a.Contrat = inconnu; },
         QStringLiteral("NumeroContrat incorrect pour le Groupe "),
         QStringLiteral("Correction NumeroContrat pour le Groupe "),
         [&](const TArticleGroupe& a) { EXPECT_EQ(a.Contrat, contratDefaut); }},
        {" G2 ",
         {},
         QStringLiteral("Le nom du groupe contient des espaces "),
         QStringLiteral("Correction Nom pour groupe "),
         [](const TArticleGroupe& a) { EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("G2")); }},
        {" G1",
         {},
         QStringLiteral("Le groupe courant existe déjà sans espaces "),
         QStringLiteral("Correction Nom pour groupe "),
         [](const TArticleGroupe& a) { EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("G1_1")); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t g = Groupe(QString::fromUtf8(c.nom), c.modifier);
        const QString trace =
            QStringLiteral("Groupe : N°%1; Nom = '%2';").arg(g).arg(QString::fromUtf8(c.nom));
        const QString journal = Verifier(groupes);
        EXPECT_TRUE(journal.contains(c.erreur + trace)) << journal.toStdString();
        EXPECT_TRUE(journal.contains(c.correction + QStringLiteral("Groupe : N°%1;").arg(g)))
            << journal.toStdString();
        ASSERT_TRUE(groupes.GroupeExiste(g));
        c.attendu(groupes.Article(g));
        EXPECT_EQ(Verifier(groupes), QString()) << "mended";
    }
}

TEST_F(GroupeTest, VerificateursDesComposantesSuppriment) {
    const std::uint32_t classe = Classe0(QStringLiteral("5A"));
    const std::uint32_t classeDefaut = classes.NumeroDeClasseParDefaut();
    const std::uint32_t partie = PartieDe(classe, QStringLiteral("5A-1"));
    const std::uint32_t g = Groupe(QStringLiteral("G"));
    const std::uint32_t defaut = groupes.NumeroDeGroupeParDefaut();
    struct Cas {
        std::uint32_t groupe;
        TypeGenreRessource genre;
        std::uint32_t composante;
        QString erreur; // '' : kept
    };
    const Cas cas[] = {
        {g, Classe, classe, {}},
        {g, Partie, partie, {}},
        {555, Classe, classe, QStringLiteral("NumeroGroupe incorrect pour le RelationGroupeComposante ")},
        {defaut, Classe, classe, QStringLiteral("NumeroGroupe incorrect pour le RelationGroupeComposante ")},
        {g, TypeGenreRessource::Salle, 1,
         QStringLiteral("GenreComposante incorrecte pour le RelationGroupeComposante ")},
        {g, Classe, classeDefaut,
         QStringLiteral("NumeroComposante incorrecte pour le RelationGroupeComposante ")},
        {g, Partie, 444, QStringLiteral("NumeroComposante incorrecte pour le RelationGroupeComposante ")},
    };
    std::vector<std::uint32_t> numeros;
    for (const Cas& c : cas)
        numeros.push_back(Lien(c.groupe, c.genre, c.composante));
    const QString journal = Verifier(relations);
    for (std::size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(i);
        const QString trace = QStringLiteral("RelationGroupeComposante : N°%1;").arg(numeros[i]);
        EXPECT_EQ(relations.Handle()->XiExiste(numeros[i]), cas[i].erreur.isEmpty());
        if (cas[i].erreur.isEmpty()) continue;
        EXPECT_TRUE(journal.contains(cas[i].erreur + trace)) << journal.toStdString();
        EXPECT_TRUE(journal.contains(QStringLiteral("Suppression du RelationGroupeComposante ") + trace));
    }
}

// ---- Walks ----

TEST_F(GroupeTest, ParcoursDesComposantesEtDesGroupes) {
    const std::uint32_t c3 = Classe0(QStringLiteral("3A"), 0, 4);
    const std::uint32_t c4 = Classe0(QStringLiteral("4A"), 0, 3);
    const std::uint32_t p1 = PartieDe(c3, QStringLiteral("3A-1")), p2 = PartieDe(c3, QStringLiteral("3A-2"));
    const std::uint32_t g = Groupe(QStringLiteral("G")), h = Groupe(QStringLiteral("H"));
    Lien(g, Partie, p2);
    Lien(g, Classe, c3);
    Lien(g, Partie, p1);
    Lien(h, Classe, c3);
    Lien(h, Classe, c4);

    // Kinds other than a class or a class part have no groups: the treatment is not called.
    int appels = 0;
    EXPECT_FALSE(ParcourirGroupesDeComposante(TypeGenreRessource::Salle, c3, [&](std::uint32_t) {
        ++appels;
        return false;
    }));
    EXPECT_EQ(appels, 0);
    std::vector<std::uint32_t> vus;
    EXPECT_FALSE(ParcourirGroupesDeComposante(Classe, c3, [&](std::uint32_t groupe) {
        EXPECT_EQ(groupes.Handle()->XiNumeroCourant(), groupe);
        vus.push_back(groupe);
        return false;
    }));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{g, h}));

    // A treatment that deletes the current relation does not stop the walk; cursors are kept.
    relations.Handle()->XiLire(1);
    std::vector<TGenreRessourceEtNumero> composantes;
    EXPECT_FALSE(ParcourirComposantesDeGroupe(g, [&](TypeParcoursRessource& p) {
        composantes.push_back({std::uint8_t(p.Genre), p.Numero});
        EXPECT_EQ(p.NombreDOccurences, 1);
        return relations.SupprimerArticle(relations.Handle()->XiNumeroCourant()) != nullptr;
    }));
    const std::vector<TGenreRessourceEtNumero> attendu = {{2, c3}, {3, p1}, {3, p2}};
    EXPECT_EQ(composantes, attendu);
    EXPECT_EQ(NombreComposantesDeGroupe(g), 0u);

    // Two parts of a class and the class itself: the class once; classes ascending.
    Lien(g, Partie, p1);
    Lien(g, Partie, p2);
    Lien(g, Classe, c3);
    std::vector<std::uint32_t> classesVues;
    EXPECT_TRUE(ParcourirClassesDeGroupe(g, [&](std::uint32_t c) {
        classesVues.push_back(c);
        EXPECT_EQ(classes.Handle()->XiNumeroCourant(), c);
        return true; // stops at once
    }));
    EXPECT_EQ(classesVues, (std::vector<std::uint32_t>{c3}));
    EXPECT_EQ(NombreClassesDeGroupe(g), 1u);
    EXPECT_EQ(relations.NombreComposantesDeGroupeParGenre(Partie, g), 2u);
    EXPECT_EQ(NombreClassesDeGroupe(h), 2u);
    EXPECT_TRUE(TGroupe::AComposantes(h));
    std::vector<std::uint32_t> partiesDeG;
    TGroupe::ListerPartiesComposantes(g, partiesDeG);
    EXPECT_EQ(partiesDeG, (std::vector<std::uint32_t>{p1, p2}));

    // Level: the greatest among the classes, 1 at least.
    ASSERT_TRUE(groupes.Handle()->XiLire(h));
    EXPECT_EQ(groupes.NiveauMaxDesClassesDuGroupeCourant(), 4u);
    ASSERT_TRUE(groupes.Handle()->XiLire(groupes.NumeroDeGroupeParDefaut()));
    EXPECT_EQ(groupes.NiveauMaxDesClassesDuGroupeCourant(), 1u);

    // Same composition, whatever the order the components were added in.
    const std::uint32_t k = Groupe(QStringLiteral("K"));
    Lien(k, Classe, c4);
    EXPECT_FALSE(GroupesEgaux(h, k));
    Lien(k, Classe, c3);
    EXPECT_TRUE(GroupesEgaux(h, k));
    std::vector<std::uint32_t> memes;
    TypeIndicesParGenreRessource composition;
    composition[std::size_t(Classe)] = {c3, c4};
    ChercherGroupesDeComposition(composition, memes);
    EXPECT_EQ(memes, (std::vector<std::uint32_t>{h, k}));
}

TEST_F(GroupeTest, GroupesDeClasseAvecEtSansPartiesEtDoublons) {
    const std::uint32_t c = Classe0(QStringLiteral("2A"));
    const std::uint32_t autre = Classe0(QStringLiteral("2B"));
    const std::uint32_t p1 = PartieDe(c, QStringLiteral("2A-1")), p2 = PartieDe(c, QStringLiteral("2A-2"));
    const std::uint32_t pAutre = PartieDe(autre, QStringLiteral("2B-1"));
    const std::uint32_t a = Groupe(QStringLiteral("A")), b = Groupe(QStringLiteral("B"));
    const std::uint32_t d = Groupe(QStringLiteral("D")), e = Groupe(QStringLiteral("E"));
    Lien(a, Classe, c);
    Lien(b, Partie, p1);
    Lien(a, Partie, p2);
    Lien(d, Partie, p2);
    Lien(b, Partie, p2);
    Lien(e, Partie, pAutre);
    struct Cas {
        bool avecParties, avecDoublons;
        TCardinalDynArray attendu;
    };
    const Cas cas[] = {
        {false, false, {a}}, {false, true, {a}}, {true, false, {a, b, d}}, {true, true, {a, b, a, b, d}}};
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.avecParties * 2 + x.avecDoublons);
        TCardinalDynArray liste = {42};
        GroupesDeClasse(c, x.avecParties, liste, x.avecDoublons);
        EXPECT_EQ(liste, x.attendu);
    }
}

// ---- Contract rule ----

TEST_F(GroupeTest, RegleDuContratDuGroupe) {
    const std::uint32_t public_ = Contrat(QStringLiteral("1"));
    const std::uint32_t sous = Contrat(QStringLiteral("3"));
    const std::uint32_t autre = Contrat(QStringLiteral("4"));
    struct Cas {
        const char* nom;
        std::vector<std::uint32_t> contratsDivisions; // 0: a class without a GEP division
        std::uint32_t contratGroupe;
        bool coherent;
        std::uint32_t attendu;
    };
    const std::uint32_t defaut = contratDefaut;
    const Cas cas[] = {
        {"accord", {public_, public_}, public_, true, public_},
        {"accord, groupe sans contrat", {public_, public_}, defaut, false, public_},
        {"desaccord", {public_, autre}, public_, false, defaut},
        {"classe sans division", {public_, 0}, public_, false, defaut},
        {"contrat 3 garde le sien", {sous, sous}, autre, true, sous},
        {"autre contrat refuse", {public_}, autre, false, public_},
        {"sans classes", {}, defaut, false, defaut},
    };
    int i = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t g =
            Groupe(QStringLiteral("R%1").arg(++i), [&](TArticleGroupe& a) { a.Contrat = c.contratGroupe; });
        int j = 0;
        for (std::uint32_t contrat : c.contratsDivisions) {
            const QString nom = QStringLiteral("R%1-%2").arg(i).arg(++j);
            const std::uint32_t division = contrat != 0 ? Division(nom, contrat) : 0;
            Lien(g, Classe, Classe0(nom, division));
        }
        ASSERT_TRUE(groupes.Handle()->XiLire(g));
        std::uint32_t attendu = 12345;
        EXPECT_EQ(groupes.ContratGroupeCoherent(attendu), c.coherent);
        EXPECT_EQ(attendu, c.attendu);
        EXPECT_EQ(groupes.ContratGroupeCoherentPourCode3(), c.coherent && c.attendu == sous);
    }
    // The verifier mends the group whose classes agree on a contract other than its own.
    const std::uint32_t g = Groupe(QStringLiteral("Z"), [&](TArticleGroupe& a) { a.Contrat = autre; });
    Lien(g, Classe, Classe0(QStringLiteral("Z1"), Division(QStringLiteral("Z1"), public_)));
    const QString journal = Verifier(groupes);
    EXPECT_TRUE(journal.contains(
        QStringLiteral("NumeroContrat incorrect vis à vis des composants du groupe Groupe : N°%1;").arg(g)))
        << journal.toStdString();
    EXPECT_EQ(groupes.Article(g).Contrat, public_);
}

// ---- The relations interface of the resource dispatch ----

TEST_F(GroupeTest, InterfaceDesRelationsEtGenreGroupe) {
    const std::uint32_t c = Classe0(QStringLiteral("1S"));
    const std::uint32_t p = PartieDe(c, QStringLiteral("1S-1"));
    const std::uint32_t g = Groupe(QStringLiteral("G"));
    Lien(g, Partie, p);
    Lien(g, Classe, c);
    TRelationsRessourcesEcole r;
    EXPECT_TRUE(r.GroupeAComposante(g, Classe, c));
    EXPECT_TRUE(r.GroupeAComposante(g, Partie, p));
    EXPECT_FALSE(r.GroupeAComposante(g, Partie, c));
    const TGenreRessourceEtNumeroDynArray attendu = {{2, c}, {3, p}};
    EXPECT_EQ(r.ComposantesDuGroupe(g), attendu);
    EXPECT_EQ(r.ClasseDePartie(p), c);
    EXPECT_EQ(r.ClasseDePartie(999), 0u);
    EXPECT_FALSE(r.ExisteRelationPartiesDeClasse(p, p));
    EXPECT_EQ(r.GroupeDeSallesEnglobant(1), 0u);

    EnregistrerServicesGroupe();
    const TRessource& genre = ClasseDeRessource(TypeGenreRessource::Groupe);
    EXPECT_TRUE(genre.Existe(g));
    EXPECT_FALSE(genre.Existe(999));
    EXPECT_TRUE(genre.EstSansNom(groupes.NumeroDeGroupeParDefaut()));
    EXPECT_EQ(genre.NombreDOccurences(g), 1);
    EXPECT_EQ(NumeroDeRessourceParDefaut(TypeGenreRessource::Groupe), groupes.NumeroDeGroupeParDefaut());
    EXPECT_EQ(IdentDeRessource(TypeGenreRessource::Groupe, g), groupes.IdentDeGroupe(g));
}

} // namespace cas_WinGroupeTest
