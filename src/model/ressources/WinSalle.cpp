#include "model/ressources/WinSalle.h"

#include "core/TableauxTypes.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/Verificateurs.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/OrdresZEF_RelationSalles.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/ressources/WinPrioriteRessourceGroupeDeSalles.h"
#include "model/ressources/WinSite.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

THandlesTable<TNetSalle> HandlesSalle{};
THandlesTable<TNetRelationSalles> HandlesRelationSalles{};

TNetSalle* SallesBaseCourante() {
    return TableDeSlot(HandlesSalle, NumeroBaseCourante());
}

TNetSalle* TableSalle(INetBaseTables& base) {
    return dynamic_cast<TNetSalle*>(base.TableXi(QStringLiteral("SALLE")));
}

TNetRelationSalles* TableRelationSalles(INetBaseTables& base) {
    return dynamic_cast<TNetRelationSalles*>(base.TableXi(QStringLiteral("RELATIONSALLES")));
}

// ---- SALLE ----

namespace {

void CorpsSalleAvant1200(TDeclarationFormat<TArticleSalle> f) {
    f.Champ(&TArticleSalle::Ident, 0)
        .ChaineAnsi(&TArticleSalle::Nom, 4, 15)
        .Champ(&TArticleSalle::NombreDOccurences, 20)
        .Champ(&TArticleSalle::Capacite, 24)
        .Champ(&TArticleSalle::Site, 28)
        .Champ(&TArticleSalle::SalleGEP, 32);
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionSalle() {
    static const auto description = [] {
        TDeclarationTable<TArticleSalle> t(QStringLiteral("SALLE"), QStringLiteral("TNetSalle"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Champ(QStringLiteral("Nom"), &TArticleSalle::Nom)
            .Champ(QStringLiteral("NombreDOccurences"), &TArticleSalle::NombreDOccurences)
            .Champ(QStringLiteral("Capacite"), &TArticleSalle::Capacite)
            .Reference(QStringLiteral("Site"), &TArticleSalle::Site, QStringLiteral("SITE"), obligatoire)
            .Reference(QStringLiteral("SalleGEP"), &TArticleSalle::SalleGEP, QStringLiteral("SALLEGEP"))
            .Champ(QStringLiteral("EstExtraite"), &TArticleSalle::EstExtraite)
            .Champ(QStringLiteral("Infos"), &TArticleSalle::Infos)
            .Champ(QStringLiteral("EmailResponsable"), &TArticleSalle::EmailResponsable);
        const auto nom = t.Cle(&TArticleSalle::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte<15>));
        t.Index(true, {nom});
        t.Index(false, {t.Cle(&TArticleSalle::EstExtraite, ComparerByte), nom});
        t.Index(false, {t.Cle(&TArticleSalle::SalleGEP)});
        t.FormatCourant(TailleArticleFichierSalle)
            .Champ(&TArticleSalle::Ident, 0)
            .Champ(&TArticleSalle::Nom, 4)
            .Champ(&TArticleSalle::NombreDOccurences, 36)
            .Champ(&TArticleSalle::Capacite, 40)
            .Champ(&TArticleSalle::Site, 44)
            .Champ(&TArticleSalle::SalleGEP, 48)
            .Champ(&TArticleSalle::Infos, 52)
            .Champ(&TArticleSalle::EmailResponsable, 134);
        CorpsSalleAvant1200(
            t.FormatAncien(QStringLiteral("TNetSalleAvant1200"), VersionInferieureA(12, 0, 0, 0, 1), 36));
        {
            auto f =
                t.FormatAncien(QStringLiteral("TNetSalleAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 80);
            CorpsSalleAvant1200(f);
            f.ChaineAnsi(&TArticleSalle::Infos, 36, 40);
        }
        t.Verificateur<TVerificateurSiteDeSalle>();
        t.Verificateur<TVerificateurSalleGEPDeSalle>();
        t.Verificateur<TVerificateurClesUniquesSansTrimDeSalle>();
        return t.Construire();
    }();
    return description;
}

TNetSalle::TNetSalle(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionSalle()), inscription_(HandlesSalle, this, slot) {}

TNetSalle::~TNetSalle() = default;

std::unique_ptr<TNetSalle> TNetSalle::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetSalle>(base, slot), version);
}

void TNetSalle::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerSallesParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

void TNetSalle::InitialiserArticleSalle(TArticleSalle& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.NombreDOccurences = 1;
    TNetSite* sites = TableSite(Base());
    article.Site = sites != nullptr ? sites->NumeroSiteParDefaut() : 0;
    // The pre-term rooms have no default record.
    article.SalleGEP = 0;
}

bool TNetSalle::SalleExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetSalle::SalleDeNomSansCasse(const QString& nom) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().Nom = nom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetSalle::NumeroSalleVide() {
    return SalleDeNomSansCasse(QString());
}

bool TNetSalle::EstSalleVide(std::uint32_t numero) const {
    TArticleSalle a;
    return Handle() != nullptr && LireArticle(numero, a) && a.Nom.Longueur == 0;
}

bool TNetSalle::NumeroSalleParNom(const QString& nom, std::uint32_t& numero) {
    numero = 0;
    if (Handle() == nullptr) return false;
    const TypeChaineCourte<15> cherche(nom);
    XiGardeCourant garde(*Handle());
    Courant().Nom = cherche;
    Handle()->XiChercher(2);
    // Index 2 ignores case: walk the equal keys for the very same characters.
    for (bool ok = Handle()->XiStatut() == 1; ok; ok = Handle()->XiSuivant(2)) {
        const TArticleSalle& a = Courant();
        if (ComparerChainesCourtes(&a.Nom, &cherche, sizeof cherche) != 0) break;
        if (a.Nom.VersChaine() == cherche.VersChaine()) {
            numero = Handle()->XiNumeroCourant();
            return true;
        }
    }
    return false;
}

std::uint32_t TNetSalle::IdentDeSalle(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetSalle::NumeroDeSalleParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetSalle::NomDeSalle(std::uint32_t numero) const {
    TArticleSalle a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Nom.VersChaine() : QString();
}

std::uint32_t TNetSalle::NombreDOccurencesSalle(std::uint32_t numero) const {
    TArticleSalle a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.NombreDOccurences : 0;
}

QString TNetSalle::CapaciteSalleEnTexte(std::uint32_t numero) const {
    TArticleSalle a;
    if (Handle() == nullptr || !LireArticle(numero, a)) return {};
    return a.Capacite == 0 ? QStringLiteral("-") : QString::number(a.Capacite);
}

bool TNetSalle::SalleEstGroupe(std::uint32_t numero) const {
    return NombreDOccurencesSalle(numero) > 1;
}

std::uint8_t TNetSalle::GenreSalle(std::uint32_t numero) {
    if (!SalleExiste(numero)) return 0;
    std::uint8_t genre = SalleEstGroupe(numero) ? 2 : 1;
    TNetRelationSalles* relations = TableRelationSalles(Base());
    if (relations == nullptr) return genre;
    const std::uint32_t groupe = relations->GroupeDeSallesDe(numero);
    if (groupe != 0) {
        genre |= 4;
        if (relations->GroupeDeSallesDe(groupe) != 0) genre |= 8;
    }
    return genre;
}

std::vector<std::uint32_t> TNetSalle::SallesDuSite(std::uint32_t site) {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticleSalle a;
    for (const std::uint32_t n : Handle()->XiListerNumeros(2))
        if (LireArticle(n, a) && a.Site == site) numeros.push_back(n);
    return numeros;
}

QString TNetSalle::DumpSalleCourante(std::uint16_t champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Salle"), indentation);
    const TArticleSalle a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Nom = '%1';").arg(a.Nom.VersChaine());
        if (champs & 8u) s += QStringLiteral(" NombreDOccurences = %1;").arg(a.NombreDOccurences);
        if (champs & 16u) s += QStringLiteral(" Capacite = %1;").arg(a.Capacite);
        if (champs & 32u) s += QStringLiteral(" Site = %1;").arg(a.Site);
        if (champs & 64u) s += QStringLiteral(" SalleGEP = %1;").arg(a.SalleGEP);
        if (champs & 128u)
            s += QStringLiteral(" EstExtraite = %1;")
                     .arg(TMethodesConversionChaine::BooleenVersChaine(a.EstExtraite));
        if (champs & 256u) s += QStringLiteral(" Infos = %1;").arg(a.Infos.VersChaine());
        if (champs & 512u)
            s += QStringLiteral(" EmailResponsable = %1;").arg(a.EmailResponsable.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetSalle::DumpSalle(std::uint32_t numero, std::uint16_t champs, const QString& suffixe,
                             int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Salle"), suffixe, indentation,
                               [&] { return DumpSalleCourante(champs, suffixe, indentation); });
}

IResultat TNetSalle::TexteSuppressionSalle() {
    const QString dump = DumpSalleCourante(1, {}, 0);
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    IResultat r;
    try {
        TOrdreSupprimerSalle ordre(*this, false, ModeFaire);
        ordre.SetArticle(numero);
        r = ordre.Executer();
    } catch (const std::exception&) {
        r = Erreur(QStringLiteral("exception"));
    }
    return std::make_shared<TErreur>((EstEchec(r) ? QStringLiteral("Suppression impossible pour la Salle ")
                                                  : QStringLiteral("Suppression de la Salle ")) +
                                     dump);
}

// ---- RELATIONSALLES ----

std::shared_ptr<const TDescriptionTable> DescriptionRelationSalles() {
    static const auto description = [] {
        TDeclarationTable<TArticleRelationSalles> t(QStringLiteral("RELATIONSALLES"),
                                                    QStringLiteral("TNetRelationSalles"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Reference(QStringLiteral("Groupe"), &TArticleRelationSalles::Groupe, QStringLiteral("SALLE"),
                    obligatoire)
            .Reference(QStringLiteral("Salle"), &TArticleRelationSalles::Salle, QStringLiteral("SALLE"),
                       obligatoire)
            .Champ(QStringLiteral("Priorite"), &TArticleRelationSalles::Priorite);
        const auto groupe = t.Cle(&TArticleRelationSalles::Groupe);
        const auto salle = t.Cle(&TArticleRelationSalles::Salle);
        t.Index(true, {groupe, salle});
        t.Index(false, {salle, groupe});
        t.Index(false, {groupe, t.Cle(&TArticleRelationSalles::Priorite)});
        t.FormatCourantCompact();
        // Before version 11 there was no priority: the position of the room in the name order of SALLE.
        t.FormatAncien(QStringLiteral("TNetRelationSallesAvant1100"), VersionInferieureA(11, 0, 0, 0, 1), 12)
            .Champ(&TArticleRelationSalles::Ident, 0)
            .Champ(&TArticleRelationSalles::Groupe, 4)
            .Champ(&TArticleRelationSalles::Salle, 8)
            .RegleLecture([](TNetXi& table, const unsigned char*, unsigned char* memoire, int, IResultat&) {
                auto& a = *reinterpret_cast<TArticleRelationSalles*>(memoire);
                a.Priorite = 0;
                TNetSalle* salles = TableSalle(table.Base());
                if (salles == nullptr || salles->Handle() == nullptr) return;
                const std::vector<std::uint32_t> parNom = salles->Handle()->XiListerNumeros(2);
                const auto it = std::find(parNom.begin(), parNom.end(), a.Salle);
                if (it != parNom.end()) a.Priorite = std::uint32_t(it - parNom.begin()) + 1;
            });
        t.FormatAncien(QStringLiteral("TNetRelationSallesAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 16)
            .Champ(&TArticleRelationSalles::Ident, 0)
            .Champ(&TArticleRelationSalles::Groupe, 4)
            .Champ(&TArticleRelationSalles::Salle, 8)
            .Champ(&TArticleRelationSalles::Priorite, 12);
        t.Verificateur<TVerificateurGroupeDeRelationSalles>();
        t.Verificateur<TVerificateurNombreOccurencesGroupeDeRelationSalles>();
        t.Verificateur<TVerificateurSalleDeRelationSalles>();
        return t.Construire();
    }();
    return description;
}

TNetRelationSalles::TNetRelationSalles(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationSalles()), inscription_(HandlesRelationSalles, this, slot) {}

TNetRelationSalles::~TNetRelationSalles() = default;

std::unique_ptr<TNetRelationSalles> TNetRelationSalles::CreerTable(INetBaseTables& base,
                                                                   const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationSalles>(base, slot), version);
}

TNetSalle* TNetRelationSalles::Salles() {
    return TableSalle(Base());
}

bool TNetRelationSalles::RelationSallesExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetRelationSalles::NumeroRelationSalles(std::uint32_t groupe, std::uint32_t salle) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().Groupe = groupe;
    Courant().Salle = salle;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetRelationSalles::GroupeDeSallesDe(std::uint32_t salle) {
    if (Handle() == nullptr || salle == 0) return 0;
    TArticleRelationSalles cle{};
    cle.Salle = salle;
    // Index 3 is (Salle, Groupe): the first record at or after (salle, 0).
    XiGardeCourant garde(*Handle());
    Courant() = cle;
    Handle()->XiChercher(3);
    if (Handle()->XiNumeroCourant() == 0) return 0;
    const TArticleRelationSalles& a = Courant();
    return a.Salle == salle ? a.Groupe : 0;
}

std::uint32_t TNetRelationSalles::GroupeDeSallesRacineDe(std::uint32_t salle) {
    std::uint32_t racine = 0;
    // Two levels at most; the bound guards a cycle that a damaged file could hold.
    for (std::uint32_t g = GroupeDeSallesDe(salle), n = 0; g != 0 && n < 16; g = GroupeDeSallesDe(g), ++n)
        racine = g;
    return racine;
}

std::vector<std::uint32_t> TNetRelationSalles::GroupesDeSalle(std::uint32_t salle, bool avecSalle) {
    std::vector<std::uint32_t> groupes;
    if (avecSalle) groupes.push_back(salle);
    for (std::uint32_t g = GroupeDeSallesDe(salle), n = 0; g != 0 && n < 16; g = GroupeDeSallesDe(g), ++n)
        groupes.push_back(g);
    return groupes;
}

bool TNetRelationSalles::EstDansGroupeDeSalles(std::uint32_t salle, std::uint32_t groupe) {
    const std::vector<std::uint32_t> g = GroupesDeSalle(salle, true);
    return std::find(g.begin(), g.end(), groupe) != g.end();
}

std::vector<std::uint32_t> TNetRelationSalles::RelationsDuGroupe(std::uint32_t groupe) {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticleRelationSalles a;
    for (const std::uint32_t n : Handle()->XiListerNumeros(2))
        if (LireArticle(n, a) && a.Groupe == groupe) numeros.push_back(n);
    return numeros;
}

std::vector<std::uint32_t> TNetRelationSalles::RelationsDuGroupeParPriorite(std::uint32_t groupe) {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticleRelationSalles a;
    for (const std::uint32_t n : Handle()->XiListerNumeros(4))
        if (LireArticle(n, a) && a.Groupe == groupe) numeros.push_back(n);
    return numeros;
}

bool TNetRelationSalles::SalleAMembres(std::uint32_t groupe) {
    return !RelationsDuGroupe(groupe).empty();
}

bool TNetRelationSalles::ParcourirSallesDuGroupe(std::uint32_t groupe, std::uint8_t genres,
                                                 const TTraitementMembre& traitement) {
    TNetSalle* salles = Salles();
    if (salles == nullptr) return false;
    TArticleRelationSalles r;
    for (const std::uint32_t relation : RelationsDuGroupe(groupe)) {
        if (!LireArticle(relation, r)) continue;
        const bool estGroupe = salles->SalleEstGroupe(r.Salle);
        if (!estGroupe && (genres & 1u) && traitement(r.Salle, relation)) return true;
        if (estGroupe && (genres & 2u) && traitement(r.Salle, relation)) return true;
        if (estGroupe && (genres & 4u)) {
            TArticleRelationSalles m;
            for (const std::uint32_t sous : RelationsDuGroupe(r.Salle))
                if (LireArticle(sous, m) && !salles->SalleEstGroupe(m.Salle) && traitement(m.Salle, sous))
                    return true;
        }
    }
    return false;
}

std::uint32_t TNetRelationSalles::SommeOccurencesSallesDuGroupe(std::uint32_t groupe, std::uint8_t genres) {
    std::uint32_t somme = 0;
    TNetSalle* salles = Salles();
    ParcourirSallesDuGroupe(groupe, genres, [&](std::uint32_t salle, std::uint32_t) {
        somme += salles->NombreDOccurencesSalle(salle);
        return false;
    });
    return somme;
}

std::uint32_t TNetRelationSalles::PrioriteMaxDuGroupe(std::uint32_t groupe) {
    std::uint32_t max = 0;
    ParcourirSallesDuGroupe(groupe, 3, [&](std::uint32_t, std::uint32_t relation) {
        TArticleRelationSalles a;
        if (LireArticle(relation, a)) max = std::max(max, a.Priorite);
        return false;
    });
    return max;
}

std::vector<std::uint32_t> TNetRelationSalles::SallesDuGroupe(std::uint32_t groupe, std::uint8_t genres) {
    std::vector<std::uint32_t> numeros;
    ParcourirSallesDuGroupe(groupe, genres, [&](std::uint32_t salle, std::uint32_t) {
        numeros.push_back(salle);
        return false;
    });
    return numeros;
}

QString TNetRelationSalles::DumpRelationSallesCourante(std::uint8_t champs, const QString& suffixe,
                                                       int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("RelationSalles"), indentation);
    const TArticleRelationSalles a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Groupe de salles = %1;").arg(a.Groupe);
        if (champs & 8u) s += QStringLiteral(" Salle = %1;").arg(a.Salle);
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

// ---- Checks of the room orders ----

std::uint32_t OccupationMaximaleSalle(INetBaseTables& base, std::uint32_t salle) {
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    TNetCours* cours = TableCours(base);
    if (relations == nullptr || cours == nullptr || relations->Handle() == nullptr ||
        cours->Handle() == nullptr)
        return 0;
    // (week, place) -> occurrences taken.
    std::unordered_map<std::uint64_t, std::uint32_t> occupation;
    std::uint32_t max = 0;
    relations->ParcourirRelationsDeRessource(
        TypeGenreRessource::Salle, salle, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            TArticleCours c;
            if (!cours->LireArticle(r.Cours, c) || !EtatCoursPlace(c.Etat) ||
                c.Parente == TypeParenteCours::CoursPere)
                return false;
            std::uint32_t place = c.Place;
            if (c.Parente == TypeParenteCours::CoursFils) {
                // A child's place counts from its parent's.
                TArticleCours pere;
                if (c.CoursPere == 0 || !cours->LireArticle(c.CoursPere, pere)) return false;
                place += pere.Place;
            }
            TDomaine semaines;
            TDomaine::Intersection(c.DomaineCours, r.DomaineRelation, semaines);
            for (int w = 1; w <= 63; ++w) {
                if (!TDomaine::Contient(w, semaines)) continue;
                for (std::uint32_t p = place; p < place + std::max<std::uint32_t>(c.Duree, 1); ++p)
                    max = std::max(max, ++occupation[(std::uint64_t(w) << 32) | p]);
            }
            return false;
        });
    return max;
}

std::uint8_t VerifierNombreDOccurencesSalle(INetBaseTables& base, std::uint32_t salle, std::uint32_t n,
                                            std::uint32_t& limite, QString& texte) {
    limite = 0;
    texte.clear();
    if (n == 0) {
        limite = 1;
        return 11;
    }
    if (n > 100) {
        limite = 100;
        return 10;
    }
    TNetSalle* salles = TableSalle(base);
    if (salles == nullptr || !salles->SalleExiste(salle)) return 6;
    TNetRelationSalles* relations = TableRelationSalles(base);
    const std::uint32_t membres =
        relations != nullptr ? relations->SommeOccurencesSallesDuGroupe(salle, 3) : 0;
    const std::uint32_t actuel = salles->NombreDOccurencesSalle(salle);
    const std::uint32_t parent = relations != nullptr ? relations->GroupeDeSallesDe(salle) : 0;
    if (!salles->SalleEstGroupe(salle)) {
        if (n == 1) return 0;
        if (parent != 0) return 2;
        return n < membres ? 8 : 1;
    }
    if (n < 2) {
        if (membres > 0) {
            limite = membres;
            return 9;
        }
        limite = OccupationMaximaleSalle(base, salle);
        return limite <= 1 ? 5 : 12;
    }
    limite = OccupationMaximaleSalle(base, salle);
    if (n < limite) return 7;
    if (n < membres) {
        limite = membres;
        return 8;
    }
    if (n < actuel) return 4;
    if (parent != 0) {
        const std::uint32_t p = salles->NombreDOccurencesSalle(parent);
        const std::uint32_t s = relations->SommeOccurencesSallesDuGroupe(parent, 3);
        if (std::int64_t(p) < std::int64_t(s) - std::int64_t(actuel) + std::int64_t(n)) {
            limite = std::uint32_t(std::int64_t(p) + std::int64_t(actuel) - std::int64_t(s));
            texte = QStringLiteral("%1-%2").arg(p).arg(std::int64_t(s) - std::int64_t(actuel));
            return 13;
        }
        return 3;
    }
    return 0;
}

std::uint8_t VerifierCapaciteSalle(INetBaseTables& base, std::uint32_t salle, std::uint32_t capacite,
                                   std::uint32_t& limite) {
    limite = 0;
    TNetSalle* salles = TableSalle(base);
    if (salles == nullptr || !salles->SalleExiste(salle)) return 0;
    if (capacite == 0) return 1;
    TNetRelationSalles* relations = TableRelationSalles(base);
    if (relations == nullptr) return 1;
    // A member seats at least as many as each group above it.
    for (const std::uint32_t groupe : relations->GroupesDeSalle(salle, false)) {
        const std::uint32_t c = salles->Article(groupe).Capacite;
        if (c != 0 && c > capacite) {
            limite = c;
            return 2;
        }
    }
    if (salles->SalleEstGroupe(salle)) {
        std::uint32_t plusPetite = 0;
        for (const std::uint32_t membre : relations->SallesDuGroupe(salle, 7)) {
            const std::uint32_t c = salles->Article(membre).Capacite;
            if (c != 0 && c < capacite && (plusPetite == 0 || c < plusPetite)) plusPetite = c;
        }
        if (plusPetite != 0) {
            limite = plusPetite;
            return 3;
        }
    }
    return 1;
}

std::uint16_t RaisonsRattachementSalleAGroupe(INetBaseTables& base, std::uint32_t groupe, std::uint32_t salle,
                                              bool avecOccurences) {
    TNetSalle* salles = TableSalle(base);
    TNetRelationSalles* relations = TableRelationSalles(base);
    if (salles == nullptr || relations == nullptr) return 0;
    const TArticleSalle g = salles->Article(groupe);
    const TArticleSalle s = salles->Article(salle);
    std::uint16_t raisons = 0;
    if (salle == groupe) raisons |= 0x001;
    if (s.Site != 0 && s.Site != g.Site) raisons |= 0x002;
    if (s.Capacite != 0 && s.Capacite < g.Capacite) raisons |= 0x004;
    const std::uint32_t actuel = relations->GroupeDeSallesDe(salle);
    if (actuel != 0 && actuel != groupe) raisons |= 0x008;
    if (actuel == groupe && actuel != 0) raisons |= 0x010;
    const std::uint32_t demande =
        s.NombreDOccurences + (avecOccurences ? relations->SommeOccurencesSallesDuGroupe(groupe, 3) : 0);
    if (g.NombreDOccurences < (avecOccurences ? demande : s.NombreDOccurences)) raisons |= 0x020;
    const bool salleGroupe = s.NombreDOccurences > 1;
    if (salleGroupe && relations->GroupeDeSallesDe(groupe) != 0) raisons |= 0x040;
    if (salleGroupe && !relations->SallesDuGroupe(salle, 2).empty()) raisons |= 0x080;
    return raisons;
}

// ---- Verifiers of SALLE ----

IResultat TVerificateurSiteDeSalle::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetSalle&>(*Table());
    if (ArticleVivant(t.Base(), QStringLiteral("SITE"), t.Courant().Site)) return {};
    return std::make_shared<TErreur>(QStringLiteral("Site incorrect pour la Salle ") +
                                     t.DumpSalleCourante(1, {}, 0));
}

IResultat TVerificateurSiteDeSalle::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetSalle&>(*Table());
    TNetSite* sites = TableSite(t.Base());
    const std::uint32_t defaut = sites != nullptr ? sites->NumeroSiteParDefaut() : 0;
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = t.DumpSalleCourante(1, {}, 0);
    if (options.NombreCorrections == 1 && defaut != 0) {
        auto o = OrdreModifierSiteSalle(t, defaut, ModeFaire);
        o->SetArticle(numero);
        const IResultat r = o->Executer();
        t.Handle()->XiLire(numero);
        if (!EstEchec(r))
            return std::make_shared<TErreur>(QStringLiteral("Affectation site par défaut pour la salle ") +
                                             dump);
    }
    options.Arret = true;
    return t.TexteSuppressionSalle();
}

IResultat TVerificateurSalleGEPDeSalle::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetSalle&>(*Table());
    const std::uint32_t gep = t.Courant().SalleGEP;
    if (gep == 0 || ArticleVivant(t.Base(), QStringLiteral("SALLEGEP"), gep)) return {};
    return std::make_shared<TErreur>(QStringLiteral("SalleGEP incorrecte pour la Salle ") +
                                     t.DumpSalleCourante(1, {}, 0));
}

IResultat TVerificateurSalleGEPDeSalle::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetSalle&>(*Table());
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = t.DumpSalleCourante(1, {}, 0);
    if (options.NombreCorrections == 1) {
        auto o = OrdreModifierSalleGEPSalle(t, 0, ModeFaire);
        o->SetArticle(numero);
        const IResultat r = o->Executer();
        t.Handle()->XiLire(numero);
        if (!EstEchec(r))
            return std::make_shared<TErreur>(
                QStringLiteral("Affectation SalleGEP par défaut pour la Salle ") + dump);
    }
    options.Arret = true;
    return t.TexteSuppressionSalle();
}

IResultat TVerificateurClesUniquesSansTrimDeSalle::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetSalle&>(*Table());
    const QString nom = t.Courant().Nom.VersChaine();
    const QString coupe = nom.trimmed();
    if (coupe == nom) return {};
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    std::uint32_t existant = 0;
    const bool dejaLa = t.NumeroSalleParNom(coupe, existant) && existant != numero;
    t.Handle()->XiLire(numero);
    return std::make_shared<TErreur>((dejaLa ? QStringLiteral("La salle courante existe déjà sans espaces ")
                                             : QStringLiteral("Le nom de la salle contient des espaces ")) +
                                     t.DumpSalleCourante(1, {}, 0));
}

IResultat TVerificateurClesUniquesSansTrimDeSalle::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetSalle&>(*Table());
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = t.DumpSalleCourante(1, {}, 0);
    const QString coupe = t.Courant().Nom.VersChaine().trimmed();
    QString candidat = coupe;
    for (int i = 1; i <= 98; ++i) {
        const std::uint32_t existant = t.SalleDeNomSansCasse(candidat);
        if (existant == 0 || existant == numero) break;
        candidat = QStringLiteral("%1_%2").arg(coupe).arg(i);
    }
    auto o = OrdreModifierNomSalle(t, candidat, ModeFaire);
    o->SetArticle(numero);
    const IResultat r = o->Executer();
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(QStringLiteral("Correction impossible Nom pour  ") + dump);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(QStringLiteral("Correction Nom pour  ") + dump);
}

// ---- Verifiers of RELATIONSALLES ----

namespace {

bool SalleDeGroupeValide(TNetRelationSalles& t, std::uint32_t salle) {
    TNetSalle* salles = TableSalle(t.Base());
    return salles != nullptr && salles->SalleExiste(salle) && !salles->EstSalleVide(salle);
}

IResultat ErreurRelationSalles(TNetRelationSalles& t, const QString& texte) {
    return std::make_shared<TErreur>(texte + t.DumpRelationSallesCourante(1, {}, 0));
}

} // namespace

IResultat TVerificateurGroupeDeRelationSalles::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationSalles&>(*Table());
    if (SalleDeGroupeValide(t, t.Courant().Groupe)) return {};
    return ErreurRelationSalles(t, QStringLiteral("NumeroGroupe de salle incorrect pour le RelationSalles "));
}

IResultat TVerificateurGroupeDeRelationSalles::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetRelationSalles&>(*Table());
    options.Continuer = false;
    const QString trace = QStringLiteral("RelationSalles ") + t.DumpRelationSallesCourante(1, {}, 0);
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    return RapportSuppressionInvalide(trace, [&] {
        TOrdreSupprimerRelationSalles o(t, false, ModeFaire);
        o.SetArticle(numero);
        return o.Executer();
    });
}

IResultat TVerificateurNombreOccurencesGroupeDeRelationSalles::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationSalles&>(*Table());
    TNetSalle* salles = TableSalle(t.Base());
    if (salles != nullptr && salles->NombreDOccurencesSalle(t.Courant().Groupe) > 1) return {};
    return ErreurRelationSalles(t, QStringLiteral("NombreDOccurences incorrect pour le RelationSalles "));
}

IResultat TVerificateurSalleDeRelationSalles::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationSalles&>(*Table());
    if (SalleDeGroupeValide(t, t.Courant().Salle)) return {};
    return ErreurRelationSalles(t, QStringLiteral("NumeroSalle incorrect pour le RelationSalles "));
}

// ---- Services ----

namespace {

class TRessourceSalle : public TRessourceTable {
public:
    TRessourceSalle()
        : TRessourceTable(TypeGenreRessource::Salle,
                          [] { return static_cast<TNetXi*>(SallesBaseCourante()); }) {}
};

// A member comes over only when it suits its group in the destination; the priorities follow the
// destination's members.
IResultat FusionnerArticleRelationSalles(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    TArticleRelationSalles a;
    std::memcpy(&a, article, sizeof a);
    TNetSalle* salles = TableSalle(destination.Base());
    if (salles == nullptr || !TraduireNumero(a.Groupe, salles) || !TraduireNumero(a.Salle, salles))
        return Erreur(
            QStringLiteral("Article %1 de la table RELATIONSALLES non fusionné : salle non traduite")
                .arg(a.Ident));
    auto& table = static_cast<TNetRelationSalles&>(destination);
    if (!salles->SalleEstGroupe(a.Groupe) ||
        RaisonsRattachementSalleAGroupe(destination.Base(), a.Groupe, a.Salle, true) & ~0x010u)
        return Erreur(
            QStringLiteral("Article %1 de la table RELATIONSALLES non fusionné : salle non rattachée")
                .arg(a.Ident));
    std::uint32_t existant = table.NumeroRelationSalles(a.Groupe, a.Salle);
    if (existant == 0) {
        const std::uint32_t max = table.PrioriteMaxDuGroupe(a.Groupe);
        if (max != 0) a.Priorite += max + 1;
        existant = ExecuterEtRetourner(OrdreCreerRelationSallesSurModele(table, a, ModeFaire), false);
        if (existant == 0)
            return Erreur(QStringLiteral("Article %1 de la table RELATIONSALLES non fusionné").arg(a.Ident));
    }
    if (TNetXi* source = P.TableSource(); source != nullptr && source->Handle() != nullptr)
        AjouterTraduction(&destination, source->Handle()->XiNumeroCourant(), existant);
    return {};
}

} // namespace

TServicesUtilisationsSalle& ServicesUtilisationsSalle() {
    static TServicesUtilisationsSalle services;
    return services;
}

std::uint16_t UtilisationsSalle(INetBaseTables& base, std::uint32_t salle, std::uint16_t genres) {
    std::uint16_t r = 0;
    TNetSalle* salles = TableSalle(base);
    if (salles == nullptr || !salles->SalleExiste(salle)) return r;
    const auto demande = [genres](std::uint16_t bit) { return (genres & bit) != 0; };
    if (salles->EstSalleVide(salle)) r |= UtilisationSalleVide;
    if (demande(UtilisationSalleDisponibilites))
        if (TNetDisponibilite* dispos = TableDisponibilite(base);
            dispos != nullptr && dispos->Handle() != nullptr &&
            !ListerDisponibilites(*dispos, TypeGenreArticleDispo::GA_Salle, salle, MasqueDomaine, true).empty())
            r |= UtilisationSalleDisponibilites;
    if (demande(UtilisationSalleCoursNormaux) || demande(UtilisationSalleConseils)) {
        TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
        TNetCours* cours = TableCours(base);
        if (relations != nullptr && cours != nullptr)
            relations->ParcourirRelationsDeRessource(
                TypeGenreRessource::Salle, salle, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
                    TDomaine valides{};
                    TDomaine::Intersection(a.DomaineRelation, MasqueDomaine, valides);
                    TArticleCours c{};
                    if (TDomaine::NombreSemaines(valides) == 0 || !cours->LireArticle(a.Cours, c)) return false;
                    if (c.StatutCours == TypeStatutCours::EnseignementNormal && demande(UtilisationSalleCoursNormaux))
                        r |= UtilisationSalleCoursNormaux;
                    if (c.StatutCours == TypeStatutCours::ConseilDeClasse && demande(UtilisationSalleConseils))
                        r |= UtilisationSalleConseils;
                    return false;
                });
    }
    if (demande(UtilisationSalleGroupe))
        if (TNetRelationSalles* relations = TableRelationSalles(base)) {
            const bool membre = salles->SalleEstGroupe(salle) ? relations->SalleAMembres(salle)
                                                              : relations->GroupeDeSallesDe(salle) != 0;
            if (membre) r |= UtilisationSalleGroupe;
        }
    const TServicesUtilisationsSalle& services = ServicesUtilisationsSalle();
    if (demande(UtilisationSalleRencontres) && services.AffecteeAuxRencontres &&
        services.AffecteeAuxRencontres(base, salle))
        r |= UtilisationSalleRencontres;
    if (demande(UtilisationSalleViolations) && services.DansViolations && services.DansViolations(base, salle))
        r |= UtilisationSalleViolations;
    if (demande(UtilisationSallePriorites) && salles->SalleEstGroupe(salle))
        if (TNetPrioriteRessourceGroupeDeSalles* priorites = TablePrioriteRessourceGroupeDeSalles(base);
            priorites != nullptr && priorites->Handle() != nullptr && !priorites->PrioritesDuGroupe(salle).empty())
            r |= UtilisationSallePriorites;
    if (demande(UtilisationSalleModifications))
        if (TNetModificationRessource* modifications = TableModificationRessource(base);
            modifications != nullptr && modifications->Handle() != nullptr &&
            !modifications->ModificationsDeRessource(std::uint8_t(TypeGenreRessource::Salle), salle).empty())
            r |= UtilisationSalleModifications;
    if (demande(UtilisationSallePublications) && services.AvecPublications &&
        services.AvecPublications(base, salle))
        r |= UtilisationSallePublications;
    return r;
}

std::uint16_t UtilisationsSalleCourante(std::uint16_t genres) {
    TNetSalle* salles = SallesBaseCourante();
    if (salles == nullptr || salles->Handle() == nullptr) return 0;
    return UtilisationsSalle(salles->Base(), salles->Handle()->XiNumeroCourant(), genres);
}

void EnregistrerServicesSalle() {
    EnregistrerRessource(TypeGenreRessource::Salle, std::make_shared<TRessourceSalle>());
    DefinirReglesFusion(QStringLiteral("SALLE"), TDeclarationReglesFusion()
                                                     .IndexIdentite(2)
                                                     .ReferenceFacultative(QStringLiteral("SalleGEP"))
                                                     .Construire());
    // The rooms of a deleted site get the default site (rank 1: after its courses lose it).
    EnregistrerRegleDependants(QStringLiteral("SITE"),
                               RegleChampReference<TArticleSalle>(
                                   QStringLiteral("SALLE"), &TArticleSalle::Site,
                                   [](TNetTableEntite<TArticleSalle>&) { return ReglesOrdresSalle(); },
                                   EActionDependants::Reinitialiser, 1));
    // A deleted room leaves the courses that use it: their relations to it go (107 when refused).
    EnregistrerRegleDependants(QStringLiteral("SALLE"),
                               RegleRelationsCoursDeRessource(TypeGenreRessource::Salle, 3));
    DefinirReglesFusion(
        QStringLiteral("RELATIONSALLES"),
        TDeclarationReglesFusion().FusionnerArticle(FusionnerArticleRelationSalles).Construire());
}
