#include "core/MetaInfo.h"
#include "core/BinaryFormatter.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <stdexcept>

namespace cas_MetaInfoTest {

// A command-like object with one value.
class ObjetA : public TObjetSerialisable {
public:
    void Ecrire(TCustomFormatter& f) const override { f.EcrireInteger(valeur); }
    void Lire(TCustomFormatter& f) override { f.LireInteger(valeur); }
    std::int32_t valeur = 0;
};

class ObjetB : public TObjetSerialisable {
public:
    void Ecrire(TCustomFormatter&) const override {}
    void Lire(TCustomFormatter&) override {}
};

class ObjetC : public ObjetB {};
class NonDeclare : public ObjetB {};

template <class T> std::unique_ptr<TObjetSerialisable> Creer() {
    return std::make_unique<T>();
}

QString Message(const QString& nom) {
    return QStringLiteral("Les méta-informations de nom \"%1\" sont incomplètes ou manquantes.").arg(nom);
}

class MetaInfoTest : public ::testing::Test {
protected:
    MetaInfoTest() {
        registre.DeclarerClasse("TObjetA", typeid(ObjetA), Creer<ObjetA>, {"ma"});
        registre.DeclarerClasse("TOBJETB", typeid(ObjetB), Creer<ObjetB>);
    }

    // Expects CreerObjet to refuse `nom` with the meta-information message naming it as read.
    void ExpectRefus(const QString& nom, const TContexteLecture& contexte) {
        SCOPED_TRACE(nom.toStdString());
        try {
            registre.CreerObjet(nom, contexte);
            ADD_FAILURE() << "no exception";
        } catch (const EMetaInfo& e) {
            EXPECT_EQ(e.message(), Message(nom));
            EXPECT_EQ(e.Nom(), nom);
        }
    }

    TSingletonMetaInfo registre;
};

TEST_F(MetaInfoTest, NamesAreStoredUpperCaseAndFoundWithoutRegardToCase) {
    const TMetaInfo* a = registre.MetaInfoDeNom("tobjeta");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Nom, "TOBJETA");
    EXPECT_EQ(a->Alias, QStringList{"MA"});
    EXPECT_EQ(registre.MetaInfoDeNom("Ma"), a);
    EXPECT_EQ(registre.MetaInfoDeNom("TObjetA"), a);
    EXPECT_EQ(registre.MetaInfoDeType(typeid(ObjetA)), a);
    EXPECT_EQ(registre.MetaInfoDeNom("TOBJETC"), nullptr);
    EXPECT_EQ(registre.MetaInfoDeType(typeid(ObjetC)), nullptr);

    const TContexteLecture contexte{"MA", "tobjeta", "TObjetB"};
    for (const QString nom : {"ma", "mA", "TOBJETA", "tObjetA"}) {
        const auto objet = registre.CreerObjet(nom, contexte);
        EXPECT_NE(dynamic_cast<ObjetA*>(objet.get()), nullptr) << nom.toStdString();
    }
    EXPECT_NE(dynamic_cast<ObjetB*>(registre.CreerObjet("tobjetb", contexte).get()), nullptr);
}

TEST_F(MetaInfoTest, TheContextDecidesWhatMayBeCreated) {
    const TContexteLecture commandes{"MA", "NIL"};
    EXPECT_NE(registre.CreerObjet("MA", commandes), nullptr);
    EXPECT_EQ(registre.CreerObjet("NIL", commandes), nullptr);
    EXPECT_EQ(registre.CreerObjet("nil", commandes), nullptr);
    // Registered, but not accepted at this place of the stream (not even under its full name).
    ExpectRefus("TOBJETB", commandes);
    ExpectRefus("TObjetA", commandes);
    // "NIL" is accepted only where the context lists it.
    ExpectRefus("NIL", TContexteLecture{"MA"});
    ExpectRefus("", commandes);
}

TEST_F(MetaInfoTest, UnknownAndAmbiguousNamesFail) {
    // Listed by the context but not registered: the class is absent from this program.
    ExpectRefus(QStringLiteral("TCLASSEABSENTE"), TContexteLecture{"TCLASSEABSENTE"});

    // Another class under a taken name (here an alias) makes that name ambiguous; the other names stay.
    registre.DeclarerClasse("TObjetC", typeid(ObjetC), Creer<ObjetC>, {"MA", "Mc"});
    EXPECT_EQ(registre.MetaInfoDeNom("MA"), nullptr);
    ExpectRefus("Ma", TContexteLecture{"MA"});
    EXPECT_NE(registre.MetaInfoDeNom("TOBJETA"), nullptr);
    EXPECT_NE(registre.MetaInfoDeNom("mc"), nullptr);
    EXPECT_NE(dynamic_cast<ObjetC*>(registre.CreerObjet("MC", TContexteLecture{"MC"}).get()), nullptr);
}

TEST_F(MetaInfoTest, DeclaringTheSameClassAgainChangesNothing) {
    const TMetaInfo& premier = *registre.MetaInfoDeNom("TOBJETB");
    const TMetaInfo& second = registre.DeclarerClasse("AUTRENOM", typeid(ObjetB), Creer<ObjetC>, {"X"});
    EXPECT_EQ(&premier, &second);
    EXPECT_EQ(second.Nom, "TOBJETB");
    EXPECT_EQ(registre.MetaInfoDeNom("AUTRENOM"), nullptr);
    EXPECT_EQ(registre.MetaInfoDeNom("TOBJETB"), &premier);
    const auto objet = registre.CreerObjet("TOBJETB", TContexteLecture{"TOBJETB"});
    EXPECT_EQ(dynamic_cast<ObjetC*>(objet.get()), nullptr);
}

TEST_F(MetaInfoTest, NameWithoutCreatorCreatesNothingAndBadNamesAreRefused) {
    registre.DeclarerClasse("TTYPEDECLARE", typeid(NonDeclare), nullptr);
    EXPECT_EQ(registre.CreerObjet("TTYPEDECLARE", TContexteLecture{"TTYPEDECLARE"}), nullptr);

    EXPECT_THROW(registre.DeclarerClasse("", typeid(ObjetC), Creer<ObjetC>), std::invalid_argument);
    EXPECT_THROW(registre.DeclarerClasse("nil", typeid(ObjetC), Creer<ObjetC>), std::invalid_argument);
    EXPECT_THROW(registre.DeclarerClasse("TOBJETC", typeid(ObjetC), Creer<ObjetC>, {"Nil"}),
                 std::invalid_argument);
    EXPECT_EQ(registre.MetaInfoDeType(typeid(ObjetC)), nullptr);
}

TEST_F(MetaInfoTest, ObjectsTravelAsTheirNameThenTheirContent) {
    QBuffer sortie;
    sortie.open(QIODevice::ReadWrite);
    {
        TBinaryFormatter f(EEncodage::Windows1252, false, &sortie);
        ObjetA a;
        a.valeur = 0x01020304;
        registre.EcrireObjet(f, &a);
        registre.EcrireObjet(f, nullptr);
        NonDeclare inconnu;
        EXPECT_THROW(registre.EcrireObjet(f, &inconnu), std::logic_error);
    }
    const QByteArray attendu = QByteArray::fromHex("07000000") + "TOBJETA" + QByteArray::fromHex("04030201") +
                               QByteArray::fromHex("03000000") + "NIL";
    EXPECT_EQ(sortie.data().toHex(), attendu.toHex());

    QBuffer entree;
    entree.setData(attendu);
    entree.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &entree);
    const auto lu = registre.LireObjet(f, TContexteLecture{"TOBJETA", "NIL"});
    ASSERT_NE(dynamic_cast<ObjetA*>(lu.get()), nullptr);
    EXPECT_EQ(static_cast<ObjetA*>(lu.get())->valeur, 0x01020304);
    EXPECT_EQ(registre.LireObjet(f, TContexteLecture{"TOBJETA", "NIL"}), nullptr);
}

TEST_F(MetaInfoTest, ReadingRefusesANameOutsideTheContextBeforeCreatingAnything) {
    QBuffer entree;
    entree.setData(QByteArray::fromHex("07000000") + "TOBJETB");
    entree.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &entree);
    try {
        registre.LireObjet(f, TContexteLecture{"MA", "MP", "NIL"});
        ADD_FAILURE() << "no exception";
    } catch (const EMetaInfo& e) {
        EXPECT_EQ(e.message(), Message("TOBJETB"));
    }
}

// The process-wide registry, filled by a one-line declaration; objects find their own entry.
class ObjetGlobal : public ObjetB {};

TEST(MetaInfoGlobalTest, OneLineDeclarationAndGetMetaInfo) {
    const TMetaInfo& entree = DeclarerClasse<ObjetGlobal>("TObjetGlobalDeTest", {"OGT"});
    EXPECT_EQ(&TSingletonMetaInfo::Instance(), &TSingletonMetaInfo::Instance());
    ObjetGlobal objet;
    EXPECT_EQ(objet.GetMetaInfo(), &entree);
    EXPECT_EQ(entree.Nom, "TOBJETGLOBALDETEST");
    EXPECT_EQ(ObjetB().GetMetaInfo(), nullptr);
    const auto cree = TSingletonMetaInfo::Instance().CreerObjet("ogt", TContexteLecture{"OGT"});
    EXPECT_NE(dynamic_cast<ObjetGlobal*>(cree.get()), nullptr);
}

} // namespace cas_MetaInfoTest
