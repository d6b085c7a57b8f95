#include "core/Resultat.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace cas_ResultatTest {

QStringList Messages(const IResultats& resultats) {
    QStringList messages;
    for (const IResultat& r : resultats)
        messages.append(r->GetMessage());
    return messages;
}

TEST(ResultatTest, KindsAndDefaults) {
    const auto vide = std::make_shared<TResultat>();
    EXPECT_FALSE(vide->EstErreur());
    EXPECT_FALSE(vide->EstAnnulation());
    EXPECT_TRUE(vide->GetMessage().isEmpty());
    EXPECT_EQ(vide->NombreResultats(), 0);

    const auto erreur = std::make_shared<TErreur>(QStringLiteral("Création impossible"));
    EXPECT_TRUE(erreur->EstErreur());
    EXPECT_FALSE(erreur->EstAnnulation());
    EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Création impossible"));

    const auto annulation = std::make_shared<TErreurAnnulation>(QStringLiteral("Element existant"));
    EXPECT_TRUE(annulation->EstErreur());
    EXPECT_TRUE(annulation->EstAnnulation());
    EXPECT_EQ(annulation->GetMessage(), QStringLiteral("Element existant"));

    // A plain result holding errors is still not an error by itself.
    vide->AjouterResultat(erreur);
    EXPECT_FALSE(vide->EstErreur());
}

TEST(ResultatTest, TousLesResultatsIsDepthFirstParentBeforeDescendants) {
    const IResultat racine = Erreur("R");
    const IResultat a = Erreur("A"), a1 = Erreur("A1"), a2 = Erreur("A2"), a11 = Erreur("A11"),
                    b = Erreur("B");
    a1->AjouterResultat(a11);
    a->AjouterResultat(a1);
    a->AjouterResultat(a2);
    racine->AjouterResultat(a);
    b->AjouterA(racine);

    EXPECT_EQ(Messages(racine->Resultats()), (QStringList{"A", "B"}));
    EXPECT_EQ(Messages(racine->TousLesResultats()), (QStringList{"A", "A1", "A11", "A2", "B"}));
    EXPECT_EQ(Messages(a->TousLesResultats()), (QStringList{"A1", "A11", "A2"}));
    EXPECT_TRUE(b->TousLesResultats().empty());
    // Sub-results are shared, not copied.
    EXPECT_EQ(racine->Resultats().front(), a);
}

TEST(ResultatTest, AddingIgnoresEmptyHandlesAndRefusesCycles) {
    const IResultat parent = Erreur("P"), enfant = Erreur("E");
    parent->AjouterResultat(nullptr);
    enfant->AjouterA(nullptr);
    EXPECT_EQ(parent->NombreResultats(), 0);

    parent->AjouterResultat(enfant);
    EXPECT_THROW(enfant->AjouterResultat(parent), std::invalid_argument);
    EXPECT_THROW(parent->AjouterResultat(parent), std::invalid_argument);
    EXPECT_EQ(enfant->NombreResultats(), 0);
    EXPECT_EQ(parent->NombreResultats(), 1);

    // The same result may sit under two parents.
    const IResultat autre = Erreur("O");
    enfant->AjouterA(autre);
    EXPECT_EQ(autre->Resultats().front(), enfant);

    TErreur surPile(QStringLiteral("pile"));
    EXPECT_THROW(surPile.AjouterA(parent), std::logic_error);
}

TEST(ResultatTest, CumulerErreur) {
    const IResultat e1 = Erreur("e1"), e2 = Erreur("e2");

    // An empty sub-result changes nothing and does not even build the message.
    IResultat cumul;
    int formatages = 0;
    const auto message = [&] {
        ++formatages;
        return QStringLiteral("Erreur(s) sur %1").arg(formatages);
    };
    CumulerErreur(nullptr, cumul, message);
    CumulerErreur(nullptr, cumul, QStringLiteral("texte"));
    EXPECT_EQ(cumul, nullptr);
    EXPECT_EQ(formatages, 0);

    // The first message heads the chain; later ones are dropped.
    CumulerErreur(e1, cumul, message);
    CumulerErreur(e2, cumul, QStringLiteral("second"));
    ASSERT_NE(cumul, nullptr);
    EXPECT_TRUE(cumul->EstErreur());
    EXPECT_FALSE(cumul->EstAnnulation());
    EXPECT_EQ(cumul->GetMessage(), QStringLiteral("Erreur(s) sur 1"));
    EXPECT_EQ(Messages(cumul->Resultats()), (QStringList{"e1", "e2"}));
    EXPECT_EQ(formatages, 1);

    // An accumulator that already exists keeps its own kind and message.
    IResultat existant = std::make_shared<TErreurAnnulation>(QStringLiteral("abandon"));
    CumulerErreur(e1, existant, QStringLiteral("ignoré"));
    EXPECT_EQ(existant->GetMessage(), QStringLiteral("abandon"));
    EXPECT_TRUE(existant->EstAnnulation());
    EXPECT_EQ(existant->NombreResultats(), 1);
}

TEST(ResultatTest, DeclencherRaisesByKindAndCarriesTheResult) {
    struct Cas {
        const char* description;
        IResultat resultat;
        bool annulation;
    };
    const Cas cas[] = {
        {"error", Erreur(QStringLiteral("Suppression impossible")), false},
        {"cancellation", std::make_shared<TErreurAnnulation>(QStringLiteral("Element existant")), true},
        {"not an error: raises anyway", std::make_shared<TResultat>(), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.description);
        try {
            c.resultat->Declencher();
            ADD_FAILURE() << "no exception";
        } catch (const EResultat& e) {
            EXPECT_EQ(dynamic_cast<const EResultatAnnulation*>(&e) != nullptr, c.annulation);
            EXPECT_EQ(e.Resultat(), c.resultat);
            EXPECT_EQ(e.message(), c.resultat->GetMessage());
            EXPECT_STREQ(e.what(), c.resultat->GetMessage().toUtf8().constData());
        }
    }

    // A result not held by a handle still raises the right kind, with its message only.
    TErreurAnnulation surPile(QStringLiteral("annulé"));
    try {
        surPile.Declencher();
        ADD_FAILURE() << "no exception";
    } catch (const EResultatAnnulation& e) {
        EXPECT_EQ(e.Resultat(), nullptr);
        EXPECT_EQ(e.message(), QStringLiteral("annulé"));
    }
}

TEST(ResultatTest, EResultatConstruction) {
    const EResultat sansResultat(QStringLiteral("texte seul"));
    EXPECT_EQ(sansResultat.Resultat(), nullptr);
    EXPECT_EQ(sansResultat.message(), QStringLiteral("texte seul"));

    const EResultat nul{IResultat()};
    EXPECT_TRUE(nul.message().isEmpty());

    // Caught as the root exception of the system.
    try {
        throw EResultatAnnulation(Erreur(QStringLiteral("é")));
    } catch (const ExceptionZef& e) {
        EXPECT_EQ(e.message(), QStringLiteral("é"));
    }
}

// Later result kinds derive from TResultat and override its queries; the tree and Declencher follow.
class ResultatParNumero : public TResultat {
public:
    explicit ResultatParNumero(int numero) : numero_(numero) {}
    QString GetMessage() const override { return QStringLiteral("code %1").arg(numero_); }
    bool EstErreur() const override { return numero_ != 0 || NombreResultats() > 0; }

private:
    int numero_;
};

TEST(ResultatTest, DerivedKindsOverrideTheQueries) {
    const IResultat r = std::make_shared<ResultatParNumero>(0);
    EXPECT_FALSE(r->EstErreur());
    r->AjouterResultat(std::make_shared<ResultatParNumero>(7));
    EXPECT_TRUE(r->EstErreur());
    try {
        r->Resultats().front()->Declencher();
        ADD_FAILURE() << "no exception";
    } catch (const EResultat& e) {
        EXPECT_EQ(e.message(), QStringLiteral("code 7"));
        EXPECT_NE(std::dynamic_pointer_cast<ResultatParNumero>(e.Resultat()), nullptr);
    }
}

} // namespace cas_ResultatTest
