#include "engine/WinCousinsReclasser.h"

#include "core/ServicesApplication.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCours.h"
#include "engine/WinEvaluationCours.h"
#include "model/calendrier/DomainesCours.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinModificationRessource.h"

#include <memory>

namespace wincousinsreclasser {

class TServiceReclasser : public TServiceCorvane {
public:
    TServiceReclasser() : TServiceCorvane(QStringLiteral("WinCousinsReclasser")) {}

protected:
    void* Traiter() override {
        if (ReclasserCoursEnAttente()) Activer(false);
        return nullptr;
    }
};

std::unique_ptr<TServiceReclasser>& Service() {
    static std::unique_ptr<TServiceReclasser> service;
    return service;
}

void Signaler() {
    if (Service() && CoursAReclasser().Nombre() != 0 && !Service()->EstActif()) Service()->Activer(true);
}

void Ajouter(const TArticleCours& Article, std::uint32_t Numero) {
    if (Article.StatutCours != TypeStatutCours::EnseignementNormal) return;
    CoursAReclasser().Ajouter(Article.Parente == TypeParenteCours::CoursFils && Article.CoursPere != 0
                                  ? Article.CoursPere
                                  : Numero);
    Signaler();
}

} // namespace wincousinsreclasser

EnsembleCardinal& CoursAReclasser() {
    static EnsembleCardinal cours;
    return cours;
}

void ViderCoursAReclasser() {
    CoursAReclasser() = EnsembleCardinal{};
}

void AjouterCoursCourantAReclasser() {
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return;
    const std::uint32_t numero = cours->Handle()->XiNumeroCourant();
    if (numero == 0 || !cours->CoursExiste(numero)) return;
    wincousinsreclasser::Ajouter(cours->Courant(), numero);
}

void AjouterCoursAReclasserParNumero(std::uint32_t Cours) {
    TArticleCours a{};
    if (TCours::LireArticle(Cours, a)) wincousinsreclasser::Ajouter(a, Cours);
}

void AjouterCoursDeRessourceAReclasser(TypeGenreRessource Genre, std::uint32_t Ressource,
                                       const TDomaine& Domaine) {
    ParcourirRessourcesLieesDeAvecDomaine(
        Genre, Ressource, nullptr, true, false, false, true, [&Domaine](TypeParcoursRessource& r) {
            TCardinalDynArray relations;
            ListeRelationsDeRessourceSurDomaine(r.Genre, r.Numero, Domaine, relations);
            TNetRelationCoursRessource* liens = RelationsCoursRessourceBaseCourante();
            for (const std::uint32_t n : relations) {
                TArticleRelationCoursRessource a{};
                if (liens != nullptr && liens->LireArticle(n, a)) AjouterCoursAReclasserParNumero(a.Cours);
            }
            return false;
        });
}

void AjouterCoursDeRessourcesLieesAReclasser(TypeGenreRessource Genre, const TDomaine& Domaine) {
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    TNetXi* table = base != nullptr ? TableRessourceEx(*base, std::uint8_t(Genre)) : nullptr;
    if (table == nullptr || table->Handle() == nullptr) return;
    const std::uint32_t numero = table->Handle()->XiNumeroCourant();
    if (numero != 0) AjouterCoursDeRessourceAReclasser(Genre, numero, Domaine);
}

void ReclasserCousins() {
    TNetCours* cours = CoursBaseCourante();
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    if (cours == nullptr || cours->Handle() == nullptr || base == nullptr) return;
    const std::uint32_t numero = cours->Handle()->XiNumeroCourant();
    if (numero == 0 || !cours->CoursExiste(numero)) return;
    XiGardeCourant garde(*cours->Handle());
    const TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    const TDomaine semaines = DomaineEffectifDeCoursDans(*base, numero, DomaineAnneeScolaireDeBase(*base),
                                                         jeu == nullptr || jeu->CoursComplexesEnBloc(), true);
    TArticleCours a = cours->Courant();
    TypeEvaluationCours R{};
    if (a.Parente != TypeParenteCours::CoursPere || !a.CoursFilsVolatiles) {
        EvaluerPlacementParDefaut(numero, semaines, R);
        AffecterPlacesLibres(numero, R.NbPlacesLibres);
        return;
    }
    // Evaluated as a plain parent: its sessions stay where they are for this evaluation.
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(NumeroBaseCourante());
    struct TRemise {
        TAccesEmploiDuTemps& Acces;
        std::uint32_t Cours;
        ~TRemise() {
            TArticleCours b{};
            if (!TCours::LireArticle(Cours, b)) return;
            b.CoursFilsVolatiles = true;
            ModifierCoursAcces(Acces, Cours, b);
        }
    } remise{acces, numero};
    a.CoursFilsVolatiles = false;
    if (EstEchec(ModifierCoursAcces(acces, numero, a))) return;
    EvaluerPlacementParDefaut(numero, semaines, R);
    AffecterPlacesLibres(numero, R.NbPlacesLibres);
}

bool ReclasserCoursEnAttente() {
    TNetCours* cours = CoursBaseCourante();
    while (CoursAReclasser().Nombre() != 0) {
        if (TServicesApplication::BudgetEpuise()) return false;
        const std::uint32_t numero = CoursAReclasser().Element(0);
        CoursAReclasser().Supprimer(numero);
        if (cours == nullptr || cours->Handle() == nullptr || !cours->CoursExiste(numero)) continue;
        XiGardeCourant garde(*cours->Handle());
        cours->Handle()->XiLire(numero);
        ReclasserCousins();
    }
    return true;
}

void EnregistrerCousinsReclasser() {
    ViderCoursAReclasser();
    if (!wincousinsreclasser::Service()) {
        wincousinsreclasser::Service() = std::make_unique<wincousinsreclasser::TServiceReclasser>();
        TServicesApplication::Enregistrer(wincousinsreclasser::Service().get(), 0, false, 2);
    }
}
