#include "engine/ContraintesMatieresClasse.h"

#include "database/BasesOuvertes.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCumulDemiJournee.h"
#include "engine/WinRecherchePlace.h"
#include "engine/WinEvaluationCours.h"
#include "model/cours/MasqueCours.h"
#include "model/cours/RequetesCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <bit>

namespace {

bool ContientCMC(const std::vector<std::uint32_t>& v, std::uint32_t m) {
    return std::binary_search(v.begin(), v.end(), m);
}

void AjouterTrieCMC(std::vector<std::uint32_t>& v, std::uint32_t m) {
    const auto it = std::lower_bound(v.begin(), v.end(), m);
    if (it == v.end() || *it != m) v.insert(it, m);
}

// The course that blocks: a session's parent.
std::uint32_t GenantCMC(const TContexteContraintesCours& c) {
    return c.ArticleAutreCours.Parente == TypeParenteCours::CoursFils ? c.ArticleAutreCours.CoursPere
                                                                      : c.AutreCours;
}

// Every start from which the course under test would cover one of the places Premiere..Derniere is
// refused on D, for the resource, with two causes.
void RefuserPlagesCMC(TJeuDeContraintesCours& Jeu, TValeursPlaces& Valeurs, const TDomaine& D,
                      std::uint32_t Premiere, std::uint32_t Derniere, TypeDiagnostic Genre,
                      std::uint32_t Duree, std::uint32_t Cause1, std::uint32_t Cause2) {
    const std::uint64_t w = MotDomaine(D) & MotMasqueDomaine;
    const std::uint32_t n = Valeurs.NombreDePlaces();
    if (w == 0 || n == 0 || Premiere > Derniere || Premiere >= n) return;
    Derniere = std::min(Derniere, n - 1);
    const TDomaine d = DomaineDeMot(w);
    for (std::uint32_t s = Valeurs.PremierDebut(Premiere, Duree); s <= Derniere; ++s)
        Jeu.Refuser(Valeurs, d, s, Genre, true, Cause1, Cause2);
}

// The grid day before (Sens -1) or after (+1) day Jour in the week, when it is in the grid and open;
// -1 otherwise. The week wraps (a seven-day grid).
int JourVoisinOuvert(std::uint32_t Jour, int Sens, std::uint32_t NombreJours) {
    const int v = (int(Jour) + (Sens < 0 ? 6 : 1)) % 7;
    if (std::uint32_t(v) >= NombreJours || !JourOuvre(InfosGrille(), v)) return -1;
    return v;
}

} // namespace

// ---- The class's couples ----

TContraintesMatieresClasse::~TContraintesMatieresClasse() = default;

bool TContraintesMatieresClasse::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    if (!TContrainteIndirecteCours::EstActive() || c == nullptr) return false;
    const auto genre = TypeGenreRessource(c->GenreRessource);
    return genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::PartieDivision;
}

bool TContraintesMatieresClasse::AutreAMatiere(std::uint32_t Matiere) const {
    return ContientCMC(matieresAutre_, Matiere);
}

void TContraintesMatieresClasse::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
    couples_.clear();
    matieresAutre_.clear();
    matieresCours_.clear();
    masque_.reset();
    matiereCoursTeste_ = 0;
    classe_ = 0;
    TContexteContraintesCours* c = ContexteCours();
    TNetContrainteMatiereClasse* table = ContraintesMatiereClasseBaseCourante();
    if (c == nullptr || table == nullptr) return;
    matiereCoursTeste_ = MatiereDeCours(c->Cours);
    if (const TJeuDeContraintesCours* jeu = JeuCours(); jeu != nullptr && jeu->EstCoursComplexeADetailler(c->Cours)) {
        const auto genre = TypeGenreRessource(c->GenreRessource);
        masque_ = std::make_unique<TMasqueCours>(c->Cours, c->Ressource, 0, genre, genre, false, Domaine);
    }
    classe_ = TypeGenreRessource(c->GenreRessource) == TypeGenreRessource::PartieDivision
                  ? ClasseDePartieDeClasse(c->Ressource)
                  : c->Ressource;
    if (classe_ == 0) return;
    matieresCours_ = c->Matieres();
    if (matieresCours_.empty())
        if (const std::uint32_t m = MatiereDeCours(c->Cours); m != 0) matieresCours_.push_back(m);
    std::vector<std::uint32_t> retenus;
    for (const std::uint32_t s : matieresCours_) {
        // (a) The rules whose first subject is S, one per second subject; a couple of two subjects of the
        // course is taken once, from its lower subject, unless it is a succession.
        std::uint32_t precedente = 0;
        bool premiere = true;
        for (const std::uint32_t n : table->ContraintesClasse(classe_)) {
            TArticleContrainteMatiereClasse a{};
            if (!table->LireArticle(n, a) || a.Matiere1 != s || a.Incompatibilite == IncompatibiliteRien)
                continue;
            if (!premiere && a.Matiere2 == precedente) continue;
            premiere = false;
            precedente = a.Matiere2;
            if (!ContientCMC(matieresCours_, a.Matiere2) || a.Matiere2 >= a.Matiere1 ||
                a.Incompatibilite == IncompatibiliteSuccessionInterdite)
                retenus.push_back(n);
        }
        // (b) The successions towards S from a subject the course does not carry.
        for (const std::uint32_t n :
             table->ContraintesClasseMatiere2(classe_, s, IncompatibiliteSuccessionInterdite)) {
            TArticleContrainteMatiereClasse a{};
            if (table->LireArticle(n, a) && !ContientCMC(matieresCours_, a.Matiere1)) retenus.push_back(n);
        }
    }
    for (const std::uint32_t n : retenus) {
        auto couple = std::make_unique<TContrainteCoupleMatieres>(Diagnostics(), Violable().Genre(), this, n);
        couple->Violable().Reinitialiser(Valeurs, Domaine);
        couple->Initialiser(Valeurs, Domaine);
        couples_.push_back(std::move(couple));
    }
}

void TContraintesMatieresClasse::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr || couples_.empty()) return;
    // The subjects the other course gives the class: its own, and its relation's when it has one.
    matieresAutre_.clear();
    if (c->ArticleAutreCours.Matiere != 0) AjouterTrieCMC(matieresAutre_, c->ArticleAutreCours.Matiere);
    if (const std::uint32_t m = c->ArticleRelationAutreCours.Matiere;
        m != 0 && !ContientCMC(matieresAutre_, m)) {
        TNetMatiere* matieres = MatieresBaseCourante();
        if (matieres == nullptr || m != matieres->NumeroMatiereVide()) AjouterTrieCMC(matieresAutre_, m);
    }
    for (const auto& couple : couples_) {
        couple->Violable().Reinitialiser(Valeurs, Domaine);
        couple->Appliquer(Valeurs, Domaine);
    }
}

void TContraintesMatieresClasse::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    for (const auto& couple : couples_) {
        couple->Violable().Reinitialiser(Valeurs, Domaine);
        couple->Terminer(Valeurs, Domaine);
    }
    couples_.clear();
    masque_.reset();
    TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
}

// ---- One couple ----

TContrainteCoupleMatieres::TContrainteCoupleMatieres(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                                                     TContraintesMatieresClasse* Parent, std::uint32_t Numero)
    : TContrainteIndirecteCours(Diagnostics, Genre, Parent), ensemble_(Parent) {
    TNetContrainteMatiereClasse* table = ContraintesMatiereClasseBaseCourante();
    TArticleContrainteMatiereClasse a{};
    if (table == nullptr || !table->LireArticle(Numero, a)) return;
    Matiere1 = a.Matiere1;
    Matiere2 = a.Matiere2;
    for (int k = 0; k < NombreIncompatibilitesMatiereClasse; ++k)
        if (const std::uint32_t n =
                table->NumeroContrainte(a.Classe, Matiere1, Matiere2, TypeIncompatibiliteMatiereClasse(k))) {
            TArticleContrainteMatiereClasse r{};
            table->LireArticle(n, r);
            Articles[std::size_t(k)] = n;
            MaxHeures[std::size_t(k)] = r.MaxHeures;
        }
}

TContrainteCoupleMatieres::~TContrainteCoupleMatieres() = default;

std::uint8_t TContrainteCoupleMatieres::Drapeaux() const {
    std::uint8_t d = 0;
    for (std::size_t k = 0; k < Articles.size(); ++k)
        if (Articles[k] != 0) d |= std::uint8_t(1u << k);
    return d;
}

void TContrainteCoupleMatieres::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
    for (auto& p : Presences)
        p.clear();
    const std::vector<std::uint32_t>& matieres = ensemble_->MatieresCours();
    const TContexteContraintesCours* c = ContexteCours();
    const std::uint64_t domaine = MotDomaine(Domaine) & MotMasqueDomaine;
    if (const TMasqueCours* masque = ensemble_->Masque(); masque != nullptr && c != nullptr) {
        // Position by position: what the session (or the parent itself) there carries of the couple.
        const std::uint32_t propre = ensemble_->MatiereCoursTeste();
        const std::uint32_t duree = std::max<std::uint32_t>(c->Duree, 1);
        std::uint64_t semaines = 0;
        AvecMatiere1 = AvecMatiere2 = false;
        for (std::uint64_t m = domaine; m != 0; m &= m - 1) {
            const int w = std::countr_zero(m);
            std::vector<TypePresenceMatieres>& p = Presences[std::size_t(w)];
            p.assign(std::size_t(duree) + 1, TypePresenceMatieres{});
            TypePresenceMatieres& resume = p.back();
            for (std::uint32_t j = 0; j < duree && j < masque->NombrePlaces; ++j) {
                if (!TDomaine::Contient(w, masque->Places[j].Domaine)) continue;
                const std::int32_t occupant = masque->OccupantPlace(std::uint8_t(w), int(j));
                if (occupant <= 0 || occupant == TMasqueCours::OccupantConflit) continue;
                const auto cours = std::uint32_t(occupant);
                const std::uint32_t matiere = MatiereDeCours(cours);
                if (matiere != Matiere1 && matiere != Matiere2 && propre != Matiere1 && propre != Matiere2)
                    continue;
                semaines |= std::uint64_t(1) << w;
                p[j] = {matiere == Matiere1 || propre == Matiere1, matiere == Matiere2 || propre == Matiere2,
                        cours};
                resume.AvecMatiere1 = resume.AvecMatiere1 || p[j].AvecMatiere1;
                resume.AvecMatiere2 = resume.AvecMatiere2 || p[j].AvecMatiere2;
            }
            AvecMatiere1 = AvecMatiere1 || resume.AvecMatiere1;
            AvecMatiere2 = AvecMatiere2 || resume.AvecMatiere2;
        }
        SemainesCouple = DomaineDeMot(semaines);
    } else {
        AvecMatiere1 = ContientCMC(matieres, Matiere1);
        AvecMatiere2 = ContientCMC(matieres, Matiere2);
        SemainesCouple = Domaine;
        const std::uint32_t cours = c != nullptr ? c->Cours : 0;
        for (std::uint64_t m = domaine; m != 0; m &= m - 1)
            Presences[std::size_t(std::countr_zero(m))].assign(1, {AvecMatiere1, AvecMatiere2, cours});
    }
    CreerContraintesCoupleMatieres(*this, Drapeaux(), sousContraintes_);
    for (const auto& s : sousContraintes_)
        if (auto* sc = dynamic_cast<TContrainteIndirecteCours*>(s.get())) {
            sc->Violable().Reinitialiser(Valeurs, Domaine);
            sc->Initialiser(Valeurs, Domaine);
        }
}

const TypePresenceMatieres* TContrainteCoupleMatieres::Entree(int Semaine) const {
    if (Semaine < 1 || Semaine > 52 || Presences[std::size_t(Semaine)].empty()) return nullptr;
    return &Presences[std::size_t(Semaine)].back();
}

void TContrainteCoupleMatieres::PortionsMatieres(int Semaine, const TypePortions& Portions, std::uint32_t Cours,
                                                 TypePortions& Resultat) const {
    if (ensemble_->Masque() == nullptr) {
        Resultat = Portions;
        return;
    }
    Resultat = {};
    if (Semaine < 1 || Semaine > 52 || !TDomaine::Contient(Semaine, SemainesCouple)) return;
    const std::size_t n = Presences[std::size_t(Semaine)].size();
    if (n < 2) return;
    // The shares are spans of the course's own places from its start (the evaluation's morning and
    // afternoon counts are taken over its whole duration), so the positions are counted from the first
    // place of the course, whatever the first place its sessions take that week. The last entry is the
    // summary.
    const std::int64_t i = 0, k = std::int64_t(n) - 2;
    const auto compter = [&](std::int64_t de, std::int64_t a) {
        std::int32_t r = 0;
        for (std::int64_t j = std::max<std::int64_t>(de, 0); j <= a && j < std::int64_t(n) - 1; ++j) {
            const TypePresenceMatieres& e = Presences[std::size_t(Semaine)][std::size_t(j)];
            if ((e.AvecMatiere1 || e.AvecMatiere2) && (Cours == 0 || e.Cours == Cours)) ++r;
        }
        return r;
    };
    if (Portions.Matin != 0) Resultat.Matin = compter(i, i + Portions.NombreMatin - 1);
    if (Portions.ApresMidi != 0) Resultat.ApresMidi = compter(k - Portions.NombreApresMidi + 1, k);
    if (Portions.Journee != 0) Resultat.Journee = compter(i, k);
    if (Portions.Midi != 0) Resultat.Midi = compter(i, k);
}

void TContrainteCoupleMatieres::DecompterCoursRestant(const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr) return;
    std::vector<std::uint32_t>& liste = jeu->PartiesDesSeances();
    if (liste.empty()) return;
    const std::uint32_t pere = c->ArticleAutreCours.CoursPere;
    const auto it = std::lower_bound(liste.begin(), liste.end(), pere);
    if (it != liste.end() && *it == pere) return;
    liste.insert(it, pere);
    if ((MotDomaine(Domaine) & MotDomaine(SemainesCouple) & MotMasqueDomaine) == 0) return;
    if (std::uint32_t& restants = NombreCoursRestantsRecherche(); restants > 0) --restants;
}

void TContrainteCoupleMatieres::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    for (const auto& s : sousContraintes_)
        if (auto* sc = dynamic_cast<TContrainteIndirecteCours*>(s.get())) {
            sc->Violable().Reinitialiser(Valeurs, Domaine);
            sc->Appliquer(Valeurs, Domaine);
        }
}

void TContrainteCoupleMatieres::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    for (const auto& s : sousContraintes_)
        if (auto* sc = dynamic_cast<TContrainteIndirecteCours*>(s.get())) {
            sc->Violable().Reinitialiser(Valeurs, Domaine);
            sc->Terminer(Valeurs, Domaine);
        }
    sousContraintes_.clear();
    for (auto& p : Presences)
        p.clear();
    TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
}

// ---- Consecutive days ----

void TContrainteDeuxJoursMatiere::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    JoursPris = 0;
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
}

void TContrainteDeuxJoursMatiere::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    auto* couple = dynamic_cast<TContrainteCoupleMatieres*>(Parent());
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (couple == nullptr || c == nullptr || jeu == nullptr) return;
    const TContraintesMatieresClasse& ensemble = couple->Ensemble();
    const bool autre1 = ensemble.AutreAMatiere(couple->Matiere1);
    const bool autre2 = ensemble.AutreAMatiere(couple->Matiere2);
    if (!autre1 && !autre2) return;
    // The weeks on which the other course crosses the course under test: one carries Matiere1, the
    // other Matiere2.
    std::uint64_t w = MotDomaine(Domaine) & MotDomaine(couple->SemainesCouple) & MotMasqueDomaine;
    for (std::uint64_t m = w; m != 0; m &= m - 1) {
        const int s = std::countr_zero(m);
        const TypePresenceMatieres* e = couple->Entree(s);
        if (e == nullptr || !((autre1 && e->AvecMatiere2) || (autre2 && e->AvecMatiere1)))
            w &= ~(std::uint64_t(1) << s);
    }
    if (w == 0) return;
    couple->DecompterCoursRestant(DomaineDeMot(w));
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint32_t jours = c->Dimensions().JoursParSemaine;
    const std::uint32_t place = c->PlaceDeCours(c->ArticleAutreCours);
    if (w == 0 || ppj == 0 || place >= c->Dimensions().PlacesParSemaine) return;
    const std::uint32_t h = place / ppj;
    JoursPris |= std::uint8_t(1u << h);
    const int avant = JourVoisinOuvert(h, -1, jours);
    const int apres = JourVoisinOuvert(h, +1, jours);
    if (avant >= 0 && h > 0) JoursPris |= std::uint8_t(1u << (h - 1));
    if (apres >= 0 && h + 1 < jours) JoursPris |= std::uint8_t(1u << (h + 1));
    const TDomaine d = DomaineDeMot(w);
    Violable().Identite.Source = couple->Articles[IncompatibiliteDeuxJours];
    const auto refuserJour = [&](std::uint32_t jour, std::uint32_t premiere, std::uint32_t derniere) {
        DecrireViolation(premiere, derniere, -1, -1, 4);
        RefuserPlagesCMC(*jeu, Valeurs, d, jour * ppj, jour * ppj + ppj - 1,
                         DiagMatieresIncompatiblesDeuxJours, c->Duree, couple->Matiere2, couple->Matiere1);
    };
    refuserJour(h, h * ppj, h * ppj + ppj - 1);
    if (avant >= 0) refuserJour(std::uint32_t(avant), std::uint32_t(avant) * ppj, h * ppj + ppj - 1);
    if (apres >= 0) refuserJour(std::uint32_t(apres), h * ppj, std::uint32_t(apres) * ppj + ppj - 1);
}

std::array<std::int32_t, 7> TContrainteDeuxJoursMatiere::ScoresJours(std::uint8_t Pris,
                                                                     std::uint32_t NombreJours) {
    std::array<std::int32_t, 7> scores{};
    const int n = int(std::min<std::uint32_t>(NombreJours, 7));
    const auto pris = [Pris](int j) { return (Pris >> j & 1) != 0; };
    std::vector<int> debut, fin;
    int j = 0;
    while (j < n && pris(j))
        ++j;
    for (; j < n && !pris(j); ++j)
        debut.push_back(j);
    j = n - 1;
    while (j >= 0 && pris(j))
        --j;
    for (; j >= 0 && !pris(j); --j)
        fin.push_back(j);
    const std::int32_t decalage = debut.size() < fin.size() ? 0 : fin.size() < debut.size() ? -400 : -200;
    const auto repartir = [&scores](const std::vector<int>& L, std::int32_t ajout) {
        const int m = int(L.size());
        if (m == 0) return;
        for (int k = 0; k <= m / 2 && k < int(PreferencesEcart.size()); ++k) {
            const std::int32_t v = PreferencesEcart[std::size_t(k)] + ajout;
            scores[std::size_t(L[std::size_t(k)])] += v;
            // Past the middle, k and m - 1 - k name the days already met from the other end.
            if (k != m - 1 - k && m - 1 - k >= 0) scores[std::size_t(L[std::size_t(m - 1 - k)])] += v;
        }
    };
    repartir(debut, decalage);
    repartir(fin, -decalage);
    if (n > 0) {
        if (!pris(0)) scores[0] += 1000;
        if (!pris(n - 1)) scores[std::size_t(n - 1)] += 1000;
    }
    return scores;
}

void TContrainteDeuxJoursMatiere::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    const TContexteContraintesCours* c = ContexteCours();
    if (c != nullptr) {
        const std::uint32_t ppj = c->Dimensions().PlacesParJour;
        const std::uint32_t jours = std::min<std::uint32_t>(c->Dimensions().JoursParSemaine, 7);
        const std::uint32_t duree = std::max<std::uint32_t>(c->Duree, 1);
        // A day whose every start is closed by an unavailability, a week choice or a closed period is as
        // good as taken.
        constexpr std::uint64_t fermetures = DiagnosticsDe({29, 30, 31, 32, 42, 43, 44, 51, 52});
        for (std::uint32_t d = 0; d < jours && ppj >= duree; ++d) {
            bool ferme = true;
            for (std::uint32_t p = d * ppj; p <= d * ppj + ppj - duree && ferme; ++p)
                ferme = (Valeurs.RaisonsSurDomaine(p, Domaine) & fermetures) != 0 &&
                        !Valeurs.EstLibreSurDomaine(Domaine, p);
            if (ferme) JoursPris |= std::uint8_t(1u << d);
        }
        const std::array<std::int32_t, 7> scores = ScoresJours(JoursPris, jours);
        for (std::uint32_t d = 0; d < jours; ++d)
            if (scores[d] != 0)
                for (std::uint32_t p = d * ppj; p < d * ppj + ppj && p < Valeurs.NombreDePlaces(); ++p)
                    Valeurs.AjouterValeurDomaine(Domaine, p, scores[d]);
    }
    TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
}

// ---- Forbidden successions ----

void TContrainteSuccessionMatieres::AffecterCauses(std::uint32_t Cours1, std::uint32_t Cours2) {
    Violable().Identite.CoursCause1 = Cours1;
    Violable().Identite.CoursCause2 = Cours2;
}

void TContrainteSuccessionMatieres::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    auto* couple = dynamic_cast<TContrainteCoupleMatieres*>(Parent());
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (couple == nullptr || c == nullptr || jeu == nullptr) return;
    const std::uint32_t a = c->PlaceDeCours(c->ArticleAutreCours);
    if (a >= c->Dimensions().PlacesParSemaine || !c->EstJourDePlaceEvalue(a)) return;
    const TContraintesMatieresClasse& ensemble = couple->Ensemble();
    const bool autre1 = ensemble.AutreAMatiere(couple->Matiere1);
    const bool autre2 = ensemble.AutreAMatiere(couple->Matiere2);
    if (!autre1 && !autre2) return;
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint32_t h = std::max<std::uint32_t>(c->Dimensions().PlacesParSequence, 1);
    if (ppj == 0) return;
    const std::uint32_t q = a % ppj, s = a - q;
    const std::uint32_t e = q + std::max<std::uint32_t>(c->ArticleAutreCours.Duree, 1);
    Violable().Identite.Source = couple->Articles[IncompatibiliteSuccessionInterdite];
    DecrireViolation(s, s + ppj - 1, -1, -1, 4);
    const std::uint32_t genant = GenantCMC(*c);
    if (ensemble.Masque() != nullptr) {
        // Position by position: a session of Matiere2 may not start within the hour after the other
        // course, a session of Matiere1 not end within the hour before it; the parent's start is refused
        // where it would bring such a position there.
        const std::uint64_t* autres = c->DomainesAutreCours();
        const std::uint32_t duree = std::max<std::uint32_t>(c->Duree, 1);
        for (std::uint64_t m = MotDomaine(Domaine) & MotMasqueDomaine; m != 0; m &= m - 1) {
            const int w = std::countr_zero(m);
            const std::vector<TypePresenceMatieres>& p = couple->Presences[std::size_t(w)];
            const TDomaine semaine = DomaineDeMot(std::uint64_t(1) << w);
            for (std::uint32_t j = 0; j < duree && j + 1 < p.size(); ++j)
                for (std::uint32_t i = 0; i < h; ++i) {
                    const bool cas1 = autre1 && p[j].AvecMatiere2;
                    const bool cas2 = autre2 && p[j].AvecMatiere1 && i < q;
                    for (const bool premier : {true, false}) {
                        if (premier ? !cas1 : !cas2) continue;
                        const std::uint32_t place = premier ? e + i : q - i - 1;
                        if (place < j || place >= ppj) continue;
                        const std::uint32_t debut = place - j;
                        if (autres != nullptr && (autres[debut] >> w & 1) != 0) continue;
                        if (premier)
                            AffecterCauses(genant, c->Cours);
                        else
                            AffecterCauses(c->Cours, genant);
                        jeu->Refuser(Valeurs, semaine, s + debut, DiagSuccessionMatiere, true, couple->Matiere2,
                                     couple->Matiere1);
                    }
                }
        }
        return;
    }
    const std::uint64_t w = MotDomaine(Domaine) & MotDomaine(couple->SemainesCouple) & MotMasqueDomaine;
    const std::uint64_t apres = autre1 && couple->AvecMatiere2 ? w : 0;
    const std::uint64_t avant = autre2 && couple->AvecMatiere1 ? w : 0;
    if (apres != 0 && e <= ppj - 1) {
        AffecterCauses(genant, c->Cours);
        RefuserPlagesCMC(*jeu, Valeurs, DomaineDeMot(apres), s + e, s + std::min(e + h - 1, ppj - 1),
                         DiagSuccessionMatiere, c->Duree, couple->Matiere2, couple->Matiere1);
    }
    if (avant != 0 && q > 0) {
        AffecterCauses(c->Cours, genant);
        RefuserPlagesCMC(*jeu, Valeurs, DomaineDeMot(avant), s + (q > h ? q - h : 0), s + q - 1,
                         DiagSuccessionMatiere, c->Duree, couple->Matiere2, couple->Matiere1);
    }
}

// ---- Registration ----

void EnregistrerContraintesMatieresClasse() {
    EnregistrerContrainteCours(
        QStringLiteral("TContraintesMatieres"), [](const TParametresContrainteCours& p) {
            return std::make_unique<TContraintesMatieresClasse>(p.Diagnostics, p.Genre, p.Parent);
        });
    EnregistrerContrainteCours(
        QStringLiteral("TContrainteDeuxJoursMatiere"), [](const TParametresContrainteCours& p) {
            return std::make_unique<TContrainteDeuxJoursMatiere>(p.Diagnostics, p.Genre, p.Parent);
        });
    EnregistrerContrainteCours(
        QStringLiteral("TContrainteSuccessionMatieres"), [](const TParametresContrainteCours& p) {
            return std::make_unique<TContrainteSuccessionMatieres>(p.Diagnostics, p.Genre, p.Parent);
        });
    // The evaluation counts the couples of a course with the classes' rules: the first rule of the couple,
    // whatever the class. The default rules (class 0) are only a model for new classes: every couple of a
    // class has one, so they are not counted.
    ServicesEvaluationCours().IncompatibiliteCouple =
        [](std::uint32_t M1, std::uint32_t M2) -> std::pair<bool, TypeIncompatibiliteMatiereClasse> {
        TNetContrainteMatiereClasse* table = ContraintesMatiereClasseBaseCourante();
        if (table == nullptr) return {false, IncompatibiliteRien};
        for (const std::uint32_t n : table->ContraintesCouple(M1, M2)) {
            TArticleContrainteMatiereClasse a{};
            if (table->LireArticle(n, a) && a.Classe != 0) return {true, a.Incompatibilite};
        }
        return {false, IncompatibiliteRien};
    };
}
