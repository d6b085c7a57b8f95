// The student orders that reach beyond the student's own record.
#include "model/eleves/OrdresZEF_Eleve.h"

#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/RegistreDependants.h"
#include "database/TableNet.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/gep/OrdresZEF_EleveGEP.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <QtCore/QDate>
#include <utility>

namespace {

std::int32_t NumEleveTraitements(std::uint32_t n) {
    return static_cast<std::int32_t>(n);
}

TDependantsEleve& Dependants() {
    static TDependantsEleve d;
    return d;
}

template <class F> void Remplacer(F& enPlace, const F& nouveau) {
    if (nouveau) enPlace = nouveau;
}

// A failing hook stops the treatment; its failure becomes the child of the treatment's result.
void Verifier(const IResultat& r) {
    DeclencherSiErreur(r);
}

double AujourdhuiEleveTraitements() {
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

// Left by the end of his current school year (today when that end is unset).
bool SortiAvantFinAnnee(const TArticleEleve& a) {
    double fin = a.Annees[GenreAnneeCourante].DateFinScolarite;
    if (fin == 0) fin = AujourdhuiEleveTraitements();
    return a.DateSortieEtablissement != 0 && a.DateSortieEtablissement < fin;
}

TypeInfosBase& InfosDe(TNetEleve& table) {
    const int slot = table.Base().NumeroSlot();
    return slot >= 0 && slot < NombreSlotsInfosBase ? InfosBaseDeSlot(slot) : InfosBaseCourante();
}

bool GestionElevesActive(TNetEleve& table) {
    return InfosDe(table).InfosGestionEleves.GererEleves != 0;
}

// His memberships of classes and class parts (the groups follow them), deleted when he has any.
void SupprimerAppartenances(TNetEleve& table, std::uint32_t eleve, bool gestionEleves, std::uint8_t mode) {
    TNetRelationRessourceEleve* relations = TableRelationRessourceEleve(table.Base());
    if (relations == nullptr || relations->Handle() == nullptr) return;
    std::vector<std::uint32_t> liste = relations->ListerRelationsDEleve(eleve);
    if (liste.empty()) return;
    Verifier(SupprimerTableauDeRelationsRessourceEleve(*relations, liste, gestionEleves, false, false, mode));
}

void Appeler(const TDependantEleve& crochet, TNetEleve& table, std::uint32_t eleve, std::uint8_t mode) {
    if (crochet) Verifier(crochet(table, eleve, mode));
}

std::unique_ptr<TOrdreDBReseauUnitaire> ModifierEstDelegue(TNetEleve& table, bool valeur, std::uint8_t mode) {
    return std::make_unique<TOrdreModifierEleve>(table, ModificationEstDelegueEleve(valeur), mode);
}

} // namespace

// ---- Hooks ----

const TDependantsEleve& DependantsEleve() {
    return Dependants();
}

void EnregistrerDependantsEleve(const TDependantsEleve& n) {
    TDependantsEleve& d = Dependants();
    Remplacer(d.SupprimerRelationsMatiere, n.SupprimerRelationsMatiere);
    Remplacer(d.ChangerGenreAnneeRelationsMatiere, n.ChangerGenreAnneeRelationsMatiere);
    Remplacer(d.SupprimerConvocationsConseil, n.SupprimerConvocationsConseil);
    Remplacer(d.SupprimerIndisponibilitesConseil, n.SupprimerIndisponibilitesConseil);
    Remplacer(d.SupprimerRencontres, n.SupprimerRencontres);
    Remplacer(d.DetacherResponsable, n.DetacherResponsable);
    Remplacer(d.SupprimerResponsablesEleve, n.SupprimerResponsablesEleve);
    Remplacer(d.SupprimerRelationsFamille, n.SupprimerRelationsFamille);
    Remplacer(d.SupprimerSMS, n.SupprimerSMS);
    Remplacer(d.SupprimerModificationsRessource, n.SupprimerModificationsRessource);
    Remplacer(d.SupprimerPublications, n.SupprimerPublications);
    Remplacer(d.SupprimerCourriersEnvoyes, n.SupprimerCourriersEnvoyes);
}

void ReinitialiserDependantsEleve() {
    Dependants() = TDependantsEleve();
}

// ---- Deletion ----

TOrdreSupprimerEleve::TOrdreSupprimerEleve(TNetEleve& Table, bool GestionEleves, bool, std::uint8_t Mode)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), gestionEleves_(GestionEleves) {}

IResultat TOrdreSupprimerEleve::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, NumEleveTraitements(n), [this, n]() -> IResultat {
        LireArticleCible();
        const std::uint8_t mode = GetMode();
        // Everything that points to him goes first, in every mode (ModeVerifier: checks only).
        TraiterDependants({table_.Base(), table_.Nom(), n, 0, mode, gestionEleves_});
        if (mode == ModeVerifier) return {};
        if (EstEchec(table_.SupprimerArticle(n)))
            DeclencherErreurParCode(CodeSuppressionImpossible, NumEleveTraitements(n));
        return {};
    });
}

TOrdreSupprimerTableauDEleves::TOrdreSupprimerTableauDEleves(TArrayOfNumero* Numeros, TNetEleve& Table,
                                                             bool GestionEleves, std::uint8_t Mode)
    : TOrdreTableauEleves(
          Numeros, Table,
          [&Table, GestionEleves](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerEleve>(Table, GestionEleves, false, mode);
          },
          CodeSuppressionImpossible, Mode) {}

TOrdreSupprimerTousLesEleves::TOrdreSupprimerTousLesEleves(TNetEleve& Table, bool GestionEleves,
                                                           bool SaufDelegues, std::uint8_t Mode)
    : TOrdreDBReseauModal(&Table, Mode), table_(Table), gestionEleves_(GestionEleves),
      saufDelegues_(SaufDelegues) {}

IResultat TOrdreSupprimerTousLesEleves::Traiter() {
    if (table_.Handle() == nullptr) return {};
    TArrayOfNumero numeros(false, false);
    for (std::uint32_t n : table_.Handle()->XiListerNumeros(0))
        if (!saufDelegues_ || !table_.Article(n).EstDelegue) numeros.Ajouter(n);
    TOrdreSupprimerTableauDEleves ordre(&numeros, table_, gestionEleves_, GetMode());
    return ordre.Executer();
}

// ---- Responsibles ----

TOrdreDetacherEleveDeSonResponsable::TOrdreDetacherEleveDeSonResponsable(TNetEleve& Table,
                                                                         std::uint32_t Responsable,
                                                                         std::uint8_t Mode)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), responsable_(Responsable) {}

IResultat TOrdreDetacherEleveDeSonResponsable::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeModificationImpossible, NumEleveTraitements(n), [this, n]() -> IResultat {
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        if (const auto& detacher = Dependants().DetacherResponsable)
            Verifier(detacher(table_, n, responsable_ == 1 ? 1 : 2, GetMode()));
        // Written back as it is: the student is recorded as changed.
        TArticleEleve a;
        if (!table_.LireArticle(n, a) || EstEchec(table_.ModifierArticle(n, a)))
            DeclencherErreurParCode(CodeModificationImpossible, NumEleveTraitements(n));
        return {};
    });
}

TOrdreDetacherEleveDeSonResponsableTableau::TOrdreDetacherEleveDeSonResponsableTableau(
    TArrayOfNumero* Numeros, TNetEleve& Table, std::uint32_t Responsable, std::uint8_t Mode)
    : TOrdreTableauEleves(
          Numeros, Table,
          [&Table, Responsable](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreDetacherEleveDeSonResponsable>(Table, Responsable, mode);
          },
          CodeModificationImpossible, Mode) {}

// ---- Delegates ----

TOrdreCreerEleveDelegueSurModele::TOrdreCreerEleveDelegueSurModele(TNetEleve& Table,
                                                                   const TArticleEleve& Modele,
                                                                   std::uint32_t Classe, std::uint8_t Mode)
    : TOrdreDBReseauCreation(&Table, Mode), table_(Table), modele_(Modele), classe_(Classe) {}

IResultat TOrdreCreerEleveDelegueSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        if (Echec || (classe_ != 0 && !ArticleVivant(table_.Base(), QStringLiteral("CLASSE"), classe_)))
            DeclencherErreurParCode(CodeClasseInexistanteEleve, NumEleveTraitements(classe_));
        const std::uint8_t mode = GetMode();
        const std::uint32_t n =
            ExecuterEtRetourner(std::make_unique<TOrdreCreerEleveSurModele>(table_, modele_, mode), false);
        // Checking only: there is no new student to go on with.
        if (mode == ModeVerifier) return {};
        if (!modele_.EstDelegue) ExecuterSurArticle(ModifierEstDelegue(table_, true, mode), n);
        // Class 0 is a delegate of no class: there is no membership to make.
        if (classe_ != 0) {
            TNetRelationRessourceEleve* relations = TableRelationRessourceEleve(table_.Base());
            if (relations == nullptr) DeclencherErreurParCode(CodeCreationImpossible, -1);
            ExecuterEtRetourner(std::make_unique<TOrdreCreerRelationRessourceEleve>(
                                    *relations, classe_, n, TypeGenreRessource::Classe, mode),
                                false);
        }
        SetArticleCree(n);
        return {};
    });
}

TOrdreEnleverContraintesDEleveDelegue::TOrdreEnleverContraintesDEleveDelegue(TNetEleve& Table, bool Toutes,
                                                                             std::uint8_t Mode)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), toutes_(Toutes) {}

IResultat TOrdreEnleverContraintesDEleveDelegue::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, -1, [this, n]() -> IResultat {
        LireArticleCible();
        const TDependantsEleve d = Dependants();
        if (d.SupprimerConvocationsConseil)
            Verifier(d.SupprimerConvocationsConseil(table_, n, toutes_, GetMode()));
        Appeler(d.SupprimerIndisponibilitesConseil, table_, n, GetMode());
        return {};
    });
}

TOrdreChangerStatutDelegueEleve::TOrdreChangerStatutDelegueEleve(TNetEleve& Table, bool EstDelegue,
                                                                 bool Conserver, bool Toutes,
                                                                 std::uint8_t Mode)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), estDelegue_(EstDelegue), conserver_(Conserver),
      toutes_(Toutes) {}

IResultat TOrdreChangerStatutDelegueEleve::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, -1, [this, n]() -> IResultat {
        LireArticleCible();
        if (table_.Courant().EstDelegue == estDelegue_) return {};
        const std::uint8_t mode = GetMode();
        if (estDelegue_) {
            ExecuterSurArticle(ModifierEstDelegue(table_, true, mode), n);
            return {};
        }
        // A base that holds only delegates keeps no student who is not one.
        bool seulementDesDelegues = true;
        for (std::uint32_t e : table_.Handle()->XiListerNumeros(0))
            if (!table_.Article(e).EstDelegue) {
                seulementDesDelegues = false;
                break;
            }
        if (conserver_ || !seulementDesDelegues) {
            ExecuterSurArticle(ModifierEstDelegue(table_, false, mode), n);
            ExecuterSurArticle(std::make_unique<TOrdreEnleverContraintesDEleveDelegue>(table_, toutes_, mode),
                               n);
        } else {
            ExecuterSurArticle(std::make_unique<TOrdreSupprimerEleve>(table_, conserver_, false, mode), n);
        }
        return {};
    });
}

TOrdreChangerStatutDelegueTableauEleves::TOrdreChangerStatutDelegueTableauEleves(TArrayOfNumero* Numeros,
                                                                                 TNetEleve& Table,
                                                                                 bool EstDelegue,
                                                                                 bool Conserver, bool Toutes,
                                                                                 std::uint8_t Mode)
    : TOrdreTableauEleves(
          Numeros, Table,
          [&Table, EstDelegue, Conserver,
           Toutes](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreChangerStatutDelegueEleve>(Table, EstDelegue, Conserver, Toutes,
                                                                       mode);
          },
          CodeModificationImpossible, Mode) {}

// ---- School year ----

TOrdreTtEleveSurChangementAnneeScolaire::TOrdreTtEleveSurChangementAnneeScolaire(
    TNetEleve& Table, bool ConserverEleves, bool DecalerAnnees, bool SupprimerSortis, std::uint8_t Mode)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table), conserver_(ConserverEleves),
      decaler_(DecalerAnnees), supprimerSortis_(SupprimerSortis) {}

IResultat TOrdreTtEleveSurChangementAnneeScolaire::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, -1, [this, n]() -> IResultat {
        LireArticleCible();
        if (!GestionElevesActive(table_)) DeclencherErreurParCode(CodeModificationImpossible, -1);
        TArticleEleve copie = table_.Courant();
        const std::uint8_t mode = GetMode();
        if (!conserver_ || (supprimerSortis_ && SortiAvantFinAnnee(copie))) {
            ExecuterSurArticle(std::make_unique<TOrdreSupprimerEleve>(table_, true, false, mode), n);
            return {};
        }
        const TDependantsEleve d = Dependants();
        if (decaler_) {
            TAnneeEleve& courante = copie.Annees[GenreAnneeCourante];
            TAnneeEleve& precedente = copie.Annees[GenreAnneePrecedente];
            precedente = courante;
            QString nomClasse;
            if (TNetRelationRessourceEleve* relations = TableRelationRessourceEleve(table_.Base()))
                if (auto* classes =
                        dynamic_cast<TNetClasse*>(relations->TableRessource(TypeGenreRessource::Classe)))
                    if (const std::uint32_t classe = relations->ClasseDEleve(n))
                        nomClasse = classes->NomDeClasse(classe);
            precedente.NomClasse = TypeChaineCourte16(nomClasse);
            InitialiserAnneeEleve(table_, courante);
            courante.Regime = precedente.Regime;
            courante.RegimeSortie = precedente.RegimeSortie;
            const TypeInfosBase& infos = InfosDe(table_);
            courante.DateDebutScolarite = infos.PremiereDate;
            courante.DateFinScolarite = infos.DerniereDate;
            if (d.SupprimerRelationsMatiere)
                Verifier(
                    d.SupprimerRelationsMatiere(table_, n, TGenresAnnee(1u << GenreAnneePrecedente), mode));
            if (d.ChangerGenreAnneeRelationsMatiere)
                Verifier(d.ChangerGenreAnneeRelationsMatiere(table_, n, GenreAnneeCourante,
                                                             GenreAnneePrecedente, mode));
            ExecuterSurArticle(std::make_unique<TOrdreModifierEleveSurModele>(table_, copie, mode), n);
            SupprimerAppartenances(table_, n, true, mode);
            ExecuterSurArticle(
                std::make_unique<TOrdreChangerStatutDelegueEleve>(table_, false, true, false, mode), n);
        }
        Appeler(d.SupprimerRencontres, table_, n, mode);
        Appeler(d.SupprimerModificationsRessource, table_, n, mode);
        Appeler(d.SupprimerPublications, table_, n, mode);
        Appeler(d.SupprimerCourriersEnvoyes, table_, n, mode);
        return {};
    });
}

TOrdreTtTableauEleveSurChangementAnneeScolaire::TOrdreTtTableauEleveSurChangementAnneeScolaire(
    TArrayOfNumero* Numeros, TNetEleve& Table, bool ConserverEleves, bool DecalerAnnees, bool SupprimerSortis,
    std::uint8_t Mode)
    : TOrdreTableauEleves(
          Numeros, Table,
          [&Table, ConserverEleves, DecalerAnnees,
           SupprimerSortis](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreTtEleveSurChangementAnneeScolaire>(
                  Table, ConserverEleves, DecalerAnnees, SupprimerSortis, mode);
          },
          CodeModificationImpossible, Mode) {}

// ---- Leaving ----

TOrdreTtSurSortieEtablissement::TOrdreTtSurSortieEtablissement(TNetEleve& Table, std::uint8_t Mode)
    : TOrdreDBReseauUnitaire(&Table, Mode), table_(Table) {}

IResultat TOrdreTtSurSortieEtablissement::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeModificationImpossible, -1, [this, n]() -> IResultat {
        LireArticleCible();
        const std::uint8_t mode = GetMode();
        ExecuterSurArticle(std::make_unique<TOrdreEnleverContraintesDEleveDelegue>(table_, false, mode), n);
        ExecuterSurArticle(ModifierEstDelegue(table_, false, mode), n);
        SupprimerAppartenances(table_, n, GestionElevesActive(table_), mode);
        Appeler(Dependants().SupprimerRencontres, table_, n, mode);
        return {};
    });
}

// ---- Dependants of a deleted student ----

namespace {

TNetEleve* ElevesDe(const TSuppressionReferencee& s) {
    return dynamic_cast<TNetEleve*>(s.Base.TableXi(s.Table));
}

// A rule that runs on the deleted student himself.
void RegleSurEleve(const char* nom, int rang, std::function<bool()> active,
                   std::function<void(TNetEleve&, std::uint32_t, const TSuppressionReferencee&)> traiter) {
    EnregistrerRegleDependants(
        QStringLiteral("ELEVE"),
        RegleDependants(
            QString::fromLatin1(nom), EActionDependants::Supprimer, rang,
            [active = std::move(active)](const TSuppressionReferencee& s) {
                return active() && ElevesDe(s) != nullptr ? std::vector<std::uint32_t>{s.Numero}
                                                          : std::vector<std::uint32_t>{};
            },
            [traiter = std::move(traiter)](const TSuppressionReferencee& s, TArrayOfNumero&) -> IResultat {
                traiter(*ElevesDe(s), s.Numero, s);
                return {};
            }));
}

// The hook of a table not built yet, in the deletion's order.
void RegleCrochet(const char* nom, int rang, TDependantEleve TDependantsEleve::*crochet) {
    RegleSurEleve(
        nom, rang, [crochet] { return bool(Dependants().*crochet); },
        [crochet](TNetEleve& t, std::uint32_t n, const TSuppressionReferencee& s) {
            Appeler(Dependants().*crochet, t, n, s.Mode);
        });
}

} // namespace

void EnregistrerReglesDependantsEleveSupprime() {
    const auto toujours = [] { return true; };
    RegleSurEleve(
        "RELATIONMATIERE", 10, [] { return bool(Dependants().SupprimerRelationsMatiere); },
        [](TNetEleve& t, std::uint32_t n, const TSuppressionReferencee& s) {
            Verifier(Dependants().SupprimerRelationsMatiere(t, n, GenresAnneeUtilises, s.Mode));
        });
    RegleSurEleve("CONTRAINTESDELEGUE", 20, toujours,
                  [](TNetEleve& t, std::uint32_t n, const TSuppressionReferencee& s) {
                      ExecuterSurArticle(
                          std::make_unique<TOrdreEnleverContraintesDEleveDelegue>(t, false, s.Mode), n);
                  });
    RegleSurEleve("RELATIONRESSOURCEELEVE", 30, toujours,
                  [](TNetEleve& t, std::uint32_t n, const TSuppressionReferencee& s) {
                      SupprimerAppartenances(t, n, s.GestionParEleve, s.Mode);
                  });
    RegleCrochet("RENCONTRE", 40, &TDependantsEleve::SupprimerRencontres);
    RegleSurEleve(
        "RESPONSABLE", 50, [] { return bool(Dependants().DetacherResponsable); },
        [](TNetEleve& t, std::uint32_t n, const TSuppressionReferencee& s) {
            ExecuterSurArticle(std::make_unique<TOrdreDetacherEleveDeSonResponsable>(t, 1, s.Mode), n);
            ExecuterSurArticle(std::make_unique<TOrdreDetacherEleveDeSonResponsable>(t, 2, s.Mode), n);
        });
    RegleCrochet("RESPONSABLEELEVE", 60, &TDependantsEleve::SupprimerResponsablesEleve);
    RegleCrochet("RELATIONFAMILLE", 70, &TDependantsEleve::SupprimerRelationsFamille);
    RegleCrochet("SMS", 80, &TDependantsEleve::SupprimerSMS);
    RegleCrochet("MODIFICATIONRESSOURCE", 90, &TDependantsEleve::SupprimerModificationsRessource);
    RegleCrochet("PUBLICATION", 100, &TDependantsEleve::SupprimerPublications);
    RegleCrochet("COURRIERENVOYE", 110, &TDependantsEleve::SupprimerCourriersEnvoyes);
    // His GEP student, when he has one that exists.
    RegleSurEleve("ELEVEGEP", 120, toujours,
                  [](TNetEleve& t, std::uint32_t n, const TSuppressionReferencee& s) {
                      const std::uint32_t eleveGEP = t.Article(n).EleveGEP;
                      TNetEleveGEP* elevesGEP = TableEleveGEP(t.Base());
                      if (eleveGEP != 0 && elevesGEP != nullptr && elevesGEP->EleveGEPExiste(eleveGEP))
                          ExecuterSurArticle(
                              std::make_unique<TOrdreSupprimerEleveGEP>(*elevesGEP, false, s.Mode), eleveGEP);
                  });
}
