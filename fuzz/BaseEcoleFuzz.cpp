#include "BaseEcoleFuzz.h"

#include "app/Demarrage.h"
#include "database/BasesOuvertes.h"
#include "database/BasesUtilisateursZEF.h"
#include "database/Cryptage.h"
#include "database/NetBaseTrans.h"
#include "database/NetUtilisateurs.h"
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

#include <QtCore/QTemporaryDir>
#include <memory>

namespace {

class SessionEcoleFuzz : public TNetSessionDeTravail {
public:
    using TNetSessionDeTravail::TNetSessionDeTravail;
    bool PeutDemarrer() const override { return true; }
};

class BaseEcoleFuzzObjet : public TNetBaseTrans {
public:
    explicit BaseEcoleFuzzObjet(int numero)
        : TNetBaseTrans(numero, [](TNetBase& b) { return std::make_unique<SessionEcoleFuzz>(b); }) {}

protected:
    void CreerDonnees() override { CreerTablesEcole(*this, Version()); }
};

class FabriqueBaseEcoleFuzz : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<BaseEcoleFuzzObjet>(numero);
    }
};

void EnregistrerServicesEcoleFuzz() {
    // The program's own start-up: the readers and verifiers fuzzed are the ones the program registers.
    DemarrerProgramme();
    // The user tables of the base (their older layouts convert passwords), with the cheapest hash.
    DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
    BasesUtilisateurs().CreerTableProfils();
    BasesUtilisateurs().Enregistrer(std::make_shared<TBaseUtilisateurDeBaseZEF>(0), false);
    EnregistrerTablesUtilisateurs();
}

} // namespace

QString DossierEcoleFuzz() {
    static QTemporaryDir dossier;
    return dossier.path();
}

TNetBase& BaseEcoleFuzz() {
    static TNetBase* base = [] {
        EnregistrerServicesEcoleFuzz();
        InitialiserBasesOuvertes(std::make_shared<FabriqueBaseEcoleFuzz>());
        AffecterBaseCourante(0);
        return ObtenirNetBase(0);
    }();
    return *base;
}
