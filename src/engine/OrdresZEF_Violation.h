// The timetable orders on violations: switching them on, off or rebuilding them, bringing the violations of
// courses up to date, and deleting one violation or one relation through the guarded access. Each is
// executed for the base slot it names; its request follows the slot: the mode (32-bit); the courses (as
// their Idents), the weeks (8 raw bytes) and the place (32-bit); the violation's or relation's Ident.
#pragma once
#include "model/cours/OrdresEmploiDuTemps.h"

#include <cstdint>
#include <functional>
#include <vector>

// Mode 0 on, 1 off, 2 rebuild. No manager: TErreurArticleInexistant; already so: nothing.
class TOrdreActiverViolations : public TOrdreEmploiDuTemps {
public:
    TOrdreActiverViolations(int NumeroBase, std::int32_t Mode) : TOrdreEmploiDuTemps(NumeroBase), Mode(Mode) {}
    std::int32_t Mode;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// No manager or violations off: TErreurOperationRefusee; several courses with a place other than -1:
// TErreurArgumentsInvalides; no week or no course: nothing. Otherwise the relaxed evaluation brings the
// courses' violations up to date (ServicesOrdresViolation().MettreAJour).
class TOrdreMettreAJourViolations : public TOrdreEmploiDuTemps {
public:
    TOrdreMettreAJourViolations(int NumeroBase, std::vector<std::uint32_t> Cours, const TDomaine& Domaine,
                                std::int32_t Place)
        : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)), Domaine(Domaine), Place(Place) {}
    std::vector<std::uint32_t> Cours;
    TDomaine Domaine;
    std::int32_t Place;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// A missing record: TErreurArticleInexistant; otherwise the access's deletion (relations first).
class TOrdreSupprimerViolation : public TOrdreEmploiDuTemps {
public:
    TOrdreSupprimerViolation(int NumeroBase, std::uint32_t Violation)
        : TOrdreEmploiDuTemps(NumeroBase), Violation(Violation) {}
    std::uint32_t Violation;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

class TOrdreSupprimerRelationViolationCours : public TOrdreEmploiDuTemps {
public:
    TOrdreSupprimerRelationViolationCours(int NumeroBase, std::uint32_t Relation)
        : TOrdreEmploiDuTemps(NumeroBase), Relation(Relation) {}
    std::uint32_t Relation;
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// What the orders ask of the relaxed evaluation, unset until it exists.
struct TServicesOrdresViolation {
    // The violations of the courses on the weeks (Place: the former place of a single course, -1 none).
    // Unset: nothing.
    std::function<void(const std::vector<std::uint32_t>& Cours, const TDomaine& Domaine, std::int32_t Place)>
        MettreAJour;
};
TServicesOrdresViolation& ServicesOrdresViolation();

// The four orders' serialisable forms, by class name. Idempotent.
void EnregistrerOrdresViolation();
