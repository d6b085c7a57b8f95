#include "database/BasesOuvertes.h"

#include "database/NetBaseTrans.h"
#include "database/OrdreReseau.h"
#include "database/ServiceVerifiables.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace cas_BasesOuvertesTest {

struct TArticleMatiere {
    std::uint32_t Ident;
    TypeChaineCourte10 Code;
    std::int32_t Heures;
};

std::shared_ptr<const TDescriptionTable> DescriptionMatiere() {
    static const auto d = [] {
        using R = TArticleMatiere;
        TDeclarationTable<R> t(QStringLiteral("MATIERE"), QStringLiteral("TNetMatiere"));
        t.Champ(QStringLiteral("Code"), &R::Code).Champ(QStringLiteral("Heures"), &R::Heures);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

using TableMatieres = TNetTableEntite<TArticleMatiere>;

class BaseMatieres : public TNetBaseTrans {
public:
    explicit BaseMatieres(int numero) : TNetBaseTrans(numero) {}
    TableMatieres* Matieres = nullptr;

protected:
    void CreerDonnees() override {
        InstancierTable<TableMatieres>(QStringLiteral("MATIERE"), Matieres, [this] {
            return std::make_unique<TableMatieres>(*this, DescriptionMatiere());
        });
    }
};

class Instanciateur : public TCustomInstanciateurNetBase {
public:
    std::vector<int> Crees;
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        Crees.push_back(numero);
        return std::make_unique<BaseMatieres>(numero);
    }
};

BaseMatieres& Base(int numero) {
    return dynamic_cast<BaseMatieres&>(*ObtenirNetBase(numero));
}

// Adds hours to a subject, then creates a subject; fails between the two when asked.
class OrdreAjouterHeures : public TOrdreReseau {
public:
    OrdreAjouterHeures(std::uint32_t numero, int heures, bool echouer)
        : numero_(numero), heures_(heures), echouer_(echouer) {}

protected:
    IResultat Traiter() override {
        TableMatieres& t = *Base(NumeroBaseCourante()).Matieres;
        TArticleMatiere m = t.Article(numero_);
        m.Heures += heures_;
        if (IResultat r = t.ModifierArticle(numero_, m)) return r;
        if (echouer_) throw std::runtime_error("échec à mi-chemin");
        TArticleMatiere n{};
        n.Code = QStringLiteral("NOUV");
        std::uint32_t cree = 0;
        return t.CreerArticle(n, cree);
    }

private:
    std::uint32_t numero_;
    int heures_;
    bool echouer_;
};

// Runs an inner order that fails after its own changes; the outer order catches the failure.
class OrdreEnglobant : public TOrdreReseau {
protected:
    IResultat Traiter() override {
        TableMatieres& t = *Base(NumeroBaseCourante()).Matieres;
        TArticleMatiere m = t.Article(1);
        m.Heures = 100;
        t.ModifierArticle(1, m);
        try {
            OrdreAjouterHeures(1, 5, true).Executer();
        } catch (const std::runtime_error&) {
        }
        return {};
    }
};

class BasesOuvertesTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::shared_ptr<Instanciateur> fabrique = std::make_shared<Instanciateur>();
    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(fabrique);
        AffecterBaseCourante(0);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        AffecterBaseCourante(0);
        TSingletonVerifiables::Finaliser();
    }
    // Slot 0 opened on a new base with two subjects.
    BaseMatieres& BaseRemplie() {
        BaseMatieres& b = Base(0);
        b.CreerNouvelleBase(dossier.filePath(QStringLiteral("ecole.zef")));
        for (const char* code : {"MATH", "HIST"}) {
            TArticleMatiere m{};
            m.Code = QString::fromLatin1(code);
            m.Heures = 4;
            std::uint32_t n = 0;
            EXPECT_EQ(b.Matieres->CreerArticle(m, n), nullptr);
        }
        return b;
    }
};

struct Evenements {
    QStringList Recus;
    void Recevoir(TPublisher&, const TCheminEvenement& chemin, void* donnees) {
        Recus << chemin.join(u'/') + u' ' + QString::number(*static_cast<int*>(donnees));
    }
};

QStringList Lignes(TableMatieres& t) {
    QStringList l;
    for (std::uint32_t n : t.TousLesNumeros()) {
        const TArticleMatiere m = t.Article(n);
        l << QStringLiteral("%1 %2 %3").arg(m.Ident).arg(m.Code.VersChaine()).arg(m.Heures);
    }
    return l;
}

TEST_F(BasesOuvertesTest, SlotsAreCreatedOnFirstRequestOnly) {
    Evenements ev;
    TPublisherListeBases& p = ListeNetBases().Publisher();
    const TCheminEvenement tous{};
    p.Abonner(tous, TRappelPublication::De<&Evenements::Recevoir>(&ev));

    TNetBase* b3 = ObtenirNetBase(3);
    ASSERT_NE(b3, nullptr);
    EXPECT_EQ(b3->Numero(), 3);
    EXPECT_EQ(ListeNetBases().NombreEntrees(), 4);
    EXPECT_EQ(fabrique->Crees, std::vector<int>{3});
    EXPECT_EQ(ObtenirNetBase(3), b3);
    EXPECT_EQ(ev.Recus.size(), 1);
    EXPECT_TRUE(BaseExiste(3));
    EXPECT_FALSE(BaseExiste(1));
    EXPECT_FALSE(BaseExiste(5));
    EXPECT_EQ(ListeNetBases().NombreEntrees(), 4);
    EXPECT_EQ(NumeroDeBase(b3), 3);
    BaseMatieres ailleurs(0);
    EXPECT_EQ(NumeroDeBase(&ailleurs), -1);
    EXPECT_EQ(NumeroDeBase(nullptr), -1);
    EXPECT_THROW(ObtenirNetBase(4), std::out_of_range);

    LibererBase(1); // empty: nothing published
    EXPECT_EQ(ev.Recus.size(), 1);
    LibererBase(3);
    EXPECT_EQ(ev.Recus.size(), 2);
    EXPECT_FALSE(BaseExiste(3));
    p.Desabonner(tous, TRappelPublication::De<&Evenements::Recevoir>(&ev));

    ListeNetBases().DefinirInstanciateur({});
    EXPECT_EQ(ObtenirNetBase(2), nullptr);
}

TEST_F(BasesOuvertesTest, CurrentSlotSelectsTheBase) {
    EXPECT_EQ(NumeroBaseCourante(), 0);
    EXPECT_EQ(AffecterBaseCourante(2), 2);
    EXPECT_EQ(NetBaseCourante()->Numero(), 2);
    AffecterBaseCourante(1);
    EXPECT_EQ(NumeroBaseCourante(), 1);
    EXPECT_TRUE(NetBaseCourante()->TraitementEnCours()); // outside slot 0
    EXPECT_THROW(AffecterBaseCourante(4), std::out_of_range);
    EXPECT_EQ(NumeroBaseCourante(), 1);
}

TEST_F(BasesOuvertesTest, OrderFailingHalfWayLeavesTheBaseAsBefore) {
    BaseMatieres& b = BaseRemplie();
    const QStringList avant = Lignes(*b.Matieres);
    EXPECT_THROW(OrdreAjouterHeures(2, 3, true).Executer(), std::runtime_error);
    EXPECT_EQ(Lignes(*b.Matieres), avant);
    EXPECT_EQ(b.Matieres->CompteurIdent(), 2u);
    EXPECT_FALSE(b.TransactionOuverte());

    EXPECT_EQ(OrdreAjouterHeures(2, 3, false).Executer(), nullptr);
    EXPECT_EQ(Lignes(*b.Matieres), (QStringList{"1 MATH 4", "2 HIST 7", "3 NOUV 0"}));
    EXPECT_FALSE(b.TransactionOuverte());

    // A nested order that fails is undone alone; the outer order's change stays.
    EXPECT_EQ(OrdreEnglobant().Executer(), nullptr);
    EXPECT_EQ(Lignes(*b.Matieres), (QStringList{"1 MATH 100", "2 HIST 7", "3 NOUV 0"}));
    EXPECT_FALSE(b.TransactionOuverte());
}

TEST_F(BasesOuvertesTest, CopyOfTheCurrentBaseAsksBeforeReplacingAFile) {
    BaseRemplie();
    const QString copie = dossier.filePath(QStringLiteral("copie.zef"));
    {
        QFile f(copie);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    QStringList questions;
    EXPECT_EQ(EnregistrerCopieBase(copie, true,
                                   [&](const QString& f) {
                                       questions << f;
                                       return false;
                                   }),
              nullptr);
    EXPECT_EQ(questions, QStringList{copie});
    QFile f(copie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ancien"));
    f.close();

    EXPECT_EQ(EnregistrerCopieBase(copie, false), nullptr);
    BaseMatieres lue(1);
    lue.Ouvrir(copie);
    EXPECT_EQ(Lignes(*lue.Matieres), (QStringList{"1 MATH 4", "2 HIST 4"}));
}

} // namespace cas_BasesOuvertesTest
