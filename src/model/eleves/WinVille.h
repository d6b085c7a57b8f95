// The town table VILLE of one base: a town's name, its department code (normal form, see
// Type_CodeDepartement.h) and its INSEE commune code. A town is unique by name and department. There is
// no default town: a record that names no town holds 0.
#pragma once
#include "model/eleves/ListeCodee.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

struct TArticleVille {
    std::uint32_t Ident;
    TypeChaineCourte30 Libelle;
    TypeChaineCourte3 CodeDepartement;
    TypeChaineCourte5 CodeCommuneInsee;
};
static_assert(sizeof(TArticleVille) == 88);

inline constexpr std::uint32_t TailleArticleFichierVille = 86;
constexpr std::int32_t ModuleVille = 156;
// A town created without a name: module 156, code 156, number 5.
constexpr std::int32_t CodeVilleSansNom = 156;

std::shared_ptr<const TDescriptionTable> DescriptionVille();

// The longest "name (department)" text: the width of a place-of-birth column.
constexpr int LongueurMaxLibelleCompletVille() {
    return 36;
}

class TNetVille : public TNetTableEntite<TArticleVille> {
public:
    explicit TNetVille(INetBaseTables& base, int slot = -1);
    ~TNetVille() override;

    static std::unique_ptr<TNetVille> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    static void InitialiserArticleVille(TArticleVille& article);
    static std::uint32_t TailleArticlesVille(std::uint32_t n) { return n * sizeof(TArticleVille); }

    bool VilleExiste(std::uint32_t numero) const;
    std::uint32_t NombreVilles() const { return Nombre(); }
    // Current record searches; the found record becomes current. ChercherVille compares the name and
    // the department as the index does (letter case ignored).
    bool ChercherVilleParIdent(std::uint32_t ident);
    bool ChercherVille(const QString& libelle, const QString& codeDepartement);
    // The only town whose name is exactly `libelle` (and, with sansDepartement, whose department code
    // is empty); 0 when there is none or more than one. Position preserved.
    std::uint32_t NumeroUniqueParLibelle(const QString& libelle, bool sansDepartement);
    bool ChercherVilleUniqueParLibelle(const QString& libelle, bool sansDepartement);
    static constexpr std::uint32_t NumeroVilleVide() { return 0; }
    static constexpr bool EstVilleParDefaut() { return false; }
    static constexpr bool ChercherVilleParDefaut() { return false; }
    // 0 when absent; position preserved.
    std::uint32_t IdentDeVille(std::uint32_t numero) const;
    std::uint32_t NumeroVilleDIdent(std::uint32_t ident) const;

    QString LibelleVilleCourante() { return Courant().Libelle.VersChaine(); }
    QString CodeDepartementVilleCourante() { return Courant().CodeDepartement.VersChaine(); }
    QString CodeCommuneInseeVilleCourante() { return Courant().CodeCommuneInsee.VersChaine(); }
    // "name (short department code)", or the name alone without a department code.
    QString LibelleCompletVilleCourante();
    // "" when absent.
    QString LibelleDeVille(std::uint32_t numero) const;
    QString CodeDepartementDeVille(std::uint32_t numero) const;
    QString CodeCommuneInseeDeVille(std::uint32_t numero) const;
    QString LibelleCompletDeVille(std::uint32_t numero) const;

    // When `aucune` is not empty, first that text with 0; then the towns in (name, department) order,
    // by name or, avecDepartement, by complete name.
    TElementsListe RemplirListe(bool avecDepartement, const QString& aucune = {}) const;

    // Usage elements of the current town (1 responsibles, 2 teachers' personal data, 3 students'
    // address, 4 GEP students' address: registered tests; 0 never). Kept in DerniereUtilisation.
    std::uint32_t UtilisationsVille(std::uint32_t verifications);
    std::uint32_t DerniereUtilisation() const { return derniereUtilisation_; }
    // The current town is named by a responsible, a teacher's personal data or the address of a
    // student or GEP student (elements 1 to 4; birth towns do not count).
    bool EstVilleUtilisee() { return UtilisationsVille(0x1Eu) != 0; }

    // Finding or creating a town (see the .cpp).
    std::uint32_t NumeroVilleObtenue(const QString& libelle, const QString& codeDepartement);
    bool ObtenirVille(const QString& libelle, const QString& codeDepartement);
    bool ObtenirVilleDepuisTexte(const QString& texte);

    // "Ville" right-aligned in `indentation`, " :" and the fields asked (0 N°, 1 Ident, 2 Libelle), then
    // the suffix.
    QString DumpVilleCourante(std::uint32_t champs, const QString& suffixe, int indentation);
    QString DumpDeVille(std::uint32_t numero, std::uint32_t champs, const QString& suffixe, int indentation);

    std::shared_ptr<const TReglesOrdresTable> Regles() const;
    TOrdresTable<TArticleVille> Ordres() { return TOrdresTable<TArticleVille>(*this, Regles()); }

    // Wrappers (mode 0): true on success, the error added to Resultat otherwise; the creations make the
    // new town current; the others act on the current town, or on `numero` with the position preserved
    // ((156, numero, 3) when it does not exist).
    bool CreerVilleSurModele(const TArticleVille& modele, IResultatParCode& Resultat);
    // Name cut to 30 characters, department code normalised.
    bool CreerVille(const QString& libelle, const QString& codeDepartement, IResultatParCode& Resultat);
    bool SupprimerVille(bool forcerSiParDefaut, IResultatParCode& Resultat);
    bool ModifierLibelleVilleCourante(const QString& libelle, IResultatParCode& Resultat);
    bool ModifierCodeDepartementVilleCourante(const QString& code, IResultatParCode& Resultat);
    bool ModifierCodeCommuneInseeVilleCourante(const QString& code, IResultatParCode& Resultat);
    bool ModifierLibelleVille(std::uint32_t numero, const QString& libelle, IResultatParCode& Resultat);
    bool ModifierCodeDepartementVille(std::uint32_t numero, const QString& code, IResultatParCode& Resultat);
    bool ModifierCodeCommuneInseeVille(std::uint32_t numero, const QString& code, IResultatParCode& Resultat);

private:
    bool SurNumero(std::uint32_t numero, IResultatParCode& Resultat, const std::function<bool()>& action);

    TInscriptionSlot<TNetVille> inscription_;
    std::uint32_t derniereUtilisation_ = 0;
};

// Splits "name (department)": the name before the first "(", the code between it and the first ")"
// after it; both trimmed and cut to 30 and 3 characters. True when the name is not empty.
bool DecomposerLibelleVille(const QString& Texte, QString& Libelle, QString& CodeDepartement);

extern THandlesTable<TNetVille> HandlesVille;
TNetVille* VillesBaseCourante();
TNetVille* TableVille(INetBaseTables& base);

// On the current base slot; 0 is never a record; positions preserved; "" and 0 when absent.
bool VilleExiste(std::uint32_t Numero);
std::uint32_t IdentDeVille(std::uint32_t Numero);
std::uint32_t NumeroDeVilleParIdent(std::uint32_t Ident);
// Always 0: there is no default town.
std::uint32_t NumeroDeVilleParDefaut();
void LibelleDeVille(std::uint32_t Numero, QString& S);
void TexteDeVille(std::uint32_t Numero, QString& S);
void CodeDepartementDeVille(std::uint32_t Numero, QString& S);
void CodeCommuneInseeDeVille(std::uint32_t Numero, QString& S);
void LibelleCompletDeVille(std::uint32_t Numero, QString& S);
void DumpDeVille(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                 int Indentation);

void EnregistrerServicesVille();
