#include "engine/ContraintesIndisponibilitesRessource.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesOperationsValeurs.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/ecole/WinRessource.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

TypeDiagnostic DiagnosticIndisponibiliteSoupleDeGenre(TypeGenreRessource Genre) {
    switch (Genre) {
    case TypeGenreRessource::Classe:
    case TypeGenreRessource::PartieDivision:
        return DiagIndisponibiliteSoupleClasse;
    case TypeGenreRessource::Salle:
        return DiagIndisponibiliteSoupleSalle;
    default:
        return DiagIndisponibiliteSoupleProf;
    }
}

TContrainteIndisponibilitesEtVoeuxRessource::TContrainteIndisponibilitesEtVoeuxRessource(
    TypeDiagnostics Diagnostics, TypeDiagnostic Genre, TContrainte* Parent, bool Quotidien)
    : TContrainteCours(Diagnostics, Genre, Parent), quotidien_(Quotidien) {}

void TContrainteIndisponibilitesEtVoeuxRessource::Appliquer(TValeursPlaces& V, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(V, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr) return;
    const TypeDiagnostics ignores = c->DiagnosticsIgnores();
    const auto ignore = [ignores](TypeDiagnostic d) { return (ignores & DiagnosticsDe({int(d)})) != 0; };
    // The resource's wishes go with its hard unavailabilities.
    if (ignore(DiagIndisponibiliteDureRessource)) return;
    const auto genre = TypeGenreRessource(c->GenreRessource);
    const TypeDiagnostic souple = DiagnosticIndisponibiliteSoupleDeGenre(genre);
    const bool soupleIgnoree = ignore(souple);
    const bool fixe = (c->Modes & ModeContextePlaceFixe) != 0;
    const std::uint32_t nbPlaces = c->Dimensions().PlacesParSemaine;
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    if (nbPlaces == 0 || ppj == 0) return;
    const std::uint32_t derniere = nbPlaces - 1;
    const std::uint32_t duree = c->Duree;
    const std::uint64_t evaluation = MotDomaine(Domaine) & MotMasqueDomaine;
    const TypeInfosBase& infos = InfosGrille();

    TNetDisponibilite* dispos = DisponibilitesBaseCourante();
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    const TPorteurDisponibilites porteur = dispos != nullptr && base != nullptr
                                               ? RessourcePorteuseDeDisponibilites(*base, genre, c->Ressource)
                                               : TPorteurDisponibilites{};
    if (porteur.Ok && evaluation != 0) {
        if (quotidien_) {
            Disponibles.assign(nbPlaces, 0);
            ParcourirDisponibilitesDArticle(
                *dispos, porteur.Genre, porteur.Numero, -1, Domaine, false,
                [&](std::uint32_t, const TArticleDisponibilite& a) {
                    if (a.GenreDisponibilite != TypeGenreDisponibilite::GD_PrioriteRemplacement1 &&
                        a.GenreDisponibilite != TypeGenreDisponibilite::GD_PrioriteRemplacement2)
                        return false;
                    for (std::uint32_t q = a.PlaceDebut; q <= std::min(a.PlaceFin, derniere); ++q)
                        Disponibles[q] |= MotDomaine(a.DomaineDisponibilite) & MotMasqueDomaine;
                    return false;
                });
        }
        const auto sauf = [this](std::uint64_t w, std::uint32_t q) {
            return quotidien_ && q < Disponibles.size() ? w & ~Disponibles[q] : w;
        };
        const std::int32_t poidsVoeu = OptionCalcul(infos, 6);
        ParcourirDisponibilitesDArticle(
            *dispos, porteur.Genre, porteur.Numero, -1, Domaine, false,
            [&](std::uint32_t, const TArticleDisponibilite& a) {
                const std::uint64_t w = MotDomaine(a.DomaineDisponibilite) & evaluation;
                if (w == 0 || a.PlaceDebut > derniere) return false;
                const TDomaine d = DomaineDeMot(w);
                const std::uint32_t fin = std::min(a.PlaceFin, derniere);
                switch (a.GenreDisponibilite) {
                case TypeGenreDisponibilite::GD_Voeu:
                    if (fixe) break;
                    for (std::uint32_t q = a.PlaceDebut; q <= fin; ++q)
                        AjouterValeurValeurs(V, d, q, DiagVoeuRessource, poidsVoeu, duree);
                    break;
                case TypeGenreDisponibilite::GD_IndisponibiliteSouple:
                    if (soupleIgnoree) {
                        if (fixe) break;
                        for (std::uint32_t q = a.PlaceDebut; q <= fin; ++q)
                            AjouterValeurValeurs(V, d, q, DiagAucun, -10, duree);
                        break;
                    }
                    for (std::uint32_t q = a.PlaceDebut; q <= fin; ++q)
                        if (c->EstJourDePlaceEvalue(q))
                            InterdirePlaceValeurs(*jeu, V, DomaineDeMot(sauf(w, q)), q, true, souple, duree);
                    break;
                case TypeGenreDisponibilite::GD_IndisponibiliteDure:
                    for (std::uint32_t q = a.PlaceDebut; q <= fin; ++q)
                        if (c->EstJourDePlaceEvalue(q))
                            InterdirePlaceValeurs(*jeu, V, DomaineDeMot(sauf(w, q)), q, true,
                                                  DiagIndisponibiliteDureRessource, duree);
                    break;
                default:
                    break;
                }
                return false;
            });
    }

    // The establishment's free half-days; a course running into one from before it is refused too.
    if (evaluation == 0) return;
    const TDomaine semaines = DomaineDeMot(evaluation);
    for (std::uint32_t j = 0; j < c->Dimensions().JoursParSemaine && j < 8; ++j) {
        if (!c->EstJourEvalue(j)) continue;
        const std::uint32_t b = j * ppj;
        const bool matin = DemiJourLibre(infos, 0, int(j));
        const bool apresMidi = DemiJourLibre(infos, 1, int(j));
        if (matin && apresMidi) {
            InterdirePlagesValeurs(*jeu, V, semaines, b, b + ppj - 1, DiagIndisponibiliteEtablissement, true,
                                   0);
            continue;
        }
        const std::uint32_t finMatinee = infos.DemiPension.FinMatinee;
        const std::uint32_t debutApresMidi = infos.DemiPension.DebutApresMidi;
        if (matin && finMatinee != 0)
            InterdirePlagesValeurs(*jeu, V, semaines, b, b + std::min(finMatinee, ppj) - 1,
                                   DiagIndisponibiliteEtablissement, true, duree);
        if (apresMidi && debutApresMidi < ppj)
            InterdirePlagesValeurs(*jeu, V, semaines, b + debutApresMidi, b + ppj - 1,
                                   DiagIndisponibiliteEtablissement, true, duree);
    }
}

void EnregistrerContraintesIndisponibilitesRessource() {
    EnregistrerContrainteCours(QStringLiteral("TContrainteIndisponibilitesEtVoeuxRessource"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteIndisponibilitesEtVoeuxRessource>(
                                       p.Diagnostics, p.Genre, p.Parent, p.Quotidien);
                               });
}
