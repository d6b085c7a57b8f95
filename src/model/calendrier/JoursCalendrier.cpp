#include "model/calendrier/JoursCalendrier.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/InfosBase.h"

#include <algorithm>
#include <cmath>

namespace {

const TypeInfosBase& InfosJoursCalendrier(int numeroBase) {
    return numeroBase >= 0 && numeroBase < NombreSlotsInfosBase ? InfosBaseDeSlot(numeroBase) : InfosBaseCourante();
}

int PremierJourJoursCalendrier(int numeroBase) {
    const int p = int(InfosJoursCalendrier(numeroBase).PremierJourSemaine);
    return p >= 1 && p <= 7 ? p : 2;
}

// The week day of a date for a week starting on `premierJour`.
int JourGrilleJoursCalendrier(int premierJour, double date) {
    return (JourDeLaSemaine(date) - premierJour + 7) % 7;
}

bool OuvertJoursCalendrier(const TJoursOuvres& jours, int jour) {
    return jour >= 0 && jour < 7 && jours[std::size_t(jour)] != 0;
}

QString CleNomJourCalendrier(int jourSemaine, bool long_) {
    static const char* const noms[7] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
    if (jourSemaine < 1 || jourSemaine > 7) return {};
    return (long_ ? QStringLiteral("WinParamLong") : QStringLiteral("WinParamShort")) +
           QString::fromLatin1(noms[jourSemaine - 1]);
}

double DecalerJoursOuvresCalendrier(int n, const TJoursOuvres& jours, double date, int sens) {
    if (n <= 0 || NombreJoursOuvresDans(jours) == 0) return date;
    const int premier = PremierJourJoursCalendrier(-1);
    for (int i = 0; i < n; ++i) {
        date += sens;
        while (!OuvertJoursCalendrier(jours, JourGrilleJoursCalendrier(premier, date)))
            date += sens;
    }
    return date;
}

} // namespace

int JourSemaineDepuisPremierJour(int premierJour, int jour) {
    if (premierJour == 1) return jour + 1;
    const int j = premierJour + jour;
    return j > 7 ? j - 7 : j;
}

int JourSemaineDeJourGrille(int numeroBase, int jour) {
    return JourSemaineDepuisPremierJour(PremierJourJoursCalendrier(numeroBase), jour);
}

int JourGrilleDeJourSemaine(int numeroBase, int jourSemaine) {
    const int premier = PremierJourJoursCalendrier(numeroBase);
    if (premier == 1) return jourSemaine - 1;
    const int j = jourSemaine - premier;
    return jourSemaine < premier ? j + 7 : j;
}

int JourGrilleDeDate(double date) {
    return JourGrilleJoursCalendrier(PremierJourJoursCalendrier(-1), date);
}

int JourSemaineDeRangOuvre(int numeroBase, int rang) {
    const int jour = JourDeRangOuvre(numeroBase, rang);
    return JourSemaineDeJourGrille(numeroBase, jour < 0 ? int(InfosJoursCalendrier(numeroBase).JoursParSemaine) : jour);
}

int JourDePlace(std::uint32_t place) {
    const TypeInfosBase& infos = InfosBaseCourante();
    if (infos.PlacesParJour == 0) return int(infos.JoursParSemaine);
    const int jour = JourDeRangOuvre(NumeroBaseCourante(), int(place / infos.PlacesParJour));
    return jour < 0 ? int(infos.JoursParSemaine) : jour;
}

int JourDeRang(int rang) {
    return JourDeRangDans(rang, InfosBaseCourante().JoursOuvres);
}

int JourDeRangDans(int rang, const TJoursOuvres& jours) {
    int compte = 0;
    for (int jour = 0; jour < 7; ++jour)
        if (OuvertJoursCalendrier(jours, jour) && compte++ == rang) return jour;
    return 7;
}

int NombreJoursOuvresDans(const TJoursOuvres& jours) {
    return int(std::count_if(jours.begin(), jours.end(), [](std::uint8_t j) { return j != 0; }));
}

int NombreJoursFermesJusquA(int jourSemaine) {
    const TJoursOuvres& jours = InfosBaseCourante().JoursOuvres;
    const int limite = JourGrilleDeJourSemaine(-1, jourSemaine);
    int fermes = 0;
    for (int j = 0; j <= limite && j < 7; ++j)
        if (!OuvertJoursCalendrier(jours, j)) ++fermes;
    return fermes;
}

int PremierJourOuvre() {
    const TJoursOuvres& jours = InfosBaseCourante().JoursOuvres;
    for (int j = 0; j < 7; ++j)
        if (OuvertJoursCalendrier(jours, j)) return JourSemaineDeJourGrille(-1, j);
    return -1;
}

int DernierJourOuvre() {
    const TJoursOuvres& jours = InfosBaseCourante().JoursOuvres;
    for (int j = 6; j >= 0; --j)
        if (OuvertJoursCalendrier(jours, j)) return JourSemaineDeJourGrille(-1, j);
    return -1;
}

std::uint8_t EnsembleJoursOuvres() {
    const TJoursOuvres& jours = InfosBaseCourante().JoursOuvres;
    std::uint8_t ensemble = 0;
    for (int j = 0; j < 7; ++j)
        if (OuvertJoursCalendrier(jours, j)) ensemble = std::uint8_t(ensemble | (1u << j));
    return ensemble;
}

void JoursOuvresParDefaut(int numeroBase, TJoursOuvres& jours) {
    jours.fill(1);
    jours[std::size_t(JourGrilleDeJourSemaine(numeroBase, 1))] = 0;
}

bool EstJourOuvreDansJours(const TJoursOuvres& jours, double date) {
    return OuvertJoursCalendrier(jours, JourGrilleDeDate(date));
}

bool EstJourOuvreDate(double date) {
    return EstJourOuvreDansJours(InfosBaseCourante().JoursOuvres, date);
}

double AjouterJoursOuvres(int n, double date) {
    return AjouterJoursOuvresDans(n, InfosBaseCourante().JoursOuvres, date);
}

double AjouterJoursOuvresDans(int n, const TJoursOuvres& jours, double date) {
    return DecalerJoursOuvresCalendrier(n, jours, date, 1);
}

double RetirerJoursOuvres(int n, double date) {
    return RetirerJoursOuvresDans(n, InfosBaseCourante().JoursOuvres, date);
}

double RetirerJoursOuvresDans(int n, const TJoursOuvres& jours, double date) {
    return DecalerJoursOuvresCalendrier(n, jours, date, -1);
}

int NombreJoursOuvresEntre(double debut, double fin) {
    return NombreJoursOuvresEntreDans(InfosBaseCourante().JoursOuvres, debut, fin);
}

int NombreJoursOuvresEntreDans(const TJoursOuvres& jours, double debut, double fin) {
    if (debut > fin) return 0;
    const long long semaines = (static_cast<long long>(std::trunc(fin)) - static_cast<long long>(std::trunc(debut))) / 7;
    int total = int(semaines) * NombreJoursOuvresDans(jours);
    for (double d = std::trunc(debut) + 7.0 * double(semaines); d <= std::trunc(fin); d += 1)
        if (EstJourOuvreDansJours(jours, d)) ++total;
    return total;
}

QString NomDeJourDepuisPremierJour(int premierJour, int jour, bool long_) {
    return Traduire(CleNomJourCalendrier(JourSemaineDepuisPremierJour(premierJour, jour), long_));
}

QString NomDeJourGrille(int jour, bool long_) {
    return NomDeJourDepuisPremierJour(PremierJourJoursCalendrier(-1), jour, long_);
}

QString NomDeJourMajuscule(int jour, bool long_, bool majuscule) {
    QString s = NomDeJourGrille(jour, long_);
    if (majuscule && !s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

QString NomDeJourDeRangOuvre(int rang) {
    const int jour = JourDeRang(rang);
    return jour < 7 ? NomDeJourGrille(jour, true) : QString();
}

void ConstruireListePeriodesCalendrier(std::uint32_t numeroCalendrier,
                                       std::unique_ptr<TListePeriodesCalendrier>& liste, std::uint8_t option) {
    if (numeroCalendrier != 1 && numeroCalendrier != 2) return;
    liste = std::make_unique<TListePeriodesCalendrier>();
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    TNetRelationAlternancePeriodeCalendrier* relations =
        base != nullptr ? TableRelationAlternancePeriodeCalendrier(*base) : nullptr;
    TNetPeriode* periodes = base != nullptr ? TablePeriode(*base) : nullptr;
    const auto ajouter = [&liste](TElementListePeriodes e) {
        // The label and week set are the list's unique key.
        for (const TElementListePeriodes& x : *liste)
            if (x.Libelle == e.Libelle && TDomaine::Egaux(x.Domaine, e.Domaine)) return;
        liste->push_back(std::move(e));
    };
    if (relations != nullptr && periodes != nullptr && relations->Handle() != nullptr) {
        for (const std::uint32_t r : relations->RelationsDeCalendrier(numeroCalendrier)) {
            const std::uint32_t periode = relations->Article(r).Periode;
            TArticlePeriode p{};
            if (!periodes->LireArticle(periode, p) || TDomaine::Egaux(p.DomainePeriode, MasqueDomaine)) continue;
            TElementListePeriodes modele;
            modele.Libelle = option == 1 ? QString() : periodes->LibelleDePeriode(periode);
            modele.Abreviation = periodes->AbreviationDePeriode(periode);
            modele.Periode = option == 1 ? 0 : periode;
            if (option == 4) {
                modele.Domaine = p.DomainePeriode;
                ajouter(modele);
                continue;
            }
            for (int w = 1; w <= 55;) {
                if (!TDomaine::Contient(w, p.DomainePeriode)) {
                    ++w;
                    continue;
                }
                TElementListePeriodes e = modele;
                e.Domaine = {};
                const int premiere = w;
                while (w <= 55 && TDomaine::Contient(w, p.DomainePeriode))
                    TDomaine::Inclure(e.Domaine, w++);
                if (option == 0) e.Tri = std::uint32_t(premiere);
                ajouter(e);
            }
        }
    }
    if (liste->empty()) LibererXi(liste);
}

void LibererXi(std::unique_ptr<TListePeriodesCalendrier>& liste) {
    liste.reset();
}
