#include "model/cours/WinPonderation.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/TablesBase.h"
#include "model/cours/OrdresZEF_Ponderation.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinProfesseur.h"

#include <QtCore/QtEndian>
#include <algorithm>
#include <atomic>
#include <cstring>

THandlesTable<TNetPonderation> HandlesPonderation{};

namespace {

std::atomic<bool> PonderationsEnMinutesProgramme{false};

void CalculerValeurPonderation(TArticlePonderation& a) {
    a.Valeur = ValeurFraction(a.Numerateur, a.Denominateur);
}

// Older layouts held one integer: minutes over 60 with the minutes switch, thousandths otherwise.
void LireValeurEntierePonderation(const unsigned char* fichier, TArticlePonderation& a) {
    const std::uint32_t v = qFromLittleEndian<std::uint32_t>(fichier + 4);
    if (PonderationsEnMinutes()) {
        a.Numerateur = double(v);
        a.Denominateur = 60.0;
    } else {
        a.Numerateur = double(v) / 1000.0;
        a.Denominateur = 1.0;
    }
}

void RegleLecturePonderationValeurEntiere(TNetXi&, const unsigned char* fichier, unsigned char* memoire, int,
                                          IResultat&) {
    auto& a = *reinterpret_cast<TArticlePonderation*>(memoire);
    LireValeurEntierePonderation(fichier, a);
    CalculerValeurPonderation(a);
}

void RegleLecturePonderation(TNetXi&, const unsigned char*, unsigned char* memoire, int, IResultat&) {
    CalculerValeurPonderation(*reinterpret_cast<TArticlePonderation*>(memoire));
}

QString TexteNombrePonderation(double v) {
    return QString::number(v, 'g', 15);
}

} // namespace

bool PonderationsEnMinutes() {
    return PonderationsEnMinutesProgramme.load();
}

void DefinirPonderationsEnMinutes(bool enMinutes) {
    PonderationsEnMinutesProgramme.store(enMinutes);
}

double ValeurFraction(double numerateur, double denominateur) {
    return denominateur == 0.0 ? 0.0 : numerateur / denominateur;
}

bool EstFractionUnite(double numerateur, double denominateur) {
    return denominateur != 0.0 && numerateur / denominateur == 1.0;
}

std::shared_ptr<const TDescriptionTable> DescriptionPonderation() {
    static const auto description = [] {
        TDeclarationTable<TArticlePonderation> t(QStringLiteral("PONDERATION"),
                                                 QStringLiteral("TNetPonderation"));
        t.Champ(QStringLiteral("Numerateur"), &TArticlePonderation::Numerateur)
            .Champ(QStringLiteral("Denominateur"), &TArticlePonderation::Denominateur)
            .Champ(QStringLiteral("DepuisSTSWEB"), &TArticlePonderation::DepuisSTSWEB);
        t.Index(true, {t.Cle(&TArticlePonderation::Numerateur, ComparerDoubleXi),
                       t.Cle(&TArticlePonderation::Denominateur, ComparerDoubleXi)});
        t.Index(false, {t.Cle(&TArticlePonderation::Valeur, ComparerDoubleXi)});
        t.FormatCourant(TailleArticleFichierPonderation)
            .Champ(&TArticlePonderation::Ident, 0)
            .Champ(&TArticlePonderation::Numerateur, 4)
            .Champ(&TArticlePonderation::Denominateur, 12)
            .Champ(&TArticlePonderation::DepuisSTSWEB, 20)
            .RegleLecture(RegleLecturePonderation);
        // Tried in this order, the first whose condition holds deciding.
        t.FormatAncien(QStringLiteral("TNetPonderationAvant1102"), VersionInferieureA(11, 0, 2, 0, 4),
                       TailleArticleFichierPonderationAvant1102)
            .Champ(&TArticlePonderation::Ident, 0)
            .RegleLecture(RegleLecturePonderationValeurEntiere);
        t.FormatAncien(QStringLiteral("TNetPonderationAvant1300"), VersionInferieureA(13, 0, 0, 0, 1),
                       TailleArticleFichierPonderationAvant1300)
            .Champ(&TArticlePonderation::Ident, 0)
            .Champ(&TArticlePonderation::DepuisSTSWEB, 8)
            .RegleLecture(RegleLecturePonderationValeurEntiere);
        t.FormatAncien(QStringLiteral("TNetPonderationAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierPonderationAvant1500)
            .Champ(&TArticlePonderation::Ident, 0)
            .Champ(&TArticlePonderation::Numerateur, 8)
            .Champ(&TArticlePonderation::Denominateur, 16)
            .Champ(&TArticlePonderation::DepuisSTSWEB, 24)
            .RegleLecture(RegleLecturePonderation);
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetPonderation::TNetPonderation(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionPonderation()), inscription_(HandlesPonderation, this, slot) {}

TNetPonderation::~TNetPonderation() = default;

std::unique_ptr<TNetPonderation> TNetPonderation::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetPonderation>(base, slot), version);
}

void TNetPonderation::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerPonderationsParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

void TNetPonderation::InitialiserArticle(TArticlePonderation& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

void TNetPonderation::AvantModificationArticle(EGenreModification genre, std::uint32_t numero, void* tampon) {
    if (tampon != nullptr && genre != EGenreModification::Suppression)
        CalculerValeurPonderation(*static_cast<TArticlePonderation*>(tampon));
    TNetTableEntite::AvantModificationArticle(genre, numero, tampon);
}

bool TNetPonderation::PonderationExiste(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

bool TNetPonderation::EstPonderationUnite() {
    if (Handle() == nullptr) return false;
    const TArticlePonderation& a = Courant();
    return EstFractionUnite(a.Numerateur, a.Denominateur);
}

bool TNetPonderation::EstPonderationUniteNumero(std::uint32_t numero) const {
    TArticlePonderation a{};
    return Handle() != nullptr && LireArticle(numero, a) && EstFractionUnite(a.Numerateur, a.Denominateur);
}

bool TNetPonderation::ChercherPonderation(double numerateur, double denominateur) {
    if (Handle() == nullptr) return false;
    const std::uint32_t n = NumeroPonderationDeFraction(numerateur, denominateur);
    if (n == 0) return false;
    Handle()->XiLire(n);
    return true;
}

std::uint32_t TNetPonderation::NumeroPonderationDeFraction(double numerateur, double denominateur) const {
    if (Handle() == nullptr) return 0;
    TArticlePonderation cle{};
    InitialiserArticle(cle);
    cle.Numerateur = numerateur;
    cle.Denominateur = denominateur;
    return Handle()->XiNumeroCle(2, &cle);
}

bool TNetPonderation::PonderationDeFractionExiste(double numerateur, double denominateur) const {
    return NumeroPonderationDeFraction(numerateur, denominateur) != 0;
}

bool TNetPonderation::ChercherPonderationParIdent(std::uint32_t ident) {
    const std::uint32_t n = NumeroDePonderationParIdent(ident);
    if (n == 0) return false;
    Handle()->XiLire(n);
    return true;
}

std::uint32_t TNetPonderation::NumeroPonderationUnite() const {
    return PonderationsEnMinutes() ? NumeroPonderationDeFraction(60.0, 60.0)
                                   : NumeroPonderationDeFraction(1.0, 1.0);
}

std::uint32_t TNetPonderation::IdentDePonderation(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetPonderation::NumeroDePonderationParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && ident != 0 && NumeroDIdent(ident, numero) ? numero : 0;
}

double TNetPonderation::ValeurDePonderation(std::uint32_t numero) const {
    TArticlePonderation a{};
    return Handle() != nullptr && LireArticle(numero, a) ? ValeurFraction(a.Numerateur, a.Denominateur) : 0.0;
}

double TNetPonderation::Valeur(std::uint32_t numero) const {
    TArticlePonderation a{};
    return Handle() != nullptr && LireArticle(numero, a) ? a.Valeur : 1.0;
}

QString TNetPonderation::LibelleDePonderation(std::uint32_t numero) const {
    TArticlePonderation a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) return {};
    if (!PonderationsEnMinutes() && a.Denominateur == 1.0) return TexteNombrePonderation(a.Numerateur);
    return TexteNombrePonderation(a.Numerateur) + u'/' + TexteNombrePonderation(a.Denominateur);
}

bool TNetPonderation::ExistePonderationSTSWEBDeValeur(double valeur) const {
    if (Handle() == nullptr) return false;
    for (const std::uint32_t n : Handle()->XiListerNumeros(1)) {
        TArticlePonderation a{};
        if (LireArticle(n, a) && a.DepuisSTSWEB && a.Valeur == valeur) return true;
    }
    return false;
}

bool TNetPonderation::EstPonderationSTSWEB(std::uint32_t numero, bool ignorerUnite,
                                           bool& numerateurNul) const {
    TArticlePonderation a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) {
        numerateurNul = true;
        return false;
    }
    numerateurNul = a.Numerateur == 0.0;
    if (ignorerUnite && EstFractionUnite(a.Numerateur, a.Denominateur)) return true;
    return a.DepuisSTSWEB || ExistePonderationSTSWEBDeValeur(a.Valeur);
}

TypeDuree TNetPonderation::DureePonderee(TypeDuree duree, std::uint32_t numero) const {
    TArticlePonderation a{};
    return Handle() != nullptr && LireArticle(numero, a) ? duree * a.Valeur : duree;
}

std::uint8_t TNetPonderation::UtilisationsDePonderation(std::uint32_t numero, std::uint8_t quoi) const {
    std::uint8_t utilisations = 0;
    if ((quoi & UtilisationPonderationUnite) && EstPonderationUniteNumero(numero))
        utilisations |= UtilisationPonderationUnite;
    // A reference field of another table names the weighting.
    const auto reference = [&](const QString& table, std::uint32_t decalage) {
        TNetXi* t = const_cast<INetBaseTables&>(Base()).TableXi(table);
        if (t == nullptr || t->Handle() == nullptr) return false;
        std::vector<unsigned char> tampon(t->Handle()->XiTailleArticle());
        for (const std::uint32_t n : t->Handle()->XiListerNumeros(0)) {
            std::uint32_t valeur = 0;
            if (t->Handle()->XiLireDans(n, tampon.data())) std::memcpy(&valeur, tampon.data() + decalage, 4);
            if (valeur == numero) return true;
        }
        return false;
    };
    if ((quoi & UtilisationPonderationCours) &&
        reference(QStringLiteral("COURS"), DecalageMembre(&TArticleCours::Ponderation)))
        utilisations |= UtilisationPonderationCours;
    if ((quoi & UtilisationPonderationRelationCoursRessource) &&
        reference(QStringLiteral("RELATIONCOURSRESSOURCE"),
                  DecalageMembre(&TArticleRelationCoursRessource::Ponderation)))
        utilisations |= UtilisationPonderationRelationCoursRessource;
    return utilisations;
}

QString TNetPonderation::DumpDePonderation(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                                           int indentation) const {
    TArticlePonderation a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) {
        QString s =
            QString(std::max(indentation, 0), u' ') + QStringLiteral("Ponderation N°%1 inconnu").arg(numero);
        if (!suffixe.isEmpty()) s += u' ' + suffixe;
        return s;
    }
    QString s = QStringLiteral("Ponderation").rightJustified(indentation, u' ');
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(numero);
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QString::asprintf(" Numerateur = %f;", a.Numerateur);
        if (champs & 8u) s += QString::asprintf(" Denominateur = %f;", a.Denominateur);
        if (champs & 16u) s += QStringLiteral(" Valeur = %1;").arg(LibelleDePonderation(numero));
        if (champs & 32u)
            s += QStringLiteral(" DepuisSTSWEB = %1;")
                     .arg(Traduire(a.DepuisSTSWEB ? QStringLiteral("WinConst/Vrai")
                                                  : QStringLiteral("WinConst/Faux")));
    }
    if (!suffixe.isEmpty()) s += u' ' + suffixe;
    return s;
}

// ---- Current base slot ----

TNetPonderation* PonderationsBaseCourante() {
    return TableDeSlot(HandlesPonderation, NumeroBaseCourante());
}

TNetPonderation* TablePonderation(INetBaseTables& base) {
    return dynamic_cast<TNetPonderation*>(base.TableXi(QStringLiteral("PONDERATION")));
}

std::uint32_t NumeroPonderationUnite() {
    TNetPonderation* t = PonderationsBaseCourante();
    return t != nullptr ? t->NumeroPonderationUnite() : 0;
}

void EnregistrerTablePonderation() {
    EnregistrerCreationTable(
        QStringLiteral("PONDERATION"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetPonderation::CreerTable(t, v, slot));
        });
    EnregistrerServicesTableReference({QStringLiteral("PONDERATION"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetPonderation* t = TablePonderation(b);
                                           return t != nullptr ? t->NumeroPonderationUnite() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetPonderation* t = TablePonderation(b);
                                           return t != nullptr ? t->LibelleDePonderation(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int largeur, bool) {
                                           TNetPonderation* t = TablePonderation(b);
                                           return t != nullptr ? t->DumpDePonderation(n, 16, {}, largeur)
                                                               : QString();
                                       }});
    // A weighting of the same two terms in the destination is the same weighting.
    DefinirReglesFusion(QStringLiteral("PONDERATION"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    EnregistrerReglesDependantsPonderation();
}
