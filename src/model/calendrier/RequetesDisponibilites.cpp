#include "model/calendrier/RequetesDisponibilites.h"

#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/WinCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <algorithm>
#include <utility>

namespace {

const TypeInfosBase& InfosDeTableDispo(const TNetDisponibilite& t) {
    const int slot = t.Base().NumeroSlot();
    return InfosGrille(slot >= 0 && slot < NombreSlotsInfosBase ? slot : -1);
}

bool DomainesDispoSeRencontrent(const TDomaine& a, const TDomaine& b) {
    return (MotDomaine(a) & MotDomaine(b) & MotMasqueDomaine) != 0;
}

// The range cut to the grid; false when nothing of it lies on the grid.
bool PlageDispoDansGrille(const TArticleDisponibilite& a, std::uint32_t places, std::uint32_t& debut,
                          std::uint32_t& fin) {
    if (places == 0 || a.PlaceDebut > a.PlaceFin || a.PlaceDebut >= places) return false;
    debut = a.PlaceDebut;
    fin = std::min(a.PlaceFin, places - 1);
    return true;
}

bool PlageDispoContient(const TArticleDisponibilite& a, std::uint32_t place) {
    return a.PlaceDebut <= place && place <= a.PlaceFin;
}

std::uint32_t BitVueRessource(TypeGenreDisponibilite genre) {
    switch (genre) {
    case TypeGenreDisponibilite::GD_Voeu:
        return BitPlace28;
    case TypeGenreDisponibilite::GD_IndisponibiliteSouple:
        return BitPlace29;
    case TypeGenreDisponibilite::GD_IndisponibiliteDure:
        return BitPlace30;
    case TypeGenreDisponibilite::GD_PrioriteRemplacement1:
        return BitPlace26;
    case TypeGenreDisponibilite::GD_PrioriteRemplacement2:
        return BitPlace25;
    }
    return 0;
}

std::uint32_t BitVueCours(TypeGenreDisponibilite genre) {
    switch (genre) {
    case TypeGenreDisponibilite::GD_Voeu:
        return BitPlace29;
    case TypeGenreDisponibilite::GD_IndisponibiliteDure:
        return BitPlace30;
    case TypeGenreDisponibilite::GD_IndisponibiliteSouple:
        return BitPlace25;
    default:
        return 0;
    }
}

bool LireCoursDispo(const TNetDisponibilite& t, std::uint32_t cours, TArticleCours& c) {
    TNetCours* table = TableCours(t.Base());
    return table != nullptr && table->Handle() != nullptr && cours != 0 && table->LireArticle(cours, c);
}

// Adds (weeks of the availability and domaine) to each place of its range.
void AjouterSemainesDePlage(const TArticleDisponibilite& a, const TDomaine& domaine, std::uint32_t places,
                            TTableauDomaine& tableau) {
    std::uint32_t debut = 0, fin = 0;
    if (!PlageDispoDansGrille(a, places, debut, fin)) return;
    TDomaine semaines{};
    TDomaine::Intersection(a.DomaineDisponibilite, domaine, semaines);
    for (std::uint32_t p = debut; p <= fin; ++p)
        tableau.AjouterDomaine(semaines, int(p));
}

} // namespace

bool ParcourirDisponibilitesDArticle(TNetDisponibilite& t, TypeGenreArticleDispo genre, std::uint32_t numero,
                                     int genreDispo, const TDomaine& domaine, bool tousDomaines,
                                     const TActionDisponibilite& action) {
    std::vector<std::pair<std::uint32_t, TArticleDisponibilite>> dispos;
    for (const std::uint32_t n : t.DisponibilitesDArticle(genre, numero, genreDispo)) {
        const TArticleDisponibilite a = t.LireDisponibilite(n);
        if (tousDomaines || DomainesDispoSeRencontrent(a.DomaineDisponibilite, domaine))
            dispos.emplace_back(n, a);
    }
    for (const auto& [n, a] : dispos)
        if (t.Existe(n) && action(n, a)) return true;
    return false;
}

bool ParcourirDisponibilitesDeRessource(TNetDisponibilite& t, TypeGenreRessource genre, std::uint32_t numero,
                                        int genreDispo, bool avecComposantes, const TDomaine& domaine,
                                        bool tousDomaines, const TActionDisponibilite& action) {
    if (genre == TypeGenreRessource::Groupe) {
        if (!avecComposantes) return false;
        TNetRelationGroupeComposante* composantes = TableRelationGroupeComposante(t.Base());
        if (composantes == nullptr || composantes->Handle() == nullptr) return false;
        for (const TGenreRessourceEtNumero& c : composantes->ComposantesDeGroupe(numero))
            if (ParcourirDisponibilitesDeRessource(t, TypeGenreRessource(c.Genre), c.Numero, genreDispo,
                                                   false, domaine, tousDomaines, action))
                return true;
        return false;
    }
    const TPorteurDisponibilites porteur = RessourcePorteuseDeDisponibilites(t.Base(), genre, numero);
    if (!porteur.Ok) return false;
    return ParcourirDisponibilitesDArticle(t, porteur.Genre, porteur.Numero, genreDispo, domaine,
                                           tousDomaines, action);
}

std::vector<std::uint32_t> ListerDisponibilites(TNetDisponibilite& t, TypeGenreArticleDispo genre,
                                                std::uint32_t numero, const TDomaine& domaine,
                                                bool tousDomaines) {
    std::vector<std::uint32_t> numeros;
    ParcourirDisponibilitesDArticle(t, genre, numero, -1, domaine, tousDomaines,
                                    [&numeros](std::uint32_t n, const TArticleDisponibilite&) {
                                        numeros.push_back(n);
                                        return false;
                                    });
    return numeros;
}

std::uint32_t BitDisponibiliteEnPlace(TNetDisponibilite& t, TypeGenreRessource genre, std::uint32_t numero,
                                      int semaine, std::uint32_t place) {
    std::uint32_t resultat = 0;
    TDomaine laSemaine{};
    if (semaine < 0 || semaine > 55) return 0;
    TDomaine::Inclure(laSemaine, semaine);
    for (int k = 0; k <= int(GenreDisponibiliteMax); ++k) {
        const bool trouve = ParcourirDisponibilitesDeRessource(
            t, genre, numero, k, false, laSemaine, true,
            [semaine, place](std::uint32_t, const TArticleDisponibilite& a) {
                return TDomaine::Contient(semaine, a.DomaineDisponibilite) && PlageDispoContient(a, place);
            });
        if (trouve && k <= int(TypeGenreDisponibilite::GD_IndisponibiliteDure))
            resultat = BitVueRessource(TypeGenreDisponibilite(k));
    }
    return resultat;
}

std::uint32_t BitsDisponibilitesEnPlaceSurDomaine(TNetDisponibilite& t, TypeGenreRessource genre,
                                                  std::uint32_t numero, std::uint32_t place,
                                                  const TDomaine& domaine) {
    std::uint32_t bits = 0;
    for (int s = 1; s <= 55; ++s)
        if (TDomaine::Contient(s, domaine)) bits |= BitDisponibiliteEnPlace(t, genre, numero, s, place);
    return bits;
}

bool RessourceIndisponibleEnPlace(TNetDisponibilite& t, TypeGenreRessource genre, std::uint32_t numero,
                                  const TDomaine& domaine, bool avecSouples, std::uint32_t place) {
    const int premier = avecSouples ? 1 : 2;
    for (int k = premier; k <= int(GenreDisponibiliteMax); ++k)
        if (ParcourirDisponibilitesDeRessource(t, genre, numero, k, false, domaine, false,
                                               [place](std::uint32_t, const TArticleDisponibilite& a) {
                                                   return PlageDispoContient(a, place);
                                               }))
            return true;
    return false;
}

bool CoursIndisponibleEnPlace(TNetDisponibilite& t, std::uint32_t cours, std::uint32_t place) {
    return ParcourirDisponibilitesDArticle(
        t, TypeGenreArticleDispo::GA_Cours, cours, int(TypeGenreDisponibilite::GD_IndisponibiliteDure), {},
        true,
        [place](std::uint32_t, const TArticleDisponibilite& a) { return PlageDispoContient(a, place); });
}

void MarquerDisponibiliteCourante(const TNetDisponibilite& t, const TArticleDisponibilite& a,
                                  const TDomaine& semaines, TValeursPlacesAB& valeurs) {
    if (std::uint8_t(a.GenreDisponibilite) > GenreDisponibiliteMax) return;
    const std::uint32_t bit = BitVueRessource(a.GenreDisponibilite);
    const std::uint32_t couverture =
        a.GenreDisponibilite <= TypeGenreDisponibilite::GD_IndisponibiliteDure ? BitPlace27 : BitPlace24;
    const TypeInfosBase& infos = InfosDeTableDispo(t);
    const std::uint32_t places = std::uint32_t(std::min(valeurs.A.size(), valeurs.B.size()));
    std::uint32_t debut = 0, fin = 0;
    if (!PlageDispoDansGrille(a, places, debut, fin)) return;
    const std::uint64_t w = MotDomaine(a.DomaineDisponibilite);
    for (int moitie = 1; moitie <= 2; ++moitie) {
        TDomaine h{};
        DomaineFrequence(infos, moitie, h);
        const std::uint64_t sh = MotDomaine(semaines) & MotDomaine(h) & MotMasqueDomaine;
        if ((w & sh) == 0) continue;
        const std::uint32_t ajout = bit | ((sh & ~w) == 0 ? couverture : 0);
        std::vector<std::uint32_t>& v = moitie == 1 ? valeurs.A : valeurs.B;
        for (std::uint32_t p = debut; p <= fin; ++p)
            v[p] |= ajout;
    }
}

void MarquerDisponibilitesDeRessource(TNetDisponibilite& t, TypeGenreRessource genre, std::uint32_t numero,
                                      const TDomaine& semaines, TValeursPlacesAB& valeurs) {
    const TPorteurDisponibilites porteur = RessourcePorteuseDeDisponibilites(t.Base(), genre, numero);
    if (!porteur.Ok) return;
    ParcourirDisponibilitesDArticle(t, porteur.Genre, porteur.Numero, -1, semaines, true,
                                    [&](std::uint32_t, const TArticleDisponibilite& a) {
                                        MarquerDisponibiliteCourante(t, a, semaines, valeurs);
                                        return false;
                                    });
}

void MarquerDisponibilitesDeCours(TNetDisponibilite& t, std::uint32_t cours, TValeursPlacesAB& valeurs,
                                  const TDomaine& domaine, bool marquer) {
    const std::size_t places = std::min(valeurs.A.size(), valeurs.B.size());
    TValeursPlacesAB n(places);
    TArticleCours c{};
    const bool existe = LireCoursDispo(t, cours, c);
    if (marquer) {
        if (existe && c.ChoixSemaine == 1) std::fill(n.B.begin(), n.B.end(), BitPlace24);
        if (existe && c.ChoixSemaine == 2) std::fill(n.A.begin(), n.A.end(), BitPlace24);
    } else {
        for (std::size_t i = 0; i < places; ++i) {
            valeurs.A[i] &= ~BitPlace24;
            valeurs.B[i] &= ~BitPlace24;
        }
    }
    if (existe) {
        const std::uint32_t porteur = c.Parente == TypeParenteCours::CoursFils ? c.CoursPere : cours;
        ParcourirDisponibilitesDArticle(t, TypeGenreArticleDispo::GA_Cours, porteur, -1, domaine, false,
                                        [&](std::uint32_t, const TArticleDisponibilite& a) {
                                            std::uint32_t debut = 0, fin = 0;
                                            const std::uint32_t bit = BitVueCours(a.GenreDisponibilite);
                                            if (!PlageDispoDansGrille(a, std::uint32_t(places), debut, fin))
                                                return false;
                                            for (std::uint32_t p = debut; p <= fin; ++p) {
                                                n.A[p] |= bit;
                                                n.B[p] |= bit;
                                            }
                                            return false;
                                        });
    }
    for (int moitie = 0; moitie < 2; ++moitie) {
        std::vector<std::uint32_t>& v = moitie == 0 ? valeurs.A : valeurs.B;
        const std::vector<std::uint32_t>& nv = moitie == 0 ? n.A : n.B;
        for (std::size_t i = 0; i < places; ++i) {
            if (marquer)
                v[i] = nv[i] | BitPlace26;
            else if (((v[i] ^ nv[i]) & ~BitPlace26) != 0)
                v[i] = (v[i] | nv[i]) & ~BitPlace26;
        }
    }
}

void MarquerIndisponibilitesDeRessource(TNetDisponibilite& t, TypeGenreRessource genre, std::uint32_t numero,
                                        const TDomaine& domaine, TValeursPlacesAB& valeurs) {
    const std::uint32_t places = std::uint32_t(std::min(valeurs.A.size(), valeurs.B.size()));
    ParcourirDisponibilitesDArticle(
        t, GenreArticleDeGenreRessource(genre), numero, -1, domaine, false,
        [&](std::uint32_t, const TArticleDisponibilite& a) {
            std::uint32_t bit = 0;
            if (a.GenreDisponibilite == TypeGenreDisponibilite::GD_IndisponibiliteSouple) bit = BitPlace27;
            if (a.GenreDisponibilite == TypeGenreDisponibilite::GD_IndisponibiliteDure) bit = BitPlace28;
            std::uint32_t debut = 0, fin = 0;
            if (!PlageDispoDansGrille(a, places, debut, fin)) return false;
            for (std::uint32_t p = debut; p <= fin; ++p) {
                const std::uint32_t v = valeurs.A[p] | bit;
                valeurs.A[p] = v;
                valeurs.B[p] = v;
            }
            return false;
        });
}

TTableauDomaine SemainesIndisponiblesParPlaceDeCours(TNetDisponibilite& t, std::uint32_t cours,
                                                     const TDomaine& domaine) {
    const std::uint32_t places = t.NombrePlaces();
    TTableauDomaine tableau{int(places)};
    TArticleCours c{};
    if (!LireCoursDispo(t, cours, c) || (MotDomaine(domaine) & MotMasqueDomaine) == 0) return tableau;
    ParcourirDisponibilitesDArticle(t, TypeGenreArticleDispo::GA_Cours, cours,
                                    int(TypeGenreDisponibilite::GD_IndisponibiliteDure), domaine, false,
                                    [&](std::uint32_t, const TArticleDisponibilite& a) {
                                        AjouterSemainesDePlage(a, domaine, places, tableau);
                                        return false;
                                    });
    return tableau;
}

TTableauDomaine SemainesIndisponiblesParPlaceDeRessource(TNetDisponibilite& t, TypeGenreRessource genre,
                                                         std::uint32_t numero, const TDomaine& domaine) {
    const std::uint32_t places = t.NombrePlaces();
    TTableauDomaine tableau{int(places)};
    if ((MotDomaine(domaine) & MotMasqueDomaine) == 0) return tableau;
    const auto ajouter = [&](std::uint32_t, const TArticleDisponibilite& a) {
        AjouterSemainesDePlage(a, domaine, places, tableau);
        return false;
    };
    // The base keeps no set of allowed diagnostics: soft unavailabilities always count.
    for (const auto k :
         {TypeGenreDisponibilite::GD_IndisponibiliteDure, TypeGenreDisponibilite::GD_IndisponibiliteSouple})
        ParcourirDisponibilitesDeRessource(t, genre, numero, int(k), false, domaine, false, ajouter);
    return tableau;
}

TTableauDomaine SemainesPossiblesParJour(const TTableauDomaine& indispos, const TDomaine& domaine,
                                         std::uint32_t duree, const TypeInfosBase& infos) {
    const int jours = int(infos.JoursParSemaine);
    const int parJour = int(infos.PlacesParJour);
    TTableauDomaine resultat(jours);
    for (int s = 1; s <= 55; ++s) {
        if (!TDomaine::Contient(s, domaine)) continue;
        for (int j = 0; j < jours; ++j) {
            std::uint32_t libres = 0;
            for (int p = j * parJour; p < (j + 1) * parJour; ++p) {
                // A place beyond the table counts as unavailable.
                if (p >= indispos.Nombre() || indispos.ContientSemaine(p, s)) {
                    libres = 0;
                    continue;
                }
                if (++libres >= duree) {
                    resultat.InclureSemaine(s, j);
                    break;
                }
            }
        }
    }
    return resultat;
}

TTableauDomaine SemainesPossiblesParJourDeCours(TNetDisponibilite& t, std::uint32_t cours,
                                                const TDomaine& domaine) {
    const TypeInfosBase& infos = InfosDeTableDispo(t);
    TArticleCours c{};
    if ((MotDomaine(domaine) & MotMasqueDomaine) == 0 || !LireCoursDispo(t, cours, c))
        return TTableauDomaine(int(infos.JoursParSemaine));
    return SemainesPossiblesParJour(SemainesIndisponiblesParPlaceDeCours(t, cours, domaine), domaine, c.Duree,
                                    infos);
}

TTableauDomaine SemainesPossiblesParJourDeRessource(TNetDisponibilite& t, TypeGenreRessource genre,
                                                    std::uint32_t numero, const TDomaine& domaine,
                                                    std::uint32_t duree) {
    const TypeInfosBase& infos = InfosDeTableDispo(t);
    if ((MotDomaine(domaine) & MotMasqueDomaine) == 0) return TTableauDomaine(int(infos.JoursParSemaine));
    return SemainesPossiblesParJour(SemainesIndisponiblesParPlaceDeRessource(t, genre, numero, domaine),
                                    domaine, duree, infos);
}

bool EstAEffacerPourCalendrier(TNetDisponibilite& t, const TArticleDisponibilite& article,
                               std::uint32_t calendrier) {
    if (article.GenreArticle == TypeGenreArticleDispo::GA_Cours) return false;
    const TypeInfosBase& infos = InfosDeTableDispo(t);
    TDomaine da{}, db{};
    DomaineFrequence(infos, 1, da);
    DomaineFrequence(infos, 2, db);
    const std::uint64_t a = MotDomaine(da) & MotMasqueDomaine;
    const std::uint64_t b = MotDomaine(db) & MotMasqueDomaine;
    const std::uint64_t w = MotDomaine(article.DomaineDisponibilite) & MotMasqueDomaine;
    const bool ni = (a & ~w) != 0 && (b & ~w) != 0;
    if (calendrier == 0) return ni;
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(t.Base());
    if (relations == nullptr || relations->Handle() == nullptr) return ni;
    const std::uint64_t e =
        MotDomaine(relations->EtendreDomaineAuxPeriodes(article.DomaineDisponibilite, calendrier,
                                                        DomaineAnneeScolaireDeBase(t.Base()))) &
        MotMasqueDomaine;
    return ni && (e & a) != (w & a) && (e & b) != (w & b);
}

TDecoupagePlages DecouperPlages(std::int64_t A, std::int64_t B, std::int64_t C, std::int64_t D) {
    TDecoupagePlages d;
    d.AvantAncien = A < C;
    d.ApresAncien = D < B;
    if (A < C)
        d.Avant = {A, C - 1};
    else if (A > C)
        d.Avant = {C, A - 1};
    d.Commun = {std::max(A, C), std::min(B, D)};
    if (D < B)
        d.Apres = {D + 1, B};
    else if (D > B)
        d.Apres = {B + 1, D};
    return d;
}
