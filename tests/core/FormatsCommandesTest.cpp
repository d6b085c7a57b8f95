#include "core/FormatsCommandes.h"

#include "core/BinaryFormatter.h"
#include "core/Parametres.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

namespace cas_FormatsCommandesTest {

// ---- Byte builders for hand-written payloads ----

QByteArray I32(std::int32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return b;
}

// A string: i32 byte count then the bytes (given already encoded).
QByteArray Chaine(const QByteArray& octets) {
    return I32(static_cast<std::int32_t>(octets.size())) + octets;
}

QByteArray Octets(std::initializer_list<unsigned char> liste) {
    QByteArray b;
    for (unsigned char c : liste)
        b.append(static_cast<char>(c));
    return b;
}

std::unique_ptr<TCommandeFichier> Lire(const QByteArray& charge, EFormatCommandes format) {
    return LireCommandeFichier(charge, format);
}

const TCommandeFichierArticle& EnArticle(const std::unique_ptr<TCommandeFichier>& c) {
    auto* a = dynamic_cast<const TCommandeFichierArticle*>(c.get());
    if (!a) throw std::runtime_error("pas une commande d'article");
    return *a;
}

const TCommandeFichierParametreBase& EnParametres(const std::unique_ptr<TCommandeFichier>& c) {
    auto* p = dynamic_cast<const TCommandeFichierParametreBase*>(c.get());
    if (!p) throw std::runtime_error("pas une commande de paramètres");
    return *p;
}

// ---- One payload per generation, spelled out byte by byte ----

// Current: "MA", table, kind, record stream (length, ident, size, bytes).
QByteArray ArticleCourant() {
    return Chaine("MA") + Chaine("SALLE") + Octets({1, 0, 0, 0}) + Octets({12, 0, 0, 0}) +
           Octets({7, 0, 0, 0}) + Octets({4, 0, 0, 0}) + Octets({0xAA, 0xBB, 0xCC, 0xDD});
}

// Previous version: discarded string and boolean before the table; the record follows without length.
QByteArray ArticlePlusFormat() {
    return Chaine("MA") + Chaine("xyz") + Octets({1}) + Chaine("COURS") + Octets({2, 0, 0, 0}) +
           Octets({9, 0, 0, 0}) + Octets({2, 0, 0, 0}) + Octets({0x11, 0x22});
}

// Before serialised records: a discarded boolean before the table; here the full class name, and a
// table whose record block is not stored (ident and size only).
QByteArray ArticleAvantArticleSerialise() {
    return Chaine("TCommandeModificationArticle") + Octets({0}) + Chaine("PROFESSEUR") +
           Octets({0, 0, 0, 0}) + Octets({3, 0, 0, 0}) + Octets({3, 0, 0, 0});
}

QByteArray ParametresCourant() {
    return Chaine("MP") + Chaine("PARAMBASE") + Chaine("Options") + I32(5) + I32(2) + Chaine("Nom") +
           Chaine("TPARAMETRESTRING") + Chaine(Octets({'L', 'y', 'c', 0xE9, 'e'})) + Chaine("Actif") +
           Chaine("TPARAMETREBOOLEEN") + Octets({1});
}

TEST(FormatsCommandesLecture, ArticleDeChaqueGeneration) {
    {
        const auto c = Lire(ArticleCourant(), EFormatCommandes::FichierCommandes);
        const TCommandeFichierArticle& a = EnArticle(c);
        EXPECT_EQ(a.NomDonnee, QStringLiteral("SALLE"));
        EXPECT_EQ(a.Genre, EGenreModification::Modification);
        EXPECT_EQ(a.Article.Ident, 7u);
        EXPECT_EQ(a.Article.TailleArticle, 4);
        EXPECT_TRUE(a.Article.AvecOctets);
        EXPECT_EQ(a.Article.Octets, Octets({0xAA, 0xBB, 0xCC, 0xDD}));
    }
    {
        const auto c = Lire(ArticlePlusFormat(), EFormatCommandes::FichierCommandesPlusFormat);
        const TCommandeFichierArticle& a = EnArticle(c);
        EXPECT_EQ(a.NomDonnee, QStringLiteral("COURS"));
        EXPECT_EQ(a.Genre, EGenreModification::Suppression);
        EXPECT_EQ(a.Article.Ident, 9u);
        EXPECT_EQ(a.Article.TailleArticle, 2);
        EXPECT_TRUE(a.Article.AvecOctets);
        EXPECT_EQ(a.Article.Octets, Octets({0x11, 0x22}));
    }
    {
        const auto c = Lire(ArticleAvantArticleSerialise(),
                            EFormatCommandes::FichierCommandesAvantArticleNetXiSerialise);
        const TCommandeFichierArticle& a = EnArticle(c);
        EXPECT_EQ(a.NomDonnee, QStringLiteral("PROFESSEUR"));
        EXPECT_EQ(a.Genre, EGenreModification::Creation);
        EXPECT_EQ(a.Article.Ident, 3u);
        EXPECT_EQ(a.Article.TailleArticle, 3);
        EXPECT_FALSE(a.Article.AvecOctets);
        EXPECT_TRUE(a.Article.Octets.isEmpty());
    }
}

TEST(FormatsCommandesLecture, ParametresDeChaqueGeneration) {
    const QByteArray contenu = ParametresCourant().mid(6); // after the alias "MP"
    const struct {
        EFormatCommandes Format;
        QByteArray Prefixe; // what the generation puts before the addressed name
    } cas[] = {
        {EFormatCommandes::FichierCommandes, {}},
        {EFormatCommandes::FichierCommandesPlusFormat, Chaine("ignoree") + Octets({0})},
        {EFormatCommandes::FichierCommandesAvantArticleNetXiSerialise, Octets({1})},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.Format));
        const auto lu = Lire(Chaine("MP") + c.Prefixe + contenu, c.Format);
        const TCommandeFichierParametreBase& p = EnParametres(lu);
        EXPECT_EQ(p.NomDonnee, QStringLiteral("PARAMBASE"));
        EXPECT_EQ(p.Groupe, QStringLiteral("Options"));
        EXPECT_EQ(p.Valeur, 5);
        ASSERT_EQ(p.Parametres.size(), 2u);
        EXPECT_EQ(p.Parametres[0].Nom, QStringLiteral("Nom"));
        EXPECT_EQ(p.Parametres[0].Parametre->Nom, QStringLiteral("Nom"));
        EXPECT_EQ(std::get<QString>(p.Parametres[0].Parametre->Valeur()), QString::fromUtf8("Lycée"));
        EXPECT_EQ(p.Parametres[1].Nom, QStringLiteral("Actif"));
        EXPECT_TRUE(std::get<bool>(p.Parametres[1].Parametre->Valeur()));
    }
}

TEST(FormatsCommandesLecture, NomsAcceptes) {
    const QByteArray suite = ArticleCourant().mid(6);
    for (const char* nom : {"MA", "ma", "TCOMMANDEMODIFICATIONARTICLE", "TCommandeModificationArticle"}) {
        SCOPED_TRACE(nom);
        const auto c = Lire(Chaine(nom) + suite, EFormatCommandes::FichierCommandes);
        EXPECT_EQ(EnArticle(c).Article.Ident, 7u);
    }
    const QByteArray suiteMP = ParametresCourant().mid(6);
    const auto c =
        Lire(Chaine("TCommandeModificationParametreBase") + suiteMP, EFormatCommandes::FichierCommandes);
    EXPECT_EQ(EnParametres(c).Groupe, QStringLiteral("Options"));
}

TEST(FormatsCommandesLecture, NomsRefuses) {
    const QByteArray suite = ArticleCourant().mid(6);
    // A registered class that is not a command, the null object, unknown and empty names.
    DeclarerTypesParametres();
    for (const char* nom : {"NIL", "TPARAMETREINTEGER", "MX", "", "TCOMMANDEMODIFICATION"}) {
        SCOPED_TRACE(nom);
        EXPECT_THROW(Lire(Chaine(nom) + suite, EFormatCommandes::FichierCommandes), ECommandeIllisible);
    }
    // A parameter command whose value names a class that is not a parameter.
    const QByteArray mauvaisParametre = Chaine("MP") + Chaine("PARAMBASE") + Chaine("G") + I32(0) + I32(1) +
                                        Chaine("p") + Chaine("MA") + Chaine("X");
    EXPECT_THROW(Lire(mauvaisParametre, EFormatCommandes::FichierCommandes), ECommandeIllisible);
}

TEST(FormatsCommandesLecture, BlocsTronquesRefuses) {
    const struct {
        QByteArray Charge;
        EFormatCommandes Format;
    } cas[] = {
        {ArticleCourant(), EFormatCommandes::FichierCommandes},
        {ParametresCourant(), EFormatCommandes::FichierCommandes},
        {ParametresCourant().left(6) + Chaine("v") + Octets({1}) + ParametresCourant().mid(6),
         EFormatCommandes::FichierCommandesPlusFormat},
    };
    for (const auto& c : cas) {
        ASSERT_NO_THROW(Lire(c.Charge, c.Format));
        for (int n = 0; n < c.Charge.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_THROW(Lire(c.Charge.left(n), c.Format), ECommandeIllisible);
        }
    }
    // Older generations store no record length: the block ends either right after the size (no
    // record block) or after the whole record; anything between is refused.
    const QByteArray ancien = ArticlePlusFormat();
    for (int n = 0; n < ancien.size(); ++n) {
        SCOPED_TRACE(n);
        if (n == ancien.size() - 2) {
            EXPECT_FALSE(EnArticle(Lire(ancien.left(n), EFormatCommandes::FichierCommandesPlusFormat))
                             .Article.AvecOctets);
        } else {
            EXPECT_THROW(Lire(ancien.left(n), EFormatCommandes::FichierCommandesPlusFormat),
                         ECommandeIllisible);
        }
    }
}

TEST(FormatsCommandesLecture, LongueursEtValeursAberrantesRefusees) {
    const QByteArray tete = Chaine("MA") + Chaine("SALLE") + I32(1);
    const QByteArray article = I32(7) + I32(4) + Octets({1, 2, 3, 4});
    const QByteArray tetePrecedente = Chaine("MA") + Chaine("") + Octets({0}) + Chaine("SALLE") + I32(1);
    const struct {
        const char* Quoi;
        QByteArray Charge;
        EFormatCommandes Format;
    } cas[] = {
        {"flux d'article négatif", tete + I32(-1) + article, EFormatCommandes::FichierCommandes},
        {"flux d'article énorme", tete + I32(0x7FFFFFFF) + article, EFormatCommandes::FichierCommandes},
        {"flux d'article vide", tete + I32(0), EFormatCommandes::FichierCommandes},
        {"taille d'article négative", tete + I32(12) + I32(7) + I32(-4) + Octets({1, 2, 3, 4}),
         EFormatCommandes::FichierCommandes},
        {"article plus grand que son flux", tete + I32(12) + I32(7) + I32(5) + Octets({1, 2, 3, 4}),
         EFormatCommandes::FichierCommandes},
        {"genre inconnu", Chaine("MA") + Chaine("SALLE") + I32(3) + I32(12) + article,
         EFormatCommandes::FichierCommandes},
        {"genre négatif", Chaine("MA") + Chaine("SALLE") + I32(-1) + I32(12) + article,
         EFormatCommandes::FichierCommandes},
        {"octets en trop", tete + I32(12) + article + Octets({0}), EFormatCommandes::FichierCommandes},
        {"nom de table énorme", Chaine("MA") + I32(0x40000000) + "SALLE", EFormatCommandes::FichierCommandes},
        {"article ancien trop long", tetePrecedente + article + Octets({5}),
         EFormatCommandes::FichierCommandesPlusFormat},
        {"taille ancienne énorme", tetePrecedente + I32(7) + I32(0x7FFFFFFF) + Octets({1}),
         EFormatCommandes::FichierCommandesPlusFormat},
        {"nombre de paramètres négatif", Chaine("MP") + Chaine("PARAMBASE") + Chaine("G") + I32(0) + I32(-1),
         EFormatCommandes::FichierCommandes},
        {"nombre de paramètres énorme",
         Chaine("MP") + Chaine("PARAMBASE") + Chaine("G") + I32(0) + I32(1000000000) + Chaine("p"),
         EFormatCommandes::FichierCommandes},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Quoi);
        try {
            Lire(c.Charge, c.Format);
            ADD_FAILURE() << "bloc accepté";
        } catch (const ECommandeIllisible& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Bloc de commande illisible : "))) << e.what();
        }
    }
}

// ---- Writer ----

TEST(FormatsCommandesEcriture, ArticleOctetParOctet) {
    TCommandeFichierArticle a;
    a.NomDonnee = QString::fromUtf8("ÉLÈVE");
    a.Genre = EGenreModification::Creation;
    a.Article = {258, 3, true, Octets({9, 8, 7})};
    const QByteArray attendu = Chaine("MA") + Chaine(Octets({0xC9, 'L', 0xC8, 'V', 'E'})) + I32(0) + I32(11) +
                               I32(258) + I32(3) + Octets({9, 8, 7});
    EXPECT_EQ(EcrireCommandeFichier(a), attendu);

    // A table whose record size is 0: the record stream holds the ident and the size only.
    TCommandeFichierArticle vide;
    vide.NomDonnee = QStringLiteral("T");
    vide.Article = {5, 0, true, {}};
    EXPECT_EQ(EcrireCommandeFichier(vide), Chaine("MA") + Chaine("T") + I32(0) + I32(8) + I32(5) + I32(0));
}

TEST(FormatsCommandesEcriture, ParametresSansValeur) {
    TCommandeFichierParametreBase p;
    p.NomDonnee = QStringLiteral("PARAMBASE");
    p.Groupe = QStringLiteral("Sauvegarde");
    p.Valeur = -2;
    EXPECT_EQ(EcrireCommandeFichier(p),
              Chaine("MP") + Chaine("PARAMBASE") + Chaine("Sauvegarde") + I32(-2) + I32(0));
}

TEST(FormatsCommandesEcriture, AllerRetour) {
    for (EGenreModification genre :
         {EGenreModification::Creation, EGenreModification::Modification, EGenreModification::Suppression}) {
        for (bool avecOctets : {true, false}) {
            TCommandeFichierArticle a;
            a.NomDonnee = QStringLiteral("MATIERE");
            a.Genre = genre;
            a.Article = {0xFFFFFFF0u, 6, avecOctets, avecOctets ? Octets({1, 2, 3, 4, 5, 6}) : QByteArray()};
            const auto lu = Lire(EcrireCommandeFichier(a), EFormatCommandes::FichierCommandes);
            const TCommandeFichierArticle& b = EnArticle(lu);
            EXPECT_EQ(b.NomDonnee, a.NomDonnee);
            EXPECT_EQ(b.Genre, a.Genre);
            EXPECT_EQ(b.Article, a.Article);
        }
    }

    DeclarerTypesParametres();
    TCommandeFichierParametreBase p;
    p.NomDonnee = QStringLiteral("PARAMBASE");
    p.Groupe = QStringLiteral("Publication");
    p.Valeur = 12;
    auto entier = std::make_unique<TParametreInteger>(QStringLiteral("Port"));
    entier->SetValeur(-80);
    auto reel = std::make_unique<TParametreReal>(QStringLiteral("Marge"));
    reel->SetValeur(2.5);
    auto texte = std::make_unique<TParametreString>(QStringLiteral("Dossier"));
    texte->SetValeur(QString::fromUtf8("Année 2009"));
    p.Parametres.push_back({QStringLiteral("Port"), std::move(entier)});
    p.Parametres.push_back({QStringLiteral("Marge"), std::move(reel)});
    p.Parametres.push_back({QStringLiteral("Dossier"), std::move(texte)});
    const auto lu = Lire(EcrireCommandeFichier(p), EFormatCommandes::FichierCommandes);
    const TCommandeFichierParametreBase& q = EnParametres(lu);
    EXPECT_EQ(q.Groupe, p.Groupe);
    EXPECT_EQ(q.Valeur, 12);
    ASSERT_EQ(q.Parametres.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(q.Parametres[i].Nom, p.Parametres[i].Nom);
        EXPECT_EQ(q.Parametres[i].Parametre->NomClasse(), p.Parametres[i].Parametre->NomClasse());
        EXPECT_EQ(
            TCustomParametre::Comparer(*q.Parametres[i].Parametre, *p.Parametres[i].Parametre, nullptr, 0),
            0);
    }
}

TEST(FormatsCommandesEcriture, AnciensFormatsRefusesSansRienEcrire) {
    TCommandeFichierArticle a;
    a.NomDonnee = QStringLiteral("SALLE");
    for (EFormatCommandes format : {EFormatCommandes::FichierCommandesPlusFormat,
                                    EFormatCommandes::FichierCommandesAvantArticleNetXiSerialise}) {
        TBinaryFormatter f;
        try {
            EcrireCommandeFichier(f, a, format);
            ADD_FAILURE() << "écriture acceptée";
        } catch (const ExceptionZef& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("L'écriture dans un ancien format n'est pas supportée"));
        }
        EXPECT_EQ(f.GetFlux()->size(), 0);
    }
}

} // namespace cas_FormatsCommandesTest
