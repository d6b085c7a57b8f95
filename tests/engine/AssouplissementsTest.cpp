// The relaxations: the standard set and its search, bringing one in and out of force, the block saved with
// the base's parameters, a violation within or beyond its relaxation, the tolerated violations the optimiser
// snapshots, and the kinds' verdicts.
#include "../model/BaseCoursRessourcesTest.h"
#include "../model/BaseTablesRessourcesTest.h"

#include "database/FusionBase.h"
#include "database/WinNetBase.h"
#include "engine/OrdresZEF_Assouplissement.h"
#include "engine/WinAssouplissement.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinPiloteOptimisation.h"
#include "engine/WinViolationPotentielle.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/WinViolation.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationAssouplissementMatiereRessource.h"
#include "core/ResultatParCode.h"

#include <QtCore/QtEndian>
#include <gtest/gtest.h>

namespace cas_AssouplissementsTest {

using namespace testcoursressources;

class Assouplissements : public EcoleCoursRessources {
protected:
    std::uint32_t ppj = 0;
    std::uint32_t k1 = 0, k2 = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        ppj = infos.PlacesParJour;
        ASSERT_GE(ppj, 6u);
        infos.DomainesFrequences[0] = MasqueDomaine;
        ASSERT_NE(G_Assouplissements(), nullptr) << "the start-up makes the set";
        CreerAssouplissementsStandards();
        // Two courses of martin on day 1 of 2 places each: 4 places on weeks 5-10, 2 elsewhere.
        k1 = Placer(ppj + 0, Semaines(1, 10));
        k2 = Placer(ppj + 3, Semaines(5, 20));
        MaxHeuresJour(3);
    }
    std::uint32_t Placer(std::uint32_t place, const TDomaine& semaines) {
        const std::uint32_t k = CreerCours();
        TArticleCours c = Cours().Article(k);
        c.Place = place;
        c.Etat = TypeEtatCours::Pose;
        c.DomaineCours = semaines;
        c.Periode = TypePeriodeCours::SemaineAB;
        EXPECT_EQ(Cours().ModifierArticle(k, c), nullptr);
        Lier(k, Prof, martin, semaines);
        return k;
    }
    void MaxHeuresJour(std::uint32_t max) {
        TNetProfesseur& profs = *ProfesseursBaseCourante();
        TArticleProfesseur p = profs.Article(martin);
        p.MaxHeuresParJour = max;
        ASSERT_EQ(profs.ModifierArticle(martin, p), nullptr);
    }
    TypeIdentiteViolation Identite(TypeDiagnostic diagnostic = DiagMaximumHoraireRessourceJourneeAB) const {
        TypeIdentiteViolation i{};
        i.GenreRessource = std::uint32_t(Prof);
        i.Ressource = martin;
        i.PremierJour = 1;
        i.DernierJour = 1;
        i.Portee = 4;
        i.Diagnostic = diagnostic;
        i.Domaine = MasqueDomaine;
        i.PlaceLimite = 0xFFFFFFFFu;
        i.PremierePlace = ppj;
        i.NbPlaces = ppj;
        return i;
    }
    // Records martin's day-1 violation through k1 with the base's relaxations; its record number.
    std::uint32_t Enregistrer(TypeDiagnostic diagnostic = DiagMaximumHoraireRessourceJourneeAB) {
        XiGardeCourant garde(*Cours().Handle());
        Cours().Handle()->XiLire(k1);
        const TViolationPotentielle p(Identite(diagnostic));
        if (!G_Violations()->EnregistrerViolationCoursActif(MasqueDomaine, p, G_Assouplissements())) return 0;
        return G_Violations()->ChercherViolation(p);
    }
    static TAssouplissement& MaxHeuresProfesseurs() {
        TAssouplissement* a = G_Assouplissements()->Chercher(DiagMaximumHoraireRessourceJourneeAB, 0, MasqueDomaine);
        EXPECT_NE(a, nullptr);
        return *a;
    }
};

TEST_F(Assouplissements, LeJeuStandardEtSaRecherche) {
    const TJeuDAssouplissements& jeu = *G_Assouplissements();
    ASSERT_EQ(jeu.Nombre(), 11) << "no class worked half-days without the switch";
    EXPECT_EQ(jeu.NombreAssouplissementsReels(), 10);
    EXPECT_EQ(jeu.Assouplissement(11), nullptr);
    EXPECT_EQ(jeu.Assouplissement(-1), nullptr);
    for (int i = 0; i < jeu.Nombre(); ++i) {
        EXPECT_FALSE(jeu.Assouplissement(i)->Actif);
        EXPECT_EQ(jeu.Assouplissement(i)->NbViolationsAutoriseesParRessource, 0);
    }
    EXPECT_FALSE(jeu.AssouplissementActif);
    TAssouplissement* prof = jeu.Chercher(DiagMaximumHoraireRessourceJourneeAB, 0, Semaines(3, 3));
    TAssouplissement* partie = jeu.Chercher(DiagMaximumHoraireRessourceJourneeAB, 3, Semaines(3, 3));
    ASSERT_NE(prof, nullptr);
    ASSERT_NE(partie, nullptr);
    EXPECT_NE(prof, partie);
    EXPECT_EQ(partie, jeu.Chercher(DiagMaximumHoraireRessourceJourneeAB, 2, MasqueDomaine));
    EXPECT_EQ(jeu.Chercher(DiagMaximumHoraireRessourceJourneeAB, 8, MasqueDomaine), nullptr) << "kind above 7";
    EXPECT_EQ(jeu.Chercher(DiagMaximumHoraireRessourceJourneeAB, 4, MasqueDomaine), nullptr);
    TDomaine horsAnnee{};
    TDomaine::Inclure(horsAnnee, 0);
    EXPECT_EQ(jeu.Chercher(DiagMaximumHoraireRessourceJourneeAB, 0, horsAnnee), nullptr) << "no valid week";
    EXPECT_NE(jeu.Chercher(DiagPicOccupation, 4, MasqueDomaine), nullptr);

    G_Assouplissements()->AppliquerValeursStandards();
    for (int i = 0; i < jeu.Nombre(); ++i)
        EXPECT_EQ(jeu.Assouplissement(i)->NbViolationsAutoriseesParRessource, i < 10 ? 1 : 0) << i;
}

TEST_F(Assouplissements, EnVigueurAvecUnQuotaEtUnSeuil) {
    auto& a = static_cast<TAssouplissementSeuilSimple&>(MaxHeuresProfesseurs());
    a.AffecterActif(true);
    EXPECT_TRUE(a.Actif);
    EXPECT_EQ(a.NbViolationsAutoriseesParRessource, 1) << "a quota of 0 becomes 1";
    EXPECT_EQ(a.Seuil, 1) << "a threshold of 0 becomes the standard one";
    a.Seuil = 3;
    a.AffecterNbViolationsAutorisees(2);
    a.AffecterActif(true);
    EXPECT_EQ(a.Seuil, 3);
    EXPECT_EQ(a.NbViolationsAutoriseesParRessource, 2);
    a.AffecterNbViolationsAutorisees(0);
    EXPECT_FALSE(a.Actif) << "no quota takes it out of force";
    EXPECT_EQ(a.NbViolationsAutoriseesParRessource, 0);
}

TEST_F(Assouplissements, UneViolationDansOuHorsDeSonAssouplissement) {
    G_Violations()->Activer(true);
    const std::uint32_t v = Enregistrer();
    ASSERT_NE(v, 0u) << "4 places against a maximum of 3 on weeks 5-10";
    const TArticleViolation article = G_Violations()->Violation(v);
    EXPECT_EQ(article.DomaineViole, Semaines(1, 10));
    TAssouplissement& a = MaxHeuresProfesseurs();
    ASSERT_EQ(G_Assouplissements()->AssouplissementDe(article), &a);

    // Raw check: one place over on week 7, within the limit on week 2 (one course).
    TypeEvaluationAssouplissement e{};
    a.Evaluer(article.Cle, article.Details[6], e);
    EXPECT_FALSE(e.Autorise);
    EXPECT_EQ(e.Marges[0], 1);
    a.Evaluer(article.Cle, article.Details[1], e);
    EXPECT_TRUE(e.Autorise);
    // The manager's acceptance is the raw check of the violation's relaxation.
    const auto& accepte = ServicesGestionViolations().AssouplissementAccepte;
    ASSERT_TRUE(accepte);
    EXPECT_FALSE(accepte(G_Assouplissements(), article.Cle, article.Details[6]));
    EXPECT_TRUE(accepte(G_Assouplissements(), article.Cle, article.Details[1]));

    // Out of force: the week is beyond it and no violation is allowed.
    EXPECT_EQ(G_Violations()->ViolationHorsAssouplissement(v, &a, MasqueDomaine), 1 | 2);
    EXPECT_EQ(G_Violations()->ViolationHorsAssouplissement(v, nullptr, MasqueDomaine), 1);
    // In force (one violation per week, one place beyond): the course may break the rule.
    a.AffecterActif(true);
    EXPECT_EQ(G_Violations()->ViolationHorsAssouplissement(v, &a, MasqueDomaine), 0);
    EXPECT_EQ(G_Violations()->ViolationHorsAssouplissement(v, &a, Semaines(1, 4)), 0) << "weeks within the limit";
    // Two places beyond exceed the threshold of 1.
    MaxHeuresJour(2);
    EXPECT_EQ(G_Violations()->ViolationHorsAssouplissement(v, &a, MasqueDomaine), 1);
    MaxHeuresJour(3);
    // Switched off again: refused.
    a.AffecterActif(false);
    EXPECT_EQ(G_Violations()->ViolationHorsAssouplissement(v, &a, MasqueDomaine), 1 | 2);
}

TEST_F(Assouplissements, LeMaximumDeGenresAssouplisParRessource) {
    G_Violations()->Activer(true);
    const std::uint32_t v = Enregistrer();
    ASSERT_NE(v, 0u);
    ASSERT_NE(Enregistrer(DiagIndisponibiliteSoupleProf), 0u);
    TAssouplissement& a = MaxHeuresProfesseurs();
    a.AffecterActif(true);
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    infos.MaxContraintesAssouplissement = 0;
    EXPECT_EQ(G_Violations()->ViolationHorsAssouplissement(v, &a, MasqueDomaine), 0) << "0: no maximum";
    infos.MaxContraintesAssouplissement = 1;
    EXPECT_EQ(G_Violations()->ViolationHorsAssouplissement(v, &a, MasqueDomaine), 4) << "two kinds on martin";
    infos.MaxContraintesAssouplissement = 2;
    EXPECT_EQ(G_Violations()->ViolationHorsAssouplissement(v, &a, MasqueDomaine), 0);
}

TEST_F(Assouplissements, LesViolationsToleereesAuDebutDeLOptimisation) {
    const TServicesPiloteOptimisation& pilote = ServicesPiloteOptimisation();
    ASSERT_TRUE(pilote.CreerTableViolationsTolerees && pilote.LibererTableViolationsTolerees &&
                pilote.AssouplissementActif && pilote.AffecterAssouplissementActif);
    // Violations off: no table.
    pilote.CreerTableViolationsTolerees(MasqueDomaine);
    EXPECT_FALSE(G_Violations()->ExisteTableViolationsTolerees());
    EXPECT_EQ(G_Violations()->NombreViolationsTolerees(Prof, martin, MasqueDomaine), 0);

    G_Violations()->Activer(true);
    const std::uint32_t v = Enregistrer();
    ASSERT_NE(v, 0u);
    const TArticleViolation article = G_Violations()->Violation(v);
    // Relaxing off (as the optimiser sets it): every violation with a relaxation is tolerated.
    pilote.AffecterAssouplissementActif(false);
    EXPECT_FALSE(pilote.AssouplissementActif());
    pilote.CreerTableViolationsTolerees(Semaines(1, 8));
    ASSERT_TRUE(G_Violations()->ExisteTableViolationsTolerees());
    EXPECT_EQ(G_Violations()->NombreViolationsTolerees(Prof, martin, MasqueDomaine), 1);
    EXPECT_EQ(G_Violations()->NombreViolationsTolerees(Prof, martin, Semaines(9, 20)), 0) << "weeks 1-8 only";
    EXPECT_EQ(G_Violations()->NombreViolationsTolerees(Cla, classeA, MasqueDomaine), 0);
    const auto* t = G_Violations()->ViolationToleree(article.Cle);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Domaine, Semaines(1, 8));
    EXPECT_FALSE(t->Evaluations[6].Autorise) << "the raw verdict of week 7";
    EXPECT_EQ(t->Evaluations[6].Marges[0], 1);
    EXPECT_TRUE(t->Evaluations[1].Autorise);
    EXPECT_EQ(t->Evaluations[9].Marges[0], 0) << "outside the weeks: zero";
    pilote.LibererTableViolationsTolerees();
    EXPECT_FALSE(G_Violations()->ExisteTableViolationsTolerees());

    // Relaxing on and the violation within its relaxation: not recorded.
    pilote.AffecterAssouplissementActif(true);
    MaxHeuresProfesseurs().AffecterActif(true);
    pilote.CreerTableViolationsTolerees(MasqueDomaine);
    EXPECT_EQ(G_Violations()->NombreViolationsTolerees(Prof, martin, MasqueDomaine), 0);
    // A rebuild of the violations frees the table.
    MaxHeuresProfesseurs().AffecterActif(false);
    pilote.CreerTableViolationsTolerees(MasqueDomaine);
    EXPECT_EQ(G_Violations()->NombreViolationsTolerees(Prof, martin, MasqueDomaine), 1);
    G_Violations()->Activer(false);
    EXPECT_FALSE(G_Violations()->ExisteTableViolationsTolerees());
}

TEST_F(Assouplissements, LeBlocDesParametresEtSesAnciennesFormes) {
    auto& a = static_cast<TAssouplissementSeuilSimple&>(MaxHeuresProfesseurs());
    a.AffecterActif(true);
    a.Seuil = 2;
    auto* djt = static_cast<TAssouplissementDJT*>(G_Assouplissements()->Chercher(DiagDemiJourneeTravaillee, 0, MasqueDomaine));
    ASSERT_NE(djt, nullptr);
    djt->SeuilMatins = 1;
    djt->SeuilApresMidis = -2;
    const QByteArray bloc = G_Assouplissements()->EcrireBloc(3);
    ASSERT_EQ(bloc.size(), 208);
    const auto* b = reinterpret_cast<const std::uint8_t*>(bloc.constData());
    EXPECT_EQ(b[204], 3);
    // Entry 0: all weeks, teachers, kind 4, in force, quota 1, threshold 2.
    EXPECT_EQ(std::memcmp(b, MasqueDomaine.Octets, 8), 0);
    EXPECT_EQ(b[8], 0);
    EXPECT_EQ(b[9], DiagMaximumHoraireRessourceJourneeAB);
    EXPECT_EQ(b[10], 1);
    EXPECT_EQ(b[11], 1);
    EXPECT_EQ(b[12], 2);
    EXPECT_EQ(b[17 + 8], 2) << "classes and parts: the lowest kind";
    EXPECT_EQ(b[17 * 3 + 12], 1);
    EXPECT_EQ(b[17 * 3 + 13], 0xFE);
    // The pseudo relaxation is never saved.
    for (int i = 17 * 10; i < 204; ++i)
        EXPECT_EQ(b[i], 0) << i;

    // Read back into a fresh standard set through the base's stored form.
    IServiceAssouplissements* stockage = ServicesStockageInfosBase().Assouplissements;
    ASSERT_NE(stockage, nullptr);
    EXPECT_EQ(stockage->Charger(bloc, EFormeAssouplissements::Forme208), 3u);
    EXPECT_EQ(G_Assouplissements()->EcrireBloc(3), bloc);
    auto& relu = static_cast<TAssouplissementSeuilSimple&>(MaxHeuresProfesseurs());
    EXPECT_TRUE(relu.Actif);
    EXPECT_EQ(relu.Seuil, 2);

    // A block of files from 12: 16-byte entries with a 7-byte week set, the maximum at 192; an entry
    // naming a relaxation absent from the set is skipped.
    QByteArray ancien(196, '\0');
    auto* o = reinterpret_cast<std::uint8_t*>(ancien.data());
    std::memcpy(o, MasqueDomaine.Octets, 7);
    o[7] = 2;
    o[8] = DiagMaximumHoraireRessourceJourneeAB;
    o[9] = 1;
    o[10] = 4;
    o[11] = 5;
    std::memcpy(o + 16, MasqueDomaine.Octets, 7);
    o[16 + 7] = 2;
    o[16 + 8] = DiagDemiJourneeTravaillee; // no class worked half-days without the switch
    o[16 + 9] = 1;
    o[192] = 7;
    EXPECT_EQ(stockage->Charger(ancien, EFormeAssouplissements::Forme196Avant1499), 7u);
    auto& classes = static_cast<TAssouplissementSeuilSimple&>(
        *G_Assouplissements()->Chercher(DiagMaximumHoraireRessourceJourneeAB, 2, MasqueDomaine));
    EXPECT_TRUE(classes.Actif);
    EXPECT_EQ(classes.NbViolationsAutoriseesParRessource, 4);
    EXPECT_EQ(classes.Seuil, 5);
    EXPECT_FALSE(MaxHeuresProfesseurs().Actif) << "not named: the standard values";
}

TEST_F(Assouplissements, LeBlocSuitLaBaseEnregistreeEtRouverte) {
    auto& a = static_cast<TAssouplissementSeuilSimple&>(MaxHeuresProfesseurs());
    a.AffecterActif(true);
    a.Seuil = 4;
    InfosBaseDeSlot(0).MaxContraintesAssouplissement = 2;
    Base().Enregistrer();
    CreerAssouplissementsStandards();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    auto& relu = static_cast<TAssouplissementSeuilSimple&>(MaxHeuresProfesseurs());
    EXPECT_TRUE(relu.Actif);
    EXPECT_EQ(relu.Seuil, 4);
    EXPECT_EQ(relu.NbViolationsAutoriseesParRessource, 1);
    EXPECT_EQ(InfosBaseDeSlot(0).MaxContraintesAssouplissement, 2u);
    EXPECT_FALSE(G_Assouplissements()->AssouplissementActif) << "violations off: respecting every rule";
    // A new empty base starts from the standard set.
    ASSERT_TRUE(ServicesBaseProgramme().PreparerStructuresBase);
    ServicesBaseProgramme().PreparerStructuresBase(0);
    EXPECT_FALSE(MaxHeuresProfesseurs().Actif);
}

TEST_F(Assouplissements, LesVerdictsDesGenres) {
    TypeCleViolation cle{};
    cle.GenreRessource = std::uint32_t(Prof);
    cle.Ressource = martin;
    TNetProfesseur& profs = *ProfesseursBaseCourante();
    TArticleProfesseur p = profs.Article(martin);
    p.MaxMatinsTravailles = 8; // no limit
    p.MaxApresMidisTravailles = 2;
    p.TravailEnDemiJournee = false;
    ASSERT_EQ(profs.ModifierArticle(martin, p), nullptr);
    // Worked half-days: mornings on 5 days, afternoons on 3.
    TypeDetailViolation e{};
    for (int d = 0; d < 5; ++d)
        e[std::size_t(3 * d)] = 1;
    for (int d = 0; d < 3; ++d)
        e[std::size_t(3 * d + 2)] = 1;
    auto* djt = G_Assouplissements()->Chercher(DiagDemiJourneeTravaillee, 0, MasqueDomaine);
    ASSERT_NE(djt, nullptr);
    TypeEvaluationAssouplissement r{};
    djt->Evaluer(cle, e, r);
    EXPECT_EQ(r.Marges[0], 5 - 8);
    EXPECT_EQ(r.Marges[1], 1);
    EXPECT_EQ(r.Marges[2], 5 + 3 - 8 - 2) << "the limit 8 counts in the total";
    EXPECT_FALSE(r.Autorise);
    djt->AffecterActif(true);
    djt->EvaluerAvecSeuil(cle, e, r);
    EXPECT_TRUE(r.Autorise) << "one afternoon more";
    EXPECT_EQ(r.Marges[1], 0);

    // The occupation peak of a room: beyond its occurrences, never tolerated further.
    TypeCleViolation pic{};
    pic.GenreRessource = std::uint32_t(TypeGenreRessource::Salle);
    pic.Ressource = salle;
    auto* a = G_Assouplissements()->Chercher(DiagPicOccupation, 4, MasqueDomaine);
    ASSERT_NE(a, nullptr);
    TypeDetailViolation deux{};
    deux[0] = 2;
    a->Actif = true;
    a->EvaluerAvecSeuil(pic, deux, r);
    EXPECT_EQ(r.Marges[0], 1);
    EXPECT_FALSE(r.Autorise);
    TypeParametresAssouplissement etat{1, 0, 0, 0, 0};
    EXPECT_TRUE(a->AccepteEtat(etat));
    etat = {0, 1, 0, 0, 0};
    EXPECT_FALSE(a->AccepteEtat(etat));
}

TEST_F(Assouplissements, LesOrdresRetrouventLeurAssouplissement) {
    TAssouplissement& a = MaxHeuresProfesseurs();
    EXPECT_EQ(TOrdreAssouplissementSetActif(a, true).Executer(), nullptr);
    EXPECT_TRUE(a.Actif);
    TOrdreAssouplissementSetNbViolationsAutoriseesParRessource quota(a, 3);
    EXPECT_EQ(quota.Genre(), 0);
    EXPECT_EQ(quota.Diagnostic(), DiagMaximumHoraireRessourceJourneeAB);
    EXPECT_EQ(quota.Executer(), nullptr);
    EXPECT_EQ(a.NbViolationsAutoriseesParRessource, 3);
    // Without a threshold: success, nothing changes.
    TAssouplissement* pic = G_Assouplissements()->Chercher(DiagPicOccupation, 4, MasqueDomaine);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(TOrdreAssouplissementSetSeuilPlus(*pic, 5, 0).Executer(), nullptr);
    auto* djt = static_cast<TAssouplissementDJT*>(G_Assouplissements()->Chercher(DiagDemiJourneeTravaillee, 0, MasqueDomaine));
    EXPECT_EQ(TOrdreAssouplissementSetSeuilPlus(*djt, 2, 3).Executer(), nullptr);
    EXPECT_EQ(djt->SeuilMatins, 2);
    EXPECT_EQ(djt->SeuilApresMidis, 3);
    // A relaxation no longer in the set (its weeks changed since): invalid arguments, nothing changed.
    TAssouplissementSeuilSimple autre(DiagMaximumHoraireRessourceJourneeAB, TDomaine{}, 1);
    TOrdreAssouplissementSetActif perdu(autre, false);
    const IResultat r = perdu.Executer();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->EstErreur());
    EXPECT_NE(std::dynamic_pointer_cast<TErreurArgumentsInvalides>(r), nullptr);
    EXPECT_TRUE(a.Actif);
}

// The subjects of a class whose subject rules are relaxed.
TEST_F(Assouplissements, LesMatieresAssoupliesDUneClasse) {
    TNetRelationAssouplissementMatiereRessource& t = *TableRelationAssouplissement(Base());
    auto matiere = [](const char* code) {
        TOrdreCreerMatiere creation(*TableMatiere(Base()), QString::fromLatin1(code), QString::fromLatin1(code),
                                    ModeFaire);
        EXPECT_EQ(creation.Executer(), nullptr);
        return creation.GetArticleCree();
    };
    const std::uint32_t fr = matiere("FR"), maths = matiere("MATHS");
    auto code = [](const IResultat& r) {
        const auto* p = dynamic_cast<const TResultatParCode*>(r.get());
        return p != nullptr ? p->GetCode() : -1;
    };
    // The default record exists and the ordinary deletion refuses it.
    ASSERT_EQ(t.Nombre(), 1u);
    const std::uint32_t defaut = t.TousLesNumeros().front();
    EXPECT_TRUE(t.EstRelationAssouplissementParDefaut(t.Article(defaut)));
    const TOrdresTable<TArticleRelationAssouplissement> ordres(t, ReglesOrdresRelationAssouplissement());
    t.Handle()->XiLire(defaut);
    EXPECT_EQ(code(ordres.Supprimer(ModeFaire)->Executer()), 40);

    const auto classe = std::uint8_t(Cla);
    IResultat r;
    EXPECT_TRUE(AffecterRelationAssouplissement(DiagMatieresIncompatiblesJournee, classe, classeA, fr, r, true));
    EXPECT_TRUE(AffecterRelationAssouplissement(DiagMatieresIncompatiblesJournee, classe, classeA, maths, r, true));
    EXPECT_TRUE(AffecterRelationAssouplissement(DiagMatieresIncompatiblesJournee, classe, classeB, fr, r, true));
    EXPECT_TRUE(AffecterRelationAssouplissement(DiagMatieresIncompatiblesJournee, classe, classeA, fr, r, true))
        << "already there: nothing";
    EXPECT_EQ(t.Nombre(), 4u);
    EXPECT_TRUE(ExisteRelationAssouplissement(DiagMatieresIncompatiblesJournee, classe, classeA, fr));
    EXPECT_FALSE(ExisteRelationAssouplissement(DiagSuccessionMatiere, classe, classeA, fr));
    EXPECT_TRUE(t.ExisteRelationsAssouplissementPourDiagnostic(DiagMatieresIncompatiblesJournee));
    EXPECT_FALSE(t.ExisteRelationsAssouplissementPourDiagnostic(DiagSuccessionMatiere));
    // The creation checks: a record twice (39, naming it), a missing resource (44), a missing subject (29).
    TArticleRelationAssouplissement a{};
    t.InitialiserRelationAssouplissementParDefaut(a);
    a.Diagnostic = DiagMatieresIncompatiblesJournee;
    a.Ressource = classeA;
    a.Matiere = fr;
    EXPECT_EQ(code(ordres.CreerSurModele(a, ModeFaire)->Executer()), 39);
    a.Ressource = 9999;
    EXPECT_EQ(code(ordres.CreerSurModele(a, ModeFaire)->Executer()), 44);
    a.Ressource = classeA;
    a.Matiere = 9999;
    EXPECT_EQ(code(ordres.CreerSurModele(a, ModeFaire)->Executer()), 29);
    EXPECT_EQ(t.Nombre(), 4u);

    // The relaxation reads it through its hook.
    const auto& existe = ServicesAssouplissement().ExisteRelationAssouplissement;
    ASSERT_TRUE(existe);
    EXPECT_TRUE(existe(DiagMatieresIncompatiblesJournee, Cla, classeB, fr));
    EXPECT_FALSE(existe(DiagMatieresIncompatiblesJournee, Cla, classeB, maths));

    // Saved and reopened: the resource and the subject come back by their idents.
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    TNetRelationAssouplissementMatiereRessource& relue = *TableRelationAssouplissement(Base());
    EXPECT_EQ(relue.Nombre(), 4u);
    EXPECT_NE(relue.Chercher(DiagMatieresIncompatiblesJournee, classe, classeA, maths), 0u);
    EXPECT_NE(relue.Chercher(DiagMatieresIncompatiblesJournee, classe, classeB, fr), 0u);

    // Deleting a subject, then a class, takes their records along; switching one off deletes it.
    relue.Handle()->XiLire(relue.Chercher(DiagMatieresIncompatiblesJournee, classe, classeA, maths));
    TableMatiere(Base())->Handle()->XiLire(maths);
    ASSERT_EQ(OrdreSupprimerMatiere(*TableMatiere(Base()), false, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(relue.Nombre(), 3u);
    TOrdreSupprimerClasse suppression(*HandlesClasse[0], true, false, ModeFaire);
    suppression.SetArticle(classeB);
    ASSERT_EQ(suppression.Executer(), nullptr);
    EXPECT_EQ(relue.Nombre(), 2u);
    EXPECT_TRUE(AffecterRelationAssouplissement(DiagMatieresIncompatiblesJournee, classe, classeA, fr, r, false));
    EXPECT_EQ(relue.Nombre(), 1u) << "the default record alone";
}

TEST_F(Assouplissements, LaVerificationSupprimeUneMatiereAssoupliePourLaClasseParDefaut) {
    TNetRelationAssouplissementMatiereRessource& t = *TableRelationAssouplissement(Base());
    TArticleRelationAssouplissement a{};
    t.InitialiserRelationAssouplissementParDefaut(a);
    a.Diagnostic = DiagSuccessionMatiere;
    std::uint32_t n = 0;
    ASSERT_EQ(t.CreerArticle(a, n), nullptr) << "written past the orders, as a damaged file would hold it";
    EXPECT_EQ(TracerRelationAssouplissement(t, n, {0}), QStringLiteral("RelationAssouplissementMatiereRessource : N°%1;").arg(n));
    EXPECT_EQ(TracerRelationAssouplissement(t, n, {2, 4}, QStringLiteral("x")),
              QStringLiteral("RelationAssouplissementMatiereRessource : 14 Matiere = %1; x").arg(a.Matiere));
    TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
    const IResultat r = t.VerifierDonnee(&o);
    ASSERT_NE(r, nullptr);
    QString messages = r->GetMessage() + QLatin1Char('\n');
    for (const IResultat& e : r->TousLesResultats())
        messages += e->GetMessage() + QLatin1Char('\n');
    const QString trace = QStringLiteral("RelationAssouplissementMatiereRessource : N°%1;").arg(n);
    EXPECT_TRUE(messages.contains(QStringLiteral("NumeroRessource incorrect pour la RelationAssouplissementMatiereRessource ") + trace))
        << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Suppression de la RelationAssouplissementMatiereRessource") + trace));
    EXPECT_EQ(t.Nombre(), 1u) << "the default record alone, which the checks accept";
    EXPECT_TRUE(t.EstRelationAssouplissementParDefaut(t.Article(t.TousLesNumeros().front())));
}

// Merging another base: a record comes over when its class and subject were merged.
TEST_F(Assouplissements, LaFusionReprendLesMatieresAssoupliesTraduites) {
    TOrdreCreerMatiere creation(*TableMatiere(Base()), QStringLiteral("FR"), QStringLiteral("FR"), ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t fr = creation.GetArticleCree();
    TNetRelationAssouplissementMatiereRessource& t = *TableRelationAssouplissement(Base());
    auto source = TNetRelationAssouplissementMatiereRessource::CreerTable(Base(), VersionTest(15), -1);
    const auto articleSource = [&](std::uint32_t classe, std::uint32_t matiere) {
        TArticleRelationAssouplissement a{};
        a.Diagnostic = DiagSuccessionMatiere;
        a.GenreRessource = std::uint8_t(Cla);
        a.Ressource = classe;
        a.Matiere = matiere;
        std::uint32_t n = 0;
        EXPECT_EQ(source->CreerArticle(a, n), nullptr);
        source->Handle()->XiLire(n);
        return std::make_pair(n, source->Article(n));
    };
    ReinitialiserTraductions();
    AjouterTraduction(Base().TableXi(QStringLiteral("CLASSE")), 77, classeA);
    AjouterTraduction(Base().TableXi(QStringLiteral("MATIERE")), 88, fr);
    TNetParametresFusion P(1);
    P.AffecterTableSource(source.get());
    const auto fusionner = ReglesFusion(QStringLiteral("RELATIONASSOUPLISSEMENTMATIERERESSOURCE"))->FusionnerArticle;
    ASSERT_TRUE(fusionner);
    auto [n, a] = articleSource(77, 88);
    EXPECT_EQ(fusionner(t, &a, P), nullptr);
    const std::uint32_t cree = t.Chercher(DiagSuccessionMatiere, std::uint8_t(Cla), classeA, fr);
    ASSERT_NE(cree, 0u);
    std::uint32_t traduit = n;
    EXPECT_TRUE(TraduireNumero(traduit, &t));
    EXPECT_EQ(traduit, cree);
    // Matched the second time; an untranslated class is skipped.
    EXPECT_EQ(fusionner(t, &a, P), nullptr);
    auto [m, b] = articleSource(79, 88);
    EXPECT_EQ(fusionner(t, &b, P), nullptr);
    EXPECT_EQ(t.Nombre(), 2u);
    DetruireTraductions();
}

// The file forms: before 14.0.99 16 bytes and kind 48 read as 47; a resource kind above 4 reads as no
// resource.
TEST_F(Assouplissements, LesFormesDuFichierDesMatieresAssouplies) {
    std::uint32_t identClasse = 0, identMatiere = 0;
    ASSERT_TRUE(Base().TableXi(QStringLiteral("CLASSE"))->IdentDeNumero(classeA, identClasse));
    const std::uint32_t vide = TableMatiere(Base())->NumeroMatiereVide();
    ASSERT_TRUE(Base().TableXi(QStringLiteral("MATIERE"))->IdentDeNumero(vide, identMatiere));
    auto ancienne = TNetRelationAssouplissementMatiereRessource::CreerTable(Base(), VersionTest(14, 0, 98), -1);
    QByteArray o(16, '\0');
    auto* b = reinterpret_cast<unsigned char*>(o.data());
    qToLittleEndian<std::uint32_t>(5, b);
    b[4] = 48;
    b[5] = std::uint8_t(Cla);
    qToLittleEndian(identClasse, b + 8);
    qToLittleEndian(identMatiere, b + 12);
    TArticleRelationAssouplissement a{};
    EXPECT_EQ(ancienne->ConvertirDepuisFichier(b, reinterpret_cast<unsigned char*>(&a), 0), nullptr);
    EXPECT_EQ(a.Diagnostic, 47);
    EXPECT_EQ(a.Ressource, classeA);
    EXPECT_EQ(a.Matiere, vide);

    TNetRelationAssouplissementMatiereRessource& t = *TableRelationAssouplissement(Base());
    QByteArray c(14, '\0');
    auto* d = reinterpret_cast<unsigned char*>(c.data());
    d[4] = 48;
    d[5] = 5;
    qToLittleEndian(identClasse, d + 6);
    qToLittleEndian(identMatiere, d + 10);
    a = TArticleRelationAssouplissement{};
    const IResultat r = t.ConvertirDepuisFichier(d, reinterpret_cast<unsigned char*>(&a), 0);
    ASSERT_NE(r, nullptr);
    QString texte = r->GetMessage();
    for (const IResultat& e : r->TousLesResultats())
        texte += QLatin1Char('|') + e->GetMessage();
    EXPECT_TRUE(texte.contains(QStringLiteral("Ressource inexistante"))) << texte.toStdString();
    EXPECT_EQ(a.Ressource, 0u);
    EXPECT_EQ(a.Diagnostic, 48) << "the current form keeps the kind";
    // Written back: the class by its ident.
    a.GenreRessource = std::uint8_t(Cla);
    a.Ressource = classeA;
    QByteArray e(14, '\0');
    EXPECT_EQ(t.ConvertirVersFichier(reinterpret_cast<const unsigned char*>(&a), reinterpret_cast<unsigned char*>(e.data()), 0, 1),
              nullptr);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(e.constData() + 6), identClasse);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(e.constData() + 10), identMatiere);
}

// A subject-couple rule of a class is relaxed only when both its subjects are relaxed for the class.
TEST_F(Assouplissements, UnCoupleDeMatieresAssoupliPourSaClasse) {
    auto matiere = [](const char* code) {
        TOrdreCreerMatiere creation(*TableMatiere(Base()), QString::fromLatin1(code), QString::fromLatin1(code),
                                    ModeFaire);
        EXPECT_EQ(creation.Executer(), nullptr);
        return creation.GetArticleCree();
    };
    const std::uint32_t fr = matiere("FR"), maths = matiere("MATHS");
    TNetContrainteMatiereClasse& regles = *TableContrainteMatiereClasse(Base());
    TOrdreCreerContrainteMatiereClasse creation(regles, classeA, fr, maths, IncompatibiliteMaxHJournee, 3, false,
                                                false, ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t regle = creation.GetArticleCree();
    ASSERT_NE(regle, 0u);

    TypeCleViolation cle{};
    cle.GenreRessource = std::uint32_t(Cla);
    cle.Ressource = classeA;
    cle.Diagnostic = DiagMaximumHoraireMatiereJourneeAB;
    cle.Source = regle;
    auto* a = G_Assouplissements()->Chercher(DiagMaximumHoraireMatiereJourneeAB, std::uint8_t(Cla), MasqueDomaine);
    ASSERT_NE(a, nullptr);
    IResultat r;
    EXPECT_FALSE(a->Concerne(cle));
    ASSERT_TRUE(AffecterRelationAssouplissement(DiagMaximumHoraireMatiereJourneeAB, std::uint8_t(Cla), classeA, fr, r, true));
    EXPECT_FALSE(a->Concerne(cle)) << "one subject only";
    ASSERT_TRUE(AffecterRelationAssouplissement(DiagMaximumHoraireMatiereJourneeAB, std::uint8_t(Cla), classeA, maths, r, true));
    EXPECT_TRUE(a->Concerne(cle));
    TypeCleViolation partie = cle;
    partie.GenreRessource = std::uint32_t(Par);
    partie.Ressource = partieA1;
    EXPECT_TRUE(a->Concerne(partie)) << "a part answers for its class";
    partie.Ressource = 9999;
    EXPECT_FALSE(a->Concerne(partie));
    TypeCleViolation autre = cle;
    autre.Diagnostic = DiagRecreation;
    EXPECT_TRUE(a->Concerne(autre)) << "outside the subject kinds";

    // The maximum of the rule is the limit: 4 places against 3.
    TypeDetailViolation e{};
    e[0] = 4;
    TypeEvaluationAssouplissement v{};
    a->Evaluer(cle, e, v);
    EXPECT_EQ(v.Marges[0], 1);
    EXPECT_FALSE(v.Autorise);
    a->AffecterActif(true);
    a->EvaluerAvecSeuil(cle, e, v);
    EXPECT_TRUE(v.Autorise);
}

} // namespace cas_AssouplissementsTest
