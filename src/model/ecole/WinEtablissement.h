// The establishment table (ETABLISSEMENT): the identity of the school a base is made for. The own
// establishment is the record of rank 0 (`RangEtablissement`); a base that manages two
// establishments holds a second one, of rank 1. `GenreEtablissement` is the record number of a kind
// (WinGenreEtablissement.h) in memory and its ident in the file.
#pragma once
#include "core/ChaineCourte.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// In memory: the file's fields in the same order, `DateFichiersGEP` and what follows it on their
// natural alignment. The file record is packed (1943 bytes).
struct TArticleEtablissement {
    std::uint32_t Ident;
    TypeChaineCourte255 Nom;
    std::int32_t RangEtablissement;
    TypeChaineCourte255 Adresse;
    std::uint32_t GenreEtablissement; // record number of GENREETABLISSEMENT, 0 none
    TypeChaineCourte8 NumeroRNE;
    TypeChaineCourte5 CP;
    TypeChaineCourte30 Ville;
    TypeChaineCourte30 Academie;
    TypeChaineCourte40 Departement;
    TypeChaineCourte20 TelSecretariat;
    TypeChaineCourte20 TelScolarite;
    TypeChaineCourte20 Fax;
    double DateFichiersGEP; // 0 none
    TypeChaineCourte8 NumeroRNESTS;
    std::int32_t AnneeScolaireSTS; // 0 none
    std::uint8_t Statut;           // 0 public, 1 private
    bool Sensible;
    std::uint8_t OrigineConstruction; // 0 new base, 1 GEP, 2 STSWEB, 3 other
    TypeChaineCourte255 CheminExportTaliSen;
};

inline constexpr std::uint32_t TailleFichierEtablissement = 1943;
// The name of the own establishment of a new base.
inline constexpr const char* NomEtablissementParDefaut = "CORVANE";

std::shared_ptr<const TDescriptionTable> DescriptionEtablissement();

// "PUBLIC", "PRIVE", else "statut inconnu".
QString TexteStatutEtablissement(std::uint8_t statut);
// The dictionary texts of "WinConst/Vrai" / "WinConst/Faux".
QString TexteSensibleEtablissement(bool sensible);
// "Nouvelle base", "GEP", "STSWEB", "Autre"; any other value leaves `texte` unchanged.
void TexteOrigineConstruction(std::uint8_t origine, QString& texte);

class TNetGenreEtablissement;

class TNetEtablissement : public TNetTableEntite<TArticleEtablissement> {
public:
    using TAction = std::function<bool(std::uint32_t numero)>; // the record is current; true stops

    // `slot`: the base slot (0..3) whose handle the table fills; -1 for none.
    TNetEtablissement(INetBaseTables& base, int slot);
    ~TNetEtablissement() override;

    int Slot() const { return inscription_.Slot(); }
    // The kinds table of the same slot (nullptr when none).
    TNetGenreEtablissement* TableGenres() const;

    // Creates the own establishment ("CORVANE", rank 0) when the table is empty.
    void CreerArticlesParDefaut() override;

    // Told after the table is loaded when (the slot is 0) differs from (a merge is running): the
    // names of the exchange sources and the main window are to be refreshed.
    static std::function<void()> RafraichissementApresChargement;

    // ---- Accessors (cursor kept unless marked "moves") ----
    static void ViderArticleEtablissement(TArticleEtablissement& article);
    static std::uint32_t TailleArticleEtablissement(std::uint32_t n);
    std::uint32_t EtablissementCourant() const;
    bool LireEtablissement(std::uint32_t numero); // moves
    bool EtablissementExiste(std::uint32_t numero) const;
    std::uint32_t NombreDEtablissements() const;
    bool PlusieursEtablissements() const;
    bool EstEtablissementPrincipal();
    // Moves.
    bool ChercherEtablissementPrincipal();
    bool ChercherEtablissementParRang(std::int32_t rang);
    bool ChercherEtablissementParIdent(std::uint32_t ident);
    bool ChercherEtablissementParNumeroRNE(const QString& rne); // case ignored
    std::uint32_t NumeroDEtablissementParDefaut();
    bool EtablissementCourantEstPrincipal();
    std::uint32_t IdentDEtablissement(std::uint32_t numero) const;
    std::uint32_t NumeroDEtablissementDIdent(std::uint32_t ident) const;
    QString NomDEtablissement(std::uint32_t numero) const;
    QString CodeDEtablissement(std::uint32_t numero) const;
    QString LibelleGenreDEtablissement(std::uint32_t numero) const;
    QString VilleDEtablissement(std::uint32_t numero) const;
    QString AcademieDEtablissement(std::uint32_t numero) const;
    QString CheminExportTaliSenDEtablissement(std::uint32_t numero) const;
    // `format`: a date-time pattern such as "dd mmmm yyyy"; '' when the date is not above 0.
    QString DateFichiersGEPDEtablissement(std::uint32_t numero, const QString& format) const;
    QString LibelleDEtablissement(std::uint32_t numero) const; // "<kind label> <Nom>"
    std::uint8_t StatutDEtablissement(std::uint32_t numero) const;
    bool EstEtablissementSensible(std::uint32_t numero) const;
    std::uint8_t StatutDeLaBase();
    std::uint8_t OrigineDeLaBase();
    bool NumeroRNEPrincipalVide();

    // The current record (the buffer).
    QString NomEtablissementCourant();
    QString AdresseEtablissementCourant();
    QString NumeroRNEEtablissementCourant();
    QString CPEtablissementCourant();
    QString VilleEtablissementCourant();
    QString AcademieEtablissementCourant();
    QString TelSecretariatEtablissementCourant();
    QString NumeroRNESTSEtablissementCourant();
    QString CheminExportTaliSenEtablissementCourant();
    QString LibelleGenreEtablissementCourant();
    QString AnneeScolaireSTSEtablissementCourant();
    QString DateFichiersGEPEtablissementCourant(const QString& format);
    QString StatutEtablissementCourantEnTexte();
    QString SensibleEtablissementCourantEnTexte();
    void OrigineConstructionEtablissementCourantEnTexte(QString& texte);
    QString LibelleCompletEtablissementCourant(); // "<kind> <Nom> - <NumeroRNE>"
    QString LibelleEtablissementCourant();        // "<kind> <Nom>"

    // Walks (cursor kept); true when an action stopped the walk.
    bool PourChaqueEtablissement(int numIndex, const TAction& action);
    // In creation order, over the records of that kind.
    bool PourChaqueEtablissementDeGenre(std::uint32_t genre, const TAction& action);
    // With the kind current in the kinds table of the slot.
    bool PourChaqueEtablissementDuGenreCourant(const TAction& action);
    std::vector<std::uint32_t> ListerEtablissementsDeGenre(std::uint32_t genre);
    std::uint32_t NombreDEtablissementsAvecNumeroRNE() const;
    // Letter case ignored.
    bool ExisteEtablissementDeNumeroRNE(const QString& rne);
    bool ExisteEtablissementAvecFichiersGEP() const;
    bool EtablissementUniqueAvecFichiersGEP() const;

    // The trace of the buffer's record: bits 0 to 20 of `masque` select the items.
    QString DumpEtablissementCourant(std::uint32_t masque, const QString& complement, int indentation,
                                     bool recursif, bool avecIdent);

    // Creates the own establishment from the 700-byte identity record that bases older than version
    // 11 kept among their parameters; the new record becomes current. False (with `erreur`) when the
    // record is not 700 bytes or the creation fails.
    bool CreerEtablissementDepuisIdentiteAncienne(const QByteArray& ancienne, IResultat& erreur);

protected:
    IResultat FaireApresChargementTable() override;

private:
    QString Champ(std::uint32_t numero, const std::function<QString(const TArticleEtablissement&)>& f) const;
    QString LibelleGenre(std::uint32_t genre) const;

    TInscriptionSlot<TNetEtablissement> inscription_;
};

// Load-time check: an establishment's kind must exist (0 allowed). The repair deletes the record,
// except the own establishment, which stays.
class TVerificateurGenreEtablissementDeEtablissement : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// Static access by record number to the establishments of the current slot.
class TEtablissement {
public:
    TEtablissement() = delete;
    static bool Existe(std::uint32_t numero);
    // Zero-filled when absent; the current record is unchanged.
    static void LireDans(std::uint32_t numero, TArticleEtablissement& article);
    // In the table of slot `base`: the record found from the key `rne` on the number index, when its
    // number equals `rne` exactly (letter case included); 0 otherwise.
    static std::uint32_t NumeroDeNumeroRNE(int base, const QString& rne);
};

extern THandlesTable<TNetEtablissement> HandlesEtablissement;

// Failure code of the orders whose record names an establishment that does not exist.
constexpr std::int32_t CodeEtablissementInexistant = 101;

std::unique_ptr<TNetEtablissement> CreerTableEtablissement(INetBaseTables& base, const TypeVersion& version,
                                                           int slot);

// Gives the other tables the base's own establishment as default record and the establishments' labels.
void EnregistrerServicesEtablissement();

// ---- The accessors on the table of the current base slot (neutral answers without one) ----
TNetEtablissement* TableEtablissement();
std::uint32_t EtablissementCourant();
bool LireEtablissement(std::uint32_t numero);
bool EtablissementExiste(std::uint32_t numero);
std::uint32_t NombreDEtablissements();
bool PlusieursEtablissements();
bool EstEtablissementPrincipal();
bool ChercherEtablissementPrincipal();
bool ChercherEtablissementParRang(std::int32_t rang);
bool ChercherEtablissementParIdent(std::uint32_t ident);
bool ChercherEtablissementParNumeroRNE(const QString& rne);
std::uint32_t NumeroDEtablissementParDefaut();
bool EtablissementCourantEstPrincipal();
std::uint32_t IdentDEtablissement(std::uint32_t numero);
std::uint32_t NumeroDEtablissementDIdent(std::uint32_t ident);
QString NomDEtablissement(std::uint32_t numero);
QString CodeDEtablissement(std::uint32_t numero);
QString LibelleGenreDEtablissement(std::uint32_t numero);
QString VilleDEtablissement(std::uint32_t numero);
QString AcademieDEtablissement(std::uint32_t numero);
QString CheminExportTaliSenDEtablissement(std::uint32_t numero);
QString DateFichiersGEPDEtablissement(std::uint32_t numero, const QString& format);
QString LibelleDEtablissement(std::uint32_t numero);
std::uint8_t StatutDEtablissement(std::uint32_t numero);
bool EstEtablissementSensible(std::uint32_t numero);
std::uint8_t StatutDeLaBase();
std::uint8_t OrigineDeLaBase();
bool NumeroRNEPrincipalVide();
bool PourChaqueEtablissement(int numIndex, const TNetEtablissement::TAction& action);
bool PourChaqueEtablissementDeGenre(std::uint32_t genre, const TNetEtablissement::TAction& action);
bool PourChaqueEtablissementDuGenreCourant(const TNetEtablissement::TAction& action);
std::vector<std::uint32_t> ListerEtablissementsDeGenre(std::uint32_t genre);
std::uint32_t NombreDEtablissementsAvecNumeroRNE();
bool ExisteEtablissementDeNumeroRNE(const QString& rne);
bool ExisteEtablissementAvecFichiersGEP();
bool EtablissementUniqueAvecFichiersGEP();

// A date-time as text with a pattern of d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn,
// s, ss and quoted literals; French names of days and months.
QString DateHeureEnTexte(const QString& format, double date);
