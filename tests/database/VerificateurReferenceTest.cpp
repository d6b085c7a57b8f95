#include "database/VerificateurReference.h"

#include "database/TableNet.h"

#include <gtest/gtest.h>

namespace cas_VerificateurReferenceTest {

// Floors that refer to a building.
struct TArticleEtageRef {
    std::uint32_t Ident;
    std::uint32_t Batiment;
};
struct TArticleBatiment {
    std::uint32_t Ident;
};

std::shared_ptr<const TDescriptionTable> DescriptionEtageRef() {
    static const auto d = [] {
        TDeclarationTable<TArticleEtageRef> t(QStringLiteral("ETAGEREF"), QStringLiteral("TNetEtageRef"));
        t.Champ(QStringLiteral("Batiment"), &TArticleEtageRef::Batiment);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}
std::shared_ptr<const TDescriptionTable> DescriptionBatiment() {
    static const auto d = [] {
        TDeclarationTable<TArticleBatiment> t(QStringLiteral("BATIMENT"), QStringLiteral("TNetBatiment"));
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

class BaseRef : public INetBaseTables {
public:
    TNetXi* batiments = nullptr;
    bool EstDansEtat(int) const override { return false; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& nom) override {
        return nom == QStringLiteral("BATIMENT") ? batiments : nullptr;
    }
};

template <class R> class TTableRef : public TNetTableEntite<R> {
public:
    TTableRef(BaseRef& base, std::shared_ptr<const TDescriptionTable> d)
        : TNetTableEntite<R>(base, std::move(d)) {
        this->CreerXi();
        this->Initialiser();
    }
};

// The building must be live; the repair writes `defaut`.
class TVerificateurBatimentDeEtage : public TVerificateurReference {
public:
    explicit TVerificateurBatimentDeEtage(EMomentDump moment) : TVerificateurReference(moment) {}
    std::uint32_t defaut = 0;
    int ecritures = 0;

protected:
    const TArticleEtageRef& Courant() const {
        return *static_cast<const TArticleEtageRef*>(Table()->Handle()->Tampon());
    }
    bool ReferenceCorrecte() override { return Vivant(QStringLiteral("BATIMENT"), Courant().Batiment); }
    QString Champ() const override { return QStringLiteral("Batiment"); }
    std::uint32_t Defaut() override { return defaut; }
    QString TexteErreur() const override { return QStringLiteral("Batiment incorrect pour l'étage "); }
    QString TexteCorrection() const override { return QStringLiteral("Correction Batiment pour l'étage "); }
    QString DumpErreur() override { return QStringLiteral("[%1]").arg(Courant().Batiment); }
    QString DumpCorrection() override { return QStringLiteral("(%1)").arg(Courant().Batiment); }
    IResultat EcrireDefaut(std::uint32_t numero, std::uint32_t valeur) override {
        ++ecritures;
        return static_cast<TNetXiZEF*>(Table())->ModifierChamp(numero, Champ(), &valeur, sizeof valeur);
    }
    IResultat SupprimerCourant() override { return SupprimerArticle(); }
};

class VerificateurReference : public ::testing::Test {
protected:
    BaseRef base;
    TTableRef<TArticleBatiment> batiments{base, DescriptionBatiment()};
    TTableRef<TArticleEtageRef> etages{base, DescriptionEtageRef()};
    std::uint32_t b1 = 0, e = 0;

    void SetUp() override {
        base.batiments = &batiments;
        TArticleBatiment b{};
        ASSERT_EQ(batiments.CreerArticle(b, b1), nullptr);
        TArticleEtageRef a{0, 999};
        ASSERT_EQ(etages.CreerArticle(a, e), nullptr);
    }
    QStringList Lignes(TVerificationArticle& v, TEnsembleOptionsVerification options) {
        TOptionsVerification o(OV_Globale, options);
        const IResultat r = etages.VerifierAvec(&o, v);
        return r ? r->GetMessage().split(QStringLiteral("\r\n")) : QStringList{};
    }
};

TEST_F(VerificateurReference, FirstCorrectionWritesTheDefaultWithTheDumpTakenBeforeOrAfter) {
    const struct {
        TVerificateurReference::EMomentDump moment;
        const char* correction;
    } cas[] = {
        {TVerificateurReference::EMomentDump::AvantCorrection, "Correction Batiment pour l'étage (999)"},
        {TVerificateurReference::EMomentDump::ApresCorrection, "Correction Batiment pour l'étage (<b1>)"},
    };
    for (const auto& c : cas) {
        TArticleEtageRef a{0, 999};
        ASSERT_EQ(etages.ModifierArticle(e, a), nullptr);
        TVerificateurBatimentDeEtage v(c.moment);
        v.defaut = b1;
        const QStringList l = Lignes(v, OptionVerification(OV_AvecCorrection));
        ASSERT_EQ(l.size(), 2) << l.join('|').toStdString();
        EXPECT_EQ(l[0], QStringLiteral("Batiment incorrect pour l'étage [999]"));
        EXPECT_EQ(l[1], QString::fromUtf8(c.correction).replace(QStringLiteral("<b1>"), QString::number(b1)));
        EXPECT_EQ(etages.Article(e).Batiment, b1);
        EXPECT_EQ(v.ecritures, 1);
    }
}

TEST_F(VerificateurReference, ADefaultThatDoesNotMendDeletesTheRecordAtTheSecondCorrection) {
    TVerificateurBatimentDeEtage v(TVerificateurReference::EMomentDump::AvantCorrection);
    v.defaut = 0; // 0 is never live
    const QStringList l = Lignes(v, OptionVerification(OV_AvecCorrection));
    EXPECT_TRUE(l.contains(QStringLiteral("Correction Batiment pour l'étage (999)")))
        << l.join('|').toStdString();
    EXPECT_FALSE(etages.Handle()->XiExiste(e));
    EXPECT_EQ(v.ecritures, 1); // the default is written once, never a second time
}

TEST_F(VerificateurReference, WithoutCorrectionOnlyTheErrorAndNothingChanges) {
    TVerificateurBatimentDeEtage v(TVerificateurReference::EMomentDump::ApresCorrection);
    v.defaut = b1;
    EXPECT_EQ(Lignes(v, OptionVerification(OV_AvecMessage)),
              QStringList{QStringLiteral("Batiment incorrect pour l'étage [999]")});
    EXPECT_EQ(etages.Article(e).Batiment, 999u);
    EXPECT_EQ(v.ecritures, 0);

    // A live building passes.
    TArticleEtageRef a{0, b1};
    ASSERT_EQ(etages.ModifierArticle(e, a), nullptr);
    EXPECT_TRUE(Lignes(v, OptionVerification(OV_AvecCorrection)).isEmpty());
}

} // namespace cas_VerificateurReferenceTest
