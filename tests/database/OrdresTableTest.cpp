#include "database/OrdresTable.h"

#include "database/ModificationChamp.h"
#include "database/RegistreDependants.h"

#include "core/ChaineCourte.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace cas_OrdresTableTest {

// ---- Two tables, each only declared with its rules: buildings hold rooms ----

struct TArticleImmeuble {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::int32_t Etages;
};

struct TArticleLocal {
    std::uint32_t Ident;
    TypeChaineCourte30 Nom;
    std::uint32_t Immeuble; // record number of IMMEUBLE, 0 for none
    std::int16_t Capacite;
    bool Verrouille;
};

constexpr std::int32_t ModuleImmeubles = 61;
constexpr std::int32_t ModuleLocaux = 62;
constexpr std::int32_t CodeCapaciteNegative = 150; // a code of the rooms' own

std::shared_ptr<const TDescriptionTable> DescriptionImmeuble() {
    static const auto d = [] {
        using R = TArticleImmeuble;
        TDeclarationTable<R> t(QStringLiteral("IMMEUBLE"), QStringLiteral("TNetImmeuble"));
        t.Champ(QStringLiteral("Nom"), &R::Nom).Champ(QStringLiteral("Etages"), &R::Etages);
        t.Index(true, {t.Cle(&R::Nom)});
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

std::shared_ptr<const TDescriptionTable> DescriptionLocal() {
    static const auto d = [] {
        using R = TArticleLocal;
        TDeclarationTable<R> t(QStringLiteral("LOCAL"), QStringLiteral("TNetLocal"));
        t.Champ(QStringLiteral("Nom"), &R::Nom)
            .Reference(QStringLiteral("Immeuble"), &R::Immeuble, QStringLiteral("IMMEUBLE"))
            .Champ(QStringLiteral("Capacite"), &R::Capacite)
            .Champ(QStringLiteral("Verrouille"), &R::Verrouille);
        t.Index(true, {t.Cle(&R::Nom)});
        t.Index(false, {t.Cle(&R::Immeuble)});
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

class BaseEssai : public INetBaseTables {
public:
    std::map<QString, TNetXi*> tables;
    QStringList journal;
    int slot = -1;

    bool EstDansEtat(int) const override { return false; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& nom) override {
        const auto it = tables.find(nom);
        return it == tables.end() ? nullptr : it->second;
    }
    void SignalerModification() override { journal << QStringLiteral("session"); }
    int NumeroSlot() const override { return slot; }
    void AjouterCommandeModification(TNetXi& t, EGenreModification g, std::uint32_t n) override {
        journal << QStringLiteral("commande %1 %2 %3").arg(t.Nom()).arg(int(g)).arg(n);
    }
};

template <class R> class TableEssai : public TNetTableEntite<R> {
public:
    TableEssai(BaseEssai& base, std::shared_ptr<const TDescriptionTable> d)
        : TNetTableEntite<R>(base, std::move(d)) {
        base.tables[this->Nom()] = this;
        this->CreerXi();
    }
};

using TableImmeubles = TableEssai<TArticleImmeuble>;
using TableLocaux = TableEssai<TArticleLocal>;

std::shared_ptr<const TReglesOrdresTable> ReglesLocaux() {
    static const auto r = [] {
        TDeclarationReglesOrdres<TArticleLocal> d(ModuleLocaux);
        d.VerifierCreation([](TNetTableEntite<TArticleLocal>&, const TArticleLocal& a) {
             if (a.Capacite < 0) DeclencherErreurParCode(CodeCapaciteNegative, -1);
         })
            .VerifierSuppression([](TNetTableEntite<TArticleLocal>& t, std::uint32_t n) {
                // The target is the table's current record.
                if (t.Courant().Verrouille)
                    DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(n));
            })
            .VerifierModification([](TNetTableEntite<TArticleLocal>&, std::uint32_t n,
                                     const TArticleLocal& avant, const TArticleLocal& apres, int) {
                if (avant.Verrouille && apres.Verrouille)
                    DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(n));
                if (apres.Capacite < 0) DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(n));
            });
        return d.Construire();
    }();
    return r;
}

// The rooms of a building, for its deletion.
std::vector<std::uint32_t> LocauxDe(BaseEssai& base, std::uint32_t immeuble) {
    auto& locaux = static_cast<TableLocaux&>(*base.tables.at(QStringLiteral("LOCAL")));
    TArticleLocal cle{};
    cle.Immeuble = immeuble;
    return locaux.Handle()->XiListerNumerosCle(3, &cle);
}

std::shared_ptr<const TReglesOrdresTable> ReglesImmeubles() {
    static const auto r = [] {
        TDeclarationReglesOrdres<TArticleImmeuble> d(ModuleImmeubles);
        d.InitialiserArticle([](TNetTableEntite<TArticleImmeuble>&, TArticleImmeuble& a) {
             a.Etages = 1;
         }).VerifierSuppression([](TNetTableEntite<TArticleImmeuble>& t, std::uint32_t n) {
            if (t.Courant().Nom.EgalChaine(QStringLiteral("SIEGE")))
                DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(n));
        });
        return d.Construire();
    }();
    return r;
}

// A building's rooms go with it, by the rooms' own array order in the deletion's mode.
void EnregistrerLocauxDependants() {
    TRegleDependants regle;
    regle.Nom = QStringLiteral("LOCAL.Immeuble");
    regle.Action = EActionDependants::Supprimer;
    regle.Collecter = [](const TSuppressionReferencee& s) {
        return LocauxDe(static_cast<BaseEssai&>(s.Base), s.Numero);
    };
    regle.Traiter = [](const TSuppressionReferencee& s, TArrayOfNumero& tableau) {
        auto& locaux =
            static_cast<TableLocaux&>(*static_cast<BaseEssai&>(s.Base).tables.at(QStringLiteral("LOCAL")));
        return TOrdresTable<TArticleLocal>(locaux, ReglesLocaux())
            .SupprimerTableau(&tableau, s.Mode)
            ->Executer();
    };
    EnregistrerRegleDependants(QStringLiteral("IMMEUBLE"), regle);
}

// ---- Helpers ----

std::string Decrire(const IResultat& resultat) {
    if (!resultat) return "";
    std::string texte;
    if (auto parCode = std::dynamic_pointer_cast<TResultatParCode>(resultat))
        texte = std::to_string(parCode->GetModule()) + "/" + std::to_string(parCode->GetCode()) + "/" +
                std::to_string(parCode->GetNum());
    else
        texte = "E:" + resultat->GetMessage().toStdString();
    if (resultat->NombreResultats() > 0) {
        texte += "[";
        for (int i = 0; i < resultat->NombreResultats(); ++i)
            texte += (i ? "," : "") + Decrire(resultat->Resultats()[static_cast<size_t>(i)]);
        texte += "]";
    }
    return texte;
}

// Everything an order could change: the records' bytes, the ident counter, the current record, what
// the base was told.
struct Etat {
    std::map<std::uint32_t, std::vector<unsigned char>> articles;
    std::uint32_t compteur = 0;
    std::uint32_t courant = 0;
    QStringList journal;
    bool operator==(const Etat&) const = default;
};

Etat Photo(const TNetXi& table, const BaseEssai& base) {
    Etat e;
    const std::uint32_t taille = table.Handle()->XiTailleArticle();
    for (const std::uint32_t n : table.TousLesNumeros()) {
        std::vector<unsigned char> octets(taille);
        table.Handle()->XiLireDans(n, octets.data());
        e.articles[n] = octets;
    }
    e.compteur = table.CompteurIdent();
    e.courant = table.Handle()->XiNumeroCourant();
    e.journal = base.journal;
    return e;
}

std::vector<std::uint32_t> Contenu(const TArrayOfNumero& tableau) {
    return tableau.VersTableau();
}

TArrayOfNumero Tableau(const std::vector<std::uint32_t>& numeros) {
    TArrayOfNumero tableau(true, false);
    tableau.AjouterTableau(numeros);
    return tableau;
}

// A base with buildings A (1), SIEGE (2), B (3) and rooms: A1, A2 (in A), S1 (in SIEGE), B1 locked (in B),
// L0 (no building).
class OrdresTable : public ::testing::Test {
public:
    BaseEssai base;
    TableImmeubles immeubles{base, DescriptionImmeuble()};
    TableLocaux locaux{base, DescriptionLocal()};
    TOrdresTable<TArticleImmeuble> ordresImmeubles{immeubles, ReglesImmeubles()};
    TOrdresTable<TArticleLocal> ordresLocaux{locaux, ReglesLocaux()};
    std::map<std::string, std::uint32_t> num;

    void SetUp() override {
        EnregistrerLocauxDependants();
        Remplir();
    }
    void TearDown() override { OublierReglesDependants(QStringLiteral("IMMEUBLE")); }

    // Empty tables (numbers and idents from 1 again), then the records above.
    void Remplir() {
        num.clear();
        base.slot = -1;
        for (TNetXi* table : {static_cast<TNetXi*>(&immeubles), static_cast<TNetXi*>(&locaux)}) {
            table->DetruireXi();
            table->CreerXi();
        }
        for (const char* nom : {"A", "SIEGE", "B"}) {
            TArticleImmeuble a{};
            a.Nom = QString::fromLatin1(nom);
            a.Etages = 3;
            ASSERT_FALSE(immeubles.CreerArticle(a, num[nom]));
        }
        struct L {
            const char* nom;
            const char* immeuble;
            bool verrouille;
        };
        for (const L& l : {L{"A1", "A", false}, L{"A2", "A", false}, L{"S1", "SIEGE", false},
                           L{"B1", "B", true}, L{"L0", nullptr, false}}) {
            TArticleLocal a{};
            a.Nom = QString::fromLatin1(l.nom);
            a.Immeuble = l.immeuble ? num[l.immeuble] : 0;
            a.Capacite = 20;
            a.Verrouille = l.verrouille;
            ASSERT_FALSE(locaux.CreerArticle(a, num[l.nom]));
        }
        base.journal.clear();
    }

    TArticleLocal Local(const char* nom) const { return locaux.Article(num.at(nom)); }
    TArticleLocal Modele(const QString& nom, std::uint32_t immeuble, std::int16_t capacite) const {
        TArticleLocal a{};
        a.Nom = nom;
        a.Immeuble = immeuble;
        a.Capacite = capacite;
        return a;
    }
    Etat PhotoLocaux() const { return Photo(locaux, base); }
    Etat PhotoImmeubles() const { return Photo(immeubles, base); }
};

// ---- Creation ----

TEST_F(OrdresTable, CreationFromModelChecksThenCreatesByMode) {
    struct Cas {
        const char* nom;
        QString nomLocal;
        std::uint32_t immeuble; // 99: no such building
        std::int16_t capacite;
        std::uint8_t mode;
        std::string resultat; // "<n>" stands for the record A1
        bool cree;
    };
    const Cas cas[] = {
        {"faire", QStringLiteral("C1"), 1, 10, ModeFaire, "", true},
        {"faire, mode 2", QStringLiteral("C1"), 1, 10, ModeVerifierPuisFaire, "", true},
        {"vérifier", QStringLiteral("C1"), 1, 10, ModeVerifier, "", false},
        {"nom existant", QStringLiteral("A1"), 1, 10, ModeFaire, "62/39/<n>", false},
        {"nom existant, vérifier", QStringLiteral("A1"), 1, 10, ModeVerifier, "62/39/<n>", false},
        {"immeuble inexistant", QStringLiteral("C1"), 99, 10, ModeFaire, "62/11/99", false},
        // The table's own check comes before the declared ones.
        {"règle du local", QStringLiteral("A1"), 99, -1, ModeFaire, "62/150/-1", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplir();
        const Etat avant = PhotoLocaux();
        std::string attendu = c.resultat;
        if (const auto p = attendu.find("<n>"); p != std::string::npos)
            attendu.replace(p, 3, std::to_string(num["A1"]));

        auto ordre = ordresLocaux.CreerSurModele(Modele(c.nomLocal, c.immeuble, c.capacite), c.mode);
        auto* o = ordre.get();
        const IResultat resultat = o->Executer();
        EXPECT_EQ(Decrire(resultat), attendu);
        if (c.cree) {
            ASSERT_NE(o->GetArticleCree(), 0u);
            const TArticleLocal cree = locaux.Article(o->GetArticleCree());
            EXPECT_EQ(cree.Nom.VersChaine(), c.nomLocal);
            EXPECT_EQ(cree.Capacite, c.capacite);
            // A new ident from the table's counter, whatever the model held.
            EXPECT_EQ(cree.Ident, avant.compteur + 1);
            EXPECT_EQ(locaux.Nombre(), avant.articles.size() + 1);
            EXPECT_EQ(base.journal,
                      (QStringList{QStringLiteral("commande LOCAL 0 %1").arg(o->GetArticleCree()),
                                   QStringLiteral("session")}));
            // The table's current record is left as it was.
            EXPECT_EQ(locaux.Handle()->XiNumeroCourant(), avant.courant);
        } else {
            EXPECT_EQ(o->GetArticleCree(), 0u);
            EXPECT_EQ(PhotoLocaux(), avant);
        }
        if (resultat) {
            EXPECT_TRUE(resultat->EstErreur());
        }
    }
}

TEST_F(OrdresTable, CreationFromValuesRunsTheModelOrderInTheSameMode) {
    // Values over the record the rules prepare: the building gets 1 floor unless told.
    const std::uint32_t cree = ExecuterEtRetourner(
        ordresImmeubles.Creer(
            {ordresImmeubles.Valeur(&TArticleImmeuble::Nom, TypeChaineCourte20(QStringLiteral("C")))},
            ModeFaire),
        true);
    ASSERT_NE(cree, 0u);
    EXPECT_EQ(immeubles.Article(cree).Etages, 1);
    EXPECT_EQ(immeubles.Article(cree).Nom.VersChaine(), QStringLiteral("C"));
    // Positioned: the created record is the table's current one.
    EXPECT_EQ(immeubles.Handle()->XiNumeroCourant(), cree);

    // The nested creation in mode 1 checks only.
    const Etat avant = PhotoImmeubles();
    auto verifier = ordresImmeubles.Creer(
        {ordresImmeubles.Valeur(&TArticleImmeuble::Nom, TypeChaineCourte20(QStringLiteral("D"))),
         ordresImmeubles.Valeur(&TArticleImmeuble::Etages, std::int32_t(7))},
        ModeVerifier);
    EXPECT_FALSE(verifier->Executer());
    EXPECT_EQ(verifier->GetArticleCree(), 0u);
    EXPECT_EQ(PhotoImmeubles(), avant);

    // The nested order's failure is cumulated under "creation impossible".
    auto double_ = ordresImmeubles.Creer(
        {ordresImmeubles.Valeur(&TArticleImmeuble::Nom, TypeChaineCourte20(QStringLiteral("A")))}, ModeFaire);
    EXPECT_EQ(Decrire(double_->Executer()), "61/5/-1[61/39/" + std::to_string(num["A"]) + "]");
    EXPECT_EQ(PhotoImmeubles(), avant);

    IResultatParCode cumul;
    EXPECT_EQ(ExecuterEtRetournerEtCumuler(
                  ordresImmeubles.Creer({ordresImmeubles.Valeur(&TArticleImmeuble::Nom,
                                                                TypeChaineCourte20(QStringLiteral("SIEGE")))},
                                        ModeFaire),
                  true, cumul, 98, 7, -1),
              0u);
    EXPECT_EQ(Decrire(cumul), "98/7/-1[61/5/-1[61/39/" + std::to_string(num["SIEGE"]) + "]]");
}

// ---- Deletion ----

TEST_F(OrdresTable, DeletionOfOneRecordByMode) {
    struct Cas {
        const char* nom;
        const char* cible; // nullptr: a record that does not exist
        std::uint8_t mode;
        std::string resultat;
        bool supprime;
    };
    const Cas cas[] = {
        {"faire", "A1", ModeFaire, "", true},
        {"mode 2", "A1", ModeVerifierPuisFaire, "", true},
        {"vérifier", "A1", ModeVerifier, "", false},
        {"inexistant", nullptr, ModeFaire, "62/3/77", false},
        {"verrouillé", "B1", ModeFaire, "62/40/<n>", false},
        {"verrouillé, vérifier", "B1", ModeVerifier, "62/40/<n>", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplir();
        const std::uint32_t cible = c.cible ? num[c.cible] : 77;
        std::string attendu = c.resultat;
        if (const auto p = attendu.find("<n>"); p != std::string::npos)
            attendu.replace(p, 3, std::to_string(cible));
        locaux.Handle()->XiLire(num["L0"]);
        const Etat avant = PhotoLocaux();

        auto ordre = ordresLocaux.Supprimer(c.mode);
        ordre->SetArticle(cible);
        EXPECT_EQ(Decrire(ordre->Executer()), attendu);
        if (c.supprime) {
            EXPECT_FALSE(locaux.Handle()->XiExiste(cible));
            EXPECT_EQ(locaux.Nombre(), avant.articles.size() - 1);
            EXPECT_EQ(locaux.Handle()->XiNumeroCourant(), num["L0"]);
        } else {
            EXPECT_EQ(PhotoLocaux(), avant);
        }
    }
}

TEST_F(OrdresTable, UnitOrderTakesTheCurrentRecord) {
    locaux.Handle()->XiLire(num["A2"]);
    auto ordre = ordresLocaux.Supprimer(ModeFaire);
    EXPECT_EQ(ordre->GetArticle(), num["A2"]);
    EXPECT_EQ(ordre->Table(), &locaux);
    EXPECT_EQ(ordre->Base(), &base);
    EXPECT_EQ(ordre->GetBase(), &base);
    EXPECT_EQ(ordre->NumeroBase(), -1);
    // Moving the table's cursor afterwards does not change the target.
    locaux.Handle()->XiLire(num["A1"]);
    ExecuterEtLiberer(std::move(ordre));
    EXPECT_FALSE(locaux.Handle()->XiExiste(num["A2"]));
    EXPECT_TRUE(locaux.Handle()->XiExiste(num["A1"]));

    base.slot = 1;
    EXPECT_EQ(ordresLocaux.Supprimer(ModeFaire)->NumeroBase(), 1);

    // ExecuterSurArticle names another record; 0 keeps the current one.
    locaux.Handle()->XiLire(num["L0"]);
    ExecuterSurArticle(ordresLocaux.Supprimer(ModeFaire), 0);
    EXPECT_FALSE(locaux.Handle()->XiExiste(num["L0"]));
    try {
        ExecuterSurArticle(ordresLocaux.Supprimer(ModeFaire), num["B1"]);
        FAIL() << "rien n'a été levé";
    } catch (const TExceptionResultatParCode& e) {
        EXPECT_EQ(Decrire(e.ResultatParCode()), "62/40/" + std::to_string(num["B1"]));
    }
}

TEST_F(OrdresTable, DeletionHandlesDependentsWithNestedOrdersInTheSameMode) {
    struct Cas {
        const char* nom;
        const char* immeuble;
        std::uint8_t mode;
        std::string resultat;
        std::vector<const char*> immeublesRestants;
        std::vector<const char*> locauxRestants;
    };
    const std::vector<const char*> tousLocaux{"A1", "A2", "S1", "B1", "L0"};
    const Cas cas[] = {
        {"faire", "A", ModeFaire, "", {"SIEGE", "B"}, {"S1", "B1", "L0"}},
        {"mode 2", "A", ModeVerifierPuisFaire, "", {"SIEGE", "B"}, {"S1", "B1", "L0"}},
        // In mode 1 the dependents are not visited either: nothing changes.
        {"vérifier", "A", ModeVerifier, "", {"A", "SIEGE", "B"}, tousLocaux},
        // Refused by the building's own rule before any room is touched.
        {"refusé", "SIEGE", ModeFaire, "61/40/<SIEGE>", {"A", "SIEGE", "B"}, tousLocaux},
        // The nested order fails on the locked room: the building stays, its failure holds the room's.
        {"local verrouillé",
         "B",
         ModeFaire,
         "61/9/<B>[62/9/<B1>[62/40/<B1>]]",
         {"A", "SIEGE", "B"},
         tousLocaux},
        {"local verrouillé, mode 2",
         "B",
         ModeVerifierPuisFaire,
         "61/9/<B>[62/9/<B1>[62/40/<B1>]]",
         {"A", "SIEGE", "B"},
         tousLocaux},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplir();
        std::string attendu = c.resultat;
        for (const auto& [nom, n] : num)
            for (std::string::size_type p; (p = attendu.find("<" + nom + ">")) != std::string::npos;)
                attendu.replace(p, nom.size() + 2, std::to_string(n));
        const Etat avantImmeubles = PhotoImmeubles();
        const Etat avantLocaux = PhotoLocaux();

        auto ordre = ordresImmeubles.Supprimer(c.mode);
        ordre->SetArticle(num[c.immeuble]);
        EXPECT_EQ(Decrire(ordre->Executer()), attendu);

        std::vector<std::uint32_t> immeublesAttendus, locauxAttendus;
        for (const char* nom : c.immeublesRestants)
            immeublesAttendus.push_back(num[nom]);
        for (const char* nom : c.locauxRestants)
            locauxAttendus.push_back(num[nom]);
        EXPECT_EQ(immeubles.TousLesNumeros(), immeublesAttendus);
        EXPECT_EQ(locaux.TousLesNumeros(), locauxAttendus);
        if (c.locauxRestants.size() == tousLocaux.size() && c.immeublesRestants.size() == 3) {
            EXPECT_EQ(PhotoImmeubles(), avantImmeubles);
            EXPECT_EQ(PhotoLocaux(), avantLocaux);
        }
    }
}

TEST_F(OrdresTable, ArrayDeletionKeepsTheFailedRecords) {
    struct Cas {
        const char* nom;
        std::uint8_t mode;
        std::vector<const char*> articles; // nullptr: record 77, which does not exist
        std::vector<const char*> restants;
        std::string resultat;
        std::vector<const char*> table;
    };
    const Cas cas[] = {
        {"faire",
         ModeFaire,
         {"A1", "B1", nullptr, "L0"},
         {"B1", nullptr},
         "62/9/<B1>[62/40/<B1>,62/3/77]",
         {"A2", "S1", "B1"}},
        {"vérifier",
         ModeVerifier,
         {"A1", "B1", nullptr, "L0"},
         {"B1", nullptr},
         "62/9/<B1>[62/40/<B1>,62/3/77]",
         {"A1", "A2", "S1", "B1", "L0"}},
        // The check's failures head the result; the refused records are never done.
        {"vérifier puis faire",
         ModeVerifierPuisFaire,
         {"A1", "B1", "L0"},
         {"B1"},
         "62/9/<B1>[62/40/<B1>]",
         {"A2", "S1", "B1"}},
        {"tous refusés",
         ModeFaire,
         {"B1", nullptr},
         {"B1", nullptr},
         "62/9/<B1>[62/40/<B1>,62/3/77]",
         {"A1", "A2", "S1", "B1", "L0"}},
        {"aucun échec", ModeVerifierPuisFaire, {"A1", "A2"}, {}, "", {"S1", "B1", "L0"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplir();
        auto numero = [&](const char* nom) { return nom ? num[nom] : 77u; };
        std::vector<std::uint32_t> articles, restants, table;
        for (const char* nom : c.articles)
            articles.push_back(numero(nom));
        for (const char* nom : c.restants)
            restants.push_back(numero(nom));
        for (const char* nom : c.table)
            table.push_back(numero(nom));
        std::string attendu = c.resultat;
        for (std::string::size_type p; (p = attendu.find("<B1>")) != std::string::npos;)
            attendu.replace(p, 4, std::to_string(num["B1"]));
        const Etat avant = PhotoLocaux();

        TArrayOfNumero tableau = Tableau(articles);
        auto ordre = ordresLocaux.SupprimerTableau(&tableau, c.mode);
        EXPECT_FALSE(ordre->PossedeArticles());
        EXPECT_EQ(Decrire(ordre->Executer()), attendu);
        EXPECT_EQ(Contenu(tableau), restants);
        EXPECT_EQ(locaux.TousLesNumeros(), table);
        if (c.mode == ModeVerifier) {
            EXPECT_EQ(PhotoLocaux(), avant);
        }
    }
}

// ---- Field changes ----

TEST_F(OrdresTable, FieldChangeByModeAndRefusals) {
    struct Cas {
        const char* nom;
        const char* cible;
        std::function<std::unique_ptr<TOrdreDBReseauUnitaire>(TOrdresTable<TArticleLocal>&, std::uint8_t)>
            ordre;
        std::uint8_t mode;
        std::string resultat;
        std::function<bool(const TArticleLocal&)> fait; // the change, once made
    };
    auto capacite = [](std::int16_t v) {
        return [v](TOrdresTable<TArticleLocal>& o, std::uint8_t mode) {
            return o.Modifier(&TArticleLocal::Capacite, v, mode);
        };
    };
    auto immeuble = [](std::uint32_t v) {
        return [v](TOrdresTable<TArticleLocal>& o, std::uint8_t mode) {
            return o.Modifier(&TArticleLocal::Immeuble, v, mode);
        };
    };
    auto nom = [](const char* v) {
        return [v](TOrdresTable<TArticleLocal>& o, std::uint8_t mode) {
            return o.Modifier(&TArticleLocal::Nom, TypeChaineCourte30(QString::fromLatin1(v)), mode);
        };
    };
    const Cas cas[] = {
        {"faire", "A1", capacite(35), ModeFaire, "", [](const TArticleLocal& a) { return a.Capacite == 35; }},
        {"mode 2", "A1", capacite(35), ModeVerifierPuisFaire, "",
         [](const TArticleLocal& a) { return a.Capacite == 35; }},
        {"vérifier", "A1", capacite(35), ModeVerifier, "", nullptr},
        {"inexistant", nullptr, capacite(35), ModeFaire, "62/3/77", nullptr},
        {"refusé par la règle", "A1", capacite(-4), ModeFaire, "62/8/<n>", nullptr},
        {"refusé, vérifier", "B1", capacite(10), ModeVerifier, "62/8/<n>", nullptr},
        {"référence inexistante", "A1", immeuble(99), ModeFaire, "62/11/99", nullptr},
        {"référence vers un autre immeuble", "A1", immeuble(3), ModeFaire, "",
         [](const TArticleLocal& a) { return a.Immeuble == 3; }},
        // No pre-check of the keys: the duplicate is refused when writing.
        {"nom déjà pris", "A1", nom("A2"), ModeFaire, "62/4/<n>", nullptr},
        {"nom déjà pris, vérifier", "A1", nom("A2"), ModeVerifier, "", nullptr},
        {"nom libre", "A1", nom("A9"), ModeFaire, "",
         [](const TArticleLocal& a) { return a.Nom.EgalChaine(QStringLiteral("A9")); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplir();
        const std::uint32_t cible = c.cible ? num[c.cible] : 77;
        std::string attendu = c.resultat;
        if (const auto p = attendu.find("<n>"); p != std::string::npos)
            attendu.replace(p, 3, std::to_string(cible));
        locaux.Handle()->XiLire(num["L0"]);
        const Etat avant = PhotoLocaux();
        const TArticleLocal ancien = locaux.Article(cible);

        auto ordre = c.ordre(ordresLocaux, c.mode);
        ordre->SetArticle(cible);
        EXPECT_EQ(Decrire(ordre->Executer()), attendu);
        if (c.fait) {
            const TArticleLocal nouveau = locaux.Article(cible);
            EXPECT_TRUE(c.fait(nouveau));
            EXPECT_EQ(nouveau.Ident, ancien.Ident);
            EXPECT_EQ(base.journal, (QStringList{QStringLiteral("commande LOCAL 1 %1").arg(cible),
                                                 QStringLiteral("session")}));
            EXPECT_EQ(locaux.Handle()->XiNumeroCourant(), num["L0"]);
        } else {
            EXPECT_EQ(PhotoLocaux(), avant);
        }
    }
}

TEST_F(OrdresTable, FieldChangeOnAnArray) {
    struct Cas {
        const char* nom;
        std::uint8_t mode;
        std::vector<const char*> restants;
        std::string resultat;
        std::vector<const char*> changes;
    };
    const Cas cas[] = {
        {"faire", ModeFaire, {"B1"}, "62/4/<B1>[62/8/<B1>]", {"A1", "S1", "L0"}},
        {"vérifier", ModeVerifier, {"B1"}, "62/4/<B1>[62/8/<B1>]", {}},
        {"vérifier puis faire", ModeVerifierPuisFaire, {"B1"}, "62/4/<B1>[62/8/<B1>]", {"A1", "S1", "L0"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplir();
        std::string attendu = c.resultat;
        for (std::string::size_type p; (p = attendu.find("<B1>")) != std::string::npos;)
            attendu.replace(p, 4, std::to_string(num["B1"]));
        const Etat avant = PhotoLocaux();
        TArrayOfNumero tableau = Tableau({num["A1"], num["B1"], num["S1"], num["L0"]});

        auto ordre =
            ordresLocaux.ModifierTableau(&tableau, &TArticleLocal::Capacite, std::int16_t(50), c.mode);
        EXPECT_EQ(Decrire(ordre->Executer()), attendu);

        std::vector<std::uint32_t> restants;
        for (const char* nom : c.restants)
            restants.push_back(num[nom]);
        EXPECT_EQ(Contenu(tableau), restants);
        for (const char* nom : {"A1", "S1", "L0", "B1", "A2"}) {
            const bool change = std::find_if(c.changes.begin(), c.changes.end(), [&](const char* x) {
                                    return std::strcmp(x, nom) == 0;
                                }) != c.changes.end();
            EXPECT_EQ(Local(nom).Capacite, change ? 50 : 20) << nom;
        }
        if (c.changes.empty()) {
            EXPECT_EQ(PhotoLocaux(), avant);
        }
    }
}

// ---- Mode 1 never writes ----

TEST_F(OrdresTable, CheckOnlyModeChangesNothingWhateverTheOrder) {
    using Fabrique = std::function<std::unique_ptr<TOrdreReseau>(OrdresTable&, TArrayOfNumero&)>;
    struct Cas {
        const char* nom;
        Fabrique creer;
    };
    const Cas cas[] = {
        {"créer sur modèle",
         [](OrdresTable& t, TArrayOfNumero&) {
             return t.ordresLocaux.CreerSurModele(t.Modele(QStringLiteral("N"), t.num["A"], 3), ModeVerifier);
         }},
        {"créer",
         [](OrdresTable& t, TArrayOfNumero&) {
             return t.ordresImmeubles.Creer(
                 {t.ordresImmeubles.Valeur(&TArticleImmeuble::Nom, TypeChaineCourte20(QStringLiteral("N")))},
                 ModeVerifier);
         }},
        {"supprimer un immeuble et ses locaux",
         [](OrdresTable& t, TArrayOfNumero&) {
             t.immeubles.Handle()->XiLire(t.num["A"]);
             return t.ordresImmeubles.Supprimer(ModeVerifier);
         }},
        {"supprimer un tableau",
         [](OrdresTable& t, TArrayOfNumero& a) {
             return t.ordresImmeubles.SupprimerTableau(&a, ModeVerifier);
         }},
        {"modifier un champ",
         [](OrdresTable& t, TArrayOfNumero&) {
             t.immeubles.Handle()->XiLire(t.num["B"]);
             return t.ordresImmeubles.Modifier(&TArticleImmeuble::Etages, std::int32_t(9), ModeVerifier);
         }},
        {"modifier un champ sur un tableau",
         [](OrdresTable& t, TArrayOfNumero& a) {
             return t.ordresImmeubles.ModifierTableau(&a, &TArticleImmeuble::Etages, std::int32_t(9),
                                                      ModeVerifier);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplir();
        TArrayOfNumero tableau = Tableau({num["A"], num["B"]});
        auto ordre = c.creer(*this, tableau);
        const Etat immeublesAvant = PhotoImmeubles();
        const Etat locauxAvant = PhotoLocaux();
        EXPECT_FALSE(ordre->Executer());
        EXPECT_EQ(PhotoImmeubles(), immeublesAvant);
        EXPECT_EQ(PhotoLocaux(), locauxAvant);
    }
}

// ---- Misuse ----

TEST_F(OrdresTable, OrdersRefuseValuesThatDoNotFitTheDeclaration) {
    // The ident is the table's own: no field order changes it.
    EXPECT_THROW(ordresLocaux.Modifier(&TArticleLocal::Ident, 0u, ModeFaire), std::invalid_argument);
    EXPECT_THROW(
        TOrdreCreerArticle(locaux, ReglesLocaux(), {TValeurChamp{9, QByteArray(1, '\0')}}, ModeFaire),
        std::invalid_argument);
    EXPECT_THROW(TOrdreCreerArticleSurModele(locaux, ReglesLocaux(), QByteArray(3, '\0'), ModeFaire),
                 std::invalid_argument);
    EXPECT_THROW(TOrdreSupprimerArticle(locaux, nullptr, ModeFaire), std::invalid_argument);
}

// ---- The owned array ----

class OrdreTableauPossedant : public TOrdreDBReseauTableau {
public:
    OrdreTableauPossedant(std::unique_ptr<TArrayOfNumero> a, TNetXi& t)
        : TOrdreDBReseauTableau(std::move(a), ModeFaire, &t) {}

protected:
    IResultat Traiter() override { return {}; }
};

TEST_F(OrdresTable, AnArrayOrderMayOwnItsArray) {
    auto tableau = std::make_unique<TArrayOfNumero>(true, false);
    tableau->AjouterTableau(std::vector<std::uint32_t>{4, 5});
    TArrayOfNumero* brut = tableau.get();
    OrdreTableauPossedant ordre(std::move(tableau), locaux);
    EXPECT_TRUE(ordre.PossedeArticles());
    EXPECT_EQ(ordre.GetArticles(), brut);
    EXPECT_EQ(Contenu(*ordre.GetArticles()), (std::vector<std::uint32_t>{4, 5}));
}

// ---- Orders whose fields depend on the kind of school year ----

class OrdreGenreAnnee : public TOrdreDBReseauUnitaireModifierGenreAnnee {
public:
    OrdreGenreAnnee(TNetXi& t, std::uint8_t genre)
        : TOrdreDBReseauUnitaireModifierGenreAnnee(&t, ModeFaire, genre) {}

protected:
    IResultat Traiter() override { return {}; }
};

class OrdreTableauGenreAnnee : public TOrdreDBReseauTableauModifierGenreAnnee {
public:
    OrdreTableauGenreAnnee(TArrayOfNumero* a, TNetXi& t, std::uint8_t genre)
        : TOrdreDBReseauTableauModifierGenreAnnee(a, ModeVerifier, &t, genre) {}

protected:
    IResultat Traiter() override { return {}; }
};

TEST_F(OrdresTable, YearKindOrdersCarryTheirKind) {
    locaux.Handle()->XiLire(num["S1"]);
    OrdreGenreAnnee unitaire(locaux, 2);
    EXPECT_EQ(unitaire.GetGenreAnnee(), 2);
    EXPECT_EQ(unitaire.GetArticle(), num["S1"]);
    TArrayOfNumero tableau = Tableau({1});
    OrdreTableauGenreAnnee tab(&tableau, locaux, 1);
    EXPECT_EQ(tab.GetGenreAnnee(), 1);
    EXPECT_EQ(tab.GetMode(), ModeVerifier);
    EXPECT_EQ(tab.Table(), &locaux);
}

// ---- Dependants registered by other tables ----

// The rooms of a building reset to no building (instead of deleted) with a rule of rank 1, a refusal
// while a locked room is there, and a journal rule of rank 0 that must run before the reset.
TEST_F(OrdresTable, RegisteredRulesRunByRankAndRefuseInEveryMode) {
    OublierReglesDependants(QStringLiteral("IMMEUBLE"));
    std::vector<std::string> vus;
    TRegleDependants reinit;
    reinit.Nom = QStringLiteral("LOCAL.Immeuble");
    reinit.Rang = 1;
    reinit.Collecter = [](const TSuppressionReferencee& s) {
        return LocauxDe(static_cast<BaseEssai&>(s.Base), s.Numero);
    };
    reinit.Traiter = [&](const TSuppressionReferencee& s, TArrayOfNumero& tableau) {
        vus.push_back("reset " + std::to_string(tableau.VersTableau().size()) + " -> " +
                      std::to_string(s.Remplacement));
        return ordresLocaux.ModifierTableau(&tableau, &TArticleLocal::Immeuble, s.Remplacement, s.Mode)
            ->Executer();
    };
    EnregistrerRegleDependants(QStringLiteral("immeuble"), reinit);
    TRegleDependants journal;
    journal.Nom = QStringLiteral("journal");
    journal.Collecter = [](const TSuppressionReferencee& s) { return std::vector<std::uint32_t>{s.Numero}; };
    journal.Traiter = [&](const TSuppressionReferencee&, TArrayOfNumero&) {
        vus.push_back("journal");
        return IResultat{};
    };
    EnregistrerRegleDependants(QStringLiteral("IMMEUBLE"), journal);
    TRegleDependants refus;
    refus.Nom = QStringLiteral("verrou");
    refus.Action = EActionDependants::Refuser;
    refus.CodeRefus = 77;
    refus.Collecter = [this](const TSuppressionReferencee& s) {
        std::vector<std::uint32_t> verrouilles;
        for (const std::uint32_t n : LocauxDe(base, s.Numero))
            if (locaux.Article(n).Verrouille) verrouilles.push_back(n);
        return verrouilles;
    };
    EnregistrerRegleDependants(QStringLiteral("IMMEUBLE"), refus);
    // Registering a rule of the same name again replaces it: still three rules.
    EnregistrerRegleDependants(QStringLiteral("IMMEUBLE"), journal);
    ASSERT_EQ(ReglesDependants(QStringLiteral("IMMEUBLE")).size(), 3u);

    auto supprimer = [&](const char* nom, std::uint8_t mode) {
        auto ordre = ordresImmeubles.Supprimer(mode);
        ordre->SetArticle(num[nom]);
        return Decrire(ordre->Executer());
    };
    // The locked room refuses the deletion of B in every mode, before any rule runs.
    for (const std::uint8_t mode : {ModeFaire, ModeVerifier}) {
        EXPECT_EQ(supprimer("B", mode), "61/77/" + std::to_string(num["B"]));
        EXPECT_TRUE(vus.empty());
        EXPECT_EQ(Local("B1").Immeuble, num["B"]);
    }
    // Checks only: no rule runs.
    EXPECT_EQ(supprimer("A", ModeVerifier), "");
    EXPECT_TRUE(vus.empty());
    // The journal (rank 0) before the reset (rank 1); the rooms of A lose their building.
    EXPECT_EQ(supprimer("A", ModeFaire), "");
    EXPECT_EQ(vus, (std::vector<std::string>{"journal", "reset 2 -> 0"}));
    EXPECT_EQ(Local("A1").Immeuble, 0u);
    EXPECT_EQ(Local("A2").Immeuble, 0u);
    EXPECT_EQ(Local("S1").Immeuble, num["SIEGE"]);
    EXPECT_FALSE(immeubles.Handle()->XiExiste(num["A"]));
}

TEST_F(OrdresTable, OrphanCheckFindsEveryReferenceToAMissingRecord) {
    const std::vector<TNetXi*> tables{&immeubles, &locaux};
    EXPECT_TRUE(ReferencesOrphelines(base, tables).empty());
    // A building removed behind the orders' back leaves its rooms pointing at nothing.
    ASSERT_FALSE(immeubles.SupprimerArticle(num["A"]));
    // A reference the layout does not declare: the room's capacity read as a building number; one into a
    // table the base does not hold cannot be checked and is passed over.
    EnregistrerLecteurReferences(QStringLiteral("LOCAL"), [](INetBaseTables&, const void* article) {
        const auto& a = *static_cast<const TArticleLocal*>(article);
        return std::vector<TReferenceLue>{{QStringLiteral("Capacite"), QStringLiteral("IMMEUBLE"),
                                           a.Verrouille ? std::uint32_t(a.Capacite) : 0u},
                                          {QStringLiteral("Ailleurs"), QStringLiteral("ABSENTE"), 5u}};
    });
    const std::vector<TReferenceOrpheline> attendues{
        {QStringLiteral("LOCAL"), num["A1"], QStringLiteral("Immeuble"), QStringLiteral("IMMEUBLE"),
         num["A"]},
        {QStringLiteral("LOCAL"), num["A2"], QStringLiteral("Immeuble"), QStringLiteral("IMMEUBLE"),
         num["A"]},
        {QStringLiteral("LOCAL"), num["B1"], QStringLiteral("Capacite"), QStringLiteral("IMMEUBLE"), 20},
    };
    const std::vector<TReferenceOrpheline> trouvees = ReferencesOrphelines(base, tables);
    EXPECT_EQ(trouvees, attendues);
    EXPECT_EQ(
        TexteReferenceOrpheline(trouvees.front()),
        QStringLiteral("LOCAL N°%1 : Immeuble = IMMEUBLE N°%2 inexistant").arg(num["A1"]).arg(num["A"]));
    // Through the orders the rooms follow their building: nothing is left pointing at a deleted one.
    Remplir();
    ExecuterSurArticle(ordresImmeubles.Supprimer(ModeFaire), num["A"]);
    for (const TReferenceOrpheline& r : ReferencesOrphelines(base, tables))
        EXPECT_NE(r.Champ, QStringLiteral("Immeuble")) << TexteReferenceOrpheline(r).toStdString();
    OublierLecteursReferences(QStringLiteral("LOCAL"));
}

// ---- The one form of a field order ----

struct ModificationLocal : TModificationChamp<TArticleLocal> {
    static constexpr std::int32_t Module = ModuleLocaux;
};
using OrdreLocal = TOrdreModificationChamp<TableLocaux, ModificationLocal>;

// Every step of a declared change, in its order: argument, reference, target, the change made on a copy,
// default record, write, follow-up; each refusal stops before anything is written.
TEST_F(OrdresTable, FieldChangeRunsItsDeclaredStepsInOrder) {
    std::vector<std::string> vus;
    const auto modification = [&](std::uint32_t immeuble, bool argumentRefuse, bool suiteEchoue) {
        ModificationLocal m =
            ModificationReference<ModificationLocal>("IMMEUBLE", immeuble, &TArticleLocal::Immeuble);
        m.VerifierArgument = [&vus, argumentRefuse](TNetTableEntite<TArticleLocal>&, std::uint32_t, bool) {
            vus.push_back("argument");
            if (argumentRefuse) DeclencherErreurParCode(CodeArticleExistant, 1);
        };
        m.ParDefaut = [&vus](TNetTableEntite<TArticleLocal>&, const TArticleLocal& a) {
            vus.push_back("defaut");
            return a.Verrouille;
        };
        m.Deriver = [&vus](TNetTableEntite<TArticleLocal>&, TArticleLocal& a) {
            vus.push_back("deriver");
            a.Capacite = std::int16_t(a.Immeuble * 10 + 1);
        };
        m.Suite = [&vus, suiteEchoue](TNetTableEntite<TArticleLocal>&, std::uint32_t n,
                                      const TArticleLocal& avant, std::uint8_t) {
            vus.push_back("suite " + std::to_string(avant.Immeuble));
            if (suiteEchoue) DeclencherSiErreur(std::make_shared<TResultatParCode>(70, 1, std::int32_t(n)));
        };
        return m;
    };
    struct Cas {
        const char* nom;
        const char* local;
        std::uint32_t immeuble; // 99: none
        bool argumentRefuse, suiteEchoue;
        std::uint8_t mode;
        std::string resultat;
        std::vector<std::string> vus;
        bool ecrit;
    };
    const std::uint32_t b = 2; // SIEGE
    const Cas cas[] = {
        {"fait", "A1", b, false, false, ModeFaire, "", {"argument", "deriver", "defaut", "suite 1"}, true},
        {"vérifié", "A1", b, false, false, ModeVerifier, "", {"argument", "deriver", "defaut"}, false},
        {"argument", "A1", b, true, false, ModeFaire, "62/39/1", {"argument"}, false},
        {"référence", "A1", 99, false, false, ModeFaire, "62/11/99", {"argument"}, false},
        {"article absent", nullptr, b, false, false, ModeFaire, "62/3/77", {"argument"}, false},
        {"par défaut",
         "B1",
         b,
         false,
         false,
         ModeFaire,
         "62/8/<n>",
         {"argument", "deriver", "defaut"},
         false},
        // The follow-up runs after the write: its failure is cumulated under 4 with the record.
        {"suite",
         "A1",
         b,
         false,
         true,
         ModeFaire,
         "62/4/<n>[70/1/<n>]",
         {"argument", "deriver", "defaut", "suite 1"},
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplir();
        vus.clear();
        const std::uint32_t n = c.local ? num[c.local] : 77u;
        std::string attendu = c.resultat;
        for (std::string::size_type p; (p = attendu.find("<n>")) != std::string::npos;)
            attendu.replace(p, 3, std::to_string(n));
        OrdreLocal ordre(locaux, modification(c.immeuble, c.argumentRefuse, c.suiteEchoue), c.mode);
        ordre.SetArticle(n);
        EXPECT_EQ(Decrire(ordre.Executer()), attendu);
        EXPECT_EQ(vus, c.vus);
        if (c.local) {
            EXPECT_EQ(Local(c.local).Immeuble == b, c.ecrit);
            EXPECT_EQ(Local(c.local).Capacite == 21, c.ecrit);
        }
    }
    // A failed conversion refuses a change that names a reference.
    Remplir();
    OrdreLocal echec(
        locaux, ModificationReference<ModificationLocal>("IMMEUBLE", b, &TArticleLocal::Immeuble), ModeFaire);
    echec.SetArticle(num["A1"]);
    echec.Echec = true;
    EXPECT_EQ(Decrire(echec.Executer()), "62/11/2");
    // The array form: each record, the failed ones left in the array under 4.
    TArrayOfNumero tableau = Tableau({num["A1"], num["B1"], num["L0"]});
    ModificationLocal m = ModificationReference<ModificationLocal>("IMMEUBLE", b, &TArticleLocal::Immeuble);
    m.ParDefaut = [](TNetTableEntite<TArticleLocal>&, const TArticleLocal& a) { return a.Verrouille; };
    TOrdreTableauModificationChamp<TableLocaux, ModificationLocal> tableauOrdre(&tableau, locaux, m,
                                                                                ModeVerifierPuisFaire);
    EXPECT_EQ(Decrire(tableauOrdre.Executer()),
              "62/4/" + std::to_string(num["B1"]) + "[62/8/" + std::to_string(num["B1"]) + "]");
    EXPECT_EQ(Contenu(tableau), std::vector<std::uint32_t>{num["B1"]});
    EXPECT_EQ(Local("A1").Immeuble, b);
    EXPECT_EQ(Local("L0").Immeuble, b);
}

} // namespace cas_OrdresTableTest
