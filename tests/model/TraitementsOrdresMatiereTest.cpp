// The subject orders on a school with courses: a deleted subject leaves its courses, the course-resource
// relations naming it and the teachers preferring it on the blank subject (and a check-only deletion
// changes nothing), the blank subject is kept, the whole table empties down to it, and the field changes
// refuse the blank subject and hand their follow-ups the former value.
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinDiscipline.h"

#include "BaseCoursRessourcesTest.h"
#include "BaseReferentielsTest.h"

namespace cas_TraitementsOrdresMatiereTest {

using namespace testcoursressources;

class OrdresMatiereCours : public EcoleCoursRessources {
protected:
    void TearDown() override {
        ServicesOrdresMatiere() = {};
        TEmploiDuTemps::LibererEmploisDuTemps();
        EcoleCoursRessources::TearDown();
    }
    static TNetMatiere& Matieres() { return *TableMatiere(Base()); }
    static std::uint32_t Vide() { return Matieres().NumeroMatiereVide(); }
    std::uint32_t CreerMatiere(const QString& code) {
        TOrdreCreerMatiere o(Matieres(), code, code + QStringLiteral(" libellé"), ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    std::uint32_t CoursDe(std::uint32_t matiere) {
        TArticleCours a;
        Cours().InitialiserArticleCours(a);
        a.Matiere = matiere;
        a.Duree = 1;
        a.DomainePotentiel = MasqueDomaine;
        std::uint32_t n = 0;
        EXPECT_FALSE(Cours().CreerArticle(a, n));
        return n;
    }
    static void RendreCourante(std::uint32_t matiere) { ASSERT_TRUE(Matieres().Handle()->XiLire(matiere)); }
    static void Preferer(std::uint32_t prof, std::uint32_t matiere) {
        TNetProfesseur& profs = *ProfesseursBaseCourante();
        TArticleProfesseur p = profs.Article(prof);
        p.MatierePref = matiere;
        ASSERT_FALSE(profs.ModifierArticle(prof, p));
    }
};

TEST_F(OrdresMatiereCours, SupprimerUneMatiereLaisseSesCoursEtRelationsSurLaMatiereVide) {
    const std::uint32_t maths = CreerMatiere(QStringLiteral("MATHS"));
    const std::uint32_t autre = CreerMatiere(QStringLiteral("FRANC"));
    const std::uint32_t c1 = CoursDe(maths), c2 = CoursDe(maths), c3 = CoursDe(autre);
    const std::uint32_t relation = Lier(c3, Prof, martin, MasqueDomaine,
                                        [maths](TArticleRelationCoursRessource& r) { r.Matiere = maths; });
    const std::uint32_t relationAutre = Lier(c1, Prof, durand);
    Preferer(martin, maths);

    // Checking only changes nothing.
    RendreCourante(maths);
    EXPECT_EQ(OrdreSupprimerMatiere(Matieres(), false, ModeVerifier)->Executer(), nullptr);
    EXPECT_TRUE(Matieres().MatiereExiste(maths));
    EXPECT_EQ(Cours().Article(c1).Matiere, maths);
    EXPECT_EQ(Relations().Article(relation).Matiere, maths);
    EXPECT_EQ(ProfesseursBaseCourante()->Article(martin).MatierePref, maths);

    RendreCourante(maths);
    EXPECT_EQ(OrdreSupprimerMatiere(Matieres(), false, ModeFaire)->Executer(), nullptr);
    EXPECT_FALSE(Matieres().MatiereExiste(maths));
    EXPECT_EQ(Cours().Article(c1).Matiere, Vide());
    EXPECT_EQ(Cours().Article(c2).Matiere, Vide());
    EXPECT_EQ(Cours().Article(c3).Matiere, autre);
    EXPECT_EQ(Relations().Article(relation).Matiere, Vide());
    EXPECT_NE(Relations().Article(relationAutre).Matiere, maths);
    EXPECT_EQ(ProfesseursBaseCourante()->Article(martin).MatierePref, Vide());
    EXPECT_TRUE(ReferencesOrphelines(Base()).empty());
}

TEST_F(OrdresMatiereCours, LaMatiereVideResteSaufSuppressionForcee) {
    const std::uint32_t vide = Vide();
    ASSERT_NE(vide, 0u);
    RendreCourante(vide);
    EXPECT_EQ(ModuleEtCode(OrdreSupprimerMatiere(Matieres(), false, ModeFaire)->Executer()),
              std::make_pair(ModuleMatiere, CodeSuppressionInterdite));
    EXPECT_TRUE(Matieres().MatiereExiste(vide));

    // The whole table goes down to the blank subject, made again when it had gone.
    CreerMatiere(QStringLiteral("MATHS"));
    CreerMatiere(QStringLiteral("HIST"));
    CoursDe(Vide());
    TOrdreSupprimerToutesLesMatieres toutes(Matieres(), ModeFaire);
    EXPECT_EQ(toutes.Executer(), nullptr) << "the blank subject's own refusal is no failure";
    ASSERT_EQ(Matieres().Nombre(), 1u);
    EXPECT_EQ(Vide(), vide);

    RendreCourante(vide);
    // Forced, the deletion goes past the refusal 40; the teachers, who need a subject, then refuse it
    // and nothing changes.
    EXPECT_EQ(ModuleEtCode(OrdreSupprimerMatiere(Matieres(), true, ModeFaire)->Executer()),
              std::make_pair(ModuleMatiere, CodeSuppressionImpossible));
    EXPECT_EQ(Vide(), vide);

    TOrdreCreerMatiere double1(Matieres(), QStringLiteral("SVT"), QStringLiteral("Sciences"), ModeFaire);
    EXPECT_EQ(double1.Executer(), nullptr);
    TOrdreCreerMatiere double2(Matieres(), QStringLiteral("SVT"), QStringLiteral("Sciences"), ModeFaire);
    EXPECT_EQ(ModuleEtCode(double2.Executer()), std::make_pair(ModuleMatiere, CodeArticleExistant));
}

TEST_F(OrdresMatiereCours, ModificationsDesChampsDUneMatiere) {
    const std::uint32_t maths = CreerMatiere(QStringLiteral("MATHS"));
    const auto executer = [&](std::uint32_t matiere, TModificationChamp<TArticleMatiere> m, std::uint8_t mode = ModeFaire) {
        RendreCourante(matiere);
        return TOrdreModifierMatiere(Matieres(), std::move(m), mode).Executer();
    };
    EXPECT_EQ(executer(maths, ModificationCodeMatiere(QStringLiteral("MATHEMATIQUES"))), nullptr);
    EXPECT_EQ(Matieres().CodeDeMatiere(maths), QStringLiteral("MATHEM"));
    EXPECT_EQ(executer(maths, ModificationCodeEtLibelleMatiere(QStringLiteral("MA"), QString(40, QLatin1Char('x')))),
              nullptr);
    EXPECT_EQ(Matieres().CodeDeMatiere(maths), QStringLiteral("MA"));
    EXPECT_EQ(Matieres().LibelleDeMatiere(maths), QString(30, QLatin1Char('x')));
    EXPECT_EQ(executer(maths, ModificationCouleurMatiere(0x123456)), nullptr);
    EXPECT_EQ(Matieres().CouleurDeMatiere(maths), 0x123456u);
    EXPECT_EQ(executer(maths, ModificationCouleurMatiere(0x654321), ModeVerifier), nullptr);
    EXPECT_EQ(Matieres().CouleurDeMatiere(maths), 0x123456u);
    for (auto m : {ModificationCodeMatiere(QStringLiteral("X")), ModificationLibelleMatiere(QStringLiteral("X")),
                   ModificationCouleurMatiere(1), ModificationEffectifParGroupeMatiere(3)})
        EXPECT_EQ(ModuleEtCode(executer(Vide(), m)), std::make_pair(ModuleMatiere, CodeModificationInterdite));

    // The roll per group and the discipline hand their former value to what follows them.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> effectifs, disciplines;
    ServicesOrdresMatiere().ApresModificationEffectif = [&](TNetMatiere&, std::uint32_t n, std::uint32_t ancien,
                                                            std::uint8_t) -> IResultat {
        effectifs.push_back({n, ancien});
        return {};
    };
    ServicesOrdresMatiere().ApresModificationDiscipline = [&](TNetMatiere&, std::uint32_t n, std::uint32_t ancien,
                                                              std::uint8_t) -> IResultat {
        disciplines.push_back({n, ancien});
        return std::make_shared<TResultatParCode>(30, 4, 1);
    };
    const std::uint32_t ancienEffectif = Matieres().Article(maths).EffectifParGroupe;
    EXPECT_EQ(executer(maths, ModificationEffectifParGroupeMatiere(28)), nullptr);
    EXPECT_EQ(Matieres().Article(maths).EffectifParGroupe, 28u);
    EXPECT_EQ(effectifs, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{maths, ancienEffectif}}));

    const std::uint32_t ancienneDiscipline = Matieres().Article(maths).Discipline;
    EXPECT_EQ(ModuleEtCode(executer(maths, ModificationDisciplineMatiere(9999))),
              std::make_pair(ModuleMatiere, CodeEntiteReferenceeInexistante));
    const IResultat echec = executer(maths, ModificationDisciplineMatiere(ancienneDiscipline));
    EXPECT_TRUE(EstEchec(echec)) << "a failing follow-up is the order's failure";
    EXPECT_EQ(disciplines, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{maths, ancienneDiscipline}}));

    // The array forms leave the blank subject aside.
    TArrayOfNumero deux(false, false);
    deux.AjouterTableau(std::vector<std::uint32_t>{maths, Vide()});
    TOrdreModifierTableauMatieres couleurs(&deux, Matieres(), ModificationCouleurMatiere(0x777777), ModeVerifierPuisFaire);
    EXPECT_TRUE(EstEchec(couleurs.Executer()));
    EXPECT_EQ(Matieres().CouleurDeMatiere(maths), 0x777777u);
    EXPECT_EQ(Matieres().CouleurDeMatiere(Vide()), 0xC0C0C0u);
}

} // namespace cas_TraitementsOrdresMatiereTest
