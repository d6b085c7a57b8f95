#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/OrdresZEF_GenreEtablissement.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/Version.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace cas_OrdresEtablissementTest {

// One base in slot 3 with the kinds and the establishments, both empty.
class BaseOrdresEtablissement : public INetBaseTables {
public:
    BaseOrdresEtablissement()
        : genres(CreerTableGenreEtablissement(*this, VersionProgramme(), 3)),
          etablissements(CreerTableEtablissement(*this, VersionProgramme(), 3)) {}
    std::set<int> etats;
    std::unique_ptr<TNetGenreEtablissement> genres;
    std::unique_ptr<TNetEtablissement> etablissements;
    bool EstDansEtat(int etat) const override { return etats.count(etat) != 0; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& nom) override {
        if (nom == genres->Nom()) return genres.get();
        if (nom == etablissements->Nom()) return etablissements.get();
        return nullptr;
    }
};

// The bytes of every record of a table, by number, to show that nothing changed.
std::vector<QByteArray> Image(TNetXiZEF& t) {
    std::vector<QByteArray> image;
    const std::uint32_t taille = t.Description().TailleMemoire;
    for (std::uint32_t n : t.Handle()->XiListerNumeros(1)) {
        QByteArray o(int(taille), '\0');
        t.Handle()->XiLireDans(n, o.data());
        image.push_back(QByteArray::number(n) + ':' + o);
    }
    return image;
}

void AttendreCode(const IResultat& r, std::int32_t module, std::int32_t code, std::int32_t num) {
    auto rpc = std::dynamic_pointer_cast<TResultatParCode>(r);
    ASSERT_TRUE(rpc) << "no result by code";
    EXPECT_EQ(rpc->GetModule(), module);
    EXPECT_EQ(rpc->GetCode(), code);
    EXPECT_EQ(rpc->GetNum(), num);
}

constexpr TypeModule ModuleTextesOrdres = 9121;
const TMessageCompile TextesOrdres[] = {
    {1, "WinGenreEtablissementCollege", "Collège"},
    {2, "WinGenreEtablissementLycee", "Lycée"},
};

class OrdresEtablissementTest : public ::testing::Test {
protected:
    BaseOrdresEtablissement base;
    TNetGenreEtablissement& genres = *base.genres;
    TNetEtablissement& etabs = *base.etablissements;

    int slotAvant = 0;

    void SetUp() override {
        EnregistrerMessagesCompiles(ModuleTextesOrdres, TextesOrdres);
        FinaliserDictionnaire();
        // The orders work on the current slot: point it at this base, and give it back afterwards so
        // that tests of other suites still find slot 0 current.
        slotAvant = NumeroBaseCourante();
        AffecterBaseCourante(3);
    }
    void TearDown() override {
        AffecterBaseCourante(slotAvant);
        EnregistrerMessagesCompiles(ModuleTextesOrdres, {});
        FinaliserDictionnaire();
    }
    std::uint32_t GenreDeLibelle(const QString& libelle) {
        TypeChaineCourte25 l{};
        l = libelle;
        XiGardeCourant garde(*genres.Handle());
        return genres.ChercherGenreEtablissementParLibelle(l) ? genres.Handle()->XiNumeroCourant() : 0;
    }

    IResultat CreerDefauts(std::uint8_t mode = ModeFaire) {
        IResultat r = TOrdreCreerGenresEtablissementParDefaut(genres, mode).Executer();
        if (!r || !r->EstErreur()) r = TOrdreCreerEtablissementsParDefaut(etabs, mode).Executer();
        return r;
    }
    std::uint32_t Genre(const QString& libelle) {
        TOrdreCreerGenreEtablissement o(genres, libelle, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    std::uint32_t Etab(const QString& nom, std::int32_t rang, const QString& rne, std::uint32_t genre = 0,
                       IResultat* r = nullptr) {
        TArticleEtablissement a;
        TNetEtablissement::ViderArticleEtablissement(a);
        a.Nom = nom;
        a.RangEtablissement = rang;
        a.NumeroRNE = rne;
        a.GenreEtablissement = genre;
        TOrdreCreerEtablissementSurModele o(etabs, a, ModeFaire);
        const IResultat res = o.Executer();
        if (r)
            *r = res;
        else
            EXPECT_EQ(res, nullptr);
        return o.GetArticleCree();
    }
    template <class O> IResultat SurArticle(std::uint32_t numero, std::unique_ptr<O> ordre) {
        ordre->SetArticle(numero);
        return ordre->Executer();
    }
};

TEST_F(OrdresEtablissementTest, DefaultRecordsAreCreatedOnceAndNotInCheckMode) {
    EXPECT_EQ(CreerDefauts(ModeVerifier), nullptr);
    EXPECT_EQ(genres.Nombre(), 0u);
    EXPECT_EQ(etabs.Nombre(), 0u);

    EXPECT_EQ(CreerDefauts(), nullptr);
    EXPECT_EQ(genres.Nombre(), 3u);
    ASSERT_EQ(etabs.Nombre(), 1u);
    ASSERT_TRUE(etabs.ChercherEtablissementPrincipal());
    EXPECT_EQ(etabs.Courant().Nom.VersChaine(), QStringLiteral("CORVANE"));
    for (const QString& libelle : {QString(), QStringLiteral("Collège"), QStringLiteral("Lycée")})
        EXPECT_NE(GenreDeLibelle(libelle), 0u) << libelle.toStdString();

    const auto avantG = Image(genres);
    const auto avantE = Image(etabs);
    EXPECT_EQ(CreerDefauts(), nullptr);
    EXPECT_EQ(Image(genres), avantG);
    EXPECT_EQ(Image(etabs), avantE);
}

TEST_F(OrdresEtablissementTest, KindRefusals) {
    ASSERT_EQ(CreerDefauts(), nullptr);
    const std::uint32_t prive = Genre(QStringLiteral("Privé sous contrat"));
    const std::uint32_t vide = genres.NumeroGenreEtablissementVide();
    ASSERT_NE(vide, 0u);
    const auto avant = Image(genres);

    TOrdreCreerGenreEtablissement doublon(genres, QStringLiteral("PRIVÉ SOUS CONTRAT"), ModeFaire);
    AttendreCode(doublon.Executer(), ModuleGenreEtablissement, 39, std::int32_t(prive));

    AttendreCode(SurArticle(vide, std::make_unique<TOrdreModifierLibelleGenreEtablissement>(
                                      genres, QStringLiteral("x"), ModeFaire)),
                 ModuleGenreEtablissement, 8, std::int32_t(vide));
    AttendreCode(
        SurArticle(vide, std::make_unique<TOrdreSupprimerGenreEtablissement>(genres, false, ModeFaire)),
        ModuleGenreEtablissement, 40, std::int32_t(vide));
    AttendreCode(
        SurArticle(999, std::make_unique<TOrdreSupprimerGenreEtablissement>(genres, false, ModeFaire)),
        ModuleGenreEtablissement, 3, 999);
    // A label another kind holds (letter case aside) is refused by the store.
    AttendreCode(SurArticle(prive, std::make_unique<TOrdreModifierLibelleGenreEtablissement>(
                                       genres, QStringLiteral("COLLÈGE"), ModeFaire)),
                 ModuleGenreEtablissement, 4, std::int32_t(prive));
    EXPECT_EQ(Image(genres), avant);

    // Check mode: the check passes and nothing is written.
    EXPECT_EQ(SurArticle(prive, std::make_unique<TOrdreModifierLibelleGenreEtablissement>(
                                    genres, QStringLiteral("Autre"), ModeVerifier)),
              nullptr);
    EXPECT_EQ(Image(genres), avant);
    EXPECT_EQ(SurArticle(prive, std::make_unique<TOrdreModifierLibelleGenreEtablissement>(
                                    genres, QStringLiteral("Un libellé de plus de vingt-cinq"), ModeFaire)),
              nullptr);
    EXPECT_EQ(genres.LibelleDeGenreEtablissement(prive), QStringLiteral("Un libellé de plus de vin"));
}

TEST_F(OrdresEtablissementTest, DeletingAKindMovesItsEstablishmentsToTheEmptyKind) {
    ASSERT_EQ(CreerDefauts(), nullptr);
    const std::uint32_t prive = Genre(QStringLiteral("Privé"));
    const std::uint32_t vide = genres.NumeroGenreEtablissementVide();
    const std::uint32_t a = Etab(QStringLiteral("A"), 1, QStringLiteral("0750001A"), prive);
    const std::uint32_t b = Etab(QStringLiteral("B"), 1, QStringLiteral("0750002B"), prive);

    const auto avantG = Image(genres);
    const auto avantE = Image(etabs);
    EXPECT_EQ(
        SurArticle(prive, std::make_unique<TOrdreSupprimerGenreEtablissement>(genres, false, ModeVerifier)),
        nullptr);
    EXPECT_EQ(Image(genres), avantG);
    EXPECT_EQ(Image(etabs), avantE);

    EXPECT_EQ(
        SurArticle(prive, std::make_unique<TOrdreSupprimerGenreEtablissement>(genres, false, ModeFaire)),
        nullptr);
    EXPECT_FALSE(genres.GenreEtablissementExiste(prive));
    EXPECT_EQ(etabs.Article(a).GenreEtablissement, vide);
    EXPECT_EQ(etabs.Article(b).GenreEtablissement, vide);

    // The convenience routine works on the current kind of the current slot.
    const std::uint32_t autre = Genre(QStringLiteral("Autre"));
    ASSERT_TRUE(genres.Handle()->XiLire(autre));
    IResultatParCode erreur;
    EXPECT_TRUE(SupprimerGenreEtablissement(false, &erreur));
    EXPECT_FALSE(genres.GenreEtablissementExiste(autre));
}

TEST_F(OrdresEtablissementTest, EstablishmentCreationAndDeletionRefusals) {
    ASSERT_EQ(CreerDefauts(), nullptr);
    const std::uint32_t own = etabs.NumeroDEtablissementParDefaut();
    const std::uint32_t lycee = Etab(QStringLiteral("Lycée"), 1, QStringLiteral("0750001A"));
    const auto avant = Image(etabs);

    IResultat r;
    Etab(QStringLiteral("Même numéro"), 1, QStringLiteral("0750001A"), 0, &r);
    AttendreCode(r, ModuleEtablissement, 39, std::int32_t(lycee));
    Etab(QStringLiteral("Autre casse"), 1, QStringLiteral("0750001a"), 0, &r);
    AttendreCode(r, ModuleEtablissement, 5, -1);
    // The own establishment has no number: a new one without number is the same number.
    TOrdreCreerEtablissement rang1(etabs, 1, ModeFaire);
    AttendreCode(rang1.Executer(), ModuleEtablissement, 39, std::int32_t(own));
    AttendreCode(SurArticle(own, std::make_unique<TOrdreSupprimerEtablissement>(etabs, false, ModeFaire)),
                 ModuleEtablissement, 40, std::int32_t(own));
    AttendreCode(SurArticle(own, std::make_unique<TOrdreSupprimerEtablissement>(etabs, false, ModeVerifier)),
                 ModuleEtablissement, 40, std::int32_t(own));
    EXPECT_EQ(SurArticle(lycee, std::make_unique<TOrdreSupprimerEtablissement>(etabs, false, ModeVerifier)),
              nullptr);
    EXPECT_EQ(Image(etabs), avant);

    EXPECT_EQ(SurArticle(lycee, std::make_unique<TOrdreSupprimerEtablissement>(etabs, false, ModeFaire)),
              nullptr);
    EXPECT_FALSE(etabs.EtablissementExiste(lycee));
    EXPECT_EQ(SurArticle(own, std::make_unique<TOrdreSupprimerEtablissement>(etabs, true, ModeFaire)),
              nullptr);
    EXPECT_EQ(etabs.Nombre(), 0u);
}

TEST_F(OrdresEtablissementTest, FieldOrders) {
    ASSERT_EQ(CreerDefauts(), nullptr);
    const std::uint32_t own = etabs.NumeroDEtablissementParDefaut();
    const std::uint32_t autre = Etab(QStringLiteral("Autre"), 1, QStringLiteral("0750001A"));

    EXPECT_EQ(SurArticle(own, OrdreModifierCPEtablissement(etabs, QStringLiteral("7500012"), ModeFaire)),
              nullptr);
    EXPECT_EQ(etabs.Article(own).CP.VersChaine(), QStringLiteral("75000"));

    const auto avant = Image(etabs);
    AttendreCode(SurArticle(own, std::make_unique<TOrdreModifierGenreEtablissementEtablissement>(etabs, 77,
                                                                                                 ModeFaire)),
                 ModuleEtablissement, 11, 77);
    // The kind is checked before the target.
    AttendreCode(SurArticle(555, std::make_unique<TOrdreModifierGenreEtablissementEtablissement>(etabs, 77,
                                                                                                 ModeFaire)),
                 ModuleEtablissement, 11, 77);
    AttendreCode(SurArticle(555, OrdreModifierVilleEtablissement(etabs, QStringLiteral("Paris"), ModeFaire)),
                 ModuleEtablissement, 3, 555);
    AttendreCode(
        SurArticle(own, OrdreModifierNumeroRNEEtablissement(etabs, QStringLiteral("0750001a"), ModeFaire)),
        ModuleEtablissement, 4, std::int32_t(own));
    EXPECT_EQ(SurArticle(own, OrdreModifierVilleEtablissement(etabs, QStringLiteral("Paris"), ModeVerifier)),
              nullptr);
    EXPECT_EQ(Image(etabs), avant);

    const std::uint32_t lycee = GenreDeLibelle(QStringLiteral("Lycée"));
    ASSERT_NE(lycee, 0u);
    EXPECT_EQ(SurArticle(own, std::make_unique<TOrdreModifierGenreEtablissementEtablissement>(etabs, lycee,
                                                                                              ModeFaire)),
              nullptr);
    EXPECT_EQ(etabs.Article(own).GenreEtablissement, lycee);
    EXPECT_EQ(
        SurArticle(own, std::make_unique<TOrdreModifierGenreEtablissementEtablissement>(etabs, 0, ModeFaire)),
        nullptr);
    EXPECT_EQ(etabs.Article(own).GenreEtablissement, 0u);
    EXPECT_EQ(SurArticle(own, OrdreModifierOrigineConstructionEtablissement(etabs, 0x102, ModeFaire)),
              nullptr);
    EXPECT_EQ(etabs.Article(own).OrigineConstruction, 2);

    // The same academy already stored: no order runs, nothing is recorded as changed.
    EXPECT_EQ(
        SurArticle(autre, OrdreModifierAcademieEtablissement(etabs, QStringLiteral("Paris"), ModeFaire)),
        nullptr);
    etabs.Handle()->XiSauvegarderEtat();
    IResultatParCode erreur;
    EXPECT_TRUE(ModifierAcademieDEtablissement(autre, QStringLiteral("Paris"), &erreur));
    EXPECT_TRUE(etabs.Handle()->XiNumerosModifiesDepuisSauvegarde().empty());
    EXPECT_TRUE(ModifierAcademieDEtablissement(autre, QStringLiteral("Créteil"), &erreur));
    EXPECT_EQ(etabs.Handle()->XiNumerosModifiesDepuisSauvegarde(), std::vector<std::uint32_t>{autre});
    etabs.Handle()->XiLibererSauvegarde();
    EXPECT_FALSE(ModifierAcademieDEtablissement(999, QStringLiteral("Lyon"), &erreur));
    AttendreCode(erreur, ModuleEtablissement, 3, 999);
}

TEST_F(OrdresEtablissementTest, ArrayOrderChangesTheLiveRecordsAndReportsTheMissingOne) {
    ASSERT_EQ(CreerDefauts(), nullptr);
    const std::uint32_t own = etabs.NumeroDEtablissementParDefaut();
    const std::uint32_t a = Etab(QStringLiteral("A"), 1, QStringLiteral("1"));
    const std::uint32_t b = Etab(QStringLiteral("B"), 1, QStringLiteral("2"));
    ASSERT_EQ(SurArticle(a, std::make_unique<TOrdreSupprimerEtablissement>(etabs, false, ModeFaire)),
              nullptr);

    for (std::uint8_t mode : {ModeFaire, ModeVerifierPuisFaire}) {
        TArrayOfNumero numeros(false, false);
        numeros.AjouterTableau(std::vector<std::uint32_t>{own, a, b});
        const IResultat r =
            OrdreModifierOrigineConstructionTableauEtablissements(etabs, &numeros, 1 + mode, mode)
                ->Executer();
        ASSERT_TRUE(r && r->EstErreur()) << int(mode);
        EXPECT_EQ(numeros.VersTableau(), std::vector<std::uint32_t>{a});
        EXPECT_EQ(etabs.Article(own).OrigineConstruction, 1 + mode);
        EXPECT_EQ(etabs.Article(b).OrigineConstruction, 1 + mode);
    }
}

} // namespace cas_OrdresEtablissementTest
