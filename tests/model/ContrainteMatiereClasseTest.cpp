// The subject-couple rules of the classes: the creation order keeps the symmetric rule and the class-0
// rule of the couple, replaces the rules that give way, refuses with its codes; the deletion and the
// change of the maximum follow the symmetric rule; the older 24-byte record is read; a deleted subject
// takes its rules along.
#include "BaseCoursRessourcesTest.h"
#include "BaseTablesRessourcesTest.h"

#include "core/ResultatParCode.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"

#include <QtCore/QtEndian>
#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace cas_ContrainteMatiereClasseTest {

using namespace testcoursressources;

class ContrainteMatiereClasse : public EcoleCoursRessources {
protected:
    std::uint32_t fr = 0, maths = 0, hg = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        fr = Matiere("FR");
        maths = Matiere("MATHS");
        hg = Matiere("HG");
    }
    std::uint32_t Matiere(const char* code) {
        TOrdreCreerMatiere creation(*TableMatiere(Base()), QString::fromLatin1(code),
                                    QString::fromLatin1(code), ModeFaire);
        EXPECT_EQ(creation.Executer(), nullptr);
        return creation.GetArticleCree();
    }
    static TNetContrainteMatiereClasse& Table() { return *TableContrainteMatiereClasse(Base()); }
    static std::int32_t Code(const IResultat& r) {
        const auto* p = dynamic_cast<const TResultatParCode*>(r.get());
        return p != nullptr ? p->GetCode() : -1;
    }
    using Regle = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, int>; // class, M1, M2, kind
    std::set<Regle> Regles() const {
        std::set<Regle> r;
        TParcoursXi p;
        Table().Handle()->XiParcoursDebut(p, 1);
        for (const void* a = nullptr; Table().Handle()->XiParcoursSuivantAdresse(p, a);) {
            const auto& c = *static_cast<const TArticleContrainteMatiereClasse*>(a);
            r.insert({c.Classe, c.Matiere1, c.Matiere2, int(c.Incompatibilite)});
        }
        return r;
    }
    void Creer(std::uint32_t classe, std::uint32_t m1, std::uint32_t m2, TypeIncompatibiliteMatiereClasse g,
               std::uint32_t max = 0, bool remplacer = false, bool saufSuccession = false) {
        IResultat r;
        EXPECT_TRUE(
            CreerContrainteMatiereClasse(Table(), classe, m1, m2, g, max, remplacer, saufSuccession, r))
            << Code(r);
    }
};

TEST_F(ContrainteMatiereClasse, LaCreationAjouteLaSymetriqueEtLaRegleDeLaClasseNulle) {
    Creer(classeA, fr, maths, IncompatibiliteMemeDemiJournee);
    EXPECT_EQ(Regles(),
              (std::set<Regle>{
                  {classeA, fr, maths, 0}, {classeA, maths, fr, 0}, {0, fr, maths, 1}, {0, maths, fr, 1}}));
    // A succession is directional; M1 = M2 needs no symmetric rule.
    Creer(classeB, hg, fr, IncompatibiliteSuccessionInterdite);
    Creer(classeB, hg, hg, IncompatibiliteMaxHJournee, 4);
    const std::set<Regle> r = Regles();
    EXPECT_TRUE(r.count({classeB, hg, fr, 3}));
    EXPECT_FALSE(r.count({classeB, fr, hg, 3}));
    EXPECT_TRUE(r.count({classeB, hg, hg, 5}));
    EXPECT_TRUE(r.count({0, hg, fr, 1}) && r.count({0, fr, hg, 1}) && r.count({0, hg, hg, 1}));
    EXPECT_EQ(r.size(), 9u);
}

TEST_F(ContrainteMatiereClasse, RemplacerSupprimeLesReglesQuiCedent) {
    struct Cas {
        TypeIncompatibiliteMatiereClasse nouvelle;
        std::set<int> restent; // kinds of (classeA, fr, maths) after it
    };
    for (const Cas& k : {Cas{IncompatibiliteMemeJournee, {1}}, Cas{IncompatibiliteMaxHJournee, {0, 3, 4, 5}},
                         Cas{IncompatibiliteSuccessionInterdite, {3, 4, 5}}}) {
        IResultat r;
        SupprimerContraintesCouple(Table(), fr, maths, r);
        SupprimerContraintesCouple(Table(), maths, fr, r);
        for (const auto g :
             {IncompatibiliteMemeDemiJournee, IncompatibiliteSuccessionInterdite,
              IncompatibiliteMaxHDemiJournee, IncompatibiliteMaxHJournee, IncompatibiliteDeuxJours})
            if (g != k.nouvelle) Creer(classeA, fr, maths, g, 2);
        Creer(classeA, fr, maths, k.nouvelle, 3, true);
        std::set<int> restent;
        for (const Regle& g : Regles())
            if (std::get<0>(g) == classeA && std::get<1>(g) == fr && std::get<2>(g) == maths)
                restent.insert(std::get<3>(g));
        EXPECT_EQ(restent, k.restent) << int(k.nouvelle);
    }
    // SaufSuccession: a couple with a succession is left alone.
    const std::size_t avant = Regles().size();
    Creer(classeA, fr, maths, IncompatibiliteDeuxJours, 0, true, true);
    EXPECT_EQ(Regles().size(), avant);
}

TEST_F(ContrainteMatiereClasse, LesOrdresRefusentAvecLeursCodes) {
    Creer(classeA, fr, maths, IncompatibiliteDeuxJours);
    struct Cas {
        const char* nom;
        std::uint32_t classe, m1, m2;
        std::int32_t code;
    };
    for (const Cas& k : {Cas{"missing class", 9999, fr, maths, CodeClasseReferenceeInexistante},
                         Cas{"missing subject 1", classeA, 9999, maths, CodeMatiereInexistante},
                         Cas{"missing subject 2", classeA, fr, 9999, CodeMatiereInexistante}}) {
        TArticleContrainteMatiereClasse a;
        TNetContrainteMatiereClasse::InitialiserArticle(a);
        a.Classe = k.classe;
        a.Matiere1 = k.m1;
        a.Matiere2 = k.m2;
        a.Incompatibilite = IncompatibiliteMemeJournee;
        const std::size_t avant = Regles().size();
        EXPECT_EQ(Code(OrdreCreerContrainteMatiereClasseSurModele(Table(), a, ModeFaire)->Executer()), k.code)
            << k.nom;
        EXPECT_EQ(Regles().size(), avant) << k.nom;
    }
    TArticleContrainteMatiereClasse a;
    TNetContrainteMatiereClasse::InitialiserArticle(a);
    a.Classe = classeA;
    a.Matiere1 = fr;
    a.Matiere2 = maths;
    a.Incompatibilite = IncompatibiliteDeuxJours;
    EXPECT_EQ(Code(OrdreCreerContrainteMatiereClasseSurModele(Table(), a, ModeFaire)->Executer()),
              CodeArticleExistant);
    IResultat r;
    EXPECT_FALSE(SupprimerContrainteMatiereClasse(Table(), 9999, false, r));
    EXPECT_EQ(Code(r), CodeElementInexistant);
}

TEST_F(ContrainteMatiereClasse, SuppressionEtMaximumSuiventLaSymetrique) {
    Creer(classeA, fr, maths, IncompatibiliteMaxHDemiJournee, 2);
    const std::uint32_t n = Table().NumeroContrainte(classeA, fr, maths, IncompatibiliteMaxHDemiJournee);
    const std::uint32_t s = Table().NumeroContrainte(classeA, maths, fr, IncompatibiliteMaxHDemiJournee);
    ASSERT_NE(n * s, 0u);
    EXPECT_EQ(Table().NumeroSymetrique(n), s);
    IResultat r;
    ASSERT_TRUE(ModifierMaxHeuresContrainteMatiereClasse(Table(), n, 3, r));
    EXPECT_EQ(Table().Article(s).MaxHeures, 3u);
    EXPECT_EQ(Table().Article(n).MaxHeures, 3u);
    ASSERT_TRUE(SupprimerContrainteMatiereClasse(Table(), n, true, r));
    EXPECT_EQ(Table().NumeroContrainte(classeA, fr, maths, IncompatibiliteMaxHDemiJournee), 0u);
    EXPECT_EQ(Table().NumeroContrainte(classeA, maths, fr, IncompatibiliteMaxHDemiJournee), 0u);
    // The class-0 rule stays.
    EXPECT_NE(Table().NumeroContrainte(0, fr, maths, IncompatibiliteMemeJournee), 0u);
}

TEST_F(ContrainteMatiereClasse, UneClasseRecoitLesReglesParDefaut) {
    Creer(0, fr, maths, IncompatibiliteDeuxJours);
    Creer(0, hg, fr, IncompatibiliteSuccessionInterdite);
    IResultat r;
    ASSERT_TRUE(InitialiserContraintesMatieresDeLaClasse(Table(), classeB, r)) << Code(r);
    const std::set<Regle> regles = Regles();
    EXPECT_TRUE(regles.count({classeB, fr, maths, 2}) && regles.count({classeB, maths, fr, 2}));
    EXPECT_TRUE(regles.count({classeB, hg, fr, 3}));
    EXPECT_FALSE(InitialiserContraintesMatieresDeLaClasse(Table(), 9999, r));
    EXPECT_EQ(Code(r), CodeClasseReferenceeInexistante);
}

TEST_F(ContrainteMatiereClasse, UneMatiereSupprimeeEmporteSesRegles) {
    Creer(classeA, fr, maths, IncompatibiliteMemeJournee);
    Creer(classeA, hg, fr, IncompatibiliteSuccessionInterdite);
    TNetMatiere& matieres = *TableMatiere(Base());
    ASSERT_TRUE(matieres.Handle()->XiLire(maths));
    TOrdreSupprimerArticle suppression(matieres, ReglesOrdresMatiere(), ModeFaire);
    ASSERT_EQ(suppression.Executer(), nullptr);
    for (const Regle& g : Regles())
        EXPECT_TRUE(std::get<1>(g) != maths && std::get<2>(g) != maths);
    EXPECT_TRUE(Regles().count({classeA, hg, fr, 3}));
}

// The load verifiers: a rule without its symmetric rule, or naming no subject, is deleted; a class rule
// without the class-0 rule of its couple gets it; a rule of M1 = M2 needs no symmetric rule.
TEST_F(ContrainteMatiereClasse, LaVerificationSupprimeOuCompleteLesRegles) {
    const auto brute = [](std::uint32_t classe, std::uint32_t m1, std::uint32_t m2,
                          TypeIncompatibiliteMatiereClasse g) {
        TArticleContrainteMatiereClasse a;
        TNetContrainteMatiereClasse::InitialiserArticle(a);
        a.Classe = classe;
        a.Matiere1 = m1;
        a.Matiere2 = m2;
        a.Incompatibilite = g;
        std::uint32_t n = 0;
        EXPECT_FALSE(Table().CreerArticle(a, n));
    };
    brute(classeA, fr, maths, IncompatibiliteMemeDemiJournee); // no symmetric rule
    brute(classeA, hg, hg, IncompatibiliteMaxHJournee);        // no class-0 rule
    brute(classeA, 9999, fr, IncompatibiliteSuccessionInterdite);
    TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = Table().VerifierDonnee(&o);
    ASSERT_NE(r, nullptr);
    QString messages = r->GetMessage() + QLatin1Char('\n');
    for (const IResultat& e : r->TousLesResultats())
        messages += e->GetMessage() + QLatin1Char('\n');
    EXPECT_TRUE(
        messages.contains(QStringLiteral("Contrainte symétrique incorrect pour le ContrainteMatiereClasse")))
        << messages.toStdString();
    EXPECT_TRUE(
        messages.contains(QStringLiteral("NumeroMatiere1 incorrect pour le ContrainteMatiereClasse")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Suppression du ContrainteMatiereClasse")));
    EXPECT_EQ(Regles(), (std::set<Regle>{{classeA, hg, hg, 5}, {0, hg, hg, 1}}));
}

TEST_F(ContrainteMatiereClasse, LaReinitialisationDonneAChaqueMatiereSaRegleDeJournee) {
    Creer(classeA, fr, maths, IncompatibiliteDeuxJours);
    TArticleMatiere m{};
    ASSERT_TRUE(TableMatiere(Base())->LireArticle(hg, m));
    m.MaxHeures = 6;
    ASSERT_FALSE(TableMatiere(Base())->ModifierArticle(hg, m));
    ASSERT_EQ(TOrdreReinitialiserContraintesMatiereClasse(Table(), ModeFaire).Executer(), nullptr);
    const std::set<Regle> r = Regles();
    for (const std::uint32_t s : {fr, maths})
        for (const std::uint32_t c : {0u, classeA, classeB})
            EXPECT_TRUE(r.count({c, s, s, 1})) << s << " " << c;
    // A subject with a default daily maximum gets that maximum instead.
    EXPECT_TRUE(r.count({classeA, hg, hg, 5}));
    EXPECT_EQ(
        Table().Article(Table().NumeroContrainte(classeA, hg, hg, IncompatibiliteMaxHJournee)).MaxHeures, 6u);
    EXPECT_FALSE(r.count({classeA, fr, maths, 2}));
}

// The record before version 15 is 24 bytes long, MaxHeures at offset 20; the current one 21 bytes.
TEST_F(ContrainteMatiereClasse, LesDeuxFormatsDuFichierSontLus) {
    std::uint32_t identClasse = 0, identFr = 0, identMaths = 0;
    ASSERT_TRUE(ClassesBaseCourante()->IdentDeNumero(classeA, identClasse));
    ASSERT_TRUE(TableMatiere(Base())->IdentDeNumero(fr, identFr));
    ASSERT_TRUE(TableMatiere(Base())->IdentDeNumero(maths, identMaths));
    const auto article = [&](int taille, int decalageMax) {
        QByteArray r(taille, '\x7F');
        qToLittleEndian(7u, r.data());
        qToLittleEndian(identClasse, r.data() + 4);
        qToLittleEndian(identFr, r.data() + 8);
        qToLittleEndian(identMaths, r.data() + 12);
        r[16] = char(IncompatibiliteMaxHJournee);
        qToLittleEndian(5u, r.data() + decalageMax);
        return r;
    };
    struct Cas {
        TypeVersion version;
        int taille, decalage;
    };
    for (const Cas& k : {Cas{VersionTest(14), 24, 20}, Cas{VersionTest(15), 21, 17}}) {
        auto t = TNetContrainteMatiereClasse::CreerTable(Base(), k.version, -1);
        LireSectionTest(*t, SectionTest(1, {article(k.taille, k.decalage)}));
        ASSERT_EQ(t->Nombre(), 1u) << k.taille;
        const TArticleContrainteMatiereClasse a =
            t->Article(t->NumeroContrainte(classeA, fr, maths, IncompatibiliteMaxHJournee));
        EXPECT_EQ(std::make_tuple(a.Ident, a.Classe, a.Matiere1, a.Matiere2, a.MaxHeures),
                  std::make_tuple(7u, classeA, fr, maths, 5u))
            << k.taille;
    }
}

TEST_F(ContrainteMatiereClasse, CompatibiliteDesGenres) {
    // Row A, column B: whether a rule of kind B gives way to a new rule of kind A.
    const char* table[7] = {"0111101", "1011111", "1101111", "1110001", "1110001", "0110001", "0000000"};
    for (int a = 0; a < 7; ++a)
        for (int b = 0; b < 7; ++b)
            EXPECT_EQ(
                CompatibiliteGenres(TypeIncompatibiliteMatiereClasse(a), TypeIncompatibiliteMatiereClasse(b)),
                table[a][b] == '1')
                << a << " " << b;
}

// A named class created by its order starts with the default class's availabilities and the default
// subject rules (those of class 0).
TEST_F(ContrainteMatiereClasse, UneNouvelleClasseReprendLesDisponibilitesEtLesReglesParDefaut) {
    Creer(classeA, fr, maths, IncompatibiliteMemeDemiJournee);
    const std::uint32_t defaut = ClassesBaseCourante()->NumeroDeClasseParDefaut();
    ASSERT_NE(defaut, 0u);
    TNetDisponibilite& dispos = *TableDisponibilite(Base());
    TArticleDisponibilite d{};
    d.GenreArticle = TypeGenreArticleDispo::GA_Classe;
    d.NumeroArticle = defaut;
    d.PlaceDebut = 2;
    d.PlaceFin = 3;
    d.DomaineDisponibilite = Semaines(1, 10);
    std::uint32_t n = 0;
    ASSERT_EQ(dispos.CreerArticle(d, n), nullptr);

    const std::uint32_t nouvelle = testecole::CreerClasseEleves(0, QStringLiteral("5C"));
    ASSERT_NE(nouvelle, 0u);
    const std::set<Regle> r = Regles();
    EXPECT_TRUE(r.count({nouvelle, fr, maths, 1}));
    EXPECT_TRUE(r.count({nouvelle, maths, fr, 1}));
    const std::vector<std::uint32_t> copies = dispos.DisponibilitesDArticle(TypeGenreArticleDispo::GA_Classe, nouvelle);
    ASSERT_EQ(copies.size(), 1u);
    const TArticleDisponibilite c = dispos.LireDisponibilite(copies.front());
    EXPECT_EQ(std::make_pair(c.PlaceDebut, c.PlaceFin), std::make_pair(2u, 3u));
    EXPECT_EQ(TDomaine::EnTexte(c.DomaineDisponibilite), QStringLiteral("[1..10]"));
    // The classes created before keep what they had.
    EXPECT_TRUE(dispos.DisponibilitesDArticle(TypeGenreArticleDispo::GA_Classe, classeB).empty());
}

} // namespace cas_ContrainteMatiereClasseTest
