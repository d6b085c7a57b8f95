#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/ModelePoidsMatieres.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/ressources/OrdresZEF_RelationClasseMatiere.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace {

bool RelationActivePoids(const TArticleRelationCoursRessource& r) {
    TDomaine d{};
    TDomaine::Intersection(r.DomaineRelation, MasqueDomaine, d);
    return !TDomaine::Egaux(d, TDomaine{});
}

void AjouterMatierePoids(std::vector<std::uint32_t>& matieres, std::uint32_t matiere) {
    if (matiere != 0 && std::find(matieres.begin(), matieres.end(), matiere) == matieres.end())
        matieres.push_back(matiere);
}

// The resource has an active relation with the course.
bool RessourceActiveDansCoursPoids(TNetRelationCoursRessource& relations, std::uint32_t cours,
                                   TypeGenreRessource genre, std::uint32_t ressource) {
    TCardinalDynArray liste;
    ListeRelationsCoursRessource(cours, genre, ressource, liste);
    for (const std::uint32_t n : liste) {
        TArticleRelationCoursRessource r{};
        if (relations.LireArticle(n, r) && RelationActivePoids(r)) return true;
    }
    return false;
}

// The resource or a resource tied to it (for a class its parts, for a class part its class and related
// parts, for a group its components) has an active relation with the course; HorsSalle tells whether
// one of them takes part other than as a room.
bool RessourceOuLieeActiveDansCoursPoids(TNetRelationCoursRessource& relations, std::uint32_t cours,
                                         TypeGenreRessource genre, std::uint32_t ressource, bool& horsSalle) {
    TGenreRessourceEtNumeroDynArray liees;
    ListerRessourcesLiees(genre, ressource, true, true, false, false, liees);
    if (liees.empty()) liees.push_back({std::uint8_t(genre), ressource});
    bool active = false;
    horsSalle = false;
    for (const TGenreRessourceEtNumero& l : liees)
        if (RessourceActiveDansCoursPoids(relations, cours, TypeGenreRessource(l.Genre), l.Numero)) {
            active = true;
            if (TypeGenreRessource(l.Genre) != TypeGenreRessource::Salle) horsSalle = true;
        }
    return active;
}

} // namespace

std::vector<std::uint32_t> MatieresDuCoursPourRessource(std::uint32_t cours, TypeGenreRessource genre,
                                                        std::uint32_t ressource, bool avecMatiereDuCours) {
    std::vector<std::uint32_t> matieres;
    TNetCours* tableCours = CoursBaseCourante();
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, NumeroBaseCourante());
    TArticleCours c{};
    if (tableCours == nullptr || relations == nullptr || !tableCours->LireArticle(cours, c)) return matieres;
    TNetMatiere* tableMatieres = MatieresBaseCourante();
    const std::uint32_t matiereVide = tableMatieres != nullptr ? tableMatieres->NumeroMatiereVide() : 0;
    switch (c.Parente) {
    case TypeParenteCours::CoursSimple: {
        bool horsSalle = false;
        if (!RessourceOuLieeActiveDansCoursPoids(*relations, cours, genre, ressource, horsSalle))
            return matieres;
        TCardinalDynArray profs;
        if (genre == TypeGenreRessource::Professeur)
            ListeRelationsCoursRessource(cours, genre, ressource, profs);
        else if (horsSalle)
            ListeRelationsDuCoursParGenre(cours, TypeGenreRessource::Professeur, profs);
        for (const std::uint32_t n : profs) {
            TArticleRelationCoursRessource r{};
            if (relations->LireArticle(n, r) && r.Matiere != matiereVide && RelationActivePoids(r))
                AjouterMatierePoids(matieres, r.Matiere);
        }
        if (avecMatiereDuCours || matieres.empty()) AjouterMatierePoids(matieres, c.Matiere);
        break;
    }
    case TypeParenteCours::CoursPere:
        for (const std::uint32_t fils : CoursFilsSelonLiens(tableCours->Base(), cours))
            for (const std::uint32_t m : MatieresDuCoursPourRessource(fils, genre, ressource, false))
                AjouterMatierePoids(matieres, m);
        if (avecMatiereDuCours) AjouterMatierePoids(matieres, c.Matiere);
        break;
    case TypeParenteCours::CoursFils: {
        bool horsSalle = false;
        if (!RessourceOuLieeActiveDansCoursPoids(*relations, cours, genre, ressource, horsSalle))
            return matieres;
        AjouterMatierePoids(matieres, c.Matiere);
        TArticleCours pere{};
        if (avecMatiereDuCours && c.CoursPere != cours && tableCours->LireArticle(c.CoursPere, pere))
            AjouterMatierePoids(matieres, pere.Matiere);
        break;
    }
    }
    return matieres;
}

namespace {

// One map per slot; none until the slot's cache is created.
std::array<std::optional<std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t>>, 4>&
CachesPoidsCours() {
    static std::array<std::optional<std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t>>, 4>
        caches;
    return caches;
}

bool SlotCachePoidsValide(int slot) {
    return slot >= 0 && slot < int(CachesPoidsCours().size());
}

} // namespace

void CreerCachePoidsCours(int slot) {
    if (SlotCachePoidsValide(slot)) CachesPoidsCours()[std::size_t(slot)].emplace();
}

void LibererCachePoidsCours(int slot) {
    if (SlotCachePoidsValide(slot)) CachesPoidsCours()[std::size_t(slot)].reset();
}

void ViderCachePoidsCours(int slot) {
    if (SlotCachePoidsValide(slot) && CachesPoidsCours()[std::size_t(slot)])
        CachesPoidsCours()[std::size_t(slot)]->clear();
}

bool CachePoidsCoursExiste(int slot) {
    return SlotCachePoidsValide(slot) && CachesPoidsCours()[std::size_t(slot)].has_value();
}

std::size_t NombrePoidsCoursEnCache(int slot) {
    return CachePoidsCoursExiste(slot) ? CachesPoidsCours()[std::size_t(slot)]->size() : 0;
}

std::uint32_t PoidsDesMatieresPourClasse(std::uint32_t classe, const std::vector<std::uint32_t>& matieres) {
    TNetRelationClasseMatiere* poids = RelationsClasseMatiereBaseCourante();
    std::int32_t plusGrand = 0;
    if (poids != nullptr)
        for (const std::uint32_t m : matieres)
            if (const std::uint32_t n = poids->NumeroRelationClasseMatiere(classe, m); n != 0)
                plusGrand = std::max(plusGrand, poids->Article(n).Poids);
    return plusGrand > 0 ? std::uint32_t(plusGrand) : 0u;
}

std::uint32_t PoidsCoursPourClasse(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t cours,
                                   bool avecCache) {
    std::uint32_t classe = 0;
    if (genre == TypeGenreRessource::Classe)
        classe = ressource;
    else if (genre == TypeGenreRessource::PartieDivision)
        classe = ClasseDePartieDeClasse(ressource);
    else
        return 0;
    TNetCours* tableCours = CoursBaseCourante();
    TArticleCours c{};
    if (tableCours == nullptr || !tableCours->LireArticle(cours, c)) return 0;
    const int slot = NumeroBaseCourante();
    auto* cache = SlotCachePoidsValide(slot) && CachesPoidsCours()[std::size_t(slot)]
                      ? &*CachesPoidsCours()[std::size_t(slot)]
                      : nullptr;
    if (c.Parente == TypeParenteCours::CoursPere) {
        for (const std::uint32_t fils : CoursFilsSelonLiens(tableCours->Base(), cours)) {
            if (cache != nullptr) cache->erase({fils, classe});
            PoidsCoursPourClasse(genre, ressource, fils, true);
        }
        return 0;
    }
    if (avecCache && cache != nullptr)
        if (const auto trouve = cache->find({cours, classe}); trouve != cache->end()) return trouve->second;
    std::vector<std::uint32_t> matieres = MatieresDuCoursPourRessource(cours, genre, ressource, false);
    if (!avecCache) AjouterMatierePoids(matieres, c.Matiere);
    const std::uint32_t resultat = PoidsDesMatieresPourClasse(classe, matieres);
    if (avecCache) {
        if (resultat != 0 && cache != nullptr) (*cache)[{cours, classe}] = resultat;
        return resultat;
    }
    return resultat != 0 ? resultat : 1u;
}

TOrdreCreerRelationClasseMatiereParDefautSelonCours::TOrdreCreerRelationClasseMatiereParDefautSelonCours(
    TNetRelationClasseMatiere& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

std::int32_t TOrdreCreerRelationClasseMatiereParDefautSelonCours::ModuleErreurs() const {
    return ModuleRelationClasseMatiere;
}

IResultat TOrdreCreerRelationClasseMatiereParDefautSelonCours::Traiter() {
    TNetCours* tableCours = TableCours(table_.Base());
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(table_.Base());
    if (tableCours == nullptr || relations == nullptr || tableCours->Handle() == nullptr) return {};
    IResultatParCode cumul;
    for (const std::uint32_t cours : tableCours->Handle()->XiListerNumeros(0)) {
        TArticleCours c{};
        if (!tableCours->LireArticle(cours, c) || std::uint8_t(c.StatutCours) != 0) continue;
        for (const TypeGenreRessource genre :
             {TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision}) {
            TCardinalDynArray liste;
            ListeRelationsDuCoursParGenre(cours, genre, liste);
            for (const std::uint32_t n : liste) {
                TArticleRelationCoursRessource r{};
                if (!relations->LireArticle(n, r)) continue;
                const std::uint32_t classe =
                    genre == TypeGenreRessource::Classe ? r.Composante : ClasseDePartieDeClasse(r.Composante);
                TOrdreConstruireRelationsClasseMatiere construction(
                    table_, classe, MatieresDuCoursPourRessource(cours, genre, r.Composante, false),
                    GetMode());
                CumulerResultat(construction.Executer(), cumul);
            }
        }
    }
    return cumul;
}

namespace {

bool MatiereEnseigneeALaRessourcePoids(TypeGenreRessource genre, std::uint32_t ressource,
                                       std::uint32_t matiere) {
    TNetCours* tableCours = CoursBaseCourante();
    if (tableCours == nullptr) return false;
    TCardinalDynArray cours;
    EnsembleCoursDeRessource(genre, ressource, cours);
    for (const std::uint32_t k : cours) {
        TArticleCours c{};
        if (!tableCours->LireArticle(k, c) || std::uint8_t(c.StatutCours) != 0) continue;
        const std::vector<std::uint32_t> matieres = MatieresDuCoursPourRessource(k, genre, ressource, true);
        if (std::find(matieres.begin(), matieres.end(), matiere) != matieres.end()) return true;
    }
    return false;
}

} // namespace

bool MatiereEnseigneeALaClasse(std::uint32_t classe, std::uint32_t matiere) {
    if (classe == 0 || matiere == 0) return true;
    if (MatiereEnseigneeALaRessourcePoids(TypeGenreRessource::Classe, classe, matiere)) return true;
    TNetPartieDeClasse* parties = PartiesDeClasseBaseCourante();
    if (parties == nullptr) return false;
    for (const std::uint32_t partie : parties->ListerPartiesDeClasse(classe))
        if (MatiereEnseigneeALaRessourcePoids(TypeGenreRessource::PartieDivision, partie, matiere))
            return true;
    return false;
}

IResultat ReconstruireRelationsClasseMatiere(IProgressionBase* progression) {
    TNetRelationClasseMatiere* table = RelationsClasseMatiereBaseCourante();
    TNetCours* tableCours = CoursBaseCourante();
    if (table == nullptr || table->Handle() == nullptr) return {};
    const bool patience = progression != nullptr && tableCours != nullptr &&
                          tableCours->Nombre() > NombreCoursAvecPatiencePoids;
    const std::vector<std::uint32_t> relations = table->Handle()->XiListerNumeros(2);
    if (patience) {
        progression->Texte(Traduire(QStringLiteral("WinRelationClasseMatiereTraitementEnCours")));
        progression->Demarrer(int(relations.size()));
    }
    TArrayOfNumero inutiles(false, false);
    for (const std::uint32_t n : relations) {
        const TArticleRelationClasseMatiere a = table->Article(n);
        if (!MatiereEnseigneeALaClasse(a.Classe, a.Matiere)) inutiles.Ajouter(n);
        if (patience) progression->Avancer();
    }
    if (patience) progression->Terminer();
    if (inutiles.Nombre() > 0)
        if (IResultat r =
                OrdreSupprimerTableauDeRelationsClasseMatiere(*table, &inutiles, ModeFaire)->Executer();
            EstEchec(r))
            return r;
    TOrdreCreerRelationClasseMatiereParDefautSelonCours selonCours(*table, ModeFaire);
    const IResultat r = selonCours.Executer();
    ViderCachePoidsCours(NumeroBaseCourante());
    // The weights window, when open, shows the rebuilt relations.
    if (TModelePoidsMatieres* fenetre = TModelePoidsMatieres::Instance()) fenetre->Actualiser(3);
    return r;
}

std::uint32_t LimiteHebdomadaireEtablissement(const TypeInfosBase& infos) {
    const TypeInfoPoids& p = infos.InfoPoids;
    const std::int64_t matin = p.PoidsMatin, apresMidi = p.PoidsApMidi, journee = p.PoidsJournee;
    if (matin * apresMidi == 0 && journee == 0) return 0;
    std::int64_t m = 0, s = 0, a = 0;
    for (std::uint32_t jour = 0; jour <= infos.DernierJour && jour < 8; ++jour) {
        const bool matinOuvert = !DemiJourLibre(infos, 0, int(jour));
        const bool apresMidiOuvert = !DemiJourLibre(infos, 1, int(jour));
        m += matinOuvert;
        s += apresMidiOuvert;
        a += matinOuvert && apresMidiOuvert;
    }
    const std::int64_t limiteMatin = matin != 0 ? matin : p.PoidsMax;
    const std::int64_t limiteApresMidi = apresMidi != 0 ? apresMidi : p.PoidsMax;
    std::int64_t v = m * limiteMatin + s * limiteApresMidi;
    if (journee > 0) {
        const std::int64_t mm = matin > 0 && matin <= journee ? matin : journee;
        const std::int64_t aa = apresMidi > 0 && apresMidi <= journee ? apresMidi : journee;
        v = std::min(v, a * journee + (m - a) * mm + (s - a) * aa);
    }
    return v > 0 ? std::uint32_t(std::min<std::int64_t>(v, UINT32_MAX)) : 0u;
}

std::uint32_t LimiteHebdomadaireEtablissement() {
    const int slot = NumeroBaseCourante();
    if (slot < 0 || slot >= NombreSlotsInfosBase) return 0;
    return LimiteHebdomadaireEtablissement(InfosBaseDeSlot(slot));
}

IResultat AffecterPoidsMatieresClasses(std::int32_t poids, const std::vector<std::uint32_t>& classes,
                                       const std::vector<std::uint32_t>& matieres) {
    TNetRelationClasseMatiere* table = RelationsClasseMatiereBaseCourante();
    if (table == nullptr) return {};
    IResultatParCode cumul;
    for (const std::uint32_t classe : classes)
        for (const std::uint32_t matiere : matieres)
            if (const std::uint32_t n = table->NumeroRelationClasseMatiere(classe, matiere); n != 0) {
                auto ordre = OrdreModifierPoidsRelationClasseMatiere(*table, poids, ModeFaire);
                ordre->SetArticle(n);
                CumulerResultat(ordre->Executer(), cumul);
            }
    ViderCachePoidsCours(NumeroBaseCourante());
    return cumul;
}
