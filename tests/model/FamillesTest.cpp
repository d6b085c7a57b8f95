// Families, sub-families and memberships on a whole school base: what the orders refuse (and that a
// refusal changes nothing), moves between sub-families, the deletions that take memberships with them,
// and a base saved and reopened with its families of every kept kind.
#include "app/Demarrage.h"
#include "database/RegistreDependants.h"
#include "model/eleves/AccesEleves.h"
#include "model/ressources/OrdresZEF_Famille.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/WinFamille.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinSalle.h"

#include "BaseEcoleTest.h"
#include "BaseReferentielsTest.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_FamillesTest {

class Familles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;

    QString Fichier() const { return dossier.filePath(QStringLiteral("familles.zef")); }

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(Fichier());
        InfosBaseDeSlot(0).InfosGestionEleves.GererEleves = 1;
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    static TNetFamille& F() { return *HandlesFamille[0]; }
    static TNetSousFamille& SF() { return *HandlesSousFamille[0]; }
    static TNetRelationFamille& RF() { return *HandlesRelationFamille[0]; }

    static std::uint32_t Famille(const QString& nom, int genre) {
        auto o = OrdreCreerFamille(F(), nom, genre, ModeFaire);
        EXPECT_EQ(o->Executer(), nullptr) << nom.toStdString();
        return o->GetArticleCree();
    }
    static std::uint32_t SousFamille(const QString& nom, std::uint32_t famille) {
        auto o = OrdreCreerSousFamille(SF(), nom, famille, ModeFaire);
        EXPECT_EQ(o->Executer(), nullptr) << nom.toStdString();
        return o->GetArticleCree();
    }
    static IResultat Associer(std::uint32_t sousFamille, std::uint32_t element,
                              std::uint32_t* numero = nullptr) {
        TOrdreAssocierSousFamilleAElement o(RF(), sousFamille, element, ModeFaire);
        const IResultat r = o.Executer();
        if (numero != nullptr) *numero = o.GetArticleCree();
        return r;
    }
    static std::uint32_t Salle(const QString& nom) {
        return ExecuterEtRetourner(std::make_unique<TOrdreCreerSalle>(*HandlesSalle[0], nom, ModeFaire),
                                   false);
    }
    static std::uint32_t Matiere(const QString& code) {
        return ExecuterEtRetourner(
            std::make_unique<TOrdreCreerMatiere>(*HandlesMatiere[0], code, code, ModeFaire), false);
    }
    static std::uint32_t Eleve(const QString& nom) {
        TNetEleve& eleves = *HandlesEleve[0];
        TArticleEleve m;
        eleves.InitialiserArticleEleve(m);
        m.Nom = nom;
        m.Prenom = QStringLiteral("Léa");
        IResultat r;
        EXPECT_TRUE(CreerEleveSurModele(m, &r)) << (r ? r->GetMessage().toStdString() : "");
        return eleves.Handle()->XiNumeroCourant();
    }
    // The number of records of the three tables.
    static std::array<std::uint32_t, 3> Nombres() { return {F().Nombre(), SF().Nombre(), RF().Nombre()}; }
    // Every message of a result and of its descendants.
    static QString Messages(const IResultat& r) {
        if (!r) return {};
        QStringList lignes{r->GetMessage()};
        for (const IResultat& s : r->TousLesResultats())
            lignes << s->GetMessage();
        return lignes.join(QStringLiteral(" | "));
    }
    static std::vector<QString> Orphelines() {
        std::vector<QString> textes;
        for (const TReferenceOrpheline& r : ReferencesOrphelines(*ObtenirNetBase(0)))
            textes.push_back(TexteReferenceOrpheline(r));
        return textes;
    }
};

TEST_F(Familles, RefusedOrdersChangeNothingAndSayWhy) {
    const std::uint32_t salle = Salle(QStringLiteral("Labo"));
    const std::uint32_t niveau = Famille(QStringLiteral("Niveau"), FamSalle);
    const std::uint32_t autre = Famille(QStringLiteral("Usage"), FamSalle);
    // The same name in another kind is another family.
    ASSERT_NE(Famille(QStringLiteral("NIVEAU"), FamMatiere), 0u);
    const std::uint32_t rdc = SousFamille(QStringLiteral("Rez-de-chaussée"), niveau);
    ASSERT_NE(SousFamille(QStringLiteral("Étage"), niveau), 0u);
    ASSERT_EQ(Associer(rdc, salle), nullptr);
    const auto avant = Nombres();

    struct Cas {
        const char* nom;
        std::function<IResultat()> ordre;
        std::int32_t module;
        std::int32_t code;
    };
    const Cas cas[] = {
        {"same kind, name differing in case",
         [&] { return OrdreCreerFamille(F(), QStringLiteral("niveau"), FamSalle, ModeFaire)->Executer(); },
         ModuleFamille, CodeArticleExistant},
        // Courses are read after the memberships: their families could not be read back.
        {"family of courses",
         [&] { return OrdreCreerFamille(F(), QStringLiteral("Cours"), FamCours, ModeFaire)->Executer(); },
         ModuleFamille, CodeCreationImpossible},
        {"family of no kind",
         [&] { return OrdreCreerFamille(F(), QStringLiteral("Rien"), FamAucun, ModeFaire)->Executer(); },
         ModuleFamille, CodeCreationImpossible},
        {"rename onto another family of the kind",
         [&] {
             F().Handle()->XiLire(autre);
             return OrdreModifierNomFamille(F(), QStringLiteral("NIVEAU"), ModeFaire)->Executer();
         },
         ModuleFamille, CodeModificationImpossible},
        {"sub-family of a missing family",
         [&] { return OrdreCreerSousFamille(SF(), QStringLiteral("X"), 999, ModeFaire)->Executer(); },
         ModuleSousFamille, CodeFamilleInexistante},
        {"sub-family name held by its family",
         [&] { return OrdreCreerSousFamille(SF(), QStringLiteral("ÉTAGE"), niveau, ModeFaire)->Executer(); },
         ModuleSousFamille, CodeArticleExistant},
        {"membership of a missing sub-family", [&] { return Associer(999, salle); }, ModuleRelationFamille,
         CodeFamilleInexistante},
        {"membership of a missing element", [&] { return Associer(rdc, 999); }, ModuleRelationFamille,
         CodeElementInexistant},
        {"second membership of the element in the family",
         [&] { return OrdreCreerRelationFamille(RF(), rdc, salle, ModeFaire)->Executer(); },
         ModuleRelationFamille, CodeArticleExistant},
        {"membership changed field by field",
         [&] {
             RF().Handle()->XiLire(RF().NumeroRelationFamille(niveau, salle));
             return OrdresRelationFamille(RF())
                 .Modifier(&TArticleRelationFamille::Element, std::uint32_t(999), ModeFaire)
                 ->Executer();
         },
         ModuleRelationFamille, CodeModificationInterdite},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ModuleEtCode(c.ordre()), std::make_pair(c.module, c.code)) << c.nom;
        EXPECT_EQ(Nombres(), avant) << c.nom;
    }
    EXPECT_EQ(F().NomDeFamille(autre), QStringLiteral("Usage"));
    EXPECT_EQ(RF().Article(RF().NumeroRelationFamille(niveau, salle)).SousFamille, rdc);
    // A membership whose sub-family is given but whose family is gone answers 50 before anything else.
    TArticleRelationFamille m{};
    m.Element = salle;
    m.Famille = 999;
    m.SousFamille = rdc;
    EXPECT_EQ(ModuleEtCode(OrdresRelationFamille(RF()).CreerSurModele(m, ModeFaire)->Executer()),
              std::make_pair(ModuleRelationFamille, CodeFamilleInexistante));
    m.Famille = niveau;
    m.SousFamille = 999;
    EXPECT_EQ(ModuleEtCode(OrdresRelationFamille(RF()).CreerSurModele(m, ModeFaire)->Executer()),
              std::make_pair(ModuleRelationFamille, CodeSousFamilleInexistante));
    EXPECT_EQ(Nombres(), avant);
}

TEST_F(Familles, AnElementMovesWithinAFamilyAndJoinsAnother) {
    const std::uint32_t maths = Matiere(QStringLiteral("MATHS"));
    const std::uint32_t pole = Famille(QStringLiteral("Pôle"), FamMatiere);
    const std::uint32_t sciences = SousFamille(QStringLiteral("Sciences"), pole);
    const std::uint32_t lettres = SousFamille(QStringLiteral("Lettres"), pole);
    const std::uint32_t examen = Famille(QStringLiteral("Examen"), FamMatiere);
    const std::uint32_t ecrit = SousFamille(QStringLiteral("Écrit"), examen);

    std::uint32_t premiere = 0, deplacee = 0, seconde = 0;
    ASSERT_EQ(Associer(sciences, maths, &premiere), nullptr);
    ASSERT_EQ(Associer(lettres, maths, &deplacee), nullptr);
    EXPECT_EQ(deplacee, premiere);
    EXPECT_EQ(RF().Nombre(), 1u);
    EXPECT_EQ(RF().Article(premiere).SousFamille, lettres);
    EXPECT_TRUE(RF().RelationsDeSousFamille(sciences).empty());
    ASSERT_EQ(Associer(ecrit, maths, &seconde), nullptr);
    EXPECT_NE(seconde, premiere);
    EXPECT_EQ(RF().RelationsDElementDeGenre(FamMatiere, maths),
              (std::vector<std::uint32_t>{premiere, seconde}));
    EXPECT_TRUE(RF().RelationsDElementDeGenre(FamSalle, maths).empty());
    // Sub-families and families listed in name order.
    EXPECT_EQ(SF().SousFamillesDeFamille(pole), (std::vector<std::uint32_t>{lettres, sciences}));
    const auto liste = F().FamillesDeGenre(FamMatiere);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].second, examen);
    EXPECT_EQ(liste[1].second, pole);
}

TEST_F(Familles, DeletionsTakeTheirMemberships) {
    const std::uint32_t labo = Salle(QStringLiteral("Labo"));
    const std::uint32_t gym = Salle(QStringLiteral("Gymnase"));
    const std::uint32_t classe = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
    const std::uint32_t eleve = Eleve(QStringLiteral("Martin"));
    const std::uint32_t fs = Famille(QStringLiteral("Bâtiment"), FamSalle);
    const std::uint32_t fc = Famille(QStringLiteral("Cycle"), FamClasse);
    const std::uint32_t fe = Famille(QStringLiteral("Transport"), FamEleve);
    const std::uint32_t a = SousFamille(QStringLiteral("A"), fs);
    const std::uint32_t b = SousFamille(QStringLiteral("B"), fs);
    const std::uint32_t c3 = SousFamille(QStringLiteral("Cycle 3"), fc);
    const std::uint32_t bus = SousFamille(QStringLiteral("Bus"), fe);
    for (const auto& [sf, el] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {a, labo}, {b, gym}, {c3, classe}, {bus, eleve}})
        ASSERT_EQ(Associer(sf, el), nullptr);
    ASSERT_EQ(RF().Nombre(), 4u);
    EXPECT_TRUE(ServicesAccesEleves().AFamille(eleve));

    // A room, a class and a student each take their own membership.
    TOrdreSupprimerSalle supprimerSalle(*HandlesSalle[0], false, ModeFaire);
    supprimerSalle.SetArticle(labo);
    ASSERT_EQ(supprimerSalle.Executer(), nullptr);
    EXPECT_EQ(RF().Nombre(), 3u);
    EXPECT_TRUE(RF().RelationsDeSousFamille(a).empty());
    TOrdreSupprimerClasse supprimerClasse(*HandlesClasse[0], true, false, ModeFaire);
    supprimerClasse.SetArticle(classe);
    ASSERT_EQ(supprimerClasse.Executer(), nullptr);
    EXPECT_TRUE(RF().RelationsDeFamille(fc).empty());
    TOrdreSupprimerEleve supprimerEleve(*HandlesEleve[0], true, false, ModeFaire);
    supprimerEleve.SetArticle(eleve);
    ASSERT_EQ(supprimerEleve.Executer(), nullptr);
    EXPECT_TRUE(RF().RelationsDeFamille(fe).empty());
    EXPECT_EQ(RF().Nombre(), 1u);
    EXPECT_TRUE(Orphelines().empty());

    // A sub-family takes its memberships; a family its sub-families.
    SF().Handle()->XiLire(b);
    ASSERT_EQ(OrdresSousFamille(SF()).Supprimer(ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(RF().Nombre(), 0u);
    ASSERT_EQ(Associer(c3, testecole::CreerClasseEleves(0, QStringLiteral("6B"))), nullptr);
    const auto avant = Nombres();
    F().Handle()->XiLire(fc);
    EXPECT_EQ(OrdresFamille(F()).Supprimer(ModeVerifier)->Executer(), nullptr);
    EXPECT_EQ(Nombres(), avant);
    F().Handle()->XiLire(fc);
    ASSERT_EQ(OrdresFamille(F()).Supprimer(ModeFaire)->Executer(), nullptr);
    EXPECT_FALSE(SF().SousFamilleExiste(c3));
    EXPECT_EQ(RF().Nombre(), 0u);
    EXPECT_EQ(F().Nombre(), 2u);
    EXPECT_TRUE(Orphelines().empty());
}

TEST_F(Familles, SavedAndReopenedWithEveryKeptKind) {
    const std::uint32_t labo = Salle(QStringLiteral("Labo"));
    const std::uint32_t maths = Matiere(QStringLiteral("MATHS"));
    const std::uint32_t classe = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
    const std::uint32_t eleve = Eleve(QStringLiteral("Martin"));
    struct Membre {
        QString famille;
        std::uint8_t genre;
        QString sousFamille;
        std::uint32_t element;
    };
    const std::vector<Membre> membres = {
        {QStringLiteral("Bâtiment"), FamSalle, QStringLiteral("A"), labo},
        {QStringLiteral("Pôle"), FamMatiere, QStringLiteral("Sciences"), maths},
        {QStringLiteral("Cycle"), FamClasse, QStringLiteral("Cycle 3"), classe},
        {QStringLiteral("Transport"), FamEleve, QStringLiteral("Bus"), eleve}};
    for (const Membre& m : membres)
        ASSERT_EQ(Associer(SousFamille(m.sousFamille, Famille(m.famille, m.genre)), m.element), nullptr);
    // A family of courses from an older program, written without its order: the load check deletes it.
    TArticleFamille cours{};
    cours.Nom = QStringLiteral("Options");
    cours.GenreFamille = FamCours;
    std::uint32_t numeroCours = 0;
    ASSERT_EQ(F().CreerArticle(cours, numeroCours), nullptr);
    ASSERT_NE(SousFamille(QStringLiteral("Latin"), numeroCours), 0u);
    const QByteArray sectionFamille = SectionDe(F());

    ObtenirNetBase(0)->Enregistrer();
    ObtenirNetBase(0)->Fermer();
    LibererInfosBase(0);
    ObtenirNetBase(0)->Ouvrir(Fichier());

    ASSERT_NE(HandlesFamille[0], nullptr);
    EXPECT_EQ(sectionFamille.size(), 8 + 5 * int(TailleArticleFichierFamille));
    EXPECT_EQ(SectionDe(F()), sectionFamille);
    // The check of the base deletes the family of courses with its sub-family, and only it.
    TOptionsVerification options(OV_Globale,
                                 OptionVerification(OV_AvecCorrection) | OptionVerification(OV_AvecMessage));
    const IResultat r = F().VerifierDonnee(&options);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(Messages(r).contains(QStringLiteral("GenreFamille incorrect pour le Famille Famille : N°5;")))
        << Messages(r).toStdString();
    EXPECT_EQ(F().Nombre(), 4u);
    EXPECT_EQ(SF().Nombre(), 4u);
    EXPECT_EQ(RF().Nombre(), 4u);
    EXPECT_EQ(F().NumeroFamilleParGenreEtNom(FamCours, QStringLiteral("Options")), 0u);
    for (const Membre& m : membres) {
        const std::uint32_t f = F().NumeroFamilleParGenreEtNom(m.genre, m.famille);
        ASSERT_NE(f, 0u) << m.famille.toStdString();
        const std::uint32_t sf = SF().NumeroSousFamilleParFamilleEtNom(f, m.sousFamille);
        ASSERT_NE(sf, 0u) << m.famille.toStdString();
        const std::uint32_t r = RF().NumeroRelationFamille(f, m.element);
        ASSERT_NE(r, 0u) << m.famille.toStdString();
        EXPECT_EQ(RF().Article(r).SousFamille, sf);
    }
    EXPECT_TRUE(Orphelines().empty());
}

} // namespace cas_FamillesTest
