#include "engine/ContraintesSites.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesOperationsValeurs.h"
#include "model/calendrier/OutilDuree.h"
#include "model/cours/MasqueCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ressources/WinSalle.h"
#include "model/ressources/WinSite.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <bit>

namespace {

void InsererSite(std::vector<std::uint32_t>& Sites, std::uint32_t Site) {
    if (Site == 0) return;
    const auto it = std::lower_bound(Sites.begin(), Sites.end(), Site);
    if (it == Sites.end() || *it != Site) Sites.insert(it, Site);
}

bool EstGenreSite(TypeGenreRessource Genre) {
    return Genre == TypeGenreRessource::Professeur || Genre == TypeGenreRessource::Classe ||
           Genre == TypeGenreRessource::PartieDivision;
}

} // namespace

std::int32_t CodeSites(const std::vector<std::uint32_t>& Sites) {
    if (Sites.empty()) return 0;
    return Sites.size() == 1 ? std::int32_t(Sites.front()) : -1;
}

bool CodesSitesDifferents(std::int32_t A, std::int32_t B) {
    return A != 0 && B != 0 && (A == -1 || B == -1 || A != B);
}

// ---- Sites of a course week by week ----

void TSitesCoursParSemaine::Calculer(std::uint32_t Cours, const TDomaine& Domaine) {
    entrees_.clear();
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || !cours->CoursExiste(Cours)) return;
    if (const std::uint32_t propre = cours->Article(Cours).Site; propre != 0)
        entrees_.push_back({propre, MotMasqueDomaine});
    TNetSalle* salles = SallesBaseCourante();
    if (salles == nullptr) return;
    ParcourirRessourcesDuCoursParGenre(
        Cours, TypeGenreRessource::Salle,
        [this, salles](TVisiteRessourceDuCours& v) {
            if (salles->SalleExiste(v.Composante))
                if (const std::uint32_t site = salles->Article(v.Composante).Site; site != 0)
                    entrees_.push_back({site, MotDomaine(v.DomaineVisite) & MotMasqueDomaine});
            return false;
        },
        nullptr, TOptionsParcoursRelations{}, Domaine);
}

void TSitesCoursParSemaine::SitesSemaine(int Semaine, std::vector<std::uint32_t>& Sites) const {
    Sites.clear();
    const std::uint64_t bit = std::uint64_t(1) << Semaine;
    for (const TypeSiteSemaines& e : entrees_)
        if ((e.Semaines & bit) != 0) InsererSite(Sites, e.Site);
}

void TSitesCoursParSemaine::TousLesSites(std::vector<std::uint32_t>& Sites) const {
    Sites.clear();
    for (const TypeSiteSemaines& e : entrees_)
        if (e.Semaines != 0) InsererSite(Sites, e.Site);
}

// ---- TContrainteSite ----

bool TContrainteSite::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    return TContrainteIndirecteCours::EstActive() && c != nullptr &&
           InfosGrille().ParametresSite.GenreActivation != 0 &&
           EstGenreSite(TypeGenreRessource(c->GenreRessource));
}

void TContrainteSite::AppliquerIndirecte(TRelationsContrainte Relations, TValeursPlaces& Valeurs,
                                         const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr) return;
    sitesCours_.clear();
    if (c->SiteEssaye != 0) {
        sitesCours_.push_back(c->SiteEssaye);
    } else if (jeu->EstCoursComplexeADetailler(c->Cours)) {
        std::vector<std::uint32_t> seances;
        ListerSeancesCours(c->Cours, seances);
        for (const std::uint32_t s : seances) {
            sitesAutre_.Calculer(s, Domaine);
            sitesAutre_.TousLesSites(tampon_);
            for (const std::uint32_t site : tampon_)
                InsererSite(sitesCours_, site);
        }
    } else {
        sitesCT_.Calculer(c->Cours, Domaine);
        sitesCT_.TousLesSites(sitesCours_);
    }
    if (sitesCours_.empty()) return;
    TContrainteIndirecteCours::AppliquerIndirecte(Relations, Valeurs, Domaine);
}

void TContrainteSite::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
    trajets_.clear();
    PreparerSemaines(Domaine);
    const TContexteContraintesCours* c = ContexteCours();
    const std::uint32_t nb = c != nullptr ? c->Dimensions().PlacesParSemaine : 0;
    cases_.assign(std::size_t(nb) * 52, TypeCaseSite{});
}

// The sites at the start and at the end of the course under test, week by week; for a parent course,
// along its mask, counting the site changes between its sessions.
void TContrainteSite::PreparerSemaines(const TDomaine& Domaine) {
    const TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    for (TypeSemaineSite& s : semaines_) {
        s.SitesDebut.clear();
        s.SitesFin.clear();
        s.Transitions = 0;
        s.PremierePlace = 0;
        s.DernierePlace = std::int32_t(std::max<std::uint32_t>(c->Duree, 1)) - 1;
    }
    const std::uint64_t domaine = MotDomaine(Domaine) & MotMasqueDomaine;
    if (c->SiteEssaye != 0) {
        // The site tried holds the whole course: no change inside it.
        for (std::uint64_t m = domaine; m != 0; m &= m - 1) {
            TypeSemaineSite& s = semaines_[std::size_t(std::countr_zero(m) - 1)];
            s.SitesDebut.assign(1, c->SiteEssaye);
            s.SitesFin = s.SitesDebut;
        }
        return;
    }
    if (c->Parente != std::uint8_t(TypeParenteCours::CoursPere)) {
        // sitesCT_ was computed over the same weeks by AppliquerIndirecte (a course that is not a parent
        // is never a complex course to detail).
        for (std::uint64_t m = domaine; m != 0; m &= m - 1) {
            const int w = std::countr_zero(m);
            TypeSemaineSite& s = semaines_[std::size_t(w - 1)];
            sitesCT_.SitesSemaine(w, s.SitesDebut);
            s.SitesFin = s.SitesDebut;
        }
        return;
    }
    const auto genre = TypeGenreRessource(c->GenreRessource);
    const TMasqueCours masque(c->Cours, c->Ressource, 0, genre, genre, false, Domaine);
    std::vector<std::pair<std::uint32_t, TSitesCoursParSemaine>> seances;
    for (std::uint64_t m = domaine; m != 0; m &= m - 1) {
        const int w = std::countr_zero(m);
        TypeSemaineSite& s = semaines_[std::size_t(w - 1)];
        std::int32_t occupantPrecedent = 0, codePrecedent = 0;
        bool premier = true;
        for (std::uint32_t p = 0; p < masque.NombrePlaces; ++p) {
            const std::int32_t occupant = masque.OccupantPlace(std::uint8_t(w), int(p));
            if (occupant == 0 || occupant == TMasqueCours::OccupantConflit) continue;
            if (premier || occupant != occupantPrecedent) {
                auto it = std::find_if(seances.begin(), seances.end(), [occupant](const auto& e) {
                    return e.first == std::uint32_t(occupant);
                });
                if (it == seances.end()) {
                    seances.emplace_back(std::uint32_t(occupant), TSitesCoursParSemaine{});
                    seances.back().second.Calculer(std::uint32_t(occupant), Domaine);
                    it = seances.end() - 1;
                }
                it->second.SitesSemaine(w, tampon_);
                const std::int32_t code = CodeSites(tampon_);
                if (premier) {
                    s.SitesDebut = tampon_;
                    s.PremierePlace = std::int32_t(p);
                } else if (CodesSitesDifferents(code, codePrecedent)) {
                    ++s.Transitions;
                }
                s.SitesFin = tampon_;
                codePrecedent = code;
                occupantPrecedent = occupant;
                premier = false;
            }
            s.DernierePlace = std::int32_t(p);
        }
    }
}

std::int32_t TContrainteSite::DureeTrajet(std::uint32_t SiteA, std::uint32_t SiteB) {
    const std::uint64_t cle = std::uint64_t(SiteA) << 32 | SiteB;
    if (const auto it = trajets_.find(cle); it != trajets_.end()) return it->second;
    std::int32_t places = -1;
    TypeDuree duree{};
    if (TNetTrajetSite* t = TableDeSlot(HandlesTrajetSite, NumeroBaseCourante());
        t != nullptr && t->DureeTrajetEntreSites(SiteA, SiteB, duree))
        places = std::max(0, TOutilDuree::EnNombreDePlaces(duree));
    trajets_.emplace(cle, places);
    return places;
}

std::int32_t TContrainteSite::DureeTrajetMax(const std::vector<std::uint32_t>& De,
                                             const std::vector<std::uint32_t>& A) {
    std::int32_t plus = 0;
    for (const std::uint32_t a : De)
        for (const std::uint32_t b : A) {
            if (a == b) continue;
            const std::int32_t d = DureeTrajet(a, b);
            if (d < 0) return -1;
            plus = std::max(plus, d);
        }
    return plus;
}

void TContrainteSite::AffecterCauses(std::uint32_t Cours1, std::uint32_t Cours2) {
    Violable().Identite.CoursCause1 = Cours1;
    Violable().Identite.CoursCause2 = Cours2;
}

void TContrainteSite::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr) return;
    const TArticleCours& o = c->ArticleAutreCours;
    const std::uint32_t P = c->Dimensions().PlacesParJour;
    const std::uint32_t a = c->PlaceDeCours(o);
    if (P == 0 || a >= c->Dimensions().PlacesParSemaine) return;
    const std::uint32_t d = a / P;
    if (!c->EstJourEvalue(d)) return;
    const std::uint32_t s = d * P;
    const std::uint32_t n = std::max<std::uint32_t>(o.Duree, 1);
    const std::uint32_t duree = std::max<std::uint32_t>(c->Duree, 1);
    DecrireViolation(s, s + P - 1, -1, -1, 4);
    const TypeParametresSite& parametres = InfosGrille().ParametresSite;
    // The window of places around the other course in which a change of site may happen.
    const std::uint32_t q = a % P;
    const std::uint32_t e = q + n - 1;
    std::uint32_t debut = 0, fin = P - 1;
    const bool surPauses = parametres.GenreActivation == 2;
    if (surPauses) {
        for (int i = 0; i < 3; ++i)
            if (parametres.Pauses[i].Actif != 0 && q >= parametres.Pauses[i].Place)
                debut = parametres.Pauses[i].Place;
        for (int i = 2; i >= 0; --i)
            if (parametres.Pauses[i].Actif != 0 && e < parametres.Pauses[i].Place)
                fin = parametres.Pauses[i].Place - 1;
        // A break placed past the end of the day (the base is not trusted) must not reach the next day.
        fin = std::min(fin, P - 1);
    }
    const bool parSeances = o.Parente != TypeParenteCours::CoursSimple;
    sitesAutre_.Calculer(c->AutreCours, Domaine);
    bool premiere = true;
    std::int32_t codeAutre = 0;
    for (std::uint64_t m = MotDomaine(Domaine) & MotMasqueDomaine; m != 0; m &= m - 1) {
        const int w = std::countr_zero(m);
        // A parent's or a session's sites are those of the first week.
        if (premiere || !parSeances) {
            sitesAutre_.SitesSemaine(w, sitesAutreSemaine_);
            codeAutre = CodeSites(sitesAutreSemaine_);
            premiere = false;
        }
        TypeCaseSite& k = Case(a, w);
        k.Site = codeAutre;
        k.Duree = std::int32_t(n);
        if (!CodesSitesDifferents(codeAutre, CodeSites(sitesCours_))) continue;
        const TypeSemaineSite& semaine = semaines_[std::size_t(w - 1)];
        k.DiffereDebut = CodesSitesDifferents(codeAutre, CodeSites(semaine.SitesDebut));
        k.DiffereFin = CodesSitesDifferents(codeAutre, CodeSites(semaine.SitesFin));
        if (!k.DiffereDebut && !k.DiffereFin) continue;
        if (surPauses) {
            AffecterCauses(c->AutreCours, c->Cours);
            if (s + debut < a)
                InterdireSemainePlagesValeurs(*jeu, Valeurs, w, s + debut, a - 1,
                                              DiagSitesIncompatiblesHeureTransition, true, duree);
            if (s + fin >= a + n)
                InterdireSemainePlagesValeurs(*jeu, Valeurs, w, a + n, s + fin,
                                              DiagSitesIncompatiblesHeureTransition, true, duree);
        }
        const std::int32_t avant = DureeTrajetMax(semaine.SitesFin, sitesAutreSemaine_);
        const std::int32_t apres = DureeTrajetMax(sitesAutreSemaine_, semaine.SitesDebut);
        if (apres != 0 && P >= q + n + duree) {
            const std::uint32_t derniere =
                apres < 0 ? s + P - 1 : std::min(s + P - 1, a + n + std::uint32_t(apres) - 1);
            InterdireSemainePlagesValeurs(*jeu, Valeurs, w, a + n, derniere,
                                          DiagSitesIncompatiblesDureeTrajet, true, duree);
        }
        if (avant != 0 && q >= duree && a >= 1) {
            const std::uint32_t premierePlace =
                avant < 0 || a < std::uint32_t(avant) ? s : std::max(s, a - std::uint32_t(avant));
            InterdireSemainePlagesValeurs(*jeu, Valeurs, w, premierePlace, a - 1,
                                          DiagSitesIncompatiblesDureeTrajet, true, duree);
        }
    }
}

// The number of site changes of each day: the course under test may not go in a gap where it would
// take the resource past its daily maximum.
void TContrainteSite::CompterTransitions(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr || cases_.empty()) return;
    const TypeParametresSite& parametres = InfosGrille().ParametresSite;
    const std::int32_t M =
        std::int32_t(TypeGenreRessource(c->GenreRessource) == TypeGenreRessource::Professeur
                         ? parametres.MaxChangementsSiteProfesseurs
                         : parametres.MaxChangementsSiteClasses);
    const std::uint32_t P = c->Dimensions().PlacesParJour;
    const std::uint32_t duree = std::max<std::uint32_t>(c->Duree, 1);
    std::vector<std::int32_t> ajouts(P, 0);
    for (std::uint32_t d = 0; d < c->Dimensions().JoursParSemaine && P != 0; ++d) {
        if (!c->EstJourEvalue(d)) continue;
        const std::uint32_t s = d * P;
        for (std::uint64_t m = MotDomaine(Domaine) & MotMasqueDomaine; m != 0; m &= m - 1) {
            const int w = std::countr_zero(m);
            std::int32_t T = semaines_[std::size_t(w - 1)].Transitions;
            const TypeCaseSite* precedent = nullptr;
            bool autres = false;
            for (std::uint32_t g = s; g < s + P;) {
                const TypeCaseSite& k = Case(g, w);
                if (k.Duree == 0) {
                    ++g;
                    continue;
                }
                autres = true;
                if (precedent != nullptr && CodesSitesDifferents(precedent->Site, k.Site)) ++T;
                std::int32_t& ajout = ajouts[g - s];
                ajout = 0;
                if (k.DiffereFin && (precedent == nullptr || precedent->DiffereDebut) && g > s)
                    ajout = precedent == nullptr || CodesSitesDifferents(precedent->Site, k.Site) ? 1 : 2;
                precedent = &k;
                g += std::uint32_t(k.Duree);
            }
            if (!autres) continue;
            std::uint32_t finPrecedent = s;
            const TypeCaseSite* dernier = nullptr;
            for (std::uint32_t h = s; h < s + P;) {
                const TypeCaseSite& k = Case(h, w);
                if (k.Duree == 0) {
                    ++h;
                    continue;
                }
                const std::int32_t ajout = ajouts[h - s];
                if (finPrecedent < h && ajout != 0 && M < ajout + T) {
                    DecrireViolation(s, s + P - 1, -1, -1, 4);
                    InterdireSemainePlagesValeurs(*jeu, Valeurs, w, finPrecedent, h - 1,
                                                  DiagSitesIncompatiblesNbTransitions, true, duree);
                }
                finPrecedent = h + std::uint32_t(k.Duree);
                dernier = &k;
                h += std::uint32_t(k.Duree);
            }
            if (dernier != nullptr && s < finPrecedent && finPrecedent <= s + P - 1 &&
                dernier->DiffereDebut && T >= M) {
                DecrireViolation(s, s + P - 1, -1, -1, 4);
                InterdireSemainePlagesValeurs(*jeu, Valeurs, w, finPrecedent, s + P - 1,
                                              DiagSitesIncompatiblesNbTransitions, true, duree);
            }
        }
    }
}

void TContrainteSite::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    CompterTransitions(Valeurs, Domaine);
    cases_.clear();
    for (TypeSemaineSite& s : semaines_) {
        s.SitesDebut.clear();
        s.SitesFin.clear();
    }
    TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
}

void EnregistrerContraintesSites() {
    EnregistrerContrainteCours(QStringLiteral("TContrainteSite"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteSite>(p.Diagnostics, p.Genre, p.Parent);
                               });
}
