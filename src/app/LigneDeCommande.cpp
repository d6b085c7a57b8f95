#include "app/LigneDeCommande.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

struct TEtatLigneDeCommande {
    QStringList Parametres;
    int Nombre = -1;
};

TEtatLigneDeCommande& EtatLigneDeCommande() {
    static TEtatLigneDeCommande etat;
    return etat;
}

bool EstCommutateur(const QString& Parametre) {
    return Parametre.startsWith(u'-');
}

} // namespace

void TCmdLine::Definir(const QStringList& Parametres) {
    EtatLigneDeCommande() = {Parametres, -1};
}

int TCmdLine::NombreParametres() {
    TEtatLigneDeCommande& etat = EtatLigneDeCommande();
    if (etat.Nombre <= 0) {
        int n = 0;
        for (qsizetype i = 1; i < etat.Parametres.size() && etat.Parametres[i] != u"--"; ++i)
            ++n;
        etat.Nombre = n;
    }
    return etat.Nombre;
}

QString TCmdLine::ParametreLigneDeCommande(int N) {
    const QStringList& p = EtatLigneDeCommande().Parametres;
    if (N < 0 || N > NombreParametres() || N >= p.size()) return {};
    return p[N];
}

bool TCmdLine::Commutateur(const QString& Nom) {
    for (int i = 1; i <= NombreParametres(); ++i) {
        const QString p = ParametreLigneDeCommande(i);
        if (EstCommutateur(p) && p.mid(1).compare(Nom, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

QString TCmdLine::BaseLigneDeCommande() {
    for (int i = 1; i <= NombreParametres(); ++i) {
        const QString p = ParametreLigneDeCommande(i);
        if (p.isEmpty() || EstCommutateur(p)) continue;
        return QDir::cleanPath(QFileInfo(p).absoluteFilePath());
    }
    return {};
}

bool TCmdLine::OuvrirBaseLigneDeCommande(const std::function<void(const QString&)>& OuvrirFichierBase) {
    const QString nom = BaseLigneDeCommande();
    if (nom.isEmpty()) return false;
    if (OuvrirFichierBase) OuvrirFichierBase(nom);
    return true;
}
