#include "model/cours/EmploiDuTemps.h"

#include "database/BasesOuvertes.h"
#include "model/cours/VerrouCompactage.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include <array>
#include <stdexcept>

namespace {

std::array<TEmploiDuTemps*, 4>& EmploisDuTempsParBase() {
    static std::array<TEmploiDuTemps*, 4> objets{};
    return objets;
}

// Frees the order and closes the announcements whatever happens, exceptions included.
template <class F> class TApresOperationEdt {
public:
    explicit TApresOperationEdt(F f) : f_(std::move(f)) {}
    ~TApresOperationEdt() { f_(); }
    TApresOperationEdt(const TApresOperationEdt&) = delete;
    TApresOperationEdt& operator=(const TApresOperationEdt&) = delete;

private:
    F f_;
};

} // namespace

const TypeRefusMultiple& RefusEchecOrdre() {
    static const TypeRefusMultiple refus = [] {
        TEntreeRefusMultiple e;
        e.Raison = RaisonEchecOrdre;
        e.Nombre = 1;
        return TypeRefusMultiple{e};
    }();
    return refus;
}

TEmploiDuTemps::TEmploiDuTemps(TAccesEmploiDuTemps& Acces) : TAPIEmploiDuTemps(Acces) {}

std::unique_ptr<TEmploiDuTemps> TEmploiDuTemps::CreateSurBaseCourante(std::uint8_t AvecTransaction) {
    const int slot = NumeroBaseCourante();
    auto objet = std::make_unique<TEmploiDuTemps>(AccesEmploiDuTempsDeBase(slot));
    if (AvecTransaction == 1)
        if (auto* base = dynamic_cast<TNetBaseTrans*>(NetBaseNumero(slot)))
            objet->transaction_.emplace(*base);
    return objet;
}

TEmploiDuTemps::~TEmploiDuTemps() {
    auto& objets = EmploisDuTempsParBase();
    const int slot = NumeroBase();
    if (slot >= 0 && slot < 4 && objets[std::size_t(slot)] == this) objets[std::size_t(slot)] = nullptr;
    // transaction_ (when held) rolls back as it goes.
}

TEmploiDuTemps& TEmploiDuTemps::DeBase(int NumeroBase) {
    if (NumeroBase < 0 || NumeroBase >= 4) throw std::out_of_range("numéro de base hors de 0..3");
    TEmploiDuTemps*& entree = EmploisDuTempsParBase()[std::size_t(NumeroBase)];
    if (entree == nullptr) entree = new TEmploiDuTemps(AccesEmploiDuTempsDeBase(NumeroBase));
    return *entree;
}

void TEmploiDuTemps::LibererEmploisDuTemps() {
    for (TEmploiDuTemps*& entree : EmploisDuTempsParBase())
        delete entree; // its destructor clears the entry
}

// ---- Refusals ----

std::uint32_t TEmploiDuTemps::MasqueDesRefus(const TypeRefusMultiple& Refus) {
    std::uint32_t masque = 0;
    for (const TEntreeRefusMultiple& e : Refus)
        if (e.Raison <= 31) masque |= 1u << e.Raison;
    return masque;
}

void TEmploiDuTemps::AjouterRefus(TypeRefusMultiple& Refus, std::uint8_t Raison) {
    for (TEntreeRefusMultiple& e : Refus)
        if (e.Raison == Raison) {
            ++e.Nombre;
            return;
        }
    TEntreeRefusMultiple e;
    e.Raison = Raison;
    e.Nombre = 1;
    Refus.push_back(e);
}

void TEmploiDuTemps::AjouterRefusDuMasque(TypeRefusMultiple& Refus, std::uint32_t Masque) {
    for (std::uint8_t n = 0; n < 32; ++n)
        if ((Masque & (1u << n)) != 0) AjouterRefus(Refus, n);
}

void TEmploiDuTemps::AjouterRefusMultiple(TypeRefusMultiple& Refus, const TypeRefusMultiple& Autres) {
    for (const TEntreeRefusMultiple& autre : Autres) {
        bool trouve = false;
        for (TEntreeRefusMultiple& e : Refus)
            if (e.Raison == autre.Raison) {
                e.Nombre += autre.Nombre;
                trouve = true;
                break;
            }
        if (!trouve) Refus.push_back(autre);
    }
}

void TEmploiDuTemps::TexteDuMasque(std::uint32_t Masque, QString& S) {
    S = QStringLiteral("[ ");
    for (int n = 0; n < 32; ++n)
        if ((Masque & (1u << n)) != 0) S += QString::number(n) + QStringLiteral(", ");
    S += QStringLiteral("]");
}

// ---- Execution ----

bool TEmploiDuTemps::ExecuterOrdre(TOrdreEmploiDuTemps& Ordre) {
    IResultat r = Ordre.Executer();
    const bool succes = !EstEchec(r);
    if (!succes && DeclencherErreurs) r->Declencher();
    SetDernierResultat(std::move(r));
    return succes;
}

// ---- Announcements ----

TNetBase* TEmploiDuTemps::BaseObjet() const {
    return NetBaseNumero(NumeroBase());
}

void TEmploiDuTemps::Publier(TPublisherStd& Publisher, std::uint8_t Evenement, std::uint32_t Cours) {
    TNetCours* table = TableDeSlot(HandlesCours, NumeroBase());
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, NumeroBase());
    TArticleCours article{};
    const bool existe = table != nullptr && table->Handle() != nullptr && table->LireArticle(Cours, article);
    std::uint8_t evenement = Evenement;
    if (!existe) {
        if (Evenement == std::uint8_t(TEvenementArticle::ApresModification))
            evenement = std::uint8_t(TEvenementArticle::ApresSuppression);
        else if (Evenement != std::uint8_t(TEvenementArticle::ApresSuppression))
            return;
        article = TArticleCours{};
    }
    // Subscribers may move the cursors: both are given back, even when one raises.
    struct TGardeCurseurs {
        TNetXi* a;
        TNetXi* b;
        TGardeCurseurs(TNetXi* x, TNetXi* y) : a(x), b(y) {
            if (a != nullptr && a->Handle() != nullptr) a->EmpilerCourant();
            if (b != nullptr && b->Handle() != nullptr) b->EmpilerCourant();
        }
        ~TGardeCurseurs() {
            if (b != nullptr && b->Handle() != nullptr) b->DepilerCourant();
            if (a != nullptr && a->Handle() != nullptr) a->DepilerCourant();
        }
    } garde(table, relations);
    Publisher.PublierAPI(QStringLiteral("TEmploiDuTemps"), TEvenementArticle(evenement), &article,
                         static_cast<std::int32_t>(Cours));
}

void TEmploiDuTemps::NotifierAvant(const std::vector<std::uint32_t>& Cours, std::uint8_t EvenementAvant,
                                   std::uint8_t EvenementApres) {
    TNetBase* base = BaseObjet();
    if (base == nullptr || base->TraitementEnCours()) return;
    TPublisherStd* publisher = base->PublisherTables();
    if (publisher == nullptr) return;
    if (EvenementApres != 0)
        publisher->DebutModification();
    else
        publisher->FinModification();
    for (const std::uint32_t cours : Cours) {
        Publier(*publisher, EvenementAvant, cours);
        if (EvenementApres != 0) {
            publisher->Suspendre(TPublisherStd::CheminAPI(QStringLiteral("TEmploiDuTemps"),
                                                          TEvenementArticle(EvenementApres),
                                                          static_cast<std::int32_t>(cours)),
                                 false);
            ++suspendus_[{EvenementApres, cours}];
        }
    }
}

void TEmploiDuTemps::NotifierApres(const std::vector<std::uint32_t>& Cours, std::uint8_t EvenementApres) {
    TNetBase* base = BaseObjet();
    if (base == nullptr || base->TraitementEnCours()) return;
    TPublisherStd* publisher = base->PublisherTables();
    if (publisher == nullptr) return;
    for (const std::uint32_t cours : Cours) {
        // Only a path this object suspended is resumed: a created course was never suspended.
        const auto it = suspendus_.find({EvenementApres, cours});
        if (it == suspendus_.end()) continue;
        publisher->Suspendre(TPublisherStd::CheminAPI(QStringLiteral("TEmploiDuTemps"),
                                                      TEvenementArticle(EvenementApres),
                                                      static_cast<std::int32_t>(cours)),
                             true);
        if (--it->second == 0) suspendus_.erase(it);
    }
    NotifierAvant(Cours, EvenementApres, 0);
}

// ---- Placement ----

void TEmploiDuTemps::PlacerCours(std::uint32_t Cours, std::uint32_t Place, TypePeriodeCours Periode,
                                 std::int32_t Duree, const TDomaine& Domaine, std::uint8_t Options,
                                 TypeRefusPlacement& Refus) {
    TOrdrePlacerCours ordre(NumeroBase(), Cours, Place, Periode, Domaine, Duree, Options);
    const std::vector<std::uint32_t> cours{Cours};
    NotifierAvant(cours, 3, 4);
    TApresOperationEdt apres([&] { NotifierApres(cours, 4); });
    const bool succes = ExecuterOrdre(ordre);
    Refus = ordre.Refus;
    Refus.EchecOrdre = !succes;
}

void TEmploiDuTemps::PoserCoursFils(std::uint32_t Cours, std::uint32_t Place, TypePeriodeCours Periode,
                                    std::int32_t Duree, const TDomaine& Domaine, std::uint8_t Options,
                                    TypeRefusPlacement& Refus) {
    TDomaine domaine = Domaine;
    if (TNetCours* table = TableDeSlot(HandlesCours, NumeroBase());
        table != nullptr && table->Handle() != nullptr) {
        TArticleCours article{};
        table->LireArticle(Cours, article);
        domaine = DomaineDeMot(MotDomaine(Domaine) & MotDomaine(article.DomainePotentiel) & MotMasqueDomaine);
    } else {
        domaine = TDomaine{};
    }
    TOrdrePoserCoursFils ordre(NumeroBase(), Cours, Place, Periode, Duree, domaine, Options);
    const std::vector<std::uint32_t> cours{Cours};
    NotifierAvant(cours, 3, 4);
    TApresOperationEdt apres([&] { NotifierApres(cours, 4); });
    const bool succes = ExecuterOrdre(ordre);
    Refus = ordre.Refus;
    Refus.EchecOrdre = !succes;
}

void TEmploiDuTemps::DeposerCours(const std::vector<std::uint32_t>& Cours, const TDomaine& Domaine,
                                  std::uint8_t Options, TypeRefusMultiple& Refus) {
    // No courses are merged while they are being taken off; once the lock is free again every course
    // is a candidate, so the announced records are those after compaction.
    VerrouillerCompactage();
    TOrdreDeposerCours ordre(NumeroBase(), Cours, Domaine, Options);
    NotifierAvant(Cours, 3, 4);
    TApresOperationEdt apres([&] {
        try {
            DeverrouillerCompactage(std::vector<std::uint32_t>{0});
        } catch (...) {
            // A merge that broke off is rolled back with its order; the lock at least is given back.
            ModifierCompteurVerrouillageCompactage(NumeroBase(), -1);
        }
        NotifierApres(Cours, 4);
    });
    Refus = ExecuterOrdre(ordre) ? ordre.Refus : RefusEchecOrdre();
}

std::uint32_t TEmploiDuTemps::DeposerCours(std::uint32_t Cours, const TDomaine& Domaine,
                                           std::uint8_t Options) {
    TypeRefusMultiple refus;
    DeposerCours(std::vector<std::uint32_t>{Cours}, Domaine, Options, refus);
    return MasqueDesRefus(refus);
}

void TEmploiDuTemps::DecouperEnTranches(std::uint32_t Nombre, std::vector<std::uint32_t>& Tranches) const {
    Tranches.clear();
    const std::uint32_t parJour = InfosBaseDeSlot(NumeroBase()).PlacesParJour;
    // A grid without places would never end the slicing.
    if (parJour == 0) {
        if (Nombre > 0) Tranches.push_back(Nombre);
        return;
    }
    while (Nombre > 0) {
        const std::uint32_t l = std::min(Nombre, parJour);
        Tranches.push_back(l);
        Nombre -= l;
    }
}

TRegleDependants RegleChampCoursParEmploiDuTemps(std::uint32_t TArticleCours::*Champ, const QString& NomChamp,
                                                 std::int32_t Module, int Rang, bool SansRemplacement) {
    const std::uint32_t decalage = DecalageMembre(Champ);
    return RegleDependants(
        QStringLiteral("COURS.") + NomChamp, EActionDependants::Reinitialiser, Rang,
        [decalage](const TSuppressionReferencee& s) {
            return ArticlesReferencant(s, QStringLiteral("COURS"), decalage);
        },
        [Champ, Module, SansRemplacement](const TSuppressionReferencee& s,
                                          TArrayOfNumero& numeros) -> IResultat {
            TNetCours* cours = TableCours(s.Base);
            if (cours == nullptr || s.Mode == ModeVerifier) return {};
            const int slot = s.Base.NumeroSlot();
            for (int i = 0; i < numeros.Nombre(); ++i) {
                const std::uint32_t n = numeros.Element(i);
                TArticleCours c;
                if (!cours->LireArticle(n, c)) continue;
                c.*Champ = SansRemplacement ? 0 : s.Remplacement;
                IResultat r;
                if (slot >= 0 && slot < NombreMaxBases) {
                    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(slot);
                    TOrdreModifierCoursSurModele ordre(slot, c, n);
                    if (!edt.ExecuterOrdre(ordre)) r = edt.DernierResultatParCode();
                } else {
                    r = cours->ModifierArticle(n, c);
                }
                if (EstEchec(r)) {
                    IResultatParCode cumul;
                    CumulerResultatParCode(r, cumul, Module, CodeSuppressionImpossible,
                                           std::int32_t(s.Numero));
                    return cumul;
                }
            }
            return {};
        });
}
