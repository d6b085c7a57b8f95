#include "io/optimisation/ClassificationBase.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/WinEvaluationCours.h"
#include "engine/WinPiloteOptimisation.h"
#include "engine/WinRecherchePlace.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinExtra.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QFileInfo>
#include <chrono>
#include <cmath>

namespace {

bool EstCoursClassable(const TArticleCours& a) {
    return a.Parente != TypeParenteCours::CoursFils && a.StatutCours == TypeStatutCours::EnseignementNormal;
}

std::vector<std::uint32_t> CoursDeLaBase() {
    TNetCours* t = CoursBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t->TousLesNumeros() : std::vector<std::uint32_t>{};
}

// The batch's progress object hears the calculation's steps.
class TProgressionClassification : public IProgressionOptimiseur {
public:
    explicit TProgressionClassification(IProgressionBase* Progression) : progression_(Progression) {}
    void AfficherEtape(const QString& Texte) override {
        if (progression_ != nullptr) progression_->Texte(Texte);
    }
    void AvancerProgression(std::int32_t) override {
        if (progression_ != nullptr) progression_->Avancer();
    }

private:
    IProgressionBase* progression_;
};

// An option's flags of the strict maximum hours set or cleared.
void AffecterOptionsHoraires(TypeInfosBase& Infos, std::uint8_t Drapeaux, bool Actif) {
    AffecterOptionsPlacement(Infos, Drapeaux, Actif ? ModeEnsembleAjouter : ModeEnsembleRetirer);
}

} // namespace

std::array<std::uint64_t, 10> ResumeStatistiques(const TypeTotauxParGenre& Totaux) {
    static constexpr TypeIndiceTotalStatistiques compteurs[9] = {TotalTrous,
                                                                 TotalTrousCourts,
                                                                 TotalTrousMoyens,
                                                                 TotalTrousLongs,
                                                                 TotalPlacesTrousHeures,
                                                                 TotalPlacesTrousReste,
                                                                 TotalTrousPlusDemiHeure,
                                                                 TotalCoursIsoles,
                                                                 TotalDemiJourneesLibres};
    const auto& profs = Totaux[std::size_t(TypeGenreRessource::Professeur)];
    const auto& classes = Totaux[std::size_t(TypeGenreRessource::Classe)];
    const auto& parties = Totaux[std::size_t(TypeGenreRessource::PartieDivision)];
    std::array<std::uint64_t, 10> r{};
    for (std::size_t i = 0; i < 9; ++i)
        r[i] = profs[std::size_t(compteurs[i])] + classes[std::size_t(compteurs[i])];
    r[9] = profs[TotalRessources] + classes[TotalRessources] + parties[TotalRessources];
    return r;
}

bool TesterCoursNonPlace(std::uint32_t Cours, const TDomaine& Domaine) {
    TArticleCours a{};
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (!TCours::LireArticle(Cours, a) || relations == nullptr) return false;
    std::vector<TArticleRelationCoursRessource> liste;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        liste.push_back(r);
        return false;
    });
    for (int s = 1; s <= 52; ++s) {
        if (!TDomaine::Contient(s, Domaine)) continue;
        for (const TypeGenreRessource g : {TypeGenreRessource::Professeur, TypeGenreRessource::Classe,
                                           TypeGenreRessource::PartieDivision}) {
            int n = 0;
            for (const TArticleRelationCoursRessource& r : liste)
                if (r.GenreRessource == g && TDomaine::Contient(s, r.DomaineRelation)) ++n;
            if (n > 1) return true;
        }
    }
    return false;
}

std::pair<std::uint32_t, std::uint32_t> CompterCoursACalculer() {
    std::pair<std::uint32_t, std::uint32_t> r{0, 0};
    for (const std::uint32_t c : CoursDeLaBase()) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a) || !EstCoursClassable(a)) continue;
        ++r.first;
        if (a.EstExtrait && a.Etat != TypeEtatCours::Pose && a.Etat != TypeEtatCours::Impose) ++r.second;
    }
    return r;
}

std::int32_t SecondesArrondies(std::int64_t Millisecondes) {
    // Halves go to the even number, as the banker's rounding of the duration always did.
    const double s = double(Millisecondes) / 1000.0;
    const double entier = std::floor(s);
    const double reste = s - entier;
    double r = entier;
    if (reste > 0.5 || (reste == 0.5 && std::fmod(entier, 2.0) != 0.0)) r += 1.0;
    return std::int32_t(r);
}

void TClassificationBase::Executer(IProgressionBase* Progression, const QString& NomFichier) {
    if (!OuvrirBase(NomFichier)) return;
    // The base is closed whatever way the run ends; failures go on to the caller.
    struct TFermeture {
        TClassificationBase& Test;
        ~TFermeture() { Test.FermerBase(); }
    } fermeture{*this};
    const QString nom = QFileInfo(NomFichier).fileName();
    const int slot = NumeroBaseCourante();

    ExtraireTousLesCours(true);
    // Unplacing, in creation order.
    const std::uint32_t nonPlace = NONPLACE(slot);
    for (const std::uint32_t c : CoursDeLaBase()) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a) || !EstCoursClassable(a) || a.Place == nonPlace) continue;
        if (Options.ModeDepositionnement == 1 || (Options.NonVerrouilles && a.Etat == TypeEtatCours::Pose) ||
            (Options.VerrousRouges && a.Etat == TypeEtatCours::Impose))
            TEmploiDuTemps::DeBase(slot).DeposerCours(c, a.DomaineCours, 1);
    }
    if (Options.SauverDepose) DeclencherSiErreur(Base->EnregistrerUneCopieSous(RepertoireDepose + nom));

    // The courses to compute.
    if (Options.ModeExtraction != 0) {
        ExtraireTousLesCours(false);
        if (Options.ModeExtraction == 1) {
            ExtraireCoursComplexes();
        } else if (Options.ModeExtraction == 2) {
            ViderPlacesLibres();
            for (const std::uint32_t c : CoursDeLaBase()) {
                TArticleCours a{};
                if (TCours::LireArticle(c, a) && EstCoursClassable(a) &&
                    std::int64_t(NombrePlacesLibresEnCache(c)) <= std::int64_t(Options.MaxNbPlaces))
                    ExtraireCours(c, true, false);
            }
        }
    }
    const std::uint32_t nombreCours = CompterCoursACalculer().second;
    AppliquerOptions();

    // There is no separate integrated solver: its option runs the same automatic placement.
    TProgressionClassification progression(Progression);
    const auto horloge = Horloge ? Horloge : [] {
        return std::int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
    };
    const std::int64_t debut = horloge();
    CalculerCoursExtraits(&progression, OptionRechercheAssouplie | OptionRechercheMemoireEchecs);
    DureeCalcul = SecondesArrondies(horloge() - debut);
    DeclencherSiErreur(Base->EnregistrerUneCopieSous(RepertoireResultat + nom));

    // The courses still failed.
    ExtraireTousLesCours(true);
    std::uint32_t echecsSimples = 0, echecsMultiples = 0;
    const TDomaine semaines = DomainesDerives().DomaineAffiche;
    for (const std::uint32_t c : CoursDeLaBase()) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a) || !EstCoursClassable(a) || a.Etat != TypeEtatCours::EnEchec) continue;
        if (TesterCoursNonPlace(c, semaines))
            ++echecsMultiples;
        else
            ++echecsSimples;
    }

    std::array<std::uint64_t, 10> resume{};
    if (TMoteurStatistiques* moteur = MoteurStatistiques()) {
        moteur->Invalider();
        resume = ResumeStatistiques(moteur->Recalculer());
    }
    QString ligne = nom + QLatin1Char(';') + QString::number(nombreCours) + QLatin1Char(';') +
                    QString::number(DureeCalcul) + QLatin1Char(';') + QString::number(echecsSimples) +
                    QLatin1Char(';') + QString::number(echecsMultiples) + QLatin1Char(';');
    for (const std::uint64_t v : resume)
        ligne += QString::number(v) + QLatin1Char(';');
    Tracer(ligne);
}

void TClassificationBase::AppliquerOptions() {
    TypeInfosBase& infos = InfosBaseCourante();
    TypePreferencesPlacement defaut;
    InitialiserPreferencesPlacement(defaut);
    AffecterOptionCalcul(infos, 10, Options.RegrouperCoursQuinzaine ? defaut.Poids[10] : 0);
    AffecterOptionCalcul(infos, 4, Options.LaisserTrousDemiHeure ? defaut.Poids[4] : 0);
    AffecterRegrouperAutourMiJournee(infos, Options.RegrouperMiJournee);
    AffecterOptionsHoraires(infos, 1, Options.RepartirCoursQuinzaineMemeMatiere);
    AffecterOptionsHoraires(infos, 2, Options.MaxHMat_Q);
    AffecterOptionsHoraires(infos, 4 | 8, Options.MaxHRess_Q);
    AffecterCompterTrousMiJourneeClasses(infos, !Options.SansClasses);
    AffecterCompterTrousMiJourneeProfesseurs(infos, !Options.SansProfs);
}
