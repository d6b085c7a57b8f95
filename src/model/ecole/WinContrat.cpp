#include "model/ecole/WinContrat.h"
#include "database/BasesOuvertes.h"

#include "model/ecole/OrdresZEF_Contrat.h"

#include <cstring>

THandlesTable<TNetContrat> HandlesContrat{};

TNetContrat* ContratsBaseCourante() {
    return TableDeSlot(HandlesContrat, NumeroBaseCourante());
}

std::shared_ptr<const TDescriptionTable> DescriptionContrat() {
    static const auto description = [] {
        using R = TArticleContrat;
        TDeclarationTable<R> t(QStringLiteral("CONTRAT"), QStringLiteral("TNetContrat"));
        t.Champ(QStringLiteral("Code"), &R::Code)
            .Champ(QStringLiteral("CodeGestion"), &R::CodeGestion)
            .Champ(QStringLiteral("LabelCourt"), &R::LabelCourt)
            .Champ(QStringLiteral("LabelLong"), &R::LabelLong);
        // Index 2: the code, unique ignoring case (so one default contract at most).
        t.Index(true, {t.Cle(&R::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte1))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetContratAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 64)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Code, 4, 1)
            .ChaineAnsi(&R::CodeGestion, 6, 2)
            .ChaineAnsi(&R::LabelCourt, 9, 10)
            .ChaineAnsi(&R::LabelLong, 20, 40);
        return t.Construire();
    }();
    return description;
}

TNetContrat::TNetContrat(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionContrat()), inscription_(HandlesContrat, this, slot) {}

TNetContrat::~TNetContrat() = default;

std::unique_ptr<TNetContrat> TNetContrat::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                     int slot) {
    return PreparerTable(std::make_unique<TNetContrat>(base, slot), version);
}

void TNetContrat::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerContratsParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

void TNetContrat::InitialiserArticleContrat(TArticleContrat& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetContrat::ChercherContratParDefaut() {
    return ChercherContratParCode(TypeChaineCourte1{});
}

bool TNetContrat::ChercherContratParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetContrat::ChercherContratParCode(const TypeChaineCourte1& code) {
    Courant().Code = code;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetContrat::NumeroDeContratParDefaut() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherContratParDefaut() ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetContrat::IdentDeContrat(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetContrat::NumeroDeContratParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetContrat::ContratExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

QString TNetContrat::CodeDeContrat(std::uint32_t numero) const {
    TArticleContrat a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Code.VersChaine() : QString();
}

QString TNetContrat::LibelleContratCourant() {
    for (const QString& s : {LabelLongContratCourant(), LabelCourtContratCourant(),
                             CodeGestionContratCourant(), CodeContratCourant()})
        if (!s.isEmpty()) return s;
    return {};
}

QString TNetContrat::LibelleDeContrat(std::uint32_t numero) {
    if (Handle() == nullptr) return {};
    XiGardeCourant garde(*Handle());
    return Handle()->XiLire(numero) ? LibelleContratCourant() : QString();
}

QString TNetContrat::DumpContratCourant(TChampsDumpContrat champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Contrat"), indentation);
    const TArticleContrat a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        const auto champ = [&](int i) { return (champs & (1u << i)) != 0; };
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champ(2)) s += QStringLiteral(" Code = '%1';").arg(a.Code.VersChaine());
        if (champ(3)) s += QStringLiteral(" CodeGestion = '%1';").arg(a.CodeGestion.VersChaine());
        if (champ(4)) s += QStringLiteral(" LabelCourt = '%1';").arg(a.LabelCourt.VersChaine());
        if (champ(5)) s += QStringLiteral(" LabelLong = '%1';").arg(a.LabelLong.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetContrat::DumpContrat(std::uint32_t numero, TChampsDumpContrat champs, const QString& suffixe,
                                 int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Contrat"), suffixe, indentation,
                               [&] { return DumpContratCourant(champs, suffixe, indentation); });
}
