// The optimisation preferences: their four orders with their result codes, the defaults read for a
// resource without a record, the statistics reading them at start-up, the file layout saved and
// reopened, and the preferences leaving with their teacher or class.
#include "../model/BaseCoursRessourcesTest.h"
#include "../model/BaseTablesRessourcesTest.h"
#include "../model/ImageBaseTest.h"

#include "app/Demarrage.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "engine/WinPrefsOptim.h"
#include "engine/WinStatistiques.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/personnel/OrdresZEF_Professeur.h"

#include <QtCore/QtEndian>
#include <gtest/gtest.h>

namespace cas_PrefsOptimTest {

using namespace testcoursressources;

class PrefsOptim : public EcoleCoursRessources {
protected:
    static TNetPrefsOptim& Table() { return *TablePrefsOptim(Base()); }

    static TArticlePrefsOptim Modele(TypeGenreRessource genre, std::uint32_t ressource, std::uint8_t preference,
                                     std::uint32_t trous) {
        TArticlePrefsOptim a;
        TPrefsOptim::Defaut(a);
        a.Genre = genre;
        a.Ressource = ressource;
        a.Preference = preference;
        a.NbTrous = trous;
        return a;
    }
    std::uint32_t CreerOk(TypeGenreRessource genre, std::uint32_t ressource, std::uint8_t preference,
                          std::uint32_t trous) {
        IResultat r;
        EXPECT_TRUE(CreerPrefsOptim(Table(), Modele(genre, ressource, preference, trous), r));
        EXPECT_EQ(r, nullptr);
        return Table().Handle()->XiNumeroCourant();
    }
    static std::int32_t Code(const IResultat& r) {
        const auto* p = dynamic_cast<const TResultatParCode*>(r.get());
        return p != nullptr ? p->GetCode() : -1;
    }
};

TEST_F(PrefsOptim, LesOrdresRefusentAvecLeursCodesEtNeChangentRienEnErreur) {
    const std::uint32_t martinPrefs = CreerOk(Prof, martin, 1, 3);
    ASSERT_NE(martinPrefs, 0u);
    EXPECT_EQ(Table().Chercher(Prof, martin), martinPrefs);
    const struct {
        const char* nom;
        TArticlePrefsOptim modele;
        std::int32_t code;
    } creations[] = {
        {"second record of a resource", Modele(Prof, martin, 2, 1), CodeCreationImpossible},
        {"room", Modele(Sal, salle, 0, 2), CodeEntiteReferenceeInexistante},
        {"class part", Modele(Par, partieA1, 0, 2), CodeEntiteReferenceeInexistante},
        {"missing teacher", Modele(Prof, 9999, 0, 2), CodeProfesseurPrefsOptimInexistant},
        {"missing class", Modele(Cla, 9999, 0, 2), CodeClassePrefsOptimInexistante},
    };
    for (const auto& c : creations) {
        IResultat r;
        EXPECT_FALSE(CreerPrefsOptim(Table(), c.modele, r)) << c.nom;
        EXPECT_EQ(Code(r), c.code) << c.nom;
        EXPECT_EQ(Table().Nombre(), 1u) << c.nom;
    }
    // Checking only: nothing is written.
    TOrdreCreerPrefsOptimSurModele verification(Table(), Modele(Cla, classeA, 4, 0), ModeVerifier);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(Table().Chercher(Cla, classeA), 0u);

    // A change keeps the record's own ident and refuses what the creation refuses.
    const TArticlePrefsOptim avant = Table().Article(martinPrefs);
    TArticlePrefsOptim m = Modele(Prof, martin, 3, 5);
    m.Ident = avant.Ident + 100;
    IResultat r;
    EXPECT_TRUE(ModifierPrefsOptim(Table(), martinPrefs, m, r));
    const TArticlePrefsOptim apres = Table().Article(martinPrefs);
    EXPECT_EQ(std::make_tuple(apres.Ident, apres.Preference, apres.NbTrous), std::make_tuple(avant.Ident, 3, 5u));
    EXPECT_FALSE(ModifierPrefsOptim(Table(), martinPrefs + 50, m, r));
    EXPECT_EQ(Code(r), CodeElementInexistant);
    EXPECT_FALSE(ModifierPrefsOptim(Table(), martinPrefs, Modele(Sal, salle, 0, 0), r));
    EXPECT_EQ(Code(r), CodeEntiteReferenceeInexistante);
    // Moving the record onto a resource that has one already is refused by the index.
    const std::uint32_t durandPrefs = CreerOk(Prof, durand, 0, 1);
    EXPECT_FALSE(ModifierPrefsOptim(Table(), durandPrefs, Modele(Prof, martin, 0, 1), r));
    EXPECT_EQ(Code(r), CodeModificationImpossible);
    EXPECT_EQ(Table().Article(durandPrefs).Ressource, durand);

    // Deletion: 72 for a missing record; the array order deletes each record and keeps the failures.
    Table().Handle()->XiLire(durandPrefs);
    ASSERT_EQ(TOrdreSupprimerPrefsOptim(Table(), ModeFaire).Executer(), nullptr);
    TOrdreSupprimerPrefsOptim absente(Table(), ModeFaire);
    absente.SetArticle(durandPrefs);
    EXPECT_EQ(Code(absente.Executer()), CodeSuppressionPrefsOptimImpossible);
    TArrayOfNumero numeros(false, false);
    numeros.AjouterTableau(std::vector<std::uint32_t>{martinPrefs, durandPrefs});
    const IResultat tableau = TOrdreSupprimerTableauDePrefsOptim(Table(), &numeros, ModeFaire).Executer();
    EXPECT_NE(tableau, nullptr);
    EXPECT_EQ(Table().Nombre(), 0u);
    EXPECT_EQ(numeros.VersTableau(), std::vector<std::uint32_t>{durandPrefs});
}

TEST_F(PrefsOptim, LaLectureDonneLesDefautsSansArticleEtLesStatistiquesLisentLaTable) {
    TArticlePrefsOptim p;
    TPrefsOptim::Lire(Cla, classeA, p);
    EXPECT_EQ(std::make_tuple(p.Genre, p.Ressource, p.Preference, p.NbTrous, p.Ident),
              std::make_tuple(Cla, classeA, std::uint8_t(0), 2u, 0u));
    EXPECT_EQ(TPrefsOptim::Chercher(Cla, classeA), 0u);
    EXPECT_EQ(LirePreferencesOptimisation(Cla, classeA).NbTrous, 2u);

    CreerOk(Cla, classeA, 4, 7);
    TPrefsOptim::Lire(Cla, classeA, p);
    EXPECT_EQ(std::make_tuple(p.Preference, p.NbTrous), std::make_tuple(std::uint8_t(4), 7u));
    const TypePreferencesOptimisationRessource lue = LirePreferencesOptimisation(Cla, classeA);
    EXPECT_EQ(std::make_tuple(lue.Preference, lue.NbTrous), std::make_tuple(std::uint8_t(4), 7u));
    // The same number as a teacher is another resource.
    EXPECT_EQ(LirePreferencesOptimisation(Prof, classeA).NbTrous, 2u);

    QStringList noms{QStringLiteral("reste")};
    TPrefsOptim::ListerPreferences(noms);
    EXPECT_EQ(noms, (QStringList{"Aucune", "Finir tôt", "Commencer tard", "Equilibrer les journées",
                                 "Regrouper les journées"}));
    EXPECT_EQ(TPrefsOptim::NomPreference(5), QString());
}

TEST_F(PrefsOptim, EnregistreesEtRouvertesAvecLeursRessources) {
    CreerOk(Prof, durand, 2, 4);
    CreerOk(Cla, classeB, 3, 0);
    const ImageBase avant = Image(Base());
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(Image(Base()), avant);
    ASSERT_EQ(Table().Nombre(), 2u);
    const TArticlePrefsOptim d = Table().Article(Table().Chercher(Prof, durand));
    const TArticlePrefsOptim b = Table().Article(Table().Chercher(Cla, classeB));
    EXPECT_EQ(std::make_tuple(d.Preference, d.NbTrous, b.Preference, b.NbTrous),
              std::make_tuple(std::uint8_t(2), 4u, std::uint8_t(3), 0u));
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

// The 14-byte record: the resource is written as its ident; an ident that names no resource of the
// kind is reported and the record left out.
TEST_F(PrefsOptim, LArticleDuFichierPorteLIdentDeLaRessource) {
    std::uint32_t identClasse = 0;
    ASSERT_TRUE(ClassesBaseCourante()->IdentDeNumero(classeA, identClasse));
    const auto article = [](std::uint32_t ident, TypeGenreRessource genre, std::uint32_t ressource,
                            std::uint8_t preference, std::uint32_t trous) {
        QByteArray r(14, '\0');
        qToLittleEndian(ident, r.data());
        r[4] = char(genre);
        qToLittleEndian(ressource, r.data() + 5);
        r[9] = char(preference);
        qToLittleEndian(trous, r.data() + 10);
        return r;
    };
    auto t = TNetPrefsOptim::CreerTable(Base(), VersionTest(15), -1);
    LireSectionTest(*t, SectionTest(1, {article(1, Cla, identClasse, 4, 6)}));
    ASSERT_EQ(t->Nombre(), 1u);
    const TArticlePrefsOptim lu = t->Article(t->Chercher(Cla, classeA));
    EXPECT_EQ(std::make_tuple(lu.Ident, lu.Preference, lu.NbTrous), std::make_tuple(1u, std::uint8_t(4), 6u));
    // A class ident that names no class, a room: the read reports them.
    for (const QByteArray& faux : {article(2, Cla, 0xABCDEF, 1, 1), article(3, Sal, identClasse, 1, 1)}) {
        auto u = TNetPrefsOptim::CreerTable(Base(), VersionTest(15), -1);
        EXPECT_THROW(LireSectionTest(*u, SectionTest(4, {faux})), ExceptionZef);
    }
}

TEST_F(PrefsOptim, UnProfesseurOuUneClasseSupprimesEmportentLeursPreferences) {
    CreerOk(Prof, durand, 1, 1);
    CreerOk(Prof, martin, 1, 1);
    CreerOk(Cla, classeB, 1, 1);
    HandlesProfesseur[0]->Handle()->XiLire(durand);
    ASSERT_EQ(OrdreSupprimerProfesseur(*HandlesProfesseur[0], false, ModeFaire)->Executer(), nullptr);
    TOrdreSupprimerClasse suppression(*HandlesClasse[0], true, false, ModeFaire);
    suppression.SetArticle(classeB);
    ASSERT_EQ(suppression.Executer(), nullptr);
    EXPECT_EQ(Table().Nombre(), 1u);
    EXPECT_NE(Table().Chercher(Prof, martin), 0u);
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

// Merging another base: a record comes over for a resource merged into this base, matched with that
// resource's record or created; an untranslated resource is reported.
TEST_F(PrefsOptim, LaFusionReprendLesPreferencesDesRessourcesTraduites) {
    auto source = TNetPrefsOptim::CreerTable(Base(), VersionTest(15), -1);
    const auto articleSource = [&](std::uint32_t ressourceSource, std::uint8_t preference) {
        TArticlePrefsOptim a = Modele(Prof, ressourceSource, preference, 6);
        std::uint32_t n = 0;
        EXPECT_EQ(source->CreerArticle(a, n), nullptr);
        source->Handle()->XiLire(n);
        return std::make_pair(n, source->Article(n));
    };
    const std::uint32_t durandPrefs = CreerOk(Prof, durand, 0, 2);
    TNetXi* profs = Base().TableXi(QStringLiteral("PROFESSEUR"));
    ReinitialiserTraductions();
    AjouterTraduction(profs, 77, martin);
    AjouterTraduction(profs, 78, durand);
    TNetParametresFusion P(1);
    P.AffecterTableSource(source.get());
    const auto fusionner = ReglesFusion(QStringLiteral("PREFSOPTIM"))->FusionnerArticle;
    ASSERT_TRUE(fusionner);

    auto [n, a] = articleSource(77, 3);
    EXPECT_EQ(fusionner(Table(), &a, P), nullptr);
    const std::uint32_t martinPrefs = Table().Chercher(Prof, martin);
    ASSERT_NE(martinPrefs, 0u);
    EXPECT_EQ(std::make_tuple(Table().Article(martinPrefs).Preference, Table().Article(martinPrefs).NbTrous),
              std::make_tuple(std::uint8_t(3), 6u));
    std::uint32_t traduit = n;
    EXPECT_TRUE(TraduireNumero(traduit, &Table()));
    EXPECT_EQ(traduit, martinPrefs);

    // Durand has his own: matched, left as it is.
    auto [m, b] = articleSource(78, 4);
    EXPECT_EQ(fusionner(Table(), &b, P), nullptr);
    EXPECT_EQ(Table().Article(durandPrefs).Preference, 0);
    traduit = m;
    EXPECT_TRUE(TraduireNumero(traduit, &Table()));
    EXPECT_EQ(traduit, durandPrefs);

    auto [k, c] = articleSource(79, 1);
    EXPECT_NE(fusionner(Table(), &c, P), nullptr);
    EXPECT_EQ(Table().Nombre(), 2u);
    DetruireTraductions();
}

} // namespace cas_PrefsOptimTest
