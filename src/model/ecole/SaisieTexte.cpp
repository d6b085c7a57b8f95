#include "model/ecole/SaisieTexte.h"

#include <utility>

TSaisieTexte::TSaisieTexte(QString titre, QString invite, QString texte)
    : titre_(std::move(titre)), invite_(std::move(invite)), texte_(std::move(texte)) {}

void TSaisieTexte::DataEditChange(const QString& texte) {
    texte_ = texte;
    okActif_ = true;
}

bool DemanderTexte(IDialogueSaisieTexte& dialogue, const QString& titre, const QString& invite,
                   QString& texte) {
    TSaisieTexte saisie(titre, invite, texte);
    // A dialog that closes with OK while OK is disabled has not been validated by the user.
    if (!dialogue.Executer(saisie) || !saisie.OKActif()) return false;
    texte = saisie.Texte();
    return true;
}
