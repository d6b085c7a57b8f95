// The violation kinds that count a course's share by the subjects it teaches (subject-couple rules), by
// its teaching weight or by the shortened days of its resource; and the profile of a resource's relaxable
// settings with the mask of the relaxable constraints a base uses.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/ContraintesDemiJournees.h"
#include "engine/ProfilContraintesRessource.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinDefViolations.h"
#include "engine/WinViolationPotentielle.h"
#include "model/cours/WinViolation.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationClasseMatiere.h"

#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

namespace cas_ViolationsMatieresTest {

using namespace testcoursressources;

class ViolationsMatieres : public EcoleCoursRessources {
protected:
    std::uint32_t ppj = 0;
    std::uint32_t fr = 0, maths = 0, hg = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
        ppj = i.PlacesParJour;
        ASSERT_GE(ppj, 6u);
        fr = Matiere("FR");
        maths = Matiere("MATHS");
        hg = Matiere("HG");
    }
    void TearDown() override {
        DJTPourClasse() = {};
        EcoleCoursRessources::TearDown();
    }
    std::uint32_t Matiere(const char* code) {
        TOrdreCreerMatiere creation(*TableMatiere(Base()), QString::fromLatin1(code), QString::fromLatin1(code),
                                    ModeFaire);
        EXPECT_EQ(creation.Executer(), nullptr);
        return creation.GetArticleCree();
    }
    std::uint32_t Regle(std::uint32_t classe, std::uint32_t m1, std::uint32_t m2, TypeIncompatibiliteMatiereClasse g,
                        std::uint32_t max = 0) {
        TNetContrainteMatiereClasse& t = *TableContrainteMatiereClasse(Base());
        IResultat r;
        EXPECT_TRUE(CreerContrainteMatiereClasse(t, classe, m1, m2, g, max, true, false, r));
        return t.NumeroContrainte(classe, m1, m2, g);
    }
    // A course of that subject placed at Place on those weeks.
    std::uint32_t Poser(std::uint32_t matiere, std::uint32_t place, const TDomaine& semaines = MasqueDomaine,
                        std::uint32_t duree = 1) {
        const std::uint32_t n = CreerCours();
        TArticleCours a = Cours().Article(n);
        a.Duree = duree;
        a.Matiere = matiere;
        a.Place = place;
        a.Etat = TypeEtatCours::Pose;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomaineCours = semaines;
        EXPECT_EQ(Cours().ModifierArticle(n, a), nullptr);
        return n;
    }
    // A violation of that kind for the resource over the whole of day 1.
    TypeIdentiteViolation Identite(TypeDiagnostic k, TypeGenreRessource g, std::uint32_t r, std::uint32_t source = 0) const {
        TypeIdentiteViolation i{};
        i.GenreRessource = std::uint32_t(g);
        i.Ressource = r;
        i.PremierJour = 1;
        i.DernierJour = 1;
        i.Portee = 4;
        i.Diagnostic = k;
        i.Source = source;
        i.Domaine = MasqueDomaine;
        i.PlaceLimite = 0xFFFFFFFFu;
        i.PremierePlace = ppj;
        i.NbPlaces = ppj;
        return i;
    }
    // The share of course `cours` as placed.
    TypeEvaluationViolation Part(TViolationPotentielle& v, std::uint32_t cours, std::uint32_t* objet = nullptr) {
        XiGardeCourant garde(*Cours().Handle());
        Cours().Handle()->XiLire(cours);
        TypeContexteContribution essai;
        std::uint32_t o = 0;
        TypeEvaluationViolation r;
        v.Evaluer(essai, o, r);
        if (objet != nullptr) *objet = o;
        return r;
    }
    // The share of course `cours` from the per-place values at Place.
    TypeEvaluationViolation PartA(TViolationPotentielle& v, std::uint32_t cours, std::uint32_t place) {
        XiGardeCourant garde(*Cours().Handle());
        Cours().Handle()->XiLire(cours);
        TypeContexteContribution essai{true, place, std::uint8_t(TypePeriodeCours::SemaineAB)};
        std::uint32_t o = 0;
        TypeEvaluationViolation r;
        v.Evaluer(essai, o, r);
        return r;
    }
};

TEST_F(ViolationsMatieres, ChaqueGenreEstCreeAvecSaClasse) {
    const struct {
        int premier, dernier;
        const std::type_info& classe;
    } cas[] = {
        {14, 14, typeid(TViolationSuccessionMatiere)},
        {15, 19, typeid(TViolationIncompatibiliteMatiere)},
        {20, 20, typeid(TViolationPotentielle)},
        {21, 28, typeid(TViolationCumulMatiere)},
        {33, 36, typeid(TViolationPoidsPedagogiques)},
        {37, 38, typeid(TViolationSite)},
        {54, 54, typeid(TViolationJoursEcourtesGarantis)},
        {55, 55, typeid(TViolationPotentielle)},
    };
    for (const auto& c : cas)
        for (int k = c.premier; k <= c.dernier; ++k) {
            TypeIdentiteViolation i = Identite(TypeDiagnostic(k), Prof, martin);
            const std::unique_ptr<TViolationPotentielle> v = CreerViolationPotentielle(i);
            const TViolationPotentielle& p = *v;
            EXPECT_EQ(typeid(p), c.classe) << "kind " << k;
        }
}

// A forbidden succession counts on the weeks on which the master teaches Matiere1 and the slave Matiere2.
TEST_F(ViolationsMatieres, UneSuccessionCompteLesSemainesOuLesDeuxMatieresSeSuivent) {
    const std::uint32_t regle = Regle(classeA, fr, maths, IncompatibiliteSuccessionInterdite);
    ASSERT_NE(regle, 0u);
    struct Cas {
        const char* nom;
        std::uint32_t matiereMaitre, matiereEsclave;
        std::uint32_t relationMaitre, relationEsclave; // a subject of a teacher relation, 0: none
        TDomaine semainesRelationMaitre, semainesRelationEsclave;
        TDomaine attendu;
    };
    const Cas cas[] = {
        {"par les matières des cours", fr, maths, 0, 0, {}, {}, Semaines(5, 10)},
        {"l'esclave n'enseigne pas Matiere2", fr, hg, 0, 0, {}, {}, {}},
        {"les semaines des relations seules", hg, hg, fr, maths, Semaines(1, 6), Semaines(6, 20), Semaines(6, 6)},
        {"semaines A et semaines B", hg, hg, fr, maths, Semaines(1, 4), Semaines(30, 40), {}},
    };
    for (const Cas& k : cas) {
        const std::uint32_t maitre = Poser(k.matiereMaitre, ppj, Semaines(1, 10));
        const std::uint32_t esclave = Poser(k.matiereEsclave, ppj + 1, Semaines(5, 20));
        Lier(maitre, Cla, classeA);
        Lier(esclave, Cla, classeA);
        Lier(maitre, Prof, martin, k.relationMaitre ? k.semainesRelationMaitre : MasqueDomaine,
             [&](TArticleRelationCoursRessource& r) { r.Matiere = k.relationMaitre ? k.relationMaitre : r.Matiere; });
        Lier(esclave, Prof, martin, k.relationEsclave ? k.semainesRelationEsclave : MasqueDomaine,
             [&](TArticleRelationCoursRessource& r) { r.Matiere = k.relationEsclave ? k.relationEsclave : r.Matiere; });
        TypeIdentiteViolation i = Identite(DiagSuccessionMatiere, Cla, classeA, regle);
        i.CoursCause1 = maitre;
        i.CoursCause2 = esclave;
        TViolationSuccessionMatiere v(i);
        const TypeEvaluationViolation r = Part(v, maitre);
        EXPECT_EQ(r.Semaines, k.attendu) << k.nom;
        EXPECT_EQ(std::make_tuple(r.Objet1, int(r.Detail[0])), std::make_tuple(esclave, 1)) << k.nom;
        // The slave names its master and is counted through it, on the same weeks.
        std::uint32_t objet = 0;
        EXPECT_EQ(Part(v, esclave, &objet).Semaines, k.attendu) << k.nom;
        EXPECT_EQ(objet, maitre) << k.nom;
    }
}

// Placing the slave of a forbidden succession records the violation with the master as contributor.
TEST_F(ViolationsMatieres, UneSuccessionSEnregistreDepuisLEsclave) {
    const std::uint32_t regle = Regle(classeA, fr, maths, IncompatibiliteSuccessionInterdite);
    const std::uint32_t maitre = Poser(fr, ppj, Semaines(1, 10));
    const std::uint32_t esclave = Poser(maths, ppj + 1, Semaines(5, 20));
    Lier(maitre, Cla, classeA);
    Lier(esclave, Cla, classeA);
    TypeIdentiteViolation i = Identite(DiagSuccessionMatiere, Cla, classeA, regle);
    i.CoursCause1 = maitre;
    i.CoursCause2 = esclave;
    const TViolationSuccessionMatiere v(i);
    G_Violations()->Activer(true);
    ASSERT_TRUE(G_Violations()->EstActif());
    {
        XiGardeCourant garde(*Cours().Handle());
        Cours().Handle()->XiLire(esclave);
        ASSERT_TRUE(G_Violations()->EnregistrerViolationCoursActif(MasqueDomaine, v, nullptr));
    }
    const std::vector<std::uint32_t> violations = G_Violations()->ListerViolations();
    ASSERT_EQ(violations.size(), 1u);
    const std::uint32_t r = TableRelationViolationCours(Base())->NumeroRelation(violations[0], maitre, esclave);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(TableRelationViolationCours(Base())->Article(r).domcontrib, Semaines(5, 10));
}

// Cumulative and incompatible subjects: only the weeks on which the course teaches one of the two subjects to
// the violation's resource count; an incompatibility counts a course once, a maximum counts its places.
TEST_F(ViolationsMatieres, LesReglesDeCumulNeComptentQueLesMatieresDuCouple) {
    const std::uint32_t regle = Regle(classeA, fr, maths, IncompatibiliteMaxHJournee, 2);
    ASSERT_NE(regle, 0u);
    struct Cas {
        const char* nom;
        std::uint32_t matiere;
        std::uint32_t relation; // subject of the teacher relation on weeks 1 to 10, 0: none
        TypeGenreRessource genre;
        std::uint32_t ressource;
        TDomaine attendu;
    };
    const Cas cas[] = {
        {"Matiere1", fr, 0, Cla, classeA, MasqueDomaine},
        {"Matiere2 par le professeur", hg, maths, Cla, classeA, Semaines(1, 10)},
        {"aucune matière du couple", hg, 0, Cla, classeA, {}},
        {"une ressource que le cours n'a pas", fr, 0, Cla, classeB, {}},
    };
    for (const Cas& k : cas) {
        const std::uint32_t cours = Poser(k.matiere, ppj + 2, MasqueDomaine, 3);
        Lier(cours, Cla, classeA);
        if (k.relation != 0)
            Lier(cours, Prof, martin, Semaines(1, 10), [&](TArticleRelationCoursRessource& r) { r.Matiere = k.relation; });
        TViolationCumulMatiere cumul(Identite(DiagMaximumHoraireMatiereJourneeAB, k.genre, k.ressource, regle));
        TViolationIncompatibiliteMatiere incompatibles(
            Identite(DiagMatieresIncompatiblesJournee, k.genre, k.ressource, regle));
        const TypeEvaluationViolation c = Part(cumul, cours), i = Part(incompatibles, cours);
        EXPECT_EQ(c.Semaines, k.attendu) << k.nom;
        EXPECT_EQ(i.Semaines, k.attendu) << k.nom;
        EXPECT_EQ(int(c.Detail[0]), 3) << k.nom;
        EXPECT_EQ(int(i.Detail[0]), 1) << k.nom;
    }
    // A course outside the violation's places brings nothing, not even a count of one.
    const std::uint32_t dehors = Poser(fr, 3 * ppj, MasqueDomaine, 2);
    Lier(dehors, Cla, classeA);
    TViolationIncompatibiliteMatiere incompatibles(Identite(DiagMatieresIncompatiblesJournee, Cla, classeA, regle));
    EXPECT_EQ(int(Part(incompatibles, dehors).Detail[0]), 0);
}

// A teaching-weight violation counts the common places times the course's weight for the class.
TEST_F(ViolationsMatieres, LesPoidsPedagogiquesMultiplientLesPlaces) {
    TArticleRelationClasseMatiere rel;
    TNetRelationClasseMatiere::InitialiserArticleRelationClasseMatiere(rel);
    rel.Classe = classeA;
    rel.Matiere = fr;
    rel.Poids = 3;
    std::uint32_t n = 0;
    ASSERT_FALSE(TableRelationClasseMatiere(Base())->CreerArticle(rel, n));
    const std::uint32_t cours = Poser(fr, ppj + 1, MasqueDomaine, 2);
    Lier(cours, Cla, classeA);
    Lier(cours, Prof, martin);
    const struct {
        TypeGenreRessource genre;
        std::uint32_t ressource;
        int nombre;
    } cas[] = {{Cla, classeA, 6}, {Par, partieA1, 6}, {Prof, martin, 0}};
    for (const auto& k : cas) {
        TViolationPoidsPedagogiques v(Identite(DiagPoidsPedagogiquesJournee, k.genre, k.ressource));
        EXPECT_EQ(int(Part(v, cours).Detail[0]), k.nombre) << int(k.genre);
    }
}

// Guaranteed shortened days: a course counts in the first places and in the last places that the settings
// keep free; a course in between, or a resource without settings, brings nothing.
TEST_F(ViolationsMatieres, LesJoursEcourtesComptentLesPremieresEtDernieresPlaces) {
    TNetProfesseur& profs = *ProfesseursBaseCourante();
    TArticleProfesseur p{};
    ASSERT_TRUE(profs.LireArticle(martin, p));
    p.JoursEcourtesMatin = 1;
    p.HeuresEcourteesMatin = 2;
    p.JoursEcourtesApresMidi = 1;
    p.HeuresEcourteesApresMidi = 1;
    ASSERT_EQ(profs.ModifierArticle(martin, p), nullptr);
    TNetClasse& classes = *ClassesBaseCourante();
    TArticleClasse c{};
    ASSERT_TRUE(classes.LireArticle(classeA, c));
    c.JoursEcourtesMatin = 1;
    c.HeuresEcourteesMatin = 1;
    c.JoursEcourtesApresMidi = 0;
    ASSERT_EQ(classes.ModifierArticle(classeA, c), nullptr);
    struct Cas {
        const char* nom;
        TypeGenreRessource genre;
        std::uint32_t ressource;
        std::uint32_t debut, duree; // within day 1
        int tot, tard;              // the day's two bytes; both 0: no weeks
    };
    const Cas cas[] = {
        {"première place", Prof, martin, 1, 1, 1, 0},
        {"entre les deux", Prof, martin, 2, 1, 0, 0},
        {"dernière place", Prof, martin, ppj - 2, 2, 0, 1},
        {"toute la journée", Prof, martin, 0, ppj, 1, 1},
        {"partie de classe: sa classe", Par, partieA1, 0, 1, 1, 0},
        {"partie de classe: pas de fin écourtée", Par, partieA1, ppj - 1, 1, 0, 0},
        {"salle sans réglages", Sal, salle, 0, 1, 0, 0},
    };
    for (const Cas& k : cas) {
        const std::uint32_t cours = CreerCours();
        TArticleCours a = Cours().Article(cours);
        a.Duree = k.duree;
        ASSERT_EQ(Cours().ModifierArticle(cours, a), nullptr);
        TViolationJoursEcourtesGarantis v(Identite(DiagJoursEcourtesGarantis, k.genre, k.ressource));
        const TypeEvaluationViolation r = PartA(v, cours, ppj + k.debut);
        TypeDetailViolation attendu{};
        attendu[2] = std::uint8_t(k.tot);
        attendu[3] = std::uint8_t(k.tard);
        EXPECT_EQ(r.Detail, attendu) << k.nom;
        EXPECT_EQ(TDomaine::NombreSemaines(r.Semaines), k.tot + k.tard == 0 ? 0 : 52) << k.nom;
    }
}

// ---- Profile and mask ----

TEST_F(ViolationsMatieres, LeProfilDUneRessourceSelonSonGenre) {
    TNetProfesseur& profs = *ProfesseursBaseCourante();
    TArticleProfesseur p{};
    ASSERT_TRUE(profs.LireArticle(durand, p));
    p.MaxHeuresParJour = 6;
    p.JoursLibresGarantis = 1;
    p.DemiJoursLibresGarantis = 2;
    p.JoursEcourtesApresMidi = 3;
    ASSERT_EQ(profs.ModifierArticle(durand, p), nullptr);
    TNetClasse& classes = *ClassesBaseCourante();
    TArticleClasse c{};
    ASSERT_TRUE(classes.LireArticle(classeA, c));
    c.TravailEnDemiJournee = true;
    c.MaxHeuresMatin = 4;
    c.MaxMatinsTravailles = 3;
    c.JoursEcourtesMatin = 2;
    c.HeuresEcourteesMatin = 1;
    ASSERT_EQ(classes.ModifierArticle(classeA, c), nullptr);

    TypeProfilContraintesRessource prof{};
    prof.Genre = 0;
    prof.Numero = durand;
    prof.NombreDOccurences = 2;
    prof.MaxHeuresParJour = 6;
    prof.MaxMatinsTravailles = prof.MaxApresMidisTravailles = 8;
    prof.JoursLibresGarantis = 1;
    prof.DemiJoursLibresGarantis = 2;
    prof.NombreHeuresEcourteesAuPlusTot = p.HeuresEcourteesMatin;
    prof.JoursEcourtesAuPlusTardGarantis = 3;
    prof.NombreHeuresEcourteesAuPlusTard = p.HeuresEcourteesApresMidi;
    TypeProfilContraintesRessource classe{};
    classe.Genre = 2;
    classe.Numero = classeA;
    classe.NombreDOccurences = 1;
    classe.TravailEnDemiJournee = 1;
    classe.MaxHeuresMatin = 4;
    classe.MaxMatinsTravailles = 3;
    classe.MaxApresMidisTravailles = c.MaxApresMidisTravailles;
    classe.JoursEcourtesAuPlusTotGarantis = 2;
    classe.NombreHeuresEcourteesAuPlusTot = 1;
    classe.NombreHeuresEcourteesAuPlusTard = c.HeuresEcourteesApresMidi;
    TypeProfilContraintesRessource partie = classe;
    partie.Numero = partieA1;
    TypeProfilContraintesRessource grp{};
    grp.Genre = 1;
    grp.Numero = groupe;
    grp.NombreDOccurences = 1;
    TypeProfilContraintesRessource sal{};
    sal.Genre = 4;
    sal.Numero = salle;
    sal.NombreDOccurences = 1;
    const struct {
        TypeGenreRessource genre;
        std::uint32_t numero;
        TypeProfilContraintesRessource attendu;
    } cas[] = {{Prof, durand, prof},   {Cla, classeA, classe}, {Par, partieA1, partie},
               {Grp, groupe, grp},     {Sal, salle, sal},      {Prof, 9999, TypeProfilContraintesRessource{}}};
    const auto champs = [](const TypeProfilContraintesRessource& x) {
        return std::vector<std::uint32_t>{x.Genre, x.Numero, x.NombreDOccurences, x.TravailEnDemiJournee,
                                          x.MaxHeuresParJour, x.MaxHeuresMatin, x.MaxHeuresApresMidi,
                                          x.MaxMatinsTravailles, x.MaxApresMidisTravailles, x.JoursLibresGarantis,
                                          x.DemiJoursLibresGarantis, x.JoursEcourtesAuPlusTotGarantis,
                                          x.NombreHeuresEcourteesAuPlusTot, x.JoursEcourtesAuPlusTardGarantis,
                                          x.NombreHeuresEcourteesAuPlusTard};
    };
    // The current records stay where they were.
    ASSERT_TRUE(profs.Handle()->XiLire(martin));
    for (const auto& k : cas) {
        TypeProfilContraintesRessource r{};
        r.Numero = 77;
        ProfilDeRessource(k.genre, k.numero, r);
        EXPECT_EQ(champs(r), champs(k.attendu)) << int(k.genre) << " " << k.numero;
    }
    EXPECT_EQ(profs.Handle()->XiNumeroCourant(), martin);
}

TEST_F(ViolationsMatieres, LeMasqueDesContraintesAssouplissablesDeLaBase) {
    TypeMasqueContraintesAssouplissables m{};
    m.fill(0xFF);
    MasqueContraintesAssouplissables(m);
    EXPECT_EQ(m, (TypeMasqueContraintesAssouplissables{0, 0, 0})) << "new teachers and classes limit nothing";

    TNetProfesseur& profs = *ProfesseursBaseCourante();
    TNetClasse& classes = *ClassesBaseCourante();
    const std::uint32_t classeDefaut = classes.NumeroDeClasseParDefaut();
    const auto prof = [&](std::uint32_t n, const std::function<void(TArticleProfesseur&)>& f) {
        return [&profs, n, f] {
            TArticleProfesseur a{};
            ASSERT_TRUE(profs.LireArticle(n, a));
            f(a);
            ASSERT_EQ(profs.ModifierArticle(n, a), nullptr);
        };
    };
    const auto classe = [&](std::uint32_t n, const std::function<void(TArticleClasse&)>& f) {
        return [&classes, n, f] {
            TArticleClasse a{};
            ASSERT_TRUE(classes.LireArticle(n, a));
            f(a);
            ASSERT_EQ(classes.ModifierArticle(n, a), nullptr);
        };
    };
    // Each step adds to the base; the mask is the union so far.
    const struct {
        const char* nom;
        std::function<void()> changer;
        std::uint16_t familles;
        std::uint8_t couples;
    } cas[] = {
        {"le professeur par défaut ne compte pas", prof(profs.NumeroDeProfesseurParDefaut(),
                                                        [](TArticleProfesseur& a) { a.MaxHeuresParJour = 5; }),
         0, 0},
        {"le professeur non désigné ne compte pas", [&] {
             const std::uint32_t n = profs.NumeroDeProfesseurNonDesigne();
             ASSERT_NE(n, 0u);
             prof(n, [](TArticleProfesseur& a) { a.MaxHeuresParJour = 5; })();
         },
         0, 0},
        {"la classe par défaut ne compte pas", classe(classeDefaut, [](TArticleClasse& a) { a.MaxHeuresParJour = 5; }),
         0, 0},
        {"les règles par défaut ne comptent pas",
         [&] { Regle(0, fr, maths, IncompatibiliteMemeDemiJournee); }, 0, 0},
        {"heures écourtées sans jours", prof(martin, [](TArticleProfesseur& a) { a.HeuresEcourteesMatin = 2; }), 0, 0},
        {"demi-journées d'une classe sans l'interrupteur",
         classe(classeA, [](TArticleClasse& a) { a.TravailEnDemiJournee = true; }), 0, 0},
        {"maximum par jour", prof(martin, [](TArticleProfesseur& a) { a.MaxHeuresParJour = 5; }), 0x0001, 0},
        {"maximum le matin", prof(durand, [](TArticleProfesseur& a) { a.MaxHeuresApresMidi = 3; }), 0x0003, 0},
        {"jours libres", prof(durand, [](TArticleProfesseur& a) { a.JoursLibresGarantis = 1; }), 0x0007, 0},
        {"demi-jours libres", prof(durand, [](TArticleProfesseur& a) { a.DemiJoursLibresGarantis = 1; }), 0x000F, 0},
        {"matins travaillés", prof(martin, [](TArticleProfesseur& a) { a.MaxApresMidisTravailles = 4; }), 0x001F, 0},
        {"jours écourtés", prof(martin, [](TArticleProfesseur& a) { a.JoursEcourtesMatin = 1; }), 0x003F, 0},
        {"classe: maximum par jour", classe(classeB, [](TArticleClasse& a) { a.MaxHeuresParJour = 6; }), 0x007F, 0},
        {"classe: maximum l'après-midi", classe(classeB, [](TArticleClasse& a) { a.MaxHeuresApresMidi = 3; }), 0x00FF, 0},
        {"l'interrupteur des demi-journées", [] { DJTPourClasse() = [] { return true; }; }, 0x01FF, 0},
        {"poids par jour", [] { InfosBaseDeSlot(0).InfoPoids.PoidsJournee = 4; }, 0x03FF, 0},
        {"poids le matin", [] { InfosBaseDeSlot(0).InfoPoids.PoidsMatin = 2; }, 0x07FF, 0},
        {"classe: jours écourtés", classe(classeB, [](TArticleClasse& a) {
             a.JoursEcourtesApresMidi = 1;
             a.HeuresEcourteesApresMidi = 1;
         }),
         0x0FFF, 0},
        {"une succession interdite", [&] { Regle(classeA, fr, maths, IncompatibiliteSuccessionInterdite); }, 0x0FFF,
         0x08},
        {"un maximum par jour", [&] { Regle(classeB, maths, hg, IncompatibiliteMaxHJournee, 2); }, 0x0FFF, 0x28},
    };
    for (const auto& k : cas) {
        k.changer();
        MasqueContraintesAssouplissables(m);
        EXPECT_EQ(FamillesDuMasque(m), k.familles) << k.nom;
        EXPECT_EQ(m[2], k.couples) << k.nom;
    }
}

} // namespace cas_ViolationsMatieresTest
