// Course labels and course label names: the built-in records of a new base, the refusals of their
// orders, what a deleted name does to its courses (and does not do in check-only mode), save and reopen.
#include "BaseCoursRessourcesTest.h"
#include "BaseReferentielsTest.h"

#include "database/FusionBase.h"
#include "database/OrdreReseau.h"
#include "model/cours/OrdresZEF_EtiquetteCours.h"
#include "model/cours/WinEtiquetteCours.h"
#include "model/cours/WinLibelleCours.h"

#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <tuple>

namespace cas_EtiquettesCoursTest {

using testcoursressources::EcoleCoursRessources;


using TripletEtiquette = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

TripletEtiquette TripletDe(const IResultat& r) {
    const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
    return c ? TripletEtiquette{c->GetModule(), c->GetCode(), c->GetNum()} : TripletEtiquette{0, 0, 0};
}

const TMessageCompile TextesLibellesCours[] = {
    {1, "WinLibelleCoursGeneral", "Cours"},
    {2, "WinLibelleCoursTDiriges", "TD"},
    {3, "WinLibelleCoursTPratiques", "TP"},
};

class EtiquettesEcole : public EcoleCoursRessources {
protected:
    void SetUp() override {
        ChangerLangueTest(TextesLibellesCours);
        EcoleCoursRessources::SetUp();
    }
    void TearDown() override {
        EcoleCoursRessources::TearDown();
        ServicesEtiquettesCours() = {};
        ChangerLangueTest({});
    }
    static TNetEtiquetteCours& Etiquettes() { return *TableEtiquetteCours(Base()); }
    static TNetLibelleCours& Libelles() { return *TableLibelleCours(Base()); }

    static std::uint32_t NumeroEtiquette(const QString& libelle) {
        return Etiquettes().NumeroEtiquetteCoursDeLibelle(libelle);
    }
    static IResultat SurEtiquette(std::unique_ptr<TOrdreDBReseauUnitaire> o, std::uint32_t numero) {
        o->SetArticle(numero);
        return o->Executer();
    }
    static IResultat SurLibelle(std::unique_ptr<TOrdreDBReseauUnitaire> o, std::uint32_t numero) {
        o->SetArticle(numero);
        return o->Executer();
    }
};

TEST_F(EtiquettesEcole, UneBaseNeuveTientLesEtiquettesParDefaut) {
    const char* const attendues[][2] = {{"Absence", "AB"},   {"Cours annulé", "CA"}, {"?", "?"},
                                        {"Maintenu", "MN"},  {"Déplacé", "DP"},      {"Remplacement", "RP"},
                                        {"Exceptionnel", "EX"}, {"Modifié", "MD"}};
    ASSERT_EQ(Etiquettes().Nombre(), 8u) << "no study halls";
    for (const auto& [libelle, code] : attendues) {
        const std::uint32_t n = NumeroEtiquette(QString::fromUtf8(libelle));
        ASSERT_NE(n, 0u) << libelle;
        EXPECT_EQ(Etiquettes().CodeEtiquetteCours(n), QString::fromUtf8(code));
        EXPECT_TRUE(TNetEtiquetteCours::EstParDefaut(Etiquettes().Article(n)));
    }
    EXPECT_EQ(TOrdreCreerEtiquetteCoursParDefaut(Etiquettes(), ModeFaire).Executer(), nullptr);
    EXPECT_EQ(Etiquettes().Nombre(), 8u) << "created again: nothing new";
    ServicesEtiquettesCours().PermanencesActives = [] { return true; };
    EXPECT_EQ(TOrdreCreerEtiquetteCoursParDefaut(Etiquettes(), ModeFaire).Executer(), nullptr);
    EXPECT_EQ(Etiquettes().Nombre(), 9u);
    EXPECT_EQ(Etiquettes().CodeEtiquetteCours(NumeroEtiquette(QStringLiteral("Permanence"))), QStringLiteral("PM"));
    EXPECT_EQ(NumeroEtiquette(QStringLiteral("absence")), 0u) << "exact text, case kept";
}

TEST_F(EtiquettesEcole, LesOrdresDesEtiquettesEtLeursRefus) {
    auto& t = Etiquettes();
    const std::uint32_t absence = NumeroEtiquette(QStringLiteral("Absence"));
    auto creation = OrdreCreerEtiquetteCours(t, QStringLiteral("absence"), ModeFaire);
    EXPECT_EQ(TripletDe(creation->Executer()), (TripletEtiquette{161, 39, std::int32_t(absence)}));

    const QString long45 = QString(45, QLatin1Char('x'));
    creation = OrdreCreerEtiquetteCours(t, long45, ModeFaire);
    ASSERT_EQ(creation->Executer(), nullptr);
    const std::uint32_t x = creation->GetArticleCree();
    EXPECT_EQ(t.LibelleEtiquetteCours(x), QString(40, QLatin1Char('x')));
    ASSERT_EQ(SurEtiquette(OrdreModifierCodeEtiquetteCours(t, QStringLiteral("XYZ"), ModeFaire), x), nullptr);
    EXPECT_EQ(t.CodeEtiquetteCours(x), QStringLiteral("XY"));

    struct Cas {
        const char* nom;
        std::unique_ptr<TOrdreDBReseauUnitaire> ordre;
        std::uint32_t cible;
        TripletEtiquette attendu;
    };
    Cas cas[] = {
        {"built-in text", OrdreModifierLibelleEtiquetteCours(t, QStringLiteral("Autre"), ModeFaire), absence,
         {161, 8, std::int32_t(absence)}},
        {"built-in code", OrdreModifierCodeEtiquetteCours(t, QStringLiteral("ZZ"), ModeFaire), absence,
         {161, 8, std::int32_t(absence)}},
        {"text held ignoring case", OrdreModifierLibelleEtiquetteCours(t, QStringLiteral("MAINTENU"), ModeFaire), x,
         {161, 4, std::int32_t(x)}},
        {"built-in deletion", OrdreSupprimerEtiquetteCours(t, false, ModeFaire), absence,
         {161, 40, std::int32_t(absence)}},
        {"missing", OrdreModifierCodeEtiquetteCours(t, QStringLiteral("ZZ"), ModeFaire), 999, {161, 3, 999}},
    };
    for (Cas& c : cas)
        EXPECT_EQ(TripletDe(SurEtiquette(std::move(c.ordre), c.cible)), c.attendu) << c.nom;
    EXPECT_EQ(t.Nombre(), 9u);

    // A built-in label deleted when forced; a user label then renamed to its text becomes built-in.
    const std::uint32_t maintenu = NumeroEtiquette(QStringLiteral("Maintenu"));
    ASSERT_EQ(SurEtiquette(OrdreSupprimerEtiquetteCours(t, true, ModeFaire), maintenu), nullptr);
    ASSERT_EQ(SurEtiquette(OrdreModifierLibelleEtiquetteCours(t, QStringLiteral("Maintenu"), ModeFaire), x), nullptr);
    EXPECT_EQ(TripletDe(SurEtiquette(OrdreModifierCodeEtiquetteCours(t, QStringLiteral("MM"), ModeFaire), x)),
              (TripletEtiquette{161, 8, std::int32_t(x)}));

    // The wrappers of the current slot answer the failure beside their False.
    IResultatParCode r;
    EXPECT_FALSE(ModifierCodeEtiquetteCours(999, QStringLiteral("ZZ"), r));
    EXPECT_EQ(TripletDe(r), (TripletEtiquette{161, 3, 999}));
    r.reset();
    ASSERT_TRUE(CreerEtiquetteCours(QStringLiteral("Sortie"), r));
    EXPECT_EQ(t.LibelleEtiquetteCours(t.Handle()->XiNumeroCourant()), QStringLiteral("Sortie")) << "made current";
    EXPECT_FALSE(CreerEtiquetteCours(QStringLiteral("sortie"), r));
    EXPECT_EQ(std::get<1>(TripletDe(r)), 39);
}

TEST_F(EtiquettesEcole, EtiquettesEnregistreesEtRelues) {
    auto creation = OrdreCreerEtiquetteCours(Etiquettes(), QStringLiteral("Sortie"), ModeFaire);
    ASSERT_EQ(creation->Executer(), nullptr);
    ASSERT_EQ(SurEtiquette(OrdreModifierCodeEtiquetteCours(Etiquettes(), QStringLiteral("SO"), ModeFaire),
                           creation->GetArticleCree()),
              nullptr);
    const auto avant = Etiquettes().ListerLibellesEtiquettesCours();
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(Etiquettes().ListerLibellesEtiquettesCours(), avant);
    EXPECT_EQ(Etiquettes().CodeEtiquetteCours(NumeroEtiquette(QStringLiteral("Sortie"))), QStringLiteral("SO"));
    EXPECT_EQ(Etiquettes().Nombre(), 9u) << "no built-in label twice";
}

// Files below version 14.0.99.0: ANSI labels and names of their own sizes, cut to the new lengths.
TEST_F(EtiquettesEcole, LesAnciennesDispositionsSeLisent) {
    TypeVersion v13;
    v13.Initialiser();
    v13.N1 = 13;
    const auto ansi = [](QByteArray& o, int decalage, const QByteArray& texte) {
        o[decalage] = char(texte.size());
        for (int i = 0; i < texte.size(); ++i)
            o[decalage + 1 + i] = texte[i];
    };
    auto etiquettes = TNetEtiquetteCours::CreerTableEtiquetteCours(Base(), v13, -1);
    ASSERT_EQ(etiquettes->TailleArticle(), 48u);
    QByteArray e(48, '\0');
    qToLittleEndian<std::uint32_t>(4, e.data());
    ansi(e, 4, "DP");
    ansi(e, 7, "D\xE9plac\xE9");
    TArticleEtiquetteCours a{};
    EXPECT_EQ(etiquettes->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(e.constData()),
                                                 reinterpret_cast<unsigned char*>(&a), 0),
              nullptr);
    EXPECT_EQ(a.Ident, 4u);
    EXPECT_EQ(a.Code.VersChaine(), QStringLiteral("DP"));
    EXPECT_EQ(a.Libelle.VersChaine(), QStringLiteral("Déplacé"));

    auto libelles = TNetLibelleCours::CreerTableLibelleCours(Base(), v13, -1);
    ASSERT_EQ(libelles->TailleArticle(), 28u);
    QByteArray l(28, '\0');
    qToLittleEndian<std::uint32_t>(6, l.data());
    ansi(l, 4, "Travaux pratiques");
    TArticleLibelleCours n{};
    EXPECT_EQ(libelles->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(l.constData()),
                                               reinterpret_cast<unsigned char*>(&n), 0),
              nullptr);
    EXPECT_EQ(n.Ident, 6u);
    EXPECT_EQ(n.Libelle.VersChaine(), QStringLiteral("Travaux pratiques"));
}

// The labels of another base are matched by their text, or created.
TEST_F(EtiquettesEcole, LaFusionAppelleLesEtiquettesParLeurTexte) {
    AffecterBaseCourante(1);
    ObtenirNetBase(1)->CreerNouvelleBase(dossier.filePath(QStringLiteral("autre.zef")));
    TNetEtiquetteCours& autres = *TableEtiquetteCours(*ObtenirNetBase(1));
    std::uint32_t sortieSource = 0, visiteSource = 0;
    for (auto [texte, numero] : {std::pair{"Sortie", &sortieSource}, std::pair{"Visite", &visiteSource}}) {
        auto o = OrdreCreerEtiquetteCours(autres, QString::fromLatin1(texte), ModeFaire);
        ASSERT_EQ(o->Executer(), nullptr);
        *numero = o->GetArticleCree();
    }
    AffecterBaseCourante(0);
    auto o = OrdreCreerEtiquetteCours(Etiquettes(), QStringLiteral("SORTIE"), ModeFaire);
    ASSERT_EQ(o->Executer(), nullptr);
    const std::uint32_t sortie = o->GetArticleCree();

    ReinitialiserTraductions();
    TNetParametresFusion P(1);
    P.Phase = 1;
    EXPECT_EQ(FusionnerTable(&Etiquettes(), &autres, P), nullptr);
    AffecterBaseCourante(0);
    EXPECT_EQ(Etiquettes().Nombre(), 10u) << "eight built-in, SORTIE, and Visite brought over";
    std::uint32_t n = sortieSource;
    ASSERT_TRUE(TraduireNumero(n, &Etiquettes()));
    EXPECT_EQ(n, sortie);
    n = visiteSource;
    ASSERT_TRUE(TraduireNumero(n, &Etiquettes()));
    EXPECT_EQ(Etiquettes().LibelleEtiquetteCours(n), QStringLiteral("Visite"));
    DetruireTraductions();
}

// ---- Course label names ----

TEST_F(EtiquettesEcole, LesNomsDeCoursParDefautEtLeursRefus) {
    auto& t = Libelles();
    ASSERT_EQ(t.Nombre(), 3u);
    EXPECT_EQ(TOrdreCreerLibellesCoursParDefaut(t, ModeFaire).Executer(), nullptr);
    EXPECT_EQ(t.Nombre(), 3u);
    auto creation = t.OrdreCreerLibelleCours(QString(25, QLatin1Char('y')), ModeFaire);
    ASSERT_EQ(creation->Executer(), nullptr);
    const std::uint32_t y = creation->GetArticleCree();
    EXPECT_EQ(t.TexteLibelleCours(y), QString(20, QLatin1Char('y')));
    ASSERT_TRUE(t.ChercherLibelleCoursParLibelle(QStringLiteral("td")));
    const std::uint32_t td = t.Handle()->XiNumeroCourant();
    EXPECT_EQ(TripletDe(SurLibelle(t.OrdreModifierLibelleLibelleCours(QStringLiteral("Autre"), ModeFaire), td)),
              (TripletEtiquette{47, 8, std::int32_t(td)}));
    EXPECT_EQ(TripletDe(SurLibelle(t.OrdreModifierLibelleLibelleCours(QStringLiteral("tp"), ModeFaire), y)),
              (TripletEtiquette{47, 4, std::int32_t(y)}));
    EXPECT_EQ(t.PositionLibelleCours(QStringLiteral("zzzz")), 4u) << "after every name";
    EXPECT_EQ(t.PositionLibelleCours(QStringLiteral("")), 1u);
}

TEST_F(EtiquettesEcole, UnNomSupprimeQuitteSesCours) {
    auto& t = Libelles();
    IResultatParCode r;
    ASSERT_TRUE(t.CreerLibelleCours(QStringLiteral("Soutien"), r));
    const std::uint32_t soutien = t.Handle()->XiNumeroCourant();
    std::vector<std::uint32_t> cours;
    for (int i = 0; i < 3; ++i) {
        cours.push_back(CreerCours());
        TArticleCours c = Cours().Article(cours.back());
        c.LibelleCours = soutien;
        ASSERT_EQ(Cours().ModifierArticle(cours.back(), c), nullptr);
    }
    const std::uint32_t autre = CreerCours();
    ASSERT_TRUE(t.Handle()->XiLire(soutien));
    EXPECT_EQ(t.EtatLibelleCoursCourant(3), 2u) << "carried by a course";

    // Check only: neither the name nor its courses change.
    auto verification = t.Ordres().Supprimer(ModeVerifier);
    verification->SetArticle(soutien);
    ASSERT_EQ(verification->Executer(), nullptr);
    EXPECT_TRUE(t.LibelleCoursExiste(soutien));
    for (const std::uint32_t k : cours)
        EXPECT_EQ(Cours().Article(k).LibelleCours, soutien);

    auto suppression = t.Ordres().Supprimer(ModeFaire);
    suppression->SetArticle(soutien);
    ASSERT_EQ(suppression->Executer(), nullptr);
    EXPECT_FALSE(t.LibelleCoursExiste(soutien));
    for (const std::uint32_t k : cours)
        EXPECT_EQ(Cours().Article(k).LibelleCours, 0u);
    EXPECT_EQ(Cours().Article(autre).LibelleCours, 0u);
    EXPECT_EQ(t.Nombre(), 3u);
}

} // namespace cas_EtiquettesCoursTest
