#include "model/eleves/WinPays.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"

#include <cstring>

THandlesTable<TNetPays> HandlesPays{};

TNetPays* PaysBaseCourante() {
    return TableDeSlot(HandlesPays, NumeroBaseCourante());
}

TNetPays* TablePays(INetBaseTables& base) {
    return dynamic_cast<TNetPays*>(base.TableXi(QStringLiteral("PAYS")));
}

namespace {} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionPays() {
    static const auto description = [] {
        TDeclarationTable<TArticlePays> t(QStringLiteral("PAYS"), QStringLiteral("TNetPays"));
        t.Champ(QStringLiteral("Code"), &TArticlePays::Code)
            .Champ(QStringLiteral("Nom"), &TArticlePays::Nom)
            .Champ(QStringLiteral("Nationalite"), &TArticlePays::Nationalite);
        t.Index(true, {t.Cle(&TArticlePays::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte30))});
        t.Index(false, {t.Cle(&TArticlePays::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte3))});
        t.Index(true,
                {t.Cle(&TArticlePays::Nationalite, ComparerChainesCourtes, sizeof(TypeChaineCourte30))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetPaysAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 72)
            .Champ(&TArticlePays::Ident, 0)
            .ChaineAnsi(&TArticlePays::Code, 4, 3)
            .ChaineAnsi(&TArticlePays::Nom, 8, 30)
            .ChaineAnsi(&TArticlePays::Nationalite, 39, 30);
        return t.Construire();
    }();
    return description;
}

TNetPays::TNetPays(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionPays()), inscription_(HandlesPays, this, slot) {}

TNetPays::~TNetPays() = default;

std::unique_ptr<TNetPays> TNetPays::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetPays>(base, slot), version);
}

void TNetPays::InitialiserArticlePays(TArticlePays& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetPays::PaysExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetPays::ChercherPaysParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetPays::ChercherPaysParNom(const QString& nom) {
    if (Handle() == nullptr) return false;
    Courant().Nom = nom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetPays::ChercherPaysParNationalite(const QString& nationalite) {
    if (Handle() == nullptr) return false;
    Courant().Nationalite = nationalite;
    Handle()->XiChercher(4);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetPays::IdentDePays(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetPays::NumeroPaysDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetPays::NomDePays(std::uint32_t numero) const {
    TArticlePays a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Nom.VersChaine() : QString();
}

QString TNetPays::NationaliteDePays(std::uint32_t numero) const {
    TArticlePays a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Nationalite.VersChaine() : QString();
}

QString TNetPays::CodeDePays(std::uint32_t numero) const {
    TArticlePays a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Code.VersChaine() : QString();
}

bool TNetPays::PourChaquePays(int numIndex, const std::function<bool()>& action) {
    return Handle() != nullptr && Handle()->XiPourChaque(numIndex, action, {}, true);
}

TElementsListe TNetPays::RemplirListe(const QString& aucun) const {
    TElementsListe liste;
    if (!aucun.isEmpty()) liste.emplace_back(aucun, NumeroPaysVide());
    if (Handle() == nullptr) return liste;
    for (std::uint32_t n : Handle()->XiListerNumeros(2))
        liste.emplace_back(NomDePays(n), n);
    return liste;
}

TElementsListe TNetPays::RemplirListeNationalites(const QString& aucune) const {
    TElementsListe liste;
    if (!aucune.isEmpty()) liste.emplace_back(aucune, 0u);
    if (Handle() == nullptr) return liste;
    for (std::uint32_t n : Handle()->XiListerNumeros(4))
        liste.emplace_back(NationaliteDePays(n), n);
    return liste;
}

std::uint32_t TNetPays::UtilisationsPays(std::uint32_t verifications) {
    derniereUtilisation_ = 0;
    if (Handle() != nullptr && Handle()->XiNumeroCourant() != 0)
        derniereUtilisation_ =
            UtilisationsReference(Nom(), Base(), Handle()->XiNumeroCourant(), verifications & 0x3Eu);
    return derniereUtilisation_;
}

QString TNetPays::DumpPaysCourant(std::uint32_t champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Pays"), indentation);
    const TArticlePays a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Nom = '%1';").arg(a.Nom.VersChaine());
        if (champs & 8u) s += QStringLiteral(" Nationalite = '%1';").arg(a.Nationalite.VersChaine());
        if (champs & 16u) s += QStringLiteral(" Code = '%1';").arg(a.Code.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetPays::DumpDePays(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                             int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Pays"), suffixe, indentation,
                               [&] { return DumpPaysCourant(champs, suffixe, indentation); });
}

std::shared_ptr<const TReglesOrdresTable> TNetPays::Regles() const {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticlePays> d(ModulePays);
        d.Remplacement([](TNetTableEntite<TArticlePays>&) { return NumeroPaysVide(); });
        return d.Construire();
    }();
    return regles;
}

bool TNetPays::CreerPaysSurModele(const TArticlePays& modele, IResultatParCode& Resultat) {
    auto ordre = Ordres().CreerSurModele(modele, ModeFaire);
    if (!ExecuterOrdreReference(*ordre, Resultat)) return false;
    return Handle()->XiLire(ordre->GetArticleCree());
}

bool TNetPays::CreerPays(const QString& nom, const QString& nationalite, const QString& code,
                         IResultatParCode& Resultat) {
    TArticlePays article;
    InitialiserArticlePays(article);
    article.Nom = nom;
    article.Nationalite = nationalite;
    article.Code = code;
    return CreerPaysSurModele(article, Resultat);
}

bool TNetPays::SupprimerPays(bool, IResultatParCode& Resultat) {
    auto ordre = Ordres().Supprimer(ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

bool TNetPays::ModifierNomPaysCourant(const QString& nom, IResultatParCode& Resultat) {
    auto ordre = Ordres().Modifier(&TArticlePays::Nom, TypeChaineCourte30(nom), ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

bool TNetPays::ModifierNationalitePaysCourant(const QString& nationalite, IResultatParCode& Resultat) {
    auto ordre = Ordres().Modifier(&TArticlePays::Nationalite, TypeChaineCourte30(nationalite), ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

bool TNetPays::ModifierCodePaysCourant(const QString& code, IResultatParCode& Resultat) {
    auto ordre = Ordres().Modifier(&TArticlePays::Code, TypeChaineCourte3(code), ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

bool TNetPays::SurNumero(std::uint32_t numero, IResultatParCode& Resultat,
                         const std::function<bool()>& action) {
    if (!PaysExiste(numero)) {
        CumulerResultat(
            std::make_shared<TResultatParCode>(ModulePays, CodeElementInexistant, std::int32_t(numero)),
            Resultat);
        return false;
    }
    XiGardeCourant garde(*Handle());
    Handle()->XiLire(numero);
    return action();
}

bool TNetPays::ModifierNomPays(std::uint32_t numero, const QString& nom, IResultatParCode& Resultat) {
    return SurNumero(numero, Resultat, [&] { return ModifierNomPaysCourant(nom, Resultat); });
}

bool TNetPays::ModifierCodePays(std::uint32_t numero, const QString& code, IResultatParCode& Resultat) {
    return SurNumero(numero, Resultat, [&] { return ModifierCodePaysCourant(code, Resultat); });
}

bool PaysExiste(std::uint32_t Numero) {
    const TNetPays* t = PaysBaseCourante();
    return t != nullptr && Numero != 0 && t->PaysExiste(Numero);
}

std::uint32_t IdentDePays(std::uint32_t Numero) {
    const TNetPays* t = PaysBaseCourante();
    return t != nullptr ? t->IdentDePays(Numero) : 0;
}

std::uint32_t NumeroDePaysParIdent(std::uint32_t Ident) {
    const TNetPays* t = PaysBaseCourante();
    return t != nullptr ? t->NumeroPaysDIdent(Ident) : 0;
}

std::uint32_t NumeroDePaysParDefaut() {
    return TNetPays::NumeroPaysVide();
}

std::uint32_t NumeroPaysVide() {
    return TNetPays::NumeroPaysVide();
}

void NomDePays(std::uint32_t Numero, QString& S) {
    const TNetPays* t = PaysBaseCourante();
    S = t != nullptr ? t->NomDePays(Numero) : QString();
}

void NationaliteDePays(std::uint32_t Numero, QString& S) {
    const TNetPays* t = PaysBaseCourante();
    S = t != nullptr ? t->NationaliteDePays(Numero) : QString();
}

void CodeDePays(std::uint32_t Numero, QString& S) {
    const TNetPays* t = PaysBaseCourante();
    S = t != nullptr ? t->CodeDePays(Numero) : QString();
}

void DumpPays(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
              int Indentation) {
    TNetPays* t = PaysBaseCourante();
    S = t != nullptr && t->Handle() != nullptr ? t->DumpDePays(Numero, Champs, Suffixe, Indentation)
                                               : QString();
}

void EnregistrerServicesPays() {
    EnregistrerServicesTableReference(
        {QStringLiteral("PAYS"), [](INetBaseTables&) -> std::uint32_t { return 0; },
         [](INetBaseTables& b, std::uint32_t n) {
             TNetPays* t = TablePays(b);
             return t != nullptr ? t->NomDePays(n) : QString();
         },
         [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
             TNetPays* t = TablePays(b);
             return t != nullptr && t->Handle() != nullptr ? t->DumpDePays(n, 4, {}, indentation) : QString();
         }});
}
