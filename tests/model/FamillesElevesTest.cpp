// Responsibles, their links to the students and the kinships in a real school base: the orders and
// their refusals, the deletion cascades of a responsible, a kinship and a student (with two
// responsibles, and with a brother), the delegate status, and a base saved, reopened and compared.
#include "model/eleves/AccesEleves.h"
#include "model/eleves/OrdresZEF_Responsable.h"
#include "model/eleves/OrdresZEF_ResponsablesEleve.h"
#include "model/eleves/WinProfession.h"
#include "model/eleves/WinRelationMatiereEleve.h"
#include "model/eleves/WinRelationProfessionSituation.h"
#include "model/eleves/WinResponsable.h"
#include "model/eleves/WinResponsablesEleve.h"
#include "model/eleves/WinSituation.h"

#include "BaseEcoleTest.h"

#include "core/ResultatParCode.h"
#include "database/RegistreDependants.h"
#include "model/ecole/InfosBase.h"
#include "model/eleves/OrdresZEF_Civilite.h"
#include "model/ressources/OrdresZEF_Matiere.h"

#include <QtCore/QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace cas_FamillesElevesTest {

using R = TArticleResponsable;
using L = TArticleResponsablesEleve;

// Module, code and number of an answer ({0, 0, 0} for a success).
std::tuple<std::int32_t, std::int32_t, std::int32_t> Code(const IResultat& r) {
    const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
    return c ? std::make_tuple(c->GetModule(), c->GetCode(), c->GetNum()) : std::make_tuple(0, 0, 0);
}

std::string Texte(const IResultat& r) {
    return r ? r->GetMessage().toStdString() : std::string("succès");
}

class FamillesEleves : public ::testing::Test {
public:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    QString Fichier() const { return dossier.filePath(QStringLiteral("familles.zef")); }
    std::uint32_t mme = 0, m = 0, ville = 0;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        try {
            ObtenirNetBase(0)->CreerNouvelleBase(Fichier());
        } catch (const EResultat& e) {
            FAIL() << testecole::TexteEchec(e);
        }
        InfosBaseDeSlot(0).InfosGestionEleves.GererEleves = 1;
        ASSERT_NE(HandlesResponsable[0], nullptr);
        ASSERT_NE(HandlesResponsablesEleve[0], nullptr);
        ASSERT_NE(HandlesLienParente[0], nullptr);
        // Two civilities: the built-in ones when a language pack named them, else the school's own.
        for (auto [numero, libelle] : {std::pair{&mme, "Mme"}, std::pair{&m, "M."}}) {
            TNetCivilite& civilites = *HandlesCivilite[0];
            if (civilites.ChercherCiviliteParLibelle(TypeChaineCourte5(QString::fromLatin1(libelle)))) {
                *numero = civilites.Handle()->XiNumeroCourant();
                continue;
            }
            TOrdreCreerCivilite o(civilites, QString::fromLatin1(libelle), ModeFaire);
            ASSERT_EQ(o.Executer(), nullptr) << libelle;
            *numero = o.GetArticleCree();
        }
        TArticleVille v{};
        TNetVille::InitialiserArticleVille(v);
        v.Libelle = QStringLiteral("Besançon");
        ville = testecole::CreerParOrdre(*HandlesVille[0], v);
        ASSERT_NE(ville, 0u);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    TNetResponsable& T() { return *HandlesResponsable[0]; }
    TNetResponsablesEleve& Liens() { return *HandlesResponsablesEleve[0]; }
    std::uint32_t Responsable(const QString& nom, std::uint32_t civilite, const QString& prenoms = {}) {
        IResultat r;
        EXPECT_TRUE(CreerResponsable(nom, prenoms, QStringLiteral("1 rue Haute"), civilite, &r)) << Texte(r);
        return T().Handle()->XiNumeroCourant();
    }
    std::uint32_t Eleve(const QString& nom) {
        TArticleEleve a;
        HandlesEleve[0]->InitialiserArticleEleve(a);
        a.Nom = nom;
        a.Prenom = QStringLiteral("Léa");
        a.Date = testecole::Jour(2012, 3, 4);
        IResultat r;
        EXPECT_TRUE(CreerEleveSurModele(a, &r)) << Texte(r);
        return HandlesEleve[0]->Handle()->XiNumeroCourant();
    }
    std::uint32_t Lier(std::uint32_t eleve, std::uint32_t r1, std::uint32_t r2, std::uint32_t parente = 0) {
        L l{};
        l.Eleve = eleve;
        l.Responsable1 = r1;
        l.Responsable2 = r2;
        l.LienParente1 = parente;
        l.Responsable1Convoque = true;
        IResultat r;
        EXPECT_TRUE(CreerResponsablesEleveSurModele(l, &r)) << Texte(r);
        return Liens().Handle()->XiNumeroCourant();
    }
    L LienDe(std::uint32_t eleve) {
        L l;
        Liens().NumeroEtLienDEleve(eleve, l);
        return l;
    }
};

TEST_F(FamillesEleves, UnResponsableSeCreeEtChangeChampParChampDansSesLimites) {
    const std::uint32_t a = Responsable(QStringLiteral("Martin"), mme, QStringLiteral("Léa"));
    ASSERT_NE(a, 0u);
    EXPECT_EQ(T().Article(a).IdPrv, -1);
    IResultat r;
    // The key, letter case ignored: 39 with the holder; no civility: 62.
    EXPECT_FALSE(CreerResponsable(QStringLiteral("MARTIN"), QStringLiteral("LÉA"),
                                  QStringLiteral("1 RUE HAUTE"), mme, &r));
    EXPECT_EQ(Code(r), std::make_tuple(ModuleResponsable, CodeArticleExistant, std::int32_t(a)));
    EXPECT_FALSE(CreerResponsable(QStringLiteral("Durand"), {}, {}, 0, &r));
    EXPECT_EQ(Code(r), std::make_tuple(ModuleResponsable, CodeCiviliteInexistanteResponsable, 0));
    R modele;
    T().InitialiserArticleResponsable(modele);
    modele.Nom = QStringLiteral("Durand");
    modele.Ville = 999;
    modele.Pays = 998;
    EXPECT_FALSE(CreerResponsableSurModele(modele, &r));
    EXPECT_EQ(Code(r), std::make_tuple(ModuleResponsable, CodeVilleInexistanteResponsable, 999));
    EXPECT_EQ(T().Nombre(), 1u);

    // Field by field; texts cut to their widths.
    const QString long60 = QString(60, QLatin1Char('x'));
    ASSERT_TRUE(ModifierTexteResponsable(a, &R::Telephone, long60, &r)) << Texte(r);
    ASSERT_TRUE(ModifierTexteResponsable(a, &R::Adresse2, long60, &r)) << Texte(r);
    ASSERT_TRUE(ModifierTexteResponsable(a, &R::EMail, QStringLiteral("lea@exemple.fr"), &r)) << Texte(r);
    ASSERT_TRUE(ModifierTexteResponsable(a, &R::CodePostal, QStringLiteral("250001"), &r)) << Texte(r);
    ASSERT_TRUE(ModifierChampResponsable(a, &R::AvecSMS, true, &r)) << Texte(r);
    ASSERT_TRUE(ModifierChampResponsable(a, &R::Ville, ville, &r)) << Texte(r);
    const R lu = T().Article(a);
    EXPECT_EQ(lu.Telephone.VersChaine(), long60.left(20));
    EXPECT_EQ(lu.Adresse2.VersChaine(), long60.left(32));
    EXPECT_EQ(lu.CodePostal.VersChaine(), QStringLiteral("25000"));
    EXPECT_EQ(lu.EMail.VersChaine(), QStringLiteral("lea@exemple.fr"));
    EXPECT_TRUE(lu.AvecSMS);
    EXPECT_EQ(lu.Ville, ville);
    // A town that does not exist: 11 with it; none and the civility 0 are accepted.
    EXPECT_FALSE(ModifierChampResponsable(a, &R::Ville, 777u, &r));
    EXPECT_EQ(Code(r), std::make_tuple(ModuleResponsable, CodeEntiteReferenceeInexistante, 777));
    EXPECT_TRUE(ModifierChampResponsable(a, &R::Ville, 0u, &r)) << Texte(r);
    EXPECT_TRUE(ModifierChampResponsable(a, &R::Civilite, 0u, &r)) << Texte(r);
    EXPECT_TRUE(ModifierChampResponsable(a, &R::Civilite, mme, &r)) << Texte(r);
    // Renamed onto another's key: 4.
    const std::uint32_t b = Responsable(QStringLiteral("Petit"), mme, QStringLiteral("Léa"));
    EXPECT_FALSE(ModifierTexteResponsable(b, &R::Nom, QStringLiteral("martin"), &r));
    EXPECT_EQ(Code(r), std::make_tuple(ModuleResponsable, CodeModificationImpossible, std::int32_t(b)));
    EXPECT_EQ(T().Article(b).Nom.VersChaine(), QStringLiteral("Petit"));
    // A missing record: 3.
    EXPECT_FALSE(ModifierChampResponsable(555u, &R::AvecSMS, true, &r));
    EXPECT_EQ(Code(r), std::make_tuple(ModuleResponsable, CodeElementInexistant, 555));
}

TEST_F(FamillesEleves, LesLiensEtLesParentes) {
    IResultat r;
    ASSERT_TRUE(CreerLienParente(QStringLiteral("Mère"), &r)) << Texte(r);
    const std::uint32_t mere = HandlesLienParente[0]->Handle()->XiNumeroCourant();
    EXPECT_FALSE(CreerLienParente(QStringLiteral("MÈRE"), &r));
    EXPECT_EQ(Code(r), std::make_tuple(ModuleLienParente, CodeArticleExistant, std::int32_t(mere)));

    const std::uint32_t e = Eleve(QStringLiteral("ENFANT"));
    const std::uint32_t a = Responsable(QStringLiteral("Martin"), mme);
    const std::uint32_t b = Responsable(QStringLiteral("Martin"), m);
    const std::uint32_t lien = Lier(e, a, 0, mere);
    EXPECT_EQ(LienDe(e).LienParente1, mere);
    EXPECT_EQ(Liens().NombreDeRencontresDEleve(e), 1);
    // One link per student; two equal responsibles; absent student or responsible.
    struct Cas {
        const char* Nom;
        std::uint32_t Eleve, R1, R2;
        std::int32_t Code, Num;
    };
    const std::uint32_t autre = Eleve(QStringLiteral("AUTRE"));
    const Cas cas[] = {
        {"déjà lié", e, b, 0, CodeArticleExistant, std::int32_t(lien)},
        {"élève absent", 999, b, 0, CodeEleveInexistantLien, 999},
        {"responsable absent", autre, 0, 888, CodeResponsableInexistantLien, 888},
        {"identiques", autre, b, b, CodeResponsablesIdentiques, std::int32_t(b)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        L l{};
        l.Eleve = c.Eleve;
        l.Responsable1 = c.R1;
        l.Responsable2 = c.R2;
        EXPECT_FALSE(CreerResponsablesEleveSurModele(l, &r));
        EXPECT_EQ(Code(r), std::make_tuple(ModuleResponsablesEleve, c.Code, c.Num));
    }
    EXPECT_FALSE(ModifierChampResponsablesEleve(lien, &L::Responsable2, a, &r));
    EXPECT_EQ(Code(r),
              std::make_tuple(ModuleResponsablesEleve, CodeResponsablesIdentiques, std::int32_t(lien)));
    ASSERT_TRUE(ModifierChampResponsablesEleve(lien, &L::Responsable2, b, &r)) << Texte(r);
    ASSERT_TRUE(ModifierChampResponsablesEleve(lien, &L::RencontresSeparees, true, &r)) << Texte(r);
    EXPECT_EQ(Liens().NombreDeRencontresDEleve(e), 2);
    EXPECT_EQ(Liens().RangDeResponsableDEleve(b, e), 2);
    EXPECT_EQ(LibelleResponsablesDEleve(3, e, true), QStringLiteral("Mme Martin et de M. Martin"));
    EXPECT_EQ(LibelleResponsablesDEleve(3, e, false), QStringLiteral("Mme Martin et M. Martin"));

    // The default responsible in place of one: the link stays with the other, then goes.
    ASSERT_TRUE(AffecterResponsableParDefautAResponsablesEleve(lien, a, &r)) << Texte(r);
    EXPECT_EQ(LienDe(e).Responsable1, 0u);
    EXPECT_EQ(LienDe(e).Responsable2, b);
    // Only the second: his text alone.
    EXPECT_EQ(LibelleResponsablesDEleve(3, e, true), QStringLiteral("M. Martin"));
    EXPECT_EQ(LibelleResponsablesDEleve(1, e, true), QString());
    ASSERT_TRUE(AffecterResponsableParDefautAResponsablesEleve(lien, b, &r)) << Texte(r);
    EXPECT_FALSE(Liens().LienExiste(lien));
    EXPECT_FALSE(AffecterResponsableParDefautAResponsablesEleve(lien, b, &r));
    EXPECT_EQ(Code(r), std::make_tuple(ModuleResponsablesEleve, CodeElementInexistant, std::int32_t(lien)));
}

TEST_F(FamillesEleves, SupprimerUnResponsableLeRetireDeSesDeuxEnfants) {
    IResultat r;
    ASSERT_TRUE(CreerLienParente(QStringLiteral("Père"), &r)) << Texte(r);
    const std::uint32_t pere = HandlesLienParente[0]->Handle()->XiNumeroCourant();
    const std::uint32_t a = Responsable(QStringLiteral("Martin"), m);
    const std::uint32_t b = Responsable(QStringLiteral("Martin"), mme);
    const std::uint32_t e1 = Eleve(QStringLiteral("AINE"));
    const std::uint32_t e2 = Eleve(QStringLiteral("CADET"));
    Lier(e1, a, b, pere);
    const std::uint32_t seul = Lier(e2, 0, a);
    // Checked first: nothing changes.
    {
        XiGardeCourant garde(*T().Handle());
        T().Handle()->XiLire(a);
        EXPECT_EQ(OrdresResponsable(T()).Supprimer(ModeVerifier)->Executer(), nullptr);
    }
    EXPECT_EQ(LienDe(e1).Responsable1, a);
    ASSERT_TRUE(SupprimerResponsable(a, &r)) << Texte(r);
    EXPECT_FALSE(T().ResponsableExiste(a));
    // The brother keeps his other responsible; the link that named only him goes.
    EXPECT_EQ(LienDe(e1).Responsable1, 0u);
    EXPECT_EQ(LienDe(e1).Responsable2, b);
    EXPECT_FALSE(Liens().LienExiste(seul));
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
    // The kinship goes from the links that use it.
    ASSERT_TRUE(SupprimerLienParente(pere, &r)) << Texte(r);
    EXPECT_EQ(LienDe(e1).LienParente1, 0u);
}

TEST_F(FamillesEleves, UnEleveAvecDeuxResponsablesSupprimeEnCascade) {
    const std::uint32_t pere = Responsable(QStringLiteral("Martin"), m);
    const std::uint32_t mere = Responsable(QStringLiteral("Martin"), mme);
    const std::uint32_t tuteur = Responsable(QStringLiteral("Durand"), m);
    const std::uint32_t seul = Eleve(QStringLiteral("SEUL"));
    const std::uint32_t frere = Eleve(QStringLiteral("FRERE"));
    const std::uint32_t soeur = Eleve(QStringLiteral("SOEUR"));
    Lier(seul, pere, mere);
    Lier(frere, tuteur, 0);
    const std::uint32_t lienSoeur = Lier(soeur, 0, tuteur);

    IResultat r;
    // His two responsibles had only him: they go with him, and so does his link.
    ASSERT_TRUE(SupprimerEleve(seul, true, false, &r)) << Texte(r);
    EXPECT_FALSE(HandlesEleve[0]->EleveExiste(seul));
    EXPECT_FALSE(T().ResponsableExiste(pere));
    EXPECT_FALSE(T().ResponsableExiste(mere));
    L l;
    EXPECT_EQ(Liens().NumeroEtLienDEleve(seul, l), 0u);
    // A responsible shared with a sister stays hers.
    ASSERT_TRUE(SupprimerEleve(frere, true, false, &r)) << Texte(r);
    EXPECT_TRUE(T().ResponsableExiste(tuteur));
    EXPECT_EQ(Liens().NumeroEtLienDEleve(frere, l), 0u);
    EXPECT_EQ(LienDe(soeur).Responsable2, tuteur);
    EXPECT_TRUE(Liens().LienExiste(lienSoeur));
    EXPECT_EQ(Liens().Nombre(), 1u);
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
}

TEST_F(FamillesEleves, LeStatutDeDelegue) {
    const std::uint32_t a = Responsable(QStringLiteral("Martin"), m);
    const std::uint32_t b = Responsable(QStringLiteral("Durand"), m);
    IResultat r;
    ASSERT_TRUE(ChangerStatutDelegueResponsable(a, true, false, false, &r)) << Texte(r);
    EXPECT_TRUE(T().Article(a).EstDelegue);
    EXPECT_EQ(T().NombreResponsablesDelegues(), 1u);
    // One responsible at least is not a delegate: only the flag goes.
    ASSERT_TRUE(ChangerStatutDelegueResponsable(a, false, false, false, &r)) << Texte(r);
    EXPECT_TRUE(T().ResponsableExiste(a));
    EXPECT_FALSE(T().Article(a).EstDelegue);
    // Every responsible a delegate and no student management: he goes.
    ASSERT_TRUE(ChangerStatutDelegueResponsable(a, true, false, false, &r)) << Texte(r);
    ASSERT_TRUE(ChangerStatutDelegueResponsable(b, true, false, false, &r)) << Texte(r);
    ASSERT_TRUE(ChangerStatutDelegueResponsable(a, false, false, false, &r)) << Texte(r);
    EXPECT_FALSE(T().ResponsableExiste(a));
    // With student management he is kept.
    ASSERT_TRUE(ChangerStatutDelegueResponsable(b, false, true, false, &r)) << Texte(r);
    EXPECT_TRUE(T().ResponsableExiste(b));
    EXPECT_FALSE(T().Article(b).EstDelegue);
    // Nobody used: the clean-up deletes him.
    SupprimerResponsablesInutilises();
    EXPECT_EQ(T().Nombre(), 0u);
}

TEST_F(FamillesEleves, UneReferenceSupprimeeEstRemiseAuDefaut) {
    const std::uint32_t a = Responsable(QStringLiteral("Martin"), mme);
    IResultat r;
    ASSERT_TRUE(ModifierChampResponsable(a, &R::Ville, ville, &r)) << Texte(r);
    auto& villes = *HandlesVille[0];
    {
        XiGardeCourant garde(*villes.Handle());
        villes.Handle()->XiLire(ville);
        ASSERT_EQ(villes.Ordres().Supprimer(ModeFaire)->Executer(), nullptr);
    }
    EXPECT_EQ(T().Article(a).Ville, 0u);
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
    std::vector<std::uint32_t> liste;
    EXPECT_EQ(T().ListerResponsablesDeVille(liste, ville), 0);
    EXPECT_EQ(T().ListerResponsablesDeVille(liste, 0), 1);
    EXPECT_EQ(T().ListerResponsablesDeCivilite(liste, mme), 1);
    EXPECT_EQ(liste, std::vector<std::uint32_t>{a});
}

TEST_F(FamillesEleves, EnregistreeRouverteEtComparee) {
    IResultat r;
    ASSERT_TRUE(CreerLienParente(QStringLiteral("Mère"), &r)) << Texte(r);
    const std::uint32_t parente = HandlesLienParente[0]->Handle()->XiNumeroCourant();
    const std::uint32_t a = Responsable(QStringLiteral("Martin"), mme, QStringLiteral("Léa"));
    const std::uint32_t b = Responsable(QStringLiteral("Martin"), m, QStringLiteral("Max"));
    ASSERT_TRUE(ModifierChampResponsable(a, &R::Ville, ville, &r)) << Texte(r);
    ASSERT_TRUE(ModifierTexteResponsable(a, &R::EMail, QStringLiteral("lea@exemple.fr"), &r)) << Texte(r);
    ASSERT_TRUE(ModifierChampResponsable(b, &R::IdPrv, 123456, &r)) << Texte(r);
    const std::uint32_t e = Eleve(QStringLiteral("ENFANT"));
    Lier(e, a, b, parente);
    const R ra = T().Article(a), rb = T().Article(b);
    const L le = LienDe(e);

    ObtenirNetBase(0)->Enregistrer();
    ObtenirNetBase(0)->Fermer();
    LibererInfosBase(0);
    AffecterBaseCourante(1);
    ObtenirNetBase(1)->Ouvrir(Fichier());
    ASSERT_NE(HandlesResponsable[1], nullptr);
    TNetResponsable& t = *HandlesResponsable[1];
    ASSERT_EQ(t.Nombre(), 2u);
    const std::uint32_t na = t.NumeroResponsableDIdent(ra.Ident), nb = t.NumeroResponsableDIdent(rb.Ident);
    ASSERT_NE(na, 0u);
    ASSERT_NE(nb, 0u);
    const R la = t.Article(na), lb = t.Article(nb);
    // References are record numbers of the same records after reading.
    EXPECT_EQ(std::memcmp(&la, &ra, sizeof la), 0);
    EXPECT_EQ(std::memcmp(&lb, &rb, sizeof lb), 0);
    L lu;
    ASSERT_NE(HandlesResponsablesEleve[1]->NumeroEtLienDEleve(e, lu), 0u);
    EXPECT_EQ(std::memcmp(&lu, &le, sizeof lu), 0);
    EXPECT_EQ(HandlesLienParente[1]->LibelleLongDeLienParente(lu.LienParente1), QStringLiteral("Mère"));
    ObtenirNetBase(1)->Fermer();
    LibererInfosBase(1);
}

TEST_F(FamillesEleves, LesPairesProfessionSituation) {
    TNetRelationProfessionSituation& paires = *HandlesRelationProfessionSituation[0];
    const std::uint32_t cadre = testecole::CreerListe(*HandlesProfession[0], QStringLiteral("Cadre"));
    const std::uint32_t employe = testecole::CreerListe(*HandlesProfession[0], QStringLiteral("Employé"));
    const std::uint32_t actif = testecole::CreerListe(*HandlesSituation[0], QStringLiteral("Actif"));
    const auto creer = [&](std::uint32_t profession, std::uint32_t situation) {
        TArticleRelationProfessionSituation a{};
        a.Profession = profession;
        a.Situation = situation;
        auto ordre = paires.Ordres().CreerSurModele(a, ModeFaire);
        const IResultat r = ordre->Executer();
        return std::make_pair(r, ordre->GetArticleCree());
    };
    const std::uint32_t paire = creer(cadre, actif).second;
    ASSERT_NE(paire, 0u);
    ASSERT_NE(creer(employe, actif).second, 0u);
    EXPECT_EQ(Code(creer(cadre, actif).first),
              std::make_tuple(ModuleRelationProfessionSituation, 39, std::int32_t(paire)));
    EXPECT_EQ(Code(creer(0, 0).first), std::make_tuple(ModuleRelationProfessionSituation, 69, 0));
    EXPECT_EQ(Code(creer(cadre, 999).first), std::make_tuple(ModuleRelationProfessionSituation, 68, 999));
    // A responsible of that profession loses it; the pairs of the profession go with it at once.
    const std::uint32_t a = Responsable(QStringLiteral("Martin"), mme);
    IResultat r;
    ASSERT_TRUE(ModifierChampResponsable(a, &R::Profession, cadre, &r)) << Texte(r);
    auto suppression = HandlesProfession[0]->Ordres().Supprimer(ModeFaire);
    suppression->SetArticle(cadre);
    ASSERT_EQ(suppression->Executer(), nullptr);
    EXPECT_FALSE(paires.RelationProfessionSituationExiste(cadre, actif));
    EXPECT_TRUE(paires.RelationProfessionSituationExiste(employe, actif));
    EXPECT_EQ(T().Article(a).Profession, 0u);
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
    // A pair left naming a missing situation is deleted by the verification.
    TArticleRelationProfessionSituation orpheline{};
    orpheline.Profession = employe;
    orpheline.Situation = 4242;
    std::uint32_t n = 0;
    ASSERT_EQ(paires.CreerArticle(orpheline, n), nullptr);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat v = paires.VerifierDonnee(&options);
    ASSERT_TRUE(v);
    EXPECT_EQ(
        v->GetMessage(),
        QStringLiteral(
            "NumeroSituation incorrect pour le RelationProfessionSituation RelationProfessionSituation : "
            "N°%1;\r\nSuppression du RelationProfessionSituation : N°%1;")
            .arg(n));
    EXPECT_EQ(paires.Nombre(), 1u);
}

class OptionsEleves : public FamillesEleves {
public:
    TNetRelationMatiereEleve& O() { return *HandlesRelationMatiereEleve[0]; }
    std::uint32_t Matiere(const QString& code) {
        TOrdreCreerMatiere o(*HandlesMatiere[0], code, code, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr) << code.toStdString();
        return o.GetArticleCree();
    }
    IResultat Creer(std::uint32_t matiere, std::uint32_t eleve, std::int32_t ordre, std::uint8_t genre = 0,
                    std::uint8_t modalite = 0) {
        TArticleRelationMatiereEleve a{};
        a.Matiere = matiere;
        a.Eleve = eleve;
        a.Ordre = ordre;
        a.GenreAnnee = genre;
        a.ModaliteDElection = modalite;
        return O().Ordres().CreerSurModele(a, ModeFaire)->Executer();
    }
    // Rank -> subject code of the student's options of the year kind.
    std::map<std::uint32_t, std::uint32_t> Options(std::uint32_t eleve, std::uint8_t genre = 0) {
        return O().OptionsDEleve(eleve, genre);
    }
};

TEST_F(OptionsEleves, CreationEtRefus) {
    ASSERT_NE(HandlesRelationMatiereEleve[0], nullptr);
    const std::uint32_t e = Eleve(QStringLiteral("OPTION"));
    const std::uint32_t anglais = Matiere(QStringLiteral("AGL1"));
    const std::uint32_t vide = HandlesMatiere[0]->NumeroMatiereVide();
    EXPECT_EQ(Code(Creer(anglais, e, 1)), std::make_tuple(0, 0, 0));
    EXPECT_EQ(Code(Creer(anglais, e, 2)),
              std::make_tuple(ModuleRelationMatiereEleve, CodeArticleExistant,
                              std::int32_t(O().Handle()->XiListerNumeros(0).front())));
    // The other year kind is another option.
    EXPECT_EQ(Code(Creer(anglais, e, 1, 1)), std::make_tuple(0, 0, 0));
    EXPECT_EQ(Code(Creer(vide, e, 3)),
              std::make_tuple(ModuleRelationMatiereEleve, CodeMatiereInexistanteRelationMatiere,
                              std::int32_t(vide)));
    EXPECT_EQ(Code(Creer(0, e, 3)),
              std::make_tuple(ModuleRelationMatiereEleve, CodeMatiereInexistanteRelationMatiere, 0));
    EXPECT_EQ(Code(Creer(anglais, 999, 3)),
              std::make_tuple(ModuleRelationMatiereEleve, CodeEleveInexistantRelationMatiere, 999));
    // The subject of an option never becomes 0 nor the blank one.
    const std::uint32_t n = O().Handle()->XiListerNumeros(0).front();
    for (std::uint32_t m : {0u, vide}) {
        auto ordre = O().Ordres().Modifier(&TArticleRelationMatiereEleve::Matiere, m, ModeFaire);
        ordre->SetArticle(n);
        EXPECT_EQ(std::get<1>(Code(ordre->Executer())), CodeEntiteReferenceeInexistante);
        EXPECT_EQ(O().Article(n).Matiere, anglais);
    }
}

TEST_F(OptionsEleves, InsererDecaleSansRienPerdre) {
    const std::uint32_t e = Eleve(QStringLiteral("OPTION"));
    std::vector<std::uint32_t> m;
    for (int i = 1; i <= 13; ++i)
        m.push_back(Matiere(QStringLiteral("M%1").arg(i)));
    for (int r = 1; r <= 3; ++r)
        ASSERT_EQ(Creer(m[r - 1], e, r, 0, std::uint8_t(r)), nullptr);
    IResultat r;
    ASSERT_TRUE(O().InsererRelationMatiereEleve(m[3], e, 2, &r, 2, 0)) << Texte(r);
    EXPECT_EQ(Options(e),
              (std::map<std::uint32_t, std::uint32_t>{{1, m[0]}, {2, m[3]}, {3, m[1]}, {4, m[2]}}));
    // The shifted options keep their own election mode.
    for (std::uint32_t n : O().ListerRelationsMatiereEleveDEleve(e, 1)) {
        const TArticleRelationMatiereEleve& a = O().Article(n);
        EXPECT_EQ(a.ModaliteDElection,
                  a.Matiere == m[3] ? 2 : (a.Matiere == m[0] ? 1 : (a.Matiere == m[1] ? 2 : 3)));
    }
    // Already there, beyond 12, or a full list: refused, nothing changed.
    EXPECT_FALSE(O().InsererRelationMatiereEleve(m[0], e, 1, &r, 0, 0));
    EXPECT_FALSE(O().InsererRelationMatiereEleve(m[12], e, 13, &r, 0, 0));
    for (int k = 5; k <= 12; ++k)
        ASSERT_EQ(Creer(m[k - 1], e, k), nullptr);
    const auto avant = Options(e);
    ASSERT_EQ(avant.size(), 12u);
    EXPECT_FALSE(O().InsererRelationMatiereEleve(m[12], e, 1, &r, 0, 0));
    EXPECT_EQ(Options(e), avant);
    EXPECT_TRUE(Options(e, 1).empty());
}

TEST_F(OptionsEleves, ChangementDAnneeEtSuppressions) {
    const std::uint32_t e = Eleve(QStringLiteral("OPTION"));
    const std::uint32_t a = Matiere(QStringLiteral("AGL1")), b = Matiere(QStringLiteral("ESP2"));
    ASSERT_EQ(Creer(a, e, 1), nullptr);
    ASSERT_EQ(Creer(b, e, 2), nullptr);
    ASSERT_EQ(Creer(a, e, 1, 1), nullptr);
    // The hooks of the school-year change: last year's options go, this year's become last year's.
    const auto& d = DependantsEleve();
    ASSERT_TRUE(d.SupprimerRelationsMatiere && d.ChangerGenreAnneeRelationsMatiere);
    ASSERT_EQ(d.SupprimerRelationsMatiere(*HandlesEleve[0], e, 0b10, ModeFaire), nullptr);
    ASSERT_EQ(d.ChangerGenreAnneeRelationsMatiere(*HandlesEleve[0], e, 0, 1, ModeFaire), nullptr);
    EXPECT_TRUE(Options(e, 0).empty());
    EXPECT_EQ(Options(e, 1), (std::map<std::uint32_t, std::uint32_t>{{1, a}, {2, b}}));
    // A deleted subject takes its options; a deleted student the rest.
    auto suppression = OrdresMatiere(*HandlesMatiere[0]).Supprimer(ModeFaire);
    suppression->SetArticle(b);
    ASSERT_EQ(suppression->Executer(), nullptr);
    EXPECT_EQ(Options(e, 1), (std::map<std::uint32_t, std::uint32_t>{{1, a}}));
    IResultat r;
    ASSERT_TRUE(SupprimerEleve(e, true, false, &r)) << Texte(r);
    EXPECT_EQ(O().Nombre(), 0u);
}

// The student table reads its options and its responsibles from these tables: the walk of a responsible's
// students (first-named links, then second-named), the walk from the current responsible, a student's
// options of a year kind and the dependencies they make.
TEST_F(OptionsEleves, LaTableDesElevesLitSesOptionsEtSesResponsables) {
    const std::uint32_t r1 = Responsable(QStringLiteral("Petit"), m);
    const std::uint32_t r2 = Responsable(QStringLiteral("Grand"), mme);
    const std::uint32_t e1 = Eleve(QStringLiteral("UN"));
    const std::uint32_t e2 = Eleve(QStringLiteral("DEUX"));
    const std::uint32_t e3 = Eleve(QStringLiteral("TROIS"));
    const std::uint32_t seul = Eleve(QStringLiteral("SEUL"));
    Lier(e1, r1, r2);
    Lier(e2, r2, r1);
    Lier(e3, r2, 0);
    const auto visites = [](const std::function<bool(const TTraitementEleve&)>& parcours) {
        std::vector<std::uint32_t> numeros;
        parcours([&] { return AjouterEleveCourant(numeros); });
        return numeros;
    };
    struct Cas {
        std::uint32_t responsable;
        std::vector<std::uint32_t> eleves;
    };
    for (const Cas& k : {Cas{r1, {e1, e2}}, Cas{r2, {e2, e3, e1}}, Cas{seul + 100, {}}}) {
        EXPECT_EQ(visites([&](const TTraitementEleve& t) { return ParcourirElevesDeResponsable(k.responsable, t); }),
                  k.eleves)
            << k.responsable;
        if (T().Handle()->XiLire(k.responsable)) {
            EXPECT_EQ(visites([](const TTraitementEleve& t) { return ParcourirElevesDeResponsableCourant(t); }),
                      k.eleves)
                << k.responsable;
        }
    }

    const std::uint32_t maths = Matiere(QStringLiteral("MATHS"));
    const std::uint32_t latin = Matiere(QStringLiteral("LATIN"));
    ASSERT_EQ(Creer(latin, e1, 2), nullptr);
    ASSERT_EQ(Creer(maths, e1, 1), nullptr);
    ASSERT_EQ(Creer(maths, e1, 1, 1), nullptr);
    const auto matieres = [&](std::uint32_t eleve, int genre) {
        std::vector<std::uint32_t> numeros, liste;
        TEleve::RelationsMatieres(eleve, genre, numeros);
        for (const std::uint32_t n : numeros)
            liste.push_back(O().Article(n).Matiere);
        return liste;
    };
    EXPECT_EQ(matieres(e1, 0), (std::vector<std::uint32_t>{maths, latin})) << "rank order";
    EXPECT_EQ(matieres(e1, 1), std::vector<std::uint32_t>{maths});
    EXPECT_TRUE(matieres(e2, 0).empty());

    struct Dependances {
        std::uint32_t eleve;
        std::uint16_t attendu;
    };
    const std::uint16_t demandees = DependanceRelationMatiere | DependanceResponsable;
    for (const Dependances& k : {Dependances{e1, demandees}, Dependances{e3, DependanceResponsable},
                                 Dependances{seul, 0}}) {
        ASSERT_TRUE(HandlesEleve[0]->Handle()->XiLire(k.eleve));
        EXPECT_EQ(DependancesEleveCourant(demandees), k.attendu) << k.eleve;
    }
}

} // namespace cas_FamillesElevesTest
