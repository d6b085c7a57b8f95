#include "io/optimisation/WinTestOptim.h"

#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/Publisher.h"
#include "io/optimisation/WinLogger.h"
#include "model/absences/OrdresZEF_Absence.h"
#include "model/absences/WinAbsence.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinExtra.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/SauvegardeAutomatique.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinPartieDeClasse.h"

#include <QtCore/QTime>
#include <algorithm>

namespace {

// What the log keeps of a kind's preferences.
TParametresGenreOptimisation ParametresLog(const TypePreferencesStatistiques& p) {
    TParametresGenreOptimisation r;
    r.PoidsDemiJoursLibres = std::uint32_t(std::max(0, p.PoidsDemiJournees));
    r.PoidsTrous = std::uint32_t(std::max(0, p.PoidsTrous));
    r.PoidsCoursIsoles = std::uint32_t(std::max(0, p.PoidsCoursIsoles));
    r.IgnorerEquite = p.IgnorerEquite;
    r.MaxUnJourLibre = p.UnJourLibreAuMax;
    r.MinimiserDemiJoursLibres = p.MinimiserDemiJourneesLibres;
    return r;
}

TStatistiquesLog ChiffresLog(const TypeStatistiquesRessource& s) {
    return {s.NombreTrous,         s.TrousCourts,  s.TrousMoyens,   s.TrousLongs,        s.PlacesTrousHeures,
            s.PlacesTrousReste,    s.TrousPlusDemiHeure, s.NombreSemaines, s.CoursIsoles, s.PlacesPerdues,
            s.DemiJourneesLibres,  s.JoursLibres,  std::uint32_t(s.EcartSemainesAB)};
}

// The resource's normal teaching courses (not parents) in the relations' order, as they stand.
std::vector<TypeTOCours> CoursLog(TypeGenreRessource Genre, std::uint32_t Ressource) {
    std::vector<TypeTOCours> r;
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr || relations->Handle() == nullptr) return r;
    relations->ParcourirRelationsDeRessource(Genre, Ressource, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
        TArticleCours c{};
        if (!TCours::LireArticle(a.Cours, c) || c.StatutCours != TypeStatutCours::EnseignementNormal ||
            c.Parente == TypeParenteCours::CoursPere)
            return false;
        r.push_back({std::int32_t(a.Cours), TCours::PlaceAbsolue(c), c.Duree, std::uint32_t(c.Periode)});
        return false;
    });
    return r;
}

QString TempsEcoule(std::chrono::steady_clock::duration d) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    return QTime(0, 0).addMSecs(int(ms % (24 * 3600 * 1000))).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

std::vector<TRessourceEtatLog> EtatRessourcesLog(const TAssociationRessourceStats& Stats, TMoteurStatistiques& Moteur) {
    std::vector<TRessourceEtatLog> r;
    for (int g = 0; g < NombreGenresStatistiques; ++g) {
        const TypeGenreRessource genre = TypeGenreRessource(g);
        const std::uint32_t parDefaut = NumeroDeRessourceParDefaut(genre);
        const WinMappingCardinalStats& m = Stats.Statistiques(g);
        for (int i = 0; i < m.Nombre(); ++i) {
            const std::uint32_t n = m.Clef(i);
            TypeStatistiquesRessource s;
            if (n == parDefaut || !Stats.Lire(g, n, s)) continue;
            r.push_back({{std::uint8_t(g), n}, ChiffresLog(s), Moteur.Evaluer(g, n, s), CoursLog(genre, n)});
        }
    }
    return r;
}

// ---- The benchmark's optimiser ----

THackedOptimiseurZEF::THackedOptimiseurZEF(IProgressionOptimiseur* Progression)
    : TOptimiseurZEF(Progression), LoggerResultats(&LoggerNul()) {}

void THackedOptimiseurZEF::Emettre(TEcrivainJournalOptimisation& Ecrivain) {
    for (const QString& l : Ecrivain.Lignes)
        LoggerResultats->Ecrire(l).Ecrire(LoggerResultats->FinDeLigne);
    LoggerResultats->Afficher();
    Ecrivain.Lignes.clear();
}

void THackedOptimiseurZEF::EcrireEtatDepart() {
    if (Moteur() == nullptr) return;
    TEcrivainJournalOptimisation e;
    e.EcrireEtatDepart(EtatRessourcesLog(StatsReference, *Moteur()));
    Emettre(e);
}

bool THackedOptimiseurZEF::Accepter(const EnsembleCardinal& Ensemble) {
    const bool accepte = TOptimiseurZEF::Accepter(Ensemble);
    ++Compteur;
    TEcrivainJournalOptimisation e;
    e.EcrireAmelioration(Compteur, accepte,
                         accepte && Moteur() != nullptr ? EtatRessourcesLog(StatsCourantes, *Moteur())
                                                        : std::vector<TRessourceEtatLog>{});
    Emettre(e);
    return accepte;
}

// ---- The test run ----

TTestOptim::TTestOptim()
    : loggerMessages_(&LoggerNul()), loggerCompteur_(&LoggerNul()), loggerResultats_(&LoggerNul()) {
    if (TMoteurStatistiques* m = MoteurStatistiques()) Parametres = m->Preferences();
}

void TTestOptim::Message(const QString& Ligne) {
    loggerMessages_->Ecrire(Ligne).Ecrire(loggerMessages_->FinDeLigne);
    loggerMessages_->Afficher();
}

void TTestOptim::EcrireInfosBase() {
    const TypeInfosBase& i = InfosBaseCourante();
    std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> classes;
    TNetClasse* tableClasses = HandlesClasse[std::size_t(NumeroBaseCourante())];
    TNetPartieDeClasse* parties = PartiesDeClasseBaseCourante();
    if (tableClasses != nullptr && tableClasses->Handle() != nullptr)
        for (const std::uint32_t c : tableClasses->TousLesNumeros()) {
            // A class without a name (the placeholder) is left out.
            if (tableClasses->Article(c).Nom.VersChaine().isEmpty()) continue;
            classes.emplace_back(c, parties != nullptr ? parties->ListerPartiesDeClasse(c) : std::vector<std::uint32_t>{});
        }
    TEcrivainJournalOptimisation e;
    e.EcrireInfosBase(i.PlacesParSequence, i.PlacesParJour, i.JoursParSemaine,
                      ParametresLog(Parametres[std::size_t(TypeGenreRessource::Professeur)]),
                      ParametresLog(Parametres[std::size_t(TypeGenreRessource::Classe)]), classes);
    for (const QString& l : e.Lignes)
        loggerResultats_->Ecrire(l).Ecrire(loggerResultats_->FinDeLigne);
    loggerResultats_->Afficher();
}

void TTestOptim::Lancer(TypeGenreRessource Genre, std::uint32_t Ressource, std::chrono::milliseconds DureeMax) {
    std::uint8_t niveau = 0;
    if (Genre == TypeGenreRessource::Professeur) niveau = Ressource == 0 ? 1 : 4;
    else if (Genre == TypeGenreRessource::Classe) niveau = Ressource == 0 ? 2 : 5;
    else return;
    Message(QString(40, u'*'));
    Message(QStringLiteral("Debut du test ..."));
    dureeMax_ = DureeMax;
    NombreAppels = 0;
    GenrePortee = Genre;
    RessourcePortee = Ressource;
    TNetBase* base = NetBaseCourante();
    if (base == nullptr) return;
    TMoteurStatistiques* moteur = Moteur != nullptr ? Moteur : MoteurStatistiques();
    if (moteur == nullptr) return;
    // The scheduled save, archive and backup tasks wait for the end of the run, whatever way it ends:
    // a save in the middle of the optimiser's moves would write a half-optimised base.
    TTachesApplication* taches = TTachesApplication::Instance();
    if (taches != nullptr) taches->Suspendre(true);
    struct TRepriseTaches {
        TTachesApplication* Taches;
        ~TRepriseTaches() {
            if (Taches != nullptr) Taches->Suspendre(false);
        }
    } repriseTaches{taches};
    // Every run starts from the level of its kind, not from what an earlier run reached.
    NiveauxResolution().Fixer(niveau);
    // The base's notifications wait for the end of the run, whatever way it ends.
    TPublisherStd* publisher = base->PublisherTables();
    if (publisher != nullptr) publisher->SuspendreNotificationsAPI();
    struct TReprise {
        TPublisherStd* Publisher;
        ~TReprise() {
            if (Publisher != nullptr) Publisher->ReprendreNotificationsAPI();
        }
    } reprise{publisher};
    InterruptionDemandee = false;
    THackedOptimiseurZEF optimiseur(this);
    optimiseur.LoggerResultats = loggerResultats_;
    optimiseur.AffecterMoteur(moteur);
    moteur->AffecterPreferences(Parametres);
    if (Ressource != 0) {
        ExtraireTousLesCours(false);
        for (const TypeTOCours& c : CoursLog(Genre, Ressource))
            ExtraireCours(std::uint32_t(c.Cours), true, false);
    } else {
        ExtraireTousLesCours(true);
    }
    optimiseur.Initialiser();
    EcrireInfosBase();
    optimiseur.EcrireEtatDepart();
    debut_ = Maintenant();
    optimiseur.Optimiser(DomainesDerives().DomaineAffiche, niveau, Ressource, false);
    if (TNetAbsence* absences = TableAbsence(*base); absences != nullptr && absences->Handle() != nullptr)
        TOrdreCreerLesAnnulationsCoursManquantesDuesAuxAbsences(*absences, ModeFaire).Executer();
    Message(QStringLiteral("... Fin du test"));
}

bool TTestOptim::EstInterrompu() {
    ++NombreAppels;
    const auto ecoule = Maintenant() - debut_;
    if (NombreAppels % 50 == 0) {
        loggerCompteur_->Ecrire(TempsEcoule(ecoule)).Ecrire(QStringLiteral(" ")).Ecrire(QString::number(NombreAppels));
        loggerCompteur_->Afficher();
    }
    const bool temps = dureeMax_.count() > 0 && ecoule > dureeMax_;
    if (!InterruptionDemandee && !temps) return false;
    Message(QStringLiteral("%1 %2").arg(NombreAppels).arg(InterruptionDemandee ? QStringLiteral("***Interruption utilisateur***")
                                                                              : QStringLiteral("***Interruption timer***")));
    return true;
}

void TTestOptim::AfficherEtape(const QString& Texte) {
    Message(QStringLiteral("%1 SetTexteInfo %2").arg(NombreAppels).arg(Texte));
}

void TTestOptim::DefinirMaximum(std::int32_t Maximum) {
    Message(QStringLiteral("%1 SetValeurMax %2").arg(NombreAppels).arg(std::uint32_t(Maximum)));
}

void TTestOptim::PositionnerProgression(std::int32_t Position) {
    Message(QStringLiteral("%1 SetValeur %2").arg(NombreAppels).arg(std::uint32_t(Position)));
}

void TTestOptim::AvancerProgression(std::int32_t Pas) {
    Message(QStringLiteral("%1 Step + %2").arg(NombreAppels).arg(Pas));
}

void TTestOptim::SignalerActivite() {
    Message(QStringLiteral("-> Etat Modifie..."));
    if (RessourcePortee == 0) return;
    TMoteurStatistiques* moteur = Moteur != nullptr ? Moteur : MoteurStatistiques();
    if (moteur == nullptr) return;
    TypeStatistiquesRessource s;
    if (!moteur->Statistiques().Lire(int(GenrePortee), RessourcePortee, s)) return;
    QString ligne;
    for (const std::uint32_t v : ChiffresLog(s))
        ligne += QString::number(v) + QLatin1Char(' ');
    Message(ligne);
}

void TTestOptim::ListerRessources(QStringList& Noms, std::vector<std::uint32_t>& Numeros) const {
    Noms.clear();
    Numeros.clear();
    Noms << QStringLiteral("Tous");
    Numeros.push_back(0);
    TNetProfesseur* profs = ProfesseursBaseCourante();
    if (profs == nullptr || profs->Handle() == nullptr) return;
    // The undesignated teacher is found by its occurrence count, whatever the language of its name.
    const std::uint32_t nonDesigne = profs->NumeroDeProfesseurNonDesigne();
    XiGardeCourant garde(*profs->Handle());
    for (bool ok = profs->Handle()->XiPremier(2); ok; ok = profs->Handle()->XiSuivant(2)) {
        const std::uint32_t n = profs->Handle()->XiNumeroCourant();
        const TArticleProfesseur p = profs->Article(n);
        const QString nom = p.Nom.VersChaine(), prenom = p.Prenom.VersChaine();
        if ((nom.isEmpty() && prenom.isEmpty()) || n == nonDesigne) continue;
        Noms << nom + QLatin1Char(' ') + prenom;
        Numeros.push_back(n);
    }
}
