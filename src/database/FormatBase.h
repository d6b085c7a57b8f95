// The layouts a base file may be written in, told apart by their 16-bit signature.
//
// Each layout has a formatter (a TNetFormatter) that reads the version record of its files without
// loading the base; the layouts are tried in the order ZEF10, ZEFAvant10, ZEF14, ZEF15.
#pragma once
#include "core/ChaineCourte.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <memory>

enum class EFormatBase {
    Aucun,      // no layout accepts the signature
    ZEF10,      // 0xBDED: header, version block, parameter block, table headers, record blocks
    ZEFAvant10, // 0xFFFF: only its version can be read; such bases are refused
    ZEF14,      // 3339: no table count, commands in the previous generation
    ZEF15,      // 3340: the current layout, the only one written
};

class QIODevice;
class TNetFormatter;

// The first layout accepting the signature of the image (the u16 at offset 0, or 0 when the image
// holds fewer than 2 bytes).
EFormatBase FormatBasePourImage(const QByteArray& Image);
// The first layout that writes.
EFormatBase FormatBaseEcriture();
// The signature files of the layout start with (0 for Aucun).
std::uint16_t SignatureFormatBase(EFormatBase Format);
// The registered name of the layout ("TWinFormatterZEF15"); empty for Aucun.
QString NomFormatBase(EFormatBase Format);

// The layout's formatter on the stream (not owned), Windows-1252 text; nullptr for Aucun.
std::unique_ptr<TNetFormatter> CreerFormatterVersion(EFormatBase Format, QIODevice* Flux);

// The version record of the image through its layout's formatter, without reading the base: 1 when
// read, -1 on failure or for an unknown layout (Version is then zero).
int LireVersionImage(const QByteArray& Image, TypeVersion& Version);
