#include "model/ecole/ParametresVerrousSemainesZEF.h"

#include "core/CalendrierScolaire.h"
#include "database/OrdreReseau.h"
#include "model/ecole/OrdresZEF_SurModele.h"

#include <QtCore/QDate>
#include <cmath>
#include <memory>

namespace {

QDate EnDate(double Jours) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(Jours)));
}

bool EstVerrouCourant(const TypeVerrouSemaines& V) {
    return &V == &InfosBaseCourante().VerrouSemaines;
}

} // namespace

std::function<double()>& HorlogeVerrouSemaines() {
    static std::function<double()> horloge = [] {
        return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    };
    return horloge;
}

void CloturerSemainesEcoulees(TypeVerrouSemaines& V) {
    const auto& horloge = HorlogeVerrouSemaines();
    CloturerSemainesEcoulees(V,
                             horloge ? horloge() : double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
}

void CloturerSemainesEcoulees(TypeVerrouSemaines& V, double Aujourdhui) {
    if (V.ClotureAutomatique == 0) return;
    TDomaine d = V.SemainesVerrouillees;
    const TypeInfosBase& infos = InfosBaseCourante();
    const double t = std::floor(Aujourdhui);
    const double p = std::floor(infos.PremiereDate);
    const double f = std::floor(infos.DerniereDate);
    int n = 0;
    if (p <= t && t <= f) {
        n = TMethodesCalendrier::NumeroSemaine(false, EnDate(t), EnDate(p)) - 1;
        if (n <= 0) return;
    } else if (t > f) {
        n = TMethodesCalendrier::NumeroSemaine(false, EnDate(f), EnDate(p));
    } else {
        return;
    }
    for (int w = 1; w <= n && w <= 55; ++w)
        TDomaine::Inclure(d, w);
    if (EstVerrouCourant(V))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierDomaineVerrouillageSemaines>(d));
    else
        V.SemainesVerrouillees = d;
}

void AffecterSemainesVerrouillees(TypeVerrouSemaines& V, const TDomaine& Domaine) {
    if (TDomaine::Egaux(V.SemainesVerrouillees, Domaine)) return;
    if (EstVerrouCourant(V))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierDomaineVerrouillageSemaines>(Domaine));
    else
        V.SemainesVerrouillees = Domaine;
}

void AffecterClotureAutomatique(TypeVerrouSemaines& V, bool Valeur) {
    if ((V.ClotureAutomatique != 0) == Valeur) return;
    if (EstVerrouCourant(V))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierClotureAutomatiqueSemaines>(Valeur));
    else
        V.ClotureAutomatique = Valeur;
}

void SemainesNonVerrouillees(const TDomaine& Domaine, TDomaine& Resultat) {
    const TDomaine& verrou = InfosBaseCourante().VerrouSemaines.SemainesVerrouillees;
    for (int k = 0; k < 8; ++k)
        Resultat.Octets[k] = quint8(Domaine.Octets[k] & ~verrou.Octets[k] & MasqueDomaine.Octets[k]);
}

bool ContientSemaineVerrouillee(const TDomaine& Domaine, const QString& CodeGroupeTravail) {
    if (CodeGroupeTravail != QLatin1String(CodeGroupeTravailQuotidien)) return false;
    TDomaine commun{};
    TDomaine::Intersection(Domaine, InfosBaseCourante().VerrouSemaines.SemainesVerrouillees, commun);
    return TDomaine::NombreSemaines(commun) > 0;
}
