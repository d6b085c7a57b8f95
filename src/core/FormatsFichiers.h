// The layouts of base files and the registry that chooses one for a file.
//
// Each layout (the current one, the previous one and the older ones) is described once: its name, the
// 16-bit signature its files start with, whether new files are written in it, and the function that
// creates its formatter. The database layer registers the descriptors at start-up, in the order of
// FormatsFichiersBase(); a file is read with the first registered layout that accepts its signature,
// and written with the first one that writes.
//
// Also kept here: small byte and fraction helpers used by the table layouts.
#pragma once
#include "core/BinaryFormatter.h"
#include "core/ChaineCourte.h"

#include <QtCore/QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QIODevice;

// Signatures of the base file layouts (u16 at offset 0).
constexpr std::uint16_t SignatureZEF10 = 0xBDED;
constexpr std::uint16_t SignatureZEFAvant10 = 0xFFFF;
constexpr std::uint16_t SignatureZEF14 = 3339;
constexpr std::uint16_t SignatureZEF15 = 3340;

// The formatter of one base-file layout. It works on a stream it does not own; its short reads and
// writes answer -1 instead of raising (the layouts check the answers). The whole-file operations
// (header, data sections, command blocks, parameter rewrite) are added by the database layer's
// formatters, which know the base, its tables and its commands.
class TNetFormatter : public TBinaryFormatter {
public:
    TNetFormatter(QIODevice* Flux, EEncodage Encodage);
    ~TNetFormatter() override;

    // The version record of the file, read without loading the base: 1 when read, -1 on failure.
    virtual int LireVersionFichier(TypeVersion& Version) = 0;
};

using TCreateurNetFormatter =
    std::function<std::unique_ptr<TNetFormatter>(QIODevice* Flux, EEncodage Encodage)>;

// One layout of base files.
struct TFormatFichier {
    QString Nom;                    // "TWinFormatterZEF15"
    std::uint16_t Signature = 0;    // the u16 its files start with
    bool EstFormatEcriture = false; // new files are written in this layout
    TCreateurNetFormatter Creer;    // empty until the layout's formatter is provided

    // The file name (or extension) plays no part for the base layouts.
    bool AccepteSignature(std::uint16_t SignatureFichier, const QString& Nom) const;
};

// The four base layouts in their registration order (ZEF10, ZEFAvant10, ZEF14, ZEF15), without
// formatters: the database layer fills Creer and registers them.
std::vector<TFormatFichier> FormatsFichiersBase();

// Ordered registry of layouts. Registration appends; order decides between layouts.
class TGestionnaireFormatsFichiers {
public:
    // The process-wide registry.
    static TGestionnaireFormatsFichiers& Instance();

    TGestionnaireFormatsFichiers();
    ~TGestionnaireFormatsFichiers();
    TGestionnaireFormatsFichiers(const TGestionnaireFormatsFichiers&) = delete;
    TGestionnaireFormatsFichiers& operator=(const TGestionnaireFormatsFichiers&) = delete;

    // The returned descriptor stays valid as long as the registry.
    const TFormatFichier& EnregistrerFormatter(TFormatFichier Format);
    int NombreFormats() const { return static_cast<int>(Formats_.size()); }

    // The u16 little-endian at offset 0 of the stream when it holds at least 2 bytes, else 0 (also for
    // a stream that cannot seek). The stream position is kept.
    static std::uint16_t SignatureSource(QIODevice* Flux);

    // The first registered layout accepting the source's signature; nullptr when none does.
    const TFormatFichier* ClassePourSource(TBinaryFormatter& Source, const QString& Nom) const;
    // The first registered layout that writes; nullptr when none does.
    const TFormatFichier* ClassePourEcriture() const;
    // A formatter of the layout on the source's stream, Windows-1252 text; nullptr without a creator.
    static std::unique_ptr<TNetFormatter> CreerSurSource(const TFormatFichier& Format,
                                                         TBinaryFormatter& Source);

    // Version := zero; Classe := ClassePourSource. No layout: 1 (zero version, Classe null). Otherwise
    // the layout's LireVersionFichier answers (1 or -1; -1 also when the layout has no creator); the
    // stream position is restored, on failure too.
    int LireVersionSource(TBinaryFormatter& Source, const QString& Nom, TypeVersion& Version,
                          const TFormatFichier*& Classe) const;
    // Version := zero, Classe := null; -3 when the file does not exist; -2 when it cannot be opened for
    // reading or the probe raises; otherwise LireVersionSource with the file's extension (".zef").
    int LireVersionDeFichier(const QString& NomFichier, const TFormatFichier*& Classe,
                             TypeVersion& Version) const;

private:
    std::deque<TFormatFichier> Formats_;
};

// ---- Small helpers of the table layouts ----

// The values in order.
std::vector<std::uint32_t> TableauCardinal(std::initializer_list<std::uint32_t> Valeurs);
// The first N bytes at Adresse as the low bytes of an integer whose other bytes are 0 (N from 0 to 4;
// more counts as 4).
std::int32_t LireOctets(const void* Adresse, int N);
// The N low bytes of Valeur to Adresse.
void EcrireOctets(std::int32_t Valeur, void* Adresse, int N);

// A fraction; a denominator 0 marks a fraction that absorbs any sum.
struct TypeFraction {
    std::int32_t Numerateur = 0;
    std::uint32_t Denominateur = 0;
    friend bool operator==(const TypeFraction&, const TypeFraction&) = default;
};

// Greatest common divisor: b when a is 0, a when b is 0, 1 when either is 1.
std::uint32_t PGCD(std::uint32_t a, std::uint32_t b);
// Both denominators 0: the numerators added, denominator 0; one of them 0: that fraction; otherwise
// the sum over the least common multiple of the denominators (32-bit arithmetic, wrapping).
TypeFraction SommeFractions(const TypeFraction& x, const TypeFraction& y);
// Numerator / denominator; 0 when the denominator is 0.
double FractionEnReel(const TypeFraction& x);
