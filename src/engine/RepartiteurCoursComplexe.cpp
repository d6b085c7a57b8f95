#include "engine/RepartiteurCoursComplexe.h"

#include <algorithm>
#include <numeric>

int ScoreCompatibilite(TypeCompatibilitePartieProf niveau) {
    switch (niveau) {
    case rCompatibleMatiereExclusiveVoyantProf:
        return 1000;
    case rCompatibleMatiereExclusive:
        return 100;
    case rCompatibleVoyantProfMemeMatiere:
        return 10;
    case rCompatibleNomDeMatiere:
        return 1;
    default:
        return -1;
    }
}

// ---- Diagnostic of a part ----

void UTDiagnosticPartie::NoterMatieres(const TypePaireMatieres& paire) {
    if (matieres_ == TypePaireMatieres{}) {
        matieres_ = paire;
    } else if (!(matieres_ == paire)) {
        matieres_ = TypePaireMatieres{-1, 2147483647};
    }
}

void UTDiagnosticPartie::MarquerProfesseur(std::uint32_t professeur, std::uint8_t marque) {
    marques_[professeur] |= std::uint8_t(marque & 3);
}

void UTDiagnosticPartie::LireMarques(std::uint32_t professeur, bool& memeMatiere, bool& autreMatiere) const {
    const auto i = marques_.find(professeur);
    const std::uint8_t m = i != marques_.end() ? i->second : 0;
    memeMatiere = (m & MarqueMemeMatiere) != 0;
    autreMatiere = (m & MarqueAutreMatiere) != 0;
}

std::optional<TypeCompatibilitePartieProf>
NiveauCompatibilitePartie(const UTDiagnosticPartie& diagnostic, std::uint32_t professeur,
                          const TypePaireMatieres& paire, int professeursDeLaPaire, std::uint8_t genreGeneration,
                          std::int32_t valeurGeneration) {
    bool meme = false, autre = false;
    diagnostic.LireMarques(professeur, meme, autre);
    const bool exclusive = diagnostic.Matieres() == paire;
    if (exclusive && meme) return rCompatibleMatiereExclusiveVoyantProf;
    if (exclusive && professeursDeLaPaire <= 1) return rCompatibleMatiereExclusive;
    if (meme) return rCompatibleVoyantProfMemeMatiere;
    if (autre) return rIncompatibleVoyantAutreMatiere;
    if (genreGeneration == 1 && valeurGeneration == paire.Matiere) return rCompatibleNomDeMatiere;
    return std::nullopt;
}

// ---- A candidate sharing ----

TSolutionPartitionPartage::TSolutionPartitionPartage(int nombreProfesseurs)
    : Parties(std::size_t(std::max(0, nombreProfesseurs)), 0),
      Compatibilites(std::size_t(std::max(0, nombreProfesseurs)), rIncompatibleVoyantAutreMatiere) {}

void TSolutionPartitionPartage::Copier(const TSolutionPartitionPartage& autre) {
    NombreAffectes = autre.NombreAffectes;
    Parties = autre.Parties;
    Compatibilites = autre.Compatibilites;
}

int TSolutionPartitionPartage::NombreServis() const {
    return int(std::count_if(Parties.begin(), Parties.end(), [](std::uint32_t p) { return p != 0; }));
}

int TSolutionPartitionPartage::NombrePartiesReelles() const {
    return int(std::count_if(Parties.begin(), Parties.end(),
                             [](std::uint32_t p) { return p != 0 && p != PartieNonRequise; }));
}

bool TSolutionPartitionPartage::ToutEnCompatibiliteMaximale() const {
    for (std::size_t i = 0; i < Parties.size(); ++i)
        if (Parties[i] != 0 && Parties[i] != PartieNonRequise &&
            Compatibilites[i] != rCompatibleMatiereExclusiveVoyantProf)
            return false;
    return true;
}

int TSolutionPartitionPartage::Score() const {
    int sansPartie = 0, score = 0;
    for (std::size_t i = 0; i < Parties.size(); ++i) {
        if (Parties[i] == 0)
            ++sansPartie;
        else if (Parties[i] != PartieNonRequise)
            score += ScoreCompatibilite(Compatibilites[i]);
    }
    if (sansPartie > 2 || (sansPartie > 0 && !ToutEnCompatibiliteMaximale())) return -1;
    return score;
}

TCompatibilitesPartieProf CreerCompatibilitesPartieProf() {
    return {TMultiAssociationCardinalCardinal(0, true), TMultiAssociationCardinalCardinal(0, true),
            TMultiAssociationCardinalCardinal(0, true), TMultiAssociationCardinalCardinal(0, true),
            TMultiAssociationCardinalCardinal(0, true)};
}

// ---- The search ----

namespace {

struct TRecherchePartage {
    const std::vector<std::uint32_t>& professeurs;
    const TCompatibilitesPartieProf* compatibles;
    std::vector<std::uint32_t> candidats; // in the order options are tried
    std::vector<bool> pris;               // withdrawn while deeper teachers are explored
    std::vector<int> ordre;               // teacher positions in the order they are explored
    TSolutionPartitionPartage courante;
    TSolutionPartitionPartage meilleure;
    int solutions = 0;

    int NiveauDeProfesseur(std::uint32_t professeur) const {
        if (compatibles != nullptr)
            for (int n = 0; n < NombreCompatibilitesPartieProf; ++n)
                if ((*compatibles)[std::size_t(n)].Existe(professeur)) return n;
        return rIncompatibleVoyantAutreMatiere;
    }
    int NiveauDePartie(std::uint32_t partie) const {
        if (compatibles != nullptr)
            for (int n = 0; n < NombreCompatibilitesPartieProf; ++n) {
                std::uint32_t cle = 0;
                if ((*compatibles)[std::size_t(n)].ClefDeValeur(partie, cle)) return n;
            }
        return rIncompatibleVoyantAutreMatiere;
    }

    // True when the whole search ends.
    bool Explorer(int profondeur) {
        if (profondeur == int(ordre.size())) {
            ++solutions;
            courante.NombreAffectes = profondeur;
            if (courante.NombreServis() == int(ordre.size())) {
                meilleure.Copier(courante);
                return true;
            }
            if (courante.NombreServis() > meilleure.NombreServis()) meilleure.Copier(courante);
            // The best found so far stands when the cap is reached.
            return solutions > NombreMaxSolutionsPartage;
        }
        const auto t = std::size_t(ordre[std::size_t(profondeur)]);
        const auto essayer = [&](std::uint32_t partie, TypeCompatibilitePartieProf niveau, int candidat) {
            courante.Parties[t] = partie;
            courante.Compatibilites[t] = niveau;
            if (candidat >= 0) pris[std::size_t(candidat)] = true;
            const bool fin = Explorer(profondeur + 1);
            if (candidat >= 0) pris[std::size_t(candidat)] = false;
            courante.Parties[t] = 0;
            courante.Compatibilites[t] = rIncompatibleVoyantAutreMatiere;
            return fin;
        };
        if (professeurs[t] == 0) return essayer(PartieNonRequise, rIncompatibleVoyantAutreMatiere, -1);
        if (compatibles != nullptr) {
            std::vector<bool> proposee(candidats.size(), false);
            for (int n = 0; n < rIncompatibleVoyantAutreMatiere; ++n)
                for (std::size_t c = 0; c < candidats.size(); ++c) {
                    if (pris[c] || proposee[c] ||
                        !(*compatibles)[std::size_t(n)].ExistePaire(professeurs[t], candidats[c]))
                        continue;
                    proposee[c] = true;
                    if (essayer(candidats[c], TypeCompatibilitePartieProf(n), int(c))) return true;
                }
        }
        return essayer(0, rIncompatibleVoyantAutreMatiere, -1);
    }
};

} // namespace

std::optional<TSolutionPartitionPartage>
ChercherPartage(const std::vector<std::uint32_t>& partiesPartition,
                const std::function<bool(std::uint32_t, std::uint32_t)>& liees,
                const std::vector<std::uint32_t>& professeurs, const std::set<std::uint32_t>& exclues,
                const TCompatibilitesPartieProf* compatibles) {
    const int n = int(professeurs.size());
    TRecherchePartage r{professeurs, compatibles, {}, {}, {}, TSolutionPartitionPartage(n),
                        TSolutionPartitionPartage(n)};
    // 1. A part linked to a candidate already taken is skipped, then the excluded parts leave.
    std::vector<std::uint32_t> retenues;
    for (const std::uint32_t p : partiesPartition) {
        const bool lie = liees && std::any_of(retenues.begin(), retenues.end(),
                                               [&](std::uint32_t q) { return liees(p, q) || liees(q, p); });
        if (!lie) retenues.push_back(p);
    }
    for (const std::uint32_t p : retenues)
        if (exclues.count(p) == 0) r.candidats.push_back(p);
    r.pris.assign(r.candidats.size(), false);
    r.ordre.resize(std::size_t(n));
    std::iota(r.ordre.begin(), r.ordre.end(), 0);
    // 2. Best-suited parts and teachers first, the given order kept among equals.
    if (compatibles != nullptr) {
        std::stable_sort(r.candidats.begin(), r.candidats.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return r.NiveauDePartie(a) < r.NiveauDePartie(b); });
        std::stable_sort(r.ordre.begin(), r.ordre.end(), [&](int a, int b) {
            return r.NiveauDeProfesseur(professeurs[std::size_t(a)]) <
                   r.NiveauDeProfesseur(professeurs[std::size_t(b)]);
        });
    }
    r.Explorer(0);
    r.meilleure.NombreSolutions = r.solutions;
    // A sharing in which no teacher got a part is no sharing.
    if (r.meilleure.NombreAffectes != n || r.meilleure.NombrePartiesReelles() == 0) return std::nullopt;
    return r.meilleure;
}

std::uint8_t ModesPossiblesCoursComplexe(bool semainesAB, int groupesUtilises, std::uint32_t duree,
                                         int relationsProfesseurs) {
    std::uint8_t modes = (1u << 1) | (1u << 3);
    if (semainesAB && groupesUtilises == 2) modes |= (1u << 2) | (1u << 4);
    if (!(duree >= 2 && std::int64_t(duree) >= groupesUtilises)) modes &= std::uint8_t(~((1u << 3) | (1u << 4)));
    if (relationsProfesseurs == 1) modes &= std::uint8_t(~(1u << 4));
    return modes;
}
