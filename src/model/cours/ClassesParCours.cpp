#include "model/cours/ClassesParCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/CoursParametres.h"
#include "model/ecole/OrdresZEF_ElementsParametres.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinProfesseur.h"

#include <cstring>
#include <utility>

namespace {

// The class of a class part, read from the part's record (field "Classe"); 0 when unknown.
std::uint32_t ClasseDePartie(INetBaseTables& base, std::uint32_t partie) {
    auto* parties = dynamic_cast<TNetXiZEF*>(base.TableXi(QStringLiteral("PARTIEDECLASSE")));
    if (parties == nullptr || parties->Handle() == nullptr) return 0;
    const int champ = parties->Description().IndiceChamp(QStringLiteral("Classe"));
    if (champ < 0) return 0;
    const TChampArticle& c = parties->Description().Champs[std::size_t(champ)];
    std::vector<unsigned char> article(parties->Handle()->XiTailleArticle());
    if (c.Taille != 4 || !parties->Handle()->XiLireDans(partie, article.data())) return 0;
    std::uint32_t classe = 0;
    std::memcpy(&classe, article.data() + c.Decalage, 4);
    return classe;
}

// The class parts of a class, in creation order.
std::vector<std::uint32_t> PartiesDeClasse(INetBaseTables& base, std::uint32_t classe) {
    std::vector<std::uint32_t> r;
    TNetXi* parties = base.TableXi(QStringLiteral("PARTIEDECLASSE"));
    if (parties == nullptr || parties->Handle() == nullptr) return r;
    for (std::uint32_t p : parties->Handle()->XiListerNumeros(0))
        if (ClasseDePartie(base, p) == classe) r.push_back(p);
    return r;
}

TypeStatutCours StatutDeCours(const TNetCours& cours, std::uint32_t numero, bool& existe) {
    TArticleCours c{};
    existe = cours.LireArticle(numero, c);
    return c.StatutCours;
}

bool DomaineVide(const TDomaine& d) {
    TDomaine semaines{};
    TDomaine::Intersection(d, MasqueDomaine, semaines);
    return TDomaine::NombreSemaines(semaines) == 0;
}

} // namespace

void ClassesParCoursCommuns(INetBaseTables& base, std::uint32_t classe, std::vector<std::uint32_t>& tableau) {
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    TNetCours* cours = TableCours(base);
    if (relations == nullptr || cours == nullptr || cours->Handle() == nullptr) return;
    std::vector<std::pair<TypeGenreRessource, std::uint32_t>> liees{{TypeGenreRessource::Classe, classe}};
    for (std::uint32_t p : PartiesDeClasse(base, classe))
        liees.emplace_back(TypeGenreRessource::PartieDivision, p);
    for (const auto& [genre, ressource] : liees)
        relations->ParcourirRelationsDeRessource(genre, ressource, [&](std::uint32_t, const auto& relation) {
            bool existe = false;
            if (DomaineVide(relation.DomaineRelation) ||
                StatutDeCours(*cours, relation.Cours, existe) != TypeStatutCours::EnseignementNormal ||
                !existe)
                return false;
            relations->ParcourirRelationsDeCours(relation.Cours, [&](std::uint32_t, const auto& r) {
                if (r.GenreRessource == TypeGenreRessource::Classe)
                    tableau.push_back(r.Composante);
                else if (r.GenreRessource == TypeGenreRessource::PartieDivision)
                    if (const std::uint32_t c = ClasseDePartie(base, r.Composante); c != 0)
                        tableau.push_back(c);
                return false;
            });
            return false;
        });
}

void ClassesParCoursCommunsDeTableau(INetBaseTables& base, const std::vector<std::uint32_t>& classes,
                                     std::vector<std::uint32_t>& tableau) {
    for (std::uint32_t c : classes)
        ClassesParCoursCommuns(base, c, tableau);
}

bool RessourceACoursDeStatut(INetBaseTables& base, std::uint8_t genre, std::uint32_t ressource,
                             std::uint8_t statut) {
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    TNetCours* cours = TableCours(base);
    if (relations == nullptr || cours == nullptr || cours->Handle() == nullptr) return false;
    return relations->ParcourirRelationsDeRessource(
        TypeGenreRessource(genre), ressource, [&](std::uint32_t, const auto& relation) {
            bool existe = false;
            return std::uint8_t(StatutDeCours(*cours, relation.Cours, existe)) == statut && existe;
        });
}

void EnregistrerServicesCours() {
    TServicesParcoursClasses& s = ServicesParcoursClasses();
    s.ClassesParCoursCommuns = [](INetBaseTables& base, std::uint32_t classe) {
        std::vector<std::uint32_t> classes;
        ClassesParCoursCommuns(base, classe, classes);
        return classes;
    };
    for (const std::uint8_t statut : {0, 1})
        s.Utilisations[std::size_t(10 + statut)] = [statut](INetBaseTables& base, std::uint32_t classe) {
            return RessourceACoursDeStatut(base, std::uint8_t(TypeGenreRessource::Classe), classe, statut);
        };
    // A teacher with ordinary courses (bit 9 of the teacher usage) or council courses (bit 10).
    for (const std::uint8_t statut : {0, 1})
        TestsUtilisationProfesseur()[std::size_t(9 + statut)] = [statut](TNetProfesseur& t, std::uint32_t professeur) {
            return RessourceACoursDeStatut(t.Base(), std::uint8_t(TypeGenreRessource::Professeur), professeur, statut);
        };
    ActualisationDomainesCours() = ActualiserDomainesCoursDeFrequence;
}
