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
#include "core/TableauIndices.h"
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
    // The student's link becomes current (ChercherLienDEleve is the same search: the student's own
    // cursor is not involved here).
    bool ChercherLienParEleve(std::uint32_t eleve);
    bool ChercherLienDEleve(std::uint32_t eleve) { return ChercherLienParEleve(eleve); }
    // The same for the current student of ELEVE (false without one).
    bool ChercherLienDEleveCourant();
    // The student's link read into `article` without moving the cursor; false (and zeros) when none.
    bool LireLienDEleve(std::uint32_t eleve, TArticleResponsablesEleve& article);
    // The student has a link and its flag is set.
    bool Responsable1ConvoqueDEleve(std::uint32_t eleve);
    bool Responsable2ConvoqueDEleve(std::uint32_t eleve);
    bool RencontresSepareesDEleve(std::uint32_t eleve);
    // The current link's responsible 1 is that responsible.
    bool EstResponsable1DuLienCourant(std::uint32_t responsable);
    // 1 or 2 when the current responsible of RESPONSABLE is that responsible of the current link, else 0.
    int RangDeResponsableCourant();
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
    // The same for the current student of ELEVE.
    int NombreDeRencontresDEleveCourant();

    // Walks: the action sees the visited record current and stops the walk by answering true (the walk
    // then answers true); the numbers are gathered first, so the action may change or delete records;
    // every cursor moved is restored.
    using TAction = std::function<bool()>;
    // The student's link (index 2); the current student's.
    bool PourChaqueLienDEleve(std::uint32_t eleve, const TAction& action);
    bool PourChaqueLienDEleveCourant(const TAction& action);
    // The links naming the responsible as responsible 1 (index 3), then as responsible 2 (index 4); the
    // current responsible's.
    bool PourChaqueLienDeResponsable(std::uint32_t responsable, const TAction& action);
    bool PourChaqueLienDeResponsableCourant(const TAction& action);
    // The same walk with each link's student current in ELEVE.
    bool PourChaqueEleveDeResponsable(std::uint32_t responsable, const TAction& action);
    bool PourChaqueEleveDeResponsableCourant(const TAction& action);
    // All links in creation order whose kinship 1 (rang 0 or 1) or kinship 2 (rang 0 or 2) is it.
    bool PourChaqueLienDeLienParente(int rang, std::uint32_t lienParente, const TAction& action);
    // The student's responsible 1 (rang 1 or 3), then responsible 2 (rang 2 or 3), when set, current in
    // RESPONSABLE; the current student's; only the summoned ones.
    bool PourChaqueResponsableDEleve(int rang, std::uint32_t eleve, const TAction& action);
    bool PourChaqueResponsableDEleveCourant(int rang, const TAction& action);
    bool PourChaqueResponsableConvoqueDEleve(int rang, std::uint32_t eleve, const TAction& action);
    // The count of the responsibles PourChaqueResponsableDEleve visits.
    int NombreDeResponsablesDEleve(int rang, std::uint32_t eleve);
    // Those responsibles (all, the current student's, only the summoned ones) added to a sorted set.
    void ListerResponsablesDEleve(int rang, std::uint32_t eleve, TypeTableauIndices& ensemble);
    void ListerResponsablesDEleveCourant(int rang, TypeTableauIndices& ensemble);
    void ListerResponsablesConvoquesDEleve(int rang, std::uint32_t eleve, TypeTableauIndices& ensemble);
    // The long label or GEP code of the current link's kinship 1 or 2 ("" when none).
    QString LibelleLienParente1DuLienCourant();
    QString CodeGEPLienParente1DuLienCourant();
    QString LibelleLienParente2DuLienCourant();
    QString CodeGEPLienParente2DuLienCourant();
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
    // No default kinship: always 0 and false.
    static constexpr std::uint32_t NumeroLienParenteParDefaut() { return 0; }
    static constexpr bool AvecLiensParenteParDefaut() { return false; }
    // 0 when absent; position preserved.
    std::uint32_t IdentDeLienParente(std::uint32_t numero) const;
    std::uint32_t NumeroDeLienParenteParIdent(std::uint32_t ident) const;
    // The kinship found becomes current; the label compared ignoring case.
    bool ChercherLienParenteParIdent(std::uint32_t ident);
    bool ChercherLienParenteParLibelle(const TypeChaineCourte<40>& libelle);
    bool ChercherLienParenteParCodeGEP(const TypeChaineCourte<1>& code);
    QString LibelleLongDeLienParente(std::uint32_t numero) const;
    QString CodeGEPDeLienParente(std::uint32_t numero) const;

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
