#include "model/cours/OrdresZEF_Ponderation.h"

#include "database/RegistreDependants.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"

#include <cstring>

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPonderation() {
    static const auto regles = TDeclarationReglesOrdres<TArticlePonderation>(ModulePonderation).Construire();
    return regles;
}

TOrdresTable<TArticlePonderation> OrdresPonderation(TNetPonderation& table) {
    return TOrdresTable<TArticlePonderation>(table, ReglesOrdresPonderation());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerPonderationSurModele(TNetPonderation& table, const TArticlePonderation& modele, std::uint8_t mode) {
    return OrdresPonderation(table).CreerSurModele(modele, mode);
}

// ---- Creation ----

TOrdreCreerPonderation::TOrdreCreerPonderation(TNetPonderation& table, double numerateur, double denominateur,
                                               bool depuisSTSWEB, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), numerateur_(numerateur),
      denominateur_(denominateur), depuisSTSWEB_(depuisSTSWEB) {}

void TOrdreCreerPonderation::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerPonderation::Traiter() {
    TArticlePonderation a;
    TNetPonderation::InitialiserArticle(a);
    a.Numerateur = numerateur_;
    a.Denominateur = denominateur_;
    a.DepuisSTSWEB = depuisSTSWEB_;
    auto modele = OrdreCreerPonderationSurModele(table_, a, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

TOrdreCreerPonderationsParDefaut::TOrdreCreerPonderationsParDefaut(TNetPonderation& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerPonderationsParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    struct Fraction {
        double numerateur, denominateur;
    };
    static constexpr Fraction enMinutes[] = {{60, 60}, {50, 60}};
    static constexpr Fraction decimales[] = {{1, 1},    {1.25, 1}, {0.75, 1}, {1.5, 1},
                                             {1.75, 1}, {2, 1},    {0.5, 1}};
    const bool minutes = PonderationsEnMinutes();
    const Fraction* debut = minutes ? std::begin(enMinutes) : std::begin(decimales);
    const Fraction* fin = minutes ? std::end(enMinutes) : std::end(decimales);
    IResultatParCode cumul;
    for (const Fraction* f = debut; f != fin; ++f) {
        if (table_.PonderationDeFractionExiste(f->numerateur, f->denominateur)) continue;
        TOrdreCreerPonderation ordre(table_, f->numerateur, f->denominateur, false, GetMode());
        CumulerResultatParCode(ordre.Executer(), cumul, ModulePonderation,
                               CodeCreationArticlesParDefautEnErreur, -1);
    }
    return cumul;
}

// ---- Deletion ----

TOrdreSupprimerPonderation::TOrdreSupprimerPonderation(TNetPonderation& table, bool forcer, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), forcer_(forcer) {}

IResultat TOrdreSupprimerPonderation::Traiter() {
    const std::uint32_t ponderation = GetArticle();
    return TraiterEntite(
        CodeSuppressionImpossible, std::int32_t(ponderation), [this, ponderation]() -> IResultat {
            LireArticleCible();
            if (!forcer_ && table_.EstPonderationUnite())
                DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(ponderation));
            // Deleting the unit weighting itself (forced) leaves its users without one rather than naming
            // the record being deleted.
            std::uint32_t unite = table_.NumeroPonderationUnite();
            if (unite == ponderation) unite = 0;
            const TSuppressionReferencee suppression{table_.Base(), table_.Nom(), ponderation, unite,
                                                     GetMode()};
            VerifierRefusDependants(suppression);
            if (GetMode() == ModeVerifier) return {};
            TraiterDependants(suppression);
            if (EstEchec(table_.SupprimerArticle(ponderation)))
                DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(ponderation));
            return {};
        });
}

// ---- Changes ----

TOrdreModifierTermesPonderation::TOrdreModifierTermesPonderation(TNetPonderation& table,
                                                                 std::optional<double> numerateur,
                                                                 std::optional<double> denominateur,
                                                                 std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), numerateur_(numerateur),
      denominateur_(denominateur) {}

IResultat TOrdreModifierTermesPonderation::Traiter() {
    // A zero denominator is refused before the record is even looked at.
    if (denominateur_ && *denominateur_ == 0.0)
        return std::make_shared<TResultatParCode>(ModulePonderation, CodeModificationImpossible, -1);
    const std::uint32_t ponderation = GetArticle();
    return TraiterEntite(
        CodeModificationImpossible, std::int32_t(ponderation), [this, ponderation]() -> IResultat {
            LireArticleCible();
            if (table_.EstPonderationUnite())
                DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(ponderation));
            if (GetMode() == ModeVerifier) return {};
            TArticlePonderation a = table_.Courant();
            if (numerateur_) a.Numerateur = *numerateur_;
            if (denominateur_) a.Denominateur = *denominateur_;
            a.Valeur = ValeurFraction(a.Numerateur, a.Denominateur);
            // The index of the two terms refuses a fraction another weighting holds: the record stays.
            if (EstEchec(table_.ModifierArticle(ponderation, a)))
                DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(ponderation));
            return {};
        });
}

TOrdreModifierDepuisSTSWEBPonderation::TOrdreModifierDepuisSTSWEBPonderation(TNetPonderation& table,
                                                                             bool depuisSTSWEB,
                                                                             std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), depuisSTSWEB_(depuisSTSWEB) {}

IResultat TOrdreModifierDepuisSTSWEBPonderation::Traiter() {
    const std::uint32_t ponderation = GetArticle();
    return TraiterEntite(
        CodeModificationImpossible, std::int32_t(ponderation), [this, ponderation]() -> IResultat {
            LireArticleCible();
            if (GetMode() == ModeVerifier) return {};
            TArticlePonderation a = table_.Courant();
            a.DepuisSTSWEB = depuisSTSWEB_;
            if (EstEchec(table_.ModifierArticle(ponderation, a)))
                DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(ponderation));
            return {};
        });
}

TOrdreModifierDepuisSTSWEBTableauPonderations::TOrdreModifierDepuisSTSWEBTableauPonderations(
    TNetPonderation& table, TArrayOfNumero* ponderations, bool depuisSTSWEB, std::uint8_t mode)
    : TOrdreTableauUnitaire(
          ponderations, table, ModulePonderation, CodeModificationImpossible,
          [&table, depuisSTSWEB](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreModifierDepuisSTSWEBPonderation>(table, depuisSTSWEB, m);
          },
          mode) {}

// ---- What depends on a weighting ----

void EnregistrerReglesDependantsPonderation() {
    // The courses go through the timetable object of their base, announced as every other course change.
    EnregistrerRegleDependants(QStringLiteral("PONDERATION"),
                               RegleChampCoursParEmploiDuTemps(&TArticleCours::Ponderation,
                                                               QStringLiteral("Ponderation"),
                                                               ModulePonderation, 0));
    EnregistrerRegleDependants(QStringLiteral("PONDERATION"),
                               RegleChampReferenceDirecte(QStringLiteral("RELATIONCOURSRESSOURCE"),
                                                          QStringLiteral("Ponderation"), 1));
}
