// What keeps a course from going to the sibling product, on a school whose calendar holds two halves of
// the year: one course per case, each raising its reasons; the counts of export statuses; and whether a
// course's modality may go to the national teacher-service export.
#include "app/Demarrage.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/MaintenanceCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/TextesCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/WinEtablissement.h"
#include "model/gep/WinModalite.h"
#include "model/semaines/SemainesPlaces.h"

#include "BaseCoursRessourcesTest.h"

#include <gtest/gtest.h>

namespace cas_ExportCoursTest {

using namespace testcoursressources;

class ExportCours : public EcoleCoursRessources {
protected:
    void SetUp() override {
        EcoleCoursRessources::SetUp();
        // Two halves of the year in the calendar of the courses (none).
        TNetPeriode& periodes = *TablePeriode(Base());
        TNetRelationAlternancePeriodeCalendrier& relations =
            *TableRelationAlternancePeriodeCalendrier(Base());
        const std::uint32_t vide = TableAlternance(Base())->NumeroAlternanceVide();
        for (const auto& [libelle, premiere, derniere] :
             {std::tuple{"S1", 1, 26}, std::tuple{"S2", 27, 52}}) {
            TArticlePeriode p{};
            InitialiserPeriodeAnneeComplete(p);
            p.Libelle = QString::fromLatin1(libelle);
            p.LibelleRacine = p.Libelle;
            p.Abreviation = p.Libelle;
            p.DomainePeriode = Semaines(premiere, derniere);
            std::uint32_t n = 0, r = 0;
            ASSERT_FALSE(EstEchec(periodes.CreerArticle(p, n)));
            ASSERT_FALSE(EstEchec(relations.CreerRelation(vide, n, 0, r)));
        }
    }
    void TearDown() override {
        ServicesMaintenanceCours() = {};
        EcoleCoursRessources::TearDown();
    }
    static TDomaine Semaines(int premiere, int derniere) {
        TDomaine d{};
        for (int s = premiere; s <= derniere; ++s)
            d = DomaineDeMot(MotDomaine(d) | (std::uint64_t(1) << s));
        return d;
    }
    // Placed on every week unless said otherwise; written as is.
    std::uint32_t CoursPlace(TypeParenteCours parente = TypeParenteCours::CoursSimple) {
        const std::uint32_t n = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, parente);
        TArticleCours a = Cours().Article(n);
        a.Etat = TypeEtatCours::Pose;
        a.Place = 0;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomaineCours = MasqueDomaine;
        a.ModeRepartitionReel = parente == TypeParenteCours::CoursPere ? 5 : 0;
        EXPECT_TRUE(Cours().Handle()->XiModifierNumero(n, &a));
        return n;
    }
    static void Changer(std::uint32_t n, const std::function<void(TArticleCours&)>& changement) {
        TArticleCours a = Cours().Article(n);
        changement(a);
        ASSERT_TRUE(Cours().Handle()->XiModifierNumero(n, &a));
    }
};

TEST_F(ExportCours, ChaqueRaisonDeNonExportation) {
    struct Cas {
        const char* Nom;
        std::function<void(std::uint32_t)> Preparer;
        std::uint32_t Raisons;
        TypeParenteCours Parente = TypeParenteCours::CoursSimple;
    };
    const TDomaine s1 = Semaines(1, 26), debut = Semaines(1, 13), suite = Semaines(14, 52);
    const auto profEtClasse = [&](std::uint32_t n) {
        Lier(n, Prof, martin);
        Lier(n, Cla, classeA);
    };
    const std::vector<Cas> cas = {
        {"un professeur et une classe toute l'annee", profEtClasse, 0},
        {"non place",
         [&](std::uint32_t n) {
             profEtClasse(n);
             Changer(n, [](TArticleCours& a) { a.Etat = TypeEtatCours::APoser; });
         },
         0x20},
        {"non place, service de notation seul",
         [&](std::uint32_t n) {
             profEtClasse(n);
             Changer(n, [](TArticleCours& a) {
                 a.Etat = TypeEtatCours::APoser;
                 a.StatusExportTaliSen = 3;
             });
         },
         0x10},
        {"sans classe", [&](std::uint32_t n) { Lier(n, Prof, martin); }, 0x40},
        {"une periode sans classe",
         [&](std::uint32_t n) {
             Lier(n, Prof, martin);
             Lier(n, Par, partieA1, s1);
         },
         0x80},
        {"sans professeur", [&](std::uint32_t n) { Lier(n, Cla, classeA); }, 0x100},
        {"une periode sans professeur",
         [&](std::uint32_t n) {
             Lier(n, Prof, martin, s1);
             Lier(n, Cla, classeA);
         },
         0x200},
        {"deux professeurs chaque semaine",
         [&](std::uint32_t n) {
             profEtClasse(n);
             Lier(n, Prof, durand);
         },
         0x01},
        {"deux professeurs certaines semaines",
         [&](std::uint32_t n) {
             profEtClasse(n);
             Lier(n, Prof, durand, Semaines(27, 52));
         },
         0x02},
        {"salle sur des semaines qui ne font pas des periodes entieres",
         [&](std::uint32_t n) {
             profEtClasse(n);
             Lier(n, Sal, salle, Semaines(1, 20));
         },
         0x400},
        // One teacher a week, but two in the first half (and their weeks are not whole halves).
        {"deux classes, deux professeurs successifs dans une periode",
         [&](std::uint32_t n) {
             Lier(n, Prof, martin, debut);
             Lier(n, Prof, durand, suite);
             Lier(n, Cla, classeA);
             Lier(n, Cla, classeB);
         },
         0x800 | 0x400},
        {"deux classes en co-enseignement",
         [&](std::uint32_t n) {
             profEtClasse(n);
             Lier(n, Prof, durand);
             Lier(n, Cla, classeB);
             Changer(n, [](TArticleCours& a) { a.CoEnseignement = true; });
         },
         0x2000 | 0x800},
        {"co-enseignement",
         [&](std::uint32_t n) {
             profEtClasse(n);
             Lier(n, Prof, durand);
             Changer(n, [](TArticleCours& a) { a.CoEnseignement = true; });
         },
         0x2000},
        {"cours pere", profEtClasse, 0x1000, TypeParenteCours::CoursPere},
        {"remplacement",
         [&](std::uint32_t n) {
             Changer(n, [](TArticleCours& a) { a.StatutCours = TypeStatutCours::EnseignementRemplacement; });
         },
         0},
    };
    for (const Cas& c : cas) {
        const std::uint32_t n = CoursPlace(c.Parente);
        c.Preparer(n);
        const std::uint32_t raisons = DiagnosticExportTaliSenDe(n);
        EXPECT_EQ(raisons, c.Raisons) << c.Nom;
        EXPECT_EQ(EstNonExportableTaliSen(raisons), (c.Raisons & 0x16Du) != 0) << c.Nom;
    }
    EXPECT_EQ(DiagnosticExportTaliSenDe(999999), 0u);

    // The complex-course resource check, when a provider answers: for a parent, for another course.
    ServicesMaintenanceCours().VerifierRessourcesCoursComplexe = [](std::uint32_t) { return false; };
    const std::uint32_t simple = CoursPlace();
    profEtClasse(simple);
    const std::uint32_t pere = CoursPlace(TypeParenteCours::CoursPere);
    profEtClasse(pere);
    EXPECT_EQ(DiagnosticExportTaliSenDe(simple), 0x08u);
    EXPECT_EQ(DiagnosticExportTaliSenDe(pere), 0x04u | 0x1000u);
}

TEST_F(ExportCours, LesStatutsDExportSontComptesSurLesCoursSimplesEtPeres) {
    const std::uint32_t pere = CoursPlace(TypeParenteCours::CoursPere);
    const std::uint32_t fils = CoursPlace(TypeParenteCours::CoursFils);
    ASSERT_TRUE(CreerRelationCours(pere, fils));
    for (const std::uint8_t statut : {0, 1, 3, 3})
        Changer(CoursPlace(), [&](TArticleCours& a) { a.StatusExportTaliSen = statut; });
    Changer(CoursPlace(),
            [](TArticleCours& a) { a.StatutCours = TypeStatutCours::EnseignementRemplacement; });
    const TCompteursStatusExportTaliSen c = CompterStatusExportTaliSen();
    EXPECT_EQ(c.ParStatus, (std::array<std::uint32_t, 4>{2, 1, 0, 2}));
    EXPECT_EQ(c.Total, 5u);
}

// Outside bases from the national data every modality goes; inside, only one linked to a treated
// national modality.
TEST_F(ExportCours, LaModaliteDUnCoursVersLExportNational) {
    TNetModalite& modalites = *TableModalite(Base());
    TNetModaliteGEP& nationales = *TableModaliteGEP(Base());
    const std::uint32_t cg = modalites.NumeroModaliteCG();
    ASSERT_NE(cg, 0u);
    const std::uint32_t n = CoursPlace();
    EXPECT_EQ(Cours().Article(n).Modalite, cg);
    // The course's detailed trace shows its modality by the modality's own dump.
    EXPECT_TRUE(TracerCoursDeNumero(Cours(), n, ChampTraceCours(33), {}, 0, true, false)
                    .contains(QStringLiteral("Modalite : N°%1;").arg(cg)));
    EXPECT_TRUE(ModaliteExportableSTSDe(n));

    TNetEtablissement& etablissements = *TableEtablissement();
    TArticleEtablissement e{};
    const std::uint32_t principal = etablissements.NumeroDEtablissementParDefaut();
    ASSERT_TRUE(etablissements.LireArticle(principal, e));
    e.OrigineConstruction = 2;
    ASSERT_FALSE(EstEchec(etablissements.ModifierArticle(principal, e)));
    EXPECT_FALSE(ModaliteExportableSTSDe(n)); // not linked

    std::uint32_t nationale = 0;
    for (const bool traite : {false, true}) {
        TArticleModaliteGEP g{};
        g.Code = TypeChaineCourte<2>(traite ? QStringLiteral("CG") : QStringLiteral("FO"));
        g.Traite = traite;
        ASSERT_FALSE(EstEchec(nationales.CreerArticle(g, nationale)));
        TArticleModalite m{};
        ASSERT_TRUE(modalites.LireArticle(cg, m));
        m.ModaliteGEP = nationale;
        ASSERT_FALSE(EstEchec(modalites.ModifierArticle(cg, m)));
        EXPECT_EQ(ModaliteExportableSTSDe(n), traite);
    }
}

} // namespace cas_ExportCoursTest
