// When the timetable of a resource was last published, week by week (table PUBLICATION).
//
// One record per form of publication (0 print, 1 web site, 2 web site update), resource and calendar (0:
// none) holds a date-time for each week 1 to 52 (0: never published). Comparing them with the dated
// modifications of the resource and of the resources linked to it (MODIFICATIONRESSOURCE) tells whether
// the resource must be published again. The resource is named by an extended kind (0 to 4 the resource
// kinds, 5 students, 6 responsibles); in the file it is the resource's ident in the table of its kind, the
// calendar the calendar's ident. A deleted resource or calendar takes its publications along.
//
// Orders of module 81. A date of +infinity given to them stands for the moment the order runs.
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

inline constexpr int NombreSemainesPublication = 52;

// Forms of publication.
inline constexpr std::uint8_t GenrePublicationImpression = 0;
inline constexpr std::uint8_t GenrePublicationHTML = 1;
inline constexpr std::uint8_t GenrePublicationActualiseHTML = 2;

struct TArticlePublication {
    std::uint32_t Ident;
    std::uint8_t GenreRessource; // extended kind
    std::uint32_t Ressource;
    std::uint8_t GenrePublication;
    double DatesPublication[NombreSemainesPublication]; // week 1 first; days since 30/12/1899
    std::uint32_t Calendrier;                            // 0: none
};

inline constexpr std::uint32_t TailleArticleFichierPublication = 430;

std::shared_ptr<const TDescriptionTable> DescriptionPublication();

// "now" for the dates of the orders: the system clock unless a test sets another.
std::function<double()>& HorlogePublications();
// The date itself, or the clock's time for +infinity.
double DateOuMaintenant(double date);
inline constexpr double DatePublicationMaintenant = std::numeric_limits<double>::infinity();

// Indexes: 2 (GenrePublication, GenreRessource, Ressource, Calendrier) unique.
class TNetPublication : public TNetTableEntite<TArticlePublication> {
public:
    explicit TNetPublication(INetBaseTables& base, int slot = -1);
    ~TNetPublication() override;
    static std::unique_ptr<TNetPublication> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot);

    // The publication of that form, resource and calendar; 0 when none. Cursor preserved.
    std::uint32_t NumeroPublication(std::uint8_t genrePublication, std::uint8_t genreRessource,
                                    std::uint32_t ressource, std::uint32_t calendrier);
    // In creation order.
    std::vector<std::uint32_t> PublicationsDeRessource(std::uint8_t genreRessource, std::uint32_t ressource);
    std::vector<std::uint32_t> PublicationsDeCalendrier(std::uint32_t calendrier);

    // "Publication" right-aligned to `largeur`, then " :" and the record number (" N°%d;"), then the
    // suffix when not empty.
    QString TracerPublication(std::uint32_t numero, const QString& suffixe, int largeur) const;

private:
    TInscriptionSlot<TNetPublication> inscription_;
};

extern THandlesTable<TNetPublication> HandlesPublication;
TNetPublication* TablePublication(INetBaseTables& base);
TNetPublication* PublicationsBaseCourante();

// ---- Orders (module 81) ----

constexpr std::int32_t ModulePublication = 81;
constexpr std::int32_t CodeRessourcePublicationInexistante = 45;
constexpr std::int32_t CodeCalendrierPublicationInexistant = 19;

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPublication();
TOrdresTable<TArticlePublication> OrdresPublication(TNetPublication& table);

// Nothing: no publication is a default record.
class TOrdreCreerPublicationsParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerPublicationsParDefaut(TNetPublication& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePublication; }

protected:
    IResultat Traiter() override { return {}; }
};

// 45 (the resource) when the resource does not exist for its kind, 19 (the calendar) when the calendar is
// not 0 and does not exist, 39 (the existing publication) for a second publication of the same form,
// resource and calendar; otherwise the record, its +infinity dates made the current time, is stored (5,
// number -1, when refused).
std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerPublicationSurModele(TNetPublication& table,
                                                                            const TArticlePublication& modele,
                                                                            std::uint8_t mode);

// The publication of that form, resource and calendar whose weeks 1 to 52 of the set have Date (the
// others 0), through the creation from a model; the new publication is the order's created record.
class TOrdreCreerPublication : public TOrdreDBReseauCreation {
public:
    TOrdreCreerPublication(TNetPublication& table, std::uint8_t genreRessource, std::uint32_t ressource,
                           std::uint8_t genrePublication, std::uint32_t calendrier, const TDomaine& domaine,
                           double date, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePublication; }

protected:
    IResultat Traiter() override;

private:
    TNetPublication& table_;
    TArticlePublication modele_;
};

// On the target publication: the weeks 1 to 52 of the set get Date, the others keep theirs. 3 for a
// missing target, 4 when the write fails.
class TOrdreModifierDatesPublicationPublication : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierDatesPublicationPublication(TNetPublication& table, const TDomaine& domaine, double date,
                                              std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePublication; }

protected:
    IResultat Traiter() override;

private:
    TNetPublication& table_;
    TDomaine domaine_;
    double date_;
};

// The unit order with the same set and date on each publication of the array (failures under 4).
class TOrdreModifierDatesPublicationTableauPublications : public TOrdreTableauUnitaire {
public:
    TOrdreModifierDatesPublicationTableauPublications(TNetPublication& table, TArrayOfNumero* numeros,
                                                      const TDomaine& domaine, double date, std::uint8_t mode);
};

// ---- Routines on the current base slot; each runs its order in ModeFaire and, on failure, gives it in
// Erreur when asked. ----

// Index 2, exact: the publication found becomes current.
bool ChercherPublication(std::uint8_t genrePublication, std::uint8_t genreRessource, std::uint32_t ressource,
                         std::uint32_t calendrier);
bool CreerPublicationSurModele(const TArticlePublication& article, IResultat* erreur);
bool CreerPublication(std::uint8_t genreRessource, std::uint32_t ressource, std::uint8_t genrePublication,
                      IResultat* erreur, std::uint32_t calendrier, const TDomaine& domaine, double date);
bool SupprimerPublicationCourante(bool forcer, IResultat* erreur);
bool ModifierDatesPublicationCourante(const TDomaine& domaine, IResultat* erreur, double date);
bool ModifierDatesPublications(TArrayOfNumero& publications, const TDomaine& domaine, IResultat* erreur,
                               double date);
// For each form of Formes (bit f: form f, 0 to 7): the existing publication of the resource and calendar
// is kept aside, a missing one is created on the set with Date; then the kept ones get Date on the set.
// True when every step succeeded.
bool MarquerPublications(std::uint8_t genreRessource, std::uint32_t ressource, std::uint8_t formes,
                         IResultat* erreur, std::uint32_t calendrier, const TDomaine& domaine, double date);
// The weeks of the set become never published.
bool ReinitialiserPublications(std::uint8_t genreRessource, std::uint32_t ressource, std::uint8_t formes,
                               IResultat* erreur, std::uint32_t calendrier, const TDomaine& domaine);
// Every publication of a form of Formes whose calendar is Calendrier (0: those without one) has the
// weeks of the set made never published.
bool ReinitialiserPublicationsDeCalendrier(std::uint32_t calendrier, std::uint8_t formes,
                                           const TDomaine& domaine, IResultat* erreur);
// After the periods of a calendar changed (D1, D2 and D3, D4: the weeks before and after of the two
// changes the settings compare), the weeks that changed become never published on the web site.
bool ReinitialiserPublicationsSurChangementPeriodes(std::uint32_t calendrier, const TDomaine& d1,
                                                    const TDomaine& d2, IResultat* erreur, const TDomaine& d3,
                                                    const TDomaine& d4);
// Whether the timetable of the resource must be published again in that form for that calendar on
// some week of the set: never published there, or published before a modification of the resource or
// of a resource linked to it.
bool PublicationAActualiser(std::uint8_t genreRessource, std::uint32_t ressource, std::uint8_t genrePublication,
                            std::uint32_t calendrier, const TDomaine& domaine);
// The same for the current record of the table of that kind.
bool RessourceCouranteAActualiser(std::uint8_t genreRessource, std::uint8_t genrePublication,
                                  const TDomaine& domaine, std::uint32_t calendrier);
// Each publication of the resource (of the calendar), in creation order, current in the table during the
// treatment, until it answers true; true when stopped. Cursor restored.
bool ParcourirPublicationsDeRessource(std::uint8_t genreRessource, std::uint32_t ressource,
                                      const std::function<bool()>& traitement);
bool ParcourirPublicationsDeCalendrier(std::uint32_t calendrier, const std::function<bool()>& traitement);
// Record numbers in creation order, appended; the count answered.
int PublicationsDeRessource(TArrayOfNumero& tableau, std::uint8_t genreRessource, std::uint32_t ressource);
int PublicationsDeCalendrier(TArrayOfNumero& tableau, std::uint32_t calendrier);
// Display texts of the current publication's kinds ('' for a value out of range).
QString LibelleGenreRessourcePublication();
QString LibelleGenrePublication();

// A resource or a calendar left without a live record is deleted when the base is checked.
class TVerificateurRessourceDePublication : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurCalendrierDePublication : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// The table's creation, the deletion of a resource's or a calendar's publications with it, the reader
// of its resource reference and the usage bits of classes (20) and teachers (28). Idempotent.
void EnregistrerPublications();
