#include "model/ecole/WinRessource.h"

#include "core/ChaineCourte.h"
#include "core/Dictionnaire.h"
#include "core/Xi.h"
#include "database/TableNet.h"

#include <array>
#include <cstring>
#include <set>

namespace {

[[noreturn]] void AppelAbstrait() {
    throw ERessourceAbstraite(QStringLiteral("Appel d'une opération abstraite de TRessource"));
}

std::array<std::shared_ptr<const TRessource>, 5>& Ressources() {
    static std::array<std::shared_ptr<const TRessource>, 5> r;
    return r;
}

std::shared_ptr<IRelationsRessources>& Relations() {
    static std::shared_ptr<IRelationsRessources> r;
    return r;
}

const TRessource& RessourceAbstraite() {
    static const TRessource r;
    return r;
}

// The registered object of a kind; nullptr for no kind or an unregistered one.
const TRessource* Ressource(TypeGenreRessource genre) {
    return EstGenreRessource(genre) ? Ressources()[std::size_t(genre)].get() : nullptr;
}

TXi* Xi(TypeGenreRessource genre) {
    const TRessource* r = Ressource(genre);
    TNetXi* t = r != nullptr ? r->Table() : nullptr;
    return t != nullptr ? t->Handle() : nullptr;
}

const TChampArticle* ChampDeclare(const TNetXi* table, const QString& nom) {
    const auto* zef = dynamic_cast<const TNetXiZEF*>(table);
    if (zef == nullptr) return nullptr;
    const int i = zef->Description().IndiceChamp(nom);
    return i < 0 ? nullptr : &zef->Description().Champs[std::size_t(i)];
}

} // namespace

// ---- TRessource ----

TRessource::~TRessource() = default;

bool TRessource::Existe(std::uint32_t) const {
    AppelAbstrait();
}
bool TRessource::EstSansNom(std::uint32_t) const {
    AppelAbstrait();
}
TypeGenreRessource TRessource::GenreRessource() const {
    AppelAbstrait();
}
std::uint8_t TRessource::GenreRessourceEtendu() const {
    AppelAbstrait();
}
std::int32_t TRessource::NombreDOccurences(std::uint32_t) const {
    AppelAbstrait();
}
bool TRessource::LibelleCourant(std::uint8_t, std::uint8_t, QString&) const {
    return false;
}

// ---- TRessourceTable ----

TRessourceTable::TRessourceTable(TypeGenreRessource genre, std::function<TNetXi*()> table)
    : genre_(genre), table_(std::move(table)) {}

bool TRessourceTable::Existe(std::uint32_t numero) const {
    const TNetXi* t = Table();
    return t != nullptr && t->Handle() != nullptr && t->Handle()->XiExiste(numero);
}

QString TRessourceTable::TexteChamp(const void* article, const QString& champ) const {
    const TChampArticle* c = ChampDeclare(Table(), champ);
    if (c == nullptr || c->Genre != EGenreChamp::Chaine) return {};
    const auto* octets = static_cast<const unsigned char*>(article) + c->Decalage;
    std::uint16_t longueur = 0;
    std::memcpy(&longueur, octets, 2);
    return longueur <= c->Longueur ? ChaineCourteVersChaine(octets, c->Longueur) : QString();
}

std::int32_t TRessourceTable::NombreDOccurencesArticle(const void* article) const {
    if (genre_ != TypeGenreRessource::Professeur && genre_ != TypeGenreRessource::Salle) return 1;
    const TChampArticle* c = ChampDeclare(Table(), QStringLiteral("NombreDOccurences"));
    if (c == nullptr || c->Taille > 4) return 1;
    std::uint32_t v = 0;
    std::memcpy(&v, static_cast<const unsigned char*>(article) + c->Decalage, c->Taille);
    return std::int32_t(v);
}

bool TRessourceTable::EstSansNom(std::uint32_t numero) const {
    const TNetXi* t = Table();
    if (t == nullptr || t->Handle() == nullptr) return false;
    std::vector<unsigned char> a(t->Handle()->XiTailleArticle());
    if (!t->Handle()->XiLireDans(numero, a.data())) return false;
    if (!TexteChamp(a.data(), QStringLiteral("Nom")).isEmpty()) return false;
    return genre_ != TypeGenreRessource::Professeur ||
           TexteChamp(a.data(), QStringLiteral("Prenom")).isEmpty();
}

std::int32_t TRessourceTable::NombreDOccurences(std::uint32_t numero) const {
    const TNetXi* t = Table();
    if (t == nullptr || t->Handle() == nullptr) return 0;
    std::vector<unsigned char> a(t->Handle()->XiTailleArticle());
    if (!t->Handle()->XiLireDans(numero, a.data())) return 0;
    return NombreDOccurencesArticle(a.data());
}

std::uint32_t TRessourceTable::NumeroParDefaut() const {
    const TNetXi* t = Table();
    if (t == nullptr || t->Handle() == nullptr) return 0;
    for (std::uint32_t numero : t->TousLesNumeros())
        if (EstSansNom(numero)) return numero;
    return 0;
}

bool TRessourceTable::LibelleCourant(std::uint8_t, std::uint8_t, QString& texte) const {
    TNetXi* t = Table();
    if (t == nullptr || t->Handle() == nullptr) return false;
    texte = TexteChamp(t->Handle()->Tampon(), QStringLiteral("Nom"));
    if (genre_ == TypeGenreRessource::Professeur) {
        const QString prenom = TexteChamp(t->Handle()->Tampon(), QStringLiteral("Prenom"));
        if (!prenom.isEmpty()) texte += u' ' + prenom;
    }
    return true;
}

// ---- Registrations ----

void EnregistrerRessource(TypeGenreRessource genre, std::shared_ptr<const TRessource> ressource) {
    if (EstGenreRessource(genre)) Ressources()[std::size_t(genre)] = std::move(ressource);
}

void EnregistrerRelationsRessources(std::shared_ptr<IRelationsRessources> relations) {
    Relations() = std::move(relations);
}

IRelationsRessources* RelationsRessources() {
    return Relations().get();
}

// ---- Dispatch ----

const TRessource& ClasseDeRessource(TypeGenreRessource genre) {
    const TRessource* r = Ressource(genre);
    return r != nullptr ? *r : RessourceAbstraite();
}

const TRessource& ClasseDeRessourceDecalee(std::uint8_t genre) {
    if (genre >= 1 && genre <= 5) return ClasseDeRessource(TypeGenreRessource(genre - 1));
    return RessourceAbstraite();
}

TNetXi* HandleDeRessource(TypeGenreRessource genre) {
    const TRessource* r = Ressource(genre);
    return r != nullptr ? r->Table() : nullptr;
}

std::uint32_t IdentDeRessource(TypeGenreRessource genre, std::uint32_t numero) {
    const TNetXi* t = HandleDeRessource(genre);
    std::uint32_t ident = 0;
    return t != nullptr && t->Handle() != nullptr && t->IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t NumeroDeRessourceParIdent(TypeGenreRessource genre, std::uint32_t ident) {
    const TNetXi* t = HandleDeRessource(genre);
    std::uint32_t numero = 0;
    return t != nullptr && t->Handle() != nullptr && ident != 0 && t->NumeroDIdent(ident, numero) ? numero
                                                                                                  : 0;
}

bool RessourceExiste(TypeGenreRessource genre, std::uint32_t numero) {
    const TRessource* r = Ressource(genre);
    return r != nullptr && r->Existe(numero);
}

std::uint32_t NumeroDeRessourceParDefaut(TypeGenreRessource genre) {
    const TRessource* r = Ressource(genre);
    return r != nullptr ? r->NumeroParDefaut() : 0;
}

int TriNomDeRessource(TypeGenreRessource genre) {
    return EstGenreRessource(genre) ? 2 : 0;
}

QString NomDeGenreRessource(TypeGenreRessource genre) {
    switch (genre) {
    case TypeGenreRessource::Professeur:
        return QStringLiteral("Professeur");
    case TypeGenreRessource::Groupe:
        return QStringLiteral("Groupe");
    case TypeGenreRessource::Classe:
        return QStringLiteral("Classe");
    case TypeGenreRessource::PartieDivision:
        return QStringLiteral("PartieDivision");
    case TypeGenreRessource::Salle:
        return QStringLiteral("Salle");
    }
    return QStringLiteral("???");
}

QString LibelleDeGenreRessource(TypeGenreRessource genre) {
    if (!EstGenreRessource(genre)) return QStringLiteral("???");
    return Traduire(QStringLiteral("WinRessource") + NomDeGenreRessource(genre));
}

// ---- Current record and positions ----

std::uint32_t NumeroRessourceCourante(TypeGenreRessource genre) {
    TXi* xi = Xi(genre);
    return xi != nullptr ? xi->XiNumeroCourant() : 0;
}

std::uint32_t NumeroDeRessourceAuRang(TypeGenreRessource genre, std::uint32_t rang) {
    TXi* xi = Xi(genre);
    return xi != nullptr ? xi->XiNumeroPosition(rang, TriNomDeRessource(genre)) : 0;
}

std::uint32_t RangRessourceCourante(TypeGenreRessource genre) {
    TXi* xi = Xi(genre);
    return xi != nullptr && xi->XiNumeroCourant() != 0 ? xi->XiPosition(TriNomDeRessource(genre)) : 0;
}

std::uint32_t RangDeRessource(TypeGenreRessource genre, std::uint32_t numero) {
    TXi* xi = Xi(genre);
    return xi != nullptr ? xi->XiPositionNumero(numero, TriNomDeRessource(genre)) : 0;
}

std::int32_t NombreDOccurencesRessourceCourante(TypeGenreRessource genre) {
    if (genre != TypeGenreRessource::Professeur && genre != TypeGenreRessource::Salle) return 1;
    const TRessource* r = Ressource(genre);
    TXi* xi = Xi(genre);
    if (r == nullptr || xi == nullptr) return 0;
    if (const auto* t = dynamic_cast<const TRessourceTable*>(r))
        return t->NombreDOccurencesArticle(xi->Tampon());
    return r->NombreDOccurences(xi->XiNumeroCourant());
}

std::int32_t NombreDOccurencesDeRessource(TypeGenreRessource genre, std::uint32_t numero) {
    TXi* xi = Xi(genre);
    if (xi == nullptr) return 0;
    XiGardeCourant garde(*xi);
    if (!xi->XiLire(numero)) return 0;
    return NombreDOccurencesRessourceCourante(genre);
}

// ---- Names ----

void LibelleRessourceCourante(TypeGenreRessource genre, std::uint8_t formatProfesseur,
                              std::uint8_t formatPartie, QString& texte) {
    const TRessource* r = Ressource(genre);
    if (r != nullptr) r->LibelleCourant(formatProfesseur, formatPartie, texte);
}

void LibelleDeRessource(TypeGenreRessource genre, std::uint32_t numero, std::uint8_t formatProfesseur,
                        std::uint8_t formatPartie, QString& texte) {
    TXi* xi = Xi(genre);
    if (xi == nullptr) {
        texte.clear();
        return;
    }
    XiGardeCourant garde(*xi);
    if (!xi->XiLire(numero)) {
        texte.clear();
        return;
    }
    LibelleRessourceCourante(genre, formatProfesseur, formatPartie, texte);
}

// ---- Relations ----

namespace {

bool FamilleEleves(TypeGenreRessource g) {
    return g == TypeGenreRessource::Groupe || g == TypeGenreRessource::Classe ||
           g == TypeGenreRessource::PartieDivision;
}

std::uint32_t ClasseDePartieRessource(std::uint32_t partie) {
    IRelationsRessources* r = RelationsRessources();
    return r != nullptr ? r->ClasseDePartie(partie) : 0;
}

bool GroupeAComposante(std::uint32_t groupe, TypeGenreRessource genre, std::uint32_t numero) {
    IRelationsRessources* r = RelationsRessources();
    return r != nullptr && r->GroupeAComposante(groupe, genre, numero);
}

bool PartiesEnRelation(std::uint32_t p1, std::uint32_t p2) {
    IRelationsRessources* r = RelationsRessources();
    return r != nullptr && r->ExisteRelationPartiesDeClasse(p1, p2);
}

// Room `englobante` is `salle` or a room group that holds it at any depth. The climb stops on a
// loop of room groups.
bool SalleEnglobe(std::uint32_t englobante, std::uint32_t salle) {
    IRelationsRessources* r = RelationsRessources();
    std::set<std::uint32_t> vues;
    for (std::uint32_t s = salle; s != 0 && vues.insert(s).second;) {
        if (s == englobante) return true;
        s = r != nullptr ? r->GroupeDeSallesEnglobant(s) : 0;
    }
    return false;
}

} // namespace

bool GenresIncompatibles(TypeGenreRessource genre1, TypeGenreRessource genre2) {
    switch (genre1) {
    case TypeGenreRessource::Professeur:
        return genre2 != TypeGenreRessource::Professeur;
    case TypeGenreRessource::Groupe:
    case TypeGenreRessource::Classe:
    case TypeGenreRessource::PartieDivision:
        return !FamilleEleves(genre2);
    case TypeGenreRessource::Salle:
        return genre2 != TypeGenreRessource::Salle;
    }
    return true;
}

bool RessourcesEnRelation(TypeGenreRessource genre1, std::uint32_t n1, TypeGenreRessource genre2,
                          std::uint32_t n2) {
    if (GenresIncompatibles(genre1, genre2)) return false;
    if (genre1 == genre2 && n1 == n2) return true;
    using G = TypeGenreRessource;
    switch (genre1) {
    case G::Groupe:
        return genre2 != G::Groupe && GroupeAComposante(n1, genre2, n2);
    case G::Classe:
        if (genre2 == G::Groupe) return GroupeAComposante(n2, G::Classe, n1);
        if (genre2 == G::PartieDivision) return ClasseDePartieRessource(n2) == n1;
        return false;
    case G::PartieDivision:
        if (genre2 == G::Groupe) return GroupeAComposante(n2, G::PartieDivision, n1);
        if (genre2 == G::Classe) return ClasseDePartieRessource(n1) == n2;
        return PartiesEnRelation(n1, n2);
    case G::Salle:
        return SalleEnglobe(n2, n1) || SalleEnglobe(n1, n2);
    case G::Professeur:
        return false;
    }
    return false;
}

bool RessourceEnglobe(TypeGenreRessource genre1, std::uint32_t n1, TypeGenreRessource genre2,
                      std::uint32_t n2) {
    if (GenresIncompatibles(genre1, genre2)) return false;
    if (genre1 == genre2 && n1 == n2) return true;
    using G = TypeGenreRessource;
    switch (genre1) {
    case G::Groupe:
        return (genre2 == G::Classe || genre2 == G::PartieDivision) && GroupeAComposante(n1, genre2, n2);
    case G::Classe:
        return genre2 == G::PartieDivision && ClasseDePartieRessource(n2) == n1;
    case G::PartieDivision:
        if (genre2 == G::Classe) return ClasseDePartieRessource(n1) == n2;
        if (genre2 == G::PartieDivision) return PartiesEnRelation(n1, n2);
        return false;
    case G::Salle:
        return SalleEnglobe(n1, n2);
    case G::Professeur:
        return false;
    }
    return false;
}

// ---- Walk treatments ----

namespace {
void AjouterClasses(TypeGenreRessource genre, std::uint32_t numero, TypeTableauIndices& classes,
                    std::set<std::uint32_t>& groupesVus) {
    switch (genre) {
    case TypeGenreRessource::Groupe:
        // A group reached twice (a loop of components) is walked once.
        if (IRelationsRessources* r = RelationsRessources(); r != nullptr && groupesVus.insert(numero).second)
            for (const TGenreRessourceEtNumero& c : r->ComposantesDuGroupe(numero))
                AjouterClasses(TypeGenreRessource(c.Genre), c.Numero, classes, groupesVus);
        break;
    case TypeGenreRessource::Classe:
        classes.AjouterIndice(numero);
        break;
    case TypeGenreRessource::PartieDivision:
        if (const std::uint32_t classe = ClasseDePartieRessource(numero); classe != 0)
            classes.AjouterIndice(classe);
        break;
    default:
        break;
    }
}
} // namespace

bool AjouterClassesDeRessource(TypeParcoursRessource& parcours) {
    if (parcours.Donnees == nullptr) return false;
    std::set<std::uint32_t> groupesVus;
    AjouterClasses(parcours.Genre, parcours.Numero, *static_cast<TypeTableauIndices*>(parcours.Donnees),
                   groupesVus);
    return false;
}

bool EstRessourceMultiple(TypeParcoursRessource& parcours) {
    if (parcours.Genre != TypeGenreRessource::Professeur && parcours.Genre != TypeGenreRessource::Salle)
        return false;
    const TRessource* r = Ressource(parcours.Genre);
    return r != nullptr && r->NombreDOccurences(parcours.Numero) > 1;
}
