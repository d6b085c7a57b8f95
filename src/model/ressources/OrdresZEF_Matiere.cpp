#include "model/ressources/OrdresZEF_Matiere.h"

#include "database/RegistreDependants.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresChampsCours.h"
#include "model/cours/WinCours.h"
#include "model/ecole/WinProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"

#include <map>

namespace {

bool EstVide(const TArticleMatiere& a) {
    return a.Code.Longueur == 0 && a.Libelle.Longueur == 0;
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMatiere() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleMatiere> d(ModuleMatiere);
        d.InitialiserArticle([](TNetTableEntite<TArticleMatiere>& t, TArticleMatiere& a) {
            static_cast<TNetMatiere&>(t).InitialiserArticleMatiere(a);
        });
        d.VerifierCreation([](TNetTableEntite<TArticleMatiere>& t, const TArticleMatiere& a) {
            if (!ArticleVivant(t.Base(), QStringLiteral("DISCIPLINE"), a.Discipline))
                DeclencherErreurParCode(CodeDisciplineInexistante, std::int32_t(a.Discipline));
        });
        d.VerifierModification([](TNetTableEntite<TArticleMatiere>& t, std::uint32_t numero,
                                  const TArticleMatiere& avant, const TArticleMatiere& apres, int champ) {
            const int discipline =
                IndiceChampDeclare(t.Description(), DecalageMembre(&TArticleMatiere::Discipline));
            if (champ == discipline &&
                !ArticleVivant(t.Base(), QStringLiteral("DISCIPLINE"), apres.Discipline))
                DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(apres.Discipline));
            if (EstVide(avant)) DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
        });
        d.VerifierSuppression([](TNetTableEntite<TArticleMatiere>& t, std::uint32_t numero) {
            if (static_cast<TNetMatiere&>(t).EstMatiereCouranteVide())
                DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
        });
        // Whatever loses its subject gets the blank subject.
        d.Remplacement([](TNetTableEntite<TArticleMatiere>& t) { return static_cast<TNetMatiere&>(t).NumeroMatiereVide(); });
        return d.Construire();
    }();
    return regles;
}

namespace {

// The rules of a forced deletion: the blank subject may go too.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresMatiereForcees() {
    static const auto regles = [] {
        auto r = std::make_shared<TReglesOrdresTable>(*ReglesOrdresMatiere());
        r->VerifierSuppression = nullptr;
        return std::shared_ptr<const TReglesOrdresTable>(r);
    }();
    return regles;
}

} // namespace

TOrdresTable<TArticleMatiere> OrdresMatiere(TNetMatiere& table) {
    return TOrdresTable<TArticleMatiere>(table, ReglesOrdresMatiere());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerMatiereSurModele(TNetMatiere& table, const TArticleMatiere& modele, std::uint8_t mode) {
    return OrdresMatiere(table).CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDisciplineMatiere(TNetMatiere& table, std::uint32_t discipline, std::uint8_t mode) {
    return std::make_unique<TOrdreModifierMatiere>(table, ModificationDisciplineMatiere(discipline), mode);
}

// ---- Creation from a code and a label ----

TOrdreCreerMatiere::TOrdreCreerMatiere(TNetMatiere& table, const QString& code, const QString& libelle,
                                       std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), code_(code.left(6)), libelle_(libelle.left(30)) {}

void TOrdreCreerMatiere::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerMatiere::Traiter() {
    TArticleMatiere article;
    table_.InitialiserArticleMatiere(article);
    article.Code = code_;
    article.Libelle = libelle_;
    auto modele = OrdreCreerMatiereSurModele(table_, article, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

// ---- Blank subject ----

TOrdreCreerMatieresParDefaut::TOrdreCreerMatieresParDefaut(TNetMatiere& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerMatieresParDefaut::Traiter() {
    if (table_.Handle() == nullptr || table_.NumeroMatiereVide() != 0) return {};
    TArticleMatiere article;
    table_.InitialiserArticleMatiere(article);
    const IResultat r = OrdreCreerMatiereSurModele(table_, article, GetMode())->Executer();
    IResultatParCode cumul;
    if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleMatiere, 7, -1);
    return cumul;
}

// ---- Deletions ----

TServicesOrdresMatiere& ServicesOrdresMatiere() {
    static TServicesOrdresMatiere services;
    return services;
}

std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerMatiere(TNetMatiere& table, bool ForcerSiParDefaut,
                                                              std::uint8_t mode) {
    return std::make_unique<TOrdreSupprimerArticle>(
        table, ForcerSiParDefaut ? ReglesOrdresMatiereForcees() : ReglesOrdresMatiere(), mode);
}

std::unique_ptr<TOrdreSupprimerTableauArticles> OrdreSupprimerTableauDeMatieres(TNetMatiere& table,
                                                                                TArrayOfNumero* matieres,
                                                                                std::uint8_t mode) {
    return OrdresMatiere(table).SupprimerTableau(matieres, mode);
}

TOrdreSupprimerToutesLesMatieres::TOrdreSupprimerToutesLesMatieres(TNetMatiere& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreSupprimerToutesLesMatieres::Traiter() {
    IResultatParCode cumul;
    if (table_.Handle() == nullptr) return {};
    TArrayOfNumero matieres(false, false);
    matieres.AjouterTableau(table_.TousLesNumeros());
    const std::uint32_t vide = table_.NumeroMatiereVide();
    const IResultat tableau = OrdreSupprimerTableauDeMatieres(table_, &matieres, GetMode())->Executer();
    // The blank subject's refusal is expected; any other subject left is a failure to answer.
    bool autreEchec = false;
    for (int i = 0; i < matieres.Nombre(); ++i)
        autreEchec = autreEchec || matieres.Element(i) != vide;
    if (EstEchec(tableau) && autreEchec) CumulerResultat(tableau, cumul);
    TOrdreCreerMatieresParDefaut parDefaut(table_, GetMode());
    const IResultat r = parDefaut.Executer();
    if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleMatiere, 7, -1);
    return cumul;
}

// ---- Field changes ----

namespace {

TModificationChamp<TArticleMatiere> ModificationMatiereDeBase() {
    TModificationChamp<TArticleMatiere> m;
    m.ModuleTable = ModuleMatiere;
    m.ParDefaut = [](TNetTableEntite<TArticleMatiere>&, const TArticleMatiere& a) { return EstVide(a); };
    return m;
}

// A follow-up of ServicesOrdresMatiere after the write: its failure under 4 with the subject.
using TSuiteMatiere = std::function<IResultat(TNetMatiere&, std::uint32_t, std::uint32_t, std::uint8_t)>;
void SuivreModificationMatiere(const TSuiteMatiere& suite, TNetTableEntite<TArticleMatiere>& t, std::uint32_t n,
                               std::uint32_t ancien, std::uint8_t mode) {
    if (!suite) return;
    const IResultat r = suite(static_cast<TNetMatiere&>(t), n, ancien, mode);
    if (EstEchec(r)) {
        IResultatParCode cumul;
        CumulerResultatParCode(r, cumul, ModuleMatiere, CodeModificationImpossible, std::int32_t(n));
        DeclencherSiErreur(cumul);
    }
}

} // namespace

TModificationChamp<TArticleMatiere> ModificationCodeMatiere(const QString& Code) {
    TModificationChamp<TArticleMatiere> m = ModificationMatiereDeBase();
    m.Appliquer = [code = Code.left(6)](TArticleMatiere& a) { a.Code = code; };
    return m;
}

TModificationChamp<TArticleMatiere> ModificationLibelleMatiere(const QString& Libelle) {
    TModificationChamp<TArticleMatiere> m = ModificationMatiereDeBase();
    m.Appliquer = [libelle = Libelle.left(30)](TArticleMatiere& a) { a.Libelle = libelle; };
    return m;
}

TModificationChamp<TArticleMatiere> ModificationCodeEtLibelleMatiere(const QString& Code, const QString& Libelle) {
    TModificationChamp<TArticleMatiere> m = ModificationMatiereDeBase();
    m.Appliquer = [code = Code.left(6), libelle = Libelle.left(30)](TArticleMatiere& a) {
        a.Code = code;
        a.Libelle = libelle;
    };
    return m;
}

TModificationChamp<TArticleMatiere> ModificationCouleurMatiere(std::uint32_t Couleur) {
    TModificationChamp<TArticleMatiere> m = ModificationMatiereDeBase();
    m.Appliquer = [Couleur](TArticleMatiere& a) { a.CouleurMatiere = Couleur; };
    return m;
}

TModificationChamp<TArticleMatiere> ModificationEffectifParGroupeMatiere(std::uint32_t Effectif) {
    TModificationChamp<TArticleMatiere> m = ModificationMatiereDeBase();
    m.Appliquer = [Effectif](TArticleMatiere& a) { a.EffectifParGroupe = Effectif; };
    m.Suite = [](TNetTableEntite<TArticleMatiere>& t, std::uint32_t n, const TArticleMatiere& avant,
                 std::uint8_t mode) {
        SuivreModificationMatiere(ServicesOrdresMatiere().ApresModificationEffectif, t, n, avant.EffectifParGroupe,
                                  mode);
    };
    return m;
}

TModificationChamp<TArticleMatiere> ModificationDisciplineMatiere(std::uint32_t Discipline) {
    TModificationChamp<TArticleMatiere> m = ModificationMatiereDeBase();
    m.Appliquer = [Discipline](TArticleMatiere& a) { a.Discipline = Discipline; };
    m.VerifierArgument = [Discipline](TNetTableEntite<TArticleMatiere>& t, std::uint32_t, bool echec) {
        if (echec || !ArticleVivant(t.Base(), QStringLiteral("DISCIPLINE"), Discipline))
            DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(Discipline));
    };
    m.Suite = [](TNetTableEntite<TArticleMatiere>& t, std::uint32_t n, const TArticleMatiere& avant,
                 std::uint8_t mode) {
        SuivreModificationMatiere(ServicesOrdresMatiere().ApresModificationDiscipline, t, n, avant.Discipline, mode);
    };
    return m;
}

// ---- What a deleted subject leaves ----

namespace {

std::vector<std::uint32_t> CoursDeMatiereSupprimee(const TSuppressionReferencee& s) {
    std::vector<std::uint32_t> cours;
    TNetCours* table = TableCours(s.Base);
    if (table == nullptr || table->Handle() == nullptr) return cours;
    for (const std::uint32_t n : table->TousLesNumeros()) {
        TArticleCours a{};
        if (table->LireArticle(n, a) && a.Matiere == s.Numero && a.StatutCours == TypeStatutCours::EnseignementNormal)
            cours.push_back(n);
    }
    return cours;
}

// The courses get the blank subject through the timetable object of the slot, each keeping its election
// modality; a refusal answers the timetable's last result.
IResultat NeutraliserMatiereDesCours(const TSuppressionReferencee& s, TArrayOfNumero& numeros) {
    if (s.Mode == ModeVerifier || numeros.Nombre() == 0) return {};
    TNetCours* table = TableCours(s.Base);
    const int slot = s.Base.NumeroSlot();
    if (table == nullptr || slot < 0) return {};
    std::map<std::uint8_t, std::vector<std::uint32_t>> parModalite;
    for (int i = 0; i < numeros.Nombre(); ++i) {
        const std::uint32_t c = numeros.Element(i);
        TArticleCours a{};
        if (table->LireArticle(c, a)) parModalite[a.ModaliteDElection].push_back(c);
    }
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(slot);
    for (auto& [modalite, cours] : parModalite) {
        TOrdreModifierMatiereCours ordre(slot, cours, s.Remplacement, modalite);
        if (!edt.ExecuterOrdre(ordre) || !ordre.Refus.empty()) {
            IResultat r = edt.DernierResultat();
            if (!EstEchec(r))
                r = std::make_shared<TResultatParCode>(ModuleMatiere, CodeSuppressionImpossible, std::int32_t(s.Numero));
            return r;
        }
    }
    return {};
}

} // namespace

void EnregistrerTraitementsOrdresMatiere() {
    const QString matiere = QStringLiteral("MATIERE");
    // Done directly so that a check-only deletion (ModeVerifier) writes nothing.
    EnregistrerRegleDependants(matiere, RegleChampReferenceDirecte(QStringLiteral("RELATIONCOURSRESSOURCE"),
                                                                   QStringLiteral("Matiere"), 0));
    EnregistrerRegleDependants(matiere, RegleDependants(QStringLiteral("COURS.Matiere"), EActionDependants::Reinitialiser,
                                                        0, CoursDeMatiereSupprimee, NeutraliserMatiereDesCours));
    EnregistrerRegleDependants(
        matiere,
        RegleDependants(
            QStringLiteral("PROFESSEUR.MatierePref"), EActionDependants::Reinitialiser, 0,
            [](const TSuppressionReferencee& s) {
                return ArticlesReferencant(s, QStringLiteral("PROFESSEUR"), DecalageMembre(&TArticleProfesseur::MatierePref));
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                auto* profs = dynamic_cast<TNetProfesseur*>(s.Base.TableXi(QStringLiteral("PROFESSEUR")));
                if (profs == nullptr) return {};
                return TOrdreModifierTableauProfesseurs(&numeros, *profs,
                                                        ModificationMatierePrefProfesseur(s.Remplacement), s.Mode)
                    .Executer();
            }));
}
