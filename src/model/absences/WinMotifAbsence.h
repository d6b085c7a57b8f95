// The reasons of absences (MOTIFABSENCE): a label, a colour, one status per kind of resource (to which
// kinds the reason applies and in what capacity), a category for the ministry's monthly statistics and
// the number of the built-in reason it stands for. A new base gets the fifteen built-in reasons.
#pragma once
#include "core/ChaineCourte.h"
#include "database/OrdresTable.h"
#include "database/OrdreReseau.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

enum class TypeGenreRessource : std::uint8_t;

// The status of a reason for one kind of resource; SMAucun: the reason does not apply to it.
enum class TypeStatutMotif : std::uint8_t { SMAucun = 0, Administratif = 1, Personnel = 2, Accompagnateur = 3, Classe = 4 };
// The category in the ministry's statistics.
enum class TypeStatutDEP : std::uint8_t { Aucun = 0, FormationContinue = 1, SystemeEducatif = 2, RaisonIndividuelle = 3 };

struct TArticleMotifAbsence {
    std::uint32_t Ident;
    std::uint32_t CouleurMotif;   // 0x00BBGGRR
    std::uint8_t StatutMotif[5];  // TypeStatutMotif per TypeGenreRessource
    TypeChaineCourte25 Libelle;
    std::uint8_t StatutDEP;       // TypeStatutDEP
    std::uint8_t MotifParDefaut;  // 0: the user's; 1..15: a built-in reason
};

constexpr std::int32_t ModuleMotifAbsence = 59;
inline constexpr int NombreMotifsAbsenceParDefaut = 15;
// The record size of the current file layout.
inline constexpr std::uint32_t TailleArticleFichierMotifAbsence = 67;

std::shared_ptr<const TDescriptionTable> DescriptionMotifAbsence();
// Creation: 39 for a label held (case ignored).
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMotifAbsence();

// "Aucun", "Administratif", "Personnel", "Accompagnateur", "Classe"; "??" outside.
QString TexteStatutMotif(std::uint8_t statut);
// "Aucun", "FormationContinue", "Système éducatif", "Raison individuelle"; "??" outside.
QString TexteStatutDEP(std::uint8_t statut);
// The label of built-in reason n (1..15) in the language in use, the compiled-in French text when the
// language has none; "" outside.
QString LibelleMotifAbsenceParDefaut(int n);
// The built-in reason whose label the text is (through the 8-bit code page, case ignored); 0 for none.
int NumeroMotifAbsenceParDefautDeLibelle(const QString& libelle);
// Kinds (bits 0..4) whose status in the record is not 0.
std::uint8_t GenresDeMotifAbsence(const TArticleMotifAbsence& article);
void ViderMotifAbsence(TArticleMotifAbsence& article);

class TNetMotifAbsence : public TNetTableEntite<TArticleMotifAbsence> {
public:
    explicit TNetMotifAbsence(INetBaseTables& base, int slot = -1);
    ~TNetMotifAbsence() override;
    static std::unique_ptr<TNetMotifAbsence> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                        int slot);
    TOrdresTable<TArticleMotifAbsence> Ordres() {
        return TOrdresTable<TArticleMotifAbsence>(*this, ReglesOrdresMotifAbsence());
    }
    // The built-in reasons (TOrdreCreerMotifsAbsenceParDefaut), result ignored.
    void CreerArticlesParDefaut() override;

    bool Existe(std::uint32_t numero) const;
    QString Libelle(std::uint32_t numero) const;
    std::uint32_t Couleur(std::uint32_t numero) const;
    // 0 for a missing reason.
    std::uint8_t StatutMotif(std::uint32_t numero, TypeGenreRessource genre) const;
    QString LibelleStatutMotif(std::uint32_t numero, TypeGenreRessource genre) const;
    std::uint8_t StatutDEP(std::uint32_t numero) const;
    bool ExisteMotifParDefaut(std::uint8_t numeroParDefaut) const;
    // The rank-th (from 1) reason that applies to the kind, in label order; false (numero -1) when fewer.
    bool MotifDeGenre(TypeGenreRessource genre, int rang, std::int64_t& numero) const;
    // Index 2 (case ignored): the reason becomes current.
    bool ChercherMotifAbsenceParLibelle(const QString& libelle);
    // Bit 0: asked (bit 0 of options) and the current reason is built-in; bit 1: asked and some absence
    // has it.
    std::uint8_t EtatMotifAbsence(std::uint8_t options);
    bool MotifAbsenceProtege() { return EtatMotifAbsence(3) != 0; }
    // Items: bit 0 "N°", 1 Ident, 2 colour, 3 teacher and class statuses, 4 DEP status, 5 label.
    QString TracerMotifAbsence(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                               int indentation);

private:
    TInscriptionSlot<TNetMotifAbsence> inscription_;
};

// The built-in reasons each missing one (found by its built-in number, never by its label); failures
// gathered under (ModuleMotifAbsence, 7, -1).
class TOrdreCreerMotifsAbsenceParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerMotifsAbsenceParDefaut(TNetMotifAbsence& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleMotifAbsence; }

protected:
    IResultat Traiter() override;

private:
    TNetMotifAbsence& table_;
};

extern THandlesTable<TNetMotifAbsence> HandlesMotifAbsence;
TNetMotifAbsence* TableMotifAbsence(INetBaseTables& base);
