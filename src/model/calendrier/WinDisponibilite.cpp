#include "model/calendrier/WinDisponibilite.h"

#include "core/Comparaisons.h"
#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/NumerosDePlage.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/cours/WinCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QtEndian>
#include <algorithm>
#include <cstring>

THandlesTable<TNetDisponibilite> HandlesDisponibilite{};

namespace {

QString TexteArticleDispoInexistant() {
    return QStringLiteral("ArticleDispo référencé inexistant");
}

TNetXi* TableDeGenreArticleDispo(INetBaseTables& base, TypeGenreArticleDispo genre) {
    const QString nom = NomTableDeGenreArticleDispo(genre);
    return nom.isEmpty() ? nullptr : base.TableXi(nom);
}

// The record's Ident at `decalage` of the file record becomes the record number of its kind's table.
TRegleLecture RegleLectureDisponibilite(std::uint32_t decalage) {
    return [decalage](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                      IResultat& resultat) {
        auto& a = *reinterpret_cast<TArticleDisponibilite*>(memoire);
        const std::uint32_t ident = qFromLittleEndian<std::uint32_t>(fichier + decalage);
        a.NumeroArticle = 0;
        if (std::uint8_t(a.GenreArticle) > GenreArticleDispoMax) {
            table.ErreurDeserialisation(resultat, TexteArticleDispoInexistant());
            return;
        }
        TNetXi* articles = TableDeGenreArticleDispo(table.Base(), a.GenreArticle);
        // A base without that table cannot resolve it; the reference reads 0.
        if (articles == nullptr) return;
        std::uint32_t numero = 0;
        if (ident != 0 && articles->NumeroDIdent(ident, numero))
            a.NumeroArticle = numero;
        else
            table.ErreurDeserialisation(resultat, TexteArticleDispoInexistant());
    };
}

void RegleEcritureDisponibilite(TNetXi& table, const unsigned char* memoire, unsigned char* fichier,
                                std::uint32_t, IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticleDisponibilite*>(memoire);
    std::uint32_t ident = 0;
    TNetXi* articles = std::uint8_t(a.GenreArticle) > GenreArticleDispoMax
                           ? nullptr
                           : TableDeGenreArticleDispo(table.Base(), a.GenreArticle);
    if (articles == nullptr || a.NumeroArticle == 0 || !articles->IdentDeNumero(a.NumeroArticle, ident))
        table.ErreurSerialisation(resultat, TexteArticleDispoInexistant());
    qToLittleEndian(ident, fichier + 5);
}

bool DomaineDispoVide(const TDomaine& d) {
    return (MotDomaine(d) & MotMasqueDomaine) == 0;
}

// The checks shared by creation and changes: `code` refuses.
void VerifierPlacesEtSemainesDisponibilite(const TNetDisponibilite& t, const TArticleDisponibilite& a,
                                           std::int32_t code, std::int32_t num) {
    const std::uint32_t places = t.NombrePlaces();
    if (a.PlaceDebut > a.PlaceFin || a.PlaceFin >= places) DeclencherErreurParCode(code, num);
    if (DomaineDispoVide(a.DomaineDisponibilite)) DeclencherErreurParCode(code, num);
}

} // namespace

// ---- Kinds ----

QString NomTableDeGenreArticleDispo(TypeGenreArticleDispo genre) {
    switch (genre) {
    case TypeGenreArticleDispo::GA_Professeur:
        return QStringLiteral("PROFESSEUR");
    case TypeGenreArticleDispo::GA_Classe:
        return QStringLiteral("CLASSE");
    case TypeGenreArticleDispo::GA_Salle:
        return QStringLiteral("SALLE");
    case TypeGenreArticleDispo::GA_Cours:
        return QStringLiteral("COURS");
    }
    return {};
}

TypeGenreArticleDispo GenreArticleDeGenreRessource(TypeGenreRessource genre) {
    switch (genre) {
    case TypeGenreRessource::Classe:
        return TypeGenreArticleDispo::GA_Classe;
    case TypeGenreRessource::Salle:
        return TypeGenreArticleDispo::GA_Salle;
    default:
        return TypeGenreArticleDispo::GA_Professeur;
    }
}

TypeGenreRessource GenreRessourceDeGenreArticle(TypeGenreArticleDispo genre) {
    switch (genre) {
    case TypeGenreArticleDispo::GA_Classe:
        return TypeGenreRessource::Classe;
    case TypeGenreArticleDispo::GA_Salle:
        return TypeGenreRessource::Salle;
    default:
        return TypeGenreRessource::Professeur;
    }
}

QString TexteGenreArticleDispo(TypeGenreArticleDispo genre) {
    static const char* const noms[] = {"GA_Professeur", "GA_Classe", "GA_Salle", "GA_Cours"};
    const auto i = std::size_t(genre);
    return i < std::size(noms) ? QString::fromLatin1(noms[i]) : QString();
}

QString TexteGenreDisponibilite(TypeGenreDisponibilite genre) {
    static const char* const noms[] = {"GD_Voeu", "GD_IndisponibiliteSouple", "GD_IndisponibiliteDure"};
    const auto i = std::size_t(genre);
    return i < std::size(noms) ? QString::fromLatin1(noms[i]) : QString();
}

TPorteurDisponibilites RessourcePorteuseDeDisponibilites(INetBaseTables& base, TypeGenreRessource genre,
                                                         std::uint32_t numero) {
    TPorteurDisponibilites p;
    switch (genre) {
    case TypeGenreRessource::Groupe:
        return p;
    case TypeGenreRessource::PartieDivision: {
        TNetPartieDeClasse* parties = TablePartieDeClasse(base);
        if (parties == nullptr || parties->Handle() == nullptr) return p;
        const std::uint32_t classe = parties->ClasseDePartieDeClasse(numero);
        if (classe == 0) return p;
        return {true, TypeGenreArticleDispo::GA_Classe, classe};
    }
    case TypeGenreRessource::Salle: {
        std::uint32_t salle = numero;
        if (TNetRelationSalles* relations = TableRelationSalles(base);
            relations != nullptr && relations->Handle() != nullptr)
            if (const std::uint32_t racine = relations->GroupeDeSallesRacineDe(numero); racine != 0)
                salle = racine;
        p = {true, TypeGenreArticleDispo::GA_Salle, salle};
        break;
    }
    default:
        p = {true, GenreArticleDeGenreRessource(genre), numero};
        break;
    }
    TNetXi* t = TableDeGenreArticleDispo(base, p.Genre);
    p.Ok = t != nullptr && t->Handle() != nullptr && t->Handle()->XiExiste(p.Numero);
    return p;
}

// ---- Layout ----

std::shared_ptr<const TDescriptionTable> DescriptionDisponibilite() {
    static const auto description = [] {
        TDeclarationTable<TArticleDisponibilite> t(QStringLiteral("DISPONIBILITE"),
                                                   QStringLiteral("TNetDisponibilite"));
        t.Champ(QStringLiteral("GenreArticle"), &TArticleDisponibilite::GenreArticle)
            .Champ(QStringLiteral("NumeroArticle"), &TArticleDisponibilite::NumeroArticle)
            .Champ(QStringLiteral("PlaceDebut"), &TArticleDisponibilite::PlaceDebut)
            .Champ(QStringLiteral("PlaceFin"), &TArticleDisponibilite::PlaceFin)
            .Champ(QStringLiteral("GenreDisponibilite"), &TArticleDisponibilite::GenreDisponibilite)
            .Champ(QStringLiteral("DomaineDisponibilite"), &TArticleDisponibilite::DomaineDisponibilite);
        t.Index(false, {t.Cle(&TArticleDisponibilite::GenreArticle, ComparerByte),
                        t.Cle(&TArticleDisponibilite::NumeroArticle, ComparerCardinal),
                        t.Cle(&TArticleDisponibilite::GenreDisponibilite, ComparerByte)});
        t.Verificateur<TVerificateurGenreArticleDeDisponibilite>()
            .Verificateur<TVerificateurGenreDisponibiliteDeDisponibilite>()
            .Verificateur<TVerificateurArticleDeDisponibilite>()
            .Verificateur<TVerificateurPlaceDebutDeDisponibilite>()
            .Verificateur<TVerificateurPlaceFinDeDisponibilite>()
            .Verificateur<TVerificateurPlacesDebutEtFinDeDisponibilite>()
            .Verificateur<TVerificateurDomaineDisponibilite>()
            .Verificateur<TVerificateurDoublonDisponibilite>()
            .Verificateur<TVerificateurDisponibiliteCoursFils>();
        t.FormatCourant(TailleArticleFichierDisponibilite)
            .Champ(&TArticleDisponibilite::Ident, 0)
            .Champ(&TArticleDisponibilite::GenreArticle, 4)
            .Champ(&TArticleDisponibilite::NumeroArticle, 5)
            .Champ(&TArticleDisponibilite::PlaceDebut, 9)
            .Champ(&TArticleDisponibilite::PlaceFin, 13)
            .Champ(&TArticleDisponibilite::GenreDisponibilite, 17)
            .Champ(&TArticleDisponibilite::DomaineDisponibilite, 18)
            .RegleLecture(RegleLectureDisponibilite(5))
            .RegleEcriture(RegleEcritureDisponibilite);
        t.FormatAncien(QStringLiteral("TNetDisponibiliteAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierDisponibiliteAvant1500)
            .Champ(&TArticleDisponibilite::Ident, 0)
            .Champ(&TArticleDisponibilite::GenreArticle, 4)
            .Champ(&TArticleDisponibilite::NumeroArticle, 8)
            .Champ(&TArticleDisponibilite::PlaceDebut, 12)
            .Champ(&TArticleDisponibilite::PlaceFin, 16)
            .Champ(&TArticleDisponibilite::GenreDisponibilite, 20)
            .Semaines7(&TArticleDisponibilite::DomaineDisponibilite, 21)
            .RegleLecture(RegleLectureDisponibilite(8));
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetDisponibilite::TNetDisponibilite(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionDisponibilite()), inscription_(HandlesDisponibilite, this, slot) {}

TNetDisponibilite::~TNetDisponibilite() = default;

std::unique_ptr<TNetDisponibilite> TNetDisponibilite::CreerTable(INetBaseTables& base,
                                                                 const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetDisponibilite>(base, slot), version);
}

void TNetDisponibilite::InitialiserDisponibilite(TArticleDisponibilite& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetDisponibilite::Existe(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

TArticleDisponibilite TNetDisponibilite::LireDisponibilite(std::uint32_t numero) const {
    TArticleDisponibilite a{};
    if (Handle() == nullptr || !LireArticle(numero, a)) InitialiserDisponibilite(a);
    return a;
}

bool TNetDisponibilite::ArticleDispoExiste(TypeGenreArticleDispo genre, std::uint32_t numero) const {
    TNetXi* t = TableDeGenreArticleDispo(Base(), genre);
    return t != nullptr && t->Handle() != nullptr && numero != 0 && t->Handle()->XiExiste(numero);
}

std::uint32_t TNetDisponibilite::IdentDArticleDispo(TypeGenreArticleDispo genre, std::uint32_t numero) const {
    TNetXi* t = TableDeGenreArticleDispo(Base(), genre);
    std::uint32_t ident = 0;
    return t != nullptr && t->IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetDisponibilite::NumeroDArticleDispoParIdent(TypeGenreArticleDispo genre,
                                                             std::uint32_t ident) const {
    TNetXi* t = TableDeGenreArticleDispo(Base(), genre);
    std::uint32_t numero = 0;
    return t != nullptr && ident != 0 && t->NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetDisponibilite::NombrePlaces() const {
    const int slot = Base().NumeroSlot();
    return InfosGrille(slot >= 0 && slot < NombreSlotsInfosBase ? slot : -1).PlacesParSemaine;
}

std::vector<std::uint32_t> TNetDisponibilite::DisponibilitesDArticle(TypeGenreArticleDispo genre,
                                                                     std::uint32_t numero,
                                                                     int genreDispo) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticleDisponibilite cle{};
    cle.GenreArticle = genre;
    cle.NumeroArticle = numero;
    cle.GenreDisponibilite = TypeGenreDisponibilite(genreDispo < 0 ? 0 : genreDispo);
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 2, &cle);
    for (TArticleDisponibilite a{}; Handle()->XiParcoursSuivant(p, &a);) {
        if (a.GenreArticle != genre || a.NumeroArticle != numero) break;
        if (genreDispo >= 0 && int(a.GenreDisponibilite) != genreDispo) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

QString TNetDisponibilite::DumpDisponibilite(std::uint32_t numero, std::uint8_t champs,
                                             const QString& suffixe, int indentation, bool avecIdents) const {
    const TArticleDisponibilite a = LireDisponibilite(numero);
    QString s = QStringLiteral("Disponibilite").rightJustified(indentation, u' ');
    if (champs != 0) s += QStringLiteral(" :");
    if (champs & 1u) s += QStringLiteral(" N°%1;").arg(numero);
    if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
    if (champs & 4u) s += QStringLiteral(" GenreArticle = %1;").arg(TexteGenreArticleDispo(a.GenreArticle));
    if (champs & 8u) {
        static const char* const etiquettes[] = {"Professeur", "Classe", "Salle", "Cours"};
        const auto g = std::size_t(a.GenreArticle);
        if (g < std::size(etiquettes))
            s += QStringLiteral(" %1 = %2;")
                     .arg(QString::fromLatin1(etiquettes[g]))
                     .arg(avecIdents ? IdentDArticleDispo(a.GenreArticle, a.NumeroArticle) : a.NumeroArticle);
    }
    if (champs & 16u) s += QStringLiteral(" PlaceDebut = %1;").arg(a.PlaceDebut);
    if (champs & 32u) s += QStringLiteral(" PlaceFin = %1;").arg(a.PlaceFin);
    if (champs & 64u)
        s += QStringLiteral(" GenreArticle = %1;").arg(TexteGenreDisponibilite(a.GenreDisponibilite));
    if (champs & 128u)
        s += QStringLiteral(" DomaineDisponibilite = %1;").arg(TDomaine::EnTexte(a.DomaineDisponibilite));
    if (!suffixe.isEmpty()) s += u' ' + suffixe;
    return s;
}

TNetDisponibilite* DisponibilitesBaseCourante() {
    return TableDeSlot(HandlesDisponibilite, NumeroBaseCourante());
}

TNetDisponibilite* TableDisponibilite(INetBaseTables& base) {
    return dynamic_cast<TNetDisponibilite*>(base.TableXi(QStringLiteral("DISPONIBILITE")));
}

// ---- Orders ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresDisponibilite() {
    static const auto regles =
        TDeclarationReglesOrdres<TArticleDisponibilite>(ModuleDisponibilite)
            .VerifierCreation([](TNetTableEntite<TArticleDisponibilite>& t, const TArticleDisponibilite& a) {
                const auto& dispos = static_cast<const TNetDisponibilite&>(t);
                if (!dispos.ArticleDispoExiste(a.GenreArticle, a.NumeroArticle))
                    DeclencherErreurParCode(CodeArticleDispoInexistant, std::int32_t(a.NumeroArticle));
                if (std::uint8_t(a.GenreDisponibilite) > GenreDisponibiliteMax)
                    DeclencherErreurParCode(CodeCreationImpossible, -1);
                // Unlike what a load lets the checkers repair, a range written between loads would reach
                // past the per-place arrays of the queries: refused here.
                VerifierPlacesEtSemainesDisponibilite(dispos, a, CodeCreationImpossible, -1);
            })
            .VerifierModification([](TNetTableEntite<TArticleDisponibilite>& t, std::uint32_t n,
                                     const TArticleDisponibilite&, const TArticleDisponibilite& apres, int) {
                VerifierPlacesEtSemainesDisponibilite(static_cast<const TNetDisponibilite&>(t), apres,
                                                      CodeModificationImpossible, std::int32_t(n));
            })
            .Construire();
    return regles;
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerDisponibiliteSurModele(TNetDisponibilite& table, const TArticleDisponibilite& modele,
                                 std::uint8_t mode) {
    return TOrdresTable<TArticleDisponibilite>(table, ReglesOrdresDisponibilite())
        .CreerSurModele(modele, mode);
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerDisponibilite(TNetDisponibilite& table, TypeGenreArticleDispo genre, std::uint32_t numero,
                        TypeGenreDisponibilite genreDispo, std::uint32_t placeDebut, std::uint32_t placeFin,
                        const TDomaine& domaine, std::uint8_t mode) {
    TArticleDisponibilite a{};
    TNetDisponibilite::InitialiserDisponibilite(a);
    a.GenreArticle = genre;
    a.NumeroArticle = numero;
    a.GenreDisponibilite = genreDispo;
    a.PlaceDebut = placeDebut;
    a.PlaceFin = placeFin;
    a.DomaineDisponibilite = domaine;
    return OrdreCreerDisponibiliteSurModele(table, a, mode);
}

std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerDisponibilite(TNetDisponibilite& table,
                                                                    std::uint8_t mode) {
    return TOrdresTable<TArticleDisponibilite>(table, ReglesOrdresDisponibilite()).Supprimer(mode);
}

std::unique_ptr<TOrdreSupprimerTableauArticles>
OrdreSupprimerTableauDeDisponibilites(TNetDisponibilite& table, TArrayOfNumero* numeros, std::uint8_t mode) {
    return TOrdresTable<TArticleDisponibilite>(table, ReglesOrdresDisponibilite())
        .SupprimerTableau(numeros, mode);
}

namespace {

// Both ends change together: the range is checked whole.
TModificationChamp<TArticleDisponibilite>
ModificationPlacesDisponibilite(TNetDisponibilite& table, std::uint32_t placeDebut, std::uint32_t placeFin) {
    TModificationChamp<TArticleDisponibilite> m =
        TOrdresTable<TArticleDisponibilite>(table, ReglesOrdresDisponibilite())
            .Modification(&TArticleDisponibilite::PlaceDebut, placeDebut);
    m.Appliquer = [placeDebut, placeFin](TArticleDisponibilite& a) {
        a.PlaceDebut = placeDebut;
        a.PlaceFin = placeFin;
    };
    return m;
}

using TOrdreTableauChampDisponibilite =
    TOrdreTableauModificationChamp<TNetTableEntite<TArticleDisponibilite>,
                                   TModificationChamp<TArticleDisponibilite>>;

} // namespace

std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierPlacesTableauDisponibilites(TNetDisponibilite& table,
                                                                                TArrayOfNumero* numeros,
                                                                                std::uint32_t placeDebut,
                                                                                std::uint32_t placeFin,
                                                                                std::uint8_t mode) {
    return std::make_unique<TOrdreTableauChampDisponibilite>(
        numeros, table, ModificationPlacesDisponibilite(table, placeDebut, placeFin), mode);
}

std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierDomaineTableauDisponibilites(TNetDisponibilite& table,
                                                                                 TArrayOfNumero* numeros,
                                                                                 const TDomaine& domaine,
                                                                                 std::uint8_t mode) {
    return TOrdresTable<TArticleDisponibilite>(table, ReglesOrdresDisponibilite())
        .ModifierTableau(numeros, &TArticleDisponibilite::DomaineDisponibilite, domaine, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierPlacesDisponibilite(TNetDisponibilite& table,
                                                                         std::uint32_t placeDebut,
                                                                         std::uint32_t placeFin,
                                                                         std::uint8_t mode) {
    TModificationChamp<TArticleDisponibilite> m =
        ModificationPlacesDisponibilite(table, placeDebut, placeFin);
    return std::make_unique<TOrdreModificationChamp<TNetTableEntite<TArticleDisponibilite>,
                                                    TModificationChamp<TArticleDisponibilite>>>(
        table, std::move(m), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDomaineDisponibilite(TNetDisponibilite& table, const TDomaine& domaine, std::uint8_t mode) {
    return TOrdresTable<TArticleDisponibilite>(table, ReglesOrdresDisponibilite())
        .Modifier(&TArticleDisponibilite::DomaineDisponibilite, domaine, mode);
}

TOrdreCopierDisponibilitesArticle::TOrdreCopierDisponibilitesArticle(TNetDisponibilite& table,
                                                                     TypeGenreArticleDispo genre,
                                                                     std::uint32_t source,
                                                                     std::uint32_t destination,
                                                                     std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), genre_(genre), source_(source),
      destination_(destination) {}

IResultat TOrdreCopierDisponibilitesArticle::Traiter() {
    IResultatParCode cumul;
    for (const std::uint32_t n : table_.DisponibilitesDArticle(genre_, source_)) {
        if (!table_.Existe(n)) continue;
        TArticleDisponibilite copie = table_.LireDisponibilite(n);
        copie.Ident = 0;
        copie.NumeroArticle = destination_;
        CumulerResultatParCode(OrdreCreerDisponibiliteSurModele(table_, copie, GetMode())->Executer(), cumul,
                               ModuleDisponibilite, CodeCreationImpossible, -1);
    }
    return cumul;
}

TOrdreAffecterDisponibilitesStandardsATousLesArticles::TOrdreAffecterDisponibilitesStandardsATousLesArticles(
    TNetDisponibilite& table, TypeGenreArticleDispo genre, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table), genre_(genre) {}

IResultat TOrdreAffecterDisponibilitesStandardsATousLesArticles::Traiter() {
    if (std::uint8_t(genre_) >= std::uint8_t(TypeGenreArticleDispo::GA_Cours)) return {};
    const TypeGenreRessource genre = GenreRessourceDeGenreArticle(genre_);
    TNetXi* ressources = HandleDeRessource(genre);
    if (ressources == nullptr) return {};
    const std::uint32_t standard = NumeroDeRessourceParDefaut(genre);
    // The placeholder teacher is known by its occurrence count, not by its translated name.
    auto* profs = dynamic_cast<TNetProfesseur*>(ressources);
    const std::uint32_t nonDesigne = profs != nullptr ? profs->NumeroDeProfesseurNonDesigne() : 0;
    std::vector<std::uint32_t> articles;
    {
        XiGardeCourant garde(*ressources->Handle());
        articles = ressources->Handle()->XiListerNumeros(0);
    }
    // A failure half way must not leave some records with the standard availabilities and the others
    // with their own.
    TGardeTransactionOrdre transaction(table_.Base());
    IResultatParCode cumul;
    for (const std::uint32_t r : articles) {
        if (r == standard || (nonDesigne != 0 && r == nonDesigne)) continue;
        std::vector<std::uint32_t> siennes = table_.DisponibilitesDArticle(genre_, r);
        if (!siennes.empty()) {
            TArrayOfNumero tableau(false, false);
            for (const std::uint32_t d : siennes) tableau.Ajouter(d);
            if (!ExecuterEtCumuler(OrdreSupprimerTableauDeDisponibilites(table_, &tableau, GetMode()), cumul,
                                   ModuleDisponibilite, CodeCreationImpossible, -1))
                return cumul;
        }
        if (!ExecuterEtCumuler(
                std::make_unique<TOrdreCopierDisponibilitesArticle>(table_, genre_, standard, r, GetMode()), cumul,
                ModuleDisponibilite, CodeCreationImpossible, -1))
            return cumul;
    }
    transaction.Valider();
    return {};
}

// ---- Checkers ----

IResultat TVerificateurDisponibilite::VerifierArticle(TOptionsVerificationArticle&) {
    TNetDisponibilite& t = Disponibilites();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    if (Correct(t, t.Courant())) return {};
    return std::make_shared<TErreur>(TexteErreur() + t.DumpDisponibilite(numero, 1, {}, 0));
}

IResultat TVerificateurDisponibilite::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetDisponibilite& t = Disponibilites();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString trace = t.DumpDisponibilite(numero, 1, {}, 0);
    options.Continuer = false;
    if (EstEchec(t.SupprimerArticle(numero))) {
        return std::make_shared<TErreur>(QStringLiteral("Suppression impossible pour le Disponibilite ") +
                                         trace);
    }
    return std::make_shared<TErreur>(QStringLiteral("Suppression du Disponibilite ") + trace);
}

bool TVerificateurGenreArticleDeDisponibilite::Correct(const TNetDisponibilite&,
                                                       const TArticleDisponibilite& a) const {
    return std::uint8_t(a.GenreArticle) <= GenreArticleDispoMax;
}
QString TVerificateurGenreArticleDeDisponibilite::TexteErreur() const {
    return QStringLiteral("GenreArticle incorrect pour le Disponibilite ");
}

bool TVerificateurGenreDisponibiliteDeDisponibilite::Correct(const TNetDisponibilite&,
                                                             const TArticleDisponibilite& a) const {
    return std::uint8_t(a.GenreDisponibilite) <= GenreDisponibiliteMax;
}
QString TVerificateurGenreDisponibiliteDeDisponibilite::TexteErreur() const {
    return QStringLiteral("GenreDisponibilite incorrect pour le Disponibilite ");
}

bool TVerificateurArticleDeDisponibilite::Correct(const TNetDisponibilite& t,
                                                  const TArticleDisponibilite& a) const {
    // A base without the table of that kind cannot tell.
    const QString nom = NomTableDeGenreArticleDispo(a.GenreArticle);
    if (!nom.isEmpty() && t.Base().TableXi(nom) == nullptr) return true;
    return t.ArticleDispoExiste(a.GenreArticle, a.NumeroArticle);
}
QString TVerificateurArticleDeDisponibilite::TexteErreur() const {
    return QStringLiteral("NumeroArticle incorrect pour le Disponibilite ");
}

bool TVerificateurPlaceDebutDeDisponibilite::Correct(const TNetDisponibilite& t,
                                                     const TArticleDisponibilite& a) const {
    return a.PlaceDebut < t.NombrePlaces();
}
QString TVerificateurPlaceDebutDeDisponibilite::TexteErreur() const {
    return QStringLiteral("PlaceDebut incorrect pour le Disponibilite ");
}

bool TVerificateurPlaceFinDeDisponibilite::Correct(const TNetDisponibilite& t,
                                                   const TArticleDisponibilite& a) const {
    return a.PlaceFin < t.NombrePlaces();
}
QString TVerificateurPlaceFinDeDisponibilite::TexteErreur() const {
    return QStringLiteral("PlaceFin incorrect pour le Disponibilite ");
}

bool TVerificateurPlacesDebutEtFinDeDisponibilite::Correct(const TNetDisponibilite&,
                                                           const TArticleDisponibilite& a) const {
    return a.PlaceDebut <= a.PlaceFin;
}
QString TVerificateurPlacesDebutEtFinDeDisponibilite::TexteErreur() const {
    return QStringLiteral("PlaceDebut > PlaceFin pour le Disponibilite ");
}

bool TVerificateurDomaineDisponibilite::Correct(const TNetDisponibilite& t,
                                                const TArticleDisponibilite& a) const {
    const int slot = t.Base().NumeroSlot();
    TDomaine annee{};
    DomaineFrequence(InfosGrille(slot >= 0 && slot < NombreSlotsInfosBase ? slot : -1), 0, annee);
    // A base whose every-week set is not set yet counts weeks 1..52.
    const std::uint64_t semaines =
        (MotDomaine(annee) & MotMasqueDomaine) != 0 ? MotDomaine(annee) & MotMasqueDomaine : MotMasqueDomaine;
    return (MotDomaine(a.DomaineDisponibilite) & semaines) != 0;
}
QString TVerificateurDomaineDisponibilite::TexteErreur() const {
    return QStringLiteral("DomaineDisponibilite incorrect pour le Disponibilite ");
}

bool TVerificateurDisponibiliteCoursFils::Correct(const TNetDisponibilite& t,
                                                  const TArticleDisponibilite& a) const {
    if (a.GenreArticle != TypeGenreArticleDispo::GA_Cours) return true;
    TNetCours* cours = TableCours(t.Base());
    TArticleCours c{};
    return cours == nullptr || cours->Handle() == nullptr || !cours->LireArticle(a.NumeroArticle, c) ||
           c.Parente != TypeParenteCours::CoursFils;
}
QString TVerificateurDisponibiliteCoursFils::TexteErreur() const {
    return QStringLiteral("Il existe des disponibilités affectées à un cours fils : Disponibilite ");
}

IResultat TVerificateurDoublonDisponibilite::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetDisponibilite&>(*Table());
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const TArticleDisponibilite a = t.Courant();
    doublons_.clear();
    for (const std::uint32_t n :
         t.DisponibilitesDArticle(a.GenreArticle, a.NumeroArticle, int(a.GenreDisponibilite))) {
        if (n == numero) continue;
        const TArticleDisponibilite b = t.LireDisponibilite(n);
        if (b.PlaceDebut == a.PlaceDebut && b.PlaceFin == a.PlaceFin &&
            (MotDomaine(b.DomaineDisponibilite) & MotMasqueDomaine) ==
                (MotDomaine(a.DomaineDisponibilite) & MotMasqueDomaine))
            doublons_.push_back(n);
    }
    if (doublons_.empty()) return {};
    return std::make_shared<TErreur>(QStringLiteral("Il existe des doublons pour la disponibilite ") +
                                     t.DumpDisponibilite(numero, 1, {}, 0));
}

IResultat TVerificateurDoublonDisponibilite::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetDisponibilite&>(*Table());
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString trace = t.DumpDisponibilite(numero, 1, {}, 0);
    options.Continuer = false;
    TArrayOfNumero doublons(false, false);
    doublons.AjouterTableau(doublons_);
    doublons_.clear();
    if (EstEchec(OrdreSupprimerTableauDeDisponibilites(t, &doublons, ModeFaire)->Executer()))
        return std::make_shared<TErreur>(QStringLiteral("Suppression impossible pour le Disponibilite ") +
                                         trace);
    return std::make_shared<TErreur>(QStringLiteral("Correction doublons pour le Disponibilite ") + trace);
}

// ---- Registration ----

namespace {

TRegleDependants RegleDisponibilitesDeGenre(TypeGenreArticleDispo genre) {
    return RegleDependants(
        QStringLiteral("DISPONIBILITE"), EActionDependants::Supprimer, 0,
        [genre](const TSuppressionReferencee& s) {
            TNetDisponibilite* t = TableDisponibilite(s.Base);
            return t != nullptr && t->Handle() != nullptr ? t->DisponibilitesDArticle(genre, s.Numero)
                                                          : std::vector<std::uint32_t>{};
        },
        [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
            TNetDisponibilite* t = TableDisponibilite(s.Base);
            if (t == nullptr) return {};
            return OrdreSupprimerTableauDeDisponibilites(*t, &numeros, s.Mode)->Executer();
        });
}

} // namespace

void EnregistrerTableDisponibilite() {
    EnregistrerCreationTable(
        QStringLiteral("DISPONIBILITE"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetDisponibilite::CreerTable(t, v, slot));
        });
    for (const auto genre : {TypeGenreArticleDispo::GA_Professeur, TypeGenreArticleDispo::GA_Classe,
                             TypeGenreArticleDispo::GA_Salle, TypeGenreArticleDispo::GA_Cours})
        EnregistrerRegleDependants(NomTableDeGenreArticleDispo(genre), RegleDisponibilitesDeGenre(genre));
    EnregistrerLecteurReferences(QStringLiteral("DISPONIBILITE"), [](INetBaseTables&, const void* article) {
        const auto& a = *static_cast<const TArticleDisponibilite*>(article);
        return std::vector<TReferenceLue>{
            {QStringLiteral("NumeroArticle"), NomTableDeGenreArticleDispo(a.GenreArticle), a.NumeroArticle}};
    });
    // A teacher (bit 5 of the teacher usage) or a class (bit 2 of the class usage) with availability
    // records is in use: the first record of its range of the index by resource answers.
    const auto aDesDisponibilites = [](INetBaseTables& base, TypeGenreArticleDispo genre, std::uint32_t numero) {
        const TNetDisponibilite* dispos = TableDisponibilite(base);
        TArticleDisponibilite cle{};
        cle.GenreArticle = genre;
        cle.NumeroArticle = numero;
        return dispos != nullptr && PlageNonVide(*dispos, 2, cle, [genre, numero](const TArticleDisponibilite& a) {
                   return a.GenreArticle == genre && a.NumeroArticle == numero;
               });
    };
    TestsUtilisationProfesseur()[5] = [aDesDisponibilites](TNetProfesseur& t, std::uint32_t professeur) {
        return aDesDisponibilites(t.Base(), TypeGenreArticleDispo::GA_Professeur, professeur);
    };
    ServicesParcoursClasses().Utilisations[2] = [aDesDisponibilites](INetBaseTables& base, std::uint32_t classe) {
        return aDesDisponibilites(base, TypeGenreArticleDispo::GA_Classe, classe);
    };
}
