#include "model/personnel/OrdresZEF_Professeur.h"

#include "model/personnel/OrdresZEF_InfosProfesseur.h"

#include "core/Dictionnaire.h"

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
