// The working model of a complex course's precisions: one precision group per teacher relation of the
// course, each holding the course's resources precised for it (alone, shared along a partition, or split
// in halves), the rooms attached to each teacher and the resources placed in no group yet. It is read
// from and written back to the precision table (WinSaisiePrecision) and the teachers' relations (group
// name and subject); nothing is written before Enregistrer. The helpers that run one order of the
// precision table and the names of the parts generated for shared resources live here too.
//
// Every routine reads the tables of the current base slot and keeps their cursors.
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "model/cours/WinSaisiePrecision.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

// Raised while loading or editing a model.
class ExceptionPrecisions : public std::runtime_error {
public:
    explicit ExceptionPrecisions(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The formats of a precision entry (FormePrecision).
enum : std::uint8_t {
    FormePrecisionPrimaire = 0, // the group's teacher relation, or a room attached to it
    FormePrecisionDirecte = 1,  // the resource alone in the group
    FormePrecisionPartagee = 2, // shared between groups along a partition
    FormePrecisionRepartie = 3, // split between groups without a partition
};

// Values of PartitionsDesRessources for split resources.
inline constexpr std::int32_t PartitionRepartiePremierGenre = -1;
inline constexpr std::int32_t PartitionRepartieSecondGenre = -2;

// Flags of TPrecisionsCoursComplexe::Verifier.
enum : std::uint8_t {
    PrecisionsRessourcesLibres = 0x01,
    PrecisionsDirecteDansDeuxGroupes = 0x02,
    PrecisionsRepartieDansTropDeGroupes = 0x04,
    PrecisionsGenresRepartisMelanges = 0x08,
    PrecisionsFormesEnConflit = 0x10,
    PrecisionsCoursPartiel = 0x20,
    PrecisionsGroupesIncoherents = 0x40,
};

// A sorted set of relation numbers.
using TIndicesPrecisions = std::vector<std::uint32_t>;

struct TypePartiesGenerees {
    QString Nom;
    std::int32_t Classe = 0;       // the resource of the relation
    std::int32_t ValeurPartie = 0; // 0 unless given
    std::int32_t Matiere = 0;      // the subject, 0, or -3 .. -1 for the special parts
    std::int32_t Reserve = 0;
};

class TPrecisionsCoursComplexe;

class TGroupeDePrecision {
public:
    explicit TGroupeDePrecision(TPrecisionsCoursComplexe& precisions) : Precisions(&precisions) {}

    // GroupeExistant := the GROUPE named Nom whose components match the group, else 0; the matching
    // component of each shared or split relation is recorded.
    void ChercherGroupeExistant();

    TPrecisionsCoursComplexe* Precisions;
    TIndicesPrecisions RessourcesPrecisees;
    TIndicesPrecisions RessourcesPartagees;
    TIndicesPrecisions RessourcesReparties;
    QString Nom;
    std::uint32_t RelationProf = 0;
    QString LibelleGroupe;
    std::uint32_t GroupeExistant = 0;
    std::vector<TypePartiesGenerees> PartiesGenerees;
    // Relation -> the component of the existing group standing for it, or -1 - i for generated part i.
    std::map<std::uint32_t, std::int32_t> PartiesParRelation;
    std::map<std::uint32_t, std::int32_t> PartiesSpeciales;
};

class TPrecisionsCoursComplexe {
public:
    // The groups from the course's teacher relations on those weeks (at least 2). `relationsExclues`
    // (owned, may be empty) names relations that take no part in the grouping; a teacher relation it
    // maps to -1 may still be precised directly.
    TPrecisionsCoursComplexe(std::uint32_t cours, std::map<std::uint32_t, std::int32_t> relationsExclues,
                             const TDomaine& domaine);
    TPrecisionsCoursComplexe(const TPrecisionsCoursComplexe&) = delete;
    TPrecisionsCoursComplexe& operator=(const TPrecisionsCoursComplexe&) = delete;

    // Forgets every precision and distributes the resources by default.
    void Initialiser();
    // Reads the stored precisions; any inconsistency falls back to Initialiser.
    void Charger();
    // Writes the groups back (the teachers' group names and subjects, then the entries, none with
    // sansEntrees). All or nothing: a refused write leaves the base as it was and is answered.
    IResultat Enregistrer(bool sansEntrees);
    // Consistency flags (Precisions... bits); changes nothing.
    std::uint8_t Verifier() const;

    int NombreGroupes() const;
    int NombreProfs() const { return int(MatieresDesProfs.size()); }
    TGroupeDePrecision& Groupe(int i) { return *Groupes.at(std::size_t(i)); }
    const TGroupeDePrecision& Groupe(int i) const { return *Groupes.at(std::size_t(i)); }
    int IndiceGroupeDeProf(std::uint32_t relationProf) const;
    std::uint32_t MatiereDuGroupe(int i) const;
    void FixerGroupeUnique(std::uint8_t genre, bool autoriser);
    void ModifierMatiere(std::uint32_t relationProf, std::uint32_t matiere);
    void ModifierNom(int i, const QString& nom);
    void PermuterProfs(const std::vector<std::uint32_t>& profs);
    // Mode 1: alone in group i; 2: added to group i; 3 (or 0): taken out of group i.
    void PreciserDirectement(std::uint32_t relation, int i, std::uint8_t mode);
    void Partager(std::uint32_t relation, int i, bool ajouter);
    void Repartir(std::uint32_t relation, int i, bool ajouter);
    // 0 detaches the room.
    void AttacherSalle(std::uint32_t relationSalle, std::uint32_t relationProf);
    void Liberer(std::uint32_t relation);
    void GenererParties(std::uint32_t relation, std::uint8_t genre);
    // The course's relations of that kind and resource on the model's weeks, ascending.
    void RelationsDuCours(TypeGenreRessource genre, std::uint32_t ressource, TIndicesPrecisions& liste) const;

    std::uint32_t Cours;
    std::vector<std::unique_ptr<TGroupeDePrecision>> Groupes;
    int NombreGroupesVisibles = 2147483647;
    TIndicesPrecisions RessourcesLibres;
    std::map<std::uint32_t, std::int32_t> RelationsExclues;
    std::map<std::uint32_t, std::uint32_t> MatieresDesProfs;
    std::map<std::uint32_t, std::uint32_t> SallesDesProfs;
    TDomaine Domaine;
    std::map<std::uint32_t, QString> NomsRessources;
    std::map<std::uint32_t, std::int32_t> PartitionsDesRessources;

private:
    struct TRelationLue {
        std::uint32_t Numero;
        TypeGenreRessource Genre;
        std::uint32_t Ressource;
    };
    std::vector<TRelationLue> RelationsParGenre() const;
    // The relation belongs to the course (else the caller does nothing); raises for a class or part the
    // course reaches through one of its groups.
    bool RelationAdmise(std::uint32_t relation) const;
    bool DansUnGroupe(std::uint32_t relation) const;
    void RetirerDeTousLesGroupes(std::uint32_t relation);
    void ViderGroupes();
    std::uint32_t MatiereCours() const;
    std::uint32_t RessourceDeRelation(std::uint32_t relation) const;
    TypeGenreRessource GenreDeRelation(std::uint32_t relation) const;

    TIndicesPrecisions atteintesParGroupe_;
};

// Display helpers of the precision windows.
class TUtilPrecisions {
public:
    // The subject's code cut to 6 characters.
    static QString CodeMatiere(std::uint32_t matiere);
    // The label, or the code when asked and the label is empty.
    static QString LibelleMatiere(std::uint32_t matiere, bool codeSiVide);
    // Display order of kinds: groups 1, class parts 2, classes 3, rooms 4, teachers 5.
    static int RangGenre(TypeGenreRessource genre);
    // The name of a generated part from the base's naming settings.
    static void NomPartieGeneree(std::uint32_t classe, std::int32_t valeur, QString& s, const QString& nom,
                                 bool avecCode);
};

// The placement engine's distribution of a complex course's precisions (its distributor's mode and
// options): the distributor's result. The engine fills it at start-up; unset, nothing is distributed.
using TRepartitionCoursComplexe = std::function<std::uint8_t(TPrecisionsCoursComplexe& Precisions,
                                                             std::uint8_t Mode, std::uint8_t Options)>;
TRepartitionCoursComplexe& RepartitionCoursComplexe();

// ---- One order of the precision table, run locally (result code 0 on success) ----
// Creation on a model; the new entry is read back into `modele`.
std::int32_t CreerSaisiePrecision(TArticleSaisiePrecision& modele);
std::int32_t SupprimerSaisiePrecision(std::uint32_t numero);
// 138 when the (relation, group) entry is missing.
std::int32_t SupprimerSaisiePrecisionSiExiste(std::uint32_t relation, std::int32_t groupe);
// Creates or changes the (relation, group) entry; zero references get their defaults.
std::int32_t CreerOuModifierSaisiePrecision(TArticleSaisiePrecision modele);
std::int32_t ModifierPartitionSaisiePrecision(std::uint32_t numero, std::uint32_t partition);
std::int32_t ModifierMatiereSaisiePrecision(std::uint32_t numero, std::uint32_t matiere);
std::int32_t ModifierAlternanceSaisiePrecision(std::uint32_t numero, std::uint32_t alternance);
std::int32_t ModifierPonderationSaisiePrecision(std::uint32_t numero, std::uint32_t ponderation);
std::int32_t ModifierFormeSaisiePrecision(std::uint32_t numero, std::uint8_t forme);
