#include "model/cours/ConversionPrecisionsAvant14.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinPrecisionAvant14.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinSalle.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

INetBaseTables* BaseConversionPrecisions() {
    return NetBaseCourante();
}

// Keeps the current record of a table.
class TCurseurConversionPrecisions {
public:
    explicit TCurseurConversionPrecisions(TNetXi* table)
        : table_(table),
          numero_(table != nullptr && table->Handle() != nullptr ? table->Handle()->XiNumeroCourant() : 0) {}
    ~TCurseurConversionPrecisions() {
        if (table_ != nullptr && table_->Handle() != nullptr && numero_ != 0)
            table_->Handle()->XiLire(numero_);
    }
    TCurseurConversionPrecisions(const TCurseurConversionPrecisions&) = delete;
    TCurseurConversionPrecisions& operator=(const TCurseurConversionPrecisions&) = delete;

private:
    TNetXi* table_;
    std::uint32_t numero_;
};

// The teachers that took each resource relation, gathered while the old precisions of one course are
// applied: a resource taken by its teachers goes to their groups once all are known.
std::map<TPrecisionsCoursComplexe*, std::map<std::uint32_t, std::vector<std::uint32_t>>>& PreneursEnCours() {
    static std::map<TPrecisionsCoursComplexe*, std::map<std::uint32_t, std::vector<std::uint32_t>>> preneurs;
    return preneurs;
}

// Each resource goes to the groups of the teachers that took it: alone in one group, or, a class taken
// by several teachers, shared among their groups.
void PlacerRessourcesPrises(TPrecisionsCoursComplexe& modele,
                            const std::map<std::uint32_t, std::vector<std::uint32_t>>& preneurs) {
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(*BaseConversionPrecisions());
    for (const auto& [relation, profs] : preneurs) {
        std::vector<int> groupes;
        for (const std::uint32_t p : profs)
            if (const int i = modele.IndiceGroupeDeProf(p);
                i >= 0 && std::find(groupes.begin(), groupes.end(), i) == groupes.end())
                groupes.push_back(i);
        if (groupes.empty()) continue;
        if (relations->GenreDeRelation(relation) == TypeGenreRessource::Classe && groupes.size() > 1) {
            modele.Liberer(relation);
            for (const int i : groupes)
                modele.Partager(relation, i, true);
        } else {
            modele.PreciserDirectement(relation, groupes.front(), 1);
            for (std::size_t k = 1; k < groupes.size(); ++k)
                modele.PreciserDirectement(relation, groupes[k], 2);
        }
    }
}

} // namespace

TGenerationCoursComplexe& GenerationCoursComplexe() {
    static TGenerationCoursComplexe generation;
    return generation;
}

std::uint8_t ModeDeRepartitionAncienne(std::uint8_t ModeRepartition) {
    switch (ModeRepartition) {
    case 0:
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 2;
    case 4:
        return 4;
    case 6:
        return 2;
    case 7:
        return 3;
    default:
        return 0;
    }
}

void AppliquerPrecisionAncienne(TPrecisionsCoursComplexe& Modele) {
    INetBaseTables& base = *BaseConversionPrecisions();
    TNetPrecisionAvant14* precisions = TablePrecisionAvant14(base);
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    if (precisions == nullptr || relations == nullptr) return;
    const TArticlePrecision p = precisions->Courant();
    const QString libelle = relations->NomGroupeDeRelation(p.RelationCoursRessource);
    TIndicesPrecisions memes;
    Modele.RelationsDuCours(p.GenreRessource, p.Ressource, memes);
    if (memes.empty()) return;
    const int ligne = Modele.IndiceGroupeDeProf(p.RelationCoursRessource);
    if (ligne < 0) return;
    if (!libelle.isEmpty()) Modele.Groupe(ligne).LibelleGroupe = libelle;
    switch (p.GenreRessource) {
    case TypeGenreRessource::Groupe:
    case TypeGenreRessource::PartieDivision:
    case TypeGenreRessource::Classe: {
        // Kept until every precision of the course is read (ConstruirePrecisionsCoursComplexe).
        auto& preneurs = PreneursEnCours()[&Modele][memes.front()];
        if (std::find(preneurs.begin(), preneurs.end(), p.RelationCoursRessource) == preneurs.end())
            preneurs.push_back(p.RelationCoursRessource);
        break;
    }
    case TypeGenreRessource::Salle: {
        TNetSalle* salles = TableSalle(base);
        const std::uint32_t occurrences = salles != nullptr ? salles->NombreDOccurencesSalle(p.Ressource) : 0;
        std::size_t x = 0;
        for (std::uint32_t i = 1;; ++i) {
            std::size_t y = x;
            if (occurrences >= 2)
                while (Modele.SallesDesProfs.contains(memes[y])) {
                    if (++y >= memes.size()) {
                        y = x;
                        break;
                    }
                }
            Modele.AttacherSalle(memes[y], p.RelationCoursRessource);
            if (i >= p.Nombre || x + 1 >= memes.size()) break;
            ++x;
        }
        break;
    }
    default:
        break;
    }
}

std::unique_ptr<TPrecisionsCoursComplexe> ConstruirePrecisionsCoursComplexe(std::uint32_t Cours) {
    INetBaseTables* base = BaseConversionPrecisions();
    if (base == nullptr) return nullptr;
    TNetCours* tableCours = TableCours(*base);
    TNetPrecisionAvant14* precisions = TablePrecisionAvant14(*base);
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(*base);
    if (tableCours == nullptr || relations == nullptr) return nullptr;
    TCurseurConversionPrecisions curseurCours(tableCours), curseurPrecisions(precisions),
        curseurRelations(relations);
    TArticleCours c{};
    if (!tableCours->LireArticle(Cours, c) || c.Parente != TypeParenteCours::CoursSimple) return nullptr;
    const std::uint8_t aConvertir = AvecPrecisionsAConvertir(*base, Cours);
    if ((aConvertir & (PrecisionsDuCours | PrecisionsRepartitionDuCours)) == 0) return nullptr;
    std::unique_ptr<TPrecisionsCoursComplexe> modele;
    try {
        modele = std::make_unique<TPrecisionsCoursComplexe>(Cours, std::map<std::uint32_t, std::int32_t>{},
                                                            c.DomainePotentiel);
        modele->Initialiser();
        PreneursEnCours()[modele.get()].clear();
        if (precisions != nullptr)
            precisions->ParcourirPrecisionsDuCours(Cours, [&] {
                AppliquerPrecisionAncienne(*modele);
                return false;
            });
        const auto preneurs = std::move(PreneursEnCours()[modele.get()]);
        PreneursEnCours().erase(modele.get());
        PlacerRessourcesPrises(*modele, preneurs);
        for (auto& g : modele->Groupes)
            if (const QString libelle = relations->NomGroupeDeRelation(g->RelationProf); !libelle.isEmpty())
                g->LibelleGroupe = libelle;
    } catch (const std::exception&) {
        if (modele) PreneursEnCours().erase(modele.get());
        return nullptr;
    }
    return modele;
}

bool ConvertirPrecisionsDuCours(std::uint32_t Cours, bool SansEnregistrement, bool Option) {
    INetBaseTables* base = BaseConversionPrecisions();
    if (base == nullptr) return false;
    TNetCours* tableCours = TableCours(*base);
    if (tableCours == nullptr) return false;
    TCurseurConversionPrecisions curseurCours(tableCours);
    TArticleCours c{};
    if (!tableCours->LireArticle(Cours, c) || c.Parente != TypeParenteCours::CoursSimple) return false;
    const std::unique_ptr<TPrecisionsCoursComplexe> modele = ConstruirePrecisionsCoursComplexe(Cours);
    if (!modele) return false;
    if (!SansEnregistrement && EstEchec(modele->Enregistrer(false))) return false;
    if (c.ModeRepartition == 0 && modele->NombreProfs() == 1) return false;
    const TGenerationCoursComplexe& generer = GenerationCoursComplexe();
    return generer
               ? generer(*modele, ModeDeRepartitionAncienne(c.ModeRepartition), !SansEnregistrement, Option)
               : false;
}

void ConvertirToutesLesPrecisions() {
    INetBaseTables* base = BaseConversionPrecisions();
    if (base == nullptr) return;
    TNetCours* tableCours = TableCours(*base);
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(*base);
    TNetMatiere* matieres = TableMatiere(*base);
    if (tableCours == nullptr || relations == nullptr || tableCours->Handle() == nullptr) return;
    const std::uint32_t vide = matieres != nullptr ? matieres->NumeroMatiereVide() : 0;
    for (const std::uint32_t cours : tableCours->Handle()->XiListerNumeros(1)) {
        TArticleCours c{};
        if (!tableCours->LireArticle(cours, c)) continue;
        std::vector<std::uint32_t> memeMatiere;
        relations->ParcourirRelationsDeCours(cours,
                                             [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
                                                 if (r.Matiere == c.Matiere) memeMatiere.push_back(n);
                                                 return false;
                                             });
        for (const std::uint32_t n : memeMatiere) {
            TOrdreModifierPrecisionRelationCoursRessource ordre(NumeroBaseCourante(), n,
                                                                ChampPrecisionMatiere, vide, 0, 0, {});
            ordre.Executer();
        }
        ConvertirPrecisionsDuCours(cours, false, false);
    }
}

void EnregistrerConversionPrecisionsAvant14() {
    static bool enregistree = false;
    if (enregistree) return;
    enregistree = true;
    TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
        if (TablePrecisionAvant14(base) == nullptr) return {};
        TGardeBaseCourante garde;
        AffecterBaseCourante(base.Numero());
        ConvertirToutesLesPrecisions();
        return {};
    });
}
