#include "model/ressources/WinRelationRessourceEleve.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ecole/ParcoursClasses.h"
#include "database/NumerosDePlage.h"

#include <algorithm>
#include <cstring>

THandlesTable<TNetRelationRessourceEleve> HandlesRelationRessourceEleve{};

TNetRelationRessourceEleve* RelationsRessourceEleveBaseCourante() {
    return TableDeSlot(HandlesRelationRessourceEleve, NumeroBaseCourante());
}

TNetRelationRessourceEleve* TableRelationRessourceEleve(INetBaseTables& base) {
    auto* t =
        dynamic_cast<TNetRelationRessourceEleve*>(base.TableXi(QStringLiteral("RELATIONRESSOURCEELEVE")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

namespace {

IResultat ParCode(std::int32_t code, std::uint32_t numero, const IResultat& cause = {}) {
    auto r = std::make_shared<TResultatParCode>(ModuleRelationRessourceEleve, code, std::int32_t(numero));
    if (cause) r->AjouterResultat(cause);
    return r;
}

TNetXi* TableDeGenre(INetBaseTables& base, std::uint8_t genre) {
    if (genre > std::uint8_t(TypeGenreRessource::Salle)) return nullptr;
    TNetXi* t = base.TableXi(NomTableDeCode(EGenreCodeTable::GenreRessource, genre));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

// The resource is converted through the table of its kind; a kind beyond the five cannot be.
void LireRessource(TNetXi& table, const unsigned char*, unsigned char* memoire, int, IResultat& resultat) {
    TArticleRelationRessourceEleve& a = *reinterpret_cast<TArticleRelationRessourceEleve*>(memoire);
    const std::uint8_t genre = std::uint8_t(a.GenreRessource);
    TNetXi* t = TableDeGenre(table.Base(), genre);
    if (genre > std::uint8_t(TypeGenreRessource::Salle) || t == nullptr) {
        a.NumeroRessource = 0;
        table.ErreurDeserialisation(resultat, QStringLiteral("Ressource inexistante"));
        return;
    }
    a.NumeroRessource = t->NumeroDIdentLu(a.NumeroRessource, true, table, resultat, false, 0);
}

void EcrireRessource(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                     IResultat& resultat) {
    const TArticleRelationRessourceEleve& a =
        *reinterpret_cast<const TArticleRelationRessourceEleve*>(memoire);
    const std::uint8_t genre = std::uint8_t(a.GenreRessource);
    TNetXi* t = static_cast<TNetRelationRessourceEleve&>(table).TableRessource(a.GenreRessource);
    std::uint32_t ident = 0;
    if (genre > std::uint8_t(TypeGenreRessource::Salle) || t == nullptr)
        table.ErreurSerialisation(resultat, QStringLiteral("Ressource inexistante"));
    else
        ident = t->IdentDeNumeroAEcrire(a.NumeroRessource, true, table, resultat, false, 0);
    std::memcpy(fichier + 5, &ident, 4);
}

// The records of index `index` from the key `cle` on, as long as `garder` accepts them.
std::vector<std::uint32_t> Balayer(TXi& xi, int index, const TArticleRelationRessourceEleve& cle,
                                   const std::function<bool(const TArticleRelationRessourceEleve&)>& garder) {
    std::vector<std::uint32_t> liste;
    TParcoursXi parcours;
    xi.XiParcoursDebutCle(parcours, index, &cle);
    const void* adresse = nullptr;
    while (xi.XiParcoursSuivantAdresse(parcours, adresse)) {
        TArticleRelationRessourceEleve a;
        std::memcpy(&a, adresse, sizeof a);
        if (!garder(a)) break;
        liste.push_back(parcours.Numero);
    }
    return liste;
}

TArticleRelationRessourceEleve Cle(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t eleve) {
    TArticleRelationRessourceEleve r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.GenreRessource = genre;
    r.NumeroRessource = ressource;
    r.NumeroEleve = eleve;
    return r;
}

TNetRelationRessourceEleve* CouranteRelationRessourceEleve() {
    TNetRelationRessourceEleve* t = RelationsRessourceEleveBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationRessourceEleve() {
    static const auto description = [] {
        TDeclarationTable<TArticleRelationRessourceEleve> t(QStringLiteral("RELATIONRESSOURCEELEVE"),
                                                            QStringLiteral("TNetRelationRessourceEleve"));
        t.Champ(QStringLiteral("GenreRessource"), &TArticleRelationRessourceEleve::GenreRessource)
            .Champ(QStringLiteral("NumeroRessource"), &TArticleRelationRessourceEleve::NumeroRessource)
            .Reference(QStringLiteral("NumeroEleve"), &TArticleRelationRessourceEleve::NumeroEleve,
                       QStringLiteral("ELEVE"), {true, false, 0});
        t.Index(true, {t.Cle(&TArticleRelationRessourceEleve::GenreRessource),
                       t.Cle(&TArticleRelationRessourceEleve::NumeroRessource),
                       t.Cle(&TArticleRelationRessourceEleve::NumeroEleve)});
        t.Index(false, {t.Cle(&TArticleRelationRessourceEleve::NumeroEleve),
                        t.Cle(&TArticleRelationRessourceEleve::GenreRessource),
                        t.Cle(&TArticleRelationRessourceEleve::NumeroRessource)});
        t.Index(false, {t.Cle(&TArticleRelationRessourceEleve::GenreRessource),
                        t.Cle(&TArticleRelationRessourceEleve::NumeroEleve)});
        t.FormatCourantCompact().RegleLecture(LireRessource).RegleEcriture(EcrireRessource);
        t.FormatAncien(QStringLiteral("TNetRelationRessourceEleveAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 16)
            .Champ(&TArticleRelationRessourceEleve::Ident, 0)
            .Champ(&TArticleRelationRessourceEleve::GenreRessource, 4)
            .Champ(&TArticleRelationRessourceEleve::NumeroRessource, 8)
            .Champ(&TArticleRelationRessourceEleve::NumeroEleve, 12)
            .RegleLecture(LireRessource);
        t.Verificateur<TVerificateurGenreRessourceDeRelationRessourceEleve>()
            .Verificateur<TVerificateurRessourceDeRelationRessourceEleve>()
            .Verificateur<TVerificateurEleveDeRelationRessourceEleve>()
            .Verificateur<TVerificateurParenteRessourceDeRelationRessourceEleve>();
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetRelationRessourceEleve::TNetRelationRessourceEleve(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationRessourceEleve()),
      inscription_(HandlesRelationRessourceEleve, this, slot) {}

TNetRelationRessourceEleve::~TNetRelationRessourceEleve() = default;

std::unique_ptr<TNetRelationRessourceEleve>
TNetRelationRessourceEleve::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationRessourceEleve>(base, slot), version);
}

void TNetRelationRessourceEleve::InitialiserArticleRelationRessourceEleve(TArticleRelationRessourceEleve& a) {
    a = Cle(TypeGenreRessource::Classe, 0, 0);
}

void TNetRelationRessourceEleve::DebutConversions() {
    TNetTableEntite::DebutConversions();
    if (niveauConversions_++ > 0) return;
    for (std::size_t g = 0; g < NombreGenresRessourceEleve; ++g)
        tablesGenres_[g] = TableDeGenre(Base(), std::uint8_t(g));
}

void TNetRelationRessourceEleve::FinConversions() {
    if (niveauConversions_ > 0) --niveauConversions_;
    TNetTableEntite::FinConversions();
}

TNetXi* TNetRelationRessourceEleve::TableRessource(TypeGenreRessource genre) const {
    if (niveauConversions_ > 0 && std::size_t(genre) < NombreGenresRessourceEleve)
        return tablesGenres_[std::size_t(genre)];
    return TableDeGenre(Base(), std::uint8_t(genre));
}

TNetXi* TNetRelationRessourceEleve::Eleves() const {
    TNetXi* t = Base().TableXi(QStringLiteral("ELEVE"));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

bool TNetRelationRessourceEleve::ChercherRelationRessourceEleve(TypeGenreRessource genre,
                                                                std::uint32_t ressource,
                                                                std::uint32_t eleve) {
    if (Handle() == nullptr) return false;
    Courant() = Cle(genre, ressource, eleve);
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationRessourceEleve::ChercherRelationRessourceEleveParEleveEtRessource(std::uint32_t eleve,
                                                                                   TypeGenreRessource genre,
                                                                                   std::uint32_t ressource) {
    if (Handle() == nullptr) return false;
    Courant() = Cle(genre, ressource, eleve);
    Handle()->XiChercher(3);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationRessourceEleve::ChercherRelationRessourceEleveParEleve(TypeGenreRessource genre,
                                                                        std::uint32_t eleve) {
    if (Handle() == nullptr) return false;
    Courant() = Cle(genre, 0, eleve);
    Handle()->XiChercher(4);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetRelationRessourceEleve::ClasseDEleve(std::uint32_t eleve) {
    const std::vector<std::uint32_t> classes = ListerRessourcesDEleve(eleve, TypeGenreRessource::Classe);
    return classes.empty() ? 0 : classes.front();
}

bool TNetRelationRessourceEleve::EleveDansRessource(std::uint32_t eleve, TypeGenreRessource genre,
                                                    std::uint32_t ressource) {
    if (Handle() == nullptr || eleve == 0) return false;
    const TArticleRelationRessourceEleve cle = Cle(genre, ressource, eleve);
    return Handle()->XiNumeroCle(2, &cle) != 0;
}

std::vector<std::uint32_t>
TNetRelationRessourceEleve::ListerRelationsDeRessource(TypeGenreRessource genre,
                                                       std::uint32_t ressource) const {
    if (Handle() == nullptr) return {};
    return Balayer(*Handle(), 2, Cle(genre, ressource, 0), [&](const TArticleRelationRessourceEleve& a) {
        return a.GenreRessource == genre && a.NumeroRessource == ressource;
    });
}

std::vector<std::uint32_t> TNetRelationRessourceEleve::ListerRelationsDEleve(std::uint32_t eleve) const {
    if (Handle() == nullptr) return {};
    return Balayer(*Handle(), 3, Cle(TypeGenreRessource::Professeur, 0, eleve),
                   [&](const TArticleRelationRessourceEleve& a) { return a.NumeroEleve == eleve; });
}

std::vector<std::uint32_t> TNetRelationRessourceEleve::ListerEleves(std::uint32_t ressource,
                                                                    TypeGenreRessource genre) const {
    std::vector<std::uint32_t> eleves;
    for (std::uint32_t n : ListerRelationsDeRessource(genre, ressource))
        eleves.push_back(Article(n).NumeroEleve);
    return eleves;
}

std::vector<std::uint32_t>
TNetRelationRessourceEleve::ListerRessourcesDEleve(std::uint32_t eleve, TypeGenreRessource genre) const {
    std::vector<std::uint32_t> ressources;
    if (Handle() == nullptr) return ressources;
    for (std::uint32_t n :
         Balayer(*Handle(), 3, Cle(genre, 0, eleve), [&](const TArticleRelationRessourceEleve& a) {
             return a.NumeroEleve == eleve && a.GenreRessource == genre;
         }))
        ressources.push_back(Article(n).NumeroRessource);
    return ressources;
}

std::uint32_t TNetRelationRessourceEleve::NombreElevesCommunsAuxParties(std::uint32_t partie1,
                                                                        std::uint32_t partie2) const {
    std::uint32_t n = 0;
    for (std::uint32_t eleve : ListerEleves(partie2, TypeGenreRessource::PartieDivision)) {
        const TArticleRelationRessourceEleve cle = Cle(TypeGenreRessource::PartieDivision, partie1, eleve);
        if (Handle()->XiNumeroCle(2, &cle) != 0) ++n;
    }
    return n;
}

bool TNetRelationRessourceEleve::ParcourirElevesDeRessource(
    TypeGenreRessource genre, std::uint32_t ressource, const std::function<bool(std::uint32_t)>& traitement) {
    if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::PartieDivision) return false;
    TNetXi* eleves = Eleves();
    if (Handle() == nullptr || eleves == nullptr) return false;
    XiGardeCourant gardeEleves(*eleves->Handle());
    for (std::uint32_t eleve : ListerEleves(ressource, genre)) {
        if (!eleves->Handle()->XiLire(eleve)) continue;
        if (traitement(eleve)) return true;
    }
    return false;
}

bool TNetRelationRessourceEleve::ParcourirRessourcesDEleve(
    std::uint32_t eleve, const std::function<bool(TypeGenreRessource, std::uint32_t)>& traitement) {
    if (Handle() == nullptr) return false;
    std::vector<TArticleRelationRessourceEleve> relations;
    for (std::uint32_t n : ListerRelationsDEleve(eleve))
        relations.push_back(Article(n));
    for (const TArticleRelationRessourceEleve& a : relations) {
        TNetXi* t = TableRessource(a.GenreRessource);
        if (t == nullptr) continue;
        XiGardeCourant garde(*t->Handle());
        if (!t->Handle()->XiLire(a.NumeroRessource)) continue;
        if (traitement(a.GenreRessource, a.NumeroRessource)) return true;
    }
    return false;
}

QString TNetRelationRessourceEleve::DumpRelationRessourceEleve(std::uint32_t numero, bool idents) const {
    TArticleRelationRessourceEleve a;
    if (Handle() == nullptr || !LireArticle(numero, a))
        return QStringLiteral("RelationRessourceEleve N°%1 inconnu").arg(numero);
    std::uint32_t ressource = a.NumeroRessource;
    std::uint32_t eleve = a.NumeroEleve;
    if (idents) {
        std::uint32_t ident = 0;
        TNetXi* t = TableRessource(a.GenreRessource);
        ressource = t != nullptr && t->IdentDeNumero(ressource, ident) ? ident : 0;
        ident = 0;
        TNetXi* e = Eleves();
        eleve = e != nullptr && e->IdentDeNumero(eleve, ident) ? ident : 0;
    }
    return QStringLiteral("RelationRessourceEleve : N°%1; Ident = %2; GenreRessource = %3; Ressource = %4; "
                          "Eleve = %5;")
        .arg(numero)
        .arg(a.Ident)
        .arg(LibelleDeGenreRessource(a.GenreRessource))
        .arg(ressource)
        .arg(eleve);
}

// ---- Current base slot ----

std::uint32_t ClasseDEleve(std::uint32_t Eleve) {
    TNetRelationRessourceEleve* t = CouranteRelationRessourceEleve();
    return t != nullptr ? t->ClasseDEleve(Eleve) : 0;
}

std::uint32_t ClasseEleveCourant() {
    TNetRelationRessourceEleve* t = CouranteRelationRessourceEleve();
    TNetXi* eleves = t != nullptr ? t->Eleves() : nullptr;
    return eleves != nullptr ? t->ClasseDEleve(eleves->Handle()->XiNumeroCourant()) : 0;
}

bool EleveCourantAUneClasse() {
    return ClasseEleveCourant() != 0;
}

bool EleveCourantDansRessource(std::uint32_t Ressource, TypeGenreRessource Genre) {
    TNetRelationRessourceEleve* t = CouranteRelationRessourceEleve();
    TNetXi* eleves = t != nullptr ? t->Eleves() : nullptr;
    return eleves != nullptr && t->EleveDansRessource(eleves->Handle()->XiNumeroCourant(), Genre, Ressource);
}

void NomClasseDEleve(std::uint32_t Eleve, QString& S) {
    TNetRelationRessourceEleve* t = CouranteRelationRessourceEleve();
    TNetClasse* classes =
        t != nullptr ? dynamic_cast<TNetClasse*>(t->TableRessource(TypeGenreRessource::Classe)) : nullptr;
    S = classes != nullptr ? classes->NomDeClasse(t->ClasseDEleve(Eleve)) : QString();
}

std::uint32_t NombreRelationsRessourceEleve() {
    TNetRelationRessourceEleve* t = CouranteRelationRessourceEleve();
    return t != nullptr ? t->Nombre() : 0;
}

// ---- Orders ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationRessourceEleve() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleRelationRessourceEleve> d(ModuleRelationRessourceEleve);
        d.InitialiserArticle(
            [](TNetTableEntite<TArticleRelationRessourceEleve>&, TArticleRelationRessourceEleve& a) {
                a.GenreRessource = TypeGenreRessource::Classe;
            });
        d.VerifierCreation(
            [](TNetTableEntite<TArticleRelationRessourceEleve>& t, const TArticleRelationRessourceEleve& a) {
                if (!ArticleVivant(t.Base(), QStringLiteral("ELEVE"), a.NumeroEleve))
                    DeclencherErreurParCode(CodeEleveReferenceInexistant, std::int32_t(a.NumeroEleve));
                TNetXi* ressources = TableDeGenre(t.Base(), std::uint8_t(a.GenreRessource));
                if (ressources == nullptr || a.NumeroRessource == 0 ||
                    !ressources->Handle()->XiExiste(a.NumeroRessource))
                    DeclencherErreurParCode(CodeRessourceInexistante, std::int32_t(a.NumeroRessource));
            });
        return d.Construire();
    }();
    return regles;
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerRelationRessourceEleveSurModele(TNetRelationRessourceEleve& table,
                                          const TArticleRelationRessourceEleve& modele, std::uint8_t mode) {
    return TOrdresTable<TArticleRelationRessourceEleve>(table, ReglesOrdresRelationRessourceEleve())
        .CreerSurModele(modele, mode);
}

TOrdreCreerRelationRessourceEleve::TOrdreCreerRelationRessourceEleve(TNetRelationRessourceEleve& table,
                                                                     std::uint32_t numeroRessource,
                                                                     std::uint32_t numeroEleve,
                                                                     TypeGenreRessource genre,
                                                                     std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), ressource_(numeroRessource), eleve_(numeroEleve),
      genre_(genre) {}

void TOrdreCreerRelationRessourceEleve::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerRelationRessourceEleve::Traiter() {
    TArticleRelationRessourceEleve modele = Cle(genre_, ressource_, eleve_);
    auto ordre = OrdreCreerRelationRessourceEleveSurModele(table_, modele, GetMode());
    const IResultat r = ordre->Executer();
    SetArticleCree(ordre->GetArticleCree());
    return r;
}

TOrdreSupprimerRelationRessourceEleve::TOrdreSupprimerRelationRessourceEleve(
    TNetRelationRessourceEleve& table, std::uint32_t relation, bool gestionParEleve, bool supprimerLiensAuto,
    bool gestionEleveDelegue, bool, std::uint8_t mode,
    std::shared_ptr<std::vector<std::uint32_t>> dejaSupprimes)
    : TOrdreDBReseauUnitaire(mode, relation), table_(table), gestionParEleve_(gestionParEleve),
      supprimerLiensAuto_(supprimerLiensAuto), gestionEleveDelegue_(gestionEleveDelegue),
      dejaSupprimes_(std::move(dejaSupprimes)) {}

IResultat TOrdreSupprimerRelationRessourceEleve::Traiter() {
    const std::uint32_t numero = GetArticle();
    if (dejaSupprimes_ &&
        std::find(dejaSupprimes_->begin(), dejaSupprimes_->end(), numero) != dejaSupprimes_->end())
        return {};
    TArticleRelationRessourceEleve a;
    if (table_.Handle() == nullptr || numero == 0 || !table_.LireArticle(numero, a))
        return ParCode(3, numero);
    XiGardeCourant garde(*table_.Handle());
    if (a.GenreRessource == TypeGenreRessource::Classe) {
        // Leaving the class is leaving its parts too.
        std::vector<std::uint32_t> parties;
        for (std::uint32_t n : table_.ListerRelationsDEleve(a.NumeroEleve))
            if (table_.Article(n).GenreRessource == TypeGenreRessource::PartieDivision) parties.push_back(n);
        if (!parties.empty()) {
            if (dejaSupprimes_) dejaSupprimes_->insert(dejaSupprimes_->end(), parties.begin(), parties.end());
            const IResultat r = SupprimerTableauDeRelationsRessourceEleve(
                table_, parties, gestionParEleve_, supprimerLiensAuto_, gestionEleveDelegue_, GetMode());
            if (EstEchec(r)) return ParCode(9, numero, r);
        }
    }
    if (GetMode() == ModeVerifier) return {};
    IResultat r;
    try {
        r = table_.SupprimerArticle(numero);
    } catch (const std::exception& e) {
        r = std::make_shared<TErreur>(QString::fromUtf8(e.what()));
    }
    if (EstEchec(r)) return ParCode(9, numero, r);
    if (gestionEleveDelegue_ && a.GenreRessource == TypeGenreRessource::Classe && RetraitDelegueDeClasse()) {
        r = RetraitDelegueDeClasse()(table_.Base(), a.NumeroEleve, gestionParEleve_, GetMode());
        if (EstEchec(r)) return ParCode(9, numero, r);
    }
    return {};
}

IResultat SupprimerTableauDeRelationsRessourceEleve(TNetRelationRessourceEleve& table,
                                                    std::vector<std::uint32_t>& relations,
                                                    bool gestionParEleve, bool supprimerLiensAuto,
                                                    bool gestionEleveDelegue, std::uint8_t mode) {
    TArrayOfNumero tableau(false, false);
    tableau.AjouterTableau(relations);
    // Each pass over the array shares one list of the records its cascades already deleted.
    TOrdreTableauUnitaire ordre(
        &tableau, table, ModuleRelationRessourceEleve, CodeSuppressionImpossible,
        [&table, gestionParEleve, supprimerLiensAuto,
         gestionEleveDelegue](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
            return std::make_unique<TOrdreSupprimerRelationRessourceEleve>(
                table, 0, gestionParEleve, supprimerLiensAuto, gestionEleveDelegue, false, m,
                std::make_shared<std::vector<std::uint32_t>>());
        },
        mode);
    const IResultat r = ordre.Executer();
    relations = tableau.VersTableau();
    return r;
}

// ---- Entry of a student ----

TRetraitDelegueDeClasse& RetraitDelegueDeClasse() {
    static TRetraitDelegueDeClasse retrait;
    return retrait;
}

std::vector<TTestPartiesIncompatibles>& TestsPartiesIncompatibles() {
    static std::vector<TTestPartiesIncompatibles> tests;
    return tests;
}

bool PartieCompatibleAvecEleve(TNetRelationRessourceEleve& table, std::uint32_t partie, std::uint32_t eleve) {
    TNetPartieDeClasse* parties = TablePartieDeClasse(table.Base());
    if (parties == nullptr || !parties->PartieDeClasseExiste(partie)) return false;
    const std::uint32_t classe = table.ClasseDEleve(eleve);
    if (classe == 0 || parties->ClasseDePartieDeClasse(partie) != classe) return false;
    for (std::uint32_t autre : table.ListerRessourcesDEleve(eleve, TypeGenreRessource::PartieDivision)) {
        if (autre == partie) continue;
        for (const TTestPartiesIncompatibles& incompatibles : TestsPartiesIncompatibles())
            if (incompatibles(table, partie, autre)) return false;
    }
    return true;
}

bool AjouterEleveARessource(TNetRelationRessourceEleve& table, std::uint32_t ressource, std::uint32_t eleve,
                            TypeGenreRessource genre, bool gestionEleveDelegue) {
    if (genre == TypeGenreRessource::Classe) {
        std::vector<std::uint32_t> anciennes;
        for (std::uint32_t n : table.ListerRelationsDEleve(eleve))
            if (table.Article(n).GenreRessource == TypeGenreRessource::Classe) anciennes.push_back(n);
        if (!anciennes.empty() && EstEchec(SupprimerTableauDeRelationsRessourceEleve(
                                      table, anciennes, true, false, gestionEleveDelegue, ModeFaire)))
            return false;
    } else if (genre == TypeGenreRessource::PartieDivision) {
        XiGardeCourant garde(*table.Handle());
        if (table.ClasseDEleve(eleve) == 0) {
            TNetPartieDeClasse* parties = TablePartieDeClasse(table.Base());
            const std::uint32_t classe = parties != nullptr ? parties->ClasseDePartieDeClasse(ressource) : 0;
            if (classe == 0 ||
                !AjouterEleveARessource(table, classe, eleve, TypeGenreRessource::Classe, true))
                return false;
        }
        if (!PartieCompatibleAvecEleve(table, ressource, eleve)) return false;
    } else {
        return false;
    }
    TOrdreCreerRelationRessourceEleve creation(table, ressource, eleve, genre, ModeFaire);
    if (EstEchec(creation.Executer()) || creation.GetArticleCree() == 0) return false;
    creation.RendreArticleCreeCourant();
    return true;
}

// ---- Checkers ----

TNetRelationRessourceEleve& TVerificateurRelationRessourceEleve::Relations() const {
    return static_cast<TNetRelationRessourceEleve&>(*Table());
}

IResultat TVerificateurRelationRessourceEleve::Erreur(const QString& texte) const {
    return std::make_shared<TErreur>(texte +
                                     QStringLiteral("RelationRessourceEleve : N°%1;").arg(NumeroCourant()));
}

IResultat TVerificateurRelationRessourceEleve::CorrigerArticle(TOptionsVerificationArticle& options) {
    const std::uint32_t numero = NumeroCourant();
    const QString trace = QStringLiteral("RelationRessourceEleve : N°%1;").arg(numero);
    TOrdreSupprimerRelationRessourceEleve ordre(Relations(), numero, true, true, false, false, ModeFaire);
    const IResultat r = ordre.Executer();
    options.Arret = true;
    return std::make_shared<TErreur>(
        (EstEchec(r) ? QStringLiteral("Suppression impossible pour le RelationRessourceEleve")
                     : QStringLiteral("Suppression du RelationRessourceEleve")) +
        trace);
}

IResultat TVerificateurGenreRessourceDeRelationRessourceEleve::VerifierArticle(TOptionsVerificationArticle&) {
    const TypeGenreRessource g = Relations().Courant().GenreRessource;
    if (g == TypeGenreRessource::Classe || g == TypeGenreRessource::PartieDivision) return {};
    return Erreur(QStringLiteral("GenreRessource incorrect pour la RelationRessourceEleve "));
}

IResultat TVerificateurRessourceDeRelationRessourceEleve::VerifierArticle(TOptionsVerificationArticle&) {
    const TArticleRelationRessourceEleve& a = Relations().Courant();
    TNetXi* t = Relations().TableRessource(a.GenreRessource);
    if (t != nullptr && a.NumeroRessource != 0 && t->Handle()->XiExiste(a.NumeroRessource)) return {};
    return Erreur(QStringLiteral("NumeroRessource incorrect pour la RelationRessourceEleve "));
}

IResultat TVerificateurEleveDeRelationRessourceEleve::VerifierArticle(TOptionsVerificationArticle&) {
    if (ArticleVivant(Relations().Base(), QStringLiteral("ELEVE"), Relations().Courant().NumeroEleve))
        return {};
    return Erreur(QStringLiteral("NumeroEleve incorrect pour la RelationRessourceEleve "));
}

IResultat
TVerificateurParenteRessourceDeRelationRessourceEleve::VerifierArticle(TOptionsVerificationArticle&) {
    const TArticleRelationRessourceEleve a = Relations().Courant();
    if (a.GenreRessource != TypeGenreRessource::PartieDivision) return {};
    TNetPartieDeClasse* parties = TablePartieDeClasse(Relations().Base());
    const std::uint32_t classe = Relations().ClasseDEleve(a.NumeroEleve);
    if (parties != nullptr && classe != 0 && parties->ClasseDePartieDeClasse(a.NumeroRessource) == classe)
        return {};
    return Erreur(QStringLiteral("Partie de classe incorrect pour le RelationRessourceEleve "));
}

void EnregistrerServicesRelationRessourceEleve() {
    EnregistrerServicesTableReference(
        {QStringLiteral("RELATIONRESSOURCEELEVE"), [](INetBaseTables&) -> std::uint32_t { return 0; },
         [](INetBaseTables&, std::uint32_t) { return QString(); },
         [](INetBaseTables& b, std::uint32_t n, int, bool idents) {
             TNetRelationRessourceEleve* t = TableRelationRessourceEleve(b);
             return t != nullptr ? t->DumpRelationRessourceEleve(n, idents) : QString();
         }});
    // A class with students is in use (bit 13 of the class usage).
    ServicesParcoursClasses().Utilisations[13] = [](INetBaseTables& base, std::uint32_t classe) {
        const TNetRelationRessourceEleve* t = TableRelationRessourceEleve(base);
        TArticleRelationRessourceEleve cle{};
        cle.GenreRessource = TypeGenreRessource::Classe;
        cle.NumeroRessource = classe;
        return t != nullptr && PlageNonVide(*t, 2, cle, [classe](const TArticleRelationRessourceEleve& a) {
                   return a.GenreRessource == TypeGenreRessource::Classe && a.NumeroRessource == classe;
               });
    };
}

void EnregistrerReglesDependantsRelationRessourceEleve() {
    EnregistrerRegleDependants(
        QStringLiteral("CLASSE"),
        RegleDependants(
            QStringLiteral("RELATIONRESSOURCEELEVE"), EActionDependants::Supprimer, RangClasseEleves,
            [](const TSuppressionReferencee& s) {
                const TNetRelationRessourceEleve* t = TableRelationRessourceEleve(s.Base);
                return t != nullptr && t->Handle() != nullptr
                           ? t->ListerRelationsDeRessource(TypeGenreRessource::Classe, s.Numero)
                           : std::vector<std::uint32_t>{};
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                TNetRelationRessourceEleve* t = TableRelationRessourceEleve(s.Base);
                if (t == nullptr) return {};
                std::vector<std::uint32_t> relations = numeros.VersTableau();
                return SupprimerTableauDeRelationsRessourceEleve(*t, relations, s.GestionParEleve, true, true,
                                                                 s.Mode);
            }));
    EnregistrerLecteurReferences(QStringLiteral("RELATIONRESSOURCEELEVE"), [](INetBaseTables&,
                                                                              const void* article) {
        const auto& a = *static_cast<const TArticleRelationRessourceEleve*>(article);
        return std::vector<TReferenceLue>{{QStringLiteral("NumeroRessource"),
                                           NomTableDeGenreRessource(a.GenreRessource), a.NumeroRessource}};
    });
}
