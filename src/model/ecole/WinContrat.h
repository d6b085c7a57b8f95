// The contract table CONTRAT of one base: the schooling contracts of the national exchanges (a
// one-character code, a management code, a short and a long label). The contract with an empty code is
// the default contract: it stands for no contract.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>

struct TArticleContrat {
    std::uint32_t Ident;
    TypeChaineCourte1 Code; // empty for the default contract
    TypeChaineCourte2 CodeGestion;
    TypeChaineCourte10 LabelCourt;
    TypeChaineCourte40 LabelLong;
};
static_assert(sizeof(TArticleContrat) == 120);

inline constexpr std::uint32_t TailleArticleFichierContrat = 118;

std::shared_ptr<const TDescriptionTable> DescriptionContrat();

// Field numbers of the contract dump (0 to 5), as a bit set.
using TChampsDumpContrat = std::uint8_t;

class TNetContrat : public TNetTableEntite<TArticleContrat> {
public:
    explicit TNetContrat(INetBaseTables& base, int slot = -1);
    ~TNetContrat() override;

    static std::unique_ptr<TNetContrat> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                   int slot);

    // Runs TOrdreCreerContratsParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    static void InitialiserArticleContrat(TArticleContrat& article);
    static std::uint32_t TailleArticlesContrat(std::uint32_t n) { return n * sizeof(TArticleContrat); }

    bool ContratCourantParDefaut() { return Courant().Code.Longueur == 0; }
    // Current record searches (index 2 ignores case).
    bool ChercherContratParDefaut();
    bool ChercherContratParIdent(std::uint32_t ident);
    bool ChercherContratParCode(const TypeChaineCourte1& code);
    // Position preserved.
    std::uint32_t NumeroDeContratParDefaut();
    std::uint32_t IdentDeContrat(std::uint32_t numero) const;
    std::uint32_t NumeroDeContratParIdent(std::uint32_t ident) const;
    std::uint32_t NombreDeContrats() const { return Nombre(); }
    bool ContratExiste(std::uint32_t numero) const;

    QString CodeContratCourant() { return Courant().Code.VersChaine(); }
    QString CodeGestionContratCourant() { return Courant().CodeGestion.VersChaine(); }
    QString LabelCourtContratCourant() { return Courant().LabelCourt.VersChaine(); }
    QString LabelLongContratCourant() { return Courant().LabelLong.VersChaine(); }
    QString CodeDeContrat(std::uint32_t numero) const;
    // The first non-empty of LabelLong, LabelCourt, CodeGestion, Code.
    QString LibelleContratCourant();
    QString LibelleDeContrat(std::uint32_t numero);

    QString DumpContratCourant(TChampsDumpContrat champs, const QString& suffixe, int indentation);
    QString DumpContrat(std::uint32_t numero, TChampsDumpContrat champs, const QString& suffixe,
                        int indentation);

private:
    TInscriptionSlot<TNetContrat> inscription_;
};

extern THandlesTable<TNetContrat> HandlesContrat;
// The table of the current base slot (NumeroBaseCourante); nullptr when that slot has none.
TNetContrat* ContratsBaseCourante();
