#include "engine/WinViolationPotentielle.h"

#include "database/BasesOuvertes.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/semaines/GenantsParPlace.h"

#include <algorithm>
#include <array>

namespace winviolationpotentielle {

std::array<TCreateurViolation, NombreTypesDiagnostic>& ClassesViolations() {
    static std::array<TCreateurViolation, NombreTypesDiagnostic> classes{};
    return classes;
}

bool DomaineVide(const TDomaine& d) {
    TDomaine v{};
    TDomaine::Intersection(d, MasqueDomaine, v);
    return TDomaine::NombreSemaines(v) == 0;
}

} // namespace winviolationpotentielle

TViolationPotentielle::TViolationPotentielle(const TypeIdentiteViolation& Identite)
    : GenreRessource(Identite.GenreRessource & 0xFF), Ressource(Identite.Ressource),
      PremierJour(Identite.PremierJour), DernierJour(Identite.DernierJour), Portee(Identite.Portee),
      Diagnostic(Identite.Diagnostic), Source(Identite.Source), Domaine(Identite.Domaine),
      PlaceLimite(Identite.PlaceLimite), Depassement(Identite.Depassement), PremierePlace(Identite.PremierePlace),
      NbPlaces(Identite.NbPlaces) {}

TViolationPotentielle::~TViolationPotentielle() = default;

TypeCleViolation TViolationPotentielle::Cle() const {
    TypeCleViolation c{};
    c.GenreRessource = GenreRessource;
    c.Ressource = Ressource;
    c.PremierJour = PremierJour;
    c.DernierJour = DernierJour;
    c.Portee = Portee;
    c.Diagnostic = Diagnostic & 0xFF;
    c.Source = Source;
    return c;
}

bool TViolationPotentielle::EstEgale(const TViolationPotentielle& Autre) const {
    return ClesViolationEgales(Cle(), Autre.Cle());
}

int TViolationPotentielle::NombrePlacesCommunes(std::uint32_t Place, std::uint32_t Duree) const {
    if (!IntervallesSeChevauchent(Place, Duree, PremierePlace, NbPlaces)) return 0;
    if (Place < PremierePlace)
        return int(std::min<std::uint64_t>(NbPlaces, std::uint64_t(Place) + Duree - PremierePlace));
    return int(std::min<std::uint64_t>(Duree, std::uint64_t(PremierePlace) + NbPlaces - Place));
}

bool TViolationPotentielle::ConcerneRessource(std::uint8_t Kind, TypeGenreRessource Genre,
                                              std::uint32_t Numero) const {
    if (Kind != std::uint8_t(Diagnostic)) return false;
    bool trouve = false;
    ParcourirRessourcesLieesDeAvecDomaine(TypeGenreRessource(GenreRessource), Ressource, nullptr, true, true, false,
                                          false, [&](TypeParcoursRessource& r) {
                                              trouve = r.Genre == Genre && r.Numero == Numero;
                                              return trouve;
                                          });
    return trouve;
}

TDomaine TViolationPotentielle::DomaineRessource(TypeGenreRessource Genre, std::uint32_t Numero,
                                                 const TDomaine& Semaines) {
    TDomaine uni{};
    ParcourirRessourcesLieesDe(Genre, Numero, UnirDomaineRessource, &uni, true, true, false, false);
    TDomaine r{};
    TDomaine::Intersection(Semaines, uni, r);
    TDomaine::Intersection(r, MasqueDomaine, r);
    return r;
}

bool TViolationPotentielle::Evaluer(TypeContexteContribution& Essai, std::uint32_t& Objet,
                                    TypeEvaluationViolation& Resultat) {
    Resultat = TypeEvaluationViolation{};
    Objet = 0;
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr) return false;
    const TArticleCours c = cours->Courant();
    if (!Essai.DepuisValeurs) Essai.Place = PlaceAbsolueCoursCourant();
    const std::uint32_t duree = c.Duree;
    if (IntervallesSeChevauchent(Essai.Place, duree, PremierePlace, NbPlaces)) {
        TDomaine w = DomaineRessource(TypeGenreRessource(GenreRessource), Ressource, Domaine);
        if (Essai.DepuisValeurs) {
            TDomaine frequence{};
            DomaineFrequence(InfosBaseCourante(), FrequenceDePeriodeCours(Essai.Periode), frequence);
            TDomaine::Intersection(w, c.DomainePotentiel, w);
            TDomaine::Intersection(w, frequence, w);
        } else {
            TDomaine::Intersection(w, c.DomaineCours, w);
        }
        Resultat.Semaines = w;
    }
    if (winviolationpotentielle::DomaineVide(Resultat.Semaines)) return false;
    int nombre = NombrePlacesCommunes(Essai.Place, duree);
    if (Portee == 3 && PlaceLimite < PlacesSemaineViolation() &&
        IntervallesSeChevauchent(Essai.Place, duree, PlaceLimite, Depassement))
        nombre = 2 * nombre - 1;
    Resultat.Detail[0] = std::uint8_t(nombre);
    return true;
}

void EnregistrerClasseViolation(TypeDiagnostics Diagnostics, TCreateurViolation Classe) {
    for (int k = 0; k < NombreTypesDiagnostic; ++k)
        if ((Diagnostics >> k) & 1u) winviolationpotentielle::ClassesViolations()[std::size_t(k)] = Classe;
}

void ViderClassesViolations() {
    winviolationpotentielle::ClassesViolations().fill(nullptr);
}

std::unique_ptr<TViolationPotentielle> CreerViolationPotentielle(const TypeIdentiteViolation& Identite) {
    // A kind outside the enumeration (a damaged record) gets the plain class.
    if (Identite.Diagnostic < NombreTypesDiagnostic)
        if (const TCreateurViolation& creer = winviolationpotentielle::ClassesViolations()[Identite.Diagnostic])
            return creer(Identite);
    return std::make_unique<TViolationPotentielle>(Identite);
}

std::uint32_t PlacesSemaineViolation() {
    const TypeInfosBase& infos = InfosBaseCourante();
    return infos.PlacesParSemaine;
}
