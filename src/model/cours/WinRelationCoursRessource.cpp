#include "model/cours/WinRelationCoursRessource.h"
#include "core/ListeEmpruntee.h"
#include "database/BasesOuvertes.h"
#include "database/RegistreDependants.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QtEndian>
#include <algorithm>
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
        // The group name is copied as stored: a length beyond its 16 units is cut to them, as the older
        // layout's names are.
        if (a.NomGroupe.Longueur > 16) a.NomGroupe.Longueur = 16;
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
    // The rule belongs to the description only this table is made with.
    const bool genreConnu = EstGenreRessource(a.GenreRessource);
    TNetXi* ressources = static_cast<TNetRelationCoursRessource&>(table).TableDeGenre(a.GenreRessource);
    if (ressources != nullptr || !genreConnu)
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
        t.Verificateur<TVerificateurReferencementCritiqueDeRelation>()
            .Verificateur<TVerificateurReferencementCorrigeableDeRelation>()
            .Verificateur<TVerificateurCoursFilsDeRelation>()
            .Verificateur<TVerificateurPresenceGroupeAyantUnEleveEnCommunAvecGroupeDeRelation>()
            .Verificateur<TVerificateurComposantesGroupeDeRelation>()
            .Verificateur<TVerificateurClasseDePartieDeRelation>()
            .Verificateur<TVerificateurDebordementDomaineDeRelation>()
            .Verificateur<TVerificateurDoublonDeRelation>();
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetRelationCoursRessource::TNetRelationCoursRessource(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationCoursRessource()),
      inscription_(HandlesRelationCoursRessource, this, slot) {}

TNetRelationCoursRessource::~TNetRelationCoursRessource() = default;

void TNetRelationCoursRessource::DebutConversions() {
    TNetTableEntite::DebutConversions();
    if (niveauConversions_++ > 0) return;
    for (std::size_t g = 0; g < NombreGenresRessource; ++g)
        tablesGenres_[g] = Base().TableXi(NomTableDeGenreRessource(TypeGenreRessource(g)));
}

void TNetRelationCoursRessource::FinConversions() {
    if (niveauConversions_ > 0) --niveauConversions_;
    TNetTableEntite::FinConversions();
}

TNetXi* TNetRelationCoursRessource::TableDeGenre(TypeGenreRessource genre) {
    if (!EstGenreRessource(genre)) return nullptr;
    if (niveauConversions_ > 0) return tablesGenres_[std::size_t(genre)];
    return Base().TableXi(NomTableDeGenreRessource(genre));
}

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

using TRelationNumerotee = std::pair<std::uint32_t, TArticleRelationCoursRessource>;
struct TMarqueRelationsDeCours {};
struct TMarqueRelationsDeRessource {};

// The relations are gathered before the actions run, so that an action may change the table. The lists
// are borrowed: the walks run in every course evaluation (an action that walks again gets its own list).
bool Appliquer(const std::vector<TRelationNumerotee>& relations,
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
    TListeEmpruntee<TRelationNumerotee, TMarqueRelationsDeCours> relations;
    for (TArticleRelationCoursRessource a{}; Handle()->XiParcoursSuivant(p, &a) && a.Cours == cours;)
        relations->emplace_back(p.Numero, a);
    return Appliquer(*relations, action);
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
    TListeEmpruntee<TRelationNumerotee, TMarqueRelationsDeRessource> relations;
    for (TArticleRelationCoursRessource a{};
         Handle()->XiParcoursSuivant(p, &a) && a.GenreRessource == genre && a.Composante == ressource;)
        relations->emplace_back(p.Numero, a);
    return Appliquer(*relations, action);
}

TRegleDependants RegleRelationsCoursDeRessource(TypeGenreRessource genre, int rang) {
    return RegleDependants(
        QStringLiteral("RELATIONCOURSRESSOURCE"), EActionDependants::Supprimer, rang,
        [genre](const TSuppressionReferencee& s) {
            std::vector<std::uint32_t> numeros;
            if (TNetRelationCoursRessource* t = TableRelationCoursRessource(s.Base);
                t != nullptr && t->Handle())
                t->ParcourirRelationsDeRessource(genre, s.Numero,
                                                 [&](std::uint32_t n, const TArticleRelationCoursRessource&) {
                                                     numeros.push_back(n);
                                                     return false;
                                                 });
            return numeros;
        },
        [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
            if (EstEchec(SupprimerArticlesDependants(s, QStringLiteral("RELATIONCOURSRESSOURCE"), numeros)))
                DeclencherErreurParCode(CodeRelationCoursNonSupprimable, std::int32_t(s.Numero));
            return {};
        });
}

void EnregistrerReglesDependantsRelationCoursRessource() {
    EnregistrerRegleDependants(QStringLiteral("CLASSE"),
                               RegleRelationsCoursDeRessource(TypeGenreRessource::Classe, RangClasseCours));
    // A class part deleted alone or with its class leaves no relation naming it either.
    EnregistrerRegleDependants(
        QStringLiteral("PARTIEDECLASSE"),
        RegleRelationsCoursDeRessource(TypeGenreRessource::PartieDivision, RangClasseCours));
    EnregistrerLecteurReferences(
        QStringLiteral("RELATIONCOURSRESSOURCE"), [](INetBaseTables&, const void* article) {
            const auto& a = *static_cast<const TArticleRelationCoursRessource*>(article);
            return std::vector<TReferenceLue>{
                {QStringLiteral("Composante"), NomTableDeGenreRessource(a.GenreRessource), a.Composante}};
        });
}

// ---- What a change sets off ----

TSignalementRessourceDeRelation& SignalementRessourceDeRelation() {
    static TSignalementRessourceDeRelation signalement;
    return signalement;
}

void TNetRelationCoursRessource::SignalerRessourceDeRelation(const TArticleRelationCoursRessource& r) {
    if (const auto& signaler = SignalementRessourceDeRelation())
        signaler(Base(), r.GenreRessource, r.Composante, r.DomaineRelation);
}

void TNetRelationCoursRessource::AvantModificationArticle(EGenreModification genre, std::uint32_t numero,
                                                          void* tampon) {
    TNetTableEntite::AvantModificationArticle(genre, numero, tampon);
    masqueEnCours_ = 0;
    if (genre == EGenreModification::Creation || Handle() == nullptr) return;
    TArticleRelationCoursRessource ancien{};
    if (!LireArticle(numero, ancien)) return;
    if (genre == EGenreModification::Modification && tampon != nullptr)
        masqueEnCours_ = DifferencesRelationCoursRessource(
            ancien, *static_cast<const TArticleRelationCoursRessource*>(tampon));
    if (genre == EGenreModification::Suppression || (masqueEnCours_ & MasqueRelationAncienneASignaler) != 0)
        SignalerRessourceDeRelation(ancien);
}

void TNetRelationCoursRessource::ApresModificationArticle(EGenreModification genre, std::uint32_t numero) {
    TNetTableEntite::ApresModificationArticle(genre, numero);
    const bool signaler =
        genre == EGenreModification::Creation || (genre == EGenreModification::Modification &&
                                                  (masqueEnCours_ & MasqueRelationNouvelleASignaler) != 0);
    masqueEnCours_ = 0;
    TArticleRelationCoursRessource nouveau{};
    if (signaler && Handle() != nullptr && LireArticle(numero, nouveau)) SignalerRessourceDeRelation(nouveau);
}

// ---- Reference check, renumbering, dump ----

namespace {

// A reference into a table of the base: live, or not askable because the base lacks the table.
bool ReferenceRelationValide(INetBaseTables& base, const QString& table, std::uint32_t numero) {
    TNetXi* t = base.TableXi(table);
    if (t == nullptr || t->Handle() == nullptr) return true;
    return numero != 0 && t->Handle()->XiExiste(numero);
}

std::uint32_t IdentRelationDans(INetBaseTables& base, const QString& table, std::uint32_t numero) {
    std::uint32_t ident = 0;
    if (TNetXi* t = base.TableXi(table); t != nullptr && t->Handle() != nullptr)
        t->IdentDeNumero(numero, ident);
    return ident;
}

} // namespace

bool TNetRelationCoursRessource::RelationCoursRessourceInvalide(
    const TArticleRelationCoursRessource& a) const {
    INetBaseTables& base = const_cast<TNetRelationCoursRessource*>(this)->Base();
    if (!ReferenceRelationValide(base, QStringLiteral("COURS"), a.Cours)) return true;
    if (!ReferenceRelationValide(base, QStringLiteral("ALTERNANCE"), a.Alternance)) return true;
    if (a.Ponderation != 0 && !ReferenceRelationValide(base, QStringLiteral("PONDERATION"), a.Ponderation))
        return true;
    if (!ReferenceRelationValide(base, QStringLiteral("MATIERE"), a.Matiere)) return true;
    const QString table = NomTableDeGenreRessource(a.GenreRessource);
    return !table.isEmpty() && !ReferenceRelationValide(base, table, a.Composante);
}

IResultat TNetRelationCoursRessource::RenumeroterIdentsRelationsCoursRessource() {
    if (Handle() == nullptr) return {};
    XiGardeCourant garde(*Handle());
    // First 0 .. N-1, then each + 1 from the last: the unique index 1 never holds two equal identifiers
    // while it is rewritten (the old identifiers are at least the new ones' rank).
    const std::vector<std::uint32_t> numeros = Handle()->XiListerNumeros(1);
    // The writes go to the records directly (an ordinary change keeps the ident); the base's
    // transaction and its unsaved state are told once.
    Base().NoterTableModifiee(*this);
    std::uint32_t compteur = 0;
    for (std::uint32_t n : numeros) {
        TArticleRelationCoursRessource a{};
        if (!LireArticle(n, a)) continue;
        a.Ident = compteur;
        if (Handle()->XiModifierNumero(n, &a)) ++compteur;
    }
    for (auto i = numeros.rbegin(); i != numeros.rend(); ++i) {
        TArticleRelationCoursRessource a{};
        if (!LireArticle(*i, a)) continue;
        ++a.Ident;
        Handle()->XiModifierNumero(*i, &a);
    }
    // The counter holds the last ident given: the next one is N + 1.
    TInfoNetXi infos;
    SauverInfos(infos);
    infos.CompteurIdent = compteur;
    RestaurerInfos(infos);
    if (!numeros.empty()) Base().SignalerModification();
    return {};
}

QString TNetRelationCoursRessource::TexteRelationCoursRessource(const TArticleRelationCoursRessource& a,
                                                                std::uint32_t numero, std::uint16_t champs,
                                                                const QString& suffixe, int indentation,
                                                                bool avecIdents) const {
    INetBaseTables& base = const_cast<TNetRelationCoursRessource*>(this)->Base();
    QString s =
        QString(std::max(indentation, 0), QLatin1Char(' ')) + QStringLiteral("RelationCoursRessource");
    if (champs != 0) {
        s += QStringLiteral(" :");
        const auto ref = [&](const QString& table, std::uint32_t n) {
            return avecIdents ? IdentRelationDans(base, table, n) : n;
        };
        if (champs & ChampTexteRelationNumero) s += QStringLiteral(" N°%1;").arg(numero);
        if (champs & ChampTexteRelationIdent) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & ChampTexteRelationCours)
            s += QStringLiteral(" Cours = %1;").arg(ref(QStringLiteral("COURS"), a.Cours));
        if (champs & ChampTexteRelationRessource) {
            if (avecIdents) {
                static const char* const noms[] = {"Professeur", "Groupe", "Classe", "PartieDeClasse",
                                                   "Salle"};
                const QString table = NomTableDeGenreRessource(a.GenreRessource);
                const QString nom = table.isEmpty()
                                        ? QStringLiteral("Composante")
                                        : QString::fromLatin1(noms[std::size_t(a.GenreRessource)]);
                s += QStringLiteral(" %1 = %2;")
                         .arg(nom)
                         .arg(table.isEmpty() ? a.Composante : ref(table, a.Composante));
            } else {
                s += QStringLiteral(" Composante = %1;").arg(a.Composante);
            }
        }
        if (champs & ChampTexteRelationGenre)
            s += QStringLiteral(" GenreRessource = %1;").arg(LibelleDeGenreRessource(a.GenreRessource));
        if (champs & ChampTexteRelationNomGroupe)
            s += QStringLiteral(" NomGroupe = '%1';").arg(a.NomGroupe.VersChaine());
        if (champs & ChampTexteRelationDomaine)
            s += QStringLiteral(" DomaineRelation = %1;").arg(TDomaine::EnTexte(a.DomaineRelation));
        if (champs & ChampTexteRelationAlternance)
            s += QStringLiteral(" Alternance = %1;").arg(ref(QStringLiteral("ALTERNANCE"), a.Alternance));
        if (champs & ChampTexteRelationPonderation)
            s += QStringLiteral(" Ponderation = %1;")
                     .arg(a.Ponderation == 0 ? 0u : ref(QStringLiteral("PONDERATION"), a.Ponderation));
        if (champs & ChampTexteRelationMatiere)
            s += QStringLiteral(" Matiere = %1;").arg(ref(QStringLiteral("MATIERE"), a.Matiere));
        if (champs & ChampTexteRelationObligatoire)
            s += QStringLiteral(" RessourceObligatoire = %1;")
                     .arg(TexteBooleenTraduit(a.RessourceObligatoire));
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetRelationCoursRessource::TexteRelationCoursRessourceNumero(std::uint32_t numero,
                                                                      std::uint16_t champs,
                                                                      const QString& suffixe, int indentation,
                                                                      bool avecIdents) const {
    TArticleRelationCoursRessource a{};
    if (Handle() == nullptr || !LireArticle(numero, a))
        return QString(std::max(indentation, 0), QLatin1Char(' ')) +
               QStringLiteral("RelationCoursRessource N°%1 inconnu").arg(numero);
    return TexteRelationCoursRessource(a, numero, champs, suffixe, indentation, avecIdents);
}

// ---- Checkers ----

namespace {

const TArticleRelationCoursRessource& ArticleRelationVerifiee(const TVerificationArticle& v,
                                                              const void* tampon) {
    (void)v;
    return *static_cast<const TArticleRelationCoursRessource*>(tampon);
}

TNetRelationCoursRessource& TableRelationVerifiee(const TVerificationArticle& v) {
    return static_cast<TNetRelationCoursRessource&>(*v.Table());
}

// The course of the relation; false when absent (or the base has no course table).
bool CoursDeRelationVerifiee(INetBaseTables& base, std::uint32_t cours, TArticleCours& article) {
    TNetCours* t = TableCours(base);
    return t != nullptr && t->Handle() != nullptr && cours != 0 && t->LireArticle(cours, article);
}

bool CoursCommeOrdinaireRelation(const TArticleCours& c) {
    return c.StatutCours == TypeStatutCours::EnseignementNormal ||
           c.StatutCours == TypeStatutCours::EnseignementRemplacement ||
           c.StatutCours == TypeStatutCours::EnseignementAnnule ||
           c.StatutCours == TypeStatutCours::EnseignementPermanence;
}

// The class of a class part in the base, 0 when unknown.
std::uint32_t ClasseDePartieVerifiee(INetBaseTables& base, std::uint32_t partie) {
    TNetXi* t = base.TableXi(QStringLiteral("PARTIEDECLASSE"));
    TArticlePartieDeClasse p{};
    return t != nullptr && t->Handle() != nullptr && t->Handle()->XiLireDans(partie, &p) ? p.Classe : 0;
}

// The relations (kind, resource) of a course meet the weeks (all weeks when `semaines` is empty and
// `toutes`), walked in index 3 without copying.
bool RessourceDansCoursVerifiee(TNetRelationCoursRessource& t, std::uint32_t cours, TypeGenreRessource genre,
                                std::uint32_t ressource, std::uint64_t semaines, bool toutes) {
    TArticleRelationCoursRessource cle{};
    cle.Cours = cours;
    cle.GenreRessource = genre;
    cle.Composante = ressource;
    TParcoursXi p;
    t.Handle()->XiParcoursDebutCle(p, 3, &cle);
    for (const void* adresse = nullptr; t.Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        const auto& r = *static_cast<const TArticleRelationCoursRessource*>(adresse);
        if (r.Cours != cours || r.GenreRessource != genre || r.Composante != ressource) break;
        if (toutes || (MotDomaine(r.DomaineRelation) & semaines & MotMasqueDomaine) != 0) return true;
    }
    return false;
}

std::int32_t OccurrencesRelationVerifiees(INetBaseTables& base, TypeGenreRessource genre,
                                          std::uint32_t numero) {
    if (genre != TypeGenreRessource::Professeur && genre != TypeGenreRessource::Salle) return 1;
    TNetXi* t = base.TableXi(NomTableDeGenreRessource(genre));
    const auto* ressource = dynamic_cast<const TRessourceTable*>(&ClasseDeRessource(genre));
    if (t == nullptr || t->Handle() == nullptr || ressource == nullptr) return 1;
    std::vector<unsigned char> tampon(t->Handle()->XiTailleArticle());
    if (!t->Handle()->XiLireDans(numero, tampon.data())) return 0;
    return ressource->NombreDOccurencesArticle(tampon.data());
}

QString TraceVerificationRelation(const TVerificationArticle& v) {
    TNetRelationCoursRessource& t = TableRelationVerifiee(v);
    return t.TexteRelationCoursRessource(t.Courant(), t.Handle()->XiNumeroCourant(),
                                         ChampsTexteRelationVerification);
}

IResultat ErreurIncorrectRelation(const TVerificationArticle& v, const QString& texte) {
    return std::make_shared<TErreur>(texte + QStringLiteral(" incorrect pour la RelationCoursRessource ") +
                                     TraceVerificationRelation(v));
}

IResultat ErreurCoursRelation(const TVerificationArticle& v, const QString& texte) {
    return std::make_shared<TErreur>(texte + QStringLiteral(" , RelationCoursRessource ") +
                                     TraceVerificationRelation(v));
}

std::uint32_t NumeroVideRelation(INetBaseTables& base, const QString& table) {
    const auto& parDefaut = ServicesTablesRessources().NumeroParDefaut;
    return parDefaut ? parDefaut(base, table) : 0;
}

} // namespace

IResultat TVerificateurReferencementCritiqueDeRelation::VerifierArticle(TOptionsVerificationArticle&) {
    TNetRelationCoursRessource& t = TableRelationVerifiee(*this);
    INetBaseTables& base = t.Base();
    const TArticleRelationCoursRessource& a = ArticleRelationVerifiee(*this, TamponCourant());
    TArticleCours c{};
    if (TableCours(base) != nullptr && !CoursDeRelationVerifiee(base, a.Cours, c))
        return ErreurIncorrectRelation(*this, QStringLiteral("NumeroCours"));
    if (TableCours(base) != nullptr && CoursCommeOrdinaireRelation(c) &&
        !ReferenceRelationValide(base, QStringLiteral("MATIERE"), a.Matiere))
        return ErreurIncorrectRelation(*this, QStringLiteral("NumeroMatiere"));
    const QString table = NomTableDeGenreRessource(a.GenreRessource);
    if (table.isEmpty()) return ErreurIncorrectRelation(*this, QStringLiteral("GenreRessource"));
    if (!ReferenceRelationValide(base, table, a.Composante)) {
        static const char* const noms[] = {"Numero Professeur", "Numero Groupe", "Numero Classe",
                                           "Numero PartieDivision", "Numero Salle"};
        return ErreurIncorrectRelation(*this, QString::fromLatin1(noms[std::size_t(a.GenreRessource)]));
    }
    return {};
}

IResultat TVerificateurReferencementCorrigeableDeRelation::VerifierArticle(TOptionsVerificationArticle&) {
    INetBaseTables& base = TableRelationVerifiee(*this).Base();
    const TArticleRelationCoursRessource& a = ArticleRelationVerifiee(*this, TamponCourant());
    TArticleCours c{};
    if (!CoursDeRelationVerifiee(base, a.Cours, c) || !CoursCommeOrdinaireRelation(c)) return {};
    QStringList champs;
    if (!ReferenceRelationValide(base, QStringLiteral("ALTERNANCE"), a.Alternance))
        champs << QStringLiteral("NumeroAlternance");
    if (a.Ponderation != 0 && !ReferenceRelationValide(base, QStringLiteral("PONDERATION"), a.Ponderation))
        champs << QStringLiteral("NumeroPonderation");
    if (champs.isEmpty()) return {};
    return ErreurIncorrectRelation(*this, champs.join(QLatin1Char(' ')) + QStringLiteral(" :"));
}

void TVerificateurReferencementCorrigeableDeRelation::CorrigerValeursArticle(void* tampon) {
    INetBaseTables& base = TableRelationVerifiee(*this).Base();
    auto& a = *static_cast<TArticleRelationCoursRessource*>(tampon);
    if (!ReferenceRelationValide(base, QStringLiteral("ALTERNANCE"), a.Alternance))
        a.Alternance = NumeroVideRelation(base, QStringLiteral("ALTERNANCE"));
    if (a.Ponderation != 0 && !ReferenceRelationValide(base, QStringLiteral("PONDERATION"), a.Ponderation))
        a.Ponderation = 0;
}

IResultat TVerificateurCoursFilsDeRelation::VerifierArticle(TOptionsVerificationArticle&) {
    INetBaseTables& base = TableRelationVerifiee(*this).Base();
    const TArticleRelationCoursRessource& a = ArticleRelationVerifiee(*this, TamponCourant());
    TArticleCours c{};
    if (!CoursDeRelationVerifiee(base, a.Cours, c) || c.StatutCours != TypeStatutCours::EnseignementNormal ||
        c.Parente != TypeParenteCours::CoursFils)
        return {};
    if (a.Ponderation == 0 && a.Alternance == NumeroVideRelation(base, QStringLiteral("ALTERNANCE")))
        return {};
    return ErreurCoursRelation(*this,
                               QStringLiteral("Une relation cours d'un cours fils ne peut pas porter des "
                                              "précisions d'alternance et de pondérations"));
}

void TVerificateurCoursFilsDeRelation::CorrigerValeursArticle(void* tampon) {
    auto& a = *static_cast<TArticleRelationCoursRessource*>(tampon);
    a.Ponderation = 0;
    a.Alternance = NumeroVideRelation(TableRelationVerifiee(*this).Base(), QStringLiteral("ALTERNANCE"));
}

IResultat TVerificateurPresenceGroupeAyantUnEleveEnCommunAvecGroupeDeRelation::VerifierArticle(
    TOptionsVerificationArticle&) {
    INetBaseTables& base = TableRelationVerifiee(*this).Base();
    const TArticleRelationCoursRessource a = ArticleRelationVerifiee(*this, TamponCourant());
    TArticleCours c{};
    if (a.GenreRessource != TypeGenreRessource::Groupe || !CoursDeRelationVerifiee(base, a.Cours, c) ||
        !CoursCommeOrdinaireRelation(c) ||
        !GroupeAvecEleveCommunDansCours(base, a.Composante, a.Cours, a.DomaineRelation, true))
        return {};
    return ErreurCoursRelation(
        *this,
        QStringLiteral("Le cours contient un groupe ayant un élève en commun avec un autre groupe du cours"));
}

IResultat TVerificateurComposantesGroupeDeRelation::VerifierArticle(TOptionsVerificationArticle&) {
    TNetRelationCoursRessource& t = TableRelationVerifiee(*this);
    INetBaseTables& base = t.Base();
    const TArticleRelationCoursRessource a = ArticleRelationVerifiee(*this, TamponCourant());
    TArticleCours c{};
    if (a.GenreRessource != TypeGenreRessource::Groupe || !CoursDeRelationVerifiee(base, a.Cours, c) ||
        !CoursCommeOrdinaireRelation(c))
        return {};
    TNetRelationGroupeComposante* composantes = TableRelationGroupeComposante(base);
    if (composantes == nullptr || composantes->Handle() == nullptr) return {};
    for (const TGenreRessourceEtNumero& m : composantes->ComposantesDeGroupe(a.Composante)) {
        const auto genre = TypeGenreRessource(m.Genre);
        if (RessourceDansCoursVerifiee(t, a.Cours, genre, m.Numero, 0, true)) continue;
        if (genre == TypeGenreRessource::PartieDivision) {
            const std::uint32_t classe = ClasseDePartieVerifiee(base, m.Numero);
            if (classe != 0 &&
                RessourceDansCoursVerifiee(t, a.Cours, TypeGenreRessource::Classe, classe, 0, true))
                continue;
        }
        return ErreurCoursRelation(
            *this, QStringLiteral("Le cours contient un groupe mais pas toutes ses composantes"));
    }
    return {};
}

IResultat TVerificateurClasseDePartieDeRelation::VerifierArticle(TOptionsVerificationArticle&) {
    TNetRelationCoursRessource& t = TableRelationVerifiee(*this);
    INetBaseTables& base = t.Base();
    const TArticleRelationCoursRessource a = ArticleRelationVerifiee(*this, TamponCourant());
    TArticleCours c{};
    if (a.GenreRessource != TypeGenreRessource::PartieDivision ||
        !CoursDeRelationVerifiee(base, a.Cours, c) || !CoursCommeOrdinaireRelation(c))
        return {};
    const std::uint32_t classe = ClasseDePartieVerifiee(base, a.Composante);
    if (classe == 0 || !RessourceDansCoursVerifiee(t, a.Cours, TypeGenreRessource::Classe, classe,
                                                   MotDomaine(a.DomaineRelation), false))
        return {};
    return ErreurCoursRelation(
        *this, QStringLiteral("Le cours contient en même temps une partie de classe et sa classe"));
}

IResultat TVerificateurDebordementDomaineDeRelation::VerifierArticle(TOptionsVerificationArticle&) {
    INetBaseTables& base = TableRelationVerifiee(*this).Base();
    const TArticleRelationCoursRessource& a = ArticleRelationVerifiee(*this, TamponCourant());
    TArticleCours c{};
    if (!CoursDeRelationVerifiee(base, a.Cours, c)) return {};
    if ((MotDomaine(a.DomaineRelation) & ~MotDomaine(c.DomainePotentiel) & MotMasqueDomaine) == 0) return {};
    return ErreurIncorrectRelation(*this, QStringLiteral("DomaineRelation dépasse le domaine potentiel, "));
}

void TVerificateurDebordementDomaineDeRelation::CorrigerValeursArticle(void* tampon) {
    auto& a = *static_cast<TArticleRelationCoursRessource*>(tampon);
    TArticleCours c{};
    if (!CoursDeRelationVerifiee(TableRelationVerifiee(*this).Base(), a.Cours, c)) return;
    TDomaine::Intersection(a.DomaineRelation, c.DomainePotentiel, a.DomaineRelation);
}

IResultat TVerificateurDoublonDeRelation::VerifierArticle(TOptionsVerificationArticle&) {
    TNetRelationCoursRessource& t = TableRelationVerifiee(*this);
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const TArticleRelationCoursRessource a = ArticleRelationVerifiee(*this, TamponCourant());
    // The next entry of index 3 after this relation.
    TParcoursXi p;
    t.Handle()->XiParcoursDebutCle(p, 3, &a);
    const void* adresse = nullptr;
    bool passe = false;
    while (t.Handle()->XiParcoursSuivantAdresse(p, adresse)) {
        const auto& r = *static_cast<const TArticleRelationCoursRessource*>(adresse);
        if (r.Cours != a.Cours || r.GenreRessource != a.GenreRessource || r.Composante != a.Composante)
            return {};
        if (!passe) {
            passe = p.Numero == numero;
            continue;
        }
        if (OccurrencesRelationVerifiees(t.Base(), a.GenreRessource, a.Composante) != 1) return {};
        return ErreurIncorrectRelation(*this, QStringLiteral("Doublon"));
    }
    return {};
}

IResultat TVerificateurDoublonDeRelation::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetRelationCoursRessource& t = TableRelationVerifiee(*this);
    TArticleRelationCoursRessource a = ArticleRelationVerifiee(*this, TamponCourant());
    TArticleCours c{};
    if (CorrectionParAffectation && a.GenreRessource == TypeGenreRessource::Salle &&
        CoursDeRelationVerifiee(t.Base(), a.Cours, c) && c.Parente == TypeParenteCours::CoursFils) {
        const std::uint32_t pere = PereDeCoursFils() ? PereDeCoursFils()(t.Base(), a.Cours) : a.Cours;
        if (pere != 0 && pere != a.Cours &&
            !RessourceDansCoursVerifiee(t, pere, a.GenreRessource, a.Composante, 0, true)) {
            a.Cours = pere;
            IResultat r = ModifierArticle(&a);
            if (!t.Handle()->XiExiste(t.Handle()->XiNumeroCourant()) ||
                t.Article(t.Handle()->XiNumeroCourant()).Cours == pere)
                Modifie = true;
            options.Arret = true;
            return r;
        }
    }
    IResultat r = SupprimerArticle();
    options.Arret = true;
    return r;
}

IResultat TNetRelationCoursRessource::VerifierRelationsCoursRessource(TEnsembleOptionsVerification options) {
    TOptionsVerification o(OV_Globale, options);
    return VerifierDonnee(&o);
}

IResultat
TNetRelationCoursRessource::VerifierDoublonsRelationsCoursRessource(TEnsembleOptionsVerification options) {
    TOptionsVerification o(OV_Globale, options);
    TVerificateurDoublonDeRelation doublons;
    return VerifierAvec(&o, doublons);
}
