#include "engine/WinEvaluationCours.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/calendrier/DomainesCours.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/ChargesPonderees.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <span>
#include <bit>
#include <memory>
#include <unordered_map>

namespace {

constexpr std::int32_t EvalMoinsInfini = std::int32_t(0x80000001u);
constexpr std::int32_t EvalPlusInfini = 0x7FFFFFFF;

std::int32_t BorneEval(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, EvalMoinsInfini, EvalPlusInfini));
}

struct TEtatEvaluation {
    std::array<std::uint32_t, 7> Debut{};
    std::array<std::uint32_t, 7> Fin{};
    std::int32_t BorneMin = EvalMoinsInfini;
    std::int32_t BorneMax = EvalPlusInfini;
    std::uint32_t NbJoursRetires = 0;
    std::unordered_map<std::uint32_t, std::uint32_t> PlacesLibres;
    std::unique_ptr<TValeursPlaces> Valeurs;
    TypeDimensionsGrille Grille{};
};

// Never destroyed at exit: its values are bound to the program-wide reserve, which may go first.
TEtatEvaluation& EtatEvaluation() {
    static TEtatEvaluation* etat = new TEtatEvaluation;
    return *etat;
}

TDomaine FrequenceEval(int Frequence) {
    TDomaine d{};
    DomaineFrequence(InfosBaseCourante(), Frequence, d);
    return d;
}

bool MemeGrille(const TypeDimensionsGrille& a, const TypeDimensionsGrille& b) {
    return a.JoursParSemaine == b.JoursParSemaine && a.PlacesParJour == b.PlacesParJour &&
           a.PlacesParSemaine == b.PlacesParSemaine && a.PlacesParSequence == b.PlacesParSequence;
}

// The weeks of W that a course would take over the grid: W when some place takes it on all of W; else
// the largest set a place takes (for a course that is not weekly, its weeks A or B of W are preferred;
// a course that cannot be split takes nothing less).
TDomaine MeilleuresSemainesEval(const TValeursPlaces& V, const TDomaine& W, bool NonHebdo,
                                bool Fractionnable) {
    const std::uint64_t w = MotDomaine(W) & MotMasqueDomaine;
    const std::uint32_t n = V.NombreDePlaces();
    for (std::uint32_t p = 0; p < n; ++p)
        if (EstPlacePossible(V, W, p)) return W;
    const std::uint64_t a = w & MotDomaine(FrequenceEval(1));
    const std::uint64_t b = w & MotDomaine(FrequenceEval(2));
    std::uint64_t meilleur = 0;
    bool prefere = false;
    for (std::uint32_t p = 0; p < n; ++p) {
        const std::uint64_t libres = w & ~V.SemainesRefusees.Mot(int(p));
        const auto proposer = [&](std::uint64_t s, bool ab) {
            const int k = std::popcount(s), m = std::popcount(meilleur);
            if (s != 0 && (k > m || (k == m && ab && !prefere))) {
                meilleur = s;
                prefere = ab;
            }
        };
        if (NonHebdo) {
            if (a != 0 && (libres & a) == a) proposer(a, true);
            if (b != 0 && (libres & b) == b) proposer(b, true);
        }
        if (Fractionnable) proposer(libres, false);
    }
    return DomaineDeMot(meilleur);
}

std::uint32_t DistanceCible(std::uint32_t Place, std::uint32_t Duree, std::uint32_t PlacesParJour) {
    const std::uint32_t r = Place % PlacesParJour;
    if (!InfosBaseCourante().RegrouperAutourMiJournee) return r;
    const std::uint32_t jour = std::min<std::uint32_t>(Place / PlacesParJour, 6);
    const std::int64_t t = EtatEvaluation().Debut[jour];
    std::int64_t d;
    if (std::int64_t(r) + Duree <= t)
        d = t - (std::int64_t(r) + Duree);
    else if (std::int64_t(r) >= t)
        d = std::int64_t(r) - t;
    else
        d = t - std::int64_t(r);
    return std::uint32_t(std::max<std::int64_t>(d, 0));
}

void PlacesHorsMeilleursJours(const TValeursPlaces& V, std::uint32_t N, const TDomaine& S,
                              const TypeDimensionsGrille& G, std::uint32_t& Total, std::uint32_t& Reste) {
    std::array<std::uint32_t, 7> parJour{};
    Total = 0;
    const std::uint32_t jours = std::min<std::uint32_t>(G.JoursParSemaine, 7);
    if ((MotDomaine(S) & MotMasqueDomaine) != 0)
        for (std::uint32_t j = 0; j < jours; ++j)
            for (std::uint32_t p = 0; p < G.PlacesParJour; ++p)
                if (j * G.PlacesParJour + p < V.NombreDePlaces() &&
                    EstPlacePossible(V, S, j * G.PlacesParJour + p)) {
                    ++parJour[j];
                    ++Total;
                }
    Reste = Total;
    for (std::uint32_t i = 0; i < N; ++i) {
        const auto it = std::max_element(parJour.begin(), parJour.end()); // the first of the largest
        Reste -= *it;
        *it = 0;
    }
}

void PreparerCiblesJours(const TypeDimensionsGrille& G) {
    const TypeInfosBase& infos = InfosBaseCourante();
    TEtatEvaluation& e = EtatEvaluation();
    for (std::uint32_t j = 0; j < 7 && j <= G.DernierJour; ++j) {
        e.Debut[j] = infos.DemiPension.FinMatinee;
        e.Fin[j] = infos.DemiPension.DebutApresMidi;
    }
}

bool CoursComplexesEnBlocEval() {
    const TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    return jeu != nullptr && jeu->CoursComplexesEnBloc();
}

} // namespace

TServicesEvaluationCours& ServicesEvaluationCours() {
    static TServicesEvaluationCours services;
    return services;
}

std::array<std::uint32_t, 7>& DebutFenetreDuJour() {
    return EtatEvaluation().Debut;
}
std::array<std::uint32_t, 7>& FinFenetreDuJour() {
    return EtatEvaluation().Fin;
}
std::int32_t BorneMinEvaluation() {
    return EtatEvaluation().BorneMin;
}
std::int32_t BorneMaxEvaluation() {
    return EtatEvaluation().BorneMax;
}

TValeursPlaces& ValeursPlacesEvaluation() {
    TEtatEvaluation& e = EtatEvaluation();
    const TypeDimensionsGrille g = GrilleDeBase(NumeroBaseCourante());
    if (!e.Valeurs || !MemeGrille(g, e.Grille)) {
        e.Valeurs = std::make_unique<TValeursPlaces>(g);
        e.Grille = g;
    }
    return *e.Valeurs;
}

bool EstPlaceLibre(const TValeursPlaces& V, const TDomaine& Domaine, std::uint32_t Place) {
    return V.EstLibreSurDomaine(Domaine, Place) && V.EstSansMarqueSurDomaine(Domaine, Place);
}

bool EstPlacePossible(const TValeursPlaces& V, const TDomaine& Domaine, std::uint32_t Place) {
    return V.EstLibreSurDomaine(Domaine, Place);
}

TDomaine DomaineDeRecherche(std::uint32_t Cours, const TDomaine& Domaine, bool Mode) {
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    if (base == nullptr) return {};
    const std::uint64_t w = MotDomaine(DomaineEffectifDeCoursDans(*base, Cours, Domaine, Mode, true)) &
                            MotDomaine(DomaineAnneeScolaireDeBase(*base)) & MotMasqueDomaine;
    return DomaineDeMot(w);
}

std::pair<bool, TypeIncompatibiliteMatiereClasse> IncompatibiliteCouple(std::uint32_t M1, std::uint32_t M2) {
    if (const auto& f = ServicesEvaluationCours().IncompatibiliteCouple) return f(M1, M2);
    return {false, IncompatibiliteRien};
}

bool MeilleurCandidat(const TypeCandidatPlace& A, const TypeCandidatPlace& B, std::uint32_t PlacesParJour) {
    if (A.SeulementPossible != B.SeulementPossible) return !A.SeulementPossible;
    if (A.Valeur != B.Valeur) return A.Valeur > B.Valeur;
    if (A.Distance != B.Distance) return A.Distance < B.Distance;
    const std::uint32_t ppj = std::max<std::uint32_t>(PlacesParJour, 1);
    return A.Place % ppj < B.Place % ppj;
}

void InsererCandidat(const TypeCandidatPlace& C, TypeCandidatPlace& Meilleur, TypeCandidatPlace& Second,
                     std::uint32_t PlacesParJour) {
    if (!MeilleurCandidat(C, Second, PlacesParJour)) return;
    if (MeilleurCandidat(C, Meilleur, PlacesParJour)) {
        Second = Meilleur;
        Meilleur = C;
    } else {
        Second = C;
    }
}

void CompterRessourcesEtCouples(std::uint32_t Cours, const TDomaine& Domaine, TypeCompteurCours& K) {
    K = {};
    K.Domaine = Domaine;
    TArticleCours article{};
    if (!TCours::LireArticle(Cours, article)) return;
    if (article.StatutCours != TypeStatutCours::EnseignementNormal) return;
    K.CoursPere = article.CoursPere;
    K.Matiere = article.Matiere;
    const bool estFils = article.Parente == TypeParenteCours::CoursFils;
    // Without a subject-couple table no course of the class can count: the walk is skipped.
    const bool avecCouples = static_cast<bool>(ServicesEvaluationCours().IncompatibiliteCouple);
    TGenreRessourceEtNumeroDynArray liees;
    TCardinalDynArray coursDeRessource;
    std::vector<std::uint32_t> vus;
    ParcourirRessourcesDuCours(
        Cours,
        [&](TVisiteRessourceDuCours& v) {
            K.NbOccurrences += NombreOccurrencesVisite;
            if (!avecCouples || (v.GenreRessource != TypeGenreRessource::Classe &&
                                 v.GenreRessource != TypeGenreRessource::PartieDivision))
                return false;
            vus.clear();
            std::uint32_t couples = 0;
            ListerRessourcesLiees(v.GenreRessource, v.Composante, false, false, true, true, liees);
            for (const TGenreRessourceEtNumero& r : liees) {
                EnsembleCoursDeRessourceSurDomaine(TypeGenreRessource(r.Genre), r.Numero, Domaine,
                                                   coursDeRessource);
                for (const std::uint32_t c : coursDeRessource) {
                    if (std::find(vus.begin(), vus.end(), c) != vus.end()) continue;
                    vus.push_back(c);
                    TArticleCours autre{};
                    if (!TCours::LireArticle(c, autre) ||
                        autre.StatutCours != TypeStatutCours::EnseignementNormal ||
                        autre.Parente == TypeParenteCours::CoursPere)
                        continue;
                    if (estFils && autre.Parente == TypeParenteCours::CoursFils &&
                        autre.CoursPere == K.CoursPere)
                        continue;
                    const auto [trouve, genre] = IncompatibiliteCouple(autre.Matiere, K.Matiere);
                    if (!trouve) continue;
                    couples += genre == IncompatibiliteDeuxJours             ? 2
                               : genre == IncompatibiliteSuccessionInterdite ? 0
                                                                             : 1;
                }
            }
            K.MaxCouples = std::max(K.MaxCouples, couples);
            return false;
        },
        nullptr, TOptionsParcoursRelations{}, Domaine);
}

void EvaluerPlacement(std::uint32_t Cours, std::uint8_t Mode, bool AvecDiagnostics, TypeEvaluationCours& R,
                      bool SansVolatiles, const TDomaine& Domaine, TypeDiagnostics DiagnosticsIgnores) {
    const std::uint32_t nonPlace = NONPLACE(NumeroBaseCourante());
    R = {};
    R.Place = nonPlace;
    TArticleCours article{};
    if (Cours == 0 || !TCours::LireArticle(Cours, article) || article.Duree == 0 ||
        article.StatutCours != TypeStatutCours::EnseignementNormal)
        return;
    TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    if (jeu == nullptr) return;
    TEtatEvaluation& etat = EtatEvaluation();
    const TypeInfosBase& infos = InfosBaseCourante();
    TValeursPlaces& valeurs = ValeursPlacesEvaluation();
    const TypeDimensionsGrille& g = etat.Grille;
    const std::uint32_t ppj = std::max<std::uint32_t>(g.PlacesParJour, 1);
    PreparerCiblesJours(g);
    const TDomaine W = DomaineDeRecherche(Cours, Domaine, jeu->CoursComplexesEnBloc());

    // Counters: a parent sums its children's occurrences and keeps their largest couple count.
    TypeCompteurCours K{};
    if (article.Parente == TypeParenteCours::CoursPere) {
        TListeCours fils;
        TCours::ListeCoursFils(Cours, fils);
        for (const std::uint32_t f : fils) {
            TypeCompteurCours k{};
            CompterRessourcesEtCouples(f, W, k);
            K.NbOccurrences += k.NbOccurrences;
            K.MaxCouples = std::max(K.MaxCouples, k.MaxCouples);
        }
    } else {
        CompterRessourcesEtCouples(Cours, W, K);
    }
    if (K.NbOccurrences < 1) {
        etat.BorneMin = EvalMoinsInfini;
        etat.BorneMax = EvalPlusInfini;
    } else {
        etat.BorneMin = -2147483647 / std::int32_t(std::min<std::uint32_t>(K.NbOccurrences, 0x7FFFFFFF));
        etat.BorneMax = 2147483647 / std::int32_t(std::min<std::uint32_t>(K.NbOccurrences, 0x7FFFFFFF));
    }
    etat.NbJoursRetires = K.MaxCouples > 0 ? K.MaxCouples - 1 : 0;

    const auto& volatils = ServicesEvaluationCours().EvaluerFilsVolatiles;
    if (article.Parente == TypeParenteCours::CoursPere && article.CoursFilsVolatiles && !SansVolatiles &&
        volatils)
        volatils(Cours, W, Mode, valeurs, DiagnosticsIgnores, AvecDiagnostics);
    else
        jeu->EvaluerCours(Cours, W, valeurs, DiagnosticsIgnores, AvecDiagnostics, Mode);

    // The weeks by periodicity.
    const bool hebdo = article.Periode == TypePeriodeCours::SemaineAB;
    const TDomaine S =
        MeilleuresSemainesEval(valeurs, W, !hebdo, article.Fractionnable && jeu->CoursComplexesEnBloc());
    const std::uint64_t s = MotDomaine(S);
    const std::uint64_t a = MotDomaine(FrequenceEval(1)), b = MotDomaine(FrequenceEval(2));
    const std::uint64_t wMot = MotDomaine(W) & MotMasqueDomaine;
    std::array<std::uint64_t, 3> parPeriode{s & a, s & b, s & MotDomaine(FrequenceEval(0))};
    if ((parPeriode[0] == 0 && (wMot & a) != 0) || (parPeriode[1] == 0 && (wMot & b) != 0)) parPeriode[2] = 0;

    // Candidates.
    TypeCandidatPlace vide{nonPlace, std::uint8_t(hebdo ? 2 : 0), EvalMoinsInfini, 0x7FFFFFFF, true};
    TypeCandidatPlace meilleur = vide, second = vide;
    std::uint32_t libres = 0;
    const std::uint32_t nbPlaces = std::min(valeurs.NombreDePlaces(), g.PlacesParSemaine);
    // Arrays with static storage: a braced list in a conditional would end with its expression.
    static constexpr std::uint8_t periodesHebdo[] = {2};
    static constexpr std::uint8_t periodesQuinzaine[] = {0, 1};
    const std::span<const std::uint8_t> periodes =
        hebdo ? std::span<const std::uint8_t>(periodesHebdo) : std::span<const std::uint8_t>(periodesQuinzaine);
    for (const std::uint8_t p : periodes) {
        const TDomaine sp = DomaineDeMot(parPeriode[p]);
        if ((parPeriode[p] & MotMasqueDomaine) == 0) continue;
        for (std::uint32_t j = 0; j < nbPlaces; ++j) {
            TypeCandidatPlace c{j, p, valeurs.Minimum(sp, j), 0, true};
            if (EstPlaceLibre(valeurs, sp, j)) {
                ++libres;
                c.SeulementPossible = false;
            } else if (!EstPlacePossible(valeurs, sp, j)) {
                continue;
            }
            c.Distance = DistanceCible(j, article.Duree, ppj);
            InsererCandidat(c, meilleur, second, ppj);
        }
    }
    if (Mode != 0 && Mode != 2) {
        R.NbPlacesLibres = libres;
        return;
    }

    // The place where the course stands wins at equal merit.
    const bool enPlace = (article.Etat == TypeEtatCours::Impose || article.Etat == TypeEtatCours::Pose) &&
                         article.Place < nbPlaces;
    const std::uint8_t periodeCours = std::uint8_t(article.Periode);
    const auto differe = [&] { return article.Place != meilleur.Place || periodeCours != meilleur.Periode; };
    TDomaine semainesCours{};
    if (enPlace) {
        const std::uint64_t d = MotDomaine(article.DomaineCours) & wMot;
        semainesCours = DomaineDeMot(d != 0 ? d : wMot);
    }
    if (enPlace && differe()) {
        TypeCandidatPlace c{article.Place, periodeCours, valeurs.Minimum(semainesCours, article.Place),
                            DistanceCible(article.Place, article.Duree, ppj),
                            !EstPlaceLibre(valeurs, semainesCours, article.Place)};
        if (!MeilleurCandidat(meilleur, c, ppj)) {
            second = meilleur;
            meilleur = c;
        }
    }
    R.Place = meilleur.Place;
    R.Periode = meilleur.Periode;
    R.NbPlacesLibres = libres;
    R.Semaines = meilleur.Place < nonPlace ? S : W;
    std::uint32_t total = 0, reste = 0;
    PlacesHorsMeilleursJours(valeurs, etat.NbJoursRetires, DomaineDeMot(parPeriode[2]), g, total, reste);
    etat.NbJoursRetires = 0;
    R.MieuxAilleurs = article.Etat == TypeEtatCours::Pose && R.Place != article.Place;
    if (enPlace && differe()) {
        second = meilleur;
        meilleur.Place = article.Place;
        meilleur.Periode = periodeCours;
        meilleur.Valeur = valeurs.Minimum(semainesCours, article.Place);
    }

    // The score, every step bounded.
    std::int64_t score;
    if (second.Place >= nonPlace || second.SeulementPossible) {
        const std::int64_t parHeure = PlacesParHeurePoids(infos);
        score = BorneEval(-10 * (31 * ((2 * std::int64_t(article.Duree)) / parHeure) + K.NbOccurrences));
    } else {
        score = BorneEval(std::int64_t(second.Valeur) - meilleur.Valeur);
    }
    score = BorneEval(score * OptionCalcul(infos, 0));
    score = BorneEval(score + 10 * (std::int64_t(reste) * total));
    if (OptionCalcul(infos, 10) < 0 && !hebdo) score = BorneEval(score - 800);
    R.Score = std::int32_t(score);
}

void EvaluerPlacementParDefaut(std::uint32_t Cours, const TDomaine& Domaine, TypeEvaluationCours& R) {
    EvaluerPlacement(Cours, 0, false, R, false, Domaine, 0);
}

std::uint32_t NombrePlacesLibres(std::uint32_t Cours) {
    TArticleCours article{};
    if (!TCours::LireArticle(Cours, article) || article.StatutCours != TypeStatutCours::EnseignementNormal)
        return 0;
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    if (base == nullptr) return 0;
    const bool enBloc = CoursComplexesEnBlocEval();
    const TDomaine annee =
        DomaineEffectifDeCoursDans(*base, Cours, DomaineAnneeScolaireDeBase(*base), enBloc, true);
    const TDomaine w = DomaineDeRecherche(Cours, annee, enBloc);
    if ((MotDomaine(w) & MotMasqueDomaine) == 0) return 0;
    TypeEvaluationCours r{};
    EvaluerPlacement(Cours, 1, false, r, false, w, 0);
    return r.NbPlacesLibres;
}

std::uint32_t NombrePlacesLibresEnCache(std::uint32_t Cours) {
    auto& cache = EtatEvaluation().PlacesLibres;
    if (const auto it = cache.find(Cours); it != cache.end()) return it->second;
    const std::uint32_t n = NombrePlacesLibres(Cours);
    cache[Cours] = n;
    return n;
}

void AffecterPlacesLibres(std::uint32_t Cours, std::uint32_t N) {
    EtatEvaluation().PlacesLibres[Cours] = N;
}
void OublierPlacesLibres(std::uint32_t Cours) {
    EtatEvaluation().PlacesLibres.erase(Cours);
}
void ViderPlacesLibres() {
    EtatEvaluation().PlacesLibres.clear();
}

void LibererEvaluationCours() {
    ViderPlacesLibres();
    EtatEvaluation().Valeurs.reset();
}
