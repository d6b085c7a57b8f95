#include "model/eleves/WinCivilite.h"

#include "core/Dictionnaire.h"
#include "database/ArticlesParDefaut.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/OrdresZEF_Civilite.h"

#include <cstring>
#include <vector>

THandlesTable<TNetCivilite> HandlesCivilite{};

TNetCivilite* CivilitesBaseCourante() {
    return TableDeSlot(HandlesCivilite, NumeroBaseCourante());
}

TNetCivilite* TableCivilite(INetBaseTables& base) {
    return dynamic_cast<TNetCivilite*>(base.TableXi(QStringLiteral("CIVILITE")));
}

namespace {

constexpr ECiviliteParDefaut CodesCivilitesParDefaut[NombreCivilitesParDefaut] = {
    ECiviliteParDefaut::Vide, ECiviliteParDefaut::M, ECiviliteParDefaut::Mlle, ECiviliteParDefaut::Mme,
    ECiviliteParDefaut::MEtMme};

std::array<std::vector<QString>, NombreCivilitesParDefaut>& LibellesConnusCivilite() {
    static std::array<std::vector<QString>, NombreCivilitesParDefaut> l;
    return l;
}

bool MemeLibelle(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The label recognises the built-in civility of that code.
bool LibelleDuCode(ECiviliteParDefaut code, const QString& libelle) {
    if (code == ECiviliteParDefaut::Vide) return libelle.isEmpty();
    if (libelle.isEmpty()) return false;
    if (MemeLibelle(libelle, LibelleCiviliteParDefaut(code))) return true;
    for (const QString& connu : LibellesConnusCivilite()[std::size_t(code)])
        if (MemeLibelle(libelle, connu.left(5))) return true;
    return false;
}

} // namespace

QString CleCiviliteParDefaut(ECiviliteParDefaut code) {
    switch (code) {
    case ECiviliteParDefaut::M:
        return QStringLiteral("WinCivilite/DefautM");
    case ECiviliteParDefaut::Mlle:
        return QStringLiteral("WinCivilite/DefautMlle");
    case ECiviliteParDefaut::Mme:
        return QStringLiteral("WinCivilite/DefautMme");
    case ECiviliteParDefaut::MEtMme:
        return QStringLiteral("WinCivilite/DefautMEtMme");
    case ECiviliteParDefaut::Vide:
        break;
    }
    return {};
}

QString TexteCiviliteParDefaut(ECiviliteParDefaut code) {
    const QString cle = CleCiviliteParDefaut(code);
    return cle.isEmpty() ? QString() : Traduire(cle);
}

QString LibelleCiviliteParDefaut(ECiviliteParDefaut code) {
    return TexteCiviliteParDefaut(code).left(5);
}

void AjouterLibelleConnuCivilite(ECiviliteParDefaut code, const QString& libelle) {
    if (int(code) < NombreCivilitesParDefaut) LibellesConnusCivilite()[std::size_t(code)].push_back(libelle);
}

void OublierLibellesConnusCivilite() {
    for (auto& l : LibellesConnusCivilite())
        l.clear();
}

std::shared_ptr<const TDescriptionTable> DescriptionCivilite() {
    static const auto description = [] {
        TDeclarationTable<TArticleCivilite> t(QStringLiteral("CIVILITE"), QStringLiteral("TNetCivilite"));
        t.Champ(QStringLiteral("Libelle"), &TArticleCivilite::Libelle);
        // Index 2: the label, unique ignoring case.
        t.Index(true, {t.Cle(&TArticleCivilite::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte5))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetCiviliteAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 12)
            .Champ(&TArticleCivilite::Ident, 0)
            .ChaineAnsi(&TArticleCivilite::Libelle, 4, 5);
        return t.Construire();
    }();
    return description;
}

TNetCivilite::TNetCivilite(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionCivilite()), inscription_(HandlesCivilite, this, slot) {}

TNetCivilite::~TNetCivilite() = default;

std::unique_ptr<TNetCivilite> TNetCivilite::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot) {
    return PreparerTable(std::make_unique<TNetCivilite>(base, slot), version);
}

void TNetCivilite::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerCivilitesParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

std::uint32_t TNetCivilite::NumeroCiviliteParDefaut(ECiviliteParDefaut code) {
    if (Handle() == nullptr || int(code) >= NombreCivilitesParDefaut) return 0;
    return NumeroArticleParDefaut(
        *this, identsParDefaut_[std::size_t(code)], identsParDefaut_, [code](const void* adresse) {
            const TArticleCivilite& a = *static_cast<const TArticleCivilite*>(adresse);
            return a.Libelle.Longueur <= 5 && LibelleDuCode(code, a.Libelle.VersChaine());
        });
}

void TNetCivilite::AffecterCiviliteParDefaut(ECiviliteParDefaut code, std::uint32_t ident) {
    if (int(code) < NombreCivilitesParDefaut) identsParDefaut_[std::size_t(code)] = ident;
}

void TNetCivilite::InitialiserArticleCivilite(TArticleCivilite& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetCivilite::CiviliteExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetCivilite::ChercherCiviliteParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetCivilite::ChercherCiviliteParLibelle(const TypeChaineCourte5& libelle) {
    Courant().Libelle = libelle;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetCivilite::ChercherCiviliteParDefaut() {
    return ChercherCiviliteParLibelle(TypeChaineCourte5{});
}

std::uint32_t TNetCivilite::NumeroCiviliteVide() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherCiviliteParDefaut() ? Handle()->XiNumeroCourant() : 0;
}

bool TNetCivilite::EstCiviliteParDefaut() {
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    const TArticleCivilite a = Courant();
    for (ECiviliteParDefaut code : CodesCivilitesParDefaut) {
        XiGardeCourant garde(*Handle());
        if (numero != 0 && NumeroCiviliteParDefaut(code) == numero) return true;
    }
    const QString libelle = a.Libelle.VersChaine();
    if (libelle.isEmpty()) return true;
    for (ECiviliteParDefaut code : CodesCivilitesParDefaut)
        if (code != ECiviliteParDefaut::Vide && libelle == TexteCiviliteParDefaut(code)) return true;
    return false;
}

std::uint32_t TNetCivilite::IdentDeCivilite(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetCivilite::NumeroCiviliteDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetCivilite::LibelleDeCivilite(std::uint32_t numero) const {
    TArticleCivilite a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Libelle.VersChaine() : QString();
}

QString TNetCivilite::DumpCivilite(TChampsDumpCivilite champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Civilité"), indentation);
    const TArticleCivilite a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetCivilite::DumpDeCivilite(std::uint32_t numero, TChampsDumpCivilite champs, const QString& suffixe,
                                     int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Civilite"), suffixe, indentation,
                               [&] { return DumpCivilite(champs, suffixe, indentation); });
}

void EnregistrerServicesCivilite() {
    EnregistrerServicesTableReference({QStringLiteral("CIVILITE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetCivilite* c = TableCivilite(b);
                                           return c != nullptr ? c->NumeroCiviliteVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetCivilite* c = TableCivilite(b);
                                           return c != nullptr ? c->LibelleDeCivilite(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetCivilite* c = TableCivilite(b);
                                           return c != nullptr && c->Handle() != nullptr
                                                      ? c->DumpDeCivilite(n, 4, {}, indentation)
                                                      : QString();
                                       }});
}
