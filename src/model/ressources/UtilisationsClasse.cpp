#include "model/ressources/UtilisationsClasse.h"

#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinCalendrier.h"

namespace {

// The table when the base has it open.
template <class T> T* Ouverte(T* table) {
    return table != nullptr && table->Handle() != nullptr ? table : nullptr;
}

} // namespace

void EnregistrerUtilisationsClasse() {
    TServicesParcoursClasses& s = ServicesParcoursClasses();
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
