// The legend of the placement diagnostic: the small stay-on-top window that explains the colours and
// marks a display gives the subject and the resources of a course under diagnosis. This is its headless
// part: the captions and their text keys, the rows of its two lists (a mark and a text key per cell),
// the diagnostic colours, the column widths, the layout that depends on the display that opened it, and
// where it goes beside the diagnosed cell. The window draws what these answer.
#pragma once
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A display that can open the legend.
class IDiagnosticLegendable {
public:
    virtual ~IDiagnosticLegendable() = default;
    // Called when the legend closes.
    virtual void LegendeFermee() = 0;
    // The diagnostic involves absences and bank holidays.
    virtual bool AvecAbsencesEtJoursFeries() = 0;
};

// The program's diagnostic colours, raw $00BBGGRR.
struct TCouleursDiagnostic {
    std::uint32_t Verte;
    std::uint32_t Rouge;
    std::uint32_t Orange;
};
// 0x008000, 0x0000FF, 0x00BFFF; with the colour-accessibility option 0x00CC00, 0x000099, 0x00CCFF.
TCouleursDiagnostic CouleursDiagnostic(bool AccessibiliteCouleurs);

// ---- The form ----
inline constexpr int LargeurClientLegende = 311;
inline constexpr int HauteurClientLegende = 282;
inline constexpr int BordureLegende = 8;
inline constexpr int HauteurLigneLegende = 15;
inline constexpr int LargeurMarqueLegende = 11;
// "Contraintes prises en  compte dans le diagnostic" in the resource; replaced at creation by this key.
inline constexpr const char* TitreRessourceLegende = "Contraintes prises en  compte dans le diagnostic";
inline constexpr const char* CleTitreLegende = "FicLegendeDiagnosticContraintesPrisesEnCompte";

// One caption of the form: the control, its text in the resource, the key whose text replaces it at
// creation (empty: none) and whether that text follows a space.
struct TLibelleLegende {
    QString Controle;
    QString TexteRessource;
    QString Cle;
    bool PrecedeDUnEspace = false;
    bool Rouge = false;
    bool Souligne = false;
};
// Top to bottom.
const std::vector<TLibelleLegende>& LibellesLegendeDiagnostic();
// The text a caption shows: the key's translation (after a space when so marked), the resource's text
// when the key has none.
QString TexteLibelleLegende(const TLibelleLegende& Libelle);

// ---- The rows of the two lists ----
enum class EMarqueLegende : std::uint8_t { Aucune, CarreVert, CarresRougeOrange, Image };
struct TEntreeLegende {
    EMarqueLegende Marque = EMarqueLegende::Aucune;
    QString Image; // a named image of the image store, for EMarqueLegende::Image
    QString Cle;   // the text key; empty: an empty cell
    bool DeuxColonnes = false;
    bool operator==(const TEntreeLegende&) const = default;
};
struct TLigneLegende {
    TEntreeLegende Colonne1;
    TEntreeLegende Colonne2;
};
// The subject list: one row, two with absences and bank holidays.
std::vector<TLigneLegende> LignesLegendeMatiere(bool AvecAbsencesEtJoursFeries);
// The resource list: nine rows; row 7's second cell only with absences and bank holidays.
std::vector<TLigneLegende> LignesLegendeRessource(bool AvecAbsencesEtJoursFeries);

// Where a cell's mark is drawn: one square, two squares (the second, orange, one pixel to the right of
// the first) or the image one pixel inside the mark; the text starts after the mark.
struct TDessinMarqueLegende {
    std::vector<QRect> Carres; // green, or red then orange
    std::optional<QRect> Image;
    int DebutTexte = 0;
};
TDessinMarqueLegende DessinMarqueLegende(const QRect& Cellule, EMarqueLegende Marque);

// Column widths for a panel width W: 2 x (W div 5) + 5 and 3 x (W div 5) - 5.
struct TLargeursColonnesLegende {
    int Colonne1;
    int Colonne2;
};
TLargeursColonnesLegende LargeursColonnesLegende(int LargeurPanneau);

// ---- The legend opened by a display ----
struct TDispositionLegende {
    int LignesMatiere = 1;
    int HauteurListeMatiere = HauteurLigneLegende;
    bool Commentaire3Visible = false; // "Le professeur est barré :"
};

class TLegendeDiagnostic {
public:
    // The source is held until the legend closes; without one the optional rows stay hidden.
    explicit TLegendeDiagnostic(std::shared_ptr<IDiagnosticLegendable> Source);
    ~TLegendeDiagnostic();
    TLegendeDiagnostic(const TLegendeDiagnostic&) = delete;
    TLegendeDiagnostic& operator=(const TLegendeDiagnostic&) = delete;

    bool AvecAbsencesEtJoursFeries() const;
    TDispositionLegende AjusterLegende() const;
    std::vector<TLigneLegende> LignesMatiere() const { return LignesLegendeMatiere(AvecAbsencesEtJoursFeries()); }
    std::vector<TLigneLegende> LignesRessource() const {
        return LignesLegendeRessource(AvecAbsencesEtJoursFeries());
    }
    // Tells the source and releases it (once).
    void Fermer();
    const std::shared_ptr<IDiagnosticLegendable>& Source() const { return source_; }

private:
    std::shared_ptr<IDiagnosticLegendable> source_;
};

// Where the legend (at Forme) goes beside the diagnosed cell R, on the screens' available areas: unless
// Toujours, nowhere new when the form does not overlap R; on the screen nearest R's top-left corner,
// the first position that fits among left of R (tops aligned), below (lefts aligned), above (lefts
// aligned) and right (tops aligned). Empty: the form stays where it is.
std::optional<QPoint> PlacerLegende(const QRect& Forme, const QRect& R, bool Toujours,
                                    const std::vector<QRect>& Ecrans);
