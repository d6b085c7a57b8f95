// The table MEFGEP of one base: the MEF of the national pre-term data, national (no establishment),
// identified by their two codes (Code, Code2), with a matricule, labels, a head-count and the MEFSTAT4
// code that groups them for statistics (empty: none). The table has no default record: 0 stands for no
// national MEF wherever one is referred to.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleMEFGEP {
    std::uint32_t Ident;
    TypeChaineCourte<11> Matricule;
    TypeChaineCourte<6> Code;
    TypeChaineCourte<5> Code2;
    TypeChaineCourte<6> Libelle;
    TypeChaineCourte<40> LibelleLong;
    std::int32_t Effectif;
    TypeChaineCourte<4> CodeMEFStat4; // empty = none
};

inline constexpr std::uint32_t TailleArticleFichierMEFGEP = 164;

std::shared_ptr<const TDescriptionTable> DescriptionMEFGEP();

// Field numbers of the dump (0 to 8), as a bit set.
using TChampsDumpMEFGEP = std::uint16_t;

class TNetMEFGEP : public TNetTableEntite<TArticleMEFGEP> {
public:
    explicit TNetMEFGEP(INetBaseTables& base, int slot = -1);
    ~TNetMEFGEP() override;

    static std::unique_ptr<TNetMEFGEP> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // Zero-filled.
    static void InitialiserArticleMEFGEP(TArticleMEFGEP& article);
    static QString CodeMEFStat4ParDefaut() { return {}; }

    bool ExisteMEFGEP(std::uint32_t numero) const;
    std::uint32_t NombreDeMEFsGEP() const { return Nombre(); }
    // 0 when absent; the current record is kept.
    std::uint32_t IdentDeMEFGEP(std::uint32_t numero) const;
    std::uint32_t NumeroDeMEFGEPParIdent(std::uint32_t ident) const;
    // Exact searches; the record found becomes current.
    bool ChercherMEFGEPParIdent(std::uint32_t ident);
    bool ChercherMEFGEP(const TypeChaineCourte<6>& code, const TypeChaineCourte<5>& code2);
    QString CodeDeMEFGEPCourant() { return Courant().Code.VersChaine(); }
    QString Code2DeMEFGEPCourant() { return Courant().Code2.VersChaine(); }

    // The MEF whose MEFSTAT4 code is byte for byte `code` (letter case kept), in creation order; the
    // action sees the visited record current and stops the walk by answering true.
    bool PourChaqueMEFGEPDeCodeMEFStat4(const TypeChaineCourte<4>& code, const std::function<bool()>& action);
    // The code is cut to 4 characters.
    int MEFsGEPDeCodeMEFStat4(std::vector<std::uint32_t>& numeros, const QString& code);

    QString DumpMEFGEPCourant(TChampsDumpMEFGEP champs, const QString& suffixe, int indentation);
    QString DumpMEFGEP(std::uint32_t numero, TChampsDumpMEFGEP champs, const QString& suffixe,
                       int indentation);
    // The verifier's deletion of the current record: "Suppression du MEFGEP" or "Suppression impossible
    // pour le MEFGEP", followed by the dump of its number.
    IResultat SupprimerMEFGEPInvalide();

private:
    TInscriptionSlot<TNetMEFGEP> inscription_;
};

extern THandlesTable<TNetMEFGEP> HandlesMEFGEP;
TNetMEFGEP* MEFsGEPBaseCourante();
TNetMEFGEP* TableMEFGEP(INetBaseTables& base);

// Lookups on the table of the current base slot (its current record kept); 0 / false without one.
bool MEFGEPExiste(std::uint32_t Numero);
inline bool ExisteMEFGEP(std::uint32_t Numero) {
    return MEFGEPExiste(Numero);
}
std::uint32_t IdentDeMEFGEP(std::uint32_t Numero);
std::uint32_t NumeroDeMEFGEPParIdent(std::uint32_t Ident);
inline std::uint32_t NumeroDeMEFGEPParDefaut() {
    return 0;
}

// Whether a MEFSTAT4 record of that code exists in the base (ChercherMEFStat4GEP). The MEFSTAT4 table
// registers it; until one does, every code is taken as known, so that no code is lost at loading.
using TRechercheMEFStat4GEP = std::function<bool(INetBaseTables&, const QString& code)>;
TRechercheMEFStat4GEP& RechercheMEFStat4GEP();
bool MEFStat4GEPConnu(INetBaseTables& base, const QString& code);

// A non-empty MEFSTAT4 code must be known. First repair: the code emptied; later: the MEF deleted.
class TVerificateurMEFStat4GEPDeMEFGEP : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Gives the other tables the national MEF's default (none) and dump.
void EnregistrerServicesMEFGEP();
