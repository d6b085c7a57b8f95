#include "model/personnel/OrdresZEF_Professeur.h"

#include "model/ecole/MaximaHoraires.h"

#include "model/personnel/OrdresZEF_InfosProfesseur.h"

#include "core/Dictionnaire.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

void ExigerVivant(INetBaseTables& base, const char* table, std::uint32_t numero, std::int32_t code) {
    if (!ArticleVivant(base, QString::fromLatin1(table), numero))
        DeclencherErreurParCode(code, std::int32_t(numero));
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresProfesseur() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleProfesseur> d(ModuleProfesseur);
        d.InitialiserArticle([](TNetTableEntite<TArticleProfesseur>& t, TArticleProfesseur& a) {
            static_cast<TNetProfesseur&>(t).InitialiserArticleProfesseur(a);
        });
        d.VerifierCreation([](TNetTableEntite<TArticleProfesseur>& t, const TArticleProfesseur& a) {
            INetBaseTables& base = t.Base();
            ExigerVivant(base, "CIVILITE", a.Civilite, CodeProfesseurCiviliteInexistante);
            ExigerVivant(base, "DISCIPLINE", a.Discipline, CodeProfesseurDisciplineInexistante);
            ExigerVivant(base, "STATUT", a.Statut, CodeProfesseurStatutInexistant);
            if (a.EtablissementVS != 0)
                ExigerVivant(base, "ETABLISSEMENTVS", a.EtablissementVS,
                             CodeProfesseurEtablissementVSInexistant);
            ExigerVivant(base, "MATIERE", a.MatierePref, CodeProfesseurMatiereInexistante);
        });
        return d.Construire();
    }();
    return regles;
}

std::shared_ptr<const TReglesOrdresTable> ReglesSuppressionProfesseur(bool forcer) {
    static const auto construire = [](bool force) {
        TDeclarationReglesOrdres<TArticleProfesseur> d(ModuleProfesseur);
        d.InitialiserArticle([](TNetTableEntite<TArticleProfesseur>& t, TArticleProfesseur& a) {
            static_cast<TNetProfesseur&>(t).InitialiserArticleProfesseur(a);
        });
        d.VerifierSuppression([force](TNetTableEntite<TArticleProfesseur>& t, std::uint32_t numero) {
            auto& profs = static_cast<TNetProfesseur&>(t);
            if (!force && (numero == profs.NumeroDeProfesseurParDefaut() ||
                           numero == profs.NumeroDeProfesseurNonDesigne()))
                DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
        });
        // The default teacher stands for "no teacher" in the references to a deleted one.
        d.Remplacement([](TNetTableEntite<TArticleProfesseur>& t) -> std::uint32_t {
            auto& profs = static_cast<TNetProfesseur&>(t);
            const std::uint32_t defaut = profs.NumeroDeProfesseurParDefaut();
            return defaut == profs.Handle()->XiNumeroCourant() ? 0 : defaut;
        });
        return d.Construire();
    };
    static const auto normale = construire(false);
    static const auto forcee = construire(true);
    return forcer ? forcee : normale;
}

std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerProfesseur(TNetProfesseur& table, bool forcer,
                                                                 std::uint8_t mode) {
    return TOrdresTable<TArticleProfesseur>(table, ReglesSuppressionProfesseur(forcer)).Supprimer(mode);
}

std::unique_ptr<TOrdreSupprimerTableauArticles>
OrdreSupprimerTableauDeProfesseurs(TNetProfesseur& table, TArrayOfNumero* professeurs, std::uint8_t mode) {
    return TOrdresTable<TArticleProfesseur>(table, ReglesSuppressionProfesseur(false))
        .SupprimerTableau(professeurs, mode);
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerProfesseurSurModele(TNetProfesseur& table, const TArticleProfesseur& modele, std::uint8_t mode) {
    return TOrdresTable<TArticleProfesseur>(table, ReglesOrdresProfesseur()).CreerSurModele(modele, mode);
}

// ---- Creation from the names ----

TOrdreCreerProfesseur::TOrdreCreerProfesseur(TNetProfesseur& table, const QString& nom, const QString& prenom,
                                             bool creerInfosProfesseur, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), nom_(nom.left(30)), prenom_(prenom.left(16)),
      creerInfosProfesseur_(creerInfosProfesseur) {}

void TOrdreCreerProfesseur::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerProfesseur::Traiter() {
    TArticleProfesseur article;
    table_.InitialiserArticleProfesseur(article);
    article.Nom = nom_;
    article.Prenom = prenom_;
    article.JoursConcernesDemiPension = ServicesTablesRessources().JoursDemiPension(table_.Base());
    auto modele = OrdreCreerProfesseurSurModele(table_, article, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    // The personal data record, in the same mode, when asked. The copy of the default teacher's
    // availabilities and the level relations belong to tables this base does not have yet.
    if (EstEchec(r) || !creerInfosProfesseur_ || GetArticleCree() == 0) return r;
    if (TNetInfosProfesseur* infos = TableInfosProfesseur(table_.Base()); infos != nullptr) {
        TOrdreCreerInfosProfesseur creation(*infos, GetArticleCree(), GetMode());
        if (const IResultat ri = creation.Executer(); EstEchec(ri)) return ri;
    }
    return r;
}

// ---- Default teachers ----

TOrdreCreerProfesseursParDefaut::TOrdreCreerProfesseursParDefaut(TNetProfesseur& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerProfesseursParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    IResultatParCode cumul;
    if (table_.NumeroDeProfesseurParDefaut() == 0) {
        TOrdreCreerProfesseur creation(table_, QString(), QString(), false, GetMode());
        const IResultat r = creation.Executer();
        if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleProfesseur, 7, -1);
    }
    if (table_.NumeroDeProfesseurNonDesigne() == 0) {
        TArticleProfesseur article;
        table_.InitialiserArticleProfesseur(article);
        QString nom = Traduire(QStringLiteral("WinProfesseur/NomProfNonDesigné"));
        // Without a translation the name would be empty like the default teacher's, and refused.
        if (nom.isEmpty()) nom = QStringLiteral("NomProfNonDesigné");
        article.Nom = nom;
        article.NombreDOccurences = NombreDOccurencesProfNonDesigne;
        const IResultat r = OrdreCreerProfesseurSurModele(table_, article, GetMode())->Executer();
        if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleProfesseur, 7, -1);
    }
    return cumul;
}

void EnregistrerCreationProfesseursParDefaut() {
    CreationProfesseursParDefaut() = [](TNetProfesseur& table) {
        TOrdreCreerProfesseursParDefaut ordre(table, ModeFaire);
        ordre.Executer();
    };
}

// ---- Deleting every teacher ----

TOrdreSupprimerTousLesProfesseurs::TOrdreSupprimerTousLesProfesseurs(TNetProfesseur& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreSupprimerTousLesProfesseurs::Traiter() {
    if (table_.Handle() == nullptr) return {};
    std::vector<std::uint32_t> tous;
    ParcourirProfesseurs(table_, 0, [&tous](std::uint32_t n) {
        tous.push_back(n);
        return false;
    });
    std::sort(tous.begin(), tous.end());
    TArrayOfNumero tableau(true, false);
    tableau.AjouterTableau(tous);
    IResultatParCode cumul;
    const IResultat r = OrdreSupprimerTableauDeProfesseurs(table_, &tableau, GetMode())->Executer();
    if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleProfesseur, CodeSuppressionImpossible, -1);
    TOrdreCreerProfesseursParDefaut parDefaut(table_, GetMode());
    const IResultat rd = parDefaut.Executer();
    if (EstEchec(rd)) CumulerResultatParCode(rd, cumul, ModuleProfesseur, 7, -1);
    return cumul;
}

// ---- Field changes ----

namespace {

using MP = TModificationProfesseur;
using TTableProfesseursOrdres = TNetTableEntite<TArticleProfesseur>;

TNetProfesseur& ProfesseursDe(TTableProfesseursOrdres& t) {
    return static_cast<TNetProfesseur&>(t);
}

TServicesOrdresProfesseur& ServicesProfesseurOrdres() {
    static TServicesOrdresProfesseur services;
    return services;
}

// Every change refuses the default teacher (empty names); the placeholder teacher is changed freely.
MP ModificationHorsProfesseurParDefaut(std::function<void(TArticleProfesseur&)> appliquer) {
    MP m = ModificationSimple<MP>(std::move(appliquer));
    m.ParDefaut = [](TTableProfesseursOrdres&, const TArticleProfesseur& a) {
        return TProfesseur::NomEtPrenomVides(a);
    };
    return m;
}

MP ModificationReferenceProfesseur(const char* table, std::uint32_t valeur,
                                   std::uint32_t TArticleProfesseur::*champ, bool obligatoire) {
    MP m = ModificationReference<MP>(table, valeur, champ);
    m.Obligatoire = obligatoire;
    m.ParDefaut = [](TTableProfesseursOrdres&, const TArticleProfesseur& a) {
        return TProfesseur::NomEtPrenomVides(a);
    };
    return m;
}

// The written name pair names no other teacher (index 2, letter case ignored).
void VerifierNomProfesseurUnique(TTableProfesseursOrdres& t, std::uint32_t cible, const TArticleProfesseur&,
                                 const TArticleProfesseur& apres) {
    TNetProfesseur& profs = ProfesseursDe(t);
    XiGardeCourant garde(*profs.Handle());
    if (!profs.ChercherProfesseurParNomPrenom(apres.Nom, apres.Prenom)) return;
    const std::uint32_t existant = profs.Handle()->XiNumeroCourant();
    if (existant != cible) DeclencherErreurParCode(CodeArticleExistant, std::int32_t(existant));
}

std::uint32_t JoursParSemaineProfesseurs(INetBaseTables& base) {
    const auto& f = ServicesTablesRessources().JoursParSemaine;
    return f ? f(base) : 0;
}
std::uint32_t PlacesParJourProfesseurs(INetBaseTables& base) {
    const auto& f = ServicesTablesRessources().PlacesParJour;
    return f ? f(base) : 0;
}

MP ModificationJoursEcourtesProfesseur(std::uint32_t valeur, std::uint32_t TArticleProfesseur::*champ) {
    MP m = ModificationHorsProfesseurParDefaut({});
    m.Deriver = [valeur, champ](TTableProfesseursOrdres& t, TArticleProfesseur& a) {
        a.*champ = std::min(valeur, JoursParSemaineProfesseurs(t.Base()));
    };
    return m;
}

// A value not below the places per day becomes places per day minus 1.
MP ModificationHeuresEcourteesProfesseur(std::uint32_t valeur, std::uint32_t TArticleProfesseur::*champ) {
    MP m = ModificationHorsProfesseurParDefaut({});
    m.Deriver = [valeur, champ](TTableProfesseursOrdres& t, TArticleProfesseur& a) {
        const std::uint32_t parJour = PlacesParJourProfesseurs(t.Base());
        a.*champ = parJour == 0 ? 0 : (valeur >= parJour ? parJour - 1 : valeur);
    };
    return m;
}

} // namespace

TServicesOrdresProfesseur& ServicesOrdresProfesseur() {
    return ServicesProfesseurOrdres();
}

void ReinitialiserServicesOrdresProfesseur() {
    ServicesProfesseurOrdres() = TServicesOrdresProfesseur{};
}

MP ModificationNomProfesseur(const QString& v) {
    MP m = ModificationHorsProfesseurParDefaut(
        [c = TypeChaineCourte30(v)](TArticleProfesseur& a) { a.Nom = c; });
    m.VerifierCible = VerifierNomProfesseurUnique;
    return m;
}
MP ModificationPrenomProfesseur(const QString& v) {
    MP m = ModificationHorsProfesseurParDefaut(
        [c = TypeChaineCourte16(v)](TArticleProfesseur& a) { a.Prenom = c; });
    m.VerifierCible = VerifierNomProfesseurUnique;
    return m;
}
MP ModificationAbreviationNomProfesseur(const QString& v) {
    return ModificationHorsProfesseurParDefaut(
        [c = TypeChaineCourte5(v)](TArticleProfesseur& a) { a.AbreviationNom = c; });
}
MP ModificationInfosProfesseur(const QString& v) {
    return ModificationHorsProfesseurParDefaut(
        [c = TypeChaineCourte40(v)](TArticleProfesseur& a) { a.Infos = c; });
}
MP ModificationEmailProfesseur(const QString& v) {
    return ModificationHorsProfesseurParDefaut(
        [c = TypeChaineCourte60(v)](TArticleProfesseur& a) { a.Email = c; });
}
MP ModificationCiviliteProfesseur(std::uint32_t v) {
    return ModificationReferenceProfesseur("CIVILITE", v, &TArticleProfesseur::Civilite, true);
}
MP ModificationDisciplineProfesseur(std::uint32_t v) {
    MP m = ModificationReferenceProfesseur("DISCIPLINE", v, &TArticleProfesseur::Discipline, true);
    m.Suite = [](TTableProfesseursOrdres& t, std::uint32_t prof, const TArticleProfesseur&,
                 std::uint8_t mode) {
        if (const auto& suite = ServicesProfesseurOrdres().ApresModificationDiscipline)
            DeclencherSiErreur(suite(ProfesseursDe(t), prof, mode));
    };
    return m;
}
MP ModificationStatutProfesseur(std::uint32_t v) {
    return ModificationReferenceProfesseur("STATUT", v, &TArticleProfesseur::Statut, true);
}
MP ModificationEtablissementVSProfesseur(std::uint32_t v) {
    return ModificationReferenceProfesseur("ETABLISSEMENTVS", v, &TArticleProfesseur::EtablissementVS, false);
}
MP ModificationMatierePrefProfesseur(std::uint32_t v) {
    MP m = ModificationReferenceProfesseur("MATIERE", v, &TArticleProfesseur::MatierePref, true);
    m.Suite = [v](TTableProfesseursOrdres& t, std::uint32_t prof, const TArticleProfesseur&,
                  std::uint8_t mode) {
        if (const auto& suite = ServicesProfesseurOrdres().ApresModificationMatierePref)
            DeclencherSiErreur(suite(ProfesseursDe(t), prof, v, mode));
    };
    return m;
}
MP ModificationTravailEnDemiJourneeProfesseur(bool v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.TravailEnDemiJournee = v; });
}
MP ModificationQuotiteAnnuelleProfesseur(TypeDuree v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.QuotiteAnnuelle = v; });
}
MP ModificationQuotiteServiceProfesseur(TypeDuree v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) {
        a.QuotiteService = v;
        if (a.QuotiteServiceRendu > v) a.QuotiteServiceRendu = v;
    });
}
MP ModificationQuotiteServiceRenduProfesseur(TypeDuree v) {
    return ModificationHorsProfesseurParDefaut(
        [v](TArticleProfesseur& a) { a.QuotiteServiceRendu = v > a.QuotiteService ? a.QuotiteService : v; });
}
MP ModificationMaxHeuresParJourProfesseur(std::uint32_t v) {
    return ModificationHorsProfesseurParDefaut(
        [v](TArticleProfesseur& a) { AffecterMaxHeuresParJour(a, v); });
}
MP ModificationMaxHeuresMatinProfesseur(std::uint32_t v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) {
        AffecterMaxHeuresDemiJournee(a, &TArticleProfesseur::MaxHeuresMatin, v);
    });
}
MP ModificationMaxHeuresApresMidiProfesseur(std::uint32_t v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) {
        AffecterMaxHeuresDemiJournee(a, &TArticleProfesseur::MaxHeuresApresMidi, v);
    });
}
MP ModificationMaxHeuresServicesProfesseur(TypeDuree v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.MaxHeuresServices = v; });
}
MP ModificationMaxMatinsTravaillesProfesseur(std::uint32_t v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.MaxMatinsTravailles = v; });
}
MP ModificationMaxApresMidisTravaillesProfesseur(std::uint32_t v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.MaxApresMidisTravailles = v; });
}
MP ModificationJoursLibresGarantisProfesseur(std::uint32_t v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.JoursLibresGarantis = v; });
}
MP ModificationDemiJoursLibresGarantisProfesseur(std::uint32_t v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.DemiJoursLibresGarantis = v; });
}
MP ModificationRemplacantPotentielProfesseur(bool v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.RemplacantPotentiel = v; });
}
MP ModificationNombreHeuresP1Professeur(std::uint32_t v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.NombreHeuresP1 = v; });
}
MP ModificationDateNaissanceProfesseur(double v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.DateNaissance = v; });
}
MP ModificationLieuNaissanceProfesseur(const QString& v) {
    return ModificationHorsProfesseurParDefaut(
        [c = TypeChaineCourte30(v)](TArticleProfesseur& a) { a.LieuNaissance = c; });
}
MP ModificationDiplomeProfesseur(const QString& v) {
    return ModificationHorsProfesseurParDefaut(
        [c = TypeChaineCourte60(v)](TArticleProfesseur& a) { a.Diplome = c; });
}
MP ModificationDureeComplementaireServiceProfesseur(TypeDuree v) {
    return ModificationHorsProfesseurParDefaut(
        [v](TArticleProfesseur& a) { a.DureeComplementaireService = v; });
}
MP ModificationCommentaireProfesseur(const QString& v) {
    return ModificationHorsProfesseurParDefaut(
        [c = TypeChaineCourte255(v)](TArticleProfesseur& a) { a.Commentaire = c; });
}
MP ModificationDateEntreeEchelonProfesseur(double v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.DateEntreeEchelon = v; });
}
MP ModificationNoteInspectionProfesseur(double v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.NoteInspection = v; });
}
MP ModificationNomInspecteurProfesseur(const QString& v) {
    return ModificationHorsProfesseurParDefaut(
        [c = TypeChaineCourte60(v)](TArticleProfesseur& a) { a.NomInspecteur = c; });
}
MP ModificationNumeroInseeProfesseur(const QString& v) {
    return ModificationHorsProfesseurParDefaut(
        [c = TypeChaineCourte13(v)](TArticleProfesseur& a) { a.NumeroInsee = c; });
}
MP ModificationAccepteSMSProfesseur(bool v) {
    return ModificationHorsProfesseurParDefaut([v](TArticleProfesseur& a) { a.AccepteSMS = v; });
}
MP ModificationJoursEcourtesMatinProfesseur(std::uint32_t v) {
    return ModificationJoursEcourtesProfesseur(v, &TArticleProfesseur::JoursEcourtesMatin);
}
MP ModificationJoursEcourtesApresMidiProfesseur(std::uint32_t v) {
    return ModificationJoursEcourtesProfesseur(v, &TArticleProfesseur::JoursEcourtesApresMidi);
}
MP ModificationHeuresEcourteesMatinProfesseur(std::uint32_t v) {
    return ModificationHeuresEcourteesProfesseur(v, &TArticleProfesseur::HeuresEcourteesMatin);
}
MP ModificationHeuresEcourteesApresMidiProfesseur(std::uint32_t v) {
    return ModificationHeuresEcourteesProfesseur(v, &TArticleProfesseur::HeuresEcourteesApresMidi);
}
MP ModificationJoursConcernesDemiPensionProfesseur(std::uint8_t v) {
    return ModificationHorsProfesseurParDefaut(
        [v](TArticleProfesseur& a) { a.JoursConcernesDemiPension = v; });
}
MP ModificationAjouterOuRetirerJoursDansJoursConcernesDemiPensionProfesseur(std::uint8_t jours, bool ajout) {
    return ModificationHorsProfesseurParDefaut([jours, ajout](TArticleProfesseur& a) {
        a.JoursConcernesDemiPension = ajout ? std::uint8_t(a.JoursConcernesDemiPension | jours)
                                            : std::uint8_t(a.JoursConcernesDemiPension & ~jours);
    });
}
MP ModificationProfesseurSurModele(const TArticleProfesseur& modele) {
    MP m = ModificationHorsProfesseurParDefaut([modele](TArticleProfesseur& a) {
        const std::uint32_t ident = a.Ident;
        a = modele;
        a.Ident = ident;
    });
    m.VerifierArgument = [modele](TTableProfesseursOrdres& t, std::uint32_t, bool) {
        INetBaseTables& base = t.Base();
        ExigerVivant(base, "CIVILITE", modele.Civilite, CodeProfesseurCiviliteInexistante);
        ExigerVivant(base, "DISCIPLINE", modele.Discipline, CodeProfesseurDisciplineInexistante);
        ExigerVivant(base, "STATUT", modele.Statut, CodeProfesseurStatutInexistant);
        if (modele.EtablissementVS != 0)
            ExigerVivant(base, "ETABLISSEMENTVS", modele.EtablissementVS,
                         CodeProfesseurEtablissementVSInexistant);
        ExigerVivant(base, "MATIERE", modele.MatierePref, CodeProfesseurMatiereInexistante);
    };
    return m;
}

// ---- Reset of the timetable limits ----

TOrdreReInitialiserContraintesTableauProfesseurs::TOrdreReInitialiserContraintesTableauProfesseurs(
    TNetProfesseur& table, TArrayOfNumero* professeurs, std::uint8_t mode)
    : TOrdreDBReseauTableau(professeurs, mode, &table), table_(table) {}

IResultat TOrdreReInitialiserContraintesTableauProfesseurs::Traiter() {
    TArticleProfesseur d;
    table_.InitialiserArticleProfesseur(d);
    const std::vector<MP> etapes = {
        ModificationHeuresEcourteesApresMidiProfesseur(d.HeuresEcourteesApresMidi),
        ModificationJoursEcourtesApresMidiProfesseur(d.JoursEcourtesApresMidi),
        ModificationHeuresEcourteesMatinProfesseur(d.HeuresEcourteesMatin),
        ModificationJoursEcourtesMatinProfesseur(d.JoursEcourtesMatin),
        ModificationJoursLibresGarantisProfesseur(d.JoursLibresGarantis),
        ModificationDemiJoursLibresGarantisProfesseur(d.DemiJoursLibresGarantis),
        ModificationMaxApresMidisTravaillesProfesseur(d.MaxApresMidisTravailles),
        ModificationMaxMatinsTravaillesProfesseur(d.MaxMatinsTravailles),
        ModificationMaxHeuresApresMidiProfesseur(d.MaxHeuresApresMidi),
        ModificationMaxHeuresMatinProfesseur(d.MaxHeuresMatin),
        ModificationMaxHeuresParJourProfesseur(d.MaxHeuresParJour),
        ModificationTravailEnDemiJourneeProfesseur(d.TravailEnDemiJournee),
    };
    std::vector<std::uint32_t> restants =
        GetArticles() ? GetArticles()->VersTableau() : std::vector<std::uint32_t>{};
    IResultatParCode cumul;
    for (const MP& etape : etapes) {
        TArrayOfNumero tableau(true, false);
        tableau.AjouterTableau(restants);
        TOrdreModifierTableauProfesseurs ordre(&tableau, table_, etape, GetMode());
        CumulerResultatParCode(ordre.Executer(), cumul, ModuleProfesseur, CodeModificationImpossible, -1);
        // The teachers a step left in its array failed it: the following steps skip them.
        const std::vector<std::uint32_t> laisses = tableau.VersTableau();
        const std::set<std::uint32_t> exclus(laisses.begin(), laisses.end());
        std::erase_if(restants, [&exclus](std::uint32_t n) { return exclus.count(n) != 0; });
    }
    if (GetArticles()) {
        GetArticles()->Vider();
        GetArticles()->AjouterTableau(restants);
    }
    return cumul;
}
