#include "model/personnel/ReferencesPersonnel.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "database/FusionBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/ListeCodee.h"

#include <cstring>

std::shared_ptr<const TDescriptionTable> DeclarerReferencePersonnel(const QString& nom,
                                                                    const QString& nomClasse) {
    using R = TArticleReferencePersonnel;
    TDeclarationTable<R> t(nom, nomClasse);
    t.Champ(QStringLiteral("Libelle"), &R::Libelle);
    t.Index(true, {t.Cle(&R::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte25))});
    t.FormatCourantCompact();
    t.FormatAncien(nomClasse + QStringLiteral("Avant1500"), VersionInferieureA(14, 0, 99, 0, 4), 32)
        .Champ(&R::Ident, 0)
        .ChaineAnsi(&R::Libelle, 4, 25);
    return t.Construire();
}

TNetReferencePersonnel::TNetReferencePersonnel(INetBaseTables& base,
                                               std::shared_ptr<const TDescriptionTable> description,
                                               TProfilReferencePersonnel profil)
    : TNetTableEntite(base, std::move(description)), profil_(std::move(profil)) {}

TNetReferencePersonnel::~TNetReferencePersonnel() = default;

void TNetReferencePersonnel::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerReferencesPersonnelParDefaut(*this, ModeFaire).Executer();
}

void TNetReferencePersonnel::InitialiserArticle(TArticleReferencePersonnel& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

QStringList TNetReferencePersonnel::LibellesParDefaut() const {
    QStringList libelles;
    // A key the language pack does not answer gives no row (never an empty label).
    for (const QString& d : profil_.Defauts)
        if (const QString texte = (profil_.Traduits ? Traduire(d) : d).left(25); !texte.isEmpty())
            libelles.append(texte);
    return libelles;
}

bool TNetReferencePersonnel::EstLibelleParDefaut(const QString& libelle) const {
    return LibellesParDefaut().contains(libelle, Qt::CaseSensitive);
}

bool TNetReferencePersonnel::Existe(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

bool TNetReferencePersonnel::ChercherParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetReferencePersonnel::ChercherParLibelle(const QString& libelle) {
    if (Handle() == nullptr) return false;
    Courant().Libelle = TypeChaineCourte25(libelle.left(25));
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetReferencePersonnel::EstParDefaut() {
    return Handle() != nullptr && Handle()->XiNumeroCourant() != 0 && EstLibelleParDefaut(LibelleCourant());
}

std::uint32_t TNetReferencePersonnel::IdentDe(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetReferencePersonnel::NumeroParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && TNetXiZEF::NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetReferencePersonnel::LibelleDe(std::uint32_t numero) const {
    TArticleReferencePersonnel a;
    return Existe(numero) && LireArticle(numero, a) ? a.Libelle.VersChaine() : QString();
}

TElementsReferencePersonnel TNetReferencePersonnel::RemplirListe() const {
    TElementsReferencePersonnel liste;
    if (Handle() == nullptr) return liste;
    for (std::uint32_t n : Handle()->XiListerNumeros(2))
        liste.emplace_back(LibelleDe(n), n);
    return liste;
}

QString TNetReferencePersonnel::DumpCourant(std::uint32_t champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(profil_.Entite, indentation);
    const TArticleReferencePersonnel a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetReferencePersonnel::DumpDe(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                       int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, profil_.Entite, suffixe, indentation,
                               [&] { return DumpCourant(champs, suffixe, indentation); });
}

std::uint32_t TNetReferencePersonnel::Utilisations(std::uint32_t verifications) {
    std::uint32_t resultat = 0;
    if (Handle() != nullptr) {
        if ((verifications & 1u) && EstParDefaut()) resultat |= 1u;
        const std::uint32_t numero = Handle()->XiNumeroCourant();
        if (numero != 0 && (verifications & 2u))
            resultat |= UtilisationsReference(Nom(), Base(), numero, verifications & 2u);
    }
    utilisations_ = resultat;
    return resultat;
}

bool TNetReferencePersonnel::EstUtilise() {
    return Utilisations(profil_.ReferenceUtile ? 3u : 1u) != 0;
}

std::shared_ptr<const TReglesOrdresTable> TNetReferencePersonnel::Regles(bool forcer) const {
    auto& regles = regles_[forcer ? 1 : 0];
    if (regles) return regles;
    using R = TArticleReferencePersonnel;
    TDeclarationReglesOrdres<R> d(profil_.Module);
    d.VerifierSuppression([forcer](TNetTableEntite<R>& t, std::uint32_t numero) {
        if (!forcer && static_cast<TNetReferencePersonnel&>(t).EstParDefaut())
            DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
    });
    // A label held by any row, the target included, comes first; then a default row keeps its label.
    d.VerifierModification(
        [](TNetTableEntite<R>& t, std::uint32_t numero, const R& avant, const R& apres, int) {
            auto& table = static_cast<TNetReferencePersonnel&>(t);
            const std::uint32_t titulaire = table.Handle()->XiNumeroCle(2, &apres);
            if (titulaire != 0) DeclencherErreurParCode(39, std::int32_t(titulaire));
            if (table.EstLibelleParDefaut(avant.Libelle.VersChaine()))
                DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
        });
    // The teachers' data loses a deleted row (none stands for it).
    d.Remplacement([](TNetTableEntite<R>&) { return 0u; });
    regles = d.Construire();
    return regles;
}

std::unique_ptr<TOrdreDBReseauUnitaire> TNetReferencePersonnel::OrdreModifierLibelle(const QString& libelle,
                                                                                     std::uint8_t mode) {
    return Ordres().Modifier(&TArticleReferencePersonnel::Libelle, TypeChaineCourte25(libelle.left(25)),
                             mode);
}

std::unique_ptr<TOrdreCreerArticleSurModele> TNetReferencePersonnel::OrdreCreer(const QString& libelle,
                                                                                std::uint8_t mode) {
    TArticleReferencePersonnel article;
    InitialiserArticle(article);
    article.Libelle = TypeChaineCourte25(libelle.left(25));
    return Ordres().CreerSurModele(article, mode);
}

bool TNetReferencePersonnel::CreerSurModele(const TArticleReferencePersonnel& modele,
                                            IResultatParCode& Resultat) {
    auto ordre = Ordres().CreerSurModele(modele, ModeFaire);
    if (!ExecuterOrdreReference(*ordre, Resultat)) return false;
    return Handle()->XiLire(ordre->GetArticleCree());
}

bool TNetReferencePersonnel::Creer(const QString& libelle, IResultatParCode& Resultat) {
    auto ordre = OrdreCreer(libelle, ModeFaire);
    if (!ExecuterOrdreReference(*ordre, Resultat)) return false;
    return Handle()->XiLire(ordre->GetArticleCree());
}

bool TNetReferencePersonnel::Supprimer(bool forcerSiParDefaut, IResultatParCode& Resultat) {
    return ExecuterOrdreReference(*Ordres(forcerSiParDefaut).Supprimer(ModeFaire), Resultat);
}

bool TNetReferencePersonnel::ModifierLibelleCourant(const QString& libelle, IResultatParCode& Resultat) {
    return ExecuterOrdreReference(*OrdreModifierLibelle(libelle, ModeFaire), Resultat);
}

// ---- Default rows ----

TOrdreCreerReferencesPersonnelParDefaut::TOrdreCreerReferencesPersonnelParDefaut(
    TNetReferencePersonnel& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerReferencesPersonnelParDefaut::Traiter() {
    if (table_.Handle() == nullptr) return {};
    XiGardeCourant garde(*table_.Handle());
    IResultatParCode cumul;
    for (const QString& libelle : table_.LibellesParDefaut()) {
        if (table_.ChercherParLibelle(libelle)) continue;
        // The rows are made whatever this order's mode: the base asks for them as it opens.
        const IResultat r = table_.OrdreCreer(libelle, ModeFaire)->Executer();
        if (EstEchec(r)) CumulerResultatParCode(r, cumul, table_.Profil().Module, 7, -1);
    }
    return cumul;
}
