#include "model/ecole/ParametresDemiPensionZEF.h"

#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/DemiPensionMidi.h"
#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RegleAffectationParametres.h"

#include <algorithm>
#include <cstring>

namespace {

// The service a number names, nullptr outside 0 to 3.
template <class D> auto* ServiceDe(D& DemiPension, int Service) {
    const int s = Service & 0x7F;
    return s <= 3 ? &DemiPension.Services[s] : nullptr;
}

template <class F> void Modifier(TypeDemiPension& DemiPension, F&& Changer) {
    AffecterSurModele<TOrdreModifierDemiPensionSurModele>(DemiPension, &TypeInfosBase::DemiPension,
                                                          std::forward<F>(Changer));
}

template <class T>
void AffecterService(TypeDemiPension& D, int Service, T TypeServiceDemiPension::*Champ, T Valeur) {
    const TypeServiceDemiPension* s = ServiceDe(D, Service);
    if (s == nullptr || s->*Champ == Valeur) return;
    Modifier(D, [&](TypeDemiPension& c) { ServiceDe(c, Service)->*Champ = Valeur; });
}

} // namespace

void ServiceDemiPension(const TypeDemiPension& D, int Service, TypeServiceDemiPension& R) {
    const TypeServiceDemiPension* s = ServiceDe(D, Service);
    if (s)
        R = *s;
    else
        R = TypeServiceDemiPension{};
}

std::uint32_t DebutServiceDemiPension(const TypeDemiPension& D, int Service) {
    const auto* s = ServiceDe(D, Service);
    return s ? s->Debut : 0;
}

std::uint32_t FinServiceDemiPension(const TypeDemiPension& D, int Service) {
    const auto* s = ServiceDe(D, Service);
    return s ? s->Fin : 0;
}

std::int32_t MaxClassesServiceDemiPension(const TypeDemiPension& D, int Service) {
    const auto* s = ServiceDe(D, Service);
    return s ? s->MaxClasses : 0;
}

void OccupationServiceDemiPension(const TypeDemiPension& D, int Service, TypeOccupationService& R) {
    R.fill(0);
    if (const auto* s = ServiceDe(D, Service))
        std::copy(std::begin(s->OccupationService), std::end(s->OccupationService), R.begin());
}

bool ServiceDemiPensionActif(const TypeDemiPension& D, int Service) {
    const auto* s = ServiceDe(D, Service);
    return s && s->Actif;
}

void AffecterActive(TypeDemiPension& D, bool V) {
    if (D.Active == std::uint8_t(V)) return;
    if (V && EstChampDeBaseCourante(D, &TypeInfosBase::DemiPension))
        AffecterJourneeContinue(InfosBaseCourante(), false); // may recompute the window first
    Modifier(D, [&](TypeDemiPension& c) { c.Active = V; });
}

void AffecterRepartitionServices(TypeDemiPension& D, bool V) {
    if (D.RepartitionServices == std::uint8_t(V)) return;
    Modifier(D, [&](TypeDemiPension& c) { c.RepartitionServices = V; });
}

void AffecterFinMatinee(TypeDemiPension& D, std::uint32_t V) {
    if (D.FinMatinee == V) return;
    Modifier(D, [&](TypeDemiPension& c) { c.FinMatinee = V; });
}

void AffecterDebutApresMidi(TypeDemiPension& D, std::uint32_t V) {
    if (D.DebutApresMidi == V) return;
    Modifier(D, [&](TypeDemiPension& c) { c.DebutApresMidi = V; });
}

void AffecterDebutServiceDemiPension(TypeDemiPension& D, int Service, std::uint32_t V) {
    AffecterService(D, Service, &TypeServiceDemiPension::Debut, V);
}

void AffecterFinServiceDemiPension(TypeDemiPension& D, int Service, std::uint32_t V) {
    AffecterService(D, Service, &TypeServiceDemiPension::Fin, V);
}

void AffecterMaxClassesServiceDemiPension(TypeDemiPension& D, int Service, std::int32_t V) {
    AffecterService(D, Service, &TypeServiceDemiPension::MaxClasses, V);
}

void AffecterServiceDemiPensionActif(TypeDemiPension& D, int Service, bool V) {
    AffecterService(D, Service, &TypeServiceDemiPension::Actif, std::uint8_t(V));
}

void AffecterOccupationServiceDemiPension(TypeDemiPension& D, int Service, const TypeOccupationService& V) {
    const TypeServiceDemiPension* s = ServiceDe(D, Service);
    if (s == nullptr || std::memcmp(s->OccupationService, V.data(), sizeof s->OccupationService) == 0) return;
    Modifier(D, [&](TypeDemiPension& c) {
        std::copy(V.begin(), V.end(), std::begin(ServiceDe(c, Service)->OccupationService));
    });
}

void ReinitialiserServicesDemiPension(int Slot) {
    TypeInfosBase& I = InfosBaseDeSlot(Slot);
    if (!GrilleHoraireExiste(I)) return;
    TypeDemiPension& D = I.DemiPension;
    AffecterActive(D, false);
    AffecterRepartitionServices(D, false);
    TypeDemiPension nouveau = D;
    for (auto& s : nouveau.Services) {
        s.Debut = nouveau.FinMatinee;
        s.Fin = nouveau.FinMatinee + 1;
        s.MaxClasses = 0;
        s.Actif = 0;
        std::fill(std::begin(s.OccupationService), std::end(s.OccupationService), 0);
    }
    if (std::memcmp(&nouveau, &D, sizeof D) == 0) return;
    Modifier(D, [&](TypeDemiPension& c) { c = nouveau; });
}

void CalculerFenetreMidi(int Slot) {
    TypeInfosBase& I = InfosBaseDeSlot(Slot);
    if (!GrilleHoraireExiste(I)) return;
    if (I.JourneeContinue) {
        AffecterFinMatinee(I.DemiPension, I.PlacesParJour);
        AffecterDebutApresMidi(I.DemiPension, I.PlacesParJour);
    } else {
        const int p = PlaceDeDebutMidi(I, false, 0.5);
        const std::uint32_t fin = std::uint32_t(std::max(0, p));
        AffecterFinMatinee(I.DemiPension, fin);
        AffecterDebutApresMidi(I.DemiPension, fin + I.PlacesParSequence);
    }
    ReinitialiserServicesDemiPension(Slot);
}
