#include "database/ParametresBase.h"

#include "core/BinaryFormatter.h"
#include "core/Parametres.h"
#include "database/ExceptionsNet.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

const char* const MessageNomParametresBaseIncorrect = "Nom de paramètres de base incorrect (décalage ?)";

// ---- TParametresBase ----

TParametresBase::TParametresBase(QString Nom) : nom_(std::move(Nom)) {}
TParametresBase::~TParametresBase() = default;

void TParametresBase::Lire(TBinaryFormatter& F) {
    QString nom;
    F.LireString(nom);
    // The values that follow belong to the object named first: another name means the stream is out
    // of step, and reading on would fill the object with another one's values.
    if (QString::compare(nom, nom_, Qt::CaseInsensitive) != 0)
        throw EExceptionLectureFichier(
            std::make_shared<TErreur>(QString::fromUtf8(MessageNomParametresBaseIncorrect)));
}

void TParametresBase::Ecrire(TBinaryFormatter& F) const {
    F.EcrireString(nom_);
}

void TParametresBase::ExecuterCommande(std::int32_t, const std::vector<TParametreCommande>&) {}

void TParametresBase::EnregistrerTypesParametres() {
    DeclarerTypesParametres();
}

// ---- TDictionnaireParametresBase ----

TDictionnaireParametresBase::TDictionnaireParametresBase() = default;
TDictionnaireParametresBase::~TDictionnaireParametresBase() = default;

bool TDictionnaireParametresBase::Ajouter(std::unique_ptr<TParametresBase> P) {
    if (!P || Chercher(P->Nom()) != nullptr) return false;
    objets_.push_back(std::move(P));
    return true;
}

TParametresBase* TDictionnaireParametresBase::Chercher(const QString& Nom) const {
    for (const std::unique_ptr<TParametresBase>& p : objets_)
        if (p->Nom() == Nom) return p.get();
    return nullptr;
}

// ---- TInfosRollbackParametresBase ----

const char* const TInfosRollbackParametresBase::Nom = "INFOSTRANSPARAMBASE";

TInfosRollbackParametresBase::TInfosRollbackParametresBase(const TDictionnaireParametresBase& D) {
    D.PourChaque([this](const TParametresBase& p) {
        QByteArray octets;
        QBuffer flux(&octets);
        flux.open(QIODevice::WriteOnly);
        {
            TBinaryFormatter formatter(EEncodage::Windows1252, false, &flux, true);
            p.Ecrire(formatter);
        }
        flux.close();
        sauvegardes_.emplace_back(p.Nom(), std::move(octets));
    });
}

TInfosRollbackParametresBase::~TInfosRollbackParametresBase() = default;

void TInfosRollbackParametresBase::Restaurer(TDictionnaireParametresBase& D) const {
    for (const auto& [nom, octets] : sauvegardes_) {
        TParametresBase* p = D.Chercher(nom);
        if (p == nullptr) continue;
        QByteArray copie = octets;
        QBuffer flux(&copie);
        flux.open(QIODevice::ReadOnly);
        TBinaryFormatter formatter(EEncodage::Windows1252, false, &flux, true);
        p->Lire(formatter);
    }
}

// ---- TNetParametresBase ----

const char* const TNetParametresBase::NomDonnee = "PARAMBASE";

TNetParametresBase::TNetParametresBase(INetBaseTables& base)
    : TCustomNetDonnee(base, QString::fromLatin1(NomDonnee)) {}

TNetParametresBase::~TNetParametresBase() = default;

IResultat TNetParametresBase::ExecuterCommandeModification(const TCommandeFichierParametreBase& commande) {
    if (dictionnaire_ == nullptr) return {};
    if (TParametresBase* p = dictionnaire_->Chercher(commande.Groupe))
        p->ExecuterCommande(commande.Valeur, commande.Parametres);
    return {};
}

IResultat TNetParametresBase::LireEntete(TBinaryFormatter&) {
    return {};
}
IResultat TNetParametresBase::LireDonnee(TBinaryFormatter&) {
    return {};
}
IResultat TNetParametresBase::EcrireEntete(TBinaryFormatter&) {
    return {};
}
IResultat TNetParametresBase::EcrireDonnee(TBinaryFormatter&) {
    return {};
}

// ---- Program folder ----

const QString& RepertoireExecutable() {
    static const QString repertoire = [] {
        // The kernel's link to the running program works before an application object exists.
        QString chemin = QCoreApplication::instance()
                             ? QCoreApplication::applicationFilePath()
                             : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        QString dossier = QFileInfo(chemin).absolutePath();
        if (!dossier.endsWith(u'/')) dossier += u'/';
        return dossier;
    }();
    return repertoire;
}
