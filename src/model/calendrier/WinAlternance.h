// The alternation table ALTERNANCE of one base: the rhythm by which a course, or one resource of a
// course, takes place over the weeks (every week, fortnightly, a term, a half-year, one week). Each
// alternation has a code of at most 3 characters (unique ignoring case), a numerator (the number of
// weeks it stands for), a frequency choice (which frequency week sets of the base a course of it may
// be placed on) and its week set, which is the union of the week sets of the periods it is linked to
// through the relation table RELATIONALTERNANCEPERIODECALENDRIER (never entered by hand).
//
// The alternation with the empty code (the blank alternation) is the default record of the table:
// courses and course-resource relations start with it.
//
// Built-in alternations are named by a stable role (`TypeAlternanceNommee`), never by a text. Their
// codes are the user's language's texts of twelve dictionary keys; a record plays a role when its
// code is either the current text of the role's key or the role's canonical code ("H", "Q", "Q1"...),
// so that a base made in one language keeps its built-in alternations in another.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <optional>

struct TArticleAlternance {
    std::uint32_t Ident;
    TypeChaineCourte3 Code;
    std::uint32_t Numerateur;
    std::uint8_t ChoixFrequence; // bit n: frequency week set n of the base (0 every week, 1 A, 2 B)
    TDomaine DomaineAlternance;
};

inline constexpr std::uint32_t TailleArticleFichierAlternance = 25;
inline constexpr std::uint32_t TailleArticleFichierAlternanceAvant1500 = 20;

// Values of the frequency choice in use.
inline constexpr std::uint8_t ChoixFrequenceHebdomadaire = 1;
inline constexpr std::uint8_t ChoixFrequenceSemainesA = 2;
inline constexpr std::uint8_t ChoixFrequenceSemainesB = 4;
inline constexpr std::uint8_t ChoixFrequenceSemainesAOuB = 6;

// The twelve built-in roles, in the order of their dictionary keys.
enum class TypeAlternanceNommee : std::uint8_t {
    H,  // every week
    Q,  // fortnightly, either week
    Q1, // fortnightly, weeks A
    Q2, // fortnightly, weeks B
    T1,
    T2,
    T3,
    T12,
    T13,
    T23,
    S1,
    S2,
};
inline constexpr int NombreAlternancesNommees = 12;

// "WinAlternanceH"... : the dictionary key of the role.
QString CleAlternanceNommee(TypeAlternanceNommee role);
// "H", "Q", "Q1"...: the canonical code of the role (the key without its prefix).
QString CodeCanoniqueAlternanceNommee(TypeAlternanceNommee role);
// The code a new built-in alternation gets: the key's text in the user's language (at most 3
// characters), the canonical code when the dictionary has no text.
QString CodeAlternanceNommee(TypeAlternanceNommee role);
// The role a code plays (its current text or its canonical code, compared as codes compare:
// ignoring case); none for any other code and for the empty code.
std::optional<TypeAlternanceNommee> RoleDeCodeAlternance(const QString& code);
// H, Q, Q1 and Q2: the annual alternations, linked to the whole-year period.
bool EstAlternanceAnnuelle(TypeAlternanceNommee role);

// The display texts of the three members of a frequency choice ("WinConstCoursPlaceFreq..." keys).
QString TexteChoixFrequence(std::uint8_t choix);

std::shared_ptr<const TDescriptionTable> DescriptionAlternance();

class TNetAlternance : public TNetTableEntite<TArticleAlternance> {
public:
    explicit TNetAlternance(INetBaseTables& base, int slot = -1);
    ~TNetAlternance() override;

    static std::unique_ptr<TNetAlternance> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                      int slot);

    // The blank alternation and H, Q, Q1 and Q2 that have no alternation of the same role yet.
    void CreerArticlesParDefaut() override;
    // The same with the number of weeks of the school year given; nil or the first refusal.
    IResultat CreerAlternancesParDefaut(std::uint32_t nombreSemaines);

    // All zero but ChoixFrequence = 1 and the empty week set.
    static void InitialiserArticleAlternance(TArticleAlternance& article);

    bool AlternanceExiste(std::uint32_t numero) const;
    std::uint32_t NombreAlternances() const;
    // Moves to the alternation of that code (index 2, ignoring case); true when found.
    bool ChercherAlternanceParCode(const TypeChaineCourte3& code);
    bool ChercherAlternanceParIdent(std::uint32_t ident);
    // Cursor kept; 0 when none.
    std::uint32_t NumeroAlternanceParCode(const QString& code);
    std::uint32_t NumeroAlternanceVide();
    std::uint32_t NumeroAlternanceNommee(TypeAlternanceNommee role);
    // The role of a record; none for an ordinary one, a missing one and the blank one.
    std::optional<TypeAlternanceNommee> RoleDAlternance(std::uint32_t numero) const;
    std::uint32_t IdentDAlternance(std::uint32_t numero) const;
    std::uint32_t NumeroDAlternanceDIdent(std::uint32_t ident) const;
    std::uint8_t ChoixFrequenceDAlternance(std::uint32_t numero) const;
    QString CodeDAlternance(std::uint32_t numero) const;
    QString NumerateurDAlternanceEnTexte(std::uint32_t numero) const;
    std::uint32_t NumerateurDAlternance(std::uint32_t numero) const;
    TDomaine DomaineDAlternance(std::uint32_t numero) const;

    // H, Q, Q1, Q2 always; the terms while the base has a quarterly calendar named by the text of
    // "WinCalendrierTrimestriel", the half-years while it has a half-yearly one named by the text of
    // "WinCalendrierSemestriel". The blank alternation is not one.
    bool EstAlternanceParDefaut(std::uint32_t numero);

    // "Alternance" right-aligned to `largeur`, then the chosen fields (bit 0 number, 1 Ident, 2 Code,
    // 3 Numerateur, 4 ChoixFrequence, 5 DomaineAlternance) and the suffix.
    QString TracerAlternance(std::uint32_t numero, std::uint8_t champs, const QString& suffixe, int largeur);

private:
    TInscriptionSlot<TNetAlternance> inscription_;
};

// The checkers of the table, in their order; each corrects the record when asked to (a check alone
// writes nothing). Their reports end with the record's trace ("Alternance : N°5;").
class TVerificateurAlternance : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    // The record as it must be; the same bytes when it is right.
    virtual TArticleAlternance Attendu(TNetAlternance& t, std::uint32_t numero,
                                       const TArticleAlternance& a) const = 0;
    virtual QString TexteErreur() const = 0;
    virtual QString TexteCorrection() const = 0;
    TNetAlternance& Alternances() const { return static_cast<TNetAlternance&>(*Table()); }
};
// Numerateur <= the number of weeks of the school year.
class TVerificateurNumerateurAlternance : public TVerificateurAlternance {
protected:
    TArticleAlternance Attendu(TNetAlternance& t, std::uint32_t numero,
                               const TArticleAlternance& a) const override;
    QString TexteErreur() const override;
    QString TexteCorrection() const override;
};
// The week set is empty for the blank alternation, the union of its periods' otherwise.
class TVerificateurDomaineAlternance : public TVerificateurAlternance {
protected:
    TArticleAlternance Attendu(TNetAlternance& t, std::uint32_t numero,
                               const TArticleAlternance& a) const override;
    QString TexteErreur() const override;
    QString TexteCorrection() const override;
};
// Q, Q1 and Q2 linked to the whole-year period of the default calendar: weeks A or B, A, B; every
// other alternation: every week.
class TVerificateurChoixFrequenceAlternance : public TVerificateurAlternance {
protected:
    TArticleAlternance Attendu(TNetAlternance& t, std::uint32_t numero,
                               const TArticleAlternance& a) const override;
    QString TexteErreur() const override;
    QString TexteCorrection() const override;
};

extern THandlesTable<TNetAlternance> HandlesAlternance;
TNetAlternance* AlternancesBaseCourante();
TNetAlternance* TableAlternance(INetBaseTables& base);

// The number of weeks of the school year of that base (its information record); 52 without one.
std::uint32_t NombreSemainesAnneeDeBase(INetBaseTables& base);

// The table's creation and what it answers the other tables (its default record: the blank
// alternation, which new courses and course-resource relations take).
void EnregistrerTableAlternance();
