#include "model/ressources/WinRelationClasseMatiere.h"

#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/OrdresZEF_RelationClasseMatiere.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/WinMatiere.h"
#include "model/ecole/ParcoursClasses.h"
#include "database/NumerosDePlage.h"

#include <algorithm>
#include <cstring>

THandlesTable<TNetRelationClasseMatiere> HandlesRelationClasseMatiere{};

TNetRelationClasseMatiere* RelationsClasseMatiereBaseCourante() {
    return TableDeSlot(HandlesRelationClasseMatiere, NumeroBaseCourante());
}

TNetRelationClasseMatiere* TableRelationClasseMatiere(INetBaseTables& base) {
    return dynamic_cast<TNetRelationClasseMatiere*>(base.TableXi(QStringLiteral("RELATIONCLASSEMATIERE")));
}

std::shared_ptr<const TDescriptionTable> DescriptionRelationClasseMatiere() {
    static const auto description = [] {
        using A = TArticleRelationClasseMatiere;
        TDeclarationTable<A> t(QStringLiteral("RELATIONCLASSEMATIERE"),
                               QStringLiteral("TNetRelationClasseMatiere"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Reference(QStringLiteral("Classe"), &A::Classe, QStringLiteral("CLASSE"), obligatoire)
            .Reference(QStringLiteral("Matiere"), &A::Matiere, QStringLiteral("MATIERE"), obligatoire)
            .Champ(QStringLiteral("Poids"), &A::Poids);
        const auto classe = t.Cle(&A::Classe);
        const auto matiere = t.Cle(&A::Matiere);
        t.Index(true, {classe, matiere});
        t.Index(false, {matiere, classe});
        t.Verificateur<TVerificateurClasseDeRelationClasseMatiere>();
        t.Verificateur<TVerificateurMatiereDeRelationClasseMatiere>();
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetRelationClasseMatiereAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), TailleArticleFichierRelationClasseMatiere)
            .Champ(&A::Ident, 0)
            .Champ(&A::Classe, 4)
            .Champ(&A::Matiere, 8)
            .Champ(&A::Poids, 12);
        return t.Construire();
    }();
    return description;
}

TNetRelationClasseMatiere::TNetRelationClasseMatiere(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationClasseMatiere()),
      inscription_(HandlesRelationClasseMatiere, this, slot) {}

TNetRelationClasseMatiere::~TNetRelationClasseMatiere() = default;

std::unique_ptr<TNetRelationClasseMatiere>
TNetRelationClasseMatiere::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationClasseMatiere>(base, slot), version);
}

void TNetRelationClasseMatiere::ApresModificationArticle(EGenreModification genre, std::uint32_t numero) {
    TNetTableEntite::ApresModificationArticle(genre, numero);
    ViderCachePoidsCours(Base().NumeroSlot());
}

void TNetRelationClasseMatiere::InitialiserArticleRelationClasseMatiere(TArticleRelationClasseMatiere& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.Poids = 1;
}

std::uint32_t TNetRelationClasseMatiere::NumeroRelationClasseMatiere(std::uint32_t classe,
                                                                     std::uint32_t matiere) const {
    if (Handle() == nullptr) return 0;
    TArticleRelationClasseMatiere cle{};
    cle.Classe = classe;
    cle.Matiere = matiere;
    return Handle()->XiNumeroCle(2, &cle);
}

bool TNetRelationClasseMatiere::RelationClasseMatiereExiste(std::uint32_t classe, std::uint32_t matiere) {
    const std::uint32_t n = NumeroRelationClasseMatiere(classe, matiere);
    if (n == 0) return false;
    Handle()->XiLire(n);
    return true;
}

std::int32_t TNetRelationClasseMatiere::PoidsRelationClasseMatiere(std::uint32_t classe,
                                                                   std::uint32_t matiere) const {
    const std::uint32_t n = NumeroRelationClasseMatiere(classe, matiere);
    TArticleRelationClasseMatiere a{};
    return n != 0 && LireArticle(n, a) ? a.Poids : 1;
}

namespace {

// The relations whose first key of the index (2: class, 3: subject) is `valeur`, read in place from the
// first key at or above (valeur, 0): the cost follows the relations found, not the table.
std::vector<std::uint32_t> RelationsClasseMatiereDeCle(const TNetRelationClasseMatiere& t, int index,
                                                       std::uint32_t valeur) {
    std::vector<std::uint32_t> numeros;
    if (t.Handle() == nullptr) return numeros;
    TArticleRelationClasseMatiere cle{};
    (index == 2 ? cle.Classe : cle.Matiere) = valeur;
    TParcoursXi p;
    t.Handle()->XiParcoursDebutCle(p, index, &cle);
    for (const void* adresse = nullptr; t.Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        const auto& a = *static_cast<const TArticleRelationClasseMatiere*>(adresse);
        if ((index == 2 ? a.Classe : a.Matiere) != valeur) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

} // namespace

std::vector<std::uint32_t> TNetRelationClasseMatiere::RelationsDeClasse(std::uint32_t classe) const {
    return RelationsClasseMatiereDeCle(*this, 2, classe);
}

std::vector<std::uint32_t> TNetRelationClasseMatiere::RelationsDeMatiere(std::uint32_t matiere) const {
    return RelationsClasseMatiereDeCle(*this, 3, matiere);
}

int TNetRelationClasseMatiere::ListerRelationsDeClasse(TArrayOfNumero& numeros, std::uint32_t classe) const {
    numeros.Vider();
    for (const std::uint32_t n : RelationsDeClasse(classe))
        numeros.Ajouter(n);
    return numeros.Nombre();
}

int TNetRelationClasseMatiere::ListerRelationsDeMatiere(TArrayOfNumero& numeros,
                                                        std::uint32_t matiere) const {
    numeros.Vider();
    for (const std::uint32_t n : RelationsDeMatiere(matiere))
        numeros.Ajouter(n);
    return numeros.Nombre();
}

QString TNetRelationClasseMatiere::DumpRelationClasseMatiere(std::uint32_t numero, std::uint8_t attributs,
                                                             const QString& suffixe, int indentation,
                                                             bool enIdents) const {
    TArticleRelationClasseMatiere a{};
    LireArticle(numero, a);
    const auto ident = [&](const char* table, std::uint32_t n) -> std::uint32_t {
        if (!enIdents) return n;
        TNetXi* t = const_cast<INetBaseTables&>(Base()).TableXi(QString::fromLatin1(table));
        std::uint32_t i = 0;
        return t != nullptr && t->IdentDeNumero(n, i) ? i : 0;
    };
    QString s =
        QStringLiteral("RelationClasseMatiere").rightJustified(indentation, u' ') + QStringLiteral(" :");
    if (attributs & 1u) s += QStringLiteral(" N°%1;").arg(numero);
    if (attributs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
    if (attributs & 4u) s += QStringLiteral(" Classe = %1;").arg(ident("CLASSE", a.Classe));
    if (attributs & 8u) s += QStringLiteral(" Matiere = %1;").arg(ident("MATIERE", a.Matiere));
    if (attributs & 16u) s += QStringLiteral(" Poids = %1;").arg(a.Poids);
    if (!suffixe.isEmpty()) s += suffixe;
    return s;
}

bool ClasseValidePourPoids(INetBaseTables& base, std::uint32_t classe) {
    auto* classes = dynamic_cast<TNetClasse*>(base.TableXi(QStringLiteral("CLASSE")));
    TArticleClasse a{};
    return classes != nullptr && classe != 0 && classes->LireArticle(classe, a) && !TClasse::NomVide(a);
}

bool MatiereValidePourPoids(INetBaseTables& base, std::uint32_t matiere) {
    TNetMatiere* matieres = TableMatiere(base);
    TArticleMatiere a{};
    return matieres != nullptr && matiere != 0 && matieres->LireArticle(matiere, a) &&
           !(a.Code.Longueur == 0 && a.Libelle.Longueur == 0);
}

// ---- Checkers ----

IResultat TVerificateurClasseDeRelationClasseMatiere::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationClasseMatiere&>(*Table());
    if (ClasseValidePourPoids(t.Base(), t.Courant().Classe)) return {};
    return std::make_shared<TErreur>(
        QStringLiteral("NumeroClasse incorrect pour le RelationClasseMatiere ") +
        t.DumpRelationClasseMatiere(t.Handle()->XiNumeroCourant(), 1, {}, 0, false));
}

IResultat TVerificateurClasseDeRelationClasseMatiere::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetRelationClasseMatiere&>(*Table());
    options.Continuer = false;
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    return RapportSuppressionInvalide(t.DumpRelationClasseMatiere(numero, 1, {}, 0, false), [&] {
        auto o = OrdreSupprimerRelationClasseMatiere(t, ModeFaire);
        o->SetArticle(numero);
        return o->Executer();
    });
}

IResultat TVerificateurMatiereDeRelationClasseMatiere::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationClasseMatiere&>(*Table());
    if (MatiereValidePourPoids(t.Base(), t.Courant().Matiere)) return {};
    return std::make_shared<TErreur>(
        QStringLiteral("NumeroMatiere incorrect pour le RelationClasseMatiere ") +
        t.DumpRelationClasseMatiere(t.Handle()->XiNumeroCourant(), 1, {}, 0, false));
}

void EnregistrerTableRelationClasseMatiere() {
    EnregistrerCreationTable(
        QStringLiteral("RELATIONCLASSEMATIERE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRelationClasseMatiere::CreerTable(t, v, slot));
        });
    // A pair already weighted in the receiving base keeps its relation.
    DefinirReglesFusion(QStringLiteral("RELATIONCLASSEMATIERE"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    const auto regles = [](TNetTableEntite<TArticleRelationClasseMatiere>&) {
        return ReglesOrdresRelationClasseMatiere();
    };
    EnregistrerRegleDependants(QStringLiteral("CLASSE"), RegleChampReference<TArticleRelationClasseMatiere>(
                                                             QStringLiteral("RELATIONCLASSEMATIERE"),
                                                             &TArticleRelationClasseMatiere::Classe, regles,
                                                             EActionDependants::Supprimer));
    EnregistrerRegleDependants(QStringLiteral("MATIERE"), RegleChampReference<TArticleRelationClasseMatiere>(
                                                              QStringLiteral("RELATIONCLASSEMATIERE"),
                                                              &TArticleRelationClasseMatiere::Matiere, regles,
                                                              EActionDependants::Supprimer));
    // A class with subjects is in use (bit 7 of the class usage).
    ServicesParcoursClasses().Utilisations[7] = [](INetBaseTables& base, std::uint32_t classe) {
        const TNetRelationClasseMatiere* t = TableRelationClasseMatiere(base);
        TArticleRelationClasseMatiere cle{};
        cle.Classe = classe;
        return t != nullptr && PlageNonVide(*t, 2, cle, [classe](const TArticleRelationClasseMatiere& a) {
                   return a.Classe == classe;
               });
    };
}
