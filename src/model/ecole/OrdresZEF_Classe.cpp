#include "model/ecole/OrdresZEF_Classe.h"

#include "database/RegistreDependants.h"
#include "model/ecole/WinDivisionGEP.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

using R = TArticleClasse;

bool Existe(INetBaseTables& base, const QString& table, std::uint32_t numero) {
    TNetXi* t = base.TableXi(table);
    return numero != 0 && t != nullptr && t->Handle() != nullptr && t->Handle()->XiExiste(numero);
}

// Code 11 unless the reference names a record (0 allowed when `zeroPermis`).
void VerifierReference(TNetClasse& table, const QString& nomTable, std::uint32_t numero, bool zeroPermis) {
    if (numero == 0 && zeroPermis) return;
    if (!Existe(table.Base(), nomTable, numero))
        DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(numero));
}

std::uint32_t NumeroParDefautProfesseur(TNetClasse& table) {
    TNetProfesseur* profs = table.Professeurs();
    return profs != nullptr ? profs->NumeroDeProfesseurParDefaut() : 0;
}

std::uint32_t Valeur(const std::function<std::uint32_t(INetBaseTables&)>& f, INetBaseTables& base,
                     std::uint32_t neutre) {
    return f ? f(base) : neutre;
}

// The class of that name (letter case ignored), 0 when none; the cursor is kept.
std::uint32_t ClasseDeNom(TNetClasse& table, const TypeChaineCourte16& nom) {
    XiGardeCourant garde(*table.Handle());
    return table.ChercherClasseParNom(nom) ? table.Handle()->XiNumeroCourant() : 0;
}

std::uint32_t ClasseSansNom(TNetClasse& table) {
    XiGardeCourant garde(*table.Handle());
    return table.ChercherClasseSansNom() ? table.Handle()->XiNumeroCourant() : 0;
}

TServicesOrdresClasse& Services() {
    static TServicesOrdresClasse services;
    return services;
}

} // namespace

TServicesOrdresClasse& ServicesOrdresClasse() {
    return Services();
}

void ReinitialiserServicesOrdresClasse() {
    Services() = TServicesOrdresClasse{};
}

// ---- Creation on a model ----

TOrdreCreerClasseSurModele::TOrdreCreerClasseSurModele(TNetClasse& table, const R& modele, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreCreerClasseSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        INetBaseTables& base = table_.Base();
        const R& m = modele_;
        if (m.Calendrier != 0 && !Existe(base, QStringLiteral("CALENDRIER"), m.Calendrier))
            DeclencherErreurParCode(CodeCalendrierInexistant, std::int32_t(m.Calendrier));
        if (m.Niveau != 0 && !Existe(base, QStringLiteral("NIVEAU"), m.Niveau))
            DeclencherErreurParCode(CodeNiveauInexistant, std::int32_t(m.Niveau));
        if (!Existe(base, QStringLiteral("PROFESSEUR"), m.ProfPrincipal))
            DeclencherErreurParCode(CodeProfesseurInexistant, std::int32_t(m.ProfPrincipal));
        if (!Existe(base, QStringLiteral("PROFESSEUR"), m.ProfPrincipal2))
            DeclencherErreurParCode(CodeProfesseurInexistant, std::int32_t(m.ProfPrincipal2));
        if (m.DivisionGEP != 0 && !Existe(base, QStringLiteral("DIVISIONGEP"), m.DivisionGEP))
            DeclencherErreurParCode(CodeDivisionGEPInexistante, std::int32_t(m.DivisionGEP));
        if (!Existe(base, QStringLiteral("ETABLISSEMENT"), m.Etablissement))
            DeclencherErreurParCode(CodeEtablissementInexistant, std::int32_t(m.Etablissement));
        if (const std::uint32_t existant = ClasseDeNom(table_, m.Nom))
            DeclencherErreurParCode(CodeArticleExistant, std::int32_t(existant));
        if (GetMode() == ModeVerifier) return {};
        R article = m;
        std::uint32_t numero = 0;
        if (EstEchec(table_.CreerArticle(article, numero)) || numero == 0)
            DeclencherErreurParCode(CodeCreationImpossible, -1);
        SetArticleCree(numero);
        return {};
    });
}

// ---- Creation from a name ----

TOrdreCreerClasse::TOrdreCreerClasse(TNetClasse& table, const QString& nom, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), nom_(nom.left(16)) {}

IResultat TOrdreCreerClasse::Traiter() {
    R article;
    table_.InitialiserArticleClasse(article);
    article.Nom = nom_;
    const TServicesOrdresClasse& s = Services();
    if (article.Niveau == 0 && s.NiveauDepuisNom) article.Niveau = s.NiveauDepuisNom(table_.Base(), nom_);
    TOrdreCreerClasseSurModele creation(table_, article, GetMode());
    const IResultat r = creation.Executer();
    const std::uint32_t nouvelle = creation.GetArticleCree();
    SetArticleCree(nouvelle);
    if (EstEchec(r) || nouvelle == 0 || nom_.isEmpty() || !s.ApresCreation) return r;
    IResultatParCode cumul;
    CumulerResultatParCode(s.ApresCreation(table_, nouvelle, ClasseSansNom(table_), GetMode()), cumul,
                           ModuleClasse, CodeSuiteCreationClasse, std::int32_t(nouvelle));
    return cumul;
}

// ---- Default class ----

TOrdreCreerClassesParDefaut::TOrdreCreerClassesParDefaut(TNetClasse& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerClassesParDefaut::Traiter() {
    if (ClasseSansNom(table_) != 0) return {};
    IResultatParCode cumul;
    ExecuterEtCumuler(std::make_unique<TOrdreCreerClasse>(table_, QString(), GetMode()), cumul, ModuleClasse,
                      CodeClassesParDefaut, -1);
    return cumul;
}

// ---- Deletion ----

TOrdreSupprimerClasse::TOrdreSupprimerClasse(TNetClasse& table, bool gestionParEleve, bool forcerSiParDefaut,
                                             std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), gestionParEleve_(gestionParEleve),
      forcer_(forcerSiParDefaut) {}

IResultat TOrdreSupprimerClasse::Traiter() {
    const std::uint32_t classe = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, std::int32_t(classe), [this, classe]() -> IResultat {
        LireArticleCible();
        if (!forcer_ && table_.Courant().Nom.Longueur == 0)
            DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(classe));
        // Each rule runs at once, in the order's mode; its failure ends the deletion (cumulated under 9).
        TraiterDependants({table_.Base(), table_.Nom(), classe, 0, GetMode(), gestionParEleve_});
        if (GetMode() == ModeVerifier) return {};
        if (EstEchec(table_.SupprimerArticle(classe)))
            DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(classe));
        return {};
    });
}

TOrdreSupprimerToutesLesClasses::TOrdreSupprimerToutesLesClasses(TNetClasse& table, bool gestionParEleve,
                                                                 std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), gestionParEleve_(gestionParEleve) {}

IResultat TOrdreSupprimerToutesLesClasses::Traiter() {
    const std::uint32_t defaut = ClasseSansNom(table_);
    std::vector<std::uint32_t> numeros = table_.Handle()->XiListerNumeros(1);
    numeros.erase(std::remove(numeros.begin(), numeros.end(), defaut), numeros.end());
    TArrayOfNumero classes(false, false);
    classes.AjouterTableau(numeros);
    IResultatParCode cumul;
    {
        TOrdreSupprimerTableauDeClasses suppression(table_, &classes, GetMode(), gestionParEleve_);
        CumulerResultat(suppression.Executer(), cumul);
    }
    TOrdreCreerClassesParDefaut defauts(table_, GetMode());
    CumulerResultat(defauts.Executer(), cumul);
    return cumul;
}

// ---- Unit modifications ----

TOrdreModifierClasse::TOrdreModifierClasse(TNetClasse& table, std::uint8_t mode, bool nonDefaut)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), nonDefaut_(nonDefaut) {}

IResultat TOrdreModifierClasse::Traiter() {
    const std::uint32_t classe = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(classe), [this, classe]() -> IResultat {
        VerifierArgument();
        LireArticleCible();
        if (nonDefaut_ && table_.Courant().Nom.Longueur == 0)
            DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(classe));
        if (GetMode() == ModeVerifier) return {};
        const R avant = table_.Courant();
        R article = avant;
        Appliquer(article);
        if (EstEchec(table_.ModifierArticle(classe, article)))
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(classe));
        Suite(classe, avant);
        return {};
    });
}

#define ZEF_CONSTRUCTEUR(Nom, TypeValeur, NonDefaut)                                                         \
    Nom::Nom(TNetClasse& table, TypeValeur valeur, std::uint8_t mode)                                        \
        : TOrdreModifierClasse(table, mode, NonDefaut), valeur_(valeur) {}

ZEF_CONSTRUCTEUR(TOrdreModifierNomClasse, QString, true)
ZEF_CONSTRUCTEUR(TOrdreModifierInfosClasse, QString, true)
ZEF_CONSTRUCTEUR(TOrdreModifierEffectifClasse, std::uint32_t, true)
ZEF_CONSTRUCTEUR(TOrdreModifierTravailEnDemiJourneeClasse, bool, true)
ZEF_CONSTRUCTEUR(TOrdreModifierMaxHeuresParJourClasse, std::uint32_t, true)
ZEF_CONSTRUCTEUR(TOrdreModifierMaxHeuresMatinClasse, std::uint32_t, true)
ZEF_CONSTRUCTEUR(TOrdreModifierMaxHeuresApresMidiClasse, std::uint32_t, true)
ZEF_CONSTRUCTEUR(TOrdreModifierMaxMatinsTravaillesClasse, std::uint32_t, true)
ZEF_CONSTRUCTEUR(TOrdreModifierMaxApresMidisTravaillesClasse, std::uint32_t, true)
ZEF_CONSTRUCTEUR(TOrdreModifierCalendrierClasse, std::uint32_t, false)
ZEF_CONSTRUCTEUR(TOrdreModifierProfPrincipalClasse, std::uint32_t, false)
ZEF_CONSTRUCTEUR(TOrdreModifierProfPrincipal2Classe, std::uint32_t, false)
ZEF_CONSTRUCTEUR(TOrdreModifierDivisionGEPClasse, std::uint32_t, false)
ZEF_CONSTRUCTEUR(TOrdreModifierNomDivisionGEPClasse, QString, true)
ZEF_CONSTRUCTEUR(TOrdreModifierEtablissementClasse, std::uint32_t, false)
ZEF_CONSTRUCTEUR(TOrdreModifierJoursEcourtesMatinClasse, std::uint32_t, true)
ZEF_CONSTRUCTEUR(TOrdreModifierHeuresEcourteesMatinClasse, std::uint32_t, true)
ZEF_CONSTRUCTEUR(TOrdreModifierJoursEcourtesApresMidiClasse, std::uint32_t, true)
ZEF_CONSTRUCTEUR(TOrdreModifierHeuresEcourteesApresMidiClasse, std::uint32_t, true)
ZEF_CONSTRUCTEUR(TOrdreModifierJoursConcernesDemiPensionClasse, std::uint8_t, true)
#undef ZEF_CONSTRUCTEUR

// Orders without an argument check or a follow-up.
#define ZEF_SANS_VERIFICATION(Nom)                                                                           \
    void Nom::VerifierArgument() {}
#define ZEF_SANS_SUITE(Nom)                                                                                  \
    void Nom::Suite(std::uint32_t, const R&) {}

ZEF_SANS_VERIFICATION(TOrdreModifierInfosClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierEffectifClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierTravailEnDemiJourneeClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierMaxHeuresParJourClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierMaxHeuresMatinClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierMaxHeuresApresMidiClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierMaxMatinsTravaillesClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierMaxApresMidisTravaillesClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierNomDivisionGEPClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierJoursEcourtesMatinClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierHeuresEcourteesMatinClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierJoursEcourtesApresMidiClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierHeuresEcourteesApresMidiClasse)
ZEF_SANS_VERIFICATION(TOrdreModifierJoursConcernesDemiPensionClasse)
ZEF_SANS_SUITE(TOrdreModifierNomClasse)
ZEF_SANS_SUITE(TOrdreModifierInfosClasse)
ZEF_SANS_SUITE(TOrdreModifierEffectifClasse)
ZEF_SANS_SUITE(TOrdreModifierTravailEnDemiJourneeClasse)
ZEF_SANS_SUITE(TOrdreModifierMaxHeuresParJourClasse)
ZEF_SANS_SUITE(TOrdreModifierMaxHeuresMatinClasse)
ZEF_SANS_SUITE(TOrdreModifierMaxHeuresApresMidiClasse)
ZEF_SANS_SUITE(TOrdreModifierMaxMatinsTravaillesClasse)
ZEF_SANS_SUITE(TOrdreModifierMaxApresMidisTravaillesClasse)
ZEF_SANS_SUITE(TOrdreModifierProfPrincipalClasse)
ZEF_SANS_SUITE(TOrdreModifierProfPrincipal2Classe)
ZEF_SANS_SUITE(TOrdreModifierNomDivisionGEPClasse)
ZEF_SANS_SUITE(TOrdreModifierEtablissementClasse)
ZEF_SANS_SUITE(TOrdreModifierJoursEcourtesMatinClasse)
ZEF_SANS_SUITE(TOrdreModifierHeuresEcourteesMatinClasse)
ZEF_SANS_SUITE(TOrdreModifierJoursEcourtesApresMidiClasse)
ZEF_SANS_SUITE(TOrdreModifierHeuresEcourteesApresMidiClasse)
ZEF_SANS_SUITE(TOrdreModifierJoursConcernesDemiPensionClasse)
#undef ZEF_SANS_VERIFICATION
#undef ZEF_SANS_SUITE

// Name: another class of that name (letter case ignored) refuses with 39 before the common checks.
void TOrdreModifierNomClasse::VerifierArgument() {
    TypeChaineCourte16 nom{};
    nom = valeur_;
    const std::uint32_t existant = ClasseDeNom(table_, nom);
    if (existant != 0 && existant != GetArticle())
        DeclencherErreurParCode(CodeArticleExistant, std::int32_t(existant));
}
void TOrdreModifierNomClasse::Appliquer(R& a) {
    a.Nom = TypeChaineCourte16{};
    a.Nom = valeur_;
}

void TOrdreModifierInfosClasse::Appliquer(R& a) {
    a.Infos = TypeChaineCourte40{};
    a.Infos = valeur_;
}
void TOrdreModifierEffectifClasse::Appliquer(R& a) {
    a.Effectif = valeur_;
}
void TOrdreModifierTravailEnDemiJourneeClasse::Appliquer(R& a) {
    a.TravailEnDemiJournee = valeur_;
}

// 0 means no maximum; the half-day maxima never exceed the daily one.
void TOrdreModifierMaxHeuresParJourClasse::Appliquer(R& a) {
    a.MaxHeuresParJour = valeur_;
    if (valeur_ == 0) return;
    a.MaxHeuresMatin = std::min(a.MaxHeuresMatin, valeur_);
    a.MaxHeuresApresMidi = std::min(a.MaxHeuresApresMidi, valeur_);
}
void TOrdreModifierMaxHeuresMatinClasse::Appliquer(R& a) {
    a.MaxHeuresMatin = a.MaxHeuresParJour != 0 ? std::min(valeur_, a.MaxHeuresParJour) : valeur_;
}
void TOrdreModifierMaxHeuresApresMidiClasse::Appliquer(R& a) {
    a.MaxHeuresApresMidi = a.MaxHeuresParJour != 0 ? std::min(valeur_, a.MaxHeuresParJour) : valeur_;
}
void TOrdreModifierMaxMatinsTravaillesClasse::Appliquer(R& a) {
    a.MaxMatinsTravailles = valeur_;
}
void TOrdreModifierMaxApresMidisTravaillesClasse::Appliquer(R& a) {
    a.MaxApresMidisTravailles = valeur_;
}

void TOrdreModifierCalendrierClasse::VerifierArgument() {
    VerifierReference(table_, QStringLiteral("CALENDRIER"), valeur_, true);
}
void TOrdreModifierCalendrierClasse::Appliquer(R& a) {
    a.Calendrier = valeur_;
}
void TOrdreModifierCalendrierClasse::Suite(std::uint32_t classe, const R&) {
    if (const auto& suite = Services().ApresModificationCalendrier)
        DeclencherSiErreur(suite(table_, classe, valeur_, GetMode()));
}

TOrdreModifierNiveauClasse::TOrdreModifierNiveauClasse(TNetClasse& table, std::uint32_t niveau,
                                                       bool avecRepercutionSurGroupe, std::uint8_t mode)
    : TOrdreModifierClasse(table, mode, false), niveau_(niveau), avecRepercution_(avecRepercutionSurGroupe) {}
void TOrdreModifierNiveauClasse::VerifierArgument() {
    VerifierReference(table_, QStringLiteral("NIVEAU"), niveau_, true);
}
void TOrdreModifierNiveauClasse::Appliquer(R& a) {
    a.Niveau = niveau_;
}
void TOrdreModifierNiveauClasse::Suite(std::uint32_t classe, const R& avant) {
    if (!avecRepercution_) return;
    if (const auto& repercuter = Services().RepercuterNiveauSurGroupes)
        DeclencherSiErreur(repercuter(table_, classe, avant.Niveau, niveau_));
}

void TOrdreModifierProfPrincipalClasse::VerifierArgument() {
    VerifierReference(table_, QStringLiteral("PROFESSEUR"), valeur_, true);
}
// The second main teacher moves up when the first place is emptied or given to him.
void TOrdreModifierProfPrincipalClasse::Appliquer(R& a) {
    const std::uint32_t defaut = NumeroParDefautProfesseur(table_);
    a.ProfPrincipal = valeur_;
    if (valeur_ == defaut || valeur_ == a.ProfPrincipal2) {
        a.ProfPrincipal = a.ProfPrincipal2;
        a.ProfPrincipal2 = defaut;
    }
}
void TOrdreModifierProfPrincipal2Classe::VerifierArgument() {
    VerifierReference(table_, QStringLiteral("PROFESSEUR"), valeur_, true);
}
void TOrdreModifierProfPrincipal2Classe::Appliquer(R& a) {
    if (a.ProfPrincipal == NumeroParDefautProfesseur(table_))
        a.ProfPrincipal = valeur_;
    else
        a.ProfPrincipal2 = valeur_;
}

void TOrdreModifierDivisionGEPClasse::VerifierArgument() {
    if (valeur_ == 0) return;
    TDivisionGEPPourClasse division;
    const auto& lire = Services().LireDivisionGEP;
    if (!Existe(table_.Base(), QStringLiteral("DIVISIONGEP"), valeur_) || !lire ||
        !lire(table_.Base(), valeur_, division))
        DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(valeur_));
}
void TOrdreModifierDivisionGEPClasse::Appliquer(R& a) {
    a.DivisionGEP = valeur_;
    a.NomDivisionGEP = TypeChaineCourte16{};
    if (valeur_ == 0) return;
    TDivisionGEPPourClasse division;
    Services().LireDivisionGEP(table_.Base(), valeur_, division);
    a.NomDivisionGEP = division.Nom;
    if (a.Effectif == 0) a.Effectif = division.Effectif;
    if (division.Etablissement != 0) a.Etablissement = division.Etablissement;
}
void TOrdreModifierDivisionGEPClasse::Suite(std::uint32_t classe, const R&) {
    if (const auto& contrat = Services().MettreAJourContratGroupeDeClasse)
        DeclencherSiErreur(contrat(table_, classe));
}

void TOrdreModifierNomDivisionGEPClasse::Appliquer(R& a) {
    a.NomDivisionGEP = TypeChaineCourte16{};
    a.NomDivisionGEP = valeur_;
}

void TOrdreModifierEtablissementClasse::VerifierArgument() {
    VerifierReference(table_, QStringLiteral("ETABLISSEMENT"), valeur_, false);
}
void TOrdreModifierEtablissementClasse::Appliquer(R& a) {
    a.Etablissement = valeur_;
}

namespace {
std::uint32_t JoursBornes(TNetClasse& table, std::uint32_t jours) {
    return std::min(jours, Valeur(ServicesTablesRessources().JoursParSemaine, table.Base(), 0));
}
// A value not below the places per day becomes places per day minus 1.
std::uint32_t HeuresBornees(TNetClasse& table, std::uint32_t places) {
    const std::uint32_t parJour = Valeur(ServicesTablesRessources().PlacesParJour, table.Base(), 0);
    return places >= parJour && parJour > 0 ? parJour - 1 : (parJour == 0 ? 0 : places);
}
} // namespace

void TOrdreModifierJoursEcourtesMatinClasse::Appliquer(R& a) {
    a.JoursEcourtesMatin = JoursBornes(table_, valeur_);
}
void TOrdreModifierHeuresEcourteesMatinClasse::Appliquer(R& a) {
    a.HeuresEcourteesMatin = HeuresBornees(table_, valeur_);
}
void TOrdreModifierJoursEcourtesApresMidiClasse::Appliquer(R& a) {
    a.JoursEcourtesApresMidi = JoursBornes(table_, valeur_);
}
void TOrdreModifierHeuresEcourteesApresMidiClasse::Appliquer(R& a) {
    a.HeuresEcourteesApresMidi = HeuresBornees(table_, valeur_);
}
void TOrdreModifierJoursConcernesDemiPensionClasse::Appliquer(R& a) {
    a.JoursConcernesDemiPension = valeur_;
}

TOrdreAjouterOuRetirerJoursDansJoursConcernesDemiPensionClasse::
    TOrdreAjouterOuRetirerJoursDansJoursConcernesDemiPensionClasse(TNetClasse& table, std::uint8_t jours,
                                                                   bool ajout, std::uint8_t mode)
    : TOrdreModifierClasse(table, mode, true), jours_(jours), ajout_(ajout) {}
void TOrdreAjouterOuRetirerJoursDansJoursConcernesDemiPensionClasse::Appliquer(R& a) {
    a.JoursConcernesDemiPension = ajout_ ? std::uint8_t(a.JoursConcernesDemiPension | jours_)
                                         : std::uint8_t(a.JoursConcernesDemiPension & ~jours_);
}

// ---- Reset of the timetable limits ----

TOrdreReInitialiserContraintesTableauClasses::TOrdreReInitialiserContraintesTableauClasses(
    TNetClasse& table, TArrayOfNumero* classes, std::uint8_t mode)
    : TOrdreDBReseauTableau(classes, mode, &table), table_(table) {}

IResultat TOrdreReInitialiserContraintesTableauClasses::Traiter() {
    R d;
    table_.InitialiserArticleClasse(d);
    using Etape = std::function<IResultat(TArrayOfNumero*)>;
    const std::uint8_t mode = GetMode();
    TNetClasse& t = table_;
    const std::vector<Etape> etapes = {
        [&](TArrayOfNumero* a) {
            return TOrdreModifierTravailEnDemiJourneeTableauClasses(t, a, mode, d.TravailEnDemiJournee)
                .Executer();
        },
        [&](TArrayOfNumero* a) {
            return TOrdreModifierMaxHeuresParJourTableauClasses(t, a, mode, d.MaxHeuresParJour).Executer();
        },
        [&](TArrayOfNumero* a) {
            return TOrdreModifierMaxHeuresMatinTableauClasses(t, a, mode, d.MaxHeuresMatin).Executer();
        },
        [&](TArrayOfNumero* a) {
            return TOrdreModifierMaxHeuresApresMidiTableauClasses(t, a, mode, d.MaxHeuresApresMidi)
                .Executer();
        },
        [&](TArrayOfNumero* a) {
            return TOrdreModifierMaxMatinsTravaillesTableauClasses(t, a, mode, d.MaxMatinsTravailles)
                .Executer();
        },
        [&](TArrayOfNumero* a) {
            return TOrdreModifierMaxApresMidisTravaillesTableauClasses(t, a, mode, d.MaxApresMidisTravailles)
                .Executer();
        },
        [&](TArrayOfNumero* a) {
            return TOrdreModifierJoursEcourtesMatinTableauClasses(t, a, mode, d.JoursEcourtesMatin)
                .Executer();
        },
        [&](TArrayOfNumero* a) {
            return TOrdreModifierHeuresEcourteesMatinTableauClasses(t, a, mode, d.HeuresEcourteesMatin)
                .Executer();
        },
        [&](TArrayOfNumero* a) {
            return TOrdreModifierJoursEcourtesApresMidiTableauClasses(t, a, mode, d.JoursEcourtesApresMidi)
                .Executer();
        },
        [&](TArrayOfNumero* a) {
            return TOrdreModifierHeuresEcourteesApresMidiTableauClasses(t, a, mode,
                                                                        d.HeuresEcourteesApresMidi)
                .Executer();
        },
    };
    std::vector<std::uint32_t> restantes =
        GetArticles() ? GetArticles()->VersTableau() : std::vector<std::uint32_t>{};
    IResultatParCode cumul;
    for (const Etape& etape : etapes) {
        TArrayOfNumero tableau(true, false);
        tableau.AjouterTableau(restantes);
        CumulerResultatParCode(etape(&tableau), cumul, ModuleClasse, CodeModificationImpossible, -1);
        // The classes a step left in its array failed it: the following steps skip them.
        const std::vector<std::uint32_t> laissees = tableau.VersTableau();
        const std::set<std::uint32_t> exclues(laissees.begin(), laissees.end());
        std::erase_if(restantes, [&](std::uint32_t n) { return exclues.count(n) != 0; });
    }
    if (GetArticles()) {
        GetArticles()->Vider();
        GetArticles()->AjouterTableau(restantes);
    }
    return cumul;
}

// ---- Transformation into a class part ----

TOrdreTransformerClasseEnPartie::TOrdreTransformerClasseEnPartie(TNetClasse& table, std::uint32_t classe,
                                                                 std::uint32_t partition, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), classe_(classe), partition_(partition) {}

IResultat TOrdreTransformerClasseEnPartie::Traiter() {
    return TraiterEntite(CodeModificationImpossible, std::int32_t(classe_), [this]() -> IResultat {
        if (classe_ == 0 || !table_.Handle()->XiLire(classe_))
            DeclencherErreurParCode(CodeElementInexistant, std::int32_t(classe_));
        const R classe = table_.Courant();
        if (classe.Nom.Longueur == 0)
            DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(classe_));
        const std::shared_ptr<IPartiesPourClasse> parties = Services().Parties;
        if (!parties) DeclencherErreurParCode(CodeCreationImpossible, std::int32_t(classe_));
        // The part belongs to the partition's class: a partition of the class itself would go with it.
        const std::uint32_t classeCible = parties->ClasseDePartition(partition_);
        if (classeCible == 0 || classeCible == classe_ || !table_.ClasseExiste(classeCible))
            DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(partition_));
        if (GetMode() == ModeVerifier) return {};

        DeclencherSiErreur(parties->DefaireCorrespondancesGEP(classe_));
        IResultat erreur;
        const std::uint32_t partie =
            parties->CreerPartie(classeCible, partition_, classe.Nom.VersChaine(), classe.Effectif,
                                 classe.DivisionGEP, classe.NomDivisionGEP.VersChaine(), erreur);
        if (partie == 0) {
            auto r = std::make_shared<TResultatParCode>(ModuleClasse, CodeCreationImpossible,
                                                        std::int32_t(classe_));
            if (erreur) r->AjouterResultat(erreur);
            return r;
        }
        SetArticleCree(partie);
        DeclencherSiErreur(parties->RemplacerClasseDansGroupes(classe_, partie));
        if (const IResultat r = parties->ReporterCoursSurPartie(classe_, partie); EstEchec(r)) return r;
        IResultatParCode cumul;
        {
            auto suppression = std::make_unique<TOrdreSupprimerClasse>(table_, true, false, ModeFaire);
            if (!ExecuterSurArticleEtCumuler(std::move(suppression), classe_, cumul, ModuleClasse,
                                             CodeSuppressionImpossible, std::int32_t(classe_)))
                return cumul;
        }
        if (parties->LierAuxAutresParties())
            DeclencherSiErreur(parties->LierPartieAuxParties(partie, classe_, partition_));
        return {};
    });
}

// ---- Repairs ----

void EnregistrerOrdresClassePourReparations() {
    TServicesTablesRessources& s = ServicesTablesRessources();
    auto champPrecedent = s.ModifierChamp;
    auto suppressionPrecedente = s.SupprimerArticle;
    s.ModifierChamp = [champPrecedent](TNetXiZEF& t, std::uint32_t n, const QString& champ, const void* v,
                                       std::size_t taille) -> IResultat {
        auto* classes = dynamic_cast<TNetClasse*>(&t);
        if (classes == nullptr || taille != sizeof(std::uint32_t))
            return champPrecedent ? champPrecedent(t, n, champ, v, taille) : IResultat{};
        std::uint32_t valeur = 0;
        std::memcpy(&valeur, v, sizeof valeur);
        std::unique_ptr<TOrdreDBReseauUnitaire> ordre;
        if (champ == QStringLiteral("Calendrier"))
            ordre = std::make_unique<TOrdreModifierCalendrierClasse>(*classes, valeur, ModeFaire);
        else if (champ == QStringLiteral("Niveau"))
            ordre = std::make_unique<TOrdreModifierNiveauClasse>(*classes, valeur, false, ModeFaire);
        else if (champ == QStringLiteral("ProfPrincipal"))
            ordre = std::make_unique<TOrdreModifierProfPrincipalClasse>(*classes, valeur, ModeFaire);
        else if (champ == QStringLiteral("ProfPrincipal2"))
            ordre = std::make_unique<TOrdreModifierProfPrincipal2Classe>(*classes, valeur, ModeFaire);
        else if (champ == QStringLiteral("DivisionGEP"))
            ordre = std::make_unique<TOrdreModifierDivisionGEPClasse>(*classes, valeur, ModeFaire);
        else if (champ == QStringLiteral("Etablissement"))
            ordre = std::make_unique<TOrdreModifierEtablissementClasse>(*classes, valeur, ModeFaire);
        if (!ordre) return champPrecedent ? champPrecedent(t, n, champ, v, taille) : IResultat{};
        ordre->SetArticle(n);
        return ordre->Executer();
    };
    s.SupprimerArticle = [suppressionPrecedente](TNetXiZEF& t, std::uint32_t n) -> IResultat {
        auto* classes = dynamic_cast<TNetClasse*>(&t);
        if (classes == nullptr) return suppressionPrecedente ? suppressionPrecedente(t, n) : IResultat{};
        // A repair may remove any class, the default one included.
        TOrdreSupprimerClasse ordre(*classes, true, true, ModeFaire);
        ordre.SetArticle(n);
        return ordre.Executer();
    };
}

// ---- Dependants ----

void EnregistrerReglesDependantsClasse() {
    TRegleDependants regle;
    regle.Nom = QStringLiteral("CLASSE.DivisionGEP");
    regle.Rang = RangDivisionGEPClasses;
    regle.Collecter = [](const TSuppressionReferencee& s) {
        return ArticlesReferencant(s, QStringLiteral("CLASSE"), DecalageMembre(&R::DivisionGEP));
    };
    regle.Traiter = [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
        auto* classes = dynamic_cast<TNetClasse*>(s.Base.TableXi(QStringLiteral("CLASSE")));
        if (classes == nullptr) return {};
        return TOrdreModifierDivisionGEPTableauClasses(*classes, &numeros, s.Mode, 0).Executer();
    };
    EnregistrerRegleDependants(QStringLiteral("DIVISIONGEP"), regle);
}
