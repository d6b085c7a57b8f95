#include "model/ressources/ParcoursRessourcesLiees.h"

#include "core/Domaine.h"
#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/WinEleve.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/WinRelationRessourceEleve.h"
#include "model/ressources/WinSalle.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The Xi store of a table of the slot, nullptr when the slot has none.
template <class T> TXi* XiDuSlotLiees(const THandlesTable<T>& handles, int slot) {
    T* t = TableDeSlot(handles, slot);
    return t != nullptr ? t->Handle() : nullptr;
}

// The class parts already visited: a sorted set in a fixed buffer, spilling to the heap only past it,
// so that an ordinary walk allocates nothing.
class TPartiesVisiteesLiees {
public:
    // False when the part was there already.
    bool Ajouter(std::uint32_t partie) {
        if (suite_.empty()) {
            std::uint32_t* fin = fixe_.data() + nombre_;
            std::uint32_t* p = std::lower_bound(fixe_.data(), fin, partie);
            if (p != fin && *p == partie) return false;
            if (nombre_ < fixe_.size()) {
                std::copy_backward(p, fin, fin + 1);
                *p = partie;
                ++nombre_;
                return true;
            }
            suite_.assign(fixe_.data(), fin);
        }
        const auto p = std::lower_bound(suite_.begin(), suite_.end(), partie);
        if (p != suite_.end() && *p == partie) return false;
        suite_.insert(p, partie);
        return true;
    }

private:
    std::array<std::uint32_t, 16> fixe_{};
    std::size_t nombre_ = 0;
    std::vector<std::uint32_t> suite_;
};

// One walk: its treatment, the tables of the current slot, the visited parts.
struct TContexteRessourcesLiees {
    bool (*appel)(void* objet, TypeParcoursRessource& r);
    void* objet;
    void* donnees;
    bool dedoublonnerParties; // false for the list, which keeps repeated parts
    TXi* professeurs;
    TXi* groupes;
    TXi* classes;
    TXi* parties;
    TXi* salles;
    TXi* composantes;
    TXi* relationsParties;
    TXi* relationsSalles;
    TPartiesVisiteesLiees visitees;

    TContexteRessourcesLiees(bool (*a)(void*, TypeParcoursRessource&), void* o, void* d, bool dedoublonner)
        : appel(a), objet(o), donnees(d), dedoublonnerParties(dedoublonner) {
        const int slot = NumeroBaseCourante();
        professeurs = XiDuSlotLiees(HandlesProfesseur, slot);
        groupes = XiDuSlotLiees(HandlesGroupe, slot);
        classes = XiDuSlotLiees(HandlesClasse, slot);
        parties = XiDuSlotLiees(HandlesPartieDeClasse, slot);
        salles = XiDuSlotLiees(HandlesSalle, slot);
        composantes = XiDuSlotLiees(HandlesRelationGroupeComposante, slot);
        relationsParties = XiDuSlotLiees(HandlesRelationPartiesDeClasse, slot);
        relationsSalles = XiDuSlotLiees(HandlesRelationSalles, slot);
    }

    TXi* TableDuGenre(TypeGenreRessource genre) const {
        switch (genre) {
        case TypeGenreRessource::Professeur:
            return professeurs;
        case TypeGenreRessource::Groupe:
            return groupes;
        case TypeGenreRessource::Classe:
            return classes;
        case TypeGenreRessource::PartieDivision:
            return parties;
        case TypeGenreRessource::Salle:
            return salles;
        }
        return nullptr;
    }
};

// Makes the record current (unless it is already) and hands it to the treatment; false, nothing
// called, for a missing record or a part met before.
bool VisiterRessourceLiee(TContexteRessourcesLiees& c, TypeGenreRessource genre, std::uint32_t numero) {
    TXi* table = c.TableDuGenre(genre);
    if (table == nullptr || numero == 0) return false;
    if (genre == TypeGenreRessource::PartieDivision && c.dedoublonnerParties && !c.visitees.Ajouter(numero))
        return false;
    if (table->XiNumeroCourant() != numero && !table->XiLire(numero)) return false;
    std::int32_t occurences = 1;
    if (genre == TypeGenreRessource::Professeur)
        occurences = std::int32_t(static_cast<const TArticleProfesseur*>(table->Tampon())->NombreDOccurences);
    else if (genre == TypeGenreRessource::Salle)
        occurences = std::int32_t(static_cast<const TArticleSalle*>(table->Tampon())->NombreDOccurences);
    TypeParcoursRessource r{c.donnees, genre, numero, occurences, MasqueDomaine};
    return c.appel(c.objet, r);
}

// Scans an index from a key while `garder` accepts the record, handing each record's number and a copy
// of it to `action`; the next record is read before the action runs, so the action may move cursors.
template <class R, class Garder, class Action>
bool BalayerLiees(TXi* xi, int index, const R& cle, Garder garder, Action action) {
    if (xi == nullptr) return false;
    TParcoursXi parcours;
    xi->XiParcoursDebutCle(parcours, index, &cle);
    const void* adresse = nullptr;
    R suivant;
    bool encore = xi->XiParcoursSuivantAdresse(parcours, adresse);
    if (encore) std::memcpy(&suivant, adresse, sizeof suivant);
    std::uint32_t numeroSuivant = parcours.Numero;
    while (encore && garder(suivant)) {
        const R courant = suivant;
        const std::uint32_t numero = numeroSuivant;
        encore = xi->XiParcoursSuivantAdresse(parcours, adresse);
        if (encore) std::memcpy(&suivant, adresse, sizeof suivant);
        numeroSuivant = parcours.Numero;
        if (action(numero, courant)) return true;
    }
    return false;
}

// The groups that hold a class or a part, in index order.
bool VisiterGroupesDeComposanteLiee(TContexteRessourcesLiees& c, TypeGenreRessource genre, std::uint32_t n) {
    if (c.composantes == nullptr || c.groupes == nullptr) return false;
    XiGardeCourant garde(*c.groupes);
    TArticleRelationGroupeComposante cle{};
    cle.GenreComposante = std::uint8_t(genre);
    cle.NumeroComposante = n;
    return BalayerLiees(
        c.composantes, 3, cle,
        [&](const TArticleRelationGroupeComposante& a) {
            return a.GenreComposante == std::uint8_t(genre) && a.NumeroComposante == n;
        },
        [&](std::uint32_t, const TArticleRelationGroupeComposante& a) {
            return VisiterRessourceLiee(c, TypeGenreRessource::Groupe, a.NumeroGroupe);
        });
}

bool ParcourirGroupeLie(TContexteRessourcesLiees& c, std::uint32_t groupe, bool avecComposantes) {
    if (VisiterRessourceLiee(c, TypeGenreRessource::Groupe, groupe)) return true;
    if (!avecComposantes || c.composantes == nullptr) return false;
    std::optional<XiGardeCourant> gardeClasses, gardeParties;
    if (c.classes != nullptr) gardeClasses.emplace(*c.classes);
    if (c.parties != nullptr) gardeParties.emplace(*c.parties);
    TArticleRelationGroupeComposante cle{};
    cle.NumeroGroupe = groupe;
    return BalayerLiees(
        c.composantes, 2, cle,
        [&](const TArticleRelationGroupeComposante& a) { return a.NumeroGroupe == groupe; },
        [&](std::uint32_t, const TArticleRelationGroupeComposante& a) {
            return VisiterRessourceLiee(c, TypeGenreRessource(a.GenreComposante), a.NumeroComposante);
        });
}

bool ParcourirClasseLiee(TContexteRessourcesLiees& c, std::uint32_t classe, bool avecComposantes,
                         bool avecGroupes) {
    if (avecGroupes && VisiterGroupesDeComposanteLiee(c, TypeGenreRessource::Classe, classe)) return true;
    if (VisiterRessourceLiee(c, TypeGenreRessource::Classe, classe)) return true;
    if (!avecComposantes || c.parties == nullptr) return false;
    XiGardeCourant garde(*c.parties);
    TArticlePartieDeClasse cle{};
    cle.Classe = classe;
    return BalayerLiees(
        c.parties, 3, cle, [&](const TArticlePartieDeClasse& a) { return a.Classe == classe; },
        [&](std::uint32_t partie, const TArticlePartieDeClasse&) {
            return VisiterRessourceLiee(c, TypeGenreRessource::PartieDivision, partie);
        });
}

bool ParcourirPartieLiee(TContexteRessourcesLiees& c, std::uint32_t partie, bool avecComposantes,
                         bool avecClasse, bool avecGroupes) {
    if (c.parties == nullptr) return false;
    std::optional<XiGardeCourant> gardeClasses;
    if (c.classes != nullptr) gardeClasses.emplace(*c.classes);
    if (avecGroupes && VisiterGroupesDeComposanteLiee(c, TypeGenreRessource::PartieDivision, partie))
        return true;
    if (avecClasse) {
        TArticlePartieDeClasse a;
        // A class that does not exist is skipped (the visit reads nothing).
        if (c.parties->XiLireDans(partie, &a) &&
            VisiterRessourceLiee(c, TypeGenreRessource::Classe, a.Classe))
            return true;
    }
    if (VisiterRessourceLiee(c, TypeGenreRessource::PartieDivision, partie)) return true;
    if (!avecComposantes || c.relationsParties == nullptr) return false;
    XiGardeCourant garde(*c.parties);
    TArticleRelationPartiesDeClasse cle{};
    cle.NumeroPartie1 = partie;
    return BalayerLiees(
        c.relationsParties, 2, cle,
        [&](const TArticleRelationPartiesDeClasse& a) { return a.NumeroPartie1 == partie; },
        [&](std::uint32_t, const TArticleRelationPartiesDeClasse& a) {
            return VisiterRessourceLiee(c, TypeGenreRessource::PartieDivision, a.NumeroPartie2);
        });
}

// ---- Rooms ----

// The first group holding the room (index 3 is (Salle, Groupe)), 0 when none.
std::uint32_t GroupeDeSalleLiee(const TContexteRessourcesLiees& c, std::uint32_t salle) {
    if (c.relationsSalles == nullptr || salle == 0) return 0;
    TArticleRelationSalles cle{};
    cle.Salle = salle;
    std::uint32_t groupe = 0;
    BalayerLiees(
        c.relationsSalles, 3, cle, [&](const TArticleRelationSalles& a) { return a.Salle == salle; },
        [&](std::uint32_t, const TArticleRelationSalles& a) {
            groupe = a.Groupe;
            return true;
        });
    return groupe;
}

std::uint32_t GroupeRacineDeSalleLiee(const TContexteRessourcesLiees& c, std::uint32_t salle) {
    std::uint32_t racine = 0;
    // Two levels at most; the bound guards a cycle that a damaged file could hold.
    for (std::uint32_t g = GroupeDeSalleLiee(c, salle), n = 0; g != 0 && n < 16;
         g = GroupeDeSalleLiee(c, g), ++n)
        racine = g;
    return racine;
}

bool SalleEstGroupeLiee(const TContexteRessourcesLiees& c, std::uint32_t salle) {
    TArticleSalle a;
    return c.salles != nullptr && salle != 0 && c.salles->XiLireDans(salle, &a) && a.NombreDOccurences > 1;
}

// 1 single room, 2 room group, +4 in a group, +8 that group in a group; 0 for a missing room.
std::uint8_t GenreSalleLiee(const TContexteRessourcesLiees& c, std::uint32_t salle) {
    if (c.salles == nullptr || salle == 0 || !c.salles->XiExiste(salle)) return 0;
    std::uint8_t genre = SalleEstGroupeLiee(c, salle) ? 2 : 1;
    if (const std::uint32_t groupe = GroupeDeSalleLiee(c, salle); groupe != 0) {
        genre |= 4;
        if (GroupeDeSalleLiee(c, groupe) != 0) genre |= 8;
    }
    return genre;
}

bool SalleExisteLiee(const TContexteRessourcesLiees& c, std::uint32_t salle) {
    return c.salles != nullptr && salle != 0 && c.salles->XiExiste(salle);
}

// The members of a room group by member number: each single room; each member group, then its own
// single rooms.
bool VisiterMembresDeSalleLiee(TContexteRessourcesLiees& c, std::uint32_t groupe) {
    TArticleRelationSalles cle{};
    cle.Groupe = groupe;
    return BalayerLiees(
        c.relationsSalles, 2, cle, [&](const TArticleRelationSalles& a) { return a.Groupe == groupe; },
        [&](std::uint32_t, const TArticleRelationSalles& a) {
            const std::uint32_t membre = a.Salle;
            if (!SalleEstGroupeLiee(c, membre))
                return VisiterRessourceLiee(c, TypeGenreRessource::Salle, membre);
            if (VisiterRessourceLiee(c, TypeGenreRessource::Salle, membre)) return true;
            TArticleRelationSalles sousCle{};
            sousCle.Groupe = membre;
            return BalayerLiees(
                c.relationsSalles, 2, sousCle,
                [&](const TArticleRelationSalles& s) { return s.Groupe == membre; },
                [&](std::uint32_t, const TArticleRelationSalles& s) {
                    return !SalleEstGroupeLiee(c, s.Salle) &&
                           VisiterRessourceLiee(c, TypeGenreRessource::Salle, s.Salle);
                });
        });
}

bool ParcourirSalleLiee(TContexteRessourcesLiees& c, std::uint32_t salle, bool avecComposantes,
                        bool avecClasse, bool avecGroupesDeSalles) {
    if (c.salles == nullptr) return false;
    XiGardeCourant garde(*c.salles);
    const std::uint8_t genre = GenreSalleLiee(c, salle);
    if (genre == 1) return VisiterRessourceLiee(c, TypeGenreRessource::Salle, salle);
    if (avecGroupesDeSalles) {
        std::uint32_t racine = genre == 2 ? salle : GroupeRacineDeSalleLiee(c, salle);
        if (genre != 2 && !SalleExisteLiee(c, racine)) racine = 0;
        if (racine != 0) {
            if (VisiterRessourceLiee(c, TypeGenreRessource::Salle, racine)) return true;
            return VisiterMembresDeSalleLiee(c, racine);
        }
    }
    std::uint32_t englobant = 0;
    if (avecClasse && (genre & 4u) != 0) {
        englobant = GroupeDeSalleLiee(c, salle);
        if (!SalleExisteLiee(c, englobant)) englobant = 0;
        if (englobant != 0) {
            if (VisiterRessourceLiee(c, TypeGenreRessource::Salle, englobant)) return true;
            c.salles->XiLire(salle);
        }
    }
    const bool estGroupe = (genre & 2u) != 0;
    if (avecComposantes && (estGroupe || englobant != 0)) {
        if (estGroupe && VisiterRessourceLiee(c, TypeGenreRessource::Salle, salle)) return true;
        return VisiterMembresDeSalleLiee(c, estGroupe ? salle : englobant);
    }
    return VisiterRessourceLiee(c, TypeGenreRessource::Salle, salle);
}

// The walk from a resource known to be the kind's current record.
bool ParcourirDepuisLiee(TContexteRessourcesLiees& c, TypeGenreRessource genre, std::uint32_t numero,
                         bool avecComposantes, bool avecClasse, bool avecGroupes, bool avecGroupesDeSalles) {
    if (numero == 0) return false;
    switch (genre) {
    case TypeGenreRessource::Professeur:
        return VisiterRessourceLiee(c, genre, numero);
    case TypeGenreRessource::Groupe:
        return ParcourirGroupeLie(c, numero, avecComposantes);
    case TypeGenreRessource::Classe:
        return ParcourirClasseLiee(c, numero, avecComposantes, avecGroupes);
    case TypeGenreRessource::PartieDivision:
        return ParcourirPartieLiee(c, numero, avecComposantes, avecClasse, avecGroupes);
    case TypeGenreRessource::Salle:
        return ParcourirSalleLiee(c, numero, avecComposantes, avecClasse, avecGroupesDeSalles);
    }
    return false;
}

bool AppelerTraitementLiee(void* objet, TypeParcoursRessource& r) {
    return (*static_cast<TTraitementRessourceLiee*>(objet))(r);
}

bool AppelerMethodeLiee(void* objet, TypeParcoursRessource& r) {
    return (*static_cast<const TMethodeRessourceLiee*>(objet))(r);
}

bool AjouterALaListeLiee(void* objet, TypeParcoursRessource& r) {
    static_cast<TGenreRessourceEtNumeroDynArray*>(objet)->push_back({std::uint8_t(r.Genre), r.Numero});
    return false;
}

bool ParcourirCouranteLiee(TContexteRessourcesLiees& c, TypeGenreRessource genre, bool avecComposantes,
                           bool avecClasse, bool avecGroupes, bool avecGroupesDeSalles) {
    TXi* table = c.TableDuGenre(genre);
    if (table == nullptr) return false;
    return ParcourirDepuisLiee(c, genre, table->XiNumeroCourant(), avecComposantes, avecClasse, avecGroupes,
                               avecGroupesDeSalles);
}

bool ParcourirDeLiee(TContexteRessourcesLiees& c, TypeGenreRessource genre, std::uint32_t ressource,
                     bool avecComposantes, bool avecClasse, bool avecGroupes, bool avecGroupesDeSalles) {
    TXi* table = c.TableDuGenre(genre);
    if (table == nullptr || ressource == 0) return false;
    XiGardeCourant garde(*table);
    if (!table->XiLire(ressource)) return false;
    return ParcourirDepuisLiee(c, genre, ressource, avecComposantes, avecClasse, avecGroupes,
                               avecGroupesDeSalles);
}

// ---- Students ----

bool ParcourirEleveCourantLiee(TypeGenreRessource genre, bool (*appel)(void*, TypeParcoursRessource&),
                               void* objet, void* donnees) {
    if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::PartieDivision) return false;
    const int slot = NumeroBaseCourante();
    TXi* eleves = XiDuSlotLiees(HandlesEleve, slot);
    TXi* relations = XiDuSlotLiees(HandlesRelationRessourceEleve, slot);
    TXi* table = genre == TypeGenreRessource::Classe ? XiDuSlotLiees(HandlesClasse, slot)
                                                     : XiDuSlotLiees(HandlesPartieDeClasse, slot);
    if (eleves == nullptr || relations == nullptr || table == nullptr) return false;
    const std::uint32_t eleve = eleves->XiNumeroCourant();
    if (eleve == 0) return false;
    XiGardeCourant garde(*table);
    TArticleRelationRessourceEleve cle{};
    cle.GenreRessource = genre;
    cle.NumeroEleve = eleve;
    return BalayerLiees(
        relations, 4, cle,
        [&](const TArticleRelationRessourceEleve& a) {
            return a.GenreRessource == genre && a.NumeroEleve == eleve;
        },
        [&](std::uint32_t, const TArticleRelationRessourceEleve& a) {
            if (!table->XiLire(a.NumeroRessource)) return false;
            TypeParcoursRessource r{donnees, genre, a.NumeroRessource, 1, MasqueDomaine};
            return appel(objet, r);
        });
}

} // namespace

bool ParcourirRessourcesLiees(TypeGenreRessource genre, TTraitementRessourceLiee traitement, void* donnees,
                              bool avecComposantes, bool avecClasse, bool avecGroupes,
                              bool avecGroupesDeSalles) {
    if (traitement == nullptr) return false;
    TContexteRessourcesLiees c(AppelerTraitementLiee, &traitement, donnees, true);
    return ParcourirCouranteLiee(c, genre, avecComposantes, avecClasse, avecGroupes, avecGroupesDeSalles);
}

bool ParcourirRessourcesLieesDe(TypeGenreRessource genre, std::uint32_t ressource,
                                TTraitementRessourceLiee traitement, void* donnees, bool avecComposantes,
                                bool avecClasse, bool avecGroupes, bool avecGroupesDeSalles) {
    if (traitement == nullptr) return false;
    TContexteRessourcesLiees c(AppelerTraitementLiee, &traitement, donnees, true);
    return ParcourirDeLiee(c, genre, ressource, avecComposantes, avecClasse, avecGroupes,
                           avecGroupesDeSalles);
}

bool ParcourirRessourcesLieesDeAvecDomaine(TypeGenreRessource genre, std::uint32_t ressource, void* donnees,
                                           bool avecComposantes, bool avecClasse, bool avecGroupes,
                                           bool avecGroupesDeSalles, TMethodeRessourceLiee methode) {
    TContexteRessourcesLiees c(AppelerMethodeLiee, &methode, donnees, true);
    return ParcourirDeLiee(c, genre, ressource, avecComposantes, avecClasse, avecGroupes,
                           avecGroupesDeSalles);
}

bool ParcourirRessourcesLieesAvecDomaine(TypeGenreRessource genre, void* donnees, bool avecComposantes,
                                         bool avecClasse, bool avecGroupes, bool avecGroupesDeSalles,
                                         TMethodeRessourceLiee methode) {
    TContexteRessourcesLiees c(AppelerMethodeLiee, &methode, donnees, true);
    return ParcourirCouranteLiee(c, genre, avecComposantes, avecClasse, avecGroupes, avecGroupesDeSalles);
}

void ListerRessourcesLiees(TypeGenreRessource genre, std::uint32_t numero, bool avecComposantes,
                           bool avecClasse, bool avecGroupes, bool avecGroupesDeSalles,
                           TGenreRessourceEtNumeroDynArray& liste) {
    liste.clear();
    TContexteRessourcesLiees c(AjouterALaListeLiee, &liste, nullptr, false);
    if (genre == TypeGenreRessource::Salle && avecGroupesDeSalles) {
        if (!SalleExisteLiee(c, numero)) return;
        XiGardeCourant garde(*c.salles);
        const std::uint32_t racine = GroupeRacineDeSalleLiee(c, numero);
        liste.push_back({std::uint8_t(TypeGenreRessource::Salle), racine != 0 ? racine : numero});
        VisiterMembresDeSalleLiee(c, racine != 0 ? racine : numero);
        return;
    }
    ParcourirDeLiee(c, genre, numero, avecComposantes, avecClasse, avecGroupes, avecGroupesDeSalles);
}

void ListerRessourcesLiees(const TGenreRessourceEtNumero& ressource, bool avecComposantes, bool avecClasse,
                           bool avecGroupes, bool avecGroupesDeSalles,
                           TGenreRessourceEtNumeroDynArray& liste) {
    if (!EstGenreRessource(TypeGenreRessource(ressource.Genre))) {
        liste.clear();
        return;
    }
    ListerRessourcesLiees(TypeGenreRessource(ressource.Genre), ressource.Numero, avecComposantes, avecClasse,
                          avecGroupes, avecGroupesDeSalles, liste);
}

bool ParcourirRessourcesDeLEleveCourant(TypeGenreRessource genre, TTraitementRessourceLiee traitement,
                                        void* donnees) {
    if (traitement == nullptr) return false;
    return ParcourirEleveCourantLiee(genre, AppelerTraitementLiee, &traitement, donnees);
}

bool ParcourirRessourcesDeLEleveCourantAvecValeur(TypeGenreRessource genre, void* valeur,
                                                  TMethodeRessourceLiee methode) {
    return ParcourirEleveCourantLiee(genre, AppelerMethodeLiee, &methode, valeur);
}

bool ParcourirRessourcesDEleveParGenre(std::uint32_t eleve, TypeGenreRessource genre,
                                       TTraitementRessourceLiee traitement, void* donnees) {
    TXi* eleves = XiDuSlotLiees(HandlesEleve, NumeroBaseCourante());
    if (eleves == nullptr || eleve == 0) return false;
    XiGardeCourant garde(*eleves);
    if (!eleves->XiLire(eleve)) return false;
    return ParcourirRessourcesDeLEleveCourant(genre, traitement, donnees);
}

bool UnirDomaineRessource(TypeParcoursRessource& ressource) {
    auto& domaine = *static_cast<TDomaine*>(ressource.Donnees);
    for (std::size_t i = 0; i < sizeof domaine.Octets; ++i)
        domaine.Octets[i] =
            quint8((domaine.Octets[i] | ressource.Domaine.Octets[i]) & MasqueDomaine.Octets[i]);
    return false;
}

bool CompterRessource(TypeParcoursRessource& ressource) {
    ++*static_cast<std::int32_t*>(ressource.Donnees);
    return false;
}
