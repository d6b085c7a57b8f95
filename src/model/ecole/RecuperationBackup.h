// The offer to recover a base from its backup copy when it is opened.
//
// While a base is open for modification, the backup task keeps a copy "<base>.~zef" next to it. When
// the base is opened again and that copy is more recent than the base file (the program or the system
// stopped before the base was saved), the user is asked whether to open the copy instead. The question
// goes through an interface that the user interface implements (the window "Récupération de base").
#pragma once
#include <QtCore/QString>
#include <memory>

// What the window shows.
struct TDemandeRecuperation {
    QString NomDeLaBase;      // the base file's name without folder
    QString Date;             // the base file's date and time, in the default format
    QString Copie;            // the backup copy's path
    QString DateRecuperation; // the copy's date and time, in the default format
    double DateBase = 0.0;    // both dates in days since 30/12/1899
    double DateCopie = 0.0;
};

class IQuestionRecuperation {
public:
    virtual ~IQuestionRecuperation();
    // True when the user chose to recover (the window closed with "yes").
    virtual bool Demander(const TDemandeRecuperation& Demande) = 0;
};

// The question of the program (none: the offer is never made).
void DefinirQuestionRecuperation(std::shared_ptr<IQuestionRecuperation> Question);
IQuestionRecuperation* QuestionRecuperation();

// The texts of the window, by translation key, with the French texts of its design when no language
// pack gives them.
struct TTextesFicheRecuperation {
    QString Titre, LabelBase, LabelDate, LabelAffirmation, LabelDateRecup, LabelQuestion, BtnYes, BtnNo;
};
TTextesFicheRecuperation TextesFicheRecuperation();

// Offers the recovery when the application's backup task finds a more recent copy of NomFichier
// (TTacheBackup::CopieRecente). True when the user chose it; NomFichier then names the copy.
bool ProposerRecuperation(QString& NomFichier, IQuestionRecuperation* Question);
// The same with the program's question.
bool ProposerRecuperation(QString& NomFichier);
