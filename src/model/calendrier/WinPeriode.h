// The period table PERIODE of one base: named parts of the school year (terms, half-years, weeks, the
// user's own), each a week set with a label, a two-character abbreviation, a root label (the label it
// was generated with, kept through renames), a colour and a closed flag.
//
// The whole-year period is the default record: label "  Année Complète", weeks 1..52. A period is the
// whole-year period when both its label and its week set are these; it is shown with the user's
// language's texts and is never changed nor deleted. Every other period belongs to at least one
// calendar through the relation table RELATIONALTERNANCEPERIODECALENDRIER.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Domaine.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>

struct TArticlePeriode {
    std::uint32_t Ident;
    TypeChaineCourte25 Libelle;
    TDomaine DomainePeriode;
    TypeChaineCourte2 Abreviation;
    TypeChaineCourte25 LibelleRacine;
    std::uint32_t Couleur; // 0xBBGGRR
    bool EstCloturee;
};

inline constexpr std::uint32_t TailleArticleFichierPeriode = 127;
inline constexpr std::uint32_t TailleArticleFichierPeriodeAvant1500 = 76;

// The stored label (and root label) and abbreviation of the whole-year period.
QString LibellePeriodeAnneeCompleteStocke();
QString AbreviationPeriodeAnneeCompleteStockee();

// The 16 colours of periods: 0 and 1 the half-years, 2 to 4 the terms, 5 the whole year, 6 to 15
// offered to new periods.
const std::array<std::uint32_t, 16>& PaletteCouleursPeriodes();

std::shared_ptr<const TDescriptionTable> DescriptionPeriode();

// Zero-filled, then the whole-year period's values.
void InitialiserPeriodeAnneeComplete(TArticlePeriode& article);
bool EstPeriodeAnneeComplete(const TArticlePeriode& article);

class TNetPeriode : public TNetTableEntite<TArticlePeriode> {
public:
    explicit TNetPeriode(INetBaseTables& base, int slot = -1);
    ~TNetPeriode() override;

    static std::unique_ptr<TNetPeriode> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                   int slot);

    // The whole-year period, when it is missing.
    void CreerArticlesParDefaut() override;

    bool PeriodeExiste(std::uint32_t numero) const;
    std::uint32_t NombreDePeriodes() const;
    // Cursor kept; 0 when absent.
    std::uint32_t NumeroPeriodeAnneeComplete();
    bool EstPeriodeAnneeCompleteNumero(std::uint32_t numero) const;
    std::uint32_t IdentDePeriode(std::uint32_t numero) const;
    std::uint32_t NumeroDePeriode(std::uint32_t ident) const;
    // A period with exactly that week set and label (index 2); cursor kept; 0xFFFFFFFF when none.
    bool ChercherPeriode(const TDomaine& domaine, const QString& libelle, std::uint32_t& numero);
    // The empty set when absent.
    TDomaine DomaineDePeriode(std::uint32_t numero) const;
    // domaine := domaine or the period's weeks, masked; nothing when absent.
    void AjouterDomaineDePeriode(std::uint32_t numero, TDomaine& domaine) const;
    bool EstPeriodeCloturee(std::uint32_t numero) const;
    // For display: the language's texts for the whole-year period; "" when absent.
    QString LibelleDePeriode(std::uint32_t numero) const;
    QString AbreviationDePeriode(std::uint32_t numero) const;
    // "Periode" right-aligned to `indentation`, " :", then the chosen fields (bits 0..7: number, Ident,
    // Libelle, DomainePeriode, Abreviation, LibelleRacine, Couleur, EstCloturee) and the suffix.
    QString TracerPeriode(std::uint32_t numero, std::uint8_t champs, int indentation, const QString& suffixe);

protected:
    // A period whose weeks changed brings the week sets of its alternations up to date.
    void ApresModificationArticle(EGenreModification genre, std::uint32_t numero) override;

private:
    TInscriptionSlot<TNetPeriode> inscription_;
};

// The weeks of the school year of that base, from its dates (weeks 1..52 without its information record).
TDomaine DomaineAnneeScolaireDeBase(INetBaseTables& base);

// The checkers of the table: a period other than the whole-year one belongs to a calendar and lies in
// the school year. Asked to correct, they delete the period with its relations.
class TVerificateurPeriode : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    virtual bool Correct(TNetPeriode& t, std::uint32_t numero, const TArticlePeriode& a) const = 0;
    virtual QString TexteErreur() const = 0;
    TNetPeriode& Periodes() const { return static_cast<TNetPeriode&>(*Table()); }
};
class TVerificateurQueLaPeriodeEstDansAuMoinsUnCalendrier : public TVerificateurPeriode {
protected:
    bool Correct(TNetPeriode& t, std::uint32_t numero, const TArticlePeriode& a) const override;
    QString TexteErreur() const override;
};
class TVerificateurQueLeDomainePeriodeEstDansLAnneeScolaire : public TVerificateurPeriode {
protected:
    bool Correct(TNetPeriode& t, std::uint32_t numero, const TArticlePeriode& a) const override;
    QString TexteErreur() const override;
};

extern THandlesTable<TNetPeriode> HandlesPeriode;
TNetPeriode* PeriodesBaseCourante();
TNetPeriode* TablePeriode(INetBaseTables& base);

void EnregistrerTablePeriode();
