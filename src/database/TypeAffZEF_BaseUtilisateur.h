// The working table behind the user administration tree: one row per group and, under each group,
// its users on the shown profile. Headless: the window draws the rows in the order of TriAffichage,
// with the texts, styles and colours given here.
//
// Rows are numbered (`Ligne`, from 1; 0 = not in the table). A new row takes the table's count + 1,
// or, when that number is still held by a row (after deletions), the highest number + 1.
#pragma once
#include "core/TableMemoire.h"
#include "database/Utilisateurs.h"

#include <QtCore/QString>
#include <climits>
#include <cstdint>
#include <memory>

struct TypeAffichageBaseUtilisateur {
    std::uint8_t Visible = 0;
    std::uint8_t Deplie = 0;
    // Set by the window: a higher value comes first among the users of a group; a row without a record
    // still gets a depth when it is set.
    std::uint8_t Priorite = 0;
    std::int32_t Parent = 0; // row number of the row's group row (a group row is its own parent)
    std::int32_t Ligne = 0;  // the row's own number, 0 = not in the table
    TypeArticleBaseUtilisateur Article;
};

using TAffichageBaseUtilisateur = Table<TypeAffichageBaseUtilisateur, TArticle<TypeAffichageBaseUtilisateur>>;

inline constexpr int ProfondeurInfinie = INT_MAX;
// 1 for a group and 2 for a user when the row holds a record (or Forcer); otherwise ProfondeurInfinie.
int Profondeur(const TypeAffichageBaseUtilisateur& Ligne, bool Forcer);

enum class EStyleLigneUtilisateur : std::uint8_t { Aucun, Gras, Italique };
enum class ECouleurLigneUtilisateur : std::uint8_t { Noir, Blanc };
// Bold for a group, italic for a user.
EStyleLigneUtilisateur StyleLigne(const TypeAffichageBaseUtilisateur& Ligne);
// Black for groups and users, white for the others (a selected row keeps the list's font colour, a row
// drawn in the list's creation colours takes that set's text colour: the window decides those).
ECouleurLigneUtilisateur CouleurLigne(const TypeAffichageBaseUtilisateur& Ligne);
// Empty when Ligne is 0; the profile's name, the user's or group's name; empty for an assignment.
QString TexteLigne(const TypeAffichageBaseUtilisateur& Ligne);

class TInfosAffichageBaseUtilisateur : public TAffichageBaseUtilisateur {
public:
    using TypeLigne = TypeAffichageBaseUtilisateur;
    using TypeArticleLigne = TArticle<TypeAffichageBaseUtilisateur>;

    // `Create`: the indexes, the administration interface, a copy of the shown profile's row.
    TInfosAffichageBaseUtilisateur(std::shared_ptr<IAdmininistrationBaseUtilisateur> Interface,
                                   const TypeLigne& Profil, int ProfondeurMax, int ProfondeurAffichee);

    // Fills the tree: the groups in creation order, each followed by its users on the profile; records
    // whose code cannot be changed ("INV") are left out.
    void Charger();
    // Applies one changed row: a row without a record is deleted, a row with one is overwritten, a new
    // row (Ligne 0) with a record is added; otherwise, or when a change fails, everything is loaded again.
    void MettreAJourLigne(const TypeLigne& Ligne);
    void AffecterProfondeur(int N);
    void Deplier(int Position);
    void Replier(int Position);

    // Positions are 1-based in the display order (TriAffichage).
    bool LigneALaPosition(int Position, TypeLigne& Ligne) const;
    int PositionDe(int Ligne) const;
    int NombreVisibles() const;
    // The row of a record (by kind and record number).
    bool ChercherLigne(const TypeArticleBaseUtilisateur& Article, int& Ligne) const;
    // The row of that number.
    bool LireLigne(int Numero, TypeLigne& Ligne) const;
    // The user rows following the group row in TriGroupe; I from 1.
    int NombreUtilisateursDuGroupe(const TypeLigne& Groupe) const;
    bool UtilisateurDuGroupe(const TypeLigne& Groupe, int I, TypeLigne& Ligne) const;
    // From 1; 0 when the user row is not under that group.
    int PositionUtilisateurDansGroupe(const TypeLigne& Groupe, const TypeLigne& Utilisateur) const;

    // A row number is kept only when the row exists, is within ProfondeurMax and carries that number.
    void Selectionner(int Ligne);
    void SelectionnerBis(int Ligne);
    // A selection on that row is dropped when it no longer passes the test above.
    void VerifierSelection(const TypeLigne& Ligne);
    int Selection() const { return selection_; }
    int SelectionBis() const { return selectionBis_; }

    void InitialiserLigne(std::uint8_t Genre, TypeLigne& Ligne) const;
    // Both selections dropped, every row deleted.
    void Vider();

    int ProfondeurAffichee() const { return profondeurAffichee_; }
    int ProfondeurMax() const { return profondeurMax_; }
    const TypeLigne& ProfilAffiche() const { return profil_; }
    const std::shared_ptr<IAdmininistrationBaseUtilisateur>& Interface() const { return interface_; }

    TIndex<TypeLigne>* TriAffichage() const { return triAffichage_; }
    TIndex<TypeLigne>* TriGroupe() const { return triGroupe_; }
    TIndex<TypeLigne>* TriNumero() const { return triNumero_; }

private:
    int ComparerAffichage(const TypeLigne& a, const TypeLigne& b) const;
    const TypeLigne* GroupeDeLigne(const TypeLigne& ligne) const;
    TypeArticleLigne* ArticleDeLigne(int numero) const;
    int NouveauNumero() const;
    void AffecterDrapeaux(TypeLigne& ligne) const;
    bool ValiderSelection(int numero) const;
    void ParcourirSousLignes(TypeArticleLigne* article, bool masquerTout);

    std::shared_ptr<IAdmininistrationBaseUtilisateur> interface_;
    TypeLigne profil_;
    int profondeurMax_;
    int profondeurAffichee_;
    int selection_ = 0;
    int selectionBis_ = 0;
    TIndex<TypeLigne>* triAffichage_ = nullptr;
    TIndex<TypeLigne>* triGroupe_ = nullptr;
    TIndex<TypeLigne>* triNumero_ = nullptr;
    TIndex<TypeLigne>* triLigne_ = nullptr; // row numbers, for the lookups of parents
};
