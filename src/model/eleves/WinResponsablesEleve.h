// A student's family: the table RESPONSABLESELEVE links a student (at most one link each, index 2) to up
// to two responsibles (RESPONSABLE), each with a kinship (LIENPARENTE) and a summons flag for the
// parent-teacher meetings; the table LIENPARENTE holds the kinships (long label, unique ignoring case;
// short label; one-character GEP code). Neither table has default records: 0 stands for none.
//
// Invariants the orders keep: one link per student; the two responsibles of a link differ unless both
// are 0; a link names at least one responsible (a link emptied by the orders is deleted, and the
// load-time verifiers delete one left without).
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleResponsablesEleve {
    std::uint32_t Ident;
    std::uint32_t NumeroEREGEP;
    std::uint32_t Responsable1; // RESPONSABLE, 0 = none
    std::uint32_t LienParente1; // LIENPARENTE, 0 = none
    bool Responsable1Convoque;
    std::uint32_t Responsable2;
    std::uint32_t LienParente2;
    bool Responsable2Convoque;
    std::uint32_t Eleve; // ELEVE, required
    bool RencontresSeparees;
};
static_assert(sizeof(TArticleResponsablesEleve) == 40);

struct TArticleLienParente {
    std::uint32_t Ident;
    TypeChaineCourte<40> LibelleLong;
    TypeChaineCourte<10> LibelleCourt;
    TypeChaineCourte<1> CodeGEP;
};
static_assert(sizeof(TArticleLienParente) == 112);

inline constexpr std::uint32_t TailleArticleFichierResponsablesEleve = 31;
inline constexpr std::uint32_t TailleArticleFichierLienParente = 112;
inline constexpr int ModuleResponsablesEleve = 136;
inline constexpr int ModuleLienParente = 80;

std::shared_ptr<const TDescriptionTable> DescriptionResponsablesEleve();
std::shared_ptr<const TDescriptionTable> DescriptionLienParente();

class TNetResponsablesEleve : public TNetTableEntite<TArticleResponsablesEleve> {
public:
    explicit TNetResponsablesEleve(INetBaseTables& base, int slot = -1);
    ~TNetResponsablesEleve() override;

    static std::unique_ptr<TNetResponsablesEleve> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot);
    static void InitialiserArticleResponsablesEleve(TArticleResponsablesEleve& article);

    bool LienExiste(std::uint32_t numero) const;
    // The student's link becomes current.
    bool ChercherLienParEleve(std::uint32_t eleve);
    // The student's link (0 when none), read without moving the cursor; `article` zero-filled when none.
    std::uint32_t NumeroEtLienDEleve(std::uint32_t eleve, TArticleResponsablesEleve& article);
    // The links naming the responsible as responsible 1 (index 3), then as responsible 2 (index 4).
    int ListerLiensDeResponsable(std::vector<std::uint32_t>& tableau, std::uint32_t responsable);
    int ListerLiensDEleve(std::vector<std::uint32_t>& tableau, std::uint32_t eleve);
    // Rang 0: either kinship; 1: the first; 2: the second. Creation order.
    int ListerLiensDeLienParente(int rang, std::vector<std::uint32_t>& tableau, std::uint32_t lienParente);
    // The students of the responsible's links, each once, ascending.
    std::vector<std::uint32_t> ElevesDeResponsable(std::uint32_t responsable);
    // 0 without link or responsible; 2 with two responsibles met separately; else 1.
    int NombreDeRencontresDEleve(std::uint32_t eleve);
    // 1 or 2 when the responsible is that responsible of the student's link, else 0.
    int RangDeResponsableDEleve(std::uint32_t responsable, std::uint32_t eleve);

    QString DumpResponsablesEleveCourant(std::uint32_t champs, int indentation, const QString& suffixe,
                                         bool avecDetail, bool enIdents);
    // "Suppression du ResponsablesEleve" or "Suppression impossible pour le ResponsablesEleve", then
    // the dump of its number.
    IResultat SupprimerLienEnVerification();

private:
    TInscriptionSlot<TNetResponsablesEleve> inscription_;
};

class TNetLienParente : public TNetTableEntite<TArticleLienParente> {
public:
    explicit TNetLienParente(INetBaseTables& base, int slot = -1);
    ~TNetLienParente() override;

    static std::unique_ptr<TNetLienParente> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot);

    bool LienParenteExiste(std::uint32_t numero) const;
    // The kinship found becomes current; the label compared ignoring case.
    bool ChercherLienParenteParLibelle(const TypeChaineCourte<40>& libelle);
    bool ChercherLienParenteParCodeGEP(const TypeChaineCourte<1>& code);
    QString LibelleLongDeLienParente(std::uint32_t numero) const;

private:
    TInscriptionSlot<TNetLienParente> inscription_;
};

extern THandlesTable<TNetResponsablesEleve> HandlesResponsablesEleve;
extern THandlesTable<TNetLienParente> HandlesLienParente;
TNetResponsablesEleve* ResponsablesEleveBaseCourante();
TNetLienParente* LiensParenteBaseCourante();
TNetResponsablesEleve* TableResponsablesEleve(INetBaseTables& base);
TNetLienParente* TableLienParente(INetBaseTables& base);

// Responsible 1 or 2 of the student's link on the current base (0 when none).
std::uint32_t NumeroResponsable1DEleve(std::uint32_t Eleve);
std::uint32_t NumeroResponsable2DEleve(std::uint32_t Eleve);
// The civility and surname of the student's responsible 1 (Genre 1), 2 (Genre 2), or both (Genre 3:
// joined by " et de " with AvecDe, else " et "; only the one there is when he has one); '' otherwise.
QString LibelleResponsablesDEleve(int Genre, std::uint32_t Eleve, bool AvecDe);

// ---- Verifiers of the links ----

// `champ`: 1 responsible 1, 2 responsible 2, 3 kinship 1, 4 kinship 2 (a non-zero reference naming no
// record: reset to none), 5 no responsible at all, 6 no student (both: the link deleted).
class TVerificateurResponsablesEleve : public TVerificationArticle {
public:
    explicit TVerificateurResponsablesEleve(int champ) : champ_(champ) {}
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

private:
    int champ_;
};

// The merge rules (kinships by their label; links by their student) and the reference services.
void EnregistrerServicesResponsablesEleve();
