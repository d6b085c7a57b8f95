#include "engine/WinCousi.h"
#include "engine/WinCoursFilsVolatiles.h"
#include "engine/WinEvaluationCours.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCours.h"
#include "engine/WinOccupationRessource.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinServicesDemiPension.h"
#include "engine/WinValeursPlacesAssouplies.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/AnalyseurChevauchements.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/MasqueCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/SemainesCours.h"
#include "model/cours/WinPerio.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/semaines/SemainesPlaces.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

TNetCours* TableCoursPlacement(int Base) {
    TNetCours* t = TableDeSlot(HandlesCours, Base);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

bool LireCoursPlacement(int Base, std::uint32_t Cours, TArticleCours& Article) {
    TNetCours* t = TableCoursPlacement(Base);
    return Cours != 0 && t != nullptr && t->LireArticle(Cours, Article);
}

bool EstEtatPlace(TypeEtatCours Etat) {
    return Etat == TypeEtatCours::Impose || Etat == TypeEtatCours::Pose;
}

TDomaine EtendreAuxPeriodesPlacement(int Base, const TDomaine& W, std::uint32_t Calendrier) {
    INetBaseTables* base = NetBaseNumero(Base);
    return base != nullptr ? EtendreDomaineAuxPeriodesCours(*base, W, Calendrier) : W;
}

TDomaine InterSemaines(const TDomaine& A, const TDomaine& B) {
    return DomaineDeMot(MotDomaine(A) & MotDomaine(B));
}

// Module state of the bookkeeping.
struct TEtatSignalement {
    bool SignalerStatistiques = true;
    std::optional<std::map<std::uint32_t, TDomaine>> Regroupement; // course -> weeks, key order
};
TEtatSignalement& EtatSignalement() {
    static TEtatSignalement etat;
    return etat;
}

// The weeks of the course's mask for the resource, over the places of its run (the mask itself is not
// built: this runs for every resource of every course evaluated).
TDomaine SemainesMasqueCours(std::uint32_t Cours, TypeGenreRessource Genre, std::uint32_t Ressource,
                             const TDomaine& W, bool PlaceUnique) {
    const std::uint64_t mot = MotDomaine(TMasqueCours::SemainesOccupees(Cours, Ressource, Genre, PlaceUnique, W));
    if (mot == 0) return TDomaine{};
    return DomaineDeMot(mot & MotDomaine(W));
}

// The resource occupation of an evaluation, fed with the courses of the teachers, classes and class
// parts of the course under test. The scores belong to the occupation evaluator itself.
class TEvaluateurOccupationCours : public IEvaluateurRessourcesCours {
public:
    TEvaluateurOccupationCours(const TDomaine& Domaine)
        : occupation_(0, 0, TypeGenreRessource::Professeur, Domaine) {}

    bool EvalueGenre(TypeGenreRessource Genre) const override {
        return Genre == TypeGenreRessource::Professeur || Genre == TypeGenreRessource::Classe ||
               Genre == TypeGenreRessource::PartieDivision;
    }
    void DefinirRessource(TypeGenreRessource Genre, std::uint32_t Ressource) override {
        occupation_.Reinitialiser(Genre, &Ressource);
        occupation_.ChargerDisponibilites();
    }
    void EnregistrerCours(std::uint32_t Cours, std::uint32_t PremierePlace, std::uint32_t DernierePlace,
                          const TDomaine& Semaines) override {
        occupation_.AjouterCours(PremierePlace, DernierePlace, Semaines, Cours);
    }
    void CalculerOccupation(std::uint32_t) override {}

private:
    TEvaluationRessource occupation_;
};

// The half-board counters follow the outermost placement: the days of the course's classes are
// uncounted before the change and counted again after it, so that they stay equal to a full recount
// (counters found stale on the way are recounted in full), then stored into the base.
class TSuiviServicesDemiPension {
public:
    TSuiviServicesDemiPension(int Base, std::uint32_t Cours, const TDomaine& Domaine) {
        if (Ouvert() || Base != NumeroBaseCourante() || !ComptageServicesDemiPensionActif()) return;
        actif_ = true;
        Ouvert() = true;
        ChargerServicesDemiPension();
        semaines_ = DomaineDeMot(MotDomaine(Domaine) & MotMasqueDomaine);
        classes_ = ClassesServicesDemiPensionDuCours(Cours, semaines_);
        for (const std::uint32_t c : classes_)
            juste_ = CompterClasseServicesDemiPension(c, semaines_, false) && juste_;
    }
    ~TSuiviServicesDemiPension() {
        if (actif_) Ouvert() = false;
    }
    TSuiviServicesDemiPension(const TSuiviServicesDemiPension&) = delete;
    TSuiviServicesDemiPension& operator=(const TSuiviServicesDemiPension&) = delete;

    // After the change was written.
    void Terminer() {
        if (!actif_) return;
        if (!juste_) {
            RecalculerServicesDemiPension(false);
            return;
        }
        for (const std::uint32_t c : classes_)
            CompterClasseServicesDemiPension(c, semaines_, true);
        StockerServicesDemiPension();
    }

private:
    static bool& Ouvert() {
        static bool ouvert = false;
        return ouvert;
    }
    bool actif_ = false;
    bool juste_ = true;
    TDomaine semaines_{};
    std::vector<std::uint32_t> classes_;
};

// ---- Core placement ----

IResultat PlacerCoursEtFilsPlacement(int Base, std::uint32_t Cours, TypeEtatCours Etat, bool Extrait,
                                     std::uint32_t Place, TypePeriodeCours Periode, TDomaine& Domaine,
                                     std::uint32_t Autre, std::uint8_t Drapeaux, std::uint32_t PlacePere,
                                     TypeRefusPlacement& Refus);

IResultat EcrireCoursPlace(int Base, std::uint32_t Cours, TypeEtatCours Etat, bool Extrait,
                           std::uint32_t Place, TypePeriodeCours Periode, const TDomaine& Nouveau,
                           std::uint32_t Autre, std::uint8_t Drapeaux) {
    TArticleCours a{};
    if (!LireCoursPlacement(Base, Cours, a)) return {};
    a.EstExtrait = Extrait;
    a.Etat = Etat;
    a.Place = Place;
    a.Duree = Autre;
    a.Periode = Periode;
    a.DomaineCours = Nouveau;
    a.RaisonEchec = 0;
    switch (Periode) {
    case TypePeriodeCours::SemaineA:
        a.ChoixSemaine |= 1;
        break;
    case TypePeriodeCours::SemaineB:
        a.ChoixSemaine |= 2;
        break;
    case TypePeriodeCours::SemaineAB:
        a.ChoixSemaine = 3;
        break;
    case TypePeriodeCours::SemaineQ:
        break;
    }
    if (a.Parente == TypeParenteCours::CoursFils && (Drapeaux & DrapeauAlternanceAutomatique) != 0)
        if (INetBaseTables* base = NetBaseNumero(Base)) a.Alternance = AlternanceAutomatiqueDeCours(*base, a);
    return ModifierCoursAcces(AccesEmploiDuTempsDeBase(Base), Cours, a);
}

// The violations of slot 0 follow the course: its contributions where it stood go, what it breaks where
// it now stands is recorded (nothing while violations are off).
void MettreAJourViolationsPlacement(int Base, std::uint32_t Cours, const TDomaine& Domaine, std::uint32_t Avant) {
    TGestionViolationsBase* g = G_Violations();
    if (Base != 0 || NumeroBaseCourante() != 0 || g == nullptr || !g->EstActif()) return;
    if (TValeursPlacesAssouplies* v = G_ValeursPlacesAssouplies()) g->MettreAJourViolationsCours(Cours, Domaine, Avant, *v);
}

// Failed courses sharing a resource with the course lose their failure reason: the grid around them
// changed. Left alone during an automatic placement, which sets the reasons itself. Their cached
// free-place counts are forgotten too, except for courses that do not move (imposed, or placed parents
// whose volatile children keep their layout).
IResultat OublierRaisonsEchecAutour(int Base, std::uint32_t Cours, const TDomaine& Domaine) {
    TNetBase* base = NetBaseNumero(Base);
    if (base == nullptr || base->TraitementEnCours()) return {};
    const bool raisons = ModeCalcul() != 1;
    std::set<std::uint32_t> echecs;
    ParcourirCoursCousins(nullptr, Cours, Domaine, Domaine, [&](const TCoursCousin& c) {
        TArticleCours a{};
        if (c.Genre == TypeGenreRessource::Groupe || !LireCoursPlacement(Base, c.Cours, a) ||
            a.StatutCours != TypeStatutCours::EnseignementNormal || a.Parente == TypeParenteCours::CoursFils)
            return false;
        if (a.Etat != TypeEtatCours::Impose &&
            !(a.Etat == TypeEtatCours::Pose && a.Parente == TypeParenteCours::CoursPere &&
              a.CoursFilsVolatiles))
            OublierPlacesLibres(c.Cours);
        if (raisons && c.Cours != Cours && a.Etat == TypeEtatCours::EnEchec && a.RaisonEchec != 0)
            echecs.insert(c.Cours);
        return false;
    });
    for (const std::uint32_t n : echecs) {
        TArticleCours a{};
        if (!LireCoursPlacement(Base, n, a)) continue;
        a.RaisonEchec = 0;
        if (IResultat r = ModifierCoursAcces(AccesEmploiDuTempsDeBase(Base), n, a); EstEchec(r)) return r;
    }
    return {};
}

IResultat DeposerCoursAvecMessage(int Base, std::uint32_t Cours, const TDomaine& Domaine, bool Stricte) {
    TArticleCours a{};
    if (!LireCoursPlacement(Base, Cours, a)) return {};
    if (a.Parente == TypeParenteCours::CoursFils) {
        TDomaine d = Domaine;
        TypeRefusPlacement ignore;
        return PlacerCoursEtCousins(Base, Cours, TypeEtatCours::APoser, a.EstExtrait || Stricte, a.Place,
                                    a.Periode, d, 0, 0, NONPLACE(Base), ignore);
    }
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(Base);
    const std::uint32_t refus = edt.DeposerCours(Cours, Domaine, Stricte ? 3 : 1);
    // A course that stays in the way must not be placed over: the placement fails and is undone.
    if (refus != 0) {
        IResultat r = Erreur(MessageDeposeRefusee());
        if (EstEchec(edt.DernierResultat())) r->AjouterResultat(edt.DernierResultat());
        return r;
    }
    return {};
}

IResultat DeposerCoursGenant(int Base, std::uint32_t Genant, const TDomaine& Domaine, bool Stricte) {
    TArticleCours a{};
    if (!LireCoursPlacement(Base, Genant, a) || a.Parente == TypeParenteCours::CoursFils ||
        !EstEtatPlace(a.Etat))
        return {};
    // The weeks of the course in the way, widened to the periods of its calendar.
    const TDomaine semaines =
        Stricte ? EtendreAuxPeriodesPlacement(Base, InterSemaines(Domaine, a.DomaineCours), a.Calendrier)
                : EtendreAuxPeriodesPlacement(Base, Domaine, a.Calendrier);
    return DeposerCoursAvecMessage(Base, Genant, semaines, Stricte);
}

// The overlap check and the removal of the courses in the way; Accepte false when refused.
IResultat VerifierPlacement(int Base, std::uint32_t Cours, std::uint32_t Place, std::uint32_t Autre,
                            TypeRefusPlacement& Refus, std::uint8_t Drapeaux, TDomaine& Domaine,
                            TypePeriodeCours Periode, bool& Accepte) {
    Accepte = true;
    TArticleCours a{};
    if (!LireCoursPlacement(Base, Cours, a) || Periode == TypePeriodeCours::SemaineQ) return {};
    const bool strict = (Drapeaux & DrapeauStrict) != 0;
    if (!strict) Domaine = EtendreAuxPeriodesPlacement(Base, Domaine, a.Calendrier);
    const TDomaine test = InterSemaines(Domaine, DomaineFrequenceCours(Base, Periode));
    // Volatile children take the layout that suits the new place best before the place is checked.
    if (a.Parente == TypeParenteCours::CoursPere && a.CoursFilsVolatiles &&
        (Drapeaux & DrapeauFilsVolatiles) != 0 && Base == NumeroBaseCourante()) {
        if (EstEtatPlace(a.Etat))
            if (IResultat r = DeposerCoursAvecMessage(Base, Cours, Domaine, false); EstEchec(r)) return r;
        DisposerFilsVolatiles(Cours, std::uint8_t(Periode), Place, Domaine);
    }
    TAnalyseurSuperposition analyseur(29);
    std::uint32_t place = Place;
    if (a.Parente == TypeParenteCours::CoursFils) {
        analyseur.CoursReference = a.CoursPere;
        TArticleCours pere{};
        if (EstEtatPlace(a.Etat) && LireCoursPlacement(Base, a.CoursPere, pere)) place += pere.Place;
    }
    const auto& preference = ServicesPlacementCours().NePasDepositionnerCoursVerrouilles;
    const std::uint16_t masque =
        strict || (preference && preference()) ? MasqueRefusPlacementStrict : MasqueRefusPlacement;
    const TPlaceEtDuree emplacement{place, std::int32_t(Autre), Periode, test};
    const std::uint16_t resultat = analyseur.Analyser(Cours, emplacement, masque);
    Accepte = (resultat & masque) == 0;
    std::vector<std::uint32_t> genants;
    if (Accepte) analyseur.ListerCoursEnConflit(genants);
    if (!EstRefusPlacement(Refus)) Refus.Cours = genants;
    Refus.Raisons = std::uint16_t(Refus.Raisons | resultat);
    if (!Accepte) return {};
    for (const std::uint32_t g : genants) {
        TArticleCours genant{};
        if (!LireCoursPlacement(Base, g, genant)) continue;
        // Day-to-day special courses belong to the per-week timetable, which removes them itself.
        if (genant.StatutCours != TypeStatutCours::EnseignementNormal) continue;
        if (IResultat r = DeposerCoursGenant(Base, g, test, strict); EstEchec(r)) return r;
    }
    return {};
}

// Gives the compaction lock back on every exit.
class TVerrouCompactagePlacement {
public:
    TVerrouCompactagePlacement(int Base, std::uint32_t Liberer) : edt_(TEmploiDuTemps::DeBase(Base)) {
        if (Liberer != 0) cours_.push_back(Liberer);
        edt_.VerrouillerCompactage();
    }
    ~TVerrouCompactagePlacement() { edt_.DeverrouillerCompactage(cours_); }
    TVerrouCompactagePlacement(const TVerrouCompactagePlacement&) = delete;
    TVerrouCompactagePlacement& operator=(const TVerrouCompactagePlacement&) = delete;

private:
    TEmploiDuTemps& edt_;
    std::vector<std::uint32_t> cours_;
};

IResultat PlacerCoursEtFilsPlacement(int Base, std::uint32_t Cours, TypeEtatCours Etat, bool Extrait,
                                     std::uint32_t Place, TypePeriodeCours Periode, TDomaine& Domaine,
                                     std::uint32_t Autre, std::uint8_t Drapeaux,
                                     [[maybe_unused]] std::uint32_t PlacePere, TypeRefusPlacement& Refus) {
    TArticleCours a{};
    if (!LireCoursPlacement(Base, Cours, a)) return {};
    const std::uint32_t nonPlace = NONPLACE(Base);
    const bool fils = a.Parente == TypeParenteCours::CoursFils;
    if (fils && Place >= nonPlace) Place = a.Place;
    const bool placer = EstEtatPlace(Etat);
    if (!placer && !fils && Periode != TypePeriodeCours::SemaineAB) Periode = TypePeriodeCours::SemaineQ;
    TDomaine nouveau{};
    std::uint32_t place = Place;
    if (placer)
        nouveau = InterSemaines(Domaine, DomaineFrequenceCours(Base, Periode));
    else
        place = a.Place;
    if (a.Parente == TypeParenteCours::CoursPere) {
        if (placer)
            if (IResultat r =
                    EcrireCoursPlace(Base, Cours, Etat, Extrait, Place, Periode, nouveau, Autre, Drapeaux);
                EstEchec(r))
                return r;
        TListeCours enfants;
        TCours::ListeCoursFils(Cours, enfants);
        for (const std::uint32_t f : enfants) {
            TDomaine d = Domaine;
            if (IResultat r = PlacerCoursEtCousins(
                    Base, f, Etat, Extrait, Place, Periode, d, 0,
                    std::uint8_t(Drapeaux | DrapeauFilsVolatiles | DrapeauModeFils), place, Refus);
                EstEchec(r))
                return r;
        }
        if (!placer)
            if (IResultat r =
                    EcrireCoursPlace(Base, Cours, Etat, Extrait, Place, Periode, nouveau, Autre, Drapeaux);
                EstEchec(r))
                return r;
        return {};
    }
    // Where the course stood, for the violations it leaves there.
    const std::uint32_t avant = EstEtatPlace(a.Etat) ? TCours::PlaceAbsolue(a) : nonPlace;
    if (IResultat r = EcrireCoursPlace(Base, Cours, Etat, Extrait, Place, Periode, nouveau, Autre, Drapeaux);
        EstEchec(r))
        return r;
    MettreAJourViolationsPlacement(Base, Cours, Domaine, avant);
    return OublierRaisonsEchecAutour(Base, Cours, Domaine);
}

} // namespace

TServicesPlacementCours& ServicesPlacementCours() {
    static TServicesPlacementCours services;
    return services;
}

std::uint8_t& ModeCalcul() {
    static std::uint8_t mode = 0;
    return mode;
}

QString MessageDeposeRefusee() {
    return QStringLiteral("Opération de dépose refusée");
}

IResultat PlacerCoursEtCousins(int Base, std::uint32_t Cours, TypeEtatCours Etat, bool Extrait,
                               std::uint32_t Place, TypePeriodeCours Periode, TDomaine& Domaine,
                               std::uint32_t Autre, std::uint8_t Drapeaux, std::uint32_t PlacePere,
                               TypeRefusPlacement& Refus) {
    TArticleCours a{};
    if (!LireCoursPlacement(Base, Cours, a)) return {};
    if (Autre == 0) Autre = a.Duree;
    const bool modeFils = (Drapeaux & DrapeauModeFils) != 0;
    if (modeFils) {
        Extrait = a.EstExtrait;
        Place = a.Place;
        if (Periode != a.Periode) {
            if (Periode == TypePeriodeCours::SemaineQ && a.Periode == TypePeriodeCours::SemaineAB)
                Periode = TypePeriodeCours::SemaineA;
            else if (Periode == TypePeriodeCours::SemaineAB || Periode == TypePeriodeCours::SemaineQ)
                Periode = a.Periode;
        }
    }
    // Periodicity widening: the other fortnight's weeks not placed go with the split.
    std::uint64_t mot = MotDomaine(Domaine);
    if (Periode == TypePeriodeCours::SemaineA)
        mot |=
            MotDomaine(DomaineFrequenceCours(Base, TypePeriodeCours::SemaineB)) & ~MotDomaine(a.DomaineCours);
    else if (Periode == TypePeriodeCours::SemaineB)
        mot |=
            MotDomaine(DomaineFrequenceCours(Base, TypePeriodeCours::SemaineA)) & ~MotDomaine(a.DomaineCours);
    Domaine = EtendreAuxPeriodesPlacement(Base, DomaineDeMot(mot), a.Calendrier);

    const std::uint32_t nonPlace = NONPLACE(Base);
    const bool fils = a.Parente == TypeParenteCours::CoursFils;
    const bool placer = EstEtatPlace(Etat);
    const bool retirer = !placer && (EstEtatPlace(a.Etat) || (fils && Place >= nonPlace));
    TDomaine fraction{};
    if (!placer && !EstEtatPlace(a.Etat) && a.Parente == TypeParenteCours::CoursSimple) {
        if (Etat == a.Etat && Autre == a.Duree && Periode == a.Periode) return {};
        fraction = Domaine;
    } else {
        fraction = InterSemaines(Domaine, a.DomainePotentiel);
        Domaine = InterSemaines(Domaine, retirer ? a.DomaineCours : a.DomainePotentiel);
        if ((MotDomaine(Domaine) & MotMasqueDomaine) == 0) return {};
        if (placer && (Drapeaux & DrapeauStrict) == 0 && !fils) {
            bool accepte = true;
            if (IResultat r =
                    VerifierPlacement(Base, Cours, Place, Autre, Refus, Drapeaux, Domaine, Periode, accepte);
                EstEchec(r) || !accepte)
                return r;
        }
    }
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(Base);
    if (!fils) {
        const std::uint32_t r =
            edt.FractionnerCours(Cours, EtendreAuxPeriodesPlacement(Base, fraction, a.Calendrier));
        if ((r & BitFractionnementEchec) != 0) {
            IResultat e = edt.DernierResultat();
            return EstEchec(e) ? e : Erreur(MessageDeposeRefusee());
        }
        if (!LireCoursPlacement(Base, Cours, a)) return {};
    }
    IResultat resultat;
    {
        TVerrouCompactagePlacement verrou(Base, fils ? 0 : a.CoursPere);
        TSuiviServicesDemiPension demiPension(Base, Cours, Domaine);
        if (placer) {
            if ((Drapeaux & DrapeauStrict) != 0 && !modeFils) {
                bool accepte = true;
                if (IResultat r = VerifierPlacement(Base, Cours, Place, Autre, Refus, Drapeaux, Domaine,
                                                    Periode, accepte);
                    EstEchec(r) || !accepte)
                    return r;
                if (!LireCoursPlacement(Base, Cours, a)) return {};
            }
            if (EstEtatPlace(a.Etat)) {
                TDomaine ancien = InterSemaines(Domaine, a.DomaineCours);
                if (IResultat r =
                        PlacerCoursEtFilsPlacement(Base, Cours, TypeEtatCours::APoser, Extrait, nonPlace,
                                                   Periode, ancien, Autre, Drapeaux, PlacePere, Refus);
                    EstEchec(r))
                    return r;
            }
        }
        resultat = PlacerCoursEtFilsPlacement(Base, Cours, Etat, Extrait, Place, Periode, Domaine, Autre,
                                              Drapeaux, PlacePere, Refus);
        if (EstEchec(resultat)) return resultat;
        demiPension.Terminer();
        SignalerCoursPlace(Cours, Domaine);
    }
    return resultat;
}

IResultat PlacerCoursSurDomaine(int Base, std::uint32_t Cours, std::uint32_t Place, TypePeriodeCours Mode,
                                const TDomaine& Domaine, std::int32_t Autre, std::uint8_t Options,
                                TypeRefusPlacement& Refus) {
    InitialiserRefusPlacement(Refus);
    TArticleCours a{};
    if (!LireCoursPlacement(Base, Cours, a)) return {};
    TypeEtatCours etat = a.Etat;
    if (a.Parente == TypeParenteCours::CoursFils) {
        TArticleCours pere{};
        if (LireCoursPlacement(Base, a.CoursPere, pere)) etat = pere.Etat;
    }
    if (Place < NONPLACE(Base) && ((Options & OptionPlacementGarderEtat) == 0 ||
                                   etat == TypeEtatCours::EnEchec || etat == TypeEtatCours::APoser))
        etat = TypeEtatCours::Pose;
    const bool extrait = (Options & OptionPlacementExtrait) != 0 || a.EstExtrait;
    std::uint8_t drapeaux = (Options & OptionPlacementSouple) != 0 ? 0 : DrapeauStrict;
    if ((Options & OptionPlacementFilsVolatiles) != 0) drapeaux |= DrapeauFilsVolatiles;
    if ((Options & OptionPlacementGarderSubstituts) != 0) drapeaux |= DrapeauGarderSubstituts;
    INetBaseTables* base = NetBaseNumero(Base);
    if (base == nullptr) return {};
    // Undone whole when it fails half-way (a course in the way that could not be removed).
    TGardeTransactionOrdre transaction(*base);
    TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    const bool enBloc = jeu != nullptr && jeu->CoursComplexesEnBloc();
    if (jeu != nullptr) jeu->AffecterCoursComplexesEnBloc((Options & OptionPlacementSouple) == 0);
    struct TRestaurerEnBloc {
        TJeuDeContraintesCours* Jeu;
        bool Valeur;
        ~TRestaurerEnBloc() {
            if (Jeu != nullptr && Jeu == G_JeuDeContraintes()) Jeu->AffecterCoursComplexesEnBloc(Valeur);
        }
    } restaurer{jeu, enBloc};
    InitialiserRefusPlacement(Refus);
    TDomaine domaine = Domaine;
    IResultat r = PlacerCoursEtCousins(Base, Cours, etat, extrait, Place, Mode, domaine,
                                       Autre > 0 ? std::uint32_t(Autre) : 0, drapeaux, NONPLACE(Base), Refus);
    if (EstEchec(r)) {
        InitialiserRefusPlacement(Refus);
        return r;
    }
    transaction.Valider();
    return r;
}

IResultat PoserCoursFils(int Base, std::uint32_t Cours, std::uint32_t Place, TypePeriodeCours Mode,
                         std::int32_t Autre, const TDomaine& Domaine, std::uint8_t Options,
                         TypeRefusPlacement& Refus) {
    InitialiserRefusPlacement(Refus);
    TArticleCours a{};
    if (!LireCoursPlacement(Base, Cours, a)) return {};
    const bool extrait = (Options & OptionPlacementExtrait) != 0 || a.EstExtrait;
    std::uint8_t drapeaux = a.AlternanceAutomatique ? DrapeauAlternanceAutomatique : 0;
    if ((Options & OptionPlacementSouple) == 0) drapeaux |= DrapeauStrict;
    INetBaseTables* base = NetBaseNumero(Base);
    if (base == nullptr) return {};
    TGardeTransactionOrdre transaction(*base);
    TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    const bool enBloc = jeu != nullptr && jeu->CoursComplexesEnBloc();
    if (jeu != nullptr) jeu->AffecterCoursComplexesEnBloc((Options & OptionPlacementSouple) == 0);
    struct TRestaurerEnBloc {
        TJeuDeContraintesCours* Jeu;
        bool Valeur;
        ~TRestaurerEnBloc() {
            if (Jeu != nullptr && Jeu == G_JeuDeContraintes()) Jeu->AffecterCoursComplexesEnBloc(Valeur);
        }
    } restaurer{jeu, enBloc};
    TDomaine domaine = Domaine;
    IResultat r = PlacerCoursEtCousins(Base, Cours, a.Etat, extrait, Place, Mode, domaine,
                                       Autre > 0 ? std::uint32_t(Autre) : 0, drapeaux, NONPLACE(Base), Refus);
    if (EstEchec(r)) {
        InitialiserRefusPlacement(Refus);
        return r;
    }
    transaction.Valider();
    return r;
}

IResultat DeposerCoursSurDomaine(int Base, std::uint32_t Cours, const TDomaine& Domaine,
                                 bool GarderSubstituts, bool Extrait) {
    TArticleCours a{};
    const bool existe = LireCoursPlacement(Base, Cours, a);
    INetBaseTables* base = NetBaseNumero(Base);
    if (base == nullptr) return {};
    TGardeTransactionOrdre transaction(*base);
    TDomaine domaine = Domaine;
    TypeRefusPlacement refus;
    IResultat r = PlacerCoursEtCousins(
        Base, Cours, TypeEtatCours::APoser, Extrait || (existe && a.EstExtrait), NONPLACE(Base),
        existe ? a.Periode : TypePeriodeCours::SemaineAB, domaine, existe ? a.Duree : 0,
        GarderSubstituts ? DrapeauGarderSubstituts : 0, NONPLACE(Base), refus);
    if (EstEchec(r)) return r;
    transaction.Valider();
    return r;
}

IResultat TMoteurPlacementCours::PlacerCoursSurDomaine(int NumeroBase, std::uint32_t Cours,
                                                       std::uint32_t Place, TypePeriodeCours Periode,
                                                       const TDomaine& Domaine, std::int32_t Duree,
                                                       std::uint8_t Options, TypeRefusPlacement& Refus) {
    return ::PlacerCoursSurDomaine(NumeroBase, Cours, Place, Periode, Domaine, Duree, Options, Refus);
}

IResultat TMoteurPlacementCours::DeposerCoursSurDomaine(int NumeroBase, std::uint32_t Cours,
                                                        const TDomaine& Domaine, bool CommeExtrait,
                                                        bool AvecOption16) {
    return ::DeposerCoursSurDomaine(NumeroBase, Cours, Domaine, AvecOption16, CommeExtrait);
}

IResultat TMoteurPlacementCours::PoserCoursFilsSurDomaine(int NumeroBase, std::uint32_t Cours,
                                                          std::uint32_t Place, TypePeriodeCours Periode,
                                                          std::int32_t Duree, const TDomaine& Domaine,
                                                          std::uint8_t Options, TypeRefusPlacement& Refus) {
    return ::PoserCoursFils(NumeroBase, Cours, Place, Periode, Duree, Domaine, Options, Refus);
}

std::uint32_t TMoteurPlacementCours::NombreDispositionsFils(int NumeroBase, std::uint32_t Cours) {
    if (NumeroBase != NumeroBaseCourante()) return 0;
    return NombreDispositions(Cours);
}

// ---- Bookkeeping ----

bool SignalerStatistiques() {
    return EtatSignalement().SignalerStatistiques;
}

void DebuterRegroupementDomaines(bool& Debute) {
    TEtatSignalement& e = EtatSignalement();
    Debute = !e.Regroupement.has_value();
    if (!Debute) return;
    e.SignalerStatistiques = false;
    e.Regroupement.emplace();
}

void SignalerCoursPlace(std::uint32_t Cours, const TDomaine& Domaine) {
    TEtatSignalement& e = EtatSignalement();
    const TServicesPlacementCours& s = ServicesPlacementCours();
    if (e.SignalerStatistiques && s.InvaliderStatistiquesRessource) {
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources;
        ParcourirRessourcesDuCours(
            Cours,
            [&ressources](TVisiteRessourceDuCours& v) {
                ressources.emplace_back(v.GenreRessource, v.Composante);
                return false;
            },
            nullptr, TOptionsParcoursRelations{}, Domaine);
        for (const auto& [genre, ressource] : ressources)
            s.InvaliderStatistiquesRessource(genre, ressource);
    }
    if (e.Regroupement) {
        TDomaine& d = (*e.Regroupement)[Cours];
        d = DomaineDeMot(MotDomaine(d) | MotDomaine(Domaine));
    } else if (s.SupprimerModificationsRessourcesDuCours) {
        s.SupprimerModificationsRessourcesDuCours(Cours, Domaine);
    }
}

void TerminerRegroupementDomaines(bool Debute) {
    if (!Debute) return;
    TEtatSignalement& e = EtatSignalement();
    e.SignalerStatistiques = true;
    if (!e.Regroupement) return;
    const std::map<std::uint32_t, TDomaine> regroupement = std::move(*e.Regroupement);
    e.Regroupement.reset();
    if (const auto& supprimer = ServicesPlacementCours().SupprimerModificationsRessourcesDuCours)
        for (const auto& [cours, semaines] : regroupement)
            supprimer(cours, semaines);
}

void EnregistrerPlacementCours() {
    TServicesContraintesCours& s = ServicesContraintesCours();
    s.SemainesMasque = SemainesMasqueCours;
    // A course placed at a periodicity holds the weeks of its frequency only, as the placement writes.
    s.AjusterSemaines = [](std::uint32_t, const TDomaine& Domaine, std::uint8_t Frequence, std::uint32_t) {
        const TypePeriodeCours periode = Frequence == 1   ? TypePeriodeCours::SemaineA
                                         : Frequence == 2 ? TypePeriodeCours::SemaineB
                                                          : TypePeriodeCours::SemaineAB;
        return InterSemaines(Domaine, DomaineFrequenceCours(NumeroBaseCourante(), periode));
    };
    s.CreerEvaluateur = [](std::uint32_t,
                           const TDomaine& Domaine) -> std::unique_ptr<IEvaluateurRessourcesCours> {
        return std::make_unique<TEvaluateurOccupationCours>(Domaine);
    };
    // Day-to-day placement leaves out the ordinary courses the current base cancels or replaces on the
    // weeks evaluated.
    s.CoursModifieSurDomaine = [](std::uint32_t Cours, const TDomaine& Domaine) {
        return TEmploiDuTempsParSemaine::DeBase(NumeroBaseCourante()).EstCoursModifieSurDomaine(Cours, Domaine);
    };
    // A course placed or taken off changes its resources' timetables on those weeks: both kinds of their
    // modification dates are marked, as the other orders that change a course's resources do.
    ServicesPlacementCours().SupprimerModificationsRessourcesDuCours = [](std::uint32_t Cours,
                                                                          const TDomaine& Domaine) {
        INetBaseTables* base = NetBaseNumero(NumeroBaseCourante());
        TNetModificationRessource* table = base != nullptr ? TableModificationRessource(*base) : nullptr;
        const auto& maintenant = ServicesAccesEmploiDuTemps().Maintenant;
        if (table != nullptr)
            MarquerModificationRessourcesDuCours(*table, Cours, GenresModificationZefEtActualise, Domaine,
                                                 maintenant ? maintenant()
                                                            : MaintenantModificationRessource());
    };
    DefinirMoteurPlacement(std::make_shared<TMoteurPlacementCours>());
}
