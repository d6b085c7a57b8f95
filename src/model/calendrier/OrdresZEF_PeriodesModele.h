// The periods a calendar gets from its model (period module, 67): three terms and their pairs, two
// half-years, or one period per school week, each with its alternation and its relation in the
// calendar; and the update of one generated weekly period after the holiday weeks or the week
// frequencies changed.
//
// Built-in alternations (terms, half-years) are found by their role, whatever the language of their
// codes. Existing periods (same week set and label) and alternations (same code or role) are updated,
// not created again, so running a model twice changes nothing more. The whole order runs in one
// transaction: a failing sub-order undoes everything it did, the changes of existing records included.
#pragma once
#include "core/Domaine.h"
#include "database/OrdresTable.h"
#include "model/calendrier/WinPeriode.h"

#include <array>

// Models of calendars (`Genre` of CALENDRIER).
inline constexpr std::uint8_t ModeleCalendrierTrimestres = 0;
inline constexpr std::uint8_t ModeleCalendrierSemestres = 1;
inline constexpr std::uint8_t ModeleCalendrierSemaines = 2;

// The texts of the generated weekly periods (held by the program, not translated).
QString LibelleSemaineOuvreeGeneree(int semaine);
QString LibelleSemaineFerieeGeneree(int semaine);

// Frequency week sets: [0] the weeks of the year without the holiday weeks, [1] weeks A, [2] weeks B.
using TDomainesFrequencesModele = std::array<TDomaine, 3>;

class TOrdreCreerPeriodesPourCalendrier : public TOrdreDBReseauModal {
public:
    TOrdreCreerPeriodesPourCalendrier(TNetPeriode& table, std::uint8_t modele, std::uint32_t calendrier,
                                      double debut, double fin, const TDomainesFrequencesModele& frequences,
                                      std::uint8_t mode);
    std::int32_t ModuleErreurs() const override;

protected:
    IResultat Traiter() override;

private:
    std::uint32_t CreerOuActualiserAlternance(const QString& code, std::uint32_t existante, std::uint32_t numerateur,
                                              const TDomaine& domaine, bool paire);
    std::uint32_t CreerOuActualiserPeriode(const QString& libelle, const TDomaine& domaine,
                                           const QString& abreviation, std::uint32_t couleur,
                                           const QString& libelleRacine);
    void LierPeriode(std::uint32_t alternance, std::uint32_t periode);
    void CreerParties(bool trimestres);
    void CreerSemaines();

    TNetPeriode& table_;
    std::uint8_t modele_;
    std::uint32_t calendrier_;
    double debut_;
    double fin_;
    TDomainesFrequencesModele frequences_;
};

// On the table's current period P: 3 when missing, 8 for the whole-year period, 4 unless exactly one
// weekly calendar exists. For a period of that calendar holding one week, the label, abbreviation
// (with the root label) and colour that still bear generated values follow the week's status (holiday
// week or not, week A or B), and so does its generated weekly alternation.
class TOrdreMettreAJourPeriodeHebdoSelonFrequence : public TOrdreDBReseauUnitaire {
public:
    TOrdreMettreAJourPeriodeHebdoSelonFrequence(TNetPeriode& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override;

protected:
    IResultat Traiter() override;

private:
    TNetPeriode& table_;
};
