// The annual timetable of a resource: for each week of the year and each place of the grid, what
// occupies the resource there and whether it is unavailable. It is computed on demand from the courses,
// their course-resource relations and the availabilities of the current base slot.
//
// A cell is 32 bits: the occupant in bits 0..23 (a course's record number, 0xFFFFFF when several
// different courses meet there, 0 when free; in counting mode the number of courses) and flags in bits
// 24..30 (24 half covered by kinds 3/4, 25 kind 4, 26 kind 3, 27 uniform, 28 wish, 29 soft, 30 hard
// unavailability); bit 31 is never used.
//
// Two shapes: the annual grid (row 0 sums up the year, rows 1..52 are the weeks) and the simple grid
// (one row for weeks A and one for weeks B, or a single row). Reads outside a grid give 0 and writes
// outside it are ignored.
#pragma once
#include "core/Domaine.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>
#include <vector>

inline constexpr std::uint32_t MasqueOccupantCellule = 0x00FFFFFFu;
inline constexpr std::uint32_t MasqueIndicateursCellule = 0x7F000000u;
inline constexpr std::uint32_t OccupantMultiple = 0x00FFFFFFu;
inline constexpr std::uint32_t BitCelluleDemiEntiere = 0x01000000u; // 24
inline constexpr std::uint32_t BitCelluleGenre4 = 0x02000000u;      // 25
inline constexpr std::uint32_t BitCelluleGenre3 = 0x04000000u;      // 26
inline constexpr std::uint32_t BitCelluleUniforme = 0x08000000u;    // 27
inline constexpr std::uint32_t BitCelluleVoeu = 0x10000000u;        // 28 GD_Voeu
inline constexpr std::uint32_t BitCelluleSouple = 0x20000000u;      // 29 GD_IndisponibiliteSouple
inline constexpr std::uint32_t BitCelluleDure = 0x40000000u;        // 30 GD_IndisponibiliteDure

// The low 24 bits and bits 24..30 (left in place).
void SeparerValeurPlace(std::uint32_t Valeur, std::uint32_t& Occupant, std::uint32_t& Indicateurs);

// Row 0: weeks A, row 1: weeks B (the base's frequency week sets 1 and 2).
struct TypeSimpleZEFRessource {
    std::vector<std::uint32_t> Lignes[2];
};

// 53 rows of NombrePlacesGrille cells: row 0 the year, rows 1..52 the weeks.
class TZeFAnnuel {
public:
    // NombrePlaces 0: the current base's number of places.
    explicit TZeFAnnuel(std::uint32_t NombrePlaces = 0);
    virtual ~TZeFAnnuel() = default;

    std::uint32_t NombrePlacesGrille() const { return nombrePlaces_; }
    // 0 when Semaine > 52 (or negative) or Place >= NombrePlacesGrille.
    std::uint32_t Valeur(int Semaine, std::uint32_t Place) const;
    void Affecter(int Semaine, std::uint32_t Place, std::uint32_t Valeur);
    std::uint32_t Occupant(int Semaine, std::uint32_t Place) const {
        return Valeur(Semaine, Place) & MasqueOccupantCellule;
    }
    std::uint32_t Indicateurs(int Semaine, std::uint32_t Place) const {
        return Valeur(Semaine, Place) & MasqueIndicateursCellule;
    }
    void AffecterOccupant(int Semaine, std::uint32_t Place, std::uint32_t Occupant);
    void AffecterIndicateurs(int Semaine, std::uint32_t Place, std::uint32_t Indicateurs);
    // The PlacesParJour cells of day Jour of row Semaine into Tampon (nothing when null); cells outside
    // the grid read 0.
    void CopierPlaces(int Semaine, std::uint32_t Jour, std::uint32_t PlacesParJour, std::uint32_t* Tampon) const;
    // -1 empties every row, 0..52 that row, any other value nothing.
    virtual void Vider(int Semaine);

private:
    std::uint32_t nombrePlaces_;
    std::vector<std::uint32_t> cellules_; // 53 rows
};

class TZeFAnnuelRessource : public TZeFAnnuel {
public:
    explicit TZeFAnnuelRessource(bool AvecSubstituts, std::uint32_t NombrePlaces = 0);

    bool Compter = false;
    const bool AvecSubstituts;
    TypeGenreRessource Genre = TypeGenreRessource::Professeur;
    std::uint32_t Ressource = 0; // the last resource filled, 0: none
    std::uint32_t NombreRessources = 0;

    // Inherited, then the counters and the last resource cleared.
    void Vider(int Semaine) override;
    // Courses and availabilities of the resource (and of its linked resources with AvecLiees) on the
    // weeks of Domaine; CoursExclu (0: none) is left out; with SeulementPeriodeAffichee the courses
    // outside the displayed period are left out.
    void Remplir(TypeGenreRessource Genre, std::uint32_t Ressource, bool AvecLiees, const TDomaine& Domaine,
                 std::uint32_t CoursExclu, bool SeulementPeriodeAffichee);
    // Remplir for the current record of the kind's table.
    void RemplirCourante(TypeGenreRessource Genre, bool AvecLiees, const TDomaine& Domaine,
                         std::uint32_t CoursExclu);
    void RemplirCours(TypeGenreRessource Genre, std::uint32_t Ressource, bool AvecLiees,
                      const TDomaine& Domaine, std::uint32_t CoursExclu, bool SeulementPeriodeAffichee);
    void RemplirDisponibilites(TypeGenreRessource Genre, std::uint32_t Ressource, bool AvecLiees,
                               const TDomaine& Domaine);

    // The annual rows of Domaine merged into rows A and B.
    void VersGrilleSimple(TypeSimpleZEFRessource& Grille, const TDomaine& Domaine) const;
    // The weeks of Domaine that are not holiday weeks merged into one row of NombrePlacesGrille cells.
    void VersLigne(std::vector<std::uint32_t>& Ligne, const TDomaine& Domaine) const;

private:
    void Noter(TypeGenreRessource Genre, std::uint32_t Ressource);
    void RemplirCoursDUneRessource(TypeGenreRessource Genre, std::uint32_t Ressource, const TDomaine& Domaine,
                                   std::uint32_t CoursExclu, bool SeulementPeriodeAffichee);
    void RemplirDisponibilitesDUneRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                            const TDomaine& Domaine);
    void FusionnerSemaines(std::vector<std::uint32_t>& Ligne, int Semaine, bool Premiere) const;
};

// ---- Simple grids (sized by the current base's grid) ----
void InitialiserGrilleSimple(TypeSimpleZEFRessource& Grille);
void ViderGrilleSimple(TypeSimpleZEFRessource& Grille);
void EffacerGrilleSimple(TypeSimpleZEFRessource& Grille);
void CopierGrilleSimple(const TypeSimpleZEFRessource& Source, TypeSimpleZEFRessource& Destination);
// Zeroes Grille, then merges in, for the resource and each linked resource, a grid of its courses and
// availabilities (counting with Compter, when the walk hands a count above 1, or for the rooms of a room
// group).
void RemplirGrilleSimple(TypeGenreRessource Genre, std::uint32_t Ressource, bool Compter, const TDomaine& Domaine,
                         bool AvecSubstituts, TypeSimpleZEFRessource& Grille);
void RemplirGrilleSimpleCourante(TypeGenreRessource Genre, bool Compter, const TDomaine& Domaine,
                                 bool AvecSubstituts, TypeSimpleZEFRessource& Grille);
void FusionnerGrilles(bool Compter, const TypeSimpleZEFRessource& Source, TypeSimpleZEFRessource& Destination);
void FusionnerIndicateurs(const TypeSimpleZEFRessource& Source, TypeSimpleZEFRessource& Destination,
                          bool AvecOccupants, bool SoupleCommeDure);
// False when some row and place holds two different non-zero occupants.
bool SontCompatibles(const TypeSimpleZEFRessource& A, const TypeSimpleZEFRessource& B);
// Each cell keeps bits 24, 25, 26, 29 and 30 only, and becomes 0 when all five are set.
void GarderIndisponibilites(TypeSimpleZEFRessource& Grille);

// ---- Place bit sets and single rows (sized by the current base's grid) ----
struct TypeEnsemblePlacesAB {
    std::vector<std::uint32_t> Mots[2]; // NombrePlaces div 32 + 1 words each
};
void AllouerEnsemblePlaces(TypeEnsemblePlacesAB& Ensemble);
void LibererEnsemblePlaces(TypeEnsemblePlacesAB& Ensemble);
void EffacerEnsemblePlaces(TypeEnsemblePlacesAB& Ensemble);
void CopierEnsemblePlaces(const TypeEnsemblePlacesAB& Source, TypeEnsemblePlacesAB& Destination);
void AllouerLigneSimple(std::vector<std::uint32_t>& Ligne);
void LibererLigneSimple(std::vector<std::uint32_t>& Ligne);
void EffacerLigneSimple(std::vector<std::uint32_t>& Ligne);

// ---- Cell combinations of the grid prints ----
std::uint32_t CombinerIndicateurs(std::uint32_t A, std::uint32_t Cellule, bool Uniforme);
std::uint32_t CombinerIndicateursImpression(std::uint32_t A, std::uint32_t Cellule, bool Entier);
std::uint32_t RetirerIndicateurs(std::uint32_t A, std::uint32_t Cellule, bool Entier);
std::uint32_t OterIndicateurs(std::uint32_t A, std::uint32_t Cellule, bool Uniforme);
std::uint32_t AjouterOccupant(std::uint32_t A, std::uint32_t Cellule);
void ComposerCellule(std::uint32_t Occupant, bool Voeu, std::uint32_t Indicateurs, std::uint32_t& Cellule);
// The flags, bit 28 and the occupant; answers bit 28.
bool SeparerCellule(std::uint32_t Cellule, std::uint32_t& Indicateurs, bool& Voeu, std::uint32_t& Occupant);
