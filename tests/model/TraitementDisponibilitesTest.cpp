// The upkeep of availability records: merging and splitting per owner and kind, the precedence of hard
// over soft over wishes, removals, course ranges by day, rebuilding from grids and course values, and
// the week sets that follow a change of the school year.
#include "BaseCoursRessourcesTest.h"

#include "model/calendrier/TraitementDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/WinRessource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace cas_TraitementDisponibilitesTest {

using namespace testcoursressources;

using GA = TypeGenreArticleDispo;
using GD = TypeGenreDisponibilite;

struct Enr {
    std::uint32_t Debut, Fin;
    std::string Semaines;
    auto operator<=>(const Enr&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Enr& e) {
    return os << "[" << e.Debut << "," << e.Fin << "]" << e.Semaines;
}

class TraitementDisponibilites : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        // Weeks 1..44, weeks A the odd ones, weeks B the even ones.
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.DomainesFrequences[0] = Semaines(1, 44);
        infos.DomainesFrequences[1] = TDomaine{};
        infos.DomainesFrequences[2] = TDomaine{};
        for (int s = 1; s <= 44; ++s)
            TDomaine::Inclure(infos.DomainesFrequences[std::size_t(s % 2 == 1 ? 1 : 2)], s);
        ASSERT_GE(infos.PlacesParJour, 8u);
        ASSERT_GE(infos.JoursParSemaine, 3u);
    }
    static TNetDisponibilite& T() { return *TableDisponibilite(Base()); }
    static std::vector<Enr> De(GA g, std::uint32_t o, GD k) {
        std::vector<Enr> r;
        for (const std::uint32_t n : T().DisponibilitesDArticle(g, o, int(k))) {
            const TArticleDisponibilite a = T().LireDisponibilite(n);
            r.push_back({a.PlaceDebut, a.PlaceFin, TDomaine::EnTexte(a.DomaineDisponibilite).toStdString()});
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    static void Creer(GA g, std::uint32_t o, GD k, std::uint32_t d, std::uint32_t f, const TDomaine& w) {
        ASSERT_NE(CreerDisponibilite(T(), g, o, k, d, f, w), 0u);
    }
    static TDomaine Impaires(int debut, int fin) {
        TDomaine d{};
        for (int s = debut; s <= fin; ++s)
            if (s % 2 == 1) TDomaine::Inclure(d, s);
        return d;
    }
};

TEST_F(TraitementDisponibilites, UnAjoutFusionneOuDecoupeLesEnregistrementsDuMemeGenre) {
    const struct {
        const char* nom;
        std::uint32_t d, f;
        TDomaine semaines;
        std::vector<Enr> apres;
    } cas[] = {
        {"overlap, same weeks", 2, 5, Semaines(1, 10), {{2, 8, "[1..10]"}}},
        {"inside, same weeks", 5, 6, Semaines(1, 10), {{4, 8, "[1..10]"}}},
        {"adjacent after, same weeks", 9, 12, Semaines(1, 10), {{4, 12, "[1..10]"}}},
        {"adjacent before, same weeks", 1, 3, Semaines(1, 10), {{1, 8, "[1..10]"}}},
        {"adjacent, other weeks", 9, 12, Semaines(11, 20), {{4, 8, "[1..10]"}, {9, 12, "[11..20]"}}},
        {"overlap, other weeks",
         6,
         10,
         Semaines(5, 20),
         {{4, 5, "[1..10]"}, {6, 8, "[1..20]"}, {9, 10, "[5..20]"}}},
        {"over it, other weeks",
         2,
         10,
         Semaines(11, 12),
         {{2, 3, "[11..12]"}, {4, 8, "[1..12]"}, {9, 10, "[11..12]"}}},
    };
    for (const auto& c : cas) {
        for (const std::uint32_t n : T().DisponibilitesDArticle(GA::GA_Professeur, martin))
            ASSERT_EQ(SupprimerDisponibiliteNumero(T(), n), nullptr);
        Creer(GA::GA_Professeur, martin, GD::GD_IndisponibiliteSouple, 4, 8, Semaines(1, 10));
        EXPECT_TRUE(AjouterDisponibilite(T(), GA::GA_Professeur, martin, GD::GD_IndisponibiliteSouple, c.d,
                                         c.f, c.semaines))
            << c.nom;
        EXPECT_EQ(De(GA::GA_Professeur, martin, GD::GD_IndisponibiliteSouple), c.apres) << c.nom;
    }
    // A merge goes on with further records: [4, 8] and [10, 12] joined by [9, 9].
    Creer(GA::GA_Classe, classeA, GD::GD_Voeu, 4, 8, Semaines(1, 10));
    Creer(GA::GA_Classe, classeA, GD::GD_Voeu, 10, 12, Semaines(1, 10));
    EXPECT_TRUE(AjouterDisponibilite(T(), GA::GA_Classe, classeA, GD::GD_Voeu, 8, 9, Semaines(1, 10)));
    EXPECT_EQ(De(GA::GA_Classe, classeA, GD::GD_Voeu), (std::vector<Enr>{{4, 12, "[1..10]"}}));
    EXPECT_TRUE(De(GA::GA_Professeur, durand, GD::GD_IndisponibiliteSouple).empty()) << "owners stay apart";
}

TEST_F(TraitementDisponibilites, LesIndisponibilitesDuresPrimentSurLesSouplesEtLesVoeux) {
    // A wish over a hard unavailability is kept only outside it, in places and in weeks.
    Creer(GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure, 4, 6, Semaines(1, 10));
    EXPECT_TRUE(AjouterDisponibilite(T(), GA::GA_Professeur, martin, GD::GD_Voeu, 2, 8, Semaines(1, 20)));
    EXPECT_EQ(De(GA::GA_Professeur, martin, GD::GD_Voeu),
              (std::vector<Enr>{{2, 3, "[1..20]"}, {4, 6, "[11..20]"}, {7, 8, "[1..20]"}}));
    EXPECT_EQ(De(GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure),
              (std::vector<Enr>{{4, 6, "[1..10]"}}));

    // A soft one does not lie over a hard one either.
    EXPECT_TRUE(AjouterDisponibilite(T(), GA::GA_Professeur, martin, GD::GD_IndisponibiliteSouple, 5, 5,
                                     Semaines(1, 10)));
    EXPECT_TRUE(De(GA::GA_Professeur, martin, GD::GD_IndisponibiliteSouple).empty());

    // A hard unavailability takes the wishes and soft unavailabilities under it.
    Creer(GA::GA_Professeur, durand, GD::GD_Voeu, 0, 9, Semaines(1, 10));
    Creer(GA::GA_Professeur, durand, GD::GD_IndisponibiliteSouple, 10, 12, Semaines(1, 10));
    EXPECT_TRUE(AjouterDisponibilite(T(), GA::GA_Professeur, durand, GD::GD_IndisponibiliteDure, 8, 11,
                                     Semaines(1, 5)));
    EXPECT_EQ(De(GA::GA_Professeur, durand, GD::GD_Voeu),
              (std::vector<Enr>{{0, 7, "[1..10]"}, {8, 9, "[6..10]"}}));
    EXPECT_EQ(De(GA::GA_Professeur, durand, GD::GD_IndisponibiliteSouple),
              (std::vector<Enr>{{10, 11, "[6..10]"}, {12, 12, "[1..10]"}}));

    // The two replacement priorities exclude each other.
    Creer(GA::GA_Professeur, durand, GD::GD_PrioriteRemplacement1, 0, 3, Semaines(1, 52));
    EXPECT_TRUE(AjouterDisponibilite(T(), GA::GA_Professeur, durand, GD::GD_PrioriteRemplacement2, 2, 5,
                                     Semaines(1, 52)));
    EXPECT_EQ(De(GA::GA_Professeur, durand, GD::GD_PrioriteRemplacement1),
              (std::vector<Enr>{{0, 1, "[1..52]"}}));
}

TEST_F(TraitementDisponibilites, UnRetraitCoupeLesEnregistrements) {
    const struct {
        const char* nom;
        std::uint32_t d, f;
        TDomaine semaines;
        std::vector<Enr> apres;
    } cas[] = {
        {"the middle on every week", 5, 6, Semaines(1, 52), {{2, 4, "[1..10]"}, {7, 9, "[1..10]"}}},
        {"every week on its whole range", 0, 20, Semaines(1, 10), {}},
        {"some weeks on part of it", 8, 12, Semaines(1, 5), {{2, 7, "[1..10]"}, {8, 9, "[6..10]"}}},
        {"weeks it does not have", 2, 9, Semaines(20, 30), {{2, 9, "[1..10]"}}},
        {"another range", 11, 12, Semaines(1, 10), {{2, 9, "[1..10]"}}},
    };
    for (const auto& c : cas) {
        for (const std::uint32_t n : T().DisponibilitesDArticle(GA::GA_Salle, salle))
            ASSERT_EQ(SupprimerDisponibiliteNumero(T(), n), nullptr);
        Creer(GA::GA_Salle, salle, GD::GD_IndisponibiliteDure, 2, 9, Semaines(1, 10));
        EXPECT_TRUE(
            RetirerDisponibilite(T(), GA::GA_Salle, salle, GD::GD_IndisponibiliteDure, c.d, c.f, c.semaines))
            << c.nom;
        EXPECT_EQ(De(GA::GA_Salle, salle, GD::GD_IndisponibiliteDure), c.apres) << c.nom;
    }
    // A removal over two records reaches both.
    Creer(GA::GA_Salle, salle, GD::GD_IndisponibiliteDure, 12, 14, Semaines(1, 10));
    EXPECT_TRUE(
        RetirerDisponibilite(T(), GA::GA_Salle, salle, GD::GD_IndisponibiliteDure, 8, 12, Semaines(1, 52)));
    EXPECT_EQ(De(GA::GA_Salle, salle, GD::GD_IndisponibiliteDure),
              (std::vector<Enr>{{2, 7, "[1..10]"}, {13, 14, "[1..10]"}}));
    EXPECT_TRUE(SupprimerDisponibilitesDeGenre(T(), GA::GA_Salle, salle, GD::GD_IndisponibiliteDure));
    EXPECT_TRUE(De(GA::GA_Salle, salle, GD::GD_IndisponibiliteDure).empty());
}

TEST_F(TraitementDisponibilites, UnEchecLaisseLesEnregistrementsCommeIlsEtaient) {
    const std::uint32_t places = InfosBaseDeSlot(0).PlacesParSemaine;
    Creer(GA::GA_Professeur, martin, GD::GD_Voeu, 2, 5, Semaines(1, 10));
    // The merged range would reach past the grid: its creation is refused after [2, 5] was deleted.
    EXPECT_FALSE(
        AjouterDisponibilite(T(), GA::GA_Professeur, martin, GD::GD_Voeu, 4, places, Semaines(1, 10)));
    EXPECT_EQ(De(GA::GA_Professeur, martin, GD::GD_Voeu), (std::vector<Enr>{{2, 5, "[1..10]"}}));
    EXPECT_NE(SupprimerDisponibiliteNumero(T(), 9999), nullptr);
}

TEST_F(TraitementDisponibilites, LesPlagesDUnCoursSeDonnentParJour) {
    const TypeInfosBase& infos = InfosBaseDeSlot(0);
    const std::uint32_t p = infos.PlacesParJour;
    const std::uint32_t k1 = CreerCours(), k2 = CreerCours();
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    const std::uint32_t fils =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, fils));
    ASSERT_EQ(Cours().Article(fils).CoursPere, pere);
    // Whole days, Monday to Wednesday: one record; a morning over the same days: three.
    EXPECT_EQ(AjouterDisponibiliteCours(T(), k1, GD::GD_IndisponibiliteDure, MasqueDomaine, 0, 2, 0, p - 1),
              0);
    EXPECT_EQ(De(GA::GA_Cours, k1, GD::GD_IndisponibiliteDure),
              (std::vector<Enr>{{0, 3 * p - 1, "[1..52]"}}));
    EXPECT_EQ(AjouterDisponibiliteCours(T(), k2, GD::GD_Voeu, MasqueDomaine, 0, 2, 0, 2), 0);
    EXPECT_EQ(De(GA::GA_Cours, k2, GD::GD_Voeu),
              (std::vector<Enr>{{0, 2, "[1..52]"}, {p, p + 2, "[1..52]"}, {2 * p, 2 * p + 2, "[1..52]"}}));
    // A child course gets nothing; its removal acts on its parent.
    EXPECT_EQ(AjouterDisponibiliteCours(T(), fils, GD::GD_Voeu, MasqueDomaine, 0, 0, 0, 2), 0);
    EXPECT_TRUE(De(GA::GA_Cours, fils, GD::GD_Voeu).empty());
    Creer(GA::GA_Cours, pere, GD::GD_Voeu, 0, 5, MasqueDomaine);
    EXPECT_EQ(RetirerDisponibiliteCours(T(), fils, GD::GD_Voeu, MasqueDomaine, 0, 0, 0, 2), 0);
    EXPECT_EQ(De(GA::GA_Cours, pere, GD::GD_Voeu), (std::vector<Enr>{{3, 5, "[1..52]"}}));

    // Lists count the successes; a course past the grid fails.
    TCompteursDisponibilites compteurs{7, 7};
    const std::uint32_t liste[] = {k1, k2, 9999};
    RetirerDisponibiliteListeCours(T(), liste, GD::GD_Voeu, MasqueDomaine, 1, 1, 0, 2, compteurs);
    EXPECT_EQ(compteurs, (TCompteursDisponibilites{2, 0}));
    EXPECT_EQ(De(GA::GA_Cours, k2, GD::GD_Voeu),
              (std::vector<Enr>{{0, 2, "[1..52]"}, {2 * p, 2 * p + 2, "[1..52]"}}));
    AjouterDisponibiliteListeCours(T(), liste, GD::GD_IndisponibiliteSouple, Semaines(1, 4), 1, 1, 0, 0,
                                   compteurs);
    EXPECT_EQ(compteurs, (TCompteursDisponibilites{2, 0})) << "k1 is hard unavailable there: nothing to add";
    EXPECT_TRUE(De(GA::GA_Cours, k1, GD::GD_IndisponibiliteSouple).empty());
    EXPECT_EQ(De(GA::GA_Cours, k2, GD::GD_IndisponibiliteSouple), (std::vector<Enr>{{p, p, "[1..4]"}}));
}

TEST_F(TraitementDisponibilites, GrillesEtValeursDevenuesEnregistrements) {
    const TypeInfosBase& infos = InfosBaseDeSlot(0);
    TValeursPlacesAB grilles(infos.PlacesParSemaine);
    for (std::uint32_t p = 2; p <= 4; ++p)
        grilles.A[p] = BitPlace30 | 5; // a number in the low bits does not count
    grilles.A[5] = BitPlace29 | BitPlace27;
    grilles.A[6] = BitPlace24; // flags without a kind: hard
    for (std::uint32_t p = 2; p <= 3; ++p)
        grilles.B[p] = BitPlace30;
    EXPECT_TRUE(CreerDisponibilitesDepuisGrille(T(), durand, GA::GA_Professeur, grilles, Semaines(1, 10)));
    EXPECT_EQ(De(GA::GA_Professeur, durand, GD::GD_IndisponibiliteDure),
              (std::vector<Enr>{{2, 3, "[1..10]"}, {4, 4, "[1,3,5,7,9]"}, {6, 6, "[1,3,5,7,9]"}}));
    EXPECT_EQ(De(GA::GA_Professeur, durand, GD::GD_IndisponibiliteSouple),
              (std::vector<Enr>{{5, 5, "[1,3,5,7,9]"}}));

    // Course values: bit 30 hard, 25 soft, 29 wish, read from A, else from B.
    const std::uint32_t k = CreerCours();
    Creer(GA::GA_Cours, k, GD::GD_Voeu, 20, 21, Semaines(1, 52));
    TValeursPlacesAB valeurs(infos.PlacesParSemaine);
    valeurs.A[0] = BitPlace30;
    valeurs.A[1] = BitPlace30;
    valeurs.B[1] = BitPlace29;
    valeurs.B[2] = BitPlace25;
    valeurs.B[3] = BitPlace29;
    valeurs.A[4] = BitPlace26; // no kind bit: nothing
    EXPECT_EQ(RemplacerDisponibilitesCours(T(), k, valeurs, MasqueDomaine), 0);
    EXPECT_EQ(De(GA::GA_Cours, k, GD::GD_IndisponibiliteDure), (std::vector<Enr>{{0, 1, "[1..52]"}}));
    EXPECT_EQ(De(GA::GA_Cours, k, GD::GD_IndisponibiliteSouple), (std::vector<Enr>{{2, 2, "[1..52]"}}));
    EXPECT_EQ(De(GA::GA_Cours, k, GD::GD_Voeu), (std::vector<Enr>{{3, 3, "[1..52]"}}))
        << "the old wish is gone";
}

TEST_F(TraitementDisponibilites, SupprimerLesDisponibilitesDesRessourcesGardeLeModele) {
    std::uint32_t modele = NumeroDeRessourceParDefaut(Prof);
    if (modele == 0) modele = CreerProfesseur(QString(), 1);
    ASSERT_EQ(NumeroDeRessourceParDefaut(Prof), modele);
    for (const std::uint32_t o : {martin, durand, modele})
        Creer(GA::GA_Professeur, o, GD::GD_IndisponibiliteDure, 0, 1, MasqueDomaine);
    Creer(GA::GA_Classe, classeA, GD::GD_IndisponibiliteDure, 0, 1, MasqueDomaine);
    EXPECT_EQ(SupprimerDisponibilitesRessources(T(), Prof), 0);
    EXPECT_TRUE(T().DisponibilitesDArticle(GA::GA_Professeur, martin).empty());
    EXPECT_TRUE(T().DisponibilitesDArticle(GA::GA_Professeur, durand).empty());
    EXPECT_EQ(T().DisponibilitesDArticle(GA::GA_Professeur, modele).size(), 1u);
    EXPECT_EQ(T().DisponibilitesDArticle(GA::GA_Classe, classeA).size(), 1u);
}

TEST_F(TraitementDisponibilites, LesSemainesSuiventLeCalendrierDeLAnnee) {
    const std::uint32_t k = CreerCours();
    auto semainesDe = [&](GA g, std::uint32_t o) {
        const auto r = De(g, o, GD::GD_IndisponibiliteDure);
        return r.empty() ? std::string("none") : r.front().Semaines;
    };
    const struct {
        const char* nom;
        std::function<bool()> changement;
        TDomaine avant;
        std::string apres;
    } cas[] = {
        {"the year starts two weeks later", [&] { return DecalerSemainesDisponibilites(T(), 3, 44, 44); },
         Semaines(1, 6), "[1..4]"},
        {"the year starts two weeks earlier: A, B from weeks 1 and 2",
         [&] { return DecalerSemainesDisponibilites(T(), -1, 44, 44); }, Impaires(1, 9), "[1,3,5,7,9,11]"},
        {"the year ends later: the new weeks alternate from the last weeks B and A",
         [&] { return DecalerSemainesDisponibilites(T(), 1, 47, 44); }, Impaires(1, 44),
         "[1,3,5,7,9,11,13,15,17,"
         "19,21,23,25,27,29,31,33,"
         "35,37,39,41,43,46]"},
        {"truncated end", [&] { return AjusterFinDisponibilites(T(), true, {}, {}, 40, 44); },
         Semaines(38, 44), "[38..40]"},
        {"extended end along weeks A",
         [&] {
             TDomaine& a = InfosBaseDeSlot(0).DomainesFrequences[1];
             const TDomaine avant = a;
             TDomaine::Inclure(a, 45);
             TDomaine::Inclure(a, 47);
             const bool ok = AjusterFinDisponibilites(T(), true, {}, {}, 48, 44);
             a = avant;
             return ok;
         },
         Impaires(1, 44), "[1,3,5,7,9,11,13,15,17,19,21,23,25,27,29,31,33,35,37,39,41,43,45,47]"},
        {"no week left: deleted", [&] { return AjusterFinDisponibilites(T(), true, {}, {}, 30, 44); },
         Semaines(35, 40), "none"},
        {"weeks inserted after week 10 take week 9's presence (A)",
         [&] { return InsererSemainesDisponibilites(T(), 0, true, 10, 2); }, Semaines(9, 9), "[9,11]"},
        {"weeks inserted before week 10 take week 10's presence (B)",
         [&] { return InsererSemainesDisponibilites(T(), 0, false, 10, 2); }, Semaines(10, 10), "[8,10]"},
    };
    for (const auto& c : cas) {
        for (const std::uint32_t n : T().DisponibilitesDArticle(GA::GA_Professeur, martin))
            ASSERT_EQ(SupprimerDisponibiliteNumero(T(), n), nullptr);
        for (const std::uint32_t n : T().DisponibilitesDArticle(GA::GA_Cours, k))
            ASSERT_EQ(SupprimerDisponibiliteNumero(T(), n), nullptr);
        Creer(GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure, 0, 1, c.avant);
        Creer(GA::GA_Cours, k, GD::GD_IndisponibiliteDure, 0, 1, c.avant);
        EXPECT_TRUE(c.changement()) << c.nom;
        EXPECT_EQ(semainesDe(GA::GA_Professeur, martin), c.apres) << c.nom;
        EXPECT_EQ(semainesDe(GA::GA_Cours, k), TDomaine::EnTexte(c.avant).toStdString())
            << c.nom << ": courses stay";
    }
}

TEST_F(TraitementDisponibilites, SansTroncatureChaqueRessourceEstReconstruiteSousSonGenre) {
    Creer(GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure, 0, 1, Semaines(1, 44));
    Creer(GA::GA_Classe, classeA, GD::GD_IndisponibiliteSouple, 2, 3, Semaines(1, 44));
    Creer(GA::GA_Salle, salle, GD::GD_Voeu, 4, 5, Impaires(1, 44));
    EXPECT_TRUE(AjusterFinDisponibilites(T(), false, Semaines(1, 20), Semaines(1, 20), 20, 44));
    // Each read on weeks 1..20, each half of the fortnight it held there given back whole.
    EXPECT_EQ(De(GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure),
              (std::vector<Enr>{{0, 1, "[1..44]"}}));
    EXPECT_EQ(De(GA::GA_Classe, classeA, GD::GD_IndisponibiliteSouple),
              (std::vector<Enr>{{2, 3, "[1..44]"}}));
    EXPECT_EQ(De(GA::GA_Salle, salle, GD::GD_Voeu),
              (std::vector<Enr>{{4, 5, TDomaine::EnTexte(Impaires(1, 44)).toStdString()}}));
    EXPECT_TRUE(De(GA::GA_Professeur, martin, GD::GD_Voeu).empty());
}

TEST_F(TraitementDisponibilites, LesSemainesABRedefiniesParSegmentsDePeriodes) {
    // No period: one segment, weeks 1..52. A record on every week A gains the new weeks A.
    Creer(GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure, 0, 1, Impaires(1, 44));
    Creer(GA::GA_Professeur, durand, GD::GD_IndisponibiliteDure, 0, 1, Semaines(3, 3));
    std::array<TDomaine, 3> nouvelles{Semaines(1, 44), Semaines(1, 22), Semaines(23, 44)};
    EXPECT_TRUE(RedistribuerSemainesABDisponibilites(T(), nouvelles));
    EXPECT_EQ(De(GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure),
              (std::vector<Enr>{{0, 1, "[1..22]"}}));
    EXPECT_TRUE(De(GA::GA_Professeur, durand, GD::GD_IndisponibiliteDure).empty())
        << "a record on part of weeks A gains nothing and goes";
}

TEST_F(TraitementDisponibilites, LesDisponibilitesStandardsRemplacentCellesDeChaqueRessource) {
    std::uint32_t modele = NumeroDeRessourceParDefaut(Prof);
    if (modele == 0) modele = CreerProfesseur(QString(), 1);
    ASSERT_EQ(NumeroDeRessourceParDefaut(Prof), modele);
    Creer(GA::GA_Professeur, modele, GD::GD_IndisponibiliteDure, 0, 1, Semaines(1, 10));
    Creer(GA::GA_Professeur, modele, GD::GD_Voeu, 4, 4, MasqueDomaine);
    Creer(GA::GA_Professeur, martin, GD::GD_Voeu, 6, 7, MasqueDomaine);
    Creer(GA::GA_Classe, classeA, GD::GD_Voeu, 6, 7, MasqueDomaine);
    EXPECT_EQ(AffecterDisponibilitesStandardsATous(T(), std::uint8_t(GA::GA_Professeur)), nullptr);
    for (const std::uint32_t o : {martin, durand, modele}) {
        EXPECT_EQ(De(GA::GA_Professeur, o, GD::GD_IndisponibiliteDure), (std::vector<Enr>{{0, 1, "[1..10]"}}))
            << o;
        EXPECT_EQ(De(GA::GA_Professeur, o, GD::GD_Voeu), (std::vector<Enr>{{4, 4, "[1..52]"}})) << o;
    }
    EXPECT_EQ(De(GA::GA_Classe, classeA, GD::GD_Voeu), (std::vector<Enr>{{6, 7, "[1..52]"}}))
        << "other kinds stay";
    EXPECT_EQ(AffecterDisponibilitesStandardsATous(T(), std::uint8_t(GA::GA_Cours)), nullptr);
}

} // namespace cas_TraitementDisponibilitesTest
