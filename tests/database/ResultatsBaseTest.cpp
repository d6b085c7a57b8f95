#include "database/ResultatsBase.h"

#include "core/Dictionnaire.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace cas_ResultatsBaseTest {

TEST(ResultatsBase, MessagesErrorsAndCancellations) {
    struct Cas {
        const char* nom;
        std::shared_ptr<TResultatBase> resultat;
        const char* message;
        bool annulation;
    };
    const Cas cas[] = {
        {"TResultatBase", std::make_shared<TResultatBase>(), "", false},
        {"OperationTable", std::make_shared<TResultatBaseOperationTable>(), "", false},
        {"ArticleInexistant", std::make_shared<TResultatBaseArticleInexistant>(), "Article Inexistant",
         false},
        {"InfosIndex sans index", std::make_shared<TResultatBaseInfosIndex>(), "", false},
        {"InfosIndex avec index", std::make_shared<TResultatBaseInfosIndex>(QString(), 2), "", false},
        {"CreationImpossible sans index", std::make_shared<TResultatBaseCreationImpossible>(),
         "Cet article existe déjà", false},
        {"CreationImpossible index 3", std::make_shared<TResultatBaseCreationImpossible>(QString(), 3),
         "Cet article existe déjà", true},
        {"CreationImpossible index 0", std::make_shared<TResultatBaseCreationImpossible>(QString(), 0),
         "Cet article existe déjà", true},
        {"ModificationImpossible sans index", std::make_shared<TResultatBaseModificationImpossible>(),
         "Modification impossible", false},
        {"ModificationImpossible index 1",
         std::make_shared<TResultatBaseModificationImpossible>(QString(), 1), "Modification impossible",
         true},
        {"SuppressionImpossible", std::make_shared<TResultatBaseSuppressionImpossible>(),
         "Suppression impossible", false},
        {"ArticleParDefaut", std::make_shared<TResultatBaseArticleParDefaut>(),
         "Le traitement n'est pas autorisé sur un article par défaut", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_TRUE(c.resultat->EstErreur());
        EXPECT_EQ(c.resultat->EstAnnulation(), c.annulation);
        EXPECT_EQ(c.resultat->GetMessage(), QString::fromUtf8(c.message));
    }
}

TEST(ResultatsBase, OwnTextReplacesTheDefaultMessage) {
    TResultatBaseArticleInexistant r(QStringLiteral("Cours 12 introuvable"));
    EXPECT_EQ(r.GetMessage(), QStringLiteral("Cours 12 introuvable"));
    TResultatBaseCreationImpossible c(QStringLiteral("Le nom existe déjà"), 4);
    EXPECT_EQ(c.GetMessage(), QStringLiteral("Le nom existe déjà"));
    EXPECT_EQ(c.GetIndex(), 4);
    c.SetIndex(-1);
    EXPECT_FALSE(c.AIndex());
    EXPECT_FALSE(c.EstAnnulation());
}

TEST(ResultatsBase, ADuplicateKeyRaisesACancellation) {
    auto sansIndex = std::make_shared<TResultatBaseCreationImpossible>();
    try {
        sansIndex->Declencher();
        FAIL();
    } catch (const EResultatAnnulation&) {
        FAIL() << "a refusal naming no index is a plain failure";
    } catch (const EResultat& e) {
        EXPECT_EQ(e.Resultat(), sansIndex);
        EXPECT_EQ(e.message(), QStringLiteral("Cet article existe déjà"));
    }
    auto doublon = std::make_shared<TResultatBaseCreationImpossible>(QString(), 3);
    try {
        doublon->Declencher();
        FAIL();
    } catch (const EResultatAnnulation& e) {
        EXPECT_EQ(e.Resultat(), doublon);
    }
    EXPECT_THROW(std::make_shared<TResultatBaseModificationImpossible>(QString(), 0)->Declencher(),
                 EResultatAnnulation);
}

// ---- Disk state ----

TEST(DiskState, SystemAnswersMapToStateCodes) {
    const std::pair<int, int> cas[] = {
        {0, 5},
        {ENOENT, 3},
        {ENOTDIR, 3},
        {ENOMEDIUM, 7},
        {ENXIO, 7},
        {ENODEV, 7},
        {ENOSPC, 9},
        {EDQUOT, 9},
        {EIO, 10},
        {EUCLEAN, 10},
        {EMEDIUMTYPE, 11},
        {EROFS, 12},
        {ENETUNREACH, 13},
        {ENETDOWN, 13},
        {EHOSTUNREACH, 13},
        {EHOSTDOWN, 13},
        {ECONNABORTED, 13},
        {EACCES, 0},
        {EPERM, 0},
        {ELOOP, 0},
    };
    for (const auto& [erreur, code] : cas) {
        SCOPED_TRACE(erreur);
        EXPECT_EQ(DiskState::CodeDepuisErreur(erreur), code);
    }
}

TEST(DiskState, UsableCodes) {
    for (int code = 0; code <= 300; ++code) {
        SCOPED_TRACE(code);
        const bool attendu =
            code == 1 || code == 2 || code == 5 || code == 6 || code == 9 || (code >= 14 && code <= 255);
        EXPECT_EQ(CodeDisqueUtilisable(code), attendu);
    }
}

TEST(DiskState, RealFolders) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QString message = QStringLiteral("ancien");
    EXPECT_EQ(EtatDisque(temp.path(), &message, true), EtatDisqueSucces);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(DisqueUtilisable(temp.path() + QStringLiteral("/base.zef"), nullptr, false));

    const QString absent = temp.path() + QStringLiteral("/absent");
    EXPECT_EQ(EtatDisque(absent, &message, true), EtatDisqueCheminIntrouvable);
    EXPECT_EQ(message, DiskState::TexteErreur(ENOENT) + QStringLiteral(" (") + absent + QStringLiteral("/)"));
    EXPECT_FALSE(DisqueUtilisable(absent, nullptr, true));
}

TEST(DiskState, AMediumNotMountedAnymoreIsAMissingPath) {
    const QString chemin = QStringLiteral("/media/zef-absent/CLE USB/bases/lycee.zef");
    EXPECT_EQ(DiskState::DossierDeReference(chemin, false),
              QStringLiteral("/media/zef-absent/CLE USB/bases"));
    EXPECT_EQ(EtatDisque(chemin, nullptr, false), EtatDisqueCheminIntrouvable);
    EXPECT_FALSE(DisqueUtilisable(chemin, nullptr, false));
}

TEST(DiskState, TheDriveOfAFileIsItsMountPoint) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString reference =
        DiskState::DossierDeReference(temp.path() + QStringLiteral("/a/b/base.zef"), false);
    EXPECT_TRUE(temp.path().startsWith(reference)) << reference.toStdString();
    EXPECT_FALSE(DiskState::EstAmovible(temp.path()));
}

class DiskStateSimule : public ::testing::Test {
protected:
    void SetUp() override {
        DiskState::SetSonde([this](const QString& dossier) {
            return DiskState::Sonde{dossier + QStringLiteral("/"), erreur};
        });
    }
    void TearDown() override { DiskState::SetSonde({}); }
    int erreur = 0;
};

TEST_F(DiskStateSimule, DrivesThatCannotBeBuiltHere) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    struct Cas {
        int erreur;
        int code;
        bool utilisable;
    };
    const Cas cas[] = {{ENOMEDIUM, 7, false}, {ENOSPC, 9, true},      {EROFS, 12, false},
                       {EIO, 10, false},      {EHOSTDOWN, 13, false}, {EMEDIUMTYPE, 11, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.erreur);
        erreur = c.erreur;
        QString message;
        EXPECT_EQ(EtatDisque(temp.path(), &message, true), c.code);
        EXPECT_EQ(message, DiskState::TexteErreur(c.erreur) + QStringLiteral(" (") + temp.path() +
                               QStringLiteral("/)"));
        EXPECT_EQ(DisqueUtilisable(temp.path(), nullptr, true), c.utilisable);
    }
}

TEST_F(DiskStateSimule, AnUnknownAnswerUsesTheTextOfCodeZeroWhenThereIsOne) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    erreur = EACCES;
    QString message;
    EXPECT_EQ(EtatDisque(temp.path(), &message, true), EtatDisqueInconnu);
    QString texte = Traduire(QStringLiteral("DisqueVolumeInformationsInconnu"));
    if (texte.isEmpty()) texte = DiskState::TexteErreur(EACCES);
    EXPECT_EQ(message, texte + QStringLiteral(" (") + temp.path() + QStringLiteral("/)"));
}

} // namespace cas_ResultatsBaseTest
