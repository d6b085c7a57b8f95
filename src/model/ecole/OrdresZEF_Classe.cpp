#include "model/ecole/OrdresZEF_Classe.h"

#include "model/ecole/MaximaHoraires.h"

#include "database/RegistreDependants.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinProfesseur.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

namespace {

bool Existe(INetBaseTables& base, const QString& table, std::uint32_t numero) {
    TNetXi* t = base.TableXi(table);
    return numero != 0 && t != nullptr && t->Handle() != nullptr && t->Handle()->XiExiste(numero);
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

TOrdreCreerClasseSurModele::TOrdreCreerClasseSurModele(TNetClasse& table, const TArticleClasse& modele,
                                                       std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreCreerClasseSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        INetBaseTables& base = table_.Base();
        const TArticleClasse& m = modele_;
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
        TArticleClasse article = m;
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
    TArticleClasse article;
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

// ---- Field changes ----

namespace {

using MC = TModificationClasse;
using TTableClasses = TNetTableEntite<TArticleClasse>;

TNetClasse& TableClassesDe(TTableClasses& t) {
    return static_cast<TNetClasse&>(t);
}

// The change of a field that the default class keeps.
MC ModificationHorsDefaut(std::function<void(TArticleClasse&)> appliquer) {
    MC m = ModificationSimple<MC>(std::move(appliquer));
    m.ParDefaut = [](TTableClasses&, const TArticleClasse& a) { return a.Nom.Longueur == 0; };
    return m;
}

// A reference written into Champ; 0 is allowed unless Obligatoire.
MC ModificationReferenceClasse(const char* table, std::uint32_t valeur, std::uint32_t TArticleClasse::*champ,
                               bool obligatoire) {
    MC m = ModificationReference<MC>(table, valeur, champ);
    m.Obligatoire = obligatoire;
    return m;
}

std::uint32_t JoursBornes(TNetClasse& table, std::uint32_t jours) {
    return std::min(jours, Valeur(ServicesTablesRessources().JoursParSemaine, table.Base(), 0));
}
// A value not below the places per day becomes places per day minus 1.
std::uint32_t HeuresBornees(TNetClasse& table, std::uint32_t places) {
    const std::uint32_t parJour = Valeur(ServicesTablesRessources().PlacesParJour, table.Base(), 0);
    return places >= parJour && parJour > 0 ? parJour - 1 : (parJour == 0 ? 0 : places);
}

MC ModificationBornee(std::uint32_t valeur, std::uint32_t TArticleClasse::*champ,
                      std::uint32_t (*borner)(TNetClasse&, std::uint32_t)) {
    MC m = ModificationHorsDefaut({});
    m.Deriver = [valeur, champ, borner](TTableClasses& t, TArticleClasse& a) {
        a.*champ = borner(TableClassesDe(t), valeur);
    };
    return m;
}

} // namespace

MC ModificationNomClasse(const QString& v) {
    MC m = ModificationHorsDefaut([c = TypeChaineCourte16(v)](TArticleClasse& a) { a.Nom = c; });
    m.VerifierArgument = [c = TypeChaineCourte16(v)](TTableClasses& t, std::uint32_t classe, bool) {
        const std::uint32_t existant = ClasseDeNom(TableClassesDe(t), c);
        if (existant != 0 && existant != classe)
            DeclencherErreurParCode(CodeArticleExistant, std::int32_t(existant));
    };
    return m;
}
MC ModificationInfosClasse(const QString& v) {
    return ModificationHorsDefaut([c = TypeChaineCourte40(v)](TArticleClasse& a) { a.Infos = c; });
}
MC ModificationEffectifClasse(std::uint32_t v) {
    return ModificationHorsDefaut([v](TArticleClasse& a) { a.Effectif = v; });
}
MC ModificationTravailEnDemiJourneeClasse(bool v) {
    return ModificationHorsDefaut([v](TArticleClasse& a) { a.TravailEnDemiJournee = v; });
}
MC ModificationMaxHeuresParJourClasse(std::uint32_t v) {
    return ModificationHorsDefaut([v](TArticleClasse& a) { AffecterMaxHeuresParJour(a, v); });
}
MC ModificationMaxHeuresMatinClasse(std::uint32_t v) {
    return ModificationHorsDefaut(
        [v](TArticleClasse& a) { AffecterMaxHeuresDemiJournee(a, &TArticleClasse::MaxHeuresMatin, v); });
}
MC ModificationMaxHeuresApresMidiClasse(std::uint32_t v) {
    return ModificationHorsDefaut(
        [v](TArticleClasse& a) { AffecterMaxHeuresDemiJournee(a, &TArticleClasse::MaxHeuresApresMidi, v); });
}
MC ModificationMaxMatinsTravaillesClasse(std::uint32_t v) {
    return ModificationHorsDefaut([v](TArticleClasse& a) { a.MaxMatinsTravailles = v; });
}
MC ModificationMaxApresMidisTravaillesClasse(std::uint32_t v) {
    return ModificationHorsDefaut([v](TArticleClasse& a) { a.MaxApresMidisTravailles = v; });
}
MC ModificationCalendrierClasse(std::uint32_t v) {
    MC m = ModificationReferenceClasse("CALENDRIER", v, &TArticleClasse::Calendrier, false);
    m.Suite = [v](TTableClasses& t, std::uint32_t classe, const TArticleClasse&, std::uint8_t mode) {
        if (const auto& suite = Services().ApresModificationCalendrier)
            DeclencherSiErreur(suite(TableClassesDe(t), classe, v, mode));
    };
    return m;
}
MC ModificationNiveauClasse(std::uint32_t v, bool avecRepercution) {
    MC m = ModificationReferenceClasse("NIVEAU", v, &TArticleClasse::Niveau, false);
    if (avecRepercution)
        m.Suite = [v](TTableClasses& t, std::uint32_t classe, const TArticleClasse& avant, std::uint8_t) {
            if (const auto& repercuter = Services().RepercuterNiveauSurGroupes)
                DeclencherSiErreur(repercuter(TableClassesDe(t), classe, avant.Niveau, v));
        };
    return m;
}
MC ModificationProfPrincipalClasse(std::uint32_t v) {
    MC m = ModificationReferenceClasse("PROFESSEUR", v, &TArticleClasse::ProfPrincipal, false);
    m.Deriver = [v](TTableClasses& t, TArticleClasse& a) {
        const std::uint32_t defaut = NumeroParDefautProfesseur(TableClassesDe(t));
        if (v == defaut || v == a.ProfPrincipal2) {
            a.ProfPrincipal = a.ProfPrincipal2;
            a.ProfPrincipal2 = defaut;
        }
    };
    return m;
}
MC ModificationProfPrincipal2Classe(std::uint32_t v) {
    MC m = ModificationReferenceClasse("PROFESSEUR", v, &TArticleClasse::ProfPrincipal2, false);
    m.Appliquer = {};
    m.Deriver = [v](TTableClasses& t, TArticleClasse& a) {
        if (a.ProfPrincipal == NumeroParDefautProfesseur(TableClassesDe(t)))
            a.ProfPrincipal = v;
        else
            a.ProfPrincipal2 = v;
    };
    return m;
}
MC ModificationDivisionGEPClasse(std::uint32_t v) {
    MC m = ModificationSimple<MC>([v](TArticleClasse& a) {
        a.DivisionGEP = v;
        a.NomDivisionGEP = TypeChaineCourte16{};
    });
    if (v == 0) {
        m.Suite = [](TTableClasses& t, std::uint32_t classe, const TArticleClasse&, std::uint8_t) {
            if (const auto& contrat = Services().MettreAJourContratGroupeDeClasse)
                DeclencherSiErreur(contrat(TableClassesDe(t), classe));
        };
        return m;
    }
    m.VerifierArgument = [v](TTableClasses& t, std::uint32_t, bool) {
        TDivisionGEPPourClasse division;
        const auto& lire = Services().LireDivisionGEP;
        if (!Existe(t.Base(), QStringLiteral("DIVISIONGEP"), v) || !lire || !lire(t.Base(), v, division))
            DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(v));
    };
    m.Deriver = [v](TTableClasses& t, TArticleClasse& a) {
        TDivisionGEPPourClasse division;
        Services().LireDivisionGEP(t.Base(), v, division);
        a.NomDivisionGEP = division.Nom;
        if (a.Effectif == 0) a.Effectif = division.Effectif;
        if (division.Etablissement != 0) a.Etablissement = division.Etablissement;
    };
    m.Suite = [](TTableClasses& t, std::uint32_t classe, const TArticleClasse&, std::uint8_t) {
        if (const auto& contrat = Services().MettreAJourContratGroupeDeClasse)
            DeclencherSiErreur(contrat(TableClassesDe(t), classe));
    };
    return m;
}
MC ModificationNomDivisionGEPClasse(const QString& v) {
    return ModificationHorsDefaut([c = TypeChaineCourte16(v)](TArticleClasse& a) { a.NomDivisionGEP = c; });
}
MC ModificationEtablissementClasse(std::uint32_t v) {
    return ModificationReferenceClasse("ETABLISSEMENT", v, &TArticleClasse::Etablissement, true);
}
MC ModificationJoursEcourtesMatinClasse(std::uint32_t v) {
    return ModificationBornee(v, &TArticleClasse::JoursEcourtesMatin, JoursBornes);
}
MC ModificationHeuresEcourteesMatinClasse(std::uint32_t v) {
    return ModificationBornee(v, &TArticleClasse::HeuresEcourteesMatin, HeuresBornees);
}
MC ModificationJoursEcourtesApresMidiClasse(std::uint32_t v) {
    return ModificationBornee(v, &TArticleClasse::JoursEcourtesApresMidi, JoursBornes);
}
MC ModificationHeuresEcourteesApresMidiClasse(std::uint32_t v) {
    return ModificationBornee(v, &TArticleClasse::HeuresEcourteesApresMidi, HeuresBornees);
}
MC ModificationJoursConcernesDemiPensionClasse(std::uint8_t v) {
    return ModificationHorsDefaut([v](TArticleClasse& a) { a.JoursConcernesDemiPension = v; });
}
MC ModificationAjouterOuRetirerJoursDansJoursConcernesDemiPensionClasse(std::uint8_t jours, bool ajout) {
    return ModificationHorsDefaut([jours, ajout](TArticleClasse& a) {
        a.JoursConcernesDemiPension = ajout ? std::uint8_t(a.JoursConcernesDemiPension | jours)
                                            : std::uint8_t(a.JoursConcernesDemiPension & ~jours);
    });
}

TOrdreSupprimerTableauDeClasses::TOrdreSupprimerTableauDeClasses(TNetClasse& table, TArrayOfNumero* classes,
                                                                 std::uint8_t mode, bool gestionParEleve)
    : TOrdreTableauUnitaire(
          classes, table, ModuleClasse, CodeSuppressionImpossible,
          [&table, gestionParEleve](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerClasse>(table, gestionParEleve, false, m);
          },
          mode) {}

// ---- Reset of the timetable limits ----

TOrdreReInitialiserContraintesTableauClasses::TOrdreReInitialiserContraintesTableauClasses(
    TNetClasse& table, TArrayOfNumero* classes, std::uint8_t mode)
    : TOrdreDBReseauTableau(classes, mode, &table), table_(table) {}

IResultat TOrdreReInitialiserContraintesTableauClasses::Traiter() {
    TArticleClasse d;
    table_.InitialiserArticleClasse(d);
    const std::vector<MC> etapes = {
        ModificationTravailEnDemiJourneeClasse(d.TravailEnDemiJournee),
        ModificationMaxHeuresParJourClasse(d.MaxHeuresParJour),
        ModificationMaxHeuresMatinClasse(d.MaxHeuresMatin),
        ModificationMaxHeuresApresMidiClasse(d.MaxHeuresApresMidi),
        ModificationMaxMatinsTravaillesClasse(d.MaxMatinsTravailles),
        ModificationMaxApresMidisTravaillesClasse(d.MaxApresMidisTravailles),
        ModificationJoursEcourtesMatinClasse(d.JoursEcourtesMatin),
        ModificationHeuresEcourteesMatinClasse(d.HeuresEcourteesMatin),
        ModificationJoursEcourtesApresMidiClasse(d.JoursEcourtesApresMidi),
        ModificationHeuresEcourteesApresMidiClasse(d.HeuresEcourteesApresMidi),
    };
    std::vector<std::uint32_t> restantes =
        GetArticles() ? GetArticles()->VersTableau() : std::vector<std::uint32_t>{};
    IResultatParCode cumul;
    for (const MC& etape : etapes) {
        TArrayOfNumero tableau(true, false);
        tableau.AjouterTableau(restantes);
        TOrdreModifierTableauClasses ordre(&tableau, table_, etape, GetMode());
        CumulerResultatParCode(ordre.Executer(), cumul, ModuleClasse, CodeModificationImpossible, -1);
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
        const TArticleClasse classe = table_.Courant();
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
        std::optional<MC> modification;
        if (champ == QStringLiteral("Calendrier"))
            modification = ModificationCalendrierClasse(valeur);
        else if (champ == QStringLiteral("Niveau"))
            modification = ModificationNiveauClasse(valeur, false);
        else if (champ == QStringLiteral("ProfPrincipal"))
            modification = ModificationProfPrincipalClasse(valeur);
        else if (champ == QStringLiteral("ProfPrincipal2"))
            modification = ModificationProfPrincipal2Classe(valeur);
        else if (champ == QStringLiteral("DivisionGEP"))
            modification = ModificationDivisionGEPClasse(valeur);
        else if (champ == QStringLiteral("Etablissement"))
            modification = ModificationEtablissementClasse(valeur);
        if (!modification) return champPrecedent ? champPrecedent(t, n, champ, v, taille) : IResultat{};
        TOrdreModifierClasse ordre(*classes, *modification, ModeFaire);
        ordre.SetArticle(n);
        return ordre.Executer();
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
    TDependantsChamps<TNetClasse, MC>(QStringLiteral("CLASSE"))
        .Reference("DIVISIONGEP", "DivisionGEP", &TArticleClasse::DivisionGEP, RangDivisionGEPClasses,
                   ModificationDivisionGEPClasse)
        .Enregistrer();
    // A teacher who is the first or second main teacher of a class is in use (bit 4 of the teacher
    // usage). No index leads from a teacher to his classes: the classes are read until the first one.
    // The default teacher stands for "no main teacher" there, so he is never one.
    TestsUtilisationProfesseur()[4] = [](TNetProfesseur& t, std::uint32_t professeur) {
        if (professeur == t.NumeroDeProfesseurParDefaut()) return false;
        const auto* classes = dynamic_cast<TNetClasse*>(t.Base().TableXi(QStringLiteral("CLASSE")));
        if (classes == nullptr || classes->Handle() == nullptr) return false;
        TParcoursXi parcours;
        classes->Handle()->XiParcoursDebut(parcours, 0);
        for (const void* adresse = nullptr; classes->Handle()->XiParcoursSuivantAdresse(parcours, adresse);) {
            const auto& a = *static_cast<const TArticleClasse*>(adresse);
            if (a.ProfPrincipal == professeur || a.ProfPrincipal2 == professeur) return true;
        }
        return false;
    };
}
