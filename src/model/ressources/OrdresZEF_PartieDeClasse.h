// The orders of the class-part table: the default part, creation on a model or from a name, deletion
// with its cascades, field changes. Refusals are results by code of module 64.
#pragma once
#include "database/OrdresTable.h"
#include "model/ressources/WinPartieDeClasse.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

constexpr std::int32_t ModulePartieDeClasse = 64;
constexpr std::int32_t CodeClasseReferenceeInexistante = 56;
constexpr std::int32_t CodePartitionInexistante = 81;
constexpr std::int32_t CodeMatiereInexistante = 29;

// The rules of the generic orders of the table (checks of a new part, of a field change).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPartieDeClasse();

// Creates the part from the model: 56 (class missing), 81 (partition given and missing), 89 (GEP
// division given and missing), 11, 39 (same partition and name: that part's number), 5. When the new
// part is the only part of its partition, the partitions of its class are recoloured.
class TOrdreCreerPartieDeClasseSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerPartieDeClasseSurModele(TNetPartieDeClasse& table, const TArticlePartieDeClasse& modele,
                                       std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePartieDeClasse; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetPartieDeClasse& table_;
    TArticlePartieDeClasse modele_;
};

// A blank part with that name (cut to 16 characters), class and partition, created on the model.
// The links with the class's other parts (OptionsCreerRelations) are made by the part-relation orders,
// registered with LiaisonPartieAuxParties.
class TOrdreCreerPartieDeClasse : public TOrdreDBReseauCreation {
public:
    TOrdreCreerPartieDeClasse(TNetPartieDeClasse& table, const QString& nom, std::uint32_t classe,
                              std::uint32_t partition, bool optionsCreerRelations, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePartieDeClasse; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetPartieDeClasse& table_;
    QString nom_;
    std::uint32_t classe_;
    std::uint32_t partition_;
    bool optionsCreerRelations_;
};

// Links a new part with the given parts (Obligatoire False, CreationManuelle True); registered by the
// part-relation module: (table, part, parts, mode) -> failure, nil when done.
using TLiaisonPartieAuxParties = std::function<IResultat(TNetPartieDeClasse&, std::uint32_t,
                                                         const std::vector<std::uint32_t>&, std::uint8_t)>;
TLiaisonPartieAuxParties& LiaisonPartieAuxParties();

// The default part (empty name, no partition, the default class) when there is none; failures under 7.
class TOrdreCreerPartiesDeClasseParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerPartiesDeClasseParDefaut(TNetPartieDeClasse& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePartieDeClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetPartieDeClasse& table_;
};

// What else goes with a deleted part (group components, courses, part relations, violations, dated
// modifications, publications) is deleted by the owning modules' steps, registered here:
// What depends on a part about to be deleted is removed by the rules the owner modules register for
// "PARTIEDECLASSE" (database/RegistreDependants.h, given GestionParEleve); the students' memberships are
// deleted by this module.

// 3 (missing), 40 (the default part without ForcerSiParDefaut), 9 (a failing step or deletion). When
// the part was the last of its partition, the partition goes too and the class's partitions are
// recoloured.
class TOrdreSupprimerPartieDeClasse : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerPartieDeClasse(TNetPartieDeClasse& table, std::uint32_t partie, bool gestionParEleve,
                                  bool forcerSiParDefaut, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePartieDeClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetPartieDeClasse& table_;
    bool gestionParEleve_;
    bool forcerSiParDefaut_;
};

// Each part of the array (ForcerSiParDefaut False); failures cumulated under 9, the array left holding
// the parts not deleted.
IResultat SupprimerTableauDePartiesDeClasse(TNetPartieDeClasse& table, std::vector<std::uint32_t>& parties,
                                            bool gestionParEleve, std::uint8_t mode);

// Turns class part `partie` into a class of its own (the created record): 3 (missing), 8 (the default
// part); then the GEP correspondences of the part and of its groups are undone, a class is created with
// the part's name, roll and GEP division (extracted, on the calendar of rank 1), the part's groups and
// its ordinary courses' places go to the class, and the part is deleted with its memberships. A class
// that cannot be created (5, with the cause) or a course that cannot be handed over answers the failure
// and leaves the base as it was.
class TOrdreTransformerPartieEnClasse : public TOrdreDBReseauCreation {
public:
    TOrdreTransformerPartieEnClasse(TNetPartieDeClasse& table, std::uint32_t partie, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModulePartieDeClasse; }
    // The created record is a class: it becomes the class table's current record.
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetPartieDeClasse& table_;
    std::uint32_t partie_;
};

// Field changes on the table's current record (the generic field order with the table's rules): 3,
// 8 (the default part's name, roll, flag and GEP name), 39 (another part of the partition has that
// name), 4.
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierNomPartieDeClasse(TNetPartieDeClasse& table,
                                                                       const QString& nom, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierEffectifPartieDeClasse(TNetPartieDeClasse& table, std::uint32_t effectif, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierHorsEnseignementPartieDeClasse(TNetPartieDeClasse& table,
                                                                                    bool horsEnseignement,
                                                                                    std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierNomDivisionGEPPartieDeClasse(TNetPartieDeClasse& table, const QString& nom, std::uint8_t mode);

// The rules of dependants of the partitions and class parts (database/RegistreDependants.h): a deleted
// class takes its partitions, each with its parts, then its other parts (the deletion's GestionParEleve
// passed on); a deleted GEP division leaves no part naming it. Idempotent.
void EnregistrerReglesDependantsPartieDeClasse();
