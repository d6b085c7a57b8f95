#include "model/calendrier/ConversionsBases.h"

#include "core/Arithmetique.h"
#include "database/BasesOuvertes.h"
#include "model/calendrier/OutilDuree.h"
#include "model/ecole/InfosBase.h"

#include <QtCore/QDate>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<int>& PileBasesCourantes() {
    static std::vector<int> pile;
    return pile;
}

const TypeInfosBase* InfosConversion(int numeroBase) {
    return numeroBase >= 0 && numeroBase < NombreSlotsInfosBase ? &InfosBaseDeSlot(numeroBase) : nullptr;
}

// A place of that base in whole minutes, rounded half up, at least one.
std::uint32_t MinutesParPlaceConversion(const TypeInfosBase& infos) {
    const int m = TypeDuree(infos.DureePlace).EnUnites(DureeMinutesParJour);
    return m < 1 ? 1u : std::uint32_t(m);
}

} // namespace

void EmpilerBaseCourante() {
    PileBasesCourantes().push_back(NumeroBaseCourante());
}

void DepilerBaseCourante() {
    std::vector<int>& pile = PileBasesCourantes();
    if (pile.empty()) return;
    const int slot = pile.back();
    pile.pop_back();
    AffecterBaseCourante(slot);
}

int ProfondeurPileBasesCourantes() {
    return int(PileBasesCourantes().size());
}

bool AjusterMinutesAuxPlaces(std::uint32_t& minutes, int numeroBase, bool auMoinsUne) {
    const TypeInfosBase* infos = InfosConversion(numeroBase);
    if (infos == nullptr) return false;
    const std::uint32_t m = MinutesParPlaceConversion(*infos);
    if (minutes % m == 0) return false;
    minutes = m * (minutes / m);
    if (auMoinsUne && minutes == 0) minutes = m;
    return true;
}

bool AjusterDureeAuxPlaces(TypeDuree& duree, int numeroBase, bool auMoinsUne) {
    const int minutes = duree.EnUnites(DureeMinutesParJour);
    std::uint32_t m = minutes < 0 ? 0u : std::uint32_t(minutes);
    const bool change = AjusterMinutesAuxPlaces(m, numeroBase, auMoinsUne);
    duree.DepuisUnites(DureeMinutesParJour, double(m));
    return change;
}

int JourDeRangOuvre(int numeroBase, int rang) {
    const TypeInfosBase* infos = InfosConversion(numeroBase);
    if (infos == nullptr || rang < 0) return -1;
    for (int j = 0, n = 0; j < 7; ++j)
        if (infos->JoursOuvres[std::size_t(j)] != 0 && n++ == rang) return j;
    return -1;
}

int RangOuvreDeJour(int numeroBase, int jour) {
    const TypeInfosBase* infos = InfosConversion(numeroBase);
    if (infos == nullptr || jour < 0 || jour > 6 || infos->JoursOuvres[std::size_t(jour)] == 0) return -1;
    int rang = 0;
    for (int j = 0; j < jour; ++j)
        if (infos->JoursOuvres[std::size_t(j)] != 0) ++rang;
    return rang;
}

std::uint32_t ConvertirPlaceEntreBases(std::uint32_t place, int baseSource, int baseCible,
                                       int decalagePlaces) {
    const TypeInfosBase* s = InfosConversion(baseSource);
    const TypeInfosBase* c = InfosConversion(baseCible);
    if (c == nullptr) return 0;
    const std::uint32_t nonPlace = c->PlacesParSemaine;
    if (s == nullptr || s->PlacesParJour == 0 || c->PlacesParJour == 0) return nonPlace;
    const int jourS = JourDeRangOuvre(baseSource, int(place / s->PlacesParJour));
    if (jourS < 0) return nonPlace;
    const int jourC = int((s->PremierJourSemaine + std::uint32_t(jourS) + 7 - c->PremierJourSemaine) % 7);
    const std::int64_t p =
        ConvertirPlaceDuJourEntreBases(place % s->PlacesParJour, baseSource, baseCible, decalagePlaces);
    const int rang = RangOuvreDeJour(baseCible, jourC);
    if (rang < 0 || p < 0 || p >= std::int64_t(c->PlacesParJour)) return nonPlace;
    return std::uint32_t(rang) * c->PlacesParJour + std::uint32_t(p);
}

std::int64_t ConvertirPlaceDuJourEntreBases(std::uint32_t placeDuJour, int baseSource, int baseCible,
                                            int decalagePlaces) {
    const TypeInfosBase* s = InfosConversion(baseSource);
    const TypeInfosBase* c = InfosConversion(baseCible);
    if (s == nullptr || c == nullptr || c->DureePlace == 0) return 0;
    const TypeDuree ecart = TypeDuree(s->DureePlace) * double(placeDuJour);
    return std::int64_t(Div(ecart, TypeDuree(c->DureePlace))) +
           std::int64_t(decalagePlaces) * std::int64_t(c->PlacesParSequence);
}

int ConvertirDureeEntreBases(std::uint32_t nombrePlaces, int baseSource, int baseCible) {
    const TypeInfosBase* s = InfosConversion(baseSource);
    const TypeInfosBase* c = InfosConversion(baseCible);
    if (s == nullptr || c == nullptr) return 0;
    return TOutilDuree::Diviser(TypeDuree(s->DureePlace) * double(nombrePlaces), TypeDuree(c->DureePlace));
}

// ---- Spans counted in open days ----

namespace {

qint64 JourConversion(double date) {
    return qint64(std::floor(date));
}

// Weekday 1 = Sunday .. 7 = Saturday.
int JourSemaineConversion(qint64 jour) {
    return QDate(1899, 12, 30).addDays(jour).dayOfWeek() % 7 + 1;
}

bool OuvertConversion(const TypeInfosBase& infos, qint64 jour) {
    const int j = (JourSemaineConversion(jour) - int(infos.PremierJourSemaine) + 14) % 7;
    return infos.JoursOuvres[std::size_t(j)] != 0;
}

bool AuMoinsUnJourOuvertConversion(const TypeInfosBase& infos) {
    return std::any_of(infos.JoursOuvres.begin(), infos.JoursOuvres.end(),
                       [](std::uint8_t o) { return o != 0; });
}

// The open days of the target from the later of the origin and its year's start up to `date` brought
// into its year and forward to an open day, both included.
int JoursOuvresCibleConversion(const TypeInfosBase& c, qint64 origine, qint64 date) {
    if (!AuMoinsUnJourOuvertConversion(c)) return 0;
    const qint64 debutC = JourConversion(c.PremiereDate);
    const qint64 finC = JourConversion(c.DerniereDate);
    qint64 p = std::clamp(date, debutC, std::max(debutC, finC));
    while (!OuvertConversion(c, p))
        ++p;
    int n = 0;
    for (qint64 d = std::max(origine, debutC); d <= p; ++d)
        if (OuvertConversion(c, d)) ++n;
    return n;
}

TypeDuree DureePlaceDeSequence(const TypeInfosBase& infos, std::uint32_t placesParHeure) {
    return TypeDuree(infos.DureeSequence / double(placesParHeure == 0 ? 1 : placesParHeure));
}

} // namespace

bool EstJourOuvreDateDeBase(int numeroBase, double date) {
    const TypeInfosBase* infos = InfosConversion(numeroBase);
    return infos != nullptr && OuvertConversion(*infos, JourConversion(date));
}

double AjouterJoursOuvresDeBase(int numeroBase, double date, int nombre) {
    const TypeInfosBase* infos = InfosConversion(numeroBase);
    if (infos == nullptr || !AuMoinsUnJourOuvertConversion(*infos)) return date;
    qint64 d = JourConversion(date);
    while (!OuvertConversion(*infos, d))
        ++d;
    for (int k = 0; k < nombre; ++k) {
        ++d;
        while (!OuvertConversion(*infos, d))
            ++d;
    }
    return double(d);
}

std::uint32_t ConvertirPlaceAbsolueEntreBases(int baseSource, int baseCible, std::uint32_t pjs,
                                              std::uint32_t phs, std::uint32_t pjc, std::uint32_t phc,
                                              double origine, std::uint32_t place) {
    const TypeInfosBase* s = InfosConversion(baseSource);
    const TypeInfosBase* c = InfosConversion(baseCible);
    if (s == nullptr || c == nullptr || pjs == 0) return PlaceSansCorrespondance;
    const qint64 o = JourConversion(origine);
    const qint64 d = JourConversion(AjouterJoursOuvresDeBase(baseSource, origine, int(place / pjs)));
    const qint64 debutC = JourConversion(c->PremiereDate);
    if (!OuvertConversion(*c, d) || d < debutC || d > JourConversion(c->DerniereDate))
        return PlaceSansCorrespondance;
    std::int64_t q = place;
    if (o < debutC) q -= std::int64_t(pjs) * (debutC - o);
    q = TOutilDuree::NombreDUnitesDuProduit(std::uint32_t(std::max<std::int64_t>(q, 0)),
                                            DureePlaceDeSequence(*s, phs), DureePlaceDeSequence(*c, phc), 2);
    // The first date is always visited, also when it is the place's day.
    for (qint64 j = std::max(o, debutC); j == std::max(o, debutC) || j < d; ++j) {
        const bool ouvertS = OuvertConversion(*s, j);
        const bool ouvertC = OuvertConversion(*c, j);
        if (ouvertS && !ouvertC) q -= pjc;
        if (!ouvertS && ouvertC) q += pjc;
    }
    return q < 0 ? PlaceSansCorrespondance : std::uint32_t(q);
}

bool ConvertirIntervalleEntreBases(int baseSource, int baseCible, std::uint32_t pjs, std::uint32_t phs,
                                   std::uint32_t pjc, std::uint32_t phc, double origine,
                                   std::uint32_t& placeDebut, std::uint32_t& placeFin) {
    const TypeInfosBase* s = InfosConversion(baseSource);
    const TypeInfosBase* c = InfosConversion(baseCible);
    if (s == nullptr || c == nullptr || pjs == 0) {
        placeDebut = PlaceSansCorrespondance;
        return false;
    }
    const qint64 o = JourConversion(origine);
    const TypeDuree dureeS = DureePlaceDeSequence(*s, phs);
    const TypeDuree dureeC = DureePlaceDeSequence(*c, phc);
    // Start.
    std::uint32_t f = placeDebut % pjs;
    const qint64 dd = JourConversion(AjouterJoursOuvresDeBase(baseSource, origine, int(placeDebut / pjs)));
    if (!OuvertConversion(*c, dd) || dd < JourConversion(c->PremiereDate)) f = 0;
    int t = JoursOuvresCibleConversion(*c, o, dd);
    if (t < 1)
        placeDebut = PlaceSansCorrespondance;
    else
        placeDebut = std::uint32_t(TOutilDuree::NombreDUnitesDuProduit(f, dureeS, dureeC, 2)) +
                     pjc * std::uint32_t(t - 1);
    // End.
    int w = int(placeFin % pjs);
    const qint64 df = JourConversion(AjouterJoursOuvresDeBase(baseSource, origine, int(placeFin / pjs)));
    if (!OuvertConversion(*c, df)) w = -1;
    t = JoursOuvresCibleConversion(*c, o, df);
    if (t > 1 || (t == 1 && w >= 0)) {
        const std::int64_t fin =
            std::int64_t(TOutilDuree::NombreDUnitesDuProduit(std::uint32_t(w + 1), dureeS, dureeC, 0)) +
            std::int64_t(pjc) * (t - 1) - 1;
        if (fin < 0)
            placeDebut = PlaceSansCorrespondance;
        else
            placeFin = std::uint32_t(fin);
    } else {
        placeDebut = PlaceSansCorrespondance;
    }
    return placeDebut != PlaceSansCorrespondance && placeFin != PlaceSansCorrespondance &&
           placeFin >= placeDebut;
}
