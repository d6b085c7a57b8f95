// The bank-holiday table JOURFERIE of one base: spans of whole days (first and last day included) on
// which the school has no lessons. No two holidays start on the same day (index 2); the holiday orders
// keep them from overlapping. From them come the holiday weeks of the school year.
//
// Dates are day counts since 1899-12-30 (whole days). The school week of a date D is
// Trunc(D - first day of the school year) div 7 + 1.
#pragma once
#include "core/Domaine.h"
#include "database/TableNet.h"
#include "model/ecole/DecalageDatesBase.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct TPlaceEtDuree;
struct TypeInfosBase;

struct TArticleJourFerie {
    std::uint32_t Ident;
    double DateDebut;
    double DateFin;
};

using TJoursFeries = std::vector<TArticleJourFerie>;

inline constexpr std::uint32_t TailleArticleFichierJourFerie = 20;
inline constexpr std::uint32_t TailleArticleFichierJourFerieAvant1500 = 24;

// Day counts since 1899-12-30 and back.
double JoursDeDateFeriee(const QDate& date);
QDate DateFerieeDeJours(double jours);

std::shared_ptr<const TDescriptionTable> DescriptionJourFerie();

// Bits of the traced fields: record number, Ident, DateDebut, DateFin.
inline constexpr std::uint8_t ChampTraceJourFerieNumero = 1;
inline constexpr std::uint8_t ChampTraceJourFerieIdent = 2;
inline constexpr std::uint8_t ChampTraceJourFerieDateDebut = 4;
inline constexpr std::uint8_t ChampTraceJourFerieDateFin = 8;

class TNetJourFerie : public TNetTableEntite<TArticleJourFerie>, public IDecalageDates {
public:
    explicit TNetJourFerie(INetBaseTables& base, int slot = -1);
    ~TNetJourFerie() override;

    static std::unique_ptr<TNetJourFerie> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                     int slot);

    static void InitialiserArticleJourFerie(TArticleJourFerie& article);

    // Exact search in index 2; moves to the record.
    bool ChercherJourFerieParDateDebut(double dateDebut);
    // Moves to the first holiday (in first-day order) holding `date`; when none, the current record is
    // kept. False on an empty table.
    bool PositionnerJourFerieContenant(double date);
    // The first holiday, in first-day order, holding `date`; 0 when none. Cursor kept.
    std::uint32_t ChercherJourFerie(double date) const;
    bool EstJourFerie(double date) const;
    std::uint32_t NombreJoursFeries() const;
    // Record numbers in first-day order.
    std::vector<std::uint32_t> NumerosParDateDebut() const;
    // Copies in first-day order, appended to `tableau`.
    void JoursFeriesEnTableau(TJoursFeries& tableau) const;
    // The holiday days that fall on weekday `jour` (0 Monday .. 6 Sunday) between `debut` and `fin`,
    // summed over the holidays.
    std::uint32_t NombreJoursFeriesDeJourSemaine(int jour, double fin, double debut) const;
    // Whether a holiday holds the day of the place on one of the record's weeks (1..55). With an
    // association, every such week is added to the set of the holiday's record number and the scan goes
    // on; without one the scan stops at the first hit.
    bool JoursFeriesSousPlace(const TPlaceEtDuree& placeEtDuree,
                              std::map<std::uint32_t, TDomaine>* association) const;

    // "JourFerie" right-aligned to `largeur`; with fields, " :" then each chosen field; then the suffix.
    QString TracerJourFerie(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                            int largeur) const;

    // Both dates of the current record moved by whole years keeping their weekday, and written.
    IResultat DecalerDates(int nombreAnnees) override;

private:
    TInscriptionSlot<TNetJourFerie> inscription_;
};

// The holiday weeks of a school year from `debut` to `fin`: the weeks whose open days, up to the last
// open day of the week, all lie in holidays (or are closed days following a holiday), and the weeks
// after the week of `fin` up to 52. `jourOuverts` are the open-day flags by week day (0 = the first day
// of the week `premierJourSemaine`, 1 Sunday .. 7 Saturday). Without any open day, no week of the year
// is a holiday week (only those after its end).
TDomaine CalculerSemainesFeriees(const TJoursFeries& joursFeries, double debut, double fin,
                                 std::uint32_t premierJourSemaine, const std::array<std::uint8_t, 7>& jourOuverts);
// The same with the holidays of the table and the week layout of the base's information record.
TDomaine CalculerSemainesFeriees(const TNetJourFerie& table, const TypeInfosBase& infos, double debut,
                                 double fin);

// The weekly arrangements (substitute courses, manual course cancellations) that lie under a holiday
// belong to the per-week timetable. Until it registers these, there are none.
struct TAmenagementsSousJourFerie {
    // Whether an arrangement lies between the two dates.
    std::function<bool(INetBaseTables& base, double debut, double fin)> Existent;
    // Removes those arrangements.
    std::function<IResultat(INetBaseTables& base, double debut, double fin)> Supprimer;
};
TAmenagementsSousJourFerie& AmenagementsSousJourFerie();

// The checkers: both dates within the first 365 days of the school year, the first not after the last,
// no weekly arrangement under the holiday. Asked to correct, they delete the holiday (the last one
// removes the arrangements instead when it can).
class TVerificateurJourFerie : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    virtual bool Correct(TNetJourFerie& t, const TArticleJourFerie& a) const = 0;
    virtual QString TexteErreur() const = 0;
    TNetJourFerie& JoursFeries() const { return static_cast<TNetJourFerie&>(*Table()); }
};
class TVerificateurDateDebutDeJourFerie : public TVerificateurJourFerie {
protected:
    bool Correct(TNetJourFerie& t, const TArticleJourFerie& a) const override;
    QString TexteErreur() const override;
};
class TVerificateurDateFinDeJourFerie : public TVerificateurJourFerie {
protected:
    bool Correct(TNetJourFerie& t, const TArticleJourFerie& a) const override;
    QString TexteErreur() const override;
};
class TVerificateurDateDebutEtFinDeJourFerie : public TVerificateurJourFerie {
protected:
    bool Correct(TNetJourFerie& t, const TArticleJourFerie& a) const override;
    QString TexteErreur() const override;
};
class TVerificateurPasDAmenagementsALaSemaineSousJourFerie : public TVerificateurJourFerie {
public:
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    bool Correct(TNetJourFerie& t, const TArticleJourFerie& a) const override;
    QString TexteErreur() const override;
};

extern THandlesTable<TNetJourFerie> HandlesJourFerie;
TNetJourFerie* JoursFeriesBaseCourante();
TNetJourFerie* TableJourFerie(INetBaseTables& base);
// Appends every holiday of that base slot, in first-day order (nothing for a slot without the table).
void JoursFeriesEnTableau(int numeroBase, TJoursFeries& tableau);

// The table's creation and its merge rules.
void EnregistrerTableJourFerie();
