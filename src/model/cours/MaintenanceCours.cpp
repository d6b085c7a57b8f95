#include "model/cours/MaintenanceCours.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "model/calendrier/DomainesCours.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/OutilDuree.h"
#include "model/calendrier/ProrataAlternance.h"
#include "model/cours/AnalyseurChevauchements.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/MoteurPlacement.h"
#include "model/cours/OrdresChampsCours.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/OrdresSuppressionCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/SemainesCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinPerio.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/calendrier/RequetesPeriodes.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/TextesCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinEtablissement.h"
#include "model/gep/WinModalite.h"
#include "model/calendrier/WinPeriode.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <array>
#include <optional>
#include <typeinfo>
#include <set>
#include <vector>

namespace {

TNetBase* BaseMaint() {
    return ObtenirNetBase(NumeroBaseCourante());
}

TNetCours* TableDesCoursMaint() {
    TNetBase* base = BaseMaint();
    TNetCours* t = base != nullptr ? TableCours(*base) : nullptr;
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

std::uint32_t CoursCourantMaint() {
    TNetCours* t = TableDesCoursMaint();
    return t != nullptr ? t->Handle()->XiNumeroCourant() : 0;
}

bool LireMaint(std::uint32_t n, TArticleCours& a) {
    TNetCours* t = TableDesCoursMaint();
    return t != nullptr && n != 0 && t->LireArticle(n, a);
}

TEmploiDuTemps& EdtMaint() {
    return TEmploiDuTemps::DeBase(NumeroBaseCourante());
}

bool EstSubstitutMaint(const TArticleCours& a) {
    return a.StatutCours == TypeStatutCours::EnseignementRemplacement ||
           a.StatutCours == TypeStatutCours::EnseignementAnnule ||
           a.StatutCours == TypeStatutCours::EnseignementPermanence;
}

} // namespace

// ---- Changes ----

bool CoursPereEnSimple(std::uint32_t Numero) {
    TArticleCours a;
    if (!LireMaint(Numero, a) || a.Parente != TypeParenteCours::CoursPere) return false;
    TOrdreCoursPereEnSimple ordre(NumeroBaseCourante(), {Numero}, false);
    return EdtMaint().ExecuterOrdre(ordre) && ordre.Refus.empty();
}

bool ModifierMatiereDeCours(std::uint32_t Cours, std::uint32_t Matiere, std::int32_t Option) {
    TOrdreModifierMatiereCours ordre(NumeroBaseCourante(), {Cours}, Matiere, Option);
    return ExecuterOrdreCoursParEmploiDuTemps(EdtMaint(), ordre, {Cours}) && ordre.Refus.empty();
}

bool RendreRepartitionPersonnalisee() {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a)) return false;
    const std::uint32_t racine = a.Parente == TypeParenteCours::CoursFils && a.CoursPere != 0 ? a.CoursPere : n;
    constexpr std::int32_t repartitionReelle = 1;
    constexpr std::int32_t personnalise = 5;
    TOrdreEnumCours ordre(NumeroBaseCourante(), {racine}, repartitionReelle, personnalise);
    return ExecuterOrdreCoursParEmploiDuTemps(EdtMaint(), ordre, {racine}) && ordre.Refus.empty();
}

bool MettreAJourDomainesCours(std::uint32_t Calendrier, const TDomaine& Ancien1, const TDomaine& Nouveau1,
                              const TDomaine& Ancien2, const TDomaine& Nouveau2) {
    TOrdreMajDomainesCours ordre(NumeroBaseCourante(), Calendrier, Ancien1, Nouveau1, Ancien2, Nouveau2);
    return EdtMaint().ExecuterOrdre(ordre);
}

bool RecrireCoursCourant() {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a)) return false;
    TOrdreModifierCoursSurModele ordre(NumeroBaseCourante(), a, n);
    return EdtMaint().ExecuterOrdre(ordre);
}

bool DupliquerCoursCourant(int NumeroBase, const TDomaine& Domaine, bool MarquerRessources, bool SansSalles) {
    TNetBase* base = ObtenirNetBase(NumeroBase);
    TNetCours* t = base != nullptr ? TableCours(*base) : nullptr;
    if (t == nullptr || t->Handle() == nullptr) return false;
    const std::uint32_t n = t->Handle()->XiNumeroCourant();
    if (n == 0 || !t->Handle()->XiExiste(n)) return false;
    constexpr std::uint8_t copie = 1;
    constexpr std::uint8_t copieSansSalles = 3;
    const std::uint32_t nouveau =
        TEmploiDuTemps::DeBase(NumeroBase).DupliquerCours(n, Domaine, SansSalles ? copieSansSalles : copie);
    if (nouveau == 0 || !t->Handle()->XiLire(nouveau)) return false;
    if (MarquerRessources) MarquerRessourcesDuCours(*base, nouveau, Domaine);
    return true;
}

bool ModifierEnumEtReplacer(std::uint32_t Cours, std::uint8_t Periode, std::uint8_t ChoixSemaine,
                            const TDomaine& Domaine) {
    TArticleCours a;
    if (!LireMaint(Cours, a) || a.StatutCours != TypeStatutCours::EnseignementNormal || Periode > 3) return false;
    constexpr std::uint8_t choixSemaine = 1;
    TOrdreModifierCoursSurDomaineEnum ordre(NumeroBaseCourante(), {Cours}, Domaine, choixSemaine, ChoixSemaine);
    if (!ExecuterOrdreCoursParEmploiDuTemps(EdtMaint(), ordre, {Cours}) || !ordre.Refus.empty()) return false;
    // Only a course on the grid is put back on it.
    if (!LireMaint(Cours, a) || !EtatCoursPlace(a.Etat)) return true;
    TypeRefusPlacement refus;
    const auto periode = TypePeriodeCours(Periode);
    if (a.Parente == TypeParenteCours::CoursFils) {
        constexpr std::uint8_t optionsFils = 17;
        EdtMaint().PoserCoursFils(Cours, a.Place, periode, std::int32_t(a.Duree), Domaine, optionsFils, refus);
    } else {
        constexpr std::uint8_t optionsCours = 16;
        EdtMaint().PlacerCours(Cours, TCours::PlaceAbsolueArticle(a, NumeroBaseCourante()), periode,
                               std::int32_t(a.Duree), Domaine, optionsCours, refus);
    }
    return !EstRefusPlacement(refus);
}

std::uint8_t TypeImpressionSeancesParDefaut() {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    TNetBase* base = BaseMaint();
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    if (!LireMaint(n, a) || a.Parente != TypeParenteCours::CoursPere || relations == nullptr) return 0;
    constexpr std::uint8_t classes = 1;
    constexpr std::uint8_t parties = 2;
    constexpr std::uint8_t groupes = 3;
    if (TousNomsGroupesRemplis(n)) return groupes;
    bool avecClasse = false, avecGroupe = false, avecPartie = false;
    relations->ParcourirRelationsDeCours(n, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        avecClasse = avecClasse || r.GenreRessource == TypeGenreRessource::Classe;
        avecGroupe = avecGroupe || r.GenreRessource == TypeGenreRessource::Groupe;
        avecPartie = avecPartie || r.GenreRessource == TypeGenreRessource::PartieDivision;
        return false;
    });
    if (!avecClasse && !avecGroupe && !avecPartie) return classes;
    if ((!avecClasse && !avecGroupe) || !CoursAvecFilsHorsPartiesSpeciales(n, MasqueDomaine)) return parties;
    return classes;
}

bool InitialiserImpressionCoursComplexes() {
    TNetCours* t = TableDesCoursMaint();
    if (t == nullptr) return true;
    XiGardeCourant garde(*t->Handle());
    constexpr std::int32_t impressionMonoBloc = 2;
    constexpr std::int32_t impressionSeances = 3;
    constexpr std::uint8_t repartitionSimple = 1;
    constexpr std::uint8_t enUnBloc = 0x01;
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a;
        if (!t->LireArticle(n, a) || a.Parente != TypeParenteCours::CoursPere) continue;
        if (a.ModeRepartitionReel == repartitionSimple && CoursAvecFilsHorsPartiesSpeciales(n, MasqueDomaine)) {
            TOrdreEnumCours ordre(NumeroBaseCourante(), {n}, impressionMonoBloc, a.ImpressionMonoBloc | enUnBloc);
            if (!ExecuterOrdreCoursParEmploiDuTemps(EdtMaint(), ordre, {n}) || !ordre.Refus.empty()) return false;
        }
        if (!t->Handle()->XiLire(n)) return false;
        TOrdreEnumCours ordre(NumeroBaseCourante(), {n}, impressionSeances, TypeImpressionSeancesParDefaut());
        if (!ExecuterOrdreCoursParEmploiDuTemps(EdtMaint(), ordre, {n}) || !ordre.Refus.empty()) return false;
    }
    return true;
}

namespace {

// The steps of RestreindreCoursPlace, inside its transaction and per-week update.
IResultat RestreindreCoursPlaceMaint(int slot, std::uint32_t n, TArticleCours a, const TDomaine& Domaine) {
    const std::uint64_t motGardees = MotDomaine(Domaine) & MotDomaine(a.DomainePotentiel) & MotMasqueDomaine;
    if (motGardees != 0) {
        a.DomaineCours = DomaineDeMot(motGardees);
        if (IResultat r = ModifierCoursAcces(AccesEmploiDuTempsDeBase(slot), n, a); EstEchec(r)) return r;
    } else if (EstSubstitutMaint(a)) {
        TDomaine reste{};
        return TEmploiDuTempsParSemaine::DeBase(slot).RemplacerCoursSurDomaine(n, MasqueDomaine, 0, reste);
    } else {
        // A child is taken off through its parent's placing, which only option 16 allows.
        constexpr std::uint8_t optionFils = 16;
        TEmploiDuTemps& edt = EdtMaint();
        if (edt.DeposerCours(n, MasqueDomaine, a.Parente == TypeParenteCours::CoursFils ? optionFils : 0) != 0)
            return EstEchec(edt.DernierResultat())
                       ? edt.DernierResultat()
                       : std::make_shared<TErreur>(QStringLiteral("Opération de dépose refusée"));
    }
    // The substitutes give up the weeks the course no longer holds: also when it left the grid, where
    // a link to it would break the rule that a normal course is placed.
    IResultat erreur;
    ParcourirSubstituts(
        n,
        [&] {
            erreur = RetirerSubstitutHorsCoursNormal();
            return EstEchec(erreur);
        },
        MasqueDomaine);
    if (EstEchec(erreur)) return erreur;
    // So do its cancellations, in one order.
    if (!LireMaint(n, a)) return std::make_shared<TErreurArticleInexistant>();
    const std::uint64_t motHors = MotMasqueDomaine & ~MotDomaine(a.DomaineCours);
    std::vector<std::uint32_t> annulations;
    TNetAnnulationCours* table = AnnulationCoursBaseCourante();
    if (table != nullptr && table->Handle() != nullptr)
        ParcourirAnnulationsDeCours(n, [&] {
            const std::uint32_t numero = table->Handle()->XiNumeroCourant();
            if ((MotDomaine(table->Article(numero).DomaineAnnulation) & motHors) != 0)
                annulations.push_back(numero);
            return false;
        });
    return RetirerSemainesAnnulations(slot, annulations, DomaineDeMot(motHors));
}

} // namespace

IResultat RestreindreCoursPlace(const TDomaine& Domaine) {
    const int slot = NumeroBaseCourante();
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a)) return std::make_shared<TErreurArticleInexistant>();
    if (!EtatCoursPlace(a.Etat)) return {};
    // A walk's treatment: the course stays current (read again) unless it was deleted.
    XiGardeCourant garde(*TableDesCoursMaint()->Handle());
    TNetBaseTrans* transactions = nullptr;
    try {
        transactions = ObtenirNetBaseTrans(slot);
    } catch (const std::bad_cast&) {
        transactions = nullptr;
    }
    std::optional<TGardeTransaction> transaction;
    if (transactions != nullptr) transaction.emplace(*transactions);
    TEmploiDuTempsParSemaine& parSemaine = TEmploiDuTempsParSemaine::DeBase(slot);
    const auto enResultat = [](auto&& etape) -> IResultat {
        try {
            return etape();
        } catch (const EResultat& e) {
            return e.Resultat() ? e.Resultat() : std::make_shared<TErreur>(e.message());
        } catch (const ExceptionZef& e) {
            return std::make_shared<TErreur>(e.message());
        }
    };
    // The make-room cancellations are reviewed once, at the close of the update, inside the transaction.
    parSemaine.DebuterMiseAJour();
    IResultat r = enResultat([&] { return RestreindreCoursPlaceMaint(slot, n, a, Domaine); });
    const IResultat fin = enResultat([&] { return parSemaine.TerminerMiseAJour(); });
    if (!EstEchec(r)) r = fin;
    if (EstEchec(r)) {
        if (transaction) transaction->Annuler();
        return r;
    }
    if (transaction) transaction->Valider();
    if (TNetBase* base = BaseMaint(); base != nullptr && CoursExiste(n))
        ActualiserDansDomaineCours(*base, n, DomainesDerives().PeriodeAffichee);
    return {};
}

namespace {

// The weeks where the course's resources change (see FractionnerCoursAuxChangementsDeRessources).
std::set<int> SemainesDeChangementMaint(std::uint32_t cours, const TArticleCours& a, bool avecSalles) {
    std::set<int> changements;
    TNetBase* base = ObtenirNetBase(NumeroBaseCourante());
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    if (relations == nullptr) return changements;
    const TDomaine& potentiel = a.DomainePotentiel;
    const int premiere = TDomaine::PremiereSemaine(potentiel);
    const int derniere = TDomaine::DerniereSemaine(potentiel);
    const TDomaine& annee = DomainesDerives().DomaineAnneeScolaire;
    const auto premiereDansAnneeApres = [&](int w) {
        for (int s = w + 1; s <= 52; ++s)
            if (TDomaine::Contient(s, potentiel) && TDomaine::Contient(s, annee)) return s;
        return 0;
    };
    relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        const bool genre = r.GenreRessource == TypeGenreRessource::Professeur ||
                           r.GenreRessource == TypeGenreRessource::Groupe ||
                           r.GenreRessource == TypeGenreRessource::Classe ||
                           r.GenreRessource == TypeGenreRessource::PartieDivision ||
                           (avecSalles && r.GenreRessource == TypeGenreRessource::Salle);
        TDomaine w{};
        TDomaine::Intersection(r.DomaineRelation, MasqueDomaine, w);
        if (!genre || TDomaine::NombreSemaines(w) == 0 || TDomaine::Egaux(w, potentiel)) return false;
        // Each run of potential weeks the relation does not cover.
        int debut = 0, fin = 0;
        const auto finir = [&]() {
            if (debut == 0) return;
            if (debut > premiere && TDomaine::Contient(debut, annee)) changements.insert(debut);
            if (fin < derniere)
                if (const int apres = premiereDansAnneeApres(fin); apres != 0) changements.insert(apres);
            debut = 0;
        };
        for (int s = premiere; s >= 1 && s <= derniere; ++s) {
            if (!TDomaine::Contient(s, potentiel)) continue;
            if (TDomaine::Contient(s, r.DomaineRelation)) {
                finir();
            } else {
                if (debut == 0) debut = s;
                fin = s;
            }
        }
        finir();
        return false;
    });
    return changements;
}

} // namespace

bool FractionnerCoursAuxChangementsDeRessources(const std::vector<std::uint32_t>& Liste, bool AvecSalles,
                                                std::vector<std::uint32_t>& Echecs) {
    TNetCours* t = TableDesCoursMaint();
    TNetRelationAlternancePeriodeCalendrier* periodes = RelationsAlternancePeriodeCalendrierBaseCourante();
    if (t == nullptr) return true;
    TEmploiDuTemps& edt = EdtMaint();
    TGardeVerrouCompactage verrou(NumeroBaseCourante());
    TGardeMiseAJourParSemaine miseAJour(TEmploiDuTempsParSemaine::DeBase(NumeroBaseCourante()));
    const std::size_t echecsAvant = Echecs.size();
    for (const std::uint32_t cours : Liste) {
        TArticleCours a;
        if (!LireMaint(cours, a)) continue;
        const std::set<int> changements = SemainesDeChangementMaint(cours, a, AvecSalles);
        // The course and the pieces split off it so far: week n is split off the one that holds it.
        std::vector<std::uint32_t> famille{cours};
        for (auto n = changements.rbegin(); n != changements.rend(); ++n) {
            std::uint32_t cible = 0;
            for (const std::uint32_t f : famille) {
                TArticleCours piece;
                if (LireMaint(f, piece) && TDomaine::Contient(*n, piece.DomainePotentiel)) cible = f;
            }
            if (cible == 0) continue;
            TDomaine suite{};
            TDomaine::InclureIntervalle(suite, *n, 52);
            if (periodes != nullptr && periodes->Handle() != nullptr)
                suite = periodes->EtendreDomaineAuxPeriodes(suite, a.Calendrier, DomainesDerives().DomaineAnneeScolaire);
            const std::vector<std::uint32_t> avant = t->TousLesNumeros();
            if (edt.FractionnerCours(cible, suite) != 0) {
                Echecs.push_back(cours);
                break;
            }
            for (const std::uint32_t m : t->TousLesNumeros())
                if (std::find(avant.begin(), avant.end(), m) == avant.end()) famille.push_back(m);
        }
    }
    return Echecs.size() == echecsAvant;
}

// ---- Deletions ----

bool SupprimerCoursCourant() {
    const std::uint32_t n = CoursCourantMaint();
    if (n == 0 || !CoursExiste(n)) return false;
    // Announced to the timetable's listeners before and after; a refusal leaves the course whole.
    return EdtMaint().SupprimerCours(n, 0) == 0 && !CoursExiste(n);
}

bool EstCoursCourantProtege() {
    return false;
}

bool SupprimerCours(std::uint32_t Numero) {
    TNetCours* t = TableDesCoursMaint();
    if (t == nullptr || Numero == 0 || !t->Handle()->XiLire(Numero)) return false;
    return SupprimerCoursCourant();
}

bool SupprimerCoursCourantSiNormal() {
    TArticleCours a;
    if (!LireMaint(CoursCourantMaint(), a) || a.StatutCours != TypeStatutCours::EnseignementNormal) return false;
    return SupprimerCoursCourant();
}

bool SupprimerCoursSiNormal(std::uint32_t Numero) {
    TArticleCours a;
    if (!LireMaint(Numero, a) || a.StatutCours != TypeStatutCours::EnseignementNormal) return false;
    return SupprimerCours(Numero);
}

bool SupprimerSubstitutsSansRessource() {
    TNetCours* t = TableDesCoursMaint();
    TNetBase* base = BaseMaint();
    TNetRelationCoursRessource* relations = base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
    if (t == nullptr || relations == nullptr) return true;
    std::vector<std::uint32_t> aSupprimer;
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a;
        if (!t->LireArticle(n, a) || !EstSubstitutMaint(a) || TDomaine::NombreSemaines(a.DomaineCours) == 0) continue;
        const bool aUneRessource = relations->ParcourirRelationsDeCours(
            n, [](std::uint32_t, const TArticleRelationCoursRessource& r) {
                TDomaine w{};
                TDomaine::Intersection(r.DomaineRelation, MasqueDomaine, w);
                return TDomaine::NombreSemaines(w) != 0;
            });
        if (!aUneRessource) aSupprimer.push_back(n);
    }
    bool reussi = true;
    for (const std::uint32_t n : aSupprimer)
        reussi = SupprimerCours(n) && reussi;
    return reussi;
}

bool SupprimerCoursParenteIncoherente() {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    TNetBase* base = BaseMaint();
    TNetRelationCours* relations = base != nullptr ? TableRelationCours(*base) : nullptr;
    if (!LireMaint(n, a) || relations == nullptr) return false;
    const std::uint8_t selonRelations = relations->ParenteSelonRelations(n);
    const std::uint32_t pere = relations->CoursPereDe(n);
    // Only a child names a parent.
    const bool pereIncoherent = a.Parente == TypeParenteCours::CoursFils && a.CoursPere != pere;
    const bool filsAvecFils = selonRelations == 2 && relations->NombreCoursFilsDe(n) > 0;
    if (std::uint8_t(a.Parente) != selonRelations || pereIncoherent || filsAvecFils) {
        SupprimerCoursCourant();
        // The walk goes on from the record that follows.
    }
    return false;
}

// ---- Parents and children ----

bool FilsConformesAuPere(std::uint32_t Numero) {
    TArticleCours pere;
    TNetBase* base = BaseMaint();
    TNetRelationCours* relations = base != nullptr ? TableRelationCours(*base) : nullptr;
    if (!LireMaint(Numero, pere) || pere.Parente != TypeParenteCours::CoursPere || relations == nullptr) return false;
    for (const std::uint32_t f : relations->CoursFilsDe(Numero)) {
        TArticleCours fils;
        if (!LireMaint(f, fils) || fils.Duree != pere.Duree || TCours::PeriodeArticle(fils) != TCours::PeriodeArticle(pere))
            return false;
    }
    return true;
}

// ---- Resources of parents, children and other courses ----

namespace {

TNetRelationCoursRessource* RelationsMaint() {
    TNetBase* base = BaseMaint();
    return base != nullptr ? TableRelationCoursRessource(*base) : nullptr;
}

bool CompteRessourceMaint(TypeGenreRessource genre, bool avecSalles) {
    return genre != TypeGenreRessource::Groupe && (avecSalles || genre != TypeGenreRessource::Salle);
}

bool DetientMaint(TNetRelationCoursRessource& relations, std::uint32_t cours, TypeGenreRessource genre,
                  std::uint32_t ressource) {
    return relations.ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        return r.GenreRessource == genre && r.Composante == ressource;
    });
}

std::vector<std::uint32_t> FilsMaint(std::uint32_t pere) {
    TNetBase* base = BaseMaint();
    TNetRelationCours* familles = base != nullptr ? TableRelationCours(*base) : nullptr;
    return familles != nullptr ? familles->CoursFilsDe(pere) : std::vector<std::uint32_t>{};
}

bool SeRencontrentMaint(const TDomaine& a, const TDomaine& b) {
    TDomaine c{};
    TDomaine::Intersection(a, b, c);
    return TDomaine::NombreSemaines(c) != 0;
}

// The most relations of the course meeting one week of Domaine, among those the test keeps.
template <class Test> int MaximumParSemaineMaint(std::uint32_t cours, const TDomaine& domaine, Test&& garder) {
    TNetRelationCoursRessource* relations = RelationsMaint();
    if (relations == nullptr) return 0;
    int comptes[53] = {};
    relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (!garder(r)) return false;
        for (int w = 1; w <= 52; ++w)
            if (TDomaine::Contient(w, domaine) && TDomaine::Contient(w, r.DomaineRelation)) ++comptes[w];
        return false;
    });
    return *std::max_element(std::begin(comptes), std::end(comptes));
}

} // namespace

bool RessourcesDuPereHorsFils(std::uint32_t Cours, bool AvecSalles) {
    TArticleCours a;
    TNetRelationCoursRessource* relations = RelationsMaint();
    if (!LireMaint(Cours, a) || a.Parente != TypeParenteCours::CoursPere || relations == nullptr) return false;
    const std::vector<std::uint32_t> fils = FilsMaint(Cours);
    return relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (!CompteRessourceMaint(r.GenreRessource, AvecSalles)) return false;
        return std::none_of(fils.begin(), fils.end(), [&](std::uint32_t f) {
            return DetientMaint(*relations, f, r.GenreRessource, r.Composante);
        });
    });
}

void EnregistrerRessourcesDuPereHorsFils() {
    ServicesAccesEmploiDuTemps().RessourcesDuPereHorsFils = [](INetBaseTables& Base, std::uint32_t Pere) {
        // The test reads the current slot's tables: the base written is made current meanwhile.
        const int slot = Base.NumeroSlot();
        if (slot < 0) return false;
        TGardeBaseCourante garde;
        AffecterBaseCourante(slot);
        return RessourcesDuPereHorsFils(Pere, true);
    };
}

bool CoursAAnomalie(bool TesterSemaines, bool AvecSalles) {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a)) return false;
    if (RessourcesDuPereHorsFils(n, TesterSemaines || AvecSalles)) return true;
    if (!TesterSemaines || TDomaine::NombreSemaines(a.DomainePotentiel) == 0) return false;
    TNetBase* base = BaseMaint();
    const TSemainesExcluesDeCalendrier& exclues = SemainesExcluesDeCalendrier();
    if (base == nullptr || !exclues) return false;
    const TDomaine fermees = exclues(*base, std::uint32_t(std::max(RangCalendrierDeCours(n), 0)));
    for (int w = 1; w <= 52; ++w)
        if (TDomaine::Contient(w, a.DomainePotentiel) && !TDomaine::Contient(w, fermees)) return false;
    return true;
}

bool CoursExtraitsAvecAnomalie(bool TesterSemaines) {
    TNetCours* t = TableDesCoursMaint();
    if (t == nullptr) return false;
    XiGardeCourant garde(*t->Handle());
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a;
        if (!t->LireArticle(n, a) || !a.EstExtrait || a.StatutCours != TypeStatutCours::EnseignementNormal) continue;
        if (t->Handle()->XiLire(n) && CoursAAnomalie(TesterSemaines, false)) return true;
    }
    return false;
}

bool GroupeDansFilsHorsPere(std::uint32_t Groupe) {
    TNetRelationCoursRessource* relations = RelationsMaint();
    TNetBase* base = BaseMaint();
    TNetRelationCours* familles = base != nullptr ? TableRelationCours(*base) : nullptr;
    if (relations == nullptr || familles == nullptr) return false;
    return relations->ParcourirRelationsDeRessource(
        TypeGenreRessource::Groupe, Groupe, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            TArticleCours a;
            if (!LireMaint(r.Cours, a) || a.Parente != TypeParenteCours::CoursFils) return false;
            const std::uint32_t pere = familles->CoursPereDe(r.Cours);
            return pere != r.Cours && !DetientMaint(*relations, pere, TypeGenreRessource::Groupe, Groupe);
        });
}

TDomaine DomaineFilsParFrequence(std::uint32_t Cours, const TDomaine& Domaine) {
    TDomaine resultat{};
    TArticleCours a;
    TNetBase* base = BaseMaint();
    if (base == nullptr || !LireMaint(Cours, a)) return resultat;
    const std::uint32_t racine = a.Parente == TypeParenteCours::CoursFils && a.CoursPere != 0 ? a.CoursPere : Cours;
    TArticleCours pere;
    if (!LireMaint(racine, pere) || pere.Parente != TypeParenteCours::CoursPere ||
        pere.Periode != TypePeriodeCours::SemaineAB)
        return resultat;
    const std::array<TDomaine, 3>& frequences = InfosBaseDeSlot(NumeroBaseCourante()).DomainesFrequences;
    const TDomaine periodes = DomaineDesPeriodesDeFrequence(*base, pere.Calendrier, frequences[1], frequences[2]);
    for (const std::uint32_t f : FilsMaint(racine)) {
        TArticleCours fils;
        if (!LireMaint(f, fils)) continue;
        // Each child on the frequency set of the other parity (2: weeks B for a week-A child, 1: weeks A for
        // a week-B child), as the engine's closed-period test reads a child's weeks out of its alternation.
        std::size_t parite = 0;
        if (fils.Periode == TypePeriodeCours::SemaineA) parite = 2;
        if (fils.Periode == TypePeriodeCours::SemaineB) parite = 1;
        if (parite == 0) continue;
        TDomaine w{};
        TDomaine::Intersection(fils.DomainePotentiel, Domaine, w);
        TDomaine::Intersection(w, periodes, w);
        TDomaine::Intersection(w, frequences[parite], w);
        for (int s = 1; s <= 52; ++s)
            if (TDomaine::Contient(s, w)) TDomaine::Inclure(resultat, s);
    }
    return resultat;
}

bool ProfesseurNonCouvertParLesFils(const TDomaine& Domaine) {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours pere;
    TNetRelationCoursRessource* relations = RelationsMaint();
    if (!LireMaint(n, pere) || pere.Parente != TypeParenteCours::CoursPere || relations == nullptr) return false;
    std::vector<std::uint32_t> professeurs;
    relations->ParcourirRelationsDeCours(n, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (r.GenreRessource == TypeGenreRessource::Professeur && SeRencontrentMaint(r.DomaineRelation, Domaine))
            professeurs.push_back(r.Composante);
        return false;
    });
    std::sort(professeurs.begin(), professeurs.end());
    professeurs.erase(std::unique(professeurs.begin(), professeurs.end()), professeurs.end());
    const bool parParite = pere.Periode == TypePeriodeCours::SemaineAB;
    const std::vector<std::uint32_t> fils = FilsMaint(n);
    for (const std::uint32_t p : professeurs) {
        std::uint32_t dureeA = 0, dureeB = 0;
        for (const std::uint32_t f : fils) {
            TArticleCours a;
            if (!LireMaint(f, a)) continue;
            const bool tient =
                relations->ParcourirRelationsDeCours(f, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                    return r.GenreRessource == TypeGenreRessource::Professeur && r.Composante == p &&
                           SeRencontrentMaint(r.DomaineRelation, Domaine);
                });
            if (!tient) continue;
            if (!parParite || a.Periode != TypePeriodeCours::SemaineB) dureeA += a.Duree;
            if (parParite && a.Periode != TypePeriodeCours::SemaineA) dureeB += a.Duree;
        }
        if (dureeA != pere.Duree || (parParite && dureeB != pere.Duree)) return true;
    }
    return false;
}

bool CoursPartageantRessource(std::uint32_t Cours, std::uint32_t Autre, bool AvecSalles) {
    TArticleCours a, b;
    TNetRelationCoursRessource* relations = RelationsMaint();
    if (relations == nullptr || !LireMaint(Cours, a) || !LireMaint(Autre, b)) return false;
    TGenreRessourceEtNumeroDynArray siennes;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (!CompteRessourceMaint(r.GenreRessource, AvecSalles) || !SeRencontrentMaint(r.DomaineRelation, MasqueDomaine))
            return false;
        TGenreRessourceEtNumeroDynArray liees;
        ListerRessourcesLiees(r.GenreRessource, r.Composante, true, true, true, false, liees);
        siennes.push_back({quint8(r.GenreRessource), r.Composante});
        siennes.insert(siennes.end(), liees.begin(), liees.end());
        return false;
    });
    return relations->ParcourirRelationsDeCours(Autre, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (!CompteRessourceMaint(r.GenreRessource, AvecSalles) || !SeRencontrentMaint(r.DomaineRelation, MasqueDomaine))
            return false;
        const TGenreRessourceEtNumero cle{quint8(r.GenreRessource), r.Composante};
        return std::find(siennes.begin(), siennes.end(), cle) != siennes.end();
    });
}

bool PlusieursRessourcesParSemaine(const TDomaine& Domaine) {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a) || a.CoEnseignement) return false;
    const int professeurs = MaximumParSemaineMaint(n, Domaine, [](const TArticleRelationCoursRessource& r) {
        return r.GenreRessource == TypeGenreRessource::Professeur;
    });
    const int classes = MaximumParSemaineMaint(n, Domaine, [](const TArticleRelationCoursRessource& r) {
        return r.GenreRessource == TypeGenreRessource::Classe || r.GenreRessource == TypeGenreRessource::PartieDivision;
    });
    return professeurs > 1 || classes > 1;
}

bool EstRemplacementMultiProfesseurs() {
    const std::uint32_t n = CoursCourantMaint();
    TArticleCours a;
    if (!LireMaint(n, a) || a.StatutCours != TypeStatutCours::EnseignementRemplacement) return false;
    return MaximumParSemaineMaint(n, MasqueDomaine, [](const TArticleRelationCoursRessource& r) {
               return r.GenreRessource == TypeGenreRessource::Professeur;
           }) > 1;
}

bool EstRemplacementDeType6(std::uint32_t Cours, const TDomaine& Domaine) {
    TArticleCours a;
    if (!LireMaint(Cours, a) || a.StatutCours != TypeStatutCours::EnseignementRemplacement) return false;
    const TEmploiDuTempsParSemaine& edt = TEmploiDuTempsParSemaine::DeBase(NumeroBaseCourante());
    return TEmploiDuTempsParSemaine::CodeSubstitution(edt.GenreSubstitution(Cours, Domaine)) == 6;
}

bool RessourceRemplaceeSurPlages(std::uint32_t Debut, std::uint32_t Fin, std::uint8_t Genre,
                                 std::uint32_t Ressource) {
    TNetRelationCoursRessource* relations = RelationsMaint();
    if (relations == nullptr || Genre > 4) return false;
    const auto genre = TypeGenreRessource(Genre);
    return relations->ParcourirRelationsDeRessource(genre, Ressource, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        TArticleCours a;
        if (!LireMaint(r.Cours, a) || a.StatutCours != TypeStatutCours::EnseignementRemplacement) return false;
        TDomaine semaines{};
        TDomaine::Intersection(r.DomaineRelation, a.DomaineCours, semaines);
        if (TDomaine::NombreSemaines(semaines) == 0) return false;
        const std::uint32_t place = TCours::PlaceAbsolueArticle(a, NumeroBaseCourante());
        if (place > Fin || place + a.Duree <= Debut) return false;
        if (!EstRemplacementDeType6(r.Cours, semaines)) return false;
        return MaximumParSemaineMaint(r.Cours, semaines, [genre](const TArticleRelationCoursRessource& c) {
                   return c.GenreRessource == genre;
               }) > 1;
    });
}

// ---- Placement questions ----

bool EstPlacementSansSuperposition(std::uint32_t Cours, std::uint32_t Place, std::uint32_t Duree,
                                   const TDomaine& Domaine, std::uint8_t Periode) {
    TArticleCours a;
    if (!LireMaint(Cours, a) || a.StatutCours != TypeStatutCours::EnseignementNormal) return false;
    constexpr std::uint16_t controles = 399;
    TAnalyseurSuperposition analyseur(0);
    const TPlaceEtDuree emplacement{Place, std::int32_t(Duree), TypePeriodeCours(Periode), Domaine};
    return !analyseur.EstEnConflit(Cours, emplacement, controles);
}

bool EstPlacementCourantSansSuperposition(std::uint32_t Place, std::uint32_t Duree, const TDomaine& Domaine,
                                          std::uint8_t Periode) {
    return EstPlacementSansSuperposition(CoursCourantMaint(), Place, Duree, Domaine, Periode);
}

bool EstCoursImpossibleARePlacer(std::uint32_t Numero) {
    TArticleCours a;
    if (!LireMaint(Numero, a) || a.StatutCours != TypeStatutCours::EnseignementNormal ||
        a.Parente == TypeParenteCours::CoursFils || !EtatCoursPlace(a.Etat))
        return false;
    const int slot = NumeroBaseCourante();
    const TDomaine semaines = a.DomaineCours;
    const std::uint32_t place = TCours::PlaceAbsolueArticle(a, slot);
    const std::uint8_t verrou = a.Etat == TypeEtatCours::Impose ? 1 : 0;
    if (EdtMaint().DeposerCours(Numero, semaines, 0) != 0) return false;
    if (!EstPlacementSansSuperposition(Numero, place, a.Duree, semaines, std::uint8_t(a.Periode))) return true;
    TypeRefusPlacement refus;
    EdtMaint().PlacerCours(Numero, place, a.Periode, std::int32_t(a.Duree), semaines, 0, refus);
    if (EstRefusPlacement(refus)) return true;
    TOrdreVerrouCours ordre(slot, {Numero}, verrou);
    ExecuterOrdreCoursParEmploiDuTemps(EdtMaint(), ordre, {Numero});
    return false;
}

std::vector<std::uint32_t> CoursImpossiblesARePlacer(const std::vector<std::uint32_t>& Liste) {
    std::vector<std::uint32_t> resultat;
    for (const std::uint32_t n : Liste)
        if (EstCoursImpossibleARePlacer(n)) resultat.push_back(n);
    return resultat;
}

bool EstCoursNormalPlaceSurDe(std::uint32_t Numero, const TDomaine& Domaine) {
    TArticleCours a;
    if (!LireMaint(Numero, a) || a.StatutCours != TypeStatutCours::EnseignementNormal ||
        a.Parente == TypeParenteCours::CoursPere)
        return false;
    if (a.Etat != TypeEtatCours::Impose && a.Etat != TypeEtatCours::Pose) return false;
    for (int w = 1; w <= 52; ++w)
        if (TDomaine::Contient(w, Domaine) && !TDomaine::Contient(w, a.DomaineCours)) return false;
    return true;
}

bool EstCoursNormalPlaceSur(const TDomaine& Domaine) {
    return EstCoursNormalPlaceSurDe(CoursCourantMaint(), Domaine);
}

// ---- Teaching time ----

TypeDuree DureeDeCoursEnTypeDuree(std::uint32_t Cours) {
    TArticleCours a;
    if (!LireMaint(Cours, a)) return TypeDuree(0.0);
    return TOutilDuree::DeNombreDePlaces(double(a.Duree));
}

TypeDuree DureeCoursCourant() {
    return DureeDeCoursEnTypeDuree(CoursCourantMaint());
}

TypeDuree DureeAnnuelleCoursCourant() {
    TArticleCours a;
    TNetBase* base = BaseMaint();
    if (base == nullptr || !LireMaint(CoursCourantMaint(), a)) return TypeDuree(0.0);
    const TDomaine annee = DomainesDerives().DomaineAnneeScolaire;
    return DureeAuProrataDAlternance(*base, a, TOutilDuree::DeNombreDePlaces(double(a.Duree)), annee, annee, -1,
                                     SemainesFerieesDeBase(*base));
}

void AjouterDureeAnnuelle(TypeDuree& Total) {
    Total = TypeDuree(Total.Valeur + DureeAnnuelleCoursCourant().Valeur);
}

TypeDuree DureeAnnuelleDeCours(std::uint32_t Cours) {
    TypeDuree total(0.0);
    TNetCours* t = TableDesCoursMaint();
    TNetBase* base = BaseMaint();
    TArticleCours a;
    if (t == nullptr || base == nullptr || !LireMaint(Cours, a)) return total;
    XiGardeCourant garde(*t->Handle());
    std::vector<std::uint32_t> cours{Cours};
    if (a.Parente == TypeParenteCours::CoursPere)
        if (TNetRelationCours* relations = TableRelationCours(*base)) cours = relations->CoursFilsDe(Cours);
    for (const std::uint32_t n : cours)
        if (t->Handle()->XiLire(n)) AjouterDureeAnnuelle(total);
    return total;
}

// ---- Establishments ----

std::vector<std::uint32_t> EtablissementsDuCours(std::uint32_t Cours, const TDomaine& Domaine) {
    std::vector<std::uint32_t> etablissements;
    TNetBase* base = BaseMaint();
    TNetRelationCoursRessource* relations = RelationsMaint();
    TNetClasse* classes = base != nullptr ? ClassesBaseCourante() : nullptr;
    if (relations == nullptr || classes == nullptr) return etablissements;
    std::vector<std::uint32_t> vues;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (!SeRencontrentMaint(r.DomaineRelation, Domaine)) return false;
        std::uint32_t classe = 0;
        if (r.GenreRessource == TypeGenreRessource::Classe) classe = r.Composante;
        if (r.GenreRessource == TypeGenreRessource::PartieDivision) classe = TPartieDeClasse::NumeroClasse(r.Composante);
        if (classe == 0 || std::find(vues.begin(), vues.end(), classe) != vues.end()) return false;
        vues.push_back(classe);
        etablissements.push_back(classes->EtablissementDeClasse(classe));
        return false;
    });
    std::sort(etablissements.begin(), etablissements.end());
    etablissements.erase(std::unique(etablissements.begin(), etablissements.end()), etablissements.end());
    return etablissements;
}

bool CoursDeLEtablissement(std::uint32_t Cours, std::uint32_t Etablissement) {
    const std::vector<std::uint32_t> liste = EtablissementsDuCours(Cours, MasqueDomaine);
    return std::find(liste.begin(), liste.end(), Etablissement) != liste.end();
}

bool CoursCourantDeLEtablissement(bool Filtrer, std::uint32_t Etablissement) {
    return !Filtrer || CoursDeLEtablissement(CoursCourantMaint(), Etablissement);
}

bool CoursCourantDeLEtablissementCourant(bool Filtrer) {
    return CoursDeLEtablissementCourant(CoursCourantMaint(), Filtrer);
}

bool CoursDeLEtablissementCourant(std::uint32_t Cours, bool Filtrer) {
    if (!Filtrer) return true;
    TNetEtablissement* etablissements = TableEtablissement();
    return etablissements != nullptr && CoursDeLEtablissement(Cours, etablissements->EtablissementCourant());
}

// ---- Children by teacher ----

IResultat SeparerFilsParProfesseur(const std::vector<std::uint32_t>& Liste) {
    TNetRelationCoursRessource* relations = RelationsMaint();
    if (relations == nullptr || TableDesCoursMaint() == nullptr) return {};
    TEmploiDuTemps& edt = EdtMaint();
    TGardeVerrouCompactage verrou(NumeroBaseCourante());
    const int slot = NumeroBaseCourante();
    std::vector<std::uint32_t> aSupprimer;
    for (const std::uint32_t pere : Liste) {
        TArticleCours p;
        if (!LireMaint(pere, p) || p.Parente != TypeParenteCours::CoursPere) continue;
        std::vector<std::uint32_t> professeurs;
        relations->ParcourirRelationsDeCours(pere, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            if (r.GenreRessource == TypeGenreRessource::Professeur && SeRencontrentMaint(r.DomaineRelation, p.DomainePotentiel))
                professeurs.push_back(r.Composante);
            return false;
        });
        std::sort(professeurs.begin(), professeurs.end());
        professeurs.erase(std::unique(professeurs.begin(), professeurs.end()), professeurs.end());
        const std::vector<std::uint32_t> fils = FilsMaint(pere);
        for (const std::uint32_t prof : professeurs) {
            // The places of the parent taken so far, per parity (0 weeks A, 1 weeks B).
            std::array<std::vector<bool>, 2> prises{std::vector<bool>(p.Duree, false), std::vector<bool>(p.Duree, false)};
            for (const std::uint32_t f : fils) {
                TArticleCours a;
                if (std::find(aSupprimer.begin(), aSupprimer.end(), f) != aSupprimer.end() || !LireMaint(f, a)) continue;
                const bool tient =
                    relations->ParcourirRelationsDeCours(f, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                        return r.GenreRessource == TypeGenreRessource::Professeur && r.Composante == prof &&
                               SeRencontrentMaint(r.DomaineRelation, p.DomainePotentiel);
                    });
                if (!tient) continue;
                const bool surA = a.Periode != TypePeriodeCours::SemaineB;
                const bool surB = a.Periode != TypePeriodeCours::SemaineA;
                const auto libre = [&](std::uint32_t x) {
                    return x < p.Duree && !(surA && prises[0][x]) && !(surB && prises[1][x]);
                };
                std::uint32_t debut = a.Place;
                while (debut < a.Place + a.Duree && !libre(debut))
                    ++debut;
                if (debut >= a.Place + a.Duree || debut >= p.Duree) {
                    if (a.StatutCours == TypeStatutCours::EnseignementNormal) aSupprimer.push_back(f);
                    continue;
                }
                std::uint32_t fin = debut;
                while (fin + 1 < a.Place + a.Duree && libre(fin + 1))
                    ++fin;
                for (std::uint32_t x = debut; x <= fin; ++x) {
                    if (surA) prises[0][x] = true;
                    if (surB) prises[1][x] = true;
                }
                if (debut != a.Place || fin - debut + 1 != a.Duree) {
                    a.Place = debut;
                    a.Duree = fin - debut + 1;
                    if (IResultat r = ModifierCoursAcces(AccesEmploiDuTempsDeBase(slot), f, a); EstEchec(r)) return r;
                }
            }
        }
    }
    for (const std::uint32_t f : aSupprimer)
        if (CoursExiste(f) && edt.SupprimerCours(f, 0) != 0)
            return std::make_shared<TErreur>(QStringLiteral("Le cours fils %1 n'a pu être supprimé").arg(f));
    return {};
}

// ---- Export to the sibling product ----

TServicesMaintenanceCours& ServicesMaintenanceCours() {
    static TServicesMaintenanceCours services;
    return services;
}

namespace {

// The weeks of the relations of that kind of the course meeting Semaines, each within Semaines; one
// entry per relation, with its resource.
std::vector<std::pair<std::uint32_t, std::uint64_t>>
SemainesDesRelationsMaint(std::uint32_t Cours, TypeGenreRessource Genre, std::uint64_t Semaines) {
    std::vector<std::pair<std::uint32_t, std::uint64_t>> resultat;
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr || relations->Handle() == nullptr) return resultat;
    TCardinalDynArray liste;
    ListeRelationsDuCoursParGenreSurDomaine(Cours, Genre, DomaineDeMot(Semaines), liste);
    for (const std::uint32_t n : liste) {
        TArticleRelationCoursRessource r{};
        if (relations->LireArticle(n, r))
            resultat.emplace_back(r.Composante, MotDomaine(r.DomaineRelation) & Semaines);
    }
    return resultat;
}

} // namespace

bool PeriodeSansLienProfesseurClasses(const TDomaine& Semaines) {
    TNetCours* t = TableDesCoursMaint();
    if (t == nullptr) return true;
    const std::uint32_t cours = t->Handle()->XiNumeroCourant();
    const std::uint64_t semaines =
        MotDomaine(Semaines) & MotDomaine(t->Courant().DomainePotentiel) & MotMasqueDomaine;
    if (semaines == 0) return true;
    const auto professeurs = SemainesDesRelationsMaint(cours, TypeGenreRessource::Professeur, semaines);
    if (professeurs.empty()) return true;
    std::uint64_t semainesProfesseur = 0;
    for (const auto& [professeur, mot] : professeurs) {
        if (professeur != professeurs.front().first) return true;
        semainesProfesseur |= mot;
    }
    for (const TypeGenreRessource genre : {TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision})
        for (const auto& relation : SemainesDesRelationsMaint(cours, genre, semaines))
            if ((relation.second & ~semainesProfesseur) != 0) return true;
    return false;
}

std::uint32_t DiagnosticExportTaliSen() {
    TNetCours* t = TableDesCoursMaint();
    if (t == nullptr || t->Handle()->XiNumeroCourant() == 0) return 0;
    const std::uint32_t numero = t->Handle()->XiNumeroCourant();
    const TArticleCours a = t->Courant();
    if (a.StatutCours != TypeStatutCours::EnseignementNormal) return 0;
    std::uint32_t raisons = 0;
    if (!EtatCoursPlace(a.Etat))
        raisons |= a.StatusExportTaliSen == 3 ? RaisonTaliSenNonPlaceNotation : RaisonTaliSenNonPlace;
    // The period walks move nothing but PERIODE; the course stays current throughout.
    const TExtremesRessourcesCours extremes = ExtremesRessourcesDuCoursCourant();
    const std::uint32_t maxClasses = extremes.MaxClassesEtParties;
    if (maxClasses == 0)
        raisons |= RaisonTaliSenSansClasse;
    else if (extremes.MinClassesEtParties == 0)
        raisons |= RaisonTaliSenPeriodeSansClasse;
    const std::uint32_t maxProfesseurs = extremes.MaxProfesseurs;
    const std::uint32_t minProfesseurs = maxProfesseurs == 0 ? 0 : extremes.MinProfesseurs;
    if (maxProfesseurs == 0)
        raisons |= RaisonTaliSenSansProfesseur;
    else if (minProfesseurs == 0)
        raisons |= RaisonTaliSenPeriodeSansProfesseur;
    const bool sansRepartition = a.ModeRepartitionReel == 0;
    if (sansRepartition && !a.CoEnseignement) {
        if (minProfesseurs > 1)
            raisons |= RaisonTaliSenProfesseursChaqueSemaine;
        else if (NombreMaximalParSemaineDeRessourcesDuCours(numero, TypeGenreRessource::Professeur,
                                                            a.DomainePotentiel) > 1)
            raisons |= RaisonTaliSenProfesseursCertainesSemaines;
    }
    if (const auto& verifier = ServicesMaintenanceCours().VerifierRessourcesCoursComplexe;
        verifier && !verifier(numero))
        raisons |= a.Parente == TypeParenteCours::CoursPere ? RaisonTaliSenRessourcesCoursPere
                                                            : RaisonTaliSenRessourcesCours;
    TNetBase* base = BaseMaint();
    if (base != nullptr) {
        const std::uint64_t annee = MotDomaine(DomaineAnneeScolaireDeBase(*base)) & MotMasqueDomaine;
        const std::uint64_t entiere = annee != 0 ? annee : MotMasqueDomaine;
        const bool anneeComplete = (MotDomaine(a.DomainePotentiel) & entiere) == entiere;
        if (PeriodesNonEntieresFamille(*base, numero, anneeComplete ? 0 : a.Calendrier))
            raisons |= RaisonTaliSenPeriodesNonEntieres;
    }
    if (sansRepartition &&
        (a.CoEnseignement || ProfesseursDuCoursCourantSurSemainesDisjointes(a.DomainePotentiel)) &&
        (maxClasses > 1 || extremes.MaxParties == 1) &&
        ParcourirPeriodesDuCoursCourant([](std::uint32_t, const TDomaine& semaines) {
            return PeriodeSansLienProfesseurClasses(semaines);
        }))
        raisons |= RaisonTaliSenLienProfesseurClasses;
    if (a.Parente == TypeParenteCours::CoursPere) raisons |= RaisonTaliSenCoursPere;
    if (a.CoEnseignement) raisons |= RaisonTaliSenCoEnseignement;
    return raisons;
}

std::uint32_t DiagnosticExportTaliSenDe(std::uint32_t Numero) {
    TNetCours* t = TableDesCoursMaint();
    if (t == nullptr || Numero == 0) return 0;
    XiGardeCourant garde(*t->Handle());
    if (!t->Handle()->XiLire(Numero)) return 0;
    return DiagnosticExportTaliSen();
}

TCompteursStatusExportTaliSen CompterStatusExportTaliSen() {
    TCompteursStatusExportTaliSen compteurs;
    TNetCours* t = TableDesCoursMaint();
    if (t == nullptr) return compteurs;
    const bool filtrer = PlusieursEtablissements();
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a{};
        if (!t->LireArticle(n, a) || a.StatutCours != TypeStatutCours::EnseignementNormal ||
            a.Parente == TypeParenteCours::CoursFils || a.StatusExportTaliSen > 3 ||
            !CoursDeLEtablissementCourant(n, filtrer))
            continue;
        ++compteurs.ParStatus[a.StatusExportTaliSen];
        ++compteurs.Total;
    }
    return compteurs;
}

bool ModaliteExportableSTS() {
    TNetBase* base = BaseMaint();
    TNetCours* t = TableDesCoursMaint();
    if (base == nullptr || t == nullptr || OrigineDeLaBase() != 2) return true;
    return t->Handle()->XiNumeroCourant() != 0 && ModaliteExportableVersSTS(*base, t->Courant().Modalite);
}

bool ModaliteExportableSTSDe(std::uint32_t Numero) {
    TNetCours* t = TableDesCoursMaint();
    if (t == nullptr) return ModaliteExportableSTS();
    XiGardeCourant garde(*t->Handle());
    if (!t->Handle()->XiLire(Numero)) return OrigineDeLaBase() != 2;
    return ModaliteExportableSTS();
}
