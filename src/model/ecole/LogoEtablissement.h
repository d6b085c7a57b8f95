// The establishment logo and the header of prints and letters: the logo picture of the current base
// (TypeInfosBase::ImageLogo, a BMP file image kept as opaque bytes; empty = no logo), the order that
// replaces it, its stored form, the accessors and setters of the header layout (TypeInfosLogo), and
// the logic of the logo settings frame as a headless presenter.
//
// Pictures are never decoded here: the user interface decodes and encodes BMP, and gives the
// presenter the width and height of the picture it shows.
#pragma once
#include "model/ecole/CustomOrdres_Parametres.h"
#include "model/ecole/InfosBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <cstdint>

class TBinaryFormatter;

// ---- The logo picture ----

// An order whose value is a stream of bytes, copied into the order.
class TCustomOrdreModifierParametreTStream : public TOrdreParametreInfosBase {
public:
    const QByteArray& ParametreStream() const { return flux_; }

protected:
    explicit TCustomOrdreModifierParametreTStream(QByteArray Flux) : flux_(std::move(Flux)) {}

private:
    QByteArray flux_;
};

// Replaces the logo picture of the current base (an empty stream removes it).
class TOrdreModifierBitmapLogo final : public TCustomOrdreModifierParametreTStream {
public:
    explicit TOrdreModifierBitmapLogo(QByteArray Flux)
        : TCustomOrdreModifierParametreTStream(std::move(Flux)) {}

protected:
    IResultat Traiter() override;
};

// Runs TOrdreModifierBitmapLogo on the current base; true (a failure raises, see ExecuterEtLiberer).
bool ModifierBitmapLogo(const QByteArray& Flux);

// Stored form: a 32-bit length n, then n bytes. The writer answers the result of the length write
// (false when a write fails). The reader leaves Logo as it was on any failure, including a length
// that is negative or beyond the bytes left.
bool EcrireBitmapLogo(TBinaryFormatter& F, const QByteArray& Logo);
bool LireBitmapLogo(TBinaryFormatter& F, QByteArray& Logo);

// ---- Header layout: accessors (Ligne 1..5, Police 1..2; std::out_of_range outside) ----

const QString& LigneLogo(const TypeInfosLogo& Logo, int Ligne);
const QString& PoliceLogo(const TypeInfosLogo& Logo, int Police);
std::uint16_t TailleLigneLogo(const TypeInfosLogo& Logo, int Ligne);
std::uint16_t StyleLigneLogo(const TypeInfosLogo& Logo, int Ligne);

// ---- Header layout: setters ----
// Nothing when the value is unchanged; on the current base's own record the change runs
// TOrdreModifierInfosLogoSurModele with a changed copy; any other copy is written directly.

void AffecterAfficherLogo(TypeInfosLogo& Logo, bool Valeur);
void AffecterLargeurLogo(TypeInfosLogo& Logo, std::uint32_t Valeur);
void AffecterHauteurLogo(TypeInfosLogo& Logo, std::uint32_t Valeur);
void AffecterAfficherTexteLogo(TypeInfosLogo& Logo, bool Valeur);
void AffecterGarderProportionsLogo(TypeInfosLogo& Logo, bool Valeur);
void AffecterTexteADroiteLogo(TypeInfosLogo& Logo, bool Valeur);
void AffecterAfficherCadreLogo(TypeInfosLogo& Logo, bool Valeur);
void AffecterLigneLogo(TypeInfosLogo& Logo, int Ligne, const QString& Valeur);
void AffecterPoliceLogo(TypeInfosLogo& Logo, int Police, const QString& Valeur);
void AffecterTailleLigneLogo(TypeInfosLogo& Logo, int Ligne, std::uint16_t Valeur);
void AffecterStyleLigneLogo(TypeInfosLogo& Logo, int Ligne, std::uint16_t Valeur);
void AffecterAlignementLogo(TypeInfosLogo& Logo, std::uint8_t Valeur);

// ---- Settings frame ----

// The header box the logo is sized in.
constexpr int LargeurCadreLogo = 252;
constexpr int HauteurCadreLogo = 84;
constexpr int TailleMinLogo = 28;
// A picture larger than this (bytes) is stored only once the user confirms.
constexpr qsizetype TailleLogoSansConfirmation = 1000000;
extern const char* const CleConfirmationTailleLogo; // "FicParametreEtablissementConfirmationTailleLogo"

// The questions the frame asks; the user interface shows the translated text of the key.
class IQuestionsLogo {
public:
    virtual ~IQuestionsLogo() = default;
    // True for Yes.
    virtual bool Confirmer(const QString& CleMessage) = 0;
};

struct TBarreDefilement {
    int Min = TailleMinLogo;
    int Max = 100;
    int Position = TailleMinLogo;
};

// What the frame's controls show. Indexes are -1 for no selection.
struct TEtatFrameLogo {
    bool AffLogoType = true;
    bool Proportion = true;
    bool AffTexte = true;
    bool CBAffichageCadre = true;
    bool AffichageTexteDroite = true; // AffichageTexteDessous is its opposite
    std::array<QString, 5> Lignes;
    std::array<int, 5> Tailles{}; // index in "6".."14" (size - 6)
    std::array<int, 5> Styles{};  // index in the four style texts (the style code)
    std::array<int, 2> Polices{}; // index in the printer's fonts
    std::uint8_t Alignement = 0;  // the pressed alignment button
    TBarreDefilement ScrollW;
    TBarreDefilement ScrollH;
    bool ImageParDefaut = true; // the picture shows the default logo (no logo in the base)
};

// The logic of the logo settings frame on the current base's record. The widget keeps the controls
// in Etat(), calls the handler matching the user's action, then redraws its preview.
class TPresentateurLogoEtablissement {
public:
    // Polices: the printer's font names. LargeurDefaut/HauteurDefaut: size of the default logo picture.
    TPresentateurLogoEtablissement(IQuestionsLogo& Questions, QStringList Polices, int LargeurDefaut,
                                   int HauteurDefaut, bool Consultation);

    // The editing area is disabled in consultation mode.
    bool EditionPermise() const { return !consultation_; }
    const QStringList& PolicesImprimante() const { return polices_; }
    static QStringList TextesTailles();    // "6" to "14"
    static QStringList ClesTextesStyles(); // the translation keys of the four styles

    // Loading: the controls from the record and the ranges from the picture shown (the decoded logo
    // of size LargeurImage x HauteurImage, or the default picture when the base has none). Loading
    // writes nothing to the record.
    void Charger(int LargeurImage = 0, int HauteurImage = 0);
    TEtatFrameLogo& Etat() { return etat_; }
    const TEtatFrameLogo& Etat() const { return etat_; }

    // A check box, radio button, line, size, style or font changed: the record takes the controls.
    void AffichageTexte();
    // An alignment button (0 left, 1 centred, 2 right).
    void ChoisirAlignement(std::uint8_t Alignement);
    // The ranges of the scroll bars (also the handler of Proportion).
    void DeterminerLesMaximas();
    // The scroll bars moved to Position.
    void ScrollHModifie(int Position);
    void ScrollWModifie(int Position);
    // A new picture: Bmp its BMP file image, of Largeur x Hauteur pixels. A picture over
    // 1,000,000 bytes is confirmed first; declined, nothing changes and the answer is false (the
    // widget then keeps showing the picture it showed before).
    bool ModifierImage(const QByteArray& Bmp, int Largeur, int Hauteur);
    // Removes the logo, then reloads the frame (which then shows the default picture).
    void SupprimerImage();

    double RapportLargeur() const { return r_; } // width / height of the picture shown
    double RapportHauteur() const { return s_; } // height / width

private:
    void PrendreRapports(int Largeur, int Hauteur);
    void Maximas();
    static void Placer(TBarreDefilement& Barre, int Position);

    IQuestionsLogo& questions_;
    QStringList polices_;
    int largeurDefaut_;
    int hauteurDefaut_;
    bool consultation_;
    TEtatFrameLogo etat_;
    double r_ = 1.0;
    double s_ = 1.0;
    bool chargement_ = false;
    bool defilement_ = false;
};
