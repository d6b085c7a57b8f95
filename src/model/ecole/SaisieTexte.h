// Asking the user for one line of text: a title, a prompt and a default answer; the validation
// button stays disabled until the first change of the text, so that the default can never be taken
// without the user touching it. `TSaisieTexte` holds the state the dialog shows; the dialog itself
// lies behind `IDialogueSaisieTexte`.
#pragma once
#include <QtCore/QString>

class TSaisieTexte {
public:
    TSaisieTexte(QString titre, QString invite, QString texte);

    const QString& Titre() const { return titre_; }
    // The prompt shown above the edit (its design text is "Choisir").
    const QString& Invite() const { return invite_; }
    const QString& Texte() const { return texte_; }
    bool OKActif() const { return okActif_; }

    // Every change of the edit's text enables OK, even one that restores the default.
    void DataEditChange(const QString& texte);

private:
    QString titre_;
    QString invite_;
    QString texte_;
    bool okActif_ = false;
};

// The modal dialog: shows the state (caption, prompt, edit, buttons Annuler and OK), reports every
// change of the edit through DataEditChange and answers true when it was closed with OK (which it
// only offers while OKActif() holds).
class IDialogueSaisieTexte {
public:
    virtual ~IDialogueSaisieTexte() = default;
    virtual bool Executer(TSaisieTexte& saisie) = 0;
};

// True and `texte` := the entered text when validated; false and `texte` unchanged otherwise.
bool DemanderTexte(IDialogueSaisieTexte& dialogue, const QString& titre, const QString& invite,
                   QString& texte);

inline constexpr const char* InviteSaisieTexteParDefaut = "Choisir";
