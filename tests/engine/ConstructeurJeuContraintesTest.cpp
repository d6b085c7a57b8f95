// The engine of a base: which registered constraint classes each course set keeps, in which group and
// order, the sub-constraints of a subject couple, and the engine's objects made and freed per slot (made
// again when a base is read).
#include "../model/BaseCoursRessourcesTest.h"

#include "database/WinNetBase.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "model/cours/TypeFicheCours.h"
#include "model/semaines/ValeursPlaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cas_ConstructeurJeuContraintesTest {

using namespace testcoursressources;

// A registered class: keeps its name and what it was created with.
class TContrainteNommee : public TContrainteCours {
public:
    TContrainteNommee(std::string nom, const TParametresContrainteCours& p)
        : TContrainteCours(p.Diagnostics, p.Genre, p.Parent), Nom(std::move(nom)), Parametres(p) {}
    std::string Nom;
    TParametresContrainteCours Parametres;
};

void EnregistrerToutesLesClasses() {
    for (const TypeContrainteDeJeu& e : ContraintesDesJeux()) {
        const std::string nom = e.Classe;
        EnregistrerContrainteCours(QString::fromLatin1(e.Classe), [nom](const TParametresContrainteCours& p) {
            return std::make_unique<TContrainteNommee>(nom, p);
        });
    }
    for (const char* nom : {"TContrainteIncompatibiliteMatiere", "TContrainteSuccessionMatieres",
                            "TContrainteDeuxJoursMatiere", "TContrainteMaxHeuresMatiere"})
        EnregistrerContrainteCours(QString::fromLatin1(nom),
                                   [n = std::string(nom)](const TParametresContrainteCours& p) {
                                       return std::make_unique<TContrainteNommee>(n, p);
                                   });
}

std::vector<std::string> Noms(const TJeuDeContraintes& jeu, int groupe) {
    std::vector<std::string> noms;
    for (const TContrainte* c : jeu.Groupe(groupe))
        noms.push_back(static_cast<const TContrainteNommee*>(c)->Nom);
    return noms;
}

class ConstructeurJeu : public ::testing::Test {
protected:
    void SetUp() override { EnregistrerToutesLesClasses(); }
    void TearDown() override { OublierContraintesCours(); }
    static TypeDimensionsGrille Grille() {
        TypeDimensionsGrille g{};
        g.JoursParSemaine = 5;
        g.PlacesParJour = 10;
        g.PlacesParSemaine = 50;
        g.DernierePlaceSemaine = 49;
        return g;
    }
};

TEST_F(ConstructeurJeu, ChaqueJeuEcarteLesContraintesQuIlNUtiliseJamais) {
    std::unique_ptr<TJeuDeContraintesCours> annuel, quotidien;
    CreerJeuDeContraintesCours(annuel, Grille(), false);
    CreerJeuDeContraintesCours(quotidien, Grille(), true);
    EXPECT_FALSE(annuel->Quotidien());
    EXPECT_TRUE(quotidien->Quotidien());
    struct Cas {
        int groupe;
        std::size_t annuel, quotidien;
    };
    for (const Cas& k : {Cas{0, 2, 2}, Cas{1, 2, 3}, Cas{2, 4, 4}, Cas{3, 12, 13}, Cas{4, 1, 1}}) {
        EXPECT_EQ(annuel->Groupe(k.groupe).size(), k.annuel) << k.groupe;
        EXPECT_EQ(quotidien->Groupe(k.groupe).size(), k.quotidien) << k.groupe;
    }
    EXPECT_EQ(Noms(*annuel, 1), (std::vector<std::string>{"TContraintePeriodesClotureesCours",
                                                          "TContrainteIndisponibilitesEtVoeuxCours"}));
    EXPECT_EQ(
        Noms(*quotidien, 2),
        (std::vector<std::string>{"TContrainteIndisponibilitesEtVoeuxRessource", "TContrainteRecreation",
                                  "TContrainteAbsenceRessource", "TContraintePrioriteRemplacementProf"}));
    // The two variants of the resource maximum, in order, with their kinds and the set's switch.
    const std::vector<TContrainte*>& g3 = quotidien->Groupe(3);
    std::vector<const TContrainteNommee*> maxima;
    for (const TContrainte* c : g3)
        if (const auto* n = static_cast<const TContrainteNommee*>(c);
            n->Nom == "TContrainteMaxHeureRessource")
            maxima.push_back(n);
    ASSERT_EQ(maxima.size(), 2u);
    EXPECT_EQ(maxima[0]->Parametres.Variante, 0);
    EXPECT_EQ(maxima[0]->Diagnostics(), DiagnosticsDe({8, 9, 10, 11}));
    EXPECT_EQ(maxima[1]->Parametres.Variante, 1);
    EXPECT_EQ(maxima[1]->Violable().Genre(), TypeDiagnostic(4));
    EXPECT_TRUE(maxima[1]->Parametres.Quotidien);
    EXPECT_EQ(maxima[1]->Jeu(), quotidien.get());

    // A class no module registered is simply not there, and is named.
    OublierContraintesCours();
    EnregistrerContrainteCours(QStringLiteral("TContrainteRecreation"),
                               [](const TParametresContrainteCours& p) {
                                   return std::make_unique<TContrainteNommee>("TContrainteRecreation", p);
                               });
    CreerJeuDeContraintesCours(annuel, Grille(), false);
    EXPECT_EQ(Noms(*annuel, 2), (std::vector<std::string>{"TContrainteRecreation"}));
    const std::vector<QString> manquantes = ContraintesCoursNonEnregistrees();
    EXPECT_EQ(manquantes.size(), 23u);
    EXPECT_EQ(std::count(manquantes.begin(), manquantes.end(), QStringLiteral("TContrainteRecreation")), 0);
}

TEST_F(ConstructeurJeu, LesSousContraintesDUnCoupleDeMatieres) {
    const auto bits = [](std::initializer_list<TypeIncompatibiliteMatiereClasse> l) {
        std::uint8_t m = 0;
        for (const auto i : l)
            m |= std::uint8_t(1u << i);
        return m;
    };
    using V = std::vector<std::string>;
    struct Cas {
        std::uint8_t drapeaux;
        TypeDiagnostics ignores;
        V attendu;
    };
    const std::string maxH = "TContrainteMaxHeuresMatiere";
    for (const Cas& k : {
             Cas{bits({IncompatibiliteRien}), 0, {}},
             Cas{bits({IncompatibiliteMemeJournee}), DiagnosticsDe({15}), {}},
             Cas{bits({IncompatibiliteMaxHJournee}), DiagnosticsDe({21}), {maxH + "1", maxH + "0"}},
             Cas{bits({IncompatibiliteMaxHJournee}), DiagnosticsDe({21, 25}), {}},
             Cas{bits({IncompatibiliteMemeDemiJournee}),
                 DiagnosticsDe({16, 17}),
                 {"TContrainteIncompatibiliteMatiere0"}},
             Cas{0x7F,
                 0,
                 {maxH + "1", maxH + "0", "TContrainteDeuxJoursMatiere0", "TContrainteSuccessionMatieres0",
                  "TContrainteIncompatibiliteMatiere0"}},
         }) {
        V obtenu;
        for (const TypeContrainteDeJeu& e : SousContraintesCoupleMatieres(k.drapeaux, k.ignores))
            obtenu.push_back(e.Classe + std::to_string(e.Variante));
        EXPECT_EQ(obtenu, k.attendu) << int(k.drapeaux);
    }

    // Created with the couple as parent, inside the couple's set.
    std::unique_ptr<TJeuDeContraintesCours> jeu;
    CreerJeuDeContraintesCours(jeu, Grille(), false);
    TContrainte* couple = jeu->Groupe(3).front();
    std::vector<std::unique_ptr<TContrainte>> sous;
    CreerContraintesCoupleMatieres(*couple, 0x7F, sous);
    ASSERT_EQ(sous.size(), 5u);
    for (const auto& s : sous) {
        EXPECT_EQ(s->Parent(), couple);
        EXPECT_EQ(s->Jeu(), jeu.get());
    }
    EXPECT_EQ(static_cast<TContrainteNommee&>(*sous[2]).Violable().Genre(), TypeDiagnostic(15));
    const std::size_t avant = jeu->Groupe(3).size();
    sous.clear(); // a sub-constraint stands in none of the set's groups
    EXPECT_EQ(jeu->Groupe(3).size(), avant);
}

class MoteurBase : public EcoleCoursRessources {};

TEST_F(MoteurBase, LeMoteurDUneBaseEstFaitALaLectureEtLibereParSlot) {
    LibererMoteurPlacement(2); // never initialised: nothing
    EXPECT_FALSE(MoteurPlacementInitialise(2));

    FicheCoursCourante().Cours.push_back(1);
    InitialiserMoteurPlacement(0);
    ASSERT_TRUE(MoteurPlacementInitialise(0));
    EXPECT_TRUE(FicheCoursCourante().Cours.empty()); // the course sheet starts again with the engine
    ASSERT_NE(G_JeuDeContraintes(), nullptr);
    ASSERT_NE(G_JeuDeContraintesQuotidien(), nullptr);
    EXPECT_NE(DiagnosticsCourants(), nullptr);
    EXPECT_EQ(BlocPlacement(0, 1).size(), (std::size_t(InfosBaseDeSlot(0).PlacesParJour) + 1) * 32);
    EXPECT_EQ(G_JeuDeContraintes()->ContexteCours().Dimensions().PlacesParSemaine,
              GrilleDeBase(0).PlacesParSemaine);

    LibererBlocsPlacement(0);
    EXPECT_TRUE(BlocPlacement(0, 1).empty());
    EXPECT_TRUE(MoteurPlacementInitialise(0));
    LibererMoteurPlacement(0);
    EXPECT_FALSE(MoteurPlacementInitialise(0));
    EXPECT_EQ(G_JeuDeContraintes(), nullptr);
    EXPECT_TRUE(BlocPlacement(0, 0).empty());

    // The program's bases make it for an empty base and free it with their data.
    const TServicesBaseProgramme& services = ServicesBaseProgramme();
    ASSERT_TRUE(services.PreparerStructuresBase && services.LibererStructuresBase);
    services.PreparerStructuresBase(0);
    EXPECT_TRUE(MoteurPlacementInitialise(0));
    services.LibererStructuresBase(0);
    EXPECT_FALSE(MoteurPlacementInitialise(0));

    // Reading a base gives it its engine.
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_TRUE(MoteurPlacementInitialise(0));
    EXPECT_NE(G_JeuDeContraintes(), nullptr);
    LibererMoteurPlacement(0);
    FinaliserFichesCours();
}

} // namespace cas_ConstructeurJeuContraintesTest
