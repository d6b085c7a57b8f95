// The per-week timetable of a base slot: the object through which every week-level change of the
// timetable is made and announced (a course cancelled on some weeks, a substitute course standing in
// for it), without touching the annual placement.
//
// - One object per slot (DeBase), over the slot's access object, kept until program end.
// - Listeners hear of substitutes created or changed, of normal courses whose weeks changed, and of a
//   placed course replaced by another; one listener raising does not stop the others, and nothing is
//   announced while the base runs a treatment (a journal replayed).
// - Updates nest: the make-room cancellations (cause -1) are reviewed once, when the outermost update
//   closes, on the union of the weeks collected meanwhile. A make-room cancellation lasts only as long
//   as something still stands in the cancelled course's place.
// - Queries read copies of records: the cursors of the tables stay where the caller left them.
// - Order failures come back to the caller (as results or raised); none is turned into "none".
#pragma once
#include "core/Domaine.h"
#include "core/Exception.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinPerio.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <QtCore/QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

// What the per-week timetable tells its listeners. Methods in their announcement order.
class IAbonneEmploiDuTempsParSemaine {
public:
    virtual ~IAbonneEmploiDuTempsParSemaine() = default;
    // A substitute was created or changed on these weeks.
    virtual void SurModificationSubstitut(std::uint32_t Cours, const TDomaine& Semaines) = 0;
    // The weeks on which a normal course takes place changed (cancelled, restored or taken over).
    virtual void SurModificationCoursNormal(std::uint32_t Cours, const TDomaine& Semaines) = 0;
    // A placed course is about to be deleted and Remplacant takes its place.
    virtual void SurRemplacementCours(std::uint32_t Cours, std::uint32_t Remplacant) = 0;
    // The deletion announced by SurRemplacementCours is done.
    virtual void SurFinRemplacement() = 0;
};
using PAbonneEmploiDuTempsParSemaine = std::shared_ptr<IAbonneEmploiDuTempsParSemaine>;

// The listener of the resource-modification table: the resources of a course changed on some weeks
// are marked changed (kind of modification 1) on those weeks, when the slot's base holds that table.
// One is subscribed to each slot's object when the object is made.
class TObjetNotifiableModifZefSemaine : public IAbonneEmploiDuTempsParSemaine {
public:
    explicit TObjetNotifiableModifZefSemaine(int NumeroBase) : numeroBase_(NumeroBase) {}
    void SurModificationSubstitut(std::uint32_t Cours, const TDomaine& Semaines) override;
    void SurModificationCoursNormal(std::uint32_t Cours, const TDomaine& Semaines) override;
    // Marks the course on its own placed weeks.
    void SurRemplacementCours(std::uint32_t Cours, std::uint32_t Remplacant) override;
    void SurFinRemplacement() override;

private:
    void Marquer(std::uint32_t Cours, const TDomaine& Semaines);
    int numeroBase_;
};

// A substitute could not be placed; its message says why.
class EErreurPoseSubstitut : public ExceptionZef {
public:
    using ExceptionZef::ExceptionZef;
};
// Making room was refused: the refusal bits (low 16 bits; 0x0200 an absent resource, 0x0400 a public
// holiday, the others the overlap analyser's), the place asked for and the courses in the way.
class EErreurPoseSubstitutFairePlace : public EErreurPoseSubstitut {
public:
    EErreurPoseSubstitutFairePlace(std::uint32_t Causes, const TPlaceEtDuree& PlaceEtDuree,
                                   std::vector<std::uint32_t> CoursGenants);
    std::uint32_t Causes;
    TPlaceEtDuree PlaceEtDuree;
    std::vector<std::uint32_t> CoursGenants;
    // Empty start when the causes are only an absence, else "Certains cours gênants ne sont pas
    // dépositionnables" and CR LF; then the absence and holiday texts, without separator.
    static QString MessageDeCauses(std::uint32_t Causes);
};
class EErreurPoseSubstitutSansRessource : public EErreurPoseSubstitut {
public:
    using EErreurPoseSubstitut::EErreurPoseSubstitut;
};

// Bits of GenreSubstitution: how a substitute compares with its normal course.
enum : std::uint16_t {
    SubstitutMemeDebut = 0x0001,
    SubstitutDansDuree = 0x0002,
    SubstitutMemeDuree = 0x0004,
    SubstitutDansSemaines = 0x0008,
    SubstitutMemesRessources = 0x0010,
    SubstitutMemesClasses = 0x0020,
    SubstitutUnProfesseurPourUn = 0x0040,
    SubstitutSansCoursNormal = 0x0080,
    SubstitutProfesseursInclus = 0x0100,
    SubstitutMemeMatiere = 0x0200,
    SubstitutEnglobeNormal = 0x0400,
    SubstitutClassesIncluses = 0x0800,
    SubstitutMemesProfesseurs = 0x1000,
    SubstitutMemesSalles = 0x2000,
    SubstitutSallesIncluses = 0x4000,
    SubstitutClasseCommune = 0x8000,
};

class TValeursPlaces;

// What the per-week timetable asks of areas that come later; unset: nothing to do.
struct TServicesEmploiDuTempsParSemaine {
    // Marks a change of that kind for the application's automatic export (slot 0 only).
    std::function<void(std::uint8_t Genre)> MarquerModificationExport;
    // The substitute's weeks (DomaineCours and DomainePotentiel) set through the substitute week order;
    // refused for a course that is not a substitute. Unset: the change cannot be made (answered as
    // TErreurNonImplemente, nothing written).
    std::function<IResultat(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines)>
        ModifierDomaineSubstitut;
    // The engine's place values of the course on Semaines, CoursExclu left out there, the kinds of
    // Ignorees (bit n: kind n) ignored, in that evaluation mode; filled by the engine's start-up. False
    // when the course could not be evaluated.
    std::function<bool(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines, std::uint32_t CoursExclu,
                       std::uint64_t Ignorees, bool AvecDiagnostics, std::uint8_t Mode, TValeursPlaces& Valeurs)>
        EvaluerPlaces;
};
TServicesEmploiDuTempsParSemaine& ServicesEmploiDuTempsParSemaine();

struct TModeleSubstitutParSemaine;

// The kinds a substitute's evaluation always ignores (56 to 60: the day-to-day kinds about the course
// it stands in for).
inline constexpr std::uint64_t DiagnosticsIgnoresSubstitut = 0x1FULL << 56;

class TEmploiDuTempsParSemaine : public TAPIEmploiDuTemps {
public:
    explicit TEmploiDuTempsParSemaine(TAccesEmploiDuTemps& Acces);
    // Clears its registry entry when registered.
    ~TEmploiDuTempsParSemaine() override;

    // The object of the slot, created on first use (slot 0..3, std::out_of_range otherwise).
    static TEmploiDuTempsParSemaine& DeBase(int NumeroBase);
    // Frees the four objects (program end, tests).
    static void LibererEmploisDuTempsParSemaine();

    // ---- Listeners ----
    bool Abonner(const PAbonneEmploiDuTempsParSemaine& L);    // true when added
    bool Desabonner(const PAbonneEmploiDuTempsParSemaine& L); // true when it was listed
    void NotifierModificationSubstitut(std::uint32_t Cours, const TDomaine& Semaines);
    void NotifierModificationCoursNormal(std::uint32_t Cours, const TDomaine& Semaines);
    void NotifierRemplacementCours(std::uint32_t Cours, std::uint32_t Remplacant);
    void NotifierFinRemplacement();

    // ---- Updates ----
    void DebuterMiseAJour();
    // The outermost close reviews the make-room cancellations: their failure is answered (and kept as
    // DernierResultat).
    IResultat TerminerMiseAJour();
    int NiveauMiseAJour() const { return niveauMiseAJour_; }
    const TDomaine& SemainesALiberer() const { return semainesALiberer_; }
    // Inside an update, only collects the weeks; otherwise reviews the make-room cancellations.
    IResultat LibererAnnulationsFairePlace(const TDomaine& Semaines);

    // ---- Queries (course record numbers of the slot; cursors kept) ----
    TDomaine SemainesModifiees(std::uint32_t Cours) const;
    bool EstCoursModifieSurDomaine(std::uint32_t Cours, const TDomaine& Semaines) const;
    // The substitute's relation covers exactly its DomaineCours (true without a relation).
    bool EstSubstitutExact(std::uint32_t Cours) const;
    bool EstCoursPere(std::uint32_t Cours) const;
    bool EstEnCoEnseignement(std::uint32_t Cours) const;
    // The substitute has a week outside its normal course's, starts before it or ends after it.
    bool DepasseCoursNormal(std::uint32_t Cours) const;
    std::uint32_t MatiereDeRessource(std::uint32_t Professeur, std::uint32_t Cours) const;
    // The teachers of the normal course (on the relation's weeks) that are not teachers of the
    // substitute on Semaines, ascending.
    void ProfesseursRemplaces(std::uint32_t Substitut, const TDomaine& Semaines,
                              std::vector<std::uint32_t>& Liste) const;
    // For each substitute of the course whose relation meets Semaines: with Genre 2 only one-for-one
    // teacher replacements and study halls without teachers (not locked, sharing a class or part with
    // the course when it has some; a study hall recorded under key 0); the teachers of the substitute
    // the course does not have (with Genre 1, all of them for a substitute beyond its normal course)
    // go to Remplacants, their subjects to Matieres, (teacher, substitute) to Table.
    void ListerRemplacements(std::uint32_t Cours, const TDomaine& Semaines, std::set<std::uint32_t>& Matieres,
                             std::set<std::uint32_t>& Remplacants,
                             std::multimap<std::uint32_t, std::uint32_t>& Table, std::uint8_t Genre) const;
    // The substitutes of ListerRemplacements (Genre 2) lying within the course's span, ascending.
    void SubstitutsContenus(std::uint32_t Cours, const TDomaine& Semaines,
                            std::vector<std::uint32_t>& Liste) const;
    // Adds the substitutes (status 2 to 4) in which the teacher replaces a teacher of their normal
    // course on Semaines (the same tests as ListerRemplacements, seen from the teacher).
    void CoursRemplacesParProfesseur(std::uint32_t Professeur, const TDomaine& Semaines,
                                     std::vector<std::uint32_t>& Liste, std::uint8_t Genre) const;
    std::uint16_t GenreSubstitution(std::uint32_t Substitut, const TDomaine& Semaines) const;
    static std::uint8_t CodeSubstitution(std::uint16_t Flags);
    // The engine's place values of the slot's current course (of a temporary copy of it of that length
    // when Duree is not 0) on Semaines, or on SemainesPotentielles when Semaines is empty. Genre is the
    // evaluation mode, bit 0 of Options asks for diagnostics; the course itself is left out when it is
    // ordinary or a copy is evaluated; kinds 56 to 60 are ignored too. Answers why it could not be
    // evaluated (no engine, no current course, the copy refused); the copy never stays.
    IResultat EvaluerPlacesSubstitut(std::uint8_t Genre, std::uint8_t Options, const TDomaine& Semaines,
                                     const TDomaine& SemainesPotentielles, std::uint32_t Duree,
                                     std::uint64_t Ignorees, TValeursPlaces& Valeurs);
    IResultat EvaluerPlacesSubstitut(std::uint8_t Genre, std::uint8_t Options, const TDomaine& SemainesPotentielles,
                                     std::uint32_t Duree, std::uint64_t Ignorees, TValeursPlaces& Valeurs);

    // ---- Substitute operations ----
    // The temporary course a substitute is prepared on (a trial record, see PlacesMemorisees.h).
    std::uint32_t CreerCoursTemporaire(std::uint32_t CoursModele, const TDomaine& Semaines,
                                       std::uint32_t Duree, const TDomaine& SemainesPotentielles);
    void SupprimerCoursTemporaire(std::uint32_t Cours);
    // Copies every relation of Source meeting Semaines whose resource is not in Exclues (per kind; none
    // when null) to Cible, on Cible's DomainePotentiel (or on SemainesCopie) with the blank alternation:
    // as trial records when Directe, otherwise through the relation-creation order. The first failure
    // ends the copy and is answered (kept as DernierResultat).
    IResultat DupliquerRelationsRessources(std::uint32_t Source, std::uint32_t Cible, bool Directe,
                                           const TypeIndicesParGenreRessource* Exclues,
                                           const TDomaine& Semaines);
    IResultat DupliquerRelationsRessources(std::uint32_t Source, std::uint32_t Cible, bool Directe,
                                           const TypeIndicesParGenreRessource* Exclues,
                                           const TDomaine& Semaines, const TDomaine& SemainesCopie);
    // Substitute S (at Place with Duree when Duree is not 0, else its own) and Autre are alike: same
    // subject, absolute place, length, status and weighting, Autre exact, the same resources of each kind
    // (each relation counting; for an ordinary course only those meeting its weeks) and the same subject
    // for each teacher.
    bool SubstitutsIdentiques(std::uint32_t S, std::uint32_t Autre, std::uint32_t Duree = 0,
                              std::uint32_t Place = 0) const;
    // Runs the relation-creation order; true when it succeeded (DernierResultat tells otherwise).
    bool CreerRelationSubstitut(std::uint32_t Normal, std::uint32_t Substitut, const TDomaine& Semaines);
    // The substitute's weeks become Semaines (see the service above).
    IResultat ModifierDomaineSubstitut(std::uint32_t Cours, const TDomaine& Semaines);
    // Reste := the course's weeks minus Semaines. When some are left, the course keeps only them (its
    // relation too when it is an exact substitute) and listeners hear of the weeks it lost; otherwise
    // RemplacerCours. The first failure is answered (and kept as DernierResultat).
    IResultat RemplacerCoursSurDomaine(std::uint32_t Cours, const TDomaine& Semaines,
                                       std::uint32_t Remplacant, TDomaine& Reste);
    // Each substitute of Cours alike Modele at Place with Duree loses Semaines (RemplacerCoursSurDomaine).
    IResultat SupprimerSubstitutsIdentiques(std::uint32_t Cours, std::uint32_t Modele, std::uint32_t Duree,
                                            std::uint32_t Place, const TDomaine& Semaines);
    // Deletes the course (announced to listeners when it was placed) and reviews the make-room
    // cancellations of its weeks. False when the deletion failed (DernierResultat tells why).
    bool RemplacerCours(std::uint32_t Cours, std::uint32_t Remplacant);

    // ---- Making room, cancellations (EmploiDuTempsParSemaineFairePlace.cpp) ----
    // Frees Place..Place+Duree on Semaines for course Cours (the course being placed): refuses with
    // EErreurPoseSubstitutFairePlace when something stands there that may not go (with FairePlaceActif
    // off: any course in the way; on: only a full room, an absent resource or a public holiday), and
    // otherwise cancels (cause -1) or cuts back the courses in the way. CoursEpargne is not an obstacle
    // on SemainesEpargnees. A course running past its day by more than one place raises ExceptionZef
    // "Le cours dépasse de la grille" before anything is changed. The spared course's weeks are always
    // written back.
    void FairePlace(std::uint32_t Cours, const TDomaine& Semaines, std::uint32_t Place, bool SansControles,
                    const TDomaine& SemainesEpargnees, std::uint32_t CoursEpargne, bool FairePlaceActif,
                    std::uint32_t Duree);
    // FairePlace for Cours on its own DomainePotentiel and Duree, checks on, nothing cancelled; false
    // when refused.
    bool EssayerFairePlace(std::uint32_t Cours, std::uint32_t Place, std::uint32_t CoursEpargne,
                           const TDomaine& SemainesEpargnees);
    // A temporary course holding only that resource is made room for (checks off).
    void FairePlacePourRessource(TypeGenreRessource Genre, std::uint32_t Ressource, bool FairePlaceActif,
                                 std::uint32_t CoursEpargne, std::uint32_t Duree, std::uint32_t Place,
                                 const TDomaine& Semaines);
    // Cancels the course on Semaines for Cause (a parent course never); Annulees answers the weeks newly
    // cancelled. A substitute loses those weeks instead. With TraiterAbsence and an absence cause, the
    // parts of the course outside the absence are kept as substitutes on the absence's first and last
    // weeks, and a co-taught course keeps the covered part without the absent resources.
    void Annuler(std::uint32_t Cours, const TDomaine& Semaines, TDomaine& Annulees, bool TraiterAbsence,
                 std::int32_t Cause);
    // Takes Semaines out of the course's cancellation for Cause and puts the course back (its substitutes
    // for the absence withdrawn, room made at its place); false when putting it back was refused.
    bool AnnulerAnnulation(std::uint32_t Cours, const TDomaine& Semaines, bool TraiterAbsence,
                           std::int32_t Cause);
    // Every cancellation of Source meeting Semaines is given to Cible on the common weeks with its cause
    // (created or extended); with Retirer, Source's then lose Semaines.
    IResultat TransfererAnnulations(std::uint32_t Source, std::uint32_t Cible, bool Retirer,
                                    const TDomaine& Semaines);
    // A course split by weeks: Source's cancellations on Semaines go to Cible (those of an absence
    // excepted: Cible's own absences cancel it), and its substitutes on Semaines stand for Cible.
    IResultat TransfererModifications(std::uint32_t Source, std::uint32_t Cible, const TDomaine& Semaines);
    // Adds to Ressources (per kind) the resources busy at Place for Duree on Semaines: those of the
    // courses in the way (CoursNormal aside) and the absent ones with their linked resources.
    void CollecterRessourcesOccupees(const TDomaine& SemainesNormal, const TDomaine& Semaines,
                                     TypeIndicesParGenreRessource& Ressources, std::uint32_t CoursNormal,
                                     std::uint32_t Duree, std::uint32_t Place);

    // ---- Substitutes through their orders (OrdresZEF_Substitut.cpp) ----
    // The substitute of Cours (none: a free substitute) taking over its weeks SemainesNormal, on weeks
    // SemainesSubstitut at Place for Duree. Make-room and no-resource refusals are raised.
    std::uint32_t CreerSubstitutPlace(std::uint32_t Cours, const TDomaine& Semaines, bool RessourcesLibres,
                                      bool Permanence, bool FairePlaceActif, std::uint32_t Duree,
                                      std::uint32_t Place, const TDomaine& SemainesSubstitut);
    // A study hall for the course; any failure gives 0.
    std::uint32_t CreerPermanence(std::uint32_t Cours, const TDomaine& Semaines, std::uint32_t Duree,
                                  std::uint32_t Place);
    // Moves the substitute (weeks SemainesRetirees given up, Semaines taken) to Place with Duree; an
    // order failure is raised as EErreurPoseSubstitut.
    void PoserSubstitut(std::uint32_t Cours, const TDomaine& SemainesRetirees, bool FairePlaceActif,
                        std::uint32_t Duree, std::uint32_t Place, const TDomaine& Semaines);
    // Cuts the hole out of the course on Trou's weeks; false when nothing was cut or the order failed.
    bool TrouerCours(std::uint32_t Cours, const TPlaceEtDuree& Trou);
    // The substitute teaching that subject on Semaines (0 when none was made).
    std::uint32_t ModifierMatiere(std::uint32_t Cours, std::uint32_t Matiere, std::uint32_t Professeur,
                                  const TDomaine& Semaines);
    IResultat MettreEnPermanence(std::uint32_t Cours, const TDomaine& Semaines);
    IResultat RetirerDePermanence(std::uint32_t Cours, const TDomaine& Semaines);
    bool ModifierPonderation(std::uint32_t Cours, std::uint32_t Ponderation, const TDomaine& Semaines);
    IResultat CompacterSubstitut(std::uint32_t Cours);
    void CompacterTousLesSubstituts();
    // A copy of the substitute on Semaines linked to Normal (its own normal course when 0); the
    // substitute itself is left as it was. 0 when the copy was refused.
    std::uint32_t DetacherSemainesSubstitut(std::uint32_t Cours, const TDomaine& Semaines, std::uint32_t Normal);
    // A substitute of Cours (its weeks Semaines taken over) at Place for Duree on SemainesPotentielles,
    // without its resources absent there; a substitute Cours keeps its labels week by week and gives
    // those weeks up to it. Exceptions pass on; 0 when the creation failed.
    std::uint32_t CreerSubstitutSurPlace(std::uint32_t Cours, const TDomaine& Semaines, bool FairePlaceActif,
                                         std::uint32_t Duree, std::uint32_t Place,
                                         const TDomaine& SemainesPotentielles);
    // As CreerSubstitutSurPlace, the copy changed first: with Salle, its rooms replaced by that room
    // (0xFFFFFFFF: none); Ancienne (of kind Genre) taken out and Nouvelle put in on its relation's model
    // (a group with its classes and parts).
    std::uint32_t CreerSubstitutAvecRessource(std::uint32_t Cours, TypeGenreRessource Genre, bool FairePlaceActif,
                                              std::uint32_t Duree, std::uint32_t Place,
                                              const TDomaine& SemainesPotentielles, const TDomaine& Semaines,
                                              std::uint32_t Salle, std::uint32_t Nouvelle, std::uint32_t Ancienne);
    // A substitute of Normal (its weeks SemainesNormal) made on Modele's place, length and resources on
    // Semaines, with the room treatment above and Normal's groups, classes and parts.
    std::uint32_t CreerSubstitutAvecRessources(std::uint32_t Normal, std::uint32_t Modele, bool FairePlaceActif,
                                               std::uint32_t Salle, const TDomaine& Semaines,
                                               const TDomaine& SemainesNormal);
    // A substitute on that week over the longest run of the course's places that its substitutes leave
    // uncovered (the earliest on a tie, the whole course when all are covered), free resources only.
    std::uint32_t CreerSubstitutSurPlacesLibres(std::uint32_t Cours, std::int32_t Semaine, bool FairePlaceActif);
    // The prepared temporary course Temporaire becomes a substitute of Cours at Place (room made on its
    // DomainePotentiel, Cours spared on Semaines); 0 when the creation failed.
    std::uint32_t CreerSubstitut(std::uint32_t& Cours, std::uint32_t Temporaire, const TDomaine& Semaines,
                                 bool FairePlaceActif, std::uint32_t Place);

private:
    template <class F> void Notifier(F&& Appel);
    void TraiterAbsenceAnnulation(bool Creer, std::uint32_t Cours, const TDomaine& Semaines,
                                  std::uint32_t Absence, bool PartieAbsente);
    void CouperAutour(bool Creer, std::uint32_t Cours, std::uint32_t Debut, std::int32_t Semaine,
                      std::uint32_t Fin);
    void RemplacerPlages(bool Creer, std::uint32_t Cours, std::uint32_t Absence, std::uint32_t Fin,
                         std::uint32_t Debut, const TDomaine& Semaines);
    bool SubstitutPartielPossible(std::uint32_t Cours, std::uint32_t Absence) const;
    // The substitute creations on a prepared copy of Modele (Preparer changes it; absent resources
    // leave it when SansAbsents); a substitute Cours gives up SemainesRemplacees to the new one.
    std::uint32_t CreerSubstitutPrepare(std::uint32_t Cours, std::uint32_t Modele, const TDomaine& Semaines,
                                        bool FairePlaceActif, std::uint32_t Duree, std::uint32_t Place,
                                        const TDomaine& SemainesPotentielles, const TDomaine& SemainesRemplacees,
                                        const std::function<void(std::uint32_t)>& Preparer, bool SansAbsents = true);
    bool NotificationsSuspendues() const;
    IResultat ReviserAnnulationsFairePlace(const TDomaine& Semaines);
    bool EstPareilAuModele(const TModeleSubstitutParSemaine& Modele, std::uint32_t Autre) const;

    std::vector<PAbonneEmploiDuTempsParSemaine> abonnes_;
    int niveauMiseAJour_ = 0;
    TDomaine semainesALiberer_{};
};

// Opens an update of the object and closes it on every exit.
class TGardeMiseAJourParSemaine {
public:
    explicit TGardeMiseAJourParSemaine(TEmploiDuTempsParSemaine& Edt)
        : edt_(Edt), exceptions_(std::uncaught_exceptions()) {
        edt_.DebuterMiseAJour();
    }
    // The close's failure is kept as the object's DernierResultat; what the table layer raises passes
    // on, unless another exception is already leaving the scope.
    ~TGardeMiseAJourParSemaine() noexcept(false) {
        if (std::uncaught_exceptions() > exceptions_) {
            try {
                edt_.TerminerMiseAJour();
            } catch (...) {
            }
        } else {
            edt_.TerminerMiseAJour();
        }
    }
    TGardeMiseAJourParSemaine(const TGardeMiseAJourParSemaine&) = delete;
    TGardeMiseAJourParSemaine& operator=(const TGardeMiseAJourParSemaine&) = delete;

private:
    TEmploiDuTempsParSemaine& edt_;
    int exceptions_;
};

// The union of the course's cancelled weeks and of the weeks its substitutes take over, in that slot.
TDomaine SemainesModifieesDeCours(int NumeroBase, std::uint32_t Cours);

// The overlap analyser's questions about cancelled and replaced courses answered by the per-week
// timetable of the current slot. Idempotent; run by the program's start-up.
void EnregistrerEmploiDuTempsParSemaine();
