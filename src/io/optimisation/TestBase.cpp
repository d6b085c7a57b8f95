#include "io/optimisation/TestBase.h"

#include "database/BasesOuvertes.h"
#include "database/ExceptionsNet.h"
#include "database/NetBase.h"
#include "database/WinNetBase.h"
#include "io/optimisation/WinLogger.h"

#include <QtCore/QFile>
#include <memory>
#include <typeinfo>

namespace {

constexpr int ReponseOui = 6;

// Shows nothing; every question answers the forced result.
class TDialoguesReponseForcee : public IDialoguesBase {
public:
    explicit TDialoguesReponseForcee(int Reponse) : reponse_(Reponse) {}
    bool Question(const QString&) override { return reponse_ == ReponseOui; }
    bool ConfirmerModeOuverture(const TConfirmationModeOuverture&) override { return reponse_ == ReponseOui; }
    void Message(const QString&, const QString&) override {}
    void Rapport(const QString&, const IResultat&) override {}
    bool DemanderNomFichier(const TDemandeNomFichier&, QString&) override { return false; }

private:
    int reponse_;
};

std::shared_ptr<IDialoguesBase>& DialoguesSauves() {
    static std::shared_ptr<IDialoguesBase> sauves;
    return sauves;
}

// The class name logged for an open failure: the most specific class of the base's family.
QString NomClasseExceptionOuverture(const std::exception& E) {
#define ZEF_CLASSE(C)                                                                                    \
    if (dynamic_cast<const C*>(&E)) return QStringLiteral(#C);
    ZEF_CLASSE(EExceptionEcritureFichierPhysique)
    ZEF_CLASSE(EExceptionEcritureDisqueNonPret)
    ZEF_CLASSE(EExceptionEcritureFichier)
    ZEF_CLASSE(EExceptionAbandonUtilisateur)
    ZEF_CLASSE(EExceptionDeserializationNetDonnee)
    ZEF_CLASSE(EExceptionSerializationNetDonnee)
    ZEF_CLASSE(EExceptionLectureStream)
    ZEF_CLASSE(EExceptionLectureFichier)
    ZEF_CLASSE(EExceptionFormatFichierInconnu)
    ZEF_CLASSE(EExceptionFichierManquant)
    ZEF_CLASSE(EExceptionAbandonLecture)
    ZEF_CLASSE(EExceptionEcritureCommande)
    ZEF_CLASSE(EExceptionSerialisationArticle)
    ZEF_CLASSE(EExceptionVerrouillageFichier)
    ZEF_CLASSE(EExceptionControlePostLecture)
    ZEF_CLASSE(EExceptionAbandonPourRecuperationBackup)
    ZEF_CLASSE(EExceptionArretServeurNecessaire)
    ZEF_CLASSE(EExceptionNet)
    ZEF_CLASSE(EResultatAnnulation)
    ZEF_CLASSE(EResultat)
#undef ZEF_CLASSE
    return QStringLiteral("Exception");
}

QString MessageException(const std::exception& E) {
    if (auto z = dynamic_cast<const ExceptionZef*>(&E)) return z->message();
    return QString::fromUtf8(E.what());
}

} // namespace

void ForcerReponseMessages(int Reponse) {
    if (!DialoguesSauves()) DialoguesSauves() = DialoguesBaseInstalles();
    DefinirDialoguesBase(std::make_shared<TDialoguesReponseForcee>(Reponse));
}

void RetablirMessages() {
    if (!DialoguesSauves()) return;
    DefinirDialoguesBase(std::move(DialoguesSauves()));
    DialoguesSauves().reset();
}

TTestBase::TTestBase() : Extension(QStringLiteral(".zef")) {}

TTestBase::TTestBase(const QString& RepertoireSource_, const QString& RepertoireDepose_,
                     const QString& RepertoireResultat_, const QString& RepertoireSortie_,
                     const QString& Extension_, const QString& NomFichierSortie_, const TOptionTest& Options_)
    : RepertoireSource(RepertoireSource_), RepertoireDepose(RepertoireDepose_),
      RepertoireResultat(RepertoireResultat_), RepertoireSortie(RepertoireSortie_),
      NomFichierSortie(NomFichierSortie_), Extension(Extension_), Options(Options_) {}

TTestBase::~TTestBase() = default;

void TTestBase::AjouterLigne(const QString& Texte, const QString& NomFichier) {
    QFile fichier(NomFichier);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QString ligne = Texte + QStringLiteral("\r\n");
    QByteArray octets;
    octets.reserve(ligne.size() * 2);
    for (QChar c : ligne) {
        octets.append(static_cast<char>(c.unicode() & 0xFF));
        octets.append(static_cast<char>(c.unicode() >> 8));
    }
    fichier.write(octets);
    fichier.close();
}

void TTestBase::Tracer(const QString& Texte) { AjouterLigne(Texte, RepertoireSortie + NomFichierSortie); }

bool TTestBase::OuvrirBase(const QString& NomFichier) {
    try {
        AffecterBaseCourante(0);
        Base = ObtenirNetBase(0);
        if (!Base) throw EExceptionNet(Erreur(QStringLiteral("Fichier invalide")));
        const IResultat resultat = Base->Ouvrir(NomFichier);
        if (resultat) {
            if (Logger) {
                Logger->Ecrire(QStringLiteral("Erreur à l'ouvertue :"))
                    .Ecrire(Logger->Separateur)
                    .Ecrire(resultat->GetMessage())
                    .Ecrire(Logger->FinDeLigne);
                Logger->Afficher();
            }
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        if (Logger) {
            Logger->Ecrire(NomClasseExceptionOuverture(e))
                .Ecrire(Logger->Separateur)
                .Ecrire(QStringLiteral(":"))
                .Ecrire(Logger->Separateur)
                .Ecrire(MessageException(e))
                .Ecrire(Logger->FinDeLigne);
            Logger->Afficher();
        }
        return false;
    }
}

bool TTestBase::OuvrirBaseSansMessage(const QString& NomFichier) {
    struct TRetablir {
        ~TRetablir() { RetablirMessages(); }
    } retablir;
    ForcerReponseMessages(7);
    // Closing answers No to saving: a modified base is not saved.
    if (BaseExiste(NumeroBaseCourante())) {
        TNetBase* courante = NetBaseNumero(NumeroBaseCourante());
        if (courante && courante->EstChargee()) courante->Fermer();
    }
    RetablirMessages();
    ForcerReponseMessages(1);
    const bool ouverte = OuvrirBase(NomFichier);
    RetablirMessages();
    return ouverte;
}

void TTestBase::FermerBase() {
    const int numero = NumeroDeBase(Base);
    if (Base) Base->LibererDonnees();
    if (numero >= 0) LibererBase(numero);
    else LibererBase(NumeroBaseCourante());
    Base = nullptr;
}

void TTestBase::Executer(IProgressionBase*, const QString&) {}
