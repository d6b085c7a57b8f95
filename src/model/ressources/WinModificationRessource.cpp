#include "model/ressources/WinModificationRessource.h"

#include "core/BinaryFormatter.h"
#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/RegistreDependants.h"
#include "database/NumerosDePlage.h"
#include "database/TablesBase.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/OrdresZEF_Eleve.h"

#include <QtCore/QDateTime>
#include <cstring>

THandlesTable<TNetModificationRessource> HandlesModificationRessource{};

TNetXi* TableRessourceEx(INetBaseTables& base, std::uint8_t genre) {
    if (genre >= NombreGenresRessourceEx) return nullptr;
    TNetXi* t = base.TableXi(NomTableDeCode(EGenreCodeTable::GenreRessourceEtendu, genre));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

bool RessourceExExiste(INetBaseTables& base, std::uint8_t genre, std::uint32_t numero) {
    TNetXi* t = TableRessourceEx(base, genre);
    return t != nullptr && numero != 0 && t->Handle()->XiExiste(numero);
}

TNetModificationRessource* TableModificationRessource(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetModificationRessource*>(base.TableXi(QStringLiteral("MODIFICATIONRESSOURCE")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

namespace {

// The resource is converted through the table of its extended kind; a kind above 6 cannot be.
void LireRessourceModification(TNetXi& table, const unsigned char*, unsigned char* memoire, int,
                               IResultat& resultat) {
    auto& a = *reinterpret_cast<TArticleModificationRessource*>(memoire);
    TNetXi* t = TableRessourceEx(table.Base(), a.GenreRessource);
    if (t == nullptr) {
        a.NumeroRessource = 0;
        table.ErreurDeserialisation(resultat, QStringLiteral("Ressource inexistante"));
        return;
    }
    a.NumeroRessource = t->NumeroDIdentLu(a.NumeroRessource, true, table, resultat, false, 0);
}

void EcrireRessourceModification(TNetXi& table, const unsigned char* memoire, unsigned char* fichier,
                                 std::uint32_t, IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticleModificationRessource*>(memoire);
    TNetXi* t = TableRessourceEx(table.Base(), a.GenreRessource);
    std::uint32_t ident = 0;
    if (t == nullptr)
        table.ErreurSerialisation(resultat, QStringLiteral("Ressource inexistante"));
    else
        ident = t->IdentDeNumeroAEcrire(a.NumeroRessource, true, table, resultat, false, 0);
    std::memcpy(fichier + 5, &ident, 4);
}

void DaterSemainesModification(TArticleModificationRessource& a, const TDomaine& domaine, double date) {
    for (int s = 1; s <= NombreSemainesModification; ++s)
        if (TDomaine::Contient(s, domaine)) a.DatesModification[s - 1] = date;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionModificationRessource() {
    static const auto description = [] {
        TDeclarationTable<TArticleModificationRessource> t(QStringLiteral("MODIFICATIONRESSOURCE"),
                                                           QStringLiteral("TNetModificationRessource"));
        t.Champ(QStringLiteral("GenreRessource"), &TArticleModificationRessource::GenreRessource)
            .Champ(QStringLiteral("NumeroRessource"), &TArticleModificationRessource::NumeroRessource)
            .Champ(QStringLiteral("GenreModification"), &TArticleModificationRessource::GenreModification)
            .Date(QStringLiteral("DatesModification"), &TArticleModificationRessource::DatesModification);
        t.Index(true, {t.Cle(&TArticleModificationRessource::GenreRessource),
                       t.Cle(&TArticleModificationRessource::NumeroRessource),
                       t.Cle(&TArticleModificationRessource::GenreModification)});
        t.FormatCourantCompact()
            .RegleLecture(LireRessourceModification)
            .RegleEcriture(EcrireRessourceModification);
        t.FormatAncien(QStringLiteral("TNetModificationRessourceAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 432)
            .Champ(&TArticleModificationRessource::Ident, 0)
            .Champ(&TArticleModificationRessource::GenreRessource, 4)
            .Champ(&TArticleModificationRessource::NumeroRessource, 8)
            .Champ(&TArticleModificationRessource::GenreModification, 12)
            .Champ(&TArticleModificationRessource::DatesModification, 16)
            .RegleLecture(LireRessourceModification);
        t.Verificateur<TVerificateurRessourceDeModificationRessource>();
        return t.Construire();
    }();
    return description;
}

TNetModificationRessource::TNetModificationRessource(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionModificationRessource()),
      inscription_(HandlesModificationRessource, this, slot) {}

TNetModificationRessource::~TNetModificationRessource() = default;

std::unique_ptr<TNetModificationRessource>
TNetModificationRessource::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetModificationRessource>(base, slot), version);
}

std::uint32_t TNetModificationRessource::NumeroModificationRessource(std::uint8_t genreModification,
                                                                     std::uint8_t genre,
                                                                     std::uint32_t ressource) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().GenreRessource = genre;
    Courant().NumeroRessource = ressource;
    Courant().GenreModification = genreModification;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

std::vector<std::uint32_t> TNetModificationRessource::ModificationsDeRessource(std::uint8_t genre,
                                                                               std::uint32_t ressource) {
    std::vector<std::uint32_t> liste;
    if (Handle() == nullptr) return liste;
    TArticleModificationRessource cle;
    std::memset(static_cast<void*>(&cle), 0, sizeof cle);
    cle.GenreRessource = genre;
    cle.NumeroRessource = ressource;
    TParcoursXi parcours;
    Handle()->XiParcoursDebutCle(parcours, 2, &cle);
    const void* adresse = nullptr;
    while (Handle()->XiParcoursSuivantAdresse(parcours, adresse)) {
        const auto* a = static_cast<const TArticleModificationRessource*>(adresse);
        if (a->GenreRessource != genre || a->NumeroRessource != ressource) break;
        liste.push_back(parcours.Numero);
    }
    return liste;
}

QString TNetModificationRessource::DumpModificationRessourceCourante() const {
    const TArticleModificationRessource& a = const_cast<TNetModificationRessource*>(this)->Courant();
    return QStringLiteral("ModificationRessource : N°%1; GenreRessource = '%2'; Ressource = %3;")
        .arg(Handle()->XiNumeroCourant())
        .arg(a.GenreRessource)
        .arg(a.NumeroRessource);
}

// ---- Orders ----

double MaintenantModificationRessource() {
    return DateTimeVersJours(QDateTime::currentDateTime());
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresModificationRessource() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleModificationRessource> d(ModuleModificationRessource);
        d.VerifierCreation(
            [](TNetTableEntite<TArticleModificationRessource>& t, const TArticleModificationRessource& a) {
                if (!RessourceExExiste(t.Base(), a.GenreRessource, a.NumeroRessource))
                    DeclencherErreurParCode(CodeRessourceExInexistante, std::int32_t(a.NumeroRessource));
                auto& table = static_cast<TNetModificationRessource&>(t);
                if (const std::uint32_t n = table.NumeroModificationRessource(
                        a.GenreModification, a.GenreRessource, a.NumeroRessource);
                    n != 0)
                    DeclencherErreurParCode(CodeArticleExistant, std::int32_t(table.Article(n).Ident));
            });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticleModificationRessource> OrdresModificationRessource(TNetModificationRessource& table) {
    return TOrdresTable<TArticleModificationRessource>(table, ReglesOrdresModificationRessource());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerModificationRessource(TNetModificationRessource& table, std::uint8_t genre, std::uint32_t ressource,
                                std::uint8_t genreModification, const TDomaine& domaine, double date,
                                std::uint8_t mode) {
    TArticleModificationRessource a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.GenreRessource = genre;
    a.NumeroRessource = ressource;
    a.GenreModification = genreModification;
    DaterSemainesModification(a, domaine, date);
    return OrdresModificationRessource(table).CreerSurModele(a, mode);
}

TOrdreModifierDatesModificationModificationRessource::TOrdreModifierDatesModificationModificationRessource(
    TNetModificationRessource& table, const TDomaine& domaine, double date, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), domaine_(domaine), date_(date) {}

IResultat TOrdreModifierDatesModificationModificationRessource::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeModificationImpossible, std::int32_t(n), [this, n]() -> IResultat {
        LireArticleCible();
        if (GetMode() == ModeVerifier) return {};
        TArticleModificationRessource a = table_.Courant();
        DaterSemainesModification(a, domaine_, date_);
        if (EstEchec(table_.ModifierArticle(n, a)))
            DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(n));
        return {};
    });
}

TOrdreModifierDatesModificationTableauModificationsRessource::
    TOrdreModifierDatesModificationTableauModificationsRessource(TNetModificationRessource& table,
                                                                 TArrayOfNumero* numeros,
                                                                 const TDomaine& domaine, double date,
                                                                 std::uint8_t mode)
    : TOrdreTableauUnitaire(
          numeros, table, ModuleModificationRessource, CodeModificationImpossible,
          [&table, domaine, date](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreModifierDatesModificationModificationRessource>(table, domaine,
                                                                                            date, m);
          },
          mode) {}

bool MarquerModificationRessource(TNetModificationRessource& table, std::uint8_t genre,
                                  std::uint32_t ressource, std::uint8_t genres, TArrayOfNumero* tableau,
                                  const TDomaine& domaine, double date) {
    bool reussi = true;
    TArrayOfNumero local(false, false);
    TArrayOfNumero& existants = tableau != nullptr ? *tableau : local;
    for (std::uint8_t genreModification = 0; genreModification < 8; ++genreModification) {
        if ((genres & (1u << genreModification)) == 0) continue;
        const std::uint32_t n = table.NumeroModificationRessource(genreModification, genre, ressource);
        if (n == 0) {
            const IResultat r = OrdreCreerModificationRessource(table, genre, ressource, genreModification,
                                                                domaine, date, ModeFaire)
                                    ->Executer();
            reussi = reussi && !EstEchec(r);
        } else {
            existants.Ajouter(n);
        }
    }
    if (tableau == nullptr && local.Nombre() > 0) {
        TOrdreModifierDatesModificationTableauModificationsRessource ordre(table, &local, domaine, date,
                                                                           ModeFaire);
        reussi = !EstEchec(ordre.Executer()) && reussi;
    }
    return reussi;
}

bool MarquerModificationRessourcesDuCours(TNetModificationRessource& table, std::uint32_t cours,
                                          std::uint8_t genres, const TDomaine& domaine, double date) {
    if (table.Base().NumeroSlot() != NumeroBaseCourante()) return false;
    bool reussi = true;
    TArrayOfNumero existants(false, false);
    ParcourirRessourcesDuCours(
        cours,
        [&](TVisiteRessourceDuCours& visite) {
            reussi = MarquerModificationRessource(table, std::uint8_t(visite.GenreRessource),
                                                  visite.Composante, genres, &existants, domaine, date) &&
                     reussi;
            return false;
        },
        nullptr, TOptionsParcoursRelations{}, domaine);
    if (existants.Nombre() > 0) {
        TOrdreModifierDatesModificationTableauModificationsRessource ordre(table, &existants, domaine, date,
                                                                           ModeFaire);
        reussi = !EstEchec(ordre.Executer()) && reussi;
    }
    return reussi;
}

// ---- Check of a base ----

IResultat TVerificateurRessourceDeModificationRessource::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetModificationRessource&>(*Table());
    const TArticleModificationRessource& a = t.Courant();
    if (RessourceExExiste(t.Base(), a.GenreRessource, a.NumeroRessource)) return {};
    return std::make_shared<TErreur>(
        QStringLiteral("NumeroRessource incorrect pour la ModificationRessource ") +
        t.DumpModificationRessourceCourante());
}

IResultat
TVerificateurRessourceDeModificationRessource::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetModificationRessource&>(*Table());
    options.Continuer = false;
    const QString trace = QStringLiteral("modificationRessource ModificationRessource : N°%1;")
                              .arg(t.Handle()->XiNumeroCourant());
    return RapportSuppressionInvalide(
        trace, [&] { return OrdresModificationRessource(t).Supprimer(ModeFaire)->Executer(); });
}

// ---- Registration ----

namespace {

IResultat SupprimerModificationsDeRessource(INetBaseTables& base, std::uint8_t genre, std::uint32_t ressource,
                                            std::uint8_t mode) {
    TNetModificationRessource* t = TableModificationRessource(base);
    if (t == nullptr) return {};
    TArrayOfNumero numeros(false, false);
    for (const std::uint32_t n : t->ModificationsDeRessource(genre, ressource))
        numeros.Ajouter(n);
    if (numeros.Nombre() == 0) return {};
    return OrdresModificationRessource(*t).SupprimerTableau(&numeros, mode)->Executer();
}

} // namespace

void EnregistrerModificationsRessource() {
    EnregistrerCreationTable(
        QStringLiteral("MODIFICATIONRESSOURCE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetModificationRessource::CreerTable(t, v, slot));
        });
    // A deleted resource takes its records; the students through their own hook, run in their order.
    for (std::uint8_t genre = 0; genre < NombreGenresRessourceEx; ++genre) {
        if (genre == GenreRessourceExEleve) continue;
        EnregistrerRegleDependants(
            NomTableDeCode(EGenreCodeTable::GenreRessourceEtendu, genre),
            RegleDependants(
                QStringLiteral("MODIFICATIONRESSOURCE.NumeroRessource"), EActionDependants::Supprimer, 0,
                [genre](const TSuppressionReferencee& s) {
                    TNetModificationRessource* t = TableModificationRessource(s.Base);
                    return t != nullptr ? t->ModificationsDeRessource(genre, s.Numero)
                                        : std::vector<std::uint32_t>{};
                },
                [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                    TNetModificationRessource* t = TableModificationRessource(s.Base);
                    if (t == nullptr) return {};
                    return OrdresModificationRessource(*t).SupprimerTableau(&numeros, s.Mode)->Executer();
                }));
    }
    TDependantsEleve eleves;
    eleves.SupprimerModificationsRessource = [](TNetEleve& t, std::uint32_t eleve, std::uint8_t mode) {
        return SupprimerModificationsDeRessource(t.Base(), GenreRessourceExEleve, eleve, mode);
    };
    EnregistrerDependantsEleve(eleves);
    // A teacher (bit 27 of the teacher usage) or a class (bit 19 of the class usage) with resource
    // modifications is in use: the first record of its range of the index by resource answers.
    const auto aDesModifications = [](INetBaseTables& base, TypeGenreRessource g, std::uint32_t ressource) {
        const TNetModificationRessource* modifications = TableModificationRessource(base);
        const auto genre = std::uint8_t(g);
        TArticleModificationRessource cle{};
        cle.GenreRessource = genre;
        cle.NumeroRessource = ressource;
        return modifications != nullptr &&
               PlageNonVide(*modifications, 2, cle, [genre, ressource](const TArticleModificationRessource& a) {
                   return a.GenreRessource == genre && a.NumeroRessource == ressource;
               });
    };
    TestsUtilisationProfesseur()[27] = [aDesModifications](TNetProfesseur& t, std::uint32_t professeur) {
        return aDesModifications(t.Base(), TypeGenreRessource::Professeur, professeur);
    };
    ServicesParcoursClasses().Utilisations[19] = [aDesModifications](INetBaseTables& base, std::uint32_t classe) {
        return aDesModifications(base, TypeGenreRessource::Classe, classe);
    };
    EnregistrerLecteurReferences(QStringLiteral("MODIFICATIONRESSOURCE"), [](INetBaseTables&,
                                                                             const void* article) {
        TArticleModificationRessource a;
        std::memcpy(static_cast<void*>(&a), article, sizeof a);
        const QString table = a.GenreRessource < NombreGenresRessourceEx
                                  ? NomTableDeCode(EGenreCodeTable::GenreRessourceEtendu, a.GenreRessource)
                                  : QString();
        return std::vector<TReferenceLue>{{QStringLiteral("NumeroRessource"), table, a.NumeroRessource}};
    });
}
