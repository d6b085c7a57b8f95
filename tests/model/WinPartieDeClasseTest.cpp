#include "model/ressources/WinPartieDeClasse.h"
#include "database/RegistreDependants.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include "BaseTablesRessourcesTest.h"
#include "database/BasesOuvertes.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace cas_WinPartieDeClasseTest {

using G = TypeGenreRessource;

std::vector<std::uint32_t> Trie(std::vector<std::uint32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::int32_t Code(const IResultat& r, std::int32_t module) {
    const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
    if (!c) return 0;
    EXPECT_EQ(c->GetModule(), module);
    return c->GetCode();
}

class PartiesTest : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetReferenceTest calendriers{base, QStringLiteral("CALENDRIER")};
    TNetReferenceTest etablissements{base, QStringLiteral("ETABLISSEMENT")};
    TNetReferenceTest niveaux{base, QStringLiteral("NIVEAU")};
    TNetReferenceTest divisions{base, QStringLiteral("DIVISIONGEP")};
    TNetReferenceTest civilites{base, QStringLiteral("CIVILITE")};
    TNetReferenceTest disciplines{base, QStringLiteral("DISCIPLINE")};
    TNetReferenceTest statuts{base, QStringLiteral("STATUT")};
    TNetReferenceTest matieres{base, QStringLiteral("MATIERE")};
    TNetReferenceTest eleves{base, QStringLiteral("ELEVE")};
    TNetProfesseur profs{base};
    TNetClasse classes{base, 0};
    TNetPartition partitions{base, 0};
    TNetPartieDeClasse parties{base, 0};
    TNetRelationRessourceEleve relations{base, 0};

    void SetUp() override {
        ReinitialiserServicesTablesRessources();
        etablissements.Ajouter(QStringLiteral("Collège"));
        civilites.Ajouter(QString());
        disciplines.Ajouter(QString());
        statuts.Ajouter(QString());
        TServicesTablesRessources& s = ServicesTablesRessources();
        s.NumeroParDefaut = [](INetBaseTables&, const QString& t) -> std::uint32_t {
            return t == QStringLiteral("MATIERE") ? 0 : 1;
        };
        s.LibelleReference = [this](INetBaseTables&, const QString& t, std::uint32_t n) {
            return t == QStringLiteral("MATIERE") ? matieres.Article(n).Nom.VersChaine() : QString();
        };
        for (TNetXi* t :
             std::initializer_list<TNetXi*>{&profs, &classes, &partitions, &parties, &relations}) {
            base.Enregistrer(*t);
            t->Initialiser();
            t->CreerXi();
        }
        profs.CreerArticlesParDefaut();
        classes.CreerArticlesParDefaut();
        parties.CreerArticlesParDefaut();
        AffecterBaseCourante(0);
        EnregistrerServicesPartieDeClasse();
    }
    void TearDown() override {
        EnregistrerRessource(G::PartieDivision, nullptr);
        ReinitialiserServicesTablesRessources();
        OublierReglesDependants(QStringLiteral("PARTIEDECLASSE"), QStringLiteral("essai"));
    }

    std::uint32_t Classe(const QString& nom) {
        TArticleClasse a;
        classes.InitialiserArticleClasse(a);
        a.Nom = nom;
        std::uint32_t n = 0;
        EXPECT_EQ(classes.CreerArticle(a, n), nullptr);
        return n;
    }
    std::uint32_t Partition(std::uint32_t classe, const QString& nom, std::uint32_t couleur = 0) {
        TArticlePartition a;
        partitions.InitialiserArticlePartition(a);
        a.Classe = classe;
        a.Nom = nom;
        a.CouleurParties = couleur;
        std::uint32_t n = 0;
        EXPECT_EQ(partitions.CreerArticle(a, n), nullptr);
        return n;
    }
    std::uint32_t Partie(const QString& nom, std::uint32_t classe, std::uint32_t partition) {
        TOrdreCreerPartieDeClasse o(parties, nom, classe, partition, false, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr) << nom.toStdString();
        return o.GetArticleCree();
    }
    // A record stored as it is, without the orders' checks.
    std::uint32_t PartieBrute(const std::function<void(TArticlePartieDeClasse&)>& modifier) {
        TArticlePartieDeClasse a;
        TNetPartieDeClasse::InitialiserArticlePartieDeClasse(a);
        modifier(a);
        std::uint32_t n = 0;
        EXPECT_EQ(parties.CreerArticle(a, n), nullptr);
        return n;
    }
    void ModifierPartie(std::uint32_t n, const std::function<void(TArticlePartieDeClasse&)>& modifier) {
        TArticlePartieDeClasse a = parties.Article(n);
        modifier(a);
        ASSERT_EQ(parties.ModifierArticle(n, a), nullptr);
    }
    static QString Verifier(TNetXi& t) {
        TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = t.VerifierDonnee(&o);
        return r ? r->GetMessage() : QString();
    }
    IResultat ModifierNom(std::uint32_t partie, const QString& nom) {
        parties.Handle()->XiLire(partie);
        return OrdreModifierNomPartieDeClasse(parties, nom, ModeFaire)->Executer();
    }
};

TEST_F(PartiesTest, DefaultPartClassPartsAndResourceDispatch) {
    const std::uint32_t defaut = parties.NumeroDePartieDeClasseParDefaut();
    ASSERT_NE(defaut, 0u);
    EXPECT_EQ(parties.ClasseDePartieDeClasse(defaut), classes.NumeroDeClasseParDefaut());
    EXPECT_TRUE(parties.EstSansNom(defaut));
    TOrdreCreerPartiesDeClasseParDefaut encore(parties, ModeFaire);
    EXPECT_EQ(encore.Executer(), nullptr);
    EXPECT_EQ(parties.Nombre(), 1u);

    const std::uint32_t c6a = Classe(QStringLiteral("6A"));
    const std::uint32_t c6b = Classe(QStringLiteral("6B"));
    const std::uint32_t demi = Partition(c6a, QStringLiteral("Demi"));
    const std::uint32_t g1 = Partie(QStringLiteral("G1"), c6a, demi);
    const std::uint32_t g2 = Partie(QStringLiteral("G2"), c6a, demi);
    const std::uint32_t lv = Partie(QStringLiteral("LV"), c6a, 0);
    const std::uint32_t b1 = Partie(QStringLiteral("B1"), c6b, 0);

    std::vector<std::uint32_t> liste;
    TClasse::ListerParties(classes, c6a, liste);
    EXPECT_EQ(Trie(liste), (std::vector<std::uint32_t>{g1, g2, lv}));
    TClasse::ListerParties(classes, c6b, liste);
    EXPECT_EQ(liste, std::vector<std::uint32_t>{b1});
    EXPECT_EQ(parties.ListerPartiesSoeurs(g1), (std::vector<std::uint32_t>{g2, lv}));
    EXPECT_EQ(parties.ListerPartiesDePartition(demi), (std::vector<std::uint32_t>{g1, g2}));
    EXPECT_EQ(parties.ListerPartiesDeClasseHorsPartition(c6a, demi), std::vector<std::uint32_t>{lv});

    // The lookups of the current slot keep the table's current record.
    parties.Handle()->XiLire(g2);
    EXPECT_EQ(NumeroDePartieDeClasseParDefaut(), defaut);
    EXPECT_EQ(ClasseDePartieDeClasse(g1), c6a);
    EXPECT_EQ(PartitionDePartieDeClasse(g1), demi);
    EXPECT_EQ(NumeroDePartieDeClasseParIdent(IdentDePartieDeClasse(lv)), lv);
    EXPECT_TRUE(PartieDeClasseExiste(b1));
    EXPECT_FALSE(PartieDeClasseExiste(0));
    EXPECT_EQ(parties.Handle()->XiNumeroCourant(), g2);

    // The dispatch answers for the kind; the default part is the nameless one of the default class.
    EXPECT_TRUE(RessourceExiste(G::PartieDivision, g1));
    EXPECT_FALSE(RessourceExiste(G::PartieDivision, 999));
    EXPECT_EQ(IdentDeRessource(G::PartieDivision, g1), parties.IdentDePartieDeClasse(g1));
    EXPECT_EQ(NumeroDeRessourceParIdent(G::PartieDivision, parties.IdentDePartieDeClasse(g2)), g2);
    EXPECT_EQ(NumeroDeRessourceParDefaut(G::PartieDivision), defaut);
    EXPECT_TRUE(ClasseDeRessource(G::PartieDivision).EstSansNom(defaut));
    EXPECT_FALSE(ClasseDeRessource(G::PartieDivision).EstSansNom(g1));
    EXPECT_EQ(ClasseDeRessource(G::PartieDivision).NombreDOccurences(g1), 1);
    QString nom;
    LibelleDeRessource(G::PartieDivision, g1, 0, 3, nom);
    EXPECT_EQ(nom, QStringLiteral("<6A> <Demi> G1"));
}

TEST_F(PartiesTest, CreationRefusalsAndNamesUniquePerPartition) {
    const std::uint32_t c6a = Classe(QStringLiteral("6A"));
    const std::uint32_t demi = Partition(c6a, QStringLiteral("Demi"));
    const std::uint32_t tiers = Partition(c6a, QStringLiteral("Tiers"));
    const std::uint32_t g1 = Partie(QStringLiteral("G1"), c6a, demi);
    const struct {
        const char* cas;
        std::function<void(TArticlePartieDeClasse&)> modele;
        std::int32_t code;
        std::int32_t numero;
    } cas[] = {
        {"missing class", [](TArticlePartieDeClasse& a) { a.Classe = 999; }, 56, 999},
        {"missing partition", [](TArticlePartieDeClasse& a) { a.Partition = 999; }, 81, 999},
        {"missing GEP division", [](TArticlePartieDeClasse& a) { a.DivisionGEP = 999; }, 89, 999},
        {"same name, other case", [](TArticlePartieDeClasse& a) { a.Nom = QStringLiteral("g1"); }, 39,
         std::int32_t(g1)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        TArticlePartieDeClasse a;
        TNetPartieDeClasse::InitialiserArticlePartieDeClasse(a);
        a.Nom = QStringLiteral("Nouveau");
        a.Classe = c6a;
        a.Partition = demi;
        c.modele(a);
        TOrdreCreerPartieDeClasseSurModele o(parties, a, ModeFaire);
        const IResultat r = o.Executer();
        EXPECT_EQ(Code(r, ModulePartieDeClasse), c.code);
        EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(), c.numero);
        EXPECT_EQ(o.GetArticleCree(), 0u);
        EXPECT_EQ(parties.Nombre(), 2u);
    }
    // The same name in another partition is another part; check-only mode creates nothing.
    TOrdreCreerPartieDeClasse verification(parties, QStringLiteral("G1"), c6a, tiers, false, ModeVerifier);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(parties.Nombre(), 2u);
    const std::uint32_t autre = Partie(QStringLiteral("G1 du tiers, nom bien trop long"), c6a, tiers);
    EXPECT_EQ(parties.Article(autre).Nom.VersChaine(), QStringLiteral("G1 du tiers, nom"));
    EXPECT_TRUE(parties.ChercherPartieDeClasse(demi, QStringLiteral("g1")));
    EXPECT_EQ(parties.Handle()->XiNumeroCourant(), g1);
}

TEST_F(PartiesTest, PartitionsWithPartsTakeAlternatingColours) {
    const std::uint32_t c6a = Classe(QStringLiteral("6A"));
    const std::uint32_t c = Partition(c6a, QStringLiteral("C"), 1);
    const std::uint32_t a = Partition(c6a, QStringLiteral("a"), 1);
    const std::uint32_t b = Partition(c6a, QStringLiteral("B"), 123);
    const auto couleur = [&](std::uint32_t p) { return partitions.Article(p).CouleurParties; };

    Partie(QStringLiteral("C1"), c6a, c);
    EXPECT_EQ(couleur(c), CouleurPartitionPaire);
    EXPECT_EQ(couleur(a), 1u);
    const std::uint32_t a1 = Partie(QStringLiteral("A1"), c6a, a);
    // In name order A, B, C: B has no part and keeps its colour.
    EXPECT_EQ(couleur(a), CouleurPartitionPaire);
    EXPECT_EQ(couleur(b), 123u);
    EXPECT_EQ(couleur(c), CouleurPartitionImpaire);
    EXPECT_EQ(partitions.ListerPartitionsDeClasse(c6a), (std::vector<std::uint32_t>{a, b, c}));

    // Deleting the last part of a partition deletes the partition and recolours the others.
    TOrdreSupprimerPartieDeClasse suppression(parties, a1, false, false, ModeFaire);
    EXPECT_EQ(suppression.Executer(), nullptr);
    EXPECT_FALSE(parties.PartieDeClasseExiste(a1));
    EXPECT_FALSE(partitions.PartitionExiste(a));
    EXPECT_EQ(couleur(c), CouleurPartitionPaire);
    EXPECT_TRUE(partitions.PartitionExiste(b));
}

TEST_F(PartiesTest, DefaultPartIsProtectedAndRenamesStayUnique) {
    const std::uint32_t defaut = parties.NumeroDePartieDeClasseParDefaut();
    const std::uint32_t c6a = Classe(QStringLiteral("6A"));
    const std::uint32_t demi = Partition(c6a, QStringLiteral("Demi"));
    const std::uint32_t g1 = Partie(QStringLiteral("G1"), c6a, demi);
    const std::uint32_t g2 = Partie(QStringLiteral("G2"), c6a, demi);

    EXPECT_EQ(Code(ModifierNom(defaut, QStringLiteral("X")), ModulePartieDeClasse), 8);
    parties.Handle()->XiLire(defaut);
    EXPECT_EQ(
        Code(OrdreModifierEffectifPartieDeClasse(parties, 3, ModeFaire)->Executer(), ModulePartieDeClasse),
        8);
    const IResultat doublon = ModifierNom(g2, QStringLiteral("g1"));
    EXPECT_EQ(Code(doublon, ModulePartieDeClasse), 39);
    EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(doublon)->GetNum(), std::int32_t(g1));
    EXPECT_EQ(parties.Article(g2).Nom.VersChaine(), QStringLiteral("G2"));
    // Renaming a part to its own name in another case is allowed.
    EXPECT_EQ(ModifierNom(g1, QStringLiteral("g1")), nullptr);
    EXPECT_EQ(parties.Article(g1).Nom.VersChaine(), QStringLiteral("g1"));
    parties.Handle()->XiLire(g2);
    EXPECT_EQ(OrdreModifierEffectifPartieDeClasse(parties, 14, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(parties.Article(g2).Effectif, 14u);

    TOrdreSupprimerPartieDeClasse refus(parties, defaut, false, false, ModeFaire);
    EXPECT_EQ(Code(refus.Executer(), ModulePartieDeClasse), 40);
    TOrdreSupprimerPartieDeClasse absente(parties, 999, false, false, ModeFaire);
    EXPECT_EQ(Code(absente.Executer(), ModulePartieDeClasse), 3);
    TOrdreSupprimerPartieDeClasse forcee(parties, defaut, false, true, ModeFaire);
    EXPECT_EQ(forcee.Executer(), nullptr);
    EXPECT_EQ(parties.NumeroDePartieDeClasseParDefaut(), 0u);

    // A failing cascade step stops the deletion with 9 and leaves the part.
    TRegleDependants echec;
    echec.Nom = QStringLiteral("essai");
    echec.Collecter = [](const TSuppressionReferencee& s) { return std::vector<std::uint32_t>{s.Numero}; };
    echec.Traiter = [](const TSuppressionReferencee&, TArrayOfNumero&) -> IResultat {
        return std::make_shared<TErreur>(QStringLiteral("refus"));
    };
    EnregistrerRegleDependants(QStringLiteral("PARTIEDECLASSE"), echec);
    std::vector<std::uint32_t> tableau{g1, g2};
    EXPECT_NE(SupprimerTableauDePartiesDeClasse(parties, tableau, false, ModeVerifierPuisFaire), nullptr);
    EXPECT_EQ(tableau, (std::vector<std::uint32_t>{g1, g2}));
    EXPECT_TRUE(parties.PartieDeClasseExiste(g1));
}

TEST_F(PartiesTest, TablesGoThroughTheFileImageByteIdentically) {
    const std::uint32_t maths = matieres.Ajouter(QStringLiteral("Maths"));
    const std::uint32_t c6a = Classe(QStringLiteral("6A"));
    const std::uint32_t demi = Partition(c6a, QStringLiteral("Demi"));
    const std::uint32_t g1 = Partie(QStringLiteral("Groupe é"), c6a, demi);
    ModifierPartie(g1, [&](TArticlePartieDeClasse& a) {
        a.Effectif = 13;
        a.HorsEnseignement = true;
        a.NomDivisionGEP = QStringLiteral("6A GEP");
        a.GenerationAutomatique = GenerationPourMatiere;
        a.ValeurGeneration = maths;
        a.MarqueTransitoire = 7;
    });
    const std::uint32_t eleve = eleves.Ajouter(QStringLiteral("Alice"));
    ASSERT_TRUE(AjouterEleveARessource(relations, g1, eleve, G::PartieDivision, true));

    TImageBase image(base);
    for (TCustomNetDonnee* d : std::initializer_list<TCustomNetDonnee*>{
             &calendriers, &etablissements, &niveaux, &divisions, &civilites, &disciplines, &statuts,
             &matieres, &eleves, &profs, &classes, &partitions, &parties, &relations})
        image.AjouterDonnee(*d);
    const QByteArray octets = EcrireImageTest(image);

    const auto section = [](TNetXi& t) {
        TBinaryFormatter f;
        t.Ecrire(f);
        return static_cast<QBuffer*>(f.GetFlux())->data();
    };
    const QByteArray sp = section(parties);
    ASSERT_EQ(sp.size(), 8 + 2 * 94);
    const QByteArray r = sp.mid(8 + 94, 94);
    EXPECT_EQ(LireU32Test(r, 0), parties.IdentDePartieDeClasse(g1));
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(r.constData() + 4), 8);
    EXPECT_EQ(LireU32Test(r, 38), 13u);
    EXPECT_EQ(r[42], 1);
    EXPECT_EQ(LireU32Test(r, 43), classes.IdentDeClasse(c6a));
    EXPECT_EQ(LireU32Test(r, 47), partitions.IdentDePartition(demi));
    EXPECT_EQ(std::uint8_t(r[89]), 1);
    EXPECT_EQ(LireU32Test(r, 90), matieres.Article(maths).Ident);
    EXPECT_EQ(section(partitions).size(), 8 + 39);
    const QByteArray sr = section(relations);
    ASSERT_EQ(sr.size(), 8 + 2 * 13);
    EXPECT_EQ(std::uint8_t(sr[8 + 4]), 2); // the class membership first
    EXPECT_EQ(std::uint8_t(sr[8 + 13 + 4]), 3);
    EXPECT_EQ(LireU32Test(sr, 8 + 13 + 5), parties.IdentDePartieDeClasse(g1));

    BaseRessourcesTest autre;
    autre.etats.insert(EtatBaseLecture);
    std::vector<std::unique_ptr<TNetReferenceTest>> references;
    TImageBase image2(autre);
    for (const char* nom : {"CALENDRIER", "ETABLISSEMENT", "NIVEAU", "DIVISIONGEP", "CIVILITE", "DISCIPLINE",
                            "STATUT", "MATIERE", "ELEVE"}) {
        references.push_back(std::make_unique<TNetReferenceTest>(autre, QString::fromLatin1(nom)));
        image2.AjouterDonnee(*references.back());
    }
    TNetProfesseur profs2(autre);
    TNetClasse classes2(autre);
    TNetPartition partitions2(autre);
    TNetPartieDeClasse parties2(autre);
    TNetRelationRessourceEleve relations2(autre);
    for (TNetXi* t :
         std::initializer_list<TNetXi*>{&profs2, &classes2, &partitions2, &parties2, &relations2}) {
        autre.Enregistrer(*t);
        t->Initialiser();
        t->CreerXi();
        image2.AjouterDonnee(*t);
    }
    const IResultat lecture = LireImageBase(octets, image2, QStringLiteral("test"));
    EXPECT_EQ(lecture, nullptr) << (lecture ? lecture->GetMessage().toStdString() : std::string());
    ASSERT_EQ(parties2.Nombre(), 2u);
    TArticlePartieDeClasse lu =
        parties2.Article(parties2.NumeroDePartieDeClasseParIdent(parties.IdentDePartieDeClasse(g1)));
    TArticlePartieDeClasse attendu = parties.Article(g1);
    EXPECT_EQ(lu.MarqueTransitoire, 0); // memory only
    attendu.MarqueTransitoire = 0;
    EXPECT_EQ(std::memcmp(&lu, &attendu, sizeof lu), 0);
    EXPECT_EQ(relations2.Nombre(), 2u);
    EXPECT_EQ(relations2.ListerEleves(g1, G::PartieDivision), std::vector<std::uint32_t>{eleve});
    EXPECT_EQ(EcrireImageTest(image2), octets);
}

TEST_F(PartiesTest, OlderLayoutsAreChosenByVersionAndConverted) {
    const struct {
        TypeVersion version;
        std::uint32_t partie, partition, relation;
    } tailles[] = {
        {VersionTest(12, 9), 64, 32, 16},
        {VersionTest(13), 68, 32, 16},
        {VersionTest(14, 0, 98, 0), 68, 32, 16},
        {VersionTest(14, 0, 99, 0), 94, 39, 13},
    };
    for (const auto& c : tailles) {
        TNetPartieDeClasse p(base);
        TNetPartition q(base);
        TNetRelationRessourceEleve r(base);
        p.AffecterVersionLue(c.version);
        q.AffecterVersionLue(c.version);
        r.AffecterVersionLue(c.version);
        EXPECT_EQ(p.TailleArticle(), c.partie);
        EXPECT_EQ(q.TailleArticle(), c.partition);
        EXPECT_EQ(r.TailleArticle(), c.relation);
    }

    const std::uint32_t maths = matieres.Ajouter(QStringLiteral("Maths"));
    const std::uint32_t c6a = Classe(QStringLiteral("6A"));
    const std::uint32_t identClasse = classes.IdentDeClasse(c6a);

    // Partitions: before 13 the byte is a flag (set: made for a subject).
    const struct {
        TypeVersion version;
        std::uint8_t octet, genre;
    } casPartitions[] = {{VersionTest(12), 1, 1}, {VersionTest(12), 0, 0}, {VersionTest(14, 0, 5, 0), 3, 3}};
    for (const auto& c : casPartitions) {
        TNetPartition t(base);
        t.Initialiser();
        t.CreerXi();
        t.AffecterVersionLue(c.version);
        QByteArray o(32, '\0');
        EcrireU32Test(o, 0, 5);
        EcrireAnsiTest(o, 4, QByteArray("Moiti\xe9"));
        EcrireU32Test(o, 20, identClasse);
        EcrireU32Test(o, 24, CouleurPartitionImpaire);
        o[28] = char(c.octet);
        LireSectionTest(t, SectionTest(5, {o}));
        const TArticlePartition a = t.Article(t.NumeroDePartitionParIdent(5));
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("Moitié"));
        EXPECT_EQ(a.Classe, c6a);
        EXPECT_EQ(a.CouleurParties, CouleurPartitionImpaire);
        EXPECT_EQ(a.GenerationAutomatique, c.genre);
    }

    // Parts: a version-12 file gives GenerationAutomatique 0; before 14.0.99 a subject is an ident.
    const auto ancienne = [&](int taille, std::uint32_t ident, std::uint8_t genre, std::uint32_t valeur) {
        QByteArray o(taille, '\0');
        EcrireU32Test(o, 0, ident);
        EcrireAnsiTest(o, 4, QByteArray("Gr\xe9"));
        EcrireU32Test(o, 24, 12);
        o[28] = 1;
        EcrireU32Test(o, 32, identClasse);
        EcrireAnsiTest(o, 44, QByteArray("DIV"));
        if (taille == 68) {
            o[61] = char(genre);
            EcrireU32Test(o, 64, valeur);
        }
        return o;
    };
    const struct {
        TypeVersion version;
        int taille;
        std::uint8_t genre;
        std::uint32_t valeurFichier, valeur;
    } casParties[] = {
        {VersionTest(12), 64, 0, 0, 0},
        {VersionTest(14, 0, 5, 0), 68, 2, 2, 2},
        {VersionTest(14, 0, 5, 0), 68, 1, matieres.Article(maths).Ident, maths},
    };
    for (const auto& c : casParties) {
        TNetPartieDeClasse t(base);
        t.Initialiser();
        t.CreerXi();
        t.AffecterVersionLue(c.version);
        LireSectionTest(t, SectionTest(8, {ancienne(c.taille, 8, c.genre, c.valeurFichier)}));
        const TArticlePartieDeClasse a = t.Article(t.NumeroDePartieDeClasseParIdent(8));
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("Gré"));
        EXPECT_EQ(a.Effectif, 12u);
        EXPECT_TRUE(a.HorsEnseignement);
        EXPECT_EQ(a.Classe, c6a);
        EXPECT_EQ(a.NomDivisionGEP.VersChaine(), QStringLiteral("DIV"));
        EXPECT_EQ(a.GenerationAutomatique, c.genre);
        EXPECT_EQ(a.ValeurGeneration, c.valeur);
    }
}

TEST_F(PartiesTest, LoadCheckersRepairOrDeleteBadParts) {
    const std::uint32_t defautClasse = classes.NumeroDeClasseParDefaut();
    const std::uint32_t c6a = Classe(QStringLiteral("6A"));
    const std::uint32_t c6b = Classe(QStringLiteral("6B"));
    const std::uint32_t demiB = Partition(c6b, QStringLiteral("Demi"));
    const std::uint32_t maths = matieres.Ajouter(QStringLiteral("Maths"));
    using A = TArticlePartieDeClasse;
    const struct {
        const char* nom;
        std::function<void(A&)> modifier;
        const char* erreur;
        const char* correction; // nullptr: the part is deleted
        std::function<bool(const A&)> repare;
    } cas[] = {
        {"missing class",
         [](A& a) { a.Classe = 999; },
         "NumeroClasse incorrect pour la PartieDeClasse ",
         nullptr,
         {}},
        {"named part of the default class",
         [&](A& a) { a.Classe = defautClasse; },
         "NumeroClasse incorrect pour la PartieDeClasse ",
         nullptr,
         {}},
        {"missing partition",
         [](A& a) { a.Partition = 999; },
         "NumeroPartition incorrect pour la PartieDeClasse ",
         nullptr,
         {}},
        {"partition of another class", [&](A& a) { a.Partition = demiB; },
         "NumeroPartition incorrect pour la PartieDeClasse ",
         "Affectation classe de la partition pour la PartieDeClasse ",
         [&](const A& a) { return a.Classe == c6b; }},
        {"missing GEP division",
         [](A& a) {
             a.DivisionGEP = 999;
             a.NomDivisionGEP = QStringLiteral("X");
         },
         "NumeroDivisionGEP incorrect pour le PartieDeClasse ",
         "Affectation DivisionGEP pour la PartieDeClasse ",
         [](const A& a) { return a.DivisionGEP == 0 && a.NomDivisionGEP.Longueur == 0; }},
        {"unknown generation", [](A& a) { a.GenerationAutomatique = 7; },
         "GenerationAutomatique incorrect pour la PartieDeClasse ",
         "Affectation generationAutomatique par defaut pour la PartieDeClasse ",
         [](const A& a) { return a.GenerationAutomatique == 0 && a.ValeurGeneration == 0; }},
        {"halving value 3",
         [](A& a) {
             a.GenerationAutomatique = GenerationDedoublement;
             a.ValeurGeneration = 3;
         },
         "GenerationAutomatique incorrect pour la PartieDeClasse ",
         "Affectation generationAutomatique par defaut pour la PartieDeClasse ",
         [](const A& a) { return a.GenerationAutomatique == 0; }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t n = PartieBrute([&](A& a) {
            a.Nom = QStringLiteral("P");
            a.Classe = c6a;
            c.modifier(a);
        });
        const QString trace = parties.DumpPartieDeClasse(n);
        const QString message = Verifier(parties);
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.erreur) + trace)) << message.toStdString();
        if (c.correction == nullptr) {
            EXPECT_FALSE(parties.PartieDeClasseExiste(n));
            EXPECT_TRUE(message.endsWith(QStringLiteral("Suppression de la PartieDeClasse ") + trace))
                << message.toStdString();
        } else {
            ASSERT_TRUE(parties.PartieDeClasseExiste(n));
            EXPECT_TRUE(c.repare(parties.Article(n)));
            EXPECT_TRUE(
                message.contains(QString::fromUtf8(c.correction) + QStringLiteral("PartieDeClasse : N°")))
                << message.toStdString();
            parties.SupprimerArticle(n);
        }
        EXPECT_EQ(Verifier(parties), QString());
    }
    // Correct records are left alone: a subject part, a sex halving, the default part.
    PartieBrute([&](A& a) {
        a.Nom = QStringLiteral("M");
        a.Classe = c6a;
        a.GenerationAutomatique = GenerationPourMatiere;
        a.ValeurGeneration = maths;
    });
    PartieBrute([&](A& a) {
        a.Nom = QStringLiteral("F");
        a.Classe = c6a;
        a.GenerationAutomatique = GenerationDedoublementSexe;
        a.ValeurGeneration = 2;
    });
    EXPECT_EQ(Verifier(parties), QString());

    // A partition of the default class goes.
    const std::uint32_t mauvaise = Partition(defautClasse, QStringLiteral("X"));
    const QString trace = partitions.DumpPartition(mauvaise);
    EXPECT_EQ(Verifier(partitions), QStringLiteral("NumeroClasse incorrect pour le Partition ") + trace +
                                        QStringLiteral("\r\nSuppression de la partition ") + trace);
    EXPECT_FALSE(partitions.PartitionExiste(mauvaise));
}

TEST_F(PartiesTest, DisplayNamesLabelsAndDump) {
    const std::uint32_t maths = matieres.Ajouter(QStringLiteral("Mathématiques"));
    const std::uint32_t c6a = Classe(QStringLiteral("6A"));
    const std::uint32_t demi = Partition(c6a, QStringLiteral("Demi"));
    const std::uint32_t g1 = Partie(QStringLiteral("G1"), c6a, demi);
    const QString noms[] = {QStringLiteral("G1"), QStringLiteral("<Demi> G1"), QStringLiteral("<6A> G1"),
                            QStringLiteral("<6A> <Demi> G1")};
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_EQ(parties.NomAffiche(g1, mode), noms[mode]);
    EXPECT_EQ(parties.NomAffiche(0, 3), QString());
    EXPECT_EQ(partitions.NomAffiche(demi, 1), QStringLiteral("<6A> Demi"));
    EXPECT_EQ(partitions.NomAffiche(demi, 2), QString());

    const struct {
        TypeAffichagePartieDeClasse affichage;
        bool implicite;
        int mode;
    } modes[] = {{AP_Complet, true, 1},
                 {AP_Complet, false, 3},
                 {AP_Partiel, true, 0},
                 {AP_Partiel, false, 2},
                 {AP_Aucun, false, 0}};
    for (const auto& m : modes)
        EXPECT_EQ(ModeAffichagePartieDeClasse(m.affichage, m.implicite), m.mode);

    const struct {
        std::uint8_t genre;
        std::uint32_t valeur;
        QString libelle;
    } libelles[] = {
        {0, 0, QStringLiteral("créée par l'utilisateur")},
        {1, maths, QStringLiteral("Mathématiques")},
        {2, 1, QStringLiteral("dédoublement - 1ère moitié")},
        {2, 2, QStringLiteral("dédoublement - 2e moitié")},
        {3, 1, QString()},
        {4, 1, QStringLiteral("dédoublement - garçons")},
        {4, 2, QStringLiteral("dédoublement - filles")},
        {5, 0, QStringLiteral("créée par ZEF")},
    };
    for (const auto& l : libelles) {
        ModifierPartie(g1, [&](TArticlePartieDeClasse& a) {
            a.GenerationAutomatique = l.genre;
            a.ValeurGeneration = l.valeur;
        });
        EXPECT_EQ(parties.LibelleGeneration(g1), l.libelle) << int(l.genre) << "/" << l.valeur;
    }

    EXPECT_EQ(
        parties.DumpPartieDeClasse(g1),
        QStringLiteral("PartieDeClasse : N°%1; Ident = %2; Nom = 'G1'; Effectif = -; HorsEnseignement = %3; "
                       "Classe = %4; Partition = %5; DivisionGEP = 0; NomDivisionGEP = ';'")
            .arg(g1)
            .arg(parties.IdentDePartieDeClasse(g1))
            .arg(TexteBooleenTraduit(false))
            .arg(c6a)
            .arg(demi));
    EXPECT_EQ(parties.DumpPartieDeClasse(999, false, 2), QStringLiteral("  PartieDeClasse N°999 inconnu"));
    EXPECT_EQ(NomCouleur(CouleurPartitionPaire), QStringLiteral("clPurple"));
    EXPECT_EQ(NomCouleur(CouleurPartitionImpaire), QStringLiteral("$00FFFF80"));
}

TEST_F(PartiesTest, StudentsEnterAndLeaveClassesAndParts) {
    const std::uint32_t c6a = Classe(QStringLiteral("6A"));
    const std::uint32_t c6b = Classe(QStringLiteral("6B"));
    const std::uint32_t demi = Partition(c6a, QStringLiteral("Demi"));
    const std::uint32_t g1 = Partie(QStringLiteral("G1"), c6a, demi);
    const std::uint32_t g2 = Partie(QStringLiteral("G2"), c6a, demi);
    const std::uint32_t b1 = Partie(QStringLiteral("B1"), c6b, 0);
    const std::uint32_t alice = eleves.Ajouter(QStringLiteral("Alice"));
    const std::uint32_t bob = eleves.Ajouter(QStringLiteral("Bob"));

    // A student without a class entering a part enters the part's class first.
    ASSERT_TRUE(AjouterEleveARessource(relations, g1, alice, G::PartieDivision, true));
    EXPECT_EQ(relations.ClasseDEleve(alice), c6a);
    EXPECT_EQ(relations.ListerRessourcesDEleve(alice, G::PartieDivision), std::vector<std::uint32_t>{g1});
    // A part of another class is refused and nothing changes.
    EXPECT_FALSE(AjouterEleveARessource(relations, b1, alice, G::PartieDivision, true));
    EXPECT_EQ(relations.Nombre(), 2u);
    // So is a part a registered test finds incompatible with one the student is in.
    TestsPartiesIncompatibles().push_back([&](TNetRelationRessourceEleve&, std::uint32_t p,
                                              std::uint32_t autre) { return p == g2 && autre == g1; });
    EXPECT_FALSE(AjouterEleveARessource(relations, g2, alice, G::PartieDivision, true));
    TestsPartiesIncompatibles().clear();

    // The class of the current student.
    eleves.Handle()->XiLire(alice);
    EXPECT_EQ(ClasseEleveCourant(), c6a);
    EXPECT_TRUE(EleveCourantDansRessource(g1, G::PartieDivision));
    QString nom;
    NomClasseDEleve(alice, nom);
    EXPECT_EQ(nom, QStringLiteral("6A"));
    eleves.Handle()->XiLire(bob);
    EXPECT_EQ(ClasseEleveCourant(), 0u);
    EXPECT_FALSE(EleveCourantAUneClasse());

    ASSERT_TRUE(AjouterEleveARessource(relations, g1, bob, G::PartieDivision, true));
    ASSERT_TRUE(AjouterEleveARessource(relations, g2, bob, G::PartieDivision, true));
    EXPECT_EQ(relations.NombreElevesCommunsAuxParties(g1, g1), 2u);
    EXPECT_EQ(relations.NombreElevesCommunsAuxParties(g2, g1), 1u);
    EXPECT_EQ(relations.ListerEleves(c6a, G::Classe), (std::vector<std::uint32_t>{alice, bob}));
    std::vector<std::uint32_t> vus;
    relations.ParcourirElevesDeRessource(G::PartieDivision, g1, [&](std::uint32_t e) {
        vus.push_back(eleves.Handle()->XiNumeroCourant() == e ? e : 0);
        return false;
    });
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{alice, bob}));

    // Entering another class leaves the former class and its parts.
    ASSERT_TRUE(AjouterEleveARessource(relations, c6b, alice, G::Classe, true));
    EXPECT_EQ(relations.ListerRelationsDEleve(alice).size(), 1u);
    EXPECT_EQ(relations.ClasseDEleve(alice), c6b);

    // An array holding a class membership and the same student's parts deletes each record once.
    std::vector<std::uint32_t> tout = relations.ListerRelationsDEleve(bob);
    ASSERT_EQ(tout.size(), 3u);
    EXPECT_EQ(
        SupprimerTableauDeRelationsRessourceEleve(relations, tout, true, false, true, ModeVerifierPuisFaire),
        nullptr);
    EXPECT_TRUE(tout.empty());
    EXPECT_TRUE(relations.ListerRelationsDEleve(bob).empty());

    // Deleting a part deletes its students' memberships.
    ASSERT_TRUE(AjouterEleveARessource(relations, b1, alice, G::PartieDivision, true));
    TOrdreSupprimerPartieDeClasse suppression(parties, b1, true, false, ModeFaire);
    EXPECT_EQ(suppression.Executer(), nullptr);
    EXPECT_TRUE(relations.ListerRelationsDeRessource(G::PartieDivision, b1).empty());
    EXPECT_EQ(relations.ClasseDEleve(alice), c6b);
}

TEST_F(PartiesTest, MembershipOrdersAndCheckers) {
    const std::uint32_t c6a = Classe(QStringLiteral("6A"));
    const std::uint32_t c6b = Classe(QStringLiteral("6B"));
    const std::uint32_t b1 = Partie(QStringLiteral("B1"), c6b, 0);
    const std::uint32_t alice = eleves.Ajouter(QStringLiteral("Alice"));
    const struct {
        const char* nom;
        std::uint32_t ressource, eleve;
        G genre;
        std::int32_t code;
    } refus[] = {{"missing student", c6a, 999, G::Classe, 46},
                 {"missing class", 999, alice, G::Classe, 44},
                 {"missing part", 999, alice, G::PartieDivision, 44}};
    for (const auto& r : refus) {
        SCOPED_TRACE(r.nom);
        TOrdreCreerRelationRessourceEleve o(relations, r.ressource, r.eleve, r.genre, ModeFaire);
        EXPECT_EQ(Code(o.Executer(), ModuleRelationRessourceEleve), r.code);
        EXPECT_EQ(relations.Nombre(), 0u);
    }
    TOrdreCreerRelationRessourceEleve classe(relations, c6a, alice, G::Classe, ModeFaire);
    EXPECT_EQ(classe.Executer(), nullptr);
    TOrdreCreerRelationRessourceEleve doublon(relations, c6a, alice, G::Classe, ModeFaire);
    EXPECT_EQ(Code(doublon.Executer(), ModuleRelationRessourceEleve), 39);

    // Records stored as they are: a room membership, a part of another class than the student's.
    const auto brute = [&](G genre, std::uint32_t ressource) {
        TArticleRelationRessourceEleve a;
        TNetRelationRessourceEleve::InitialiserArticleRelationRessourceEleve(a);
        a.GenreRessource = genre;
        a.NumeroRessource = ressource;
        a.NumeroEleve = alice;
        std::uint32_t n = 0;
        EXPECT_EQ(relations.CreerArticle(a, n), nullptr);
        return n;
    };
    const std::uint32_t salle = brute(G::Salle, 1);
    const std::uint32_t partie = brute(G::PartieDivision, b1);
    const auto trace = [](std::uint32_t n) {
        return QStringLiteral("RelationRessourceEleve : N°%1;").arg(n);
    };
    EXPECT_EQ(Verifier(relations),
              QStringLiteral("GenreRessource incorrect pour la RelationRessourceEleve ") + trace(salle) +
                  QStringLiteral("\r\nSuppression du RelationRessourceEleve") + trace(salle) +
                  QStringLiteral("\r\nPartie de classe incorrect pour le RelationRessourceEleve ") +
                  trace(partie) + QStringLiteral("\r\nSuppression du RelationRessourceEleve") +
                  trace(partie));
    EXPECT_EQ(relations.Nombre(), 1u);
    EXPECT_EQ(relations.ClasseDEleve(alice), c6a);

    // A kind beyond the five cannot be read from a file.
    TNetRelationRessourceEleve t(base);
    t.Initialiser();
    t.CreerXi();
    QByteArray o(13, '\0');
    EcrireU32Test(o, 0, 4);
    o[4] = 7;
    EcrireU32Test(o, 5, 1);
    EcrireU32Test(o, 9, eleves.Article(alice).Ident);
    try {
        LireSectionTest(t, SectionTest(4, {o}));
    } catch (const std::exception&) {
    }
    bool signale = false;
    for (const TArticleSignale& s : t.DernierBilan().Signales)
        signale = signale || s.Detail.contains(QStringLiteral("Ressource inexistante"));
    EXPECT_TRUE(signale);
}

} // namespace cas_WinPartieDeClasseTest
