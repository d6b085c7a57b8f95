// The orders that rewrite, change the precisions of and delete course-resource relations (the creation
// from a model is TOrdreCreerRelationCoursRessourceSurModele, OrdresEmploiDuTemps.h, whose treatment and
// request form live with these). Each writes through the guarded access of its slot and keeps the
// relation table's current record.
//
// Requests name relations, subjects, alternations and weightings by Ident; a model relation travels as
// its 68-byte file record (OrdresCoursSurModele.h).
#pragma once
#include "model/cours/OrdresEmploiDuTemps.h"

#include <QtCore/QString>
#include <cstdint>
#include <vector>

// The model replaces the whole record of Relation (its Ident included) through the guarded access:
// TErreurArticleInexistant when Relation does not exist, the access's refusals otherwise.
class TOrdreModifierRelationCoursRessourceSurModele : public TOrdreEmploiDuTemps {
public:
    TOrdreModifierRelationCoursRessourceSurModele(int NumeroBase,
                                                  const TArticleRelationCoursRessource& Modele,
                                                  std::uint32_t Relation);
    TArticleRelationCoursRessource Modele;
    std::uint32_t Relation;

    // The Ident of Relation, then the model's 68-byte file record.
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Fields of TOrdreModifierPrecisionRelationCoursRessource::Champs.
inline constexpr std::uint8_t ChampPrecisionMatiere = 1;
inline constexpr std::uint8_t ChampPrecisionAlternance = 2;
inline constexpr std::uint8_t ChampPrecisionPonderation = 4;
inline constexpr std::uint8_t ChampPrecisionNomGroupe = 8;

// Sets the precisions of Champs on a relation, in the order alternation, subject, weighting, group name
// (cut to 16 characters). TErreurArticleInexistant when the relation does not exist;
// TErreurArgumentsInvalides when a given subject or alternation does not exist (0 included) or a given
// weighting is neither 0 (none) nor a weighting.
class TOrdreModifierPrecisionRelationCoursRessource : public TOrdreEmploiDuTemps {
public:
    TOrdreModifierPrecisionRelationCoursRessource(int NumeroBase, std::uint32_t Relation, std::uint8_t Champs,
                                                  std::uint32_t Matiere, std::uint32_t Alternance,
                                                  std::uint32_t Ponderation, const QString& NomGroupe);
    std::uint32_t Relation;
    std::uint8_t Champs;
    std::uint32_t Matiere;
    std::uint32_t Alternance;
    std::uint32_t Ponderation;
    QString NomGroupe;

    // The Ident of Relation, Champs (one byte), then only the fields of Champs: the Idents of the
    // subject, alternation and weighting, the group name as a string.
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// Deletes the relations in order through the guarded access. The first relation that does not exist
// (TErreurArticleInexistant) or that the access refuses ends the order, and the relations deleted before
// it come back: the order deletes all of them or none.
class TOrdreSupprimerRelationCoursRessource : public TOrdreEmploiDuTemps {
public:
    TOrdreSupprimerRelationCoursRessource(int NumeroBase, std::vector<std::uint32_t> Relations);
    std::vector<std::uint32_t> Relations;

    // The relations' Idents (a count, then the values).
    void EcrireRequete(TBinaryFormatter& F) const override;
    void LireRequete(TBinaryFormatter& F) override;

protected:
    IResultat Traiter() override;
};

// The relation table of a slot (nullptr when none).
TNetRelationCoursRessource* TableRelationsOrdre(int NumeroBase);
