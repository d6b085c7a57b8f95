// Readable text outputs: the tracer (numbered, time-stamped, indented diagnostic lines) and the
// text formatter (one value per line, indented by section, used by the event journal).
#pragma once
#include "core/Textes.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;

// ---- Tracer ----

// Builds trace lines and writes them, in Windows-1252, to its output. A line is:
//   "[ %5d ] "            the line number, when AvecNumeros
//   "dd/mm/yy hh:nn:ss | " the date and time, when AvecHorodatage
//   NiveauIndentation x LargeurIndentation spaces
//   the text (each inner CR LF followed by the same spaces), then CR LF.
class TCustomTraceur {
public:
    // Output in memory.
    TCustomTraceur();
    // Output to the file: an existing file is written from its start without being truncated, a
    // missing one is created; when it cannot be opened the output goes to memory.
    explicit TCustomTraceur(const QString& nomFichier);
    // Output to the given device (opened for writing when it is not open yet).
    explicit TCustomTraceur(std::unique_ptr<QIODevice> flux);
    TCustomTraceur(const TCustomTraceur&) = delete;
    TCustomTraceur& operator=(const TCustomTraceur&) = delete;
    virtual ~TCustomTraceur();

    bool GetActif() const { return actif_; }
    void SetActif(bool actif) { actif_ = actif; }
    int GetNiveauIndentation() const { return niveauIndentation_; }
    // Never below 0.
    void SetNiveauIndentation(int niveau) { niveauIndentation_ = niveau < 0 ? 0 : niveau; }
    int GetLargeurIndentation() const { return largeurIndentation_; }
    void SetLargeurIndentation(int largeur) { largeurIndentation_ = largeur < 0 ? 0 : largeur; }
    // Lines traced so far.
    int GetCompteur() const { return compteur_; }
    bool GetAvecNumeros() const { return avecNumeros_; }
    void SetAvecNumeros(bool valeur) { avecNumeros_ = valeur; }
    bool GetAvecHorodatage() const { return avecHorodatage_; }
    void SetAvecHorodatage(bool valeur) { avecHorodatage_ = valeur; }

    // Called after each line is written, with the line.
    using TypeSurTrace = std::function<void(TCustomTraceur& traceur, const QString& ligne)>;
    void SetSurTrace(TypeSurTrace surTrace) { surTrace_ = std::move(surTrace); }
    // The clock of the time stamps (the current local time by default).
    void SetHorloge(std::function<QDateTime()> horloge) { horloge_ = std::move(horloge); }

    QIODevice* Flux() const { return flux_.get(); }
    // What was written, when the output is in memory (empty otherwise).
    QByteArray ContenuMemoire() const;

    // Each answers the text it traced (empty when inactive or nothing to trace).
    virtual QString Tracer(const QString& texte);
    // Traces the value (the name is not traced).
    virtual QString OuvrirBloc(const QString& nom, const QString& valeur);
    virtual QString FermerBloc(const QString& nom);
    // "Nom = Valeur".
    virtual QString TracerValeur(const QString& nom, const QString& valeur);

private:
    bool actif_ = true;
    int niveauIndentation_ = 0;
    int largeurIndentation_ = 2;
    std::unique_ptr<QIODevice> flux_;
    bool fluxMemoire_ = false;
    int compteur_ = 0;
    bool avecNumeros_ = false;
    bool avecHorodatage_ = false;
    TypeSurTrace surTrace_;
    std::function<QDateTime()> horloge_;
};

// A tracer that indents blocks itself: the lines between OuvrirBloc and FermerBloc are one level deeper.
class TTraceurTexte : public TCustomTraceur {
public:
    using TCustomTraceur::TCustomTraceur;
    QString OuvrirBloc(const QString& nom, const QString& valeur) override;
    QString FermerBloc(const QString& nom) override;
};

// Also sends each line, without its trailing blanks and line end, to the debug output (qDebug).
class TTraceurSortieDebogage : public TTraceurTexte {
public:
    using TTraceurTexte::TTraceurTexte;
    QString Tracer(const QString& texte) override;
};

// The tracer used by every trace operation given none: writes in memory, lives until program exit.
class TTraceurParDefaut {
public:
    TTraceurParDefaut() = delete;
    static TCustomTraceur& Instance();
};

// ---- Traceable objects ----

// An object that can describe itself in a trace.
class ITracable {
public:
    virtual ~ITracable() = default;
    virtual bool GetTracable() const = 0;
    virtual void SetTracable(bool tracable) = 0;
    virtual QString TracerAttributs(TCustomTraceur& traceur) = 0;
    virtual QString TracerElements(int option, TCustomTraceur& traceur) = 0;
    // Null tracer: the default tracer.
    virtual QString Tracer(int option, TCustomTraceur* traceur) = 0;
    virtual QString TexteTrace() = 0;
};

// The trace switch (on at creation) and the common block form:
//   OuvrirBloc("classe", class name), level + 1, attributes, elements, level - 1, FermerBloc("classe")
// Empty when the switch is off. Attributes, elements and TexteTrace are empty unless overridden.
class TCustomTracable : public ITracable {
public:
    bool GetTracable() const override { return tracable_; }
    void SetTracable(bool tracable) override { tracable_ = tracable; }
    QString TracerAttributs(TCustomTraceur& traceur) override;
    QString TracerElements(int option, TCustomTraceur& traceur) override;
    QString Tracer(int option, TCustomTraceur* traceur) override;
    QString TexteTrace() override;

protected:
    // The class name written on the opening line of the block.
    virtual QString NomClasseTrace() const;

private:
    bool tracable_ = true;
};

// ---- Text formatter ----

// Writes values as text. Values are formatted as:
//   booleans "true"/"false"; integers in decimal; floats in the general form with "." (up to 15
//   significant digits, exponent form "1.5E-7" for very small or large values); date-times
//   "yyyy-mm-ddThh:nn:ss"; GUIDs in braced upper-case form; texts and characters as they are.
// Every text goes through EcrireDonnees, which subclasses shape into lines.
class TCustomFormateurTexte {
public:
    TCustomFormateurTexte(const TCustomFormateurTexte&) = delete;
    TCustomFormateurTexte& operator=(const TCustomFormateurTexte&) = delete;
    virtual ~TCustomFormateurTexte();

    // Writes the text in the formatter's encoding (no byte-order mark), preceded by Entete when the
    // stream is at its start. An empty text writes nothing and answers 0. A short write raises
    // EErreurFlux "Erreur d'écriture dans le flux" with LeverExceptions, else answers -1.
    // Otherwise answers the number of bytes written.
    virtual qint64 EcrireDonnees(const QString& texte);

    qint64 EcrireBooleen(bool valeur);
    qint64 EcrireChar(QChar valeur);
    qint64 EcrireEntier(std::int64_t valeur);
    qint64 EcrireNaturel(std::uint64_t valeur);
    qint64 EcrireDouble(double valeur);
    qint64 EcrireDateTime(const QDateTime& valeur);
    qint64 EcrireString(const QString& valeur);
    qint64 EcrireGUID(const QUuid& valeur);
    virtual qint64 EcrireDebutSection(const QString& nom) = 0;
    virtual qint64 EcrireFinSection() = 0;

    QIODevice* Flux() const { return flux_; }

    // The value forms, shared with anything that must write values the same way.
    static QString TexteBooleen(bool valeur);
    static QString TexteDouble(double valeur);
    static QString TexteDateTime(const QDateTime& valeur);
    static QString TexteGUID(const QUuid& valeur);

protected:
    // `flux` must be open for writing; it is freed with the formatter when `libererFlux`.
    TCustomFormateurTexte(EEncodage encodage, QString entete, bool libererFlux, QIODevice* flux,
                          bool leverExceptions);

private:
    EEncodage encodage_;
    QString entete_;
    bool libererFlux_;
    QIODevice* flux_;
    bool leverExceptions_;
};

// One value per line (indentation + text + CR LF); a section writes its name as a line and indents
// what follows by one more UniteIndentation until it ends.
class TFormateurTexte : public TCustomFormateurTexte {
public:
    TFormateurTexte(EEncodage encodage, QString uniteIndentation, QString entete, bool libererFlux,
                    QIODevice* flux, bool leverExceptions = true);
    ~TFormateurTexte() override;

    qint64 EcrireDonnees(const QString& texte) override;
    qint64 EcrireDebutSection(const QString& nom) override;
    qint64 EcrireFinSection() override;

    const QString& Indentation() const { return indentation_; }

private:
    QString uniteIndentation_;
    QString indentation_;
};
