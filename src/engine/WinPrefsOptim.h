// The optimisation preferences of the teachers and classes (table PREFSOPTIM): per resource, the gap
// hours per week it tolerates and the shape its days should take. Changed only through the four orders
// below (module 72); read by the statistics engines through TPrefsOptim, which the start-up hands to
// DefinirLecturePreferencesOptimisation.
//
// The resource is kept in memory as its record number in the table of its kind and in the file as that
// record's ident; a resource that cannot be translated either way is reported with
// "Préférences optimisation: ressource invalide".
#pragma once
#include "database/OrdresTable.h"
#include "database/TableNet.h"
#include "model/ecole/WinRessource.h"

#include <QtCore/QStringList>
#include <cstdint>
#include <memory>
#include <vector>

struct TArticlePrefsOptim {
    std::uint32_t Ident;
    TypeGenreRessource Genre;  // teacher (0) or class (2)
    std::uint32_t Ressource;   // record number in PROFESSEUR or CLASSE
    std::uint8_t Preference;   // 0 "Aucune" .. 4 "Regrouper les journées"
    std::uint32_t NbTrous;     // tolerated gap hours per week
};

inline constexpr std::uint32_t TailleArticleFichierPrefsOptim = 14;
constexpr std::int32_t ModulePrefsOptim = 72;
constexpr std::int32_t CodeProfesseurPrefsOptimInexistant = 43;
constexpr std::int32_t CodeClassePrefsOptimInexistante = 56;
constexpr std::int32_t CodeSuppressionPrefsOptimImpossible = 72;
inline constexpr int NombrePreferencesOptim = 5;

std::shared_ptr<const TDescriptionTable> DescriptionPrefsOptim();

// Indexes: 1 the ident, 2 (kind, resource), both unique: one record per resource.
class TNetPrefsOptim : public TNetTableEntite<TArticlePrefsOptim> {
public:
    explicit TNetPrefsOptim(INetBaseTables& base, int slot = -1);
    ~TNetPrefsOptim() override;
    static std::unique_ptr<TNetPrefsOptim> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                      int slot);

    // The record of the resource, 0 when none. Cursor preserved.
    std::uint32_t Chercher(TypeGenreRessource genre, std::uint32_t ressource);

private:
    TInscriptionSlot<TNetPrefsOptim> inscription_;
};

extern THandlesTable<TNetPrefsOptim> HandlesPrefsOptim;
TNetPrefsOptim* TablePrefsOptim(INetBaseTables& base);
// The table of the current base (nullptr without one).
TNetPrefsOptim* PrefsOptimBaseCourante();

// Reading the preferences of the current base.
class TPrefsOptim {
public:
    // All zero, then no preferred shape and 2 tolerated gap hours.
    static void Defaut(TArticlePrefsOptim& p);
    // The record of the resource in the current base, 0 when none.
    static std::uint32_t Chercher(TypeGenreRessource genre, std::uint32_t ressource);
    // The defaults with the kind and resource, replaced by the stored record when there is one.
    static void Lire(TypeGenreRessource genre, std::uint32_t ressource, TArticlePrefsOptim& p);
    // The name shown for a preference code ("" out of range).
    static QString NomPreference(std::uint8_t code);
    // The five names in code order (the list's index is the code).
    static void ListerPreferences(QStringList& liste);
};

// ---- Orders ----

// On a model record: the teacher (43) or class (56) must exist, any other kind is refused (11); the
// creation refused by the table: 5. In ModeVerifier nothing is written.
class TOrdreCreerPrefsOptimSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerPrefsOptimSurModele(TNetPrefsOptim& table, const TArticlePrefsOptim& modele, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePrefsOptim; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetPrefsOptim& table_;
    TArticlePrefsOptim modele_;
};

// On the table's current record: the same checks, then 3 for a missing record, 4 for a refused write.
// The record keeps its own ident.
class TOrdreModifierPrefsOptimSurModele : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierPrefsOptimSurModele(TNetPrefsOptim& table, const TArticlePrefsOptim& modele,
                                      std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePrefsOptim; }

protected:
    IResultat Traiter() override;

private:
    TNetPrefsOptim& table_;
    TArticlePrefsOptim modele_;
};

// On the table's current record: 72 when it is missing or its deletion fails.
class TOrdreSupprimerPrefsOptim : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerPrefsOptim(TNetPrefsOptim& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePrefsOptim; }

protected:
    IResultat Traiter() override;

private:
    TNetPrefsOptim& table_;
};

// The deletion on each record of the array, failures cumulated under 72.
class TOrdreSupprimerTableauDePrefsOptim : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDePrefsOptim(TNetPrefsOptim& table, TArrayOfNumero* articles, std::uint8_t mode);
};

// Executes the creation order on the table; on success the new record is current.
bool CreerPrefsOptim(TNetPrefsOptim& table, const TArticlePrefsOptim& modele, IResultat& resultat);
// Makes the record current and executes the modification; an unknown record answers 3 without an order.
bool ModifierPrefsOptim(TNetPrefsOptim& table, std::uint32_t numero, const TArticlePrefsOptim& modele,
                        IResultat& resultat);

// The table's creation, its kind-dependent reference for the readers, the rule that a deleted teacher
// or class takes its preferences along, and the statistics' reading of the preferences of the current
// base. Idempotent.
void EnregistrerPrefsOptim();
