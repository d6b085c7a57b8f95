#include "model/ressources/AnalyseRessourcesCours.h"

#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/cours/ConversionPrecisionsAvant14.h"
#include "model/cours/NomsRessources.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/PrecisionsCoursComplexe.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/RessourcesAMettreAJour.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <algorithm>
#include <map>
#include <set>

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

// ---- Groups and components in courses ----

namespace {

bool RencontreSemainesAnalyse(const TDomaine& relation, const TDomaine& semaines) {
    TDomaine commun{};
    TDomaine::Intersection(relation, semaines, commun);
    TDomaine::Intersection(commun, MasqueDomaine, commun);
    return TDomaine::NombreSemaines(commun) > 0;
}

// The groups of `groupes` the course has on those weeks (ascending, once).
std::vector<std::uint32_t> GroupesDuCoursParmiAnalyse(TNetRelationCoursRessource& relations,
                                                      std::uint32_t cours,
                                                      const std::vector<std::uint32_t>& groupes,
                                                      const TDomaine& semaines) {
    std::vector<std::uint32_t> trouves;
    relations.ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
        if (a.GenreRessource == TypeGenreRessource::Groupe &&
            RencontreSemainesAnalyse(a.DomaineRelation, semaines) &&
            std::find(groupes.begin(), groupes.end(), a.Composante) != groupes.end() &&
            std::find(trouves.begin(), trouves.end(), a.Composante) == trouves.end())
            trouves.push_back(a.Composante);
        return false;
    });
    std::sort(trouves.begin(), trouves.end());
    return trouves;
}

std::uint32_t ParentDeCoursAnalyse(TNetCours& table, std::uint32_t cours) {
    TArticleCours a{};
    return table.LireArticle(cours, a) && a.Parente == TypeParenteCours::CoursFils ? a.CoursPere : 0;
}

} // namespace

std::uint8_t ComposanteAtteinteParGroupe(TypeGenreRessource genre, std::uint32_t ressource,
                                         const std::vector<std::uint32_t>& cours, std::uint32_t& groupe,
                                         const TDomaine& semaines) {
    groupe = 0;
    if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::PartieDivision)
        return ComposantePresenteDirectement;
    TNetBase* base = NetBaseCourante();
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    TNetRelationGroupeComposante* composantes =
        base != nullptr ? TableRelationGroupeComposante(*base) : nullptr;
    if (relations == nullptr) return 0;
    const std::vector<std::uint32_t> groupesDeRessource =
        composantes != nullptr ? composantes->GroupesDeComposante(genre, ressource)
                               : std::vector<std::uint32_t>{};
    std::uint8_t resultat = 0;
    bool ambigu = false;
    for (const std::uint32_t c : cours) {
        bool presente = false;
        relations->ParcourirRelationsDeCours(c, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
            presente = a.GenreRessource == genre && a.Composante == ressource &&
                       RencontreSemainesAnalyse(a.DomaineRelation, semaines);
            return presente;
        });
        if (!presente) continue;
        const std::vector<std::uint32_t> via =
            GroupesDuCoursParmiAnalyse(*relations, c, groupesDeRessource, semaines);
        if (via.empty()) {
            resultat |= ComposantePresenteDirectement;
            ambigu = true;
        } else {
            resultat |= ComposanteAtteinteParUnGroupe;
            if (via.size() > 1 || (groupe != 0 && groupe != via.front()))
                ambigu = true;
            else if (groupe == 0)
                groupe = via.front();
        }
        if (resultat == (ComposantePresenteDirectement | ComposanteAtteinteParUnGroupe)) break;
    }
    if (ambigu) groupe = 0;
    return resultat;
}

bool EstComposanteAtteinteParGroupe(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                                    const TDomaine& semaines) {
    std::uint32_t groupe = 0;
    return (ComposanteAtteinteParGroupe(genre, ressource, {cours}, groupe, semaines) &
            ComposanteAtteinteParUnGroupe) != 0;
}

void RelationsAtteintesParGroupe(std::uint32_t cours, TypeGenreRessource genre,
                                 std::vector<std::uint32_t>& indices, const TDomaine& semaines) {
    if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::PartieDivision) return;
    TNetBase* base = NetBaseCourante();
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    TNetRelationGroupeComposante* composantes =
        base != nullptr ? TableRelationGroupeComposante(*base) : nullptr;
    if (relations == nullptr || composantes == nullptr) return;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates;
    relations->ParcourirRelationsDeCours(
        cours, [&](std::uint32_t n, const TArticleRelationCoursRessource& a) {
            if (a.GenreRessource == genre && RencontreSemainesAnalyse(a.DomaineRelation, semaines))
                candidates.emplace_back(n, a.Composante);
            return false;
        });
    for (const auto& [relation, ressource] : candidates) {
        const std::vector<std::uint32_t> groupes = composantes->GroupesDeComposante(genre, ressource);
        if (groupes.empty() || GroupesDuCoursParmiAnalyse(*relations, cours, groupes, semaines).empty())
            continue;
        if (const auto p = std::lower_bound(indices.begin(), indices.end(), relation);
            p == indices.end() || *p != relation)
            indices.insert(p, relation);
    }
}

void RessourcesDuCoursSansComposantesDeGroupes(std::uint32_t cours,
                                               TypeIndicesParGenreRessource& ressources) {
    for (auto& r : ressources)
        r.clear();
    TNetBase* base = NetBaseCourante();
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    TNetCours* tableCours = base != nullptr ? TableCours(*base) : nullptr;
    if (relations == nullptr || tableCours == nullptr) return;
    const auto ajouter = [&](TypeGenreRessource genre, std::uint32_t ressource) {
        if (std::size_t(genre) >= ressources.size()) return;
        auto& v = ressources[std::size_t(genre)];
        if (const auto p = std::lower_bound(v.begin(), v.end(), ressource); p == v.end() || *p != ressource)
            v.insert(p, ressource);
    };
    relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
        ajouter(a.GenreRessource, a.Composante);
        return false;
    });
    if (const std::uint32_t pere = ParentDeCoursAnalyse(*tableCours, cours); pere != 0)
        relations->ParcourirRelationsDeCours(pere,
                                             [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
                                                 if (a.GenreRessource == TypeGenreRessource::Groupe)
                                                     ajouter(a.GenreRessource, a.Composante);
                                                 return false;
                                             });
    TNetRelationGroupeComposante* composantes = TableRelationGroupeComposante(*base);
    if (composantes == nullptr) return;
    for (const std::uint32_t g : ressources[std::size_t(TypeGenreRessource::Groupe)]) {
        const TypeIndicesParGenreRessource c = composantes->EnsemblesComposantesDeGroupe(g);
        for (const TypeGenreRessource genre :
             {TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision}) {
            auto& v = ressources[std::size_t(genre)];
            const auto& retirees = c[std::size_t(genre)];
            std::erase_if(
                v, [&](std::uint32_t x) { return std::binary_search(retirees.begin(), retirees.end(), x); });
        }
    }
}

std::uint8_t GenresPresentsDansCours(const std::vector<std::uint32_t>& cours) {
    std::uint8_t genres = 0;
    TypeIndicesParGenreRessource r;
    for (const std::uint32_t c : cours) {
        RessourcesDuCoursSansComposantesDeGroupes(c, r);
        for (std::size_t k = 0; k < r.size(); ++k)
            if (!r[k].empty()) genres |= std::uint8_t(1u << k);
    }
    return genres;
}

// ---- Subjects of a course ----

std::uint32_t MatiereConcerneeParRessource(std::uint32_t cours, TypeGenreRessource genre,
                                           std::uint32_t ressource, const TDomaine& semaines) {
    TNetBase* base = NetBaseCourante();
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    TNetMatiere* matieres = base != nullptr ? TableMatiere(*base) : nullptr;
    if (relations == nullptr) return 0;
    const std::uint32_t vide = matieres != nullptr ? matieres->NumeroMatiereVide() : 0;
    std::uint32_t matiere = 0;
    relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
        if (a.GenreRessource != genre || a.Composante != ressource ||
            !RencontreSemainesAnalyse(a.DomaineRelation, semaines))
            return false;
        if (a.Matiere != 0 && a.Matiere != vide) matiere = a.Matiere;
        return matiere != 0;
    });
    return matiere;
}

std::uint32_t MatieresDuCoursCourant(std::vector<std::uint32_t>& liste) {
    liste.clear();
    TNetBase* base = NetBaseCourante();
    TNetCours* tableCours = base != nullptr ? TableCours(*base) : nullptr;
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    if (tableCours == nullptr || relations == nullptr || tableCours->Handle() == nullptr) return 0;
    const std::uint32_t cours = tableCours->Handle()->XiNumeroCourant();
    const TArticleCours a = tableCours->Courant();
    if (a.Parente == TypeParenteCours::CoursFils) {
        liste.push_back(a.Matiere);
        return 1;
    }
    std::vector<std::uint32_t> profs;
    relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (r.GenreRessource == TypeGenreRessource::Professeur &&
            std::find(profs.begin(), profs.end(), r.Composante) == profs.end())
            profs.push_back(r.Composante);
        return false;
    });
    if (profs.empty()) {
        liste.push_back(a.Matiere);
        return 1;
    }
    for (const std::uint32_t p : profs)
        if (const std::uint32_t m =
                MatiereConcerneeParRessource(cours, TypeGenreRessource::Professeur, p, MasqueDomaine);
            m != 0)
            liste.push_back(m);
    return std::uint32_t(liste.size());
}

bool MatiereCouranteDansCours() {
    TNetBase* base = NetBaseCourante();
    TNetCours* tableCours = base != nullptr ? TableCours(*base) : nullptr;
    TNetMatiere* matieres = base != nullptr ? TableMatiere(*base) : nullptr;
    if (tableCours == nullptr || matieres == nullptr || tableCours->Handle() == nullptr ||
        matieres->Handle() == nullptr)
        return false;
    if (tableCours->Courant().Parente == TypeParenteCours::CoursFils) return true;
    std::vector<std::uint32_t> liste;
    MatieresDuCoursCourant(liste);
    return std::find(liste.begin(), liste.end(), matieres->Handle()->XiNumeroCourant()) != liste.end();
}

// ---- Resources concerned ----

void RessourcesConcerneesParEleve(std::uint32_t eleve, std::uint8_t genre, std::uint32_t cours,
                                  TypeRessourcesConcernees& R, const TDomaine& semaines) {
    TypeRessourcesConcernees::Initialiser(R);
    TNetBase* base = NetBaseCourante();
    TNetRelationRessourceEleve* appartenances =
        base != nullptr ? TableRelationRessourceEleve(*base) : nullptr;
    if (appartenances == nullptr) return;
    for (const std::uint32_t partie :
         appartenances->ListerRessourcesDEleve(eleve, TypeGenreRessource::PartieDivision))
        if (EstRessourceDansCoursHorsExclues(TypeGenreRessource::PartieDivision, partie, cours, semaines)) {
            AjouterRessourcesConcernees(genre, cours, partie, false, R, semaines,
                                        TypeGenreRessource::PartieDivision);
            return;
        }
    const std::uint32_t classe = appartenances->ClasseDEleve(eleve);
    if (classe != 0 && EstRessourceDansCoursHorsExclues(TypeGenreRessource::Classe, classe, cours, semaines))
        AjouterRessourcesConcernees(genre, cours, classe, false, R, semaines, TypeGenreRessource::Classe);
}

void RessourcesConcerneesParRelationCourante(std::uint8_t genre, const TDomaine& semaines,
                                             TypeRessourcesConcernees& R, bool initialiser) {
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr || relations->Handle() == nullptr) return;
    const std::uint32_t relation = relations->Handle()->XiNumeroCourant();
    if (relation == 0) return;
    const TArticleRelationCoursRessource a = relations->Courant();
    const std::uint32_t occurrence = RangDeRelationDansCours(relation, semaines);
    if (initialiser) TypeRessourcesConcernees::Initialiser(R);
    switch (a.GenreRessource) {
    case TypeGenreRessource::Professeur:
        CollecterPourProfesseur(genre, a.Cours, a.Composante, R, semaines, occurrence);
        break;
    case TypeGenreRessource::Groupe:
    case TypeGenreRessource::Classe:
    case TypeGenreRessource::PartieDivision:
        CollecterPourGroupe(genre, a.Cours, a.Composante, R, semaines);
        break;
    case TypeGenreRessource::Salle:
        CollecterPourSalle(genre, a.Cours, a.Composante, R, semaines, occurrence);
        break;
    default:
        break;
    }
}

void RessourcesConcerneesParRelation(std::uint8_t genre, std::uint32_t relation, const TDomaine& semaines,
                                     TypeRessourcesConcernees& R) {
    TypeRessourcesConcernees::Initialiser(R);
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr || relations->Handle() == nullptr ||
        !relations->RelationCoursRessourceExiste(relation))
        return;
    const std::uint32_t avant = relations->Handle()->XiNumeroCourant();
    relations->Handle()->XiLire(relation);
    RessourcesConcerneesParRelationCourante(genre, semaines, R, false);
    if (avant != 0) relations->Handle()->XiLire(avant);
}

// ---- The current child course of a complex course ----

namespace {

// The current child course, its parent and its first teacher (all valid weeks); false when it has none.
bool CoursFilsCourantEtProfesseur(TArticleCours& fils, std::uint32_t& numero, std::uint32_t& pere,
                                  std::uint32_t& professeur) {
    TNetBase* base = NetBaseCourante();
    TNetCours* tableCours = base != nullptr ? TableCours(*base) : nullptr;
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    if (tableCours == nullptr || relations == nullptr || tableCours->Handle() == nullptr) return false;
    numero = tableCours->Handle()->XiNumeroCourant();
    if (numero == 0 || !tableCours->LireArticle(numero, fils)) return false;
    pere = CoursPereDe(numero);
    professeur = 0;
    relations->ParcourirRelationsDeCours(numero, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
        if (a.GenreRessource == TypeGenreRessource::Professeur &&
            RencontreSemainesAnalyse(a.DomaineRelation, MasqueDomaine))
            professeur = a.Composante;
        return professeur != 0;
    });
    return professeur != 0;
}

std::uint32_t ChampDeCoursAnalyse(const TArticleCours& c, std::uint8_t champ) {
    return champ == ChampPrecisionAlternance    ? c.Alternance
           : champ == ChampPrecisionPonderation ? c.Ponderation
                                                : c.Matiere;
}

} // namespace

bool CoursFilsCourantHomogene(std::uint8_t champ) {
    TArticleCours fils{};
    std::uint32_t numero = 0, pere = 0, professeur = 0;
    if (!CoursFilsCourantEtProfesseur(fils, numero, pere, professeur) || pere == numero) return true;
    TNetCours* tableCours = TableCours(*NetBaseCourante());
    for (const std::uint32_t autre : TableRelationCours(*NetBaseCourante()) != nullptr
                                         ? TableRelationCours(*NetBaseCourante())->CoursFilsDe(pere)
                                         : std::vector<std::uint32_t>{}) {
        if (autre == numero || !EstRessourceDansCoursHorsExclues(TypeGenreRessource::Professeur, professeur,
                                                                 autre, MasqueDomaine))
            continue;
        TArticleCours c{};
        if (tableCours->LireArticle(autre, c) &&
            ChampDeCoursAnalyse(c, champ) != ChampDeCoursAnalyse(fils, champ))
            return false;
    }
    return true;
}

IResultat ReporterPrecisionDuCoursFilsCourant(std::uint8_t champ) {
    TArticleCours fils{};
    std::uint32_t numero = 0, pere = 0, professeur = 0;
    if (!CoursFilsCourantEtProfesseur(fils, numero, pere, professeur) || pere == numero) return {};
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(*NetBaseCourante());
    const std::uint32_t relation =
        relations->NumeroRelationCoursRessource(pere, TypeGenreRessource::Professeur, professeur);
    if (relation == 0) return {};
    TOrdreModifierPrecisionRelationCoursRessource ordre(NumeroBaseCourante(), relation, champ, fils.Matiere,
                                                        fils.Alternance, fils.Ponderation, {});
    IResultat r = ordre.Executer();
    if (!EstEchec(r) && (champ == ChampPrecisionAlternance || champ == ChampPrecisionPonderation))
        AjouterRessourceAMettreAJour(TypeGenreRessource::Professeur, professeur);
    return r;
}

// ---- A complex course made by merging courses ----

namespace {

// The distributor's option that pairs the course's subject with each teacher's (the course windows' use)
// and its answer for a mode the course does not allow.
constexpr std::uint8_t OptionRepartitionCoursFenetres = 1 << 4;
constexpr std::uint8_t RepartitionModeRefuse = 4;

} // namespace

IResultat ReprendrePrecisionsFusion(std::uint32_t Cours, const std::vector<std::uint32_t>& CoursFusionnes,
                                    const TDomaine& Domaine,
                                    std::unique_ptr<TPrecisionsCoursComplexe>* Modele) {
    auto precisions =
        std::make_unique<TPrecisionsCoursComplexe>(Cours, std::map<std::uint32_t, std::int32_t>{}, Domaine);
    TPrecisionsCoursComplexe& p = *precisions;
    p.Initialiser();
    const int nombreGroupes = int(p.Groupes.size());
    // The merged courses of each group, and the resources they bring.
    std::vector<std::vector<std::uint32_t>> coursDesGroupes(static_cast<std::size_t>(nombreGroupes));
    std::vector<TypeIndicesParGenreRessource> ressourcesDesCours;
    for (const std::uint32_t k : CoursFusionnes) {
        TypeIndicesParGenreRessource r;
        RessourcesDuCoursSansComposantesDeGroupes(k, r);
        ressourcesDesCours.push_back(r);
        std::set<int> groupes;
        for (const std::uint32_t prof : r[std::size_t(TypeGenreRessource::Professeur)]) {
            TIndicesPrecisions relations;
            p.RelationsDuCours(TypeGenreRessource::Professeur, prof, relations);
            for (const std::uint32_t relation : relations) {
                int choisi = -1;
                for (int g = 0; g < nombreGroupes; ++g) {
                    if (p.Groupe(g).RelationProf != relation) continue;
                    if (choisi < 0) choisi = g;
                    if (coursDesGroupes[std::size_t(g)].empty()) {
                        choisi = g;
                        break;
                    }
                }
                if (choisi >= 0) groupes.insert(choisi);
            }
        }
        QString libelle;
        for (const TypeGenreRessource genre :
             {TypeGenreRessource::Groupe, TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision})
            for (const std::uint32_t n : r[std::size_t(genre)]) {
                QString nom;
                TexteRessource(genre, n, 0, nom, false);
                if (!libelle.isEmpty()) libelle += QStringLiteral(", ");
                libelle += nom;
            }
        for (const int g : groupes) {
            coursDesGroupes[std::size_t(g)].push_back(std::uint32_t(ressourcesDesCours.size() - 1));
            p.Groupe(g).LibelleGroupe = libelle;
        }
    }
    // Which groups take each relation of the course with the students' resources of their courses.
    std::map<std::uint32_t, std::vector<int>> preneurs;
    std::map<std::uint32_t, TypeGenreRessource> genres;
    for (int g = 0; g < nombreGroupes; ++g)
        for (const std::uint32_t i : coursDesGroupes[std::size_t(g)])
            for (const TypeGenreRessource genre :
                 {TypeGenreRessource::Groupe, TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision})
                for (const std::uint32_t n : ressourcesDesCours[i][std::size_t(genre)]) {
                    TIndicesPrecisions relations;
                    p.RelationsDuCours(genre, n, relations);
                    for (const std::uint32_t relation : relations) {
                        auto& liste = preneurs[relation];
                        if (std::find(liste.begin(), liste.end(), g) == liste.end()) liste.push_back(g);
                        genres[relation] = genre;
                    }
                }
    for (const auto& [relation, groupes] : preneurs) {
        try {
            p.Liberer(relation);
            for (const int g : groupes) {
                if (groupes.size() == 1)
                    p.PreciserDirectement(relation, g, 1);
                else if (genres[relation] == TypeGenreRessource::Classe)
                    p.Partager(relation, g, true);
                else
                    p.PreciserDirectement(relation, g, 2);
            }
        } catch (const ExceptionPrecisions&) {
            // The model refuses this relation (a class reached through a group): it stays as it was.
        }
    }
    for (int g = 0; g < nombreGroupes; ++g)
        p.Groupe(g).ChercherGroupeExistant();
    if (const TRepartitionCoursComplexe& repartir = RepartitionCoursComplexe()) {
        TArticleCours cours{};
        std::uint8_t mode = 1;
        if (TCours::LireArticle(Cours, cours))
            if (const std::uint8_t m = ModeDeRepartitionAncienne(cours.ModeRepartition); m != 0) mode = m;
        // The course windows read the course's subject with the teachers'.
        if (repartir(p, mode, OptionRepartitionCoursFenetres) == RepartitionModeRefuse && mode != 1)
            repartir(p, 1, OptionRepartitionCoursFenetres);
    }
    IResultat resultat = p.Enregistrer(false);
    if (Modele != nullptr) *Modele = std::move(precisions);
    return resultat;
}
