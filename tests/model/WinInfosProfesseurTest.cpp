// The teachers' personal data on a whole school base: records made on demand with generated logins
// and passwords, fields changed by their orders within their limits, Internet identification, the
// deletion cascades, the older layouts and a save and reopen.
#include "model/personnel/WinInfosProfesseur.h"
#include "app/Demarrage.h"
#include "database/RegistreDependants.h"
#include "model/personnel/OrdresZEF_InfosProfesseur.h"
#include "model/personnel/OrdresZEF_Statut.h"
#include "model/personnel/WinAHE.h"
#include "model/personnel/WinEtablissementVS.h"
#include "model/personnel/WinGrade.h"
#include "model/personnel/WinPoleDisciplinaire.h"
#include "model/personnel/WinRelationProfsIncompatibles.h"
#include "model/ressources/OrdresZEF_Matiere.h"

#include "BaseEcoleTest.h"
#include "BaseReferentielsTest.h"

#include <QtCore/QTemporaryDir>
#include <cstring>
#include <functional>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>

namespace cas_WinInfosProfesseurTest {

class InfosProfesseurTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DemarrerProgramme();
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
    }
    static void TearDownTestSuite() {
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Interactif);
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    TNetInfosProfesseur* infos = nullptr;
    TNetProfesseur* profs = nullptr;

    QString Fichier() const { return dossier.filePath(QStringLiteral("personnel.zef")); }

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(Fichier());
        infos = HandlesInfosProfesseur[0];
        profs = HandlesProfesseur[0];
        ASSERT_NE(infos, nullptr);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    std::uint32_t Professeur(const QString& nom, const QString& prenom) {
        TOrdreCreerProfesseur o(*profs, nom, prenom, false, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    // The teacher's record, made on demand.
    std::uint32_t Infos(std::uint32_t professeur) {
        return infos->NumeroInfosProfesseurDeProfesseur(professeur);
    }
    TArticleInfosProfesseur Article(std::uint32_t n) { return infos->Article(n); }

    template <class T> IResultat Modifier(std::uint32_t n, T TArticleInfosProfesseur::*champ, const T& v) {
        infos->Handle()->XiLire(n);
        return OrdresInfosProfesseur(*infos).Modifier(champ, v, ModeFaire)->Executer();
    }
};

TEST_F(InfosProfesseurTest, RecordsMadeOnDemandWithUniqueLoginsAndRandomPasswords) {
    const std::uint32_t paul = Professeur(QStringLiteral("Dupont"), QStringLiteral("Paul"));
    const std::uint32_t marie = Professeur(QStringLiteral("Dupont"), QStringLiteral("Marie"));
    const std::uint32_t luc = Professeur(QStringLiteral("dupont"), QStringLiteral("Luc"));
    std::vector<QString> logins;
    for (const std::uint32_t p : {paul, marie, luc}) {
        const std::uint32_t n = Infos(p);
        ASSERT_NE(n, 0u);
        EXPECT_EQ(Infos(p), n); // found, not made again
        logins.push_back(infos->LoginDe(n));
        const TArticleInfosProfesseur a = Article(n);
        EXPECT_EQ(a.Professeur, p);
        EXPECT_EQ(a.Support, 0);
        EXPECT_EQ(a.MasquerMDPInternet, 0);
        EXPECT_EQ(a.Discipline, HandlesDiscipline[0]->NumeroDisciplineVide());
        // Handed-out password: distinct characters of the unambiguous alphabet, readable for letters.
        const QString mdp = infos->MotDePasseInternetAffiche(a);
        ASSERT_EQ(mdp.size(), LongueurMotDePasseInternet);
        for (const QChar c : mdp) {
            EXPECT_TRUE(QString::fromLatin1(AlphabetMajuscules).contains(c) ||
                        QString::fromLatin1(AlphabetChiffres).contains(c))
                << c.toLatin1();
            EXPECT_EQ(mdp.count(c), 1);
        }
    }
    EXPECT_EQ(logins, (std::vector<QString>{"DUPONT", "DUPONT1", "DUPONT2"}));
    EXPECT_EQ(infos->Nombre(), 3u);

    // Teacher 0 and the default teacher get no record.
    EXPECT_EQ(Infos(0), 0u);
    EXPECT_EQ(Infos(profs->NumeroDeProfesseurParDefaut()), 0u);
    EXPECT_EQ(infos->Nombre(), 3u);
    // A second record for a teacher is refused (39, the record).
    TOrdreCreerInfosProfesseur doublon(*infos, paul, ModeFaire);
    const IResultat r = doublon.Executer();
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleInfosProfesseur, 39));
}

TEST_F(InfosProfesseurTest, NameBasedLoginRules) {
    struct Cas {
        const char* nom;
        const char* prenom;
        std::uint32_t mode;
        const char* attendu; // prefix; completed by random digits 0 to 8 up to 5 characters
    };
    for (const Cas& c :
         {Cas{"Li", "Anne-Sophie", 0, "LIANN"}, Cas{"Li", "Al", 0, "LIAL"}, Cas{"O'Neil", "Jo", 0, "ONEIL"},
          Cas{"Martin", "Paul", 1, "MARPA"}, Cas{"Ng", "Li", 1, "NGLI"}, Cas{"", "", 0, ""}}) {
        SCOPED_TRACE(c.nom);
        const QString base =
            TNetInfosProfesseur::BaseLogin(QString::fromUtf8(c.nom), QString::fromUtf8(c.prenom), c.mode);
        ASSERT_EQ(base.size(), 5);
        EXPECT_TRUE(base.startsWith(QString::fromUtf8(c.attendu)));
        for (int i = int(qstrlen(c.attendu)); i < 5; ++i)
            EXPECT_TRUE(base[i] >= u'0' && base[i] <= u'8');
    }
    // Two 40-letter names agreeing on their first 32 letters still get distinct logins of 32 characters.
    const QString long1 = QString(32, u'A') + QStringLiteral("BBBBBBBB");
    const QString long2 = QString(32, u'A') + QStringLiteral("CCCCCCCC");
    const std::uint32_t n1 = Infos(Professeur(long1.left(30), QStringLiteral("X")));
    const std::uint32_t n2 = Infos(Professeur(long2.left(29), QStringLiteral("Y")));
    ASSERT_NE(n1, 0u);
    ASSERT_NE(n2, 0u);
    EXPECT_NE(infos->LoginDe(n1), infos->LoginDe(n2));
    // Random logins: five distinct unambiguous letters.
    infos->Handle()->XiLire(n1);
    ASSERT_EQ(OrdreModifierLoginSelonModeInfosProfesseur(*infos, 7, ModeFaire)->Executer(), nullptr);
    const QString aleatoire = infos->LoginDe(n1);
    ASSERT_EQ(aleatoire.size(), 5);
    for (const QChar c : aleatoire) {
        EXPECT_TRUE(QString::fromLatin1(AlphabetMajuscules).contains(c));
        EXPECT_EQ(aleatoire.count(c), 1);
    }
    // Regenerating a name-based login that the record already holds keeps it without suffix.
    const std::uint32_t martin = Infos(Professeur(QStringLiteral("Martinez"), QStringLiteral("Ana")));
    infos->Handle()->XiLire(martin);
    ASSERT_EQ(OrdreModifierLoginSelonModeInfosProfesseur(*infos, 0, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(infos->LoginDe(martin), QStringLiteral("MARTINEZ"));
}

TEST_F(InfosProfesseurTest, FieldsChangedByTheirOrdersWithinTheirLimits) {
    const std::uint32_t n = Infos(Professeur(QStringLiteral("Durand"), QStringLiteral("Zoé")));
    ASSERT_NE(n, 0u);
    TNetGrade& grades = *HandlesGrade[0];
    IResultatParCode cree;
    ASSERT_TRUE(grades.Creer(QStringLiteral("Hors classe"), cree));
    const std::uint32_t grade = grades.Handle()->XiNumeroCourant();

    EXPECT_EQ(
        Modifier(n, &TArticleInfosProfesseur::NomJeuneFille, TypeChaineCourte30(QStringLiteral("Martin"))),
        nullptr);
    EXPECT_EQ(
        Modifier(n, &TArticleInfosProfesseur::Adresse1, TypeChaineCourte32(QStringLiteral("3 rue Haute"))),
        nullptr);
    EXPECT_EQ(Modifier(n, &TArticleInfosProfesseur::Grade, grade), nullptr);
    EXPECT_EQ(Modifier(n, &TArticleInfosProfesseur::EchelonGrade, std::uint32_t(7)), nullptr);
    EXPECT_EQ(Modifier(n, &TArticleInfosProfesseur::DateGrade, testecole::Jour(2013, 9, 2)), nullptr);
    const TArticleInfosProfesseur a = Article(n);
    EXPECT_EQ(a.NomJeuneFille.VersChaine(), QStringLiteral("Martin"));
    EXPECT_EQ(a.Adresse1.VersChaine(), QStringLiteral("3 rue Haute"));
    EXPECT_EQ(a.Grade, grade);
    EXPECT_EQ(a.EchelonGrade, 7u);

    // References naming no record, and the mandatory discipline set to 0: 11, nothing written.
    struct Cas {
        std::uint32_t TArticleInfosProfesseur::*champ;
        std::uint32_t valeur;
    };
    for (const Cas& c :
         {Cas{&TArticleInfosProfesseur::Grade, 999}, Cas{&TArticleInfosProfesseur::Ville, 999},
          Cas{&TArticleInfosProfesseur::Discipline, 0}, Cas{&TArticleInfosProfesseur::NatureSupport, 999}}) {
        const IResultat r = Modifier(n, c.champ, c.valeur);
        EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleInfosProfesseur, 11));
    }
    EXPECT_EQ(Article(n).Grade, grade);
    EXPECT_NE(Article(n).Discipline, 0u);
    // A missing target: 3.
    infos->Handle()->XiLire(n);
    auto perdu =
        OrdresInfosProfesseur(*infos).Modifier(&TArticleInfosProfesseur::EchelonGrade, 1u, ModeFaire);
    perdu->SetArticle(4242);
    EXPECT_EQ(ModuleEtCode(perdu->Executer()), std::make_pair(ModuleInfosProfesseur, 3));
    infos->Handle()->XiLire(n);
    EXPECT_EQ(ModuleEtCode(OrdresInfosProfesseur(*infos)
                               .Modifier(&TArticleInfosProfesseur::Grade, 0u, ModeVerifier)
                               ->Executer()),
              std::make_pair(0, 0));
    EXPECT_EQ(Article(n).Grade, grade); // checks only

    EXPECT_EQ(infos->DumpInfosProfesseurCourant((1u << 0) | (1u << 3) | (1u << 14) | (1u << 20) | (1u << 21),
                                                QStringLiteral("fin"), 2, false),
              QStringLiteral("InfosProfesseur : N°%1; NomJeuneFille = 'Martin'; EchelonGrade = 7; Support = "
                             "Principal; DateGrade = 02/09/2013; fin")
                  .arg(n));
    // A base moved by a year: the date keeps its weekday (Monday 2 September 2013, Monday 1 September 2014).
    TDecalageDatesBase decalage(0);
    decalage.NombreAnnees = 1;
    EXPECT_EQ(decalage.Executer(), nullptr);
    EXPECT_EQ(Article(n).DateGrade, testecole::Jour(2014, 9, 1));
    EXPECT_EQ(TNetInfosProfesseur::TexteSupport(3), QStringLiteral("??"));
    EXPECT_EQ(TNetInfosProfesseur::SupportDeTexte(QStringLiteral("secondaire")), 1);
}

TEST_F(InfosProfesseurTest, LoginsAndPasswordsCheckedSafely) {
    const std::uint32_t zoe = Professeur(QStringLiteral("Durand"), QStringLiteral("Zoé"));
    const std::uint32_t leo = Professeur(QStringLiteral("Petit"), QStringLiteral("Léo"));
    const std::uint32_t nz = Infos(zoe);
    const std::uint32_t nl = Infos(leo);
    IResultatParCode r;

    // The login is trimmed and upper-cased; another teacher's login (any case) is refused: 4.
    EXPECT_TRUE(ModifierLoginDuProfesseur(*infos, zoe, QStringLiteral("  zdurand "), r));
    EXPECT_EQ(infos->LoginDe(nz), QStringLiteral("ZDURAND"));
    infos->Handle()->XiLire(nl);
    EXPECT_EQ(
        ModuleEtCode(
            OrdreModifierLoginInfosProfesseur(*infos, QStringLiteral("ZDurand"), ModeFaire)->Executer()),
        std::make_pair(ModuleInfosProfesseur, 4));
    EXPECT_EQ(infos->LoginDe(nl), QStringLiteral("PETIT"));
    // Too long: refused, never cut.
    EXPECT_EQ(
        ModuleEtCode(OrdreModifierLoginInfosProfesseur(*infos, QString(33, u'K'), ModeFaire)->Executer()),
        std::make_pair(ModuleInfosProfesseur, 4));
    EXPECT_EQ(infos->LoginDe(nl), QStringLiteral("PETIT"));

    // A handed-out password identifies its teacher; a wrong one does not.
    const QString remis = infos->MotDePasseInternetAffiche(Article(nl));
    EXPECT_EQ(infos->IdentifierProfesseur(QStringLiteral("petit"), remis), leo);
    EXPECT_EQ(infos->IdentifierProfesseur(QStringLiteral("PETIT"), remis + QStringLiteral("X")), 0u);
    EXPECT_EQ(infos->IdentifierProfesseur(QStringLiteral("INCONNU"), remis), 0u);

    // A chosen password: hashed, case kept, shown masked; longer than allowed is refused and changes
    // nothing.
    const QString choisi = QStringLiteral("Tr0mbone-et-Vi0lon!Long");
    EXPECT_TRUE(ModifierMotDePasseInternetDuProfesseur(*infos, zoe, choisi, true, r));
    const TArticleInfosProfesseur a = Article(nz);
    EXPECT_TRUE(EstMotDePasseHache(a.MotDePasseInternet));
    EXPECT_EQ(a.MasquerMDPInternet, 1);
    EXPECT_EQ(infos->MotDePasseInternetAffiche(a), QStringLiteral("*****"));
    EXPECT_EQ(infos->IdentifierProfesseur(QStringLiteral("zdurand"), choisi), zoe);
    EXPECT_EQ(infos->IdentifierProfesseur(QStringLiteral("zdurand"), choisi.toUpper()), 0u);
    EXPECT_EQ(infos->IdentifierProfesseur(QStringLiteral("zdurand"), choisi.left(12)), 0u);
    IResultatParCode refus;
    EXPECT_FALSE(ModifierMotDePasseInternetDuProfesseur(
        *infos, zoe, QString(LongueurMaxMotDePasseChoisi + 1, u'a'), true, refus));
    EXPECT_EQ(ModuleEtCode(refus), std::make_pair(ModuleInfosProfesseur, 4));
    EXPECT_EQ(infos->IdentifierProfesseur(QStringLiteral("zdurand"), choisi), zoe);
    // A handed-out password longer than the printable field is refused too.
    IResultatParCode refus2;
    EXPECT_FALSE(ModifierMotDePasseInternetDuProfesseur(*infos, leo, QString(13, u'A'), false, refus2));
    EXPECT_EQ(infos->MotDePasseInternetAffiche(Article(nl)), remis);

    // New random passwords for both, in one array order.
    TArrayOfNumero tableau(false, false);
    tableau.AjouterValeurs({nz, nl});
    ASSERT_EQ(
        OrdreModifierAleatoirementMotDePasseInternetTableauInfosProfesseur(*infos, &tableau, false, ModeFaire)
            ->Executer(),
        nullptr);
    EXPECT_EQ(Article(nz).MasquerMDPInternet, 0);
    EXPECT_NE(infos->MotDePasseInternetAffiche(Article(nl)), remis);
    EXPECT_EQ(infos->IdentifierProfesseur(QStringLiteral("zdurand"), choisi), 0u);
}

TEST_F(InfosProfesseurTest, DeletionsClearOrTakeThePersonalData) {
    std::vector<std::uint32_t> dossiers;
    for (const char* nom : {"Alain", "Berger", "Colin"})
        dossiers.push_back(Infos(Professeur(QString::fromLatin1(nom), QStringLiteral("A"))));
    TNetGrade& grades = *HandlesGrade[0];
    IResultatParCode r;
    ASSERT_TRUE(grades.Creer(QStringLiteral("Hors classe"), r));
    const std::uint32_t grade = grades.Handle()->XiNumeroCourant();
    for (const std::uint32_t n : dossiers)
        ASSERT_EQ(Modifier(n, &TArticleInfosProfesseur::Grade, grade), nullptr);
    grades.Handle()->XiLire(grade);
    EXPECT_TRUE(grades.EstUtilise());
    EXPECT_EQ(grades.DernieresUtilisations(), 2u);

    // In checks-only mode nothing changes.
    grades.Handle()->XiLire(grade);
    EXPECT_EQ(grades.Ordres().Supprimer(ModeVerifier)->Executer(), nullptr);
    EXPECT_TRUE(grades.Existe(grade));
    EXPECT_EQ(Article(dossiers[0]).Grade, grade);
    // Deleted: the three teachers lose it.
    grades.Handle()->XiLire(grade);
    EXPECT_TRUE(grades.Supprimer(false, r));
    EXPECT_FALSE(grades.Existe(grade));
    for (const std::uint32_t n : dossiers)
        EXPECT_EQ(Article(n).Grade, 0u);

    // A deleted teacher takes his personal data with him; the others stay.
    const std::uint32_t berger = Article(dossiers[1]).Professeur;
    profs->Handle()->XiLire(berger);
    ASSERT_EQ(
        TOrdresTable<TArticleProfesseur>(*profs, ReglesOrdresProfesseur()).Supprimer(ModeFaire)->Executer(),
        nullptr);
    EXPECT_FALSE(profs->ProfesseurExiste(berger));
    EXPECT_FALSE(infos->Existe(dossiers[1]));
    EXPECT_TRUE(infos->Existe(dossiers[0]));
    EXPECT_TRUE(infos->Existe(dossiers[2]));
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
}

TEST_F(InfosProfesseurTest, SavedAndReopenedUnchanged) {
    const std::uint32_t zoe = Professeur(QStringLiteral("Durand"), QStringLiteral("Zoé"));
    const std::uint32_t leo = Professeur(QStringLiteral("Petit"), QStringLiteral("Léo"));
    const std::uint32_t nz = Infos(zoe);
    const std::uint32_t nl = Infos(leo);
    IResultatParCode r;
    ASSERT_TRUE(ModifierMotDePasseInternetDuProfesseur(*infos, zoe, QStringLiteral("Secret-42"), true, r));
    ASSERT_EQ(
        Modifier(nl, &TArticleInfosProfesseur::NumeroTel1, TypeChaineCourte20(QStringLiteral("0102030405"))),
        nullptr);
    const TArticleInfosProfesseur az = Article(nz);
    const TArticleInfosProfesseur al = Article(nl);
    const QString remis = infos->MotDePasseInternetAffiche(al);
    const QByteArray section = SectionDe(*infos);
    ASSERT_EQ(section.size(), 8 + 2 * 588);

    ObtenirNetBase(0)->Enregistrer();
    ObtenirNetBase(0)->Fermer();
    LibererInfosBase(0);
    ObtenirNetBase(0)->Ouvrir(Fichier());
    infos = HandlesInfosProfesseur[0];
    ASSERT_NE(infos, nullptr);
    EXPECT_EQ(SectionDe(*infos), section);
    const TArticleInfosProfesseur relu = Article(nz);
    EXPECT_EQ(std::memcmp(&az, &relu, sizeof az), 0);
    EXPECT_EQ(infos->LoginDe(nl), QStringLiteral("PETIT"));
    EXPECT_EQ(infos->IdentifierProfesseur(QStringLiteral("durand"), QStringLiteral("Secret-42")), zoe);
    EXPECT_EQ(infos->IdentifierProfesseur(QStringLiteral("petit"), remis), leo);
    EXPECT_EQ(Article(nl).NumeroTel1.VersChaine(), QStringLiteral("0102030405"));
}

TEST_F(InfosProfesseurTest, DeletedStatusGivesTeachersTheDefaultDefinitiveOne) {
    TNetStatut& statuts = *HandlesStatut[0];
    const std::uint32_t definitif = statuts.NumeroStatutDefinitifParDefaut();
    ASSERT_NE(definitif, 0u);
    TOrdreCreerStatut vacataire(statuts, QStringLiteral("Vacataire"), StatutProvisoire, false, ModeFaire);
    ASSERT_EQ(vacataire.Executer(), nullptr);
    const std::uint32_t v = vacataire.GetArticleCree();
    std::vector<std::uint32_t> teachers;
    for (const char* nom : {"Roux", "Vidal"}) {
        const std::uint32_t p = Professeur(QString::fromLatin1(nom), QStringLiteral("B"));
        profs->Handle()->XiLire(p);
        ASSERT_EQ(TOrdresTable<TArticleProfesseur>(*profs, ReglesOrdresProfesseur())
                      .Modifier(&TArticleProfesseur::Statut, v, ModeFaire)
                      ->Executer(),
                  nullptr);
        teachers.push_back(p);
    }
    // Built-in rows: not deleted unless forced, never renamed.
    statuts.Handle()->XiLire(definitif);
    EXPECT_EQ(ModuleEtCode(OrdresStatut(statuts).Supprimer(ModeFaire)->Executer()),
              std::make_pair(ModuleStatut, 40));
    statuts.Handle()->XiLire(definitif);
    EXPECT_EQ(ModuleEtCode(
                  OrdresStatut(statuts)
                      .Modifier(&TArticleStatut::Libelle, TypeChaineCourte50(QStringLiteral("X")), ModeFaire)
                      ->Executer()),
              std::make_pair(ModuleStatut, 8));

    statuts.Handle()->XiLire(v);
    ASSERT_EQ(OrdresStatut(statuts).Supprimer(ModeFaire)->Executer(), nullptr);
    EXPECT_FALSE(statuts.StatutExiste(v));
    for (const std::uint32_t p : teachers)
        EXPECT_EQ(profs->Article(p).Statut, definitif);

    // Forcing the deletion of the default definitive status that teachers hold fails and changes nothing.
    statuts.Handle()->XiLire(definitif);
    const IResultat r =
        TOrdresTable<TArticleStatut>(statuts, ReglesOrdresStatut(true)).Supprimer(ModeFaire)->Executer();
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleStatut, 9));
    EXPECT_TRUE(statuts.StatutExiste(definitif));
    EXPECT_EQ(profs->Article(teachers[0]).Statut, definitif);
}

TEST_F(InfosProfesseurTest, VerifiersRepairReferencesAndDeleteOrphans) {
    const std::uint32_t zoe = Professeur(QStringLiteral("Durand"), QStringLiteral("Zoé"));
    const std::uint32_t n = Infos(zoe);
    const auto verifier = [&] {
        TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = infos->VerifierDonnee(&o);
        return r ? r->GetMessage() : QString();
    };
    EXPECT_EQ(verifier(), QString());
    // A country that does not exist is set back to none.
    TArticleInfosProfesseur a = Article(n);
    a.Pays = 77;
    ASSERT_EQ(infos->ModifierArticle(n, a), nullptr);
    EXPECT_EQ(verifier().toStdString(),
              QStringLiteral("NumeroPays incorrect pour le InfosProfesseur InfosProfesseur : N°%1;\r\n"
                             "Affectation pays par defaut pour le InfosProfesseur InfosProfesseur : N°%1;")
                  .arg(n)
                  .toStdString());
    EXPECT_EQ(Article(n).Pays, 0u);
    // Data of the default teacher are deleted.
    a = Article(n);
    a.Professeur = profs->NumeroDeProfesseurParDefaut();
    ASSERT_EQ(infos->ModifierArticle(n, a), nullptr);
    EXPECT_EQ(verifier().toStdString(),
              QStringLiteral("NumeroProfesseur incorrect pour le InfosProfesseur InfosProfesseur : N°%1;\r\n"
                             "Suppression de l'InfosProfesseurInfosProfesseur : N°%1;")
                  .arg(n)
                  .toStdString());
    EXPECT_FALSE(infos->Existe(n));

    // A discipline that cannot be set back (the base lost its blank discipline): not reported as
    // repaired, the record goes.
    const std::uint32_t leo = Professeur(QStringLiteral("Petit"), QStringLiteral("Léo"));
    const std::uint32_t m = Infos(leo);
    TNetDiscipline& disciplines = *HandlesDiscipline[0];
    ASSERT_EQ(disciplines.SupprimerArticle(disciplines.NumeroDisciplineVide()), nullptr);
    ASSERT_EQ(disciplines.NumeroDisciplineVide(), 0u);
    EXPECT_EQ(verifier().toStdString(),
              QStringLiteral("NumeroDiscipline incorrect pour le InfosProfesseur InfosProfesseur : N°%1;\r\n"
                             "Suppression de l'InfosProfesseurInfosProfesseur : N°%1;")
                  .arg(m)
                  .toStdString());
    EXPECT_FALSE(infos->Existe(m));
}

TEST_F(InfosProfesseurTest, IncompatibleTeachersAndSubstituteSubjects) {
    TNetRelationProfsIncompatibles& paires = *HandlesRelationProfsIncompatibles[0];
    TNetRelationRemplacantMatiere& remplacants = *HandlesRelationRemplacantMatiere[0];
    const std::uint32_t a = Professeur(QStringLiteral("Alain"), QStringLiteral("A"));
    const std::uint32_t b = Professeur(QStringLiteral("Bruel"), QStringLiteral("B"));
    const std::uint32_t c = Professeur(QStringLiteral("Caron"), QStringLiteral("C"));
    const auto paire = [&](std::uint32_t p1, std::uint32_t p2) {
        return paires.Ordres()
            .CreerSurModele(TArticleRelationProfsIncompatibles{0, p1, p2}, ModeFaire)
            ->Executer();
    };
    EXPECT_EQ(paire(b, a), nullptr);
    EXPECT_EQ(paire(a, b), nullptr); // the reversed pair is another record
    EXPECT_EQ(paire(c, c), nullptr);
    EXPECT_EQ(ModuleEtCode(paire(a, b)), std::make_pair(ModuleRelationProfsIncompatibles, 39));
    EXPECT_EQ(ModuleEtCode(paire(a, 999)), std::make_pair(ModuleRelationProfsIncompatibles, 43));
    EXPECT_TRUE(paires.SontProfesseursIncompatibles(a, b));
    EXPECT_TRUE(paires.SontProfesseursIncompatibles(b, a));
    EXPECT_FALSE(paires.SontProfesseursIncompatibles(a, c));
    EXPECT_TRUE(paires.EstIncompatibleAvecLuiMeme(c));
    EXPECT_FALSE(paires.AProfesseursIncompatibles(c)); // only himself
    EXPECT_TRUE(paires.AProfesseursIncompatibles(a));
    std::vector<std::uint32_t> partenaires;
    paires.ParcourirProfesseursIncompatibles(
        a, [&](std::uint32_t p) { return partenaires.push_back(p), false; }, false);
    EXPECT_EQ(partenaires, (std::vector<std::uint32_t>{b, b})); // stored in both orders

    TOrdreCreerMatiere maths(*HandlesMatiere[0], QStringLiteral("MATHS"), QStringLiteral("Mathématiques"),
                             ModeFaire);
    ASSERT_EQ(maths.Executer(), nullptr);
    const auto remplacant = [&](std::uint32_t p, std::uint32_t m) {
        return remplacants.Ordres()
            .CreerSurModele(TArticleRelationRemplacantMatiere{0, p, m}, ModeFaire)
            ->Executer();
    };
    EXPECT_EQ(remplacant(a, maths.GetArticleCree()), nullptr);
    EXPECT_EQ(remplacant(b, maths.GetArticleCree()), nullptr);
    EXPECT_EQ(ModuleEtCode(remplacant(a, maths.GetArticleCree())),
              std::make_pair(ModuleRelationRemplacantMatiere, 39));
    EXPECT_EQ(ModuleEtCode(remplacant(profs->NumeroDeProfesseurParDefaut(), maths.GetArticleCree())),
              std::make_pair(ModuleRelationRemplacantMatiere, 52));
    EXPECT_EQ(ModuleEtCode(remplacant(a, HandlesMatiere[0]->NumeroMatiereVide())),
              std::make_pair(ModuleRelationRemplacantMatiere, 29));
    EXPECT_EQ(remplacants.MatieresDeRemplacant(a), (std::vector<std::uint32_t>{maths.GetArticleCree()}));

    // Deleting a teacher deletes his pairs in either role and his substitute subjects.
    profs->Handle()->XiLire(a);
    ASSERT_EQ(
        TOrdresTable<TArticleProfesseur>(*profs, ReglesOrdresProfesseur()).Supprimer(ModeFaire)->Executer(),
        nullptr);
    EXPECT_EQ(paires.Nombre(), 1u); // (c, c)
    EXPECT_EQ(remplacants.Nombre(), 1u);
    EXPECT_TRUE(remplacants.ListerRelationsDeRemplacant(a).empty());
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
}

TEST_F(InfosProfesseurTest, DisciplinaryPolesAndTheirTeachers) {
    TNetPoleDisciplinaire& poles = *HandlesPoleDisciplinaire[0];
    TNetRelationProfPoleDisciplinaire& membres = *HandlesRelationProfPoleDisciplinaire[0];
    // The blank pole (the translated ones need a language pack).
    EXPECT_TRUE(poles.ChercherLibellePoleDisciplinaire(QString()));
    const std::uint32_t a = Professeur(QStringLiteral("Alain"), QStringLiteral("A"));
    const std::uint32_t b = Professeur(QStringLiteral("Bruel"), QStringLiteral("B"));

    auto creation = poles.OrdreCreer(QStringLiteral("Langues vivantes"), ModeFaire);
    ASSERT_EQ(creation->Executer(), nullptr);
    const std::uint32_t langues = creation->GetArticleCree();
    EXPECT_EQ(ModuleEtCode(poles.OrdreCreer(QStringLiteral("LANGUES VIVANTES"), ModeFaire)->Executer()),
              std::make_pair(ModulePoleDisciplinaire, 39));
    TArticlePoleDisciplinaire mauvais{};
    mauvais.Libelle = TypeChaineCourte30(QStringLiteral("Sport"));
    mauvais.Coordinateur = 999;
    EXPECT_EQ(ModuleEtCode(poles.Ordres().CreerSurModele(mauvais, ModeFaire)->Executer()),
              std::make_pair(ModulePoleDisciplinaire, 12));
    poles.Handle()->XiLire(langues);
    ASSERT_EQ(poles.Ordres().Modifier(&TArticlePoleDisciplinaire::Coordinateur, a, ModeFaire)->Executer(),
              nullptr);
    poles.Handle()->XiLire(langues);
    EXPECT_EQ(ModuleEtCode(poles.OrdreModifierLibelle(QString(), ModeFaire)->Executer()),
              std::make_pair(ModulePoleDisciplinaire, 39));

    const auto membre = [&](std::uint32_t p, std::uint32_t pole) {
        return membres.Ordres()
            .CreerSurModele(TArticleRelationProfPoleDisciplinaire{0, p, pole}, ModeFaire)
            ->Executer();
    };
    EXPECT_EQ(membre(a, langues), nullptr);
    EXPECT_EQ(membre(b, langues), nullptr);
    EXPECT_EQ(ModuleEtCode(membre(b, langues)), std::make_pair(ModuleRelationProfPoleDisciplinaire, 39));
    EXPECT_EQ(ModuleEtCode(membre(b, 999)), std::make_pair(ModuleRelationProfPoleDisciplinaire, 11));
    EXPECT_EQ(ModuleEtCode(membre(999, langues)), std::make_pair(ModuleRelationProfPoleDisciplinaire, 12));
    EXPECT_EQ(membres.ProfesseursDePole(langues), (std::vector<std::uint32_t>{a, b}));

    // The coordinator deleted: his membership goes and the pole no longer names him.
    profs->Handle()->XiLire(a);
    ASSERT_EQ(
        TOrdresTable<TArticleProfesseur>(*profs, ReglesOrdresProfesseur()).Supprimer(ModeFaire)->Executer(),
        nullptr);
    EXPECT_EQ(membres.ProfesseursDePole(langues), (std::vector<std::uint32_t>{b}));
    EXPECT_NE(poles.CoordinateurDePoleDisciplinaire(langues), a);
    // The pole deleted: its memberships go.
    poles.Handle()->XiLire(langues);
    ASSERT_EQ(poles.Ordres().Supprimer(ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(membres.Nombre(), 0u);
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
}

// Relations to a missing or refused record (default teacher, blank subject) are deleted by the
// verification with their table's message and trace.
TEST_F(InfosProfesseurTest, RelationVerifiersDeleteRelationsToMissingOrRefusedRecords) {
    const std::uint32_t a = Professeur(QStringLiteral("Alain"), QStringLiteral("A"));
    const std::uint32_t b = Professeur(QStringLiteral("Bruel"), QStringLiteral("B"));
    const std::uint32_t defaut = profs->NumeroDeProfesseurParDefaut();
    ASSERT_NE(defaut, 0u);
    TNetPoleDisciplinaire& poles = *HandlesPoleDisciplinaire[0];
    auto pole = poles.OrdreCreer(QStringLiteral("Sciences"), ModeFaire);
    ASSERT_EQ(pole->Executer(), nullptr);
    TNetAHE& ahes = *HandlesAHE[0];
    auto ahe = ahes.Ordres().CreerSurModele(
        TNetAHE::Modele(QStringLiteral("E1"), QStringLiteral("Soutien"), QString(), GenreAHEEtablissement, false),
        ModeFaire);
    ASSERT_EQ(ahe->Executer(), nullptr);
    TOrdreCreerMatiere maths(*HandlesMatiere[0], QStringLiteral("MATHS"), QStringLiteral("Mathématiques"),
                             ModeFaire);
    ASSERT_EQ(maths.Executer(), nullptr);
    const std::uint32_t vide = HandlesMatiere[0]->NumeroMatiereVide();

    // Each case: a valid relation made by its order, one field then spoilt in the record itself.
    struct Cas {
        const char* nom;
        TNetXiZEF* table;
        std::function<IResultat()> creer;
        std::size_t decalage; // the spoilt 32-bit field
        std::uint32_t valeur;
        QString message;
        std::function<QString(std::uint32_t)> dump;
    };
    auto& membres = *HandlesRelationProfPoleDisciplinaire[0];
    auto& heures = *HandlesRelationProfAHE[0];
    auto& paires = *HandlesRelationProfsIncompatibles[0];
    auto& remplacants = *HandlesRelationRemplacantMatiere[0];
    const std::uint32_t p = pole->GetArticleCree(), h = ahe->GetArticleCree(), m = maths.GetArticleCree();
    const auto creerMembre = [&] {
        return membres.Ordres().CreerSurModele(TArticleRelationProfPoleDisciplinaire{0, a, p}, ModeFaire)->Executer();
    };
    const auto creerHeure = [&] {
        return heures.Ordres().CreerSurModele(TArticleRelationProfAHE{0, h, a, 1.0 / 24}, ModeFaire)->Executer();
    };
    const auto creerPaire = [&] {
        return paires.Ordres().CreerSurModele(TArticleRelationProfsIncompatibles{0, a, b}, ModeFaire)->Executer();
    };
    const auto creerRemplacant = [&] {
        return remplacants.Ordres().CreerSurModele(TArticleRelationRemplacantMatiere{0, a, m}, ModeFaire)->Executer();
    };
    const std::vector<Cas> cas{
        {"pole teacher is the default one", &membres, creerMembre, 4, defaut,
         QStringLiteral("Professeur incorrect pour la RelationProfPoleDisciplinaire "),
         [&](std::uint32_t n) { return membres.DumpRelationProfPoleDisciplinaire(n, 15, {}, 0); }},
        {"pole missing", &membres, creerMembre, 8, 999,
         QStringLiteral("Pole disciplinaire incorrecte pour la RelationProfPoleDisciplinaire "),
         [&](std::uint32_t n) { return membres.DumpRelationProfPoleDisciplinaire(n, 15, {}, 0); }},
        {"AHE missing", &heures, creerHeure, 4, 999, QStringLiteral("NumeroAHE incorrect pour le RelationProfAHE "),
         [&](std::uint32_t n) { return heures.DumpRelationProfAHE(n, 31, {}, 0); }},
        {"AHE teacher missing", &heures, creerHeure, 8, 0,
         QStringLiteral("NumeroProfesseur incorrect pour le RelationProfAHE "),
         [&](std::uint32_t n) { return heures.DumpRelationProfAHE(n, 31, {}, 0); }},
        {"second teacher missing", &paires, creerPaire, 8, 999,
         QStringLiteral("NumeroProf2 incorrect pour le RelationProfsIncompatibles "),
         [&](std::uint32_t n) { return paires.DumpRelationProfsIncompatibles(n, 15, {}, 0); }},
        {"first teacher is the default one", &paires, creerPaire, 4, defaut,
         QStringLiteral("NumeroProf1 incorrect pour le RelationProfsIncompatibles "),
         [&](std::uint32_t n) { return paires.DumpRelationProfsIncompatibles(n, 15, {}, 0); }},
        {"substitute is the default teacher", &remplacants, creerRemplacant, 4, defaut,
         QStringLiteral("NumeroRemplacant incorrect pour la RelationRemplacantMatiere "),
         [&](std::uint32_t n) { return remplacants.DumpRelationRemplacantMatiere(n, 15, {}, 0); }},
        {"substitute subject blank", &remplacants, creerRemplacant, 8, vide,
         QStringLiteral("NumeroMatiere incorrecte pour la RelationRemplacantMatiere "),
         [&](std::uint32_t n) { return remplacants.DumpRelationRemplacantMatiere(n, 15, {}, 0); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_EQ(c.creer(), nullptr);
        TXi& xi = *c.table->Handle();
        ASSERT_EQ(c.table->Nombre(), 1u);
        ASSERT_TRUE(xi.XiPremier(0));
        const std::uint32_t n = xi.XiNumeroCourant();
        std::vector<unsigned char> octets(xi.XiTailleArticle());
        ASSERT_TRUE(xi.XiLireDans(n, octets.data()));
        std::memcpy(octets.data() + c.decalage, &c.valeur, 4);
        ASSERT_EQ(static_cast<TNetXi*>(c.table)->ModifierArticle(n, octets.data()), nullptr);
        const QString trace = c.dump(n);
        TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = c.table->VerifierDonnee(&o);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->GetMessage().toStdString(),
                  (c.message + trace + QStringLiteral("\r\nSuppression du ") + trace).toStdString());
        EXPECT_EQ(c.table->Nombre(), 0u);
    }
    // The trace itself, once literally.
    ASSERT_EQ(creerMembre(), nullptr);
    ASSERT_TRUE(membres.Handle()->XiPremier(0));
    const std::uint32_t n = membres.Handle()->XiNumeroCourant();
    EXPECT_EQ(membres.DumpRelationProfPoleDisciplinaire(n, 15, {}, 0).toStdString(),
              QStringLiteral("RelationProfPoleDisciplinaire : N°%1; Ident = %2; Professeur = %3; Pole = %4;")
                  .arg(n)
                  .arg(membres.Article(n).Ident)
                  .arg(a)
                  .arg(p)
                  .toStdString());
    TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
    EXPECT_FALSE(membres.VerifierDonnee(&o)); // a sound relation stays
    EXPECT_EQ(membres.Nombre(), 1u);
}

TEST_F(InfosProfesseurTest, TeacherDeletionOrder) {
    const std::uint32_t zoe = Professeur(QStringLiteral("Durand"), QStringLiteral("Zoé"));
    const std::uint32_t n = Infos(zoe);
    TNetPoleDisciplinaire& poles = *HandlesPoleDisciplinaire[0];
    auto pole = poles.OrdreCreer(QStringLiteral("Sciences"), ModeFaire);
    ASSERT_EQ(pole->Executer(), nullptr);
    poles.Handle()->XiLire(pole->GetArticleCree());
    ASSERT_EQ(poles.Ordres().Modifier(&TArticlePoleDisciplinaire::Coordinateur, zoe, ModeFaire)->Executer(),
              nullptr);

    // The default teacher is not deleted unless forced.
    const std::uint32_t defaut = profs->NumeroDeProfesseurParDefaut();
    profs->Handle()->XiLire(defaut);
    EXPECT_EQ(ModuleEtCode(OrdreSupprimerProfesseur(*profs, false, ModeFaire)->Executer()),
              std::make_pair(ModuleProfesseur, 40));
    EXPECT_TRUE(profs->ProfesseurExiste(defaut));
    // Checks only: nothing goes.
    profs->Handle()->XiLire(zoe);
    EXPECT_EQ(OrdreSupprimerProfesseur(*profs, false, ModeVerifier)->Executer(), nullptr);
    EXPECT_TRUE(profs->ProfesseurExiste(zoe));
    EXPECT_TRUE(infos->Existe(n));
    EXPECT_EQ(poles.CoordinateurDePoleDisciplinaire(pole->GetArticleCree()), zoe);
    // Deleted: his data go, his pole falls back to the default teacher.
    profs->Handle()->XiLire(zoe);
    ASSERT_EQ(OrdreSupprimerProfesseur(*profs, false, ModeFaire)->Executer(), nullptr);
    EXPECT_FALSE(profs->ProfesseurExiste(zoe));
    EXPECT_FALSE(infos->Existe(n));
    EXPECT_EQ(poles.CoordinateurDePoleDisciplinaire(pole->GetArticleCree()), defaut);
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
}

TEST_F(InfosProfesseurTest, AdditionalHoursAndTheirHolders) {
    TNetAHE& ahes = *HandlesAHE[0];
    TNetRelationProfAHE& heures = *HandlesRelationProfAHE[0];
    const auto creer = [&](const char* code, const char* libelle, std::uint8_t genre, bool gep) {
        auto o = ahes.Ordres().CreerSurModele(
            TNetAHE::Modele(QString::fromUtf8(code), QString::fromUtf8(libelle), QString(), genre, gep),
            ModeFaire);
        const IResultat r = o->Executer();
        return std::make_pair(o->GetArticleCree(), ModuleEtCode(r));
    };
    const std::uint32_t e1 = creer("E1", "Soutien", GenreAHEEtablissement, false).first;
    const std::uint32_t e2 =
        creer("E1", "Chorale", GenreAHEEtablissement, true).first; // same code, other label
    const std::uint32_t a1 = creer("A1", "Mission", GenreAHEAcademie, false).first;
    ASSERT_NE(e2, 0u);
    EXPECT_EQ(creer("e1", "SOUTIEN", 0, false).second, std::make_pair(ModuleAHE, 39));
    ahes.Handle()->XiLire(e2);
    EXPECT_EQ(ModuleEtCode(ahes.Ordres()
                               .Modifier(&TArticleAHE::Libelle, TypeChaineCourte10(QStringLiteral("soutien")),
                                         ModeFaire)
                               ->Executer()),
              std::make_pair(ModuleAHE, 4));
    EXPECT_TRUE(TNetAHE::EstIndeterminee(TNetAHE::Modele("ARE", "INDET", {}, 0, false)));
    EXPECT_FALSE(TNetAHE::EstIndeterminee(TNetAHE::Modele("ARE", "Indet", {}, 0, false)));

    const std::uint32_t p1 = Professeur(QStringLiteral("Alain"), QStringLiteral("A"));
    const std::uint32_t p2 = Professeur(QStringLiteral("Bruel"), QStringLiteral("B"));
    const auto tenir = [&](std::uint32_t p, std::uint32_t ahe, double heuresTenues) {
        return ModuleEtCode(
            heures.Ordres()
                .CreerSurModele(TArticleRelationProfAHE{0, ahe, p, TypeDuree(heuresTenues / 24.0)}, ModeFaire)
                ->Executer());
    };
    EXPECT_EQ(tenir(p1, e1, 2), std::make_pair(0, 0));
    EXPECT_EQ(tenir(p1, e2, 1.5), std::make_pair(0, 0));
    EXPECT_EQ(tenir(p1, a1, 3), std::make_pair(0, 0));
    EXPECT_EQ(tenir(p2, e1, 1), std::make_pair(0, 0));
    EXPECT_EQ(tenir(p2, e1, 1), std::make_pair(ModuleRelationProfAHE, 39));
    EXPECT_EQ(tenir(profs->NumeroDeProfesseurParDefaut(), e1, 1), std::make_pair(ModuleRelationProfAHE, 80));
    EXPECT_EQ(tenir(999, e1, 1), std::make_pair(ModuleRelationProfAHE, 43));
    EXPECT_DOUBLE_EQ(heures.TotalAHE(p1, GenreAHEEtablissement).Valeur * 24, 3.5);
    EXPECT_DOUBLE_EQ(heures.TotalAHE(p1, GenreAHEEtablissement, 0).Valeur * 24, 2);
    EXPECT_DOUBLE_EQ(heures.TotalAHE(p1, GenreAHEAcademie).Valeur * 24, 3);
    EXPECT_EQ(heures.TotalAHE(p2, GenreAHEAcademie).Valeur, 0.0);

    // An AHE held by two teachers: checks only change nothing; deleted, both holdings go.
    ahes.Handle()->XiLire(e1);
    EXPECT_EQ(ahes.Ordres().Supprimer(ModeVerifier)->Executer(), nullptr);
    EXPECT_EQ(heures.Nombre(), 4u);
    ahes.Handle()->XiLire(e1);
    ASSERT_EQ(ahes.Ordres().Supprimer(ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(heures.Nombre(), 2u);
    // A deleted teacher's holdings go too.
    profs->Handle()->XiLire(p1);
    ASSERT_EQ(OrdreSupprimerProfesseur(*profs, false, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(heures.Nombre(), 0u);
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());
}

TEST_F(InfosProfesseurTest, AdditionalHoursOlderLayoutsRead) {
    const std::uint32_t p = Professeur(QStringLiteral("Alain"), QStringLiteral("A"));
    INetBaseTables& tables = *ObtenirNetBase(0);
    // A 13.0.1 file: 3-character codes.
    QByteArray a(64, '\0');
    EcrireU32Test(a, 0, 7);
    EcrireAnsiTest(a, 4, QByteArray("ARE"));
    EcrireAnsiTest(a, 8, QByteArray("INDET"));
    a[60] = 1;
    auto ahe1301 = TNetAHE::CreerTable(tables, VersionTest(13, 0, 1, 0), -1);
    LireSectionTest(*ahe1301, SectionTest(8, {a}));
    ASSERT_EQ(ahe1301->Nombre(), 1u);
    const TArticleAHE lu = ahe1301->Article(ahe1301->Handle()->XiListerNumeros(0).front());
    EXPECT_TRUE(TNetAHE::EstIndeterminee(lu));
    EXPECT_EQ(lu.Genre, 1);

    // Durations: minutes in a version 12 file, hundredths of an hour in a version 10 file.
    TNetAHE& ahes = *HandlesAHE[0];
    auto o = ahes.Ordres().CreerSurModele(TNetAHE::Modele("E1", "Soutien", {}, 0, false), ModeFaire);
    ASSERT_EQ(o->Executer(), nullptr);
    std::uint32_t identAHE = 0;
    ASSERT_TRUE(ahes.IdentDeNumero(o->GetArticleCree(), identAHE));
    struct Cas {
        std::uint32_t version;
        std::int32_t valeur;
        double heures;
    };
    for (const Cas& c : {Cas{12, 150, 2.5}, Cas{10, 250, 2.5}}) {
        QByteArray r(16, '\0');
        EcrireU32Test(r, 0, 1);
        EcrireU32Test(r, 4, identAHE);
        EcrireU32Test(r, 8, profs->IdentDeProfesseur(p));
        EcrireU32Test(r, 12, std::uint32_t(c.valeur));
        auto t = TNetRelationProfAHE::CreerTable(tables, VersionTest(c.version), -1);
        LireSectionTest(*t, SectionTest(2, {r}));
        ASSERT_EQ(t->Nombre(), 1u);
        EXPECT_NEAR(t->Article(t->Handle()->XiListerNumeros(0).front()).DureeAHE.Valeur * 24, c.heures, 1e-9)
            << c.version;
    }
}

TEST_F(InfosProfesseurTest, OtherEstablishmentsOfTeachers) {
    TNetEtablissementVS& autres = *HandlesEtablissementVS[0];
    auto vide = autres.OrdreCreer(QString(), ModeFaire);
    ASSERT_EQ(vide->Executer(), nullptr);
    auto lycee = autres.OrdreCreer(QStringLiteral("Lycée Victor Hugo"), ModeFaire);
    ASSERT_EQ(lycee->Executer(), nullptr);
    auto college = autres.OrdreCreer(QStringLiteral("Collège Jean Moulin"), ModeFaire);
    ASSERT_EQ(college->Executer(), nullptr);
    EXPECT_EQ(ModuleEtCode(autres.OrdreCreer(QString(), ModeFaire)->Executer()),
              std::make_pair(ModuleEtablissementVS, 39));
    // The nameless row keeps its name and is deleted only when forced.
    autres.Handle()->XiLire(vide->GetArticleCree());
    EXPECT_EQ(ModuleEtCode(autres.OrdreModifierNom(QStringLiteral("X"), ModeFaire)->Executer()),
              std::make_pair(ModuleEtablissementVS, 8));
    autres.Handle()->XiLire(vide->GetArticleCree());
    EXPECT_EQ(ModuleEtCode(autres.Ordres().Supprimer(ModeFaire)->Executer()),
              std::make_pair(ModuleEtablissementVS, 40));
    autres.Handle()->XiLire(vide->GetArticleCree());
    EXPECT_EQ(autres.Ordres(true).Supprimer(ModeFaire)->Executer(), nullptr);
    // A name held by another row, in other case: 4.
    autres.Handle()->XiLire(college->GetArticleCree());
    EXPECT_EQ(
        ModuleEtCode(autres.OrdreModifierNom(QStringLiteral("LYCÉE VICTOR HUGO"), ModeFaire)->Executer()),
        std::make_pair(ModuleEtablissementVS, 4));
    // Deleted while two teachers serve there: they serve in none.
    std::vector<std::uint32_t> teachers;
    for (const char* nom : {"Alain", "Bruel"}) {
        const std::uint32_t p = Professeur(QString::fromLatin1(nom), QStringLiteral("A"));
        profs->Handle()->XiLire(p);
        ASSERT_EQ(TOrdresTable<TArticleProfesseur>(*profs, ReglesOrdresProfesseur())
                      .Modifier(&TArticleProfesseur::EtablissementVS, lycee->GetArticleCree(), ModeFaire)
                      ->Executer(),
                  nullptr);
        teachers.push_back(p);
    }
    autres.Handle()->XiLire(lycee->GetArticleCree());
    ASSERT_EQ(autres.Ordres().Supprimer(ModeFaire)->Executer(), nullptr);
    for (const std::uint32_t p : teachers)
        EXPECT_EQ(profs->Article(p).EtablissementVS, 0u);
    EXPECT_TRUE(ReferencesOrphelines(*ObtenirNetBase(0)).empty());

    // The 108-byte layout below 14.0.99.0; 206 bytes a row when written.
    QByteArray a(108, '\0');
    EcrireU32Test(a, 0, 3);
    EcrireAnsiTest(a, 4,
                   QByteArray("Lyc\xe9"
                              "e agricole"));
    auto ancienne = TNetEtablissementVS::CreerTable(*ObtenirNetBase(0), VersionTest(14, 0, 98, 0), -1);
    LireSectionTest(*ancienne, SectionTest(4, {a}));
    ASSERT_EQ(ancienne->Nombre(), 1u);
    EXPECT_EQ(ancienne->NomDEtablissementVS(ancienne->Handle()->XiListerNumeros(0).front()),
              QStringLiteral("Lycée agricole"));
    EXPECT_EQ(SectionDe(*ancienne).size(), 8 + 206);
}

// ---- Older layouts, from hand-built bytes ----

// An older scrambled string: 4 salt bytes, the text's bytes scrambled by 16-bit words.
QByteArray AncienBrouille(const QByteArray& texte) {
    QByteArray o(4, '\0');
    qToLittleEndian(std::uint32_t(0x1234567u), o.data());
    o += texte;
    Brouiller(o.data(), int(o.size()), 4, true);
    return o;
}

TEST_F(InfosProfesseurTest, OlderLayoutsRead) {
    const std::uint32_t zoe = Professeur(QStringLiteral("Durand"), QStringLiteral("Zoé"));
    const std::uint32_t leo = Professeur(QStringLiteral("Petit"), QStringLiteral("Léo"));
    const std::uint32_t identZoe = profs->IdentDeProfesseur(zoe);
    const std::uint32_t identLeo = profs->IdentDeProfesseur(leo);
    TNetDiscipline& disciplines = *HandlesDiscipline[0];
    std::uint32_t identDiscipline = 0;
    ASSERT_TRUE(disciplines.IdentDeNumero(disciplines.NumeroDisciplineVide(), identDiscipline));

    // 1500 layout: 344 bytes, the older scrambled login and password; the chosen password becomes a hash.
    QByteArray a(344, '\0');
    EcrireU32Test(a, 0, 1);
    EcrireU32Test(a, 4, identZoe);
    EcrireAnsiTest(a, 8, QByteArray("Martin"));
    EcrireAnsiTest(a, 39, QByteArray("3 rue Haute"));
    EcrireU32Test(a, 236, 4);
    EcrireU32Test(a, 256, identDiscipline);
    a[260] = 1;
    EcrireAnsiTest(a, 288, AncienBrouille("zdurand"));
    EcrireAnsiTest(a, 325, AncienBrouille("SECRET"));
    a[342] = 1;
    INetBaseTables& tables = *ObtenirNetBase(0);
    auto t1500 = TNetInfosProfesseur::CreerTable(tables, VersionTest(14, 0, 98, 0), -1);
    LireSectionTest(*t1500, SectionTest(2, {a}));
    ASSERT_EQ(t1500->Nombre(), 1u);
    const TArticleInfosProfesseur r1 = t1500->Article(t1500->Handle()->XiListerNumeros(0).front());
    EXPECT_EQ(r1.Professeur, zoe);
    EXPECT_EQ(r1.NomJeuneFille.VersChaine(), QStringLiteral("Martin"));
    EXPECT_EQ(r1.EchelonGrade, 4u);
    EXPECT_EQ(r1.Support, 1);
    EXPECT_EQ(CodeVersTexte(r1.Login), QStringLiteral("ZDURAND"));
    EXPECT_TRUE(EstMotDePasseHache(r1.MotDePasseInternet));
    EXPECT_TRUE(
        VerifierMotDePasse(r1.MotDePasseInternet, QStringLiteral("secret"))); // case ignored, as before

    // 1300 layout: 240 bytes, one address of 45 characters and a town by its name; a login is generated.
    QByteArray b(240, '\0');
    EcrireU32Test(b, 0, 1);
    EcrireU32Test(b, 4, identLeo);
    EcrireAnsiTest(b, 39, QByteArray("Residence des Tilleuls, bat. C, esc. 2 - 4e g"));
    EcrireAnsiTest(b, 106, QByteArray("Valence"));
    EcrireU32Test(b, 204, identDiscipline);
    auto t1300 = TNetInfosProfesseur::CreerTable(tables, VersionTest(12, 5, 0, 0), -1);
    LireSectionTest(*t1300, SectionTest(2, {b}));
    ASSERT_EQ(t1300->Nombre(), 1u);
    const TArticleInfosProfesseur r3 = t1300->Article(t1300->Handle()->XiListerNumeros(0).front());
    EXPECT_EQ(r3.Professeur, leo);
    EXPECT_EQ(r3.Adresse1.VersChaine(), QStringLiteral("Residence des Tilleuls, bat. C"));
    EXPECT_EQ(r3.Adresse2.VersChaine(), QStringLiteral(", esc. 2 - 4e g"));
    ASSERT_NE(r3.Ville, 0u);
    EXPECT_EQ(HandlesVille[0]->LibelleDeVille(r3.Ville), QStringLiteral("Valence"));
    EXPECT_EQ(CodeVersTexte(r3.Login), QStringLiteral("PETIT"));
    EXPECT_EQ(MotDePasseVersTexte(r3.MotDePasseInternet).size(), LongueurMotDePasseInternet);
}

} // namespace cas_WinInfosProfesseurTest
