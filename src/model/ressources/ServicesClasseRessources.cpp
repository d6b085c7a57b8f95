#include "model/ressources/ServicesClasseRessources.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/OrdreReseau.h"
#include "database/OrdresTable.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

template <class T> T* TableServicesClasse(THandlesTable<T>& Handles) {
    return TableDeSlot(Handles, NumeroBaseCourante());
}

// The groups of which the class or one of its parts is a component, each once, in number order.
std::vector<std::uint32_t> GroupesDeClasseEtDeSesParties(std::uint32_t Classe) {
    TNetRelationGroupeComposante* composantes = TableServicesClasse(HandlesRelationGroupeComposante);
    if (composantes == nullptr) return {};
    std::vector<std::uint32_t> groupes = composantes->GroupesDeComposante(TypeGenreRessource::Classe, Classe);
    if (TNetPartieDeClasse* parties = TableServicesClasse(HandlesPartieDeClasse))
        for (std::uint32_t p : parties->ListerPartiesDeClasse(Classe))
            for (std::uint32_t g : composantes->GroupesDeComposante(TypeGenreRessource::PartieDivision, p))
                groupes.push_back(g);
    std::sort(groupes.begin(), groupes.end());
    groupes.erase(std::unique(groupes.begin(), groupes.end()), groupes.end());
    return groupes;
}

} // namespace

IResultat RemplacerComposanteDansGroupes(TypeGenreRessource genreAvant, std::uint32_t avant,
                                         TypeGenreRessource genreApres, std::uint32_t apres) {
    TNetRelationGroupeComposante* composantes = TableServicesClasse(HandlesRelationGroupeComposante);
    if (composantes == nullptr) return {};
    const TOrdresTable<TArticleRelationGroupeComposante> ordres(*composantes,
                                                                std::make_shared<TReglesOrdresTable>());
    std::vector<std::uint32_t> remplacees;
    for (std::uint32_t n : composantes->TousLesNumeros()) {
        const TArticleRelationGroupeComposante r = composantes->Article(n);
        if (r.GenreComposante == std::uint8_t(genreAvant) && r.NumeroComposante == avant)
            remplacees.push_back(n);
    }
    for (std::uint32_t n : remplacees) {
        TArticleRelationGroupeComposante nouvelle = composantes->Article(n);
        ExecuterSurArticle(ordres.Supprimer(ModeFaire), n);
        nouvelle.Ident = 0;
        nouvelle.GenreComposante = std::uint8_t(genreApres);
        nouvelle.NumeroComposante = apres;
        ExecuterEtLiberer(ordres.CreerSurModele(nouvelle, ModeFaire));
    }
    return {};
}

IResultat ReporterCoursNormauxSurRessource(TypeGenreRessource genreAvant, std::uint32_t avant,
                                           TypeGenreRessource genreApres, std::uint32_t apres) {
    TNetRelationCoursRessource* relations = TableServicesClasse(HandlesRelationCoursRessource);
    TNetCours* cours = TableServicesClasse(HandlesCours);
    if (relations == nullptr || cours == nullptr) return {};
    std::vector<std::uint32_t> aReporter;
    relations->ParcourirRelationsDeRessource(
        genreAvant, avant, [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
            if (cours->Handle()->XiExiste(r.Cours) &&
                cours->Article(r.Cours).StatutCours == TypeStatutCours::EnseignementNormal)
                aReporter.push_back(n);
            return false;
        });
    // Rewritten in place inside the caller's transaction, which journals and announces it.
    for (std::uint32_t n : aReporter) {
        TArticleRelationCoursRessource r = relations->Article(n);
        r.GenreRessource = genreApres;
        r.Composante = apres;
        if (const IResultat e = relations->ModifierArticle(n, r); EstEchec(e)) return e;
    }
    return {};
}

namespace {

class TPartiesPourClasse : public IPartiesPourClasse {
public:
    std::uint32_t ClasseDePartition(std::uint32_t partition) override {
        TNetPartition* partitions = TableServicesClasse(HandlesPartition);
        if (partitions == nullptr || partition == 0 || !partitions->Handle()->XiExiste(partition)) return 0;
        return partitions->Article(partition).Classe;
    }

    IResultat DefaireCorrespondancesGEP(std::uint32_t classe) override {
        TNetPartieDeClasse* parties = TableServicesClasse(HandlesPartieDeClasse);
        const std::vector<std::uint32_t> partiesDeClasse =
            parties != nullptr ? parties->ListerPartiesDeClasse(classe) : std::vector<std::uint32_t>();
        // The groups holding the class or one of its parts lose their GEP group.
        TNetGroupe* groupes = TableServicesClasse(HandlesGroupe);
        if (groupes != nullptr) {
            const TOrdresTable<TArticleGroupe> ordres(*groupes, std::make_shared<TReglesOrdresTable>());
            for (std::uint32_t g : GroupesDeClasseEtDeSesParties(classe))
                if (groupes->Handle()->XiExiste(g) && groupes->Article(g).GroupeGEP != 0)
                    ExecuterSurArticle(
                        ordres.Modifier(&TArticleGroupe::GroupeGEP, std::uint32_t(0), ModeFaire), g);
        }
        // The class and its parts lose their GEP division.
        TNetClasse* classes = TableServicesClasse(HandlesClasse);
        if (classes != nullptr && classes->ClasseExiste(classe) && classes->Article(classe).DivisionGEP != 0)
            ExecuterSurArticle(std::make_unique<TOrdreModifierClasse>(
                                   *classes, ModificationDivisionGEPClasse(0u), ModeFaire),
                               classe);
        if (parties != nullptr) {
            const TOrdresTable<TArticlePartieDeClasse> ordres(*parties, ReglesOrdresPartieDeClasse());
            for (std::uint32_t p : partiesDeClasse) {
                if (parties->Article(p).DivisionGEP == 0) continue;
                ExecuterSurArticle(
                    ordres.Modifier(&TArticlePartieDeClasse::DivisionGEP, std::uint32_t(0), ModeFaire), p);
                ExecuterSurArticle(OrdreModifierNomDivisionGEPPartieDeClasse(*parties, QString(), ModeFaire),
                                   p);
            }
        }
        return {};
    }

    std::uint32_t CreerPartie(std::uint32_t classe, std::uint32_t partition, const QString& nom,
                              std::uint32_t effectif, std::uint32_t divisionGEP,
                              const QString& nomDivisionGEP, IResultat& erreur) override {
        TNetPartieDeClasse* parties = TableServicesClasse(HandlesPartieDeClasse);
        if (parties == nullptr) return 0;
        TArticlePartieDeClasse modele{};
        TNetPartieDeClasse::InitialiserArticlePartieDeClasse(modele);
        modele.Nom = nom;
        modele.Effectif = effectif;
        modele.Classe = classe;
        modele.Partition = partition;
        modele.DivisionGEP = divisionGEP;
        modele.NomDivisionGEP = nomDivisionGEP;
        auto ordre = std::make_unique<TOrdreCreerPartieDeClasseSurModele>(*parties, modele, ModeFaire);
        erreur = ordre->Executer();
        if (EstEchec(erreur)) return 0;
        const std::uint32_t partie = ordre->GetArticleCree();
        if (partie != 0) parties->Handle()->XiLire(partie);
        return partie;
    }

    IResultat RemplacerClasseDansGroupes(std::uint32_t classe, std::uint32_t partie) override {
        return RemplacerComposanteDansGroupes(TypeGenreRessource::Classe, classe,
                                              TypeGenreRessource::PartieDivision, partie);
    }

    IResultat ReporterCoursSurPartie(std::uint32_t classe, std::uint32_t partie) override {
        return ReporterCoursNormauxSurRessource(TypeGenreRessource::Classe, classe,
                                                TypeGenreRessource::PartieDivision, partie);
    }

    bool LierAuxAutresParties() override { return false; }

    IResultat LierPartieAuxParties(std::uint32_t partie, std::uint32_t classe,
                                   std::uint32_t partition) override {
        TNetPartieDeClasse* parties = TableServicesClasse(HandlesPartieDeClasse);
        const TLiaisonPartieAuxParties& lier = LiaisonPartieAuxParties();
        if (parties == nullptr || !lier) return {};
        return lier(*parties, partie, parties->ListerPartiesDeClasseHorsPartition(classe, partition),
                    ModeFaire);
    }
};

// The groups of the class and of its parts whose level was Ancien take Nouveau, each through the
// group table's field order.
IResultat RepercuterNiveauClasseSurGroupes(TNetClasse&, std::uint32_t Classe, std::uint32_t Ancien,
                                           std::uint32_t Nouveau) {
    TNetGroupe* groupes = TableServicesClasse(HandlesGroupe);
    if (groupes == nullptr || Ancien == Nouveau) return {};
    const TOrdresTable<TArticleGroupe> ordres(*groupes, std::make_shared<TReglesOrdresTable>());
    for (std::uint32_t g : GroupesDeClasseEtDeSesParties(Classe))
        if (groupes->Handle()->XiExiste(g) && groupes->Article(g).Niveau == Ancien)
            ExecuterSurArticle(ordres.Modifier(&TArticleGroupe::Niveau, Nouveau, ModeFaire), g);
    return {};
}

// After the GEP division of a class changed, when the base's data come from STS-WEB and the own
// establishment is private: every group of the class or of one of its parts whose contract breaks the
// contract rule takes the contract its classes' GEP divisions agree on.
IResultat MettreAJourContratGroupesDeClasse(TNetClasse&, std::uint32_t Classe) {
    TNetEtablissement* etablissements = TableServicesClasse(HandlesEtablissement);
    if (etablissements == nullptr || !etablissements->ChercherEtablissementPrincipal()) return {};
    const TArticleEtablissement propre = etablissements->Courant();
    if (propre.OrigineConstruction != 2 || propre.Statut != 1) return {};
    TNetGroupe* groupes = TableServicesClasse(HandlesGroupe);
    if (groupes == nullptr) return {};
    const TOrdresTable<TArticleGroupe> ordres(*groupes, std::make_shared<TReglesOrdresTable>());
    for (std::uint32_t g : GroupesDeClasseEtDeSesParties(Classe)) {
        if (!groupes->Handle()->XiLire(g)) continue;
        std::uint32_t attendu = 0;
        if (!groupes->ContratGroupeCoherent(attendu) && groupes->Article(g).Contrat != attendu)
            ExecuterSurArticle(ordres.Modifier(&TArticleGroupe::Contrat, attendu, ModeFaire), g);
    }
    return {};
}

} // namespace

void EnregistrerServicesClasseRessources() {
    ServicesOrdresClasse().MettreAJourContratGroupeDeClasse = MettreAJourContratGroupesDeClasse;
    ServicesOrdresClasse().RepercuterNiveauSurGroupes = RepercuterNiveauClasseSurGroupes;
    ServicesOrdresClasse().Parties = std::make_shared<TPartiesPourClasse>();
}
