// The table INFOSPROFESSEUR of one base: a teacher's personal and administrative data that the
// teacher record does not carry (maiden name, address, phones, grade and step, modalities, function,
// support, recruitment discipline, administrative dates) and his Internet login and password. A
// teacher has at most one such record (index 2); the record points to its teacher, never the reverse.
//
// Login and password are never held in clear (database/Cryptage.h):
//   - the login is a code field: trimmed, upper-cased, at most 32 characters; unique among the records
//     ignoring case (index 3);
//   - a password handed out by the school (generated, printed on letters) is kept in the reversible
//     form (at most 12 characters) so that it can be printed; a password the teacher chose himself
//     (MasquerMDPInternet = 1) is kept as a salted Argon2id hash, case kept, and only shown as "*****".
//     Older reversible forms of chosen passwords become hashes as the table is loaded.
// Generated logins and passwords are drawn from the system's cryptographic generator.
//
// The references are record numbers in memory and idents in the file (588-byte packed record; older
// layouts of 344, 288 and 240 bytes are read). Teacher and discipline are mandatory.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/Cryptage.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"
#include "model/ecole/DecalageDatesBase.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleInfosProfesseur {
    std::uint32_t Ident;
    std::uint32_t Professeur; // PROFESSEUR, mandatory
    TypeChaineCourte30 NomJeuneFille;
    TypeChaineCourte32 Adresse1;
    TypeChaineCourte32 Adresse2;
    TypeChaineCourte32 Adresse3;
    TypeChaineCourte32 Adresse4;
    TypeChaineCourte5 CodePostal;
    std::uint32_t Ville; // VILLE, 0 = none
    std::uint32_t Pays;  // PAYS, 0 = none
    TypeChaineCourte20 NumeroTel1;
    TypeChaineCourte20 NumeroTel2;
    std::uint32_t Grade; // GRADE, 0 = none
    std::uint32_t EchelonGrade;
    std::uint32_t ModaliteAffectation; // 0 = none
    std::uint32_t ModaliteService;     // 0 = none
    std::uint32_t FonctionProf;        // 0 = none
    std::uint32_t NatureSupport;       // 0 = none
    std::uint32_t Discipline;          // DISCIPLINE, mandatory
    std::uint8_t Support;              // 0 "Principal", 1 "Secondaire", 2 "Gelé"
    double DateGrade;                  // days since 30/12/1899, 0 = none
    double DateAffectation;
    double DateInspection;
    TypeIdentifiantCrypte Login;
    TypeMotDePasseCrypte MotDePasseInternet;
    std::uint8_t MasquerMDPInternet; // 1: chosen by the teacher, hashed, shown as "*****"
};

inline constexpr std::uint32_t TailleArticleFichierInfosProfesseur = 588;
constexpr std::int32_t ModuleInfosProfesseur = 44;

// The declaration: the packed current layout, the 1500, 1400 and 1300 layouts, the indexes.
std::shared_ptr<const TDescriptionTable> DescriptionInfosProfesseur();

// ---- Logins and passwords ----

// Alphabets of the generated codes: no letter or digit that reads like another (G I L O, 0 1 6).
inline constexpr char AlphabetMajuscules[] = "ABCDEFHJKMNPQRSTUVWXYZ";
inline constexpr char AlphabetChiffres[] = "2345789";
inline constexpr char AlphabetMinuscules[] = "abcdefhjkmnpqrstuvwxyz";
// A code drawn from the system's cryptographic generator: upper-case letters, then the digits and
// the lower-case letters when asked; without repetition when the alphabet is long enough.
QString GenererCode(int longueur, bool sansRepetition, bool avecChiffres, bool avecMinuscules);
// Length of the generated Internet passwords (letters and digits, distinct): about 47 bits.
inline constexpr int LongueurMotDePasseInternet = 10;
// The longest password a teacher may choose (hashed whole); a longer one is refused, never cut.
inline constexpr int LongueurMaxMotDePasseChoisi = 64;
// How a login is generated: 0 from the name, 1 abbreviated, any other value random.
inline constexpr std::uint32_t ModeLoginNomPrenom = 0;
inline constexpr std::uint32_t ModeLoginAbrege = 1;

// ---- The table ----

// Field numbers of the dump (0 to 23), as a bit set.
using TChampsDumpInfosProfesseur = std::uint32_t;

class TNetInfosProfesseur : public TNetTableEntite<TArticleInfosProfesseur>, public IDecalageDates {
public:
    // `slot`: the base slot whose HandlesInfosProfesseur cell the table takes (-1: none).
    explicit TNetInfosProfesseur(INetBaseTables& base, int slot = -1);
    ~TNetInfosProfesseur() override;

    static std::unique_ptr<TNetInfosProfesseur> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot);

    // Zero-filled, the teacher, the blank references (the blank discipline), a login generated from the
    // teacher's name and a random password, not masked.
    void InitialiserInfosProfesseur(TArticleInfosProfesseur& article, std::uint32_t professeur);
    static std::uint32_t TailleArticlesInfosProfesseur(std::uint32_t n) {
        return n * sizeof(TArticleInfosProfesseur);
    }
    bool Existe(std::uint32_t numero) const;

    // Index 2; the teacher's record becomes current; creates nothing.
    bool ChercherInfosProfesseur(std::uint32_t professeur);
    // The teacher's record, made current; created (TOrdreCreerInfosProfesseur) when missing. False when
    // the teacher does not exist or the creation is refused.
    bool LireInfosProfesseurDeProfesseur(std::uint32_t professeur);
    // The same, answering the record's number (0 on failure); position preserved.
    std::uint32_t NumeroInfosProfesseurDeProfesseur(std::uint32_t professeur);

    // The records whose u32 field at `decalage` (a reference of the record) holds `numero`, in
    // creation order.
    std::vector<std::uint32_t> ListerDe(std::uint32_t decalage, std::uint32_t numero) const;
    // Those records, each current while the action runs (true stops the walk, which then answers
    // true); the numbers are gathered first, so the action may delete records; the cursor is kept.
    bool PourChaqueInfosProfesseurDe(std::uint32_t decalage, std::uint32_t numero,
                                     const std::function<bool()>& action);
    // No default record.
    static constexpr bool EstInfosProfesseurParDefaut() { return false; }

    // Logins, made unique among the other teachers' records (a teacher's own login is never taken for
    // him). Name-based: the name (and first name) upper-cased, without "-", "_", "," and "'"; short
    // bases completed with random digits 0 to 8; then suffixes 1, 2... cutting the base so that base and
    // suffix hold in 32 characters. Random: five distinct letters.
    TypeIdentifiantCrypte GenererLogin(std::uint32_t professeur, std::uint32_t mode);
    TypeIdentifiantCrypte GenererLoginNomPrenom(std::uint32_t professeur) {
        return GenererLogin(professeur, ModeLoginNomPrenom);
    }
    // The base text of a name-based login (mode 0 or 1), before uniqueness (random digits included).
    static QString BaseLogin(const QString& nom, const QString& prenom, std::uint32_t mode);
    // A record of another teacher holds that login (case ignored).
    bool LoginUtiliseParAutreProfesseur(const QString& login, std::uint32_t professeur);
    // The teacher whose record holds that login (case ignored), 0 when none; his password field is
    // copied to `motDePasse` when found.
    std::uint32_t ProfesseurDeLogin(const QString& login, TypeMotDePasseCrypte& motDePasse);
    // The teacher who identifies with that login and password: his password must not be empty and
    // must match (Argon2id or the reversible form, compared in constant time). 0 when refused.
    std::uint32_t IdentifierProfesseur(const QString& login, const QString& motDePasse);
    // A new password to hand out: LongueurMotDePasseInternet distinct letters and digits.
    static QString GenererMotDePasseInternet();

    // The texts of the record's fields.
    QString LoginDe(std::uint32_t numero) const;
    // "*****" for a password the teacher chose; else the password to print ("" when none).
    QString MotDePasseInternetAffiche(const TArticleInfosProfesseur& article) const;
    // "Principal", "Secondaire", "Gelé"; "??" otherwise.
    static QString TexteSupport(std::uint8_t support);
    // 0 for "P" or "Principal", 1 for "S" or "Secondaire" (case ignored), 2 otherwise.
    static std::uint8_t SupportDeTexte(const QString& texte);

    // "InfosProfesseur" right-aligned in `indentation`, " :" and the fields asked, then the suffix;
    // references as numbers, or idents when `idents`.
    QString DumpInfosProfesseurCourant(TChampsDumpInfosProfesseur champs, const QString& suffixe,
                                       int indentation, bool idents);

    // The records read from a layout without login get one generated from their teacher's name and a
    // new password; chosen passwords in the older reversible form become hashes.
    IResultat FaireApresChargementTable() override;

    // Moves the non-zero dates of the current record by `annees` years, keeping their weekday, and
    // writes it.
    IResultat DecalerDatesInfosProfesseur(int annees);
    // The shift of a whole base reaches the table through this.
    IResultat DecalerDates(int NombreAnnees) override { return DecalerDatesInfosProfesseur(NombreAnnees); }

private:
    TInscriptionSlot<TNetInfosProfesseur> inscription_;
};

// The record verifiers, one per reference, in this order: teacher (exists, not the default teacher;
// never repaired: the record is deleted), town, country, grade, the two modalities, function, support
// nature (0 or a live record), discipline (a live record). The message is the check text followed by
// the short dump ("InfosProfesseur : N°n;"). The first correction writes the field's blank value
// through its order (the blank discipline for the discipline) and gives the repair text; a record
// still wrong at the next correction is deleted ("Suppression de l'InfosProfesseur").
class TVerificateurInfosProfesseur : public TVerificationArticle {
public:
    explicit TVerificateurInfosProfesseur(int regle) : regle_(regle) {}
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

private:
    int regle_;
};
inline constexpr int NombreVerificateursInfosProfesseur = 9;

extern THandlesTable<TNetInfosProfesseur> HandlesInfosProfesseur;
TNetInfosProfesseur* InfosProfesseursBaseCourante();
TNetInfosProfesseur* TableInfosProfesseur(INetBaseTables& base);
