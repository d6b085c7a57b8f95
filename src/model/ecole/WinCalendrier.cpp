#include "model/ecole/WinCalendrier.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinRessource.h"

#include <cstring>

THandlesTable<TNetCalendrier> HandlesCalendrier{};

namespace {

QString Texte(const TypeChaineCourte25& s) {
    return s.Longueur <= 25 ? s.VersChaine() : QString();
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionCalendrier() {
    static const auto d = [] {
        TDeclarationTable<TArticleCalendrier> t(QStringLiteral("CALENDRIER"),
                                                QStringLiteral("TNetCalendrier"));
        t.Champ(QStringLiteral("Libelle"), &TArticleCalendrier::Libelle)
            .Champ(QStringLiteral("ModeleCalendrier"), &TArticleCalendrier::ModeleCalendrier)
            .Champ(QStringLiteral("Rang"), &TArticleCalendrier::Rang);
        t.Index(false,
                {t.Cle(&TArticleCalendrier::ModeleCalendrier, ComparerByte),
                 t.Cle(&TArticleCalendrier::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte25))});
        t.Index(true, {t.Cle(&TArticleCalendrier::Rang, ComparerCardinal)});
        t.FormatCourant(TailleFichierCalendrier)
            .Champ(&TArticleCalendrier::Ident, 0)
            .Chaine(&TArticleCalendrier::Libelle, 4, 25)
            .Champ(&TArticleCalendrier::ModeleCalendrier, 56)
            .Champ(&TArticleCalendrier::Rang, 57);
        // The older numbering had no weekly kind: its 2 (custom) is today's 3.
        t.FormatAncien(QStringLiteral("TNetCalendrierAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 36)
            .Champ(&TArticleCalendrier::Ident, 0)
            .ChaineAnsi(&TArticleCalendrier::Libelle, 4, 25)
            .Champ(&TArticleCalendrier::ModeleCalendrier, 30)
            .Champ(&TArticleCalendrier::Rang, 32)
            .RegleLecture([](TNetXi&, const unsigned char*, unsigned char* memoire, int, IResultat&) {
                TArticleCalendrier& a = *reinterpret_cast<TArticleCalendrier*>(memoire);
                if (a.ModeleCalendrier >= 2 && a.ModeleCalendrier < 255) ++a.ModeleCalendrier;
            });
        return t.Construire();
    }();
    return d;
}

QString LibelleModeleCalendrier(std::uint8_t modele) {
    switch (modele) {
    case 0:
        return Traduire(QStringLiteral("WinCalendrierTrimestriel"));
    case 1:
        return Traduire(QStringLiteral("WinCalendrierSemestriel"));
    case 2:
        return QStringLiteral("Hebdomadaire");
    case 3:
        return Traduire(QStringLiteral("WinCalendrierPersonnalise"));
    default:
        return {};
    }
}

// ---- Table ----

TNetCalendrier::TNetCalendrier(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionCalendrier()), inscription_(HandlesCalendrier, this, slot) {}

TNetCalendrier::~TNetCalendrier() = default;

std::unique_ptr<TNetCalendrier> CreerTableCalendrier(INetBaseTables& base, const TypeVersion& version,
                                                     int slot) {
    return PreparerTable(std::make_unique<TNetCalendrier>(base, slot), version);
}

void TNetCalendrier::InitialiserArticleCalendrier(TArticleCalendrier& article) {
    std::memset(&article, 0, sizeof article);
}

std::uint32_t TNetCalendrier::TailleArticlesCalendrier(std::uint32_t n) {
    return n * std::uint32_t(sizeof(TArticleCalendrier));
}

bool TNetCalendrier::CalendrierExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetCalendrier::LireArticleCalendrier(std::uint32_t numero, TArticleCalendrier& article) const {
    if (Handle() == nullptr) {
        InitialiserArticleCalendrier(article);
        return false;
    }
    return LireArticle(numero, article);
}

bool TNetCalendrier::ExisteDeModele(std::uint8_t modele) {
    std::uint32_t premier = 0;
    if (Handle() == nullptr) return false;
    TArticleCalendrier cle{};
    cle.ModeleCalendrier = modele;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 2, &cle);
    const void* adresse = nullptr;
    if (Handle()->XiParcoursSuivantAdresse(p, adresse)) premier = p.Numero;
    return premier != 0 && static_cast<const TArticleCalendrier*>(adresse)->ModeleCalendrier == modele;
}

bool TNetCalendrier::SeulDeModele(std::uint8_t modele, std::uint32_t& numero) {
    numero = 0;
    if (Handle() == nullptr) return false;
    std::uint32_t trouve = 0;
    int n = 0;
    for (std::uint32_t k : TousLesNumeros()) {
        TArticleCalendrier a{};
        if (LireArticle(k, a) && a.ModeleCalendrier == modele) {
            ++n;
            trouve = k;
        }
    }
    if (n != 1) return false;
    numero = trouve;
    return true;
}

bool TNetCalendrier::ChercherCalendrierParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetCalendrier::ChercherCalendrierParModeleEtNom(const TypeChaineCourte25& libelle,
                                                      std::uint8_t modele) {
    if (Handle() == nullptr) return false;
    InitialiserArticleCalendrier(Courant());
    Courant().Libelle = libelle;
    Courant().ModeleCalendrier = modele;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetCalendrier::ChercherCalendrierParRang(std::uint32_t rang) {
    if (Handle() == nullptr) return false;
    InitialiserArticleCalendrier(Courant());
    Courant().Rang = rang;
    Handle()->XiChercher(3);
    return Handle()->XiStatut() == 1;
}

bool TNetCalendrier::ChercherCalendrierTrimestriel() {
    if (Handle() == nullptr) return false;
    XiGardeCourant garde(*Handle());
    return ChercherCalendrierParModeleEtNom(Traduire(QStringLiteral("WinCalendrierTrimestriel")), 0);
}

bool TNetCalendrier::ChercherCalendrierSemestriel() {
    if (Handle() == nullptr) return false;
    XiGardeCourant garde(*Handle());
    return ChercherCalendrierParModeleEtNom(Traduire(QStringLiteral("WinCalendrierSemestriel")), 1);
}

std::uint32_t TNetCalendrier::IdentDeCalendrier(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetCalendrier::NumeroDeCalendrierParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && ident != 0 && NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetCalendrier::NumeroDeCalendrierParRang(std::uint32_t rang) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherCalendrierParRang(rang) ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetCalendrier::RangDeCalendrier(std::uint32_t numero) const {
    TArticleCalendrier a{};
    return numero != 0 && LireArticleCalendrier(numero, a) ? a.Rang : 0;
}

std::uint32_t TNetCalendrier::NombreDeCalendriers() const {
    return Handle() != nullptr ? Nombre() : 0;
}

QString TNetCalendrier::NomCalendrierCourant() {
    return Handle() != nullptr && Handle()->XiNumeroCourant() != 0 ? Texte(Courant().Libelle) : QString();
}

QString TNetCalendrier::NomDeCalendrier(std::uint32_t numero) const {
    TArticleCalendrier a{};
    return LireArticleCalendrier(numero, a) ? Texte(a.Libelle) : QString();
}

QString TNetCalendrier::LibelleModeleCalendrierCourant() {
    return Handle() != nullptr && Handle()->XiNumeroCourant() != 0
               ? LibelleModeleCalendrier(Courant().ModeleCalendrier)
               : QString();
}

QString TNetCalendrier::LibelleModeleDeCalendrier(std::uint32_t numero) const {
    TArticleCalendrier a{};
    return LireArticleCalendrier(numero, a) ? LibelleModeleCalendrier(a.ModeleCalendrier) : QString();
}

bool TNetCalendrier::EstCalendrierPersonnalise(std::uint32_t numero) const {
    TArticleCalendrier a{};
    return LireArticleCalendrier(numero, a) && a.ModeleCalendrier == 3;
}

QString TNetCalendrier::DumpCalendrierCourant(std::uint8_t champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("Calendrier").rightJustified(indentation, u' ');
    if (champs != 0 && Handle() != nullptr) {
        const TArticleCalendrier& a = Courant();
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Libelle = '%1';").arg(Texte(a.Libelle));
        if (champs & 8u)
            s += QStringLiteral(" ModeleCalendrier = %1;").arg(LibelleModeleCalendrier(a.ModeleCalendrier));
        if (champs & 16u) s += QStringLiteral(" Rang = %1;").arg(a.Rang);
    }
    if (!suffixe.isEmpty()) s += u' ' + suffixe;
    return s;
}

QString TNetCalendrier::DumpCalendrier(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                                       int indentation) {
    if (Handle() == nullptr || !Handle()->XiExiste(numero)) {
        QString s =
            QString(std::max(indentation, 0), u' ') + QStringLiteral("Calendrier N°%1 inconnu").arg(numero);
        if (!suffixe.isEmpty()) s += u' ' + suffixe;
        return s;
    }
    XiGardeCourant garde(*Handle());
    Handle()->XiLire(numero);
    return DumpCalendrierCourant(champs, suffixe, indentation);
}

// ---- Current base slot ----

TNetCalendrier* TableCalendrier() {
    return TableDeSlot(HandlesCalendrier, NumeroBaseCourante());
}

TNetCalendrier* TableCalendrier(INetBaseTables& base) {
    return dynamic_cast<TNetCalendrier*>(base.TableXi(QStringLiteral("CALENDRIER")));
}

bool TCalendrier::Existe(std::uint32_t numero) {
    return CalendrierExiste(numero);
}
void TCalendrier::LireArticle(std::uint32_t numero, TArticleCalendrier& article) {
    TNetCalendrier* t = TableCalendrier();
    if (t == nullptr)
        TNetCalendrier::InitialiserArticleCalendrier(article);
    else
        t->LireArticleCalendrier(numero, article);
}
std::uint32_t TCalendrier::Rang(std::uint32_t numero) {
    return RangDeCalendrier(numero);
}
bool TCalendrier::ExisteDeModele(std::uint8_t modele) {
    TNetCalendrier* t = TableCalendrier();
    return t != nullptr && t->ExisteDeModele(modele);
}
bool TCalendrier::SeulDeModele(std::uint8_t modele, std::uint32_t& numero) {
    numero = 0;
    TNetCalendrier* t = TableCalendrier();
    return t != nullptr && t->SeulDeModele(modele, numero);
}

std::uint32_t NumeroDeCalendrierParDefaut() {
    return 0;
}

#define ZEF_CALENDRIER_COURANT(type, nom, neutre, parametres, arguments)                                     \
    type nom parametres {                                                                                    \
        TNetCalendrier* t = TableCalendrier();                                                               \
        return t != nullptr ? t->nom arguments : neutre;                                                     \
    }

ZEF_CALENDRIER_COURANT(bool, CalendrierExiste, false, (std::uint32_t n), (n))
ZEF_CALENDRIER_COURANT(bool, ChercherCalendrierParIdent, false, (std::uint32_t i), (i))
ZEF_CALENDRIER_COURANT(bool, ChercherCalendrierParModeleEtNom, false,
                       (const TypeChaineCourte25& l, std::uint8_t m), (l, m))
ZEF_CALENDRIER_COURANT(bool, ChercherCalendrierParRang, false, (std::uint32_t r), (r))
ZEF_CALENDRIER_COURANT(bool, ChercherCalendrierTrimestriel, false, (), ())
ZEF_CALENDRIER_COURANT(bool, ChercherCalendrierSemestriel, false, (), ())
ZEF_CALENDRIER_COURANT(std::uint32_t, IdentDeCalendrier, 0u, (std::uint32_t n), (n))
ZEF_CALENDRIER_COURANT(std::uint32_t, NumeroDeCalendrierParIdent, 0u, (std::uint32_t i), (i))
ZEF_CALENDRIER_COURANT(std::uint32_t, NumeroDeCalendrierParRang, 0u, (std::uint32_t r), (r))
ZEF_CALENDRIER_COURANT(std::uint32_t, RangDeCalendrier, 0u, (std::uint32_t n), (n))
ZEF_CALENDRIER_COURANT(std::uint32_t, NombreDeCalendriers, 0u, (), ())
ZEF_CALENDRIER_COURANT(QString, NomCalendrierCourant, QString(), (), ())
ZEF_CALENDRIER_COURANT(QString, NomDeCalendrier, QString(), (std::uint32_t n), (n))
ZEF_CALENDRIER_COURANT(QString, LibelleModeleCalendrierCourant, QString(), (), ())
ZEF_CALENDRIER_COURANT(QString, LibelleModeleDeCalendrier, QString(), (std::uint32_t n), (n))
ZEF_CALENDRIER_COURANT(bool, EstCalendrierPersonnalise, false, (std::uint32_t n), (n))
ZEF_CALENDRIER_COURANT(QString, DumpCalendrierCourant,
                       QStringLiteral("Calendrier").rightJustified(indentation, u' '),
                       (std::uint8_t c, const QString& s, int indentation), (c, s, indentation))
ZEF_CALENDRIER_COURANT(QString, DumpCalendrier,
                       QString(std::max(indentation, 0), u' ') +
                           QStringLiteral("Calendrier N°%1 inconnu").arg(n) +
                           (s.isEmpty() ? QString() : u' ' + s),
                       (std::uint32_t n, std::uint8_t c, const QString& s, int indentation),
                       (n, c, s, indentation))

#undef ZEF_CALENDRIER_COURANT

// ---- Calendar of a resource ----

namespace {

// The declared field "Calendrier" of a class record (0 when the class table declares none).
std::uint32_t CalendrierDeClasse(const void* article, const TNetXi* table) {
    const auto* zef = dynamic_cast<const TNetXiZEF*>(table);
    if (zef == nullptr || article == nullptr) return 0;
    const int i = zef->Description().IndiceChamp(QStringLiteral("Calendrier"));
    if (i < 0 || zef->Description().Champs[std::size_t(i)].Taille != 4) return 0;
    std::uint32_t v = 0;
    std::memcpy(
        &v, static_cast<const unsigned char*>(article) + zef->Description().Champs[std::size_t(i)].Decalage,
        4);
    return v;
}

} // namespace

std::uint32_t CalendrierDeRessourceCourante(TypeGenreRessource genre) {
    TNetXi* table = HandleDeRessource(genre);
    if (table == nullptr || table->Handle() == nullptr) return NumeroDeCalendrierParDefaut();
    const std::uint32_t courant = table->Handle()->XiNumeroCourant();
    IRelationsRessources* relations = RelationsRessources();
    switch (genre) {
    case TypeGenreRessource::Classe:
        return courant != 0 ? CalendrierDeClasse(table->Handle()->Tampon(), table) : 0;
    case TypeGenreRessource::PartieDivision:
        return relations != nullptr && courant != 0
                   ? CalendrierDeRessource(TypeGenreRessource::Classe, relations->ClasseDePartie(courant))
                   : 0;
    case TypeGenreRessource::Groupe: {
        if (relations == nullptr || courant == 0) return 0;
        std::uint32_t classe = 0, partie = 0;
        for (const TGenreRessourceEtNumero& c : relations->ComposantesDuGroupe(courant)) {
            if (TypeGenreRessource(c.Genre) == TypeGenreRessource::Classe &&
                (classe == 0 || c.Numero < classe))
                classe = c.Numero;
            if (TypeGenreRessource(c.Genre) == TypeGenreRessource::PartieDivision &&
                (partie == 0 || c.Numero < partie))
                partie = c.Numero;
        }
        if (classe != 0) return CalendrierDeRessource(TypeGenreRessource::Classe, classe);
        if (partie != 0) return CalendrierDeRessource(TypeGenreRessource::PartieDivision, partie);
        return 0;
    }
    default:
        return NumeroDeCalendrierParDefaut();
    }
}

std::uint32_t CalendrierDeRessource(TypeGenreRessource genre, std::uint32_t numero) {
    TNetXi* table = HandleDeRessource(genre);
    if (table == nullptr || table->Handle() == nullptr) return 0;
    XiGardeCourant garde(*table->Handle());
    if (!table->Handle()->XiLire(numero)) return 0;
    return CalendrierDeRessourceCourante(genre);
}
