// The teachers taking part in an absence of a group, class or class part (RELATIONABSENCEPROF): one
// record per (absence, teacher) pair. A deleted absence or teacher takes its relations along.
#pragma once
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

struct TArticleRelationAbsenceProf {
    std::uint32_t Ident;
    std::uint32_t Absence;    // ABSENCE
    std::uint32_t Professeur; // PROFESSEUR
};

constexpr std::int32_t ModuleRelationAbsenceProf = 164;
constexpr std::int32_t CodeAbsenceInexistanteRelation = 119;

std::shared_ptr<const TDescriptionTable> DescriptionRelationAbsenceProf();
// Creation: 43 (the teacher) for a teacher that is not live, 119 (the absence) for an absence that is
// not, then 39 (the relation held) for a pair held.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationAbsenceProf();

class TNetRelationAbsenceProf : public TNetTableEntite<TArticleRelationAbsenceProf> {
public:
    explicit TNetRelationAbsenceProf(INetBaseTables& base, int slot = -1);
    ~TNetRelationAbsenceProf() override;
    static std::unique_ptr<TNetRelationAbsenceProf> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                               int slot);
    TOrdresTable<TArticleRelationAbsenceProf> Ordres() {
        return TOrdresTable<TArticleRelationAbsenceProf>(*this, ReglesOrdresRelationAbsenceProf());
    }
    // Index 2: the relation found becomes current.
    bool ChercherRelationAbsenceProf(std::uint32_t absence, std::uint32_t professeur);
    // The same, the cursor kept.
    bool RelationAbsenceProfExiste(std::uint32_t absence, std::uint32_t professeur) const;
    std::vector<std::uint32_t> ListerRelationsAbsenceProfDeProfesseur(std::uint32_t professeur) const;
    std::vector<std::uint32_t> ListerRelationsAbsenceProfDAbsence(std::uint32_t absence) const;
    std::vector<std::uint32_t> ListerProfesseursDAbsence(std::uint32_t absence) const;
    // Only for an absence of a group, class or class part; empty otherwise.
    std::vector<std::uint32_t> ListerProfesseursDAbsenceDeGroupe(std::uint32_t absence) const;
    // The teacher's relations whose absence (of a group, class or class part) overlaps the places
    // [debut, fin] and is not covered by an absence of the teacher himself derived from it.
    std::vector<std::uint32_t> ListerRelationsAbsenceProfDeProfesseurSurPlages(std::uint32_t debut, std::uint32_t fin,
                                                                              std::uint32_t professeur) const;
    // Items: bit 0 "N°", 1 the teacher, 2 the absence (Idents when asked); with details, the teacher's
    // and the absence's own traces on the next lines.
    QString DumpRelationAbsenceProf(std::uint32_t numero, std::uint32_t champs, const QString& commentaire,
                                    int indentation, bool details = false, bool idents = false);

    // Wrappers (mode 0, model/ecole/EnveloppesOrdres.h): a created relation becomes current; the
    // deletions (force never matters: no relation is a default one) act on the current relation, or on
    // relation `numero` (absent: 164, 3) with the cursor kept.
    bool CreerRelationAbsenceProfSurModele(const TArticleRelationAbsenceProf& modele,
                                           IResultatParCode& Resultat);
    bool CreerRelationAbsenceProf(std::uint32_t absence, std::uint32_t professeur,
                                  IResultatParCode& Resultat);
    bool SupprimerRelationAbsenceProfCourante(bool forcer, IResultatParCode& Resultat);
    bool SupprimerRelationAbsenceProf(std::uint32_t numero, bool forcer, IResultatParCode& Resultat);
    bool SupprimerTableauDeRelationsAbsenceProf(TArrayOfNumero& tableau, IResultatParCode& Resultat);

private:
    TInscriptionSlot<TNetRelationAbsenceProf> inscription_;
};

// An absence of a teacher starting where the group absence starts, with its reason, covering it and
// (when asked) of a teacher related to it, so derived from it.
bool AbsenceCouverteParAbsenceDuProfesseur(INetBaseTables& base, std::uint32_t professeur, std::uint32_t absence,
                                           bool avecRelation);

extern THandlesTable<TNetRelationAbsenceProf> HandlesRelationAbsenceProf;
TNetRelationAbsenceProf* TableRelationAbsenceProf(INetBaseTables& base);
