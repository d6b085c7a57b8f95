// Moving a whole base to another school year: every date the base holds (its information record and
// the tables that keep dates) moves by a whole number of years.
//
// The shift runs as one transaction of the base: when any write fails (or an exception leaves the
// walk) every record and the information record are put back, so a base is never left half moved.
// The failures are still all reported.
#pragma once
#include "core/Resultat.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>

class TNetXi;

// Implemented by the tables whose records hold dates.
class IDecalageDates {
public:
    virtual ~IDecalageDates() = default;
    // Moves the dates of the table's current record and writes it back; nil on success.
    virtual IResultat DecalerDates(int NombreAnnees) = 0;
};

// The date interface of a table: the table itself when it implements it, or an adapter for a table
// kind known to hold dates; nullptr for the others. The adapter (when any) is owned by the caller.
std::unique_ptr<IDecalageDates> AdaptateurDecalageDates(TNetXi& Table);

class TDecalageDatesBase {
public:
    explicit TDecalageDatesBase(int Base) : Base(Base) {}

    int Base;
    int NombreAnnees = 0;

    // Nil when every write succeeded; otherwise an error result holding each failed write's result.
    // On any failure nothing stays moved. The slot must hold a base (ExceptionZef otherwise).
    IResultat Executer();

    // Moves Date by N years on the calendar (29 February becomes 28 February, the time of day stays).
    // With GarderJourSemaine the result is then moved to the nearest day with the starting weekday
    // (3 days before to 3 days after). A date of 0 (no date) is left as it is.
    static void DecalerDate(double& Date, int NombreAnnees, bool GarderJourSemaine);
};

// Asks for the number of years (signed integer, initial value 0): answers the value, or nothing when
// the user cancels. The interface installs it; without it the question counts as cancelled.
using TDemandeNombreAnnees = std::function<std::optional<int>(const QString& Titre, int Initiale)>;
void DefinirDemandeNombreAnnees(TDemandeNombreAnnees Demande);

// "Saisir le nombre d'année", then the shift of the base of that slot; nil when cancelled.
IResultat DemanderDecalageDatesBase(int Base);
