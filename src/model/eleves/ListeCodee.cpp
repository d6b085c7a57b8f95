#include "model/eleves/ListeCodee.h"

#include "core/Comparaisons.h"

#include <cstring>
#include <map>

// ---- Dependent records, by table name ----

namespace {

struct TDependances {
    std::map<int, std::vector<TUtilisationReference>> Utilisations;
};

std::map<QString, TDependances>& Dependances() {
    static std::map<QString, TDependances> d;
    return d;
}

} // namespace

void EnregistrerUtilisationReference(const QString& table, int element, TUtilisationReference test) {
    Dependances()[table].Utilisations[element].push_back(std::move(test));
}

std::uint32_t UtilisationsReference(const QString& table, INetBaseTables& base, std::uint32_t numero,
                                    std::uint32_t verifications) {
    std::uint32_t resultat = 0;
    for (const auto& [element, tests] : Dependances()[table].Utilisations) {
        if (element <= 0 || element >= 32 || (verifications & (1u << element)) == 0) continue;
        for (const TUtilisationReference& test : tests)
            if (test(base, numero)) {
                resultat |= 1u << element;
                break;
            }
    }
    return resultat;
}

void OublierDependancesReferences() {
    Dependances().clear();
}

bool ExecuterOrdreReference(TOrdreReseau& ordre, IResultatParCode& Resultat) {
    IResultatParCode erreur;
    if (ResultatOK(ordre.Executer(), erreur)) return true;
    CumulerResultat(erreur, Resultat);
    return false;
}

// ---- Declaration ----

template <class R>
std::shared_ptr<const TDescriptionTable> DeclarerListeCodee(const QString& nom, const QString& nomClasse) {
    TDeclarationTable<R> t(nom, nomClasse);
    t.Champ(QStringLiteral("LibelleLong"), &R::LibelleLong)
        .Champ(QStringLiteral("LibelleCourt"), &R::LibelleCourt)
        .Champ(QStringLiteral("CodeGEP"), &R::CodeGEP);
    t.Index(true, {t.Cle(&R::LibelleLong, ComparerChainesCourtes, sizeof(TypeChaineCourte40))});
    t.Index(false, {t.Cle(&R::CodeGEP, ComparerChainesCourtes, sizeof(R::CodeGEP))});
    t.FormatCourantCompact();
    constexpr int longueurCode = int(sizeof(R::CodeGEP) / 2 - 1);
    t.FormatAncien(nomClasse + QStringLiteral("Avant1500"), VersionInferieureA(14, 0, 99, 0, 4), 60)
        .Champ(&R::Ident, 0)
        .ChaineAnsi(&R::LibelleLong, 4, 40)
        .ChaineAnsi(&R::LibelleCourt, 45, 10)
        .ChaineAnsi(&R::CodeGEP, 56, longueurCode);
    return t.Construire();
}

template std::shared_ptr<const TDescriptionTable> DeclarerListeCodee<TArticleListeCodee>(const QString&,
                                                                                         const QString&);
template std::shared_ptr<const TDescriptionTable>
DeclarerListeCodee<TArticleListeCodeeCourte>(const QString&, const QString&);

// ---- Table ----

template <class R>
TNetListeCodee<R>::TNetListeCodee(INetBaseTables& base, std::shared_ptr<const TDescriptionTable> description,
                                  TProfilListeCodee profil)
    : TNetTableEntite<R>(base, std::move(description)), profil_(std::move(profil)) {}

template <class R> TNetListeCodee<R>::~TNetListeCodee() = default;

template <class R> void TNetListeCodee<R>::InitialiserArticle(R& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

template <class R> bool TNetListeCodee<R>::Existe(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

template <class R> bool TNetListeCodee<R>::ChercherParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

template <class R> bool TNetListeCodee<R>::ChercherParLibelleLong(const QString& libelle) {
    if (Handle() == nullptr) return false;
    Courant().LibelleLong = libelle;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

template <class R> bool TNetListeCodee<R>::ChercherParCodeGEP(const QString& code) {
    if (Handle() == nullptr) return false;
    Courant().CodeGEP = code;
    Handle()->XiChercher(3);
    return Handle()->XiStatut() == 1;
}

template <class R> bool TNetListeCodee<R>::ChercherParDefaut() {
    return profil_.DefautLibelleVide && ChercherParLibelleLong(QString());
}

template <class R> std::uint32_t TNetListeCodee<R>::NumeroVide() {
    if (Handle() == nullptr || !profil_.DefautLibelleVide) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherParDefaut() ? Handle()->XiNumeroCourant() : 0;
}

template <class R> bool TNetListeCodee<R>::EstParDefaut() {
    return profil_.DefautLibelleVide && Handle() != nullptr && Handle()->XiNumeroCourant() != 0 &&
           Courant().LibelleLong.Longueur == 0;
}

template <class R> std::uint32_t TNetListeCodee<R>::IdentDe(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && this->IdentDeNumero(numero, ident) ? ident : 0;
}

template <class R> std::uint32_t TNetListeCodee<R>::NumeroParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && this->NumeroDIdent(ident, numero) ? numero : 0;
}

template <class R> QString TNetListeCodee<R>::LibelleLongDe(std::uint32_t numero) const {
    R a;
    return Handle() != nullptr && this->LireArticle(numero, a) ? a.LibelleLong.VersChaine() : QString();
}

template <class R> QString TNetListeCodee<R>::LibelleCourtDe(std::uint32_t numero) const {
    R a;
    return Handle() != nullptr && this->LireArticle(numero, a) ? a.LibelleCourt.VersChaine() : QString();
}

template <class R> QString TNetListeCodee<R>::CodeGEPDe(std::uint32_t numero) const {
    R a;
    return Handle() != nullptr && this->LireArticle(numero, a) ? a.CodeGEP.VersChaine() : QString();
}

template <class R> TElementsListe TNetListeCodee<R>::RemplirListe(const QString& aucune) const {
    TElementsListe liste;
    if (!aucune.isEmpty()) liste.emplace_back(aucune, 0u);
    if (Handle() == nullptr) return liste;
    for (std::uint32_t n : Handle()->XiListerNumeros(2))
        liste.emplace_back(LibelleLongDe(n), n);
    return liste;
}

template <class R>
QString TNetListeCodee<R>::DumpCourant(std::uint32_t champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(profil_.Entite, indentation);
    const R a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" LibelleLong = '%1';").arg(a.LibelleLong.VersChaine());
        if (champs & 8u) s += QStringLiteral(" LibelleCourt = '%1';").arg(a.LibelleCourt.VersChaine());
        if (champs & 16u) s += QStringLiteral(" CodeGEP = '%1';").arg(a.CodeGEP.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

template <class R>
QString TNetListeCodee<R>::DumpDe(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                  int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, profil_.Entite, suffixe, indentation,
                               [&] { return DumpCourant(champs, suffixe, indentation); });
}

template <class R> std::uint32_t TNetListeCodee<R>::Utilisations(std::uint32_t verifications) {
    std::uint32_t resultat = 0;
    if (Handle() == nullptr) return 0;
    if ((verifications & 1u) && EstParDefaut()) resultat |= 1u;
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    if (numero != 0)
        resultat |= UtilisationsReference(this->Nom(), this->Base(), numero, verifications & ~1u);
    return resultat;
}

template <class R> std::shared_ptr<const TReglesOrdresTable> TNetListeCodee<R>::Regles(bool forcer) const {
    auto& regles = regles_[forcer ? 1 : 0];
    if (regles) return regles;
    TDeclarationReglesOrdres<R> d(profil_.Module);
    const bool defautProtege = profil_.DefautLibelleVide;
    d.VerifierSuppression([defautProtege, forcer](TNetTableEntite<R>& t, std::uint32_t numero) {
        if (defautProtege && !forcer && t.Courant().LibelleLong.Longueur == 0)
            DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
    });
    d.VerifierModification(
        [defautProtege](TNetTableEntite<R>&, std::uint32_t numero, const R& avant, const R&, int) {
            if (defautProtege && avant.LibelleLong.Longueur == 0)
                DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
        });
    d.Remplacement([](TNetTableEntite<R>& t) { return static_cast<TNetListeCodee<R>&>(t).NumeroVide(); });
    regles = d.Construire();
    return regles;
}

template <class R> bool TNetListeCodee<R>::CreerSurModele(const R& modele, IResultatParCode& Resultat) {
    auto ordre = Ordres().CreerSurModele(modele, ModeFaire);
    if (!ExecuterOrdreReference(*ordre, Resultat)) return false;
    return Handle()->XiLire(ordre->GetArticleCree());
}

template <class R> bool TNetListeCodee<R>::Creer(const QString& libelleLong, IResultatParCode& Resultat) {
    R article;
    InitialiserArticle(article);
    article.LibelleLong = libelleLong;
    return CreerSurModele(article, Resultat);
}

template <class R> bool TNetListeCodee<R>::Supprimer(bool forcerSiParDefaut, IResultatParCode& Resultat) {
    auto ordre = Ordres(forcerSiParDefaut).Supprimer(ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

template <class R>
bool TNetListeCodee<R>::Modifier(std::unique_ptr<TOrdreDBReseauUnitaire> ordre, IResultatParCode& Resultat) {
    return ExecuterOrdreReference(*ordre, Resultat);
}

template <class R>
bool TNetListeCodee<R>::ModifierLibelleLongCourant(const QString& valeur, IResultatParCode& Resultat) {
    return Modifier(Ordres().Modifier(&R::LibelleLong, TypeChaineCourte40(valeur), ModeFaire), Resultat);
}

template <class R>
bool TNetListeCodee<R>::ModifierLibelleCourtCourant(const QString& valeur, IResultatParCode& Resultat) {
    return Modifier(Ordres().Modifier(&R::LibelleCourt, TypeChaineCourte10(valeur), ModeFaire), Resultat);
}

template <class R>
bool TNetListeCodee<R>::ModifierCodeGEPCourant(const QString& valeur, IResultatParCode& Resultat) {
    using C = decltype(R::CodeGEP);
    return Modifier(Ordres().Modifier(&R::CodeGEP, C(valeur), ModeFaire), Resultat);
}

template <class R>
bool TNetListeCodee<R>::SurNumero(std::uint32_t numero, IResultatParCode& Resultat,
                                  const std::function<bool()>& action) {
    if (!Existe(numero)) {
        CumulerResultat(
            std::make_shared<TResultatParCode>(profil_.Module, CodeElementInexistant, std::int32_t(numero)),
            Resultat);
        return false;
    }
    XiGardeCourant garde(*Handle());
    Handle()->XiLire(numero);
    return action();
}

template <class R>
bool TNetListeCodee<R>::ModifierLibelleLong(std::uint32_t numero, const QString& valeur,
                                            IResultatParCode& Resultat) {
    return SurNumero(numero, Resultat, [&] { return ModifierLibelleLongCourant(valeur, Resultat); });
}

template <class R>
bool TNetListeCodee<R>::ModifierCodeGEP(std::uint32_t numero, const QString& valeur,
                                        IResultatParCode& Resultat) {
    return SurNumero(numero, Resultat, [&] { return ModifierCodeGEPCourant(valeur, Resultat); });
}

template class TNetListeCodee<TArticleListeCodee>;
template class TNetListeCodee<TArticleListeCodeeCourte>;
