// The timetable object of a base slot: the road by which the rest of the system places, removes and
// otherwise changes courses. Each operation builds one timetable order, announces the courses
// concerned before the change, runs the order against the base, announces the courses again after
// it, frees the order and hands the refusals back.
//
// Announcements go through the base's publisher under "API" / "TEmploiDuTemps" / <event> / <course>,
// with the course's record as data (zero-filled once the course is gone). Each announcement before a
// change suspends the path of its after-event for that course, and the announcement after it resumes
// exactly the paths this object suspended: an operation nested in another one announces its
// after-event while the outer one still holds the path, so subscribers hear it once, when the
// outermost operation ends. Nothing is announced while the base runs a treatment.
//
// One registered object per slot (DeBase); an object made over the current base with its own
// transaction rolls every change back when it is freed.
#pragma once
#include "database/NetBaseTrans.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/OrdresEmploiDuTemps.h"

#include <QtCore/QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// Reason shared by every timetable order: the order failed with an error result.
inline constexpr std::uint8_t RaisonEchecOrdre = 30;
inline constexpr std::uint32_t MasqueEchecOrdre = 0x40000000u;
// The refusals of a failed order: the single entry (30, 1).
const TypeRefusMultiple& RefusEchecOrdre();

class TEmploiDuTemps : public TAPIEmploiDuTemps {
public:
    explicit TEmploiDuTemps(TAccesEmploiDuTemps& Acces);
    // Over the current base's access; AvecTransaction 1 opens a transaction kept until destruction.
    static std::unique_ptr<TEmploiDuTemps> CreateSurBaseCourante(std::uint8_t AvecTransaction);
    // Clears its registry entry when registered; rolls its transaction back when it holds one.
    ~TEmploiDuTemps() override;

    // The registered object of the slot, created on first use (slot 0..3, std::out_of_range
    // otherwise).
    static TEmploiDuTemps& DeBase(int NumeroBase);
    // Frees the four registered objects (program end, tests).
    static void LibererEmploisDuTemps();

    // When set, a failing order raises its error instead of keeping it as DernierResultat.
    bool DeclencherErreurs = false;

    // ---- Refusal lists ----
    static std::uint32_t MasqueDesRefus(const TypeRefusMultiple& Refus);
    static void AjouterRefus(TypeRefusMultiple& Refus, std::uint8_t Raison);
    static void AjouterRefusDuMasque(TypeRefusMultiple& Refus, std::uint32_t Masque);
    static void AjouterRefusMultiple(TypeRefusMultiple& Refus, const TypeRefusMultiple& Autres);
    // "[ " then each set bit n followed by ", ", then "]".
    static void TexteDuMasque(std::uint32_t Masque, QString& S);

    // Runs the order here; true unless it answered an error. The error is kept as DernierResultat, or
    // raised with DeclencherErreurs.
    bool ExecuterOrdre(TOrdreEmploiDuTemps& Ordre);

    // ---- Announcements ----
    void NotifierAvant(const std::vector<std::uint32_t>& Cours, std::uint8_t EvenementAvant,
                       std::uint8_t EvenementApres);
    void NotifierApres(const std::vector<std::uint32_t>& Cours, std::uint8_t EvenementApres);

    // ---- Placement ----
    void PlacerCours(std::uint32_t Cours, std::uint32_t Place, TypePeriodeCours Periode, std::int32_t Duree,
                     const TDomaine& Domaine, std::uint8_t Options, TypeRefusPlacement& Refus);
    // The week set is first kept to the course's DomainePotentiel and the weeks 1 to 52.
    void PoserCoursFils(std::uint32_t Cours, std::uint32_t Place, TypePeriodeCours Periode,
                        std::int32_t Duree, const TDomaine& Domaine, std::uint8_t Options,
                        TypeRefusPlacement& Refus);
    // Under the compaction lock of the slot.
    void DeposerCours(const std::vector<std::uint32_t>& Cours, const TDomaine& Domaine, std::uint8_t Options,
                      TypeRefusMultiple& Refus);
    std::uint32_t DeposerCours(std::uint32_t Cours, const TDomaine& Domaine, std::uint8_t Options);

    // Nombre places in slices of at most PlacesParJour of the base (one slice when the grid has no day).
    void DecouperEnTranches(std::uint32_t Nombre, std::vector<std::uint32_t>& Tranches) const;

    // ---- Compaction lock and deletion (OrdresSuppressionCours.cpp) ----
    // The lock taken (+1); given back (-1) naming the courses to compact once it is free; the courses
    // compacted now when it is free.
    void VerrouillerCompactage();
    void DeverrouillerCompactage(const std::vector<std::uint32_t>& Cours);
    void CompacterCours(const std::vector<std::uint32_t>& Cours);
    // Options as TOrdreSupprimerCours; announced "AvantSuppression" / "ApresSuppression".
    void SupprimerCours(const std::vector<std::uint32_t>& Cours, std::uint8_t Options, TypeRefusMultiple& Refus);
    std::uint32_t SupprimerCours(std::uint32_t Cours, std::uint8_t Options);

    // ---- Creation and copies (OrdresCreationCours.cpp) ----
    // False when the order failed (DernierResultat tells why); CoursCrees empty then.
    bool CreerCoursSimples(std::int32_t NombreCours, TypePeriodeCours Periode, const TDomaine& Domaine,
                           std::uint32_t Duree, std::uint32_t Matiere, std::uint32_t Calendrier,
                           TypeGenreRessource Genre, const std::vector<std::uint32_t>& Ressources,
                           bool SansRessource, std::vector<std::uint32_t>& CoursCrees);
    // One copy per course (0 where none was made); false when the order failed.
    bool DupliquerCours(const std::vector<std::uint32_t>& Cours, const TDomaine& Domaine, std::uint32_t Duree,
                        std::uint8_t Mode, std::vector<std::uint32_t>& Copies);
    std::uint32_t DupliquerCours(std::uint32_t Cours, const TDomaine& Domaine, std::uint8_t Mode);
    // The new child beside Cours; 0 when none was made.
    std::uint32_t DupliquerFils(std::uint32_t Cours);
    // The course and its copies with the students moved; false when the order failed.
    bool DupliquerPermuterCours(std::uint32_t Cours, const TDomaine& Domaine, std::vector<std::uint32_t>& CoursObtenus);

    // ---- Weeks and kinship (SemainesCours.cpp) ----
    void ModifierDomaineCours(const std::vector<std::uint32_t>& Cours, const TDomaine& Ajout,
                              const TDomaine& Retrait, std::uint32_t Calendrier, TypeRefusMultiple& Refus,
                              bool GarderPlacement = false);
    // The split's answer (refusal bits; 0 when done or nothing to do; bit 30 when the order failed).
    std::uint32_t FractionnerCours(std::uint32_t Cours, const TDomaine& Domaine);
    bool MajDomainesCours(std::uint32_t Calendrier, const TDomaine& Ancien1, const TDomaine& Nouveau1,
                          const TDomaine& Ancien2, const TDomaine& Nouveau2);
    // The new child; 0 when the order failed.
    std::uint32_t CreerCoursFils(std::uint32_t Pere, TypePeriodeCours Periode, std::uint32_t Duree,
                                 std::uint32_t Place, std::uint32_t Matiere, std::uint32_t Ponderation,
                                 std::uint32_t Alternance);
    void CoursPereEnSimple(const std::vector<std::uint32_t>& Cours, bool Forcer, TypeRefusMultiple& Refus);
    void CoursFilsEnSimples(const std::vector<std::uint32_t>& Cours, TypeRefusMultiple& Refus,
                            std::vector<std::uint32_t>& CoursObtenus);

private:
    TNetBase* BaseObjet() const;
    void Publier(TPublisherStd& Publisher, std::uint8_t Evenement, std::uint32_t Cours);

    std::optional<TGardeTransaction> transaction_;
    // The after-event paths this object holds suspended, with how many times.
    std::map<std::pair<std::uint8_t, std::uint32_t>, int> suspendus_;
};

// The rule of the registry of dependants for a course reference field: the courses naming the deleted
// record take its replacement through the timetable object of their base, each change announced as every
// course change (or none, 0, when SansRemplacement); the first refusal ends the deletion (cumulated under
// Module, 9, the deleted record).
// Nothing is written in ModeVerifier. A base outside the four slots has no timetable object: its courses
// are written directly.
TRegleDependants RegleChampCoursParEmploiDuTemps(std::uint32_t TArticleCours::*Champ, const QString& NomChamp,
                                                 std::int32_t Module, int Rang,
                                                 bool SansRemplacement = false);
