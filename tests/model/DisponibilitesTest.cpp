#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"

#include "BaseCoursRessourcesTest.h"
#include "BaseReferentielsTest.h"
#include "BaseTablesRessourcesTest.h"
#include "ImageBaseTest.h"

#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/VerificateursCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinClasse.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/ressources/OrdresZEF_RelationSalles.h"
#include "model/ressources/WinSalle.h"

#include <gtest/gtest.h>
#include <tuple>

namespace cas_DisponibilitesTest {

using namespace testcoursressources;

using GA = TypeGenreArticleDispo;
using GD = TypeGenreDisponibilite;

class Disponibilites : public EcoleCoursRessources {
protected:
    std::uint32_t places = 0, parJour = 0;
    std::uint32_t groupeSalles = 0, sousGroupe = 0;
    TDomaine semainesA{}, semainesB{};

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        places = InfosGrille(0).PlacesParSemaine;
        parJour = InfosGrille(0).PlacesParJour;
        ASSERT_GT(places, 4u);
        // A school year of weeks 1..44, weeks A the odd ones, weeks B the even ones.
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.DomainesFrequences[0] = Semaines(1, 44);
        infos.DomainesFrequences[1] = TDomaine{};
        infos.DomainesFrequences[2] = TDomaine{};
        for (int s = 1; s <= 44; ++s)
            TDomaine::Inclure(infos.DomainesFrequences[std::size_t(s % 2 == 1 ? 1 : 2)], s);
        DomaineFrequence(InfosGrille(0), 1, semainesA);
        DomaineFrequence(InfosGrille(0), 2, semainesB);
        // B12 belongs to a group that belongs to another: the outermost group carries its availabilities.
        groupeSalles = CreerSalle(QStringLiteral("Labos"));
        sousGroupe = CreerSalle(QStringLiteral("Labos chimie"));
        LierSalles(groupeSalles, sousGroupe);
        LierSalles(sousGroupe, salle);
    }
    static TNetDisponibilite& Dispos() { return *TableDisponibilite(Base()); }

    std::uint32_t CreerSalle(const QString& nom) {
        TOrdreCreerSalle o(*TableSalle(Base()), nom, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    void LierSalles(std::uint32_t groupe, std::uint32_t membre) {
        TArticleRelationSalles r{0, groupe, membre, 1};
        std::uint32_t n = 0;
        EXPECT_FALSE(TableRelationSalles(Base())->CreerArticle(r, n));
    }
    IResultat Poser(GA genre, std::uint32_t numero, GD dispo, std::uint32_t debut, std::uint32_t fin,
                    const TDomaine& semaines = MasqueDomaine, std::uint32_t* cree = nullptr,
                    std::uint8_t mode = ModeFaire) {
        auto o = OrdreCreerDisponibilite(Dispos(), genre, numero, dispo, debut, fin, semaines, mode);
        IResultat r = o->Executer();
        if (cree != nullptr) *cree = o->GetArticleCree();
        return r;
    }
    std::uint32_t PoserOk(GA genre, std::uint32_t numero, GD dispo, std::uint32_t debut, std::uint32_t fin,
                          const TDomaine& semaines = MasqueDomaine) {
        std::uint32_t n = 0;
        EXPECT_EQ(Poser(genre, numero, dispo, debut, fin, semaines, &n), nullptr);
        return n;
    }
    std::uint32_t Nombre(GA genre, std::uint32_t numero) {
        return std::uint32_t(Dispos().DisponibilitesDArticle(genre, numero).size());
    }
};

TEST_F(Disponibilites, ChaqueGenreSeCreeParSonOrdreEtLesPlagesOuSemainesFaussesSontRefusees) {
    const std::uint32_t cours = CreerCours();
    const std::pair<GA, std::uint32_t> articles[] = {
        {GA::GA_Professeur, martin}, {GA::GA_Classe, classeA}, {GA::GA_Salle, salle}, {GA::GA_Cours, cours}};
    for (const auto& [genre, numero] : articles)
        for (int k = 0; k <= 4; ++k)
            PoserOk(genre, numero, GD(k), std::uint32_t(k), std::uint32_t(k) + 1);
    EXPECT_EQ(Dispos().Nombre(), 20u);
    // Index order: one record's availabilities together, by kind.
    std::vector<int> genres;
    for (const std::uint32_t n : Dispos().DisponibilitesDArticle(GA::GA_Classe, classeA))
        genres.push_back(int(Dispos().LireDisponibilite(n).GenreDisponibilite));
    EXPECT_EQ(genres, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Dispos().DisponibilitesDArticle(GA::GA_Salle, salle, 3).size(), 1u);

    struct Refus {
        GA genre;
        std::uint32_t numero;
        int dispo;
        std::uint32_t debut, fin;
        TDomaine semaines;
        std::pair<int, int> attendu;
    };
    const Refus refus[] = {
        {GA::GA_Professeur, 9999, 0, 0, 1, MasqueDomaine, {ModuleDisponibilite, CodeArticleDispoInexistant}},
        {GA(4), martin, 0, 0, 1, MasqueDomaine, {ModuleDisponibilite, CodeArticleDispoInexistant}},
        {GA::GA_Professeur, martin, 5, 0, 1, MasqueDomaine, {ModuleDisponibilite, CodeCreationImpossible}},
        {GA::GA_Professeur, martin, 0, 3, 2, MasqueDomaine, {ModuleDisponibilite, CodeCreationImpossible}},
        {GA::GA_Professeur,
         martin,
         0,
         0,
         places,
         MasqueDomaine,
         {ModuleDisponibilite, CodeCreationImpossible}},
        {GA::GA_Professeur,
         martin,
         0,
         places,
         places,
         MasqueDomaine,
         {ModuleDisponibilite, CodeCreationImpossible}},
        {GA::GA_Professeur, martin, 0, 0, 1, TDomaine{}, {ModuleDisponibilite, CodeCreationImpossible}},
    };
    for (const Refus& r : refus)
        EXPECT_EQ(ModuleEtCode(Poser(r.genre, r.numero, GD(r.dispo), r.debut, r.fin, r.semaines)), r.attendu)
            << int(r.genre) << " " << r.debut << ".." << r.fin;
    // Checks only: nothing written.
    EXPECT_EQ(Poser(GA::GA_Professeur, durand, GD::GD_Voeu, 0, 0, MasqueDomaine, nullptr, ModeVerifier),
              nullptr);
    EXPECT_EQ(Dispos().Nombre(), 20u);

    // Changes of places and weeks keep the same bounds.
    const std::uint32_t n = PoserOk(GA::GA_Professeur, durand, GD::GD_IndisponibiliteDure, 0, 0);
    const auto places_ = [&](std::uint32_t d, std::uint32_t f, std::uint32_t cible) {
        auto o = OrdreModifierPlacesDisponibilite(Dispos(), d, f, ModeFaire);
        o->SetArticle(cible);
        return ModuleEtCode(o->Executer());
    };
    EXPECT_EQ(places_(2, places - 1, n), std::make_pair(0, 0));
    EXPECT_EQ(places_(2, places, n), std::make_pair(ModuleDisponibilite, CodeModificationImpossible));
    EXPECT_EQ(places_(5, 4, n), std::make_pair(ModuleDisponibilite, CodeModificationImpossible));
    EXPECT_EQ(places_(0, 1, 99999), std::make_pair(ModuleDisponibilite, CodeElementInexistant));
    EXPECT_EQ(Dispos().LireDisponibilite(n).PlaceDebut, 2u);
    EXPECT_EQ(Dispos().LireDisponibilite(n).PlaceFin, places - 1);
    auto semaines = OrdreModifierDomaineDisponibilite(Dispos(), TDomaine{}, ModeFaire);
    semaines->SetArticle(n);
    EXPECT_EQ(ModuleEtCode(semaines->Executer()),
              std::make_pair(ModuleDisponibilite, CodeModificationImpossible));
    auto semaines2 = OrdreModifierDomaineDisponibilite(Dispos(), Semaines(3, 10), ModeFaire);
    semaines2->SetArticle(n);
    EXPECT_EQ(semaines2->Executer(), nullptr);
    EXPECT_EQ(Dispos().LireDisponibilite(n).DomaineDisponibilite, Semaines(3, 10));

    // Array forms: the refused record stays in the array, the others change.
    const std::uint32_t m = PoserOk(GA::GA_Professeur, durand, GD::GD_Voeu, 0, 0);
    TArrayOfNumero tableau(false, false);
    tableau.AjouterTableau(std::vector<std::uint32_t>{m, 99999});
    EXPECT_EQ(ModuleEtCode(
                  OrdreModifierPlacesTableauDisponibilites(Dispos(), &tableau, 1, 2, ModeFaire)->Executer()),
              std::make_pair(ModuleDisponibilite, CodeModificationImpossible));
    EXPECT_EQ(Dispos().LireDisponibilite(m).PlaceFin, 2u);
    TArrayOfNumero semainesTableau(false, false);
    semainesTableau.AjouterTableau(std::vector<std::uint32_t>{m});
    EXPECT_EQ(OrdreModifierDomaineTableauDisponibilites(Dispos(), &semainesTableau, Semaines(4, 4), ModeFaire)
                  ->Executer(),
              nullptr);
    EXPECT_EQ(Dispos().LireDisponibilite(m).DomaineDisponibilite, Semaines(4, 4));

    EXPECT_EQ(
        Dispos().DumpDisponibilite(n, 0xFF, QStringLiteral("fin"), 15),
        QStringLiteral("  Disponibilite : N°%1; Ident = %2; GenreArticle = GA_Professeur; Professeur = %3; "
                       "PlaceDebut = 2; PlaceFin = %4; GenreArticle = GD_IndisponibiliteDure; "
                       "DomaineDisponibilite = %5; fin")
            .arg(n)
            .arg(Dispos().LireDisponibilite(n).Ident)
            .arg(durand)
            .arg(places - 1)
            .arg(TDomaine::EnTexte(Semaines(3, 10))));
}

TEST_F(Disponibilites, LaCopieAjouteLesDisponibilitesDeLaSourceALaDestination) {
    PoserOk(GA::GA_Professeur, martin, GD::GD_Voeu, 0, 1, Semaines(1, 10));
    PoserOk(GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure, 2, 3);
    PoserOk(GA::GA_Professeur, durand, GD::GD_IndisponibiliteSouple, 4, 4);
    TOrdreCopierDisponibilitesArticle verifier(Dispos(), GA::GA_Professeur, martin, durand, ModeVerifier);
    EXPECT_EQ(verifier.Executer(), nullptr);
    EXPECT_EQ(Nombre(GA::GA_Professeur, durand), 1u);
    TOrdreCopierDisponibilitesArticle copie(Dispos(), GA::GA_Professeur, martin, durand, ModeFaire);
    EXPECT_EQ(copie.Executer(), nullptr);
    std::vector<std::tuple<int, std::uint32_t, std::uint32_t, TDomaine>> copiees;
    for (const std::uint32_t n : Dispos().DisponibilitesDArticle(GA::GA_Professeur, durand)) {
        const TArticleDisponibilite a = Dispos().LireDisponibilite(n);
        copiees.emplace_back(int(a.GenreDisponibilite), a.PlaceDebut, a.PlaceFin, a.DomaineDisponibilite);
    }
    EXPECT_EQ(copiees, (std::vector<std::tuple<int, std::uint32_t, std::uint32_t, TDomaine>>{
                           {0, 0, 1, Semaines(1, 10)}, {1, 4, 4, MasqueDomaine}, {2, 2, 3, MasqueDomaine}}));
    EXPECT_EQ(Nombre(GA::GA_Professeur, martin), 2u);
    // Towards a record that does not exist, every copy fails.
    TOrdreCopierDisponibilitesArticle echec(Dispos(), GA::GA_Professeur, martin, 9999, ModeFaire);
    EXPECT_EQ(ModuleEtCode(echec.Executer()), std::make_pair(ModuleDisponibilite, CodeCreationImpossible));
    EXPECT_EQ(Dispos().Nombre(), 5u);
}

TEST_F(Disponibilites, LesDisponibilitesStandardsRemplacentCellesDeChaqueArticle) {
    TNetProfesseur& profs = *HandlesProfesseur[0];
    const std::uint32_t standard = profs.NumeroDeProfesseurParDefaut();
    ASSERT_EQ(TOrdreCreerProfesseursParDefaut(profs, ModeFaire).Executer(), nullptr);
    const std::uint32_t nonDesigne = profs.NumeroDeProfesseurNonDesigne();
    ASSERT_NE(standard, 0u);
    ASSERT_NE(nonDesigne, 0u);
    PoserOk(GA::GA_Professeur, standard, GD::GD_Voeu, 0, 1, Semaines(1, 10));
    PoserOk(GA::GA_Professeur, standard, GD::GD_IndisponibiliteDure, 2, 3);
    PoserOk(GA::GA_Professeur, martin, GD::GD_IndisponibiliteSouple, 4, 4);
    PoserOk(GA::GA_Professeur, nonDesigne, GD::GD_IndisponibiliteSouple, 4, 4);
    const auto dispos = [&](std::uint32_t p) {
        std::vector<std::tuple<int, std::uint32_t, std::uint32_t, TDomaine>> v;
        for (const std::uint32_t n : Dispos().DisponibilitesDArticle(GA::GA_Professeur, p)) {
            const TArticleDisponibilite a = Dispos().LireDisponibilite(n);
            v.emplace_back(int(a.GenreDisponibilite), a.PlaceDebut, a.PlaceFin, a.DomaineDisponibilite);
        }
        return v;
    };
    const auto attendues = dispos(standard);
    ASSERT_EQ(attendues.size(), 2u);
    const std::uint32_t total = Dispos().Nombre();
    // Checking only, or the courses' kind: nothing changes.
    EXPECT_EQ(TOrdreAffecterDisponibilitesStandardsATousLesArticles(Dispos(), GA::GA_Professeur, ModeVerifier)
                  .Executer(),
              nullptr);
    EXPECT_EQ(TOrdreAffecterDisponibilitesStandardsATousLesArticles(Dispos(), GA::GA_Cours, ModeFaire).Executer(),
              nullptr);
    EXPECT_EQ(Dispos().Nombre(), total);

    EXPECT_EQ(
        TOrdreAffecterDisponibilitesStandardsATousLesArticles(Dispos(), GA::GA_Professeur, ModeFaire).Executer(),
        nullptr);
    EXPECT_EQ(dispos(martin), attendues); // his own went
    EXPECT_EQ(dispos(durand), attendues);
    EXPECT_EQ(dispos(standard), attendues);
    EXPECT_EQ(dispos(nonDesigne).size(), 1u); // the placeholder keeps his
    EXPECT_EQ(Nombre(GA::GA_Salle, salle), 0u); // other kinds untouched
}

TEST_F(Disponibilites, UneSalleQuiEntreDansUnGroupePerdLesSiennesEtEnSortantPrendCellesDuGroupe) {
    TNetRelationSalles& relations = *TableRelationSalles(Base());
    const std::uint32_t seule = CreerSalle(QStringLiteral("S"));
    PoserOk(GA::GA_Salle, seule, GD::GD_Voeu, 0, 1);
    PoserOk(GA::GA_Salle, seule, GD::GD_IndisponibiliteDure, 2, 2);
    PoserOk(GA::GA_Salle, sousGroupe, GD::GD_IndisponibiliteSouple, 3, 4, Semaines(1, 10));
    // Checking only leaves the room's own availabilities.
    EXPECT_EQ(OrdreCreerRelationSalles(relations, sousGroupe, seule, 2, ModeVerifier)->Executer(), nullptr);
    EXPECT_EQ(Nombre(GA::GA_Salle, seule), 2u);
    EXPECT_EQ(OrdreCreerRelationSalles(relations, sousGroupe, seule, 2, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(Nombre(GA::GA_Salle, seule), 0u);
    EXPECT_EQ(Nombre(GA::GA_Salle, sousGroupe), 1u);

    TOrdreSupprimerRelationSalles depart(relations, false, ModeFaire);
    depart.SetArticle(relations.NumeroRelationSalles(sousGroupe, seule));
    EXPECT_EQ(depart.Executer(), nullptr);
    EXPECT_EQ(relations.NumeroRelationSalles(sousGroupe, seule), 0u);
    const std::vector<std::uint32_t> prises = Dispos().DisponibilitesDArticle(GA::GA_Salle, seule);
    ASSERT_EQ(prises.size(), 1u);
    const TArticleDisponibilite a = Dispos().LireDisponibilite(prises[0]);
    EXPECT_EQ(std::make_tuple(int(a.GenreDisponibilite), a.PlaceDebut, a.PlaceFin, a.DomaineDisponibilite),
              std::make_tuple(1, 3u, 4u, Semaines(1, 10)));
    EXPECT_EQ(Nombre(GA::GA_Salle, sousGroupe), 1u);
}

TEST_F(Disponibilites, ChaqueRessourcePrendLesDisponibilitesDeSonPorteur) {
    PoserOk(GA::GA_Classe, classeA, GD::GD_IndisponibiliteDure, 0, 0);
    PoserOk(GA::GA_Classe, classeB, GD::GD_IndisponibiliteDure, 1, 1);
    PoserOk(GA::GA_Salle, groupeSalles, GD::GD_IndisponibiliteDure, 2, 2);
    PoserOk(GA::GA_Salle, salle, GD::GD_IndisponibiliteDure, 3, 3); // hidden behind its group
    PoserOk(GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure, 4, 4);
    const auto placesDe = [&](TypeGenreRessource genre, std::uint32_t numero, bool composantes) {
        std::vector<std::uint32_t> trouvees;
        ParcourirDisponibilitesDeRessource(Dispos(), genre, numero, 2, composantes, MasqueDomaine, false,
                                           [&](std::uint32_t, const TArticleDisponibilite& a) {
                                               trouvees.push_back(a.PlaceDebut);
                                               return false;
                                           });
        return trouvees;
    };
    EXPECT_EQ(placesDe(Par, partieA1, false), std::vector<std::uint32_t>{0});
    EXPECT_EQ(placesDe(Sal, salle, false), std::vector<std::uint32_t>{2});
    EXPECT_EQ(placesDe(Sal, sousGroupe, false), std::vector<std::uint32_t>{2});
    EXPECT_EQ(placesDe(Prof, martin, false), std::vector<std::uint32_t>{4});
    EXPECT_TRUE(placesDe(Grp, groupe, false).empty());
    // The group's components: class B and the part 6A-1 (its class 6A).
    auto composantes = placesDe(Grp, groupe, true);
    std::sort(composantes.begin(), composantes.end());
    EXPECT_EQ(composantes, (std::vector<std::uint32_t>{0, 1}));

    const TPorteurDisponibilites p = RessourcePorteuseDeDisponibilites(Base(), Par, partieA2);
    EXPECT_TRUE(p.Ok);
    EXPECT_EQ(p.Genre, GA::GA_Classe);
    EXPECT_EQ(p.Numero, classeA);
    EXPECT_FALSE(RessourcePorteuseDeDisponibilites(Base(), Grp, groupe).Ok);
    EXPECT_EQ(GenreArticleDeGenreRessource(Par), GA::GA_Professeur);
    EXPECT_EQ(GenreRessourceDeGenreArticle(GA::GA_Cours), Prof);
}

TEST_F(Disponibilites, LesGenresDevienentDesBitsParPlace) {
    // Place 0: wish and hard on weeks 1..10; place 1: soft only; place 2: replacement priority only.
    PoserOk(GA::GA_Professeur, martin, GD::GD_Voeu, 0, 0, Semaines(1, 10));
    PoserOk(GA::GA_Professeur, martin, GD::GD_IndisponibiliteDure, 0, 0, Semaines(1, 10));
    PoserOk(GA::GA_Professeur, martin, GD::GD_IndisponibiliteSouple, 1, 1);
    PoserOk(GA::GA_Professeur, martin, GD::GD_PrioriteRemplacement1, 2, 2);
    EXPECT_EQ(BitDisponibiliteEnPlace(Dispos(), Prof, martin, 5, 0), BitPlace30);
    EXPECT_EQ(BitDisponibiliteEnPlace(Dispos(), Prof, martin, 11, 0), 0u);
    EXPECT_EQ(BitDisponibiliteEnPlace(Dispos(), Prof, martin, 5, 1), BitPlace29);
    EXPECT_EQ(BitDisponibiliteEnPlace(Dispos(), Prof, martin, 5, 2), 0u);
    EXPECT_EQ(BitsDisponibilitesEnPlaceSurDomaine(Dispos(), Prof, martin, 0, Semaines(9, 12)), BitPlace30);

    EXPECT_TRUE(RessourceIndisponibleEnPlace(Dispos(), Prof, martin, MasqueDomaine, false, 0));
    EXPECT_FALSE(RessourceIndisponibleEnPlace(Dispos(), Prof, martin, Semaines(20, 30), false, 0));
    EXPECT_FALSE(RessourceIndisponibleEnPlace(Dispos(), Prof, martin, MasqueDomaine, false, 1));
    EXPECT_TRUE(RessourceIndisponibleEnPlace(Dispos(), Prof, martin, MasqueDomaine, true, 1));
    EXPECT_TRUE(RessourceIndisponibleEnPlace(Dispos(), Prof, martin, MasqueDomaine, false, 2));

    // Per-place marking of the record's own: soft 27, hard 28, copied from the first array into both.
    TValeursPlacesAB v(places);
    v.A[0] = 7;
    MarquerIndisponibilitesDeRessource(Dispos(), Prof, martin, MasqueDomaine, v);
    EXPECT_EQ(v.A[0], 7u | BitPlace28);
    EXPECT_EQ(v.B[0], 7u | BitPlace28);
    EXPECT_EQ(v.A[1], BitPlace27);
    EXPECT_EQ(v.A[2], 0u);
}

TEST_F(Disponibilites, LaVueRessourceMarqueChaqueMoitieSelonSesSemaines) {
    ASSERT_NE(MotDomaine(semainesA), 0u);
    ASSERT_NE(MotDomaine(semainesB), 0u);
    // Every week A, and the first week B only.
    TDomaine w = semainesA;
    TDomaine::Inclure(w, TDomaine::PremiereSemaine(semainesB));
    ASSERT_GT(TDomaine::NombreSemaines(semainesB), 1);
    PoserOk(GA::GA_Classe, classeA, GD::GD_IndisponibiliteSouple, 3, 4, w);
    PoserOk(GA::GA_Classe, classeA, GD::GD_PrioriteRemplacement2, 5, 5);
    TValeursPlacesAB v(places);
    v.A[3] = 12;
    MarquerDisponibilitesDeRessource(Dispos(), Par, partieA1, MasqueDomaine, v);
    EXPECT_EQ(v.A[3], 12u | BitPlace29 | BitPlace27);
    EXPECT_EQ(v.A[4], BitPlace29 | BitPlace27);
    EXPECT_EQ(v.B[3], BitPlace29);
    EXPECT_EQ(v.A[5], BitPlace25 | BitPlace24);
    EXPECT_EQ(v.B[5], BitPlace25 | BitPlace24);
    EXPECT_EQ(v.A[2], 0u);
}

TEST_F(Disponibilites, LaVueCoursEtLesSemainesPossibles) {
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    PoserOk(GA::GA_Cours, pere, GD::GD_Voeu, 0, 0);
    PoserOk(GA::GA_Cours, pere, GD::GD_IndisponibiliteDure, 1, 1, Semaines(1, 20));
    PoserOk(GA::GA_Cours, pere, GD::GD_IndisponibiliteSouple, 2, 2);
    TValeursPlacesAB v(places);
    v.A[6] = 3;
    MarquerDisponibilitesDeCours(Dispos(), pere, v, MasqueDomaine, true);
    EXPECT_EQ(v.A[0], BitPlace29 | BitPlace26);
    EXPECT_EQ(v.B[1], BitPlace30 | BitPlace26);
    EXPECT_EQ(v.A[2], BitPlace25 | BitPlace26);
    EXPECT_EQ(v.A[6], BitPlace26); // replaced
    // A child course shows its parent's; outside Marquer, values only gain the differing bits.
    const std::uint32_t fils =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, fils));
    ASSERT_EQ(Cours().Article(fils).CoursPere, pere);
    TValeursPlacesAB w(places);
    w.A[0] = BitPlace26 | BitPlace24;
    w.A[3] = 5;
    MarquerDisponibilitesDeCours(Dispos(), fils, w, MasqueDomaine, false);
    EXPECT_EQ(w.A[0], BitPlace29);
    EXPECT_EQ(w.B[1], BitPlace30);
    EXPECT_EQ(w.A[3], 5u);
    EXPECT_TRUE(CoursIndisponibleEnPlace(Dispos(), pere, 1));
    EXPECT_FALSE(CoursIndisponibleEnPlace(Dispos(), pere, 2));

    // The course's hard unavailability, per place then per day: with duration 2 on a day of
    // alternating free and unavailable places, no week is possible.
    const TTableauDomaine parPlace = SemainesIndisponiblesParPlaceDeCours(Dispos(), pere, Semaines(15, 25));
    TDomaine d{};
    parPlace.Element(1, d);
    EXPECT_EQ(d, Semaines(15, 20));
    parPlace.Element(0, d);
    EXPECT_EQ(d, TDomaine{});

    TTableauDomaine alternees{int(places)};
    for (std::uint32_t p = 0; p < parJour; p += 2)
        alternees.AjouterDomaine(MasqueDomaine, int(p));
    const TTableauDomaine jours = SemainesPossiblesParJour(alternees, Semaines(1, 3), 2, InfosGrille(0));
    jours.Element(0, d);
    EXPECT_EQ(d, TDomaine{});
    jours.Element(1, d);
    EXPECT_EQ(d, Semaines(1, 3));
    const TTableauDomaine unePlace = SemainesPossiblesParJour(alternees, Semaines(1, 3), 1, InfosGrille(0));
    unePlace.Element(0, d);
    EXPECT_EQ(parJour > 1 ? d : Semaines(1, 3), Semaines(1, 3));
}

TEST_F(Disponibilites, DecoupageDePlagesEtSuppressionsPourCalendrier) {
    const TDecoupagePlages d = DecouperPlages(4, 9, 6, 12);
    EXPECT_EQ(d.Avant, (TPlage{4, 5}));
    EXPECT_TRUE(d.AvantAncien);
    EXPECT_EQ(d.Commun, (TPlage{6, 9}));
    EXPECT_EQ(d.Apres, (TPlage{10, 12}));
    EXPECT_FALSE(d.ApresAncien);
    const TDecoupagePlages e = DecouperPlages(4, 9, 4, 9);
    EXPECT_EQ(e.Avant.Debut, -1);
    EXPECT_EQ(e.Apres.Debut, -1);

    TArticleDisponibilite a{};
    a.GenreArticle = GA::GA_Classe;
    a.DomaineDisponibilite = semainesA;
    EXPECT_FALSE(EstAEffacerPourCalendrier(Dispos(), a, 0));
    a.DomaineDisponibilite = Semaines(3, 10);
    EXPECT_TRUE(EstAEffacerPourCalendrier(Dispos(), a, 0));
    a.GenreArticle = GA::GA_Cours;
    EXPECT_FALSE(EstAEffacerPourCalendrier(Dispos(), a, 0));
}

TEST_F(Disponibilites, SupprimerUnArticleSupprimeSesDisponibilitesSeulement) {
    const std::uint32_t cours = CreerCours();
    for (const auto& [genre, numero] :
         {std::pair{GA::GA_Professeur, martin}, std::pair{GA::GA_Professeur, durand},
          std::pair{GA::GA_Classe, classeA}, std::pair{GA::GA_Classe, classeB},
          std::pair{GA::GA_Salle, salle}, std::pair{GA::GA_Salle, groupeSalles},
          std::pair{GA::GA_Cours, cours}}) {
        PoserOk(genre, numero, GD::GD_Voeu, 0, 1);
        PoserOk(genre, numero, GD::GD_IndisponibiliteDure, 2, 3);
    }
    EXPECT_EQ(Dispos().Nombre(), 14u);

    auto prof = OrdreSupprimerProfesseur(*ProfesseursBaseCourante(), false, ModeFaire);
    prof->SetArticle(martin);
    ASSERT_EQ(prof->Executer(), nullptr);
    EXPECT_EQ(Nombre(GA::GA_Professeur, martin), 0u);

    TOrdreSupprimerClasse classe(*ClassesBaseCourante(), true, false, ModeFaire);
    classe.SetArticle(classeA);
    ASSERT_EQ(classe.Executer(), nullptr);
    EXPECT_EQ(Nombre(GA::GA_Classe, classeA), 0u);

    TOrdreSupprimerSalle laSalle(*TableSalle(Base()), false, ModeFaire);
    laSalle.SetArticle(salle);
    ASSERT_EQ(laSalle.Executer(), nullptr);
    EXPECT_EQ(Nombre(GA::GA_Salle, salle), 0u);

    ASSERT_TRUE(Cours().Handle()->XiLire(cours));
    ASSERT_FALSE(SupprimerCoursAcces(AccesEmploiDuTempsDeBase(0)));
    EXPECT_EQ(Nombre(GA::GA_Cours, cours), 0u);

    EXPECT_EQ(Dispos().Nombre(), 6u);
    EXPECT_EQ(Nombre(GA::GA_Professeur, durand), 2u);
    EXPECT_EQ(Nombre(GA::GA_Classe, classeB), 2u);
    EXPECT_EQ(Nombre(GA::GA_Salle, groupeSalles), 2u);
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

TEST_F(Disponibilites, EnregistreesRouvertesEtVerifiees) {
    const std::uint32_t cours = CreerCours();
    Lier(cours, Prof, martin); // a course without resource is deleted at load
    PoserOk(GA::GA_Professeur, durand, GD::GD_PrioriteRemplacement2, 0, places - 1, Semaines(1, 30));
    PoserOk(GA::GA_Classe, classeB, GD::GD_IndisponibiliteSouple, 3, 7);
    PoserOk(GA::GA_Salle, groupeSalles, GD::GD_Voeu, 1, 1, semainesB);
    PoserOk(GA::GA_Cours, cours, GD::GD_IndisponibiliteDure, 2, 2);
    // What the load checkers leave of the course, a save and a reopen keep.
    VerifierCoursDeBase(Base());
    const ImageBase avant = Image(Base());
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(Image(Base()), avant);
    ASSERT_EQ(Dispos().Nombre(), 4u);
    EXPECT_EQ(Nombre(GA::GA_Cours, cours), 1u);
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

// The checkers, on records as a file or a replayed command could bring them.
TEST_F(Disponibilites, LesCheckersSupprimentLesEnregistrementsFaux) {
    const std::uint32_t fils =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    const auto brut = [&](GA genre, std::uint32_t numero, int dispo, std::uint32_t debut, std::uint32_t fin,
                          const TDomaine& semaines) {
        TArticleDisponibilite a{};
        a.GenreArticle = genre;
        a.NumeroArticle = numero;
        a.GenreDisponibilite = GD(dispo);
        a.PlaceDebut = debut;
        a.PlaceFin = fin;
        a.DomaineDisponibilite = semaines;
        std::uint32_t n = 0;
        EXPECT_FALSE(Dispos().CreerArticle(a, n));
        return n;
    };
    const std::uint32_t bon = brut(GA::GA_Professeur, martin, 2, 0, 1, MasqueDomaine);
    // The same on other weeks is no duplicate.
    const std::uint32_t autresSemaines = brut(GA::GA_Professeur, martin, 2, 0, 1, Semaines(1, 5));
    const std::vector<std::uint32_t> faux = {
        brut(GA(4), martin, 2, 0, 1, MasqueDomaine), brut(GA::GA_Professeur, martin, 7, 0, 1, MasqueDomaine),
        brut(GA::GA_Professeur, 777, 2, 0, 1, MasqueDomaine),
        brut(GA::GA_Professeur, martin, 2, places, places, MasqueDomaine),
        brut(GA::GA_Professeur, martin, 2, 0, places, MasqueDomaine),
        brut(GA::GA_Professeur, martin, 2, 4, 3, MasqueDomaine),
        brut(GA::GA_Professeur, martin, 2, 0, 1, TDomaine{}),
        brut(GA::GA_Cours, fils, 2, 0, 1, MasqueDomaine),
        // A duplicate of the first: the record under test is kept.
        brut(GA::GA_Professeur, martin, 2, 0, 1, MasqueDomaine),
        // Only a week after the school year.
        brut(GA::GA_Professeur, martin, 2, 0, 1, Semaines(50, 50))};
    // The queries stay within the grid whatever the records say.
    TValeursPlacesAB v(places);
    MarquerDisponibilitesDeRessource(Dispos(), Prof, martin, MasqueDomaine, v);
    SemainesIndisponiblesParPlaceDeRessource(Dispos(), Prof, martin, MasqueDomaine);

    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    EXPECT_NE(Dispos().VerifierDonnee(&options), nullptr);
    EXPECT_TRUE(Dispos().Existe(bon));
    EXPECT_TRUE(Dispos().Existe(autresSemaines));
    for (const std::uint32_t n : faux)
        EXPECT_FALSE(Dispos().Existe(n)) << n;
}

// A 28-byte record of a file older than 14.0.99 with its 7-byte week set; a kind above 3 is reported.
TEST(DisponibilitesFlux, LAncienneDispositionSeLitAvecSesSemaines) {
    BaseRessourcesTest base;
    TNetReferenceTest profs(base, QStringLiteral("PROFESSEUR"));
    const std::uint32_t prof = profs.Ajouter(QStringLiteral("P"));
    std::uint32_t identProf = 0;
    ASSERT_TRUE(profs.IdentDeNumero(prof, identProf));
    auto t = TNetDisponibilite::CreerTable(base, VersionTest(14, 0, 2, 0), -1);
    base.Enregistrer(*t);

    QByteArray article(int(TailleArticleFichierDisponibiliteAvant1500), '\0');
    EcrireU32Test(article, 0, 41);
    article[4] = char(GA::GA_Professeur);
    EcrireU32Test(article, 8, identProf);
    EcrireU32Test(article, 12, 3);
    EcrireU32Test(article, 16, 5);
    article[20] = char(GD::GD_IndisponibiliteSouple);
    // Weeks 1..10: bits 1..10 of the 7-byte set.
    article[21] = char(0xFE);
    article[22] = char(0x07);
    TArticleDisponibilite a{};
    EXPECT_EQ(t->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(article.constData()),
                                        reinterpret_cast<unsigned char*>(&a), 0),
              nullptr);
    EXPECT_EQ(a.Ident, 41u);
    EXPECT_EQ(a.GenreArticle, GA::GA_Professeur);
    EXPECT_EQ(a.NumeroArticle, prof);
    EXPECT_EQ(a.PlaceDebut, 3u);
    EXPECT_EQ(a.PlaceFin, 5u);
    EXPECT_EQ(a.GenreDisponibilite, GD::GD_IndisponibiliteSouple);
    EXPECT_EQ(a.DomaineDisponibilite, Semaines(1, 10));

    article[4] = char(4);
    TArticleDisponibilite b{};
    const IResultat r = t->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(article.constData()),
                                                  reinterpret_cast<unsigned char*>(&b), 0);
    EXPECT_TRUE(EstEchec(r));
    EXPECT_EQ(b.NumeroArticle, 0u);

    // The current layout writes the record's Ident in the 26 bytes.
    auto courante = TNetDisponibilite::CreerTable(base, VersionProgramme(), -1);
    base.Enregistrer(*courante);
    QByteArray fichier(int(TailleArticleFichierDisponibilite), '\0');
    EXPECT_EQ(courante->ConvertirVersFichier(reinterpret_cast<const unsigned char*>(&a),
                                             reinterpret_cast<unsigned char*>(fichier.data()), 1, 1),
              nullptr);
    EXPECT_EQ(LireU32Test(fichier, 0), 41u);
    EXPECT_EQ(fichier[4], char(0));
    EXPECT_EQ(LireU32Test(fichier, 5), identProf);
    EXPECT_EQ(LireU32Test(fichier, 9), 3u);
    EXPECT_EQ(LireU32Test(fichier, 13), 5u);
    EXPECT_EQ(fichier[17], char(1));
    EXPECT_EQ(LireU32Test(fichier, 18), 0x7FEu);
    EXPECT_EQ(LireU32Test(fichier, 22), 0u);
}

} // namespace cas_DisponibilitesTest
