// The resources of courses: a resource added or removed on a set of weeks, course by course (a refusal
// undoes that course only), a co-taught course split so that a change on half of the year leaves the
// other half as it was, groups that replace their components, teachers with several occurrences, the
// weeks of one relation and the subject of a teacher in a course.
#include "BaseCoursRessourcesTest.h"

#include "model/calendrier/WinPeriode.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresRessourcesCours.h"
#include "model/cours/WinRelationCours.h"
#include "app/Demarrage.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ressources/WinMatiere.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QBuffer>

namespace cas_OrdresRessourcesCoursTest {

using namespace testcoursressources;

class RessourcesCours : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TArticlePeriode p{};
        for (const auto& [nom, semaines] : {std::pair{QStringLiteral("S1"), Semaines(1, 26)},
                                            std::pair{QStringLiteral("S2"), Semaines(27, 52)}}) {
            InitialiserPeriodeAnneeComplete(p);
            p.Libelle = nom;
            p.LibelleRacine = nom;
            p.Abreviation = nom;
            p.DomainePeriode = semaines;
            std::uint32_t n = 0;
            EXPECT_FALSE(TablePeriode(Base())->CreerArticle(p, n));
        }
    }
    void TearDown() override {
        StructureCoursRessources() = {};
        AnalyseConflitsCours() = nullptr;
        EcoleCoursRessources::TearDown();
    }
    static std::uint64_t Mot(const TDomaine& d) { return MotDomaine(d) & MotMasqueDomaine; }
    // The weeks of each relation of (kind, resource) in the course, in relation order.
    std::vector<std::uint64_t> SemainesDe(std::uint32_t cours, TypeGenreRessource genre,
                                          std::uint32_t ressource) {
        std::vector<std::uint64_t> r;
        Relations().ParcourirRelationsDeCours(cours,
                                              [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
                                                  if (a.GenreRessource == genre && a.Composante == ressource)
                                                      r.push_back(Mot(a.DomaineRelation));
                                                  return false;
                                              });
        return r;
    }
    static std::uint32_t Masque(const TypeRefusMultiple& refus) {
        return TEmploiDuTemps::MasqueDesRefus(refus);
    }
};

TEST_F(RessourcesCours, UnRefusNAnnuleQueSonCoursEtLesAutresSontChanges) {
    const std::uint32_t deja = CreerCours();
    const std::uint32_t autre = CreerCours();
    Lier(deja, Prof, martin);
    Lier(deja, Sal, salle, Semaines(1, 10));
    TOrdreModifierRessourcesCours ordre(0, {deja, autre, 9999}, Prof, {}, {martin}, MasqueDomaine, 0);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_EQ(Masque(ordre.Refus), (1u << 19) | (1u << 1));
    EXPECT_EQ(SemainesDe(deja, Prof, martin), std::vector<std::uint64_t>{MotMasqueDomaine});
    EXPECT_EQ(SemainesDe(autre, Prof, martin), std::vector<std::uint64_t>{MotMasqueDomaine});

    // A room on part of the weeks is extended to the weeks asked.
    TOrdreModifierRessourcesCours etendre(0, {deja}, Sal, {}, {salle}, MasqueDomaine, 0);
    EXPECT_FALSE(etendre.Executer());
    EXPECT_TRUE(etendre.Refus.empty());
    EXPECT_EQ(SemainesDe(deja, Sal, salle), std::vector<std::uint64_t>{MotMasqueDomaine});
    // A class whose part is in the course is there already.
    Lier(autre, Par, partieA1);
    TOrdreModifierRessourcesCours classe(0, {autre}, Cla, {}, {classeA}, MasqueDomaine, 0);
    EXPECT_FALSE(classe.Executer());
    EXPECT_EQ(Masque(classe.Refus), 1u << 19);
    EXPECT_TRUE(SemainesDe(autre, Cla, classeA).empty());
}

TEST_F(RessourcesCours, RetirerUneDesDeuxOccurrencesRaccourcitUneSeuleRelation) {
    const std::uint32_t cours = CreerCours();
    Lier(cours, Prof, durand);
    Lier(cours, Prof, durand);
    TOrdreModifierRessourcesCours ordre(0, {cours}, Prof, {durand}, {}, Semaines(1, 26), 0);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_TRUE(ordre.Refus.empty());
    EXPECT_EQ(SemainesDe(cours, Prof, durand),
              (std::vector<std::uint64_t>{Mot(Semaines(27, 52)), MotMasqueDomaine}));

    // The whole year: the relation goes.
    TOrdreModifierRessourcesCours tout(0, {cours}, Prof, {durand}, {}, MasqueDomaine, 0);
    EXPECT_FALSE(tout.Executer());
    EXPECT_EQ(SemainesDe(cours, Prof, durand).size(), 1u);
}

TEST_F(RessourcesCours, UnGroupeRemplaceSesComposantesDansLeCours) {
    const std::uint32_t cours = CreerCours();
    Lier(cours, Cla, classeB);
    Lier(cours, Par, partieA1);
    TOrdreModifierRessourcesCours ordre(0, {cours}, Grp, {}, {groupe}, MasqueDomaine, 0);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_TRUE(ordre.Refus.empty());
    EXPECT_EQ(SemainesDe(cours, Grp, groupe), std::vector<std::uint64_t>{MotMasqueDomaine});
    // Each component is in the course once, with the group.
    EXPECT_EQ(SemainesDe(cours, Cla, classeB), std::vector<std::uint64_t>{MotMasqueDomaine});
    EXPECT_EQ(SemainesDe(cours, Par, partieA1), std::vector<std::uint64_t>{MotMasqueDomaine});

    // Added again: already there.
    TOrdreModifierRessourcesCours encore(0, {cours}, Grp, {}, {groupe}, MasqueDomaine, 0x08);
    EXPECT_FALSE(encore.Executer());
    EXPECT_EQ(Masque(encore.Refus), 1u << 19);
}

TEST_F(RessourcesCours, UnCoursEnCoEnseignementEstSepareEtGardeSesDeuxProfesseurs) {
    const std::uint32_t dupont = CreerProfesseur(QStringLiteral("DUPONT"), 1);
    const std::uint32_t cours = CreerCours();
    TArticleCours a = Cours().Article(cours);
    a.CoEnseignement = true;
    a.IdentifiantCours = 77;
    ASSERT_FALSE(Cours().ModifierArticle(cours, a));
    Lier(cours, Prof, martin);
    Lier(cours, Prof, durand);

    // Removing one of two teachers is refused (15) and nothing moves.
    const std::uint32_t nombre = Cours().Nombre();
    TOrdreModifierRessourcesCours retirer(0, {cours}, Prof, {martin}, {}, Semaines(1, 26), 0);
    EXPECT_FALSE(retirer.Executer());
    EXPECT_EQ(Masque(retirer.Refus), 1u << 15);
    EXPECT_EQ(Cours().Nombre(), nombre);
    EXPECT_EQ(SemainesDe(cours, Prof, martin), std::vector<std::uint64_t>{MotMasqueDomaine});

    // Replacing one on the first half: the course keeps that half with the new teacher, a copy keeps
    // the other half with the old one.
    TOrdreModifierRessourcesCours remplacer(0, {cours}, Prof, {martin}, {dupont}, Semaines(3, 3), 0);
    EXPECT_FALSE(remplacer.Executer());
    EXPECT_TRUE(remplacer.Refus.empty());
    ASSERT_EQ(Cours().Nombre(), nombre + 1);
    std::uint32_t copie = 0;
    for (const std::uint32_t n : Cours().Handle()->XiListerNumeros(1))
        if (n != cours && Cours().Article(n).IdentifiantCours == 77) copie = n;
    ASSERT_NE(copie, 0u);
    EXPECT_EQ(Mot(Cours().Article(cours).DomainePotentiel), Mot(Semaines(1, 26)));
    EXPECT_TRUE(SemainesDe(cours, Prof, martin).empty());
    EXPECT_EQ(SemainesDe(cours, Prof, dupont), std::vector<std::uint64_t>{Mot(Semaines(1, 26))});
    EXPECT_EQ(SemainesDe(copie, Prof, martin), std::vector<std::uint64_t>{Mot(Semaines(27, 52))});
    EXPECT_TRUE(SemainesDe(copie, Prof, dupont).empty());
    EXPECT_EQ(SemainesDe(copie, Prof, durand), std::vector<std::uint64_t>{Mot(Semaines(27, 52))});
}

TEST_F(RessourcesCours, LesSemainesDUneRelationEtLaMatiereDUnProfesseur) {
    const std::uint32_t cours = CreerCours();
    const std::uint32_t relation = Lier(cours, Prof, martin);
    TOrdreSetDomaineRelationCoursRessource moitie(0, relation, Semaines(30, 30), {}, 0);
    EXPECT_FALSE(moitie.Executer());
    EXPECT_EQ(moitie.Reponse, 0u);
    EXPECT_EQ(Mot(Relations().Article(relation).DomaineRelation), Mot(Semaines(27, 52)));
    TOrdreSetDomaineRelationCoursRessource vide(0, relation, TDomaine{}, {}, 0);
    EXPECT_FALSE(vide.Executer());
    EXPECT_FALSE(Relations().RelationCoursRessourceExiste(relation));
    TOrdreSetDomaineRelationCoursRessource absente(0, relation, MasqueDomaine, {}, 0);
    EXPECT_EQ(absente.Executer()->GetMessage(), QStringLiteral("TErreurArticleInexistant"));

    TNetMatiere& matieres = *TableDeSlot(HandlesMatiere, 0);
    TArticleMatiere m{};
    matieres.InitialiserArticleMatiere(m);
    m.Code = QStringLiteral("HG");
    m.Libelle = QStringLiteral("HG");
    std::uint32_t matiere = 0;
    ASSERT_FALSE(matieres.CreerArticle(m, matiere));
    TOrdreModifierMatiereProfDansCours hors(0, cours, martin, matiere);
    EXPECT_FALSE(hors.Executer());
    EXPECT_EQ(hors.Reponse, MasqueProfesseurHorsCours);
    const std::uint32_t autre = Lier(cours, Prof, durand);
    TOrdreModifierMatiereProfDansCours dedans(0, cours, durand, matiere);
    EXPECT_FALSE(dedans.Executer());
    EXPECT_EQ(dedans.Reponse, 0u);
    EXPECT_EQ(Relations().Article(autre).Matiere, matiere);
    TOrdreModifierMatiereProfDansCours sansMatiere(0, cours, durand, 9999);
    EXPECT_EQ(sansMatiere.Executer()->GetMessage(), QStringLiteral("TErreurArticleInexistant"));
}

TEST_F(RessourcesCours, LaRequeteNommeLesRessourcesParIdents) {
    const std::uint32_t cours = CreerCours();
    TOrdreModifierRessourcesCours ordre(0, {cours}, Prof, {durand}, {martin}, Semaines(1, 26), 0x20);
    TBinaryFormatter ecriture;
    ordre.EcrireRequete(ecriture);
    QByteArray octets = static_cast<QBuffer*>(ecriture.GetFlux())->data();
    // Slot, one course, Genre, one removed, one added, weeks, options.
    ASSERT_EQ(octets.size(), 4 + 8 + 4 + 8 + 8 + 8 + 1);
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter lecture(EEncodage::Windows1252, false, &tampon);
    TOrdreModifierRessourcesCours relu(0, {}, Sal, {}, {}, TDomaine{}, 0);
    relu.LireRequete(lecture);
    EXPECT_EQ(relu.Cours, std::vector<std::uint32_t>{cours});
    EXPECT_EQ(relu.Genre, Prof);
    EXPECT_EQ(relu.Retires, std::vector<std::uint32_t>{durand});
    EXPECT_EQ(relu.Ajoutes, std::vector<std::uint32_t>{martin});
    EXPECT_EQ(Mot(relu.Domaine), Mot(Semaines(1, 26)));
    EXPECT_EQ(relu.Options, 0x20);
}

} // namespace cas_OrdresRessourcesCoursTest

namespace cas_OrdresRessourcesCoursTest {

TEST_F(RessourcesCours, UneClasseAjouteeParLeTempsDonneSonCalendrierAuCours) {
    const std::uint32_t cours = CreerCours();
    TNetCalendrier& calendriers = *TableDeSlot(HandlesCalendrier, 0);
    TArticleCalendrier cal{};
    cal.Libelle = QStringLiteral("Lycée");
    cal.Rang = 7;
    std::uint32_t calendrier = 0;
    ASSERT_FALSE(calendriers.CreerArticle(cal, calendrier));
    TNetClasse& classes = *TableDeSlot(HandlesClasse, 0);
    TArticleClasse classe = classes.Article(classeA);
    classe.Calendrier = calendrier;
    ASSERT_FALSE(classes.ModifierArticle(classeA, classe));
    ASSERT_EQ(CalendrierDeRessource(Cla, classeA), calendrier);
    ASSERT_NE(calendrier, Cours().Article(cours).Calendrier);
    TypeRefusMultiple refus;
    ModifierRessourcesCours(TEmploiDuTemps::DeBase(0), {cours}, Cla, {}, {classeA}, MasqueDomaine, 0, refus);
    EXPECT_TRUE(refus.empty());
    EXPECT_EQ(SemainesDe(cours, Cla, classeA), std::vector<std::uint64_t>{MotMasqueDomaine});
    EXPECT_EQ(Cours().Article(cours).Calendrier, calendrier);

    // The weeks of one relation through the timetable object; a relation that is gone fails (30).
    const std::uint32_t relation = Relations().NumeroRelationCoursRessource(cours, Cla, classeA);
    EXPECT_EQ(SetDomaineRelationCoursRessource(TEmploiDuTemps::DeBase(0), relation, TDomaine{}, {}, 0), 0u);
    EXPECT_FALSE(Relations().RelationCoursRessourceExiste(relation));
    EXPECT_EQ(SetDomaineRelationCoursRessource(TEmploiDuTemps::DeBase(0), relation, MasqueDomaine, {}, 0),
              0x40000000u);
}

} // namespace cas_OrdresRessourcesCoursTest

namespace cas_OrdresRessourcesCoursTest {

TEST_F(RessourcesCours, UnFilsQuiChangeDeProfesseurLeDonneAuPereQuiRendLAncien) {
    const auto creer = [&](TypeParenteCours parente, std::uint32_t pere) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Duree = 2;
        a.DomainePotentiel = MasqueDomaine;
        a.Parente = parente;
        a.CoursPere = pere;
        a.Place = 0xFFFF;
        a.Etat = TypeEtatCours::APoser;
        Cours().Courant() = a;
        EXPECT_FALSE(CreerCoursAcces(AccesEmploiDuTempsDeBase(0)));
        return Cours().Handle()->XiNumeroCourant();
    };
    const std::uint32_t pere = creer(TypeParenteCours::CoursPere, 0);
    const std::uint32_t fils = creer(TypeParenteCours::CoursFils, pere);
    const std::uint32_t autreFils = creer(TypeParenteCours::CoursFils, pere);
    Lier(pere, Prof, martin);
    Lier(fils, Prof, martin);
    Lier(autreFils, Prof, CreerProfesseur(QStringLiteral("DUPONT"), 1));

    // Adding a second teacher to a child is refused (16).
    TOrdreModifierRessourcesCours ajout(0, {fils}, Prof, {}, {durand}, MasqueDomaine, 0);
    EXPECT_FALSE(ajout.Executer());
    EXPECT_EQ(Masque(ajout.Refus), 1u << 16);

    TOrdreModifierRessourcesCours remplacer(0, {fils}, Prof, {martin}, {durand}, MasqueDomaine, 0x04);
    EXPECT_FALSE(remplacer.Executer());
    EXPECT_TRUE(remplacer.Refus.empty());
    EXPECT_TRUE(SemainesDe(fils, Prof, martin).empty());
    EXPECT_EQ(SemainesDe(fils, Prof, durand), std::vector<std::uint64_t>{MotMasqueDomaine});
    // The parent holds what its children hold.
    EXPECT_EQ(SemainesDe(pere, Prof, durand), std::vector<std::uint64_t>{MotMasqueDomaine});
    EXPECT_TRUE(SemainesDe(pere, Prof, martin).empty());
}

} // namespace cas_OrdresRessourcesCoursTest

namespace cas_OrdresRessourcesCoursTest {

TEST_F(RessourcesCours, UnNouveauProfesseurDuPereAUnFilsEtLePereRedevientSimpleQuandIlPartAvecLui) {
    const auto creer = [&](TypeParenteCours parente, std::uint32_t pere) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Duree = 2;
        a.DomainePotentiel = MasqueDomaine;
        a.Parente = parente;
        a.CoursPere = pere;
        a.Place = 0xFFFF;
        a.Etat = TypeEtatCours::APoser;
        Cours().Courant() = a;
        EXPECT_FALSE(CreerCoursAcces(AccesEmploiDuTempsDeBase(0)));
        return Cours().Handle()->XiNumeroCourant();
    };
    std::vector<std::uint32_t> enSimple;
    StructureCoursRessources().CreerCoursFils = [&](int, std::uint32_t pere, TypePeriodeCours) {
        return creer(TypeParenteCours::CoursFils, pere);
    };
    StructureCoursRessources().CoursPereEnSimple = [&](int, std::uint32_t pere) {
        enSimple.push_back(pere);
        return 0u;
    };
    const std::uint32_t pere = creer(TypeParenteCours::CoursPere, 0);
    const std::uint32_t premier = creer(TypeParenteCours::CoursFils, pere);
    Lier(pere, Prof, martin);
    Lier(premier, Prof, martin);

    TOrdreModifierRessourcesCours ajout(0, {pere}, Prof, {}, {durand}, MasqueDomaine, 0);
    EXPECT_FALSE(ajout.Executer());
    EXPECT_TRUE(ajout.Refus.empty());
    const std::vector<std::uint32_t> fils = CoursFilsSelonLiens(Base(), pere);
    ASSERT_EQ(fils.size(), 2u);
    EXPECT_EQ(SemainesDe(fils[1], Prof, durand), std::vector<std::uint64_t>{MotMasqueDomaine});

    // The teacher leaves the parent: the child he taught goes, and the parent has one teacher left.
    const std::uint32_t relation = Relations().NumeroRelationCoursRessource(pere, Prof, durand);
    TOrdreSetDomaineRelationCoursRessource retrait(0, relation, TDomaine{}, {}, 0);
    EXPECT_FALSE(retrait.Executer());
    EXPECT_EQ(retrait.Reponse, 0u);
    EXPECT_EQ(CoursFilsSelonLiens(Base(), pere), std::vector<std::uint32_t>{premier});
    EXPECT_EQ(enSimple, std::vector<std::uint32_t>{pere});
}

} // namespace cas_OrdresRessourcesCoursTest

namespace cas_OrdresRessourcesCoursTest {

TEST_F(RessourcesCours, UneRessourceOccupeeAilleursEstRefuseeSelonLaRaisonDuConflit) {
    const std::uint32_t cours = CreerCours();
    TArticleCours a = Cours().Article(cours);
    a.Etat = TypeEtatCours::Pose;
    a.Place = 4;
    ASSERT_FALSE(Cours().ModifierArticle(cours, a));
    std::uint16_t conflits = 0;
    bool dejaDansLeCours = false;
    AnalyseConflitsCours() = [&](int, std::uint32_t c, const TDomaine&, std::uint16_t options) {
        EXPECT_EQ(options, 1620);
        dejaDansLeCours = Relations().NumeroRelationCoursRessource(c, Sal, salle) != 0;
        return conflits;
    };
    struct Cas {
        std::uint16_t conflits;
        std::uint32_t refus;
    };
    for (const Cas c : {Cas{1u << 4, 1u << 19}, Cas{(1u << 4) | (1u << 2), (1u << 12) | (1u << 19)},
                        Cas{1u << 9, 1u << 12}}) {
        SCOPED_TRACE(c.conflits);
        conflits = c.conflits;
        TOrdreModifierRessourcesCours ordre(0, {cours}, Sal, {}, {salle}, MasqueDomaine, 0);
        EXPECT_FALSE(ordre.Executer());
        EXPECT_EQ(Masque(ordre.Refus), c.refus);
        EXPECT_TRUE(dejaDansLeCours);
        EXPECT_TRUE(SemainesDe(cours, Sal, salle).empty());
    }
    conflits = 0;
    TOrdreModifierRessourcesCours libre(0, {cours}, Sal, {}, {salle}, MasqueDomaine, 0);
    EXPECT_FALSE(libre.Executer());
    EXPECT_TRUE(libre.Refus.empty());
    EXPECT_EQ(SemainesDe(cours, Sal, salle), std::vector<std::uint64_t>{MotMasqueDomaine});
}

} // namespace cas_OrdresRessourcesCoursTest

namespace cas_OrdresRessourcesCoursTest {

TEST_F(RessourcesCours, UnOrdreDUnAutreEmplacementLitEtEcritSaBaseSeulement) {
    ObtenirNetBase(1)->CreerNouvelleBase(dossier.filePath(QStringLiteral("autre.zef")));
    AffecterBaseCourante(1);
    const std::uint32_t prof = CreerProfesseur(QStringLiteral("LEGRAND"), 1);
    TNetCours& cours1 = *TableCours(*ObtenirNetBase(1));
    TArticleCours a;
    cours1.InitialiserArticleCours(a);
    a.Duree = 1;
    a.DomainePotentiel = MasqueDomaine;
    std::uint32_t cours = 0;
    ASSERT_FALSE(cours1.CreerArticle(a, cours));
    AffecterBaseCourante(0);
    const std::uint32_t relationsBase0 = Relations().Nombre();

    TOrdreModifierRessourcesCours ordre(1, {cours}, Prof, {}, {prof}, MasqueDomaine, 0);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_TRUE(ordre.Refus.empty());
    EXPECT_EQ(NumeroBaseCourante(), 0);
    EXPECT_EQ(Relations().Nombre(), relationsBase0);
    EXPECT_NE(
        TableRelationCoursRessource(*ObtenirNetBase(1))->NumeroRelationCoursRessource(cours, Prof, prof), 0u);
}

} // namespace cas_OrdresRessourcesCoursTest

namespace cas_OrdresRessourcesCoursTest {

// The program's start-up gives the resource orders the family operations: a new teacher of a parent
// course teaches in a child of its own.
TEST_F(RessourcesCours, UnNouveauProfesseurDUnCoursPereEnseigneDansUnFils) {
    DemarrerProgramme();
    ASSERT_TRUE(StructureCoursRessources().CreerCoursFils);
    ASSERT_TRUE(StructureCoursRessources().CoursPereEnSimple);
    const std::uint32_t pere = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    Lier(pere, Prof, martin);
    TOrdreModifierRessourcesCours ordre(0, {pere}, Prof, {}, {durand}, MasqueDomaine, 0);
    EXPECT_FALSE(ordre.Executer());
    EXPECT_TRUE(ordre.Refus.empty());
    const std::vector<std::uint32_t> fils = TableRelationCours(Base())->CoursFilsDe(pere);
    ASSERT_EQ(fils.size(), 1u);
    EXPECT_EQ(SemainesDe(fils.front(), Prof, durand).size(), 1u);
}

} // namespace cas_OrdresRessourcesCoursTest
