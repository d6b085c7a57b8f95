#include "model/cours/WinPerio.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/InfosBase.h"

#include <cmath>
#include <cstring>

namespace {

// Frequency week sets: 0 every week, 1 the weeks A, 2 the weeks B.
const TDomaine& FrequencePerio(int NumeroBase, int Frequence) {
    return InfosBaseDeSlot(NumeroBase).DomainesFrequences[std::size_t(Frequence)];
}

bool RencontrePerio(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c); // kept to weeks 1 to 52
    return TDomaine::NombreSemaines(c) > 0;
}

bool EstDateEnFrequence(double Date, int Frequence) {
    const TypeInfosBase& infos = InfosBaseCourante();
    if (!(Date <= infos.DerniereDate)) return false;
    const double jours = std::trunc(Date - infos.PremiereDate);
    if (!(std::fabs(jours) < 1e9)) return false;
    const long long w = static_cast<long long>(jours) / 7; // truncated toward zero
    if (w > 52) return false;
    return TDomaine::Contient(int(w + 1), infos.DomainesFrequences[std::size_t(Frequence)]);
}

} // namespace

void DomaineDePeriodiciteDeBase(std::uint8_t Periode, int NumeroBase, TDomaine& Domaine) {
    switch (Periode) {
    case 0:
        Domaine = FrequencePerio(NumeroBase, 1);
        break;
    case 1:
        Domaine = FrequencePerio(NumeroBase, 2);
        break;
    case 2:
        Domaine = FrequencePerio(NumeroBase, 0);
        break;
    case 3:
        Domaine = TDomaine{};
        break;
    default:
        break;
    }
}

void DomaineDePeriodicite(std::uint8_t Periode, TDomaine& Domaine) {
    DomaineDePeriodiciteDeBase(Periode, NumeroBaseCourante(), Domaine);
}

TypePeriodeCours PeriodiciteDeDomaineDeBase(const TDomaine& Domaine, int NumeroBase) {
    const bool a = RencontrePerio(Domaine, FrequencePerio(NumeroBase, 1));
    const bool b = RencontrePerio(Domaine, FrequencePerio(NumeroBase, 2));
    if (a && b) return TypePeriodeCours::SemaineAB;
    if (a) return TypePeriodeCours::SemaineA;
    if (b) return TypePeriodeCours::SemaineB;
    return TypePeriodeCours::SemaineQ;
}

TypePeriodeCours PeriodiciteDeDomaine(const TDomaine& Domaine) {
    return PeriodiciteDeDomaineDeBase(Domaine, NumeroBaseCourante());
}

TypePeriodeCours PeriodiciteDeSemaine(std::uint8_t Semaine) {
    const TypeInfosBase& infos = InfosBaseCourante();
    if (TDomaine::Contient(Semaine, infos.DomainesFrequences[1])) return TypePeriodeCours::SemaineA;
    if (TDomaine::Contient(Semaine, infos.DomainesFrequences[2])) return TypePeriodeCours::SemaineB;
    return TypePeriodeCours::SemaineQ;
}

bool EstDateEnSemaineA(double Date) {
    return EstDateEnFrequence(Date, 1);
}

bool EstDateEnSemaineB(double Date) {
    return EstDateEnFrequence(Date, 2);
}

void LibellePeriodicite(std::uint8_t Periode, QString& S) {
    static const char* const cles[] = {"PerioQ1", "PerioQ2", "PerioH", "PerioQ"};
    static const char* const textes[] = {"Q1", "Q2", "H", "Q"};
    if (Periode > 3) return;
    const QString traduit = Traduire(QString::fromLatin1(cles[Periode]));
    S = traduit.isEmpty() ? QString::fromLatin1(textes[Periode]) : traduit;
}

void TextePeriodicite(std::uint8_t Periode, QString& S) {
    static const char* const textes[] = {"SemaineA", "SemaineB", "SemaineAB", "SemaineQ"};
    if (Periode <= 3) S = QString::fromLatin1(textes[Periode]);
}

void InitialiserPlaceEtDuree(std::uint32_t Place, std::int32_t Duree, TypePeriodeCours Periode,
                             const TDomaine& Domaine, TPlaceEtDuree& Resultat) {
    std::memset(static_cast<void*>(&Resultat), 0, sizeof Resultat);
    Resultat.Place = Place;
    Resultat.Duree = Duree;
    Resultat.Periode = Periode;
    Resultat.Domaine = Domaine;
}
