#include "model/eleves/OrdresZEF_Responsable.h"

#include "core/ResultatParCode.h"
#include "database/RegistreDependants.h"

namespace {

TNetResponsable* TableCouranteResponsable() {
    TNetResponsable* t = ResponsablesBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

IResultat InexistantResponsable(std::int32_t numero) {
    return std::make_shared<TResultatParCode>(ModuleResponsable, CodeElementInexistant, numero);
}

bool AbsentResponsable(TNetXiZEF& t, const char* table, std::uint32_t n) {
    return n != 0 && !ArticleVivant(t.Base(), QString::fromLatin1(table), n);
}

void VerifierCiviliteModeleResponsable(TNetXiZEF& t, const TArticleResponsable& a) {
    if (!ArticleVivant(t.Base(), QStringLiteral("CIVILITE"), a.Civilite))
        DeclencherErreurParCode(CodeCiviliteInexistanteResponsable, std::int32_t(a.Civilite));
}

// Town, profession, situation, country: in this order.
void VerifierAutresReferencesModeleResponsable(TNetXiZEF& t, const TArticleResponsable& a) {
    if (AbsentResponsable(t, "VILLE", a.Ville))
        DeclencherErreurParCode(CodeVilleInexistanteResponsable, std::int32_t(a.Ville));
    if (AbsentResponsable(t, "PROFESSION", a.Profession))
        DeclencherErreurParCode(CodeProfessionInexistanteResponsable, std::int32_t(a.Profession));
    if (AbsentResponsable(t, "SITUATION", a.Situation))
        DeclencherErreurParCode(CodeSituationInexistanteResponsable, std::int32_t(a.Situation));
    if (AbsentResponsable(t, "PAYS", a.Pays))
        DeclencherErreurParCode(CodePaysInexistantResponsable, std::int32_t(a.Pays));
}

TContraintesDelegueResponsable& ContraintesDelegue() {
    static TContraintesDelegueResponsable contraintes;
    return contraintes;
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresResponsable() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleResponsable> d(ModuleResponsable);
        d.InitialiserArticle([](TNetTableEntite<TArticleResponsable>& t, TArticleResponsable& a) {
            static_cast<TNetResponsable&>(t).InitialiserArticleResponsable(a);
        });
        d.VerifierCreation([](TNetTableEntite<TArticleResponsable>& t, const TArticleResponsable& a) {
            VerifierAutresReferencesModeleResponsable(t, a);
            VerifierCiviliteModeleResponsable(t, a);
        });
        d.Remplacement([](TNetTableEntite<TArticleResponsable>&) { return NumeroResponsableVide(); });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleResponsable> OrdresResponsable(TNetResponsable& table) {
    return TOrdresTable<TArticleResponsable>(table, ReglesOrdresResponsable());
}

// ---- Whole record ----

TOrdreModifierResponsableSurModele::TOrdreModifierResponsableSurModele(TNetResponsable& table,
                                                                       const TArticleResponsable& modele,
                                                                       std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreModifierResponsableSurModele::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(n), [this, n]() -> IResultat {
        VerifierCiviliteModeleResponsable(table_, modele_);
        VerifierAutresReferencesModeleResponsable(table_, modele_);
        LireArticleCible();
        TArticleResponsable article = modele_;
        article.Ident = table_.Courant().Ident;
        if (GetMode() == ModeVerifier) return {};
        if (EstEchec(table_.ModifierArticle(n, article)))
            DeclencherErreurParCode(CodeModificationImpossible, -1);
        return {};
    });
}

// ---- Delegates ----

void DefinirContraintesDelegueResponsable(TContraintesDelegueResponsable Contraintes) {
    ContraintesDelegue() = std::move(Contraintes);
}

TOrdreEnleverContraintesDeResponsableDelegue::TOrdreEnleverContraintesDeResponsableDelegue(
    TNetResponsable& table, bool laisserDansAnciensConseils, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), laisser_(laisserDansAnciensConseils) {}

IResultat TOrdreEnleverContraintesDeResponsableDelegue::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, -1, [this, n]() -> IResultat {
        LireArticleCible();
        if (const auto& contraintes = ContraintesDelegue()) {
            const IResultat r = contraintes(table_, n, laisser_, GetMode());
            if (EstEchec(r)) {
                auto cumul =
                    std::make_shared<TResultatParCode>(ModuleResponsable, CodeSuppressionImpossible, -1);
                cumul->AjouterResultat(r);
                return cumul;
            }
        }
        return {};
    });
}

TOrdreChangerStatutDelegueResponsable::TOrdreChangerStatutDelegueResponsable(TNetResponsable& table,
                                                                             bool estDelegue,
                                                                             bool gestionParEleve,
                                                                             bool laisserDansAnciensConseils,
                                                                             std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), estDelegue_(estDelegue),
      gestionParEleve_(gestionParEleve), laisser_(laisserDansAnciensConseils) {}

IResultat TOrdreChangerStatutDelegueResponsable::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, -1, [this, n]() -> IResultat {
        LireArticleCible();
        const std::uint8_t mode = GetMode();
        const TOrdresTable<TArticleResponsable> ordres = OrdresResponsable(table_);
        if (!table_.Courant().EstDelegue || estDelegue_) {
            ExecuterSurArticle(ordres.Modifier(&TArticleResponsable::EstDelegue, estDelegue_, mode), n);
            return {};
        }
        if (gestionParEleve_ || table_.NombreResponsablesDelegues() != table_.NombreResponsables()) {
            ExecuterSurArticle(ordres.Modifier(&TArticleResponsable::EstDelegue, false, mode), n);
            ExecuterSurArticle(
                std::make_unique<TOrdreEnleverContraintesDeResponsableDelegue>(table_, laisser_, mode), n);
            return {};
        }
        // Without student management a responsible who is only a delegate does not outlive the status.
        ExecuterSurArticle(ordres.Supprimer(mode), n);
        return {};
    });
}

// ---- Operations on the current base slot ----

bool CreerResponsableSurModele(const TArticleResponsable& modele, IResultat* resultat,
                               std::uint32_t* numero) {
    if (numero != nullptr) *numero = 0;
    TNetResponsable* t = TableCouranteResponsable();
    if (t == nullptr) return ConclureResultat(InexistantResponsable(-1), resultat);
    auto ordre = OrdresResponsable(*t).CreerSurModele(modele, ModeFaire);
    if (!ConclureResultat(ordre->Executer(), resultat)) return false;
    const std::uint32_t cree = ordre->GetArticleCree();
    if (cree == 0 || !t->Handle()->XiLire(cree)) return false;
    if (numero != nullptr) *numero = cree;
    return true;
}

bool CreerResponsable(const QString& nom, const QString& prenoms, const QString& adresse1,
                      std::uint32_t civilite, IResultat* resultat) {
    TNetResponsable* t = TableCouranteResponsable();
    if (t == nullptr) return ConclureResultat(InexistantResponsable(-1), resultat);
    TArticleResponsable a;
    t->InitialiserArticleResponsable(a);
    a.Nom = nom;
    a.Prenoms = prenoms;
    a.Adresse1 = adresse1;
    a.Civilite = civilite;
    return CreerResponsableSurModele(a, resultat);
}

bool ModifierResponsableCourantSurModele(const TArticleResponsable& modele, IResultat* resultat) {
    TNetResponsable* t = TableCouranteResponsable();
    if (t == nullptr) return ConclureResultat(InexistantResponsable(-1), resultat);
    TOrdreModifierResponsableSurModele ordre(*t, modele, ModeFaire);
    return ConclureResultat(ordre.Executer(), resultat);
}

bool SupprimerResponsableCourant(IResultat* resultat) {
    TNetResponsable* t = TableCouranteResponsable();
    if (t == nullptr) return ConclureResultat(InexistantResponsable(-1), resultat);
    return ConclureResultat(OrdresResponsable(*t).Supprimer(ModeFaire)->Executer(), resultat);
}

bool SupprimerResponsable(std::uint32_t numero, IResultat* resultat) {
    TNetResponsable* t = TableCouranteResponsable();
    if (t == nullptr || !t->ResponsableExiste(numero))
        return ConclureResultat(InexistantResponsable(std::int32_t(numero)), resultat);
    XiGardeCourant garde(*t->Handle());
    t->Handle()->XiLire(numero);
    return SupprimerResponsableCourant(resultat);
}

bool SupprimerTableauDeResponsables(const std::vector<std::uint32_t>& numeros, IResultat* resultat) {
    TNetResponsable* t = TableCouranteResponsable();
    if (t == nullptr) return ConclureResultat(InexistantResponsable(-1), resultat);
    if (numeros.empty()) return true;
    TArrayOfNumero tableau(false, false);
    tableau.AjouterTableau(numeros);
    return ConclureResultat(OrdresResponsable(*t).SupprimerTableau(&tableau, ModeFaire)->Executer(),
                            resultat);
}

bool ChangerStatutDelegueResponsable(std::uint32_t numero, bool estDelegue, bool gestionParEleve,
                                     bool laisserDansAnciensConseils, IResultat* resultat) {
    TNetResponsable* t = TableCouranteResponsable();
    if (t == nullptr || !t->ResponsableExiste(numero))
        return ConclureResultat(InexistantResponsable(std::int32_t(numero)), resultat);
    XiGardeCourant garde(*t->Handle());
    t->Handle()->XiLire(numero);
    TOrdreChangerStatutDelegueResponsable ordre(*t, estDelegue, gestionParEleve, laisserDansAnciensConseils,
                                                ModeFaire);
    return ConclureResultat(ordre.Executer(), resultat);
}

// ---- Rules of dependants ----

void EnregistrerReglesDependantsResponsable() {
    const auto regles = [](TNetTableEntite<TArticleResponsable>&) { return ReglesOrdresResponsable(); };
    const QString table = QStringLiteral("RESPONSABLE");
    constexpr auto reinitialiser = EActionDependants::Reinitialiser;
    using A = TArticleResponsable;
    // The civility's deletion passes the blank civility as the replacement.
    EnregistrerRegleDependants(QStringLiteral("CIVILITE"),
                               RegleChampReference<A>(table, &A::Civilite, regles, reinitialiser, 0));
    EnregistrerRegleDependants(QStringLiteral("VILLE"),
                               RegleChampReference<A>(table, &A::Ville, regles, reinitialiser, 0));
    EnregistrerRegleDependants(QStringLiteral("SITUATION"),
                               RegleChampReference<A>(table, &A::Situation, regles, reinitialiser, 0));
    EnregistrerRegleDependants(QStringLiteral("PROFESSION"),
                               RegleChampReference<A>(table, &A::Profession, regles, reinitialiser, 0));
    // After the students' and GEP responsibles' countries, before the teachers'.
    EnregistrerRegleDependants(QStringLiteral("PAYS"),
                               RegleChampReference<A>(table, &A::Pays, regles, reinitialiser, 10));
}
