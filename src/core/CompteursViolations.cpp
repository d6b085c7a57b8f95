#include "core/CompteursViolations.h"

namespace {

bool EntreGenres(quint8 genre, TypeDiagnostic premier, TypeDiagnostic dernier) {
    return genre >= premier && genre <= dernier;
}

bool EstMaximumHoraire(quint8 genre) {
    return EntreGenres(genre, DiagMaximumHoraireRessourceJourneeAB,
                       DiagMaximumHoraireRessourceMatinOuSoirQ) ||
           EntreGenres(genre, DiagMaximumHoraireMatiereJourneeAB, DiagMaximumHoraireMatiereMatinOuSoirQ);
}

// The kinds whose trace carries the subject counter.
bool PorteCompteurMatiere(quint8 genre) {
    return EntreGenres(genre, DiagSuccessionMatiere, DiagMatieresIncompatiblesDeuxJours) ||
           EntreGenres(genre, DiagMaximumHoraireMatiereJourneeAB, DiagMaximumHoraireMatiereMatinOuSoirQ);
}

// Bytes 1 .. n of the limits compared one by one.
bool Couvre(const TLimiteDiagnostic& besoin, const TLimiteDiagnostic& disponible, int n) {
    for (int i = 1; i <= n; ++i)
        if (disponible[i] < besoin[i]) return false;
    return true;
}

FonctionTexteSujetDiagnostic& FonctionTexteSujet() {
    static FonctionTexteSujetDiagnostic fonction;
    return fonction;
}

} // namespace

int TailleCompteurs(quint8 genre) {
    switch (genre) {
    case DiagPlageHoraireGarantie:
    case DiagDemiJourneeTravaillee:
        return 21;
    case DiagJoursEcourtesGarantis:
        return 14;
    case DiagDemiPensionPasDeService:
        return 4;
    case DiagSitesIncompatiblesHeureTransition:
    case DiagSitesIncompatiblesDureeTrajet:
    case DiagPicOccupation:
        return 1;
    default:
        break;
    }
    if (EstMaximumHoraire(genre) ||
        EntreGenres(genre, DiagSuccessionMatiere, DiagMatieresIncompatiblesDeuxJours) ||
        EntreGenres(genre, DiagPoidsPedagogiquesJournee, DiagPoidsPedagogiquesMatinOuSoir))
        return 1;
    return 0;
}

bool IntervallesSeChevauchent(qint64 Debut1, qint64 Longueur1, qint64 Debut2, qint64 Longueur2) {
    return Longueur1 != 0 && Longueur2 != 0 && Debut2 < Debut1 + Longueur1 && Debut1 < Debut2 + Longueur2;
}

void AjouterCompteurs(quint8 genre, TCompteursDiagnostic& A, const TCompteursDiagnostic& B) {
    const int n = TailleCompteurs(genre);
    if (genre == DiagDemiPensionPasDeService) {
        for (int i = 0; i < n; ++i)
            A[i] |= B[i];
        return;
    }
    for (int i = 0; i < n; ++i)
        A[i] = static_cast<quint8>(A[i] + B[i]);
}

void RetirerCompteurs(quint8 genre, TCompteursDiagnostic& A, const TCompteursDiagnostic& B) {
    const int n = TailleCompteurs(genre);
    if (genre == DiagDemiPensionPasDeService) {
        for (int i = 0; i < n; ++i)
            A[i] &= static_cast<quint8>(~B[i]);
        return;
    }
    for (int i = 0; i < n; ++i)
        A[i] = static_cast<quint8>(A[i] - B[i]);
}

bool CompteursSuffisants(quint8 genre, const TLimiteDiagnostic& Besoin, const TLimiteDiagnostic& Disponible) {
    if (EstMaximumHoraire(genre) ||
        EntreGenres(genre, DiagMatieresIncompatiblesJournee, DiagMatieresIncompatiblesDeuxJours) ||
        EntreGenres(genre, DiagPoidsPedagogiquesJournee, DiagPoidsPedagogiquesMatinOuSoir))
        return Couvre(Besoin, Disponible, 1);
    if (genre == DiagPlageHoraireGarantie || genre == DiagJoursEcourtesGarantis)
        return Couvre(Besoin, Disponible, 2);
    if (genre == DiagDemiJourneeTravaillee) return Couvre(Besoin, Disponible, 4);
    return true;
}

bool DiagnosticsEgaux(const TypeEnregistrementDiagnostic& A, const TypeEnregistrementDiagnostic& B) {
    return A == B;
}

QString TextePlage(quint8 plage) {
    switch (plage) {
    case 1:
        return QStringLiteral("matin");
    case 2:
        return QStringLiteral("soir");
    case 3:
        return QStringLiteral("joker");
    case 4:
        return QStringLiteral("journée");
    case 5:
        return QStringLiteral("semaine");
    case 6:
        return QStringLiteral("superposition");
    default:
        return QStringLiteral("BUG!");
    }
}

QString TexteSujetDiagnostic(quint8 genre, quint32 numero, quint32 detail) {
    const auto& fonction = FonctionTexteSujet();
    return fonction ? fonction(genre, numero, detail) : QStringLiteral("-");
}

void DefinirTexteSujetDiagnostic(FonctionTexteSujetDiagnostic fonction) {
    FonctionTexteSujet() = std::move(fonction);
}

QString TexteDiagnostic(const TypeEnregistrementDiagnostic& d) {
    QString texte = QStringLiteral("diag %1 %2 %3 jours %4-%5 plage %6")
                        .arg(QString::number(d.Diagnostic),
                             TexteSujetDiagnostic(d.GenreSujet, d.NumeroSujet, d.DetailSujet),
                             QString::number(d.NombreJours), QString::number(d.PremierePosition),
                             QString::number(d.DernierePosition), TextePlage(d.Plage));
    if (PorteCompteurMatiere(d.Diagnostic))
        texte += QStringLiteral(" contmat ") + QString::number(d.CompteurMatiere);
    return texte;
}
