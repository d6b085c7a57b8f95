#include "engine/ConstructeurJeuContraintes.h"
#include "engine/WinCoursFilsVolatiles.h"
#include "engine/WinCousi.h"
#include "engine/WinEvaluationCours.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/WinNetBase.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/TypeFicheCours.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <QtCore/QHash>
#include <array>

namespace {

QHash<QString, TCreateurContrainteCours>& CreateursContraintesCours() {
    static QHash<QString, TCreateurContrainteCours> createurs;
    return createurs;
}

constexpr TypeDiagnostics DiagnosticsInfosJour = DiagnosticsDe(
    {4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 33, 34, 35, 36, 40, 41});

struct TEtatMoteurSlot {
    bool Initialise = false;
    std::array<std::vector<std::uint8_t>, 2> Blocs;
};

std::array<TEtatMoteurSlot, NombreSlotsInfosBase>& EtatsMoteur() {
    static std::array<TEtatMoteurSlot, NombreSlotsInfosBase> etats;
    return etats;
}

struct TJeuxMoteur {
    std::unique_ptr<TJeuDeContraintesCours> Annuel;
    std::unique_ptr<TJeuDeContraintesCours> Quotidien;
};
TJeuxMoteur& JeuxMoteur() {
    static TJeuxMoteur jeux;
    return jeux;
}

int SlotMoteur(int Slot) {
    return Slot < 0 ? NumeroBaseCourante() : Slot;
}

bool SlotMoteurValide(int Slot) {
    return Slot >= 0 && Slot < NombreSlotsInfosBase;
}

// The two course sheets (of the course windows and of the global displays) are drawn on the grid of the
// current base: they start again with its engine.
void ViderFichesCoursMoteur() {
    if (NumeroBaseCourante() != 0) return;
    FicheCoursCourante().Vider();
    FicheCoursDeMode(1).Vider();
}

std::unique_ptr<TContrainte> CreerContrainteDeJeu(const TypeContrainteDeJeu& e, bool Quotidien,
                                                  TContrainte* Parent) {
    const auto it = CreateursContraintesCours().constFind(QString::fromLatin1(e.Classe));
    if (it == CreateursContraintesCours().constEnd() || !*it) return {};
    return (*it)({e.Diagnostics, e.Genre, Quotidien, e.Variante, Parent});
}

} // namespace

void EnregistrerContrainteCours(const QString& Classe, TCreateurContrainteCours Createur) {
    if (Createur)
        CreateursContraintesCours().insert(Classe, std::move(Createur));
    else
        CreateursContraintesCours().remove(Classe);
}

bool ContrainteCoursEnregistree(const QString& Classe) {
    return CreateursContraintesCours().contains(Classe);
}

void OublierContraintesCours() {
    CreateursContraintesCours().clear();
}

const std::vector<TypeContrainteDeJeu>& ContraintesDesJeux() {
    static const std::vector<TypeContrainteDeJeu> liste = {
        {0, "TContrainteInitialisationInfosDJ", DiagnosticsInfosJour, DiagAucun, 0},
        {0, "TContrainteInitialisationInfosDP", DiagnosticsInfosJour, DiagAucun, 0},
        {1, "TContraintePeriodesClotureesCours", DiagnosticsDe({43, 51}), DiagAucun, 0},
        {1, "TContrainteIndisponibilitesEtVoeuxCours", DiagnosticsDe({1, 32, 42, 43}), DiagAucun, 0},
        {1, "TContrainteJoursFeries", DiagnosticsDe({61}), DiagAucun, 0},
        {2, "TContrainteIndisponibilitesEtVoeuxRessource", DiagnosticsDe({2, 29, 30, 31, 44, 52}), DiagAucun,
         0},
        {2, "TContrainteRecreation", DiagnosticsDe({20}), DiagAucun, 0},
        {2, "TContrainteRegroupementCoursDePartie", DiagnosticsDe({0}), DiagAucun, 0},
        {2, "TContrainteRepartitionSemaine", DiagnosticsDe({0}), DiagAucun, 0},
        {2, "TContrainteAbsenceRessource", DiagnosticsDe({55}), DiagAucun, 0},
        {2, "TContraintePrioriteRemplacementProf", DiagnosticsDe({59, 60}), DiagAucun, 0},
        {3, "TContrainteNonSimultaneiteRessource", DiagnosticsDe({47, 49}), DiagAucun, 0},
        {3, "TContrainteNonSimultaneiteGroupeDeSalles", DiagnosticsDe({45, 47, 49}), TypeDiagnostic(45), 0},
        {3, "TContrainteRepartitionQuinzaineMemeMatiere", DiagnosticsDe({3}), DiagAucun, 0},
        {3, "TContrainteDeDemiPension", DiagnosticsInfosJour, TypeDiagnostic(40), 0},
        {3, "TContraintePlagesHorairesGaranties", DiagnosticsDe({12}), TypeDiagnostic(12), 0},
        {3, "TContrainteJoursEcourtesGarantis", DiagnosticsDe({54}), TypeDiagnostic(54), 0},
        {3, "TContrainteMaxDemiJourneesTravaillees", DiagnosticsDe({13}), TypeDiagnostic(13), 0},
        {3, "TContrainteSite", DiagnosticsDe({37, 38, 39}), TypeDiagnostic(37), 0},
        {3, "TContrainteMaxHeureRessource", DiagnosticsDe({8, 9, 10, 11}), TypeDiagnostic(4), 0},
        {3, "TContrainteMaxHeureRessource", DiagnosticsDe({4, 5, 6, 7}), TypeDiagnostic(4), 1},
        {3, "TContraintesMatieres", DiagnosticsDe({14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28}),
         DiagAucun, 0},
        {3, "TContraintePoidsPedagogiques", DiagnosticsDe({33, 34, 35, 36}), TypeDiagnostic(33), 0},
        {3, "TContrainteRemplacementDansTrou", DiagnosticsDe({56}), DiagAucun, 0},
        {3, "TContrainteRemplacementOuDejaPresent", DiagnosticsDe({57, 58}), DiagAucun, 0},
        {4, "TContrainteNonSimultaneiteGroupeDeSalles", DiagnosticsDe({45, 47, 49}), TypeDiagnostic(45), 0},
    };
    return liste;
}

std::vector<QString> ContraintesCoursNonEnregistrees() {
    std::vector<QString> manquantes;
    for (const TypeContrainteDeJeu& e : ContraintesDesJeux()) {
        const QString nom = QString::fromLatin1(e.Classe);
        if (!ContrainteCoursEnregistree(nom) &&
            std::find(manquantes.begin(), manquantes.end(), nom) == manquantes.end())
            manquantes.push_back(nom);
    }
    return manquantes;
}

void CreerJeuDeContraintesCours(std::unique_ptr<TJeuDeContraintesCours>& Jeu,
                                const TypeDimensionsGrille& Dimensions, bool Quotidien) {
    Jeu.reset();
    Jeu = std::make_unique<TJeuDeContraintesCours>(
        std::make_unique<TContexteContraintesCours>(Dimensions), Quotidien,
        Quotidien ? DiagnosticsExclusJeuQuotidien : DiagnosticsExclusJeuAnnuel);
    for (int groupe = 0; groupe < TJeuDeContraintes::NombreGroupes; ++groupe) {
        std::vector<std::unique_ptr<TContrainte>> lot;
        for (const TypeContrainteDeJeu& e : ContraintesDesJeux())
            if (e.Groupe == groupe)
                if (std::unique_ptr<TContrainte> c = CreerContrainteDeJeu(e, Quotidien, nullptr))
                    lot.push_back(std::move(c));
        Jeu->Ajouter(groupe, std::move(lot));
    }
}

// ---- Subject couples ----

std::vector<TypeContrainteDeJeu> SousContraintesCoupleMatieres(std::uint8_t Drapeaux,
                                                               TypeDiagnostics Ignores) {
    std::uint8_t m = Drapeaux & 0x7F;
    const auto ignores = [Ignores](std::initializer_list<int> genres) {
        return DiagnosticsInclus(DiagnosticsDe(genres), Ignores);
    };
    const auto effacer = [&m](TypeIncompatibiliteMatiereClasse i) { m &= std::uint8_t(~(1u << i)); };
    const auto present = [&m](TypeIncompatibiliteMatiereClasse i) { return (m & (1u << i)) != 0; };
    if (ignores({15})) effacer(IncompatibiliteMemeJournee);
    if (ignores({19})) effacer(IncompatibiliteDeuxJours);
    if (ignores({16, 17, 18})) effacer(IncompatibiliteMemeDemiJournee);
    if (ignores({14})) effacer(IncompatibiliteSuccessionInterdite);
    if (ignores({21, 25})) effacer(IncompatibiliteMaxHJournee);
    if (ignores({22, 23, 24, 26, 27, 28})) effacer(IncompatibiliteMaxHDemiJournee);
    // Filled from the last index down: incompatibility, succession, two days, then the two maxima.
    std::vector<TypeContrainteDeJeu> inverse;
    if (present(IncompatibiliteMemeDemiJournee) || present(IncompatibiliteMemeJournee))
        inverse.push_back({0, "TContrainteIncompatibiliteMatiere", DiagnosticsDe({15, 16, 17, 18, 19}),
                           TypeDiagnostic(15), 0});
    if (present(IncompatibiliteSuccessionInterdite))
        inverse.push_back({0, "TContrainteSuccessionMatieres", DiagnosticsDe({14}), TypeDiagnostic(14), 0});
    if (present(IncompatibiliteDeuxJours))
        inverse.push_back({0, "TContrainteDeuxJoursMatiere", DiagnosticsDe({19}), TypeDiagnostic(15), 0});
    if (present(IncompatibiliteMaxHDemiJournee) || present(IncompatibiliteMaxHJournee)) {
        inverse.push_back(
            {0, "TContrainteMaxHeuresMatiere", DiagnosticsDe({25, 26, 27, 28}), TypeDiagnostic(21), 0});
        inverse.push_back(
            {0, "TContrainteMaxHeuresMatiere", DiagnosticsDe({21, 22, 23, 24}), TypeDiagnostic(21), 1});
    }
    return {inverse.rbegin(), inverse.rend()};
}

void CreerContraintesCoupleMatieres(TContrainte& Couple, std::uint8_t Drapeaux,
                                    std::vector<std::unique_ptr<TContrainte>>& SousContraintes) {
    const TContexteContraintes* contexte = Couple.Contexte();
    const TypeDiagnostics ignores = contexte != nullptr ? contexte->DiagnosticsIgnores() : 0;
    const TJeuDeContraintesCours* jeu = dynamic_cast<const TJeuDeContraintesCours*>(Couple.Jeu());
    const bool quotidien = jeu != nullptr && jeu->Quotidien();
    SousContraintes.clear();
    for (const TypeContrainteDeJeu& e : SousContraintesCoupleMatieres(Drapeaux, ignores))
        SousContraintes.push_back(CreerContrainteDeJeu(e, quotidien, &Couple));
}

// ---- The engine of a base ----

TJeuDeContraintesCours* G_JeuDeContraintes() {
    return JeuxMoteur().Annuel.get();
}

TJeuDeContraintesCours* G_JeuDeContraintesQuotidien() {
    return JeuxMoteur().Quotidien.get();
}

bool MoteurPlacementInitialise(int Slot) {
    return SlotMoteurValide(Slot) && EtatsMoteur()[std::size_t(Slot)].Initialise;
}

std::vector<std::uint8_t>& BlocPlacement(int Slot, int Numero) {
    static std::vector<std::uint8_t> vide;
    if (!SlotMoteurValide(Slot) || Numero < 0 || Numero > 1) return vide = {};
    return EtatsMoteur()[std::size_t(Slot)].Blocs[std::size_t(Numero)];
}

void LibererMoteurPlacement(int Slot) {
    Slot = SlotMoteur(Slot);
    if (!MoteurPlacementInitialise(Slot)) return;
    if (Slot == 0) {
        DiagnosticsCourants().reset();
        DiagnosticsAssouplis().reset();
        JeuxMoteur().Annuel.reset();
        JeuxMoteur().Quotidien.reset();
        ViderFichesCoursMoteur();
        LibererEvaluationCours();
    }
    LibererBlocsPlacement(Slot);
    EtatsMoteur()[std::size_t(Slot)].Initialise = false;
}

void LibererBlocsPlacement(int Slot) {
    if (!MoteurPlacementInitialise(Slot)) return;
    for (std::vector<std::uint8_t>& b : EtatsMoteur()[std::size_t(Slot)].Blocs)
        b = {};
}

void InitialiserMoteurPlacement(int Slot) {
    Slot = SlotMoteur(Slot);
    if (!SlotMoteurValide(Slot)) return;
    LibererMoteurPlacement(Slot);
    const TypeDimensionsGrille grille = GrilleDeBase(Slot);
    if (Slot == 0) {
        CreerJeuDeContraintesCours(JeuxMoteur().Annuel, grille, false);
        CreerJeuDeContraintesCours(JeuxMoteur().Quotidien, grille, true);
        const std::uint32_t derniere = grille.PlacesParSemaine > 0 ? grille.PlacesParSemaine - 1 : 0;
        DiagnosticsCourants() = std::make_unique<TDiagnostics>(derniere, DomaineDeMot(MotMasqueDomaine));
        DiagnosticsAssouplis() = std::make_unique<TDiagnostics>(derniere, DomaineDeMot(MotMasqueDomaine));
        ViderFichesCoursMoteur();
        // The free-place counts of another base (or of the same one before its grid changed) are stale.
        LibererEvaluationCours();
    }
    TEtatMoteurSlot& etat = EtatsMoteur()[std::size_t(Slot)];
    for (std::vector<std::uint8_t>& b : etat.Blocs)
        b.assign((std::size_t(grille.PlacesParJour) + 1) * 32, 0);
    etat.Initialise = true;
}

void EnregistrerMoteurPlacement() {
    // The base's own hooks: an empty base gets its engine, a base whose data go frees it. Set on every
    // start-up, as the services of the program's bases may have been replaced since.
    TServicesBaseProgramme services = ServicesBaseProgramme();
    services.PreparerStructuresBase = [](int Slot) { InitialiserMoteurPlacement(Slot); };
    services.LibererStructuresBase = [](int Slot) { LibererMoteurPlacement(Slot); };
    DefinirServicesBaseProgramme(std::move(services));
    EnregistrerPlacementCours();
    EnregistrerCoursFilsVolatiles();
    // Substitutes are evaluated by the day-to-day set, which only the base of slot 0 has.
    ServicesEmploiDuTempsParSemaine().EvaluerPlaces =
        [](int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines, std::uint32_t CoursExclu,
           std::uint64_t Ignorees, bool AvecDiagnostics, std::uint8_t Mode, TValeursPlaces& Valeurs) {
            TJeuDeContraintesCours* jeu = NumeroBase == 0 ? G_JeuDeContraintesQuotidien() : nullptr;
            if (jeu == nullptr) return false;
            TGardeBaseCourante garde;
            AffecterBaseCourante(NumeroBase);
            return jeu->EvaluerCoursHors(Cours, Semaines, Semaines, CoursExclu, Valeurs, Ignorees, AvecDiagnostics,
                                         Mode);
        };
    // A base read has its grid only once read: its engine is made again then.
    static bool enregistre = false;
    if (enregistre) return;
    enregistre = true;
    TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
        InitialiserMoteurPlacement(base.NumeroSlot());
        return {};
    });
}
