#include "model/calendrier/ConversionsBases.h"

#include "core/Arithmetique.h"
#include "database/BasesOuvertes.h"
#include "model/calendrier/OutilDuree.h"
#include "model/ecole/InfosBase.h"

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
    const TypeDuree ecart = TypeDuree(s->DureePlace) * double(place % s->PlacesParJour);
    const int jourC = int((s->PremierJourSemaine + std::uint32_t(jourS) + 7 - c->PremierJourSemaine) % 7);
    const std::int64_t p = std::int64_t(Div(ecart, TypeDuree(c->DureePlace))) +
                           std::int64_t(decalagePlaces) * std::int64_t(c->PlacesParSequence);
    const int rang = RangOuvreDeJour(baseCible, jourC);
    if (rang < 0 || p < 0 || p >= std::int64_t(c->PlacesParJour)) return nonPlace;
    return std::uint32_t(rang) * c->PlacesParJour + std::uint32_t(p);
}

int ConvertirDureeEntreBases(std::uint32_t nombrePlaces, int baseSource, int baseCible) {
    const TypeInfosBase* s = InfosConversion(baseSource);
    const TypeInfosBase* c = InfosConversion(baseCible);
    if (s == nullptr || c == nullptr) return 0;
    return TOutilDuree::Diviser(TypeDuree(s->DureePlace) * double(nombrePlaces), TypeDuree(c->DureePlace));
}
