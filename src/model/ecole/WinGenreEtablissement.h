// The kinds of establishment (table GENREETABLISSEMENT): the reference list an establishment's
// `GenreEtablissement` points into. Three kinds always exist: the kind with an empty label (the
// fallback) and the two kinds whose labels are the dictionary texts of "WinGenreEtablissementCollege"
// and "WinGenreEtablissementLycee".
//
// Built-in kinds are known by a stable code (EGenreEtablissementParDefaut), not by their label: a
// kind created as a built-in one, or recognised as one when the table is loaded, keeps its code for as
// long as the table lives, so a change of language never makes the defaults be created a second time.
// The file record has no room for the code; on loading, a kind is recognised from its label (empty,
// the current text of its key, or a text registered with AjouterLibelleConnuGenreEtablissement).
#pragma once
#include "core/ChaineCourte.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>

struct TArticleGenreEtablissement {
    std::uint32_t Ident;
    TypeChaineCourte25 Libelle;
};
static_assert(sizeof(TArticleGenreEtablissement) == 56);

// The built-in kinds, by stable code.
enum class EGenreEtablissementParDefaut : std::uint8_t { Aucun = 0, College = 1, Lycee = 2 };
inline constexpr int NombreGenresEtablissementParDefaut = 3;
// The dictionary key of a built-in kind's label (empty for Aucun, whose label is empty).
QString CleGenreEtablissementParDefaut(EGenreEtablissementParDefaut code);
// The label a built-in kind is created with: the key's current text, cut to 25 characters.
QString LibelleGenreEtablissementParDefaut(EGenreEtablissementParDefaut code);
// Another text by which a built-in kind is recognised when a base is loaded (for example the text
// of its key in another language). Exact, letter case included.
void AjouterLibelleConnuGenreEtablissement(EGenreEtablissementParDefaut code, const QString& libelle);
void OublierLibellesConnusGenreEtablissement();

// The shared declaration of the table (record layouts, indexes).
std::shared_ptr<const TDescriptionTable> DescriptionGenreEtablissement();

// The protections a kind can have.
enum EProtectionGenreEtablissement : std::uint8_t {
    ProtectionDefaut = 1,  // a built-in kind
    ProtectionUtilise = 2, // an establishment has this kind
};
using TProtectionsGenreEtablissement = std::uint8_t;

class TNetGenreEtablissement : public TNetTableEntite<TArticleGenreEtablissement> {
public:
    // `slot`: the base slot (0..3) whose handle the table fills; -1 for none.
    TNetGenreEtablissement(INetBaseTables& base, int slot);
    ~TNetGenreEtablissement() override;

    int Slot() const { return inscription_.Slot(); }

    // Creates whichever built-in kind is missing (found by its code, else by its label).
    void CreerArticlesParDefaut() override;
    // The record number of the built-in kind, 0 when the table has none.
    std::uint32_t NumeroGenreParDefaut(EGenreEtablissementParDefaut code) const;

    // ---- Accessors (cursor kept unless marked "moves") ----
    static void ViderArticleGenreEtablissement(TArticleGenreEtablissement& article);
    static std::uint32_t TailleArticleGenreEtablissement(std::uint32_t n);
    bool GenreEtablissementExiste(std::uint32_t numero) const;
    // Moves.
    bool ChercherGenreEtablissementParIdent(std::uint32_t ident);
    // Case ignored; moves.
    bool ChercherGenreEtablissementParLibelle(const TypeChaineCourte25& libelle);
    bool ChercherGenreEtablissementVide();
    std::uint32_t NumeroGenreEtablissementVide();
    std::uint32_t IdentDeGenreEtablissement(std::uint32_t numero) const;
    std::uint32_t NumeroDeGenreEtablissementDIdent(std::uint32_t ident) const;
    QString LibelleGenreCourant();
    QString LibelleDeGenreEtablissement(std::uint32_t numero) const;
    // The current kind is a built-in one.
    bool EstGenreEtablissementParDefaut();
    // For the current kind; also kept in DernieresProtectionsGenreEtablissement.
    TProtectionsGenreEtablissement ProtectionsGenreEtablissement(TProtectionsGenreEtablissement demandes);
    bool GenreEtablissementProtege();
    QString DumpGenreEtablissementCourant(std::uint32_t masque, const QString& complement, int indentation);
    QString DumpGenreEtablissement(std::uint32_t numero, std::uint32_t masque, const QString& complement,
                                   int indentation);

private:
    bool EstParDefaut(std::uint32_t numero, const TArticleGenreEtablissement& article) const;
    std::uint32_t ReconnaitreParDefaut(EGenreEtablissementParDefaut code);

    // Idents of the built-in kinds by code (0: not known yet).
    std::array<std::uint32_t, NombreGenresEtablissementParDefaut> identsParDefaut_{};
    TInscriptionSlot<TNetGenreEtablissement> inscription_;
};

// The kinds table of each base slot (nullptr when the slot has none).
extern THandlesTable<TNetGenreEtablissement> HandlesGenreEtablissement;
// The last protections computed by ProtectionsGenreEtablissement.
extern TProtectionsGenreEtablissement DernieresProtectionsGenreEtablissement;

// Creates the table of a base slot, reading files of `version` with the matching layout, its record
// store created and its verifiers registered.
std::unique_ptr<TNetGenreEtablissement> CreerTableGenreEtablissement(INetBaseTables& base,
                                                                     const TypeVersion& version, int slot);

// ---- The same accessors on the kinds table of the current base slot (neutral answers without one) ----
TNetGenreEtablissement* TableGenreEtablissement();
bool GenreEtablissementExiste(std::uint32_t numero);
bool ChercherGenreEtablissementParIdent(std::uint32_t ident);
bool ChercherGenreEtablissementParLibelle(const TypeChaineCourte25& libelle);
bool ChercherGenreEtablissementVide();
std::uint32_t NumeroGenreEtablissementVide();
std::uint32_t IdentDeGenreEtablissement(std::uint32_t numero);
std::uint32_t NumeroDeGenreEtablissementDIdent(std::uint32_t ident);
QString LibelleGenreCourant();
QString LibelleDeGenreEtablissement(std::uint32_t numero);
bool EstGenreEtablissementParDefaut();
TProtectionsGenreEtablissement ProtectionsGenreEtablissement(TProtectionsGenreEtablissement demandes);
bool GenreEtablissementProtege();
QString DumpGenreEtablissementCourant(std::uint32_t masque, const QString& complement, int indentation);
QString DumpGenreEtablissement(std::uint32_t numero, std::uint32_t masque, const QString& complement,
                               int indentation);
