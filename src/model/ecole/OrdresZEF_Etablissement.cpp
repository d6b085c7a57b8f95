#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/WinGenreEtablissement.h"

#include <cstring>

namespace {

TNetXi* TableGenres(TNetEtablissement& t) {
    TNetXi* g = t.Base().TableXi(QStringLiteral("GENREETABLISSEMENT"));
    return g != nullptr && g->Handle() != nullptr ? g : nullptr;
}

TOrdresTable<TArticleEtablissement> Ordres(TNetEtablissement& t) {
    return TOrdresTable<TArticleEtablissement>(t, ReglesOrdresEtablissement());
}

template <class C> C Chaine(const QString& texte) {
    C c{};
    c = texte;
    return c;
}

// Runs an order built on the current slot's table; false (and the failure) when it failed.
bool Executer(std::unique_ptr<TOrdreReseau> ordre, IResultatParCode* erreur) {
    const IResultat r = ordre->Executer();
    ordre.reset();
    IResultatParCode e;
    const bool ok = ResultatOK(r, e);
    if (erreur) *erreur = e;
    return ok;
}

bool Absent(std::uint32_t numero, IResultatParCode* erreur) {
    if (erreur)
        *erreur = std::make_shared<TResultatParCode>(ModuleEtablissement, CodeElementInexistant,
                                                     std::int32_t(numero));
    return false;
}

// Runs the order made by `fabrique` on record `numero` of the current slot's table, its cursor kept.
template <class F> bool SurArticle(std::uint32_t numero, IResultatParCode* erreur, F fabrique) {
    TNetEtablissement* t = TableEtablissement();
    if (t == nullptr || t->Handle() == nullptr) return Absent(numero, erreur);
    XiGardeCourant garde(*t->Handle());
    if (numero == 0 || !t->Handle()->XiLire(numero)) return Absent(numero, erreur);
    return Executer(fabrique(*t), erreur);
}

template <class F> bool SurCourant(IResultatParCode* erreur, F fabrique) {
    TNetEtablissement* t = TableEtablissement();
    if (t == nullptr || t->Handle() == nullptr) return Absent(0, erreur);
    return Executer(fabrique(*t), erreur);
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresEtablissement() {
    static const auto regles =
        TDeclarationReglesOrdres<TArticleEtablissement>(ModuleEtablissement).Construire();
    return regles;
}

// ---- Default establishment ----

TOrdreCreerEtablissementsParDefaut::TOrdreCreerEtablissementsParDefaut(TNetEtablissement& table,
                                                                       std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreCreerEtablissementsParDefaut::Traiter() {
    if (table_.Nombre() != 0) return {};
    TArticleEtablissement article;
    TNetEtablissement::ViderArticleEtablissement(article);
    article.Nom = QString::fromLatin1(NomEtablissementParDefaut);
    IResultatParCode cumul;
    ExecuterEtCumuler(std::make_unique<TOrdreCreerEtablissementSurModele>(table_, article, GetMode()), cumul,
                      ModuleEtablissement, 7, -1);
    return cumul;
}

// ---- Creation on a model ----

TOrdreCreerEtablissementSurModele::TOrdreCreerEtablissementSurModele(TNetEtablissement& table,
                                                                     const TArticleEtablissement& modele,
                                                                     std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreCreerEtablissementSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        // The same national number exactly (an empty one counts); a number that differs only by
        // letter case is refused by the store below.
        if (const std::uint32_t n = table_.Handle()->XiNumeroCle(3, &modele_)) {
            TArticleEtablissement existant{};
            table_.LireArticle(n, existant);
            if (existant.NumeroRNE == modele_.NumeroRNE)
                DeclencherErreurParCode(CodeArticleExistant, std::int32_t(n));
        }
        if (GetMode() == ModeVerifier) return {};
        TArticleEtablissement article = modele_;
        std::uint32_t numero = 0;
        const IResultat r = table_.CreerArticle(article, numero);
        if (EstEchec(r) || numero == 0) DeclencherErreurParCode(CodeCreationImpossible, -1);
        SetArticleCree(numero);
        return {};
    });
}

// ---- Creation from a rank ----

TOrdreCreerEtablissement::TOrdreCreerEtablissement(TNetEtablissement& table, std::uint32_t rang,
                                                   std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), rang_(rang) {}

IResultat TOrdreCreerEtablissement::Traiter() {
    TArticleEtablissement article;
    TNetEtablissement::ViderArticleEtablissement(article);
    article.RangEtablissement = std::int32_t(rang_);
    TOrdreCreerEtablissementSurModele creation(table_, article, GetMode());
    const IResultat r = creation.Executer();
    SetArticleCree(creation.GetArticleCree());
    return r;
}

// ---- Deletion ----

TOrdreSupprimerEtablissement::TOrdreSupprimerEtablissement(TNetEtablissement& table, bool forcerSiParDefaut,
                                                           std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), forcer_(forcerSiParDefaut) {}

IResultat TOrdreSupprimerEtablissement::Traiter() {
    const std::int32_t cible = std::int32_t(GetArticle());
    return TraiterEntite(CodeSuppressionImpossible, cible, [this, cible]() -> IResultat {
        LireArticleCible();
        if (!forcer_ && table_.Courant().RangEtablissement == 0)
            DeclencherErreurParCode(CodeSuppressionInterdite, cible);
        if (GetMode() == ModeVerifier) return {};
        if (EstEchec(table_.SupprimerArticle(GetArticle())))
            DeclencherErreurParCode(CodeSuppressionImpossible, cible);
        return {};
    });
}

// ---- Overwrite from a model ----

TOrdreModifierEtablissementSurModele::TOrdreModifierEtablissementSurModele(
    TNetEtablissement& table, const TArticleEtablissement& modele, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreModifierEtablissementSurModele::Traiter() {
    return TraiterEntite(CodeModificationImpossible, -1, [this]() -> IResultat {
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        TArticleEtablissement article = modele_;
        article.Ident = table_.Courant().Ident;
        if (EstEchec(table_.ModifierArticle(GetArticle(), article)))
            DeclencherErreurParCode(CodeModificationImpossible, -1);
        return {};
    });
}

// ---- Kind ----

TOrdreModifierGenreEtablissementEtablissement::TOrdreModifierGenreEtablissementEtablissement(
    TNetEtablissement& table, std::uint32_t genre, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), genre_(genre) {}

IResultat TOrdreModifierGenreEtablissementEtablissement::Traiter() {
    return TraiterEntite(CodeModificationImpossible, std::int32_t(GetArticle()), [this]() -> IResultat {
        if (genre_ != 0) {
            TNetXi* genres = TableGenres(table_);
            if (genres == nullptr || !genres->Handle()->XiExiste(genre_))
                DeclencherErreurParCode(CodeEntiteReferenceeInexistante, std::int32_t(genre_));
        }
        auto champ = Ordres(table_).Modifier(&TArticleEtablissement::GenreEtablissement, genre_, GetMode());
        champ->SetArticle(GetArticle());
        return champ->Executer();
    });
}

// ---- Generic field orders ----

TOrdreEtablissement OrdreModifierNomEtablissement(TNetEtablissement& t, const QString& v, std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::Nom, Chaine<TypeChaineCourte255>(v), mode);
}
TOrdreEtablissement OrdreModifierRangEtablissementEtablissement(TNetEtablissement& t, std::int32_t v,
                                                                std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::RangEtablissement, v, mode);
}
TOrdreEtablissement OrdreModifierAdresseEtablissement(TNetEtablissement& t, const QString& v,
                                                      std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::Adresse, Chaine<TypeChaineCourte255>(v), mode);
}
TOrdreEtablissement OrdreModifierNumeroRNEEtablissement(TNetEtablissement& t, const QString& v,
                                                        std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::NumeroRNE, Chaine<TypeChaineCourte8>(v), mode);
}
TOrdreEtablissement OrdreModifierCPEtablissement(TNetEtablissement& t, const QString& v, std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::CP, Chaine<TypeChaineCourte5>(v), mode);
}
TOrdreEtablissement OrdreModifierVilleEtablissement(TNetEtablissement& t, const QString& v,
                                                    std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::Ville, Chaine<TypeChaineCourte30>(v), mode);
}
TOrdreEtablissement OrdreModifierAcademieEtablissement(TNetEtablissement& t, const QString& v,
                                                       std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::Academie, Chaine<TypeChaineCourte30>(v), mode);
}
TOrdreEtablissement OrdreModifierDepartementEtablissement(TNetEtablissement& t, const QString& v,
                                                          std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::Departement, Chaine<TypeChaineCourte40>(v), mode);
}
TOrdreEtablissement OrdreModifierTelSecretariatEtablissement(TNetEtablissement& t, const QString& v,
                                                             std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::TelSecretariat, Chaine<TypeChaineCourte20>(v), mode);
}
TOrdreEtablissement OrdreModifierTelScolariteEtablissement(TNetEtablissement& t, const QString& v,
                                                           std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::TelScolarite, Chaine<TypeChaineCourte20>(v), mode);
}
TOrdreEtablissement OrdreModifierFaxEtablissement(TNetEtablissement& t, const QString& v, std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::Fax, Chaine<TypeChaineCourte20>(v), mode);
}
TOrdreEtablissement OrdreModifierDateFichiersGEPEtablissement(TNetEtablissement& t, double v,
                                                              std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::DateFichiersGEP, v, mode);
}
TOrdreEtablissement OrdreModifierAnneeScolaireSTSEtablissement(TNetEtablissement& t, std::int32_t v,
                                                               std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::AnneeScolaireSTS, v, mode);
}
TOrdreEtablissement OrdreModifierOrigineConstructionEtablissement(TNetEtablissement& t, std::int32_t v,
                                                                  std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::OrigineConstruction, std::uint8_t(v & 0xFF), mode);
}
TOrdreEtablissement OrdreModifierCheminExportTaliSenEtablissement(TNetEtablissement& t, const QString& v,
                                                                  std::uint8_t mode) {
    return Ordres(t).Modifier(&TArticleEtablissement::CheminExportTaliSen, Chaine<TypeChaineCourte255>(v),
                              mode);
}
TOrdreTableauEtablissements OrdreModifierGenreEtablissementTableauEtablissements(TNetEtablissement& t,
                                                                                 TArrayOfNumero* numeros,
                                                                                 std::uint32_t genre,
                                                                                 std::uint8_t mode) {
    return Ordres(t).ModifierTableau(numeros, &TArticleEtablissement::GenreEtablissement, genre, mode);
}
TOrdreTableauEtablissements OrdreModifierOrigineConstructionTableauEtablissements(TNetEtablissement& t,
                                                                                  TArrayOfNumero* numeros,
                                                                                  std::int32_t origine,
                                                                                  std::uint8_t mode) {
    return Ordres(t).ModifierTableau(numeros, &TArticleEtablissement::OrigineConstruction,
                                     std::uint8_t(origine & 0xFF), mode);
}

// ---- Convenience routines ----

bool CreerEtablissementSurModele(const TArticleEtablissement& modele, IResultatParCode* erreur) {
    TNetEtablissement* t = TableEtablissement();
    if (t == nullptr || t->Handle() == nullptr) return Absent(0, erreur);
    auto ordre = std::make_unique<TOrdreCreerEtablissementSurModele>(*t, modele, ModeFaire);
    const IResultat r = ordre->Executer();
    IResultatParCode e;
    const bool ok =
        ResultatOK(r, e) && ordre->GetArticleCree() != 0 && t->Handle()->XiLire(ordre->GetArticleCree());
    if (erreur) *erreur = e;
    return ok;
}

bool CreerEtablissement(std::uint32_t rang, IResultatParCode* erreur) {
    TNetEtablissement* t = TableEtablissement();
    if (t == nullptr || t->Handle() == nullptr) return Absent(0, erreur);
    auto ordre = std::make_unique<TOrdreCreerEtablissement>(*t, rang, ModeFaire);
    const IResultat r = ordre->Executer();
    IResultatParCode e;
    const bool ok =
        ResultatOK(r, e) && ordre->GetArticleCree() != 0 && t->Handle()->XiLire(ordre->GetArticleCree());
    if (erreur) *erreur = e;
    return ok;
}

bool SupprimerEtablissement(bool forcer, IResultatParCode* erreur) {
    return SurCourant(erreur, [&](TNetEtablissement& t) {
        return std::make_unique<TOrdreSupprimerEtablissement>(t, forcer, ModeFaire);
    });
}
bool ModifierEtablissementSurModele(const TArticleEtablissement& modele, IResultatParCode* erreur) {
    return SurCourant(erreur, [&](TNetEtablissement& t) {
        return std::make_unique<TOrdreModifierEtablissementSurModele>(t, modele, ModeFaire);
    });
}
bool ModifierNomEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(erreur,
                      [&](TNetEtablissement& t) { return OrdreModifierNomEtablissement(t, v, ModeFaire); });
}
bool ModifierRangEtablissement(std::int32_t v, IResultatParCode* erreur) {
    return SurCourant(erreur, [&](TNetEtablissement& t) {
        return OrdreModifierRangEtablissementEtablissement(t, v, ModeFaire);
    });
}
bool ModifierRangDEtablissement(std::uint32_t numero, std::int32_t v, IResultatParCode* erreur) {
    return SurArticle(numero, erreur, [&](TNetEtablissement& t) {
        return OrdreModifierRangEtablissementEtablissement(t, v, ModeFaire);
    });
}
bool ModifierAdresseEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(
        erreur, [&](TNetEtablissement& t) { return OrdreModifierAdresseEtablissement(t, v, ModeFaire); });
}
bool ModifierGenreEtablissement(std::uint32_t genre, IResultatParCode* erreur) {
    return SurCourant(erreur, [&](TNetEtablissement& t) {
        return std::make_unique<TOrdreModifierGenreEtablissementEtablissement>(t, genre, ModeFaire);
    });
}
bool ModifierGenreDEtablissement(std::uint32_t numero, std::uint32_t genre, IResultatParCode* erreur) {
    return SurArticle(numero, erreur, [&](TNetEtablissement& t) {
        return std::make_unique<TOrdreModifierGenreEtablissementEtablissement>(t, genre, ModeFaire);
    });
}
bool ModifierNumeroRNEEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(
        erreur, [&](TNetEtablissement& t) { return OrdreModifierNumeroRNEEtablissement(t, v, ModeFaire); });
}
bool ModifierNumeroRNEDEtablissement(std::uint32_t numero, const QString& v, IResultatParCode* erreur) {
    return SurArticle(numero, erreur, [&](TNetEtablissement& t) {
        return OrdreModifierNumeroRNEEtablissement(t, v, ModeFaire);
    });
}
bool ModifierCPEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(erreur,
                      [&](TNetEtablissement& t) { return OrdreModifierCPEtablissement(t, v, ModeFaire); });
}
bool ModifierVilleEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(erreur,
                      [&](TNetEtablissement& t) { return OrdreModifierVilleEtablissement(t, v, ModeFaire); });
}
bool ModifierAcademieEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(
        erreur, [&](TNetEtablissement& t) { return OrdreModifierAcademieEtablissement(t, v, ModeFaire); });
}
bool ModifierAcademieDEtablissement(std::uint32_t numero, const QString& v, IResultatParCode* erreur) {
    if (TNetEtablissement* t = TableEtablissement(); t != nullptr && t->Handle() != nullptr) {
        TArticleEtablissement article{};
        const TypeChaineCourte30 nouveau = Chaine<TypeChaineCourte30>(v);
        if (numero != 0 && t->LireArticle(numero, article) &&
            std::memcmp(&article.Academie, &nouveau, sizeof nouveau) == 0) {
            if (erreur) erreur->reset();
            return true;
        }
    }
    return SurArticle(numero, erreur, [&](TNetEtablissement& t) {
        return OrdreModifierAcademieEtablissement(t, v, ModeFaire);
    });
}
bool ModifierDepartementEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(
        erreur, [&](TNetEtablissement& t) { return OrdreModifierDepartementEtablissement(t, v, ModeFaire); });
}
bool ModifierDepartementDEtablissement(std::uint32_t numero, const QString& v, IResultatParCode* erreur) {
    return SurArticle(numero, erreur, [&](TNetEtablissement& t) {
        return OrdreModifierDepartementEtablissement(t, v, ModeFaire);
    });
}
bool ModifierTelSecretariatEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(erreur, [&](TNetEtablissement& t) {
        return OrdreModifierTelSecretariatEtablissement(t, v, ModeFaire);
    });
}
bool ModifierTelScolariteEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(erreur, [&](TNetEtablissement& t) {
        return OrdreModifierTelScolariteEtablissement(t, v, ModeFaire);
    });
}
bool ModifierFaxEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(erreur,
                      [&](TNetEtablissement& t) { return OrdreModifierFaxEtablissement(t, v, ModeFaire); });
}
bool ModifierDateFichiersGEPEtablissement(double v, IResultatParCode* erreur) {
    return SurCourant(erreur, [&](TNetEtablissement& t) {
        return OrdreModifierDateFichiersGEPEtablissement(t, v, ModeFaire);
    });
}
bool ModifierDateFichiersGEPDEtablissement(std::uint32_t numero, double v, IResultatParCode* erreur) {
    return SurArticle(numero, erreur, [&](TNetEtablissement& t) {
        return OrdreModifierDateFichiersGEPEtablissement(t, v, ModeFaire);
    });
}
bool ModifierAnneeScolaireSTSEtablissement(std::int32_t v, IResultatParCode* erreur) {
    return SurCourant(erreur, [&](TNetEtablissement& t) {
        return OrdreModifierAnneeScolaireSTSEtablissement(t, v, ModeFaire);
    });
}
bool ModifierOrigineConstructionEtablissement(std::int32_t v, IResultatParCode* erreur) {
    return SurCourant(erreur, [&](TNetEtablissement& t) {
        return OrdreModifierOrigineConstructionEtablissement(t, v, ModeFaire);
    });
}
bool ModifierOrigineConstructionDEtablissement(std::uint32_t numero, std::int32_t v,
                                               IResultatParCode* erreur) {
    return SurArticle(numero, erreur, [&](TNetEtablissement& t) {
        return OrdreModifierOrigineConstructionEtablissement(t, v, ModeFaire);
    });
}
bool ModifierCheminExportTaliSenEtablissement(const QString& v, IResultatParCode* erreur) {
    return SurCourant(erreur, [&](TNetEtablissement& t) {
        return OrdreModifierCheminExportTaliSenEtablissement(t, v, ModeFaire);
    });
}
bool ModifierOrigineConstructionDeTousLesEtablissements(std::int32_t origine, IResultatParCode* erreur) {
    TNetEtablissement* t = TableEtablissement();
    if (t == nullptr || t->Handle() == nullptr) return Absent(0, erreur);
    TArrayOfNumero numeros(false, false);
    numeros.AjouterTableau(t->Handle()->XiListerNumeros(1));
    return Executer(OrdreModifierOrigineConstructionTableauEtablissements(*t, &numeros, origine, ModeFaire),
                    erreur);
}
