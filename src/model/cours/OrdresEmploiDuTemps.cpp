#include "model/cours/OrdresEmploiDuTemps.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "model/ecole/CoursParametres.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

// ---- Engine ----

IMoteurPlacement::~IMoteurPlacement() = default;

namespace {

std::shared_ptr<IMoteurPlacement>& MoteurPlacementEnregistre() {
    static std::shared_ptr<IMoteurPlacement> moteur;
    return moteur;
}

} // namespace

std::shared_ptr<IMoteurPlacement> DefinirMoteurPlacement(std::shared_ptr<IMoteurPlacement> Moteur) {
    std::shared_ptr<IMoteurPlacement> precedent = std::move(MoteurPlacementEnregistre());
    MoteurPlacementEnregistre() = std::move(Moteur);
    return precedent;
}

IMoteurPlacement* MoteurPlacement() {
    return MoteurPlacementEnregistre().get();
}

QString MessageSansMoteurPlacement() {
    return QStringLiteral("Placement impossible : aucun moteur de placement");
}

bool EstRefusPlacement(const TypeRefusPlacement& Refus) {
    return Refus.EchecOrdre || (Refus.Raisons != 0 && Refus.Cours.empty());
}

void InitialiserRefusPlacement(TypeRefusPlacement& Refus) {
    Refus.Cours.clear();
    Refus.Raisons = 0;
    Refus.EchecOrdre = false;
}

// ---- Refusals carried out of nested code ----

ETransmetteurRefus::ETransmetteurRefus()
    : ExceptionZef(QStringLiteral("ETransmetteurRefus : exception interne, à ignorer dans le débogueur")) {}

ETransmetteurRefus::ETransmetteurRefus(std::uint8_t Raison) : ETransmetteurRefus() {
    if (Raison < 32) Raisons = 1u << Raison;
}

ETransmetteurRefus ETransmetteurRefus::CreateRaisons(std::initializer_list<std::uint8_t> Raisons) {
    ETransmetteurRefus e;
    for (const std::uint8_t r : Raisons)
        if (r < 32) e.Raisons |= 1u << r;
    return e;
}

// ---- Order base ----

TSemainesExcluesDeCalendrier& SemainesExcluesDeCalendrier() {
    static TSemainesExcluesDeCalendrier semaines;
    return semaines;
}

TOrdreEmploiDuTemps::TOrdreEmploiDuTemps(int NumeroBase) : numeroBase_(NumeroBase) {
    if (NumeroBase < 0 || NumeroBase >= 4) throw std::out_of_range("numéro de base hors de 0..3");
}

INetBaseTables* TOrdreEmploiDuTemps::Base() const {
    return NetBaseNumero(numeroBase_);
}

TNetCours* TOrdreEmploiDuTemps::TableCoursOrdre() const {
    TNetCours* t = TableDeSlot(HandlesCours, numeroBase_);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TDomaine TOrdreEmploiDuTemps::SemainesExcluesDuCalendrier(std::uint32_t Cours) const {
    TDomaine exclues{};
    TNetCours* cours = TableCoursOrdre();
    INetBaseTables* base = Base();
    TArticleCours article{};
    if (cours == nullptr || base == nullptr || !cours->LireArticle(Cours, article)) return exclues;
    const auto& semaines = SemainesExcluesDeCalendrier();
    if (!semaines) return exclues;
    std::uint32_t rang = 0;
    if (const TNetCalendrier* calendriers = TableDeSlot(HandlesCalendrier, numeroBase_))
        rang = calendriers->RangDeCalendrier(article.Calendrier);
    return semaines(*base, rang);
}

namespace {

IResultat ErreurArgumentsOrdreEdt() {
    return std::make_shared<TErreurArgumentsInvalides>();
}

std::uint64_t MotSemainesOrdreEdt(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

// Keeps the current course of the slot's table around a call to the engine or a walk.
class TGardeCoursOrdre {
public:
    explicit TGardeCoursOrdre(TNetCours* Table) : table_(Table) {
        if (table_ != nullptr) table_->EmpilerCourant();
    }
    ~TGardeCoursOrdre() {
        if (table_ != nullptr) table_->DepilerCourant();
    }
    TGardeCoursOrdre(const TGardeCoursOrdre&) = delete;
    TGardeCoursOrdre& operator=(const TGardeCoursOrdre&) = delete;

private:
    TNetCours* table_;
};

IResultat ErreurSansMoteurPlacement() {
    return Erreur(MessageSansMoteurPlacement());
}

} // namespace

// ---- Courses and relations from a model ----

TOrdreCreerCoursSurModele::TOrdreCreerCoursSurModele(int NumeroBase, const TArticleCours& Article)
    : TOrdreEmploiDuTemps(NumeroBase), article_(Article) {}

IResultat TOrdreCreerCoursSurModele::Traiter() {
    Cours = 0;
    TNetCours* cours = TableCoursOrdre();
    if (cours == nullptr) return std::make_shared<TErreurArticleInexistant>();
    auto* base = dynamic_cast<TNetBaseTrans*>(Base());
    std::optional<TGardeTransaction> transaction;
    if (base != nullptr) transaction.emplace(*base);
    cours->Courant() = article_;
    IResultat r = CreerCoursAcces(Acces());
    if (EstEchec(r)) {
        if (!transaction) return r;
        transaction->Annuler();
        auto erreur = std::make_shared<TErreurCreation>(GenreAccesCours, CodeAccesTransactionAnnulee);
        erreur->AjouterResultat(r);
        return erreur;
    }
    Cours = cours->Handle()->XiNumeroCourant();
    if (transaction) transaction->Valider();
    return r;
}

TOrdreModifierCoursSurModele::TOrdreModifierCoursSurModele(int NumeroBase, const TArticleCours& Article,
                                                           std::uint32_t Cours)
    : TOrdreEmploiDuTemps(NumeroBase), article_(Article), cours_(Cours) {}

IResultat TOrdreModifierCoursSurModele::Traiter() {
    TArticleCours article = article_;
    return ModifierCoursAcces(Acces(), cours_, article);
}

TOrdreCreerRelationCoursRessourceSurModele::TOrdreCreerRelationCoursRessourceSurModele(
    int NumeroBase, const TArticleRelationCoursRessource& Article)
    : TOrdreEmploiDuTemps(NumeroBase), article_(Article) {}

IResultat TOrdreCreerRelationCoursRessourceSurModele::Traiter() {
    Relation = 0;
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, NumeroBase());
    if (relations == nullptr || relations->Handle() == nullptr)
        return std::make_shared<TErreurArticleInexistant>();
    relations->Courant() = article_;
    IResultat r = CreerRelationCoursRessourceAcces(Acces());
    if (!EstEchec(r)) Relation = relations->Handle()->XiNumeroCourant();
    return r;
}

// ---- Placement ----

TOrdrePlacerCours::TOrdrePlacerCours(int NumeroBase, std::uint32_t Cours, std::uint32_t Place,
                                     TypePeriodeCours Periode, const TDomaine& Domaine, std::int32_t Duree,
                                     std::uint8_t Options)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(Cours), Place(Place), Periode(Periode), Domaine(Domaine),
      Duree(Duree), Options(Options) {}

IResultat TOrdrePlacerCours::Traiter() {
    try {
        InitialiserRefusPlacement(Refus);
        TNetCours* table = TableCoursOrdre();
        INetBaseTables* base = Base();
        TArticleCours cours{};
        if (table == nullptr || base == nullptr || Cours == 0 || !table->LireArticle(Cours, cours))
            return ErreurArgumentsOrdreEdt();
        Domaine = DomaineDeMot(MotDomaine(Domaine) & MotDomaine(cours.DomainePotentiel) & MotMasqueDomaine);
        // No week left: nothing to place, nothing to report.
        if (MotDomaine(Domaine) == 0) return {};
        const bool horsGrille = Place >= NONPLACE(NumeroBase());
        if (horsGrille && cours.Etat != TypeEtatCours::EnEchec && cours.Etat != TypeEtatCours::APoser)
            return ErreurArgumentsOrdreEdt();
        // A fortnightly course goes on weeks A or B, never on Q.
        if (!horsGrille && Periode == TypePeriodeCours::SemaineQ) return ErreurArgumentsOrdreEdt();
        if (cours.Parente == TypeParenteCours::CoursFils) return ErreurArgumentsOrdreEdt();
        if (Duree != 0 && std::uint32_t(Duree) < cours.Duree) {
            std::uint32_t fin = 1;
            for (const std::uint32_t fils : CoursFilsSelonLiens(*base, Cours)) {
                TArticleCours f{};
                if (table->LireArticle(fils, f)) fin = std::max(fin, f.Place + f.Duree);
            }
            if (fin > std::uint32_t(Duree)) {
                Refus.Raisons = RaisonPlacementDureeCoupeFils;
                return {};
            }
        }
        TDomaine frequence{};
        DomaineFrequence(InfosBaseDeSlot(NumeroBase()), FrequenceDePeriodeCours(Periode), frequence);
        if ((MotDomaine(Domaine) & MotSemainesOrdreEdt(frequence)) == 0) {
            Refus.Raisons = RaisonPlacementPeriodeSansSemaine;
            return {};
        }
        IMoteurPlacement* moteur = MoteurPlacement();
        if (moteur == nullptr) return ErreurSansMoteurPlacement();
        {
            TGardeCoursOrdre garde(table);
            if (IResultat r = moteur->PlacerCoursSurDomaine(NumeroBase(), Cours, Place, Periode, Domaine,
                                                            Duree, Options, Refus);
                EstEchec(r))
                return r;
        }
        TArticleCours apres{};
        if (table->LireArticle(Cours, apres) && apres.Parente == TypeParenteCours::CoursPere &&
            apres.CoursFilsVolatiles && moteur->NombreDispositionsFils(NumeroBase(), Cours) > 120) {
            TGardeCoursOrdre garde(table);
            table->Handle()->XiLire(Cours);
            table->Courant().CoursFilsVolatiles = false;
            if (IResultat r = ModifierCoursCourantAcces(Acces()); EstEchec(r)) return r;
        }
        return {};
    } catch (const EResultatInterne& e) {
        return e.Resultat();
    }
}

TOrdreDeposerCours::TOrdreDeposerCours(int NumeroBase, std::vector<std::uint32_t> Cours,
                                       const TDomaine& Domaine, std::uint8_t Options)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)), Domaine(Domaine), Options(Options) {}

IResultat TOrdreDeposerCours::Traiter() {
    try {
        Refus.clear();
        if (Cours.empty() || MotSemainesOrdreEdt(Domaine) == 0) return {};
        TNetCours* table = TableCoursOrdre();
        if (table == nullptr) return std::make_shared<TErreurArticleInexistant>();
        const auto refuser = [this](std::uint8_t raison) {
            for (TEntreeRefusMultiple& e : Refus)
                if (e.Raison == raison) {
                    ++e.Nombre;
                    return;
                }
            TEntreeRefusMultiple e;
            e.Raison = raison;
            e.Nombre = 1;
            Refus.push_back(e);
        };
        TGardeCoursOrdre garde(table);
        for (const std::uint32_t numero : Cours) {
            if (numero == 0 || !table->Handle()->XiLire(numero)) {
                refuser(RaisonDepotCoursInexistant);
                continue;
            }
            const TArticleCours cours = table->Courant();
            if (cours.Parente == TypeParenteCours::CoursFils && (Options & 16) == 0) {
                refuser(RaisonDepotCoursFils);
                continue;
            }
            const std::uint64_t d = MotDomaine(Domaine) & MotDomaine(cours.DomaineCours) & MotMasqueDomaine;
            if (d == 0) continue;
            const std::uint64_t exclues =
                (Options & 8) != 0 ? 0 : MotDomaine(SemainesExcluesDuCalendrier(numero));
            if ((d & ~exclues) == 0) {
                refuser(RaisonDepotSemainesExclues);
                continue;
            }
            if ((Options & 1) == 0) {
                if (cours.Etat == TypeEtatCours::Impose) {
                    refuser(RaisonDepotCoursImpose);
                    continue;
                }
                if (!cours.Fractionnable && (d & exclues) != 0) {
                    refuser(RaisonDepotNonFractionnable);
                    continue;
                }
            }
            IMoteurPlacement* moteur = MoteurPlacement();
            if (moteur == nullptr) return ErreurSansMoteurPlacement();
            if (IResultat r = moteur->DeposerCoursSurDomaine(NumeroBase(), numero, Domaine,
                                                             (Options & 2) != 0, (Options & 4) != 0);
                EstEchec(r))
                return r;
        }
        return {};
    } catch (const EResultatInterne& e) {
        return e.Resultat();
    }
}

TOrdrePoserCoursFils::TOrdrePoserCoursFils(int NumeroBase, std::uint32_t Cours, std::uint32_t Place,
                                           TypePeriodeCours Periode, std::int32_t Duree,
                                           const TDomaine& Domaine, std::uint8_t Options)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(Cours), Place(Place), Periode(Periode), Duree(Duree),
      Options(std::uint8_t((Options & ~2u) | 16u)), Domaine(Domaine) {}

IResultat TOrdrePoserCoursFils::Traiter() {
    try {
        InitialiserRefusPlacement(Refus);
        TNetCours* table = TableCoursOrdre();
        INetBaseTables* base = Base();
        TArticleCours cours{};
        if (table == nullptr || base == nullptr || !table->LireArticle(Cours, cours))
            return std::make_shared<TErreurArticleInexistant>();
        if (cours.Parente != TypeParenteCours::CoursFils) return ErreurArgumentsOrdreEdt();
        TArticleCours pere{};
        if (!table->LireArticle(cours.CoursPere, pere)) return std::make_shared<TErreurArticleInexistant>();
        if (Duree < 0 || std::uint64_t(Place) + std::uint64_t(Duree) > pere.Duree)
            return ErreurArgumentsOrdreEdt();
        if ((MotSemainesOrdreEdt(Domaine) & ~MotDomaine(pere.DomainePotentiel)) != 0)
            return ErreurArgumentsOrdreEdt();
        IMoteurPlacement* moteur = MoteurPlacement();
        if (moteur == nullptr) return ErreurSansMoteurPlacement();
        {
            TGardeCoursOrdre garde(table);
            if (IResultat r = moteur->PoserCoursFilsSurDomaine(NumeroBase(), Cours, Place, Periode, Duree,
                                                               Domaine, Options, Refus);
                EstEchec(r))
                return r;
        }
        const std::uint32_t numeroPere = cours.CoursPere;
        if (table->LireArticle(numeroPere, pere) && (pere.ImpressionMonoBloc & 1) != 0 &&
            !CoursImprimableEnUnBloc(*base, *table, numeroPere)) {
            TGardeCoursOrdre garde(table);
            table->Handle()->XiLire(numeroPere);
            table->Courant().ImpressionMonoBloc = std::uint8_t(table->Courant().ImpressionMonoBloc & ~1u);
            if (IResultat r = ModifierCoursCourantAcces(Acces()); EstEchec(r)) return r;
        }
        return {};
    } catch (const EResultatInterne& e) {
        return e.Resultat();
    }
}

// ---- Kinship ----

namespace {

// A child that is not placed, whose periodicity and its parent's are not SemaineAB, counts as SemaineQ.
TypePeriodeCours PeriodeEffectiveFilsOrdreEdt(const TArticleCours& Fils, const TArticleCours& Pere) {
    if (Fils.Parente == TypeParenteCours::CoursFils && !EtatCoursPlace(Fils.Etat) &&
        Fils.Periode != TypePeriodeCours::SemaineAB && Pere.Periode != TypePeriodeCours::SemaineAB)
        return TypePeriodeCours::SemaineQ;
    return Fils.Periode;
}

} // namespace

bool CoursImprimableEnUnBloc(INetBaseTables& Base, TNetCours& Table, std::uint32_t Pere) {
    TArticleCours pere{};
    if (!Table.LireArticle(Pere, pere) || pere.Parente != TypeParenteCours::CoursPere) return false;
    for (const std::uint32_t n : CoursFilsSelonLiens(Base, Pere)) {
        TArticleCours fils{};
        if (!Table.LireArticle(n, fils)) continue;
        if (fils.Duree != pere.Duree || PeriodeEffectiveFilsOrdreEdt(fils, pere) != pere.Periode)
            return false;
    }
    return true;
}
