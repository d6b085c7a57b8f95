#include "database/OrdresTable.h"

#include "database/RegistreDependants.h"

#include <cstring>
#include <stdexcept>

namespace {

// Record buffers are handed to the rules as typed records: std::vector's storage has the alignment of
// any record, QByteArray's does not.
using Octets = std::vector<unsigned char>;

Octets VersOctets(const QByteArray& source) {
    return Octets(source.begin(), source.end());
}

const std::shared_ptr<const TReglesOrdresTable>&
Verifiees(const std::shared_ptr<const TReglesOrdresTable>& r) {
    if (!r) throw std::invalid_argument("règles des ordres absentes");
    return r;
}

void VerifierValeur(const TDescriptionTable& description, const TValeurChamp& valeur) {
    // Field 0 is the ident, which only the table gives.
    if (valeur.Champ <= 0 || valeur.Champ >= static_cast<int>(description.Champs.size()))
        throw std::invalid_argument("champ non modifiable");
    const TChampArticle& champ = description.Champs[std::size_t(valeur.Champ)];
    if (static_cast<std::uint32_t>(valeur.Octets.size()) != champ.TailleTotale())
        throw std::invalid_argument("taille de valeur différente de celle du champ");
}

void Ecrire(const TDescriptionTable& description, const TValeurChamp& valeur, Octets& article) {
    const TChampArticle& champ = description.Champs[std::size_t(valeur.Champ)];
    std::memcpy(article.data() + champ.Decalage, valeur.Octets.constData(), champ.TailleTotale());
}

// Code 39 with the record's number when a unique index already holds the record's key.
void VerifierClesUniques(TNetXiZEF& table, const unsigned char* article) {
    const std::vector<TIndexArticle>& index = table.Description().Index;
    for (std::size_t i = 0; i < index.size(); ++i) {
        if (!index[i].Trie) continue;
        // Index 1 is the ident's; the declared ones follow.
        if (const std::uint32_t n = table.Handle()->XiNumeroCle(static_cast<int>(i) + 2, article))
            DeclencherErreurParCode(CodeArticleExistant, static_cast<std::int32_t>(n));
    }
}

} // namespace

void VerifierReferencesDeclarees(TNetXiZEF& table, const void* donnees, int seul) {
    const auto* article = static_cast<const unsigned char*>(donnees);
    const std::vector<TChampArticle>& champs = table.Description().Champs;
    for (std::size_t i = 0; i < champs.size(); ++i) {
        const TChampArticle& champ = champs[i];
        if (champ.Genre != EGenreChamp::Reference || (seul >= 0 && int(i) != seul)) continue;
        TNetXi* cible = table.Base().TableXi(champ.TableReferencee);
        for (std::uint32_t k = 0; k < champ.Nombre; ++k) {
            std::uint32_t numero = 0;
            std::memcpy(&numero, article + champ.Decalage + 4 * k, 4);
            if (numero == 0 && !champ.OptionsReference.Obligatoire) continue;
            if (!cible || !cible->Handle() || numero == 0 || !cible->Handle()->XiExiste(numero))
                DeclencherErreurParCode(CodeEntiteReferenceeInexistante, static_cast<std::int32_t>(numero));
        }
    }
}

int IndiceChampModifiable(const TDescriptionTable& Description, std::uint32_t Decalage) {
    const int champ = IndiceChampDeclare(Description, Decalage);
    // Field 0 is the ident, which only the table gives.
    if (champ <= 0) throw std::invalid_argument("champ non modifiable");
    return champ;
}

int IndiceChampDeclare(const TDescriptionTable& Description, std::uint32_t Decalage) {
    const int champ = Description.IndiceChampDecalage(Decalage);
    if (champ < 0) throw std::invalid_argument("champ non déclaré");
    return champ;
}

// ---- Creation from a model ----

TOrdreCreerArticleSurModele::TOrdreCreerArticleSurModele(TNetXiZEF& Table,
                                                         std::shared_ptr<const TReglesOrdresTable> Regles,
                                                         QByteArray Modele, std::uint8_t Mode)
    : TOrdreDBReseauCreation(&Table, Mode), Table_(Table), Regles(Verifiees(Regles)),
      Modele(std::move(Modele)) {
    if (static_cast<std::uint32_t>(this->Modele.size()) != Table.Description().TailleMemoire)
        throw std::invalid_argument("taille du modèle différente de celle de l'article");
}

std::int32_t TOrdreCreerArticleSurModele::ModuleErreurs() const {
    return Regles->Module;
}

IResultat TOrdreCreerArticleSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        if (!Table_.Handle()) DeclencherErreurParCode(CodeCreationImpossible, -1);
        Octets article = VersOctets(Modele);
        if (Regles->VerifierCreation) Regles->VerifierCreation(Table_, article.data());
        VerifierReferencesDeclarees(Table_, article.data());
        VerifierClesUniques(Table_, article.data());
        if (GetMode() == ModeVerifier) return {};
        std::uint32_t numero = 0;
        if (EstEchec(Table_.CreerArticle(article.data(), numero)) || numero == 0)
            DeclencherErreurParCode(CodeCreationImpossible, -1);
        SetArticleCree(numero);
        return {};
    });
}

// ---- Creation from values ----

TOrdreCreerArticle::TOrdreCreerArticle(TNetXiZEF& Table, std::shared_ptr<const TReglesOrdresTable> Regles,
                                       std::vector<TValeurChamp> Valeurs, std::uint8_t Mode)
    : TOrdreDBReseauCreation(&Table, Mode), Table_(Table), Regles(Verifiees(Regles)),
      Valeurs(std::move(Valeurs)) {
    for (const TValeurChamp& valeur : this->Valeurs)
        VerifierValeur(Table.Description(), valeur);
}

std::int32_t TOrdreCreerArticle::ModuleErreurs() const {
    return Regles->Module;
}

IResultat TOrdreCreerArticle::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        const TDescriptionTable& description = Table_.Description();
        Octets article(description.TailleMemoire, 0);
        if (Regles->InitialiserArticle) Regles->InitialiserArticle(Table_, article.data());
        for (const TValeurChamp& valeur : Valeurs)
            Ecrire(description, valeur, article);
        const QByteArray modele(reinterpret_cast<const char*>(article.data()),
                                static_cast<qsizetype>(article.size()));
        SetArticleCree(ExecuterEtRetourner(
            std::make_unique<TOrdreCreerArticleSurModele>(Table_, Regles, modele, GetMode()), false));
        return {};
    });
}

// ---- Deletion ----

TOrdreSupprimerArticle::TOrdreSupprimerArticle(TNetXiZEF& Table,
                                               std::shared_ptr<const TReglesOrdresTable> Regles,
                                               std::uint8_t Mode)
    : TOrdreDBReseauUnitaire(&Table, Mode), Table_(Table), Regles(Verifiees(Regles)) {}

std::int32_t TOrdreSupprimerArticle::ModuleErreurs() const {
    return Regles->Module;
}

IResultat TOrdreSupprimerArticle::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, static_cast<std::int32_t>(n), [this, n]() -> IResultat {
        LireArticleCible();
        if (Regles->VerifierSuppression) Regles->VerifierSuppression(Table_, n);
        std::uint32_t remplacement = Regles->Remplacement ? Regles->Remplacement(Table_) : 0;
        if (remplacement == n) remplacement = 0;
        const TSuppressionReferencee suppression{Table_.Base(), Table_.Nom(), n, remplacement, GetMode()};
        VerifierRefusDependants(suppression);
        if (GetMode() == ModeVerifier) return {};
        TraiterDependants(suppression);
        if (EstEchec(Table_.SupprimerArticle(n)))
            DeclencherErreurParCode(CodeSuppressionImpossible, static_cast<std::int32_t>(n));
        return {};
    });
}

TOrdreSupprimerTableauArticles::TOrdreSupprimerTableauArticles(
    TArrayOfNumero* Articles, std::uint8_t Mode, TNetXiZEF& Table,
    std::shared_ptr<const TReglesOrdresTable> Regles)
    : TOrdreTableauUnitaire(
          Articles, Table, Verifiees(Regles)->Module, CodeSuppressionImpossible,
          [&Table, Regles](std::uint8_t mode) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerArticle>(Table, Regles, mode);
          },
          Mode) {}

TOrdreTableauUnitaire::TOrdreTableauUnitaire(TArrayOfNumero* Numeros, TNetXi& Table, std::int32_t Module,
                                             std::int32_t Code, TFabrique Fabrique, std::uint8_t Mode)
    : TOrdreTableauUnitaire(Numeros, &Table, Module, Code, std::move(Fabrique), Mode) {}

TOrdreTableauUnitaire::TOrdreTableauUnitaire(TArrayOfNumero* Numeros, TNetXi* Table, std::int32_t Module,
                                             std::int32_t Code, TFabrique Fabrique, std::uint8_t Mode)
    : TOrdreDBReseauTableau(Numeros, Mode, Table), table_(Table), module_(Module), code_(Code),
      fabrique_(std::move(Fabrique)) {}

TOrdreTableauUnitaire::TOrdreTableauUnitaire(std::unique_ptr<TArrayOfNumero> Numeros, TNetXi* Table,
                                             std::int32_t Module, std::int32_t Code, TFabrique Fabrique,
                                             std::uint8_t Mode)
    : TOrdreDBReseauTableau(std::move(Numeros), Mode, Table), table_(Table), module_(Module), code_(Code),
      fabrique_(std::move(Fabrique)) {}

IResultat TOrdreTableauUnitaire::Traiter() {
    std::unique_ptr<TOrdreDBReseauTableau> global;
    if (GetMode() == ModeVerifierPuisFaire)
        global = std::make_unique<TOrdreTableauUnitaire>(GetArticles(), table_, module_, code_, fabrique_,
                                                         ModeVerifier);
    // Once the whole array is checked, each record is done.
    const std::uint8_t mode = GetMode() == ModeVerifierPuisFaire ? ModeFaire : GetMode();
    return TraiterElements(std::move(global), fabrique_(mode), module_, code_);
}
