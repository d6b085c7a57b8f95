// The table RESPONSABLE of one base: the parents and other adults in charge of students (surname, first
// names, four address lines, postcode, town, country, e-mail, three telephones, civility, situation,
// profession, the flags of sole responsible, report recipient, SMS, private address and parents'
// delegate, the numbers of dependent children, a password and the national exchange's identifier).
// A responsible is identified by (Nom, Prenoms, Adresse1, Civilite), letter case ignored (index 2). The
// civility is required in the file; the town, country, situation and profession are optional (0 =
// none). The table has no default record: 0 stands for no responsible wherever one is referred to.
//
// The password field holds the stored form of database/Cryptage.h: an older scrambled password read
// from a file becomes its salted hash as it is read (the text is never needed again), and the dump
// never shows it.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/Cryptage.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleResponsable {
    std::uint32_t Ident;
    TypeChaineCourte<20> Nom;
    TypeChaineCourte<25> Prenoms;
    TypeChaineCourte<32> Adresse1;
    TypeChaineCourte<32> Adresse2;
    TypeChaineCourte<32> Adresse3;
    TypeChaineCourte<32> Adresse4;
    TypeChaineCourte<5> CodePostal;
    std::uint32_t Ville; // VILLE, 0 = none
    std::uint32_t Pays;  // PAYS, 0 = none
    TypeChaineCourte<50> EMail;
    bool SeulResponsable;
    bool DestinataireBulletin;
    TypeMotDePasseCrypte MotDePasse;
    TypeChaineCourte<20> Telephone;
    TypeChaineCourte<20> TelephonePortable;
    TypeChaineCourte<20> AutreTelephone;
    std::uint32_t Civilite;   // CIVILITE, required in the file
    std::uint32_t Situation;  // SITUATION, 0 = none
    std::uint32_t Profession; // PROFESSION, 0 = none
    bool AvecSMS;
    std::int32_t NbEnfantsACharge;
    std::int32_t NbEnfantsACharge2ndDeg;
    bool EstDelegue;
    bool AdressePrivee;
    std::int32_t IdPrv; // -1 = none; below 100000 as received; from 100000 drawn here (+ 100000)
};

inline constexpr std::uint32_t TailleArticleFichierResponsable = 667;
inline constexpr int ModuleResponsable = 134;

std::shared_ptr<const TDescriptionTable> DescriptionResponsable();

// Field numbers of the dump (0 to 21), as a bit set.
using TChampsDumpResponsable = std::uint32_t;

class TNetResponsable : public TNetTableEntite<TArticleResponsable> {
public:
    explicit TNetResponsable(INetBaseTables& base, int slot = -1);
    ~TNetResponsable() override;

    // CreerTableResponsable: the table of the base, read with the layout of `version`.
    static std::unique_ptr<TNetResponsable> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot);

    // All zero, with the blank civility and IdPrv -1.
    void InitialiserArticleResponsable(TArticleResponsable& article);
    // The blank civility of the base (0 when it has none).
    std::uint32_t CiviliteParDefautResponsable();

    bool ResponsableExiste(std::uint32_t numero) const;
    // Exact searches; the record found becomes current.
    bool ChercherResponsableParIdent(std::uint32_t ident);
    bool ChercherResponsableParCle(const TypeChaineCourte<20>& nom, const TypeChaineCourte<25>& prenoms,
                                   const TypeChaineCourte<32>& adresse1, std::uint32_t civilite);
    // 0 when absent; the current record is kept.
    std::uint32_t IdentDeResponsable(std::uint32_t numero) const;
    std::uint32_t NumeroResponsableDIdent(std::uint32_t ident) const;
    std::uint32_t NombreResponsables() const { return Nombre(); }
    std::uint32_t NombreResponsablesDelegues();
    // The delegates in index 2 order.
    int ListerResponsablesDelegues(std::vector<std::uint32_t>& tableau);

    // No default record: always false.
    static constexpr bool EstResponsableParDefaut() { return false; }
    static constexpr bool ChercherResponsableParDefaut() { return false; }

    // The responsibles naming that record: the town through index 3, the others in creation order
    // (the country in index 2 order).
    int ListerResponsablesDeCivilite(std::vector<std::uint32_t>& tableau, std::uint32_t civilite);
    int ListerResponsablesDeVille(std::vector<std::uint32_t>& tableau, std::uint32_t ville);
    int ListerResponsablesDeSituation(std::vector<std::uint32_t>& tableau, std::uint32_t situation);
    int ListerResponsablesDeProfession(std::vector<std::uint32_t>& tableau, std::uint32_t profession);
    int ListerResponsablesDePays(std::vector<std::uint32_t>& tableau, std::uint32_t pays);
    // The same responsibles walked in the same orders, each current while the action runs (true stops
    // the walk, which then answers true); the numbers are gathered first, so the action may delete
    // records; the cursor is kept. The Courant forms take the current record of VILLE, SITUATION,
    // PROFESSION or PAYS (nothing walked without one).
    using TAction = std::function<bool()>;
    bool PourChaqueResponsableDeCivilite(std::uint32_t civilite, const TAction& action);
    bool PourChaqueResponsableDeVille(std::uint32_t ville, const TAction& action);
    bool PourChaqueResponsableDeSituation(std::uint32_t situation, const TAction& action);
    bool PourChaqueResponsableDeProfession(std::uint32_t profession, const TAction& action);
    bool PourChaqueResponsableDePays(std::uint32_t pays, const TAction& action);
    bool PourChaqueResponsableDeVilleCourante(const TAction& action);
    bool PourChaqueResponsableDeSituationCourante(const TAction& action);
    bool PourChaqueResponsableDeProfessionCourante(const TAction& action);
    bool PourChaqueResponsableDePaysCourant(const TAction& action);

    // Composed names of record `numero` ('' when absent); the civility's label is '' when the civility
    // switch is off. NomComplet: civility, first names, surname; NomPrenoms: the civility (unless blank),
    // surname, first names; CiviliteNom: civility and surname. The blanks stay even after an empty part.
    QString NomCompletDeResponsable(std::uint32_t numero);
    QString NomPrenomsDeResponsable(std::uint32_t numero);
    QString NomPrenomsDArticleResponsable(const TArticleResponsable& article);
    QString CiviliteNomDeResponsable(std::uint32_t numero);

    // Usage elements of the current responsible asked in `verifications` (bit k for element k): 3 a
    // student link names him, 9 he is a parents' delegate, 1, 2, 5 to 8 the meetings, text messages,
    // letters and council summons naming him, as their tables register them (EnregistrerUtilisationReference
    // on "RESPONSABLE"); 0 (a default record) and 4 never. The last answer is kept.
    std::uint32_t UtilisationsResponsable(std::uint32_t verifications);
    std::uint32_t DernieresUtilisations() const { return utilisations_; }
    bool EstResponsableUtilise() { return UtilisationsResponsable(0x0Du) != 0; }
    bool EstResponsableConvoque() { return UtilisationsResponsable(0x81u) != 0; }

    // "OUI" or "NON".
    QString AvecSMSResponsableCourantTexte();
    QString AdressePriveeResponsableCourantTexte();

    // Runs the unique-key verifier alone; true when it reports nothing.
    bool VerifierClesUniquesResponsables(TOptionsVerification& options);

    // "Responsable" right-aligned in `indentation`, " :" and the fields asked, the suffix; with
    // `recursif` the town, profession, situation and civility dumped below, two places deeper.
    QString DumpResponsableCourant(TChampsDumpResponsable champs, const QString& suffixe, int indentation,
                                   bool recursif, bool avecIdents);
    QString DumpDeResponsable(std::uint32_t numero, TChampsDumpResponsable champs, const QString& suffixe,
                              bool recursif, bool avecIdents, int indentation);
    // The verifiers' deletion of the current record: "Suppression du Responsable" or "Suppression
    // impossible pour le Responsable", followed by the dump of its number.
    IResultat SupprimerResponsableEnVerification();

private:
    TInscriptionSlot<TNetResponsable> inscription_;
    std::uint32_t utilisations_ = 0;
};

extern THandlesTable<TNetResponsable> HandlesResponsable;
TNetResponsable* ResponsablesBaseCourante();
TNetResponsable* TableResponsable(INetBaseTables& base);

// The class-level operations (no cursor moves).
class TResponsable {
public:
    TResponsable() = delete;
    // A responsible of index 2 whose three texts, upper-cased, equal the arguments upper-cased, with
    // the same civility.
    static bool ExisteHomonyme(TNetResponsable& table, const TypeChaineCourte<20>& nom,
                               const TypeChaineCourte<25>& prenoms, std::uint32_t civilite,
                               const TypeChaineCourte<32>& adresse1);
    // The identifier to send to the national exchange: a short stored IdPrv as it is, otherwise a
    // free identifier (its Ident or its stored value less 100000 when free, else drawn), -1 when none
    // was free in 100000 draws. With `enregistrer`, a new one is stored (+ 100000) on record `numero`.
    static std::int32_t IdPrvExporte(TNetResponsable& table, const TArticleResponsable& article,
                                     std::uint32_t numero, bool enregistrer);
    // No responsible other than `numero` holds `candidat` (nor, for a short one, candidat + 100000).
    static bool IdPrvLibre(TNetResponsable& table, std::int32_t candidat, std::uint32_t numero);
};

// The draw of IdPrvExporte (0 to 99999); empty restores the default generator.
void DefinirTirageIdPrvResponsable(std::function<std::int32_t()> tirage);
// The civility switch of the composed names (on by default).
void DefinirGestionCiviliteResponsables(bool active);

// Lookups on the table of the current base slot (its current record kept); 0 / false without one.
bool ResponsableExiste(std::uint32_t Numero);
std::uint32_t IdentDeResponsable(std::uint32_t Numero);
std::uint32_t NumeroResponsableDIdent(std::uint32_t Ident);
inline std::uint32_t NumeroResponsableVide() {
    return 0;
}

// ---- Verifiers ----

// A reference of the record (`champ` 1 civility, 2 town, 3 profession, 4 situation, 5 country) names a
// live record (0 allowed but for the civility). First repair: the default written; later: deletion.
class TVerificateurReferenceResponsable : public TVerificationArticle {
public:
    explicit TVerificateurReferenceResponsable(int champ) : champ_(champ) {}
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

private:
    int champ_;
};
class TVerificateurCiviliteDeResponsable : public TVerificateurReferenceResponsable {
public:
    TVerificateurCiviliteDeResponsable() : TVerificateurReferenceResponsable(1) {}
};
class TVerificateurVilleDeResponsable : public TVerificateurReferenceResponsable {
public:
    TVerificateurVilleDeResponsable() : TVerificateurReferenceResponsable(2) {}
};
class TVerificateurProfessionDeResponsable : public TVerificateurReferenceResponsable {
public:
    TVerificateurProfessionDeResponsable() : TVerificateurReferenceResponsable(3) {}
};
class TVerificateurSituationDeResponsable : public TVerificateurReferenceResponsable {
public:
    TVerificateurSituationDeResponsable() : TVerificateurReferenceResponsable(4) {}
};
class TVerificateurPaysDeResponsable : public TVerificateurReferenceResponsable {
public:
    TVerificateurPaysDeResponsable() : TVerificateurReferenceResponsable(5) {}
};
// The key strings carry no leading or trailing blanks. First repair: they are trimmed (with a "_%d"
// suffix while the trimmed key is held); later: deletion.
class TVerificateurClesUniquesDeResponsableSansTrim : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Gives the other tables the default (none) and the dump of a record, and the merge rule (by key).
void EnregistrerServicesResponsable();
