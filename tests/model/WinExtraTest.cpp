// Extractions over a small school base: simple courses, one complex course (a father and two
// children) and special courses (a class council, a cancelled course) that no routine may change.
#include "model/cours/WinExtra.h"

#include "BaseEcoleTest.h"

#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/InstallationEcole.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/WinCivilite.h"
#include "model/gep/WinProfesseurGEP.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinMatiere.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdreReseau.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace cas_WinExtraTest {

class RefusTout : public TControleAccesOrdres {
public:
    IResultat Verifier(const TOrdreReseau&) const override {
        return std::make_shared<TErreur>(QStringLiteral("refusé"));
    }
};

TNetBase& Base() {
    return *ObtenirNetBase(0);
}

using E = TypeGenreElementExtraction;
using Ensemble = std::set<std::string>;

// The base: names of the courses, their resources (rooms by number, teachers) and subjects.
//   k1  simple, room 1, teacher 1, subject 7
//   k2  simple, room 2, subject 8
//   p   father of f1 (room 2) and f2 (room 3, teacher 1)
//   k3  simple, room 3
//   cc  class council, room 2, extracted
//   ca  cancelled course, room 1, not extracted
class Extractions : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::map<std::string, std::uint32_t> k;
    std::shared_ptr<const TControleAccesOrdres> controleAvant;

    void SetUp() override {
        DemarrerProgramme();
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        Base().CreerNouvelleBase(dossier.filePath(QStringLiteral("extra.zef")));
        ServicesExtraction() = {};
        InitialiserExtractions();
        controleAvant = DefinirControleAccesOrdres({});
        DefinirControleAccesOrdres(controleAvant);

        k["k1"] = Creer(TypeParenteCours::CoursSimple);
        k["p"] = Creer(TypeParenteCours::CoursPere);
        k["f1"] = Creer(TypeParenteCours::CoursFils, k["p"]);
        k["k2"] = Creer(TypeParenteCours::CoursSimple);
        k["f2"] = Creer(TypeParenteCours::CoursFils, k["p"]);
        k["k3"] = Creer(TypeParenteCours::CoursSimple);
        k["cc"] = Creer(TypeParenteCours::CoursSimple, 0, TypeStatutCours::ConseilDeClasse);
        k["ca"] = Creer(TypeParenteCours::CoursSimple, 0, TypeStatutCours::EnseignementAnnule);
        Modifier("cc", [](TArticleCours& a) { a.EstExtrait = true; });
        Modifier("k1", [](TArticleCours& a) { a.Matiere = 7; });
        Modifier("k2", [](TArticleCours& a) { a.Matiere = 8; });
        Lier("k1", TypeGenreRessource::Salle, 1);
        Lier("k1", TypeGenreRessource::Professeur, 1);
        Lier("k2", TypeGenreRessource::Salle, 2);
        Lier("f1", TypeGenreRessource::Salle, 2);
        Lier("f2", TypeGenreRessource::Salle, 3);
        Lier("f2", TypeGenreRessource::Professeur, 1);
        Lier("k3", TypeGenreRessource::Salle, 3);
        Lier("cc", TypeGenreRessource::Salle, 2);
        Lier("ca", TypeGenreRessource::Salle, 1);
    }

    void TearDown() override {
        DefinirControleAccesOrdres(controleAvant);
        ServicesExtraction() = {};
        InitialiserExtractions();
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        EffacerFabriquesInfosTransaction();
        CreationProfesseursParDefaut() = {};
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    TNetCours& Cours() { return *TableCours(Base()); }

    std::uint32_t Creer(TypeParenteCours parente, std::uint32_t pere = 0,
                        TypeStatutCours statut = TypeStatutCours::EnseignementNormal) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Duree = 2;
        a.Etat = TypeEtatCours::APoser;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomainePotentiel = MasqueDomaine;
        a.StatutCours = statut;
        a.Parente = parente;
        a.DansDomaine = true;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        // The parent/child relation table is not part of this base: the child's father is set here.
        a = Cours().Article(n);
        a.CoursPere = parente == TypeParenteCours::CoursFils ? pere : n;
        Cours().Handle()->XiModifierNumero(n, &a);
        return n;
    }
    template <class F> void Modifier(const std::string& nom, F changer) {
        TArticleCours a = Cours().Article(k.at(nom));
        changer(a);
        Cours().Handle()->XiModifierNumero(k.at(nom), &a);
    }
    void Lier(const std::string& cours, TypeGenreRessource genre, std::uint32_t ressource) {
        TArticleRelationCoursRessource r;
        TNetRelationCoursRessource& t = *TableRelationCoursRessource(Base());
        t.InitialiserRelationCoursRessource(r);
        r.Cours = k.at(cours);
        r.GenreRessource = genre;
        r.Composante = ressource;
        std::uint32_t n = 0;
        const IResultat resultat = t.CreerArticle(r, n);
        ASSERT_FALSE(EstEchec(resultat)) << resultat->GetMessage().toStdString();
    }

    // The names of the extracted courses.
    Ensemble Extraits() {
        Ensemble e;
        for (const auto& [nom, n] : k)
            if (Cours().Article(n).EstExtrait) e.insert(nom);
        return e;
    }
    // Sets exactly those courses' flags (the special ones keep theirs).
    void Poser(const Ensemble& extraits) {
        for (const auto& [nom, n] : k)
            if (nom != "cc" && nom != "ca") {
                const bool extrait = extraits.count(nom) != 0;
                Modifier(nom, [extrait](TArticleCours& a) { a.EstExtrait = extrait; });
            }
    }
    // What every routine must leave: the council extracted, the cancelled course not.
    void SpeciauxIntacts() {
        EXPECT_TRUE(Cours().Article(k["cc"]).EstExtrait);
        EXPECT_FALSE(Cours().Article(k["ca"]).EstExtrait);
    }
    std::vector<std::uint32_t> Numeros(std::initializer_list<const char*> noms) {
        std::vector<std::uint32_t> v;
        for (const char* n : noms)
            v.push_back(k.at(n));
        return v;
    }
};

TEST_F(Extractions, UnCoursComplexeResteEntier) {
    EXPECT_EQ(ListeCoursFils(k["p"]), Numeros({"f1", "f2"}));
    EXPECT_TRUE(ListeCoursFils(k["k1"]).empty());

    struct Cas {
        const char* Nom;
        Ensemble Avant;
        const char* Cours;
        bool Valeur;
        bool Forcer;
        bool UnParUn;
        Ensemble Apres;
    };
    const Cas cas[] = {
        {"un fils extrait son père, pas ses frères", {}, "f1", true, false, false, {"cc", "p"}},
        {"le père affiché fils par fils entraîne ses fils",
         {},
         "f1",
         true,
         false,
         true,
         {"cc", "p", "f1", "f2"}},
        {"forcé, le père entraîne ses fils", {}, "p", true, true, false, {"cc", "p", "f1", "f2"}},
        {"sorti, le père sort tous ses fils",
         {"p", "f1", "f2", "k1"},
         "p",
         false,
         false,
         false,
         {"cc", "k1"}},
        {"un fils sorti sort son père et ses frères", {"p", "f1", "f2"}, "f2", false, false, false, {"cc"}},
        {"un fils déjà à la valeur ne change rien", {"f1"}, "f1", true, false, false, {"cc", "f1"}},
        {"un cours simple", {"k2"}, "k1", true, false, false, {"cc", "k1", "k2"}},
        {"le conseil ne sort pas", {}, "cc", false, true, false, {"cc"}},
        {"le cours annulé n'entre pas", {}, "ca", true, true, false, {"cc"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Poser(c.Avant);
        ServicesExtraction().CoursFilsAffichesUnParUn = [&](std::uint32_t pere) {
            return c.UnParUn && pere == k["p"];
        };
        ExtraireCours(k.at(c.Cours), c.Valeur, c.Forcer);
        EXPECT_EQ(Extraits(), c.Apres);
    }
    ExtraireCours(0, true, true);
    ExtraireCours(9999, true, true);

    // On the current record.
    Poser({});
    Cours().Handle()->XiRendreCourant(k["f2"]);
    ExtraireCoursCourant(true, true);
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "p"}));
}

TEST_F(Extractions, ParCommande) {
    Poser({"k1", "f1"});
    ExtraireTousLesCours(true);
    // The father's children follow only when forced or shown one by one; f1 keeps its flag.
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k1", "k2", "k3", "p", "f1"}));
    ExtraireTousLesCours(false);
    EXPECT_EQ(Extraits(), Ensemble{"cc"});

    // A child or a special course in the list is skipped, missing courses too.
    ExtraireListeCours({k["k2"], k["f2"], k["ca"], 9999});
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k2"}));

    TDomaine domaine{};
    TDomaine::Inclure(domaine, 3);
    int changements = 0;
    ServicesExtraction().DomaineCourant = [&] { return domaine; };
    ServicesExtraction().AffecterDomaineCourant = [&](const TDomaine& d) {
        domaine = d;
        ++changements;
    };
    ExtraireCoursSelonListe({k["k1"], k["p"], k["cc"], k["ca"]});
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k1", "p"}));
    EXPECT_TRUE(TDomaine::Egaux(domaine, MasqueDomaine));
    ExtraireCoursSelonListe({k["k3"]});
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k3"}));
    EXPECT_EQ(changements, 1);
    SpeciauxIntacts();
}

TEST_F(Extractions, CoursSelectionnesDansLaGrille) {
    struct Cas {
        const char* Nom;
        std::uint8_t Genre;
        std::vector<const char*> Selection;
        Ensemble Apres;
    };
    const Cas cas[] = {
        {"tous les cours (f1 garde son drapeau)", 0, {}, {"cc", "k1", "k2", "k3", "p", "f1"}},
        {"exactement la sélection, un fils pour son père", 1, {"k3", "f1"}, {"cc", "k3", "p"}},
        {"la sélection enlevée, un fils pour son père", 2, {"f2"}, {"cc", "k1"}},
        {"la sélection ajoutée", 3, {"k3", "ca"}, {"cc", "k1", "p", "f1", "k3"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Poser({"k1", "p", "f1"});
        std::vector<std::uint32_t> selection;
        for (const char* n : c.Selection)
            selection.push_back(k.at(n));
        // A current course that leaves the extraction gives way to the first extracted one.
        Cours().Handle()->XiRendreCourant(k["k1"]);
        ExtraireSelectionCours(c.Genre, selection);
        EXPECT_EQ(Extraits(), c.Apres);
        const std::uint32_t courant = Cours().Handle()->XiNumeroCourant();
        if (c.Apres.count("k1") != 0) {
            EXPECT_EQ(courant, k["k1"]);
        } else {
            EXPECT_TRUE(Cours().Article(courant).EstExtrait);
        }
    }
    EXPECT_TRUE(TousLesCours);
}

// Room 2 is used by k2, by f1 (so by its father p) and by the council.
TEST_F(Extractions, LesTroisModesSurUneSelection) {
    struct Cas {
        const char* Nom;
        std::uint8_t Mode;
        Ensemble Avant;
        std::vector<TElementExtraction> Selection;
        Ensemble Apres;
    };
    const std::vector<TElementExtraction> salle2{{E::Salle, 2}};
    const Cas cas[] = {
        {"nouvelle", 0, {"k1", "k3"}, salle2, {"cc", "k2", "p"}},
        {"nouvelle, sélection vide", 0, {"k1", "p", "f1", "f2"}, {}, {"cc"}},
        {"nouvelle, le père déjà extrait perd ses fils", 0, {"p", "f1", "f2"}, salle2, {"cc", "k2", "p"}},
        {"ajout", 1, {"k1"}, salle2, {"cc", "k1", "k2", "p"}},
        {"ajout, sélection vide", 1, {"k1"}, {}, {"cc", "k1"}},
        {"retrait", 2, {"k1", "k2", "p", "f1"}, salle2, {"cc", "k1"}},
        {"retrait de cours non extraits", 2, {"k1"}, salle2, {"cc", "k1"}},
        {"matière et professeur", 0, {}, {{E::Matiere, 8}, {E::Professeur, 1}}, {"cc", "k1", "k2", "p"}},
        {"mode inconnu: rien", 3, {"k1"}, salle2, {"cc", "k1"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Poser(c.Avant);
        ModeExtraction = 0;
        ExtraireCoursDeSelection(c.Mode, c.Selection);
        EXPECT_EQ(Extraits(), c.Apres);
        if (c.Mode <= 2) {
            EXPECT_EQ(ModeExtraction, c.Mode);
        }
    }
}

TEST_F(Extractions, RessourcesEtServicesSelectionnes) {
    std::vector<std::tuple<QString, QString, QString, bool>> affichages;
    bool planning = true;
    ServicesExtraction().EstAffichageCourant = [&](const QString& g, const QString& o, const QString& a) {
        return planning && g == QLatin1String("ZEFANNUEL") && o == QLatin1String("COURS") &&
               a == QLatin1String("PLANNING");
    };
    ServicesExtraction().AllerAAffichage = [&](const QString& g, const QString& o, const QString& a,
                                               bool opt) { affichages.emplace_back(g, o, a, opt); };
    QStringList patience;
    ServicesExtraction().ExecuterAvecPatience = [&](const QString& texte, const std::function<void()>& f) {
        patience << texte;
        f();
    };
    // Service 1 holds k3 and f2 (so p); service 2 the council; service 3 nothing.
    ServicesExtraction().CoursDuService = [&](std::uint32_t s) {
        if (s == 1) return std::vector<std::uint32_t>{k["k3"], k["f2"]};
        if (s == 2) return std::vector<std::uint32_t>{k["cc"]};
        return std::vector<std::uint32_t>{};
    };

    Poser({"k1"});
    ExtraireCoursDeRessourcesSelectionnees(1, {{E::Cours, k["f1"]}, {E::Service, 1}});
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k1", "k3", "p"}));
    ASSERT_EQ(affichages.size(), 1u);
    EXPECT_EQ(affichages[0], std::make_tuple(QStringLiteral("ZEFANNUEL"), QStringLiteral("COURS"),
                                             QStringLiteral("LISTE"), true));
    EXPECT_EQ(patience.size(), 1);

    // In a list of resources, courses and services name nothing.
    planning = false;
    ExtraireCoursDeSelection(0, {{E::Cours, k["k2"]}, {E::Service, 1}, {E::Salle, 1}});
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k1"}));
    EXPECT_EQ(std::get<2>(affichages.back()), QString());

    ExtraireCoursDesServices({1, 2});
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k3", "p"}));
    EnleverCoursDesServices({1});
    EXPECT_EQ(Extraits(), Ensemble{"cc"});
    ExtraireCoursDesServices({3});
    EXPECT_EQ(Extraits(), Ensemble{"cc"});
    SpeciauxIntacts();

    // Without the services, no course.
    ServicesExtraction().CoursDuService = {};
    Poser({"k2"});
    ExtraireCoursDeRessourcesSelectionnees(0, {{E::Service, 1}});
    EXPECT_EQ(Extraits(), Ensemble{"cc"});
}

TEST_F(Extractions, ParCriteres) {
    // k1: placed at 4 for 2 places, weeks A; k2: imposed, Q; f2: duration 3; k3: failed, site 5.
    Modifier("k1", [](TArticleCours& a) {
        a.Etat = TypeEtatCours::Pose;
        a.Place = 4;
        a.Periode = TypePeriodeCours::SemaineA;
    });
    Modifier("k2", [](TArticleCours& a) {
        a.Etat = TypeEtatCours::Impose;
        a.Place = 10;
        a.Periode = TypePeriodeCours::SemaineQ;
    });
    Modifier("f2", [](TArticleCours& a) { a.Duree = 3; });
    Modifier("k3", [](TArticleCours& a) {
        a.Etat = TypeEtatCours::EnEchec;
        a.Site = 5;
        a.Fractionnable = true;
    });
    Modifier("cc", [](TArticleCours& a) { a.Duree = 3; });

    using C = TCriteresExtractionCours;
    struct Cas {
        const char* Nom;
        std::uint8_t Mode;
        Ensemble Avant;
        std::function<void(C&)> Choisir;
        Ensemble Apres;
    };
    const Cas cas[] = {
        {"aucun critère", 0, {}, [](C&) {}, {"cc", "k1", "k2", "k3", "p"}},
        // p passes through f2 only: its children are forced in.
        {"durée", 0, {"k1"}, [](C& c) { c.AvecDuree = true, c.Duree = 3; }, {"cc", "p", "f1", "f2"}},
        {"placés", 0, {}, [](C& c) { c.Imposes = c.Places = true; }, {"cc", "k1", "k2"}},
        {"imposés", 0, {}, [](C& c) { c.Imposes = true; }, {"cc", "k2"}},
        {"en échec", 0, {}, [](C& c) { c.EnEchec = true; }, {"cc", "k3"}},
        {"quinzaine: tout sauf toutes les semaines",
         0,
         {},
         [](C& c) { c.AvecPeriode = true, c.Periode = TypePeriodeCours::SemaineQ; },
         {"cc", "k1", "k2"}},
        {"semaines A",
         0,
         {},
         [](C& c) { c.AvecPeriode = true, c.Periode = TypePeriodeCours::SemaineA; },
         {"cc", "k1"}},
        {"fractionnable et site",
         0,
         {},
         [](C& c) {
             c.AvecFractionnable = c.Fractionnable = true;
             c.AvecSites = true, c.Sites = {5};
         },
         {"cc", "k3"}},
        {"toutes les rubriques",
         0,
         {},
         [](C& c) {
             c.Rubriques = {{E::Salle, 1}, {E::Professeur, 1}, {E::Salle, 0}};
         },
         {"cc", "k1"}},
        {"une rubrique suffit",
         0,
         {},
         [](C& c) {
             c.Rubriques = {{E::Salle, 1}, {E::Matiere, 8}}, c.UneRubriqueSuffit = true;
         },
         {"cc", "k1", "k2"}},
        {"au moins un professeur", 0, {}, [](C& c) { c.MinProfesseurs = 1; }, {"cc", "k1", "p", "f1", "f2"}},
        {"extraits seulement",
         0,
         {"k1", "k3"},
         [](C& c) { c.ExtraitsSeulement = true, c.Places = true; },
         {"cc", "k1"}},
        {"ajout", 1, {"k3"}, [](C& c) { c.Places = true; }, {"cc", "k1", "k3"}},
        {"retrait", 2, {"k1", "k2", "k3"}, [](C& c) { c.Imposes = c.Places = true; }, {"cc", "k3"}},
        // The grid: k1 covers place 5 marked 29; place 10 marked 30 asks the test, which holds for k2.
        {"place couverte",
         0,
         {},
         [](C& c) {
             c.Grille.assign(20, 0);
             c.Grille[5] = MarquePlaceCouverte;
         },
         {"cc", "k1"}},
        {"place testée",
         0,
         {},
         [](C& c) {
             c.Grille.assign(20, 0);
             c.Grille[10] = MarquePlaceTestee;
         },
         {"cc", "k2"}},
        {"place couverte, retrait",
         2,
         {"k1", "k2"},
         [](C& c) {
             c.Grille.assign(20, 0);
             c.Grille[5] = MarquePlaceCouverte;
         },
         {"cc", "k2"}},
    };
    ServicesExtraction().TestPlacesMarquees = [&](std::uint32_t cours,
                                                  const std::vector<std::uint32_t>& places) {
        return cours == k["k2"] && places == std::vector<std::uint32_t>{10};
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Poser(c.Avant);
        ModeExtraction = c.Mode;
        C criteres;
        c.Choisir(criteres);
        ExtraireCoursSurCriteres(criteres);
        EXPECT_EQ(Extraits(), c.Apres);
        SpeciauxIntacts();
    }
}

TEST_F(Extractions, LesFamillesEnregistrentEtRendentUneExtraction) {
    Poser({"k1", "p", "f1", "f2"});
    // Every course is recorded, the special ones included.
    EXPECT_FALSE(EnregistrerFamille(5, QStringLiteral("Sciences")));
    EXPECT_EQ(LibelleExtraction(InfosBaseCourante(), 5), QStringLiteral("Sciences"));
    EXPECT_TRUE(Base().SessionDeTravail().EstDemarree());
    for (const auto& [nom, n] : k) {
        SCOPED_TRACE(nom);
        const bool membre = nom == "k1" || nom == "p" || nom == "f1" || nom == "f2" || nom == "cc";
        EXPECT_EQ((FamillesDeCours(Cours().Article(n)) >> 5) & 1, membre ? 1 : 0);
    }

    Poser({"k2", "k3"});
    EXPECT_FALSE(EnregistrerFamille(2, QStringLiteral("Lettres")));
    ChoisirFamille(5);
    EXPECT_EQ(FamilleCourante, 5);
    EXPECT_FALSE(TousLesCours);
    // f1 and f2 follow their father out only: taken in, they keep their own flags.
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k1", "p"}));
    AjouterFamille(2);
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k1", "p", "k2", "k3"}));
    EnleverFamille(5);
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k2", "k3"}));
    ChoisirFamille(8);
    EXPECT_EQ(FamilleCourante, 5);
    ReinitialiserEtatExtractions();
    EXPECT_EQ(FamilleCourante, 0);
    SpeciauxIntacts();
}

TEST_F(Extractions, LEchecDuLibelleDeFamilleEstSignale) {
    Poser({"k1"});
    DefinirControleAccesOrdres(std::make_shared<RefusTout>());
    // The unchanged name runs no order, so nothing is refused.
    EXPECT_FALSE(EnregistrerFamille(3, LibelleExtraction(InfosBaseCourante(), 3)));
    // A new name is refused: reported, and the extraction is recorded all the same.
    const IResultat refus = EnregistrerFamille(3, QStringLiteral("Options"));
    EXPECT_TRUE(EstEchec(refus));
    EXPECT_EQ(LibelleExtraction(InfosBaseCourante(), 3), QStringLiteral("..."));
    EXPECT_TRUE(FamillesDeCours(Cours().Article(k["k1"])) & (1u << 3));
    DefinirControleAccesOrdres(controleAvant);

    // The base keeps no label for the last family.
    EXPECT_TRUE(EstEchec(EnregistrerFamille(7, QStringLiteral("Dernière"))));
    EXPECT_TRUE(FamillesDeCours(Cours().Article(k["k1"])) & (1u << 7));
    EXPECT_FALSE(EnregistrerFamille(7, QString()));
    EXPECT_TRUE(EstEchec(EnregistrerFamille(8, QStringLiteral("Hors"))));

    // Through the prompt: its default answer is the current name; a cancel changes nothing.
    QString proposee;
    bool valider = false;
    ServicesExtraction().DemanderTexte = [&](const QString&, const QString&, QString& texte) {
        proposee = texte;
        texte = QStringLiteral("Langues");
        return valider;
    };
    Poser({"k2"});
    EXPECT_FALSE(NommerFamille(1));
    EXPECT_EQ(proposee, QStringLiteral("..."));
    EXPECT_EQ(LibelleExtraction(InfosBaseCourante(), 1), QStringLiteral("..."));
    EXPECT_FALSE(FamillesDeCours(Cours().Article(k["k2"])) & (1u << 1));
    valider = true;
    DefinirControleAccesOrdres(std::make_shared<RefusTout>());
    EXPECT_TRUE(EstEchec(NommerFamille(1)));
    DefinirControleAccesOrdres(controleAvant);
    EXPECT_FALSE(NommerFamille(1));
    EXPECT_EQ(LibelleExtraction(InfosBaseCourante(), 1), QStringLiteral("Langues"));
    EXPECT_TRUE(FamillesDeCours(Cours().Article(k["k2"])) & (1u << 1));
}

TEST_F(Extractions, ParLesProblemesTrouves) {
    using T = TypeTestCours;
    Modifier("k1", [](TArticleCours& a) { a.Etat = TypeEtatCours::Pose; });
    Modifier("f1", [](TArticleCours& a) { a.Etat = TypeEtatCours::Pose; });
    Modifier("f2", [](TArticleCours& a) { a.Etat = TypeEtatCours::Impose; });
    struct Cas {
        const char* Nom;
        std::function<void()> Extraire;
        T Test;
        std::vector<const char*> Problemes;
        Ensemble Apres;
    };
    // From {k1, k2}: a course looked at takes its answer, the others keep their flags.
    const Cas cas[] = {
        {"non plaçables",
         [] { ExtraireCoursNonPlacables(2, false); },
         T::NonPlacable,
         {"p", "k3"},
         {"cc", "p", "k3"}},
        {"un fils ne répond pas pour lui-même",
         [] { ExtraireCoursComplexes(); },
         T::Complexe,
         {"f1"},
         {"cc"}},
        {"mauvaise place: placés, pas les pères",
         [] { ExtraireCoursMauvaisePlace(); },
         T::MauvaisePlace,
         {"f1"},
         {"cc", "k2", "p"}},
        {"problème de salle: un fils pour son père",
         [] { ExtraireCoursAvecProblemeSalle(1); },
         T::ProblemeSalle,
         {"f2", "k3"},
         {"cc", "p", "k3"}},
        {"non exportables: tout sort d'abord",
         [] { ExtraireCoursNonExportables(); },
         T::NonExportable,
         {"f1"},
         {"cc", "p"}},
        {"non constants",
         [] { ExtraireCoursNonConstantsSurAnnee(4); },
         T::NonConstantSurAnnee,
         {"k2"},
         {"cc", "k2"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Poser({"k1", "k2"});
        std::vector<T> tests;
        ServicesExtraction().TestCours = [&](T test, std::uint32_t cours, std::int32_t, const TDomaine&) {
            tests.push_back(test);
            for (const char* n : c.Problemes)
                if (k.at(n) == cours) return test == c.Test;
            return false;
        };
        c.Extraire();
        EXPECT_EQ(Extraits(), c.Apres);
        EXPECT_FALSE(tests.empty());
        EXPECT_TRUE(std::all_of(tests.begin(), tests.end(), [&](T t) { return t == c.Test; }));
        SpeciauxIntacts();
    }
}

TEST_F(Extractions, LesCoursCoupesParUneRecreation) {
    TypeDimensionsGrille dimensions{};
    DimensionsGrille(InfosBaseCourante(), dimensions);
    const std::uint32_t jour = dimensions.PlacesParJour;
    ASSERT_GT(jour, 8u);
    // The morning break falls at place 5 of each day.
    InfosBaseCourante().InterClasse.Place[0] = 5;
    const auto placer = [&](const char* nom, std::uint32_t place, TypeEtatCours etat = TypeEtatCours::Pose) {
        Modifier(nom, [&](TArticleCours& a) {
            a.Etat = etat;
            a.Place = place;
        });
    };
    placer("k1", jour + 4);                 // 4 and 5 on the second day: cut
    placer("k2", 5);                        // begins at the break
    placer("k3", 3);                        // ends just before it
    placer("p", 1);                         // the father itself is not looked at
    placer("f1", 3);                        // 4 and 5 counted from its father: cut
    placer("f2", 0, TypeEtatCours::APoser); // not placed
    Modifier("ca", [](TArticleCours& a) { a.Etat = TypeEtatCours::Pose, a.Place = 4; });
    Poser({"k3"});
    ExtraireCoursSoumisAUneRecreation();
    EXPECT_EQ(Extraits(), (Ensemble{"cc", "k1", "p"}));
    SpeciauxIntacts();
}

TEST_F(Extractions, RessourcesDesCoursSelectionnes) {
    TNetProfesseur& profs = *ProfesseursBaseCourante();
    TNetGroupe& groupes = *GroupesBaseCourante();
    TNetMatiere& matieres = *MatieresBaseCourante();
    const auto creerGroupe = [&](const char* nom) {
        TArticleGroupe g;
        groupes.InitialiserArticleGroupe(g);
        g.Nom.DepuisChaine(QString::fromLatin1(nom));
        std::uint32_t n = 0;
        EXPECT_FALSE(EstEchec(groupes.CreerArticle(g, n)));
        return n;
    };
    const std::uint32_t g1 = creerGroupe("G1");
    const std::uint32_t g2 = creerGroupe("G2");
    const std::uint32_t g3 = creerGroupe("G3");
    ASSERT_NE(g3, 0u);
    Lier("f1", TypeGenreRessource::Groupe, g1);
    Lier("k3", TypeGenreRessource::Groupe, g2);
    const std::vector<std::uint32_t> tousProfs = profs.Handle()->XiListerNumeros(0);
    ASSERT_FALSE(tousProfs.empty());
    const std::uint32_t prof = tousProfs.front();
    Lier("f2", TypeGenreRessource::Professeur, prof);
    const std::uint32_t matiere = Cours().Article(k["p"]).Matiere;
    ASSERT_TRUE(matieres.Handle()->XiExiste(matiere));

    ExtraireGroupes({g2, g3, 9999});
    EXPECT_EQ(groupes.Article(g1).EstExtrait, 0);
    EXPECT_EQ(groupes.Article(g2).EstExtrait, 1);
    EXPECT_EQ(groupes.Article(g3).EstExtrait, 1);

    // The father p brings its children's group g1 and teacher; its subject is the courses' default one.
    ExtraireRessourcesDeSelection({k["p"]});
    EXPECT_EQ(groupes.Article(g1).EstExtrait, 1);
    EXPECT_EQ(groupes.Article(g2).EstExtrait, 0);
    EXPECT_EQ(groupes.Article(g3).EstExtrait, 0);
    for (std::uint32_t n : tousProfs)
        EXPECT_EQ(profs.Article(n).EstExtrait, n == prof) << n;
    EXPECT_TRUE(matieres.Article(matiere).EstExtraite);
    // Course flags are not touched.
    EXPECT_EQ(Extraits(), Ensemble{"cc"});

    std::map<std::uint32_t, bool> vus;
    AppliquerListe(
        groupes, {g1, g3}, [&](bool v) { vus[groupes.Handle()->XiNumeroCourant()] = v; }, false);
    EXPECT_FALSE(vus.at(g1));
    EXPECT_TRUE(vus.at(g2));
    EXPECT_FALSE(vus.at(g3));
}

} // namespace cas_WinExtraTest
