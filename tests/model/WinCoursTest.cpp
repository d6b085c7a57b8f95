// The course table and the course-resource relation on a small base: the stored layouts, the
// references resolved at load with their own messages, the course root and identifier counter, the
// index orders, and the odd-length share of the courses.
#include "model/cours/WinCours.h"
#include "model/cours/ClassesParCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/CoursParametres.h"
#include "model/ecole/InfosBase.h"

#include "BaseTablesRessourcesTest.h"

#include <QtCore/QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <tuple>

namespace cas_WinCoursTest {

TDomaine Semaines(std::initializer_list<int> semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

std::uint32_t IdentDe(const TNetXi& t, std::uint32_t numero) {
    std::uint32_t ident = 0;
    t.IdentDeNumero(numero, ident);
    return ident;
}

QByteArray EcrireSection(TNetXi& t) {
    TBinaryFormatter f;
    t.Ecrire(f);
    return static_cast<QBuffer*>(f.GetFlux())->data();
}

// The references a course needs, and the course and relation tables, on slot 0.
class CoursTest : public ::testing::Test {
protected:
    BaseRessourcesTest base;
    TNetReferenceTest matieres{base, QStringLiteral("MATIERE")};
    TNetReferenceTest ponderations{base, QStringLiteral("PONDERATION")};
    TNetReferenceTest alternances{base, QStringLiteral("ALTERNANCE")};
    TNetReferenceTest modalites{base, QStringLiteral("MODALITE")};
    TNetReferenceTest calendriers{base, QStringLiteral("CALENDRIER")};
    TNetReferenceTest libelles{base, QStringLiteral("LIBELLECOURS")};
    TNetReferenceTest classes{base, QStringLiteral("CLASSE")};
    TNetCours cours{base, 0};
    TNetRelationCoursRessource relations{base, 0};
    std::uint32_t matiere = 0, ponderation = 0, alternance = 0, modalite = 0;
    std::uint32_t placesParSequence = 0;

    void SetUp() override {
        for (TNetXiZEF* t : std::initializer_list<TNetXiZEF*>{&cours, &relations}) {
            t->Initialiser();
            t->CreerXi();
            base.Enregistrer(*t);
        }
        // Blank records first, so that the defaults are not the records the tests use.
        for (TNetReferenceTest* t : {&matieres, &ponderations, &alternances, &modalites})
            t->Ajouter(QString());
        matiere = matieres.Ajouter(QStringLiteral("MATHS"));
        ponderation = ponderations.Ajouter(QStringLiteral("x2"));
        alternance = alternances.Ajouter(QStringLiteral("A"));
        modalite = modalites.Ajouter(QStringLiteral("O"));
        // No default label; the other defaults are record 1 of tables this base has (none for the
        // council presidents, which it lacks).
        ServicesTablesRessources().NumeroParDefaut = [](INetBaseTables& b,
                                                        const QString& table) -> std::uint32_t {
            return table == QStringLiteral("LIBELLECOURS") || b.TableXi(table) == nullptr ? 0 : 1;
        };
        AffecterBaseCourante(0);
        placesParSequence = InfosBaseCourante().PlacesParSequence;
        InfosBaseCourante().PlacesParSequence = 2;
    }
    void TearDown() override {
        InfosBaseCourante().PlacesParSequence = placesParSequence;
        ReinitialiserServicesTablesRessources();
        PereDeCoursFils() = {};
    }

    TArticleCours Modele(TypeStatutCours statut, TypeParenteCours parente, std::uint32_t duree) {
        TArticleCours a;
        cours.InitialiserArticleCours(a);
        a.StatutCours = statut;
        a.Parente = parente;
        a.Duree = duree;
        a.Matiere = matiere;
        a.Ponderation = ponderation;
        a.Alternance = alternance;
        a.Modalite = modalite;
        return a;
    }
    std::uint32_t Creer(TArticleCours a) {
        std::uint32_t n = 0;
        EXPECT_FALSE(cours.CreerArticle(a, n));
        return n;
    }
    std::uint32_t Creer(TypeStatutCours statut, TypeParenteCours parente, std::uint32_t duree) {
        return Creer(Modele(statut, parente, duree));
    }
};

TEST_F(CoursTest, UnNouveauCoursPrendLesArticlesParDefautSansCalendrierNiSite) {
    TArticleCours a;
    std::memset(static_cast<void*>(&a), 0xAB, sizeof a);
    cours.InitialiserArticleCours(a);
    EXPECT_EQ(a.Matiere, 1u);
    EXPECT_EQ(a.Ponderation, 1u);
    EXPECT_EQ(a.Alternance, 1u);
    EXPECT_EQ(a.Modalite, 1u);
    EXPECT_EQ(a.LibelleCours, 0u);
    EXPECT_EQ(a.Calendrier, 0u);
    EXPECT_EQ(a.Site, 0u);
    EXPECT_EQ(a.Duree, 0u);
    EXPECT_EQ(a.StatusExportSTSWEB, 0u);
}

TEST_F(CoursTest, LeCoursEstStockeSur92OctetsEtRelu) {
    TArticleCours a = Modele(TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursSimple, 3);
    a.ChoixSemaine = 2;
    a.DomaineCours = Semaines({3, 40});
    a.DomainePotentiel = MasqueDomaine;
    a.Place = 17;
    a.Etat = TypeEtatCours::Pose;
    a.Periode = TypePeriodeCours::SemaineB;
    a.RaisonEchec = 5;
    a.ModeRepartition = 6;
    a.ModeRepartitionReel = 7;
    a.IdentifiantCours = 41;
    a.ModaliteDElection = 4;
    a.AvecInterClasse = true;
    a.InfosCours = 0x0102;
    a.DerniereModif = 45000.5;
    a.Fractionnable = true;
    a.Calendrier = calendriers.Ajouter(QStringLiteral("Annuel"));
    a.LibelleCours = libelles.Ajouter(QStringLiteral("TP"));
    a.CoursFilsVolatiles = true;
    a.StatusExportTaliSen = 3;
    a.StatusExportSTSWEB = 1;
    a.CoEnseignement = true;
    a.PersonnaliseForce = true;
    a.ImpressionMonoBloc = 5;
    a.TypeImpressionSeancesProfesseurs = 2;
    // Memory only: not stored.
    a.DansDomaine = true;
    a.ValeurTri1 = -4;
    a.PlaceMemorisee = 9;
    a.NumeroImportGEP = 12;
    const std::uint32_t n = Creer(a);

    const QByteArray section = EcrireSection(cours);
    ASSERT_EQ(section.size(), 8 + 92);
    const QByteArray r = section.mid(8);
    const auto u32 = [&](int o) { return qFromLittleEndian<std::uint32_t>(r.constData() + o); };
    const auto u8 = [&](int o) { return std::uint32_t(std::uint8_t(r[o])); };
    struct Cas {
        int Decalage;
        std::uint32_t Lu, Attendu;
    };
    const Cas cas[] = {
        {0, u32(0), cours.IdentDeCours(n)},
        {4, u8(4), 0},
        {5, u8(5), 2},
        {6, u32(6), (1u << 3)},
        {10, u32(10), (1u << 8)},
        {14, u32(14), 0xFFFFFFFEu},
        {18, u32(18), 0x001FFFFFu},
        {22, u32(22), 17},
        {26, u32(26), 3},
        {30, u32(30), IdentDe(libelles, a.LibelleCours)},
        {34, u8(34), 2},
        {35, u8(35), 1},
        {36, u8(36), 5},
        {37, u8(37), 6},
        {38, u8(38), 7},
        {39, u8(39), 0},
        {40, u32(40), 41},
        {44, u8(44), 4},
        {45, u8(45), 1},
        {46, u8(46) | (u8(47) << 8), 0x0102},
        {56, u8(56), 1},
        {57, u32(57), IdentDe(matieres, matiere)},
        {61, u32(61), 0},
        {65, u32(65), IdentDe(ponderations, ponderation)},
        {69, u32(69), IdentDe(alternances, alternance)},
        {73, u32(73), IdentDe(modalites, modalite)},
        {77, u32(77), IdentDe(calendriers, a.Calendrier)},
        {81, u8(81), 1},
        {82, u32(82), 0},
        {86, u8(86), 3},
        {87, u8(87), 1}, // the export status, kept across a save
        {88, u8(88), 1},
        {89, u8(89), 1},
        {90, u8(90), 5},
        {91, u8(91), 2},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Lu, c.Attendu) << "offset " << c.Decalage;
    double date = 0;
    std::memcpy(&date, r.constData() + 48, 8);
    EXPECT_EQ(date, 45000.5);

    // Another base with the same references reads it back; memory-only fields start cleared.
    BaseRessourcesTest autre;
    std::vector<std::unique_ptr<TNetReferenceTest>> references;
    for (const char* nom :
         {"MATIERE", "PONDERATION", "ALTERNANCE", "MODALITE", "CALENDRIER", "LIBELLECOURS"}) {
        references.push_back(std::make_unique<TNetReferenceTest>(autre, QString::fromLatin1(nom)));
        for (int i = 0; i < 2; ++i)
            references.back()->Ajouter(QString::number(i));
    }
    TNetCours relu(autre);
    relu.Initialiser();
    relu.CreerXi();
    LireSectionTest(relu, section);
    ASSERT_EQ(relu.Nombre(), 1u);
    const std::uint32_t m = relu.NumeroDeCoursParIdent(cours.IdentDeCours(n));
    TArticleCours b = relu.Article(m);
    EXPECT_EQ(b.CoursPere, m);
    EXPECT_FALSE(b.DansDomaine);
    EXPECT_EQ(b.ValeurTri1, 0);
    EXPECT_EQ(b.PlaceMemorisee, 0u);
    EXPECT_EQ(b.NumeroImportGEP, 0u);
    EXPECT_EQ(b.StatusExportSTSWEB, 1u);
    a.DansDomaine = false;
    a.ValeurTri1 = 0;
    a.PlaceMemorisee = 0;
    a.NumeroImportGEP = 0;
    a.CoursPere = b.CoursPere;
    a.Ident = b.Ident;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(EcrireSection(relu), section);
    // The identifier counter follows the largest IdentifiantCours read.
    EXPECT_EQ(relu.NouvelIdentifiantCours(), 42u);
    EXPECT_EQ(relu.NouvelIdentifiantCours(), 43u);
}

TEST_F(CoursTest, UnNombreDArticlesQueLaSectionNeContientPasEstRefuseSansRienChanger) {
    const std::uint32_t n = Creer(TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursSimple, 2);
    const QByteArray article = EcrireSection(cours).mid(8);
    TNetCours relu(base);
    relu.Initialiser();
    relu.CreerXi();
    LireSectionTest(relu, SectionTest(cours.IdentDeCours(n), {article}));
    ASSERT_EQ(relu.Nombre(), 1u);
    struct Cas {
        const char* Nom;
        std::uint32_t Annonce;
    };
    const Cas cas[] = {{"deux annoncés, un présent", 2}, {"un nombre démesuré", 0xFFFFFFFFu}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QByteArray section = SectionTest(cours.IdentDeCours(n), {article});
        EcrireU32Test(section, 4, c.Annonce);
        EXPECT_ANY_THROW(LireSectionTest(relu, section));
        EXPECT_EQ(relu.Nombre(), 1u); // the table read before is untouched
    }
}

TEST_F(CoursTest, LesReferencesIntrouvablesSontSignaleesAvecLeursTextes) {
    const std::uint32_t n = Creer(TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursSimple, 2);
    const QByteArray modele = EcrireSection(cours).mid(8);
    ASSERT_EQ(modele.size(), 92);
    struct Cas {
        const char* Nom;
        std::uint8_t Statut;
        int Decalage;
        std::uint32_t Ident;
        const char* Message; // nullptr: loaded without error
    };
    const Cas cas[] = {
        {"matière d'un cours normal", 0, 57, 999, "Matière cours invalide"},
        {"matière d'un conseil", 1, 57, 999, nullptr},
        {"sans libellé", 0, 30, 0, nullptr},
        {"libellé introuvable", 0, 30, 999, "Libellé cours invalide"},
        {"sans pondération", 0, 65, 0, "Pondération cours invalide"},
        {"alternance introuvable", 0, 69, 999, "Alternance cours invalide"},
        {"sans modalité", 0, 73, 0, "Modalité cours invalide"},
        {"sans calendrier", 0, 77, 0, nullptr},
        {"calendrier introuvable", 0, 77, 999, "Calendrier cours invalide"},
        {"président introuvable, sans table", 0, 82, 999, nullptr},
        {"site sans table", 0, 61, 5, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        QByteArray r = modele;
        r[4] = char(c.Statut);
        EcrireU32Test(r, c.Decalage, c.Ident);
        TNetCours relu(base);
        relu.Initialiser();
        relu.CreerXi();
        QString detail;
        try {
            LireSectionTest(relu, SectionTest(cours.IdentDeCours(n), {r}));
        } catch (const std::exception&) {
        }
        for (const TArticleSignale& s : relu.DernierBilan().Signales)
            detail += s.Detail;
        ASSERT_EQ(relu.Nombre(), 1u); // the course stays, the reference cleared
        const TArticleCours lu = relu.Article(relu.Handle()->XiListerNumeros(0).front());
        std::uint32_t champ = 0;
        for (const TChampFichier& f : DescriptionCours()->FormatCourant().Champs)
            if (int(f.Decalage) == c.Decalage)
                std::memcpy(&champ,
                            reinterpret_cast<const unsigned char*>(&lu) +
                                DescriptionCours()->Champs[std::size_t(f.Champ)].Decalage,
                            4);
        if (c.Ident == 999 || c.Decalage == 61) {
            EXPECT_EQ(champ, 0u);
        }
        if (c.Message == nullptr)
            EXPECT_TRUE(detail.isEmpty()) << detail.toStdString();
        else
            EXPECT_TRUE(detail.contains(QString::fromUtf8(c.Message))) << detail.toStdString();
    }
}

TEST_F(CoursTest, LesReferencesObligatoiresAbsentesSontSignaleesALEcriture) {
    TArticleCours a = Modele(TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursSimple, 2);
    a.Ponderation = 0;
    a.Modalite = 0;
    Creer(a);
    QByteArray section;
    QString message;
    try {
        section = EcrireSection(cours);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    for (const TArticleSignale& s : cours.DernierBilan().Signales)
        message += s.Detail;
    EXPECT_TRUE(message.contains(QStringLiteral("Pondération cours invalide"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Modalité cours invalide")));
    EXPECT_FALSE(message.contains(QStringLiteral("Matière cours invalide")));
}

TEST_F(CoursTest, LaRacineDuCoursEtLOrdreDeLIndex6) {
    using P = TypeParenteCours;
    using S = TypeStatutCours;
    const std::uint32_t conseil = Creer(S::ConseilDeClasse, P::CoursSimple, 2);
    const std::uint32_t pere = Creer(S::EnseignementNormal, P::CoursPere, 4);
    PereDeCoursFils() = [pere](INetBaseTables&, std::uint32_t) { return pere; };
    const std::uint32_t fils = Creer(S::EnseignementNormal, P::CoursFils, 2);
    PereDeCoursFils() = {};
    const std::uint32_t simple = Creer(S::EnseignementNormal, P::CoursSimple, 2);
    // Without a parent/child relation a child is its own root once changed.
    const std::uint32_t orphelin = Creer(S::EnseignementNormal, P::CoursFils, 1);

    EXPECT_EQ(cours.Article(conseil).CoursPere, conseil);
    EXPECT_EQ(cours.Article(pere).CoursPere, pere);
    EXPECT_EQ(cours.Article(fils).CoursPere, pere);
    EXPECT_EQ(cours.Article(simple).CoursPere, simple);
    EXPECT_EQ(cours.Article(orphelin).CoursPere, orphelin);
    EXPECT_EQ(cours.Handle()->XiListerNumeros(6),
              (std::vector<std::uint32_t>{simple, pere, fils, orphelin, conseil}));

    // A child whose relation is missing keeps its root 0 after loading.
    const QByteArray section = EcrireSection(cours);
    TNetCours relu(base);
    relu.Initialiser();
    relu.CreerXi();
    LireSectionTest(relu, section);
    for (std::uint32_t n : relu.Handle()->XiListerNumeros(0)) {
        const TArticleCours c = relu.Article(n);
        EXPECT_EQ(c.CoursPere, c.Parente == P::CoursFils ? 0u : n) << n;
    }
}

TEST_F(CoursTest, PourcentageDesCoursDeDureeImpaire) {
    using P = TypeParenteCours;
    using S = TypeStatutCours;
    struct Cours {
        S Statut;
        P Parente;
        std::uint32_t Duree;
    };
    struct Cas {
        const char* Nom;
        std::vector<Cours> Liste;
        std::int32_t Pourcentage;
    };
    std::vector<Cours> dixPairsUnImpair(10, Cours{S::EnseignementNormal, P::CoursSimple, 4});
    dixPairsUnImpair.push_back({S::EnseignementNormal, P::CoursSimple, 3});
    std::vector<Cours> neufPairsUnImpair(dixPairsUnImpair.begin() + 1, dixPairsUnImpair.end());
    const Cas cas[] = {
        {"aucun cours", {}, 0},
        {"aucun cours normal", {{S::ConseilDeClasse, P::CoursSimple, 3}}, 0},
        {"un sur trois",
         {{S::EnseignementNormal, P::CoursSimple, 2},
          {S::EnseignementNormal, P::CoursSimple, 3},
          {S::EnseignementNormal, P::CoursPere, 4}},
         33},
        {"un fils arrête le parcours",
         {{S::EnseignementNormal, P::CoursFils, 1},
          {S::EnseignementNormal, P::CoursPere, 4},
          {S::EnseignementNormal, P::CoursSimple, 2}},
         0},
        {"un conseil arrête le parcours",
         {{S::EnseignementNormal, P::CoursSimple, 2}, {S::ConseilDeClasse, P::CoursSimple, 3}},
         0},
        {"un sur onze", dixPairsUnImpair, 9},
        {"un sur dix", neufPairsUnImpair, 10},
    };
    TypePreferencesPlacement p;
    InitialiserPreferencesPlacement(p, EditionProgramme().Pays);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        cours.Handle()->XiVider();
        for (const Cours& k : c.Liste)
            Creer(k.Statut, k.Parente, k.Duree);
        EXPECT_EQ(PourcentageCoursDureeImpaire(), c.Pourcentage);
        EXPECT_EQ(PoidsParDefautDureeImpaire(), c.Pourcentage >= 10 ? 0 : p.Poids[9]);
    }
}

TEST_F(CoursTest, PeriodesDesFrequences) {
    const std::pair<std::uint8_t, TypePeriodeCours> cas[] = {{0, TypePeriodeCours::SemaineAB},
                                                             {1, TypePeriodeCours::SemaineA},
                                                             {2, TypePeriodeCours::SemaineB},
                                                             {3, TypePeriodeCours::SemaineAB}};
    for (const auto& [frequence, periode] : cas)
        EXPECT_EQ(PeriodeCoursDeFrequence(frequence), periode) << int(frequence);
    EXPECT_EQ(FrequenceDePeriodeCours(TypePeriodeCours::SemaineA), 1);
    EXPECT_EQ(FrequenceDePeriodeCours(TypePeriodeCours::SemaineB), 2);
    EXPECT_EQ(FrequenceDePeriodeCours(TypePeriodeCours::SemaineQ), 0);
}

// ---- Relations ----

TEST_F(CoursTest, LaRelationEstStockeeSur68OctetsEtSesRecherches) {
    const std::uint32_t c1 = Creer(TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursSimple, 2);
    const std::uint32_t c2 = Creer(TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursSimple, 2);
    const std::uint32_t a = classes.Ajouter(QStringLiteral("6A"));
    const std::uint32_t b = classes.Ajouter(QStringLiteral("6B"));
    const auto lier = [&](std::uint32_t c, std::uint32_t classe, const QString& nom) {
        TArticleRelationCoursRessource r;
        relations.InitialiserRelationCoursRessource(r);
        r.Cours = c;
        r.GenreRessource = TypeGenreRessource::Classe;
        r.Composante = classe;
        r.NomGroupe = nom;
        r.Ponderation = ponderation;
        std::uint32_t n = 0;
        EXPECT_FALSE(relations.CreerArticle(r, n));
        return n;
    };
    const std::uint32_t r1 = lier(c2, b, QStringLiteral("G1"));
    const std::uint32_t r2 = lier(c1, b, {});
    const std::uint32_t r3 = lier(c1, a, {});

    EXPECT_EQ(relations.NumeroRelationCoursRessource(c1, TypeGenreRessource::Classe, a), r3);
    EXPECT_EQ(relations.NumeroRelationCoursRessource(c1, TypeGenreRessource::Professeur, a), 0u);
    std::vector<std::uint32_t> vus;
    relations.ParcourirRelationsDeCours(c1, [&](std::uint32_t n, const auto&) {
        vus.push_back(n);
        return false;
    });
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{r3, r2}));
    vus.clear();
    relations.ParcourirRelationsDeRessource(TypeGenreRessource::Classe, b, [&](std::uint32_t n, const auto&) {
        vus.push_back(n);
        return false;
    });
    EXPECT_EQ(vus, (std::vector<std::uint32_t>{r2, r1}));
    EXPECT_EQ(relations.NomGroupeDeRelation(r1), QStringLiteral("G1"));
    EXPECT_EQ(relations.GenreDeRelation(999), TypeGenreRessource::Groupe);
    EXPECT_TRUE(TDomaine::Egaux(relations.DomaineDeRelation(r1), MasqueDomaine));
    EXPECT_EQ(TDomaine::NombreSemaines(relations.DomaineDeRelation(999)), 0);

    const QByteArray section = EcrireSection(relations);
    ASSERT_EQ(section.size(), 8 + 3 * 68);
    const QByteArray o = section.mid(8, 68);
    EXPECT_EQ(LireU32Test(o, 4), cours.IdentDeCours(c2));
    EXPECT_EQ(LireU32Test(o, 8), IdentDe(classes, b));
    EXPECT_EQ(std::uint8_t(o[12]), 2);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(o.constData() + 13), 2);
    EXPECT_EQ(LireU32Test(o, 47), 0xFFFFFFFEu);
    EXPECT_EQ(LireU32Test(o, 59), IdentDe(ponderations, ponderation));
    EXPECT_EQ(std::uint8_t(o[67]), 1);

    TNetRelationCoursRessource relu(base);
    relu.Initialiser();
    relu.CreerXi();
    LireSectionTest(relu, section);
    EXPECT_EQ(EcrireSection(relu), section);

    // A file below 14.0.99: 56-byte records, an 8-bit group name cut to 16 characters.
    QByteArray ancien(56, '\0');
    EcrireU32Test(ancien, 0, 7);
    EcrireU32Test(ancien, 4, cours.IdentDeCours(c1));
    EcrireU32Test(ancien, 8, IdentDe(classes, a));
    ancien[12] = 2;
    EcrireAnsiTest(ancien, 13, QByteArray("Groupe\xe9") + QByteArray(9, 'x'));
    ancien[30] = char(0x06); // weeks 1 and 2
    EcrireU32Test(ancien, 40, IdentDe(alternances, alternance));
    EcrireU32Test(ancien, 48, IdentDe(matieres, matiere));
    ancien[52] = 1;
    TNetRelationCoursRessource vieux(base);
    vieux.AffecterVersionLue(VersionTest(14, 0, 98));
    vieux.Initialiser();
    vieux.CreerXi();
    LireSectionTest(vieux, SectionTest(7, {ancien}));
    const TArticleRelationCoursRessource v = vieux.Article(vieux.NumeroRelationParIdent(7));
    EXPECT_EQ(v.Cours, c1);
    EXPECT_EQ(v.Composante, a);
    EXPECT_EQ(v.NomGroupe.VersChaine(), QStringLiteral("Groupeéxxxxxxxxx"));
    EXPECT_TRUE(TDomaine::Egaux(v.DomaineRelation, Semaines({1, 2})));
    EXPECT_EQ(v.Ponderation, 0u);
}

// The resource tables are found at each write: a kind's table the base lacks writes 0 without error;
// once the base holds it, the next write gives the resource's ident.
TEST_F(CoursTest, LaRessourceEcriteSuitLesTablesPresentesAChaqueEcriture) {
    const std::uint32_t c = Creer(TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursSimple, 2);
    const std::uint32_t classe = classes.Ajouter(QStringLiteral("6A"));
    for (const auto& [genre, composante] : {std::pair{TypeGenreRessource::Professeur, std::uint32_t{1}},
                                            std::pair{TypeGenreRessource::Classe, classe}}) {
        TArticleRelationCoursRessource r;
        relations.InitialiserRelationCoursRessource(r);
        r.Cours = c;
        r.GenreRessource = genre;
        r.Composante = composante;
        std::uint32_t n = 0;
        ASSERT_FALSE(relations.CreerArticle(r, n));
    }
    const QByteArray sansProfesseurs = EcrireSection(relations);
    ASSERT_EQ(sansProfesseurs.size(), 8 + 2 * 68);
    TNetReferenceTest professeurs{base, QStringLiteral("PROFESSEUR")};
    struct Retrait {
        BaseRessourcesTest& b;
        ~Retrait() { b.tables.erase(QStringLiteral("PROFESSEUR")); }
    } retrait{base};
    ASSERT_EQ(professeurs.Ajouter(QStringLiteral("MARTIN")), 1u);
    const QByteArray avecProfesseurs = EcrireSection(relations);
    ASSERT_EQ(avecProfesseurs.size(), sansProfesseurs.size());
    for (int i = 0; i < 2; ++i) {
        const int o = 8 + i * 68;
        if (std::uint8_t(sansProfesseurs[o + 12]) == 0) {
            EXPECT_EQ(LireU32Test(sansProfesseurs, o + 8), 0u);
            EXPECT_EQ(LireU32Test(avecProfesseurs, o + 8), IdentDe(professeurs, 1));
            EXPECT_NE(IdentDe(professeurs, 1), 0u);
        } else {
            EXPECT_EQ(LireU32Test(sansProfesseurs, o + 8), IdentDe(classes, classe));
            EXPECT_EQ(avecProfesseurs.mid(o, 68), sansProfesseurs.mid(o, 68));
        }
    }
}

TEST_F(CoursTest, UneRelationIntrouvableEstSignaleeParSonGenre) {
    const std::uint32_t c = Creer(TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursSimple, 2);
    const std::uint32_t classe = classes.Ajouter(QStringLiteral("6A"));
    QByteArray r(68, '\0');
    EcrireU32Test(r, 0, 1);
    EcrireU32Test(r, 4, cours.IdentDeCours(c));
    EcrireU32Test(r, 8, IdentDe(classes, classe));
    EcrireU32Test(r, 55, IdentDe(alternances, alternance));
    EcrireU32Test(r, 63, IdentDe(matieres, matiere));
    struct Cas {
        const char* Nom;
        int Decalage;
        std::uint32_t Valeur;
        const char* Message;
    };
    const Cas cas[] = {
        {"correcte", 12, 2, nullptr},
        {"classe introuvable", 8, 999, "Relation cours ressource: classe invalide"},
        {"genre inconnu", 12, 9, "Relation cours ressource: genre invalide"},
        {"cours introuvable", 4, 999, "Relation cours ressource: cours invalide"},
        {"pondération introuvable", 59, 999, "Relation cours ressource: ponderation invalide"},
        {"sans matière", 63, 0, "Relation cours ressource: matiere invalide"},
        {"professeur sans table", 12, 0, nullptr},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Nom);
        QByteArray a = r;
        a[12] = 2;
        if (k.Decalage == 12)
            a[12] = char(k.Valeur);
        else
            EcrireU32Test(a, k.Decalage, k.Valeur);
        TNetRelationCoursRessource relu(base);
        relu.Initialiser();
        relu.CreerXi();
        try {
            LireSectionTest(relu, SectionTest(1, {a}));
        } catch (const std::exception&) {
        }
        QString detail;
        for (const TArticleSignale& s : relu.DernierBilan().Signales)
            detail += s.Detail;
        EXPECT_EQ(relu.Nombre(), 1u);
        if (k.Message == nullptr)
            EXPECT_TRUE(detail.isEmpty()) << detail.toStdString();
        else
            EXPECT_TRUE(detail.contains(QString::fromUtf8(k.Message))) << detail.toStdString();
    }
}

TEST_F(CoursTest, MasqueDesDifferencesDeRelation) {
    TArticleRelationCoursRessource a;
    relations.InitialiserRelationCoursRessource(a);
    struct Cas {
        std::function<void(TArticleRelationCoursRessource&)> Changer;
        std::uint16_t Masque;
    };
    const Cas cas[] = {
        {[](auto& r) { r.Cours = 5; }, 1},
        {[](auto& r) { r.Composante = 5; }, 2},
        {[](auto& r) { r.GenreRessource = TypeGenreRessource::Salle; }, 4},
        {[](auto& r) { r.NomGroupe = QStringLiteral("G"); }, 8},
        {[](auto& r) { TDomaine::Inclure(r.DomaineRelation, 53); }, 0}, // weeks 1..52 only
        {[](auto& r) { r.DomaineRelation = Semaines({4}); }, 16},
        {[](auto& r) { r.Alternance = 9; }, 32},
        {[](auto& r) { r.Ponderation = 9; }, 64},
        {[](auto& r) { r.Matiere = 9; }, 128},
        {[](auto& r) { r.RessourceObligatoire = false; }, 256},
    };
    for (const Cas& c : cas) {
        TArticleRelationCoursRessource b = a;
        c.Changer(b);
        EXPECT_EQ(TNetRelationCoursRessource::DifferencesRelationCoursRessource(a, b), c.Masque);
    }
}

// ---- Classes through common courses ----

struct TArticlePartieTest {
    std::uint32_t Ident;
    TypeChaineCourte16 Nom;
    std::uint32_t Classe;
};

std::shared_ptr<const TDescriptionTable> DescriptionPartieTest() {
    static const auto d = [] {
        TDeclarationTable<TArticlePartieTest> t(QStringLiteral("PARTIEDECLASSE"),
                                                QStringLiteral("TNetPartieDeClasse"));
        t.Champ(QStringLiteral("Nom"), &TArticlePartieTest::Nom)
            .Reference(QStringLiteral("Classe"), &TArticlePartieTest::Classe, QStringLiteral("CLASSE"));
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

TEST_F(CoursTest, ClassesTrouveesParLesCoursCommuns) {
    TNetTableEntite<TArticlePartieTest> parties(base, DescriptionPartieTest());
    parties.CreerXi();
    base.Enregistrer(parties);
    const std::uint32_t a = classes.Ajouter(QStringLiteral("A"));
    const std::uint32_t b = classes.Ajouter(QStringLiteral("B"));
    const std::uint32_t c = classes.Ajouter(QStringLiteral("C"));
    const std::uint32_t d = classes.Ajouter(QStringLiteral("D"));
    const std::uint32_t e = classes.Ajouter(QStringLiteral("E"));
    TArticlePartieTest partie{};
    partie.Nom = QStringLiteral("B1");
    partie.Classe = b;
    std::uint32_t p = 0;
    ASSERT_FALSE(parties.CreerArticle(partie, p));

    using G = TypeGenreRessource;
    const auto creerCours = [&](TypeStatutCours statut,
                                std::initializer_list<std::tuple<G, std::uint32_t, bool>> ressources) {
        const std::uint32_t k = Creer(statut, TypeParenteCours::CoursSimple, 2);
        for (const auto& [genre, numero, semaines] : ressources) {
            TArticleRelationCoursRessource r;
            relations.InitialiserRelationCoursRessource(r);
            r.Cours = k;
            r.GenreRessource = genre;
            r.Composante = numero;
            if (!semaines) r.DomaineRelation = Semaines({0, 53}); // no school week
            std::uint32_t n = 0;
            EXPECT_FALSE(relations.CreerArticle(r, n));
        }
        return k;
    };
    using S = TypeStatutCours;
    creerCours(S::EnseignementNormal, {{G::PartieDivision, p, true}, {G::Classe, a, true}});
    creerCours(S::ConseilDeClasse, {{G::Classe, a, true}, {G::Classe, c, true}});
    creerCours(S::EnseignementNormal, {{G::PartieDivision, p, true}, {G::Classe, d, true}});
    creerCours(S::EnseignementNormal, {{G::Classe, a, false}, {G::Classe, e, true}});
    creerCours(S::EnseignementNormal, {{G::Professeur, a, true}, {G::Classe, e, true}});

    struct Cas {
        const char* Nom;
        std::vector<std::uint32_t> Classes;
        std::vector<std::uint32_t> Attendu;
    };
    const Cas cas[] = {
        {"une classe: ses cours normaux sur des semaines de l'année", {a}, {a, b}},
        {"une classe par sa partie", {b}, {a, b, d, b}},
        {"un tableau, dans l'ordre", {a, b}, {a, b, a, b, d, b}},
        {"une classe sans cours", {c}, {}},
        {"aucune classe", {}, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Nom);
        std::vector<std::uint32_t> tableau{99};
        ClassesParCoursCommunsDeTableau(base, k.Classes, tableau);
        std::vector<std::uint32_t> attendu{99}; // appended after what the array held
        attendu.insert(attendu.end(), k.Attendu.begin(), k.Attendu.end());
        EXPECT_EQ(tableau, attendu);
    }
    EXPECT_TRUE(RessourceACoursDeStatut(base, 2, c, 1));
    EXPECT_FALSE(RessourceACoursDeStatut(base, 2, c, 0));
    EXPECT_TRUE(RessourceACoursDeStatut(base, 2, a, 0));
}

} // namespace cas_WinCoursTest
