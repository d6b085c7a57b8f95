// The particular evaluations of the course constraint set: a course evaluated with some courses and room
// counts of the caller's (the timetable grid, the evaluation of replacements).
#include "engine/ContraintesCours.h"

#include "model/cours/PlacesMemorisees.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/CoursParametres.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinSalle.h"
#include "model/ressources/WinSite.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>

bool TJeuDeContraintesCours::EvaluerCoursAvecExclus(
    std::uint32_t Cours, const TDomaine& Domaine,
    const std::unordered_map<std::uint32_t, std::uint32_t>* Salles, TypeDiagnostics DiagnosticsIgnores,
    std::uint32_t Place, const TDomaine& DomaineExclusion, const std::vector<std::uint32_t>* CoursExclus,
    std::uint32_t Duree, TValeursPlaces& Valeurs) {
    if (!TCours::LireArticle(Cours, cours_)) return false;
    TContexteContraintesCours& c = ContexteCours();
    c.Cours = Cours;
    c.Duree = Duree;
    c.Reserve = 0;
    c.CoursPere = cours_.CoursPere;
    c.Periode = std::uint8_t(cours_.Periode);
    // Treated as a plain course whatever its kinship.
    c.Parente = 0;
    c.Site = SiteDeCours(Cours, Domaine);
    c.GenreRessource = 1;
    c.Ressource = 0;
    coursExclus_.clear();
    const bool avecExclus = CoursExclus != nullptr && !CoursExclus->empty();
    if (avecExclus) {
        coursExclus_ = *CoursExclus;
        std::sort(coursExclus_.begin(), coursExclus_.end());
        coursExclus_.erase(std::unique(coursExclus_.begin(), coursExclus_.end()), coursExclus_.end());
        c.CoursExclus = &coursExclus_;
    } else {
        c.CoursExclus = nullptr;
    }
    c.DomaineExclusion = DomaineExclusion;
    struct Fin {
        TJeuDeContraintesCours& jeu;
        ~Fin() {
            jeu.ContexteCours().CoursExclus = nullptr;
            jeu.coursExclus_.clear();
            jeu.Nettoyer();
        }
    } fin{*this};

    PreparerMode(1, true, DiagnosticsIgnores);
    // The room counts of the caller replace the rooms' own for this evaluation (after PreparerMode,
    // which leaves them alone, and until Nettoyer).
    c.Salles.clear();
    c.AvecSalles = Salles != nullptr;
    if (Salles != nullptr) c.Salles = *Salles;
    const std::uint32_t places = c.Dimensions().PlacesParSemaine;
    if (Place < places && Duree != 0 && cours_.Duree / Duree < 2) {
        c.Modes |= ModeContextePlaceFixe;
        c.Place = Place;
        c.Jour = c.Dimensions().PlacesParJour != 0 ? Place / c.Dimensions().PlacesParJour : 0;
        c.DomainePlace = Domaine;
    }
    const TDomaine semaines =
        DomaineDeMot(MotDomaine(Domaine) & MotDomaine(cours_.DomainePotentiel) & MotMasqueDomaine);
    Valeurs.Initialiser(Duree, semaines, false);
    std::unique_ptr<TDiagnostics>& d = DiagnosticsCourants();
    if (!d || d->NombrePlaces() != places)
        d = std::make_unique<TDiagnostics>(std::max<std::uint32_t>(places, 1) - 1,
                                           DomaineDeMot(MotMasqueDomaine));
    d->Initialiser(&c);
    diagnostics_ = d.get();
    enregistrement_ = (c.Modes & ModeContexteMode4) == 0 || avecExclus;
    AppliquerAuCours(semaines, Valeurs);
    return true;
}

namespace {

// Puts the two shared diagnostics objects aside for new ones over W, and back on every exit.
class TDiagnosticsDeCote {
public:
    TDiagnosticsDeCote(std::uint32_t Places, const TDomaine& W)
        : courants_(std::move(DiagnosticsCourants())), assouplis_(std::move(DiagnosticsAssouplis())) {
        const std::uint32_t derniere = std::max<std::uint32_t>(Places, 1) - 1;
        DiagnosticsCourants() = std::make_unique<TDiagnostics>(derniere, W);
        DiagnosticsAssouplis() = std::make_unique<TDiagnostics>(derniere, W);
    }
    ~TDiagnosticsDeCote() {
        DiagnosticsCourants() = std::move(courants_);
        DiagnosticsAssouplis() = std::move(assouplis_);
    }
    TDiagnosticsDeCote(const TDiagnosticsDeCote&) = delete;
    TDiagnosticsDeCote& operator=(const TDiagnosticsDeCote&) = delete;

private:
    std::unique_ptr<TDiagnostics> courants_;
    std::unique_ptr<TDiagnostics> assouplis_;
};

// The course's weeks (placed, else potential) at its frequency, within Domaine and weeks 1..52.
TDomaine SemainesRemplacement(const TArticleCours& A, const TDomaine& Domaine) {
    const bool place = A.Etat == TypeEtatCours::Pose || A.Etat == TypeEtatCours::Impose;
    TDomaine frequence{};
    DomaineFrequence(InfosBaseCourante(), FrequenceDePeriodeCours(A.Periode), frequence);
    return DomaineDeMot(MotDomaine(place ? A.DomaineCours : A.DomainePotentiel) & MotDomaine(frequence) &
                        MotDomaine(Domaine) & MotMasqueDomaine);
}

} // namespace

bool TJeuDeContraintesCours::EvaluerRessourceRemplacante(std::uint32_t Cours, TypeGenreRessource Genre,
                                                         std::uint32_t Ressource, bool AvecDiagnostics,
                                                         std::uint32_t RessourceRemplacee,
                                                         std::uint32_t GenreRemplace, const TDomaine& Domaine,
                                                         TValeursPlaces& Valeurs) {
    if (!TCours::LireArticle(Cours, cours_)) return false;
    TContexteContraintesCours& c = ContexteCours();
    c.Cours = Cours;
    c.Duree = cours_.Duree;
    c.Reserve = 0;
    c.Parente = std::uint8_t(cours_.Parente);
    c.Periode = std::uint8_t(cours_.Periode);
    c.CoursPere = cours_.CoursPere;
    const TDomaine semaines = SemainesRemplacement(cours_, Domaine);
    c.Site = SiteDeCours(Cours, semaines);
    if (cours_.Parente == TypeParenteCours::CoursPere && RessourceRemplacee == 0) {
        c.Duree = 1;
        c.Parente = 0;
    }
    c.CoursExclus = nullptr;
    coursExclus_.clear();
    struct Fin {
        TJeuDeContraintesCours& jeu;
        ~Fin() { jeu.Nettoyer(); }
    } fin{*this};

    PreparerMode(3, AvecDiagnostics, 0);
    Valeurs.Initialiser(c.Duree, semaines, false);
    diagnostics_ = nullptr;
    enregistrement_ = false;
    if (AvecDiagnostics) {
        std::unique_ptr<TDiagnostics>& d = DiagnosticsCourants();
        const std::uint32_t places = c.Dimensions().PlacesParSemaine;
        if (!d || d->NombrePlaces() != places)
            d = std::make_unique<TDiagnostics>(std::max<std::uint32_t>(places, 1) - 1,
                                               DomaineDeMot(MotMasqueDomaine));
        d->Initialiser(&c);
        diagnostics_ = d.get();
        enregistrement_ = true;
    }
    c.RessourceRemplacee = RessourceRemplacee;
    c.GenreRemplace = GenreRemplace;
    valeurs_ = &Valeurs;
    AppliquerGroupe(0, Valeurs, semaines);
    c.GenreRessource = std::uint32_t(Genre);
    c.Ressource = Ressource;
    // The candidate, then the resources linked to it, each once.
    TGenreRessourceEtNumeroDynArray liees;
    ListerRessourcesLiees(Genre, Ressource, Genre == TypeGenreRessource::Groupe, true, false, false, liees);
    AppliquerRessourceDuCours({Genre, Ressource, semaines}, semaines);
    std::vector<std::pair<std::uint8_t, std::uint32_t>> vues{{std::uint8_t(Genre), Ressource}};
    for (const TGenreRessourceEtNumero& l : liees) {
        const std::pair<std::uint8_t, std::uint32_t> cle{std::uint8_t(l.Genre), l.Numero};
        if (std::find(vues.begin(), vues.end(), cle) != vues.end()) continue;
        vues.push_back(cle);
        AppliquerRessourceDuCours({TypeGenreRessource(l.Genre), l.Numero, semaines}, semaines);
    }
    return true;
}

bool TJeuDeContraintesCours::RessourceBloqueePourCours(std::uint32_t Cours, TypeGenreRessource Genre,
                                                       std::uint32_t Ressource, TypeDiagnostics& Diagnostics,
                                                       const TDomaine& Domaine,
                                                       std::uint32_t RessourceRemplacee,
                                                       std::uint32_t GenreRemplace) {
    Diagnostics = 0;
    TArticleCours a{};
    if (!TCours::LireArticle(Cours, a)) return true;
    const TDomaine w = SemainesRemplacement(a, Domaine);
    if ((MotDomaine(w) & MotMasqueDomaine) == 0) return true;
    const std::uint32_t places = ContexteCours().Dimensions().PlacesParSemaine;
    TDiagnosticsDeCote deCote(places, w);
    TValeursPlaces valeurs(ContexteCours().Dimensions());
    const bool pere = a.Parente == TypeParenteCours::CoursPere;
    TListeCours seances;
    if (pere) TCours::ListeCoursFils(Cours, seances);
    // A replaced resource that none of the sessions has is no replacement for them.
    if (pere && RessourceRemplacee != 0) {
        const bool tenue = std::any_of(seances.begin(), seances.end(), [&](std::uint32_t s) {
            TCardinalDynArray relations;
            ListeRelationsCoursRessourceSurDomaine(s, TypeGenreRessource(GenreRemplace), RessourceRemplacee,
                                                   w, relations);
            return !relations.empty();
        });
        if (!tenue) RessourceRemplacee = 0;
    }
    const TypeDiagnostics bloquants = DiagnosticsDe({37, 38, 39, 47, 49, 51});
    if (pere && RessourceRemplacee == 0 && GenreRemplace != 0) {
        // Session by session at its own place: blocked while every session meets a blocking kind; once
        // one does not, the walk ends at the first session without any kind.
        bool bloque = true;
        for (const std::uint32_t s : seances) {
            TArticleCours f{};
            if (!TCours::LireArticle(s, f)) continue;
            TDomaine frequence{};
            DomaineFrequence(InfosBaseCourante(), FrequenceDePeriodeCours(f.Periode), frequence);
            const TDomaine ws = DomaineDeMot(MotDomaine(w) & MotDomaine(frequence));
            TypeDiagnostics k = 0;
            if (EvaluerRessourceRemplacante(s, Genre, Ressource, true, 0, GenreRemplace, ws, valeurs)) {
                const std::uint64_t place = std::uint64_t(a.Place) + f.Place;
                if (place < places)
                    k = DiagnosticsCourants()->DiagnosticsDesRessources(ws, std::uint32_t(place));
            }
            Diagnostics |= k;
            if ((k & bloquants) == 0) bloque = false;
            if (!bloque && k == 0) break;
        }
        return bloque;
    }
    if (!EvaluerRessourceRemplacante(Cours, Genre, Ressource, true, RessourceRemplacee, GenreRemplace, w,
                                     valeurs))
        return true;
    // The course's own place, or each place of its run when it is not placed there.
    const TDiagnostics& d = *DiagnosticsCourants();
    if (!pere || RessourceRemplacee != 0) {
        Diagnostics = a.Place < places ? d.DiagnosticsDesRessources(w, a.Place) : 0;
        return (Diagnostics & DiagnosticsDe({DiagOccupe, DiagOccupeVerrouilleDure})) != 0;
    }
    bool bloque = false;
    for (std::uint32_t p = a.Place; p < a.Place + a.Duree && p < places; ++p) {
        const TypeDiagnostics k = d.DiagnosticsDesRessources(w, p);
        Diagnostics |= k;
        if ((k & bloquants) != 0) bloque = true;
    }
    return bloque;
}

bool TJeuDeContraintesCours::TesterCoursVirtuel(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                TypeDiagnostics& Resultat, TypeDiagnostics DiagnosticsIgnores,
                                                const TDomaine& Domaine, std::uint8_t Periode,
                                                std::uint32_t Duree, std::uint32_t Place,
                                                std::uint32_t Matiere) {
    Resultat = 0;
    TNetCours* table = CoursBaseCourante();
    if (table == nullptr || table->Handle() == nullptr) return false;
    const std::uint32_t places = ContexteCours().Dimensions().PlacesParSemaine;
    TDiagnosticsDeCote deCote(places, Domaine);
    TValeursPlaces valeurs(ContexteCours().Dimensions());
    // The trial course and the cursor are put back whatever happens.
    struct TCoursEssai {
        TNetCours& table;
        std::uint32_t curseur;
        std::uint32_t cours = 0;
        ~TCoursEssai() {
            if (cours != 0) SupprimerCoursTemporaire(cours);
            if (curseur != 0) table.Handle()->XiLire(curseur);
        }
    } essai{*table, table->Handle()->XiNumeroCourant()};

    TArticleCours& a = table->Courant();
    table->InitialiserArticleCours(a);
    a.StatutCours =
        Quotidien() ? TypeStatutCours::EnseignementRemplacement : TypeStatutCours::EnseignementNormal;
    a.Matiere = Matiere;
    a.Place = Place;
    a.Duree = Duree;
    a.DomainePotentiel = Domaine;
    a.Periode = TypePeriodeCours(Periode);
    a.ChoixSemaine = 3;
    if (!CreerCoursDirect()) return false;
    essai.cours = table->Handle()->XiNumeroCourant();
    // The resource and the resources linked to it, each once.
    TGenreRessourceEtNumeroDynArray liees;
    ListerRessourcesLiees(Genre, Ressource, Genre == TypeGenreRessource::Groupe, true, false, false, liees);
    liees.insert(liees.begin(), TGenreRessourceEtNumero{quint8(Genre), Ressource});
    std::vector<TGenreRessourceEtNumero> faites;
    for (const TGenreRessourceEtNumero& r : liees) {
        if (std::find(faites.begin(), faites.end(), r) != faites.end()) continue;
        faites.push_back(r);
        if (!AjouterRelationDirecte(essai.cours, r.Numero, TypeGenreRessource(r.Genre), Domaine))
            return false;
    }
    TDomaine w = Domaine;
    if (Periode == 0 || Periode == 1) {
        TDomaine frequence{};
        DomaineFrequence(InfosBaseCourante(), Periode + 1, frequence);
        w = DomaineDeMot(MotDomaine(Domaine) & MotDomaine(frequence));
    }
    if (!EvaluerCoursAvecExclus(essai.cours, w, nullptr, DiagnosticsIgnores, Place, {}, nullptr, Duree,
                                valeurs))
        return false;
    if (Place < places)
        Resultat = DiagnosticsCourants()->DiagnosticsElement(w, Place, 0) & ~DiagnosticsIgnores;
    return (Resultat & ~DiagnosticsDe({0, 1, 2})) == 0;
}

std::vector<std::uint32_t>
TJeuDeContraintesCours::SitesIncompatibles(std::uint32_t Cours, const std::vector<std::uint32_t>& Candidats,
                                           bool AvecSitesDuCours, const TDomaine& Domaine,
                                           bool SansEvaluation) {
    std::vector<std::uint32_t> resultat;
    TArticleCours a{};
    if (!TCours::LireArticle(Cours, a)) return resultat;
    const TDomaine d = DomaineDeMot(MotDomaine(a.DomainePotentiel) & MotDomaine(Domaine) & MotMasqueDomaine);
    const auto ajouter = [&resultat](std::uint32_t Site) {
        const auto it = std::lower_bound(resultat.begin(), resultat.end(), Site);
        if (it == resultat.end() || *it != Site) resultat.insert(it, Site);
    };
    const auto dansResultat = [&resultat](std::uint32_t Site) {
        return std::binary_search(resultat.begin(), resultat.end(), Site);
    };
    if (AvecSitesDuCours) {
        std::vector<std::uint32_t> sites;
        TNetSalle* salles = SallesBaseCourante();
        if (salles != nullptr)
            ParcourirRessourcesDuCoursParGenre(
                Cours, TypeGenreRessource::Salle,
                [&](TVisiteRessourceDuCours& v) {
                    if (salles->SalleExiste(v.Composante))
                        if (const std::uint32_t site = salles->Article(v.Composante).Site; site != 0)
                            sites.push_back(site);
                    return false;
                },
                nullptr, TOptionsParcoursRelations{}, d);
        if (SansEvaluation && a.Site != 0) sites.push_back(a.Site);
        if (!sites.empty())
            for (const std::uint32_t k : Candidats)
                if (std::find(sites.begin(), sites.end(), k) == sites.end()) ajouter(k);
    }
    if (SansEvaluation || a.Etat == TypeEtatCours::EnEchec || a.Etat == TypeEtatCours::APoser)
        return resultat;
    const std::uint32_t places = ContexteCours().Dimensions().PlacesParSemaine;
    const std::uint32_t place = TCours::PlaceAbsolue(a);
    if (place >= places) return resultat;
    TDomaine frequence{};
    DomaineFrequence(InfosBaseCourante(), FrequenceDePeriodeCours(a.Periode), frequence);
    const TDomaine w =
        DomaineDeMot(MotDomaine(a.DomaineCours) & MotDomaine(d) & MotDomaine(frequence) & MotMasqueDomaine);
    if ((MotDomaine(w) & MotMasqueDomaine) == 0) return resultat;

    TContexteContraintesCours& c = ContexteCours();
    cours_ = a;
    c.Cours = Cours;
    c.Duree = a.Duree;
    c.Reserve = 0;
    c.CoursPere = a.CoursPere;
    c.Parente = std::uint8_t(a.Parente);
    c.Periode = std::uint8_t(a.Periode);
    c.GenreRessource = 1;
    c.Ressource = 0;
    c.CoursExclus = nullptr;
    coursExclus_.clear();
    // Only the course's own rules, the occupation and the site rules are looked at.
    const TypeDiagnostics retenus = DiagnosticsDe({0, 3, 37, 38, 39, 42, 43, 44, 46, 47, 49, 51, 52, 53});
    TValeursPlaces valeurs(c.Dimensions());
    struct Fin {
        TJeuDeContraintesCours& jeu;
        ~Fin() {
            jeu.ContexteCours().SiteEssaye = 0;
            jeu.Nettoyer();
        }
    } fin{*this};
    PreparerMode(5, false, ~retenus);
    c.Place = place;
    c.Jour = c.Dimensions().PlacesParJour != 0 ? place / c.Dimensions().PlacesParJour : 0;
    c.DomainePlace = a.DomaineCours;
    diagnostics_ = nullptr;
    enregistrement_ = false;
    // The resources are listed first: the constraints read tables while each is treated.
    std::vector<TypeRessourceVisitee> visites;
    ParcourirRessourcesDuCours(
        Cours,
        [&visites](TVisiteRessourceDuCours& v) {
            visites.push_back({v.GenreRessource, v.Composante, v.DomaineVisite});
            return false;
        },
        nullptr, TOptionsParcoursRelations{}, w);
    const std::uint64_t sites = DiagnosticsDe({37, 38, 39});
    for (const std::uint32_t k : Candidats) {
        if (k == 0 || dansResultat(k)) continue;
        c.Site = k;
        c.SiteEssaye = k;
        valeurs.Initialiser(a.Duree, w, false);
        valeurs_ = &valeurs;
        for (const TypeRessourceVisitee& v : visites)
            AppliquerRessourceDuCours(v, w);
        if ((valeurs.RaisonsSurDomaine(place, w) & sites) != 0) ajouter(k);
    }
    return resultat;
}
