// The table RESPONSABLESELEVEGEP of one base: for the students of the national pre-term data, the pair
// of persons responsible for a student, one record per student-responsible number (NumeroEREGEP), with
// a first and a second pre-term responsible (RESPONSABLEGEP) and the kinship of each (LIENPARENTE), all
// four optional (0 = none). A pre-term student points to one of these records. The table has no
// default record: 0 stands for none wherever one is referred to.
#pragma once
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleResponsablesEleveGEP {
    std::uint32_t Ident;
    std::int32_t NumeroEREGEP;     // a plain value, the key
    std::uint32_t ResponsableGEP1; // RESPONSABLEGEP
    std::uint32_t ResponsableGEP2; // RESPONSABLEGEP
    std::uint32_t LienParente1;    // LIENPARENTE
    std::uint32_t LienParente2;    // LIENPARENTE
};
static_assert(sizeof(TArticleResponsablesEleveGEP) == 24);

inline constexpr std::uint32_t TailleArticleFichierResponsablesEleveGEP = 24;

std::shared_ptr<const TDescriptionTable> DescriptionResponsablesEleveGEP();

// Field numbers of the dump (0 to 4), as a bit set.
using TChampsDumpResponsablesEleveGEP = std::uint8_t;

class TNetResponsablesEleveGEP : public TNetTableEntite<TArticleResponsablesEleveGEP> {
public:
    explicit TNetResponsablesEleveGEP(INetBaseTables& base, int slot = -1);
    ~TNetResponsablesEleveGEP() override;

    // CreerTableResponsablesEleveGEP: the table of the base, read with the layout of `version`.
    static std::unique_ptr<TNetResponsablesEleveGEP> CreerTable(INetBaseTables& base,
                                                                const TypeVersion& version, int slot);

    static void InitialiserArticleResponsablesEleveGEP(TArticleResponsablesEleveGEP& article);

    // Exact searches; the record found becomes current.
    bool ChercherResponsablesEleveGEPParIdent(std::uint32_t ident);
    bool ChercherResponsablesEleveGEPParNumeroERE(std::int32_t numeroEREGEP);
    // 0 when absent; the current record is kept.
    std::uint32_t IdentDeResponsablesEleveGEP(std::uint32_t numero) const;
    std::uint32_t NumeroDeResponsablesEleveGEPParIdent(std::uint32_t ident) const;
    bool ResponsablesEleveGEPExiste(std::uint32_t numero) const;

    // Walks: the action sees the visited record current and stops the walk by answering true; the
    // numbers are gathered first, so the action may change or delete the visited record. The current
    // record is kept.
    using TAction = std::function<bool()>;
    // NumIndex 0: creation order.
    bool PourChaqueResponsablesEleveGEP(int numIndex, const TAction& action);
    bool PourChaqueResponsablesEleveGEPDeResponsableGEP1(std::uint32_t responsableGEP, const TAction& action);
    bool PourChaqueResponsablesEleveGEPDeResponsableGEP2(std::uint32_t responsableGEP, const TAction& action);
    // Quel 0: either kinship, 1: the first only, 2: the second only.
    bool PourChaqueResponsablesEleveGEPDeLienParente(int quel, std::uint32_t lienParente,
                                                     const TAction& action);
    int ListerResponsablesElevesGEPDeResponsableGEP1(std::vector<std::uint32_t>& tableau,
                                                     std::uint32_t responsableGEP);
    int ListerResponsablesElevesGEPDeResponsableGEP2(std::vector<std::uint32_t>& tableau,
                                                     std::uint32_t responsableGEP);
    int ListerResponsablesElevesGEPDeLienParente(int quel, std::vector<std::uint32_t>& tableau,
                                                 std::uint32_t lienParente);

    // "ResponsablesEleveGEP" right-aligned in `indentation`, " :" and the fields asked (references by
    // number, or by ident with `avecIdents`), then the suffix; with `detail`, each responsible of
    // fields 3 and 4 that is not 0 follows on its own line, two steps to the right.
    QString DumpResponsablesEleveGEPCourant(TChampsDumpResponsablesEleveGEP champs, const QString& suffixe,
                                            int indentation, bool detail, bool avecIdents);
    QString DumpResponsablesEleveGEP(std::uint32_t numero, TChampsDumpResponsablesEleveGEP champs,
                                     const QString& suffixe, int indentation, bool detail, bool avecIdents);
    // The verifiers' deletion of the current record: "Suppression du ResponsablesEleveGEP" or
    // "Suppression impossible pour le ResponsablesEleveGEP", followed by the dump of its number.
    IResultat SupprimerResponsablesEleveGEPCourantAvecTrace();

private:
    TInscriptionSlot<TNetResponsablesEleveGEP> inscription_;
};

extern THandlesTable<TNetResponsablesEleveGEP> HandlesResponsablesEleveGEP;
TNetResponsablesEleveGEP* ResponsablesElevesGEPBaseCourante();
TNetResponsablesEleveGEP* TableResponsablesEleveGEP(INetBaseTables& base);

// Lookups on the table of the current base slot (its current record kept); 0 / false without one.
bool ResponsablesEleveGEPExiste(std::uint32_t Numero);
std::uint32_t IdentDeResponsablesEleveGEP(std::uint32_t Numero);
std::uint32_t NumeroDeResponsablesEleveGEPParIdent(std::uint32_t Ident);
// What a pre-term student's reference becomes when its record goes: none.
inline std::uint32_t NumeroResponsablesEleveGEPParDefaut() {
    return 0;
}
inline std::uint32_t NumeroDeResponsablesEleveGEPParDefaut() {
    return 0;
}
inline std::uint32_t NumeroResponsableGEP1ParDefaut() {
    return 0;
}
inline std::uint32_t NumeroResponsableGEP2ParDefaut() {
    return 0;
}
inline std::uint32_t NumeroLienParente1ParDefaut() {
    return 0;
}
inline std::uint32_t NumeroLienParente2ParDefaut() {
    return 0;
}

// ---- Verifiers (the first repair clears the reference, a later one deletes the record) ----

class TVerificateurReferenceResponsablesEleveGEP : public TVerificationArticle {
public:
    // `champ`: 1 or 2 for the responsibles, 3 or 4 for the kinships.
    explicit TVerificateurReferenceResponsablesEleveGEP(int champ) : champ_(champ) {}
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

private:
    int champ_;
};
class TVerificateurResponsableGEP1DeResponsablesEleveGEP : public TVerificateurReferenceResponsablesEleveGEP {
public:
    TVerificateurResponsableGEP1DeResponsablesEleveGEP() : TVerificateurReferenceResponsablesEleveGEP(1) {}
};
class TVerificateurResponsableGEP2DeResponsablesEleveGEP : public TVerificateurReferenceResponsablesEleveGEP {
public:
    TVerificateurResponsableGEP2DeResponsablesEleveGEP() : TVerificateurReferenceResponsablesEleveGEP(2) {}
};
class TVerificateurLienParente1DeResponsablesEleveGEP : public TVerificateurReferenceResponsablesEleveGEP {
public:
    TVerificateurLienParente1DeResponsablesEleveGEP() : TVerificateurReferenceResponsablesEleveGEP(3) {}
};
class TVerificateurLienParente2DeResponsablesEleveGEP : public TVerificateurReferenceResponsablesEleveGEP {
public:
    TVerificateurLienParente2DeResponsablesEleveGEP() : TVerificateurReferenceResponsablesEleveGEP(4) {}
};

// Gives the other tables the default (none) and the dump of a record.
void EnregistrerServicesResponsablesEleveGEP();
// The links' rules of dependants (database/RegistreDependants.h): a deleted GEP responsible leaves no
// link naming it. Idempotent; part of EnregistrerServicesResponsablesEleveGEP.
void EnregistrerReglesDependantsResponsablesEleveGEP();
