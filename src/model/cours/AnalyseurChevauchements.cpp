#include "model/cours/AnalyseurChevauchements.h"

#include "database/BasesOuvertes.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/OrdresRessourcesCours.h"
#include "model/cours/SemainesCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/GenantsParPlace.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <climits>

namespace {

std::uint64_t MotAnalyse(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

// The base's week set of a periodicity (weeks A, weeks B, every week). A base that has no frequency week
// sets at all (its every-week set empty) has no A/B weeks either: every periodicity then stands for every
// week, as its holiday weeks are none.
std::uint64_t SemainesDePeriodeAnalyse(TypePeriodeCours periode) {
    const TypeInfosBase& infos = InfosGrille();
    if (MotAnalyse(infos.DomainesFrequences[0]) == 0) return MotMasqueDomaine;
    return MotAnalyse(infos.DomainesFrequences[FrequenceDePeriodeCours(std::uint8_t(periode))]);
}

// The state that counts for a course: a child's is its parent's.
TypeEtatCours EtatEffectifAnalyse(const TArticleCours& a) {
    if (a.Parente != TypeParenteCours::CoursFils || a.CoursPere == 0) return a.Etat;
    TArticleCours pere;
    return TCours::LireArticle(a.CoursPere, pere) ? pere.Etat : a.Etat;
}

bool EstStatutSpecialAnalyse(TypeStatutCours s) {
    return s == TypeStatutCours::EnseignementRemplacement || s == TypeStatutCours::EnseignementAnnule ||
           s == TypeStatutCours::EnseignementPermanence;
}

// The location leaves the grid or its first and last places fall in different days.
bool EmplacementHorsGrilleAnalyse(const TPlaceEtDuree& e) {
    const TypeInfosBase& infos = InfosGrille();
    const std::uint64_t duree = std::uint64_t(std::max<std::int32_t>(e.Duree, 1));
    if (std::uint64_t(e.Place) + duree > NONPLACE()) return true;
    const std::uint32_t parJour = infos.PlacesParJour;
    if (parJour == 0) return false;
    return e.Place / parJour != (e.Place + std::uint32_t(duree) - 1) / parJour;
}

// The weeks outside Semaines that the A/B structure of an A/B parent's children ties to them: the
// partner weeks of the kept weeks, among the parent's weeks. Empty for any other course.
std::uint64_t SemainesLieesParPereAnalyse(const TArticleCours& fils, const TDomaine& semaines) {
    if (fils.Parente != TypeParenteCours::CoursFils || fils.CoursPere == 0) return 0;
    TArticleCours pere;
    if (!TCours::LireArticle(fils.CoursPere, pere) || pere.Periode != TypePeriodeCours::SemaineAB) return 0;
    const std::uint64_t gardees = MotAnalyse(semaines);
    const auto& associee = DomainesDerives().Paires.SemaineAssociee;
    std::uint64_t liees = 0;
    for (int w = 1; w <= 52; ++w) {
        if ((gardees >> w & 1u) == 0) continue;
        const std::uint32_t p = associee[std::size_t(w)];
        if (p >= 1 && p <= 52) liees |= std::uint64_t(1) << p;
    }
    return liees & ~gardees & MotAnalyse(pere.DomainePotentiel);
}

// The resources whose occupation a resource shares: the resource itself, and by kind a class's groups
// and parts (with the groups of the parts), a part's class, groups and related parts (with the class's
// groups), a group's components (with theirs), the whole room-group structure of a room.
void AjouterLieesAnalyse(TypeGenreRessource genre, std::uint32_t numero,
                         std::set<std::pair<std::uint8_t, std::uint32_t>>& liees) {
    using G = TypeGenreRessource;
    TGenreRessourceEtNumeroDynArray liste;
    const auto unir = [&](G g, std::uint32_t n, bool composantes, bool classe, bool groupes, bool salles) {
        ListerRessourcesLiees(g, n, composantes, classe, groupes, salles, liste);
        for (const TGenreRessourceEtNumero& r : liste)
            liees.emplace(r.Genre, r.Numero);
    };
    const auto classe = [&](std::uint32_t c) {
        unir(G::Classe, c, true, false, true, false);
        TGenreRessourceEtNumeroDynArray parties;
        ListerRessourcesLiees(G::Classe, c, true, false, false, false, parties);
        for (const TGenreRessourceEtNumero& p : parties)
            if (G(p.Genre) == G::PartieDivision) unir(G::PartieDivision, p.Numero, false, false, true, false);
    };
    const auto partie = [&](std::uint32_t p) {
        unir(G::PartieDivision, p, true, true, true, false);
        if (IRelationsRessources* r = RelationsRessources())
            if (const std::uint32_t c = r->ClasseDePartie(p); c != 0) unir(G::Classe, c, false, false, true, false);
    };
    switch (genre) {
    case G::Professeur:
        liees.emplace(std::uint8_t(genre), numero);
        break;
    case G::Salle:
        liees.emplace(std::uint8_t(genre), numero);
        unir(G::Salle, numero, false, false, false, true);
        break;
    case G::Classe:
        classe(numero);
        break;
    case G::PartieDivision:
        partie(numero);
        break;
    case G::Groupe: {
        liees.emplace(std::uint8_t(genre), numero);
        TGenreRessourceEtNumeroDynArray composantes;
        ListerRessourcesLiees(G::Groupe, numero, true, false, false, false, composantes);
        for (const TGenreRessourceEtNumero& c : composantes) {
            if (G(c.Genre) == G::Classe) classe(c.Numero);
            if (G(c.Genre) == G::PartieDivision) partie(c.Numero);
        }
        break;
    }
    }
}

} // namespace

TServicesAnalyseurSuperposition& ServicesAnalyseurSuperposition() {
    static TServicesAnalyseurSuperposition services;
    return services;
}

// ---- The search of the courses sharing a resource ----

bool ParcourirCoursCousins(const TSubstitutionRessources* Substitution, std::uint32_t Cours,
                           const TDomaine& Semaines, const TDomaine& SemainesNouvelles,
                           const std::function<bool(const TCoursCousin&)>& Traitement) {
    const std::uint64_t cherchees = MotAnalyse(Semaines);
    if (cherchees == 0) return false;
    const std::uint64_t nouvelles = MotAnalyse(SemainesNouvelles);
    // The tied resources, each with the weeks on which the course holds what ties it.
    std::map<std::pair<std::uint8_t, std::uint32_t>, std::uint64_t> parRessource;
    std::set<std::pair<std::uint8_t, std::uint32_t>> liees;
    ParcourirRessourcesDuCoursSubstitueTous(Substitution, Cours, MasqueDomaine, [&](const TRessourceSubstituee& r) {
        const std::uint64_t semaines = (MotAnalyse(r.Semaines) | nouvelles) & cherchees;
        if (semaines == 0) return false;
        liees.clear();
        AjouterLieesAnalyse(r.Genre, r.Ressource, liees);
        for (const auto& l : liees)
            parRessource[l] |= semaines;
        return false;
    });
    for (const auto& entree : parRessource) {
        const TypeGenreRessource genre = TypeGenreRessource(entree.first.first);
        const std::uint32_t numero = entree.first.second;
        const std::uint64_t s = entree.second;
        const bool arret = ParcourirCoursDeRessourceSubstitue(
            Substitution, genre, numero, [&](const TRessourceSubstituee& x) {
                const std::uint64_t w = MotAnalyse(x.Semaines) & s;
                if (w == 0) return false;
                return Traitement({x.Cours, genre, numero, x.Relation, DomaineDeMot(w)});
            });
        if (arret) return true;
    }
    return false;
}

// ---- Reasons ----

std::uint8_t RaisonsCoursEnConflit(const TArticleCours& a, std::uint32_t Numero, const TDomaine& Semaines) {
    std::uint8_t r = RaisonConflit;
    if (EtatEffectifAnalyse(a) == TypeEtatCours::Impose) r |= RaisonCoursImpose;
    const TDomainesDerives& derives = DomainesDerives();
    const std::size_t k = PositionDeCalendrier(a.Calendrier);
    const std::uint64_t clos = k < derives.DomainesClotures.size() ? MotAnalyse(derives.DomainesClotures[k]) : 0;
    const std::uint64_t w = MotAnalyse(Semaines);
    if ((w & clos) != 0 || (!a.Fractionnable && (MotAnalyse(a.DomaineCours) & clos) != 0))
        r |= RaisonSemainesCloturees;
    (void)Numero;
    if (SemainesLieesParPereAnalyse(a, DomaineDeMot(MotAnalyse(a.DomainePotentiel) & ~w)) != 0)
        r |= RaisonCoursFilsLie;
    return r;
}

// ---- TInfoOccurrences ----

TInfoOccurrences::TInfoOccurrences(const TPlaceEtDuree& Emplacement)
    : emplacement_(Emplacement), vecteurs_(std::max<std::int32_t>(Emplacement.Duree, 1)) {}

void TInfoOccurrences::AjouterCours(const TArticleCours& Article, std::uint32_t Numero, std::uint32_t Place,
                                    const TDomaine& Domaine) {
    Raisons |= RaisonsCoursEnConflit(Article, Numero, Domaine);
    const std::int64_t debut = std::max<std::int64_t>(Place, emplacement_.Place);
    const std::int64_t fin = std::min<std::int64_t>(std::int64_t(Place) + Article.Duree,
                                                    std::int64_t(emplacement_.Place) + vecteurs_.Nombre());
    const TDomaine d = DomaineDeMot(MotAnalyse(Domaine));
    for (std::int64_t p = debut; p < fin; ++p)
        vecteurs_.Vecteur(int(p - emplacement_.Place)).Ajouter(d, 1);
}

void TInfoOccurrences::Ajouter(const TInfoOccurrences& Autre) {
    vecteurs_.AjouterListe(Autre.vecteurs_);
    Raisons |= Autre.Raisons;
}

void TInfoOccurrences::Vider() {
    vecteurs_.RAZ();
    Raisons = 0;
}

void TInfoOccurrences::SemainesSaturees(std::int32_t Capacite, TDomaine& Semaines) const {
    std::uint64_t r = 0;
    for (int i = 0; i < vecteurs_.Nombre(); ++i) {
        TDomaine d{};
        vecteurs_.Vecteur(i).SemainesAuDessusDe(Capacite, d);
        r |= MotDomaine(d);
    }
    Semaines = DomaineDeMot(r & MotMasqueDomaine);
}

void TInfoOccurrences::SemainesAuDela(const TInfoOccurrences& Reste, TDomaine& Semaines) const {
    std::uint64_t r = 0;
    for (int i = 0; i < vecteurs_.Nombre() && i < Reste.vecteurs_.Nombre(); ++i) {
        TDomaine d{};
        vecteurs_.Vecteur(i).SemainesAuDessusDeVecteur(Reste.vecteurs_.Vecteur(i), d);
        r |= MotDomaine(d);
    }
    Semaines = DomaineDeMot(r & MotMasqueDomaine);
}

// ---- TAnalyseurSuperposition ----

TAnalyseurSuperposition::TAnalyseurSuperposition(std::uint8_t Options) : options_(Options) {}

void TAnalyseurSuperposition::Vider() {
    coursEnConflit_.clear();
    semainesModifiees_.clear();
    occupationsSalles_.clear();
    chaines_.clear();
    occurrences_.clear();
    resultat_ = 0;
}

void TAnalyseurSuperposition::ListerCoursEnConflit(std::vector<std::uint32_t>& Liste) const {
    Liste.assign(coursEnConflit_.begin(), coursEnConflit_.end());
}

const std::vector<std::uint32_t>& TAnalyseurSuperposition::ChaineSalle(std::uint32_t Salle) {
    auto it = chaines_.find(Salle);
    if (it != chaines_.end()) return it->second;
    std::vector<std::uint32_t> chaine{Salle};
    if (TNetRelationSalles* r = TableDeSlot(HandlesRelationSalles, NumeroBaseCourante())) chaine = r->GroupesDeSalle(Salle, true);
    return chaines_.emplace(Salle, std::move(chaine)).first->second;
}

std::int32_t TAnalyseurSuperposition::OccurrencesSalle(std::uint32_t Salle) {
    auto it = occurrences_.find(Salle);
    if (it == occurrences_.end())
        it = occurrences_.emplace(Salle, NombreDOccurencesDeRessource(TypeGenreRessource::Salle, Salle)).first;
    return it->second;
}

std::uint16_t TAnalyseurSuperposition::Analyser(std::uint32_t Cours, const TPlaceEtDuree& Emplacement,
                                                std::uint16_t Masque) {
    Vider();
    masque_ = Masque;
    TPlaceEtDuree e = Emplacement;
    e.Domaine = DomaineDeMot(MotAnalyse(e.Domaine) & SemainesDePeriodeAnalyse(e.Periode));
    std::uint16_t resultat = 0;
    if (EmplacementHorsGrilleAnalyse(e)) {
        resultat |= RaisonHorsGrille;
        if ((Masque & RaisonHorsGrille) != 0) return resultat_ = resultat;
    }
    TArticleCours a;
    const bool existe = TCours::LireArticle(Cours, a);
    statutCours_ = existe ? a.StatutCours : TypeStatutCours::EnseignementNormal;
    const auto commeSimple = [&] {
        pereAnalyse_ = 0;
        placePere_ = NONPLACE();
        return AnalyserCours(Cours, e);
    };
    if (!existe || a.Parente == TypeParenteCours::CoursSimple) {
        resultat |= commeSimple();
    } else if (a.Parente == TypeParenteCours::CoursPere) {
        resultat |= AnalyserCoursPere(Cours, e);
    } else if ((options_ & 1u) != 0 && a.CoursPere != CoursReference && a.CoursPere != Cours) {
        TArticleCours pere;
        if (!TCours::LireArticle(a.CoursPere, pere)) {
            resultat |= commeSimple();
        } else if (e.Place < a.Place) {
            // The parent would start before the grid.
            resultat |= RaisonHorsGrille;
        } else {
            TPlaceEtDuree p = e;
            p.Place = e.Place - a.Place;
            p.Duree = std::int32_t(pere.Duree);
            if (pere.Periode == TypePeriodeCours::SemaineAB) {
                p.Periode = TypePeriodeCours::SemaineAB;
                p.Domaine = DomaineActif(pere.Calendrier, e.Domaine, false);
            }
            resultat |= AnalyserCoursPere(a.CoursPere, p);
        }
    } else {
        resultat |= commeSimple();
    }
    resultat_ |= resultat;
    return resultat_;
}

std::uint16_t TAnalyseurSuperposition::AnalyserCoursPere(std::uint32_t Pere, const TPlaceEtDuree& Emplacement) {
    pereAnalyse_ = Pere;
    placePere_ = Emplacement.Place;
    coursEnConflit_.clear();
    semainesModifiees_.clear();
    std::uint16_t resultat = 0;
    TListeCours fils;
    TCours::ListeCoursFils(Pere, fils);
    for (std::uint32_t f : fils) {
        TArticleCours a;
        if (!TCours::LireArticle(f, a)) continue;
        TPlaceEtDuree e{};
        e.Place = Emplacement.Place + a.Place;
        e.Duree = std::int32_t(a.Duree);
        e.Periode = Emplacement.Periode == TypePeriodeCours::SemaineAB ? a.Periode : Emplacement.Periode;
        e.Domaine = DomaineDeMot(MotAnalyse(Emplacement.Domaine) & SemainesDePeriodeAnalyse(e.Periode));
        resultat |= AnalyserCours(f, e);
        if ((resultat & masque_) != 0) break;
    }
    return resultat;
}

std::uint16_t TAnalyseurSuperposition::AnalyserCours(std::uint32_t Cours, const TPlaceEtDuree& Emplacement) {
    cours_ = Cours;
    emplacement_ = Emplacement;
    TDomaine potentiel{};
    DomainePotentielDeCours(Cours, potentiel);
    semainesNouvelles_ = DomaineDeMot(MotAnalyse(Emplacement.Domaine) & ~MotAnalyse(potentiel));
    occupationsSalles_.clear();
    resultat_ = 0;

    // The rooms with several occurrences the course holds, and the room groups above its rooms.
    std::set<std::uint32_t> multiples;
    ParcourirRessourcesDuCoursSubstitue(Substitution, Cours, TypeGenreRessource::Salle, Emplacement.Domaine,
                                        [&](const TRessourceSubstituee& r) {
                                            for (std::uint32_t s : ChaineSalle(r.Ressource))
                                                if (OccurrencesSalle(s) > 1) multiples.insert(s);
                                            return false;
                                        });

    const bool arrete = ParcourirCoursCousins(Substitution, Cours, Emplacement.Domaine, semainesNouvelles_,
                                              [this](const TCoursCousin& c) { return TraiterCandidat(c); });
    if (!arrete) {
        std::vector<std::uint32_t> l;
        for (std::uint32_t s : multiples) {
            resultat_ |= EvaluerSaturation(s, masque_, l);
            coursEnConflit_.insert(l.begin(), l.end());
            if ((resultat_ & masque_) != 0) break;
        }
    }
    return resultat_;
}

bool TAnalyseurSuperposition::TraiterCandidat(const TCoursCousin& c) {
    TArticleCours k;
    if (!TCours::LireArticle(c.Cours, k)) return false;
    if (k.Parente == TypeParenteCours::CoursPere || (CoursIgnore != 0 && c.Cours == CoursIgnore)) return false;

    // Its place, and whether it belongs to the analysed family.
    std::uint32_t place = 0;
    bool famille = false;
    if (pereAnalyse_ != 0 && k.CoursPere == pereAnalyse_) {
        place = k.Place + placePere_;
        famille = true;
    } else if (k.CoursPere == cours_ || c.Cours == cours_) {
        place = emplacement_.Place;
        famille = true;
    } else if (CoursReference != 0 && k.CoursPere == CoursReference && !EtatCoursPlace(EtatEffectifAnalyse(k))) {
        place = k.Place;
        famille = true;
    } else {
        if (!EtatCoursPlace(EtatEffectifAnalyse(k))) return false;
        if (CoursReference != 0) {
            TArticleCours reference;
            if (!TCours::LireArticle(CoursReference, reference) || !EtatCoursPlace(reference.Etat)) return false;
        }
        place = TCours::PlaceAbsolue(k);
    }

    // Their runs share a place.
    const std::int64_t debut = std::max<std::int64_t>(place, emplacement_.Place);
    const std::int64_t fin = std::min<std::int64_t>(std::int64_t(place) + k.Duree,
                                                    std::int64_t(emplacement_.Place) + emplacement_.Duree);
    if (debut >= fin) return false;

    std::uint64_t w = MotAnalyse(c.Semaines);
    if (EstStatutSpecialAnalyse(statutCours_) && k.StatutCours == TypeStatutCours::EnseignementNormal) {
        const TServicesAnalyseurSuperposition& services = ServicesAnalyseurSuperposition();
        const std::uint64_t modifiees =
            services.DomaineModifieDeCours ? MotAnalyse(services.DomaineModifieDeCours(c.Cours)) & w : 0;
        if (modifiees != 0) {
            w &= ~modifiees;
            const bool substitut =
                services.ExisteRelationCoursSubstitut && services.ExisteRelationCoursSubstitut(c.Cours, cours_);
            if (!substitut) {
                TDomaine& d = semainesModifiees_[c.Cours];
                d = DomaineDeMot(MotDomaine(d) | modifiees);
            }
        }
        if (w == 0) return false;
    }
    w &= MotAnalyse(famille ? k.DomainePotentiel : k.DomaineCours) & SemainesDePeriodeAnalyse(k.Periode);
    if (w == 0) return false;
    const TDomaine semaines = DomaineDeMot(w);

    // Does the shared resource count?
    bool compte = true;
    if (c.Genre == TypeGenreRessource::Professeur) {
        compte = c.Ressource != NumeroDeRessourceParDefaut(TypeGenreRessource::Professeur);
    } else if (c.Genre == TypeGenreRessource::Salle) {
        compte = OccurrencesSalle(c.Ressource) <= 1;
        if (compte) {
            const TDomaine testees = (w & MotAnalyse(semainesNouvelles_)) != 0 ? MasqueDomaine : semaines;
            bool tenue = false;
            ParcourirRessourcesDuCoursSubstitue(Substitution, cours_, TypeGenreRessource::Salle, testees,
                                                [&](const TRessourceSubstituee& r) {
                                                    tenue = r.Ressource == c.Ressource;
                                                    return tenue;
                                                });
            compte = tenue;
        }
    }
    if (compte && (!famille || (CoursReference != 0 && k.CoursPere == CoursReference)))
        EnregistrerConflit(k, c.Cours, semaines);
    else if (c.Genre == TypeGenreRessource::Salle)
        AjouterOccupationsSalle(c.Ressource, k, c.Cours, place, semaines);
    return (resultat_ & masque_) != 0;
}

void TAnalyseurSuperposition::EnregistrerConflit(const TArticleCours& k, std::uint32_t Numero,
                                                 const TDomaine& Semaines) {
    if ((pereAnalyse_ != 0 && k.CoursPere == pereAnalyse_) || k.CoursPere == cours_ || Numero == cours_) return;
    coursEnConflit_.insert(Numero);
    resultat_ |= RaisonsCoursEnConflit(k, Numero, Semaines);
    if (EstStatutSpecialAnalyse(k.StatutCours)) resultat_ |= RaisonCoursSpecial;
    if (k.StatutCours == TypeStatutCours::EnseignementNormal) {
        if (EtatCoursPlace(EtatEffectifAnalyse(k))) resultat_ |= RaisonCoursOrdinairePlace;
        if (CoursReference != 0 && k.Parente == TypeParenteCours::CoursFils && k.CoursPere == CoursReference)
            resultat_ |= RaisonCoursFilsReference;
    }
}

void TAnalyseurSuperposition::AjouterOccupationsSalle(std::uint32_t Salle, const TArticleCours& k,
                                                      std::uint32_t Numero, std::uint32_t Place,
                                                      const TDomaine& Semaines) {
    for (std::uint32_t s : ChaineSalle(Salle)) {
        const std::int32_t n = OccurrencesSalle(s);
        if (n <= 1) continue;
        TInfoGroupe& groupe = occupationsSalles_[s];
        groupe.NombreDOccurences = n;
        auto& occupation = groupe.Occupations[k.CoursPere != 0 ? k.CoursPere : Numero];
        if (!occupation) occupation = std::make_unique<TInfoOccurrences>(emplacement_);
        occupation->AjouterCours(k, Numero, Place, Semaines);
    }
}

std::uint16_t TAnalyseurSuperposition::EvaluerSaturation(std::uint32_t Salle, std::uint16_t Masque,
                                                         std::vector<std::uint32_t>& L) {
    L.clear();
    const auto it = occupationsSalles_.find(Salle);
    if (it == occupationsSalles_.end()) return 0;
    const TInfoGroupe& groupe = it->second;
    TInfoOccurrences fixe(emplacement_), tout(emplacement_);
    std::uint16_t bits = 0;
    std::vector<std::pair<std::uint32_t, const TInfoOccurrences*>> mobiles;
    for (const auto& [cle, occupation] : groupe.Occupations) {
        if (coursEnConflit_.count(cle) != 0) continue;
        tout.Ajouter(*occupation);
        if ((occupation->Raisons & Masque) != 0 || cle == cours_ || (pereAnalyse_ != 0 && cle == pereAnalyse_)) {
            fixe.Ajouter(*occupation);
            bits |= occupation->Raisons;
        } else {
            mobiles.emplace_back(cle, occupation.get());
        }
    }
    TDomaine saturees{};
    tout.SemainesSaturees(groupe.NombreDOccurences, saturees);
    if (MotAnalyse(saturees) == 0) return 0;

    // What the fixed entries leave, place by place on the location's weeks; each entry that stays takes
    // its share of it, so that the entries kept never exceed the room together unless the fixed ones do.
    TInfoOccurrences reste(emplacement_);
    for (int i = 0; i < reste.Vecteurs().Nombre(); ++i) {
        TVecteurSemaineInteger& v = reste.Vecteurs().Vecteur(i);
        v.AffecterValeur(emplacement_.Domaine, groupe.NombreDOccurences);
        for (int w = 1; w <= 52; ++w)
            if (TDomaine::Contient(w, emplacement_.Domaine))
                v.AjouterASemaine(w, -fixe.Vecteurs().Vecteur(i).Valeur(w));
    }
    TInfoOccurrences gardes(emplacement_);
    gardes.Ajouter(fixe);
    std::uint16_t resultat = 0;
    for (const auto& [cle, occupation] : mobiles) {
        TDomaine au{};
        occupation->SemainesAuDela(reste, au);
        const std::uint8_t statut = StatutDeCours(cle);
        const bool special = EstStatutSpecialAnalyse(TypeStatutCours(statut));
        if (MotAnalyse(au) != 0 || (special && statutCours_ == TypeStatutCours::EnseignementNormal)) {
            L.push_back(cle);
            resultat |= occupation->Raisons;
            if (statut == std::uint8_t(TypeStatutCours::EnseignementNormal)) resultat |= RaisonCoursOrdinairePlace;
            else if (special) resultat |= RaisonCoursSpecial;
        } else {
            gardes.Ajouter(*occupation);
            for (int i = 0; i < reste.Vecteurs().Nombre(); ++i)
                for (int w = 1; w <= 52; ++w)
                    reste.Vecteurs().Vecteur(i).AjouterASemaine(w, -occupation->Vecteurs().Vecteur(i).Valeur(w));
        }
    }
    gardes.SemainesSaturees(groupe.NombreDOccurences, saturees);
    if (MotAnalyse(saturees) != 0) {
        L.clear();
        return bits | RaisonSaturationSalles;
    }
    return resultat;
}

std::int32_t TAnalyseurSuperposition::PlacesLibresSalle(std::uint32_t Cours, std::uint32_t Salle, bool Maximum,
                                                         const TDomaine& Domaine) {
    TArticleCours a;
    if (!TCours::LireArticle(Cours, a)) return 0;
    const std::int32_t capacite = NombreDOccurencesDeRessource(TypeGenreRessource::Salle, Salle);
    if (a.Parente == TypeParenteCours::CoursPere) {
        std::int32_t r = Maximum ? 0 : INT_MAX;
        TListeCours fils;
        TCours::ListeCoursFils(Cours, fils);
        for (std::uint32_t f : fils) {
            const std::int32_t x = PlacesLibresSalle(f, Salle, false, Domaine);
            if (Maximum) {
                r = std::max(r, x);
                if (r >= capacite) break;
            } else {
                r = std::min(r, x);
                if (r <= 0) break;
            }
        }
        return r == INT_MAX ? 0 : r;
    }
    const std::uint32_t place = TCours::PlaceAbsolue(a);
    const std::uint64_t semaines = MotAnalyse(a.DomaineCours) & MotAnalyse(Domaine);
    if (place >= NONPLACE() || semaines == 0) return capacite;
    TPlaceEtDuree e{};
    e.Place = place;
    e.Duree = std::int32_t(a.Duree);
    e.Domaine = DomaineDeMot(semaines);
    // The room and the groups above it, with the occupation each takes from the placed courses.
    chaines_.clear();
    occurrences_.clear();
    const std::vector<std::uint32_t> chaine = ChaineSalle(Salle);
    std::map<std::uint32_t, TInfoOccurrences> comptes;
    for (std::uint32_t s : chaine)
        comptes.emplace(s, TInfoOccurrences(e));
    std::set<std::pair<std::uint8_t, std::uint32_t>> liees;
    AjouterLieesAnalyse(TypeGenreRessource::Salle, Salle, liees);
    for (const auto& [genre, salle] : liees) {
        if (TypeGenreRessource(genre) != TypeGenreRessource::Salle) continue;
        const std::vector<std::uint32_t> chaineSalle = ChaineSalle(salle);
        ParcourirCoursDeRessourceSubstitue(Substitution, TypeGenreRessource::Salle, salle,
                                           [&](const TRessourceSubstituee& x) {
                                               TArticleCours k;
                                               if (x.Cours == Cours || !TCours::LireArticle(x.Cours, k) ||
                                                   k.Parente == TypeParenteCours::CoursPere ||
                                                   !EtatCoursPlace(EtatEffectifAnalyse(k)))
                                                   return false;
                                               const std::uint64_t w = MotAnalyse(x.Semaines) &
                                                                       MotAnalyse(k.DomaineCours) & semaines;
                                               if (w == 0) return false;
                                               const std::uint32_t p = TCours::PlaceAbsolue(k);
                                               for (std::uint32_t s : chaineSalle)
                                                   if (auto it = comptes.find(s); it != comptes.end())
                                                       it->second.AjouterCours(k, x.Cours, p, DomaineDeMot(w));
                                               return false;
                                           });
    }
    std::int32_t libres = capacite;
    for (std::uint32_t s : chaine) {
        // Only rooms that take several courses at once keep counts, as in an analysis.
        if (OccurrencesSalle(s) <= 1) continue;
        std::int32_t plus = 0;
        const TInfoOccurrences& c = comptes.at(s);
        for (int i = 0; i < c.Vecteurs().Nombre(); ++i)
            plus = std::max(plus, c.Vecteurs().Vecteur(i).Maximum(e.Domaine));
        libres = std::min(libres, OccurrencesSalle(s) - plus);
        if (libres <= 0) return 0;
    }
    return libres;
}

void EnregistrerAnalyseChevauchementCours() {
    AnalyseChevauchementCours() = [](int, std::uint32_t Cours, std::uint32_t Place, std::uint32_t Duree,
                                     TypePeriodeCours Periode, const TDomaine& Domaine, std::uint32_t Options) {
        TAnalyseurSuperposition analyseur(0);
        const TPlaceEtDuree emplacement{Place, std::int32_t(Duree), Periode, Domaine};
        return analyseur.EstEnConflit(Cours, emplacement, std::uint16_t(Options));
    };
    // The resource orders: the course at its own place, duration and periodicity on the weeks asked.
    AnalyseConflitsCours() = [](int, std::uint32_t Cours, const TDomaine& Semaines, std::uint16_t Masque) -> std::uint16_t {
        TNetCours* table = CoursBaseCourante();
        TArticleCours c{};
        if (table == nullptr || !table->LireArticle(Cours, c)) return 0;
        TAnalyseurSuperposition analyseur(0);
        const TPlaceEtDuree emplacement{c.Place, std::int32_t(c.Duree), c.Periode, Semaines};
        return analyseur.Analyser(Cours, emplacement, Masque);
    };
}
