#include "core/ServicesApplication.h"

#include "core/Exception.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QtDebug>
#include <array>
#include <stdexcept>

// Same translation unit, so allocated in this order.
const int EvenementEtatService = NouvelIdentifiantEvenement();
const int EvenementResultatService = NouvelIdentifiantEvenement();

namespace {

struct TableServices {
    std::array<std::array<std::vector<IServiceCorvane*>, TServicesApplication::NombreRangs>,
               TServicesApplication::NombreGroupes>
        listes;
    bool passeEnCours = false;
    bool budgetActif = false;
    QElapsedTimer chronoPasse;
    std::chrono::milliseconds budget{50};
    TServicesApplication::TypeGestionnaireException gestionnaire;
    QPointer<QAbstractEventDispatcher> dispatcheurBranche;
    QPointer<QCoreApplication> applicationBranchee;
};

// Never destroyed: services held in statics of other units may leave the table during static
// destruction, whatever the order of destruction.
TableServices& table() {
    static TableServices* const t = new TableServices;
    return *t;
}

bool retirerDeLaTable(TableServices& t, IServiceCorvane* service) {
    bool trouve = false;
    for (auto& groupe : t.listes)
        for (auto& liste : groupe) {
            auto it = std::find(liste.begin(), liste.end(), service);
            if (it != liste.end()) {
                liste.erase(it);
                trouve = true;
                break; // first rank holding it, in each group
            }
        }
    return trouve;
}

bool estDansListe(const std::vector<IServiceCorvane*>& liste, const IServiceCorvane* service) {
    return std::find(liste.begin(), liste.end(), service) != liste.end();
}

void signalerException(IServiceCorvane& service, std::exception_ptr erreur) {
    TableServices& t = table();
    if (t.gestionnaire) {
        try {
            t.gestionnaire(service, erreur);
        } catch (...) {
            // A failing handler must not stop the pass.
        }
        return;
    }
    QString texte;
    try {
        std::rethrow_exception(erreur);
    } catch (const ExceptionZef& e) {
        texte = e.message();
    } catch (const std::exception& e) {
        texte = QString::fromUtf8(e.what());
    } catch (...) {
        texte = QStringLiteral("exception inconnue");
    }
    qWarning("Service inactif \"%s\" : %s", qUtf8Printable(service.GetNom()), qUtf8Printable(texte));
}

void verifierIndices(int groupe, int rang) {
    if (groupe < 0 || groupe >= TServicesApplication::NombreGroupes || rang < 0 ||
        rang >= TServicesApplication::NombreRangs)
        throw std::out_of_range("TServicesApplication: groupe ou rang hors limites");
}

} // namespace

// ---------------------------------------------------------------------------------------------

IServiceCorvane::IServiceCorvane() = default;

IServiceCorvane::~IServiceCorvane() {
    retirerDeLaTable(table(), this);
}

TServiceCorvane::TServiceCorvane(QString nom) : nom_(std::move(nom)) {}

TServiceCorvane::~TServiceCorvane() {
    Activer(false);
}

void TServiceCorvane::Activer(bool actif) {
    if (actif == actif_) return;
    actif_ = actif;
    Notifier(EvenementEtatService, nullptr);
}

void* TServiceCorvane::Executer() {
    if (enCours_) return nullptr;
    enCours_ = true;
    // The flag is cleared on every way out: a job that failed once must not block its service
    // for the rest of the session.
    struct FinExecution {
        bool& enCours;
        ~FinExecution() { enCours = false; }
    };
    void* resultat = nullptr;
    {
        FinExecution fin{enCours_};
        resultat = Traiter();
        if (resultat != nullptr) Notifier(EvenementResultatService, resultat);
    }
    if (executionUnique_) Activer(false);
    return resultat;
}

// ---------------------------------------------------------------------------------------------

bool TServicesApplication::Enregistrer(IServiceCorvane* service, int groupe, bool demarrer, int rang) {
    verifierIndices(groupe, rang);
    if (service == nullptr) throw std::invalid_argument("TServicesApplication::Enregistrer: service nul");
    InstallerBoucleInactivite();
    TableServices& t = table();
    const bool nouveau = !retirerDeLaTable(t, service);
    t.listes[groupe][rang].push_back(service);
    if (demarrer) service->Activer(true);
    return nouveau;
}

bool TServicesApplication::Retirer(IServiceCorvane* service) {
    return retirerDeLaTable(table(), service);
}

bool TServicesApplication::EstEnregistre(const IServiceCorvane* service) {
    for (const auto& groupe : table().listes)
        for (const auto& liste : groupe)
            if (estDansListe(liste, service)) return true;
    return false;
}

void TServicesApplication::Executer(int groupe) {
    verifierIndices(groupe, 0);
    TableServices& t = table();
    if (t.passeEnCours) return;
    t.passeEnCours = true;
    struct FinPasse {
        TableServices& t;
        ~FinPasse() { t.passeEnCours = false; }
    } fin{t};

    for (int rang = 0; rang < NombreRangs; ++rang) {
        const std::vector<IServiceCorvane*> services = t.listes[groupe][rang];
        for (IServiceCorvane* service : services) {
            // Still there? An earlier job may have removed or destroyed it.
            if (!estDansListe(t.listes[groupe][rang], service)) continue;
            if (!service->EstActif()) continue;
            try {
                service->Executer();
            } catch (...) {
                signalerException(*service, std::current_exception());
            }
        }
    }
}

void TServicesApplication::ExecuterPasseInactivite() {
    TableServices& t = table();
    if (t.passeEnCours) return;
    t.chronoPasse.start();
    t.budgetActif = true;
    struct FinBudget {
        TableServices& t;
        ~FinBudget() { t.budgetActif = false; }
    } fin{t};
    Executer(0);
}

void TServicesApplication::Arreter() {
    TableServices& t = table();
    for (int groupe = 0; groupe < NombreGroupes; ++groupe)
        for (int rang = 0; rang < NombreRangs; ++rang) {
            const std::vector<IServiceCorvane*> services = t.listes[groupe][rang];
            for (IServiceCorvane* service : services)
                if (estDansListe(t.listes[groupe][rang], service)) service->Activer(false);
        }
}

void TServicesApplication::TerminerBoucle() {
    Executer(0);
    Arreter();
}

void TServicesApplication::SetBudgetPasse(std::chrono::milliseconds budget) {
    table().budget = budget;
}

std::chrono::milliseconds TServicesApplication::GetBudgetPasse() {
    return table().budget;
}

bool TServicesApplication::BudgetEpuise() {
    const TableServices& t = table();
    return t.budgetActif && t.chronoPasse.elapsed() >= t.budget.count();
}

void TServicesApplication::SetGestionnaireException(TypeGestionnaireException gestionnaire) {
    table().gestionnaire = std::move(gestionnaire);
}

bool TServicesApplication::InstallerBoucleInactivite() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread()) return false;
    QAbstractEventDispatcher* dispatcheur = QAbstractEventDispatcher::instance(application->thread());
    if (dispatcheur == nullptr) return false;
    TableServices& t = table();
    if (t.dispatcheurBranche != dispatcheur) {
        QObject::connect(dispatcheur, &QAbstractEventDispatcher::aboutToBlock, dispatcheur,
                         [] { TServicesApplication::ExecuterPasseInactivite(); });
        t.dispatcheurBranche = dispatcheur;
    }
    if (t.applicationBranchee != application) {
        QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                         [] { TServicesApplication::TerminerBoucle(); });
        t.applicationBranchee = application;
    }
    return true;
}
