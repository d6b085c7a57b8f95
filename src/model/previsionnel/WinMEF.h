// The MEF table of one base: the courses of study of a level, the unit in which the national pre-term
// data counts students. A MEF is identified by its two codes (Code, Code2); it may point to a level
// (NIVEAU) and to its national counterpart (MEFGEP), 0 meaning none for both. The table has no default
// record: 0 stands for no MEF wherever one is referred to.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleMEF {
    std::uint32_t Ident;
    TypeChaineCourte<11> Matricule;
    TypeChaineCourte<6> Code;
    TypeChaineCourte<5> Code2;
    TypeChaineCourte<6> Libelle;
    TypeChaineCourte<40> LibelleLong;
    std::uint32_t Niveau; // NIVEAU, 0 = none
    std::uint32_t MEFGEP; // MEFGEP, 0 = none
    std::uint32_t EffectifParClasse;
    std::uint32_t EffectifMEF;
    bool CreationManuelle;
};

inline constexpr std::uint32_t TailleArticleFichierMEF = 167;

std::shared_ptr<const TDescriptionTable> DescriptionMEF();

// Field numbers of the trace text (0 to 11), as a bit set.
using TChampsTraceMEF = std::uint16_t;

class TNetMEF : public TNetTableEntite<TArticleMEF> {
public:
    explicit TNetMEF(INetBaseTables& base, int slot = -1);
    ~TNetMEF() override;

    static std::unique_ptr<TNetMEF> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // All zeros but EffectifParClasse, which takes the base's head-count-per-class preference.
    void InitialiserMEF(TArticleMEF& article);
    static std::uint32_t NumeroMEFVide() { return 0; }

    bool MEFExiste(std::uint32_t numero) const;
    std::uint32_t NombreMEF() const { return Nombre(); }
    // Exact searches; the record found becomes current.
    bool ChercherMEFParIdent(std::uint32_t ident);
    bool ChercherMEFParCodes(const TypeChaineCourte<6>& code, const TypeChaineCourte<5>& code2);
    bool ChercherMEFParLibelleLong(const TypeChaineCourte<40>& libelleLong);
    // 0 when absent; the current record is kept.
    std::uint32_t IdentDeMEF(std::uint32_t numero) const;
    std::uint32_t NumeroMEFDIdent(std::uint32_t ident) const;
    std::uint32_t NiveauDeMEF(std::uint32_t numero) const;
    std::uint32_t EffectifMEFDe(std::uint32_t numero) const;
    QString TexteEffectifMEFDe(std::uint32_t numero) const;
    // Empty when absent.
    QString CodeDeMEF(std::uint32_t numero) const;
    QString LibelleLongDeMEF(std::uint32_t numero) const;

    QString CodeMEFCourant() { return Courant().Code.VersChaine(); }
    QString Code2MEFCourant() { return Courant().Code2.VersChaine(); }
    QString LibelleLongMEFCourant() { return Courant().LibelleLong.VersChaine(); }
    QString LibelleNiveauMEFCourant();
    // "-" for 0.
    QString TexteEffectifParClasseMEFCourant();
    QString TexteCreationManuelleMEFCourant();

    // Walks: the action sees the visited record current and stops the walk by answering true. The
    // next record is known before the action runs, so the action may delete the visited one.
    using TAction = std::function<bool()>;
    bool PourChaqueMEF(int numIndex, const TAction& action);
    bool PourChaqueMEFDeNiveau(std::uint32_t niveau, const TAction& action);
    bool PourChaqueMEFDeMEFGEP(std::uint32_t mefGEP, const TAction& action);
    std::vector<std::uint32_t> ListerMEFsDeNiveau(std::uint32_t niveau);
    std::vector<std::uint32_t> ListerMEFsDeMEFGEP(std::uint32_t mefGEP);
    bool ExisteMEFDuNiveauCourant(std::uint32_t niveau);

    // "MEF" right-aligned in `indentation`, then " :" and the fields asked, then the suffix; with
    // `details`, the level's and the national MEF's traces on the next lines.
    QString TexteTraceMEF(TChampsTraceMEF champs, const QString& suffixe, int indentation, bool avecIdents,
                          bool details);
    QString TexteTraceDeMEF(std::uint32_t numero, TChampsTraceMEF champs, const QString& suffixe,
                            int indentation, bool avecIdents, bool details);
    // The verifiers' deletion of the current record: "Suppression du MEF" or "Suppression impossible pour
    // le MEF", followed by the trace of its number taken before.
    IResultat SupprimerMEFInvalide();

private:
    TInscriptionSlot<TNetMEF> inscription_;
};

extern THandlesTable<TNetMEF> HandlesMEF;
// The table of the current base slot; nullptr when that slot has none.
TNetMEF* MEFsBaseCourante();
TNetMEF* TableMEF(INetBaseTables& base);

// Lookups on the table of the current base slot (its current record kept); 0 / false / "" without
// one.
bool MEFExiste(std::uint32_t Numero);
std::uint32_t IdentDeMEF(std::uint32_t Numero);
std::uint32_t NumeroDeMEFParIdent(std::uint32_t Ident);
inline std::uint32_t NumeroMEFDIdent(std::uint32_t Ident) {
    return NumeroDeMEFParIdent(Ident);
}
inline std::uint32_t NumeroDeMEFParDefaut() {
    return 0;
}
// The 40-character label (LibelleLong).
void LibelleDeMEF(std::uint32_t Numero, QString& S);
QString LibelleDeMEF(std::uint32_t Numero);

// ---- Verifiers (the first repair clears the reference, a later one deletes the MEF) ----

class TVerificateurNiveauDuMEF : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurMEFGEPDuMEF : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Gives the other tables the MEF's default (none), label and trace.
void EnregistrerServicesMEF();
// The MEF's rule of dependants (database/RegistreDependants.h): a deleted national MEF leaves no MEF
// naming it. Idempotent; part of EnregistrerServicesMEF.
void EnregistrerReglesDependantsMEF();
