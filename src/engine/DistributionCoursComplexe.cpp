#include "engine/DistributionCoursComplexe.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"

#include <algorithm>
#include <map>

namespace {

INetBaseTables& BaseDistribution() {
    TNetBase* base = NetBaseCourante();
    if (base == nullptr) throw ExceptionPrecisions(QStringLiteral("Aucune base courante"));
    return *base;
}

TNetRelationCoursRessource& RelationsDistribution() {
    TNetRelationCoursRessource* t = TableRelationCoursRessource(BaseDistribution());
    if (t == nullptr) throw ExceptionPrecisions(QStringLiteral("Table RelationCoursRessource absente"));
    return *t;
}

TNetPartieDeClasse& PartiesDistribution() {
    TNetPartieDeClasse* t = TablePartieDeClasse(BaseDistribution());
    if (t == nullptr) throw ExceptionPrecisions(QStringLiteral("Table PartieDeClasse absente"));
    return *t;
}

// The class relations of a set (shared or split relations of a group).
std::vector<std::uint32_t> ClassesDistribution(const TIndicesPrecisions& relations) {
    std::vector<std::uint32_t> classes;
    TNetRelationCoursRessource* t = TableRelationCoursRessource(BaseDistribution());
    for (const std::uint32_t r : relations)
        if (t != nullptr && t->GenreDeRelation(r) == TypeGenreRessource::Classe) classes.push_back(r);
    return classes;
}

bool PartiesLieesDistribution(std::uint32_t p, std::uint32_t q) {
    TNetRelationPartiesDeClasse* t = TableRelationPartiesDeClasse(BaseDistribution());
    return t != nullptr && (t->ExisteRelationPartiesDeClasse(p, q) || t->ExisteRelationPartiesDeClasse(q, p));
}

bool RencontreDistribution(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c);
    TDomaine::Intersection(c, MasqueDomaine, c);
    return TDomaine::NombreSemaines(c) > 0;
}

bool ReellePartie(std::uint32_t p) {
    return p != 0 && p != PartieNonRequise;
}

// The ordinary courses of a class part on those weeks that are neither parent courses nor the complex
// course's children (nor the complex course itself).
std::vector<TArticleCours> AutresCoursDePartie(std::uint32_t partie, std::uint32_t coursComplexe,
                                               const TDomaine& semaines,
                                               std::vector<std::uint32_t>& numeros) {
    std::vector<TArticleCours> cours;
    numeros.clear();
    TNetCours* tableCours = TableCours(BaseDistribution());
    if (tableCours == nullptr) return cours;
    std::vector<std::uint32_t> vus;
    RelationsDistribution().ParcourirRelationsDeRessource(
        TypeGenreRessource::PartieDivision, partie,
        [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
            if (RencontreDistribution(a.DomaineRelation, semaines) &&
                std::find(vus.begin(), vus.end(), a.Cours) == vus.end())
                vus.push_back(a.Cours);
            return false;
        });
    for (const std::uint32_t n : vus) {
        TArticleCours c{};
        if (!tableCours->LireArticle(n, c) || c.StatutCours != TypeStatutCours::EnseignementNormal ||
            c.Parente == TypeParenteCours::CoursPere)
            continue;
        const std::uint32_t pere = c.Parente == TypeParenteCours::CoursFils ? c.CoursPere : n;
        if (pere == coursComplexe) continue;
        cours.push_back(c);
        numeros.push_back(n);
    }
    return cours;
}

} // namespace

std::uint8_t ModesPossiblesPrecisions(const TPrecisionsCoursComplexe& precisions) {
    TNetCours* tableCours = TableCours(BaseDistribution());
    TArticleCours c{};
    if (tableCours == nullptr || !tableCours->LireArticle(precisions.Cours, c)) return 0;
    return ModesPossiblesCoursComplexe(c.Periode == TypePeriodeCours::SemaineAB, precisions.NombreGroupes(),
                                       c.Duree, precisions.NombreProfs());
}

TRepartiteurCoursComplexe::TRepartiteurCoursComplexe() : compatibles_(CreerCompatibilitesPartieProf()) {}

bool TRepartiteurCoursComplexe::GroupeComplet(const TGroupeDePrecision& groupe) {
    for (const std::uint32_t r : ClassesDistribution(groupe.RessourcesPartagees))
        if (!groupe.PartiesParRelation.contains(r)) return false;
    for (const std::uint32_t r : ClassesDistribution(groupe.RessourcesReparties))
        if (!groupe.PartiesSpeciales.contains(r)) return false;
    return true;
}

bool TRepartiteurCoursComplexe::ToutComplet() const {
    for (int i = 0; i < precisions_->NombreGroupes(); ++i)
        if (!GroupeComplet(precisions_->Groupe(i))) return false;
    return true;
}

std::uint8_t TRepartiteurCoursComplexe::Repartir(TPrecisionsCoursComplexe& Precisions, std::uint8_t Mode,
                                                 std::uint8_t Options, const void* Suivi) {
    std::uint8_t resultat = RepartitionComplete;
    if (const std::uint8_t problemes = Precisions.Verifier(); problemes != 0)
        resultat =
            problemes == PrecisionsRessourcesLibres ? RepartitionIncomplete : RepartitionPrecisionsInvalides;
    if (resultat != RepartitionPrecisionsInvalides &&
        (Mode > 7 || (ModesPossiblesPrecisions(Precisions) & (1u << Mode)) == 0))
        resultat = RepartitionModeInterdit;
    if (resultat == RepartitionPrecisionsInvalides || resultat == RepartitionModeInterdit) return resultat;
    options_ = Options;
    precisions_ = &Precisions;
    mode_ = Mode;
    suivi_ = Suivi;
    try {
        if ((options_ & OptionRepartitionSansCompatibilites) == 0) CalculerCompatibilites();
        if (!Distribuer()) resultat = RepartitionIncomplete;
    } catch (const std::exception&) {
        resultat = RepartitionException;
    }
    precisions_ = nullptr;
    suivi_ = nullptr;
    return resultat;
}

// ---- Compatibilities ----

void TRepartiteurCoursComplexe::CalculerCompatibilites() {
    for (auto& m : compatibles_)
        m.Vider();
    TPrecisionsCoursComplexe& p = *precisions_;
    TNetRelationCoursRessource& relations = RelationsDistribution();
    TNetPartieDeClasse& parties = PartiesDistribution();
    TNetCours* tableCours = TableCours(BaseDistribution());
    TNetMatiere* matieres = TableMatiere(BaseDistribution());
    const std::uint32_t matiereVide = matieres != nullptr ? matieres->NumeroMatiereVide() : 0;
    const bool avecMatiereCours = (options_ & OptionRepartitionMatiereDuCours) != 0;
    TArticleCours complexe{};
    if (tableCours != nullptr) tableCours->LireArticle(p.Cours, complexe);

    std::set<std::uint32_t> classes;
    for (int i = 0; i < p.NombreGroupes(); ++i)
        for (const std::uint32_t r : ClassesDistribution(p.Groupe(i).RessourcesPartagees))
            classes.insert(relations.RessourceDeRelation(r));
    std::map<std::uint32_t, TypePaireMatieres> profs;
    for (const auto& [relation, matiere] : p.MatieresDesProfs)
        profs[relations.RessourceDeRelation(relation)] = TypePaireMatieres{
            avecMatiereCours && complexe.Matiere != matiereVide ? std::int32_t(complexe.Matiere) : 0,
            std::int32_t(matiere == matiereVide ? 0 : matiere)};
    const auto nombreDeLaPaire = [&](const TypePaireMatieres& paire) {
        return int(
            std::count_if(profs.begin(), profs.end(), [&](const auto& e) { return e.second == paire; }));
    };

    for (const std::uint32_t classe : classes)
        for (const std::uint32_t partie : parties.ListerPartiesDeClasse(classe)) {
            UTDiagnosticPartie diagnostic;
            std::vector<std::uint32_t> numeros;
            const std::vector<TArticleCours> autres =
                AutresCoursDePartie(partie, p.Cours, p.Domaine, numeros);
            for (std::size_t k = 0; k < autres.size(); ++k) {
                const TArticleCours& c = autres[k];
                TArticleCours pere = c;
                if (c.Parente == TypeParenteCours::CoursFils && tableCours != nullptr)
                    tableCours->LireArticle(c.CoursPere, pere);
                relations.ParcourirRelationsDeCours(numeros[k], [&](std::uint32_t,
                                                                    const TArticleRelationCoursRessource& a) {
                    if (a.GenreRessource != TypeGenreRessource::Professeur) return false;
                    const auto prof = profs.find(a.Composante);
                    if (prof == profs.end()) return false;
                    std::uint32_t m = a.Matiere == 0 || a.Matiere == matiereVide ? c.Matiere : a.Matiere;
                    // The blank subject is no subject, as in the precisions' teacher subjects.
                    if (m == matiereVide) m = 0;
                    const std::uint32_t mp = pere.Matiere == matiereVide ? 0 : pere.Matiere;
                    const TypePaireMatieres vue{avecMatiereCours ? std::int32_t(mp) : 0, std::int32_t(m)};
                    diagnostic.NoterMatieres(vue);
                    diagnostic.MarquerProfesseur(a.Composante, vue == prof->second
                                                                   ? UTDiagnosticPartie::MarqueMemeMatiere
                                                                   : UTDiagnosticPartie::MarqueAutreMatiere);
                    return false;
                });
            }
            if ((mode_ == 2 || mode_ == 3 || mode_ == 4) && profs.size() > 1)
                for (const auto& [prof, paire] : profs) {
                    diagnostic.NoterMatieres(paire);
                    for (const auto& [autre, autrePaire] : profs)
                        if (autre != prof && !(autrePaire == paire))
                            diagnostic.MarquerProfesseur(autre, UTDiagnosticPartie::MarqueAutreMatiere);
                }
            std::uint8_t genre = 0;
            std::uint32_t valeur = 0;
            parties.GenerationDePartieDeClasse(partie, genre, valeur);
            for (const auto& [prof, paire] : profs)
                if (const auto niveau = NiveauCompatibilitePartie(
                        diagnostic, prof, paire, nombreDeLaPaire(paire), genre, std::int32_t(valeur)))
                    compatibles_[std::size_t(*niveau)].AffecterPaire(prof, partie, true);
        }
}

std::optional<TSolutionPartitionPartage>
TRepartiteurCoursComplexe::Partager(std::uint32_t partition, const std::vector<std::uint32_t>& profs,
                                    const std::set<std::uint32_t>& exclues) const {
    const std::vector<std::uint32_t> parties = PartiesDistribution().ListerPartiesDePartition(partition);
    const bool sansAnalyse = (options_ & OptionRepartitionSansCompatibilites) != 0;
    return ChercherPartage(parties, PartiesLieesDistribution, profs, exclues,
                           sansAnalyse ? nullptr : &compatibles_);
}

// ---- Distribution ----

void TRepartiteurCoursComplexe::EffacerResultats() {
    for (auto& g : precisions_->Groupes) {
        g->PartiesGenerees.clear();
        g->PartiesParRelation.clear();
        g->PartiesSpeciales.clear();
        g->GroupeExistant = 0;
    }
    precisions_->NomsRessources.clear();
}

bool TRepartiteurCoursComplexe::Distribuer() {
    EffacerResultats();
    // An abandoned precised step leaves nothing behind: the later steps start from nothing.
    if (!RepartirGroupesPrecises()) EffacerResultats();
    if (ToutComplet()) return true;
    RepartirDedoublements();
    if (ToutComplet()) return true;
    RepartirPartiesDeClasses();
    if (ToutComplet()) return true;
    GenererPartiesManquantes();
    return ToutComplet();
}

bool TRepartiteurCoursComplexe::RepartirGroupesPrecises() {
    TPrecisionsCoursComplexe& p = *precisions_;
    TNetRelationCoursRessource& relations = RelationsDistribution();
    TNetPartieDeClasse& parties = PartiesDistribution();
    const int n = p.NombreGroupes();
    for (int i = 0; i < n; ++i)
        p.Groupe(i).ChercherGroupeExistant();

    for (const bool dedoublement : {false, true}) {
        std::set<std::uint32_t> classes;
        for (int i = 0; i < n; ++i)
            for (const std::uint32_t r : ClassesDistribution(dedoublement ? p.Groupe(i).RessourcesReparties
                                                                          : p.Groupe(i).RessourcesPartagees))
                classes.insert(r);
        for (const std::uint32_t r : classes) {
            std::vector<std::uint32_t> choisies;
            std::vector<int> manquants;
            for (int i = 0; i < n; ++i) {
                const TGroupeDePrecision& g = p.Groupe(i);
                const TIndicesPrecisions& ensemble =
                    dedoublement ? g.RessourcesReparties : g.RessourcesPartagees;
                if (!std::binary_search(ensemble.begin(), ensemble.end(), r)) continue;
                const auto& resultats = dedoublement ? g.PartiesSpeciales : g.PartiesParRelation;
                const auto trouve = resultats.find(r);
                if (trouve == resultats.end())
                    manquants.push_back(i);
                else if (trouve->second > 0 && std::find(choisies.begin(), choisies.end(),
                                                         std::uint32_t(trouve->second)) == choisies.end())
                    choisies.push_back(std::uint32_t(trouve->second));
            }
            for (std::size_t a = 0; a < choisies.size(); ++a)
                for (std::size_t b = a + 1; b < choisies.size(); ++b)
                    if (PartiesLieesDistribution(choisies[a], choisies[b])) return false;
            if (choisies.empty() || manquants.empty()) continue;
            const std::uint32_t partition = parties.PartitionDePartieDeClasse(choisies.front());
            for (const std::uint32_t c : choisies)
                if (parties.PartitionDePartieDeClasse(c) != partition) return false;
            if (!dedoublement) {
                std::vector<std::uint32_t> profs(std::size_t(n), 0);
                for (const int i : manquants)
                    profs[std::size_t(i)] = relations.RessourceDeRelation(p.Groupe(i).RelationProf);
                const auto solution =
                    Partager(partition, profs, std::set<std::uint32_t>(choisies.begin(), choisies.end()));
                if (solution)
                    for (const int i : manquants)
                        if (const std::uint32_t q = solution->Parties[std::size_t(i)]; ReellePartie(q))
                            p.Groupe(i).PartiesParRelation[r] = std::int32_t(q);
            } else {
                const std::vector<std::uint32_t> moities = parties.ListerPartiesDePartition(partition);
                if (moities.size() < 2) continue;
                const std::uint32_t premiere = choisies.front();
                const std::uint32_t autre = premiere == moities[0]   ? moities[1]
                                            : premiere == moities[1] ? moities[0]
                                                                     : 0;
                if (autre != 0)
                    for (const int i : manquants)
                        p.Groupe(i).PartiesSpeciales[r] = std::int32_t(autre);
            }
        }
    }
    return true;
}

void TRepartiteurCoursComplexe::RepartirDedoublements() {
    TPrecisionsCoursComplexe& p = *precisions_;
    INetBaseTables& base = BaseDistribution();
    TNetRelationCoursRessource& relations = RelationsDistribution();
    TNetPartieDeClasse& parties = PartiesDistribution();
    TNetPartition* partitions = TablePartition(base);
    TNetCours* tableCours = TableCours(base);
    TNetMatiere* matieres = TableMatiere(base);
    if (partitions == nullptr || tableCours == nullptr) return;
    const std::uint32_t matiereVide = matieres != nullptr ? matieres->NumeroMatiereVide() : 0;
    const TypeNommagePartie& nommage = InfosBaseCourante().NommagePartie;
    const int n = p.NombreGroupes();
    std::set<std::uint32_t> classes;
    for (int i = 0; i < n; ++i)
        for (const std::uint32_t r : ClassesDistribution(p.Groupe(i).RessourcesReparties))
            classes.insert(r);
    for (const std::uint32_t r : classes) {
        std::vector<int> groupes;
        bool precisee = false;
        for (int i = 0; i < n; ++i) {
            const TGroupeDePrecision& g = p.Groupe(i);
            if (!std::binary_search(g.RessourcesReparties.begin(), g.RessourcesReparties.end(), r)) continue;
            groupes.push_back(i);
            precisee = precisee || g.PartiesSpeciales.contains(r);
        }
        if (precisee || groupes.empty()) continue;
        const std::uint32_t classe = relations.RessourceDeRelation(r);
        const auto pr = p.PartitionsDesRessources.find(r);
        const QString nom =
            pr != p.PartitionsDesRessources.end() && pr->second == PartitionRepartieSecondGenre
                ? nommage.LibellePartitionGarconsFilles
                : nommage.LibellePartitionDedoublement;
        std::uint32_t partition = 0;
        for (const std::uint32_t candidate : partitions->ListerPartitionsDeClasse(classe))
            if (partitions->NomDePartition(candidate).compare(nom, Qt::CaseInsensitive) == 0) {
                partition = candidate;
                break;
            }
        if (partition == 0) continue;
        const std::vector<std::uint32_t> moities = parties.ListerPartiesDePartition(partition);
        if (moities.size() < 2) continue;
        std::uint32_t a = moities[0], b = moities[1];
        if (mode_ == 1 || groupes.size() == 1) {
            const std::uint32_t prof1 = relations.RessourceDeRelation(p.Groupe(groupes[0]).RelationProf);
            const std::uint32_t prof2 =
                groupes.size() > 1 ? relations.RessourceDeRelation(p.Groupe(groupes[1]).RelationProf) : 0;
            const std::uint32_t mat1 = p.MatiereDuGroupe(groupes[0]);
            const std::uint32_t mat2 = groupes.size() > 1 ? p.MatiereDuGroupe(groupes[1]) : 0;
            struct Semaines {
                int prof1 = 0, prof2 = 0, mat1 = 0, mat2 = 0;
            };
            const auto compter = [&](std::uint32_t partie) {
                Semaines s;
                std::vector<std::uint32_t> numeros;
                const std::vector<TArticleCours> autres =
                    AutresCoursDePartie(partie, p.Cours, p.Domaine, numeros);
                for (std::size_t k = 0; k < autres.size(); ++k) {
                    const TArticleCours& c = autres[k];
                    const auto nombre = [&](const TDomaine& relation) {
                        TDomaine d{};
                        TDomaine::Intersection(p.Domaine, c.DomainePotentiel, d);
                        TDomaine::Intersection(d, MasqueDomaine, d);
                        TDomaine::Intersection(d, relation, d);
                        const int semaines = TDomaine::NombreSemaines(d);
                        return c.Periode == TypePeriodeCours::SemaineAB ? semaines : semaines / 2;
                    };
                    bool matiereDonnee = false;
                    relations.ParcourirRelationsDeCours(
                        numeros[k], [&](std::uint32_t, const TArticleRelationCoursRessource& rel) {
                            if (rel.GenreRessource != TypeGenreRessource::Professeur) return false;
                            const int w = nombre(rel.DomaineRelation);
                            if (rel.Composante == prof1)
                                s.prof1 += w;
                            else if (prof2 != 0 && rel.Composante == prof2)
                                s.prof2 += w;
                            const std::uint32_t m = rel.Matiere == matiereVide ? 0 : rel.Matiere;
                            if (m != 0 && m == mat1) {
                                s.mat1 += w;
                                matiereDonnee = true;
                            } else if (m != 0 && m == mat2) {
                                s.mat2 += w;
                                matiereDonnee = true;
                            }
                            return false;
                        });
                    if (!matiereDonnee) {
                        if (c.Matiere != 0 && c.Matiere == mat1)
                            s.mat1 += nombre(MasqueDomaine);
                        else if (c.Matiere != 0 && c.Matiere == mat2)
                            s.mat2 += nombre(MasqueDomaine);
                    }
                }
                return s;
            };
            const Semaines sa = compter(a), sb = compter(b);
            bool echanger = false;
            if ((sa.mat1 > sb.mat1 && !(sa.mat2 > sb.mat2)) || (sb.mat2 > sa.mat2 && !(sb.mat1 > sa.mat1))) {
                echanger = true;
            } else if (!((sa.mat2 > sb.mat2 && !(sa.mat1 > sb.mat1)) ||
                         (sb.mat1 > sa.mat1 && !(sb.mat2 > sa.mat2)))) {
                if ((sa.prof1 == 0 && sa.prof2 > 0) || (sb.prof2 == 0 && sb.prof1 > 0))
                    echanger = true;
                else if ((sa.prof2 == 0 && sa.prof1 > 0) || (sb.prof1 == 0 && sb.prof2 > 0))
                    echanger = false;
                else
                    echanger = sa.prof1 > sb.prof1 && !(sa.prof2 > sb.prof2);
            }
            if (echanger) std::swap(a, b);
        }
        for (std::size_t k = 0; k < groupes.size(); ++k)
            p.Groupe(groupes[k]).PartiesSpeciales[r] = std::int32_t(k == 0 ? a : b);
    }
}

void TRepartiteurCoursComplexe::RepartirPartiesDeClasses() {
    TPrecisionsCoursComplexe& p = *precisions_;
    TNetRelationCoursRessource& relations = RelationsDistribution();
    TNetPartition* partitions = TablePartition(BaseDistribution());
    if (partitions == nullptr) return;
    const int n = p.NombreGroupes();
    std::set<std::uint32_t> classes;
    for (int i = 0; i < n; ++i)
        for (const std::uint32_t r : ClassesDistribution(p.Groupe(i).RessourcesPartagees))
            classes.insert(r);
    for (const std::uint32_t r : classes) {
        std::vector<std::uint32_t> profs(std::size_t(n), 0);
        bool precisee = false;
        for (int i = 0; i < n; ++i) {
            const TGroupeDePrecision& g = p.Groupe(i);
            if (!std::binary_search(g.RessourcesPartagees.begin(), g.RessourcesPartagees.end(), r)) continue;
            profs[std::size_t(i)] = relations.RessourceDeRelation(g.RelationProf);
            precisee = precisee || g.PartiesParRelation.contains(r);
        }
        if (precisee) continue;
        const auto pr = p.PartitionsDesRessources.find(r);
        const std::vector<std::uint32_t> essais =
            pr != p.PartitionsDesRessources.end() && pr->second > 0
                ? std::vector<std::uint32_t>{std::uint32_t(pr->second)}
                : partitions->ListerPartitionsDeClasse(relations.RessourceDeRelation(r));
        std::optional<TSolutionPartitionPartage> meilleure;
        int meilleurScore = -1;
        for (const std::uint32_t partition : essais) {
            const std::uint8_t generation = partitions->GenerationDePartition(partition);
            if (generation == 2 || generation == 3 || generation == 4) continue;
            auto solution = Partager(partition, profs, {});
            if (!solution) continue;
            if (const int score = solution->Score(); score > meilleurScore) {
                meilleurScore = score;
                meilleure = std::move(solution);
            }
        }
        if (!meilleure) continue;
        for (int i = 0; i < n; ++i)
            if (profs[std::size_t(i)] != 0)
                if (const std::uint32_t q = meilleure->Parties[std::size_t(i)]; ReellePartie(q))
                    p.Groupe(i).PartiesParRelation[r] = std::int32_t(q);
    }
}

void TRepartiteurCoursComplexe::GenererPartiesManquantes() {
    TPrecisionsCoursComplexe& p = *precisions_;
    TNetRelationCoursRessource& relations = RelationsDistribution();
    const int n = p.NombreGroupes();
    std::set<std::uint32_t> partagees, reparties;
    for (int i = 0; i < n; ++i) {
        for (const std::uint32_t r : ClassesDistribution(p.Groupe(i).RessourcesPartagees))
            partagees.insert(r);
        for (const std::uint32_t r : ClassesDistribution(p.Groupe(i).RessourcesReparties))
            reparties.insert(r);
    }
    for (const std::uint32_t r : partagees) {
        std::vector<int> manquants;
        int precisees = 0;
        for (int i = 0; i < n; ++i) {
            const TGroupeDePrecision& g = p.Groupe(i);
            if (!std::binary_search(g.RessourcesPartagees.begin(), g.RessourcesPartagees.end(), r)) continue;
            if (g.PartiesParRelation.contains(r))
                ++precisees;
            else
                manquants.push_back(i);
        }
        if (manquants.empty()) continue;
        const auto pr = p.PartitionsDesRessources.find(r);
        const bool partitionPrecisee = pr != p.PartitionsDesRessources.end() && pr->second > 0;
        if (precisees == 0) {
            if (!partitionPrecisee) p.GenererParties(r, FormePrecisionPartagee);
            continue;
        }
        // Partly precised: the parts still missing are generated for each teacher's subject.
        for (const int i : manquants) {
            TGroupeDePrecision& g = p.Groupe(i);
            TypePartiesGenerees partie;
            partie.Classe = std::int32_t(relations.RessourceDeRelation(r));
            partie.Matiere = std::int32_t(p.MatiereDuGroupe(i));
            partie.Nom = TUtilPrecisions::LibelleMatiere(p.MatiereDuGroupe(i), true);
            g.PartiesGenerees.push_back(partie);
            g.PartiesParRelation[r] = -1 - std::int32_t(g.PartiesGenerees.size() - 1);
        }
    }
    for (const std::uint32_t r : reparties) {
        bool une = false;
        for (int i = 0; i < n; ++i)
            une = une || p.Groupe(i).PartiesSpeciales.contains(r);
        if (!une) p.GenererParties(r, FormePrecisionRepartie);
    }
}
