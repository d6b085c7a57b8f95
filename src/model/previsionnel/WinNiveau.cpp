#include "model/previsionnel/WinNiveau.h"

#include "core/Dictionnaire.h"
#include "database/ArticlesParDefaut.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinProfesseur.h"
#include "model/previsionnel/OrdresZEF_Niveau.h"

#include <cstring>
#include <vector>

THandlesTable<TNetNiveau> HandlesNiveau{};

TNetNiveau* NiveauxBaseCourante() {
    return TableDeSlot(HandlesNiveau, NumeroBaseCourante());
}

TNetNiveau* TableNiveau(INetBaseTables& base) {
    return dynamic_cast<TNetNiveau*>(base.TableXi(QStringLiteral("NIVEAU")));
}

namespace {

std::array<std::vector<QString>, NombreNiveauxParDefaut>& LibellesConnusNiveau() {
    static std::array<std::vector<QString>, NombreNiveauxParDefaut> l;
    return l;
}

bool MemeLibelleNiveau(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool LibelleDeCle(int cle, const QString& libelle) {
    if (libelle.isEmpty()) return false;
    if (MemeLibelleNiveau(libelle, LibelleNiveauParDefaut(cle))) return true;
    for (const QString& connu : LibellesConnusNiveau()[std::size_t(cle - 1)])
        if (MemeLibelleNiveau(libelle, connu.left(10))) return true;
    return false;
}

} // namespace

QString CleNiveauParDefaut(int cle) {
    return cle >= 1 && cle <= NombreNiveauxParDefaut ? QStringLiteral("WinRessoLibelleNiveau%1").arg(cle)
                                                     : QString();
}

QString LibelleNiveauParDefaut(int cle) {
    const QString k = CleNiveauParDefaut(cle);
    return k.isEmpty() ? QString() : Traduire(k).left(10);
}

void AjouterLibelleConnuNiveau(int cle, const QString& libelle) {
    if (cle >= 1 && cle <= NombreNiveauxParDefaut)
        LibellesConnusNiveau()[std::size_t(cle - 1)].push_back(libelle);
}

void OublierLibellesConnusNiveau() {
    for (auto& l : LibellesConnusNiveau())
        l.clear();
}

std::shared_ptr<const TDescriptionTable> DescriptionNiveau() {
    static const auto description = [] {
        TDeclarationTable<TArticleNiveau> t(QStringLiteral("NIVEAU"), QStringLiteral("TNetNiveau"));
        t.Champ(QStringLiteral("Libelle"), &TArticleNiveau::Libelle);
        // Index 2: the label, unique ignoring case.
        t.Index(true, {t.Cle(&TArticleNiveau::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte10))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetNiveauAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 16)
            .Champ(&TArticleNiveau::Ident, 0)
            .ChaineAnsi(&TArticleNiveau::Libelle, 4, 10);
        return t.Construire();
    }();
    return description;
}

TNetNiveau::TNetNiveau(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionNiveau()), inscription_(HandlesNiveau, this, slot) {}

TNetNiveau::~TNetNiveau() = default;

std::unique_ptr<TNetNiveau> TNetNiveau::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                   int slot) {
    return PreparerTable(std::make_unique<TNetNiveau>(base, slot), version);
}

void TNetNiveau::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerNiveauxParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

std::uint32_t TNetNiveau::NumeroNiveauParDefaut(int cle) {
    if (Handle() == nullptr || cle < 1 || cle > NombreNiveauxParDefaut) return 0;
    return NumeroArticleParDefaut(
        *this, identsParDefaut_[std::size_t(cle - 1)], identsParDefaut_, [cle](const void* adresse) {
            const TArticleNiveau& a = *static_cast<const TArticleNiveau*>(adresse);
            return a.Libelle.Longueur <= 10 && LibelleDeCle(cle, a.Libelle.VersChaine());
        });
}

void TNetNiveau::AffecterNiveauParDefaut(int cle, std::uint32_t ident) {
    if (cle >= 1 && cle <= NombreNiveauxParDefaut) identsParDefaut_[std::size_t(cle - 1)] = ident;
}

int TNetNiveau::CleDeNiveau(std::uint32_t numero) {
    if (numero == 0) return 0;
    for (int cle = 1; cle <= NombreNiveauxParDefaut; ++cle)
        if (NumeroNiveauParDefaut(cle) == numero) return cle;
    return 0;
}

void TNetNiveau::InitialiserNiveau(TArticleNiveau& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetNiveau::NiveauExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetNiveau::ChercherNiveauParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetNiveau::ChercherNiveauParLibelle(const TypeChaineCourte10& libelle) {
    Courant().Libelle = libelle;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetNiveau::EstNiveauParDefaut() {
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    const QString libelle = Courant().Libelle.VersChaine();
    if (CleDeNiveau(numero) != 0) return true;
    if (libelle.isEmpty()) return false;
    for (int cle = 1; cle <= NombreNiveauxParDefaut; ++cle)
        if (libelle == LibelleNiveauParDefaut(cle)) return true;
    return false;
}

std::uint32_t TNetNiveau::IdentDeNiveau(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetNiveau::NumeroNiveauDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetNiveau::LibelleDeNiveau(std::uint32_t numero) const {
    TArticleNiveau a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Libelle.VersChaine() : QString();
}

std::uint32_t TNetNiveau::RangNiveau(std::uint32_t numero) {
    if (!NiveauExiste(numero)) return 0;
    if (const int cle = CleDeNiveau(numero)) return std::uint32_t(cle);
    std::uint32_t rang = 8;
    for (std::uint32_t n : Handle()->XiListerNumeros(2)) {
        if (n == numero) break;
        if (CleDeNiveau(n) == 0) ++rang;
    }
    return rang;
}

std::uint32_t TNetNiveau::NiveauDeRang(std::uint32_t rang) {
    if (rang == 0 || Handle() == nullptr) return 0;
    for (std::uint32_t n : Handle()->XiListerNumeros(0))
        if (RangNiveau(n) == rang) return n;
    return 0;
}

std::uint32_t TNetNiveau::NiveauDeNomDeClasse(const QString& nom) {
    if (nom.isEmpty()) return 0;
    const QChar premier = nom.at(0);
    int cle = 0;
    if (premier == QLatin1Char('6'))
        cle = 1;
    else if (premier == QLatin1Char('5'))
        cle = 2;
    else if (premier == QLatin1Char('4'))
        cle = 3;
    else if (premier == QLatin1Char('3'))
        cle = 4;
    else if (premier == QLatin1Char('2') || nom.left(3).toUpper() == QStringLiteral("SEC"))
        cle = 5;
    else if (premier == QLatin1Char('1'))
        cle = 6;
    else if (premier == QLatin1Char('T') || premier == QLatin1Char('t'))
        cle = 7;
    return cle != 0 ? NumeroNiveauParDefaut(cle) : 0;
}

QString TNetNiveau::TexteTraceNiveau(TChampsDumpNiveau champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Niveau"), indentation);
    const TArticleNiveau a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetNiveau::TexteTraceDeNiveau(std::uint32_t numero, TChampsDumpNiveau champs, const QString& suffixe,
                                       int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Niveau"), suffixe, indentation,
                               [&] { return TexteTraceNiveau(champs, suffixe, indentation); });
}

void EnregistrerServicesNiveau() {
    EnregistrerServicesTableReference({QStringLiteral("NIVEAU"),
                                       {},
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetNiveau* niveaux = TableNiveau(b);
                                           return niveaux != nullptr ? niveaux->LibelleDeNiveau(n)
                                                                     : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetNiveau* niveaux = TableNiveau(b);
                                           return niveaux != nullptr && niveaux->Handle() != nullptr
                                                      ? niveaux->TexteTraceDeNiveau(n, 4, {}, indentation)
                                                      : QString();
                                       }});
    ServicesOrdresClasse().NiveauDepuisNom = [](INetBaseTables& b,
                                                const QString& nomClasse) -> std::uint32_t {
        TNetNiveau* niveaux = TableNiveau(b);
        return niveaux != nullptr && niveaux->Handle() != nullptr ? niveaux->NiveauDeNomDeClasse(nomClasse)
                                                                  : 0;
    };
}
