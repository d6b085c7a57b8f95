// Course records of older files, built byte by byte from the older layouts (96 and 104 bytes), read by
// the reader their file version names.
#include "model/cours/AnciensFormatsCours.h"
#include "BaseTablesRessourcesTest.h"
#include "model/cours/WinCours.h"

#include <QtCore/QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace cas_AnciensFormatsCoursTest {

// A parent course with every field of the older layout set, the subject by its Ident.
QByteArray ArticleCoursAncien(std::uint32_t identMatiere) {
    QByteArray o(104, '\0');
    EcrireU32Test(o, 0, 77);
    o[4] = 0;                 // StatutCours
    o[5] = 3;                 // ChoixSemaine
    o[6] = char(0x06);        // DomaineCours: weeks 1 and 2
    o[12] = char(0x80);       // week 55
    o[13] = char(0xFE);       // DomainePotentiel: weeks 1 to 7
    EcrireU32Test(o, 20, 14); // Place
    EcrireU32Test(o, 24, 2);  // Duree
    o[34] = 3;                // PoseAV15
    o[35] = 1;                // SemaineB
    o[36] = 4;                // RaisonEchec
    o[37] = 2;                // ModeRepartition
    o[38] = 3;                // ModeRepartitionReel (read from 13.0.0 on)
    o[39] = 1;                // a parent course
    EcrireU32Test(o, 40, 12); // IdentifiantCours
    o[44] = 1;                // ModaliteDElection
    o[45] = 1;                // AvecInterClasse
    qToLittleEndian<std::uint16_t>(0x0102, o.data() + 46);
    const double date = 45000.5;
    std::memcpy(o.data() + 48, &date, 8);
    o[56] = 1; // Fractionnable
    EcrireU32Test(o, 60, identMatiere);
    o[88] = 1;  // CoursFilsVolatiles
    o[96] = 9;  // StatusExportTaliSen
    o[97] = 1;  // CoEnseignement
    o[98] = 1;  // PersonnaliseForce
    o[99] = 7;  // printing: one block, groups, class parts
    o[100] = 2; // TypeImpressionSeancesProfesseurs
    return o;
}

struct CasLecteurCours {
    TypeVersion Version;
    const char* Classe;
    std::uint8_t TaliSen, CoEnseignement, PersonnaliseForce, ModeRepartitionReel, MonoBloc, TypeImpression;
};

TEST(AnciensFormatsCours, LaVersionDuFichierChoisitSonLecteur) {
    const std::pair<TypeVersion, const char*> cas[] = {
        {VersionTest(10, 5, 9, 9), "TNetCoursAvant1100"},
        {VersionTest(11, 0), "TNetCoursAvant1200"},
        {VersionTest(11, 9, 99), "TNetCoursAvant1200"},
        {VersionTest(12, 0, 5, 9), "TNetCoursAvant1206"},
        {VersionTest(12, 0, 6), "TNetCoursAvant1300"},
        {VersionTest(12, 3), "TNetCoursAvant1300"},
        {VersionTest(13, 0, 2, 9), "TNetCoursAvant1303"},
        {VersionTest(13, 0, 3), "TNetCoursAvant1304"},
        {VersionTest(13, 0, 4), "TNetCoursAvant1500"},
        {VersionTest(14, 0, 98, 9), "TNetCoursAvant1500"},
        {VersionTest(14, 0, 99), "TNetCours"},
        {VersionTest(15, 1), "TNetCours"},
    };
    for (const auto& [version, classe] : cas)
        EXPECT_EQ(ClassePourVersion(version), QString::fromLatin1(classe))
            << version.N1 << '.' << version.N2 << '.' << version.N3 << '.' << version.N4;
}

// Each reader adds its own bytes; the ones it does not know take their default.
TEST(AnciensFormatsCours, ChaqueLecteurLitSesOctetsEtDonneLeDefautAuxAutres) {
    const CasLecteurCours cas[] = {
        {VersionTest(10, 0), "TNetCoursAvant1100", 0, 0, 0, 5, 0, 0},
        {VersionTest(11, 2), "TNetCoursAvant1200", 9, 0, 0, 5, 0, 0},
        {VersionTest(12, 0, 3), "TNetCoursAvant1206", 9, 1, 0, 5, 0, 0},
        {VersionTest(12, 5), "TNetCoursAvant1300", 9, 1, 1, 5, 0, 0},
        {VersionTest(13, 0, 1), "TNetCoursAvant1303", 9, 1, 1, 3, 0, 0},
        {VersionTest(13, 0, 3), "TNetCoursAvant1304", 9, 1, 1, 3, 1, 2},
        {VersionTest(14, 0, 5), "TNetCoursAvant1500", 9, 1, 1, 3, 7, 2},
    };
    for (const CasLecteurCours& c : cas) {
        SCOPED_TRACE(c.Classe);
        BaseRessourcesTest base;
        TNetReferenceTest matieres(base, QStringLiteral("MATIERE"));
        const std::uint32_t maths = matieres.Ajouter(QStringLiteral("MATHS"));
        std::uint32_t identMaths = 0;
        ASSERT_TRUE(matieres.IdentDeNumero(maths, identMaths));
        auto t = TNetCours::CreerTableCours(base, c.Version, -1);
        base.Enregistrer(*t);
        const QByteArray octets = ArticleCoursAncien(identMaths);
        TArticleCours a{};
        a.CoursPere = 99;
        a.StatusExportSTSWEB = 1;
        EXPECT_EQ(t->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(octets.constData()),
                                            reinterpret_cast<unsigned char*>(&a), 0),
                  nullptr);
        EXPECT_EQ(a.StatusExportTaliSen, c.TaliSen);
        EXPECT_EQ(a.CoEnseignement, c.CoEnseignement != 0);
        EXPECT_EQ(a.PersonnaliseForce, c.PersonnaliseForce != 0);
        EXPECT_EQ(a.ModeRepartitionReel, c.ModeRepartitionReel);
        EXPECT_EQ(a.ImpressionMonoBloc, c.MonoBloc);
        EXPECT_EQ(a.TypeImpressionSeancesProfesseurs, c.TypeImpression);
        // The common part.
        EXPECT_EQ(a.Ident, 77u);
        EXPECT_EQ(a.StatutCours, TypeStatutCours::EnseignementNormal);
        EXPECT_EQ(a.ChoixSemaine, 3u);
        TDomaine domaine{};
        TDomaine::InclureIntervalle(domaine, 1, 2);
        TDomaine::Inclure(domaine, 55); // widened as stored; the week mask is the week-set operations'
        EXPECT_EQ(std::memcmp(&a.DomaineCours, &domaine, sizeof domaine), 0);
        TDomaine potentiel{};
        TDomaine::InclureIntervalle(potentiel, 1, 7);
        EXPECT_EQ(std::memcmp(&a.DomainePotentiel, &potentiel, sizeof potentiel), 0);
        EXPECT_EQ(a.Place, 14u);
        EXPECT_EQ(a.Duree, 2u);
        EXPECT_EQ(a.Etat, TypeEtatCours::Pose);
        EXPECT_EQ(a.Periode, TypePeriodeCours::SemaineB);
        EXPECT_EQ(a.RaisonEchec, 4u);
        EXPECT_EQ(a.ModeRepartition, 2u);
        EXPECT_EQ(a.Parente, TypeParenteCours::CoursPere);
        EXPECT_EQ(a.IdentifiantCours, 12u);
        EXPECT_EQ(a.ModaliteDElection, 1u);
        EXPECT_TRUE(a.AvecInterClasse);
        EXPECT_EQ(a.InfosCours, 0x0102u);
        EXPECT_EQ(a.DerniereModif, 45000.5);
        EXPECT_TRUE(a.Fractionnable);
        EXPECT_EQ(a.Matiere, maths);
        EXPECT_TRUE(a.CoursFilsVolatiles);
        EXPECT_EQ(a.CoursPere, 0u);
        EXPECT_EQ(a.StatusExportSTSWEB, 0u);
    }
}

TEST(AnciensFormatsCours, LEtatAncienSeRameneAuxQuatreEtats) {
    const std::pair<std::uint8_t, TypeEtatCours> cas[] = {
        {0, TypeEtatCours::EnEchec}, {1, TypeEtatCours::Impose}, {2, TypeEtatCours::Pose},
        {3, TypeEtatCours::Pose},    {4, TypeEtatCours::APoser}, {9, TypeEtatCours::EnEchec},
    };
    BaseRessourcesTest base;
    auto t = TNetCours::CreerTableCours(base, VersionTest(13, 0, 4), -1);
    base.Enregistrer(*t);
    for (const auto& [octet, etat] : cas) {
        QByteArray o = ArticleCoursAncien(0);
        o[34] = char(octet);
        TArticleCours a{};
        t->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(o.constData()),
                                  reinterpret_cast<unsigned char*>(&a), 0);
        EXPECT_EQ(a.Etat, etat) << int(octet);
    }
}

// A version 10 section read whole: the real distribution mode follows the kinship only.
TEST(AnciensFormatsCours, UneSectionDeVersionDixSeLitEntiere) {
    BaseRessourcesTest base;
    TNetReferenceTest matieres(base, QStringLiteral("MATIERE"));
    const std::uint32_t maths = matieres.Ajouter(QStringLiteral("MATHS"));
    std::uint32_t identMaths = 0;
    ASSERT_TRUE(matieres.IdentDeNumero(maths, identMaths));
    auto t = TNetCours::CreerTableCours(base, VersionTest(10, 2), -1);
    base.Enregistrer(*t);
    QByteArray pere = ArticleCoursAncien(identMaths).left(96);
    QByteArray fils = ArticleCoursAncien(identMaths).left(96);
    EcrireU32Test(fils, 0, 78);
    fils[39] = 2;
    fils[38] = 5;
    LireSectionTest(*t, SectionTest(78, {pere, fils}));
    ASSERT_EQ(t->Nombre(), 2u);
    const std::uint32_t nPere = t->NumeroDeCoursParIdent(77);
    const std::uint32_t nFils = t->NumeroDeCoursParIdent(78);
    ASSERT_NE(nPere * nFils, 0u);
    TArticleCours a{};
    ASSERT_TRUE(t->LireArticle(nPere, a));
    EXPECT_EQ(a.ModeRepartitionReel, 5u);
    EXPECT_EQ(a.Matiere, maths);
    ASSERT_TRUE(t->LireArticle(nFils, a));
    EXPECT_EQ(a.ModeRepartitionReel, 0u);
    EXPECT_EQ(a.Parente, TypeParenteCours::CoursFils);
}

TEST(AnciensFormatsCours, UneReferenceInconnueEstSignaleeCommeParLeLecteurCourant) {
    BaseRessourcesTest base;
    TNetReferenceTest matieres(base, QStringLiteral("MATIERE"));
    matieres.Ajouter(QStringLiteral("MATHS"));
    auto t = TNetCours::CreerTableCours(base, VersionTest(12, 5), -1);
    base.Enregistrer(*t);
    const QByteArray o = ArticleCoursAncien(4242);
    TArticleCours a{};
    const IResultat r = t->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(o.constData()),
                                                  reinterpret_cast<unsigned char*>(&a), 0);
    ASSERT_NE(r, nullptr);
    QString texte = r->GetMessage();
    for (const IResultat& e : r->TousLesResultats())
        texte += QLatin1Char('|') + e->GetMessage();
    EXPECT_TRUE(texte.contains(QStringLiteral("Matière cours invalide"))) << texte.toStdString();
    EXPECT_EQ(a.Matiere, 0u);
}

} // namespace cas_AnciensFormatsCoursTest
