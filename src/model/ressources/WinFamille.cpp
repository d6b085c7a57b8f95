#include "model/ressources/WinFamille.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "database/Verificateurs.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/AccesEleves.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/ressources/OrdresZEF_Famille.h"

#include <cstring>
#include <functional>

THandlesTable<TNetFamille> HandlesFamille{};
THandlesTable<TNetSousFamille> HandlesSousFamille{};
THandlesTable<TNetRelationFamille> HandlesRelationFamille{};

QString TexteGenreFamille(std::uint8_t genre) {
    static const char* const textes[] = {"FamAucun",  "FamMatiere", "FamProfesseur", "FamGroupe",
                                         "FamClasse", "FamSalle",   "FamCours",      "FamEleve"};
    return genre < std::size(textes) ? QString::fromLatin1(textes[genre]) : QStringLiteral("??");
}

bool GenreFamilleConserve(std::uint8_t genre) {
    return genre >= FamMatiere && genre <= FamEleve && genre != FamCours;
}

TNetXi* TableElementsDeGenreFamille(INetBaseTables& base, std::uint8_t genre) {
    const QString nom = NomTableDeCode(EGenreCodeTable::Familles, genre);
    if (nom.isEmpty()) return nullptr;
    TNetXi* t = base.TableXi(nom);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetFamille* TableFamille(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetFamille*>(base.TableXi(QStringLiteral("FAMILLE")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetSousFamille* TableSousFamille(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetSousFamille*>(base.TableXi(QStringLiteral("SOUSFAMILLE")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetRelationFamille* TableRelationFamille(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetRelationFamille*>(base.TableXi(QStringLiteral("RELATIONFAMILLE")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

namespace {

// The records of index `index` from key `cle` on, while `garder` accepts them.
template <class R>
std::vector<std::uint32_t> BalayerFamille(TXi& xi, int index, const R& cle,
                                          const std::function<bool(const R&)>& garder) {
    std::vector<std::uint32_t> liste;
    TParcoursXi parcours;
    xi.XiParcoursDebutCle(parcours, index, &cle);
    const void* adresse = nullptr;
    while (xi.XiParcoursSuivantAdresse(parcours, adresse)) {
        R a;
        std::memcpy(static_cast<void*>(&a), adresse, sizeof a);
        if (!garder(a)) break;
        liste.push_back(parcours.Numero);
    }
    return liste;
}

// Whether the element belongs to some family of that kind: its range of the index by element is read
// until the first membership of the kind.
bool ElementDansFamilleDeGenre(INetBaseTables& base, std::uint8_t genre, std::uint32_t element) {
    TNetRelationFamille* relations = TableRelationFamille(base);
    TNetFamille* familles = TableFamille(base);
    if (relations == nullptr || relations->Handle() == nullptr || familles == nullptr) return false;
    TArticleRelationFamille cle{};
    cle.Element = element;
    TParcoursXi parcours;
    relations->Handle()->XiParcoursDebutCle(parcours, 3, &cle);
    for (const void* adresse = nullptr; relations->Handle()->XiParcoursSuivantAdresse(parcours, adresse);) {
        const auto& r = *static_cast<const TArticleRelationFamille*>(adresse);
        if (r.Element != element) break;
        if ((familles->GenreDeFamille(r.Famille) & 0x7F) == (genre & 0x7F)) return true;
    }
    return false;
}

template <class R> R ArticleFamilleVide() {
    R a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    return a;
}

// A member is converted through the table of its family's kind; a family of no kind leaves it 0.
void LireElementFamille(TNetXi& table, const unsigned char*, unsigned char* memoire, int,
                        IResultat& resultat) {
    auto& a = *reinterpret_cast<TArticleRelationFamille*>(memoire);
    TNetFamille* familles = TableFamille(table.Base());
    const std::uint8_t genre = familles != nullptr ? familles->GenreDeFamille(a.Famille) : FamAucun;
    TNetXi* elements = TableElementsDeGenreFamille(table.Base(), genre);
    if (elements == nullptr) {
        a.Element = 0;
        table.ErreurDeserialisation(resultat, QStringLiteral("Element famille référencé inexistant"));
        return;
    }
    a.Element = elements->NumeroDIdentLu(a.Element, true, table, resultat, false, 0);
}

void EcrireElementFamille(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                          IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticleRelationFamille*>(memoire);
    TNetFamille* familles = TableFamille(table.Base());
    const std::uint8_t genre = familles != nullptr ? familles->GenreDeFamille(a.Famille) : FamAucun;
    TNetXi* elements = TableElementsDeGenreFamille(table.Base(), genre);
    std::uint32_t ident = 0;
    if (elements == nullptr)
        table.ErreurSerialisation(resultat, QStringLiteral("Element famille référencé inexistant"));
    else
        ident = elements->IdentDeNumeroAEcrire(a.Element, true, table, resultat, false, 0);
    std::memcpy(fichier + 4, &ident, 4);
}

} // namespace

// ---- FAMILLE ----

std::shared_ptr<const TDescriptionTable> DescriptionFamille() {
    static const auto description = [] {
        TDeclarationTable<TArticleFamille> t(QStringLiteral("FAMILLE"), QStringLiteral("TNetFamille"));
        t.Champ(QStringLiteral("Nom"), &TArticleFamille::Nom)
            .Champ(QStringLiteral("GenreFamille"), &TArticleFamille::GenreFamille);
        t.Index(true, {t.Cle(&TArticleFamille::GenreFamille),
                       t.Cle(&TArticleFamille::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte<30>))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetFamilleAvant1300"), VersionInferieureA(13, 0, 0, 0, 1), 16)
            .Champ(&TArticleFamille::Ident, 0)
            .ChaineAnsi(&TArticleFamille::Nom, 4, 9)
            .Champ(&TArticleFamille::GenreFamille, 14);
        t.FormatAncien(QStringLiteral("TNetFamilleAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 36)
            .Champ(&TArticleFamille::Ident, 0)
            .ChaineAnsi(&TArticleFamille::Nom, 4, 30)
            .Champ(&TArticleFamille::GenreFamille, 35);
        t.Verificateur<TVerificateurGenreFamille>();
        return t.Construire();
    }();
    return description;
}

TNetFamille::TNetFamille(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionFamille()), inscription_(HandlesFamille, this, slot) {}

TNetFamille::~TNetFamille() = default;

std::unique_ptr<TNetFamille> TNetFamille::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                     int slot) {
    return PreparerTable(std::make_unique<TNetFamille>(base, slot), version);
}

bool TNetFamille::FamilleExiste(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

std::uint32_t TNetFamille::NumeroFamilleParGenreEtNom(std::uint8_t genre, const QString& nom) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().GenreFamille = genre;
    Courant().Nom = nom.left(30);
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

std::uint8_t TNetFamille::GenreDeFamille(std::uint32_t numero) const {
    TArticleFamille a;
    return Handle() != nullptr && numero != 0 && LireArticle(numero, a) ? a.GenreFamille : FamAucun;
}

QString TNetFamille::NomDeFamille(std::uint32_t numero) const {
    TArticleFamille a;
    return Handle() != nullptr && numero != 0 && LireArticle(numero, a) ? a.Nom.VersChaine() : QString();
}

std::vector<std::pair<QString, std::uint32_t>> TNetFamille::FamillesDeGenre(std::uint8_t genre) {
    std::vector<std::pair<QString, std::uint32_t>> liste;
    if (Handle() == nullptr) return liste;
    auto cle = ArticleFamilleVide<TArticleFamille>();
    cle.GenreFamille = genre;
    for (const std::uint32_t n : BalayerFamille<TArticleFamille>(
             *Handle(), 2, cle, [genre](const TArticleFamille& a) { return a.GenreFamille == genre; }))
        liste.emplace_back(NomDeFamille(n), n);
    return liste;
}

QString TNetFamille::DumpFamilleCourante(std::uint8_t champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Famille"), indentation);
    const TArticleFamille a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Nom = '%1';").arg(a.Nom.VersChaine());
        if (champs & 8u) s += QStringLiteral(" GenreFamille = %1;").arg(TexteGenreFamille(a.GenreFamille));
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetFamille::DumpFamille(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                                 int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Famille"), suffixe, indentation,
                               [&] { return DumpFamilleCourante(champs, suffixe, indentation); });
}

// ---- SOUSFAMILLE ----

std::shared_ptr<const TDescriptionTable> DescriptionSousFamille() {
    static const auto description = [] {
        TDeclarationTable<TArticleSousFamille> t(QStringLiteral("SOUSFAMILLE"),
                                                 QStringLiteral("TNetSousFamille"));
        t.Champ(QStringLiteral("Nom"), &TArticleSousFamille::Nom)
            .Reference(QStringLiteral("Famille"), &TArticleSousFamille::Famille, QStringLiteral("FAMILLE"),
                       {true, false, 0});
        t.Index(true,
                {t.Cle(&TArticleSousFamille::Famille),
                 t.Cle(&TArticleSousFamille::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte<30>))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetSousFamilleAvant1300"), VersionInferieureA(13, 0, 0, 0, 1), 20)
            .Champ(&TArticleSousFamille::Ident, 0)
            .ChaineAnsi(&TArticleSousFamille::Nom, 4, 11)
            .Champ(&TArticleSousFamille::Famille, 16);
        t.FormatAncien(QStringLiteral("TNetSousFamilleAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 40)
            .Champ(&TArticleSousFamille::Ident, 0)
            .ChaineAnsi(&TArticleSousFamille::Nom, 4, 30)
            .Champ(&TArticleSousFamille::Famille, 36);
        t.Verificateur<TVerificateurFamilleDeSousFamille>();
        return t.Construire();
    }();
    return description;
}

TNetSousFamille::TNetSousFamille(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionSousFamille()), inscription_(HandlesSousFamille, this, slot) {}

TNetSousFamille::~TNetSousFamille() = default;

std::unique_ptr<TNetSousFamille> TNetSousFamille::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    return PreparerTable(std::make_unique<TNetSousFamille>(base, slot), version);
}

bool TNetSousFamille::SousFamilleExiste(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

std::uint32_t TNetSousFamille::NumeroSousFamilleParFamilleEtNom(std::uint32_t famille, const QString& nom) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().Famille = famille;
    Courant().Nom = nom.left(30);
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetSousFamille::FamilleDeSousFamille(std::uint32_t numero) const {
    TArticleSousFamille a;
    return Handle() != nullptr && numero != 0 && LireArticle(numero, a) ? a.Famille : 0;
}

QString TNetSousFamille::NomDeSousFamille(std::uint32_t numero) const {
    TArticleSousFamille a;
    return Handle() != nullptr && numero != 0 && LireArticle(numero, a) ? a.Nom.VersChaine() : QString();
}

std::vector<std::uint32_t> TNetSousFamille::SousFamillesDeFamille(std::uint32_t famille) {
    if (Handle() == nullptr) return {};
    auto cle = ArticleFamilleVide<TArticleSousFamille>();
    cle.Famille = famille;
    return BalayerFamille<TArticleSousFamille>(
        *Handle(), 2, cle, [famille](const TArticleSousFamille& a) { return a.Famille == famille; });
}

QString TNetSousFamille::DumpSousFamilleCourante(std::uint8_t champs, const QString& suffixe,
                                                 int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("SousFamille"), indentation);
    const TArticleSousFamille a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Nom = '%1';").arg(a.Nom.VersChaine());
        if (champs & 8u) s += QStringLiteral(" Famille = %1;").arg(a.Famille);
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

// ---- RELATIONFAMILLE ----

std::shared_ptr<const TDescriptionTable> DescriptionRelationFamille() {
    static const auto description = [] {
        TDeclarationTable<TArticleRelationFamille> t(QStringLiteral("RELATIONFAMILLE"),
                                                     QStringLiteral("TNetRelationFamille"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Champ(QStringLiteral("Element"), &TArticleRelationFamille::Element)
            .Reference(QStringLiteral("Famille"), &TArticleRelationFamille::Famille,
                       QStringLiteral("FAMILLE"), obligatoire)
            .Reference(QStringLiteral("SousFamille"), &TArticleRelationFamille::SousFamille,
                       QStringLiteral("SOUSFAMILLE"), obligatoire);
        const auto famille = t.Cle(&TArticleRelationFamille::Famille);
        const auto element = t.Cle(&TArticleRelationFamille::Element);
        t.Index(true, {famille, element});
        t.Index(false, {element, famille});
        t.FormatCourantCompact().RegleLecture(LireElementFamille).RegleEcriture(EcrireElementFamille);
        t.FormatAncien(QStringLiteral("TNetRelationFamilleAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       16)
            .Champ(&TArticleRelationFamille::Ident, 0)
            .Champ(&TArticleRelationFamille::Element, 4)
            .Champ(&TArticleRelationFamille::Famille, 8)
            .Champ(&TArticleRelationFamille::SousFamille, 12)
            .RegleLecture(LireElementFamille);
        return t.Construire();
    }();
    return description;
}

TNetRelationFamille::TNetRelationFamille(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationFamille()), inscription_(HandlesRelationFamille, this, slot) {}

TNetRelationFamille::~TNetRelationFamille() = default;

std::unique_ptr<TNetRelationFamille> TNetRelationFamille::CreerTable(INetBaseTables& base,
                                                                     const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationFamille>(base, slot), version);
}

std::uint32_t TNetRelationFamille::NumeroRelationFamille(std::uint32_t famille, std::uint32_t element) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().Famille = famille;
    Courant().Element = element;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

std::vector<std::uint32_t> TNetRelationFamille::RelationsDeFamille(std::uint32_t famille) {
    if (Handle() == nullptr) return {};
    auto cle = ArticleFamilleVide<TArticleRelationFamille>();
    cle.Famille = famille;
    return BalayerFamille<TArticleRelationFamille>(
        *Handle(), 2, cle, [famille](const TArticleRelationFamille& a) { return a.Famille == famille; });
}

std::vector<std::uint32_t> TNetRelationFamille::RelationsDeSousFamille(std::uint32_t sousFamille) {
    TNetSousFamille* sousFamilles = TableSousFamille(Base());
    if (sousFamilles == nullptr) return {};
    std::vector<std::uint32_t> liste;
    TArticleRelationFamille a;
    for (const std::uint32_t n : RelationsDeFamille(sousFamilles->FamilleDeSousFamille(sousFamille)))
        if (LireArticle(n, a) && a.SousFamille == sousFamille) liste.push_back(n);
    return liste;
}

std::vector<std::uint32_t> TNetRelationFamille::RelationsDElementDeGenre(std::uint8_t genre,
                                                                         std::uint32_t element) {
    TNetFamille* familles = TableFamille(Base());
    if (Handle() == nullptr || familles == nullptr) return {};
    auto cle = ArticleFamilleVide<TArticleRelationFamille>();
    cle.Element = element;
    std::vector<std::uint32_t> liste;
    TArticleRelationFamille a;
    for (const std::uint32_t n : BalayerFamille<TArticleRelationFamille>(
             *Handle(), 3, cle, [element](const TArticleRelationFamille& r) { return r.Element == element; }))
        if (LireArticle(n, a) && (familles->GenreDeFamille(a.Famille) & 0x7F) == (genre & 0x7F))
            liste.push_back(n);
    return liste;
}

// ---- Checks when a base opens ----

IResultat TVerificateurGenreFamille::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetFamille&>(*Table());
    if (GenreFamilleConserve(t.Courant().GenreFamille)) return {};
    return std::make_shared<TErreur>(QStringLiteral("GenreFamille incorrect pour le Famille ") +
                                     t.DumpFamilleCourante(1, {}, 0));
}

IResultat TVerificateurGenreFamille::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetFamille&>(*Table());
    options.Continuer = false;
    const QString trace = t.DumpFamilleCourante(1, {}, 0);
    return RapportSuppressionInvalide(trace,
                                      [&] { return OrdresFamille(t).Supprimer(ModeFaire)->Executer(); });
}

IResultat TVerificateurFamilleDeSousFamille::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetSousFamille&>(*Table());
    if (ArticleVivant(t.Base(), QStringLiteral("FAMILLE"), t.Courant().Famille)) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroFamille incorrect pour le SousFamille ") +
                                     t.DumpSousFamilleCourante(1, {}, 0));
}

IResultat TVerificateurFamilleDeSousFamille::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetSousFamille&>(*Table());
    options.Continuer = false;
    const QString trace = t.DumpSousFamilleCourante(1, {}, 0);
    return RapportSuppressionInvalide(trace,
                                      [&] { return OrdresSousFamille(t).Supprimer(ModeFaire)->Executer(); });
}

// ---- Registration ----

namespace {

IResultat SupprimerRelationsFamilleListees(INetBaseTables& base, const std::vector<std::uint32_t>& numeros,
                                           std::uint8_t mode) {
    TNetRelationFamille* relations = TableRelationFamille(base);
    if (relations == nullptr || numeros.empty()) return {};
    TArrayOfNumero tableau(false, false);
    for (const std::uint32_t n : numeros)
        tableau.Ajouter(n);
    return OrdresRelationFamille(*relations).SupprimerTableau(&tableau, mode)->Executer();
}

// A deleted element of that kind takes its memberships with it.
TRegleDependants RegleElementDeFamille(std::uint8_t genre) {
    return RegleDependants(
        QStringLiteral("RELATIONFAMILLE.Element"), EActionDependants::Supprimer, 0,
        [genre](const TSuppressionReferencee& s) {
            TNetRelationFamille* relations = TableRelationFamille(s.Base);
            return relations != nullptr ? relations->RelationsDElementDeGenre(genre, s.Numero)
                                        : std::vector<std::uint32_t>{};
        },
        [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
            TNetRelationFamille* relations = TableRelationFamille(s.Base);
            if (relations == nullptr) return {};
            return OrdresRelationFamille(*relations).SupprimerTableau(&numeros, s.Mode)->Executer();
        });
}

} // namespace

void EnregistrerFamilles() {
    EnregistrerCreationTable(
        QStringLiteral("FAMILLE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetFamille::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("SOUSFAMILLE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetSousFamille::CreerTable(t, v, slot));
        });
    EnregistrerCreationTable(
        QStringLiteral("RELATIONFAMILLE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRelationFamille::CreerTable(t, v, slot));
        });
    // A family takes its sub-families (and through them their memberships), then its other memberships.
    EnregistrerRegleDependants(
        QStringLiteral("FAMILLE"),
        RegleChampReference<TArticleSousFamille>(
            QStringLiteral("SOUSFAMILLE"), &TArticleSousFamille::Famille,
            [](TNetTableEntite<TArticleSousFamille>&) { return ReglesOrdresSousFamille(); },
            EActionDependants::Supprimer, 0));
    EnregistrerRegleDependants(
        QStringLiteral("FAMILLE"),
        RegleChampReference<TArticleRelationFamille>(
            QStringLiteral("RELATIONFAMILLE"), &TArticleRelationFamille::Famille,
            [](TNetTableEntite<TArticleRelationFamille>&) { return ReglesOrdresRelationFamille(); },
            EActionDependants::Supprimer, 1));
    EnregistrerRegleDependants(
        QStringLiteral("SOUSFAMILLE"),
        RegleChampReference<TArticleRelationFamille>(
            QStringLiteral("RELATIONFAMILLE"), &TArticleRelationFamille::SousFamille,
            [](TNetTableEntite<TArticleRelationFamille>&) { return ReglesOrdresRelationFamille(); },
            EActionDependants::Supprimer, 0));
    // The elements of every kind kept take their memberships; the students through their own hook, which
    // their deletion runs in its order.
    for (const std::uint8_t genre : {FamMatiere, FamProfesseur, FamGroupe, FamClasse, FamSalle})
        EnregistrerRegleDependants(NomTableDeCode(EGenreCodeTable::Familles, genre),
                                   RegleElementDeFamille(genre));
    // A teacher in a family of teachers is in use (bit 11 of the teacher usage).
    TestsUtilisationProfesseur()[11] = [](TNetProfesseur& t, std::uint32_t professeur) {
        return ElementDansFamilleDeGenre(t.Base(), FamProfesseur, professeur);
    };
    TDependantsEleve eleves;
    eleves.SupprimerRelationsFamille = [](TNetEleve& t, std::uint32_t eleve, std::uint8_t mode) -> IResultat {
        TNetRelationFamille* relations = TableRelationFamille(t.Base());
        if (relations == nullptr) return {};
        return SupprimerRelationsFamilleListees(t.Base(),
                                                relations->RelationsDElementDeGenre(FamEleve, eleve), mode);
    };
    EnregistrerDependantsEleve(eleves);
    ServicesAccesEleves().AFamille = [](std::uint32_t eleve) {
        TNetRelationFamille* relations = TableDeSlot(HandlesRelationFamille, NumeroBaseCourante());
        if (relations != nullptr && relations->Handle() == nullptr) relations = nullptr;
        return relations != nullptr && !relations->RelationsDElementDeGenre(FamEleve, eleve).empty();
    };
    // The member is a reference whose table the family's kind names.
    EnregistrerLecteurReferences(
        QStringLiteral("RELATIONFAMILLE"), [](INetBaseTables& base, const void* article) {
            TArticleRelationFamille a;
            std::memcpy(&a, article, sizeof a);
            TNetFamille* familles = TableFamille(base);
            const std::uint8_t genre = familles != nullptr ? familles->GenreDeFamille(a.Famille) : FamAucun;
            return std::vector<TReferenceLue>{
                {QStringLiteral("Element"), NomTableDeCode(EGenreCodeTable::Familles, genre), a.Element}};
        });
}
