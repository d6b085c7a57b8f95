#include "database/RegistreDependants.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/ParcoursClasses.h"

#include "BaseTablesRessourcesTest.h"

#include <gtest/gtest.h>

namespace cas_OrdresClasseTest {

std::vector<QByteArray> Image(TNetXiZEF& t) {
    std::vector<QByteArray> image;
    const std::uint32_t taille = t.Description().TailleMemoire;
    for (std::uint32_t n : t.Handle()->XiListerNumeros(1)) {
        QByteArray o(int(taille), '\0');
        t.Handle()->XiLireDans(n, o.data());
        image.push_back(QByteArray::number(n) + ':' + o);
    }
    return image;
}

void AttendreCode(const IResultat& r, std::int32_t code, std::int32_t num) {
    auto rpc = std::dynamic_pointer_cast<TResultatParCode>(r);
    ASSERT_TRUE(rpc) << "no result by code";
    EXPECT_EQ(rpc->GetModule(), ModuleClasse);
    EXPECT_EQ(rpc->GetCode(), code);
    EXPECT_EQ(rpc->GetNum(), num);
}

// Class parts kept by the test: (part -> class, partition); partitions belong to a class.
class PartiesTest : public IPartiesPourClasse {
public:
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> parties;
    std::map<std::uint32_t, std::uint32_t> partitions; // partition -> class
    std::uint32_t prochaine = 100;
    bool refuserCreation = false;
    std::vector<QString> journal;

    std::uint32_t ClasseDePartition(std::uint32_t p) override {
        const auto it = partitions.find(p);
        return it == partitions.end() ? 0 : it->second;
    }
    IResultat DefaireCorrespondancesGEP(std::uint32_t) override {
        journal.push_back(QStringLiteral("GEP"));
        return {};
    }
    std::uint32_t CreerPartie(std::uint32_t classe, std::uint32_t partition, const QString& nom,
                              std::uint32_t, std::uint32_t, const QString&, IResultat&) override {
        journal.push_back(QStringLiteral("partie ") + nom);
        if (refuserCreation) return 0;
        parties[++prochaine] = {classe, partition};
        return prochaine;
    }
    IResultat RemplacerClasseDansGroupes(std::uint32_t, std::uint32_t) override {
        journal.push_back(QStringLiteral("groupes"));
        return {};
    }
    IResultat ReporterCoursSurPartie(std::uint32_t, std::uint32_t) override {
        journal.push_back(QStringLiteral("cours"));
        return {};
    }
    bool LierAuxAutresParties() override { return false; }
    IResultat LierPartieAuxParties(std::uint32_t, std::uint32_t, std::uint32_t) override { return {}; }
    // The deletion step of the class-part module: a deleted class takes its parts with it.
    IResultat SupprimerPartiesDe(std::uint32_t classe, std::uint8_t mode) {
        if (mode == ModeVerifier) return {};
        std::erase_if(parties, [&](const auto& p) { return p.second.first == classe; });
        return {};
    }
};

class OrdresClasseTest : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetReferenceTest calendriers{base, QStringLiteral("CALENDRIER")};
    TNetReferenceTest etablissements{base, QStringLiteral("ETABLISSEMENT")};
    TNetReferenceTest niveaux{base, QStringLiteral("NIVEAU")};
    TNetReferenceTest divisions{base, QStringLiteral("DIVISIONGEP")};
    TNetReferenceTest civilites{base, QStringLiteral("CIVILITE")};
    TNetReferenceTest disciplines{base, QStringLiteral("DISCIPLINE")};
    TNetReferenceTest statuts{base, QStringLiteral("STATUT")};
    TNetProfesseur profs{base};
    TNetClasse classes{base, 2};
    std::uint32_t etablissement = 0;
    std::uint32_t defaut = 0;

    void SetUp() override {
        ReinitialiserServicesTablesRessources();
        ReinitialiserServicesOrdresClasse();
        ReinitialiserServicesParcoursClasses();
        // No default teachers through the orders of a whole school (another suite's start-up may have
        // registered them).
        CreationProfesseursParDefaut() = {};
        etablissement = etablissements.Ajouter(QStringLiteral("Collège"));
        civilites.Ajouter(QString());
        disciplines.Ajouter(QString());
        statuts.Ajouter(QString());
        TServicesTablesRessources& s = ServicesTablesRessources();
        s.NumeroParDefaut = [this](INetBaseTables&, const QString& t) -> std::uint32_t {
            return t == QStringLiteral("ETABLISSEMENT") ? etablissement
                                                        : (t == QStringLiteral("MATIERE") ? 0 : 1);
        };
        s.PlacesParSequence = [](INetBaseTables&) -> std::uint32_t { return 2; };
        s.PlacesParJour = [](INetBaseTables&) -> std::uint32_t { return 20; };
        s.JoursParSemaine = [](INetBaseTables&) -> std::uint32_t { return 5; };
        s.JoursDemiPension = [](INetBaseTables&) -> std::uint8_t { return 0x1B; };
        for (TNetXi* t : std::initializer_list<TNetXi*>{&profs, &classes}) {
            base.Enregistrer(*t);
            t->Initialiser();
            t->CreerXi();
        }
        profs.CreerArticlesParDefaut();
        EXPECT_EQ(TOrdreCreerClassesParDefaut(classes, ModeFaire).Executer(), nullptr);
        defaut = classes.NumeroDeClasseParDefaut();
    }
    void TearDown() override {
        for (const char* nom : {"essai.contraintes", "essai.cours", "essai.parties"})
            OublierReglesDependants(QStringLiteral("CLASSE"), QString::fromLatin1(nom));
        ReinitialiserServicesTablesRessources();
        ReinitialiserServicesOrdresClasse();
        ReinitialiserServicesParcoursClasses();
    }

    std::uint32_t Creer(const QString& nom, std::uint8_t mode = ModeFaire, IResultat* r = nullptr) {
        TOrdreCreerClasse o(classes, nom, mode);
        const IResultat res = o.Executer();
        if (r)
            *r = res;
        else
            EXPECT_EQ(res, nullptr) << nom.toStdString();
        return o.GetArticleCree();
    }
    std::uint32_t Prof(const QString& nom) {
        TArticleProfesseur a;
        profs.InitialiserArticleProfesseur(a);
        a.Nom = nom;
        std::uint32_t n = 0;
        EXPECT_EQ(profs.CreerArticle(a, n), nullptr);
        return n;
    }
    IResultat Sur(std::uint32_t classe, std::unique_ptr<TOrdreDBReseauUnitaire> ordre) {
        ordre->SetArticle(classe);
        return ordre->Executer();
    }
    TArticleClasse Lire(std::uint32_t n) { return classes.Article(n); }
};

TEST_F(OrdresClasseTest, CreationInEachModeAndRefusals) {
    ASSERT_NE(defaut, 0u);
    EXPECT_EQ(classes.Nombre(), 1u);
    EXPECT_EQ(TOrdreCreerClassesParDefaut(classes, ModeFaire).Executer(), nullptr);
    EXPECT_EQ(classes.Nombre(), 1u);

    std::vector<std::uint32_t> suites;
    ServicesOrdresClasse().ApresCreation = [&](TNetClasse&, std::uint32_t n, std::uint32_t d, std::uint8_t) {
        EXPECT_EQ(d, defaut);
        suites.push_back(n);
        return IResultat{};
    };
    const auto avant = Image(classes);
    EXPECT_EQ(Creer(QStringLiteral("6A"), ModeVerifier), 0u);
    EXPECT_EQ(Image(classes), avant);
    EXPECT_TRUE(suites.empty());

    const std::uint32_t c6a = Creer(QStringLiteral("6A"));
    ASSERT_NE(c6a, 0u);
    EXPECT_EQ(suites, std::vector<std::uint32_t>{c6a});
    const TArticleClasse a = Lire(c6a);
    EXPECT_EQ(a.MaxMatinsTravailles, 8u);
    EXPECT_EQ(a.JoursConcernesDemiPension, 0x1B);
    EXPECT_EQ(a.Etablissement, etablissement);

    const auto apres = Image(classes);
    IResultat r;
    for (std::uint8_t mode : {ModeFaire, ModeVerifier}) {
        Creer(QStringLiteral("6a"), mode, &r);
        AttendreCode(r, 39, std::int32_t(c6a));
    }
    TArticleClasse modele = a;
    modele.Nom = QStringLiteral("5B");
    struct Cas {
        std::uint32_t TArticleClasse::*champ;
        std::int32_t code;
    };
    for (const Cas& c : {Cas{&TArticleClasse::Calendrier, 19}, Cas{&TArticleClasse::Niveau, 37},
                         Cas{&TArticleClasse::ProfPrincipal, 12}, Cas{&TArticleClasse::ProfPrincipal2, 12},
                         Cas{&TArticleClasse::DivisionGEP, 89}, Cas{&TArticleClasse::Etablissement, 101}}) {
        TArticleClasse m = modele;
        m.*c.champ = 77;
        AttendreCode(TOrdreCreerClasseSurModele(classes, m, ModeFaire).Executer(), c.code, 77);
    }
    EXPECT_EQ(Image(classes), apres);
    EXPECT_EQ(suites.size(), 1u);
}

TEST_F(OrdresClasseTest, FieldRules) {
    const std::uint32_t c = Creer(QStringLiteral("4C"));
    const std::uint32_t autre = Creer(QStringLiteral("3D"));
    const std::uint32_t p1 = Prof(QStringLiteral("Martin"));
    const std::uint32_t p2 = Prof(QStringLiteral("Durand"));
    const std::uint32_t profDefaut = profs.NumeroDeProfesseurParDefaut();

    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationMaxHeuresMatinClasse(6),
                                                            ModeFaire)),
              nullptr);
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationMaxHeuresApresMidiClasse(4),
                                                            ModeFaire)),
              nullptr);
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationMaxHeuresParJourClasse(5),
                                                            ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).MaxHeuresMatin, 5u);
    EXPECT_EQ(Lire(c).MaxHeuresApresMidi, 4u);
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationMaxHeuresMatinClasse(7),
                                                            ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).MaxHeuresMatin, 5u);
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationMaxHeuresParJourClasse(0),
                                                            ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).MaxHeuresMatin, 5u);

    // The second main teacher fills an empty first place, and moves up when the first is given to him.
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationProfPrincipal2Classe(p1),
                                                            ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).ProfPrincipal, p1);
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationProfPrincipal2Classe(p2),
                                                            ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).ProfPrincipal2, p2);
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationProfPrincipalClasse(p2),
                                                            ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).ProfPrincipal, p2);
    EXPECT_EQ(Lire(c).ProfPrincipal2, profDefaut);

    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(
                         classes, ModificationHeuresEcourteesMatinClasse(20), ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).HeuresEcourteesMatin, 19u);
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(
                         classes, ModificationJoursEcourtesApresMidiClasse(9), ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).JoursEcourtesApresMidi, 5u);
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(
                         classes,
                         ModificationAjouterOuRetirerJoursDansJoursConcernesDemiPensionClasse(
                             std::uint8_t(0x04), false),
                         ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).JoursConcernesDemiPension, 0x1B);
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(
                         classes,
                         ModificationAjouterOuRetirerJoursDansJoursConcernesDemiPensionClasse(
                             std::uint8_t(0x05), true),
                         ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).JoursConcernesDemiPension, 0x1F);
    ASSERT_EQ(Sur(c, std::make_unique<TOrdreModifierClasse>(
                         classes, ModificationNomClasse(QStringLiteral("4c")), ModeFaire)),
              nullptr);
    EXPECT_EQ(Lire(c).Nom.VersChaine(), QStringLiteral("4c"));

    // Refusals change nothing; check mode writes nothing.
    const auto avant = Image(classes);
    AttendreCode(Sur(c, std::make_unique<TOrdreModifierClasse>(
                            classes, ModificationNomClasse(QStringLiteral("3d")), ModeFaire)),
                 39, std::int32_t(autre));
    AttendreCode(Sur(defaut, std::make_unique<TOrdreModifierClasse>(classes, ModificationEffectifClasse(30),
                                                                    ModeFaire)),
                 8, std::int32_t(defaut));
    AttendreCode(
        Sur(999, std::make_unique<TOrdreModifierClasse>(classes, ModificationEffectifClasse(30), ModeFaire)),
        3, 999);
    AttendreCode(
        Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationCalendrierClasse(55), ModeFaire)),
        11, 55);
    AttendreCode(Sur(999, std::make_unique<TOrdreModifierClasse>(classes, ModificationCalendrierClasse(55),
                                                                 ModeFaire)),
                 11, 55);
    AttendreCode(Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationEtablissementClasse(0),
                                                               ModeFaire)),
                 11, 0);
    AttendreCode(
        Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationDivisionGEPClasse(3), ModeFaire)),
        11, 3);
    EXPECT_EQ(
        Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationEffectifClasse(30), ModeVerifier)),
        nullptr);
    EXPECT_EQ(Image(classes), avant);

    // A failed follow-up leaves the record written and reports code 4.
    const std::uint32_t cal = calendriers.Ajouter(QStringLiteral("Annuel"));
    ServicesOrdresClasse().ApresModificationCalendrier = [](TNetClasse&, std::uint32_t, std::uint32_t,
                                                            std::uint8_t) -> IResultat {
        return std::make_shared<TResultatParCode>(55, 1, -1);
    };
    AttendreCode(
        Sur(c, std::make_unique<TOrdreModifierClasse>(classes, ModificationCalendrierClasse(cal), ModeFaire)),
        4, std::int32_t(c));
    EXPECT_EQ(Lire(c).Calendrier, cal);
}

TEST_F(OrdresClasseTest, DeletionCascadeAndDefaultClass) {
    const std::uint32_t a = Creer(QStringLiteral("6A"));
    const std::uint32_t b = Creer(QStringLiteral("6B"));
    std::vector<QString> journal;
    bool echec = false;
    // Registered in the wrong order: the ranks give the order of the deletion.
    const auto regle = [](const char* nom, int rang, auto traiter) {
        TRegleDependants r;
        r.Nom = QString::fromLatin1(nom);
        r.Rang = rang;
        r.Collecter = [](const TSuppressionReferencee& s) { return std::vector<std::uint32_t>{s.Numero}; };
        r.Traiter = traiter;
        EnregistrerRegleDependants(QStringLiteral("CLASSE"), r);
    };
    regle("essai.cours", RangClasseCours, [&](const TSuppressionReferencee& s, TArrayOfNumero&) -> IResultat {
        journal.push_back(QStringLiteral("cours %1").arg(s.Numero));
        if (echec)
            return std::make_shared<TResultatParCode>(ModuleClasse, CodeRelationCoursNonSupprimable,
                                                      int(s.Numero));
        return {};
    });
    regle("essai.contraintes", 10, [&](const TSuppressionReferencee& s, TArrayOfNumero&) -> IResultat {
        journal.push_back(
            QStringLiteral("contraintes %1 %2 %3").arg(s.Numero).arg(s.GestionParEleve).arg(s.Mode));
        return {};
    });

    const auto avant = Image(classes);
    AttendreCode(Sur(defaut, std::make_unique<TOrdreSupprimerClasse>(classes, false, false, ModeFaire)), 40,
                 std::int32_t(defaut));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Sur(a, std::make_unique<TOrdreSupprimerClasse>(classes, true, false, ModeVerifier)), nullptr);
    EXPECT_EQ(journal, (std::vector<QString>{QStringLiteral("contraintes %1 1 1").arg(a),
                                             QStringLiteral("cours %1").arg(a)}));
    EXPECT_EQ(Image(classes), avant);

    echec = true;
    const IResultat r = Sur(a, std::make_unique<TOrdreSupprimerClasse>(classes, true, false, ModeFaire));
    AttendreCode(r, 9, std::int32_t(a));
    EXPECT_TRUE(classes.ClasseExiste(a));
    echec = false;

    journal.clear();
    EXPECT_EQ(TOrdreSupprimerToutesLesClasses(classes, false, ModeFaire).Executer(), nullptr);
    EXPECT_EQ(classes.Nombre(), 1u);
    EXPECT_TRUE(classes.ClasseExiste(defaut));
    EXPECT_FALSE(classes.ClasseExiste(b));
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(OrdresClasseTest, ArrayOrdersAndReset) {
    const std::uint32_t a = Creer(QStringLiteral("6A"));
    const std::uint32_t b = Creer(QStringLiteral("6B"));
    for (std::uint8_t mode : {ModeFaire, ModeVerifierPuisFaire}) {
        TArrayOfNumero tableau(false, false);
        tableau.AjouterTableau(std::vector<std::uint32_t>{a, defaut, b});
        const IResultat r =
            TOrdreModifierTableauClasses(&tableau, classes, ModificationEffectifClasse(20u + mode), mode)
                .Executer();
        ASSERT_TRUE(r && r->EstErreur());
        EXPECT_EQ(tableau.VersTableau(), std::vector<std::uint32_t>{defaut});
        EXPECT_EQ(Lire(a).Effectif, 20u + mode);
        EXPECT_EQ(Lire(b).Effectif, 20u + mode);
        EXPECT_EQ(Lire(defaut).Effectif, 0u);
    }
    for (std::uint32_t n : {a, b}) {
        ASSERT_EQ(Sur(n, std::make_unique<TOrdreModifierClasse>(
                             classes, ModificationMaxMatinsTravaillesClasse(3), ModeFaire)),
                  nullptr);
        ASSERT_EQ(Sur(n, std::make_unique<TOrdreModifierClasse>(
                             classes, ModificationHeuresEcourteesMatinClasse(7), ModeFaire)),
                  nullptr);
        ASSERT_EQ(Sur(n, std::make_unique<TOrdreModifierClasse>(
                             classes, ModificationTravailEnDemiJourneeClasse(true), ModeFaire)),
                  nullptr);
    }
    TArrayOfNumero tableau(false, false);
    tableau.AjouterTableau(std::vector<std::uint32_t>{a, b});
    const auto avant = Image(classes);
    EXPECT_EQ(TOrdreReInitialiserContraintesTableauClasses(classes, &tableau, ModeVerifier).Executer(),
              nullptr);
    EXPECT_EQ(Image(classes), avant);
    // The array ends holding the classes that went through every step.
    EXPECT_EQ(tableau.VersTableau(), (std::vector<std::uint32_t>{a, b}));
    tableau.Vider();
    tableau.AjouterTableau(std::vector<std::uint32_t>{a, defaut, b});
    const IResultat r = TOrdreReInitialiserContraintesTableauClasses(classes, &tableau, ModeFaire).Executer();
    ASSERT_TRUE(r && r->EstErreur()); // the default class is refused at the first step and skipped after
    EXPECT_EQ(tableau.VersTableau(), (std::vector<std::uint32_t>{a, b}));
    for (std::uint32_t n : {a, b}) {
        EXPECT_EQ(Lire(n).MaxMatinsTravailles, 8u);
        EXPECT_EQ(Lire(n).HeuresEcourteesMatin, 2u);
        EXPECT_FALSE(Lire(n).TravailEnDemiJournee);
    }
}

TEST_F(OrdresClasseTest, TransformationKeepsTheNewPart) {
    auto parties = std::make_shared<PartiesTest>();
    ServicesOrdresClasse().Parties = parties;
    TRegleDependants regle;
    regle.Nom = QStringLiteral("essai.parties");
    regle.Collecter = [](const TSuppressionReferencee& s) { return std::vector<std::uint32_t>{s.Numero}; };
    regle.Traiter = [parties](const TSuppressionReferencee& s, TArrayOfNumero&) {
        return parties->SupprimerPartiesDe(s.Numero, s.Mode);
    };
    EnregistrerRegleDependants(QStringLiteral("CLASSE"), regle);
    const std::uint32_t c = Creer(QStringLiteral("6A"));
    const std::uint32_t d = Creer(QStringLiteral("6 groupes"));
    parties->partitions[1] = d; // a partition of another class
    parties->partitions[2] = c; // a partition of the class itself

    const auto avant = Image(classes);
    TOrdreTransformerClasseEnPartie verification(classes, c, 1, ModeVerifier);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(Image(classes), avant);
    EXPECT_TRUE(parties->journal.empty());
    AttendreCode(TOrdreTransformerClasseEnPartie(classes, defaut, 1, ModeFaire).Executer(), 8,
                 std::int32_t(defaut));
    AttendreCode(TOrdreTransformerClasseEnPartie(classes, c, 2, ModeFaire).Executer(), 11, 2);
    AttendreCode(TOrdreTransformerClasseEnPartie(classes, 999, 1, ModeFaire).Executer(), 3, 999);

    // A part that cannot be created is a failure, and the class stays.
    parties->refuserCreation = true;
    AttendreCode(TOrdreTransformerClasseEnPartie(classes, c, 1, ModeFaire).Executer(), 5, std::int32_t(c));
    EXPECT_TRUE(classes.ClasseExiste(c));
    parties->refuserCreation = false;

    TOrdreTransformerClasseEnPartie transformation(classes, c, 1, ModeFaire);
    EXPECT_EQ(transformation.Executer(), nullptr);
    const std::uint32_t partie = transformation.GetArticleCree();
    ASSERT_NE(partie, 0u);
    EXPECT_FALSE(classes.ClasseExiste(c));
    ASSERT_EQ(parties->parties.count(partie), 1u) << "the new part was deleted with the class";
    EXPECT_EQ(parties->parties[partie], std::make_pair(d, 1u));
}

TEST_F(OrdresClasseTest, WalksAndUsage) {
    const std::uint32_t p = Prof(QStringLiteral("Martin"));
    const std::uint32_t z = Creer(QStringLiteral("Z"));
    const std::uint32_t a = Creer(QStringLiteral("A"));
    const std::uint32_t m = Creer(QStringLiteral("M"));
    ASSERT_EQ(Sur(z, std::make_unique<TOrdreModifierClasse>(classes, ModificationProfPrincipalClasse(p),
                                                            ModeFaire)),
              nullptr);
    ASSERT_EQ(Sur(a, std::make_unique<TOrdreModifierClasse>(classes, ModificationProfPrincipal2Classe(p),
                                                            ModeFaire)),
              nullptr);
    ASSERT_EQ(Sur(m, std::make_unique<TOrdreModifierClasse>(classes, ModificationProfPrincipalClasse(p),
                                                            ModeFaire)),
              nullptr);
    ASSERT_EQ(
        Sur(m, std::make_unique<TOrdreModifierClasse>(classes, ModificationEffectifClasse(30), ModeFaire)),
        nullptr);

    ASSERT_TRUE(classes.Handle()->XiLire(m));
    std::vector<std::uint32_t> vus;
    const auto noter = [&](std::uint32_t n) { return vus.push_back(n), false; };
    EXPECT_FALSE(ParcourirClassesDeProfsPrincipaux(classes, p, noter));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{a, m, z}));
    vus.clear();
    EXPECT_FALSE(ParcourirClassesDeProfPrincipal(classes, p, noter));
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{z, a, m})); // a got p as its first main teacher too
    EXPECT_TRUE(ParcourirClasses(classes, 0, [&](std::uint32_t n) { return n == a; }));
    EXPECT_EQ(classes.Handle()->XiNumeroCourant(), m);
    EXPECT_EQ(NombreDeClassesDeProfPrincipal2(classes, p), 0u);

    TypeTableauIndices ensemble;
    ensemble.Initialiser();
    EnsembleClassesDeNiveau(classes, 0, ensemble);
    EXPECT_EQ(ensemble.Nombre, 4u);
    EXPECT_TRUE(ensemble.Contient(defaut));

    ServicesParcoursClasses().EffectifCalcule = [](INetBaseTables&, std::uint32_t) -> std::uint32_t {
        return 12;
    };
    EXPECT_EQ(EffectifDeClasse(classes, m), 30u);
    EXPECT_EQ(EffectifDeClasse(classes, z), 12u);
    EXPECT_EQ(EffectifSaisiDeClasse(classes, 999), 0u);

    ServicesParcoursClasses().Utilisations[13] = [&](INetBaseTables&, std::uint32_t n) { return n == m; };
    EXPECT_EQ(UtilisationsClasseCourante(classes, 1u << 5), 0u);
    EXPECT_EQ(UtilisationsClasseCourante(classes, 0xFFFFFFFFu), 1u << 13);
    EXPECT_EQ(DerniereUtilisationClasse(), 1u << 13);
    ASSERT_TRUE(classes.Handle()->XiLire(defaut));
    EXPECT_EQ(UtilisationsClasseCourante(classes, 0xFFFFFFFFu), 1u);
}

TEST_F(OrdresClasseTest, CalendarPropagationThroughSharedGroups) {
    const std::uint32_t annuel = calendriers.Ajouter(QStringLiteral("Annuel"));
    const std::uint32_t semestre = calendriers.Ajouter(QStringLiteral("Semestre"));
    const std::uint32_t a = Creer(QStringLiteral("A"));
    const std::uint32_t b = Creer(QStringLiteral("B"));
    const std::uint32_t c = Creer(QStringLiteral("C"));
    const std::uint32_t seule = Creer(QStringLiteral("Seule"));
    // Group 1 holds A and C, group 2 holds B and C: A and B share nothing directly.
    const std::map<std::uint32_t, std::vector<std::uint32_t>> groupes = {{1, {a, c}}, {2, {b, c}}};
    auto& s = ServicesParcoursClasses();
    s.GroupesDeClasse = [&](INetBaseTables&, std::uint32_t classe) {
        std::vector<std::uint32_t> v;
        for (const auto& [g, membres] : groupes)
            if (std::find(membres.begin(), membres.end(), classe) != membres.end()) v.push_back(g);
        return v;
    };
    s.ClassesDuGroupe = [&](INetBaseTables&, std::uint32_t g) { return groupes.at(g); };

    for (std::uint32_t depart : {a, b}) {
        TPropagationCalendrier p;
        InitialiserPropagationCalendrier(p);
        PreparerChangementCalendrier(classes, semestre, depart, p);
        EXPECT_TRUE(p.Possible);
        std::vector<std::uint32_t> liees = p.Liees;
        std::sort(liees.begin(), liees.end());
        std::vector<std::uint32_t> attendu = {depart == a ? b : a, c};
        std::sort(attendu.begin(), attendu.end());
        EXPECT_EQ(liees, attendu);
    }

    s.ChangementCalendrierBloque = [&](INetBaseTables&, std::uint32_t classe, std::uint32_t) {
        return classe == c;
    };
    TPropagationCalendrier bloquee;
    PreparerChangementCalendrier(classes, semestre, a, bloquee);
    EXPECT_FALSE(bloquee.Possible);
    EXPECT_EQ(bloquee.Bloquantes, std::vector<std::uint32_t>{c});
    s.ChangementCalendrierBloque = nullptr;

    EXPECT_EQ(ChangerCalendrierClasseEtLiees(classes, a, annuel), nullptr);
    for (std::uint32_t n : {a, b, c})
        EXPECT_EQ(Lire(n).Calendrier, annuel);
    EXPECT_EQ(Lire(seule).Calendrier, 0u);
    // Already on that calendar: nothing is collected, only the class itself is given it again.
    EXPECT_EQ(ChangerCalendrierClasseEtLiees(classes, seule, 0), nullptr);
    EXPECT_EQ(Lire(a).Calendrier, annuel);
}

} // namespace cas_OrdresClasseTest
