#include "model/cours/GestionEleveCours.h"

#include "database/BasesOuvertes.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/OrdresRessourcesCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/eleves/WinGestionEleve.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// The ordinary courses of a resource, each with the weeks of its first relation in it (through the
// resource's index, not a walk of the whole relation table).
std::vector<std::pair<std::uint32_t, TDomaine>>
CoursOrdinairesDeRessource(TNetCours& cours, TNetRelationCoursRessource& relations, TypeGenreRessource genre,
                           std::uint32_t ressource) {
    std::vector<std::pair<std::uint32_t, TDomaine>> resultat;
    std::set<std::uint32_t> vus;
    TArticleRelationCoursRessource r{};
    TArticleCours c{};
    TCardinalDynArray liste;
    ListeRelationsDeRessource(genre, ressource, liste);
    for (std::uint32_t n : liste)
        if (relations.LireArticle(n, r) && cours.LireArticle(r.Cours, c) &&
            c.StatutCours == TypeStatutCours::EnseignementNormal && vus.insert(r.Cours).second)
            resultat.emplace_back(r.Cours, r.DomaineRelation);
    std::sort(resultat.begin(), resultat.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return resultat;
}

// A placed course of the resource, other than C, meets C's places on one of Semaines.
bool RessourceOccupee(TNetCours& cours, TNetRelationCoursRessource& relations, TypeGenreRessource genre,
                      std::uint32_t ressource, std::uint32_t numeroC, std::uint32_t debut, std::uint32_t fin,
                      const TDomaine& semaines) {
    TArticleCours d{};
    for (const auto& [numeroD, domaine] : CoursOrdinairesDeRessource(cours, relations, genre, ressource)) {
        if (numeroD == numeroC || !TCours::LireArticle(numeroD, d) ||
            !EtatCoursPlace(TypeEtatCours(EtatDeCours(numeroD))))
            continue;
        TDomaine communes;
        TDomaine::Intersection(d.DomaineCours, semaines, communes);
        if (TDomaine::NombreSemaines(communes) == 0) continue;
        const std::uint32_t debutD = TCours::PlaceAbsolue(d);
        if (debutD < fin && debut < debutD + d.Duree) return true;
    }
    return false;
}

// Two alternations meet unless one is the A weeks and the other the B weeks.
bool PeriodesCompatibles(TypePeriodeCours a, TypePeriodeCours b) {
    const auto ab = [](TypePeriodeCours x, TypePeriodeCours y) {
        return x == TypePeriodeCours::SemaineA && y == TypePeriodeCours::SemaineB;
    };
    return !ab(a, b) && !ab(b, a);
}

// Another child of C's parent, on the same places of the day in a compatible alternation, has the part.
bool FrereAvecPartie(const TArticleCours& c, std::uint32_t numeroC, std::uint32_t partie,
                     const TDomaine& semaines) {
    const std::uint32_t pere = CoursRacine(numeroC);
    if (pere == 0 || pere == numeroC) return false;
    TListeCours freres;
    TCours::ListeCoursFils(pere, freres);
    TArticleCours f{};
    for (const std::uint32_t frere : freres) {
        if (frere == numeroC || !TCours::LireArticle(frere, f)) continue;
        if (!(f.Place < c.Place + c.Duree && c.Place < f.Place + f.Duree)) continue;
        if (!PeriodesCompatibles(TCours::PeriodeArticle(c), TCours::PeriodeArticle(f))) continue;
        if (EstRessourceDansCoursHorsExclues(TypeGenreRessource::PartieDivision, partie, frere, semaines))
            return true;
    }
    return false;
}

} // namespace

void RetirerGroupesDePartieDuCours(std::uint32_t Cours, std::uint32_t Partie) {
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* relations =
        cours != nullptr ? TableRelationCoursRessource(cours->Base()) : nullptr;
    TNetRelationGroupeComposante* composantes = RelationsGroupeComposanteBaseCourante();
    if (relations == nullptr || relations->Handle() == nullptr || composantes == nullptr || Partie == 0)
        return;
    TListeCours concernes{Cours};
    if (ParenteDeCours(Cours) == std::uint8_t(TypeParenteCours::CoursPere)) {
        TListeCours fils;
        TCours::ListeCoursFils(Cours, fils);
        concernes.insert(concernes.end(), fils.begin(), fils.end());
    }
    const auto domaine = [] {
        TDomaine d{};
        TDomaine::InclureIntervalle(d, 1, 52);
        return d;
    }();
    for (const std::uint32_t c : concernes) {
        std::vector<std::uint32_t> groupes;
        TCardinalDynArray relationsGroupes;
        ListeRelationsDuCoursParGenreSurDomaine(c, TypeGenreRessource::Groupe, domaine, relationsGroupes);
        TArticleRelationCoursRessource r{};
        for (const std::uint32_t n : relationsGroupes)
            if (relations->LireArticle(n, r) &&
                std::find(groupes.begin(), groupes.end(), r.Composante) == groupes.end()) {
                XiGardeCourant garde(*composantes->Handle());
                if (composantes->ChercherRelationGroupeComposante(r.Composante, Partie,
                                                                  TypeGenreRessource::PartieDivision))
                    groupes.push_back(r.Composante);
            }
        if (groupes.empty()) continue;
        // Only the groups go: their other components keep their place in the course.
        TypeRefusMultiple refus;
        ModifierRessourcesCours(TEmploiDuTemps::DeBase(NumeroBaseCourante()), {c}, TypeGenreRessource::Groupe,
                                groupes, {}, domaine, 8, refus);
    }
}

void DeposerCoursEnConflitDeParties(std::uint32_t Partie1, std::uint32_t Partie2, TGestionEleve* Compte) {
    if (Partie1 == Partie2) return;
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* relations =
        cours != nullptr ? TableRelationCoursRessource(cours->Base()) : nullptr;
    if (relations == nullptr || relations->Handle() == nullptr || cours->Handle() == nullptr) return;
    const std::uint32_t classeDeP2 = ClasseDePartieDeClasse(Partie2);
    const bool parPartie =
        !CoursOrdinairesDeRessource(*cours, *relations, TypeGenreRessource::PartieDivision, Partie2).empty();
    TArticleCours c{};
    for (const auto& [numero, relationP1] :
         CoursOrdinairesDeRessource(*cours, *relations, TypeGenreRessource::PartieDivision, Partie1)) {
        if (!TCours::LireArticle(numero, c)) continue;
        TDomaine semainesP1;
        TDomaine::Intersection(relationP1, MasqueDomaine, semainesP1);
        const bool place = EtatCoursPlace(TypeEtatCours(EtatDeCours(numero)));
        bool conflit =
            EstRessourceDansCoursHorsExclues(TypeGenreRessource::PartieDivision, Partie2, numero,
                                             semainesP1) ||
            (c.Parente == TypeParenteCours::CoursFils && FrereAvecPartie(c, numero, Partie2, semainesP1));
        if (!conflit && c.Parente != TypeParenteCours::CoursPere && place) {
            TDomaine semaines;
            TDomaine::Intersection(c.DomaineCours, semainesP1, semaines);
            const std::uint32_t debut = TCours::PlaceAbsolue(c);
            const std::uint32_t fin = debut + c.Duree;
            conflit = parPartie ? RessourceOccupee(*cours, *relations, TypeGenreRessource::PartieDivision,
                                                   Partie2, numero, debut, fin, semaines)
                                : classeDeP2 != 0 &&
                                      RessourceOccupee(*cours, *relations, TypeGenreRessource::Classe,
                                                       classeDeP2, numero, debut, fin, semaines);
        }
        if (!conflit || !place) continue;
        // A child course leaves the grid with its parent, as the course window takes it off; an imposed
        // course is taken off too.
        const std::uint32_t racine = CoursRacine(numero);
        TArticleCours r{};
        if (!TCours::LireArticle(racine, r)) continue;
        const std::uint8_t options = r.Etat == TypeEtatCours::Impose ? 1 : 0;
        TEmploiDuTemps::DeBase(NumeroBaseCourante()).DeposerCours(racine, r.DomaineCours, options);
        // Only a course actually taken off the grid counts as deposited.
        if (!EtatCoursPlace(TypeEtatCours(EtatDeCours(racine))) && Compte != nullptr)
            Compte->CoursDeposes.insert(racine);
    }
}

void EnregistrerCoursGestionEleve() {
    ServicesCoursGestionEleve().RetirerDesGroupesDuCours = RetirerGroupesDePartieDuCours;
    ServicesCoursGestionEleve().DeposerEnConflit = DeposerCoursEnConflitDeParties;
}
