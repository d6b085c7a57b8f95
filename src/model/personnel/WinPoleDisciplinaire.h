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
#include <functional>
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
    bool ChercherLibellePoleDisciplinaire(const QString& libelle);
    // 0, "" and false when absent; position preserved.
    std::uint32_t IdentDePoleDisciplinaire(std::uint32_t numero) const;
    std::uint32_t NumeroDePoleDisciplinaireParIdent(std::uint32_t ident) const;
    bool PoleDisciplinaireExiste(std::uint32_t numero) const;
    QString LibelleDePoleDisciplinaire(std::uint32_t numero) const;
    QString LibellePoleDisciplinaireCourant() { return Courant().Libelle.VersChaine(); }
    std::uint32_t CoordinateurDePoleDisciplinaire(std::uint32_t numero) const;

    // Walks: the action sees the visited record current and stops the walk by answering true (the
    // walk then answers true); the numbers are gathered first, so the action may delete records.
    using TAction = std::function<bool()>;
    // The poles the current teacher of PROFESSEUR coordinates (index 3); the pole cursor is kept.
    bool ParcourirPolesCoordonnesParProfesseurCourant(const TAction& action);
    // The list emptied, then those poles' numbers; their count.
    int ListerPolesCoordonnesParProfesseurCourant(std::vector<std::uint32_t>& liste);

    // "PoleDisciplinaire" right-aligned in `indentation`, " :" and the fields asked (bits 1 "N°",
    // 2 Ident, 4 Libelle, 8 the coordinator's number), then the suffix; by number, an absent pole gives
    // the missing-record line.
    QString DumpPoleDisciplinaireCourant(std::uint32_t champs, const QString& suffixe, int indentation);
    QString DumpPoleDisciplinaire(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                  int indentation);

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
    // The membership (pole, teacher) of index 2 becomes current.
    bool ChercherRelationProfPoleDisciplinaire(std::uint32_t pole, std::uint32_t professeur);
    // The same test, the cursor kept.
    bool ExisteRelationProfPoleDisciplinaire(std::uint32_t pole, std::uint32_t professeur) const;
    // The current membership's teacher is that teacher.
    bool RelationEstDuProfesseur(std::uint32_t professeur);

    // Walks as those of the poles: the pole's memberships in index 2 order (teacher order), each
    // current with its teacher current in PROFESSEUR; the teacher's memberships in index 3 order (pole
    // order), each current with its pole current in POLEDISCIPLINAIRE. Every cursor moved is restored.
    using TAction = std::function<bool()>;
    bool ParcourirProfesseursDePoleDisciplinaire(std::uint32_t pole, const TAction& action);
    bool ParcourirPolesDisciplinairesDeProfesseur(std::uint32_t professeur, const TAction& action);
    // The same for the current teacher of PROFESSEUR.
    bool ParcourirPolesDisciplinairesDuProfesseurCourant(const TAction& action);
    std::uint32_t NombreProfesseursDePoleDisciplinaire(std::uint32_t pole) const;
    // The list emptied, then the membership numbers in the walks' orders; their count.
    int ListerRelationsDePoleDisciplinaire(std::vector<std::uint32_t>& liste, std::uint32_t pole) const;
    int ListerRelationsProfPoleDisciplinaireDeProfesseur(std::vector<std::uint32_t>& liste,
                                                         std::uint32_t professeur) const;
    // The teachers of a pole (teacher order).
    std::vector<std::uint32_t> ProfesseursDePole(std::uint32_t pole) const;
    // Trace of a membership: bits 1 "N°", 2 Ident, 4 the teacher, 8 the pole (record numbers), then the
    // suffix.
    QString DumpRelationProfPoleDisciplinaire(std::uint32_t numero, std::uint32_t champs,
                                              const QString& suffixe, int indentation);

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
