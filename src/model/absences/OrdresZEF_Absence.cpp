#include "model/absences/OrdresZEF_Absence.h"

#include "database/NetBaseTrans.h"
#include "model/absences/PlacesAbsences.h"
#include "model/absences/RequetesAbsences.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinRessource.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>

namespace {

IResultat ParCodeAbsence(std::int32_t code, std::int32_t numero) {
    return std::make_shared<TResultatParCode>(ModuleAbsence, code, numero);
}

bool RessourceDeGroupementExiste(TNetAbsence& t, TypeGenreRessource genre, std::uint32_t ressource) {
    if (!EstGenreRessource(genre) || ressource == 0) return false;
    TNetXi* r = TableDeRessourceAbsente(t.Base(), genre);
    return r != nullptr && r->Handle() != nullptr && r->Handle()->XiExiste(ressource);
}

int SlotOrdresAbsence(const TNetAbsence& t) {
    const int slot = t.Base().NumeroSlot();
    return slot >= 0 && slot < NombreSlotsInfosBase ? slot : -1;
}

bool ExecuterAideAbsence(TOrdreReseau& ordre, IResultatParCode* Erreur) {
    IResultatParCode erreur;
    const bool ok = ResultatOK(ordre.Executer(), erreur);
    if (Erreur != nullptr) *Erreur = erreur;
    return ok;
}

} // namespace

TServicesCoursAbsences& ServicesCoursAbsences() {
    static TServicesCoursAbsences services;
    return services;
}

// ---- Default records ----

TOrdreCreerAbsencesParDefaut::TOrdreCreerAbsencesParDefaut(TNetAbsence& Table, std::uint8_t Mode)
    : TOrdreDBReseauModal(&Table, Mode) {}

IResultat TOrdreCreerAbsencesParDefaut::Traiter() {
    return {};
}

// ---- Creation ----

TOrdreCreerAbsenceSurModele::TOrdreCreerAbsenceSurModele(TNetAbsence& Table, const TArticleAbsence& Modele,
                                                         std::uint8_t Mode)
    : TOrdreDBReseauCreation(&Table, Mode), table_(Table), modele_(Modele) {}

IResultat TOrdreCreerAbsenceSurModele::Traiter() {
    if (Echec) return ParCodeAbsence(CodeEntiteReferenceeInexistante, -1);
    auto creation = table_.Ordres().CreerSurModele(modele_, GetMode());
    const IResultat r = creation->Executer();
    SetArticleCree(EstEchec(r) ? 0 : creation->GetArticleCree());
    return r;
}

void TOrdreCreerAbsenceSurModele::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0 && table_.Handle() != nullptr) table_.Handle()->XiLire(GetArticleCree());
}

TOrdreCreerAbsence::TOrdreCreerAbsence(TNetAbsence& Table, std::uint32_t PlaceDebut, bool Annuler,
                                       std::uint8_t Mode, bool TraiterCours, std::uint32_t Ressource,
                                       TypeGenreRessource Genre, std::uint32_t Motif, std::uint32_t PlaceFin)
    : TOrdreDBReseauCreation(&Table, Mode), table_(Table), modele_{}, traiterCours_(TraiterCours),
      annulerExceptionnels_(Annuler && TraiterCours) {
    ViderAbsence(modele_);
    modele_.PlaceDebut = PlaceDebut;
    modele_.PlaceFin = PlaceFin;
    modele_.Motif = Motif;
    modele_.Genre = Genre;
    modele_.Ressource = Ressource;
}

IResultat TOrdreCreerAbsence::Traiter() {
    if (Echec) return ParCodeAbsence(CodeEntiteReferenceeInexistante, -1);
    // The absence is not left without the cancellations of its courses.
    TGardeTransactionOrdre transaction(table_.Base());
    TOrdreCreerAbsenceSurModele creation(table_, modele_, GetMode());
    const IResultat r = creation.Executer();
    const std::uint32_t cree = EstEchec(r) ? 0 : creation.GetArticleCree();
    SetArticleCree(cree);
    if (cree != 0 && traiterCours_ && table_.Handle()->XiLire(cree))
        if (const auto& annuler = ServicesCoursAbsences().CreerAnnulationsCours)
            annuler(table_, cree, annulerExceptionnels_);
    transaction.Valider();
    return r;
}

void TOrdreCreerAbsence::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0 && table_.Handle() != nullptr) table_.Handle()->XiLire(GetArticleCree());
}

// ---- Deletion ----

TOrdreSupprimerAbsence::TOrdreSupprimerAbsence(TNetAbsence& Table, bool Forcer, std::uint8_t Mode)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), forcer_(Forcer) {}

IResultat TOrdreSupprimerAbsence::Traiter() {
    const std::uint32_t n = GetArticle();
    const auto num = std::int32_t(n);
    return TraiterEntite(CodeSuppressionImpossible, num, [this, n]() -> IResultat {
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        TGardeTransactionOrdre transaction(table_.Base());
        if (const auto& supprimer = ServicesCoursAbsences().SupprimerAnnulationsCours)
            if (const IResultat r = supprimer(table_, n, GetMode()); EstEchec(r)) return r;
        // The teacher absences that only accompanied this class outing go with it.
        if (table_.EstAbsenceDeClasseOuPartie(n) || table_.GenreDeAbsence(n) == TypeGenreRessource::Groupe) {
            std::vector<std::uint32_t> derivees = ListerAbsencesAccompagnantes(table_, n);
            if (!derivees.empty()) {
                TArrayOfNumero numeros(false, false);
                numeros.AjouterTableau(derivees);
                ExecuterEtLiberer(
                    std::make_unique<TOrdreSupprimerTableauDeAbsences>(table_, &numeros, GetMode()));
            }
        }
        // The teacher relations go with the record (registry of dependants).
        ExecuterSurArticle(table_.Ordres().Supprimer(GetMode()), n);
        transaction.Valider();
        return {};
    });
}

TOrdreSupprimerTableauDeAbsences::TOrdreSupprimerTableauDeAbsences(TNetAbsence& Table,
                                                                   TArrayOfNumero* Numeros, std::uint8_t Mode)
    : TOrdreTableauUnitaire(
          Numeros, Table, ModuleAbsence, CodeSuppressionImpossible,
          [&Table](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerAbsence>(Table, false, mode);
          },
          Mode) {}

TOrdreSupprimerToutesLesAbsences::TOrdreSupprimerToutesLesAbsences(TNetAbsence& Table, std::uint8_t Mode)
    : TOrdreDBReseauModal(&Table, Mode), table_(Table) {}

IResultat TOrdreSupprimerToutesLesAbsences::Traiter() {
    if (table_.Handle() == nullptr) return {};
    TArrayOfNumero numeros(false, false);
    numeros.AjouterTableau(table_.Handle()->XiListerNumeros(0));
    if (numeros.Nombre() == 0) return {};
    return TOrdreSupprimerTableauDeAbsences(table_, &numeros, GetMode()).Executer();
}

// ---- Places ----

TOrdreModifierLesPlacesAbsence::TOrdreModifierLesPlacesAbsence(TNetAbsence& Table, std::uint32_t PlaceDebut,
                                                               std::uint8_t Mode, std::uint32_t PlaceFin)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), placeDebut_(PlaceDebut), placeFin_(PlaceFin) {}

IResultat TOrdreModifierLesPlacesAbsence::Traiter() {
    const std::uint32_t n = GetArticle();
    const auto num = std::int32_t(n);
    return TraiterEntite(CodeModificationImpossible, num, [this, n, num]() -> IResultat {
        LireArticleCible();
        // An end before the start would be deleted with the absence at the next load.
        if (placeFin_ < placeDebut_) DeclencherErreurParCode(CodeModificationImpossible, num);
        if (GetMode() == ModeVerifier) return {};
        TArticleAbsence a = table_.Article(n);
        a.PlaceDebut = placeDebut_;
        a.PlaceFin = placeFin_;
        if (EstEchec(table_.ModifierArticle(n, a))) DeclencherErreurParCode(CodeModificationImpossible, num);
        return {};
    });
}

// ---- Treatment before deletion ----

TOrdreTraiterSuppressionAbsence::TOrdreTraiterSuppressionAbsence(TNetAbsence& Table, bool OptionAnnulations,
                                                                 std::uint8_t Mode,
                                                                 std::uint32_t DernierePlace,
                                                                 std::uint32_t PremierePlace,
                                                                 bool RetirerSubstituts)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), optionAnnulations_(OptionAnnulations),
      retirerSubstituts_(RetirerSubstituts), premierePlace_(PremierePlace), dernierePlace_(DernierePlace) {}

IResultat TOrdreTraiterSuppressionAbsence::Traiter() {
    const std::uint32_t n = GetArticle();
    const auto num = std::int32_t(n);
    return TraiterEntite(CodeSuppressionImpossible, num, [this, n]() -> IResultat {
        LireArticleCible();
        TGardeTransactionOrdre transaction(table_.Base());
        const TServicesCoursAbsences& services = ServicesCoursAbsences();
        if (services.RetirerAnnulations)
            DeclencherSiErreur(services.RetirerAnnulations(table_, n, optionAnnulations_));
        if (retirerSubstituts_ && services.RetirerSubstituts)
            DeclencherSiErreur(services.RetirerSubstituts(table_, n, premierePlace_, dernierePlace_));
        auto suppression = std::make_unique<TOrdreSupprimerAbsence>(table_, false, GetMode());
        ExecuterSurArticle(std::move(suppression), n);
        transaction.Valider();
        return {};
    });
}

TOrdreTraiterSuppressionTableauAbsence::TOrdreTraiterSuppressionTableauAbsence(
    TNetAbsence& Table, TArrayOfNumero* Numeros, std::uint8_t Mode, std::uint32_t DernierePlace,
    std::uint32_t PremierePlace, bool RetirerSubstituts, bool OptionAnnulations)
    : TOrdreTableauUnitaire(
          Numeros, Table, ModuleAbsence, CodeModificationImpossible,
          [&Table, DernierePlace, PremierePlace, RetirerSubstituts,
           OptionAnnulations](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreTraiterSuppressionAbsence>(
                  Table, OptionAnnulations, mode, DernierePlace, PremierePlace, RetirerSubstituts);
          },
          Mode) {}

// ---- Hole ----

TOrdreTrouerAbsence::TOrdreTrouerAbsence(TNetAbsence& Table, std::uint32_t PlaceDebut, std::uint8_t Mode,
                                         bool OptionAnnulations, bool RetirerSubstituts,
                                         const TDomaine& Domaine, std::uint32_t PlaceFin)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), placeDebut_(PlaceDebut), placeFin_(PlaceFin),
      domaine_(Domaine), retirerSubstituts_(RetirerSubstituts), optionAnnulations_(OptionAnnulations) {}

IResultat TOrdreTrouerAbsence::Traiter() {
    const std::uint32_t n = GetArticle();
    const auto num = std::int32_t(n);
    return TraiterEntite(CodeModificationImpossible, num, [this, n, num]() -> IResultat {
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        const TArticleAbsence copie = table_.Article(n);
        const int slot = SlotOrdresAbsence(table_);
        const std::int64_t parSemaine = NombrePlacesSemaine(slot);
        if (parSemaine == 0) DeclencherErreurParCode(CodeModificationImpossible, num);
        // An absence deleted and not recreated is never left behind.
        TGardeTransactionOrdre transaction(table_.Base());
        const TServicesCoursAbsences& services = ServicesCoursAbsences();
        if (services.RetirerAnnulations)
            DeclencherSiErreur(services.RetirerAnnulations(table_, n, optionAnnulations_));
        if (retirerSubstituts_ && services.RetirerSubstitutsDansTrou)
            DeclencherSiErreur(
                services.RetirerSubstitutsDansTrou(table_, n, placeDebut_, placeFin_, domaine_));
        ExecuterSurArticle(std::make_unique<TOrdreSupprimerAbsence>(table_, false, GetMode()), n);

        const auto creer = [&](std::int64_t debut, std::int64_t fin) {
            if (debut < 0 || fin < debut) return;
            auto o = std::make_unique<TOrdreCreerAbsence>(table_, std::uint32_t(debut), false, ModeFaire,
                                                          true, copie.Ressource, copie.Genre, copie.Motif,
                                                          std::uint32_t(fin));
            if (ExecuterEtRetourner(std::move(o), false) == 0)
                DeclencherErreurParCode(CodeModificationImpossible, num);
        };
        const std::uint32_t derniereOuverte = InfosGrille(slot).DernierePlaceSemaine;
        const std::int32_t w1 = std::int32_t(copie.PlaceDebut / parSemaine + 1);
        const std::int32_t w2 = std::int32_t(copie.PlaceFin / parSemaine + 1);
        for (std::int32_t i = w1; i <= w2; ++i) {
            const std::int64_t debut =
                i == w1 ? std::int64_t(copie.PlaceDebut) : PlaceAbsolueSemaine(0, i, slot);
            const std::int64_t fin =
                i == w2 ? std::int64_t(copie.PlaceFin) : PlaceAbsolueSemaine(derniereOuverte, i, slot);
            if (!TDomaine::Contient(i, domaine_)) {
                creer(debut, fin);
                continue;
            }
            const std::int64_t h1 = PlaceAbsolueSemaine(placeDebut_, i, slot);
            const std::int64_t h2 = PlaceAbsolueSemaine(placeFin_, i, slot);
            if (debut < h1) {
                const std::int64_t avant =
                    h1 - 1 < 0 ? -1 : PlaceUtilisableOuPrecedente(std::uint32_t(h1 - 1), slot);
                if (avant >= 0 && avant >= debut) creer(debut, std::min(avant, fin));
            }
            if (h2 < fin) {
                const std::int64_t apres = PlaceUtilisableOuSuivante(std::uint32_t(h2 + 1), slot);
                if (apres >= 0 && fin >= apres) creer(std::max(apres, debut), fin);
            }
        }
        transaction.Valider();
        return {};
    });
}

TOrdreTrouerTableauDeAbsences::TOrdreTrouerTableauDeAbsences(TNetAbsence& Table, TArrayOfNumero* Numeros,
                                                             std::uint8_t Mode, bool OptionAnnulations,
                                                             bool RetirerSubstituts, const TDomaine& Domaine,
                                                             std::uint32_t PlaceFin, std::uint32_t PlaceDebut)
    : TOrdreTableauUnitaire(
          Numeros, Table, ModuleAbsence, CodeSuppressionImpossible,
          [&Table, OptionAnnulations, RetirerSubstituts, Domaine, PlaceFin,
           PlaceDebut](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreTrouerAbsence>(Table, PlaceDebut, mode, OptionAnnulations,
                                                           RetirerSubstituts, Domaine, PlaceFin);
          },
          Mode) {}

// ---- Cancellations of the courses the absences make miss ----

TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsences::
    TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsences(TNetAbsence& Table, std::uint8_t Mode)
    : TOrdreDBReseauModal(&Table, Mode), table_(Table) {}

IResultat TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsences::Traiter() {
    const auto& annuler = ServicesCoursAbsences().CreerAnnulationsCours;
    if (!annuler || table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    for (const std::uint32_t n : table_.Handle()->XiListerNumeros(0))
        if (table_.Handle()->XiLire(n)) annuler(table_, n, false);
    return {};
}

TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsencesDeLaRessourceNumeroDuGenre::
    TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsencesDeLaRessourceNumeroDuGenre(
        TNetAbsence& Table, TypeGenreRessource Genre, std::uint8_t Mode, std::uint32_t Ressource)
    : TOrdreDBReseauModal(&Table, Mode), table_(Table), genre_(Genre), ressource_(Ressource) {}

IResultat TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsencesDeLaRessourceNumeroDuGenre::Traiter() {
    if (!RessourceDeGroupementExiste(table_, genre_, ressource_))
        return ParCodeAbsence(CodeRessourceInexistanteAbsence, std::int32_t(ressource_));
    const auto& annuler = ServicesCoursAbsences().CreerAnnulationsCours;
    if (!annuler || table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    for (const std::uint32_t n : table_.ListerAbsencesDeRessource(genre_, ressource_))
        if (table_.Handle()->XiLire(n)) annuler(table_, n, false);
    return {};
}

// ---- Grouping ----

TOrdreRegrouperLesAbsencesContinues::TOrdreRegrouperLesAbsencesContinues(TNetAbsence& Table,
                                                                         TypeGenreRessource Genre,
                                                                         std::uint8_t Mode,
                                                                         std::uint32_t Ressource)
    : TOrdreDBReseauModal(&Table, Mode), table_(Table), genre_(Genre), ressource_(Ressource) {}

IResultat TOrdreRegrouperLesAbsencesContinues::Traiter() {
    return TraiterEntite(CodeModificationImpossible, -1, [this]() -> IResultat {
        if (!RessourceDeGroupementExiste(table_, genre_, ressource_))
            return ParCodeAbsence(CodeRessourceInexistanteAbsence, std::int32_t(ressource_));
        const std::vector<std::uint32_t> numeros = table_.ListerAbsencesDeRessource(genre_, ressource_);
        if (numeros.empty()) return {};
        const int slot = SlotOrdresAbsence(table_);
        const TypeInfosBase& infos = InfosGrille(slot);
        const std::uint32_t d = infos.PlacesParJour;
        // Half a grouping (absences deleted, the merged one missing) is never left behind.
        TGardeTransactionOrdre transaction(table_.Base());
        std::uint32_t p = numeros.front();
        for (std::size_t i = 1; i < numeros.size(); ++i) {
            const std::uint32_t s = numeros[i];
            if (!table_.Existe(s)) continue;
            const TArticleAbsence suivante = table_.Article(s);
            TArticleAbsence precedente = table_.Article(p);
            // Its end pushed over the closed days that follow it, for the test only; a week has seven days.
            for (int k = 0; k < 7 && d != 0 &&
                            !JourOuvre(infos, int(((std::uint64_t(precedente.PlaceFin) + 1) / d) % 7));
                 ++k)
                precedente.PlaceFin += d;
            if (!SontAbsencesContinues(precedente, suivante, slot)) {
                p = s;
                continue;
            }
            const TArticleAbsence debut = table_.Article(p);
            ExecuterSurArticle(
                std::make_unique<TOrdreTraiterSuppressionAbsence>(table_, false, ModeFaire, 0, 0, false), s);
            ExecuterSurArticle(
                std::make_unique<TOrdreTraiterSuppressionAbsence>(table_, false, ModeFaire, 0, 0, false), p);
            const std::uint32_t fusion =
                ExecuterEtRetourner(std::make_unique<TOrdreCreerAbsence>(
                                        table_, debut.PlaceDebut, false, ModeFaire, true, debut.Ressource,
                                        debut.Genre, debut.Motif, suivante.PlaceFin),
                                    true);
            if (fusion == 0) DeclencherErreurParCode(CodeModificationImpossible, -1);
            p = fusion;
        }
        transaction.Valider();
        return {};
    });
}

TOrdreRegrouperLesAbsencesDeTouslesProfesseurs::TOrdreRegrouperLesAbsencesDeTouslesProfesseurs(
    TNetAbsence& Table, std::uint8_t Mode)
    : TOrdreDBReseauModal(&Table, Mode), table_(Table) {}

IResultat TOrdreRegrouperLesAbsencesDeTouslesProfesseurs::Traiter() {
    TNetXi* profs = TableDeRessourceAbsente(table_.Base(), TypeGenreRessource::Professeur);
    if (profs == nullptr || profs->Handle() == nullptr) return {};
    IResultatParCode cumul;
    TOrdreRegrouperLesAbsencesContinues ordre(table_, TypeGenreRessource::Professeur, GetMode(), 0);
    for (const std::uint32_t prof : profs->Handle()->XiListerNumeros(0)) {
        ordre.SetRessource(prof);
        CumulerResultatParCode(ordre.Executer(), cumul, ModuleAbsence, CodeModificationInterdite, -1);
    }
    return cumul;
}

// ---- Run helpers ----

bool RegrouperAbsencesContinues(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                IResultatParCode* Erreur) {
    TOrdreRegrouperLesAbsencesContinues ordre(Table, Genre, ModeFaire, Ressource);
    return ExecuterAideAbsence(ordre, Erreur);
}

bool CreerAbsenceSurModele(TNetAbsence& Table, const TArticleAbsence& Modele, IResultatParCode* Erreur) {
    TOrdreCreerAbsenceSurModele ordre(Table, Modele, ModeFaire);
    if (!ExecuterAideAbsence(ordre, Erreur)) return false;
    return ordre.GetArticleCree() != 0 && Table.Handle()->XiLire(ordre.GetArticleCree());
}

bool SupprimerAbsence(TNetAbsence& Table, bool Forcer, IResultatParCode* Erreur) {
    TOrdreSupprimerAbsence ordre(Table, Forcer, ModeFaire);
    return ExecuterAideAbsence(ordre, Erreur);
}

bool SupprimerToutesLesAbsences(TNetAbsence& Table, IResultatParCode* Erreur) {
    TOrdreSupprimerToutesLesAbsences ordre(Table, ModeFaire);
    return ExecuterAideAbsence(ordre, Erreur);
}

bool ModifierPlacesAbsence(TNetAbsence& Table, std::uint32_t PlaceDebut, std::uint32_t PlaceFin,
                           IResultatParCode* Erreur) {
    TOrdreModifierLesPlacesAbsence ordre(Table, PlaceDebut, ModeFaire, PlaceFin);
    return ExecuterAideAbsence(ordre, Erreur);
}

bool TraiterSuppressionAbsence(TNetAbsence& Table, bool OptionAnnulations, bool RetirerSubstituts,
                               std::uint32_t DernierePlace, IResultatParCode* Erreur,
                               std::uint32_t PremierePlace) {
    TOrdreTraiterSuppressionAbsence ordre(Table, OptionAnnulations, ModeFaire, DernierePlace, PremierePlace,
                                          RetirerSubstituts);
    return ExecuterAideAbsence(ordre, Erreur);
}

bool TraiterSuppressionAbsences(TNetAbsence& Table, TArrayOfNumero& Numeros, bool OptionAnnulations,
                                bool RetirerSubstituts, IResultatParCode* Erreur, std::uint32_t DernierePlace,
                                std::uint32_t PremierePlace) {
    TOrdreTraiterSuppressionTableauAbsence ordre(Table, &Numeros, ModeFaire, DernierePlace, PremierePlace,
                                                 RetirerSubstituts, OptionAnnulations);
    return ExecuterAideAbsence(ordre, Erreur);
}

bool RegrouperAbsencesDeTousLesProfesseurs(TNetAbsence& Table, IResultatParCode* Erreur) {
    TOrdreRegrouperLesAbsencesDeTouslesProfesseurs ordre(Table, ModeFaire);
    return ExecuterAideAbsence(ordre, Erreur);
}

bool TrouerAbsences(TNetAbsence& Table, TArrayOfNumero& Numeros, std::uint32_t PlaceDebut,
                    std::uint32_t PlaceFin, IResultatParCode* Erreur, bool OptionAnnulations,
                    bool RetirerSubstituts, const TDomaine& Domaine) {
    TOrdreTrouerTableauDeAbsences ordre(Table, &Numeros, ModeFaire, OptionAnnulations, RetirerSubstituts,
                                        Domaine, PlaceFin, PlaceDebut);
    return ExecuterAideAbsence(ordre, Erreur);
}

bool CreerAnnulationsDuesAuxAbsences(TNetAbsence& Table, IResultatParCode* Erreur) {
    TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsences ordre(Table, ModeFaire);
    return ExecuterAideAbsence(ordre, Erreur);
}

bool CreerAnnulationsDuesAuxAbsencesDe(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                       IResultatParCode* Erreur) {
    TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsencesDeLaRessourceNumeroDuGenre ordre(
        Table, Genre, ModeFaire, Ressource);
    return ExecuterAideAbsence(ordre, Erreur);
}
