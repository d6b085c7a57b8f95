// The orders of the table RESPONSABLE: creation on a model or from the key fields, whole-record change
// on a model, deletion (one record, an array), the changes of single fields and of references (one
// record or an array), the delegate status. Refusals are results by code of module 134.
//
// Deleting a responsible runs, inside the order's transaction, every rule that the tables referring to
// it registered for "RESPONSABLE" (database/RegistreDependants.h): the student links give it up (and go
// when they name no responsible any more), and the tables of meetings, councils, letters, SMS and
// publications add their own rules as they are built.
#pragma once
#include "database/OrdresTable.h"
#include "model/eleves/WinResponsable.h"

constexpr std::int32_t CodeCiviliteInexistanteResponsable = 62;
constexpr std::int32_t CodeVilleInexistanteResponsable = 64;
constexpr std::int32_t CodeSituationInexistanteResponsable = 68;
constexpr std::int32_t CodeProfessionInexistanteResponsable = 69;
constexpr std::int32_t CodePaysInexistantResponsable = 71;

// Creation on a model: 64 / 69 / 68 / 71 for a non-zero town / profession / situation / country that is
// not live, 62 for a civility that is not live (0 included), 39 (the holder) when the key is held
// (letter case ignored), 5 when the table refuses. Field changes: 3 for a missing target, 11 for a
// non-zero reference naming no record (0 is accepted, for the civility too), 4 when the table refuses
// (a key held by another record). Texts are cut to their fields.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresResponsable();
TOrdresTable<TArticleResponsable> OrdresResponsable(TNetResponsable& table);

// Replaces the target's whole record by the model, its Ident kept: 62, 64, 69, 68, 71 as the creation,
// 3 for a missing target, 4 (-1) when the table refuses (a key held by another record included).
class TOrdreModifierResponsableSurModele : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierResponsableSurModele(TNetResponsable& table, const TArticleResponsable& modele,
                                       std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleResponsable; }

protected:
    IResultat Traiter() override;

private:
    TNetResponsable& table_;
    TArticleResponsable modele_;
};

// What the council tables do when a responsible stops being a delegate: remove his summons (with
// LaisserDansAnciensConseils, only those of sessions not ended yet) and his unavailabilities. Until
// those tables exist there is nothing to remove.
using TContraintesDelegueResponsable = std::function<IResultat(
    TNetResponsable& Table, std::uint32_t Responsable, bool LaisserDansAnciensConseils, std::uint8_t Mode)>;
void DefinirContraintesDelegueResponsable(TContraintesDelegueResponsable Contraintes);

// The council constraints of the target removed (3 for a missing target; 9, -1, over a failure).
class TOrdreEnleverContraintesDeResponsableDelegue : public TOrdreDBReseauUnitaire {
public:
    TOrdreEnleverContraintesDeResponsableDelegue(TNetResponsable& table, bool laisserDansAnciensConseils,
                                                 std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleResponsable; }

protected:
    IResultat Traiter() override;

private:
    TNetResponsable& table_;
    bool laisser_;
};

// Becoming a delegate sets the flag alone. Stopping: the flag cleared and the council constraints
// removed; but when student management is off and every responsible of the base is a delegate, the
// responsible (who exists only as a delegate) is deleted with his whole cascade. A failing step gives
// 9 (-1) with its result under it.
class TOrdreChangerStatutDelegueResponsable : public TOrdreDBReseauUnitaire {
public:
    TOrdreChangerStatutDelegueResponsable(TNetResponsable& table, bool estDelegue, bool gestionParEleve,
                                          bool laisserDansAnciensConseils, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleResponsable; }

protected:
    IResultat Traiter() override;

private:
    TNetResponsable& table_;
    bool estDelegue_, gestionParEleve_, laisser_;
};

// ---- Operations on the table of the current base slot (mode 0; the failure into `resultat`) ----

// The created record becomes current; true only when it can be read. `numero` gets the created
// record (0 on failure).
bool CreerResponsableSurModele(const TArticleResponsable& modele, IResultat* resultat = nullptr,
                               std::uint32_t* numero = nullptr);
bool CreerResponsable(const QString& nom, const QString& prenoms, const QString& adresse1,
                      std::uint32_t civilite, IResultat* resultat = nullptr);
// On the current record.
bool ModifierResponsableCourantSurModele(const TArticleResponsable& modele, IResultat* resultat = nullptr);
bool SupprimerResponsableCourant(IResultat* resultat = nullptr);
// Record `numero` (current record kept); code 3 when it is missing.
bool SupprimerResponsable(std::uint32_t numero, IResultat* resultat = nullptr);
bool SupprimerTableauDeResponsables(const std::vector<std::uint32_t>& numeros, IResultat* resultat = nullptr);
bool ChangerStatutDelegueResponsable(std::uint32_t numero, bool estDelegue, bool gestionParEleve,
                                     bool laisserDansAnciensConseils, IResultat* resultat = nullptr);

// One field of record `numero` (current record kept): code 3 when it is missing.
template <class T>
bool ModifierChampResponsable(std::uint32_t numero, T TArticleResponsable::*membre, const T& valeur,
                              IResultat* resultat = nullptr) {
    TNetResponsable* t = ResponsablesBaseCourante();
    if (t == nullptr || !t->ResponsableExiste(numero))
        return ConclureResultat(std::make_shared<TResultatParCode>(ModuleResponsable, CodeElementInexistant,
                                                                   std::int32_t(numero)),
                                resultat);
    XiGardeCourant garde(*t->Handle());
    t->Handle()->XiLire(numero);
    return ConclureResultat(OrdresResponsable(*t).Modifier(membre, valeur, ModeFaire)->Executer(), resultat);
}
// A text field of record `numero`, cut to its width.
template <int N>
bool ModifierTexteResponsable(std::uint32_t numero, TypeChaineCourte<N> TArticleResponsable::*membre,
                              const QString& valeur, IResultat* resultat = nullptr) {
    return ModifierChampResponsable(numero, membre, TypeChaineCourte<N>(valeur), resultat);
}
// Every responsible that no student link names and that is not a delegate, through the array deletion
// (its result not reported).
void SupprimerResponsablesInutilises();

// The responsibles' rules of dependants (database/RegistreDependants.h): a deleted civility leaves them
// the blank civility, a deleted town, country, situation or profession none. Idempotent.
void EnregistrerReglesDependantsResponsable();
