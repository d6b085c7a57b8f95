#include "model/ressources/OrdresZEF_Salle.h"

#include "database/RegistreDependants.h"
#include "model/ressources/OrdresZEF_RelationSalles.h"
#include "model/ressources/WinPrioriteRessourceGroupeDeSalles.h"
#include "model/ressources/WinSite.h"

#include <algorithm>
#include <cstring>

// ---- Creation ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresSalle() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleSalle> d(ModuleSalle);
        d.InitialiserArticle([](TNetTableEntite<TArticleSalle>& t, TArticleSalle& a) {
            static_cast<TNetSalle&>(t).InitialiserArticleSalle(a);
        });
        d.VerifierCreation([](TNetTableEntite<TArticleSalle>& t, const TArticleSalle& a) {
            if (a.Site == 0 || !ArticleVivant(t.Base(), QStringLiteral("SITE"), a.Site))
                DeclencherErreurParCode(CodeSiteDeSalleInexistant, std::int32_t(a.Site));
            if (a.SalleGEP != 0 && !ArticleVivant(t.Base(), QStringLiteral("SALLEGEP"), a.SalleGEP))
                DeclencherErreurParCode(CodeSalleGEPInexistante, std::int32_t(a.SalleGEP));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleSalle> OrdresSalle(TNetSalle& table) {
    return TOrdresTable<TArticleSalle>(table, ReglesOrdresSalle());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerSalleSurModele(TNetSalle& table, const TArticleSalle& modele, std::uint8_t mode) {
    return OrdresSalle(table).CreerSurModele(modele, mode);
}

TOrdreCreerSalle::TOrdreCreerSalle(TNetSalle& table, const QString& nom, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), nom_(nom.left(15)) {}

void TOrdreCreerSalle::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerSalle::Traiter() {
    TArticleSalle article;
    table_.InitialiserArticleSalle(article);
    article.Nom = nom_;
    auto modele = OrdreCreerSalleSurModele(table_, article, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

TOrdreCreerSallesParDefaut::TOrdreCreerSallesParDefaut(TNetSalle& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerSallesParDefaut::Traiter() {
    if (table_.Handle() == nullptr || table_.NumeroSalleVide() != 0) return {};
    TOrdreCreerSalle creation(table_, QString(), GetMode());
    const IResultat r = creation.Executer();
    IResultatParCode cumul;
    if (EstEchec(r)) CumulerResultatParCode(r, cumul, ModuleSalle, 7, -1);
    return cumul;
}

// ---- Deletion ----

TOrdreSupprimerSalle::TOrdreSupprimerSalle(TNetSalle& table, bool forcerSiParDefaut, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), forcer_(forcerSiParDefaut) {}

IResultat TOrdreSupprimerSalle::Traiter() {
    const std::uint32_t salle = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, std::int32_t(salle), [this, salle]() -> IResultat {
        LireArticleCible();
        if (!forcer_ && table_.Courant().Nom.Longueur == 0)
            DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(salle));
        const TSuppressionReferencee suppression{table_.Base(), table_.Nom(), salle, 0, GetMode()};
        VerifierRefusDependants(suppression);
        if (TNetRelationSalles* relations = TableRelationSalles(table_.Base()); relations != nullptr) {
            // 1. A group's members go to its parent group, behind the parent's members, or are freed.
            if (table_.SalleEstGroupe(salle)) {
                std::vector<std::uint32_t> membres = relations->RelationsDuGroupe(salle);
                if (!membres.empty()) {
                    if (const std::uint32_t parent = relations->GroupeDeSallesDe(salle); parent != 0) {
                        TOrdreRaccrochementGroupeTableauRelationsSalles ordre(
                            *relations, membres, parent, relations->PrioriteMaxDuGroupe(parent), GetMode());
                        DeclencherSiErreur(ordre.Executer());
                    } else {
                        TArrayOfNumero tableau(false, false);
                        tableau.AjouterTableau(membres);
                        TOrdreSupprimerTableauDeRelationsSalles ordre(*relations, &tableau, GetMode());
                        DeclencherSiErreur(ordre.Executer());
                    }
                }
            }
            // 2. It leaves its own group.
            if (const std::uint32_t groupe = relations->GroupeDeSallesDe(salle); groupe != 0) {
                TOrdreSupprimerRelationSalles ordre(*relations, false, GetMode());
                ordre.SetArticle(relations->NumeroRelationSalles(groupe, salle));
                DeclencherSiErreur(ordre.Executer());
            }
        }
        if (GetMode() == ModeVerifier) return {};
        // 3. What depends on a room: the courses that use it lose it.
        TraiterDependants(suppression);
        if (EstEchec(table_.SupprimerArticle(salle)))
            DeclencherErreurParCode(CodeSuppressionImpossible, std::int32_t(salle));
        return {};
    });
}

TOrdreSupprimerTableauDeSalles::TOrdreSupprimerTableauDeSalles(TNetSalle& table, TArrayOfNumero* salles,
                                                               std::uint8_t mode)
    : TOrdreTableauUnitaire(
          salles, table, ModuleSalle, CodeSuppressionImpossible,
          [&table](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerSalle>(table, false, m);
          },
          mode) {}

TOrdreSupprimerToutesLesSalles::TOrdreSupprimerToutesLesSalles(TNetSalle& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreSupprimerToutesLesSalles::Traiter() {
    if (table_.Handle() == nullptr || table_.Nombre() == 0) return {};
    TArrayOfNumero salles(false, false);
    salles.AjouterTableau(table_.Handle()->XiListerNumeros(0));
    TOrdreSupprimerTableauDeSalles ordre(table_, &salles, GetMode());
    return ordre.Executer();
}

// ---- Field changes ----

namespace {

using MS = TModificationSalle;
using TTableSalles = TNetTableEntite<TArticleSalle>;

TNetSalle& SallesDe(TTableSalles& t) {
    return static_cast<TNetSalle&>(t);
}

MS ModificationHorsSalleVide(std::function<void(TArticleSalle&)> appliquer) {
    MS m = ModificationSimple<MS>(std::move(appliquer));
    m.ParDefaut = [](TTableSalles&, const TArticleSalle& a) { return a.Nom.Longueur == 0; };
    return m;
}

} // namespace

MS ModificationNomSalle(const QString& nom) {
    const TypeChaineCourte<15> c(nom.left(15));
    MS m = ModificationHorsSalleVide([c](TArticleSalle& a) { a.Nom = c; });
    m.VerifierArgument = [c](TTableSalles& t, std::uint32_t salle, bool) {
        const std::uint32_t existant = SallesDe(t).SalleDeNomSansCasse(c.VersChaine());
        if (existant != 0 && existant != salle)
            DeclencherErreurParCode(CodeArticleExistant, std::int32_t(existant));
    };
    return m;
}

MS ModificationNombreDOccurencesSalle(std::uint32_t n) {
    MS m = ModificationHorsSalleVide([n](TArticleSalle& a) { a.NombreDOccurences = n; });
    m.VerifierCible = [n](TTableSalles& t, std::uint32_t salle, const TArticleSalle&, const TArticleSalle&) {
        std::uint32_t limite = 0;
        QString texte;
        const std::uint8_t r = VerifierNombreDOccurencesSalle(t.Base(), salle, n, limite, texte);
        if (r != 0 && r != 1 && r != 3 && r != 4 && r != 5)
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(salle));
    };
    // A group that became a single room loses its priorities; a room that became a group gets those of
    // the courses that ask for it.
    m.Suite = [n](TTableSalles& t, std::uint32_t salle, const TArticleSalle& avant, std::uint8_t mode) {
        TNetPrioriteRessourceGroupeDeSalles* priorites = TablePrioriteRessourceGroupeDeSalles(t.Base());
        if (priorites == nullptr) return;
        if (avant.NombreDOccurences > 1 && n <= 1) {
            TArrayOfNumero tableau(false, false);
            tableau.AjouterTableau(priorites->PrioritesDuGroupe(salle));
            if (tableau.Nombre() > 0)
                DeclencherSiErreur(OrdresPrioriteRessourceGroupeDeSalles(*priorites)
                                       .SupprimerTableau(&tableau, mode)
                                       ->Executer());
        } else if (avant.NombreDOccurences <= 1 && n > 1 && mode != ModeVerifier) {
            MettreAJourPrioritesGroupeDeSalles(t.Base(), salle, MasqueDomaine);
        }
    };
    return m;
}

MS ModificationCapaciteSalle(std::uint32_t capacite) {
    MS m = ModificationHorsSalleVide([capacite](TArticleSalle& a) { a.Capacite = capacite; });
    m.VerifierCible = [capacite](TTableSalles& t, std::uint32_t salle, const TArticleSalle&,
                                 const TArticleSalle&) {
        std::uint32_t limite = 0;
        if (VerifierCapaciteSalle(t.Base(), salle, capacite, limite) != 1)
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(salle));
    };
    return m;
}

MS ModificationSiteSalle(std::uint32_t site) {
    MS m = ModificationHorsSalleVide([site](TArticleSalle& a) { a.Site = site; });
    m.Table = QStringLiteral("SITE");
    m.Valeur = site;
    m.Obligatoire = true;
    // A group's rooms follow it.
    m.Suite = [site](TTableSalles& t, std::uint32_t salle, const TArticleSalle&, std::uint8_t mode) {
        TNetRelationSalles* relations = TableRelationSalles(t.Base());
        if (relations == nullptr || !SallesDe(t).SalleEstGroupe(salle)) return;
        const std::vector<std::uint32_t> membres = relations->SallesDuGroupe(salle, 7);
        if (membres.empty()) return;
        TArrayOfNumero tableau(false, false);
        tableau.AjouterTableau(membres);
        TOrdreModifierTableauSalles ordre(&tableau, SallesDe(t), ModificationSiteSalle(site), mode);
        DeclencherSiErreur(ordre.Executer());
    };
    return m;
}

MS ModificationSalleGEPSalle(std::uint32_t salleGEP) {
    MS m = ModificationSimple<MS>([salleGEP](TArticleSalle& a) { a.SalleGEP = salleGEP; });
    m.Table = QStringLiteral("SALLEGEP");
    m.Valeur = salleGEP;
    return m;
}

MS ModificationInfosSalle(const QString& infos) {
    return ModificationHorsSalleVide(
        [c = TypeChaineCourte<40>(infos.left(40))](TArticleSalle& a) { a.Infos = c; });
}

MS ModificationEmailResponsableSalle(const QString& email) {
    return ModificationHorsSalleVide(
        [c = TypeChaineCourte<60>(email.left(60))](TArticleSalle& a) { a.EmailResponsable = c; });
}

std::unique_ptr<TOrdreModifierSalle> OrdreModifierNomSalle(TNetSalle& table, const QString& nom,
                                                           std::uint8_t mode) {
    return std::make_unique<TOrdreModifierSalle>(table, ModificationNomSalle(nom), mode);
}

std::unique_ptr<TOrdreModifierSalle> OrdreModifierSiteSalle(TNetSalle& table, std::uint32_t site,
                                                            std::uint8_t mode) {
    return std::make_unique<TOrdreModifierSalle>(table, ModificationSiteSalle(site), mode);
}

std::unique_ptr<TOrdreModifierSalle> OrdreModifierSalleGEPSalle(TNetSalle& table, std::uint32_t salleGEP,
                                                                std::uint8_t mode) {
    return std::make_unique<TOrdreModifierSalle>(table, ModificationSalleGEPSalle(salleGEP), mode);
}
