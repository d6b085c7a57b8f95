#include "model/absences/FusionAbsences.h"

#include "database/FusionBase.h"
#include "model/absences/OrdresZEF_Absence.h"
#include "model/absences/PlacesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/FusionEcole.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinRessource.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

const QString& NomTableAbsenceFusion() {
    static const QString nom = QStringLiteral("ABSENCE");
    return nom;
}

// The resources that received one-place pieces in the merge under way, grouped again after it.
std::set<std::pair<std::uint8_t, std::uint32_t>>& RessourcesMorceleesFusion() {
    static std::set<std::pair<std::uint8_t, std::uint32_t>> ressources;
    return ressources;
}

std::int64_t JourFusion(double date) {
    return std::int64_t(std::floor(date));
}

// A place in a run of places, and a list of the runs covered by the resource's absences.
bool PlaceCouverte(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& plages, std::uint32_t place) {
    return std::any_of(plages.begin(), plages.end(),
                       [place](const auto& p) { return p.first <= place && place <= p.second; });
}

IResultat RefusAbsence(std::uint32_t ident, const QString& raison, const IResultatParCode& reponse = {}) {
    IResultat r = RefusFusionArticle(NomTableAbsenceFusion(), ident, raison);
    if (reponse) r->AjouterResultat(reponse);
    return r;
}

// Creation in the destination: whole when no absence of the resource covers one of its places, else one
// absence per free place.
IResultat CreerAbsenceFusionnee(TNetAbsence& table, const TArticleAbsence& modele,
                                std::uint32_t numeroSource) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> couvertes;
    TArticleAbsence existante{};
    for (const std::uint32_t n : table.ListerAbsencesDeRessource(modele.Genre, modele.Ressource))
        if (table.LireAbsence(n, existante) && existante.PlaceDebut <= modele.PlaceFin &&
            modele.PlaceDebut <= existante.PlaceFin)
            couvertes.emplace_back(existante.PlaceDebut, existante.PlaceFin);
    if (couvertes.empty()) {
        IResultatParCode erreur;
        if (!CreerAbsenceSurModele(table, modele, &erreur))
            return RefusAbsence(
                modele.Ident, QStringLiteral("la création est refusée par la table de destination"), erreur);
        AjouterTraduction(&table, numeroSource, table.Handle()->XiNumeroCourant());
        return {};
    }
    IResultat refus;
    bool morceaux = false;
    for (std::uint32_t place = modele.PlaceDebut; place <= modele.PlaceFin; ++place) {
        if (PlaceCouverte(couvertes, place)) continue;
        TArticleAbsence morceau = modele;
        morceau.PlaceDebut = morceau.PlaceFin = place;
        IResultatParCode erreur;
        if (CreerAbsenceSurModele(table, morceau, &erreur))
            morceaux = true;
        else if (!refus)
            refus = RefusAbsence(
                modele.Ident, QStringLiteral("la création est refusée par la table de destination"), erreur);
        if (place == 0xFFFFFFFFu) break;
    }
    if (morceaux) RessourcesMorceleesFusion().insert({std::uint8_t(modele.Genre), modele.Ressource});
    return refus;
}

IResultat FusionnerArticleAbsence(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    const TOptionsFusionEcole* options = OptionsFusionEcole(P);
    if (options != nullptr && !options->RecupererAbsences) return {};
    auto& table = static_cast<TNetAbsence&>(destination);
    TArticleAbsence a = *static_cast<const TArticleAbsence*>(article);
    const std::uint32_t numeroSource = NumeroSourceFusion(P);
    INetBaseTables& base = table.Base();

    // 1. Reason and resource.
    const std::uint32_t motif = a.Motif;
    if (!TraduireNumero(a.Motif, base.TableXi(QStringLiteral("MOTIFABSENCE"))))
        return RefusAbsence(a.Ident, RaisonReferenceNonFusionnee(QStringLiteral("Motif"), motif,
                                                                 QStringLiteral("MOTIFABSENCE")));
    const QString tableRessource = NomTableDeGenreRessource(a.Genre);
    const std::uint32_t ressource = a.Ressource;
    if (tableRessource.isEmpty() || !TraduireNumero(a.Ressource, base.TableXi(tableRessource)))
        return RefusAbsence(
            a.Ident, RaisonReferenceNonFusionnee(QStringLiteral("Ressource"), ressource, tableRessource));

    // 2. Places in the destination's calendar and grid.
    std::uint32_t debut = 0, fin = 0;
    if (!ConvertirPlacesAbsenceFusion(a, P, debut, fin)) return {};

    // 3. The weeks kept, one absence per run of consecutive weeks.
    const bool surDomaine = options != nullptr && (options->Cours.Drapeaux & OptionFusionSurDomaine) != 0;
    if (!surDomaine) {
        a.PlaceDebut = debut;
        a.PlaceFin = fin;
        return CreerAbsenceFusionnee(table, a, numeroSource);
    }
    const std::uint32_t parSemaine = 7 * InfosBaseDeSlot(P.NumeroBaseDestination()).PlacesParJour;
    const int w1 = int(debut / parSemaine) + 1;
    const int w2 = int(fin / parSemaine) + 1;
    IResultat refus;
    for (int w = w1; w <= w2; ++w) {
        if (!TDomaine::Contient(w, options->Cours.DomaineFusion)) continue;
        int dernier = w;
        while (dernier + 1 <= w2 && TDomaine::Contient(dernier + 1, options->Cours.DomaineFusion))
            ++dernier;
        a.PlaceDebut = std::max(debut, std::uint32_t(w - 1) * parSemaine);
        a.PlaceFin = std::min(fin, std::uint32_t(dernier) * parSemaine - 1);
        if (IResultat r = CreerAbsenceFusionnee(table, a, numeroSource); r && !refus) refus = r;
        w = dernier;
    }
    return refus;
}

} // namespace

bool ConvertirPlacesAbsenceFusion(const TArticleAbsence& Absence, const TNetParametresFusion& P,
                                  std::uint32_t& PlaceDebut, std::uint32_t& PlaceFin) {
    const int src = P.NumeroBaseSource();
    const int dst = P.NumeroBaseDestination();
    if (src < 0 || src >= NombreSlotsInfosBase || dst < 0 || dst >= NombreSlotsInfosBase) return false;
    const TypeInfosBase& S = InfosBaseDeSlot(src);
    const TypeInfosBase& D = InfosBaseDeSlot(dst);
    const std::int64_t pjS = S.PlacesParJour;
    const std::int64_t pjD = D.PlacesParJour;
    if (pjS == 0 || pjD == 0) return false;
    const TOptionsFusionEcole* options = OptionsFusionEcole(P);
    const int decalage = options != nullptr ? options->Cours.DecalagePlaces : 0;
    const std::int64_t d0 = JourFusion(D.PremiereDate);
    const std::int64_t dN = JourFusion(D.DerniereDate);
    const auto utilisable = [&](std::int64_t jour) {
        return EstPlaceUtilisable(std::uint32_t((jour - d0) * pjD), dst);
    };

    // Days by date, kept to the destination's year.
    std::int64_t jourDebut = JourFusion(S.PremiereDate) + std::int64_t(Absence.PlaceDebut) / pjS;
    std::int64_t jourFin = JourFusion(S.PremiereDate) + std::int64_t(Absence.PlaceFin) / pjS;
    if (dN < d0 || jourDebut > dN || jourFin < d0) return false;

    // Start: by its time, shifted; past the day's end it moves to the next day; then forward to a usable
    // day (never beyond the year, so a grid without an open day cannot hang it).
    std::int64_t placeDebut = std::int64_t(Absence.PlaceDebut) % pjS;
    if (jourDebut < d0) {
        jourDebut = d0;
        placeDebut = 0;
    }
    if (placeDebut != 0) {
        placeDebut = std::max<std::int64_t>(
            0, ConvertirPlaceDuJourEntreBases(std::uint32_t(placeDebut), src, dst, decalage));
        if (placeDebut >= pjD) {
            ++jourDebut;
            placeDebut = 0;
        }
    }
    while (jourDebut <= dN && !utilisable(jourDebut)) {
        ++jourDebut;
        placeDebut = 0;
    }
    if (jourDebut > dN) return false;

    // End: the day's last place stays the last; another by the time of the place after it, minus one.
    std::int64_t placeFin = std::int64_t(Absence.PlaceFin) % pjS;
    bool derniere = placeFin == pjS - 1;
    if (jourFin > dN) {
        jourFin = dN;
        derniere = true;
    }
    if (derniere) {
        placeFin = pjD - 1;
    } else {
        placeFin = std::min<std::int64_t>(
            pjD - 1, ConvertirPlaceDuJourEntreBases(std::uint32_t(placeFin + 1), src, dst, decalage) - 1);
        if (placeFin < 0) {
            --jourFin;
            placeFin = pjD - 1;
        }
    }
    while (jourFin >= d0 && !utilisable(jourFin)) {
        --jourFin;
        placeFin = pjD - 1;
    }
    if (jourFin < d0) return false;

    const std::int64_t debut = placeDebut + (jourDebut - d0) * pjD;
    const std::int64_t fin = placeFin + (jourFin - d0) * pjD;
    if (fin < debut || fin > std::int64_t(0xFFFFFFFFu)) return false;
    PlaceDebut = std::uint32_t(debut);
    PlaceFin = std::uint32_t(fin);
    return true;
}

void EnregistrerFusionAbsences() {
    DefinirReglesFusion(
        NomTableAbsenceFusion(),
        TDeclarationReglesFusion()
            .AvantFusion([](TNetXi&, TNetXi&, TNetParametresFusion&) -> IResultat {
                RessourcesMorceleesFusion().clear();
                return {};
            })
            .FusionnerArticle(FusionnerArticleAbsence)
            .ApresFusion([](TNetXi& destination, TNetXi&, TNetParametresFusion&) -> IResultat {
                // The pieces of a resource's absences come back together with their neighbours.
                auto& table = static_cast<TNetAbsence&>(destination);
                IResultat refus;
                for (const auto& [genre, ressource] : RessourcesMorceleesFusion()) {
                    IResultatParCode erreur;
                    if (!RegrouperAbsencesContinues(table, TypeGenreRessource(genre), ressource, &erreur) &&
                        !refus)
                        refus = erreur;
                }
                RessourcesMorceleesFusion().clear();
                return refus;
            })
            .Construire());
}
