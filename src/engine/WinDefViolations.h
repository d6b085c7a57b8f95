// The kinds of violation that count a course's share their own way, derived from TViolationPotentielle
// and registered by diagnostic kind (EnregistrerDefViolations):
// - two-course rules (site changes 37, 38): the master counts, the slave names its master;
// - half-day spreading (12, 13): the parts of its day (morning, midday, afternoon) a course occupies;
// - half-board without a service (40): the services a course covers;
// - occupation peak (45): the course's relations to the resource;
// - subject-couple rules (14 to 19, 21 to 28): only the weeks on which the course teaches a subject of the
//   rule (Source, a record of CONTRAINTEMATIERECLASSE) count; a forbidden succession ties two courses;
// - teaching weights (33 to 36): the places count times the course's weight for the class;
// - guaranteed shortened days (54): whether a course lies in the first or last places of its day that
//   the resource's settings keep free.
#pragma once
#include "engine/WinViolationPotentielle.h"
#include "model/cours/WinCours.h"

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

// Kind 14: Matiere2 must not follow Matiere1.
class TViolationSuccessionMatiere : public TViolationMaitreEsclave {
public:
    using TViolationMaitreEsclave::TViolationMaitreEsclave;
    bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) override;
};

// Kinds 21 to 28: too many hours of the two subjects in a day or half-day.
class TViolationCumulMatiere : public TViolationPotentielle {
public:
    using TViolationPotentielle::TViolationPotentielle;
    bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) override;
};

// Kinds 15 to 19: one course counts once.
class TViolationIncompatibiliteMatiere : public TViolationCumulMatiere {
public:
    using TViolationCumulMatiere::TViolationCumulMatiere;
    bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) override;
};

class TViolationPoidsPedagogiques : public TViolationPotentielle {
public:
    using TViolationPotentielle::TViolationPotentielle;
    bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) override;
};

class TViolationJoursEcourtesGarantis : public TViolationPotentielle {
public:
    using TViolationPotentielle::TViolationPotentielle;
    bool Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet, TypeEvaluationViolation& Resultat) override;
};

// The weeks on which course `Cours` (its record `Article`) teaches Matiere1, respectively Matiere2, of the
// subject-couple rule `Regle`: its own subject (or its parent's) on its weeks, plus the weeks of its
// relations that carry the subject. Weeks 1 to 52; both empty when the rule does not exist.
void SemainesMatieresDuCours(std::uint32_t Regle, std::uint32_t Cours, const TArticleCours& Article,
                             bool DepuisValeurs, std::uint8_t Periode, TDomaine& Semaines1, TDomaine& Semaines2);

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
