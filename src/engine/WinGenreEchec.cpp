#include "engine/WinGenreEchec.h"

#include "core/Arithmetique.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/ContraintesDemiJournees.h"
#include "engine/WinAssouplissement.h"
#include "engine/WinCousi.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinOccupationRessource.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Weeks 1..55 of a set, as the search walks them.
constexpr std::uint64_t MotSemainesRecherche = ((std::uint64_t(1) << 56) - 1) & ~std::uint64_t(1);

template <class F> void PourChaqueSemaineRecherche(std::uint64_t Mot, F&& f) {
    Mot &= MotSemainesRecherche;
    while (Mot != 0) {
        const int s = std::countr_zero(Mot);
        Mot &= Mot - 1;
        f(s);
    }
}

TDomaine InterRecherche(const TDomaine& A, const TDomaine& B) {
    return DomaineDeMot(MotDomaine(A) & MotDomaine(B));
}

TDomaine FrequenceRecherche(int Frequence) {
    TDomaine d{};
    DomaineFrequence(InfosBaseCourante(), Frequence, d);
    return d;
}

bool OptionnellesPermises(TypeGenreRessource Genre) {
    const auto& permis = ServicesRaisonEchec().PlacementSurIndisponibilitesOptionnelles;
    return permis && permis(Genre);
}

// Test a: the weeks its calendar closes. Narrows Domaine to the open weeks when not closed.
bool SemainesCloturees(const TArticleCours& Article, TDomaine& Domaine) {
    const std::uint64_t w = MotDomaine(Domaine) & MotDomaine(Article.DomainePotentiel);
    if ((w & MotMasqueDomaine) == 0) return false;
    std::uint64_t fermees = 0;
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    if (const auto& exclues = SemainesExcluesDeCalendrier(); exclues && base != nullptr)
        fermees = MotDomaine(exclues(*base, RangDeCalendrier(Article.Calendrier)));
    const bool ferme = Article.Fractionnable ? (w & ~fermees & MotMasqueDomaine) == 0 : (w & fermees) != 0;
    if (ferme) return true;
    Domaine = DomaineDeMot(w & ~fermees);
    return false;
}

// Tests d, f, h (Mode 0 range, 1 inter-class, 2 half-board): true when a start place is possible.
bool PlagePossible(const TRecherchePlace& R, const TArticleCours& Article, const TDomaine& Semaines,
                   int Mode) {
    if (Article.Parente == TypeParenteCours::CoursPere && Mode != 0) return true;
    const TypeInfosBase& infos = InfosBaseCourante();
    std::vector<std::uint32_t> pauses;
    if (Mode == 1)
        for (int i = 0; i < 2; ++i)
            if (infos.InterClasse.Actif[i] != 0) pauses.push_back(infos.InterClasse.Place[i]);
    const TDomaine a = InterRecherche(Semaines, FrequenceRecherche(1));
    const TDomaine b = InterRecherche(Semaines, FrequenceRecherche(2));
    const TDomaine t = InterRecherche(Semaines, FrequenceRecherche(0));
    const std::uint32_t duree = Article.Duree;
    const auto sansPause = [&](std::uint32_t s) {
        for (const std::uint32_t p : pauses)
            if (s < p && p < s + duree) return false;
        return true;
    };
    const auto laisseDemiPension = [&](int jour, std::uint32_t s) {
        if (Mode != 2 || !JourDemiPension(infos, jour)) return true;
        return s > infos.DemiPension.FinMatinee || s + duree < infos.DemiPension.DebutApresMidi;
    };
    const bool hebdomadaire = Article.Periode == TypePeriodeCours::SemaineAB;
    for (int jour = 0; jour < int(R.NbJours); ++jour)
        for (std::uint32_t s = 0; s < R.NbPlacesJour; ++s) {
            const bool libre = hebdomadaire
                                   ? !R.EstPlaceMarquee(t, jour, s)
                                   : !R.EstPlaceMarquee(a, jour, s) || !R.EstPlaceMarquee(b, jour, s);
            if (libre && (Mode != 1 || sansPause(s)) && laisseDemiPension(jour, s)) return true;
        }
    if (!hebdomadaire || Article.Parente == TypeParenteCours::CoursPere)
        for (int jour = 0; jour < int(R.NbJours); ++jour)
            for (std::uint32_t s = 0; s < R.NbPlacesJour; ++s)
                if (!R.EstPlaceMarquee(b, jour, s) && (Mode != 1 || sansPause(s))) return true;
    return false;
}

// The kind whose optional-unavailability option applies to a resource: teachers and rooms have their
// own, every other kind goes with the classes.
TypeGenreRessource GenreOptionIndisponibilites(TypeGenreRessource Genre) {
    return Genre == TypeGenreRessource::Professeur || Genre == TypeGenreRessource::Salle
               ? Genre
               : TypeGenreRessource::Classe;
}

// Test c: a resource of the course with no room left on the course's weeks.
// The resources of the course met by the walk on Semaines (only classes and class parts when asked), with
// the weeks of each visit; collected first, since the tests below read other tables during the walk.
struct TRessourceVisiteeEchec {
    TypeGenreRessource Genre;
    std::uint32_t Ressource;
    TDomaine Semaines;
};
std::vector<TRessourceVisiteeEchec> RessourcesVisiteesEchec(std::uint32_t Cours, const TDomaine& Semaines,
                                                            bool ClassesSeulement) {
    std::vector<TRessourceVisiteeEchec> visites;
    ParcourirRessourcesDuCours(
        Cours,
        [&visites, ClassesSeulement](TVisiteRessourceDuCours& v) {
            if (!ClassesSeulement || v.GenreRessource == TypeGenreRessource::Classe ||
                v.GenreRessource == TypeGenreRessource::PartieDivision)
                visites.push_back({v.GenreRessource, v.Composante, v.DomaineVisite});
            return false;
        },
        nullptr, TOptionsParcoursRelations{}, Semaines);
    return visites;
}

bool RessourceSatureeSurDomaine(std::uint32_t Cours, const TDomaine& Semaines) {
    for (const TRessourceVisiteeEchec& v : RessourcesVisiteesEchec(Cours, Semaines, false)) {
        const TDomaine w = InterRecherche(Semaines, v.Semaines);
        if ((MotDomaine(w) & MotMasqueDomaine) == 0) continue;
        if (TauxOccupationRessource(v.Genre, v.Ressource,
                                    OptionnellesPermises(GenreOptionIndisponibilites(v.Genre)), w) >= 100)
            return true;
    }
    return false;
}

} // namespace

bool EstDomaineAnneeComplete(const TDomaine& Domaine) {
    const std::uint64_t annee = MotDomaine(DomainesDerives().DomaineAnneeScolaire) & MotMasqueDomaine;
    return annee != 0 && (annee & ~MotDomaine(Domaine)) == 0;
}

std::uint32_t TauxOccupationRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                      bool SurIndisponibilitesOptionnelles, const TDomaine& Domaine) {
    std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
    if (INetBaseTables* base = NetBaseNumero(NumeroBaseCourante()))
        w &= ~MotDomaine(SemainesFerieesDeBase(*base));
    const TypeInfosBase& infos = InfosBaseCourante();
    const int jours = int(std::min<std::uint32_t>(infos.JoursParSemaine, 7));
    const std::size_t places = std::min<std::size_t>(infos.PlacesParJour, 256);
    std::uint64_t disponibles = 0, occupees = 0;
    if (w != 0 && jours > 0 && places > 0) {
        const TOccupationRessource occupation(0, Ressource, Genre, DomaineDeMot(w));
        PourChaqueSemaineRecherche(w, [&](int s) {
            if (s > 52) return;
            for (int j = 0; j < jours; ++j) {
                const TypeOccupationJour& jour = occupation.Jour(s, j);
                TEnsemblePlacesJour exclues = jour.IndisponiblesDures;
                if (!SurIndisponibilitesOptionnelles) exclues |= jour.IndisponiblesSouples;
                for (std::size_t p = 0; p < places; ++p) {
                    if (exclues.test(p)) continue;
                    ++disponibles;
                    if (jour.Occupees.test(p)) ++occupees;
                }
            }
        });
    }
    if (disponibles == 0) return std::numeric_limits<std::uint32_t>::max();
    return std::uint32_t(100 * occupees / disponibles);
}

QString TexteRaisonEchec(std::uint8_t Raison) {
    static const char* const textes[] = {"Indéterminé",
                                         "DomaineCloturé",
                                         "PasDePlace",
                                         "PlageTropPetite",
                                         "TropCoursMM",
                                         "TropDuréeCoursMM",
                                         "PlageAvecInterclasse",
                                         "PasDePlaceAvecPlagesLibres",
                                         "PlageAvecDP",
                                         "AucuneSolution",
                                         "QuinzaineCoursFilsIncompatibleDomaine"};
    const std::uint8_t r = Raison & 0x7F;
    if (r < std::size(textes)) return QString::fromUtf8(textes[r]);
    return QStringLiteral("?");
}

TServicesRaisonEchec& ServicesRaisonEchec() {
    static TServicesRaisonEchec services;
    return services;
}

void EnregistrerRaisonEchec() {
    ServicesRaisonEchec().PlacementSurIndisponibilitesOptionnelles = [](TypeGenreRessource Genre) {
        const int element = Genre == TypeGenreRessource::Professeur ? 30
                            : Genre == TypeGenreRessource::Salle    ? 31
                                                                    : 29;
        return ((InfosBaseCourante().OptionsOptimisation >> element) & 1u) != 0;
    };
}

TRecherchePlace::TRecherchePlace(std::uint32_t NbPlacesJour, std::uint32_t Cours, const TDomaine& Domaine,
                                 std::uint32_t NbJours, bool SansIndisponibilites)
    : NbPlacesJour(NbPlacesJour), NbJours(std::min<std::uint32_t>(NbJours, 7)), Domaine(Domaine) {
    TArticleCours article{};
    const bool existe = Cours != 0 && TCours::LireArticle(Cours, article);
    if (existe) {
        this->Cours = Cours;
        this->Domaine = DomaineDeMot(MotDomaine(Domaine) & MotMasqueDomaine);
    }
    const std::uint32_t duree = existe ? std::max<std::uint32_t>(article.Duree, 1) : 1;
    PourChaqueSemaineRecherche(MotDomaine(this->Domaine), [&](int s) {
        for (int j = 0; j < int(this->NbJours); ++j)
            for (std::uint32_t p = NbPlacesJour >= duree ? NbPlacesJour - duree + 1 : 0; p < NbPlacesJour;
                 ++p)
                MarquerPlace(s, j, true, p);
    });
    if (!existe || SansIndisponibilites) return;
    if (article.Parente == TypeParenteCours::CoursPere) {
        TListeCours fils;
        TCours::ListeCoursFils(Cours, fils);
        for (const std::uint32_t f : fils) {
            TArticleCours a{};
            if (TCours::LireArticle(f, a))
                MarquerIndisponibilitesDuCours(f, a.Place, std::max<std::uint32_t>(a.Duree, 1));
        }
    } else {
        MarquerIndisponibilitesDuCours(Cours, 0, duree);
    }
}

void TRecherchePlace::MarquerIndisponibilitesDuCours(std::uint32_t Numero, std::uint32_t Decalage,
                                                     std::uint32_t Duree) {
    TNetDisponibilite* table = DisponibilitesBaseCourante();
    if (table == nullptr) return;
    const auto marquer = [&](bool souples, const TDomaine& semaines) {
        return [this, souples, semaines, Decalage, Duree](std::uint32_t, const TArticleDisponibilite& a) {
            const bool dure = a.GenreDisponibilite == TypeGenreDisponibilite::GD_IndisponibiliteDure;
            const bool souple = a.GenreDisponibilite == TypeGenreDisponibilite::GD_IndisponibiliteSouple;
            if (dure || (souple && souples))
                MarquerIndisponibilite(a.PlaceDebut, a.PlaceFin,
                                       InterRecherche(semaines, a.DomaineDisponibilite), Decalage, Duree);
            return false;
        };
    };
    struct TVisite {
        TypeGenreRessource Genre;
        std::uint32_t Ressource;
        TDomaine Semaines;
    };
    std::vector<TVisite> visites;
    ParcourirRessourcesDuCours(
        Numero,
        [&visites](TVisiteRessourceDuCours& v) {
            visites.push_back({v.GenreRessource, v.Composante, v.DomaineVisite});
            return false;
        },
        nullptr, TOptionsParcoursRelations{}, Domaine);
    for (const TVisite& v : visites) {
        const TDomaine semaines = InterRecherche(v.Semaines, Domaine);
        // A group stands for its components, whose kinds decide about the optional unavailabilities.
        const TypeGenreRessource genreOption = GenreOptionIndisponibilites(v.Genre);
        ParcourirDisponibilitesDeRessource(*table, v.Genre, v.Ressource, -1,
                                           v.Genre == TypeGenreRessource::Groupe, semaines, false,
                                           marquer(!OptionnellesPermises(genreOption), semaines));
    }
    ParcourirDisponibilitesDArticle(*table, TypeGenreArticleDispo::GA_Cours, Numero, -1, Domaine, false,
                                    marquer(false, Domaine));
}

void TRecherchePlace::MarquerIndisponibilite(std::uint32_t Debut, std::uint32_t Fin, const TDomaine& Semaines,
                                             std::uint32_t Decalage, std::uint32_t Duree) {
    if (NbPlacesJour == 0) return;
    const TDomaine w = InterRecherche(Semaines, Domaine);
    for (std::uint32_t u = Debut; u <= Fin; ++u) {
        const int jour = int(u / NbPlacesJour);
        const std::uint32_t b = u % NbPlacesJour;
        if (jour >= int(NbJours) || b < Decalage) continue;
        for (std::uint32_t i = 0; i < Duree && i <= b - Decalage; ++i)
            MarquerPlaceSurDomaine(w, jour, true, b - Decalage - i);
    }
}

void TRecherchePlace::MarquerPlace(int Semaine, int Jour, bool Marquer, std::uint32_t Place) {
    if (Semaine < 0 || Semaine >= int(places_.size()) || Jour < 0 || Jour >= 7 || Place >= NbPlacesJour ||
        Place > 255)
        return;
    std::bitset<256>& jour = places_[std::size_t(Semaine)][std::size_t(Jour)];
    jour.set(Place, Marquer);
    const bool complet = jour.count() >= std::min<std::uint32_t>(NbPlacesJour, 256);
    std::uint8_t& complets = joursComplets_[std::size_t(Semaine)];
    complets = complet ? std::uint8_t(complets | (1u << Jour)) : std::uint8_t(complets & ~(1u << Jour));
}

void TRecherchePlace::MarquerPlaceSurDomaine(const TDomaine& D, int Jour, bool Marquer, std::uint32_t Place) {
    PourChaqueSemaineRecherche(MotDomaine(D) & MotDomaine(Domaine) & MotMasqueDomaine,
                               [&](int s) { MarquerPlace(s, Jour, Marquer, Place); });
}

bool TRecherchePlace::EstPlaceMarquee(const TDomaine& D, int Jour, std::uint32_t Place) const {
    if (Jour < 0 || Jour >= 7 || Place > 255) return false;
    bool marquee = false;
    PourChaqueSemaineRecherche(MotDomaine(D), [&](int s) {
        if (places_[std::size_t(s)][std::size_t(Jour)].test(Place)) marquee = true;
    });
    return marquee;
}

std::uint8_t TRecherchePlace::JoursComplets(int Semaine) const {
    return Semaine >= 0 && Semaine < int(joursComplets_.size()) ? joursComplets_[std::size_t(Semaine)] : 0;
}

// ---- Test e: same-subject limits ----

namespace genreechecmatieres {

// Whether the relaxations are in force for the search of reasons.
bool AssouplissementsEnVigueur() {
    const TGestionViolationsBase* v = G_Violations();
    const TJeuDAssouplissements* jeu = G_Assouplissements();
    return ModeCalcul() != 3 && v != nullptr && v->EstActif() && jeu != nullptr && jeu->AssouplissementActif;
}

// The rule's MaxHeures for the class and the subject with itself; 0 when the rule is absent or sets none.
std::uint32_t MaxHeuresRegle(TNetContrainteMatiereClasse& Regles, std::uint32_t Classe, std::uint32_t Matiere,
                             TypeIncompatibiliteMatiereClasse Genre) {
    const std::uint32_t n = Regles.NumeroContrainte(Classe, Matiere, Matiere, Genre);
    return n != 0 ? Regles.Article(n).MaxHeures : 0;
}

// Per week and day, the places already taken by the subject on the resource: the placed ordinary courses
// naming the resource (for a class part, its class too) with that subject, the tested course left out.
using TPlacesMatiere = std::array<std::array<std::bitset<256>, 7>, 53>;
void PlacesDeMatiere(std::uint32_t Teste, TypeGenreRessource Genre, std::uint32_t Ressource,
                     std::uint32_t Matiere, const TDomaine& Semaines, TPlacesMatiere& Places) {
    const std::uint32_t ppj = std::max<std::uint32_t>(InfosBaseCourante().PlacesParJour, 1);
    const std::uint32_t nonPlace = NONPLACE(NumeroBaseCourante());
    std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources{{Genre, Ressource}};
    if (Genre == TypeGenreRessource::PartieDivision)
        if (const std::uint32_t classe = ClasseDePartieDeClasse(Ressource); classe != 0)
            ressources.emplace_back(TypeGenreRessource::Classe, classe);
    TNetRelationCoursRessource* liens = RelationsCoursRessourceBaseCourante();
    if (liens == nullptr) return;
    for (const auto& [genre, ressource] : ressources) {
        TCardinalDynArray relations;
        ListeRelationsDeRessourceSurDomaine(genre, ressource, Semaines, relations);
        for (const std::uint32_t n : relations) {
            TArticleRelationCoursRessource r{};
            TArticleCours k{};
            if (!liens->LireArticle(n, r) || !TCours::LireArticle(r.Cours, k)) continue;
            if (r.Cours == Teste || k.CoursPere == Teste ||
                k.StatutCours != TypeStatutCours::EnseignementNormal ||
                k.Parente == TypeParenteCours::CoursPere ||
                (k.Etat != TypeEtatCours::Pose && k.Etat != TypeEtatCours::Impose))
                continue;
            std::uint64_t debut = k.Place;
            if (k.Parente == TypeParenteCours::CoursFils) {
                TArticleCours pere{};
                if (!TCours::LireArticle(k.CoursPere, pere)) continue;
                debut += pere.Place;
            }
            if (debut >= nonPlace) continue;
            const std::vector<std::uint32_t> matieres =
                MatieresDuCoursPourRessource(r.Cours, genre, ressource, true);
            if (std::find(matieres.begin(), matieres.end(), Matiere) == matieres.end()) continue;
            const std::uint64_t w =
                MotDomaine(Semaines) & MotDomaine(k.DomaineCours) & MotDomaine(r.DomaineRelation);
            const std::uint32_t jour = std::uint32_t(debut / ppj);
            if (jour >= 7) continue;
            PourChaqueSemaineRecherche(w & MotMasqueDomaine, [&](int s) {
                for (std::uint32_t p = std::uint32_t(debut % ppj); p < debut % ppj + k.Duree && p < 256; ++p)
                    Places[std::size_t(s)][jour].set(p);
            });
        }
    }
}

} // namespace genreechecmatieres

// Test e for one course (a session of a parent, or the course itself): reason 4 when a subject allowed
// once a day is already on every open day, 5 when no open day leaves room for the course under the
// subject's daily maximum; for a weekly course on some week, for a fortnightly one on every week.
static std::uint8_t RaisonMatieres(const TRecherchePlace& Recherche, std::uint32_t Cours,
                                   const TDomaine& Semaines) {
    namespace gm = genreechecmatieres;
    TArticleCours a{};
    TNetContrainteMatiereClasse* regles = ContraintesMatiereClasseBaseCourante();
    // A relaxation of the subject rules may let the course through: no reason is drawn then.
    if (!TCours::LireArticle(Cours, a) || regles == nullptr || gm::AssouplissementsEnVigueur())
        return RaisonIndeterminee;
    const bool hebdomadaire = a.Periode == TypePeriodeCours::SemaineAB;
    for (const TRessourceVisiteeEchec& v : RessourcesVisiteesEchec(Cours, Semaines, true)) {
        const TDomaine w = DomaineDeMot(MotDomaine(v.Semaines) & MotDomaine(Semaines) & MotMasqueDomaine);
        if ((MotDomaine(w) & MotMasqueDomaine) == 0) continue;
        const std::uint32_t classe =
            v.Genre == TypeGenreRessource::Classe ? v.Ressource : ClasseDePartieDeClasse(v.Ressource);
        for (const std::uint32_t m : MatieresDuCoursPourRessource(Cours, v.Genre, v.Ressource, true)) {
            if (m == 0) continue;
            std::uint32_t maximum = gm::MaxHeuresRegle(*regles, classe, m, IncompatibiliteMaxHJournee);
            if (const std::uint32_t demi =
                    gm::MaxHeuresRegle(*regles, classe, m, IncompatibiliteMaxHDemiJournee);
                demi != 0 && (maximum == 0 || 2 * demi < maximum))
                maximum = 2 * demi;
            const bool uneFois = regles->NumeroContrainte(classe, m, m, IncompatibiliteMemeJournee) != 0;
            if (maximum == 0 && !uneFois) continue;
            auto places = std::make_unique<gm::TPlacesMatiere>();
            gm::PlacesDeMatiere(Cours, v.Genre, v.Ressource, m, w, *places);
            int semainesBloquees = 0, semaines = 0;
            PourChaqueSemaineRecherche(MotDomaine(w), [&](int s) {
                ++semaines;
                const std::uint8_t complets = Recherche.JoursComplets(s);
                bool place = false;
                for (std::uint32_t j = 0; j < Recherche.NbJours && j < 7 && !place; ++j) {
                    if ((complets >> j) & 1u) continue;
                    const std::size_t pris = (*places)[std::size_t(s)][j].count();
                    place = maximum != 0 ? pris + a.Duree <= maximum : pris == 0;
                }
                if (!place) ++semainesBloquees;
            });
            if (semainesBloquees != 0 && (hebdomadaire || semainesBloquees == semaines))
                return maximum != 0 ? RaisonTropDureeCoursMM : RaisonTropCoursMM;
        }
    }
    return RaisonIndeterminee;
}

// Test e for the course, or for each session of a parent.
static std::uint8_t RaisonMatieresCoursOuSeances(const TRecherchePlace& Recherche, std::uint32_t Cours,
                                                 const TArticleCours& Article, const TDomaine& Semaines) {
    if (Article.Parente != TypeParenteCours::CoursPere) return RaisonMatieres(Recherche, Cours, Semaines);
    TListeCours seances;
    TCours::ListeCoursFils(Cours, seances);
    for (const std::uint32_t s : seances)
        if (const std::uint8_t r = RaisonMatieres(Recherche, s, Semaines); r != 0) return r;
    return RaisonIndeterminee;
}

TDomaine DomaineQuinzaineIncompatible(std::uint32_t Cours, const TDomaine& Domaine) {
    TArticleCours article{};
    if (!TCours::LireArticle(Cours, article) || article.Parente != TypeParenteCours::CoursPere ||
        article.Periode != TypePeriodeCours::SemaineAB)
        return {};
    TListeCours fils;
    TCours::ListeCoursFils(Cours, fils);
    if (fils.empty()) return {};
    const std::uint64_t a = MotDomaine(FrequenceRecherche(1)), b = MotDomaine(FrequenceRecherche(2));
    std::uint64_t tenues = 0;
    for (const std::uint32_t f : fils) {
        TArticleCours s{};
        if (!TCours::LireArticle(f, s)) continue;
        // Volatile sessions take whichever fortnight their layout gives them.
        const TypePeriodeCours periode =
            article.CoursFilsVolatiles &&
                    (s.Periode == TypePeriodeCours::SemaineA || s.Periode == TypePeriodeCours::SemaineB)
                ? TypePeriodeCours::SemaineQ
                : s.Periode;
        switch (periode) {
        case TypePeriodeCours::SemaineA:
            tenues |= a;
            break;
        case TypePeriodeCours::SemaineB:
            tenues |= b;
            break;
        case TypePeriodeCours::SemaineQ:
            tenues |= a | b;
            break;
        default:
            tenues = ~std::uint64_t(0);
            break;
        }
    }
    return DomaineDeMot(MotDomaine(Domaine) & MotDomaine(article.DomainePotentiel) & ~tenues &
                        MotMasqueDomaine);
}

// ---- Test g: guaranteed free days of teachers ----

namespace genreechecplageslibres {

constexpr int NbSegments = 3; // morning, midday, afternoon

// The free places of one segment of each day of a week; a removed segment is -1.
using TComptesSemaine = std::array<std::array<int, NbSegments>, 7>;

int SommeJour(const std::array<int, NbSegments>& j) {
    int somme = 0;
    for (const int n : j)
        somme += std::max(n, 0);
    return somme;
}

// Takes the guaranteed free days (the whole day with the fewest free places) then the free half-days (the
// morning or afternoon with the fewest; the lower day, then the morning, on equal counts) out of the week.
void RetirerPlagesLibres(TComptesSemaine& Comptes, int NbJours, int Jours, int DemiJours) {
    for (int k = 0; k < Jours; ++k) {
        int meilleur = -1;
        for (int j = 0; j < NbJours; ++j)
            if (Comptes[std::size_t(j)][0] >= 0 &&
                (meilleur < 0 ||
                 SommeJour(Comptes[std::size_t(j)]) < SommeJour(Comptes[std::size_t(meilleur)])))
                meilleur = j;
        if (meilleur < 0) return;
        Comptes[std::size_t(meilleur)].fill(-1);
    }
    for (int k = 0; k < DemiJours; ++k) {
        int jour = -1, segment = -1;
        for (int j = 0; j < NbJours; ++j)
            for (const int s : {SegmentMatin, SegmentApresMidi}) {
                const int n = Comptes[std::size_t(j)][std::size_t(s)];
                if (n >= 0 && (jour < 0 || n < Comptes[std::size_t(jour)][std::size_t(segment)]))
                    jour = j, segment = s;
            }
        if (jour < 0) return;
        Comptes[std::size_t(jour)][std::size_t(segment)] = -1;
    }
}

// The value of the free-ranges relaxation that applies to a teacher on the weeks, when in force.
int ValeurAssouplissementPlagesLibres(const TDomaine& Semaines) {
    if (!genreechecmatieres::AssouplissementsEnVigueur()) return 0;
    const TAssouplissement* a = G_Assouplissements()->Chercher(
        DiagPlageHoraireGarantie, std::uint8_t(TypeGenreRessource::Professeur), Semaines);
    if (a == nullptr || !a->Actif) return 0;
    TypeParametresAssouplissement parametres{};
    a->EcrireParametres(parametres);
    return std::int8_t(parametres[0]);
}

// Reason 7 for one teacher of a course (or session) of Duree places.
//
// Each week, the teacher's free places (no course, no hard unavailability, no optional one unless the
// base allows placing on them) are counted per day in the morning (before the half-board window), the
// midday (inside it) and the afternoon (after it); a segment on one of the base's free half-days brings
// nothing (the midday needs both half-days open). A segment in which the teacher is already free, every
// place of it closed to a course, brings nothing either, as its count says. It is not read as a segment
// without any course: those are the very places a course may take, and leaving them out would refuse
// every course of a teacher who has more free time than guaranteed. On a half-board day the midday keeps
// room for the shortest active lunch service. The guaranteed free days and half-days are then taken out
// where they cost fewest places, which never counts fewer places than the teacher really keeps, so the
// reason is given only when the course cannot fit.
bool ManquePlacesProfesseur(std::uint32_t Professeur, const TDomaine& Semaines, TypePeriodeCours Periode,
                            std::uint32_t Duree) {
    TypeLimitesDemiJournees limites{};
    if (!LireLimitesDemiJournees(TypeGenreRessource::Professeur, Professeur, limites)) return false;
    const int relache = ValeurAssouplissementPlagesLibres(Semaines);
    const int jours = std::max(int(std::min<std::uint32_t>(limites.JoursLibresGarantis, 127)) - relache, 0);
    const int demiJours = int(std::min<std::uint32_t>(limites.DemiJoursLibresGarantis, 127)) +
                          2 * int(std::min<std::uint32_t>(limites.JoursLibresGarantis, 127)) - relache;
    if (demiJours < 1) return false;
    const TypeInfosBase& infos = InfosBaseCourante();
    const int nbJours = int(std::min<std::uint32_t>(infos.JoursParSemaine, 7));
    const std::uint32_t places = std::min<std::uint32_t>(infos.PlacesParJour, 256);
    const std::uint32_t finMatin = std::min(infos.DemiPension.FinMatinee, places);
    const std::uint32_t debutApresMidi = std::clamp(infos.DemiPension.DebutApresMidi, finMatin, places);
    int reserveMidi = -1; // the places a course may take from the midday of a half-board day
    if (infos.DemiPension.Active != 0) {
        std::uint32_t service = 0;
        bool un = false;
        for (const TypeServiceDemiPension& s : infos.DemiPension.Services)
            if (s.Actif != 0 && s.Fin > s.Debut && (!un || s.Fin - s.Debut < service))
                service = s.Fin - s.Debut, un = true;
        if (un)
            reserveMidi = int(debutApresMidi - finMatin) - int(std::min(service, debutApresMidi - finMatin));
    }
    const bool optionnelles = OptionnellesPermises(TypeGenreRessource::Professeur);
    const TOccupationRessource occupation(0, Professeur, TypeGenreRessource::Professeur, Semaines);
    std::int32_t minimumA = TMethodesMathematique::PlusInfini, minimumB = minimumA;
    const std::uint64_t a = MotDomaine(FrequenceRecherche(1)), b = MotDomaine(FrequenceRecherche(2));
    PourChaqueSemaineRecherche(MotDomaine(Semaines), [&](int s) {
        if (s > 52) return;
        TComptesSemaine comptes{};
        for (int j = 0; j < nbJours; ++j) {
            const TypeOccupationJour& jour = occupation.Jour(s, j);
            TEnsemblePlacesJour fermees = jour.Occupees | jour.IndisponiblesDures;
            if (!optionnelles) fermees |= jour.IndisponiblesSouples;
            const auto libres = [&](std::uint32_t debut, std::uint32_t fin) {
                int n = 0;
                for (std::uint32_t p = debut; p < fin; ++p)
                    if (!fermees.test(p)) ++n;
                return n;
            };
            const bool matin = !DemiJourLibre(infos, 0, j), apresMidi = !DemiJourLibre(infos, 1, j);
            auto& c = comptes[std::size_t(j)];
            c[SegmentMatin] = matin ? libres(0, finMatin) : 0;
            c[SegmentMidi] = matin && apresMidi ? libres(finMatin, debutApresMidi) : 0;
            if (reserveMidi >= 0 && JourDemiPension(infos, j))
                c[SegmentMidi] = std::min(c[SegmentMidi], reserveMidi);
            c[SegmentApresMidi] = apresMidi ? libres(debutApresMidi, places) : 0;
        }
        RetirerPlagesLibres(comptes, nbJours, jours, demiJours - 2 * jours);
        std::int32_t total = 0;
        for (int j = 0; j < nbJours; ++j)
            total += SommeJour(comptes[std::size_t(j)]);
        if ((a >> s) & 1u) minimumA = std::min(minimumA, total);
        if ((b >> s) & 1u) minimumB = std::min(minimumB, total);
    });
    std::int32_t disponibles = minimumA;
    TMethodesMathematique::AjouterBorne(disponibles, minimumB);
    const std::int64_t requises = std::int64_t(Duree) * (Periode == TypePeriodeCours::SemaineAB ? 2 : 1);
    return disponibles < requises;
}

} // namespace genreechecplageslibres

// Test g for the course, or for each session of a parent.
static bool ManquePlacesAvecPlagesLibres(std::uint32_t Cours, const TArticleCours& Article,
                                         const TDomaine& Semaines) {
    std::vector<std::uint32_t> cours{Cours};
    if (Article.Parente == TypeParenteCours::CoursPere) {
        TListeCours seances;
        TCours::ListeCoursFils(Cours, seances);
        cours.assign(seances.begin(), seances.end());
    }
    for (const std::uint32_t c : cours) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a)) continue;
        for (const TRessourceVisiteeEchec& v : RessourcesVisiteesEchec(c, Semaines, false)) {
            if (v.Genre != TypeGenreRessource::Professeur) continue;
            const TDomaine w = InterRecherche(Semaines, v.Semaines);
            if ((MotDomaine(w) & MotMasqueDomaine) == 0) continue;
            if (genreechecplageslibres::ManquePlacesProfesseur(v.Ressource, w, a.Periode,
                                                               std::max<std::uint32_t>(a.Duree, 1)))
                return true;
        }
    }
    return false;
}

bool ChercherRaisonSurDomaine(std::uint32_t Cours, TDomaine& Domaine, std::uint8_t& Raison) {
    Raison = RaisonIndeterminee;
    TArticleCours article{};
    if ((MotDomaine(Domaine) & MotMasqueDomaine) == 0 || !TCours::LireArticle(Cours, article)) return false;
    TDomaine semaines = DomaineDeMot(MotDomaine(Domaine) & MotMasqueDomaine);
    const TypeInfosBase& infos = InfosBaseCourante();
    const TRecherchePlace recherche(infos.PlacesParJour, Cours, semaines, infos.JoursParSemaine, false);
    if (SemainesCloturees(article, semaines))
        Raison = RaisonDomaineCloture;
    else if ((MotDomaine(DomaineQuinzaineIncompatible(Cours, semaines)) & MotMasqueDomaine) != 0)
        Raison = RaisonQuinzaineCoursFilsIncompatibleDomaine;
    else if (RessourceSatureeSurDomaine(Cours, semaines))
        Raison = RaisonPasDePlace;
    else if (!PlagePossible(recherche, article, semaines, 0))
        Raison = RaisonPlageTropPetite;
    else if (const std::uint8_t r = RaisonMatieresCoursOuSeances(recherche, Cours, article, semaines); r != 0)
        Raison = r;
    else if (article.AvecInterClasse && !PlagePossible(recherche, article, semaines, 1))
        Raison = RaisonPlageAvecInterclasse;
    else if (ManquePlacesAvecPlagesLibres(Cours, article, semaines))
        Raison = RaisonPasDePlaceAvecPlagesLibres;
    else if (infos.DemiPension.Active != 0 && !PlagePossible(recherche, article, semaines, 2))
        Raison = RaisonPlageAvecDP;
    if (Raison != RaisonIndeterminee) return false;
    Domaine = semaines;
    return true;
}

bool DeterminerRaisonEchec(std::uint32_t Cours, TDomaine& Domaine) {
    TArticleCours article{};
    if (!TCours::LireArticle(Cours, article)) return false;
    std::uint8_t raison = RaisonIndeterminee;
    bool essayer = false;
    TNetPeriode* periodes = PeriodesBaseCourante();
    if ((MotDomaine(Domaine) & MotMasqueDomaine) == 0) {
        raison = RaisonDomaineCloture, essayer = true;
    } else if (article.Fractionnable && EstDomaineAnneeComplete(Domaine) && periodes != nullptr &&
               periodes->Handle() != nullptr) {
        // A course that can be split may go on one period only: the first period that leaves it a
        // chance gives the weeks to try.
        for (const std::uint32_t p : periodes->Handle()->XiListerNumeros(0)) {
            TDomaine semaines = periodes->DomaineDePeriode(p);
            if (ChercherRaisonSurDomaine(Cours, semaines, raison)) {
                Domaine = semaines;
                essayer = true;
                break;
            }
        }
    } else {
        essayer = ChercherRaisonSurDomaine(Cours, Domaine, raison);
    }
    if (essayer && raison == RaisonIndeterminee && article.Etat != TypeEtatCours::EnEchec)
        raison = RaisonAEssayer;
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(NumeroBaseCourante());
    std::vector<std::uint32_t> cours{Cours};
    if (raison == RaisonAEssayer && article.Parente == TypeParenteCours::CoursPere) {
        TListeCours fils;
        TCours::ListeCoursFils(Cours, fils);
        cours.insert(cours.end(), fils.begin(), fils.end());
    }
    for (const std::uint32_t c : cours) {
        TArticleCours a{};
        if (!TCours::LireArticle(c, a)) continue;
        a.Etat = raison == RaisonAEssayer ? TypeEtatCours::APoser : TypeEtatCours::EnEchec;
        a.RaisonEchec = raison == RaisonAEssayer ? 0 : raison;
        // A reason that cannot be written must not let the course be tried as if it had been.
        if (EstEchec(ModifierCoursAcces(acces, c, a))) return false;
    }
    return essayer;
}
