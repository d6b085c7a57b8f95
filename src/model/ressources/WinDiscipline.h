// The discipline table DISCIPLINE of one base: the national teaching disciplines that subjects and
// teachers belong to, each with a short name, a label and an optional link to a discipline of the
// pre-term data (DISCIPLINEGEP). The discipline with an empty name is the blank discipline: it stands
// for no discipline.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

struct TArticleDiscipline {
    std::uint32_t Ident;
    TypeChaineCourte8 Nom;       // empty for the blank discipline
    std::uint32_t DisciplineGEP; // DISCIPLINEGEP, 0 = none
    TypeChaineCourte15 Libelle;
};
static_assert(sizeof(TArticleDiscipline) == 60);

inline constexpr std::uint32_t TailleArticleFichierDiscipline = 58;

std::shared_ptr<const TDescriptionTable> DescriptionDiscipline();

// Field numbers of the dump (0 to 4), as a bit set.
using TChampsDumpDiscipline = std::uint8_t;

class TNetDiscipline : public TNetTableEntite<TArticleDiscipline> {
public:
    explicit TNetDiscipline(INetBaseTables& base, int slot = -1);
    ~TNetDiscipline() override;

    static std::unique_ptr<TNetDiscipline> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                      int slot);

    // Runs TOrdreCreerDisciplinesParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    // Zero-filled (no pre-term discipline).
    static void InitialiserArticleDiscipline(TArticleDiscipline& article);

    bool DisciplineExiste(std::uint32_t numero) const;
    std::uint32_t NombreDeDisciplines() const { return Nombre(); }
    bool EstDisciplineCouranteVide() { return Courant().Nom.Longueur == 0; }
    // Current record searches (index 2 ignores case).
    bool ChercherDisciplineVide();
    bool ChercherDisciplineParIdent(std::uint32_t ident);
    bool ChercherDisciplineParNom(const TypeChaineCourte8& nom);
    // Position preserved; 0 when none.
    std::uint32_t NumeroDisciplineVide();
    std::uint32_t IdentDeDiscipline(std::uint32_t numero) const;
    std::uint32_t NumeroDeDisciplineParIdent(std::uint32_t ident) const;
    QString NomDisciplineCourante() { return Courant().Nom.VersChaine(); }
    QString LibelleDisciplineCourante() { return Courant().Libelle.VersChaine(); }
    // "" when the record does not exist.
    QString NomDeDiscipline(std::uint32_t numero) const;
    QString LibelleDeDiscipline(std::uint32_t numero) const;
    // Name, separator, label.
    QString NomEtLibelleDeDiscipline(std::uint32_t numero, const QString& separateur) const;

    // AvecIdents writes the pre-term discipline's ident instead of its record number.
    QString DumpDisciplineCourante(TChampsDumpDiscipline champs, const QString& suffixe, int indentation,
                                   bool avecIdents);
    QString DumpDiscipline(std::uint32_t numero, TChampsDumpDiscipline champs, const QString& suffixe,
                           int indentation, bool avecIdents);
    // Deletes the current discipline (not forced): "Suppression du Discipline" or "Suppression impossible
    // pour le Discipline", followed by the dump of its number taken before.
    IResultat TexteSuppressionDiscipline();

private:
    TInscriptionSlot<TNetDiscipline> inscription_;
};

extern THandlesTable<TNetDiscipline> HandlesDiscipline;
TNetDiscipline* DisciplinesBaseCourante();
TNetDiscipline* TableDiscipline(INetBaseTables& base);

// DisciplineGEP is 0 or a live pre-term discipline. The first repair sets it to 0; a later one deletes the
// discipline.
class TVerificateurDisciplineGEPDeDiscipline : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Gives the school tables the blank discipline as default record, and the discipline names and dumps.
void EnregistrerServicesDiscipline();
