// Formatters: the typed write/read operations through which serialisable values become bytes.
// TBinaryFormatter writes the compact little-endian form on which the base file, the command
// blocks and the order streams are built; TBinaryFormatterWithSize prefixes every value with its
// size and nests sections (user preference files).
#pragma once
#include "core/Exception.h"
#include "core/Textes.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
class QBuffer;

// ---- Value encodings shared with other readers and writers ----

// 80-bit extended precision (64-bit mantissa with explicit integer bit, 15-bit exponent, sign),
// little-endian, 10 bytes. Writing is exact; reading rounds to the nearest double.
void EcrireExtendedOctets(double valeur, unsigned char out[10]);
double LireExtendedOctets(const unsigned char in[10]);

// Local date-time <-> days since 30 December 1899, the time of day as the fraction. For negative
// values the integer part is the day and the fraction's absolute value the time (-1.25 is
// 29/12/1899 06:00). An invalid date-time gives 0; a non-finite or out-of-range number gives an
// invalid QDateTime.
double DateTimeVersJours(const QDateTime& dateHeure);
QDateTime JoursVersDateTime(double jours);

// GUID as 16 bytes: first field 4 bytes, second and third 2 bytes each, all little-endian, then the
// 8 remaining bytes in order. OctetsVersGuid answers the null GUID unless given exactly 16 bytes.
QByteArray GuidVersOctets(const QUuid& guid);
QUuid OctetsVersGuid(const QByteArray& octets);

// ---- Errors ----

// Short writes and reads of a formatter ("Erreur d'écriture dans le flux" / "Erreur de lecture du flux").
class EErreurFlux : public ExceptionZef {
public:
    using ExceptionZef::ExceptionZef;
};

extern const char* const MessageErreurEcritureFlux; // "Erreur d'écriture dans le flux" (UTF-8)
extern const char* const MessageErreurLectureFlux;  // "Erreur de lecture du flux" (UTF-8)

// ---- Formatter interface ----

// Every write and read answers the number of bytes written or read, or -1 on a failure that does
// not raise (when LeverExceptions is false). The reader must ask for exactly the values the writer
// wrote, in the same order: the binary forms carry no kind.
class TCustomFormatter {
public:
    virtual ~TCustomFormatter();
    TCustomFormatter(const TCustomFormatter&) = delete;
    TCustomFormatter& operator=(const TCustomFormatter&) = delete;

    // The stream currently written to and read from.
    virtual QIODevice* GetFlux();
    EEncodage GetEncoding() const { return encodage_; }
    void SetEncoding(EEncodage encodage) { encodage_ = encodage; }
    bool LeverExceptions() const { return leverExceptions_; }
    void SetLeverExceptions(bool lever) { leverExceptions_ = lever; }

    // Bytes preceding each value, and the reserved value (0 for the plain binary form).
    virtual int TailleEnteteValeur() const { return 0; }
    virtual int ValeurReservee() const { return 0; }

    // Meta-information names: the name, or "NIL" for none (an empty name). Reading answers an
    // empty name for "NIL"; looking the name up is the registry's business.
    int EcrireMetaInfoNom(const QString& nom);
    int LireMetaInfoNom(QString& nom);

    virtual int EcrireBooleen(bool valeur) = 0;
    virtual int LireBooleen(bool& valeur) = 0;
    virtual int EcrireChar(char16_t valeur) = 0;
    virtual int LireChar(char16_t& valeur) = 0;
    virtual int EcrireShortInt(std::int8_t valeur) = 0;
    virtual int LireShortInt(std::int8_t& valeur) = 0;
    virtual int EcrireSmallInt(std::int16_t valeur) = 0;
    virtual int LireSmallInt(std::int16_t& valeur) = 0;
    virtual int EcrireInteger(std::int32_t valeur) = 0;
    virtual int LireInteger(std::int32_t& valeur) = 0;
    virtual int EcrireInt64(std::int64_t valeur) = 0;
    virtual int LireInt64(std::int64_t& valeur) = 0;
    virtual int EcrireByte(std::uint8_t valeur) = 0;
    virtual int LireByte(std::uint8_t& valeur) = 0;
    virtual int EcrireWord(std::uint16_t valeur) = 0;
    virtual int LireWord(std::uint16_t& valeur) = 0;
    virtual int EcrireCardinal(std::uint32_t valeur) = 0;
    virtual int LireCardinal(std::uint32_t& valeur) = 0;
    virtual int EcrireDouble(double valeur) = 0;
    virtual int LireDouble(double& valeur) = 0;
    virtual int EcrireExtended(double valeur) = 0;
    virtual int LireExtended(double& valeur) = 0;
    // Date-times travel as days since 30/12/1899 (see DateTimeVersJours).
    virtual int EcrireDateTime(const QDateTime& valeur) = 0;
    virtual int LireDateTime(QDateTime& valeur) = 0;
    virtual int EcrireString(const QString& valeur) = 0;
    virtual int LireString(QString& valeur) = 0;
    virtual int EcrireGUID(const QUuid& valeur) = 0;
    virtual int LireGUID(QUuid& valeur) = 0;
    virtual int EcrireDebutSection(const QString& nom) = 0;
    virtual int LireDebutSection(const QString& nom) = 0;
    virtual int EcrireFinSection() = 0;
    virtual int LireFinSection() = 0;

protected:
    // `flux` null: a memory buffer is created and owned (libererFlux forced true).
    TCustomFormatter(EEncodage encodage, bool libererFlux, QIODevice* flux, bool leverExceptions);

    QIODevice* Flux() const { return flux_; }

private:
    bool libererFlux_;
    bool leverExceptions_;
    QIODevice* flux_;
    EEncodage encodage_;
};

// ---- Binary formatter ----

class TBinaryFormatter : public TCustomFormatter {
public:
    // `flux` null: the formatter writes into its own memory buffer and frees it when destroyed.
    // A given stream must be open; it is freed with the formatter only when `libererFlux`.
    explicit TBinaryFormatter(EEncodage encodage = EEncodage::Windows1252, bool libererFlux = false,
                              QIODevice* flux = nullptr, bool leverExceptions = true);
    ~TBinaryFormatter() override;

    int EcrireBooleen(bool valeur) override;
    int LireBooleen(bool& valeur) override;
    int EcrireChar(char16_t valeur) override;
    int LireChar(char16_t& valeur) override;
    int EcrireShortInt(std::int8_t valeur) override;
    int LireShortInt(std::int8_t& valeur) override;
    int EcrireSmallInt(std::int16_t valeur) override;
    int LireSmallInt(std::int16_t& valeur) override;
    int EcrireInteger(std::int32_t valeur) override;
    int LireInteger(std::int32_t& valeur) override;
    int EcrireInt64(std::int64_t valeur) override;
    int LireInt64(std::int64_t& valeur) override;
    int EcrireByte(std::uint8_t valeur) override;
    int LireByte(std::uint8_t& valeur) override;
    int EcrireWord(std::uint16_t valeur) override;
    int LireWord(std::uint16_t& valeur) override;
    int EcrireCardinal(std::uint32_t valeur) override;
    int LireCardinal(std::uint32_t& valeur) override;
    int EcrireDouble(double valeur) override;
    int LireDouble(double& valeur) override;
    int EcrireExtended(double valeur) override;
    int LireExtended(double& valeur) override;
    int EcrireDateTime(const QDateTime& valeur) override;
    int LireDateTime(QDateTime& valeur) override;
    // i32 byte count N, then N bytes of the text in the formatter's encoding (no byte-order mark).
    int EcrireString(const QString& valeur) override;
    int LireString(QString& valeur) override;
    int EcrireGUID(const QUuid& valeur) override;
    int LireGUID(QUuid& valeur) override;
    // Sections write nothing in the plain binary form.
    int EcrireDebutSection(const QString& nom) override;
    int LireDebutSection(const QString& nom) override;
    int EcrireFinSection() override;
    int LireFinSection() override;

    // Raw bytes to / from GetFlux().
    int EcrireDonnees(const void* donnees, int taille);
    int LireDonnees(void* donnees, int taille);
    // One value's bytes (the sized form precedes them with their size).
    virtual int EcrireBloc(const void* donnees, int taille);
    virtual int LireBloc(void* donnees, int taille);
    // i32 size then the whole of `source` from its start; answers 4 + size.
    int EcrireFlux(QIODevice* source);
    // i32 size N then N bytes copied to `destination`; answers 4 + N. A size beyond the bytes
    // remaining always raises EErreurFlux, whatever LeverExceptions says.
    int LireFlux(QIODevice* destination);

protected:
    int Echec(const char* message);
};

// ---- Binary formatter with sizes and nested sections ----

class TBinaryFormatterWithSize : public TBinaryFormatter {
public:
    explicit TBinaryFormatterWithSize(EEncodage encodage = EEncodage::Windows1252, bool libererFlux = false,
                                      QIODevice* flux = nullptr, bool leverExceptions = true);
    ~TBinaryFormatterWithSize() override;

    // The innermost open section while one is open, else the formatter's stream.
    QIODevice* GetFlux() override;
    int TailleEnteteValeur() const override { return 4; }

    // i32 size then the value: a boolean takes 5 bytes.
    int EcrireBloc(const void* donnees, int taille) override;
    // A stored size other than `taille` raises, or answers -1 and skips the stored value.
    int LireBloc(void* donnees, int taille) override;

    // A section is written as its i32 length followed by its content; the name is not written.
    int EcrireDebutSection(const QString& nom) override;
    int EcrireFinSection() override;
    int LireDebutSection(const QString& nom) override;
    int LireFinSection() override;

    int Niveau() const { return niveau_; }

private:
    QBuffer* SectionVidee(int position);

    std::vector<std::unique_ptr<QBuffer>> sections_;
    int niveau_ = 0;
};
