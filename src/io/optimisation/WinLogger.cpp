#include "io/optimisation/WinLogger.h"

#include "core/Textes.h"

#include <QtCore/QRegularExpression>

TLogger::TLogger() : Separateur(QStringLiteral(" ")), FinDeLigne(QStringLiteral("\r\n")) {}
TLogger::~TLogger() = default;

TLogger& TLogger::Ecrire(const QString& Texte) {
    Flux += VersWindows1252(Texte);
    return *this;
}

void TLogger::Vider() { Flux.clear(); }

QString TLogger::Texte() const { return DepuisWindows1252(Flux); }

void TNilLogger::Afficher() { Vider(); }

void TStringLogger::Afficher() {}

IMemoLogger::~IMemoLogger() = default;

TMemoLogger::TMemoLogger(IMemoLogger* Memo_) : Memo(Memo_) { FinDeLigne.clear(); }

void TMemoLogger::Vider() {
    TLogger::Vider();
    Lignes.clear();
    if (Memo)
        Memo->Effacer();
}

void TMemoLogger::Afficher() {
    if (Memo) {
        Lignes.clear();
        // Lines split at any line break, as a string list loads a text; a final break opens no line.
        QString texte = Texte();
        if (!texte.isEmpty()) {
            Lignes = texte.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            if (texte.endsWith(QLatin1Char('\n')) || texte.endsWith(QLatin1Char('\r')))
                Lignes.removeLast();
        }
        Memo->AjouterLignes(Lignes);
        Memo->DefilerEnBas();
    }
    Flux.clear();
}

ILabelLogger::~ILabelLogger() = default;

TLabelLogger::TLabelLogger(ILabelLogger* Libelle_) : Libelle(Libelle_) { FinDeLigne.clear(); }

void TLabelLogger::Vider() {
    TLogger::Vider();
    if (Libelle)
        Libelle->DefinirTexte(QString());
}

void TLabelLogger::Afficher() {
    if (Libelle)
        Libelle->DefinirTexte(Texte());
    Flux.clear();
}

TLogger& LoggerNul() {
    static TNilLogger logger;
    return logger;
}
