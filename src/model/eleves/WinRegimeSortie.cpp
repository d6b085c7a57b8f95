#include "model/eleves/WinRegimeSortie.h"
#include "model/eleves/WinRegime.h"

#include <algorithm>

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"

#include <cstring>

THandlesTable<TNetRegimeSortie> HandlesRegimeSortie{};

TNetRegimeSortie* RegimesSortieBaseCourante() {
    return TableDeSlot(HandlesRegimeSortie, NumeroBaseCourante());
}

TNetRegimeSortie* TableRegimeSortie(INetBaseTables& base) {
    return dynamic_cast<TNetRegimeSortie*>(base.TableXi(QStringLiteral("REGIMESORTIE")));
}

namespace {} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRegimeSortie() {
    static const auto description = [] {
        TDeclarationTable<TArticleRegimeSortie> t(QStringLiteral("REGIMESORTIE"),
                                                  QStringLiteral("TNetRegimeSortie"));
        t.Champ(QStringLiteral("Code"), &TArticleRegimeSortie::Code)
            .Champ(QStringLiteral("Description"), &TArticleRegimeSortie::Description);
        t.Index(true,
                {t.Cle(&TArticleRegimeSortie::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte3))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetRegimeSortieAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 264)
            .Champ(&TArticleRegimeSortie::Ident, 0)
            .ChaineAnsi(&TArticleRegimeSortie::Code, 4, 3)
            .ChaineAnsi(&TArticleRegimeSortie::Description, 8, 255);
        return t.Construire();
    }();
    return description;
}

TNetRegimeSortie::TNetRegimeSortie(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRegimeSortie()), inscription_(HandlesRegimeSortie, this, slot) {}

TNetRegimeSortie::~TNetRegimeSortie() = default;

std::unique_ptr<TNetRegimeSortie> TNetRegimeSortie::CreerTable(INetBaseTables& base,
                                                               const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRegimeSortie>(base, slot), version);
}

void TNetRegimeSortie::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerRegimesSortieParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

void TNetRegimeSortie::InitialiserArticleRegimeSortie(TArticleRegimeSortie& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetRegimeSortie::RegimeSortieExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetRegimeSortie::ChercherRegimeSortieParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetRegimeSortie::ChercherRegimeSortieParCode(const QString& code) {
    if (Handle() == nullptr) return false;
    Courant().Code = code;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetRegimeSortie::ChercherRegimeSortieParDefaut() {
    return ChercherRegimeSortieParCode(QString());
}

bool TNetRegimeSortie::EstRegimeSortieParDefaut() {
    return Handle() != nullptr && Handle()->XiNumeroCourant() != 0 && Courant().Code.Longueur == 0;
}

std::uint32_t TNetRegimeSortie::NumeroRegimeSortieVide() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherRegimeSortieParDefaut() ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetRegimeSortie::IdentDeRegimeSortie(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetRegimeSortie::NumeroRegimeSortieDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && NumeroDIdent(ident, numero) ? numero : 0;
}

namespace {
QString Libelle(const TArticleRegimeSortie& a) {
    const QString code = a.Code.VersChaine();
    const QString description = a.Description.VersChaine();
    return description.isEmpty() ? code : code + QStringLiteral(" - ") + description;
}
} // namespace

QString TNetRegimeSortie::LibelleRegimeSortieCourant() {
    return Libelle(Courant());
}

QString TNetRegimeSortie::CodeDeRegimeSortie(std::uint32_t numero) const {
    TArticleRegimeSortie a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Code.VersChaine() : QString();
}

QString TNetRegimeSortie::DescriptionDeRegimeSortie(std::uint32_t numero) const {
    TArticleRegimeSortie a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Description.VersChaine() : QString();
}

QString TNetRegimeSortie::LibelleDeRegimeSortie(std::uint32_t numero) const {
    TArticleRegimeSortie a;
    return Handle() != nullptr && LireArticle(numero, a) ? Libelle(a) : QString();
}

TElementsListe TNetRegimeSortie::RemplirListe() const {
    TElementsListe liste;
    if (Handle() == nullptr) return liste;
    for (std::uint32_t n : Handle()->XiListerNumeros(2))
        liste.emplace_back(DescriptionDeRegimeSortie(n), n);
    return liste;
}

bool TNetRegimeSortie::PourChaqueRegimeSortie(int numIndex, const std::function<bool()>& action) {
    return Handle() != nullptr && Handle()->XiPourChaque(numIndex, action, {}, true);
}

int TNetRegimeSortie::ListerRegimesSortieUtilises(std::vector<std::uint32_t>& liste) {
    liste.clear();
    const std::vector<std::uint32_t> tenus =
        ReferencesAnneeCouranteDesElevesEnClasse(Base(), &TAnneeEleve::RegimeSortie);
    for (const std::uint32_t n : TousLesNumeros())
        if (std::binary_search(tenus.begin(), tenus.end(), n)) liste.push_back(n);
    return int(liste.size());
}

QString TNetRegimeSortie::DumpRegimeSortieCourant(std::uint32_t champs, const QString& suffixe,
                                                  int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("RegimeSortie"), indentation);
    const TArticleRegimeSortie a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Code = '%1';").arg(a.Code.VersChaine());
        if (champs & 8u) s += QStringLiteral(" Description = '%1';").arg(a.Description.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetRegimeSortie::DumpDeRegimeSortie(std::uint32_t numero, std::uint32_t champs,
                                             const QString& suffixe, int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("RegimeSortie"), suffixe, indentation,
                               [&] { return DumpRegimeSortieCourant(champs, suffixe, indentation); });
}

std::uint32_t TNetRegimeSortie::UtilisationsRegimeSortie(std::uint32_t verifications) {
    if (Handle() == nullptr) return 0;
    std::uint32_t resultat = (verifications & 1u) && EstRegimeSortieParDefaut() ? 1u : 0u;
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    // Element 2 (GEP students) is not tested for exit regimes.
    if (numero != 0) resultat |= UtilisationsReference(Nom(), Base(), numero, verifications & 2u);
    return resultat;
}

std::shared_ptr<const TReglesOrdresTable> TNetRegimeSortie::Regles(bool forcer) const {
    auto& regles = regles_[forcer ? 1 : 0];
    if (regles) return regles;
    TDeclarationReglesOrdres<TArticleRegimeSortie> d(ModuleRegimeSortie);
    d.VerifierSuppression([forcer](TNetTableEntite<TArticleRegimeSortie>& t, std::uint32_t numero) {
        if (!forcer && t.Courant().Code.Longueur == 0)
            DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
    });
    d.VerifierModification([](TNetTableEntite<TArticleRegimeSortie>&, std::uint32_t numero,
                              const TArticleRegimeSortie& avant, const TArticleRegimeSortie&, int) {
        if (avant.Code.Longueur == 0)
            DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
    });
    d.Remplacement([](TNetTableEntite<TArticleRegimeSortie>& t) {
        return static_cast<TNetRegimeSortie&>(t).NumeroRegimeSortieVide();
    });
    regles = d.Construire();
    return regles;
}

bool TNetRegimeSortie::CreerRegimeSortieSurModele(const TArticleRegimeSortie& modele,
                                                  IResultatParCode& Resultat) {
    auto ordre = Ordres().CreerSurModele(modele, ModeFaire);
    if (!ExecuterOrdreReference(*ordre, Resultat)) return false;
    return Handle()->XiLire(ordre->GetArticleCree());
}

bool TNetRegimeSortie::CreerRegimeSortie(const QString& code, const QString& description,
                                         IResultatParCode& Resultat) {
    TArticleRegimeSortie article;
    InitialiserArticleRegimeSortie(article);
    article.Code = code;
    article.Description = description;
    return CreerRegimeSortieSurModele(article, Resultat);
}

bool TNetRegimeSortie::SupprimerRegimeSortie(bool forcerSiParDefaut, IResultatParCode& Resultat) {
    auto ordre = Ordres(forcerSiParDefaut).Supprimer(ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

bool TNetRegimeSortie::ModifierCodeRegimeSortieCourant(const QString& code, IResultatParCode& Resultat) {
    auto ordre = Ordres().Modifier(&TArticleRegimeSortie::Code, TypeChaineCourte3(code), ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

bool TNetRegimeSortie::ModifierDescriptionRegimeSortieCourant(const QString& description,
                                                              IResultatParCode& Resultat) {
    auto ordre =
        Ordres().Modifier(&TArticleRegimeSortie::Description, TypeChaineCourte255(description), ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

TOrdreCreerRegimesSortieParDefaut::TOrdreCreerRegimesSortieParDefaut(TNetRegimeSortie& table,
                                                                     std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerRegimesSortieParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    if (table_.ChercherRegimeSortieParDefaut()) return {};
    TArticleRegimeSortie article;
    TNetRegimeSortie::InitialiserArticleRegimeSortie(article);
    return table_.Ordres().CreerSurModele(article, GetMode())->Executer();
}

bool RegimeSortieExiste(std::uint32_t Numero) {
    const TNetRegimeSortie* t = RegimesSortieBaseCourante();
    return t != nullptr && Numero != 0 && t->RegimeSortieExiste(Numero);
}

std::uint32_t IdentDeRegimeSortie(std::uint32_t Numero) {
    const TNetRegimeSortie* t = RegimesSortieBaseCourante();
    return t != nullptr ? t->IdentDeRegimeSortie(Numero) : 0;
}

std::uint32_t NumeroDeRegimeSortieParIdent(std::uint32_t Ident) {
    const TNetRegimeSortie* t = RegimesSortieBaseCourante();
    return t != nullptr ? t->NumeroRegimeSortieDIdent(Ident) : 0;
}

std::uint32_t NumeroDeRegimeSortieParDefaut() {
    TNetRegimeSortie* t = RegimesSortieBaseCourante();
    return t != nullptr ? t->NumeroRegimeSortieVide() : 0;
}

std::uint32_t NumeroRegimeSortieVide() {
    return NumeroDeRegimeSortieParDefaut();
}

void CodeDeRegimeSortie(std::uint32_t Numero, QString& S) {
    const TNetRegimeSortie* t = RegimesSortieBaseCourante();
    S = t != nullptr ? t->CodeDeRegimeSortie(Numero) : QString();
}

void DescriptionDeRegimeSortie(std::uint32_t Numero, QString& S) {
    const TNetRegimeSortie* t = RegimesSortieBaseCourante();
    S = t != nullptr ? t->DescriptionDeRegimeSortie(Numero) : QString();
}

void LibelleDeRegimeSortie(std::uint32_t Numero, QString& S) {
    const TNetRegimeSortie* t = RegimesSortieBaseCourante();
    S = t != nullptr ? t->LibelleDeRegimeSortie(Numero) : QString();
}

void DumpRegimeSortie(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                      int Indentation) {
    TNetRegimeSortie* t = RegimesSortieBaseCourante();
    S = t != nullptr && t->Handle() != nullptr ? t->DumpDeRegimeSortie(Numero, Champs, Suffixe, Indentation)
                                               : QString();
}

void EnregistrerServicesRegimeSortie() {
    EnregistrerServicesTableReference({QStringLiteral("REGIMESORTIE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetRegimeSortie* t = TableRegimeSortie(b);
                                           return t != nullptr ? t->NumeroRegimeSortieVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetRegimeSortie* t = TableRegimeSortie(b);
                                           return t != nullptr ? t->LibelleDeRegimeSortie(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           TNetRegimeSortie* t = TableRegimeSortie(b);
                                           return t != nullptr && t->Handle() != nullptr
                                                      ? t->DumpDeRegimeSortie(n, 4, {}, indentation)
                                                      : QString();
                                       }});
}
