// Merging one base into another: parameters, translations of record numbers, table steps and the
// whole merge of two bases whose idents clash and whose records refer to one another.
#include "database/FusionBase.h"

#include "database/NetBase.h"
#include "database/ServiceVerifiables.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace cas_FusionBaseTest {

struct TArticleBatiment {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
};

struct TArticleSalle {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::uint32_t Batiment; // record number of BATIMENT, 0 for none
};

struct TArticleNote {
    std::uint32_t Ident;
    TypeChaineCourte20 Texte;
};

std::shared_ptr<const TDescriptionTable> DescriptionBatiment() {
    static const auto d = [] {
        using R = TArticleBatiment;
        TDeclarationTable<R> t(QStringLiteral("BATIMENT"), QStringLiteral("TNetBatiment"));
        t.Champ(QStringLiteral("Nom"), &R::Nom);
        t.Index(true, {t.Cle(&R::Nom)}); // index 2: names are unique
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

std::shared_ptr<const TDescriptionTable> DescriptionSalle() {
    static const auto d = [] {
        using R = TArticleSalle;
        TDeclarationTable<R> t(QStringLiteral("SALLE"), QStringLiteral("TNetSalle"));
        t.Champ(QStringLiteral("Nom"), &R::Nom)
            .Reference(QStringLiteral("Batiment"), &R::Batiment, QStringLiteral("BATIMENT"));
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

std::shared_ptr<const TDescriptionTable> DescriptionNote(const QString& nom) {
    using R = TArticleNote;
    TDeclarationTable<R> t(nom, QStringLiteral("TNetNote"));
    t.Champ(QStringLiteral("Texte"), &R::Texte);
    t.FormatCourantCompact();
    return t.Construire();
}

using TableBatiments = TNetTableEntite<TArticleBatiment>;
using TableSalles = TNetTableEntite<TArticleSalle>;
using TableNotes = TNetTableEntite<TArticleNote>;

class BaseFusion : public TNetBase {
public:
    explicit BaseFusion(bool avecArchive) : TNetBase(0), avecArchive_(avecArchive) {}
    TableBatiments* Batiments = nullptr;
    TableSalles* Salles = nullptr;
    TableNotes* Notes = nullptr;
    TableNotes* Archives = nullptr;

protected:
    void CreerDonnees() override {
        InstancierTable<TableBatiments>(QStringLiteral("BATIMENT"), Batiments, [this] {
            return std::make_unique<TableBatiments>(*this, DescriptionBatiment());
        });
        InstancierTable<TableSalles>(QStringLiteral("SALLE"), Salles, [this] {
            return std::make_unique<TableSalles>(*this, DescriptionSalle());
        });
        InstancierTable<TableNotes>(QStringLiteral("NOTE"), Notes, [this] {
            return std::make_unique<TableNotes>(*this, DescriptionNote(QStringLiteral("NOTE")));
        });
        if (avecArchive_)
            InstancierTable<TableNotes>(QStringLiteral("ARCHIVE"), Archives, [this] {
                return std::make_unique<TableNotes>(*this, DescriptionNote(QStringLiteral("ARCHIVE")));
            });
    }

private:
    bool avecArchive_;
};

std::uint32_t Batiment(BaseFusion& b, const char* nom) {
    TArticleBatiment a{};
    a.Nom = QString::fromUtf8(nom);
    std::uint32_t n = 0;
    EXPECT_EQ(b.Batiments->CreerArticle(a, n), nullptr);
    return n;
}

std::uint32_t Salle(BaseFusion& b, const char* nom, std::uint32_t batiment) {
    TArticleSalle a{};
    a.Nom = QString::fromUtf8(nom);
    a.Batiment = batiment;
    std::uint32_t n = 0;
    EXPECT_EQ(b.Salles->CreerArticle(a, n), nullptr);
    return n;
}

void Note(TableNotes& t, const char* texte) {
    TArticleNote a{};
    a.Texte = QString::fromUtf8(texte);
    std::uint32_t n = 0;
    EXPECT_EQ(t.CreerArticle(a, n), nullptr);
}

// Each room as "ident name -> building name" (or "-" for none), read through the references.
std::map<QString, QString> Salles(BaseFusion& b) {
    std::map<QString, QString> r;
    for (std::uint32_t n : b.Salles->TousLesNumeros()) {
        const TArticleSalle s = b.Salles->Article(n);
        r[QStringLiteral("%1 %2").arg(s.Ident).arg(s.Nom.VersChaine())] =
            s.Batiment ? b.Batiments->Article(s.Batiment).Nom.VersChaine() : QStringLiteral("-");
    }
    return r;
}

std::map<QString, std::uint32_t> Batiments(BaseFusion& b) {
    std::map<QString, std::uint32_t> r;
    for (std::uint32_t n : b.Batiments->TousLesNumeros()) {
        const TArticleBatiment a = b.Batiments->Article(n);
        r[a.Nom.VersChaine()] = a.Ident;
    }
    return r;
}

QStringList Messages(const IResultat& r) {
    QStringList m;
    if (r)
        for (const IResultat& e : r->Resultats())
            m << e->GetMessage();
    return m;
}

class Etapes : public IEtapesFusionBase {
public:
    std::vector<int> Avant, Apres;
    IResultat RefusAvant;
    IResultat FaireAvantFusionnerAvec(TNetBase&, TNetParametresFusion& p) override {
        Avant.push_back(p.Phase);
        return RefusAvant;
    }
    IResultat FaireApresFusionnerAvec(TNetBase&, TNetParametresFusion& p) override {
        Apres.push_back(p.Phase);
        return {};
    }
};

class FusionBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReinitialiserTraductions();
        // Destination: Nord (ident 1), Ouest (ident 2), room D1 in Nord.
        destination.CreerNouvelleBase(dossier.filePath(QStringLiteral("destination.zef")));
        const std::uint32_t nord = Batiment(destination, "Nord");
        Batiment(destination, "Ouest");
        Salle(destination, "D1", nord);
        // Source: Nord (ident 1), Sud (ident 2, the ident of Ouest over there); S1 in Sud, S2 in Nord,
        // S3 in none.
        source.CreerNouvelleBase(dossier.filePath(QStringLiteral("source.zef")));
        sourceNord = Batiment(source, "Nord");
        sourceSud = Batiment(source, "Sud");
        Salle(source, "S1", sourceSud);
        Salle(source, "S2", sourceNord);
        Salle(source, "S3", 0);
        Note(*source.Archives, "seulement dans la source");
    }
    void TearDown() override {
        for (const char* t : {"BATIMENT", "SALLE", "NOTE", "ARCHIVE"})
            DefinirReglesFusion(QString::fromUtf8(t), nullptr);
        DetruireTraductions();
        TSingletonVerifiables::Finaliser();
    }
    QTemporaryDir dossier;
    BaseFusion destination{false};
    BaseFusion source{true};
    std::uint32_t sourceNord = 0, sourceSud = 0;
};

TEST_F(FusionBaseTest, ParametersGatherErrorsAndHandThemOver) {
    TNetParametresFusion p(1);
    EXPECT_EQ(p.NumeroBaseSource(), -1);
    EXPECT_EQ(p.NumeroBaseDestination(), -1);
    p.AjouterErreur(nullptr);
    EXPECT_EQ(p.Resultat(), nullptr);
    p.AjouterErreur(std::make_shared<TErreur>(QStringLiteral("a")));
    p.AjouterErreur(std::make_shared<TErreur>(QStringLiteral("b")));
    ASSERT_NE(p.Resultat(), nullptr);
    EXPECT_EQ(p.Resultat()->GetMessage(), QStringLiteral("Erreur pendant la fusion"));
    EXPECT_EQ(Messages(p.Resultat()), (QStringList{"a", "b"}));

    IResultat appelant = std::make_shared<TErreur>(QStringLiteral("appelant"));
    p.TransfererResultat(appelant);
    EXPECT_EQ(p.Resultat(), nullptr);
    EXPECT_EQ(Messages(appelant), QStringList{"Erreur pendant la fusion"});
    p.AjouterErreur(std::make_shared<TErreur>(QStringLiteral("c")));
    IResultat vide;
    p.TransfererResultat(vide);
    EXPECT_EQ(Messages(vide), QStringList{"c"});

    int reglages = 7;
    TNetParametresFusion q(3, &reglages);
    q.Phase = 2;
    const TypeInfosFusion infos = InfosFusion(&q);
    EXPECT_EQ(infos.Genre, 3);
    EXPECT_EQ(infos.Phase, 2);
    EXPECT_EQ(infos.Donnees, &reglages);
    EXPECT_EQ(infos.BaseSource, -1);
    EXPECT_EQ(InfosFusion(nullptr).Genre, 0);
}

TEST_F(FusionBaseTest, TranslationsKeepTheFirstAndLeaveUnknownNumbersAlone) {
    const TNetXi* a = destination.Batiments;
    const TNetXi* b = destination.Salles;
    EXPECT_TRUE(AjouterTraduction(a, 5, 50));
    EXPECT_FALSE(AjouterTraduction(a, 5, 51));
    EXPECT_TRUE(AjouterTraduction(b, 5, 70)); // the same number of another table
    std::uint32_t n = 5;
    EXPECT_TRUE(TraduireNumero(n, a));
    EXPECT_EQ(n, 50u);
    n = 5;
    EXPECT_TRUE(TraduireNumero(n, b));
    EXPECT_EQ(n, 70u);
    n = 6;
    EXPECT_FALSE(TraduireNumero(n, a));
    EXPECT_EQ(n, 6u);
    ReinitialiserTraductions();
    n = 5;
    EXPECT_FALSE(TraduireNumero(n, a));
    DetruireTraductions();
    EXPECT_FALSE(TraduireNumero(n, a));
}

TEST_F(FusionBaseTest, MergedRecordsGetNewIdentsAndTheirReferencesFollow) {
    DefinirReglesFusion(QStringLiteral("BATIMENT"), TDeclarationReglesFusion().IndexIdentite(2).Construire());
    DefinirReglesFusion(QStringLiteral("SALLE"), TDeclarationReglesFusion().Construire());
    DefinirReglesFusion(QStringLiteral("NOTE"), TDeclarationReglesFusion().Phases({}).Construire());
    const auto salleSource = Salles(source);

    TNetParametresFusion p(1);
    EXPECT_EQ(FusionnerBases(&destination, &source, p), nullptr);
    // Nord was there already; Sud gets the next ident of the destination, not its own 2.
    EXPECT_EQ(Batiments(destination),
              (std::map<QString, std::uint32_t>{{"Nord", 1}, {"Ouest", 2}, {"Sud", 3}}));
    EXPECT_EQ(Salles(destination), (std::map<QString, QString>{
                                       {"1 D1", "Nord"}, {"2 S1", "Sud"}, {"3 S2", "Nord"}, {"4 S3", "-"}}));
    std::uint32_t n = sourceSud;
    ASSERT_TRUE(TraduireNumero(n, destination.Batiments));
    EXPECT_EQ(destination.Batiments->Article(n).Nom.VersChaine(), QStringLiteral("Sud"));
    EXPECT_EQ(Salles(source), salleSource);
    EXPECT_EQ(p.Resultat(), nullptr);
}

TEST_F(FusionBaseTest, EveryRecordThatCannotBeMergedIsReported) {
    // Without an identifying index the second Nord is refused by the unique names of the destination,
    // and the room in it cannot follow unless its building is optional.
    const struct {
        bool Facultatif;
        QStringList Erreurs;
        std::map<QString, QString> Salles;
    } cas[] = {
        {false,
         {"Article 1 de la table BATIMENT non fusionné : la création est refusée par la table de destination",
          "Article 2 de la table SALLE non fusionné : la référence Batiment (article 1 de la table BATIMENT) "
          "n'a pas été fusionnée",
          "Table NOTE : 1 article(s) non fusionné(s), la table n'a pas de règle de fusion"},
         {{"1 D1", "Nord"}, {"2 S1", "Sud"}, {"3 S3", "-"}}},
        {true,
         {"Article 1 de la table BATIMENT non fusionné : la création est refusée par la table de destination",
          "Table NOTE : 1 article(s) non fusionné(s), la table n'a pas de règle de fusion"},
         {{"1 D1", "Nord"}, {"2 S1", "Sud"}, {"3 S2", "-"}, {"4 S3", "-"}}},
    };
    Note(*source.Notes, "sans règle");
    DefinirReglesFusion(QStringLiteral("BATIMENT"), TDeclarationReglesFusion().Construire());
    for (const auto& c : cas) {
        BaseFusion d(false);
        d.CreerNouvelleBase(dossier.filePath(QStringLiteral("d%1.zef").arg(c.Facultatif)));
        Salle(d, "D1", Batiment(d, "Nord"));
        TDeclarationReglesFusion salles;
        if (c.Facultatif) salles.ReferenceFacultative(QStringLiteral("Batiment"));
        DefinirReglesFusion(QStringLiteral("SALLE"), salles.Construire());
        ReinitialiserTraductions();

        TNetParametresFusion p(1);
        const IResultat r = FusionnerBases(&d, &source, p);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetMessage(), QStringLiteral("Erreur pendant la fusion"));
        EXPECT_EQ(Messages(r), c.Erreurs);
        EXPECT_EQ(Salles(d), c.Salles);
    }
}

TEST_F(FusionBaseTest, PhasesDecideWhatRunsAndAVerificationFaultStopsTheMerge) {
    DefinirReglesFusion(QStringLiteral("BATIMENT"), TDeclarationReglesFusion().Construire());
    DefinirReglesFusion(QStringLiteral("SALLE"), TDeclarationReglesFusion().Construire());
    const auto avant = Salles(destination);

    TNetParametresFusion rien(0);
    EXPECT_EQ(FusionnerBases(&destination, &source, rien), nullptr);
    const IResultat sansBase = FusionnerBases(nullptr, &source, rien);
    ASSERT_NE(sansBase, nullptr);
    EXPECT_EQ(sansBase->GetMessage(),
              QStringLiteral("TNetBase.FusionnerBases : Base source ou destination inexistante"));

    // Kind 2: phases 0 and 2, in which no table takes part by default ({1, 3}).
    Etapes etapes;
    TNetParametresFusion genre2(2);
    EXPECT_EQ(FusionnerBases(&destination, &source, genre2, &etapes), nullptr);
    EXPECT_EQ(etapes.Avant, (std::vector<int>{0, 2}));
    EXPECT_EQ(etapes.Apres, (std::vector<int>{0, 2}));
    EXPECT_EQ(Salles(destination), avant);

    // A table that checks in phase 0 and refuses: phase 1 never runs, the after-step still does.
    int verifications = 0;
    DefinirReglesFusion(QStringLiteral("SALLE"),
                        TDeclarationReglesFusion()
                            .Phases({0, 1})
                            .VerifierFusion([&](TNetXi& s, TNetXi& d, TNetParametresFusion&) {
                                ++verifications;
                                EXPECT_EQ(&s, source.Salles);
                                EXPECT_EQ(&d, destination.Salles);
                                return std::make_shared<TErreur>(QStringLiteral("salles incompatibles"));
                            })
                            .Construire());
    Etapes suivies;
    TNetParametresFusion genre1(1);
    const IResultat r = FusionnerBases(&destination, &source, genre1, &suivies);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Messages(r), QStringList{"salles incompatibles"});
    EXPECT_EQ(verifications, 1);
    EXPECT_EQ(suivies.Apres, std::vector<int>{0});
    EXPECT_EQ(Batiments(destination).count(QStringLiteral("Sud")), 0u);

    // A refusal before a phase ends the merge before any table.
    Etapes refus;
    refus.RefusAvant = std::make_shared<TErreur>(QStringLiteral("non"));
    TNetParametresFusion encore(1);
    EXPECT_EQ(FusionnerBases(&destination, &source, encore, &refus), refus.RefusAvant);
    EXPECT_EQ(verifications, 1);
    EXPECT_TRUE(refus.Apres.empty());
}

TEST_F(FusionBaseTest, TableStepsRunAroundTheMergeEvenWhenItRaises) {
    std::vector<QString> journal;
    const auto apres = [&](TNetXi&, TNetXi&, TNetParametresFusion&) {
        journal.push_back(QStringLiteral("après"));
        return IResultat();
    };
    TNetParametresFusion p(1);
    p.Phase = 1;

    // The before-step's answer is the answer; nothing else runs.
    DefinirReglesFusion(QStringLiteral("SALLE"),
                        TDeclarationReglesFusion()
                            .AvantFusion([&](TNetXi&, TNetXi&, TNetParametresFusion&) {
                                return std::make_shared<TErreur>(QStringLiteral("avant"));
                            })
                            .ApresFusion(apres)
                            .Construire());
    const IResultat r = FusionnerTable(destination.Salles, source.Salles, p);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("avant"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(FusionnerTable(nullptr, source.Salles, p), nullptr);

    // A merge that raises: the after-step runs, the exception passes on, the source keeps its current
    // record.
    DefinirReglesFusion(
        QStringLiteral("SALLE"),
        TDeclarationReglesFusion()
            .FusionnerArticle([&](TNetXi& d, const void*, TNetParametresFusion& q) -> IResultat {
                EXPECT_EQ(&d, destination.Salles);
                EXPECT_EQ(q.TableSource(), source.Salles);
                throw std::runtime_error("panne");
            })
            .ApresFusion(apres)
            .Construire());
    source.Salles->Handle()->XiLire(2);
    EXPECT_THROW(FusionnerTable(destination.Salles, source.Salles, p), std::runtime_error);
    EXPECT_EQ(journal, std::vector<QString>{QStringLiteral("après")});
    EXPECT_EQ(source.Salles->Handle()->XiNumeroCourant(), 2u);
}

} // namespace cas_FusionBaseTest
