// The half-day side of the course constraints on a small school: the half-day and half-board tables of
// the course, the breaks, the lunch services, the half-day limits of teachers (free days and half-days,
// worked mornings and afternoons, shortened days), the spreading over weeks and fortnights, the
// regrouping of class parts, and day-to-day management's replacement rules. Each constraint is put in
// its group of a set of its own (with the preparation of group 0 where it reads it) and the course is
// evaluated over the year; the tables give the starts refused (with their kind) and the values added.
#include "../model/BaseCoursRessourcesTest.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesAbsences.h"
#include "engine/ContraintesDemiJournees.h"
#include "engine/ContraintesEtalement.h"
#include "engine/ContraintesPauses.h"
#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/WinRelationCours.h"
#include "model/ecole/WinClasse.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace cas_ContraintesDemiJourneesTest {

using namespace testcoursressources;

std::uint64_t SemainesImpaires() {
    std::uint64_t m = 0;
    for (int s = 1; s <= 52; s += 2)
        m |= std::uint64_t(1) << s;
    return m;
}

constexpr std::uint32_t FinMatinee = 4;
constexpr std::uint32_t DebutApresMidi = 6;

class ContraintesDemiJournees : public EcoleCoursRessources {
protected:
    TypeDimensionsGrille grille{};
    std::uint32_t ppj = 0, nbJours = 0;
    const std::uint64_t A = SemainesImpaires();
    const std::uint64_t B = MotMasqueDomaine & ~SemainesImpaires();

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.DomainesFrequences = {MasqueDomaine, DomaineDeMot(A), DomaineDeMot(B)};
        i.OptionsCalcul[1] = 8;
        i.DemiPension.FinMatinee = FinMatinee;
        i.DemiPension.DebutApresMidi = DebutApresMidi;
        for (auto& d : i.DemiJoursLibres)
            std::fill(std::begin(d), std::end(d), 0);
        grille = GrilleDeBase(0);
        ppj = grille.PlacesParJour;
        nbJours = grille.JoursParSemaine;
        ASSERT_GE(ppj, 10u);
        ASSERT_GE(nbJours, 4u);
        ASSERT_LE(nbJours, 7u);
    }
    void TearDown() override {
        DiagnosticsCourants().reset();
        EcoleCoursRessources::TearDown();
    }

    std::unique_ptr<TJeuDeContraintesCours> Jeu(bool quotidien = false) {
        return std::make_unique<TJeuDeContraintesCours>(std::make_unique<TContexteContraintesCours>(grille),
                                                        quotidien, 0);
    }
    // A course of Duree places at Place (NONPLACE: to place), every week.
    std::uint32_t Cours_(std::uint32_t duree, std::uint32_t place = NONPLACE(0),
                         TypeEtatCours etat = TypeEtatCours::APoser,
                         std::uint64_t semaines = MotMasqueDomaine,
                         TypePeriodeCours periode = TypePeriodeCours::SemaineAB) {
        const std::uint32_t n = CreerCours();
        TArticleCours a{};
        EXPECT_TRUE(Cours().LireArticle(n, a));
        a.Duree = duree;
        a.ChoixSemaine = 3;
        a.Place = place;
        a.Etat = etat;
        a.Periode = periode;
        a.DomaineCours = EtatCoursPlace(etat) ? DomaineDeMot(semaines) : TDomaine{};
        EXPECT_EQ(Cours().ModifierArticle(n, a), nullptr);
        return n;
    }
    std::uint32_t Pose(std::uint32_t duree, std::uint32_t jour, std::uint32_t place,
                       std::uint64_t semaines = MotMasqueDomaine,
                       TypePeriodeCours periode = TypePeriodeCours::SemaineAB) {
        return Cours_(duree, jour * ppj + place, TypeEtatCours::Pose, semaines, periode);
    }
    template <class F> void ModifierProfesseur(std::uint32_t prof, F&& f) {
        TNetProfesseur& t = *ProfesseursBaseCourante();
        TArticleProfesseur a{};
        ASSERT_TRUE(TProfesseur::LireArticle(t, prof, a));
        f(a);
        ASSERT_EQ(t.ModifierArticle(prof, a), nullptr);
    }
    template <class F> void ModifierClasse(std::uint32_t classe, F&& f) {
        TNetClasse& t = *ClassesBaseCourante();
        TArticleClasse a{};
        ASSERT_TRUE(TClasse::LireArticle(t, classe, a));
        f(a);
        ASSERT_EQ(t.ModifierArticle(classe, a), nullptr);
    }
    // The weeks on which the start place is refused for that kind.
    static std::uint64_t Refus(const TValeursPlaces& v, std::uint32_t p, TypeDiagnostic k) {
        std::uint64_t r = 0;
        for (int s = 1; s <= 52; ++s)
            if (!v.EstSemaineLibre(s, p) && (v.RaisonsSemaine(s, p) >> int(k) & 1) != 0)
                r |= std::uint64_t(1) << s;
        return r;
    }
    // The starts of the day refused on week 1 for that kind.
    std::vector<std::uint32_t> Debuts(const TValeursPlaces& v, std::uint32_t jour, TypeDiagnostic k,
                                      int semaine = 1) const {
        std::vector<std::uint32_t> r;
        for (std::uint32_t p = jour * ppj; p < (jour + 1) * ppj; ++p)
            if ((Refus(v, p, k) >> semaine & 1) != 0) r.push_back(p - jour * ppj);
        return r;
    }
    static std::vector<std::uint32_t> Plage(std::uint32_t de, std::uint32_t a) {
        std::vector<std::uint32_t> r;
        for (std::uint32_t x = de; x <= a; ++x)
            r.push_back(x);
        return r;
    }
};

// ---- Half-day information ----

TEST_F(ContraintesDemiJournees, LaPreparationRemplitLesDemiJourneesDesJoursEvalues) {
    const std::uint32_t cours = Cours_(2);
    Lier(cours, Prof, martin);
    auto jeu = Jeu();
    jeu->Ajouter(0, std::make_unique<TContrainteInitialisationInfosDJ>(0, DiagAucun));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, Semaines(1, 4), v, 0, false, 1));
    TContexteContraintesCours& c = jeu->ContexteCours();
    EXPECT_EQ(c.InfoDJ(2, 3).FinMatinee, FinMatinee);
    EXPECT_EQ(c.InfoDJ(2, 3).DebutApresMidi, DebutApresMidi);
    EXPECT_EQ(c.InfoDJ(2, 5).FinMatinee, 0u); // week 5 not evaluated
    // At one place, only its day.
    ASSERT_TRUE(jeu->EvaluerCoursSurPlace(cours, Semaines(1, 4), false, 0, v, 0, ppj + 2));
    EXPECT_EQ(c.InfoDJ(1, 3).FinMatinee, FinMatinee);
    EXPECT_EQ(c.InfoDJ(2, 3).FinMatinee, 0u);
}

// ---- Breaks ----

TEST_F(ContraintesDemiJournees, UnCoursDeClasseNeChevauchePasUneRecreation) {
    TypeInfosBase& i = InfosBaseDeSlot(0);
    i.InterClasse.Actif[0] = 1;
    i.InterClasse.Place[0] = 4;
    struct Cas {
        const char* nom;
        std::uint32_t duree;
        TypeGenreRessource genre;
        bool avecInterClasse;
        std::vector<std::uint32_t> refus;
    };
    const Cas cas[] = {
        {"trois places", 3, Cla, true, {2, 3}}, {"partie de classe", 2, Par, true, {3}},
        {"une place", 1, Cla, true, {}},        {"professeur", 3, Prof, true, {}},
        {"sans récréation", 3, Cla, false, {}},
    };
    for (const Cas& k : cas) {
        const std::uint32_t cours = Cours_(k.duree);
        TArticleCours a{};
        ASSERT_TRUE(Cours().LireArticle(cours, a));
        a.AvecInterClasse = k.avecInterClasse;
        ASSERT_EQ(Cours().ModifierArticle(cours, a), nullptr);
        Lier(cours, k.genre, k.genre == Cla ? classeA : k.genre == Par ? partieA1 : martin);
        auto jeu = Jeu();
        jeu->Ajouter(2, std::make_unique<TContrainteRecreation>(DiagnosticsDe({20}), DiagAucun));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1)) << k.nom;
        for (std::uint32_t j : {0u, 2u})
            EXPECT_EQ(Debuts(v, j, DiagRecreation), k.refus) << k.nom << " " << j;
        if (!k.refus.empty()) {
            EXPECT_EQ(Refus(v, k.refus.front(), DiagRecreation), MotMasqueDomaine) << k.nom;
        }
    }
}

// ---- Half-board ----

class DemiPension : public ContraintesDemiJournees {
protected:
    void SetUp() override {
        ContraintesDemiJournees::SetUp();
        TypeInfosBase& i = InfosBaseDeSlot(0);
        i.DemiPension.Active = 1;
        i.JoursDemiPension = {1, 1, 1, 1, 1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            TypeServiceDemiPension& s = i.DemiPension.Services[k];
            s.Actif = k < 2 ? 1 : 0;
            s.Debut = FinMatinee + std::uint32_t(k);
            s.Fin = s.Debut + 1;
            s.MaxClasses = 0;
            std::fill(std::begin(s.OccupationService), std::end(s.OccupationService), 0);
        }
        ModifierClasse(classeA, [](TArticleClasse& a) { a.JoursConcernesDemiPension = 0x7F; });
        ModifierProfesseur(martin, [](TArticleProfesseur& a) { a.JoursConcernesDemiPension = 0x7F; });
    }
    std::unique_ptr<TJeuDeContraintesCours> JeuDemiPension() {
        auto jeu = Jeu();
        jeu->Ajouter(0, std::make_unique<TContrainteInitialisationInfosDP>(0, false));
        jeu->Ajouter(3,
                     std::make_unique<TContrainteDeDemiPension>(DiagnosticsDe({40, 41}), TypeDiagnostic(40)));
        return jeu;
    }
};

TEST_F(DemiPension, UnServiceLibreResteAuxRessourcesDemiPensionnaires) {
    struct Cas {
        const char* nom;
        TypeGenreRessource genre;
        std::uint32_t duree;
        int autre;                     // -1: none; else the place in day 0 of another course of the resource
        std::vector<std::uint32_t> j0; // starts of day 0 refused with kind 40
        std::vector<std::uint32_t> j1; // of day 1
    };
    const Cas cas[] = {
        {"classe, deux places sur les deux services", Cla, 2, -1, {4}, {4}},
        {"classe, une place", Cla, 1, -1, {}, {}},
        {"l'autre cours prend le service 1", Cla, 1, 5, {4}, {}},
        {"professeur, l'autre cours prend le service 0", Prof, 1, 4, {5}, {}},
    };
    for (const Cas& k : cas) {
        const std::uint32_t ressource = k.genre == Cla ? classeA : martin;
        std::uint32_t autre = 0;
        if (k.autre >= 0) {
            autre = Pose(1, 0, std::uint32_t(k.autre));
            Lier(autre, k.genre, ressource);
        }
        const std::uint32_t cours = Cours_(k.duree);
        Lier(cours, k.genre, ressource);
        auto jeu = JeuDemiPension();
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1)) << k.nom;
        EXPECT_EQ(Debuts(v, 0, DiagDemiPensionPasDeService), k.j0) << k.nom;
        EXPECT_EQ(Debuts(v, 1, DiagDemiPensionPasDeService), k.j1) << k.nom;
        if (k.autre >= 0) {
            // The service the other course takes is no longer accessible that day.
            const std::uint32_t pris = 1u << (std::uint32_t(k.autre) - FinMatinee);
            EXPECT_EQ(jeu->ContexteCours().InfoDP(0, 1).ServicesAccessibles & pris, 0u) << k.nom;
            EXPECT_EQ(jeu->ContexteCours().InfoDP(1, 1).ServicesAccessibles & pris, pris) << k.nom;
            TArticleCours a{};
            ASSERT_TRUE(Cours().LireArticle(autre, a));
            a.Etat = TypeEtatCours::APoser;
            a.DomaineCours = {};
            ASSERT_EQ(Cours().ModifierArticle(autre, a), nullptr);
        }
    }
}

TEST_F(DemiPension, DesServicesPleinsRefusentLaFenetreDuMidi) {
    TypeInfosBase& i = InfosBaseDeSlot(0);
    i.DemiPension.RepartitionServices = 1;
    // Tuesday (day 1) of week 3: both services already hold their one class.
    for (int k = 0; k < 2; ++k) {
        i.DemiPension.Services[k].MaxClasses = 1;
        i.DemiPension.Services[k].OccupationService[2 * 7 + 1] = 1;
    }
    const std::uint32_t cours = Cours_(1);
    Lier(cours, Cla, classeA);
    auto jeu = JeuDemiPension();
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
    const std::uint64_t s3 = std::uint64_t(1) << 3;
    EXPECT_EQ(jeu->ContexteCours().InfoDP(1, 3).ServicesPossibles, 0u);
    EXPECT_EQ(jeu->ContexteCours().InfoDP(1, 4).ServicesPossibles, 3u);
    for (const std::uint32_t x : {FinMatinee, DebutApresMidi - 1})
        EXPECT_EQ(Refus(v, ppj + x, DiagDemiPensionMaximaDepasses), s3) << x;
    EXPECT_EQ(Refus(v, ppj + FinMatinee - 1, DiagDemiPensionMaximaDepasses), 0u);
    EXPECT_EQ(Refus(v, FinMatinee, DiagDemiPensionMaximaDepasses), 0u);
    // Ignored, the kind refuses nothing.
    TValeursPlaces w(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, w, DiagnosticsDe({41}), false, 1));
    EXPECT_EQ(Refus(w, ppj + FinMatinee, DiagDemiPensionMaximaDepasses), 0u);
}

TEST_F(DemiPension, UneClasseEstAttireeVersLesServicesLesMoinsCharges) {
    TypeInfosBase& i = InfosBaseDeSlot(0);
    i.EquilibrerServicesDemiPension = true;
    // Service 1 is the busier one everywhere: service 0 is the least loaded.
    std::fill(std::begin(i.DemiPension.Services[1].OccupationService),
              std::end(i.DemiPension.Services[1].OccupationService), 5);
    const std::uint32_t cours = Cours_(1);
    Lier(cours, Cla, classeA);
    auto jeu = JeuDemiPension();
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
    EXPECT_EQ(jeu->ContexteCours().InfoDP(0, 1).ServicesMoinsCharges, 1u);
    EXPECT_EQ(jeu->ContexteCours().InfoDP(0, 1).ServicesPossibles, 3u);
    EXPECT_EQ(v.Valeur(1, FinMatinee + 1), 10); // leaves service 0 free
    EXPECT_EQ(v.Valeur(1, FinMatinee), 0);      // takes it
    EXPECT_EQ(v.Valeur(1, 0), 0);
    // The midday window and the cut of each start are left for the half-day constraints.
    const TypeInfoDJ& dj = jeu->ContexteCours().InfoDJ(0, 1);
    EXPECT_EQ(dj.FinMatinee, FinMatinee);
    EXPECT_EQ(dj.DebutApresMidi, FinMatinee + 2);
    ASSERT_EQ(dj.DecoupagesMidi.size(), std::size_t(ppj));
    EXPECT_EQ(dj.FenetresMidi[FinMatinee], (TypeFenetreMidi{FinMatinee + 1, FinMatinee + 2}));
    EXPECT_EQ(dj.DecoupagesMidi[0].Matin, 1u);
    EXPECT_EQ(dj.DecoupagesMidi[ppj - 1].ApresMidi, 1u);
    // Lunch at the service a midday start leaves: before it the morning, after it the afternoon.
    EXPECT_EQ(dj.DecoupagesMidi[FinMatinee].Matin, 1u);
    EXPECT_EQ(dj.DecoupagesMidi[FinMatinee + 1].ApresMidi, 1u);
    EXPECT_EQ(dj.DecoupagesMidi[FinMatinee + 1].Matin, 0u);
}

TEST_F(DemiPension, LesClassesDuCoursQuittentLeServiceOuEllesMangent) {
    TypeInfosBase& i = InfosBaseDeSlot(0);
    i.EquilibrerServicesDemiPension = true;
    for (int k = 0; k < 2; ++k)
        std::fill(std::begin(i.DemiPension.Services[k].OccupationService),
                  std::end(i.DemiPension.Services[k].OccupationService), 3);
    // On Mondays 6A has a course over service 1: it eats at service 0, which is counted without it.
    const std::uint32_t autre = Pose(1, 0, FinMatinee + 1);
    Lier(autre, Cla, classeA);
    const std::uint32_t cours = Cours_(1);
    Lier(cours, Par, partieA1);
    Lier(cours, Par, partieA2);
    auto jeu = Jeu();
    auto dp = std::make_unique<TContrainteInitialisationInfosDP>(0, false);
    TContrainteInitialisationInfosDP* infos = dp.get();
    jeu->Ajouter(0, std::move(dp));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
    // The class met through its two parts is taken out once.
    EXPECT_EQ(infos->Comptes[0][0][0], 2);
    EXPECT_EQ(infos->Comptes[1][0][0], 3);
    EXPECT_EQ(infos->Comptes[0][0][1], 3);
    EXPECT_EQ(jeu->ContexteCours().InfoDP(0, 1).ServicesMoinsCharges, 1u);
    EXPECT_EQ(jeu->ContexteCours().InfoDP(1, 1).ServicesMoinsCharges, 3u);
}

TEST_F(DemiPension, UnCoursComplexeEstDecoupeASesTrous) {
    // A parent of 4 places whose sessions take its first and last place.
    const std::uint32_t pere =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursPere);
    TArticleCours a{};
    ASSERT_TRUE(Cours().LireArticle(pere, a));
    a.Duree = 4;
    a.Place = NONPLACE(0);
    a.Periode = TypePeriodeCours::SemaineAB;
    ASSERT_EQ(Cours().ModifierArticle(pere, a), nullptr);
    Lier(pere, Prof, martin);
    for (const std::uint32_t offset : {0u, 3u}) {
        const std::uint32_t seance =
            CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
        ASSERT_TRUE(CreerRelationCours(pere, seance));
        ASSERT_TRUE(Cours().LireArticle(seance, a));
        a.Duree = 1;
        a.Place = offset;
        a.Periode = TypePeriodeCours::SemaineAB;
        ASSERT_EQ(Cours().ModifierArticle(seance, a), nullptr);
        Lier(seance, Prof, martin);
    }
    auto jeu = JeuDemiPension();
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(pere, MasqueDomaine, v, 0, false, 1));
    const TypeInfoDJ& dj = jeu->ContexteCours().InfoDJ(0, 1);
    ASSERT_EQ(dj.DecoupagesMidi.size(), std::size_t(ppj - 3));
    // Started at 2 the sessions take places 2 and 5: lunch at service 0, the hole over it.
    EXPECT_EQ(dj.FenetresMidi[2], (TypeFenetreMidi{FinMatinee, FinMatinee + 1}));
    TypeDecoupageMidi attendu{};
    attendu.Matin = 2;
    attendu.MatinOccupe = 1;
    attendu.MidiApresMidi = 1;
    attendu.ApresMidi = 1;
    attendu.ApresMidiOccupe = 1;
    attendu.Longueur = 4;
    attendu.Occupe = 2;
    EXPECT_EQ(dj.DecoupagesMidi[2], attendu);
    // Its sessions leave service 0 free at start 2: no start of the span is refused for lack of one.
    EXPECT_EQ(Refus(v, 2, DiagDemiPensionPasDeService), 0u);
}

// ---- Half-day limits ----

TEST_F(ContraintesDemiJournees, UnJourLibreGaranti) {
    ModifierProfesseur(martin, [](TArticleProfesseur& a) { a.JoursLibresGarantis = 1; });
    struct Cas {
        const char* nom;
        std::vector<std::uint32_t> joursAvecCours;
        int fermeUnJour;          // -1: none; else the establishment does not work that day
        std::uint32_t jourRefuse; // nbJours: none
    };
    std::vector<std::uint32_t> saufDernier;
    for (std::uint32_t j = 0; j + 1 < nbJours; ++j)
        saufDernier.push_back(j);
    const Cas cas[] = {
        {"deux jours libres", {0, 1}, -1, nbJours},
        {"un seul jour libre", saufDernier, -1, nbJours - 1},
        {"un jour fermé donne le jour libre", saufDernier, 1, nbJours},
    };
    for (const Cas& k : cas) {
        TypeInfosBase& i = InfosBaseDeSlot(0);
        for (auto& d : i.DemiJoursLibres)
            std::fill(std::begin(d), std::end(d), 0);
        if (k.fermeUnJour >= 0) {
            i.DemiJoursLibres[0][k.fermeUnJour] = 1;
            i.DemiJoursLibres[1][k.fermeUnJour] = 1;
        }
        std::vector<std::uint32_t> autres;
        for (const std::uint32_t j : k.joursAvecCours) {
            if (int(j) == k.fermeUnJour) continue;
            autres.push_back(Pose(1, j, 1));
            Lier(autres.back(), Prof, martin);
        }
        const std::uint32_t cours = Cours_(1);
        Lier(cours, Prof, martin);
        auto jeu = Jeu();
        jeu->Ajouter(
            3, std::make_unique<TContraintePlagesHorairesGaranties>(DiagnosticsDe({12}), TypeDiagnostic(12)));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1)) << k.nom;
        for (std::uint32_t j = 0; j < nbJours; ++j)
            EXPECT_EQ(Debuts(v, j, DiagPlageHoraireGarantie),
                      j == k.jourRefuse ? Plage(0, ppj - 1) : std::vector<std::uint32_t>{})
                << k.nom << " " << j;
        for (const std::uint32_t a : autres) {
            TArticleCours o{};
            ASSERT_TRUE(Cours().LireArticle(a, o));
            o.Etat = TypeEtatCours::APoser;
            o.DomaineCours = {};
            ASSERT_EQ(Cours().ModifierArticle(a, o), nullptr);
        }
    }
}

TEST_F(ContraintesDemiJournees, LesDemiJourneesTravailleesSontLimitees) {
    struct Cas {
        const char* nom;
        std::uint32_t maxMatins;
        bool demiJournee;
        std::uint32_t duree;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> autres; // (day, place) of 1-place courses
        std::uint32_t jour;
        std::vector<std::uint32_t> refus;
    };
    const Cas cas[] = {
        {"deux matins au plus, déjà deux", 2, false, 1, {{0, 0}, {1, 0}}, 2, Plage(0, FinMatinee - 1)},
        {"deux matins au plus, un seul", 2, false, 1, {{0, 0}}, 2, {}},
        {"un jour déjà plein n'est pas examiné", 1, false, 1, {{0, 0}, {0, 8}}, 0, {}},
        {"par demi-journées: l'après-midi d'un jour déjà commencé le matin",
         8,
         true,
         1,
         {{0, 0}},
         0,
         Plage(DebutApresMidi, 9)},
        {"par demi-journées: un cours sur les deux demi-journées d'un jour libre",
         8,
         true,
         4,
         {},
         1,
         Plage(DebutApresMidi - 3, FinMatinee - 1)},
    };
    for (const Cas& k : cas) {
        ModifierProfesseur(martin, [&k](TArticleProfesseur& a) {
            a.MaxMatinsTravailles = k.maxMatins;
            a.TravailEnDemiJournee = k.demiJournee;
        });
        std::vector<std::uint32_t> autres;
        for (const auto& [jour, place] : k.autres) {
            autres.push_back(Pose(1, jour, place));
            Lier(autres.back(), Prof, martin);
        }
        const std::uint32_t cours = Cours_(k.duree);
        Lier(cours, Prof, martin);
        auto jeu = Jeu();
        jeu->Ajouter(3, std::make_unique<TContrainteMaxDemiJourneesTravaillees>(DiagnosticsDe({13}),
                                                                                TypeDiagnostic(13)));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1)) << k.nom;
        std::vector<std::uint32_t> refus;
        for (const std::uint32_t x : Debuts(v, k.jour, DiagDemiJourneeTravaillee))
            if (x < 10) refus.push_back(x);
        EXPECT_EQ(refus, k.refus) << k.nom;
        for (const std::uint32_t a : autres) {
            TArticleCours o{};
            ASSERT_TRUE(Cours().LireArticle(a, o));
            o.Etat = TypeEtatCours::APoser;
            o.DomaineCours = {};
            ASSERT_EQ(Cours().ModifierArticle(a, o), nullptr);
        }
    }
}

TEST_F(ContraintesDemiJournees, UneClasseNEstLimiteeQueSiLaFonctionnaliteLeDemande) {
    ModifierClasse(classeA, [](TArticleClasse& a) { a.MaxMatinsTravailles = 1; });
    const std::uint32_t autre = Pose(1, 0, 0);
    Lier(autre, Cla, classeA);
    const std::uint32_t cours = Cours_(1);
    Lier(cours, Par, partieA1);
    for (const bool actif : {false, true}) {
        DJTPourClasse() = [actif] { return actif; };
        auto jeu = Jeu();
        jeu->Ajouter(3, std::make_unique<TContrainteMaxDemiJourneesTravaillees>(DiagnosticsDe({13}),
                                                                                TypeDiagnostic(13)));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
        EXPECT_EQ(Debuts(v, 1, DiagDemiJourneeTravaillee),
                  actif ? Plage(0, FinMatinee - 1) : std::vector<std::uint32_t>{})
            << actif;
    }
    DJTPourClasse() = {};
}

TEST_F(ContraintesDemiJournees, DesJoursQuiCommencentTardSontGarantis) {
    struct Cas {
        const char* nom;
        std::uint32_t heures;                  // places of the late start
        std::uint32_t joursTot;                // days already starting early (from day 0)
        std::vector<std::uint32_t> refusLibre; // starts refused on the last day
    };
    const Cas cas[] = {
        {"les jours restants doivent commencer tard", 2, nbJours - 2, {0, 1}},
        {"il reste de la marge", 2, nbJours - 3, {}},
        {"sans heures, pas de garantie", 0, nbJours - 2, {}},
    };
    for (const Cas& k : cas) {
        ModifierProfesseur(martin, [&k](TArticleProfesseur& a) {
            a.JoursEcourtesMatin = 2;
            a.HeuresEcourteesMatin = k.heures;
        });
        std::vector<std::uint32_t> autres;
        for (std::uint32_t j = 0; j < k.joursTot; ++j) {
            autres.push_back(Pose(1, j, 0));
            Lier(autres.back(), Prof, martin);
        }
        const std::uint32_t cours = Cours_(1);
        Lier(cours, Prof, martin);
        auto jeu = Jeu();
        jeu->Ajouter(
            3, std::make_unique<TContrainteJoursEcourtesGarantis>(DiagnosticsDe({54}), TypeDiagnostic(54)));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1)) << k.nom;
        EXPECT_EQ(Debuts(v, nbJours - 1, DiagJoursEcourtesGarantis), k.refusLibre) << k.nom;
        // A day that already starts early refuses nothing on that account.
        EXPECT_TRUE(Debuts(v, 0, DiagJoursEcourtesGarantis).empty()) << k.nom;
        for (const std::uint32_t a : autres) {
            TArticleCours o{};
            ASSERT_TRUE(Cours().LireArticle(a, o));
            o.Etat = TypeEtatCours::APoser;
            o.DomaineCours = {};
            ASSERT_EQ(Cours().ModifierArticle(a, o), nullptr);
        }
    }
}

// Per-place values that note, at each refusal, the state byte 0 of the handle the refusal is put down
// to: 0 says the state may be judged by its rule's relaxation, 1 that it is a plain refusal.
class TValeursEtatsRefus : public TValeursPlaces {
public:
    using TValeursPlaces::TValeursPlaces;
    void MarquerDomaine(const TDomaine& Domaine, std::uint32_t Place, int Raison,
                        TDomaine& Marques) override {
        if (Violable != nullptr) Etats[Raison].insert(Violable->Etat[0]);
        TValeursPlaces::MarquerDomaine(Domaine, Place, Raison, Marques);
    }
    TViolable* Violable = nullptr;
    std::map<int, std::set<std::uint8_t>> Etats;
};

TEST_F(ContraintesDemiJournees, LesTroisLimitesDeDemiJourneesRefusentAvecUnEtatAssouplissable) {
    struct TGardeAttache {
        TGardeAttache() {
            ServicesContraintesCours().AttacherViolable = [](TValeursPlaces& v, TViolable* violable) {
                if (auto* e = dynamic_cast<TValeursEtatsRefus*>(&v)) e->Violable = violable;
            };
        }
        ~TGardeAttache() { ServicesContraintesCours().AttacherViolable = {}; }
    } garde;
    struct Cas {
        const char* nom;
        TypeDiagnostic genre;
        std::function<void(TArticleProfesseur&)> limite;
        std::function<std::unique_ptr<TContrainte>()> contrainte;
    };
    const Cas cas[] = {
        {"jours libres garantis", DiagPlageHoraireGarantie,
         [](TArticleProfesseur& a) { a.JoursLibresGarantis = std::uint32_t(1); },
         [] {
             return std::make_unique<TContraintePlagesHorairesGaranties>(DiagnosticsDe({12}),
                                                                         TypeDiagnostic(12));
         }},
        {"matins travaillés", DiagDemiJourneeTravaillee,
         [](TArticleProfesseur& a) { a.MaxMatinsTravailles = 1; },
         [] {
             return std::make_unique<TContrainteMaxDemiJourneesTravaillees>(DiagnosticsDe({13}),
                                                                            TypeDiagnostic(13));
         }},
        {"jours qui commencent tard", DiagJoursEcourtesGarantis,
         [this](TArticleProfesseur& a) {
             a.JoursEcourtesMatin = nbJours - 1;
             a.HeuresEcourteesMatin = 2;
         },
         [] {
             return std::make_unique<TContrainteJoursEcourtesGarantis>(DiagnosticsDe({54}),
                                                                       TypeDiagnostic(54));
         }},
    };
    for (const Cas& k : cas) {
        ModifierProfesseur(martin, [&k](TArticleProfesseur& a) {
            a.JoursLibresGarantis = 0;
            a.MaxMatinsTravailles = 8;
            a.JoursEcourtesMatin = 0;
            a.HeuresEcourteesMatin = 0;
            k.limite(a);
        });
        // The teacher already works early in the morning of every day but the last.
        std::vector<std::uint32_t> autres;
        for (std::uint32_t j = 0; j + 1 < nbJours; ++j) {
            autres.push_back(Pose(1, j, 0));
            Lier(autres.back(), Prof, martin);
        }
        const std::uint32_t cours = Cours_(1);
        Lier(cours, Prof, martin);
        auto jeu = Jeu();
        jeu->Ajouter(3, k.contrainte());
        TValeursEtatsRefus v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1)) << k.nom;
        ASSERT_FALSE(Debuts(v, nbJours - 1, k.genre).empty()) << k.nom;
        EXPECT_EQ(v.Etats[int(k.genre)], std::set<std::uint8_t>{0}) << k.nom;
        for (const std::uint32_t a : autres) {
            TArticleCours o{};
            ASSERT_TRUE(Cours().LireArticle(a, o));
            o.Etat = TypeEtatCours::APoser;
            o.DomaineCours = {};
            ASSERT_EQ(Cours().ModifierArticle(a, o), nullptr);
        }
    }
}

// ---- Spreading ----

TEST_F(ContraintesDemiJournees, LaChargeHebdomadaireDesClassesSEtaleSurLesSemaines) {
    // Class 6A has 2 places of course on weeks 1 to 26 only.
    const std::uint32_t autre = Pose(2, 0, 0, MotDomaine(Semaines(1, 26)));
    Lier(autre, Cla, classeA);
    std::array<std::int32_t, 52> charges{};
    ChargeHebdomadaireRessource(Cla, classeA, charges);
    EXPECT_EQ(charges[0], 2);
    EXPECT_EQ(charges[30], 0);
    const std::uint32_t cours = Cours_(1);
    Lier(cours, Par, partieA1);
    auto jeu = Jeu();
    jeu->Ajouter(2, std::make_unique<TContrainteRepartitionSemaine>(DiagnosticsDe({0}), DiagAucun));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 0));
    const std::int32_t attendu =
        2 * 2 / std::int32_t(std::max<std::uint32_t>(InfosGrille().PlacesParSequence, 1));
    for (const std::uint32_t p : {0u, ppj + 3})
        EXPECT_EQ(v.Valeur(30, p), attendu) << p;
    EXPECT_EQ(v.Valeur(1, 0), 0);
    // Only resource evaluations spread the load.
    TValeursPlaces w(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, w, 0, false, 1));
    EXPECT_EQ(w.Valeur(30, 0), 0);
}

TEST_F(ContraintesDemiJournees, UnePartieEstAttireeVersLesCoursDesAutresParties) {
    const std::uint32_t autre = Pose(2, 1, 3);
    Lier(autre, Par, partieA2);
    const std::uint32_t cours = Cours_(1);
    Lier(cours, Par, partieA1);
    auto jeu = Jeu();
    jeu->Ajouter(2, std::make_unique<TContrainteRegroupementCoursDePartie>(DiagnosticsDe({0}), DiagAucun));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 0));
    EXPECT_EQ(v.Valeur(1, ppj + 3), 4);
    EXPECT_EQ(v.Valeur(1, ppj + 4), 4);
    EXPECT_EQ(v.Valeur(1, ppj + 5), 0);
    EXPECT_EQ(v.Valeur(1, ppj + 2), 0);
    // A part with no other part of its class gets nothing.
    const std::uint32_t seule = testecole::CreerPartieDeClasseEleves(0, QStringLiteral("6B-1"), classeB);
    const std::uint32_t autreCours = Cours_(1);
    Lier(autreCours, Par, seule);
    TValeursPlaces w(grille);
    ASSERT_TRUE(jeu->EvaluerCours(autreCours, MasqueDomaine, w, 0, false, 0));
    EXPECT_EQ(w.Valeur(1, ppj + 3), 0);
}

TEST_F(ContraintesDemiJournees, LesQuinzainesDUneMatiereAlternent) {
    InfosBaseDeSlot(0).EtalerCours = true;
    struct Cas {
        const char* nom;
        std::uint32_t chargeA, chargeB;
        TypePeriodeCours periode;
        std::uint64_t refus;
    };
    const Cas cas[] = {
        {"première quinzaine, la seconde plus chargée", 2, 4, TypePeriodeCours::SemaineA, B},
        {"charges égales", 2, 2, TypePeriodeCours::SemaineA, 0},
        {"seconde quinzaine dans la même situation", 2, 4, TypePeriodeCours::SemaineB, 0},
        {"seconde quinzaine, la première plus chargée", 4, 2, TypePeriodeCours::SemaineB, A},
    };
    for (const Cas& k : cas) {
        const std::uint32_t a = Pose(k.chargeA, 2, 0, A, TypePeriodeCours::SemaineA);
        const std::uint32_t b = Pose(k.chargeB, 3, 0, B, TypePeriodeCours::SemaineB);
        Lier(a, Cla, classeA);
        Lier(b, Cla, classeA);
        const std::uint32_t cours =
            Cours_(1, NONPLACE(0), TypeEtatCours::APoser, MotMasqueDomaine, k.periode);
        Lier(cours, Cla, classeA);
        auto jeu = Jeu();
        jeu->Ajouter(
            3, std::make_unique<TContrainteRepartitionQuinzaineMemeMatiere>(DiagnosticsDe({3}), DiagAucun));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1)) << k.nom;
        for (const std::uint32_t p : {0u, 2 * ppj + 5})
            EXPECT_EQ(Refus(v, p, DiagRepartitionQuinzaine), k.refus) << k.nom << " " << p;
        for (const std::uint32_t n : {a, b}) {
            TArticleCours o{};
            ASSERT_TRUE(Cours().LireArticle(n, o));
            o.Etat = TypeEtatCours::APoser;
            o.DomaineCours = {};
            ASSERT_EQ(Cours().ModifierArticle(n, o), nullptr);
        }
    }
}

// ---- Replacements ----

TEST_F(ContraintesDemiJournees, UnRemplacantSansDisponibiliteDePrioriteNeRemplacePas) {
    const std::uint32_t cours = Cours_(1);
    Lier(cours, Prof, martin);
    TArticleDisponibilite d{0,
                            TypeGenreArticleDispo::GA_Professeur,
                            martin,
                            0,
                            3,
                            TypeGenreDisponibilite::GD_PrioriteRemplacement1,
                            MasqueDomaine};
    std::uint32_t n = 0;
    ASSERT_FALSE(DisponibilitesBaseCourante()->CreerArticle(d, n));
    struct Cas {
        TypeDiagnostics ignores;
        std::vector<std::uint32_t> refus59, refus60;
    };
    for (const Cas& k :
         {Cas{0, Plage(4, ppj - 1), Plage(0, ppj - 1)}, Cas{DiagnosticsDe({59}), {}, Plage(0, ppj - 1)},
          Cas{DiagnosticsDe({59, 60}), {}, {}}}) {
        auto jeu = Jeu(true);
        jeu->Ajouter(
            2, std::make_unique<TContraintePrioriteRemplacementProf>(DiagnosticsDe({59, 60}), DiagAucun));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, k.ignores, false, 1));
        EXPECT_EQ(Debuts(v, 0, DiagRemplacementHorsPriorite1), k.refus59) << k.ignores;
        EXPECT_EQ(Debuts(v, 0, DiagRemplacementHorsPriorite2), k.refus60) << k.ignores;
        EXPECT_EQ(Debuts(v, 1, DiagRemplacementHorsPriorite1).size(), k.refus59.empty() ? 0u : ppj)
            << k.ignores;
    }
}

TEST_F(ContraintesDemiJournees, UnRemplacementTombeDansUnTrouDeLaJournee) {
    // Day 1: a course ending before place 3 and one starting at place 7.
    const std::uint32_t avant = Pose(2, 1, 1);
    const std::uint32_t apres = Pose(1, 1, 7);
    Lier(avant, Prof, martin);
    Lier(apres, Prof, martin);
    const std::uint32_t cours = Cours_(2);
    Lier(cours, Prof, martin);
    const std::uint32_t pph = std::max<std::uint32_t>(InfosGrille().PlacesParSequence, 1);
    for (const bool ignore : {false, true}) {
        auto jeu = Jeu(true);
        jeu->Ajouter(3, std::make_unique<TContrainteRemplacementDansTrou>(DiagnosticsDe({56}), DiagAucun));
        TValeursPlaces v(grille);
        ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, ignore ? DiagnosticsDe({56}) : 0, false, 1));
        // Starts 3 to 5 see a gap of 7 - 3 = 4 places: accepted when the course and an hour fill it;
        // before 3 no course ends, from 6 on no course begins after the course would end.
        const bool tropLong = 4 > 2 + pph;
        std::vector<std::uint32_t> attendu = Plage(0, 2);
        if (tropLong)
            for (std::uint32_t x = 3; x <= 5; ++x)
                attendu.push_back(x);
        for (std::uint32_t x = 6; x < ppj; ++x)
            attendu.push_back(x);
        if (ignore) {
            // Its only kind ignored, the constraint stands aside for the evaluation.
            EXPECT_TRUE(Debuts(v, 1, DiagRemplacementHorsTrou).empty());
            EXPECT_EQ(v.Valeur(1, ppj + 8), 0);
        } else {
            std::vector<std::uint32_t> refus = Debuts(v, 1, DiagRemplacementHorsTrou);
            EXPECT_EQ(refus, attendu);
            // A day without any course of the teacher is outside every gap.
            EXPECT_EQ(Debuts(v, 0, DiagRemplacementHorsTrou), Plage(0, ppj - 1));
        }
    }
}

TEST_F(ContraintesDemiJournees, UnRemplacantDoitDejaEtrePresent) {
    // Monday afternoon only, on weeks 1 to 10.
    const std::uint32_t autre = Pose(1, 0, DebutApresMidi + 1, MotDomaine(Semaines(1, 10)));
    Lier(autre, Prof, martin);
    const std::uint32_t cours = Cours_(1);
    Lier(cours, Prof, martin);
    auto jeu = Jeu(true);
    jeu->Ajouter(3,
                 std::make_unique<TContrainteRemplacementOuDejaPresent>(DiagnosticsDe({57, 58}), DiagAucun));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
    EXPECT_EQ(Debuts(v, 1, DiagRemplacementHorsJourneePresence), Plage(0, ppj - 1));
    EXPECT_TRUE(Debuts(v, 0, DiagRemplacementHorsJourneePresence).empty());
    EXPECT_EQ(Debuts(v, 0, DiagRemplacementHorsDemiJourneePresence), Plage(0, DebutApresMidi - 1));
    // A week without any of his courses, he is present on no day.
    EXPECT_EQ(Refus(v, DebutApresMidi + 1, DiagRemplacementHorsJourneePresence),
              MotDomaine(Semaines(11, 52)));
}

TEST_F(ContraintesDemiJournees, LesAbsencesDUneRessourceRefusentSesPlaces) {
    TNetAbsence& absences = *TableAbsence(Base());
    const std::uint32_t motif = TableMotifAbsence(Base())->Handle()->XiListerNumeros(0).front();
    const auto absence = [&](std::uint32_t ressource, TypeGenreRessource genre, int s1, std::uint32_t p1,
                             int s2, std::uint32_t p2) {
        TArticleAbsence a;
        ViderAbsence(a);
        a.Genre = genre;
        a.Ressource = ressource;
        a.Motif = motif;
        a.PlaceDebut = std::uint32_t(PlaceAbsolueCoursSemaine(s1, p1));
        a.PlaceFin = std::uint32_t(PlaceAbsolueCoursSemaine(s2, p2));
        auto o = absences.Ordres().CreerSurModele(a, ModeFaire);
        ASSERT_EQ(o->Executer(), nullptr);
    };
    // Week 3, day 1 places 2 to 4; week 5 from day 2 place 3 to week 7 day 0 place 1 (of the class).
    absence(martin, Prof, 3, ppj + 2, 3, ppj + 4);
    absence(classeA, Cla, 5, 2 * ppj + 3, 7, 1);
    const std::uint32_t cours = Cours_(2);
    Lier(cours, Prof, martin);
    Lier(cours, Par, partieA1);
    auto jeu = Jeu(true);
    jeu->Ajouter(2, std::make_unique<TContrainteAbsenceRessource>(DiagnosticsDe({55}), DiagAucun));
    TValeursPlaces v(grille);
    ASSERT_TRUE(jeu->EvaluerCours(cours, MasqueDomaine, v, 0, false, 1));
    const auto semaine = [](int s) { return std::uint64_t(1) << s; };
    EXPECT_EQ(Debuts(v, 1, DiagAbsenceRessource, 3), Plage(1, 4));
    EXPECT_TRUE(Debuts(v, 1, DiagAbsenceRessource, 4).empty());
    // The class part's class is absent from week 5 to week 7.
    EXPECT_EQ(Debuts(v, 2, DiagAbsenceRessource, 5), Plage(2, ppj - 1));
    EXPECT_EQ(Refus(v, 0, DiagAbsenceRessource), semaine(6) | semaine(7));
    EXPECT_EQ(Refus(v, 2, DiagAbsenceRessource), semaine(6));
    EXPECT_EQ(Debuts(v, 0, DiagAbsenceRessource, 7), Plage(0, 1));
}

TEST_F(ContraintesDemiJournees, LesContraintesSontEnregistreesAuDemarrage) {
    const std::vector<QString> manquantes = ContraintesCoursNonEnregistrees();
    for (const char* nom :
         {"TContrainteInitialisationInfosDJ", "TContrainteInitialisationInfosDP", "TContrainteRecreation",
          "TContrainteDeDemiPension", "TContraintePlagesHorairesGaranties",
          "TContrainteMaxDemiJourneesTravaillees", "TContrainteJoursEcourtesGarantis",
          "TContrainteRepartitionSemaine", "TContrainteRegroupementCoursDePartie",
          "TContrainteRepartitionQuinzaineMemeMatiere", "TContrainteAbsenceRessource",
          "TContraintePrioriteRemplacementProf", "TContrainteRemplacementDansTrou",
          "TContrainteRemplacementOuDejaPresent"})
        EXPECT_EQ(std::count(manquantes.begin(), manquantes.end(), QString::fromLatin1(nom)), 0) << nom;
    // Day-to-day management reads the lunch counts of the per-week timetable.
    EXPECT_TRUE(bool(ComptesDemiPensionQuotidiens()));
}

} // namespace cas_ContraintesDemiJourneesTest
