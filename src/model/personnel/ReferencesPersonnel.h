// What the five small lists of a teacher's administrative situation share (functions, grades,
// assignment and service modalities, support natures): one label per row, unique ignoring case,
// created with default rows that cannot be renamed and are deleted only when forced.
//
// Each list is its own table class on TNetReferencePersonnel (WinFonctionProf, WinGrade,
// WinModaliteAffectation, WinModaliteService, WinNatureSupport); its orders are the generic ones of
// OrdresTable.h with the list's rules. The teachers' personal data (INFOSPROFESSEUR) points to these
// rows: that table registers, by list name, how its records lose a deleted row (RegistreDependants.h)
// and how a row is found in use (EnregistrerUtilisationReference, element 1).
#pragma once
#include "core/ChaineCourte.h"
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct TArticleReferencePersonnel {
    std::uint32_t Ident;
    TypeChaineCourte25 Libelle; // unique key, letter case ignored
};
static_assert(sizeof(TArticleReferencePersonnel) == 56);

inline constexpr std::uint32_t TailleArticleFichierReferencePersonnel = 56;

// The declaration of one list: the 56-byte layout, index 2 the label (unique, case ignored), and the
// 32-byte layout (1-byte-length ANSI label) of files older than 14.0.99.0.
std::shared_ptr<const TDescriptionTable> DeclarerReferencePersonnel(const QString& nom,
                                                                    const QString& nomClasse);

// What distinguishes one list from another.
struct TProfilReferencePersonnel {
    QString Entite;             // "Grade", "FonctionProf"... (dumps)
    std::int32_t Module = 0;    // module of the order results
    QStringList Defauts;        // the default labels, or their dictionary keys when Traduits
    bool Traduits = false;      // Defauts are dictionary keys: the rows take their current text
    bool ReferenceUtile = true; // being referenced by a teacher's data counts as "in use"
};

// An element of a list filled for the user: its label and its record number.
using TElementsReferencePersonnel = std::vector<std::pair<QString, std::uint32_t>>;

class TNetReferencePersonnel : public TNetTableEntite<TArticleReferencePersonnel> {
public:
    using TArticle = TArticleReferencePersonnel;
    TNetReferencePersonnel(INetBaseTables& base, std::shared_ptr<const TDescriptionTable> description,
                           TProfilReferencePersonnel profil);
    ~TNetReferencePersonnel() override;

    const TProfilReferencePersonnel& Profil() const { return profil_; }

    // Runs the creation of the missing default rows; its result is not looked at.
    void CreerArticlesParDefaut() override;

    static void InitialiserArticle(TArticleReferencePersonnel& article);
    static std::uint32_t TailleArticles(std::uint32_t n) { return n * sizeof(TArticleReferencePersonnel); }

    // The default labels in creation order (keys translated now), each cut to 25 characters.
    QStringList LibellesParDefaut() const;
    // The label is exactly (case kept) one of the default labels.
    bool EstLibelleParDefaut(const QString& libelle) const;

    bool Existe(std::uint32_t numero) const;
    // Current record searches; the found record becomes current. The label is cut to 25 characters
    // and compared ignoring case.
    bool ChercherParIdent(std::uint32_t ident);
    bool ChercherParLibelle(const QString& libelle);
    // Always false and 0: these lists have no row standing for "none".
    bool ChercherParDefaut() { return false; }
    std::uint32_t NumeroVide() const { return 0; }
    // The current record is a default row.
    bool EstParDefaut();
    // 0 when absent; position preserved.
    std::uint32_t IdentDe(std::uint32_t numero) const;
    std::uint32_t NumeroParIdent(std::uint32_t ident) const;
    QString LibelleCourant() { return Courant().Libelle.VersChaine(); }
    // "" when absent.
    QString LibelleDe(std::uint32_t numero) const;
    // The labels in index-2 order (alphabetical, case ignored) with their record numbers.
    TElementsReferencePersonnel RemplirListe() const;

    // The entity word right-aligned in `indentation`, " :" and the fields asked (0 N°, 1 Ident,
    // 2 Libelle), then the suffix.
    QString DumpCourant(std::uint32_t champs, const QString& suffixe, int indentation);
    QString DumpDe(std::uint32_t numero, std::uint32_t champs, const QString& suffixe, int indentation);

    // Usage reasons of the current record asked in `verifications`: bit 0 a default row, bit 1 named by
    // a teacher's personal data. The last answer is kept (DernieresUtilisations).
    std::uint32_t Utilisations(std::uint32_t verifications);
    std::uint32_t DernieresUtilisations() const { return utilisations_; }
    // The reasons of the list (bit 0, and bit 1 when ReferenceUtile) find something.
    bool EstUtilise();

    // The generic orders with the list's rules; `forcer`: a default row may be deleted.
    std::shared_ptr<const TReglesOrdresTable> Regles(bool forcer = false) const;
    TOrdresTable<TArticleReferencePersonnel> Ordres(bool forcer = false) {
        return TOrdresTable<TArticleReferencePersonnel>(*this, Regles(forcer));
    }
    // The label change of the current record: 39 (holder) when a row has that label, case ignored,
    // the target included; 8 for a default row.
    std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierLibelle(const QString& libelle, std::uint8_t mode);
    // A row with that label (cut to 25 characters): 39 (holder) when held, 5 when refused.
    std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreer(const QString& libelle, std::uint8_t mode);

    // Wrappers (mode 0): true on success, the error added to Resultat otherwise. The creations make the
    // new record current; the others act on the current record.
    bool CreerSurModele(const TArticleReferencePersonnel& modele, IResultatParCode& Resultat);
    bool Creer(const QString& libelle, IResultatParCode& Resultat);
    bool Supprimer(bool forcerSiParDefaut, IResultatParCode& Resultat);
    bool ModifierLibelleCourant(const QString& libelle, IResultatParCode& Resultat);

private:
    TProfilReferencePersonnel profil_;
    std::uint32_t utilisations_ = 0;
    mutable std::shared_ptr<const TReglesOrdresTable> regles_[2];
};

// Creates the missing default rows of the list (a row whose label is held, case ignored, counts);
// each failure is gathered under (module, 7, -1). Running it again creates nothing.
class TOrdreCreerReferencesPersonnelParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerReferencesPersonnelParDefaut(TNetReferencePersonnel& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return table_.Profil().Module; }

protected:
    IResultat Traiter() override;

private:
    TNetReferencePersonnel& table_;
};

// The merge of the five lists (a row of the same label is taken, else one is created) and what they
// answer the others by name (labels, dumps).
void EnregistrerServicesReferencesPersonnel();
