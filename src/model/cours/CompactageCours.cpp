#include "model/cours/CompactageCours.h"
#include "model/cours/OrdresChampsCours.h"

#include "database/BasesOuvertes.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinAlternance.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/SemainesCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/cours/WinViolation.h"
#include "model/ressources/WinMatiere.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <set>
#include <utility>

int ModifierCompteurVerrouillage(int Delta, int NumeroBase) {
    ModifierCompteurVerrouillageCompactage(NumeroBase, Delta);
    if (NumeroBase < 0 || NumeroBase >= int(CompteursVerrouillageCompactage().size())) return 0;
    return CompteursVerrouillageCompactage()[std::size_t(NumeroBase)];
}

bool CompactageVerrouille(int NumeroBase) {
    if (NumeroBase < 0 || NumeroBase >= int(CompteursVerrouillageCompactage().size())) return false;
    return CompteursVerrouillageCompactage()[std::size_t(NumeroBase)] > 0;
}

namespace {

TNetCours* CoursCompactage() {
    TNetCours* t = CoursBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetRelationCoursRessource* RelationsCompactage() {
    TNetRelationCoursRessource* t = RelationsCoursRessourceBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

bool SeRencontrentCompactage(const TDomaine& a, const TDomaine& b) {
    return (MotDomaine(a) & MotDomaine(b) & MotMasqueDomaine) != 0;
}

// The relations of a course in index-3 order (kind, resource), each with its occurrence rank among the
// relations of the same kind and resource.
struct TRelationRangeeCompactage {
    std::uint32_t Numero;
    TArticleRelationCoursRessource Article;
    int Rang;
};

std::vector<TRelationRangeeCompactage> RelationsRangeesCompactage(std::uint32_t Cours) {
    std::vector<TRelationRangeeCompactage> liste;
    TNetRelationCoursRessource* relations = RelationsCompactage();
    if (relations == nullptr) return liste;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t n, const TArticleRelationCoursRessource& a) {
        int rang = 0;
        for (const TRelationRangeeCompactage& r : liste)
            if (r.Article.GenreRessource == a.GenreRessource && r.Article.Composante == a.Composante) ++rang;
        liste.push_back({n, a, rang});
        return false;
    });
    return liste;
}

const TRelationRangeeCompactage* RelationEquivalenteCompactage(const std::vector<TRelationRangeeCompactage>& Liste,
                                                     const TArticleRelationCoursRessource& Article, int Rang) {
    for (const TRelationRangeeCompactage& r : Liste)
        if (r.Article.GenreRessource == Article.GenreRessource && r.Article.Composante == Article.Composante &&
            r.Rang == Rang)
            return &r;
    return nullptr;
}

bool RelationAvecDetailsCompactage(const TArticleRelationCoursRessource& r, std::uint32_t AlternanceVide,
                                   std::uint32_t MatiereVide) {
    return r.Alternance != AlternanceVide || r.Ponderation != 0 || r.Matiere != MatiereVide ||
           !r.NomGroupe.VersChaine().isEmpty();
}

// A merged week set that covers the school year is every valid week.
TDomaine UnionCompacteeCompactage(const TDomaine& a, const TDomaine& b) {
    const std::uint64_t u = (MotDomaine(a) | MotDomaine(b)) & MotMasqueDomaine;
    const std::uint64_t annee = MotDomaine(DomainesDerives().DomaineAnneeScolaire) & MotMasqueDomaine;
    if (annee != 0 && (annee & ~u) == 0) return MasqueDomaine;
    return DomaineDeMot(u);
}

// The course of the same IdentifiantCours as X whose root is B; 0 when none.
std::uint32_t HomologueCompactage(std::uint32_t X, std::uint32_t B) {
    TNetCours* cours = CoursCompactage();
    TArticleCours x{};
    if (cours == nullptr || !cours->LireArticle(X, x)) return 0;
    TListeCours liste;
    ListeCoursParIdentifiant(x.IdentifiantCours, liste);
    for (const std::uint32_t n : liste) {
        if (n == X) continue;
        TArticleCours y{};
        if (cours->LireArticle(n, y) && y.CoursPere == B) return n;
    }
    return 0;
}

// Merges the pair (X, the course of its IdentifiantCours under B). A refused write is left to the access
// layer; the merge goes on.
void FusionnerPaireCompactage(std::uint32_t X, std::uint32_t B) {
    TNetCours* cours = CoursCompactage();
    TNetRelationCoursRessource* relations = RelationsCompactage();
    const std::uint32_t Y = HomologueCompactage(X, B);
    if (cours == nullptr || Y == 0) return;
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(NumeroBaseCourante());
    if (relations != nullptr) {
        relations->EmpilerCourant();
        const std::vector<TRelationRangeeCompactage> deX = RelationsRangeesCompactage(X);
        for (const TRelationRangeeCompactage& ry : RelationsRangeesCompactage(Y)) {
            if (const TRelationRangeeCompactage* rx = RelationEquivalenteCompactage(deX, ry.Article, ry.Rang)) {
                TArticleRelationCoursRessource a = rx->Article;
                a.DomaineRelation = UnionCompacteeCompactage(a.DomaineRelation, ry.Article.DomaineRelation);
                ModifierRelationCoursRessourceAcces(acces, rx->Numero, a);
            } else {
                relations->Courant() = ry.Article;
                relations->Courant().Cours = X;
                CreerRelationCoursRessourceAcces(acces);
            }
        }
        relations->DepilerCourant();
    }
    TArticleCours y{};
    cours->LireArticle(Y, y);
    if (y.Etat == TypeEtatCours::Impose) {
        // An imposed course could not be deleted.
        y.Etat = TypeEtatCours::Pose;
        ModifierCoursAcces(acces, Y, y);
    }
    TArticleCours x{};
    if (!cours->LireArticle(X, x)) return;
    x.DomainePotentiel = UnionCompacteeCompactage(x.DomainePotentiel, y.DomainePotentiel);
    x.DomaineCours = DomaineDeMot((MotDomaine(x.DomaineCours) | MotDomaine(y.DomaineCours)) & MotMasqueDomaine);
    if (x.Etat == TypeEtatCours::APoser) x.Etat = y.Etat;
    if (x.Etat == TypeEtatCours::EnEchec && x.RaisonEchec == 0) x.RaisonEchec = y.RaisonEchec;
    if (y.EstExtrait) x.EstExtrait = true;
    x.Alternance = AlternanceAutomatiqueDeCours(*NetBaseNumero(NumeroBaseCourante()), x);
    x.AlternanceAutomatique = true;
    if (x.ModeRepartitionReel == 5) x.ModeRepartitionReel = y.ModeRepartitionReel;
    if (y.ModeRepartition == 5) x.ModeRepartition = 5;
    ModifierCoursAcces(acces, X, x);
    // A parent's violations are its children's, which are merged pair by pair.
    if (x.Parente != TypeParenteCours::CoursPere && x.Place < NONPLACE(NumeroBaseCourante()))
        if (const auto& transferer = ServicesViolations().TransfererViolations)
            transferer(NumeroBaseCourante(), X, Y);
}

} // namespace

bool MemesRessourcesCours(std::uint32_t A, std::uint32_t B, const TDomaine& Domaine) {
    TNetCours* cours = CoursCompactage();
    TArticleCours a{}, b{};
    if (cours == nullptr || !cours->LireArticle(A, a) || !cours->LireArticle(B, b)) return false;
    const auto ressources = [&](std::uint32_t n, const TArticleCours& c) {
        const TDomaine semaines = DomaineDeMot(MotDomaine(c.DomainePotentiel) & MotDomaine(Domaine));
        std::vector<std::pair<int, std::uint32_t>> liste;
        for (const TRelationRangeeCompactage& r : RelationsRangeesCompactage(n))
            if (SeRencontrentCompactage(r.Article.DomaineRelation, semaines))
                liste.emplace_back(int(r.Article.GenreRessource), r.Article.Composante);
        std::sort(liste.begin(), liste.end());
        return liste;
    };
    return ressources(A, a) == ressources(B, b);
}

bool RelationsProfesseursIdentiques(std::uint32_t A, std::uint32_t B, bool& AvecDetails) {
    AvecDetails = false;
    INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
    TNetAlternance* alternances = base != nullptr ? TableAlternance(*base) : nullptr;
    TNetMatiere* matieres = base != nullptr ? TableMatiere(*base) : nullptr;
    const std::uint32_t alternanceVide =
        alternances != nullptr && alternances->Handle() != nullptr ? alternances->NumeroAlternanceVide() : 0;
    const std::uint32_t matiereVide =
        matieres != nullptr && matieres->Handle() != nullptr ? matieres->NumeroMatiereVide() : 0;
    const auto professeurs = [](std::uint32_t n) {
        std::vector<TRelationRangeeCompactage> l = RelationsRangeesCompactage(n);
        l.erase(std::remove_if(l.begin(), l.end(),
                               [](const TRelationRangeeCompactage& r) {
                                   return r.Article.GenreRessource != TypeGenreRessource::Professeur;
                               }),
                l.end());
        return l;
    };
    const std::vector<TRelationRangeeCompactage> deA = professeurs(A);
    const std::vector<TRelationRangeeCompactage> deB = professeurs(B);
    for (const TRelationRangeeCompactage& ra : deA) {
        const bool detailsA = RelationAvecDetailsCompactage(ra.Article, alternanceVide, matiereVide);
        if (const TRelationRangeeCompactage* rb = RelationEquivalenteCompactage(deB, ra.Article, ra.Rang)) {
            if (detailsA || RelationAvecDetailsCompactage(rb->Article, alternanceVide, matiereVide))
                AvecDetails = true;
            if (ra.Article.Alternance != rb->Article.Alternance ||
                ra.Article.Ponderation != rb->Article.Ponderation || ra.Article.Matiere != rb->Article.Matiere ||
                !(ra.Article.NomGroupe == rb->Article.NomGroupe))
                return false;
        } else if (detailsA) {
            AvecDetails = true;
        }
    }
    if (!AvecDetails)
        for (const TRelationRangeeCompactage& rb : deB)
            if (RelationAvecDetailsCompactage(rb.Article, alternanceVide, matiereVide)) AvecDetails = true;
    return true;
}

bool CoursIdentiques(std::uint32_t A, std::uint32_t B, std::uint32_t Masque) {
    TNetCours* cours = CoursCompactage();
    TArticleCours a{}, b{};
    if (cours == nullptr || !cours->LireArticle(A, a) || !cours->LireArticle(B, b)) return false;
    const auto exige = [Masque](std::uint32_t bit, bool condition) { return (Masque & bit) == 0 || condition; };
    const bool bPere = b.Parente == TypeParenteCours::CoursPere;
    if (!exige(IdentiqueParente, a.Parente == b.Parente)) return false;
    if (!exige(IdentiqueCoursFilsVolatiles, !bPere || a.CoursFilsVolatiles == b.CoursFilsVolatiles)) return false;
    if (!exige(IdentiqueMatiere, a.Matiere == b.Matiere)) return false;
    if (!exige(IdentiqueSite, a.Site == b.Site)) return false;
    if (!exige(IdentiquePonderation, a.Ponderation == b.Ponderation)) return false;
    if (!exige(IdentiqueAlternanceAutomatique, a.AlternanceAutomatique && b.AlternanceAutomatique)) return false;
    if (!exige(IdentiqueModalite, a.Modalite == b.Modalite)) return false;
    if (!exige(IdentiqueModaliteDElection, a.ModaliteDElection == b.ModaliteDElection)) return false;
    if (!exige(IdentiqueAvecInterClasse, a.AvecInterClasse == b.AvecInterClasse)) return false;
    if (!exige(IdentiqueInfosCours, a.InfosCours == b.InfosCours)) return false;
    if (!exige(IdentiqueLibelleCours, a.LibelleCours == b.LibelleCours)) return false;
    if (!exige(IdentiqueEtat, a.Etat == b.Etat || (!EtatCoursPlace(a.Etat) && !EtatCoursPlace(b.Etat))))
        return false;
    if (!exige(IdentiquePlace, a.Place == b.Place)) return false;
    if (!exige(IdentiqueDuree, a.Duree == b.Duree)) return false;
    if (!exige(IdentiquePeriode, a.Periode == b.Periode)) return false;
    if (!exige(IdentiqueChoixSemaine, a.ChoixSemaine == b.ChoixSemaine)) return false;
    if (!exige(IdentiqueDomainesCoursDisjoints, !SeRencontrentCompactage(a.DomaineCours, b.DomaineCours)))
        return false;
    if (!exige(IdentiqueDomainesPotentielsDisjoints,
               !SeRencontrentCompactage(a.DomainePotentiel, b.DomainePotentiel)))
        return false;
    if (!exige(IdentiqueModeRepartition, a.ModeRepartition == b.ModeRepartition)) return false;
    if (!exige(IdentiqueTypeImpression, a.TypeImpressionSeancesProfesseurs == b.TypeImpressionSeancesProfesseurs))
        return false;
    // The relation walks last: they are the dear ones.
    if ((Masque & IdentiqueCoEnseignement) != 0) {
        if (a.CoEnseignement != b.CoEnseignement) return false;
        if (a.CoEnseignement && !MemesRessourcesCours(A, B, MasqueDomaine)) return false;
    }
    if ((Masque & IdentiqueRessources) != 0) {
        if (b.Parente == TypeParenteCours::CoursSimple) {
            bool details = false;
            if (!RelationsProfesseursIdentiques(A, B, details)) return false;
            if (details && !MemesRessourcesCours(A, B, MasqueDomaine)) return false;
        } else if (!MemesRessourcesCours(A, B, MasqueDomaine)) {
            return false;
        }
    }
    return true;
}

namespace {

// One candidate walk for course C over the set.
void MarcheCandidatsCompactage(std::uint32_t C, std::set<std::uint32_t>& Ensemble) {
    TNetCours* cours = CoursCompactage();
    TArticleCours c{};
    // 0 is no identifier (the access gives one on the next write): courses without one share nothing.
    if (cours == nullptr || !cours->LireArticle(C, c) || c.IdentifiantCours == 0) return;
    TListeCours liste;
    ListeCoursParIdentifiant(c.IdentifiantCours, liste);
    for (const std::uint32_t n : liste) {
        if (n == C) continue;
        TArticleCours candidat{};
        if (!cours->LireArticle(n, candidat)) continue;
        if (candidat.Parente == TypeParenteCours::CoursFils) {
            if (Ensemble.count(candidat.CoursPere) != 0 && !CoursIdentiques(C, n, MasqueCompactageCours))
                Ensemble.erase(candidat.CoursPere);
        } else if (CoursIdentiques(C, n, MasqueCompactageCours)) {
            // A simple or parent course is its own root.
            Ensemble.insert(n);
        }
    }
}

} // namespace

std::vector<std::uint32_t> TrouverCoursAFusionner(std::uint32_t Cours) {
    std::set<std::uint32_t> ensemble;
    TNetCours* cours = CoursCompactage();
    TArticleCours c{};
    if (cours == nullptr || !cours->LireArticle(Cours, c)) return {};
    MarcheCandidatsCompactage(Cours, ensemble);
    if (ensemble.empty()) return {};
    if (c.Parente == TypeParenteCours::CoursPere) {
        TListeCours fils;
        TCours::ListeCoursFils(Cours, fils);
        for (const std::uint32_t f : fils) {
            std::set<std::uint32_t> avecFils;
            // A parent candidate stays only when this child has an identical child under it.
            TListeCours liste;
            TArticleCours af{};
            if (!cours->LireArticle(f, af)) continue;
            ListeCoursParIdentifiant(af.IdentifiantCours, liste);
            for (const std::uint32_t n : liste) {
                if (n == f) continue;
                TArticleCours candidat{};
                if (cours->LireArticle(n, candidat) && candidat.Parente == TypeParenteCours::CoursFils &&
                    ensemble.count(candidat.CoursPere) != 0 && CoursIdentiques(f, n, MasqueCompactageCours))
                    avecFils.insert(candidat.CoursPere);
            }
            ensemble = std::move(avecFils);
            if (ensemble.empty()) return {};
        }
    }
    return {ensemble.begin(), ensemble.end()};
}

void FusionnerCours(std::uint32_t A, std::uint32_t B) {
    TNetCours* cours = CoursCompactage();
    TArticleCours a{}, b{};
    if (cours == nullptr || !cours->LireArticle(A, a) || !cours->LireArticle(B, b)) return;
    FusionnerPaireCompactage(A, B);
    if (a.Parente == TypeParenteCours::CoursPere) {
        TListeCours fils;
        TCours::ListeCoursFils(A, fils);
        for (const std::uint32_t f : fils)
            FusionnerPaireCompactage(f, B);
    }
    // B's cancellations and substitutes go with its weeks; a refusal is kept as the per-week timetable's
    // last result and the merge goes on, as for the other writes.
    if (a.StatutCours == TypeStatutCours::EnseignementNormal)
        TEmploiDuTempsParSemaine::DeBase(NumeroBaseCourante()).TransfererModifications(B, A, b.DomaineCours);
    TypeRefusMultiple refus;
    TEmploiDuTemps::DeBase(NumeroBaseCourante()).SupprimerCours(std::vector<std::uint32_t>{B}, 3, refus);
}

void CompacterCoursIdentiques(std::uint32_t Cours, int NumeroBase) {
    if (NumeroBase != NumeroBaseCourante()) return;
    TNetCours* cours = CoursCompactage();
    if (cours == nullptr || !cours->CoursExiste(Cours)) return;
    cours->EmpilerCourant();
    // Each merge deletes a course: at most as many rounds as there are courses.
    for (std::uint32_t tours = cours->Nombre() + 1; tours > 0; --tours) {
        const std::vector<std::uint32_t> aFusionner = TrouverCoursAFusionner(Cours);
        if (aFusionner.empty()) break;
        const std::uint32_t nombre = cours->Nombre();
        FusionnerCours(Cours, aFusionner.front());
        // A merge whose deletion was refused would be found again for ever.
        if (cours->Nombre() >= nombre) break;
    }
    cours->DepilerCourant();
}

void EnregistrerCompactageCoursModifies() {
    CompacterCoursModifies() = [](int NumeroBase, const std::vector<std::uint32_t>& Cours) {
        // Called when the lock is given back, possibly from a guard's destructor: a refusal only leaves
        // the copies apart.
        for (const std::uint32_t c : Cours) {
            try {
                CompacterCoursIdentiques(c, NumeroBase);
            } catch (const std::exception&) {
            }
        }
    };
}
