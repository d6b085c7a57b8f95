// What the small coded reference lists of the students and families share: a long label (the unique
// key), a short label and a national code (regimes, exit reasons, origins, student statuses,
// situations, professions). Each list is its own table class on TNetListeCodee; its orders are the
// generic ones of OrdresTable.h with the list's rules (module, default record, cascades).
//
// The records that point to a reference table (students, GEP students, responsibles...) are not kept
// here: their modules register, by table name, what becomes of their records when a record is deleted
// (database/RegistreDependants.h: the reference is reset to the list's default record) and how they
// tell whether a record is in use (EnregistrerUtilisationReference).
#pragma once
#include "core/ChaineCourte.h"
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class C> struct TArticleListeCodeeT {
    std::uint32_t Ident;
    TypeChaineCourte40 LibelleLong; // unique key, letter case ignored
    TypeChaineCourte10 LibelleCourt;
    C CodeGEP;
};
// File record of 114 bytes (a 2-character national code).
using TArticleListeCodee = TArticleListeCodeeT<TypeChaineCourte2>;
// File record of 112 bytes (a 1-character national code: the origins).
using TArticleListeCodeeCourte = TArticleListeCodeeT<TypeChaineCourte1>;

// The declaration of a coded list: current layout packed, index 2 the long label (unique), index 3 the
// national code (duplicates allowed), and the 60-byte layout of files older than 14.0.99.0.
template <class R>
std::shared_ptr<const TDescriptionTable> DeclarerListeCodee(const QString& nom, const QString& nomClasse);

// An element of a list filled for the user: its text and its record number (0 for the "none" entry).
using TElementsListe = std::vector<std::pair<QString, std::uint32_t>>;

// ---- Records of other tables that point to a reference table ----

// Whether some record of another table names `numero`; `element` is the usage element it answers.
using TUtilisationReference = std::function<bool(INetBaseTables& base, std::uint32_t numero)>;
void EnregistrerUtilisationReference(const QString& table, int element, TUtilisationReference test);
// The elements of `verifications` (bits 1 and up) that the registered tests find in use for `numero`.
std::uint32_t UtilisationsReference(const QString& table, INetBaseTables& base, std::uint32_t numero,
                                    std::uint32_t verifications);
// Back to no registration (tests).
void OublierDependancesReferences();

// Runs a wrapper's order: true on success; otherwise the order's error is added to Resultat.
bool ExecuterOrdreReference(TOrdreReseau& ordre, IResultatParCode& Resultat);

// What distinguishes one coded list from another.
struct TProfilListeCodee {
    QString Entite;                 // "Regime", "Situation"... (dumps)
    std::int32_t Module = 0;        // module of the order results
    bool DefautLibelleVide = false; // the record with the empty long label is the protected default
};

template <class R> class TNetListeCodee : public TNetTableEntite<R> {
public:
    using TArticle = R;
    TNetListeCodee(INetBaseTables& base, std::shared_ptr<const TDescriptionTable> description,
                   TProfilListeCodee profil);
    ~TNetListeCodee() override;

    const TProfilListeCodee& Profil() const { return profil_; }
    using TNetTableEntite<R>::Handle;
    using TNetTableEntite<R>::Courant;

    static void InitialiserArticle(R& article);
    static std::uint32_t TailleArticles(std::uint32_t n) { return n * sizeof(R); }

    bool Existe(std::uint32_t numero) const;
    // Current record searches; the found record becomes current.
    bool ChercherParIdent(std::uint32_t ident);
    bool ChercherParLibelleLong(const QString& libelle);
    bool ChercherParCodeGEP(const QString& code);
    bool ChercherParDefaut();
    // The default record's number (0 when the list has none); position preserved.
    std::uint32_t NumeroVide();
    // The current record is the default record.
    bool EstParDefaut();
    // 0 when absent; position preserved.
    std::uint32_t IdentDe(std::uint32_t numero) const;
    std::uint32_t NumeroParIdent(std::uint32_t ident) const;

    QString LibelleLongCourant() { return Courant().LibelleLong.VersChaine(); }
    QString LibelleCourtCourant() { return Courant().LibelleCourt.VersChaine(); }
    QString CodeGEPCourant() { return Courant().CodeGEP.VersChaine(); }
    // "" when absent.
    QString LibelleLongDe(std::uint32_t numero) const;
    QString LibelleCourtDe(std::uint32_t numero) const;
    QString CodeGEPDe(std::uint32_t numero) const;

    // When `aucune` is not empty, first that text with 0; then the long labels in key order.
    TElementsListe RemplirListe(const QString& aucune = {}) const;

    // The entity's name right-aligned in `indentation`, " :" and the fields asked (0 N°, 1 Ident,
    // 2 LibelleLong, 3 LibelleCourt, 4 CodeGEP), then the suffix.
    QString DumpCourant(std::uint32_t champs, const QString& suffixe, int indentation);
    QString DumpDe(std::uint32_t numero, std::uint32_t champs, const QString& suffixe, int indentation);

    // Usage elements (bit 0: the default record; the others: the registered tests) of the current record.
    std::uint32_t Utilisations(std::uint32_t verifications);
    bool EstUtilise() { return Utilisations(1) != 0; }

    // The generic orders; `forcer`: the default record may be deleted.
    std::shared_ptr<const TReglesOrdresTable> Regles(bool forcer = false) const;
    TOrdresTable<R> Ordres(bool forcer = false) { return TOrdresTable<R>(*this, Regles(forcer)); }

    // Wrappers (mode 0): true on success, the error added to Resultat otherwise. The creations make the
    // new record current; the others act on the current record.
    bool CreerSurModele(const R& modele, IResultatParCode& Resultat);
    bool Creer(const QString& libelleLong, IResultatParCode& Resultat);
    bool Supprimer(bool forcerSiParDefaut, IResultatParCode& Resultat);
    bool ModifierLibelleLongCourant(const QString& valeur, IResultatParCode& Resultat);
    bool ModifierLibelleCourtCourant(const QString& valeur, IResultatParCode& Resultat);
    bool ModifierCodeGEPCourant(const QString& valeur, IResultatParCode& Resultat);
    // On record `numero`, position preserved; (module, numero, 3) when it does not exist.
    bool ModifierLibelleLong(std::uint32_t numero, const QString& valeur, IResultatParCode& Resultat);
    bool ModifierCodeGEP(std::uint32_t numero, const QString& valeur, IResultatParCode& Resultat);

private:
    bool Modifier(std::unique_ptr<TOrdreDBReseauUnitaire> ordre, IResultatParCode& Resultat);
    bool SurNumero(std::uint32_t numero, IResultatParCode& Resultat, const std::function<bool()>& action);

    TProfilListeCodee profil_;
    mutable std::shared_ptr<const TReglesOrdresTable> regles_[2];
};

extern template class TNetListeCodee<TArticleListeCodee>;
extern template class TNetListeCodee<TArticleListeCodeeCourte>;
