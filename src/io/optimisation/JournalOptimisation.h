// The optimisation benchmark's log: the in-memory model of one loaded log (`TBlobOptimisation`: header,
// grid and optimisation parameters, course-resource and class-part relations, and per step the course
// places, resource statistics and scores), the writer of its sections as text lines, and the reader.
//
// The file is Windows-1252 text, lines ended by CR LF, sections "[entete", "[infosbase", "[global",
// "[amelioration" closed by "]". Scores are written with a decimal comma (the French workstations the
// format was made on) whatever the locale, and read with either a comma or a point.
#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

// A resource: kind (0 teacher, 1 group, 2 class, 3 class part, 4 room) and record number.
using TRessourceLog = std::pair<std::uint8_t, std::uint32_t>;

struct TypeTOCours {
    std::int32_t Cours = -1;
    std::uint32_t Place = 0;
    std::uint32_t Duree = 0;
    std::uint32_t Periode = 0;
};

// The places of the courses in one step, in creation order, one record per course.
class TOClassTableCours {
public:
    const TypeTOCours* Chercher(std::int32_t Cours) const;
    // The existing record of the course, unchanged, or the new one.
    const TypeTOCours& AjouterOuTrouver(const TypeTOCours& Valeurs);
    // (-1, 0, 0, 0) for a course the table does not hold.
    TypeTOCours LireCours(std::int32_t Cours) const;
    // Each record of Source overwrites the one of its course, or is added.
    void Fusionner(const TOClassTableCours& Source);
    void Vider();
    std::size_t Nombre() const { return ordre_.size(); }

private:
    std::vector<TypeTOCours> ordre_;
    std::map<std::int32_t, std::size_t> index_;
};

// The first thirteen 32-bit fields of a resource's statistics record.
using TStatistiquesLog = std::array<std::uint32_t, 13>;

struct TParametresGenreOptimisation {
    std::uint32_t PoidsDemiJoursLibres = 0, PoidsTrous = 0, PoidsCoursIsoles = 0;
    std::uint8_t IgnorerEquite = 0, MaxUnJourLibre = 0, MinimiserDemiJoursLibres = 0;
};

class TBlobScores {
public:
    std::map<TRessourceLog, double> Scores;
    // The class parts of each class of the log (not owned; null until the log sets it).
    const std::multimap<std::uint32_t, std::uint32_t>* ClassesParties = nullptr;

    double Score(const TRessourceLog& R) const;
    // A class counts twice and each of its parts once.
    double ScoreLineaire(const TRessourceLog& R) const;
    double ScoreQuadratique(const TRessourceLog& R) const;
    double SommeLineaire(std::uint8_t Genre) const;
    double SommeQuadratique(std::uint8_t Genre) const;
};

struct TEtapeOptimisation {
    TOClassTableCours Cours;
    std::map<TRessourceLog, TStatistiquesLog> Statistiques;
    TBlobScores Scores;
};

class TBlobOptimisation {
public:
    // The steps' scores point at this log's class parts: a log is not copied.
    TBlobOptimisation() = default;
    TBlobOptimisation(const TBlobOptimisation&) = delete;
    TBlobOptimisation& operator=(const TBlobOptimisation&) = delete;

    QStringList Entete;
    std::set<std::tuple<std::uint8_t, std::uint32_t, std::uint32_t>> RelationsCours; // kind, resource, course
    std::multimap<std::uint32_t, std::uint32_t> ClassesParties;                      // class -> part
    std::vector<TEtapeOptimisation> Etapes;
    std::uint32_t PlacesParSequence = 0, PlacesParJour = 0, NombreJours = 0;
    // Per resource kind; the log carries the teachers' and the classes' blocks.
    std::array<TParametresGenreOptimisation, 5> Parametres{};

    void Vider();
    void AjouterEtape(const TOClassTableCours& Cours,
                      const std::map<TRessourceLog, TStatistiquesLog>& Statistiques,
                      const TBlobScores& Scores);
    // A part belongs to one class: a second class for the same part is refused.
    void AjouterClassePartie(std::uint32_t Classe, std::uint32_t Partie);
    std::uint32_t ClasseDePartie(std::uint32_t Partie) const;
    std::vector<std::uint32_t> PartiesDeClasse(std::uint32_t Classe) const;
    // A class part's course is its class's too, when the class is known by then.
    void AjouterRelation(const TRessourceLog& Ressource, std::uint32_t Cours);
    std::vector<std::uint32_t> CoursDeRessource(const TRessourceLog& Ressource) const;
    std::size_t NombreEtapes() const { return Etapes.size(); }
    std::size_t NombreRessources() const;
    std::size_t NombreRessourcesDeGenre(std::uint8_t Genre) const;
};

// ---- Writing ----

// One resource as a resource block shows it.
struct TRessourceEtatLog {
    TRessourceLog Ressource;
    TStatistiquesLog Statistiques{};
    double Score = 0;
    std::vector<TypeTOCours> Cours; // normal teaching courses, not parents, in the base's relation order
};

// The lines of a log, appended as the run goes (the memo of the results logger).
class TEcrivainJournalOptimisation {
public:
    QStringList Lignes;

    void EcrireEntete(const QString& CheminBase, const QString& MoteurStatistiques,
                      const TParametresGenreOptimisation& Profs, const TParametresGenreOptimisation& Classes);
    // Parametres: w0, w4, w8, b20, b22, b21, w48, w52, w56, b68, b70 of the run.
    void EcrireInfosBase(
        std::uint32_t PlacesParSequence, std::uint32_t PlacesParJour, std::uint32_t NombreJours,
        const TParametresGenreOptimisation& Profs, const TParametresGenreOptimisation& Classes,
        const std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>& ClassesEtParties);
    void EcrireEtatDepart(const std::vector<TRessourceEtatLog>& Ressources);
    void EcrireAmelioration(std::uint32_t Numero, bool Validee,
                            const std::vector<TRessourceEtatLog>& Ressources);
    // Windows-1252, CR LF after every line.
    QByteArray Octets() const;

private:
    void EcrireBlocRessources(std::vector<TRessourceEtatLog> Ressources);
};

// The score's text: shortest general form, at most 15 significant digits, decimal comma.
QString TexteScoreLog(double Score);

// ---- Reading ----

// Empties the blob, then fills it from the log's bytes (Windows-1252).
void LireJournalOptimisation(const QByteArray& Octets, TBlobOptimisation& Blob);
// A file that cannot be opened reads as a log without any step.
void LireFichierJournalOptimisation(const QString& Fichier, TBlobOptimisation& Blob);
