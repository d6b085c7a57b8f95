// The special evaluations of the course constraint set: a course evaluated with some courses and room
// counts of the caller's (the timetable grid, the evaluation of replacements).
#include "engine/ContraintesCours.h"

#include "model/cours/RequetesCours.h"
#include "model/ressources/WinSite.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>

bool TJeuDeContraintesCours::EvaluerCoursAvecExclus(std::uint32_t Cours, const TDomaine& Domaine,
                                                    const std::unordered_map<std::uint32_t, std::uint32_t>* Salles,
                                                    TypeDiagnostics DiagnosticsIgnores, std::uint32_t Place,
                                                    const TDomaine& DomaineExclusion,
                                                    const std::vector<std::uint32_t>* CoursExclus,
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
        d = std::make_unique<TDiagnostics>(std::max<std::uint32_t>(places, 1) - 1, DomaineDeMot(MotMasqueDomaine));
    d->Initialiser(&c);
    diagnostics_ = d.get();
    enregistrement_ = (c.Modes & ModeContexteMode4) == 0 || avecExclus;
    AppliquerAuCours(semaines, Valeurs);
    return true;
}
