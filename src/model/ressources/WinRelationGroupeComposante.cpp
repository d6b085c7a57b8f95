#include "model/ressources/WinRelationGroupeComposante.h"

#include "database/BasesOuvertes.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/WinGroupe.h"

#include <QtCore/QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>

THandlesTable<TNetRelationGroupeComposante> HandlesRelationGroupeComposante{};

TNetRelationGroupeComposante* RelationsGroupeComposanteBaseCourante() {
    return TableDeSlot(HandlesRelationGroupeComposante, NumeroBaseCourante());
}

TNetRelationGroupeComposante* TableRelationGroupeComposante(INetBaseTables& base) {
    return dynamic_cast<TNetRelationGroupeComposante*>(
        base.TableXi(QStringLiteral("RELATIONGROUPECOMPOSANTE")));
}

namespace {

constexpr std::uint8_t GenreClasse = std::uint8_t(TypeGenreRessource::Classe);
constexpr std::uint8_t GenrePartie = std::uint8_t(TypeGenreRessource::PartieDivision);

// The component's number is converted through the table its kind names: CLASSE for a class, and
// PARTIEDECLASSE for any other kind.
QString NomTableComposante(std::uint8_t genre) {
    return genre == GenreClasse ? QStringLiteral("CLASSE") : QStringLiteral("PARTIEDECLASSE");
}

void LireComposante(TNetXi& table, const unsigned char*, unsigned char* memoire, int, IResultat& resultat) {
    TArticleRelationGroupeComposante& a = *reinterpret_cast<TArticleRelationGroupeComposante*>(memoire);
    const QString nom = NomTableComposante(a.GenreComposante);
    TNetXi* t = table.Base().TableXi(nom);
    if (t == nullptr) {
        if (a.NumeroComposante != 0)
            table.ErreurDeserialisation(resultat,
                                        QStringLiteral("Table référencée inexistante %1 - IDENT = %2")
                                            .arg(nom)
                                            .arg(a.NumeroComposante));
        a.NumeroComposante = 0;
        return;
    }
    a.NumeroComposante = t->NumeroDIdentLu(a.NumeroComposante, false, table, resultat, false, 0);
}

void EcrireComposante(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                      IResultat& resultat) {
    const TArticleRelationGroupeComposante& a =
        *reinterpret_cast<const TArticleRelationGroupeComposante*>(memoire);
    const QString nom = NomTableComposante(a.GenreComposante);
    TNetXi* t = table.Base().TableXi(nom);
    std::uint32_t ident = 0;
    if (t == nullptr) {
        if (a.NumeroComposante != 0)
            table.ErreurSerialisation(resultat,
                                      QStringLiteral("Table référencée inexistante %1 - Numero = %2")
                                          .arg(nom)
                                          .arg(a.NumeroComposante));
    } else {
        ident = t->IdentDeNumeroAEcrire(a.NumeroComposante, false, table, resultat, false, 0);
    }
    qToLittleEndian(ident, fichier + 8);
}

// The records that pass the filter, in the order of an index; nothing is made current.
std::vector<std::uint32_t>
Releves(TXi& xi, int numIndex, const std::function<bool(const TArticleRelationGroupeComposante&)>& filtre) {
    std::vector<std::uint32_t> numeros;
    TParcoursXi parcours;
    xi.XiParcoursDebut(parcours, numIndex);
    const void* adresse = nullptr;
    while (xi.XiParcoursSuivantAdresse(parcours, adresse)) {
        TArticleRelationGroupeComposante a;
        std::memcpy(&a, adresse, sizeof a);
        if (filtre(a)) numeros.push_back(parcours.Numero);
    }
    return numeros;
}

bool EstGenreComposante(TypeGenreRessource genre) {
    return genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::PartieDivision;
}

// A declared 32-bit field of a record of another table (0 when the table, the record or the field is
// missing).
std::uint32_t ChampNaturel(TNetXi* table, std::uint32_t numero, const QString& champ) {
    auto* zef = dynamic_cast<TNetXiZEF*>(table);
    if (zef == nullptr || zef->Handle() == nullptr || numero == 0) return 0;
    const int i = zef->Description().IndiceChamp(champ);
    if (i < 0) return 0;
    const TChampArticle& c = zef->Description().Champs[std::size_t(i)];
    if (c.Taille != 4) return 0;
    std::vector<unsigned char> a(zef->Handle()->XiTailleArticle());
    if (!zef->Handle()->XiLireDans(numero, a.data())) return 0;
    std::uint32_t v = 0;
    std::memcpy(&v, a.data() + c.Decalage, 4);
    return v;
}

void Inserer(std::vector<std::uint32_t>& ensemble, std::uint32_t n) {
    const auto it = std::lower_bound(ensemble.begin(), ensemble.end(), n);
    if (it == ensemble.end() || *it != n) ensemble.insert(it, n);
}

} // namespace

bool ComposanteValide(INetBaseTables& base, TypeGenreRessource genre, std::uint32_t numero) {
    if (!EstGenreComposante(genre) || numero == 0) return false;
    TNetXi* t = base.TableXi(NomTableComposante(std::uint8_t(genre)));
    const TRessourceTable ressource(genre, [t] { return t; });
    return ressource.Existe(numero) && !ressource.EstSansNom(numero);
}

// ---- Declaration ----

std::shared_ptr<const TDescriptionTable> DescriptionRelationGroupeComposante() {
    static const auto description = [] {
        TDeclarationTable<TArticleRelationGroupeComposante> t(QStringLiteral("RELATIONGROUPECOMPOSANTE"),
                                                              QStringLiteral("TNetRelationGroupeComposante"));
        t.Reference(QStringLiteral("NumeroGroupe"), &TArticleRelationGroupeComposante::NumeroGroupe,
                    QStringLiteral("GROUPE"))
            .Champ(QStringLiteral("NumeroComposante"), &TArticleRelationGroupeComposante::NumeroComposante)
            .Champ(QStringLiteral("GenreComposante"), &TArticleRelationGroupeComposante::GenreComposante);
        // Index 2: one record per (group, kind, component); index 3: the groups of a component.
        t.Index(true, {t.Cle(&TArticleRelationGroupeComposante::NumeroGroupe),
                       t.Cle(&TArticleRelationGroupeComposante::GenreComposante),
                       t.Cle(&TArticleRelationGroupeComposante::NumeroComposante)});
        t.Index(false, {t.Cle(&TArticleRelationGroupeComposante::GenreComposante),
                        t.Cle(&TArticleRelationGroupeComposante::NumeroComposante),
                        t.Cle(&TArticleRelationGroupeComposante::NumeroGroupe)});
        t.FormatCourantCompact().RegleLecture(LireComposante).RegleEcriture(EcrireComposante);
        t.FormatAncien(QStringLiteral("TNetRelationGroupeComposanteAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 16)
            .Champ(&TArticleRelationGroupeComposante::Ident, 0)
            .Champ(&TArticleRelationGroupeComposante::NumeroGroupe, 4)
            .Champ(&TArticleRelationGroupeComposante::NumeroComposante, 8)
            .Champ(&TArticleRelationGroupeComposante::GenreComposante, 12)
            .RegleLecture(LireComposante);
        t.Verificateur<TVerificateurGroupeDeRelationGroupeComposante>()
            .Verificateur<TVerificateurGenreComposanteDeRelationGroupeComposante>()
            .Verificateur<TVerificateurNumeroComposanteDeRelationGroupeComposante>();
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetRelationGroupeComposante::TNetRelationGroupeComposante(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationGroupeComposante()),
      inscription_(HandlesRelationGroupeComposante, this, slot) {}

TNetRelationGroupeComposante::~TNetRelationGroupeComposante() = default;

std::unique_ptr<TNetRelationGroupeComposante>
TNetRelationGroupeComposante::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationGroupeComposante>(base, slot), version);
}

bool TNetRelationGroupeComposante::ChercherRelationGroupeComposante(std::uint32_t groupe,
                                                                    std::uint32_t composante,
                                                                    TypeGenreRessource genre) {
    Courant().NumeroGroupe = groupe;
    Courant().GenreComposante = std::uint8_t(genre);
    Courant().NumeroComposante = composante;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationGroupeComposante::ChercherRelationGroupeComposanteParComposante(std::uint32_t composante,
                                                                                 TypeGenreRessource genre,
                                                                                 std::uint32_t groupe) {
    Courant().NumeroGroupe = groupe;
    Courant().GenreComposante = std::uint8_t(genre);
    Courant().NumeroComposante = composante;
    Handle()->XiChercher(3);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationGroupeComposante::ExisteRelationGroupeComposante(std::uint32_t groupe,
                                                                  TypeGenreRessource genre,
                                                                  std::uint32_t composante) {
    if (Handle() == nullptr) return false;
    XiGardeCourant garde(*Handle());
    return ChercherRelationGroupeComposante(groupe, composante, genre);
}

bool TNetRelationGroupeComposante::EstComposanteDeGroupe(TypeGenreRessource genre, std::uint32_t numero) {
    return !RelationsDeComposante(genre, numero).empty();
}

std::vector<std::uint32_t> TNetRelationGroupeComposante::RelationsDeGroupe(std::uint32_t groupe) const {
    if (Handle() == nullptr) return {};
    return Releves(*Handle(), 2,
                   [groupe](const TArticleRelationGroupeComposante& a) { return a.NumeroGroupe == groupe; });
}

std::vector<std::uint32_t>
TNetRelationGroupeComposante::RelationsDeComposante(TypeGenreRessource genre,
                                                    std::uint32_t composante) const {
    if (Handle() == nullptr) return {};
    return Releves(*Handle(), 3, [&](const TArticleRelationGroupeComposante& a) {
        return a.GenreComposante == std::uint8_t(genre) && a.NumeroComposante == composante;
    });
}

std::uint32_t TNetRelationGroupeComposante::ListerRelationsDeGroupe(TArrayOfNumero& tableau,
                                                                    std::uint32_t groupe) const {
    tableau.Vider();
    for (std::uint32_t n : RelationsDeGroupe(groupe))
        tableau.Ajouter(n);
    return std::uint32_t(tableau.Nombre());
}

std::uint32_t TNetRelationGroupeComposante::ListerRelationsDeComposante(TArrayOfNumero& tableau,
                                                                        TypeGenreRessource genre,
                                                                        std::uint32_t composante) const {
    tableau.Vider();
    for (std::uint32_t n : RelationsDeComposante(genre, composante))
        tableau.Ajouter(n);
    return std::uint32_t(tableau.Nombre());
}

TGenreRessourceEtNumeroDynArray
TNetRelationGroupeComposante::ComposantesDeGroupe(std::uint32_t groupe) const {
    TGenreRessourceEtNumeroDynArray liste;
    for (std::uint32_t n : RelationsDeGroupe(groupe)) {
        const TArticleRelationGroupeComposante a = Article(n);
        liste.push_back({a.GenreComposante, a.NumeroComposante});
    }
    return liste;
}

void TNetRelationGroupeComposante::ListerGroupesDeComposante(TypeGenreRessource genre,
                                                             std::uint32_t composante,
                                                             TGenreRessourceEtNumeroDynArray& liste) const {
    liste.clear();
    for (std::uint32_t g : GroupesDeComposante(genre, composante))
        liste.push_back({std::uint8_t(TypeGenreRessource::Groupe), g});
}

std::vector<std::uint32_t> TNetRelationGroupeComposante::GroupesDeComposante(TypeGenreRessource genre,
                                                                             std::uint32_t composante) const {
    std::vector<std::uint32_t> groupes;
    for (std::uint32_t n : RelationsDeComposante(genre, composante))
        groupes.push_back(Article(n).NumeroGroupe);
    return groupes;
}

std::uint32_t TNetRelationGroupeComposante::ClasseDePartie(std::uint32_t partie) const {
    return ChampNaturel(Base().TableXi(QStringLiteral("PARTIEDECLASSE")), partie, QStringLiteral("Classe"));
}

std::vector<std::uint32_t> TNetRelationGroupeComposante::ClassesDeGroupe(std::uint32_t groupe) const {
    std::vector<std::uint32_t> classes;
    for (const TGenreRessourceEtNumero& c : ComposantesDeGroupe(groupe)) {
        const std::uint32_t classe = c.Genre == GenreClasse   ? c.Numero
                                     : c.Genre == GenrePartie ? ClasseDePartie(c.Numero)
                                                              : 0;
        if (classe != 0) Inserer(classes, classe);
    }
    return classes;
}

std::uint32_t TNetRelationGroupeComposante::NombreComposantesDeGroupe(std::uint32_t groupe) const {
    return std::uint32_t(RelationsDeGroupe(groupe).size());
}

std::uint32_t TNetRelationGroupeComposante::NombreComposantesDeGroupeParGenre(TypeGenreRessource genre,
                                                                              std::uint32_t groupe) const {
    if (!EstGenreRessource(genre)) return 0;
    return std::uint32_t(EnsemblesComposantesDeGroupe(groupe)[std::size_t(genre)].size());
}

std::uint32_t TNetRelationGroupeComposante::NombreClassesDeGroupe(std::uint32_t groupe) const {
    return std::uint32_t(ClassesDeGroupe(groupe).size());
}

TypeIndicesParGenreRessource
TNetRelationGroupeComposante::EnsemblesComposantesDeGroupe(std::uint32_t groupe) const {
    TypeIndicesParGenreRessource ensembles;
    for (const TGenreRessourceEtNumero& c : ComposantesDeGroupe(groupe))
        if (c.Genre < ensembles.size()) Inserer(ensembles[c.Genre], c.Numero);
    return ensembles;
}

bool TNetRelationGroupeComposante::ComposantesDeGroupeIncluses(const TypeIndicesParGenreRessource& ensembles,
                                                               std::uint32_t groupe) const {
    const TypeIndicesParGenreRessource propres = EnsemblesComposantesDeGroupe(groupe);
    for (const std::uint8_t g : {GenreClasse, GenrePartie})
        if (!std::includes(ensembles[g].begin(), ensembles[g].end(), propres[g].begin(), propres[g].end()))
            return false;
    return true;
}

bool TNetRelationGroupeComposante::ParcourirGroupesDeComposante(
    TypeGenreRessource genre, std::uint32_t composante,
    const std::function<bool(std::uint32_t)>& traitement) {
    if (!EstGenreComposante(genre) || Handle() == nullptr) return false;
    TNetGroupe* groupes = TableGroupe(Base());
    XiGardeCourant garde(*Handle());
    std::optional<XiGardeCourant> gardeGroupes;
    if (groupes != nullptr && groupes->Handle() != nullptr) gardeGroupes.emplace(*groupes->Handle());
    for (std::uint32_t n : RelationsDeComposante(genre, composante)) {
        if (!Handle()->XiLire(n)) continue; // deleted by an earlier treatment
        const TArticleRelationGroupeComposante a = Courant();
        if (a.GenreComposante != std::uint8_t(genre) || a.NumeroComposante != composante) continue;
        if (gardeGroupes) groupes->Handle()->XiLire(a.NumeroGroupe);
        if (traitement(a.NumeroGroupe)) return true;
    }
    return false;
}

bool TNetRelationGroupeComposante::ParcourirComposantesDeGroupe(
    std::uint32_t groupe, const std::function<bool(TypeParcoursRessource&)>& traitement) {
    if (Handle() == nullptr) return false;
    TNetXi* classes = Base().TableXi(QStringLiteral("CLASSE"));
    TNetXi* parties = Base().TableXi(QStringLiteral("PARTIEDECLASSE"));
    XiGardeCourant garde(*Handle());
    std::optional<XiGardeCourant> gardeClasses, gardeParties;
    if (classes != nullptr && classes->Handle() != nullptr) gardeClasses.emplace(*classes->Handle());
    if (parties != nullptr && parties->Handle() != nullptr) gardeParties.emplace(*parties->Handle());
    for (std::uint32_t n : RelationsDeGroupe(groupe)) {
        if (!Handle()->XiLire(n)) continue;
        const TArticleRelationGroupeComposante a = Courant();
        if (a.NumeroGroupe != groupe) continue;
        if (a.GenreComposante == GenreClasse) {
            if (gardeClasses) classes->Handle()->XiLire(a.NumeroComposante);
        } else if (gardeParties) {
            parties->Handle()->XiLire(a.NumeroComposante);
        }
        TypeParcoursRessource p{nullptr, TypeGenreRessource(a.GenreComposante), a.NumeroComposante, 1,
                                TDomaine{}};
        if (traitement(p)) return true;
    }
    return false;
}

bool TNetRelationGroupeComposante::ParcourirClassesDeGroupe(
    std::uint32_t groupe, const std::function<bool(std::uint32_t)>& traitement) {
    TNetXi* classes = Base().TableXi(QStringLiteral("CLASSE"));
    if (classes == nullptr || classes->Handle() == nullptr) return false;
    XiGardeCourant garde(*classes->Handle());
    for (std::uint32_t classe : ClassesDeGroupe(groupe)) {
        if (!classes->Handle()->XiLire(classe)) continue;
        if (traitement(classe)) return true;
    }
    return false;
}

// ---- Dump ----

QString TNetRelationGroupeComposante::DumpRelationCourante(std::uint8_t champs, int indentation,
                                                           bool idents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("RelationGroupeComposante"), indentation);
    if (champs == 0) return s;
    const TArticleRelationGroupeComposante a = Courant();
    const auto reference = [&](const QString& table, std::uint32_t n) -> std::uint32_t {
        if (!idents) return n;
        TNetXi* t = Base().TableXi(table);
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(n, ident) ? ident : 0;
    };
    s += QStringLiteral(" :");
    if (champs & 1) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
    if (champs & 2) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
    if (champs & 4)
        s += QStringLiteral(" Groupe = %1;").arg(reference(QStringLiteral("GROUPE"), a.NumeroGroupe));
    if (champs & 8)
        s += QStringLiteral(" Composante = %1;")
                 .arg(reference(NomTableComposante(a.GenreComposante), a.NumeroComposante));
    if (champs & 16)
        s += QStringLiteral(" GenreComposante = %1;")
                 .arg(LibelleDeGenreRessource(TypeGenreRessource(a.GenreComposante)));
    return s;
}

QString TNetRelationGroupeComposante::DumpRelation(std::uint32_t numero, std::uint8_t champs, int indentation,
                                                   bool idents) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("RelationGroupeComposante"), QString(),
                               indentation,
                               [&] { return DumpRelationCourante(champs, indentation, idents); });
}

// ---- Verifiers ----

IResultat TVerificateurRelationGroupeComposante::VerifierArticle(TOptionsVerificationArticle&) {
    TNetRelationGroupeComposante& t = Relations();
    if (Correct(t.Courant())) return {};
    return std::make_shared<TErreur>(TexteErreur() + t.DumpRelationCourante(1, 0, false));
}

IResultat TVerificateurRelationGroupeComposante::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetRelationGroupeComposante& t = Relations();
    const QString trace = t.DumpRelationCourante(1, 0, false);
    const IResultat r = t.SupprimerArticle(t.Handle()->XiNumeroCourant());
    // The record is gone (or cannot go): nothing more to check on it.
    options.Continuer = false;
    if (r && r->EstErreur()) {
        auto e = std::make_shared<TErreur>(
            QStringLiteral("Suppression impossible pour le RelationGroupeComposante ") + trace);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(QStringLiteral("Suppression du RelationGroupeComposante ") + trace);
}

bool TVerificateurGroupeDeRelationGroupeComposante::Correct(const TArticleRelationGroupeComposante& a) const {
    TNetGroupe* groupes = TableGroupe(Relations().Base());
    return groupes != nullptr && groupes->GroupeExiste(a.NumeroGroupe) &&
           !groupes->EstArticleParDefaut(a.NumeroGroupe);
}
QString TVerificateurGroupeDeRelationGroupeComposante::TexteErreur() const {
    return QStringLiteral("NumeroGroupe incorrect pour le RelationGroupeComposante ");
}

bool TVerificateurGenreComposanteDeRelationGroupeComposante::Correct(
    const TArticleRelationGroupeComposante& a) const {
    return a.GenreComposante == GenreClasse || a.GenreComposante == GenrePartie;
}
QString TVerificateurGenreComposanteDeRelationGroupeComposante::TexteErreur() const {
    return QStringLiteral("GenreComposante incorrecte pour le RelationGroupeComposante ");
}

bool TVerificateurNumeroComposanteDeRelationGroupeComposante::Correct(
    const TArticleRelationGroupeComposante& a) const {
    if (a.GenreComposante != GenreClasse && a.GenreComposante != GenrePartie) return true;
    return ComposanteValide(Relations().Base(), TypeGenreRessource(a.GenreComposante), a.NumeroComposante);
}
QString TVerificateurNumeroComposanteDeRelationGroupeComposante::TexteErreur() const {
    return QStringLiteral("NumeroComposante incorrecte pour le RelationGroupeComposante ");
}

// ---- Current base slot ----

bool ExisteRelationGroupeComposante(std::uint32_t groupe, TypeGenreRessource genre,
                                    std::uint32_t composante) {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    return t != nullptr && t->ExisteRelationGroupeComposante(groupe, genre, composante);
}

bool EstComposanteDeGroupe(TypeGenreRessource genre, std::uint32_t numero) {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    return t != nullptr && t->EstComposanteDeGroupe(genre, numero);
}

bool ParcourirGroupesDeComposante(TypeGenreRessource genre, std::uint32_t composante,
                                  const std::function<bool(std::uint32_t)>& traitement) {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    return t != nullptr && t->ParcourirGroupesDeComposante(genre, composante, traitement);
}

bool ParcourirComposantesDeGroupe(std::uint32_t groupe,
                                  const std::function<bool(TypeParcoursRessource&)>& traitement) {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    return t != nullptr && t->ParcourirComposantesDeGroupe(groupe, traitement);
}

namespace {
std::uint32_t GroupeCourant() {
    TNetGroupe* g = GroupesBaseCourante();
    return g != nullptr && g->Handle() != nullptr ? g->Handle()->XiNumeroCourant() : 0;
}
} // namespace

bool ParcourirComposantesDuGroupeCourant(const std::function<bool(TypeParcoursRessource&)>& traitement) {
    const std::uint32_t groupe = GroupeCourant();
    return groupe != 0 && ParcourirComposantesDeGroupe(groupe, traitement);
}

bool ParcourirClassesDeGroupe(std::uint32_t groupe, const std::function<bool(std::uint32_t)>& traitement) {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    return t != nullptr && t->ParcourirClassesDeGroupe(groupe, traitement);
}

std::uint32_t NombreComposantesDeGroupe(std::uint32_t groupe) {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    return t != nullptr ? t->NombreComposantesDeGroupe(groupe) : 0;
}

std::uint32_t NombreComposantesDuGroupeCourant() {
    const std::uint32_t groupe = GroupeCourant();
    return groupe != 0 ? NombreComposantesDeGroupe(groupe) : 0;
}

std::uint32_t NombreClassesDeGroupe(std::uint32_t groupe) {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    return t != nullptr ? t->NombreClassesDeGroupe(groupe) : 0;
}

std::uint32_t NombreClassesDuGroupeCourant() {
    const std::uint32_t groupe = GroupeCourant();
    return groupe != 0 ? NombreClassesDeGroupe(groupe) : 0;
}

void ListerComposantesDeGroupe(std::uint32_t groupe, int numeroBase, TGenreRessourceEtNumeroDynArray& liste) {
    liste.clear();
    TNetRelationGroupeComposante* t = TableDeSlot(HandlesRelationGroupeComposante, numeroBase);
    if (t != nullptr) liste = t->ComposantesDeGroupe(groupe);
}

void ListerGroupesDeComposante(TypeGenreRessource genre, std::uint32_t composante,
                               TGenreRessourceEtNumeroDynArray& liste) {
    liste.clear();
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    if (t != nullptr) t->ListerGroupesDeComposante(genre, composante, liste);
}

void ChercherGroupesDeComposition(const TypeIndicesParGenreRessource& composantes,
                                  std::vector<std::uint32_t>& groupes) {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    TNetGroupe* g = GroupesBaseCourante();
    if (t == nullptr || g == nullptr) return;
    for (std::uint32_t groupe : g->TousLesNumeros()) {
        const TypeIndicesParGenreRessource propres = t->EnsemblesComposantesDeGroupe(groupe);
        if (propres[GenreClasse] == composantes[GenreClasse] &&
            propres[GenrePartie] == composantes[GenrePartie])
            Inserer(groupes, groupe);
    }
}

std::uint32_t NombreRelationsGroupeComposante() {
    TNetRelationGroupeComposante* t = RelationsGroupeComposanteBaseCourante();
    return t != nullptr ? t->NombreRelationsGroupeComposante() : 0;
}

void EnregistrerReglesDependantsRelationGroupeComposante() {
    for (const auto& [table, genre, rang] :
         {std::tuple{"CLASSE", TypeGenreRessource::Classe, RangClasseGroupes},
          std::tuple{"PARTIEDECLASSE", TypeGenreRessource::PartieDivision, 0}}) {
        const TypeGenreRessource genreComposante = genre; // a structured binding is not captured everywhere
        EnregistrerRegleDependants(
            QString::fromLatin1(table),
            RegleDependants(
                QStringLiteral("RELATIONGROUPECOMPOSANTE"), EActionDependants::Supprimer, rang,
                [genreComposante](const TSuppressionReferencee& s) {
                    const TNetRelationGroupeComposante* t = TableRelationGroupeComposante(s.Base);
                    return t != nullptr && t->Handle() != nullptr
                               ? t->RelationsDeComposante(genreComposante, s.Numero)
                               : std::vector<std::uint32_t>{};
                },
                [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) {
                    return SupprimerArticlesDependants(s, QStringLiteral("RELATIONGROUPECOMPOSANTE"),
                                                       numeros);
                }));
    }
    // The component's table depends on its kind.
    EnregistrerLecteurReferences(QStringLiteral("RELATIONGROUPECOMPOSANTE"), [](INetBaseTables&,
                                                                                const void* article) {
        const auto& a = *static_cast<const TArticleRelationGroupeComposante*>(article);
        return std::vector<TReferenceLue>{{QStringLiteral("NumeroComposante"),
                                           NomTableDeGenreRessource(TypeGenreRessource(a.GenreComposante)),
                                           a.NumeroComposante}};
    });
}
