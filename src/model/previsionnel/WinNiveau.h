// The level table NIVEAU of one base: the years of schooling that classes, groups and the forecast
// refer to, each only a label. 0 means no level everywhere (the table has no blank record).
//
// Seven built-in levels come from the dictionary keys "WinRessoLibelleNiveau1" to "7". They are known
// by their stable key number (1 to 7), not by their label: a level created as a built-in one, or
// recognised as one when the table is loaded, keeps its number for as long as the table lives, so that
// a change of language never makes the defaults be created a second time. The file record has no room
// for the number; on loading a level is recognised from its label (the current text of its key, or a
// text registered with AjouterLibelleConnuNiveau), letter case ignored as the label index does.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>

struct TArticleNiveau {
    std::uint32_t Ident;
    TypeChaineCourte10 Libelle;
};
static_assert(sizeof(TArticleNiveau) == 28);

inline constexpr std::uint32_t TailleArticleFichierNiveau = 26;
inline constexpr int NombreNiveauxParDefaut = 7;

// The dictionary key of built-in level `cle` (1 to 7); "" otherwise.
QString CleNiveauParDefaut(int cle);
// Its current text cut to 10 characters.
QString LibelleNiveauParDefaut(int cle);
void AjouterLibelleConnuNiveau(int cle, const QString& libelle);
void OublierLibellesConnusNiveau();

std::shared_ptr<const TDescriptionTable> DescriptionNiveau();

// Field numbers of the trace text (0 to 2), as a bit set.
using TChampsDumpNiveau = std::uint8_t;

class TNetNiveau : public TNetTableEntite<TArticleNiveau> {
public:
    explicit TNetNiveau(INetBaseTables& base, int slot = -1);
    ~TNetNiveau() override;

    static std::unique_ptr<TNetNiveau> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // Runs TOrdreCreerNiveauxParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    // The built-in level of key `cle` (1 to 7), 0 when the table has none; recognised from its label the
    // first time.
    std::uint32_t NumeroNiveauParDefaut(int cle);
    void AffecterNiveauParDefaut(int cle, std::uint32_t ident);
    // The key (1 to 7) of a built-in level, 0 for another level.
    int CleDeNiveau(std::uint32_t numero);

    static void InitialiserNiveau(TArticleNiveau& article);
    static std::uint32_t NumeroNiveauVide() { return 0; }
    bool NiveauExiste(std::uint32_t numero) const;
    std::uint32_t NombreNiveaux() const { return Nombre(); }
    // Current record searches (index 2 ignores case).
    bool ChercherNiveauParIdent(std::uint32_t ident);
    bool ChercherNiveauParLibelle(const TypeChaineCourte10& libelle);
    // The current level is a built-in one: by its key number, else (a label not recognised yet) equal,
    // letter case included, to one of the seven texts.
    bool EstNiveauParDefaut();
    std::uint32_t IdentDeNiveau(std::uint32_t numero) const;
    std::uint32_t NumeroNiveauDIdent(std::uint32_t ident) const;
    QString LibelleNiveauCourant() { return Courant().Libelle.VersChaine(); }
    QString LibelleDeNiveau(std::uint32_t numero) const;
    // A built-in level's rank is its key; the others follow from 8 in label order. 0 when absent.
    std::uint32_t RangNiveau(std::uint32_t numero);
    // The first level, in record order, of that rank; 0 for rank 0 or none.
    std::uint32_t NiveauDeRang(std::uint32_t rang);
    // The built-in level a class name designates ("6" key 1 ... "T" key 7); 0 when none.
    std::uint32_t NiveauDeNomDeClasse(const QString& nom);

    QString TexteTraceNiveau(TChampsDumpNiveau champs, const QString& suffixe, int indentation);
    QString TexteTraceDeNiveau(std::uint32_t numero, TChampsDumpNiveau champs, const QString& suffixe,
                               int indentation);

private:
    std::array<std::uint32_t, NombreNiveauxParDefaut> identsParDefaut_{};
    TInscriptionSlot<TNetNiveau> inscription_;
};

extern THandlesTable<TNetNiveau> HandlesNiveau;
TNetNiveau* NiveauxBaseCourante();
TNetNiveau* TableNiveau(INetBaseTables& base);

// Gives the school tables the level labels and dumps, and the class orders the level a class name
// designates.
void EnregistrerServicesNiveau();
