#include "model/absences/PlacesAbsences.h"

#include "core/Dictionnaire.h"
#include "model/absences/WinAbsence.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <cmath>

namespace {

const QDate OriginePlacesAbsences(1899, 12, 30);

std::int64_t JourNumero(double Date) {
    return std::int64_t(std::floor(Date));
}

std::uint32_t ParJourAbsences(const TypeInfosBase& I) {
    return I.PlacesParJour == 0 ? 1 : I.PlacesParJour;
}

// Whole days from D0 to the date.
std::int64_t JoursDepuisDebut(const TypeInfosBase& I, double Date) {
    return JourNumero(Date) - JourNumero(I.PremiereDate);
}

bool JourUtilisable(const TypeInfosBase& I, double Date, int NumeroBase) {
    const std::int64_t j = JoursDepuisDebut(I, Date);
    const int jour = int(((j % 7) + 7) % 7);
    return JourOuvre(I, jour) && !EstJourFerie(Date, NumeroBase);
}

std::int32_t SemaineDeDate(const TypeInfosBase& I, double Date) {
    const std::int64_t j = JoursDepuisDebut(I, Date);
    return std::int32_t(j >= 0 ? j / 7 + 1 : -((-j + 6) / 7) + 1);
}

// The locale's date separator, as its short date format shows it.
QString SeparateurDateAbsences() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format)
        if (!c.isLetter()) return QString(c);
    return QStringLiteral("/");
}

TDomaine& SemainesAbsencesEtat() {
    static TDomaine semaines{};
    return semaines;
}
TDomaine& SemainesSaisieAbsencesEtat() {
    static TDomaine semaines{};
    return semaines;
}
double DateDebutAbsences = 0.0;
double DateFinAbsences = 0.0;

bool DomaineVide(const TDomaine& d) {
    return (MotDomaine(d) & MotMasqueDomaine) == 0;
}
bool PartagentUneSemaine(const TDomaine& a, const TDomaine& b) {
    return (MotDomaine(a) & MotDomaine(b) & MotMasqueDomaine) != 0;
}
TDomaine SeulementSemaine(int semaine) {
    TDomaine d{};
    if (semaine > 0) TDomaine::Inclure(d, semaine);
    return d;
}

} // namespace

TEstJourFerie& ServiceJourFerie() {
    static TEstJourFerie service;
    return service;
}

bool EstJourFerie(double Date, int NumeroBase) {
    const TEstJourFerie& service = ServiceJourFerie();
    return service && service(NumeroBase, Date);
}

double DateDePlace(std::uint32_t Place, int NumeroBase) {
    const TypeInfosBase& I = InfosGrille(NumeroBase);
    return double(JourNumero(I.PremiereDate) + Place / ParJourAbsences(I));
}

std::uint32_t PlaceDeDate(double Date, int NumeroBase) {
    const TypeInfosBase& I = InfosGrille(NumeroBase);
    const std::int64_t j = JoursDepuisDebut(I, Date);
    return j <= 0 ? 0u : std::uint32_t(j * ParJourAbsences(I));
}

int JourSemaineDeDate(double Date, int NumeroBase) {
    const std::int64_t j = JoursDepuisDebut(InfosGrille(NumeroBase), Date);
    return int(((j % 7) + 7) % 7);
}

int JourSemaineDePlace(std::uint32_t Place, int NumeroBase) {
    return JourSemaineDeDate(DateDePlace(Place, NumeroBase), NumeroBase);
}

bool EstPlaceUtilisable(std::uint32_t Place, int NumeroBase) {
    return JourUtilisable(InfosGrille(NumeroBase), DateDePlace(Place, NumeroBase), NumeroBase);
}

bool PlaceNonFeriee(std::uint32_t Place, int NumeroBase) {
    return !EstJourFerie(DateDePlace(Place, NumeroBase), NumeroBase);
}

bool EstPlaceFerieeSemaine(std::uint32_t PlaceGrille, std::int32_t Semaine, int NumeroBase) {
    return EstJourFerie(DatePlaceSemaine(PlaceGrille, Semaine, NumeroBase), NumeroBase);
}

std::int64_t DernierePlaceUtilisableJusqua(std::uint32_t Place, int NumeroBase) {
    const TypeInfosBase& I = InfosGrille(NumeroBase);
    const double debut = double(JourNumero(I.PremiereDate));
    for (double date = DateDePlace(Place, NumeroBase); date >= debut; date -= 1.0)
        if (JourUtilisable(I, date, NumeroBase))
            return std::int64_t(PlaceDeDate(date, NumeroBase)) + ParJourAbsences(I) - 1;
    return -1;
}

// Bounded by the last date of the year: a grid without an open day would search for ever.
std::int64_t PremierePlaceUtilisableDesLe(std::uint32_t Place, int NumeroBase) {
    const TypeInfosBase& I = InfosGrille(NumeroBase);
    const double fin = double(JourNumero(I.DerniereDate));
    for (double date = DateDePlace(Place, NumeroBase); date <= fin; date += 1.0)
        if (JourUtilisable(I, date, NumeroBase)) return PlaceDeDate(date, NumeroBase);
    return -1;
}

std::int64_t PlaceUtilisableOuPrecedente(std::uint32_t Place, int NumeroBase) {
    return EstPlaceUtilisable(Place, NumeroBase) ? std::int64_t(Place)
                                                 : DernierePlaceUtilisableJusqua(Place, NumeroBase);
}

std::int64_t PlaceUtilisableOuSuivante(std::uint32_t Place, int NumeroBase) {
    return EstPlaceUtilisable(Place, NumeroBase) ? std::int64_t(Place)
                                                 : PremierePlaceUtilisableDesLe(Place, NumeroBase);
}

std::uint32_t PlaceSemaineDePlaceAbsolue(std::uint32_t Place, std::int32_t& Semaine, bool& Ouvert,
                                         int NumeroBase) {
    const std::uint32_t n = NombrePlacesSemaine(NumeroBase);
    Semaine = n == 0 ? 0 : std::int32_t(Place / n + 1);
    return PlaceOuvreeDePlaceSemaine(n == 0 ? 0 : Place % n, Ouvert, NumeroBase);
}

bool PlagesSemaineDePlacesAbsolues(std::uint32_t A1, std::uint32_t A2, std::uint32_t& PlaceDebut,
                                   std::uint32_t& PlaceFin, std::int32_t& SemaineDebut,
                                   std::int32_t& SemaineFin, int NumeroBase) {
    bool ouvert = false;
    bool debutTrouve = false;
    for (std::uint32_t a = A1; a <= A2; ++a) {
        PlaceDebut = PlaceSemaineDePlaceAbsolue(a, SemaineDebut, ouvert, NumeroBase);
        if (ouvert) {
            debutTrouve = true;
            break;
        }
        if (a == A2) break;
    }
    if (!debutTrouve) return false;
    for (std::uint32_t a = A2; a >= A1; --a) {
        PlaceFin = PlaceSemaineDePlaceAbsolue(a, SemaineFin, ouvert, NumeroBase);
        if (ouvert) return true;
        if (a == A1) break;
    }
    return false;
}

bool PlacesSemaineDeAbsence(const TArticleAbsence& Absence, std::uint32_t& PlaceDebut,
                            std::uint32_t& PlaceFin, std::int32_t& SemaineDebut, std::int32_t& SemaineFin,
                            int NumeroBase) {
    return PlagesSemaineDePlacesAbsolues(Absence.PlaceDebut, Absence.PlaceFin, PlaceDebut, PlaceFin,
                                         SemaineDebut, SemaineFin, NumeroBase);
}

TDomaine SemainesEntreDates(double Debut, double Fin, int NumeroBase) {
    const TypeInfosBase& I = InfosGrille(NumeroBase);
    TDomaine d{};
    TDomaine::InclureIntervalle(d, SemaineDeDate(I, Debut), SemaineDeDate(I, Fin));
    return d;
}

void SemainesDeAbsence(const TArticleAbsence& Absence, TDomaine& Semaines, int NumeroBase) {
    Semaines = SemainesEntreDates(DateDePlace(Absence.PlaceDebut, NumeroBase),
                                  DateDePlace(Absence.PlaceFin, NumeroBase), NumeroBase);
}

void SemaineDePlaceAbsolue(std::uint32_t Place, TDomaine& Semaines, int NumeroBase) {
    std::int32_t semaine = 0;
    bool ouvert = false;
    PlaceSemaineDePlaceAbsolue(Place, semaine, ouvert, NumeroBase);
    Semaines = ouvert ? SeulementSemaine(semaine) : TDomaine{};
}

double DatePlaceSemaine(std::uint32_t PlaceGrille, std::int32_t Semaine, int NumeroBase) {
    const TypeInfosBase& I = InfosGrille(NumeroBase);
    const std::int64_t x = PlaceAbsolueSemaine(PlaceGrille, Semaine, NumeroBase);
    const std::int64_t n = std::int64_t(NombrePlacesSemaine(NumeroBase));
    if (n == 0) return double(JourNumero(I.PremiereDate));
    return double(JourNumero(I.PremiereDate) + (x / n) * 7 + (x % n) / ParJourAbsences(I));
}

void DecoderDatePlaceSemaine(std::uint32_t PlaceGrille, std::int32_t Semaine, int& Annee, int& Mois,
                             int& Jour, int NumeroBase) {
    const QDate d =
        OriginePlacesAbsences.addDays(JourNumero(DatePlaceSemaine(PlaceGrille, Semaine, NumeroBase)));
    Annee = d.year();
    Mois = d.month();
    Jour = d.day();
}

QString LibelleDatePlaceSemaine(std::uint32_t PlaceGrille, std::int32_t Semaine, std::uint32_t Options,
                                int NumeroBase) {
    const QDate d =
        OriginePlacesAbsences.addDays(JourNumero(DatePlaceSemaine(PlaceGrille, Semaine, NumeroBase)));
    QString texte = QStringLiteral("%1%2%3")
                        .arg(d.day(), 2, 10, QLatin1Char('0'))
                        .arg(SeparateurDateAbsences())
                        .arg(d.month(), 2, 10, QLatin1Char('0'));
    if (Options & 3u)
        texte =
            QLocale().dayName(d.dayOfWeek(), (Options & 2u) ? QLocale::LongFormat : QLocale::ShortFormat) +
            QLatin1Char(' ') + texte;
    if (Options & 4u) {
        const TypeInfosBase& I = InfosGrille(NumeroBase);
        const QString heure = LibelleHoraire(I, 0, int(PlaceGrille % ParJourAbsences(I)));
        if (!heure.isEmpty())
            texte += QLatin1Char(' ') + Traduire(QStringLiteral("FicRubriA")) + QLatin1Char(' ') + heure;
    }
    return texte;
}

// ---- The shared week set and date range ----

void InitialiserSemainesAbsences() {
    SemainesSaisieAbsencesEtat() = SeulementSemaine(SemaineDuJour(InfosGrille(-1)));
    DateDebutAbsences = 0.0;
    DateFinAbsences = 0.0;
    AffecterSemainesAbsences(SemainesSaisieAbsencesEtat(), false);
}

void AffecterSemainesAbsences(const TDomaine& Semaines, bool Conserver) {
    TDomaine& courant = SemainesAbsencesEtat();
    if (!Conserver) {
        courant = Semaines;
        return;
    }
    if (Semaines == courant || DomaineVide(Semaines) || PartagentUneSemaine(Semaines, courant)) return;
    if (TDomaine::NombreSemaines(Semaines) > 1 && TDomaine::NombreSemaines(courant) < 2)
        courant = SeulementSemaine(TDomaine::PremiereSemaine(Semaines));
    else
        courant = Semaines;
}

void LireSemainesAbsences(TDomaine& Semaines, bool UneSeule) {
    const TDomaine& partage = SemainesAbsencesEtat();
    if (partage == Semaines || DomaineVide(partage) || PartagentUneSemaine(partage, Semaines)) return;
    Semaines = UneSeule && TDomaine::NombreSemaines(partage) > 1
                   ? SeulementSemaine(TDomaine::PremiereSemaine(partage))
                   : partage;
}

void SemainesAbsencesCourantes(TDomaine& Semaines) {
    Semaines = SemainesAbsencesEtat();
}

const TDomaine& SemainesSaisieAbsences() {
    return SemainesSaisieAbsencesEtat();
}

void AffecterDatesAbsences(bool AvecSemaine, double Debut, double Fin) {
    DateDebutAbsences = Debut;
    DateFinAbsences = Fin;
    if (!AvecSemaine) return;
    const TDomaine semaines = SemainesEntreDates(Debut, Fin);
    if (TDomaine::NombreSemaines(semaines) == 1) AffecterSemainesAbsences(semaines, false);
}

void DatesAbsences(double& Debut, double& Fin) {
    Debut = DateDebutAbsences;
    Fin = DateFinAbsences;
}

void AjusterDatesAbsences(double& Debut, double& Fin) {
    TDomaine w1 = SemainesEntreDates(DateDebutAbsences, DateFinAbsences);
    const TDomaine w2 = SemainesEntreDates(Debut, Fin);
    if (DomaineVide(w2) || !(w2 == w1)) {
        Debut = DateDebutAbsences;
        Fin = DateFinAbsences;
    }
    const TDomaine avant = w1;
    LireSemainesAbsences(w1, false);
    const bool perdu = DomaineVide(avant) || (MotDomaine(avant) & ~MotDomaine(w1) & MotMasqueDomaine) != 0;
    if (!perdu || DomaineVide(w1)) return;
    const int premiere = TDomaine::PremiereSemaine(w1);
    const int derniere = TDomaine::DerniereSemaine(w1);
    TDomaine::InclureIntervalle(w1, premiere, derniere);
    const double d0 = double(JourNumero(InfosGrille(-1).PremiereDate));
    Debut = d0 + (premiere - 1) * 7;
    Fin = d0 + (derniere - 1) * 7 + 6;
}

namespace {

bool BornesSemainesAbsences(bool Unique, double& F, double& L) {
    const TDomaine& s = SemainesAbsencesEtat();
    if (DomaineVide(s) || (Unique && TDomaine::NombreSemaines(s) != 1)) return false;
    const double d0 = double(JourNumero(InfosGrille(-1).PremiereDate));
    F = d0 + (TDomaine::PremiereSemaine(s) - 1) * 7;
    L = d0 + (TDomaine::DerniereSemaine(s) - 1) * 7 + 6;
    return true;
}

} // namespace

void PlacerDateDansSemainesAbsences(double& Date, bool Unique) {
    double f = 0, l = 0;
    if (!BornesSemainesAbsences(Unique, f, l)) return;
    if (JourNumero(Date) < f || JourNumero(Date) > l) Date = f;
}

void PlacerDatesDansSemainesAbsences(double& Debut, double& Fin, bool Unique) {
    double f = 0, l = 0;
    if (!BornesSemainesAbsences(Unique, f, l)) return;
    if (JourNumero(Debut) < f || JourNumero(Debut) > l) {
        Debut = f;
        Fin = l;
    }
    if (JourNumero(Fin) < JourNumero(Debut) || JourNumero(Fin) > l) Fin = l;
}
