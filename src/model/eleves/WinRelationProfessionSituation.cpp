#include "model/eleves/WinRelationProfessionSituation.h"

#include "core/ResultatParCode.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "database/Verificateurs.h"
#include "model/ecole/EnveloppesOrdres.h"

THandlesTable<TNetRelationProfessionSituation> HandlesRelationProfessionSituation{};

TNetRelationProfessionSituation* TableRelationProfessionSituation(INetBaseTables& base) {
    return dynamic_cast<TNetRelationProfessionSituation*>(
        base.TableXi(QStringLiteral("RELATIONPROFESSIONSITUATION")));
}

namespace {

constexpr std::int32_t CodeProfessionInexistantePaire = 69;
constexpr std::int32_t CodeSituationInexistantePaire = 68;

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationProfessionSituation() {
    static const auto regles = [] {
        using A = TArticleRelationProfessionSituation;
        TDeclarationReglesOrdres<A> d(ModuleRelationProfessionSituation);
        d.VerifierCreation([](TNetTableEntite<A>& t, const A& a) {
            if (!ArticleVivant(t.Base(), QStringLiteral("PROFESSION"), a.Profession))
                DeclencherErreurParCode(CodeProfessionInexistantePaire, std::int32_t(a.Profession));
            if (!ArticleVivant(t.Base(), QStringLiteral("SITUATION"), a.Situation))
                DeclencherErreurParCode(CodeSituationInexistantePaire, std::int32_t(a.Situation));
        });
        return d.Construire();
    }();
    return regles;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationProfessionSituation() {
    static const auto description = [] {
        using A = TArticleRelationProfessionSituation;
        TDeclarationTable<A> t(QStringLiteral("RELATIONPROFESSIONSITUATION"),
                               QStringLiteral("TNetRelationProfessionSituation"));
        TOptionsReference obligatoire;
        obligatoire.Obligatoire = true;
        t.Reference(QStringLiteral("Profession"), &A::Profession, QStringLiteral("PROFESSION"), obligatoire)
            .Reference(QStringLiteral("Situation"), &A::Situation, QStringLiteral("SITUATION"), obligatoire);
        t.Index(true, {t.Cle(&A::Profession), t.Cle(&A::Situation)});
        t.Index(false, {t.Cle(&A::Situation), t.Cle(&A::Profession)});
        t.FormatCourantCompact();
        // The older layout is the same 12 bytes.
        t.FormatAncien(QStringLiteral("TNetRelationProfessionSituationAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 12)
            .Champ(&A::Ident, 0)
            .Champ(&A::Profession, 4)
            .Champ(&A::Situation, 8);
        t.Verificateur<TVerificateurRelationProfessionSituation>(true)
            .Verificateur<TVerificateurRelationProfessionSituation>(false);
        return t.Construire();
    }();
    return description;
}

TNetRelationProfessionSituation::TNetRelationProfessionSituation(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationProfessionSituation()),
      inscription_(HandlesRelationProfessionSituation, this, slot) {}

TNetRelationProfessionSituation::~TNetRelationProfessionSituation() = default;

std::unique_ptr<TNetRelationProfessionSituation>
TNetRelationProfessionSituation::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationProfessionSituation>(base, slot), version);
}

TOrdresTable<TArticleRelationProfessionSituation> TNetRelationProfessionSituation::Ordres() {
    return TOrdresTable<TArticleRelationProfessionSituation>(*this,
                                                             ReglesOrdresRelationProfessionSituation());
}

bool TNetRelationProfessionSituation::ChercherRelationProfessionSituation(std::uint32_t profession,
                                                                          std::uint32_t situation) {
    if (Handle() == nullptr) return false;
    Courant().Profession = profession;
    Courant().Situation = situation;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationProfessionSituation::RelationProfessionSituationExiste(std::uint32_t profession,
                                                                        std::uint32_t situation) {
    if (Handle() == nullptr) return false;
    TArticleRelationProfessionSituation cle{};
    cle.Profession = profession;
    cle.Situation = situation;
    return !Handle()->XiListerNumerosCle(2, &cle).empty();
}

QString TNetRelationProfessionSituation::DumpRelationProfessionSituationCourant(std::uint32_t champs,
                                                                                const QString& suffixe,
                                                                                int indentation,
                                                                                bool avecIdents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("RelationProfessionSituation"), indentation);
    const TArticleRelationProfessionSituation a = Courant();
    const auto reference = [&](const char* table, std::uint32_t numero) -> std::uint32_t {
        if (!avecIdents || numero == 0) return numero;
        TNetXi* t = Base().TableXi(QString::fromLatin1(table));
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(numero, ident) ? ident : 0;
    };
    if ((champs & 0xFu) != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Profession = %1;").arg(reference("PROFESSION", a.Profession));
        if (champs & 8u) s += QStringLiteral(" Situation = %1;").arg(reference("SITUATION", a.Situation));
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

IResultat TVerificateurRelationProfessionSituation::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationProfessionSituation&>(*Table());
    TArticleRelationProfessionSituation a;
    if (!t.LireArticle(t.Handle()->XiNumeroCourant(), a)) return {};
    const bool valide = profession_ ? ArticleVivant(t.Base(), QStringLiteral("PROFESSION"), a.Profession)
                                    : ArticleVivant(t.Base(), QStringLiteral("SITUATION"), a.Situation);
    if (valide) return {};
    return std::make_shared<TErreur>(
        (profession_ ? QStringLiteral("NumeroProfession incorrect pour le RelationProfessionSituation ")
                     : QStringLiteral("NumeroSituation incorrect pour le RelationProfessionSituation ")) +
        t.DumpRelationProfessionSituationCourant(1, {}, 0, false));
}

IResultat TVerificateurRelationProfessionSituation::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetRelationProfessionSituation&>(*Table());
    options.Arret = true;
    return RapportSuppressionInvalide(t.DumpRelationProfessionSituationCourant(1, {}, 0, false),
                                      [&t] { return t.Ordres().Supprimer(ModeFaire)->Executer(); });
}

void EnregistrerRelationProfessionSituation() {
    EnregistrerCreationTable(
        QStringLiteral("RELATIONPROFESSIONSITUATION"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRelationProfessionSituation::CreerTable(t, v, slot));
        });
    // A pair is the one of the same profession and situation; one without translation is skipped.
    DefinirReglesFusion(QStringLiteral("RELATIONPROFESSIONSITUATION"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    const auto regles = [](TNetTableEntite<TArticleRelationProfessionSituation>&) {
        return ReglesOrdresRelationProfessionSituation();
    };
    const QString table = QStringLiteral("RELATIONPROFESSIONSITUATION");
    EnregistrerRegleDependants(QStringLiteral("PROFESSION"),
                               RegleChampReference<TArticleRelationProfessionSituation>(
                                   table, &TArticleRelationProfessionSituation::Profession, regles,
                                   EActionDependants::Supprimer, 0));
    EnregistrerRegleDependants(
        QStringLiteral("SITUATION"),
        RegleChampReference<TArticleRelationProfessionSituation>(
            table, &TArticleRelationProfessionSituation::Situation, regles, EActionDependants::Supprimer, 0));
}

// ---- Wrappers ----

bool TNetRelationProfessionSituation::CreerRelationProfessionSituationSurModele(
    const TArticleRelationProfessionSituation& modele, IResultatParCode& Resultat) {
    return CreerSurModeleEnveloppe(*this, Ordres(), modele, Resultat);
}

bool TNetRelationProfessionSituation::CreerRelationProfessionSituation(std::uint32_t profession,
                                                                       std::uint32_t situation,
                                                                       IResultatParCode& Resultat) {
    return CreerRelationProfessionSituationSurModele(
        TArticleRelationProfessionSituation{0, profession, situation}, Resultat);
}

bool TNetRelationProfessionSituation::SupprimerRelationProfessionSituation(bool, IResultatParCode& Resultat) {
    return SupprimerCourantEnveloppe(Ordres(), Resultat);
}
