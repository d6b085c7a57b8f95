#include "model/ressources/AnalyseRessourcesCours.h"

#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"

#include <algorithm>

namespace {

std::uint32_t ClasseDePartieAnalyse(TXi* parties, std::uint32_t partie) {
    TArticlePartieDeClasse a;
    return parties != nullptr && parties->XiLireDans(partie, &a) ? a.Classe : 0;
}

void CouvrirClasseAnalyse(TXi* parties, std::uint32_t classe, TypeIndicesParGenreRessource& ensembles) {
    auto& classes = ensembles[std::size_t(TypeGenreRessource::Classe)];
    auto& tenues = ensembles[std::size_t(TypeGenreRessource::PartieDivision)];
    if (const auto p = std::lower_bound(classes.begin(), classes.end(), classe);
        p == classes.end() || *p != classe)
        classes.insert(p, classe);
    std::erase_if(tenues,
                  [&](std::uint32_t partie) { return ClasseDePartieAnalyse(parties, partie) == classe; });
}

} // namespace

void AjouterClasseOuPartieAuxEnsembles(std::uint32_t ressource, TypeGenreRessource genre,
                                       TypeIndicesParGenreRessource& ensembles) {
    const int slot = NumeroBaseCourante();
    TNetPartieDeClasse* tableParties = TableDeSlot(HandlesPartieDeClasse, slot);
    TXi* parties = tableParties != nullptr ? tableParties->Handle() : nullptr;
    if (genre != TypeGenreRessource::PartieDivision) {
        CouvrirClasseAnalyse(parties, ressource, ensembles);
        return;
    }
    const auto& classes = ensembles[std::size_t(TypeGenreRessource::Classe)];
    auto& tenues = ensembles[std::size_t(TypeGenreRessource::PartieDivision)];
    const std::uint32_t classe = ClasseDePartieAnalyse(parties, ressource);
    if (!std::binary_search(classes.begin(), classes.end(), classe)) {
        TNetRelationPartiesDeClasse* relations = TableDeSlot(HandlesRelationPartiesDeClasse, slot);
        TXi* xi = relations != nullptr ? relations->Handle() : nullptr;
        const bool liee =
            xi != nullptr && std::any_of(tenues.begin(), tenues.end(), [&](std::uint32_t tenue) {
                TArticleRelationPartiesDeClasse cle{};
                cle.NumeroPartie1 = tenue;
                cle.NumeroPartie2 = ressource;
                return xi->XiNumeroCle(2, &cle) != 0;
            });
        if (liee) {
            CouvrirClasseAnalyse(parties, classe, ensembles);
            return;
        }
    }
    if (const auto p = std::lower_bound(tenues.begin(), tenues.end(), ressource);
        p == tenues.end() || *p != ressource)
        tenues.insert(p, ressource);
}
