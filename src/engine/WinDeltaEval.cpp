#include "engine/WinDeltaEval.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/WinPartieDeClasse.h"

#include <algorithm>

void AjouterDeltas(TypeDeltas& a, const TypeDeltas& b) {
    a.X += b.X;
    a.Y += b.Y;
    a.Z += b.Z;
}

void DiviserDeltas(TypeDeltas& a, double n) {
    a.X /= n;
    a.Y /= n;
    a.Z /= n;
}

TDeltaEval::TDeltaEval(TMoteurStatistiques* moteur, std::uint32_t ressourceOptimisee,
                       TypeGenreRessource genreOptimise, TypeGenreRessource genreSecondaire,
                       const TAssociationRessourceStats* statsAvant,
                       const TAssociationRessourceStats* statsReference)
    : moteur_(moteur) {
    Preparer(ressourceOptimisee, genreOptimise, genreSecondaire, statsAvant, statsReference);
}

void TDeltaEval::Preparer(std::uint32_t ressourceOptimisee, TypeGenreRessource genreOptimise,
                          TypeGenreRessource genreSecondaire, const TAssociationRessourceStats* statsAvant,
                          const TAssociationRessourceStats* statsReference) {
    Vider();
    ressourceOptimisee_ = ressourceOptimisee;
    genreOptimise_ = genreOptimise;
    genreSecondaire_ = genreSecondaire;
    statsAvant_ = statsAvant;
    statsReference_ = statsReference;
}

void TDeltaEval::Vider() {
    statsApres_.Vider();
    for (EnsembleCardinal& e : Touchees)
        e.Vider();
    deltas_ = {};
}

void TDeltaEval::CollecterRessources(const EnsembleCardinal& cours) {
    TNetBase* base = NetBaseCourante();
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    if (relations == nullptr) return;
    for (const std::uint32_t k : cours.VersTableau())
        relations->ParcourirRelationsDeCours(k, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            switch (r.GenreRessource) {
            case TypeGenreRessource::Professeur:
                Touchees[0].Ajouter(r.Composante);
                break;
            case TypeGenreRessource::Classe:
                Touchees[2].Ajouter(r.Composante);
                break;
            case TypeGenreRessource::PartieDivision:
                if (const std::uint32_t classe = ClasseDePartieDeClasse(r.Composante); classe != 0)
                    Touchees[2].Ajouter(classe);
                break;
            default:
                break;
            }
            return false;
        });
}

TypeDeltas TDeltaEval::CalculerDeltas(int genre, std::uint32_t ressource,
                                      const TypeStatistiquesRessource& nouvelles) {
    TypeStatistiquesRessource reference, avant;
    if (statsReference_ != nullptr) statsReference_->Lire(genre, ressource, reference);
    if (statsAvant_ != nullptr) statsAvant_->Lire(genre, ressource, avant);
    statsApres_.Stocker(genre, ressource, nouvelles);
    const double sRef = moteur_->Evaluer(genre, ressource, reference);
    const double sAvant = moteur_->Evaluer(genre, ressource, avant);
    const double sNouveau = moteur_->Evaluer(genre, ressource, nouvelles);
    TypeDeltas d;
    if (moteur_->IgnorerEquite(genre)) {
        d.X = sNouveau - sAvant;
        d.Y = sNouveau - sRef;
        d.Z = sRef;
    } else {
        d.X = sNouveau * sNouveau - sAvant * sAvant;
        d.Y = sNouveau * sNouveau - sRef * sRef;
        d.Z = sRef * sRef;
    }
    return d;
}

double TDeltaEval::TrousToleres(int genre, std::uint32_t ressource) const {
    if (genre < 0 || genre >= NombreGenresTotaux) return 0.0;
    if (const auto* t = dynamic_cast<const TMoteurTest*>(moteur_))
        return t->TrousToleres[std::size_t(genre)].Valeur(ressource);
    if (const auto* t = dynamic_cast<const TMoteurGECTest*>(moteur_))
        return t->TrousToleres[std::size_t(genre)].Valeur(ressource);
    return 0.0;
}

bool TDeltaEval::DepasseTolerance(int genre, std::uint32_t ressource,
                                  const TypeStatistiquesRessource& nouvelles) const {
    const std::uint32_t h = std::max<std::uint32_t>(1, InfosBaseCourante().PlacesParSequence);
    const double tolerance = TrousToleres(genre, ressource);
    TypeStatistiquesRessource avant;
    if (statsAvant_ != nullptr) statsAvant_->Lire(genre, ressource, avant);
    // A resource already beyond its tolerance is not held to it by one move.
    if (MoyenneHeuresTrous(avant, h) > tolerance) return false;
    return MoyenneHeuresTrous(nouvelles, h) > tolerance;
}

bool TDeltaEval::Evaluer() {
    statsApres_.Vider();
    if (moteur_ == nullptr) return false;
    for (const int genre : {int(TypeGenreRessource::Professeur), int(TypeGenreRessource::Classe)}) {
        for (const std::uint32_t r : Touchees[std::size_t(genre)].VersTableau()) {
            TypeStatistiquesRessource nouvelles;
            moteur_->CalculerStatistiquesRessource(genre, r, nouvelles);
            if (!SansControleTrous && DepasseTolerance(genre, r, nouvelles)) return false;
            TypeDeltas d = CalculerDeltas(genre, r, nouvelles);
            if (genre == int(TypeGenreRessource::Classe)) {
                // A class weighs twice against each of its parts.
                std::vector<std::uint32_t> parties;
                TPartieDeClasse::ListerPartiesDeClasse(r, parties);
                if (!parties.empty()) {
                    TypeDeltas somme = d;
                    AjouterDeltas(somme, d);
                    const int genrePartie = int(TypeGenreRessource::PartieDivision);
                    for (const std::uint32_t p : parties) {
                        TypeStatistiquesRessource s;
                        moteur_->CalculerStatistiquesRessource(genrePartie, p, s);
                        AjouterDeltas(somme, CalculerDeltas(genrePartie, p, s));
                    }
                    DiviserDeltas(somme, double(parties.size() + 2));
                    d = somme;
                }
            }
            AjouterDeltas(deltas_[std::size_t(genre)], d);
            // The resource optimised alone must itself improve.
            if (r == ressourceOptimisee_ && genre == int(genreOptimise_) && d.X >= 0) return false;
        }
    }
    const TypeDeltas& optimise = deltas_[std::size_t(genreOptimise_)];
    if (!(optimise.X < 0)) return false;
    const TypeDeltas& secondaire = deltas_[std::size_t(genreSecondaire_)];
    if (secondaire.Y > 0)
        return secondaire.Y * 100.0 <= double(moteur_->PerteQualiteToleree(int(genreSecondaire_))) * secondaire.Z;
    return true;
}

void TDeltaEval::LireDeltas(int genre, TypeDeltas& d) const {
    d = genre >= 0 && genre < 4 ? deltas_[std::size_t(genre)] : TypeDeltas{};
}
