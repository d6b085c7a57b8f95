#include "model/cours/OrdresEmploiDuTemps.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "model/ecole/CoursParametres.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>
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

// ---- Encodings ----

namespace {

[[noreturn]] void ErreurFluxOrdreEdt() {
    throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
}

// A count read from a stream: refused when negative or when its elements cannot fit in what is left.
std::uint32_t CompteBorneOrdreEdt(TBinaryFormatter& F, std::int32_t Compte, std::uint32_t TailleElement) {
    if (Compte < 0) ErreurFluxOrdreEdt();
    const qint64 reste = F.GetFlux() != nullptr ? F.GetFlux()->bytesAvailable() : 0;
    if (qint64(Compte) * qint64(TailleElement) > reste) ErreurFluxOrdreEdt();
    return std::uint32_t(Compte);
}

} // namespace

void TOrdreEmploiDuTemps::EcrireBloc(TBinaryFormatter& F, const void* Valeur, int Taille) {
    F.EcrireBloc(Valeur, Taille);
}

void TOrdreEmploiDuTemps::LireBloc(TBinaryFormatter& F, void* Valeur, int Taille) {
    if (F.LireBloc(Valeur, Taille) < 0) ErreurFluxOrdreEdt();
}

void TOrdreEmploiDuTemps::EcrireOctet(TBinaryFormatter& F, std::uint8_t Valeur) {
    F.EcrireInteger(Valeur);
}

std::uint8_t TOrdreEmploiDuTemps::LireOctet(TBinaryFormatter& F) {
    std::int32_t v = 0;
    if (F.LireInteger(v) < 0) ErreurFluxOrdreEdt();
    return std::uint8_t(v);
}

void TOrdreEmploiDuTemps::EcrireDomaine(TBinaryFormatter& F, const TDomaine& Domaine) {
    EcrireBloc(F, Domaine.Octets, 8);
}

TDomaine TOrdreEmploiDuTemps::LireDomaine(TBinaryFormatter& F) {
    TDomaine d{};
    LireBloc(F, d.Octets, 8);
    return d;
}

void TOrdreEmploiDuTemps::EcrireEntier(TBinaryFormatter& F, std::uint32_t Valeur) {
    unsigned char o[4];
    qToLittleEndian(Valeur, o);
    EcrireBloc(F, o, 4);
}

std::uint32_t TOrdreEmploiDuTemps::LireEntier(TBinaryFormatter& F) {
    unsigned char o[4];
    LireBloc(F, o, 4);
    return qFromLittleEndian<std::uint32_t>(o);
}

void TOrdreEmploiDuTemps::EcrireTableauCardinal(TBinaryFormatter& F,
                                                const std::vector<std::uint32_t>& Tableau) {
    F.EcrireInteger(std::int32_t(Tableau.size()));
    if (Tableau.empty()) return;
    std::vector<unsigned char> o(Tableau.size() * 4);
    for (std::size_t i = 0; i < Tableau.size(); ++i)
        qToLittleEndian(Tableau[i], o.data() + 4 * i);
    EcrireBloc(F, o.data(), int(o.size()));
}

void TOrdreEmploiDuTemps::LireTableauCardinal(TBinaryFormatter& F, std::vector<std::uint32_t>& Tableau) {
    Tableau.clear();
    std::int32_t compte = 0;
    if (F.LireInteger(compte) < 0) ErreurFluxOrdreEdt();
    const std::uint32_t n = CompteBorneOrdreEdt(F, compte, 4);
    if (n == 0) return;
    std::vector<unsigned char> o(std::size_t(n) * 4);
    LireBloc(F, o.data(), int(o.size()));
    Tableau.resize(n);
    for (std::uint32_t i = 0; i < n; ++i)
        Tableau[i] = qFromLittleEndian<std::uint32_t>(o.data() + 4 * i);
}

std::uint32_t TOrdreEmploiDuTemps::IdentDeCoursOrdre(std::uint32_t Cours) const {
    const TNetCours* t = TableCoursOrdre();
    return t != nullptr ? t->IdentDeCours(Cours) : 0;
}

std::uint32_t TOrdreEmploiDuTemps::NumeroDeCoursOrdre(std::uint32_t Ident) const {
    const TNetCours* t = TableCoursOrdre();
    return t != nullptr ? t->NumeroDeCoursParIdent(Ident) : 0;
}

void TOrdreEmploiDuTemps::EcrireCours(TBinaryFormatter& F, const std::vector<std::uint32_t>& Cours) const {
    std::vector<std::uint32_t> idents(Cours.size());
    for (std::size_t i = 0; i < Cours.size(); ++i)
        idents[i] = IdentDeCoursOrdre(Cours[i]);
    EcrireTableauCardinal(F, idents);
}

void TOrdreEmploiDuTemps::LireCours(TBinaryFormatter& F, std::vector<std::uint32_t>& Cours) const {
    LireTableauCardinal(F, Cours);
    for (std::uint32_t& c : Cours)
        c = NumeroDeCoursOrdre(c);
}

void TOrdreEmploiDuTemps::EcrireRefusMultiple(TBinaryFormatter& F, const TypeRefusMultiple& Refus) {
    F.EcrireInteger(std::int32_t(Refus.size()));
    if (Refus.empty()) return;
    std::vector<unsigned char> o(Refus.size() * 8, 0);
    for (std::size_t i = 0; i < Refus.size(); ++i) {
        o[8 * i] = Refus[i].Raison;
        qToLittleEndian(Refus[i].Nombre, o.data() + 8 * i + 4);
    }
    EcrireBloc(F, o.data(), int(o.size()));
}

void TOrdreEmploiDuTemps::LireRefusMultiple(TBinaryFormatter& F, TypeRefusMultiple& Refus) {
    Refus.clear();
    std::int32_t compte = 0;
    if (F.LireInteger(compte) < 0) ErreurFluxOrdreEdt();
    const std::uint32_t n = CompteBorneOrdreEdt(F, compte, 8);
    if (n == 0) return;
    std::vector<unsigned char> o(std::size_t(n) * 8);
    LireBloc(F, o.data(), int(o.size()));
    Refus.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        Refus[i].Raison = o[8 * i];
        Refus[i].Nombre = qFromLittleEndian<std::int32_t>(o.data() + 8 * i + 4);
    }
}

void TOrdreEmploiDuTemps::EcrireRefusPlacement(TBinaryFormatter& F, const TypeRefusPlacement& Refus) const {
    unsigned char o[2];
    qToLittleEndian(Refus.Raisons, o);
    EcrireBloc(F, o, 2);
    F.EcrireBooleen(Refus.EchecOrdre);
    EcrireCours(F, Refus.Cours);
}

void TOrdreEmploiDuTemps::LireRefusPlacement(TBinaryFormatter& F, TypeRefusPlacement& Refus) const {
    InitialiserRefusPlacement(Refus);
    unsigned char o[2];
    LireBloc(F, o, 2);
    Refus.Raisons = qFromLittleEndian<std::uint16_t>(o);
    if (F.LireBooleen(Refus.EchecOrdre) < 0) ErreurFluxOrdreEdt();
    LireCours(F, Refus.Cours);
}

void TOrdreEmploiDuTemps::EcrireRequete(TBinaryFormatter& F) const {
    F.EcrireCardinal(std::uint32_t(numeroBase_));
}

namespace {

int LireNumeroBaseOrdreEdt(TBinaryFormatter& F) {
    std::uint32_t n = 0;
    if (F.LireCardinal(n) < 0 || n >= 4) ErreurFluxOrdreEdt();
    return int(n);
}

} // namespace

void TOrdreEmploiDuTemps::LireRequete(TBinaryFormatter& F) {
    numeroBase_ = LireNumeroBaseOrdreEdt(F);
}

void TOrdreEmploiDuTemps::EcrireReponse(TBinaryFormatter& F) const {
    F.EcrireCardinal(std::uint32_t(numeroBase_));
}

void TOrdreEmploiDuTemps::LireReponse(TBinaryFormatter& F) {
    numeroBase_ = LireNumeroBaseOrdreEdt(F);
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

TOrdreModifierCoursSurModele::TOrdreModifierCoursSurModele(int NumeroBase, const TArticleCours& Article,
                                                           std::uint32_t Cours)
    : TOrdreEmploiDuTemps(NumeroBase), article_(Article), cours_(Cours) {}

TOrdreCreerRelationCoursRessourceSurModele::TOrdreCreerRelationCoursRessourceSurModele(
    int NumeroBase, const TArticleRelationCoursRessource& Article)
    : TOrdreEmploiDuTemps(NumeroBase), article_(Article) {}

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

// ---- Requests and answers of the placement orders ----

void TOrdrePlacerCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireCardinal(IdentDeCoursOrdre(Cours));
    F.EcrireCardinal(Place);
    F.EcrireInteger(std::int32_t(Periode));
    EcrireDomaine(F, Domaine);
    F.EcrireCardinal(std::uint32_t(Duree));
    EcrireBloc(F, &Options, 1);
}

void TOrdrePlacerCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    std::uint32_t ident = 0, duree = 0;
    std::int32_t periode = 0;
    if (F.LireCardinal(ident) < 0 || F.LireCardinal(Place) < 0 || F.LireInteger(periode) < 0 || periode < 0 ||
        periode > 3)
        throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
    Cours = NumeroDeCoursOrdre(ident);
    Periode = TypePeriodeCours(std::uint8_t(periode));
    Domaine = LireDomaine(F);
    if (F.LireCardinal(duree) < 0) throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
    Duree = std::int32_t(duree);
    LireBloc(F, &Options, 1);
}

void TOrdrePlacerCours::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusPlacement(F, Refus);
}

void TOrdrePlacerCours::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusPlacement(F, Refus);
}

void TOrdreDeposerCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
    EcrireDomaine(F, Domaine);
    EcrireBloc(F, &Options, 1);
}

void TOrdreDeposerCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireCours(F, Cours);
    Domaine = LireDomaine(F);
    LireBloc(F, &Options, 1);
}

void TOrdreDeposerCours::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusMultiple(F, Refus);
}

void TOrdreDeposerCours::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusMultiple(F, Refus);
}

void TOrdrePoserCoursFils::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireCardinal(IdentDeCoursOrdre(Cours));
    F.EcrireCardinal(Place);
    F.EcrireInteger(std::int32_t(Periode));
    F.EcrireCardinal(std::uint32_t(Duree));
    EcrireDomaine(F, Domaine);
    EcrireBloc(F, &Options, 1);
}

void TOrdrePoserCoursFils::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    std::uint32_t ident = 0, duree = 0;
    std::int32_t periode = 0;
    if (F.LireCardinal(ident) < 0 || F.LireCardinal(Place) < 0 || F.LireInteger(periode) < 0 || periode < 0 ||
        periode > 3 || F.LireCardinal(duree) < 0)
        throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
    Cours = NumeroDeCoursOrdre(ident);
    Periode = TypePeriodeCours(std::uint8_t(periode));
    Duree = std::int32_t(duree);
    Domaine = LireDomaine(F);
    LireBloc(F, &Options, 1);
}

void TOrdrePoserCoursFils::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusPlacement(F, Refus);
}

void TOrdrePoserCoursFils::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusPlacement(F, Refus);
}
