#include "model/eleves/WinRegime.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <algorithm>

THandlesTable<TNetRegime> HandlesRegime{};

TNetRegime* RegimesBaseCourante() {
    return TableDeSlot(HandlesRegime, NumeroBaseCourante());
}

TNetRegime* TableRegime(INetBaseTables& base) {
    return dynamic_cast<TNetRegime*>(base.TableXi(QStringLiteral("REGIME")));
}

std::shared_ptr<const TDescriptionTable> DescriptionRegime() {
    static const auto description =
        DeclarerListeCodee<TArticleRegime>(QStringLiteral("REGIME"), QStringLiteral("TNetRegime"));
    return description;
}

TNetRegime::TNetRegime(INetBaseTables& base, int slot)
    : TNetListeCodee(base, DescriptionRegime(), {QStringLiteral("Regime"), ModuleRegime, true}),
      inscription_(HandlesRegime, this, slot) {}

TNetRegime::~TNetRegime() = default;

std::vector<std::uint32_t> ReferencesAnneeCouranteDesElevesEnClasse(INetBaseTables& base,
                                                                    std::uint32_t TAnneeEleve::*champ) {
    std::vector<std::uint32_t> valeurs;
    TNetEleve* eleves = TableEleve(base);
    TNetRelationRessourceEleve* classes = TableRelationRessourceEleve(base);
    if (eleves == nullptr || classes == nullptr || eleves->Handle() == nullptr) return valeurs;
    // One pass over the students rather than one per regime.
    for (const std::uint32_t n : eleves->TousLesNumeros())
        if (n != NumeroDeEleveParDefaut() && classes->ClasseDEleve(n) != 0)
            valeurs.push_back(eleves->Article(n).Annees[0].*champ);
    std::sort(valeurs.begin(), valeurs.end());
    valeurs.erase(std::unique(valeurs.begin(), valeurs.end()), valeurs.end());
    return valeurs;
}

bool TNetRegime::PourChaqueRegime(int numIndex, const std::function<bool()>& action) {
    return Handle() != nullptr && Handle()->XiPourChaque(numIndex, action, {}, true);
}

int TNetRegime::ListerRegimesUtilises(std::vector<std::uint32_t>& liste) {
    liste.clear();
    const std::vector<std::uint32_t> tenus =
        ReferencesAnneeCouranteDesElevesEnClasse(Base(), &TAnneeEleve::Regime);
    for (const std::uint32_t n : TousLesNumeros())
        if (std::binary_search(tenus.begin(), tenus.end(), n)) liste.push_back(n);
    return int(liste.size());
}

std::unique_ptr<TNetRegime> TNetRegime::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                   int slot) {
    return PreparerTable(std::make_unique<TNetRegime>(base, slot), version);
}

bool RegimeExiste(std::uint32_t Numero) {
    const TNetRegime* t = RegimesBaseCourante();
    return t != nullptr && Numero != 0 && t->Existe(Numero);
}

std::uint32_t IdentDeRegime(std::uint32_t Numero) {
    const TNetRegime* t = RegimesBaseCourante();
    return t != nullptr ? t->IdentDe(Numero) : 0;
}

std::uint32_t NumeroDeRegimeParIdent(std::uint32_t Ident) {
    const TNetRegime* t = RegimesBaseCourante();
    return t != nullptr ? t->NumeroParIdent(Ident) : 0;
}

std::uint32_t NumeroRegimeDIdent(std::uint32_t Ident) {
    return NumeroDeRegimeParIdent(Ident);
}

std::uint32_t NumeroDeRegimeParDefaut() {
    TNetRegime* t = RegimesBaseCourante();
    return t != nullptr ? t->NumeroVide() : 0;
}

std::uint32_t NumeroRegimeVide() {
    return NumeroDeRegimeParDefaut();
}

void LibelleDeRegime(std::uint32_t Numero, QString& S) {
    LibelleLongDeRegime(Numero, S);
}

void LibelleLongDeRegime(std::uint32_t Numero, QString& S) {
    const TNetRegime* t = RegimesBaseCourante();
    S = t != nullptr ? t->LibelleLongDe(Numero) : QString();
}

void LibelleCourtDeRegime(std::uint32_t Numero, QString& S) {
    const TNetRegime* t = RegimesBaseCourante();
    S = t != nullptr ? t->LibelleCourtDe(Numero) : QString();
}

void CodeDeRegime(std::uint32_t Numero, QString& S) {
    CodeGEPDeRegime(Numero, S);
}

void CodeGEPDeRegime(std::uint32_t Numero, QString& S) {
    const TNetRegime* t = RegimesBaseCourante();
    S = t != nullptr ? t->CodeGEPDe(Numero) : QString();
}

void DumpRegime(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                int Indentation) {
    TNetRegime* t = RegimesBaseCourante();
    S = t != nullptr && t->Handle() != nullptr ? t->DumpDe(Numero, Champs, Suffixe, Indentation) : QString();
}

void EnregistrerServicesRegime() {
    EnregistrerServicesTableReference({QStringLiteral("REGIME"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetRegime* t = TableRegime(b);
                                           return t != nullptr ? t->NumeroVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetRegime* t = TableRegime(b);
                                           return t != nullptr ? t->LibelleLongDe(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetRegime* t = TableRegime(b);
                                           return t != nullptr && t->Handle() != nullptr
                                                      ? t->DumpDe(n, 4, {}, indentation)
                                                      : QString();
                                       }});
}

void TNetRegime::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerRegimesParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

TOrdreCreerRegimesParDefaut::TOrdreCreerRegimesParDefaut(TNetRegime& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerRegimesParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    IResultatParCode cumul;
    const auto creer = [&](const QString& libelle) {
        if (table_.ChercherParLibelleLong(libelle)) return;
        TArticleRegime article;
        TNetRegime::InitialiserArticle(article);
        article.LibelleLong = libelle;
        auto creation = table_.Ordres().CreerSurModele(article, GetMode());
        CumulerResultatParCode(creation->Executer(), cumul, ModuleRegime, 7, -1);
    };
    creer(QString());
    // The standard regimes only go into a table that holds nothing but the empty regime: a table the
    // user has filled (or a base read under another language) gets no second set.
    if (table_.Nombre() == 1)
        for (const char* cle : ClesRegimesStandard)
            creer(Traduire(QString::fromLatin1(cle)).left(40));
    return cumul;
}
