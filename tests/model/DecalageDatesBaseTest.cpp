#include "model/ecole/DecalageDatesBase.h"
#include "model/ecole/FonctionnalitesConsult.h"
#include "model/ecole/InstallationInfosBase.h"

#include "BaseEcoleTest.h"

#include "app/Demarrage.h"
#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/DescriptionArticle.h"
#include "database/NetBaseTrans.h"
#include "database/TableNet.h"
#include "model/ecole/DemiPensionMidi.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace cas_DecalageDatesBaseTest {

double Jours(const QDate& d) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(d));
}
QDate EnDate(double j) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(j)));
}

// ---- One date ----

struct CasDate {
    const char* Nom;
    QDate Depart;
    int Annees;
    bool Garder;
    QDate Attendu;
};

TEST(DecalageDate, CalendrierEtJourDeLaSemaine) {
    const CasDate cas[] = {
        // Monday 2 Sept 2019 -> 2 Sept 2020 is a Wednesday: the nearest Monday is 31 August.
        {"lundi +1 gardant", QDate(2019, 9, 2), 1, true, QDate(2020, 8, 31)},
        {"lundi +1 sans garder", QDate(2019, 9, 2), 1, false, QDate(2020, 9, 2)},
        {"29 février +1", QDate(2012, 2, 29), 1, false, QDate(2013, 2, 28)},
        {"29 février +4", QDate(2012, 2, 29), 4, false, QDate(2016, 2, 29)},
        {"-1 gardant", QDate(2020, 8, 31), -1, true, QDate(2019, 9, 2)},
        // Thursday 1 Jan 2015 -> 1 Jan 2016 is a Friday: one day back.
        {"jeudi +1 gardant", QDate(2015, 1, 1), 1, true, QDate(2015, 12, 31)},
        // Saturday 1 Jan 2000 -> 1 Jan 2005 (Saturday too): no move.
        {"même jour", QDate(2000, 1, 1), 5, true, QDate(2005, 1, 1)},
        // Sunday 4 Jan 2015 -> Thursday 4 Jan 2018: the Sunday 3 days later.
        {"trois jours en avant", QDate(2015, 1, 4), 3, true, QDate(2018, 1, 7)},
        // Sunday 4 Jan 2015 -> Wednesday 4 Jan 2017: the Sunday 3 days earlier (k = 4 goes back).
        {"trois jours en arrière", QDate(2015, 1, 4), 2, true, QDate(2017, 1, 1)},
        // Thursday 7 Jan 2016 -> Saturday 7 Jan 2017: the Thursday 2 days earlier.
        {"deux jours en arrière", QDate(2016, 1, 7), 1, true, QDate(2017, 1, 5)},
        {"zéro année", QDate(2019, 9, 2), 0, true, QDate(2019, 9, 2)},
    };
    for (const CasDate& c : cas) {
        SCOPED_TRACE(c.Nom);
        double d = Jours(c.Depart) + 0.375; // 9:00 stays 9:00
        TDecalageDatesBase::DecalerDate(d, c.Annees, c.Garder);
        EXPECT_EQ(EnDate(d), c.Attendu);
        EXPECT_DOUBLE_EQ(d - std::floor(d), 0.375);
        if (c.Garder) {
            EXPECT_EQ(EnDate(d).dayOfWeek(), c.Depart.dayOfWeek());
        }
    }
}

TEST(DecalageDate, SansDateOuHorsCalendrierRienNeBouge) {
    for (double v : {0.0, 1.0e12, -1.0e12, std::nan("")}) {
        for (int n : {-3, 1, 40}) {
            double d = v;
            TDecalageDatesBase::DecalerDate(d, n, true);
            if (std::isnan(v))
                EXPECT_TRUE(std::isnan(d));
            else
                EXPECT_EQ(d, v);
        }
    }
}

TEST(DecalageDate, AllerRetourRendLaDateQuandLesPasSontEgaux) {
    for (QDate d = QDate(2018, 1, 1); d < QDate(2019, 1, 1); d = d.addDays(1)) {
        double x = Jours(d);
        TDecalageDatesBase::DecalerDate(x, -1, true);
        const double milieu = x;
        TDecalageDatesBase::DecalerDate(x, 1, true);
        EXPECT_EQ(EnDate(x).dayOfWeek(), d.dayOfWeek());
        // Both steps cross the same 365 days (2017 to 2018), so they move by the same count.
        EXPECT_EQ(EnDate(x), d) << d.toString(Qt::ISODate).toStdString() << ' '
                                << EnDate(milieu).toString(Qt::ISODate).toStdString();
    }
}

// ---- A whole base ----

struct TArticleDate {
    std::uint32_t Ident;
    double Date;
    double Naissance;
};

std::shared_ptr<const TDescriptionTable> DescriptionDates(const QString& nom) {
    using R = TArticleDate;
    TDeclarationTable<R> t(nom, QStringLiteral("TNet") + nom);
    t.Champ(QStringLiteral("Date"), &R::Date).Champ(QStringLiteral("Naissance"), &R::Naissance);
    t.FormatCourantCompact();
    return t.Construire();
}

// Records with a timetable date (weekday kept) and a birth date; can fail or raise on one ident.
class TableDates : public TNetTableEntite<TArticleDate>, public IDecalageDates {
public:
    TableDates(INetBaseTables& b, const QString& nom) : TNetTableEntite(b, DescriptionDates(nom)) {}
    std::uint32_t EchecSurIdent = 0;
    std::uint32_t ExceptionSurIdent = 0;
    std::vector<std::uint32_t> Vus;

    IResultat DecalerDates(int NombreAnnees) override {
        TArticleDate& a = Courant();
        Vus.push_back(a.Ident);
        if (a.Ident == ExceptionSurIdent) throw std::runtime_error("panne");
        TDecalageDatesBase::DecalerDate(a.Date, NombreAnnees, true);
        TDecalageDatesBase::DecalerDate(a.Naissance, NombreAnnees, false);
        if (a.Ident == EchecSurIdent) return std::make_shared<TErreur>(QStringLiteral("écriture refusée"));
        return ModifierArticleCourant();
    }
};

// A table without dates: left alone.
class TableSansDates : public TNetTableEntite<TArticleDate> {
public:
    explicit TableSansDates(INetBaseTables& b)
        : TNetTableEntite(b, DescriptionDates(QStringLiteral("FIXES"))) {}
};

class SessionOuverte : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override { return true; }
};

class BaseDates : public TNetBaseTrans {
public:
    explicit BaseDates(int numero)
        : TNetBaseTrans(numero, [](TNetBase& b) { return std::make_unique<SessionOuverte>(b); }) {}
    TableDates* Dates = nullptr;
    TableDates* Autres = nullptr;
    TableSansDates* Fixes = nullptr;

protected:
    void CreerDonnees() override {
        InstancierTable<TableDates>(QStringLiteral("DATES"), Dates, [this] {
            return std::make_unique<TableDates>(*this, QStringLiteral("DATES"));
        });
        InstancierTable<TableSansDates>(QStringLiteral("FIXES"), Fixes,
                                        [this] { return std::make_unique<TableSansDates>(*this); });
        InstancierTable<TableDates>(QStringLiteral("AUTRES"), Autres, [this] {
            return std::make_unique<TableDates>(*this, QStringLiteral("AUTRES"));
        });
    }
};

class Fabrique : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override { return std::make_unique<BaseDates>(numero); }
};

BaseDates& Base(int numero) {
    return dynamic_cast<BaseDates&>(*ObtenirNetBase(numero));
}

class DecalageBase : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::vector<std::uint32_t> dates, autres, fixes;

    void SetUp() override {
        ListeNetBases().LibererTout();
        EffacerFabriquesInfosTransaction();
        InitialiserBasesOuvertes(std::make_shared<Fabrique>());
        DemarrerProgramme();
        AffecterBaseCourante(0);
        Base(0).CreerNouvelleBase(dossier.filePath(QStringLiteral("ecole.zef")));
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.PremiereDate = Jours(QDate(2019, 9, 2));
        i.DerniereDate = Jours(QDate(2020, 7, 3));
        i.DateDernierSms = 0;
        for (int k = 0; k < 3; ++k) {
            dates.push_back(Creer(*Base(0).Dates, QDate(2019, 9, 2 + k), QDate(2008, 2, 29)));
            autres.push_back(Creer(*Base(0).Autres, QDate(2019, 10, 1 + k), {}));
            fixes.push_back(Creer(*Base(0).Fixes, QDate(2019, 11, 1 + k), {}));
        }
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        DefinirControleAccesOrdres({});
        DefinirParametresFichierBase({});
        EffacerFabriquesInfosTransaction();
        DefinirDemandeNombreAnnees({});
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
        // What the start-up registered, undone for the suites after this one.
        testecole::OublierBasesEtServicesEcole();
    }

    template <class T> std::uint32_t Creer(T& t, const QDate& date, const QDate& naissance) {
        TArticleDate a{};
        a.Date = date.isValid() ? Jours(date) : 0;
        a.Naissance = naissance.isValid() ? Jours(naissance) : 0;
        std::uint32_t n = 0;
        EXPECT_EQ(t.CreerArticle(a, n), nullptr);
        return n;
    }

    // Every stored date of the base, information record first.
    std::vector<double> Instantane() {
        const TypeInfosBase& i = InfosBaseDeSlot(0);
        std::vector<double> v{i.PremiereDate, i.DerniereDate, i.DateDernierSms};
        for (auto* t : {static_cast<TNetTableEntite<TArticleDate>*>(Base(0).Dates),
                        static_cast<TNetTableEntite<TArticleDate>*>(Base(0).Fixes),
                        static_cast<TNetTableEntite<TArticleDate>*>(Base(0).Autres)}) {
            for (std::uint32_t n : t->TousLesNumeros()) {
                v.push_back(t->Article(n).Date);
                v.push_back(t->Article(n).Naissance);
            }
        }
        return v;
    }
};

TEST_F(DecalageBase, ToutesLesDatesBougentEtLesTablesSansDatesRestent) {
    TableDates& t = *Base(0).Dates;
    t.Handle()->XiLire(dates[1]);
    TDecalageDatesBase d(0);
    d.NombreAnnees = 1;
    EXPECT_EQ(d.Executer(), nullptr);

    const TypeInfosBase& i = InfosBaseDeSlot(0);
    EXPECT_EQ(EnDate(i.PremiereDate), QDate(2020, 8, 31));
    EXPECT_EQ(EnDate(i.DerniereDate), QDate(2021, 7, 2)); // Friday kept
    EXPECT_EQ(i.DateDernierSms, 0.0);
    EXPECT_EQ(EnDate(t.Article(dates[0]).Date), QDate(2020, 8, 31));
    EXPECT_EQ(EnDate(t.Article(dates[0]).Naissance), QDate(2009, 2, 28));
    EXPECT_EQ(EnDate(Base(0).Autres->Article(autres[2]).Date), QDate(2020, 10, 1)); // Thursday
    EXPECT_EQ(EnDate(Base(0).Fixes->Article(fixes[0]).Date), QDate(2019, 11, 1));
    // Creation order, the current record put back, the base marked modified.
    EXPECT_EQ(t.Vus, (std::vector<std::uint32_t>{t.Article(dates[0]).Ident, t.Article(dates[1]).Ident,
                                                 t.Article(dates[2]).Ident}));
    EXPECT_EQ(t.Handle()->XiNumeroCourant(), dates[1]);
    EXPECT_TRUE(Base(0).EstModifiee());
    EXPECT_EQ(Base(0).NombreTransactionsOuvertes(), 0);
}

TEST_F(DecalageBase, UnEchecEnCoursDeRouteRemetToutEnPlace) {
    const std::vector<double> avant = Instantane();
    TableDates& t = *Base(0).Dates;
    t.EchecSurIdent = t.Article(dates[1]).Ident; // the first record is already written by then
    TDecalageDatesBase d(0);
    d.NombreAnnees = 2;
    const IResultat r = d.Executer();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->EstErreur());
    ASSERT_EQ(r->NombreResultats(), 1);
    EXPECT_EQ(r->Resultats()[0]->GetMessage(), QStringLiteral("écriture refusée"));
    // The walk went on to the end and the next table before undoing everything.
    EXPECT_EQ(t.Vus.size(), 3u);
    EXPECT_EQ(Base(0).Autres->Vus.size(), 3u);
    EXPECT_EQ(Instantane(), avant);
    EXPECT_EQ(Base(0).NombreTransactionsOuvertes(), 0);
}

TEST_F(DecalageBase, UneExceptionEnCoursDeRouteRemetToutEnPlaceEtRemonte) {
    const std::vector<double> avant = Instantane();
    TableDates& autresTable = *Base(0).Autres;
    autresTable.Handle()->XiLire(autres[0]);
    autresTable.ExceptionSurIdent = autresTable.Article(autres[1]).Ident;
    TDecalageDatesBase d(0);
    d.NombreAnnees = -1;
    EXPECT_THROW(d.Executer(), std::runtime_error);
    EXPECT_EQ(Instantane(), avant);
    EXPECT_EQ(autresTable.Handle()->XiNumeroCourant(), autres[0]);
    EXPECT_EQ(Base(0).NombreTransactionsOuvertes(), 0);
}

TEST_F(DecalageBase, UnEmplacementSansBaseEstRefuse) {
    TDecalageDatesBase d(2);
    d.NombreAnnees = 1;
    EXPECT_THROW(d.Executer(), ExceptionZef);
}

TEST_F(DecalageBase, LaQuestionDonneLeNombreDAnnees) {
    const std::vector<double> avant = Instantane();
    EXPECT_EQ(DemanderDecalageDatesBase(0), nullptr); // no way to ask: cancelled
    QString titre;
    int initiale = -99;
    DefinirDemandeNombreAnnees([&](const QString& t, int i) -> std::optional<int> {
        titre = t;
        initiale = i;
        return std::nullopt;
    });
    EXPECT_EQ(DemanderDecalageDatesBase(0), nullptr);
    EXPECT_EQ(titre, QStringLiteral("Saisir le nombre d'année"));
    EXPECT_EQ(initiale, 0);
    EXPECT_EQ(Instantane(), avant);

    DefinirDemandeNombreAnnees([](const QString&, int) -> std::optional<int> { return 1; });
    EXPECT_EQ(DemanderDecalageDatesBase(0), nullptr);
    EXPECT_EQ(EnDate(InfosBaseDeSlot(0).PremiereDate), QDate(2020, 8, 31));
}

// ---- Consultation rights ----

TEST_F(DecalageBase, LOrdreRemplaceLeBlocDuModeChoisi) {
    TypeInfosBase& i = InfosBaseCourante();
    const TypeFonctionnalitesConsult mode1 = i.DroitsConsultation1;
    const TypeFonctionnalitesConsult mode2 = i.DroitsConsultation2;
    TypeFonctionnalitesConsult bloc{};
    bloc.SemainesAvant = 7;
    bloc.AutoriserCourrierSMS = 1;

    ExecuterEtLiberer(std::make_unique<TOrdreModifierFonctionnalitesConsultSurModele>(bloc, false));
    EXPECT_EQ(std::memcmp(&i.DroitsConsultation1, &mode1, sizeof mode1), 0);
    EXPECT_EQ(std::memcmp(&i.DroitsConsultation2, &bloc, sizeof bloc), 0);

    ExecuterEtLiberer(std::make_unique<TOrdreModifierFonctionnalitesConsultSurModele>(bloc, true));
    EXPECT_EQ(std::memcmp(&i.DroitsConsultation1, &bloc, sizeof bloc), 0);
    EXPECT_NE(std::memcmp(&mode2, &bloc, sizeof bloc), 0); // the first change did show
}

struct CasDroit {
    const char* Nom;
    std::size_t Decalage;
    std::function<void(TypeFonctionnalitesConsult&)> Affecter; // sets the field to a new value
};

std::vector<CasDroit> CasDroits() {
    using F = TypeFonctionnalitesConsult;
    auto oui = [](void (*f)(F&, bool)) { return [f](F& d) { f(d, true); }; };
    return {
        {"PreRentree", 0, oui(AffecterAutoriserPreRentree)},
        {"Conseils", 1, oui(AffecterAutoriserConseils)},
        {"Services", 3, oui(AffecterAutoriserServices)},
        {"VSProf", 4, oui(AffecterAutoriserVSProf)},
        {"Edt", 5, oui(AffecterAutoriserEdt)},
        {"MotifAbsence", 6, oui(AffecterAutoriserMotifAbsence)},
        {"AbsencesParProf", 7, oui(AffecterAutoriserAbsencesParProf)},
        {"Rencontres", 8, oui(AffecterAutoriserRencontres)},
        {"SemainesAvant", 12, [](F& d) { AffecterSemainesAvant(d, 5); }},
        {"SemainesApres", 16, [](F& d) { AffecterSemainesApres(d, 5); }},
        {"Impression", 20, oui(AffecterAutoriserImpression)},
        {"DonneesPersoProf", 21, oui(AffecterAutoriserDonneesPersoProf)},
        {"DonneesPersoEleve", 22, oui(AffecterAutoriserDonneesPersoEleve)},
        {"CourrierSMS", 23, oui(AffecterAutoriserCourrierSMS)},
        {"VolumesHoraires", 24, oui(AffecterAutoriserVolumesHoraires)},
        {"Bloc", 2,
         [](F& d) {
             F b = d;
             b.AutoriserSansLibelle = 1;
             AffecterFonctionnalitesConsult(d, b);
         }},
    };
}

TEST_F(DecalageBase, ChaqueSetterChangeSonChampParLOrdreSurLaBaseCourante) {
    for (const CasDroit& c : CasDroits()) {
        SCOPED_TRACE(c.Nom);
        for (int mode : {1, 2}) {
            TypeFonctionnalitesConsult& d =
                mode == 1 ? InfosBaseCourante().DroitsConsultation1 : InfosBaseCourante().DroitsConsultation2;
            d = TypeFonctionnalitesConsult{};
            const TypeFonctionnalitesConsult avant = d;
            {
                // Through the order: the transaction around it puts the block back.
                TGardeTransaction garde(Base(0));
                Base(0).SessionDeTravail().AnnulerModification();
                c.Affecter(d);
                EXPECT_TRUE(Base(0).EstModifiee());
                const auto* o = reinterpret_cast<const std::uint8_t*>(&d);
                EXPECT_NE(o[c.Decalage], 0);
                for (std::size_t k = 0; k < sizeof d; ++k) {
                    if (k < c.Decalage || k >= c.Decalage + (c.Decalage >= 12 && c.Decalage < 20 ? 4 : 1)) {
                        EXPECT_EQ(o[k], 0) << k;
                    }
                }
                garde.Annuler();
            }
            EXPECT_EQ(std::memcmp(&d, &avant, sizeof d), 0);
        }
    }
}

TEST_F(DecalageBase, UnSetterSansChangementNeFaitRienEtUnAutreBlocEstEcritDirectement) {
    TypeFonctionnalitesConsult& d = InfosBaseCourante().DroitsConsultation1;
    d = TypeFonctionnalitesConsult{};
    d.AutoriserEdt = 2; // any non-zero byte grants
    d.Reserve2[0] = 9;
    Base(0).SessionDeTravail().AnnulerModification();
    AffecterAutoriserEdt(d, true);
    AffecterSemainesAvant(d, 0);
    TypeFonctionnalitesConsult memes = d;
    memes.Reserve2[0] = 0; // reserved bytes do not count
    AffecterFonctionnalitesConsult(d, memes);
    EXPECT_FALSE(Base(0).EstModifiee());
    EXPECT_EQ(d.AutoriserEdt, 2);
    EXPECT_EQ(d.Reserve2[0], 9);

    TypeFonctionnalitesConsult libre{};
    for (const CasDroit& c : CasDroits())
        c.Affecter(libre);
    EXPECT_FALSE(Base(0).EstModifiee());
    EXPECT_EQ(libre.SemainesApres, 5);
    EXPECT_EQ(libre.AutoriserVolumesHoraires, 1);
}

} // namespace cas_DecalageDatesBaseTest
