#include "model/eleves/InstallationFamilles.h"

#include "database/TablesBase.h"
#include "model/eleves/AccesEleves.h"
#include "model/eleves/OrdresZEF_Responsable.h"
#include "model/eleves/OrdresZEF_ResponsablesEleve.h"
#include "model/eleves/WinRelationMatiereEleve.h"
#include "model/eleves/WinRelationProfessionSituation.h"
#include "model/eleves/WinResponsable.h"
#include "model/eleves/WinResponsablesEleve.h"

namespace {

// What the student table asks of its options and of its responsibles, from the current base's tables.
void InstallerAccesElevesFamilles() {
    TServicesAccesEleves& s = ServicesAccesEleves();
    s.RelationsMatieres = [](std::uint32_t Eleve, int GenreAnnee) {
        TNetRelationMatiereEleve* t = RelationsMatiereEleveBaseCourante();
        if (t == nullptr || t->Handle() == nullptr || GenreAnnee < 0 || GenreAnnee >= 8)
            return std::vector<std::uint32_t>{};
        return t->ListerRelationsMatiereEleveDEleve(Eleve, std::uint8_t(1u << GenreAnnee));
    };
    s.AResponsables = [](std::uint32_t Eleve) {
        TNetResponsablesEleve* t = ResponsablesEleveBaseCourante();
        TArticleResponsablesEleve lien{};
        return t != nullptr && t->Handle() != nullptr && t->NumeroEtLienDEleve(Eleve, lien) != 0;
    };
    // The links naming the responsible first, then those naming him second, in that order.
    s.ElevesDeResponsable = [](std::uint32_t Responsable) {
        std::vector<std::uint32_t> eleves;
        TNetResponsablesEleve* t = ResponsablesEleveBaseCourante();
        if (t == nullptr || t->Handle() == nullptr) return eleves;
        std::vector<std::uint32_t> liens;
        t->ListerLiensDeResponsable(liens, Responsable);
        TArticleResponsablesEleve lien{};
        for (const std::uint32_t n : liens)
            if (t->LireArticle(n, lien)) eleves.push_back(lien.Eleve);
        return eleves;
    };
    s.ResponsableCourant = []() -> std::uint32_t {
        TNetResponsable* t = ResponsablesBaseCourante();
        return t != nullptr && t->Handle() != nullptr ? t->Handle()->XiNumeroCourant() : 0;
    };
}

} // namespace

void EnregistrerFamillesEleves() {
    InstallerAccesElevesFamilles();
    EnregistrerCreationTable(
        QStringLiteral("RESPONSABLE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetResponsable::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("LIENPARENTE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetLienParente::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("RESPONSABLESELEVE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetResponsablesEleve::CreerTable(t, v, slot));
        });
    EnregistrerServicesResponsable();
    EnregistrerServicesResponsablesEleve();
    EnregistrerReglesDependantsResponsable();
    EnregistrerReglesDependantsResponsablesEleve();
    // The students' options.
    EnregistrerRelationMatiereEleve();
    // The pairs of a profession and a situation.
    EnregistrerRelationProfessionSituation();
}
