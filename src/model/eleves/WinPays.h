// The country table PAYS of one base: a code, a name and a nationality text; two countries never share
// a name, nor a nationality text. There is no default country: a record that names none holds 0.
#pragma once
#include "model/eleves/ListeCodee.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>

struct TArticlePays {
    std::uint32_t Ident;
    TypeChaineCourte3 Code;
    TypeChaineCourte30 Nom;         // unique, letter case ignored
    TypeChaineCourte30 Nationalite; // unique, letter case ignored
};
static_assert(sizeof(TArticlePays) == 136);

constexpr std::int32_t ModulePays = 66;

std::shared_ptr<const TDescriptionTable> DescriptionPays();

class TNetPays : public TNetTableEntite<TArticlePays> {
public:
    explicit TNetPays(INetBaseTables& base, int slot = -1);
    ~TNetPays() override;

    static std::unique_ptr<TNetPays> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    static void InitialiserArticlePays(TArticlePays& article);
    static std::uint32_t TailleArticlesPays(std::uint32_t n) { return n * sizeof(TArticlePays); }
    static constexpr std::uint32_t NumeroPaysVide() { return 0; }
    static constexpr bool EstPaysParDefaut() { return false; }
    static constexpr bool ChercherPaysParDefaut() { return false; }

    bool PaysExiste(std::uint32_t numero) const;
    // Current record searches; the found record becomes current.
    bool ChercherPaysParIdent(std::uint32_t ident);
    bool ChercherPaysParNom(const QString& nom);
    bool ChercherPaysParNationalite(const QString& nationalite);
    // 0 when absent; position preserved.
    std::uint32_t IdentDePays(std::uint32_t numero) const;
    std::uint32_t NumeroPaysDIdent(std::uint32_t ident) const;

    QString NomPaysCourant() { return Courant().Nom.VersChaine(); }
    QString NationalitePaysCourant() { return Courant().Nationalite.VersChaine(); }
    QString CodePaysCourant() { return Courant().Code.VersChaine(); }
    // "" when absent.
    QString NomDePays(std::uint32_t numero) const;
    QString NationaliteDePays(std::uint32_t numero) const;
    QString CodeDePays(std::uint32_t numero) const;

    // Every country in the order of that index, each current while the action runs (true stops the
    // walk, which then answers true); the cursor is kept.
    bool PourChaquePays(int numIndex, const std::function<bool()>& action);

    // When `aucun` is not empty, first that text with 0; then the names (nationalities) in their order.
    TElementsListe RemplirListe(const QString& aucun = {}) const;
    TElementsListe RemplirListeNationalites(const QString& aucune = {}) const;

    // Usage elements of the current country (registered tests 1 to 5; 0 never); kept in
    // DerniereUtilisation. EstPaysUtilise asks 0, 2, 3, 4 and 5.
    std::uint32_t UtilisationsPays(std::uint32_t verifications);
    bool EstPaysUtilise() { return UtilisationsPays(0x3Du) != 0; }
    std::uint32_t DerniereUtilisation() const { return derniereUtilisation_; }

    // "Pays" right-aligned in `indentation`, " :" and the fields asked (0 N°, 1 Ident, 2 Nom,
    // 3 Nationalite, 4 Code), then the suffix.
    QString DumpPaysCourant(std::uint32_t champs, const QString& suffixe, int indentation);
    QString DumpDePays(std::uint32_t numero, std::uint32_t champs, const QString& suffixe, int indentation);

    std::shared_ptr<const TReglesOrdresTable> Regles() const;
    TOrdresTable<TArticlePays> Ordres() { return TOrdresTable<TArticlePays>(*this, Regles()); }

    // Wrappers (mode 0), as those of the coded lists; (66, numero, 3) for an absent `numero`.
    bool CreerPaysSurModele(const TArticlePays& modele, IResultatParCode& Resultat);
    // Nom and Nationalite cut to 30 characters, Code to 3.
    bool CreerPays(const QString& nom, const QString& nationalite, const QString& code,
                   IResultatParCode& Resultat);
    bool SupprimerPays(bool forcerSiParDefaut, IResultatParCode& Resultat);
    bool ModifierNomPaysCourant(const QString& nom, IResultatParCode& Resultat);
    bool ModifierNationalitePaysCourant(const QString& nationalite, IResultatParCode& Resultat);
    bool ModifierCodePaysCourant(const QString& code, IResultatParCode& Resultat);
    bool ModifierNomPays(std::uint32_t numero, const QString& nom, IResultatParCode& Resultat);
    bool ModifierCodePays(std::uint32_t numero, const QString& code, IResultatParCode& Resultat);

private:
    bool SurNumero(std::uint32_t numero, IResultatParCode& Resultat, const std::function<bool()>& action);

    TInscriptionSlot<TNetPays> inscription_;
    std::uint32_t derniereUtilisation_ = 0;
};

extern THandlesTable<TNetPays> HandlesPays;
TNetPays* PaysBaseCourante();
TNetPays* TablePays(INetBaseTables& base);

// On the current base slot; 0 is never a record; positions preserved; "" and 0 when absent.
bool PaysExiste(std::uint32_t Numero);
std::uint32_t IdentDePays(std::uint32_t Numero);
std::uint32_t NumeroDePaysParIdent(std::uint32_t Ident);
// Always 0: there is no default country.
std::uint32_t NumeroDePaysParDefaut();
std::uint32_t NumeroPaysVide();
void NomDePays(std::uint32_t Numero, QString& S);
void NationaliteDePays(std::uint32_t Numero, QString& S);
void CodeDePays(std::uint32_t Numero, QString& S);
// "%*sPays N°%d inconnu" for an absent record.
void DumpPays(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
              int Indentation);

void EnregistrerServicesPays();
