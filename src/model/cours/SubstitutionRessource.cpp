#include "model/cours/SubstitutionRessource.h"

#include "model/cours/WinRelationCoursRessource.h"
#include "model/semaines/SemainesPlaces.h"

#include <set>
#include <vector>

namespace {

std::uint64_t MotSubstitution(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

// The weeks of the vector, among `semaines`, whose replacement is `valeur`.
std::uint64_t SemainesDeValeurSubstitution(const TVecteurSemaineCardinal& v, std::uint64_t semaines,
                                           std::uint32_t valeur) {
    std::uint64_t resultat = 0;
    for (int w = 1; w <= 52; ++w)
        if ((semaines >> w & 1u) != 0 && v.Valeur(w) == valeur) resultat |= std::uint64_t(1) << w;
    return resultat;
}

std::uint64_t PotentielDeCoursSubstitution(TNetCours& cours, std::uint32_t numero) {
    TArticleCours a;
    if (!cours.LireArticle(numero, a)) return 0;
    return MotSubstitution(a.DomainePotentiel);
}

// The relation read on `semaines` (already cut to the course's potential weeks): its own resource on
// the weeks not replaced, then each replacement on its weeks, ascending; each piece with weeks is handed
// to the treatment.
bool LireRelationSubstituee(const TSubstitutionRessources* s, std::uint32_t numero,
                            const TArticleRelationCoursRessource& r, std::uint64_t semaines,
                            const TTraitementRessourceSubstituee& traitement) {
    const std::uint64_t lues = semaines & MotSubstitution(r.DomaineRelation);
    if (lues == 0) return false;
    const TVecteurSemaineCardinal* v = s != nullptr ? s->Vecteur(numero) : nullptr;
    if (v == nullptr)
        return traitement({r.GenreRessource, r.Composante, r.Cours, numero, DomaineDeMot(lues)});
    const std::uint64_t fenetre = lues & MotSubstitution(s->Domaine());
    const std::uint64_t remplacees = fenetre & ~SemainesDeValeurSubstitution(*v, fenetre, 0);
    if (const std::uint64_t propres = lues & ~remplacees; propres != 0)
        if (traitement({r.GenreRessource, r.Composante, r.Cours, numero, DomaineDeMot(propres)})) return true;
    std::set<std::uint32_t> valeurs;
    for (int w = 1; w <= 52; ++w)
        if ((remplacees >> w & 1u) != 0) valeurs.insert(v->Valeur(w));
    for (std::uint32_t n : valeurs) {
        const std::uint64_t d = SemainesDeValeurSubstitution(*v, remplacees, n);
        if (traitement({r.GenreRessource, n, r.Cours, numero, DomaineDeMot(d)})) return true;
    }
    return false;
}

bool ParcourirRessourcesDuCoursSubstitueGenres(const TSubstitutionRessources* s, std::uint32_t cours,
                                               const TypeGenreRessource* genre, const TDomaine& semaines,
                                               const TTraitementRessourceSubstituee& traitement) {
    TNetCours* tableCours = CoursBaseCourante();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (tableCours == nullptr || relations == nullptr) return false;
    const std::uint64_t lues = MotSubstitution(semaines) & PotentielDeCoursSubstitution(*tableCours, cours);
    if (lues == 0) return false;
    // Collected first: a treatment may read the relation table.
    std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> liste;
    relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
        liste.emplace_back(n, r);
        return false;
    });
    for (const auto& [n, r] : liste) {
        if (genre != nullptr) {
            // A replacement keeps the relation's kind: only the relations of the kind matter.
            if (r.GenreRessource != *genre) continue;
        }
        if (LireRelationSubstituee(s, n, r, lues, traitement)) return true;
    }
    return false;
}

} // namespace

// ---- TSubstitutionRessources ----

TSubstitutionRessources::TSubstitutionRessources(int NumeroBase, const TDomaine& Domaine)
    : numeroBase_(NumeroBase), domaine_(DomaineDeMot(MotSubstitution(Domaine))) {}

const TVecteurSemaineCardinal* TSubstitutionRessources::Vecteur(std::uint32_t Relation) const {
    const auto it = vecteurs_.find(Relation);
    return it != vecteurs_.end() ? it->second.get() : nullptr;
}

TVecteurSemaineCardinal* TSubstitutionRessources::Vecteur(std::uint32_t Relation) {
    const auto it = vecteurs_.find(Relation);
    return it != vecteurs_.end() ? it->second.get() : nullptr;
}

TVecteurSemaineCardinal& TSubstitutionRessources::AjouterSubstitution(std::uint32_t Relation,
                                                                      const TDomaine& Semaines,
                                                                      std::uint32_t Ressource) {
    auto& v = vecteurs_[Relation];
    if (!v) v = std::make_unique<TVecteurSemaineCardinal>();
    const TDomaine w = DomaineDeMot(MotSubstitution(Semaines) & MotSubstitution(domaine_));
    v->AffecterValeur(w, Ressource);
    return *v;
}

std::int64_t TSubstitutionRessources::RemplacantUnique(std::uint32_t Relation, const TDomaine& Semaines) const {
    const TVecteurSemaineCardinal* v = Vecteur(Relation);
    const std::uint64_t w = MotSubstitution(Semaines) & MotSubstitution(domaine_);
    if (v == nullptr || w == 0) return 0;
    std::int64_t valeur = -1;
    for (int s = 1; s <= 52; ++s) {
        if ((w >> s & 1u) == 0) continue;
        const std::int64_t x = v->Valeur(s);
        if (valeur < 0)
            valeur = x;
        else if (valeur != x)
            return -1;
    }
    return valeur;
}

TDomaine TSubstitutionRessources::SemainesRemplacees(std::uint32_t Relation, const TDomaine& Semaines) const {
    const TVecteurSemaineCardinal* v = Vecteur(Relation);
    if (v == nullptr) return TDomaine{};
    const std::uint64_t w = MotSubstitution(Semaines) & MotSubstitution(domaine_);
    return DomaineDeMot(w & ~SemainesDeValeurSubstitution(*v, w, 0));
}

// ---- TEmplacementCours ----

bool TEmplacementCours::DeCours(int NumeroBase, std::uint32_t Cours, TEmplacementCours& E) {
    TNetCours* table = TableDeSlot(HandlesCours, NumeroBase);
    TArticleCours a;
    if (table == nullptr || !table->LireArticle(Cours, a)) return false;
    E.Domaine = a.DomainePotentiel;
    E.Place = a.Place;
    E.Etat = a.Etat;
    E.Periode = a.Periode;
    E.CoursFilsVolatiles = a.CoursFilsVolatiles;
    return true;
}

// ---- Walkers ----

bool ParcourirRessourcesDuCoursSubstitue(const TSubstitutionRessources* Substitution, std::uint32_t Cours,
                                         TypeGenreRessource Genre, const TDomaine& Semaines,
                                         const TTraitementRessourceSubstituee& Traitement) {
    return ParcourirRessourcesDuCoursSubstitueGenres(Substitution, Cours, &Genre, Semaines, Traitement);
}

bool ParcourirRessourcesDuCoursSubstitueTous(const TSubstitutionRessources* Substitution,
                                             std::uint32_t Cours, const TDomaine& Semaines,
                                             const TTraitementRessourceSubstituee& Traitement) {
    return ParcourirRessourcesDuCoursSubstitueGenres(Substitution, Cours, nullptr, Semaines, Traitement);
}

bool ParcourirCoursDeRessourceSubstitue(const TSubstitutionRessources* Substitution, TypeGenreRessource Genre,
                                        std::uint32_t Ressource,
                                        const TTraitementRessourceSubstituee& Traitement) {
    TNetCours* tableCours = CoursBaseCourante();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (tableCours == nullptr || relations == nullptr) return false;
    std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> liste;
    relations->ParcourirRelationsDeRessource(Genre, Ressource,
                                             [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
                                                 liste.emplace_back(n, r);
                                                 return false;
                                             });
    const auto lire = [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
        const std::uint64_t potentiel = PotentielDeCoursSubstitution(*tableCours, r.Cours);
        return LireRelationSubstituee(Substitution, n, r, potentiel, [&](const TRessourceSubstituee& x) {
            return x.Ressource == Ressource && Traitement(x);
        });
    };
    for (const auto& [n, r] : liste)
        if (lire(n, r)) return true;
    if (Substitution == nullptr) return false;
    // The relations of other resources of the kind that some week replaces by this one.
    for (const auto& [n, v] : Substitution->Vecteurs()) {
        TArticleRelationCoursRessource r;
        if (!relations->LireArticle(n, r) || r.GenreRessource != Genre || r.Composante == Ressource) continue;
        if (SemainesDeValeurSubstitution(*v, MotSubstitution(Substitution->Domaine()), Ressource) == 0) continue;
        if (lire(n, r)) return true;
    }
    return false;
}

void DomaineRessourceDansCoursSubstitue(const TSubstitutionRessources& Substitution, TypeGenreRessource Genre,
                                        std::uint32_t Ressource, TDomaine& Semaines, std::uint32_t Cours) {
    std::uint64_t resultat = 0;
    ParcourirRessourcesDuCoursSubstitue(&Substitution, Cours, Genre, Substitution.Domaine(),
                                        [&](const TRessourceSubstituee& x) {
                                            if (x.Ressource == Ressource) resultat |= MotDomaine(x.Semaines);
                                            return false;
                                        });
    Semaines = DomaineDeMot(resultat & MotSubstitution(Substitution.Domaine()));
}
