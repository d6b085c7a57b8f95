// Substitute courses, making room and absences on a small school whose courses and absences are made
// by the program's own orders: an absence cancels its teacher's courses on its weeks and gives them
// back when it goes; substitutes are created, moved, split, merged and removed with their links kept
// on the weeks they take over; making room cancels exactly the courses in the way and a refusal leaves
// nothing behind.
#include "model/cours/OrdresZEF_Substitut.h"

#include "core/MetaInfo.h"

#include "model/absences/OrdresZEF_Absence.h"
#include "model/absences/PlacesAbsences.h"
#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/VerrouCompactage.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/InfosBase.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/ressources/WinMatiere.h"
#include "model/semaines/SemainesPlaces.h"

#include "EcoleParSemaineTest.h"

#include <QtCore/QBuffer>
#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace cas_SubstitutsParSemaineTest {

using namespace testparsemaine;

class Ecouteur : public IAbonneEmploiDuTempsParSemaine {
public:
    QStringList Entendu;
    void SurModificationSubstitut(std::uint32_t, const TDomaine&) override {}
    void SurModificationCoursNormal(std::uint32_t Cours, const TDomaine& Semaines) override {
        Entendu << QStringLiteral("normal %1 %2").arg(Cours).arg(Texte(Semaines));
    }
    void SurRemplacementCours(std::uint32_t Cours, std::uint32_t Remplacant) override {
        Entendu << QStringLiteral("remplacement %1 par %2").arg(Cours).arg(Remplacant);
    }
    void SurFinRemplacement() override {}
};

class SubstitutsParSemaine : public EcoleParSemaine {
protected:
    void SetUp() override {
        EcoleParSemaine::SetUp();
        ecouteur = std::make_shared<Ecouteur>();
        Edt().Abonner(ecouteur);
    }
    void TearDown() override {
        ServiceJourFerie() = {};
        EcoleParSemaine::TearDown();
    }

    std::shared_ptr<Ecouteur> ecouteur;

    // The substitutes linked to the course, each as "weeks@place+length/status link-weeks".
    static QStringList SubstitutsDe(std::uint32_t normal) {
        QStringList l;
        for (const std::uint32_t n : Liens().RelationsDuNormal(normal)) {
            const TArticleRelationCoursSubstitut& r = Liens().Article(n);
            const TArticleCours& s = Cours().Article(r.NumeroCoursSubstitut);
            l << QStringLiteral("%1@%2+%3/%4 %5")
                     .arg(Texte(s.DomaineCours))
                     .arg(s.Place)
                     .arg(s.Duree)
                     .arg(int(s.StatutCours))
                     .arg(Texte(r.Domaine));
        }
        l.sort();
        return l;
    }
    static std::uint32_t MotifDefaut() {
        TNetMotifAbsence& motifs = *TableMotifAbsence(Base());
        return motifs.Handle()->XiListerNumeros(0).front();
    }
    // An absence of the teacher made by the order that cancels the courses it makes miss.
    static std::uint32_t Absence(std::uint32_t prof, std::uint32_t debut, std::uint32_t fin) {
        TOrdreCreerAbsence o(Absences(), debut, false, ModeFaire, true, prof, Prof, MotifDefaut(), fin);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
};

// ---- Absences ----

TEST_F(SubstitutsParSemaine, UneAbsenceAnnuleLesCoursDuProfesseurSurSesSemainesEtSaSuppressionLesRend) {
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeA}});
    const std::uint32_t autre = Cours_(12, 2, Semaines(1, 30), {{Prof, durand}, {Cla, classeB}});
    const std::uint32_t hors = Cours_(40, 1, Semaines(1, 30), {{Prof, martin}});
    // Monday of week 3 to Tuesday of week 4, place 1: k (Tuesday places 2 and 3) is missed on week 3 only.
    const std::uint32_t a = Absence(martin, PlaceAn(3, 0), PlaceAn(4, P + 1));
    ASSERT_NE(a, 0u);
    EXPECT_EQ(Annulees(k, std::int32_t(a)), QStringLiteral("[3]"));
    EXPECT_EQ(Annulees(autre, std::int32_t(a)), QStringLiteral("aucune")) << "not martin's";
    EXPECT_EQ(Annulees(hors, std::int32_t(a)), QStringLiteral("[3]")) << "Friday of week 3";
    EXPECT_TRUE(ecouteur->Entendu.contains(QStringLiteral("normal %1 [3]").arg(k)));
    EXPECT_EQ(Texte(Edt().SemainesModifiees(k)), QStringLiteral("[3]"));
    EXPECT_TRUE(SubstitutsDe(k).isEmpty()) << "a single teacher: no partial substitute";

    ASSERT_TRUE(TraiterSuppressionAbsence(Absences(), true, true, 0));
    EXPECT_FALSE(Absences().Existe(a));
    EXPECT_EQ(Annulees(k, std::int32_t(a)), QStringLiteral("aucune"));
    EXPECT_EQ(Texte(Edt().SemainesModifiees(k)), QStringLiteral("[]"));
    EXPECT_EQ(Texte(Edt().SemainesModifiees(hors)), QStringLiteral("[]"));
}

TEST_F(SubstitutsParSemaine, UnTrouDansLAbsenceRendLeCoursSurLeTrou) {
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeA}});
    const std::uint32_t a = Absence(martin, PlaceAn(3, 0), PlaceAn(4, 4 * P + P - 1));
    ASSERT_EQ(Annulees(k, std::int32_t(a)), QStringLiteral("[3..4]"));
    // Tuesdays of week 3 are given back: the absence comes back as pieces without them.
    TArrayOfNumero numeros(false, false);
    numeros.AjouterTableau(std::vector<std::uint32_t>{a});
    IResultatParCode erreur;
    ASSERT_TRUE(TrouerAbsences(Absences(), numeros, P, 2 * P - 1, &erreur, true, true, Semaine(3)));
    QStringList parAbsence;
    for (const std::uint32_t n : Annulations().AnnulationsDuCours(k))
        parAbsence << Texte(Annulations().Article(n).DomaineAnnulation);
    EXPECT_EQ(parAbsence, QStringList{QStringLiteral("[4]")});
    EXPECT_EQ(Texte(Edt().SemainesModifiees(k)), QStringLiteral("[4]"));
}

TEST_F(SubstitutsParSemaine, UneAbsenceQuiCommenceAuMilieuDuCoursGardeLaPartieAvant) {
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeA}});
    // From Tuesday place 3 of week 5 to the end of week 5.
    const std::uint32_t a = Absence(martin, PlaceAn(5, 13), PlaceAn(5, 4 * P + P - 1));
    EXPECT_EQ(Annulees(k, std::int32_t(a)), QStringLiteral("[5]"));
    EXPECT_EQ(SubstitutsDe(k), QStringList{QStringLiteral("[5]@12+1/2 [5]")});

    ASSERT_TRUE(TraiterSuppressionAbsence(Absences(), true, true, 0));
    EXPECT_TRUE(SubstitutsDe(k).isEmpty()) << "the piece kept for the absence goes with it";
    EXPECT_EQ(Texte(Edt().SemainesModifiees(k)), QStringLiteral("[]"));
}

TEST_F(SubstitutsParSemaine, UnCoursCoEnseigneGardeSaPartieSansLeProfesseurAbsent) {
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Prof, durand}, {Cla, classeA}});
    TArticleCours c = Cours().Article(k);
    c.CoEnseignement = true;
    TOrdreModifierCoursSurModele co(0, c, k);
    ASSERT_EQ(co.Executer(), nullptr);
    const std::uint32_t a = Absence(martin, PlaceAn(6, 0), PlaceAn(6, 4 * P + P - 1));
    EXPECT_EQ(Annulees(k, std::int32_t(a)), QStringLiteral("[6]"));
    const QStringList substituts = SubstitutsDe(k);
    ASSERT_EQ(substituts, QStringList{QStringLiteral("[6]@12+2/2 [6]")});
    const std::uint32_t s = Liens().Article(Liens().RelationsDuNormal(k).front()).NumeroCoursSubstitut;
    std::vector<std::uint32_t> profs;
    Relations().ParcourirRelationsDeCours(s, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (r.GenreRessource == Prof) profs.push_back(r.Composante);
        return false;
    });
    EXPECT_EQ(profs, std::vector<std::uint32_t>{durand});
}

TEST_F(SubstitutsParSemaine, AnnulerUnSubstitutLuiRetireLesSemainesEtRendSonEtat) {
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}});
    const std::uint32_t s = Edt().CreerSubstitutPlace(k, Semaines(5, 6), false, false, false, 2, 30, Semaines(5, 6));
    ASSERT_NE(s, 0u);
    TDomaine annulees{};
    Edt().Annuler(s, Semaine(5), annulees, false, CauseAnnulationManuelle);
    EXPECT_EQ(SubstitutsDe(k), QStringList{QStringLiteral("[6]@30+2/2 [6]")});
    EXPECT_EQ(Cours().Article(s).Etat, TypeEtatCours::Pose);

    TArticleCours c = Cours().Article(s);
    c.Etat = TypeEtatCours::EnEchec;
    TOrdreModifierCoursSurModele echec(0, c, s);
    ASSERT_EQ(echec.Executer(), nullptr);
    Edt().Annuler(s, Semaine(6), annulees, false, CauseAnnulationManuelle);
    EXPECT_EQ(Cours().Article(s).Etat, TypeEtatCours::EnEchec) << "not left as changed below the orders";
    EXPECT_TRUE(Cours().CoursExiste(s));
}

// ---- Substitutes by order ----

TEST_F(SubstitutsParSemaine, UnSubstitutCreeDeplaceScindeEtRetireGardeSesSemainesEtSonLien) {
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeA}});
    const std::uint32_t s = Edt().CreerSubstitutPlace(k, Semaines(5, 6), false, false, false, 2, 30, Semaines(5, 6));
    ASSERT_NE(s, 0u);
    EXPECT_EQ(Cours().Article(s).StatutCours, TypeStatutCours::EnseignementRemplacement);
    EXPECT_EQ(SubstitutsDe(k), QStringList{QStringLiteral("[5..6]@30+2/2 [5..6]")});
    EXPECT_EQ(Texte(Edt().SemainesModifiees(k)), QStringLiteral("[5..6]"));
    EXPECT_TRUE(ecouteur->Entendu.contains(QStringLiteral("normal %1 [5..6]").arg(k)));

    // Week 6 moves to Thursday place 1; week 5 stays where it was in a copy.
    Edt().PoserSubstitut(s, Semaine(6), false, 1, 31, Semaine(6));
    EXPECT_EQ(SubstitutsDe(k), (QStringList{QStringLiteral("[5]@30+2/2 [5]"), QStringLiteral("[6]@31+1/2 [6]")}));
    // Placing again where it is changes nothing.
    const QStringList avant = SubstitutsDe(k);
    Edt().PoserSubstitut(s, TDomaine{}, false, 1, 31, Semaine(6));
    EXPECT_EQ(SubstitutsDe(k), avant);

    // A study hall on week 7 only of a substitute of weeks 7 and 8.
    const std::uint32_t t = Edt().CreerSubstitutPlace(k, Semaines(7, 8), false, false, false, 2, 33, Semaines(7, 8));
    ASSERT_NE(t, 0u);
    EXPECT_TRUE(EstEchec(Edt().MettreEnPermanence(k, Semaine(7)))) << "an ordinary course";
    EXPECT_EQ(Edt().MettreEnPermanence(t, Semaine(7)), nullptr);
    EXPECT_TRUE(SubstitutsDe(k).contains(QStringLiteral("[7]@33+2/4 [7]")));
    EXPECT_TRUE(SubstitutsDe(k).contains(QStringLiteral("[8]@33+2/2 [8]")));

    // Taking the moved substitute out deletes it and its link: k takes place again on week 6.
    TDomaine reste{};
    EXPECT_EQ(Edt().RemplacerCoursSurDomaine(s, Semaine(6), 0, reste), nullptr);
    EXPECT_FALSE(Cours().CoursExiste(s));
    EXPECT_EQ(Texte(Edt().SemainesModifiees(k)), QStringLiteral("[5,7..8]"));
}

TEST_F(SubstitutsParSemaine, DeuxSubstitutsPareilsSeFondentSaufSousLeVerrouDeCompactage) {
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeA}});
    ModifierCompteurVerrouillageCompactage(0, 1);
    Edt().CreerSubstitutPlace(k, Semaine(7), false, false, false, 2, 30, Semaine(7));
    Edt().CreerSubstitutPlace(k, Semaine(8), false, false, false, 2, 30, Semaine(8));
    EXPECT_EQ(SubstitutsDe(k).size(), 2) << "the lock is held";
    ModifierCompteurVerrouillageCompactage(0, -1);

    Edt().CompacterTousLesSubstituts();
    EXPECT_EQ(SubstitutsDe(k), QStringList{QStringLiteral("[7..8]@30+2/2 [7..8]")});
    Edt().CreerSubstitutPlace(k, Semaine(9), false, false, false, 2, 30, Semaine(9));
    EXPECT_EQ(SubstitutsDe(k), QStringList{QStringLiteral("[7..9]@30+2/2 [7..9]")}) << "merged on creation";
    Edt().CreerSubstitutPlace(k, Semaine(10), false, false, false, 1, 30, Semaine(10));
    EXPECT_EQ(SubstitutsDe(k).size(), 2) << "another length";
}

TEST_F(SubstitutsParSemaine, UnTrouDansUnSubstitutEnFaitDeuxEtUnTrouDansUnCoursOrdinaireNeLeSupprimePas) {
    const std::uint32_t k = Cours_(10, 3, Semaine(9), {{Prof, martin}, {Cla, classeA}});
    const std::uint32_t s = Edt().CreerSubstitutPlace(k, Semaine(9), false, false, false, 3, 30, Semaine(9));
    ASSERT_NE(s, 0u);
    ecouteur->Entendu.clear();
    EXPECT_FALSE(Edt().TrouerCours(s, {30, 3, TypePeriodeCours::SemaineAB, Semaine(9)})) << "covers it whole";
    EXPECT_FALSE(Edt().TrouerCours(s, {35, 1, TypePeriodeCours::SemaineAB, Semaine(9)})) << "outside it";
    EXPECT_TRUE(Edt().TrouerCours(s, {31, 1, TypePeriodeCours::SemaineAB, Semaine(9)}));
    EXPECT_FALSE(Cours().CoursExiste(s));
    EXPECT_EQ(SubstitutsDe(k), (QStringList{QStringLiteral("[9]@30+1/2 [9]"), QStringLiteral("[9]@32+1/2 [9]")}));
    std::uint32_t dernier = 0;
    for (const std::uint32_t n : Liens().RelationsDuNormal(k))
        dernier = std::max(dernier, Liens().Article(n).NumeroCoursSubstitut);
    EXPECT_TRUE(ecouteur->Entendu.contains(QStringLiteral("remplacement %1 par %2").arg(s).arg(dernier)));

    // The ordinary course is taken over around the hole; it keeps its record and its year.
    const std::uint32_t o = Cours_(20, 3, Semaines(1, 30), {{Prof, durand}});
    EXPECT_TRUE(Edt().TrouerCours(o, {21, 1, TypePeriodeCours::SemaineAB, Semaine(12)}));
    ASSERT_TRUE(Cours().CoursExiste(o));
    EXPECT_EQ(Texte(Cours().Article(o).DomaineCours), QStringLiteral("[1..30]"));
    EXPECT_EQ(SubstitutsDe(o), (QStringList{QStringLiteral("[12]@20+1/2 [12]"), QStringLiteral("[12]@22+1/2 [12]")}));
}

TEST_F(SubstitutsParSemaine, LaMatiereDUnProfesseurCoEnseignantEtLeSubstitutDUnSubstitut) {
    TNetMatiere& matieres = *TableMatiere(Base());
    TArticleMatiere m;
    matieres.InitialiserArticleMatiere(m);
    m.Libelle = QStringLiteral("LATIN");
    m.Code = QStringLiteral("LAT");
    std::uint32_t latin = 0;
    ASSERT_FALSE(matieres.CreerArticle(m, latin));
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Prof, durand}, {Cla, classeA}});
    const std::uint32_t matiereK = Cours().Article(k).Matiere;

    // An ordinary course gets a substitute for those weeks; with two teachers, only durand's subject.
    const std::uint32_t s = Edt().ModifierMatiere(k, latin, durand, Semaine(4));
    ASSERT_NE(s, 0u);
    EXPECT_EQ(Cours().Article(s).Matiere, matiereK);
    EXPECT_EQ(Edt().MatiereDeRessource(durand, s), latin);
    EXPECT_EQ(Edt().MatiereDeRessource(martin, s), matiereK);
    EXPECT_EQ(Cours().Article(k).Matiere, matiereK) << "the normal course is not changed";

    // A study hall made for that substitute is a study hall linked to k.
    const std::uint32_t p = Edt().CreerSubstitutPlace(s, Semaine(4), false, true, false, 1, 35, Semaine(4));
    ASSERT_NE(p, 0u);
    EXPECT_EQ(Cours().Article(p).StatutCours, TypeStatutCours::EnseignementPermanence);
    EXPECT_NE(Liens().NumeroRelation(k, p), 0u);
    // A substitute of a substitute keeps its kind.
    const std::uint32_t q = Edt().CreerSubstitutPlace(p, Semaine(4), false, false, false, 1, 36, Semaine(4));
    ASSERT_NE(q, 0u);
    EXPECT_EQ(Cours().Article(q).StatutCours, TypeStatutCours::EnseignementPermanence);
    EXPECT_NE(Liens().NumeroRelation(k, q), 0u);

    // A parent course has no substitute.
    const std::uint32_t pere = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    TOrdreCreerSubstitutPlace refuse(0, pere, Semaine(4), Semaine(4), 35, 1, false, false, false);
    EXPECT_TRUE(std::dynamic_pointer_cast<TErreurArgumentsInvalides>(refuse.Executer()));
}

TEST_F(SubstitutsParSemaine, UnSubstitutSurLesPlacesLibresPrendLaPlusLonguePartieNonCouverte) {
    const std::uint32_t k = Cours_(10, 4, Semaines(1, 30), {{Prof, martin}});
    // Places 10 and 13 covered on week 3: the run 11..12 is left.
    ASSERT_NE(Edt().CreerSubstitutPlace(k, Semaine(3), false, false, false, 1, 10, Semaine(3)), 0u);
    ASSERT_NE(Edt().CreerSubstitutPlace(k, Semaine(3), false, false, false, 1, 13, Semaine(3)), 0u);
    const std::uint32_t libre = Edt().CreerSubstitutSurPlacesLibres(k, 3, false);
    ASSERT_NE(libre, 0u);
    EXPECT_EQ(Cours().Article(libre).Place, 11u);
    EXPECT_EQ(Cours().Article(libre).Duree, 2u);
    // Week 4: nothing covered, the whole course.
    const std::uint32_t tout = Edt().CreerSubstitutSurPlacesLibres(k, 4, false);
    ASSERT_NE(tout, 0u);
    EXPECT_EQ(Cours().Article(tout).Place, 10u);
    EXPECT_EQ(Cours().Article(tout).Duree, 4u);
}

TEST_F(SubstitutsParSemaine, LesModificationsPassentAUnAutreCoursSaufLesAnnulationsDAbsence) {
    const std::uint32_t source = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}});
    const std::uint32_t cible = Cours_(22, 2, Semaines(1, 30), {{Prof, durand}});
    TOrdreCreerAnnulationCours manuelle(0, Semaines(2, 3), CauseAnnulationManuelle, source);
    ASSERT_EQ(manuelle.Executer(), nullptr);
    const std::uint32_t a = Absence(martin, PlaceAn(5, 0), PlaceAn(5, 4 * P + P - 1));
    ASSERT_EQ(Annulees(source, std::int32_t(a)), QStringLiteral("[5]"));
    const std::uint32_t s = Edt().CreerSubstitutPlace(source, Semaines(7, 8), false, false, false, 2, 30, Semaines(7, 8));
    ASSERT_NE(s, 0u);

    EXPECT_EQ(Edt().TransfererModifications(source, cible, Semaines(1, 7)), nullptr);
    EXPECT_EQ(Annulees(cible, CauseAnnulationManuelle), QStringLiteral("[2..3]"));
    EXPECT_EQ(Annulees(source, CauseAnnulationManuelle), QStringLiteral("aucune"));
    EXPECT_EQ(Annulees(cible, std::int32_t(a)), QStringLiteral("aucune")) << "martin's absence is not cible's";
    EXPECT_EQ(Annulees(source, std::int32_t(a)), QStringLiteral("aucune"));
    EXPECT_EQ(SubstitutsDe(cible), QStringList{QStringLiteral("[7]@30+2/2 [7]")});
    EXPECT_EQ(SubstitutsDe(source), QStringList{QStringLiteral("[8]@30+2/2 [8]")});
}

TEST_F(SubstitutsParSemaine, UnSubstitutAvecUnAutreProfesseurEtSansSalle) {
    const std::uint32_t k = Cours_(12, 2, Semaines(1, 30), {{Prof, martin}, {Cla, classeA}, {Sal, salle}});
    const std::uint32_t s = Edt().CreerSubstitutAvecRessource(k, Prof, false, 2, 12, Semaine(4), Semaine(4), 0xFFFFFFFFu,
                                                              durand, martin);
    ASSERT_NE(s, 0u);
    std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources;
    Relations().ParcourirRelationsDeCours(s, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        ressources.emplace_back(r.GenreRessource, r.Composante);
        EXPECT_EQ(Texte(r.DomaineRelation), QStringLiteral("[4]"));
        return false;
    });
    std::sort(ressources.begin(), ressources.end());
    EXPECT_EQ(ressources, (std::vector<std::pair<TypeGenreRessource, std::uint32_t>>{{Prof, durand}, {Cla, classeA}}));
    EXPECT_EQ(SubstitutsDe(k), QStringList{QStringLiteral("[4]@12+2/2 [4]")});
    EXPECT_EQ(Edt().GenreSubstitution(s, Semaine(4)) & SubstitutUnProfesseurPourUn, SubstitutUnProfesseurPourUn);
}

// ---- Making room ----

class FairePlace : public SubstitutsParSemaine {
protected:
    std::uint32_t j = 0, gene = 0, voisin = 0, autreProf = 0;
    void SetUp() override {
        SubstitutsParSemaine::SetUp();
        j = Cours_(20, 1, Semaines(1, 30), {{Prof, durand}});
        gene = Cours_(12, 2, Semaines(1, 30), {{Prof, durand}, {Cla, classeB}}); // over place 13
        voisin = Cours_(14, 1, Semaines(1, 30), {{Prof, durand}});
        autreProf = Cours_(13, 1, Semaines(1, 30), {{Prof, martin}});
    }
    std::uint32_t NombreCours() const { return std::uint32_t(Cours().Handle()->XiListerNumeros(0).size()); }
};

TEST_F(FairePlace, AnnuleExactementLesCoursQuiChevauchentSurLesSemainesChoisies) {
    const std::uint32_t s = Edt().CreerSubstitutPlace(j, Semaine(5), false, false, true, 1, 13, Semaine(5));
    ASSERT_NE(s, 0u);
    EXPECT_EQ(Annulees(gene, CauseAnnulationFairePlace), QStringLiteral("[5]"));
    EXPECT_EQ(Annulees(voisin, CauseAnnulationFairePlace), QStringLiteral("aucune"));
    EXPECT_EQ(Annulees(autreProf, CauseAnnulationFairePlace), QStringLiteral("aucune"));
    EXPECT_EQ(Annulees(j, CauseAnnulationFairePlace), QStringLiteral("aucune")) << "taken over, not cancelled";
    EXPECT_EQ(SubstitutsDe(j), QStringList{QStringLiteral("[5]@13+1/2 [5]")});

    // Once the substitute is gone, nothing stands in gene's place: its cancellation goes.
    ASSERT_TRUE(Edt().RemplacerCours(s, 0));
    EXPECT_EQ(Annulees(gene, CauseAnnulationFairePlace), QStringLiteral("aucune"));
}

TEST_F(FairePlace, UnSubstitutDansLeCheminEstRemplaceEtUnConseilReste) {
    TArticleCours a;
    Cours().InitialiserArticleCours(a);
    a.StatutCours = TypeStatutCours::ConseilDeClasse;
    a.Place = 13;
    a.Duree = 1;
    a.Etat = TypeEtatCours::Pose;
    a.Periode = TypePeriodeCours::SemaineAB;
    a.DomainePotentiel = a.DomaineCours = Semaine(6);
    std::uint32_t conseil = 0;
    ASSERT_FALSE(Cours().CreerArticle(a, conseil));
    Lier(conseil, Prof, durand, Semaine(6));

    const std::uint32_t premier = Edt().CreerSubstitutPlace(voisin, Semaine(6), false, false, true, 1, 13, Semaine(6));
    ASSERT_NE(premier, 0u);
    ecouteur->Entendu.clear();
    const std::uint32_t second = Edt().CreerSubstitutPlace(j, Semaine(6), false, false, true, 1, 13, Semaine(6));
    ASSERT_NE(second, 0u);
    EXPECT_FALSE(Cours().CoursExiste(premier)) << "it stood there on week 6 only";
    EXPECT_TRUE(ecouteur->Entendu.contains(QStringLiteral("remplacement %1 par %2").arg(premier).arg(second)));
    EXPECT_EQ(Texte(Edt().SemainesModifiees(voisin)), QStringLiteral("[]"));
    EXPECT_EQ(Annulees(conseil, CauseAnnulationFairePlace), QStringLiteral("aucune")) << "a council course stays";
    EXPECT_EQ(Annulees(gene, CauseAnnulationFairePlace), QStringLiteral("[6]"));
}

TEST_F(FairePlace, LibererUneRessourceEtEssayerUnePlace) {
    // Only martin is freed at Tuesday place 3 on week 7: his course there goes, durand's stay.
    Edt().FairePlacePourRessource(Prof, martin, true, 0, 1, 13, Semaine(7));
    EXPECT_EQ(Annulees(autreProf, CauseAnnulationFairePlace), QStringLiteral("[7]"));
    EXPECT_EQ(Annulees(gene, CauseAnnulationFairePlace), QStringLiteral("aucune"));
    EXPECT_EQ(Texte(Edt().SemainesModifiees(autreProf)), QStringLiteral("[7]"));

    // Trying j at place 13 on its own weeks is refused (gene and voisin's teacher), at place 30 it fits.
    EXPECT_FALSE(Edt().EssayerFairePlace(j, 13, 0, TDomaine{}));
    EXPECT_TRUE(Edt().EssayerFairePlace(j, 30, 0, TDomaine{}));
    EXPECT_EQ(Annulees(gene, CauseAnnulationFairePlace), QStringLiteral("aucune")) << "a trial cancels nothing";
}

TEST_F(FairePlace, UnRefusNeLaisseRien) {
    const std::uint32_t avant = NombreCours();
    // Without making room, gene is in the way.
    try {
        Edt().CreerSubstitutPlace(j, Semaine(5), false, false, false, 1, 13, Semaine(5));
        ADD_FAILURE() << "not refused";
    } catch (const EErreurPoseSubstitutFairePlace& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Certains cours gênants ne sont pas dépositionnables\r\n"));
        EXPECT_EQ(e.CoursGenants, std::vector<std::uint32_t>{gene});
        EXPECT_EQ(e.PlaceEtDuree.Place, 13u);
    }
    // Making room on a public holiday (Tuesday of week 5): refused after the course was made, and undone.
    ServiceJourFerie() = [](int, double date) { return date == Lundi + 7 * 4 + 1; };
    try {
        Edt().CreerSubstitutPlace(j, Semaine(5), false, false, true, 1, 13, Semaine(5));
        ADD_FAILURE() << "not refused";
    } catch (const EErreurPoseSubstitutFairePlace& e) {
        EXPECT_NE(e.Causes & 0x0400, 0u);
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("Présence de jour férié")));
    }
    EXPECT_EQ(NombreCours(), avant);
    EXPECT_TRUE(SubstitutsDe(j).isEmpty());
    EXPECT_EQ(Annulees(gene, CauseAnnulationFairePlace), QStringLiteral("aucune"));

    // A course past the end of its day by more than one place.
    EXPECT_THROW(Edt().CreerSubstitutPlace(j, Semaine(5), false, false, true, 4, 8, Semaine(5)), ExceptionZef);
    EXPECT_EQ(NombreCours(), avant);
}

TEST_F(FairePlace, UnProfesseurAbsentRefuseSaufSansControles) {
    TOrdreCreerAbsence absence(Absences(), PlaceAn(5, 0), false, ModeFaire, false, durand, Prof, MotifDefaut(),
                               PlaceAn(5, 4 * P + P - 1));
    ASSERT_EQ(absence.Executer(), nullptr);
    const std::uint32_t t = Edt().CreerCoursTemporaire(j, Semaine(5), 1, Semaine(5));
    try {
        Edt().FairePlace(t, Semaine(5), 33, false, TDomaine{}, 0, true, 1);
        ADD_FAILURE() << "not refused";
    } catch (const EErreurPoseSubstitutFairePlace& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Certains profs sont absents"));
    }
    EXPECT_NO_THROW(Edt().FairePlace(t, Semaine(5), 33, true, TDomaine{}, 0, true, 1));
    Edt().SupprimerCoursTemporaire(t);
}

TEST_F(FairePlace, LaReponseDUnOrdreRamenerLeRefus) {
    TOrdreCreerSubstitutPlace ordre(0, j, Semaine(5), Semaine(5), 13, 1, false, false, false);
    EXPECT_EQ(ordre.Executer(), nullptr) << "a refusal is no failure";
    ASSERT_TRUE(ordre.ErreurFairePlace);
    TBinaryFormatter ecrit;
    ordre.EcrireReponse(ecrit);
    QByteArray octets = static_cast<QBuffer*>(ecrit.GetFlux())->data();
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter lu(EEncodage::Windows1252, false, &tampon);
    TOrdreCreerSubstitutPlace relu(0, 0, TDomaine{}, TDomaine{}, 0, 0, false, false, false);
    relu.LireReponse(lu);
    ASSERT_TRUE(relu.ErreurFairePlace);
    EXPECT_EQ(relu.ErreurFairePlace->Causes, ordre.ErreurFairePlace->Causes & 0xFFFF);
    EXPECT_EQ(relu.ErreurFairePlace->CoursGenants, std::vector<std::uint32_t>{gene});
    EXPECT_EQ(relu.ErreurFairePlace->PlaceEtDuree.Place, 13u);
    EXPECT_EQ(Texte(relu.ErreurFairePlace->PlaceEtDuree.Domaine), QStringLiteral("[5]"));
    EXPECT_FALSE(relu.ErreurSansRessource);
    EXPECT_THROW(ordre.ExecuterEtDeclencher(), EErreurPoseSubstitutFairePlace);
    EXPECT_FALSE(ordre.ErreurFairePlace) << "cleared once raised";
}

TEST_F(FairePlace, LesOrdresDeSubstitutVoyagentParIdentsDansLeJournal) {
    for (const char* nom : {"TORDREPOSERSUBSTITUT", "TORDRETROUERSUBSTITUT", "TORDRECREERSUBSTITUTPLACE",
                            "TORDREMODIFIERMATIERESUBSTITUT", "TORDREMODIFIERDOMAINESUBSTITUT",
                            "TORDREPERMANENCESUBSTITUT", "TORDREMODIFIERPONDERATIONSUBSTITUT",
                            "TORDRECOMPACTERSUBSTITUT"})
        EXPECT_NE(TSingletonMetaInfo::Instance().MetaInfoDeNom(QString::fromLatin1(nom)), nullptr) << nom;
    TOrdreCreerSubstitutPlace ordre(0, j, Semaine(5), Semaines(5, 6), 13, 1, true, false, true);
    TBinaryFormatter ecrit;
    ordre.EcrireRequete(ecrit);
    QByteArray octets = static_cast<QBuffer*>(ecrit.GetFlux())->data();
    // Slot, course Ident, two week sets, place, length, three Booleans.
    EXPECT_EQ(octets.size(), 4 + 4 + 8 + 8 + 4 + 4 + 3);
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter lu(EEncodage::Windows1252, false, &tampon);
    TOrdreCreerSubstitutPlace relu(0, 0, TDomaine{}, TDomaine{}, 0, 0, false, false, false);
    relu.LireRequete(lu);
    EXPECT_EQ(relu.CoursNormal, j);
    EXPECT_EQ(Texte(relu.SemainesNormal), QStringLiteral("[5]"));
    EXPECT_EQ(Texte(relu.Semaines), QStringLiteral("[5..6]"));
    EXPECT_EQ(std::tuple(relu.Place, relu.Duree, relu.FairePlace, relu.Permanence, relu.RessourcesLibres),
              std::tuple(13u, 1u, true, false, true));
}

} // namespace cas_SubstitutsParSemaineTest
