#include "engine/WinPrefsOptim.h"

#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/NetBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "engine/WinStatistiques.h"
#include "model/cours/WinRelationCoursRessource.h"

#include <QtCore/QtEndian>
#include <cstring>

THandlesTable<TNetPrefsOptim> HandlesPrefsOptim{};

TNetPrefsOptim* TablePrefsOptim(INetBaseTables& base) {
    return dynamic_cast<TNetPrefsOptim*>(base.TableXi(QStringLiteral("PREFSOPTIM")));
}

TNetPrefsOptim* PrefsOptimBaseCourante() {
    TNetBase* base = NetBaseCourante();
    return base != nullptr ? TablePrefsOptim(*base) : nullptr;
}

namespace {

const QString& MessageRessourceInvalidePrefsOptim() {
    static const QString message = QStringLiteral("Préférences optimisation: ressource invalide");
    return message;
}

// Only teachers and classes carry preferences: any other kind has no table here.
TNetXi* TableRessourcePrefsOptim(INetBaseTables& base, TypeGenreRessource genre) {
    if (genre != TypeGenreRessource::Professeur && genre != TypeGenreRessource::Classe) return nullptr;
    return base.TableXi(NomTableDeGenreRessource(genre));
}

void LecturePrefsOptim(TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                       IResultat& resultat) {
    auto& a = *reinterpret_cast<TArticlePrefsOptim*>(memoire);
    const std::uint32_t ident = qFromLittleEndian<std::uint32_t>(fichier + 5);
    a.Ressource = 0;
    TNetXi* ressources = TableRessourcePrefsOptim(table.Base(), a.Genre);
    std::uint32_t numero = 0;
    if (ressources != nullptr && ident != 0 && ressources->NumeroDIdent(ident, numero))
        a.Ressource = numero;
    else
        table.ErreurDeserialisation(resultat, MessageRessourceInvalidePrefsOptim());
}

void EcriturePrefsOptim(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                        IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticlePrefsOptim*>(memoire);
    std::uint32_t ident = 0;
    TNetXi* ressources = TableRessourcePrefsOptim(table.Base(), a.Genre);
    if (ressources == nullptr || a.Ressource == 0 || !ressources->IdentDeNumero(a.Ressource, ident))
        ident = 0;
    if (ident == 0) table.ErreurSerialisation(resultat, MessageRessourceInvalidePrefsOptim());
    qToLittleEndian(ident, fichier + 5);
}

// The checks the creation and the modification share: the resource exists in its kind's table.
void VerifierRessourcePrefsOptim(INetBaseTables& base, const TArticlePrefsOptim& a) {
    switch (a.Genre) {
    case TypeGenreRessource::Professeur:
        if (!ArticleVivant(base, NomTableDeGenreRessource(a.Genre), a.Ressource))
            DeclencherErreurParCode(CodeProfesseurPrefsOptimInexistant, std::int32_t(a.Ressource));
        break;
    case TypeGenreRessource::Classe:
        if (!ArticleVivant(base, NomTableDeGenreRessource(a.Genre), a.Ressource))
            DeclencherErreurParCode(CodeClassePrefsOptimInexistante, std::int32_t(a.Ressource));
        break;
    default:
        DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(a.Ressource));
    }
}

std::vector<std::uint32_t> PrefsOptimDeRessource(INetBaseTables& base, TypeGenreRessource genre,
                                                 std::uint32_t ressource) {
    TNetPrefsOptim* t = TablePrefsOptim(base);
    const std::uint32_t n = t != nullptr ? t->Chercher(genre, ressource) : 0;
    return n != 0 ? std::vector<std::uint32_t>{n} : std::vector<std::uint32_t>{};
}

// A record of another base comes over only for a resource merged into this one: matched with that
// resource's record, or created.
IResultat FusionnerArticlePrefsOptim(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    TArticlePrefsOptim a;
    std::memcpy(static_cast<void*>(&a), article, sizeof a);
    TNetXi* ressources = TableRessourcePrefsOptim(destination.Base(), a.Genre);
    if (ressources == nullptr || a.Ressource == 0 || !TraduireNumero(a.Ressource, ressources))
        return Erreur(
            QStringLiteral("Article %1 de la table PREFSOPTIM non fusionné : ressource non traduite").arg(a.Ident));
    auto& table = static_cast<TNetPrefsOptim&>(destination);
    std::uint32_t existant = table.Chercher(a.Genre, a.Ressource);
    if (existant == 0) {
        IResultat r;
        if (!CreerPrefsOptim(table, a, r))
            return Erreur(QStringLiteral("Article %1 de la table PREFSOPTIM non fusionné").arg(a.Ident));
        existant = table.Handle()->XiNumeroCourant();
    }
    if (TNetXi* source = P.TableSource(); source != nullptr && source->Handle() != nullptr)
        AjouterTraduction(&destination, source->Handle()->XiNumeroCourant(), existant);
    return {};
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionPrefsOptim() {
    static const auto description = [] {
        TDeclarationTable<TArticlePrefsOptim> t(QStringLiteral("PREFSOPTIM"), QStringLiteral("TNetPrefsOptim"));
        t.Champ(QStringLiteral("Genre"), &TArticlePrefsOptim::Genre)
            .Champ(QStringLiteral("Ressource"), &TArticlePrefsOptim::Ressource)
            .Champ(QStringLiteral("Preference"), &TArticlePrefsOptim::Preference)
            .Champ(QStringLiteral("NbTrous"), &TArticlePrefsOptim::NbTrous);
        t.Index(true, {t.Cle(&TArticlePrefsOptim::Genre, ComparerByte), t.Cle(&TArticlePrefsOptim::Ressource)});
        t.FormatCourant(TailleArticleFichierPrefsOptim)
            .Champ(&TArticlePrefsOptim::Ident, 0)
            .Champ(&TArticlePrefsOptim::Genre, 4)
            .Champ(&TArticlePrefsOptim::Preference, 9)
            .Champ(&TArticlePrefsOptim::NbTrous, 10)
            .RegleLecture(LecturePrefsOptim)
            .RegleEcriture(EcriturePrefsOptim);
        return t.Construire();
    }();
    return description;
}

TNetPrefsOptim::TNetPrefsOptim(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionPrefsOptim()), inscription_(HandlesPrefsOptim, this, slot) {}

TNetPrefsOptim::~TNetPrefsOptim() = default;

std::unique_ptr<TNetPrefsOptim> TNetPrefsOptim::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot) {
    return PreparerTable(std::make_unique<TNetPrefsOptim>(base, slot), version);
}

std::uint32_t TNetPrefsOptim::Chercher(TypeGenreRessource genre, std::uint32_t ressource) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().Genre = genre;
    Courant().Ressource = ressource;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

// ---- Reading ----

void TPrefsOptim::Defaut(TArticlePrefsOptim& p) {
    std::memset(static_cast<void*>(&p), 0, sizeof p);
    p.Preference = 0;
    p.NbTrous = 2;
}

std::uint32_t TPrefsOptim::Chercher(TypeGenreRessource genre, std::uint32_t ressource) {
    TNetPrefsOptim* t = PrefsOptimBaseCourante();
    return t != nullptr ? t->Chercher(genre, ressource) : 0;
}

void TPrefsOptim::Lire(TypeGenreRessource genre, std::uint32_t ressource, TArticlePrefsOptim& p) {
    Defaut(p);
    p.Genre = genre;
    p.Ressource = ressource;
    TNetPrefsOptim* t = PrefsOptimBaseCourante();
    if (t == nullptr) return;
    if (const std::uint32_t n = t->Chercher(genre, ressource); n != 0) t->LireArticle(n, p);
}

QString TPrefsOptim::NomPreference(std::uint8_t code) {
    static const QString noms[NombrePreferencesOptim] = {
        QStringLiteral("Aucune"), QStringLiteral("Finir tôt"), QStringLiteral("Commencer tard"),
        QStringLiteral("Equilibrer les journées"), QStringLiteral("Regrouper les journées")};
    return code < NombrePreferencesOptim ? noms[code] : QString();
}

void TPrefsOptim::ListerPreferences(QStringList& liste) {
    liste.clear();
    for (std::uint8_t code = 0; code < NombrePreferencesOptim; ++code)
        liste.append(NomPreference(code));
}

// ---- Orders ----

TOrdreCreerPrefsOptimSurModele::TOrdreCreerPrefsOptimSurModele(TNetPrefsOptim& table,
                                                               const TArticlePrefsOptim& modele,
                                                               std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), modele_(modele) {}

void TOrdreCreerPrefsOptimSurModele::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerPrefsOptimSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        VerifierRessourcePrefsOptim(table_.Base(), modele_);
        if (GetMode() == ModeVerifier) return {};
        TArticlePrefsOptim a = modele_;
        std::uint32_t numero = 0;
        // Index 2 refuses a second record for the same resource.
        if (EstEchec(table_.CreerArticle(a, numero)) || numero == 0)
            DeclencherErreurParCode(CodeCreationImpossible, -1);
        SetArticleCree(numero);
        return {};
    });
}

TOrdreModifierPrefsOptimSurModele::TOrdreModifierPrefsOptimSurModele(TNetPrefsOptim& table,
                                                                     const TArticlePrefsOptim& modele,
                                                                     std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreModifierPrefsOptimSurModele::Traiter() {
    const std::uint32_t numero = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(numero), [this, numero]() -> IResultat {
        VerifierRessourcePrefsOptim(table_.Base(), modele_);
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        TArticlePrefsOptim a = modele_;
        a.Ident = table_.Courant().Ident;
        if (EstEchec(table_.ModifierArticle(numero, a)))
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(numero));
        return {};
    });
}

TOrdreSupprimerPrefsOptim::TOrdreSupprimerPrefsOptim(TNetPrefsOptim& table, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table) {}

IResultat TOrdreSupprimerPrefsOptim::Traiter() {
    const std::uint32_t numero = GetArticle();
    return TraiterEntite(CodeSuppressionPrefsOptimImpossible, std::int32_t(numero), [this, numero]() -> IResultat {
        if (numero == 0 || table_.Handle() == nullptr || !table_.Handle()->XiLire(numero))
            DeclencherErreurParCode(CodeSuppressionPrefsOptimImpossible, std::int32_t(numero));
        if (GetMode() == ModeVerifier) return {};
        if (EstEchec(table_.SupprimerArticle(numero)))
            DeclencherErreurParCode(CodeSuppressionPrefsOptimImpossible, std::int32_t(numero));
        return {};
    });
}

TOrdreSupprimerTableauDePrefsOptim::TOrdreSupprimerTableauDePrefsOptim(TNetPrefsOptim& table,
                                                                       TArrayOfNumero* articles,
                                                                       std::uint8_t mode)
    : TOrdreTableauUnitaire(
          articles, table, ModulePrefsOptim, CodeSuppressionPrefsOptimImpossible,
          [&table](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerPrefsOptim>(table, m);
          },
          mode) {}

bool CreerPrefsOptim(TNetPrefsOptim& table, const TArticlePrefsOptim& modele, IResultat& resultat) {
    TOrdreCreerPrefsOptimSurModele ordre(table, modele, ModeFaire);
    resultat = ordre.Executer();
    if (EstEchec(resultat)) return false;
    ordre.RendreArticleCreeCourant();
    return true;
}

bool ModifierPrefsOptim(TNetPrefsOptim& table, std::uint32_t numero, const TArticlePrefsOptim& modele,
                        IResultat& resultat) {
    if (numero == 0 || table.Handle() == nullptr || !table.Handle()->XiLire(numero)) {
        resultat = std::make_shared<TResultatParCode>(ModulePrefsOptim, CodeElementInexistant, std::int32_t(numero));
        return false;
    }
    TOrdreModifierPrefsOptimSurModele ordre(table, modele, ModeFaire);
    resultat = ordre.Executer();
    return !EstEchec(resultat);
}

// ---- Registrations ----

void EnregistrerPrefsOptim() {
    HandlesPrefsOptim.fill(nullptr);
    EnregistrerCreationTable(QStringLiteral("PREFSOPTIM"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetPrefsOptim::CreerTable(t, v, slot));
    });
    EnregistrerLecteurReferences(QStringLiteral("PREFSOPTIM"), [](INetBaseTables&, const void* article) {
        const auto& a = *static_cast<const TArticlePrefsOptim*>(article);
        return std::vector<TReferenceLue>{
            {QStringLiteral("Ressource"), NomTableDeGenreRessource(a.Genre), a.Ressource}};
    });
    // A deleted teacher or class takes its preferences along.
    for (const TypeGenreRessource genre : {TypeGenreRessource::Professeur, TypeGenreRessource::Classe})
        EnregistrerRegleDependants(
            NomTableDeGenreRessource(genre),
            RegleDependants(
                QStringLiteral("PREFSOPTIM.Ressource"), EActionDependants::Supprimer, 160,
                [genre](const TSuppressionReferencee& s) { return PrefsOptimDeRessource(s.Base, genre, s.Numero); },
                [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                    TNetPrefsOptim* t = TablePrefsOptim(s.Base);
                    if (t == nullptr) return {};
                    return TOrdreSupprimerTableauDePrefsOptim(*t, &numeros, s.Mode).Executer();
                }));
    DefinirReglesFusion(QStringLiteral("PREFSOPTIM"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerArticlePrefsOptim).Construire());
    // The statistics read the preferences of the current base.
    DefinirLecturePreferencesOptimisation([](TypeGenreRessource genre, std::uint32_t ressource) {
        TArticlePrefsOptim p;
        TPrefsOptim::Lire(genre, ressource, p);
        TypePreferencesOptimisationRessource r;
        r.Preference = p.Preference;
        r.NbTrous = p.NbTrous;
        return r;
    });
}
