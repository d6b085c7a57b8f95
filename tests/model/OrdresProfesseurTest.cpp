// The teacher orders on a whole school base: teachers created with their personal data, changed field
// by field within their limits, refused where they must be, reset, all deleted, saved and reopened.
#include "app/Demarrage.h"
#include "database/RegistreDependants.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinInfosProfesseur.h"

#include "BaseEcoleTest.h"
#include "BaseReferentielsTest.h"

#include <QtCore/QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace cas_OrdresProfesseurTest {

class OrdresProfesseurTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        ReinitialiserServicesOrdresProfesseur();
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    TNetProfesseur* profs = nullptr;

    QString Fichier() const { return dossier.filePath(QStringLiteral("profs.zef")); }

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(Fichier());
        profs = HandlesProfesseur[0];
        ASSERT_NE(profs, nullptr);
    }
    void TearDown() override {
        ReinitialiserServicesOrdresProfesseur();
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    std::uint32_t Professeur(const QString& nom, const QString& prenom, bool avecInfos = false) {
        TOrdreCreerProfesseur o(*profs, nom, prenom, avecInfos, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    IResultat Modifier(std::uint32_t n, const TModificationProfesseur& m) {
        return ExecuterModificationChampSurArticle(profs, n, m);
    }
    IResultat Verifier(std::uint32_t n, const TModificationProfesseur& m) {
        XiGardeCourant garde(*profs->Handle());
        if (!profs->Handle()->XiLire(n)) return std::make_shared<TResultatParCode>(ModuleProfesseur, 3, -1);
        TOrdreModifierProfesseur o(*profs, m, ModeVerifier);
        return o.Executer();
    }
    TArticleProfesseur Article(std::uint32_t n) { return profs->Article(n); }
    std::uint32_t PlacesParJour() { return ServicesTablesRessources().PlacesParJour(*ObtenirNetBase(0)); }
    std::uint32_t JoursParSemaine() { return ServicesTablesRessources().JoursParSemaine(*ObtenirNetBase(0)); }
};

TEST_F(OrdresProfesseurTest, CreatedWithPersonalDataAndTheDefaultsOfANewTeacher) {
    const std::uint32_t zoe = Professeur(QStringLiteral("Durand"), QStringLiteral("Zoé"), true);
    const std::uint32_t leo = Professeur(QStringLiteral("Petit"), QStringLiteral("Léo"), false);
    TNetInfosProfesseur* infos = HandlesInfosProfesseur[0];
    ASSERT_NE(infos, nullptr);
    EXPECT_TRUE(infos->ChercherInfosProfesseur(zoe));
    EXPECT_FALSE(infos->ChercherInfosProfesseur(leo));
    TArticleProfesseur attendu;
    profs->InitialiserArticleProfesseur(attendu);
    const TArticleProfesseur a = Article(zoe);
    EXPECT_EQ(a.NombreDOccurences, 1u);
    EXPECT_EQ(a.Civilite, attendu.Civilite);
    EXPECT_EQ(a.Statut, attendu.Statut);
    EXPECT_EQ(a.MaxMatinsTravailles, 8u);
    EXPECT_EQ(a.JoursConcernesDemiPension, ServicesTablesRessources().JoursDemiPension(*ObtenirNetBase(0)));

    // Names are cut to 30 and 16 characters, and the uniqueness test sees the cut names.
    const QString long30 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD");
    const std::uint32_t coupe =
        Professeur(long30 + QStringLiteral("EFG"), QStringLiteral("Prénom très très long"));
    EXPECT_EQ(Article(coupe).Nom.VersChaine(), long30);
    EXPECT_EQ(Article(coupe).Prenom.VersChaine(), QStringLiteral("Prénom très très"));
    TOrdreCreerProfesseur doublon(*profs, long30 + QStringLiteral("XYZ"), QStringLiteral("Prénom très trèsX"),
                                  false, ModeFaire);
    const IResultat r = doublon.Executer();
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleProfesseur, CodeArticleExistant));
    EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(), std::int32_t(coupe));
}

TEST_F(OrdresProfesseurTest, EachFieldChangedByItsOrderWithinItsLimits) {
    const std::uint32_t p = Professeur(QStringLiteral("Martin"), QStringLiteral("Anne"));
    const std::uint32_t places = PlacesParJour();
    const std::uint32_t jours = JoursParSemaine();
    ASSERT_GT(places, 2u);
    ASSERT_GT(jours, 0u);
    struct Cas {
        const char* Nom;
        std::function<void(TArticleProfesseur&)> Avant; // set through the orders before the change
        TModificationProfesseur Modification;
        std::function<bool(const TArticleProfesseur&)> Attendu;
    };
    using A = TArticleProfesseur;
    const auto rien = [](A&) {};
    const Cas cas[] = {
        {"abbreviation cut to 5", rien, ModificationAbreviationNomProfesseur(QStringLiteral("MARTINE")),
         [](const A& a) { return a.AbreviationNom.VersChaine() == QStringLiteral("MARTI"); }},
        {"infos", rien, ModificationInfosProfesseur(QStringLiteral("salle 12")),
         [](const A& a) { return a.Infos.VersChaine() == QStringLiteral("salle 12"); }},
        {"mail", rien, ModificationEmailProfesseur(QStringLiteral("a.martin@ecole.fr")),
         [](const A& a) { return a.Email.VersChaine() == QStringLiteral("a.martin@ecole.fr"); }},
        {"half days", rien, ModificationTravailEnDemiJourneeProfesseur(true),
         [](const A& a) { return a.TravailEnDemiJournee; }},
        {"annual quota", rien, ModificationQuotiteAnnuelleProfesseur(TypeDuree(30.0)),
         [](const A& a) { return a.QuotiteAnnuelle.Valeur == 30.0; }},
        {"service lowered below rendered lowers it",
         [](A& a) {
             a.QuotiteService = TypeDuree(1.0);
             a.QuotiteServiceRendu = TypeDuree(0.75);
         },
         ModificationQuotiteServiceProfesseur(TypeDuree(0.5)),
         [](const A& a) { return a.QuotiteService.Valeur == 0.5 && a.QuotiteServiceRendu.Valeur == 0.5; }},
        {"service raised leaves rendered",
         [](A& a) {
             a.QuotiteService = TypeDuree(0.5);
             a.QuotiteServiceRendu = TypeDuree(0.25);
         },
         ModificationQuotiteServiceProfesseur(TypeDuree(1.0)),
         [](const A& a) { return a.QuotiteService.Valeur == 1.0 && a.QuotiteServiceRendu.Valeur == 0.25; }},
        {"rendered capped at service", [](A& a) { a.QuotiteService = TypeDuree(0.5); },
         ModificationQuotiteServiceRenduProfesseur(TypeDuree(2.0)),
         [](const A& a) { return a.QuotiteServiceRendu.Valeur == 0.5; }},
        {"daily max 0 leaves the half days",
         [](A& a) {
             a.MaxHeuresMatin = 6;
             a.MaxHeuresApresMidi = 5;
         },
         ModificationMaxHeuresParJourProfesseur(0),
         [](const A& a) {
             return a.MaxHeuresParJour == 0 && a.MaxHeuresMatin == 6 && a.MaxHeuresApresMidi == 5;
         }},
        {"daily max 4 lowers the half days",
         [](A& a) {
             a.MaxHeuresMatin = 6;
             a.MaxHeuresApresMidi = 3;
         },
         ModificationMaxHeuresParJourProfesseur(4),
         [](const A& a) {
             return a.MaxHeuresParJour == 4 && a.MaxHeuresMatin == 4 && a.MaxHeuresApresMidi == 3;
         }},
        {"morning max bounded by the daily one", [](A& a) { a.MaxHeuresParJour = 4; },
         ModificationMaxHeuresMatinProfesseur(6), [](const A& a) { return a.MaxHeuresMatin == 4; }},
        {"afternoon max bounded by the daily one", [](A& a) { a.MaxHeuresParJour = 4; },
         ModificationMaxHeuresApresMidiProfesseur(3), [](const A& a) { return a.MaxHeuresApresMidi == 3; }},
        {"services max", rien, ModificationMaxHeuresServicesProfesseur(TypeDuree(0.25)),
         [](const A& a) { return a.MaxHeuresServices.Valeur == 0.25; }},
        {"mornings", rien, ModificationMaxMatinsTravaillesProfesseur(3),
         [](const A& a) { return a.MaxMatinsTravailles == 3; }},
        {"afternoons", rien, ModificationMaxApresMidisTravaillesProfesseur(2),
         [](const A& a) { return a.MaxApresMidisTravailles == 2; }},
        {"free days", rien, ModificationJoursLibresGarantisProfesseur(1),
         [](const A& a) { return a.JoursLibresGarantis == 1; }},
        {"free half days", rien, ModificationDemiJoursLibresGarantisProfesseur(2),
         [](const A& a) { return a.DemiJoursLibresGarantis == 2; }},
        {"substitute", rien, ModificationRemplacantPotentielProfesseur(true),
         [](const A& a) { return a.RemplacantPotentiel; }},
        {"P1 hours", rien, ModificationNombreHeuresP1Professeur(7),
         [](const A& a) { return a.NombreHeuresP1 == 7; }},
        {"birth date", rien, ModificationDateNaissanceProfesseur(30000.0),
         [](const A& a) { return a.DateNaissance == 30000.0; }},
        {"birth place", rien, ModificationLieuNaissanceProfesseur(QStringLiteral("Lyon")),
         [](const A& a) { return a.LieuNaissance.VersChaine() == QStringLiteral("Lyon"); }},
        {"diploma", rien, ModificationDiplomeProfesseur(QStringLiteral("Agrégation")),
         [](const A& a) { return a.Diplome.VersChaine() == QStringLiteral("Agrégation"); }},
        {"extra service", rien, ModificationDureeComplementaireServiceProfesseur(TypeDuree(0.125)),
         [](const A& a) { return a.DureeComplementaireService.Valeur == 0.125; }},
        {"comment", rien, ModificationCommentaireProfesseur(QStringLiteral("temps partiel")),
         [](const A& a) { return a.Commentaire.VersChaine() == QStringLiteral("temps partiel"); }},
        {"grade step date", rien, ModificationDateEntreeEchelonProfesseur(40000.0),
         [](const A& a) { return a.DateEntreeEchelon == 40000.0; }},
        {"inspection mark", rien, ModificationNoteInspectionProfesseur(17.5),
         [](const A& a) { return a.NoteInspection == 17.5; }},
        {"inspector", rien, ModificationNomInspecteurProfesseur(QStringLiteral("M. Roy")),
         [](const A& a) { return a.NomInspecteur.VersChaine() == QStringLiteral("M. Roy"); }},
        {"INSEE number cut to 13", rien,
         ModificationNumeroInseeProfesseur(QStringLiteral("1234567890123456")),
         [](const A& a) { return a.NumeroInsee.VersChaine() == QStringLiteral("1234567890123"); }},
        {"SMS", rien, ModificationAccepteSMSProfesseur(true), [](const A& a) { return a.AccepteSMS; }},
        {"short mornings bounded by the open days", rien, ModificationJoursEcourtesMatinProfesseur(jours + 4),
         [jours](const A& a) { return a.JoursEcourtesMatin == jours; }},
        {"short afternoons kept below the open days", rien, ModificationJoursEcourtesApresMidiProfesseur(1),
         [](const A& a) { return a.JoursEcourtesApresMidi == 1; }},
        {"morning hours at places per day", rien, ModificationHeuresEcourteesMatinProfesseur(places),
         [places](const A& a) { return a.HeuresEcourteesMatin == places - 1; }},
        {"afternoon hours below places per day", rien, ModificationHeuresEcourteesApresMidiProfesseur(2),
         [](const A& a) { return a.HeuresEcourteesApresMidi == 2; }},
        {"half-board days replaced", rien, ModificationJoursConcernesDemiPensionProfesseur(0x05),
         [](const A& a) { return a.JoursConcernesDemiPension == 0x05; }},
        {"half-board days added", [](A& a) { a.JoursConcernesDemiPension = 0x01; },
         ModificationAjouterOuRetirerJoursDansJoursConcernesDemiPensionProfesseur(0x06, true),
         [](const A& a) { return a.JoursConcernesDemiPension == 0x07; }},
        {"half-board days removed", [](A& a) { a.JoursConcernesDemiPension = 0x07; },
         ModificationAjouterOuRetirerJoursDansJoursConcernesDemiPensionProfesseur(0x05, false),
         [](const A& a) { return a.JoursConcernesDemiPension == 0x02; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The starting state goes through the model order, so the record is written the program's way.
        TArticleProfesseur depart = Article(p);
        c.Avant(depart);
        ASSERT_EQ(Modifier(p, ModificationProfesseurSurModele(depart)), nullptr);
        const TArticleProfesseur avant = Article(p);
        // Check mode makes the checks and writes nothing.
        EXPECT_EQ(Verifier(p, c.Modification), nullptr);
        const TArticleProfesseur verifie = Article(p);
        EXPECT_EQ(std::memcmp(&avant, &verifie, sizeof avant), 0);
        ASSERT_EQ(Modifier(p, c.Modification), nullptr);
        const TArticleProfesseur apres = Article(p);
        EXPECT_TRUE(c.Attendu(apres));
        EXPECT_EQ(apres.Ident, avant.Ident);
    }
}

TEST_F(OrdresProfesseurTest, RefusalsWithTheirCodes) {
    const std::uint32_t anne = Professeur(QStringLiteral("Martin"), QStringLiteral("Anne"));
    const std::uint32_t paul = Professeur(QStringLiteral("Martin"), QStringLiteral("Paul"));
    const std::uint32_t defaut = profs->NumeroDeProfesseurParDefaut();
    const std::uint32_t nonDesigne = profs->NumeroDeProfesseurNonDesigne();
    ASSERT_NE(defaut, 0u);
    ASSERT_NE(nonDesigne, 0u);
    struct Cas {
        const char* Nom;
        std::uint32_t Cible;
        TModificationProfesseur Modification;
        std::int32_t Code;
        std::int32_t Num;
    };
    const Cas cas[] = {
        {"homonym by name, case ignored", paul, ModificationPrenomProfesseur(QStringLiteral("ANNE")),
         CodeArticleExistant, std::int32_t(anne)},
        {"homonym by family name", anne, ModificationNomProfesseur(QStringLiteral("martin")), -1, 0},
        {"missing target", 9999, ModificationInfosProfesseur(QStringLiteral("x")), CodeElementInexistant,
         9999},
        {"default teacher", defaut, ModificationInfosProfesseur(QStringLiteral("x")),
         CodeModificationInterdite, std::int32_t(defaut)},
        {"default teacher on a model", defaut, ModificationProfesseurSurModele(Article(anne)),
         CodeModificationInterdite, std::int32_t(defaut)},
        {"missing civility", anne, ModificationCiviliteProfesseur(777), CodeEntiteReferenceeInexistante, 777},
        {"civility 0", anne, ModificationCiviliteProfesseur(0), CodeEntiteReferenceeInexistante, 0},
        {"missing discipline", anne, ModificationDisciplineProfesseur(777), CodeEntiteReferenceeInexistante,
         777},
        {"missing status", anne, ModificationStatutProfesseur(777), CodeEntiteReferenceeInexistante, 777},
        {"missing establishment", anne, ModificationEtablissementVSProfesseur(777),
         CodeEntiteReferenceeInexistante, 777},
        {"missing subject", anne, ModificationMatierePrefProfesseur(777), CodeEntiteReferenceeInexistante,
         777},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const TArticleProfesseur avant = Article(c.Cible);
        const IResultat r = Modifier(c.Cible, c.Modification);
        if (c.Code < 0) {
            // Renaming to the name it has is no conflict.
            EXPECT_EQ(r, nullptr);
            continue;
        }
        EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleProfesseur, c.Code));
        ASSERT_TRUE(r);
        EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(), c.Num);
        const TArticleProfesseur apres = Article(c.Cible);
        if (c.Cible != 9999) {
            EXPECT_EQ(std::memcmp(&avant, &apres, sizeof avant), 0);
        }
    }
    // The name uniqueness is checked in check mode too.
    EXPECT_EQ(ModuleEtCode(Verifier(paul, ModificationPrenomProfesseur(QStringLiteral("Anne")))),
              std::make_pair(ModuleProfesseur, CodeArticleExistant));
    // The placeholder teacher can be changed; an establishment of 0 means none.
    EXPECT_EQ(Modifier(nonDesigne, ModificationInfosProfesseur(QStringLiteral("à pourvoir"))), nullptr);
    EXPECT_EQ(Modifier(anne, ModificationEtablissementVSProfesseur(0)), nullptr);
    // A model with a bad reference is refused with the model's code.
    TArticleProfesseur modele = Article(anne);
    modele.Statut = 777;
    EXPECT_EQ(ModuleEtCode(Modifier(anne, ModificationProfesseurSurModele(modele))),
              std::make_pair(ModuleProfesseur, CodeProfesseurStatutInexistant));
}

TEST_F(OrdresProfesseurTest, FollowUpsRunAfterTheWriteAndTheirFailuresComeUnderCode4) {
    const std::uint32_t p = Professeur(QStringLiteral("Roux"), QStringLiteral("Eve"));
    const TArticleProfesseur a = Article(p);
    std::vector<std::uint32_t> vus;
    ServicesOrdresProfesseur().ApresModificationMatierePref = [&vus](TNetProfesseur& t, std::uint32_t prof,
                                                                     std::uint32_t matiere, std::uint8_t) {
        vus.push_back(prof);
        vus.push_back(matiere);
        EXPECT_EQ(t.Article(prof).MatierePref, matiere); // already written
        return IResultat{};
    };
    ServicesOrdresProfesseur().ApresModificationDiscipline = [](TNetProfesseur&, std::uint32_t,
                                                                std::uint8_t) {
        return IResultat(std::make_shared<TResultatParCode>(99, 1, -1));
    };
    EXPECT_EQ(Modifier(p, ModificationMatierePrefProfesseur(a.MatierePref)), nullptr);
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{p, a.MatierePref}));
    const IResultat r = Modifier(p, ModificationDisciplineProfesseur(a.Discipline));
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleProfesseur, CodeModificationImpossible));
    EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(r)->GetNum(), std::int32_t(p));
}

TEST_F(OrdresProfesseurTest, ArrayFormsResetOfLimitsAndDeletionOfAll) {
    const std::uint32_t a = Professeur(QStringLiteral("Blanc"), QStringLiteral("Ana"));
    const std::uint32_t b = Professeur(QStringLiteral("Noir"), QStringLiteral("Bob"));
    const std::uint32_t defaut = profs->NumeroDeProfesseurParDefaut();
    // The array form: the default teacher fails (8) and is left in the array; the others are changed.
    TArrayOfNumero tableau(true, false);
    tableau.AjouterTableau(std::vector<std::uint32_t>{a, defaut, b});
    const IResultat r =
        ExecuterModificationChampTableau(profs, tableau, ModificationMaxHeuresParJourProfesseur(5));
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleProfesseur, CodeModificationImpossible));
    EXPECT_EQ(tableau.VersTableau(), std::vector<std::uint32_t>{defaut});
    EXPECT_EQ(Article(a).MaxHeuresParJour, 5u);
    EXPECT_EQ(Article(b).MaxHeuresParJour, 5u);

    // The reset puts back the new teacher's limits; the default teacher is out of every step.
    ASSERT_EQ(Modifier(a, ModificationMaxMatinsTravaillesProfesseur(2)), nullptr);
    ASSERT_EQ(Modifier(b, ModificationTravailEnDemiJourneeProfesseur(true)), nullptr);
    TArticleProfesseur neuf;
    profs->InitialiserArticleProfesseur(neuf);
    TArrayOfNumero reset(true, false);
    reset.AjouterTableau(std::vector<std::uint32_t>{a, defaut, b});
    TOrdreReInitialiserContraintesTableauProfesseurs ordre(*profs, &reset, ModeFaire);
    const IResultat rr = ordre.Executer();
    EXPECT_EQ(ModuleEtCode(rr), std::make_pair(ModuleProfesseur, CodeModificationImpossible));
    EXPECT_EQ(reset.VersTableau(), (std::vector<std::uint32_t>{a, b}));
    for (const std::uint32_t n : {a, b}) {
        EXPECT_EQ(Article(n).MaxHeuresParJour, neuf.MaxHeuresParJour);
        EXPECT_EQ(Article(n).MaxMatinsTravailles, neuf.MaxMatinsTravailles);
        EXPECT_EQ(Article(n).TravailEnDemiJournee, neuf.TravailEnDemiJournee);
    }

    // Deleting every teacher keeps the default and placeholder teachers, refused under 40.
    TOrdreSupprimerTousLesProfesseurs tous(*profs, ModeFaire);
    const IResultat rt = tous.Executer();
    ASSERT_TRUE(rt);
    bool refus40 = false;
    for (const IResultat& e : rt->TousLesResultats())
        refus40 = refus40 || ModuleEtCode(e) == std::make_pair(ModuleProfesseur, CodeSuppressionInterdite);
    EXPECT_TRUE(refus40);
    EXPECT_EQ(profs->Nombre(), 2u);
    EXPECT_FALSE(profs->ProfesseurExiste(a));
    EXPECT_NE(profs->NumeroDeProfesseurParDefaut(), 0u);
    EXPECT_NE(profs->NumeroDeProfesseurNonDesigne(), 0u);
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
}

TEST_F(OrdresProfesseurTest, ChangedTeachersSavedAndReopenedUnchanged) {
    const std::uint32_t p = Professeur(QStringLiteral("Durand"), QStringLiteral("Zoé"), true);
    ASSERT_EQ(Modifier(p, ModificationNomProfesseur(QStringLiteral("Durand-Morel"))), nullptr);
    ASSERT_EQ(Modifier(p, ModificationQuotiteServiceProfesseur(TypeDuree(0.75))), nullptr);
    ASSERT_EQ(Modifier(p, ModificationCommentaireProfesseur(QStringLiteral("Référente numérique"))), nullptr);
    ASSERT_EQ(Modifier(p, ModificationNoteInspectionProfesseur(16.25)), nullptr);
    ASSERT_EQ(Modifier(p, ModificationJoursConcernesDemiPensionProfesseur(0x0B)), nullptr);
    const TArticleProfesseur avant = Article(p);
    const QByteArray section = SectionDe(*profs);

    ObtenirNetBase(0)->Enregistrer();
    ObtenirNetBase(0)->Fermer();
    LibererInfosBase(0);
    ObtenirNetBase(0)->Ouvrir(Fichier());
    profs = HandlesProfesseur[0];
    ASSERT_NE(profs, nullptr);
    EXPECT_EQ(SectionDe(*profs), section);
    TypeChaineCourte30 nom(QStringLiteral("durand-morel"));
    ASSERT_TRUE(profs->ChercherProfesseurParNomPrenom(nom, TypeChaineCourte16(QStringLiteral("Zoé"))));
    const TArticleProfesseur relu = Article(profs->Handle()->XiNumeroCourant());
    EXPECT_EQ(relu.Ident, avant.Ident);
    EXPECT_EQ(relu.Nom.VersChaine(), QStringLiteral("Durand-Morel"));
    EXPECT_EQ(relu.QuotiteService.Valeur, 0.75);
    EXPECT_EQ(relu.Commentaire.VersChaine(), QStringLiteral("Référente numérique"));
    EXPECT_EQ(relu.NoteInspection, 16.25);
    EXPECT_EQ(relu.JoursConcernesDemiPension, 0x0B);
}

} // namespace cas_OrdresProfesseurTest
