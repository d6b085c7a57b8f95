#include "database/OrdresZEF_BasesUtilisateurs.h"

#include "core/ResultatParCode.h"
#include "database/RegistreDependants.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool Echec(const IResultat& r) {
    return r && r->EstErreur();
}

std::shared_ptr<TBaseUtilisateur> BaseUtilisateurDeSlot(int slot) {
    if (slot < 0 || slot >= NumeroBaseUtilisateurApplication) return nullptr;
    return BasesUtilisateurs().Base(slot);
}

// The table of the order, or the refusal given when the slot has none.
template <class T> T& TableOuRefus(TNetXi* table, std::int32_t code) {
    if (!table || !table->Handle()) DeclencherErreurParCode(code, -1);
    return static_cast<T&>(*table);
}

// The numbers of the assignments whose field (index 3 group, index 4 user) holds the identifier, in
// creation order.
std::vector<std::uint32_t> AffectationsDe(int slot, int numIndex, std::uint32_t ident) {
    std::vector<std::uint32_t> numeros;
    TNetAffectationUtilisateur* table = TableAffectationsUtilisateurDeSlot(slot);
    if (!table || !table->Handle()) return numeros;
    TypeArticleAffectationUtilisateur cle{};
    (numIndex == 3 ? cle.Groupe : cle.Utilisateur) = ident;
    const std::vector<std::uint32_t> trouves = table->Handle()->XiListerNumerosCle(numIndex, &cle);
    for (const std::uint32_t n : table->Handle()->XiListerNumeros(0))
        if (std::find(trouves.begin(), trouves.end(), n) != trouves.end()) numeros.push_back(n);
    return numeros;
}

// The rules of the dependants of the target (its assignments), in the order's mode; a failure raises so
// that TraiterEntite cumulates it under the deletion's code.
void SupprimerDependantsDe(TNetXi& table, std::uint32_t numero, std::uint8_t mode) {
    TraiterDependants(TSuppressionReferencee{table.Base(), table.Nom(), numero, 0, mode});
}

// Creation of the record held by the order into the table's buffer (code 5 when refused).
template <class R> std::uint32_t CreerDansTable(TNetXi& table, const R& article) {
    std::memcpy(table.Handle()->Tampon(), &article, sizeof(R));
    if (Echec(table.CreerArticleCourant())) DeclencherErreurParCode(CodeCreationImpossible, -1);
    return table.Handle()->XiNumeroCourant();
}

// Overwrites the current record with the order's record, the identifier kept (code 4 when refused).
template <class R> void ModifierDansTable(TNetXi& table, R article) {
    std::memcpy(&article, table.Handle()->Tampon(), sizeof article.Ident);
    std::memcpy(table.Handle()->Tampon(), &article, sizeof(R));
    if (Echec(table.ModifierArticleCourant())) DeclencherErreurParCode(CodeModificationImpossible, -1);
}

// Users, groups, assignments and passwords are managed at the administration level, checked here
// where the orders execute and not only by the menus. Without a logged user on the slot (the
// program's own records, before any login) the order runs.
bool GestionUtilisateursAutorisee(int slot) {
    const auto base = BaseUtilisateurDeSlot(slot);
    if (!base || !base->UtilisateurLogue()) return true;
    return base->UtilisateurLogue()->NiveauAcces() == NiveauAdministration;
}

// Below that level a user may only change his own password, when his record lets him: the new record
// is the current one with another password.
bool ChangementDeSonMotDePasse(int slot, const TypeArticleUtilisateur& avant,
                               const TypeArticleUtilisateur& apres) {
    const auto base = BaseUtilisateurDeSlot(slot);
    if (!base || !base->UtilisateurLogue() || !base->UtilisateurLogue()->EstConnecte()) return false;
    if (base->UtilisateurLogue()->NiveauAcces() != NiveauModification) return false;
    TypeIdentifiantCrypte logue;
    base->UtilisateurLogue()->CodeEffectif(logue);
    return avant.MotDePasseModifiable != 0 && CodesEgaux(avant.Code, logue) &&
           CodesEgaux(apres.Code, avant.Code) && apres.Nom.VersChaine() == avant.Nom.VersChaine() &&
           apres.MotDePasseModifiable == avant.MotDePasseModifiable &&
           apres.AdministrationPossible == avant.AdministrationPossible;
}

// Raised before anything is changed; checking only (ModeVerifier) changes nothing and is let through.
void ExigerAdministration(const TOrdreDBReseauModal& ordre, int slot, std::int32_t cible) {
    if (ordre.GetMode() != ModeVerifier && !GestionUtilisateursAutorisee(slot))
        DeclencherErreurParCode(CodeModificationInterdite, cible);
}

// A password still in the older form is hashed before the record is stored.
void MigrerAvantEcriture(TypeArticleUtilisateur& article, std::int32_t code) {
    try {
        MigrerMotDePasse(article.MotDePasse);
    } catch (const ECryptage&) {
        DeclencherErreurParCode(code, -1);
    }
}

} // namespace

// ---- Users ----

TOrdreCreerUtilisateurSurModele::TOrdreCreerUtilisateurSurModele(int numeroBase, std::uint8_t mode,
                                                                 const TypeArticleUtilisateur& article)
    : TOrdreDBReseauCreation(TableUtilisateursDeSlot(numeroBase), mode), article_(article) {}

IResultat TOrdreCreerUtilisateurSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        auto& table = TableOuRefus<TNetUtilisateur>(Table(), CodeCreationImpossible);
        ExigerAdministration(*this, NumeroBase(), -1);
        if (const auto base = table.BaseUtilisateur()) {
            TypeArticleUtilisateur existant;
            if (const std::uint32_t n = base->ChercherUtilisateurParCode(article_.Code, existant))
                DeclencherErreurParCode(CodeArticleExistant, std::int32_t(n));
        }
        if (GetMode() == ModeVerifier) return {};
        TypeArticleUtilisateur article = article_;
        MigrerAvantEcriture(article, CodeCreationImpossible);
        SetArticleCree(CreerDansTable(table, article));
        return {};
    });
}

TOrdreModifierUtilisateurSurModele::TOrdreModifierUtilisateurSurModele(int numeroBase, std::uint8_t mode,
                                                                       const TypeArticleUtilisateur& article)
    : TOrdreDBReseauUnitaire(TableUtilisateursDeSlot(numeroBase), mode), article_(article) {}

IResultat TOrdreModifierUtilisateurSurModele::Traiter() {
    return TraiterEntite(CodeModificationImpossible, -1, [this]() -> IResultat {
        auto& table = TableOuRefus<TNetUtilisateur>(Table(), CodeElementInexistant);
        LireArticleCible();
        if (!ChangementDeSonMotDePasse(NumeroBase(), table.Courant(), article_))
            ExigerAdministration(*this, NumeroBase(), std::int32_t(table.Handle()->XiNumeroCourant()));
        if (GetMode() == ModeVerifier) return {};
        TypeArticleUtilisateur article = article_;
        MigrerAvantEcriture(article, CodeModificationImpossible);
        ModifierDansTable(table, article);
        return {};
    });
}

TOrdreSupprimerUtilisateur::TOrdreSupprimerUtilisateur(int numeroBase, std::uint8_t mode, bool forcer)
    : TOrdreDBReseauUnitaire(TableUtilisateursDeSlot(numeroBase), mode), forcer_(forcer) {}

IResultat TOrdreSupprimerUtilisateur::Traiter() {
    const std::int32_t cible = std::int32_t(GetArticle());
    return TraiterEntite(CodeSuppressionImpossible, cible, [this, cible]() -> IResultat {
        auto& table = TableOuRefus<TNetUtilisateur>(Table(), CodeElementInexistant);
        ExigerAdministration(*this, NumeroBase(), cible);
        LireArticleCible();
        const TypeArticleUtilisateur utilisateur = table.Courant();
        if (!forcer_ && table.BaseUtilisateur() && EstCode(utilisateur, CodeSuperviseur))
            DeclencherErreurParCode(CodeSuppressionInterdite, cible);
        SupprimerDependantsDe(table, GetArticle(), GetMode());
        if (GetMode() == ModeVerifier) return {};
        if (!table.Handle()->XiLire(GetArticle()) || Echec(table.SupprimerArticleCourant()))
            DeclencherErreurParCode(CodeSuppressionImpossible, cible);
        return {};
    });
}

// ---- Groups ----

TOrdreCreerGroupeUtilisateursSurModele::TOrdreCreerGroupeUtilisateursSurModele(
    int numeroBase, std::uint8_t mode, const TypeArticleGroupeUtilisateurs& article)
    : TOrdreDBReseauCreation(TableGroupesUtilisateursDeSlot(numeroBase), mode), article_(article) {}

IResultat TOrdreCreerGroupeUtilisateursSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        auto& table = TableOuRefus<TNetGroupeUtilisateurs>(Table(), CodeCreationImpossible);
        ExigerAdministration(*this, NumeroBase(), -1);
        if (const auto base = table.BaseUtilisateur()) {
            TypeArticleGroupeUtilisateurs existant;
            if (const std::uint32_t n = base->ChercherGroupeParNom(article_.Nom.VersChaine(), existant))
                DeclencherErreurParCode(CodeArticleExistant, std::int32_t(n));
        }
        if (GetMode() == ModeVerifier) return {};
        SetArticleCree(CreerDansTable(table, article_));
        return {};
    });
}

TOrdreModifierGroupeUtilisateursSurModele::TOrdreModifierGroupeUtilisateursSurModele(
    int numeroBase, std::uint8_t mode, const TypeArticleGroupeUtilisateurs& article)
    : TOrdreDBReseauUnitaire(TableGroupesUtilisateursDeSlot(numeroBase), mode), article_(article) {}

IResultat TOrdreModifierGroupeUtilisateursSurModele::Traiter() {
    return TraiterEntite(CodeModificationImpossible, -1, [this]() -> IResultat {
        auto& table = TableOuRefus<TNetGroupeUtilisateurs>(Table(), CodeElementInexistant);
        ExigerAdministration(*this, NumeroBase(), -1);
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        ModifierDansTable(table, article_);
        return {};
    });
}

TOrdreSupprimerGroupeUtilisateurs::TOrdreSupprimerGroupeUtilisateurs(int numeroBase, std::uint8_t mode, bool)
    : TOrdreDBReseauUnitaire(TableGroupesUtilisateursDeSlot(numeroBase), mode) {}

IResultat TOrdreSupprimerGroupeUtilisateurs::Traiter() {
    const std::int32_t cible = std::int32_t(GetArticle());
    return TraiterEntite(CodeSuppressionImpossible, cible, [this, cible]() -> IResultat {
        auto& table = TableOuRefus<TNetGroupeUtilisateurs>(Table(), CodeElementInexistant);
        ExigerAdministration(*this, NumeroBase(), cible);
        LireArticleCible();
        SupprimerDependantsDe(table, GetArticle(), GetMode());
        if (GetMode() == ModeVerifier) return {};
        if (!table.Handle()->XiLire(GetArticle()) || Echec(table.SupprimerArticleCourant()))
            DeclencherErreurParCode(CodeSuppressionImpossible, cible);
        return {};
    });
}

// ---- Assignments ----

namespace {

bool AffectationValideDans(int slot, const TypeArticleAffectationUtilisateur& article) {
    const auto base = BaseUtilisateurDeSlot(slot);
    return base && base->AffectationValide(article);
}

} // namespace

TOrdreCreerAffectationUtilisateurSurModele::TOrdreCreerAffectationUtilisateurSurModele(
    int numeroBase, std::uint8_t mode, const TypeArticleAffectationUtilisateur& article)
    : TOrdreDBReseauCreation(TableAffectationsUtilisateurDeSlot(numeroBase), mode), article_(article) {}

IResultat TOrdreCreerAffectationUtilisateurSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        auto& table = TableOuRefus<TNetAffectationUtilisateur>(Table(), CodeCreationImpossible);
        ExigerAdministration(*this, NumeroBase(), -1);
        if (!AffectationValideDans(NumeroBase(), article_))
            DeclencherErreurParCode(CodeEntiteReferenceeInexistante, -1);
        if (GetMode() == ModeVerifier) return {};
        SetArticleCree(CreerDansTable(table, article_));
        return {};
    });
}

TOrdreModifierAffectationUtilisateurSurModele::TOrdreModifierAffectationUtilisateurSurModele(
    int numeroBase, std::uint8_t mode, const TypeArticleAffectationUtilisateur& article)
    : TOrdreDBReseauUnitaire(TableAffectationsUtilisateurDeSlot(numeroBase), mode), article_(article) {}

IResultat TOrdreModifierAffectationUtilisateurSurModele::Traiter() {
    return TraiterEntite(CodeModificationImpossible, -1, [this]() -> IResultat {
        auto& table = TableOuRefus<TNetAffectationUtilisateur>(Table(), CodeElementInexistant);
        ExigerAdministration(*this, NumeroBase(), -1);
        if (!AffectationValideDans(NumeroBase(), article_))
            DeclencherErreurParCode(CodeEntiteReferenceeInexistante, -1);
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        ModifierDansTable(table, article_);
        return {};
    });
}

TOrdreSupprimerAffectationUtilisateur::TOrdreSupprimerAffectationUtilisateur(int numeroBase,
                                                                             std::uint8_t mode, bool)
    : TOrdreDBReseauUnitaire(TableAffectationsUtilisateurDeSlot(numeroBase), mode) {}

IResultat TOrdreSupprimerAffectationUtilisateur::Traiter() {
    const std::int32_t cible = std::int32_t(GetArticle());
    return TraiterEntite(CodeSuppressionImpossible, cible, [this, cible]() -> IResultat {
        auto& table = TableOuRefus<TNetAffectationUtilisateur>(Table(), CodeElementInexistant);
        ExigerAdministration(*this, NumeroBase(), cible);
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        if (Echec(table.SupprimerArticleCourant())) DeclencherErreurParCode(CodeSuppressionImpossible, cible);
        return {};
    });
}

namespace {

TOrdreTableauUnitaire::TFabrique FabriqueSuppressionAffectation(int numeroBase) {
    return [numeroBase](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
        return std::make_unique<TOrdreSupprimerAffectationUtilisateur>(numeroBase, mode, false);
    };
}

} // namespace

TOrdreSupprimerTableauDeAffectationsUtilisateur::TOrdreSupprimerTableauDeAffectationsUtilisateur(
    int numeroBase, std::uint8_t mode, TArrayOfNumero* articles)
    : TOrdreTableauUnitaire(articles, TableAffectationsUtilisateurDeSlot(numeroBase),
                            ModuleAffectationsUtilisateur, CodeSuppressionImpossible,
                            FabriqueSuppressionAffectation(numeroBase), mode) {}

TOrdreSupprimerTableauDeAffectationsUtilisateur::TOrdreSupprimerTableauDeAffectationsUtilisateur(
    int numeroBase, std::uint8_t mode, std::unique_ptr<TArrayOfNumero> articles)
    : TOrdreTableauUnitaire(std::move(articles), TableAffectationsUtilisateurDeSlot(numeroBase),
                            ModuleAffectationsUtilisateur, CodeSuppressionImpossible,
                            FabriqueSuppressionAffectation(numeroBase), mode) {}

// ---- Dependants ----

namespace {

// The assignments whose field of index numIndex (3 group, 4 user) names the deleted record's identifier.
TRegleDependants RegleAffectationsDe(const QString& nom, int numIndex) {
    return RegleDependants(
        nom, EActionDependants::Supprimer, 0,
        [numIndex](const TSuppressionReferencee& s) {
            const TNetXi* table = s.Base.TableXi(s.Table);
            std::uint32_t ident = 0;
            if (table == nullptr || !table->IdentDeNumero(s.Numero, ident))
                return std::vector<std::uint32_t>{};
            return AffectationsDe(s.Base.NumeroSlot(), numIndex, ident);
        },
        [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
            TOrdreSupprimerTableauDeAffectationsUtilisateur ordre(s.Base.NumeroSlot(), s.Mode, &numeros);
            return ordre.Executer();
        });
}

} // namespace

void EnregistrerReglesDependantsUtilisateurs() {
    EnregistrerRegleDependants(QStringLiteral("UTILISATEUR"),
                               RegleAffectationsDe(QStringLiteral("AFFECTATIONUTILISATEUR.Utilisateur"), 4));
    EnregistrerRegleDependants(QStringLiteral("GROUPEUTILISATEURS"),
                               RegleAffectationsDe(QStringLiteral("AFFECTATIONUTILISATEUR.Groupe"), 3));
}
