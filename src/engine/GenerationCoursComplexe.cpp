#include "engine/GenerationCoursComplexe.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "engine/ContexteContraintesCours.h"
#include "engine/DistributionCoursComplexe.h"
#include "model/calendrier/WinAlternance.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/ConversionPrecisionsAvant14.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresRessourcesCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/SemainesCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinSite.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

[[noreturn]] void RefuserRepartition(const char* Cle) {
    throw ERepartitionCoursComplexe(Traduire(QString::fromLatin1(Cle)));
}

// The course record and its cursor as they were, whatever happens in between.
class TGardeCurseurCours {
public:
    TGardeCurseurCours() : table_(CoursBaseCourante()) {
        if (table_ != nullptr && table_->Handle() != nullptr) numero_ = table_->Handle()->XiNumeroCourant();
    }
    ~TGardeCurseurCours() {
        if (table_ != nullptr && table_->Handle() != nullptr && numero_ != 0 && table_->CoursExiste(numero_))
            table_->Handle()->XiLire(numero_);
    }
    TGardeCurseurCours(const TGardeCurseurCours&) = delete;
    TGardeCurseurCours& operator=(const TGardeCurseurCours&) = delete;

private:
    TNetCours* table_;
    std::uint32_t numero_ = 0;
};

// The week slots of a periodicity: weeks A and B for every week, else its own (0 A, 1 B, 3 Q).
std::vector<int> CreneauxSemaines(TypePeriodeCours Periode) {
    if (Periode == TypePeriodeCours::SemaineAB) return {0, 1};
    return {int(Periode)};
}

} // namespace

std::uint8_t ModeRepartitionReelDeMode(std::uint8_t Mode) {
    static constexpr std::uint8_t reels[] = {5, 1, 3, 2, 4};
    return Mode < 5 ? reels[Mode] : 5;
}

// ---- Preparation ----

bool TGenerateurSeancesCoursComplexe::Preparer(TPrecisionsCoursComplexe& P, std::uint8_t Mode_) {
    TGardeCurseurCours curseur;
    TArticleCours cours{};
    if (!TCours::LireArticle(P.Cours, cours)) return false;
    const int G = P.NombreGroupes();
    const int T = P.NombreProfs();
    const std::uint32_t D = cours.Duree;
    // Each group's relations: its teacher, then the teachers precised into it.
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    std::vector<std::vector<std::uint32_t>> relationsGroupes(std::size_t(std::max(G, 0)));
    for (int g = 0; g < G; ++g) {
        const TGroupeDePrecision& groupe = P.Groupe(g);
        relationsGroupes[std::size_t(g)].push_back(groupe.RelationProf);
        for (const std::uint32_t r : groupe.RessourcesPrecisees) {
            TArticleRelationCoursRessource a{};
            if (relations != nullptr && r != groupe.RelationProf && relations->LireArticle(r, a) &&
                a.GenreRessource == TypeGenreRessource::Professeur)
                relationsGroupes[std::size_t(g)].push_back(r);
        }
    }
    std::vector<TypeSeanceCoursComplexe> seances;
    const auto seance = [&](int groupe, int groupeProf, TypePeriodeCours periode, std::uint32_t debut,
                            std::uint32_t duree) {
        TypeSeanceCoursComplexe s;
        s.Groupe = std::uint32_t(groupe);
        s.Relations = relationsGroupes.at(std::size_t(groupeProf));
        s.Periode = periode;
        s.Debut = debut;
        s.Duree = duree;
        seances.push_back(std::move(s));
    };
    const auto verifierAB = [&] {
        if (cours.Periode != TypePeriodeCours::SemaineAB)
            RefuserRepartition("WinRepartitionCoursComplexeModeQPourCoursQ");
        if (G != 2) RefuserRepartition("WinRepartitionCoursComplexeModeQRequiert2Groupes");
    };
    switch (Mode_) {
    case 1:
        for (int k = 0; k < G; ++k)
            seance(k, k, cours.Periode, 0, D);
        break;
    case 2:
        verifierAB();
        for (int k = 0; k < 2 * T && k / 2 < G; ++k)
            seance(k < 2 ? k : 3 - k, k / 2,
                   k % 2 == 0 ? TypePeriodeCours::SemaineA : TypePeriodeCours::SemaineB, 0, D);
        break;
    case 3:
        if (T <= 1) {
            if (D < 2 || G < 2)
                RefuserRepartition("WinRepartitionCoursComplexeDureeInsuffisantePourAlternance");
            seance(0, 0, cours.Periode, 0, D / 2);
            seance(1, 0, cours.Periode, D / 2, D - D / 2);
        } else {
            if (G <= 0 || D < std::uint32_t(G))
                RefuserRepartition("WinRepartitionCoursComplexeDureeInsuffisantePourAlternance");
            for (int t = 0; t < G; ++t) {
                std::uint32_t debut = 0;
                for (int s = 0; s < G; ++s) {
                    const std::uint32_t duree =
                        s == 0 ? D / std::uint32_t(G) : (D - debut) / std::uint32_t(G - s);
                    seance((t + s) % G, t, cours.Periode, debut, duree);
                    debut += duree;
                }
            }
        }
        break;
    case 4:
        verifierAB();
        if (D < 2) RefuserRepartition("WinRepartitionCoursComplexeDureeInsuffisantePourAlternance");
        for (int k = 0; k < 8; ++k) {
            const bool premierGroupe = k == 0 || k == 3 || k == 5 || k == 6;
            const TypePeriodeCours periode =
                (k / 2) % 2 == 1 ? TypePeriodeCours::SemaineB : TypePeriodeCours::SemaineA;
            seance(premierGroupe ? 0 : 1, k / 4, periode, k % 2 == 0 ? 0 : D / 2,
                   k % 2 == 0 ? D / 2 : D - D / 2);
        }
        break;
    default:
        return false;
    }
    // A session's subject: its first teacher's in the precisions, else the course's.
    for (TypeSeanceCoursComplexe& s : seances) {
        s.Matiere = cours.Matiere;
        if (!s.Relations.empty())
            if (const auto m = P.MatieresDesProfs.find(s.Relations.front()); m != P.MatieresDesProfs.end())
                s.Matiere = m->second;
    }
    Seances = std::move(seances);
    Precisions = &P;
    Mode = Mode_;
    return true;
}

// ---- Generation ----

bool TGenerateurSeancesCoursComplexe::RessourcesDeSeance(
    const TypeSeanceCoursComplexe& S,
    std::vector<std::pair<TypeGenreRessource, std::uint32_t>>& Ressources) const {
    Ressources.clear();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (Precisions == nullptr || relations == nullptr) return false;
    const auto ajouter = [&](TypeGenreRessource genre, std::uint32_t ressource) {
        const std::pair<TypeGenreRessource, std::uint32_t> e{genre, ressource};
        if (ressource != 0 && std::find(Ressources.begin(), Ressources.end(), e) == Ressources.end())
            Ressources.push_back(e);
    };
    const auto ressourceDe = [&](std::uint32_t relation, TypeGenreRessource& genre,
                                 std::uint32_t& ressource) {
        TArticleRelationCoursRessource a{};
        if (!relations->LireArticle(relation, a)) return false;
        genre = a.GenreRessource;
        ressource = a.Composante;
        return true;
    };
    TypeGenreRessource genre{};
    std::uint32_t ressource = 0;
    // The teachers of the session.
    for (const std::uint32_t r : S.Relations)
        if (ressourceDe(r, genre, ressource)) ajouter(genre, ressource);
    if (S.Groupe >= std::uint32_t(Precisions->NombreGroupes())) return false;
    const TGroupeDePrecision& groupe = Precisions->Groupe(int(S.Groupe));
    // What the group holds alone, with its own kind.
    for (const std::uint32_t r : groupe.RessourcesPrecisees)
        if (ressourceDe(r, genre, ressource)) ajouter(genre, ressource);
    // The rooms attached to the session's teacher.
    if (!S.Relations.empty())
        for (const auto& [salle, prof] : Precisions->SallesDesProfs)
            if (prof == S.Relations.front() && ressourceDe(salle, genre, ressource))
                ajouter(genre, ressource);
    // The part of each class the group shares, the half of each class it splits; a part still to create
    // cannot be named.
    for (const auto* parties : {&groupe.PartiesParRelation, &groupe.PartiesSpeciales})
        for (const auto& [relation, partie] : *parties) {
            if (partie > 0) {
                ajouter(TypeGenreRessource::PartieDivision, std::uint32_t(partie));
                continue;
            }
            const auto creee = partiesCreees_.find({int(S.Groupe), -1 - partie});
            if (partie == 0 || creee == partiesCreees_.end()) return false;
            ajouter(TypeGenreRessource::PartieDivision, creee->second);
        }
    return true;
}

bool TGenerateurSeancesCoursComplexe::Generer() {
    if (Precisions == nullptr) return false;
    const int base = NumeroBaseCourante();
    const std::uint32_t numero = Precisions->Cours;
    const TDomaine domaine = Precisions->Domaine;
    // Every part a session names exists or is to create, before anything changes.
    for (const TypeSeanceCoursComplexe& s : Seances) {
        if (s.Groupe >= std::uint32_t(Precisions->NombreGroupes())) return false;
        const TGroupeDePrecision& g = Precisions->Groupe(int(s.Groupe));
        for (const auto* parties : {&g.PartiesParRelation, &g.PartiesSpeciales})
            for (const auto& [relation, partie] : *parties)
                if (partie == 0 || (partie < 0 && std::size_t(-1 - partie) >= g.PartiesGenerees.size()))
                    return false;
    }
    CreerPartiesDemandees();
    std::vector<std::vector<std::pair<TypeGenreRessource, std::uint32_t>>> ressources(Seances.size());
    for (std::size_t i = 0; i < Seances.size(); ++i)
        if (!RessourcesDeSeance(Seances[i], ressources[i])) return false;
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    TNetAlternance* alternances = AlternancesBaseCourante();
    const std::uint32_t alternanceVide = alternances != nullptr ? alternances->NumeroAlternanceVide() : 0;

    TGardeCurseurCours curseur;
    TArticleCours cours{};
    if (!TCours::LireArticle(numero, cours)) return false;
    const TypeEtatCours etat = cours.Etat;
    const bool impose = etat == TypeEtatCours::Impose;
    const bool place = EtatCoursPlace(etat);
    const std::uint32_t placeCours = cours.Place;
    const TypePeriodeCours periode = cours.Periode;
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(base);
    if (place)
        edt.DeposerCours(numero, domaine, 1);
    else
        edt.FractionnerCours(numero, domaine);

    edt.VerrouillerCompactage();
    struct Deverrouiller {
        TEmploiDuTemps& edt;
        std::uint32_t cours;
        ~Deverrouiller() { edt.DeverrouillerCompactage({cours}); }
    } deverrouiller{edt, numero};

    if (cours.Parente == TypeParenteCours::CoursPere) {
        TypeRefusMultiple refus;
        edt.CoursPereEnSimple({numero}, false, refus);
        if ((TEmploiDuTemps::MasqueDesRefus(refus) & (1u << RaisonSemainesChevauchement)) != 0)
            RefuserRepartition("WinRepartitionCoursComplexeDepersonnaliserSuperposerait");
    }
    TDomaine annee{};
    TDomaine::InclureIntervalle(annee, 1, 52);
    for (std::size_t i = 0; i < Seances.size(); ++i) {
        const TypeSeanceCoursComplexe& s = Seances[i];
        std::uint32_t alternance = 0, ponderation = 0;
        TArticleRelationCoursRessource premiere{};
        if (relations != nullptr && !s.Relations.empty() &&
            relations->LireArticle(s.Relations.front(), premiere)) {
            alternance = premiere.Alternance == alternanceVide ? 0 : premiere.Alternance;
            ponderation = premiere.Ponderation;
        }
        const std::uint32_t fils =
            edt.CreerCoursFils(numero, s.Periode, s.Duree, s.Debut, s.Matiere, ponderation, alternance);
        if (fils == 0) continue;
        for (const TypeGenreRessource genre :
             {TypeGenreRessource::Professeur, TypeGenreRessource::Groupe, TypeGenreRessource::Classe,
              TypeGenreRessource::PartieDivision, TypeGenreRessource::Salle}) {
            std::vector<std::uint32_t> ajoutes;
            for (const auto& [g, r] : ressources[i])
                if (g == genre) ajoutes.push_back(r);
            if (ajoutes.empty()) continue;
            // The sessions take the parent's own resources: the parent gains none (bit 0), and a part of a
            // class the parent holds is added as itself (bit 3).
            TypeRefusMultiple refus;
            ModifierRessourcesCours(edt, {fils}, genre, {}, ajoutes, annee, 0x09, refus);
        }
        // The students of the session form a group: the one the precisions found, else one found or
        // made for them (named for the teacher's subject when no other group has it, in modes 0 and 1).
        TGroupeDePrecision& groupe = Precisions->Groupe(int(s.Groupe));
        if (groupe.GroupeExistant == 0) {
            std::uint32_t matiere = 0;
            if (Mode <= 1) {
                matiere = Precisions->MatiereDuGroupe(int(s.Groupe));
                for (int g = 0; g < Precisions->NombreGroupes(); ++g)
                    if (g != int(s.Groupe) && Precisions->MatiereDuGroupe(g) == matiere) matiere = 0;
            }
            groupe.GroupeExistant = ChercherOuCreerGroupe(fils, groupe.Nom, matiere);
        }
        if (groupe.GroupeExistant != 0) {
            TypeRefusMultiple refus;
            ModifierRessourcesCours(edt, {fils}, TypeGenreRessource::Groupe,
                                    RessourcesGroupeDeCours(fils).Groupes, {groupe.GroupeExistant}, annee,
                                    0x09, refus);
        }
    }

    bool resultat = true;
    if (place) {
        TypeRefusPlacement refus;
        edt.PlacerCours(numero, placeCours, periode, 0, domaine, 2, refus);
        resultat = !EstRefusPlacement(refus);
        if (resultat && impose) {
            TArticleCours a{};
            resultat = TCours::LireArticle(numero, a);
            if (resultat && a.Etat != TypeEtatCours::Impose) {
                a.Etat = TypeEtatCours::Impose;
                resultat = !EstEchec(ModifierCoursAcces(AccesEmploiDuTempsDeBase(base), numero, a));
            }
        }
    }
    TArticleCours a{};
    if (TCours::LireArticle(numero, a) && a.Parente == TypeParenteCours::CoursPere) {
        a.ModeRepartitionReel = ModeRepartitionReelDeMode(Mode);
        a.ImpressionMonoBloc = Mode == 1 ? 1 : 0;
        ModifierCoursAcces(AccesEmploiDuTempsDeBase(base), numero, a);
    }
    return resultat;
}

// ---- Analysis of a parent's sessions ----

std::uint8_t TGenerateurSeancesCoursComplexe::AnalyserSeances(std::uint32_t CoursPere) {
    TGardeCurseurCours curseur;
    TArticleCours pere{};
    if (!TCours::LireArticle(CoursPere, pere)) return 0;
    const std::uint32_t D = pere.Duree;
    // (kind, resource, week slot, offset) held by some session.
    std::set<std::tuple<int, std::uint32_t, int, std::uint32_t>> tenues;
    TDomaine annee{};
    TDomaine::InclureIntervalle(annee, 1, 52);
    const auto ressourcesDe = [&](std::uint32_t cours,
                                  const std::function<void(TypeGenreRessource, std::uint32_t)>& f) {
        ParcourirRessourcesDuCours(
            cours,
            [&](TVisiteRessourceDuCours& v) {
                if (v.GenreRessource != TypeGenreRessource::Groupe) f(v.GenreRessource, v.Composante);
                return false;
            },
            nullptr, TOptionsParcoursRelations{}, annee);
    };
    bool memeMatiere = true, memeSite = true;
    const std::uint32_t sitePere = SiteDeCours(CoursPere, annee);
    TListeCours fils;
    TCours::ListeCoursFils(CoursPere, fils);
    for (const std::uint32_t f : fils) {
        TArticleCours a{};
        if (!TCours::LireArticle(f, a)) continue;
        if (a.Matiere != pere.Matiere) memeMatiere = false;
        if (SiteDeCours(f, annee) != sitePere) memeSite = false;
        const std::vector<int> creneaux = CreneauxSemaines(a.Periode);
        ressourcesDe(f, [&](TypeGenreRessource g, std::uint32_t r) {
            for (const int c : creneaux)
                for (std::uint32_t p = a.Place; p < a.Place + a.Duree && p < D; ++p)
                    tenues.emplace(int(g), r, c, p);
        });
    }
    TNetPartition* partitions = PartitionsBaseCourante();
    TNetPartieDeClasse* parties = PartiesDeClasseBaseCourante();
    bool couvert = true;
    const std::vector<int> creneauxPere = CreneauxSemaines(pere.Periode);
    ressourcesDe(CoursPere, [&](TypeGenreRessource g, std::uint32_t r) {
        if (!couvert) return;
        for (const int c : creneauxPere)
            for (std::uint32_t p = 0; p < D && couvert; ++p) {
                if (tenues.contains({int(g), r, c, p})) continue;
                // A class is covered by a partition all of whose parts are there.
                bool parPartition = false;
                if (g == TypeGenreRessource::Classe && partitions != nullptr && parties != nullptr)
                    for (const std::uint32_t partition : partitions->ListerPartitionsDeClasse(r)) {
                        const std::vector<std::uint32_t> liste = parties->ListerPartiesDePartition(partition);
                        if (!liste.empty() && std::all_of(liste.begin(), liste.end(), [&](std::uint32_t x) {
                                return tenues.contains({int(TypeGenreRessource::PartieDivision), x, c, p});
                            })) {
                            parPartition = true;
                            break;
                        }
                    }
                if (!parPartition) couvert = false;
            }
    });
    if (!couvert) return 0;
    return std::uint8_t(1 | (memeSite ? 4 : 0) | (memeMatiere ? 2 : 0));
}

// ---- Groups of sessions ----

namespace {

std::vector<std::uint32_t> TrierUniques(const TCardinalDynArray& Liste) {
    std::vector<std::uint32_t> r(Liste.begin(), Liste.end());
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

// A subject's name in group names: its code, else the first 6 characters of its label.
QString NomMatierePourGroupe(std::uint32_t Matiere) {
    TNetMatiere* matieres = MatieresBaseCourante();
    if (matieres == nullptr || Matiere == 0) return {};
    const QString code = matieres->CodeDeMatiere(Matiere);
    return !code.isEmpty() ? code : matieres->LibelleDeMatiere(Matiere).left(6);
}

// The common initial of the texts: the first character of the first non-empty one, or the prefix
// letter when two begin differently or none is found.
QString InitialeCommune(const std::vector<QString>& Textes, const QString& Prefixe) {
    QString initiale;
    for (const QString& t : Textes) {
        if (t.isEmpty()) continue;
        if (initiale.isEmpty())
            initiale = t.left(1);
        else if (t.left(1) != initiale)
            return Prefixe;
    }
    return initiale.isEmpty() ? Prefixe : initiale;
}

// The name the base's group-name pattern gives those classes and parts.
QString NomParMotif(const TRessourcesGroupeCours& R, const QString& NomMatiere) {
    const TypeInfosBase& infos = InfosGrille();
    const QString prefixe =
        Traduire(QStringLiteral("WinRepartitionCoursComplexeLettrePrefixeNomGroupeMultiNiveau")).left(1);
    TNetClasse* classes = ClassesBaseCourante();
    std::set<std::uint8_t> generations;
    if (!R.Classes.empty()) generations.insert(0);
    std::vector<std::uint32_t> classesConcernees = R.Classes;
    for (const std::uint32_t p : R.Parties) {
        TArticlePartieDeClasse a{};
        if (!TPartieDeClasse::LireArticle(p, a)) continue;
        generations.insert(a.GenerationAutomatique);
        classesConcernees.push_back(a.Classe);
    }
    const bool pourMatiere = generations == std::set<std::uint8_t>{1};
    std::vector<QString> niveaux, noms;
    for (const std::uint32_t c : classesConcernees) {
        niveaux.push_back(classes != nullptr ? classes->LibelleNiveauDeClasse(c) : QString());
        noms.push_back(classes != nullptr ? classes->NomDeClasse(c) : QString());
    }
    QString nom;
    for (const std::uint8_t code : infos.NommageGroupe.Composantes) {
        switch (code) {
        case 1:
            nom += InitialeCommune(niveaux, prefixe);
            break;
        case 2:
            nom += InitialeCommune(noms, prefixe);
            break;
        case 3:
            if (pourMatiere) nom += NomMatiere;
            break;
        case 4:
            nom += infos.NommageGroupe.SuffixeNomAutoGroupes;
            break;
        case 5:
            nom += QLatin1Char('&');
            break;
        case 6:
            nom += QLatin1Char('#');
            break;
        default:
            break;
        }
    }
    return nom;
}

// The letters of rank n: 1 "A", 26 "Z", 27 "AA"...
QString Lettres(std::uint32_t n) {
    QString s;
    while (n > 0) {
        --n;
        s.prepend(QChar(u'A' + char16_t(n % 26)));
        n /= 26;
    }
    return s;
}

// Creer(name) answers the new record, 0 when the name is taken. Numbers follow a name ending in "#",
// letters one ending in "&"; otherwise the name itself is tried first, then numbers (after "_" for a
// group). Names are cut to Longueur with their suffix; more than 1000 tries raise ENommageRessource.
std::uint32_t CreerAvecNomLibre(QString base, int Longueur, bool SoulignePourNumeros,
                                const std::function<std::uint32_t(const QString&)>& Creer) {
    bool lettres = false, numerote = true;
    if (base.endsWith(QLatin1Char('#'))) {
        base.chop(1);
    } else if (base.endsWith(QLatin1Char('&'))) {
        base.chop(1);
        lettres = true;
    } else {
        numerote = false;
    }
    for (std::uint32_t essai = numerote ? 1 : 0;; ++essai) {
        if (essai > 1000)
            throw ENommageRessource(QStringLiteral("Impossibilite répétée de créer des groupes"));
        QString nom;
        if (essai == 0) {
            nom = base.left(Longueur);
        } else {
            if (!numerote) {
                if (SoulignePourNumeros) base += QLatin1Char('_');
                numerote = true;
            }
            const QString suffixe = lettres ? Lettres(essai) : QString::number(essai);
            if (suffixe.size() > Longueur)
                throw ENommageRessource(QStringLiteral("Pas assez de place pour désambiguïser un nom"));
            nom = base.left(Longueur - suffixe.size()) + suffixe;
        }
        if (const std::uint32_t n = Creer(nom); n != 0) return n;
    }
}

} // namespace

TRessourcesGroupeCours RessourcesGroupeDeCours(std::uint32_t Cours) {
    TRessourcesGroupeCours r;
    TDomaine annee{};
    TDomaine::InclureIntervalle(annee, 1, 52);
    TCardinalDynArray liste;
    ListeRessourcesDuCoursParGenre(Cours, TypeGenreRessource::Classe, annee, liste);
    r.Classes = TrierUniques(liste);
    ListeRessourcesDuCoursParGenre(Cours, TypeGenreRessource::PartieDivision, annee, liste);
    r.Parties = TrierUniques(liste);
    ListeRessourcesDuCoursParGenre(Cours, TypeGenreRessource::Groupe, annee, liste);
    r.Groupes = TrierUniques(liste);
    return r;
}

void NomGroupePourRessources(const TRessourcesGroupeCours& R, const QString& NomMatiere, QString& Nom) {
    TNetClasse* classes = ClassesBaseCourante();
    if (R.Classes.size() == 1 && R.Parties.empty()) {
        Nom = classes != nullptr ? classes->NomDeClasse(R.Classes.front()) : QString();
    } else if (R.Classes.empty() && R.Parties.size() == 1) {
        TArticlePartieDeClasse a{};
        Nom = TPartieDeClasse::LireArticle(R.Parties.front(), a) ? a.Nom.VersChaine() : QString();
        const QString classe = classes != nullptr ? classes->NomDeClasse(a.Classe) : QString();
        if (!Nom.startsWith(classe, Qt::CaseInsensitive)) Nom = classe + QLatin1Char('_') + Nom;
    } else {
        Nom = NomParMotif(R, NomMatiere);
    }
    if (Nom.isEmpty()) Nom = QStringLiteral("_");
    Nom = Nom.toUpper();
}

bool CoursNecessiteGroupe(std::uint32_t Cours, const TDomaine& Domaine) {
    TArticleCours a{};
    if (!TCours::LireArticle(Cours, a) || a.Parente == TypeParenteCours::CoursPere) return false;
    TCardinalDynArray liste;
    ListeRessourcesDuCoursParGenre(Cours, TypeGenreRessource::Classe, Domaine, liste);
    std::vector<std::uint32_t> classes = TrierUniques(liste);
    ListeRessourcesDuCoursParGenre(Cours, TypeGenreRessource::PartieDivision, Domaine, liste);
    std::vector<std::uint32_t> parties = TrierUniques(liste);
    ListeRessourcesDuCoursParGenre(Cours, TypeGenreRessource::Groupe, Domaine, liste);
    std::size_t groupesAvecComposantes = 0;
    for (const std::uint32_t g : TrierUniques(liste)) {
        TGenreRessourceEtNumeroDynArray composantes;
        ListerComposantesDeGroupe(g, NumeroBaseCourante(), composantes);
        if (composantes.empty()) continue;
        ++groupesAvecComposantes;
        for (const auto& c : composantes) {
            auto& cible = TypeGenreRessource(c.Genre) == TypeGenreRessource::Classe ? classes : parties;
            cible.erase(std::remove(cible.begin(), cible.end(), c.Numero), cible.end());
        }
    }
    return !parties.empty() || groupesAvecComposantes + classes.size() > 1;
}

std::uint32_t TGenerateurSeancesCoursComplexe::ChercherOuCreerGroupe(std::uint32_t Cours, const QString& Nom,
                                                                     std::uint32_t Matiere) {
    TGardeCurseurCours curseur;
    const TRessourcesGroupeCours r = RessourcesGroupeDeCours(Cours);
    if (r.Classes.empty() && r.Parties.empty()) return 0;
    TNetGroupe* groupes = GroupesBaseCourante();
    TNetRelationGroupeComposante* composantes = RelationsGroupeComposanteBaseCourante();
    if (groupes == nullptr || composantes == nullptr) return 0;
    TypeIndicesParGenreRessource composition{};
    composition[std::size_t(TypeGenreRessource::Classe)] = r.Classes;
    composition[std::size_t(TypeGenreRessource::PartieDivision)] = r.Parties;
    std::vector<std::uint32_t> candidats;
    ChercherGroupesDeComposition(composition, candidats);
    if (candidats.size() == 1) return candidats.front();
    if (r.Groupes.size() == 1 &&
        std::find(candidats.begin(), candidats.end(), r.Groupes.front()) != candidats.end())
        return 0;
    if (!candidats.empty()) {
        std::vector<std::uint32_t> nommes;
        for (const std::uint32_t g : candidats)
            if (groupes->NomDeGroupe(g).startsWith(Nom, Qt::CaseInsensitive)) nommes.push_back(g);
        return nommes.empty() ? candidats.front() : nommes.front();
    }
    if (r.Parties.empty() && r.Classes.size() <= 1) return 0;

    QString base = Nom;
    if (base.isEmpty()) {
        std::uint32_t matiere = Matiere;
        if (matiere == 0) {
            TArticleCours c{}, pere{};
            if (TCours::LireArticle(Cours, c) && TCours::LireArticle(c.CoursPere, pere))
                matiere = pere.Matiere;
        }
        NomGroupePourRessources(r, NomMatierePourGroupe(matiere), base);
    }
    return CreerAvecNomLibre(base, 16, true, [&](const QString& nom) -> std::uint32_t {
        if (groupes->ChercherGroupe(TypeChaineCourte16(nom))) return 0;
        TArticleGroupe a{};
        groupes->InitialiserArticleGroupe(a);
        a.Nom = TypeChaineCourte16(nom);
        a.CreeParRepartition = true;
        std::uint32_t groupe = 0;
        if (EstEchec(groupes->CreerArticle(a, groupe)) || groupe == 0) return 0;
        for (const auto& [genre, liste] : {std::pair{TypeGenreRessource::Classe, &r.Classes},
                                           std::pair{TypeGenreRessource::PartieDivision, &r.Parties}})
            for (const std::uint32_t n : *liste) {
                TArticleRelationGroupeComposante c{0, groupe, n, std::uint8_t(genre)};
                std::uint32_t numero = 0;
                composantes->CreerArticle(c, numero);
            }
        return groupe;
    });
}

// ---- Partitions and parts asked for ----

void TGenerateurSeancesCoursComplexe::CreerPartiesDemandees() {
    partiesCreees_.clear();
    TNetPartition* partitions = PartitionsBaseCourante();
    TNetPartieDeClasse* parties = PartiesDeClasseBaseCourante();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (Precisions == nullptr || partitions == nullptr || parties == nullptr || relations == nullptr) return;
    const TypeNommagePartie& nommage = InfosGrille().NommagePartie;
    // The partitions named by the precisions, one per class.
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint8_t>> nouvelles; // class -> (partition, kind)
    for (const auto& entree : Precisions->NomsRessources) {
        const QString& nomPartition = entree.second;
        TArticleRelationCoursRessource r{};
        if (!relations->LireArticle(entree.first, r) || r.GenreRessource != TypeGenreRessource::Classe)
            continue;
        const std::uint32_t classe = r.Composante;
        const auto egal = [&](const QString& nom) {
            return nomPartition.compare(nom, Qt::CaseInsensitive) == 0;
        };
        const std::uint8_t genre = egal(nommage.LibellePartitionDedoublement)      ? GenerationDedoublement
                                   : egal(nommage.LibellePartition1TiersDeuxTiers) ? GenerationTiers
                                   : egal(nommage.LibellePartitionGarconsFilles) ? GenerationDedoublementSexe
                                                                                 : GenerationProgramme;
        const std::uint32_t partition =
            CreerAvecNomLibre(nomPartition, 12, false, [&](const QString& nom) -> std::uint32_t {
                for (const std::uint32_t x : partitions->ListerPartitionsDeClasse(classe))
                    if (partitions->NomDePartition(x).compare(nom, Qt::CaseInsensitive) == 0) return 0;
                TArticlePartition a{};
                a.Nom = TypeChaineCourte12(nom);
                a.Classe = classe;
                a.GenerationAutomatique = genre;
                std::uint32_t n = 0;
                return EstEchec(partitions->CreerArticle(a, n)) ? 0 : n;
            });
        nouvelles[classe] = {partition, genre};
    }
    const auto creerPartie = [&](std::uint32_t classe, std::uint32_t partition, const QString& base,
                                 std::uint8_t genre, std::uint32_t valeur) {
        return CreerAvecNomLibre(base, 16, false, [&](const QString& nom) -> std::uint32_t {
            for (const std::uint32_t x : parties->ListerPartiesDeClasse(classe)) {
                TArticlePartieDeClasse a{};
                if (TPartieDeClasse::LireArticle(x, a) &&
                    a.Nom.VersChaine().compare(nom, Qt::CaseInsensitive) == 0)
                    return 0;
            }
            TArticlePartieDeClasse a{};
            TNetPartieDeClasse::InitialiserArticlePartieDeClasse(a);
            a.Nom = TypeChaineCourte16(nom);
            a.Classe = classe;
            a.Partition = partition;
            a.GenerationAutomatique = genre;
            a.ValeurGeneration = valeur;
            std::uint32_t n = 0;
            return EstEchec(parties->CreerArticle(a, n)) ? 0 : n;
        });
    };
    std::map<std::uint32_t, std::uint32_t> moities; // partition -> halves made
    for (int g = 0; g < Precisions->NombreGroupes(); ++g) {
        const TGroupeDePrecision& groupe = Precisions->Groupe(g);
        for (std::size_t i = 0; i < groupe.PartiesGenerees.size(); ++i) {
            const TypePartiesGenerees& demande = groupe.PartiesGenerees[i];
            const auto classe = std::uint32_t(demande.Classe);
            const auto nouvelle = nouvelles.find(classe);
            const std::uint32_t partition = nouvelle != nouvelles.end() ? nouvelle->second.first : 0;
            std::uint8_t genre = GenerationProgramme;
            std::uint32_t valeur = 0;
            if (demande.Matiere == -3) {
                genre = GenerationDedoublementSexe;
                valeur = 1;
            } else if (demande.Matiere == -2) {
                genre = GenerationDedoublementSexe;
                valeur = 2;
            } else if (demande.Matiere == -1) {
                genre = GenerationDedoublement;
                valeur = ++moities[partition];
            } else if (demande.Matiere > 0) {
                genre = GenerationPourMatiere;
                valeur = std::uint32_t(demande.Matiere);
            }
            QString nom;
            TUtilPrecisions::NomPartieGeneree(classe, demande.Matiere, nom, demande.Nom,
                                              nommage.AvecCodeMatiere);
            if (const std::uint32_t partie = creerPartie(classe, partition, nom, genre, valeur); partie != 0)
                partiesCreees_[{g, int(i)}] = partie;
        }
    }
    // A halving or girls/boys partition left with one part gets its other half.
    for (const auto& entree : nouvelles) {
        const std::uint32_t classe = entree.first;
        const std::uint32_t partition = entree.second.first;
        const std::uint8_t genre = entree.second.second;
        if (partition == 0 || parties->NombrePartiesDePartition(partition) != 1) continue;
        QString nom;
        if (genre == GenerationDedoublement) {
            TUtilPrecisions::NomPartieGeneree(classe, -1, nom, {}, nommage.AvecCodeMatiere);
            creerPartie(classe, partition, nom, GenerationDedoublement, 2);
        } else if (genre == GenerationDedoublementSexe) {
            TUtilPrecisions::NomPartieGeneree(classe, -3, nom, {}, nommage.AvecCodeMatiere);
            creerPartie(classe, partition, nom, GenerationDedoublementSexe, 1);
        }
    }
}

// ---- The whole operation ----

std::uint8_t RepartirCoursComplexe(TPrecisionsCoursComplexe& Precisions, std::uint8_t Mode, bool Generer,
                                   bool Option) {
    std::uint8_t resultat = 0;
    {
        TGardeCurseurCours curseur;
        TRepartiteurCoursComplexe repartiteur;
        resultat = repartiteur.Repartir(Precisions, Mode, Option ? std::uint8_t(2) : std::uint8_t(0));
        if (resultat == RepartitionComplete || resultat == RepartitionIncomplete) {
            TGenerateurSeancesCoursComplexe generateur;
            if (!generateur.Preparer(Precisions, Mode))
                resultat = RepartitionException;
            else if (Generer && !generateur.Generer())
                resultat = RepartitionException;
        }
    }
    if (Generer) {
        TArticleCours a{};
        if (TCours::LireArticle(Precisions.Cours, a) && a.Parente == TypeParenteCours::CoursSimple &&
            a.ModeRepartitionReel != 0) {
            a.ModeRepartitionReel = 0;
            ModifierCoursAcces(AccesEmploiDuTempsDeBase(NumeroBaseCourante()), Precisions.Cours, a);
        }
    }
    return resultat;
}

void EnregistrerGenerationCoursComplexe() {
    // A course whose distribution is refused is left as it is; the other courses go on being converted.
    GenerationCoursComplexe() = [](TPrecisionsCoursComplexe& Precisions, std::uint8_t Mode, bool Generer,
                                   bool Option) {
        try {
            const std::uint8_t r = RepartirCoursComplexe(Precisions, Mode, Generer, Option);
            return r == RepartitionComplete || r == RepartitionIncomplete;
        } catch (const ERepartitionCoursComplexe&) {
            return false;
        } catch (const ExceptionPrecisions&) {
            return false;
        }
    };
    // The distribution alone, as the precisions of a course made by merging courses ask for it.
    RepartitionCoursComplexe() = [](TPrecisionsCoursComplexe& Precisions, std::uint8_t Mode,
                                    std::uint8_t Options) {
        TGardeCurseurCours curseur;
        TRepartiteurCoursComplexe repartiteur;
        return repartiteur.Repartir(Precisions, Mode, Options);
    };
    AnalyseSeancesCoursComplexe() = [](std::uint32_t Cours) {
        return std::uint32_t(TGenerateurSeancesCoursComplexe::AnalyserSeances(Cours));
    };
}
