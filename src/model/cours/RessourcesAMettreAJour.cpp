#include "model/cours/RessourcesAMettreAJour.h"

#include "core/Dictionnaire.h"
#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ressources/ParcoursRessourcesLiees.h"

#include <algorithm>

namespace {

struct TEtatRessourcesAMettreAJour {
    TypeIndicesParGenreRessource Ensembles;
    TSurRessourceMiseAJour SurRessourceMiseAJour;
    TypeChaineCourte20 Libelle{};
};

TEtatRessourcesAMettreAJour& EtatRAMAJ() {
    static TEtatRessourcesAMettreAJour etat;
    return etat;
}

std::vector<std::uint32_t>* EnsembleRAMAJ(TypeGenreRessource genre) {
    if (!EstGenreRessource(genre)) return nullptr;
    return &EtatRAMAJ().Ensembles[std::size_t(genre)];
}

std::uint32_t CouranteRAMAJ(TypeGenreRessource genre) {
    TNetXi* table = HandleDeRessource(genre);
    return table != nullptr && table->Handle() != nullptr ? table->Handle()->XiNumeroCourant() : 0;
}

bool AjouterLieeRAMAJ(TypeParcoursRessource& r) {
    AjouterRessourceAMettreAJour(r.Genre, r.Numero);
    return false;
}

} // namespace

void InitialiserRessourcesAMettreAJour(TSurRessourceMiseAJour SurRessourceMiseAJour) {
    TEtatRessourcesAMettreAJour& e = EtatRAMAJ();
    for (auto& s : e.Ensembles)
        s.clear();
    e.SurRessourceMiseAJour = std::move(SurRessourceMiseAJour);
    e.Libelle = Traduire(QStringLiteral("WinRessourceMettreAJour"));
}

void FinaliserRessourcesAMettreAJour() {
    TEtatRessourcesAMettreAJour& e = EtatRAMAJ();
    for (auto& s : e.Ensembles)
        std::vector<std::uint32_t>().swap(s);
}

const TypeIndicesParGenreRessource& RessourcesAMettreAJour() {
    return EtatRAMAJ().Ensembles;
}

const TypeChaineCourte20& LibelleRessourceAMettreAJour() {
    return EtatRAMAJ().Libelle;
}

void AjouterRessourceAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero) {
    std::vector<std::uint32_t>* s = EnsembleRAMAJ(Genre);
    if (s == nullptr || Numero == 0) return;
    const auto it = std::lower_bound(s->begin(), s->end(), Numero);
    if (it == s->end() || *it != Numero) s->insert(it, Numero);
}

void AjouterRessourceCouranteAMettreAJour(TypeGenreRessource Genre) {
    AjouterRessourceAMettreAJour(Genre, CouranteRAMAJ(Genre));
}

void AjouterRessourcesAMettreAJour(const TypeIndicesParGenreRessource& Ressources) {
    for (std::size_t g = 0; g < Ressources.size(); ++g)
        for (std::uint32_t n : Ressources[g])
            AjouterRessourceAMettreAJour(TypeGenreRessource(g), n);
}

void AjouterRessourcesDuCoursAMettreAJour(std::uint32_t Cours) {
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    TArticleCours a;
    if (cours == nullptr || relations == nullptr || !cours->LireArticle(Cours, a)) return;
    const std::uint64_t semaines = TMethodesDomaine::DomaineVersEntier(a.DomainePotentiel) &
                                   TMethodesDomaine::DomaineVersEntier(MasqueDomaine);
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if ((TMethodesDomaine::DomaineVersEntier(r.DomaineRelation) & semaines) != 0)
            AjouterRessourceAMettreAJour(r.GenreRessource, r.Composante);
        return false;
    });
}

void AjouterRessourcesDuCoursCourantAMettreAJour() {
    TNetCours* cours = CoursBaseCourante();
    if (cours != nullptr && cours->Handle() != nullptr)
        AjouterRessourcesDuCoursAMettreAJour(cours->Handle()->XiNumeroCourant());
}

void AjouterToutesRessourcesDuGenreAMettreAJour(TypeGenreRessource Genre) {
    TNetXi* table = HandleDeRessource(Genre);
    if (table == nullptr || table->Handle() == nullptr) return;
    for (std::uint32_t n : table->Handle()->XiListerNumeros(0))
        AjouterRessourceAMettreAJour(Genre, n);
}

void AjouterToutesRessourcesAMettreAJour() {
    for (std::uint8_t g = 0; g <= std::uint8_t(TypeGenreRessource::Salle); ++g)
        AjouterToutesRessourcesDuGenreAMettreAJour(TypeGenreRessource(g));
}

void AjouterRessourcesLieesAMettreAJour(TypeGenreRessource Genre, bool Avec) {
    AjouterRessourcesLieesDeAMettreAJour(Genre, CouranteRAMAJ(Genre), Avec);
}

void AjouterRessourcesLieesDeAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero, bool Avec) {
    ParcourirRessourcesLieesDe(Genre, Numero, &AjouterLieeRAMAJ, nullptr, true, true,
                               Genre == TypeGenreRessource::PartieDivision || Avec,
                               Genre == TypeGenreRessource::Classe || Avec);
}

void RetirerRessourceCouranteAMettreAJour(TypeGenreRessource Genre) {
    std::vector<std::uint32_t>* s = EnsembleRAMAJ(Genre);
    const std::uint32_t n = CouranteRAMAJ(Genre);
    if (s == nullptr || n == 0) return;
    const auto it = std::lower_bound(s->begin(), s->end(), n);
    if (it != s->end() && *it == n) s->erase(it);
}

bool RetirerRessourceAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero) {
    std::vector<std::uint32_t>* s = EnsembleRAMAJ(Genre);
    if (s == nullptr || Numero == 0) return false;
    const auto it = std::lower_bound(s->begin(), s->end(), Numero);
    if (it == s->end() || *it != Numero) return false;
    s->erase(it);
    // Copied: the routine may install another one.
    const TSurRessourceMiseAJour routine = EtatRAMAJ().SurRessourceMiseAJour;
    if (routine) routine(Genre, Numero);
    return true;
}

void RetirerRessourceSiExisteAMettreAJour(TypeGenreRessource Genre, std::uint32_t Numero) {
    if (RessourceExiste(Genre, Numero)) RetirerRessourceAMettreAJour(Genre, Numero);
}

void RetirerRessourceCouranteEtSignalerAMettreAJour(TypeGenreRessource Genre) {
    RetirerRessourceAMettreAJour(Genre, CouranteRAMAJ(Genre));
}

void EnregistrerRessourcesAMettreAJour() {
    InitialiserRessourcesAMettreAJour();
    SignalementRessourceDeRelation() = [](INetBaseTables& base, TypeGenreRessource genre,
                                          std::uint32_t ressource, const TDomaine&) {
        // The sets belong to the current base: another slot's changes are its own business.
        if (base.NumeroSlot() == NumeroBaseCourante()) AjouterRessourceAMettreAJour(genre, ressource);
    };
}
