#include "model/calendrier/OutilDuree.h"

#include "core/Arithmetique.h"
#include "core/Dictionnaire.h"
#include "model/ecole/InfosBase.h"

#include <QtCore/QLocale>
#include <cmath>
#include <memory>

namespace {

struct TEtatOutilDuree {
    std::uint8_t Mode = TOutilDuree::ModeHeuresEtMinutes;
    bool PreferenceHeuresEtMinutes = true;
    std::unique_ptr<TFormateurDureeEnHeuresEtMinutes> HeuresEtMinutes;
    std::unique_ptr<TFormateurDureeEnHeuresEtMinutesEtSecondes> HeuresMinutesEtSecondes;
    std::unique_ptr<TFormateurDureeEnHeuresEtCentiemes> HeuresEtCentiemes;
};

TEtatOutilDuree& EtatOutilDuree() {
    static TEtatOutilDuree etat;
    return etat;
}

QString LettreHeureOutilDuree() {
    const QString texte = Traduire(QStringLiteral("WinConstAbreviationHeure"));
    return texte.isEmpty() ? QStringLiteral("h") : texte.left(1);
}

QString SeparateurMilliersOutilDuree() {
    return QLocale::system().groupSeparator();
}

const TFormateurDureeEnHeuresEtMinutes& FormateurHeuresEtMinutes() {
    auto& f = EtatOutilDuree().HeuresEtMinutes;
    if (!f)
        f = std::make_unique<TFormateurDureeEnHeuresEtMinutes>(LettreHeureOutilDuree(),
                                                               SeparateurMilliersOutilDuree(), QString());
    return *f;
}

const TFormateurDureeEnHeuresEtMinutesEtSecondes& FormateurHeuresMinutesEtSecondes() {
    auto& f = EtatOutilDuree().HeuresMinutesEtSecondes;
    if (!f)
        f = std::make_unique<TFormateurDureeEnHeuresEtMinutesEtSecondes>(
            LettreHeureOutilDuree(), SeparateurMilliersOutilDuree(), QStringLiteral("s"),
            Traduire(QStringLiteral("WinConstAbreviationMinute")));
    return *f;
}

const TFormateurDureeEnHeuresEtCentiemes& FormateurHeuresEtCentiemes() {
    auto& f = EtatOutilDuree().HeuresEtCentiemes;
    if (!f) f = std::make_unique<TFormateurDureeEnHeuresEtCentiemes>();
    return *f;
}

TypeDuree DureePlaceCourante() {
    return TypeDuree(InfosBaseCourante().DureePlace);
}

} // namespace

void TOutilDuree::AffecterModeAffichage(std::uint8_t mode) {
    EtatOutilDuree().Mode = mode;
}

std::uint8_t TOutilDuree::ModeAffichage() {
    return EtatOutilDuree().Mode;
}

void TOutilDuree::EnChaine(TypeDuree duree, QString& texte) {
    switch (ModeAffichage()) {
    case ModeHeuresEtMinutes:
        EnHeuresEtMinutes(duree, texte);
        break;
    case ModeHeuresEtCentiemes:
        EnHeuresEtCentiemes(duree, texte);
        break;
    default:
        break;
    }
}

ResultatAnalyseDuree TOutilDuree::DepuisChaine(const QString& texte, TypeDuree& duree) {
    switch (ModeAffichage()) {
    case ModeHeuresEtMinutes:
        return DepuisChaineHeuresEtMinutes(texte, duree);
    case ModeHeuresEtCentiemes:
        return DepuisChaineHeuresEtCentiemes(texte, duree);
    default:
        return {};
    }
}

void TOutilDuree::EnHeuresEtMinutes(TypeDuree duree, QString& texte) {
    texte = FormateurHeuresEtMinutes().Formater(duree);
}

ResultatAnalyseDuree TOutilDuree::DepuisChaineHeuresEtMinutes(const QString& texte, TypeDuree& duree) {
    return FormateurHeuresEtMinutes().Analyser(texte, duree);
}

void TOutilDuree::EnHeuresMinutesEtSecondes(TypeDuree duree, QString& texte) {
    texte = FormateurHeuresMinutesEtSecondes().Formater(duree);
}

void TOutilDuree::EnHeuresEtCentiemes(TypeDuree duree, QString& texte) {
    texte = FormateurHeuresEtCentiemes().Formater(duree);
}

ResultatAnalyseDuree TOutilDuree::DepuisChaineHeuresEtCentiemes(const QString& texte, TypeDuree& duree) {
    return FormateurHeuresEtCentiemes().Analyser(texte, duree);
}

void TOutilDuree::EnHeuresEtCentiemesMinimise(TypeDuree duree, QString& texte) {
    if (duree.EstNan() || duree.EstInfinie()) {
        texte.clear();
        return;
    }
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    texte = locale.toString(double(duree.EnCentiemes()) / 100.0, 'g', QLocale::FloatingPointShortest);
}

void TOutilDuree::NombreDePlacesEnChaine(double nombrePlaces, QString& texte) {
    EnChaine(DeNombreDePlaces(nombrePlaces), texte);
}

void TOutilDuree::ProduitEnChaine(TypeDuree duree, double x, QString& texte) {
    EnChaine(duree * x, texte);
}

void TOutilDuree::MinutesEnHeuresEtMinutes(int minutes, QString& texte) {
    EnHeuresEtMinutes(DeUnites(60, minutes), texte);
}

void TOutilDuree::MinutesEnChaine(int minutes, QString& texte) {
    EnChaine(DeUnites(60, minutes), texte);
}

int TOutilDuree::MinutesDepuisChaine(const QString& texte) {
    TypeDuree d(0.0);
    if (DepuisChaine(texte, d) || d.EstNan() || d.EstInfinie()) return 0;
    return EnUnites(d, 60);
}

TypeDuree TOutilDuree::DeNombreDePlaces(double nombrePlaces) {
    return DureePlaceCourante() * nombrePlaces;
}

int TOutilDuree::EnNombreDePlaces(TypeDuree duree) {
    return Div(duree, DureePlaceCourante());
}

TypeDuree TOutilDuree::Multiplier(TypeDuree duree, double x) {
    return duree * x;
}

int TOutilDuree::Diviser(TypeDuree duree, TypeDuree unite) {
    return Div(duree, unite);
}

TypeDuree TOutilDuree::DeUnites(int unitesParHeure, double x) {
    TypeDuree d;
    d.DepuisUnites(unitesParHeure * DureeHeuresParJour, x);
    return d;
}

int TOutilDuree::EnUnites(TypeDuree duree, int unitesParHeure) {
    return duree.EnUnites(unitesParHeure * DureeHeuresParJour);
}

int TOutilDuree::NombreDUnites(TypeDuree duree, TypeDuree unite, std::uint8_t options) {
    const double r = duree.Valeur / unite.Valeur;
    const std::int32_t n = TMethodesMathematique::Arrondir(3, r);
    if (unite * double(n) == duree) return n;
    if ((options & 8u) != 0 && r > 0.0 && r < 1.0) return 1;
    const bool plafond = (options & 2u) != 0 && (options & 1u) == 0;
    return TMethodesMathematique::Arrondir(plafond ? 2 : 0, r);
}

void TOutilDuree::ArrondirAUnite(TypeDuree duree, TypeDuree unite, std::uint8_t options,
                                 TypeDuree& resultat) {
    resultat = unite * double(NombreDUnites(duree, unite, options));
}

int TOutilDuree::NombreDUnitesDuProduit(std::uint32_t n, TypeDuree duree, TypeDuree unite,
                                        std::uint8_t options) {
    return NombreDUnites(duree * double(n), unite, options);
}

int TOutilDuree::DoubleNombreDePlacesDHeures(double heures) {
    TypeDuree arrondie;
    ArrondirAUnite(TypeDuree(heures / DureeHeuresParJour), DureePlaceCourante(), 9, arrondie);
    return 2 * EnNombreDePlaces(arrondie);
}

void TOutilDuree::Finaliser() {
    TEtatOutilDuree& e = EtatOutilDuree();
    e.HeuresEtMinutes.reset();
    e.HeuresMinutesEtSecondes.reset();
    e.HeuresEtCentiemes.reset();
}

bool DureesEnHeuresEtMinutes() {
    return EtatOutilDuree().PreferenceHeuresEtMinutes;
}

void DefinirDureesEnHeuresEtMinutes(bool valeur) {
    EtatOutilDuree().PreferenceHeuresEtMinutes = valeur;
    TOutilDuree::AffecterModeAffichage(valeur ? TOutilDuree::ModeHeuresEtMinutes
                                              : TOutilDuree::ModeHeuresEtCentiemes);
}
