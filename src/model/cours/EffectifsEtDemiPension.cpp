#include "model/cours/EffectifsEtDemiPension.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/RequetesCours.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationRessourceEleve.h"
#include "model/ressources/WinSalle.h"

#include <algorithm>
#include <map>

namespace {

TNetBase* BaseCouranteDP() {
    return ObtenirNetBase(NumeroBaseCourante());
}

const TypeInfosBase* InfosCourantesDP() {
    const int slot = NumeroBaseCourante();
    return slot >= 0 && slot < NombreSlotsInfosBase ? &InfosBaseDeSlot(slot) : nullptr;
}

bool ToucheIntervalleDP(std::uint32_t place, std::uint32_t duree, std::uint32_t debut, std::uint32_t fin) {
    return place < fin && debut < place + duree;
}

} // namespace

// ---- Half-board count ----

void CompterClassesParServiceDemiPension(const TDomaine& Semaines, TCompteursDemiPension& Compteurs) {
    for (auto& service : Compteurs)
        for (auto& semaine : service)
            semaine.fill(0);
    const TypeInfosBase* infos = InfosCourantesDP();
    TNetBase* base = BaseCouranteDP();
    if (infos == nullptr || base == nullptr) return;
    const TypeDemiPension& dp = infos->DemiPension;
    if (dp.Active == 0 || (dp.RepartitionServices == 0 && !infos->EquilibrerServicesDemiPension)) return;
    TNetCours* cours = TableCours(*base);
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(*base);
    TNetPartieDeClasse* parties = TablePartieDeClasse(*base);
    if (cours == nullptr || relations == nullptr || relations->Handle() == nullptr || infos->PlacesParJour == 0)
        return;
    const std::uint32_t placesParJour = infos->PlacesParJour;
    std::uint8_t servicesUtilises = 0;
    for (int i = 0; i < 4; ++i)
        if (dp.Services[i].Actif != 0) servicesUtilises = std::uint8_t(servicesUtilises | (1u << i));
    const TEmploiDuTempsParSemaine& parSemaine = TEmploiDuTempsParSemaine::DeBase(NumeroBaseCourante());

    // T[week][day]: class -> the services its courses meet.
    std::map<std::uint32_t, std::uint8_t> occupes[52][7];
    std::uint32_t precedent = 0;
    bool compte = false;
    std::uint8_t services = 0;
    std::uint32_t jour = 0;
    TypeStatutCours statut = TypeStatutCours::EnseignementNormal;
    for (const std::uint32_t r : relations->Handle()->XiListerNumeros(2)) {
        TArticleRelationCoursRessource relation;
        if (!relations->LireArticle(r, relation)) continue;
        if (relation.GenreRessource != TypeGenreRessource::Classe &&
            relation.GenreRessource != TypeGenreRessource::PartieDivision)
            continue;
        TDomaine w{};
        TDomaine::Intersection(relation.DomaineRelation, Semaines, w);
        if (TDomaine::NombreSemaines(w) == 0) continue;
        if (relation.Cours != precedent) {
            precedent = relation.Cours;
            compte = false;
            TArticleCours c;
            if (cours->LireArticle(relation.Cours, c) && c.Parente != TypeParenteCours::CoursPere &&
                std::uint8_t(c.StatutCours) <= 4 && c.StatutCours != TypeStatutCours::ConseilDeClasse) {
                const std::uint32_t p = TCours::PlaceAbsolueArticle(c, NumeroBaseCourante());
                const std::uint32_t dansJour = p % placesParJour;
                statut = c.StatutCours;
                if (p < NONPLACE(NumeroBaseCourante()) && ToucheIntervalleDP(dansJour, c.Duree, dp.FinMatinee, dp.DebutApresMidi)) {
                    compte = true;
                    jour = p / placesParJour;
                    services = 0;
                    for (int i = 0; i < 4; ++i)
                        if ((servicesUtilises & (1u << i)) != 0 &&
                            ToucheIntervalleDP(dansJour, c.Duree, dp.Services[i].Debut, dp.Services[i].Fin))
                            services = std::uint8_t(services | (1u << i));
                }
            }
        }
        if (!compte || jour >= 7) continue;
        if (statut == TypeStatutCours::EnseignementNormal) {
            const TDomaine modifiees = parSemaine.SemainesModifiees(relation.Cours);
            for (int s = 1; s <= 52; ++s)
                if (TDomaine::Contient(s, modifiees)) w.Octets[s / 8] = quint8(w.Octets[s / 8] & ~(1u << (s % 8)));
        }
        std::uint32_t classe = relation.Composante;
        if (relation.GenreRessource == TypeGenreRessource::PartieDivision) {
            TArticlePartieDeClasse partie;
            if (parties == nullptr || !parties->LireArticle(relation.Composante, partie)) continue;
            classe = partie.Classe;
        }
        for (int s = 1; s <= 52; ++s)
            if (TDomaine::Contient(s, w)) occupes[s - 1][jour][classe] |= services;
    }
    const std::uint32_t nombreJours = std::min<std::uint32_t>(infos->JoursParSemaine, 7);
    for (std::uint32_t d = 0; d < nombreJours; ++d)
        for (int s = 1; s <= 52; ++s) {
            if (!TDomaine::Contient(s, Semaines)) continue;
            for (const auto& [classe, pris] : occupes[s - 1][d]) {
                const std::uint8_t libres = std::uint8_t(servicesUtilises & ~pris);
                for (int i = 0; i < 4; ++i)
                    if (libres == (1u << i)) ++Compteurs[std::size_t(i)][std::size_t(s - 1)][d];
            }
        }
}

// ---- Headcounts ----

namespace {

using TTableEffectifs = std::map<std::pair<std::uint8_t, std::uint32_t>, std::uint32_t>;

TTableEffectifs& EffectifsDeSlotDP(int slot) {
    static TTableEffectifs tables[4];
    return tables[std::clamp(slot, 0, 3)];
}

TNetXi* TableDeGenreDP(TNetBase& base, TypeGenreRessource genre) {
    return base.TableXi(NomTableDeGenreRessource(genre));
}

std::uint32_t NumeroCourantDP(TypeGenreRessource genre) {
    TNetBase* base = BaseCouranteDP();
    TNetXi* t = base != nullptr ? TableDeGenreDP(*base, genre) : nullptr;
    return t != nullptr && t->Handle() != nullptr ? t->Handle()->XiNumeroCourant() : 0;
}

// The headcount entered in the record (the capacity of a room); 0 when absent or not entered.
std::uint32_t EffectifSaisiDP(TNetBase& base, TypeGenreRessource genre, std::uint32_t n) {
    switch (genre) {
    case TypeGenreRessource::Groupe:
        if (TNetGroupe* t = TableGroupe(base)) {
            TArticleGroupe a;
            if (t->LireArticle(n, a)) return a.Effectif;
        }
        return 0;
    case TypeGenreRessource::Classe:
        if (auto* t = dynamic_cast<TNetClasse*>(base.TableXi(QStringLiteral("CLASSE")))) {
            TArticleClasse a;
            if (t->LireArticle(n, a)) return a.Effectif;
        }
        return 0;
    case TypeGenreRessource::PartieDivision:
        if (TNetPartieDeClasse* t = TablePartieDeClasse(base)) {
            TArticlePartieDeClasse a;
            if (t->LireArticle(n, a)) return a.Effectif;
        }
        return 0;
    case TypeGenreRessource::Salle:
        if (TNetSalle* t = TableSalle(base)) {
            TArticleSalle a;
            if (t->LireArticle(n, a)) return a.Capacite;
        }
        return 0;
    default:
        return 0;
    }
}

// The rooms' capacity only (no computed figure behind it).
std::uint32_t CapaciteSalleDP(TNetBase& base, std::uint32_t salle) {
    return EffectifSaisiDP(base, TypeGenreRessource::Salle, salle);
}

template <class F> void ParcourirRelationsCoursCourantDP(const TDomaine& semaines, F&& f) {
    TNetBase* base = BaseCouranteDP();
    TNetCours* cours = base != nullptr ? TableCours(*base) : nullptr;
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    if (cours == nullptr || cours->Handle() == nullptr || relations == nullptr) return;
    relations->ParcourirRelationsDeCours(
        cours->Handle()->XiNumeroCourant(), [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            TDomaine w{};
            TDomaine::Intersection(r.DomaineRelation, semaines, w);
            if (TDomaine::NombreSemaines(w) == 0) return false;
            return f(*base, r);
        });
}

// The week sets of the periods of the current course's calendar that meet Semaines; the set itself
// when the course's calendar has none.
std::vector<TDomaine> PeriodesDuCoursCourantDP(const TDomaine& semaines) {
    std::vector<TDomaine> resultat;
    TNetBase* base = BaseCouranteDP();
    TNetCours* cours = base != nullptr ? TableCours(*base) : nullptr;
    TNetPeriode* periodes = base != nullptr ? TablePeriode(*base) : nullptr;
    TNetRelationAlternancePeriodeCalendrier* relations =
        base != nullptr ? TableRelationAlternancePeriodeCalendrier(*base) : nullptr;
    if (cours != nullptr && cours->Handle() != nullptr && periodes != nullptr && relations != nullptr) {
        const std::uint32_t calendrier = cours->Courant().Calendrier;
        for (const std::uint32_t p : relations->PeriodesDuCalendrier(calendrier, false)) {
            TDomaine w{};
            TDomaine::Intersection(periodes->DomaineDePeriode(p), semaines, w);
            if (TDomaine::NombreSemaines(w) != 0) resultat.push_back(w);
        }
    }
    if (resultat.empty()) resultat.push_back(semaines);
    return resultat;
}

} // namespace

bool& EffectifsCalculesDesEleves() {
    static bool actif = true;
    return actif;
}

void LibererEffectifs() {
    EffectifsDeSlotDP(NumeroBaseCourante()).clear();
}

void ConstruireEffectifs() {
    TTableEffectifs& table = EffectifsDeSlotDP(NumeroBaseCourante());
    table.clear();
    TNetBase* base = BaseCouranteDP();
    const TypeInfosBase* infos = InfosCourantesDP();
    if (base == nullptr || infos == nullptr || !EffectifsCalculesDesEleves()) return;
    if (infos->InfosGestionEleves.GererEleves != 0) {
        if (TNetRelationRessourceEleve* eleves = TableRelationRessourceEleve(*base)) {
            for (const TypeGenreRessource genre : {TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision}) {
                TNetXi* t = TableDeGenreDP(*base, genre);
                if (t == nullptr || t->Handle() == nullptr) continue;
                for (const std::uint32_t n : t->TousLesNumeros())
                    table[{std::uint8_t(genre), n}] = std::uint32_t(eleves->ListerEleves(n, genre).size());
            }
        }
    }
    TNetGroupe* groupes = TableGroupe(*base);
    TNetRelationGroupeComposante* composantes = TableRelationGroupeComposante(*base);
    if (groupes == nullptr || groupes->Handle() == nullptr || composantes == nullptr) return;
    for (const std::uint32_t g : groupes->TousLesNumeros()) {
        std::uint32_t somme = 0;
        for (const TGenreRessourceEtNumero& c : composantes->ComposantesDeGroupe(g))
            somme += EffectifRessource(TypeGenreRessource(c.Genre), c.Numero);
        table[{std::uint8_t(TypeGenreRessource::Groupe), g}] = somme;
    }
}

std::uint32_t EffectifStocke(TypeGenreRessource Genre, std::uint32_t Ressource) {
    const TTableEffectifs& table = EffectifsDeSlotDP(NumeroBaseCourante());
    const auto i = table.find({std::uint8_t(Genre), Ressource});
    return i != table.end() ? i->second : 0;
}

std::uint32_t EffectifStockeCourant(TypeGenreRessource Genre) {
    return EffectifStocke(Genre, NumeroCourantDP(Genre));
}

std::uint32_t EffectifRessource(TypeGenreRessource Genre, std::uint32_t Ressource) {
    if (Genre == TypeGenreRessource::Professeur) return 0;
    TNetBase* base = BaseCouranteDP();
    if (base == nullptr) return 0;
    const std::uint32_t saisi = EffectifSaisiDP(*base, Genre, Ressource);
    return saisi != 0 ? saisi : EffectifStocke(Genre, Ressource);
}

std::uint32_t EffectifRessourceCourante(TypeGenreRessource Genre) {
    return EffectifRessource(Genre, NumeroCourantDP(Genre));
}

std::uint32_t EffectifCoursCourant(const TDomaine& Semaines) {
    std::uint32_t total = 0;
    ParcourirRelationsCoursCourantDP(Semaines, [&](TNetBase&, const TArticleRelationCoursRessource& r) {
        if (r.GenreRessource == TypeGenreRessource::Classe || r.GenreRessource == TypeGenreRessource::PartieDivision)
            total += EffectifRessource(r.GenreRessource, r.Composante);
        return false;
    });
    return total;
}

std::uint32_t CapaciteCoursCourant(const TDomaine& Semaines) {
    std::uint64_t total = 0;
    bool illimitee = false;
    ParcourirRelationsCoursCourantDP(Semaines, [&](TNetBase& base, const TArticleRelationCoursRessource& r) {
        if (r.GenreRessource != TypeGenreRessource::Salle) return false;
        const std::uint32_t capacite = CapaciteSalleDP(base, r.Composante);
        if (capacite == 0) {
            illimitee = true;
            return true;
        }
        total += capacite;
        return false;
    });
    return illimitee ? CapaciteIllimitee : std::uint32_t(std::min<std::uint64_t>(total, CapaciteIllimitee));
}

std::uint32_t EffectifMaximumCours(const TDomaine& Semaines) {
    std::uint32_t maximum = 0;
    for (const TDomaine& periode : PeriodesDuCoursCourantDP(Semaines))
        maximum = std::max(maximum, EffectifCoursCourant(periode));
    return maximum;
}

bool SalleTropPetite(const TDomaine& Semaines) {
    for (const TDomaine& periode : PeriodesDuCoursCourantDP(Semaines)) {
        const std::uint32_t capacite = CapaciteCoursCourant(periode);
        if (capacite < CapaciteIllimitee && capacite < EffectifCoursCourant(periode)) return true;
    }
    return false;
}

// ---- Course marks ----

namespace {

template <class F> void ReecrireCoursDP(F&& changer) {
    TNetBase* base = BaseCouranteDP();
    TNetCours* cours = base != nullptr ? TableCours(*base) : nullptr;
    if (cours == nullptr || cours->Handle() == nullptr) return;
    for (const std::uint32_t n : cours->TousLesNumeros()) {
        TArticleCours a;
        if (!cours->LireArticle(n, a)) continue;
        const TArticleCours avant = a;
        changer(n, a);
        if (a.Marque != avant.Marque || a.PlaceMemorisee != avant.PlaceMemorisee) cours->ModifierArticle(n, a);
    }
}

} // namespace

void EffacerMarquesEtMemoriserPlaces() {
    ReecrireCoursDP([](std::uint32_t, TArticleCours& a) {
        a.Marque = std::uint8_t(a.Marque & ~BitMarqueCours);
        a.PlaceMemorisee = a.Place;
    });
}

void MarquerCours(const std::vector<std::uint32_t>& Liste) {
    TNetBase* base = BaseCouranteDP();
    TNetCours* cours = base != nullptr ? TableCours(*base) : nullptr;
    if (cours == nullptr || cours->Handle() == nullptr) return;
    for (const std::uint32_t n : Liste) {
        TArticleCours a;
        if (!cours->LireArticle(n, a) || (a.Marque & BitMarqueCours) != 0) continue;
        a.Marque = std::uint8_t(a.Marque | BitMarqueCours);
        cours->ModifierArticle(n, a);
    }
}

void CoursMarques(TypeTableauIndices& Ensemble) {
    Ensemble.Vider();
    TNetBase* base = BaseCouranteDP();
    TNetCours* cours = base != nullptr ? TableCours(*base) : nullptr;
    if (cours == nullptr || cours->Handle() == nullptr) return;
    for (const std::uint32_t n : cours->TousLesNumeros()) {
        TArticleCours a;
        if (cours->LireArticle(n, a) && (a.Marque & BitMarqueCours) != 0 && a.Parente != TypeParenteCours::CoursFils)
            Ensemble.InsererIndiceTrie(n);
    }
}

void MarquerEnsemble(const TypeTableauIndices& Ensemble) {
    ReecrireCoursDP([&Ensemble](std::uint32_t n, TArticleCours& a) {
        const bool marquer = Ensemble.Contient(n) && a.Parente != TypeParenteCours::CoursFils;
        a.Marque = marquer ? std::uint8_t(a.Marque | BitMarqueCours) : std::uint8_t(a.Marque & ~BitMarqueCours);
    });
}
