#include "model/personnel/WinStatut.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"
#include "model/personnel/OrdresZEF_Statut.h"

#include <cstring>

THandlesTable<TNetStatut> HandlesStatut{};

TNetStatut* StatutsBaseCourante() {
    return TableDeSlot(HandlesStatut, NumeroBaseCourante());
}

TNetStatut* TableStatut(INetBaseTables& base) {
    return dynamic_cast<TNetStatut*>(base.TableXi(QStringLiteral("STATUT")));
}

namespace {} // namespace

QString CleStatutParDefaut(std::uint8_t statut) {
    if (statut == StatutDefinitif) return QStringLiteral("WinStatutDefinitif");
    if (statut == StatutProvisoire) return QStringLiteral("WinStatutProvisoire");
    return {};
}

QString LibelleStatutParDefaut(std::uint8_t statut) {
    const QString cle = CleStatutParDefaut(statut);
    return cle.isEmpty() ? QString() : Traduire(cle).left(50);
}

std::shared_ptr<const TDescriptionTable> DescriptionStatut() {
    static const auto description = [] {
        TDeclarationTable<TArticleStatut> t(QStringLiteral("STATUT"), QStringLiteral("TNetStatut"));
        t.Champ(QStringLiteral("Libelle"), &TArticleStatut::Libelle)
            .Champ(QStringLiteral("Statut"), &TArticleStatut::Statut)
            .Champ(QStringLiteral("Defaut"), &TArticleStatut::Defaut);
        const auto libelle =
            t.Cle(&TArticleStatut::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte50));
        // Index 2: the label, unique ignoring case; 3: built-in rows first, then by label; 4: built-in
        // rows first, then by kind.
        t.Index(true, {libelle});
        t.Index(false, {t.Cle(&TArticleStatut::Defaut, ComparerOctetsInverse, 1), libelle});
        t.Index(false, {t.Cle(&TArticleStatut::Defaut, ComparerOctetsInverse, 1),
                        t.Cle(&TArticleStatut::Statut, ComparerOctets, 1)});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetStatutAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 60)
            .Champ(&TArticleStatut::Ident, 0)
            .ChaineAnsi(&TArticleStatut::Libelle, 4, 50)
            .Champ(&TArticleStatut::Statut, 55)
            .Champ(&TArticleStatut::Defaut, 56);
        return t.Construire();
    }();
    return description;
}

TNetStatut::TNetStatut(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionStatut()), inscription_(HandlesStatut, this, slot) {}

TNetStatut::~TNetStatut() = default;

std::unique_ptr<TNetStatut> TNetStatut::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                   int slot) {
    return PreparerTable(std::make_unique<TNetStatut>(base, slot), version);
}

void TNetStatut::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerStatutsParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

void TNetStatut::InitialiserArticleStatut(TArticleStatut& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetStatut::StatutExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetStatut::ChercherStatutParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetStatut::ChercherStatutParLibelle(const TypeChaineCourte50& libelle) {
    Courant().Libelle = libelle;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetStatut::NumeroStatutParDefautDeGenre(std::uint8_t statut) {
    if (Handle() == nullptr) return 0;
    TArticleStatut cle{};
    cle.Defaut = true;
    cle.Statut = statut;
    return Handle()->XiNumeroCle(4, &cle);
}

bool TNetStatut::EstStatutDefinitif(std::uint32_t numero) const {
    TArticleStatut a;
    return Handle() == nullptr || !LireArticle(numero, a) || a.Statut == StatutDefinitif;
}

bool TNetStatut::EstStatutProvisoire(std::uint32_t numero) const {
    TArticleStatut a;
    return Handle() == nullptr || !LireArticle(numero, a) || a.Statut == StatutProvisoire;
}

std::uint32_t TNetStatut::IdentDeStatut(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetStatut::NumeroStatutDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetStatut::LibelleDeStatut(std::uint32_t numero) const {
    TArticleStatut a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Libelle.VersChaine() : QString();
}

QString TNetStatut::TexteStatutStatutCourant() {
    const std::uint8_t statut = Courant().Statut;
    return statut <= StatutProvisoire ? Traduire(CleStatutParDefaut(statut)) : QString();
}

QString TNetStatut::TexteDefautStatutCourant() {
    return TexteBooleenTraduit(Courant().Defaut);
}

std::uint32_t TNetStatut::UtilisationsStatut(std::uint32_t verifications) {
    std::uint32_t raisons = 0;
    const std::uint32_t numero = Handle() != nullptr ? Handle()->XiNumeroCourant() : 0;
    if (numero != 0) {
        if ((verifications & 1u) != 0 && EstStatutParDefaut()) raisons |= 1u;
        auto* profs = dynamic_cast<TNetProfesseur*>(Base().TableXi(QStringLiteral("PROFESSEUR")));
        if ((verifications & 2u) != 0 && profs != nullptr &&
            ParcourirProfesseursDeStatut(*profs, numero, [](std::uint32_t) { return true; }))
            raisons |= 2u;
    }
    utilisations_ = raisons;
    return raisons;
}

QString TNetStatut::DumpStatutCourant(TChampsDumpStatut champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Statut"), indentation);
    const TArticleStatut a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
        if (champs & 8u) s += QStringLiteral(" Statut = '%1';").arg(TexteStatutStatutCourant());
        if (champs & 16u) s += QStringLiteral(" Defaut = '%1';").arg(TexteDefautStatutCourant());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetStatut::DumpStatut(std::uint32_t numero, TChampsDumpStatut champs, const QString& suffixe,
                               int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Statut"), suffixe, indentation,
                               [&] { return DumpStatutCourant(champs, suffixe, indentation); });
}

void EnregistrerServicesStatut() {
    EnregistrerServicesTableReference({QStringLiteral("STATUT"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetStatut* st = TableStatut(b);
                                           return st != nullptr ? st->NumeroStatutDefinitifParDefaut() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetStatut* st = TableStatut(b);
                                           return st != nullptr ? st->LibelleDeStatut(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetStatut* st = TableStatut(b);
                                           return st != nullptr && st->Handle() != nullptr
                                                      ? st->DumpStatut(n, 4, {}, indentation)
                                                      : QString();
                                       }});
    TServicesTablesRessources& s = ServicesTablesRessources();
    s.NumeroStatutDeGenre = [](INetBaseTables& b, std::uint8_t genre) -> std::uint32_t {
        TNetStatut* st = TableStatut(b);
        return st != nullptr ? st->NumeroStatutParDefautDeGenre(genre) : 0;
    };
    s.CreerStatutsParDefaut = [](INetBaseTables& b) {
        TNetStatut* st = TableStatut(b);
        if (st != nullptr && st->Handle() != nullptr) TOrdreCreerStatutsParDefaut(*st, ModeFaire).Executer();
    };
}
