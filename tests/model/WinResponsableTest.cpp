// The responsibles, student links and kinships as tables: the current record layouts, the older layouts
// read from hand-built bytes (passwords included), the verifiers and their repairs, the composed names
// and the private identifier.
#include "model/eleves/WinResponsable.h"
#include "model/eleves/OrdresZEF_Responsable.h"
#include "model/eleves/OrdresZEF_ResponsablesEleve.h"
#include "model/eleves/WinResponsablesEleve.h"

#include "BaseReferentielsTest.h"

#include "database/Cryptage.h"
#include "model/eleves/WinProfession.h"
#include "model/eleves/WinRelationProfessionSituation.h"
#include "model/eleves/WinSituation.h"
#include "model/eleves/WinVille.h"

#include <gtest/gtest.h>

namespace cas_WinResponsableTest {

using R = TArticleResponsable;

// A stand-in for the student table: what the links read of it is that a student exists.
class TNetEleveFactice : public TNetTableEntite<TArticleReferenceTest> {
public:
    explicit TNetEleveFactice(INetBaseTables& base)
        : TNetTableEntite(base, DescriptionReferenceTest(QStringLiteral("ELEVE"))) {
        CreerXi();
    }
    std::uint32_t Ajouter(const QString& nom) {
        TArticleReferenceTest a{};
        a.Nom = nom;
        std::uint32_t n = 0;
        CreerArticle(a, n);
        return n;
    }
};

class ResponsableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ChangerLangueTest(TextesReferentiels);
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
    }
    static void TearDownTestSuite() {
        ChangerLangueTest({});
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Interactif);
    }

    BaseReferentiels base;
    TNetCivilite* civilites = nullptr;
    TNetResponsable* table = nullptr;
    TNetEleveFactice* eleves = nullptr;
    TNetLienParente* parentes = nullptr;
    TNetResponsablesEleve* liens = nullptr;

    void SetUp() override {
        civilites = &base.Ajouter(TNetCivilite::CreerTable(base, VersionProgramme(), -1));
        table = &base.Ajouter(TNetResponsable::CreerTable(base, VersionProgramme(), -1));
        eleves = &base.Ajouter(std::make_unique<TNetEleveFactice>(base));
        parentes = &base.Ajouter(TNetLienParente::CreerTable(base, VersionProgramme(), -1));
        liens = &base.Ajouter(TNetResponsablesEleve::CreerTable(base, VersionProgramme(), -1));
        base.CreerArticlesParDefaut();
    }
    void TearDown() override {
        DefinirGestionCiviliteResponsables(true);
        DefinirTirageIdPrvResponsable({});
    }
    std::uint32_t Civilite(ECiviliteParDefaut code) { return civilites->NumeroCiviliteParDefaut(code); }
    R Modele(const QString& nom, const QString& prenoms, const QString& adresse, std::uint32_t civilite) {
        R a;
        table->InitialiserArticleResponsable(a);
        a.Nom = nom;
        a.Prenoms = prenoms;
        a.Adresse1 = adresse;
        a.Civilite = civilite;
        return a;
    }
    std::uint32_t Creer(const R& a, IResultat* resultat = nullptr) {
        auto ordre = OrdresResponsable(*table).CreerSurModele(a, ModeFaire);
        const IResultat r = ordre->Executer();
        if (resultat != nullptr) *resultat = r;
        return ordre->GetArticleCree();
    }
};

TEST_F(ResponsableTest, DispositionCouranteDe667Octets) {
    R a = Modele(QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("1 rue Haute"),
                 Civilite(ECiviliteParDefaut::Mme));
    a.CodePostal = QStringLiteral("25000");
    a.EMail = QStringLiteral("lea@exemple.fr");
    a.SeulResponsable = true;
    a.AutreTelephone = QStringLiteral("0381000000");
    a.AvecSMS = true;
    a.NbEnfantsACharge = 3;
    a.NbEnfantsACharge2ndDeg = 2;
    a.EstDelegue = true;
    a.AdressePrivee = true;
    a.IdPrv = 4242;
    const std::uint32_t n = Creer(a);
    ASSERT_NE(n, 0u);
    const QByteArray section = SectionDe(*table);
    ASSERT_EQ(section.size(), 8 + 667);
    const QByteArray o = section.mid(8);
    EXPECT_EQ(LireU32Test(o, 0), table->IdentDeResponsable(n));
    EXPECT_EQ(LireChaineTest(o, 4), QStringLiteral("Martin"));
    EXPECT_EQ(LireChaineTest(o, 46), QStringLiteral("Léa"));
    EXPECT_EQ(LireChaineTest(o, 98), QStringLiteral("1 rue Haute"));
    EXPECT_EQ(LireChaineTest(o, 362), QStringLiteral("25000"));
    EXPECT_EQ(LireChaineTest(o, 382), QStringLiteral("lea@exemple.fr"));
    EXPECT_EQ(o.at(484), 1);
    EXPECT_EQ(o.at(485), 0);
    EXPECT_EQ(o.mid(486, 28), QByteArray(28, '\0'));
    EXPECT_EQ(LireChaineTest(o, 598), QStringLiteral("0381000000"));
    EXPECT_EQ(LireU32Test(o, 640), civilites->IdentDeCivilite(a.Civilite));
    EXPECT_EQ(o.at(652), 1);
    EXPECT_EQ(LireU32Test(o, 653), 3u);
    EXPECT_EQ(LireU32Test(o, 657), 2u);
    EXPECT_EQ(o.at(661), 1);
    EXPECT_EQ(o.at(662), 1);
    EXPECT_EQ(LireU32Test(o, 663), 4242u);
    // Read back, the same record.
    TNetResponsable& relue = base.Remplacer(TNetResponsable::CreerTable(base, VersionProgramme(), -1));
    LireSectionTest(relue, section);
    const R b = relue.Article(relue.NumeroResponsableDIdent(LireU32Test(o, 0)));
    EXPECT_EQ(b.Nom, a.Nom);
    EXPECT_EQ(b.EMail, a.EMail);
    EXPECT_EQ(b.Civilite, a.Civilite);
    EXPECT_EQ(b.IdPrv, 4242);
    EXPECT_EQ(b.NbEnfantsACharge, 3);
    EXPECT_TRUE(b.EstDelegue && b.AdressePrivee && b.AvecSMS && b.SeulResponsable);
}

// An older record: the fields written at the offsets of its layout (-1: the layout has none).
struct CasAncienResponsable {
    TypeVersion Version;
    int Taille;
    int Adresse2, Adresse3, CodePostal, Ville, Pays, EMail, Seul, MotDePasse, Telephone, Portable;
    int AutreTelephone, Civilite, Situation, AvecSMS, Enfants, Delegue, IdPrv;
    bool SituationGardee;
};

TEST_F(ResponsableTest, CinqDispositionsAnciennes) {
    // Reference tables the old records name.
    TNetVille& villes = base.Ajouter(TNetVille::CreerTable(base, VersionProgramme(), -1));
    TArticleVille v{};
    TNetVille::InitialiserArticleVille(v);
    v.Libelle = QStringLiteral("Besançon");
    std::uint32_t ville = 0;
    ASSERT_EQ(villes.CreerArticle(v, ville), nullptr);
    const std::uint32_t mme = Civilite(ECiviliteParDefaut::Mme);
    const QString secret = QStringLiteral("SECRET");
    // The older scrambled password: a salt and the text, scrambled after the salt.
    QByteArray motDePasse(16, '\0');
    EcrireU32Test(motDePasse, 0, 0x1234567u);
    for (int i = 0; i < secret.size(); ++i)
        motDePasse[4 + i] = char(secret[i].unicode());
    Brouiller(motDePasse.data(), 16, 4, true);

    const CasAncienResponsable cas[] = {
        {VersionTest(11, 5),
         240,
         77,
         -1,
         103,
         112,
         -1,
         116,
         167,
         169,
         185,
         206,
         -1,
         228,
         232,
         -1,
         -1,
         -1,
         -1,
         false},
        {VersionTest(12, 5),
         264,
         77,
         -1,
         103,
         112,
         -1,
         116,
         167,
         169,
         185,
         206,
         227,
         248,
         252,
         260,
         -1,
         -1,
         -1,
         false},
        {VersionTest(13, 5),
         348,
         84,
         117,
         183,
         192,
         196,
         200,
         251,
         253,
         269,
         290,
         311,
         332,
         -1,
         344,
         -1,
         -1,
         -1,
         false},
        {VersionTest(14, 0, 1),
         360,
         84,
         117,
         183,
         192,
         196,
         200,
         251,
         253,
         269,
         290,
         311,
         332,
         336,
         344,
         348,
         356,
         -1,
         true},
        {VersionTest(14, 0, 50),
         364,
         84,
         117,
         183,
         192,
         196,
         200,
         251,
         253,
         269,
         290,
         311,
         332,
         336,
         344,
         348,
         356,
         360,
         true},
    };
    for (const CasAncienResponsable& c : cas) {
        SCOPED_TRACE(c.Taille);
        QByteArray ancien(c.Taille, '\0');
        EcrireU32Test(ancien, 0, 12);
        EcrireAnsiTest(ancien, 4, QByteArray("B\xc9RAUD"));
        EcrireAnsiTest(ancien, 25, QByteArray("Zo\xe9"));
        EcrireAnsiTest(ancien, 51, QByteArray("1 rue Haute"));
        EcrireAnsiTest(ancien, c.Adresse2, QByteArray("B\xe2timent C"));
        if (c.Adresse3 >= 0) EcrireAnsiTest(ancien, c.Adresse3, QByteArray("Escalier 2"));
        EcrireAnsiTest(ancien, c.CodePostal, QByteArray("25000"));
        EcrireU32Test(ancien, c.Ville, villes.IdentDeVille(ville));
        EcrireAnsiTest(ancien, c.EMail, QByteArray("zoe@exemple.fr"));
        ancien[c.Seul] = 1;
        ancien.replace(c.MotDePasse, 16, motDePasse);
        EcrireAnsiTest(ancien, c.Telephone, QByteArray("0381"));
        EcrireAnsiTest(ancien, c.Portable, QByteArray("0681"));
        if (c.AutreTelephone >= 0) EcrireAnsiTest(ancien, c.AutreTelephone, QByteArray("0999"));
        EcrireU32Test(ancien, c.Civilite, civilites->IdentDeCivilite(mme));
        if (c.AvecSMS >= 0) ancien[c.AvecSMS] = 1;
        if (c.Enfants >= 0) EcrireU32Test(ancien, c.Enfants, 4);
        if (c.Delegue >= 0) ancien[c.Delegue] = 1;
        if (c.IdPrv >= 0) EcrireU32Test(ancien, c.IdPrv, 77);
        TNetResponsable& lue = base.Remplacer(TNetResponsable::CreerTable(base, c.Version, -1));
        LireSectionTest(lue, SectionTest(12, {ancien}));
        const std::uint32_t n = lue.NumeroResponsableDIdent(12);
        ASSERT_NE(n, 0u);
        const R a = lue.Article(n);
        EXPECT_EQ(a.Nom.VersChaine(), QStringLiteral("BÉRAUD"));
        EXPECT_EQ(a.Prenoms.VersChaine(), QStringLiteral("Zoé"));
        EXPECT_EQ(a.Adresse1.VersChaine(), QStringLiteral("1 rue Haute"));
        EXPECT_EQ(a.Adresse2.VersChaine(), QStringLiteral("Bâtiment C"));
        EXPECT_EQ(a.Adresse3.VersChaine(), c.Adresse3 >= 0 ? QStringLiteral("Escalier 2") : QString());
        EXPECT_EQ(a.CodePostal.VersChaine(), QStringLiteral("25000"));
        EXPECT_EQ(a.Ville, ville);
        EXPECT_EQ(a.EMail.VersChaine(), QStringLiteral("zoe@exemple.fr"));
        EXPECT_TRUE(a.SeulResponsable);
        EXPECT_FALSE(a.DestinataireBulletin);
        EXPECT_EQ(a.Telephone.VersChaine(), QStringLiteral("0381"));
        EXPECT_EQ(a.TelephonePortable.VersChaine(), QStringLiteral("0681"));
        EXPECT_EQ(a.AutreTelephone.VersChaine(), c.AutreTelephone >= 0 ? QStringLiteral("0999") : QString());
        EXPECT_EQ(a.Civilite, mme);
        EXPECT_EQ(a.Situation, 0u);
        EXPECT_EQ(a.Profession, 0u);
        EXPECT_EQ(a.AvecSMS, c.AvecSMS >= 0);
        EXPECT_EQ(a.NbEnfantsACharge, c.Enfants >= 0 ? 4 : 0);
        EXPECT_EQ(a.EstDelegue, c.Delegue >= 0);
        EXPECT_EQ(a.IdPrv, c.IdPrv >= 0 ? 77 : -1);
        // The older password is kept only as its hash, which still checks (letter case ignored, as the
        // older form was).
        EXPECT_TRUE(EstMotDePasseHache(a.MotDePasse));
        EXPECT_TRUE(VerifierMotDePasse(a.MotDePasse, QStringLiteral("secret")));
        EXPECT_FALSE(VerifierMotDePasse(a.MotDePasse, QStringLiteral("autre")));
        table = &lue;
    }
    EXPECT_EQ(DescriptionResponsable()->FormatPourVersion(VersionTest(14, 0, 99)), 0);
}

TEST_F(ResponsableTest, LaPassePhraseEstUnMotDePasseVideEtUneCiviliteAbsenteEstRefusee) {
    QByteArray ancien(364, '\0');
    EcrireU32Test(ancien, 0, 5);
    EcrireAnsiTest(ancien, 4, QByteArray("SANS"));
    // The built-in pass phrase in place of an empty password.
    const QByteArray phrase = ConstantesBrouillage().PassePhrase.toLatin1().left(12);
    QByteArray motDePasse(16, '\0');
    motDePasse.replace(4, phrase.size(), phrase);
    Brouiller(motDePasse.data(), 16, 4, true);
    ancien.replace(253, 16, motDePasse);
    EcrireU32Test(ancien, 332, civilites->IdentDeCivilite(Civilite(ECiviliteParDefaut::M)));
    TNetResponsable& lue = base.Remplacer(TNetResponsable::CreerTable(base, VersionTest(14, 0, 50), -1));
    LireSectionTest(lue, SectionTest(5, {ancien}));
    EXPECT_TRUE(EstMotDePasseVide(lue.Article(lue.NumeroResponsableDIdent(5)).MotDePasse));
    // Without a civility the record is refused.
    EcrireU32Test(ancien, 332, 0);
    TNetResponsable& refusee = base.Remplacer(TNetResponsable::CreerTable(base, VersionTest(14, 0, 50), -1));
    EXPECT_ANY_THROW(LireSectionTest(refusee, SectionTest(5, {ancien})));
}

TEST_F(ResponsableTest, UnNombreDArticlesDemesureEstRefuseSansAllouer) {
    QByteArray section = SectionTest(1, {});
    EcrireU32Test(section, 4, 0x7FFFFFFFu);
    TNetResponsable& lue = base.Remplacer(TNetResponsable::CreerTable(base, VersionProgramme(), -1));
    EXPECT_ANY_THROW(LireSectionTest(lue, section));
    EXPECT_EQ(lue.Nombre(), 0u);
}

TEST_F(ResponsableTest, LesNomsComposesEtLaCivilite) {
    const std::uint32_t mme = Civilite(ECiviliteParDefaut::Mme);
    const std::uint32_t a = Creer(Modele(QStringLiteral("Martin"), QStringLiteral("Léa"), QString(), mme));
    const std::uint32_t b = Creer(
        Modele(QStringLiteral("Durand"), QStringLiteral("Max"), QString(), civilites->NumeroCiviliteVide()));
    EXPECT_EQ(table->NomCompletDeResponsable(a), QStringLiteral("Mme Léa Martin"));
    EXPECT_EQ(table->NomPrenomsDeResponsable(a), QStringLiteral("Mme Martin Léa"));
    EXPECT_EQ(table->CiviliteNomDeResponsable(a), QStringLiteral("Mme Martin"));
    // The blank civility: no leading blank in the surname-first form only.
    EXPECT_EQ(table->NomPrenomsDeResponsable(b), QStringLiteral("Durand Max"));
    EXPECT_EQ(table->NomCompletDeResponsable(b), QStringLiteral(" Max Durand"));
    DefinirGestionCiviliteResponsables(false);
    EXPECT_EQ(table->NomCompletDeResponsable(a), QStringLiteral(" Léa Martin"));
    EXPECT_EQ(table->CiviliteNomDeResponsable(a), QStringLiteral(" Martin"));
    EXPECT_EQ(table->NomCompletDeResponsable(999), QString());
    table->Handle()->XiLire(a);
    EXPECT_EQ(table->DumpResponsableCourant((1u << 0) | (1u << 2) | (1u << 17), {}, 0, false, false),
              QStringLiteral("Responsable : N°%1; Nom = 'Martin'; MotDePasse = '';").arg(a));
}

TEST_F(ResponsableTest, LesVerificateursReparentOuSuppriment) {
    const std::uint32_t mme = Civilite(ECiviliteParDefaut::Mme);
    const std::uint32_t n = Creer(Modele(QStringLiteral("Martin"), QStringLiteral("Léa"), QString(), mme));
    table->Handle()->XiLire(n);
    // Accepted by the order, then repaired at the verification.
    ASSERT_EQ(OrdresResponsable(*table).Modifier(&R::Civilite, 0u, ModeFaire)->Executer(), nullptr);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    IResultat r = table->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString dump = QStringLiteral("Responsable : N°%1;").arg(n);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("NumeroCivilite incorrect pour le Responsable ") + dump +
                                   QStringLiteral("\r\nCorrection NumeroCivilite pour le Responsable ") +
                                   dump);
    EXPECT_EQ(table->Article(n).Civilite, civilites->NumeroCiviliteVide());
    EXPECT_EQ(table->VerifierDonnee(&options), nullptr);

    // Blanks around the key: trimmed, with a suffix while the trimmed key is held.
    R blanc =
        Modele(QStringLiteral(" Martin"), QStringLiteral("Léa"), QString(), civilites->NumeroCiviliteVide());
    std::uint32_t m = 0;
    ASSERT_EQ(table->CreerArticle(blanc, m), nullptr);
    EXPECT_FALSE(table->VerifierClesUniquesResponsables(options));
    EXPECT_EQ(table->Article(m).Nom.VersChaine(), QStringLiteral("Martin_1"));
    EXPECT_EQ(table->Article(m).Prenoms.VersChaine(), QStringLiteral("Léa_1"));
    EXPECT_EQ(table->Article(m).Adresse1.VersChaine(), QStringLiteral("_1"));
    EXPECT_TRUE(table->VerifierClesUniquesResponsables(options));
}

TEST_F(ResponsableTest, LeLienSansResponsableOuSansEleveEstSupprime) {
    const std::uint32_t e = eleves->Ajouter(QStringLiteral("Élève"));
    const std::uint32_t resp = Creer(Modele(QStringLiteral("Martin"), QStringLiteral("Léa"), QString(),
                                            Civilite(ECiviliteParDefaut::Mme)));
    TArticleResponsablesEleve l{};
    l.Eleve = e;
    l.Responsable1 = resp;
    l.LienParente2 = 77; // no such kinship
    std::uint32_t lien = 0;
    ASSERT_EQ(liens->CreerArticle(l, lien), nullptr);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    IResultat r = liens->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->GetMessage().startsWith(
        QStringLiteral("NumeroLienParente2 incorrect pour le ResponsablesEleve ")));
    EXPECT_EQ(liens->Article(lien).LienParente2, 0u);
    EXPECT_EQ(liens->Article(lien).Responsable1, resp);
    // Without a responsible the link goes.
    liens->Handle()->XiLire(lien);
    ASSERT_EQ(OrdresResponsablesEleve(*liens)
                  .Modifier(&TArticleResponsablesEleve::Responsable1, 0u, ModeFaire)
                  ->Executer(),
              nullptr);
    r = liens->VerifierDonnee(&options);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->GetMessage().contains(QStringLiteral("Suppression du ResponsablesEleve")));
    EXPECT_FALSE(liens->LienExiste(lien));
}

TEST_F(ResponsableTest, LesDispositionsAnciennesDesLiensEtDesParentes) {
    const std::uint32_t e = eleves->Ajouter(QStringLiteral("Élève"));
    const std::uint32_t r1 =
        Creer(Modele(QStringLiteral("Un"), QString(), QString(), Civilite(ECiviliteParDefaut::M)));
    const std::uint32_t r2 =
        Creer(Modele(QStringLiteral("Deux"), QString(), QString(), Civilite(ECiviliteParDefaut::Mme)));
    std::uint32_t identEleve = 0;
    ASSERT_TRUE(eleves->IdentDeNumero(e, identEleve));
    // Kinships of 60 bytes, ANSI texts.
    QByteArray mere(60, '\0');
    EcrireU32Test(mere, 0, 3);
    EcrireAnsiTest(mere, 4, QByteArray("M\xe8re"));
    EcrireAnsiTest(mere, 45, QByteArray("M"));
    EcrireAnsiTest(mere, 56, QByteArray("2"));
    TNetLienParente& parentesLues =
        base.Remplacer(TNetLienParente::CreerTable(base, VersionTest(14, 0, 2), -1));
    LireSectionTest(parentesLues, SectionTest(3, {mere}));
    ASSERT_EQ(parentesLues.Nombre(), 1u);
    const TArticleLienParente k = parentesLues.Article(parentesLues.Handle()->XiListerNumeros(0).front());
    EXPECT_EQ(k.LibelleLong.VersChaine(), QStringLiteral("Mère"));
    EXPECT_EQ(k.LibelleCourt.VersChaine(), QStringLiteral("M"));
    EXPECT_EQ(k.CodeGEP.VersChaine(), QStringLiteral("2"));

    struct Cas {
        TypeVersion Version;
        int Taille, R1, R1C, L1, R2, R2C, L2, Eleve, Separees;
    };
    const Cas cas[] = {
        {VersionTest(13, 5), 44, 20, 24, -1, 28, 32, -1, 36, 40},
        {VersionTest(14, 0, 2), 40, 8, 16, 12, 20, 28, 24, 32, 36},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Taille);
        QByteArray ancien(c.Taille, '\0');
        EcrireU32Test(ancien, 0, 9);
        EcrireU32Test(ancien, 4, 1234);
        EcrireU32Test(ancien, c.R1, table->IdentDeResponsable(r1));
        ancien[c.R1C] = 1;
        EcrireU32Test(ancien, c.R2, table->IdentDeResponsable(r2));
        if (c.L1 >= 0) EcrireU32Test(ancien, c.L1, 3);
        if (c.L2 >= 0) EcrireU32Test(ancien, c.L2, 3);
        EcrireU32Test(ancien, c.Eleve, identEleve);
        ancien[c.Separees] = 1;
        TNetResponsablesEleve& lus = base.Remplacer(TNetResponsablesEleve::CreerTable(base, c.Version, -1));
        LireSectionTest(lus, SectionTest(9, {ancien}));
        ASSERT_EQ(lus.Nombre(), 1u);
        TArticleResponsablesEleve a;
        ASSERT_NE(lus.NumeroEtLienDEleve(e, a), 0u);
        EXPECT_EQ(a.NumeroEREGEP, 1234u);
        EXPECT_EQ(a.Responsable1, r1);
        EXPECT_TRUE(a.Responsable1Convoque);
        EXPECT_EQ(a.Responsable2, r2);
        EXPECT_FALSE(a.Responsable2Convoque);
        EXPECT_EQ(a.LienParente1, c.L1 >= 0 ? parentesLues.Handle()->XiListerNumeros(0).front() : 0u);
        EXPECT_EQ(a.LienParente2, a.LienParente1);
        EXPECT_TRUE(a.RencontresSeparees);
        EXPECT_EQ(lus.NombreDeRencontresDEleve(e), 2);
        // Written back in the current 31-byte layout.
        const QByteArray o = SectionDe(lus).mid(8);
        ASSERT_EQ(o.size(), 31);
        EXPECT_EQ(LireU32Test(o, 8), table->IdentDeResponsable(r1));
        EXPECT_EQ(LireU32Test(o, 26), identEleve);
        EXPECT_EQ(o.at(30), 1);
    }
}

TEST_F(ResponsableTest, LIdentifiantPriveExporte) {
    R a =
        Modele(QStringLiteral("Martin"), QStringLiteral("Léa"), QString(), Civilite(ECiviliteParDefaut::Mme));
    a.IdPrv = 123456;
    const std::uint32_t n = Creer(a);
    R b = Modele(QStringLiteral("Durand"), QStringLiteral("Max"), QString(), Civilite(ECiviliteParDefaut::M));
    b.IdPrv = 4567;
    const std::uint32_t m = Creer(b);
    EXPECT_EQ(TResponsable::IdPrvExporte(*table, table->Article(m), m, true), 4567);
    EXPECT_EQ(TResponsable::IdPrvExporte(*table, table->Article(n), n, false), 23456);
    // -1: the record's Ident when free; taken, drawn.
    R c = Modele(QStringLiteral("Petit"), QString(), QString(), Civilite(ECiviliteParDefaut::M));
    const std::uint32_t p = Creer(c);
    const R lu = table->Article(p);
    EXPECT_EQ(TResponsable::IdPrvExporte(*table, lu, p, false), std::int32_t(lu.Ident));
    std::vector<std::int32_t> tirages = {4567, 23456, 888};
    DefinirTirageIdPrvResponsable([&tirages] {
        const std::int32_t t = tirages.front();
        tirages.erase(tirages.begin());
        return t;
    });
    R d = lu;
    d.IdPrv = 100000 + 4567; // held by m as a short one
    EXPECT_EQ(TResponsable::IdPrvExporte(*table, d, p, true), 888);
    EXPECT_EQ(table->Article(p).IdPrv, 100888);
}

TEST_F(ResponsableTest, UnePaireProfessionSituationDUnFichierAncien) {
    TNetProfession& professions = base.Ajouter(TNetProfession::CreerTable(base, VersionProgramme(), -1));
    TNetSituation& situations = base.Ajouter(TNetSituation::CreerTable(base, VersionProgramme(), -1));
    TArticleProfession p;
    TNetProfession::InitialiserArticle(p);
    p.LibelleLong = QStringLiteral("Cadre");
    std::uint32_t profession = 0, situation = 0;
    ASSERT_EQ(professions.CreerArticle(p, profession), nullptr);
    p.LibelleLong = QStringLiteral("Actif");
    ASSERT_EQ(situations.CreerArticle(p, situation), nullptr);
    std::uint32_t identP = 0, identS = 0;
    ASSERT_TRUE(professions.IdentDeNumero(profession, identP));
    ASSERT_TRUE(situations.IdentDeNumero(situation, identS));
    QByteArray ancien(12, '\0');
    EcrireU32Test(ancien, 0, 4);
    EcrireU32Test(ancien, 4, identP);
    EcrireU32Test(ancien, 8, identS);
    TNetRelationProfessionSituation& paires =
        base.Ajouter(TNetRelationProfessionSituation::CreerTable(base, VersionTest(14, 0, 2), -1));
    LireSectionTest(paires, SectionTest(4, {ancien}));
    EXPECT_TRUE(paires.RelationProfessionSituationExiste(profession, situation));
    EXPECT_EQ(SectionDe(paires).mid(8), ancien);
    // An ident that names no situation is refused.
    EcrireU32Test(ancien, 8, 777);
    TNetRelationProfessionSituation& refusees =
        base.Remplacer(TNetRelationProfessionSituation::CreerTable(base, VersionProgramme(), -1));
    EXPECT_ANY_THROW(LireSectionTest(refusees, SectionTest(4, {ancien})));
}

TEST_F(ResponsableTest, LesLongueursLuesSontBornees) {
    const std::uint32_t identM = civilites->IdentDeCivilite(Civilite(ECiviliteParDefaut::M));
    // An older record whose last text claims 255 bytes: cut to its 20 characters, nothing read beyond.
    QByteArray ancien(240, 'x');
    EcrireU32Test(ancien, 0, 7);
    EcrireAnsiTest(ancien, 4, QByteArray("NOM"));
    EcrireAnsiTest(ancien, 25, QByteArray());
    EcrireAnsiTest(ancien, 51, QByteArray());
    ancien[206] = char(255);
    EcrireU32Test(ancien, 112, 0);
    EcrireU32Test(ancien, 228, identM);
    EcrireU32Test(ancien, 232, 0);
    EcrireU32Test(ancien, 236, 0);
    TNetResponsable& lue = base.Remplacer(TNetResponsable::CreerTable(base, VersionTest(11), -1));
    LireSectionTest(lue, SectionTest(7, {ancien}));
    const R a = lue.Article(lue.NumeroResponsableDIdent(7));
    EXPECT_EQ(a.TelephonePortable.VersChaine(), QString(20, QLatin1Char('x')));
    table = &lue;
    // A current record whose surname claims 65535 units: never more than its 20.
    R modele = Modele(QStringLiteral("Martin"), QString(), QString(), Civilite(ECiviliteParDefaut::M));
    Creer(modele);
    QByteArray section = SectionDe(*table);
    section[8 + 4] = char(0xFF);
    section[8 + 5] = char(0xFF);
    TNetResponsable& relue = base.Remplacer(TNetResponsable::CreerTable(base, VersionProgramme(), -1));
    try {
        LireSectionTest(relue, section);
        for (std::uint32_t n : relue.Handle()->XiListerNumeros(0))
            EXPECT_LE(relue.Article(n).Nom.VersChaine().size(), 20);
    } catch (const std::exception&) {
        // Refused as a bad file: the base that reads it does not open.
    }
}

} // namespace cas_WinResponsableTest
