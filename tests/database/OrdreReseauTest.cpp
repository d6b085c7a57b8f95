#include "database/OrdreReseau.h"

#include "core/BinaryFormatter.h"
#include "core/Traceur.h"
#include "database/TableNet.h"

#include <QtCore/QBuffer>
#include <exception>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace cas_OrdreReseauTest {

using Journal = std::vector<std::string>;

// "Module/Code/Num" for a result by code, "E:message" for another kind, sub-results in brackets.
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

std::vector<std::uint32_t> Contenu(const TArrayOfNumero& tableau) {
    return tableau.VersTableau();
}

TArrayOfNumero Tableau(const std::vector<std::uint32_t>& numeros) {
    TArrayOfNumero tableau(true, false);
    tableau.AjouterTableau(numeros);
    return tableau;
}

// Records the transaction calls in the journal of the test.
class TransactionsJournal : public TTransactionsOrdres {
public:
    explicit TransactionsJournal(Journal& journal) : journal(journal) {}
    void Commencer(const TOrdreReseau&) override { journal.push_back("commencer"); }
    void Valider(const TOrdreReseau&) override { journal.push_back("valider"); }
    void Annuler(const TOrdreReseau&) override { journal.push_back("annuler"); }

private:
    Journal& journal;
};

// Installs hooks for one test and puts the previous ones back.
class HooksInstalles {
public:
    HooksInstalles(std::shared_ptr<const TControleAccesOrdres> controle,
                   std::shared_ptr<TTransactionsOrdres> transactions)
        : controle(DefinirControleAccesOrdres(std::move(controle))),
          transactions(DefinirTransactionsOrdres(std::move(transactions))) {}
    ~HooksInstalles() {
        DefinirControleAccesOrdres(controle);
        DefinirTransactionsOrdres(transactions);
    }

private:
    std::shared_ptr<const TControleAccesOrdres> controle;
    std::shared_ptr<TTransactionsOrdres> transactions;
};

// ---- The execution road ----

enum class Issue {
    Succes,
    Erreur,
    ExceptionAvant,
    ExceptionTraiter,
    ExceptionApres,
    InfosParCode,
    ResultatParCodeImbrique,
};

class OrdreRoute : public TOrdreReseau {
public:
    OrdreRoute(Journal& journal, Issue issue, std::int32_t module)
        : journal(journal), issue(issue), module(module) {}
    std::int32_t ModuleErreurs() const override { return module; }
    void Prerenseigner(IResultat r) { SetResultatTraiter(std::move(r)); }
    IResultat erreur = std::make_shared<TErreur>(QStringLiteral("refusé"));

protected:
    void AvantTraiter() override {
        journal.push_back("avant");
        if (issue == Issue::ExceptionAvant) throw std::runtime_error("avant");
    }
    IResultat Traiter() override {
        journal.push_back("traiter");
        switch (issue) {
        case Issue::Erreur:
        case Issue::ExceptionApres:
            return erreur;
        case Issue::ExceptionTraiter:
            throw ExceptionZef(QStringLiteral("traiter"));
        case Issue::InfosParCode:
            DeclencherErreurParCode(3, 7);
        case Issue::ResultatParCodeImbrique:
            throw TExceptionResultatParCode(98, 9, 4);
        default:
            return {};
        }
    }
    void ApresTraiter() override {
        journal.push_back("apres");
        if (issue == Issue::ExceptionApres) throw std::runtime_error("apres");
    }

private:
    Journal& journal;
    Issue issue;
    std::int32_t module;
};

TEST(OrdreReseau, ExecutionRoadOrderOfCallsResultAndTransaction) {
    enum Attendu { Rien, LErreur, Precedent };
    struct Cas {
        const char* nom;
        Issue issue;
        std::int32_t module;
        Journal journal;
        bool leve;
        std::string resultat;    // Decrire of Executer's answer when nothing is raised
        Attendu resultatTraiter; // what ResultatTraiter holds afterwards
    };
    const Cas cas[] = {
        {"succès", Issue::Succes, 0, {"commencer", "avant", "traiter", "apres", "valider"}, false, "", Rien},
        {"erreur rendue",
         Issue::Erreur,
         35,
         {"commencer", "avant", "traiter", "apres", "valider"},
         false,
         "E:refusé",
         LErreur},
        {"exception avant",
         Issue::ExceptionAvant,
         35,
         {"commencer", "avant", "annuler"},
         true,
         "",
         Precedent},
        {"exception traiter",
         Issue::ExceptionTraiter,
         35,
         {"commencer", "avant", "traiter", "annuler"},
         true,
         "",
         Precedent},
        // The result is stored before the after-treatment, which then fails.
        {"exception apres",
         Issue::ExceptionApres,
         0,
         {"commencer", "avant", "traiter", "apres", "annuler"},
         true,
         "",
         LErreur},
        {"infos par code avec module",
         Issue::InfosParCode,
         35,
         {"commencer", "avant", "traiter", "apres", "valider"},
         false,
         "35/3/7",
         Rien},
        {"infos par code sans module",
         Issue::InfosParCode,
         0,
         {"commencer", "avant", "traiter", "annuler"},
         true,
         "",
         Precedent},
        {"échec d'un ordre imbriqué",
         Issue::ResultatParCodeImbrique,
         35,
         {"commencer", "avant", "traiter", "annuler"},
         true,
         "",
         Precedent},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Journal journal;
        HooksInstalles hooks(nullptr, std::make_shared<TransactionsJournal>(journal));
        OrdreRoute ordre(journal, c.issue, c.module);
        const IResultat precedent = std::make_shared<TErreur>(QStringLiteral("précédent"));
        ordre.Prerenseigner(precedent);

        IResultat resultat;
        bool leve = false;
        try {
            resultat = ordre.Executer();
        } catch (const std::exception&) {
            leve = true;
        }
        EXPECT_EQ(leve, c.leve);
        EXPECT_EQ(journal, c.journal);
        if (!c.leve) {
            EXPECT_EQ(Decrire(resultat), c.resultat);
        }
        if (c.issue == Issue::Erreur) {
            EXPECT_EQ(resultat, ordre.erreur);
        }
        switch (c.resultatTraiter) {
        case Rien:
            EXPECT_EQ(ordre.ResultatTraiter(), resultat);
            break;
        case LErreur:
            EXPECT_EQ(ordre.ResultatTraiter(), ordre.erreur);
            break;
        case Precedent:
            EXPECT_EQ(ordre.ResultatTraiter(), precedent);
            break;
        }
    }
}

TEST(OrdreReseau, ExceptionsLeaveTheRoadUnchanged) {
    Journal journal;
    {
        OrdreRoute ordre(journal, Issue::ExceptionTraiter, 35);
        try {
            ordre.Executer();
            FAIL() << "rien n'a été levé";
        } catch (const ExceptionZef& e) {
            EXPECT_EQ(e.message(), QStringLiteral("traiter"));
        }
    }
    {
        // A nested order's failure is not a record-level failure: it passes as it is.
        OrdreRoute ordre(journal, Issue::ResultatParCodeImbrique, 35);
        try {
            ordre.Executer();
            FAIL() << "rien n'a été levé";
        } catch (const TExceptionResultatParCode& e) {
            EXPECT_EQ(Decrire(e.ResultatParCode()), "98/9/4");
        }
    }
    {
        OrdreRoute ordre(journal, Issue::InfosParCode, ModuleSansErreur);
        EXPECT_THROW(ordre.Executer(), TExceptionInfosResultatParCode);
    }
}

// ---- Record-level failures turned into results ----

class OrdreQuiEchoue : public TOrdreReseau {
public:
    OrdreQuiEchoue(std::int32_t module, std::function<void()> echec)
        : module(module), echec(std::move(echec)) {}
    std::int32_t ModuleErreurs() const override { return module; }

protected:
    IResultat Traiter() override {
        echec();
        return {};
    }

private:
    std::int32_t module;
    std::function<void()> echec;
};

TEST(OrdreReseau, RecordLevelFailureBecomesResultWithOrdersModule) {
    struct Cas {
        const char* nom;
        std::function<void()> echec;
        std::string attendu;
        const char* message;
    };
    const Cas cas[] = {
        {"code 39", [] { DeclencherErreurParCode(CodeArticleExistant, 12); }, "35/39/12", "Element existant"},
        {"code 40", [] { DeclencherErreurParCode(40, 3); }, "35/40/3",
         "Suppression de cet élément interdite"},
        // The order's module wins over the one the exception carries.
        {"module porté", [] { throw TExceptionInfosResultatParCode(8, 5, 7); }, "35/8/5",
         "Modification de cet élément interdite"},
        {"assertion", [] { DeclencherAssertionParCode(4, 6); }, "35/4/6", "Modification impossible"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        OrdreQuiEchoue ordre(35, c.echec);
        const IResultat resultat = ordre.Executer();
        ASSERT_TRUE(resultat);
        EXPECT_TRUE(resultat->EstErreur());
        EXPECT_EQ(Decrire(resultat), c.attendu);
        EXPECT_EQ(resultat->GetMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(ordre.ResultatTraiter(), resultat);
    }

    // Without a module, code 39 leaves the order as its own exception class.
    OrdreQuiEchoue sansModule(ModuleSansErreur, [] { DeclencherErreurParCode(CodeArticleExistant, 12); });
    try {
        sansModule.Executer();
        FAIL() << "rien n'a été levé";
    } catch (const TExceptionInfosRPCArticleExistant& e) {
        EXPECT_EQ(e.Code, CodeArticleExistant);
        EXPECT_EQ(e.Num, 12);
    }
}

// ---- Orders on a record table ----

// A table of records with the refusals it will give: a check refusal (code 40), a failure while
// deleting (code 9), a crash of the treatment.
struct TableEssai {
    std::set<std::uint32_t> articles;
    std::set<std::uint32_t> refusVerification;
    std::set<std::uint32_t> echecsEcriture;
    std::set<std::uint32_t> plantages;
    Journal journal;
};

constexpr std::int32_t ModuleEssai = 35;

class OrdreSupprimerEssai : public TOrdreDBReseauUnitaire {
public:
    OrdreSupprimerEssai(TableEssai& table, std::uint8_t mode, std::uint32_t article = 0)
        : TOrdreDBReseauUnitaire(mode, article), table(table) {}
    std::int32_t ModuleErreurs() const override { return ModuleEssai; }

protected:
    IResultat Traiter() override {
        const std::uint32_t n = GetArticle();
        table.journal.push_back("v" + std::to_string(n));
        if (table.plantages.count(n)) throw std::runtime_error("plantage");
        if (!table.articles.count(n)) DeclencherErreurParCode(3, static_cast<std::int32_t>(n));
        if (table.refusVerification.count(n)) DeclencherErreurParCode(40, static_cast<std::int32_t>(n));
        if (GetMode() != ModeVerifier) {
            table.journal.push_back("f" + std::to_string(n));
            if (table.echecsEcriture.count(n)) DeclencherErreurParCode(9, static_cast<std::int32_t>(n));
            table.articles.erase(n);
        }
        return {};
    }

private:
    TableEssai& table;
};

class OrdreSupprimerTableauEssai : public TOrdreDBReseauTableau {
public:
    OrdreSupprimerTableauEssai(TableEssai& table, TArrayOfNumero* articles, std::uint8_t mode)
        : TOrdreDBReseauTableau(articles, mode), table(table) {}

protected:
    IResultat Traiter() override {
        std::unique_ptr<TOrdreDBReseauTableau> global;
        if (GetMode() == ModeVerifierPuisFaire)
            global = std::make_unique<OrdreSupprimerTableauEssai>(table, GetArticles(), ModeVerifier);
        return TraiterElements(std::move(global), std::make_unique<OrdreSupprimerEssai>(table, GetMode()),
                               ModuleEssai, 9);
    }

private:
    TableEssai& table;
};

TEST(OrdreDBReseauTableau, ModesOnArrayWithFailingElements) {
    struct Cas {
        const char* nom;
        std::uint8_t mode;
        std::vector<std::uint32_t> articles;
        std::set<std::uint32_t> refus;
        std::set<std::uint32_t> echecs;
        Journal journal;
        std::vector<std::uint32_t> restants; // the order's array afterwards
        std::string resultat;
        std::set<std::uint32_t> table; // records left in the table
    };
    const Cas cas[] = {
        {"faire",
         ModeFaire,
         {1, 2, 3, 4},
         {2},
         {4},
         {"v1", "f1", "v2", "v3", "f3", "v4", "f4"},
         {2, 4},
         "35/9/2[35/40/2,35/9/4]",
         {2, 4}},
        {"vérifier",
         ModeVerifier,
         {1, 2, 3, 4},
         {2},
         {4},
         {"v1", "v2", "v3", "v4"},
         {2},
         "35/9/2[35/40/2]",
         {1, 2, 3, 4}},
        // Every element is checked before any is done; the refused one is never done.
        {"vérifier puis faire",
         ModeVerifierPuisFaire,
         {1, 2, 3, 4},
         {2},
         {4},
         {"v1", "v2", "v3", "v4", "v1", "f1", "v3", "f3", "v4", "f4"},
         {2, 4},
         "35/9/2[35/40/2,35/9/4]",
         {2, 4}},
        {"vérifier puis faire, le 2e refusé",
         ModeVerifierPuisFaire,
         {1, 2, 3},
         {2},
         {},
         {"v1", "v2", "v3", "v1", "f1", "v3", "f3"},
         {2},
         "35/9/2[35/40/2]",
         {2}},
        {"faire, tous en échec",
         ModeFaire,
         {3, 1, 2},
         {1, 2, 3},
         {},
         {"v3", "v1", "v2"},
         {3, 1, 2},
         "35/9/3[35/40/3,35/40/1,35/40/2]",
         {1, 2, 3}},
        {"vérifier puis faire, tous refusés",
         ModeVerifierPuisFaire,
         {1, 2},
         {1, 2},
         {},
         {"v1", "v2"},
         {1, 2},
         "35/9/1[35/40/1,35/40/2]",
         {1, 2, 3}},
        {"vérifier puis faire, aucun échec",
         ModeVerifierPuisFaire,
         {1, 3},
         {},
         {},
         {"v1", "v3", "v1", "f1", "v3", "f3"},
         {},
         "",
         {2}},
        {"faire, article inexistant",
         ModeFaire,
         {9, 1},
         {},
         {},
         {"v9", "v1", "f1"},
         {9},
         "35/9/9[35/3/9]",
         {2, 3}},
        {"tableau vide", ModeVerifierPuisFaire, {}, {}, {}, {}, {}, "", {1, 2, 3}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TableEssai table;
        table.articles =
            c.articles.size() == 4 ? std::set<std::uint32_t>{1, 2, 3, 4} : std::set<std::uint32_t>{1, 2, 3};
        table.refusVerification = c.refus;
        table.echecsEcriture = c.echecs;
        TArrayOfNumero articles = Tableau(c.articles);

        OrdreSupprimerTableauEssai ordre(table, &articles, c.mode);
        const IResultat resultat = ordre.Executer();

        EXPECT_EQ(table.journal, c.journal);
        EXPECT_EQ(Contenu(articles), c.restants);
        EXPECT_EQ(Decrire(resultat), c.resultat);
        if (resultat) {
            EXPECT_TRUE(resultat->EstErreur());
        }
        EXPECT_EQ(table.articles, c.table);
        // After the global check the order itself does.
        EXPECT_EQ(ordre.GetMode(), c.mode == ModeVerifierPuisFaire ? ModeFaire : c.mode);
    }
}

TEST(OrdreDBReseauTableau, ArrayHoldsTheFailuresSoFarWhenAUnitRunRaises) {
    TableEssai table;
    table.articles = {1, 2, 3, 4};
    table.refusVerification = {2};
    table.plantages = {3};
    TArrayOfNumero articles = Tableau({1, 2, 3, 4});
    OrdreSupprimerTableauEssai ordre(table, &articles, ModeFaire);

    EXPECT_THROW(ordre.Executer(), std::runtime_error);
    EXPECT_EQ(Contenu(articles), std::vector<std::uint32_t>{2});
    EXPECT_EQ(table.articles, (std::set<std::uint32_t>{2, 3, 4}));
}

// ---- Run and free ----

// Reports its destruction, and whether an exception was in flight then.
class OrdreSuivi : public TOrdreDBReseauCreation {
public:
    struct Suivi {
        bool libere = false;
        bool libereEnCoursDException = false;
        bool positionne = false;
        std::uint32_t articleCreeAuPositionnement = 0;
    };
    OrdreSuivi(Suivi& suivi, std::function<IResultat()> traitement, std::uint32_t cree = 0)
        : TOrdreDBReseauCreation(ModeFaire), suivi(suivi), traitement(std::move(traitement)), cree(cree) {}
    ~OrdreSuivi() override {
        suivi.libere = true;
        suivi.libereEnCoursDException = std::uncaught_exceptions() > 0;
    }
    void RendreArticleCreeCourant() override {
        suivi.positionne = true;
        suivi.articleCreeAuPositionnement = GetArticleCree();
    }

protected:
    IResultat Traiter() override {
        IResultat r = traitement();
        if (!r) SetArticleCree(cree);
        return r;
    }

private:
    Suivi& suivi;
    std::function<IResultat()> traitement;
    std::uint32_t cree;
};

TEST(ExecuterEtLiberer, FreesTheOrderThenRaisesItsFailure) {
    const IResultatParCode parCode = std::make_shared<TResultatParCode>(35, 5, 8);
    struct Cas {
        const char* nom;
        std::function<IResultat()> traitement;
        std::string leve; // "" nothing, "code:<Decrire>" TExceptionResultatParCode, "autre"
        IResultat porte;  // the very result the exception carries, when one is expected
        QString message;
    };
    const Cas cas[] = {
        {"succès", [] { return IResultat(); }, "", nullptr, {}},
        {"résultat par code", [&] { return IResultat(parCode); }, "code:35/5/8", parCode, {}},
        {"autre erreur", [] { return IResultat(std::make_shared<TErreur>(QStringLiteral("non"))); },
         "code:1/0/-1", nullptr, QStringLiteral("non")},
        {"exception", []() -> IResultat { throw std::runtime_error("plantage"); }, "autre", nullptr, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        OrdreSuivi::Suivi suivi;
        std::string leve;
        try {
            ExecuterEtLiberer(std::make_unique<OrdreSuivi>(suivi, c.traitement));
        } catch (const TExceptionResultatParCode& e) {
            leve = "code:" + Decrire(e.ResultatParCode());
            if (c.porte) {
                EXPECT_EQ(IResultat(e.ResultatParCode()), c.porte);
            }
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.message(), c.message);
            }
        } catch (const std::runtime_error&) {
            leve = "autre";
        }
        EXPECT_EQ(leve, c.leve);
        EXPECT_TRUE(suivi.libere);
        // A failure reported as a result is raised only once the order is gone.
        if (c.leve.rfind("code:", 0) == 0) {
            EXPECT_FALSE(suivi.libereEnCoursDException);
        }
    }
    EXPECT_THROW(ExecuterEtLiberer(nullptr), std::invalid_argument);
}

TEST(ExecuterEtLiberer, CumulatingRunsKeepTheBatchHeadAndEveryFailure) {
    OrdreSuivi::Suivi suivi;
    IResultatParCode cumul;
    EXPECT_TRUE(
        ExecuterEtCumuler(std::make_unique<OrdreSuivi>(suivi, [] { return IResultat(); }), cumul, 98, 9, 1));
    EXPECT_FALSE(cumul);
    EXPECT_FALSE(
        ExecuterEtCumuler(std::make_unique<OrdreSuivi>(
                              suivi, [] { return IResultat(std::make_shared<TResultatParCode>(35, 3, 5)); }),
                          cumul, 98, 9, 1));
    EXPECT_FALSE(ExecuterEtCumuler(
        std::make_unique<OrdreSuivi>(
            suivi, [] { return IResultat(std::make_shared<TErreur>(QStringLiteral("x"))); }),
        cumul, 98, 9, 2));
    EXPECT_EQ(Decrire(cumul), "98/9/1[35/3/5,1/0/-1]");
    EXPECT_TRUE(suivi.libere);
}

TEST(ExecuterEtLiberer, RunOnRecord) {
    TableEssai table;
    table.articles = {4, 7};
    table.refusVerification = {4};
    // 0 keeps the order's own record.
    ExecuterSurArticle(std::make_unique<OrdreSupprimerEssai>(table, ModeFaire, 7), 0);
    EXPECT_EQ(table.articles, std::set<std::uint32_t>{4});
    try {
        ExecuterSurArticle(std::make_unique<OrdreSupprimerEssai>(table, ModeFaire, 7), 4);
        FAIL() << "rien n'a été levé";
    } catch (const TExceptionResultatParCode& e) {
        EXPECT_EQ(Decrire(e.ResultatParCode()), "35/40/4");
    }
    IResultatParCode cumul;
    EXPECT_FALSE(ExecuterSurArticleEtCumuler(std::make_unique<OrdreSupprimerEssai>(table, ModeFaire), 4,
                                             cumul, 98, 9, 4));
    EXPECT_FALSE(ExecuterSurArticleEtCumuler(std::make_unique<OrdreSupprimerEssai>(table, ModeFaire), 5,
                                             cumul, 98, 9, 5));
    EXPECT_EQ(Decrire(cumul), "98/9/4[35/40/4,35/3/5]");
    EXPECT_EQ(table.journal, (Journal{"v7", "f7", "v4", "v4", "v5"}));
}

TEST(ExecuterEtLiberer, CreationReturnsAndPositionsTheCreatedRecord) {
    struct Cas {
        const char* nom;
        bool positionner;
        bool erreur;
        std::uint32_t attendu;
        bool positionne;
    };
    const Cas cas[] = {
        {"positionner", true, false, 42, true},
        {"sans positionner", false, false, 42, false},
        {"échec", true, true, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto traitement = [&] {
            return c.erreur ? IResultat(std::make_shared<TResultatParCode>(35, 5, -1)) : IResultat();
        };
        OrdreSuivi::Suivi suivi;
        if (c.erreur) {
            EXPECT_THROW(
                ExecuterEtRetourner(std::make_unique<OrdreSuivi>(suivi, traitement, 42), c.positionner),
                TExceptionResultatParCode);
        } else {
            EXPECT_EQ(ExecuterEtRetourner(std::make_unique<OrdreSuivi>(suivi, traitement, 42), c.positionner),
                      c.attendu);
        }
        EXPECT_TRUE(suivi.libere);
        EXPECT_EQ(suivi.positionne, c.positionne);
        if (c.positionne) {
            EXPECT_EQ(suivi.articleCreeAuPositionnement, 42u);
        }

        OrdreSuivi::Suivi suivi2;
        IResultatParCode cumul;
        EXPECT_EQ(ExecuterEtRetournerEtCumuler(std::make_unique<OrdreSuivi>(suivi2, traitement, 42),
                                               c.positionner, cumul, 98, 5, -1),
                  c.attendu);
        EXPECT_EQ(Decrire(cumul), c.erreur ? "98/5/-1[35/5/-1]" : "");
        EXPECT_EQ(suivi2.positionne, c.positionne);
    }
}

// ---- Access check ----

class OrdreSimple : public TOrdreReseau {
public:
    explicit OrdreSimple(Journal& journal) : journal(journal) {}

protected:
    IResultat Traiter() override {
        journal.push_back("traiter");
        return {};
    }

private:
    Journal& journal;
};

TEST(OrdreReseau, AccessCheckRefusesChangesInConsultation) {
    bool enConsultation = true;
    const auto consultation = std::make_shared<TControleAccesConsultation>([&] { return enConsultation; });
    struct Cas {
        const char* nom;
        bool politique; // false: the default check
        bool consultation;
        std::function<std::unique_ptr<TOrdreReseau>(TableEssai&, TArrayOfNumero&)> creer;
        bool refuse;
        bool supprime; // the record is gone afterwards
    };
    auto unitaire = [](std::uint8_t mode) {
        return [mode](TableEssai& t, TArrayOfNumero&) -> std::unique_ptr<TOrdreReseau> {
            return std::make_unique<OrdreSupprimerEssai>(t, mode, 1);
        };
    };
    auto tableau = [](std::uint8_t mode) {
        return [mode](TableEssai& t, TArrayOfNumero& a) -> std::unique_ptr<TOrdreReseau> {
            return std::make_unique<OrdreSupprimerTableauEssai>(t, &a, mode);
        };
    };
    auto simple = [](TableEssai& t, TArrayOfNumero&) -> std::unique_ptr<TOrdreReseau> {
        return std::make_unique<OrdreSimple>(t.journal);
    };
    const Cas cas[] = {
        {"défaut, faire", false, true, unitaire(ModeFaire), false, true},
        {"défaut, ordre simple", false, true, simple, false, false},
        {"consultation, faire", true, true, unitaire(ModeFaire), true, false},
        {"consultation, vérifier", true, true, unitaire(ModeVerifier), false, false},
        {"consultation, unitaire en mode 2", true, true, unitaire(ModeVerifierPuisFaire), true, false},
        {"consultation, tableau en mode 2", true, true, tableau(ModeVerifierPuisFaire), true, false},
        {"consultation, tableau en vérification", true, true, tableau(ModeVerifier), false, false},
        {"consultation, ordre simple", true, true, simple, true, false},
        {"modification, faire", true, false, unitaire(ModeFaire), false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Journal transactions;
        HooksInstalles hooks(c.politique ? consultation : nullptr,
                             std::make_shared<TransactionsJournal>(transactions));
        enConsultation = c.consultation;
        TableEssai table;
        table.articles = {1};
        TArrayOfNumero articles = Tableau({1});
        auto ordre = c.creer(table, articles);
        const IResultat resultat = ordre->Executer();
        if (c.refuse) {
            ASSERT_TRUE(resultat);
            EXPECT_TRUE(resultat->EstErreur());
            EXPECT_EQ(resultat->GetMessage(),
                      QStringLiteral("Modification impossible : accès en consultation seulement"));
            EXPECT_EQ(ordre->ResultatTraiter(), resultat);
            EXPECT_TRUE(table.journal.empty());
            EXPECT_TRUE(transactions.empty());
            EXPECT_EQ(Contenu(articles), std::vector<std::uint32_t>{1});
        } else {
            EXPECT_FALSE(resultat);
            EXPECT_FALSE(table.journal.empty());
        }
        EXPECT_EQ(table.articles.empty(), c.supprime);
    }

    // The level is asked at each order; run-and-free raises the refusal.
    HooksInstalles hooks(consultation, nullptr);
    TableEssai table;
    table.articles = {1};
    enConsultation = true;
    EXPECT_THROW(ExecuterSurArticle(std::make_unique<OrdreSupprimerEssai>(table, ModeFaire), 1),
                 TExceptionResultatParCode);
    enConsultation = false;
    ExecuterSurArticle(std::make_unique<OrdreSupprimerEssai>(table, ModeFaire), 1);
    EXPECT_TRUE(table.articles.empty());
}

TEST(OrdreReseau, NestedOrdersRunInNestedTransactions) {
    Journal journal;
    HooksInstalles hooks(nullptr, std::make_shared<TransactionsJournal>(journal));
    TableEssai table;
    table.articles = {1, 2};
    table.refusVerification = {2};
    TArrayOfNumero articles = Tableau({1, 2});
    OrdreSupprimerTableauEssai ordre(table, &articles, ModeVerifierPuisFaire);
    ordre.Executer();
    // The array order, its global check, the check's two unit runs, then the unit run on 1: a failure
    // answered as a result is committed like a success.
    EXPECT_EQ(journal, (Journal{"commencer", "commencer", "commencer", "valider", "commencer", "valider",
                                "valider", "commencer", "valider", "valider"}));
}

// ---- Parameter orders ----

class BaseParametres : public INetBaseTables {
public:
    int marques = 0;
    bool echouer = false;
    bool EstDansEtat(int) const override { return false; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString&) override { return nullptr; }
    void SignalerModification() override {
        ++marques;
        if (echouer) throw ExceptionZef(QStringLiteral("session arrêtée"));
    }
};

class OrdreParametresEssai : public TOrdreReseauParametres {
public:
    OrdreParametresEssai(INetBaseTables& base, int& parametre, int valeur)
        : TOrdreReseauParametres(base), parametre(parametre), valeur(valeur) {}

protected:
    IResultat Traiter() override {
        parametre = valeur;
        return {};
    }

private:
    int& parametre;
    int valeur;
};

TEST(OrdreReseauParametres, MarksTheBaseModifiedAndSwallowsAFailureThere) {
    for (const bool echouer : {false, true}) {
        SCOPED_TRACE(echouer ? "échec de la session" : "succès");
        BaseParametres base;
        base.echouer = echouer;
        int parametre = 0;
        OrdreParametresEssai ordre(base, parametre, 7);
        EXPECT_EQ(ordre.GetBase(), &base);
        EXPECT_FALSE(ordre.Executer());
        // The change stays made in memory either way.
        EXPECT_EQ(parametre, 7);
        EXPECT_EQ(base.marques, 1);
        ExecuterEtLiberer(std::make_unique<OrdreParametresEssai>(base, parametre, 9));
        EXPECT_EQ(parametre, 9);
        EXPECT_EQ(base.marques, 2);
    }
}

TEST(OrdreReseauParametres, RequestsAndUnboundOrdersHaveNoBase) {
    TableEssai table;
    OrdreSupprimerEssai ordre(table, ModeFaire, 1);
    EXPECT_EQ(ordre.GetBase(), nullptr);
    EXPECT_EQ(ordre.Table(), nullptr);
    EXPECT_EQ(ordre.NumeroBase(), -1);
}

// ---- Colours and the edition ----

TEST(ParametreColor, RegisteredByTheRecordOrdersWrittenAsAnIntegerTracedInDecimal) {
    TableEssai table;
    OrdreSupprimerEssai ordre(table, ModeFaire, 1);
    const TMetaInfo* meta = TSingletonMetaInfo::Instance().MetaInfoDeNom(QStringLiteral("TPARAMETRECOLOR"));
    ASSERT_NE(meta, nullptr);
    std::unique_ptr<TObjetSerialisable> objet = TSingletonMetaInfo::Instance().CreerObjet(
        QStringLiteral("TParametreColor"), TContexteLecture{QStringLiteral("TPARAMETRECOLOR")});
    auto* couleur = dynamic_cast<TParametreColor*>(objet.get());
    ASSERT_NE(couleur, nullptr);
    couleur->SetValeur(0x0080FF20);

    QByteArray octets;
    {
        QBuffer flux(&octets);
        flux.open(QIODevice::WriteOnly);
        TBinaryFormatter f(EEncodage::Windows1252, false, &flux);
        TSingletonMetaInfo::Instance().EcrireObjet(f, couleur);
    }
    EXPECT_EQ(octets, QByteArray::fromHex("0f000000") + QByteArray("TPARAMETRECOLOR") +
                          QByteArray::fromHex("20ff8000"));

    QBuffer lecture(&octets);
    lecture.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &lecture);
    std::unique_ptr<TObjetSerialisable> relu =
        TSingletonMetaInfo::Instance().LireObjet(f, TContexteLecture{QStringLiteral("TPARAMETRECOLOR")});
    ASSERT_NE(dynamic_cast<TParametreColor*>(relu.get()), nullptr);
    EXPECT_EQ(static_cast<TParametreColor&>(*relu).GetValeur(), 0x0080FF20);

    TCustomTraceur traceur;
    couleur->TracerAttributs(traceur);
    EXPECT_EQ(QString::fromLatin1(traceur.ContenuMemoire()),
              QStringLiteral("TColor\r\nValeur = 8453920\r\n"));
}

TEST(CodePaysEdition, TwoLetterCodeOfEachIndex) {
    const std::pair<int, const char*> cas[] = {{0, "fr"}, {1, "it"}, {2, "be"}, {3, "ch"}, {4, "ne"},
                                               {5, "al"}, {6, "an"}, {7, "ar"}, {8, ""},   {-1, ""}};
    for (const auto& [indice, code] : cas)
        EXPECT_EQ(CodePaysEdition(indice), QString::fromLatin1(code)) << indice;
    EXPECT_EQ(IndicePaysEdition(), 0);
    EXPECT_EQ(CodePaysEdition(), QStringLiteral("fr"));
}

} // namespace cas_OrdreReseauTest
