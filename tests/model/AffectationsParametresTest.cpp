#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_Parametres.h"
#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/ParametresBornesOptionsMultiCalculZEF.h"
#include "model/ecole/ParametresDemiPensionZEF.h"
#include "model/ecole/ParametresInfoPoidsZEF.h"
#include "model/ecole/ParametresInfosGestionsElevesZEF.h"
#include "model/ecole/ParametresInterClasseZEF.h"
#include "model/ecole/ParametresNommageGroupeZEF.h"
#include "model/ecole/ParametresNommagePartieZEF.h"
#include "model/ecole/ParametresPreferencesPrevZEF.h"
#include "model/ecole/ParametresSiteZEF.h"

#include "BaseEcoleTest.h"

#include "app/Demarrage.h"
#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/DemiPensionMidi.h"

#include <QtCore/QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

namespace cas_AffectationsParametresTest {

class SessionOuverte : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override { return true; }
};

class BaseParametres : public TNetBaseTrans {
public:
    explicit BaseParametres(int numero)
        : TNetBaseTrans(numero, [](TNetBase& b) { return std::make_unique<SessionOuverte>(b); }) {}
};

class Fabrique : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<BaseParametres>(numero);
    }
};

// Counts the orders that run (and lets them all run).
class EspionOrdres : public TControleAccesOrdres {
public:
    IResultat Verifier(const TOrdreReseau& Ordre) const override {
        Types.push_back(typeid(Ordre).name());
        return {};
    }
    mutable std::vector<const char*> Types;
};

TDomaine Semaines(std::initializer_list<int> semaines) {
    TDomaine d{};
    for (int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

double Heure(int h, int m) {
    return (h * 60 + m) / 1440.0;
}

class AffectationsParametres : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    std::shared_ptr<EspionOrdres> espion = std::make_shared<EspionOrdres>();

    void SetUp() override {
        ListeNetBases().LibererTout();
        EffacerFabriquesInfosTransaction();
        InitialiserBasesOuvertes(std::make_shared<Fabrique>());
        DemarrerProgramme();
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("ecole.zef")));
        DefinirControleAccesOrdres(espion);
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        ListeNetBases().DefinirInstanciateur({});
        DefinirControleAccesOrdres({});
        DefinirTransactionsOrdres({});
        DefinirParametresFichierBase({});
        EffacerFabriquesInfosTransaction();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
        // What the start-up registered, undone for the suites after this one.
        testecole::OublierBasesEtServicesEcole();
    }
    TNetBaseTrans& Base() { return dynamic_cast<TNetBaseTrans&>(*ObtenirNetBase(0)); }
    std::size_t Ordres() const { return espion->Types.size(); }
};

// One setter: a change away from the defaults, and how it shows.
struct CasSetter {
    const char* Nom;
    std::function<void(TypeInfosBase&)> Changer;
    std::function<bool(const TypeInfosBase&)> Change;
};

std::vector<CasSetter> TousLesSetters() {
    std::vector<CasSetter> c;
    auto ajouter = [&c](const char* n, std::function<void(TypeInfosBase&)> a,
                        std::function<bool(const TypeInfosBase&)> v) {
        c.push_back({n, a, v});
    };
    ajouter(
        "RegrouperAutourMiJournee", [](auto& i) { AffecterRegrouperAutourMiJournee(i, true); },
        [](auto& i) { return i.RegrouperAutourMiJournee; });
    ajouter(
        "HeuresPleinesApresMidi", [](auto& i) { AffecterHeuresPleinesApresMidi(i, true); },
        [](auto& i) { return i.HeuresPleinesApresMidi; });
    ajouter(
        "EquilibrerServices", [](auto& i) { AffecterEquilibrerServicesDemiPension(i, false); },
        [](auto& i) { return !i.EquilibrerServicesDemiPension; });
    ajouter(
        "EtalerCours", [](auto& i) { AffecterEtalerCours(i, true); }, [](auto& i) { return i.EtalerCours; });
    ajouter(
        "TrousProfesseurs", [](auto& i) { AffecterCompterTrousMiJourneeProfesseurs(i, false); },
        [](auto& i) { return !i.CompterTrousMiJourneeProfesseurs; });
    ajouter(
        "TrousClasses", [](auto& i) { AffecterCompterTrousMiJourneeClasses(i, false); },
        [](auto& i) { return !i.CompterTrousMiJourneeClasses; });
    ajouter(
        "ConformiteMEF", [](auto& i) { AffecterConformiteMEFSelonGEP(i, true); },
        [](auto& i) { return i.ConformiteMEFSelonGEP; });
    ajouter(
        "Repartiteur", [](auto& i) { AffecterVerifierIndisponibilitesRepartiteur(i, false); },
        [](auto& i) { return !i.VerifierIndisponibilitesRepartiteur; });
    ajouter(
        "AfficherSequences", [](auto& i) { AffecterAfficherSequences(i, true); },
        [](auto& i) { return i.AfficherSequences; });
    ajouter(
        "AfficherDiscipline", [](auto& i) { AffecterAfficherDisciplineProfesseur(i, true); },
        [](auto& i) { return i.AfficherDisciplineProfesseur; });
    ajouter(
        "AlerteImpression", [](auto& i) { AffecterDeclencherAlerteImpression(i, false); },
        [](auto& i) { return !i.DeclencherAlerteImpression; });
    ajouter(
        "NombreSemaines", [](auto& i) { AffecterNombreSemaines(i, 33); },
        [](auto& i) { return i.NombreSemaines == 33; });
    ajouter(
        "MaxContraintes", [](auto& i) { AffecterMaxContraintesAssouplissement(i, 4); },
        [](auto& i) { return i.MaxContraintesAssouplissement == 4; });
    ajouter(
        "Cardinal6", [](auto& i) { AffecterParametreCardinal6(i, 12); },
        [](auto& i) { return i.ParametreCardinal6 == 12; });
    ajouter(
        "EffectifClasse", [](auto& i) { AffecterEffectifParClasseDefaut(i, 28); },
        [](auto& i) { return i.EffectifParClasseDefaut == 28; });
    ajouter(
        "EffectifGroupe", [](auto& i) { AffecterEffectifParGroupeDefaut(i, 14); },
        [](auto& i) { return i.EffectifParGroupeDefaut == 14; });
    ajouter(
        "DemiJourneesAbsence", [](auto& i) { AffecterNombreDemiJourneesAbsence(i, 9); },
        [](auto& i) { return i.NombreDemiJourneesAbsence == 9; });
    ajouter(
        "LimiteAlerte", [](auto& i) { AffecterLimiteAlerteImpression(i, 250); },
        [](auto& i) { return i.LimiteAlerteImpression == 250; });
    ajouter(
        "PremiereDate", [](auto& i) { AffecterPremiereDate(i, 45537); },
        [](auto& i) { return i.PremiereDate == 45537; });
    ajouter(
        "DerniereDate", [](auto& i) { AffecterDerniereDate(i, 45900); },
        [](auto& i) { return i.DerniereDate == 45900; });
    ajouter(
        "DateDernierSms", [](auto& i) { AffecterDateDernierSms(i, 45600.5); },
        [](auto& i) { return i.DateDernierSms == 45600.5; });
    ajouter(
        "DureeDGH", [](auto& i) { AffecterDureeDGH(i, 20.5); }, [](auto& i) { return i.DureeDGH == 20.5; });
    ajouter(
        "DureeHSA", [](auto& i) { AffecterDureeHSA(i, 2.0); }, [](auto& i) { return i.DureeHSA == 2.0; });
    ajouter(
        "QuotiteService", [](auto& i) { AffecterQuotiteService(i, 0.625); },
        [](auto& i) { return i.QuotiteService == 0.625; });
    ajouter(
        "NomSemaineA", [](auto& i) { AffecterNomSemaineA(i, QStringLiteral("Sem. A")); },
        [](auto& i) { return i.NomSemaineA == QStringLiteral("Sem. A"); });
    ajouter(
        "NomSemaineB", [](auto& i) { AffecterNomSemaineB(i, QStringLiteral("Sem. B")); },
        [](auto& i) { return i.NomSemaineB == QStringLiteral("Sem. B"); });
    ajouter(
        "CheminHTML", [](auto& i) { AffecterCheminPublicationHTML(i, QStringLiteral("/pub")); },
        [](auto& i) { return i.CheminPublicationHTML == QStringLiteral("/pub"); });
    ajouter(
        "Commentaire", [](auto& i) { AffecterCommentaireBase(i, QStringLiteral("Année 2025 – été")); },
        [](auto& i) { return i.CommentaireBase == QStringLiteral("Année 2025 – été"); });
    ajouter(
        "MotDePasse1", [](auto& i) { AffecterMotDePasseConsultation1(i, QStringLiteral("Clé")); },
        [](auto& i) {
            return VerifierMotDePasseConsultation(QStringLiteral("Clé"), i.MotDePasseConsultation1);
        });
    ajouter(
        "MotDePasse2", [](auto& i) { AffecterMotDePasseConsultation2(i, QStringLiteral("Porte")); },
        [](auto& i) {
            return VerifierMotDePasseConsultation(QStringLiteral("Porte"), i.MotDePasseConsultation2);
        });
    ajouter(
        "JourOuvre", [](auto& i) { AffecterJourOuvre(i, 6, true); },
        [](auto& i) { return i.JoursOuvres[6]; });
    ajouter(
        "DemiJourLibre", [](auto& i) { AffecterDemiJourLibre(i, 0, 4, true); },
        [](auto& i) { return i.DemiJoursLibres[0][4]; });
    ajouter(
        "JourDemiPension", [](auto& i) { AffecterJourDemiPension(i, 2, false); },
        [](auto& i) { return !i.JoursDemiPension[2]; });
    ajouter(
        "OptionCalcul", [](auto& i) { AffecterOptionCalcul(i, 10, 5); },
        [](auto& i) { return i.OptionsCalcul[10] == 5; });
    ajouter(
        "OptionsCalcul",
        [](auto& i) {
            AffecterOptionsCalcul(i, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        },
        [](auto& i) { return i.OptionsCalcul[7] == 8; });
    ajouter(
        "DomaineFrequence",
        [](auto& i) {
            AffecterDomaineFrequence(i, 1, Semaines({1, 3}));
        },
        [](auto& i) {
            return i.DomainesFrequences[1] == Semaines({1, 3});
        });
    ajouter(
        "DomainesFrequences",
        [](auto& i) {
            AffecterDomainesFrequences(i, {Semaines({1}), Semaines({2}), Semaines({3})});
        },
        [](auto& i) { return i.DomainesFrequences[2] == Semaines({3}); });
    ajouter(
        "CouleurFrequence", [](auto& i) { AffecterCouleurFrequence(i, 2, 4, 0xABCDEF); },
        [](auto& i) { return i.CouleursFrequences[3] == 0xABCDEFu; });
    ajouter(
        "LibelleExtraction", [](auto& i) { AffecterLibelleExtraction(i, 6, QStringLiteral("Options")); },
        [](auto& i) { return i.LibellesExtraction[6] == QStringLiteral("Options"); });
    ajouter(
        "OptionsPlacement", [](auto& i) { AffecterOptionsPlacement(i, 0x05, ModeEnsembleAjouter); },
        [](auto& i) { return i.OptionsPlacement == 0x05; });
    ajouter(
        "JourneesIgnorees", [](auto& i) { AffecterJourneesIgnorees(i, 0x10, ModeEnsembleAffecter); },
        [](auto& i) { return i.JourneesIgnorees == 0x10; });
    ajouter(
        "OptionsOptimisation",
        [](auto& i) { AffecterOptionsOptimisation(i, std::uint64_t(1) << 31, ModeEnsembleAjouter); },
        [](auto& i) { return i.OptionsOptimisation == (std::uint64_t(1) << 31); });
    ajouter(
        "OptionsRencontres", [](auto& i) { AffecterOptionsRencontres(i, 0x02, ModeEnsembleRetirer); },
        [](auto& i) { return i.OptionsRencontres == 0; });
    ajouter(
        "LibelleHoraire", [](auto& i) { AffecterLibelleHoraire(i, 1, 20, QStringLiteral("18h45")); },
        [](auto& i) { return i.LibellesHoraires[1][20].Texte.VersChaine() == QStringLiteral("18h45"); });
    ajouter(
        "HeureLibelleHoraire", [](auto& i) { AffecterHeureLibelleHoraire(i, 0, 3, Heure(9, 40)); },
        [](auto& i) { return i.LibellesHoraires[0][3].Texte.VersChaine() == QStringLiteral("09h40"); });
    ajouter(
        "AffichageLibelleHoraire", [](auto& i) { AffecterAffichageLibelleHoraire(i, 0, 1, 7, true); },
        [](auto& i) { return i.LibellesHoraires[0][1].Affichage[7] == 1; });
    ajouter(
        "LibelleSequence",
        [](auto& i) { AffecterLibelleSequence(i, 9, TypeChaineCourte3Ansi::De(QStringLiteral("S10"))); },
        [](auto& i) { return i.Sequences[9].Libelle.VersChaine() == QStringLiteral("S10"); });
    ajouter(
        "AffichageSequence", [](auto& i) { AffecterAffichageSequence(i, 0, 1, false); },
        [](auto& i) { return i.Sequences[0].Affichage[1] == 0; });
    ajouter(
        "JourFermeture", [](auto& i) { AffecterJourFermeture(i, 1, 45700, true); },
        [](auto& i) { return i.JoursFermeture.Contient(1, 45700); });
    // Sub-records.
    ajouter(
        "InterClasse", [](auto& i) { AffecterPlace(i.InterClasse, 2, 14); },
        [](auto& i) { return i.InterClasse.Place[1] == 14; });
    ajouter(
        "Bornes", [](auto& i) { AffecterPas(i.BornesOptionsMultiCalcul[8], 3); },
        [](auto& i) { return i.BornesOptionsMultiCalcul[8].Pas == 3; });
    ajouter(
        "PreferencesPrev", [](auto& i) { AffecterChoixCalculEffectifs(i.PreferencesPrev, 1); },
        [](auto& i) { return i.PreferencesPrev.ChoixCalculEffectifs == 1; });
    ajouter(
        "GestionEleves", [](auto& i) { AffecterGererEleves(i.InfosGestionEleves, true); },
        [](auto& i) { return i.InfosGestionEleves.GererEleves == 1; });
    ajouter(
        "InfoPoids", [](auto& i) { AffecterPoidsJournee(i.InfoPoids, 40); },
        [](auto& i) { return i.InfoPoids.PoidsJournee == 40; });
    ajouter(
        "Site", [](auto& i) { AffecterGenreActivation(i.ParametresSite, 2); },
        [](auto& i) { return i.ParametresSite.GenreActivation == 2; });
    ajouter(
        "PauseSite", [](auto& i) { AffecterPlacePauseSite(i.ParametresSite.Pauses[2], 17); },
        [](auto& i) { return i.ParametresSite.Pauses[2].Place == 17; });
    ajouter(
        "NommagePartie",
        [](auto& i) { AffecterSuffixePartieDedoublement(i.NommagePartie, QStringLiteral("Gr&")); },
        [](auto& i) { return i.NommagePartie.SuffixePartieDedoublement == QStringLiteral("Gr&"); });
    ajouter(
        "NommageGroupe",
        [](auto& i) {
            TypeNommageGroupe n = i.NommageGroupe;
            n.SuffixeNomAutoGroupes = QStringLiteral("G");
            AffecterNommageGroupe(i.NommageGroupe, n);
        },
        [](auto& i) { return i.NommageGroupe.SuffixeNomAutoGroupes == QStringLiteral("G"); });
    ajouter(
        "ServiceActif", [](auto& i) { AffecterServiceDemiPensionActif(i.DemiPension, 3, true); },
        [](auto& i) { return i.DemiPension.Services[3].Actif == 1; });
    ajouter(
        "MaxClasses", [](auto& i) { AffecterMaxClassesServiceDemiPension(i.DemiPension, 0, 12); },
        [](auto& i) { return i.DemiPension.Services[0].MaxClasses == 12; });
    return c;
}

TEST_F(AffectationsParametres, SurLaBaseCouranteChaqueSetterPasseParUnOrdreAnnulable) {
    for (const CasSetter& cas : TousLesSetters()) {
        SCOPED_TRACE(cas.Nom);
        ASSERT_FALSE(cas.Change(InfosBaseCourante()));
        {
            TGardeTransaction garde(Base());
            const std::size_t avant = Ordres();
            cas.Changer(InfosBaseCourante());
            EXPECT_TRUE(cas.Change(InfosBaseCourante()));
            EXPECT_EQ(Ordres(), avant + 1);
            EXPECT_TRUE(Base().EstModifiee());
            garde.Annuler();
        }
        EXPECT_FALSE(cas.Change(InfosBaseCourante())); // journalled: rolled back with its transaction
        // Once applied, the same value again runs no order.
        cas.Changer(InfosBaseCourante());
        const std::size_t apres = Ordres();
        cas.Changer(InfosBaseCourante());
        EXPECT_EQ(Ordres(), apres);
    }
}

TEST_F(AffectationsParametres, SurUneCopieOuUnAutreSlotLeChampEstEcritDirectement) {
    InitialiserInfosBase(1);
    for (const CasSetter& cas : TousLesSetters()) {
        SCOPED_TRACE(cas.Nom);
        TypeInfosBase copie = InfosBaseCourante();
        cas.Changer(copie);
        cas.Changer(InfosBases[1]);
        EXPECT_TRUE(cas.Change(copie));
        EXPECT_TRUE(cas.Change(InfosBases[1]));
        EXPECT_FALSE(cas.Change(InfosBaseCourante()));
    }
    EXPECT_EQ(Ordres(), 0u);
    EXPECT_FALSE(Base().EstModifiee());
}

TEST_F(AffectationsParametres, ComparaisonsAvantToutOrdre) {
    TypeInfosBase& i = InfosBaseCourante();
    AffecterDomaineFrequence(i, 1, Semaines({5}));
    AffecterMotDePasseConsultation1(i, QStringLiteral("Secret"));
    AffecterJourFermeture(i, 0, 45500, true);
    const std::size_t n = Ordres();
    // A week set differing only outside weeks 1 to 52; the same password; a date already there, one
    // not there to remove; an unknown set mode; indexes out of range.
    AffecterDomaineFrequence(i, 1, Semaines({0, 5, 53, 55}));
    AffecterMotDePasseConsultation1(i, QStringLiteral("Secret"));
    AffecterJourFermeture(i, 0, 45500, true);
    AffecterJourFermeture(i, 1, 45500, false);
    AffecterOptionsPlacement(i, 0xFF, 3);
    AffecterOptionsRencontres(i, 0x02, ModeEnsembleAjouter);
    AffecterJourOuvre(i, 7, true);
    AffecterOptionCalcul(i, 11, 1);
    AffecterCouleurFrequence(i, 1, 1, 5);
    AffecterLibelleHoraire(i, 0, int(i.PlacesParJour) + 1, QStringLiteral("x"));
    AffecterLibelleSequence(i, int(i.SequencesParJour), TypeChaineCourte3Ansi::De(QStringLiteral("x")));
    AffecterActif(i.InterClasse, 3, true);
    AffecterServiceDemiPensionActif(i.DemiPension, 4, true);
    EXPECT_EQ(Ordres(), n);
    // The global set is compared on its whole 24 bytes: week 0 counts there.
    auto d = i.DomainesFrequences;
    TDomaine::Inclure(d[0], 0);
    AffecterDomainesFrequences(i, d);
    EXPECT_EQ(Ordres(), n + 1);
    // Another password, or the same in another case, is a change.
    AffecterMotDePasseConsultation1(i, QStringLiteral("secret"));
    EXPECT_EQ(Ordres(), n + 2);
}

TEST_F(AffectationsParametres, EnsemblesSelonLeMode) {
    TypeInfosBase& i = InfosBaseCourante();
    AffecterJourneesIgnorees(i, 0x03, ModeEnsembleAjouter);
    AffecterJourneesIgnorees(i, 0x06, ModeEnsembleAjouter);
    EXPECT_EQ(i.JourneesIgnorees, 0x07);
    AffecterJourneesIgnorees(i, 0x05, ModeEnsembleRetirer);
    EXPECT_EQ(i.JourneesIgnorees, 0x02);
    AffecterJourneesIgnorees(i, 0x40, ModeEnsembleAffecter);
    EXPECT_EQ(i.JourneesIgnorees, 0x40);
    AffecterOptionsOptimisation(i, (std::uint64_t(1) << 63) | 1, ModeEnsembleAffecter);
    EXPECT_EQ(i.OptionsOptimisation, (std::uint64_t(1) << 63) | 1);
}

TEST_F(AffectationsParametres, JourneeContinueRecalculeLaFenetreMidi) {
    TypeInfosBase& i = InfosBaseCourante();
    AffecterServiceDemiPensionActif(i.DemiPension, 2, true);
    AffecterJourneeContinue(i, true);
    EXPECT_TRUE(i.JourneeContinue);
    EXPECT_EQ(i.DemiPension.FinMatinee, i.PlacesParJour);
    EXPECT_EQ(i.DemiPension.DebutApresMidi, i.PlacesParJour);
    EXPECT_EQ(i.DemiPension.Services[2].Actif, 0); // services reset
    EXPECT_EQ(i.DemiPension.Services[2].Debut, i.PlacesParJour);
    // Off a current base the flag alone changes.
    TypeInfosBase copie = i;
    AffecterJourneeContinue(copie, false);
    EXPECT_EQ(copie.DemiPension.FinMatinee, i.PlacesParJour);
}

TEST_F(AffectationsParametres, ActiverLaDemiPensionQuittezLaJourneeContinue) {
    TypeInfosBase& i = InfosBaseCourante();
    AffecterJourneeContinue(i, true);
    AffecterFinServiceDemiPension(i.DemiPension, 1, 40);
    {
        TGardeTransaction garde(Base());
        AffecterActive(i.DemiPension, true);
        EXPECT_FALSE(i.JourneeContinue);
        // Ten one-hour sequences of two places from 08:00: lunch from 12:00 to 13:00.
        EXPECT_EQ(i.DemiPension.FinMatinee, 8u);
        EXPECT_EQ(i.DemiPension.DebutApresMidi, 10u);
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(DebutServiceDemiPension(i.DemiPension, s), 8u);
            EXPECT_EQ(FinServiceDemiPension(i.DemiPension, s), 9u);
        }
        EXPECT_EQ(i.DemiPension.Active, 1);
        garde.Annuler();
    }
    EXPECT_TRUE(i.JourneeContinue);
    EXPECT_EQ(i.DemiPension.Active, 0);
    EXPECT_EQ(i.DemiPension.Services[1].Fin, 40u);
}

TEST_F(AffectationsParametres, ServicesLusEtReinitialises) {
    TypeInfosBase& i = InfosBaseCourante();
    TypeOccupationService occupation{};
    occupation[0] = 3;
    occupation[363] = 7;
    AffecterOccupationServiceDemiPension(i.DemiPension, 128 + 1, occupation); // low 7 bits: service 1
    AffecterMaxClassesServiceDemiPension(i.DemiPension, 1, 5);
    AffecterRepartitionServices(i.DemiPension, true);
    const std::size_t n = Ordres();
    AffecterOccupationServiceDemiPension(i.DemiPension, 1, occupation);
    EXPECT_EQ(Ordres(), n);
    TypeOccupationService lu{};
    OccupationServiceDemiPension(i.DemiPension, 1, lu);
    EXPECT_EQ(lu, occupation);
    OccupationServiceDemiPension(i.DemiPension, 4, lu);
    EXPECT_EQ(lu, TypeOccupationService{});
    EXPECT_EQ(MaxClassesServiceDemiPension(i.DemiPension, 1), 5);
    EXPECT_EQ(MaxClassesServiceDemiPension(i.DemiPension, 5), 0);
    TypeServiceDemiPension s{};
    ServiceDemiPension(i.DemiPension, 1, s);
    EXPECT_EQ(s.OccupationService[363], 7);

    {
        TGardeTransaction garde(Base());
        AffecterFinMatinee(i.DemiPension, 6);
        ReinitialiserServicesDemiPension(0);
        EXPECT_EQ(i.DemiPension.RepartitionServices, 0);
        for (int k = 0; k < 4; ++k) {
            ServiceDemiPension(i.DemiPension, k, s);
            EXPECT_EQ(s.Debut, 6u);
            EXPECT_EQ(s.Fin, 7u);
            EXPECT_EQ(s.MaxClasses, 0);
            EXPECT_FALSE(ServiceDemiPensionActif(i.DemiPension, k));
            EXPECT_EQ(s.OccupationService[363], 0);
        }
        garde.Annuler();
    }
    EXPECT_EQ(i.DemiPension.Services[1].OccupationService[363], 7); // the reset was an order too
}

TEST_F(AffectationsParametres, SousEnregistrementsDeLaBaseCouranteTrouves) {
    TypeInfosBase& i = InfosBaseCourante();
    // A bound record of the current base: the order names its criterion.
    AffecterMaximum(i.BornesOptionsMultiCalcul[4], 60);
    EXPECT_EQ(i.BornesOptionsMultiCalcul[4].Maximum, 60);
    EXPECT_EQ(i.BornesOptionsMultiCalcul[3].Maximum, 0);
    EXPECT_EQ(Ordres(), 1u);
    // One field of one of the current base's pauses goes through the whole pause, other field kept.
    const std::uint32_t place = i.ParametresSite.Pauses[1].Place;
    AffecterActifPauseSite(i.ParametresSite.Pauses[1], true);
    EXPECT_EQ(i.ParametresSite.Pauses[1].Actif, 1);
    EXPECT_EQ(i.ParametresSite.Pauses[1].Place, place);
    EXPECT_EQ(Ordres(), 2u);
    // Changing break 2 keeps break 1 and both places.
    const TypeInterClasse avant = i.InterClasse;
    AffecterActif(i.InterClasse, 2, true);
    EXPECT_EQ(i.InterClasse.Actif[0], avant.Actif[0]);
    EXPECT_EQ(i.InterClasse.Actif[1], 1);
    EXPECT_EQ(i.InterClasse.Place[0], avant.Place[0]);
    EXPECT_EQ(i.InterClasse.Place[1], avant.Place[1]);
    EXPECT_TRUE(Actif(i.InterClasse, 128 + 2));
    EXPECT_EQ(Place(i.InterClasse, 1), 255);
    EXPECT_EQ(Ordres(), 3u);
    // An equal naming record runs nothing.
    AffecterNommageGroupe(i.NommageGroupe, TypeNommageGroupe(i.NommageGroupe));
    EXPECT_EQ(Ordres(), 3u);
}

TEST_F(AffectationsParametres, DefautsDesSousEnregistrements) {
    TypeInfoPoids p{};
    InitialiserInfoPoids(p, 10);
    EXPECT_EQ(p.PoidsMax, 100);
    TypeParametresSite site{};
    InitialiserParametresSite(site, 16);
    EXPECT_EQ(site.Pauses[0].Place, 1u);
    EXPECT_EQ(site.Pauses[1].Place, 8u);
    EXPECT_EQ(site.Pauses[2].Place, 15u);
    EXPECT_EQ(site.MaxChangementsSiteProfesseurs, 3u);
    TypeInfosGestionEleves g{};
    InitialiserInfosGestionEleves(g);
    EXPECT_EQ(g.GenreListeEleves, 1);
    TypeInterClasse c{};
    InitialiserInterClasse(c);
    EXPECT_EQ(c.Place[0], 255);
    EXPECT_EQ(c.Place[1], 255);
}

TEST_F(AffectationsParametres, DisposerLesLibellesDepuisUnePremiereHeure) {
    TypeInfosBase& i = InfosBaseCourante();
    DisposerLibellesHoraires(0, 0, false, Heure(8, 0), false);
    EXPECT_EQ(LibelleHoraire(i, 0, 3), QStringLiteral("09h30"));
    EXPECT_EQ(LibelleHoraire(i, 1, 3), QStringLiteral("10h00"));
    EXPECT_FALSE(AffichageLibelleHoraire(i, 0, 3, 0));
    EXPECT_TRUE(AffichageLibelleHoraire(i, 1, 3, 0));
    EXPECT_TRUE(AffichageLibelleHoraire(i, 0, 4, 1));

    // Whole hours after a midday break that ends off the sequence grid.
    AffecterDebutApresMidi(i.DemiPension, 9);
    AffecterHeuresPleinesApresMidi(i, true);
    DisposerLibellesHoraires(0, 0, false, Heure(8, 0), false);
    for (int b : {9, 11, 13})
        EXPECT_TRUE(AffichageLibelleHoraire(i, 0, b, 0)) << b;
    for (int b : {10, 12})
        EXPECT_FALSE(AffichageLibelleHoraire(i, 0, b, 0)) << b;
    EXPECT_TRUE(AffichageLibelleHoraire(i, 1, 8, 1));
    EXPECT_TRUE(AffichageLibelleHoraire(i, 0, 8, 0)); // the morning keeps the sequence grid
}

TEST_F(AffectationsParametres, DecalerUnLibelleDeplaceLesSuivants) {
    TypeInfosBase& i = InfosBaseCourante();
    DisposerLibellesHoraires(0, 0, false, Heure(8, 0), false);
    const TypeInfosBase avant = i;
    const double quart = Heure(0, 15);
    DisposerLibellesHoraires(4, 0, true, HeureLibelleHoraire(i, 0, 4) + quart, true);
    EXPECT_NEAR(HeureLibelleHoraire(i, 0, 3), HeureLibelleHoraire(avant, 0, 3), 1e-9);
    EXPECT_NEAR(HeureLibelleHoraire(i, 1, 3), HeureLibelleHoraire(avant, 1, 3), 1e-9);
    for (std::uint32_t b = 4; b <= i.PlacesParJour; ++b) {
        EXPECT_NEAR(HeureLibelleHoraire(i, 0, int(b)), HeureLibelleHoraire(avant, 0, int(b)) + quart, 1e-9);
        EXPECT_NEAR(HeureLibelleHoraire(i, 1, int(b)), HeureLibelleHoraire(avant, 1, int(b)) + quart, 1e-9);
    }
    EXPECT_EQ(LibelleHoraire(i, 0, 4), QStringLiteral("10h15"));
    // Moving an end label leaves the start of its own place.
    const double debut4 = HeureLibelleHoraire(i, 0, 4);
    DisposerLibellesHoraires(4, 1, true, HeureLibelleHoraire(i, 1, 4) + quart, true);
    EXPECT_EQ(HeureLibelleHoraire(i, 0, 4), debut4);
    EXPECT_NEAR(HeureLibelleHoraire(i, 0, 5), debut4 + quart + i.DureePlace, 1e-9);
    // Without Decaler only the one label changes.
    DisposerLibellesHoraires(2, 1, false, Heure(7, 7), true);
    EXPECT_EQ(LibelleHoraire(i, 1, 2), QStringLiteral("07h07"));
    EXPECT_NEAR(HeureLibelleHoraire(i, 0, 3), HeureLibelleHoraire(avant, 0, 3), 1e-9);
}

TEST_F(AffectationsParametres, SequencesReinitialiseesParOrdres) {
    TypeInfosBase& i = InfosBaseCourante();
    AffecterLibelleSequence(i, 2, TypeChaineCourte3Ansi::De(QStringLiteral("M3")));
    AffecterAffichageSequence(i, 5, 0, false);
    const std::size_t n = Ordres();
    ReinitialiserSequences();
    EXPECT_EQ(Ordres(), n + 2); // only the two entries that differed
    for (std::uint32_t s = 0; s < i.SequencesParJour; ++s) {
        EXPECT_EQ(LibelleSequence(i, int(s)).VersChaine(), QString::number(s + 1));
        EXPECT_TRUE(AffichageSequence(i, int(s), 0));
        EXPECT_TRUE(AffichageSequence(i, int(s), 1));
    }
}

TEST_F(AffectationsParametres, ZerosCompletesDansLesLibelles) {
    TypeInfosBase& i = InfosBaseCourante();
    i.LibellesHoraires[0][0].Texte = QStringLiteral(" 8h00");
    i.LibellesHoraires[1][20].Texte = QStringLiteral(" 9");
    CompleterZerosLibellesHoraires();
    EXPECT_EQ(LibelleHoraire(i, 0, 0), QStringLiteral("08h00"));
    EXPECT_EQ(LibelleHoraire(i, 1, 20), QStringLiteral("09"));
}

TEST_F(AffectationsParametres, LibellesDUneAncienneBaseConvertis) {
    TypeInfosBase& i = InfosBaseCourante();
    std::array<std::vector<QString>, 2> anciens;
    anciens[0] = {QStringLiteral("8h00"), QStringLiteral(" 8h30 du matin"), QStringLiteral("midi")};
    anciens[1] = {QStringLiteral("08h30")};
    ConvertirLibellesHorairesAnciens(anciens);
    EXPECT_EQ(LibelleHoraire(i, 0, 0), QStringLiteral("08h00"));
    EXPECT_EQ(LibelleHoraire(i, 0, 1), QStringLiteral("08h30")); // " 8h30 " read, formatted again
    EXPECT_EQ(LibelleHoraire(i, 0, 2), QStringLiteral("00h00")); // not a time
    EXPECT_EQ(LibelleHoraire(i, 1, 0), QStringLiteral("08h30"));
    EXPECT_EQ(HeureLibelleHoraire(i, 1, 20), 0.0); // beyond the older array
    EXPECT_EQ(i.LibellesHoraires[0].size(), std::size_t(i.PlacesParJour) + 1);
    EXPECT_EQ(Ordres(), 0u);
}

TEST(AffectationsParametresHeures, DecomposerEtRemplacerLeSeparateur) {
    struct Cas {
        const char* Texte;
        int Heures, Minutes;
    } const cas[] = {{"08h30", 8, 30},   {"8h", 8, 0},   {"8", 8, 0},
                     {" 9 h 05 ", 9, 5}, {"ab", -1, -2}, {"8hxx", -1, -2}};
    for (const Cas& c : cas) {
        int h = 0;
        int m = 0;
        DecomposerHeure(QString::fromUtf8(c.Texte), h, m, -1, -2);
        EXPECT_EQ(h, c.Heures) << c.Texte;
        EXPECT_EQ(m, c.Minutes) << c.Texte;
    }
    EXPECT_EQ(HeureDeTexte(QStringLiteral("25h00")), 0.0);
    EXPECT_EQ(RemplacerSeparateurHeure(QStringLiteral("08:30")), QStringLiteral("08h30"));
    EXPECT_EQ(RemplacerSeparateurHeure(QStringLiteral("8:")), QStringLiteral("8:"));
}

} // namespace cas_AffectationsParametresTest
