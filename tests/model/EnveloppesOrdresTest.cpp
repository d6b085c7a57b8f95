// The order wrappers of the staff and student tables, each run once on a real base in the order a user
// would: a wrapper answers true and leaves its record current, or false with the order's refusal (module
// and code) in the result it was given, and the record shows the change.
#include "model/ecole/EnveloppesOrdres.h"

#include "BaseEcoleTest.h"

#include "model/absences/WinAbsence.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/absences/WinRelationAbsenceProf.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/eleves/OrdresZEF_Civilite.h"
#include "model/eleves/WinCivilite.h"
#include "model/eleves/WinEleve.h"
#include "model/eleves/WinProfession.h"
#include "model/eleves/WinRelationMatiereEleve.h"
#include "model/eleves/WinRelationProfessionSituation.h"
#include "model/eleves/WinSituation.h"
#include "model/personnel/OrdresZEF_InfosProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/OrdresZEF_Statut.h"
#include "model/personnel/WinAHE.h"
#include "model/personnel/WinInfosProfesseur.h"
#include "model/personnel/WinPoleDisciplinaire.h"
#include "model/personnel/WinRelationProfsIncompatibles.h"
#include "model/personnel/WinStatut.h"
#include "model/ressources/OrdresZEF_Matiere.h"

#include <QtCore/QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace cas_EnveloppesOrdresTest {

class EnveloppesOrdres : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }
    QTemporaryDir dossier;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("enveloppes.zef")));
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }
    static TNetBase& Base() { return *ObtenirNetBase(0); }

    static std::uint32_t Professeur(const char* nom) {
        TOrdreCreerProfesseur o(*HandlesProfesseur[0], QString::fromLatin1(nom), QStringLiteral("Jean"),
                                false, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    static std::uint32_t Matiere(const char* code) {
        TOrdreCreerMatiere o(*HandlesMatiere[0], QString::fromLatin1(code), QString::fromLatin1(code),
                             ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    template <class T> static std::uint32_t Courant(T& table) { return table.Handle()->XiNumeroCourant(); }
    static TArrayOfNumero Tableau(std::initializer_list<std::uint32_t> numeros) {
        TArrayOfNumero t(false, false);
        for (const std::uint32_t n : numeros)
            t.Ajouter(n);
        return t;
    }
};

// One step: the wrapper run, whether it succeeds, the (module, code) of its refusal, and what must hold
// after it.
struct Etape {
    const char* nom;
    std::function<bool(IResultatParCode&)> enveloppe;
    bool succes;
    std::pair<std::int32_t, std::int32_t> refus;
    std::function<bool()> apres;
};

constexpr std::pair<std::int32_t, std::int32_t> Aucun{0, 0};

void Derouler(const std::vector<Etape>& etapes) {
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.nom);
        IResultatParCode r;
        EXPECT_EQ(e.enveloppe(r), e.succes);
        const auto refus = r ? std::make_pair(r->GetModule(), r->GetCode()) : Aucun;
        EXPECT_EQ(refus, e.succes ? Aucun : e.refus);
        if (e.apres) {
            EXPECT_TRUE(e.apres());
        }
    }
}

TEST_F(EnveloppesOrdres, LesEnveloppesDuPersonnel) {
    const std::uint32_t martin = Professeur("MARTIN"), durand = Professeur("DURAND");
    const std::uint32_t latin = Matiere("LATIN");
    const std::uint32_t classe = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
    TNetAbsence& absences = *TableAbsence(Base());
    TArticleAbsence sortie;
    ViderAbsence(sortie);
    sortie.Genre = TypeGenreRessource::Classe;
    sortie.Ressource = classe;
    sortie.Motif = TableMotifAbsence(Base())->Handle()->XiListerNumeros(0).front();
    sortie.PlaceFin = 9;
    ASSERT_EQ(absences.Ordres().CreerSurModele(sortie, ModeFaire)->Executer(), nullptr);
    const std::uint32_t absence = absences.Handle()->XiListerNumeros(0).front();

    TNetRelationAbsenceProf& rap = *TableRelationAbsenceProf(Base());
    TNetPoleDisciplinaire& poles = *TablePoleDisciplinaire(Base());
    TNetRelationProfPoleDisciplinaire& membres = *TableRelationProfPoleDisciplinaire(Base());
    TNetAHE& ahe = *TableAHE(Base());
    TNetRelationProfAHE& heures = *TableRelationProfAHE(Base());
    TNetRelationProfsIncompatibles& incompatibles = *TableRelationProfsIncompatibles(Base());
    TNetRelationRemplacantMatiere& remplacants = *TableRelationRemplacantMatiere(Base());
    TNetStatut& statuts = *TableStatut(Base());
    TNetInfosProfesseur& infos = *TableInfosProfesseur(Base());
    std::uint32_t relation = 0, pole = 0, a = 0;
    // Martin teaches Latin, the subject of his course.
    {
        TArticleCours c;
        TableCours(Base())->InitialiserArticleCours(c);
        c.Matiere = latin;
        c.Duree = 1;
        std::uint32_t n = 0, m = 0;
        ASSERT_FALSE(TableCours(Base())->CreerArticle(c, n));
        TArticleRelationCoursRessource r;
        TableRelationCoursRessource(Base())->InitialiserRelationCoursRessource(r);
        r.Cours = n;
        r.GenreRessource = TypeGenreRessource::Professeur;
        r.Composante = martin;
        ASSERT_FALSE(TableRelationCoursRessource(Base())->CreerArticle(r, m));
    }
    const TypeDuree deuxHeures = TypeDuree(2.0 / 24);

    Derouler({
        {"absence teacher created", [&](auto& r) { return rap.CreerRelationAbsenceProf(absence, martin, r); },
         true, Aucun,
         [&] { return (relation = Courant(rap)) != 0 && rap.Article(relation).Professeur == martin; }},
        {"the same pair again",
         [&](auto& r) { return rap.CreerRelationAbsenceProf(absence, martin, r); },
         false,
         {ModuleRelationAbsenceProf, 39},
         nullptr},
        {"a second one on a model",
         [&](auto& r) {
             return rap.CreerRelationAbsenceProfSurModele({0, absence, durand}, r);
         },
         true, Aucun, [&] { return rap.Nombre() == 2; }},
        {"deleted by number", [&](auto& r) { return rap.SupprimerRelationAbsenceProf(relation, false, r); },
         true, Aucun, [&] { return !rap.RelationAbsenceProfExiste(absence, martin); }},
        {"a number no longer there",
         [&](auto& r) { return rap.SupprimerRelationAbsenceProf(relation, false, r); },
         false,
         {ModuleRelationAbsenceProf, 3},
         nullptr},
        {"the absence's teachers in one array",
         [&](auto& r) {
             TArrayOfNumero t = Tableau({rap.Handle()->XiListerNumeros(0).front()});
             return rap.SupprimerTableauDeRelationsAbsenceProf(t, r);
         },
         true, Aucun, [&] { return rap.Nombre() == 0; }},

        {"pole created", [&](auto& r) { return poles.CreerPoleDisciplinaire(QStringLiteral("LETTRES"), r); },
         true, Aucun,
         [&] {
             return (pole = Courant(poles)) != 0 &&
                    poles.LibelleDePoleDisciplinaire(pole) == QStringLiteral("LETTRES");
         }},
        {"a label held",
         [&](auto& r) { return poles.CreerPoleDisciplinaire(QStringLiteral("lettres"), r); },
         false,
         {ModulePoleDisciplinaire, 39},
         nullptr},
        {"renamed by number",
         [&](auto& r) {
             return poles.ModifierLibellePoleDisciplinaire(pole, QStringLiteral("HUMANITES"), r);
         },
         true, Aucun, [&] { return poles.LibelleDePoleDisciplinaire(pole) == QStringLiteral("HUMANITES"); }},
        {"a coordinator",
         [&](auto& r) { return poles.ModifierCoordinateurPoleDisciplinaire(pole, martin, r); }, true, Aucun,
         [&] { return poles.CoordinateurDePoleDisciplinaire(pole) == martin; }},
        {"a coordinator that is no teacher",
         [&](auto& r) { return poles.ModifierCoordinateurPoleDisciplinaire(pole, 999, r); },
         false,
         {ModulePoleDisciplinaire, 11},
         [&] { return poles.CoordinateurDePoleDisciplinaire(pole) == martin; }},
        {"a member", [&](auto& r) { return membres.CreerRelationProfPoleDisciplinaire(durand, pole, r); },
         true, Aucun, [&] { return membres.ProfesseursDePole(pole) == std::vector<std::uint32_t>{durand}; }},
        {"the pole's members go",
         [&](auto& r) { return membres.SupprimerRelationsDePoleDisciplinaire(pole, r); }, true, Aucun,
         [&] { return membres.ProfesseursDePole(pole).empty(); }},
        {"the pole goes", [&](auto& r) { return poles.SupprimerPoleDisciplinaire(pole, r); }, true, Aucun,
         [&] { return !poles.ChercherLibellePoleDisciplinaire(QStringLiteral("HUMANITES")); }},

        {"AHE created",
         [&](auto& r) {
             return ahe.CreerAHESurModele(TNetAHE::Modele(QStringLiteral("HS"), QStringLiteral("HSA"),
                                                          QStringLiteral("Heures sup"), GenreAHEEtablissement,
                                                          false),
                                          r);
         },
         true, Aucun, [&] { return (a = Courant(ahe)) != 0; }},
        {"its kind", [&](auto& r) { return ahe.ModifierGenreAHECourante(GenreAHEAcademie, r); }, true, Aucun,
         [&] { return ahe.Article(a).Genre == GenreAHEAcademie; }},
        {"from the national data, as an array",
         [&](auto& r) {
             TArrayOfNumero t = Tableau({a});
             return ahe.ModifierDepuisGEPTableauAHE(t, true, r);
         },
         true, Aucun, [&] { return ahe.Article(a).DepuisGEP; }},
        {"its long label",
         [&](auto& r) {
             return ahe.ModifierLibelleLongAHECourante(TypeChaineCourte40(QStringLiteral("Heures")), r);
         },
         true, Aucun, [&] { return ahe.Article(a).LibelleLong.VersChaine() == QStringLiteral("Heures"); }},
        {"hours of a teacher", [&](auto& r) { return heures.CreerRelationProfAHE(martin, a, deuxHeures, r); },
         true, Aucun, [&] { return heures.NumeroRelation(a, martin) == Courant(heures); }},
        {"hours of no teacher",
         [&](auto& r) { return heures.CreerRelationProfAHE(999, a, deuxHeures, r); },
         false,
         {ModuleRelationProfAHE, 43},
         nullptr},
        {"their duration",
         [&](auto& r) { return heures.ModifierDureeRelationProfAHECourante(TypeDuree(3.0 / 24), r); }, true,
         Aucun,
         [&] { return heures.TotalAHE(martin, GenreAHEAcademie).EnUnites(DureeMinutesParJour) == 180; }},
        {"the hours go, as an array",
         [&](auto& r) {
             TArrayOfNumero t = Tableau({heures.NumeroRelation(a, martin)});
             return heures.SupprimerTableauDeRelationsProfAHE(t, r);
         },
         true, Aucun, [&] { return heures.Nombre() == 0; }},
        {"the AHE goes", [&](auto& r) { return ahe.SupprimerAHECourante(false, r); }, true, Aucun,
         [&] {
             TArticleAHE x{};
             return !ahe.LireArticle(a, x);
         }},

        {"incompatible teachers",
         [&](auto& r) { return incompatibles.CreerRelationProfsIncompatibles(martin, durand, r); }, true,
         Aucun, [&] { return incompatibles.SontProfesseursIncompatibles(durand, martin); }},
        {"no longer",
         [&](auto& r) { return incompatibles.SupprimerRelationProfsIncompatiblesCourante(false, r); }, true,
         Aucun, [&] { return !incompatibles.SontProfesseursIncompatibles(durand, martin); }},
        {"a substitute's subject",
         [&](auto& r) { return remplacants.CreerRelationRemplacantMatiere(durand, latin, r); }, true, Aucun,
         [&] { return remplacants.MatieresDeRemplacant(durand) == std::vector<std::uint32_t>{latin}; }},
        {"the substitute's subjects go, as an array",
         [&](auto& r) {
             TArrayOfNumero t = Tableau({remplacants.NumeroRelation(durand, latin)});
             return remplacants.SupprimerTableauDeRelationsRemplacantMatiere(t, r);
         },
         true, Aucun, [&] { return remplacants.MatieresDeRemplacant(durand).empty(); }},

        {"the substitute subjects of the teacher's courses",
         [&](auto& r) {
             HandlesProfesseur[0]->Handle()->XiLire(martin);
             return CreerMatieresDeRemplacementDuProfesseurCourant(r);
         },
         true, Aucun,
         [&] { return remplacants.MatieresDeRemplacant(martin) == std::vector<std::uint32_t>{latin}; }},
        {"again: those already there are passed over",
         [&](auto& r) { return CreerMatieresDeRemplacementDuProfesseurCourant(r); }, true, Aucun,
         [&] { return remplacants.Nombre() == 1; }},

        {"a status", [&](auto& r) { return CreerStatut(statuts, QStringLiteral("Vacataire"), 0, false, r); },
         true, Aucun, [&] { return statuts.LibelleStatutCourant() == QStringLiteral("Vacataire"); }},
        {"made provisional", [&](auto& r) { return ModifierStatutStatutCourant(statuts, 1, r); }, true, Aucun,
         [&] { return statuts.EstStatutProvisoire(Courant(statuts)); }},

        {"the teacher's personal data", [&](auto& r) { return CreerInfosProfesseur(infos, martin, r); }, true,
         Aucun, nullptr},
        {"the record rewritten on a model",
         [&](auto& r) {
             TArticleInfosProfesseur m = infos.Courant();
             m.NomJeuneFille = TypeChaineCourte30(QStringLiteral("DUPONT"));
             return ModifierInfosProfesseurSurModele(infos, m, r);
         },
         true, Aucun, [&] { return infos.Courant().NomJeuneFille.VersChaine() == QStringLiteral("DUPONT"); }},
        {"a model naming a town that does not exist",
         [&](auto& r) {
             TArticleInfosProfesseur m = infos.Courant();
             m.Ville = 999;
             return ModifierInfosProfesseurSurModele(infos, m, r);
         },
         false,
         {ModuleInfosProfesseur, CodeInfosProfVilleInexistante},
         [&] { return infos.Courant().Ville == 0; }},
        {"an address line",
         [&](auto& r) { return ModifierAdresse1InfosProfesseur(infos, QStringLiteral("1 rue Haute"), r); },
         true, Aucun, [&] { return infos.Courant().Adresse1.VersChaine() == QStringLiteral("1 rue Haute"); }},
        {"a town that does not exist",
         [&](auto& r) { return ModifierVilleInfosProfesseur(infos, 999, r); },
         false,
         {ModuleInfosProfesseur, 11},
         [&] { return infos.Courant().Ville == 0; }},
        {"a date of grade, as an array",
         [&](auto& r) {
             TArrayOfNumero t = Tableau({Courant(infos)});
             return ModifierDateGradeTableauInfosProfesseur(infos, t, 45000.0, r);
         },
         true, Aucun, [&] { return infos.Courant().DateGrade == 45000.0; }},
        {"a login",
         [&](auto& r) { return ModifierLoginInfosProfesseur(infos, QStringLiteral(" jmartin "), r); }, true,
         Aucun, nullptr},
        {"a password handed out, as an array",
         [&](auto& r) {
             TArrayOfNumero t = Tableau({Courant(infos)});
             return ModifierAleatoirementMotDePasseInternetTableauInfosProfesseur(infos, t, r);
         },
         true, Aucun, [&] { return infos.Courant().MasquerMDPInternet == 0; }},
    });
}

TEST_F(EnveloppesOrdres, LesEnveloppesDesEleves) {
    const std::uint32_t latin = Matiere("LATIN"), grec = Matiere("GREC");
    TNetEleve& eleves = *TableEleve(Base());
    TArticleEleve e;
    eleves.InitialiserArticleEleve(e);
    e.Nom = QStringLiteral("LEA");
    std::uint32_t lea = 0, tom = 0, zoe = 0;
    ASSERT_EQ(eleves.CreerArticle(e, lea), nullptr);
    e.Nom = QStringLiteral("TOM");
    ASSERT_EQ(eleves.CreerArticle(e, tom), nullptr);
    e.Nom = QStringLiteral("ZOE");
    ASSERT_EQ(eleves.CreerArticle(e, zoe), nullptr);
    TNetProfession& professions = *TableProfession(Base());
    TNetSituation& situations = *TableSituation(Base());
    IResultatParCode r0;
    ASSERT_TRUE(professions.Creer(QStringLiteral("Artisan"), r0));
    const std::uint32_t artisan = Courant(professions);
    ASSERT_TRUE(situations.Creer(QStringLiteral("Occupe"), r0));
    const std::uint32_t occupe = Courant(situations);
    TNetRelationProfessionSituation& couples = *TableRelationProfessionSituation(Base());
    TNetRelationMatiereEleve& options = *TableRelationMatiereEleve(Base());
    TNetCivilite& civilites = *TableCivilite(Base());
    std::uint32_t option = 0;

    Derouler({
        {"a profession fits a situation",
         [&](auto& r) { return couples.CreerRelationProfessionSituation(artisan, occupe, r); }, true, Aucun,
         [&] { return couples.RelationProfessionSituationExiste(artisan, occupe); }},
        {"the pair goes", [&](auto& r) { return couples.SupprimerRelationProfessionSituation(false, r); },
         true, Aucun, [&] { return !couples.RelationProfessionSituationExiste(artisan, occupe); }},
        {"an option of the student",
         [&](auto& r) { return options.CreerRelationMatiereEleve(latin, lea, 1, r, 0, 0); }, true, Aucun,
         [&] {
             return (option = Courant(options)) != 0 && options.RelationMatiereEleveExiste(lea, latin, 0);
         }},
        {"an option of no student",
         [&](auto& r) { return options.CreerRelationMatiereEleve(grec, 999, 2, r, 0, 0); },
         false,
         {ModuleRelationMatiereEleve, CodeEleveInexistantRelationMatiere},
         nullptr},
        {"the subject for an array of students",
         [&](auto& r) {
             return options.CreerRelationsMatiereTableauEleves(grec, Tableau({tom, zoe}), 2, r, 0, 0);
         },
         true, Aucun,
         [&] {
             return options.RelationMatiereEleveExiste(tom, grec, 0) &&
                    options.RelationMatiereEleveExiste(zoe, grec, 0);
         }},
        {"an array where a student has it already: none gets it",
         [&](auto& r) {
             return options.CreerRelationsMatiereTableauEleves(latin, Tableau({tom, lea}), 4, r, 0, 0);
         },
         false,
         {ModuleRelationMatiereEleve, 39},
         [&] { return !options.RelationMatiereEleveExiste(tom, latin, 0); }},
        {"its subject and election mode",
         [&](auto& r) {
             options.Handle()->XiLire(option);
             return options.ModifierMatiereRelationMatiereEleve(grec, 2, r);
         },
         true, Aucun,
         [&] {
             return options.Article(option).Matiere == grec && options.Article(option).ModaliteDElection == 2;
         }},
        {"a subject that does not exist, as an array",
         [&](auto& r) {
             TArrayOfNumero t = Tableau({option});
             return options.ModifierMatiereTableauRelationsMatiereEleve(t, 999, 0, r);
         },
         false,
         {ModuleRelationMatiereEleve, 4},
         [&] { return options.Article(option).Matiere == grec; }},
        {"its rank, as an array",
         [&](auto& r) {
             TArrayOfNumero t = Tableau({option});
             return options.ModifierOrdreTableauRelationsMatiereEleve(t, 3, r);
         },
         true, Aucun, [&] { return options.Article(option).Ordre == 3; }},
        {"the options go, as an array",
         [&](auto& r) {
             TArrayOfNumero t = Tableau({option});
             return options.SupprimerTableauDeRelationsMatiereEleve(t, r);
         },
         true, Aucun,
         [&] { return !options.RelationMatiereEleveExiste(lea, grec, 0) && options.Nombre() == 2; }},
        {"a civility on a model",
         [&](auto& r) {
             return CreerCiviliteSurModele(civilites,
                                           TArticleCivilite{0, TypeChaineCourte5(QStringLiteral("Dr"))}, r);
         },
         true, Aucun, [&] { return civilites.Courant().Libelle.VersChaine() == QStringLiteral("Dr"); }},
        {"the same civility",
         [&](auto& r) {
             return CreerCiviliteSurModele(civilites,
                                           TArticleCivilite{0, TypeChaineCourte5(QStringLiteral("DR"))}, r);
         },
         false,
         {ModuleCivilite, 39},
         nullptr},
    });
}

} // namespace cas_EnveloppesOrdresTest
