// A real school base for the tests that build one in the open-bases list: every school table created as a
// base makes them (the registrations they answer through are the program's own start-up, DemarrerProgramme,
// which every suite runs before its bases are made: other suites of the process may have reset some), and
// the orders that make the records a student test needs (classes, MEFs, class parts).
#pragma once
#include "app/Demarrage.h"
#include "core/Resultat.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/NetBaseTrans.h"
#include "model/ecole/InfosBase.h"
#include "database/WinNetBase.h"
#include "database/JournalEvenements.h"
#include "database/OrdreReseau.h"
#include "model/cours/ClassesParCours.h"
#include "model/ecole/InstallationEcole.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/ServicesBaseEcole.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/eleves/WinCivilite.h"
#include "model/eleves/WinMotifSortie.h"
#include "model/eleves/WinPays.h"
#include "model/eleves/WinProvenance.h"
#include "model/eleves/WinRegime.h"
#include "model/eleves/WinRegimeSortie.h"
#include "model/eleves/WinStatutEleve.h"
#include "model/eleves/WinVille.h"
#include "model/gep/WinProfesseurGEP.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/OrdresZEF_MEF.h"
#include "model/previsionnel/WinMEF.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testecole {

// A work session that always starts: the base marks its unsaved changes.
class SessionEcoleTest : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override { return true; }
};

// A base holding every registered school table, and the reference tables they point to.
class BaseEcoleTest : public TNetBaseTrans {
public:
    explicit BaseEcoleTest(int numero)
        : TNetBaseTrans(numero, [](TNetBase& b) { return std::make_unique<SessionEcoleTest>(b); }) {}

protected:
    void CreerDonnees() override { CreerTablesEcole(*this, Version()); }
};

class FabriqueBaseEcoleTest : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<BaseEcoleTest>(numero);
    }
};

// What a suite of whole school bases leaves behind, undone for the suites after it: the bases and their
// factory, the order transactions and access control, the base file's parameters, and the answers of
// the registrations (the program's start-up, DemarrerProgramme, makes them again).
inline void OublierBasesEtServicesEcole() {
    ListeNetBases().LibererTout();
    ListeNetBases().DefinirInstanciateur({});
    DefinirTransactionsOrdres({});
    DefinirControleAccesOrdres({});
    DefinirParametresFichierBase({});
    EffacerFabriquesInfosTransaction();
    ReinitialiserServicesTablesRessources();
    ReinitialiserServicesOrdresClasse();
    CreationProfesseursParDefaut() = {};
}

// The program as a user starts it, on program bases, its event journal in Dossier: for suites that open
// whole school files through the program's own paths.
inline void DemarrerProgrammeSurBases(const QString& Dossier) {
    DemarrerProgramme();
    AffecterModeFonctionnement(MF_Modification);
    TJournalEvenements::Installer(std::make_unique<TJournalEvenements>(Dossier + QStringLiteral("/journal")));
    ListeNetBases().LibererTout();
    InitialiserBasesProgramme();
}

// Undoes DemarrerProgrammeSurBases for the suites after it.
inline void TerminerProgrammeSurBases() {
    ListeNetBases().LibererTout();
    ListeNetBases().DefinirInstanciateur({});
    TJournalEvenements::Liberer();
    DefinirTransactionsOrdres({});
    DefinirControleAccesOrdres({});
    DefinirDialoguesBase({});
    ReinitialiserServicesTablesRessources();
    AffecterModeFonctionnement(MF_Modification);
    AffecterBaseCourante(0);
    for (int s = 0; s < NombreSlotsInfosBase; ++s)
        LibererInfosBase(s);
    OublierBasesEtServicesEcole();
}

// The message of a refused creation or opening of a base, with every result of its report.
inline std::string TexteEchec(const EResultat& e) {
    std::string m = e.message().toStdString();
    if (e.Resultat())
        for (const IResultat& r : e.Resultat()->TousLesResultats())
            m += " | " + r->GetMessage().toStdString();
    return m;
}

// A date as the base stores it: days since 30 December 1899.
inline double Jour(int a, int m, int j) {
    return double(QDate(1899, 12, 30).daysTo(QDate(a, m, j)));
}

// A record of the table through its order, on a model; answers its number.
template <class T, class A> std::uint32_t CreerParOrdre(T& table, const A& modele) {
    return ExecuterEtRetourner(table.Ordres().CreerSurModele(modele, ModeFaire), false);
}

// A record of a coded list (statuses, origins, regimes...) with that long label, through its order.
template <class T> std::uint32_t CreerListe(T& table, const QString& libelle) {
    typename T::TArticle a{};
    T::InitialiserArticle(a);
    a.LibelleLong = libelle;
    return CreerParOrdre(table, a);
}

// A class, a MEF and a class part of the slot's base, through their orders.
inline std::uint32_t CreerClasseEleves(int slot, const QString& nom) {
    return ExecuterEtRetourner(std::make_unique<TOrdreCreerClasse>(*HandlesClasse[slot], nom, ModeFaire),
                               false);
}

inline std::uint32_t CreerMEFEleves(int slot, const QString& code, const QString& libelle) {
    return ExecuterEtRetourner(
        OrdreCreerMEF(*HandlesMEF[slot], code, QString(), libelle, libelle, true, ModeFaire), false);
}

inline std::uint32_t CreerPartieDeClasseEleves(int slot, const QString& nom, std::uint32_t classe) {
    return ExecuterEtRetourner(std::make_unique<TOrdreCreerPartieDeClasse>(*HandlesPartieDeClasse[slot], nom,
                                                                           classe, 0, false, ModeFaire),
                               false);
}

// A suite on a new school base of its own in slot 0, in a temporary folder: the program is started once
// for the suite, the bases and the slots' information are released after each test.
class EcoleNeuve : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(dossier.filePath(QStringLiteral("ecole.zef")));
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }
};

} // namespace testecole
