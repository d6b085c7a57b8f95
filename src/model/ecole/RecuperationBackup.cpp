#include "model/ecole/RecuperationBackup.h"

#include "core/BinaryFormatter.h"
#include "core/Dictionnaire.h"
#include "model/ecole/SauvegardeAutomatique.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

namespace {

std::shared_ptr<IQuestionRecuperation>& questionProgramme() {
    static std::shared_ptr<IQuestionRecuperation> question;
    return question;
}

QString Texte(const char* Cle, const QString& Defaut) {
    const QString t = Traduire(QString::fromLatin1(Cle));
    return t.isEmpty() ? Defaut : t;
}

QString TexteDate(double Jours) {
    return QLocale().toString(JoursVersDateTime(Jours), QLocale::ShortFormat);
}

} // namespace

IQuestionRecuperation::~IQuestionRecuperation() = default;

void DefinirQuestionRecuperation(std::shared_ptr<IQuestionRecuperation> Question) {
    questionProgramme() = std::move(Question);
}

IQuestionRecuperation* QuestionRecuperation() {
    return questionProgramme().get();
}

TTextesFicheRecuperation TextesFicheRecuperation() {
    TTextesFicheRecuperation t;
    t.Titre = Texte("FicheZEF_RecuperationTitle", QStringLiteral("Récupération de base"));
    t.LabelBase = Texte("FicheZEF_RecuperationBase", QStringLiteral("Base :"));
    t.LabelDate = Texte("FicheZEF_RecuperationDate", QStringLiteral("du :"));
    t.LabelAffirmation = Texte("FicheZEF_RecuperationAffirmation",
                               QStringLiteral("Il existe un fichier de récupération  plus récent"));
    t.LabelDateRecup = Texte("FicheZEF_RecuperationDateRecup", QStringLiteral("du :"));
    t.LabelQuestion =
        Texte("FicheZEF_RecuperationQuestion",
              QStringLiteral("Voulez-vous récuperer cette base à partir du fichier de récupération ?"));
    t.BtnYes = Texte("FicheZEF_RecuperationOui", QStringLiteral("&Oui"));
    t.BtnNo = Texte("FicheZEF_RecuperationNon", QStringLiteral("&Non"));
    return t;
}

bool ProposerRecuperation(QString& NomFichier, IQuestionRecuperation* Question) {
    TTachesApplication* app = TTachesApplication::Instance();
    if (app == nullptr || Question == nullptr) return false;
    TDemandeRecuperation demande;
    if (!app->TacheBackup().CopieRecente(NomFichier, demande.DateBase, demande.DateCopie, demande.Copie))
        return false;
    demande.NomDeLaBase = QFileInfo(NomFichier).fileName();
    demande.Date = TexteDate(demande.DateBase);
    demande.DateRecuperation = TexteDate(demande.DateCopie);
    if (!Question->Demander(demande)) return false;
    NomFichier = demande.Copie;
    return true;
}

bool ProposerRecuperation(QString& NomFichier) {
    return ProposerRecuperation(NomFichier, QuestionRecuperation());
}
