#include "engine/OrdresZEF_Violation.h"

#include "core/MetaInfo.h"
#include "engine/WinGestionViolation.h"
#include "model/cours/DeclarationsEmploiDuTemps.h"
#include "model/cours/WinViolation.h"

TServicesOrdresViolation& ServicesOrdresViolation() {
    static TServicesOrdresViolation services;
    return services;
}

// ---- Activation ----

void TOrdreActiverViolations::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireEntier(F, std::uint32_t(Mode));
}

void TOrdreActiverViolations::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    Mode = std::int32_t(LireEntier(F));
}

IResultat TOrdreActiverViolations::Traiter() {
    TGestionViolationsBase* gestion = G_Violations();
    if (gestion == nullptr) return std::make_shared<TErreurArticleInexistant>();
    const bool actif = gestion->EstActif();
    switch (Mode) {
    case 0:
        if (!actif) gestion->Activer(true);
        return {};
    case 1:
        if (actif) gestion->Activer(false);
        return {};
    case 2:
        // A rebuild starts from nothing: off, then on again (which records every course again).
        gestion->Activer(false);
        gestion->Activer(true);
        return {};
    default:
        return std::make_shared<TErreurArgumentsInvalides>();
    }
}

// ---- Update ----

void TOrdreMettreAJourViolations::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
    EcrireDomaine(F, Domaine);
    EcrireEntier(F, std::uint32_t(Place));
}

void TOrdreMettreAJourViolations::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireCours(F, Cours);
    Domaine = LireDomaine(F);
    Place = std::int32_t(LireEntier(F));
}

IResultat TOrdreMettreAJourViolations::Traiter() {
    TGestionViolationsBase* gestion = G_Violations();
    if (gestion == nullptr || !gestion->EstActif()) return std::make_shared<TErreurOperationRefusee>();
    if (Cours.size() >= 2 && Place != -1) return std::make_shared<TErreurArgumentsInvalides>();
    TDomaine semaines{};
    TDomaine::Intersection(Domaine, MasqueDomaine, semaines);
    if (TDomaine::NombreSemaines(semaines) == 0 || Cours.empty()) return {};
    if (ServicesOrdresViolation().MettreAJour) ServicesOrdresViolation().MettreAJour(Cours, semaines, Place);
    return {};
}

// ---- Deletions ----

void TOrdreSupprimerViolation::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    const TNetViolation* t = ViolationDeSlot(NumeroBase());
    std::uint32_t ident = 0;
    if (t == nullptr || Violation == 0 || !t->IdentDeNumero(Violation, ident)) ident = 0;
    EcrireEntier(F, ident);
}

void TOrdreSupprimerViolation::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    const std::uint32_t ident = LireEntier(F);
    const TNetViolation* t = ViolationDeSlot(NumeroBase());
    Violation = 0;
    if (t == nullptr || ident == 0 || !t->NumeroDIdent(ident, Violation)) Violation = 0;
}

IResultat TOrdreSupprimerViolation::Traiter() {
    const TNetViolation* t = ViolationDeSlot(NumeroBase());
    if (t == nullptr || Violation == 0 || !t->Handle()->XiExiste(Violation))
        return std::make_shared<TErreurArticleInexistant>();
    return SupprimerViolationAcces(Acces(), Violation);
}

void TOrdreSupprimerRelationViolationCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    const TNetRelationViolationCours* t = RelationViolationCoursDeSlot(NumeroBase());
    std::uint32_t ident = 0;
    if (t == nullptr || Relation == 0 || !t->IdentDeNumero(Relation, ident)) ident = 0;
    EcrireEntier(F, ident);
}

void TOrdreSupprimerRelationViolationCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    const std::uint32_t ident = LireEntier(F);
    const TNetRelationViolationCours* t = RelationViolationCoursDeSlot(NumeroBase());
    Relation = 0;
    if (t == nullptr || ident == 0 || !t->NumeroDIdent(ident, Relation)) Relation = 0;
}

IResultat TOrdreSupprimerRelationViolationCours::Traiter() {
    const TNetRelationViolationCours* t = RelationViolationCoursDeSlot(NumeroBase());
    if (t == nullptr || Relation == 0 || !t->Handle()->XiExiste(Relation))
        return std::make_shared<TErreurArticleInexistant>();
    return SupprimerRelationViolationCoursAcces(Acces(), Relation);
}

// ---- Registration ----

namespace ordreszefviolation {

template <class O> void DeclarerOrdreViolation(const char* nom, std::function<std::unique_ptr<O>()> vide) {
    TSingletonMetaInfo::Instance().DeclarerClasse(QString::fromLatin1(nom).toUpper(), typeid(TOrdreSerialisable<O>),
                                                  [vide] {
                                                      return std::unique_ptr<TObjetSerialisable>(
                                                          new TOrdreSerialisable<O>(vide()));
                                                  });
}

} // namespace ordreszefviolation

void EnregistrerOrdresViolation() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    using namespace ordreszefviolation;
    DeclarerOrdreViolation<TOrdreActiverViolations>(
        "TOrdreActiverViolations", [] { return std::make_unique<TOrdreActiverViolations>(0, 0); });
    DeclarerOrdreViolation<TOrdreMettreAJourViolations>("TOrdreMettreAJourViolations", [] {
        return std::make_unique<TOrdreMettreAJourViolations>(0, std::vector<std::uint32_t>{}, TDomaine{}, -1);
    });
    DeclarerOrdreViolation<TOrdreSupprimerViolation>(
        "TOrdreSupprimerViolation", [] { return std::make_unique<TOrdreSupprimerViolation>(0, 0); });
    DeclarerOrdreViolation<TOrdreSupprimerRelationViolationCours>(
        "TOrdreSupprimerRelationViolationCours", [] { return std::make_unique<TOrdreSupprimerRelationViolationCours>(0, 0); });
}
