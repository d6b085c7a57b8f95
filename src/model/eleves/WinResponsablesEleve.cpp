#include "model/eleves/WinResponsablesEleve.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/NumerosDePlage.h"
#include "database/Verificateurs.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/OrdresZEF_ResponsablesEleve.h"
#include "model/eleves/WinResponsable.h"

#include <algorithm>
#include <cstring>

THandlesTable<TNetResponsablesEleve> HandlesResponsablesEleve{};
THandlesTable<TNetLienParente> HandlesLienParente{};

TNetResponsablesEleve* ResponsablesEleveBaseCourante() {
    return TableDeSlot(HandlesResponsablesEleve, NumeroBaseCourante());
}

TNetLienParente* LiensParenteBaseCourante() {
    return TableDeSlot(HandlesLienParente, NumeroBaseCourante());
}

TNetResponsablesEleve* TableResponsablesEleve(INetBaseTables& base) {
    return dynamic_cast<TNetResponsablesEleve*>(base.TableXi(QStringLiteral("RESPONSABLESELEVE")));
}

TNetLienParente* TableLienParente(INetBaseTables& base) {
    return dynamic_cast<TNetLienParente*>(base.TableXi(QStringLiteral("LIENPARENTE")));
}

// ---- Declarations ----

std::shared_ptr<const TDescriptionTable> DescriptionResponsablesEleve() {
    static const auto description = [] {
        using A = TArticleResponsablesEleve;
        TDeclarationTable<A> t(QStringLiteral("RESPONSABLESELEVE"), QStringLiteral("TNetResponsablesEleve"));
        TOptionsReference obligatoire;
        obligatoire.Obligatoire = true;
        t.Champ(QStringLiteral("NumeroEREGEP"), &A::NumeroEREGEP)
            .Reference(QStringLiteral("Responsable1"), &A::Responsable1, QStringLiteral("RESPONSABLE"))
            .Reference(QStringLiteral("LienParente1"), &A::LienParente1, QStringLiteral("LIENPARENTE"))
            .Champ(QStringLiteral("Responsable1Convoque"), &A::Responsable1Convoque)
            .Reference(QStringLiteral("Responsable2"), &A::Responsable2, QStringLiteral("RESPONSABLE"))
            .Reference(QStringLiteral("LienParente2"), &A::LienParente2, QStringLiteral("LIENPARENTE"))
            .Champ(QStringLiteral("Responsable2Convoque"), &A::Responsable2Convoque)
            .Reference(QStringLiteral("Eleve"), &A::Eleve, QStringLiteral("ELEVE"), obligatoire)
            .Champ(QStringLiteral("RencontresSeparees"), &A::RencontresSeparees);
        t.Index(true, {t.Cle(&A::Eleve)});
        t.Index(false, {t.Cle(&A::Responsable1)});
        t.Index(false, {t.Cle(&A::Responsable2)});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetResponsablesEleveAvant1400"), VersionInferieureA(14, 0, 0, 0, 1),
                       44)
            .Champ(&A::Ident, 0)
            .Champ(&A::NumeroEREGEP, 4)
            .Champ(&A::Responsable1, 20)
            .Champ(&A::Responsable1Convoque, 24)
            .Champ(&A::Responsable2, 28)
            .Champ(&A::Responsable2Convoque, 32)
            .Champ(&A::Eleve, 36)
            .Champ(&A::RencontresSeparees, 40);
        t.FormatAncien(QStringLiteral("TNetResponsablesEleveAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       40)
            .Champ(&A::Ident, 0)
            .Champ(&A::NumeroEREGEP, 4)
            .Champ(&A::Responsable1, 8)
            .Champ(&A::LienParente1, 12)
            .Champ(&A::Responsable1Convoque, 16)
            .Champ(&A::Responsable2, 20)
            .Champ(&A::LienParente2, 24)
            .Champ(&A::Responsable2Convoque, 28)
            .Champ(&A::Eleve, 32)
            .Champ(&A::RencontresSeparees, 36);
        for (int champ = 1; champ <= 6; ++champ)
            t.Verificateur<TVerificateurResponsablesEleve>(champ);
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TDescriptionTable> DescriptionLienParente() {
    static const auto description = [] {
        using A = TArticleLienParente;
        TDeclarationTable<A> t(QStringLiteral("LIENPARENTE"), QStringLiteral("TNetLienParente"));
        t.Champ(QStringLiteral("LibelleLong"), &A::LibelleLong)
            .Champ(QStringLiteral("LibelleCourt"), &A::LibelleCourt)
            .Champ(QStringLiteral("CodeGEP"), &A::CodeGEP);
        t.Index(true, {t.Cle(&A::LibelleLong, ComparerChainesCourtes, sizeof(TypeChaineCourte<40>))});
        t.Index(false, {t.Cle(&A::CodeGEP, ComparerChainesCourtes, sizeof(TypeChaineCourte<1>))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetLienParenteAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 60)
            .Champ(&A::Ident, 0)
            .ChaineAnsi(&A::LibelleLong, 4, 40)
            .ChaineAnsi(&A::LibelleCourt, 45, 10)
            .ChaineAnsi(&A::CodeGEP, 56, 1);
        return t.Construire();
    }();
    return description;
}

// ---- Links ----

TNetResponsablesEleve::TNetResponsablesEleve(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionResponsablesEleve()),
      inscription_(HandlesResponsablesEleve, this, slot) {}

TNetResponsablesEleve::~TNetResponsablesEleve() = default;

std::unique_ptr<TNetResponsablesEleve>
TNetResponsablesEleve::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetResponsablesEleve>(base, slot), version);
}

void TNetResponsablesEleve::InitialiserArticleResponsablesEleve(TArticleResponsablesEleve& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetResponsablesEleve::LienExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetResponsablesEleve::ChercherLienParEleve(std::uint32_t eleve) {
    if (Handle() == nullptr) return false;
    Courant().Eleve = eleve;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetResponsablesEleve::NumeroEtLienDEleve(std::uint32_t eleve,
                                                        TArticleResponsablesEleve& article) {
    InitialiserArticleResponsablesEleve(article);
    if (Handle() == nullptr) return 0;
    TArticleResponsablesEleve cle{};
    cle.Eleve = eleve;
    const std::vector<std::uint32_t> numeros = Handle()->XiListerNumerosCle(2, &cle);
    if (numeros.empty() || !LireArticle(numeros.front(), article)) return 0;
    return numeros.front();
}

int TNetResponsablesEleve::ListerLiensDeResponsable(std::vector<std::uint32_t>& tableau,
                                                    std::uint32_t responsable) {
    tableau.clear();
    if (Handle() == nullptr || responsable == 0) return 0;
    TArticleResponsablesEleve cle{};
    cle.Responsable1 = responsable;
    cle.Responsable2 = responsable;
    tableau = Handle()->XiListerNumerosCle(3, &cle);
    for (std::uint32_t n : Handle()->XiListerNumerosCle(4, &cle))
        if (std::find(tableau.begin(), tableau.end(), n) == tableau.end()) tableau.push_back(n);
    return int(tableau.size());
}

int TNetResponsablesEleve::ListerLiensDEleve(std::vector<std::uint32_t>& tableau, std::uint32_t eleve) {
    tableau.clear();
    TArticleResponsablesEleve a;
    if (const std::uint32_t n = NumeroEtLienDEleve(eleve, a)) tableau.push_back(n);
    return int(tableau.size());
}

int TNetResponsablesEleve::ListerLiensDeLienParente(int rang, std::vector<std::uint32_t>& tableau,
                                                    std::uint32_t lienParente) {
    tableau.clear();
    if (Handle() == nullptr || lienParente == 0) return 0;
    for (std::uint32_t n : Handle()->XiListerNumeros(0)) {
        const TArticleResponsablesEleve& a = Article(n);
        if (((rang == 0 || rang == 1) && a.LienParente1 == lienParente) ||
            ((rang == 0 || rang == 2) && a.LienParente2 == lienParente))
            tableau.push_back(n);
    }
    return int(tableau.size());
}

std::vector<std::uint32_t> TNetResponsablesEleve::ElevesDeResponsable(std::uint32_t responsable) {
    std::vector<std::uint32_t> liens, eleves;
    ListerLiensDeResponsable(liens, responsable);
    for (std::uint32_t n : liens)
        eleves.push_back(Article(n).Eleve);
    std::sort(eleves.begin(), eleves.end());
    eleves.erase(std::unique(eleves.begin(), eleves.end()), eleves.end());
    return eleves;
}

int TNetResponsablesEleve::NombreDeRencontresDEleve(std::uint32_t eleve) {
    TArticleResponsablesEleve a;
    if (NumeroEtLienDEleve(eleve, a) == 0) return 0;
    if (a.Responsable1 == 0 && a.Responsable2 == 0) return 0;
    return a.Responsable1 != 0 && a.Responsable2 != 0 && a.RencontresSeparees ? 2 : 1;
}

int TNetResponsablesEleve::RangDeResponsableDEleve(std::uint32_t responsable, std::uint32_t eleve) {
    TArticleResponsablesEleve a;
    if (responsable == 0 || NumeroEtLienDEleve(eleve, a) == 0) return 0;
    if (a.Responsable1 == responsable) return 1;
    return a.Responsable2 == responsable ? 2 : 0;
}

bool TNetResponsablesEleve::ChercherLienDEleveCourant() {
    const std::uint32_t eleve = NumeroCourantDeTable(Base(), QStringLiteral("ELEVE"));
    return eleve != 0 && ChercherLienParEleve(eleve);
}

bool TNetResponsablesEleve::LireLienDEleve(std::uint32_t eleve, TArticleResponsablesEleve& article) {
    return NumeroEtLienDEleve(eleve, article) != 0;
}

bool TNetResponsablesEleve::Responsable1ConvoqueDEleve(std::uint32_t eleve) {
    TArticleResponsablesEleve a;
    return LireLienDEleve(eleve, a) && a.Responsable1Convoque;
}

bool TNetResponsablesEleve::Responsable2ConvoqueDEleve(std::uint32_t eleve) {
    TArticleResponsablesEleve a;
    return LireLienDEleve(eleve, a) && a.Responsable2Convoque;
}

bool TNetResponsablesEleve::RencontresSepareesDEleve(std::uint32_t eleve) {
    TArticleResponsablesEleve a;
    return LireLienDEleve(eleve, a) && a.RencontresSeparees;
}

bool TNetResponsablesEleve::EstResponsable1DuLienCourant(std::uint32_t responsable) {
    return Handle() != nullptr && Handle()->XiNumeroCourant() != 0 && Courant().Responsable1 == responsable;
}

int TNetResponsablesEleve::RangDeResponsableCourant() {
    const std::uint32_t responsable = NumeroCourantDeTable(Base(), QStringLiteral("RESPONSABLE"));
    if (Handle() == nullptr || Handle()->XiNumeroCourant() == 0 || responsable == 0) return 0;
    if (Courant().Responsable1 == responsable) return 1;
    return Courant().Responsable2 == responsable ? 2 : 0;
}

int TNetResponsablesEleve::NombreDeRencontresDEleveCourant() {
    const std::uint32_t eleve = NumeroCourantDeTable(Base(), QStringLiteral("ELEVE"));
    return eleve != 0 ? NombreDeRencontresDEleve(eleve) : 0;
}

bool TNetResponsablesEleve::PourChaqueLienDEleve(std::uint32_t eleve, const TAction& action) {
    std::vector<std::uint32_t> liens;
    ListerLiensDEleve(liens, eleve);
    return Handle() != nullptr && ParcourirNumeros(*Handle(), liens, action);
}

bool TNetResponsablesEleve::PourChaqueLienDEleveCourant(const TAction& action) {
    const std::uint32_t eleve = NumeroCourantDeTable(Base(), QStringLiteral("ELEVE"));
    return eleve != 0 && PourChaqueLienDEleve(eleve, action);
}

bool TNetResponsablesEleve::PourChaqueLienDeResponsable(std::uint32_t responsable, const TAction& action) {
    std::vector<std::uint32_t> liens;
    ListerLiensDeResponsable(liens, responsable);
    return Handle() != nullptr && ParcourirNumeros(*Handle(), liens, action);
}

bool TNetResponsablesEleve::PourChaqueLienDeResponsableCourant(const TAction& action) {
    const std::uint32_t responsable = NumeroCourantDeTable(Base(), QStringLiteral("RESPONSABLE"));
    return responsable != 0 && PourChaqueLienDeResponsable(responsable, action);
}

bool TNetResponsablesEleve::PourChaqueEleveDeResponsable(std::uint32_t responsable, const TAction& action) {
    std::vector<std::uint32_t> liens;
    ListerLiensDeResponsable(liens, responsable);
    return ParcourirNumerosAvecReference(*this, Base().TableXi(QStringLiteral("ELEVE")),
                                         &TArticleResponsablesEleve::Eleve, liens, action);
}

bool TNetResponsablesEleve::PourChaqueEleveDeResponsableCourant(const TAction& action) {
    const std::uint32_t responsable = NumeroCourantDeTable(Base(), QStringLiteral("RESPONSABLE"));
    return responsable != 0 && PourChaqueEleveDeResponsable(responsable, action);
}

bool TNetResponsablesEleve::PourChaqueLienDeLienParente(int rang, std::uint32_t lienParente,
                                                        const TAction& action) {
    std::vector<std::uint32_t> liens;
    ListerLiensDeLienParente(rang, liens, lienParente);
    return Handle() != nullptr && ParcourirNumeros(*Handle(), liens, action);
}

namespace {

// The responsibles of the student's link that a walk of that rank visits (summoned ones only when
// asked), in the order responsible 1, responsible 2.
std::vector<std::uint32_t> ResponsablesDuLienDEleve(TNetResponsablesEleve& t, int rang, std::uint32_t eleve,
                                                    bool convoquesSeulement) {
    std::vector<std::uint32_t> responsables;
    TArticleResponsablesEleve a;
    if (!t.LireLienDEleve(eleve, a)) return responsables;
    if ((rang == 1 || rang == 3) && a.Responsable1 != 0 && (!convoquesSeulement || a.Responsable1Convoque))
        responsables.push_back(a.Responsable1);
    if ((rang == 2 || rang == 3) && a.Responsable2 != 0 && (!convoquesSeulement || a.Responsable2Convoque))
        responsables.push_back(a.Responsable2);
    return responsables;
}

bool ParcourirResponsablesDuLien(TNetResponsablesEleve& t, const std::vector<std::uint32_t>& responsables,
                                 const std::function<bool()>& action) {
    TNetXi* table = t.Base().TableXi(QStringLiteral("RESPONSABLE"));
    return table != nullptr && table->Handle() != nullptr &&
           ParcourirNumeros(*table->Handle(), responsables, action);
}

} // namespace

bool TNetResponsablesEleve::PourChaqueResponsableDEleve(int rang, std::uint32_t eleve,
                                                        const TAction& action) {
    return ParcourirResponsablesDuLien(*this, ResponsablesDuLienDEleve(*this, rang, eleve, false), action);
}

bool TNetResponsablesEleve::PourChaqueResponsableDEleveCourant(int rang, const TAction& action) {
    const std::uint32_t eleve = NumeroCourantDeTable(Base(), QStringLiteral("ELEVE"));
    return eleve != 0 && PourChaqueResponsableDEleve(rang, eleve, action);
}

bool TNetResponsablesEleve::PourChaqueResponsableConvoqueDEleve(int rang, std::uint32_t eleve,
                                                                const TAction& action) {
    return ParcourirResponsablesDuLien(*this, ResponsablesDuLienDEleve(*this, rang, eleve, true), action);
}

int TNetResponsablesEleve::NombreDeResponsablesDEleve(int rang, std::uint32_t eleve) {
    int n = 0;
    PourChaqueResponsableDEleve(rang, eleve, [&n] {
        ++n;
        return false;
    });
    return n;
}

void TNetResponsablesEleve::ListerResponsablesDEleve(int rang, std::uint32_t eleve,
                                                     TypeTableauIndices& ensemble) {
    for (const std::uint32_t r : ResponsablesDuLienDEleve(*this, rang, eleve, false))
        ensemble.AjouterIndice(r);
}

void TNetResponsablesEleve::ListerResponsablesDEleveCourant(int rang, TypeTableauIndices& ensemble) {
    const std::uint32_t eleve = NumeroCourantDeTable(Base(), QStringLiteral("ELEVE"));
    if (eleve != 0) ListerResponsablesDEleve(rang, eleve, ensemble);
}

void TNetResponsablesEleve::ListerResponsablesConvoquesDEleve(int rang, std::uint32_t eleve,
                                                              TypeTableauIndices& ensemble) {
    for (const std::uint32_t r : ResponsablesDuLienDEleve(*this, rang, eleve, true))
        ensemble.AjouterIndice(r);
}

namespace {

QString TexteLienParenteDuLien(TNetResponsablesEleve& t, std::uint32_t lienParente, bool code) {
    TNetLienParente* liens = TableLienParente(t.Base());
    if (liens == nullptr || t.Handle() == nullptr || t.Handle()->XiNumeroCourant() == 0) return {};
    return code ? liens->CodeGEPDeLienParente(lienParente) : liens->LibelleLongDeLienParente(lienParente);
}

} // namespace

QString TNetResponsablesEleve::LibelleLienParente1DuLienCourant() {
    return TexteLienParenteDuLien(*this, Courant().LienParente1, false);
}

QString TNetResponsablesEleve::CodeGEPLienParente1DuLienCourant() {
    return TexteLienParenteDuLien(*this, Courant().LienParente1, true);
}

QString TNetResponsablesEleve::LibelleLienParente2DuLienCourant() {
    return TexteLienParenteDuLien(*this, Courant().LienParente2, false);
}

QString TNetResponsablesEleve::CodeGEPLienParente2DuLienCourant() {
    return TexteLienParenteDuLien(*this, Courant().LienParente2, true);
}

QString TNetResponsablesEleve::DumpResponsablesEleveCourant(std::uint32_t champs, int indentation,
                                                            const QString& suffixe, bool avecDetail,
                                                            bool enIdents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("ResponsablesEleve"), indentation);
    const TArticleResponsablesEleve a = Courant();
    const auto champ = [&](int i) { return (champs & (1u << i)) != 0; };
    const auto reference = [&](const char* table, std::uint32_t numero) -> std::uint32_t {
        if (!enIdents || numero == 0) return numero;
        TNetXi* t = Base().TableXi(QString::fromLatin1(table));
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(numero, ident) ? ident : 0;
    };
    if ((champs & 0x7Fu) != 0) {
        s += QStringLiteral(" :");
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champ(2)) s += QStringLiteral(" NumeroEREGEP = %1;").arg(a.NumeroEREGEP);
        if (champ(3)) s += QStringLiteral(" Responsable = %1;").arg(reference("RESPONSABLE", a.Responsable1));
        if (champ(4)) s += QStringLiteral(" Responsable = %1;").arg(reference("RESPONSABLE", a.Responsable2));
        if (champ(5)) s += QStringLiteral(" Eleve = %1;").arg(reference("ELEVE", a.Eleve));
        if (champ(6))
            s += QStringLiteral(" RencontresSeparees = %1;").arg(TexteBooleenTraduit(a.RencontresSeparees));
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (avecDetail) {
        const auto& dump = ServicesTablesRessources().DumpReference;
        const auto dessous = [&](const char* table, std::uint32_t numero) {
            const QString d =
                dump ? dump(Base(), QString::fromLatin1(table), numero, indentation + 2, enIdents)
                     : QString();
            if (!d.isEmpty()) s += QStringLiteral("\r\n") + d;
        };
        if (a.Responsable1 != 0) dessous("RESPONSABLE", a.Responsable1);
        if (a.Responsable2 != 0) dessous("RESPONSABLE", a.Responsable2);
        dessous("ELEVE", a.Eleve);
    }
    return s;
}

IResultat TNetResponsablesEleve::SupprimerLienEnVerification() {
    const QString dump = DumpResponsablesEleveCourant(1, 0, {}, false, false);
    return RapportSuppressionInvalide(
        dump, [&] { return OrdresResponsablesEleve(*this).Supprimer(ModeFaire)->Executer(); });
}

// ---- Kinships ----

TNetLienParente::TNetLienParente(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionLienParente()), inscription_(HandlesLienParente, this, slot) {}

TNetLienParente::~TNetLienParente() = default;

std::unique_ptr<TNetLienParente> TNetLienParente::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetLienParente>(base, slot), version);
}

bool TNetLienParente::LienParenteExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetLienParente::ChercherLienParenteParLibelle(const TypeChaineCourte<40>& libelle) {
    if (Handle() == nullptr) return false;
    Courant().LibelleLong = libelle;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetLienParente::ChercherLienParenteParCodeGEP(const TypeChaineCourte<1>& code) {
    if (Handle() == nullptr) return false;
    TArticleLienParente cle{};
    cle.CodeGEP = code;
    const std::vector<std::uint32_t> numeros = Handle()->XiListerNumerosCle(3, &cle);
    return !numeros.empty() && Handle()->XiLire(numeros.front());
}

std::uint32_t TNetLienParente::IdentDeLienParente(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetLienParente::NumeroDeLienParenteParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetLienParente::ChercherLienParenteParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

QString TNetLienParente::CodeGEPDeLienParente(std::uint32_t numero) const {
    TArticleLienParente a;
    return Handle() != nullptr && numero != 0 && LireArticle(numero, a) ? a.CodeGEP.VersChaine() : QString();
}

QString TNetLienParente::LibelleLongDeLienParente(std::uint32_t numero) const {
    TArticleLienParente a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.LibelleLong.VersChaine() : QString();
}

// ---- Responsibles of a student ----

namespace {

TArticleResponsablesEleve LienDEleveCourant(std::uint32_t eleve) {
    TArticleResponsablesEleve a;
    TNetResponsablesEleve::InitialiserArticleResponsablesEleve(a);
    if (TNetResponsablesEleve* t = ResponsablesEleveBaseCourante()) t->NumeroEtLienDEleve(eleve, a);
    return a;
}

} // namespace

std::uint32_t NumeroResponsable1DEleve(std::uint32_t Eleve) {
    return LienDEleveCourant(Eleve).Responsable1;
}

std::uint32_t NumeroResponsable2DEleve(std::uint32_t Eleve) {
    return LienDEleveCourant(Eleve).Responsable2;
}

QString LibelleResponsablesDEleve(int Genre, std::uint32_t Eleve, bool AvecDe) {
    TNetResponsable* responsables = ResponsablesBaseCourante();
    if (responsables == nullptr || responsables->Handle() == nullptr) return QString();
    const TArticleResponsablesEleve lien = LienDEleveCourant(Eleve);
    const auto texte = [&](std::uint32_t n) {
        return n != 0 && responsables->ResponsableExiste(n) ? responsables->CiviliteNomDeResponsable(n)
                                                            : QString();
    };
    const QString un = texte(lien.Responsable1), deux = texte(lien.Responsable2);
    switch (Genre) {
    case 1:
        return un;
    case 2:
        return deux;
    case 3:
        if (un.isEmpty()) return deux;
        if (deux.isEmpty()) return un;
        return un + (AvecDe ? QStringLiteral(" et de ") : QStringLiteral(" et ")) + deux;
    default:
        return QString();
    }
}

// ---- Verifiers ----

namespace {

struct TRegleVerificationLien {
    std::uint32_t TArticleResponsablesEleve::*Champ; // none: the link itself
    const char* Table;
    const char* Message;
    const char* Correction; // none: the link is deleted
};

const TRegleVerificationLien& RegleVerificationLien(int champ) {
    static const TRegleVerificationLien regles[] = {
        {&TArticleResponsablesEleve::Responsable1, "RESPONSABLE",
         "NumeroResponsable1 incorrect pour les ResponsablesEleve ",
         "Correction NumeroResponsable1 pour le ResponsablesEleve "},
        {&TArticleResponsablesEleve::Responsable2, "RESPONSABLE",
         "NumeroResponsable2 incorrect pour le ResponsablesEleve ",
         "Correction NumeroResponsable2 pour le ResponsablesEleve "},
        {&TArticleResponsablesEleve::LienParente1, "LIENPARENTE",
         "NumeroLienParente1 incorrect pour les ResponsablesEleve ",
         "Correction NumeroLienParente1 pour le ResponsablesEleve "},
        {&TArticleResponsablesEleve::LienParente2, "LIENPARENTE",
         "NumeroLienParente2 incorrect pour le ResponsablesEleve ",
         "Correction NumeroLienParente2 pour le ResponsablesEleve "},
        {nullptr, nullptr, "NumeroResponsable1 et NumeroResponsable2  incorrects pour le ResponsablesEleve ",
         nullptr},
        {&TArticleResponsablesEleve::Eleve, "ELEVE", "NumeroEleve incorrect pour le ResponsablesEleve ",
         nullptr},
    };
    return regles[champ - 1];
}

QString DumpNumeroLien(TNetResponsablesEleve& t) {
    return t.DumpResponsablesEleveCourant(1, 0, {}, false, false);
}

} // namespace

IResultat TVerificateurResponsablesEleve::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetResponsablesEleve&>(*Table());
    TArticleResponsablesEleve a;
    // An earlier repair may have deleted the link.
    if (!t.LireArticle(t.Handle()->XiNumeroCourant(), a)) return {};
    const TRegleVerificationLien& regle = RegleVerificationLien(champ_);
    bool faute = false;
    if (regle.Champ == nullptr) {
        faute = a.Responsable1 == 0 && a.Responsable2 == 0;
    } else {
        const std::uint32_t n = a.*regle.Champ;
        const bool zeroAdmis = regle.Correction != nullptr;
        faute = !(n == 0 && zeroAdmis) && !ArticleVivant(t.Base(), QString::fromLatin1(regle.Table), n);
    }
    if (!faute) return {};
    return std::make_shared<TErreur>(QString::fromLatin1(regle.Message) + DumpNumeroLien(t));
}

IResultat TVerificateurResponsablesEleve::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetResponsablesEleve&>(*Table());
    const TRegleVerificationLien& regle = RegleVerificationLien(champ_);
    if (regle.Correction == nullptr || options.NombreCorrections != 1) {
        options.Arret = true;
        return t.SupprimerLienEnVerification();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumeroLien(t);
    const IResultat r =
        OrdresResponsablesEleve(t).Modifier(regle.Champ, std::uint32_t(0), ModeFaire)->Executer();
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(QStringLiteral("Correction impossible : ") +
                                           QString::fromLatin1(regle.Correction) + dump);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(QString::fromLatin1(regle.Correction) + dump);
}

// ---- Services ----

void EnregistrerServicesResponsablesEleve() {
    // A kinship is the one of the same label; a link the one of the same student (its references,
    // when one has no translation, refuse it).
    DefinirReglesFusion(QStringLiteral("LIENPARENTE"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    DefinirReglesFusion(QStringLiteral("RESPONSABLESELEVE"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    EnregistrerServicesTableReference({QStringLiteral("LIENPARENTE"),
                                       [](INetBaseTables&) -> std::uint32_t { return 0; },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetLienParente* t = TableLienParente(b);
                                           return t != nullptr ? t->LibelleLongDeLienParente(n) : QString();
                                       },
                                       {}});
}
