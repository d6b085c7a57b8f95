// A small school on slot 0 for the course-resource relation and its queries: teachers (one with two
// occurrences), classes with class parts, a group of one class and one part, and courses whose
// resources take part on different weeks, a room among them.
#pragma once
#include "BaseEcoleTest.h"

#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace testcoursressources {

inline TDomaine Semaines(int debut, int fin) {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, debut, fin);
    return d;
}

inline constexpr TypeGenreRessource Prof = TypeGenreRessource::Professeur;
inline constexpr TypeGenreRessource Grp = TypeGenreRessource::Groupe;
inline constexpr TypeGenreRessource Cla = TypeGenreRessource::Classe;
inline constexpr TypeGenreRessource Par = TypeGenreRessource::PartieDivision;
inline constexpr TypeGenreRessource Sal = TypeGenreRessource::Salle;

class EcoleCoursRessources : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::uint32_t martin = 0, durand = 0; // durand has two occurrences
    std::uint32_t classeA = 0, classeB = 0, partieA1 = 0, partieA2 = 0, groupe = 0, salle = 0;

    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() { testecole::OublierBasesEtServicesEcole(); }

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(FabriqueBases());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(Fichier());
        martin = CreerProfesseur(QStringLiteral("MARTIN"), 1);
        durand = CreerProfesseur(QStringLiteral("DURAND"), 2);
        classeA = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
        classeB = testecole::CreerClasseEleves(0, QStringLiteral("6B"));
        partieA1 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("6A-1"), classeA);
        partieA2 = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("6A-2"), classeA);
        TNetGroupe& groupes = *TableGroupe(Base());
        TArticleGroupe g;
        groupes.InitialiserArticleGroupe(g);
        g.Nom = QStringLiteral("LV2");
        EXPECT_FALSE(groupes.CreerArticle(g, groupe));
        for (auto [genre, numero] : {std::pair{Cla, classeB}, std::pair{Par, partieA1}}) {
            TArticleRelationGroupeComposante c{0, groupe, numero, std::uint8_t(genre)};
            std::uint32_t n = 0;
            EXPECT_FALSE(TableRelationGroupeComposante(Base())->CreerArticle(c, n));
        }
        TOrdreCreerSalle creationSalle(*TableSalle(Base()), QStringLiteral("B12"), ModeFaire);
        EXPECT_EQ(creationSalle.Executer(), nullptr);
        salle = creationSalle.GetArticleCree();
        ASSERT_NE(martin * durand * classeA * classeB * partieA1 * partieA2 * groupe * salle, 0u);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    // The bases the suite works on (a suite may hand tables of its own to them).
    virtual std::shared_ptr<TCustomInstanciateurNetBase> FabriqueBases() {
        return std::make_shared<testecole::FabriqueBaseEcoleTest>();
    }
    QString Fichier() const { return dossier.filePath(QStringLiteral("cours.zef")); }
    static TNetBase& Base() { return *ObtenirNetBase(0); }
    static TNetCours& Cours() { return *TableCours(Base()); }
    static TNetRelationCoursRessource& Relations() { return *TableRelationCoursRessource(Base()); }

    std::uint32_t CreerProfesseur(const QString& nom, std::uint32_t occurrences) {
        TNetProfesseur& profs = *ProfesseursBaseCourante();
        TArticleProfesseur a;
        profs.InitialiserArticleProfesseur(a);
        a.Nom = nom;
        a.NombreDOccurences = occurrences;
        std::uint32_t n = 0;
        EXPECT_FALSE(profs.CreerArticle(a, n));
        return n;
    }
    std::uint32_t CreerCours(const TDomaine& potentiel = MasqueDomaine,
                             TypeStatutCours statut = TypeStatutCours::EnseignementNormal,
                             TypeParenteCours parente = TypeParenteCours::CoursSimple) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Duree = 2;
        a.StatutCours = statut;
        a.Parente = parente;
        a.DomainePotentiel = potentiel;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        return n;
    }
    // A relation on those weeks, with the given changes to the default relation.
    template <class Changement = void (*)(TArticleRelationCoursRessource&)>
    std::uint32_t Lier(
        std::uint32_t cours, TypeGenreRessource genre, std::uint32_t ressource,
        const TDomaine& semaines = MasqueDomaine,
        Changement changement = [](TArticleRelationCoursRessource&) {}) {
        TArticleRelationCoursRessource r;
        Relations().InitialiserRelationCoursRessource(r);
        r.Cours = cours;
        r.GenreRessource = genre;
        r.Composante = ressource;
        r.DomaineRelation = semaines;
        changement(r);
        std::uint32_t n = 0;
        EXPECT_FALSE(Relations().CreerArticle(r, n));
        return n;
    }
};

// The same school on a week of 5 days of 10 places, every frequency the whole year, the per-week
// timetables freed after each case.
class EcoleCoursSemaine : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.JoursParSemaine = 5;
        infos.PlacesParJour = 10;
        infos.PlacesParSemaine = 50;
        infos.DomainesFrequences = {MasqueDomaine, MasqueDomaine, MasqueDomaine};
    }
    void TearDown() override {
        TEmploiDuTempsParSemaine::LibererEmploisDuTempsParSemaine();
        EcoleCoursRessources::TearDown();
    }
};

} // namespace testcoursressources
