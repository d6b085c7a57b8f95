// The student orders on a real base: field orders and their value tests, creation and rewrite on a
// model, duplicates, delegates, deletion and its cascades, the change of school year, the leaving of the
// establishment and the private identifier.
#include "model/eleves/OrdresZEF_Eleve.h"

#include "BaseEcoleTest.h"
#include "ImageBaseTest.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdresTable.h"
#include "model/ecole/DecalageDatesBase.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/InstallationEcole.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/AccesEleves.h"
#include "model/eleves/WinCivilite.h"
#include "model/eleves/WinMotifSortie.h"
#include "model/eleves/WinPays.h"
#include "model/eleves/WinProvenance.h"
#include "model/eleves/WinRegime.h"
#include "model/eleves/WinRegimeSortie.h"
#include "model/eleves/WinStatutEleve.h"
#include "model/eleves/WinVille.h"
#include "model/gep/OrdresZEF_EleveGEP.h"
#include "model/gep/WinProfesseurGEP.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/WinMEF.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace cas_OrdresEleveTest {

using R = TArticleEleve;
using testecole::CreerClasseEleves;
using testecole::CreerListe;
using testecole::CreerMEFEleves;
using testecole::CreerParOrdre;
using testecole::CreerPartieDeClasseEleves;
using testecole::Jour;

IResultatParCode RPC(const IResultat& r) {
    return std::dynamic_pointer_cast<TResultatParCode>(r);
}

// A result (30, code, num), and its first child when `enfant` is asked.
void AttendreCode(const IResultat& r, std::int32_t code, std::int32_t num, const IResultat& enfant = {}) {
    const IResultatParCode rpc = RPC(r);
    ASSERT_TRUE(rpc) << (r ? r->GetMessage().toStdString() : std::string("succès"));
    EXPECT_EQ(rpc->GetModule(), ModuleEleve);
    EXPECT_EQ(rpc->GetCode(), code);
    EXPECT_EQ(rpc->GetNum(), num);
    if (enfant) {
        ASSERT_EQ(rpc->NombreResultats(), 1);
        EXPECT_EQ(rpc->Resultats()[0], enfant);
    }
}

class OrdresEleve : public ::testing::Test {
public:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    std::uint32_t ville[2] = {}, pays[2] = {}, mef = 0, statut = 0, provenance = 0, motif = 0;
    std::uint32_t regime = 0, regimeSortie = 0, eleveGEP = 0, classe6A = 0, classe5B = 0;
    // The calls the hooks saw, in order ("Rencontres 3"...).
    std::vector<QString> appels;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        try {
            ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("eleves.zef")));
        } catch (const EResultat& e) {
            FAIL() << testecole::TexteEchec(e);
        }
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.InfosGestionEleves.GererEleves = 1;
        infos.PremiereDate = Jour(2025, 9, 1);
        infos.DerniereDate = Jour(2026, 7, 4);

        for (int i = 0; i < 2; ++i) {
            TArticleVille v{};
            TNetVille::InitialiserArticleVille(v);
            v.Libelle = QStringLiteral("Ville %1").arg(i);
            ville[i] = CreerParOrdre(*HandlesVille[0], v);
            TArticlePays p{};
            p.Nom = QStringLiteral("Pays %1").arg(i);
            p.Nationalite = QStringLiteral("Nationalité %1").arg(i);
            pays[i] = CreerParOrdre(*HandlesPays[0], p);
        }
        mef = CreerMEFEleves(0, QStringLiteral("10010012110"), QStringLiteral("6EME"));
        statut = CreerListe(*HandlesStatutEleve[0], "Scolaire");
        provenance = CreerListe(*HandlesProvenance[0], "Même établissement");
        motif = CreerListe(*HandlesMotifSortie[0], "Déménagement");
        regime = CreerListe(*HandlesRegime[0], "Interne du lycée");
        TArticleRegimeSortie rs{};
        rs.Code = QStringLiteral("LIB");
        regimeSortie = CreerParOrdre(*HandlesRegimeSortie[0], rs);
        TArticleEleveGEP gep;
        HandlesEleveGEP[0]->InitialiserArticleEleveGEP(gep);
        gep.Nom = QStringLiteral("GEP");
        eleveGEP = ExecuterEtRetourner(
            std::make_unique<TOrdreCreerEleveGEPSurModele>(*HandlesEleveGEP[0], gep, ModeFaire), false);
        classe6A = CreerClasseEleves(0, QStringLiteral("6A"));
        classe5B = CreerClasseEleves(0, QStringLiteral("5B"));
        for (std::uint32_t n : {ville[0], ville[1], pays[0], pays[1], mef, statut, provenance, motif, regime,
                                regimeSortie, eleveGEP, classe6A, classe5B})
            ASSERT_NE(n, 0u);
    }
    void TearDown() override {
        ReinitialiserDependantsEleve();
        DefinirTirageIdPrvEleve({});
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    TNetEleve& E() { return *HandlesEleve[0]; }
    TNetRelationRessourceEleve& Relations() { return *HandlesRelationRessourceEleve[0]; }
    R Lire(std::uint32_t n) { return E().Article(n); }
    // Kept for a byte comparison: read straight into the member, since a copy assignment need not
    // carry padding bytes.
    const R& Copie(std::uint32_t n) {
        E().LireArticle(n, copie);
        return copie;
    }
    R copie{};
    R Modele(const QString& nom, const QString& prenom = QStringLiteral("Léa"),
             double date = Jour(2012, 3, 4)) {
        R a;
        E().InitialiserArticleEleve(a);
        a.Nom = nom;
        a.Prenom = prenom;
        a.Date = date;
        return a;
    }
    std::uint32_t Creer(const R& modele) {
        IResultat r;
        EXPECT_TRUE(CreerEleveSurModele(modele, &r)) << (r ? r->GetMessage().toStdString() : "");
        return E().Handle()->XiNumeroCourant();
    }
    std::uint32_t Creer(const QString& nom) { return Creer(Modele(nom)); }
    void Inscrire(std::uint32_t eleve, std::uint32_t classe) {
        ASSERT_NE(ExecuterEtRetourner(std::make_unique<TOrdreCreerRelationRessourceEleve>(
                                          Relations(), classe, eleve, TypeGenreRessource::Classe, ModeFaire),
                                      false),
                  0u);
    }
    // Every hook records its call; `echoue` names the one that fails.
    void EnregistrerCrochets(const QString& echoue = {}) {
        const auto simple = [this, echoue](const char* nom) -> TDependantEleve {
            const QString n = QString::fromLatin1(nom);
            return [this, echoue, n](TNetEleve&, std::uint32_t e, std::uint8_t mode) -> IResultat {
                appels.push_back(QStringLiteral("%1 %2 %3").arg(n).arg(e).arg(int(mode)));
                return n == echoue ? std::make_shared<TErreur>(n) : IResultat();
            };
        };
        TDependantsEleve d;
        d.SupprimerRelationsMatiere = [this, echoue](TNetEleve&, std::uint32_t e, TGenresAnnee g,
                                                     std::uint8_t) -> IResultat {
            appels.push_back(QStringLiteral("Matieres %1 %2").arg(e).arg(int(g)));
            return echoue == QStringLiteral("Matieres") ? std::make_shared<TErreur>(echoue) : IResultat();
        };
        d.ChangerGenreAnneeRelationsMatiere = [this](TNetEleve&, std::uint32_t e, int de, int vers,
                                                     std::uint8_t) -> IResultat {
            appels.push_back(QStringLiteral("GenreMatieres %1 %2>%3").arg(e).arg(de).arg(vers));
            return {};
        };
        d.SupprimerConvocationsConseil = [this](TNetEleve&, std::uint32_t e, bool toutes,
                                                std::uint8_t) -> IResultat {
            appels.push_back(QStringLiteral("Convocations %1 %2").arg(e).arg(int(toutes)));
            return {};
        };
        d.DetacherResponsable = [this, echoue](TNetEleve&, std::uint32_t e, std::uint32_t resp,
                                               std::uint8_t) -> IResultat {
            appels.push_back(QStringLiteral("Responsable %1 %2").arg(e).arg(resp));
            return echoue == QStringLiteral("Responsable") ? std::make_shared<TErreur>(echoue) : IResultat();
        };
        d.SupprimerIndisponibilitesConseil = simple("Indisponibilites");
        d.SupprimerRencontres = simple("Rencontres");
        d.SupprimerResponsablesEleve = simple("Liens");
        d.SupprimerRelationsFamille = simple("Famille");
        d.SupprimerSMS = simple("SMS");
        d.SupprimerModificationsRessource = simple("ModificationsRessource");
        d.SupprimerPublications = simple("Publications");
        d.SupprimerCourriersEnvoyes = simple("Courriers");
        EnregistrerDependantsEleve(d);
    }
    IResultat Executer(TOrdreReseau&& ordre) { return ordre.Executer(); }
    IResultat SurEleve(std::unique_ptr<TOrdreDBReseauUnitaire> ordre, std::uint32_t n) {
        ordre->SetArticle(n);
        return ordre->Executer();
    }
};

// ---- Field orders ----

TEST_F(OrdresEleve, UneReferenceDOrdreDeChampEstTesteeZeroEfface) {
    struct Cas {
        const char* nom;
        std::function<TModificationEleve(std::uint32_t)> modification;
        std::function<std::uint32_t(const R&)> champ;
        std::uint32_t OrdresEleve::*valide;
        bool zeroRefuse;
    };
    const Cas cas[] = {
        {"VilleNaissance", ModificationVilleNaissanceEleve, [](const R& a) { return a.VilleNaissance; },
         nullptr, false},
        {"Ville", ModificationVilleEleve, [](const R& a) { return a.Ville; }, nullptr, false},
        {"PaysNat", ModificationPaysNatEleve, [](const R& a) { return a.PaysNat; }, nullptr, false},
        {"Provenance", ModificationProvenanceEleve, [](const R& a) { return a.Provenance; },
         &OrdresEleve::provenance, false},
        {"MotifSortie", ModificationMotifSortieEleve, [](const R& a) { return a.MotifSortie; },
         &OrdresEleve::motif, false},
        {"EleveGEP", ModificationEleveGEPEleve, [](const R& a) { return a.EleveGEP; }, &OrdresEleve::eleveGEP,
         false},
        {"MEF", [](std::uint32_t v) { return ModificationMEFEleve(v, 1); },
         [](const R& a) { return a.Annees[1].MEF; }, &OrdresEleve::mef, false},
        {"StatutEleve", [](std::uint32_t v) { return ModificationStatutEleveEleve(v, 0); },
         [](const R& a) { return a.Annees[0].StatutEleve; }, &OrdresEleve::statut, false},
        {"Regime", [](std::uint32_t v) { return ModificationRegimeEleve(v, 0); },
         [](const R& a) { return a.Annees[0].Regime; }, &OrdresEleve::regime, true},
        {"RegimeSortie", [](std::uint32_t v) { return ModificationRegimeSortieEleve(v, 1); },
         [](const R& a) { return a.Annees[1].RegimeSortie; }, &OrdresEleve::regimeSortie, true},
    };
    const std::uint32_t n = Creer(QStringLiteral("DUPONT"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::uint32_t valide = c.valide ? this->*c.valide : (c.nom[0] == 'P' ? pays[1] : ville[1]);
        IResultat r;
        ASSERT_TRUE(ModifierEleve(n, c.modification(valide), &r));
        EXPECT_EQ(c.champ(Lire(n)), valide);
        const R avant = Lire(n);
        EXPECT_FALSE(ModifierEleve(n, c.modification(9999), &r));
        AttendreCode(r, CodeEntiteReferenceeInexistante, 9999);
        EXPECT_EQ(std::memcmp(&avant, &Copie(n), sizeof(R)), 0);
        if (c.zeroRefuse) {
            EXPECT_FALSE(ModifierEleve(n, c.modification(0), &r));
            AttendreCode(r, CodeEntiteReferenceeInexistante, 0);
            EXPECT_EQ(c.champ(Lire(n)), valide);
        } else {
            EXPECT_TRUE(ModifierEleve(n, c.modification(0), &r));
            EXPECT_EQ(c.champ(Lire(n)), 0u);
        }
    }
    // The failure flag of a reference order refuses it; an order without reference ignores it.
    TOrdreModifierEleve drapeau(E(), ModificationVilleEleve(0), ModeFaire);
    drapeau.SetArticle(n);
    drapeau.Echec = true;
    AttendreCode(drapeau.Executer(), CodeEntiteReferenceeInexistante, 0);
    TOrdreModifierEleve sansReference(E(), ModificationSexeEleve(true), ModeFaire);
    sansReference.SetArticle(n);
    sansReference.Echec = true;
    EXPECT_EQ(sansReference.Executer(), nullptr);
    EXPECT_EQ(Lire(n).Sexe, 1);
}

TEST_F(OrdresEleve, LesChainesSontCoupeesALaLongueurDuChamp) {
    const QString longue = QString(70, QLatin1Char('x')) + QStringLiteral("é");
    struct Cas {
        const char* nom;
        TModificationEleve modification;
        std::function<QString(const R&)> champ;
        int longueur;
    };
    const Cas cas[] = {
        {"Nom", ModificationNomEleve(longue), [](const R& a) { return a.Nom.VersChaine(); }, 25},
        {"Prenom3", ModificationPrenom3Eleve(longue), [](const R& a) { return a.Prenom3.VersChaine(); }, 25},
        {"NumeroNational", ModificationNumeroNationalEleve(longue),
         [](const R& a) { return a.NumeroNational.VersChaine(); }, 16},
        {"NumeroDansEtablissement", ModificationNumeroDansEtablissementEleve(longue),
         [](const R& a) { return a.NumeroDansEtablissement.VersChaine(); }, 11},
        {"Telephone", ModificationTelephoneEleve(longue), [](const R& a) { return a.Telephone.VersChaine(); },
         20},
        {"Email", ModificationEmailEleve(longue), [](const R& a) { return a.Email.VersChaine(); }, 60},
        {"CodePostal", ModificationCodePostalEleve(longue),
         [](const R& a) { return a.CodePostal.VersChaine(); }, 5},
        {"Adresse3", ModificationAdresseEleve(longue, 3),
         [](const R& a) { return a.Adresse[2].VersChaine(); }, 32},
        {"NomClasse", ModificationNomClasseEleve(longue, 1),
         [](const R& a) { return a.Annees[1].NomClasse.VersChaine(); }, 16},
    };
    const std::uint32_t n = Creer(QStringLiteral("MARTIN"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        IResultat r;
        ASSERT_TRUE(ModifierEleve(n, c.modification, &r));
        EXPECT_EQ(c.champ(Lire(n)), longue.left(c.longueur));
    }
    // Lines outside 1 to 4 succeed and write nothing; a year kind outside those in use neither.
    const R avant = Lire(n);
    EXPECT_TRUE(ModifierEleve(n, ModificationAdresseEleve(QStringLiteral("ailleurs"), 0), nullptr));
    EXPECT_TRUE(ModifierEleve(n, ModificationAdresseEleve(QStringLiteral("ailleurs"), 5), nullptr));
    EXPECT_TRUE(ModifierEleve(n, ModificationNomClasseEleve(QStringLiteral("3C"), 2), nullptr));
    EXPECT_EQ(std::memcmp(&avant, &Copie(n), sizeof(R)), 0);
}

TEST_F(OrdresEleve, LeNomDeDivisionGEPDoitNommerUneDivision) {
    const std::uint32_t n = Creer(QStringLiteral("LEROY"));
    TArticleDivisionGEP d{};
    d.Nom = QStringLiteral("6EME A");
    d.Etablissement = E().NumeroDEtablissementParDefaut();
    ASSERT_NE(HandlesContrat[0]->Nombre(), 0u); // the default contract
    d.Contrat = HandlesContrat[0]->Handle()->XiListerNumeros(0).front();
    ASSERT_NE(
        ExecuterEtRetourner(OrdreCreerDivisionGEPSurModele(*HandlesDivisionGEP[0], d, ModeFaire), false), 0u);
    IResultat r;
    EXPECT_FALSE(ModifierEleve(n, ModificationNomDivisionGEPEleve(QStringLiteral("6EME Z")), &r));
    AttendreCode(r, CodeEntiteReferenceeInexistante, 0);
    EXPECT_TRUE(ModifierEleve(n, ModificationNomDivisionGEPEleve(QStringLiteral("6EME A")), &r));
    EXPECT_EQ(Lire(n).NomDivisionGEP.VersChaine(), QStringLiteral("6EME A"));
    EXPECT_TRUE(ModifierEleve(n, ModificationNomDivisionGEPEleve(QString()), &r));
    EXPECT_EQ(Lire(n).NomDivisionGEP.Longueur, 0);
}

TEST_F(OrdresEleve, LaFormeParNumeroDUnEleveAbsentNeConstruitRienEtGardeLeCurseur) {
    const std::uint32_t a = Creer(QStringLiteral("ALPHA"));
    const std::uint32_t b = Creer(QStringLiteral("BETA"));
    ASSERT_TRUE(E().Handle()->XiLire(a));
    IResultat r;
    EXPECT_FALSE(ModifierNomEleve(777, QStringLiteral("X"), &r));
    AttendreCode(r, CodeElementInexistant, 777);
    EXPECT_EQ(E().Handle()->XiNumeroCourant(), a);
    // A present student: changed, the cursor back on the caller's student.
    EXPECT_TRUE(ModifierPrenomEleve(b, QStringLiteral("Zoé"), &r));
    EXPECT_EQ(E().Handle()->XiNumeroCourant(), a);
    EXPECT_EQ(Lire(b).Prenom.VersChaine(), QStringLiteral("Zoé"));
}

TEST_F(OrdresEleve, UnOrdreTableauModifieLesAutresEtGardeLesEchecs) {
    const std::uint32_t a = Creer(QStringLiteral("ALPHA"));
    const std::uint32_t b = Creer(QStringLiteral("BETA"));
    for (const std::uint8_t mode : {ModeFaire, ModeVerifierPuisFaire}) {
        SCOPED_TRACE(int(mode));
        TArrayOfNumero numeros(false, false);
        numeros.AjouterTableau(std::vector<std::uint32_t>{a, 777, b});
        TOrdreModifierTableauEleves ordre(&numeros, E(), ModificationSexeEleve(mode == ModeFaire), mode);
        const IResultat r = ordre.Executer();
        AttendreCode(r, CodeModificationImpossible, 777);
        EXPECT_EQ(numeros.VersTableau(), std::vector<std::uint32_t>{777});
        EXPECT_EQ(Lire(a).Sexe, mode == ModeFaire ? 1 : 0);
        EXPECT_EQ(Lire(b).Sexe, mode == ModeFaire ? 1 : 0);
    }
}

// ---- Model orders ----

TEST_F(OrdresEleve, LesReferencesDuModeleSontTesteesDansLeurOrdre) {
    struct Cas {
        const char* nom;
        std::function<void(R&)> gater;
        std::int32_t code;
        std::int32_t num;
    };
    const Cas cas[] = {
        {"VilleNaissance",
         [](R& a) {
             a.VilleNaissance = 901;
             a.Pays = 902;
         },
         64, 901},
        {"PaysNat", [](R& a) { a.PaysNat = 903; }, 71, 903},
        {"PaysNaissance", [](R& a) { a.PaysNaissance = 904; }, 71, 904},
        {"MEF",
         [](R& a) {
             a.Annees[0].MEF = 905;
             a.Annees[0].Regime = 0;
         },
         28, 905},
        {"Regime 0", [](R& a) { a.Annees[0].Regime = 0; }, 72, 0},
        {"RegimeSortie 0", [](R& a) { a.Annees[1].RegimeSortie = 0; }, 73, 0},
        {"StatutEleve", [](R& a) { a.Annees[1].StatutEleve = 906; }, 67, 906},
        {"EleveGEP", [](R& a) { a.EleveGEP = 907; }, 88, 907},
        {"Ville", [](R& a) { a.Ville = 908; }, 64, 908},
        {"Provenance", [](R& a) { a.Provenance = 909; }, 65, 909},
        {"MotifSortie", [](R& a) { a.MotifSortie = 910; }, 66, 910},
        {"Pays", [](R& a) { a.Pays = 911; }, 71, 911},
    };
    const std::uint32_t existant = Creer(QStringLiteral("EXISTANT"));
    const ImageBase avant = Image(*ObtenirNetBase(0));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        R m = Modele(QStringLiteral("NOUVEAU"));
        c.gater(m);
        IResultat r;
        EXPECT_FALSE(CreerEleveSurModele(m, &r));
        AttendreCode(r, c.code, c.num);
        ASSERT_TRUE(E().Handle()->XiLire(existant));
        EXPECT_FALSE(ModifierEleveSurModele(m, &r));
        AttendreCode(r, c.code, c.num);
    }
    // The references pass before the failure flag, which passes before the target.
    TOrdreModifierEleveSurModele absent(E(), Modele(QStringLiteral("X")), ModeFaire);
    absent.SetArticle(777);
    AttendreCode(absent.Executer(), CodeElementInexistant, 777);
    absent.Echec = true;
    AttendreCode(absent.Executer(), CodeEntiteReferenceeInexistante, -1);
    EXPECT_TRUE(Image(*ObtenirNetBase(0)) == avant);
}

TEST_F(OrdresEleve, UnHomonymeNeSeCreePasMaisSeModifie) {
    const std::uint32_t a = Creer(QStringLiteral("DURAND"));
    IResultat r;
    EXPECT_FALSE(CreerEleveSurModele(Modele(QStringLiteral("DURAND")), &r));
    AttendreCode(r, CodeArticleExistant, std::int32_t(a));
    // Same names, another birth date: another student.
    const std::uint32_t b = Creer(Modele(QStringLiteral("DURAND"), QStringLiteral("Léa"), Jour(2013, 1, 1)));
    EXPECT_NE(b, a);
    EXPECT_EQ(E().Handle()->XiNumeroCourant(), b);
    // Rewriting a student with his own key is accepted, his Ident kept whatever the model holds.
    R m = Lire(a);
    const std::uint32_t ident = m.Ident;
    m.Ident = 4242;
    m.Telephone = QStringLiteral("0102030405");
    ASSERT_TRUE(E().Handle()->XiLire(a));
    EXPECT_TRUE(ModifierEleveSurModele(m, &r));
    EXPECT_EQ(Lire(a).Ident, ident);
    EXPECT_EQ(Lire(a).Telephone.VersChaine(), QStringLiteral("0102030405"));
    // Taking another student's key is refused by the table's unique key: 4, nothing written.
    m.Date = Jour(2013, 1, 1);
    EXPECT_FALSE(ModifierEleveSurModele(m, &r));
    AttendreCode(r, CodeModificationImpossible, -1);
    EXPECT_EQ(Lire(a).Date, Jour(2012, 3, 4));
}

TEST_F(OrdresEleve, EnModeVerificationRienNeChange) {
    EnregistrerCrochets();
    const std::uint32_t a = Creer(QStringLiteral("ALPHA"));
    const std::uint32_t b = Creer(QStringLiteral("BETA"));
    Inscrire(a, classe6A);
    ASSERT_TRUE(ModifierEleve(a, ModificationEstDelegueEleve(true), nullptr));
    ASSERT_TRUE(ModifierEleve(a, ModificationEleveGEPEleve(eleveGEP), nullptr));
    const ImageBase avant = Image(*ObtenirNetBase(0));
    R sorti = Lire(b);
    sorti.DateSortieEtablissement = Jour(2020, 1, 1);

    std::vector<std::pair<const char*, std::function<IResultat()>>> ordres;
    const auto unit = [&](std::unique_ptr<TOrdreDBReseauUnitaire> o, std::uint32_t n) {
        return [o = std::shared_ptr<TOrdreDBReseauUnitaire>(std::move(o)), n] {
            o->SetArticle(n);
            return o->Executer();
        };
    };
    ordres.push_back({"champ", unit(std::make_unique<TOrdreModifierEleve>(
                                        E(), ModificationNomEleve(QStringLiteral("Z")), ModeVerifier),
                                    a)});
    ordres.push_back(
        {"modele", unit(std::make_unique<TOrdreModifierEleveSurModele>(E(), sorti, ModeVerifier), b)});
    ordres.push_back(
        {"suppression", unit(std::make_unique<TOrdreSupprimerEleve>(E(), true, false, ModeVerifier), a)});
    ordres.push_back(
        {"statut",
         unit(std::make_unique<TOrdreChangerStatutDelegueEleve>(E(), false, false, true, ModeVerifier), a)});
    ordres.push_back({"annee", unit(std::make_unique<TOrdreTtEleveSurChangementAnneeScolaire>(
                                        E(), true, true, false, ModeVerifier),
                                    a)});
    ordres.push_back(
        {"sortie", unit(std::make_unique<TOrdreTtSurSortieEtablissement>(E(), ModeVerifier), a)});
    ordres.push_back({"creation", [&] {
                          TOrdreCreerEleveSurModele o(E(), Modele(QStringLiteral("GAMMA")), ModeVerifier);
                          const IResultat r = o.Executer();
                          EXPECT_EQ(o.GetArticleCree(), 0u);
                          return r;
                      }});
    ordres.push_back({"delegue", [&] {
                          TOrdreCreerEleveDelegueSurModele o(E(), Modele(QStringLiteral("GAMMA")), classe5B,
                                                             ModeVerifier);
                          return o.Executer();
                      }});
    ordres.push_back(
        {"tous", [&] { return TOrdreSupprimerTousLesEleves(E(), true, false, ModeVerifier).Executer(); }});
    for (auto& [nom, executer] : ordres) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(executer(), nullptr);
        EXPECT_TRUE(Image(*ObtenirNetBase(0)) == avant);
    }
    // Hooks were asked in mode 1 only.
    for (const QString& appel : appels) {
        if (!appel.startsWith(QStringLiteral("Matieres")) &&
            !appel.startsWith(QStringLiteral("Convocations")) &&
            !appel.startsWith(QStringLiteral("GenreMatieres"))) {
            EXPECT_TRUE(appel.endsWith(QStringLiteral(" 1"))) << appel.toStdString();
        }
    }
    // Checking answers as doing would refuse.
    TOrdreModifierEleve refuse(E(), ModificationRegimeEleve(0, 0), ModeVerifier);
    refuse.SetArticle(a);
    AttendreCode(refuse.Executer(), CodeEntiteReferenceeInexistante, 0);
    TOrdreCreerEleveSurModele doublon(E(), Modele(QStringLiteral("BETA")), ModeVerifier);
    AttendreCode(doublon.Executer(), CodeArticleExistant, std::int32_t(b));
}

// ---- Delegates ----

TEST_F(OrdresEleve, UnDelegueCreeEstMembreDeSaClasse) {
    IResultat r;
    EXPECT_FALSE(CreerEleveDelegueSurModele(Modele(QStringLiteral("SANS")), 888, &r));
    AttendreCode(r, CodeClasseInexistanteEleve, 888);
    EXPECT_EQ(E().Nombre(), 0u);

    ASSERT_TRUE(CreerEleveDelegueSurModele(Modele(QStringLiteral("DELEGUE")), classe6A, &r));
    const std::uint32_t d = E().Handle()->XiNumeroCourant();
    EXPECT_TRUE(Lire(d).EstDelegue);
    EXPECT_EQ(Relations().ClasseDEleve(d), classe6A);

    // Class 0: a delegate of no class.
    ASSERT_TRUE(CreerEleveDelegueSurModele(Modele(QStringLiteral("LIBRE")), 0, &r));
    const std::uint32_t libre = E().Handle()->XiNumeroCourant();
    EXPECT_TRUE(Lire(libre).EstDelegue);
    EXPECT_EQ(Relations().ClasseDEleve(libre), 0u);

    // A homonym: the creation's refusal is the child of code 5.
    EXPECT_FALSE(CreerEleveDelegueSurModele(Modele(QStringLiteral("DELEGUE")), classe5B, &r));
    AttendreCode(r, CodeCreationImpossible, -1);
    ASSERT_EQ(r->NombreResultats(), 1);
    EXPECT_EQ(RPC(r->Resultats()[0])->GetCode(), CodeArticleExistant);
    EXPECT_EQ(E().Nombre(), 2u);

    // Leaving his class with the delegate handling on, he stops being a delegate (and, kept, stays).
    std::vector<std::uint32_t> relations = Relations().ListerRelationsDEleve(d);
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_FALSE(EstEchec(
        SupprimerTableauDeRelationsRessourceEleve(Relations(), relations, true, false, true, ModeFaire)));
    EXPECT_TRUE(E().EleveExiste(d));
    EXPECT_FALSE(Lire(d).EstDelegue);
}

TEST_F(OrdresEleve, LeStatutDeDelegueChangeOuSupprimeLEleve) {
    EnregistrerCrochets();
    IResultat r;
    ASSERT_TRUE(CreerEleveDelegueSurModele(Modele(QStringLiteral("UN")), classe6A, &r));
    const std::uint32_t un = E().Handle()->XiNumeroCourant();
    ASSERT_TRUE(CreerEleveDelegueSurModele(Modele(QStringLiteral("DEUX")), classe5B, &r));
    const std::uint32_t deux = E().Handle()->XiNumeroCourant();

    // Already a delegate: nothing at all.
    const ImageBase avant = Image(*ObtenirNetBase(0));
    EXPECT_TRUE(ChangerStatutDelegueEleve(un, true, false, false, &r));
    EXPECT_TRUE(Image(*ObtenirNetBase(0)) == avant);
    EXPECT_TRUE(appels.empty());

    // Kept (Conserver): status cleared, council constraints removed with Toutes as given.
    EXPECT_TRUE(ChangerStatutDelegueEleve(un, false, true, true, &r));
    EXPECT_FALSE(Lire(un).EstDelegue);
    EXPECT_EQ(appels, (std::vector<QString>{QStringLiteral("Convocations %1 1").arg(un),
                                            QStringLiteral("Indisponibilites %1 0").arg(un)}));
    // Becoming one again.
    EXPECT_TRUE(ChangerStatutDelegueEleve(un, true, false, false, &r));
    EXPECT_TRUE(Lire(un).EstDelegue);

    // Every student a delegate and Conserver off: the student goes.
    EXPECT_TRUE(ChangerStatutDelegueEleve(deux, false, false, false, &r));
    EXPECT_FALSE(E().EleveExiste(deux));
    EXPECT_EQ(Relations().ClasseDEleve(deux), 0u);
    // A base that also holds a student who is not a delegate keeps him.
    Creer(QStringLiteral("ORDINAIRE"));
    EXPECT_TRUE(ChangerStatutDelegueEleve(un, false, false, false, &r));
    EXPECT_TRUE(E().EleveExiste(un));
    EXPECT_FALSE(Lire(un).EstDelegue);
}

TEST_F(OrdresEleve, ToutSupprimerSaufLesDeleguesGardeLesDelegues) {
    ASSERT_TRUE(CreerEleveDelegueSurModele(Modele(QStringLiteral("DELEGUE")), classe6A, nullptr));
    const std::uint32_t d = E().Handle()->XiNumeroCourant();
    for (const char* nom : {"A", "B", "C"})
        Creer(QString::fromLatin1(nom));
    IResultat r;
    EXPECT_TRUE(SupprimerTousLesEleves(true, true, &r));
    EXPECT_EQ(E().Nombre(), 1u);
    EXPECT_TRUE(E().EleveExiste(d));
    EXPECT_TRUE(SupprimerTousLesEleves(true, false, &r));
    EXPECT_EQ(E().Nombre(), 0u);
    EXPECT_EQ(Relations().Nombre(), 0u);
}

// ---- Deletion ----

TEST_F(OrdresEleve, LaSuppressionEmporteToutCeQuiDesigneLEleve) {
    EnregistrerCrochets();
    R m = Modele(QStringLiteral("PARTANT"));
    m.EleveGEP = eleveGEP;
    const std::uint32_t n = Creer(m);
    Inscrire(n, classe6A);
    const std::uint32_t partie = CreerPartieDeClasseEleves(0, QStringLiteral("Gr1"), classe6A);
    ASSERT_NE(partie, 0u);
    ASSERT_TRUE(AjouterEleveARessource(Relations(), partie, n, TypeGenreRessource::PartieDivision, false));
    ASSERT_EQ(Relations().ListerRelationsDEleve(n).size(), 2u);

    IResultat r;
    ASSERT_TRUE(SupprimerEleve(n, true, false, &r)) << (r ? r->GetMessage().toStdString() : "");
    EXPECT_FALSE(E().EleveExiste(n));
    EXPECT_TRUE(Relations().ListerRelationsDEleve(n).empty());
    EXPECT_FALSE(HandlesEleveGEP[0]->EleveGEPExiste(eleveGEP));
    const QString s = QString::number(n);
    EXPECT_EQ(appels,
              (std::vector<QString>{
                  QStringLiteral("Matieres %1 3").arg(s), QStringLiteral("Convocations %1 0").arg(s),
                  QStringLiteral("Indisponibilites %1 0").arg(s), QStringLiteral("Rencontres %1 0").arg(s),
                  QStringLiteral("Responsable %1 1").arg(s), QStringLiteral("Responsable %1 2").arg(s),
                  QStringLiteral("Liens %1 0").arg(s), QStringLiteral("Famille %1 0").arg(s),
                  QStringLiteral("SMS %1 0").arg(s), QStringLiteral("ModificationsRessource %1 0").arg(s),
                  QStringLiteral("Publications %1 0").arg(s), QStringLiteral("Courriers %1 0").arg(s)}));
}

TEST_F(OrdresEleve, UnSousOrdreEnEchecDonneLeCodeDuTraitementAvecSonResultat) {
    struct Cas {
        const char* echoue;
        std::function<IResultat(OrdresEleve&, std::uint32_t)> executer;
        std::int32_t code;
        bool numeroEleve;
    };
    const Cas cas[] = {
        {"Publications",
         [](OrdresEleve& t, std::uint32_t n) {
             return t.SurEleve(std::make_unique<TOrdreSupprimerEleve>(t.E(), true, false, ModeFaire), n);
         },
         CodeSuppressionImpossible, true},
        {"Responsable",
         [](OrdresEleve& t, std::uint32_t n) {
             return t.SurEleve(std::make_unique<TOrdreDetacherEleveDeSonResponsable>(t.E(), 2, ModeFaire), n);
         },
         CodeModificationImpossible, true},
        {"Indisponibilites",
         [](OrdresEleve& t, std::uint32_t n) {
             return t.SurEleve(
                 std::make_unique<TOrdreEnleverContraintesDEleveDelegue>(t.E(), true, ModeFaire), n);
         },
         CodeSuppressionImpossible, false},
        {"Rencontres",
         [](OrdresEleve& t, std::uint32_t n) {
             return t.SurEleve(std::make_unique<TOrdreTtSurSortieEtablissement>(t.E(), ModeFaire), n);
         },
         CodeModificationImpossible, false},
        {"Courriers",
         [](OrdresEleve& t, std::uint32_t n) {
             return t.SurEleve(std::make_unique<TOrdreTtEleveSurChangementAnneeScolaire>(t.E(), true, false,
                                                                                         false, ModeFaire),
                               n);
         },
         CodeSuppressionImpossible, false},
        {"Rencontres",
         [](OrdresEleve& t, std::uint32_t n) {
             R m = t.Lire(n);
             m.DateSortieEtablissement = Jour(2020, 1, 1);
             return t.SurEleve(std::make_unique<TOrdreModifierEleveSurModele>(t.E(), m, ModeFaire), n);
         },
         CodeModificationImpossible, true},
    };
    int rang = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.echoue);
        ReinitialiserDependantsEleve();
        EnregistrerCrochets(QString::fromLatin1(c.echoue));
        const std::uint32_t n = Creer(QStringLiteral("E%1").arg(++rang));
        const IResultat r = c.executer(*this, n);
        const IResultatParCode rpc = RPC(r);
        ASSERT_TRUE(rpc);
        EXPECT_EQ(rpc->GetModule(), ModuleEleve);
        EXPECT_EQ(rpc->GetCode(), c.code);
        EXPECT_EQ(rpc->GetNum(), c.numeroEleve ? std::int32_t(n) : -1);
        // The hook's own failure is under it (directly, or under the nested order's result).
        bool trouve = false;
        for (const IResultat& sous : r->TousLesResultats())
            trouve = trouve || sous->GetMessage() == QString::fromLatin1(c.echoue);
        EXPECT_TRUE(trouve);
        // A failed deletion keeps the student.
        EXPECT_TRUE(E().EleveExiste(n));
    }
}

TEST_F(OrdresEleve, SupprimerUnEleveGEPRetireCeluiDesElevesQuiLeNomment) {
    R m = Modele(QStringLiteral("LIE"));
    m.EleveGEP = eleveGEP;
    const std::uint32_t n = Creer(m);
    IResultat r;
    ASSERT_TRUE(HandlesEleveGEP[0]->Handle()->XiLire(eleveGEP));
    ASSERT_TRUE(SupprimerEleveGEP(false, &r)) << (r ? r->GetMessage().toStdString() : "");
    EXPECT_EQ(Lire(n).EleveGEP, 0u);
}

// ---- Leaving and school year ----

TEST_F(OrdresEleve, UnEleveSortiAvantLaFinDAnneeQuitteLEtablissement) {
    EnregistrerCrochets();
    const double demain = double(QDate(1899, 12, 30).daysTo(QDate::currentDate().addDays(1)));
    const double hier = demain - 2;
    struct Cas {
        const char* nom;
        double sortie, fin;
        bool sorti;
    };
    const Cas cas[] = {
        {"avant la fin", Jour(2026, 3, 1), Jour(2026, 7, 4), true},
        {"après la fin", Jour(2026, 8, 1), Jour(2026, 7, 4), false},
        {"fin vide, hier", hier, 0, true},
        {"fin vide, demain", demain, 0, false},
        {"pas sorti", 0, Jour(2026, 7, 4), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        appels.clear();
        ASSERT_TRUE(CreerEleveDelegueSurModele(Modele(QString::fromUtf8(c.nom)), classe6A, nullptr));
        const std::uint32_t n = E().Handle()->XiNumeroCourant();
        R m = Lire(n);
        m.DateSortieEtablissement = c.sortie;
        m.Annees[0].DateFinScolarite = c.fin;
        IResultat r;
        ASSERT_TRUE(ModifierEleveSurModele(m, &r));
        EXPECT_EQ(Lire(n).EstDelegue, !c.sorti);
        EXPECT_EQ(Relations().ClasseDEleve(n), c.sorti ? 0u : classe6A);
        EXPECT_EQ(std::count(appels.begin(), appels.end(), QStringLiteral("Rencontres %1 0").arg(n)),
                  c.sorti ? 1 : 0);
        EXPECT_TRUE(E().EleveExiste(n));
        ASSERT_TRUE(SupprimerEleve(n, true, false, nullptr));
    }
}

TEST_F(OrdresEleve, LeChangementDAnneeDecaleLesAnneesEtRetireLesAppartenances) {
    EnregistrerCrochets();
    R m = Modele(QStringLiteral("ELEVE"));
    m.Annees[0].MEF = mef;
    m.Annees[0].Regime = regime;
    m.Annees[0].RegimeSortie = regimeSortie;
    m.Annees[0].StatutEleve = statut;
    m.Annees[0].Redoublant = true;
    m.Annees[0].DateDebutScolarite = Jour(2024, 9, 2);
    m.Annees[0].DateFinScolarite = Jour(2030, 7, 5);
    m.Annees[0].NomClasse = QStringLiteral("ancien nom");
    m.EstDelegue = true;
    ASSERT_TRUE(CreerEleveDelegueSurModele(m, classe6A, nullptr));
    const std::uint32_t n = E().Handle()->XiNumeroCourant();
    const std::uint32_t autre = Creer(QStringLiteral("AUTRE"));
    Inscrire(autre, classe5B);
    const R avantAutre = Lire(autre);

    IResultat r;
    TtTousLesElevesSurChangementAnneeScolaire(true, false, false, &r);
    EXPECT_EQ(r, nullptr);
    // Without the shift: year parts and memberships stay; the meetings and publications go.
    EXPECT_EQ(std::memcmp(&avantAutre, &Copie(autre), sizeof(R)), 0);
    EXPECT_EQ(Relations().ClasseDEleve(autre), classe5B);
    EXPECT_NE(std::find(appels.begin(), appels.end(), QStringLiteral("Publications %1 0").arg(autre)),
              appels.end());

    appels.clear();
    TOrdreTtEleveSurChangementAnneeScolaire o(E(), true, true, false, ModeFaire);
    o.SetArticle(n);
    ASSERT_EQ(o.Executer(), nullptr);
    const R a = Lire(n);
    EXPECT_EQ(a.Annees[1].MEF, mef);
    EXPECT_EQ(a.Annees[1].StatutEleve, statut);
    EXPECT_TRUE(a.Annees[1].Redoublant);
    EXPECT_EQ(a.Annees[1].DateDebutScolarite, Jour(2024, 9, 2));
    EXPECT_EQ(a.Annees[1].NomClasse.VersChaine(), QStringLiteral("6A"));
    EXPECT_EQ(a.Annees[0].MEF, 0u);
    EXPECT_EQ(a.Annees[0].StatutEleve, 0u);
    EXPECT_FALSE(a.Annees[0].Redoublant);
    EXPECT_EQ(a.Annees[0].NomClasse.Longueur, 0);
    EXPECT_EQ(a.Annees[0].Regime, regime);
    EXPECT_EQ(a.Annees[0].RegimeSortie, regimeSortie);
    EXPECT_EQ(a.Annees[0].DateDebutScolarite, Jour(2025, 9, 1));
    EXPECT_EQ(a.Annees[0].DateFinScolarite, Jour(2026, 7, 4));
    EXPECT_FALSE(a.EstDelegue);
    EXPECT_EQ(Relations().ClasseDEleve(n), 0u);
    const QString s = QString::number(n);
    EXPECT_EQ(appels.front(), QStringLiteral("Matieres %1 2").arg(s));
    EXPECT_EQ(appels[1], QStringLiteral("GenreMatieres %1 0>1").arg(s));
    EXPECT_EQ(appels.back(), QStringLiteral("Courriers %1 0").arg(s));
}

TEST_F(OrdresEleve, LeChangementDAnneeSupprimeOuRefuse) {
    const std::uint32_t a = Creer(QStringLiteral("A"));
    R sorti = Modele(QStringLiteral("SORTI"));
    sorti.Annees[0].DateFinScolarite = Jour(2026, 7, 4);
    sorti.DateSortieEtablissement = Jour(2026, 2, 1);
    ASSERT_TRUE(CreerEleveSurModele(sorti, nullptr));
    const std::uint32_t s = E().Handle()->XiNumeroCourant();

    // The switch off: every student refused with 4, nothing changed.
    InfosBaseDeSlot(0).InfosGestionEleves.GererEleves = 0;
    const ImageBase avant = Image(*ObtenirNetBase(0));
    IResultat r;
    TtTousLesElevesSurChangementAnneeScolaire(false, true, true, &r);
    AttendreCode(r, CodeModificationImpossible, std::int32_t(a));
    ASSERT_EQ(r->NombreResultats(), 2);
    for (const IResultat& sous : r->Resultats())
        AttendreCode(sous, CodeModificationImpossible, -1);
    EXPECT_TRUE(Image(*ObtenirNetBase(0)) == avant);

    InfosBaseDeSlot(0).InfosGestionEleves.GererEleves = 1;
    TtTousLesElevesSurChangementAnneeScolaire(true, false, true, &r);
    EXPECT_EQ(r, nullptr);
    EXPECT_TRUE(E().EleveExiste(a));
    EXPECT_FALSE(E().EleveExiste(s));
    TtTousLesElevesSurChangementAnneeScolaire(false, false, false, &r);
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(E().Nombre(), 0u);
}

// ---- Record services ----

TEST_F(OrdresEleve, LIdentifiantPriveEstLibreEtStockeSousSaFormeLongue) {
    const std::uint32_t a = Creer(QStringLiteral("A"));
    const std::uint32_t b = Creer(QStringLiteral("B"));
    ASSERT_TRUE(ModifierIdPrvEleve(a, 100042, nullptr));
    // Already short: answered as it is, even when another student holds it.
    R court = Lire(b);
    court.IdPrv = 42;
    EXPECT_EQ(AttribuerIdPrvEleve(court, b, true), 42);
    EXPECT_EQ(Lire(b).IdPrv, IdPrvAucun);

    // Stored form of a free identifier: reduced; written back only when its stored form differs.
    R stocke = Lire(b);
    stocke.IdPrv = 100077;
    EXPECT_EQ(AttribuerIdPrvEleve(stocke, b, true), 77);
    EXPECT_EQ(Lire(b).IdPrv, IdPrvAucun);

    // None: from the Ident; when taken by another student, the draws give the first free one.
    std::vector<std::int32_t> tirages{42, 43};
    DefinirTirageIdPrvEleve([&tirages] {
        const std::int32_t v = tirages.front();
        tirages.erase(tirages.begin());
        return v;
    });
    R aucun = Lire(b);
    aucun.Ident = 200042; // 42 once reduced: held by A in its stored form
    EXPECT_EQ(AttribuerIdPrvEleve(aucun, b, true), 43);
    EXPECT_EQ(Lire(b).IdPrv, 100043);
    EXPECT_TRUE(tirages.empty());
    // His own identifier is not another student's.
    R soi = Lire(a);
    soi.IdPrv = 100042;
    EXPECT_EQ(AttribuerIdPrvEleve(soi, a, false), 42);
}

TEST_F(OrdresEleve, LesAnneesNeuvesEtLeDecalageDesDates) {
    TAnneeEleve y{};
    y.MEF = 9;
    y.Redoublant = true;
    y.DateFinScolarite = 5;
    InitialiserAnneeEleve(E(), y);
    EXPECT_EQ(y.MEF, 0u);
    EXPECT_FALSE(y.Redoublant);
    EXPECT_EQ(y.DateFinScolarite, 0);
    EXPECT_EQ(y.Regime, E().NumeroDeRegimeParDefaut());
    EXPECT_NE(y.Regime, 0u);
    EXPECT_EQ(y.RegimeSortie, E().NumeroDeRegimeSortieParDefaut());

    R m = Modele(QStringLiteral("DATES"), QStringLiteral("Léa"), Jour(2012, 3, 5)); // a Monday
    m.DateSortieEtablissement = Jour(2026, 3, 2);                                   // a Monday
    m.Annees[1].DateDebutScolarite = Jour(2025, 9, 1);                              // a Monday
    const std::uint32_t n = Creer(m);
    ASSERT_TRUE(E().Handle()->XiLire(n));
    EXPECT_EQ(DecalerDatesEleve(E(), 1), nullptr);
    const R a = Lire(n);
    EXPECT_EQ(a.Date, Jour(2013, 3, 5));
    EXPECT_EQ(a.DateSortieEtablissement, Jour(2027, 3, 1));
    EXPECT_EQ(a.Annees[1].DateDebutScolarite, Jour(2026, 8, 31));
    EXPECT_EQ(a.Annees[0].DateFinScolarite, 0);

    // The base-wide date shift reaches the students through the same service.
    const std::unique_ptr<IDecalageDates> decalage = AdaptateurDecalageDates(E());
    ASSERT_NE(decalage, nullptr);
    ASSERT_TRUE(E().Handle()->XiLire(n));
    EXPECT_FALSE(EstEchec(decalage->DecalerDates(-1)));
    EXPECT_EQ(Lire(n).Date, Jour(2012, 3, 5));
    EXPECT_EQ(Lire(n).DateSortieEtablissement, Jour(2026, 3, 2));
}

} // namespace cas_OrdresEleveTest
