#include "database/CommandeModification.h"

#include "core/BinaryFormatter.h"
#include "database/FichierBase.h"
#include "database/ParametresBase.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace cas_CommandeModificationTest {

// ---- A table of counters: ident, then one value (file record of 8 bytes) ----

struct TArticleCompteur {
    std::uint32_t Ident;
    std::int32_t Valeur;
};

std::shared_ptr<const TDescriptionTable> DescriptionCompteur() {
    static const auto d = [] {
        TDeclarationTable<TArticleCompteur> t(QStringLiteral("COMPTEUR"), QStringLiteral("TNetCompteur"));
        t.Champ(QStringLiteral("Valeur"), &TArticleCompteur::Valeur);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

class BaseCommandes : public INetBaseTables {
public:
    std::set<int> etats;
    TPublisherStd publisher;
    std::map<QString, TNetXi*> tables;
    QStringList journal;

    bool EstDansEtat(int etat) const override { return etats.count(etat) != 0; }
    TPublisherStd* PublisherTables() override { return &publisher; }
    TNetXi* TableXi(const QString& nom) override {
        const auto it = tables.find(nom);
        return it == tables.end() ? nullptr : it->second;
    }
    void SignalerModification() override { journal << QStringLiteral("session"); }
};

class TableCompteurs : public TNetTableEntite<TArticleCompteur> {
public:
    explicit TableCompteurs(BaseCommandes& base) : TNetTableEntite(base, DescriptionCompteur()) {
        base.tables[Nom()] = this;
        CreerXi();
    }
    std::uint32_t Creer(std::int32_t valeur) {
        TArticleCompteur r{0, valeur};
        std::uint32_t n = 0;
        EXPECT_EQ(CreerArticle(r, n), nullptr);
        return n;
    }
    std::int32_t ValeurDIdent(std::uint32_t ident) const {
        std::uint32_t n = 0;
        return NumeroDIdent(ident, n) ? Article(n).Valeur : -1;
    }
};

// A record table whose file record is empty (no Xi table: nothing but its name and size).
class TableVide : public TNetXi {
public:
    explicit TableVide(INetBaseTables& base)
        : TNetXi(base, QStringLiteral("VIDE"), QStringLiteral("TNetVide"), TFormatArticle{0, true, false}) {}
    void CreerXi() override {}
    IResultat ConvertirDepuisFichier(const unsigned char*, unsigned char*, int) override { return {}; }
    IResultat ConvertirVersFichier(const unsigned char*, unsigned char*, std::uint32_t, int) override {
        return {};
    }
};

QByteArray Chaine(const QByteArray& texte) {
    QByteArray o(4, '\0');
    qToLittleEndian<std::int32_t>(std::int32_t(texte.size()), o.data());
    return o + texte;
}
QByteArray I32(std::int32_t v) {
    QByteArray o(4, '\0');
    qToLittleEndian(v, o.data());
    return o;
}

// A current-layout base file holding the base's tables, then these command blocks.
QByteArray FichierAvecCommandes(const TImageBase& image, const std::vector<QByteArray>& commandes) {
    IResultat r;
    QByteArray fichier = EcrireImageBase(image, VersionProgramme(), QStringLiteral("test.zef"), r);
    EXPECT_EQ(r, nullptr);
    for (const QByteArray& c : commandes)
        fichier += Chaine("CMD") + I32(std::int32_t(c.size())) + c;
    return fichier;
}

QStringList Messages(const IResultat& r) {
    QStringList m;
    if (!r) return m;
    m << r->GetMessage();
    for (const IResultat& s : r->TousLesResultats())
        m << s->GetMessage();
    return m;
}

class CommandeModificationTest : public ::testing::Test {
protected:
    BaseCommandes base;
    TableCompteurs compteurs{base};
};

// ---- Building and writing ----

TEST_F(CommandeModificationTest, DeletionCommandKeepsTheRecordAsItWas) {
    compteurs.Creer(10);
    const std::uint32_t n = compteurs.Creer(20);
    const TArticleSerialise avant = compteurs.ArticleSerialise(n, EGenreModification::Suppression);

    TCommandeModificationArticle commande(compteurs, n, EGenreModification::Suppression);
    ASSERT_EQ(compteurs.SupprimerArticle(n), nullptr);

    EXPECT_EQ(commande.NomDonnee(), QStringLiteral("COMPTEUR"));
    EXPECT_EQ(commande.Genre(), EGenreModification::Suppression);
    EXPECT_EQ(commande.Ident(), 2u);
    EXPECT_EQ(commande.Article(), avant);
    EXPECT_EQ(commande.ArticleFichier(), QByteArray("\x02\0\0\0\x14\0\0\0", 8));

    // The block: alias, table name, kind, then the record stream (ident, size, bytes).
    const QByteArray attendu = Chaine("MA") + Chaine("COMPTEUR") + I32(2) + I32(16) + I32(2) + I32(8) +
                               QByteArray("\x02\0\0\0\x14\0\0\0", 8);
    EXPECT_EQ(commande.Ecrire(), attendu);

    // Read back, it is the same command.
    const auto lue = TCommandeModification::Lire(attendu, EFormatCommandes::FichierCommandes);
    auto* article = dynamic_cast<TCommandeModificationArticle*>(lue.get());
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->NomDonnee(), QStringLiteral("COMPTEUR"));
    EXPECT_EQ(article->Genre(), EGenreModification::Suppression);
    EXPECT_EQ(article->Ident(), 2u);
    EXPECT_EQ(article->ArticleFichier(), commande.ArticleFichier());
}

TEST_F(CommandeModificationTest, EmptyRecordAndEmptyParameterCommandsAreShort) {
    // A table whose record size is 0: the record stream holds the ident and the size only.
    TableVide vide(base);
    const TArticleNetXiSerialise serialise(vide);
    EXPECT_EQ(serialise.NomTable(), QStringLiteral("VIDE"));
    EXPECT_EQ(serialise.TailleArticle(), 0);
    TCommandeModificationArticle article(vide, 0, EGenreModification::Modification);
    EXPECT_EQ(article.Ecrire(), Chaine("MA") + Chaine("VIDE") + I32(1) + I32(8) + I32(0) + I32(0));

    // A parameter command without values: group, integer, a count of 0.
    const TCommandeModificationParametreBase parametres(QStringLiteral("Sauvegarde"), 7);
    EXPECT_EQ(parametres.NomDonnee(), QStringLiteral("PARAMBASE"));
    EXPECT_EQ(parametres.Ecrire(),
              Chaine("MP") + Chaine("PARAMBASE") + Chaine("Sauvegarde") + I32(7) + I32(0));
}

TEST_F(CommandeModificationTest, OlderFormatsAreNeverWritten) {
    compteurs.Creer(1);
    const TCommandeModificationArticle article(compteurs, 1, EGenreModification::Creation);
    const TCommandeModificationParametreBase parametres(QStringLiteral("G"), 0);
    for (const TCommandeModification* c : {static_cast<const TCommandeModification*>(&article),
                                           static_cast<const TCommandeModification*>(&parametres)})
        for (EFormatCommandes f : {EFormatCommandes::FichierCommandesPlusFormat,
                                   EFormatCommandes::FichierCommandesAvantArticleNetXiSerialise}) {
            TBinaryFormatter formatter;
            try {
                c->Ecrire(formatter, f);
                ADD_FAILURE() << c->NomClasse().toStdString();
            } catch (const ExceptionZef& e) {
                EXPECT_EQ(e.message(),
                          QStringLiteral("L'écriture dans un ancien format n'est pas supportée"));
            }
            EXPECT_EQ(formatter.GetFlux()->size(), 0);
        }
}

// ---- Reading ----

TEST_F(CommandeModificationTest, AliasesAndFullClassNamesReadTheSame) {
    const QByteArray suiteMA = Chaine("COMPTEUR") + I32(1) + I32(16) + I32(5) + I32(8) + I32(5) + I32(-3);
    const QByteArray suiteMP = Chaine("PARAMBASE") + Chaine("G") + I32(4) + I32(0);
    struct Cas {
        QByteArray nom;
        bool article;
    };
    const Cas cas[] = {{"MA", true},
                       {"TCommandeModificationArticle", true},
                       {"TCOMMANDEMODIFICATIONARTICLE", true},
                       {"MP", false},
                       {"TCommandeModificationParametreBase", false}};
    for (const Cas& c : cas) {
        const auto lue = TCommandeModification::Lire(Chaine(c.nom) + (c.article ? suiteMA : suiteMP),
                                                     EFormatCommandes::FichierCommandes);
        ASSERT_NE(lue, nullptr) << c.nom.constData();
        if (c.article) {
            auto* a = dynamic_cast<TCommandeModificationArticle*>(lue.get());
            ASSERT_NE(a, nullptr) << c.nom.constData();
            EXPECT_EQ(a->NomClasse(), QStringLiteral("TCommandeModificationArticle"));
            EXPECT_EQ(a->Ident(), 5u);
            EXPECT_EQ(a->Genre(), EGenreModification::Modification);
        } else {
            auto* p = dynamic_cast<TCommandeModificationParametreBase*>(lue.get());
            ASSERT_NE(p, nullptr) << c.nom.constData();
            EXPECT_EQ(p->Groupe(), QStringLiteral("G"));
            EXPECT_EQ(p->Valeur(), 4);
            EXPECT_TRUE(p->Valeurs().empty());
        }
    }
    // Any other name is refused.
    EXPECT_THROW(
        TCommandeModification::Lire(Chaine("TNetCompteur") + suiteMA, EFormatCommandes::FichierCommandes),
        ECommandeIllisible);
}

// ---- Execution ----

TEST_F(CommandeModificationTest, UnknownDataObjectAnswersTheExactMessage) {
    TCommandeModificationArticle article(compteurs, 0, EGenreModification::Creation);
    BaseCommandes autre; // no table at all
    const TCommandeModification::TRechercheDonnee rien = [](const QString&) { return nullptr; };

    const IResultat r = article.Rejouer(rien);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(),
              QStringLiteral("TCommandeModificationArticle.Traiter : FNetDonnee non trouvée"));
    EXPECT_EQ(article.ResultatTraiter(), r);

    // As an order: through the base it is given; without one it finds nothing either.
    TCommandeModificationParametreBase mp(QStringLiteral("G"), 0);
    EXPECT_EQ(mp.Executer()->GetMessage(),
              QStringLiteral("TCommandeModificationParametreBase.Traiter : FNetDonnee non trouvée"));
    mp.AffecterBase(autre);
    EXPECT_EQ(mp.Executer()->GetMessage(),
              QStringLiteral("TCommandeModificationParametreBase.Traiter : FNetDonnee non trouvée"));
    article.AffecterBase(autre);
    EXPECT_EQ(article.Executer()->GetMessage(),
              QStringLiteral("TCommandeModificationArticle.Traiter : FNetDonnee non trouvée"));
}

TEST_F(CommandeModificationTest, ExecutedAsAnOrderOnTheBaseItIsGiven) {
    const std::uint32_t n = compteurs.Creer(10);
    TArticleCompteur r = compteurs.Article(n);
    r.Valeur = 99;
    ASSERT_EQ(compteurs.ModifierArticle(n, r), nullptr);
    TCommandeModificationArticle modification(compteurs, n, EGenreModification::Modification);
    r.Valeur = 10;
    ASSERT_EQ(compteurs.ModifierArticle(n, r), nullptr);

    modification.AffecterBase(base);
    EXPECT_EQ(modification.Executer(), nullptr);
    EXPECT_EQ(compteurs.Article(n).Valeur, 99);

    // A user who may only consult is refused the order, but a replay restores what a file holds.
    r.Valeur = 10;
    ASSERT_EQ(compteurs.ModifierArticle(n, r), nullptr);
    const auto precedent =
        DefinirControleAccesOrdres(std::make_shared<TControleAccesConsultation>([] { return true; }));
    EXPECT_TRUE(modification.Executer());
    EXPECT_EQ(compteurs.Article(n).Valeur, 10);
    EXPECT_EQ(modification.Rejouer([this](const QString& nom) { return base.DonneeParNom(nom); }), nullptr);
    EXPECT_EQ(compteurs.Article(n).Valeur, 99);
    DefinirControleAccesOrdres(precedent);
}

TEST_F(CommandeModificationTest, CommandsOfTheOtherKindAreIgnoredByADataObject) {
    // "MP" addressed to a table, "MA" addressed to the base parameters: nothing happens.
    compteurs.Creer(3);
    TNetParametresBase parametres(base);
    TCommandeModificationParametreBase mp(QStringLiteral("G"), 1);
    EXPECT_EQ(mp.Rejouer([this](const QString&) { return static_cast<TCustomNetDonnee*>(&compteurs); }),
              nullptr);
    TCommandeModificationArticle ma(compteurs, 1, EGenreModification::Suppression);
    EXPECT_EQ(ma.Rejouer([&](const QString&) { return static_cast<TCustomNetDonnee*>(&parametres); }),
              nullptr);
    EXPECT_EQ(compteurs.Nombre(), 1u);
}

// ---- Replay of a base file ----

TEST_F(CommandeModificationTest, FileReplayGoesOnPastFailuresAndKeepsIdents) {
    compteurs.Creer(10); // ident 1
    compteurs.Creer(20); // ident 2
    TImageBase image(base);
    image.AjouterDonnee(compteurs);

    // Commands made after the save: modify ident 1, delete ident 2, create ident 7 (a record made
    // after others were created and deleted since).
    TArticleCompteur r = compteurs.Article(1);
    r.Valeur = 11;
    ASSERT_EQ(compteurs.ModifierArticle(1, r), nullptr);
    const QByteArray modifier =
        TCommandeModificationArticle(compteurs, 1, EGenreModification::Modification).Ecrire();
    const QByteArray supprimer =
        TCommandeModificationArticle(compteurs, 2, EGenreModification::Suppression).Ecrire();
    TCommandeModificationArticle creation(compteurs, 1, EGenreModification::Creation);
    QByteArray creer = creation.Ecrire();
    creer.replace(creer.size() - 8, 8, I32(7) + I32(70)); // the record: ident 7, value 70
    creer.replace(creer.size() - 16, 4, I32(7));          // the command's ident
    r.Valeur = 10;
    ASSERT_EQ(compteurs.ModifierArticle(1, r), nullptr);

    // Unknown table first, a parameter command nobody takes, a modification of an ident nobody has.
    QByteArray inconnue = modifier;
    inconnue.replace(QByteArray("COMPTEUR"), QByteArray("COMPTEUX"));
    QByteArray absent = modifier;
    absent.replace(absent.size() - 16, 4, I32(99));
    absent.replace(absent.size() - 8, 4, I32(99));
    const QByteArray mp = TCommandeModificationParametreBase(QStringLiteral("G"), 1).Ecrire();
    const QByteArray fichier =
        FichierAvecCommandes(image, {inconnue, modifier, mp, supprimer, absent, creer});

    BaseCommandes lecture;
    lecture.etats.insert(EtatBaseLecture);
    TableCompteurs relue(lecture);
    TImageBase imageLue(lecture);
    imageLue.AjouterDonnee(relue);
    const IResultat resultat = LireImageBase(fichier, imageLue, QStringLiteral("test.zef"));

    const QStringList m = Messages(resultat);
    EXPECT_TRUE(m.contains(QStringLiteral("TCommandeModificationArticle.Traiter : FNetDonnee non trouvée")))
        << m.join('\n').toStdString();
    EXPECT_TRUE(
        m.contains(QStringLiteral("TCommandeModificationParametreBase.Traiter : FNetDonnee non trouvée")));
    EXPECT_TRUE(m.join('\n').contains(QStringLiteral("La netdonnee COMPTEUX")));
    EXPECT_EQ(m.size(), 5) << m.join('\n').toStdString(); // head, two unknowns with their causes

    // Every other command was applied, silently.
    EXPECT_EQ(relue.ValeurDIdent(1), 11);
    EXPECT_EQ(relue.ValeurDIdent(2), -1);
    EXPECT_EQ(relue.ValeurDIdent(7), 70);
    EXPECT_EQ(relue.Nombre(), 2u);
    EXPECT_EQ(relue.CompteurIdent(), 7u);
    EXPECT_TRUE(lecture.journal.isEmpty());
    // The next record made in the base follows the replayed ident.
    lecture.etats.clear();
    const std::uint32_t suivant = relue.Creer(80);
    EXPECT_EQ(relue.Article(suivant).Ident, 8u);
}

TEST_F(CommandeModificationTest, ParameterCommandsReachTheBaseParametersWhenTheBaseHasThem) {
    struct Groupe : TParametresBase {
        using TParametresBase::TParametresBase;
        std::vector<std::pair<std::int32_t, QString>> recus;
        void ExecuterCommande(std::int32_t valeur, const std::vector<TParametreCommande>& valeurs) override {
            for (const TParametreCommande& p : valeurs)
                recus.emplace_back(valeur, p.Nom);
            if (valeurs.empty()) recus.emplace_back(valeur, QString());
        }
    };
    TDictionnaireParametresBase dictionnaire;
    auto groupe = std::make_unique<Groupe>(QStringLiteral("Sauvegarde"));
    Groupe* g = groupe.get();
    ASSERT_TRUE(dictionnaire.Ajouter(std::move(groupe)));

    std::vector<TParametreCommande> valeurs;
    auto entier = std::make_unique<TParametreInteger>(QStringLiteral("Delai"));
    entier->SetValeur(15);
    valeurs.push_back({QStringLiteral("Delai"), std::move(entier)});
    const QByteArray pourGroupe =
        TCommandeModificationParametreBase(QStringLiteral("Sauvegarde"), 3, std::move(valeurs)).Ecrire();
    const QByteArray pourAutre = TCommandeModificationParametreBase(QStringLiteral("Autre"), 4).Ecrire();

    TImageBase image(base);
    TNetParametresBase parametres(base);
    image.AjouterDonnee(compteurs);
    image.AjouterDonnee(parametres, QStringLiteral("TNetParametresBase"));
    const QByteArray fichier = FichierAvecCommandes(image, {pourAutre, pourGroupe});

    BaseCommandes lecture;
    lecture.etats.insert(EtatBaseLecture);
    TableCompteurs relue(lecture);
    TNetParametresBase parametresLus(lecture);
    parametresLus.AffecterDictionnaire(&dictionnaire);
    TImageBase imageLue(lecture);
    imageLue.AjouterDonnee(relue);
    imageLue.AjouterDonnee(parametresLus, QStringLiteral("TNetParametresBase"));
    EXPECT_EQ(LireImageBase(fichier, imageLue, QStringLiteral("test.zef")), nullptr);
    ASSERT_EQ(g->recus.size(), 1u);
    EXPECT_EQ(g->recus[0].first, 3);
    EXPECT_EQ(g->recus[0].second, QStringLiteral("Delai"));
}

} // namespace cas_CommandeModificationTest
