#include "model/ecole/DependantsReferentiels.h"

#include "model/cours/EmploiDuTemps.h"

#include "database/ModificationChamp.h"
#include "database/RegistreDependants.h"
#include "model/ecole/OrdresZEF_Calendrier.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinClasse.h"
#include "model/eleves/OrdresZEF_ResponsableGEP.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/previsionnel/OrdresZEF_MEF.h"

namespace {

TModificationClasse NiveauDeClasseSansGroupes(std::uint32_t niveau) {
    return ModificationNiveauClasse(niveau, false);
}

} // namespace

void EnregistrerReglesDependantsReferentiels() {
    constexpr auto reinitialiser = EActionDependants::Reinitialiser;
    const QString civilite = QStringLiteral("CIVILITE");
    EnregistrerRegleDependants(
        civilite, RegleChampReference<TArticleProfesseur>(
                      QStringLiteral("PROFESSEUR"), &TArticleProfesseur::Civilite,
                      [](TNetTableEntite<TArticleProfesseur>&) { return ReglesOrdresProfesseur(); },
                      reinitialiser, RangCiviliteProfesseurs));
    EnregistrerRegleDependants(
        civilite, RegleChampReference<TArticleResponsableGEP>(
                      QStringLiteral("RESPONSABLEGEP"), &TArticleResponsableGEP::Civilite,
                      [](TNetTableEntite<TArticleResponsableGEP>&) { return ReglesOrdresResponsableGEP(); },
                      reinitialiser, RangCiviliteResponsablesGEP));

    const QString niveau = QStringLiteral("NIVEAU");
    EnregistrerRegleDependants(niveau, RegleChampReference<TArticleMEF>(
                                           QStringLiteral("MEF"), &TArticleMEF::Niveau,
                                           [](TNetTableEntite<TArticleMEF>&) { return ReglesOrdresMEF(); },
                                           reinitialiser, RangNiveauMEF));
    EnregistrerRegleDependants(
        niveau,
        RegleChampReferenceDirecte(QStringLiteral("GROUPE"), QStringLiteral("Niveau"), RangNiveauGroupes));
    EnregistrerRegleDependants(QStringLiteral("CALENDRIER"),
                               RegleChampCoursParEmploiDuTemps(&TArticleCours::Calendrier,
                                                               QStringLiteral("Calendrier"), ModuleCalendrier,
                                                               RangCalendrierCours));
    TDependantsChamps<TNetClasse, TModificationClasse>(QStringLiteral("CLASSE"))
        .Reference("NIVEAU", "Niveau", &TArticleClasse::Niveau, RangNiveauClasses, NiveauDeClasseSansGroupes)
        .Reference("CALENDRIER", "Calendrier", &TArticleClasse::Calendrier, RangCalendrierClasses,
                   ModificationCalendrierClasse)
        .Enregistrer();
}
