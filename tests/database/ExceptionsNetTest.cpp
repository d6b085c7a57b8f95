#include "database/ExceptionsNet.h"

#include <functional>
#include <gtest/gtest.h>

namespace cas_ExceptionsNetTest {

// Which family members a thrown exception can be caught as.
struct CasException {
    const char* nom;
    std::function<void()> lever;
    bool estEcritureFichier;
};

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

} // namespace cas_ExceptionsNetTest
