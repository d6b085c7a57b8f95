// The orders of the absences (results by code of module 3): creation from a model or from values,
// deletion (one, an array, all) with the teacher absences that only accompanied a class outing, the
// treatment before deletion, the change of places, the hole cut week by week, the cancellations of the
// courses the absences make miss, and the grouping of continuous absences (one
// resource, every teacher).
//
// Each unit or grouping order runs under one transaction: a failure half way leaves the absences as
// they were. The array orders keep the shared array treatment: the elements that pass are done, the
// others are left in the array and reported.
//
// What an absence does to the timetable (the courses it cancels week by week, the cancellations lifted
// when it goes, the substitute courses withdrawn) belongs to the per-week timetable: those steps call
// the services of ServicesCoursAbsences(), which the per-week timetable fills; unset, they do nothing.
#pragma once
#include "core/Domaine.h"
#include "database/OrdreReseau.h"
#include "database/OrdresTable.h"
#include "model/absences/WinAbsence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TServicesCoursAbsences {
    // Cancels, week by week, the courses absence `Absence` makes miss (the exceptional ones too with
    // AnnulerCoursExceptionnels; otherwise the absent resource leaves an exceptional course that has
    // other resources).
    std::function<void(TNetAbsence&, std::uint32_t Absence, bool AnnulerCoursExceptionnels)>
        CreerAnnulationsCours;
    // Empties the week sets of the cancellations caused by the absence before it is deleted; a failure
    // stops the deletion.
    std::function<IResultat(TNetAbsence&, std::uint32_t Absence, std::uint8_t Mode)>
        SupprimerAnnulationsCours;
    // Lifts the absence's cancellations on every week (the option is passed to the per-week timetable).
    std::function<IResultat(TNetAbsence&, std::uint32_t Absence, bool Option)> RetirerAnnulations;
    // Withdraws the substitute courses of the courses the absence makes miss, over the occurrences that
    // end at or after PremierePlace and start at or before DernierePlace (0: no bound).
    std::function<IResultat(TNetAbsence&, std::uint32_t Absence, std::uint32_t PremierePlace,
                            std::uint32_t DernierePlace)>
        RetirerSubstituts;
    // Withdraws, week by week, the substitute courses of the occurrences the absence makes miss that meet
    // the hole [PremierePlace, DernierePlace] (open-days grid places) in a week of Semaines.
    std::function<IResultat(TNetAbsence&, std::uint32_t Absence, std::uint32_t PremierePlace,
                            std::uint32_t DernierePlace, const TDomaine& Semaines)>
        RetirerSubstitutsDansTrou;
    // Cancels the course on those weeks because of the absence.
    std::function<void(TNetAbsence&, std::uint32_t Cours, const TDomaine& Semaines, std::uint32_t Absence)>
        AnnulerCoursPourAbsence;
};
TServicesCoursAbsences& ServicesCoursAbsences();

// Creates nothing: the table has no default records.
class TOrdreCreerAbsencesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerAbsencesParDefaut(TNetAbsence& Table, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }

protected:
    IResultat Traiter() override;
};

// 11 (a reference that could not be converted: Echec), 91 (reason), 44 (resource), 5 (inverted range
// or refused), 39 (key held); in ModeVerifier nothing is written.
class TOrdreCreerAbsenceSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerAbsenceSurModele(TNetAbsence& Table, const TArticleAbsence& Modele, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }
    void RendreArticleCreeCourant() override;
    bool Echec = false;

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
    TArticleAbsence modele_;
};

// The absence from values, created on the model; with TraiterCours, the courses it makes miss are then
// cancelled (AnnulerCoursExceptionnels := Annuler and TraiterCours).
class TOrdreCreerAbsence : public TOrdreDBReseauCreation {
public:
    TOrdreCreerAbsence(TNetAbsence& Table, std::uint32_t PlaceDebut, bool Annuler, std::uint8_t Mode,
                       bool TraiterCours, std::uint32_t Ressource, TypeGenreRessource Genre,
                       std::uint32_t Motif, std::uint32_t PlaceFin);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }
    void RendreArticleCreeCourant() override;
    bool TraiterCours() const { return traiterCours_; }
    bool AnnulerCoursExceptionnels() const { return annulerExceptionnels_; }
    bool Echec = false;

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
    TArticleAbsence modele_;
    bool traiterCours_;
    bool annulerExceptionnels_;
};

// On the table's current record: 3 (missing); then its cancellations emptied, the teacher absences
// that only accompanied it (a class outing) deleted, its teacher relations and itself deleted (9).
class TOrdreSupprimerAbsence : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerAbsence(TNetAbsence& Table, bool Forcer, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
    bool forcer_;
};

// TOrdreSupprimerAbsence on each element (failures under 9).
class TOrdreSupprimerTableauDeAbsences : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDeAbsences(TNetAbsence& Table, TArrayOfNumero* Numeros, std::uint8_t Mode);
};

// Every absence through the array order; success on an empty table.
class TOrdreSupprimerToutesLesAbsences : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerToutesLesAbsences(TNetAbsence& Table, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
};

// On the current record: 3 (missing), 4 (an end before the start, or refused); writes both places and
// nothing else (the cancellations are not touched).
class TOrdreModifierLesPlacesAbsence : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierLesPlacesAbsence(TNetAbsence& Table, std::uint32_t PlaceDebut, std::uint8_t Mode,
                                   std::uint32_t PlaceFin);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
    std::uint32_t placeDebut_;
    std::uint32_t placeFin_;
};

// On the current record: 3 (missing); lifts its cancellations (OptionAnnulations), withdraws the
// substitute courses within [PremierePlace, DernierePlace] when RetirerSubstituts, then deletes it (9).
class TOrdreTraiterSuppressionAbsence : public TOrdreDBReseauUnitaire {
public:
    TOrdreTraiterSuppressionAbsence(TNetAbsence& Table, bool OptionAnnulations, std::uint8_t Mode,
                                    std::uint32_t DernierePlace, std::uint32_t PremierePlace,
                                    bool RetirerSubstituts);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
    bool optionAnnulations_;
    bool retirerSubstituts_;
    std::uint32_t premierePlace_;
    std::uint32_t dernierePlace_;
};

// TOrdreTraiterSuppressionAbsence on each element (failures under 4).
class TOrdreTraiterSuppressionTableauAbsence : public TOrdreTableauUnitaire {
public:
    TOrdreTraiterSuppressionTableauAbsence(TNetAbsence& Table, TArrayOfNumero* Numeros, std::uint8_t Mode,
                                           std::uint32_t DernierePlace, std::uint32_t PremierePlace,
                                           bool RetirerSubstituts, bool OptionAnnulations);
};

// On the current record: 3 (missing); cuts the hole [PlaceDebut, PlaceFin] (open-days grid places) in
// each week of Domaine: the absence's cancellations are lifted (OptionAnnulations), the substitute
// courses in the hole withdrawn when RetirerSubstituts, the absence deleted (with its accompanying
// teachers and relations), then created again one absence per week piece, without the hole and ending
// or starting on a worked day, each cancelling its courses. A failing step: 4, nothing changed.
class TOrdreTrouerAbsence : public TOrdreDBReseauUnitaire {
public:
    TOrdreTrouerAbsence(TNetAbsence& Table, std::uint32_t PlaceDebut, std::uint8_t Mode,
                        bool OptionAnnulations, bool RetirerSubstituts, const TDomaine& Domaine,
                        std::uint32_t PlaceFin);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
    std::uint32_t placeDebut_;
    std::uint32_t placeFin_;
    TDomaine domaine_;
    bool retirerSubstituts_;
    bool optionAnnulations_;
};

// TOrdreTrouerAbsence on each element (failures under 9).
class TOrdreTrouerTableauDeAbsences : public TOrdreTableauUnitaire {
public:
    TOrdreTrouerTableauDeAbsences(TNetAbsence& Table, TArrayOfNumero* Numeros, std::uint8_t Mode,
                                  bool OptionAnnulations, bool RetirerSubstituts, const TDomaine& Domaine,
                                  std::uint32_t PlaceFin, std::uint32_t PlaceDebut);
};

// For every absence (creation order), the cancellations of the courses it makes miss, through
// ServicesCoursAbsences() (exceptional courses kept).
class TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsences : public TOrdreDBReseauModal {
public:
    TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsences(TNetAbsence& Table, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
};

// The same for the absences of one resource: 44 when it does not exist.
class TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsencesDeLaRessourceNumeroDuGenre
    : public TOrdreDBReseauModal {
public:
    TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsencesDeLaRessourceNumeroDuGenre(
        TNetAbsence& Table, TypeGenreRessource Genre, std::uint8_t Mode, std::uint32_t Ressource);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
    TypeGenreRessource genre_;
    std::uint32_t ressource_;
};

// 44 (resource missing); each run of continuous absences of the resource (by start) becomes one absence
// from the first start to the last end, the merged ones deleted with their courses given back and the
// new one cancelling its courses. A failing step: 4, nothing merged.
class TOrdreRegrouperLesAbsencesContinues : public TOrdreDBReseauModal {
public:
    TOrdreRegrouperLesAbsencesContinues(TNetAbsence& Table, TypeGenreRessource Genre, std::uint8_t Mode,
                                        std::uint32_t Ressource);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }
    void SetRessource(std::uint32_t Ressource) { ressource_ = Ressource; }

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
    TypeGenreRessource genre_;
    std::uint32_t ressource_;
};

// The grouping for every teacher in record order; each failure cumulated under 8.
class TOrdreRegrouperLesAbsencesDeTouslesProfesseurs : public TOrdreDBReseauModal {
public:
    TOrdreRegrouperLesAbsencesDeTouslesProfesseurs(TNetAbsence& Table, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleAbsence; }

protected:
    IResultat Traiter() override;

private:
    TNetAbsence& table_;
};

// ---- Run helpers: the order in ModeFaire, run here; false with the failure in Erreur ----

bool RegrouperAbsencesContinues(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                IResultatParCode* Erreur = nullptr);
// True only when the created absence can be read: it is then the current record.
bool CreerAbsenceSurModele(TNetAbsence& Table, const TArticleAbsence& Modele,
                           IResultatParCode* Erreur = nullptr);
// On the current absence.
bool SupprimerAbsence(TNetAbsence& Table, bool Forcer, IResultatParCode* Erreur = nullptr);
bool SupprimerToutesLesAbsences(TNetAbsence& Table, IResultatParCode* Erreur = nullptr);
bool ModifierPlacesAbsence(TNetAbsence& Table, std::uint32_t PlaceDebut, std::uint32_t PlaceFin,
                           IResultatParCode* Erreur = nullptr);
bool TraiterSuppressionAbsence(TNetAbsence& Table, bool OptionAnnulations, bool RetirerSubstituts,
                               std::uint32_t DernierePlace, IResultatParCode* Erreur = nullptr,
                               std::uint32_t PremierePlace = 0);
bool TraiterSuppressionAbsences(TNetAbsence& Table, TArrayOfNumero& Numeros, bool OptionAnnulations,
                                bool RetirerSubstituts, IResultatParCode* Erreur = nullptr,
                                std::uint32_t DernierePlace = 0, std::uint32_t PremierePlace = 0);
bool RegrouperAbsencesDeTousLesProfesseurs(TNetAbsence& Table, IResultatParCode* Erreur = nullptr);
bool TrouerAbsences(TNetAbsence& Table, TArrayOfNumero& Numeros, std::uint32_t PlaceDebut,
                    std::uint32_t PlaceFin, IResultatParCode* Erreur, bool OptionAnnulations,
                    bool RetirerSubstituts, const TDomaine& Domaine);
bool CreerAnnulationsDuesAuxAbsences(TNetAbsence& Table, IResultatParCode* Erreur = nullptr);
bool CreerAnnulationsDuesAuxAbsencesDe(TNetAbsence& Table, TypeGenreRessource Genre, std::uint32_t Ressource,
                                       IResultatParCode* Erreur = nullptr);
