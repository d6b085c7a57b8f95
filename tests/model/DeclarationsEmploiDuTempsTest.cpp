// The timetable write layer's classes registered at start-up: an order or an error written to a
// stream comes back by its class name, without any code having made one before.
#include "model/cours/DeclarationsEmploiDuTemps.h"
#include "app/Demarrage.h"
#include "core/BinaryFormatter.h"
#include "model/semaines/SemainesPlaces.h"

#include "BaseCoursRessourcesTest.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

namespace cas_DeclarationsEmploiDuTempsTest {

using namespace testcoursressources;

class DeclarationsEmploiDuTemps : public EcoleCoursRessources {
protected:
    // Written by the registry, read back through a context that accepts only that name.
    static std::unique_ptr<TObjetSerialisable> AllerRetour(const TObjetSerialisable& objet,
                                                           const QString& nom) {
        QByteArray octets;
        {
            QBuffer tampon(&octets);
            tampon.open(QIODevice::WriteOnly);
            TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
            TSingletonMetaInfo::Instance().EcrireObjet(f, &objet);
        }
        QBuffer tampon(&octets);
        tampon.open(QIODevice::ReadOnly);
        TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
        return TSingletonMetaInfo::Instance().LireObjet(f, TContexteLecture{nom});
    }
};

TEST_F(DeclarationsEmploiDuTemps, LesClassesSontDeclareesAuDemarrageDansLeurOrdre) {
    const QStringList attendues = {
        "TOrdreEmploiDuTemps",       "TOrdreCreerRelationCoursRessourceSurModele",
        "TOrdreCreerCoursSurModele", "TOrdreModifierCoursSurModele",
        "TOrdrePlacerCours",         "TOrdreDeposerCours",
        "TOrdrePoserCoursFils",      "TErreurEmploiDuTemps",
        "TErreurAccesEmploiDuTemps", "TErreurCreation",
        "TErreurModification",       "TErreurSuppression",
        "TErreurArgumentsInvalides", "TErreurArticleInexistant",
        "TErreurNonImplemente",
    };
    EXPECT_EQ(ClassesDeclareesEmploiDuTemps(), attendues);
    for (const QString& nom : attendues)
        EXPECT_NE(TSingletonMetaInfo::Instance().MetaInfoDeNom(nom), nullptr) << nom.toStdString();
    DemarrerProgramme(); // a second start-up declares nothing twice
    EXPECT_EQ(ClassesDeclareesEmploiDuTemps(), attendues);
}

TEST_F(DeclarationsEmploiDuTemps, UnOrdreRelitSaRequeteParSonNomDeClasse) {
    const std::uint32_t cours = CreerCours();
    TDomaine semaines{};
    TDomaine::InclureIntervalle(semaines, 3, 9);
    const TOrdreSerialisable<TOrdrePoserCoursFils> ecrit(
        std::make_unique<TOrdrePoserCoursFils>(0, cours, 4, TypePeriodeCours::SemaineB, 2, semaines, 0));
    const auto lu = AllerRetour(ecrit, QStringLiteral("TOrdrePoserCoursFils"));
    const auto* ordre = dynamic_cast<const TOrdreSerialisable<TOrdrePoserCoursFils>*>(lu.get());
    ASSERT_NE(ordre, nullptr);
    EXPECT_EQ(ordre->OrdreType().Cours, cours);
    EXPECT_EQ(ordre->OrdreType().Place, 4u);
    EXPECT_EQ(ordre->OrdreType().Periode, TypePeriodeCours::SemaineB);
    EXPECT_EQ(ordre->OrdreType().Duree, 2);
    EXPECT_EQ(MotDomaine(ordre->OrdreType().Domaine), MotDomaine(semaines));
    EXPECT_EQ(ordre->OrdreType().Options, ecrit.OrdreType().Options);
    // Another name at that place of the stream is refused.
    EXPECT_THROW(AllerRetour(ecrit, QStringLiteral("TOrdrePlacerCours")), EMetaInfo);
}

TEST_F(DeclarationsEmploiDuTemps, UneErreurRevientAvecSaClasseSonGenreEtSonCode) {
    const IResultat erreur =
        std::make_shared<TErreurSuppression>(GenreAccesCours, CodeAccesCoursPereAvecFils);
    const auto ecrite = ErreurEmploiDuTempsSerialisable(erreur);
    ASSERT_NE(ecrite, nullptr);
    const auto lue = AllerRetour(*ecrite, QStringLiteral("TErreurSuppression"));
    const auto* e = dynamic_cast<const TErreurEmploiDuTempsSerialisable*>(lue.get());
    ASSERT_NE(e, nullptr);
    const auto suppression = std::dynamic_pointer_cast<TErreurSuppression>(e->Erreur());
    ASSERT_NE(suppression, nullptr);
    EXPECT_EQ(suppression->Genre(), GenreAccesCours);
    EXPECT_EQ(suppression->Code(), CodeAccesCoursPereAvecFils);
    EXPECT_EQ(suppression->GetMessage(), erreur->GetMessage());

    // The refusal error is declared on its first use only.
    EXPECT_EQ(TSingletonMetaInfo::Instance().MetaInfoDeNom(QStringLiteral("TErreurOperationRefusee")),
              nullptr);
    const auto refus = ErreurEmploiDuTempsSerialisable(std::make_shared<TErreurOperationRefusee>());
    ASSERT_NE(refus, nullptr);
    EXPECT_NE(TSingletonMetaInfo::Instance().MetaInfoDeNom(QStringLiteral("TErreurOperationRefusee")),
              nullptr);
    EXPECT_NE(dynamic_cast<const TErreurEmploiDuTempsSerialisable*>(
                  AllerRetour(*refus, QStringLiteral("TErreurOperationRefusee")).get()),
              nullptr);
    EXPECT_EQ(ErreurEmploiDuTempsSerialisable(std::make_shared<TErreur>(QStringLiteral("autre"))), nullptr);
}

} // namespace cas_DeclarationsEmploiDuTempsTest
