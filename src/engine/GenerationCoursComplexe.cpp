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
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinSite.h"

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
            seance(k < 2 ? k : 3 - k, k / 2, k % 2 == 0 ? TypePeriodeCours::SemaineA : TypePeriodeCours::SemaineB,
                   0, D);
        break;
    case 3:
        if (T <= 1) {
            if (D < 2 || G < 2) RefuserRepartition("WinRepartitionCoursComplexeDureeInsuffisantePourAlternance");
            seance(0, 0, cours.Periode, 0, D / 2);
            seance(1, 0, cours.Periode, D / 2, D - D / 2);
        } else {
            if (G <= 0 || D < std::uint32_t(G))
                RefuserRepartition("WinRepartitionCoursComplexeDureeInsuffisantePourAlternance");
            for (int t = 0; t < G; ++t) {
                std::uint32_t debut = 0;
                for (int s = 0; s < G; ++s) {
                    const std::uint32_t duree = s == 0 ? D / std::uint32_t(G) : (D - debut) / std::uint32_t(G - s);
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
            const TypePeriodeCours periode = (k / 2) % 2 == 1 ? TypePeriodeCours::SemaineB : TypePeriodeCours::SemaineA;
            seance(premierGroupe ? 0 : 1, k / 4, periode, k % 2 == 0 ? 0 : D / 2, k % 2 == 0 ? D / 2 : D - D / 2);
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
    const TypeSeanceCoursComplexe& S, std::vector<std::pair<TypeGenreRessource, std::uint32_t>>& Ressources) const {
    Ressources.clear();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (Precisions == nullptr || relations == nullptr) return false;
    const auto ajouter = [&](TypeGenreRessource genre, std::uint32_t ressource) {
        const std::pair<TypeGenreRessource, std::uint32_t> e{genre, ressource};
        if (ressource != 0 && std::find(Ressources.begin(), Ressources.end(), e) == Ressources.end())
            Ressources.push_back(e);
    };
    const auto ressourceDe = [&](std::uint32_t relation, TypeGenreRessource& genre, std::uint32_t& ressource) {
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
            if (prof == S.Relations.front() && ressourceDe(salle, genre, ressource)) ajouter(genre, ressource);
    // The part of each class the group shares, the half of each class it splits; a part still to create
    // cannot be named.
    for (const auto* parties : {&groupe.PartiesParRelation, &groupe.PartiesSpeciales})
        for (const auto& [relation, partie] : *parties) {
            if (partie <= 0) return false;
            ajouter(TypeGenreRessource::PartieDivision, std::uint32_t(partie));
        }
    return true;
}

bool TGenerateurSeancesCoursComplexe::Generer() {
    if (Precisions == nullptr) return false;
    const int base = NumeroBaseCourante();
    const std::uint32_t numero = Precisions->Cours;
    const TDomaine domaine = Precisions->Domaine;
    // Every session's resources are known before anything changes.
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
        if (relations != nullptr && !s.Relations.empty() && relations->LireArticle(s.Relations.front(), premiere)) {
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
    const auto ressourcesDe = [&](std::uint32_t cours, const std::function<void(TypeGenreRessource, std::uint32_t)>& f) {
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
    AnalyseSeancesCoursComplexe() = [](std::uint32_t Cours) {
        return std::uint32_t(TGenerateurSeancesCoursComplexe::AnalyserSeances(Cours));
    };
}
