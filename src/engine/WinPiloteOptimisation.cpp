#include "engine/WinPiloteOptimisation.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCours.h"
#include "engine/WinCliques.h"
#include "engine/WinCousi.h"
#include "engine/WinEvaluationCours.h"
#include "engine/WinGenreEchec.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinRessource.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <algorithm>
#include <chrono>
#include <map>
#include <numeric>

// ---- Level memory ----

const std::array<std::uint32_t, TNiveauDeResolutionOptimisation::NombreGenres>
    TNiveauDeResolutionOptimisation::NiveauxParDefaut{0, 2, 2, 2, 2, 2, 2, 3, 3, 2, 0, 3, 4, 1, 1};

std::function<double()>& HorlogeNiveauxResolution() {
    static std::function<double()> horloge = [] {
        return double(QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(QDateTime::currentDateTime())) /
               86400000.0;
    };
    return horloge;
}

namespace {

double MaintenantNiveaux() {
    const auto& h = HorlogeNiveauxResolution();
    return h ? h() : 0.0;
}

std::size_t IndiceGenre(std::uint8_t Genre) {
    return std::min<std::size_t>(Genre, TNiveauDeResolutionOptimisation::NombreGenres - 1);
}

} // namespace

std::uint32_t TNiveauDeResolutionOptimisation::Debuter(std::uint8_t Genre, bool Decrementer) {
    Courant = std::uint8_t(IndiceGenre(Genre));
    if (EstRecent(Courant))
        Dates[Courant] = MaintenantNiveaux();
    else
        Reinitialiser(Courant);
    const std::uint32_t r = Supplement(Courant);
    if (Decrementer && Niveaux[Courant] > 0) --Niveaux[Courant];
    return r;
}

std::uint32_t TNiveauDeResolutionOptimisation::Supplement(std::uint8_t Genre) const {
    const std::size_t g = IndiceGenre(Genre);
    return Niveaux[g] > NiveauxParDefaut[g] ? Niveaux[g] - NiveauxParDefaut[g] : 0;
}

void TNiveauDeResolutionOptimisation::Reinitialiser(std::uint8_t Genre) {
    const std::size_t g = IndiceGenre(Genre);
    Niveaux[g] = NiveauxParDefaut[g];
    Dates[g] = 0;
}

void TNiveauDeResolutionOptimisation::ReinitialiserTout() {
    for (int g = 0; g < NombreGenres; ++g)
        Reinitialiser(std::uint8_t(g));
    Courant = 0;
}

bool TNiveauDeResolutionOptimisation::EstRecent(std::uint8_t Genre) const {
    if (Genre != 1 && Genre != 2 && Genre != 3 && Genre != 14) return false;
    const std::size_t g = IndiceGenre(Genre);
    return Niveaux[g] > NiveauxParDefaut[g] && Dates[g] != 0 && MaintenantNiveaux() - Dates[g] < 7.0;
}

void TNiveauDeResolutionOptimisation::Fixer(std::uint8_t Genre) {
    Courant = std::uint8_t(IndiceGenre(Genre));
    Reinitialiser(Courant);
}

void TNiveauDeResolutionOptimisation::Monter() {
    ++Niveaux[Courant];
    Dates[Courant] = MaintenantNiveaux();
}

TNiveauDeResolutionOptimisation& NiveauxResolution() {
    static TNiveauDeResolutionOptimisation n;
    return n;
}

std::uint32_t& NbCoursAPlacer() {
    static std::uint32_t n = 0;
    return n;
}

TServicesPiloteOptimisation& ServicesPiloteOptimisation() {
    static TServicesPiloteOptimisation s;
    return s;
}

void IMinimiseurPermanences::ProgressionPasse(std::uint32_t, std::uint32_t) {}

namespace {

TServicesPiloteOptimisation& S() { return ServicesPiloteOptimisation(); }

template <class F, class... A> void Appeler(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

bool Interrompu(IInterruptible* i) { return i != nullptr && i->EstInterrompu(); }

void TraiterMessages() { Appeler(ServicesRecherchePlace().TraiterMessagesApplication); }

bool EstVideD(const TDomaine& d) { return (MotDomaine(d) & MotMasqueDomaine) == 0; }

bool Rencontre(const TDomaine& a, const TDomaine& b) { return !EstVideD(InterSemainesValides(a, b)); }

std::vector<std::uint32_t> NumerosCours() {
    TNetCours* t = TableDeSlot(HandlesCours, NumeroBaseCourante());
    return t != nullptr ? t->TousLesNumeros() : std::vector<std::uint32_t>{};
}

bool EstOrdinaire(const TArticleCours& a) { return a.StatutCours == TypeStatutCours::EnseignementNormal; }
bool EstFils(const TArticleCours& a) { return a.Parente == TypeParenteCours::CoursFils; }

// A failed course of the lists: ordinary, extracted, in the displayed weeks, not a child.
bool EstCoursEnEchecListe(const TArticleCours& a) {
    return EstOrdinaire(a) && a.EstExtrait && a.DansDomaine && !EstFils(a) && a.Etat == TypeEtatCours::EnEchec;
}

// A placed course the optimiser may move.
bool EstCoursOptimisable(const TArticleCours& a, const TDomaine& Domaine) {
    return EstOrdinaire(a) && !EstFils(a) && a.EstExtrait && a.Etat == TypeEtatCours::Pose &&
           Rencontre(a.DomaineCours, Domaine);
}

bool EcrireEchec(std::uint32_t Cours, TypeEtatCours Etat, std::uint8_t Raison) {
    TArticleCours a{};
    if (!TCours::LireArticle(Cours, a)) return false;
    if (a.Etat == Etat && a.RaisonEchec == Raison) return true;
    a.Etat = Etat;
    a.RaisonEchec = Raison;
    return !EstEchec(ModifierCoursAcces(AccesEmploiDuTempsDeBase(NumeroBaseCourante()), Cours, a));
}

bool DeplacementSurPeriodeActive() {
    const auto& f = S().DeplacementSurPeriodeActive;
    return f && f();
}

// What a driver switches for its run, put back on every way out (in reverse order).
class TEtatPilote {
public:
    TEtatPilote() {
        TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
        if (jeu != nullptr) enBloc_ = jeu->CoursComplexesEnBloc();
        DebuterRegroupementDomaines(regroupement_);
        diagnostics_ = DiagnosticsIgnoresPlacement();
        modeCalcul_ = ModeCalcul();
        if (S().AssouplissementActif) assouplissement_ = S().AssouplissementActif();
    }
    ~TEtatPilote() {
        if (compactage_) TEmploiDuTemps::DeBase(NumeroBaseCourante()).DeverrouillerCompactage(deplaces_);
        if (tolerees_) Appeler(S().LibererTableViolationsTolerees);
        Appeler(S().AffecterAssouplissementActif, assouplissement_);
        ModeCalcul() = modeCalcul_;
        DiagnosticsIgnoresPlacement() = diagnostics_;
        TerminerRegroupementDomaines(regroupement_);
        if (TJeuDeContraintesCours* jeu = G_JeuDeContraintes()) jeu->AffecterCoursComplexesEnBloc(enBloc_);
        NiveauxResolution().Terminer();
    }
    TEtatPilote(const TEtatPilote&) = delete;
    TEtatPilote& operator=(const TEtatPilote&) = delete;

    void CoursComplexesEnBloc(bool Actif) {
        if (TJeuDeContraintesCours* jeu = G_JeuDeContraintes()) jeu->AffecterCoursComplexesEnBloc(Actif);
    }
    void VerrouillerCompactage() {
        TEmploiDuTemps::DeBase(NumeroBaseCourante()).VerrouillerCompactage();
        compactage_ = true;
    }
    void SansAssouplissement() { Appeler(S().AffecterAssouplissementActif, false); }
    void ViolationsTolerees(const TDomaine& Domaine) {
        Appeler(S().CreerTableViolationsTolerees, Domaine);
        tolerees_ = true;
    }
    // The courses handed to the compaction when the lock is given back.
    void AjouterDeplaces(const EnsembleCardinal& Cours) {
        for (const std::uint32_t c : Cours.VersTableau())
            if (std::find(deplaces_.begin(), deplaces_.end(), c) == deplaces_.end()) deplaces_.push_back(c);
    }

private:
    bool enBloc_ = false;
    bool regroupement_ = false;
    TypeDiagnostics diagnostics_ = 0;
    std::uint8_t modeCalcul_ = 0;
    bool assouplissement_ = false;
    bool compactage_ = false;
    bool tolerees_ = false;
    std::vector<std::uint32_t> deplaces_;
};

void TerminerCalcul() {
    if (TMoteurStatistiques* m = MoteurStatistiques()) m->Invalider();
    Appeler(S().ActualiserResumeParametres);
}

void Annoncer(const EnsembleCardinal& Cours) {
    if (!S().ActualiserCours) return;
    for (const std::uint32_t c : Cours.VersTableau())
        S().ActualiserCours(c);
}

// Totals of one kind (0 teachers, 2 classes) of a statistics state.
std::uint64_t Total(const TAssociationRessourceStats& s, int Genre, TypeIndiceTotalStatistiques i) {
    return s.Totaux().at(std::size_t(Genre))[std::size_t(i)];
}

} // namespace

// ---- The optimiser ----

TOptimiseurZEF::TOptimiseurZEF(IProgressionOptimiseur* Fiche_)
    : Fiche(Fiche_),
      evaluation_(std::make_unique<TDeltaEval>(MoteurStatistiques(), 0, TypeGenreRessource::Professeur,
                                               TypeGenreRessource::Classe, nullptr, nullptr)) {
    moteur_ = MoteurStatistiques();
}

TOptimiseurZEF::~TOptimiseurZEF() = default;

void TOptimiseurZEF::AffecterMoteur(TMoteurStatistiques* Moteur_) {
    moteur_ = Moteur_;
    evaluation_->AffecterMoteur(Moteur_);
}

void TOptimiseurZEF::AffecterOptionEvaluation(std::uint8_t Valeur) {
    optionEvaluation_ = Valeur;
    evaluation_->SansControleTrous = (Valeur & 1) != 0;
}

void TOptimiseurZEF::Initialiser() {
    ViderCliques();
    if (moteur_ == nullptr) return;
    moteur_->Recalculer();
    StatsReference = moteur_->Statistiques();
    StatsCourantes = moteur_->Statistiques();
    StatsTravail = moteur_->Statistiques();
}

void TOptimiseurZEF::ValeurCritere(const TAssociationRessourceStats& Stats, std::uint8_t Critere, int Genre,
                                   std::int64_t& Numerateur, std::int64_t& Denominateur) const {
    std::int64_t n = 0;
    switch (Critere) {
    case 0: n = std::int64_t(Total(Stats, Genre, TotalDemiJourneesLibres)); break;
    case 1: {
        const std::uint32_t pph = std::max<std::uint32_t>(InfosGrille().PlacesParSequence, 1);
        n = std::int64_t((Total(Stats, Genre, TotalPlacesTrousHeures) + Total(Stats, Genre, TotalPlacesTrousReste)) /
                         pph);
        break;
    }
    case 2: n = std::int64_t(Total(Stats, Genre, TotalCoursIsoles)); break;
    default: n = 0; break;
    }
    Numerateur = n * std::int64_t(Total(Stats, Genre, TotalRessources));
    Denominateur = std::int64_t(Total(StatsCourantes, Genre, TotalSemaines));
}

bool TOptimiseurZEF::ComparerCriteres(int Genre, const TAssociationRessourceStats& Stats,
                                      const TAssociationRessourceStats& Reference) const {
    TypeBlocPreferencesStatistiques preferences{};
    if (moteur_ != nullptr) moteur_->LirePreferences(preferences);
    for (const std::uint8_t critere : Criteres) {
        if (critere == 3) break;
        std::int64_t vn = 0, vd = 0, wn = 0, wd = 0;
        ValeurCritere(Reference, critere, Genre, vn, vd);
        ValeurCritere(Stats, critere, Genre, wn, wd);
        std::int64_t d;
        if (vd == 0 && wd == 0) {
            d = wn - vn;
        } else {
            const std::int64_t a = vd == 0 ? 1 : vd, b = wd == 0 ? 1 : wd;
            const std::int64_t ppcm = a / std::gcd(a, b) * b;
            d = wn * (ppcm / b) - vn * (ppcm / a);
        }
        if (critere == 0 && !preferences[std::size_t(Genre)].MinimiserDemiJourneesLibres) d = -d;
        if (d > 0) return false;
    }
    return true;
}

bool TOptimiseurZEF::Accepter(const EnsembleCardinal& Ensemble) {
    TypeGenreRessource primaire, secondaire;
    switch (Mode) {
    case 1:
    case 4:
        primaire = TypeGenreRessource::Professeur;
        secondaire = TypeGenreRessource::Classe;
        break;
    case 2:
    case 5:
    case 14:
        primaire = TypeGenreRessource::Classe;
        secondaire = TypeGenreRessource::Professeur;
        break;
    default: return true;
    }
    evaluation_->Preparer(CoursSeul, primaire, secondaire, &StatsCourantes, &StatsReference);
    evaluation_->CollecterRessources(Ensemble);
    bool accepte = evaluation_->Evaluer();
    if (!accepte) return false;
    // The whole state after the move: the current one with every figure the evaluation recomputed
    // (the touched teachers and classes, and the parts that follow their classes).
    TAssociationRessourceStats apres = StatsCourantes;
    const TAssociationRessourceStats& nouvelles = evaluation_->StatistiquesApres();
    for (int g = 0; g < NombreGenresStatistiques; ++g) {
        auto it = nouvelles.Statistiques(g).CreerIterateurClefs();
        while (it.Suivant())
            apres.Stocker(g, it.Clef(), it.Valeur());
    }
    if (CoursSeul == 0) {
        accepte = ComparerCriteres(int(primaire), apres, StatsReference);
        if (accepte && !(moteur_ != nullptr && moteur_->IgnorerEquite(int(secondaire))))
            accepte = ComparerCriteres(int(secondaire), apres, StatsReference);
    }
    if (accepte) StatsTravail = apres;
    return accepte;
}

void TOptimiseurZEF::ListerCoursAOptimiser(const TDomaine& Domaine, std::uint8_t Mode_,
                                           std::vector<std::uint32_t>& Liste, const EnsembleCardinal& Traites,
                                           const TAssociationRessourceStats& Stats) {
    Liste.clear();
    const TypeGenreRessource genre =
        Mode_ == 2 || Mode_ == 5 ? TypeGenreRessource::Classe : TypeGenreRessource::Professeur;
    TNetBase* base = NetBaseCourante();
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    std::map<std::uint32_t, double> totaux;
    std::map<std::uint32_t, double> scores; // by resource, computed once
    for (const std::uint32_t c : NumerosCours()) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a) || !EstCoursOptimisable(a, Domaine) || Traites.Contient(c)) continue;
        double total = 0.0;
        if (relations != nullptr && moteur_ != nullptr)
            relations->ParcourirRelationsDeCours(c, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                if (r.GenreRessource != genre) return false;
                auto it = scores.find(r.Composante);
                if (it == scores.end()) {
                    TypeStatistiquesRessource s;
                    if (!Stats.Lire(int(genre), r.Composante, s))
                        moteur_->StatistiquesRessource(int(genre), r.Composante, s);
                    it = scores.emplace(r.Composante, moteur_->Evaluer(int(genre), r.Composante, s)).first;
                }
                total += it->second;
                return false;
            });
        totaux[c] = total;
    }
    std::vector<std::pair<std::uint32_t, double>> v(totaux.begin(), totaux.end());
    std::stable_sort(v.begin(), v.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    for (const auto& [c, t] : v)
        Liste.push_back(c);
}

bool TOptimiseurZEF::Optimiser(const TDomaine& Domaine, std::uint8_t Mode_, std::uint32_t Ressource,
                               bool SurPeriodeActive) {
    Mode = Mode_;
    CoursSeul = Ressource;
    NombrePasses = 0;
    NombreAmeliorations = 0;
    CoursDeplaces = EnsembleCardinal();
    Appeler(S().ViderSelectionsGenre, 7);
    bool auMoinsUnPlace = false;
    for (const std::uint32_t c : NumerosCours()) {
        TArticleCours a{};
        if (TCours::LireArticle(c, a) && (a.Etat == TypeEtatCours::Pose || a.Etat == TypeEtatCours::Impose)) {
            auMoinsUnPlace = true;
            break;
        }
    }
    if (auMoinsUnPlace && moteur_ != nullptr) {
        TEtatPilote etat;
        etat.CoursComplexesEnBloc(true);
        TRechercheMeilleurePlace recherche(Fiche, Domaine, Mode);
        recherche.Evaluateur = this;
        recherche.SurPeriodeActive = SurPeriodeActive;
        std::uint32_t i = 1;
        ModeCalcul() = 2;
        DiagnosticsIgnoresPlacement() = 0;
        TNiveauDeResolutionOptimisation& niveaux = NiveauxResolution();
        std::uint32_t p = niveaux.Debuter(Mode, false);
        const auto& genantsIndirects = S().UtiliserGenantsIndirects;
        if (!genantsIndirects || genantsIndirects()) recherche.Options = OptionRechercheAssouplie | OptionRechercheMemoireEchecs;
        recherche.LimiteAtteinte = true;
        etat.VerrouillerCompactage();
        etat.SansAssouplissement();
        etat.ViolationsTolerees(Domaine);
        StatsCourantes = moteur_->Statistiques();
        recherche.Niveau = niveaux.NiveauCourant();
        std::vector<std::uint32_t> liste;
        while (!Interrompu(Fiche) && recherche.LimiteAtteinte && i > 0) {
            ++p;
            ++NombrePasses;
            i = 0;
            if (Fiche != nullptr) {
                Fiche->AfficherEtape(p == 1 ? QObject::tr("WinOptim1erPasse")
                                            : QString::number(p) + QObject::tr("WinOptimEmePasse"));
                Fiche->PositionnerProgression(0);
            }
            std::uint32_t k = 0;
            recherche.LimiteAtteinte = false;
            recherche.CoursFixes = EnsembleCardinal();
            EnsembleCardinal traites;
            ListerCoursAOptimiser(Domaine, Mode, liste, traites, StatsCourantes);
            bool interrompu = false;
            while (!liste.empty()) {
                const std::uint32_t c = liste.front();
                TraiterMessages();
                if (Interrompu(Fiche)) {
                    interrompu = true;
                    break;
                }
                TArticleCours a{};
                bool succes = false;
                if (TCours::LireArticle(c, a) && EstCoursOptimisable(a, Domaine)) {
                    TNetBaseTrans* base = ObtenirNetBaseTrans(NumeroBaseCourante());
                    std::optional<TGardeTransaction> t;
                    if (base != nullptr) t.emplace(*base);
                    recherche.CoursFixes = EnsembleCardinal();
                    TypeListeCoursDeposes deposes;
                    succes = recherche.DeposerListeDeCours({c}, deposes, 1, Domaine) &&
                             recherche.PlacerCours(deposes.front());
                    if (t) {
                        if (succes)
                            t->Valider();
                        else
                            t->Annuler();
                    }
                }
                ++i;
                traites.Ajouter(c);
                if (succes) {
                    Annoncer(recherche.CoursModifies);
                    CoursDeplaces.AjouterEnsemble(recherche.CoursModifies);
                    etat.AjouterDeplaces(recherche.CoursModifies);
                    StatsCourantes = StatsTravail;
                    moteur_->AffecterStatistiques(StatsCourantes);
                    ListerCoursAOptimiser(Domaine, Mode, liste, traites, StatsCourantes);
                    if (CoursSeul != 0) recherche.CoursFixes = EnsembleCardinal();
                    if (Fiche != nullptr) Fiche->SignalerActivite();
                    ++k;
                    ++NombreAmeliorations;
                    recherche.LimiteAtteinte = true;
                } else {
                    liste.erase(liste.begin());
                }
                Appeler(S().TraitementInactif);
                if (Fiche != nullptr) Fiche->PositionnerProgression(std::int32_t(i));
            }
            if (i == 0 || interrompu || Interrompu(Fiche)) break;
            if (recherche.LimiteAtteinte) {
                if (i / 20 + 1 < k) continue;
                if ((recherche.Options & OptionRechercheDeposePlusUn) == 0) {
                    recherche.Options |= (recherche.Options & OptionRechercheDeposePlusUnDessous) != 0
                                             ? OptionRechercheDeposePlusUn
                                             : OptionRechercheDeposePlusUnDessous;
                } else {
                    recherche.Options &= std::uint8_t(~(OptionRechercheDeposePlusUn | OptionRechercheDeposePlusUnDessous));
                    ++recherche.Niveau;
                    niveaux.Monter();
                }
            }
        }
        Appeler(S().TrierListeCours, std::uint8_t(6), Criteres[0], Criteres[1]);
    }
    TerminerCalcul();
    return true;
}

// ---- Drivers ----

void RemettreRaisonsAZero(std::uint32_t Cours) {
    const std::vector<std::uint32_t> tous = Cours != 0 ? std::vector<std::uint32_t>{Cours} : NumerosCours();
    for (const std::uint32_t c : tous) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a)) continue;
        if (Cours == 0 && !(EstCoursEnEchecListe(a) && a.RaisonEchec != 0)) continue;
        if (Cours != 0 && a.Etat != TypeEtatCours::EnEchec) continue;
        EcrireEchec(c, TypeEtatCours::EnEchec, 0);
    }
}

void ListerCoursEnEchec(std::vector<std::uint32_t>& Liste) {
    Liste.clear();
    for (const std::uint32_t c : NumerosCours()) {
        TArticleCours a{};
        if (TCours::LireArticle(c, a) && EstCoursEnEchecListe(a)) Liste.push_back(c);
    }
}

void ListerCoursEnEchecDeConseils(std::vector<std::uint32_t>& Liste) {
    Liste.clear();
    std::vector<std::uint32_t> session;
    Appeler(S().CoursDeSessionConseils, session);
    for (const std::uint32_t c : session) {
        TArticleCours a{};
        if (TCours::LireArticle(c, a) && a.Etat == TypeEtatCours::EnEchec) Liste.push_back(c);
    }
}

bool PlacerAutomatiquement(std::uint8_t Genre, std::uint8_t Options, IProgressionOptimiseur* Fiche,
                           std::uint32_t NbNiveauxMax, std::uint32_t Cours, EnsembleCardinal& Modifies,
                           TypeDiagnostics DiagnosticsIgnores, const TDomaine& Domaine) {
    Appeler(S().ViderSelectionsGenre, 7);
    EnsembleCardinal deplaces;
    {
        TEtatPilote etat;
        etat.CoursComplexesEnBloc(true);
        const auto compter = [](std::uint32_t& sansRaison, std::uint32_t& echecs) {
            sansRaison = echecs = 0;
            for (const std::uint32_t c : NumerosCours()) {
                TArticleCours a{};
                if (!TCours::LireArticle(c, a) || !EstCoursEnEchecListe(a)) continue;
                ++echecs;
                if (a.RaisonEchec == 0) ++sansRaison;
            }
        };
        std::uint32_t sansRaison = 0, echecs = 0;
        if (Cours == 0 && Fiche != nullptr) {
            compter(sansRaison, echecs);
            Fiche->AfficherCompteurs(sansRaison, NbCoursAPlacer(), echecs);
        }
        DiagnosticsIgnoresPlacement() = DiagnosticsIgnores;
        RemettreRaisonsAZero(Cours);
        ModeCalcul() = 1;
        // The search's count of courses left (which the subject couples may take down while courses
        // are evaluated) drives the rounds.
        std::uint32_t& restants = NombreCoursRestantsRecherche();
        restants = Cours != 0 ? 1 : NbCoursAPlacer();
        etat.VerrouillerCompactage();
        etat.ViolationsTolerees(Domaine);
        if (!Interrompu(Fiche)) {
            TRechercheMeilleurePlace recherche(Fiche, Domaine, Genre);
            recherche.Options = Options;
            recherche.SurPeriodeActive = Genre == 3 && DeplacementSurPeriodeActive();
            TNiveauDeResolutionOptimisation& niveaux = NiveauxResolution();
            std::uint32_t n = niveaux.Debuter(Genre, true);
            recherche.Niveau = niveaux.NiveauCourant();
            while (restants > 0 && !Interrompu(Fiche) && (NbNiveauxMax == 0 || n < NbNiveauxMax)) {
                ++recherche.Niveau;
                niveaux.Monter();
                recherche.LimiteAtteinte = false;
                ++n;
                if (Fiche != nullptr) Fiche->AfficherNiveau(n);
                const std::vector<std::uint32_t> tous =
                    Cours != 0 ? std::vector<std::uint32_t>{Cours} : NumerosCours();
                for (const std::uint32_t c : tous) {
                    if (Interrompu(Fiche)) break;
                    TArticleCours a{};
                    if (!TCours::LireArticle(c, a)) continue;
                    if (Cours == 0 && !(EstCoursEnEchecListe(a) && a.RaisonEchec == 0)) continue;
                    TDomaine w = InterSemainesValides(a.DomainePotentiel, Domaine);
                    DeterminerRaisonEchec(c, w);
                    TArticleCours apres{};
                    const bool sansRaison = TCours::LireArticle(c, apres) && apres.RaisonEchec == 0 &&
                                            (apres.Etat == TypeEtatCours::EnEchec || apres.Etat == TypeEtatCours::APoser);
                    if (sansRaison) {
                        TypeCoursDepose d;
                        d.Profondeur = 1;
                        d.Cours = c;
                        d.CoursPere = apres.CoursPere;
                        d.Place = apres.Place;
                        d.Duree = apres.Duree;
                        d.Domaine = w;
                        d.Etat = std::uint8_t(apres.Etat);
                        d.Periode = std::uint8_t(apres.Periode);
                        const bool limite = recherche.LimiteAtteinte;
                        recherche.LimiteAtteinte = false;
                        const bool succes = recherche.PlacerCours(d);
                        if (Cours != 0) restants = succes ? 0 : 1;
                        if (succes) {
                            deplaces.AjouterEnsemble(recherche.CoursModifies);
                            etat.AjouterDeplaces(recherche.CoursModifies);
                        } else {
                            const bool raisonNeuf = !recherche.LimiteAtteinte && !Interrompu(Fiche);
                            EcrireEchec(c, TypeEtatCours::EnEchec, raisonNeuf ? RaisonAucuneSolution : 0);
                        }
                        recherche.LimiteAtteinte = recherche.LimiteAtteinte || limite;
                    }
                    if (Fiche != nullptr) Fiche->SignalerCoursTraite();
                    if (Cours == 0) Appeler(S().TraitementInactif);
                }
                if (Cours == 0) {
                    compter(sansRaison, echecs);
                    restants = sansRaison;
                }
            }
        }
        Modifies.AjouterEnsemble(deplaces);
        std::uint32_t sansRaisonFin = 0, echecsFin = 0;
        compter(sansRaisonFin, echecsFin);
        NbCoursAPlacer() = echecsFin;
    }
    TerminerCalcul();
    return true;
}

bool PlacerCoursParNiveaux(std::uint32_t Cours, std::uint32_t Place, std::uint8_t Periode, const TDomaine& Domaine,
                           IProgressionOptimiseur* Fiche) {
    bool succes = false;
    EnsembleCardinal deplaces;
    {
        TEtatPilote etat;
        TNiveauDeResolutionOptimisation& niveaux = NiveauxResolution();
        niveaux.Debuter(6, true);
        etat.CoursComplexesEnBloc(true);
        etat.VerrouillerCompactage();
        ModeCalcul() = 1;
        DiagnosticsIgnoresPlacement() = 0;
        TRechercheMeilleurePlace recherche(Fiche, Domaine, 6);
        recherche.Options = OptionRechercheAssouplie;
        recherche.Progression = Fiche;
        recherche.SurPeriodeActive = DeplacementSurPeriodeActive();
        recherche.LimiteAtteinte = true;
        while (niveaux.NiveauCourant() <= 9 && recherche.LimiteAtteinte && !succes) {
            if (Interrompu(Fiche)) break;
            niveaux.Monter();
            recherche.Niveau = niveaux.NiveauCourant();
            recherche.LimiteAtteinte = false;
            if (Fiche != nullptr) {
                Fiche->PositionnerProgression(0);
                Fiche->AfficherEtape(recherche.Niveau == 1
                                         ? QObject::tr("WinOptimNiveauDeRecherche1")
                                         : QString::number(recherche.Niveau) + QObject::tr("WinOptimEmeNiveauDeRecherche"));
            }
            succes = recherche.DeplacerCours(Cours, Domaine, Place, Periode);
            if (succes) deplaces.AjouterEnsemble(recherche.CoursModifies);
            if (Fiche != nullptr) Fiche->SignalerActivite();
        }
        Annoncer(deplaces);
        etat.AjouterDeplaces(deplaces);
    }
    return succes;
}

bool DeplacerCoursAvecAide(std::uint32_t Cours, const TDomaine& Domaine) {
    const TypeDiagnostics avant = DiagnosticsIgnoresPlacement();
    DiagnosticsIgnoresPlacement() = 0;
    TRechercheMeilleurePlace recherche(nullptr, Domaine, 10);
    recherche.SurPeriodeActive = false;
    recherche.Niveau = 1;
    bool r = false;
    try {
        r = recherche.DeplacerCoursAilleurs(Cours, Domaine);
    } catch (...) {
        DiagnosticsIgnoresPlacement() = avant;
        throw;
    }
    DiagnosticsIgnoresPlacement() = avant;
    return r;
}

bool RechercherPasAPas(std::uint32_t Cours, const TDomaine& Domaine, std::int32_t NbDeplacesMax,
                       TypeSolutionsPasAPas& Solutions, const std::vector<std::uint32_t>& Conserves,
                       const EnsembleCardinal& Fixes) {
    Solutions.clear();
    TEtatPilote etat;
    ModeCalcul() = 3;
    etat.CoursComplexesEnBloc(true);
    DiagnosticsIgnoresPlacement() = DiagnosticsIgnoresPasAPas;
    etat.VerrouillerCompactage();
    TRechercheMeilleurePlace recherche(nullptr, Domaine, 13);
    recherche.Niveau = 0;
    recherche.NbDeposesMax = NbDeplacesMax - Fixes.Nombre() + 1;
    recherche.CoursEtudie = Cours;
    recherche.SurPeriodeActive = DeplacementSurPeriodeActive();
    recherche.CoursFixes.AjouterEnsemble(Fixes);
    TypeListeCoursDeposes liste;
    const auto ajouter = [&](std::uint32_t c) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a)) return;
        TypeCoursDepose d;
        d.Profondeur = 1;
        d.Cours = c;
        d.CoursPere = a.CoursPere;
        d.Place = a.Place;
        d.Duree = a.Duree;
        d.Etat = std::uint8_t(a.Etat);
        d.Periode = std::uint8_t(a.Periode);
        d.Domaine = DomaineDeRecherche(c, Domaine, !recherche.SurPeriodeActive);
        liste.push_back(d);
    };
    for (const std::uint32_t c : Conserves)
        ajouter(c);
    ajouter(Cours);
    bool r = false;
    {
        TNetBaseTrans* base = ObtenirNetBaseTrans(NumeroBaseCourante());
        std::optional<TGardeTransaction> t;
        if (base != nullptr) t.emplace(*base);
        r = recherche.PlacerListe(liste);
        Solutions = r ? recherche.Solutions : TypeSolutionsPasAPas{};
        // Whatever was found, nothing stays.
        if (t) t->Annuler();
    }
    return r;
}

bool MinimiserPermanences(IMinimiseurPermanences& Minimiseur, bool Renforcer) {
    Appeler(S().ViderSelectionsGenre, 7);
    EnsembleCardinal deplaces;
    {
        TEtatPilote etat;
        etat.CoursComplexesEnBloc(true);
        const std::uint32_t nombre = Minimiseur.NombreCandidats();
        if (nombre > 0) {
            ModeCalcul() = 2;
            const TDomaine semaines = Minimiseur.Semaines();
            TRechercheMeilleurePlace recherche(&Minimiseur, semaines, 14);
            recherche.Evaluateur = &Minimiseur;
            recherche.SurPeriodeActive = false;
            recherche.Options = std::uint8_t(0x03 | (Renforcer ? 0x0C : 0));
            DiagnosticsIgnoresPlacement() = 0;
            etat.VerrouillerCompactage();
            etat.SansAssouplissement();
            etat.ViolationsTolerees(semaines);
            TNiveauDeResolutionOptimisation& niveaux = NiveauxResolution();
            std::uint32_t i = niveaux.Debuter(14, false);
            recherche.Niveau = niveaux.NiveauCourant();
            const std::uint32_t premiere = i + 1;
            recherche.LimiteAtteinte = true;
            bool essaye = true;
            while (!Interrompu(&Minimiseur) && recherche.LimiteAtteinte && essaye) {
                ++i;
                std::uint32_t position = 0;
                Minimiseur.ProgressionPasse(i, 100 / std::max<std::uint32_t>(nombre, 1));
                std::uint32_t k = 0, essais = 0;
                recherche.LimiteAtteinte = false;
                recherche.CoursFixes = EnsembleCardinal();
                while (!Interrompu(&Minimiseur)) {
                    const std::uint32_t c = Minimiseur.CoursSuivant(position, position == 0 && i != premiere);
                    if (c == 0) break;
                    TraiterMessages();
                    TArticleCours a{};
                    if (TCours::LireArticle(c, a) && EstOrdinaire(a) && !EstFils(a) && a.DansDomaine &&
                        a.Etat == TypeEtatCours::Pose) {
                        ++essais;
                        TNetBaseTrans* base = ObtenirNetBaseTrans(NumeroBaseCourante());
                        std::optional<TGardeTransaction> t;
                        if (base != nullptr) t.emplace(*base);
                        TypeListeCoursDeposes deposes;
                        const bool succes = recherche.DeposerListeDeCours({c}, deposes, 1, semaines) &&
                                            recherche.PlacerCours(deposes.front());
                        if (t) {
                            if (succes)
                                t->Valider();
                            else
                                t->Annuler();
                        }
                        if (succes) {
                            Minimiseur.EnregistrerDeplacement(c);
                            Annoncer(recherche.CoursModifies);
                            deplaces.AjouterEnsemble(recherche.CoursModifies);
                            ++k;
                            recherche.LimiteAtteinte = true;
                            recherche.CoursFixes = EnsembleCardinal();
                        } else {
                            recherche.CoursFixes.Ajouter(c);
                        }
                    }
                    Minimiseur.ProgressionPasse(i, position >= nombre ? 0 : (position + 1) * 100 / nombre);
                }
                essaye = essais > 0;
                if (Interrompu(&Minimiseur) || !recherche.LimiteAtteinte || !essaye) break;
                if (k > 0 && k >= nombre / 20) continue;
                niveaux.Monter();
                recherche.Niveau = niveaux.NiveauCourant();
            }
        }
        etat.AjouterDeplaces(deplaces);
    }
    TerminerCalcul();
    Appeler(S().ActualiserAffichage);
    return true;
}

void PreferencesParOrdre(bool Second, const TypeBlocPreferencesStatistiques& Source,
                         TypeBlocPreferencesStatistiques& Cible, const std::array<std::uint8_t, 3>& Ordre) {
    Cible = Source;
    TypePreferencesStatistiques& p =
        Cible[std::size_t(Second ? TypeGenreRessource::Classe : TypeGenreRessource::Professeur)];
    p.PoidsDemiJournees = 0;
    p.PoidsTrous = 0;
    p.PoidsCoursIsoles = 0;
    const std::int32_t poids[3] = {6, 4, 2};
    for (std::size_t rang = 0; rang < 3; ++rang)
        switch (Ordre[rang]) {
        case 0: p.PoidsDemiJournees = poids[rang]; break;
        case 1: p.PoidsTrous = poids[rang]; break;
        case 2: p.PoidsCoursIsoles = poids[rang]; break;
        default: break;
        }
    Cible[std::size_t(TypeGenreRessource::PartieDivision)] = Cible[std::size_t(TypeGenreRessource::Classe)];
}

// ---- Benchmark entries ----

namespace {

// Interrupts once the budget is spent (steady clock: the budget is wall time of this run).
class TBudget : public IProgressionOptimiseur {
public:
    explicit TBudget(double Secondes)
        : fin_(std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(std::max(Secondes, 0.0)))) {}
    bool EstInterrompu() override { return std::chrono::steady_clock::now() >= fin_; }

private:
    std::chrono::steady_clock::time_point fin_;
};

} // namespace

namespace {

// The start state of a benchmark run: the course list shows every course, each in the displayed weeks
// when it meets them (list flags held in memory only: nothing is journalled or marked unsaved).
void ExtraireTousLesCours() {
    TNetCours* t = TableDeSlot(HandlesCours, NumeroBaseCourante());
    if (t == nullptr || t->Handle() == nullptr) return;
    const TDomaine affiche = DomainesDerives().DomaineAffiche;
    for (const std::uint32_t c : t->TousLesNumeros()) {
        TArticleCours a{};
        if (!t->LireArticle(c, a)) continue;
        const bool dans = Rencontre(a.DomainePotentiel, affiche) || Rencontre(a.DomaineCours, affiche);
        if (a.EstExtrait && a.DansDomaine == dans) continue;
        a.EstExtrait = true;
        a.DansDomaine = dans;
        t->Handle()->XiModifierNumero(c, &a);
    }
}

} // namespace

double ScoreStatistiquesBanc() {
    TMoteurStatistiques* m = MoteurStatistiques();
    if (m == nullptr) return 0.0;
    m->Recalculer();
    double total = 0.0;
    for (const int g : {int(TypeGenreRessource::Professeur), int(TypeGenreRessource::Classe)})
    {
        auto it = m->Statistiques().Statistiques(g).CreerIterateurClefs();
        while (it.Suivant())
            total += m->Evaluer(g, it.Clef(), it.Valeur());
    }
    return total;
}

std::uint32_t PlacerPourBanc(double BudgetSecondes) {
    NiveauxResolution().ReinitialiserTout();
    ExtraireTousLesCours();
    std::uint32_t avant = 0;
    for (const std::uint32_t c : NumerosCours()) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a) || !EstOrdinaire(a) || EstFils(a)) continue;
        if (a.Etat == TypeEtatCours::Pose || a.Etat == TypeEtatCours::Impose) {
            ++avant;
            continue;
        }
        EcrireEchec(c, TypeEtatCours::EnEchec, 0);
    }
    std::vector<std::uint32_t> echecs;
    ListerCoursEnEchec(echecs);
    NbCoursAPlacer() = std::uint32_t(echecs.size());
    TBudget budget(BudgetSecondes);
    EnsembleCardinal modifies;
    PlacerAutomatiquement(3, 0x03, &budget, 0, 0, modifies, 0, DomainesDerives().DomaineAffiche);
    std::uint32_t apres = 0;
    for (const std::uint32_t c : NumerosCours()) {
        TArticleCours a{};
        if (TCours::LireArticle(c, a) && EstOrdinaire(a) && !EstFils(a) &&
            (a.Etat == TypeEtatCours::Pose || a.Etat == TypeEtatCours::Impose))
            ++apres;
    }
    return apres > avant ? apres - avant : 0;
}

std::uint32_t CalculerCoursExtraits(IProgressionOptimiseur* Fiche, std::uint8_t Options) {
    NiveauxResolution().ReinitialiserTout();
    std::uint32_t aPlacer = 0;
    for (const std::uint32_t c : NumerosCours()) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a) || !EstOrdinaire(a) || EstFils(a) || !a.EstExtrait) continue;
        if (a.Etat == TypeEtatCours::Pose || a.Etat == TypeEtatCours::Impose) continue;
        EcrireEchec(c, TypeEtatCours::EnEchec, 0);
        ++aPlacer;
    }
    NbCoursAPlacer() = aPlacer;
    EnsembleCardinal modifies;
    PlacerAutomatiquement(3, Options, Fiche, 0, 0, modifies, 0, DomainesDerives().DomaineAffiche);
    if (TMoteurStatistiques* moteur = MoteurStatistiques()) moteur->Invalider();
    return std::uint32_t(modifies.Nombre());
}

TResultatOptimisationBanc OptimiserPourBanc(double BudgetSecondes, std::uint8_t Mode) {
    NiveauxResolution().ReinitialiserTout();
    ExtraireTousLesCours();
    TResultatOptimisationBanc r;
    r.ScoreAvant = ScoreStatistiquesBanc();
    TBudget budget(BudgetSecondes);
    TOptimiseurZEF optimiseur(&budget);
    optimiseur.Initialiser();
    optimiseur.Optimiser(DomainesDerives().DomaineAffiche, Mode, 0, false);
    r.Ameliorations = optimiseur.NombreAmeliorations;
    r.ScoreApres = ScoreStatistiquesBanc();
    return r;
}

void EnregistrerPiloteOptimisation() {
    NiveauxResolution().ReinitialiserTout();
    NbCoursAPlacer() = 0;
    DiagnosticsIgnoresPlacement() = 0;
}
