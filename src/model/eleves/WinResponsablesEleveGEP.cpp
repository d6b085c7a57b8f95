#include "model/eleves/WinResponsablesEleveGEP.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/Verificateurs.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/OrdresZEF_ResponsablesEleveGEP.h"

#include <cstring>

THandlesTable<TNetResponsablesEleveGEP> HandlesResponsablesEleveGEP{};

TNetResponsablesEleveGEP* ResponsablesElevesGEPBaseCourante() {
    return TableDeSlot(HandlesResponsablesEleveGEP, NumeroBaseCourante());
}

TNetResponsablesEleveGEP* TableResponsablesEleveGEP(INetBaseTables& base) {
    return dynamic_cast<TNetResponsablesEleveGEP*>(base.TableXi(QStringLiteral("RESPONSABLESELEVEGEP")));
}

namespace {

bool Prete(const TNetResponsablesEleveGEP* t) {
    return t != nullptr && t->Handle() != nullptr;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionResponsablesEleveGEP() {
    static const auto description = [] {
        TDeclarationTable<TArticleResponsablesEleveGEP> t(QStringLiteral("RESPONSABLESELEVEGEP"),
                                                          QStringLiteral("TNetResponsablesEleveGEP"));
        t.Champ(QStringLiteral("NumeroEREGEP"), &TArticleResponsablesEleveGEP::NumeroEREGEP)
            .Reference(QStringLiteral("ResponsableGEP1"), &TArticleResponsablesEleveGEP::ResponsableGEP1,
                       QStringLiteral("RESPONSABLEGEP"))
            .Reference(QStringLiteral("ResponsableGEP2"), &TArticleResponsablesEleveGEP::ResponsableGEP2,
                       QStringLiteral("RESPONSABLEGEP"))
            .Reference(QStringLiteral("LienParente1"), &TArticleResponsablesEleveGEP::LienParente1,
                       QStringLiteral("LIENPARENTE"))
            .Reference(QStringLiteral("LienParente2"), &TArticleResponsablesEleveGEP::LienParente2,
                       QStringLiteral("LIENPARENTE"));
        // Index 2: one record per ERE number (compared as unsigned).
        t.Index(true, {t.Cle(&TArticleResponsablesEleveGEP::NumeroEREGEP, ComparerCardinal)});
        t.Index(false, {t.Cle(&TArticleResponsablesEleveGEP::ResponsableGEP1)});
        t.Index(false, {t.Cle(&TArticleResponsablesEleveGEP::ResponsableGEP2)});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetResponsablesEleveGEPAvant1400"),
                       VersionInferieureA(14, 0, 0, 0, 1), 16)
            .Champ(&TArticleResponsablesEleveGEP::Ident, 0)
            .Champ(&TArticleResponsablesEleveGEP::NumeroEREGEP, 4)
            .Champ(&TArticleResponsablesEleveGEP::ResponsableGEP1, 8)
            .Champ(&TArticleResponsablesEleveGEP::ResponsableGEP2, 12);
        t.FormatAncien(QStringLiteral("TNetResponsablesEleveGEPAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 24)
            .Champ(&TArticleResponsablesEleveGEP::Ident, 0)
            .Champ(&TArticleResponsablesEleveGEP::NumeroEREGEP, 4)
            .Champ(&TArticleResponsablesEleveGEP::ResponsableGEP1, 8)
            .Champ(&TArticleResponsablesEleveGEP::ResponsableGEP2, 12)
            .Champ(&TArticleResponsablesEleveGEP::LienParente1, 16)
            .Champ(&TArticleResponsablesEleveGEP::LienParente2, 20);
        t.Verificateur<TVerificateurResponsableGEP1DeResponsablesEleveGEP>()
            .Verificateur<TVerificateurResponsableGEP2DeResponsablesEleveGEP>()
            .Verificateur<TVerificateurLienParente1DeResponsablesEleveGEP>()
            .Verificateur<TVerificateurLienParente2DeResponsablesEleveGEP>();
        return t.Construire();
    }();
    return description;
}

TNetResponsablesEleveGEP::TNetResponsablesEleveGEP(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionResponsablesEleveGEP()),
      inscription_(HandlesResponsablesEleveGEP, this, slot) {}

TNetResponsablesEleveGEP::~TNetResponsablesEleveGEP() = default;

std::unique_ptr<TNetResponsablesEleveGEP>
TNetResponsablesEleveGEP::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetResponsablesEleveGEP>(base, slot), version);
}

void TNetResponsablesEleveGEP::InitialiserArticleResponsablesEleveGEP(TArticleResponsablesEleveGEP& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.ResponsableGEP1 = NumeroResponsableGEP1ParDefaut();
    article.ResponsableGEP2 = NumeroResponsableGEP2ParDefaut();
}

bool TNetResponsablesEleveGEP::ChercherResponsablesEleveGEPParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetResponsablesEleveGEP::ChercherResponsablesEleveGEPParNumeroERE(std::int32_t numeroEREGEP) {
    std::memset(static_cast<void*>(&Courant()), 0, sizeof(TArticleResponsablesEleveGEP));
    Courant().NumeroEREGEP = numeroEREGEP;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetResponsablesEleveGEP::IdentDeResponsablesEleveGEP(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetResponsablesEleveGEP::NumeroDeResponsablesEleveGEPParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetResponsablesEleveGEP::ResponsablesEleveGEPExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetResponsablesEleveGEP::PourChaqueResponsablesEleveGEP(int numIndex, const TAction& action) {
    return Handle() != nullptr && Handle()->XiPourChaque(numIndex, action, {}, true);
}

bool TNetResponsablesEleveGEP::PourChaqueResponsablesEleveGEPDeResponsableGEP1(std::uint32_t responsableGEP,
                                                                               const TAction& action) {
    return Handle() != nullptr &&
           Handle()->XiPourChaque(
               3, action, [this, responsableGEP] { return Courant().ResponsableGEP1 == responsableGEP; },
               true);
}

bool TNetResponsablesEleveGEP::PourChaqueResponsablesEleveGEPDeResponsableGEP2(std::uint32_t responsableGEP,
                                                                               const TAction& action) {
    return Handle() != nullptr &&
           Handle()->XiPourChaque(
               4, action, [this, responsableGEP] { return Courant().ResponsableGEP2 == responsableGEP; },
               true);
}

bool TNetResponsablesEleveGEP::PourChaqueResponsablesEleveGEPDeLienParente(int quel,
                                                                           std::uint32_t lienParente,
                                                                           const TAction& action) {
    if (Handle() == nullptr) return false;
    return Handle()->XiPourChaque(
        0, action,
        [this, quel, lienParente] {
            const TArticleResponsablesEleveGEP& a = Courant();
            return ((quel == 0 || quel == 1) && a.LienParente1 == lienParente) ||
                   ((quel == 0 || quel == 2) && a.LienParente2 == lienParente);
        },
        true);
}

namespace {

int Remplir(TNetResponsablesEleveGEP& t, std::vector<std::uint32_t>& tableau,
            const std::function<bool(const TNetResponsablesEleveGEP::TAction&)>& parcours) {
    tableau.clear();
    parcours([&] {
        tableau.push_back(t.Handle()->XiNumeroCourant());
        return false;
    });
    return int(tableau.size());
}

} // namespace

int TNetResponsablesEleveGEP::ListerResponsablesElevesGEPDeResponsableGEP1(
    std::vector<std::uint32_t>& tableau, std::uint32_t responsableGEP) {
    return Remplir(*this, tableau, [&](const TAction& a) {
        return PourChaqueResponsablesEleveGEPDeResponsableGEP1(responsableGEP, a);
    });
}

int TNetResponsablesEleveGEP::ListerResponsablesElevesGEPDeResponsableGEP2(
    std::vector<std::uint32_t>& tableau, std::uint32_t responsableGEP) {
    return Remplir(*this, tableau, [&](const TAction& a) {
        return PourChaqueResponsablesEleveGEPDeResponsableGEP2(responsableGEP, a);
    });
}

int TNetResponsablesEleveGEP::ListerResponsablesElevesGEPDeLienParente(int quel,
                                                                       std::vector<std::uint32_t>& tableau,
                                                                       std::uint32_t lienParente) {
    return Remplir(*this, tableau, [&](const TAction& a) {
        return PourChaqueResponsablesEleveGEPDeLienParente(quel, lienParente, a);
    });
}

QString TNetResponsablesEleveGEP::DumpResponsablesEleveGEPCourant(TChampsDumpResponsablesEleveGEP champs,
                                                                  const QString& suffixe, int indentation,
                                                                  bool detail, bool avecIdents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("ResponsablesEleveGEP"), indentation);
    const TArticleResponsablesEleveGEP a = Courant();
    const auto champ = [&](int i) { return (champs & (1u << i)) != 0; };
    const auto reference = [&](std::uint32_t numero) -> std::uint32_t {
        if (!avecIdents || numero == 0) return numero;
        TNetXi* t = Base().TableXi(QStringLiteral("RESPONSABLEGEP"));
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(numero, ident) ? ident : 0;
    };
    if ((champs & 0x1Fu) != 0) {
        s += QStringLiteral(" :");
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champ(2)) s += QStringLiteral(" NumeroEREGEP = %1;").arg(a.NumeroEREGEP);
        if (champ(3)) s += QStringLiteral(" ResponsableGEP1 = %1;").arg(reference(a.ResponsableGEP1));
        if (champ(4)) s += QStringLiteral(" ResponsableGEP2 = %1;").arg(reference(a.ResponsableGEP2));
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (detail) {
        const auto& dump = ServicesTablesRessources().DumpReference;
        for (int i : {3, 4}) {
            const std::uint32_t r = i == 3 ? a.ResponsableGEP1 : a.ResponsableGEP2;
            if (champ(i) && r != 0 && dump)
                s += QStringLiteral("\r\n") +
                     dump(Base(), QStringLiteral("RESPONSABLEGEP"), r, indentation + 2, avecIdents);
        }
    }
    return s;
}

QString TNetResponsablesEleveGEP::DumpResponsablesEleveGEP(std::uint32_t numero,
                                                           TChampsDumpResponsablesEleveGEP champs,
                                                           const QString& suffixe, int indentation,
                                                           bool detail, bool avecIdents) {
    return DumpArticleDeNumero(
        *Handle(), numero, QStringLiteral("ResponsablesEleveGEP"), suffixe, indentation,
        [&] { return DumpResponsablesEleveGEPCourant(champs, suffixe, indentation, detail, avecIdents); });
}

IResultat TNetResponsablesEleveGEP::SupprimerResponsablesEleveGEPCourantAvecTrace() {
    const QString dump = DumpResponsablesEleveGEPCourant(1, {}, 0, false, false);
    return RapportSuppressionInvalide(
        dump, [&] { return OrdresResponsablesEleveGEP(*this).Supprimer(ModeFaire)->Executer(); });
}

// ---- Lookups of the current base slot ----

bool ResponsablesEleveGEPExiste(std::uint32_t Numero) {
    const TNetResponsablesEleveGEP* t = ResponsablesElevesGEPBaseCourante();
    return Prete(t) && t->ResponsablesEleveGEPExiste(Numero);
}

std::uint32_t IdentDeResponsablesEleveGEP(std::uint32_t Numero) {
    const TNetResponsablesEleveGEP* t = ResponsablesElevesGEPBaseCourante();
    return Prete(t) ? t->IdentDeResponsablesEleveGEP(Numero) : 0;
}

std::uint32_t NumeroDeResponsablesEleveGEPParIdent(std::uint32_t Ident) {
    const TNetResponsablesEleveGEP* t = ResponsablesElevesGEPBaseCourante();
    return Prete(t) ? t->NumeroDeResponsablesEleveGEPParIdent(Ident) : 0;
}

// ---- Verifiers ----

namespace {

struct TRegleReferenceResponsablesEleveGEP {
    std::uint32_t TArticleResponsablesEleveGEP::*Champ;
    const char* Table;
    const char* Nom; // in the messages
};

const TRegleReferenceResponsablesEleveGEP& RegleDeResponsablesEleveGEP(int champ) {
    static const TRegleReferenceResponsablesEleveGEP regles[] = {
        {&TArticleResponsablesEleveGEP::ResponsableGEP1, "RESPONSABLEGEP", "NumeroResponsableGEP1"},
        {&TArticleResponsablesEleveGEP::ResponsableGEP2, "RESPONSABLEGEP", "NumeroResponsableGEP2"},
        {&TArticleResponsablesEleveGEP::LienParente1, "LIENPARENTE", "NumeroLienParente1"},
        {&TArticleResponsablesEleveGEP::LienParente2, "LIENPARENTE", "NumeroLienParente2"},
    };
    return regles[champ - 1];
}

QString DumpNumero(TNetResponsablesEleveGEP& t) {
    return t.DumpResponsablesEleveGEPCourant(1, {}, 0, false, false);
}

} // namespace

IResultat TVerificateurReferenceResponsablesEleveGEP::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetResponsablesEleveGEP&>(*Table());
    const TRegleReferenceResponsablesEleveGEP& regle = RegleDeResponsablesEleveGEP(champ_);
    const std::uint32_t n = t.Courant().*regle.Champ;
    if (n == 0 || ArticleVivant(t.Base(), QString::fromLatin1(regle.Table), n)) return {};
    return std::make_shared<TErreur>(QString::fromLatin1(regle.Nom) +
                                     QStringLiteral(" incorrect pour le ResponsablesEleveGEP ") +
                                     DumpNumero(t));
}

IResultat TVerificateurReferenceResponsablesEleveGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetResponsablesEleveGEP&>(*Table());
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.SupprimerResponsablesEleveGEPCourantAvecTrace();
    }
    const TRegleReferenceResponsablesEleveGEP& regle = RegleDeResponsablesEleveGEP(champ_);
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumero(t);
    const QString texte = QStringLiteral("Correction ") + QString::fromLatin1(regle.Nom) +
                          QStringLiteral(" pour le ResponsablesEleveGEP ");
    // Every default of these references is 0 (none).
    const IResultat r =
        OrdresResponsablesEleveGEP(t).Modifier(regle.Champ, std::uint32_t(0), ModeFaire)->Executer();
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        // A refused repair is reported as such, never as a correction.
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(QStringLiteral("Correction impossible : ") + texte + dump);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(texte + dump);
}

// ---- Services ----

void EnregistrerReglesDependantsResponsablesEleveGEP() {
    // The links lose a deleted responsible: second responsibles first, then first ones.
    const auto regles = [](TNetTableEntite<TArticleResponsablesEleveGEP>&) {
        return ReglesOrdresResponsablesEleveGEP();
    };
    EnregistrerRegleDependants(
        QStringLiteral("RESPONSABLEGEP"),
        RegleChampReference<TArticleResponsablesEleveGEP>(QStringLiteral("RESPONSABLESELEVEGEP"),
                                                          &TArticleResponsablesEleveGEP::ResponsableGEP2,
                                                          regles, EActionDependants::Reinitialiser, 0));
    EnregistrerRegleDependants(
        QStringLiteral("RESPONSABLEGEP"),
        RegleChampReference<TArticleResponsablesEleveGEP>(QStringLiteral("RESPONSABLESELEVEGEP"),
                                                          &TArticleResponsablesEleveGEP::ResponsableGEP1,
                                                          regles, EActionDependants::Reinitialiser, 1));
}

void EnregistrerServicesResponsablesEleveGEP() {
    EnregistrerReglesDependantsResponsablesEleveGEP();
    // Merged by their ERE number, which is not translated; a record whose references have no
    // translation is refused (and reported).
    DefinirReglesFusion(QStringLiteral("RESPONSABLESELEVEGEP"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    EnregistrerServicesTableReference(
        {QStringLiteral("RESPONSABLESELEVEGEP"),
         [](INetBaseTables&) -> std::uint32_t { return NumeroResponsablesEleveGEPParDefaut(); },
         {},
         [](INetBaseTables& b, std::uint32_t n, int indentation, bool idents) {
             TNetResponsablesEleveGEP* t = TableResponsablesEleveGEP(b);
             return Prete(t) ? t->DumpResponsablesEleveGEP(n, 1u << 2, {}, indentation, false, idents)
                             : QString();
         }});
}
