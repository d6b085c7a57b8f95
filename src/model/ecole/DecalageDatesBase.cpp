#include "model/ecole/DecalageDatesBase.h"

#include "core/Exception.h"
#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/OrdresZEF_Eleve.h"

#include <QtCore/QDate>
#include <cmath>
#include <utility>

namespace {

const QDate OrigineDates(1899, 12, 30);
// Beyond this many days from the origin a stored value is not a date QDate can move.
constexpr double JoursMax = 3.0e6;

TDemandeNombreAnnees& Demande() {
    static TDemandeNombreAnnees d;
    return d;
}

// Teachers moved through their own record change.
class TDecalageProfesseurs final : public IDecalageDates {
public:
    explicit TDecalageProfesseurs(TNetProfesseur& Table) : table_(Table) {}
    IResultat DecalerDates(int NombreAnnees) override {
        return table_.DecalerDatesArticleCourant(NombreAnnees);
    }

private:
    TNetProfesseur& table_;
};

// Students moved by the student table's own date service.
class TDecalageEleves final : public IDecalageDates {
public:
    explicit TDecalageEleves(TNetEleve& Table) : table_(Table) {}
    IResultat DecalerDates(int NombreAnnees) override { return DecalerDatesEleve(table_, NombreAnnees); }

private:
    TNetEleve& table_;
};

// A non-owning view of a table that implements the interface itself.
class TDecalageDirect final : public IDecalageDates {
public:
    explicit TDecalageDirect(IDecalageDates& Table) : table_(Table) {}
    IResultat DecalerDates(int NombreAnnees) override { return table_.DecalerDates(NombreAnnees); }

private:
    IDecalageDates& table_;
};

QString MessageDecalage() {
    return QString();
}

// Step 3 on one table: every record in creation order, the table's current record kept.
void DecalerTable(TNetXi& Table, IDecalageDates& Decalage, int NombreAnnees, IResultat& R) {
    TXi* xi = Table.Handle();
    if (!xi) return;
    XiGardeCourant garde(*xi);
    // Numbers first: the writes must not disturb the walk.
    for (std::uint32_t numero : xi->XiListerNumeros(0)) {
        if (!xi->XiLire(numero)) continue;
        CumulerErreur(Decalage.DecalerDates(NombreAnnees), R, MessageDecalage());
    }
}

} // namespace

std::unique_ptr<IDecalageDates> AdaptateurDecalageDates(TNetXi& Table) {
    if (auto* d = dynamic_cast<IDecalageDates*>(&Table)) return std::make_unique<TDecalageDirect>(*d);
    if (auto* p = dynamic_cast<TNetProfesseur*>(&Table)) return std::make_unique<TDecalageProfesseurs>(*p);
    if (auto* e = dynamic_cast<TNetEleve*>(&Table)) return std::make_unique<TDecalageEleves>(*e);
    return nullptr;
}

void TDecalageDatesBase::DecalerDate(double& Date, int NombreAnnees, bool GarderJourSemaine) {
    if (Date == 0.0 || !std::isfinite(Date) || std::fabs(Date) > JoursMax) return;
    const double entier = std::floor(Date);
    const double heure = Date - entier;
    const QDate depart = OrigineDates.addDays(static_cast<qint64>(entier));
    // addYears keeps day and month, turning 29 February into 28 February in a year without it.
    QDate arrivee = depart.addYears(NombreAnnees);
    if (!arrivee.isValid()) return;
    if (GarderJourSemaine) {
        int k = 0;
        while (k < 7 && arrivee.addDays(k).dayOfWeek() != depart.dayOfWeek())
            ++k;
        arrivee = arrivee.addDays(k < 4 ? k : k - 7);
    }
    Date = double(OrigineDates.daysTo(arrivee)) + heure;
}

IResultat TDecalageDatesBase::Executer() {
    TNetBase* base = BaseExiste(Base) ? ObtenirNetBase(Base) : nullptr;
    if (!base) throw ExceptionZef(QStringLiteral("Aucune base ouverte dans l'emplacement %1").arg(Base));
    auto* trans = dynamic_cast<TNetBaseTrans*>(base);
    std::optional<TGardeTransaction> garde;
    if (trans) garde.emplace(*trans);

    IResultat r;
    DecalerDatesInfosBase(InfosBaseDeSlot(Base), NombreAnnees);
    base->SignalerModification();
    for (TNetXi* table : std::vector<TNetXi*>(base->TablesXi())) {
        if (!table) continue;
        std::unique_ptr<IDecalageDates> decalage = AdaptateurDecalageDates(*table);
        if (decalage) DecalerTable(*table, *decalage, NombreAnnees, r);
    }
    if (garde) {
        if (r)
            garde->Annuler();
        else
            garde->Valider();
    }
    return r;
}

void DefinirDemandeNombreAnnees(TDemandeNombreAnnees D) {
    Demande() = std::move(D);
}

IResultat DemanderDecalageDatesBase(int Base) {
    const TDemandeNombreAnnees& demande = Demande();
    if (!demande) return {};
    const std::optional<int> annees = demande(QStringLiteral("Saisir le nombre d'année"), 0);
    if (!annees) return {};
    TDecalageDatesBase decalage(Base);
    decalage.NombreAnnees = *annees;
    return decalage.Executer();
}
