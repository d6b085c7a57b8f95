// The civility table CIVILITE of one base: the forms of address (a man, a woman, a couple...) that
// teachers, responsibles and council participants point to. The civility with an empty label is the
// blank civility: what a record gets when its civility goes.
//
// Built-in civilities are known by a stable code (ECiviliteParDefaut), not by their label: a civility
// created as a built-in one, or recognised as one when the table is loaded, keeps its code for as long
// as the table lives, so that a change of language never makes the defaults be created a second time.
// The file record has no room for the code; on loading a civility is recognised from its label (empty,
// the current text of its key cut to 5 characters, or a text registered with
// AjouterLibelleConnuCivilite), letter case ignored as the label index does.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>

struct TArticleCivilite {
    std::uint32_t Ident;
    TypeChaineCourte5 Libelle;
};
static_assert(sizeof(TArticleCivilite) == 16);

inline constexpr std::uint32_t TailleArticleFichierCivilite = 16;

// The built-in civilities, by stable code, in their creation order.
enum class ECiviliteParDefaut : std::uint8_t { Vide = 0, M = 1, Mlle = 2, Mme = 3, MEtMme = 4 };
inline constexpr int NombreCivilitesParDefaut = 5;
// The dictionary key of a built-in civility ("" for the blank one).
QString CleCiviliteParDefaut(ECiviliteParDefaut code);
// The key's current text, whole ("" for the blank one).
QString TexteCiviliteParDefaut(ECiviliteParDefaut code);
// The label a built-in civility is created with: that text cut to 5 characters.
QString LibelleCiviliteParDefaut(ECiviliteParDefaut code);
// Another text by which a built-in civility is recognised when a base is loaded (for example the
// text of its key in another language).
void AjouterLibelleConnuCivilite(ECiviliteParDefaut code, const QString& libelle);
void OublierLibellesConnusCivilite();

std::shared_ptr<const TDescriptionTable> DescriptionCivilite();

// Field numbers of the dump (0 to 2), as a bit set.
using TChampsDumpCivilite = std::uint8_t;

class TNetCivilite : public TNetTableEntite<TArticleCivilite> {
public:
    // `slot`: the base slot whose HandlesCivilite cell the table takes (-1: none).
    explicit TNetCivilite(INetBaseTables& base, int slot = -1);
    ~TNetCivilite() override;

    static std::unique_ptr<TNetCivilite> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                    int slot);

    // Runs TOrdreCreerCivilitesParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    // The record number of the built-in civility of that code, 0 when the table has none. Recognises
    // it from its label the first time (see the head of this file).
    std::uint32_t NumeroCiviliteParDefaut(ECiviliteParDefaut code);
    // Records that the civility of that ident is the built-in one of that code.
    void AffecterCiviliteParDefaut(ECiviliteParDefaut code, std::uint32_t ident);

    static void InitialiserArticleCivilite(TArticleCivilite& article);
    static std::uint32_t TailleArticlesCivilite(std::uint32_t n) { return n * sizeof(TArticleCivilite); }

    bool CiviliteExiste(std::uint32_t numero) const;
    std::uint32_t NombreCivilites() const { return Nombre(); }
    // Current record searches (index 2 ignores case).
    bool ChercherCiviliteParIdent(std::uint32_t ident);
    bool ChercherCiviliteParLibelle(const TypeChaineCourte5& libelle);
    bool ChercherCiviliteParDefaut();
    // The blank civility (empty label); 0 when none. Position preserved.
    std::uint32_t NumeroCiviliteVide();
    // The current civility is a built-in one: by its code, else (a label not recognised yet) empty or
    // equal, letter case included, to the whole text of one of the four keys.
    bool EstCiviliteParDefaut();
    std::uint32_t IdentDeCivilite(std::uint32_t numero) const;
    std::uint32_t NumeroCiviliteDIdent(std::uint32_t ident) const;
    QString LibelleCiviliteCourant() { return Courant().Libelle.VersChaine(); }
    // "" when the record does not exist.
    QString LibelleDeCivilite(std::uint32_t numero) const;

    // "Civilité" right-aligned in `indentation`, then " :" and the fields asked, then the suffix.
    QString DumpCivilite(TChampsDumpCivilite champs, const QString& suffixe, int indentation);
    QString DumpDeCivilite(std::uint32_t numero, TChampsDumpCivilite champs, const QString& suffixe,
                           int indentation);

private:
    std::array<std::uint32_t, NombreCivilitesParDefaut> identsParDefaut_{};
    TInscriptionSlot<TNetCivilite> inscription_;
};

extern THandlesTable<TNetCivilite> HandlesCivilite;
// The table of the current base slot; nullptr when that slot has none.
TNetCivilite* CivilitesBaseCourante();
// The civility table of that base (nullptr when it has none).
TNetCivilite* TableCivilite(INetBaseTables& base);

// Gives the school tables the blank civility as default record, and the civility labels and dumps.
void EnregistrerServicesCivilite();
