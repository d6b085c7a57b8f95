// Text sinks of the batch and benchmark tools. A caller chains pieces of text into a logger
// (`Ecrire` answers the logger) and then asks it to deliver them (`Afficher`) to its target: nothing, a
// string kept for its owner, a memo or a label. The pending text is held as Windows-1252 bytes, as the
// tools always did: characters outside that code page come out as '?'.
//
// The memo and label targets are interfaces here so the tools stay headless; the windows give the
// widgets behind them. No logger owns its target.
#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TLogger {
public:
    TLogger();
    virtual ~TLogger();
    TLogger(const TLogger&) = delete;
    TLogger& operator=(const TLogger&) = delete;

    QString Separateur;
    QString FinDeLigne;

    // Appends the text to the pending text; answers the logger so calls chain.
    TLogger& Ecrire(const QString& Texte);
    // Discards the pending text.
    virtual void Vider();
    // Delivers the pending text and leaves the logger empty.
    virtual void Afficher() = 0;

    // The pending text, decoded.
    QString Texte() const;

protected:
    QByteArray Flux;
};

// Discards everything.
class TNilLogger : public TLogger {
public:
    void Afficher() override;
};

// Keeps the text: Afficher delivers nothing, so the text accumulates for its owner (`Texte`).
class TStringLogger : public TLogger {
public:
    void Afficher() override;
};

// A multi-line text control the memo logger appends to.
class IMemoLogger {
public:
    virtual ~IMemoLogger();
    virtual void AjouterLignes(const QStringList& Lignes) = 0;
    virtual void Effacer() = 0;
    virtual void DefilerEnBas() = 0;
};

class TMemoLogger : public TLogger {
public:
    explicit TMemoLogger(IMemoLogger* Memo);
    IMemoLogger* Memo;
    QStringList Lignes;
    void Vider() override;
    void Afficher() override;
};

// A one-line caption the label logger replaces.
class ILabelLogger {
public:
    virtual ~ILabelLogger();
    virtual void DefinirTexte(const QString& Texte) = 0;
};

class TLabelLogger : public TLogger {
public:
    explicit TLabelLogger(ILabelLogger* Libelle);
    ILabelLogger* Libelle;
    void Vider() override;
    void Afficher() override;
};

// The process-wide nil logger.
TLogger& LoggerNul();
