#include "model/ressources/OrdresZEF_RelationPartiesDeClasse.h"

#include "model/ressources/WinPartieDeClasse.h"

#include <cstring>

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationPartiesDeClasse() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleRelationPartiesDeClasse> d(ModuleRelationPartiesDeClasse);
        d.VerifierCreation([](TNetTableEntite<TArticleRelationPartiesDeClasse>& t,
                              const TArticleRelationPartiesDeClasse& a) {
            TNetPartieDeClasse* parties = TablePartieDeClasse(t.Base());
            for (const std::uint32_t p : {a.NumeroPartie1, a.NumeroPartie2})
                if (parties == nullptr || !parties->PartieDeClasseExiste(p))
                    DeclencherErreurParCode(CodePartieDeClasseInexistante, std::int32_t(p));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleRelationPartiesDeClasse>
OrdresRelationPartiesDeClasse(TNetRelationPartiesDeClasse& table) {
    return TOrdresTable<TArticleRelationPartiesDeClasse>(table, ReglesOrdresRelationPartiesDeClasse());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationPartiesDeClasseSurModele(TNetRelationPartiesDeClasse& table,
                                           const TArticleRelationPartiesDeClasse& modele, std::uint8_t mode) {
    return OrdresRelationPartiesDeClasse(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationPartiesDeClasse(TNetRelationPartiesDeClasse& table, std::uint32_t partie1,
                                  std::uint32_t partie2, bool obligatoire, std::uint8_t mode) {
    TArticleRelationPartiesDeClasse a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.NumeroPartie1 = partie1;
    a.NumeroPartie2 = partie2;
    a.Obligatoire = obligatoire;
    return OrdreCreerRelationPartiesDeClasseSurModele(table, a, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierObligatoireRelationPartiesDeClasse(TNetRelationPartiesDeClasse& table, bool obligatoire,
                                                std::uint8_t mode) {
    return OrdresRelationPartiesDeClasse(table).Modifier(&TArticleRelationPartiesDeClasse::Obligatoire,
                                                         obligatoire, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierCreationManuelleRelationPartiesDeClasse(TNetRelationPartiesDeClasse& table,
                                                     bool creationManuelle, std::uint8_t mode) {
    return OrdresRelationPartiesDeClasse(table).Modifier(&TArticleRelationPartiesDeClasse::CreationManuelle,
                                                         creationManuelle, mode);
}

TOrdreLierLesParties::TOrdreLierLesParties(TNetRelationPartiesDeClasse& table, std::uint32_t partie1,
                                           std::uint32_t partie2, bool obligatoire, bool creationManuelle,
                                           std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), partie1_(partie1), partie2_(partie2),
      obligatoire_(obligatoire), creationManuelle_(creationManuelle) {}

IResultat TOrdreLierLesParties::Traiter() {
    if (Echec)
        return std::make_shared<TResultatParCode>(ModuleRelationPartiesDeClasse,
                                                  CodeEntiteReferenceeInexistante, -1);
    TNetPartieDeClasse* parties = TablePartieDeClasse(table_.Base());
    if (partie1_ == partie2_ || parties == nullptr ||
        parties->ClasseDePartieDeClasse(partie1_) != parties->ClasseDePartieDeClasse(partie2_))
        return {};
    IResultatParCode cumul;
    XiGardeCourant garde(*table_.Handle());
    for (const std::pair<std::uint32_t, std::uint32_t>& sens :
         {std::pair{partie1_, partie2_}, std::pair{partie2_, partie1_}}) {
        const std::uint32_t a = sens.first, b = sens.second;
        if (const std::uint32_t n = table_.NumeroRelationPartiesDeClasse(a, b); n != 0) {
            const auto executer = [&](std::unique_ptr<TOrdreDBReseauUnitaire> o) {
                o->SetArticle(n);
                CumulerResultatParCode(o->Executer(), cumul, ModuleRelationPartiesDeClasse,
                                       CodeModificationImpossible, -1);
            };
            executer(OrdreModifierObligatoireRelationPartiesDeClasse(table_, obligatoire_, GetMode()));
            executer(
                OrdreModifierCreationManuelleRelationPartiesDeClasse(table_, creationManuelle_, GetMode()));
        } else {
            TArticleRelationPartiesDeClasse m;
            std::memset(static_cast<void*>(&m), 0, sizeof m);
            m.NumeroPartie1 = a;
            m.NumeroPartie2 = b;
            m.Obligatoire = obligatoire_;
            m.CreationManuelle = creationManuelle_;
            CumulerResultatParCode(
                OrdreCreerRelationPartiesDeClasseSurModele(table_, m, GetMode())->Executer(), cumul,
                ModuleRelationPartiesDeClasse, CodeCreationImpossible, -1);
        }
    }
    return cumul;
}

TOrdreLierLaPartieAuxParties::TOrdreLierLaPartieAuxParties(TNetRelationPartiesDeClasse& table,
                                                           std::uint32_t partie,
                                                           std::vector<std::uint32_t> parties,
                                                           bool obligatoire, bool creationManuelle,
                                                           std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), partie_(partie), parties_(std::move(parties)),
      obligatoire_(obligatoire), creationManuelle_(creationManuelle) {}

IResultat TOrdreLierLaPartieAuxParties::Traiter() {
    IResultatParCode cumul;
    for (const std::uint32_t autre : parties_) {
        TOrdreLierLesParties o(table_, partie_, autre, obligatoire_, creationManuelle_, ModeFaire);
        CumulerResultatParCode(o.Executer(), cumul, ModuleRelationPartiesDeClasse, CodeCreationImpossible,
                               -1);
    }
    return cumul;
}
