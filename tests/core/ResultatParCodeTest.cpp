#include "core/ResultatParCode.h"

#include <gtest/gtest.h>

namespace cas_ResultatParCodeTest {

struct CasMessage {
    std::int32_t Module;
    std::int32_t Code;
    const char* Attendu; // UTF-8
};

const CasMessage CasMessages[] = {
    {7, 1, "Erreur(s) sur traitement tableau"},
    {7, 2, ""},
    {7, 3, "Element inexistant"},
    {13, 5, "Création impossible"},
    {13, 8, "Modification de cet élément interdite"},
    {7, 10, ""},
    {7, 27, "Professeur prévisonnel inexistant"},
    {7, 39, "Element existant"},
    {7, 40, "Suppression de cet élément interdite"},
    {7, 42, "SessionRencontre référencé inexistante"},
    {7, 52, ""},
    {7, 59, ""},
    {7, 61, "Parente ou statut du cours non prévu pour ce traitement"},
    {7, 73, "RegimeSorite inexistant"},
    {7, 107, "RelationCoursRessource non supprimable"},
    {7, 108, ""},
    {7, 120, ""},
    {7, 138, ""},
    {7, 139, "Impossible de sauver les paramètres"},
    {7, 141, "Calendrier de modèle inexistant ou non unique"},
    {7, 142, "Cette commande n'est pas prévue pour ce modèle de calendrier"},
    // Above 142 the text depends on the module.
    {2, 143, "Erreur lors de la reconstruction de l'ordre (déserialisation nom de la table)"},
    {2, 144, ""},
    {7, 143, ""},
    {155, 143, "Suppression impossible"},
    {155, 144, "Site de départ inexistant"},
    {155, 145, "Site d'arrivée inexistant"},
    {155, 146, "Erreur dans le traitement de création des trajets"},
    {155, 147, ""},
    {155, 3, "Element inexistant"},
    // Module 0 has no message of its own; code 0 and negative codes have no text.
    {0, 3, ""},
    {0, 143, ""},
    {7, 0, ""},
    {7, -1, ""},
    {155, -1, ""},
};

TEST(ResultatParCodeMessages, TableDesCodes) {
    for (const CasMessage& c : CasMessages) {
        SCOPED_TRACE(testing::Message() << "module " << c.Module << " code " << c.Code);
        const QString attendu = QString::fromUtf8(c.Attendu);
        EXPECT_EQ(MessageResultatParCode(c.Module, c.Code), attendu);
        EXPECT_EQ(TResultatParCode(c.Module, c.Code, 4).GetMessage(), attendu);
    }
}

TEST(ResultatParCodeMessages, CentSeptCodesStandardOntUnTexte) {
    int avecTexte = 0;
    for (int code = 1; code <= 142; ++code)
        if (!MessageResultatParCode(50, code).isEmpty()) ++avecTexte;
    EXPECT_EQ(avecTexte, 107);
}

TEST(ResultatParCode, ValeursParDefautEtClassesDeCodes) {
    const TResultatParCode vide;
    EXPECT_EQ(vide.GetModule(), 0);
    EXPECT_EQ(vide.GetCode(), 0);
    EXPECT_EQ(vide.GetNum(), -1);
    EXPECT_FALSE(vide.EstErreur());
    EXPECT_FALSE(vide.EstCumul());
    EXPECT_TRUE(vide.GetMessage().isEmpty());

    EXPECT_TRUE(TResultatParCode(3, 1, 0).EstCodeStandard());
    EXPECT_TRUE(TResultatParCode(3, 142, 0).EstCodeStandard());
    EXPECT_FALSE(TResultatParCode(3, 143, 0).EstCodeStandard());
    EXPECT_TRUE(TResultatParCode(3, 143, 0).EstCodeSpecifique());
    EXPECT_FALSE(TResultatParCode(3, 0, 0).EstCodeStandard());
    EXPECT_FALSE(TResultatParCode(3, 0, 0).EstCodeSpecifique());
    // The comparison is unsigned: a negative code counts as specific.
    EXPECT_TRUE(TResultatParCode(3, -5, 0).EstCodeSpecifique());
    EXPECT_TRUE(TResultatParCode(3, 0, 0).EstErreur());
}

TEST(ResultatParCode, CumulPurAvecUneErreur) {
    auto cumul = std::make_shared<TResultatParCode>(0, 0, -1);
    cumul->AjouterResultat(std::make_shared<TResultatParCode>(7, 3, 12));
    EXPECT_TRUE(cumul->EstErreur());
    EXPECT_TRUE(cumul->EstCumul());
    EXPECT_TRUE(cumul->GetMessage().isEmpty());
    // A container with a number or a module of its own is not a mere container.
    auto tete = std::make_shared<TResultatParCode>(7, 1, -1);
    tete->AjouterResultat(std::make_shared<TResultatParCode>(7, 3, 12));
    EXPECT_FALSE(tete->EstCumul());
}

TEST(ResultatParCode, EnveloppeMontreLeMessageEnveloppe) {
    const TResultatParCode enveloppe(std::make_shared<TErreur>(QStringLiteral("Disque plein")));
    EXPECT_EQ(enveloppe.GetModule(), 1);
    EXPECT_EQ(enveloppe.GetNum(), -1);
    EXPECT_TRUE(enveloppe.EstErreur());
    EXPECT_EQ(enveloppe.GetMessage(), QStringLiteral("Disque plein"));
    EXPECT_TRUE(TResultatParCode(IResultat()).GetMessage().isEmpty());
}

TEST(ResultatParCode, TraceAvecDeuxErreurs) {
    auto cumul = std::make_shared<TResultatParCode>(7, 1, 3);
    cumul->AjouterResultat(std::make_shared<TResultatParCode>(7, 3, 12));
    cumul->AjouterResultat(std::make_shared<TResultatParCode>(155, 144, -1));
    const QStringList lignes = cumul->Tracer(0, false).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes[0],
              QStringLiteral(" Module = 7 Code = 1 Num(du traiter)= 3 Erreur(s) sur traitement tableau"));
    EXPECT_EQ(lignes[1], QString());
    EXPECT_EQ(lignes[2], QStringLiteral("-- Module = 7 Code = 3 Num(du traiter)= 12 Element inexistant"));
    EXPECT_EQ(lignes[3],
              QString::fromUtf8("-- Module = 155 Code = 144 Num(du traiter)= 4294967295 Site de départ "
                                "inexistant"));
    EXPECT_TRUE(cumul->Tracer(0, true).startsWith(QStringLiteral("!!Erreur resultat par code  Module = 7")));
}

TEST(ResultatParCode, TraceSArreteAuPremierSousResultatDUnAutreGenre) {
    auto cumul = std::make_shared<TResultatParCode>(7, 3, 1);
    cumul->AjouterResultat(std::make_shared<TResultatParCode>(7, 4, 2));
    cumul->AjouterResultat(std::make_shared<TErreur>(QStringLiteral("autre")));
    cumul->AjouterResultat(std::make_shared<TResultatParCode>(7, 5, 3));
    const QStringList lignes = cumul->Tracer(0, false).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_TRUE(lignes[2].startsWith(QStringLiteral("-- Module = 7 Code = 4")));
}

TEST(ResultatParCodeRoutines, SuccesEtErreurs) {
    IResultatParCode erreur = std::make_shared<TResultatParCode>(9, 9, 9);
    EXPECT_TRUE(ResultatEstOK(nullptr, erreur));
    EXPECT_FALSE(erreur);
    EXPECT_TRUE(ResultatOK(std::make_shared<TResultatParCode>(), erreur));
    EXPECT_FALSE(erreur);

    const auto parCode = std::make_shared<TResultatParCode>(7, 4, 2);
    EXPECT_FALSE(ResultatEstOK(parCode, erreur));
    EXPECT_EQ(erreur, parCode);

    const auto autre = std::make_shared<TErreur>(QStringLiteral("Refus"));
    EXPECT_FALSE(ResultatOK(autre, erreur));
    ASSERT_TRUE(erreur);
    EXPECT_EQ(erreur->GetModule(), 1);
    EXPECT_EQ(erreur->ResultatEnveloppe(), autre);
    EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Refus"));
}

TEST(ResultatParCodeRoutines, CumulerResultatParCodeTeteDuLot) {
    IResultatParCode cumul;
    EXPECT_TRUE(CumulerResultatParCode(nullptr, cumul, 13, 1, -1));
    EXPECT_TRUE(CumulerResultatParCode(std::make_shared<TResultatParCode>(), cumul, 13, 1, -1));
    EXPECT_FALSE(cumul);

    const auto e1 = std::make_shared<TResultatParCode>(13, 3, 5);
    EXPECT_FALSE(CumulerResultatParCode(e1, cumul, 13, 1, -1));
    ASSERT_TRUE(cumul);
    EXPECT_EQ(cumul->GetModule(), 13);
    EXPECT_EQ(cumul->GetCode(), 1);
    EXPECT_FALSE(CumulerResultatParCode(std::make_shared<TErreur>(QStringLiteral("x")), cumul, 99, 99, 99));
    EXPECT_EQ(cumul->GetCode(), 1); // the head stays the first one
    ASSERT_EQ(cumul->NombreResultats(), 2);
    EXPECT_EQ(cumul->Resultats()[0], e1);
    EXPECT_EQ(std::dynamic_pointer_cast<TResultatParCode>(cumul->Resultats()[1])->GetModule(), 1);
}

TEST(ResultatParCodeRoutines, CumulerResultat) {
    IResultatParCode cumul;
    EXPECT_TRUE(CumulerResultat(nullptr, cumul));
    EXPECT_FALSE(cumul);
    const auto e1 = std::make_shared<TResultatParCode>(13, 3, 5);
    EXPECT_FALSE(CumulerResultat(e1, cumul));
    EXPECT_EQ(cumul, e1); // the first error becomes the cumul itself
    const auto e2 = std::make_shared<TResultatParCode>(13, 4, 6);
    EXPECT_FALSE(CumulerResultat(e2, cumul));
    ASSERT_EQ(cumul->NombreResultats(), 1);
    EXPECT_EQ(cumul->Resultats()[0], e2);
}

TEST(ResultatParCodeExceptions, CodeLeveDansUnTraitementConvertiParLOrdre) {
    auto traitement = [] { DeclencherErreurParCode(CodeArticleExistant, 17); };
    try {
        traitement();
        FAIL() << "pas d'exception";
    } catch (const TExceptionInfosRPCArticleExistant& e) {
        EXPECT_EQ(e.Module, 0);
        EXPECT_EQ(e.message(), QStringLiteral("TExceptionInfosRPCArticleExistant"));
        const IResultatParCode r = ResultatDepuisException(e, 37);
        EXPECT_EQ(r->GetModule(), 37);
        EXPECT_EQ(r->GetCode(), 39);
        EXPECT_EQ(r->GetNum(), 17);
        EXPECT_EQ(r->GetMessage(), QStringLiteral("Element existant"));
    }
    // Other codes raise the general class, not the code-39 one.
    try {
        DeclencherErreurParCode(3, 2);
        FAIL() << "pas d'exception";
    } catch (const TExceptionInfosRPCArticleExistant&) {
        FAIL() << "mauvaise classe";
    } catch (const TExceptionInfosResultatParCode& e) {
        EXPECT_EQ(e.Code, 3);
        EXPECT_EQ(e.message(), QStringLiteral("TExceptionInfosResultatParCode"));
    }
    EXPECT_THROW(DeclencherAssertionParCode(4, 1), TExceptionInfosResultatParCodeAssert);
}

TEST(ResultatParCodeExceptions, DeclencherPorteLeResultat) {
    const auto r = std::make_shared<TResultatParCode>(155, 145, 8);
    try {
        r->Declencher();
        FAIL() << "pas d'exception";
    } catch (const TExceptionResultatParCode& e) {
        EXPECT_EQ(e.ResultatParCode(), r);
        EXPECT_EQ(e.message(), QString::fromUtf8("Site d'arrivée inexistant"));
    }
    EXPECT_NO_THROW(std::make_shared<TResultatParCode>()->Declencher());

    EXPECT_NO_THROW(DeclencherSiErreur(nullptr));
    try {
        DeclencherSiErreur(std::make_shared<TErreur>(QStringLiteral("Refus")));
        FAIL() << "pas d'exception";
    } catch (const TExceptionResultatParCode& e) {
        ASSERT_TRUE(e.ResultatParCode());
        EXPECT_EQ(e.ResultatParCode()->GetModule(), 1);
        EXPECT_EQ(e.message(), QStringLiteral("Refus"));
    }
    const TExceptionResultatParCode e(2, 143, 0);
    EXPECT_EQ(e.ResultatParCode()->GetCode(), 143);
}

} // namespace cas_ResultatParCodeTest
