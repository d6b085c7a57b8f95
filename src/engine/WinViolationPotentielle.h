// A potential violation: the identity of a soft rule that a course would break at a place (kind, resource,
// day range, part of the day, rule, weeks, limit and overrun, range of places), as the relaxed evaluation
// lists it per place. It answers, for the current course of COURS at a place, on which weeks and by how
// much the course contributes to it (Evaluer). Kinds that count differently derive from it and register a
// creator by kind; CreerViolationPotentielle makes the right class for an identity.
//
// Main thread only; Evaluer reads the current course record of the current base.
#pragma once
#include "engine/Contraintes.h"
#include "engine/ContraintesCours.h"
#include "model/cours/WinViolation.h"

#include <cstdint>
#include <functional>
#include <memory>

// How a course is looked at when its contribution is computed: from the per-place values (its potential
// weeks, the periodicity given) or as placed (its placed weeks; Place is then replaced by its absolute place).
struct TypeContexteContribution {
    bool DepuisValeurs = false;
    std::uint32_t Place = 0;
    std::uint8_t Periode = 0;
};

// What one course brings to one violation.
struct TypeEvaluationViolation {
    std::uint32_t Objet1 = 0; // the slave course of a two-course violation, 0 otherwise
    std::uint32_t Objet2 = 0; // the parent of Objet1
    TDomaine Semaines{};      // the weeks on which the course contributes
    TypeDetailViolation Detail{}; // the contribution for one week; byte 0 is the count (Nombre)
};

class TViolationPotentielle {
public:
    explicit TViolationPotentielle(const TypeIdentiteViolation& Identite);
    virtual ~TViolationPotentielle();

    // The first 20 bytes of the identity, as VIOLATION stores them.
    TypeCleViolation Cle() const;

    // Fills Resultat for the current course; Objet receives the master course when the course is the
    // slave of a two-course violation, else 0. False when nothing is violated.
    virtual bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat);
    // The same key.
    virtual bool EstEgale(const TViolationPotentielle& Autre) const;

    // The places that [Place, Place + Duree) shares with the violation's range.
    int NombrePlacesCommunes(std::uint32_t Place, std::uint32_t Duree) const;
    // The relation's kind byte is this kind and (Genre, Ressource) is the violation's resource or one
    // related to it.
    bool ConcerneRessource(std::uint8_t Diagnostic, TypeGenreRessource Genre, std::uint32_t Ressource) const;
    // Domaine ∩ the weeks of the resource and of the resources related to it ∩ weeks 1 to 52.
    static TDomaine DomaineRessource(TypeGenreRessource Genre, std::uint32_t Ressource, const TDomaine& Domaine);

    std::uint32_t GenreRessource = 0;
    std::uint32_t Ressource = 0;
    std::uint8_t PremierJour = 0;
    std::uint8_t DernierJour = 0;
    std::uint8_t Portee = 0;
    std::uint32_t Diagnostic = 0;
    std::uint32_t Source = 0;
    TDomaine Domaine{};
    std::uint32_t PlaceLimite = 0;
    std::uint32_t Depassement = 0;
    std::uint32_t PremierePlace = 0;
    std::uint32_t NbPlaces = 0;
};

using TCreateurViolation = std::function<std::unique_ptr<TViolationPotentielle>(const TypeIdentiteViolation&)>;
// For each kind of the set (bit k: kind k, 0 to 61), a later registration replacing an earlier one.
void EnregistrerClasseViolation(TypeDiagnostics Diagnostics, TCreateurViolation Classe);
void ViderClassesViolations();
// The class registered for the identity's kind, TViolationPotentielle itself when none.
std::unique_ptr<TViolationPotentielle> CreerViolationPotentielle(const TypeIdentiteViolation& Identite);

// The number of places of the week of the current base (the not-placed value).
std::uint32_t PlacesSemaineViolation();
