// Alternations, periods and their relation with calendars on a small base of the three tables: the
// default records and the built-in alternations found by their role in any language, the stored
// layouts (current and older), A/B weeks and the week sets of alternations kept equal to the union of
// their periods, the checkers of the relation, and the widening of a week set to whole periods.
#include "model/calendrier/InstallationCalendrier.h"
#include "model/calendrier/ProrataAlternance.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"

#include "BaseReferentielsTest.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinRessource.h"

#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace cas_AlternancesPeriodesTest {

const TMessageCompile TextesAnglais[] = {
    {1, "WinAlternanceH", "W"},
    {2, "WinAlternanceQ", "F"},
    {3, "WinAlternanceQ1", "FA"},
    {4, "WinAlternanceQ2", "FB"},
    {5, "WinPeriodeAnneeComplete", "Whole year"},
};

TDomaine Semaines(int debut, int fin) {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, debut, fin);
    return d;
}

class AlternancesPeriodes : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetAlternance* alternances = nullptr;
    TNetPeriode* periodes = nullptr;
    TNetRelationAlternancePeriodeCalendrier* relations = nullptr;

    void SetUp() override {
        ChangerLangueTest({});
        alternances = &base.Ajouter(TNetAlternance::CreerTable(base, VersionProgramme(), -1));
        periodes = &base.Ajouter(TNetPeriode::CreerTable(base, VersionProgramme(), -1));
        relations =
            &base.Ajouter(TNetRelationAlternancePeriodeCalendrier::CreerTable(base, VersionProgramme(), -1));
        alternances->CreerAlternancesParDefaut(35);
        periodes->CreerArticlesParDefaut();
        relations->CreerArticlesParDefaut();
    }
    void TearDown() override { ChangerLangueTest({}); }

    std::uint32_t CreerPeriode(const QString& libelle, const TDomaine& d, bool cloturee = false) {
        TArticlePeriode p{};
        InitialiserPeriodeAnneeComplete(p);
        p.Libelle = libelle;
        p.LibelleRacine = libelle;
        p.Abreviation = libelle.left(2);
        p.DomainePeriode = d;
        p.EstCloturee = cloturee;
        std::uint32_t n = 0;
        EXPECT_FALSE(EstEchec(periodes->CreerArticle(p, n)));
        return n;
    }
    std::uint32_t CreerAlternance(const QString& code, std::uint8_t choix = ChoixFrequenceHebdomadaire,
                                  std::uint32_t numerateur = 0) {
        TArticleAlternance a{};
        TNetAlternance::InitialiserArticleAlternance(a);
        a.Code = code;
        a.ChoixFrequence = choix;
        a.Numerateur = numerateur;
        std::uint32_t n = 0;
        EXPECT_FALSE(EstEchec(alternances->CreerArticle(a, n)));
        return n;
    }
    std::uint32_t Lier(std::uint32_t alternance, std::uint32_t periode, std::uint32_t calendrier) {
        std::uint32_t n = 0;
        EXPECT_FALSE(EstEchec(relations->CreerRelation(alternance, periode, calendrier, n)));
        return n;
    }
};

TEST_F(AlternancesPeriodes, LesEnregistrementsParDefautEtLesAlternancesNommeesParLeurRole) {
    ASSERT_EQ(alternances->NombreAlternances(), 5u);
    const std::uint32_t vide = alternances->NumeroAlternanceVide();
    ASSERT_NE(vide, 0u);
    EXPECT_EQ(alternances->Article(vide).Numerateur, 0u);
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(vide), TDomaine{}));
    const struct {
        TypeAlternanceNommee role;
        const char* code;
        std::uint32_t numerateur;
        std::uint8_t choix;
    } attendus[] = {
        {TypeAlternanceNommee::H, "H", 35, 1},
        {TypeAlternanceNommee::Q, "Q", 18, 6},
        {TypeAlternanceNommee::Q1, "Q1", 18, 2},
        {TypeAlternanceNommee::Q2, "Q2", 18, 4},
    };
    for (const auto& a : attendus) {
        SCOPED_TRACE(a.code);
        const std::uint32_t n = alternances->NumeroAlternanceNommee(a.role);
        ASSERT_NE(n, 0u);
        EXPECT_EQ(alternances->CodeDAlternance(n), QString::fromLatin1(a.code));
        EXPECT_EQ(alternances->NumerateurDAlternance(n), a.numerateur);
        EXPECT_EQ(alternances->ChoixFrequenceDAlternance(n), a.choix);
        EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(n), MasqueDomaine));
        EXPECT_TRUE(alternances->EstAlternanceParDefaut(n));
        EXPECT_EQ(alternances->RoleDAlternance(n), a.role);
    }
    EXPECT_FALSE(alternances->EstAlternanceParDefaut(vide));
    // Terms count only while the base has a quarterly calendar (it has no calendar table here).
    EXPECT_FALSE(alternances->EstAlternanceParDefaut(CreerAlternance(QStringLiteral("T1"))));

    // Twice: nothing more.
    EXPECT_FALSE(EstEchec(alternances->CreerAlternancesParDefaut(35)));
    EXPECT_EQ(alternances->NombreAlternances(), 6u);
    // Codes are unique ignoring case.
    TArticleAlternance h{};
    TNetAlternance::InitialiserArticleAlternance(h);
    h.Code = QStringLiteral("h");
    std::uint32_t n = 0;
    EXPECT_TRUE(EstEchec(alternances->CreerArticle(h, n)));

    // The relations of the default calendar: the whole-year period for the blank alternation and the four
    // annual ones.
    const std::uint32_t annee = periodes->NumeroPeriodeAnneeComplete();
    ASSERT_NE(annee, 0u);
    EXPECT_EQ(relations->Nombre(), 5u);
    EXPECT_TRUE(relations->ExisteRelation(vide, annee, 0));
    EXPECT_TRUE(relations->EstRelationParDefaut(relations->NumeroRelation(vide, annee, 0)));
    EXPECT_FALSE(relations->EstRelationParDefaut(
        relations->NumeroRelation(alternances->NumeroAlternanceNommee(TypeAlternanceNommee::H), annee, 0)));
}

TEST_F(AlternancesPeriodes, DansUneAutreLangueLesAlternancesIntegreesRestentTrouvees) {
    const std::uint32_t h = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::H);
    const std::uint32_t q2 = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::Q2);
    ChangerLangueTest(TextesAnglais);
    EXPECT_EQ(CodeAlternanceNommee(TypeAlternanceNommee::H), QStringLiteral("W"));
    // The base made in French keeps its codes: still the same records, and nothing is created again.
    EXPECT_EQ(alternances->NumeroAlternanceNommee(TypeAlternanceNommee::H), h);
    EXPECT_EQ(alternances->NumeroAlternanceNommee(TypeAlternanceNommee::Q2), q2);
    EXPECT_TRUE(alternances->EstAlternanceParDefaut(q2));
    EXPECT_FALSE(EstEchec(alternances->CreerAlternancesParDefaut(35)));
    EXPECT_EQ(alternances->NombreAlternances(), 5u);
    // "F" is the English text of Q: a base made in English finds its fortnight by it.
    EXPECT_EQ(RoleDeCodeAlternance(QStringLiteral("f")), TypeAlternanceNommee::Q);
    EXPECT_EQ(RoleDeCodeAlternance(QStringLiteral("T12")), TypeAlternanceNommee::T12);
    EXPECT_EQ(RoleDeCodeAlternance(QString()), std::nullopt);
    EXPECT_EQ(RoleDeCodeAlternance(QStringLiteral("X")), std::nullopt);
    // The whole-year period is shown in the language in use.
    EXPECT_EQ(periodes->LibelleDePeriode(periodes->NumeroPeriodeAnneeComplete()),
              QStringLiteral("Whole year"));
}

TEST_F(AlternancesPeriodes, DispositionsEcritesEtRelues) {
    // Alternations: 25-byte records, the code in UTF-16.
    const QByteArray section = SectionDe(*alternances);
    ASSERT_EQ(section.size(), 8 + 5 * 25);
    const QByteArray q1 = section.mid(8 + 3 * 25, 25);
    EXPECT_EQ(LireChaineTest(q1, 4), QStringLiteral("Q1"));
    EXPECT_EQ(LireU32Test(q1, 12), 18u);
    EXPECT_EQ(std::uint8_t(q1[16]), 2u);
    EXPECT_EQ(qFromLittleEndian<quint64>(q1.constData() + 17), 0x001FFFFFFFFFFFFEull);
    BaseReferentiels autre;
    TNetAlternance& relue = autre.Ajouter(TNetAlternance::CreerTable(autre, VersionProgramme(), -1));
    LireSectionTest(relue, section);
    EXPECT_EQ(SectionDe(relue), section);

    // 20 bytes below 14.0.99.0: an ANSI code and a 7-byte week set.
    QByteArray ancien(20, '\0');
    EcrireU32Test(ancien, 0, 7);
    EcrireAnsiTest(ancien, 4, QByteArray("Q1"));
    EcrireU32Test(ancien, 8, 17);
    ancien[12] = 2;
    ancien[13] = char(0x06); // weeks 1 and 2
    BaseReferentiels vieille;
    TNetAlternance& lue = vieille.Ajouter(TNetAlternance::CreerTable(vieille, VersionTest(14, 0, 4, 0), -1));
    LireSectionTest(lue, SectionTest(7, {ancien}));
    const std::uint32_t n = lue.NumeroDAlternanceDIdent(7);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(lue.CodeDAlternance(n), QStringLiteral("Q1"));
    EXPECT_EQ(lue.NumerateurDAlternance(n), 17u);
    EXPECT_TRUE(TDomaine::Egaux(lue.DomaineDAlternance(n), Semaines(1, 2)));
    EXPECT_EQ(SectionDe(lue).size(), 8 + lue.Nombre() * 25);

    // Periods: 127 bytes.
    const std::uint32_t t1 = CreerPeriode(QStringLiteral("Trimestre 1"), Semaines(1, 12), true);
    const QByteArray periodesOctets = SectionDe(*periodes);
    ASSERT_EQ(periodesOctets.size(), 8 + 2 * 127);
    const QByteArray p = periodesOctets.mid(8 + 127, 127);
    EXPECT_EQ(LireU32Test(p, 0), periodes->IdentDePeriode(t1));
    EXPECT_EQ(LireChaineTest(p, 4), QStringLiteral("Trimestre 1"));
    EXPECT_EQ(qFromLittleEndian<quint64>(p.constData() + 56), 0x1FFEull);
    EXPECT_EQ(LireChaineTest(p, 64), QStringLiteral("Tr"));
    EXPECT_EQ(LireChaineTest(p, 70), QStringLiteral("Trimestre 1"));
    EXPECT_EQ(LireU32Test(p, 122), PaletteCouleursPeriodes()[5]);
    EXPECT_EQ(p[126], 1);
    EXPECT_EQ(LireChaineTest(periodesOctets.mid(8, 127), 4), QStringLiteral("  Année Complète"));

    // 76 bytes below 14.0.99.0, rewritten with 127.
    QByteArray vieillePeriode(76, '\0');
    EcrireU32Test(vieillePeriode, 0, 3);
    EcrireAnsiTest(vieillePeriode, 4,
                   QByteArray("Ann\xe9"
                              "e"));
    vieillePeriode[30] = char(0xFE);
    EcrireAnsiTest(vieillePeriode, 37, QByteArray("AN"));
    EcrireAnsiTest(vieillePeriode, 40, QByteArray("Racine"));
    EcrireU32Test(vieillePeriode, 68, 0x123456);
    vieillePeriode[72] = 1;
    TNetPeriode& luePeriode =
        vieille.Ajouter(TNetPeriode::CreerTable(vieille, VersionTest(14, 0, 98, 0), -1));
    LireSectionTest(luePeriode, SectionTest(3, {vieillePeriode}));
    const std::uint32_t k = luePeriode.NumeroDePeriode(3);
    ASSERT_NE(k, 0u);
    EXPECT_EQ(
        luePeriode.TracerPeriode(k, 0xFF, 0, {}),
        QStringLiteral(
            "Periode : N°%1; Ident = 3; Libelle = 'Année'; DomainePeriode = [1..7]; Abreviation = 'AN'; "
            "LibelleRacine = 'Racine'; Couleur =   123456; EstCloturee = vrai;")
            .arg(k));
    // A user period over the whole year under another label is an ordinary period.
    EXPECT_FALSE(luePeriode.EstPeriodeAnneeCompleteNumero(k));
    EXPECT_EQ(SectionDe(luePeriode).size(), 8 + luePeriode.Nombre() * 127);
    EXPECT_EQ(luePeriode.TracerPeriode(99, 1, 2, QStringLiteral("x")),
              QStringLiteral("  Periode N°99 inconnu x"));
}

TEST_F(AlternancesPeriodes, SemainesAEtBEtDomainesDesAlternancesTenusAJour) {
    // Weeks A are the odd weeks, weeks B the even ones, each a period of the default calendar.
    TDomaine impaires{}, paires{};
    for (int s = 1; s <= 52; ++s)
        TDomaine::Inclure(s % 2 ? impaires : paires, s);
    const std::uint32_t a = CreerPeriode(QStringLiteral("Semaines A"), impaires);
    const std::uint32_t b = CreerPeriode(QStringLiteral("Semaines B"), paires);
    const std::uint32_t q1 = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::Q1);
    const std::uint32_t q2 = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::Q2);
    const std::uint32_t annee = periodes->NumeroPeriodeAnneeComplete();
    // Q1 and Q2 stand for the A and B periods only.
    ASSERT_FALSE(EstEchec(relations->SupprimerArticle(relations->NumeroRelation(q1, annee, 0))));
    ASSERT_FALSE(EstEchec(relations->SupprimerArticle(relations->NumeroRelation(q2, annee, 0))));
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(q1), TDomaine{}));
    Lier(q1, a, 0);
    Lier(q2, b, 0);
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(q1), impaires));
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(q2), paires));
    // The blank alternation's relations came with them; its own weeks stay empty.
    const std::uint32_t vide = alternances->NumeroAlternanceVide();
    EXPECT_TRUE(relations->ExisteRelation(vide, a, 0));
    EXPECT_TRUE(relations->ExisteRelation(vide, b, 0));
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(vide), TDomaine{}));
    EXPECT_EQ(relations->AlternancesPropresDePeriode(a, 0), std::vector<std::uint32_t>{q1});
    EXPECT_EQ(relations->PeriodesDuCalendrier(0, false), (std::vector<std::uint32_t>{a, b}));
    EXPECT_EQ(relations->PeriodesDuCalendrier(0, true), (std::vector<std::uint32_t>{annee, a, b}));
    EXPECT_EQ(relations->CalendriersDePeriode(a), std::vector<std::uint32_t>{0});

    // Changing a period's weeks changes its alternations' at once (weeks 51 and 52 leave A and B).
    TArticlePeriode p = periodes->Article(a);
    p.DomainePeriode = Semaines(1, 25);
    ASSERT_FALSE(EstEchec(periodes->ModifierArticle(a, p)));
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(q1), Semaines(1, 25)));
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(q2), paires));
    // An alternation linked to two periods stands for their union.
    const std::uint32_t x = CreerAlternance(QStringLiteral("X"));
    Lier(x, a, 0);
    Lier(x, b, 0);
    TDomaine union_ = paires;
    TDomaine::InclureIntervalle(union_, 1, 25);
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(x), union_));
    EXPECT_TRUE(TDomaine::Egaux(relations->CalculerDomaineAlternance(x), union_));
    EXPECT_FALSE(relations->AlternanceLieeAPeriodeCloturee(x));
    p.EstCloturee = true;
    ASSERT_FALSE(EstEchec(periodes->ModifierArticle(a, p)));
    EXPECT_TRUE(relations->AlternanceLieeAPeriodeCloturee(x));
}

TEST_F(AlternancesPeriodes, NumerateurHebdomadaireDUnDomaine) {
    const std::uint32_t h = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::H);
    // H: every week, weeks 1..52, related to calendar 0.
    EXPECT_EQ(relations->NumerateurAlternanceHebdoDeDomaine(MasqueDomaine, 0), 35u);
    // Not related to calendar 4; Q is not an every-week alternation.
    EXPECT_EQ(relations->NumerateurAlternanceHebdoDeDomaine(MasqueDomaine, 4), 0u);
    EXPECT_EQ(relations->NumerateurAlternanceHebdoDeDomaine(Semaines(1, 12), 0), 0u);
    const std::uint32_t t1 = CreerPeriode(QStringLiteral("T1"), Semaines(1, 12));
    const std::uint32_t a = CreerAlternance(QStringLiteral("T1"), ChoixFrequenceHebdomadaire, 12);
    Lier(a, t1, 0);
    EXPECT_EQ(relations->NumerateurAlternanceHebdoDeDomaine(Semaines(1, 12), 0), 12u);
    EXPECT_NE(h, a);
}

// Every message of a verification's report, one a line.
QString Messages(const IResultat& r) {
    QString s;
    if (!r) return s;
    s += r->GetMessage() + u'\n';
    for (const IResultat& x : r->TousLesResultats())
        s += x->GetMessage() + u'\n';
    return s;
}

TEST_F(AlternancesPeriodes, LesVerificateursDeLaRelation) {
    const std::uint32_t t1 = CreerPeriode(QStringLiteral("T1"), Semaines(1, 12));
    const std::uint32_t t2 = CreerPeriode(QStringLiteral("T2"), Semaines(13, 24));
    const std::uint32_t q = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::Q);
    const std::uint32_t vide = alternances->NumeroAlternanceVide();
    const auto verifier = [&](TEnsembleOptionsVerification options) {
        TOptionsVerification o(OV_Globale, options);
        return Messages(relations->VerifierDonnee(&o));
    };
    // (Q, T1, calendar 0) without (blank, T1, calendar 0), written directly: corrected by creating the
    // latter.
    std::uint32_t n = 0;
    TArticleRelationAlternancePeriodeCalendrier r{0, q, t1, 0};
    ASSERT_FALSE(EstEchec(relations->CreerArticle(r, n)));
    ASSERT_FALSE(relations->ExisteRelation(vide, t1, 0));
    QString m = verifier(OptionsVerificationParDefaut);
    EXPECT_TRUE(
        m.contains(QStringLiteral("La période n'est pas liée au calendrier par l'alternance par défaut "
                                  "RelationAlternancePeriodeCalendrier : N°%1; Alternance = %2; "
                                  "Periode = %3; Calendrier = 0;")
                       .arg(n)
                       .arg(q)
                       .arg(t1)))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Correction standard pour le RelationAlternancePeriodeCalendrier "
                                          "RelationAlternancePeriodeCalendrier : N°%1;")
                               .arg(n)))
        << m.toStdString();
    EXPECT_TRUE(relations->ExisteRelation(vide, t1, 0));
    EXPECT_TRUE(relations->ExisteRelation(q, t1, 0));
    EXPECT_TRUE(verifier(OptionsVerificationParDefaut).isEmpty());

    // Without correction the fault is only reported: a check writes nothing.
    TArticleRelationAlternancePeriodeCalendrier r2{0, q, t2, 0};
    ASSERT_FALSE(EstEchec(relations->CreerArticle(r2, n)));
    m = verifier(OptionVerification(OV_AvecTrace));
    EXPECT_TRUE(m.contains(QStringLiteral("La période n'est pas liée"))) << m.toStdString();
    EXPECT_TRUE(relations->Handle()->XiExiste(n));
    EXPECT_FALSE(relations->ExisteRelation(vide, t2, 0));
    ASSERT_FALSE(EstEchec(relations->SupprimerArticle(n)));

    // A relation whose period or calendar is gone is deleted.
    for (const auto& [periode, calendrier, texte] :
         {std::tuple{999u, 0u, "NumeroPeriode incorrect pour le RelationAlternancePeriodeCalendrier "},
          std::tuple{t1, 7u, "NumeroCalendrier incorrect pour le RelationAlternancePeriodeCalendrier "}}) {
        TArticleRelationAlternancePeriodeCalendrier orpheline{0, q, periode, calendrier};
        ASSERT_FALSE(EstEchec(relations->CreerArticle(orpheline, n)));
        m = verifier(OptionsVerificationParDefaut);
        EXPECT_TRUE(m.contains(QString::fromUtf8(texte))) << m.toStdString();
        EXPECT_FALSE(relations->Handle()->XiExiste(n));
    }
    EXPECT_EQ(relations->TracerRelation(n, 1, {}, 0),
              QStringLiteral("RelationAlternancePeriodeCalendrier N°%1 inconnu").arg(n));
}

TEST_F(AlternancesPeriodes, LesVerificateursDesAlternancesEtDesPeriodes) {
    EnregistrerModeleCalendrier();
    const auto verifier = [](TNetXi& table) {
        TOptionsVerification o(OV_Globale, OptionsVerificationParDefaut);
        return Messages(table.VerifierDonnee(&o));
    };
    const std::uint32_t vide = alternances->NumeroAlternanceVide();
    const std::uint32_t h = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::H);
    const std::uint32_t q = alternances->NumeroAlternanceNommee(TypeAlternanceNommee::Q);
    const std::uint32_t annee = periodes->NumeroPeriodeAnneeComplete();
    EXPECT_TRUE(verifier(*alternances).isEmpty());
    // Written directly: a numerator above the year's 52 weeks, weeks on the blank alternation, stale
    // weeks on H, and Q no longer linked to the whole year but still on weeks A or B.
    const std::uint32_t x = CreerAlternance(QStringLiteral("X"), ChoixFrequenceHebdomadaire, 53);
    TArticleAlternance a = alternances->Article(vide);
    a.DomaineAlternance = Semaines(1, 3);
    ASSERT_FALSE(EstEchec(alternances->ModifierArticle(vide, a)));
    a = alternances->Article(h);
    a.DomaineAlternance = Semaines(1, 10);
    ASSERT_FALSE(EstEchec(alternances->ModifierArticle(h, a)));
    ASSERT_FALSE(EstEchec(relations->SupprimerArticle(relations->NumeroRelation(q, annee, 0))));
    const QString m = verifier(*alternances);
    for (const QString& attendu :
         {QStringLiteral("Numérateur incorrect pour l'alternance Alternance : N°%1;").arg(x),
          QStringLiteral("Mise nombreSemaines pour l'alternance Alternance : N°%1;").arg(x),
          QStringLiteral("Domaine incorrect pour le Alternance Alternance : N°%1;").arg(vide),
          QStringLiteral("Correction DomaineAlternance pour l'alternance Alternance : N°%1;").arg(h),
          QStringLiteral("Frequence incorrecte pour l'alternance Alternance : N°%1;").arg(q),
          QStringLiteral("Correction YYY pour le Alternance Alternance : N°%1;").arg(q)})
        EXPECT_TRUE(m.contains(attendu)) << attendu.toStdString() << "\n" << m.toStdString();
    EXPECT_EQ(alternances->NumerateurDAlternance(x), 52u);
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(vide), TDomaine{}));
    EXPECT_TRUE(TDomaine::Egaux(alternances->DomaineDAlternance(h), MasqueDomaine));
    EXPECT_EQ(alternances->ChoixFrequenceDAlternance(q), ChoixFrequenceHebdomadaire);
    // Q1 is still linked: it keeps weeks A.
    EXPECT_EQ(
        alternances->ChoixFrequenceDAlternance(alternances->NumeroAlternanceNommee(TypeAlternanceNommee::Q1)),
        ChoixFrequenceSemainesA);
    EXPECT_TRUE(verifier(*alternances).isEmpty());

    // Periods: one in no calendar, one past the 44 weeks of the school year; each deleted, with its
    // relations.
    base.slot = 0;
    TypeInfosBase& infos = InfosBaseDeSlot(0);
    const TypeInfosBase avant = infos;
    infos.PremiereDate = 41155;
    infos.DerniereDate = 41460;
    const std::uint32_t seule = CreerPeriode(QStringLiteral("Seule"), Semaines(1, 5));
    const std::uint32_t tard = CreerPeriode(QStringLiteral("Tard"), Semaines(40, 48));
    Lier(vide, tard, 0);
    const QString p = verifier(*periodes);
    infos = avant;
    base.slot = -1;
    for (const QString& attendu :
         {QStringLiteral("Aucun calendrier n'existe pour le Periode Periode : N°%1;").arg(seule),
          QStringLiteral("Suppression du Periode Periode : N°%1;").arg(seule),
          QStringLiteral("Domaine hors année scolaire pour la Periode Periode : N°%1;").arg(tard),
          QStringLiteral("Suppression du Periode Periode : N°%1;").arg(tard)})
        EXPECT_TRUE(p.contains(attendu)) << attendu.toStdString() << "\n" << p.toStdString();
    EXPECT_FALSE(periodes->PeriodeExiste(seule));
    EXPECT_FALSE(periodes->PeriodeExiste(tard));
    EXPECT_TRUE(relations->RelationsDePeriode(tard).empty());
    EXPECT_TRUE(periodes->PeriodeExiste(annee));
}

TEST_F(AlternancesPeriodes, DomaineEtenduAuxPeriodes) {
    const std::uint32_t t1 = CreerPeriode(QStringLiteral("T1"), Semaines(1, 12));
    const std::uint32_t t2 = CreerPeriode(QStringLiteral("T2"), Semaines(13, 24));
    const std::uint32_t t3 = CreerPeriode(QStringLiteral("T3"), Semaines(25, 44));
    const TDomaine anneeScolaire = Semaines(1, 44);
    // Calendar 0 with only the whole-year period: the whole year whenever something is asked.
    {
        BaseReferentiels seule;
        auto& a = seule.Ajouter(TNetAlternance::CreerTable(seule, VersionProgramme(), -1));
        auto& p = seule.Ajouter(TNetPeriode::CreerTable(seule, VersionProgramme(), -1));
        auto& r =
            seule.Ajouter(TNetRelationAlternancePeriodeCalendrier::CreerTable(seule, VersionProgramme(), -1));
        a.CreerAlternancesParDefaut(44);
        p.CreerArticlesParDefaut();
        r.CreerArticlesParDefaut();
        EXPECT_TRUE(
            TDomaine::Egaux(r.EtendreDomaineAuxPeriodes(Semaines(3, 3), 0, anneeScolaire), MasqueDomaine));
        // Calendar 2 has no period at all: nothing.
        EXPECT_TRUE(
            TDomaine::Egaux(r.EtendreDomaineAuxPeriodes(Semaines(3, 3), 2, anneeScolaire), TDomaine{}));
    }
    const std::uint32_t vide = alternances->NumeroAlternanceVide();
    for (const std::uint32_t p : {t1, t2, t3})
        Lier(vide, p, 1);
    // Calendar 1: the periods met.
    EXPECT_TRUE(TDomaine::Egaux(relations->EtendreDomaineAuxPeriodes(Semaines(12, 13), 1, anneeScolaire),
                                Semaines(1, 24)));
    // Every week of the school year: the whole year.
    EXPECT_TRUE(TDomaine::Egaux(relations->EtendreDomaineAuxPeriodes(Semaines(10, 30), 1, anneeScolaire),
                                MasqueDomaine));
    // Calendar 0: every period of the table but the whole-year one.
    EXPECT_TRUE(TDomaine::Egaux(relations->EtendreDomaineAuxPeriodes(Semaines(20, 20), 0, anneeScolaire),
                                Semaines(13, 24)));
}

const TMessageCompile TextesTrimestres[] = {
    {1, "WinPeriodeTrimestre1", "1er trimestre"},
    {2, "WinCalendrierAnneeComplete", "Tous"},
};

TEST_F(AlternancesPeriodes, RequetesSurLesPeriodesDesCalendriers) {
    ChangerLangueTest(TextesTrimestres);
    auto& calendriers = base.Ajouter(CreerTableCalendrier(base, VersionProgramme(), -1));
    TArticleCalendrier c{};
    c.Libelle = QStringLiteral("Trimestres");
    c.ModeleCalendrier = 0;
    c.Rang = 1;
    std::uint32_t c1 = 0, c2 = 0;
    ASSERT_FALSE(EstEchec(calendriers.CreerArticle(c, c1)));
    c.Libelle = QStringLiteral("Autre");
    c.ModeleCalendrier = 3;
    c.Rang = 2;
    ASSERT_FALSE(EstEchec(calendriers.CreerArticle(c, c2)));
    const std::uint32_t vide = alternances->NumeroAlternanceVide();
    const std::uint32_t annee = periodes->NumeroPeriodeAnneeComplete();
    // T1 in both calendars (generated, then kept its label), T2 in the first only.
    const std::uint32_t t1 = CreerPeriode(QStringLiteral("1er trimestre"), Semaines(1, 12));
    const std::uint32_t t2 = CreerPeriode(QStringLiteral("T2"), Semaines(13, 24));
    Lier(vide, t1, c1);
    Lier(vide, t1, c2);
    Lier(vide, t2, c1);

    EXPECT_TRUE(ExistePeriodeDansCalendrier(base, t1, c2));
    EXPECT_FALSE(ExistePeriodeDansCalendrier(base, t2, c2));
    EXPECT_TRUE(EstPeriodePartagee(base, t1));
    EXPECT_FALSE(EstPeriodePartagee(base, t2));
    EXPECT_TRUE(EstPeriodePartagee(base, annee));
    EXPECT_EQ(LibelleCalendriersDePeriode(base, t1), QStringLiteral("Trimestres, Autre"));
    EXPECT_EQ(LibelleCalendriersDePeriode(base, annee), QStringLiteral("Tous"));
    EXPECT_EQ(PeriodesPropresDuCalendrier(base, c1), std::vector<std::uint32_t>{t2});
    EXPECT_EQ(RangDePeriodeDansCalendrier(base, c1, t1), 1u);
    EXPECT_EQ(RangDePeriodeDansCalendrier(base, c1, t2), 2u);
    EXPECT_EQ(RangDePeriodeDansCalendrier(base, c2, t2), 0u);
    EXPECT_EQ(PeriodeDuCalendrierContenantSemaine(base, c1, 14), t2);
    EXPECT_EQ(PeriodeDuCalendrierContenantSemaine(base, c1, 30), 0u);
    EXPECT_EQ(PeriodeContenantSemaine(base, 30), 0u);
    EXPECT_EQ(PeriodeContenantSemaine(base, 3), t1);
    EXPECT_EQ(PeriodeDuCalendrierCommencantSemaine(base, c1, 13), t2);
    EXPECT_EQ(PeriodeDuCalendrierCommencantSemaine(base, c1, 14), 0u);
    // The default calendar holds only the whole-year period: it counts.
    EXPECT_EQ(PeriodeDuCalendrierContenantSemaine(base, 0, 30), annee);

    // Weeks A odd, B even: a period of weeks A only.
    TDomaine impaires{}, paires{};
    for (int s = 1; s <= 52; ++s)
        TDomaine::Inclure(s % 2 ? impaires : paires, s);
    const std::uint32_t pa = CreerPeriode(QStringLiteral("Semaines A"), impaires);
    Lier(vide, pa, c1);
    EXPECT_EQ(PeriodesDeFrequence(base, c1, impaires, paires), std::vector<std::uint32_t>{pa});
    EXPECT_TRUE(TDomaine::Egaux(DomaineDesPeriodesDeFrequence(base, 0, impaires, paires), impaires));

    // The alternation that stands for a period in a calendar.
    const std::uint32_t x = CreerAlternance(QStringLiteral("X"));
    Lier(x, t2, c1);
    EXPECT_EQ(AlternanceDePeriode(base, t2, c1), x);
    EXPECT_EQ(AlternanceDePeriode(base, t1, c1), vide);
    Lier(x, t1, c1);
    Lier(x, t1, c2);
    EXPECT_EQ(TexteDesPeriodesDAlternance(base, x), QStringLiteral("T2 + 1er trimestre , 1er trimestre"));
    EXPECT_EQ(TexteDesPeriodesDAlternance(base, vide),
              QStringLiteral("1er trimestre , 1er trimestre , T2 + Semaines A"));

    // Generated periods: only in a quarterly calendar, and renamed once the label changed.
    EXPECT_TRUE(EstPeriodeParDefautNonRenommee(base, t1, c1));
    EXPECT_FALSE(EstPeriodeParDefautRenommee(base, t1, c1));
    EXPECT_FALSE(EstPeriodeParDefautNonRenommee(base, t1, c2));
    EXPECT_FALSE(EstPeriodeParDefautNonRenommee(base, t2, c1));
    TArticlePeriode p = periodes->Article(t1);
    p.Libelle = QStringLiteral("Automne");
    ASSERT_FALSE(EstEchec(periodes->ModifierArticle(t1, p)));
    EXPECT_TRUE(EstPeriodeParDefautRenommee(base, t1, c1));

    // Dates: week 13 starts on day 41239, week 24 on day 41316.
    EXPECT_TRUE(PeriodeCouverteParDates(base, t2, 41238, 41317, 41155));
    EXPECT_FALSE(PeriodeCouverteParDates(base, t2, 41239, 41317, 41155));
    p = periodes->Article(t2);
    p.EstCloturee = true;
    ASSERT_FALSE(EstEchec(periodes->ModifierArticle(t2, p)));
    EXPECT_FALSE(ExistePeriodeClotureeHorsDates(base, 41155, 41460, 41155));
    EXPECT_TRUE(ExistePeriodeClotureeHorsDates(base, 41155, 41300, 41155));

    // Merges: the same periods with another closed flag, another number of periods, a base with only
    // the whole-year period.
    const auto autre = [&](bool t2Cloturee, bool avecA) {
        auto b = std::make_unique<BaseReferentiels>();
        auto& per = b->Ajouter(TNetPeriode::CreerTable(*b, VersionProgramme(), -1));
        per.CreerArticlesParDefaut();
        for (const std::uint32_t n : {t1, t2, pa}) {
            TArticlePeriode q = periodes->Article(n);
            if (n == t2) q.EstCloturee = t2Cloturee;
            std::uint32_t k = 0;
            if (n != pa || avecA) {
                EXPECT_FALSE(EstEchec(per.CreerArticle(q, k)));
            }
        }
        return b;
    };
    EXPECT_EQ(ErreurFusionPeriodes(base, *autre(true, true)), QString());
    EXPECT_EQ(ErreurFusionPeriodes(base, *autre(false, true)),
              QStringLiteral("WinFusionErreurPeriodeCloturee"));
    EXPECT_EQ(ErreurFusionPeriodes(base, *autre(true, false)), QStringLiteral("WinFusionErreurPeriode"));
    BaseReferentiels seule;
    seule.Ajouter(TNetPeriode::CreerTable(seule, VersionProgramme(), -1)).CreerArticlesParDefaut();
    EXPECT_EQ(ErreurFusionPeriodes(base, seule), QString());
}

TEST(ProrataAlternance, DureesAuProrataDeLAlternance) {
    BaseReferentiels base;
    auto& alternances = base.Ajouter(TNetAlternance::CreerTable(base, VersionProgramme(), -1));
    auto& periodes = base.Ajouter(TNetPeriode::CreerTable(base, VersionProgramme(), -1));
    auto& relations =
        base.Ajouter(TNetRelationAlternancePeriodeCalendrier::CreerTable(base, VersionProgramme(), -1));
    alternances.CreerAlternancesParDefaut(36);
    periodes.CreerArticlesParDefaut();
    relations.CreerArticlesParDefaut();
    const TypeDuree heure(1.0 / 24);
    const TDomaine feriees = Semaines(45, 52);

    // A course of alternation Q (numerator 18) over the whole year, and a teacher who follows it: H (36)
    // stands for every set involved, so the hour counts for 18 weeks out of 36.
    TArticleCours cours{};
    cours.DomainePotentiel = MasqueDomaine;
    cours.Alternance = alternances.NumeroAlternanceNommee(TypeAlternanceNommee::Q);
    cours.Periode = TypePeriodeCours::SemaineAB;
    TArticleRelationCoursRessource prof{};
    prof.GenreRessource = TypeGenreRessource::Professeur;
    prof.Alternance = alternances.NumeroAlternanceVide();
    prof.DomaineRelation = MasqueDomaine;
    EXPECT_EQ(DureeAuProrataDeRelation(base, cours, prof, heure, MasqueDomaine, MasqueDomaine, feriees),
              heure * 0.5);
    EXPECT_EQ(DureeAuProrataDAlternance(base, cours, heure, MasqueDomaine, MasqueDomaine, -1, feriees),
              heure * 0.5);
    // The teacher's own alternation H: the whole hour.
    prof.Alternance = alternances.NumeroAlternanceNommee(TypeAlternanceNommee::H);
    EXPECT_EQ(DureeAuProrataDeRelation(base, cours, prof, heure, MasqueDomaine, MasqueDomaine, feriees),
              heure);
    // The same for a class: the course's alternation.
    prof.GenreRessource = TypeGenreRessource::Classe;
    EXPECT_EQ(DureeAuProrataDeRelation(base, cours, prof, heure, MasqueDomaine, MasqueDomaine, feriees),
              heure * 0.5);

    // No every-week alternation for weeks 1..12: working weeks are counted (44 of the course, halved
    // for a course of weeks A, 12 of 12 in A).
    EXPECT_EQ(DureeAuProrataDAlternance(base, cours, heure, Semaines(1, 12), MasqueDomaine, -1, feriees),
              heure);
    cours.Periode = TypePeriodeCours::SemaineA;
    EXPECT_EQ(DureeAuProrataDAlternance(base, cours, heure, Semaines(1, 12), MasqueDomaine, -1, feriees),
              heure * 0.5);
    EXPECT_EQ(DureeAuProrataDAlternance(base, cours, heure, Semaines(1, 12), Semaines(1, 6), -1, feriees),
              heure * 0.25);
    // Only holiday weeks in A: nothing.
    EXPECT_EQ(DureeAuProrataDAlternance(base, cours, heure, Semaines(45, 52), MasqueDomaine, -1, feriees),
              TypeDuree(0.0));
}

} // namespace cas_AlternancesPeriodesTest
