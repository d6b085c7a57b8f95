#include "model/ressources/OrdresZEF_RelationSalles.h"

#include "model/calendrier/WinDisponibilite.h"

#include <cstring>

namespace {

class TOrdreCreerRelationSallesSurModele : public TOrdreCreerArticleSurModele {
public:
    TOrdreCreerRelationSallesSurModele(TNetRelationSalles& table, const TArticleRelationSalles& modele,
                                       std::uint8_t mode)
        : TOrdreCreerArticleSurModele(table, ReglesOrdresRelationSalles(),
                                      QByteArray(reinterpret_cast<const char*>(&modele), int(sizeof modele)),
                                      mode),
          salle_(modele.Salle), relations_(table) {}

protected:
    IResultat Traiter() override {
        IResultat r = TOrdreCreerArticleSurModele::Traiter();
        if (EstEchec(r) || GetMode() == ModeVerifier || GetArticleCree() == 0) return r;
        TNetDisponibilite* dispos = TableDisponibilite(relations_.Base());
        if (dispos == nullptr) return r;
        const std::vector<std::uint32_t> propres =
            dispos->DisponibilitesDArticle(TypeGenreArticleDispo::GA_Salle, salle_);
        if (propres.empty()) return r;
        TArrayOfNumero tableau(false, false);
        tableau.AjouterTableau(propres);
        IResultatParCode cumul;
        CumulerResultatParCode(
            OrdreSupprimerTableauDeDisponibilites(*dispos, &tableau, GetMode())->Executer(), cumul,
            ModuleRelationSalles, CodeDisponibilitesMembreNonSupprimees, std::int32_t(salle_));
        return cumul ? IResultat(cumul) : r;
    }

private:
    std::uint32_t salle_;
    TNetRelationSalles& relations_;
};

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationSalles() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleRelationSalles> d(ModuleRelationSalles);
        d.VerifierCreation([](TNetTableEntite<TArticleRelationSalles>& t, const TArticleRelationSalles& a) {
            TNetSalle* salles = TableSalle(t.Base());
            const auto valide = [&](std::uint32_t salle) {
                return salles != nullptr && salles->SalleExiste(salle) && !salles->EstSalleVide(salle);
            };
            if (!valide(a.Groupe))
                DeclencherErreurParCode(CodeGroupeDeRelationInvalide, std::int32_t(a.Groupe));
            if (!valide(a.Salle)) DeclencherErreurParCode(CodeSalleDeRelationInvalide, std::int32_t(a.Salle));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleRelationSalles> OrdresRelationSalles(TNetRelationSalles& table) {
    return TOrdresTable<TArticleRelationSalles>(table, ReglesOrdresRelationSalles());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationSallesSurModele(TNetRelationSalles& table, const TArticleRelationSalles& modele,
                                  std::uint8_t mode) {
    return std::make_unique<TOrdreCreerRelationSallesSurModele>(table, modele, mode);
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationSalles(TNetRelationSalles& table, std::uint32_t groupe, std::uint32_t salle,
                         std::uint32_t priorite, std::uint8_t mode) {
    TArticleRelationSalles a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.Groupe = groupe;
    a.Salle = salle;
    a.Priorite = priorite;
    return OrdreCreerRelationSallesSurModele(table, a, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierPrioriteSalleRelationSalle(TNetRelationSalles& table,
                                                                                std::uint32_t priorite,
                                                                                std::uint8_t mode) {
    return OrdresRelationSalles(table).Modifier(&TArticleRelationSalles::Priorite, priorite, mode);
}

TOrdreSupprimerRelationSalles::TOrdreSupprimerRelationSalles(TNetRelationSalles& table, bool,
                                                             std::uint8_t mode)
    : TOrdreSupprimerArticle(table, ReglesOrdresRelationSalles(), mode), relations_(table) {}

IResultat TOrdreSupprimerRelationSalles::Traiter() {
    IResultatParCode cumul;
    if (GetMode() != ModeVerifier && relations_.Handle() != nullptr) {
        const std::uint32_t numero =
            GetArticle() != 0 ? GetArticle() : relations_.Handle()->XiNumeroCourant();
        TArticleRelationSalles a;
        TNetDisponibilite* dispos = TableDisponibilite(relations_.Base());
        if (dispos != nullptr && relations_.LireArticle(numero, a)) {
            TOrdreCopierDisponibilitesArticle copie(*dispos, TypeGenreArticleDispo::GA_Salle, a.Groupe,
                                                    a.Salle, GetMode());
            CumulerResultat(copie.Executer(), cumul);
        }
    }
    IResultat r = TOrdreSupprimerArticle::Traiter();
    if (!cumul) return r;
    CumulerResultat(r, cumul);
    return cumul;
}

TOrdreSupprimerTableauDeRelationsSalles::TOrdreSupprimerTableauDeRelationsSalles(TNetRelationSalles& table,
                                                                                 TArrayOfNumero* relations,
                                                                                 std::uint8_t mode)
    : TOrdreTableauUnitaire(
          relations, table, ModuleRelationSalles, CodeSuppressionImpossible,
          [&table](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerRelationSalles>(table, false, m);
          },
          mode) {}

TOrdreMiseAJourPrioriteTableauRelationsSalles::TOrdreMiseAJourPrioriteTableauRelationsSalles(
    TNetRelationSalles& table, std::vector<std::uint32_t> relations, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), relations_(std::move(relations)) {}

IResultat TOrdreMiseAJourPrioriteTableauRelationsSalles::Traiter() {
    IResultatParCode cumul;
    for (std::size_t i = 0; i < relations_.size(); ++i) {
        TArticleRelationSalles a;
        const std::uint32_t priorite = std::uint32_t(i) + 1;
        if (table_.LireArticle(relations_[i], a) && a.Priorite == priorite) continue;
        auto o = OrdreModifierPrioriteSalleRelationSalle(table_, priorite, GetMode());
        o->SetArticle(relations_[i]);
        CumulerResultat(o->Executer(), cumul);
    }
    return cumul;
}

TOrdreRaccrochementGroupeTableauRelationsSalles::TOrdreRaccrochementGroupeTableauRelationsSalles(
    TNetRelationSalles& table, std::vector<std::uint32_t> relations, std::uint32_t groupe,
    std::uint32_t prioriteMax, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), relations_(std::move(relations)), groupe_(groupe),
      prioriteMax_(prioriteMax) {}

IResultat TOrdreRaccrochementGroupeTableauRelationsSalles::Traiter() {
    IResultatParCode cumul;
    for (std::size_t i = 0; i < relations_.size(); ++i) {
        TArticleRelationSalles a;
        if (!table_.LireArticle(relations_[i], a)) {
            CumulerResultat(std::make_shared<TResultatParCode>(ModuleRelationSalles, CodeElementInexistant,
                                                               std::int32_t(relations_[i])),
                            cumul);
            continue;
        }
        TOrdreSupprimerRelationSalles suppression(table_, false, GetMode());
        suppression.SetArticle(relations_[i]);
        if (!CumulerResultat(suppression.Executer(), cumul)) continue;
        if (GetMode() == ModeVerifier) continue;
        CumulerResultat(
            OrdreCreerRelationSalles(table_, groupe_, a.Salle, prioriteMax_ + std::uint32_t(i) + 1, GetMode())
                ->Executer(),
            cumul);
    }
    return cumul;
}
