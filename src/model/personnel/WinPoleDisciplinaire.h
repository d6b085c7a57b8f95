// Disciplinary poles (POLEDISCIPLINAIRE): teachers of related subjects grouped under a label, with at
// most one coordinating teacher; and the membership of teachers in poles (RELATIONPROFPOLEDisciplinaire,
// the file's own spelling). A deleted pole takes its memberships; a deleted teacher takes his
// memberships and leaves the poles he coordinated to the default teacher (registry of dependants,
// EnregistrerPersonnel).
#pragma once
#include "core/ChaineCourte.h"
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

struct TArticlePoleDisciplinaire {
    std::uint32_t Ident;
    TypeChaineCourte30 Libelle;
    std::uint32_t Coordinateur; // PROFESSEUR, 0 = none
};
struct TArticleRelationProfPoleDisciplinaire {
    std::uint32_t Ident;
    std::uint32_t Professeur; // PROFESSEUR
    std::uint32_t Pole;       // POLEDISCIPLINAIRE
};

inline const QString NomTableRelationProfPole = QStringLiteral("RELATIONPROFPOLEDisciplinaire");
constexpr std::int32_t ModulePoleDisciplinaire = 69;
constexpr std::int32_t ModuleRelationProfPoleDisciplinaire = 114;
constexpr std::int32_t CodeProfesseurReferenceInexistant = 12;

std::shared_ptr<const TDescriptionTable> DescriptionPoleDisciplinaire();
std::shared_ptr<const TDescriptionTable> DescriptionRelationProfPoleDisciplinaire();

// Poles: creation 12 (with the coordinator) for a coordinator that is not 0 and not a live teacher,
// then 39 for a label held (case ignored); a label change 39 with the holder, the target included.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPoleDisciplinaire();
// Memberships: creation 11 for a pole that is not live, 12 for a teacher that is not live, then 39.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationProfPoleDisciplinaire();

class TNetPoleDisciplinaire : public TNetTableEntite<TArticlePoleDisciplinaire> {
public:
    explicit TNetPoleDisciplinaire(INetBaseTables& base, int slot = -1);
    ~TNetPoleDisciplinaire() override;
    static std::unique_ptr<TNetPoleDisciplinaire> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot);
    // The pole with an empty label and the three translated ones, only when no pole has an empty label.
    void CreerArticlesParDefaut() override;
    TOrdresTable<TArticlePoleDisciplinaire> Ordres() {
        return TOrdresTable<TArticlePoleDisciplinaire>(*this, ReglesOrdresPoleDisciplinaire());
    }
    // A pole with that label (cut to 30 characters, no coordinator).
    std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreer(const QString& libelle, std::uint8_t mode);
    std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierLibelle(const QString& libelle, std::uint8_t mode);
    // Index 2 (case ignored): the pole becomes current.
    bool ChercherLibelle(const QString& libelle);
    QString LibelleDe(std::uint32_t numero) const;
    std::uint32_t CoordinateurDe(std::uint32_t numero) const;
    std::vector<std::uint32_t> PolesCoordonnesPar(std::uint32_t professeur) const;
    QString DumpPole(std::uint32_t numero, std::uint32_t champs, const QString& suffixe, int indentation);

    // Wrappers (mode 0, model/ecole/EnveloppesOrdres.h): a created pole becomes current; the others act
    // on the current pole, or on pole `numero` (absent: 69, 3) with the cursor kept.
    bool CreerPoleDisciplinaireSurModele(const TArticlePoleDisciplinaire& modele, IResultatParCode& Erreur);
    bool CreerPoleDisciplinaire(const QString& libelle, IResultatParCode& Erreur);
    bool SupprimerPoleDisciplinaireCourant(IResultatParCode& Erreur);
    bool ModifierLibellePoleDisciplinaireCourant(const QString& libelle, IResultatParCode& Erreur);
    bool ModifierCoordinateurPoleDisciplinaireCourant(std::uint32_t professeur, IResultatParCode& Erreur);
    bool SupprimerPoleDisciplinaire(std::uint32_t numero, IResultatParCode& Erreur);
    bool ModifierLibellePoleDisciplinaire(std::uint32_t numero, const QString& libelle,
                                          IResultatParCode& Erreur);
    bool ModifierCoordinateurPoleDisciplinaire(std::uint32_t numero, std::uint32_t professeur,
                                               IResultatParCode& Erreur);

private:
    TInscriptionSlot<TNetPoleDisciplinaire> inscription_;
};

class TNetRelationProfPoleDisciplinaire : public TNetTableEntite<TArticleRelationProfPoleDisciplinaire> {
public:
    explicit TNetRelationProfPoleDisciplinaire(INetBaseTables& base, int slot = -1);
    ~TNetRelationProfPoleDisciplinaire() override;
    static std::unique_ptr<TNetRelationProfPoleDisciplinaire>
    CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);
    TOrdresTable<TArticleRelationProfPoleDisciplinaire> Ordres() {
        return TOrdresTable<TArticleRelationProfPoleDisciplinaire>(
            *this, ReglesOrdresRelationProfPoleDisciplinaire());
    }
    // 0 when none; position preserved.
    std::uint32_t NumeroRelation(std::uint32_t pole, std::uint32_t professeur);
    // The teachers of a pole (teacher order), the poles of a teacher (pole order).
    std::vector<std::uint32_t> ProfesseursDePole(std::uint32_t pole) const;
    std::vector<std::uint32_t> PolesDeProfesseur(std::uint32_t professeur) const;
    // Trace of a relation: bits 1 "N°", 2 Ident, 4 the teacher, 8 the pole (record numbers), then the suffix.
    QString DumpRelation(std::uint32_t numero, std::uint32_t champs, const QString& suffixe, int indentation);

    // Wrappers (mode 0): a created membership becomes current; the deletion acts on the current one (no
    // membership is a default one); the pole's memberships go in one array order (true when it has none).
    bool CreerRelationProfPoleDisciplinaireSurModele(const TArticleRelationProfPoleDisciplinaire& modele,
                                                     IResultatParCode& Erreur);
    bool CreerRelationProfPoleDisciplinaire(std::uint32_t professeur, std::uint32_t pole,
                                            IResultatParCode& Erreur);
    bool SupprimerRelationProfPoleDisciplinaireCourante(bool forcerSiParDefaut, IResultatParCode& Erreur);
    bool SupprimerRelationsDePoleDisciplinaire(std::uint32_t pole, IResultatParCode& Erreur);

private:
    TInscriptionSlot<TNetRelationProfPoleDisciplinaire> inscription_;
};

extern THandlesTable<TNetPoleDisciplinaire> HandlesPoleDisciplinaire;
extern THandlesTable<TNetRelationProfPoleDisciplinaire> HandlesRelationProfPoleDisciplinaire;
TNetPoleDisciplinaire* TablePoleDisciplinaire(INetBaseTables& base);
TNetRelationProfPoleDisciplinaire* TableRelationProfPoleDisciplinaire(INetBaseTables& base);
