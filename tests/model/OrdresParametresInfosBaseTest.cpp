#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_ElementsParametres.h"
#include "model/ecole/OrdresZEF_Parametres.h"
#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/ParametresVerrousSemainesZEF.h"

#include "BaseEcoleTest.h"

#include "app/Demarrage.h"
#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/ExceptionsNet.h"
#include "model/ecole/DemiPensionMidi.h"
#include "model/ecole/ParametresDemiPensionZEF.h"
#include "model/ecole/ParametresInterClasseZEF.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

namespace cas_OrdresParametresInfosBaseTest {

class SessionOuverte : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override { return true; }
};

// A base with no table whose work session may start; marking it can be made to fail.
class BaseParametres : public TNetBaseTrans {
public:
    explicit BaseParametres(int numero)
        : TNetBaseTrans(numero, [](TNetBase& b) { return std::make_unique<SessionOuverte>(b); }) {}
    bool EchecMarquage = false;
    void SignalerModification() override {
        if (EchecMarquage) throw EExceptionEcritureFichier(QStringLiteral("paramètres non écrits"));
        TNetBaseTrans::SignalerModification();
    }
};

class Fabrique : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<BaseParametres>(numero);
    }
};

BaseParametres& Base(int numero) {
    return dynamic_cast<BaseParametres&>(*ObtenirNetBase(numero));
}

double Jours(const QDate& d) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(d));
}

TDomaine Semaines(std::initializer_list<int> semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

// One kind of parameter order: how to build it on the current record, and whether its change shows.
struct CasOrdre {
    const char* Nom;
    std::function<std::unique_ptr<TOrdreReseau>(const TypeInfosBase&)> Construire;
    std::function<bool(const TypeInfosBase&)> Applique;
    bool Stocke = true; // the stored form keeps the change on its own
};

template <class T> std::unique_ptr<TOrdreReseau> U(T* o) {
    return std::unique_ptr<TOrdreReseau>(o);
}

std::vector<CasOrdre> TousLesCas() {
    std::vector<CasOrdre> c;
    c.push_back({"Boolean", [](auto&) { return U(new TOrdreModifierParametreBoolean(false, 1)); },
                 [](const TypeInfosBase& i) { return !i.IndicateurParametre1; }});
    c.push_back({"Boolean 128+8", [](auto&) { return U(new TOrdreModifierParametreBoolean(true, 128 + 8)); },
                 [](const TypeInfosBase& i) { return i.IndicateurParametre8; }});
    c.push_back({"Cardinal", [](auto&) { return U(new TOrdreModifierParametreCardinal(31, 7)); },
                 [](const TypeInfosBase& i) { return i.EffectifParClasseDefaut == 31; }});
    c.push_back({"Integer", [](auto&) { return U(new TOrdreModifierParametreInteger(-5, 1)); },
                 [](const TypeInfosBase& i) { return i.LimiteAlerteImpression == -5; }});
    c.push_back(
        {"String",
         [](auto&) { return U(new TOrdreModifierParametreString(QStringLiteral("Collège Œuvre"), 4)); },
         [](const TypeInfosBase& i) { return i.CommentaireBase == QStringLiteral("Collège Œuvre"); }});
    c.push_back({"Mot de passe",
                 [](auto&) { return U(new TOrdreModifierParametreString(QStringLiteral("secret"), 5)); },
                 [](const TypeInfosBase& i) {
                     return VerifierMotDePasseConsultation(QStringLiteral("secret"),
                                                           i.MotDePasseConsultation1);
                 }});
    c.push_back({"TDateTime", [](auto&) { return U(new TOrdreModifierParametreTDateTime(2, 45000)); },
                 [](const TypeInfosBase& i) { return i.DateDernierSms == 45000; }});
    c.push_back({"TypeDuree",
                 [](auto&) { return U(new TOrdreModifierParametreTypeDuree(TypeDuree(1.5 / 24), 1)); },
                 [](const TypeInfosBase& i) { return i.DureeDGH == 1.5 / 24; }});
    c.push_back({"SetOf",
                 [](auto&) {
                     const std::uint8_t v = 0x5A;
                     return U(new TOrdreModifierParametreSetOf(&v, 0));
                 },
                 [](const TypeInfosBase& i) { return i.OptionsPlacement == 0x5A; }});
    c.push_back(
        {"InterClasse",
         [](const TypeInfosBase& i) {
             TypeInterClasse m = i.InterClasse;
             m.Actif[1] = 1;
             m.Place[1] = 13;
             return U(new TOrdreModifierInterClasseSurModele(m));
         },
         [](const TypeInfosBase& i) { return i.InterClasse.Actif[1] == 1 && i.InterClasse.Place[1] == 13; }});
    c.push_back({"Bornes",
                 [](auto&) {
                     return U(new TOrdreModifierBornesOptionsMultiCalcul({1, 9, 2}, 3));
                 },
                 [](const TypeInfosBase& i) { return i.BornesOptionsMultiCalcul[2].Maximum == 9; }});
    c.push_back({"PreferencesPrev",
                 [](const TypeInfosBase& i) {
                     TypePreferencesPrev m = i.PreferencesPrev;
                     m.OptionsDetailMEF = 6;
                     m.Reserve[13] = 0x77;
                     return U(new TOrdreModifierPreferencesPrevSurModele(m));
                 },
                 [](const TypeInfosBase& i) {
                     return i.PreferencesPrev.OptionsDetailMEF == 6 && i.PreferencesPrev.Reserve[13] == 0x77;
                 }});
    c.push_back({"GestionEleves",
                 [](const TypeInfosBase& i) {
                     TypeInfosGestionEleves m = i.InfosGestionEleves;
                     m.RessourceListeEleves = 42;
                     return U(new TOrdreModifierInfosGestionElevesSurModele(m));
                 },
                 [](const TypeInfosBase& i) { return i.InfosGestionEleves.RessourceListeEleves == 42; }});
    c.push_back({"InfoPoids",
                 [](const TypeInfosBase& i) {
                     TypeInfoPoids m = i.InfoPoids;
                     m.PoidsApMidi = 7;
                     return U(new TOrdreModifierInfoPoidsSurModele(m));
                 },
                 [](const TypeInfosBase& i) { return i.InfoPoids.PoidsApMidi == 7; }});
    c.push_back({"Site",
                 [](const TypeInfosBase& i) {
                     TypeParametresSite m = i.ParametresSite;
                     m.MaxChangementsSiteClasses = 2;
                     return U(new TOrdreModifierParametresSiteSurModele(m));
                 },
                 [](const TypeInfosBase& i) { return i.ParametresSite.MaxChangementsSiteClasses == 2; }});
    c.push_back({"Logo",
                 [](const TypeInfosBase& i) {
                     TypeInfosLogo m = i.InfosLogo;
                     m.Lignes[0] = QStringLiteral("Lycée");
                     return U(new TOrdreModifierInfosLogoSurModele(m));
                 },
                 [](const TypeInfosBase& i) { return i.InfosLogo.Lignes[0] == QStringLiteral("Lycée"); }});
    c.push_back({"NommagePartie",
                 [](const TypeInfosBase& i) {
                     TypeNommagePartie m = i.NommagePartie;
                     m.PrefixerNomClassePartiesSpeciales = false;
                     m.SuffixePartieDedoublement = QStringLiteral("Gpe&");
                     return U(new TOrdreModifierNommagePartieSurModele(m));
                 },
                 [](const TypeInfosBase& i) {
                     return !i.NommagePartie.PrefixerNomClassePartiesSpeciales &&
                            i.NommagePartie.SuffixePartieDedoublement == QStringLiteral("Gpe&");
                 }});
    c.push_back({"NommageGroupe",
                 [](const TypeInfosBase& i) {
                     TypeNommageGroupe m = i.NommageGroupe;
                     m.Composantes = {1, 4, 5, 0};
                     return U(new TOrdreModifierNommageGroupeSurModele(m));
                 },
                 [](const TypeInfosBase& i) { return i.NommageGroupe.Composantes[2] == 5; }});
    c.push_back({"DemiPension",
                 [](const TypeInfosBase& i) {
                     TypeDemiPension m = i.DemiPension;
                     m.Services[2].OccupationService[363] = 4;
                     m.RepartitionServices = 1;
                     return U(new TOrdreModifierDemiPensionSurModele(m));
                 },
                 [](const TypeInfosBase& i) {
                     return i.DemiPension.Services[2].OccupationService[363] == 4 &&
                            i.DemiPension.RepartitionServices == 1;
                 }});
    c.push_back({"VerrouSemaines",
                 [](auto&) {
                     TypeVerrouSemaines m{};
                     m.SemainesVerrouillees = Semaines({2, 3});
                     return U(new TOrdreModifierVerrouSemainesSurModele(m));
                 },
                 [](const TypeInfosBase& i) {
                     return TDomaine::Contient(3, i.VerrouSemaines.SemainesVerrouillees);
                 }});
    c.push_back({"JoursOuvres", [](auto&) { return U(new TOrdreModifierJoursOuvres(6, true)); },
                 [](const TypeInfosBase& i) { return i.JoursOuvres[6] == 1; },
                 false}); // reading makes the open days number JoursParSemaine again
    c.push_back({"DemiJoursLibres", [](auto&) { return U(new TOrdreModifierDemiJoursLibres(0, 3, true)); },
                 [](const TypeInfosBase& i) { return i.DemiJoursLibres[0][3] == 1; }});
    c.push_back({"JoursDemiPension", [](auto&) { return U(new TOrdreModifierJoursDemiPension(3, false)); },
                 [](const TypeInfosBase& i) { return i.JoursDemiPension[3] == 0; }});
    c.push_back({"JourFermeture", [](auto&) { return U(new TOrdreModifierJourFermeture(0, 45500, true)); },
                 [](const TypeInfosBase& i) { return i.JoursFermeture.Contient(0, 45500); }});
    c.push_back({"LibellesExtraction",
                 [](auto&) { return U(new TOrdreModifierLibellesExtraction(2, QStringLiteral("Extr"))); },
                 [](const TypeInfosBase& i) { return i.LibellesExtraction[2] == QStringLiteral("Extr"); }});
    c.push_back(
        {"StrHeure",
         [](auto&) { return U(new TOrdreModifierStrHeureLibelleHoraire(1, 3, QStringLiteral("10h05xyz"))); },
         [](const TypeInfosBase& i) {
             return i.LibellesHoraires[1][3].Texte.VersChaine() == QStringLiteral("10h05x");
         },
         false}); // the stored form keeps the time and rebuilds the text from it
    c.push_back({"Heure", [](auto&) { return U(new TOrdreModifierHeureLibelleHoraire(0, 2, 9.25 / 24)); },
                 [](const TypeInfosBase& i) {
                     return i.LibellesHoraires[0][2].Heure == 9.25 / 24 &&
                            i.LibellesHoraires[0][2].Texte.VersChaine() == QStringLiteral("09h15");
                 }});
    c.push_back({"AffichageHeure",
                 [](auto&) { return U(new TOrdreModifierAffichageHeureLibelleHoraire(0, 1, 1, true)); },
                 [](const TypeInfosBase& i) { return i.LibellesHoraires[0][1].Affichage[1] == 1; }});
    c.push_back(
        {"StrSequence",
         [](auto&) {
             return U(new TOrdreModifierStrSequence(4, TypeChaineCourte3Ansi::De(QStringLiteral("M5"))));
         },
         [](const TypeInfosBase& i) { return i.Sequences[4].Libelle.VersChaine() == QStringLiteral("M5"); }});
    c.push_back({"AffichageSequence",
                 [](auto&) { return U(new TOrdreModifierAffichageSequence(4, 1, false)); },
                 [](const TypeInfosBase& i) { return i.Sequences[4].Affichage[1] == 0; }});
    c.push_back({"OptionCalcul", [](auto&) { return U(new TOrdreModifierOptionCalcul(128 + 10, 77)); },
                 [](const TypeInfosBase& i) { return i.OptionsCalcul[10] == 77; }});
    c.push_back({"OptionsCalcul",
                 [](const TypeInfosBase& i) {
                     auto p = i.OptionsCalcul;
                     p[0] = 66;
                     return U(new TOrdreModifierOptionsCalcul(p));
                 },
                 [](const TypeInfosBase& i) { return i.OptionsCalcul[0] == 66; }});
    c.push_back({"CouleursFrequences",
                 [](auto&) { return U(new TOrdreModifierCouleursFrequences(2, 3, 0x123456)); },
                 [](const TypeInfosBase& i) { return i.CouleursFrequences[2] == 0x123456u; }});
    c.push_back(
        {"FrequencesActives",
         [](const TypeInfosBase& i) { return U(new TOrdreModifierFrequencesActives(2, !i.FrequenceActive)); },
         [](const TypeInfosBase& i) { return i.FrequenceActive == true; }});
    c.push_back({"DomainesFrequencesGlobal",
                 [](auto&) {
                     return U(new TOrdreModifierDomainesFrequencesGlobal(
                         {Semaines({1}), Semaines({2}), Semaines({9})}));
                 },
                 [](const TypeInfosBase& i) { return i.DomainesFrequences[2] == Semaines({9}); }});
    c.push_back({"DomainesFrequences",
                 [](auto&) {
                     return U(new TOrdreModifierParametreDomainesFrequences(Semaines({5, 7}), 1, false));
                 },
                 [](const TypeInfosBase& i) {
                     return i.DomainesFrequences[1] == Semaines({5, 7});
                 }});
    return c;
}

class OrdresParametresInfosBase : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    void SetUp() override {
        ListeNetBases().LibererTout();
        EffacerFabriquesInfosTransaction();
        InitialiserBasesOuvertes(std::make_shared<Fabrique>());
        DemarrerProgramme();
        AffecterBaseCourante(0);
        Base(0).CreerNouvelleBase(Fichier());
        InfosBaseCourante().FrequenceActive = false;
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirTransactionsOrdres({});
        DefinirControleAccesOrdres({});
        DefinirParametresFichierBase({});
        EffacerFabriquesInfosTransaction();
        HorlogeVerrouSemaines() = {};
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
        // What the start-up registered, undone for the suites after this one.
        testecole::OublierBasesEtServicesEcole();
    }
    QString Fichier() const { return dossier.filePath(QStringLiteral("ecole.zef")); }
};

TEST_F(OrdresParametresInfosBase, ChaqueOrdreChangeLaBaseCouranteEtLaMarque) {
    for (const CasOrdre& cas : TousLesCas()) {
        SCOPED_TRACE(cas.Nom);
        Base(0).SessionDeTravail().AnnulerModification();
        ASSERT_FALSE(cas.Applique(InfosBaseCourante()));
        ExecuterEtLiberer(cas.Construire(InfosBaseCourante()));
        EXPECT_TRUE(cas.Applique(InfosBaseCourante()));
        EXPECT_TRUE(Base(0).EstModifiee());
    }
}

TEST_F(OrdresParametresInfosBase, LaTransactionAnnuleeRestaureLEnregistrement) {
    for (const CasOrdre& cas : TousLesCas()) {
        SCOPED_TRACE(cas.Nom);
        TGardeTransaction garde(Base(0));
        ExecuterEtLiberer(cas.Construire(InfosBaseCourante()));
        ASSERT_TRUE(cas.Applique(InfosBaseCourante()));
        garde.Annuler();
        EXPECT_FALSE(cas.Applique(InfosBaseCourante()));
    }
}

TEST_F(OrdresParametresInfosBase, LesChangementsSurviventAUnEnregistrementEtUneReouverture) {
    const std::vector<CasOrdre> cas = TousLesCas();
    for (const CasOrdre& c : cas)
        ExecuterEtLiberer(c.Construire(InfosBaseCourante()));
    Base(0).Enregistrer();
    Base(0).Fermer();
    LibererInfosBase(0);
    Base(0).Ouvrir(Fichier());
    for (const CasOrdre& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (c.Stocke) {
            EXPECT_TRUE(c.Applique(InfosBaseCourante()));
        }
    }
}

TEST_F(OrdresParametresInfosBase, UneChargeIllisibleEchoueLOuverture) {
    TParametresFichierBase p;
    p.Ecrire = [](TNetBase&) { return QByteArray("\x01\x02", 2); };
    DefinirParametresFichierBase(p);
    Base(0).Enregistrer();
    Base(0).Fermer();
    DemarrerProgramme();
    try {
        Base(0).Ouvrir(Fichier());
        FAIL() << "ouverture acceptée";
    } catch (const EExceptionLectureFichier& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erreur de lecture des paramètres"));
    }
}

TEST_F(OrdresParametresInfosBase, UnOrdreRefuseNeChangeRien) {
    DefinirControleAccesOrdres(std::make_shared<TControleAccesConsultation>([] { return true; }));
    TOrdreModifierParametreInteger ordre(9, 0);
    const IResultat r = ordre.Executer();
    ASSERT_TRUE(r && r->EstErreur());
    EXPECT_EQ(r->GetMessage(), QStringLiteral("Modification impossible : accès en consultation seulement"));
    EXPECT_EQ(InfosBaseCourante().NombreDemiJourneesAbsence, 0);
    EXPECT_FALSE(Base(0).EstModifiee());
}

TEST_F(OrdresParametresInfosBase, UnEchecDeMarquageEstLEchecDeLOrdre) {
    Base(0).EchecMarquage = true;
    EXPECT_THROW(ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreCardinal>(12, 4)),
                 EExceptionEcritureFichier);
    // The order's transaction put the record back: no change is kept unrecorded.
    EXPECT_NE(InfosBaseCourante().NombreSemaines, 12u);
    Base(0).EchecMarquage = false;
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreCardinal>(12, 4));
    EXPECT_EQ(InfosBaseCourante().NombreSemaines, 12u);
}

TEST_F(OrdresParametresInfosBase, SelecteursHorsTableEtBits) {
    const TypeInfosBase avant = InfosBaseCourante();
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreInteger>(3, 2));
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreTDateTime>(3, 1.0));
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreBoolean>(true, 14));
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreCardinal>(5, 9));
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreString>(QStringLiteral("x"), 7));
    ExecuterEtLiberer(
        std::make_unique<TOrdreModifierBornesOptionsMultiCalcul>(TypeBornesOptionMultiCalcul{1, 2, 3}, 10));
    ExecuterEtLiberer(std::make_unique<TOrdreModifierCouleursFrequences>(3, 1, 5));
    ExecuterEtLiberer(
        std::make_unique<TOrdreModifierStrSequence>(999, TypeChaineCourte3Ansi::De(QStringLiteral("X"))));
    ExecuterEtLiberer(std::make_unique<TOrdreModifierHeureLibelleHoraire>(0, 999, 0.5));
    const TypeInfosBase& apres = InfosBaseCourante();
    EXPECT_EQ(apres.NombreDemiJourneesAbsence, avant.NombreDemiJourneesAbsence);
    EXPECT_EQ(apres.LimiteAlerteImpression, avant.LimiteAlerteImpression);
    EXPECT_EQ(apres.PremiereDate, avant.PremiereDate);
    EXPECT_EQ(apres.NomSemaineA, avant.NomSemaineA);
    EXPECT_EQ(apres.BornesOptionsMultiCalcul[0].Pas, avant.BornesOptionsMultiCalcul[0].Pas);
    EXPECT_EQ(apres.CouleursFrequences, avant.CouleursFrequences);
    EXPECT_EQ(apres.Sequences.size(), avant.Sequences.size());
    // 128 + 1 is selector 1.
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreTDateTime>(128 + 1, 46000.0));
    EXPECT_EQ(InfosBaseCourante().DerniereDate, 46000.0);
}

TEST_F(OrdresParametresInfosBase, EnsemblesSelonLaTailleDuSelecteur) {
    const std::uint8_t valeur[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    TOrdreModifierParametreSetOf huit(valeur, 2);
    EXPECT_EQ(huit.SizeSetOf(), 8);
    huit.Executer();
    std::uint64_t attendu = 0;
    std::memcpy(&attendu, valeur, 8);
    EXPECT_EQ(InfosBaseCourante().OptionsOptimisation, attendu);
    TOrdreModifierParametreSetOf aucun(valeur, 5);
    EXPECT_EQ(aucun.SizeSetOf(), 0);
    const TypeInfosBase avant = InfosBaseCourante();
    aucun.Executer();
    EXPECT_EQ(InfosBaseCourante().OptionsRencontres, avant.OptionsRencontres);
    EXPECT_EQ(TailleSetOf(128 + 3), 1);
}

TEST_F(OrdresParametresInfosBase, LOrdreEcritDansLaBaseCouranteAuMomentOuIlTourne) {
    Base(1).CreerNouvelleBase(dossier.filePath(QStringLiteral("autre.zef")));
    auto ordre = std::make_unique<TOrdreModifierParametreInteger>(14, 0);
    AffecterBaseCourante(1);
    ExecuterEtLiberer(std::move(ordre));
    EXPECT_EQ(InfosBases[1].NombreDemiJourneesAbsence, 14);
    EXPECT_EQ(InfosBases[0].NombreDemiJourneesAbsence, 0);
}

TEST_F(OrdresParametresInfosBase, MotsDePasseProtegesAvecDistinctionDeCasse) {
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreString>(QStringLiteral("Sésame"), 6));
    const TypeMotDePasseConsultation forme = InfosBaseCourante().MotDePasseConsultation2;
    EXPECT_TRUE(VerifierMotDePasseConsultation(QStringLiteral("Sésame"), forme));
    EXPECT_FALSE(VerifierMotDePasseConsultation(QStringLiteral("sésame"), forme));
    EXPECT_FALSE(VerifierMotDePasseConsultation(QStringLiteral("SÉSAME"), forme));
    EXPECT_FALSE(VerifierMotDePasseConsultation(QStringLiteral("Sesame"), forme));
    EXPECT_FALSE(VerifierMotDePasseConsultation(QString(), forme));
    // The clear text is not in the stored form.
    const QByteArray octets(reinterpret_cast<const char*>(forme.Octets), 28);
    EXPECT_FALSE(octets.contains(QStringLiteral("Sésame").toUtf8()));
    EXPECT_FALSE(octets.contains(QStringLiteral("SÉSAME").toUtf8()));
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreString>(QString(), 6));
    EXPECT_EQ(InfosBaseCourante().MotDePasseConsultation2, TypeMotDePasseConsultation{});
}

TEST_F(OrdresParametresInfosBase, LesSettersDeLaBaseCourantePassentParLesOrdres) {
    TypeInfosBase copie = InfosBaseCourante();
    AffecterActif(copie.InterClasse, 2, true); // a working copy: written directly, base untouched
    EXPECT_EQ(copie.InterClasse.Actif[1], 1);
    EXPECT_EQ(InfosBaseCourante().InterClasse.Actif[1], 0);
    EXPECT_FALSE(Base(0).EstModifiee());
    {
        TGardeTransaction garde(Base(0));
        AffecterActif(InfosBaseCourante().InterClasse, 2, true);
        AffecterFinServiceDemiPension(InfosBaseCourante().DemiPension, 1, 17);
        EXPECT_EQ(InfosBaseCourante().InterClasse.Actif[1], 1);
        EXPECT_EQ(InfosBaseCourante().DemiPension.Services[1].Fin, 17u);
        EXPECT_TRUE(Base(0).EstModifiee());
    } // rolled back
    EXPECT_EQ(InfosBaseCourante().InterClasse.Actif[1], 0);
    EXPECT_NE(InfosBaseCourante().DemiPension.Services[1].Fin, 17u);
}

TEST_F(OrdresParametresInfosBase, ClotureAutomatiqueDesSemainesEcoulees) {
    TypeInfosBase& infos = InfosBaseCourante();
    const double premiere = Jours(QDate(2024, 9, 2));
    infos.PremiereDate = premiere;
    infos.DerniereDate = premiere + 300;
    struct Cas {
        double Aujourdhui;
        int SemainesVerrouillees;
    } const cas[] = {
        {premiere - 1, 0}, {premiere, 0}, {premiere + 7, 1}, {premiere + 20, 2}, {premiere + 400, 43}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Aujourdhui - premiere);
        infos.VerrouSemaines = TypeVerrouSemaines{};
        HorlogeVerrouSemaines() = [&c] { return c.Aujourdhui; };
        ExecuterEtLiberer(std::make_unique<TOrdreModifierClotureAutomatiqueSemaines>(true));
        EXPECT_EQ(infos.VerrouSemaines.ClotureAutomatique, 1);
        EXPECT_EQ(TDomaine::NombreSemaines(infos.VerrouSemaines.SemainesVerrouillees),
                  c.SemainesVerrouillees);
    }
    // Switching it off locks and unlocks nothing.
    const TDomaine avant = infos.VerrouSemaines.SemainesVerrouillees;
    AffecterClotureAutomatique(infos.VerrouSemaines, false);
    EXPECT_EQ(infos.VerrouSemaines.ClotureAutomatique, 0);
    EXPECT_EQ(infos.VerrouSemaines.SemainesVerrouillees, avant);
}

TEST_F(OrdresParametresInfosBase, SemainesVerrouilleesComparéesSurLesSemainesValides) {
    TypeInfosBase& infos = InfosBaseCourante();
    ExecuterEtLiberer(std::make_unique<TOrdreModifierDomaineVerrouillageSemaines>(Semaines({4})));
    Base(0).SessionDeTravail().AnnulerModification();
    AffecterSemainesVerrouillees(infos.VerrouSemaines, Semaines({0, 4, 53, 55}));
    EXPECT_FALSE(Base(0).EstModifiee()); // no order
    EXPECT_FALSE(TDomaine::Contient(53, infos.VerrouSemaines.SemainesVerrouillees));
    AffecterSemainesVerrouillees(infos.VerrouSemaines, Semaines({4, 5}));
    EXPECT_TRUE(Base(0).EstModifiee());
    TDomaine libres{};
    SemainesNonVerrouillees(Semaines({3, 4, 5, 6}), libres);
    EXPECT_EQ(libres, Semaines({3, 6}));
    EXPECT_TRUE(ContientSemaineVerrouillee(Semaines({5}), QStringLiteral("QUOTI")));
    EXPECT_FALSE(ContientSemaineVerrouillee(Semaines({5}), QStringLiteral("EDT")));
    EXPECT_FALSE(ContientSemaineVerrouillee(Semaines({6}), QStringLiteral("QUOTI")));
}

TEST_F(OrdresParametresInfosBase, VerrouSurModeleRapporteLesEchecsDesOrdresInternes) {
    int appels = 0;
    DefinirControleAccesOrdres(
        std::make_shared<TControleAccesConsultation>([&appels] { return ++appels > 1; }));
    TypeVerrouSemaines m{};
    m.SemainesVerrouillees = Semaines({8});
    m.ClotureAutomatique = 1;
    TOrdreModifierVerrouSemainesSurModele ordre(m);
    const IResultat r = ordre.Executer(); // the outer order passes, both inner ones are refused
    ASSERT_TRUE(r && r->EstErreur());
    EXPECT_EQ(r->NombreResultats(), 1);
    EXPECT_FALSE(TDomaine::Contient(8, InfosBaseCourante().VerrouSemaines.SemainesVerrouillees));
}

TEST_F(OrdresParametresInfosBase, DomainesFrequencesActualisentLesCoursAvantDeStocker) {
    std::vector<int> vus;
    ActualisationDomainesCours() = [&vus](std::int32_t f, const TDomaine& d) {
        EXPECT_FALSE(InfosBaseCourante().DomainesFrequences[std::size_t(f)] == d); // not stored yet
        vus.push_back(f);
    };
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreDomainesFrequences>(Semaines({1, 3}), 2, true));
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreDomainesFrequences>(Semaines({2}), 1, false));
    ActualisationDomainesCours() = {};
    EXPECT_EQ(vus, std::vector<int>{2});
    EXPECT_EQ(InfosBaseCourante().DomainesFrequences[2], Semaines({1, 3}));
}

TEST_F(OrdresParametresInfosBase, JourFermetureAjouteUneFoisEtRetire) {
    for (int k = 0; k < 2; ++k)
        ExecuterEtLiberer(std::make_unique<TOrdreModifierJourFermeture>(1, 45600, true));
    EXPECT_EQ(InfosBaseCourante().JoursFermeture.Element(1), std::vector<double>{45600});
    ExecuterEtLiberer(std::make_unique<TOrdreModifierJourFermeture>(1, 45601, false));
    ExecuterEtLiberer(std::make_unique<TOrdreModifierJourFermeture>(1, 45600, false));
    EXPECT_TRUE(InfosBaseCourante().JoursFermeture.Element(1).empty());
}

} // namespace cas_OrdresParametresInfosBaseTest
