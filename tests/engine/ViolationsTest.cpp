// The violations of a timetable: a potential violation's share for a course at a place, the recording of a
// violation with every contributing course, the counts per resource, the tables saved and reopened (and
// their two older layouts), the guarded writes' refusals, the load checks switching everything off, and
// what a deleted course or teacher does to them.
#include "../model/BaseCoursRessourcesTest.h"
#include "../model/BaseTablesRessourcesTest.h"
#include "../model/ImageBaseTest.h"

#include "engine/OrdresZEF_Violation.h"
#include "engine/WinDefViolations.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinViolationPotentielle.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinViolation.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/personnel/OrdresZEF_Professeur.h"

#include <QtCore/QtEndian>
#include <gtest/gtest.h>

namespace cas_ViolationsTest {

using namespace testcoursressources;

class Violations : public EcoleCoursRessources {
protected:
    std::uint32_t ppj = 0;
    std::uint32_t k1 = 0, k2 = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        ppj = infos.PlacesParJour;
        ASSERT_GE(ppj, 6u);
        ASSERT_GE(infos.JoursParSemaine, 3u);
        infos.DomainesFrequences[0] = MasqueDomaine;
        ASSERT_NE(G_Violations(), nullptr) << "the start-up makes the manager";
        // Two courses of martin on day 1: places 0-1 on weeks 1-10, places 3-4 on weeks 5-20.
        k1 = Placer(ppj + 0, Semaines(1, 10));
        k2 = Placer(ppj + 3, Semaines(5, 20));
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
    // Too many hours for martin on day 1 (the whole day, weeks 1 to 52).
    TypeIdentiteViolation Identite(std::uint8_t jour = 1) const {
        TypeIdentiteViolation i{};
        i.GenreRessource = std::uint32_t(Prof);
        i.Ressource = martin;
        i.PremierJour = jour;
        i.DernierJour = jour;
        i.Portee = 4;
        i.Diagnostic = DiagMaximumHoraireRessourceJourneeAB;
        i.Domaine = MasqueDomaine;
        i.PlaceLimite = 0xFFFFFFFFu;
        i.PremierePlace = jour * ppj;
        i.NbPlaces = ppj;
        return i;
    }
    static TNetViolation& TableV() { return *TableViolation(Base()); }
    static TNetRelationViolationCours& TableR() { return *TableRelationViolationCours(Base()); }
    bool Enregistrer(std::uint32_t k, const TViolationPotentielle& p) {
        XiGardeCourant garde(*Cours().Handle());
        Cours().Handle()->XiLire(k);
        return G_Violations()->EnregistrerViolationCoursActif(MasqueDomaine, p, nullptr);
    }
};

TEST_F(Violations, LaPartDUnCoursCompteSesPlacesCommunesSurSesSemaines) {
    TypeIdentiteViolation i = Identite();
    i.PremierePlace = ppj + 1;
    i.NbPlaces = 2;
    const TViolationPotentielle p(i);
    const struct {
        std::uint32_t place, duree;
        int communes;
    } cas[] = {{ppj - 1, 2, 0}, {ppj, 1, 0}, {ppj, 3, 2}, {ppj + 2, 3, 1}, {ppj + 1, 1, 1}, {ppj + 3, 2, 0}};
    for (const auto& c : cas)
        EXPECT_EQ(p.NombrePlacesCommunes(c.place, c.duree), c.communes) << c.place << "+" << c.duree;

    // As placed: the course's own place and its placed weeks within the violation's.
    i.Domaine = Semaines(8, 30);
    TViolationPotentielle q(i);
    Cours().Handle()->XiLire(k1);
    TypeContexteContribution essai;
    std::uint32_t objet = 99;
    TypeEvaluationViolation r;
    ASSERT_TRUE(q.Evaluer(essai, objet, r));
    EXPECT_EQ(essai.Place, ppj);
    EXPECT_EQ(objet, 0u);
    EXPECT_EQ(r.Semaines, Semaines(8, 10));
    EXPECT_EQ(r.Detail[0], 1);
    // From the per-place values: the potential weeks and the place given; a place off the range violates
    // nothing.
    essai = TypeContexteContribution{true, ppj + 4, std::uint8_t(TypePeriodeCours::SemaineAB)};
    EXPECT_FALSE(q.Evaluer(essai, objet, r));
    essai.Place = ppj + 2;
    ASSERT_TRUE(q.Evaluer(essai, objet, r));
    EXPECT_EQ(r.Semaines, Semaines(8, 30));

    // Equality is the key's: the weeks take no part. A kind without a class of its own is the plain one.
    TypeIdentiteViolation autreSemaines = Identite();
    autreSemaines.Domaine = Semaines(1, 2);
    EXPECT_TRUE(TViolationPotentielle(Identite()).EstEgale(TViolationPotentielle(autreSemaines)));
    EXPECT_FALSE(TViolationPotentielle(Identite(1)).EstEgale(TViolationPotentielle(Identite(2))));
    ViderClassesViolations();
    TypeIdentiteViolation site = Identite();
    site.Diagnostic = DiagSitesIncompatiblesDureeTrajet;
    EXPECT_EQ(dynamic_cast<TViolationSite*>(CreerViolationPotentielle(site).get()), nullptr);
    EnregistrerDefViolations();
    EXPECT_NE(dynamic_cast<TViolationSite*>(CreerViolationPotentielle(site).get()), nullptr);
    EXPECT_EQ(dynamic_cast<TViolationMaitreEsclave*>(CreerViolationPotentielle(Identite()).get()), nullptr);
}

TEST_F(Violations, LesGenresComptentALeurFacon) {
    // Two-course rules: the same key with other courses is another violation; the master counts, the slave
    // names its master.
    TypeIdentiteViolation i = Identite();
    i.Diagnostic = DiagSitesIncompatiblesDureeTrajet;
    i.CoursCause1 = k1;
    i.CoursCause2 = k2;
    TViolationSite site(i);
    TypeIdentiteViolation autre = i;
    autre.CoursCause2 = k1;
    EXPECT_TRUE(site.EstEgale(TViolationSite(i)));
    EXPECT_FALSE(site.EstEgale(TViolationSite(autre)));
    TypeContexteContribution essai;
    std::uint32_t objet = 0;
    TypeEvaluationViolation r;
    Cours().Handle()->XiLire(k1);
    EXPECT_TRUE(site.Evaluer(essai, objet, r));
    EXPECT_EQ(std::make_tuple(objet, r.Objet1, r.Objet2, int(r.Detail[0])), std::make_tuple(0u, k2, k2, 1));
    Cours().Handle()->XiLire(k2);
    essai = TypeContexteContribution{};
    EXPECT_TRUE(site.Evaluer(essai, objet, r));
    EXPECT_EQ(std::make_tuple(objet, r.Objet1, r.Semaines), std::make_tuple(k1, 0u, Semaines(5, 20)));

    // Half-days: a course of two places from the last morning place, with a midday break of one place,
    // occupies the morning and the midday of its day.
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    infos.DemiPension.FinMatinee = 4;
    infos.DemiPension.DebutApresMidi = 5;
    i = Identite();
    i.Diagnostic = DiagDemiJourneeTravaillee;
    TViolationRepartitionDemiJournees demiJournees(i);
    TArticleCours c = Cours().Article(k1);
    c.Place = ppj + 3;
    ASSERT_EQ(Cours().ModifierArticle(k1, c), nullptr);
    Cours().Handle()->XiLire(k1);
    essai = TypeContexteContribution{};
    EXPECT_TRUE(demiJournees.Evaluer(essai, objet, r));
    TypeDetailViolation attendu{};
    attendu[3] = 1;
    attendu[4] = 1;
    EXPECT_EQ(r.Detail, attendu);
}

TEST_F(Violations, UnCoursEnViolationEstEnregistreAvecTousSesContributeurs) {
    const TViolationPotentielle p(Identite());
    // Off: nothing is recorded.
    EXPECT_FALSE(G_Violations()->EstActif());
    EXPECT_FALSE(Enregistrer(k1, p));
    EXPECT_EQ(TableV().Nombre(), 0u);

    G_Violations()->Activer(true);
    ASSERT_TRUE(G_Violations()->EstActif());
    ASSERT_EQ(TableV().Nombre(), 1u) << "the default violation alone";
    ASSERT_TRUE(Enregistrer(k1, p));

    const std::vector<std::uint32_t> violations = G_Violations()->ListerViolations();
    ASSERT_EQ(violations.size(), 1u);
    const TArticleViolation v = TableV().Article(violations[0]);
    EXPECT_TRUE(ClesViolationEgales(v.Cle, p.Cle()));
    EXPECT_EQ(v.Cle.Diagnostic, std::uint32_t(DiagMaximumHoraireRessourceJourneeAB));
    EXPECT_EQ(v.DomaineViole, Semaines(1, 10)) << "the weeks of the course recorded";
    // Both courses of the resource contribute: k1 on its weeks, k2 gathered again on the weeks in hand.
    const std::uint32_t r1 = TableR().NumeroRelation(violations[0], k1, 0);
    const std::uint32_t r2 = TableR().NumeroRelation(violations[0], k2, 0);
    ASSERT_NE(r1, 0u);
    ASSERT_NE(r2, 0u);
    EXPECT_EQ(TableR().RelationsDeViolation(violations[0]).size(), 2u);
    EXPECT_EQ(TableR().Article(r1).domcontrib, Semaines(1, 10));
    EXPECT_EQ(TableR().Article(r2).domcontrib, Semaines(5, 10));
    EXPECT_EQ(TableR().Article(r1).NumeroCoursPere, k1);
    for (const int w : {3, 7}) {
        const int attendu = w < 5 ? 1 : 2;
        EXPECT_EQ(v.Contributions[w - 1], attendu) << w;
        EXPECT_EQ(v.Details[w - 1][0], 2 * attendu) << w;
    }
    // With fewer than 3 units on a week, the violation would not remain without either course.
    EXPECT_TRUE(G_Violations()->DomaineViolationSansCours(violations[0], k1) == TDomaine{});
    EXPECT_EQ(G_Violations()->DomaineViolationSansCours(violations[0], 0), Semaines(1, 10));

    // Counts: the violation itself is left out when a course is given; another violation of the kind that
    // only k1 causes is 0 without k1.
    EXPECT_EQ(G_Violations()->NombreViolationsRessource(p.Cle(), MasqueDomaine, 0), 1);
    EXPECT_EQ(G_Violations()->NombreViolationsRessource(p.Cle(), MasqueDomaine, k1), 0);
    EXPECT_EQ(G_Violations()->NombreViolationsRessource(TViolationPotentielle(Identite(2)).Cle(), MasqueDomaine, k1), 0);
    EXPECT_EQ(G_Violations()->NombreViolationsRessource(TViolationPotentielle(Identite(2)).Cle(), MasqueDomaine, 0), 1);
    EXPECT_TRUE(G_Violations()->ExisteViolationChevauchante(p.Cle(), MasqueDomaine, 0));
    EXPECT_FALSE(G_Violations()->ExisteViolationChevauchante(p.Cle(), MasqueDomaine, k1));
    EXPECT_FALSE(G_Violations()->ExisteViolationChevauchante(TViolationPotentielle(Identite(2)).Cle(), MasqueDomaine, 0));
    EXPECT_EQ(G_Violations()->NombreGenresViolationsRessource(Prof, martin, 0, MasqueDomaine), 1);
    EXPECT_EQ(G_Violations()->NombreGenresViolationsRessource(Prof, martin, k1, MasqueDomaine), 0);
    std::vector<std::uint32_t> esclave, comme;
    Cours().Handle()->XiLire(k2);
    G_Violations()->ListerRelationsCours(MasqueDomaine, 0, esclave, comme);
    EXPECT_EQ(comme, std::vector<std::uint32_t>{r2});
    EXPECT_TRUE(esclave.empty());

    // Recording again with the same weeks adds nothing; another limit makes the violation again.
    ASSERT_TRUE(Enregistrer(k1, p));
    EXPECT_EQ(TableV().Article(violations[0]).Contributions[6], 2);
    TypeIdentiteViolation limite = Identite();
    limite.PlaceLimite = ppj + 1;
    limite.Depassement = 2;
    ASSERT_TRUE(Enregistrer(k1, TViolationPotentielle(limite)));
    const std::vector<std::uint32_t> apres = G_Violations()->ListerViolations();
    ASSERT_EQ(apres.size(), 1u);
    EXPECT_EQ(TableV().Article(apres[0]).PlaceLimite, ppj + 1);
    EXPECT_EQ(TableR().RelationsDeViolation(apres[0]).size(), 2u);

    // The traces the load checks' messages end with.
    const QString trace = TableV().TracerViolation(apres[0], {3, 0, 2});
    EXPECT_TRUE(trace.startsWith(QStringLiteral("Violation : N°%1;  diag 4 ").arg(apres[0]))) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral(" %1 jours 1-1 plage journée domaine violé ").arg(martin)))
        << trace.toStdString();
    EXPECT_EQ(TableV().TracerViolation(999, {0}), QStringLiteral("Violation N°999 inconnue"));
    const std::uint32_t relation = TableR().NumeroRelation(apres[0], k2, 0);
    EXPECT_EQ(TableR().TracerRelationViolationCours(relation, {0, 2, 3}),
              QStringLiteral(" N° %1; Cours %2; Violation %3;").arg(relation).arg(k2).arg(apres[0]));
    EXPECT_EQ(TableR().TracerRelationViolationCours(relation, {}, QStringLiteral("x")),
              QStringLiteral("RelationViolationCours x"));

    // Off again: every record goes, the default one included.
    G_Violations()->Activer(false);
    EXPECT_EQ(TableV().Nombre(), 0u);
    EXPECT_EQ(TableR().Nombre(), 0u);
}

TEST_F(Violations, UnManagerTemporaireEnregistreSansToucherLaBase) {
    TGestionViolationsTmp tmp;
    Cours().Handle()->XiLire(k1);
    ASSERT_TRUE(tmp.EnregistrerViolationCours(MasqueDomaine, TViolationPotentielle(Identite()), nullptr));
    EXPECT_EQ(tmp.ListerViolations().size(), 1u);
    EXPECT_EQ(tmp.RelationsDeViolation(tmp.ListerViolations()[0]).size(), 2u);
    EXPECT_EQ(TableV().Nombre(), 0u);
    // Deleting the last relation deletes the violation.
    for (const std::uint32_t r : tmp.RelationsDeViolation(tmp.ListerViolations()[0]))
        EXPECT_TRUE(tmp.SupprimerRelation(r));
    EXPECT_TRUE(tmp.ListerViolations().empty());
}

TEST_F(Violations, LesTablesSurviventALEnregistrementEtALaReouverture) {
    G_Violations()->Activer(true);
    ASSERT_TRUE(Enregistrer(k1, TViolationPotentielle(Identite())));
    const ImageBase avant = Image(Base());
    EXPECT_EQ(TableV().TailleArticle(), TailleArticleFichierViolation);
    EXPECT_EQ(TableR().TailleArticle(), TailleArticleFichierRelationViolationCours);
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    const ImageBase apres = Image(Base());
    for (const QString& nom : {QStringLiteral("VIOLATION"), QStringLiteral("RELATIONVIOLATIONCOURS")})
        EXPECT_TRUE(apres.count(nom) && apres.at(nom) == avant.at(nom)) << nom.toStdString();
    ASSERT_TRUE(G_Violations()->EstActif()) << "the load checks pass";
    const std::vector<std::uint32_t> violations = G_Violations()->ListerViolations();
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(TableV().Article(violations[0]).Cle.Ressource, martin);
    EXPECT_NE(TableR().NumeroRelation(violations[0], k2, 0), 0u);
    EXPECT_EQ(TableR().Article(TableR().NumeroRelation(violations[0], k2, 0)).NumeroCoursPere, k2);
}

TEST_F(Violations, LesEcrituresGardeesRefusentCeQuiNExistePas) {
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(0);
    TArticleViolation defaut{};
    InitialiserViolationParDefaut(defaut);
    std::uint32_t n = 0;
    ASSERT_EQ(CreerViolationAcces(acces, defaut, n), nullptr);
    EXPECT_EQ(CodeErreurAcces(CreerViolationAcces(acces, defaut, n)), CodeAccesViolationReservee);
    TArticleViolation v{};
    v.Cle = TViolationPotentielle(Identite()).Cle();
    v.Cle.Ressource = 9999;
    EXPECT_EQ(CodeErreurAcces(CreerViolationAcces(acces, v, n)), CodeAccesReferenceInvalide);
    v.Cle.Ressource = martin;
    v.DomaineViole = Semaines(1, 2);
    std::uint32_t nv = 0;
    ASSERT_EQ(CreerViolationAcces(acces, v, nv), nullptr);
    TArticleRelationViolationCours r{};
    r.NumeroCours = k1;
    r.NumeroViolation = nv;
    r.NumeroCompliceEsclave = 9999;
    EXPECT_EQ(CodeErreurAcces(CreerRelationViolationCoursAcces(acces, r, n)), CodeAccesReferenceInvalide);
    r.NumeroCompliceEsclave = 0;
    ASSERT_EQ(CreerRelationViolationCoursAcces(acces, r, n), nullptr);
    EXPECT_EQ(TableR().Article(n).NumeroPereCompliceEsclave, 0u);
    EXPECT_NE(CreerRelationViolationCoursAcces(acces, r, n), nullptr) << "one relation per triple";
    // The base manager never deletes the default violation.
    EXPECT_FALSE(G_Violations()->SupprimerViolation(TableV().NumeroViolationParDefaut()));
    // Deleting a violation takes its relations first.
    ASSERT_EQ(SupprimerViolationAcces(acces, nv), nullptr);
    EXPECT_EQ(TableR().Nombre(), 0u);

    // A class with a violation is in use for it.
    ASSERT_TRUE(HandlesClasse[0]->Handle()->XiLire(classeA));
    EXPECT_EQ(UtilisationsClasseCourante(*HandlesClasse[0], 1u << 17), 0u);
    v.Cle.GenreRessource = std::uint32_t(Cla);
    v.Cle.Ressource = classeA;
    ASSERT_EQ(CreerViolationAcces(acces, v, nv), nullptr);
    ASSERT_TRUE(HandlesClasse[0]->Handle()->XiLire(classeA));
    EXPECT_EQ(UtilisationsClasseCourante(*HandlesClasse[0], 1u << 17), 1u << 17);
}

TEST_F(Violations, UnCoursOuUnProfesseurSupprimesEmportentLesViolations) {
    G_Violations()->Activer(true);
    ASSERT_TRUE(Enregistrer(k1, TViolationPotentielle(Identite())));
    // A deleted course with relations switches violations off.
    ASSERT_TRUE(Cours().Handle()->XiLire(k2));
    ASSERT_EQ(SupprimerCoursAcces(AccesEmploiDuTempsDeBase(0)), nullptr);
    EXPECT_FALSE(G_Violations()->EstActif());
    EXPECT_EQ(TableV().Nombre(), 0u);
    EXPECT_EQ(TableR().Nombre(), 0u);

    // A deleted teacher takes its violations and their relations.
    G_Violations()->Activer(true);
    const std::uint32_t k3 = Placer(ppj + 3, Semaines(1, 10));
    ASSERT_TRUE(Enregistrer(k1, TViolationPotentielle(Identite())));
    ASSERT_EQ(TableV().Nombre(), 2u);
    ASSERT_EQ(TableR().RelationsDuCours(k3).size(), 1u);
    HandlesProfesseur[0]->Handle()->XiLire(martin);
    ASSERT_EQ(OrdreSupprimerProfesseur(*HandlesProfesseur[0], false, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(TableV().Nombre(), 1u);
    EXPECT_EQ(TableR().Nombre(), 0u);
    EXPECT_TRUE(G_Violations()->EstActif());
}

// The load checks: a table whose default violation is missing is switched off as the base opens, both
// tables emptied.
TEST_F(Violations, UneViolationSansDefautEteintToutALaReouverture) {
    G_Violations()->Activer(true);
    ASSERT_TRUE(Enregistrer(k1, TViolationPotentielle(Identite())));
    ASSERT_TRUE(TableV().Handle()->XiSupprimerNumero(TableV().NumeroViolationParDefaut()));
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(TableV().Nombre(), 0u);
    EXPECT_EQ(TableR().Nombre(), 0u);
}

// Older layouts: 7-byte week sets widened (versions 12 to 14.0.98); before 12 the records are dropped and a
// rebuild asked for; a resource ident that names nothing is reported.
TEST_F(Violations, LesAnciensFormatsSontConvertisOuReconstruits) {
    std::uint32_t identMartin = 0;
    ASSERT_TRUE(ProfesseursBaseCourante()->IdentDeNumero(martin, identMartin));
    const auto violation = [](std::uint32_t ident, std::uint8_t genre, std::uint32_t ressource) {
        QByteArray o(TailleArticleFichierViolationAvant1500, '\0');
        EcrireU32Test(o, 0, ident);
        o[4] = char(0xFE); // weeks 1 to 7
        o[5] = char(0x01); // week 8
        EcrireU32Test(o, 1104 + 4 * 2, 3); // Contributions of week 3
        EcrireU32Test(o, 1312, 0xFFFFFFFFu);
        o[1320] = char(genre);
        EcrireU32Test(o, 1324, ressource);
        const bool defaut = genre == 1;
        o[1328] = defaut ? 0 : 1;
        o[1329] = defaut ? 6 : 1;
        o[1330] = defaut ? 0 : 4;
        o[1332] = defaut ? 0 : char(DiagMaximumHoraireRessourceJourneeAB);
        return o;
    };
    auto t = TNetViolation::CreerTable(Base(), VersionTest(14), -1);
    LireSectionTest(*t, SectionTest(2, {violation(1, 1, 0), violation(2, std::uint8_t(Prof), identMartin)}));
    ASSERT_EQ(t->Nombre(), 2u);
    TArticleViolation lu{};
    ASSERT_TRUE(t->LireArticle(2, lu));
    EXPECT_EQ(lu.DomaineViole, Semaines(1, 8));
    EXPECT_EQ(std::make_tuple(lu.Cle.Ressource, lu.Cle.PremierJour, lu.Cle.Portee, lu.Contributions[2]),
              std::make_tuple(martin, std::uint8_t(1), std::uint8_t(4), 3));
    ASSERT_TRUE(t->LireArticle(1, lu));
    EXPECT_TRUE(EstViolationParDefaut(lu));

    auto faux = TNetViolation::CreerTable(Base(), VersionTest(14), -1);
    EXPECT_THROW(LireSectionTest(*faux, SectionTest(3, {violation(3, std::uint8_t(Prof), 0xABCDEF)})), ExceptionZef);

    EXPECT_FALSE(G_Violations()->ReconstructionDemandee());
    auto ancien = TNetViolation::CreerTable(Base(), VersionTest(11), -1);
    LireSectionTest(*ancien, SectionTest(2, {violation(1, 1, 0), violation(2, std::uint8_t(Prof), identMartin)}));
    EXPECT_EQ(ancien->Nombre(), 0u);
    auto anciennes = TNetRelationViolationCours::CreerTable(Base(), VersionTest(11), -1);
    QByteArray relation(TailleArticleFichierRelationViolationCoursAvant1500, '\0');
    EcrireU32Test(relation, 0, 1);
    LireSectionTest(*anciennes, SectionTest(1, {relation}));
    EXPECT_EQ(anciennes->Nombre(), 0u);
    EXPECT_TRUE(G_Violations()->ReconstructionDemandee());
    G_Violations()->ReconstruireSiDemande();
    EXPECT_TRUE(G_Violations()->EstActif()) << "the rebuild switches violations on";
    EXPECT_FALSE(G_Violations()->ReconstructionDemandee());
}

// A child course's weeks that the relaxation accepts leave the violation, and that change is stored before
// the relations' weeks are computed from it.
TEST_F(Violations, LesSemainesDUnCoursFilsSontEcritesAvantLesRelations) {
    const std::uint32_t pere = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    TArticleCours p = Cours().Article(pere);
    p.Place = ppj;
    p.Etat = TypeEtatCours::Pose;
    p.DomaineCours = Semaines(1, 10);
    ASSERT_EQ(Cours().ModifierArticle(pere, p), nullptr);
    TArticleCours fils = Cours().Article(k1);
    fils.Parente = TypeParenteCours::CoursFils;
    fils.CoursPere = pere;
    fils.Place = 0;
    ASSERT_EQ(Cours().ModifierArticle(k1, fils), nullptr);
    ASSERT_TRUE(CreerRelationCours(pere, k1));
    // The relaxation accepts a week that one course alone brings about.
    ServicesGestionViolations().AssouplissementAccepte = [](const TJeuDAssouplissements*, const TypeCleViolation&,
                                                              const TypeDetailViolation& detail) {
        return detail[0] <= 2;
    };
    const int jeu = 0;
    G_Violations()->Activer(true);
    XiGardeCourant garde(*Cours().Handle());
    Cours().Handle()->XiLire(k1);
    const bool enregistree = G_Violations()->EnregistrerViolationCoursActif(
        MasqueDomaine, TViolationPotentielle(Identite()), reinterpret_cast<const TJeuDAssouplissements*>(&jeu));
    ServicesGestionViolations().AssouplissementAccepte = {};
    ASSERT_TRUE(enregistree);
    const std::vector<std::uint32_t> violations = G_Violations()->ListerViolations();
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(TableV().Article(violations[0]).DomaineViole, Semaines(5, 10));
    const TArticleRelationViolationCours r = TableR().Article(TableR().NumeroRelation(violations[0], k1, 0));
    EXPECT_EQ(r.NumeroCoursPere, pere);
    EXPECT_EQ(G_Violations()->DomaineViolationSansCours(violations[0], pere), TDomaine{});
    std::vector<std::uint32_t> esclave, comme;
    Cours().Handle()->XiLire(pere);
    G_Violations()->ListerRelationsCours(MasqueDomaine, 0, esclave, comme);
    EXPECT_EQ(comme.size(), 1u) << "a parent reaches its children's relations";
}

// A kind outside the enumeration indexes nothing: the load check switches violations off.
TEST_F(Violations, UnGenreHorsEnumerationEteintLesViolations) {
    G_Violations()->Activer(true);
    ASSERT_TRUE(Enregistrer(k1, TViolationPotentielle(Identite())));
    const std::uint32_t n = G_Violations()->ListerViolations()[0];
    TArticleViolation v = TableV().Article(n);
    v.Cle.Diagnostic = 70;
    ASSERT_TRUE(TableV().Handle()->XiModifierNumero(n, &v));
    EXPECT_NE(VerifierViolationsDeBase(Base()), nullptr);
    EXPECT_EQ(TableV().Nombre(), 0u);
    EXPECT_EQ(TableR().Nombre(), 0u);
    EXPECT_NE(CreerViolationPotentielle(TypeIdentiteViolation{0, 0, 0, 0, 0, 70}), nullptr);
}

TEST_F(Violations, LesOrdresVerifientLeursArguments) {
    EXPECT_EQ(TOrdreActiverViolations(0, 0).Executer(), nullptr);
    EXPECT_TRUE(G_Violations()->EstActif());
    EXPECT_EQ(TOrdreActiverViolations(0, 0).Executer(), nullptr) << "already on: nothing";
    EXPECT_EQ(TableV().Nombre(), 1u);
    const auto nomClasse = [](const IResultat& r) {
        const auto* e = dynamic_cast<const TErreurEmploiDuTemps*>(r.get());
        return e != nullptr ? e->NomClasse() : QString();
    };
    EXPECT_EQ(nomClasse(TOrdreMettreAJourViolations(0, {k1, k2}, MasqueDomaine, 3).Executer()),
              QStringLiteral("TErreurArgumentsInvalides"));
    EXPECT_EQ(TOrdreMettreAJourViolations(0, {k1, k2}, MasqueDomaine, -1).Executer(), nullptr);
    EXPECT_EQ(TOrdreMettreAJourViolations(0, {k1}, TDomaine{}, 3).Executer(), nullptr);
    EXPECT_EQ(nomClasse(TOrdreSupprimerViolation(0, 999).Executer()), QStringLiteral("TErreurArticleInexistant"));
    EXPECT_EQ(nomClasse(TOrdreSupprimerRelationViolationCours(0, 999).Executer()),
              QStringLiteral("TErreurArticleInexistant"));
    ASSERT_TRUE(Enregistrer(k1, TViolationPotentielle(Identite())));
    const std::uint32_t n = G_Violations()->ListerViolations()[0];
    EXPECT_EQ(TOrdreSupprimerViolation(0, n).Executer(), nullptr);
    EXPECT_EQ(TableV().Nombre(), 1u);
    EXPECT_EQ(TableR().Nombre(), 0u);
    EXPECT_EQ(TOrdreActiverViolations(0, 1).Executer(), nullptr);
    EXPECT_FALSE(G_Violations()->EstActif());
    EXPECT_EQ(nomClasse(TOrdreMettreAJourViolations(0, {k1}, MasqueDomaine, -1).Executer()),
              QStringLiteral("TErreurOperationRefusee"));
}

} // namespace cas_ViolationsTest
