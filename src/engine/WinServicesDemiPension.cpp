#include "engine/WinServicesDemiPension.h"

#include "model/semaines/SemainesPlaces.h"
#include "model/cours/EmploiDuTempsAnnuel.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/ParametresDemiPensionZEF.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinPartieDeClasse.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int NombreServices = 4;

} // namespace

TComptesServicesDemiPension& ComptesServicesDemiPension() {
    static TComptesServicesDemiPension comptes{};
    return comptes;
}

bool ComptageServicesDemiPensionActif() {
    const TypeInfosBase& infos = InfosBaseCourante();
    return infos.DemiPension.Active != 0 &&
           (infos.EquilibrerServicesDemiPension || infos.DemiPension.RepartitionServices != 0);
}

bool EstSurServiceDemiPension(TypeGenreRessource Genre, std::uint32_t Debut, std::uint32_t Ecart) {
    const TypeDemiPension& dp = InfosBaseCourante().DemiPension;
    if (dp.Active == 0) return false;
    if (Genre != TypeGenreRessource::Classe && Genre != TypeGenreRessource::PartieDivision) return false;
    const auto dedans = [&dp](std::uint32_t p) { return p >= dp.FinMatinee && p < dp.DebutApresMidi; };
    return dedans(Debut) || dedans(Debut + Ecart);
}

bool CompterServiceDemiPension(const std::uint32_t* Places, int Semaine, int Jour, bool Ajouter) {
    if (Semaine < 1 || Semaine > 52 || Jour < 0 || Jour > 6) return true;
    const TypeInfosBase& infos = InfosBaseCourante();
    const TypeDemiPension& dp = infos.DemiPension;
    const std::uint32_t fin = std::min<std::uint32_t>(dp.DebutApresMidi, infos.PlacesParJour);
    std::array<std::uint32_t, NombreServices> suite{};
    std::uint8_t possibles = 0;
    for (std::uint32_t p = dp.FinMatinee; p < fin; ++p) {
        const bool occupee = (Places[p] & MasqueOccupantCellule) != 0;
        for (int s = 0; s < NombreServices; ++s) {
            const TypeServiceDemiPension& service = dp.Services[s];
            const bool contient = p >= service.Debut && p < service.Fin;
            suite[std::size_t(s)] = !occupee && contient ? suite[std::size_t(s)] + 1 : 0;
            if (service.Actif != 0 && service.Fin > service.Debut &&
                suite[std::size_t(s)] == service.Fin - service.Debut)
                possibles |= std::uint8_t(1u << s);
        }
    }
    if (std::popcount(possibles) != 1) return true;
    std::int32_t& compte =
        ComptesServicesDemiPension()[std::size_t(std::countr_zero(possibles))][std::size_t(Semaine - 1)]
                                    [std::size_t(Jour)];
    if (Ajouter) {
        ++compte;
        return true;
    }
    if (compte == 0) return false;
    --compte;
    return true;
}

bool CompterClasseServicesDemiPension(std::uint32_t Classe, const TDomaine& Semaines, bool Ajouter) {
    const TypeInfosBase& infos = InfosBaseCourante();
    const std::uint32_t ppj = infos.PlacesParJour;
    const int jours = int(std::min<std::uint32_t>(infos.JoursParSemaine, 7));
    std::uint64_t w = MotDomaine(Semaines) & MotMasqueDomaine;
    if (w == 0 || ppj == 0 || jours == 0) return true;
    TZeFAnnuelRessource annuel(false);
    annuel.Remplir(TypeGenreRessource::Classe, Classe, true, DomaineDeMot(w), 0, false);
    std::vector<std::uint32_t> jour(ppj);
    bool juste = true;
    while (w != 0) {
        const int s = std::countr_zero(w);
        w &= w - 1;
        for (int j = 0; j < jours; ++j) {
            annuel.CopierPlaces(s, std::uint32_t(j), ppj, jour.data());
            juste = CompterServiceDemiPension(jour.data(), s, j, Ajouter) && juste;
        }
    }
    return juste;
}

void ChargerServicesDemiPension() {
    const TypeDemiPension& dp = InfosBaseCourante().DemiPension;
    TComptesServicesDemiPension& comptes = ComptesServicesDemiPension();
    for (int s = 0; s < NombreServices; ++s)
        for (int w = 0; w < 52; ++w)
            for (int d = 0; d < 7; ++d)
                comptes[std::size_t(s)][std::size_t(w)][std::size_t(d)] = dp.Services[s].OccupationService[w * 7 + d];
}

namespace {

TypeOccupationService BlocDeService(int Service) {
    const TComptesServicesDemiPension& comptes = ComptesServicesDemiPension();
    TypeOccupationService bloc{};
    for (int w = 0; w < 52; ++w)
        for (int d = 0; d < 7; ++d)
            bloc[std::size_t(w * 7 + d)] = comptes[std::size_t(Service)][std::size_t(w)][std::size_t(d)];
    return bloc;
}

} // namespace

void StockerServicesDemiPension() {
    TypeDemiPension& dp = InfosBaseCourante().DemiPension;
    for (int s = 0; s < NombreServices; ++s)
        AffecterOccupationServiceDemiPension(dp, s, BlocDeService(s));
}

bool RecalculerServicesDemiPension(bool ComparerSeulement) {
    if (!ComptageServicesDemiPensionActif()) return true;
    for (auto& service : ComptesServicesDemiPension())
        for (auto& semaine : service)
            semaine.fill(0);
    if (TNetClasse* classes = ClassesBaseCourante(); classes != nullptr && classes->Handle() != nullptr)
        for (const std::uint32_t c : classes->Handle()->XiListerNumeros(0))
            CompterClasseServicesDemiPension(c, MasqueDomaine, true);
    if (!ComparerSeulement) {
        StockerServicesDemiPension();
        return true;
    }
    const TypeDemiPension& dp = InfosBaseCourante().DemiPension;
    for (int s = 0; s < NombreServices; ++s) {
        const TypeOccupationService bloc = BlocDeService(s);
        if (!std::equal(bloc.begin(), bloc.end(), std::begin(dp.Services[s].OccupationService))) return false;
    }
    return true;
}

std::vector<std::uint32_t> ClassesServicesDemiPensionDuCours(std::uint32_t Cours, const TDomaine& Domaine) {
    std::vector<std::uint32_t> classes;
    std::vector<std::uint32_t> cours{Cours};
    TListeCours fils;
    TCours::ListeCoursFils(Cours, fils);
    cours.insert(cours.end(), fils.begin(), fils.end());
    for (const std::uint32_t c : cours)
        ParcourirRessourcesDuCours(
            c,
            [&classes](TVisiteRessourceDuCours& v) {
                // A group brings its classes and class parts: their days change with it.
                TGenreRessourceEtNumeroDynArray ressources{{quint8(v.GenreRessource), v.Composante}};
                if (v.GenreRessource == TypeGenreRessource::Groupe)
                    ListerRessourcesLiees(v.GenreRessource, v.Composante, true, true, false, false, ressources);
                for (const TGenreRessourceEtNumero& r : ressources) {
                    std::uint32_t classe = 0;
                    if (TypeGenreRessource(r.Genre) == TypeGenreRessource::Classe)
                        classe = r.Numero;
                    else if (TypeGenreRessource(r.Genre) == TypeGenreRessource::PartieDivision)
                        classe = ClasseDePartieDeClasse(r.Numero);
                    if (classe != 0 && std::find(classes.begin(), classes.end(), classe) == classes.end())
                        classes.push_back(classe);
                }
                return false;
            },
            nullptr, TOptionsParcoursRelations{}, Domaine);
    return classes;
}
