#include "model/cours/EmploiDuTempsAnnuel.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>

namespace {

constexpr int LignesAnnuel = 53;

std::uint32_t PlacesBaseCouranteAnnuel() {
    return NONPLACE();
}

bool SemaineDansDomaineAnnuel(int semaine, const TDomaine& d) {
    return TDomaine::Contient(semaine, d);
}

// A course's occupant written into a cell: counted, taken when free, or several when another course
// holds it already.
std::uint32_t OccupantAjouteAnnuel(std::uint32_t ancien, std::uint32_t cours, bool compter) {
    if (compter) return std::min<std::uint32_t>(ancien + 1, MasqueOccupantCellule);
    if (ancien == 0 || ancien == cours) return cours;
    return OccupantMultiple;
}

// The visits of the linked resources: the resource alone, or with the resources that share its
// occupation (the links of classes are not followed from a room).
struct TVisiteLieeAnnuel {
    TypeGenreRessource Genre;
    std::uint32_t Numero;
    std::int32_t NombreDOccurences;
};
std::vector<TVisiteLieeAnnuel> RessourcesLieesAnnuel(TypeGenreRessource genre, std::uint32_t ressource,
                                                     bool avecLiees) {
    std::vector<TVisiteLieeAnnuel> visites;
    if (!avecLiees) {
        visites.push_back({genre, ressource, 1});
        return visites;
    }
    ParcourirRessourcesLieesDeAvecDomaine(genre, ressource, nullptr, true, genre != TypeGenreRessource::Salle, true,
                                          false, [&](TypeParcoursRessource& r) {
                                              visites.push_back({r.Genre, r.Numero, r.NombreDOccurences});
                                              return false;
                                          });
    return visites;
}

TEnsembleStatutsCours StatutsAnnuel(bool avecSubstituts) {
    TEnsembleStatutsCours s = StatutCoursSeul(TypeStatutCours::EnseignementNormal);
    if (avecSubstituts)
        s |= TEnsembleStatutsCours((1u << 2) | (1u << 3) | (1u << 4));
    return s;
}

std::uint32_t BitDeGenreDisponibiliteAnnuel(TypeGenreDisponibilite genre) {
    switch (genre) {
    case TypeGenreDisponibilite::GD_Voeu: return BitCelluleVoeu;
    case TypeGenreDisponibilite::GD_IndisponibiliteSouple: return BitCelluleSouple;
    case TypeGenreDisponibilite::GD_IndisponibiliteDure: return BitCelluleDure;
    default: return 0;
    }
}

void DimensionnerGrilleSimple(TypeSimpleZEFRessource& g, std::size_t places) {
    for (auto& l : g.Lignes)
        l.assign(places, 0);
}

} // namespace

void SeparerValeurPlace(std::uint32_t Valeur, std::uint32_t& Occupant, std::uint32_t& Indicateurs) {
    Occupant = Valeur & MasqueOccupantCellule;
    Indicateurs = Valeur & MasqueIndicateursCellule;
}

// ---- TZeFAnnuel ----

TZeFAnnuel::TZeFAnnuel(std::uint32_t NombrePlaces)
    : nombrePlaces_(NombrePlaces != 0 ? NombrePlaces : PlacesBaseCouranteAnnuel()),
      cellules_(std::size_t(LignesAnnuel) * nombrePlaces_, 0) {}

std::uint32_t TZeFAnnuel::Valeur(int Semaine, std::uint32_t Place) const {
    if (Semaine < 0 || Semaine >= LignesAnnuel || Place >= nombrePlaces_) return 0;
    return cellules_[std::size_t(Semaine) * nombrePlaces_ + Place];
}

void TZeFAnnuel::Affecter(int Semaine, std::uint32_t Place, std::uint32_t Valeur) {
    if (Semaine < 0 || Semaine >= LignesAnnuel || Place >= nombrePlaces_) return;
    cellules_[std::size_t(Semaine) * nombrePlaces_ + Place] = Valeur;
}

void TZeFAnnuel::AffecterOccupant(int Semaine, std::uint32_t Place, std::uint32_t Occupant) {
    Affecter(Semaine, Place, Occupant | Indicateurs(Semaine, Place));
}

void TZeFAnnuel::AffecterIndicateurs(int Semaine, std::uint32_t Place, std::uint32_t Indicateurs) {
    Affecter(Semaine, Place, this->Occupant(Semaine, Place) | (Indicateurs & MasqueIndicateursCellule));
}

void TZeFAnnuel::CopierPlaces(int Semaine, std::uint32_t Jour, std::uint32_t PlacesParJour,
                              std::uint32_t* Tampon) const {
    if (Tampon == nullptr) return;
    for (std::uint32_t i = 0; i < PlacesParJour; ++i)
        Tampon[i] = Valeur(Semaine, Jour * PlacesParJour + i);
}

void TZeFAnnuel::Vider(int Semaine) {
    if (Semaine == -1)
        std::fill(cellules_.begin(), cellules_.end(), 0u);
    else if (Semaine >= 0 && Semaine < LignesAnnuel)
        std::fill_n(cellules_.begin() + std::ptrdiff_t(std::size_t(Semaine) * nombrePlaces_), nombrePlaces_, 0u);
}

// ---- TZeFAnnuelRessource ----

TZeFAnnuelRessource::TZeFAnnuelRessource(bool AvecSubstituts, std::uint32_t NombrePlaces)
    : TZeFAnnuel(NombrePlaces), AvecSubstituts(AvecSubstituts) {}

void TZeFAnnuelRessource::Vider(int Semaine) {
    TZeFAnnuel::Vider(Semaine);
    NombreRessources = 0;
    Compter = false;
    Ressource = 0;
}

void TZeFAnnuelRessource::Noter(TypeGenreRessource genre, std::uint32_t ressource) {
    ++NombreRessources;
    Genre = genre;
    Ressource = ressource;
    if (genre == TypeGenreRessource::Salle && NombreDOccurencesDeRessource(genre, ressource) > 1) Compter = true;
}

void TZeFAnnuelRessource::Remplir(TypeGenreRessource genre, std::uint32_t ressource, bool AvecLiees,
                                  const TDomaine& Domaine, std::uint32_t CoursExclu,
                                  bool SeulementPeriodeAffichee) {
    Noter(genre, ressource);
    for (const TVisiteLieeAnnuel& v : RessourcesLieesAnnuel(genre, ressource, AvecLiees)) {
        RemplirCoursDUneRessource(v.Genre, v.Numero, Domaine, CoursExclu, SeulementPeriodeAffichee);
        RemplirDisponibilitesDUneRessource(v.Genre, v.Numero, Domaine);
    }
}

void TZeFAnnuelRessource::RemplirCourante(TypeGenreRessource genre, bool AvecLiees, const TDomaine& Domaine,
                                          std::uint32_t CoursExclu) {
    Remplir(genre, NumeroRessourceCourante(genre), AvecLiees, Domaine, CoursExclu, false);
}

void TZeFAnnuelRessource::RemplirCours(TypeGenreRessource genre, std::uint32_t ressource, bool AvecLiees,
                                       const TDomaine& Domaine, std::uint32_t CoursExclu,
                                       bool SeulementPeriodeAffichee) {
    Noter(genre, ressource);
    for (const TVisiteLieeAnnuel& v : RessourcesLieesAnnuel(genre, ressource, AvecLiees))
        RemplirCoursDUneRessource(v.Genre, v.Numero, Domaine, CoursExclu, SeulementPeriodeAffichee);
}

void TZeFAnnuelRessource::RemplirDisponibilites(TypeGenreRessource genre, std::uint32_t ressource,
                                                bool AvecLiees, const TDomaine& Domaine) {
    Noter(genre, ressource);
    for (const TVisiteLieeAnnuel& v : RessourcesLieesAnnuel(genre, ressource, AvecLiees))
        RemplirDisponibilitesDUneRessource(v.Genre, v.Numero, Domaine);
}

void TZeFAnnuelRessource::RemplirCoursDUneRessource(TypeGenreRessource genre, std::uint32_t ressource,
                                                    const TDomaine& Domaine, std::uint32_t CoursExclu,
                                                    bool SeulementPeriodeAffichee) {
    TypeParcoursNumerosEtDomaines liste;
    ListeCoursEtDomainesDeRessource(genre, ressource, StatutsAnnuel(AvecSubstituts), Domaine, false, false, liste);
    const int slot = NumeroBaseCourante();
    const std::uint32_t nonPlace = NONPLACE();
    for (const TNumeroEtDomaine& e : liste.Elements()) {
        TArticleCours a{};
        if (!TCours::LireArticle(e.Numero, a)) continue;
        if (SeulementPeriodeAffichee && !a.DansDomaine) continue;
        const std::uint32_t p = TCours::PlaceAbsolue(a);
        const std::uint32_t d = std::max<std::uint32_t>(a.Duree, 1);
        if (p >= nonPlace || p + d - 1 >= nonPlace) continue;
        if (a.Parente == TypeParenteCours::CoursPere || e.Numero == CoursExclu) continue;
        std::uint64_t semaines = MotDomaine(a.DomaineCours) & MotDomaine(Domaine) & MotDomaine(e.Domaine) &
                                 MotDomaine(MasqueDomaine);
        if (AvecSubstituts && a.StatutCours == TypeStatutCours::EnseignementNormal)
            semaines &= ~MotDomaine(SemainesModifieesDeCours(slot, e.Numero));
        for (int w = 1; w <= 52; ++w) {
            if ((semaines >> w & 1u) == 0) continue;
            for (std::uint32_t q = p; q < p + d; ++q) {
                const std::uint32_t occupant = OccupantAjouteAnnuel(Occupant(w, q), e.Numero, Compter);
                AffecterOccupant(w, q, occupant);
                if (occupant > Occupant(0, q)) AffecterOccupant(0, q, occupant);
            }
        }
    }
}

void TZeFAnnuelRessource::RemplirDisponibilitesDUneRessource(TypeGenreRessource genre, std::uint32_t ressource,
                                                             const TDomaine& Domaine) {
    TNetDisponibilite* t = DisponibilitesBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return;
    ParcourirDisponibilitesDeRessource(
        *t, genre, ressource, -1, false, Domaine, false, [&](std::uint32_t, const TArticleDisponibilite& a) {
            const std::uint32_t k = BitDeGenreDisponibiliteAnnuel(a.GenreDisponibilite);
            if (k == 0) return false;
            const std::uint64_t semaines =
                MotDomaine(a.DomaineDisponibilite) & MotDomaine(Domaine) & MotDomaine(MasqueDomaine);
            // The range is clamped to the grid: a record written out of range cannot reach past it.
            const std::uint32_t fin = std::min(a.PlaceFin, NombrePlacesGrille() - 1);
            for (int w = 1; w <= 52; ++w) {
                if ((semaines >> w & 1u) == 0) continue;
                for (std::uint32_t q = a.PlaceDebut; q <= fin; ++q) {
                    AffecterIndicateurs(w, q, Indicateurs(w, q) | k);
                    AffecterIndicateurs(0, q, Indicateurs(0, q) | k);
                }
            }
            return false;
        });
}

void TZeFAnnuelRessource::FusionnerSemaines(std::vector<std::uint32_t>& Ligne, int Semaine, bool Premiere) const {
    for (std::uint32_t q = 0; q < NombrePlacesGrille() && q < Ligne.size(); ++q) {
        std::uint32_t occupant = 0, indicateurs = 0, occLigne = 0, indLigne = 0;
        SeparerValeurPlace(Valeur(Semaine, q), occupant, indicateurs);
        SeparerValeurPlace(Ligne[q], occLigne, indLigne);
        if (occupant != 0) {
            if (Compter)
                occLigne = std::max(occLigne, occupant);
            else if (occLigne == 0)
                occLigne = occupant;
            else if (occLigne != occupant)
                occLigne = OccupantMultiple;
        }
        if (indicateurs != 0) indicateurs |= BitCelluleUniforme;
        if (Premiere)
            indLigne = indicateurs;
        else if (indicateurs != indLigne)
            indLigne = (indicateurs | indLigne) & ~BitCelluleUniforme;
        Ligne[q] = occLigne | indLigne;
    }
}

void TZeFAnnuelRessource::VersGrilleSimple(TypeSimpleZEFRessource& Grille, const TDomaine& Domaine) const {
    DimensionnerGrilleSimple(Grille, NombrePlacesGrille());
    const TypeInfosBase& infos = InfosBaseCourante();
    TDomaine frequences[2]{};
    DomaineFrequence(infos, 1, frequences[0]);
    DomaineFrequence(infos, 2, frequences[1]);
    bool premiere[2] = {true, true};
    for (int w = 1; w <= 55; ++w) {
        if (!SemaineDansDomaineAnnuel(w, Domaine)) continue;
        for (int l = 0; l < 2; ++l) {
            if (!SemaineDansDomaineAnnuel(w, frequences[l])) continue;
            FusionnerSemaines(Grille.Lignes[l], w, premiere[l]);
            premiere[l] = false;
        }
    }
}

void TZeFAnnuelRessource::VersLigne(std::vector<std::uint32_t>& Ligne, const TDomaine& Domaine) const {
    Ligne.assign(NombrePlacesGrille(), 0);
    TDomaine feriees{};
    if (TNetBase* base = ObtenirNetBase(NumeroBaseCourante()); base != nullptr) feriees = SemainesFerieesDeBase(*base);
    bool premiere = true;
    for (int w = 1; w <= 55; ++w) {
        if (!SemaineDansDomaineAnnuel(w, Domaine) || SemaineDansDomaineAnnuel(w, feriees)) continue;
        FusionnerSemaines(Ligne, w, premiere);
        premiere = false;
    }
}

// ---- Simple grids ----

void InitialiserGrilleSimple(TypeSimpleZEFRessource& Grille) {
    DimensionnerGrilleSimple(Grille, PlacesBaseCouranteAnnuel());
}

void ViderGrilleSimple(TypeSimpleZEFRessource& Grille) {
    for (auto& l : Grille.Lignes)
        l.clear();
}

void EffacerGrilleSimple(TypeSimpleZEFRessource& Grille) {
    for (auto& l : Grille.Lignes)
        std::fill(l.begin(), l.end(), 0u);
}

void CopierGrilleSimple(const TypeSimpleZEFRessource& Source, TypeSimpleZEFRessource& Destination) {
    Destination = Source;
}

namespace {

// The courses of one resource into a zeroed grid, on rows A and B by the course's weeks.
void RemplirCoursGrilleSimple(TypeGenreRessource genre, std::uint32_t ressource, bool compter,
                              const TDomaine& domaine, bool avecSubstituts, TypeSimpleZEFRessource& g) {
    TypeParcoursNumerosEtDomaines liste;
    ListeCoursEtDomainesDeRessource(genre, ressource, StatutsAnnuel(avecSubstituts), domaine, false, false, liste);
    const int slot = NumeroBaseCourante();
    const std::uint32_t nonPlace = NONPLACE();
    for (const TNumeroEtDomaine& e : liste.Elements()) {
        TArticleCours a{};
        if (!TCours::LireArticle(e.Numero, a)) continue;
        if (avecSubstituts && (MotDomaine(SemainesModifieesDeCours(slot, e.Numero)) & MotDomaine(domaine) &
                               MotDomaine(MasqueDomaine)) != 0)
            continue;
        const std::uint32_t p = TCours::PlaceAbsolue(a);
        if (a.Parente == TypeParenteCours::CoursPere || p >= nonPlace) continue;
        const bool lignes[2] = {a.Periode != TypePeriodeCours::SemaineB, a.Periode != TypePeriodeCours::SemaineA};
        const std::uint32_t d = std::max<std::uint32_t>(a.Duree, 1);
        for (int l = 0; l < 2; ++l) {
            if (!lignes[l]) continue;
            auto& ligne = g.Lignes[l];
            for (std::uint32_t q = p; q < p + d && q < ligne.size(); ++q) {
                if (compter)
                    ligne[q] = (ligne[q] & MasqueIndicateursCellule) |
                               std::min<std::uint32_t>((ligne[q] & MasqueOccupantCellule) + 1, MasqueOccupantCellule);
                else
                    ligne[q] = (ligne[q] & MasqueIndicateursCellule) | e.Numero;
            }
        }
    }
}

} // namespace

void RemplirGrilleSimple(TypeGenreRessource Genre, std::uint32_t Ressource, bool Compter, const TDomaine& Domaine,
                         bool AvecSubstituts, TypeSimpleZEFRessource& Grille) {
    InitialiserGrilleSimple(Grille);
    TNetDisponibilite* dispos = DisponibilitesBaseCourante();
    for (const TVisiteLieeAnnuel& v : RessourcesLieesAnnuel(Genre, Ressource, true)) {
        // The rooms of a room group are counted: several of them may hold courses at once.
        const bool compter = Compter || v.NombreDOccurences > 1 ||
                             (Genre == TypeGenreRessource::Salle && v.Numero != Ressource);
        TypeSimpleZEFRessource temporaire;
        InitialiserGrilleSimple(temporaire);
        RemplirCoursGrilleSimple(v.Genre, v.Numero, compter, Domaine, AvecSubstituts, temporaire);
        if (v.Genre != TypeGenreRessource::Groupe && dispos != nullptr && dispos->Handle() != nullptr) {
            TValeursPlacesAB valeurs(temporaire.Lignes[0].size());
            MarquerDisponibilitesDeRessource(*dispos, v.Genre, v.Numero, Domaine, valeurs);
            for (std::size_t q = 0; q < valeurs.A.size(); ++q) {
                temporaire.Lignes[0][q] |= valeurs.A[q] & MasqueIndicateursCellule;
                temporaire.Lignes[1][q] |= valeurs.B[q] & MasqueIndicateursCellule;
            }
        }
        FusionnerGrilles(compter, temporaire, Grille);
    }
}

void RemplirGrilleSimpleCourante(TypeGenreRessource Genre, bool Compter, const TDomaine& Domaine,
                                 bool AvecSubstituts, TypeSimpleZEFRessource& Grille) {
    RemplirGrilleSimple(Genre, NumeroRessourceCourante(Genre), Compter, Domaine, AvecSubstituts, Grille);
}

void FusionnerGrilles(bool Compter, const TypeSimpleZEFRessource& Source, TypeSimpleZEFRessource& Destination) {
    for (int l = 0; l < 2; ++l) {
        const auto& s = Source.Lignes[l];
        auto& d = Destination.Lignes[l];
        for (std::size_t q = 0; q < s.size() && q < d.size(); ++q) {
            const std::uint32_t occS = s[q] & MasqueOccupantCellule;
            std::uint32_t occD = d[q] & MasqueOccupantCellule;
            if (occS != 0) {
                if (Compter)
                    occD = std::min<std::uint32_t>(occD + occS, MasqueOccupantCellule);
                else if (occD == 0)
                    occD = occS;
                else if (occD != occS)
                    occD = OccupantMultiple;
            }
            d[q] = occD | ((d[q] | s[q]) & MasqueIndicateursCellule);
        }
    }
}

void FusionnerIndicateurs(const TypeSimpleZEFRessource& Source, TypeSimpleZEFRessource& Destination,
                          bool AvecOccupants, bool SoupleCommeDure) {
    const auto dure = [SoupleCommeDure](std::uint32_t f) {
        if (SoupleCommeDure && (f & BitCelluleSouple) != 0) f = (f & ~BitCelluleSouple) | BitCelluleDure;
        return f;
    };
    for (int l = 0; l < 2; ++l) {
        const auto& s = Source.Lignes[l];
        auto& d = Destination.Lignes[l];
        for (std::size_t q = 0; q < s.size() && q < d.size(); ++q) {
            const std::uint32_t fs = dure(s[q] & MasqueIndicateursCellule);
            const std::uint32_t fd = dure(d[q] & MasqueIndicateursCellule);
            if (AvecOccupants) {
                d[q] = fs | (s[q] & MasqueOccupantCellule) | fd;
            } else {
                std::uint32_t f = fs | fd;
                const bool garder = (fs & BitCelluleUniforme) != 0 && ((fs & ~BitCelluleUniforme) & ~fd) == 0;
                if (!garder) f &= ~BitCelluleUniforme;
                d[q] = f;
            }
        }
    }
}

bool SontCompatibles(const TypeSimpleZEFRessource& A, const TypeSimpleZEFRessource& B) {
    for (int l = 0; l < 2; ++l)
        for (std::size_t q = 0; q < A.Lignes[l].size() && q < B.Lignes[l].size(); ++q) {
            const std::uint32_t a = A.Lignes[l][q] & MasqueOccupantCellule;
            const std::uint32_t b = B.Lignes[l][q] & MasqueOccupantCellule;
            if (a != 0 && b != 0 && a != b) return false;
        }
    return true;
}

void GarderIndisponibilites(TypeSimpleZEFRessource& Grille) {
    constexpr std::uint32_t garde =
        BitCelluleDemiEntiere | BitCelluleGenre4 | BitCelluleGenre3 | BitCelluleSouple | BitCelluleDure;
    for (auto& ligne : Grille.Lignes)
        for (auto& c : ligne) {
            c &= garde;
            if (c == garde) c = 0;
        }
}

// ---- Place bit sets and single rows ----

void AllouerEnsemblePlaces(TypeEnsemblePlacesAB& Ensemble) {
    for (auto& m : Ensemble.Mots)
        m.assign(PlacesBaseCouranteAnnuel() / 32 + 1, 0);
}
void LibererEnsemblePlaces(TypeEnsemblePlacesAB& Ensemble) {
    for (auto& m : Ensemble.Mots)
        m.clear();
}
void EffacerEnsemblePlaces(TypeEnsemblePlacesAB& Ensemble) {
    for (auto& m : Ensemble.Mots)
        std::fill(m.begin(), m.end(), 0u);
}
void CopierEnsemblePlaces(const TypeEnsemblePlacesAB& Source, TypeEnsemblePlacesAB& Destination) {
    Destination = Source;
}
void AllouerLigneSimple(std::vector<std::uint32_t>& Ligne) {
    Ligne.assign(PlacesBaseCouranteAnnuel(), 0);
}
void LibererLigneSimple(std::vector<std::uint32_t>& Ligne) {
    Ligne.clear();
}
void EffacerLigneSimple(std::vector<std::uint32_t>& Ligne) {
    std::fill(Ligne.begin(), Ligne.end(), 0u);
}

// ---- Cell combinations ----

std::uint32_t CombinerIndicateurs(std::uint32_t A, std::uint32_t Cellule, bool Uniforme) {
    const std::uint32_t uniforme = Uniforme ? BitCelluleUniforme : 0;
    bool inchange = false;
    if (A == BitCelluleVoeu) {
        if ((Cellule & (BitCelluleSouple | BitCelluleDure)) == 0) return Cellule | A | uniforme;
        inchange = true;
    } else if (A == BitCelluleSouple && (Cellule & BitCelluleDure) != 0) {
        inchange = true;
    }
    if (inchange) return Uniforme && (Cellule & BitCelluleUniforme) == 0 ? Cellule | A : Cellule;
    return (Cellule & MasqueOccupantCellule) | A | uniforme;
}

std::uint32_t CombinerIndicateursImpression(std::uint32_t A, std::uint32_t Cellule, bool Entier) {
    const std::uint32_t entier = Entier ? BitCelluleGenre3 : 0;
    const bool sansGenre3 = (Cellule & BitCelluleGenre3) == 0;
    if (A == BitCelluleSouple) {
        if ((Cellule & (BitCelluleDure | BitCelluleGenre4)) != 0)
            return Entier && sansGenre3 ? Cellule | BitCelluleSouple : Cellule;
        return Cellule | BitCelluleSouple | entier;
    }
    if (A == BitCelluleGenre4) {
        if ((Cellule & BitCelluleDure) != 0) return Entier && sansGenre3 ? Cellule | BitCelluleGenre4 : Cellule;
        return (Cellule & ~BitCelluleSouple) | BitCelluleGenre4 | entier;
    }
    if (A == BitCelluleDure) return ((Cellule | BitCelluleDure) & ~(BitCelluleGenre4 | BitCelluleSouple)) | entier;
    return Cellule;
}

std::uint32_t RetirerIndicateurs(std::uint32_t A, std::uint32_t Cellule, bool Entier) {
    std::uint32_t r = Cellule & ~A;
    if (!Entier)
        r &= ~BitCelluleGenre3;
    else if (r == BitCelluleDemiEntiere)
        r = BitCelluleGenre3;
    return r;
}

std::uint32_t OterIndicateurs(std::uint32_t A, std::uint32_t Cellule, bool Uniforme) {
    std::uint32_t r = Cellule & ~(A & MasqueIndicateursCellule);
    if (Uniforme && (Cellule & MasqueIndicateursCellule) == 0) r |= BitCelluleUniforme;
    return r;
}

std::uint32_t AjouterOccupant(std::uint32_t A, std::uint32_t Cellule) {
    return A != 0 ? A | (Cellule & MasqueOccupantCellule) : Cellule;
}

void ComposerCellule(std::uint32_t Occupant, bool Voeu, std::uint32_t Indicateurs, std::uint32_t& Cellule) {
    Cellule = Occupant | Indicateurs | (Voeu ? BitCelluleVoeu : 0);
}

bool SeparerCellule(std::uint32_t Cellule, std::uint32_t& Indicateurs, bool& Voeu, std::uint32_t& Occupant) {
    Indicateurs = Cellule & MasqueIndicateursCellule & ~BitCelluleVoeu;
    Voeu = (Cellule & BitCelluleVoeu) != 0;
    Occupant = Cellule & MasqueOccupantCellule;
    return Voeu;
}
