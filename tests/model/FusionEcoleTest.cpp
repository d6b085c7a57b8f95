// Merging a school base into another: two bases built through orders (slot 0 the destination, slot 1
// the source) with clashing names, idents and references, merged with the school tables' rules; and the
// checks and alignment of the establishments of the two bases.
#include "model/ecole/FusionEcole.h"
#include "model/ecole/FusionEtablissements.h"

#include "BaseEcoleTest.h"

#include "core/Dictionnaire.h"
#include "core/ResultatParCode.h"
#include "model/calendrier/WinPublication.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/NetBaseTrans.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/InstallationEcole.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/OrdresZEF_Contrat.h"
#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/OrdresZEF_GenreEtablissement.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/WinCivilite.h"
#include "model/gep/WinProfesseurGEP.h"
#include "model/personnel/OrdresZEF_InfosProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinGrade.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace cas_FusionEcoleTest {

constexpr TypeModule ModuleTextesFusion = 9302;
const TMessageCompile TextesFusion[] = {
    {1, "WinFusionImpossible", "Fusion impossible"},
    {2, "WinFusionErreurCalendrier", "Les calendriers des deux bases diffèrent"},
    {3, "WinFusionErreur2Calendriers", "La base à fusionner a plusieurs calendriers"},
    {4, "WinFusionErreurDateCalendrier", "Les années scolaires diffèrent"},
    {5, "WinFusionErreurCalendrierClasse", "Une classe change de calendrier"},
    {6, "WinEtablissementFusionImpossibleEtablissementDansSourceEtAucunDansDestination",
     "Plusieurs établissements à fusionner dans une base sans numéro"},
    {7, "WinEtablissementFusionImpossibleNombreEtablissementTropGrand", "Trop d'établissements"},
    {8, "WinProfesseur/NomProfNonDesigné", "Non désigné"},
};

// What the merge shows to the user, and the functionality it asks about.
class InterfaceTest : public IInterfaceFusionEcole {
public:
    bool Gestion = false;
    std::vector<std::pair<QString, QString>> Messages; // (text, title)
    bool GestionNEtablissement() const override { return Gestion; }
    void AfficherMessage(const QString& texte, const QString& titre) override {
        Messages.emplace_back(texte, titre);
    }
};

QString T(const char* cle) {
    return Traduire(QString::fromLatin1(cle));
}

// The texts of every refusal of a merge's answer.
std::vector<QString> Refus(const IResultat& r) {
    std::vector<QString> textes;
    if (!r) return textes;
    for (const IResultat& e : r->TousLesResultats())
        if (e->GetMessage().startsWith(QStringLiteral("Article "))) textes.push_back(e->GetMessage());
    return textes;
}

// The errors of a merge's answer other than its head and than the tables this layer gives no merge
// rules to (tables of other areas).
std::vector<QString> Inattendues(const IResultat& r) {
    std::vector<QString> textes;
    if (!r) return textes;
    for (const IResultat& e : r->TousLesResultats()) {
        const QString m = e->GetMessage();
        if (m == QStringLiteral("Erreur pendant la fusion") ||
            m.endsWith(QStringLiteral("pas de règle de fusion")))
            continue;
        textes.push_back(m);
    }
    return textes;
}

class FusionEcole : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Among them: a class takes its GEP division's name, count and establishment from the division
        // table.
        DemarrerProgramme();
        EnregistrerMessagesCompiles(ModuleTextesFusion, TextesFusion);
        FinaliserDictionnaire();
    }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        EnregistrerMessagesCompiles(ModuleTextesFusion, {});
        FinaliserDictionnaire();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    std::shared_ptr<InterfaceTest> interface = std::make_shared<InterfaceTest>();
    TOptionsFusionEcole options;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        // A fresh interface: the cases of a table run through TearDown/SetUp and must not see the
        // messages of the case before.
        interface = std::make_shared<InterfaceTest>();
        DefinirInterfaceFusionEcole(interface);
        for (int slot : {1, 0}) {
            AffecterBaseCourante(slot);
            ObtenirNetBase(slot)->CreerNouvelleBase(dossier.filePath(QStringLiteral("base%1.zef").arg(slot)));
        }
    }
    void TearDown() override {
        DefinirInterfaceFusionEcole(nullptr);
        DetruireTraductions();
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }

    IResultat Fusionner(std::uint8_t genre) {
        AffecterBaseCourante(0);
        ReinitialiserTraductions();
        TNetParametresFusion P(genre, &options);
        IResultat r = FusionnerBases(ObtenirNetBase(0), ObtenirNetBase(1), P);
        EXPECT_EQ(NumeroBaseCourante(), 0);
        return r;
    }

    // ---- Building a base through orders (on the slot made current) ----
    static std::uint32_t Genre(int slot, const char* libelle) {
        AffecterBaseCourante(slot);
        IResultatParCode e;
        EXPECT_TRUE(CreerGenreEtablissement(QString::fromUtf8(libelle), &e));
        return HandlesGenreEtablissement[slot]->Handle()->XiNumeroCourant();
    }
    // The own establishment's number and kind.
    static void Principal(int slot, const char* rne, std::uint32_t genre = 0) {
        AffecterBaseCourante(slot);
        ASSERT_TRUE(ChercherEtablissementPrincipal());
        if (*rne) {
            ASSERT_TRUE(ModifierNumeroRNEEtablissement(QString::fromLatin1(rne)));
        }
        if (genre) {
            ASSERT_TRUE(ModifierGenreEtablissement(genre));
        }
    }
    static std::uint32_t Etablissement(int slot, const char* nom, const char* rne, std::int32_t rang) {
        AffecterBaseCourante(slot);
        TArticleEtablissement m;
        TNetEtablissement::ViderArticleEtablissement(m);
        m.Nom = QString::fromUtf8(nom);
        m.NumeroRNE = QString::fromLatin1(rne);
        m.RangEtablissement = rang;
        IResultatParCode e;
        EXPECT_TRUE(CreerEtablissementSurModele(m, &e));
        return EtablissementCourant();
    }
    static std::uint32_t Contrat(int slot, const char* code) {
        AffecterBaseCourante(slot);
        TOrdreCreerContrat o(*HandlesContrat[slot], QString::fromLatin1(code), ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    static std::uint32_t Professeur(int slot, const char* nom, const char* prenom) {
        AffecterBaseCourante(slot);
        TOrdreCreerProfesseur o(*HandlesProfesseur[slot], QString::fromUtf8(nom), QString::fromUtf8(prenom),
                                false, ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    static std::uint32_t Classe(int slot, const char* nom) {
        AffecterBaseCourante(slot);
        TOrdreCreerClasse o(*HandlesClasse[slot], QString::fromUtf8(nom), ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    }
    static void SurClasse(int slot, std::uint32_t classe, const TModificationClasse& modification) {
        AffecterBaseCourante(slot);
        TOrdreModifierClasse o(*HandlesClasse[slot], modification, ModeFaire);
        o.SetArticle(classe);
        EXPECT_EQ(o.Executer(), nullptr);
    }
    static std::uint32_t Calendrier(int slot, const char* nom, std::uint8_t modele, std::uint32_t rang) {
        TArticleCalendrier c{};
        c.Libelle = QString::fromUtf8(nom);
        c.ModeleCalendrier = modele;
        c.Rang = rang;
        std::uint32_t n = 0;
        EXPECT_EQ(HandlesCalendrier[slot]->CreerArticle(c, n), nullptr);
        return n;
    }
    static std::uint32_t Division(int slot, const char* nom, std::uint32_t etablissement,
                                  std::uint32_t contrat) {
        AffecterBaseCourante(slot);
        TArticleDivisionGEP m{};
        HandlesDivisionGEP[slot]->InitialiserArticleDivisionGEP(m);
        m.Nom = QString::fromUtf8(nom);
        m.Etablissement = etablissement;
        m.Contrat = contrat;
        auto o = OrdreCreerDivisionGEPSurModele(*HandlesDivisionGEP[slot], m, ModeFaire);
        EXPECT_EQ(o->Executer(), nullptr);
        return o->GetArticleCree();
    }

    static TArticleClasse ClasseNommee(int slot, const char* nom) {
        TNetClasse& t = *HandlesClasse[slot];
        TArticleClasse a{};
        if (t.ChercherClasseParNom(TypeChaineCourte16(QString::fromUtf8(nom)))) a = t.Courant();
        return a;
    }
    static std::set<QString> NumerosEtablissements(int slot) {
        std::set<QString> s;
        TNetEtablissement& t = *HandlesEtablissement[slot];
        for (std::uint32_t n : t.TousLesNumeros())
            s.insert(t.Article(n).NumeroRNE.VersChaine() + QStringLiteral("/") +
                     QString::number(t.Article(n).RangEtablissement));
        return s;
    }
};

TEST_F(FusionEcole, LesEnregistrementsSontReprisAppariesTraduitsOuSignales) {
    // Destination: a kind, a contract, a teacher and a class that the source also holds (letter case
    // differing), with other idents.
    Genre(0, "Cité scolaire");
    const std::uint32_t lyceeDestination = Genre(0, "Lycée agricole");
    Contrat(0, "P");
    const std::uint32_t durandDestination = Professeur(0, "DURAND", "Zoé");
    const std::uint32_t sixiemeDestination = Classe(0, "6A");
    Principal(0, "0251234X");

    // Source.
    const std::uint32_t lycee = Genre(1, "LYCÉE AGRICOLE");
    const std::uint32_t ecole = Genre(1, "École de musique");
    Principal(1, "0251234X", lycee);
    const std::uint32_t annexe = Etablissement(1, "Annexe", "0259999Z", 1);
    AffecterBaseCourante(1);
    ASSERT_TRUE(ModifierGenreDEtablissement(annexe, ecole));
    const std::uint32_t contratP = Contrat(1, "p");
    const std::uint32_t contratS = Contrat(1, "S");
    const std::uint32_t durand = Professeur(1, "durand", "ZOÉ");
    const std::uint32_t martin = Professeur(1, "MARTIN", "Léa");
    // A teacher whose subject was removed behind the orders' back: it cannot be brought over, and
    // neither can the class it leads.
    AffecterBaseCourante(1);
    TOrdreCreerMatiere chimie(*HandlesMatiere[1], QStringLiteral("CHIM"), QStringLiteral("Chimie"),
                              ModeFaire);
    ASSERT_EQ(chimie.Executer(), nullptr);
    TArticleProfesseur orphelin;
    HandlesProfesseur[1]->InitialiserArticleProfesseur(orphelin);
    orphelin.Nom = QStringLiteral("PETIT");
    orphelin.MatierePref = chimie.GetArticleCree();
    orphelin.Civilite = HandlesProfesseur[1]->Article(durand).Civilite;
    orphelin.Statut = HandlesProfesseur[1]->Article(durand).Statut;
    orphelin.Discipline = HandlesProfesseur[1]->Article(durand).Discipline;
    const std::uint32_t petit =
        ExecuterEtRetourner(OrdreCreerProfesseurSurModele(*HandlesProfesseur[1], orphelin, ModeFaire), false);
    ASSERT_NE(petit, 0u);
    ASSERT_EQ(HandlesMatiere[1]->SupprimerArticle(chimie.GetArticleCree()), nullptr);

    const std::uint32_t sixieme = Classe(1, "6a");
    SurClasse(1, sixieme, ModificationProfPrincipalClasse(martin));
    const std::uint32_t cinquieme = Classe(1, "5B");
    SurClasse(1, cinquieme, ModificationProfPrincipalClasse(martin));
    SurClasse(1, cinquieme, ModificationProfPrincipal2Classe(durand));
    SurClasse(1, cinquieme, ModificationEtablissementClasse(annexe));
    const std::uint32_t quatrieme = Classe(1, "4C");
    SurClasse(1, quatrieme, ModificationProfPrincipalClasse(petit));
    const std::uint32_t division = Division(1, "5EME B", annexe, contratS);
    SurClasse(1, cinquieme, ModificationDivisionGEPClasse(division));
    Division(1, "6EME A", HandlesEtablissement[1]->NumeroDEtablissementParDefaut(), contratP);

    const std::uint32_t nombreGenres = HandlesGenreEtablissement[0]->Nombre();
    const std::uint32_t nombreContrats = HandlesContrat[0]->Nombre();
    const std::uint32_t nombreProfs = HandlesProfesseur[0]->Nombre();
    const IResultat r = Fusionner(1);

    // Kinds: the label present in another case is taken, the new one is created.
    EXPECT_EQ(HandlesGenreEtablissement[0]->Nombre(), nombreGenres + 1);
    TNetGenreEtablissement& genres = *HandlesGenreEtablissement[0];
    ASSERT_TRUE(
        genres.ChercherGenreEtablissementParLibelle(TypeChaineCourte25(QStringLiteral("École de musique"))));
    const std::uint32_t ecoleDestination = genres.Handle()->XiNumeroCourant();
    // Establishments: the own one lands on the destination's own one (same number), the annex arrives
    // with rank 1 and its kind translated.
    AffecterBaseCourante(0);
    EXPECT_EQ(NumerosEtablissements(0),
              (std::set<QString>{QStringLiteral("0251234X/0"), QStringLiteral("0259999Z/1")}));
    ASSERT_TRUE(ChercherEtablissementParNumeroRNE(QStringLiteral("0259999Z")));
    const std::uint32_t annexeDestination = EtablissementCourant();
    EXPECT_EQ(HandlesEtablissement[0]->Courant().GenreEtablissement, ecoleDestination);
    EXPECT_NE(lyceeDestination, 0u);
    // Contracts: "p" is the destination's "P", "S" is new.
    EXPECT_EQ(HandlesContrat[0]->Nombre(), nombreContrats + 1);
    // Teachers: DURAND matched, MARTIN created (and extracted), PETIT refused.
    EXPECT_EQ(HandlesProfesseur[0]->Nombre(), nombreProfs + 1);
    TNetProfesseur& profs = *HandlesProfesseur[0];
    ASSERT_TRUE(profs.ChercherProfesseurParNomPrenom(TypeChaineCourte30(QStringLiteral("MARTIN")),
                                                     TypeChaineCourte16(QStringLiteral("Léa"))));
    const std::uint32_t martinDestination = profs.Handle()->XiNumeroCourant();
    EXPECT_TRUE(profs.Courant().EstExtrait);
    EXPECT_FALSE(profs.ChercherProfesseurParNomPrenom(TypeChaineCourte30(QStringLiteral("PETIT")),
                                                      TypeChaineCourte16(QString())));
    // Classes: 6a is the destination's 6A and stays as it was; 5B is created with its references in
    // the destination's numbering; 4C (led by the refused teacher) is refused.
    const TArticleClasse sixiemeApres = ClasseNommee(0, "6A");
    EXPECT_EQ(sixiemeApres.Ident, HandlesClasse[0]->Article(sixiemeDestination).Ident);
    EXPECT_NE(sixiemeApres.ProfPrincipal, martinDestination);
    const TArticleClasse cinquiemeApres = ClasseNommee(0, "5B");
    ASSERT_NE(cinquiemeApres.Ident, 0u);
    EXPECT_EQ(cinquiemeApres.ProfPrincipal, martinDestination);
    EXPECT_EQ(cinquiemeApres.ProfPrincipal2, durandDestination);
    EXPECT_EQ(cinquiemeApres.Etablissement, annexeDestination);
    EXPECT_TRUE(cinquiemeApres.EstExtraite);
    ASSERT_NE(cinquiemeApres.DivisionGEP, 0u);
    const TArticleDivisionGEP divisionApres = HandlesDivisionGEP[0]->Article(cinquiemeApres.DivisionGEP);
    EXPECT_EQ(divisionApres.Nom.VersChaine(), QStringLiteral("5EME B"));
    EXPECT_EQ(divisionApres.Etablissement, annexeDestination);
    EXPECT_EQ(HandlesContrat[0]->CodeDeContrat(divisionApres.Contrat), QStringLiteral("S"));
    EXPECT_EQ(HandlesDivisionGEP[0]->Nombre(), 2u);
    EXPECT_EQ(ClasseNommee(0, "4C").Ident, 0u);

    // Every record left behind is in the answer, by table and ident: the teacher and its class.
    const std::vector<QString> refus = Refus(r);
    ASSERT_EQ(refus.size(), 2u) << (r ? r->GetMessage().toStdString() : "nil");
    std::uint32_t identPetit = 0, identQuatrieme = 0;
    ASSERT_TRUE(HandlesProfesseur[1]->IdentDeNumero(petit, identPetit));
    ASSERT_TRUE(HandlesClasse[1]->IdentDeNumero(quatrieme, identQuatrieme));
    EXPECT_EQ(refus[0],
              QStringLiteral("Article %1 de la table PROFESSEUR non fusionné : la référence MatierePref "
                             "(article %2 de la table MATIERE) n'a pas été fusionnée")
                  .arg(identPetit)
                  .arg(chimie.GetArticleCree()));
    EXPECT_EQ(refus[1],
              QStringLiteral("Article %1 de la table CLASSE non fusionné : la référence ProfPrincipal "
                             "(article %2 de la table PROFESSEUR) n'a pas été fusionnée")
                  .arg(identQuatrieme)
                  .arg(petit));
}

// The establishment numbers of each base: the own establishment's, then a second one's (rank 1).
struct CasEtablissements {
    const char* Destination[2];
    const char* Source[2];
    std::uint8_t Drapeaux; // set by the analysis
    const char* Cle;       // the reason of a refusal, nullptr when feasible
};

TEST_F(FusionEcole, LAnalyseDesEtablissementsAccepteOuRefuseSelonLesNumeros) {
    const CasEtablissements cas[] = {
        {{"", nullptr}, {"0251234X", nullptr}, OptionFusionNumeroDeLaSource, nullptr},
        {{"0251234X", nullptr}, {"", nullptr}, OptionFusionNumeroDeLaDestination, nullptr},
        {{"0251234X", nullptr}, {"0251234X", nullptr}, 0, nullptr},
        {{"0251234X", nullptr}, {"0259999Z", nullptr}, 0, nullptr},
        {{"", nullptr}, {"0251234X", "0259999Z"}, 0, CleFusionImpossibleEtablissementDansSource},
        {{"0251234X", "0259999Z"}, {"0258888A", nullptr}, 0, CleFusionImpossibleNombreEtablissementTropGrand},
        {{"0251234X", "0259999Z"}, {"", nullptr}, OptionFusionNumeroChoisi, nullptr},
        {{"0251234X", "0259999Z"},
         {"0251234X", "0258888A"},
         0,
         CleFusionImpossibleNombreEtablissementTropGrand},
    };
    for (const CasEtablissements& c : cas) {
        SCOPED_TRACE(std::string(c.Destination[0]) + "+" + (c.Destination[1] ? c.Destination[1] : "") +
                     " <- " + c.Source[0] + "+" + (c.Source[1] ? c.Source[1] : ""));
        TearDown();
        SetUp();
        for (int slot : {0, 1}) {
            const char* const* numeros = slot == 0 ? c.Destination : c.Source;
            Principal(slot, numeros[0]);
            if (numeros[1]) Etablissement(slot, "Second", numeros[1], 1);
        }
        std::uint8_t drapeaux = 0x01;
        QString message;
        const IResultat r = AnalyserFaisabiliteFusionEtablissements(
            *HandlesEtablissement[1], *HandlesEtablissement[0], drapeaux, &message);
        EXPECT_EQ(drapeaux, std::uint8_t(0x01 | c.Drapeaux));
        if (c.Cle) {
            ASSERT_TRUE(r && r->EstErreur());
            EXPECT_EQ(r->GetMessage(), QString::fromLatin1(TexteFusionEtablissementsPasFaisable));
            EXPECT_EQ(message, T(c.Cle));
        } else {
            EXPECT_EQ(r, nullptr);
            EXPECT_TRUE(message.isEmpty());
        }
        // With a message pointer nothing is shown.
        EXPECT_TRUE(interface->Messages.empty());
    }
}

TEST_F(FusionEcole, LaFusionAligneLesNumerosDesEtablissementsAvantDeLesApparier) {
    struct Cas {
        bool Gestion;
        const char* Destination[2];
        const char* Source;
        const char* Choisi;
        // The destination's establishments after the merge ("number/rank"), and the number of the one
        // the source's own establishment maps onto.
        std::set<QString> Apres;
        const char* Cible;
    };
    const Cas cas[] = {
        // The destination's own establishment takes the source's number, and receives the source's.
        {true, {"", nullptr}, "0251234X", "", {QStringLiteral("0251234X/0")}, "0251234X"},
        // The source's own establishment takes the destination's number.
        {true, {"0251234X", nullptr}, "", "", {QStringLiteral("0251234X/0")}, "0251234X"},
        // The source's own establishment takes the number the user chose: the second establishment.
        {true,
         {"0251234X", "0259999Z"},
         "",
         "0259999Z",
         {QStringLiteral("0251234X/0"), QStringLiteral("0259999Z/1")},
         "0259999Z"},
        // Without the functionality the source's own establishment always lands on the destination's.
        {false, {"0251234X", nullptr}, "0258888A", "", {QStringLiteral("0251234X/0")}, "0251234X"},
        // Two numbers that differ: with the functionality, the source's arrives as a second one.
        {true,
         {"0251234X", nullptr},
         "0258888A",
         "",
         {QStringLiteral("0251234X/0"), QStringLiteral("0258888A/1")},
         "0258888A"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.Destination[0]) + " <- " + c.Source +
                     (c.Gestion ? " (2 établissements)" : ""));
        TearDown();
        SetUp();
        interface->Gestion = c.Gestion;
        options = TOptionsFusionEcole{};
        options.Etablissement = QString::fromLatin1(c.Choisi);
        Principal(0, c.Destination[0]);
        if (c.Destination[1]) Etablissement(0, "Second", c.Destination[1], 1);
        Principal(1, c.Source);
        const std::uint32_t classe = Classe(1, "3E");
        SurClasse(1, classe,
                  ModificationEtablissementClasse(HandlesEtablissement[1]->NumeroDEtablissementParDefaut()));

        const IResultat r = Fusionner(1);
        EXPECT_EQ(Inattendues(r), std::vector<QString>{});
        EXPECT_EQ(NumerosEtablissements(0), c.Apres);
        // The class follows its establishment.
        const TArticleClasse merged = ClasseNommee(0, "3E");
        EXPECT_EQ(HandlesEtablissement[0]->CodeDEtablissement(merged.Etablissement),
                  QString::fromLatin1(c.Cible));
    }
}

TEST_F(FusionEcole, UneFusionDEtablissementsInfaisableSArreteAvantDeFusionner) {
    interface->Gestion = true;
    Principal(0, "");
    Principal(1, "0251234X");
    Etablissement(1, "Second", "0259999Z", 1);
    Classe(1, "3E");
    const IResultat r = Fusionner(1);
    ASSERT_TRUE(r && r->EstErreur());
    EXPECT_EQ(Inattendues(r),
              std::vector<QString>{QString::fromLatin1(TexteFusionEtablissementsPasFaisable)});
    ASSERT_EQ(interface->Messages.size(), 1u);
    EXPECT_EQ(interface->Messages[0].first, T(CleFusionImpossibleEtablissementDansSource));
    EXPECT_TRUE(interface->Messages[0].second.isEmpty());
    EXPECT_EQ(ClasseNommee(0, "3E").Ident, 0u);
    EXPECT_EQ(NumerosEtablissements(0), std::set<QString>{QStringLiteral("/0")});

    // A merge of kind 2 neither checks nor merges the establishments.
    interface->Messages.clear();
    EXPECT_EQ(Inattendues(Fusionner(2)), std::vector<QString>{});
    EXPECT_TRUE(interface->Messages.empty());
    EXPECT_EQ(NumerosEtablissements(0), std::set<QString>{QStringLiteral("/0")});
}

TEST_F(FusionEcole, LaVerificationDesCalendriersRefuseOuChoisitLeCalendrierDesClasses) {
    struct Cal {
        const char* Nom;
        std::uint8_t Modele;
    };
    struct Cas {
        std::vector<Cal> Destination;
        std::vector<Cal> Source;
        std::uint8_t Options;      // before the merge
        std::uint8_t Genre;        // kind of merge
        const char* Cle;           // the refusal, nullptr when the merge goes on
        std::uint8_t OptionsApres; // low four bits after the merge
    };
    const Cas cas[] = {
        {{}, {}, 1, 1, nullptr, 1},
        {{}, {{"Trimestres", 0}}, 1, 1, nullptr, OptionFusionCalendrierAjoute},
        {{}, {{"Trimestres", 0}}, 2, 1, "WinFusionErreurDateCalendrier", 2},
        {{}, {{"Trimestres", 0}, {"Semestres", 1}}, 1, 1, "WinFusionErreur2Calendriers", 1},
        {{{"Trimestres", 0}}, {}, 1, 1, nullptr, OptionFusionCalendrierImpose},
        {{{"Trimestres", 0}}, {{"Trimestres", 0}}, 1, 1, nullptr, 1},
        {{{"Trimestres", 0}}, {{"Trimestres", 1}}, 1, 1, "WinFusionErreurCalendrier", 1},
        {{{"Trimestres", 0}, {"Semestres", 1}}, {{"Trimestres", 0}}, 1, 1, "WinFusionErreurCalendrier", 1},
        // A conversion takes the calendars by rank whatever they are.
        {{{"Trimestres", 0}}, {{"Trimestres", 1}, {"Semestres", 1}}, 1, 3, nullptr, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.Destination.size()) + " <- " + std::to_string(c.Source.size()) + " " +
                     (c.Cle ? c.Cle : "accepte"));
        TearDown();
        SetUp();
        options = TOptionsFusionEcole{};
        options.Options = c.Options;
        for (int slot : {0, 1}) {
            std::uint32_t rang = 1;
            for (const Cal& k : slot == 0 ? c.Destination : c.Source)
                Calendrier(slot, k.Nom, k.Modele, rang++);
        }
        const std::uint32_t classeDestination = Classe(0, "6A");
        const std::uint32_t classeSource = Classe(1, "5B");
        if (!c.Source.empty())
            SurClasse(1, classeSource,
                      ModificationCalendrierClasse(HandlesCalendrier[1]->NumeroDeCalendrierParRang(1)));
        if (c.OptionsApres == OptionFusionCalendrierImpose)
            options.Calendrier = HandlesCalendrier[0]->NumeroDeCalendrierParRang(1);

        const IResultat r = Fusionner(c.Genre);
        EXPECT_EQ(options.Options & MasqueOptionsCalendrier, c.OptionsApres);
        if (c.Cle) {
            ASSERT_TRUE(r && r->EstErreur());
            EXPECT_EQ(Inattendues(r), std::vector<QString>{T(c.Cle)});
            ASSERT_EQ(interface->Messages.size(), 1u);
            EXPECT_EQ(interface->Messages[0], std::make_pair(T(c.Cle), T("WinFusionImpossible")));
            EXPECT_EQ(ClasseNommee(0, "5B").Ident, 0u); // nothing merged
            continue;
        }
        ASSERT_EQ(Inattendues(r), std::vector<QString>{});
        EXPECT_TRUE(interface->Messages.empty());
        const TArticleClasse merged = ClasseNommee(0, "5B");
        ASSERT_NE(merged.Ident, 0u);
        TNetCalendrier& calendriers = *HandlesCalendrier[0];
        if (c.Source.empty() && c.Destination.empty()) {
            EXPECT_EQ(merged.Calendrier, 0u);
        } else {
            // The source class's calendar, the chosen one or the one the source's was mapped onto.
            EXPECT_EQ(merged.Calendrier, calendriers.NumeroDeCalendrierParRang(1));
            EXPECT_NE(merged.Calendrier, 0u);
        }
        if (c.OptionsApres == OptionFusionCalendrierAjoute) {
            // The added calendar also goes to the destination's classes that had none.
            EXPECT_EQ(calendriers.Nombre(), 1u);
            EXPECT_EQ(HandlesClasse[0]->Article(classeDestination).Calendrier, merged.Calendrier);
            EXPECT_EQ(ClasseNommee(0, "").Calendrier, 0u);
        }
    }
}

TEST_F(FusionEcole, UneClasseDontLeCalendrierDiffereDeCeluiDeSonHomonymeArreteLaFusion) {
    for (int slot : {0, 1}) {
        Calendrier(slot, "Trimestres", 0, 1);
        Calendrier(slot, "Semestres", 1, 2);
    }
    const std::uint32_t destination = Classe(0, "5B");
    SurClasse(0, destination,
              ModificationCalendrierClasse(HandlesCalendrier[0]->NumeroDeCalendrierParRang(1)));
    const std::uint32_t source = Classe(1, "5b");
    SurClasse(1, source, ModificationCalendrierClasse(HandlesCalendrier[1]->NumeroDeCalendrierParRang(2)));
    Classe(1, "4C");

    const IResultat r = Fusionner(1);
    ASSERT_TRUE(r && r->EstErreur());
    EXPECT_EQ(Inattendues(r), std::vector<QString>{T("WinFusionErreurCalendrierClasse")});
    ASSERT_EQ(interface->Messages.size(), 1u);
    EXPECT_EQ(interface->Messages[0].first,
              T("WinFusionImpossible") + QStringLiteral("\r\n") + T("WinFusionErreurCalendrierClasse"));
    EXPECT_EQ(ClasseNommee(0, "4C").Ident, 0u);

    // The same classes in a conversion, or with one calendar given to every class, go through.
    for (const bool conversion : {true, false}) {
        SCOPED_TRACE(conversion);
        options = TOptionsFusionEcole{};
        if (!conversion) {
            options.Options = OptionFusionCalendrierImpose;
            options.Calendrier = HandlesCalendrier[0]->NumeroDeCalendrierParRang(2);
        }
        EXPECT_EQ(Inattendues(Fusionner(conversion ? 3 : 1)), std::vector<QString>{});
        EXPECT_NE(ClasseNommee(0, "4C").Ident, 0u);
    }
}

} // namespace cas_FusionEcoleTest

namespace cas_FusionEcoleTest {

TEST_F(FusionEcole, TeachersPersonalDataKeptOrBroughtWithAFreeLogin) {
    const auto infos = [](int slot, std::uint32_t professeur) {
        AffecterBaseCourante(slot);
        TNetInfosProfesseur& t = *HandlesInfosProfesseur[slot];
        const std::uint32_t n = t.NumeroInfosProfesseurDeProfesseur(professeur);
        EXPECT_NE(n, 0u);
        return n;
    };
    const auto nomJeuneFille = [](int slot, std::uint32_t n, const char* nom) {
        AffecterBaseCourante(slot);
        TNetInfosProfesseur& t = *HandlesInfosProfesseur[slot];
        t.Handle()->XiLire(n);
        EXPECT_EQ(OrdresInfosProfesseur(t)
                      .Modifier(&TArticleInfosProfesseur::NomJeuneFille,
                                TypeChaineCourte30(QString::fromUtf8(nom)), ModeFaire)
                      ->Executer(),
                  nullptr);
    };
    // Destination: Durand with his data, and Petit who took the login MARTIN.
    const std::uint32_t durandDestination = Professeur(0, "DURAND", "Zoé");
    const std::uint32_t petit = Professeur(0, "PETIT", "Jo");
    const std::uint32_t dd = infos(0, durandDestination);
    nomJeuneFille(0, dd, "Ici");
    IResultatParCode r0;
    ASSERT_TRUE(ModifierLoginDuProfesseur(*HandlesInfosProfesseur[0], petit, QStringLiteral("martin"), r0));
    // Source: the same Durand with other data, Martin with the login MARTIN and a grade of the source.
    const std::uint32_t durand = Professeur(1, "durand", "ZOÉ");
    const std::uint32_t martin = Professeur(1, "MARTIN", "Léa");
    nomJeuneFille(1, infos(1, durand), "Ailleurs");
    const std::uint32_t sm = infos(1, martin);
    AffecterBaseCourante(1);
    IResultatParCode r1;
    ASSERT_TRUE(HandlesGrade[1]->Creer(QStringLiteral("Hors classe"), r1));
    HandlesInfosProfesseur[1]->Handle()->XiLire(sm);
    ASSERT_EQ(OrdresInfosProfesseur(*HandlesInfosProfesseur[1])
                  .Modifier(&TArticleInfosProfesseur::Grade, HandlesGrade[1]->Handle()->XiNumeroCourant(),
                            ModeFaire)
                  ->Executer(),
              nullptr);

    Fusionner(1);
    TNetInfosProfesseur& t = *HandlesInfosProfesseur[0];
    // Durand's data here stay as they were.
    EXPECT_EQ(t.Article(dd).NomJeuneFille.VersChaine(), QStringLiteral("Ici"));
    EXPECT_EQ(t.Nombre(), 3u);
    // Martin's data arrive, with a login of their own and the grade brought over.
    AffecterBaseCourante(0);
    ASSERT_TRUE(HandlesProfesseur[0]->ChercherProfesseurParNomPrenom(
        TypeChaineCourte30(QStringLiteral("MARTIN")), TypeChaineCourte16(QStringLiteral("Léa"))));
    const std::uint32_t martinIci = HandlesProfesseur[0]->Handle()->XiNumeroCourant();
    ASSERT_TRUE(t.ChercherInfosProfesseur(martinIci));
    const TArticleInfosProfesseur a = t.Courant();
    EXPECT_EQ(CodeVersTexte(a.Login), QStringLiteral("MARTIN1"));
    EXPECT_EQ(HandlesGrade[0]->LibelleDe(a.Grade), QStringLiteral("Hors classe"));
    EXPECT_EQ(t.LoginDe(t.NumeroInfosProfesseurDeProfesseur(petit)), QStringLiteral("MARTIN"));
}

// A subject-couple rule comes over onto the matched class and subjects, its maximum counted in the
// receiving base's places (half-hour places in the source, hour places here).
TEST_F(FusionEcole, UneRegleDeCoupleDeMatieresSuitSaClasseEtSesPlaces) {
    const auto matiere = [](int slot, const char* code) {
        AffecterBaseCourante(slot);
        TOrdreCreerMatiere o(*TableMatiere(*ObtenirNetBase(slot)), QString::fromLatin1(code),
                             QString::fromLatin1(code), ModeFaire);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.GetArticleCree();
    };
    const std::uint32_t classeDestination = Classe(0, "6A");
    const std::uint32_t frDestination = matiere(0, "FR");
    const std::uint32_t mathsDestination = matiere(0, "MATHS");
    const std::uint32_t classe = Classe(1, "6A");
    const std::uint32_t fr = matiere(1, "FR");
    const std::uint32_t maths = matiere(1, "MATHS");
    AffecterBaseCourante(1);
    IResultat r;
    ASSERT_TRUE(CreerContrainteMatiereClasse(*TableContrainteMatiereClasse(*ObtenirNetBase(1)), classe, fr, maths,
                                             IncompatibiliteMaxHJournee, 4, false, false, r));
    InfosBaseDeSlot(1).DureePlace = 1.0 / 48;
    InfosBaseDeSlot(0).DureePlace = 1.0 / 24;
    Fusionner(1);
    TNetContrainteMatiereClasse& t = *TableContrainteMatiereClasse(*ObtenirNetBase(0));
    const std::uint32_t n = t.NumeroContrainte(classeDestination, frDestination, mathsDestination,
                                               IncompatibiliteMaxHJournee);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(t.Article(n).MaxHeures, 2u);
    EXPECT_NE(t.NumeroContrainte(0, frDestination, mathsDestination, IncompatibiliteMemeJournee), 0u);
}

// A merged publication follows its class into the receiving base; one the receiving base already has
// makes that class's weeks never published there.
TEST_F(FusionEcole, PublicationsFollowTheirMergedClasses) {
    const std::uint32_t sixieme = Classe(0, "6A");
    const std::uint32_t sixiemeSource = Classe(1, "6A");
    const std::uint32_t cinquiemeSource = Classe(1, "5B");
    const auto classe = std::uint8_t(TypeGenreRessource::Classe);
    TDomaine deux{};
    TDomaine::InclureIntervalle(deux, 1, 2);
    AffecterBaseCourante(0);
    ASSERT_TRUE(CreerPublication(classe, sixieme, GenrePublicationImpression, nullptr, 0, MasqueDomaine, 100.0));
    AffecterBaseCourante(1);
    ASSERT_TRUE(CreerPublication(classe, sixiemeSource, GenrePublicationImpression, nullptr, 0, deux, 200.0));
    ASSERT_TRUE(CreerPublication(classe, cinquiemeSource, GenrePublicationHTML, nullptr, 0, deux, 300.0));
    const IResultat r = Fusionner(1);
    EXPECT_TRUE(Inattendues(r).empty());
    AffecterBaseCourante(0);
    TNetPublication& p = *TablePublication(*ObtenirNetBase(0));
    TNetClasse& classes = *HandlesClasse[0];
    ASSERT_TRUE(classes.ChercherClasseParNom(TypeChaineCourte16(QStringLiteral("5B"))));
    const std::uint32_t cinquieme = classes.Handle()->XiNumeroCourant();
    const std::uint32_t n = p.NumeroPublication(GenrePublicationImpression, classe, sixieme, 0);
    ASSERT_NE(n, 0u);
    for (const double d : p.Article(n).DatesPublication)
        EXPECT_EQ(d, 0.0);
    const std::uint32_t m = p.NumeroPublication(GenrePublicationHTML, classe, cinquieme, 0);
    ASSERT_NE(m, 0u);
    EXPECT_EQ(p.Article(m).DatesPublication[0], 300.0);
    EXPECT_EQ(p.Article(m).DatesPublication[2], 0.0);
    // The receiving class now has its three forms, never published; the merged class its own.
    EXPECT_EQ(p.Nombre(), 4u);
}

} // namespace cas_FusionEcoleTest
