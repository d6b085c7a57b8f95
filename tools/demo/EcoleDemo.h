// A demo school built only through the program's orders, the same on every run for the same seed and
// sizes: the establishment and the information record (school year, half-board and free half-days), a
// calendar in terms, levels, disciplines and the subjects of each, teachers, classes with their levels,
// partitions and class parts, the students' reference data (towns, countries, MEFs, statuses, regimes,
// origins, leaving reasons) and the students with their class, one part of each partition of their class, and
// a delegate per class; then the courses of every class on the school's weeks (some on alternate weeks),
// with their teacher and class or class parts, and parent courses split into child courses over the
// parts of a partition; rooms of several kinds (classrooms, laboratories, gymnasiums, computer and
// arts rooms) with their capacities, the laboratories and the gymnasiums each gathered in a room group;
// groups of two classes of a level, taught Latin together. Every course has a room of the kind its
// subject wants (a language course a room per language). Courses are placed only where none of their
// teachers, classes (a group takes its classes, a class part its class) and rooms is already taken on
// one of their weeks; a course that finds no such place is left unplaced, with its rooms.
#pragma once
#include <QtCore/QString>
#include <cstdint>
#include <vector>

// The same sequence on every run and every platform for the same seed.
class TAleaDemo {
public:
    explicit TAleaDemo(std::uint64_t graine) : etat_(graine) {}
    std::uint32_t Suivant() {
        etat_ = etat_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(etat_ >> 33);
    }
    int Entre(int bas, int haut) { return bas + int(Suivant() % std::uint32_t(haut - bas + 1)); }
    template <class T, std::size_t N> const T& Parmi(const T (&liste)[N]) { return liste[Suivant() % N]; }
    template <class T> const T& Parmi(const std::vector<T>& liste) { return liste[Suivant() % liste.size()]; }

private:
    std::uint64_t etat_;
};

struct TTaillesEcoleDemo {
    int Classes = 30;
    int Professeurs = 60;
    int Matieres = 25;
    int Eleves = 800;
    std::uint64_t Graine = 20260901;
};

// What was made, by record number of the slot's tables.
struct TEcoleDemo {
    std::vector<std::uint32_t> Classes;
    std::vector<std::uint32_t> Partitions;
    std::vector<std::uint32_t> PartiesDeClasse;
    std::vector<std::uint32_t> Professeurs;
    std::vector<std::uint32_t> Disciplines;
    std::vector<std::uint32_t> Matieres;
    std::vector<std::uint32_t> Niveaux;
    std::vector<std::uint32_t> Villes;
    std::vector<std::uint32_t> Pays;
    std::vector<std::uint32_t> Eleves;
    std::vector<std::uint32_t> CoursSimples;
    std::vector<std::uint32_t> CoursPeres;
    std::vector<std::uint32_t> CoursFils;
    std::vector<std::uint32_t> PeresDesFils; // the parent of each of CoursFils, in the same order
    std::vector<std::uint32_t> RelationsCoursRessource;
    std::vector<std::uint32_t> Salles;          // single rooms, members of room groups included
    std::vector<std::uint32_t> GroupesDeSalles; // room groups
    std::vector<std::uint32_t> Groupes;         // groups of students
};

// Fills the open base of the current slot. A refused order raises EResultat with its result.
TEcoleDemo GenererEcoleDemo(const TTaillesEcoleDemo& Tailles);

// The timetable limits of a demo school, set through the program's orders on the open base of the
// current slot, the same for the same school: per teacher, a daily maximum of six hours, and in turn at
// most four worked mornings, one guaranteed free day, two days starting late; per class, at most seven
// hours a day and four a morning; for every class, its first two subjects never in the same half-day;
// a morning break that every course keeps off.
// Courses already placed are left as they stand.
void PoserContraintesDemo(const TEcoleDemo& Ecole);

// A new base at Fichier in slot 0 of the program's bases, filled, saved and closed. The program's
// start-up (DemarrerProgramme, InitialiserBasesProgramme) has run. An existing file is refused
// (EResultat) and left alone; a school that fails half-way leaves no file of that name behind.
TEcoleDemo CreerEcoleDemo(const QString& Fichier, const TTaillesEcoleDemo& Tailles);
