// The lookups, lists and walks of the students' families on a whole school base: the links of a student
// to his responsibles and the kinships, the students' subject options, the regimes in use, and what the
// student accessors learn from them.
#include "app/Demarrage.h"
#include "model/ecole/InfosBase.h"
#include "model/eleves/AccesEleves.h"
#include "model/eleves/OrdresZEF_Civilite.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/eleves/OrdresZEF_Responsable.h"
#include "model/eleves/OrdresZEF_ResponsablesEleve.h"
#include "model/eleves/WinMotifSortie.h"
#include "model/eleves/WinPays.h"
#include "model/eleves/WinRegime.h"
#include "model/eleves/WinRegimeSortie.h"
#include "model/eleves/WinRelationMatiereEleve.h"
#include "model/eleves/WinResponsable.h"
#include "model/eleves/WinResponsablesEleve.h"
#include "model/eleves/WinSituation.h"
#include "model/eleves/WinVille.h"
#include "model/personnel/OrdresZEF_InfosProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinInfosProfesseur.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include "BaseEcoleTest.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace cas_RecherchesFamillesTest {

class RecherchesFamilles : public testecole::EcoleNeuve {
public:
    std::uint32_t civilite = 0;

    void SetUp() override {
        testecole::EcoleNeuve::SetUp();
        InfosBaseDeSlot(0).InfosGestionEleves.GererEleves = 1;
        TNetCivilite& civilites = *HandlesCivilite[0];
        if (civilites.ChercherCiviliteParLibelle(TypeChaineCourte5(QStringLiteral("Mme")))) {
            civilite = civilites.Handle()->XiNumeroCourant();
        } else {
            TOrdreCreerCivilite o(civilites, QStringLiteral("Mme"), ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr);
            civilite = o.GetArticleCree();
        }
    }

    TNetResponsablesEleve& Liens() { return *HandlesResponsablesEleve[0]; }
    std::uint32_t Responsable(const char* nom) {
        IResultat r;
        EXPECT_TRUE(
            CreerResponsable(QString::fromLatin1(nom), {}, QStringLiteral("1 rue Haute"), civilite, &r));
        return HandlesResponsable[0]->Handle()->XiNumeroCourant();
    }
    std::uint32_t Eleve(const char* nom) {
        TArticleEleve a;
        HandlesEleve[0]->InitialiserArticleEleve(a);
        a.Nom = QString::fromLatin1(nom);
        a.Prenom = QStringLiteral("Léa");
        a.Date = testecole::Jour(2012, 3, 4);
        EXPECT_TRUE(CreerEleveSurModele(a, nullptr)) << nom;
        return HandlesEleve[0]->Handle()->XiNumeroCourant();
    }
    void Lier(std::uint32_t eleve, std::uint32_t r1, std::uint32_t r2, std::uint32_t parente1,
              bool convoque2) {
        TArticleResponsablesEleve l{};
        l.Eleve = eleve;
        l.Responsable1 = r1;
        l.Responsable2 = r2;
        l.LienParente1 = parente1;
        l.Responsable1Convoque = true;
        l.Responsable2Convoque = convoque2;
        l.RencontresSeparees = true;
        ASSERT_TRUE(CreerResponsablesEleveSurModele(l, nullptr));
    }
    static std::uint32_t Courant(TNetXi& t) { return t.Handle()->XiNumeroCourant(); }
};

// What a walk visits, read as each visit's current record of `t`.
template <class F> std::vector<std::uint32_t> Visites(TNetXi& t, F parcourir) {
    std::vector<std::uint32_t> vus;
    EXPECT_FALSE(parcourir([&] {
        vus.push_back(t.Handle()->XiNumeroCourant());
        return false;
    }));
    return vus;
}

TEST_F(RecherchesFamilles, LinksOfStudentsAndResponsiblesAreFoundCountedAndWalked) {
    TNetResponsablesEleve& liens = Liens();
    TNetEleve& eleves = *HandlesEleve[0];
    TNetResponsable& responsables = *HandlesResponsable[0];
    IResultat r;
    ASSERT_TRUE(CreerLienParente(QStringLiteral("Mère"), &r));
    const std::uint32_t mere = Courant(*HandlesLienParente[0]);
    const std::uint32_t martin = Responsable("Martin"), durand = Responsable("Durand"),
                        petit = Responsable("Petit");
    const std::uint32_t lea = Eleve("Leger"), tom = Eleve("Tissot"), seul = Eleve("Seul");
    // Martin is responsible 2 of Léa and responsible 1 of Tom.
    Lier(lea, durand, martin, mere, false);
    Lier(tom, martin, petit, 0, true);

    // Lookups, found and not found.
    TArticleResponsablesEleve l;
    EXPECT_TRUE(liens.LireLienDEleve(lea, l));
    EXPECT_EQ(l.Responsable2, martin);
    EXPECT_FALSE(liens.LireLienDEleve(seul, l));
    EXPECT_EQ(l.Responsable1, 0u);
    struct CasEleve {
        std::uint32_t eleve;
        bool convoque1, convoque2, separees;
        int rencontres, responsables1, responsables2, responsables3;
    };
    for (const CasEleve& c :
         {CasEleve{lea, true, false, true, 2, 1, 1, 2}, CasEleve{tom, true, true, true, 2, 1, 1, 2},
          CasEleve{seul, false, false, false, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.eleve);
        EXPECT_EQ(liens.Responsable1ConvoqueDEleve(c.eleve), c.convoque1);
        EXPECT_EQ(liens.Responsable2ConvoqueDEleve(c.eleve), c.convoque2);
        EXPECT_EQ(liens.RencontresSepareesDEleve(c.eleve), c.separees);
        eleves.Handle()->XiLire(c.eleve);
        EXPECT_EQ(liens.NombreDeRencontresDEleveCourant(), c.rencontres);
        EXPECT_EQ(liens.NombreDeResponsablesDEleve(1, c.eleve), c.responsables1);
        EXPECT_EQ(liens.NombreDeResponsablesDEleve(2, c.eleve), c.responsables2);
        EXPECT_EQ(liens.NombreDeResponsablesDEleve(3, c.eleve), c.responsables3);
    }
    eleves.Handle()->XiLire(lea);
    ASSERT_TRUE(liens.ChercherLienDEleveCourant());
    EXPECT_TRUE(liens.EstResponsable1DuLienCourant(durand));
    EXPECT_EQ(liens.LibelleLienParente1DuLienCourant(), QStringLiteral("Mère"));
    EXPECT_EQ(liens.LibelleLienParente2DuLienCourant(), QString());
    responsables.Handle()->XiLire(martin);
    EXPECT_EQ(liens.RangDeResponsableCourant(), 2);
    eleves.Handle()->XiLire(seul);
    EXPECT_FALSE(liens.ChercherLienDEleveCourant());

    // Walks: the students of Martin as responsible 1 first, then as responsible 2, each current, the
    // student cursor restored; the responsibles of Léa in their ranks; the summoned ones only.
    responsables.Handle()->XiLire(martin);
    eleves.Handle()->XiLire(seul);
    EXPECT_EQ(Visites(eleves, [&](auto f) { return liens.PourChaqueEleveDeResponsableCourant(f); }),
              (std::vector<std::uint32_t>{tom, lea}));
    EXPECT_EQ(Courant(eleves), seul);
    EXPECT_EQ(Visites(responsables, [&](auto f) { return liens.PourChaqueResponsableDEleve(3, lea, f); }),
              (std::vector<std::uint32_t>{durand, martin}));
    EXPECT_EQ(
        Visites(responsables, [&](auto f) { return liens.PourChaqueResponsableConvoqueDEleve(3, lea, f); }),
        (std::vector<std::uint32_t>{durand}));
    EXPECT_EQ(Courant(responsables), martin);
    EXPECT_EQ(Visites(liens, [&](auto f) { return liens.PourChaqueLienDeLienParente(1, mere, f); }).size(),
              1u);
    EXPECT_TRUE(
        Visites(liens, [&](auto f) { return liens.PourChaqueLienDeLienParente(2, mere, f); }).empty());
    TypeTableauIndices ensemble;
    ensemble.Initialiser();
    liens.ListerResponsablesDEleve(3, tom, ensemble);
    liens.ListerResponsablesConvoquesDEleve(3, lea, ensemble);
    EXPECT_EQ(ensemble.Nombre, 3u);
    EXPECT_TRUE(ensemble.Element(1) < ensemble.Element(2) && ensemble.Element(2) < ensemble.Element(3));
    // Usage: a link names Petit, nothing names a new responsible; a delegate is element 9.
    responsables.Handle()->XiLire(petit);
    EXPECT_EQ(responsables.UtilisationsResponsable(0x3FF), 1u << 3);
    EXPECT_TRUE(responsables.EstResponsableUtilise());
    EXPECT_FALSE(responsables.EstResponsableConvoque());
    const std::uint32_t libre = Responsable("Libre");
    responsables.Handle()->XiLire(libre);
    EXPECT_EQ(responsables.UtilisationsResponsable(0x3FF), 0u);
    EXPECT_FALSE(responsables.EstResponsableUtilise());
    responsables.Handle()->XiLire(martin);
    // Only responsible 1 summoned, for the students who have a link.
    TArrayOfNumero concernes(false, false);
    concernes.Ajouter(tom);
    concernes.Ajouter(seul);
    ConvoquerSeulementResponsable1(concernes);
    EXPECT_TRUE(liens.Responsable1ConvoqueDEleve(tom));
    EXPECT_FALSE(liens.Responsable2ConvoqueDEleve(tom));
    EXPECT_FALSE(liens.LireLienDEleve(seul, l));
    // A walk may delete the link it visits: every link of Martin is still visited once.
    int vus = 0;
    EXPECT_FALSE(liens.PourChaqueLienDeResponsable(martin, [&] {
        ++vus;
        return liens.Handle()->XiSupprimer() && false;
    }));
    EXPECT_EQ(vus, 2);
    EXPECT_FALSE(liens.LireLienDEleve(tom, l));

    // Kinships by ident.
    TNetLienParente& parentes = *HandlesLienParente[0];
    const std::uint32_t ident = parentes.IdentDeLienParente(mere);
    EXPECT_EQ(parentes.NumeroDeLienParenteParIdent(ident), mere);
    EXPECT_EQ(parentes.NumeroDeLienParenteParIdent(99999), 0u);
    EXPECT_TRUE(parentes.ChercherLienParenteParIdent(ident));
    EXPECT_FALSE(parentes.ChercherLienParenteParIdent(99999));
    EXPECT_EQ(parentes.CodeGEPDeLienParente(999), QString());
}

TEST_F(RecherchesFamilles, OptionsAreFoundAndWalkedInRankAndStudentOrder) {
    TNetRelationMatiereEleve& options = *HandlesRelationMatiereEleve[0];
    TNetMatiere& matieres = *HandlesMatiere[0];
    TNetEleve& eleves = *HandlesEleve[0];
    const auto matiere = [&](const char* code) {
        TOrdreCreerMatiere o(matieres, QString::fromLatin1(code), QString::fromLatin1(code), ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    };
    const std::uint32_t latin = matiere("LATIN"), grec = matiere("GREC");
    const std::uint32_t lea = Eleve("Leger"), tom = Eleve("Tissot");
    IResultatParCode r;
    // Léa: Greek at rank 1, Latin at rank 2 (created in the other order); Tom: Latin in both years.
    ASSERT_TRUE(options.CreerRelationMatiereEleve(latin, lea, 2, r, 0, 0));
    ASSERT_TRUE(options.CreerRelationMatiereEleve(grec, lea, 1, r, 0, 0));
    ASSERT_TRUE(options.CreerRelationMatiereEleve(latin, tom, 1, r, 0, 0));
    ASSERT_TRUE(options.CreerRelationMatiereEleve(latin, tom, 1, r, 0, 1));

    ASSERT_TRUE(options.ChercherRelationMatiereEleve(0, lea, grec));
    const std::uint32_t leaGrec = Courant(options);
    EXPECT_FALSE(options.ChercherRelationMatiereEleve(1, lea, grec));
    const std::uint32_t ident = options.IdentDeRelationMatiereEleve(leaGrec);
    EXPECT_EQ(options.NumeroDeRelationMatiereEleveParIdent(ident), leaGrec);
    EXPECT_EQ(options.IdentDeRelationMatiereEleve(999), 0u);
    EXPECT_TRUE(options.ChercherRelationMatiereEleveParIdent(ident));
    EXPECT_EQ(options.NombreDeRelationsMatiereEleveDEleve(tom, 3), 2);
    EXPECT_EQ(options.NombreDeRelationsMatiereEleveDEleve(tom, 2), 1);

    eleves.Handle()->XiLire(lea);
    matieres.Handle()->XiLire(latin);
    EXPECT_EQ(
        Visites(matieres, [&](auto f) { return options.PourChaqueRelationMatiereEleveDEleveCourant(1, f); }),
        (std::vector<std::uint32_t>{grec, latin}));
    EXPECT_EQ(Visites(eleves,
                      [&](auto f) { return options.PourChaqueRelationMatiereEleveDeMatiereCourante(1, f); }),
              (std::vector<std::uint32_t>{std::min(lea, tom), std::max(lea, tom)}));
    EXPECT_EQ(Courant(eleves), lea);
    EXPECT_EQ(Courant(matieres), latin);

    // The student accessors see the options of a year kind and the links through the families.
    std::vector<std::uint32_t> numeros;
    TEleve::RelationsMatieres(tom, 1, numeros);
    EXPECT_EQ(numeros.size(), 1u);
    eleves.Handle()->XiLire(tom);
    EXPECT_EQ(DependancesEleveCourant(DependanceRelationMatiere | DependanceResponsable),
              DependanceRelationMatiere);
    const std::uint32_t mere = Responsable("Martin");
    Lier(tom, mere, 0, 0, false);
    eleves.Handle()->XiLire(tom);
    EXPECT_EQ(DependancesEleveCourant(DependanceResponsable), DependanceResponsable);
    HandlesResponsable[0]->Handle()->XiLire(mere);
    std::vector<std::uint32_t> enfants;
    ParcourirElevesDeResponsableCourant([&] {
        enfants.push_back(Courant(eleves));
        return false;
    });
    EXPECT_EQ(enfants, (std::vector<std::uint32_t>{tom}));
}

TEST_F(RecherchesFamilles, RegimesInUseAreThoseOfStudentsWithAClassThisYear) {
    TNetRegime& regimes = *HandlesRegime[0];
    TNetRegimeSortie& sorties = *HandlesRegimeSortie[0];
    const std::uint32_t interne = testecole::CreerListe(regimes, QStringLiteral("Interne"));
    const std::uint32_t externe = testecole::CreerListe(regimes, QStringLiteral("Externe"));
    ASSERT_NE(externe, 0u);
    const std::uint32_t classe = testecole::CreerClasseEleves(0, QStringLiteral("6A"));
    const std::uint32_t inscrit = Eleve("Inscrit"), libre = Eleve("Libre");
    ASSERT_TRUE(ModifierEleve(inscrit, ModificationRegimeEleve(interne, 0), nullptr));
    ASSERT_TRUE(ModifierEleve(libre, ModificationRegimeEleve(externe, 0), nullptr));
    ASSERT_TRUE(ModifierEleve(inscrit, ModificationRegimeEleve(externe, 1), nullptr));
    ASSERT_NE(ExecuterEtRetourner(std::make_unique<TOrdreCreerRelationRessourceEleve>(
                                      *HandlesRelationRessourceEleve[0], classe, inscrit,
                                      TypeGenreRessource::Classe, ModeFaire),
                                  false),
              0u);
    std::vector<std::uint32_t> utilises{42};
    EXPECT_EQ(regimes.ListerRegimesUtilises(utilises), 1);
    EXPECT_EQ(utilises, (std::vector<std::uint32_t>{interne}));
    EXPECT_EQ(sorties.ListerRegimesSortieUtilises(utilises), 1);
    EXPECT_EQ(utilises.front(), HandlesEleve[0]->Article(inscrit).Annees[0].RegimeSortie);
    EXPECT_EQ(regimes.NombreRegimes(), regimes.Nombre());
    // A walk over an index keeps the cursor and stops at the first true answer.
    regimes.Handle()->XiLire(externe);
    int vus = 0;
    EXPECT_TRUE(regimes.PourChaqueRegime(2, [&] { return ++vus == 2; }));
    EXPECT_EQ(vus, 2);
    EXPECT_EQ(Courant(regimes), externe);
    EXPECT_EQ(Visites(sorties, [&](auto f) { return sorties.PourChaqueRegimeSortie(0, f); }).size(),
              sorties.Nombre());
    EXPECT_EQ(Visites(*HandlesPays[0], [&](auto f) { return HandlesPays[0]->PourChaquePays(0, f); }).size(),
              HandlesPays[0]->Nombre());
}

// Each kind of record that names a reference record shows as its own usage element of that list, and
// only that one; a birth town never makes a town used.
TEST_F(RecherchesFamilles, ReferenceListsSeeEveryRecordThatNamesThem) {
    TNetVille& villes = *HandlesVille[0];
    TNetPays& pays = *HandlesPays[0];
    IResultatParCode r;
    int compteur = 0;
    const auto ville = [&] {
        EXPECT_TRUE(villes.CreerVille(QStringLiteral("Ville%1").arg(++compteur), {}, r));
        return Courant(villes);
    };
    const auto unPays = [&] {
        ++compteur;
        EXPECT_TRUE(pays.CreerPays(QStringLiteral("Pays%1").arg(compteur),
                                   QStringLiteral("Nat%1").arg(compteur), {}, r));
        return Courant(pays);
    };
    const auto responsable = [&](std::uint32_t TArticleResponsable::*champ, std::uint32_t valeur) {
        TArticleResponsable m;
        HandlesResponsable[0]->InitialiserArticleResponsable(m);
        m.Nom = QStringLiteral("Resp%1").arg(++compteur);
        m.Civilite = civilite;
        m.*champ = valeur;
        ASSERT_TRUE(CreerResponsableSurModele(m, nullptr));
    };
    const auto infosProfesseur = [&](std::uint32_t TArticleInfosProfesseur::*champ, std::uint32_t valeur) {
        TOrdreCreerProfesseur o(*HandlesProfesseur[0], QStringLiteral("Prof%1").arg(++compteur), {}, false,
                                ModeFaire);
        ASSERT_EQ(o.Executer(), nullptr);
        TNetInfosProfesseur& infos = *HandlesInfosProfesseur[0];
        infos.Handle()->XiLire(infos.NumeroInfosProfesseurDeProfesseur(o.GetArticleCree()));
        ASSERT_EQ(OrdresInfosProfesseur(infos).Modifier(champ, valeur, ModeFaire)->Executer(), nullptr);
    };
    const auto eleve = [&](const TModificationEleve& modification) {
        const std::uint32_t e = Eleve(QStringLiteral("Eleve%1").arg(++compteur).toLatin1().constData());
        ASSERT_TRUE(ModifierEleve(e, modification, nullptr));
    };
    const auto usageVille = [&](std::uint32_t n) {
        villes.Handle()->XiLire(n);
        return villes.UtilisationsVille(0x1F) | (villes.EstVilleUtilisee() ? 0x100u : 0u);
    };
    const auto usagePays = [&](std::uint32_t n) {
        pays.Handle()->XiLire(n);
        return pays.UtilisationsPays(0x3F);
    };
    struct Cas {
        const char* nom;
        std::function<std::uint32_t()> creer;
        std::function<void(std::uint32_t)> nommer;
        std::function<std::uint32_t(std::uint32_t)> usage;
        std::uint32_t attendu;
    };
    TNetSituation& situations = *HandlesSituation[0];
    TNetRegime& regimes = *HandlesRegime[0];
    TNetMotifSortie& motifs = *HandlesMotifSortie[0];
    const auto usageListe = [](auto& table) {
        return [&table](std::uint32_t n) {
            table.Handle()->XiLire(n);
            return table.Utilisations(0x7);
        };
    };
    const std::vector<Cas> cas = {
        {"ville d'un responsable", ville,
         [&](std::uint32_t v) { responsable(&TArticleResponsable::Ville, v); }, usageVille, 0x102},
        {"ville des données d'un professeur", ville,
         [&](std::uint32_t v) { infosProfesseur(&TArticleInfosProfesseur::Ville, v); }, usageVille, 0x104},
        {"ville de l'adresse d'un élève", ville, [&](std::uint32_t v) { eleve(ModificationVilleEleve(v)); },
         usageVille, 0x108},
        {"ville de naissance", ville, [&](std::uint32_t v) { eleve(ModificationVilleNaissanceEleve(v)); },
         usageVille, 0},
        {"nationalité d'un élève", unPays, [&](std::uint32_t v) { eleve(ModificationPaysNatEleve(v)); },
         usagePays, 1u << 1},
        {"pays d'un élève", unPays, [&](std::uint32_t v) { eleve(ModificationPaysEleve(v)); }, usagePays,
         1u << 2},
        {"pays d'un responsable", unPays,
         [&](std::uint32_t v) { responsable(&TArticleResponsable::Pays, v); }, usagePays, 1u << 4},
        {"pays des données d'un professeur", unPays,
         [&](std::uint32_t v) { infosProfesseur(&TArticleInfosProfesseur::Pays, v); }, usagePays, 1u << 5},
        {"situation d'un responsable",
         [&] { return testecole::CreerListe(situations, QStringLiteral("Sit%1").arg(++compteur)); },
         [&](std::uint32_t v) { responsable(&TArticleResponsable::Situation, v); }, usageListe(situations),
         1u << 1},
        {"régime de l'an passé",
         [&] { return testecole::CreerListe(regimes, QStringLiteral("Reg%1").arg(++compteur)); },
         [&](std::uint32_t v) { eleve(ModificationRegimeEleve(v, 1)); }, usageListe(regimes), 1u << 1},
        {"motif de sortie",
         [&] { return testecole::CreerListe(motifs, QStringLiteral("Motif%1").arg(++compteur)); },
         [&](std::uint32_t v) { eleve(ModificationMotifSortieEleve(v)); }, usageListe(motifs), 1u << 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t reference = c.creer();
        ASSERT_NE(reference, 0u);
        EXPECT_EQ(c.usage(reference), 0u);
        c.nommer(reference);
        EXPECT_EQ(c.usage(reference), c.attendu);
    }
}

} // namespace cas_RecherchesFamillesTest
