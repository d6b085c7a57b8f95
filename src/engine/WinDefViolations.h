// The kinds of violation that count a course's share their own way, derived from TViolationPotentielle
// and registered by diagnostic kind (EnregistrerDefViolations):
// - two-course rules (site changes 37, 38): the master counts, the slave names its master;
// - half-day spreading (12, 13): the parts of its day (morning, midday, afternoon) a course occupies;
// - half-board without a service (40): the services a course covers;
// - occupation peak (45): the course's relations to the resource.
// The subject-couple kinds (14 to 19, 21 to 28), the teaching weights (33 to 36) and the guaranteed
// shortened days (54) need the subject-couple rules, the weights and the shortened-day settings of the
// resources, not built: they count as the plain class.
#pragma once
#include "engine/WinViolationPotentielle.h"

class TViolationMaitreEsclave : public TViolationPotentielle {
public:
    explicit TViolationMaitreEsclave(const TypeIdentiteViolation& Identite);
    bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) override;
    // The same key and the same two courses.
    bool EstEgale(const TViolationPotentielle& Autre) const override;
    std::uint32_t Maitre = 0;
    std::uint32_t Esclave = 0;
};

class TViolationSite : public TViolationMaitreEsclave {
public:
    using TViolationMaitreEsclave::TViolationMaitreEsclave;
    bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) override;
};

class TViolationRepartitionDemiJournees : public TViolationPotentielle {
public:
    using TViolationPotentielle::TViolationPotentielle;
    bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) override;
};

class TViolationDemiPension : public TViolationPotentielle {
public:
    using TViolationPotentielle::TViolationPotentielle;
    bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) override;
};

class TViolationPicOccurrences : public TViolationPotentielle {
public:
    using TViolationPotentielle::TViolationPotentielle;
    bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) override;
};

// Empties the registry, then registers the classes above by kind. Start-up.
void EnregistrerDefViolations();
