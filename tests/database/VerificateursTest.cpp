#include "database/Verificateurs.h"

#include "database/TableNet.h"

#include <gtest/gtest.h>

namespace cas_VerificateursTest {

TEST(OptionsVerification, TextsAndStoredForm) {
    EXPECT_EQ(TexteOptionsVerification(OptionsVerificationParDefaut),
              QStringLiteral("[OV_AvecCorrection,OV_AvecTrace..OV_AvecMessage]"));
    EXPECT_EQ(TexteOptionsVerification(0), QStringLiteral("[]"));
    EXPECT_EQ(TexteOptionsVerification(0x13),
              QStringLiteral("[OV_AvecCorrection..OV_ArretSurErreur,Inconnu]"));
    EXPECT_EQ(NomGroupeVerification(1), QStringLiteral("OV_Partielle"));
    EXPECT_EQ(NomGroupeVerification(2), QStringLiteral("Inconnu"));
    EXPECT_EQ(OptionsVerificationDepuisCardinal(0x1234050D), 13);
}

// A verifiable child that fails when told to, and records the options it was given.
class Enfant : public TCustomVerifiable {
public:
    bool echoue = false;
    bool arrete = false;
    int appels = 0;
    TEnsembleOptionsVerification recues = 0;
    IResultat Verifier(TOptionsVerification* o) override {
        ++appels;
        recues = o->Options;
        if (arrete) o->Arret = true;
        return echoue ? std::make_shared<TErreur>(QStringLiteral("échec")) : nullptr;
    }
};

TEST(CustomVerifiable, ChildrenRunWithTheAllowedOptions) {
    TCustomVerifiable racine;
    Enfant a;
    Enfant b;
    racine.AjouterEnfant(a);
    racine.AjouterEnfant(b);
    int activations = 0;
    racine.EvenementActivation = [&](TCustomVerifiable&) { ++activations; };

    TOptionsVerification o(OV_Globale,
                           OptionVerification(OV_AvecCorrection) | OptionVerification(OV_ArretSurErreur));
    EXPECT_EQ(racine.Verifier(&o), nullptr);
    EXPECT_EQ(a.recues, OptionVerification(OV_AvecCorrection)); // what the object allows and was asked
    EXPECT_EQ(b.appels, 1);

    // A failing child: its result under the head, the object switches itself off.
    a.echoue = true;
    racine.ActiverOptions(OV_Globale, OptionVerification(OV_ArretSurErreur));
    EXPECT_TRUE(AOptionVerification(b.GetOptions(OV_Globale), OV_ArretSurErreur)); // passed on to children
    const IResultat r = racine.Verifier(&o);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("TCustomVerifiable.Verifier"));
    EXPECT_EQ(r->NombreResultats(), 1);
    EXPECT_EQ(b.appels, 1); // stopped at the first failure
    EXPECT_FALSE(racine.GetVerificationActive());
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(racine.Verifier(&o), nullptr);

    // A child asking to stop stops the others and the caller.
    racine.SetVerificationActive(true);
    a.echoue = false;
    a.arrete = true;
    TOptionsVerification p(OV_Partielle, OptionsVerificationParDefaut);
    EXPECT_EQ(racine.Verifier(&p), nullptr);
    EXPECT_TRUE(p.Arret);
    EXPECT_EQ(b.appels, 1);
    EXPECT_EQ(racine.Verifier(&p), nullptr); // already stopped: nothing runs
    EXPECT_EQ(a.appels, 3);
}

TEST(CustomVerifiable, Trace) {
    TCustomVerifiable v;
    TTraceurTexte traceur;
    const QString texte = v.Tracer(0, &traceur);
    EXPECT_TRUE(texte.contains(QStringLiteral("TCustomVerifiable")));
    EXPECT_TRUE(texte.contains(QStringLiteral("VerificationActive")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Options [OV_Partielle]")));
    EXPECT_TRUE(texte.contains(QStringLiteral("[OV_AvecCorrection,OV_AvecTrace..OV_AvecMessage]")));
    v.SetTracable(false);
    EXPECT_TRUE(v.Tracer(0, &traceur).isEmpty());
}

// ---- A table and its verifiers ----

struct TArticleEtage {
    std::uint32_t Ident;
    std::int32_t Etages;
};

class BaseVerif : public INetBaseTables {
public:
    bool EstDansEtat(int) const override { return false; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString&) override { return nullptr; }
};

// Floors must not be negative.
class TVerificateurEtagesDeEtage : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        const auto* a = static_cast<const TArticleEtage*>(Table()->Handle()->Tampon());
        return a->Etages < 0 ? ErreurArticle(QStringLiteral("Etages négatifs")) : nullptr;
    }
};

// Floors above 10 are brought back to 10.
class TVerificateurMaximumDeEtage : public TVerificationArticleCorrectionModification {
public:
    int vus = 0;
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        ++vus;
        const auto* a = static_cast<const TArticleEtage*>(Table()->Handle()->Tampon());
        return a->Etages > 10 ? ErreurArticle(QStringLiteral("Trop d'étages")) : nullptr;
    }

protected:
    void CorrigerValeursArticle(void* tampon) override { static_cast<TArticleEtage*>(tampon)->Etages = 10; }
};

std::shared_ptr<const TDescriptionTable> DescriptionEtage() {
    static const auto d = [] {
        TDeclarationTable<TArticleEtage> t(QStringLiteral("ETAGE"), QStringLiteral("TNetEtage"));
        t.Champ(QStringLiteral("Etages"), &TArticleEtage::Etages);
        t.FormatCourantCompact();
        t.Verificateur<TVerificateurEtagesDeEtage>().Verificateur<TVerificateurMaximumDeEtage>();
        return t.Construire();
    }();
    return d;
}

class TNetEtage : public TNetTableEntite<TArticleEtage> {
public:
    explicit TNetEtage(BaseVerif& base) : TNetTableEntite(base, DescriptionEtage()) {
        CreerXi();
        Initialiser();
    }
    bool refuserSuppression = false;

protected:
    void AvantModificationArticle(EGenreModification g, std::uint32_t n, void* t) override {
        TNetTableEntite::AvantModificationArticle(g, n, t);
        if (g == EGenreModification::Suppression && refuserSuppression)
            throw ExceptionZef(QStringLiteral("non"));
    }
};

class VerificationTable : public ::testing::Test {
protected:
    BaseVerif base;
    TNetEtage table{base};
    std::uint32_t n1 = 0, n2 = 0, n3 = 0;

    void SetUp() override {
        n1 = creer(2);
        n2 = creer(-1);
        n3 = creer(15);
    }
    std::uint32_t creer(std::int32_t etages) {
        TArticleEtage a{0, etages};
        std::uint32_t n = 0;
        EXPECT_EQ(table.CreerArticle(a, n), nullptr);
        return n;
    }
    QStringList lignes(const IResultat& r) const {
        return r ? r->GetMessage().split(QStringLiteral("\r\n")) : QStringList{};
    }
    TVerificateurMaximumDeEtage& maximum() const {
        return *static_cast<TVerificateurMaximumDeEtage*>(table.Verificateurs()[1]);
    }
};

TEST_F(VerificationTable, CorrectionRepairsOrDeletesAndSkipsTheOtherVerifiers) {
    ASSERT_EQ(table.Verificateurs().size(), 2u);
    TOptionsVerification o(OV_Globale, OptionVerification(OV_AvecCorrection));
    const QStringList l = lignes(table.VerifierDonnee(&o));
    const QStringList attendu = {
        QStringLiteral("Etages négatifs (Table TNetEtage ArticleNumero %1)").arg(n2),
        QStringLiteral("Suppression article effectuée (Table TNetEtage ArticleNumero %1)").arg(n2),
        QStringLiteral("Trop d'étages (Table TNetEtage ArticleNumero %1)").arg(n3),
        QStringLiteral("Modification article effectuée (Table TNetEtage ArticleNumero %1)").arg(n3),
    };
    EXPECT_EQ(l, attendu);
    EXPECT_FALSE(table.Handle()->XiExiste(n2));
    EXPECT_EQ(table.Article(n3).Etages, 10);
    EXPECT_EQ(maximum().vus, 2); // n1 and n3; never the deleted record
}

TEST_F(VerificationTable, WithoutCorrectionOneLinePerFailureAndNothingChanges) {
    TOptionsVerification o(OV_Globale, OptionVerification(OV_AvecMessage));
    EXPECT_EQ(lignes(table.VerifierDonnee(&o)).size(), 2);
    EXPECT_EQ(table.Nombre(), 3u);
    EXPECT_EQ(table.Article(n3).Etages, 15);
}

TEST_F(VerificationTable, StopOnErrorEndsWithOneLine) {
    TOptionsVerification o(OV_Globale,
                           OptionVerification(OV_AvecCorrection) | OptionVerification(OV_ArretSurErreur));
    table.Verifiable().ActiverOptions(OV_Globale, OptionVerification(OV_ArretSurErreur));
    EXPECT_EQ(lignes(table.VerifierDonnee(&o)).size(), 1);
    EXPECT_EQ(table.Nombre(), 3u);
}

TEST_F(VerificationTable, FilterIgnoredRecordsAreNeverSeen) {
    maximum().Filtre = [&](std::uint32_t n, const void*) { return n == n3; };
    TOptionsVerification o(OV_Globale, OptionVerification(OV_AvecMessage));
    EXPECT_EQ(lignes(table.VerifierDonnee(&o)).size(), 1);
    EXPECT_EQ(maximum().vus, 2);
}

TEST_F(VerificationTable, PartialKindChecksOnceThenNothing) {
    TOptionsVerification o(OV_Partielle, OptionVerification(OV_AvecMessage));
    EXPECT_TRUE(table.VerifierDonnee(&o));
    EXPECT_FALSE(table.VerifierDonnee(&o));
    TOptionsVerification g(OV_Globale, OptionVerification(OV_AvecMessage));
    EXPECT_FALSE(table.VerifierDonnee(&g)); // the emptied cache is kept until a global verification
    EXPECT_TRUE(table.VerifierDonnee(&g));
}

TEST_F(VerificationTable, RefusedRepairIsReportedAndTheRecordStays) {
    table.refuserSuppression = true;
    TOptionsVerification o(OV_Globale, OptionVerification(OV_AvecCorrection));
    const QStringList l = lignes(table.VerifierDonnee(&o));
    EXPECT_TRUE(l.contains(
        QStringLiteral("Suppression article impossible (Table TNetEtage ArticleNumero %1)").arg(n2)));
    EXPECT_TRUE(table.Handle()->XiExiste(n2));
}

TEST_F(VerificationTable, VerifyWithOneVerifierAloneAndTableRoutine) {
    TVerificateurEtagesDeEtage seul;
    TOptionsVerification o(OV_Globale, OptionVerification(OV_AvecMessage));
    EXPECT_EQ(lignes(table.VerifierAvec(&o, seul)).size(), 1);
    EXPECT_EQ(table.Verificateurs().size(), 2u);
    EXPECT_EQ(maximum().vus, 0);

    bool corriger = true;
    table.RoutineVerificationTable = [&](TNetXiZEF&, bool c, bool) {
        corriger = c;
        return false;
    };
    const IResultat r = table.VerifierDonnee(&o);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("ETAGE"));
    EXPECT_FALSE(corriger);

    table.DesactiverVerification();
    table.RoutineVerificationTable = nullptr;
    EXPECT_FALSE(table.VerifierDonnee(&o));
}

} // namespace cas_VerificateursTest
