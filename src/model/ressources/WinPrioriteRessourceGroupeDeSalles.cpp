#include "model/ressources/WinPrioriteRessourceGroupeDeSalles.h"

#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "database/Verificateurs.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinSalle.h"

#include <QtCore/QtEndian>
#include <algorithm>
#include <cstring>
#include <map>

THandlesTable<TNetPrioriteRessourceGroupeDeSalles> HandlesPrioriteRessourceGroupeDeSalles{};

TNetPrioriteRessourceGroupeDeSalles* TablePrioriteRessourceGroupeDeSalles(INetBaseTables& base) {
    return dynamic_cast<TNetPrioriteRessourceGroupeDeSalles*>(
        base.TableXi(QStringLiteral("PRIORITERESSOURCEGROUPEDESALLES")));
}

namespace {

using TArticlePrioriteGS = TArticlePrioriteRessourceGroupeDeSalles;

// The resource is stored as its ident in the table of its kind; a kind above 4 loses its resource.
TRegleLecture LecturePrioriteGS(std::uint32_t decalageRessource) {
    return [decalageRessource](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                               IResultat& resultat) {
        auto& a = *reinterpret_cast<TArticlePrioriteGS*>(memoire);
        const std::uint32_t ident = qFromLittleEndian<std::uint32_t>(fichier + decalageRessource);
        a.Ressource = 0;
        const QString nom = NomTableDeGenreRessource(a.GenreRessource);
        if (nom.isEmpty()) {
            table.ErreurDeserialisation(resultat, QStringLiteral("Ressource inexistante"));
            return;
        }
        TNetXi* ressources = table.Base().TableXi(nom);
        std::uint32_t numero = 0;
        if (ressources == nullptr) return;
        if (ident != 0 && ressources->NumeroDIdent(ident, numero))
            a.Ressource = numero;
        else
            table.ErreurDeserialisation(resultat, QStringLiteral("Ressource inexistante"));
    };
}

void EcriturePrioriteGS(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                        IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticlePrioriteGS*>(memoire);
    std::uint32_t ident = 0;
    const QString nom = NomTableDeGenreRessource(a.GenreRessource);
    TNetXi* ressources = nom.isEmpty() ? nullptr : table.Base().TableXi(nom);
    if (ressources == nullptr || a.Ressource == 0 || !ressources->IdentDeNumero(a.Ressource, ident))
        table.ErreurSerialisation(resultat, QStringLiteral("Ressource inexistante"));
    qToLittleEndian(ident, fichier + 8);
}

bool GroupeValidePrioriteGS(INetBaseTables& base, std::uint32_t groupe) {
    TNetSalle* salles = TableSalle(base);
    return salles != nullptr && salles->SalleExiste(groupe) && !salles->EstSalleVide(groupe);
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionPrioriteRessourceGroupeDeSalles() {
    static const auto description = [] {
        TDeclarationTable<TArticlePrioriteGS> t(QStringLiteral("PRIORITERESSOURCEGROUPEDESALLES"),
                                                QStringLiteral("TNetPrioriteRessourceGroupeDeSalles"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Reference(QStringLiteral("GroupeDeSalles"), &TArticlePrioriteGS::GroupeDeSalles,
                    QStringLiteral("SALLE"), obligatoire)
            .Champ(QStringLiteral("Ressource"), &TArticlePrioriteGS::Ressource)
            .Champ(QStringLiteral("GenreRessource"), &TArticlePrioriteGS::GenreRessource)
            .Champ(QStringLiteral("Priorite"), &TArticlePrioriteGS::Priorite);
        const auto groupe = t.Cle(&TArticlePrioriteGS::GroupeDeSalles);
        const auto genre = t.Cle(&TArticlePrioriteGS::GenreRessource, ComparerByte);
        t.Index(true, {groupe, genre, t.Cle(&TArticlePrioriteGS::Ressource)});
        t.Index(false, {groupe, genre, t.Cle(&TArticlePrioriteGS::Priorite)});
        t.FormatCourant(TailleArticleFichierPrioriteRessourceGroupeDeSalles)
            .Champ(&TArticlePrioriteGS::Ident, 0)
            .Champ(&TArticlePrioriteGS::GroupeDeSalles, 4)
            .Champ(&TArticlePrioriteGS::GenreRessource, 12)
            .Champ(&TArticlePrioriteGS::Priorite, 13)
            .RegleLecture(LecturePrioriteGS(8))
            .RegleEcriture(EcriturePrioriteGS);
        t.FormatAncien(QStringLiteral("TNetPrioriteRessourceGroupeDeSallesAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 20)
            .Champ(&TArticlePrioriteGS::Ident, 0)
            .Champ(&TArticlePrioriteGS::GroupeDeSalles, 4)
            .Champ(&TArticlePrioriteGS::GenreRessource, 12)
            .Champ(&TArticlePrioriteGS::Priorite, 16)
            .RegleLecture(LecturePrioriteGS(8));
        t.Verificateur<TVerificateurGroupeDeSallesDePrioriteRessourceGroupeDeSalles>();
        t.Verificateur<TVerificateurRessourceDePrioriteRessourceGroupeDeSalles>();
        return t.Construire();
    }();
    return description;
}

TNetPrioriteRessourceGroupeDeSalles::TNetPrioriteRessourceGroupeDeSalles(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionPrioriteRessourceGroupeDeSalles()),
      inscription_(HandlesPrioriteRessourceGroupeDeSalles, this, slot) {}

TNetPrioriteRessourceGroupeDeSalles::~TNetPrioriteRessourceGroupeDeSalles() = default;

std::unique_ptr<TNetPrioriteRessourceGroupeDeSalles>
TNetPrioriteRessourceGroupeDeSalles::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetPrioriteRessourceGroupeDeSalles>(base, slot), version);
}

std::uint32_t TNetPrioriteRessourceGroupeDeSalles::NumeroPriorite(std::uint32_t groupe,
                                                                  TypeGenreRessource genre,
                                                                  std::uint32_t ressource) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    Courant().GroupeDeSalles = groupe;
    Courant().GenreRessource = genre;
    Courant().Ressource = ressource;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1 ? Handle()->XiNumeroCourant() : 0;
}

std::vector<std::uint32_t> TNetPrioriteRessourceGroupeDeSalles::PrioritesDuGroupe(std::uint32_t groupe) {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticlePrioriteGS a;
    for (const std::uint32_t n : Handle()->XiListerNumeros(3))
        if (LireArticle(n, a) && a.GroupeDeSalles == groupe) numeros.push_back(n);
    return numeros;
}

std::vector<std::uint32_t>
TNetPrioriteRessourceGroupeDeSalles::PrioritesDeRessource(TypeGenreRessource genre, std::uint32_t ressource) {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticlePrioriteGS a;
    for (const std::uint32_t n : Handle()->XiListerNumeros(0))
        if (LireArticle(n, a) && a.GenreRessource == genre && a.Ressource == ressource) numeros.push_back(n);
    return numeros;
}

QString TNetPrioriteRessourceGroupeDeSalles::DumpPrioriteCourante() {
    return QStringLiteral("PrioriteRessourceGroupeDeSalles : N°%1;").arg(Handle()->XiNumeroCourant());
}

// ---- Orders ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPrioriteRessourceGroupeDeSalles() {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticlePrioriteGS> d(ModulePrioriteRessourceGroupeDeSalles);
        d.InitialiserArticle([](TNetTableEntite<TArticlePrioriteGS>&, TArticlePrioriteGS& a) {
            a.GenreRessource = TypeGenreRessource::Classe;
        });
        d.VerifierCreation([](TNetTableEntite<TArticlePrioriteGS>& t, const TArticlePrioriteGS& a) {
            TNetSalle* salles = TableSalle(t.Base());
            if (salles == nullptr || !salles->SalleExiste(a.GroupeDeSalles))
                DeclencherErreurParCode(CodeGroupeDePrioriteInexistant, std::int32_t(a.GroupeDeSalles));
            const QString nom = NomTableDeGenreRessource(a.GenreRessource);
            if (nom.isEmpty() || !ArticleVivant(t.Base(), nom, a.Ressource))
                DeclencherErreurParCode(CodeRessourceDePrioriteInexistante, std::int32_t(a.Ressource));
        });
        // The blank record (group 0, resource 0, kind 2) goes only when forced.
        d.VerifierSuppression([](TNetTableEntite<TArticlePrioriteGS>& t, std::uint32_t n) {
            const TArticlePrioriteGS& a = t.Courant();
            if (a.GroupeDeSalles == 0 && a.Ressource == 0 && a.GenreRessource == TypeGenreRessource::Classe)
                DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(n));
        });
        return d.Construire();
    }();
    return regles;
}

TOrdresTable<TArticlePrioriteGS>
OrdresPrioriteRessourceGroupeDeSalles(TNetPrioriteRessourceGroupeDeSalles& table) {
    return TOrdresTable<TArticlePrioriteGS>(table, ReglesOrdresPrioriteRessourceGroupeDeSalles());
}

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerPrioriteRessourceGroupeDeSalles(TNetPrioriteRessourceGroupeDeSalles& table, std::uint32_t groupe,
                                          std::uint32_t ressource, TypeGenreRessource genre,
                                          std::uint32_t priorite, std::uint8_t mode) {
    TArticlePrioriteGS a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.GroupeDeSalles = groupe;
    a.Ressource = ressource;
    a.GenreRessource = genre;
    a.Priorite = priorite;
    return OrdresPrioriteRessourceGroupeDeSalles(table).CreerSurModele(a, mode);
}

// ---- Following the courses ----

void MettreAJourPrioritesGroupeDeSalles(INetBaseTables& base, std::uint32_t groupe,
                                        const TDomaine& semaines) {
    TNetPrioriteRessourceGroupeDeSalles* priorites = TablePrioriteRessourceGroupeDeSalles(base);
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    TNetCours* cours = TableCours(base);
    if (priorites == nullptr || relations == nullptr || cours == nullptr || relations->Handle() == nullptr)
        return;
    IRelationsRessources* liens = RelationsRessources();
    // 1-2. The teachers and classes of the courses (not parents) that ask for the group on those weeks.
    std::map<std::uint32_t, bool> utilisateurs[2]; // [0] teachers, [1] classes
    std::vector<std::uint32_t> coursDuGroupe;
    relations->ParcourirRelationsDeRessource(TypeGenreRessource::Salle, groupe,
                                             [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                                                 coursDuGroupe.push_back(r.Cours);
                                                 return false;
                                             });
    for (const std::uint32_t k : coursDuGroupe) {
        TArticleCours c;
        if (!cours->LireArticle(k, c) || c.Parente == TypeParenteCours::CoursPere) continue;
        TDomaine d;
        TDomaine::Intersection(c.DomainePotentiel, semaines, d);
        if (TDomaine::Egaux(d, TDomaine{})) continue;
        relations->ParcourirRelationsDeCours(k, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            if (r.GenreRessource == TypeGenreRessource::Professeur)
                utilisateurs[0][r.Composante] = true;
            else if (r.GenreRessource == TypeGenreRessource::Classe)
                utilisateurs[1][r.Composante] = true;
            else if (r.GenreRessource == TypeGenreRessource::PartieDivision && liens != nullptr)
                if (const std::uint32_t classe = liens->ClasseDePartie(r.Composante); classe != 0)
                    utilisateurs[1][classe] = true;
            return false;
        });
    }
    // 3. The existing priorities that stay, in their order.
    std::vector<std::uint32_t> gardes[2];
    bool refaire = false;
    for (const std::uint32_t n : priorites->PrioritesDuGroupe(groupe)) {
        const TArticlePrioriteGS a = priorites->Article(n);
        const int i = a.GenreRessource == TypeGenreRessource::Professeur ? 0
                      : a.GenreRessource == TypeGenreRessource::Classe   ? 1
                                                                         : -1;
        if (i < 0) continue;
        if (utilisateurs[i].count(a.Ressource) != 0)
            gardes[i].push_back(a.Ressource);
        else
            refaire = true;
    }
    if (!refaire && gardes[0].size() == utilisateurs[0].size() && gardes[1].size() == utilisateurs[1].size())
        return;
    // 4. Rebuilt: those kept in their order, then the new users by ascending number.
    TArrayOfNumero tous(false, false);
    tous.AjouterTableau(priorites->PrioritesDuGroupe(groupe));
    OrdresPrioriteRessourceGroupeDeSalles(*priorites).SupprimerTableau(&tous, ModeFaire)->Executer();
    const TypeGenreRessource genres[2] = {TypeGenreRessource::Professeur, TypeGenreRessource::Classe};
    for (int i = 0; i < 2; ++i) {
        std::vector<std::uint32_t> ordre = gardes[i];
        for (const auto& u : utilisateurs[i])
            if (std::find(gardes[i].begin(), gardes[i].end(), u.first) == gardes[i].end())
                ordre.push_back(u.first);
        for (std::size_t p = 0; p < ordre.size(); ++p)
            OrdreCreerPrioriteRessourceGroupeDeSalles(*priorites, groupe, ordre[p], genres[i],
                                                      std::uint32_t(p) + 1, ModeFaire)
                ->Executer();
    }
}

// ---- Checkers ----

IResultat
TVerificateurGroupeDeSallesDePrioriteRessourceGroupeDeSalles::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetPrioriteRessourceGroupeDeSalles&>(*Table());
    const std::uint32_t g = t.Courant().GroupeDeSalles;
    TNetSalle* salles = TableSalle(t.Base());
    if (GroupeValidePrioriteGS(t.Base(), g) && salles->SalleEstGroupe(g)) return {};
    return std::make_shared<TErreur>(
        QStringLiteral("NumeroGroupeDeSalles incorrect pour le PrioriteRessourceGroupeDeSalles ") +
        t.DumpPrioriteCourante());
}

IResultat TVerificateurGroupeDeSallesDePrioriteRessourceGroupeDeSalles::CorrigerArticle(
    TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetPrioriteRessourceGroupeDeSalles&>(*Table());
    options.Continuer = false;
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    return RapportSuppressionInvalide(
        QStringLiteral("PrioriteRessourceGroupeDeSalles ") + t.DumpPrioriteCourante(), [&] {
            auto o = OrdresPrioriteRessourceGroupeDeSalles(t).Supprimer(ModeFaire);
            o->SetArticle(numero);
            return o->Executer();
        });
}

IResultat
TVerificateurRessourceDePrioriteRessourceGroupeDeSalles::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetPrioriteRessourceGroupeDeSalles&>(*Table());
    const TArticlePrioriteGS& a = t.Courant();
    const QString nom = NomTableDeGenreRessource(a.GenreRessource);
    if (!nom.isEmpty() && ArticleVivant(t.Base(), nom, a.Ressource)) return {};
    return std::make_shared<TErreur>(
        QStringLiteral("NumeroRessource incorrect pour le PrioriteRessourceGroupeDeSalles ") +
        t.DumpPrioriteCourante());
}

// ---- Registrations ----

namespace {

// Whether the resource has a priority in some room group. No index leads from a resource to its
// priorities: the records are read until the first one of the resource.
bool RessourceAPrioritesGS(INetBaseTables& base, TypeGenreRessource genre, std::uint32_t ressource) {
    const TNetPrioriteRessourceGroupeDeSalles* priorites = TablePrioriteRessourceGroupeDeSalles(base);
    if (priorites == nullptr || priorites->Handle() == nullptr) return false;
    TParcoursXi parcours;
    priorites->Handle()->XiParcoursDebut(parcours, 0);
    for (const void* adresse = nullptr; priorites->Handle()->XiParcoursSuivantAdresse(parcours, adresse);) {
        const auto& a = *static_cast<const TArticlePrioriteGS*>(adresse);
        if (a.GenreRessource == genre && a.Ressource == ressource) return true;
    }
    return false;
}

} // namespace

void EnregistrerPrioritesGroupesDeSalles() {
    EnregistrerCreationTable(QStringLiteral("PRIORITERESSOURCEGROUPEDESALLES"),
                             [](INetBaseTables& t, const TypeVersion& v, int slot) {
                                 return std::unique_ptr<TCustomNetDonnee>(
                                     TNetPrioriteRessourceGroupeDeSalles::CreerTable(t, v, slot));
                             });
    EnregistrerLecteurReferences(
        QStringLiteral("PRIORITERESSOURCEGROUPEDESALLES"), [](INetBaseTables&, const void* article) {
            const auto& a = *static_cast<const TArticlePrioriteGS*>(article);
            return std::vector<TReferenceLue>{
                {QStringLiteral("Ressource"), NomTableDeGenreRessource(a.GenreRessource), a.Ressource}};
        });
    const auto suppression = [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
        TNetPrioriteRessourceGroupeDeSalles* t = TablePrioriteRessourceGroupeDeSalles(s.Base);
        if (t == nullptr) return {};
        return OrdresPrioriteRessourceGroupeDeSalles(*t).SupprimerTableau(&numeros, s.Mode)->Executer();
    };
    // A deleted room group takes its priorities.
    EnregistrerRegleDependants(
        QStringLiteral("SALLE"),
        RegleDependants(
            QStringLiteral("PRIORITERESSOURCEGROUPEDESALLES.Groupe"), EActionDependants::Supprimer, 8,
            [](const TSuppressionReferencee& s) {
                TNetPrioriteRessourceGroupeDeSalles* t = TablePrioriteRessourceGroupeDeSalles(s.Base);
                return t != nullptr ? t->PrioritesDuGroupe(s.Numero) : std::vector<std::uint32_t>{};
            },
            suppression));
    // A deleted resource of any kind takes its own.
    for (const TypeGenreRessource genre :
         {TypeGenreRessource::Professeur, TypeGenreRessource::Groupe, TypeGenreRessource::Classe,
          TypeGenreRessource::PartieDivision, TypeGenreRessource::Salle})
        EnregistrerRegleDependants(
            NomTableDeGenreRessource(genre),
            RegleDependants(
                QStringLiteral("PRIORITERESSOURCEGROUPEDESALLES.Ressource"), EActionDependants::Supprimer, 8,
                [genre](const TSuppressionReferencee& s) {
                    TNetPrioriteRessourceGroupeDeSalles* t = TablePrioriteRessourceGroupeDeSalles(s.Base);
                    return t != nullptr ? t->PrioritesDeRessource(genre, s.Numero)
                                        : std::vector<std::uint32_t>{};
                },
                suppression));
    // A teacher (bit 21 of the teacher usage) or a class (bit 18 of the class usage) with priorities in
    // room groups is in use.
    TestsUtilisationProfesseur()[21] = [](TNetProfesseur& t, std::uint32_t professeur) {
        return RessourceAPrioritesGS(t.Base(), TypeGenreRessource::Professeur, professeur);
    };
    ServicesParcoursClasses().Utilisations[18] = [](INetBaseTables& base, std::uint32_t classe) {
        return RessourceAPrioritesGS(base, TypeGenreRessource::Classe, classe);
    };
}
