#include "database/ExceptionsNet.h"

#include "core/Dictionnaire.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

IResultat Erreur(const QString& texte) {
    return std::make_shared<TErreur>(texte);
}

// Which family members a thrown exception can be caught as.
struct CasException {
    const char* nom;
    std::function<void()> lever;
    bool estEcritureFichier;
};

} // namespace

TEST(ExceptionsNet, EachFailureIsCaughtByItsFamilyAndCarriesItsResult) {
    const QString texte = QStringLiteral("Écriture refusée");
    const IResultat r = Erreur(texte);
    const std::vector<CasException> cas{
        {"EExceptionNet", [&] { throw EExceptionNet(r); }, false},
        {"EExceptionAbandonUtilisateur", [&] { throw EExceptionAbandonUtilisateur(r); }, false},
        {"EExceptionDeserializationNetDonnee", [&] { throw EExceptionDeserializationNetDonnee(r); }, false},
        {"EExceptionSerializationNetDonnee", [&] { throw EExceptionSerializationNetDonnee(r); }, false},
        {"EExceptionLectureStream", [&] { throw EExceptionLectureStream(r); }, false},
        {"EExceptionLectureFichier", [&] { throw EExceptionLectureFichier(r); }, false},
        {"EExceptionFormatFichierInconnu", [&] { throw EExceptionFormatFichierInconnu(r); }, false},
        {"EExceptionFichierManquant", [&] { throw EExceptionFichierManquant(r); }, false},
        {"EExceptionAbandonLecture", [&] { throw EExceptionAbandonLecture(2, r); }, false},
        {"EExceptionEcritureFichier", [&] { throw EExceptionEcritureFichier(r); }, true},
        {"EExceptionEcritureFichierPhysique", [&] { throw EExceptionEcritureFichierPhysique(r); }, true},
        {"EExceptionEcritureDisqueNonPret", [&] { throw EExceptionEcritureDisqueNonPret(r); }, true},
        {"EExceptionEcritureCommande", [&] { throw EExceptionEcritureCommande(r); }, false},
        {"EExceptionSerialisationArticle", [&] { throw EExceptionSerialisationArticle(r); }, false},
        {"EExceptionVerrouillageFichier", [&] { throw EExceptionVerrouillageFichier(r); }, false},
        {"EExceptionControlePostLecture", [&] { throw EExceptionControlePostLecture(r); }, false},
        {"EExceptionAbandonPourRecuperationBackup",
         [&] { throw EExceptionAbandonPourRecuperationBackup(QStringLiteral("x"), r); }, false},
        {"EExceptionArretServeurNecessaire", [&] { throw EExceptionArretServeurNecessaire(r); }, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        try {
            c.lever();
            FAIL() << "nothing raised";
        } catch (const EExceptionNet& e) {
            EXPECT_EQ(e.Resultat(), r);
            EXPECT_EQ(e.message(), texte);
            EXPECT_STREQ(e.what(), texte.toUtf8().constData());
            EXPECT_EQ(dynamic_cast<const EExceptionEcritureFichier*>(&e) != nullptr, c.estEcritureFichier);
            EXPECT_EQ(dynamic_cast<const EResultatAnnulation*>(&e), nullptr);
        }
    }
}

TEST(ExceptionsNet, ExtraFieldsAreKeptBesideTheResult) {
    try {
        throw EExceptionAbandonLecture(7, Erreur(QStringLiteral("Lecture abandonnée")));
    } catch (const EExceptionAbandonLecture& e) {
        EXPECT_EQ(e.GetRaison(), 7);
        EXPECT_EQ(e.message(), QStringLiteral("Lecture abandonnée"));
    }
    try {
        throw EExceptionAbandonPourRecuperationBackup(QStringLiteral("/bases/copie.~zef"),
                                                      Erreur(QStringLiteral("m")));
    } catch (const ExceptionZef& e) {
        const auto* b = dynamic_cast<const EExceptionAbandonPourRecuperationBackup*>(&e);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetTexte(), QStringLiteral("/bases/copie.~zef"));
        EXPECT_EQ(b->message(), QStringLiteral("m"));
    }
}

TEST(TErreurStatut, StatusBitsDecideReportAndGravity) {
    struct Cas {
        int statut;
        bool bit2, bit3, annulation, bit5, aRapporter;
        int bit7, gravite;
    };
    const Cas cas[] = {
        {4, true, false, false, false, false, 0, 2},   {8, false, true, false, false, false, 0, 1},
        {16, false, false, true, false, false, 0, 0},  {32, false, false, false, true, false, 0, 0},
        {68, true, false, false, false, true, 0, 2},   {72, false, true, false, false, true, 0, 1},
        {132, true, false, false, false, true, 1, 2},  {136, false, true, false, false, true, 1, 1},
        {168, false, true, false, true, true, 1, 1},   {64, false, false, false, false, true, 0, 0},
        {128, false, false, false, false, true, 1, 0}, {0, false, false, false, false, false, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.statut);
        const TErreurStatut e(QStringLiteral("L'initialisation de la validation a échoué"),
                              static_cast<std::uint8_t>(c.statut));
        EXPECT_TRUE(e.EstErreur());
        EXPECT_EQ(e.StatutBit2(), c.bit2);
        EXPECT_EQ(e.StatutBit3(), c.bit3);
        EXPECT_EQ(e.EstAnnulation(), c.annulation);
        EXPECT_EQ(e.StatutBit5(), c.bit5);
        EXPECT_EQ(e.ARapporter(), c.aRapporter);
        EXPECT_EQ(e.StatutBit7(), c.bit7);
        EXPECT_EQ(e.GraviteRapport(), c.gravite);
        EXPECT_EQ(e.GetMessage(), QStringLiteral("L'initialisation de la validation a échoué"));
    }
}

TEST(TErreurStatut, ACancellationStatusRaisesTheCancellationException) {
    auto annulation = std::make_shared<TErreurStatut>(QStringLiteral("a"), 16);
    EXPECT_THROW(annulation->Declencher(), EResultatAnnulation);
    auto erreur = std::make_shared<TErreurStatut>(QStringLiteral("b"), 68);
    try {
        erreur->Declencher();
        FAIL();
    } catch (const EResultatAnnulation&) {
        FAIL() << "status 68 is no cancellation";
    } catch (const EResultat& e) {
        EXPECT_EQ(e.Resultat(), erreur);
    }
}

TEST(TErreurStatut, FromSystemErrorKeepsTheStatusAndTakesTheTranslatedText) {
    // The process-wide dictionary is dropped before the program's own statics go.
    struct Liberation {
        ~Liberation() { FinaliserDictionnaire(); }
    } liberation;
    EXPECT_EQ(TErreurStatut::DepuisErreurSysteme(nullptr, 68), nullptr);
    const IErreurStatut e = TErreurStatut::DepuisErreurSysteme(Erreur(QStringLiteral("système")), 72);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetStatut(), 72);
    EXPECT_EQ(e->GetMessage(), Traduire(QStringLiteral("TErreurStatutErreurDepuisSystemeBaseDeDonnees")));
    EXPECT_EQ(e->NombreResultats(), 0);
}
