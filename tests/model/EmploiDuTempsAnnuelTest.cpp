// The annual timetable of a resource against hand counts on a small school: courses of a teacher and of
// a class with its parts over the year's weeks, a room that takes two courses at once, availabilities,
// cancelled weeks, the simple grid by frequency, and the cell combinations of the prints.
#include "model/cours/EmploiDuTempsAnnuel.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/AnnulationsCours.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"

#include "BaseCoursRessourcesTest.h"

#include <set>
#include <utility>

namespace cas_EmploiDuTempsAnnuelTest {

using namespace testcoursressources;

class EdtAnnuel : public testcoursressources::EcoleCoursSemaine {
protected:

    std::uint32_t Placer(std::uint32_t place, std::uint32_t duree, const TDomaine& semaines,
                         TypePeriodeCours periode = TypePeriodeCours::SemaineAB,
                         TypeParenteCours parente = TypeParenteCours::CoursSimple) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Place = place;
        a.Duree = duree;
        a.Etat = TypeEtatCours::Pose;
        a.Periode = periode;
        a.Parente = parente;
        a.DomainePotentiel = semaines;
        a.DomaineCours = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        return n;
    }
    void Dispo(TypeGenreArticleDispo genre, std::uint32_t numero, std::uint32_t debut, std::uint32_t fin,
               TypeGenreDisponibilite type, const TDomaine& semaines) {
        TArticleDisponibilite d{};
        d.GenreArticle = genre;
        d.NumeroArticle = numero;
        d.PlaceDebut = debut;
        d.PlaceFin = fin;
        d.GenreDisponibilite = type;
        d.DomaineDisponibilite = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(TableDisponibilite(Base())->CreerArticle(d, n));
    }
    // The (week, place) cells of rows 1..52 whose occupant is not 0.
    static std::set<std::pair<int, std::uint32_t>> Occupees(const TZeFAnnuel& z) {
        std::set<std::pair<int, std::uint32_t>> s;
        for (int w = 1; w <= 52; ++w)
            for (std::uint32_t q = 0; q < z.NombrePlacesGrille(); ++q)
                if (z.Occupant(w, q) != 0) s.insert({w, q});
        return s;
    }
};

TEST_F(EdtAnnuel, UnProfesseurSurLAnneeEgaleLeDecompteALaMain) {
    const std::uint32_t c1 = Placer(3, 2, Semaines(1, 10));
    const std::uint32_t c2 = Placer(4, 1, Semaines(5, 15));
    const std::uint32_t nonPlace = Placer(NONPLACE(), 1, Semaines(1, 52));
    const std::uint32_t pere = Placer(20, 1, Semaines(1, 52), TypePeriodeCours::SemaineAB, TypeParenteCours::CoursPere);
    for (std::uint32_t c : {c1, c2, nonPlace, pere})
        Lier(c, Prof, martin);

    TZeFAnnuelRessource z(false);
    EXPECT_EQ(z.NombrePlacesGrille(), 50u);
    z.Remplir(Prof, martin, false, MasqueDomaine, 0, false);
    EXPECT_EQ(z.NombreRessources, 1u);
    EXPECT_EQ(z.Ressource, martin);
    // c1: 10 weeks x 2 places, c2: 11 weeks x 1 place, 6 of them shared at place 4.
    EXPECT_EQ(Occupees(z).size(), 20u + 11u - 6u);
    EXPECT_EQ(z.Occupant(1, 3), c1);
    EXPECT_EQ(z.Occupant(1, 4), c1);
    EXPECT_EQ(z.Occupant(5, 4), OccupantMultiple);
    EXPECT_EQ(z.Occupant(12, 4), c2);
    EXPECT_EQ(z.Occupant(12, 3), 0u);
    EXPECT_EQ(z.Occupant(0, 3), c1) << "row 0 holds the largest occupant written";
    EXPECT_EQ(z.Occupant(0, 4), OccupantMultiple);
    EXPECT_EQ(z.Occupant(1, 20), 0u) << "a parent course leaves the occupation to its children";

    // On part of the year, and leaving a course out.
    z.Vider(-1);
    z.Remplir(Prof, martin, false, Semaines(1, 7), c1, false);
    EXPECT_EQ(Occupees(z).size(), 3u) << "c2 on weeks 5..7 only";
    EXPECT_EQ(z.Occupant(6, 4), c2);
}

TEST_F(EdtAnnuel, UneClasseAvecSesPartiesEtLesSemainesDeSesRelations) {
    const std::uint32_t enClasse = Placer(0, 1, Semaines(1, 52));
    const std::uint32_t enPartie = Placer(1, 1, Semaines(1, 52));
    const std::uint32_t autrePartie = Placer(0, 1, Semaines(1, 52));
    Lier(enClasse, Cla, classeA, Semaines(1, 20)); // the class takes part on weeks 1..20 only
    Lier(enPartie, Par, partieA1);
    Lier(autrePartie, Par, partieA2, Semaines(30, 31));

    TZeFAnnuelRessource seule(false);
    seule.Remplir(Cla, classeA, false, MasqueDomaine, 0, false);
    EXPECT_EQ(Occupees(seule).size(), 20u);

    TZeFAnnuelRessource liees(false);
    liees.Remplir(Cla, classeA, true, MasqueDomaine, 0, false);
    EXPECT_EQ(Occupees(liees).size(), 20u + 52u + 2u);
    EXPECT_EQ(liees.Occupant(30, 0), autrePartie);
    EXPECT_EQ(liees.Occupant(40, 1), enPartie);
    EXPECT_EQ(liees.Occupant(10, 0), enClasse);

    // One course met through the class and through its part is still that course, not "several".
    const std::uint32_t commun = Placer(5, 1, Semaines(1, 2));
    Lier(commun, Cla, classeA);
    Lier(commun, Par, partieA1);
    liees.Vider(-1);
    liees.Remplir(Cla, classeA, true, MasqueDomaine, 0, false);
    EXPECT_EQ(liees.Occupant(1, 5), commun);
    EXPECT_EQ(liees.Occupant(0, 5), commun);
}

TEST_F(EdtAnnuel, UneSalleQuiPrendDeuxCoursLesCompte) {
    TArticleSalle s = TableSalle(Base())->Article(salle);
    s.NombreDOccurences = 2;
    ASSERT_FALSE(TableSalle(Base())->ModifierArticle(salle, s));
    const std::uint32_t a = Placer(7, 1, Semaines(1, 4));
    const std::uint32_t b = Placer(7, 1, Semaines(3, 6));
    Lier(a, Sal, salle);
    Lier(b, Sal, salle);

    TZeFAnnuelRessource z(false);
    z.Remplir(Sal, salle, false, MasqueDomaine, 0, false);
    EXPECT_TRUE(z.Compter);
    EXPECT_EQ(z.Occupant(1, 7), 1u);
    EXPECT_EQ(z.Occupant(3, 7), 2u);
    EXPECT_EQ(z.Occupant(6, 7), 1u);
    EXPECT_EQ(z.Occupant(0, 7), 2u);
    z.Vider(-1);
    EXPECT_FALSE(z.Compter);
    EXPECT_EQ(z.NombreRessources, 0u);
    EXPECT_EQ(z.Ressource, 0u);
}

TEST_F(EdtAnnuel, DisponibilitesDUnProfesseurEtDeLaClasseDUnePartie) {
    Dispo(TypeGenreArticleDispo::GA_Professeur, martin, 2, 3, TypeGenreDisponibilite::GD_Voeu, Semaines(1, 52));
    Dispo(TypeGenreArticleDispo::GA_Professeur, martin, 3, 3, TypeGenreDisponibilite::GD_IndisponibiliteDure,
          Semaines(10, 10));
    Dispo(TypeGenreArticleDispo::GA_Classe, classeA, 5, 5, TypeGenreDisponibilite::GD_IndisponibiliteSouple,
          Semaines(2, 3));

    TZeFAnnuelRessource z(false);
    z.Remplir(Prof, martin, false, MasqueDomaine, 0, false);
    EXPECT_EQ(z.Indicateurs(10, 3), BitCelluleVoeu | BitCelluleDure) << "without the uniform bit";
    EXPECT_EQ(z.Indicateurs(9, 3), BitCelluleVoeu);
    EXPECT_EQ(z.Indicateurs(1, 2), BitCelluleVoeu);
    EXPECT_EQ(z.Indicateurs(1, 4), 0u);
    EXPECT_EQ(z.Indicateurs(0, 3), BitCelluleVoeu | BitCelluleDure);

    TZeFAnnuelRessource partie(false);
    partie.Remplir(Par, partieA1, false, MasqueDomaine, 0, false);
    EXPECT_EQ(partie.Indicateurs(2, 5), BitCelluleSouple) << "a class part takes its class's";
    EXPECT_EQ(partie.Indicateurs(4, 5), 0u);

    TZeFAnnuelRessource groupeSeul(false);
    groupeSeul.RemplirDisponibilites(Grp, groupe, false, MasqueDomaine);
    EXPECT_EQ(groupeSeul.Indicateurs(0, 5), 0u) << "a group has no availabilities of its own";
}

TEST_F(EdtAnnuel, AvecSubstitutsLesSemainesAnnuleesNeComptentPas) {
    const std::uint32_t c = Placer(0, 1, Semaines(1, 10));
    Lier(c, Prof, martin);
    TOrdreCreerAnnulationCours o(0, Semaines(4, 5), CauseAnnulationFairePlace, c);
    ASSERT_EQ(o.Executer(), nullptr);

    TZeFAnnuelRessource sans(false);
    sans.Remplir(Prof, martin, false, MasqueDomaine, 0, false);
    EXPECT_EQ(Occupees(sans).size(), 10u);
    TZeFAnnuelRessource avec(true);
    avec.Remplir(Prof, martin, false, MasqueDomaine, 0, false);
    EXPECT_EQ(Occupees(avec).size(), 8u);
    EXPECT_EQ(avec.Occupant(4, 0), 0u);
}

TEST_F(EdtAnnuel, GrilleSimpleParFrequenceEtLigne) {
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    infos.DomainesFrequences[1] = Semaines(1, 1);
    infos.DomainesFrequences[2] = Semaines(2, 2);
    const std::uint32_t a = Placer(0, 1, Semaines(1, 1));
    const std::uint32_t b = Placer(1, 1, Semaines(2, 2));
    const std::uint32_t horsFrequence = Placer(2, 1, Semaines(3, 3));
    for (std::uint32_t c : {a, b, horsFrequence})
        Lier(c, Prof, martin);
    Dispo(TypeGenreArticleDispo::GA_Professeur, martin, 4, 4, TypeGenreDisponibilite::GD_IndisponibiliteDure,
          Semaines(1, 2));
    Dispo(TypeGenreArticleDispo::GA_Professeur, martin, 5, 5, TypeGenreDisponibilite::GD_Voeu, Semaines(1, 1));

    TZeFAnnuelRessource z(false);
    z.Remplir(Prof, martin, false, MasqueDomaine, 0, false);
    TypeSimpleZEFRessource g;
    z.VersGrilleSimple(g, MasqueDomaine);
    ASSERT_EQ(g.Lignes[0].size(), 50u);
    EXPECT_EQ(g.Lignes[0][0], a);
    EXPECT_EQ(g.Lignes[1][0], 0u);
    EXPECT_EQ(g.Lignes[1][1], b);
    EXPECT_EQ(g.Lignes[0][2] | g.Lignes[1][2], 0u) << "week 3 is in neither frequency";
    EXPECT_EQ(g.Lignes[0][4], BitCelluleDure | BitCelluleUniforme);
    EXPECT_EQ(g.Lignes[0][5], BitCelluleVoeu | BitCelluleUniforme);
    EXPECT_EQ(g.Lignes[1][5], 0u);

    // Two weeks with different flags in one row lose the uniform bit.
    infos.DomainesFrequences[1] = Semaines(1, 2);
    z.VersGrilleSimple(g, MasqueDomaine);
    EXPECT_EQ(g.Lignes[0][4], BitCelluleDure | BitCelluleUniforme);
    EXPECT_EQ(g.Lignes[0][5], BitCelluleVoeu);
    EXPECT_EQ(g.Lignes[0][0], a);

    std::vector<std::uint32_t> ligne;
    z.VersLigne(ligne, Semaines(1, 3));
    EXPECT_EQ(ligne[0], a);
    EXPECT_EQ(ligne[2], horsFrequence);

    // The simple grid straight from the courses: a course of weeks A lands on row A only.
    TypeSimpleZEFRessource directe;
    const std::uint32_t seulementA = Placer(9, 2, Semaines(1, 52), TypePeriodeCours::SemaineA);
    Lier(seulementA, Prof, martin);
    RemplirGrilleSimple(Prof, martin, false, MasqueDomaine, false, directe);
    EXPECT_EQ(directe.Lignes[0][9] & MasqueOccupantCellule, seulementA);
    EXPECT_EQ(directe.Lignes[0][10] & MasqueOccupantCellule, seulementA);
    EXPECT_EQ(directe.Lignes[1][9] & MasqueOccupantCellule, 0u);
}

TEST_F(EdtAnnuel, LimitesDeLaGrilleEtVidage) {
    TZeFAnnuel z(10);
    z.Affecter(52, 9, 7);
    z.Affecter(53, 0, 7);
    z.Affecter(1, 10, 7);
    EXPECT_EQ(z.Valeur(52, 9), 7u);
    EXPECT_EQ(z.Valeur(53, 0), 0u);
    EXPECT_EQ(z.Valeur(1, 10), 0u);
    z.AffecterIndicateurs(52, 9, BitCelluleDure | 0x5u);
    EXPECT_EQ(z.Valeur(52, 9), 7u | BitCelluleDure);
    z.AffecterOccupant(52, 9, 3);
    EXPECT_EQ(z.Valeur(52, 9), 3u | BitCelluleDure);
    std::uint32_t jour[5] = {};
    z.CopierPlaces(52, 1, 5, jour);
    EXPECT_EQ(jour[4], 3u | BitCelluleDure);
    z.CopierPlaces(52, 1, 5, nullptr);
    z.Vider(53);
    EXPECT_EQ(z.Valeur(52, 9), 3u | BitCelluleDure);
    z.Affecter(0, 0, 1);
    z.Vider(-1);
    EXPECT_EQ(z.Valeur(52, 9), 0u);
    EXPECT_EQ(z.Valeur(0, 0), 0u);
    std::uint32_t occ = 0, ind = 0;
    SeparerValeurPlace(0x4A000123u, occ, ind);
    EXPECT_EQ(occ, 0x123u);
    EXPECT_EQ(ind, 0x4A000000u);
}

TEST(EdtAnnuelCellules, GrillesSimplesFusionneesEtComparees) {
    TypeSimpleZEFRessource a, b;
    for (auto* g : {&a, &b})
        for (auto& l : g->Lignes)
            l.assign(3, 0);
    a.Lignes[0] = {5, 0, 5 | BitCelluleSouple};
    b.Lignes[0] = {6, 6, 5};
    EXPECT_FALSE(SontCompatibles(a, b));
    b.Lignes[0][0] = 0;
    EXPECT_TRUE(SontCompatibles(a, b));
    TypeSimpleZEFRessource c = b;
    FusionnerGrilles(false, a, c);
    EXPECT_EQ(c.Lignes[0], (std::vector<std::uint32_t>{5, 6, 5 | BitCelluleSouple}));
    c = b;
    FusionnerGrilles(true, a, c);
    EXPECT_EQ(c.Lignes[0], (std::vector<std::uint32_t>{5, 6, 10 | BitCelluleSouple}));

    TypeSimpleZEFRessource d;
    for (auto& l : d.Lignes)
        l.assign(3, 0);
    d.Lignes[0] = {BitCelluleDure, 0, 0};
    FusionnerIndicateurs(a, d, false, true);
    EXPECT_EQ(d.Lignes[0][0], BitCelluleDure);
    EXPECT_EQ(d.Lignes[0][2], BitCelluleDure) << "soft counts as hard";

    TypeSimpleZEFRessource u;
    for (auto& l : u.Lignes)
        l.assign(1, 0);
    TypeSimpleZEFRessource s = u;
    s.Lignes[0][0] = BitCelluleVoeu | BitCelluleUniforme;
    u.Lignes[0][0] = BitCelluleVoeu;
    FusionnerIndicateurs(s, u, false, false);
    EXPECT_EQ(u.Lignes[0][0], BitCelluleVoeu | BitCelluleUniforme) << "uniform flags already all there";
    u.Lignes[0][0] = BitCelluleDure;
    FusionnerIndicateurs(s, u, false, false);
    EXPECT_EQ(u.Lignes[0][0], BitCelluleVoeu | BitCelluleDure);
    u.Lignes[0][0] = BitCelluleDure;
    s.Lignes[0][0] = 9 | BitCelluleVoeu;
    FusionnerIndicateurs(s, u, true, false);
    EXPECT_EQ(u.Lignes[0][0], 9 | BitCelluleVoeu | BitCelluleDure);

    TypeSimpleZEFRessource garde;
    garde.Lignes[0] = {0x7F000012u, 0x08000012u | BitCelluleSouple};
    GarderIndisponibilites(garde);
    EXPECT_EQ(garde.Lignes[0], (std::vector<std::uint32_t>{0u, BitCelluleSouple}));
}

TEST(EdtAnnuelCellules, CombinaisonsDesImpressions) {
    const std::uint32_t V = BitCelluleVoeu, S = BitCelluleSouple, D = BitCelluleDure, U = BitCelluleUniforme;
    const std::uint32_t G3 = BitCelluleGenre3, G4 = BitCelluleGenre4, G24 = BitCelluleDemiEntiere;
    struct Cas {
        std::uint32_t a, cellule;
        bool option;
        std::uint32_t attendu;
    };
    for (const Cas& c : std::initializer_list<Cas>{
             {V, 7, false, 7 | V},
             {V, 7, true, 7 | V | U},
             {V, 7 | D, false, 7 | D},
             {V, 7 | D, true, 7 | D | V},
             {S, 7 | D, false, 7 | D},
             {S, 7 | D | U, true, 7 | D | U},
             {D, 7 | V, false, 7 | D},
             {D, 7 | V, true, 7 | D | U},
         })
        EXPECT_EQ(CombinerIndicateurs(c.a, c.cellule, c.option), c.attendu) << c.a << " " << c.cellule;
    for (const Cas& c : std::initializer_list<Cas>{
             {S, 7 | D, false, 7 | D},
             {S, 7 | D, true, 7 | D | S},
             {S, 7 | D | G3, true, 7 | D | G3},
             {S, 7, false, 7 | S},
             {S, 7, true, 7 | S | G3},
             {G4, 7 | D, true, 7 | D | G4},
             {G4, 7 | S, false, 7 | G4},
             {G4, 7 | S, true, 7 | G4 | G3},
             {D, 7 | S | G4, false, 7 | D},
             {D, 7 | S | G4, true, 7 | D | G3},
             {V, 7, true, 7},
         })
        EXPECT_EQ(CombinerIndicateursImpression(c.a, c.cellule, c.option), c.attendu) << c.a << " " << c.cellule;
    EXPECT_EQ(RetirerIndicateurs(D, D | G3 | 5, false), 5u);
    EXPECT_EQ(RetirerIndicateurs(D, D | G24, true), G3);
    EXPECT_EQ(RetirerIndicateurs(D, D | G24 | G3, true), G24 | G3);
    EXPECT_EQ(OterIndicateurs(D | 5, D | V | 5, false), V | 5);
    EXPECT_EQ(OterIndicateurs(D, 5, true), 5 | U);
    EXPECT_EQ(AjouterOccupant(D, 9 | V), D | 9);
    EXPECT_EQ(AjouterOccupant(0, 9 | V), 9 | V);
    std::uint32_t cellule = 0, ind = 0, occ = 0;
    bool voeu = false;
    ComposerCellule(12, true, D, cellule);
    EXPECT_EQ(cellule, 12 | V | D);
    EXPECT_TRUE(SeparerCellule(cellule, ind, voeu, occ));
    EXPECT_EQ(ind, D);
    EXPECT_TRUE(voeu);
    EXPECT_EQ(occ, 12u);
}

} // namespace cas_EmploiDuTempsAnnuelTest
