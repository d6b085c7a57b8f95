// One optimisation test of the benchmark: the optimiser run once on the current base (for the whole base
// or the courses of one teacher or class) with given parameters, statistics engine and time limit; its
// log written into the results logger, its progress calls into the messages logger and an elapsed-time
// counter into the counter logger. The benchmark window owns one and starts it.
#pragma once
#include "engine/WinPiloteOptimisation.h"
#include "engine/WinStatistiques.h"
#include "io/optimisation/JournalOptimisation.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QStringList>
#include <chrono>
#include <functional>
#include <vector>

class TLogger;

// The resources a statistics set holds (teachers, groups, classes, class parts, rooms; each kind's
// default resource left out) as a log's resource block shows them: their first thirteen figures, their
// score by the engine, and their normal teaching courses (not parents) with absolute place, length and
// periodicity, as the base holds them now.
std::vector<TRessourceEtatLog> EtatRessourcesLog(const TAssociationRessourceStats& Stats, TMoteurStatistiques& Moteur);

// The optimiser of the benchmark: each submitted improvement is counted and written to the results
// logger (its section when validated, a comment line otherwise).
class THackedOptimiseurZEF : public TOptimiseurZEF {
public:
    explicit THackedOptimiseurZEF(IProgressionOptimiseur* Progression);

    TLogger* LoggerResultats; // not owned; the null logger until the run sets it
    std::uint32_t Compteur = 0;

    // Section "global" from the optimiser's starting statistics.
    void EcrireEtatDepart();
    bool Accepter(const EnsembleCardinal& Ensemble) override;

private:
    void Emettre(TEcrivainJournalOptimisation& Ecrivain);
};

class TTestOptim : public IProgressionOptimiseur {
public:
    TTestOptim();

    void AffecterLoggerMessages(TLogger* Logger) { loggerMessages_ = Logger; }
    void AffecterLoggerCompteur(TLogger* Logger) { loggerCompteur_ = Logger; }
    void AffecterLoggerResultats(TLogger* Logger) { loggerResultats_ = Logger; }

    // One run: teachers (Professeur) or classes (Classe) of the whole base (Ressource 0) or of one resource;
    // any other kind does nothing. A limit of 0 is no limit: only Interrompre stops the run.
    void Lancer(TypeGenreRessource Genre, std::uint32_t Ressource, std::chrono::milliseconds DureeMax);
    // The running optimisation stops at its next interruption check.
    void Interrompre() { InterruptionDemandee = true; }
    // The choices of the single-base page: "Tous" (0), then each teacher but the default and the
    // undesignated one, as "name first-name" with its record number, in the teachers' name order.
    void ListerRessources(QStringList& Noms, std::vector<std::uint32_t>& Numeros) const;
    // Section "infosbase" of the current base.
    void EcrireInfosBase();

    // The optimiser's calls.
    bool EstInterrompu() override;
    void AfficherEtape(const QString& Texte) override;
    void DefinirMaximum(std::int32_t Maximum) override;
    void PositionnerProgression(std::int32_t Position) override;
    void AvancerProgression(std::int32_t Pas) override;
    void SignalerActivite() override;

    TMoteurStatistiques* Moteur = nullptr; // the run's engine, not owned (the base's when unset)
    TypeBlocPreferencesStatistiques Parametres{};
    std::uint32_t NombreAppels = 0;
    bool InterruptionDemandee = false;
    TypeGenreRessource GenrePortee = TypeGenreRessource::Professeur;
    std::uint32_t RessourcePortee = 0;
    // The clock, replaceable in tests.
    std::function<std::chrono::steady_clock::time_point()> Maintenant = [] { return std::chrono::steady_clock::now(); };

private:
    void Message(const QString& Ligne);

    TLogger* loggerMessages_;
    TLogger* loggerCompteur_;
    TLogger* loggerResultats_;
    std::chrono::steady_clock::time_point debut_{};
    std::chrono::milliseconds dureeMax_{0};
};
