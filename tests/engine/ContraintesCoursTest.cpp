// The course constraint set on a small school: which resources each group sees (groups never, a class
// through the parts its sessions use, room groups around a room), which other courses the indirect
// constraints meet (linked resources, weeks, exclusions, states, statuses, sessions of an unplaced
// parent), the table of the other courses' places, the violation handle and the modes of an evaluation.
// Two small constraints written here plug into the set as the real ones do.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/ContraintesCours.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace cas_ContraintesCoursTest {

using namespace testcoursressources;

// What a direct constraint of a resource saw.
struct VueRessource {
    TypeGenreRessource Genre;
    std::uint32_t Ressource;
    std::uint32_t Occurrences;
    std::vector<std::uint32_t> Matieres;
    bool operator<(const VueRessource& o) const {
        return std::tie(Genre, Ressource) < std::tie(o.Genre, o.Ressource);
    }
};

class TContrainteVueRessource : public TContrainteCours {
public:
    TContrainteVueRessource(TypeDiagnostics d, std::vector<VueRessource>& vues)
        : TContrainteCours(d, DiagAucun), vues_(vues) {}
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override {
        TContrainteCours::Appliquer(Valeurs, Domaine);
        const TContexteContraintesCours& c = *ContexteCours();
        vues_.push_back({TypeGenreRessource(c.GenreRessource), c.Ressource, c.NbOccurrences,
                         const_cast<TContexteContraintesCours&>(c).Matieres()});
    }

private:
    std::vector<VueRessource>& vues_;
};

// A small non-simultaneity: every start of the course under test whose span meets the other course is
// refused, on the weeks both share.
class TContrainteOccupeTest : public TContrainteIndirecteCours {
public:
    explicit TContrainteOccupeTest(std::vector<std::uint32_t>* autres = nullptr)
        : TContrainteIndirecteCours(DiagnosticsDe({DiagOccupe}), DiagOccupe), autres_(autres) {}
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& W) override {
        const TContexteContraintesCours& c = *ContexteCours();
        if (Echouer) throw std::runtime_error("échec");
        if (autres_ != nullptr) autres_->push_back(c.AutreCours);
        const std::uint32_t ppj = c.Dimensions().PlacesParJour;
        const std::uint32_t p = c.PlaceDeCours(c.ArticleAutreCours);
        if (p >= c.Dimensions().PlacesParSemaine) return;
        const std::uint32_t jour = p / ppj;
        const std::uint32_t debut = p % ppj + 1 >= c.Duree ? p - (c.Duree - 1) : jour * ppj;
        for (std::uint32_t s = debut; s < p + c.ArticleAutreCours.Duree && s < (jour + 1) * ppj; ++s)
            JeuCours()->Refuser(Valeurs, W, s, DiagOccupe, true, c.AutreCours);
    }

    bool Echouer = false;

private:
    std::vector<std::uint32_t>* autres_;
};

// The same refusals drawn from the table of the other courses' places, day by day, at the end.
class TContrainteJoursTest : public TContrainteIndirecteCours {
public:
    TContrainteJoursTest() : TContrainteIndirecteCours(DiagnosticsDe({DiagOccupe}), DiagOccupe) {}
    void Appliquer(TValeursPlaces&, const TDomaine&) override { AjouterOccupationAutreCours(); }
    void Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override {
        const std::uint32_t ppj = ContexteCours()->Dimensions().PlacesParJour;
        for (std::size_t j = 0; j < DomainesParJour.size(); ++j)
            for (int p = 0; p < DomainesParJour[j].Nombre(); ++p)
                if (const std::uint64_t w = DomainesParJour[j].Mot(p) & MotDomaine(Domaine); w != 0)
                    JeuCours()->Refuser(Valeurs, DomaineDeMot(w), std::uint32_t(j) * ppj + std::uint32_t(p),
                                        DiagOccupe, true);
        TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
    }
};

class ContraintesCours : public EcoleCoursRessources {
protected:
    TypeDimensionsGrille grille{};

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        grille = GrilleDeBase(0);
        ASSERT_GE(grille.PlacesParJour, 8u);
        ASSERT_GE(grille.JoursParSemaine, 2u);
    }
    void TearDown() override {
        DiagnosticsCourants().reset();
        EcoleCoursRessources::TearDown();
    }

    std::unique_ptr<TJeuDeContraintesCours> Jeu(bool quotidien = false, TypeDiagnostics exclus = 0) {
        return std::make_unique<TJeuDeContraintesCours>(std::make_unique<TContexteContraintesCours>(grille),
                                                        quotidien, exclus);
    }
    // A course of Duree places at Place (relative for a session) on those weeks, in that state.
    std::uint32_t CoursPlace(std::uint32_t place, std::uint32_t duree,
                             const TDomaine& semaines = MasqueDomaine,
                             TypeEtatCours etat = TypeEtatCours::Pose,
                             TypeStatutCours statut = TypeStatutCours::EnseignementNormal,
                             TypeParenteCours parente = TypeParenteCours::CoursSimple) {
        const std::uint32_t n = CreerCours(MasqueDomaine, statut, parente);
        TArticleCours a{};
        EXPECT_TRUE(Cours().LireArticle(n, a));
        a.Place = place;
        a.Duree = duree;
        a.Etat = etat;
        a.DomaineCours = EtatCoursPlace(etat) ? semaines : TDomaine{};
        EXPECT_EQ(Cours().ModifierArticle(n, a), nullptr);
        return n;
    }
    std::uint32_t CoursAPlacer(std::uint32_t duree) {
        return CoursPlace(NONPLACE(0), duree, TDomaine{}, TypeEtatCours::APoser);
    }
    // The refused places over the weeks (any week refused).
    static std::set<std::uint32_t> Refusees(const TValeursPlaces& v, const TDomaine& semaines) {
        std::set<std::uint32_t> r;
        for (std::uint32_t p = 0; p < v.NombreDePlaces(); ++p)
            if ((v.SemainesRefusees.Mot(int(p)) & MotDomaine(semaines) & MotMasqueDomaine) != 0 &&
                (v.RaisonsSurDomaine(p, semaines) & (std::uint64_t(1) << DiagOccupe)) != 0)
                r.insert(p);
        return r;
    }
};

TEST(ContexteContraintesCours, PlacesEtJoursEvaluesSelonLaPlaceFixe) {
    TypeDimensionsGrille g{};
    g.JoursParSemaine = 5;
    g.PlacesParJour = 10;
    g.PlacesParSemaine = 50;
    TContexteContraintesCours c(g);
    c.Place = 17;
    c.Jour = 1;
    struct Cas {
        bool fixe;
        std::uint32_t place;
        bool placeEvaluee, jourDePlaceEvalue, jourEvalue;
    };
    for (const Cas& k : {Cas{true, 15, false, true, false}, Cas{true, 20, false, false, false},
                         Cas{true, 17, true, true, false}, Cas{false, 20, true, true, true},
                         Cas{false, 3, true, true, true}}) {
        c.Modes = k.fixe ? ModeContextePlaceFixe : ModeContexteAvecDiagnostics;
        EXPECT_EQ(c.EstPlaceEvaluee(k.place), k.placeEvaluee) << k.place;
        EXPECT_EQ(c.EstJourDePlaceEvalue(k.place), k.jourDePlaceEvalue) << k.place;
        EXPECT_EQ(c.EstJourEvalue(k.place / 10), k.jourEvalue || k.place / 10 == 1) << k.place;
    }
}

TEST(ContexteContraintesCours, UneCopiePartageLesTablesDeLEvaluation) {
    TypeDimensionsGrille g{};
    g.JoursParSemaine = 5;
    g.PlacesParJour = 10;
    g.PlacesParSemaine = 50;
    TContexteContraintesCours source(g);
    source.Cours = 12;
    source.Parente = 1;
    source.SurDomainePotentiel = true;
    source.NbOccurrences = 3;
    source.CreerTableAutresCours();
    source.TableAutresCours()->Ajouter({5, 0, 9})[2] = 7;
    source.AjouterMatiere(4);
    source.InfoDP(2, 10).ServicesPossibles = 3;
    TContexteContraintesCours copie(g);
    copie.Assigner(source);
    EXPECT_EQ(copie.Cours, 12u);
    EXPECT_EQ(copie.Parente, 1);
    EXPECT_TRUE(copie.SurDomainePotentiel);
    EXPECT_EQ(copie.NbOccurrences, 3u);
    ASSERT_TRUE(copie.AvecTableAutresCours());
    EXPECT_EQ(copie.TableAutresCours()->Chercher({5, 0, 9})[2], 7u);
    // Shared, not copied: what one writes the other reads.
    copie.AjouterMatiere(2);
    EXPECT_EQ(source.Matieres(), (std::vector<std::uint32_t>{2, 4}));
    copie.InfoDP(2, 10).ServicesMoinsCharges = 1;
    EXPECT_EQ(source.InfoDP(2, 10).ServicesMoinsCharges, 1u);
    source.ViderInfosDP();
    EXPECT_EQ(copie.InfoDP(2, 10).ServicesPossibles, 0u);
    // The complex-course analysis decides for a parent under test only.
    AnalyseSeancesCoursComplexe() = [](std::uint32_t cours) { return cours == 8 ? 0u : 1u; };
    EXPECT_FALSE(source.EstCoursAConsiderer(8));
    EXPECT_TRUE(source.EstCoursAConsiderer(9));
    source.Parente = 0;
    EXPECT_TRUE(source.EstCoursAConsiderer(8));
    AnalyseSeancesCoursComplexe() = {};
}

TEST(ContexteContraintesCours, LaTableDesAutresCoursGranditEtSeVideSansPerdreDEntree) {
    TTableAutresCours t;
    t.Activer(4);
    // Keys that differ in one field only, beyond the first sizes of the index.
    for (std::uint32_t n = 1; n <= 300; ++n) {
        std::uint64_t* d = t.Ajouter({n, std::uint8_t(n % 5), n / 2});
        d[n % 4] = n;
    }
    EXPECT_EQ(t.Nombre(), 300);
    EXPECT_EQ(t.Ajouter({7, 2, 3})[3], 7u); // an entry already there is answered as it is
    EXPECT_EQ(t.Nombre(), 300);
    for (std::uint32_t n = 1; n <= 300; ++n) {
        const std::uint64_t* d = t.Chercher({n, std::uint8_t(n % 5), n / 2});
        ASSERT_NE(d, nullptr) << n;
        EXPECT_EQ(d[n % 4], n);
        EXPECT_EQ(t.Chercher({n, std::uint8_t((n + 1) % 5), n / 2}), nullptr);
    }
    t.Desactiver();
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(t.Chercher({7, 2, 3}), nullptr);
    t.Activer(4);
    EXPECT_EQ(t.Ajouter({7, 2, 3})[3], 0u); // a new evaluation starts from empty week sets
}

TEST_F(ContraintesCours, UnCoursDUneRessourceLieeRefuseLesDebutsQuiLeChevauchent) {
    // Another course at place 4 of day 1, two places long, on weeks 1 to 30.
    const std::uint32_t ppj = grille.PlacesParJour;
    const std::uint32_t autre = CoursPlace(ppj + 4, 2, Semaines(1, 30));
    Lier(autre, Prof, martin);
    Lier(autre, Cla, classeA);
    Lier(autre, Sal, salle);
    struct Cas {
        TypeGenreRessource genre;
        std::uint32_t ressource;
        bool refuse;
    };
    for (const Cas& k : {Cas{Prof, martin, true}, Cas{Par, partieA1, true}, Cas{Cla, classeA, true},
                         Cas{Sal, salle, true}, Cas{Prof, durand, false}, Cas{Cla, classeB, false}}) {
        const std::uint32_t cours = CoursAPlacer(3);
        Lier(cours, k.genre, k.ressource);
        auto jeu = Jeu();
        jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>());
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, true, 0));
        const std::set<std::uint32_t> attendu =
            k.refuse ? std::set<std::uint32_t>{ppj + 2, ppj + 3, ppj + 4, ppj + 5}
                     : std::set<std::uint32_t>{};
        EXPECT_EQ(Refusees(v, Semaines(1, 30)), attendu) << int(k.genre);
        EXPECT_TRUE(Refusees(v, Semaines(31, 52)).empty());
        // The diagnostics put it down to the resource under test, with the course in the way.
        if (k.refuse) {
            const TDiagnostics& d = *DiagnosticsCourants();
            EXPECT_NE(d.DiagnosticsDeRessource(k.genre, k.ressource, Semaines(1, 30), ppj + 4) &
                          (TypeDiagnostics(1) << DiagOccupe),
                      0u);
            EXPECT_EQ(DiagnosticsCourants()->Element(0).CausesSurPlace(ppj + 4)[DiagOccupe].Cause1A, autre);
        }
    }
}

TEST_F(ContraintesCours, LesCoursQuiNeComptentPasNeSontPasRencontres) {
    const std::uint32_t cours = CoursAPlacer(1);
    Lier(cours, Prof, martin);
    const std::uint32_t place = CoursPlace(4, 1, Semaines(1, 30));
    const std::uint32_t semainesAutres = CoursPlace(5, 1, Semaines(40, 44));
    const std::uint32_t aPlacer = CoursAPlacer(1);
    const std::uint32_t remplacement =
        CoursPlace(6, 1, Semaines(1, 30), TypeEtatCours::Pose, TypeStatutCours::EnseignementRemplacement);
    const std::uint32_t relationHorsSemaines = CoursPlace(7, 1, Semaines(1, 30));
    for (const std::uint32_t c : {place, semainesAutres, aPlacer, remplacement})
        Lier(c, Prof, martin);
    Lier(relationHorsSemaines, Prof, martin, Semaines(40, 52));

    struct Cas {
        bool quotidien;
        std::uint32_t exclu;
        std::vector<std::uint32_t> vus;
    };
    // In day-to-day management an ordinary course cancelled on those weeks is left out.
    const auto modifieDuProgramme = ServicesContraintesCours().CoursModifieSurDomaine;
    ServicesContraintesCours().CoursModifieSurDomaine = [&](std::uint32_t c, const TDomaine&) {
        return c == semainesAutres;
    };
    for (const Cas& k :
         {Cas{false, 0, {place}}, Cas{true, 0, {place, remplacement}}, Cas{false, place, {}}}) {
        std::vector<std::uint32_t> vus;
        auto jeu = Jeu(k.quotidien);
        jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>(&vus));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCoursHors(cours, Semaines(1, 30), TDomaine{}, k.exclu, v, 0, false, 1));
        EXPECT_EQ(vus, k.vus) << k.quotidien << " " << k.exclu;
    }
    // Placed on weeks 1 to 30 but cancelled there: met by the annual set only.
    ServicesContraintesCours().CoursModifieSurDomaine = [&](std::uint32_t c, const TDomaine&) {
        return c == place;
    };
    for (const bool quotidien : {false, true}) {
        std::vector<std::uint32_t> vus;
        auto jeu = Jeu(quotidien);
        jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>(&vus));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, Semaines(1, 30), v, 0, false, 1));
        EXPECT_EQ(vus,
                  quotidien ? std::vector<std::uint32_t>{remplacement} : std::vector<std::uint32_t>{place});
    }
    ServicesContraintesCours().CoursModifieSurDomaine = modifieDuProgramme;
}

// The program's own per-week timetable answers which ordinary courses are cancelled: a course cancelled
// on weeks 3 to 5 is not met by a day-to-day evaluation of those weeks, and is met on its other weeks
// and by the annual set.
TEST_F(ContraintesCours, UnCoursAnnuleSurLesSemainesEvalueesNeGeneQueHorsDeCesSemaines) {
    const std::uint32_t annule = CoursPlace(2, 1, Semaines(1, 30));
    const std::uint32_t cours = CoursAPlacer(1);
    Lier(annule, Prof, martin);
    Lier(cours, Prof, martin);
    TDomaine faites{};
    ASSERT_EQ(AnnulerCours(annule, CauseAnnulationManuelle, Semaines(3, 5), faites), nullptr);
    ASSERT_EQ(TDomaine::EnTexte(faites), QStringLiteral("[3..5]"));
    struct Cas {
        bool quotidien;
        TDomaine semaines;
        bool vu;
    };
    for (const Cas& k : {Cas{true, Semaines(3, 5), false}, Cas{true, Semaines(4, 4), false},
                         Cas{true, Semaines(10, 12), true}, Cas{false, Semaines(3, 5), true}}) {
        std::vector<std::uint32_t> vus;
        auto jeu = Jeu(k.quotidien);
        jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>(&vus));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, k.semaines, v, 0, false, 1));
        EXPECT_EQ(vus, k.vu ? std::vector<std::uint32_t>{annule} : std::vector<std::uint32_t>{})
            << k.quotidien << " " << TDomaine::EnTexte(k.semaines).toStdString();
    }
}

TEST_F(ContraintesCours, ChaqueRessourceEstVueUneFoisSaufLesGroupes) {
    TOrdreCreerMatiere creation(*TableMatiere(Base()), QStringLiteral("MATHS"), QStringLiteral("MATHS"),
                                ModeFaire);
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t maths = creation.GetArticleCree();
    const std::uint32_t cours = CoursAPlacer(1);
    const std::uint32_t matiereCours = MatiereDeCours(cours);
    Lier(cours, Prof, durand);
    Lier(cours, Prof, durand, MasqueDomaine, [&](TArticleRelationCoursRessource& r) { r.Matiere = maths; });
    Lier(cours, Grp, groupe);
    Lier(cours, Cla, classeB, Semaines(1, 10)); // outside the evaluation weeks
    Lier(cours, Sal, salle);
    std::vector<VueRessource> vues;
    auto jeu = Jeu();
    jeu->Ajouter(2, std::make_unique<TContrainteVueRessource>(0, vues));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, Semaines(20, 30), v, 0, false, 1));
    std::sort(vues.begin(), vues.end());
    ASSERT_EQ(vues.size(), 2u);
    EXPECT_EQ(vues[0].Genre, Prof);
    EXPECT_EQ(vues[0].Ressource, durand);
    EXPECT_EQ(vues[0].Occurrences, 2u); // durand may take two courses at once and is there twice
    // The subjects durand has in the course: the course's and that of one of its relations.
    std::vector<std::uint32_t> matieres{matiereCours, maths};
    std::sort(matieres.begin(), matieres.end());
    EXPECT_EQ(vues[0].Matieres, matieres);
    EXPECT_EQ(vues[1].Genre, Sal);
    EXPECT_EQ(vues[1].Ressource, salle);
    EXPECT_EQ(vues[1].Occurrences, 1u);

    // A replacement under test adds its occurrence to each resource it does not replace.
    vues.clear();
    ASSERT_TRUE(jeu->EvaluerCours(cours, Semaines(20, 30), v, 0, false, 3));
    std::sort(vues.begin(), vues.end());
    ASSERT_EQ(vues.size(), 2u);
    EXPECT_EQ(vues[0].Occurrences, 3u);
    EXPECT_EQ(vues[1].Occurrences, 2u);
    EXPECT_TRUE(jeu->ContexteCours().RemplacementAjouteOccurrence);

    // A course with only a group meets no resource constraint.
    const std::uint32_t deGroupe = CoursAPlacer(1);
    Lier(deGroupe, Grp, groupe);
    vues.clear();
    ASSERT_TRUE(jeu->EvaluerCours(deGroupe, MasqueDomaine, v, 0, false, 1));
    EXPECT_TRUE(vues.empty());
}

TEST_F(ContraintesCours, LaClasseDUnCoursComplexeEstVuePartieParPartie) {
    const std::uint32_t pere = CoursPlace(NONPLACE(0), 2, TDomaine{}, TypeEtatCours::APoser,
                                          TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    Lier(pere, Cla, classeA);
    for (const std::uint32_t partie : {partieA1, partieA2}) {
        const std::uint32_t seance =
            CoursPlace(0, 1, TDomaine{}, TypeEtatCours::APoser, TypeStatutCours::EnseignementNormal,
                       TypeParenteCours::CoursFils);
        ASSERT_TRUE(CreerRelationCours(pere, seance));
        Lier(seance, Par, partie);
    }
    std::vector<VueRessource> vues;
    auto jeu = Jeu();
    jeu->Ajouter(2, std::make_unique<TContrainteVueRessource>(0, vues));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(pere, MasqueDomaine, v, 0, false, 1));
    std::sort(vues.begin(), vues.end());
    ASSERT_EQ(vues.size(), 2u);
    EXPECT_EQ(vues[0].Genre, Par);
    EXPECT_EQ(vues[0].Ressource, partieA1);
    EXPECT_EQ(vues[1].Genre, Par);
    EXPECT_EQ(vues[1].Ressource, partieA2);
    EXPECT_EQ(jeu->PartiesDesSeances(), (std::vector<std::uint32_t>{partieA1, partieA2}));
}

TEST_F(ContraintesCours, UneSeanceDUnPereNonPlaceNeVoitQueSesSoeursEtLesGenresDurs) {
    const std::uint32_t pere = CoursPlace(NONPLACE(0), 4, TDomaine{}, TypeEtatCours::APoser,
                                          TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    std::vector<std::uint32_t> seances;
    for (std::uint32_t place : {0u, 2u}) {
        seances.push_back(CoursPlace(place, 2, TDomaine{}, TypeEtatCours::APoser,
                                     TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils));
        ASSERT_TRUE(CreerRelationCours(pere, seances.back()));
        Lier(seances.back(), Prof, martin);
    }
    const std::uint32_t ailleurs = CoursPlace(6, 1);
    Lier(ailleurs, Prof, martin);

    std::vector<std::uint32_t> vus;
    std::vector<VueRessource> vues;
    auto jeu = Jeu();
    jeu->Ajouter(2, std::make_unique<TContrainteVueRessource>(
                        DiagnosticsDe({DiagIndisponibiliteDureRessource}), vues));
    jeu->Ajouter(2, std::make_unique<TContrainteVueRessource>(DiagnosticsDe({29}), vues));
    jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>(&vus));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(seances[0], MasqueDomaine, v, 0, false, 1));
    EXPECT_TRUE(jeu->ContexteCours().DiagnosticsIgnores() & (TypeDiagnostics(1) << 29));
    EXPECT_EQ(vues.size(), 1u); // the soft kind is ignored, the hard one stays
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{seances[1]}));
    // The sibling lies at its raw place 2.
    EXPECT_EQ(Refusees(v, MasqueDomaine), (std::set<std::uint32_t>{1, 2, 3}));
}

TEST_F(ContraintesCours, UnPereNonRepartiEstVuParSesSeancesUnPereRepartiEnBloc) {
    // Another class's complex course, placed at place 4, whose session uses part A1.
    const std::uint32_t autrePere =
        CoursPlace(4, 2, MasqueDomaine, TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal,
                   TypeParenteCours::CoursPere);
    Lier(autrePere, Cla, classeA);
    const std::uint32_t seance = CoursPlace(0, 2, MasqueDomaine, TypeEtatCours::Pose,
                                            TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(autrePere, seance));
    Lier(seance, Par, partieA1);
    const std::uint32_t cours = CoursAPlacer(1);
    Lier(cours, Cla, classeA);
    struct Cas {
        bool enBloc, calculees;
        std::uint8_t repartition;
        std::uint32_t vu;
    };
    for (const Cas& k : {Cas{false, false, 8, seance}, Cas{true, false, 8, seance},
                         Cas{true, true, 0, seance}, Cas{true, true, 8, autrePere}}) {
        TArticleCours a{};
        ASSERT_TRUE(Cours().LireArticle(autrePere, a));
        a.EtatRepartition = k.repartition;
        ASSERT_EQ(Cours().ModifierArticle(autrePere, a), nullptr);
        std::vector<std::uint32_t> vus;
        auto jeu = Jeu();
        jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>(&vus));
        jeu->AffecterCoursComplexesEnBloc(k.enBloc);
        jeu->AffecterRepartitionsCalculees(k.calculees);
        EXPECT_EQ(jeu->EstRepartitionAcquise(a), k.vu == autrePere);
        EXPECT_EQ(jeu->EstCoursComplexeADetailler(autrePere), k.vu != autrePere);
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
        EXPECT_EQ(vus, (std::vector<std::uint32_t>{k.vu})) << k.enBloc << k.calculees << int(k.repartition);
        EXPECT_EQ(Refusees(v, MasqueDomaine), (std::set<std::uint32_t>{4, 5}));
    }
    // Switching the block mode off forgets the distributions.
    auto jeu = Jeu();
    jeu->AffecterRepartitionsCalculees(true);
    jeu->AffecterCoursComplexesEnBloc(false);
    EXPECT_FALSE(jeu->RepartitionsCalculees());
}

TEST_F(ContraintesCours, LaTableDesAutresCoursMarqueLesDebutsQuiChevauchent) {
    const std::uint32_t ppj = grille.PlacesParJour;
    // Duration 2 at place 3 of day 1 against a course of duration 3: starts 1 to 4 of that day.
    const std::uint32_t autre = CoursPlace(ppj + 3, 2, Semaines(5, 9));
    Lier(autre, Prof, martin);
    const std::uint32_t cours = CoursAPlacer(3);
    Lier(cours, Prof, martin);
    auto jeu = Jeu();
    jeu->Ajouter(3, std::make_unique<TContrainteJoursTest>());
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, true, 0));
    EXPECT_EQ(Refusees(v, Semaines(5, 9)), (std::set<std::uint32_t>{ppj + 1, ppj + 2, ppj + 3, ppj + 4}));
    EXPECT_TRUE(Refusees(v, Semaines(10, 52)).empty());
    // The table lives for one evaluation only.
    EXPECT_FALSE(jeu->ContexteCours().AvecTableAutresCours());

    // Without diagnostics nor mode 2 a simple course fills no table: the constraint sees nothing there.
    TValeursPlaces sans(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, sans, 0, false, 1));
    EXPECT_TRUE(Refusees(sans, MasqueDomaine).empty());
}

TEST_F(ContraintesCours, LesPlacesDUneSeanceSontDecaleesDeSaPlaceDansSonPere) {
    const std::uint32_t ppj = grille.PlacesParJour;
    // The course under test: a parent of duration 4.
    const std::uint32_t pere = CoursPlace(NONPLACE(0), 4, TDomaine{}, TypeEtatCours::APoser,
                                          TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    // Another parent placed at place 1, whose session lies 2 places into it (place 3), one place long.
    const std::uint32_t autrePere =
        CoursPlace(1, 3, Semaines(1, 4), TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal,
                   TypeParenteCours::CoursPere);
    const std::uint32_t seance = CoursPlace(2, 1, Semaines(1, 4), TypeEtatCours::Pose,
                                            TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(autrePere, seance));
    Lier(seance, Prof, martin);
    TContexteContraintesCours c(grille);
    c.Cours = pere;
    c.CoursPere = pere;
    c.CreerTableAutresCours();
    // The undistributed parent stands for its sessions that hold the resource: starts 0 to 3 of the
    // parent meet place 3; shifted down by the offset 2, starts below 2 are left out.
    ASSERT_TRUE(c.CollecterPlacesCours(autrePere, false, Prof, martin));
    TArticleCours s{};
    ASSERT_TRUE(TCours::LireArticle(seance, s));
    ASSERT_TRUE(c.PositionnerAutreCours(s, seance, Prof, martin));
    const std::uint64_t* d = c.DomainesAutreCours();
    ASSERT_NE(d, nullptr);
    for (std::uint32_t p = 0; p < ppj; ++p)
        EXPECT_EQ(d[p], p <= 1 ? MotDomaine(Semaines(1, 4)) : 0u) << p;
    EXPECT_FALSE(c.PositionnerAutreCours(s, seance, Prof, durand));
    EXPECT_EQ(c.DomainesAutreCours(), nullptr);
    c.DetruireTableAutresCours();
    EXPECT_FALSE(c.PositionnerAutreCours(s, seance, Prof, martin));
}

TEST_F(ContraintesCours, LeModeFixeLesBitsDuContexteEtLaPlaceEvaluee) {
    const std::uint32_t cours = CoursAPlacer(1);
    Lier(cours, Prof, martin);
    auto jeu = Jeu();
    TValeursPlaces v(grille);
    struct Cas {
        std::uint8_t mode;
        bool diagnostics;
        std::uint8_t bits;
    };
    // The context keeps the mode bits until the next evaluation.
    for (const Cas& k : {Cas{0, false, 1}, Cas{1, false, 0}, Cas{2, true, 1 | 2 | 4}, Cas{3, false, 16},
                         Cas{4, true, 4 | 32}, Cas{5, false, 8}}) {
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, k.diagnostics, k.mode));
        EXPECT_EQ(jeu->ContexteCours().Modes, k.bits) << int(k.mode);
        if (k.mode != 5) { EXPECT_EQ(jeu->ContexteCours().Place, grille.PlacesParSemaine); }
    }
    // A fixed place at the not-placed value evaluates no place.
    ASSERT_TRUE(jeu->EvaluerCoursSurPlace(cours, MasqueDomaine, false, 0, v, 0, grille.PlacesParSemaine));
    for (std::uint32_t p = 0; p < grille.PlacesParSemaine; ++p)
        EXPECT_FALSE(jeu->ContexteCours().EstPlaceEvaluee(p));
    ASSERT_TRUE(jeu->EvaluerCoursSurPlace(cours, MasqueDomaine, false, 0, v, 0, 3));
    EXPECT_TRUE(jeu->ContexteCours().EstPlaceEvaluee(3));
    EXPECT_FALSE(jeu->ContexteCours().EstPlaceEvaluee(4));
    EXPECT_FALSE(jeu->EvaluerCours(999999, MasqueDomaine, v, 0, false, 0));
}

TEST_F(ContraintesCours, UnCoursEvalueASaPlaceVoitCeQuiLaChevaucheSurSesSemaines) {
    // A weekly course: evaluated at its place, it holds every week of its frequency.
    InfosBaseDeSlot(0).DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
    const std::uint32_t cours = CoursPlace(3, 1, Semaines(1, 30));
    TArticleCours article = Cours().Article(cours);
    article.Periode = TypePeriodeCours::SemaineAB;
    ASSERT_EQ(Cours().ModifierArticle(cours, article), nullptr);
    Lier(cours, Prof, martin);
    const std::uint32_t autre = CoursPlace(3, 1, Semaines(1, 10));
    Lier(autre, Prof, martin);
    auto jeu = Jeu();
    jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>());
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCoursEnPlace(cours, Semaines(5, 52), 0, v));
    const TContexteContraintesCours& c = jeu->ContexteCours();
    EXPECT_EQ(c.Modes, ModeContextePlaceFixe);
    EXPECT_EQ(c.Place, 3u);
    EXPECT_EQ(c.Jour, 0u);
    EXPECT_TRUE(TDomaine::Egaux(c.DomainePlace, Semaines(5, 30)));
    EXPECT_EQ(Refusees(v, Semaines(5, 10)), (std::set<std::uint32_t>{3}));
    EXPECT_TRUE(Refusees(v, Semaines(11, 52)).empty());
}

TEST_F(ContraintesCours, UnCoursAlterneEvalueASaPlaceNeTientQueSesSemaines) {
    // Weeks A are the odd weeks: a course of weeks A placed on weeks 1..30 only meets what lies on them.
    TDomaine impaires{};
    for (int s = 1; s <= 52; s += 2)
        TDomaine::Inclure(impaires, s);
    InfosBaseDeSlot(0).DomainesFrequences = {MasqueDomaine, impaires, DomaineDeMot(MotDomaine(MasqueDomaine) &
                                                                                ~MotDomaine(impaires))};
    const std::uint32_t cours = CoursPlace(3, 1, Semaines(1, 30));
    TArticleCours article = Cours().Article(cours);
    article.Periode = TypePeriodeCours::SemaineA;
    ASSERT_EQ(Cours().ModifierArticle(cours, article), nullptr);
    Lier(cours, Prof, martin);
    const std::uint32_t autre = CoursPlace(3, 1, Semaines(6, 6));
    Lier(autre, Prof, martin);
    auto jeu = Jeu();
    jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>());
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCoursEnPlace(cours, Semaines(1, 52), 0, v));
    EXPECT_TRUE(Refusees(v, MasqueDomaine).empty());
    // The same on an odd week is in the way.
    const std::uint32_t impair = CoursPlace(3, 1, Semaines(7, 7));
    Lier(impair, Prof, martin);
    ASSERT_TRUE(jeu->EvaluerCoursEnPlace(cours, Semaines(1, 52), 0, v));
    EXPECT_EQ(Refusees(v, Semaines(7, 7)), (std::set<std::uint32_t>{3}));
}

// A constraint that fails half-way through an evaluation.
class TContrainteEchecTest : public TContrainteCours {
public:
    TContrainteEchecTest() : TContrainteCours(0, DiagAucun) {}
    void Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) override {
        TContrainteCours::Appliquer(Valeurs, Domaine);
        if (Echouer) throw std::runtime_error("échec");
    }
    bool Echouer = true;
};

TEST_F(ContraintesCours, UneEvaluationInterrompueNeLaisseRienDerriereElle) {
    const std::uint32_t cours = CoursAPlacer(1);
    Lier(cours, Prof, martin);
    const std::uint32_t autre = CoursPlace(3, 1);
    Lier(autre, Prof, martin);
    auto jeu = Jeu();
    auto* echec = new TContrainteEchecTest();
    jeu->Ajouter(2, std::unique_ptr<TContrainte>(echec));
    jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>());
    TValeursPlaces v(grille);
    EXPECT_THROW(jeu->EvaluerCoursHors(cours, MasqueDomaine, TDomaine{}, autre, v, 0, true, 0),
                 std::runtime_error);
    EXPECT_FALSE(jeu->ContexteCours().AvecTableAutresCours());
    EXPECT_EQ(jeu->ContexteCours().CoursExclus, nullptr);
    EXPECT_EQ(jeu->Valeurs(), nullptr);
    // A failure inside an indirect constraint gives its intermediate values back.
    echec->Echouer = false;
    auto* indirecte = new TContrainteOccupeTest();
    indirecte->DimensionnerIntermediaires(2);
    indirecte->Echouer = true;
    jeu->Ajouter(3, std::unique_ptr<TContrainte>(indirecte));
    EXPECT_THROW(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1), std::runtime_error);
    EXPECT_EQ(indirecte->PremiereIntermediaire(), nullptr);
    EXPECT_EQ(indirecte->Intermediaire(1), nullptr);
    indirecte->Echouer = false;
    // The next evaluation starts clean: the course once excluded is met again.
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, true, 0));
    EXPECT_EQ(Refusees(v, MasqueDomaine), (std::set<std::uint32_t>{3}));
}

TEST_F(ContraintesCours, LeGroupeDeSallesDUneSalleEstTraiteParLeGroupe4) {
    TArticleSalle g{};
    TableSalle(Base())->InitialiserArticleSalle(g);
    g.Nom = QStringLiteral("LABOS");
    g.NombreDOccurences = 2;
    std::uint32_t groupeSalles = 0;
    ASSERT_EQ(TableSalle(Base())->CreerArticle(g, groupeSalles), nullptr);
    TArticleRelationSalles rs{0, groupeSalles, salle, 1};
    std::uint32_t n = 0;
    ASSERT_EQ(TableRelationSalles(Base())->CreerArticle(rs, n), nullptr);
    // A course in the group's room elsewhere, and one booked on the group itself.
    const std::uint32_t surGroupe = CoursPlace(5, 1);
    Lier(surGroupe, Sal, groupeSalles);
    const std::uint32_t cours = CoursAPlacer(1);
    Lier(cours, Sal, salle);

    std::vector<std::uint32_t> vusSalle, vusGroupe;
    auto jeu = Jeu();
    jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>(&vusSalle));
    jeu->Ajouter(4, std::make_unique<TContrainteOccupeTest>(&vusGroupe));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
    EXPECT_TRUE(vusSalle.empty());
    EXPECT_EQ(vusGroupe, (std::vector<std::uint32_t>{surGroupe}));
    EXPECT_EQ(jeu->ContexteCours().Ressource, salle);
}

TEST_F(ContraintesCours, LaViolationDecritSesPlacesEtSaLimite) {
    auto jeu = Jeu();
    auto* contrainte = new TContrainteOccupeTest();
    jeu->Ajouter(3, std::unique_ptr<TContrainte>(contrainte));
    TViolable& viol = contrainte->Violable();
    TContexteContraintesCours& c = jeu->ContexteCours();
    c.GenreRessource = std::uint32_t(Prof);
    c.Ressource = martin;
    TValeursPlaces v(grille);
    viol.Reinitialiser(v, Semaines(3, 4));
    EXPECT_EQ(viol.Identite.Diagnostic, DiagOccupe);
    EXPECT_EQ(viol.Identite.GenreRessource, std::uint32_t(Prof));
    EXPECT_EQ(viol.Identite.Ressource, martin);
    EXPECT_EQ(viol.Identite.DernierJour, 6);
    EXPECT_EQ(viol.Identite.Depassement, grille.PlacesParSemaine);
    EXPECT_TRUE(TDomaine::Egaux(viol.Identite.Domaine, Semaines(3, 4)));
    EXPECT_EQ(viol.Etat, (std::array<std::uint8_t, 5>{1, 0, 0, 0, 0}));

    const std::uint32_t ppj = grille.PlacesParJour;
    const std::uint32_t nonPlace = grille.PlacesParSemaine;
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    infos.DemiPension.FinMatinee = 4;
    struct Cas {
        std::int32_t quantite, limite;
        bool demiPension;
        std::uint32_t placeLimite, depassement;
    };
    for (const Cas& k :
         {Cas{3, -1, true, nonPlace, 0}, Cas{3, 3, true, nonPlace, 0}, Cas{5, 3, false, ppj + 3, 2},
          Cas{2, 3, false, nonPlace, 0}, Cas{2, 3, true, 4, 0}}) {
        infos.DemiPension.Active = k.demiPension;
        infos.JoursDemiPension[1] = k.demiPension;
        contrainte->DecrireViolation(ppj + 1, ppj + 6, k.quantite, k.limite, 2);
        EXPECT_EQ(viol.Identite.PlaceLimite, k.placeLimite) << k.quantite << "/" << k.limite;
        EXPECT_EQ(viol.Identite.Depassement, k.depassement) << k.quantite << "/" << k.limite;
        EXPECT_EQ(viol.Identite.PremierJour, 1);
        EXPECT_EQ(viol.Identite.DernierJour, 1);
        EXPECT_EQ(viol.Identite.NbPlaces, 6u);
        EXPECT_EQ(viol.Identite.Portee, 2);
    }
    viol.DecrireViolationSemaine();
    EXPECT_EQ(viol.Identite.Portee, PorteeSemaine);
    EXPECT_EQ(viol.Identite.NbPlaces, grille.PlacesParSemaine);
    EXPECT_EQ(viol.Identite.DernierJour, grille.DernierJour);
    EXPECT_EQ(viol.Identite.PlaceLimite, nonPlace);
}

TEST_F(ContraintesCours, UnCoursEvalueAvecDesExclusEtLesSallesDeLAppelant) {
    const std::uint32_t ppj = grille.PlacesParJour;
    const std::uint32_t autre = CoursPlace(ppj + 4, 2, Semaines(1, 30));
    Lier(autre, Prof, martin);
    const std::uint32_t cours = CoursAPlacer(3);
    Lier(cours, Prof, martin);
    Lier(cours, Sal, salle);
    const std::vector<std::uint32_t> exclus{autre};
    struct Cas {
        const char* nom;
        std::uint32_t duree;
        const std::vector<std::uint32_t>* exclus;
        TDomaine exclusion;
        std::set<std::uint32_t> refusees;
    };
    const Cas cas[] = {
        {"sans exclus", 3, nullptr, {}, {ppj + 2, ppj + 3, ppj + 4, ppj + 5}},
        {"durée donnée", 1, nullptr, {}, {ppj + 4, ppj + 5}},
        {"exclu sur toutes les semaines", 3, &exclus, MasqueDomaine, {}},
        // Left out only where the weeks evaluated lie inside the exclusion weeks.
        {"exclu sur une partie", 3, &exclus, Semaines(1, 10), {ppj + 2, ppj + 3, ppj + 4, ppj + 5}},
    };
    for (const Cas& k : cas) {
        auto jeu = Jeu();
        jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>());
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCoursAvecExclus(cours, MasqueDomaine, nullptr, 0, NONPLACE(0), k.exclusion,
                                                k.exclus, k.duree, v))
            << k.nom;
        EXPECT_EQ(Refusees(v, Semaines(1, 30)), k.refusees) << k.nom;
        EXPECT_TRUE(Refusees(v, Semaines(31, 52)).empty()) << k.nom;
        EXPECT_EQ(jeu->ContexteCours().CoursExclus, nullptr) << k.nom;
    }
    // The room counts of the caller stand for the rooms' own, for this evaluation only.
    std::vector<VueRessource> vues;
    auto jeu = Jeu();
    jeu->Ajouter(2, std::make_unique<TContrainteVueRessource>(0, vues));
    const std::unordered_map<std::uint32_t, std::uint32_t> salles{{salle, 3}};
    TValeursPlaces v(grille);
    ASSERT_TRUE(
        jeu->EvaluerCoursAvecExclus(cours, MasqueDomaine, &salles, 0, NONPLACE(0), {}, nullptr, 3, v));
    ASSERT_TRUE(
        jeu->EvaluerCoursAvecExclus(cours, MasqueDomaine, nullptr, 0, NONPLACE(0), {}, nullptr, 3, v));
    std::vector<std::uint32_t> occurrencesSalle;
    for (const VueRessource& r : vues)
        if (r.Genre == Sal) occurrencesSalle.push_back(r.Occurrences);
    EXPECT_EQ(occurrencesSalle, (std::vector<std::uint32_t>{3, 1}));
    EXPECT_FALSE(
        jeu->EvaluerCoursAvecExclus(99999, MasqueDomaine, nullptr, 0, NONPLACE(0), {}, nullptr, 3, v));
}

TEST_F(ContraintesCours, UneRessourceRemplacanteOccupeeEstBloqueePourLeCours) {
    const std::uint32_t ppj = grille.PlacesParJour;
    InfosBaseDeSlot(0).DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
    const std::uint32_t cible = CoursPlace(ppj + 4, 2, Semaines(1, 30));
    Lier(cible, Prof, martin);
    // Durand teaches elsewhere at the second place of the course, on weeks 20 to 40.
    const std::uint32_t ailleurs = CoursPlace(ppj + 5, 1, Semaines(20, 40));
    Lier(ailleurs, Prof, durand);
    struct Cas {
        const char* nom;
        TypeGenreRessource genre;
        std::uint32_t ressource;
        TDomaine semaines;
        bool bloque;
    };
    const Cas cas[] = {
        {"occupé", Prof, durand, MasqueDomaine, true},
        {"occupé hors des semaines", Prof, durand, Semaines(1, 19), false},
        {"libre", Cla, classeB, MasqueDomaine, false},
        {"aucune semaine", Prof, durand, Semaines(31, 52), true},
    };
    for (const Cas& k : cas) {
        auto jeu = Jeu();
        jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>());
        const TDiagnostics* avant = DiagnosticsCourants().get();
        TypeDiagnostics kinds = 0;
        EXPECT_EQ(jeu->RessourceBloqueePourCours(cible, k.genre, k.ressource, kinds, k.semaines, martin,
                                                 std::uint32_t(Prof)),
                  k.bloque)
            << k.nom;
        EXPECT_EQ((kinds & DiagnosticsDe({DiagOccupe})) != 0,
                  k.bloque && MotDomaine(k.semaines) != MotDomaine(Semaines(31, 52)))
            << k.nom;
        EXPECT_EQ(DiagnosticsCourants().get(), avant) << k.nom;
    }
}

TEST_F(ContraintesCours, UnPereSansRemplacementEstJugeSeanceParSeance) {
    const std::uint32_t ppj = grille.PlacesParJour;
    InfosBaseDeSlot(0).DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
    // A parent on places 2-4 of day 1 whose two sessions, at its places 0 and 2, are martin's.
    const std::uint32_t pere = CoursPlace(ppj + 2, 3, Semaines(1, 30), TypeEtatCours::Pose,
                                          TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    for (const std::uint32_t place : {0u, 2u}) {
        const std::uint32_t seance =
            CoursPlace(place, 1, Semaines(1, 30), TypeEtatCours::Pose, TypeStatutCours::EnseignementNormal,
                       TypeParenteCours::CoursFils);
        ASSERT_TRUE(CreerRelationCours(pere, seance));
        Lier(seance, Prof, martin);
    }
    struct Cas {
        const char* nom;
        std::vector<std::uint32_t> occupees; // durand's places elsewhere
        std::uint32_t remplacee;
        TypeGenreRessource genreRemplace;
        bool bloque;
        bool occupeVu; // DiagOccupe among the kinds answered
    };
    const Cas cas[] = {
        // The replaced kind given (a room), no resource replaced: session by session.
        {"both sessions' places taken", {ppj + 2, ppj + 4}, 0, Sal, true, true},
        {"the first session free: the walk ends there", {ppj + 4}, 0, Sal, false, false},
        {"the second session free", {ppj + 2}, 0, Sal, false, true},
        // Kind 0 (a teacher) and nothing replaced: the places of the parent's whole run.
        {"the parent's run", {ppj + 4}, 0, Prof, true, true},
        // No session has class B: the replacement is dropped and the sessions are judged one by one.
        {"a replaced resource no session has", {ppj + 4}, classeB, Cla, false, false},
        // Martin is in the sessions: the parent is judged as a whole at its place.
        {"a replaced resource of the sessions", {ppj + 4}, martin, Prof, true, true},
    };
    for (const Cas& k : cas) {
        std::vector<std::uint32_t> ailleurs;
        for (const std::uint32_t p : k.occupees) {
            ailleurs.push_back(CoursPlace(p, 1, Semaines(1, 30)));
            Lier(ailleurs.back(), Prof, durand);
        }
        auto jeu = Jeu();
        jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>());
        const TDiagnostics* avant = DiagnosticsCourants().get();
        TypeDiagnostics kinds = 0;
        EXPECT_EQ(jeu->RessourceBloqueePourCours(pere, Prof, durand, kinds, MasqueDomaine, k.remplacee,
                                                 std::uint32_t(k.genreRemplace)),
                  k.bloque)
            << k.nom;
        EXPECT_EQ((kinds & DiagnosticsDe({DiagOccupe})) != 0, k.occupeVu) << k.nom;
        EXPECT_EQ(DiagnosticsCourants().get(), avant) << k.nom;
        // Off the grid again for the next case.
        for (const std::uint32_t a : ailleurs) {
            TArticleCours c = Cours().Article(a);
            c.Etat = TypeEtatCours::APoser;
            c.Place = NONPLACE(0);
            c.DomaineCours = TDomaine{};
            ASSERT_EQ(Cours().ModifierArticle(a, c), nullptr) << k.nom;
        }
    }
}

TEST_F(ContraintesCours, UnCoursVirtuelNeSePoseQueLaOuSeulsDesVoeuxLeGenent) {
    TDomaine impaires{};
    for (int s = 1; s <= 52; s += 2)
        TDomaine::Inclure(impaires, s);
    const TDomaine paires = DomaineDeMot(MotDomaine(MasqueDomaine) & ~MotDomaine(impaires));
    InfosBaseDeSlot(0).DomainesFrequences = {MasqueDomaine, impaires, paires};
    // Martin teaches at place 3 on the even weeks (weeks B).
    const std::uint32_t autre = CoursPlace(3, 1, paires);
    Lier(autre, Prof, martin);
    const std::uint32_t nombre = Cours().Handle()->XiNombre();
    struct Cas {
        const char* nom;
        std::uint32_t place;
        std::uint8_t periode; // 0 weeks A, 1 weeks B, 2 every week
        TypeDiagnostics ignores;
        bool possible;
    };
    const Cas cas[] = {
        {"occupé", 3, 2, 0, false},
        {"occupé en semaine B", 3, 1, 0, false},
        {"libre en semaine A", 3, 0, 0, true},
        {"autre place", 6, 2, 0, true},
        {"occupation ignorée", 3, 2, DiagnosticsDe({DiagOccupe}), true},
    };
    for (const Cas& k : cas) {
        auto jeu = Jeu();
        jeu->Ajouter(3, std::make_unique<TContrainteOccupeTest>());
        const TDiagnostics* avant = DiagnosticsCourants().get();
        TypeDiagnostics kinds = 0;
        EXPECT_EQ(jeu->TesterCoursVirtuel(Prof, martin, kinds, k.ignores, MasqueDomaine, k.periode, 1, k.place, 0),
                  k.possible)
            << k.nom;
        EXPECT_EQ((kinds & DiagnosticsDe({DiagOccupe})) != 0, !k.possible) << k.nom;
        // Nothing is left behind: the trial course is gone and the shared diagnostics are back.
        EXPECT_EQ(Cours().Handle()->XiNombre(), nombre) << k.nom;
        EXPECT_EQ(DiagnosticsCourants().get(), avant) << k.nom;
    }
}

} // namespace cas_ContraintesCoursTest
