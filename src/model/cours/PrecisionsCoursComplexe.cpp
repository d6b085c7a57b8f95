#include "model/cours/PrecisionsCoursComplexe.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/NetBaseTrans.h"
#include "model/calendrier/WinAlternance.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinPonderation.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/AnalyseRessourcesCours.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <algorithm>
#include <set>

namespace {

INetBaseTables& BasePrecisionsCours() {
    TNetBase* base = NetBaseCourante();
    if (base == nullptr) throw ExceptionPrecisions(QStringLiteral("Aucune base courante"));
    return *base;
}

bool ContientPrecision(const TIndicesPrecisions& v, std::uint32_t x) {
    return std::binary_search(v.begin(), v.end(), x);
}
void AjouterPrecision(TIndicesPrecisions& v, std::uint32_t x) {
    const auto p = std::lower_bound(v.begin(), v.end(), x);
    if (p == v.end() || *p != x) v.insert(p, x);
}
bool RetirerPrecision(TIndicesPrecisions& v, std::uint32_t x) {
    const auto p = std::lower_bound(v.begin(), v.end(), x);
    if (p == v.end() || *p != x) return false;
    v.erase(p);
    return true;
}
bool SeRencontrentPrecisions(const TIndicesPrecisions& a, const TIndicesPrecisions& b) {
    return std::any_of(a.begin(), a.end(), [&](std::uint32_t x) { return ContientPrecision(b, x); });
}

std::uint32_t MatiereVideCourante() {
    TNetMatiere* m = TableMatiere(BasePrecisionsCours());
    return m != nullptr ? m->NumeroMatiereVide() : 0;
}

bool SansMatiere(std::uint32_t matiere) {
    return matiere == 0 || matiere == MatiereVideCourante();
}

// The partial-weeks test of a course: the weeks meet its potential weeks only in part.
bool CoursPartielSurSemaines(const TArticleCours& cours, const TDomaine& semaines) {
    TDomaine commun{}, potentiel{};
    TDomaine::Intersection(cours.DomainePotentiel, MasqueDomaine, potentiel);
    TDomaine::Intersection(potentiel, semaines, commun);
    const int n = TDomaine::NombreSemaines(commun);
    return n > 0 && n < TDomaine::NombreSemaines(potentiel);
}

// Keeps the current record of a table across a call.
class TCurseurPrecisions {
public:
    explicit TCurseurPrecisions(TNetXi* table)
        : table_(table),
          numero_(table != nullptr && table->Handle() != nullptr ? table->Handle()->XiNumeroCourant() : 0) {}
    ~TCurseurPrecisions() {
        if (table_ != nullptr && table_->Handle() != nullptr && numero_ != 0)
            table_->Handle()->XiLire(numero_);
    }
    TCurseurPrecisions(const TCurseurPrecisions&) = delete;
    TCurseurPrecisions& operator=(const TCurseurPrecisions&) = delete;

private:
    TNetXi* table_;
    std::uint32_t numero_;
};

std::int32_t CodeDeResultatPrecision(const IResultat& r) {
    if (!EstEchec(r)) return 0;
    const auto c = std::dynamic_pointer_cast<TResultatParCode>(r);
    return c != nullptr && c->GetCode() != 0 ? c->GetCode() : -1;
}

void ComplementerSaisiePrecision(TArticleSaisiePrecision& a) {
    INetBaseTables& b = BasePrecisionsCours();
    if (a.Matiere == 0) a.Matiere = MatiereVideCourante();
    if (a.Alternance == 0)
        if (TNetAlternance* t = TableAlternance(b)) a.Alternance = t->NumeroAlternanceVide();
    if (a.Ponderation == 0)
        if (TNetPonderation* t = TablePonderation(b)) a.Ponderation = t->NumeroPonderationUnite();
    if (a.Partition == 0) a.Partition = NumeroDePartitionParDefaut();
}

template <class T>
std::int32_t ModifierChampSaisiePrecision(std::uint32_t numero, T TArticleSaisiePrecision::*champ,
                                          const T& valeur) {
    TNetSaisiePrecision* t = TableSaisiePrecision(BasePrecisionsCours());
    if (t == nullptr || t->Handle() == nullptr || !t->Handle()->XiLire(numero)) return 138;
    return CodeDeResultatPrecision(t->Ordres().Modifier(champ, valeur, ModeFaire)->Executer());
}

} // namespace

// ---- Construction ----

TPrecisionsCoursComplexe::TPrecisionsCoursComplexe(std::uint32_t cours,
                                                   std::map<std::uint32_t, std::int32_t> relationsExclues,
                                                   const TDomaine& domaine)
    : Cours(cours), RelationsExclues(std::move(relationsExclues)), Domaine(domaine) {
    RelationsAtteintesParGroupe(Cours, TypeGenreRessource::Classe, atteintesParGroupe_, Domaine);
    TIndicesPrecisions parties;
    RelationsAtteintesParGroupe(Cours, TypeGenreRessource::PartieDivision, parties, Domaine);
    for (const std::uint32_t p : parties)
        AjouterPrecision(atteintesParGroupe_, p);

    const std::uint32_t matiereCours = MatiereCours();
    std::vector<std::uint32_t> profs;
    for (const TRelationLue& r : RelationsParGenre()) {
        const bool exclue = RelationsExclues.contains(r.Numero);
        if (r.Genre == TypeGenreRessource::Professeur && !exclue) {
            const std::uint32_t m =
                TableRelationCoursRessource(BasePrecisionsCours())->MatiereDeRelation(r.Numero);
            MatieresDesProfs[r.Numero] = SansMatiere(m) ? matiereCours : m;
            profs.push_back(r.Numero);
        } else if (!ContientPrecision(atteintesParGroupe_, r.Numero)) {
            AjouterPrecision(RessourcesLibres, r.Numero);
        }
    }
    std::sort(profs.begin(), profs.end());
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(BasePrecisionsCours());
    const std::size_t nombre = std::max<std::size_t>(2, profs.size());
    for (std::size_t i = 0; i < nombre; ++i) {
        auto g = std::make_unique<TGroupeDePrecision>(*this);
        if (i < profs.size()) {
            g->RelationProf = profs[i];
            g->Nom = relations->NomGroupeDeRelation(profs[i]);
        } else if (profs.size() == 1) {
            g->RelationProf = profs[0];
        }
        Groupes.push_back(std::move(g));
    }
}

std::vector<TPrecisionsCoursComplexe::TRelationLue> TPrecisionsCoursComplexe::RelationsParGenre() const {
    std::vector<TRelationLue> lues;
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(BasePrecisionsCours());
    if (relations == nullptr) return lues;
    relations->ParcourirRelationsDeCours(Cours,
                                         [&](std::uint32_t n, const TArticleRelationCoursRessource& a) {
                                             TDomaine commun{};
                                             TDomaine::Intersection(a.DomaineRelation, Domaine, commun);
                                             TDomaine::Intersection(commun, MasqueDomaine, commun);
                                             if (TDomaine::NombreSemaines(commun) > 0)
                                                 lues.push_back({n, a.GenreRessource, a.Composante});
                                             return false;
                                         });
    std::stable_sort(lues.begin(), lues.end(), [](const TRelationLue& a, const TRelationLue& b) {
        return std::uint8_t(a.Genre) < std::uint8_t(b.Genre);
    });
    return lues;
}

std::uint32_t TPrecisionsCoursComplexe::MatiereCours() const {
    TNetCours* cours = TableCours(BasePrecisionsCours());
    TArticleCours a{};
    return cours != nullptr && cours->LireArticle(Cours, a) ? a.Matiere : 0;
}

std::uint32_t TPrecisionsCoursComplexe::RessourceDeRelation(std::uint32_t relation) const {
    return TableRelationCoursRessource(BasePrecisionsCours())->RessourceDeRelation(relation);
}

TypeGenreRessource TPrecisionsCoursComplexe::GenreDeRelation(std::uint32_t relation) const {
    return TableRelationCoursRessource(BasePrecisionsCours())->GenreDeRelation(relation);
}

void TPrecisionsCoursComplexe::ViderGroupes() {
    for (auto& g : Groupes) {
        g->RessourcesPrecisees.clear();
        g->RessourcesPartagees.clear();
        g->RessourcesReparties.clear();
        g->PartiesGenerees.clear();
        g->PartiesParRelation.clear();
        g->PartiesSpeciales.clear();
        g->GroupeExistant = 0;
    }
    RessourcesLibres.clear();
    SallesDesProfs.clear();
    NomsRessources.clear();
    PartitionsDesRessources.clear();
}

// ---- Default distribution ----

void TPrecisionsCoursComplexe::Initialiser() {
    ViderGroupes();
    INetBaseTables& base = BasePrecisionsCours();
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    TNetProfesseur* profs = ProfesseursBaseCourante();
    const std::uint32_t matiereCours = MatiereCours();
    const std::vector<TRelationLue> lues = RelationsParGenre();

    int nombreProfs = 0, nombreClasses = 0, nombreAutres = 0;
    for (const TRelationLue& r : lues) {
        const bool atteinte = ContientPrecision(atteintesParGroupe_, r.Numero);
        if (r.Genre == TypeGenreRessource::Professeur && !RelationsExclues.contains(r.Numero))
            ++nombreProfs;
        else if (r.Genre == TypeGenreRessource::Classe && !atteinte)
            ++nombreClasses;
        else if ((r.Genre == TypeGenreRessource::PartieDivision && !atteinte) ||
                 r.Genre == TypeGenreRessource::Groupe)
            ++nombreAutres;
    }
    const int configuration = nombreAutres > 0                         ? 0
                              : nombreProfs == 1 && nombreClasses == 2 ? 1
                              : nombreProfs == 2 && nombreClasses == 1 ? 2
                                                                       : 0;
    int classesVues = 0;
    for (const TRelationLue& r : lues) {
        const bool atteinte = ContientPrecision(atteintesParGroupe_, r.Numero);
        switch (r.Genre) {
        case TypeGenreRessource::Professeur: {
            if (RelationsExclues.contains(r.Numero)) {
                AjouterPrecision(RessourcesLibres, r.Numero);
                break;
            }
            std::uint32_t m = relations->MatiereDeRelation(r.Numero);
            if (SansMatiere(m) && profs != nullptr) m = NumeroMatierePrefDeProfesseur(*profs, r.Ressource);
            if (SansMatiere(m)) m = SansMatiere(matiereCours) ? 0 : matiereCours;
            MatieresDesProfs[r.Numero] = m;
            break;
        }
        case TypeGenreRessource::Classe:
            if (atteinte) break;
            if (configuration == 1) {
                AjouterPrecision(Groupes[std::size_t(std::min(classesVues, 1))]->RessourcesPrecisees,
                                 r.Numero);
            } else if (configuration == 2) {
                for (auto& g : Groupes)
                    AjouterPrecision(g->RessourcesReparties, r.Numero);
                PartitionsDesRessources[r.Numero] = PartitionRepartiePremierGenre;
            } else {
                for (auto& g : Groupes)
                    AjouterPrecision(g->RessourcesPartagees, r.Numero);
            }
            ++classesVues;
            break;
        case TypeGenreRessource::PartieDivision:
            if (atteinte) break;
            [[fallthrough]];
        case TypeGenreRessource::Groupe:
            for (auto& g : Groupes)
                AjouterPrecision(g->RessourcesPrecisees, r.Numero);
            break;
        default:
            AjouterPrecision(RessourcesLibres, r.Numero);
            break;
        }
    }
}

// ---- Load ----

void TPrecisionsCoursComplexe::Charger() {
    int lues = 0;
    try {
        INetBaseTables& base = BasePrecisionsCours();
        TNetSaisiePrecision* saisies = TableSaisiePrecision(base);
        if (saisies == nullptr) {
            Initialiser();
            return;
        }
        std::map<std::int32_t, int> correspondance;
        for (std::size_t j = 0; j < Groupes.size(); ++j) {
            const std::vector<std::int32_t> numeros = saisies->GroupesDeRelation(Groupes[j]->RelationProf);
            if (numeros.size() > 2)
                throw ExceptionPrecisions(
                    QStringLiteral("Une relation prof apparaît dans plus de 2 groupes de précision"));
            if (numeros.size() == 1) {
                correspondance[numeros[0]] = int(j);
            } else if (numeros.size() == 2) {
                if (NombreProfs() < 2) {
                    correspondance[0] = 0;
                    correspondance[1] = 1;
                    break;
                }
                correspondance[numeros[0]] = int(j);
            }
        }
        std::set<int> vides;
        for (const auto& [stocke, j] : correspondance)
            if (vides.insert(j).second) {
                TGroupeDePrecision& g = *Groupes[std::size_t(j)];
                for (TIndicesPrecisions* s :
                     {&g.RessourcesPrecisees, &g.RessourcesPartagees, &g.RessourcesReparties})
                    for (const std::uint32_t r : std::exchange(*s, {}))
                        if (!DansUnGroupe(r)) AjouterPrecision(RessourcesLibres, r);
                g.PartiesGenerees.clear();
                g.PartiesParRelation.clear();
                g.PartiesSpeciales.clear();
            }
        std::vector<std::uint32_t> entrees = saisies->ListerSaisiesPrecisionDeCours(Cours, Domaine);
        std::sort(entrees.begin(), entrees.end());
        for (const std::uint32_t n : entrees) {
            const TArticleSaisiePrecision e = saisies->Article(n);
            const auto trouve = correspondance.find(e.GroupePrecision);
            if (trouve == correspondance.end()) continue;
            const int a = trouve->second;
            const TypeGenreRessource genre = GenreDeRelation(e.RelationCoursRessource);
            switch (e.FormePrecision) {
            case FormePrecisionPrimaire:
                if (genre == TypeGenreRessource::Professeur) {
                    if (e.RelationCoursRessource != Groupes[std::size_t(a)]->RelationProf)
                        throw ExceptionPrecisions(QStringLiteral("Erreur lecture saisie précision"));
                } else if (genre == TypeGenreRessource::Salle) {
                    AttacherSalle(e.RelationCoursRessource, Groupes[std::size_t(a)]->RelationProf);
                } else {
                    throw ExceptionPrecisions(QStringLiteral("Saisie précision primaire ni prof ni salle"));
                }
                break;
            case FormePrecisionDirecte:
                PreciserDirectement(e.RelationCoursRessource, a, 2);
                break;
            case FormePrecisionPartagee:
                Partager(e.RelationCoursRessource, a, true);
                if (e.Partition != 0 && e.Partition != NumeroDePartitionParDefaut() &&
                    ArticleVivant(base, QStringLiteral("PARTITION"), e.Partition))
                    PartitionsDesRessources[e.RelationCoursRessource] = std::int32_t(e.Partition);
                break;
            case FormePrecisionRepartie:
                Repartir(e.RelationCoursRessource, a, true);
                if (e.PartitionPredefinie == 2)
                    PartitionsDesRessources[e.RelationCoursRessource] = PartitionRepartieSecondGenre;
                break;
            default:
                throw ExceptionPrecisions(QStringLiteral("FormatPrecision inconnu pour SaisiePrecision"));
            }
            ++lues;
        }
    } catch (const std::exception&) {
        Initialiser();
        return;
    }
    if (lues > 0)
        Verifier();
    else
        Initialiser();
}

// ---- Save ----

IResultat TPrecisionsCoursComplexe::Enregistrer(bool sansEntrees) {
    INetBaseTables& base = BasePrecisionsCours();
    TNetSaisiePrecision* saisies = TableSaisiePrecision(base);
    if (saisies == nullptr) return Erreur(QStringLiteral("Table des précisions absente"));
    const std::uint32_t matiereCours = MatiereCours();
    const std::uint32_t matiereVide = MatiereVideCourante();
    // The teachers' relations and the entries change together or not at all.
    TGardeTransactionOrdre transaction(base);
    TCurseurPrecisions curseurRelations(TableRelationCoursRessource(base));
    TCurseurPrecisions curseurSaisies(saisies);
    for (int i = 0; i < int(Groupes.size()); ++i) {
        const TGroupeDePrecision& g = *Groupes[std::size_t(i)];
        if (g.RelationProf == 0) continue;
        std::uint32_t m = MatiereDuGroupe(i);
        if (m == 0 || m == matiereCours) m = matiereVide;
        TOrdreModifierPrecisionRelationCoursRessource ordre(NumeroBaseCourante(), g.RelationProf,
                                                            ChampPrecisionMatiere | ChampPrecisionNomGroupe,
                                                            m, 0, 0, g.Nom);
        if (IResultat r = ordre.Executer(); EstEchec(r)) return r;
    }
    const TDomaine toutes{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    for (const std::uint32_t n : saisies->ListerSaisiesPrecisionDeCours(Cours, toutes)) {
        if (!saisies->Handle()->XiLire(n)) continue;
        if (IResultat r = saisies->Ordres().Supprimer(ModeFaire)->Executer(); EstEchec(r)) return r;
    }
    if (!sansEntrees) {
        for (int i = 0; i < int(Groupes.size()); ++i) {
            const TGroupeDePrecision& g = *Groupes[std::size_t(i)];
            const auto creer = [&](std::uint32_t relation, std::uint8_t forme, std::uint32_t partition,
                                   std::int32_t predefinie, std::uint32_t matiere,
                                   const QString& nom) -> IResultat {
                TArticleSaisiePrecision a{};
                a.RelationCoursRessource = relation;
                a.GroupePrecision = i;
                a.DomainePrecise = Domaine;
                a.FormePrecision = forme;
                a.Partition = partition;
                a.PartitionPredefinie = predefinie;
                a.Matiere = matiere;
                a.NomGroupePrecise = TypeChaineCourte255(nom);
                ComplementerSaisiePrecision(a);
                if (partition == 0) a.Partition = 0;
                return saisies->Ordres().CreerSurModele(a, ModeFaire)->Executer();
            };
            if (g.RelationProf != 0) {
                const std::uint32_t m = MatiereDuGroupe(i);
                if (IResultat r = creer(g.RelationProf, FormePrecisionPrimaire, 0, 0, m, g.Nom); EstEchec(r))
                    return r;
            }
            for (const std::uint32_t r : g.RessourcesPrecisees)
                if (IResultat e = creer(r, FormePrecisionDirecte, 0, 0, 0, {}); EstEchec(e)) return e;
            for (const std::uint32_t r : g.RessourcesPartagees) {
                const auto p = PartitionsDesRessources.find(r);
                const std::uint32_t partition =
                    p != PartitionsDesRessources.end() && p->second > 0 ? std::uint32_t(p->second) : 0;
                if (IResultat e = creer(r, FormePrecisionPartagee, partition, 0, 0, {}); EstEchec(e))
                    return e;
            }
            for (const std::uint32_t r : g.RessourcesReparties) {
                const auto p = PartitionsDesRessources.find(r);
                const std::int32_t genre =
                    p != PartitionsDesRessources.end() && p->second == PartitionRepartieSecondGenre ? 2 : 1;
                if (IResultat e = creer(r, FormePrecisionRepartie, 0, genre, 0, {}); EstEchec(e)) return e;
            }
            if (g.RelationProf != 0)
                for (const auto& [salle, prof] : SallesDesProfs)
                    if (prof == g.RelationProf && IndiceGroupeDeProf(prof) == i)
                        if (IResultat e = creer(salle, FormePrecisionPrimaire, 0, 0, 0, {}); EstEchec(e))
                            return e;
        }
    }
    transaction.Valider();
    return {};
}

// ---- Checks ----

std::uint8_t TPrecisionsCoursComplexe::Verifier() const {
    if (Cours == 0) return PrecisionsGroupesIncoherents;
    if (NombreProfs() > 1 && NombreGroupes() != NombreProfs()) return PrecisionsGroupesIncoherents;
    if (NombreGroupes() <= 1) return 0;
    std::uint8_t flags = 0;
    TNetCours* cours = TableCours(BasePrecisionsCours());
    TArticleCours a{};
    if (cours != nullptr && cours->LireArticle(Cours, a)) {
        TDomaine semaines{};
        TDomaine::Intersection(a.DomainePotentiel, Domaine, semaines);
        if (CoursPartielSurSemaines(a, semaines)) flags |= PrecisionsCoursPartiel;
    }
    const std::size_t n = std::size_t(NombreGroupes());
    for (std::size_t i = 0; i < n; ++i) {
        const TGroupeDePrecision& gi = *Groupes[i];
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j) continue;
            const TGroupeDePrecision& gj = *Groupes[j];
            if (NombreProfs() > 1 && SeRencontrentPrecisions(gi.RessourcesPrecisees, gj.RessourcesPrecisees))
                flags |= PrecisionsDirecteDansDeuxGroupes;
            if (SeRencontrentPrecisions(gi.RessourcesPartagees, gj.RessourcesPrecisees) ||
                SeRencontrentPrecisions(gi.RessourcesReparties, gj.RessourcesPrecisees) ||
                SeRencontrentPrecisions(gi.RessourcesReparties, gj.RessourcesPartagees))
                flags |= PrecisionsFormesEnConflit;
        }
        std::set<std::int32_t> genres;
        for (const std::uint32_t r : gi.RessourcesReparties) {
            const auto p = PartitionsDesRessources.find(r);
            genres.insert(p != PartitionsDesRessources.end() && p->second == PartitionRepartieSecondGenre
                              ? PartitionRepartieSecondGenre
                              : PartitionRepartiePremierGenre);
            int porteurs = 0;
            for (std::size_t j = 0; j < n; ++j)
                porteurs += ContientPrecision(Groupes[j]->RessourcesReparties, r) ? 1 : 0;
            if (porteurs > 2) flags |= PrecisionsRepartieDansTropDeGroupes;
        }
        if (genres.size() > 1) flags |= PrecisionsGenresRepartisMelanges;
    }
    if (!RessourcesLibres.empty()) flags |= PrecisionsRessourcesLibres;
    return flags;
}

// ---- Lookups ----

int TPrecisionsCoursComplexe::NombreGroupes() const {
    return std::min(NombreGroupesVisibles, int(Groupes.size()));
}

int TPrecisionsCoursComplexe::IndiceGroupeDeProf(std::uint32_t relationProf) const {
    for (std::size_t i = 0; i < Groupes.size(); ++i)
        if (Groupes[i]->RelationProf == relationProf) return int(i);
    return -1;
}

std::uint32_t TPrecisionsCoursComplexe::MatiereDuGroupe(int i) const {
    if (i < 0 || std::size_t(i) >= Groupes.size()) return 0;
    const auto m = MatieresDesProfs.find(Groupes[std::size_t(i)]->RelationProf);
    return m != MatieresDesProfs.end() ? m->second : 0;
}

void TPrecisionsCoursComplexe::RelationsDuCours(TypeGenreRessource genre, std::uint32_t ressource,
                                                TIndicesPrecisions& liste) const {
    liste.clear();
    for (const TRelationLue& r : RelationsParGenre())
        if (r.Genre == genre && r.Ressource == ressource) AjouterPrecision(liste, r.Numero);
}

// ---- Editing ----

void TPrecisionsCoursComplexe::FixerGroupeUnique(std::uint8_t genre, bool autoriser) {
    NombreGroupesVisibles =
        autoriser && genre == 1 && Groupes.size() == 2 && Groupes[0]->RelationProf == Groupes[1]->RelationProf
            ? 1
            : 2147483647;
}

void TPrecisionsCoursComplexe::ModifierMatiere(std::uint32_t relationProf, std::uint32_t matiere) {
    if (const auto p = MatieresDesProfs.find(relationProf); p != MatieresDesProfs.end()) p->second = matiere;
}

void TPrecisionsCoursComplexe::ModifierNom(int i, const QString& nom) {
    if (i >= 0 && std::size_t(i) < Groupes.size()) Groupes[std::size_t(i)]->Nom = nom;
}

void TPrecisionsCoursComplexe::PermuterProfs(const std::vector<std::uint32_t>& profs) {
    if (profs.size() != Groupes.size())
        throw ExceptionPrecisions(
            QStringLiteral("La permutation doit fournir un prof par groupe exactement"));
    for (std::size_t i = 0; i < profs.size(); ++i)
        Groupes[i]->RelationProf = profs[i];
}

bool TPrecisionsCoursComplexe::RelationAdmise(std::uint32_t relation) const {
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(BasePrecisionsCours());
    if (relations == nullptr || !relations->RelationCoursRessourceExiste(relation) ||
        relations->CoursDeRelation(relation) != Cours)
        return false;
    if (ContientPrecision(atteintesParGroupe_, relation))
        throw ExceptionPrecisions(
            QStringLiteral("Une ressource d'un groupe ne peut pas être précisée directement"));
    return true;
}

bool TPrecisionsCoursComplexe::DansUnGroupe(std::uint32_t relation) const {
    if (SallesDesProfs.contains(relation)) return true;
    return std::any_of(Groupes.begin(), Groupes.end(), [&](const auto& g) {
        return ContientPrecision(g->RessourcesPrecisees, relation) ||
               ContientPrecision(g->RessourcesPartagees, relation) ||
               ContientPrecision(g->RessourcesReparties, relation);
    });
}

void TPrecisionsCoursComplexe::RetirerDeTousLesGroupes(std::uint32_t relation) {
    for (auto& g : Groupes) {
        RetirerPrecision(g->RessourcesPrecisees, relation);
        RetirerPrecision(g->RessourcesPartagees, relation);
        RetirerPrecision(g->RessourcesReparties, relation);
    }
    SallesDesProfs.erase(relation);
}

void TPrecisionsCoursComplexe::PreciserDirectement(std::uint32_t relation, int i, std::uint8_t mode) {
    if (!RelationAdmise(relation) || i < 0 || std::size_t(i) >= Groupes.size()) return;
    if (GenreDeRelation(relation) == TypeGenreRessource::Professeur) {
        const auto e = RelationsExclues.find(relation);
        if (e == RelationsExclues.end() || e->second != -1) return;
    }
    TGroupeDePrecision& g = *Groupes[std::size_t(i)];
    if (mode == 1 || mode == 2) {
        if (mode == 1) RetirerDeTousLesGroupes(relation);
        AjouterPrecision(g.RessourcesPrecisees, relation);
        RetirerPrecision(RessourcesLibres, relation);
    } else {
        RetirerPrecision(g.RessourcesPrecisees, relation);
        if (!DansUnGroupe(relation)) AjouterPrecision(RessourcesLibres, relation);
    }
}

void TPrecisionsCoursComplexe::Partager(std::uint32_t relation, int i, bool ajouter) {
    if (!RelationAdmise(relation) || i < 0 || std::size_t(i) >= Groupes.size()) return;
    TGroupeDePrecision& g = *Groupes[std::size_t(i)];
    if (ajouter) {
        for (auto& autre : Groupes) {
            RetirerPrecision(autre->RessourcesPrecisees, relation);
            RetirerPrecision(autre->RessourcesReparties, relation);
        }
        AjouterPrecision(g.RessourcesPartagees, relation);
        RetirerPrecision(RessourcesLibres, relation);
    } else {
        RetirerPrecision(g.RessourcesPartagees, relation);
        if (!DansUnGroupe(relation)) AjouterPrecision(RessourcesLibres, relation);
    }
}

void TPrecisionsCoursComplexe::Repartir(std::uint32_t relation, int i, bool ajouter) {
    if (!RelationAdmise(relation) || i < 0 || std::size_t(i) >= Groupes.size()) return;
    TGroupeDePrecision& g = *Groupes[std::size_t(i)];
    if (ajouter) {
        for (auto& autre : Groupes) {
            RetirerPrecision(autre->RessourcesPrecisees, relation);
            RetirerPrecision(autre->RessourcesPartagees, relation);
        }
        AjouterPrecision(g.RessourcesReparties, relation);
        RetirerPrecision(RessourcesLibres, relation);
        PartitionsDesRessources[relation] = PartitionRepartiePremierGenre;
    } else {
        RetirerPrecision(g.RessourcesReparties, relation);
        if (!DansUnGroupe(relation)) AjouterPrecision(RessourcesLibres, relation);
    }
}

void TPrecisionsCoursComplexe::AttacherSalle(std::uint32_t relationSalle, std::uint32_t relationProf) {
    if (!RelationAdmise(relationSalle)) return;
    if (relationProf == 0) {
        SallesDesProfs.erase(relationSalle);
        if (!DansUnGroupe(relationSalle)) AjouterPrecision(RessourcesLibres, relationSalle);
        return;
    }
    RetirerDeTousLesGroupes(relationSalle);
    SallesDesProfs[relationSalle] = relationProf;
    RetirerPrecision(RessourcesLibres, relationSalle);
}

void TPrecisionsCoursComplexe::Liberer(std::uint32_t relation) {
    if (!RelationAdmise(relation)) return;
    RetirerDeTousLesGroupes(relation);
    AjouterPrecision(RessourcesLibres, relation);
}

// ---- Generated parts ----

void TPrecisionsCoursComplexe::GenererParties(std::uint32_t relation, std::uint8_t genre) {
    if (!RelationAdmise(relation)) return;
    const TypeNommagePartie& nommage = InfosBaseCourante().NommagePartie;
    const std::int32_t ressource = std::int32_t(RessourceDeRelation(relation));
    if (genre == FormePrecisionPartagee) {
        std::vector<int> porteurs;
        for (int i = 0; i < int(Groupes.size()); ++i)
            if (ContientPrecision(Groupes[std::size_t(i)]->RessourcesPartagees, relation))
                porteurs.push_back(i);
        std::set<QString> libelles;
        std::vector<QString> libellesParGroupe, codesParGroupe;
        for (const int i : porteurs) {
            libellesParGroupe.push_back(TUtilPrecisions::LibelleMatiere(MatiereDuGroupe(i), true));
            codesParGroupe.push_back(TUtilPrecisions::CodeMatiere(MatiereDuGroupe(i)));
            libelles.insert(libellesParGroupe.back());
        }
        const QString libelleCours = TUtilPrecisions::LibelleMatiere(MatiereCours(), true);
        if (libelles.size() == 1 && !libelles.begin()->isEmpty())
            NomsRessources[relation] = *libelles.begin();
        else if (!libelleCours.isEmpty())
            NomsRessources[relation] = libelleCours;
        else
            NomsRessources[relation] = nommage.LibellePartitionArbitraire;
        const TypeGenreRessource g = GenreDeRelation(relation);
        const bool sansMatiere = g == TypeGenreRessource::Classe || g == TypeGenreRessource::PartieDivision ||
                                 g == TypeGenreRessource::Salle;
        const bool libellesDistincts = libelles.size() == porteurs.size();
        const bool codesDistincts =
            std::set<QString>(codesParGroupe.begin(), codesParGroupe.end()).size() == codesParGroupe.size();
        for (std::size_t k = 0; k < porteurs.size(); ++k) {
            TGroupeDePrecision& groupe = *Groupes[std::size_t(porteurs[k])];
            TypePartiesGenerees p;
            p.Classe = ressource;
            if (sansMatiere) {
                p.Nom = groupe.Nom;
            } else {
                p.Matiere = std::int32_t(MatiereDuGroupe(porteurs[k]));
                p.Nom = libellesDistincts || !codesDistincts ? libellesParGroupe[k] : codesParGroupe[k];
            }
            groupe.PartiesGenerees.push_back(p);
            groupe.PartiesParRelation[relation] = -1 - std::int32_t(groupe.PartiesGenerees.size() - 1);
        }
    } else if (genre == FormePrecisionRepartie) {
        const auto pr = PartitionsDesRessources.find(relation);
        const bool second = pr != PartitionsDesRessources.end() && pr->second == PartitionRepartieSecondGenre;
        NomsRessources[relation] =
            second ? nommage.LibellePartitionGarconsFilles : nommage.LibellePartitionDedoublement;
        bool premier = true;
        for (auto& groupe : Groupes) {
            if (!ContientPrecision(groupe->RessourcesReparties, relation)) continue;
            TypePartiesGenerees p;
            p.Classe = ressource;
            p.Matiere = !second ? -1 : premier ? -2 : -3;
            premier = false;
            groupe->PartiesGenerees.push_back(p);
            groupe->PartiesSpeciales[relation] = -1 - std::int32_t(groupe->PartiesGenerees.size() - 1);
        }
    }
}

// ---- Matching an existing group ----

void TGroupeDePrecision::ChercherGroupeExistant() {
    GroupeExistant = 0;
    if (Nom.isEmpty()) return;
    INetBaseTables& base = BasePrecisionsCours();
    TNetGroupe* groupes = TableGroupe(base);
    TNetRelationGroupeComposante* composantes = TableRelationGroupeComposante(base);
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(base);
    TNetPartieDeClasse* parties = TablePartieDeClasse(base);
    if (groupes == nullptr || composantes == nullptr || relations == nullptr || parties == nullptr) return;
    std::uint32_t trouve = 0;
    {
        TCurseurPrecisions curseur(groupes);
        if (!groupes->ChercherGroupe(TypeChaineCourte16(Nom.left(16)))) return;
        trouve = groupes->Handle()->XiNumeroCourant();
    }
    const TypeIndicesParGenreRessource comp = composantes->EnsemblesComposantesDeGroupe(trouve);
    const auto& classesComp = comp[std::size_t(TypeGenreRessource::Classe)];
    const auto& partiesComp = comp[std::size_t(TypeGenreRessource::PartieDivision)];
    const auto ressourcesDe = [&](const TIndicesPrecisions& rel, TypeGenreRessource genre) {
        std::vector<std::uint32_t> v;
        for (const std::uint32_t r : rel)
            if (relations->GenreDeRelation(r) == genre) v.push_back(relations->RessourceDeRelation(r));
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto classesDirectes = ressourcesDe(RessourcesPrecisees, TypeGenreRessource::Classe);
    const auto partiesDirectes = ressourcesDe(RessourcesPrecisees, TypeGenreRessource::PartieDivision);
    const auto classesPartagees = ressourcesDe(RessourcesPartagees, TypeGenreRessource::Classe);
    const auto classesReparties = ressourcesDe(RessourcesReparties, TypeGenreRessource::Classe);
    const auto contient = [](const std::vector<std::uint32_t>& v, std::uint32_t x) {
        return std::binary_search(v.begin(), v.end(), x);
    };
    for (const std::uint32_t c : classesComp)
        if (!contient(classesDirectes, c)) return;
    for (const std::uint32_t p : partiesComp) {
        if (contient(partiesDirectes, p)) continue;
        const std::uint32_t classe = ClasseDePartieDeClasse(p);
        const std::uint8_t generation = GenerationDePartition(PartitionDePartieDeClasse(p));
        const bool speciale = generation == 2 || generation == 4;
        if (contient(classesPartagees, classe) && !speciale) continue;
        if (contient(classesReparties, classe) && speciale) continue;
        return;
    }
    for (const std::uint32_t c : classesDirectes)
        if (!std::binary_search(classesComp.begin(), classesComp.end(), c)) return;
    for (const std::uint32_t p : partiesDirectes)
        if (!std::binary_search(partiesComp.begin(), partiesComp.end(), p)) return;
    std::map<std::uint32_t, std::int32_t> parRelation, speciales;
    for (const auto& [ensemble, cible] :
         {std::pair{&RessourcesPartagees, &parRelation}, std::pair{&RessourcesReparties, &speciales}})
        for (const std::uint32_t r : *ensemble) {
            const std::uint32_t classe = relations->RessourceDeRelation(r);
            int nombre = 0;
            std::uint32_t composante = 0;
            for (const std::uint32_t p : partiesComp)
                if (ClasseDePartieDeClasse(p) == classe) {
                    ++nombre;
                    composante = p;
                }
            if (nombre != 1) return;
            (*cible)[r] = std::int32_t(composante);
        }
    for (const auto& [r, c] : parRelation)
        PartiesParRelation[r] = c;
    for (const auto& [r, c] : speciales)
        PartiesSpeciales[r] = c;
    GroupeExistant = trouve;
}

// ---- Display helpers ----

QString TUtilPrecisions::CodeMatiere(std::uint32_t matiere) {
    TNetMatiere* t = TableMatiere(BasePrecisionsCours());
    return t != nullptr && t->MatiereExiste(matiere) ? t->CodeDeMatiere(matiere).left(6) : QString();
}

QString TUtilPrecisions::LibelleMatiere(std::uint32_t matiere, bool codeSiVide) {
    TNetMatiere* t = TableMatiere(BasePrecisionsCours());
    if (t == nullptr || !t->MatiereExiste(matiere)) return {};
    const QString libelle = t->LibelleDeMatiere(matiere);
    return libelle.isEmpty() && codeSiVide ? CodeMatiere(matiere) : libelle;
}

int TUtilPrecisions::RangGenre(TypeGenreRessource genre) {
    switch (genre) {
    case TypeGenreRessource::Groupe:
        return 1;
    case TypeGenreRessource::PartieDivision:
        return 2;
    case TypeGenreRessource::Classe:
        return 3;
    case TypeGenreRessource::Salle:
        return 4;
    case TypeGenreRessource::Professeur:
        return 5;
    default:
        return 6;
    }
}

void TUtilPrecisions::NomPartieGeneree(std::uint32_t classe, std::int32_t valeur, QString& s,
                                       const QString& nom, bool avecCode) {
    const TypeNommagePartie& nommage = InfosBaseCourante().NommagePartie;
    const bool speciale = valeur >= -3 && valeur <= -1;
    TNetClasse* classes = ClassesBaseCourante();
    if ((speciale ? nommage.PrefixerNomClassePartiesSpeciales : nommage.PrefixerNomClasse) &&
        classes != nullptr)
        s = classes->NomDeClasse(classe);
    if (speciale) {
        s += valeur == -1   ? nommage.LibellePartieDedoublement
             : valeur == -2 ? nommage.LibellePartieFille
                            : nommage.LibellePartieGarcon;
        return;
    }
    if (nommage.AvecCodeMatiere) {
        if (valeur > 0)
            s += avecCode ? CodeMatiere(std::uint32_t(valeur)) : LibelleMatiere(std::uint32_t(valeur), true);
        else
            s += nom;
    }
    s += nommage.SuffixePartieDedoublement;
}

// ---- Orders of the precision table ----

std::int32_t CreerSaisiePrecision(TArticleSaisiePrecision& modele) {
    TNetSaisiePrecision* t = TableSaisiePrecision(BasePrecisionsCours());
    if (t == nullptr) return -1;
    auto ordre = t->Ordres().CreerSurModele(modele, ModeFaire);
    const std::int32_t code = CodeDeResultatPrecision(ordre->Executer());
    if (code == 0) t->LireArticle(ordre->GetArticleCree(), modele);
    return code;
}

std::int32_t SupprimerSaisiePrecision(std::uint32_t numero) {
    TNetSaisiePrecision* t = TableSaisiePrecision(BasePrecisionsCours());
    if (t == nullptr || t->Handle() == nullptr || !t->Handle()->XiLire(numero)) return 138;
    return CodeDeResultatPrecision(t->Ordres().Supprimer(ModeFaire)->Executer());
}

std::int32_t SupprimerSaisiePrecisionSiExiste(std::uint32_t relation, std::int32_t groupe) {
    TNetSaisiePrecision* t = TableSaisiePrecision(BasePrecisionsCours());
    if (t == nullptr || !t->ChercherSaisiePrecision(relation, groupe)) return 138;
    return CodeDeResultatPrecision(t->Ordres().Supprimer(ModeFaire)->Executer());
}

std::int32_t CreerOuModifierSaisiePrecision(TArticleSaisiePrecision modele) {
    TNetSaisiePrecision* t = TableSaisiePrecision(BasePrecisionsCours());
    if (t == nullptr) return -1;
    ComplementerSaisiePrecision(modele);
    if (!t->ChercherSaisiePrecision(modele.RelationCoursRessource, modele.GroupePrecision))
        return CreerSaisiePrecision(modele);
    const std::uint32_t numero = t->Handle()->XiNumeroCourant();
    for (const auto& changement : {std::function<std::int32_t()>([&] {
                                       return ModifierFormeSaisiePrecision(numero, modele.FormePrecision);
                                   }),
                                   std::function<std::int32_t()>([&] {
                                       return ModifierPartitionSaisiePrecision(numero, modele.Partition);
                                   }),
                                   std::function<std::int32_t()>([&] {
                                       return ModifierMatiereSaisiePrecision(numero, modele.Matiere);
                                   }),
                                   std::function<std::int32_t()>([&] {
                                       return ModifierAlternanceSaisiePrecision(numero, modele.Alternance);
                                   }),
                                   std::function<std::int32_t()>([&] {
                                       return ModifierPonderationSaisiePrecision(numero, modele.Ponderation);
                                   })})
        if (const std::int32_t code = changement(); code != 0) return code;
    return ModifierChampSaisiePrecision(numero, &TArticleSaisiePrecision::PartitionPredefinie,
                                        modele.PartitionPredefinie);
}

std::int32_t ModifierPartitionSaisiePrecision(std::uint32_t numero, std::uint32_t partition) {
    return ModifierChampSaisiePrecision(numero, &TArticleSaisiePrecision::Partition, partition);
}
std::int32_t ModifierMatiereSaisiePrecision(std::uint32_t numero, std::uint32_t matiere) {
    return ModifierChampSaisiePrecision(numero, &TArticleSaisiePrecision::Matiere, matiere);
}
std::int32_t ModifierAlternanceSaisiePrecision(std::uint32_t numero, std::uint32_t alternance) {
    return ModifierChampSaisiePrecision(numero, &TArticleSaisiePrecision::Alternance, alternance);
}
std::int32_t ModifierPonderationSaisiePrecision(std::uint32_t numero, std::uint32_t ponderation) {
    return ModifierChampSaisiePrecision(numero, &TArticleSaisiePrecision::Ponderation, ponderation);
}
std::int32_t ModifierFormeSaisiePrecision(std::uint32_t numero, std::uint8_t forme) {
    return ModifierChampSaisiePrecision(numero, &TArticleSaisiePrecision::FormePrecision, forme);
}

TRepartitionCoursComplexe& RepartitionCoursComplexe() {
    static TRepartitionCoursComplexe repartition;
    return repartition;
}
