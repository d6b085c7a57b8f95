// The subject table MATIERE of one base: the subjects taught (code, label, colour, discipline, roll per
// group). The subject with an empty code and an empty label is the blank subject: it stands for no
// subject.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

struct TArticleMatiere {
    std::uint32_t Ident;
    TypeChaineCourte6 Code;
    TypeChaineCourte30 Libelle;
    std::uint32_t CouleurMatiere; // $00BBGGRR
    std::int32_t MaxHeures;
    std::uint32_t Discipline; // DISCIPLINE
    std::uint32_t EffectifParGroupe;
    bool EstPonderee;
    bool EstExtraite;              // memory only
    std::int32_t ValeurTriMatiere; // memory only
};
static_assert(sizeof(TArticleMatiere) == 104);

inline constexpr std::uint32_t TailleArticleFichierMatiere = 97;
inline constexpr std::uint32_t CouleurMatiereParDefaut = 0xC0C0C0;
inline constexpr std::int32_t ValeurTriMatiereInitiale = -2147483647;

std::shared_ptr<const TDescriptionTable> DescriptionMatiere();

// Field numbers of the dump (0 to 10), as a bit set.
using TChampsDumpMatiere = std::uint16_t;

class TNetMatiere : public TNetTableEntite<TArticleMatiere> {
public:
    explicit TNetMatiere(INetBaseTables& base, int slot = -1);
    ~TNetMatiere() override;

    static std::unique_ptr<TNetMatiere> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                   int slot);

    // Runs TOrdreCreerMatieresParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    // Zero-filled, then silver, the sort value -2147483647, the blank discipline and the base's default
    // roll per group.
    void InitialiserArticleMatiere(TArticleMatiere& article);

    bool MatiereExiste(std::uint32_t numero) const;
    std::uint32_t NombreDeMatieres() const { return Nombre(); }
    bool EstMatiereCouranteVide();
    // Current record searches (index 2 ignores case).
    bool ChercherMatiereVide();
    bool ChercherMatiereParIdent(std::uint32_t ident);
    bool ChercherMatiereParLibelleEtCode(const TypeChaineCourte30& libelle, const TypeChaineCourte6& code);
    // Position preserved; 0 when none.
    std::uint32_t NumeroMatiereVide();
    std::uint32_t IdentDeMatiere(std::uint32_t numero) const;
    std::uint32_t NumeroDeMatiereParIdent(std::uint32_t ident) const;
    // Silver when the subject does not exist.
    std::uint32_t CouleurDeMatiere(std::uint32_t numero) const;
    QString CodeDeMatiere(std::uint32_t numero) const;
    QString LibelleDeMatiere(std::uint32_t numero) const;

    QString DumpMatiereCourante(TChampsDumpMatiere champs, const QString& suffixe, int indentation,
                                bool avecIdents);
    QString DumpMatiere(std::uint32_t numero, TChampsDumpMatiere champs, const QString& suffixe,
                        int indentation, bool avecIdents);
    // Deletes the current subject (not forced): "Suppression du Matiere" or "Suppression impossible pour le
    // Matiere", followed by the dump of its number taken before.
    IResultat TexteSuppressionMatiere();

private:
    TInscriptionSlot<TNetMatiere> inscription_;
};

extern THandlesTable<TNetMatiere> HandlesMatiere;
TNetMatiere* MatieresBaseCourante();
TNetMatiere* TableMatiere(INetBaseTables& base);

// The record-access class of subjects (the cursor never moves).
class TMatiere {
public:
    TMatiere() = delete;
    // The first record at or after (libelle, code) in index 2, when its label and code are byte-identical
    // to these; `numero` 0 otherwise.
    static bool ChercherParLibelleEtCode(TNetMatiere& table, const TypeChaineCourte30& libelle,
                                         const TypeChaineCourte6& code, std::uint32_t& numero);
};

// Discipline is a live discipline (0 is not). The first repair gives the blank discipline; a later one
// deletes the subject.
class TVerificateurDisciplineDeMatiere : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
// Code and label equal their trimmed texts. The first repair trims them, with the first free suffix
// "_1" to "_98" when the trimmed pair is taken; a later one deletes the subject.
class TVerificateurCodeEtLibelleMatiereSansTrim : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Gives the school tables the blank subject as default record, and the subject labels and dumps.
void EnregistrerServicesMatiere();
