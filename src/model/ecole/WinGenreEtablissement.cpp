#include "model/ecole/WinGenreEtablissement.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinEtablissement.h"

#include <cstring>
#include <vector>

THandlesTable<TNetGenreEtablissement> HandlesGenreEtablissement{};
TProtectionsGenreEtablissement DernieresProtectionsGenreEtablissement = 0;

namespace {

std::array<std::vector<QString>, NombreGenresEtablissementParDefaut>& LibellesConnus() {
    static std::array<std::vector<QString>, NombreGenresEtablissementParDefaut> l;
    return l;
}

constexpr EGenreEtablissementParDefaut CodesParDefaut[NombreGenresEtablissementParDefaut] = {
    EGenreEtablissementParDefaut::Aucun, EGenreEtablissementParDefaut::College,
    EGenreEtablissementParDefaut::Lycee};

// The label as a built-in kind would have it now, or one of its registered texts.
bool LibelleDuCode(EGenreEtablissementParDefaut code, const QString& libelle) {
    if (code == EGenreEtablissementParDefaut::Aucun) return libelle.isEmpty();
    if (libelle.isEmpty()) return false;
    if (libelle == LibelleGenreEtablissementParDefaut(code)) return true;
    for (const QString& connu : LibellesConnus()[std::size_t(code)])
        if (libelle == connu.left(25)) return true;
    return false;
}

} // namespace

QString CleGenreEtablissementParDefaut(EGenreEtablissementParDefaut code) {
    switch (code) {
    case EGenreEtablissementParDefaut::College:
        return QStringLiteral("WinGenreEtablissementCollege");
    case EGenreEtablissementParDefaut::Lycee:
        return QStringLiteral("WinGenreEtablissementLycee");
    case EGenreEtablissementParDefaut::Aucun:
        break;
    }
    return {};
}

QString LibelleGenreEtablissementParDefaut(EGenreEtablissementParDefaut code) {
    const QString cle = CleGenreEtablissementParDefaut(code);
    return cle.isEmpty() ? QString() : Traduire(cle).left(25);
}

void AjouterLibelleConnuGenreEtablissement(EGenreEtablissementParDefaut code, const QString& libelle) {
    if (int(code) < NombreGenresEtablissementParDefaut)
        LibellesConnus()[std::size_t(code)].push_back(libelle);
}

void OublierLibellesConnusGenreEtablissement() {
    for (auto& l : LibellesConnus())
        l.clear();
}

std::shared_ptr<const TDescriptionTable> DescriptionGenreEtablissement() {
    static const auto d = [] {
        TDeclarationTable<TArticleGenreEtablissement> t(QStringLiteral("GENREETABLISSEMENT"),
                                                        QStringLiteral("TNetGenreEtablissement"));
        t.Champ(QStringLiteral("Libelle"), &TArticleGenreEtablissement::Libelle);
        // Two labels that differ only by letter case cannot coexist.
        t.Index(true, {t.Cle(&TArticleGenreEtablissement::Libelle, ComparerChainesCourtes,
                             sizeof(TypeChaineCourte25))});
        t.FormatCourant(56)
            .Champ(&TArticleGenreEtablissement::Ident, 0)
            .Chaine(&TArticleGenreEtablissement::Libelle, 4, 25);
        t.FormatAncien(QStringLiteral("TNetGenreEtablissementAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       32)
            .Champ(&TArticleGenreEtablissement::Ident, 0)
            .ChaineAnsi(&TArticleGenreEtablissement::Libelle, 4, 25);
        return t.Construire();
    }();
    return d;
}

// ---- Table ----

TNetGenreEtablissement::TNetGenreEtablissement(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionGenreEtablissement()),
      inscription_(HandlesGenreEtablissement, this, slot) {}

TNetGenreEtablissement::~TNetGenreEtablissement() = default;

std::unique_ptr<TNetGenreEtablissement> CreerTableGenreEtablissement(INetBaseTables& base,
                                                                     const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetGenreEtablissement>(base, slot), version);
}

std::uint32_t TNetGenreEtablissement::ReconnaitreParDefaut(EGenreEtablissementParDefaut code) {
    std::uint32_t& ident = identsParDefaut_[std::size_t(code)];
    std::uint32_t numero = 0;
    if (ident != 0 && NumeroDIdent(ident, numero)) return numero;
    ident = 0;
    TXi* xi = Handle();
    if (xi == nullptr) return 0;
    TParcoursXi p;
    xi->XiParcoursDebut(p, 0);
    const void* adresse = nullptr;
    while (xi->XiParcoursSuivantAdresse(p, adresse)) {
        const TArticleGenreEtablissement& a = *static_cast<const TArticleGenreEtablissement*>(adresse);
        if (a.Libelle.Longueur > 25) continue;
        bool dejaPris = false;
        for (std::uint32_t autre : identsParDefaut_)
            dejaPris = dejaPris || (autre != 0 && autre == a.Ident);
        if (!dejaPris && LibelleDuCode(code, a.Libelle.VersChaine())) {
            ident = a.Ident;
            return p.Numero;
        }
    }
    return 0;
}

void TNetGenreEtablissement::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    for (EGenreEtablissementParDefaut code : CodesParDefaut) {
        if (ReconnaitreParDefaut(code) != 0) continue;
        TArticleGenreEtablissement article{};
        article.Libelle = LibelleGenreEtablissementParDefaut(code);
        std::uint32_t numero = 0;
        // A refusal (another kind already holds that label, letter case aside) leaves the code
        // unassigned; the base stays usable.
        if (!CreerArticle(article, numero)) identsParDefaut_[std::size_t(code)] = article.Ident;
    }
}

std::uint32_t TNetGenreEtablissement::NumeroGenreParDefaut(EGenreEtablissementParDefaut code) const {
    const std::uint32_t ident = identsParDefaut_[std::size_t(code)];
    std::uint32_t numero = 0;
    return ident != 0 && NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetGenreEtablissement::EstParDefaut(std::uint32_t numero,
                                          const TArticleGenreEtablissement& article) const {
    for (EGenreEtablissementParDefaut code : CodesParDefaut)
        if (numero != 0 && NumeroGenreParDefaut(code) == numero) return true;
    if (article.Libelle.Longueur > 25) return false;
    const QString libelle = article.Libelle.VersChaine();
    return libelle.isEmpty() ||
           libelle == LibelleGenreEtablissementParDefaut(EGenreEtablissementParDefaut::College) ||
           libelle == LibelleGenreEtablissementParDefaut(EGenreEtablissementParDefaut::Lycee);
}

// ---- Accessors ----

void TNetGenreEtablissement::ViderArticleGenreEtablissement(TArticleGenreEtablissement& article) {
    std::memset(&article, 0, sizeof article);
}

std::uint32_t TNetGenreEtablissement::TailleArticleGenreEtablissement(std::uint32_t n) {
    return n * std::uint32_t(sizeof(TArticleGenreEtablissement));
}

bool TNetGenreEtablissement::GenreEtablissementExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetGenreEtablissement::ChercherGenreEtablissementParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetGenreEtablissement::ChercherGenreEtablissementParLibelle(const TypeChaineCourte25& libelle) {
    if (Handle() == nullptr) return false;
    ViderArticleGenreEtablissement(Courant());
    Courant().Libelle = libelle;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetGenreEtablissement::ChercherGenreEtablissementVide() {
    TypeChaineCourte25 vide{};
    return ChercherGenreEtablissementParLibelle(vide);
}

std::uint32_t TNetGenreEtablissement::NumeroGenreEtablissementVide() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherGenreEtablissementVide() ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetGenreEtablissement::IdentDeGenreEtablissement(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetGenreEtablissement::NumeroDeGenreEtablissementDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && ident != 0 && NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetGenreEtablissement::LibelleGenreCourant() {
    if (Handle() == nullptr || Courant().Libelle.Longueur > 25) return {};
    return Courant().Libelle.VersChaine();
}

QString TNetGenreEtablissement::LibelleDeGenreEtablissement(std::uint32_t numero) const {
    if (Handle() == nullptr) return {};
    TArticleGenreEtablissement a{};
    if (!LireArticle(numero, a) || a.Libelle.Longueur > 25) return {};
    return a.Libelle.VersChaine();
}

bool TNetGenreEtablissement::EstGenreEtablissementParDefaut() {
    if (Handle() == nullptr) return false;
    return EstParDefaut(Handle()->XiNumeroCourant(), Courant());
}

TProtectionsGenreEtablissement
TNetGenreEtablissement::ProtectionsGenreEtablissement(TProtectionsGenreEtablissement demandes) {
    TProtectionsGenreEtablissement r = 0;
    if ((demandes & ProtectionDefaut) && EstGenreEtablissementParDefaut()) r |= ProtectionDefaut;
    if ((demandes & ProtectionUtilise) && Handle() != nullptr) {
        const std::uint32_t genre = Handle()->XiNumeroCourant();
        TNetEtablissement* etablissements = TableDeSlot(HandlesEtablissement, Slot());
        if (genre != 0 && etablissements != nullptr &&
            etablissements->PourChaqueEtablissementDeGenre(genre, [](std::uint32_t) { return true; }))
            r |= ProtectionUtilise;
    }
    DernieresProtectionsGenreEtablissement = r;
    return r;
}

bool TNetGenreEtablissement::GenreEtablissementProtege() {
    return ProtectionsGenreEtablissement(ProtectionDefaut | ProtectionUtilise) != 0;
}

QString TNetGenreEtablissement::DumpGenreEtablissementCourant(std::uint32_t masque, const QString& complement,
                                                              int indentation) {
    QString texte = QStringLiteral("GenreEtablissement").rightJustified(indentation, u' ');
    if (masque != 0 && Handle() != nullptr) {
        texte += QStringLiteral(" :");
        if (masque & 1u) texte += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (masque & 2u) texte += QStringLiteral(" Ident = %1;").arg(Courant().Ident);
        if (masque & 4u) texte += QStringLiteral(" Libelle = '%1';").arg(LibelleGenreCourant());
    }
    if (!complement.isEmpty()) texte += u' ' + complement;
    return texte;
}

QString TNetGenreEtablissement::DumpGenreEtablissement(std::uint32_t numero, std::uint32_t masque,
                                                       const QString& complement, int indentation) {
    if (Handle() == nullptr || !Handle()->XiExiste(numero))
        return QString(std::max(indentation, 0), u' ') +
               QStringLiteral("GenreEtablissement N°%1 inconnu").arg(numero) + complement;
    XiGardeCourant garde(*Handle());
    Handle()->XiLire(numero);
    return DumpGenreEtablissementCourant(masque, complement, indentation);
}

// ---- Current base slot ----

TNetGenreEtablissement* TableGenreEtablissement() {
    return TableDeSlot(HandlesGenreEtablissement, NumeroBaseCourante());
}

bool GenreEtablissementExiste(std::uint32_t numero) {
    auto* t = TableGenreEtablissement();
    return t != nullptr && t->GenreEtablissementExiste(numero);
}
bool ChercherGenreEtablissementParIdent(std::uint32_t ident) {
    auto* t = TableGenreEtablissement();
    return t != nullptr && t->ChercherGenreEtablissementParIdent(ident);
}
bool ChercherGenreEtablissementParLibelle(const TypeChaineCourte25& libelle) {
    auto* t = TableGenreEtablissement();
    return t != nullptr && t->ChercherGenreEtablissementParLibelle(libelle);
}
bool ChercherGenreEtablissementVide() {
    auto* t = TableGenreEtablissement();
    return t != nullptr && t->ChercherGenreEtablissementVide();
}
std::uint32_t NumeroGenreEtablissementVide() {
    auto* t = TableGenreEtablissement();
    return t != nullptr ? t->NumeroGenreEtablissementVide() : 0;
}
std::uint32_t IdentDeGenreEtablissement(std::uint32_t numero) {
    auto* t = TableGenreEtablissement();
    return t != nullptr ? t->IdentDeGenreEtablissement(numero) : 0;
}
std::uint32_t NumeroDeGenreEtablissementDIdent(std::uint32_t ident) {
    auto* t = TableGenreEtablissement();
    return t != nullptr ? t->NumeroDeGenreEtablissementDIdent(ident) : 0;
}
QString LibelleGenreCourant() {
    auto* t = TableGenreEtablissement();
    return t != nullptr ? t->LibelleGenreCourant() : QString();
}
QString LibelleDeGenreEtablissement(std::uint32_t numero) {
    auto* t = TableGenreEtablissement();
    return t != nullptr ? t->LibelleDeGenreEtablissement(numero) : QString();
}
bool EstGenreEtablissementParDefaut() {
    auto* t = TableGenreEtablissement();
    return t != nullptr && t->EstGenreEtablissementParDefaut();
}
TProtectionsGenreEtablissement ProtectionsGenreEtablissement(TProtectionsGenreEtablissement demandes) {
    auto* t = TableGenreEtablissement();
    if (t == nullptr) return DernieresProtectionsGenreEtablissement = 0;
    return t->ProtectionsGenreEtablissement(demandes);
}
bool GenreEtablissementProtege() {
    auto* t = TableGenreEtablissement();
    return t != nullptr && t->GenreEtablissementProtege();
}
QString DumpGenreEtablissementCourant(std::uint32_t masque, const QString& complement, int indentation) {
    auto* t = TableGenreEtablissement();
    return t != nullptr ? t->DumpGenreEtablissementCourant(masque, complement, indentation)
                        : QStringLiteral("GenreEtablissement").rightJustified(indentation, u' ');
}
QString DumpGenreEtablissement(std::uint32_t numero, std::uint32_t masque, const QString& complement,
                               int indentation) {
    auto* t = TableGenreEtablissement();
    if (t == nullptr)
        return QString(std::max(indentation, 0), u' ') +
               QStringLiteral("GenreEtablissement N°%1 inconnu").arg(numero) + complement;
    return t->DumpGenreEtablissement(numero, masque, complement, indentation);
}
