// The consultation access of a base: the mode given by its consultation passwords, the logged user it
// makes, and the current authorisations it sets; the defaults written by InitialiserModesConsult.
#include "model/ecole/AccesConsultation.h"

#include "database/BasesUtilisateursZEF.h"
#include "database/Cryptage.h"
#include "model/ecole/FonctionnalitesConsult.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Parametres.h"

#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace cas_AccesConsultationTest {

class FenetreEssai : public IFenetreMotDePasseConsultation {
public:
    std::deque<QString> reponses; // none left: cancelled
    int affichages = 0;
    bool Executer(QString& motDePasse) override {
        ++affichages;
        if (reponses.empty()) return false;
        motDePasse = reponses.front();
        reponses.pop_front();
        return true;
    }
};

bool Egales(const TypeFonctionnalitesConsult& a, const TypeFonctionnalitesConsult& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TypeFonctionnalitesConsult Droits(std::uint8_t octet, std::int32_t avant, std::int32_t apres) {
    TypeFonctionnalitesConsult d;
    std::memset(&d, octet, sizeof d);
    d.SemainesAvant = avant;
    d.SemainesApres = apres;
    return d;
}

class AccesConsultationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LibererBasesUtilisateurs();
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
        sauvegarde = InfosBaseDeSlot(0);
        base = std::make_shared<TBaseUtilisateurDeBaseZEF>(0);
        BasesUtilisateurs().Enregistrer(base, false);
        DefinirFenetreMotDePasseConsultation(fenetre);
        DefinirAttenteApresEchec([this](int ms) { attentes.push_back(ms); });
        OublierEchecsMotDePasse();
        FonctionnalitesConsultCourantes() = TypeFonctionnalitesConsult{};
    }
    void TearDown() override {
        DefinirFenetreMotDePasseConsultation({});
        DefinirAttenteApresEchec({});
        OublierEchecsMotDePasse();
        base.reset();
        LibererBasesUtilisateurs();
        InfosBaseDeSlot(0) = sauvegarde;
        FonctionnalitesConsultCourantes() = TypeFonctionnalitesConsult{};
        DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Interactif);
    }
    TypeInfosBase& Infos() { return InfosBaseDeSlot(0); }

    TypeInfosBase sauvegarde;
    std::shared_ptr<TBaseUtilisateurDeBaseZEF> base;
    std::shared_ptr<FenetreEssai> fenetre = std::make_shared<FenetreEssai>();
    std::vector<int> attentes;
};

TEST_F(AccesConsultationTest, ModeAndAuthorisationsFollowThePasswordTyped) {
    Infos().DroitsConsultation1 = Droits(0, 2, 3);
    Infos().DroitsConsultation1.AutoriserImpression = 1;
    Infos().DroitsConsultation2 = Droits(0, 4, 5);
    const TypeFonctionnalitesConsult complete = Droits(1, 0, 1);
    TypeFonctionnalitesConsult sansCourrier = complete;
    sansCourrier.AutoriserCourrierSMS = 0;

    struct Cas {
        const char* Nom;
        QString Mot1, Mot2;
        bool Illimite;
        std::deque<QString> Reponses;
        int Mode; // -1: refused
        int Affichages;
    };
    const Cas cas[] = {
        {"sans mot de passe", {}, {}, false, {}, 0, 0},
        {"illimité", QStringLiteral("Clé1"), {}, true, {}, 3, 0},
        {"mode 1", QStringLiteral("Clé1"), QStringLiteral("Clé2"), false, {QStringLiteral("Clé1")}, 1, 1},
        {"mode 2", QStringLiteral("Clé1"), QStringLiteral("Clé2"), false, {QStringLiteral("Clé2")}, 2, 1},
        {"casse différente", QStringLiteral("Clé1"), {}, false, {QStringLiteral("CLÉ1")}, -1, 1},
        {"mot faux", QStringLiteral("Clé1"), QStringLiteral("Clé2"), false, {QStringLiteral("x")}, -1, 1},
        {"vide", QStringLiteral("Clé1"), {}, false, {QString()}, -1, 1},
        {"annulé", {}, QStringLiteral("Clé2"), false, {}, -1, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Infos().MotDePasseConsultation1 = ProtegerMotDePasseConsultation(c.Mot1);
        Infos().MotDePasseConsultation2 = ProtegerMotDePasseConsultation(c.Mot2);
        fenetre->reponses = c.Reponses;
        fenetre->affichages = 0;
        FonctionnalitesConsultCourantes() = TypeFonctionnalitesConsult{};

        const auto logue = AccesConsultation(*base, c.Illimite);
        EXPECT_EQ(fenetre->affichages, c.Affichages);
        EXPECT_EQ(base->UtilisateurLogue(), logue); // attached to the base's user base
        if (c.Mode < 0) {
            EXPECT_FALSE(logue->EstConnecte());
            EXPECT_EQ(logue->NiveauAcces(), NiveauNonIdentifie);
            EXPECT_TRUE(Egales(FonctionnalitesConsultCourantes(), TypeFonctionnalitesConsult{}));
            continue;
        }
        const auto* acces = dynamic_cast<const TInfoAccesConsultZeF*>(logue.get());
        ASSERT_NE(acces, nullptr);
        EXPECT_EQ(acces->Mode(), c.Mode);
        EXPECT_TRUE(acces->EstConnecte());
        EXPECT_EQ(acces->NiveauAcces(), NiveauConsultation);
        EXPECT_EQ(acces->ModeDemande(), 5);
        EXPECT_TRUE(acces->EstSuperviseur());
        EXPECT_FALSE(acces->BaseProtegee());
        TypeInfoConnexion infos;
        acces->LireInfos(infos);
        EXPECT_EQ(infos.Acces, 2);
        const TypeFonctionnalitesConsult attendu = c.Mode == 0   ? sansCourrier
                                                   : c.Mode == 1 ? Infos().DroitsConsultation1
                                                   : c.Mode == 2 ? Infos().DroitsConsultation2
                                                                 : Droits(1, 52, 52);
        EXPECT_TRUE(Egales(FonctionnalitesConsultCourantes(), attendu));
    }
}

TEST_F(AccesConsultationTest, AWrongPasswordWaitsLongerEachTimeAndALongOneIsKeptWhole) {
    const QString phrase = QStringLiteral("consultation réservée aux parents d'élèves");
    Infos().MotDePasseConsultation1 = ProtegerMotDePasseConsultation(phrase);
    Infos().MotDePasseConsultation2 = ProtegerMotDePasseConsultation({});
    for (const QString& faux : {phrase.left(12), QStringLiteral("x")}) {
        fenetre->reponses = {faux};
        EXPECT_EQ(ModeAccesConsultation(0, false), -1);
    }
    EXPECT_EQ(attentes, (std::vector<int>{1000, 2000}));
    fenetre->reponses = {phrase};
    EXPECT_EQ(ModeAccesConsultation(0, false), 1);
    EXPECT_EQ(EchecsConsecutifsMotDePasse(), 0);
    EXPECT_EQ(attentes.size(), 2u);
}

TEST_F(AccesConsultationTest, WithoutAWindowAProtectedBaseIsRefused) {
    DefinirFenetreMotDePasseConsultation({});
    Infos().MotDePasseConsultation1 = ProtegerMotDePasseConsultation(QStringLiteral("Clé1"));
    EXPECT_EQ(AccesConsultation(*base, false)->NiveauAcces(), NiveauNonIdentifie);
    EXPECT_EQ(ModeAccesConsultation(-1, false), -1);
    EXPECT_EQ(ModeAccesConsultation(NombreSlotsInfosBase, false), -1);
    EXPECT_EQ(ModeAccesConsultation(-1, true), 3);
}

TEST_F(AccesConsultationTest, InitialiserModesConsultWritesTheDefaultsOfBothModes) {
    const TEditionProgramme edition = EditionProgramme();
    for (const bool switches : {false, true}) {
        EditionProgramme().Fonctionnalite7 = switches;
        EditionProgramme().Fonctionnalite18 = switches;
        for (const bool parOrdre : {false, true}) {
            SCOPED_TRACE(testing::Message() << switches << parOrdre);
            Infos().DroitsConsultation1 = Droits(7, 9, 9);
            Infos().DroitsConsultation2 = Droits(7, 9, 9);
            InitialiserModesConsult(0, parOrdre);
            const TypeFonctionnalitesConsult& m1 = Infos().DroitsConsultation1;
            EXPECT_EQ(m1.AutoriserPreRentree, 1);
            EXPECT_EQ(m1.AutoriserConseils, switches ? 1 : 0);
            EXPECT_EQ(m1.AutoriserEdt, switches ? 1 : 0);
            EXPECT_EQ(m1.AutoriserCourrierSMS, 0);
            EXPECT_EQ(m1.SemainesAvant, 0);
            EXPECT_EQ(m1.SemainesApres, 1);
            TypeFonctionnalitesConsult m2{};
            m2.SemainesApres = 1;
            EXPECT_EQ(std::memcmp(&Infos().DroitsConsultation2, &m2,
                                  offsetof(TypeFonctionnalitesConsult, Reserve2)),
                      0);
        }
    }
    EditionProgramme() = edition;
}

} // namespace cas_AccesConsultationTest
