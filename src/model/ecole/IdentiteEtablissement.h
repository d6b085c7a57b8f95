// The identity of an establishment as a small modal form asks for it: name, national number and
// kind. Two modes: creation (`Etablissement` 0: an import brings a second establishment, which the
// caller creates from the entered items) and modification (`Etablissement` set: the base's own
// establishment needs a number before an import; validating writes the three items into it).
// `TIdentiteEtablissement` holds the data and rules the form shows; the kinds selection dialog lies
// behind `IChoixGenreEtablissement`.
#pragma once
#include "core/ResultatParCode.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class TNetEtablissement;
class TNetGenreEtablissement;

// The controls that take the focus, in tab order.
enum class EControleIdentiteEtablissement : std::uint8_t {
    Numero = 0,
    Genre = 1,
    Nom = 2,
    Annuler = 3,
    Valider = 4
};

// How an in-place edit was ended.
enum class EFinSaisieIdentite : std::uint8_t { Autre, Entree, Tabulation };

// The shared selection dialog on the kinds: `libelles` in label order (the empty-label kind shown
// with its "none" text). Answers the 0-based row of the first selected row when closed with the
// validation (result 1) and a row selected, nothing otherwise.
class IChoixGenreEtablissement {
public:
    virtual ~IChoixGenreEtablissement() = default;
    virtual std::optional<int> ChoisirGenre(const QString& titre, const QString& libelleFermer,
                                            const QStringList& libelles) = 0;
};

class TIdentiteEtablissement {
public:
    static constexpr int LongueurMaxNom = 255;
    static constexpr int LongueurMaxNumero = 8;
    // Modal results of the two buttons.
    static constexpr int ResultatValider = 1;
    static constexpr int ResultatAnnuler = 2;

    // Works on `etablissements` and the kinds table of the same base slot.
    explicit TIdentiteEtablissement(TNetEtablissement& etablissements);

    // Read and set by the callers.
    QString Nom;                     // empty at creation
    QString NumeroRNE;               // at most 8 characters; empty at creation
    std::uint32_t Genre = 0;         // record number of a kind; 0 at creation
    std::uint32_t Etablissement = 0; // the establishment modified; 0 = creation mode

    bool ModeModification() const { return Etablissement != 0; }

    // The fixed texts (dictionary keys), for the form's labels and buttons.
    static QString LibelleNom();
    static QString LibelleNumero();
    static QString LibelleType();
    static QString LibelleValider();
    static QString LibelleAnnuler();

    // On showing: the caption and heading of the mode; in modification mode the name and kind of the
    // establishment (its number is not loaded); then the kinds list, its selection and the buttons.
    void Afficher();
    const QString& Titre() const { return titre_; }
    const QString& LabelTitre() const { return labelTitre_; }

    // ---- The kinds list ----
    // Every kind in label order; the empty-label kind (first) shown as the text of "FicEtatAucun".
    const QStringList& ListeGenres() const { return libellesGenres_; }
    // The list's selected item (0-based).
    int GenreSelectionne() const { return genreSelectionne_; }
    // A choice in the list: `Genre` := the kind at that item; the kinds table's cursor moves to it.
    void CBTypeEtablissementChange(int index);
    // The "..." button: ends a running edit, then asks `choix`.
    void BtnTypeEtablissementClick(IChoixGenreEtablissement& choix);

    // ---- In-place edits on the name and number panels ----
    // A release on a panel: ends a running edit (validated) and answers false; otherwise opens the
    // edit of that panel (Nom or Numero only) and answers true.
    bool EditIdentiteEtablissementMouseUp(EControleIdentiteEtablissement panel);
    bool SaisieEnCours() const { return saisie_.has_value(); }
    std::optional<EControleIdentiteEtablissement> PanelEnSaisie() const { return saisie_; }
    const QString& TexteSaisie() const { return texteSaisie_; }
    int LongueurMaxSaisie() const;
    // The edit's text as typed; what passes the length limit is refused. Answers the text kept.
    const QString& ModifierTexteSaisie(const QString& texte);
    // Validates the running edit. After Enter or forward Tab the focus moves on to the next control
    // that can take it (a panel opens its edit); answers that control, if any.
    std::optional<EControleIdentiteEtablissement> TerminerSaisie(EFinSaisieIdentite fin);
    // Closes the running edit without keeping its text.
    void AbandonnerSaisie();
    // A press on either button: a running edit is validated first.
    void SortirSiEnSaisieDlg();

    // ---- State shown ----
    bool ValiderActif() const;
    const QString& TexteEditNom() const { return editNom_; }
    const QString& TexteEditNumero() const { return editNumero_; }
    // The control after `controle` in tab order that can take the focus (Valider only when enabled).
    EControleIdentiteEtablissement ControleSuivant(EControleIdentiteEtablissement controle) const;

    // Valider. Modification mode: the three items are written into the establishment in one order,
    // after the kind has been checked; a refusal writes nothing, goes to `erreur` and answers false
    // (the form stays open). Creation mode: nothing is written. True: the form closes with result 1.
    bool BtnValiderClick(IResultatParCode* erreur = nullptr);

    // For the importer after a validation in creation mode: creates the establishment of rank
    // `rang` with the entered number, name and kind, in one order. Answers its record number, or 0
    // with the refusal in `erreur` (nothing is created then).
    std::uint32_t CreerEtablissementSaisi(std::int32_t rang, IResultatParCode* erreur = nullptr);

private:
    TNetGenreEtablissement* Genres() const;
    void RemplirListeGenres();
    void SelectionnerGenre();
    void Actualiser();
    bool VerifierGenre(IResultatParCode* erreur) const;
    std::optional<EControleIdentiteEtablissement>
    PasserAuControleSuivant(EControleIdentiteEtablissement panel);

    TNetEtablissement& etablissements_;
    QString titre_;
    QString labelTitre_;
    QStringList libellesGenres_;
    std::vector<std::uint32_t> numerosGenres_; // record numbers in label order
    int genreSelectionne_ = -1;
    std::optional<EControleIdentiteEtablissement> saisie_;
    QString texteSaisie_;
    QString editNom_;
    QString editNumero_;
};
