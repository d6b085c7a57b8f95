#include "engine/ContraintesOperationsValeurs.h"

#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

void InterdirePlagesValeurs(TJeuDeContraintesCours& Jeu, TValeursPlaces& Valeurs, const TDomaine& Domaine,
                            std::uint32_t Premiere, std::uint32_t Derniere, TypeDiagnostic Diagnostic,
                            bool ParRessource, std::uint32_t Duree, std::uint32_t Genant, bool SaufDebut) {
    const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
    const std::uint32_t n = Valeurs.NombreDePlaces();
    if (w == 0 || n == 0 || Premiere > Derniere || Premiere >= n) return;
    if (Derniere >= n) Derniere = n - 1;
    const TDomaine d = DomaineDeMot(w);
    // Starts before Premiere reach it only from its own day; those that would run off the end of a day
    // are already refused by the values' initialisation.
    const std::uint32_t debut = Valeurs.PremierDebut(Premiere, Duree);
    for (std::uint32_t s = debut; s <= Derniere; ++s) {
        if (SaufDebut && s == Premiere) continue;
        Jeu.Refuser(Valeurs, d, s, Diagnostic, ParRessource, Genant);
    }
}

void InterdireSemainePlagesValeurs(TJeuDeContraintesCours& Jeu, TValeursPlaces& Valeurs, int Semaine,
                                   std::uint32_t Premiere, std::uint32_t Derniere, TypeDiagnostic Diagnostic,
                                   bool ParRessource, std::uint32_t Duree) {
    if (Semaine < 1 || Semaine > 52) return;
    InterdirePlagesValeurs(Jeu, Valeurs, DomaineDeMot(std::uint64_t(1) << Semaine), Premiere, Derniere,
                           Diagnostic, ParRessource, Duree);
}

void InterdirePlaceValeurs(TJeuDeContraintesCours& Jeu, TValeursPlaces& Valeurs, const TDomaine& Domaine,
                           std::uint32_t Place, bool ParRessource, TypeDiagnostic Diagnostic,
                           std::uint32_t Duree) {
    InterdirePlagesValeurs(Jeu, Valeurs, Domaine, Place, Place, Diagnostic, ParRessource, Duree);
}

void AjouterValeurValeurs(TValeursPlaces& Valeurs, const TDomaine& Domaine, std::uint32_t Place,
                          TypeDiagnostic Diagnostic, std::int32_t Valeur, std::uint32_t Duree) {
    const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
    if (w == 0 || Place >= Valeurs.NombreDePlaces()) return;
    const TDomaine d = DomaineDeMot(w);
    for (std::uint32_t s = Valeurs.PremierDebut(Place, Duree); s <= Place; ++s)
        Valeurs.AjouterValeurDomaineRaison(d, s, Valeur, int(Diagnostic));
}
