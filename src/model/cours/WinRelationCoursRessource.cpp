#include "model/cours/WinRelationCoursRessource.h"
#include "database/BasesOuvertes.h"
#include "database/RegistreDependants.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinProfesseur.h"

#include <QtCore/QtEndian>
#include <cstring>
#include <utility>
#include <vector>

THandlesTable<TNetRelationCoursRessource> HandlesRelationCoursRessource{};

TNetRelationCoursRessource* RelationsCoursRessourceBaseCourante() {
    return TableDeSlot(HandlesRelationCoursRessource, NumeroBaseCourante());
}

TNetRelationCoursRessource* TableRelationCoursRessource(INetBaseTables& base) {
    return dynamic_cast<TNetRelationCoursRessource*>(base.TableXi(QStringLiteral("RELATIONCOURSRESSOURCE")));
}

QString NomTableDeGenreRessource(TypeGenreRessource genre) {
    switch (genre) {
    case TypeGenreRessource::Professeur:
        return QStringLiteral("PROFESSEUR");
    case TypeGenreRessource::Groupe:
        return QStringLiteral("GROUPE");
    case TypeGenreRessource::Classe:
        return QStringLiteral("CLASSE");
    case TypeGenreRessource::PartieDivision:
        return QStringLiteral("PARTIEDECLASSE");
    case TypeGenreRessource::Salle:
        return QStringLiteral("SALLE");
    }
    return {};
}

namespace {

QString Texte(const char* detail) {
    return QStringLiteral("Relation cours ressource: ") + QString::fromUtf8(detail);
}

// A table that is not part of the base cannot be asked: its references are neither resolved nor
// reported (they read 0).
bool TableAbsente(TNetXi& table, const QString& nom) {
    return table.Base().TableXi(nom) == nullptr;
}

// The same file fields in the current and the older layout, at these offsets.
struct TDecalagesRelation {
    std::uint32_t Cours, Composante, Ponderation;
};

TRegleLecture RegleLecture(TDecalagesRelation d) {
    return [d](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
               IResultat& resultat) {
        TArticleRelationCoursRessource& a = *reinterpret_cast<TArticleRelationCoursRessource*>(memoire);
        if (a.Cours == 0 && !TableAbsente(table, QStringLiteral("COURS")))
            table.ErreurDeserialisation(resultat, Texte("cours invalide"));
        // The resource: its ident is read into Composante, turned into a number of its kind's table.
        const std::uint32_t identRessource = qFromLittleEndian<std::uint32_t>(fichier + d.Composante);
        a.Composante = 0;
        const QString nomTable = NomTableDeGenreRessource(a.GenreRessource);
        if (nomTable.isEmpty()) {
            table.ErreurDeserialisation(resultat, Texte("genre invalide"));
        } else if (TNetXi* ressources = table.Base().TableXi(nomTable)) {
            std::uint32_t numero = 0;
            if (identRessource != 0 && ressources->NumeroDIdent(identRessource, numero)) {
                a.Composante = numero;
            } else {
                static const char* const messages[] = {"prof invalide", "groupe invalide", "classe invalide",
                                                       "partie invalide", "salle invalide"};
                table.ErreurDeserialisation(resultat, Texte(messages[std::size_t(a.GenreRessource)]));
            }
        }
        if (a.Alternance == 0 && !TableAbsente(table, QStringLiteral("ALTERNANCE")))
            table.ErreurDeserialisation(resultat, Texte("alternance invalide"));
        if (a.Ponderation == 0 && qFromLittleEndian<std::uint32_t>(fichier + d.Ponderation) != 0 &&
            !TableAbsente(table, QStringLiteral("PONDERATION")))
            table.ErreurDeserialisation(resultat, Texte("ponderation invalide"));
        if (a.Matiere == 0 && !TableAbsente(table, QStringLiteral("MATIERE")))
            table.ErreurDeserialisation(resultat, Texte("matiere invalide"));
    };
}

void RegleEcriture(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                   IResultat& resultat) {
    const TArticleRelationCoursRessource& a =
        *reinterpret_cast<const TArticleRelationCoursRessource*>(memoire);
    if (qFromLittleEndian<std::uint32_t>(fichier + 63) == 0 &&
        !TableAbsente(table, QStringLiteral("MATIERE")))
        table.ErreurSerialisation(resultat, Texte("matiere invalide"));
    if (qFromLittleEndian<std::uint32_t>(fichier + 55) == 0 &&
        !TableAbsente(table, QStringLiteral("ALTERNANCE")))
        table.ErreurSerialisation(resultat, Texte("alternance invalide"));
    std::uint32_t ident = 0;
    const QString nomTable = NomTableDeGenreRessource(a.GenreRessource);
    TNetXi* ressources = nomTable.isEmpty() ? nullptr : table.Base().TableXi(nomTable);
    if (ressources != nullptr || nomTable.isEmpty())
        if (ressources == nullptr || a.Composante == 0 || !ressources->IdentDeNumero(a.Composante, ident))
            table.ErreurSerialisation(resultat, Texte("ressource invalide"));
    qToLittleEndian(ident, fichier + 8);
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationCoursRessource() {
    static const auto description = [] {
        TDeclarationTable<TArticleRelationCoursRessource> t(QStringLiteral("RELATIONCOURSRESSOURCE"),
                                                            QStringLiteral("TNetRelationCoursRessource"));
        // The rules report unresolved references with the table's own texts; the resource is resolved
        // by the rules in the table of its kind.
        const TOptionsReference silencieux{false, true, 0};
        t.Reference(QStringLiteral("Cours"), &TArticleRelationCoursRessource::Cours, QStringLiteral("COURS"),
                    silencieux)
            .Champ(QStringLiteral("Composante"), &TArticleRelationCoursRessource::Composante)
            .Champ(QStringLiteral("GenreRessource"), &TArticleRelationCoursRessource::GenreRessource)
            .Champ(QStringLiteral("NomGroupe"), &TArticleRelationCoursRessource::NomGroupe)
            .Champ(QStringLiteral("DomaineRelation"), &TArticleRelationCoursRessource::DomaineRelation)
            .Reference(QStringLiteral("Alternance"), &TArticleRelationCoursRessource::Alternance,
                       QStringLiteral("ALTERNANCE"), silencieux)
            .Reference(QStringLiteral("Ponderation"), &TArticleRelationCoursRessource::Ponderation,
                       QStringLiteral("PONDERATION"), silencieux)
            .Reference(QStringLiteral("Matiere"), &TArticleRelationCoursRessource::Matiere,
                       QStringLiteral("MATIERE"), silencieux)
            .Champ(QStringLiteral("RessourceObligatoire"),
                   &TArticleRelationCoursRessource::RessourceObligatoire);

        const TCleIndex genre = t.Cle(&TArticleRelationCoursRessource::GenreRessource, ComparerByte);
        const TCleIndex composante = t.Cle(&TArticleRelationCoursRessource::Composante, ComparerCardinal);
        const TCleIndex cours = t.Cle(&TArticleRelationCoursRessource::Cours, ComparerCardinal);
        t.Index(false, {genre, composante, cours})
            .Index(false, {cours, genre, composante})
            .Index(false, {genre, t.Cle(&TArticleRelationCoursRessource::Matiere, ComparerCardinal)})
            .Index(false, {t.Cle(&TArticleRelationCoursRessource::NomGroupe, ComparerChainesCourtes,
                                 sizeof(TypeChaineCourte16))});

        t.FormatCourant(TailleArticleFichierRelationCoursRessource)
            .Champ(&TArticleRelationCoursRessource::Ident, 0)
            .Champ(&TArticleRelationCoursRessource::Cours, 4)
            .Champ(&TArticleRelationCoursRessource::Composante, 8)
            .Champ(&TArticleRelationCoursRessource::GenreRessource, 12)
            .Champ(&TArticleRelationCoursRessource::NomGroupe, 13)
            .Champ(&TArticleRelationCoursRessource::DomaineRelation, 47)
            .Champ(&TArticleRelationCoursRessource::Alternance, 55)
            .Champ(&TArticleRelationCoursRessource::Ponderation, 59)
            .Champ(&TArticleRelationCoursRessource::Matiere, 63)
            .Champ(&TArticleRelationCoursRessource::RessourceObligatoire, 67)
            .RegleLecture(RegleLecture({4, 8, 59}))
            .RegleEcriture(RegleEcriture);
        t.FormatAncien(QStringLiteral("TNetRelationCoursRessourceAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 56)
            .Champ(&TArticleRelationCoursRessource::Ident, 0)
            .Champ(&TArticleRelationCoursRessource::Cours, 4)
            .Champ(&TArticleRelationCoursRessource::Composante, 8)
            .Champ(&TArticleRelationCoursRessource::GenreRessource, 12)
            .ChaineAnsi(&TArticleRelationCoursRessource::NomGroupe, 13, 16)
            .Semaines7(&TArticleRelationCoursRessource::DomaineRelation, 30)
            .Champ(&TArticleRelationCoursRessource::Alternance, 40)
            .Champ(&TArticleRelationCoursRessource::Ponderation, 44)
            .Champ(&TArticleRelationCoursRessource::Matiere, 48)
            .Champ(&TArticleRelationCoursRessource::RessourceObligatoire, 52)
            .RegleLecture(RegleLecture({4, 8, 44}));
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetRelationCoursRessource::TNetRelationCoursRessource(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationCoursRessource()),
      inscription_(HandlesRelationCoursRessource, this, slot) {}

TNetRelationCoursRessource::~TNetRelationCoursRessource() = default;

std::unique_ptr<TNetRelationCoursRessource>
TNetRelationCoursRessource::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationCoursRessource>(base, slot), version);
}

void TNetRelationCoursRessource::InitialiserRelationCoursRessource(TArticleRelationCoursRessource& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.DomaineRelation = MasqueDomaine;
    if (const auto& parDefaut = ServicesTablesRessources().NumeroParDefaut) {
        a.Alternance = parDefaut(Base(), QStringLiteral("ALTERNANCE"));
        a.Matiere = parDefaut(Base(), QStringLiteral("MATIERE"));
    }
    a.RessourceObligatoire = true;
}

std::uint16_t
TNetRelationCoursRessource::DifferencesRelationCoursRessource(const TArticleRelationCoursRessource& x,
                                                              const TArticleRelationCoursRessource& y) {
    std::uint16_t m = 0;
    if (x.Cours != y.Cours) m |= DiffRelationCours;
    if (x.Composante != y.Composante) m |= DiffRelationComposante;
    if (x.GenreRessource != y.GenreRessource) m |= DiffRelationGenreRessource;
    if (std::memcmp(&x.NomGroupe, &y.NomGroupe, sizeof x.NomGroupe) != 0) m |= DiffRelationNomGroupe;
    if (TDomaine::Differents(x.DomaineRelation, y.DomaineRelation)) m |= DiffRelationDomaine;
    if (x.Alternance != y.Alternance) m |= DiffRelationAlternance;
    if (x.Ponderation != y.Ponderation) m |= DiffRelationPonderation;
    if (x.Matiere != y.Matiere) m |= DiffRelationMatiere;
    if (x.RessourceObligatoire != y.RessourceObligatoire) m |= DiffRelationRessourceObligatoire;
    return m;
}

bool TNetRelationCoursRessource::RelationCoursRessourceExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

namespace {

// The record of relation `numero`, cleared when absent.
TArticleRelationCoursRessource LireOuVide(const TNetRelationCoursRessource& t, std::uint32_t numero) {
    TArticleRelationCoursRessource a{};
    if (t.Handle() == nullptr || !t.LireArticle(numero, a)) std::memset(static_cast<void*>(&a), 0, sizeof a);
    return a;
}

} // namespace

std::uint32_t TNetRelationCoursRessource::CoursDeRelation(std::uint32_t numero) const {
    return LireOuVide(*this, numero).Cours;
}
std::uint32_t TNetRelationCoursRessource::RessourceDeRelation(std::uint32_t numero) const {
    return LireOuVide(*this, numero).Composante;
}
std::uint32_t TNetRelationCoursRessource::MatiereDeRelation(std::uint32_t numero) const {
    return LireOuVide(*this, numero).Matiere;
}
std::uint32_t TNetRelationCoursRessource::AlternanceDeRelation(std::uint32_t numero) const {
    return LireOuVide(*this, numero).Alternance;
}
std::uint32_t TNetRelationCoursRessource::PonderationDeRelation(std::uint32_t numero) const {
    return LireOuVide(*this, numero).Ponderation;
}
std::uint32_t TNetRelationCoursRessource::IdentDeRelation(std::uint32_t numero) const {
    return LireOuVide(*this, numero).Ident;
}

TypeGenreRessource TNetRelationCoursRessource::GenreDeRelation(std::uint32_t numero) const {
    return RelationCoursRessourceExiste(numero) ? LireOuVide(*this, numero).GenreRessource
                                                : TypeGenreRessource::Groupe;
}

bool TNetRelationCoursRessource::GenreEtRessourceDeRelation(std::uint32_t numero, TypeGenreRessource& genre,
                                                            std::uint32_t& ressource) const {
    genre = TypeGenreRessource::Groupe;
    ressource = 0;
    if (!RelationCoursRessourceExiste(numero)) return false;
    const TArticleRelationCoursRessource a = LireOuVide(*this, numero);
    genre = a.GenreRessource;
    ressource = a.Composante;
    return true;
}

TDomaine TNetRelationCoursRessource::DomaineDeRelation(std::uint32_t numero) const {
    return LireOuVide(*this, numero).DomaineRelation;
}

QString TNetRelationCoursRessource::NomGroupeDeRelation(std::uint32_t numero) const {
    return RelationCoursRessourceExiste(numero) ? LireOuVide(*this, numero).NomGroupe.VersChaine()
                                                : QString();
}

bool TNetRelationCoursRessource::ChercherRelationParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationCoursRessource::ChercherRelationRessourceCours(TypeGenreRessource genre,
                                                                std::uint32_t ressource,
                                                                std::uint32_t cours) {
    if (Handle() == nullptr) return false;
    TArticleRelationCoursRessource& c = Courant();
    c.GenreRessource = genre;
    c.Composante = ressource;
    c.Cours = cours;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationCoursRessource::ChercherRelationCoursRessource(std::uint32_t cours, TypeGenreRessource genre,
                                                                std::uint32_t ressource) {
    if (Handle() == nullptr) return false;
    TArticleRelationCoursRessource& c = Courant();
    c.Cours = cours;
    c.GenreRessource = genre;
    c.Composante = ressource;
    Handle()->XiChercher(3);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetRelationCoursRessource::NumeroRelationParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetRelationCoursRessource::NumeroRelationCoursRessource(std::uint32_t cours,
                                                                       TypeGenreRessource genre,
                                                                       std::uint32_t ressource) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherRelationCoursRessource(cours, genre, ressource) ? Handle()->XiNumeroCourant() : 0;
}

namespace {

// The relations are gathered before the actions run, so that an action may change the table.
bool Appliquer(const std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>>& relations,
               const TNetRelationCoursRessource::TActionRelation& action) {
    for (const auto& [numero, article] : relations)
        if (action(numero, article)) return true;
    return false;
}

} // namespace

bool TNetRelationCoursRessource::ParcourirRelationsDeCours(std::uint32_t cours,
                                                           const TActionRelation& action) {
    if (Handle() == nullptr) return false;
    TArticleRelationCoursRessource cle{};
    cle.Cours = cours;
    TParcoursXi p;
    // Index 3 starts with the course: the scan from the course's first key stops at the next course.
    Handle()->XiParcoursDebutCle(p, 3, &cle);
    std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> relations;
    for (TArticleRelationCoursRessource a{}; Handle()->XiParcoursSuivant(p, &a) && a.Cours == cours;)
        relations.emplace_back(p.Numero, a);
    return Appliquer(relations, action);
}

bool TNetRelationCoursRessource::ParcourirRelationsDeRessource(TypeGenreRessource genre,
                                                               std::uint32_t ressource,
                                                               const TActionRelation& action) {
    if (Handle() == nullptr) return false;
    TArticleRelationCoursRessource cle{};
    cle.GenreRessource = genre;
    cle.Composante = ressource;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 2, &cle);
    std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> relations;
    for (TArticleRelationCoursRessource a{};
         Handle()->XiParcoursSuivant(p, &a) && a.GenreRessource == genre && a.Composante == ressource;)
        relations.emplace_back(p.Numero, a);
    return Appliquer(relations, action);
}

namespace {

// A deleted resource takes its course relations with it (a refusal is code 107 with the resource).
void EnregistrerRegleRelationsCoursDeRessource(const QString& table, TypeGenreRessource genre) {
    EnregistrerRegleDependants(
        table, RegleDependants(
                   QStringLiteral("RELATIONCOURSRESSOURCE"), EActionDependants::Supprimer, RangClasseCours,
                   [genre](const TSuppressionReferencee& s) {
                       std::vector<std::uint32_t> numeros;
                       if (TNetRelationCoursRessource* t = TableRelationCoursRessource(s.Base);
                           t != nullptr && t->Handle())
                           t->ParcourirRelationsDeRessource(
                               genre, s.Numero, [&](std::uint32_t n, const TArticleRelationCoursRessource&) {
                                   numeros.push_back(n);
                                   return false;
                               });
                       return numeros;
                   },
                   [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                       if (EstEchec(SupprimerArticlesDependants(s, QStringLiteral("RELATIONCOURSRESSOURCE"),
                                                                numeros)))
                           DeclencherErreurParCode(CodeRelationCoursNonSupprimable, std::int32_t(s.Numero));
                       return {};
                   }));
}

} // namespace

void EnregistrerReglesDependantsRelationCoursRessource() {
    EnregistrerRegleRelationsCoursDeRessource(QStringLiteral("CLASSE"), TypeGenreRessource::Classe);
    // A class part deleted alone or with its class leaves no relation naming it either.
    EnregistrerRegleRelationsCoursDeRessource(QStringLiteral("PARTIEDECLASSE"),
                                              TypeGenreRessource::PartieDivision);
    EnregistrerLecteurReferences(
        QStringLiteral("RELATIONCOURSRESSOURCE"), [](INetBaseTables&, const void* article) {
            const auto& a = *static_cast<const TArticleRelationCoursRessource*>(article);
            return std::vector<TReferenceLue>{
                {QStringLiteral("Composante"), NomTableDeGenreRessource(a.GenreRessource), a.Composante}};
        });
}
