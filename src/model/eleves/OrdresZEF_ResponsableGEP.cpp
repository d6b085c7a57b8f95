#include "model/eleves/OrdresZEF_ResponsableGEP.h"

#include "core/ResultatParCode.h"
#include "database/RegistreDependants.h"
#include "model/eleves/OrdresZEF_ResponsablesEleveGEP.h"

namespace {

TNetResponsableGEP* TableCouranteResponsableGEP() {
    TNetResponsableGEP* t = ResponsablesGEPBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

IResultat Inexistant(std::int32_t numero) {
    return std::make_shared<TResultatParCode>(ModuleResponsableGEP, CodeElementInexistant, numero);
}

// The reference checks of a model, in their order.
void VerifierReferencesModele(TNetXiZEF& t, const TArticleResponsableGEP& a) {
    const auto absent = [&t](const char* table, std::uint32_t n) {
        return n != 0 && !ArticleVivant(t.Base(), QString::fromLatin1(table), n);
    };
    if (absent("PAYS", a.Pays)) DeclencherErreurParCode(CodePaysInexistant, std::int32_t(a.Pays));
    if (absent("PROFESSION", a.Profession))
        DeclencherErreurParCode(CodeProfessionInexistante, std::int32_t(a.Profession));
    if (absent("SITUATION", a.Situation))
        DeclencherErreurParCode(CodeSituationInexistante, std::int32_t(a.Situation));
    if (!ArticleVivant(t.Base(), QStringLiteral("CIVILITE"), a.Civilite))
        DeclencherErreurParCode(CodeCiviliteInexistante, std::int32_t(a.Civilite));
}

template <class T>
bool ModifierCourant(T TArticleResponsableGEP::*membre, const T& valeur, IResultat* resultat) {
    TNetResponsableGEP* t = TableCouranteResponsableGEP();
    if (t == nullptr) return ConclureResultat(Inexistant(-1), resultat);
    return ConclureResultat(OrdresResponsableGEP(*t).Modifier(membre, valeur, ModeFaire)->Executer(),
                            resultat);
}

template <int N>
bool ModifierTexte(TypeChaineCourte<N> TArticleResponsableGEP::*membre, const QString& valeur,
                   IResultat* resultat) {
    return ModifierCourant(membre, TypeChaineCourte<N>(valeur), resultat);
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresResponsableGEP() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleResponsableGEP> d(ModuleResponsableGEP);
        d.InitialiserArticle([](TNetTableEntite<TArticleResponsableGEP>& t, TArticleResponsableGEP& a) {
            static_cast<TNetResponsableGEP&>(t).InitialiserArticleResponsableGEP(a);
        });
        d.VerifierCreation([](TNetTableEntite<TArticleResponsableGEP>& t, const TArticleResponsableGEP& a) {
            VerifierReferencesModele(t, a);
        });
        d.Remplacement(
            [](TNetTableEntite<TArticleResponsableGEP>&) { return NumeroResponsableGEPParDefaut(); });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleResponsableGEP> OrdresResponsableGEP(TNetResponsableGEP& table) {
    return TOrdresTable<TArticleResponsableGEP>(table, ReglesOrdresResponsableGEP());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerResponsableGEPSurModele(TNetResponsableGEP& table, const TArticleResponsableGEP& modele,
                                  std::uint8_t mode) {
    return OrdresResponsableGEP(table).CreerSurModele(modele, mode);
}

TOrdreModifierResponsableGEPSurModele::TOrdreModifierResponsableGEPSurModele(
    TNetResponsableGEP& table, const TArticleResponsableGEP& modele, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreModifierResponsableGEPSurModele::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(n), [this, n]() -> IResultat {
        VerifierReferencesModele(table_, modele_);
        LireArticleCible();
        TArticleResponsableGEP article = modele_;
        article.Ident = table_.Courant().Ident;
        if (GetMode() == ModeVerifier) return {};
        if (EstEchec(table_.ModifierArticle(n, article)))
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(n));
        return {};
    });
}

TOrdreCreerResponsablesGEPParDefaut::TOrdreCreerResponsablesGEPParDefaut(TNetResponsableGEP& table,
                                                                         std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}

TOrdreSupprimerTousLesResponsablesGEP::TOrdreSupprimerTousLesResponsablesGEP(TNetResponsableGEP& table,
                                                                             std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreSupprimerTousLesResponsablesGEP::Traiter() {
    if (table_.Handle() == nullptr) return {};
    const std::vector<std::uint32_t> numeros = table_.Handle()->XiListerNumeros(0);
    if (numeros.empty()) return {};
    TArrayOfNumero tableau(false, false);
    tableau.AjouterTableau(numeros);
    return OrdresResponsableGEP(table_).SupprimerTableau(&tableau, GetMode())->Executer();
}

// ---- Operations on the current base slot ----

bool CreerResponsableGEPSurModele(const TArticleResponsableGEP& modele, IResultat* resultat) {
    TNetResponsableGEP* t = TableCouranteResponsableGEP();
    if (t == nullptr) return ConclureResultat(Inexistant(-1), resultat);
    auto ordre = OrdreCreerResponsableGEPSurModele(*t, modele, ModeFaire);
    if (!ConclureResultat(ordre->Executer(), resultat)) return false;
    return ordre->GetArticleCree() != 0 && t->Handle()->XiLire(ordre->GetArticleCree());
}

bool ModifierResponsableGEPSurModele(const TArticleResponsableGEP& modele, IResultat* resultat) {
    TNetResponsableGEP* t = TableCouranteResponsableGEP();
    if (t == nullptr) return ConclureResultat(Inexistant(-1), resultat);
    TOrdreModifierResponsableGEPSurModele ordre(*t, modele, ModeFaire);
    return ConclureResultat(ordre.Executer(), resultat);
}

bool SupprimerResponsableGEPCourant(bool, IResultat* resultat) {
    TNetResponsableGEP* t = TableCouranteResponsableGEP();
    if (t == nullptr) return ConclureResultat(Inexistant(-1), resultat);
    return ConclureResultat(OrdresResponsableGEP(*t).Supprimer(ModeFaire)->Executer(), resultat);
}

bool SupprimerResponsableGEP(std::uint32_t numero, bool forcer, IResultat* resultat) {
    TNetResponsableGEP* t = TableCouranteResponsableGEP();
    if (t == nullptr || !t->ResponsableGEPExiste(numero))
        return ConclureResultat(Inexistant(std::int32_t(numero)), resultat);
    XiGardeCourant garde(*t->Handle());
    t->Handle()->XiLire(numero);
    return SupprimerResponsableGEPCourant(forcer, resultat);
}

bool SupprimerTousLesResponsablesGEP(IResultat* resultat) {
    TNetResponsableGEP* t = TableCouranteResponsableGEP();
    if (t == nullptr) return ConclureResultat(Inexistant(-1), resultat);
    TOrdreSupprimerTousLesResponsablesGEP ordre(*t, ModeFaire);
    return ConclureResultat(ordre.Executer(), resultat);
}

bool ModifierCiviliteResponsableGEP(std::uint32_t civilite, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsableGEP::Civilite, civilite, resultat);
}

bool ModifierCiviliteDeResponsableGEP(std::uint32_t numero, std::uint32_t civilite, IResultat* resultat) {
    TNetResponsableGEP* t = TableCouranteResponsableGEP();
    if (t == nullptr || !t->ResponsableGEPExiste(numero))
        return ConclureResultat(Inexistant(std::int32_t(numero)), resultat);
    XiGardeCourant garde(*t->Handle());
    t->Handle()->XiLire(numero);
    return ModifierCiviliteResponsableGEP(civilite, resultat);
}

bool ModifierPaysResponsableGEP(std::uint32_t pays, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsableGEP::Pays, pays, resultat);
}

bool ModifierSituationResponsableGEP(std::uint32_t situation, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsableGEP::Situation, situation, resultat);
}

bool ModifierProfessionResponsableGEP(std::uint32_t profession, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsableGEP::Profession, profession, resultat);
}

bool ModifierIdPrvResponsableGEP(std::int32_t idPrv, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsableGEP::IdPrv, idPrv, resultat);
}

bool ModifierAvecSMSResponsableGEP(bool valeur, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsableGEP::AvecSMS, valeur, resultat);
}

bool ModifierAdressePriveeResponsableGEP(bool valeur, IResultat* resultat) {
    return ModifierCourant(&TArticleResponsableGEP::AdressePrivee, valeur, resultat);
}

bool ModifierAdresse1ResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::Adresse1, valeur, resultat);
}

bool ModifierAdresse2ResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::Adresse2, valeur, resultat);
}

bool ModifierAdresse3ResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::Adresse3, valeur, resultat);
}

bool ModifierAdresse4ResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::Adresse4, valeur, resultat);
}

bool ModifierCodePostalResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::CodePostal, valeur, resultat);
}

bool ModifierVilleResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::Ville, valeur, resultat);
}

bool ModifierDepartementResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::Departement, valeur, resultat);
}

bool ModifierEMailResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::EMail, valeur, resultat);
}

bool ModifierTelephoneResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::Telephone, valeur, resultat);
}

bool ModifierTelephonePortableResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::TelephonePortable, valeur, resultat);
}

bool ModifierAutreTelephoneResponsableGEP(const QString& valeur, IResultat* resultat) {
    return ModifierTexte(&TArticleResponsableGEP::AutreTelephone, valeur, resultat);
}

void EnregistrerReglesDependantsResponsableGEP() {
    const auto regles = [](TNetTableEntite<TArticleResponsableGEP>&) { return ReglesOrdresResponsableGEP(); };
    const QString table = QStringLiteral("RESPONSABLEGEP");
    constexpr auto reinitialiser = EActionDependants::Reinitialiser;
    EnregistrerRegleDependants(QStringLiteral("SITUATION"),
                               RegleChampReference<TArticleResponsableGEP>(
                                   table, &TArticleResponsableGEP::Situation, regles, reinitialiser, 1));
    EnregistrerRegleDependants(QStringLiteral("PROFESSION"),
                               RegleChampReference<TArticleResponsableGEP>(
                                   table, &TArticleResponsableGEP::Profession, regles, reinitialiser, 1));
    // After the students' and GEP students' countries, before the responsibles'.
    EnregistrerRegleDependants(QStringLiteral("PAYS"),
                               RegleChampReference<TArticleResponsableGEP>(
                                   table, &TArticleResponsableGEP::Pays, regles, reinitialiser, 6));
}
