#include "engine/WinCoursFilsVolatiles.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/NetBaseTrans.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/WinCousi.h"
#include "engine/WinDiagnostic.h"
#include "engine/WinEvaluationCours.h"
#include "engine/WinValeursPlacesAssouplies.h"
#include "model/cours/MoteurPlacement.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/CoursParametres.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// At most this many layouts besides the current one are evaluated, and counting stops past it.
constexpr std::uint32_t LimiteDispositions = 120;

bool LireCoursVolatil(std::uint32_t Cours, TArticleCours& A) {
    return Cours != 0 && TCours::LireArticle(Cours, A);
}

bool EcrireCoursVolatil(std::uint32_t Cours, const TArticleCours& A) {
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    TNetCours* table = base != nullptr ? TableCours(*base) : nullptr;
    return table != nullptr && !EstEchec(table->ModifierArticle(Cours, A));
}

std::uint32_t DureeCousin(std::uint32_t Cours, bool Double) {
    TArticleCours a{};
    if (!LireCoursVolatil(Cours, a)) return 0;
    return Double && a.Periode == TypePeriodeCours::SemaineAB ? 2 * a.Duree : a.Duree;
}

struct TParcoursDispositions {
    const std::vector<std::uint32_t>& Fils;
    const TCousinage& Cousinage;
    const std::function<bool(const TypeDispositionPere&)>& Traitement;
    TypeDispositionPere Dispositions;
};

bool DisposerFils(TParcoursDispositions& P, std::size_t Rang, std::uint8_t Genre, std::uint32_t DureePere) {
    const std::uint32_t c = P.Fils[Rang];
    TArticleCours a{};
    if (!LireCoursVolatil(c, a)) return false;
    const std::uint32_t placeAvant = a.Place;
    const TypePeriodeCours periodeAvant = a.Periode;
    const bool hebdo = a.Periode == TypePeriodeCours::SemaineAB;
    std::vector<std::uint8_t> periodes;
    if (Genre == 3 || (Genre == 2 && !hebdo))
        periodes = {0, 1};
    else
        periodes = {Genre};
    bool stop = false;
    for (const std::uint8_t p : periodes) {
        if (stop || a.Duree > DureePere) break;
        std::uint32_t j = 0;
        while (!stop && j + a.Duree <= DureePere) {
            // The first earlier cousin in the way moves the position past it, and the test starts again.
            bool gene = false;
            for (std::size_t k = 0; k < Rang && !gene; ++k) {
                const std::uint32_t autre = P.Fils[k];
                if (!P.Cousinage.SontCousins(c, autre)) continue;
                TArticleCours b{};
                if (!LireCoursVolatil(autre, b)) continue;
                if ((b.Periode == TypePeriodeCours::SemaineAB || p == 2 || std::uint8_t(b.Periode) == p) &&
                    j < b.Place + b.Duree && b.Place < j + a.Duree) {
                    j = b.Place + b.Duree;
                    gene = true;
                }
            }
            if (gene) continue;
            TArticleCours essai = a;
            essai.Place = j;
            essai.Periode = TypePeriodeCours(p);
            EcrireCoursVolatil(c, essai);
            P.Dispositions[Rang] = {c, j, p};
            const std::uint8_t suivant = Genre == 3 ? p : Genre;
            if (Rang + 1 < P.Fils.size())
                stop = DisposerFils(P, Rang + 1, suivant, DureePere);
            else
                stop = P.Traitement(P.Dispositions);
            ++j;
        }
    }
    TArticleCours remis{};
    if (LireCoursVolatil(c, remis)) {
        remis.Place = placeAvant;
        remis.Periode = periodeAvant;
        EcrireCoursVolatil(c, remis);
    }
    return stop;
}

// A trial evaluation's values, kept from one layout to the next.
TValeursPlaces& ValeursEssai() {
    static TValeursPlaces* valeurs = nullptr;
    static TypeDimensionsGrille grille{};
    const TypeDimensionsGrille g = GrilleDeBase(NumeroBaseCourante());
    if (valeurs == nullptr || g.PlacesParSemaine != grille.PlacesParSemaine ||
        g.PlacesParJour != grille.PlacesParJour || g.JoursParSemaine != grille.JoursParSemaine) {
        delete valeurs;
        valeurs = new TValeursPlaces(g);
        grille = g;
    }
    return *valeurs;
}

// The same for relaxed values (they list the potential violations of each place), on the caller's
// relaxation set.
TValeursPlacesAssouplies& ValeursEssaiAssouplies(TJeuDAssouplissements* Assouplissements) {
    static TValeursPlacesAssouplies* valeurs = nullptr;
    static TypeDimensionsGrille grille{};
    const TypeDimensionsGrille g = GrilleDeBase(NumeroBaseCourante());
    if (valeurs == nullptr || g.PlacesParSemaine != grille.PlacesParSemaine ||
        g.PlacesParJour != grille.PlacesParJour || g.JoursParSemaine != grille.JoursParSemaine) {
        delete valeurs;
        valeurs = new TValeursPlacesAssouplies(g, Assouplissements);
        grille = g;
    }
    valeurs->Assouplissements = Assouplissements;
    return *valeurs;
}

// A free place in A and not in B; both free: A's value above B's (equal values keep B).
bool MeilleureValeur(const TValeursPlaces& A, const TValeursPlaces& B, const TDomaine& W, std::uint32_t I) {
    const bool libreA = EstPlaceLibre(A, W, I);
    if (!libreA) return false;
    if (!EstPlaceLibre(B, W, I)) return true;
    return B.Minimum(W, I) < A.Minimum(W, I);
}

// With diagnostics, a trial evaluation records into fresh global diagnostics; the ones set aside are
// put back on every exit.
class TDiagnosticsDEssai {
public:
    TDiagnosticsDEssai(bool Actif, const TDomaine& Domaine) {
        if (!Actif) return;
        const std::uint32_t places = GrilleDeBase(NumeroBaseCourante()).PlacesParSemaine;
        const std::uint32_t derniere = places > 0 ? places - 1 : 0;
        courants_ = std::exchange(DiagnosticsCourants(), std::make_unique<TDiagnostics>(derniere, Domaine));
        assouplis_ = std::exchange(DiagnosticsAssouplis(), std::make_unique<TDiagnostics>(derniere, Domaine));
        actif_ = true;
    }
    ~TDiagnosticsDEssai() {
        if (!actif_) return;
        DiagnosticsCourants() = std::move(courants_);
        DiagnosticsAssouplis() = std::move(assouplis_);
    }
    TDiagnosticsDEssai(const TDiagnosticsDEssai&) = delete;
    TDiagnosticsDEssai& operator=(const TDiagnosticsDEssai&) = delete;
    // The trial's diagnostics of the place on W into the ones set aside.
    void Garder(const TDomaine& W, std::uint32_t Place) {
        if (!actif_) return;
        if (courants_ && DiagnosticsCourants()) courants_->RecopierPlace(*DiagnosticsCourants(), W, Place);
        if (assouplis_ && DiagnosticsAssouplis())
            assouplis_->RecopierPlace(*DiagnosticsAssouplis(), W, Place);
    }

private:
    bool actif_ = false;
    std::unique_ptr<TDiagnostics> courants_, assouplis_;
};

} // namespace

TypeMeilleureDispositionsFilsVolatiles& MeilleuresDispositions() {
    static auto* m = new TypeMeilleureDispositionsFilsVolatiles;
    return *m;
}

// ---- TCousinage ----

void TCousinage::Ajouter(std::uint32_t A, std::uint32_t B) {
    for (const auto& paire : {std::pair{A, B}, std::pair{B, A}}) {
        const auto it = std::lower_bound(paires_.begin(), paires_.end(), paire);
        if (it == paires_.end() || *it != paire) paires_.insert(it, paire);
    }
}

void TCousinage::Construire(std::uint32_t Pere) {
    paires_.clear();
    TListeCours fils;
    TCours::ListeCoursFils(Pere, fils);
    for (std::size_t i = 0; i < fils.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (CoursPartagentRessource(fils[i], fils[k])) Ajouter(fils[i], fils[k]);
}

bool TCousinage::SontCousins(std::uint32_t A, std::uint32_t B) const {
    return std::binary_search(paires_.begin(), paires_.end(), std::pair{std::min(A, B), std::max(A, B)});
}

void TCousinage::Cousins(std::uint32_t Cours, bool Superieurs, std::vector<std::uint32_t>& Liste) const {
    Liste.clear();
    for (auto it = std::lower_bound(paires_.begin(), paires_.end(), std::pair{Cours, std::uint32_t(0)});
         it != paires_.end() && it->first == Cours; ++it)
        if (!Superieurs || it->second > Cours) Liste.push_back(it->second);
}

void TCousinage::Etendre(std::uint32_t C, std::vector<std::uint32_t>& E, std::uint32_t& Max, bool Double,
                         std::uint32_t Cumul) const {
    const std::uint32_t e = E.empty() ? 0 : DureeCousin(C, Double);
    Max = std::max(Max, Cumul + e);
    std::vector<std::uint32_t> candidats;
    Cousins(C, !E.empty(), candidats);
    const std::size_t taille = E.size();
    E.push_back(C);
    for (const std::uint32_t x : candidats) {
        if (std::find(E.begin(), E.end(), x) != E.end()) continue;
        bool deTous = true;
        for (std::size_t i = 0; i < taille && deTous; ++i)
            deTous = SontCousins(x, E[i]);
        if (deTous) Etendre(x, E, Max, Double, Cumul + e);
    }
    E.resize(taille);
}

std::uint32_t TCousinage::DureeMaxCousins(std::uint32_t Cours, bool Double) const {
    std::vector<std::uint32_t> e;
    std::uint32_t max = 0;
    Etendre(Cours, e, max, Double, 0);
    return max;
}

bool CoursPartagentRessource(std::uint32_t A, std::uint32_t B) {
    std::vector<std::pair<std::uint8_t, std::uint32_t>> ressources;
    ParcourirRessourcesDuCours(
        A,
        [&](TVisiteRessourceDuCours& v) {
            ressources.emplace_back(std::uint8_t(v.GenreRessource), v.Composante);
            return false;
        },
        nullptr, TOptionsParcoursRelations{}, DomaineDeMot(MotMasqueDomaine));
    return ParcourirRessourcesDuCours(
        B,
        [&](TVisiteRessourceDuCours& v) {
            return std::find(ressources.begin(), ressources.end(),
                             std::pair{std::uint8_t(v.GenreRessource), v.Composante}) != ressources.end();
        },
        nullptr, TOptionsParcoursRelations{}, DomaineDeMot(MotMasqueDomaine));
}

// ---- Best layouts ----

void ListerDispositionsFils(std::uint32_t Pere, TypeDispositionPere& D) {
    D.clear();
    TListeCours fils;
    TCours::ListeCoursFils(Pere, fils);
    for (const std::uint32_t f : fils) {
        TArticleCours a{};
        if (LireCoursVolatil(f, a)) D.push_back({f, a.Place, std::uint8_t(a.Periode)});
    }
}

void InitialiserMeilleuresDispositions(TypeMeilleureDispositionsFilsVolatiles& M, std::uint32_t Pere) {
    M.Pere = Pere;
    TypeDispositionPere d;
    ListerDispositionsFils(Pere, d);
    M.NbFils = std::uint32_t(d.size());
    M.ParPlaceA.assign(GrilleDeBase(NumeroBaseCourante()).PlacesParSemaine, d);
    M.ParPlaceB = M.ParPlaceA;
}

void ViderMeilleuresDispositions(TypeMeilleureDispositionsFilsVolatiles& M) {
    M.ParPlaceA.clear();
    M.ParPlaceB.clear();
    M.Pere = 0;
    M.NbFils = 0;
}

void LireMeilleureDisposition(const TypeMeilleureDispositionsFilsVolatiles& M, std::uint32_t Place,
                              std::uint8_t Periode, TypeDispositionPere& D) {
    const auto& tableau = Periode == 1 ? M.ParPlaceB : M.ParPlaceA;
    if (Place < tableau.size())
        D = tableau[Place];
    else
        D.clear();
}

void EcrireMeilleureDisposition(TypeMeilleureDispositionsFilsVolatiles& M, std::uint32_t Place,
                                std::uint8_t Periode, const TypeDispositionPere& D) {
    auto& tableau = Periode == 1 ? M.ParPlaceB : M.ParPlaceA;
    if (Place < tableau.size()) tableau[Place] = D;
}

// ---- Counting and walking the layouts ----

std::uint32_t NombreDispositions(std::uint32_t Cours) {
    TArticleCours pere{};
    if (!LireCoursVolatil(Cours, pere) || pere.Parente != TypeParenteCours::CoursPere) return 1;
    TCousinage cousinage;
    cousinage.Construire(Cours);
    TListeCours fils;
    TCours::ListeCoursFils(Cours, fils);
    std::uint64_t n = 1;
    for (const std::uint32_t f : fils) {
        if (n > LimiteDispositions) break;
        TArticleCours a{};
        if (!LireCoursVolatil(f, a)) continue;
        const bool hebdo = a.Periode == TypePeriodeCours::SemaineAB;
        std::int64_t k = std::int64_t(pere.Duree) - std::int64_t(a.Duree) + 1;
        if (!hebdo) k *= 2;
        const std::int64_t t = cousinage.DureeMaxCousins(f, !hebdo);
        if (t < k)
            k -= t;
        else
            k = hebdo ? 1 : 2;
        n *= std::uint64_t(std::max<std::int64_t>(k, 0));
    }
    return std::uint32_t(std::min<std::uint64_t>(n, 0xFFFFFFFFu));
}

bool TropDeDispositions(std::uint32_t Cours) {
    return NombreDispositions(Cours) > LimiteDispositions;
}

bool ParcourirDispositions(std::uint32_t Pere,
                           const std::function<bool(const TypeDispositionPere& Dispositions)>& Traitement,
                           bool Deposer, const TDomaine& Domaine) {
    TArticleCours pere{};
    if (!LireCoursVolatil(Pere, pere) || pere.Parente != TypeParenteCours::CoursPere) return false;
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    if (base == nullptr) return false;
    // Never validated: every trial write goes with it, also when an exception passes.
    TGardeTransactionOrdre transaction(*base);
    TCousinage cousinage;
    cousinage.Construire(Pere);
    TListeCours fils;
    TCours::ListeCoursFils(Pere, fils);
    if (Deposer && (pere.Etat == TypeEtatCours::Impose || pere.Etat == TypeEtatCours::Pose))
        DeposerCoursSurDomaine(NumeroBaseCourante(), Pere, Domaine, false, false);
    if (fils.empty()) return false;
    TParcoursDispositions parcours{fils, cousinage, Traitement, TypeDispositionPere(fils.size())};
    return DisposerFils(parcours, 0, std::uint8_t(pere.Periode), pere.Duree);
}

void EvaluerFilsVolatiles(std::uint32_t Pere, const TDomaine& Domaine, std::uint8_t Mode,
                          TValeursPlaces& Valeurs, TypeDiagnostics DiagnosticsIgnores, bool AvecDiagnostics) {
    TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    if (jeu == nullptr) return;
    TypeMeilleureDispositionsFilsVolatiles& meilleures = MeilleuresDispositions();
    InitialiserMeilleuresDispositions(meilleures, Pere);
    TypeDispositionPere initiale;
    ListerDispositionsFils(Pere, initiale);
    auto* assouplies = dynamic_cast<TValeursPlacesAssouplies*>(&Valeurs);
    jeu->EvaluerCours(Pere, Domaine, Valeurs, DiagnosticsIgnores, AvecDiagnostics, Mode);
    TArticleCours pere{};
    if (!LireCoursVolatil(Pere, pere)) return;
    const std::vector<std::uint8_t> lignes = pere.Periode == TypePeriodeCours::SemaineAB
                                                 ? std::vector<std::uint8_t>{2}
                                                 : std::vector<std::uint8_t>{0, 1};
    const std::uint32_t nbPlaces =
        std::min<std::uint32_t>(Valeurs.NombreDePlaces(), meilleures.ParPlaceA.size());
    std::uint32_t compte = 0;
    ParcourirDispositions(
        Pere,
        [&](const TypeDispositionPere& d) {
            if (d == initiale) return false;
            if (compte > LimiteDispositions) return true;
            ++compte;
            // Relaxed values are evaluated into relaxed trial values, so that a place kept from this
            // layout keeps the potential violations of this layout.
            TValeursPlacesAssouplies* essaiAssoupli =
                assouplies != nullptr ? &ValeursEssaiAssouplies(assouplies->Assouplissements) : nullptr;
            TValeursPlaces& essai = essaiAssoupli != nullptr ? *essaiAssoupli : ValeursEssai();
            TDiagnosticsDEssai diagnostics(AvecDiagnostics, Domaine);
            jeu->EvaluerCours(Pere, Domaine, essai, DiagnosticsIgnores, AvecDiagnostics, Mode);
            std::vector<std::uint32_t> gardees;
            for (const std::uint8_t r : lignes) {
                TDomaine frequence{};
                DomaineFrequence(InfosBaseCourante(), FrequenceDePeriodeCours(TypePeriodeCours(r)),
                                 frequence);
                const TDomaine w =
                    DomaineDeMot(MotDomaine(Domaine) & MotDomaine(frequence) & MotMasqueDomaine);
                if (MotDomaine(w) == 0) continue;
                for (std::uint32_t i = 0; i < std::min(nbPlaces, essai.NombreDePlaces()); ++i)
                    if (MeilleureValeur(essai, Valeurs, w, i)) {
                        Valeurs.CopierPlace(essai, w, i);
                        diagnostics.Garder(w, i);
                        EcrireMeilleureDisposition(meilleures, i, r, d);
                        if (essaiAssoupli != nullptr && std::find(gardees.begin(), gardees.end(), i) == gardees.end())
                            gardees.push_back(i);
                    }
            }
            // Handed over once per place: a place kept for both fortnights keeps the whole list (a
            // second hand-over would find the trial's list already gone).
            for (const std::uint32_t place : gardees)
                TValeursPlacesAssouplies::TransfererPotentiellesPlace(*assouplies, *essaiAssoupli, Domaine, place);
            return false;
        },
        true, Domaine);
}

bool AppliquerDisposition(std::uint32_t Pere, const TypeDispositionPere& D) {
    TArticleCours pere{};
    if (!LireCoursVolatil(Pere, pere) || pere.Parente != TypeParenteCours::CoursPere) return false;
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    if (base == nullptr) return false;
    TGardeTransactionOrdre transaction(*base);
    const TDomaine semaines = MotDomaine(pere.DomaineCours) != 0 ? pere.DomaineCours : pere.DomainePotentiel;
    for (const TypeDispositionFils& f : D) {
        TypeRefusPlacement refus;
        InitialiserRefusPlacement(refus);
        if (EstEchec(PoserCoursFils(NumeroBaseCourante(), f.Cours, f.Place, TypePeriodeCours(f.Periode), 0,
                                    semaines, 2, refus)) ||
            EstRefusPlacement(refus))
            return false;
    }
    transaction.Valider();
    return true;
}

void DisposerFilsVolatiles(std::uint32_t Pere, std::uint8_t Periode, std::uint32_t Place,
                           const TDomaine& Domaine) {
    TArticleCours pere{};
    if (!LireCoursVolatil(Pere, pere) || pere.Parente != TypeParenteCours::CoursPere) return;
    if (MeilleuresDispositions().Pere != Pere) {
        TypeEvaluationCours r{};
        EvaluerPlacementParDefaut(Pere, Domaine, r);
    }
    TypeDispositionPere d;
    LireMeilleureDisposition(MeilleuresDispositions(), Place, Periode, d);
    AppliquerDisposition(Pere, d);
}

void EnregistrerCoursFilsVolatiles() {
    ServicesEvaluationCours().EvaluerFilsVolatiles = [](std::uint32_t Pere, const TDomaine& Domaine,
                                                        std::uint8_t Mode, TValeursPlaces& Valeurs,
                                                        TypeDiagnostics Ignores, bool AvecDiagnostics) {
        EvaluerFilsVolatiles(Pere, Domaine, Mode, Valeurs, Ignores, AvecDiagnostics);
    };
}
