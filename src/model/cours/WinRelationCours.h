// The parent/child course relation RELATIONCOURS of one base: one record per link between a parent
// course and one of its child courses.
//
// Invariants the rest of the timetable relies on:
// - both courses of a record exist (the load checkers report a missing parent and delete a record
//   whose child is missing);
// - a course is never its own parent (CreerRelationCours refuses it);
// - a child has exactly one record (index 3 refuses a second parent);
// - the child's `CoursPere` in COURS (memory only) equals the record's parent: the table writes it
//   after loading and after each write of a record, and answers the course table's PereDeCoursFils.
// `Parente` of the courses is kept by the writers of the timetable, not by this table.
//
// Deleting a course (registry of dependants, EnregistrerRelationCours): a parent course that still has
// children is refused (107), and every record that names a deleted course goes.
#pragma once
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleRelationCours {
    std::uint32_t Ident;
    std::uint32_t NumeroCoursPere;
    std::uint32_t NumeroCoursFils;
};

inline constexpr std::uint32_t TailleArticleFichierRelationCours = 12;

std::shared_ptr<const TDescriptionTable> DescriptionRelationCours();

// Indexes: 2 (NumeroCoursPere, NumeroCoursFils), 3 (NumeroCoursFils, unique).
class TNetRelationCours : public TNetTableEntite<TArticleRelationCours> {
public:
    explicit TNetRelationCours(INetBaseTables& base, int slot = -1);
    ~TNetRelationCours() override;

    // The reader of files older than 14.0.99 has the same layout (TNetRelationCoursAvant1500).
    static std::unique_ptr<TNetRelationCours> CreerTableRelationCours(INetBaseTables& base,
                                                                      const TypeVersion& version, int slot);
    static void InitialiserArticleRelationCours(TArticleRelationCours& article);
    static std::uint32_t TailleArticlesRelationCours(std::uint32_t n) {
        return n * sizeof(TArticleRelationCours);
    }

    // The record (Pere, Fils) exists; it becomes the current record.
    bool RelationCoursExiste(std::uint32_t pere, std::uint32_t fils);
    // The parent of `cours`, or `cours` itself when it has none. Cursor preserved.
    std::uint32_t CoursPereDe(std::uint32_t cours) const;
    // 2 when the course has a parent; otherwise 1 when it has a child, else 0.
    std::uint8_t ParenteSelonRelations(std::uint32_t cours) const;
    // The same from the parent (CoursPereDe) and the number of children of `cours`.
    static std::uint8_t ParenteDe(std::uint32_t cours, std::uint32_t pere, std::size_t nombreFils) {
        if (pere != cours) return 2;
        return nombreFils > 0 ? 1 : 0;
    }
    // The children of `pere` in index-2 order (child number). Cursor preserved.
    std::vector<std::uint32_t> CoursFilsDe(std::uint32_t pere) const;
    int NombreCoursFilsDe(std::uint32_t pere) const;
    // Makes the parent of `fils` the current course of COURS and answers whether it exists; false
    // when `fils` has no parent. The cursor of this table is preserved.
    bool PositionnerSurCoursPere(std::uint32_t fils);

    // Creates the record (Pere, Fils) and writes Pere into the child's CoursPere. False, with nothing
    // written, when either course is not live, when Pere = Fils, or when the child already has a
    // parent.
    bool CreerRelationCours(std::uint32_t pere, std::uint32_t fils);

    // Calls traitement once per child of `pere`, in index-2 order, with the child current in COURS and
    // its record current here, until it answers true; answers the last answer (false without child).
    // The next record is taken before each call, so a treatment may delete the current record. Both
    // cursors are restored at the end.
    bool ParcourirCoursFils(std::uint32_t pere, const std::function<bool()>& traitement);

    // The trace of the current record: "RelationCours" padded on the left to `largeur`, then for a
    // non-empty set " :" and each member of `champs` (bit 0 "N°%d;", 1 "Ident = %d;", 2 "Cours père =
    // %d;", 3 "Cours fils = %d;", courses as Idents with avecIdent), then the suffix after a blank.
    QString TracerRelationCours(std::uint8_t champs, const QString& suffixe, int largeur, bool avecIdent);

protected:
    IResultat FaireApresChargementArticle(const unsigned char* fichier, std::uint32_t numero,
                                          unsigned char* memoire) override;
    void ApresModificationArticle(EGenreModification genre, std::uint32_t numero) override;

private:
    // The child's CoursPere := pere, written in place (memory only, no command).
    void EcrireCoursPere(std::uint32_t fils, std::uint32_t pere);

    TInscriptionSlot<TNetRelationCours> inscription_;
};

extern THandlesTable<TNetRelationCours> HandlesRelationCours;
// The table of the current base slot; nullptr when that slot has none.
TNetRelationCours* RelationCoursBaseCourante();
TNetRelationCours* TableRelationCours(INetBaseTables& base);

// On the current base slot (a course is its own parent, and has no child, without the table).
std::uint32_t CoursPereDe(std::uint32_t cours);
std::uint8_t ParenteSelonRelations(std::uint32_t cours);
int NombreCoursFilsDe(std::uint32_t cours);
bool CreerRelationCours(std::uint32_t pere, std::uint32_t fils);
bool ParcourirCoursFils(std::uint32_t pere, const std::function<bool()>& traitement);

// The table's creation, its answer to the course table (PereDeCoursFils), its merge rule and its
// rules of dependants for a deleted course. Idempotent; run by the program's start-up.
void EnregistrerRelationCours();
