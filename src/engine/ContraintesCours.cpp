#include "engine/ContraintesCours.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinSalle.h"
#include "model/ressources/WinSite.h"
#include "model/semaines/GenantsParPlace.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>

namespace {

// Sorted insertion without repeats.
void InsererTrieContraintesCours(std::vector<std::uint32_t>& v, std::uint32_t x) {
    const auto it = std::lower_bound(v.begin(), v.end(), x);
    if (it == v.end() || *it != x) v.insert(it, x);
}

bool ContientTrieContraintesCours(const std::vector<std::uint32_t>& v, std::uint32_t x) {
    return std::binary_search(v.begin(), v.end(), x);
}

bool EtatNonPlaceContraintesCours(TypeEtatCours e) {
    return e == TypeEtatCours::EnEchec || e == TypeEtatCours::APoser;
}


TNetRelationSalles* RelationSallesContraintesCours() {
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    return base != nullptr ? TableRelationSalles(*base) : nullptr;
}

} // namespace

std::uint32_t OccurrencesPermisesContraintesCours(TypeGenreRessource Genre, std::uint32_t Ressource) {
    if (Genre == TypeGenreRessource::Professeur) {
        const TNetProfesseur* t = ProfesseursBaseCourante();
        return t != nullptr ? TProfesseur::NombreDOccurences(*t, Ressource) : 0;
    }
    if (Genre == TypeGenreRessource::Salle) {
        const TNetSalle* t = SallesBaseCourante();
        return t != nullptr ? t->NombreDOccurencesSalle(Ressource) : 0;
    }
    return 0;
}

// ---- TViolable ----

const TypeDimensionsGrille* TViolable::Grille() const {
    const TContexteContraintes* c = contrainte_ != nullptr ? contrainte_->Contexte() : nullptr;
    return c != nullptr ? &c->Dimensions() : nullptr;
}

void TViolable::Reinitialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    Identite = TypeIdentiteViolation{};
    Etat = {};
    Identite.PremierJour = 0;
    Identite.DernierJour = 6;
    Identite.Portee = 0;
    Identite.Diagnostic = genre_;
    if (const TContexteContraintes* c = contrainte_ != nullptr ? contrainte_->Contexte() : nullptr) {
        Identite.GenreRessource = c->GenreRessource & 0xFF;
        Identite.Ressource = c->Ressource;
        Identite.Depassement = c->Dimensions().PlacesParSemaine;
    }
    Identite.Domaine = Domaine;
    Etat[0] = 1;
    if (const auto& attacher = ServicesContraintesCours().AttacherViolable) attacher(Valeurs, this);
}

// The limit place: none (the not-placed value) for no limit (-1), a quantity at the limit, or below it
// (then the base's midday break on a half-board day, when the base uses one); the limit-th place of the
// first day when the quantity is above it, by the overrun.
void TViolable::DecrireViolation(std::uint32_t PremierePlace, std::uint32_t DernierePlace,
                                 std::int32_t Quantite, std::int32_t Limite, std::uint8_t Portee) {
    const TypeDimensionsGrille* g = Grille();
    const std::uint32_t ppj = g != nullptr && g->PlacesParJour != 0 ? g->PlacesParJour : 1;
    const std::uint32_t nonPlace = g != nullptr ? g->PlacesParSemaine : 0;
    Identite.PremierePlace = PremierePlace;
    Identite.NbPlaces = DernierePlace - PremierePlace + 1;
    Identite.PremierJour = std::uint8_t(PremierePlace / ppj);
    Identite.DernierJour = std::uint8_t(DernierePlace / ppj);
    Identite.Portee = Portee;
    Identite.Depassement = 0;
    Identite.PlaceLimite = nonPlace;
    if (Limite == -1 || Quantite == Limite) return;
    if (Quantite < Limite) {
        const TypeInfosBase& infos = InfosGrille();
        if (infos.DemiPension.Active != 0 && JourDemiPension(infos, Identite.PremierJour))
            Identite.PlaceLimite = infos.DemiPension.FinMatinee;
        return;
    }
    Identite.PlaceLimite = std::uint32_t(Identite.PremierJour) * ppj + std::uint32_t(Limite);
    Identite.Depassement = std::uint32_t(Quantite - Limite);
}

void TViolable::DecrireViolationSemaine() {
    const TypeDimensionsGrille* g = Grille();
    Identite.PremierePlace = 0;
    Identite.NbPlaces = g != nullptr ? g->PlacesParSemaine : 0;
    Identite.PremierJour = 0;
    Identite.DernierJour = std::uint8_t(g != nullptr ? g->DernierJour : 0);
    Identite.Portee = PorteeSemaine;
    Identite.PlaceLimite = g != nullptr ? g->PlacesParSemaine : 0;
    Identite.Depassement = 0;
}

void TViolable::LireIdentite(TypeIdentiteViolation& I, std::array<std::uint8_t, 5>& E,
                             std::uint32_t& Complices) const {
    I = Identite;
    E = Etat;
    Complices = 0;
}

// ---- TContrainteCours ----

TContrainteCours::TContrainteCours(TypeDiagnostics Diagnostics, TypeDiagnostic Genre, TContrainte* Parent)
    : TContrainte(Diagnostics, Parent), violable_(Genre, this) {}

TContexteContraintesCours* TContrainteCours::ContexteCours() const {
    return dynamic_cast<TContexteContraintesCours*>(Contexte());
}

TJeuDeContraintesCours* TContrainteCours::JeuCours() const {
    return dynamic_cast<TJeuDeContraintesCours*>(Jeu());
}

void TContrainteCours::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    violable_.Reinitialiser(Valeurs, Domaine);
}

// ---- TContrainteIndirecteCours ----

TContrainteIndirecteCours::TContrainteIndirecteCours(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                                                     TContrainte* Parent)
    : TContrainteIndirecte(Diagnostics, Parent), violable_(Genre, this) {}

TContexteContraintesCours* TContrainteIndirecteCours::ContexteCours() const {
    return dynamic_cast<TContexteContraintesCours*>(Contexte());
}

TJeuDeContraintesCours* TContrainteIndirecteCours::JeuCours() const {
    return dynamic_cast<TJeuDeContraintesCours*>(Jeu());
}

void TContrainteIndirecteCours::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteIndirecte::Initialiser(Valeurs, Domaine);
    ReinitialiserDomainesParJour();
}

void TContrainteIndirecteCours::ReinitialiserDomainesParJour() {
    const TContexteContraintes* c = Contexte();
    if (c == nullptr) return;
    const auto jours = std::size_t(c->Dimensions().JoursParSemaine);
    const int places = int(c->Dimensions().PlacesParJour);
    // The tables are kept from one evaluation to the next: emptied, not made again.
    if (DomainesParJour.size() != jours) DomainesParJour.resize(jours);
    for (TTableauDomaine& t : DomainesParJour) {
        if (t.Nombre() != places) t = TTableauDomaine(places);
        t.Vider();
    }
}

void TContrainteIndirecteCours::AjouterOccupationAutreCours() {
    const TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr || !c->AvecTableAutresCours()) return;
    const std::uint64_t* domaines = c->DomainesAutreCours();
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    if (domaines == nullptr || ppj == 0) return;
    const std::uint32_t jour = c->PlaceDeCours(c->ArticleAutreCours) / ppj;
    if (jour >= DomainesParJour.size()) return;
    TTableauDomaine& t = DomainesParJour[jour];
    for (int p = 0; p < t.Nombre(); ++p)
        t.Mot(p) |= domaines[p];
}

void TContrainteIndirecteCours::LibererDomainesParJour() {
    for (TTableauDomaine& t : DomainesParJour)
        t.Vider();
}

void TContrainteIndirecteCours::AppliquerIndirecte(TRelationsContrainte Relations, TValeursPlaces& Valeurs,
                                                   const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    const auto& option = ServicesContraintesCours().SurDiagnostics;
    const bool surDiagnostics = option && option();
    violable_.Reinitialiser(Valeurs, Domaine);
    c->SurDiagnostics = surDiagnostics;
    Initialiser(Valeurs, Domaine);
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    const std::uint64_t domaine = MotDomaine(Domaine) & MotMasqueDomaine;
    // A failure half-way gives the intermediate values back to the reserve (nothing is decided then).
    struct Rendre {
        TContrainteIndirecteCours& contrainte;
        TValeursPlaces& valeurs;
        const TDomaine& domaine;
        bool actif = true;
        ~Rendre() {
            if (!actif) return;
            contrainte.LibererDomainesParJour();
            contrainte.TContrainteIndirecte::Terminer(valeurs, domaine);
        }
    } rendre{*this, Valeurs, Domaine};
    for (const std::uint32_t r : Relations) {
        if (relations == nullptr || !relations->LireArticle(r, c->ArticleRelationAutreCours)) continue;
        const std::uint32_t cours = c->ArticleRelationAutreCours.Cours;
        if (!TCours::LireArticle(cours, c->ArticleAutreCours)) continue;
        c->AutreCours = cours;
        c->RelationAutreCours = r;
        c->PositionnerAutreCours(c->ArticleAutreCours, cours, c->ArticleRelationAutreCours.GenreRessource,
                                 c->ArticleRelationAutreCours.Composante);
        TDomaine semainesCours;
        c->DomaineDeCours(c->ArticleAutreCours, semainesCours);
        const std::uint64_t w =
            domaine & MotDomaine(semainesCours) & MotDomaine(c->ArticleRelationAutreCours.DomaineRelation);
        if (w == 0) continue;
        violable_.Reinitialiser(Valeurs, Domaine);
        c->SurDiagnostics = false;
        Appliquer(Valeurs, DomaineDeMot(w));
    }
    rendre.actif = false;
    c->AutreCours = 0;
    c->RelationAutreCours = 0;
    violable_.Reinitialiser(Valeurs, Domaine);
    c->SurDiagnostics = surDiagnostics;
    Terminer(Valeurs, Domaine);
}

void TContrainteIndirecteCours::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    LibererDomainesParJour();
    if (const auto& attacher = ServicesContraintesCours().AttacherViolable) attacher(Valeurs, nullptr);
    TContrainteIndirecte::Terminer(Valeurs, Domaine);
}

void TContrainteIndirecteCours::DecrireViolation(std::uint32_t PremierePlace, std::uint32_t DernierePlace,
                                                 std::int32_t Quantite, std::int32_t Limite,
                                                 std::uint8_t Portee) {
    violable_.DecrireViolation(PremierePlace, DernierePlace, Quantite, Limite, Portee);
}

// ---- Services ----

IEvaluateurRessourcesCours::~IEvaluateurRessourcesCours() = default;

TServicesContraintesCours& ServicesContraintesCours() {
    static TServicesContraintesCours services;
    return services;
}

// ---- TJeuDeContraintesCours ----

TJeuDeContraintesCours::TJeuDeContraintesCours(std::unique_ptr<TContexteContraintesCours> Contexte,
                                               bool Quotidien, TypeDiagnostics DiagnosticsExclus)
    : TJeuDeContraintes(std::move(Contexte), DiagnosticsExclus), quotidien_(Quotidien) {}

TJeuDeContraintesCours::~TJeuDeContraintesCours() = default;

void TJeuDeContraintesCours::AffecterCoursComplexesEnBloc(bool Actif) {
    coursComplexesEnBloc_ = Actif;
    if (!Actif) repartitionsCalculees_ = false;
}

bool TJeuDeContraintesCours::AvecDiagnostics() const {
    const std::uint8_t m = ContexteCours().Modes;
    return (m & ModeContexteAvecDiagnostics) != 0 && (m & ModeContexteMode4) == 0;
}

bool TJeuDeContraintesCours::EvaluerCours(std::uint32_t Cours, const TDomaine& Domaine,
                                          TValeursPlaces& Valeurs, TypeDiagnostics DiagnosticsIgnores,
                                          bool AvecDiagnostics, std::uint8_t Mode) {
    return EvaluerCoursHors(Cours, Domaine, TDomaine{}, 0, Valeurs, DiagnosticsIgnores, AvecDiagnostics,
                            Mode);
}

bool TJeuDeContraintesCours::EvaluerCoursHors(std::uint32_t Cours, const TDomaine& Domaine,
                                              const TDomaine& DomaineExclusion, std::uint32_t CoursExclu,
                                              TValeursPlaces& Valeurs, TypeDiagnostics DiagnosticsIgnores,
                                              bool AvecDiagnostics, std::uint8_t Mode) {
    if (!TCours::LireArticle(Cours, cours_)) return false;
    TContexteContraintesCours& c = ContexteCours();
    const TDomaine exclusion =
        (MotDomaine(DomaineExclusion) & MotMasqueDomaine) != 0 ? DomaineExclusion : Domaine;
    c.Cours = Cours;
    c.Duree = cours_.Duree;
    c.Reserve = 0;
    c.CoursPere = cours_.CoursPere;
    c.Periode = std::uint8_t(cours_.Periode);
    c.Parente = std::uint8_t(cours_.Parente);
    c.Site = SiteDeCours(Cours, Domaine);
    c.GenreRessource = 1;
    c.Ressource = 0;
    coursExclus_.clear();
    if (CoursExclu != 0) {
        coursExclus_.push_back(CoursExclu);
        c.CoursExclus = &coursExclus_;
        c.DomaineExclusion = exclusion;
    } else {
        c.CoursExclus = nullptr;
    }
    // Whatever happens, the evaluation leaves nothing behind but the shared objects.
    struct Fin {
        TJeuDeContraintesCours& jeu;
        ~Fin() {
            jeu.ContexteCours().CoursExclus = nullptr;
            jeu.coursExclus_.clear();
            jeu.Nettoyer();
        }
    } fin{*this};

    PreparerMode(Mode, AvecDiagnostics, DiagnosticsIgnores);
    Valeurs.Initialiser(cours_.Duree, Domaine, false);
    diagnostics_ = nullptr;
    enregistrement_ = false;
    if (AvecDiagnostics) {
        std::unique_ptr<TDiagnostics>& d = DiagnosticsCourants();
        // Made again when missing or left from another grid.
        if (!d || d->NombrePlaces() != c.Dimensions().PlacesParSemaine)
            d = std::make_unique<TDiagnostics>(std::max<std::uint32_t>(c.Dimensions().PlacesParSemaine, 1) -
                                                   1,
                                               DomaineDeMot(MotMasqueDomaine));
        d->Initialiser(&c);
        diagnostics_ = d.get();
        enregistrement_ = (c.Modes & ModeContexteMode4) == 0;
    }
    AppliquerAuCours(Domaine, Valeurs);
    return true;
}

bool TJeuDeContraintesCours::EvaluerCoursEnPlace(std::uint32_t Cours, const TDomaine& Domaine,
                                                 TypeDiagnostics DiagnosticsIgnores,
                                                 TValeursPlaces& Valeurs) {
    TArticleCours a{};
    if (!TCours::LireArticle(Cours, a)) return false;
    const TDomaine semaines = DomaineDeMot(MotDomaine(Domaine) & MotDomaine(a.DomaineCours));
    return EvaluerCoursSurPlace(Cours, semaines, false, DiagnosticsIgnores, Valeurs,
                                FrequenceDePeriodeCours(std::uint8_t(a.Periode)), TCours::PlaceAbsolue(a));
}

bool TJeuDeContraintesCours::EvaluerCoursSurPlace(std::uint32_t Cours, const TDomaine& Domaine,
                                                  bool AvecDiagnostics, TypeDiagnostics DiagnosticsIgnores,
                                                  TValeursPlaces& Valeurs, std::uint8_t Frequence,
                                                  std::uint32_t Place) {
    TContexteContraintesCours& c = ContexteCours();
    const std::uint32_t ppj = c.Dimensions().PlacesParJour;
    c.Place = Place;
    c.Jour = ppj != 0 ? Place / ppj : 0;
    c.DomainePlace = Domaine;
    TDomaine semaines = Domaine;
    if (const auto& ajuster = ServicesContraintesCours().AjusterSemaines)
        semaines = ajuster(Cours, Domaine, Frequence, Place);
    return EvaluerCours(Cours, semaines, Valeurs, DiagnosticsIgnores, AvecDiagnostics, 5);
}

void TJeuDeContraintesCours::PreparerMode(std::uint8_t Mode, bool AvecDiagnostics,
                                          TypeDiagnostics DiagnosticsIgnores) {
    TContexteContraintesCours& c = ContexteCours();
    c.Modes = 0;
    c.Ressource = 0;
    c.RessourceRemplacee = 0;
    if (Mode == 0 || Mode == 2) c.Modes |= ModeContexteEvaluationRessources;
    if (Mode == 2) c.Modes |= ModeContexteMode2;
    if (AvecDiagnostics) c.Modes |= ModeContexteAvecDiagnostics;
    if (Mode == 5) c.Modes |= ModeContextePlaceFixe;
    if (Mode == 3) c.Modes |= ModeContexteRemplacement;
    if (Mode == 4) c.Modes |= ModeContexteMode4;
    if (Mode != 5) c.Place = c.Dimensions().PlacesParSemaine;
    c.CreerTableAutresCours();
    c.Matieres().clear();
    c.SurDomainePotentiel = false;
    if (cours_.Parente == TypeParenteCours::CoursFils) {
        TArticleCours pere{};
        if (TCours::LireArticle(cours_.CoursPere, pere) && EtatNonPlaceContraintesCours(pere.Etat)) {
            c.SurDomainePotentiel = true;
            DiagnosticsIgnores |= DiagnosticsIgnoresSurDomainePotentiel;
        }
    }
    c.AffecterDiagnosticsIgnores(DiagnosticsIgnores);
    if (AvecDiagnostics)
        if (std::unique_ptr<TDiagnostics>& d = DiagnosticsAssouplis(); d) d->Initialiser(&c);
}

void TJeuDeContraintesCours::AppliquerAuCours(const TDomaine& Domaine, TValeursPlaces& Valeurs) {
    TContexteContraintesCours& c = ContexteCours();
    valeurs_ = &Valeurs;
    AppliquerGroupe(0, Valeurs, Domaine);
    AppliquerGroupe(1, Valeurs, Domaine);
    if ((c.Modes & ModeContexteEvaluationRessources) != 0)
        if (const auto& creer = ServicesContraintesCours().CreerEvaluateur)
            evaluateur_ = creer(c.Dimensions().PlacesParSemaine, Domaine);
    // The resources are listed first: the constraints read tables while each is treated.
    visites_.clear();
    ParcourirRessourcesDuCours(
        c.Cours,
        [this](TVisiteRessourceDuCours& v) {
            visites_.push_back({v.GenreRessource, v.Composante, v.DomaineVisite});
            return false;
        },
        nullptr, TOptionsParcoursRelations{}, Domaine);
    for (const TypeRessourceVisitee& v : visites_)
        AppliquerRessourceDuCours(v, Domaine);
    evaluateur_.reset();
}

void TJeuDeContraintesCours::AppliquerRessourceDuCours(const TypeRessourceVisitee& Visite,
                                                       const TDomaine& Domaine) {
    const TContexteContraintesCours& c = ContexteCours();
    const bool remplacement = (c.Modes & ModeContexteRemplacement) != 0;
    // The visit's weeks are already the evaluation weeks within the relation's.
    const TDomaine w = DomaineDeMot((remplacement ? MotDomaine(Domaine) : MotDomaine(Visite.Semaines)) &
                                    (remplacement ? ~std::uint64_t(0) : MotMasqueDomaine));
    if (Visite.Genre == TypeGenreRessource::Groupe || (MotDomaine(w) & MotSemaines0a55) == 0) return;
    if (Visite.Genre == TypeGenreRessource::Classe && !remplacement && EstCoursComplexeADetailler(cours_)) {
        // The class stands for the class parts its sessions use.
        partiesDesSeances_.clear();
        ListerSeancesCours(c.Cours, seances_);
        for (const std::uint32_t s : seances_) {
            ListeRessourcesDuCoursParGenre(s, TypeGenreRessource::PartieDivision, w, tampon_);
            for (const std::uint32_t p : tampon_)
                if (ClasseDePartieDeClasse(p) == Visite.Ressource)
                    InsererTrieContraintesCours(partiesDesSeances_, p);
        }
        if (!partiesDesSeances_.empty()) {
            // A copy: the constraints of a part may add to the list.
            parties_ = partiesDesSeances_;
            for (const std::uint32_t p : parties_)
                AppliquerRessource(TypeGenreRessource::PartieDivision, p, w);
            return;
        }
    }
    AppliquerRessource(Visite.Genre, Visite.Ressource, w);
}

bool TJeuDeContraintesCours::RessourceRemplaceeEst(TypeGenreRessource Genre, std::uint32_t Ressource) const {
    const TContexteContraintesCours& c = ContexteCours();
    if (std::uint32_t(Genre) == c.GenreRemplace && Ressource == c.RessourceRemplacee) return true;
    if (Genre != TypeGenreRessource::Salle || c.GenreRemplace != std::uint32_t(TypeGenreRessource::Salle))
        return false;
    TNetRelationSalles* rs = RelationSallesContraintesCours();
    if (rs == nullptr) return false;
    const std::uint32_t g = rs->GroupeDeSallesDe(Ressource);
    return g != 0 && g == rs->GroupeDeSallesDe(c.RessourceRemplacee);
}

void TJeuDeContraintesCours::AppliquerRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                const TDomaine& W) {
    TContexteContraintesCours& c = ContexteCours();
    const bool remplacement = (c.Modes & ModeContexteRemplacement) != 0;
    c.GenreRessource = std::uint32_t(Genre);
    c.Ressource = Ressource;
    c.NbOccurrences = NombreOccurrences(Genre, Ressource, W);
    c.RemplacementAjouteOccurrence = false;
    if (remplacement && !RessourceRemplaceeEst(Genre, Ressource)) {
        ++c.NbOccurrences;
        c.RemplacementAjouteOccurrence = true;
    }
    c.Matieres().clear();
    TDomaine d = W;
    // A candidate replacing a resource holds the course where the replaced resource does.
    if (const auto& masque = ServicesContraintesCours().SemainesMasque)
        d = remplacement
                ? masque(c.Cours, TypeGenreRessource(c.GenreRemplace), c.RessourceRemplacee, W, c.Duree == 1)
                : masque(c.Cours, Genre, Ressource, W, c.Duree == 1);
    if ((MotDomaine(d) & MotSemaines0a55) == 0) return;
    CalculerNbOccurrences(d);
    const bool evalue = evaluateur_ && evaluateur_->EvalueGenre(Genre);
    if (evalue) evaluateur_->DefinirRessource(Genre, Ressource);
    RechercherRelations(d, relations_);
    TraiterRelations(relations_, d);
    TJeuDeContraintes::AppliquerRessource(*valeurs_, d, relations_);
    if (Genre == TypeGenreRessource::Salle) AppliquerGroupesDeSalles(Ressource, d);
    if (evalue)
        evaluateur_->CalculerOccupation(cours_.Parente == TypeParenteCours::CoursFils ? cours_.CoursPere
                                                                                      : c.Cours);
}

void TJeuDeContraintesCours::AppliquerGroupesDeSalles(std::uint32_t Salle, const TDomaine& D) {
    TNetRelationSalles* rs = RelationSallesContraintesCours();
    if (rs == nullptr) return;
    TContexteContraintesCours& c = ContexteCours();
    const bool remplacement = (c.Modes & ModeContexteRemplacement) != 0;
    // Outwards: the room's group, then the group of that group... (a loop in the groups stops after a
    // few steps: there are at most two levels above a room).
    std::uint32_t groupe = Salle;
    for (int niveau = 0; niveau < 8; ++niveau) {
        groupe = rs->GroupeDeSallesDe(groupe);
        if (groupe == 0 || groupe == Salle) break;
        c.GenreRessource = std::uint32_t(TypeGenreRessource::Salle);
        c.Ressource = groupe;
        c.NbOccurrences = NombreOccurrences(TypeGenreRessource::Salle, groupe, D);
        if (remplacement && !(c.GenreRemplace == std::uint32_t(TypeGenreRessource::Salle) &&
                              rs->EstDansGroupeDeSalles(c.RessourceRemplacee, groupe)))
            ++c.NbOccurrences;
        TDomaine d = D;
        if (const auto& masque = ServicesContraintesCours().SemainesMasque)
            d = masque(c.Cours, TypeGenreRessource::Salle, groupe, D, c.Duree == 1);
        if ((MotDomaine(d) & MotSemaines0a55) == 0) continue;
        RechercherRelations(d, relationsGroupe_);
        TraiterRelations(relationsGroupe_, d);
        AppliquerGroupeIndirect(4, *valeurs_, relationsGroupe_, d);
    }
    c.Ressource = Salle;
}

std::uint32_t TJeuDeContraintesCours::NombreOccurrences(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                        const TDomaine& D) {
    const TContexteContraintesCours& c = ContexteCours();
    if (Genre == TypeGenreRessource::Salle && c.AvecSalles) {
        const auto it = c.Salles.find(Ressource);
        return it != c.Salles.end() ? it->second : 1;
    }
    ListeRelationsCoursRessourceSurDomaine(c.Cours, Genre, Ressource, D, tampon_);
    return std::max<std::uint32_t>(1, std::uint32_t(tampon_.size()));
}

void TJeuDeContraintesCours::CalculerNbOccurrences(const TDomaine& D) {
    TContexteContraintesCours& c = ContexteCours();
    const bool remplacement = (c.Modes & ModeContexteRemplacement) != 0;
    auto genre = TypeGenreRessource(c.GenreRessource);
    std::uint32_t ressource = c.Ressource;
    if (remplacement && c.RessourceRemplacee != 0) {
        genre = TypeGenreRessource(c.GenreRemplace);
        ressource = c.RessourceRemplacee;
    }
    const bool compte = (genre == TypeGenreRessource::Professeur || genre == TypeGenreRessource::Salle) &&
                        OccurrencesPermisesContraintesCours(genre, ressource) >= 2;
    // The replacement's own occurrence counts on top of the relations found.
    const std::uint32_t enPlus = remplacement && c.RessourceRemplacee == 0 ? 1 : 0;
    std::uint32_t matiereVide = 0;
    bool matiereVideLue = false;
    const auto compter = [&](std::uint32_t cours, bool sansCondition) {
        ListeRelationsCoursRessourceSurDomaine(cours, genre, ressource, D, tampon_);
        if (tampon_.empty() && !sansCondition) return;
        if (compte) c.NbOccurrences = std::max(c.NbOccurrences, std::uint32_t(tampon_.size()) + enPlus);
        const std::uint32_t matiere = MatiereDeCours(cours);
        c.AjouterMatiere(matiere);
        if (remplacement) return;
        // A relation's own subject, when it has one (not the blank subject) other than the course's.
        TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
        TArticleRelationCoursRessource r{};
        for (const std::uint32_t n : tampon_) {
            if (relations == nullptr || !relations->LireArticle(n, r) || r.Matiere == 0 ||
                r.Matiere == matiere)
                continue;
            if (!matiereVideLue) {
                TNetMatiere* matieres = MatieresBaseCourante();
                matiereVide = matieres != nullptr ? matieres->NumeroMatiereVide() : 0;
                matiereVideLue = true;
            }
            if (r.Matiere != matiereVide) c.AjouterMatiere(r.Matiere);
        }
    };
    if (cours_.Parente == TypeParenteCours::CoursPere) {
        ListerSeancesCours(c.Cours, seances_);
        for (const std::uint32_t s : seances_)
            compter(s, enPlus != 0);
    } else {
        compter(c.Cours, true);
    }
}

void TJeuDeContraintesCours::RechercherRelations(const TDomaine& D, std::vector<std::uint32_t>& Relations) {
    TContexteContraintesCours& c = ContexteCours();
    Relations.clear();
    const auto genre = TypeGenreRessource(c.GenreRessource);
    ClasseCourante = 0;
    if ((c.Modes & ModeContexteEvaluationRessources) != 0) {
        if (genre == TypeGenreRessource::Classe) ClasseCourante = c.Ressource;
        if (genre == TypeGenreRessource::PartieDivision) ClasseCourante = ClasseDePartieDeClasse(c.Ressource);
    }
    // The resource and those that share its occupation (a class's parts, a part's class and related
    // parts); groups only through their members.
    const bool salle = genre == TypeGenreRessource::Salle;
    ListerRessourcesLiees(genre, c.Ressource, !salle, !salle, false, false, liees_);
    const TEnsembleStatutsCours statuts = quotidien_ ? TEnsembleStatutsCours(29) : TEnsembleStatutsCours(1);
    TArticleCours o{};
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    if (table == nullptr) return;
    TArticleRelationCoursRessource r{};
    for (const TGenreRessourceEtNumero& l : liees_) {
        const auto g = TypeGenreRessource(l.Genre);
        if (g == TypeGenreRessource::Groupe) continue;
        ListeRelationsDeRessourceSurDomaine(g, l.Numero, D, tampon_);
        for (const std::uint32_t n : tampon_) {
            if (!table->LireArticle(n, r) || !TCours::LireArticle(r.Cours, o)) continue;
            if ((statuts & (1u << unsigned(o.StatutCours))) == 0) continue;
            if (FiltrerRelation(r.Cours, o, D)) InsererTrieContraintesCours(Relations, n);
        }
    }
}

bool TJeuDeContraintesCours::FiltrerRelation(std::uint32_t Cours, const TArticleCours& O,
                                             const TDomaine& D) const {
    if (!quotidien_ && O.StatutCours != TypeStatutCours::EnseignementNormal) return false;
    if (quotidien_ && O.StatutCours == TypeStatutCours::EnseignementNormal)
        if (const auto& modifie = ServicesContraintesCours().CoursModifieSurDomaine;
            modifie && modifie(Cours, D))
            return false;
    if (EstCoursComplexeADetailler(O)) return false;
    if (O.Parente == TypeParenteCours::CoursFils && repartitionsCalculees_) {
        TArticleCours pere{};
        if (TCours::LireArticle(O.CoursPere, pere) && EstRepartitionAcquise(pere)) return false;
    }
    return !EstCoursExclu(Cours, O, D);
}

bool TJeuDeContraintesCours::EstCoursExclu(std::uint32_t Cours, const TArticleCours& O,
                                           const TDomaine& D) const {
    const TContexteContraintesCours& c = ContexteCours();
    if (Cours == c.Cours || (O.Parente == TypeParenteCours::CoursFils && O.CoursPere == c.Cours)) return true;
    const std::uint64_t d = MotDomaine(D) & MotMasqueDomaine;
    if (c.CoursExclus != nullptr && (d & ~MotDomaine(c.DomaineExclusion)) == 0 &&
        (ContientTrieContraintesCours(*c.CoursExclus, Cours) ||
         ContientTrieContraintesCours(*c.CoursExclus, O.CoursPere)))
        return true;
    const bool seanceSoeur = O.Parente == TypeParenteCours::CoursFils && O.CoursPere == c.CoursPere;
    if (c.SurDomainePotentiel && !seanceSoeur) return true;
    // A session is placed or not with its parent.
    const TypeEtatCours etat =
        O.Parente == TypeParenteCours::CoursFils ? TypeEtatCours(EtatDeCours(Cours)) : O.Etat;
    if (!c.SurDomainePotentiel && EtatNonPlaceContraintesCours(etat)) return true;
    if (EtatCoursPlace(etat)) {
        const TDomaine& semaines = c.SurDomainePotentiel ? O.DomainePotentiel : O.DomaineCours;
        if ((d & MotDomaine(semaines)) == 0) return true;
    }
    return false;
}

void TJeuDeContraintesCours::TraiterRelations(const std::vector<std::uint32_t>& Relations,
                                              const TDomaine& D) {
    TContexteContraintesCours& c = ContexteCours();
    TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
    if (table == nullptr) return;
    const bool collecter = ((c.Modes & (ModeContexteAvecDiagnostics | ModeContexteMode2)) != 0 ||
                            cours_.Parente == TypeParenteCours::CoursPere) &&
                           (c.Modes & ModeContexteRemplacement) == 0 && c.AvecTableAutresCours();
    const bool evalue = evaluateur_ && evaluateur_->EvalueGenre(TypeGenreRessource(c.GenreRessource));
    if (!collecter && !evalue) return;
    TArticleRelationCoursRessource r{};
    TArticleCours o{};
    for (const std::uint32_t n : Relations) {
        if (!table->LireArticle(n, r) || !TCours::LireArticle(r.Cours, o)) continue;
        TDomaine semaines;
        c.DomaineDeCours(o, semaines);
        const TDomaine w = DomaineDeMot(MotDomaine(D) & MotDomaine(semaines));
        const std::uint32_t place = c.PlaceDeCours(o);
        if (evalue && place < c.Dimensions().PlacesParSemaine)
            evaluateur_->EnregistrerCours(r.Cours, place, place + o.Duree - 1, w);
        if (!collecter) continue;
        const std::uint32_t cle = o.CoursPere == c.CoursPere ? r.Cours : o.CoursPere;
        if (c.TableAutresCours()->Chercher({cle, std::uint8_t(r.GenreRessource), r.Composante}) == nullptr)
            c.CollecterPlacesCours(cle, repartitionsCalculees_, r.GenreRessource, r.Composante);
    }
}

bool TJeuDeContraintesCours::EstCoursComplexeADetailler(const TArticleCours& A) const {
    return A.Parente == TypeParenteCours::CoursPere && !(repartitionsCalculees_ && EstRepartitionAcquise(A));
}

bool TJeuDeContraintesCours::EstCoursComplexeADetailler(std::uint32_t Cours) const {
    TArticleCours a{};
    return TCours::LireArticle(Cours, a) && EstCoursComplexeADetailler(a);
}

// Bit 3 of the distribution flags: the distributor met all three of its conditions.
bool TJeuDeContraintesCours::EstRepartitionAcquise(const TArticleCours& A) const {
    return A.Parente != TypeParenteCours::CoursPere ||
           (coursComplexesEnBloc_ && repartitionsCalculees_ && (A.EtatRepartition & 8) != 0);
}

void TJeuDeContraintesCours::Nettoyer() {
    TContexteContraintesCours& c = ContexteCours();
    c.DetruireTableAutresCours();
    c.Matieres().clear();
    c.CoursExclus = nullptr;
    c.Salles.clear();
    c.AvecSalles = false;
    valeurs_ = nullptr;
    diagnostics_ = nullptr;
    enregistrement_ = false;
    evaluateur_.reset();
}

void TJeuDeContraintesCours::Refuser(TValeursPlaces& Valeurs, const TDomaine& Domaine, std::uint32_t Place,
                                     TypeDiagnostic Genre, bool ParRessource, std::uint32_t Cause1,
                                     std::uint32_t Cause2) {
    TDomaine marques;
    Valeurs.MarquerDomaine(Domaine, Place, Genre, marques);
    if (diagnostics_ != nullptr && enregistrement_)
        diagnostics_->MarquerDomaine(Domaine, Place, Genre, ParRessource, Cause1, Cause2);
}
