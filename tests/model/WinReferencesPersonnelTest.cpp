// The five lists of a teacher's administrative situation: default rows from fixed codes or translated
// keys, labels unique ignoring case, protected default rows, the older 32-byte layout.
#include "model/personnel/WinFonctionProf.h"
#include "model/personnel/WinGrade.h"
#include "model/personnel/WinModaliteService.h"
#include "model/personnel/WinNatureSupport.h"

#include "BaseReferentielsTest.h"

#include <gtest/gtest.h>

namespace cas_WinReferencesPersonnelTest {

const TMessageCompile TextesPersonnel[] = {
    {1, "WinGrade/PEGC", "PEGC"},
    {2, "WinGrade/AGREGE", "Agrégé"},
    {3, "WinGrade/AE", "Adjoint d'enseignement"},
    {4, "WinNatureSupport/CH", "Chaire"},
    {5, "WinNatureSupport/PEPS", "PEPS"},
    {6, "WinNatureSupport/BMP", "BMP"},
    {7, "WinNatureSupport/SNB", "SNB"},
    {8, "WinModaliteService/DefautMITMPS", "Mi-temps"},
    {9, "WinModaliteService/DefautTMPSPLEIN", "Temps plein"},
    {10, "WinModaliteService/DefautTMPSPART", "Temps partiel"},
};

class ReferencesPersonnelTest : public ::testing::Test {
protected:
    BaseReferentiels base;
    TNetFonctionProf* fonctions = nullptr;
    TNetGrade* grades = nullptr;

    void SetUp() override {
        ChangerLangueTest(TextesPersonnel);
        fonctions = &base.Ajouter(TNetFonctionProf::CreerTable(base, VersionProgramme(), -1));
        grades = &base.Ajouter(TNetGrade::CreerTable(base, VersionProgramme(), -1));
    }
    void TearDown() override { ChangerLangueTest({}); }

    static std::uint32_t Cree(TNetReferencePersonnel& t, const QString& libelle, IResultatParCode& r) {
        return t.Creer(libelle, r) ? t.Handle()->XiNumeroCourant() : 0;
    }
};

TEST_F(ReferencesPersonnelTest, DefaultRowsAreCreatedOnceFromCodesOrTranslatedKeys) {
    base.CreerArticlesParDefaut();
    std::vector<QString> libelles;
    for (const auto& [libelle, numero] : fonctions->RemplirListe())
        libelles.push_back(libelle);
    EXPECT_EQ(libelles, (std::vector<QString>{"ASSIST ETR", "DIRECTION", "DOCUMENT", "EDUCATION", "ENSEIGNT",
                                              "SURVEILL."}));
    ASSERT_EQ(grades->Nombre(), 3u);
    EXPECT_TRUE(grades->ChercherParLibelle(QStringLiteral("agrégé")));
    EXPECT_TRUE(grades->EstParDefaut());

    // A grade holding a default text already (in other case) counts; running again creates nothing.
    BaseReferentiels autre;
    TNetGrade& g = autre.Ajouter(TNetGrade::CreerTable(autre, VersionProgramme(), -1));
    IResultatParCode r;
    ASSERT_NE(Cree(g, QStringLiteral("AGRÉGÉ"), r), 0u);
    TOrdreCreerReferencesPersonnelParDefaut defauts(g, ModeFaire);
    EXPECT_EQ(defauts.Executer(), nullptr);
    EXPECT_EQ(g.Nombre(), 3u);
    EXPECT_EQ(TOrdreCreerReferencesPersonnelParDefaut(g, ModeFaire).Executer(), nullptr);
    EXPECT_EQ(g.Nombre(), 3u);
    // "AGRÉGÉ" is not the default text case for case: it is an ordinary row.
    ASSERT_TRUE(g.ChercherParLibelle(QStringLiteral("AGRÉGÉ")));
    EXPECT_FALSE(g.EstParDefaut());
    EXPECT_EQ(g.NumeroVide(), 0u);
    EXPECT_FALSE(g.ChercherParDefaut());
}

TEST_F(ReferencesPersonnelTest, LabelsAreUniqueIgnoringCaseAndDefaultRowsAreProtected) {
    base.CreerArticlesParDefaut();
    IResultatParCode r;
    ASSERT_TRUE(fonctions->ChercherParLibelle(QStringLiteral("ENSEIGNT")));
    const std::uint32_t enseignt = fonctions->Handle()->XiNumeroCourant();

    struct Cas {
        const char* libelle;
        std::int32_t code; // 0: created
    };
    for (const Cas& c : {Cas{"enseignt", 39}, Cas{"Chef de travaux pratiques et", 0}}) {
        SCOPED_TRACE(c.libelle);
        auto ordre = fonctions->OrdreCreer(QString::fromUtf8(c.libelle), ModeFaire);
        const IResultat res = ordre->Executer();
        EXPECT_EQ(ModuleEtCode(res), std::make_pair(c.code == 0 ? 0 : ModuleFonctionProf, c.code));
        if (c.code == 39) {
            EXPECT_EQ(std::uint32_t(std::dynamic_pointer_cast<TResultatParCode>(res)->GetNum()), enseignt);
        }
    }
    // Cut to 25 characters, never refused for its length.
    ASSERT_TRUE(fonctions->ChercherParLibelle(QStringLiteral("Chef de travaux pratiques")));
    const std::uint32_t chef = fonctions->Handle()->XiNumeroCourant();
    EXPECT_EQ(fonctions->LibelleDe(chef), QStringLiteral("Chef de travaux pratiques"));

    // Renaming: to its own label in other case, 39 with itself; a default row, 8.
    fonctions->Handle()->XiLire(chef);
    auto renommer = fonctions->OrdreModifierLibelle(QStringLiteral("CHEF DE TRAVAUX PRATIQUES"), ModeFaire);
    const IResultat r1 = renommer->Executer();
    EXPECT_EQ(ModuleEtCode(r1), std::make_pair(ModuleFonctionProf, 39));
    EXPECT_EQ(std::uint32_t(std::dynamic_pointer_cast<TResultatParCode>(r1)->GetNum()), chef);
    fonctions->Handle()->XiLire(enseignt);
    EXPECT_EQ(
        ModuleEtCode(fonctions->OrdreModifierLibelle(QStringLiteral("Enseignant"), ModeFaire)->Executer()),
        std::make_pair(ModuleFonctionProf, 8));
    EXPECT_EQ(fonctions->LibelleDe(enseignt), QStringLiteral("ENSEIGNT"));

    // Deleting a default row: 40 unless forced.
    fonctions->Handle()->XiLire(enseignt);
    EXPECT_FALSE(fonctions->Supprimer(false, r));
    EXPECT_EQ(ModuleEtCode(r), std::make_pair(ModuleFonctionProf, 40));
    EXPECT_TRUE(fonctions->Existe(enseignt));
    fonctions->Handle()->XiLire(enseignt);
    IResultatParCode r2;
    EXPECT_TRUE(fonctions->Supprimer(true, r2));
    EXPECT_FALSE(fonctions->Existe(enseignt));

    // Dumps.
    EXPECT_EQ(fonctions->DumpDe(chef, 7, {}, 0),
              QStringLiteral("FonctionProf : N°%1; Ident = %2; Libelle = 'Chef de travaux pratiques';")
                  .arg(chef)
                  .arg(fonctions->IdentDe(chef)));
    EXPECT_EQ(grades->DumpDe(7, 7, {}, 4), QStringLiteral("    Grade N°7 inconnu"));
}

TEST_F(ReferencesPersonnelTest, OlderLayoutReadAndCurrentLayoutWrittenBack) {
    // Two 32-byte records of a file of 14.0.98.0.
    QByteArray a(32, '\0'), b(32, '\0');
    EcrireU32Test(a, 0, 5);
    EcrireAnsiTest(a, 4, QByteArray("Hors classe"));
    EcrireU32Test(b, 0, 9);
    EcrireAnsiTest(b, 4, QByteArray("Classe normale \xe9tendue tr"));
    BaseReferentiels ancienne;
    TNetGrade& g = ancienne.Ajouter(TNetGrade::CreerTable(ancienne, VersionTest(14, 0, 98, 0), -1));
    LireSectionTest(g, SectionTest(10, {a, b}));
    ASSERT_EQ(g.Nombre(), 2u + 3u); // and the default rows, made after loading
    ASSERT_TRUE(g.ChercherParIdent(9));
    EXPECT_EQ(g.LibelleCourant(), QStringLiteral("Classe normale étendue tr"));

    // 14.0.99.0 reads 56-byte records: what the current table writes.
    const QByteArray section = SectionDe(g);
    ASSERT_EQ(section.size(), 8 + 5 * 56);
    BaseReferentiels nouvelle;
    TNetGrade& relue = nouvelle.Ajouter(TNetGrade::CreerTable(nouvelle, VersionTest(14, 0, 99, 0), -1));
    LireSectionTest(relue, section);
    EXPECT_EQ(SectionDe(relue), section);
}

} // namespace cas_WinReferencesPersonnelTest
