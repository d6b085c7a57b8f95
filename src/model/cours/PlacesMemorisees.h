// Trials on the timetable tables below the order layer: a course moved to see the consequences, a
// candidate course for a substitute, the temporary course of the per-week timetable. Records are
// written in memory only (no order, journal entry or notification) and are put back or deleted when
// the trial ends.
//
// - Remembered places: the place, state, period and placed weeks of a course before its first trial
//   move, one association per base slot (keyed by course record number, which only means something
//   in its slot), restored by RestaurerPlace.
// - Direct records: course and course-resource records created with a temporary negative Ident (-1,
//   -2, ... the first free one), so that they never meet a persistent Ident.
// - TGardeEssaiCours: while one is open, every course remembered and every direct record created is
//   noted; closing it (also on an exception) restores those courses and deletes those records, and
//   the scheduled save, backup and archive tasks stay suspended meanwhile, so trial state never
//   reaches the user's file.
//
// Everything works on the current base slot; cursors of the tables are kept unless said otherwise.
#pragma once
#include "core/Associations.h"
#include "core/Domaine.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinPerio.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/semaines/SemainesPlaces.h"

#include <cstdint>
#include <optional>
#include <vector>

// Place 0, Duree 0, SemaineAB, no week.
TPlaceEtDuree PlaceEtDureeParDefaut();

// Equal when Place, Duree and Periode are and the weeks are on 1..52; otherwise by Place, Duree,
// Periode, then weeks.
template <> struct TOrdre<TPlaceEtDuree> {
    static int Comparer(const TPlaceEtDuree& a, const TPlaceEtDuree& b) {
        if (a.Place != b.Place) return a.Place < b.Place ? -1 : 1;
        if (a.Duree != b.Duree) return a.Duree < b.Duree ? -1 : 1;
        if (a.Periode != b.Periode) return a.Periode < b.Periode ? -1 : 1;
        const TDomaine da = a.Domaine;
        const TDomaine db = b.Domaine;
        return TOrdre<TDomaine>::Comparer(da, db);
    }
};

// Course record number -> place and duration; unique keys; assigning the default value removes the
// key.
class TAssociationCardinalPlaceEtDuree : public TAssoc<quint32, TPlaceEtDuree> {
public:
    TAssociationCardinalPlaceEtDuree() : TAssoc(PlaceEtDureeParDefaut(), false, true) {}
    // Walk in increasing key order; false at the end, which resets the walk.
    bool Premier(quint32& Cle, TPlaceEtDuree& Valeur);
    bool Suivant(quint32& Cle, TPlaceEtDuree& Valeur);

private:
    std::optional<Curseur> curseur_;
};

// The same with several values per key (walked in value order).
class TMultiAssociationCardinalPlaceEtDuree : public TAssoc<quint32, TPlaceEtDuree> {
public:
    TMultiAssociationCardinalPlaceEtDuree() : TAssoc(PlaceEtDureeParDefaut(), false, false) {}
    bool Premier(quint32& Cle, TPlaceEtDuree& Valeur);
    bool Suivant(quint32& Cle, TPlaceEtDuree& Valeur);
    // Among the values of Cours, the first with this Place and Periode that has this Duree (its weeks
    // are added to Domaine) or a shorter Duree and exactly the weeks Domaine is removed (the walk
    // stops there); then (Place, Duree, Periode, Domaine) is added. Domaine answers the merged weeks.
    void AjouterZone(quint32 Cours, std::uint32_t Place, TypePeriodeCours Periode, std::int32_t Duree,
                     TDomaine& Domaine);

private:
    std::optional<Curseur> curseur_;
};

// The zones of each course kept by the evaluation of replacements.
class TZonesParCours : public TMultiAssociationCardinalPlaceEtDuree {};

// The remembered places of a slot (the current one when negative); created on first use.
TAssociationCardinalPlaceEtDuree& PlacesMemorisees(int NumeroBase = -1);
// Forgets every remembered place of every slot (tests), or of one slot.
void OublierPlacesMemorisees();
void OublierPlacesMemoriseesDeBase(int NumeroBase);
// A base read into a slot starts with nothing remembered there: the numbers of the base it replaces
// name other courses. Once per process.
void EnregistrerPlacesMemorisees();

// ---- Remembering (current course of COURS; the cursor stays on it) ----

// Remembers the course once (Place, Etat in Duree, Periode, DomaineCours), then sets Place, Etat and
// Periode; a placed state takes DomainePotentiel when no week is placed, an unplaced state empties
// DomaineCours. A parent's children follow with their own place (child period: 0 for 0 and 3, 1 for
// 1, else their own). False without a current course.
bool MemoriserEtModifierPlace(TypeEtatCours Etat, std::uint32_t Place, TypePeriodeCours Periode);
// Writes back and forgets the remembered values of the current course (and of a parent's children).
bool RestaurerPlace();

// ---- Direct records ----

// The children of a parent course in the order of the parent/child relation's index.
void ListerCoursFils(std::uint32_t Pere, std::vector<std::uint32_t>& Liste);
// The buffer of RELATIONCOURSRESSOURCE stored as a new record with a temporary Ident (false when the
// table refuses it).
bool CreerRelationDirecte();
bool AjouterRelationDirecte(std::uint32_t Cours, std::uint32_t Ressource, TypeGenreRessource Genre,
                            const TDomaine& Semaines);
// For the current relation when it links a group: a relation on the same weeks to each class and
// class part of the group that the course lacks; false after the first refused one.
bool AjouterComposantesDirectes();
// The buffer of COURS stored as a new record with a temporary Ident; its CoursPere is itself.
bool CreerCoursDirect();
// Every resource relation of the course (whatever its weeks), then the course.
void SupprimerCoursDirect(std::uint32_t Cours);
void SupprimerRelationDirecte(std::uint32_t Relation);
// Every relation of the course whose resource is in the set of its kind.
void RetirerRelationsDeRessources(std::uint32_t Cours, const TypeIndicesParGenreRessource& Ressources);
// The relation; for a group also the course's relations to its classes and class parts, for a class
// or class part also those to the groups holding it.
void SupprimerRelationEtLiees(std::uint32_t Relation);

// The course a substitute is made from: 0 for a parent model. A default course record with the
// model's status (2 when 0 or no model), unplaced, period 2, week choice 3, the given length and
// potential weeks, the model's subject, site and weighting; the model's relations meeting Semaines are
// copied onto it with SemainesPotentielles. The new course is current.
std::uint32_t CreerCoursTemporaire(std::uint32_t Modele, const TDomaine& Semaines, std::uint32_t Duree,
                                   const TDomaine& SemainesPotentielles);
void SupprimerCoursTemporaire(std::uint32_t Cours);

// ---- The trial guard ----

class TGardeEssaiCours {
public:
    TGardeEssaiCours();
    ~TGardeEssaiCours();
    TGardeEssaiCours(const TGardeEssaiCours&) = delete;
    TGardeEssaiCours& operator=(const TGardeEssaiCours&) = delete;

    // A trial is open (scheduled saves must not run).
    static bool EssaiEnCours();

    // What the free functions above report while the guard is the innermost one.
    void NoterCoursMemorise(int Slot, std::uint32_t Cours);
    void NoterCoursDirect(int Slot, std::uint32_t Cours, std::uint32_t Ident);
    void NoterRelationDirecte(int Slot, std::uint32_t Relation, std::uint32_t Ident);
    static TGardeEssaiCours* Courante();

private:
    struct TNote {
        int Slot;
        std::uint32_t Numero;
        std::uint32_t Ident;
    };
    std::vector<TNote> memorises_, cours_, relations_;
    TGardeEssaiCours* precedente_;
    bool suspendu_ = false;
};
