#include "engine/ContraintesMaxHeures.h"

#include "database/BasesOuvertes.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesMatieresClasse.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>

namespace {

bool MaximumStrictMH(int Genre) {
    const auto& f = ServicesMaximaHoraires().MaximumStrict;
    return f && f(Genre);
}

// The other course's entry of the table of other courses (the starts colliding with it), or none with
// the over-diagnostics switch.
const TTableauDomaine* SemainesAutreCoursMH(const TContexteContraintesCours& c, TTableauDomaine& Tampon) {
    const std::uint64_t* d = c.DomainesAutreCours();
    if (c.SurDiagnostics || d == nullptr) return nullptr;
    const int n = int(c.Dimensions().PlacesParJour);
    if (Tampon.Nombre() != n) Tampon = TTableauDomaine(n);
    for (int p = 0; p < n; ++p)
        Tampon.Mot(p) = d[p];
    return &Tampon;
}

// V added on week W at every start from which a course of Duree places covers one of A..B (Duree 0: the
// starts A..B themselves), without diagnostic.
void AjouterPlagesMH(TValeursPlaces& Valeurs, int W, std::uint32_t A, std::uint32_t B, std::int32_t V,
                     std::uint32_t Duree) {
    const std::uint32_t n = Valeurs.NombreDePlaces();
    if (V == 0 || A > B || A >= n || W < 1 || W > 52) return;
    B = std::min(B, n - 1);
    for (std::uint32_t s = Duree == 0 ? A : Valeurs.PremierDebut(A, Duree); s <= B; ++s)
        Valeurs.AjouterValeurSemaine(W, s, V);
}

TContrainteCoupleMatieres* CoupleMH(TContrainte* Parent) {
    return dynamic_cast<TContrainteCoupleMatieres*>(Parent);
}

} // namespace

TServicesMaximaHoraires& ServicesMaximaHoraires() {
    static TServicesMaximaHoraires services;
    return services;
}

// ---- Maximum hours of a teacher or a class ----

TContrainteMaxHeureRessource::TContrainteMaxHeureRessource(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                                                           TContrainte* Parent, bool SemainesAB_)
    : TContrainteCumulDemiJournee(Diagnostics, Genre, Parent, SemainesAB_) {}

std::array<std::uint32_t, 3> TContrainteMaxHeureRessource::Maxima(TypeGenreRessource Genre,
                                                                  std::uint32_t Ressource) {
    if (Genre == TypeGenreRessource::Professeur) {
        TArticleProfesseur p{};
        TNetProfesseur* profs = ProfesseursBaseCourante();
        if (profs == nullptr || !profs->LireArticle(Ressource, p)) return {};
        const auto& mode = ServicesMaximaHoraires().ModeMaxHeuresProfesseur;
        if (mode && mode(Ressource) != 1) return {};
        return {p.MaxHeuresMatin, p.MaxHeuresApresMidi, p.MaxHeuresParJour};
    }
    if (Genre == TypeGenreRessource::Classe) {
        TArticleClasse a{};
        TNetClasse* classes = ClassesBaseCourante();
        if (classes == nullptr || !classes->LireArticle(Ressource, a)) return {};
        return {a.MaxHeuresMatin, a.MaxHeuresApresMidi, a.MaxHeuresParJour};
    }
    return {};
}

bool TContrainteMaxHeureRessource::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    if (!TContrainteCumulDemiJournee::EstActive() || c == nullptr) return false;
    const std::array<std::uint32_t, 3> m = Maxima(TypeGenreRessource(c->GenreRessource), c->Ressource);
    return m[0] != 0 || m[1] != 0 || m[2] != 0;
}

void TContrainteMaxHeureRessource::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCumulDemiJournee::Initialiser(Valeurs, Domaine);
    const TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    const auto genre = TypeGenreRessource(c->GenreRessource);
    const std::array<std::uint32_t, 3> m = Maxima(genre, c->Ressource);
    if (m[0] == 0 && m[1] == 0 && m[2] == 0) return;
    const bool strict = MaximumStrictMH(genre == TypeGenreRessource::Professeur ? 0 : 1);
    InitialiserMaxima(std::int32_t(m[0]), std::int32_t(m[1]), std::int32_t(m[2]), Domaine, !strict);
}

void TContrainteMaxHeureRessource::CumulerAutreCours(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    // Only the courses of the resource itself count (not those met through a linked resource).
    const TArticleRelationCoursRessource& r = c->ArticleRelationAutreCours;
    if (std::uint32_t(r.GenreRessource) != c->GenreRessource || r.Composante != c->Ressource) return;
    CumulerCours(Domaine, Valeurs, SemainesAutreCoursMH(*c, semaines_));
}

void TContrainteMaxHeureRessource::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    CumulerAutreCours(Valeurs, Domaine);
}

void TContrainteMaxHeureRessource::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    if (SemainesAB)
        RefuserPlaces(Valeurs, Domaine, TypeDiagnostic(4), TypeDiagnostic(5), TypeDiagnostic(6),
                      TypeDiagnostic(7), true);
    else
        RefuserPlaces(Valeurs, Domaine, TypeDiagnostic(8), TypeDiagnostic(9), TypeDiagnostic(10),
                      TypeDiagnostic(11), true);
    TContrainteCumulDemiJournee::Terminer(Valeurs, Domaine);
}

// ---- Teaching weights ----

TContraintePoidsPedagogiques::TContraintePoidsPedagogiques(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                                                           TContrainte* Parent)
    : TContrainteMaxHeureRessource(Diagnostics, Genre, Parent, false) {}

bool TContraintePoidsPedagogiques::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    if (!TContrainteCumulDemiJournee::EstActive() || c == nullptr) return false;
    const TypeInfoPoids& p = InfosGrille().InfoPoids;
    const auto genre = TypeGenreRessource(c->GenreRessource);
    return (p.PoidsMatin != 0 || p.PoidsApMidi != 0 || p.PoidsJournee != 0) &&
           (genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::PartieDivision);
}

std::int32_t TContraintePoidsPedagogiques::PoidsCours(std::uint32_t Cours) const {
    const TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return 0;
    return std::int32_t(PoidsCoursPourClasse(TypeGenreRessource(c->GenreRessource), c->Ressource, Cours,
                                             CachePoidsCoursExiste(NumeroBaseCourante())));
}

void TContraintePoidsPedagogiques::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCumulDemiJournee::Initialiser(Valeurs, Domaine);
    const TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    // The course under test weighs its own weight at each of its places, so that the allowance holds it
    // too (as its places do for the maximum hours).
    const std::int32_t poids = PoidsCours(c->Cours);
    const std::size_t n = std::max<std::uint32_t>(c->Duree, 1);
    for (int w = 1; w <= 52; ++w)
        PoidsSemaines[std::size_t(w)].assign(TDomaine::Contient(w, Domaine) ? n : 0, poids);
    const TypeInfosBase& infos = InfosGrille();
    const auto h = std::int32_t(std::max<std::uint32_t>(infos.PlacesParSequence, 1));
    InitialiserMaxima(h * infos.InfoPoids.PoidsMatin, h * infos.InfoPoids.PoidsApMidi,
                      h * infos.InfoPoids.PoidsJournee, Domaine, false);
}

void TContraintePoidsPedagogiques::ConvertirPortionsCours(int Semaine, const TypePortions& Portions,
                                                          TypePortions& Resultat) {
    Resultat = {};
    if (Semaine < 1 || Semaine > 52) return;
    const std::vector<std::int32_t>& p = PoidsSemaines[std::size_t(Semaine)];
    if (p.empty()) return;
    const auto somme = [&p](std::int64_t de, std::int64_t a) {
        std::int32_t s = 0;
        for (std::int64_t j = std::max<std::int64_t>(de, 0); j <= a && j < std::int64_t(p.size()); ++j)
            s += p[std::size_t(j)];
        return s;
    };
    const std::int64_t i = 0, k = std::int64_t(p.size()) - 1;
    Resultat.Matin = somme(i, i + Portions.NombreMatin - 1);
    Resultat.ApresMidi = somme(k - Portions.NombreApresMidi + 1, k);
    if (Portions.Journee != 0) Resultat.Journee = somme(i, k);
    if (Portions.Midi != 0) Resultat.Midi = somme(i, k);
}

void TContraintePoidsPedagogiques::ConvertirPortionsAutre(int, std::uint32_t, TypePortions& Resultat,
                                                          TValeursPlaces&, const TypePortions& Portions) {
    const TContexteContraintesCours* c = ContexteCours();
    const std::int32_t poids = c != nullptr ? PoidsCours(c->AutreCours) : 0;
    Resultat = Portions;
    for (std::int32_t* v : {&Resultat.Matin, &Resultat.MatinApresMidi, &Resultat.Midi,
                            &Resultat.ApresMidiAvant, &Resultat.ApresMidi, &Resultat.Journee})
        *v *= poids;
}

void TContraintePoidsPedagogiques::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    RefuserPlaces(Valeurs, Domaine, TypeDiagnostic(33), TypeDiagnostic(34), TypeDiagnostic(35),
                  TypeDiagnostic(36), true);
    for (std::vector<std::int32_t>& p : PoidsSemaines)
        p.clear();
    TContrainteCumulDemiJournee::Terminer(Valeurs, Domaine);
}

// ---- Maximum hours of a subject couple ----

TContrainteMaxHeuresMatiere::TContrainteMaxHeuresMatiere(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                                                         TContrainte* Parent, bool SemainesAB_)
    : TContrainteCumulDemiJournee(Diagnostics, Genre, Parent, SemainesAB_,
                                  CoupleMH(Parent) != nullptr ? CoupleMH(Parent)->Matiere1 : 0,
                                  CoupleMH(Parent) != nullptr ? CoupleMH(Parent)->Matiere2 : 0),
      couple_(CoupleMH(Parent)) {}

void TContrainteMaxHeuresMatiere::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCumulDemiJournee::Initialiser(Valeurs, Domaine);
    if (couple_ == nullptr) return;
    const auto demi = std::int32_t(couple_->MaxHeures[IncompatibiliteMaxHDemiJournee]);
    const auto jour = std::int32_t(couple_->MaxHeures[IncompatibiliteMaxHJournee]);
    InitialiserMaxima(demi, demi, jour, Domaine, !MaximumStrictMH(2));
}

void TContrainteMaxHeuresMatiere::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (couple_ == nullptr || c == nullptr) return;
    const TContraintesMatieresClasse& e = couple_->Ensemble();
    if (!e.AutreAMatiere(Matiere1) && !e.AutreAMatiere(Matiere2)) return;
    CumulerCours(DomaineDeMot(MotDomaine(Domaine) & MotDomaine(couple_->SemainesCouple)), Valeurs,
                 SemainesAutreCoursMH(*c, semaines_));
}

void TContrainteMaxHeuresMatiere::ConvertirPortionsCours(int Semaine, const TypePortions& Portions,
                                                         TypePortions& Resultat) {
    if (couple_ == nullptr) {
        Resultat = Portions;
        return;
    }
    couple_->PortionsMatieres(Semaine, Portions, 0, Resultat);
}

void TContrainteMaxHeuresMatiere::ConvertirPortionsAutre(int Semaine, std::uint32_t Jour,
                                                         TypePortions& Resultat, TValeursPlaces& Valeurs,
                                                         const TypePortions& R) {
    Resultat = R;
    const TContexteContraintesCours* c = ContexteCours();
    if (SemainesAB || c == nullptr) return;
    // Soft preferences: the couple's other courses push the course under test away from their day and
    // half-day, less so from the neighbouring days.
    const std::int32_t W = OptionCalcul(InfosGrille(), 8);
    const std::uint32_t P = c->Dimensions().PlacesParJour;
    const std::uint32_t dernierJour =
        c->Dimensions().JoursParSemaine > 0 ? c->Dimensions().JoursParSemaine - 1 : 0;
    const std::uint32_t s = Jour * P, e = s + P - 1, n = std::max<std::uint32_t>(c->Duree, 1);
    std::uint32_t q0 = 0, q1 = 0;
    BornesJour(Jour, Semaine, q0, q1);
    const auto voisins = [&](std::int32_t v) {
        if (Jour > 0) AjouterPlagesMH(Valeurs, Semaine, s - P, s - 1, v, n);
        if (Jour < dernierJour) AjouterPlagesMH(Valeurs, Semaine, e + 1, e + P, v, n);
    };
    if (AvecJournee) {
        AjouterPlagesMH(Valeurs, Semaine, s, e, 50 * W, 0);
        voisins(W);
    }
    if (AvecMatin || AvecApresMidi) {
        if (R.Matin > 0) {
            if (q0 > 0) AjouterPlagesMH(Valeurs, Semaine, s, s + q0 - 1, 8 * R.Matin * W, n);
            AjouterPlagesMH(Valeurs, Semaine, s + q0, e, 4 * R.Matin * W, n);
        }
        if (R.ApresMidi > 0) {
            AjouterPlagesMH(Valeurs, Semaine, s + q1, e, 8 * W, n);
            if (q1 > 0) AjouterPlagesMH(Valeurs, Semaine, s, s + q1 - 1, 4 * W, n);
        }
        if (R.Midi > 0) AjouterPlagesMH(Valeurs, Semaine, s, e, 8 * W, n);
    }
    voisins(W * R.Journee);
}

void TContrainteMaxHeuresMatiere::DecrireViolation(std::uint32_t PremierePlace, std::uint32_t DernierePlace,
                                                   std::int32_t Quantite, std::int32_t Limite,
                                                   std::uint8_t Portee) {
    if (couple_ != nullptr)
        Violable().Identite.Source =
            couple_->Articles[Portee == 4 ? IncompatibiliteMaxHJournee : IncompatibiliteMaxHDemiJournee];
    TContrainteCumulDemiJournee::DecrireViolation(PremierePlace, DernierePlace, Quantite, Limite, Portee);
}

void TContrainteMaxHeuresMatiere::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    if (SemainesAB)
        RefuserPlaces(Valeurs, Domaine, TypeDiagnostic(21), TypeDiagnostic(22), TypeDiagnostic(23),
                      TypeDiagnostic(24), true);
    else
        RefuserPlaces(Valeurs, Domaine, TypeDiagnostic(25), TypeDiagnostic(26), TypeDiagnostic(27),
                      TypeDiagnostic(28), true);
    TContrainteCumulDemiJournee::Terminer(Valeurs, Domaine);
}

// ---- Subjects not in the same half-day or day ----

TContrainteIncompatibiliteMatiere::TContrainteIncompatibiliteMatiere(TypeDiagnostics Diagnostics,
                                                                     TypeDiagnostic Genre,
                                                                     TContrainte* Parent)
    : TContrainteCumulDemiJournee(Diagnostics, Genre, Parent, false,
                                  CoupleMH(Parent) != nullptr ? CoupleMH(Parent)->Matiere1 : 0,
                                  CoupleMH(Parent) != nullptr ? CoupleMH(Parent)->Matiere2 : 0),
      couple_(CoupleMH(Parent)) {}

void TContrainteIncompatibiliteMatiere::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCumulDemiJournee::Initialiser(Valeurs, Domaine);
    if (couple_ == nullptr) return;
    couple_->MaxHeures[IncompatibiliteMemeDemiJournee] =
        couple_->Articles[IncompatibiliteMemeDemiJournee] != 0 ? 1 : 0;
    couple_->MaxHeures[IncompatibiliteMemeJournee] =
        couple_->Articles[IncompatibiliteMemeJournee] != 0 ? 1 : 0;
    const auto demi = std::int32_t(couple_->MaxHeures[IncompatibiliteMemeDemiJournee]);
    InitialiserMaxima(demi, demi, std::int32_t(couple_->MaxHeures[IncompatibiliteMemeJournee]), Domaine,
                      false);
}

void TContrainteIncompatibiliteMatiere::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (couple_ == nullptr || c == nullptr) return;
    const TContraintesMatieresClasse& e = couple_->Ensemble();
    autreAMatiere1_ = e.AutreAMatiere(Matiere1);
    autreAMatiere2_ = e.AutreAMatiere(Matiere2);
    if (!autreAMatiere1_ && !autreAMatiere2_) return;
    CumulerCours(DomaineDeMot(MotDomaine(Domaine) & MotDomaine(couple_->SemainesCouple)), Valeurs,
                 SemainesAutreCoursMH(*c, semaines_));
    couple_->DecompterCoursRestant(Domaine);
}

void TContrainteIncompatibiliteMatiere::ConvertirPortionsCours(int Semaine, const TypePortions& Portions,
                                                               TypePortions& Resultat) {
    if (couple_ != nullptr)
        couple_->PortionsMatieres(Semaine, Portions, 0, Resultat);
    else
        Resultat = Portions;
    for (std::int32_t* v : {&Resultat.Matin, &Resultat.MatinApresMidi, &Resultat.Midi,
                            &Resultat.ApresMidiAvant, &Resultat.ApresMidi, &Resultat.Journee})
        if (*v != 0) *v = 1;
}

void TContrainteIncompatibiliteMatiere::ConvertirPortionsAutre(int Semaine, std::uint32_t Jour,
                                                               TypePortions& Resultat,
                                                               TValeursPlaces& Valeurs,
                                                               const TypePortions& R) {
    Resultat = {};
    const TContexteContraintesCours* c = ContexteCours();
    if (couple_ == nullptr || c == nullptr) return;
    // Only a course that crosses the course under test on that week counts: one carries Matiere1, the
    // other Matiere2.
    const TypePresenceMatieres* entree = couple_->Entree(Semaine);
    if (entree == nullptr ||
        !((autreAMatiere1_ && entree->AvecMatiere2) || (autreAMatiere2_ && entree->AvecMatiere1)))
        return;
    Resultat = R;
    const std::int32_t W = OptionCalcul(InfosGrille(), 8);
    const std::uint32_t P = c->Dimensions().PlacesParJour;
    const std::uint32_t dernierJour =
        c->Dimensions().JoursParSemaine > 0 ? c->Dimensions().JoursParSemaine - 1 : 0;
    const std::uint32_t s = Jour * P, e = s + P - 1, n = std::max<std::uint32_t>(c->Duree, 1);
    std::uint32_t q0 = 0, q1 = 0;
    BornesJour(Jour, Semaine, q0, q1);
    if (AvecMatin || AvecApresMidi) {
        AjouterPlagesMH(Valeurs, Semaine, s + q0, e, 4 * R.Matin, n);
        if (q1 > 0) AjouterPlagesMH(Valeurs, Semaine, s, s + q1 - 1, 4 * R.ApresMidi, n);
        AjouterPlagesMH(Valeurs, Semaine, s, e, 4 * R.Midi, n);
    }
    if (Jour > 0) AjouterPlagesMH(Valeurs, Semaine, s - P, s - 1, W / 2, n);
    if (Jour < dernierJour) AjouterPlagesMH(Valeurs, Semaine, e + 1, e + P, W / 2, n);
    for (std::int32_t* v : {&Resultat.Matin, &Resultat.MatinApresMidi, &Resultat.Midi,
                            &Resultat.ApresMidiAvant, &Resultat.ApresMidi, &Resultat.Journee})
        if (*v != 0) *v = 1;
}

void TContrainteIncompatibiliteMatiere::DecrireViolation(std::uint32_t PremierePlace,
                                                         std::uint32_t DernierePlace, std::int32_t Quantite,
                                                         std::int32_t Limite, std::uint8_t Portee) {
    if (couple_ != nullptr)
        Violable().Identite.Source =
            couple_->Articles[Portee == 4 ? IncompatibiliteMemeJournee : IncompatibiliteMemeDemiJournee];
    TContrainteCumulDemiJournee::DecrireViolation(PremierePlace, DernierePlace, Quantite, Limite, Portee);
}

void TContrainteIncompatibiliteMatiere::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    RefuserPlaces(Valeurs, Domaine, TypeDiagnostic(15), TypeDiagnostic(16), TypeDiagnostic(17),
                  TypeDiagnostic(18), true);
    TContrainteCumulDemiJournee::Terminer(Valeurs, Domaine);
}

// ---- Registration ----

void EnregistrerContraintesMaxHeures() {
    EnregistrerContrainteCours(QStringLiteral("TContrainteMaxHeureRessource"),
                               [](const TParametresContrainteCours& p) {
                                   return std::make_unique<TContrainteMaxHeureRessource>(
                                       p.Diagnostics, p.Genre, p.Parent, p.Variante == 1);
                               });
    EnregistrerContrainteCours(
        QStringLiteral("TContraintePoidsPedagogiques"), [](const TParametresContrainteCours& p) {
            return std::make_unique<TContraintePoidsPedagogiques>(p.Diagnostics, p.Genre, p.Parent);
        });
    EnregistrerContrainteCours(QStringLiteral("TContrainteMaxHeuresMatiere"),
                               [](const TParametresContrainteCours& p) {
                                   return std::make_unique<TContrainteMaxHeuresMatiere>(
                                       p.Diagnostics, p.Genre, p.Parent, p.Variante == 1);
                               });
    EnregistrerContrainteCours(
        QStringLiteral("TContrainteIncompatibiliteMatiere"), [](const TParametresContrainteCours& p) {
            return std::make_unique<TContrainteIncompatibiliteMatiere>(p.Diagnostics, p.Genre, p.Parent);
        });
}
