#include "engine/WinRecherchePlace.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCours.h"
#include "engine/WinCousi.h"
#include "engine/WinCoursFilsVolatiles.h"
#include "engine/WinEvaluationCours.h"
#include "model/calendrier/DomainesCours.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/AnalyseurChevauchements.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinPerio.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/GenantsParPlace.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <map>
#include <optional>

IInterruptible::~IInterruptible() = default;
IAmeliorationOptim::~IAmeliorationOptim() = default;

void IProgressionOptimiseur::AfficherEtape(const QString&) {}
void IProgressionOptimiseur::DefinirMaximum(std::int32_t) {}
void IProgressionOptimiseur::PositionnerProgression(std::int32_t) {}
void IProgressionOptimiseur::AvancerProgression(std::int32_t) {}
void IProgressionOptimiseur::SignalerActivite() {}
void IProgressionOptimiseur::AfficherCompteurs(std::uint32_t, std::uint32_t, std::uint32_t) {}
void IProgressionOptimiseur::AfficherNiveau(std::uint32_t) {}
void IProgressionOptimiseur::SignalerCoursTraite() {}

TServicesRecherchePlace& ServicesRecherchePlace() {
    static TServicesRecherchePlace s;
    return s;
}

std::uint32_t& NombreCoursRestantsRecherche() {
    static std::uint32_t n = 0;
    return n;
}

TypeDiagnostics& DiagnosticsIgnoresPlacement() {
    static TypeDiagnostics d = 0;
    return d;
}

namespace {

TDomaine SemainesFrequenceRecherche(std::uint8_t Frequence) {
    TDomaine d{};
    DomaineFrequence(InfosGrille(), FrequenceDePeriodeCours(Frequence), d);
    return d;
}

TDomaine AnneeScolaireRecherche() {
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    return base != nullptr ? DomaineAnneeScolaireDeBase(*base) : MasqueDomaine;
}

bool EstVide(const TDomaine& d) { return (MotDomaine(d) & MotMasqueDomaine) == 0; }

bool EstPlace(TypeEtatCours e) { return e == TypeEtatCours::Impose || e == TypeEtatCours::Pose; }

bool EstRefuse(const TypeRefusPlacement& r) {
    // A placement that removed a course on its own would lose that course: the search displaces the
    // courses in the way itself and counts such a placement as refused.
    return EstRefusPlacement(r) || r.EchecOrdre || !r.Cours.empty();
}

bool PlacerParEmploiDuTemps(std::uint32_t Cours, std::uint32_t Place, std::uint8_t Frequence,
                            const TDomaine& Semaines, std::uint8_t Options) {
    TypeRefusPlacement refus;
    InitialiserRefusPlacement(refus);
    TEmploiDuTemps::DeBase(NumeroBaseCourante())
        .PlacerCours(Cours, Place, TypePeriodeCours(Frequence), 0, Semaines, Options, refus);
    return !EstRefuse(refus);
}

bool EstPereVolatile(const TArticleCours& a) {
    return a.Parente == TypeParenteCours::CoursPere && a.CoursFilsVolatiles;
}

struct TypeCandidatCle {
    std::int64_t Valeur;
    std::int64_t Cle;
    std::size_t Indice;
};

// Decreasing value, then decreasing key.
void TrierCandidats(std::vector<TypeCandidatCle>& v) {
    std::stable_sort(v.begin(), v.end(), [](const TypeCandidatCle& a, const TypeCandidatCle& b) {
        if (a.Valeur != b.Valeur) return a.Valeur > b.Valeur;
        return a.Cle > b.Cle;
    });
}

} // namespace

TDomaine SemainesAPlacer(const TValeursPlaces& Valeurs, std::uint32_t Place, const TDomaine& Domaine,
                         bool Fractionnable) {
    if (Valeurs.EstLibreSurDomaine(Domaine, Place)) return Domaine;
    if (Fractionnable) {
        const std::uint64_t libres = MotDomaine(Domaine) & MotMasqueDomaine & ~Valeurs.SemainesRefusees.Mot(int(Place));
        if (libres != 0) return DomaineDeMot(libres);
    }
    return Domaine;
}

// ---- Transactions of one call ----

class TRechercheMeilleurePlace::TTransaction {
public:
    explicit TTransaction(TNetBaseTrans* Base) : base_(Base) { Ouvrir(); }
    ~TTransaction() = default; // an open guard rolls back
    void Recommencer() {
        if (garde_) garde_->Annuler();
        garde_.reset();
        Ouvrir();
    }
    void Terminer(bool Valider) {
        if (!garde_) return;
        if (Valider)
            garde_->Valider();
        else
            garde_->Annuler();
        garde_.reset();
    }

private:
    void Ouvrir() {
        if (base_ != nullptr) garde_.emplace(*base_);
    }
    TNetBaseTrans* base_;
    std::optional<TGardeTransaction> garde_;
};

// ---- The search ----

TRechercheMeilleurePlace::TRechercheMeilleurePlace(IInterruptible* Interruption_, const TDomaine& Domaine_,
                                                   std::uint8_t TypeRecherche_)
    : Domaine(Domaine_), TypeRecherche(TypeRecherche_), Interruption(Interruption_) {
    try {
        transactions_ = ObtenirNetBaseTrans(NumeroBaseCourante());
    } catch (const std::bad_cast&) {
        transactions_ = nullptr;
    }
}

TRechercheMeilleurePlace::~TRechercheMeilleurePlace() = default;

bool TRechercheMeilleurePlace::Interrompu() { return Interruption != nullptr && Interruption->EstInterrompu(); }

TValeursPlaces& TRechercheMeilleurePlace::ValeursDeProfondeur(std::size_t Appel) {
    const TypeDimensionsGrille g = GrilleDeBase();
    if (valeurs_.size() <= Appel) valeurs_.resize(Appel + 1);
    std::unique_ptr<TValeursPlaces>& v = valeurs_[Appel];
    if (!v || v->NombreDePlaces() != g.PlacesParSemaine || v->Grille().PlacesParJour != g.PlacesParJour)
        v = std::make_unique<TValeursPlaces>(g);
    return *v;
}

std::int32_t TRechercheMeilleurePlace::NombreDeposesAutorises(std::int32_t Profondeur,
                                                              std::int32_t NbDejaDeplaces) const {
    const std::size_t i = std::size_t(std::clamp(Profondeur, 1, 4) - 1);
    std::int32_t n;
    switch (TypeRecherche) {
    case 6: n = std::array<std::int32_t, 4>{6, 3, 3, 2}[i]; break;
    case 7: n = std::array<std::int32_t, 4>{4, 2, 1, 1}[i]; break;
    case 8: n = std::array<std::int32_t, 4>{5, 1, 1, 1}[i]; break;
    case 9: n = std::array<std::int32_t, 4>{4, 0, 0, 0}[i]; break;
    case 10: n = 0; break;
    case 13: n = std::max(NbDeposesMax - NbDejaDeplaces, 0); break;
    default: n = std::array<std::int32_t, 4>{3, 1, 1, 1}[i]; break;
    }
    if (Profondeur == 1 && (Options & OptionRechercheDeposePlusUn) != 0) ++n;
    if (Profondeur >= 2 && (Options & OptionRechercheDeposePlusUnDessous) != 0) ++n;
    if (Profondeur == 1 && (Options & OptionRechercheCinqDeposes) != 0) n = 5;
    if (Profondeur >= 0 && std::uint32_t(Profondeur) == Niveau) n = 0;
    return n;
}

bool TRechercheMeilleurePlace::TrierEnsemble(std::int32_t Profondeur, std::size_t NbReste,
                                             std::size_t NbDeplaces) const {
    switch (TypeRecherche) {
    case 4:
    case 5:
    case 13: return true;
    case 8:
    case 14: return false;
    default: return Profondeur < 3 && NbReste > 0 && NbDeplaces == 1;
    }
}

void TRechercheMeilleurePlace::ReporterProgression(std::int32_t Profondeur, std::int32_t Pas, std::int32_t Total) {
    if (Progression == nullptr || Profondeur != NiveauProgression() || Total <= 0) return;
    Progression->AvancerProgression((Pas * 100) / Total - ((Pas - 1) * 100) / Total);
}

void TRechercheMeilleurePlace::TerminerProgression(std::int32_t Profondeur, std::int32_t Pas, std::int32_t Total) {
    if (Progression == nullptr || Profondeur != NiveauProgression() || Total <= 0) return;
    Progression->AvancerProgression(100 - (Pas * 100) / Total);
}

bool TRechercheMeilleurePlace::CoursGenants(std::uint32_t Cours, std::uint32_t Place, std::uint8_t Frequence,
                                            const TDomaine& Semaines, std::vector<std::uint32_t>& Genants) {
    Genants.clear();
    TArticleCours a{};
    if (!TCours::LireArticle(Cours, a)) return false;
    TAnalyseurSuperposition analyseur(29);
    analyseur.CoursIgnore = Cours;
    const TDomaine semaines = InterSemainesValides(Semaines, SemainesFrequenceRecherche(Frequence));
    const TPlaceEtDuree emplacement{Place, std::int32_t(a.Duree), TypePeriodeCours(Frequence), semaines};
    if ((analyseur.Analyser(Cours, emplacement, MasqueRefusPlacement) & MasqueRefusPlacement) != 0) return false;
    std::vector<std::uint32_t> conflits;
    analyseur.ListerCoursEnConflit(conflits);
    for (const std::uint32_t c : conflits) {
        TArticleCours g{};
        if (!TCours::LireArticle(c, g)) continue;
        // Day-to-day special courses are the per-week timetable's: the placement leaves them alone.
        if (g.StatutCours != TypeStatutCours::EnseignementNormal) continue;
        const std::uint32_t racine =
            g.Parente == TypeParenteCours::CoursFils && g.CoursPere != 0 ? g.CoursPere : c;
        if (racine != Cours) Genants.push_back(racine);
    }
    std::sort(Genants.begin(), Genants.end());
    Genants.erase(std::unique(Genants.begin(), Genants.end()), Genants.end());
    return true;
}

void TRechercheMeilleurePlace::ListerPlaces(std::uint32_t Cours, const TValeursPlaces& Valeurs,
                                            const std::vector<std::uint32_t>& Places,
                                            const std::vector<std::uint8_t>& Frequences,
                                            const std::array<TDomaine, 3>& SemainesParFrequence,
                                            TypeDiagnostics Exclusions, const EnsembleCardinal& Interdits,
                                            std::uint32_t PlaceExclue, std::int32_t PeriodeExclue, bool Libre,
                                            bool Relaxe, TypePlaceDynArray& Libres,
                                            TypePlaceDynArray& AvecDeplacements) {
    Libres.clear();
    AvecDeplacements.clear();
    const TypeInfosBase& infos = InfosGrille();
    const bool auPlusTot = !infos.RegrouperAutourMiJournee;
    const std::int64_t penalite = auPlusTot ? 1000000 : 10000;
    const std::uint32_t ppj = std::max<std::uint32_t>(infos.PlacesParJour, 1);
    std::vector<TypePlaceFrequence> a1, a2, b1, b2;
    std::vector<TypeCandidatCle> k1, k2, k3, k4;
    std::vector<std::uint32_t> genants;
    constexpr TypeDiagnostics pic = TypeDiagnostics(1) << DiagPicOccupation;
    constexpr TypeDiagnostics verrouille = TypeDiagnostics(1) << DiagOccupeVerrouilleDure;
    for (const std::uint8_t f : Frequences) {
        const TDomaine& w = SemainesParFrequence[f];
        if (EstVide(w)) continue;
        for (const std::uint32_t j : Places) {
            if (j >= Valeurs.NombreDePlaces()) continue;
            if (j == PlaceExclue && std::int32_t(f) == PeriodeExclue) continue;
            TypeDiagnostics r = Valeurs.RaisonsSurDomaine(j, w) & ~Exclusions;
            if ((r & pic) != 0) r &= ~verrouille;
            if ((r & DiagnosticsRechercheDurs) != 0) continue;
            const std::int64_t cle = f == 1 ? -std::int64_t(j + 1) : std::int64_t(j + 1);
            std::int64_t valeur = Valeurs.Minimum(w, j);
            if (auPlusTot) valeur = valeur * 1000 - std::int64_t(j % ppj);
            if (EstPlaceLibre(Valeurs, w, j)) {
                k1.push_back({valeur, cle, a1.size()});
                a1.push_back({j, f});
                continue;
            }
            if (EstPlacePossible(Valeurs, w, j)) {
                k2.push_back({valeur, cle, a2.size()});
                a2.push_back({j, f});
                continue;
            }
            const bool souple = (r & DiagnosticsRechercheSouples) != 0;
            if (!Relaxe && souple) continue;
            if (!CoursGenants(Cours, j, f, w, genants)) continue;
            // Nothing in the way and nothing to relax with: removing no course changes nothing there.
            if (genants.empty() && !ServicesRecherchePlace().EnsemblesComplices) continue;
            bool possible = true;
            for (const std::uint32_t g : genants) {
                TArticleCours ga{};
                if (Interdits.Contient(g) || !TCours::LireArticle(g, ga) || ga.Etat == TypeEtatCours::Impose) {
                    possible = false;
                    break;
                }
            }
            if (!possible) continue;
            if (!Libre) valeur -= std::int64_t(genants.size()) * penalite;
            if (souple) {
                k4.push_back({valeur, cle, b2.size()});
                b2.push_back({j, f});
            } else {
                k3.push_back({valeur, cle, b1.size()});
                b1.push_back({j, f});
            }
        }
    }
    const auto ajouter = [](std::vector<TypeCandidatCle>& k, const std::vector<TypePlaceFrequence>& src,
                            TypePlaceDynArray& dst) {
        TrierCandidats(k);
        for (const TypeCandidatCle& c : k)
            dst.push_back(src[c.Indice]);
    };
    ajouter(k1, a1, Libres);
    ajouter(k2, a2, Libres);
    ajouter(k3, b1, AvecDeplacements);
    ajouter(k4, b2, AvecDeplacements);
}

bool TRechercheMeilleurePlace::DeposerListeDeCours(const std::vector<std::uint32_t>& Cours,
                                                   TypeListeCoursDeposes& Liste, std::int32_t Profondeur,
                                                   const TDomaine& Semaines) {
    Liste.clear();
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    if (base == nullptr) return Cours.empty();
    const TDomaine annee = AnneeScolaireRecherche();
    for (const std::uint32_t c : Cours) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a)) return false;
        TypeCoursDepose d;
        d.Profondeur = Profondeur;
        d.Cours = c;
        d.CoursPere = a.CoursPere;
        d.Place = a.Place;
        d.Duree = a.Duree;
        d.Etat = std::uint8_t(a.Etat);
        d.Periode = std::uint8_t(a.Periode);
        d.DeposesAutorises = -1;
        TCardinalDynArray relations;
        ListeRelationsDuCours(c, relations);
        d.Poids = std::int32_t(a.Duree * relations.size());
        TDomaine w = InterSemainesValides(DomaineEffectifDeCoursDans(*base, c, Semaines, true, true), annee);
        if (a.Fractionnable) w = InterSemainesValides(w, Semaines);
        if (SurPeriodeActive) w = InterSemainesValides(w, Domaine);
        if (EstVide(w)) return false;
        d.Domaine = w;
        Liste.push_back(d);
    }
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(NumeroBaseCourante());
    for (const TypeCoursDepose& d : Liste)
        if (edt.DeposerCours(d.Cours, d.Domaine, 1) != 0) return false;
    return true;
}

void TRechercheMeilleurePlace::ConcatenerListes(const TypeListeCoursDeposes& Reste,
                                                const TypeListeCoursDeposes& Nouveaux, const TDomaine& Semaines,
                                                TypeListeCoursDeposes& Suite, TypeListeCoursDeposes& Apres,
                                                bool Fusionner, bool Reevaluer) {
    Apres = Reste;
    Suite = Nouveaux;
    if (Reevaluer && Nouveaux.size() > 1)
        for (TypeCoursDepose& d : Suite) {
            TypeEvaluationCours e;
            EvaluerPlacement(d.Cours, 1, false, e, false, Semaines, DiagnosticsIgnoresPlacement());
            d.Poids = -std::int32_t(std::min<std::uint32_t>(e.NbPlacesLibres, 0x7FFFFFFF));
        }
    // Repeated selection, exchanging records: the order the drivers have always produced.
    for (std::size_t i = 0; i + 1 < Suite.size(); ++i) {
        std::size_t m = i;
        for (std::size_t j = i + 1; j < Suite.size(); ++j)
            if (Suite[j].Profondeur < Suite[m].Profondeur ||
                (Suite[j].Profondeur == Suite[m].Profondeur && Suite[j].Poids < Suite[m].Poids))
                m = j;
        if (m != i) std::swap(Suite[i], Suite[m]);
    }
    if (Fusionner) {
        Apres.insert(Apres.end(), Suite.begin(), Suite.end());
        Suite.clear();
    }
}

bool TRechercheMeilleurePlace::Chercher(const EnsembleCardinal& Conserves, bool Imbrique,
                                        EnsembleCardinal& NonPlaces, const TypeListeCoursDeposes& Liste) {
    ++NombreNoeuds;
    if (const auto& f = ServicesRecherchePlace().TraiterMessagesApplication) f();
    if (Interrompu()) return false;
    if (Liste.empty()) {
        const bool r = Imbrique || Evaluateur == nullptr || Evaluateur->Accepter(Conserves);
        if (r) CoursModifies = Conserves;
        return r;
    }
    TypeCoursDepose E = Liste.back();
    const TypeListeCoursDeposes Reste(Liste.begin(), Liste.end() - 1);
    const std::uint32_t cours = E.Cours;
    const std::int32_t d = E.Profondeur;
    if (E.DeposesAutorises < 0) E.DeposesAutorises = NombreDeposesAutorises(d, Conserves.Nombre());
    EnsembleCardinal chaine;
    Conserves.Copier(false, chaine);
    chaine.Ajouter(cours);
    TypeDiagnostics X = DiagnosticsIgnoresPlacement();
    if (TypeRecherche == 6 && d == 1) X |= DiagnosticsDe({29, 30, 31, 32, 42, 44});
    const TypeDiagnostics X2 = X | DiagnosticsDe({0, 1, 2});
    const TDomaine W = DomaineDeRecherche(cours, InterSemainesValides(E.Domaine, AnneeScolaireRecherche()), !SurPeriodeActive);
    const bool collecte = TypeRecherche == 13 && d == 1 && cours == CoursEtudie;
    TypeSolutionsPasAPas collectees;

    const std::size_t appel = appels_++;
    struct TCompteur {
        std::size_t& n;
        ~TCompteur() { --n; }
    } compteur{appels_};

    TTransaction T(transactions_);
    std::int32_t pas = 0, total = 0;
    const auto fin = [&](bool r) {
        TerminerProgression(d, pas, total);
        if (collecte) Solutions = collectees;
        T.Terminer(r);
        return r;
    };
    TArticleCours article{};
    TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    if (EstVide(W) || jeu == nullptr || !TCours::LireArticle(cours, article)) return fin(false);
    if (TypeRecherche == 13 && NbDeposesMax < Conserves.Nombre()) return fin(false);

    std::array<TDomaine, 3> parFrequence{};
    for (std::uint8_t f = 0; f < 3; ++f)
        parFrequence[f] = InterSemainesValides(W, SemainesFrequenceRecherche(f));
    std::vector<std::uint8_t> frequences =
        article.Periode == TypePeriodeCours::SemaineAB ? std::vector<std::uint8_t>{2} : std::vector<std::uint8_t>{0, 1};
    std::vector<std::uint32_t> places;
    const std::uint32_t nbPlaces = GrilleDeBase().PlacesParSemaine;
    if (TypeRecherche == 6 && d == 1) {
        places.push_back(E.Place);
        frequences = {E.Periode};
    } else {
        places.resize(nbPlaces);
        for (std::uint32_t p = 0; p < nbPlaces; ++p)
            places[p] = p;
    }
    const bool doitBouger =
        d == 1 && (TypeRecherche == 1 || TypeRecherche == 2 || TypeRecherche == 4 || TypeRecherche == 5 ||
                   TypeRecherche == 14);
    const std::uint32_t placeExclue = doitBouger ? E.Place : 0xFFFFFFFFu;
    const std::int32_t periodeExclue = doitBouger ? std::int32_t(E.Periode) : -1;
    const bool fractionnable = article.Fractionnable || SurPeriodeActive;
    const bool volatil = EstPereVolatile(article);

    TValeursPlaces& V = ValeursDeProfondeur(appel);
    if (volatil)
        EvaluerFilsVolatiles(cours, W, 0, V, X, false);
    else
        jeu->EvaluerCours(cours, W, V, X, false, 0);

    EnsembleCardinal interdits;
    EnsembleCardinal::Union(chaine, CoursFixes, interdits);
    TypePlaceDynArray libres, avecDeplacements;
    ListerPlaces(cours, V, places, frequences, parFrequence, X2, interdits, placeExclue, periodeExclue,
                 d == 1 && ((Options & OptionRechercheCinqDeposes) != 0 || TypeRecherche == 8),
                 (Options & OptionRechercheAssouplie) != 0 && d < 5, libres, avecDeplacements);
    total = std::int32_t(libres.size() + avecDeplacements.size());

    bool reponse = false;
    // Places where the course fits as things stand.
    for (const TypePlaceFrequence& c : libres) {
        ReporterProgression(d, ++pas, total);
        if (Interrompu()) return fin(false);
        const TDomaine semaines = SemainesAPlacer(V, c.Place, parFrequence[c.Frequence], fractionnable);
        if (volatil) DisposerFilsVolatiles(cours, c.Frequence, c.Place, semaines);
        ++NombrePlacementsEssayes;
        if (!PlacerParEmploiDuTemps(cours, c.Place, c.Frequence, semaines, 0)) {
            T.Recommencer();
            continue;
        }
        if (Chercher(Conserves, Imbrique, NonPlaces, Reste)) {
            NonPlaces.Supprimer(cours);
            reponse = true;
            if (!collecte) return fin(true);
            collectees.push_back({c.Place, c.Frequence, 0, {}});
        }
        T.Recommencer();
    }
    if (E.DeposesAutorises == 0) {
        if (reponse) return fin(true);
        LimiteAtteinte = true;
        NonPlaces.Ajouter(cours);
        return fin(false);
    }

    // Places where courses are in the way.
    const std::uint32_t ppj = std::max<std::uint32_t>(InfosGrille().PlacesParJour, 1);
    std::map<std::pair<std::uint32_t, std::uint8_t>, EnsembleCardinal> echecsDuJour;
    std::size_t deplacesTotal = 0;
    std::vector<std::uint32_t> genants;
    if (!essai_ || essai_->NombreDePlaces() != V.NombreDePlaces()) essai_ = std::make_unique<TValeursPlaces>(V.Grille());
    for (const TypePlaceFrequence& c : avecDeplacements) {
        if (Interrompu()) return fin(false);
        ReporterProgression(d, ++pas, total);
        const TDomaine& wf = parFrequence[c.Frequence];
        const std::uint32_t jour = c.Place / ppj;
        if (!CoursGenants(cours, c.Place, c.Frequence, wf, genants)) continue;
        if (std::int64_t(genants.size()) > E.DeposesAutorises) continue;
        TypeListeCoursDeposes deplaces;
        if (!DeposerListeDeCours(genants, deplaces, d + 1, wf)) {
            T.Recommencer();
            continue;
        }
        const auto evaluer = [&] {
            const auto& assouplie = ServicesRecherchePlace().EvaluerSurPlaceAssouplie;
            if ((Options & OptionRechercheAssouplie) != 0 && std::int64_t(deplaces.size()) != E.DeposesAutorises &&
                assouplie)
                assouplie(cours, wf, c.Frequence, c.Place, X, *essai_);
            else
                jeu->EvaluerCoursSurPlace(cours, wf, false, X, *essai_, c.Frequence, c.Place);
        };
        evaluer();
        bool possible = EstPlacePossible(*essai_, wf, c.Place);
        if (!possible && (Options & OptionRechercheAssouplie) != 0)
            if (const auto& complices = ServicesRecherchePlace().EnsemblesComplices) {
                TypeDiagnostics r = essai_->RaisonsSurDomaine(c.Place, wf);
                if ((r & (TypeDiagnostics(1) << DiagPicOccupation)) != 0)
                    r &= ~DiagnosticsDe({DiagOccupe, DiagOccupeVerrouilleDure});
                if ((r & ~(DiagnosticsRechercheSouples | DiagnosticsDe({0, 1, 2}))) == 0) {
                    std::vector<std::vector<std::uint32_t>> ensembles;
                    const std::int32_t reste = E.DeposesAutorises - std::int32_t(deplaces.size());
                    complices(cours, wf, c.Frequence, c.Place, reste, ensembles);
                    const EnsembleCardinal& memoire = echecsDuJour[{jour, c.Frequence}];
                    for (const std::vector<std::uint32_t>& e : ensembles) {
                        if (std::int64_t(e.size()) > reste) continue;
                        const bool exclu = std::any_of(e.begin(), e.end(), [&](std::uint32_t k) {
                            TArticleCours ka{};
                            return !TCours::LireArticle(k, ka) || ka.Etat == TypeEtatCours::Impose ||
                                   chaine.Contient(k) || CoursFixes.Contient(k) ||
                                   ((Options & OptionRechercheMemoireEchecs) != 0 && memoire.Contient(k));
                        });
                        if (exclu) continue;
                        TTransaction essaiEnsemble(transactions_);
                        TypeListeCoursDeposes autres;
                        if (!DeposerListeDeCours(e, autres, d + 1, wf)) {
                            essaiEnsemble.Terminer(false);
                            continue;
                        }
                        essaiEnsemble.Terminer(true);
                        deplaces.insert(deplaces.end(), autres.begin(), autres.end());
                        evaluer();
                        possible = EstPlacePossible(*essai_, wf, c.Place);
                        break;
                    }
                }
            }
        if (!possible) {
            T.Recommencer();
            continue;
        }
        const TDomaine semaines = SemainesAPlacer(*essai_, c.Place, wf, fractionnable);
        ++NombrePlacementsEssayes;
        if (!PlacerParEmploiDuTemps(cours, c.Place, c.Frequence, semaines, OptionPlacementFilsVolatiles)) {
            T.Recommencer();
            continue;
        }
        if (Progression != nullptr && d + 1 == NiveauProgression()) {
            Progression->DefinirMaximum(deplaces.empty() ? 120 : 100 * std::int32_t(deplaces.size()));
            Progression->PositionnerProgression(0);
        }
        deplacesTotal += deplaces.size();
        TypeListeCoursDeposes suite, apres;
        ConcatenerListes(Reste, deplaces, W, suite, apres, TrierEnsemble(d, Reste.size(), deplaces.size()), true);
        EnsembleCardinal deplacesEnsemble;
        for (const TypeCoursDepose& k : deplaces)
            deplacesEnsemble.Ajouter(k.Cours);
        EnsembleCardinal avecDeplaces, echecs, echecs2;
        EnsembleCardinal::Union(Conserves, deplacesEnsemble, avecDeplaces);
        bool succes = Chercher(avecDeplaces, true, echecs, suite);
        if (succes) {
            EnsembleCardinal modifies;
            CoursModifies.Copier(false, modifies);
            succes = Chercher(modifies, Imbrique, echecs2, apres);
        }
        if (succes) {
            reponse = true;
            if (!collecte) return fin(true);
            if (NbDeposesMax + 1 >= CoursModifies.Nombre())
                collectees.push_back(
                    {c.Place, c.Frequence, std::uint32_t(deplaces.size()), deplacesEnsemble});
        } else {
            EnsembleCardinal& memoire = echecsDuJour[{jour, c.Frequence}];
            memoire.AjouterEnsemble(echecs);
            memoire.AjouterEnsemble(echecs2);
        }
        T.Recommencer();
        if (!succes) NonPlaces.Ajouter(cours);
        if (TypeRecherche == 8 && d == 1 && deplacesTotal > 10) break;
    }
    return fin(reponse);
}

bool TRechercheMeilleurePlace::PlacerCours(const TypeCoursDepose& Depose) {
    EnsembleCardinal conserves, nonPlaces;
    conserves.Ajouter(Depose.Cours);
    return Chercher(conserves, false, nonPlaces, TypeListeCoursDeposes{Depose});
}

bool TRechercheMeilleurePlace::PlacerListe(const TypeListeCoursDeposes& Liste) {
    if (NbDeposesMax < 0) return false;
    EnsembleCardinal conserves, nonPlaces;
    for (const TypeCoursDepose& d : Liste)
        conserves.Ajouter(d.Cours);
    return Chercher(conserves, false, nonPlaces, Liste);
}

bool TRechercheMeilleurePlace::DeplacerCours(std::uint32_t Cours, const TDomaine& Domaine_, std::uint32_t Place,
                                             std::uint8_t Periode) {
    TArticleCours a{};
    if (!TCours::LireArticle(Cours, a)) return false;
    TTransaction T(transactions_);
    TypeCoursDepose d;
    d.Profondeur = 1;
    d.Cours = Cours;
    d.CoursPere = a.CoursPere;
    d.Duree = a.Duree;
    d.Etat = std::uint8_t(a.Etat);
    d.Domaine = DomaineDeRecherche(Cours, Domaine_, !SurPeriodeActive);
    if (EstPlace(a.Etat) && TEmploiDuTemps::DeBase(NumeroBaseCourante()).DeposerCours(Cours, d.Domaine, 3) != 0) {
        T.Terminer(false);
        return false;
    }
    d.Place = Place;
    d.Periode = Periode;
    const bool r = PlacerCours(d);
    T.Terminer(r);
    return r;
}

bool TRechercheMeilleurePlace::DeplacerCoursAilleurs(std::uint32_t Cours, const TDomaine& Domaine_) {
    TArticleCours avant{};
    if (!TCours::LireArticle(Cours, avant)) return false;
    TTransaction T(transactions_);
    TypeListeCoursDeposes liste;
    bool r = DeposerListeDeCours({Cours}, liste, 1, Domaine_) && PlacerCours(liste.front());
    if (r) {
        TArticleCours apres{};
        r = TCours::LireArticle(Cours, apres) && (apres.Place != avant.Place || apres.Periode != avant.Periode);
    }
    T.Terminer(r);
    return r;
}
