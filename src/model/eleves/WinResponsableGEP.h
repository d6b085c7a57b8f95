// The table RESPONSABLEGEP of one base: the persons responsible for students as the national pre-term
// data gives them (name, first names, four address lines, postcode, town, department, country, e-mail,
// three telephones, civility, situation, profession, two flags, the imports' identifier). A person is
// identified by (Nom, Prenoms, Adresse1, Civilite), letter case ignored. The civility is required; the
// country, situation and profession are optional (0 = none). The table has no default record: 0 stands
// for no pre-term responsible wherever one is referred to.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleResponsableGEP {
    std::uint32_t Ident;
    TypeChaineCourte<20> Nom;
    TypeChaineCourte<25> Prenoms;
    TypeChaineCourte<32> Adresse1;
    TypeChaineCourte<32> Adresse2;
    TypeChaineCourte<32> Adresse3;
    TypeChaineCourte<32> Adresse4;
    TypeChaineCourte<5> CodePostal;
    TypeChaineCourte<50> Ville;
    TypeChaineCourte<3> Departement;
    std::uint32_t Pays; // PAYS, 0 = none
    TypeChaineCourte<50> EMail;
    TypeChaineCourte<20> Telephone;
    TypeChaineCourte<20> TelephonePortable;
    TypeChaineCourte<20> AutreTelephone;
    std::uint32_t Civilite; // CIVILITE, required
    bool AvecSMS;
    std::uint32_t Situation;  // SITUATION, 0 = none
    std::uint32_t Profession; // PROFESSION, 0 = none
    bool AdressePrivee;
    std::int32_t IdPrv; // -1 = none
};

inline constexpr std::uint32_t TailleArticleFichierResponsableGEP = 734;

std::shared_ptr<const TDescriptionTable> DescriptionResponsableGEP();

// Field numbers of the dump (0 to 18), as a bit set.
using TChampsDumpResponsableGEP = std::uint32_t;

class TNetResponsableGEP : public TNetTableEntite<TArticleResponsableGEP> {
public:
    explicit TNetResponsableGEP(INetBaseTables& base, int slot = -1);
    ~TNetResponsableGEP() override;

    // CreerTableResponsableGEP: the table of the base, read with the layout of `version`.
    static std::unique_ptr<TNetResponsableGEP> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                          int slot);

    // All zero, with the blank civility and IdPrv -1.
    void InitialiserArticleResponsableGEP(TArticleResponsableGEP& article);
    // The blank civility of the base (0 when it has none).
    std::uint32_t NumeroCiviliteParDefautResponsableGEP();
    // What the other references take when their record goes: none.
    static constexpr std::uint32_t NumeroPaysParDefautResponsableGEP() { return 0; }
    static constexpr std::uint32_t NumeroSituationParDefautResponsableGEP() { return 0; }
    static constexpr std::uint32_t NumeroProfessionParDefautResponsableGEP() { return 0; }

    bool ResponsableGEPExiste(std::uint32_t numero) const;
    // Exact searches; the record found becomes current.
    bool ChercherResponsableGEPParIdent(std::uint32_t ident);
    bool ChercherResponsableGEP(const TypeChaineCourte<20>& nom, const TypeChaineCourte<25>& prenoms,
                                const TypeChaineCourte<32>& adresse1, std::uint32_t civilite);
    // 0 when absent; the current record is kept.
    std::uint32_t IdentDeResponsableGEP(std::uint32_t numero) const;
    std::uint32_t NumeroDeResponsableGEPParIdent(std::uint32_t ident) const;
    // "OUI" or "NON".
    QString AvecSMSResponsableGEPCourant();

    // Walks: the action sees the visited record current and stops the walk by answering true; the
    // numbers are gathered first, so the action may change or delete the visited record.
    using TAction = std::function<bool()>;
    bool PourChaqueResponsableGEP(int numIndex, const TAction& action);
    bool PourChaqueResponsableGEPDeCivilite(std::uint32_t civilite, const TAction& action);
    bool PourChaqueResponsableGEPDeSituation(std::uint32_t situation, const TAction& action);
    bool PourChaqueResponsableGEPDeProfession(std::uint32_t profession, const TAction& action);
    // The same for the current record of SITUATION (PROFESSION); nothing walked without one.
    bool PourChaqueResponsableGEPDeSituationCourante(const TAction& action);
    bool PourChaqueResponsableGEPDeProfessionCourante(const TAction& action);
    int ListerResponsablesGEPDeCivilite(std::vector<std::uint32_t>& tableau, std::uint32_t civilite);
    int ListerResponsablesGEPDeSituation(std::vector<std::uint32_t>& tableau, std::uint32_t situation);
    int ListerResponsablesGEPDeProfession(std::vector<std::uint32_t>& tableau, std::uint32_t profession);

    // Runs the unique-key verifier alone; true when it reports nothing.
    bool VerifierClesUniquesResponsablesGEP(TOptionsVerification& options);

    QString DumpResponsableGEPCourant(TChampsDumpResponsableGEP champs, const QString& suffixe,
                                      int indentation, bool detail, bool avecIdents);
    QString DumpResponsableGEP(std::uint32_t numero, TChampsDumpResponsableGEP champs, const QString& suffixe,
                               int indentation, bool detail, bool avecIdents);
    // The verifiers' deletion of the current record: "Suppression du ResponsableGEP" or "Suppression
    // impossible pour le ResponsableGEP", followed by the dump of its number.
    IResultat SupprimerResponsableGEPCourantAvecTrace();

private:
    TInscriptionSlot<TNetResponsableGEP> inscription_;
};

extern THandlesTable<TNetResponsableGEP> HandlesResponsableGEP;
TNetResponsableGEP* ResponsablesGEPBaseCourante();
TNetResponsableGEP* TableResponsableGEP(INetBaseTables& base);

// The record-access class (no cursor moves).
class TResponsableGEP {
public:
    TResponsableGEP() = delete;
    // The first record at or after the key in index 2 has the same three strings once both sides are in
    // upper case, and the same civility.
    static bool ExisteAvecCles(TNetResponsableGEP& table, const TypeChaineCourte<20>& nom,
                               const TypeChaineCourte<25>& prenoms, std::uint32_t civilite,
                               const TypeChaineCourte<32>& adresse1);
};

// Lookups on the table of the current base slot (its current record kept); 0 / false without one.
bool ResponsableGEPExiste(std::uint32_t Numero);
std::uint32_t IdentDeResponsableGEP(std::uint32_t Numero);
std::uint32_t NumeroDeResponsableGEPParIdent(std::uint32_t Ident);
inline std::uint32_t NumeroResponsableGEPParDefaut() {
    return 0;
}
inline std::uint32_t NumeroDeResponsableGEPParDefaut() {
    return 0;
}

// ---- Verifiers ----

// A reference of the record (`champ` 1 civility, 2 country, 3 situation, 4 profession) names a live
// record (0 allowed but for the civility). First repair: the default written; later: deletion.
class TVerificateurReferenceResponsableGEP : public TVerificationArticle {
public:
    explicit TVerificateurReferenceResponsableGEP(int champ) : champ_(champ) {}
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

private:
    int champ_;
};
class TVerificateurCiviliteDeResponsableGEP : public TVerificateurReferenceResponsableGEP {
public:
    TVerificateurCiviliteDeResponsableGEP() : TVerificateurReferenceResponsableGEP(1) {}
};
class TVerificateurPaysDeResponsableGEP : public TVerificateurReferenceResponsableGEP {
public:
    TVerificateurPaysDeResponsableGEP() : TVerificateurReferenceResponsableGEP(2) {}
};
class TVerificateurSituationDeResponsableGEP : public TVerificateurReferenceResponsableGEP {
public:
    TVerificateurSituationDeResponsableGEP() : TVerificateurReferenceResponsableGEP(3) {}
};
class TVerificateurProfessionDeResponsableGEP : public TVerificateurReferenceResponsableGEP {
public:
    TVerificateurProfessionDeResponsableGEP() : TVerificateurReferenceResponsableGEP(4) {}
};
// The key strings carry no leading or trailing blanks. First repair: they are trimmed (with a "_%d"
// suffix while the trimmed key is held); later: deletion.
class TVerificateurClesUniquesDeResponsableGEPSansTrim : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Gives the other tables the default (none) and the dump (name and first names) of a record.
void EnregistrerServicesResponsableGEP();
