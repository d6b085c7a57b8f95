#include "model/eleves/WinRelationMatiereEleve.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/NetBaseTrans.h"
#include "database/NumerosDePlage.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "database/Verificateurs.h"
#include "model/ecole/EnveloppesOrdres.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/eleves/WinEleve.h"
#include "model/ressources/WinMatiere.h"

#include <algorithm>
#include <functional>
#include <limits>

THandlesTable<TNetRelationMatiereEleve> HandlesRelationMatiereEleve{};

TNetRelationMatiereEleve* RelationsMatiereEleveBaseCourante() {
    return TableDeSlot(HandlesRelationMatiereEleve, NumeroBaseCourante());
}

TNetRelationMatiereEleve* TableRelationMatiereEleve(INetBaseTables& base) {
    return dynamic_cast<TNetRelationMatiereEleve*>(base.TableXi(QStringLiteral("RELATIONMATIEREELEVE")));
}

namespace {

// A live subject that is not the blank one.
bool MatiereOptionValide(INetBaseTables& base, std::uint32_t matiere) {
    TNetMatiere* matieres = TableMatiere(base);
    if (matieres == nullptr || matieres->Handle() == nullptr) return false;
    return matieres->MatiereExiste(matiere) && matiere != matieres->NumeroMatiereVide();
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationMatiereEleve() {
    static const auto regles = [] {
        using A = TArticleRelationMatiereEleve;
        TDeclarationReglesOrdres<A> d(ModuleRelationMatiereEleve);
        d.VerifierCreation([](TNetTableEntite<A>& t, const A& a) {
            if (!MatiereOptionValide(t.Base(), a.Matiere))
                DeclencherErreurParCode(CodeMatiereInexistanteRelationMatiere, std::int32_t(a.Matiere));
            if (!ArticleVivant(t.Base(), QStringLiteral("ELEVE"), a.Eleve))
                DeclencherErreurParCode(CodeEleveInexistantRelationMatiere, std::int32_t(a.Eleve));
        });
        // The blank subject is refused like a missing one: the verification would delete the option.
        d.VerifierModification([](TNetTableEntite<A>& t, std::uint32_t, const A& avant, const A& apres, int) {
            if (apres.Matiere != avant.Matiere && !MatiereOptionValide(t.Base(), apres.Matiere))
                DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(apres.Matiere));
        });
        return d.Construire();
    }();
    return regles;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationMatiereEleve() {
    static const auto description = [] {
        using A = TArticleRelationMatiereEleve;
        TDeclarationTable<A> t(QStringLiteral("RELATIONMATIEREELEVE"),
                               QStringLiteral("TNetRelationMatiereEleve"));
        TOptionsReference obligatoire;
        obligatoire.Obligatoire = true;
        t.Reference(QStringLiteral("Matiere"), &A::Matiere, QStringLiteral("MATIERE"), obligatoire)
            .Reference(QStringLiteral("Eleve"), &A::Eleve, QStringLiteral("ELEVE"), obligatoire)
            .Champ(QStringLiteral("Ordre"), &A::Ordre)
            .Champ(QStringLiteral("GenreAnnee"), &A::GenreAnnee)
            .Champ(QStringLiteral("ModaliteDElection"), &A::ModaliteDElection);
        const auto genre = t.Cle(&A::GenreAnnee);
        const auto eleve = t.Cle(&A::Eleve);
        const auto matiere = t.Cle(&A::Matiere);
        t.Index(true, {genre, eleve, matiere});
        t.Index(false, {genre, eleve, t.Cle(&A::Ordre)});
        t.Index(false, {genre, matiere, eleve});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetRelationMatiereEleveAvant1400"),
                       VersionInferieureA(14, 0, 0, 0, 1), 16)
            .Champ(&A::Ident, 0)
            .Champ(&A::Matiere, 4)
            .Champ(&A::Eleve, 8)
            .Champ(&A::Ordre, 12);
        t.FormatAncien(QStringLiteral("TNetRelationMatiereEleveAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 20)
            .Champ(&A::Ident, 0)
            .Champ(&A::Matiere, 4)
            .Champ(&A::Eleve, 8)
            .Champ(&A::Ordre, 12)
            .Champ(&A::GenreAnnee, 16)
            .Champ(&A::ModaliteDElection, 17);
        t.Verificateur<TVerificateurRelationMatiereEleve>(true)
            .Verificateur<TVerificateurRelationMatiereEleve>(false);
        return t.Construire();
    }();
    return description;
}

TNetRelationMatiereEleve::TNetRelationMatiereEleve(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationMatiereEleve()),
      inscription_(HandlesRelationMatiereEleve, this, slot) {}

TNetRelationMatiereEleve::~TNetRelationMatiereEleve() = default;

std::unique_ptr<TNetRelationMatiereEleve>
TNetRelationMatiereEleve::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationMatiereEleve>(base, slot), version);
}

TOrdresTable<TArticleRelationMatiereEleve> TNetRelationMatiereEleve::Ordres() {
    return TOrdresTable<TArticleRelationMatiereEleve>(*this, ReglesOrdresRelationMatiereEleve());
}

bool TNetRelationMatiereEleve::RelationMatiereEleveExiste(std::uint32_t eleve, std::uint32_t matiere,
                                                          std::uint8_t genreAnnee) {
    if (Handle() == nullptr) return false;
    TArticleRelationMatiereEleve cle{};
    cle.Eleve = eleve;
    cle.Matiere = matiere;
    cle.GenreAnnee = genreAnnee;
    return !Handle()->XiListerNumerosCle(2, &cle).empty();
}

bool TNetRelationMatiereEleve::ChercherRelationMatiereEleveParOrdre(std::uint8_t genreAnnee,
                                                                    std::uint32_t eleve, std::int32_t ordre) {
    if (Handle() == nullptr) return false;
    TArticleRelationMatiereEleve cle{};
    cle.GenreAnnee = genreAnnee;
    cle.Eleve = eleve;
    cle.Ordre = ordre;
    const std::vector<std::uint32_t> numeros = Handle()->XiListerNumerosCle(3, &cle);
    return !numeros.empty() && Handle()->XiLire(*std::min_element(numeros.begin(), numeros.end()));
}

namespace {

// The relations of index `numIndex` from the key (year kind, `premier`, 0) while the year kind and the
// first key field stay the same, each with its record; then ordered by `ordre`.
std::vector<std::uint32_t> ParcourirRelationsMatiereEleve(
    TNetRelationMatiereEleve& t, int numIndex, std::uint8_t genres, std::uint32_t premier,
    std::uint32_t TArticleRelationMatiereEleve::*champ,
    const std::function<bool(const TArticleRelationMatiereEleve&, const TArticleRelationMatiereEleve&)>&
        ordre) {
    std::vector<std::uint32_t> resultat;
    if (t.Handle() == nullptr) return resultat;
    for (int g = 0; g < 8; ++g) {
        if ((genres & (1u << g)) == 0) continue;
        TArticleRelationMatiereEleve cle{};
        cle.GenreAnnee = std::uint8_t(g);
        cle.*champ = premier;
        cle.Ordre = std::numeric_limits<std::int32_t>::min();
        TParcoursXi p;
        t.Handle()->XiParcoursDebutCle(p, numIndex, &cle);
        std::vector<TArticleRelationMatiereEleve> annee;
        const void* adresse = nullptr;
        while (t.Handle()->XiParcoursSuivantAdresse(p, adresse)) {
            const auto& a = *static_cast<const TArticleRelationMatiereEleve*>(adresse);
            if (a.GenreAnnee != g || a.*champ != premier) break;
            annee.push_back(a);
        }
        std::stable_sort(annee.begin(), annee.end(), ordre);
        for (const TArticleRelationMatiereEleve& a : annee) {
            std::uint32_t numero = 0;
            if (t.NumeroDIdent(a.Ident, numero)) resultat.push_back(numero);
        }
    }
    return resultat;
}

} // namespace

std::vector<std::uint32_t> TNetRelationMatiereEleve::ListerRelationsMatiereEleveDEleve(std::uint32_t eleve,
                                                                                       std::uint8_t genres) {
    // Index 2 (year kind, student, subject), then in rank order.
    return ParcourirRelationsMatiereEleve(
        *this, 2, genres, eleve, &TArticleRelationMatiereEleve::Eleve,
        [](const TArticleRelationMatiereEleve& x, const TArticleRelationMatiereEleve& y) {
            return x.Ordre < y.Ordre;
        });
}

std::vector<std::uint32_t>
TNetRelationMatiereEleve::ListerRelationsMatiereEleveDeMatiere(std::uint32_t matiere, std::uint8_t genres) {
    // Index 4 (year kind, subject, student).
    return ParcourirRelationsMatiereEleve(
        *this, 4, genres, matiere, &TArticleRelationMatiereEleve::Matiere,
        [](const TArticleRelationMatiereEleve& x, const TArticleRelationMatiereEleve& y) {
            return x.Eleve < y.Eleve;
        });
}

bool TNetRelationMatiereEleve::ChercherRelationMatiereEleveParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationMatiereEleve::ChercherRelationMatiereEleve(std::uint8_t genreAnnee, std::uint32_t eleve,
                                                            std::uint32_t matiere) {
    if (Handle() == nullptr) return false;
    Courant().GenreAnnee = genreAnnee;
    Courant().Eleve = eleve;
    Courant().Matiere = matiere;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetRelationMatiereEleve::IdentDeRelationMatiereEleve(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetRelationMatiereEleve::NumeroDeRelationMatiereEleveParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetRelationMatiereEleve::PourChaqueRelationMatiereEleveDEleve(std::uint32_t eleve, std::uint8_t genres,
                                                                    const TAction& action) {
    return ParcourirNumerosAvecReference(*this, Base().TableXi(QStringLiteral("MATIERE")),
                                         &TArticleRelationMatiereEleve::Matiere,
                                         ListerRelationsMatiereEleveDEleve(eleve, genres), action);
}

bool TNetRelationMatiereEleve::PourChaqueRelationMatiereEleveDEleveCourant(std::uint8_t genres,
                                                                           const TAction& action) {
    const std::uint32_t eleve = NumeroCourantDeTable(Base(), QStringLiteral("ELEVE"));
    return eleve != 0 && PourChaqueRelationMatiereEleveDEleve(eleve, genres, action);
}

bool TNetRelationMatiereEleve::PourChaqueRelationMatiereEleveDeMatiere(std::uint32_t matiere,
                                                                       std::uint8_t genres,
                                                                       const TAction& action) {
    return ParcourirNumerosAvecReference(*this, Base().TableXi(QStringLiteral("ELEVE")),
                                         &TArticleRelationMatiereEleve::Eleve,
                                         ListerRelationsMatiereEleveDeMatiere(matiere, genres), action);
}

bool TNetRelationMatiereEleve::PourChaqueRelationMatiereEleveDeMatiereCourante(std::uint8_t genres,
                                                                               const TAction& action) {
    const std::uint32_t matiere = NumeroCourantDeTable(Base(), QStringLiteral("MATIERE"));
    return matiere != 0 && PourChaqueRelationMatiereEleveDeMatiere(matiere, genres, action);
}

int TNetRelationMatiereEleve::NombreDeRelationsMatiereEleveDEleve(std::uint32_t eleve, std::uint8_t genres) {
    return int(ListerRelationsMatiereEleveDEleve(eleve, genres).size());
}

std::map<std::uint32_t, std::uint32_t> TNetRelationMatiereEleve::OptionsDEleve(std::uint32_t eleve,
                                                                               std::uint8_t genreAnnee) {
    std::map<std::uint32_t, std::uint32_t> options;
    for (std::uint32_t n : ListerRelationsMatiereEleveDEleve(eleve, std::uint8_t(1u << genreAnnee)))
        options[std::uint32_t(Article(n).Ordre)] = Article(n).Matiere;
    return options;
}

bool TNetRelationMatiereEleve::InsererRelationMatiereEleve(std::uint32_t matiere, std::uint32_t eleve,
                                                           std::int32_t ordre, IResultat* resultat,
                                                           std::uint8_t modalite, std::uint8_t genreAnnee) {
    if (Handle() == nullptr) return false;
    XiGardeCourant garde(*Handle());
    const auto refuser = [&](std::int32_t code, std::int32_t num) {
        return ConclureResultat(std::make_shared<TResultatParCode>(ModuleRelationMatiereEleve, code, num),
                                resultat);
    };
    if (ordre < 1 || ordre > RangMaxOptionEleve) return refuser(CodeCreationImpossible, ordre);
    if (RelationMatiereEleveExiste(eleve, matiere, genreAnnee)) return refuser(CodeArticleExistant, -1);
    // The options from that rank on, while the ranks follow each other.
    std::vector<std::uint32_t> decalees;
    for (std::int32_t r = ordre; ChercherRelationMatiereEleveParOrdre(genreAnnee, eleve, r); ++r) {
        if (r == RangMaxOptionEleve) return refuser(CodeModificationImpossible, RangMaxOptionEleve);
        decalees.push_back(Handle()->XiNumeroCourant());
    }
    // Checked before any change, so that a refusal changes nothing.
    TArticleRelationMatiereEleve a{};
    a.Matiere = matiere;
    a.Eleve = eleve;
    a.Ordre = ordre;
    a.GenreAnnee = genreAnnee;
    a.ModaliteDElection = modalite;
    if (!ConclureResultat(Ordres().CreerSurModele(a, ModeVerifier)->Executer(), resultat)) return false;
    for (auto it = decalees.rbegin(); it != decalees.rend(); ++it) {
        auto ordreModifier =
            Ordres().Modifier(&TArticleRelationMatiereEleve::Ordre, Article(*it).Ordre + 1, ModeFaire);
        ordreModifier->SetArticle(*it);
        if (!ConclureResultat(ordreModifier->Executer(), resultat)) return false;
    }
    return ConclureResultat(Ordres().CreerSurModele(a, ModeFaire)->Executer(), resultat);
}

QString TNetRelationMatiereEleve::DumpRelationMatiereEleveCourante(std::uint32_t champs,
                                                                   const QString& suffixe, int indentation,
                                                                   bool avecIdents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("RelationMatiereEleve"), indentation);
    const TArticleRelationMatiereEleve a = Courant();
    const auto reference = [&](const char* table, std::uint32_t numero) -> std::uint32_t {
        if (!avecIdents || numero == 0) return numero;
        TNetXi* t = Base().TableXi(QString::fromLatin1(table));
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(numero, ident) ? ident : 0;
    };
    if ((champs & 0x1Fu) != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Matiere = %1;").arg(reference("MATIERE", a.Matiere));
        if (champs & 8u) s += QStringLiteral(" Eleve = %1;").arg(reference("ELEVE", a.Eleve));
        if (champs & 16u) s += QStringLiteral(" Ordre = %1;").arg(a.Ordre);
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

// ---- Verifiers ----

IResultat TVerificateurRelationMatiereEleve::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationMatiereEleve&>(*Table());
    TArticleRelationMatiereEleve a;
    if (!t.LireArticle(t.Handle()->XiNumeroCourant(), a)) return {};
    const bool valide = matiere_ ? MatiereOptionValide(t.Base(), a.Matiere)
                                 : ArticleVivant(t.Base(), QStringLiteral("ELEVE"), a.Eleve);
    if (valide) return {};
    return std::make_shared<TErreur>((matiere_
                                          ? QStringLiteral("Matière incorrecte pour la RelationMatiereEleve ")
                                          : QStringLiteral("Eleve incorrect pour la RelationMatiereEleve ")) +
                                     t.DumpRelationMatiereEleveCourante(1, {}, 0, false));
}

IResultat TVerificateurRelationMatiereEleve::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetRelationMatiereEleve&>(*Table());
    options.Arret = true;
    return RapportSuppressionInvalide(t.DumpRelationMatiereEleveCourante(1, {}, 0, false),
                                      [&t] { return t.Ordres().Supprimer(ModeFaire)->Executer(); });
}

// ---- Start-up ----

void EnregistrerRelationMatiereEleve() {
    EnregistrerCreationTable(
        QStringLiteral("RELATIONMATIEREELEVE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRelationMatiereEleve::CreerTable(t, v, slot));
        });
    // A relation is the one of the same year kind, student and subject.
    DefinirReglesFusion(QStringLiteral("RELATIONMATIEREELEVE"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    // A deleted subject takes its options with it.
    EnregistrerRegleDependants(
        QStringLiteral("MATIERE"),
        RegleChampReference<TArticleRelationMatiereEleve>(
            QStringLiteral("RELATIONMATIEREELEVE"), &TArticleRelationMatiereEleve::Matiere,
            [](TNetTableEntite<TArticleRelationMatiereEleve>&) { return ReglesOrdresRelationMatiereEleve(); },
            EActionDependants::Supprimer, 0));
    TDependantsEleve eleve;
    eleve.SupprimerRelationsMatiere = [](TNetEleve& e, std::uint32_t n, TGenresAnnee genres,
                                         std::uint8_t mode) -> IResultat {
        TNetRelationMatiereEleve* t = TableRelationMatiereEleve(e.Base());
        if (t == nullptr || t->Handle() == nullptr) return {};
        const std::vector<std::uint32_t> relations = t->ListerRelationsMatiereEleveDEleve(n, genres);
        if (relations.empty()) return {};
        TArrayOfNumero tableau(false, false);
        tableau.AjouterTableau(relations);
        return t->Ordres().SupprimerTableau(&tableau, mode)->Executer();
    };
    eleve.ChangerGenreAnneeRelationsMatiere = [](TNetEleve& e, std::uint32_t n, int de, int vers,
                                                 std::uint8_t mode) -> IResultat {
        TNetRelationMatiereEleve* t = TableRelationMatiereEleve(e.Base());
        if (t == nullptr || t->Handle() == nullptr) return {};
        const std::vector<std::uint32_t> relations =
            t->ListerRelationsMatiereEleveDEleve(n, std::uint8_t(1u << de));
        if (relations.empty()) return {};
        TArrayOfNumero tableau(false, false);
        tableau.AjouterTableau(relations);
        return t->Ordres()
            .ModifierTableau(&tableau, &TArticleRelationMatiereEleve::GenreAnnee, std::uint8_t(vers), mode)
            ->Executer();
    };
    EnregistrerDependantsEleve(eleve);
}

// ---- Wrappers ----

bool TNetRelationMatiereEleve::CreerRelationMatiereEleveSurModele(const TArticleRelationMatiereEleve& modele,
                                                                  IResultatParCode& Resultat) {
    return CreerSurModeleEnveloppe(*this, Ordres(), modele, Resultat);
}

bool TNetRelationMatiereEleve::CreerRelationMatiereEleve(std::uint32_t matiere, std::uint32_t eleve,
                                                         std::int32_t ordre, IResultatParCode& Resultat,
                                                         std::uint8_t modaliteDElection,
                                                         std::uint8_t genreAnnee) {
    TArticleRelationMatiereEleve modele{};
    modele.Matiere = matiere;
    modele.Eleve = eleve;
    modele.Ordre = ordre;
    modele.GenreAnnee = genreAnnee;
    modele.ModaliteDElection = modaliteDElection;
    return CreerRelationMatiereEleveSurModele(modele, Resultat);
}

bool TNetRelationMatiereEleve::SupprimerRelationMatiereEleveCourante(bool, IResultatParCode& Resultat) {
    return SupprimerCourantEnveloppe(Ordres(), Resultat);
}

bool TNetRelationMatiereEleve::SupprimerTableauDeRelationsMatiereEleve(TArrayOfNumero& tableau,
                                                                       IResultatParCode& Resultat) {
    return SupprimerTableauEnveloppe(Ordres(), tableau, Resultat);
}

bool TNetRelationMatiereEleve::ModifierOrdreTableauRelationsMatiereEleve(TArrayOfNumero& tableau,
                                                                         std::int32_t ordre,
                                                                         IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(Ordres(), tableau, &TArticleRelationMatiereEleve::Ordre, ordre, Resultat);
}

namespace {

// The subject's change, its election mode written with it.
TModificationChamp<TArticleRelationMatiereEleve>
ModificationMatiereRelation(const TOrdresTable<TArticleRelationMatiereEleve>& ordres, std::uint32_t matiere,
                            std::uint8_t modalite) {
    auto m = ordres.Modification(&TArticleRelationMatiereEleve::Matiere, matiere);
    m.Appliquer = [matiere, modalite](TArticleRelationMatiereEleve& a) {
        a.Matiere = matiere;
        a.ModaliteDElection = modalite;
    };
    return m;
}

} // namespace

bool TNetRelationMatiereEleve::ModifierMatiereRelationMatiereEleve(std::uint32_t matiere,
                                                                   std::uint8_t modaliteDElection,
                                                                   IResultatParCode& Resultat) {
    using TOrdre = TOrdreModificationChamp<TNetTableEntite<TArticleRelationMatiereEleve>,
                                           TModificationChamp<TArticleRelationMatiereEleve>>;
    TOrdre ordre(*this, ModificationMatiereRelation(Ordres(), matiere, modaliteDElection), ModeFaire);
    return ExecuterEnveloppe(ordre, Resultat);
}

bool TNetRelationMatiereEleve::ModifierMatiereTableauRelationsMatiereEleve(TArrayOfNumero& tableau,
                                                                           std::uint32_t matiere,
                                                                           std::uint8_t modaliteDElection,
                                                                           IResultatParCode& Resultat) {
    using TOrdre = TOrdreTableauModificationChamp<TNetTableEntite<TArticleRelationMatiereEleve>,
                                                  TModificationChamp<TArticleRelationMatiereEleve>>;
    TOrdre ordre(&tableau, *this, ModificationMatiereRelation(Ordres(), matiere, modaliteDElection),
                 ModeFaire);
    return ExecuterEnveloppe(ordre, Resultat);
}

bool TNetRelationMatiereEleve::CreerRelationsMatiereTableauEleves(
    std::uint32_t matiere, const TArrayOfNumero& eleves, std::int32_t ordre, IResultatParCode& Resultat,
    std::uint8_t modaliteDElection, std::uint8_t genreAnnee) {
    TGardeTransactionOrdre transaction(Base());
    for (int i = 0; i < eleves.Nombre(); ++i)
        if (!CreerRelationMatiereEleve(matiere, eleves.Element(i), ordre, Resultat, modaliteDElection,
                                       genreAnnee))
            return false;
    transaction.Valider();
    return true;
}
