// Alternations, periods and their relations in a whole school base: made with a new base, taken by
// new courses as their default alternation, saved, reopened and compared; the relations go with a
// deleted period.
#include "BaseEcoleTest.h"

#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/WinSalle.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_CalendrierBaseTest {

TNetBase& Base(int numero) {
    return *ObtenirNetBase(numero);
}

// The stored records of a table, in record order.
std::vector<QByteArray> Image(TNetXi& t) {
    std::vector<QByteArray> articles;
    for (std::uint32_t k : t.Handle()->XiListerNumeros(0)) {
        QByteArray a(int(t.Handle()->XiTailleArticle()), '\0');
        t.Handle()->XiLireDans(k, a.data());
        articles.push_back(a);
    }
    return articles;
}

class CalendrierBase : public ::testing::Test {
protected:
    QTemporaryDir dossier;

    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() { testecole::OublierBasesEtServicesEcole(); }

    void SetUp() override {
        DemarrerProgramme();
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        Base(0).CreerNouvelleBase(Fichier());
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }
    QString Fichier() const { return dossier.filePath(QStringLiteral("calendrier.zef")); }
};

TEST_F(CalendrierBase, UneNouvelleBaseAlternancesPeriodesEtRelationsEnregistreesEtRelues) {
    TNetAlternance* alternances = TableAlternance(Base(0));
    TNetPeriode* periodes = TablePeriode(Base(0));
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(Base(0));
    ASSERT_NE(alternances, nullptr);
    ASSERT_NE(periodes, nullptr);
    ASSERT_NE(relations, nullptr);
    EXPECT_EQ(AlternancesBaseCourante(), alternances);
    EXPECT_EQ(alternances->NombreAlternances(), 5u);
    const std::uint32_t n = NombreSemainesAnneeDeBase(Base(0));
    EXPECT_EQ(
        alternances->NumerateurDAlternance(alternances->NumeroAlternanceNommee(TypeAlternanceNommee::H)), n);
    EXPECT_EQ(
        alternances->NumerateurDAlternance(alternances->NumeroAlternanceNommee(TypeAlternanceNommee::Q1)),
        (n + 1) / 2);
    EXPECT_EQ(periodes->NombreDePeriodes(), 1u);
    EXPECT_EQ(relations->Nombre(), 5u);

    // A new course and a new course-resource relation take the blank alternation.
    TNetCours& cours = *TableCours(Base(0));
    TArticleCours c;
    cours.InitialiserArticleCours(c);
    EXPECT_EQ(c.Alternance, alternances->NumeroAlternanceVide());
    c.Duree = 2;
    std::uint32_t k = 0;
    ASSERT_FALSE(EstEchec(cours.CreerArticle(c, k)));
    {
        // A course without resource is deleted at load: the blank room, which every base holds.
        TNetRelationCoursRessource& rcr = *TableRelationCoursRessource(Base(0));
        TArticleRelationCoursRessource salle;
        rcr.InitialiserRelationCoursRessource(salle);
        salle.Cours = k;
        salle.GenreRessource = TypeGenreRessource::Salle;
        salle.Composante = TableSalle(Base(0))->NumeroSalleVide();
        std::uint32_t n = 0;
        ASSERT_FALSE(EstEchec(rcr.CreerArticle(salle, n)));
    }

    // A term of the default calendar, with its own alternation.
    TArticlePeriode p{};
    InitialiserPeriodeAnneeComplete(p);
    p.Libelle = QStringLiteral("Trimestre 1");
    p.LibelleRacine = QStringLiteral("Trimestre 1");
    TDomaine t1{};
    TDomaine::InclureIntervalle(t1, 1, 12);
    p.DomainePeriode = t1;
    std::uint32_t periode = 0, relation = 0, alternance = 0;
    ASSERT_FALSE(EstEchec(periodes->CreerArticle(p, periode)));
    TArticleAlternance a{};
    TNetAlternance::InitialiserArticleAlternance(a);
    a.Code = QStringLiteral("T1");
    a.Numerateur = 12;
    ASSERT_FALSE(EstEchec(alternances->CreerArticle(a, alternance)));
    ASSERT_FALSE(EstEchec(relations->CreerRelation(alternance, periode, 0, relation)));
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(alternance), t1));

    const auto alternancesAvant = Image(*alternances);
    const auto periodesAvant = Image(*periodes);
    const auto relationsAvant = Image(*relations);
    Base(0).Enregistrer();
    Base(0).Fermer();
    Base(0).Ouvrir(Fichier());
    EXPECT_EQ(Image(*TableAlternance(Base(0))), alternancesAvant);
    EXPECT_EQ(Image(*TablePeriode(Base(0))), periodesAvant);
    EXPECT_EQ(Image(*TableRelationAlternancePeriodeCalendrier(Base(0))), relationsAvant);
    EXPECT_EQ(TableCours(Base(0))->Article(k).Alternance, TableAlternance(Base(0))->NumeroAlternanceVide());

    // Deleting the period takes its relations with it; the term's alternation is left with no weeks.
    relations = TableRelationAlternancePeriodeCalendrier(Base(0));
    ASSERT_EQ(relations->RelationsDePeriode(periode).size(), 2u);
    TSuppressionReferencee suppression{Base(0), QStringLiteral("PERIODE"), periode};
    ASSERT_FALSE(EstEchec(ExecuterReglesDependants(suppression)));
    EXPECT_TRUE(relations->RelationsDePeriode(periode).empty());
    EXPECT_EQ(relations->Nombre(), 5u);
    EXPECT_TRUE(TDomaine::Egaux(TableAlternance(Base(0))->DomaineDAlternance(alternance), TDomaine{}));
}

// A term of the default calendar with its own alternation in the base of that slot; answers the period.
std::uint32_t CreerTrimestre(int slot, bool cloture) {
    TNetAlternance& alternances = *TableAlternance(Base(slot));
    TNetPeriode& periodes = *TablePeriode(Base(slot));
    TArticlePeriode p{};
    InitialiserPeriodeAnneeComplete(p);
    p.Libelle = QStringLiteral("Trimestre 1");
    TDomaine t1{};
    TDomaine::InclureIntervalle(t1, 1, 12);
    p.DomainePeriode = t1;
    p.EstCloturee = cloture;
    std::uint32_t periode = 0, alternance = 0, relation = 0;
    EXPECT_FALSE(EstEchec(periodes.CreerArticle(p, periode)));
    TArticleAlternance a{};
    TNetAlternance::InitialiserArticleAlternance(a);
    a.Code = QStringLiteral("T1");
    a.Numerateur = 12;
    EXPECT_FALSE(EstEchec(alternances.CreerArticle(a, alternance)));
    EXPECT_FALSE(EstEchec(TableRelationAlternancePeriodeCalendrier(Base(slot))
                              ->CreerRelation(alternance, periode, 0, relation)));
    return periode;
}

TEST_F(CalendrierBase, LaFusionReprendLesAlternancesPeriodesEtRelationsDUneAutreBase) {
    AffecterBaseCourante(1);
    Base(1).CreerNouvelleBase(dossier.filePath(QStringLiteral("autre.zef")));
    CreerTrimestre(1, false);
    {
        // More weeks than this base's year: kept to its weeks by the merge.
        TNetAlternance& source = *TableAlternance(Base(1));
        const std::uint32_t n = source.NumeroAlternanceParCode(QStringLiteral("T1"));
        TArticleAlternance a = source.Article(n);
        a.Numerateur = 60;
        ASSERT_FALSE(EstEchec(source.ModifierArticle(n, a)));
    }
    AffecterBaseCourante(0);
    const auto fusionner = [] {
        ReinitialiserTraductions();
        TNetParametresFusion P(1);
        const IResultat r = FusionnerBases(ObtenirNetBase(0), ObtenirNetBase(1), P);
        DetruireTraductions();
        return r;
    };
    fusionner();
    TNetAlternance& alternances = *TableAlternance(Base(0));
    TNetRelationAlternancePeriodeCalendrier& relations = *TableRelationAlternancePeriodeCalendrier(Base(0));
    // The built-in records matched, the term and its alternation created, with their relations.
    EXPECT_EQ(alternances.NombreAlternances(), 6u);
    EXPECT_EQ(TablePeriode(Base(0))->NombreDePeriodes(), 2u);
    EXPECT_EQ(relations.Nombre(), 7u);
    const std::uint32_t t1 = alternances.NumeroAlternanceParCode(QStringLiteral("T1"));
    ASSERT_NE(t1, 0u);
    TDomaine semaines{};
    TDomaine::InclureIntervalle(semaines, 1, 12);
    EXPECT_TRUE(TDomaine::Egaux(alternances.DomaineDAlternance(t1), semaines));
    EXPECT_EQ(alternances.NumerateurDAlternance(t1), NombreSemainesAnneeDeBase(Base(0)));

    // Bases whose periods disagree on the closed flag are not merged.
    CalendrierBase::TearDown();
    SetUp();
    CreerTrimestre(0, false);
    AffecterBaseCourante(1);
    Base(1).CreerNouvelleBase(dossier.filePath(QStringLiteral("autre.zef")));
    CreerTrimestre(1, true);
    AffecterBaseCourante(0);
    const IResultat refus = fusionner();
    ASSERT_TRUE(EstEchec(refus));
    QString messages = refus->GetMessage();
    for (const IResultat& r : refus->TousLesResultats())
        messages += u'|' + r->GetMessage();
    EXPECT_TRUE(messages.contains(QStringLiteral("WinFusionErreurPeriodeCloturee")))
        << messages.toStdString();
    EXPECT_EQ(TableAlternance(Base(0))->NombreAlternances(), 6u);
}

} // namespace cas_CalendrierBaseTest
