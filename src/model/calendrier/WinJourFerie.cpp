#include "model/calendrier/WinJourFerie.h"

#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/TablesBase.h"
#include "model/calendrier/OrdresZEF_JourFerie.h"
#include "model/cours/WinPerio.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>

THandlesTable<TNetJourFerie> HandlesJourFerie{};

namespace {

const QDate OrigineDatesJourFerie(1899, 12, 30);

// The first day of the school year of the table's base; nothing without a slot or dates.
bool DebutAnneeJourFerie(const TNetJourFerie& t, double& debut) {
    const int slot = t.Base().NumeroSlot();
    if (slot < 0 || slot >= NombreSlotsInfosBase) return false;
    const TypeInfosBase& i = InfosBaseDeSlot(slot);
    if (i.PremiereDate <= 0.0) return false;
    debut = std::trunc(i.PremiereDate);
    return true;
}

bool DansPremiereAnneeJourFerie(const TNetJourFerie& t, double date) {
    double debut = 0;
    return !DebutAnneeJourFerie(t, debut) || (debut <= date && date <= debut + 364);
}

bool ContientJourFerie(const TArticleJourFerie& a, double date) {
    return a.DateDebut <= date && date <= a.DateFin;
}

// The first holiday of the list (in first-day order) holding the date; nullptr when none.
const TArticleJourFerie* PremierContenantJourFerie(const TJoursFeries& liste, double date) {
    for (const TArticleJourFerie& a : liste)
        if (ContientJourFerie(a, date)) return &a;
    return nullptr;
}

} // namespace

double JoursDeDateFeriee(const QDate& date) {
    return double(OrigineDatesJourFerie.daysTo(date));
}

QDate DateFerieeDeJours(double jours) {
    return OrigineDatesJourFerie.addDays(static_cast<qint64>(std::floor(jours)));
}

std::shared_ptr<const TDescriptionTable> DescriptionJourFerie() {
    static const auto description = [] {
        TDeclarationTable<TArticleJourFerie> t(QStringLiteral("JOURFERIE"), QStringLiteral("TNetJourFerie"));
        t.Date(QStringLiteral("DateDebut"), &TArticleJourFerie::DateDebut)
            .Date(QStringLiteral("DateFin"), &TArticleJourFerie::DateFin);
        t.Index(true, {t.Cle(&TArticleJourFerie::DateDebut)});
        t.Verificateur<TVerificateurDateDebutDeJourFerie>()
            .Verificateur<TVerificateurDateFinDeJourFerie>()
            .Verificateur<TVerificateurDateDebutEtFinDeJourFerie>()
            .Verificateur<TVerificateurPasDAmenagementsALaSemaineSousJourFerie>();
        t.FormatCourant(TailleArticleFichierJourFerie)
            .Champ(&TArticleJourFerie::Ident, 0)
            .Champ(&TArticleJourFerie::DateDebut, 4)
            .Champ(&TArticleJourFerie::DateFin, 12);
        t.FormatAncien(QStringLiteral("TNetJourFerieAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierJourFerieAvant1500)
            .Champ(&TArticleJourFerie::Ident, 0)
            .Champ(&TArticleJourFerie::DateDebut, 8)
            .Champ(&TArticleJourFerie::DateFin, 16);
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetJourFerie::TNetJourFerie(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionJourFerie()), inscription_(HandlesJourFerie, this, slot) {}

TNetJourFerie::~TNetJourFerie() = default;

std::unique_ptr<TNetJourFerie> TNetJourFerie::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                         int slot) {
    return PreparerTable(std::make_unique<TNetJourFerie>(base, slot), version);
}

void TNetJourFerie::InitialiserArticleJourFerie(TArticleJourFerie& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetJourFerie::ChercherJourFerieParDateDebut(double dateDebut) {
    if (Handle() == nullptr) return false;
    TArticleJourFerie cle{};
    cle.DateDebut = dateDebut;
    const std::uint32_t n = Handle()->XiNumeroCle(2, &cle);
    return n != 0 && Handle()->XiLire(n);
}

bool TNetJourFerie::PositionnerJourFerieContenant(double date) {
    if (Handle() == nullptr || Nombre() == 0) return false;
    const std::uint32_t n = ChercherJourFerie(date);
    return n != 0 && Handle()->XiLire(n);
}

std::uint32_t TNetJourFerie::ChercherJourFerie(double date) const {
    for (const std::uint32_t n : NumerosParDateDebut()) {
        TArticleJourFerie a{};
        if (LireArticle(n, a) && ContientJourFerie(a, date)) return n;
    }
    return 0;
}

bool TNetJourFerie::EstJourFerie(double date) const {
    return ChercherJourFerie(date) != 0;
}

std::uint32_t TNetJourFerie::NombreJoursFeries() const {
    return Handle() != nullptr ? Nombre() : 0;
}

std::vector<std::uint32_t> TNetJourFerie::NumerosParDateDebut() const {
    return Handle() != nullptr ? Handle()->XiListerNumeros(2) : std::vector<std::uint32_t>{};
}

void TNetJourFerie::JoursFeriesEnTableau(TJoursFeries& tableau) const {
    for (const std::uint32_t n : NumerosParDateDebut())
        tableau.push_back(Article(n));
}

std::uint32_t TNetJourFerie::NombreJoursFeriesDeJourSemaine(int jour, double fin, double debut) const {
    if (jour < 0 || jour > 6) return 0;
    // 0 Monday .. 6 Sunday, in the numbering 1 Sunday .. 7 Saturday.
    const int jourSemaine = (jour + 1) % 7 + 1;
    std::uint32_t total = 0;
    for (const std::uint32_t n : NumerosParDateDebut()) {
        const TArticleJourFerie a = Article(n);
        const double d1 = std::max(std::trunc(a.DateDebut), std::trunc(debut));
        const double d2 = std::min(std::trunc(a.DateFin), std::trunc(fin));
        if (d1 > d2) continue;
        const auto jours = static_cast<long long>(d2 - d1) + 1;
        total += std::uint32_t(jours / 7);
        for (double d = d1 + double(jours / 7 * 7); d <= d2; d += 1)
            if (JourDeLaSemaine(d) == jourSemaine) ++total;
    }
    return total;
}

bool TNetJourFerie::JoursFeriesSousPlace(const TPlaceEtDuree& placeEtDuree,
                                         std::map<std::uint32_t, TDomaine>* association) const {
    const int slot = Base().NumeroSlot();
    if (slot < 0 || slot >= NombreSlotsInfosBase) return false;
    const TypeInfosBase& infos = InfosBaseDeSlot(slot);
    if (infos.PlacesParJour == 0) return false;
    const TDomaine semaines = placeEtDuree.Domaine;
    bool trouve = false;
    for (int w = 1; w <= 55; ++w) {
        if (!TDomaine::Contient(w, semaines)) continue;
        const std::int32_t place = PlaceAbsolueSemaine(placeEtDuree.Place, w, slot);
        if (place < 0) continue;
        const double jour = std::trunc(infos.PremiereDate) + double(std::uint32_t(place) / infos.PlacesParJour);
        const std::uint32_t n = ChercherJourFerie(jour);
        if (n == 0) continue;
        trouve = true;
        if (association == nullptr) return true;
        TDomaine::Inclure((*association)[n], w);
    }
    return trouve;
}

QString TNetJourFerie::TracerJourFerie(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                                       int largeur) const {
    QString s = QStringLiteral("JourFerie").rightJustified(largeur, u' ');
    if (champs != 0) {
        const TArticleJourFerie a = Article(numero);
        const QLocale locale;
        s += QStringLiteral(" :");
        if (champs & ChampTraceJourFerieNumero) s += QStringLiteral(" N°%1;").arg(numero);
        if (champs & ChampTraceJourFerieIdent) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & ChampTraceJourFerieDateDebut)
            s += QStringLiteral(" DateDebut = '%1';")
                     .arg(locale.toString(DateFerieeDeJours(a.DateDebut), QLocale::ShortFormat));
        if (champs & ChampTraceJourFerieDateFin)
            s += QStringLiteral(" DateFin = '%1';")
                     .arg(locale.toString(DateFerieeDeJours(a.DateFin), QLocale::ShortFormat));
    }
    if (!suffixe.isEmpty()) s += u' ' + suffixe;
    return s;
}

IResultat TNetJourFerie::DecalerDates(int nombreAnnees) {
    TArticleJourFerie a = Courant();
    TDecalageDatesBase::DecalerDate(a.DateDebut, nombreAnnees, true);
    TDecalageDatesBase::DecalerDate(a.DateFin, nombreAnnees, true);
    return ModifierArticle(Handle()->XiNumeroCourant(), a);
}

// ---- Holiday weeks ----

TDomaine CalculerSemainesFeriees(const TJoursFeries& joursFeries, double debut, double fin,
                                 std::uint32_t premierJourSemaine, const std::array<std::uint8_t, 7>& jourOuverts) {
    TDomaine resultat{};
    debut = std::trunc(debut);
    const auto semaineDe = [debut](double date) { return int(std::trunc(date - debut)) / 7 + 1; };
    const auto ajouter = [&resultat](int semaine) {
        if (semaine >= 1 && semaine <= 55) TDomaine::Inclure(resultat, semaine);
    };
    // J: the week day of the last open day. Without one, no week has lessons to lose.
    int dernierOuvert = -1;
    for (int j = 6; j >= 0 && dernierOuvert < 0; --j)
        if (jourOuverts[std::size_t(j)] != 0) dernierOuvert = j;
    const auto estOuvert = [&](double date) {
        const int jour = (JourDeLaSemaine(date) - int(premierJourSemaine) + 7) % 7;
        return jourOuverts[std::size_t(jour)] != 0;
    };
    if (dernierOuvert >= 0) {
        for (const TArticleJourFerie& h : joursFeries) {
            const double finH = std::trunc(h.DateFin);
            for (double f = std::trunc(h.DateDebut); f <= finH;) {
                if (JourDeLaSemaine(f) != int(premierJourSemaine)) {
                    f += 1;
                    continue;
                }
                const double l = f + dernierOuvert;
                const TArticleJourFerie* contenant = PremierContenantJourFerie(joursFeries, l);
                if (contenant != nullptr && l >= debut) {
                    if (contenant == &h) {
                        ajouter(semaineDe(l));
                    } else {
                        // Another holiday holds the week's last open day: the days up to it must all
                        // be holidays or closed days.
                        double d = std::trunc(h.DateDebut);
                        while (d < l && (PremierContenantJourFerie(joursFeries, d) != nullptr || !estOuvert(d)))
                            d += 1;
                        if (d >= l) ajouter(semaineDe(l));
                    }
                }
                f = l + 1;
            }
        }
    }
    const int n = semaineDe(std::trunc(fin));
    for (int w = std::max(n + 1, 1); w <= 52; ++w)
        TDomaine::Inclure(resultat, w);
    return resultat;
}

TDomaine CalculerSemainesFeriees(const TNetJourFerie& table, const TypeInfosBase& infos, double debut,
                                 double fin) {
    TJoursFeries liste;
    table.JoursFeriesEnTableau(liste);
    return CalculerSemainesFeriees(liste, debut, fin, infos.PremierJourSemaine, infos.JoursOuvres);
}

TAmenagementsSousJourFerie& AmenagementsSousJourFerie() {
    static TAmenagementsSousJourFerie amenagements;
    return amenagements;
}

// ---- Checkers ----

IResultat TVerificateurJourFerie::VerifierArticle(TOptionsVerificationArticle&) {
    TNetJourFerie& t = JoursFeries();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    if (Correct(t, t.Courant())) return {};
    return std::make_shared<TErreur>(TexteErreur() +
                                     t.TracerJourFerie(numero, ChampTraceJourFerieNumero, {}, 0));
}

IResultat TVerificateurJourFerie::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetJourFerie& t = JoursFeries();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString trace = t.TracerJourFerie(numero, ChampTraceJourFerieNumero, {}, 0);
    options.Continuer = false;
    TOrdreSupprimerJourFerie suppression(t, false, ModeFaire);
    suppression.SetArticle(numero);
    const IResultat r = suppression.Executer();
    if (EstEchec(r)) {
        auto e = std::make_shared<TErreur>(QStringLiteral("Suppression impossible pour le JourFerie ") + trace);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(QStringLiteral("Suppression du JourFerie ") + trace);
}

bool TVerificateurDateDebutDeJourFerie::Correct(TNetJourFerie& t, const TArticleJourFerie& a) const {
    return DansPremiereAnneeJourFerie(t, a.DateDebut);
}
QString TVerificateurDateDebutDeJourFerie::TexteErreur() const {
    return QStringLiteral("DateDebut incorrect pour le JourFerie ");
}

bool TVerificateurDateFinDeJourFerie::Correct(TNetJourFerie& t, const TArticleJourFerie& a) const {
    return DansPremiereAnneeJourFerie(t, a.DateFin);
}
QString TVerificateurDateFinDeJourFerie::TexteErreur() const {
    return QStringLiteral("DateFin incorrect pour le JourFerie ");
}

bool TVerificateurDateDebutEtFinDeJourFerie::Correct(TNetJourFerie&, const TArticleJourFerie& a) const {
    return a.DateDebut <= a.DateFin;
}
QString TVerificateurDateDebutEtFinDeJourFerie::TexteErreur() const {
    return QStringLiteral("DateDebut > DateFin incorrect pour le JourFerie ");
}

bool TVerificateurPasDAmenagementsALaSemaineSousJourFerie::Correct(TNetJourFerie& t,
                                                                    const TArticleJourFerie& a) const {
    const TAmenagementsSousJourFerie& amenagements = AmenagementsSousJourFerie();
    return !amenagements.Existent || !amenagements.Existent(t.Base(), a.DateDebut, a.DateFin);
}
QString TVerificateurPasDAmenagementsALaSemaineSousJourFerie::TexteErreur() const {
    return QStringLiteral("Amenagements à la semaine sous le jour férié ");
}

IResultat TVerificateurPasDAmenagementsALaSemaineSousJourFerie::CorrigerArticle(
    TOptionsVerificationArticle& options) {
    const TAmenagementsSousJourFerie& amenagements = AmenagementsSousJourFerie();
    if (!amenagements.Supprimer) return TVerificateurJourFerie::CorrigerArticle(options);
    TNetJourFerie& t = JoursFeries();
    const TArticleJourFerie a = t.Courant();
    const IResultat r = amenagements.Supprimer(t.Base(), a.DateDebut, a.DateFin);
    if (EstEchec(r)) return TVerificateurJourFerie::CorrigerArticle(options);
    ++options.NombreCorrections;
    return std::make_shared<TErreur>(
        QStringLiteral("Supression cours de subsitution et annulations sous le jour férié  ") +
        t.TracerJourFerie(t.Handle()->XiNumeroCourant(), ChampTraceJourFerieNumero, {}, 0));
}

// ---- Current base slot ----

TNetJourFerie* JoursFeriesBaseCourante() {
    return TableDeSlot(HandlesJourFerie, NumeroBaseCourante());
}

TNetJourFerie* TableJourFerie(INetBaseTables& base) {
    return dynamic_cast<TNetJourFerie*>(base.TableXi(QStringLiteral("JOURFERIE")));
}

void JoursFeriesEnTableau(int numeroBase, TJoursFeries& tableau) {
    if (const TNetJourFerie* t = TableDeSlot(HandlesJourFerie, numeroBase)) t->JoursFeriesEnTableau(tableau);
}

namespace {

// Adjacent holidays of the two bases are joined once the merged ones are in.
IResultat ApresFusionJoursFeries(TNetXi& destination, TNetXi&, TNetParametresFusion& P) {
    auto* t = dynamic_cast<TNetJourFerie*>(&destination);
    if (t == nullptr || P.Phase == 1) return {};
    IResultat r;
    RegrouperJoursFeries(*t, r);
    return r;
}

} // namespace

void EnregistrerTableJourFerie() {
    EnregistrerCreationTable(
        QStringLiteral("JOURFERIE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetJourFerie::CreerTable(t, v, slot));
        });
    // Matched by first day; a holiday the base lacks is created from the merged record.
    DefinirReglesFusion(QStringLiteral("JOURFERIE"), TDeclarationReglesFusion()
                                                         .Phases({0, 2, 3})
                                                         .IndexIdentite(2)
                                                         .ApresFusion(ApresFusionJoursFeries)
                                                         .Construire());
}
