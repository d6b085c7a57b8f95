#include "model/calendrier/TraitementDisponibilites.h"

#include "core/ResultatParCode.h"
#include "core/TableauxTypes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdreReseau.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/WinCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ecole/WinRessource.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <bit>

namespace {

std::uint64_t MotTraitementDispo(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

const TypeInfosBase& InfosTraitementDispo(const TNetDisponibilite& t) {
    const int slot = t.Base().NumeroSlot();
    return InfosGrille(slot >= 0 && slot < NombreSlotsInfosBase ? slot : -1);
}

TDomaine FrequenceTraitementDispo(const TNetDisponibilite& t, int frequence) {
    TDomaine d{};
    DomaineFrequence(InfosTraitementDispo(t), frequence, d);
    return d;
}

IResultat EchecTraitementDispo(std::uint32_t numero) {
    return std::make_shared<TResultatParCode>(ModuleDisponibilite, 3, std::int32_t(numero));
}

bool PlagesSeRencontrentDispo(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return a <= d && c <= b;
}

// The recursive steps; each answers false when one of its orders failed.
bool AjouterDispoRec(TNetDisponibilite& t, TypeGenreArticleDispo g, std::uint32_t o, std::uint8_t k,
                     std::uint32_t d, std::uint32_t f, std::uint64_t semaines);
bool RetirerDispoRec(TNetDisponibilite& t, TypeGenreArticleDispo g, std::uint32_t o, std::uint8_t k,
                     std::uint32_t d, std::uint32_t f, std::uint64_t semaines);

bool CreerTraitementDispo(TNetDisponibilite& t, TypeGenreArticleDispo g, std::uint32_t o, std::uint8_t k,
                          std::uint32_t d, std::uint32_t f, std::uint64_t semaines) {
    return CreerDisponibilite(t, g, o, TypeGenreDisponibilite(k), d, f, DomaineDeMot(semaines)) != 0;
}

bool AjouterDispoRec(TNetDisponibilite& t, TypeGenreArticleDispo g, std::uint32_t o, std::uint8_t k,
                     std::uint32_t d, std::uint32_t f, std::uint64_t semaines) {
    semaines &= MotMasqueDomaine;
    if (semaines == 0 || f < d) return true;
    bool ok = true;
    // 1. Precedence: what the new kind overrides goes first.
    auto retirer = [&](std::uint8_t autre) { ok = RetirerDispoRec(t, g, o, autre, d, f, semaines) && ok; };
    if (k == 1 || k == 2) retirer(0);
    if (k == 2) retirer(1);
    if (k == 3) retirer(4);
    if (k == 4) retirer(3);

    // 2. A soft unavailability never lies over a hard one, nor a wish over either.
    std::vector<std::uint32_t> dessus;
    if (k == 0) dessus = t.DisponibilitesDArticle(g, o, 1);
    if (k == 0 || k == 1) {
        const std::vector<std::uint32_t> dures = t.DisponibilitesDArticle(g, o, 2);
        dessus.insert(dessus.end(), dures.begin(), dures.end());
    }
    for (const std::uint32_t n : dessus) {
        const TArticleDisponibilite r = t.LireDisponibilite(n);
        const std::uint64_t w = MotTraitementDispo(r.DomaineDisponibilite);
        if (!PlagesSeRencontrentDispo(r.PlaceDebut, r.PlaceFin, d, f) || (w & semaines) == 0) continue;
        if (d < r.PlaceDebut) ok = AjouterDispoRec(t, g, o, k, d, r.PlaceDebut - 1, semaines) && ok;
        if (f > r.PlaceFin) ok = AjouterDispoRec(t, g, o, k, r.PlaceFin + 1, f, semaines) && ok;
        if ((semaines & ~w) != 0) ok = AjouterDispoRec(t, g, o, k, d, f, semaines & ~w) && ok;
        return ok;
    }

    // 3. Merge with or split the first record of the kind that concerns the range.
    for (const std::uint32_t n : t.DisponibilitesDArticle(g, o, k)) {
        const TArticleDisponibilite r = t.LireDisponibilite(n);
        const std::uint64_t w = MotTraitementDispo(r.DomaineDisponibilite);
        if (PlagesSeRencontrentDispo(r.PlaceDebut, r.PlaceFin, d, f)) {
            if (w == semaines) {
                const std::uint32_t debut = std::min(d, r.PlaceDebut), fin = std::max(f, r.PlaceFin);
                if (debut == r.PlaceDebut && fin == r.PlaceFin) return ok;
                if (SupprimerDisponibiliteNumero(t, n) != nullptr) return false;
                return AjouterDispoRec(t, g, o, k, debut, fin, semaines) && ok;
            }
            const TDecoupagePlages p = DecouperPlages(r.PlaceDebut, r.PlaceFin, d, f);
            if (SupprimerDisponibiliteNumero(t, n) != nullptr) return false;
            ok = AjouterDispoRec(t, g, o, k, std::uint32_t(p.Commun.Debut), std::uint32_t(p.Commun.Fin),
                                 w | semaines) &&
                 ok;
            if (p.Avant.Debut >= 0)
                ok = AjouterDispoRec(t, g, o, k, std::uint32_t(p.Avant.Debut), std::uint32_t(p.Avant.Fin),
                                     p.AvantAncien ? w : semaines) &&
                     ok;
            if (p.Apres.Debut >= 0)
                ok = AjouterDispoRec(t, g, o, k, std::uint32_t(p.Apres.Debut), std::uint32_t(p.Apres.Fin),
                                     p.ApresAncien ? w : semaines) &&
                     ok;
            return ok;
        }
        const bool adjacent = r.PlaceDebut == f + 1 || (d > 0 && r.PlaceFin == d - 1);
        if (adjacent && w == semaines) {
            if (SupprimerDisponibiliteNumero(t, n) != nullptr) return false;
            return AjouterDispoRec(t, g, o, k, std::min(d, r.PlaceDebut), std::max(f, r.PlaceFin),
                                   semaines) &&
                   ok;
        }
    }
    // 4. Nothing of the kind there: a record of its own.
    return CreerTraitementDispo(t, g, o, k, d, f, semaines) && ok;
}

bool RetirerDispoRec(TNetDisponibilite& t, TypeGenreArticleDispo g, std::uint32_t o, std::uint8_t k,
                     std::uint32_t d, std::uint32_t f, std::uint64_t semaines) {
    if (f < d) return true;
    for (const std::uint32_t n : t.DisponibilitesDArticle(g, o, k)) {
        const TArticleDisponibilite r = t.LireDisponibilite(n);
        if (!PlagesSeRencontrentDispo(r.PlaceDebut, r.PlaceFin, d, f)) continue;
        const std::uint64_t w = MotTraitementDispo(r.DomaineDisponibilite);
        const TDecoupagePlages p = DecouperPlages(r.PlaceDebut, r.PlaceFin, d, f);
        const std::uint64_t reste = w & ~semaines;
        bool ok = true;
        if (reste == 0) {
            ok = SupprimerDisponibiliteNumero(t, n) == nullptr;
        } else {
            const auto debut = std::uint32_t(p.Commun.Debut), fin = std::uint32_t(p.Commun.Fin);
            ok = ModifierDomaineDisponibiliteNumero(t, n, DomaineDeMot(reste)) == nullptr &&
                 ((debut == r.PlaceDebut && fin == r.PlaceFin) ||
                  ModifierPlacesDisponibiliteNumero(t, n, debut, fin) == nullptr);
        }
        if (!ok) return false;
        for (const auto& [piece, ancien] :
             {std::pair{p.Avant, p.AvantAncien}, std::pair{p.Apres, p.ApresAncien}}) {
            if (piece.Debut < 0) continue;
            const auto debut = std::uint32_t(piece.Debut), fin = std::uint32_t(piece.Fin);
            ok = (ancien ? CreerTraitementDispo(t, g, o, k, debut, fin, w)
                         : RetirerDispoRec(t, g, o, k, debut, fin, semaines)) &&
                 ok;
        }
        return ok;
    }
    return true;
}

std::uint32_t PlacesParJourDispo(const TNetDisponibilite& t) {
    return InfosTraitementDispo(t).PlacesParJour;
}

// The ranges of a change on a course: one over whole days or a single day, else one per day.
template <class F>
bool PourChaquePlageCoursDispo(const TNetDisponibilite& t, std::uint32_t premierJour,
                               std::uint32_t dernierJour, std::uint32_t debut, std::uint32_t fin, F&& f) {
    const std::uint32_t p = PlacesParJourDispo(t);
    if (p == 0) return false;
    if (premierJour == dernierJour || (debut == 0 && fin == p - 1))
        return f(debut + premierJour * p, fin + dernierJour * p);
    bool ok = true;
    for (std::uint32_t j = premierJour; j <= dernierJour; ++j)
        ok = f(debut + j * p, fin + j * p) && ok;
    return ok;
}

bool LireCoursTraitementDispo(const TNetDisponibilite& t, std::uint32_t cours, TArticleCours& c) {
    TNetCours* table = TableCours(t.Base());
    return table != nullptr && cours != 0 && table->LireArticle(cours, c);
}

// The kind a run of flags stands for in a resource grid.
std::uint8_t GenreDeDrapeauxGrille(std::uint32_t drapeaux) {
    if (drapeaux & BitPlace30) return 2;
    if (drapeaux & BitPlace29) return 1;
    if (drapeaux & BitPlace28) return 0;
    return 2;
}

constexpr std::uint32_t MasqueDrapeauxDispo = 0x7F000000u;

// Every record but the courses', in number order.
std::vector<std::uint32_t> DisponibilitesHorsCours(const TNetDisponibilite& t) {
    std::vector<std::uint32_t> numeros;
    for (const std::uint32_t n : t.Handle()->XiListerNumeros(0))
        if (t.LireDisponibilite(n).GenreArticle != TypeGenreArticleDispo::GA_Cours) numeros.push_back(n);
    return numeros;
}

// Ends a record of a calendar change: its new weeks, or its deletion when none is left.
bool AppliquerSemainesDispo(TNetDisponibilite& t, std::uint32_t n, std::uint64_t semaines) {
    semaines &= MotMasqueDomaine;
    return (semaines == 0 ? SupprimerDisponibiliteNumero(t, n)
                          : ModifierDomaineDisponibiliteNumero(t, n, DomaineDeMot(semaines))) == nullptr;
}

bool ContientSemaineDispo(std::uint64_t mot, int semaine) {
    return semaine >= 1 && semaine <= 52 && (mot >> semaine & 1) != 0;
}

int PremiereSemaineDispo(std::uint64_t mot) {
    mot &= MotMasqueDomaine;
    return mot == 0 ? 0 : std::countr_zero(mot);
}

int DerniereSemaineDispo(std::uint64_t mot) {
    mot &= MotMasqueDomaine;
    return mot == 0 ? 0 : 63 - std::countl_zero(mot);
}

std::uint64_t IntervalleDispo(int debut, int fin) {
    TDomaine d{};
    TDomaine::InclureIntervalle(d, debut, fin);
    return MotTraitementDispo(d);
}

} // namespace

// ---- Order routines ----

std::uint32_t CreerDisponibiliteSurModele(TNetDisponibilite& t, const TArticleDisponibilite& modele,
                                          IResultat* resultat) {
    auto ordre = OrdreCreerDisponibiliteSurModele(t, modele, ModeFaire);
    IResultat r = ordre->Executer();
    const std::uint32_t cree = r == nullptr ? ordre->GetArticleCree() : 0;
    if (resultat != nullptr) *resultat = std::move(r);
    return cree;
}

std::uint32_t CreerDisponibilite(TNetDisponibilite& t, TypeGenreArticleDispo genreArticle,
                                 std::uint32_t numeroArticle, TypeGenreDisponibilite genreDisponibilite,
                                 std::uint32_t placeDebut, std::uint32_t placeFin, const TDomaine& domaine,
                                 IResultat* resultat) {
    auto ordre = OrdreCreerDisponibilite(t, genreArticle, numeroArticle, genreDisponibilite, placeDebut,
                                         placeFin, domaine, ModeFaire);
    IResultat r = ordre->Executer();
    const std::uint32_t cree = r == nullptr ? ordre->GetArticleCree() : 0;
    if (resultat != nullptr) *resultat = std::move(r);
    return cree;
}

IResultat SupprimerDisponibiliteNumero(TNetDisponibilite& t, std::uint32_t numero) {
    if (!t.Existe(numero)) return EchecTraitementDispo(numero);
    auto ordre = OrdreSupprimerDisponibilite(t, ModeFaire);
    ordre->SetArticle(numero);
    return ordre->Executer();
}

IResultat SupprimerTableauDeDisponibilites(TNetDisponibilite& t, std::span<const std::uint32_t> numeros) {
    TArrayOfNumero tableau(false, true);
    for (const std::uint32_t n : numeros)
        tableau.Ajouter(n);
    return OrdreSupprimerTableauDeDisponibilites(t, &tableau, ModeFaire)->Executer();
}

IResultat ModifierPlacesDisponibiliteNumero(TNetDisponibilite& t, std::uint32_t numero,
                                            std::uint32_t placeDebut, std::uint32_t placeFin) {
    if (!t.Existe(numero)) return EchecTraitementDispo(numero);
    auto ordre = OrdreModifierPlacesDisponibilite(t, placeDebut, placeFin, ModeFaire);
    ordre->SetArticle(numero);
    return ordre->Executer();
}

IResultat ModifierDomaineDisponibiliteNumero(TNetDisponibilite& t, std::uint32_t numero,
                                             const TDomaine& domaine) {
    if (!t.Existe(numero)) return EchecTraitementDispo(numero);
    if (TDomaine::Egaux(t.LireDisponibilite(numero).DomaineDisponibilite, domaine)) return nullptr;
    auto ordre = OrdreModifierDomaineDisponibilite(t, domaine, ModeFaire);
    ordre->SetArticle(numero);
    return ordre->Executer();
}

IResultat AffecterDisponibilitesStandardsATous(TNetDisponibilite& t, std::uint8_t genreArticle) {
    return TOrdreAffecterDisponibilitesStandardsATousLesArticles(t, TypeGenreArticleDispo(genreArticle), ModeFaire)
        .Executer();
}

// ---- Processing ----

bool AjouterDisponibilite(TNetDisponibilite& t, TypeGenreArticleDispo genreArticle,
                          std::uint32_t numeroArticle, TypeGenreDisponibilite genreDisponibilite,
                          std::uint32_t placeDebut, std::uint32_t placeFin, const TDomaine& domaine) {
    TGardeTransactionOrdre garde(t.Base());
    const bool ok = AjouterDispoRec(t, genreArticle, numeroArticle, std::uint8_t(genreDisponibilite),
                                    placeDebut, placeFin, MotTraitementDispo(domaine));
    if (ok) garde.Valider();
    return ok;
}

bool RetirerDisponibilite(TNetDisponibilite& t, TypeGenreArticleDispo genreArticle,
                          std::uint32_t numeroArticle, TypeGenreDisponibilite genreDisponibilite,
                          std::uint32_t placeDebut, std::uint32_t placeFin, const TDomaine& domaine) {
    TGardeTransactionOrdre garde(t.Base());
    const bool ok = RetirerDispoRec(t, genreArticle, numeroArticle, std::uint8_t(genreDisponibilite),
                                    placeDebut, placeFin, MotTraitementDispo(domaine));
    if (ok) garde.Valider();
    return ok;
}

bool SupprimerDisponibilitesDeGenre(TNetDisponibilite& t, TypeGenreArticleDispo genreArticle,
                                    std::uint32_t numeroArticle, TypeGenreDisponibilite genreDisponibilite) {
    bool ok = true;
    for (const std::uint32_t n :
         t.DisponibilitesDArticle(genreArticle, numeroArticle, int(genreDisponibilite)))
        ok = SupprimerDisponibiliteNumero(t, n) == nullptr && ok;
    return ok;
}

std::uint8_t AjouterDisponibiliteCours(TNetDisponibilite& t, std::uint32_t cours,
                                       TypeGenreDisponibilite genreDisponibilite, const TDomaine& domaine,
                                       std::uint32_t premierJour, std::uint32_t dernierJour,
                                       std::uint32_t debut, std::uint32_t fin) {
    TArticleCours c{};
    if (!LireCoursTraitementDispo(t, cours, c)) return 2;
    if (c.Parente == TypeParenteCours::CoursFils) return 0;
    const bool ok = PourChaquePlageCoursDispo(
        t, premierJour, dernierJour, debut, fin, [&](std::uint32_t d, std::uint32_t f) {
            return AjouterDisponibilite(t, TypeGenreArticleDispo::GA_Cours, cours, genreDisponibilite, d, f,
                                        domaine);
        });
    return ok ? 0 : 2;
}

std::uint8_t RetirerDisponibiliteCours(TNetDisponibilite& t, std::uint32_t cours,
                                       TypeGenreDisponibilite genreDisponibilite, const TDomaine& domaine,
                                       std::uint32_t premierJour, std::uint32_t dernierJour,
                                       std::uint32_t debut, std::uint32_t fin) {
    TArticleCours c{};
    if (!LireCoursTraitementDispo(t, cours, c)) return 2;
    const std::uint32_t porteur =
        c.Parente == TypeParenteCours::CoursFils && c.CoursPere != 0 ? c.CoursPere : cours;
    const bool ok = PourChaquePlageCoursDispo(
        t, premierJour, dernierJour, debut, fin, [&](std::uint32_t d, std::uint32_t f) {
            return RetirerDisponibilite(t, TypeGenreArticleDispo::GA_Cours, porteur, genreDisponibilite, d, f,
                                        domaine);
        });
    return ok ? 0 : 2;
}

namespace {

template <class F>
void ListeCoursDispo(std::span<const std::uint32_t> cours, TCompteursDisponibilites& compteurs, F&& f) {
    compteurs = {0, 0};
    for (const std::uint32_t k : cours) {
        const std::uint8_t r = f(k);
        if (r == 0)
            ++compteurs[0];
        else if (r == 1)
            ++compteurs[1];
    }
}

} // namespace

void AjouterDisponibiliteListeCours(TNetDisponibilite& t, std::span<const std::uint32_t> cours,
                                    TypeGenreDisponibilite genreDisponibilite, const TDomaine& domaine,
                                    std::uint32_t premierJour, std::uint32_t dernierJour, std::uint32_t debut,
                                    std::uint32_t fin, TCompteursDisponibilites& compteurs) {
    ListeCoursDispo(cours, compteurs, [&](std::uint32_t k) {
        return AjouterDisponibiliteCours(t, k, genreDisponibilite, domaine, premierJour, dernierJour, debut,
                                         fin);
    });
}

void RetirerDisponibiliteListeCours(TNetDisponibilite& t, std::span<const std::uint32_t> cours,
                                    TypeGenreDisponibilite genreDisponibilite, const TDomaine& domaine,
                                    std::uint32_t premierJour, std::uint32_t dernierJour, std::uint32_t debut,
                                    std::uint32_t fin, TCompteursDisponibilites& compteurs) {
    ListeCoursDispo(cours, compteurs, [&](std::uint32_t k) {
        return RetirerDisponibiliteCours(t, k, genreDisponibilite, domaine, premierJour, dernierJour, debut,
                                         fin);
    });
}

bool CreerDisponibilitesDepuisGrille(TNetDisponibilite& t, std::uint32_t numeroArticle,
                                     TypeGenreArticleDispo genreArticle, const TValeursPlacesAB& grilles,
                                     const TDomaine& domaine) {
    const std::uint32_t places = InfosTraitementDispo(t).PlacesParSemaine;
    bool ok = true;
    for (int frequence = 1; frequence <= 2; ++frequence) {
        const std::vector<std::uint32_t>& grille = frequence == 1 ? grilles.A : grilles.B;
        const TDomaine semaines =
            DomaineDeMot(MotTraitementDispo(domaine) & MotDomaine(FrequenceTraitementDispo(t, frequence)));
        const std::uint32_t n = std::min<std::uint32_t>(places, std::uint32_t(grille.size()));
        for (std::uint32_t p = 0; p < n;) {
            const std::uint32_t drapeaux = grille[p] & MasqueDrapeauxDispo;
            std::uint32_t fin = p;
            while (fin + 1 < n && (grille[fin + 1] & MasqueDrapeauxDispo) == drapeaux)
                ++fin;
            if (drapeaux != 0)
                ok = AjouterDisponibilite(t, genreArticle, numeroArticle,
                                          TypeGenreDisponibilite(GenreDeDrapeauxGrille(drapeaux)), p, fin,
                                          semaines) &&
                     ok;
            p = fin + 1;
        }
    }
    return ok;
}

bool CreerDisponibilitesDepuisValeurs(TNetDisponibilite& t, std::uint32_t cours,
                                      const TValeursPlacesAB& valeurs) {
    const std::uint32_t places = InfosTraitementDispo(t).PlacesParSemaine;
    const std::uint32_t n =
        std::min<std::uint32_t>(places, std::uint32_t(std::min(valeurs.A.size(), valeurs.B.size())));
    auto drapeaux = [&](std::uint32_t p) {
        const std::uint32_t a = valeurs.A[p] & MasqueDrapeauxDispo;
        return a != 0 ? a : valeurs.B[p] & MasqueDrapeauxDispo;
    };
    constexpr std::uint32_t utiles = BitPlace25 | BitPlace29 | BitPlace30;
    bool ok = true;
    for (std::uint32_t p = 0; p < n;) {
        const std::uint32_t d = drapeaux(p);
        std::uint32_t fin = p;
        while (fin + 1 < n && drapeaux(fin + 1) == d)
            ++fin;
        if ((d & utiles) != 0) {
            TArticleDisponibilite a{};
            TNetDisponibilite::InitialiserDisponibilite(a);
            a.GenreArticle = TypeGenreArticleDispo::GA_Cours;
            a.NumeroArticle = cours;
            a.GenreDisponibilite = (d & BitPlace30)   ? TypeGenreDisponibilite::GD_IndisponibiliteDure
                                   : (d & BitPlace25) ? TypeGenreDisponibilite::GD_IndisponibiliteSouple
                                                      : TypeGenreDisponibilite::GD_Voeu;
            a.PlaceDebut = p;
            a.PlaceFin = fin;
            a.DomaineDisponibilite = MasqueDomaine;
            ok = CreerDisponibiliteSurModele(t, a) != 0 && ok;
        }
        p = fin + 1;
    }
    return ok;
}

int RemplacerDisponibilitesCours(TNetDisponibilite& t, std::uint32_t cours, const TValeursPlacesAB& valeurs,
                                 const TDomaine& domaine) {
    const std::uint32_t places = InfosTraitementDispo(t).PlacesParSemaine;
    const bool toutLAnnee = (MotDomaine(domaine) & MotMasqueDomaine) == MotMasqueDomaine;
    for (std::uint8_t k = 0; k <= 2; ++k) {
        const auto genre = TypeGenreDisponibilite(k);
        if (toutLAnnee)
            SupprimerDisponibilitesDeGenre(t, TypeGenreArticleDispo::GA_Cours, cours, genre);
        else if (places > 0)
            RetirerDisponibilite(t, TypeGenreArticleDispo::GA_Cours, cours, genre, 0, places - 1, domaine);
    }
    CreerDisponibilitesDepuisValeurs(t, cours, valeurs);
    return 0;
}

int SupprimerDisponibilitesRessources(TNetDisponibilite& t, TypeGenreRessource genre) {
    TNetXi* handle = HandleDeRessource(genre);
    if (handle == nullptr || handle->Handle() == nullptr) return 0;
    const std::uint32_t parDefaut = NumeroDeRessourceParDefaut(genre);
    const TypeGenreArticleDispo genreArticle = GenreArticleDeGenreRessource(genre);
    const TNetProfesseur* profs =
        genre == TypeGenreRessource::Professeur ? ProfesseursBaseCourante() : nullptr;
    std::vector<std::uint32_t> numeros;
    for (const std::uint32_t r : handle->Handle()->XiListerNumeros(0)) {
        if (r == parDefaut) continue;
        if (profs != nullptr && TProfesseur::EstNonDesigne(*profs, r)) continue;
        for (const std::uint32_t n : t.DisponibilitesDArticle(genreArticle, r))
            numeros.push_back(n);
    }
    if (!numeros.empty()) SupprimerTableauDeDisponibilites(t, numeros);
    return 0;
}

// ---- Calendar changes ----

bool DecalerSemainesDisponibilites(TNetDisponibilite& t, int nouvellePremiere, int nouvelleDerniere,
                                   int ancienneDerniere) {
    const int s = nouvellePremiere - 1;
    const std::uint64_t a = MotTraitementDispo(FrequenceTraitementDispo(t, 1));
    const std::uint64_t b = MotTraitementDispo(FrequenceTraitementDispo(t, 2));
    const int fa = PremiereSemaineDispo(a), fb = PremiereSemaineDispo(b);
    const int la = DerniereSemaineDispo(a), lb = DerniereSemaineDispo(b);
    TGardeTransactionOrdre garde(t.Base());
    bool ok = true;
    for (const std::uint32_t n : DisponibilitesHorsCours(t)) {
        const std::uint64_t ancien = MotDomaine(t.LireDisponibilite(n).DomaineDisponibilite);
        std::uint64_t nouveau = 0;
        for (int w = 1; w <= std::min(nouvelleDerniere, 52); ++w)
            if ((ancien >> w & 1) != 0 && w - s >= 1 && w - s <= 52) nouveau |= 1ull << (w - s);
        if (s < 0) {
            // The year starts |s| weeks earlier: the new first weeks alternate between the record's
            // presence on the first week A and on the first week B.
            const int ajout = -s;
            const bool aDAbord = fa != 0 && fa < fb;
            bool surA = (fa == 0 && fb == 0) || (ajout % 2 == 0) == aDAbord;
            for (int w = 1; w <= ajout && w <= 52; ++w, surA = !surA)
                if (ContientSemaineDispo(ancien, surA ? fa : fb)) nouveau |= 1ull << w;
        }
        if (ancienneDerniere < nouvelleDerniere) {
            // The year ends later: the weeks after the old last one alternate from the last weeks A and B.
            bool surB = la != 0 && la < lb;
            for (int w = ancienneDerniere + 1 - s; w <= nouvelleDerniere - s && w <= 52; ++w, surB = !surB)
                if (w >= 1 && ContientSemaineDispo(ancien, surB ? lb : la)) nouveau |= 1ull << w;
        }
        ok = AppliquerSemainesDispo(t, n, nouveau) && ok;
    }
    if (ok) garde.Valider();
    return ok;
}

bool AjusterFinDisponibilites(TNetDisponibilite& t, bool avecTroncature, const TDomaine& domaine1,
                              const TDomaine& domaine2, int nouvelleDerniere, int ancienneDerniere) {
    TGardeTransactionOrdre garde(t.Base());
    bool ok = true;
    if (avecTroncature) {
        const std::uint64_t frequences[2] = {MotTraitementDispo(FrequenceTraitementDispo(t, 1)),
                                             MotTraitementDispo(FrequenceTraitementDispo(t, 2))};
        for (const std::uint32_t n : DisponibilitesHorsCours(t)) {
            std::uint64_t semaines = MotTraitementDispo(t.LireDisponibilite(n).DomaineDisponibilite);
            if (nouvelleDerniere < ancienneDerniere) {
                semaines &= ~IntervalleDispo(nouvelleDerniere + 1, 52);
            } else {
                const std::uint64_t ajout = IntervalleDispo(ancienneDerniere + 1, nouvelleDerniere);
                for (const std::uint64_t f : frequences) {
                    const int derniere = DerniereSemaineDispo(f & IntervalleDispo(1, ancienneDerniere));
                    if (derniere != 0 && ContientSemaineDispo(semaines, derniere)) semaines |= f & ajout;
                }
            }
            ok = AppliquerSemainesDispo(t, n, semaines) && ok;
        }
    } else {
        const std::uint64_t annee = MotTraitementDispo(DomainesDerives().DomaineAnneeScolaire);
        const std::vector<std::uint32_t>& rangs = DomainesDerives().CalendriersParRang;
        const std::uint32_t calendrier1 = rangs.empty() ? 0 : rangs.front();
        const std::uint32_t places = InfosTraitementDispo(t).PlacesParSemaine;
        for (const TypeGenreRessource genre :
             {TypeGenreRessource::Professeur, TypeGenreRessource::Classe, TypeGenreRessource::Salle}) {
            TNetXi* handle = HandleDeRessource(genre);
            if (handle == nullptr || handle->Handle() == nullptr) continue;
            const TypeGenreArticleDispo genreArticle = GenreArticleDeGenreRessource(genre);
            for (const std::uint32_t r : handle->Handle()->XiListerNumeros(0)) {
                std::uint64_t semaines = MotDomaine(domaine1) | MotDomaine(domaine2);
                if (genre == TypeGenreRessource::Classe) {
                    TArticleClasse c{};
                    const TNetClasse* classes = ClassesBaseCourante();
                    const bool rang1 =
                        classes != nullptr && classes->LireArticle(r, c) && c.Calendrier == calendrier1;
                    semaines = MotDomaine(rang1 ? domaine1 : domaine2);
                }
                semaines &= annee;
                // The grids come from the resource's own records: a room in a group has none of its own
                // and must not be given copies of its group's.
                TValeursPlacesAB grilles(places);
                const std::vector<std::uint32_t> propres = t.DisponibilitesDArticle(genreArticle, r);
                if (propres.empty()) continue;
                for (const std::uint32_t n : propres)
                    MarquerDisponibiliteCourante(t, t.LireDisponibilite(n), DomaineDeMot(semaines), grilles);
                ok = SupprimerTableauDeDisponibilites(t, propres) == nullptr && ok;
                ok = CreerDisponibilitesDepuisGrille(t, r, genreArticle, grilles, MasqueDomaine) && ok;
            }
        }
    }
    if (ok) garde.Valider();
    return ok;
}

bool InsererSemainesDisponibilites(TNetDisponibilite& t, std::uint32_t calendrier, bool avant, int semaine,
                                   int nombre) {
    const std::uint64_t frequences[2] = {MotTraitementDispo(FrequenceTraitementDispo(t, 1)),
                                         MotTraitementDispo(FrequenceTraitementDispo(t, 2))};
    int references[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        references[i] = avant ? DerniereSemaineDispo(frequences[i] & IntervalleDispo(1, semaine - 1))
                              : PremiereSemaineDispo(frequences[i] & IntervalleDispo(semaine, 52));
    const std::uint64_t inserees =
        avant ? IntervalleDispo(semaine, semaine + nombre) : IntervalleDispo(semaine - nombre, semaine - 1);
    const TNetClasse* classes = ClassesBaseCourante();
    TGardeTransactionOrdre garde(t.Base());
    bool ok = true;
    for (const std::uint32_t n : DisponibilitesHorsCours(t)) {
        const TArticleDisponibilite a = t.LireDisponibilite(n);
        if (a.GenreArticle == TypeGenreArticleDispo::GA_Classe) {
            TArticleClasse c{};
            if (classes == nullptr || !classes->LireArticle(a.NumeroArticle, c) || c.Calendrier != calendrier)
                continue;
        }
        const std::uint64_t ancien = MotTraitementDispo(a.DomaineDisponibilite);
        std::uint64_t semaines = ancien & ~inserees;
        for (int i = 0; i < 2; ++i)
            if (ContientSemaineDispo(ancien, references[i])) semaines |= inserees & frequences[i];
        ok = AppliquerSemainesDispo(t, n, semaines) && ok;
    }
    if (ok) garde.Valider();
    return ok;
}

bool RedistribuerSemainesABDisponibilites(TNetDisponibilite& t,
                                          const std::array<TDomaine, 3>& nouvellesSemainesFrequence) {
    // Weeks 1..52 cut at the start of every run of consecutive weeks of every period.
    std::uint64_t debuts = 0;
    if (TNetPeriode* periodes = TablePeriode(t.Base());
        periodes != nullptr && periodes->Handle() != nullptr) {
        for (const std::uint32_t n : periodes->Handle()->XiListerNumeros(0)) {
            TArticlePeriode p{};
            if (!periodes->LireArticle(n, p)) continue;
            const std::uint64_t w = MotTraitementDispo(p.DomainePeriode);
            debuts |= w & ~(w << 1);
        }
    }
    debuts &= ~(1ull << 1);
    std::vector<std::uint64_t> segments;
    for (int w = 1, debut = 1; w <= 52; ++w) {
        if (w == 52 || (debuts >> (w + 1) & 1) != 0) {
            segments.push_back(IntervalleDispo(debut, w));
            debut = w + 1;
        }
    }
    const std::uint64_t actuelles[2] = {MotTraitementDispo(FrequenceTraitementDispo(t, 1)),
                                        MotTraitementDispo(FrequenceTraitementDispo(t, 2))};
    const std::uint64_t nouvelles[2] = {MotTraitementDispo(nouvellesSemainesFrequence[1]),
                                        MotTraitementDispo(nouvellesSemainesFrequence[2])};
    TGardeTransactionOrdre garde(t.Base());
    bool ok = true;
    for (const std::uint32_t n : DisponibilitesHorsCours(t)) {
        const std::uint64_t ancien = MotTraitementDispo(t.LireDisponibilite(n).DomaineDisponibilite);
        std::uint64_t gagne = 0;
        for (const std::uint64_t segment : segments) {
            if ((segment & ancien) == 0) continue;
            for (int i = 0; i < 2; ++i)
                if ((actuelles[i] & segment & ~ancien) == 0) gagne |= segment & nouvelles[i];
        }
        ok = AppliquerSemainesDispo(t, n, gagne) && ok;
    }
    if (ok) garde.Valider();
    return ok;
}
