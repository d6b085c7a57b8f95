#include "engine/ContraintesCoursPropres.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesOperationsValeurs.h"
#include "model/absences/PlacesAbsences.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/calendrier/WinJourFerie.h"
#include "model/cours/RequetesCours.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

namespace {

std::uint64_t MotSemainesCP(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

std::uint32_t DernierePlaceCP(const TContexteContraintesCours& c) {
    const std::uint32_t n = c.Dimensions().PlacesParSemaine;
    return n > 0 ? n - 1 : 0;
}

} // namespace

TDomaine SemainesHorsAlternanceSeances(const TArticleCours& Cours, const TDomaine& Domaine) {
    if (Cours.Parente != TypeParenteCours::CoursFils) return {};
    if (Cours.Periode != TypePeriodeCours::SemaineA && Cours.Periode != TypePeriodeCours::SemaineB) return {};
    TArticleCours pere{};
    if (!TCours::LireArticle(Cours.CoursPere, pere) || pere.Periode != TypePeriodeCours::SemaineAB) return {};
    const TypeInfosBase& infos = InfosGrille();
    TDomaine autres;
    DomaineFrequence(infos, Cours.Periode == TypePeriodeCours::SemaineA ? 2 : 1, autres);
    const TDomaine actif = DomaineActif(pere.Calendrier, Domaine, true);
    return DomaineDeMot(MotSemainesCP(Domaine) & MotSemainesCP(pere.DomainePotentiel) & MotSemainesCP(actif) &
                        MotSemainesCP(autres));
}

void TContraintePeriodesClotureesCours::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(Valeurs, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    TArticleCours cours{};
    if (c == nullptr || jeu == nullptr || !TCours::LireArticle(c->Cours, cours)) return;
    const std::uint32_t derniere = DernierePlaceCP(*c);
    // The closed weeks kept per calendar rank; rank 0, a course without calendar, those of every
    // calendar.
    const std::vector<TDomaine>& clotures = DomainesDerives().DomainesClotures;
    const std::size_t rang = PositionDeCalendrier(cours.Calendrier);
    const std::uint64_t fermees = rang < clotures.size() ? MotSemainesCP(clotures[rang]) : 0;
    if (const std::uint64_t w = MotSemainesCP(Domaine) & fermees; w != 0)
        InterdirePlagesValeurs(*jeu, Valeurs, DomaineDeMot(w), 0, derniere, DiagPeriodeCloturee, false, 0);
    const std::uint64_t evaluation = MotSemainesCP(Domaine);
    const std::uint64_t x = MotSemainesCP(SemainesHorsAlternanceSeances(cours, Domaine));
    if (x != 0 && (evaluation & ~x) == 0)
        InterdirePlagesValeurs(*jeu, Valeurs, DomaineDeMot(x), 0, derniere, DiagChoixSemaineCours, false, 0);
}

void TContrainteJoursFeries::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(Valeurs, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    if (c == nullptr || jeu == nullptr || base == nullptr) return;
    const std::uint32_t derniere = DernierePlaceCP(*c);
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint64_t evaluation = MotSemainesCP(Domaine);
    if (const std::uint64_t w = evaluation & MotSemainesCP(SemainesFerieesDeBase(*base)); w != 0)
        InterdirePlagesValeurs(*jeu, Valeurs, DomaineDeMot(w), 0, derniere, DiagJourFerie, false, 0);
    const TNetJourFerie* feries = JoursFeriesBaseCourante();
    if (feries == nullptr || ppj == 0) return;
    const auto evaluee = [evaluation](std::int32_t s) {
        return s >= 1 && s <= 52 && (evaluation & (std::uint64_t(1) << s)) != 0;
    };
    for (const std::uint32_t n : feries->NumerosParDateDebut()) {
        TArticleJourFerie f{};
        if (!feries->LireArticle(n, f)) continue;
        // A holiday holds whole days: from the first place of its first day to the last of its last.
        const std::uint32_t a1 = PlaceDeDate(f.DateDebut);
        const std::uint32_t a2 = PlaceDeDate(f.DateFin) + ppj - 1;
        std::uint32_t premiere = 0, fin = 0;
        std::int32_t s1 = 0, s2 = 0;
        if (!PlagesSemaineDePlacesAbsolues(a1, a2, premiere, fin, s1, s2)) continue;
        fin = fin - fin % ppj + ppj - 1;
        if (fin > derniere) fin = derniere;
        if (s1 == s2) {
            if (evaluee(s1))
                InterdireSemainePlagesValeurs(*jeu, Valeurs, s1, premiere, fin, DiagJourFerie, false, 0);
            continue;
        }
        if (evaluee(s1))
            InterdireSemainePlagesValeurs(*jeu, Valeurs, s1, premiere, derniere, DiagJourFerie, false, 0);
        if (evaluee(s2)) InterdireSemainePlagesValeurs(*jeu, Valeurs, s2, 0, fin, DiagJourFerie, false, 0);
        std::uint64_t entre = 0;
        for (std::int32_t s = s1 + 1; s < s2 && s <= 52; ++s)
            if (s >= 1) entre |= std::uint64_t(1) << s;
        if ((entre &= evaluation) != 0)
            InterdirePlagesValeurs(*jeu, Valeurs, DomaineDeMot(entre), 0, derniere, DiagJourFerie, false, 0);
    }
}

void TContrainteIndisponibilitesEtVoeuxCours::Appliquer(TValeursPlaces& V, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(V, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    TArticleCours cours{};
    if (c == nullptr || jeu == nullptr || !TCours::LireArticle(c->Cours, cours)) return;
    // A session follows its parent's week choice and availabilities.
    const std::uint32_t p = cours.Parente == TypeParenteCours::CoursFils ? cours.CoursPere : c->Cours;
    TArticleCours pere{};
    if (!TCours::LireArticle(p, pere)) return;
    Valeurs = &V;
    struct Fin {
        TContrainteIndisponibilitesEtVoeuxCours& c;
        ~Fin() { c.Valeurs = nullptr; }
    } fin{*this};
    const TypeInfosBase& infos = InfosGrille();
    const std::uint32_t derniere = DernierePlaceCP(*c);
    const std::uint32_t duree = c->Duree;
    const bool fixe = (c->Modes & ModeContextePlaceFixe) != 0;
    const std::uint64_t evaluation = MotSemainesCP(Domaine);

    std::uint64_t x = 0;
    TDomaine frequence;
    if ((pere.ChoixSemaine & 1) == 0) {
        DomaineFrequence(infos, 1, frequence);
        x |= evaluation & MotDomaine(frequence);
    }
    if ((pere.ChoixSemaine & 2) == 0) {
        DomaineFrequence(infos, 2, frequence);
        x |= evaluation & MotDomaine(frequence);
    }
    if (x != 0) {
        if (fixe)
            InterdirePlaceValeurs(*jeu, V, DomaineDeMot(x), c->Place, false, DiagChoixSemaineCours, duree);
        else
            InterdirePlagesValeurs(*jeu, V, DomaineDeMot(x), 0, derniere, DiagChoixSemaineCours, false,
                                   duree);
    }
    Semaines = DomaineDeMot(evaluation & ~x);
    if (MotSemainesCP(Semaines) == 0) return;

    TNetDisponibilite* dispos = DisponibilitesBaseCourante();
    if (dispos != nullptr) {
        const TypeDiagnostics ignores = c->DiagnosticsIgnores();
        const bool soupleIgnoree = (ignores & DiagnosticsDe({DiagIndisponibiliteSoupleCours})) != 0;
        const std::int32_t poidsVoeu = OptionCalcul(infos, 7);
        ParcourirDisponibilitesDArticle(
            *dispos, TypeGenreArticleDispo::GA_Cours, p, -1, Semaines, false,
            [&](std::uint32_t, const TArticleDisponibilite& a) {
                const std::uint64_t w = MotSemainesCP(a.DomaineDisponibilite) & MotSemainesCP(Semaines);
                if (w == 0 || a.PlaceDebut > derniere) return false;
                const TDomaine d = DomaineDeMot(w);
                const std::uint32_t fin = std::min(a.PlaceFin, derniere);
                switch (a.GenreDisponibilite) {
                case TypeGenreDisponibilite::GD_IndisponibiliteDure:
                    for (std::uint32_t q = a.PlaceDebut; q <= fin; ++q)
                        if (c->EstJourDePlaceEvalue(q))
                            InterdirePlaceValeurs(*jeu, V, d, q, false, DiagIndisponibiliteCours, duree);
                    break;
                case TypeGenreDisponibilite::GD_IndisponibiliteSouple:
                    if (fixe && soupleIgnoree) break;
                    for (std::uint32_t q = a.PlaceDebut; q <= fin; ++q) {
                        if (!c->EstJourDePlaceEvalue(q)) continue;
                        AjouterValeurValeurs(V, d, q, DiagAucun, -10, duree);
                        if (!soupleIgnoree)
                            InterdirePlaceValeurs(*jeu, V, d, q, false, DiagIndisponibiliteSoupleCours,
                                                  duree);
                    }
                    break;
                case TypeGenreDisponibilite::GD_Voeu:
                    if (fixe) break;
                    for (std::uint32_t q = a.PlaceDebut; q <= fin; ++q)
                        AjouterValeurValeurs(V, d, q, DiagVoeuCours, poidsVoeu, duree);
                    break;
                default:
                    break;
                }
                return false;
            });
    }

    // The copies of the course already placed draw it towards their place.
    if (cours.IdentifiantCours == 0) return;
    ListeCoursParIdentifiant(cours.IdentifiantCours, copies_);
    const std::int32_t moitie = OptionCalcul(infos, 1) / 2;
    for (const std::uint32_t n : copies_) {
        TArticleCours o{};
        if (n == c->Cours || !TCours::LireArticle(n, o) || !EtatCoursPlace(o.Etat)) continue;
        const std::uint32_t place = TCours::PlaceAbsolue(o);
        if (place <= derniere) AjouterValeurValeurs(V, Semaines, place, DiagAucun, moitie, duree);
    }
}

void EnregistrerContraintesCoursPropres() {
    EnregistrerContrainteCours(QStringLiteral("TContraintePeriodesClotureesCours"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContraintePeriodesClotureesCours>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteJoursFeries"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteJoursFeries>(p.Diagnostics, p.Genre,
                                                                                   p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteIndisponibilitesEtVoeuxCours"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteIndisponibilitesEtVoeuxCours>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
}
