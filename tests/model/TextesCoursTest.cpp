// The course table's texts: the display texts of its fields, the trace of a course (the checkers' line,
// an unknown course, every field, the referenced records), the fields changed between two versions,
// the change tracking of a base read, the renumbering of Idents, the extraction flags and the counts.
#include "BaseCoursRessourcesTest.h"

#include "core/Dictionnaire.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/OrdresZEF_RelationCoursSubstitut.h"
#include "model/cours/RessourcesAMettreAJour.h"
#include "model/cours/TextesCours.h"
#include "model/cours/WinLibelleCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/semaines/SemainesPlaces.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace cas_TextesCoursTest {

using testcoursressources::EcoleCoursRessources;
using testcoursressources::Semaines;

class TextesCoursEcole : public EcoleCoursRessources {
protected:
    std::uint32_t CreerPere() {
        return CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    }
    std::uint32_t CreerFils(std::uint32_t pere) {
        const std::uint32_t fils =
            CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        TArticleRelationCours lien{0, pere, fils};
        std::uint32_t n = 0;
        EXPECT_FALSE(TableRelationCours(Base())->CreerArticle(lien, n));
        return fils;
    }
    TArticleCours Lire(std::uint32_t n) { return Cours().Article(n); }
    void Ecrire(std::uint32_t n, const TArticleCours& a) { ASSERT_FALSE(Cours().ModifierArticle(n, a)); }
};

TEST_F(TextesCoursEcole, TexteDesChamps) {
    const QString vrai = Traduire(QStringLiteral("WinConst/Vrai"));
    const QString faux = Traduire(QStringLiteral("WinConst/Faux"));
    const std::vector<std::pair<QString, QString>> cas = {
        {TexteStatutCours(0), Traduire(QStringLiteral("WinCoursEnseignementNormal"))},
        {TexteStatutCours(4), Traduire(QStringLiteral("WinCoursEnseignementPermanence"))},
        {TexteStatutCours(5), QStringLiteral("??")},
        {TexteEtatCours(1), QStringLiteral("Imposé")},
        {TexteEtatCours(3), QStringLiteral("NonPlacé")},
        {TexteEtatCours(4), QStringLiteral("?")},
        {TexteParenteCours(1), QStringLiteral("CoursPère")},
        {TexteParenteCours(3), QStringLiteral("?")},
        {TextePeriodeCours(3), QStringLiteral("SemaineQ")},
        {TexteRaisonEchecCours(10), QStringLiteral("QuinzaineCoursFilsIncompatibleDomaine")},
        {TexteRaisonEchecCours(11), QStringLiteral("?")},
        // The low 7 bits are decoded.
        {TexteModeRepartitionCours(0x80 | 5), QStringLiteral("Personnalisé")},
        {TexteModeRepartitionCours(8), QStringLiteral("?")},
        {TexteModaliteDElectionCours(0x80 | 3), QStringLiteral("Facultative")},
        {TexteModaliteDElectionCours(6), QStringLiteral("?")},
        {TexteChoixSemaineCours(0), QString()},
        {TexteChoixSemaineCours(2), QStringLiteral("S2")},
        {TexteChoixSemaineCours(7), QStringLiteral("H")},
        {TexteImpressionMonoBlocCours(6), faux},
        {TexteImpressionMonoBlocCours(1), vrai},
        {TexteImpressionMonoBlocCours(7), vrai + QLatin1Char(' ') +
                                              Traduire(QStringLiteral("WinConstGroupes")) + QLatin1Char(' ') +
                                              Traduire(QStringLiteral("WinConstParties"))},
        {TexteImpressionMonoBlocCours(5),
         vrai + QLatin1Char(' ') + Traduire(QStringLiteral("WinConstParties"))},
        {TexteTypeImpressionSeancesCours(0), QString()},
        {TexteTypeImpressionSeancesCours(2), Traduire(QStringLiteral("WinCoursParties"))},
        {TexteDomaineCoursTexte(Semaines(3, 5)), QStringLiteral("[3..5]")},
    };
    for (std::size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cas[i].first, cas[i].second);
    }
    // The real share-out mode of a course; empty for a missing one.
    const std::uint32_t k = CreerCours();
    TArticleCours a = Lire(k);
    a.ModeRepartitionReel = 2;
    Ecrire(k, a);
    EXPECT_EQ(TexteModeRepartitionReelDeCours(k), QStringLiteral("Alterné"));
    EXPECT_EQ(TexteModeRepartitionReelDeCours(999), QString());
}

TEST_F(TextesCoursEcole, TraceDUnCours) {
    const std::uint32_t k = CreerCours(Semaines(2, 4));
    TArticleCours a = Lire(k);
    a.Place = 7;
    a.Etat = TypeEtatCours::Pose;
    a.Periode = TypePeriodeCours::SemaineB;
    a.ChoixSemaine = 1;
    a.IdentifiantCours = 41;
    a.RaisonEchec = 2;
    a.Fractionnable = true;
    Ecrire(k, a);
    const QString n = QString::number(k);
    const QString vrai = Traduire(QStringLiteral("WinConst/Vrai"));
    const QString faux = Traduire(QStringLiteral("WinConst/Faux"));
    const auto champs = [](std::initializer_list<int> l) {
        TypeChampsTraceCours c = 0;
        for (int i : l)
            c |= ChampTraceCours(i);
        return c;
    };
    struct Cas {
        TypeChampsTraceCours Champs;
        QString Suite;
        int Retrait;
        QString Attendu;
    };
    const std::vector<Cas> cas = {
        // The checkers' line.
        {ChampsTraceVerificationCours,
         {},
         0,
         QStringLiteral("Cours : N°%1; Parente = CoursSimple; CoursPere = %1;").arg(n)},
        {0, {}, 0, QStringLiteral("Cours")},
        {0, QStringLiteral("suite"), 8, QStringLiteral("   Cours suite")},
        {champs({9, 10, 13, 16, 4}), QStringLiteral("fin"), 6,
         QStringLiteral(
             " Cours : ChoixSemaine = S1; Place = 7; Duree = 2; Etat = Posé; Periode = SemaineB; fin")},
        {champs({5, 6, 18, 23, 28, 25}),
         {},
         0,
         QStringLiteral("Cours : DomaineCours = []; DomainePotentiel = [2..4]; RaisonEchec = PasDePlace; "
                        "IdentifiantCours = 41; AvecInterClasse = %1; Fractionnable = %2;")
             .arg(faux, vrai)},
        // The numbers that print nothing.
        {champs({14, 15, 17, 26}), {}, 0, QStringLiteral("Cours :")},
        {champs({40, 41}),
         {},
         0,
         QStringLiteral("Cours : Impression MonoBloc = %1; Type d'impression des séances des professeurs = ;")
             .arg(faux)},
    };
    for (std::size_t i = 0; i < cas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TracerCoursDeNumero(k, cas[i].Champs, cas[i].Suite, cas[i].Retrait, false, false),
                  cas[i].Attendu);
    }
    EXPECT_TRUE(TracerCoursDeNumero(k, champs({1}), {}, 0, false, false)
                    .startsWith(QStringLiteral("Cours : Ident = %1;").arg(a.Ident)));
    // An unknown course, with and without a suite.
    EXPECT_EQ(TracerCoursDeNumero(99, ChampsTraceVerificationCours, {}, 2, false, false),
              QStringLiteral("  Cours N°99 inconnu"));
    EXPECT_EQ(TracerCoursDeNumero(99, 0, QStringLiteral("x"), 0, true, false),
              QStringLiteral("Cours N°99 inconnu x"));
    // The trace of a number keeps the caller's current course.
    const std::uint32_t autre = CreerCours();
    ASSERT_TRUE(Cours().Handle()->XiLire(autre));
    TracerCoursDeNumero(k, ChampsTraceVerificationCours, {}, 0, true, true);
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), autre);
}

TEST_F(TextesCoursEcole, TraceDUnFilsAvecSonPereEtSonLibelle) {
    const std::uint32_t pere = CreerPere();
    const std::uint32_t fils = CreerFils(pere);
    ASSERT_EQ(Lire(fils).CoursPere, pere);
    const std::uint32_t identPere = Lire(pere).Ident;
    // Detailed: the parent on a line of its own, indented by two more.
    const QString ligne = TracerCoursDeNumero(fils, ChampsTraceVerificationCours, {}, 4, true, false);
    EXPECT_EQ(ligne, QStringLiteral("Cours : N°%1; Parente = CoursFils; CoursPere = %2;\r\n Cours : N°%2;")
                         .arg(fils)
                         .arg(pere));
    // With Idents, the reference prints the parent's Ident.
    EXPECT_EQ(TracerCoursDeNumero(fils, ChampTraceCours(22), {}, 0, false, true),
              QStringLiteral("Cours : CoursPere = %1;").arg(identPere));
    // The course label reference: its own table's trace below, 0 left out.
    TNetLibelleCours& libelles = *TableLibelleCours(Base());
    TArticleLibelleCours l{};
    l.Libelle = QStringLiteral("TP");
    std::uint32_t libelle = 0;
    ASSERT_FALSE(libelles.CreerArticle(l, libelle));
    TArticleCours a = Lire(fils);
    a.LibelleCours = libelle;
    Ecrire(fils, a);
    ASSERT_TRUE(Cours().Handle()->XiLire(fils));
    EXPECT_EQ(TexteLibelleCoursCourant(Cours()), QStringLiteral("TP"));
    EXPECT_EQ(TracerCoursDeNumero(fils, ChampTraceCours(11), {}, 0, true, false),
              QStringLiteral("Cours : LibelleCours = %1;\r\n").arg(libelle) +
                  libelles.TracerLibelleCoursDe(libelle, 0x07, QString(), 2));
    a.LibelleCours = 0;
    Ecrire(fils, a);
    EXPECT_EQ(TracerCoursDeNumero(fils, ChampTraceCours(11), {}, 0, true, false),
              QStringLiteral("Cours : LibelleCours = 0;"));
}

TEST_F(TextesCoursEcole, ChampsModifies) {
    TArticleCours ancien;
    Cours().InitialiserArticleCours(ancien);
    ancien.DomainePotentiel = Semaines(1, 10);
    struct Cas {
        const char* Nom;
        void (*Changer)(TArticleCours&);
        TypeChampsCours Attendu;
    };
    const Cas cas[] = {
        {"rien", [](TArticleCours&) {}, 0},
        {"STSWEB", [](TArticleCours& a) { a.StatusExportSTSWEB = 1; }, 0},
        {"memoire",
         [](TArticleCours& a) {
             a.DansDomaine = true;
             a.EstExtrait = true;
             a.ValeurTri1 = 5;
             a.CoursPere = 9;
             a.Marque = 0x80;
             a.PlaceMemorisee = 3;
             a.AlternanceAutomatique = true;
         },
         0},
        {"semaine 53 hors comparaison", [](TArticleCours& a) { TDomaine::Inclure(a.DomainePotentiel, 53); },
         0},
        {"semaine 52", [](TArticleCours& a) { TDomaine::Inclure(a.DomainePotentiel, 52); },
         ChampCours(ChampCoursDomainePotentiel)},
        {"ident", [](TArticleCours& a) { a.Ident = 77; }, ChampCours(ChampCoursIdent)},
        {"duree et periode",
         [](TArticleCours& a) {
             a.Duree = 9;
             a.Periode = TypePeriodeCours::SemaineQ;
         },
         ChampCours(ChampCoursDuree) | ChampCours(ChampCoursPeriode)},
        {"date", [](TArticleCours& a) { a.DerniereModif += 0.5; }, ChampCours(ChampCoursDerniereModif)},
        {"matiere", [](TArticleCours& a) { a.Matiere += 1; }, ChampCours(ChampCoursMatiere)},
        {"site", [](TArticleCours& a) { a.Site = 4; }, ChampCours(ChampCoursSite)},
        {"president", [](TArticleCours& a) { a.PresidentConseil = 4; },
         ChampCours(ChampCoursPresidentConseil)},
        {"TaliSen", [](TArticleCours& a) { a.StatusExportTaliSen = 2; },
         ChampCours(ChampCoursStatusExportTaliSen)},
        {"impression", [](TArticleCours& a) { a.TypeImpressionSeancesProfesseurs = 1; },
         ChampCours(ChampCoursTypeImpressionSeancesProfesseurs)},
        {"monobloc", [](TArticleCours& a) { a.ImpressionMonoBloc = 1; },
         ChampCours(ChampCoursImpressionMonoBloc)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TArticleCours nouveau = ancien;
        c.Changer(nouveau);
        EXPECT_EQ(ChampsModifiesCours(nouveau, ancien), c.Attendu);
        EXPECT_EQ(ChampsModifiesCours(ancien, nouveau), c.Attendu);
    }
}

TEST_F(TextesCoursEcole, SuiviDesModificationsApresLecture) {
    const std::uint32_t k = CreerCours();
    TArticleCours nonPlace = Lire(k);
    nonPlace.Place = NONPLACE(0);
    nonPlace.Etat = TypeEtatCours::APoser;
    Ecrire(k, nonPlace);
    Lier(k, testcoursressources::Prof, martin, Semaines(1, 10));
    Lier(k, testcoursressources::Sal, salle, Semaines(20, 30));
    ASSERT_FALSE(Base().Enregistrer());
    Base().Fermer();
    ASSERT_FALSE(Base().Ouvrir(Fichier()));
    // The course's weeks narrowed before anything is watched.
    TArticleCours etroit = Lire(k);
    etroit.DomainePotentiel = Semaines(1, 10);
    ASSERT_FALSE(Cours().ModifierArticle(k, etroit));
    const std::uint32_t annule = CreerCours(Semaines(1, 10), TypeStatutCours::EnseignementAnnule);
    Lier(annule, testcoursressources::Prof, durand, Semaines(1, 10));

    std::vector<std::uint32_t> marques;
    // The hook captures this test's locals: it goes with them, even on an early return.
    struct Retrait {
        ~Retrait() { MarquerCoursARecalculer() = {}; }
    } retrait;
    MarquerCoursARecalculer() = [&](int slot, std::uint32_t cours) {
        EXPECT_EQ(slot, 0);
        marques.push_back(cours);
    };
    const auto profs = [] { return RessourcesAMettreAJour()[std::size_t(testcoursressources::Prof)]; };
    const auto salles = [] { return RessourcesAMettreAJour()[std::size_t(testcoursressources::Sal)]; };
    const auto reprendre = [&] {
        InitialiserRessourcesAMettreAJour();
        marques.clear();
    };

    struct Cas {
        const char* Nom;
        std::uint32_t Cours;
        void (*Changer)(TArticleCours&);
        std::vector<std::uint32_t> Profs, Salles, Marques;
    };
    const std::vector<Cas> cas = {
        // Duration: the resources of the course's weeks, and the course.
        {"duree", k, [](TArticleCours& a) { a.Duree = 3; }, {martin}, {}, {k}},
        // Weeks: those the course reaches bring the room in.
        {"semaines",
         k,
         [](TArticleCours& a) { a.DomainePotentiel = Semaines(1, 25); },
         {martin},
         {salle},
         {k}},
        // A place change: only the course.
        {"place", k, [](TArticleCours& a) { a.Place = 3; }, {}, {}, {k}},
        // Leaving status 0: the old version counts for the resources, the course is not marked.
        {"statut", annule, [](TArticleCours& a) { a.Duree = 5; }, {}, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        reprendre();
        TArticleCours a = Lire(c.Cours);
        c.Changer(a);
        ASSERT_FALSE(Cours().ModifierArticle(c.Cours, a));
        EXPECT_EQ(profs(), c.Profs);
        EXPECT_EQ(salles(), c.Salles);
        EXPECT_EQ(marques, c.Marques);
    }

    // A course of status 0 leaving for status 3 still marks its resources through its old version.
    reprendre();
    TArticleCours a = Lire(k);
    a.StatutCours = TypeStatutCours::EnseignementAnnule;
    a.Alternance += 0; // unchanged
    a.Duree = 4;
    ASSERT_FALSE(Cours().ModifierArticle(k, a));
    EXPECT_EQ(profs(), std::vector<std::uint32_t>{martin});
    EXPECT_TRUE(marques.empty());
    a.StatutCours = TypeStatutCours::EnseignementNormal;
    ASSERT_FALSE(Cours().ModifierArticle(k, a));

    // A child marks its parent.
    reprendre();
    const std::uint32_t pere = CreerPere();
    EXPECT_EQ(marques, std::vector<std::uint32_t>{pere});
    const std::uint32_t fils = CreerFils(pere);
    marques.clear();
    TArticleCours f = Lire(fils);
    f.Place = 1;
    ASSERT_FALSE(Cours().ModifierArticle(fils, f));
    EXPECT_EQ(marques, std::vector<std::uint32_t>{pere});

    // Deleting a course of status 0 marks its resources.
    const std::uint32_t j = CreerCours(Semaines(1, 10));
    Lier(j, testcoursressources::Prof, durand, Semaines(1, 10));
    reprendre();
    ASSERT_FALSE(Cours().SupprimerArticle(j));
    EXPECT_EQ(profs(), std::vector<std::uint32_t>{durand});
}

TEST_F(TextesCoursEcole, RenumerotationDesIdents) {
    std::vector<std::uint32_t> cours;
    for (int i = 0; i < 3; ++i)
        cours.push_back(CreerCours());
    // Idents 7, 20, 21 in record order 2, 0, 1.
    const std::uint32_t idents[] = {20, 21, 7};
    for (std::size_t i = 0; i < 3; ++i) {
        TArticleCours a = Lire(cours[i]);
        a.Ident = idents[i];
        ASSERT_TRUE(Cours().Handle()->XiModifierNumero(cours[i], &a));
    }
    ASSERT_FALSE(RenumeroterIdentsCours(Cours()));
    EXPECT_EQ(Lire(cours[2]).Ident, 1u);
    EXPECT_EQ(Lire(cours[0]).Ident, 2u);
    EXPECT_EQ(Lire(cours[1]).Ident, 3u);
    // The next course takes Ident 4.
    const std::uint32_t suivant = CreerCours();
    EXPECT_EQ(Lire(suivant).Ident, 4u);
}

TEST_F(TextesCoursEcole, IdentifiantsPartagesReattribues) {
    const std::uint32_t pere = CreerPere();
    const std::uint32_t fils = CreerFils(pere);
    const std::uint32_t autre = CreerCours();
    const std::uint32_t seul = CreerCours();
    const auto identifiant = [&](std::uint32_t n, std::uint32_t v) {
        TArticleCours a = Lire(n);
        a.IdentifiantCours = v;
        ASSERT_TRUE(Cours().Handle()->XiModifierNumero(n, &a));
    };
    identifiant(pere, 50);
    identifiant(fils, 50);
    identifiant(autre, 50);
    identifiant(seul, 60);
    // Asked for the child, the parent and its children get new identifiers; the other course keeps its own.
    ASSERT_FALSE(ReattribuerIdentifiants(fils));
    EXPECT_NE(Lire(pere).IdentifiantCours, 50u);
    EXPECT_NE(Lire(fils).IdentifiantCours, 50u);
    EXPECT_NE(Lire(fils).IdentifiantCours, Lire(pere).IdentifiantCours);
    EXPECT_EQ(Lire(autre).IdentifiantCours, 50u);
    // A course alone with its identifier keeps it.
    ASSERT_FALSE(ReattribuerIdentifiants(seul));
    EXPECT_EQ(Lire(seul).IdentifiantCours, 60u);
    ASSERT_FALSE(ReattribuerIdentifiants(autre));
    EXPECT_EQ(Lire(autre).IdentifiantCours, 50u);
}

TEST_F(TextesCoursEcole, SubstitutsEtAnnulationsSupprimes) {
    // A placed course cancelled on weeks 3..4 with a substitute there; a parent whose child is cancelled.
    const auto place = [&](std::uint32_t n) {
        TArticleCours c = Lire(n);
        c.DomaineCours = Semaines(1, 40);
        c.Etat = TypeEtatCours::Pose;
        Ecrire(n, c);
        Lier(n, testcoursressources::Prof, martin);
    };
    const std::uint32_t k = CreerCours();
    place(k);
    const std::uint32_t substitut = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementRemplacement);
    place(substitut);
    ASSERT_FALSE(TOrdreCreerAnnulationCours(0, Semaines(3, 4), CauseAnnulationManuelle, k).Executer());
    ASSERT_FALSE(TOrdreCreerRelationCoursSubstitut(0, k, substitut, Semaines(3, 4)).Executer());
    const std::uint32_t pere = CreerPere();
    const std::uint32_t fils = CreerFils(pere);
    place(fils);
    ASSERT_FALSE(TOrdreCreerAnnulationCours(0, Semaines(5, 6), CauseAnnulationManuelle, fils).Executer());
    const std::uint32_t autre = CreerCours();
    place(autre);
    ASSERT_FALSE(TOrdreCreerAnnulationCours(0, Semaines(7, 7), CauseAnnulationManuelle, autre).Executer());

    const auto annule = [](std::uint32_t n) {
        TDomaine d{};
        DomaineAnnuleDeCours(n, d);
        return TDomaine::EnTexte(d);
    };
    ASSERT_FALSE(SupprimerSubstitutsEtAnnulations(k));
    EXPECT_FALSE(Cours().CoursExiste(substitut));
    EXPECT_TRUE(Cours().CoursExiste(k));
    EXPECT_EQ(annule(k), QStringLiteral("[]"));
    ASSERT_FALSE(SupprimerSubstitutsEtAnnulations(pere));
    EXPECT_EQ(annule(fils), QStringLiteral("[]"));
    // Another course's cancellation stays.
    EXPECT_EQ(annule(autre), QStringLiteral("[7]"));
}

TEST_F(TextesCoursEcole, ExtractionEtCoursDeployes) {
    const std::uint32_t pere = CreerPere();
    const std::uint32_t f1 = CreerFils(pere);
    const std::uint32_t f2 = CreerFils(pere);
    const std::uint32_t pere2 = CreerPere();
    const std::uint32_t g = CreerFils(pere2);
    const std::uint32_t simple = CreerCours();
    const auto extrait = [&](std::uint32_t n) { return Lire(n).EstExtrait; };
    const auto marquer = [&](std::uint32_t n, bool v) {
        TArticleCours a = Lire(n);
        a.EstExtrait = v;
        ASSERT_TRUE(Cours().Handle()->XiModifierNumero(n, &a));
    };
    marquer(pere, true);
    PropagerExtraction(true);
    EXPECT_TRUE(extrait(f1) && extrait(f2));
    EXPECT_FALSE(extrait(g));
    // A parent not extracted takes its children out, whatever the value.
    marquer(pere, false);
    PropagerExtraction(true);
    EXPECT_FALSE(extrait(f1) || extrait(f2));
    // Only the parents named.
    marquer(pere, true);
    marquer(pere2, true);
    PropagerExtractionEnsemble({Lire(pere2).Ident}, true);
    EXPECT_TRUE(extrait(g));
    EXPECT_FALSE(extrait(f1));
    PropagerExtractionAuxFils(pere, true);
    EXPECT_TRUE(extrait(f1) && extrait(f2));

    InitialiserCoursDeployes(false);
    CoursDeployes().insert(Lire(pere).Ident);
    EXPECT_TRUE(EstCoursDeploye(pere));
    EXPECT_FALSE(EstCoursDeploye(pere2));
    InitialiserCoursDeployes(true);
    CoursDeployes().insert(Lire(pere).Ident);
    EXPECT_FALSE(EstCoursDeploye(pere));
    EXPECT_TRUE(EstCoursDeploye(pere2));
    // Only parents are expanded.
    EXPECT_FALSE(EstCoursDeploye(simple));
    EXPECT_FALSE(EstCoursDeploye(f1));
    InitialiserCoursDeployes(false);
    EXPECT_FALSE(EstCoursDeploye(pere));

    // The header counts: two parents and a simple course of status 0; failed courses by list state.
    CreerCours(MasqueDomaine, TypeStatutCours::EnseignementAnnule);
    EXPECT_EQ(NombreDeCoursNonFils(), 3);
    EXPECT_EQ(NombreDeCoursDeStatut(TypeStatutCours::EnseignementNormal), 6);
    EXPECT_EQ(NombreDeCoursDeStatut(TypeStatutCours::EnseignementAnnule), 1);
    TArticleCours a = Lire(simple);
    a.Etat = TypeEtatCours::EnEchec;
    a.DansDomaine = true;
    a.EstExtrait = true;
    ASSERT_TRUE(Cours().Handle()->XiModifierNumero(simple, &a));
    EXPECT_EQ(NombreDeCoursEchoues(true, true), 1);
    // The two extracted parents have never been placed either; their children are not counted.
    EXPECT_EQ(NombreDeCoursEchoues(false, true), 2);
    EXPECT_EQ(NombreDeCoursEchoues(false, false), 0);
    EXPECT_EQ(NombreDeCoursExtraits(true), 1);
}

} // namespace cas_TextesCoursTest
