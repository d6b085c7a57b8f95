#include "model/ressources/OrdresZEF_PartieDeClasse.h"

#include "core/ResultatParCode.h"
#include "database/NetBaseTrans.h"
#include "database/RegistreDependants.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ressources/ServicesClasseRessources.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <cstring>

namespace {

IResultat ParCodePartieDeClasse(std::int32_t code, std::int32_t numero, const IResultat& cause = {}) {
    auto r = std::make_shared<TResultatParCode>(ModulePartieDeClasse, code, numero);
    if (cause) r->AjouterResultat(cause);
    return r;
}

bool DuNomDeLaPartieParDefaut(int champ, const TDescriptionTable& d) {
    for (const char* nom : {"Nom", "Effectif", "HorsEnseignement", "NomDivisionGEP"})
        if (champ == d.IndiceChamp(QString::fromLatin1(nom))) return true;
    return false;
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPartieDeClasse() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticlePartieDeClasse> d(ModulePartieDeClasse);
        d.VerifierCreation([](TNetTableEntite<TArticlePartieDeClasse>& t, const TArticlePartieDeClasse& a) {
            INetBaseTables& base = t.Base();
            if (!ArticleVivant(base, QStringLiteral("CLASSE"), a.Classe))
                DeclencherErreurParCode(CodeClasseReferenceeInexistante, std::int32_t(a.Classe));
            if (a.Partition != 0 && !ArticleVivant(base, QStringLiteral("PARTITION"), a.Partition))
                DeclencherErreurParCode(CodePartitionInexistante, std::int32_t(a.Partition));
            if (a.DivisionGEP != 0 && !ArticleVivant(base, QStringLiteral("DIVISIONGEP"), a.DivisionGEP))
                DeclencherErreurParCode(CodeDivisionGEPInexistante, std::int32_t(a.DivisionGEP));
        });
        d.VerifierModification([](TNetTableEntite<TArticlePartieDeClasse>& t, std::uint32_t numero,
                                  const TArticlePartieDeClasse&, const TArticlePartieDeClasse& apres,
                                  int champ) {
            auto& parties = static_cast<TNetPartieDeClasse&>(t);
            if (DuNomDeLaPartieParDefaut(champ, t.Description()) && parties.EstSansNom(numero))
                DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
            if (champ == t.Description().IndiceChamp(QStringLiteral("Nom"))) {
                std::uint32_t autre = 0;
                {
                    XiGardeCourant garde(*t.Handle());
                    if (parties.ChercherPartieDeClasse(apres.Partition, apres.Nom.VersChaine()))
                        autre = t.Handle()->XiNumeroCourant();
                }
                if (autre != 0 && autre != numero)
                    DeclencherErreurParCode(CodeArticleExistant, std::int32_t(autre));
            }
        });
        return d.Construire();
    }();
    return regles;
}

// ---- Creation on a model ----

TOrdreCreerPartieDeClasseSurModele::TOrdreCreerPartieDeClasseSurModele(TNetPartieDeClasse& table,
                                                                       const TArticlePartieDeClasse& modele,
                                                                       std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), modele_(modele) {}

void TOrdreCreerPartieDeClasseSurModele::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerPartieDeClasseSurModele::Traiter() {
    modele_.MarqueTransitoire = 0;
    auto creation = TOrdresTable<TArticlePartieDeClasse>(table_, ReglesOrdresPartieDeClasse())
                        .CreerSurModele(modele_, GetMode());
    const IResultat r = creation->Executer();
    SetArticleCree(creation->GetArticleCree());
    if (EstEchec(r) || GetArticleCree() == 0 || modele_.Partition == 0) return r;
    // The first part of a partition makes the class's partitions take their alternating colours.
    TNetPartition* partitions = table_.Partitions();
    if (partitions != nullptr && table_.NombrePartiesDePartition(modele_.Partition) == 1) {
        const IResultat c = MettreAJourCouleurDesPartitionsDeClasse(*partitions, modele_.Classe, GetMode());
        if (EstEchec(c))
            return ParCodePartieDeClasse(CodeCreationImpossible, std::int32_t(GetArticleCree()), c);
    }
    return r;
}

// ---- Creation from a name ----

TLiaisonPartieAuxParties& LiaisonPartieAuxParties() {
    static TLiaisonPartieAuxParties liaison;
    return liaison;
}

TOrdreCreerPartieDeClasse::TOrdreCreerPartieDeClasse(TNetPartieDeClasse& table, const QString& nom,
                                                     std::uint32_t classe, std::uint32_t partition,
                                                     bool optionsCreerRelations, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), nom_(nom.left(16)), classe_(classe),
      partition_(partition), optionsCreerRelations_(optionsCreerRelations) {}

void TOrdreCreerPartieDeClasse::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerPartieDeClasse::Traiter() {
    TArticlePartieDeClasse modele;
    TNetPartieDeClasse::InitialiserArticlePartieDeClasse(modele);
    modele.Nom = nom_;
    modele.Classe = classe_;
    modele.Partition = partition_;
    TOrdreCreerPartieDeClasseSurModele creation(table_, modele, GetMode());
    const IResultat r = creation.Executer();
    SetArticleCree(creation.GetArticleCree());
    if (EstEchec(r) || GetArticleCree() == 0 || !optionsCreerRelations_ || !LiaisonPartieAuxParties())
        return r;
    const std::vector<std::uint32_t> autres = table_.ListerPartiesDeClasseHorsPartition(classe_, partition_);
    if (autres.empty()) return r;
    const IResultat l = LiaisonPartieAuxParties()(table_, GetArticleCree(), autres, GetMode());
    return EstEchec(l) ? ParCodePartieDeClasse(CodeCreationImpossible, std::int32_t(GetArticleCree()), l) : r;
}

// ---- Default part ----

TOrdreCreerPartiesDeClasseParDefaut::TOrdreCreerPartiesDeClasseParDefaut(TNetPartieDeClasse& table,
                                                                         std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerPartiesDeClasseParDefaut::Traiter() {
    if (table_.NumeroDePartieDeClasseParDefaut() != 0) return {};
    TNetClasse* classes = table_.Classes();
    const std::uint32_t classe = classes != nullptr ? classes->NumeroDeClasseParDefaut() : 0;
    TOrdreCreerPartieDeClasse creation(table_, QString(), classe, 0, true, GetMode());
    const IResultat r = creation.Executer();
    if (EstEchec(r)) return ParCodePartieDeClasse(7, -1, r);
    return {};
}

// ---- Deletion ----

TOrdreSupprimerPartieDeClasse::TOrdreSupprimerPartieDeClasse(TNetPartieDeClasse& table, std::uint32_t partie,
                                                             bool gestionParEleve, bool forcerSiParDefaut,
                                                             std::uint8_t mode)
    : TOrdreDBReseauUnitaire(mode, partie), table_(table), gestionParEleve_(gestionParEleve),
      forcerSiParDefaut_(forcerSiParDefaut) {}

IResultat TOrdreSupprimerPartieDeClasse::Traiter() {
    const std::uint32_t partie = GetArticle();
    const std::int32_t num = std::int32_t(partie);
    if (!table_.PartieDeClasseExiste(partie)) return ParCodePartieDeClasse(CodeElementInexistant, num);
    if (table_.EstSansNom(partie) && !forcerSiParDefaut_)
        return ParCodePartieDeClasse(CodeSuppressionInterdite, num);
    XiGardeCourant garde(*table_.Handle());
    if (const IResultat r =
            ExecuterReglesDependants({table_.Base(), table_.Nom(), partie, 0, GetMode(), gestionParEleve_});
        EstEchec(r))
        return ParCodePartieDeClasse(CodeSuppressionImpossible, num, r);
    if (TNetRelationRessourceEleve* relations = TableRelationRessourceEleve(table_.Base())) {
        std::vector<std::uint32_t> membres =
            relations->ListerRelationsDeRessource(TypeGenreRessource::PartieDivision, partie);
        if (!membres.empty()) {
            const IResultat r = SupprimerTableauDeRelationsRessourceEleve(
                *relations, membres, gestionParEleve_, true, true, GetMode());
            if (EstEchec(r)) return ParCodePartieDeClasse(CodeSuppressionImpossible, num, r);
        }
    }
    if (GetMode() == ModeVerifier) return {};
    const TArticlePartieDeClasse a = table_.Article(partie);
    IResultat r;
    try {
        r = table_.SupprimerArticle(partie);
    } catch (const std::exception& e) {
        r = std::make_shared<TErreur>(QString::fromUtf8(e.what()));
    }
    if (EstEchec(r)) return ParCodePartieDeClasse(CodeSuppressionImpossible, num, r);
    // The last part of a partition takes the partition with it.
    TNetPartition* partitions = table_.Partitions();
    if (a.Partition != 0 && partitions != nullptr && table_.NombrePartiesDePartition(a.Partition) == 0) {
        IResultat c = MettreAJourCouleurDesPartitionsDeClasse(*partitions, a.Classe, GetMode());
        if (!EstEchec(c) && partitions->PartitionExiste(a.Partition)) {
            try {
                c = partitions->SupprimerArticle(a.Partition);
            } catch (const std::exception& e) {
                c = std::make_shared<TErreur>(QString::fromUtf8(e.what()));
            }
        }
        if (EstEchec(c)) return ParCodePartieDeClasse(CodeSuppressionImpossible, num, c);
    }
    return {};
}

IResultat SupprimerTableauDePartiesDeClasse(TNetPartieDeClasse& table, std::vector<std::uint32_t>& parties,
                                            bool gestionParEleve, std::uint8_t mode) {
    TArrayOfNumero tableau(false, false);
    tableau.AjouterTableau(parties);
    TOrdreTableauUnitaire ordre(
        &tableau, table, ModulePartieDeClasse, CodeSuppressionImpossible,
        [&table, gestionParEleve](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
            return std::make_unique<TOrdreSupprimerPartieDeClasse>(table, 0, gestionParEleve, false, m);
        },
        mode);
    const IResultat r = ordre.Executer();
    parties = tableau.VersTableau();
    return r;
}

// ---- Field changes ----

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierNomPartieDeClasse(TNetPartieDeClasse& table, const QString& nom, std::uint8_t mode) {
    return TOrdresTable<TArticlePartieDeClasse>(table, ReglesOrdresPartieDeClasse())
        .Modifier(&TArticlePartieDeClasse::Nom, TypeChaineCourte16(nom.left(16)), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierEffectifPartieDeClasse(TNetPartieDeClasse& table, std::uint32_t effectif, std::uint8_t mode) {
    return TOrdresTable<TArticlePartieDeClasse>(table, ReglesOrdresPartieDeClasse())
        .Modifier(&TArticlePartieDeClasse::Effectif, effectif, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierHorsEnseignementPartieDeClasse(TNetPartieDeClasse& table,
                                                                                    bool horsEnseignement,
                                                                                    std::uint8_t mode) {
    return TOrdresTable<TArticlePartieDeClasse>(table, ReglesOrdresPartieDeClasse())
        .Modifier(&TArticlePartieDeClasse::HorsEnseignement, horsEnseignement, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierNomDivisionGEPPartieDeClasse(TNetPartieDeClasse& table, const QString& nom, std::uint8_t mode) {
    return TOrdresTable<TArticlePartieDeClasse>(table, ReglesOrdresPartieDeClasse())
        .Modifier(&TArticlePartieDeClasse::NomDivisionGEP, TypeChaineCourte16(nom.left(16)), mode);
}

// ---- Dependants ----

void EnregistrerReglesDependantsPartieDeClasse() {
    // A partition goes with its parts (the last one takes it away); an empty one is deleted alone.
    EnregistrerRegleDependants(
        QStringLiteral("CLASSE"),
        RegleDependants(
            QStringLiteral("PARTITION"), EActionDependants::Supprimer, RangClassePartitions,
            [](const TSuppressionReferencee& s) {
                TNetPartition* t = TablePartition(s.Base);
                return t != nullptr && t->Handle() != nullptr ? t->ListerPartitionsDeClasse(s.Numero)
                                                              : std::vector<std::uint32_t>{};
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                TNetPartieDeClasse* parties = TablePartieDeClasse(s.Base);
                TNetPartition* table = TablePartition(s.Base);
                if (parties == nullptr || parties->Handle() == nullptr || table == nullptr) return {};
                for (const std::uint32_t partition : numeros.VersTableau()) {
                    std::vector<std::uint32_t> siennes = parties->ListerPartiesDePartition(partition);
                    if (!siennes.empty())
                        if (IResultat r = SupprimerTableauDePartiesDeClasse(*parties, siennes,
                                                                            s.GestionParEleve, s.Mode);
                            EstEchec(r))
                            return r;
                    if (s.Mode != ModeVerifier && table->PartitionExiste(partition))
                        if (IResultat r = table->SupprimerArticle(partition); EstEchec(r)) return r;
                }
                return {};
            }));
    // Then the class's other parts.
    EnregistrerRegleDependants(
        QStringLiteral("CLASSE"),
        RegleDependants(
            QStringLiteral("PARTIEDECLASSE"), EActionDependants::Supprimer, RangClassePartiesDeClasse,
            [](const TSuppressionReferencee& s) {
                TNetPartieDeClasse* t = TablePartieDeClasse(s.Base);
                return t != nullptr && t->Handle() != nullptr ? t->ListerPartiesDeClasse(s.Numero)
                                                              : std::vector<std::uint32_t>{};
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                TNetPartieDeClasse* t = TablePartieDeClasse(s.Base);
                if (t == nullptr) return {};
                std::vector<std::uint32_t> liste = numeros.VersTableau();
                return SupprimerTableauDePartiesDeClasse(*t, liste, s.GestionParEleve, s.Mode);
            }));
    EnregistrerRegleDependants(
        QStringLiteral("DIVISIONGEP"),
        RegleChampReference<TArticlePartieDeClasse>(
            QStringLiteral("PARTIEDECLASSE"), &TArticlePartieDeClasse::DivisionGEP,
            [](TNetTableEntite<TArticlePartieDeClasse>&) { return ReglesOrdresPartieDeClasse(); },
            EActionDependants::Reinitialiser, RangDivisionGEPPartiesDeClasse));
}

// ---- A part turned into a class ----

TOrdreTransformerPartieEnClasse::TOrdreTransformerPartieEnClasse(TNetPartieDeClasse& table,
                                                                 std::uint32_t partie, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), partie_(partie) {}

IResultat TOrdreTransformerPartieEnClasse::Traiter() {
    const std::int32_t num = std::int32_t(partie_);
    return TraiterEntite(CodeModificationImpossible, num, [this, num]() -> IResultat {
        if (partie_ == 0 || !table_.PartieDeClasseExiste(partie_))
            return ParCodePartieDeClasse(CodeElementInexistant, num);
        if (table_.EstSansNom(partie_)) return ParCodePartieDeClasse(CodeModificationInterdite, num);
        if (GetMode() == ModeVerifier) return {};
        INetBaseTables& base = table_.Base();
        auto* classes = dynamic_cast<TNetClasse*>(base.TableXi(QStringLiteral("CLASSE")));
        if (classes == nullptr) return ParCodePartieDeClasse(CodeCreationImpossible, num);
        XiGardeCourant gardeClasses(*classes->Handle());
        // Half a transformation (a class holding the groups while the part remains) is never left
        // behind: every return before the end, and every exception, undoes what was done.
        TGardeTransactionOrdre transaction(base);

        // The GEP correspondences of the groups holding the part, then of the part.
        auto* groupes = dynamic_cast<TNetGroupe*>(base.TableXi(QStringLiteral("GROUPE")));
        auto* composantes = dynamic_cast<TNetRelationGroupeComposante*>(
            base.TableXi(QStringLiteral("RELATIONGROUPECOMPOSANTE")));
        if (groupes != nullptr && composantes != nullptr) {
            const TOrdresTable<TArticleGroupe> ordres(*groupes, std::make_shared<TReglesOrdresTable>());
            for (std::uint32_t g :
                 composantes->GroupesDeComposante(TypeGenreRessource::PartieDivision, partie_))
                if (groupes->Handle()->XiExiste(g) && groupes->Article(g).GroupeGEP != 0)
                    ExecuterSurArticle(
                        ordres.Modifier(&TArticleGroupe::GroupeGEP, std::uint32_t(0), ModeFaire), g);
        }
        if (table_.Article(partie_).DivisionGEP != 0) {
            ExecuterSurArticle(
                TOrdresTable<TArticlePartieDeClasse>(table_, ReglesOrdresPartieDeClasse())
                    .Modifier(&TArticlePartieDeClasse::DivisionGEP, std::uint32_t(0), ModeFaire),
                partie_);
            ExecuterSurArticle(OrdreModifierNomDivisionGEPPartieDeClasse(table_, QString(), ModeFaire),
                               partie_);
        }

        const TArticlePartieDeClasse p = table_.Article(partie_);
        TArticleClasse modele{};
        classes->InitialiserArticleClasse(modele);
        modele.Nom = p.Nom;
        modele.Effectif = p.Effectif;
        modele.DivisionGEP = p.DivisionGEP;
        modele.NomDivisionGEP = p.NomDivisionGEP;
        modele.EstExtraite = true;
        if (auto* calendriers = TableCalendrier(base))
            if (const std::uint32_t premier = calendriers->NumeroDeCalendrierParRang(1); premier != 0)
                modele.Calendrier = premier;
        TOrdreCreerClasseSurModele creation(*classes, modele, ModeFaire);
        const IResultat cree = creation.Executer();
        const std::uint32_t classe = creation.GetArticleCree();
        if (EstEchec(cree) || classe == 0 || !classes->ClasseExiste(classe))
            return ParCodePartieDeClasse(CodeCreationImpossible, num, cree);

        DeclencherSiErreur(RemplacerComposanteDansGroupes(TypeGenreRessource::PartieDivision, partie_,
                                                          TypeGenreRessource::Classe, classe));
        if (const IResultat r = ReporterCoursNormauxSurRessource(TypeGenreRessource::PartieDivision, partie_,
                                                                 TypeGenreRessource::Classe, classe);
            EstEchec(r))
            return r;
        // Its result is not the order's: the class exists and holds what the part held.
        TOrdreSupprimerPartieDeClasse suppression(table_, partie_, true, false, ModeFaire);
        suppression.SetArticle(partie_);
        suppression.Executer();
        transaction.Valider();
        SetArticleCree(classe);
        return {};
    });
}

// Kept current after the order: the new class, as the class creation leaves it.
void TOrdreTransformerPartieEnClasse::RendreArticleCreeCourant() {
    if (auto* classes = dynamic_cast<TNetClasse*>(table_.Base().TableXi(QStringLiteral("CLASSE"))))
        if (GetArticleCree() != 0) classes->Handle()->XiLire(GetArticleCree());
}
