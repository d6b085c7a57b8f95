// What the absences, classes, availability records, courses, families, violations, class relations,
// room-group priorities and resource modifications tell the teacher and class usage masks, through the
// program's start-up on a whole school base: each record sets its own bit for its own resource only,
// and the resource stays current.
#include "app/Demarrage.h"
#include "model/absences/WinAbsence.h"
#include "model/absences/WinRelationAbsenceProf.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/cours/WinViolation.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinFamille.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinPrioriteRessourceGroupeDeSalles.h"
#include "model/ressources/WinRelationAssouplissementMatiereRessource.h"
#include "model/ressources/WinRelationClasseMatiere.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include "BaseEcoleTest.h"

#include <QtCore/QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace cas_UtilisationsRessourcesTest {

class UtilisationsRessources : public testecole::EcoleNeuve {
protected:
    TNetProfesseur* profs = nullptr;

    void SetUp() override {
        testecole::EcoleNeuve::SetUp();
        profs = HandlesProfesseur[0];
        ASSERT_NE(profs, nullptr);
    }

    INetBaseTables& Base() { return profs->Base(); }
    std::uint32_t Professeur(const QString& nom) {
        TOrdreCreerProfesseur o(*profs, nom, QStringLiteral("P"), false, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr) << nom.toStdString();
        return o.GetArticleCree();
    }
    template <class T, class R> std::uint32_t Creer(T* table, R article) {
        EXPECT_NE(table, nullptr);
        std::uint32_t n = 0;
        if (table != nullptr) EXPECT_EQ(table->CreerArticle(article, n), nullptr);
        return n;
    }
    std::uint32_t Cours(TypeStatutCours statut, std::uint32_t professeur) {
        TNetCours* cours = TableCours(Base());
        TArticleCours c;
        cours->InitialiserArticleCours(c);
        c.StatutCours = statut;
        const std::uint32_t k = Creer(cours, c);
        TNetRelationCoursRessource* relations = TableRelationCoursRessource(Base());
        TArticleRelationCoursRessource r;
        relations->InitialiserRelationCoursRessource(r);
        r.Cours = k;
        r.GenreRessource = TypeGenreRessource::Professeur;
        r.Composante = professeur;
        return Creer(relations, r);
    }
    std::uint32_t Classe(const QString& nom, std::uint32_t principal, std::uint32_t principal2) {
        TNetClasse* classes = HandlesClasse[0];
        TArticleClasse a;
        classes->InitialiserArticleClasse(a);
        a.Nom = TypeChaineCourte16(nom);
        if (principal != 0) a.ProfPrincipal = principal;
        if (principal2 != 0) a.ProfPrincipal2 = principal2;
        return Creer(classes, a);
    }
    void Famille(std::uint8_t genre, std::uint32_t element) {
        TArticleFamille f{};
        f.Nom = TypeChaineCourte<30>(QStringLiteral("F%1").arg(genre));
        f.GenreFamille = genre;
        const std::uint32_t famille = Creer(TableFamille(Base()), f);
        Creer(TableRelationFamille(Base()), TArticleRelationFamille{0, element, famille, 0});
    }
};

// Each record sets its bit for the teacher it names and for no one else; a record of another kind of
// resource with the same number sets nothing.
TEST_F(UtilisationsRessources, EachRecordSetsItsOwnBitForItsOwnTeacher) {
    using G = TypeGenreRessource;
    struct Cas {
        const char* nom;
        int bit; // -1: no bit expected
        std::function<void(std::uint32_t)> lier;
    };
    const std::vector<Cas> cas = {
        {"AbsencePropre", 2,
         [&](std::uint32_t p) {
             TArticleAbsence a{};
             a.Genre = G::Professeur;
             a.Ressource = p;
             a.PlaceFin = 3;
             Creer(TableAbsence(Base()), a);
         }},
        {"AbsenceDeGroupe", 2,
         [&](std::uint32_t p) {
             TArticleAbsence a{};
             a.Genre = G::Classe;
             a.Ressource = 1;
             a.PlaceFin = 3;
             const std::uint32_t absence = Creer(TableAbsence(Base()), a);
             Creer(TableRelationAbsenceProf(Base()), TArticleRelationAbsenceProf{0, absence, p});
         }},
        {"AbsenceDUneSalle", -1,
         [&](std::uint32_t p) {
             TArticleAbsence a{};
             a.Genre = G::Salle;
             a.Ressource = p;
             Creer(TableAbsence(Base()), a);
         }},
        {"PremierPrincipal", 4, [&](std::uint32_t p) { Classe(QStringLiteral("6A"), p, 0); }},
        {"SecondPrincipal", 4, [&](std::uint32_t p) { Classe(QStringLiteral("6B"), 0, p); }},
        {"Disponibilite", 5,
         [&](std::uint32_t p) {
             TArticleDisponibilite d{};
             d.GenreArticle = TypeGenreArticleDispo::GA_Professeur;
             d.NumeroArticle = p;
             d.PlaceFin = 1;
             TDomaine::Inclure(d.DomaineDisponibilite, 1);
             Creer(TableDisponibilite(Base()), d);
         }},
        {"DisponibiliteDUneClasse", -1,
         [&](std::uint32_t p) {
             TArticleDisponibilite d{};
             d.GenreArticle = TypeGenreArticleDispo::GA_Classe;
             d.NumeroArticle = p;
             Creer(TableDisponibilite(Base()), d);
         }},
        {"CoursNormal", 9, [&](std::uint32_t p) { Cours(TypeStatutCours::EnseignementNormal, p); }},
        {"Conseil", 10, [&](std::uint32_t p) { Cours(TypeStatutCours::ConseilDeClasse, p); }},
        {"Famille", 11, [&](std::uint32_t p) { Famille(FamProfesseur, p); }},
        {"FamilleDeSalles", -1, [&](std::uint32_t p) { Famille(FamSalle, p); }},
        {"Violation", 20,
         [&](std::uint32_t p) {
             TArticleViolation v{};
             v.Cle.GenreRessource = std::uint32_t(G::Professeur);
             v.Cle.Ressource = p;
             Creer(TableViolation(Base()), v);
         }},
        {"ViolationDUneSalle", -1,
         [&](std::uint32_t p) {
             TArticleViolation v{};
             v.Cle.GenreRessource = std::uint32_t(G::Salle);
             v.Cle.Ressource = p;
             Creer(TableViolation(Base()), v);
         }},
        {"Priorite", 21,
         [&](std::uint32_t p) {
             Creer(TablePrioriteRessourceGroupeDeSalles(Base()),
                   TArticlePrioriteRessourceGroupeDeSalles{0, 1, p, G::Professeur, 1});
         }},
        {"PrioriteDUneClasse", -1,
         [&](std::uint32_t p) {
             Creer(TablePrioriteRessourceGroupeDeSalles(Base()),
                   TArticlePrioriteRessourceGroupeDeSalles{0, 1, p, G::Classe, 1});
         }},
        {"Modification", 27,
         [&](std::uint32_t p) {
             TArticleModificationRessource m{};
             m.GenreRessource = std::uint8_t(G::Professeur);
             m.NumeroRessource = p;
             Creer(TableModificationRessource(Base()), m);
         }},
        {"ModificationDUneSalle", -1,
         [&](std::uint32_t p) {
             TArticleModificationRessource m{};
             m.GenreRessource = std::uint8_t(G::Salle);
             m.NumeroRessource = p;
             Creer(TableModificationRessource(Base()), m);
         }},
    };
    constexpr std::uint32_t bits = (1u << 2) | (1u << 4) | (1u << 5) | (1u << 9) | (1u << 10) | (1u << 11) |
                                   (1u << 20) | (1u << 21) | (1u << 27);
    // A teacher beside, created before each case's record: it must stay clear.
    const std::uint32_t voisin = Professeur(QStringLiteral("Voisin"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t p = Professeur(QString::fromLatin1(c.nom));
        profs->Handle()->XiLire(p);
        EXPECT_EQ(UtilisationsProfesseurCourant(*profs, bits), 0u);
        c.lier(p);
        profs->Handle()->XiLire(p);
        EXPECT_EQ(UtilisationsProfesseurCourant(*profs, bits), c.bit < 0 ? 0u : 1u << c.bit);
        EXPECT_EQ(profs->Handle()->XiNumeroCourant(), p);
        // Only the bits asked are tested.
        if (c.bit >= 0) EXPECT_EQ(UtilisationsProfesseurCourant(*profs, bits & ~(1u << c.bit)), 0u);
        profs->Handle()->XiLire(voisin);
        EXPECT_EQ(UtilisationsProfesseurCourant(*profs, bits), 0u);
    }
    // The classes without a main teacher name the default teacher: he is no main teacher for that.
    profs->Handle()->XiLire(profs->NumeroDeProfesseurParDefaut());
    EXPECT_EQ(UtilisationsProfesseurCourant(*profs, 1u << 4), 0u);
}

// The same for the class usage mask: each record of the class sets its bit, a record of a teacher with
// the class's number sets nothing, and the class stays current.
TEST_F(UtilisationsRessources, EachRecordOfAClassSetsItsOwnBit) {
    using G = TypeGenreRessource;
    TNetClasse& classes = *HandlesClasse[0];
    struct Cas {
        const char* nom;
        int bit; // -1: no bit expected
        std::function<void(std::uint32_t)> lier;
    };
    const std::vector<Cas> cas = {
        {"Contrainte", 1,
         [&](std::uint32_t c) {
             TArticleContrainteMatiereClasse a{};
             a.Classe = c;
             a.Matiere1 = 1;
             a.Matiere2 = 2;
             Creer(TableContrainteMatiereClasse(Base()), a);
         }},
        {"Disponibilite", 2,
         [&](std::uint32_t c) {
             TArticleDisponibilite d{};
             d.GenreArticle = TypeGenreArticleDispo::GA_Classe;
             d.NumeroArticle = c;
             Creer(TableDisponibilite(Base()), d);
         }},
        {"DisponibiliteDUnProfesseur", -1,
         [&](std::uint32_t c) {
             TArticleDisponibilite d{};
             d.GenreArticle = TypeGenreArticleDispo::GA_Professeur;
             d.NumeroArticle = c;
             Creer(TableDisponibilite(Base()), d);
         }},
        {"Partie", 3,
         [&](std::uint32_t c) {
             TArticlePartieDeClasse a{};
             a.Nom = TypeChaineCourte16(QStringLiteral("Partie%1").arg(c));
             a.Classe = c;
             Creer(TablePartieDeClasse(Base()), a);
         }},
        {"Partition", 4,
         [&](std::uint32_t c) {
             TArticlePartition a{};
             a.Nom = TypeChaineCourte12(QStringLiteral("Groupes"));
             a.Classe = c;
             Creer(TablePartition(Base()), a);
         }},
        {"Assouplissement", 6,
         [&](std::uint32_t c) {
             // Under a rule past the first one, behind another class's relaxation of a lower rule.
             Creer(TableRelationAssouplissement(Base()),
                   TArticleRelationAssouplissement{0, 1, std::uint8_t(G::Classe), c + 1000, 1});
             Creer(TableRelationAssouplissement(Base()),
                   TArticleRelationAssouplissement{0, 5, std::uint8_t(G::Classe), c, 1});
         }},
        {"AssouplissementDUnProfesseur", -1,
         [&](std::uint32_t c) {
             Creer(TableRelationAssouplissement(Base()),
                   TArticleRelationAssouplissement{0, 3, std::uint8_t(G::Professeur), c, 1});
         }},
        {"Matiere", 7,
         [&](std::uint32_t c) {
             TArticleRelationClasseMatiere a{};
             a.Classe = c;
             a.Matiere = 1;
             Creer(TableRelationClasseMatiere(Base()), a);
         }},
        {"Eleve", 13,
         [&](std::uint32_t c) {
             Creer(TableRelationRessourceEleve(Base()), TArticleRelationRessourceEleve{0, G::Classe, c, 1});
         }},
        {"EleveDUnePartie", -1,
         [&](std::uint32_t c) {
             Creer(TableRelationRessourceEleve(Base()),
                   TArticleRelationRessourceEleve{0, G::PartieDivision, c, 1});
         }},
        {"Priorite", 18,
         [&](std::uint32_t c) {
             Creer(TablePrioriteRessourceGroupeDeSalles(Base()),
                   TArticlePrioriteRessourceGroupeDeSalles{0, 1, c, G::Classe, 1});
         }},
        {"Modification", 19,
         [&](std::uint32_t c) {
             TArticleModificationRessource m{};
             m.GenreRessource = std::uint8_t(G::Classe);
             m.NumeroRessource = c;
             Creer(TableModificationRessource(Base()), m);
         }},
        {"ModificationDUnProfesseur", -1,
         [&](std::uint32_t c) {
             TArticleModificationRessource m{};
             m.GenreRessource = std::uint8_t(G::Professeur);
             m.NumeroRessource = c;
             Creer(TableModificationRessource(Base()), m);
         }},
    };
    constexpr std::uint32_t bits = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 6) | (1u << 7) |
                                   (1u << 13) | (1u << 18) | (1u << 19);
    const std::uint32_t voisine = Classe(QStringLiteral("Voisine"), 0, 0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t k = Classe(QString::fromLatin1(c.nom), 0, 0);
        ASSERT_TRUE(classes.Handle()->XiLire(k));
        EXPECT_EQ(UtilisationsClasseCourante(classes, bits), 0u);
        c.lier(k);
        ASSERT_TRUE(classes.Handle()->XiLire(k));
        EXPECT_EQ(UtilisationsClasseCourante(classes, bits), c.bit < 0 ? 0u : 1u << c.bit);
        EXPECT_EQ(classes.Handle()->XiNumeroCourant(), k);
        ASSERT_TRUE(classes.Handle()->XiLire(voisine));
        EXPECT_EQ(UtilisationsClasseCourante(classes, bits), 0u);
    }
}

} // namespace cas_UtilisationsRessourcesTest
