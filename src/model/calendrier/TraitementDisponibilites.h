// The upkeep of the availability records (DISPONIBILITE) when availabilities are added or removed from
// grids and course lists: the records of one owner and kind are merged and split so that they never
// overlap, a hard unavailability wins over a soft one and both over a wish (the replacement priorities 3
// and 4 exclude each other), an owner's records are rebuilt from its grids, and the week sets follow a
// change of the school year's calendar.
//
// Every change goes through the table's orders (ModeFaire), each run by a small routine below. The
// processing runs on the table of the current base slot; week sets are taken within weeks 1..52. A
// processing step that changes several records runs in one transaction (TGardeTransactionOrdre): when
// one of its orders fails, the records are left as they were and the step answers false (or 2).
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// ---- Order routines (ModeFaire); the result goes to `resultat` when given ----

// The created record, 0 on failure.
std::uint32_t CreerDisponibiliteSurModele(TNetDisponibilite& t, const TArticleDisponibilite& modele,
                                          IResultat* resultat = nullptr);
std::uint32_t CreerDisponibilite(TNetDisponibilite& t, TypeGenreArticleDispo genreArticle,
                                 std::uint32_t numeroArticle, TypeGenreDisponibilite genreDisponibilite,
                                 std::uint32_t placeDebut, std::uint32_t placeFin, const TDomaine& domaine,
                                 IResultat* resultat = nullptr);
// A record that does not exist answers (27, 3) and runs no order.
IResultat SupprimerDisponibiliteNumero(TNetDisponibilite& t, std::uint32_t numero);
IResultat SupprimerTableauDeDisponibilites(TNetDisponibilite& t, std::span<const std::uint32_t> numeros);
IResultat ModifierPlacesDisponibiliteNumero(TNetDisponibilite& t, std::uint32_t numero,
                                            std::uint32_t placeDebut, std::uint32_t placeFin);
// No order (success) when the record already has those weeks 1..52.
IResultat ModifierDomaineDisponibiliteNumero(TNetDisponibilite& t, std::uint32_t numero,
                                             const TDomaine& domaine);

// TOrdreAffecterDisponibilitesStandardsATousLesArticles (WinDisponibilite.h) in mode 0.
IResultat AffecterDisponibilitesStandardsATous(TNetDisponibilite& t, std::uint8_t genreArticle);

// ---- Processing ----

// Adds the availability [placeDebut, placeFin] on the weeks to the owner's records of that kind,
// merging and splitting so that they do not overlap. True when nothing failed.
bool AjouterDisponibilite(TNetDisponibilite& t, TypeGenreArticleDispo genreArticle,
                          std::uint32_t numeroArticle, TypeGenreDisponibilite genreDisponibilite,
                          std::uint32_t placeDebut, std::uint32_t placeFin, const TDomaine& domaine);
// Removes the range on the weeks from the owner's records of that kind.
bool RetirerDisponibilite(TNetDisponibilite& t, TypeGenreArticleDispo genreArticle,
                          std::uint32_t numeroArticle, TypeGenreDisponibilite genreDisponibilite,
                          std::uint32_t placeDebut, std::uint32_t placeFin, const TDomaine& domaine);
// Deletes every record of the owner and kind; true when every deletion succeeded.
bool SupprimerDisponibilitesDeGenre(TNetDisponibilite& t, TypeGenreArticleDispo genreArticle,
                                    std::uint32_t numeroArticle, TypeGenreDisponibilite genreDisponibilite);

// The places [debut, fin] of days premierJour..dernierJour given to (or taken from) a course: one
// range over whole days (or a single day), else one range per day. 0 when every change succeeded, else
// 2; nothing is done for a child course when adding (0), and a child's removal acts on its parent.
std::uint8_t AjouterDisponibiliteCours(TNetDisponibilite& t, std::uint32_t cours,
                                       TypeGenreDisponibilite genreDisponibilite, const TDomaine& domaine,
                                       std::uint32_t premierJour, std::uint32_t dernierJour,
                                       std::uint32_t debut, std::uint32_t fin);
std::uint8_t RetirerDisponibiliteCours(TNetDisponibilite& t, std::uint32_t cours,
                                       TypeGenreDisponibilite genreDisponibilite, const TDomaine& domaine,
                                       std::uint32_t premierJour, std::uint32_t dernierJour,
                                       std::uint32_t debut, std::uint32_t fin);
// The same for each course of the list: Compteurs[0] counts the results 0, Compteurs[1] the results 1.
using TCompteursDisponibilites = std::array<std::uint32_t, 2>;
void AjouterDisponibiliteListeCours(TNetDisponibilite& t, std::span<const std::uint32_t> cours,
                                    TypeGenreDisponibilite genreDisponibilite, const TDomaine& domaine,
                                    std::uint32_t premierJour, std::uint32_t dernierJour, std::uint32_t debut,
                                    std::uint32_t fin, TCompteursDisponibilites& compteurs);
void RetirerDisponibiliteListeCours(TNetDisponibilite& t, std::span<const std::uint32_t> cours,
                                    TypeGenreDisponibilite genreDisponibilite, const TDomaine& domaine,
                                    std::uint32_t premierJour, std::uint32_t dernierJour, std::uint32_t debut,
                                    std::uint32_t fin, TCompteursDisponibilites& compteurs);

// Each maximal run of places of a grid (A for weeks A, B for weeks B) with the same non-zero flags (bits
// 24..30) becomes an availability of the owner on domaine ∩ that half of the fortnight: kind 2 for bit
// 30, else 1 for bit 29, else 0 for bit 28, else 2. True when nothing failed.
bool CreerDisponibilitesDepuisGrille(TNetDisponibilite& t, std::uint32_t numeroArticle,
                                     TypeGenreArticleDispo genreArticle, const TValeursPlacesAB& grilles,
                                     const TDomaine& domaine);
// The course view of per-place values (bits 29 wish, 25 soft, 30 hard; from A, else B) into the course's
// records on weeks 1..52, each run created as it is.
bool CreerDisponibilitesDepuisValeurs(TNetDisponibilite& t, std::uint32_t cours,
                                      const TValeursPlacesAB& valeurs);
// Replaces the course's wishes and unavailabilities on the weeks by those of the values.
int RemplacerDisponibilitesCours(TNetDisponibilite& t, std::uint32_t cours, const TValeursPlacesAB& valeurs,
                                 const TDomaine& domaine);
// Deletes the records of every resource of the kind but the default one (and the undesignated teacher).
int SupprimerDisponibilitesRessources(TNetDisponibilite& t, TypeGenreRessource genre);

// ---- Changes of the school year's calendar (course records are left alone) ----

// The year starts at week nouvellePremiere and ends at week nouvelleDerniere of the old numbering; the
// weeks added at either end follow the record on the weeks A and B nearest them.
bool DecalerSemainesDisponibilites(TNetDisponibilite& t, int nouvellePremiere, int nouvelleDerniere,
                                   int ancienneDerniere);
// The year ends at another week: with truncation the records are cut or extended along weeks A and B;
// otherwise every teacher's, class's and room's records are rebuilt from their grids on the weeks of
// the year (domaine1 ∪ domaine2, a class's by its calendar).
bool AjusterFinDisponibilites(TNetDisponibilite& t, bool avecTroncature, const TDomaine& domaine1,
                              const TDomaine& domaine2, int nouvelleDerniere, int ancienneDerniere);
// Weeks inserted after (avant) or before week `semaine` take the record's presence on the nearest week
// of the same half of the fortnight; class records only for classes of that calendar.
bool InsererSemainesDisponibilites(TNetDisponibilite& t, std::uint32_t calendrier, bool avant, int semaine,
                                   int nombre);
// The weeks A and B of the year are redefined (indexes 1 and 2 of the three new frequency sets).
bool RedistribuerSemainesABDisponibilites(TNetDisponibilite& t,
                                          const std::array<TDomaine, 3>& nouvellesSemainesFrequence);
