// The course sheet's model: the selected courses of the current base, their common values (state,
// duration, weeks, flags) and their resources sorted into the sheet's six sections (rubriques):
// section 0 the courses, then one section per resource kind: teachers 1, groups 2, classes 3, class
// parts 4, rooms (and any other kind) 5.
//
// What the sheet needs of subsystems not built yet (the availabilities of resources, the occupation
// of the week's places by their courses, the council sheet window) is asked through
// TServicesFicheCours; an unregistered service adds nothing.
//
// Main thread only.
#pragma once
#include "core/Conteneurs.h"
#include "core/Domaine.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

inline constexpr int NombreRubriquesFicheCours = 6;
inline constexpr int RubriqueCoursFiche = 0;

// The section of a resource kind: kind k goes to section k + 1 for teachers, groups, classes and
// class parts; any other kind to section 5.
int RubriqueDeGenre(std::uint8_t Genre);

// One entry of a section: a course (section 0) or a resource; Numero 0 for an empty entry.
struct TEntreeRubrique {
    std::uint8_t Genre = 0; // the resource kind; 0 in section 0
    std::uint32_t Numero = 0;
    std::uint32_t Duree = 0; // in places
    bool Drapeau = false;    // only section 0 in display mode 0 carries it
    friend bool operator==(const TEntreeRubrique&, const TEntreeRubrique&) = default;
};

// Values per place of the week, in two arrays of 32-bit words (sized to the base's places of the
// week); their meaning belongs to the availability and occupation services that fill them.
struct TValeursParPlaceFiche {
    std::array<std::vector<std::uint32_t>, 2> Mots;
    void Initialiser(std::uint32_t Places);
    void Effacer();
};

// What the sheet reads of a course.
struct TLectureCoursFiche {
    std::uint8_t Etat = 0;
    std::uint8_t Etat2 = 0; // the second state (TousEtat2)
    std::uint32_t Duree = 0;
    TDomaine Domaine{}; // the course's weeks
    bool Drapeau1 = false;
};

class TypeFicheCours;

// Services of other subsystems; each may stay empty.
struct TServicesFicheCours {
    // Reads a course; false when it cannot be read. Empty: the course table's record (Etat, second state
    // EtatRepartition, Duree, weeks DomaineCours, flag Fractionnable).
    std::function<bool(std::uint32_t Cours, TLectureCoursFiche& Lecture)> LireCours;
    // The valid weeks of the current base. Empty: weeks 1 to 52.
    std::function<TDomaine()> SemainesValides;
    // Adds the availabilities of the course's resources over its effective weeks to the sheet's
    // Disponibilites.
    std::function<void(TypeFicheCours& Fiche, std::uint32_t Cours)> AjouterDisponibilitesCours;
    // Steps 1 and 2 of CalculerOccupation for one resource entry: its own occupation (locked and fixed
    // marks) into OccupationSemaine, and with Compter its counters and conflicts.
    std::function<void(TypeFicheCours& Fiche, const TEntreeRubrique& Entree, bool Compter)> OccuperRessource;
    // The open council sheet window redraws the sheet (RafraichirFicheCours).
    std::function<void(TypeFicheCours& Fiche)> RedessinerFicheConseils;
};
// Replaces the services (tests restore an empty set).
void EnregistrerServicesFicheCours(TServicesFicheCours Services);
const TServicesFicheCours& ServicesFicheCours();

class TypeFicheCours {
public:
    TypeFicheCours();

    // ---- Common values (read by the course windows) ----
    std::uint8_t Etat = 2;            // 2 when no course or any course in state 2, else the first course's
    std::uint32_t Duree = 0;          // total in places; PlacesParSequence of the current base when empty
    TDomaine Domaine{};               // union of the courses' weeks
    std::vector<std::uint32_t> Cours; // sorted
    TValeursParPlaceFiche DisponibilitesCourantes;
    TValeursParPlaceFiche OccupationSemaine;
    TValeursParPlaceFiche Disponibilites;
    bool GroupesCouvrantClasses = false;
    bool Drapeau1 = false;
    bool TousEtat2 = false;
    bool UnSeulCours = false;
    TDomaine DomaineDemande{}; // the week set given with the first course

    // Back to empty: state 2, duration PlacesParSequence, no weeks, empty sections, flags false.
    void Vider();
    // Selects a course (nothing when it cannot be read or is already selected): it joins Cours and
    // section 0, and each of its resources whose relation weeks meet Semaines and the valid weeks
    // joins its section with the course's duration.
    void AjouterCours(std::uint32_t NumeroCours, bool AvecActualisation, const TDomaine& Semaines);
    // Deselects a course (nothing when it is not selected): its entry and its resources' entries
    // leave the sections; the common values are those of the remaining courses (weeks: the union of
    // the remaining courses' weeks).
    void RetirerCours(std::uint32_t NumeroCours, bool AvecActualisation, const TDomaine& Semaines);
    bool ContientCours(std::uint32_t NumeroCours) const;
    // Availabilities of the selected courses, then with one course the occupation; the course table's
    // current record is kept.
    void Actualiser();
    // The occupation of the week's places by the sheet's resources and GroupesCouvrantClasses: true
    // only when section 2 holds exactly two groups whose components are exactly the sheet's class and
    // class-part entries.
    void CalculerOccupation();

    // ---- Sections ----
    int NombreEntrees() const;
    int NombreEntreesRubrique(int Rubrique) const;
    // Every entry, section by section.
    std::vector<TEntreeRubrique> Entrees() const;
    const std::vector<TEntreeRubrique>& EntreesRubrique(int Rubrique) const;
    // The position of the first entry of that resource in the section; -1 when none.
    int EntreeDeRessource(int Rubrique, std::uint8_t Genre, std::uint32_t Numero) const;
    // nullptr outside the section.
    const TEntreeRubrique* EntreeA(int Rubrique, int Position) const;
    // The flag is kept only for section 0 in display mode 0. Nothing for a section out of range.
    void AjouterEntree(int Rubrique, std::uint8_t Genre, std::uint32_t Numero, std::uint32_t DureeEntree,
                       bool Drapeau = false);
    void SupprimerEntree(int Rubrique, int Position);

    // The first entry naming a resource, sections 1 to 5 in order; false when none.
    bool PremiereRessource(TEntreeRubrique& Entree) const;
    // The first course of section 0 (0 when none) and its entry.
    std::uint32_t PremierCours() const;
    bool PremiereEntreeCours(TEntreeRubrique& Entree) const;

    // Adds every course of FicheCoursCourante to Fiche (without refresh), refreshes FicheCoursCourante
    // and, when Fiche's section 0 then holds more than one entry, replaces them by one empty entry.
    void ReprendreCours(TypeFicheCours& Fiche);
    // ReprendreCours, then in Fiche: later groups equal to an earlier one leave section 2; the class
    // and class-part entries after the first of sections 3 and 4 are regrouped (a class replaces its
    // parts, two related parts give their class) and added back.
    void RegrouperRessources(TypeFicheCours& Fiche);
    // The resource the displays should follow, for a display of kind GenreAffichage (a
    // TypeGenreRessource value, or any other value for a display of no kind): the previous one
    // while it is still an entry of the same kind, else the first entry of the display's kind (a
    // class part serves a class display; a class is the fall-back of a class-part display), else the
    // first resource of FicheCoursCourante; with no course, the previous one. Making it current and
    // telling the displays is the shell's.
    TGenreRessourceEtNumero ChoisirRessourceCourante(int GenreAffichage,
                                                     const TGenreRessourceEtNumero& Precedente) const;

private:
    // The relations of the course whose weeks meet Semaines and the valid weeks: (kind, resource).
    static std::vector<TGenreRessourceEtNumero> RessourcesDuCours(std::uint32_t NumeroCours,
                                                                  const TDomaine& Semaines);
    void RecalculerValeursCommunes();

    std::array<std::vector<TEntreeRubrique>, NombreRubriquesFicheCours> rubriques_;
};

// Reads a course as the sheet does (the registered reader, else the course table); false when it
// cannot be read.
bool LireCoursFiche(std::uint32_t NumeroCours, TLectureCoursFiche& Lecture);

// The course sheet of the course windows (created on first use).
TypeFicheCours& FicheCoursCourante();
// The display mode the sheet was last refreshed for (0 at start).
int ModeAffichageFicheCours();
// "The" sheet of a display mode: FicheCoursGlobale for modes 1, 3 and 4, else FicheCoursCourante.
TypeFicheCours& FicheCoursDeMode(int Mode);
// Stores the display mode, then has the open council sheet window redraw FicheCoursCourante.
void RafraichirFicheCours(int Mode);
// Frees FicheCoursCourante and forgets the display mode (the end of the program, tests).
void FinaliserFichesCours();

// The display options of the course sheet, kept whole by the user's preferences as 16 bytes: twelve
// one-byte switches, then a little-endian 32-bit percentage.
struct TOptionsFicheCours {
    std::array<std::uint8_t, 12> Interrupteurs{};
    std::int32_t Pourcentage = 0;
    friend bool operator==(const TOptionsFicheCours&, const TOptionsFicheCours&) = default;
};
inline constexpr int TailleOptionsFicheCours = 16;
// Every switch on but the tenth, percentage 100.
TOptionsFicheCours InitialiserOptionsFicheCours();
QByteArray OptionsFicheCoursEnOctets(const TOptionsFicheCours& Options);
// False (and Options unchanged) unless the block has exactly 16 bytes.
bool OptionsFicheCoursDepuisOctets(const QByteArray& Octets, TOptionsFicheCours& Options);
