#include "VerificationEmploiDuTemps.h"

#include "core/Domaine.h"
#include "database/TableNet.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/semaines/SemainesPlaces.h"

#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <bit>
#include <vector>

namespace {

std::uint64_t MotSemaines(const TDomaine& D) {
    std::uint64_t m = 0;
    std::memcpy(&m, D.Octets, sizeof m);
    std::uint64_t masque = 0;
    std::memcpy(&masque, MasqueDomaine.Octets, sizeof masque);
    return m & masque;
}

// What a resource occupies, as exclusive keys: (kind, number). A class part is also a key of its own
// partition slot so that parts of one partition do not collide while parts of two partitions do.
struct TCle {
    std::uint8_t Genre;
    std::uint32_t Numero;
    std::uint32_t Partition; // class parts: their partition; 0 otherwise
    auto operator<=>(const TCle&) const = default;
};

class TVerificateur {
public:
    explicit TVerificateur(int Slot) : slot_(Slot) {}

    TVerificationEmploiDuTemps Executer() {
        TNetCours* cours = TableDeSlot(HandlesCours, slot_);
        TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot_);
        if (cours == nullptr || relations == nullptr) {
            r_.Fautes << QStringLiteral("pas de table des cours");
            return r_;
        }
        parties_ = TableDeSlot(HandlesPartieDeClasse, slot_);
        composantes_ = TableDeSlot(HandlesRelationGroupeComposante, slot_);
        dispos_ = TableDeSlot(HandlesDisponibilite, slot_);
        const TypeInfosBase& grille = InfosGrille(slot_);
        placesParJour_ = grille.PlacesParJour;
        jours_ = grille.JoursParSemaine;
        const std::uint32_t nonPlace = NONPLACE(slot_);

        std::map<std::uint32_t, std::vector<std::uint32_t>> enfants;
        for (std::uint32_t c : cours->TousLesNumeros()) {
            const TArticleCours a = cours->Article(c);
            if (a.Parente == TypeParenteCours::CoursFils) enfants[a.CoursPere].push_back(c);
        }
        for (std::uint32_t c : cours->TousLesNumeros()) {
            const TArticleCours a = cours->Article(c);
            if (a.Parente == TypeParenteCours::CoursFils || a.StatutCours != TypeStatutCours(0)) continue;
            ++r_.Cours;
            r_.PlacesSemainesRequises += std::uint64_t(a.Duree) * std::uint64_t(std::popcount(MotSemaines(a.DomainePotentiel)));
            if (!EtatCoursPlace(a.Etat) || a.Place >= nonPlace) continue;
            ++r_.CoursPlaces;
            const std::uint64_t semaines = MotSemaines(a.DomaineCours);
            r_.PlacesSemainesPlacees += std::uint64_t(a.Duree) * std::uint64_t(std::popcount(semaines));
            VerifierPlace(c, a, a.Place, semaines);
            if ((semaines & ~MotSemaines(a.DomainePotentiel)) != 0)
                Faute(c, QStringLiteral("placé hors de ses semaines (%1 pour %2)")
                             .arg(TDomaine::EnTexte(a.DomaineCours), TDomaine::EnTexte(a.DomainePotentiel)));
            const auto fils = enfants.find(c);
            if (a.Parente == TypeParenteCours::CoursPere && fils != enfants.end()) {
                for (std::uint32_t f : fils->second) {
                    const TArticleCours af = cours->Article(f);
                    if (af.Place >= nonPlace) continue;
                    if (af.Place + af.Duree > a.Duree)
                        Faute(f, QStringLiteral("dépasse son cours père"));
                    Occuper(f, *relations, a.Place + af.Place, af.Duree, semaines);
                }
            } else {
                Occuper(c, *relations, a.Place, a.Duree, semaines);
            }
        }
        return r_;
    }

private:
    void Faute(std::uint32_t Cours, const QString& Texte) {
        if (r_.Fautes.size() < 200) r_.Fautes << QStringLiteral("cours %1 : %2").arg(Cours).arg(Texte);
    }

    void VerifierPlace(std::uint32_t Cours, const TArticleCours& A, std::uint32_t Place, std::uint64_t) {
        if (placesParJour_ == 0) return;
        const std::uint32_t jour = Place / placesParJour_;
        if (jour >= jours_) Faute(Cours, QStringLiteral("placé hors de la grille (place %1)").arg(Place));
        else if (Place % placesParJour_ + A.Duree > placesParJour_)
            Faute(Cours, QStringLiteral("déborde de la journée (place %1, durée %2)").arg(Place).arg(A.Duree));
        if (dispos_ != nullptr)
            for (std::uint32_t p = Place; p < Place + A.Duree; ++p)
                if (Indisponible(TypeGenreRessource::Professeur, Cours, A.DomaineCours, p, true))
                    Faute(Cours, QStringLiteral("sur une indisponibilité dure du cours (place %1)").arg(p));
    }

    // A hard unavailability of the course (Cours true) or of the resource meets the weeks at the place.
    bool Indisponible(TypeGenreRessource Genre, std::uint32_t Numero, const TDomaine& D,
                      std::uint32_t Place, bool Cours) {
        if (Cours) return CoursIndisponibleEnPlace(*dispos_, Numero, Place) && MotSemaines(D) != 0;
        bool trouve = false;
        ParcourirDisponibilitesDeRessource(
            *dispos_, Genre, Numero, int(TypeGenreDisponibilite::GD_IndisponibiliteDure), false, D, false,
            [&](std::uint32_t, const TArticleDisponibilite& a) {
                if (Place >= a.PlaceDebut && Place <= a.PlaceFin &&
                    (MotSemaines(a.DomaineDisponibilite) & MotSemaines(D)) != 0)
                    trouve = true;
                return trouve;
            });
        return trouve;
    }

    void Cles(TypeGenreRessource Genre, std::uint32_t Numero, std::set<TCle>& Sortie) {
        switch (Genre) {
        case TypeGenreRessource::PartieDivision:
            if (parties_ && parties_->PartieDeClasseExiste(Numero)) {
                const TArticlePartieDeClasse p = parties_->Article(Numero);
                Sortie.insert({std::uint8_t(TypeGenreRessource::PartieDivision), Numero, 0});
                Sortie.insert({std::uint8_t(TypeGenreRessource::Classe), p.Classe, p.Partition});
            }
            break;
        case TypeGenreRessource::Groupe:
            if (composantes_)
                for (std::uint32_t rel : composantes_->RelationsDeGroupe(Numero)) {
                    const TArticleRelationGroupeComposante g = composantes_->Article(rel);
                    Cles(TypeGenreRessource(g.GenreComposante), g.NumeroComposante, Sortie);
                }
            break;
        default:
            Sortie.insert({std::uint8_t(Genre), Numero, 0});
        }
    }

    void Occuper(std::uint32_t Cours, TNetRelationCoursRessource& Relations, std::uint32_t Place,
                 std::uint32_t Duree, std::uint64_t Semaines) {
        std::set<TCle> cles;
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources;
        Relations.ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
            ressources.emplace_back(a.GenreRessource, a.Composante);
            return false;
        });
        for (const auto& [genre, numero] : ressources) {
            // Room groups are counts of rooms, not a room: the rooms themselves are checked.
            if (genre == TypeGenreRessource::Salle || genre == TypeGenreRessource::Professeur ||
                genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::PartieDivision ||
                genre == TypeGenreRessource::Groupe)
                Cles(genre, numero, cles);
            if (dispos_ != nullptr && genre != TypeGenreRessource::Groupe) {
                TDomaine d{};
                std::memcpy(d.Octets, &Semaines, sizeof Semaines);
                for (std::uint32_t p = Place; p < Place + Duree; ++p)
                    if (Indisponible(genre, numero, d, p, false)) {
                        Faute(Cours, QStringLiteral("sur une indisponibilité dure de la ressource %1/%2 (place %3)")
                                         .arg(int(genre)).arg(numero).arg(p));
                        break;
                    }
            }
        }
        for (const TCle& cle : cles)
            for (std::uint32_t p = Place; p < Place + Duree; ++p) {
                std::vector<TPrise>& prises = prises_[{cle.Genre, cle.Numero, p}];
                // Two uses of a resource meet unless both are parts of one partition of a class (the
                // parts themselves have keys of their own).
                for (const TPrise& autre : prises)
                    if (autre.Cours != Cours && (autre.Semaines & Semaines) != 0 &&
                        !(cle.Partition != 0 && autre.Partition == cle.Partition)) {
                        Faute(Cours, QStringLiteral("ressource %1/%2 prise deux fois en place %3 (avec le cours %4)")
                                         .arg(cle.Genre).arg(cle.Numero).arg(p).arg(autre.Cours));
                        break;
                    }
                prises.push_back({cle.Partition, Semaines, Cours});
            }
    }

    struct TPrise {
        std::uint32_t Partition = 0;
        std::uint64_t Semaines = 0;
        std::uint32_t Cours = 0;
    };
    int slot_;
    TVerificationEmploiDuTemps r_;
    TNetPartieDeClasse* parties_ = nullptr;
    TNetRelationGroupeComposante* composantes_ = nullptr;
    TNetDisponibilite* dispos_ = nullptr;
    std::uint32_t placesParJour_ = 0, jours_ = 0;
    std::map<std::tuple<std::uint8_t, std::uint32_t, std::uint32_t>, std::vector<TPrise>> prises_;
};

} // namespace

TVerificationEmploiDuTemps VerifierEmploiDuTemps(int Slot) {
    return TVerificateur(Slot).Executer();
}
