#include "model/ressources/UtilisationsClasse.h"

#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinPrioriteRessourceGroupeDeSalles.h"
#include "model/ressources/WinRelationAssouplissementMatiereRessource.h"
#include "model/ressources/WinRelationClasseMatiere.h"
#include "model/ressources/WinRelationRessourceEleve.h"

namespace {

// The table when the base has it open.
template <class T> T* Ouverte(T* table) {
    return table != nullptr && table->Handle() != nullptr ? table : nullptr;
}

constexpr auto Classe = TypeGenreRessource::Classe;

} // namespace

void EnregistrerUtilisationsClasse() {
    TServicesParcoursClasses& s = ServicesParcoursClasses();
    s.Utilisations[1] = [](INetBaseTables& base, std::uint32_t classe) {
        auto* t = Ouverte(TableContrainteMatiereClasse(base));
        return t != nullptr && !t->ContraintesClasse(classe).empty();
    };
    s.Utilisations[2] = [](INetBaseTables& base, std::uint32_t classe) {
        auto* t = Ouverte(TableDisponibilite(base));
        return t != nullptr && !t->DisponibilitesDArticle(TypeGenreArticleDispo::GA_Classe, classe).empty();
    };
    s.Utilisations[3] = [](INetBaseTables& base, std::uint32_t classe) {
        auto* t = Ouverte(TablePartieDeClasse(base));
        return t != nullptr && !t->ListerPartiesDeClasse(classe).empty();
    };
    s.Utilisations[4] = [](INetBaseTables& base, std::uint32_t classe) {
        auto* t = Ouverte(TablePartition(base));
        return t != nullptr && !t->ListerPartitionsDeClasse(classe).empty();
    };
    s.Utilisations[6] = [](INetBaseTables& base, std::uint32_t classe) {
        auto* t = Ouverte(TableRelationAssouplissement(base));
        return t != nullptr && !t->ListerRelationsAssouplissementRessource(std::uint8_t(Classe), classe).empty();
    };
    s.Utilisations[7] = [](INetBaseTables& base, std::uint32_t classe) {
        auto* t = Ouverte(TableRelationClasseMatiere(base));
        return t != nullptr && !t->RelationsDeClasse(classe).empty();
    };
    s.Utilisations[13] = [](INetBaseTables& base, std::uint32_t classe) {
        auto* t = Ouverte(TableRelationRessourceEleve(base));
        return t != nullptr && !t->ListerRelationsDeRessource(Classe, classe).empty();
    };
    s.Utilisations[18] = [](INetBaseTables& base, std::uint32_t classe) {
        auto* t = Ouverte(TablePrioriteRessourceGroupeDeSalles(base));
        return t != nullptr && !t->PrioritesDeRessource(Classe, classe).empty();
    };
    s.Utilisations[19] = [](INetBaseTables& base, std::uint32_t classe) {
        auto* t = Ouverte(TableModificationRessource(base));
        return t != nullptr && !t->ModificationsDeRessource(std::uint8_t(Classe), classe).empty();
    };
    // A class changing calendar loses the availabilities the new calendar no longer covers.
    s.DisponibilitesDependent = [](INetBaseTables& base, std::uint32_t classe, std::uint32_t calendrier) {
        auto* t = Ouverte(TableDisponibilite(base));
        if (t == nullptr) return false;
        for (const std::uint32_t n : t->DisponibilitesDArticle(TypeGenreArticleDispo::GA_Classe, classe))
            if (EstAEffacerPourCalendrier(*t, t->LireDisponibilite(n), calendrier)) return true;
        return false;
    };
    // The calendar of rank 1, not merely the first one created.
    s.CalendrierDeRang1 = [](INetBaseTables& base) -> std::uint32_t {
        auto* t = Ouverte(TableCalendrier(base));
        return t != nullptr ? t->NumeroDeCalendrierParRang(1) : 0;
    };
}
