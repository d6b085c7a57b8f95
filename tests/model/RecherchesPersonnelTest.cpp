// The lookups, lists, walks and dumps of the teachers' side on a whole school base: disciplinary poles
// and their members, additional teaching hours and the hours held, incompatible teachers and substitute
// subjects, other establishments and statuses, and what they tell the teacher usage mask.
#include "app/Demarrage.h"
#include "model/ecole/WinProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/OrdresZEF_Statut.h"
#include "model/personnel/WinAHE.h"
#include "model/personnel/WinEtablissementVS.h"
#include "model/personnel/WinInfosProfesseur.h"
#include "model/personnel/WinPoleDisciplinaire.h"
#include "model/personnel/WinRelationProfsIncompatibles.h"
#include "model/personnel/WinStatut.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinMatiere.h"

#include "BaseEcoleTest.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_RecherchesPersonnelTest {

class RecherchesPersonnel : public testecole::EcoleNeuve {
protected:
    TNetProfesseur* profs = nullptr;

    void SetUp() override {
        testecole::EcoleNeuve::SetUp();
        profs = HandlesProfesseur[0];
        ASSERT_NE(profs, nullptr);
    }

    std::uint32_t Professeur(const char* nom) {
        TOrdreCreerProfesseur o(*profs, QString::fromLatin1(nom), QStringLiteral("P"), false, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr) << nom;
        return o.GetArticleCree();
    }
    std::uint32_t Matiere(const char* code) {
        TOrdreCreerMatiere o(*HandlesMatiere[0], QString::fromLatin1(code), QString::fromLatin1(code),
                             ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr) << code;
        return o.GetArticleCree();
    }
    std::uint32_t CourantProf() const { return profs->Handle()->XiNumeroCourant(); }
};

// A walk's visits: what `lire` reads at each visit, the walk left to its end.
template <class F, class L> std::vector<std::uint32_t> Visites(F parcourir, L lire) {
    std::vector<std::uint32_t> vus;
    EXPECT_FALSE(parcourir([&] {
        vus.push_back(lire());
        return false;
    }));
    return vus;
}

TEST_F(RecherchesPersonnel, PolesAndMembersAreFoundListedWalkedAndDumped) {
    TNetPoleDisciplinaire& poles = *HandlesPoleDisciplinaire[0];
    TNetRelationProfPoleDisciplinaire& membres = *HandlesRelationProfPoleDisciplinaire[0];
    const std::uint32_t a = Professeur("Alain"), b = Professeur("Bruel"), c = Professeur("Caron");
    IResultatParCode erreur;
    ASSERT_TRUE(poles.CreerPoleDisciplinaire(QStringLiteral("Langues"), erreur));
    const std::uint32_t langues = poles.Handle()->XiNumeroCourant();
    ASSERT_TRUE(poles.CreerPoleDisciplinaire(QStringLiteral("Arts"), erreur));
    const std::uint32_t arts = poles.Handle()->XiNumeroCourant();
    ASSERT_TRUE(poles.ModifierCoordinateurPoleDisciplinaire(langues, b, erreur));
    ASSERT_TRUE(poles.ModifierCoordinateurPoleDisciplinaire(arts, b, erreur));
    // Members created out of key order.
    for (auto [p, pole] : {std::pair{c, langues}, std::pair{a, langues}, std::pair{c, arts}})
        ASSERT_TRUE(membres.CreerRelationProfPoleDisciplinaire(p, pole, erreur));

    // Lookups: found / not found, with what they answer for an absent record.
    const std::uint32_t ident = poles.IdentDePoleDisciplinaire(langues);
    EXPECT_NE(ident, 0u);
    EXPECT_EQ(poles.NumeroDePoleDisciplinaireParIdent(ident), langues);
    EXPECT_EQ(poles.NumeroDePoleDisciplinaireParIdent(99999), 0u);
    EXPECT_EQ(poles.IdentDePoleDisciplinaire(999), 0u);
    EXPECT_TRUE(poles.PoleDisciplinaireExiste(arts));
    EXPECT_FALSE(poles.PoleDisciplinaireExiste(0));
    EXPECT_FALSE(poles.PoleDisciplinaireExiste(999));
    EXPECT_EQ(poles.LibelleDePoleDisciplinaire(999), QString());
    EXPECT_EQ(poles.CoordinateurDePoleDisciplinaire(arts), b);
    EXPECT_TRUE(poles.ChercherLibellePoleDisciplinaire(QStringLiteral("LANGUES")));
    EXPECT_EQ(poles.LibellePoleDisciplinaireCourant(), QStringLiteral("Langues"));
    EXPECT_FALSE(poles.ChercherLibellePoleDisciplinaire(QStringLiteral("Sport")));
    EXPECT_TRUE(membres.ExisteRelationProfPoleDisciplinaire(langues, a));
    EXPECT_FALSE(membres.ExisteRelationProfPoleDisciplinaire(arts, a));
    ASSERT_TRUE(membres.ChercherRelationProfPoleDisciplinaire(arts, c));
    EXPECT_TRUE(membres.RelationEstDuProfesseur(c));
    EXPECT_FALSE(membres.ChercherRelationProfPoleDisciplinaire(arts, b));

    // Lists and walks in their index orders: a pole's members by teacher, a teacher's poles by pole;
    // the other table's record current at each visit, every cursor restored.
    std::vector<std::uint32_t> liste{42};
    EXPECT_EQ(membres.ListerRelationsDePoleDisciplinaire(liste, langues), 2);
    EXPECT_EQ(membres.NombreProfesseursDePoleDisciplinaire(langues), 2u);
    EXPECT_EQ(membres.NombreProfesseursDePoleDisciplinaire(999), 0u);
    EXPECT_EQ(membres.ListerRelationsProfPoleDisciplinaireDeProfesseur(liste, c), 2);
    EXPECT_EQ(membres.ListerRelationsProfPoleDisciplinaireDeProfesseur(liste, b), 0);
    EXPECT_TRUE(liste.empty());
    profs->Handle()->XiLire(b);
    poles.Handle()->XiLire(arts);
    const std::uint32_t relationAvant = membres.Handle()->XiNumeroCourant();
    EXPECT_EQ(Visites([&](auto f) { return membres.ParcourirProfesseursDePoleDisciplinaire(langues, f); },
                      [&] { return CourantProf(); }),
              (std::vector<std::uint32_t>{a, c}));
    EXPECT_EQ(Visites([&](auto f) { return membres.ParcourirPolesDisciplinairesDeProfesseur(c, f); },
                      [&] { return poles.Handle()->XiNumeroCourant(); }),
              (std::vector<std::uint32_t>{std::min(langues, arts), std::max(langues, arts)}));
    EXPECT_EQ(CourantProf(), b);
    EXPECT_EQ(poles.Handle()->XiNumeroCourant(), arts);
    EXPECT_EQ(membres.Handle()->XiNumeroCourant(), relationAvant);
    // The current teacher b coordinates both poles and belongs to none.
    EXPECT_EQ(poles.ListerPolesCoordonnesParProfesseurCourant(liste), 2);
    EXPECT_FALSE(membres.ParcourirPolesDisciplinairesDuProfesseurCourant([] { return true; }));
    // A walk stops at the first true answer; one that deletes each visited member still visits all.
    int vus = 0;
    EXPECT_TRUE(membres.ParcourirProfesseursDePoleDisciplinaire(langues, [&] { return ++vus == 1; }));
    EXPECT_EQ(vus, 1);
    vus = 0;
    EXPECT_FALSE(membres.ParcourirProfesseursDePoleDisciplinaire(langues, [&] {
        ++vus;
        IResultatParCode e;
        return !membres.SupprimerRelationProfPoleDisciplinaireCourante(false, e);
    }));
    EXPECT_EQ(vus, 2);
    EXPECT_EQ(membres.NombreProfesseursDePoleDisciplinaire(langues), 0u);

    // Dumps: the fields asked, and the missing-record line.
    EXPECT_EQ(poles.DumpPoleDisciplinaire(arts, 1 | 4 | 8, QStringLiteral("fin"), 20).toStdString(),
              QStringLiteral("   PoleDisciplinaire : N°%1; Libelle = 'Arts'; Coordinateur = %2; fin")
                  .arg(arts)
                  .arg(b)
                  .toStdString());
    EXPECT_EQ(poles.DumpPoleDisciplinaire(999, 15, {}, 2).toStdString(), "  PoleDisciplinaire N°999 inconnu");
    EXPECT_EQ(membres.DumpRelationProfPoleDisciplinaire(999, 15, {}, 0).toStdString(),
              "RelationProfPoleDisciplinaire N°999 inconnu");
}

TEST_F(RecherchesPersonnel, HoursHeldAreFoundAndWalkedFromEitherSide) {
    TNetAHE& ahes = *HandlesAHE[0];
    TNetRelationProfAHE& heures = *HandlesRelationProfAHE[0];
    IResultatParCode erreur;
    const auto ahe = [&](const char* code, const char* libelle) {
        EXPECT_TRUE(
            ahes.CreerAHESurModele(TNetAHE::Modele(QString::fromLatin1(code), QString::fromLatin1(libelle),
                                                   QStringLiteral("Long"), GenreAHEEtablissement, false),
                                   erreur));
        return ahes.Handle()->XiNumeroCourant();
    };
    const std::uint32_t soutien = ahe("E2", "Soutien"), chorale = ahe("E1", "Chorale");
    const std::uint32_t a = Professeur("Alain"), b = Professeur("Bruel");
    ASSERT_TRUE(heures.CreerRelationProfAHE(a, soutien, TypeDuree(2.0 / 24), erreur));
    ASSERT_TRUE(heures.CreerRelationProfAHE(a, chorale, TypeDuree(1.0 / 24), erreur));
    ASSERT_TRUE(heures.CreerRelationProfAHE(b, soutien, TypeDuree(3.0 / 24), erreur));

    EXPECT_EQ(ahes.NumeroDeAHEParIdent(ahes.IdentDeAHE(chorale)), chorale);
    EXPECT_EQ(ahes.IdentDeAHE(999), 0u);
    EXPECT_TRUE(ahes.AHEExiste(soutien));
    EXPECT_FALSE(ahes.AHEExiste(999));
    // Index 2 is (code, label): E1 before E2.
    EXPECT_EQ(Visites([&](auto f) { return ahes.ParcourirAHE(2, f); },
                      [&] { return ahes.Handle()->XiNumeroCourant(); }),
              (std::vector<std::uint32_t>{chorale, soutien}));

    EXPECT_TRUE(heures.ChercherRelationProfAHE(soutien, b));
    EXPECT_DOUBLE_EQ(heures.Courant().DureeAHE.Valeur * 24, 3);
    EXPECT_FALSE(heures.ChercherRelationProfAHE(chorale, b));
    profs->Handle()->XiLire(a);
    ASSERT_TRUE(heures.ChercherAHEDuProfesseurCourant(soutien));
    EXPECT_DOUBLE_EQ(heures.Courant().DureeAHE.Valeur * 24, 2);
    EXPECT_EQ(heures.NombreAHEDuProfesseurCourant(), 2u);
    EXPECT_DOUBLE_EQ(heures.TotalAHEEtablissementDuProfesseurCourant().Valeur * 24, 3);
    EXPECT_DOUBLE_EQ(heures.TotalAHEEtablissementHorsGEPDuProfesseurCourant().Valeur * 24, 3);
    EXPECT_EQ(heures.TotalAHEEtablissementDeGEPDuProfesseurCourant().Valeur, 0.0);
    EXPECT_EQ(heures.TotalAHEAcademieDuProfesseurCourant().Valeur, 0.0);
    EXPECT_EQ(heures.ListerRelationsProfAHEDeProfesseur(b).size(), 1u);
    ahes.Handle()->XiLire(soutien);
    EXPECT_EQ(Visites([&](auto f) { return heures.ParcourirAHEDuProfesseurCourant(f); },
                      [&] { return ahes.Handle()->XiNumeroCourant(); }),
              (std::vector<std::uint32_t>{std::min(soutien, chorale), std::max(soutien, chorale)}));
    EXPECT_EQ(Visites([&](auto f) { return heures.ParcourirProfesseursDeAHECourante(f); },
                      [&] { return CourantProf(); }),
              (std::vector<std::uint32_t>{a, b}));
    EXPECT_EQ(CourantProf(), a);
    EXPECT_EQ(ahes.Handle()->XiNumeroCourant(), soutien);

    EXPECT_EQ(ahes.DumpAHE(chorale, 4 | 8, QString(), 3).toStdString(),
              "AHE : Code = 'E1'; Libelle = 'Chorale';");
    EXPECT_EQ(ahes.DumpAHE(999, 15, QStringLiteral("x"), 2).toStdString(), "  AHE N°999 inconnu x");
}

TEST_F(RecherchesPersonnel, IncompatiblePairsAndSubstituteSubjects) {
    TNetRelationProfsIncompatibles& paires = *HandlesRelationProfsIncompatibles[0];
    TNetRelationRemplacantMatiere& remplacants = *HandlesRelationRemplacantMatiere[0];
    const std::uint32_t a = Professeur("Alain"), b = Professeur("Bruel"), c = Professeur("Caron");
    IResultatParCode erreur;
    for (auto [p, q] : {std::pair{a, b}, std::pair{c, a}, std::pair{a, a}})
        ASSERT_TRUE(paires.CreerRelationProfsIncompatibles(p, q, erreur));
    // The stored pair is ordered.
    EXPECT_TRUE(paires.ChercherRelationProfsIncompatibles(c, a));
    EXPECT_FALSE(paires.ChercherRelationProfsIncompatibles(a, c));
    // Either role, the pair with himself once.
    EXPECT_EQ(paires.ListerRelationsProfsIncompatiblesDeProfesseur(a).size(), 3u);
    EXPECT_EQ(paires.ListerRelationsProfsIncompatiblesDeProfesseur(b).size(), 1u);
    profs->Handle()->XiLire(a);
    EXPECT_TRUE(paires.EstProfesseurCourantIncompatibleAvecLuiMeme());
    std::vector<std::uint32_t> partenaires;
    paires.ParcourirProfesseursIncompatiblesDuProfesseurCourant(
        [&](std::uint32_t p) {
            partenaires.push_back(p);
            return false;
        },
        false);
    EXPECT_EQ(partenaires, (std::vector<std::uint32_t>{b, c}));
    profs->Handle()->XiLire(b);
    EXPECT_FALSE(paires.EstProfesseurCourantIncompatibleAvecLuiMeme());

    const std::uint32_t latin = Matiere("LATIN"), grec = Matiere("GREC");
    for (auto [p, m] : {std::pair{b, latin}, std::pair{a, latin}, std::pair{a, grec}})
        ASSERT_TRUE(remplacants.CreerRelationRemplacantMatiere(p, m, erreur));
    EXPECT_TRUE(remplacants.ChercherRelationRemplacantMatiere(a, grec));
    EXPECT_FALSE(remplacants.ChercherRelationRemplacantMatiere(b, grec));
    TNetMatiere& matieres = *HandlesMatiere[0];
    profs->Handle()->XiLire(a);
    matieres.Handle()->XiLire(latin);
    EXPECT_EQ(Visites([&](auto f) { return remplacants.ParcourirMatieresDuRemplacantCourant(f); },
                      [&] { return matieres.Handle()->XiNumeroCourant(); }),
              (std::vector<std::uint32_t>{std::min(latin, grec), std::max(latin, grec)}));
    EXPECT_EQ(Visites([&](auto f) { return remplacants.ParcourirRemplacantsDeMatiereCourante(f); },
                      [&] { return CourantProf(); }),
              (std::vector<std::uint32_t>{a, b}));
    EXPECT_EQ(matieres.Handle()->XiNumeroCourant(), latin);
    EXPECT_EQ(CourantProf(), a);
    EXPECT_EQ(remplacants.DumpRelationRemplacantMatiere(999, 3, {}, 0).toStdString(),
              "RelationRemplacantMatiere N°999 inconnu");
}

TEST_F(RecherchesPersonnel, OtherEstablishmentsAndStatusesAnswerLookupsAndUsage) {
    TNetEtablissementVS& etablissements = *HandlesEtablissementVS[0];
    IResultatParCode erreur;
    auto creation = etablissements.OrdreCreer(QStringLiteral("Lycée Pasteur"), ModeFaire);
    ASSERT_EQ(creation->Executer(), nullptr);
    const std::uint32_t pasteur = creation->GetArticleCree();
    EXPECT_EQ(etablissements.NombreEtablissementsVS(), 1u);
    EXPECT_TRUE(etablissements.ChercherEtablissementVSParNom(QStringLiteral("LYCÉE PASTEUR")));
    EXPECT_EQ(etablissements.NomEtablissementVSCourant(), QStringLiteral("Lycée Pasteur"));
    EXPECT_TRUE(
        etablissements.ChercherEtablissementVSParIdent(etablissements.IdentDEtablissementVS(pasteur)));
    EXPECT_EQ(etablissements.NumeroEtablissementVSDIdent(99999), 0u);
    EXPECT_FALSE(etablissements.EtablissementVSExiste(999));
    EXPECT_EQ(etablissements.NomDEtablissementVS(999), QString());
    EXPECT_FALSE(etablissements.EstEtablissementVSParDefaut());
    EXPECT_FALSE(etablissements.EstEtablissementVSUtilise());
    const std::uint32_t a = Professeur("Alain");
    profs->Handle()->XiLire(a);
    ASSERT_EQ(TOrdresTable<TArticleProfesseur>(*profs, ReglesOrdresProfesseur())
                  .Modifier(&TArticleProfesseur::EtablissementVS, pasteur, ModeFaire)
                  ->Executer(),
              nullptr);
    etablissements.Handle()->XiLire(pasteur);
    EXPECT_EQ(etablissements.UtilisationsEtablissementVS(3), 2u);
    EXPECT_EQ(etablissements.DumpEtablissementVS(pasteur, 4, {}, 0).toStdString(),
              "EtablissementVS : Nom = 'Lycée Pasteur';");

    // The default definitive status is built in and held by the new teacher.
    TNetStatut& statuts = *HandlesStatut[0];
    const std::uint32_t definitif = statuts.NumeroStatutDefinitifParDefaut();
    ASSERT_NE(definitif, 0u);
    statuts.Handle()->XiLire(definitif);
    EXPECT_EQ(statuts.UtilisationsStatut(3), profs->Article(a).Statut == definitif ? 3u : 1u);
    EXPECT_TRUE(statuts.EstStatutUtilise());
}

// Each link of the teachers' side sets its bit of the teacher usage mask, and only its own.
TEST_F(RecherchesPersonnel, TeacherUsageMaskSeesEveryLinkOfTheTeachersSide) {
    IResultatParCode erreur;
    const std::uint32_t latin = Matiere("LATIN");
    TNetPoleDisciplinaire& poles = *HandlesPoleDisciplinaire[0];
    ASSERT_TRUE(poles.CreerPoleDisciplinaire(QStringLiteral("Langues"), erreur));
    const std::uint32_t pole = poles.Handle()->XiNumeroCourant();
    TNetAHE& ahes = *HandlesAHE[0];
    ASSERT_TRUE(ahes.CreerAHESurModele(
        TNetAHE::Modele(QStringLiteral("E1"), QStringLiteral("Soutien"), {}, GenreAHEEtablissement, false),
        erreur));
    const std::uint32_t ahe = ahes.Handle()->XiNumeroCourant();
    const std::uint32_t autre = Professeur("Zola");

    struct Cas {
        const char* nom;
        int bit;
        std::function<void(std::uint32_t)> lier;
    };
    const std::vector<Cas> cas = {
        {"Infos", 7,
         [&](std::uint32_t p) {
             ASSERT_NE(HandlesInfosProfesseur[0]->NumeroInfosProfesseurDeProfesseur(p), 0u);
         }},
        {"Heures", 12,
         [&](std::uint32_t p) {
             ASSERT_TRUE(
                 HandlesRelationProfAHE[0]->CreerRelationProfAHE(p, ahe, TypeDuree(1.0 / 24), erreur));
         }},
        {"Incompatible", 15,
         [&](std::uint32_t p) {
             ASSERT_TRUE(
                 HandlesRelationProfsIncompatibles[0]->CreerRelationProfsIncompatibles(autre, p, erreur));
         }},
        {"Remplacant", 16,
         [&](std::uint32_t p) {
             ASSERT_TRUE(
                 HandlesRelationRemplacantMatiere[0]->CreerRelationRemplacantMatiere(p, latin, erreur));
         }},
        {"Coordinateur", 23,
         [&](std::uint32_t p) { ASSERT_TRUE(poles.ModifierCoordinateurPoleDisciplinaire(pole, p, erreur)); }},
        {"Membre", 24,
         [&](std::uint32_t p) {
             ASSERT_TRUE(HandlesRelationProfPoleDisciplinaire[0]->CreerRelationProfPoleDisciplinaire(p, pole,
                                                                                                     erreur));
         }},
    };
    constexpr std::uint32_t bits = (1u << 7) | (1u << 12) | (1u << 15) | (1u << 16) | (1u << 23) | (1u << 24);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t p = Professeur(c.nom);
        profs->Handle()->XiLire(p);
        EXPECT_EQ(UtilisationsProfesseurCourant(*profs, bits), 0u);
        c.lier(p);
        profs->Handle()->XiLire(p);
        EXPECT_EQ(UtilisationsProfesseurCourant(*profs, bits), 1u << c.bit);
        EXPECT_EQ(CourantProf(), p);
    }
    // Paired only with himself: no partner.
    const std::uint32_t seul = Professeur("Seul");
    ASSERT_TRUE(HandlesRelationProfsIncompatibles[0]->CreerRelationProfsIncompatibles(seul, seul, erreur));
    profs->Handle()->XiLire(seul);
    EXPECT_EQ(UtilisationsProfesseurCourant(*profs, 1u << 15), 0u);
}

} // namespace cas_RecherchesPersonnelTest
