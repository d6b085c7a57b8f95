// The status table STATUT of one base: the statuses a teacher can have, each definitive or provisional.
// Two rows are the built-in ones, flagged in the record itself (`Defaut`): the default definitive status
// (which new teachers get) and the default provisional status. They are found by that flag and their
// kind, never by their translated label.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

struct TArticleStatut {
    std::uint32_t Ident;
    TypeChaineCourte50 Libelle;
    std::uint8_t Statut; // 0 definitive, 1 provisional
    bool Defaut;         // a built-in row
};
static_assert(sizeof(TArticleStatut) == 108);

inline constexpr std::uint32_t TailleArticleFichierStatut = 108;
inline constexpr std::uint8_t StatutDefinitif = 0;
inline constexpr std::uint8_t StatutProvisoire = 1;

// The dictionary key of the built-in label of that kind ("WinStatutDefinitif", "WinStatutProvisoire").
QString CleStatutParDefaut(std::uint8_t statut);
// Its current text cut to 50 characters.
QString LibelleStatutParDefaut(std::uint8_t statut);

std::shared_ptr<const TDescriptionTable> DescriptionStatut();

// Field numbers of the dump (0 to 4), as a bit set.
using TChampsDumpStatut = std::uint8_t;

class TNetStatut : public TNetTableEntite<TArticleStatut> {
public:
    explicit TNetStatut(INetBaseTables& base, int slot = -1);
    ~TNetStatut() override;

    static std::unique_ptr<TNetStatut> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // Runs TOrdreCreerStatutsParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    static void InitialiserArticleStatut(TArticleStatut& article);
    static std::uint32_t TailleArticlesStatut(std::uint32_t n) { return n * sizeof(TArticleStatut); }

    bool StatutExiste(std::uint32_t numero) const;
    // Current record searches (index 2 ignores case).
    bool ChercherStatutParIdent(std::uint32_t ident);
    bool ChercherStatutParLibelle(const TypeChaineCourte50& libelle);
    // The flagged row of that kind (index 4); position preserved; 0 when none.
    std::uint32_t NumeroStatutParDefautDeGenre(std::uint8_t statut);
    std::uint32_t NumeroStatutDefinitifParDefaut() { return NumeroStatutParDefautDeGenre(StatutDefinitif); }
    std::uint32_t NumeroStatutProvisoireParDefaut() { return NumeroStatutParDefautDeGenre(StatutProvisoire); }
    bool EstStatutParDefaut() { return Courant().Defaut; }
    // True also for a record that does not exist (0 included).
    bool EstStatutDefinitif(std::uint32_t numero) const;
    bool EstStatutProvisoire(std::uint32_t numero) const;
    std::uint32_t IdentDeStatut(std::uint32_t numero) const;
    std::uint32_t NumeroStatutDIdent(std::uint32_t ident) const;
    QString LibelleStatutCourant() { return Courant().Libelle.VersChaine(); }
    QString LibelleDeStatut(std::uint32_t numero) const;
    // The text of "WinStatutDefinitif" for 0, of "WinStatutProvisoire" for 1, else "".
    QString TexteStatutStatutCourant();
    // The text of "WinConst/Vrai" or "WinConst/Faux".
    QString TexteDefautStatutCourant();

    QString DumpStatutCourant(TChampsDumpStatut champs, const QString& suffixe, int indentation);
    QString DumpStatut(std::uint32_t numero, TChampsDumpStatut champs, const QString& suffixe,
                       int indentation);

    // Usage reasons of the current status asked in `verifications`: bit 0 a built-in row, bit 1 a
    // teacher holds it; the last answer is kept. EstStatutUtilise asks both.
    std::uint32_t UtilisationsStatut(std::uint32_t verifications);
    std::uint32_t DernieresUtilisations() const { return utilisations_; }
    bool EstStatutUtilise() { return UtilisationsStatut(3) != 0; }

private:
    TInscriptionSlot<TNetStatut> inscription_;
    std::uint32_t utilisations_ = 0;
};

extern THandlesTable<TNetStatut> HandlesStatut;
TNetStatut* StatutsBaseCourante();
TNetStatut* TableStatut(INetBaseTables& base);

// Gives the school tables the default definitive status as default record, the default status of each
// kind, the creation of the built-in statuses before older teachers are read, and the labels and dumps.
void EnregistrerServicesStatut();
