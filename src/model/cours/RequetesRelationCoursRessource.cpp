#include "model/cours/RequetesRelationCoursRessource.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationRessourceEleve.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

std::uint32_t NombreOccurrencesVisite = 0;
std::uint32_t NombreRelationsVisite = 0;

namespace {

using TRelationRCR = TArticleRelationCoursRessource;

constexpr int IndexRessourceCoursRCR = 2; // (GenreRessource, Composante, Cours)
constexpr int IndexCoursRessourceRCR = 3; // (Cours, GenreRessource, Composante)

// The relation table of the current base ready to be read; nullptr otherwise.
TNetRelationCoursRessource* TableRCR() {
    TNetRelationCoursRessource* t = RelationsCoursRessourceBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

std::uint64_t MotSemainesRCR(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

bool RencontreRCR(const TRelationRCR& r, std::uint64_t semaines) {
    return (MotDomaine(r.DomaineRelation) & semaines) != 0;
}

// Relation numbers gathered before a walk's treatments run: on the stack up to 64, then on the heap.
class TNumerosParcoursRCR {
public:
    void Ajouter(std::uint32_t n) {
        if (nombre_ < locaux_.size()) {
            locaux_[nombre_++] = n;
            return;
        }
        if (tas_.empty()) tas_.assign(locaux_.begin(), locaux_.end());
        tas_.push_back(n);
        ++nombre_;
    }
    std::size_t Nombre() const { return nombre_; }
    std::uint32_t operator[](std::size_t i) const { return tas_.empty() ? locaux_[i] : tas_[i]; }

private:
    std::array<std::uint32_t, 64> locaux_{};
    std::vector<std::uint32_t> tas_;
    std::size_t nombre_ = 0;
};

// Walks index 3 from (cours[, genre[, ressource]]) while the key's given fields hold; the action gets
// the relation's number and stored record and answers true to stop. Answers whether it was stopped.
template <class Action>
bool PourRelationsDuCoursRCR(TNetRelationCoursRessource& t, std::uint32_t cours,
                             const TypeGenreRessource* genre, const std::uint32_t* ressource,
                             Action&& action) {
    TRelationRCR cle{};
    cle.Cours = cours;
    if (genre != nullptr) cle.GenreRessource = *genre;
    if (ressource != nullptr) cle.Composante = *ressource;
    TParcoursXi p;
    t.Handle()->XiParcoursDebutCle(p, IndexCoursRessourceRCR, &cle);
    for (const void* adresse = nullptr; t.Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        const auto& r = *static_cast<const TRelationRCR*>(adresse);
        if (r.Cours != cours || (genre != nullptr && r.GenreRessource != *genre) ||
            (ressource != nullptr && r.Composante != *ressource))
            break;
        if (action(p.Numero, r)) return true;
    }
    return false;
}

// The same over index 2 from (genre, ressource[, cours]).
template <class Action>
bool PourRelationsDeRessourceRCR(TNetRelationCoursRessource& t, TypeGenreRessource genre,
                                 std::uint32_t ressource, const std::uint32_t* cours, Action&& action) {
    TRelationRCR cle{};
    cle.GenreRessource = genre;
    cle.Composante = ressource;
    if (cours != nullptr) cle.Cours = *cours;
    TParcoursXi p;
    t.Handle()->XiParcoursDebutCle(p, IndexRessourceCoursRCR, &cle);
    for (const void* adresse = nullptr; t.Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        const auto& r = *static_cast<const TRelationRCR*>(adresse);
        if (r.GenreRessource != genre || r.Composante != ressource || (cours != nullptr && r.Cours != *cours))
            break;
        if (action(p.Numero, r)) return true;
    }
    return false;
}

// A resource a walk may visit: live in the table of its kind, or of a kind whose table the base does
// not hold (then not askable, as at load).
bool RessourcePresenteRCR(TypeGenreRessource genre, std::uint32_t numero) {
    TNetXi* table = HandleDeRessource(genre);
    TXi* xi = table != nullptr ? table->Handle() : nullptr;
    return xi == nullptr ? EstGenreRessource(genre) : xi->XiExiste(numero);
}

std::int32_t OccurrencesRCR(TypeGenreRessource genre, std::uint32_t numero) {
    if (genre != TypeGenreRessource::Professeur && genre != TypeGenreRessource::Salle) return 1;
    return NombreDOccurencesDeRessource(genre, numero);
}

std::uint32_t ClasseDePartieRCR(std::uint32_t partie) {
    TNetXi* table = HandleDeRessource(TypeGenreRessource::PartieDivision);
    TArticlePartieDeClasse p{};
    return table != nullptr && table->Handle() != nullptr && table->Handle()->XiLireDans(partie, &p)
               ? p.Classe
               : 0;
}

bool ParcourirRessourcesRCR(std::uint32_t cours, const TypeGenreRessource* genre,
                            TTraitementRessourceDuCours traitement, void* donnees,
                            const TOptionsParcoursRelations& options, const TDomaine& domaine) {
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (!options.SansTestDomaine && !options.AussiDomaineVide && semaines == 0) return false;
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return false;
    TNetCours* tc = CoursBaseCourante();
    XiGardeCourant gardeRelations(*t->Handle());
    std::optional<XiGardeCourant> gardeCours;
    if (tc != nullptr && tc->Handle() != nullptr) gardeCours.emplace(*tc->Handle());

    TNumerosParcoursRCR numeros;
    PourRelationsDuCoursRCR(*t, cours, genre, nullptr, [&](std::uint32_t n, const TRelationRCR& r) {
        if (MotSemainesRCR(r.DomaineRelation) != 0) numeros.Ajouter(n);
        return false;
    });
    bool fin = false;
    for (std::size_t i = 0; i < numeros.Nombre() && !fin; ++i) {
        if (!t->Handle()->XiLire(numeros[i])) continue;
        const TRelationRCR r = t->Courant();
        if (r.Cours != cours) continue;
        TNetXi* tableRessource = HandleDeRessource(r.GenreRessource);
        TXi* xiRessource = tableRessource != nullptr ? tableRessource->Handle() : nullptr;
        std::optional<XiGardeCourant> gardeRessource;
        if (xiRessource != nullptr) {
            gardeRessource.emplace(*xiRessource);
            if (!xiRessource->XiLire(r.Composante)) continue;
        } else if (!EstGenreRessource(r.GenreRessource)) {
            continue;
        }
        const std::int32_t occurrences = OccurrencesRCR(r.GenreRessource, r.Composante);
        std::uint64_t visite = MotDomaine(r.DomaineRelation) & semaines;
        std::uint32_t nombre = visite != 0 ? 1 : 0;
        if (!options.ParOccurrence && occurrences >= 2) {
            // The run of the same course, kind and resource: one visit.
            while (i + 1 < numeros.Nombre()) {
                TRelationRCR suivante{};
                if (!t->LireArticle(numeros[i + 1], suivante) || suivante.Cours != cours ||
                    suivante.GenreRessource != r.GenreRessource || suivante.Composante != r.Composante)
                    break;
                ++i;
                const std::uint64_t s = MotDomaine(suivante.DomaineRelation) & semaines;
                visite |= s;
                if (s != 0) ++nombre;
            }
        }
        if (!options.SansTestDomaine && visite == 0 && !options.AussiDomaineVide) continue;
        NombreOccurrencesVisite = nombre;
        TVisiteRessourceDuCours v{donnees, r.GenreRessource, r.Composante, DomaineDeMot(visite)};
        std::optional<XiGardeCourant> gardeCoursVisite;
        if (tc != nullptr && tc->Handle() != nullptr) gardeCoursVisite.emplace(*tc->Handle());
        fin = traitement(v);
    }
    return fin;
}

} // namespace

// ---- Walks ----

bool ParcourirCoursDeRessourceParStatuts(TypeGenreRessource genre, std::uint32_t ressource,
                                         TEnsembleStatutsCours statuts,
                                         TTraitementCoursDeRessource traitement, void* donnees,
                                         const TOptionsParcoursRelations& options, const TDomaine& domaine) {
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (!options.SansTestDomaine && !options.AussiDomaineVide && semaines == 0) return false;
    TNetRelationCoursRessource* t = TableRCR();
    TNetCours* tc = CoursBaseCourante();
    if (t == nullptr || tc == nullptr || tc->Handle() == nullptr) return false;
    const std::int32_t occurrences = OccurrencesRCR(genre, ressource);
    XiGardeCourant gardeRelations(*t->Handle());
    XiGardeCourant gardeCours(*tc->Handle());

    TNumerosParcoursRCR numeros;
    PourRelationsDeRessourceRCR(*t, genre, ressource, nullptr, [&](std::uint32_t n, const TRelationRCR&) {
        numeros.Ajouter(n);
        return false;
    });
    bool fin = false;
    for (std::size_t i = 0; i < numeros.Nombre() && !fin; ++i) {
        if (!t->Handle()->XiLire(numeros[i])) continue;
        const TRelationRCR r = t->Courant();
        if (r.GenreRessource != genre || r.Composante != ressource) continue;
        if (!tc->Handle()->XiLire(r.Cours)) continue;
        const auto statut = unsigned(tc->Courant().StatutCours);
        if (statut > 7 || (statuts & (1u << statut)) == 0) continue;
        std::uint64_t visite = MotDomaine(r.DomaineRelation);
        std::uint32_t fusionnees = 1;
        if (!options.ParOccurrence && occurrences >= 2) {
            visite &= MotMasqueDomaine;
            std::size_t dernier = i;
            while (dernier + 1 < numeros.Nombre()) {
                TRelationRCR suivante{};
                if (!t->LireArticle(numeros[dernier + 1], suivante) || suivante.Cours != r.Cours ||
                    suivante.GenreRessource != genre || suivante.Composante != ressource)
                    break;
                ++dernier;
                visite |= MotSemainesRCR(suivante.DomaineRelation);
                ++fusionnees;
            }
            if (dernier != i) {
                i = dernier;
                t->Handle()->XiLire(numeros[i]);
            }
        }
        const bool vide = (visite & MotMasqueDomaine) == 0;
        if (!options.SansTestDomaine && (visite & semaines) == 0 && !(options.AussiDomaineVide && vide))
            continue;
        NombreRelationsVisite = fusionnees;
        fin = traitement(donnees);
    }
    return fin;
}

bool ParcourirCoursDeRessource(TypeGenreRessource genre, std::uint32_t ressource, TypeStatutCours statut,
                               TTraitementCoursDeRessource traitement, void* donnees,
                               const TOptionsParcoursRelations& options, const TDomaine& domaine) {
    if (unsigned(statut) > 7) return false;
    return ParcourirCoursDeRessourceParStatuts(genre, ressource, StatutCoursSeul(statut), traitement, donnees,
                                               options, domaine);
}

bool ParcourirRessourcesDuCours(std::uint32_t cours, TTraitementRessourceDuCours traitement, void* donnees,
                                const TOptionsParcoursRelations& options, const TDomaine& domaine) {
    return ParcourirRessourcesRCR(cours, nullptr, traitement, donnees, options, domaine);
}

bool ParcourirRessourcesDuCoursParGenre(std::uint32_t cours, TypeGenreRessource genre,
                                        TTraitementRessourceDuCours traitement, void* donnees,
                                        const TOptionsParcoursRelations& options, const TDomaine& domaine) {
    return ParcourirRessourcesRCR(cours, &genre, traitement, donnees, options, domaine);
}

bool ParcourirRessourcesDuCoursCourant(TTraitementRessourceDuCours traitement, void* donnees,
                                       const TOptionsParcoursRelations& options, const TDomaine& domaine) {
    TNetCours* tc = CoursBaseCourante();
    if (tc == nullptr || tc->Handle() == nullptr) return false;
    return ParcourirRessourcesRCR(tc->Handle()->XiNumeroCourant(), nullptr, traitement, donnees, options,
                                  domaine);
}

// ---- Counts ----

std::uint32_t NombreDeRessourcesDuCoursParGenre(std::uint32_t cours, TypeGenreRessource genre,
                                                const TDomaine& domaine) {
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr || semaines == 0) return 0;
    std::uint32_t nombre = 0;
    PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        if (RencontreRCR(r, semaines) && RessourcePresenteRCR(genre, r.Composante)) ++nombre;
        return false;
    });
    return nombre;
}

std::uint32_t NombreDeRessourcesDuCoursCourant(bool avecGroupes, const TDomaine& domaine) {
    TNetCours* tc = CoursBaseCourante();
    if (tc == nullptr || tc->Handle() == nullptr) return 0;
    const std::uint32_t cours = tc->Handle()->XiNumeroCourant();
    std::uint32_t nombre = 0;
    for (std::uint8_t g = 0; g <= std::uint8_t(TypeGenreRessource::Salle); ++g)
        if (avecGroupes || TypeGenreRessource(g) != TypeGenreRessource::Groupe)
            nombre += NombreDeRessourcesDuCoursParGenre(cours, TypeGenreRessource(g), domaine);
    return nombre;
}

std::uint32_t NombreMaximalParSemaineDeRessourcesDuCours(std::uint32_t cours, TypeGenreRessource genre,
                                                         const TDomaine& domaine) {
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr || semaines == 0) return 0;
    std::array<std::uint32_t, 53> parSemaine{};
    PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        if (!RencontreRCR(r, semaines) || !RessourcePresenteRCR(genre, r.Composante)) return false;
        for (std::uint64_t m = MotSemainesRCR(r.DomaineRelation); m != 0; m &= m - 1)
            ++parSemaine[std::size_t(__builtin_ctzll(m))];
        return false;
    });
    std::uint32_t maximum = 0;
    for (std::uint64_t m = semaines; m != 0; m &= m - 1)
        maximum = std::max(maximum, parSemaine[std::size_t(__builtin_ctzll(m))]);
    return maximum;
}

bool CoursSansClasseNiPartie(std::uint32_t cours, const TDomaine& domaine) {
    return NombreDeRessourcesDuCoursParGenre(cours, TypeGenreRessource::Classe, domaine) == 0 &&
           NombreDeRessourcesDuCoursParGenre(cours, TypeGenreRessource::PartieDivision, domaine) == 0;
}

std::uint32_t NombreDeClassesDuCours(std::uint32_t cours, const TDomaine& domaine) {
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr || semaines == 0) return 0;
    TNumerosParcoursRCR classes;
    const auto ajouter = [&](std::uint32_t classe) {
        if (classe == 0) return;
        for (std::size_t i = 0; i < classes.Nombre(); ++i)
            if (classes[i] == classe) return;
        classes.Ajouter(classe);
    };
    for (const TypeGenreRessource genre : {TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision})
        PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
            if (RencontreRCR(r, semaines))
                ajouter(genre == TypeGenreRessource::Classe ? r.Composante : ClasseDePartieRCR(r.Composante));
            return false;
        });
    return std::uint32_t(classes.Nombre());
}

std::uint32_t NombreRelationsDuCoursParGenreSurDomaine(std::uint32_t cours, TypeGenreRessource genre,
                                                       const TDomaine& domaine) {
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr || semaines == 0) return 0;
    std::uint32_t nombre = 0;
    PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        nombre += RencontreRCR(r, semaines) ? 1 : 0;
        return false;
    });
    return nombre;
}

// ---- Lists ----

void ListeRelationsDeRessource(TypeGenreRessource genre, std::uint32_t ressource, TCardinalDynArray& liste) {
    ListeRelationsDeRessourceSurDomaine(genre, ressource, DomaineDeMot(~std::uint64_t(0)), liste);
}

void ListeRelationsDeRessourceSurDomaine(TypeGenreRessource genre, std::uint32_t ressource,
                                         const TDomaine& domaine, TCardinalDynArray& liste) {
    liste.clear();
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return;
    const bool toutes = MotDomaine(domaine) == ~std::uint64_t(0);
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    PourRelationsDeRessourceRCR(*t, genre, ressource, nullptr, [&](std::uint32_t n, const TRelationRCR& r) {
        if (toutes || RencontreRCR(r, semaines)) liste.push_back(n);
        return false;
    });
}

void ListeRelationsDuCours(std::uint32_t cours, TCardinalDynArray& liste) {
    liste.clear();
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return;
    PourRelationsDuCoursRCR(*t, cours, nullptr, nullptr, [&](std::uint32_t n, const TRelationRCR& r) {
        if (MotSemainesRCR(r.DomaineRelation) != 0) liste.push_back(n);
        return false;
    });
}

void ListeRelationsDuCoursSurDomaine(std::uint32_t cours, const TDomaine& domaine, TCardinalDynArray& liste) {
    liste.clear();
    TNetRelationCoursRessource* t = TableRCR();
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (t == nullptr) return;
    PourRelationsDuCoursRCR(*t, cours, nullptr, nullptr, [&](std::uint32_t n, const TRelationRCR& r) {
        if (RencontreRCR(r, semaines)) liste.push_back(n);
        return false;
    });
}

void ListeRelationsDuCoursParGenre(std::uint32_t cours, TypeGenreRessource genre, TCardinalDynArray& liste) {
    liste.clear();
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return;
    PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t n, const TRelationRCR&) {
        liste.push_back(n);
        return false;
    });
}

void ListeRelationsDuCoursParGenreSurDomaine(std::uint32_t cours, TypeGenreRessource genre,
                                             const TDomaine& domaine, TCardinalDynArray& liste) {
    liste.clear();
    TNetRelationCoursRessource* t = TableRCR();
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (t == nullptr) return;
    PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t n, const TRelationRCR& r) {
        if (RencontreRCR(r, semaines)) liste.push_back(n);
        return false;
    });
}

void ListeRelationsCoursRessource(std::uint32_t cours, TypeGenreRessource genre, std::uint32_t ressource,
                                  TCardinalDynArray& liste) {
    liste.clear();
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return;
    PourRelationsDuCoursRCR(*t, cours, &genre, &ressource, [&](std::uint32_t n, const TRelationRCR&) {
        liste.push_back(n);
        return false;
    });
}

void ListeRelationsCoursRessourceSurDomaine(std::uint32_t cours, TypeGenreRessource genre,
                                            std::uint32_t ressource, const TDomaine& domaine,
                                            TCardinalDynArray& liste) {
    liste.clear();
    TNetRelationCoursRessource* t = TableRCR();
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (t == nullptr) return;
    PourRelationsDuCoursRCR(*t, cours, &genre, &ressource, [&](std::uint32_t n, const TRelationRCR& r) {
        if (RencontreRCR(r, semaines)) liste.push_back(n);
        return false;
    });
}

void ListeRessourcesDuCoursParGenre(std::uint32_t cours, TypeGenreRessource genre, const TDomaine& domaine,
                                    TCardinalDynArray& liste) {
    liste.clear();
    TNetRelationCoursRessource* t = TableRCR();
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (t == nullptr) return;
    PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        if (RencontreRCR(r, semaines)) liste.push_back(r.Composante);
        return false;
    });
}

void ListeClassesDuCours(std::uint32_t cours, const TDomaine& domaine, TCardinalDynArray& liste) {
    ListeRessourcesDuCoursParGenre(cours, TypeGenreRessource::Classe, domaine, liste);
    TNetRelationCoursRessource* t = TableRCR();
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (t == nullptr) return;
    const TypeGenreRessource partie = TypeGenreRessource::PartieDivision;
    PourRelationsDuCoursRCR(*t, cours, &partie, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        if (RencontreRCR(r, semaines))
            if (const std::uint32_t classe = ClasseDePartieRCR(r.Composante)) liste.push_back(classe);
        return false;
    });
}

void EnsembleCoursDeRessource(TypeGenreRessource genre, std::uint32_t ressource,
                              TCardinalDynArray& ensemble) {
    EnsembleCoursDeRessourceSurDomaine(genre, ressource, DomaineDeMot(~std::uint64_t(0)), ensemble);
}

void EnsembleCoursDeRessourceSurDomaine(TypeGenreRessource genre, std::uint32_t ressource,
                                        const TDomaine& domaine, TCardinalDynArray& ensemble) {
    ensemble.clear();
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return;
    const bool toutes = MotDomaine(domaine) == ~std::uint64_t(0);
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    // Index 2 gives the courses in ascending order: a set without a sort.
    PourRelationsDeRessourceRCR(*t, genre, ressource, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        if ((toutes || RencontreRCR(r, semaines)) && (ensemble.empty() || ensemble.back() != r.Cours))
            ensemble.push_back(r.Cours);
        return false;
    });
}

TDomaine DomaineDeRessourceDansCours(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                                     const TDomaine& domaine) {
    std::uint64_t resultat = 0;
    if (TNetRelationCoursRessource* t = TableRCR()) {
        const std::uint64_t semaines = MotSemainesRCR(domaine);
        PourRelationsDeRessourceRCR(*t, genre, ressource, &cours, [&](std::uint32_t, const TRelationRCR& r) {
            resultat |= MotDomaine(r.DomaineRelation) & semaines;
            return false;
        });
    }
    return DomaineDeMot(resultat);
}

void TypeParcoursNumerosEtDomaines::Ajouter(std::uint32_t numero, const TDomaine& domaine,
                                            std::uint32_t valeur) {
    if (elements_.size() == elements_.capacity())
        elements_.reserve(elements_.size() + (elements_.size() < 30 ? 10 : 100));
    elements_.push_back({numero, domaine, valeur});
}

void ListeCoursEtDomainesDeRessource(TypeGenreRessource genre, std::uint32_t ressource,
                                     TEnsembleStatutsCours statuts, const TDomaine& domaine,
                                     bool parOccurrence, bool aussiDomaineVide,
                                     TypeParcoursNumerosEtDomaines& liste) {
    liste.Vider();
    TOptionsParcoursRelations options;
    options.ParOccurrence = parOccurrence;
    options.AussiDomaineVide = aussiDomaineVide;
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return;
    ParcourirCoursDeRessourceParStatuts(
        genre, ressource, statuts,
        [&](void*) {
            // The visit's weeks: the merged run's, read from the relations of this course.
            const TRelationRCR& r = t->Courant();
            const TDomaine semaines =
                NombreRelationsVisite > 1
                    ? DomaineDeRessourceDansCours(genre, ressource, r.Cours, MasqueDomaine)
                    : r.DomaineRelation;
            liste.Ajouter(r.Cours, semaines, NombreRelationsVisite);
            return false;
        },
        nullptr, options, domaine);
}

// ---- Tests ----

bool EstRessourceDansCoursHorsExclues(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                                      const TDomaine& domaine, const TCardinalDynArray* exclues,
                                      std::uint32_t* relation) {
    if (relation != nullptr) *relation = 0;
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return false;
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    return PourRelationsDeRessourceRCR(
        *t, genre, ressource, &cours, [&](std::uint32_t n, const TRelationRCR& r) {
            if (!RencontreRCR(r, semaines)) return false;
            if (exclues != nullptr && std::binary_search(exclues->begin(), exclues->end(), n)) return false;
            if (relation != nullptr) *relation = n;
            return true;
        });
}

bool ChercherNiemeRelationDuCoursParGenre(TypeGenreRessource genre, std::uint32_t cours, std::uint32_t n,
                                          const TDomaine& domaine) {
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr || n == 0) return false;
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    std::uint32_t rang = 0, trouvee = 0;
    PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t numero, const TRelationRCR& r) {
        if (RencontreRCR(r, semaines) && ++rang == n) trouvee = numero;
        return trouvee != 0;
    });
    return trouvee != 0 && t->Handle()->XiLire(trouvee);
}

std::uint32_t RangDeRelationDansCours(std::uint32_t relation, const TDomaine& domaine) {
    TNetRelationCoursRessource* t = TableRCR();
    TRelationRCR a{};
    if (t == nullptr || !t->LireArticle(relation, a)) return 0;
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    std::uint32_t rang = 0;
    const bool trouvee = PourRelationsDuCoursRCR(*t, a.Cours, &a.GenreRessource, &a.Composante,
                                                 [&](std::uint32_t n, const TRelationRCR& r) {
                                                     if (!RencontreRCR(r, semaines)) return false;
                                                     ++rang;
                                                     return n == relation;
                                                 });
    return trouvee ? rang : 0;
}

bool CoursAvecRessourceMultiple(std::uint32_t cours, TypeGenreRessource genre, const TDomaine& domaine) {
    if (genre != TypeGenreRessource::Professeur && genre != TypeGenreRessource::Salle) return false;
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return false;
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    return PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        return RencontreRCR(r, semaines) && OccurrencesRCR(genre, r.Composante) > 1;
    });
}

bool CoursARessourceObligatoire(std::uint32_t cours, const TDomaine& domaine) {
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return false;
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    return PourRelationsDuCoursRCR(*t, cours, nullptr, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        return RencontreRCR(r, semaines) && r.RessourceObligatoire;
    });
}

bool NomGroupeDansCours(std::uint32_t cours, const QString& nom) {
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return false;
    const TypeGenreRessource prof = TypeGenreRessource::Professeur;
    // A name longer than the field never matches; the others are compared unit by unit.
    if (nom.size() > 16) return false;
    const TypeChaineCourte16 cherche(nom);
    return PourRelationsDuCoursRCR(*t, cours, &prof, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        return r.NomGroupe.Longueur == cherche.Longueur &&
               std::equal(cherche.Caracteres, cherche.Caracteres + cherche.Longueur, r.NomGroupe.Caracteres);
    });
}

bool TousNomsGroupesRemplis(std::uint32_t cours) {
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return true;
    const TypeGenreRessource prof = TypeGenreRessource::Professeur;
    return !PourRelationsDuCoursRCR(*t, cours, &prof, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        return r.NomGroupe.Longueur == 0;
    });
}

QString NomGroupeDuCours(std::uint32_t cours, const TDomaine& domaine) {
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return {};
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    const TypeGenreRessource prof = TypeGenreRessource::Professeur;
    std::uint32_t nombre = 0;
    const TRelationRCR* seule = nullptr;
    PourRelationsDuCoursRCR(*t, cours, &prof, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        if (RencontreRCR(r, semaines) && RessourcePresenteRCR(prof, r.Composante)) {
            ++nombre;
            seule = &r;
        }
        return nombre > 1;
    });
    return nombre == 1 ? seule->NomGroupe.VersChaine().left(16) : QString();
}

namespace {

// The students of a group's classes and class parts, sorted without repeats.
std::vector<std::uint32_t> ElevesDeGroupeRCR(INetBaseTables& base, std::uint32_t groupe) {
    std::vector<std::uint32_t> eleves;
    TNetRelationGroupeComposante* composantes = TableRelationGroupeComposante(base);
    TNetRelationRessourceEleve* appartenances = TableRelationRessourceEleve(base);
    if (composantes == nullptr || composantes->Handle() == nullptr || appartenances == nullptr ||
        appartenances->Handle() == nullptr)
        return eleves;
    for (const TGenreRessourceEtNumero& c : composantes->ComposantesDeGroupe(groupe)) {
        const std::vector<std::uint32_t> e =
            appartenances->ListerEleves(c.Numero, TypeGenreRessource(c.Genre));
        eleves.insert(eleves.end(), e.begin(), e.end());
    }
    std::sort(eleves.begin(), eleves.end());
    eleves.erase(std::unique(eleves.begin(), eleves.end()), eleves.end());
    return eleves;
}

} // namespace

bool GroupeAvecEleveCommunDansCours(INetBaseTables& base, std::uint32_t groupe, std::uint32_t cours,
                                    const TDomaine& domaine, bool autreQueLui) {
    TNetRelationCoursRessource* t = TableRelationCoursRessource(base);
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (t == nullptr || t->Handle() == nullptr || semaines == 0) return false;
    // The other groups first: the walk reads the index in place and must not outlive a change.
    TNumerosParcoursRCR autres;
    const TypeGenreRessource genre = TypeGenreRessource::Groupe;
    PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        if (RencontreRCR(r, semaines) && !(autreQueLui && r.Composante == groupe))
            autres.Ajouter(r.Composante);
        return false;
    });
    if (autres.Nombre() == 0) return false;
    const std::vector<std::uint32_t> siens = ElevesDeGroupeRCR(base, groupe);
    for (std::size_t i = 0; i < autres.Nombre(); ++i) {
        const std::vector<std::uint32_t> leurs = ElevesDeGroupeRCR(base, autres[i]);
        std::size_t a = 0, b = 0;
        while (a < siens.size() && b < leurs.size()) {
            if (siens[a] == leurs[b]) return true;
            siens[a] < leurs[b] ? ++a : ++b;
        }
    }
    return false;
}

bool GroupeAvecEleveCommunDansCours(std::uint32_t groupe, std::uint32_t cours, const TDomaine& domaine,
                                    bool autreQueLui) {
    TNetRelationCoursRessource* t = TableRCR();
    return t != nullptr && GroupeAvecEleveCommunDansCours(t->Base(), groupe, cours, domaine, autreQueLui);
}

bool RelationAvecPrecision(const TArticleRelationCoursRessource& r) {
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr) return false;
    const auto& parDefaut = ServicesTablesRessources().NumeroParDefaut;
    const std::uint32_t alternanceVide = parDefaut ? parDefaut(t->Base(), QStringLiteral("ALTERNANCE")) : 0;
    const std::uint32_t matiereVide = parDefaut ? parDefaut(t->Base(), QStringLiteral("MATIERE")) : 0;
    return r.Alternance != alternanceVide || r.Ponderation != 0 || r.Matiere != matiereVide;
}

// ---- Linked resources ----

bool EstRessourceLiee(TypeGenreRessource genreA, std::uint32_t a, TypeGenreRessource genreB,
                      std::uint32_t b) {
    IRelationsRessources* relations = RelationsRessources();
    if (relations == nullptr) return false;
    using G = TypeGenreRessource;
    if (genreA == G::Groupe && (genreB == G::Classe || genreB == G::PartieDivision))
        return relations->GroupeAComposante(a, genreB, b);
    if (genreA == G::Classe && genreB == G::PartieDivision) return relations->ClasseDePartie(b) == a;
    if (genreA == G::PartieDivision && genreB == G::PartieDivision)
        return relations->ExisteRelationPartiesDeClasse(a, b);
    if (genreA == G::Salle && genreB == G::Salle) {
        const std::uint32_t groupeDeA = relations->GroupeDeSallesEnglobant(a);
        return groupeDeA != 0 && (groupeDeA == b || groupeDeA == relations->GroupeDeSallesEnglobant(b));
    }
    return false;
}

namespace {

// The relation of the resource in the course, or in one of its child courses when asked.
bool RessourceDansCoursOuFilsRCR(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                                 const TArticleCours& article, const TDomaine& domaine,
                                 const TOptionsRessourceDansCours& options, std::uint32_t& relation) {
    if (EstRessourceDansCoursHorsExclues(genre, ressource, cours, domaine, options.Exclues, &relation))
        return true;
    if (!options.AvecCoursFils || article.Parente != TypeParenteCours::CoursPere) return false;
    TNetCours* tc = CoursBaseCourante();
    // The children: index 6 (status, kinship, parent) from (0, child, cours).
    TArticleCours cle{};
    cle.StatutCours = TypeStatutCours::EnseignementNormal;
    cle.Parente = TypeParenteCours::CoursFils;
    cle.CoursPere = cours;
    TParcoursXi p;
    tc->Handle()->XiParcoursDebutCle(p, 6, &cle);
    for (const void* adresse = nullptr; tc->Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        const auto& fils = *static_cast<const TArticleCours*>(adresse);
        if (fils.StatutCours != cle.StatutCours || fils.Parente != cle.Parente || fils.CoursPere != cours)
            break;
        if (EstRessourceDansCoursHorsExclues(genre, ressource, p.Numero, domaine, options.Exclues, &relation))
            return true;
    }
    return false;
}

} // namespace

bool EstRessourceDansCours(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                           const TDomaine& domaine, const TOptionsRessourceDansCours& options) {
    TNetCours* tc = CoursBaseCourante();
    TNetRelationCoursRessource* t = TableRCR();
    TArticleCours article{};
    if (t == nullptr || tc == nullptr || tc->Handle() == nullptr || !tc->LireArticle(cours, article) ||
        !RessourcePresenteRCR(genre, ressource))
        return false;
    using G = TypeGenreRessource;
    std::uint32_t relation = 0;
    const auto trouvee = [&] {
        if (!options.SansPositionner) t->Handle()->XiLire(relation);
        return true;
    };
    if (RessourceDansCoursOuFilsRCR(genre, ressource, cours, article, domaine, options, relation))
        return trouvee();
    const bool composantes = options.AvecLiees
                                 ? genre != G::Salle && !(options.SansComposantes && genre != G::Classe)
                                 : genre == G::Classe;
    const bool classe = options.AvecLiees ? genre != G::Salle : genre == G::PartieDivision;
    if (composantes) {
        if (genre == G::Classe) {
            // The class's parts: index 3 of the class parts (by class).
            TNetXi* parties = HandleDeRessource(G::PartieDivision);
            if (parties != nullptr && parties->Handle() != nullptr) {
                TArticlePartieDeClasse cle{};
                cle.Classe = ressource;
                TParcoursXi p;
                parties->Handle()->XiParcoursDebutCle(p, 3, &cle);
                for (const void* adresse = nullptr;
                     parties->Handle()->XiParcoursSuivantAdresse(p, adresse);) {
                    if (static_cast<const TArticlePartieDeClasse*>(adresse)->Classe != ressource) break;
                    if (RessourceDansCoursOuFilsRCR(G::PartieDivision, p.Numero, cours, article, domaine,
                                                    options, relation))
                        return trouvee();
                }
            }
        } else if (genre == G::Groupe) {
            if (IRelationsRessources* relations = RelationsRessources())
                for (const TGenreRessourceEtNumero& c : relations->ComposantesDuGroupe(ressource))
                    if (RessourceDansCoursOuFilsRCR(TypeGenreRessource(c.Genre), c.Numero, cours, article,
                                                    domaine, options, relation))
                        return trouvee();
        }
    }
    if (classe && genre == G::PartieDivision)
        if (const std::uint32_t c = ClasseDePartieRCR(ressource))
            if (RessourceDansCoursOuFilsRCR(G::Classe, c, cours, article, domaine, options, relation))
                return trouvee();
    return false;
}

bool CoursOntRessourceCommune(std::uint32_t coursA, std::uint32_t coursB, std::uint8_t genres,
                              const TDomaine& domaine) {
    TNetRelationCoursRessource* t = TableRCR();
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (t == nullptr || semaines == 0) return false;
    TNumerosParcoursRCR numeros;
    PourRelationsDuCoursRCR(*t, coursA, nullptr, nullptr, [&](std::uint32_t n, const TRelationRCR& r) {
        if ((genres & (1u << unsigned(r.GenreRessource))) != 0 && RencontreRCR(r, semaines))
            numeros.Ajouter(n);
        return false;
    });
    TOptionsRessourceDansCours options;
    options.AvecLiees = true;
    options.SansPositionner = true;
    for (std::size_t i = 0; i < numeros.Nombre(); ++i) {
        TRelationRCR r{};
        if (t->LireArticle(numeros[i], r) &&
            EstRessourceDansCours(r.GenreRessource, r.Composante, coursB, domaine, options))
            return true;
    }
    return false;
}

bool MemesRessourcesDansCours(std::uint32_t coursA, std::uint32_t coursB, const TDomaine& domaine) {
    TNetRelationCoursRessource* t = TableRCR();
    TNetCours* tc = CoursBaseCourante();
    TArticleCours a{}, b{};
    if (t == nullptr || tc == nullptr || tc->Handle() == nullptr || !tc->LireArticle(coursA, a) ||
        !tc->LireArticle(coursB, b))
        return false;
    // Both courses' relations in index 3 order (kind, then resource), side by side.
    const std::uint64_t semainesA = MotSemainesRCR(domaine) & MotDomaine(a.DomainePotentiel);
    const std::uint64_t semainesB = MotSemainesRCR(domaine) & MotDomaine(b.DomainePotentiel);
    TRelationRCR cleA{}, cleB{};
    cleA.Cours = coursA;
    cleB.Cours = coursB;
    TParcoursXi pa, pb;
    t->Handle()->XiParcoursDebutCle(pa, IndexCoursRessourceRCR, &cleA);
    t->Handle()->XiParcoursDebutCle(pb, IndexCoursRessourceRCR, &cleB);
    const auto suivante = [&](TParcoursXi& p, std::uint32_t cours,
                              std::uint64_t semaines) -> const TRelationRCR* {
        for (const void* adresse = nullptr; t->Handle()->XiParcoursSuivantAdresse(p, adresse);) {
            const auto* r = static_cast<const TRelationRCR*>(adresse);
            if (r->Cours != cours) return nullptr;
            if (RencontreRCR(*r, semaines)) return r;
        }
        return nullptr;
    };
    for (;;) {
        const TRelationRCR* ra = suivante(pa, coursA, semainesA);
        const TRelationRCR* rb = suivante(pb, coursB, semainesB);
        if (ra == nullptr || rb == nullptr) return ra == rb;
        if (ra->GenreRessource != rb->GenreRessource || ra->Composante != rb->Composante) return false;
    }
}

bool ChercherRelationCoursRessourceSurDomaine(TypeGenreRessource genre, std::uint32_t ressource,
                                              std::uint32_t cours, const TDomaine& domaine, std::uint32_t n) {
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr || n == 0) return false;
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    std::uint32_t rang = 0, trouvee = 0;
    PourRelationsDeRessourceRCR(*t, genre, ressource, &cours,
                                [&](std::uint32_t numero, const TRelationRCR& r) {
                                    if (RencontreRCR(r, semaines) && ++rang == n) trouvee = numero;
                                    return trouvee != 0;
                                });
    return trouvee != 0 && t->Handle()->XiLire(trouvee);
}

bool RessourceCouranteAPlusieursCoursPlaces(TypeStatutCours statut, TypeGenreRessource genre,
                                            const TDomaine& domaine) {
    TNetRelationCoursRessource* t = TableRCR();
    TNetCours* tc = CoursBaseCourante();
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (t == nullptr || tc == nullptr || tc->Handle() == nullptr || semaines == 0) return false;
    const std::uint32_t ressource = NumeroRessourceCourante(genre);
    std::uint32_t places = 0, dernier = 0;
    return PourRelationsDeRessourceRCR(
        *t, genre, ressource, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
            if (r.Cours == dernier || !RencontreRCR(r, semaines)) return false;
            TArticleCours c{};
            if (!tc->LireArticle(r.Cours, c) || c.StatutCours != statut || !EtatCoursPlace(c.Etat))
                return false;
            dernier = r.Cours;
            return ++places >= 2;
        });
}

bool RelationsDuCoursCourantSurDomainePotentiel(const TDomaine& domaine) {
    TNetRelationCoursRessource* t = TableRCR();
    TNetCours* tc = CoursBaseCourante();
    if (t == nullptr || tc == nullptr || tc->Handle() == nullptr) return false;
    const std::uint32_t cours = tc->Handle()->XiNumeroCourant();
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    const std::uint64_t potentiel = MotDomaine(tc->Courant().DomainePotentiel) & semaines;
    return !PourRelationsDuCoursRCR(*t, cours, nullptr, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        return (MotDomaine(r.DomaineRelation) & semaines) != potentiel;
    });
}

bool ProfesseursDuCoursCourantSurSemainesDisjointes(const TDomaine& domaine) {
    TNetRelationCoursRessource* t = TableRCR();
    TNetCours* tc = CoursBaseCourante();
    if (t == nullptr || tc == nullptr || tc->Handle() == nullptr) return true;
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    std::uint64_t vues = 0;
    const TypeGenreRessource prof = TypeGenreRessource::Professeur;
    return !PourRelationsDuCoursRCR(*t, tc->Handle()->XiNumeroCourant(), &prof, nullptr,
                                    [&](std::uint32_t, const TRelationRCR& r) {
                                        const std::uint64_t m = MotDomaine(r.DomaineRelation) & semaines;
                                        if ((m & vues) != 0) return true;
                                        vues |= m;
                                        return false;
                                    });
}

std::uint32_t NombreMaximalParSemaineDeRelationsDeRessource(TypeGenreRessource genre, std::uint32_t ressource,
                                                            std::uint32_t cours, const TDomaine& domaine,
                                                            bool avecLiees) {
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr || semaines == 0) return 0;
    std::array<std::uint32_t, 53> parSemaine{};
    PourRelationsDuCoursRCR(*t, cours, &genre, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
        if (r.Composante != ressource &&
            !(avecLiees && EstRessourceLiee(genre, ressource, genre, r.Composante)))
            return false;
        for (std::uint64_t m = MotDomaine(r.DomaineRelation) & semaines; m != 0; m &= m - 1)
            ++parSemaine[std::size_t(__builtin_ctzll(m))];
        return false;
    });
    return *std::max_element(parSemaine.begin(), parSemaine.end());
}

bool RelationCouranteNeCouvrePasDomaine(const TDomaine& domaine, bool saufSalles) {
    TNetRelationCoursRessource* t = TableRCR();
    if (t == nullptr || t->Handle()->XiNumeroCourant() == 0) return false;
    const TRelationRCR& r = t->Courant();
    if (saufSalles && r.GenreRessource == TypeGenreRessource::Salle) return false;
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    const std::uint64_t relation = MotDomaine(r.DomaineRelation);
    return (relation & semaines) != 0 && (semaines & ~relation) != 0;
}

bool ChercherRelationHomologueDansCoursCourant() {
    TNetRelationCoursRessource* t = TableRCR();
    TNetCours* tc = CoursBaseCourante();
    if (t == nullptr || tc == nullptr || tc->Handle() == nullptr) return false;
    const std::uint32_t courante = t->Handle()->XiNumeroCourant();
    TRelationRCR r{};
    if (courante == 0 || !t->LireArticle(courante, r)) return false;
    // Its rank among the resource's relations in its own course (all weeks).
    std::uint32_t rang = 0;
    PourRelationsDuCoursRCR(*t, r.Cours, &r.GenreRessource, &r.Composante,
                            [&](std::uint32_t n, const TRelationRCR&) {
                                ++rang;
                                return n == courante;
                            });
    std::uint32_t vus = 0, homologue = 0;
    PourRelationsDuCoursRCR(*t, tc->Handle()->XiNumeroCourant(), &r.GenreRessource, &r.Composante,
                            [&](std::uint32_t n, const TRelationRCR&) {
                                if (++vus == rang) homologue = n;
                                return homologue != 0;
                            });
    return homologue != 0 && t->Handle()->XiLire(homologue);
}

void EnsembleCoursDeRessourceEtLiees(TypeGenreRessource genre, std::uint32_t ressource,
                                     TCardinalDynArray& ensemble, const TDomaine& domaine) {
    ensemble.clear();
    TNetRelationCoursRessource* t = TableRCR();
    TNetCours* tc = CoursBaseCourante();
    const std::uint64_t semaines = MotSemainesRCR(domaine);
    if (t == nullptr || tc == nullptr || tc->Handle() == nullptr || semaines == 0) return;
    const auto ajouter = [&](TypeGenreRessource g, std::uint32_t n) {
        PourRelationsDeRessourceRCR(*t, g, n, nullptr, [&](std::uint32_t, const TRelationRCR& r) {
            TArticleCours c{};
            if (RencontreRCR(r, semaines) && tc->LireArticle(r.Cours, c) &&
                c.StatutCours == TypeStatutCours::EnseignementNormal)
                ensemble.push_back(r.Cours);
            return false;
        });
    };
    using G = TypeGenreRessource;
    ajouter(genre, ressource);
    if (genre == G::Classe) {
        if (TNetXi* parties = HandleDeRessource(G::PartieDivision);
            parties != nullptr && parties->Handle() != nullptr) {
            TArticlePartieDeClasse cle{};
            cle.Classe = ressource;
            TParcoursXi p;
            parties->Handle()->XiParcoursDebutCle(p, 3, &cle);
            for (const void* adresse = nullptr; parties->Handle()->XiParcoursSuivantAdresse(p, adresse);) {
                if (static_cast<const TArticlePartieDeClasse*>(adresse)->Classe != ressource) break;
                ajouter(G::PartieDivision, p.Numero);
            }
        }
    } else if (genre == G::Groupe) {
        if (IRelationsRessources* relations = RelationsRessources())
            for (const TGenreRessourceEtNumero& c : relations->ComposantesDuGroupe(ressource))
                ajouter(TypeGenreRessource(c.Genre), c.Numero);
    } else if (genre == G::PartieDivision) {
        if (const std::uint32_t classe = ClasseDePartieRCR(ressource)) ajouter(G::Classe, classe);
    }
    std::sort(ensemble.begin(), ensemble.end());
    ensemble.erase(std::unique(ensemble.begin(), ensemble.end()), ensemble.end());
}

// ---- Effective values ----

namespace {

enum class EValeurEffectiveRCR { Matiere, Ponderation, Alternance };

// 0 (and false) when the relation or its course is absent.
bool ValeurEffectiveRCR(std::uint32_t relation, EValeurEffectiveRCR quoi, std::uint32_t& valeur) {
    valeur = 0;
    TNetRelationCoursRessource* t = TableRCR();
    TNetCours* tc = CoursBaseCourante();
    TRelationRCR r{};
    TArticleCours c{};
    if (t == nullptr || tc == nullptr || tc->Handle() == nullptr || !t->LireArticle(relation, r) ||
        !tc->LireArticle(r.Cours, c))
        return false;
    const bool prof = r.GenreRessource == TypeGenreRessource::Professeur;
    const auto& parDefaut = ServicesTablesRessources().NumeroParDefaut;
    const auto vide = [&](const QString& table) { return parDefaut ? parDefaut(t->Base(), table) : 0u; };
    switch (quoi) {
    case EValeurEffectiveRCR::Matiere:
        valeur = prof && r.Matiere != vide(QStringLiteral("MATIERE")) && r.Matiere != c.Matiere ? r.Matiere
                                                                                                : c.Matiere;
        break;
    case EValeurEffectiveRCR::Ponderation:
        valeur = prof && r.Ponderation != 0 ? r.Ponderation : c.Ponderation;
        break;
    case EValeurEffectiveRCR::Alternance:
        valeur = prof && r.Alternance != vide(QStringLiteral("ALTERNANCE")) ? r.Alternance : c.Alternance;
        break;
    }
    return true;
}

bool LireValeurEffectiveRCR(std::uint32_t relation, EValeurEffectiveRCR quoi, const QString& table) {
    std::uint32_t valeur = 0;
    if (!ValeurEffectiveRCR(relation, quoi, valeur)) return false;
    if (TNetRelationCoursRessource* t = TableRCR())
        if (TNetXi* cible = t->Base().TableXi(table); cible != nullptr && cible->Handle() != nullptr)
            cible->Handle()->XiLire(valeur);
    return true;
}

} // namespace

std::uint32_t MatiereEffectiveDeRelation(std::uint32_t relation) {
    std::uint32_t v = 0;
    ValeurEffectiveRCR(relation, EValeurEffectiveRCR::Matiere, v);
    return v;
}

std::uint32_t PonderationEffectiveDeRelation(std::uint32_t relation) {
    std::uint32_t v = 0;
    ValeurEffectiveRCR(relation, EValeurEffectiveRCR::Ponderation, v);
    return v;
}

std::uint32_t AlternanceEffectiveDeRelation(std::uint32_t relation) {
    std::uint32_t v = 0;
    ValeurEffectiveRCR(relation, EValeurEffectiveRCR::Alternance, v);
    return v;
}

bool LireMatiereEffectiveDeRelation(std::uint32_t relation) {
    return LireValeurEffectiveRCR(relation, EValeurEffectiveRCR::Matiere, QStringLiteral("MATIERE"));
}

bool LirePonderationEffectiveDeRelation(std::uint32_t relation) {
    return LireValeurEffectiveRCR(relation, EValeurEffectiveRCR::Ponderation, QStringLiteral("PONDERATION"));
}

bool LireAlternanceEffectiveDeRelation(std::uint32_t relation) {
    return LireValeurEffectiveRCR(relation, EValeurEffectiveRCR::Alternance, QStringLiteral("ALTERNANCE"));
}

bool CoursAvecFilsHorsPartiesSpeciales(std::uint32_t cours, const TDomaine& domaine) {
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    TNetCours* table = base != nullptr ? TableCours(*base) : nullptr;
    TArticleCours a;
    if (table == nullptr || table->Handle() == nullptr || !table->LireArticle(cours, a) ||
        a.Parente != TypeParenteCours::CoursPere)
        return true;
    TNetRelationCoursRessource* relations = TableRCR();
    TNetRelationCours* familles = TableRelationCours(*base);
    TNetPartieDeClasse* parties = TablePartieDeClasse(*base);
    if (relations == nullptr || familles == nullptr) return false;
    for (const std::uint32_t fils : familles->CoursFilsDe(cours)) {
        bool unePartie = false;
        const bool horsSpeciales =
            relations->ParcourirRelationsDeCours(fils, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                if (r.GenreRessource != TypeGenreRessource::PartieDivision) return false;
                unePartie = true;
                TDomaine w{};
                TDomaine::Intersection(r.DomaineRelation, domaine, w);
                if (TDomaine::NombreSemaines(w) == 0) return false;
                TArticlePartieDeClasse p{};
                if (parties == nullptr || !parties->LireArticle(r.Composante, p)) return true;
                return p.GenerationAutomatique != GenerationDedoublement && p.GenerationAutomatique != GenerationTiers &&
                       p.GenerationAutomatique != GenerationDedoublementSexe;
            });
        if (!unePartie || horsSpeciales) return true;
    }
    return false;
}

// ---- Extremes over the periods of the current course's calendar ----

bool ParcourirPeriodesDuCoursCourant(TRefAppelRelation<bool(std::uint32_t, const TDomaine&)> traitement) {
    TNetCours* cours = CoursBaseCourante();
    TNetPeriode* periodes = PeriodesBaseCourante();
    TNetRelationAlternancePeriodeCalendrier* relations = RelationsAlternancePeriodeCalendrierBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr || periodes == nullptr ||
        periodes->Handle() == nullptr || relations == nullptr || relations->Handle() == nullptr)
        return false;
    const TArticleCours c = cours->Courant();
    const std::uint64_t semaines = MotSemainesRCR(c.DomainePotentiel);
    if (semaines == 0) return false;
    XiGardeCourant garde(*periodes->Handle());
    for (const std::uint32_t p : relations->PeriodesDuCalendrier(c.Calendrier, false)) {
        const TDomaine domaine = periodes->DomaineDePeriode(p);
        if ((MotDomaine(domaine) & semaines) == 0 || !periodes->Handle()->XiLire(p)) continue;
        if (traitement(p, domaine)) return true;
    }
    return false;
}

TExtremesRessourcesCours ExtremesRessourcesDuCoursCourant() {
    TExtremesRessourcesCours e;
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return e;
    const std::uint32_t cours = t->Handle()->XiNumeroCourant();
    ParcourirPeriodesDuCoursCourant([&](std::uint32_t, const TDomaine& semaines) {
        const std::uint32_t parties =
            NombreDeRessourcesDuCoursParGenre(cours, TypeGenreRessource::PartieDivision, semaines);
        const std::uint32_t classes =
            parties + NombreDeRessourcesDuCoursParGenre(cours, TypeGenreRessource::Classe, semaines);
        const std::uint32_t profs =
            NombreDeRessourcesDuCoursParGenre(cours, TypeGenreRessource::Professeur, semaines);
        e.MaxClassesEtParties = std::max(e.MaxClassesEtParties, classes);
        e.MinClassesEtParties = std::min(e.MinClassesEtParties, classes);
        e.MaxParties = std::max(e.MaxParties, parties);
        e.MaxProfesseurs = std::max(e.MaxProfesseurs, profs);
        e.MinProfesseurs = std::min(e.MinProfesseurs, profs);
        return false;
    });
    return e;
}

std::uint32_t MaximumClassesEtPartiesParCours() {
    return ExtremesRessourcesDuCoursCourant().MaxClassesEtParties;
}
std::uint32_t MinimumClassesEtPartiesParCours() {
    return ExtremesRessourcesDuCoursCourant().MinClassesEtParties;
}
std::uint32_t MaximumPartiesParCours() {
    return ExtremesRessourcesDuCoursCourant().MaxParties;
}
std::uint32_t MaximumProfesseursParCours() {
    return ExtremesRessourcesDuCoursCourant().MaxProfesseurs;
}
std::uint32_t MinimumProfesseursParCours() {
    return ExtremesRessourcesDuCoursCourant().MinProfesseurs;
}
