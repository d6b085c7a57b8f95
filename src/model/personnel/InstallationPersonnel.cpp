#include "model/personnel/InstallationPersonnel.h"

#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/ListeCodee.h"
#include "model/personnel/OrdresZEF_InfosProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinFonctionProf.h"
#include "model/personnel/WinGrade.h"
#include "model/personnel/WinInfosProfesseur.h"
#include "model/personnel/WinModaliteAffectation.h"
#include "model/personnel/WinModaliteService.h"
#include "model/personnel/WinNatureSupport.h"

#include <cstring>

namespace {

template <class T> void EnregistrerCreationPersonnel(const char* nom) {
    EnregistrerCreationTable(QString::fromLatin1(nom), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(T::CreerTable(t, v, slot));
    });
}

// A list answers its label and dump by name; its rows are merged by label.
void EnregistrerServicesReferencePersonnel(const QString& nom) {
    EnregistrerServicesTableReference({nom, [](INetBaseTables&) -> std::uint32_t { return 0; },
                                       [nom](INetBaseTables& b, std::uint32_t n) {
                                           auto* t = dynamic_cast<TNetReferencePersonnel*>(b.TableXi(nom));
                                           return t != nullptr ? t->LibelleDe(n) : QString();
                                       },
                                       [nom](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           auto* t = dynamic_cast<TNetReferencePersonnel*>(b.TableXi(nom));
                                           return t != nullptr && t->Handle() != nullptr
                                                      ? t->DumpDe(n, 4, {}, indentation)
                                                      : QString();
                                       }});
    DefinirReglesFusion(nom, TDeclarationReglesFusion().IndexIdentite(2).Construire());
}

std::shared_ptr<const TReglesOrdresTable> ReglesInfosProfesseurDe(TNetTableEntite<TArticleInfosProfesseur>&) {
    return ReglesOrdresInfosProfesseur();
}

// The personal data naming a deleted record of `referencee` lose it (or, for the teacher, go with it),
// through the personal data's own array orders; a list's row is in use while some data names it.
void EnregistrerDependanceInfosProfesseur(const char* referencee,
                                          std::uint32_t TArticleInfosProfesseur::*champ,
                                          EActionDependants action) {
    const QString nom = QString::fromLatin1(referencee);
    EnregistrerRegleDependants(
        nom, RegleChampReference<TArticleInfosProfesseur>(QStringLiteral("INFOSPROFESSEUR"), champ,
                                                          ReglesInfosProfesseurDe, action));
    if (action != EActionDependants::Reinitialiser) return;
    const std::uint32_t decalage = DecalageMembre(champ);
    EnregistrerUtilisationReference(nom, 1, [decalage](INetBaseTables& b, std::uint32_t numero) {
        TNetInfosProfesseur* t = TableInfosProfesseur(b);
        return t != nullptr && !t->ListerDe(decalage, numero).empty();
    });
}

} // namespace

void EnregistrerPersonnel() {
    EnregistrerCreationPersonnel<TNetFonctionProf>("FONCTIONPROF");
    EnregistrerCreationPersonnel<TNetGrade>("GRADE");
    EnregistrerCreationPersonnel<TNetModaliteAffectation>("MODALITEAFFECTATION");
    EnregistrerCreationPersonnel<TNetModaliteService>("MODALITESERVICE");
    EnregistrerCreationPersonnel<TNetNatureSupport>("NATURESUPPORT");
    EnregistrerCreationPersonnel<TNetInfosProfesseur>("INFOSPROFESSEUR");
    for (const char* nom :
         {"FONCTIONPROF", "GRADE", "MODALITEAFFECTATION", "MODALITESERVICE", "NATURESUPPORT"})
        EnregistrerServicesReferencePersonnel(QString::fromLatin1(nom));

    using R = TArticleInfosProfesseur;
    const auto reinitialiser = EActionDependants::Reinitialiser;
    EnregistrerDependanceInfosProfesseur("PROFESSEUR", &R::Professeur, EActionDependants::Supprimer);
    EnregistrerDependanceInfosProfesseur("VILLE", &R::Ville, reinitialiser);
    EnregistrerDependanceInfosProfesseur("PAYS", &R::Pays, reinitialiser);
    EnregistrerDependanceInfosProfesseur("GRADE", &R::Grade, reinitialiser);
    EnregistrerDependanceInfosProfesseur("MODALITEAFFECTATION", &R::ModaliteAffectation, reinitialiser);
    EnregistrerDependanceInfosProfesseur("MODALITESERVICE", &R::ModaliteService, reinitialiser);
    EnregistrerDependanceInfosProfesseur("FONCTIONPROF", &R::FonctionProf, reinitialiser);
    EnregistrerDependanceInfosProfesseur("NATURESUPPORT", &R::NatureSupport, reinitialiser);
    EnregistrerDependanceInfosProfesseur("DISCIPLINE", &R::Discipline, reinitialiser);
    // The teachers of a deleted status.
    EnregistrerRegleDependants(
        QStringLiteral("STATUT"),
        RegleChampReference<TArticleProfesseur>(
            QStringLiteral("PROFESSEUR"), &TArticleProfesseur::Statut,
            [](TNetTableEntite<TArticleProfesseur>&) { return ReglesOrdresProfesseur(); }));
}
