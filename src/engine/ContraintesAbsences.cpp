#include "engine/ContraintesAbsences.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesOperationsValeurs.h"
#include "engine/InfosAbsences.h"
#include "model/absences/PlacesAbsences.h"
#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <bit>

namespace {

bool IgnoreAbs(const TContexteContraintes& c, TypeDiagnostic k) {
    return (c.DiagnosticsIgnores() & DiagnosticsDe({int(k)})) != 0;
}

bool EstProfesseurAbs(const TContexteContraintes& c) {
    return TypeGenreRessource(c.GenreRessource) == TypeGenreRessource::Professeur;
}

} // namespace

// ---- Absences of a resource ----

bool TContrainteAbsenceRessource::EstActive() const {
    return TContrainteCours::EstActive() && GestionAbsences();
}

void TContrainteAbsenceRessource::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(Valeurs, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    TNetAbsence* table = base != nullptr ? TableAbsence(*base) : nullptr;
    if (c == nullptr || jeu == nullptr || table == nullptr || !BornesAbsence()) return;
    const std::uint32_t nb = c->Dimensions().PlacesParSemaine;
    if (nb == 0) return;
    const std::uint32_t duree = c->Duree;
    std::vector<std::uint32_t> absences;
    // Gathered first: the refusals read no table, but the walk keeps its cursor to itself.
    ParcourirAbsencesDeRessource(
        *table, TypeGenreRessource(c->GenreRessource), c->Ressource,
        [&absences](std::uint32_t a) {
            absences.push_back(a);
            return false;
        },
        3, 1);
    for (const std::uint32_t a : absences) {
        std::int32_t premiere = 0, derniere = 0;
        std::uint32_t debut = 0, fin = 0;
        std::int32_t semaineDebut = 0, semaineFin = 0;
        if (!BornesAbsence()(a, premiere, derniere) || premiere < 0 || derniere < premiere) continue;
        if (!PlagesSemaineDePlacesAbsolues(std::uint32_t(premiere), std::uint32_t(derniere), debut, fin,
                                           semaineDebut, semaineFin) ||
            debut >= nb || fin >= nb || semaineFin < semaineDebut)
            continue;
        if (semaineDebut == semaineFin) {
            InterdireSemainePlagesValeurs(*jeu, Valeurs, semaineDebut, debut, fin, DiagAbsenceRessource, true,
                                          duree);
            continue;
        }
        InterdireSemainePlagesValeurs(*jeu, Valeurs, semaineDebut, debut, nb - 1, DiagAbsenceRessource, true,
                                      duree);
        InterdireSemainePlagesValeurs(*jeu, Valeurs, semaineFin, 0, fin, DiagAbsenceRessource, true, duree);
        TDomaine entre{};
        if (semaineFin - semaineDebut > 1)
            TDomaine::InclureIntervalle(entre, semaineDebut + 1, semaineFin - 1);
        InterdirePlagesValeurs(*jeu, Valeurs, entre, 0, nb - 1, DiagAbsenceRessource, true, duree);
    }
}

// ---- Replacement priorities ----

void TContraintePrioriteRemplacementProf::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(Valeurs, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr || !EstProfesseurAbs(*c)) return;
    TNetDisponibilite* dispos = DisponibilitesBaseCourante();
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    const std::uint32_t nb = c->Dimensions().PlacesParSemaine;
    const std::uint64_t evaluation = MotDomaine(Domaine) & MotMasqueDomaine;
    if (dispos == nullptr || base == nullptr || nb == 0) return;
    const TPorteurDisponibilites porteur =
        RessourcePorteuseDeDisponibilites(*base, TypeGenreRessource::Professeur, c->Ressource);
    for (const TypeDiagnostic k : {DiagRemplacementHorsPriorite1, DiagRemplacementHorsPriorite2}) {
        if (IgnoreAbs(*c, k)) continue;
        const auto type = k == DiagRemplacementHorsPriorite1
                              ? TypeGenreDisponibilite::GD_PrioriteRemplacement1
                              : TypeGenreDisponibilite::GD_PrioriteRemplacement2;
        // Every place is refused on the weeks no record of that priority frees.
        semaines_.assign(nb, evaluation);
        if (porteur.Ok)
            ParcourirDisponibilitesDArticle(*dispos, porteur.Genre, porteur.Numero, -1, Domaine, false,
                                            [&](std::uint32_t, const TArticleDisponibilite& a) {
                                                if (a.GenreDisponibilite != type) return false;
                                                for (std::uint32_t q = a.PlaceDebut;
                                                     q <= a.PlaceFin && q < nb; ++q)
                                                    semaines_[q] &= ~MotDomaine(a.DomaineDisponibilite);
                                                return false;
                                            });
        for (std::uint32_t q = 0; q < nb; ++q)
            if (semaines_[q] != 0 && c->EstPlaceEvaluee(q))
                InterdirePlaceValeurs(*jeu, Valeurs, DomaineDeMot(semaines_[q]), q, true, k, c->Duree);
    }
}

// ---- Replacement in a gap ----

bool TContrainteRemplacementDansTrou::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    return TContrainteIndirecteCours::EstActive() && c != nullptr && EstProfesseurAbs(*c);
}

void TContrainteRemplacementDansTrou::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
    const TContexteContraintes* c = Contexte();
    const std::size_t n = c != nullptr ? std::size_t(c->Dimensions().PlacesParSemaine) * 52 : 0;
    Suivants.assign(n, 0);
    Precedents.assign(n, 0);
}

void TContrainteRemplacementDansTrou::Appliquer(TValeursPlaces&, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    const TArticleCours& o = c->ArticleAutreCours;
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint32_t f = c->PlaceDeCours(o);
    if (ppj == 0 || f >= c->Dimensions().PlacesParSemaine) return;
    const std::uint32_t d = f / ppj;
    if (!c->EstJourEvalue(d)) return;
    const std::uint32_t b = d * ppj, l = b + ppj - 1;
    const std::uint32_t duree = std::max<std::uint32_t>(c->Duree, 1);
    const std::uint32_t dureeAutre = std::max<std::uint32_t>(o.Duree, 1);
    const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
    const std::uint32_t debutAutre = f - b, finAutre = f - b + dureeAutre;
    // Starts whose course ends before the other begins.
    for (std::uint32_t x = b; x + duree <= f; ++x)
        for (std::uint64_t m = w; m != 0; m &= m - 1) {
            std::uint32_t& v = Suivants[std::size_t(x) * 52 + std::size_t(std::countr_zero(m) - 1)];
            v = v == 0 ? debutAutre : std::min(v, debutAutre);
        }
    // Starts after the other's end.
    for (std::uint32_t x = f + dureeAutre; x <= l; ++x)
        for (std::uint64_t m = w; m != 0; m &= m - 1) {
            std::uint32_t& v = Precedents[std::size_t(x) * 52 + std::size_t(std::countr_zero(m) - 1)];
            v = std::max(v, finAutre);
        }
}

void TContrainteRemplacementDansTrou::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c != nullptr && jeu != nullptr && !Suivants.empty()) {
        const std::uint32_t ppj = c->Dimensions().PlacesParJour;
        const std::uint32_t limite = c->Duree + std::max<std::uint32_t>(InfosGrille().PlacesParSequence, 1);
        const bool ignore = IgnoreAbs(*c, DiagRemplacementHorsTrou);
        const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
        for (std::uint32_t d = 0; d < c->Dimensions().JoursParSemaine; ++d) {
            if (!c->EstJourEvalue(d)) continue;
            for (std::uint32_t i = d * ppj; i < (d + 1) * ppj; ++i) {
                std::uint64_t refus = 0;
                for (std::uint64_t m = w; m != 0; m &= m - 1) {
                    const int s = std::countr_zero(m);
                    const std::uint32_t suivant = Suivants[std::size_t(i) * 52 + std::size_t(s - 1)];
                    const std::uint32_t precedent = Precedents[std::size_t(i) * 52 + std::size_t(s - 1)];
                    // No course after or before, or a gap longer than the course and an hour.
                    if (suivant == 0 || precedent == 0 || suivant - std::min(suivant, precedent) > limite)
                        refus |= std::uint64_t(1) << s;
                }
                if (refus == 0) continue;
                if (ignore)
                    AjouterValeurValeurs(Valeurs, DomaineDeMot(refus), i, DiagAucun, -1, 0);
                else
                    InterdirePlaceValeurs(*jeu, Valeurs, DomaineDeMot(refus), i, true,
                                          DiagRemplacementHorsTrou, 0);
            }
        }
    }
    Suivants.clear();
    Precedents.clear();
    TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
}

// ---- Replacement where already present ----

bool TContrainteRemplacementOuDejaPresent::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    return TContrainteRepartitionDemiJournees::EstActive() && c != nullptr && EstProfesseurAbs(*c);
}

void TContrainteRemplacementOuDejaPresent::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c != nullptr && jeu != nullptr) {
        const TypeInfosBase& infos = InfosGrille();
        const std::uint32_t ppj = c->Dimensions().PlacesParJour;
        const std::uint32_t finMatinee = std::min(infos.DemiPension.FinMatinee, ppj);
        const std::uint32_t debutApresMidi = std::min(infos.DemiPension.DebutApresMidi, ppj);
        const std::uint64_t e = MotDomaine(Domaine) & MotMasqueDomaine;
        const std::uint64_t o = SemainesOccupees;
        const bool journee = !IgnoreAbs(*c, DiagRemplacementHorsJourneePresence);
        const bool demiJournee = !IgnoreAbs(*c, DiagRemplacementHorsDemiJourneePresence);
        for (std::uint32_t d = 0; d < std::min<std::uint32_t>(c->Dimensions().JoursParSemaine, 7); ++d) {
            if (!c->EstJourEvalue(d) || ppj == 0) continue;
            const std::uint32_t b = d * ppj;
            const TypeJour& j = Jours[d];
            if (journee)
                InterdirePlagesValeurs(*jeu, Valeurs, DomaineDeMot(e & ~(o & j.Journee)), b, b + ppj - 1,
                                       DiagRemplacementHorsJourneePresence, true, 0);
            if (demiJournee && debutApresMidi != 0)
                InterdirePlagesValeurs(*jeu, Valeurs, DomaineDeMot(e & ~(o & j.Matin)), b,
                                       b + debutApresMidi - 1, DiagRemplacementHorsDemiJourneePresence, true,
                                       c->Duree);
            if (demiJournee && finMatinee < ppj)
                InterdirePlagesValeurs(*jeu, Valeurs, DomaineDeMot(e & ~(o & j.ApresMidi)), b + finMatinee,
                                       b + ppj - 1, DiagRemplacementHorsDemiJourneePresence, true, c->Duree);
        }
    }
    TContrainteRepartitionDemiJournees::Terminer(Valeurs, Domaine);
}

void EnregistrerContraintesAbsences() {
    EnregistrerContrainteCours(QStringLiteral("TContrainteAbsenceRessource"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteAbsenceRessource>(p.Diagnostics,
                                                                                        p.Genre, p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContraintePrioriteRemplacementProf"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContraintePrioriteRemplacementProf>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteRemplacementDansTrou"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteRemplacementDansTrou>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteRemplacementOuDejaPresent"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteRemplacementOuDejaPresent>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
}
