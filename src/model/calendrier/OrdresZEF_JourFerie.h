// The orders of the bank holidays (module 45) and the routines that run them on a table.
//
// The creation from two dates merges the new span with the holidays it meets (and with one ending the
// day before), so that holidays never overlap; the regrouping joins holidays that follow each other
// day after day; two orders follow a change of the school year's first and last day.
//
// Both walking orders work on a list of the holidays taken once, not on the table again after each
// change: in ModeVerifier, where nothing is deleted nor joined, they end all the same. An order that
// runs sub-orders holds a transaction of its own: a refusal half way leaves the holidays as they were.
#pragma once
#include "database/OrdresTable.h"
#include "model/calendrier/WinJourFerie.h"

constexpr std::int32_t ModuleJourFerie = 45;
// A holiday already starts on that day (its number is given).
constexpr std::int32_t CodeJourFerieExistant = 39;

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresJourFerie();
TOrdresTable<TArticleJourFerie> OrdresJourFerie(TNetJourFerie& table);

// Nothing: no holiday is a default record.
class TOrdreCreerJoursFeriesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerJoursFeriesParDefaut(TNetJourFerie& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleJourFerie; }

protected:
    IResultat Traiter() override { return {}; }
};

// 39 (with the existing holiday) when a holiday starts on the model's first day; 5 (number -1) when
// the record layer refuses.
std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerJourFerieSurModele(TNetJourFerie& table,
                                                                          const TArticleJourFerie& modele,
                                                                          std::uint8_t mode);

// The span [debut, fin] as a holiday: a new one when it meets none, otherwise the holiday H starting
// last on or before `fin` takes the union of the span, of itself and of the earlier holidays that
// meet or touch it (which are deleted). The created record is the new holiday or H.
class TOrdreCreerJourFerie : public TOrdreDBReseauCreation {
public:
    TOrdreCreerJourFerie(TNetJourFerie& table, double debut, double fin, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleJourFerie; }

protected:
    IResultat Traiter() override;

private:
    TNetJourFerie& table_;
    double debut_;
    double fin_;
};

// On the table's current holiday: 3 when missing, 9 when refused. No holiday is a default record, so
// the force flag changes nothing.
class TOrdreSupprimerJourFerie : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerJourFerie(TNetJourFerie& table, bool forcerSiParDefaut, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleJourFerie; }

protected:
    IResultat Traiter() override;

private:
    TNetJourFerie& table_;
};

class TOrdreSupprimerTableauDeJoursFeries : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDeJoursFeries(TNetJourFerie& table, TArrayOfNumero* joursFeries, std::uint8_t mode);
};

// Every holiday, in creation order, through the array deletion.
class TOrdreSupprimerTousLesJoursFeries : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerTousLesJoursFeries(TNetJourFerie& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleJourFerie; }

protected:
    IResultat Traiter() override;

private:
    TNetJourFerie& table_;
};

// On the table's current holiday: both dates written as given. 3 when missing, 4 when refused (another
// holiday starts on the new first day).
class TOrdreModifierDatesJourFerie : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierDatesJourFerie(TNetJourFerie& table, double debut, double fin, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleJourFerie; }

protected:
    IResultat Traiter() override;

private:
    TNetJourFerie& table_;
    double debut_;
    double fin_;
};

// Joins every holiday that starts the day after the end of the one before it, until none does.
class TOrdreRegrouperLesJoursFeries : public TOrdreDBReseauModal {
public:
    TOrdreRegrouperLesJoursFeries(TNetJourFerie& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleJourFerie; }

protected:
    IResultat Traiter() override;

private:
    TNetJourFerie& table_;
};

// On the table's current holiday H (3 when missing), for a school year from `debut` to `fin`: deleted
// when it lies wholly outside; else cut to start on `debut` when it started before, or else to end on
// `fin` when it ended after.
class TOrdreTtFerieCourantSurModificationAnneeScolaireEnCours : public TOrdreDBReseauUnitaire {
public:
    TOrdreTtFerieCourantSurModificationAnneeScolaireEnCours(TNetJourFerie& table, double debut, double fin,
                                                            std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleJourFerie; }

protected:
    IResultat Traiter() override;

private:
    TNetJourFerie& table_;
    double debut_;
    double fin_;
};

class TOrdreTableauJourFerieSurModificationAnneeScolaireEnCours : public TOrdreTableauUnitaire {
public:
    TOrdreTableauJourFerieSurModificationAnneeScolaireEnCours(TNetJourFerie& table, TArrayOfNumero* joursFeries,
                                                              double debut, double fin, std::uint8_t mode);
};

// ---- Routines: the orders run on the table (ModeFaire); a failure is left in `resultat` ----

// The created holiday's number, 0 on failure.
std::uint32_t CreerJourFerieSurModele(TNetJourFerie& table, const TArticleJourFerie& article,
                                      IResultat& resultat);
// The number of the holiday that now holds the dates, 0 on failure.
std::uint32_t CreerJourFerie(TNetJourFerie& table, double debut, double fin, IResultat& resultat);
void SupprimerJourFerieCourant(TNetJourFerie& table, bool forcerSiParDefaut, IResultat& resultat);
void SupprimerTousLesJoursFeries(TNetJourFerie& table, IResultat& resultat);
void ModifierDatesJourFerieCourant(TNetJourFerie& table, double debut, double fin, IResultat& resultat);
void RegrouperJoursFeries(TNetJourFerie& table, IResultat& resultat);
// CreerJourFerie, then the weekly arrangements under the dates are removed; the creation's success.
bool CreerJourFerieEtLibererSemaine(TNetJourFerie& table, double debut, double fin, IResultat& resultat);
// The French public holidays of the school year of the table's base (its first day up to the day
// before its last), each created as a holiday (merging adjacent days); with `supprimerExistants`,
// every holiday is deleted first. All or nothing.
void CreerJoursFeriesDeLAnnee(TNetJourFerie& table, bool supprimerExistants, IResultat& resultat);
// Every holiday, in first-day order, follows a school year from `debut` to `fin`.
void SuivreChangementAnneeScolaire(TNetJourFerie& table, double debut, double fin, IResultat& resultat);
