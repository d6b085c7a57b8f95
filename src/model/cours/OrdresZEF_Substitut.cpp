#include "model/cours/OrdresZEF_Substitut.h"

#include "core/MetaInfo.h"
#include "database/BasesOuvertes.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/RequetesCours.h"
#include "database/NetBaseTrans.h"
#include "model/absences/RequetesAbsences.h"
#include "model/absences/WinAbsence.h"
#include "model/cours/DeclarationsEmploiDuTemps.h"
#include "model/cours/WinRelationCoursEtiquette.h"
#include "model/cours/OrdresZEF_RelationCoursSubstitut.h"
#include "model/cours/PlacesMemorisees.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/VerrouCompactage.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ressources/WinMatiere.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QtEndian>
#include <algorithm>
#include <cstring>

namespace {

std::uint64_t MotSub(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

bool EstStatutSubstitutSub(TypeStatutCours s) {
    return s == TypeStatutCours::EnseignementRemplacement || s == TypeStatutCours::EnseignementAnnule ||
           s == TypeStatutCours::EnseignementPermanence;
}

bool LireCoursSub(int Slot, std::uint32_t Numero, TArticleCours& Article) {
    TNetCours* cours = TableDeSlot(HandlesCours, Slot);
    return Numero != 0 && cours != nullptr && cours->Handle() != nullptr && cours->LireArticle(Numero, Article);
}

void EcrireCoursDirectSub(int Slot, std::uint32_t Numero, const TArticleCours& Article) {
    TNetCours* cours = TableDeSlot(HandlesCours, Slot);
    if (cours != nullptr && cours->Handle() != nullptr) cours->Handle()->XiModifierNumero(Numero, &Article);
}

TNetRelationCoursSubstitut* SubstitutsSub(int Slot) {
    TNetRelationCoursSubstitut* t = TableDeSlot(HandlesRelationCoursSubstitut, Slot);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

// The first relation of the substitute (0 when none).
std::uint32_t RelationDuSubstitutSub(int Slot, std::uint32_t Substitut) {
    TNetRelationCoursSubstitut* t = SubstitutsSub(Slot);
    if (t == nullptr) return 0;
    const std::vector<std::uint32_t> l = t->RelationsDuSubstitut(Substitut);
    return l.empty() ? 0 : l.front();
}

std::uint32_t NormalDuSubstitutSub(int Slot, std::uint32_t Substitut) {
    const std::uint32_t r = RelationDuSubstitutSub(Slot, Substitut);
    return r == 0 ? 0 : SubstitutsSub(Slot)->Article(r).NumeroCoursNormal;
}

bool ExisteDansTableSub(int Slot, const char* Table, std::uint32_t Numero) {
    TNetBase* base = NetBaseNumero(Slot);
    TNetXi* t = base != nullptr ? base->TableXi(QString::fromLatin1(Table)) : nullptr;
    return Numero != 0 && t != nullptr && t->Handle() != nullptr && t->Handle()->XiExiste(Numero);
}

// The course's relations as (number, record), read before anything is written.
std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> RelationsDeCoursSub(int Slot,
                                                                                        std::uint32_t Cours) {
    std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> l;
    TNetRelationCoursRessource* t = TableDeSlot(HandlesRelationCoursRessource, Slot);
    if (t == nullptr || t->Handle() == nullptr) return l;
    t->ParcourirRelationsDeCours(Cours, [&](std::uint32_t n, const TArticleRelationCoursRessource& a) {
        l.emplace_back(n, a);
        return false;
    });
    return l;
}

// Keeps the cursor of COURS where the caller left it.
class TGardeCurseurCoursSub {
public:
    explicit TGardeCurseurCoursSub(TNetCours* Table)
        : table_(Table != nullptr && Table->Handle() != nullptr ? Table : nullptr) {
        if (table_ != nullptr) table_->EmpilerCourant();
    }
    ~TGardeCurseurCoursSub() {
        if (table_ != nullptr) table_->DepilerCourant();
    }
    TGardeCurseurCoursSub(const TGardeCurseurCoursSub&) = delete;
    TGardeCurseurCoursSub& operator=(const TGardeCurseurCoursSub&) = delete;

private:
    TNetCours* table_;
};

IResultat ArgumentsInvalidesSub() {
    return std::make_shared<TErreurArgumentsInvalides>();
}
IResultat ArticleInexistantSub() {
    return std::make_shared<TErreurArticleInexistant>();
}

} // namespace

// ---- Base of the substitute orders ----

TEmploiDuTempsParSemaine& TOrdreSubstitut::EmploiDuTempsParSemaine() const {
    return TEmploiDuTempsParSemaine::DeBase(NumeroBase());
}

IResultat TOrdreSubstitut::Traiter() {
    TNetCours* cours = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (cours == nullptr || cours->Handle() == nullptr || base == nullptr) return ArticleInexistantSub();
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(NumeroBase());
    TGardeCurseurCoursSub curseur(cours);
    // A refused or failed order leaves nothing behind, the make-room cancellations included.
    TGardeTransactionOrdre transaction(*base);
    IResultat r;
    try {
        r = TraiterSubstitut();
    } catch (const EErreurPoseSubstitut& e) {
        MemoriserErreur(e);
    }
    if (!EstEchec(r) && !ErreurFairePlace && !ErreurSansRessource) transaction.Valider();
    return r;
}

void TOrdreSubstitut::MemoriserErreur(const EErreurPoseSubstitut& E) {
    if (const auto* f = dynamic_cast<const EErreurPoseSubstitutFairePlace*>(&E)) {
        ErreurFairePlace = std::make_unique<EErreurPoseSubstitutFairePlace>(f->Causes, f->PlaceEtDuree, f->CoursGenants);
    } else if (dynamic_cast<const EErreurPoseSubstitutSansRessource*>(&E) != nullptr) {
        ErreurSansRessource =
            std::make_unique<EErreurPoseSubstitutSansRessource>(QStringLiteral("substitut sans ressource"));
    } else {
        throw E;
    }
}

void TOrdreSubstitut::DeclencherErreurMemorisee() {
    std::unique_ptr<EErreurPoseSubstitutFairePlace> fairePlace = std::move(ErreurFairePlace);
    std::unique_ptr<EErreurPoseSubstitutSansRessource> sansRessource = std::move(ErreurSansRessource);
    if (fairePlace) throw EErreurPoseSubstitutFairePlace(*fairePlace);
    if (sansRessource) throw EErreurPoseSubstitutSansRessource(*sansRessource);
}

IResultat TOrdreSubstitut::ExecuterEtDeclencher() {
    IResultat r = Executer();
    if (EstEchec(r)) {
        ErreurFairePlace.reset();
        ErreurSansRessource.reset();
        return r;
    }
    DeclencherErreurMemorisee();
    return r;
}

void TOrdreSubstitut::EcrireBooleenOrdre(TBinaryFormatter& F, bool Valeur) {
    F.EcrireBooleen(Valeur);
}

bool TOrdreSubstitut::LireBooleenOrdre(TBinaryFormatter& F) {
    bool b = false;
    if (F.LireBooleen(b) < 0) throw EErreurFlux(QStringLiteral("Erreur de lecture du flux"));
    return b;
}

void TOrdreSubstitut::EcrireCoursOrdre(TBinaryFormatter& F, std::uint32_t Cours) const {
    EcrireEntier(F, Cours == 0 ? 0 : IdentDeCoursOrdre(Cours));
}

std::uint32_t TOrdreSubstitut::LireCoursOrdre(TBinaryFormatter& F) const {
    const std::uint32_t ident = LireEntier(F);
    return ident == 0 ? 0 : NumeroDeCoursOrdre(ident);
}

std::uint32_t TOrdreSubstitut::IdentDansTable(const char* Table, std::uint32_t Numero) const {
    INetBaseTables* base = Base();
    TNetXi* t = base != nullptr ? base->TableXi(QString::fromLatin1(Table)) : nullptr;
    std::uint32_t ident = 0;
    if (t != nullptr && Numero != 0) t->IdentDeNumero(Numero, ident);
    return ident;
}

std::uint32_t TOrdreSubstitut::NumeroDansTable(const char* Table, std::uint32_t Ident) const {
    INetBaseTables* base = Base();
    TNetXi* t = base != nullptr ? base->TableXi(QString::fromLatin1(Table)) : nullptr;
    std::uint32_t numero = 0;
    if (t != nullptr && Ident != 0) t->NumeroDIdent(Ident, numero);
    return numero;
}

void TOrdreSubstitut::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireBooleenOrdre(F, ErreurFairePlace != nullptr);
    if (ErreurFairePlace) {
        unsigned char causes[2];
        qToLittleEndian(std::uint16_t(ErreurFairePlace->Causes & 0xFFFF), causes);
        EcrireBloc(F, causes, 2);
        unsigned char place[20] = {};
        const TPlaceEtDuree& p = ErreurFairePlace->PlaceEtDuree;
        qToLittleEndian(p.Place, place);
        qToLittleEndian(p.Duree, place + 4);
        place[8] = std::uint8_t(p.Periode);
        std::memcpy(place + 9, &p.Domaine, 8);
        EcrireBloc(F, place, 20);
        EcrireCours(F, ErreurFairePlace->CoursGenants);
    }
    EcrireBooleenOrdre(F, ErreurSansRessource != nullptr);
}

void TOrdreSubstitut::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    ErreurFairePlace.reset();
    ErreurSansRessource.reset();
    if (LireBooleenOrdre(F)) {
        unsigned char causes[2];
        LireBloc(F, causes, 2);
        unsigned char place[20];
        LireBloc(F, place, 20);
        TPlaceEtDuree p{};
        p.Place = qFromLittleEndian<std::uint32_t>(place);
        p.Duree = qFromLittleEndian<std::int32_t>(place + 4);
        p.Periode = place[8] <= 3 ? TypePeriodeCours(place[8]) : TypePeriodeCours::SemaineAB;
        std::memcpy(&p.Domaine, place + 9, 8);
        std::vector<std::uint32_t> genants;
        LireCours(F, genants);
        ErreurFairePlace = std::make_unique<EErreurPoseSubstitutFairePlace>(
            qFromLittleEndian<std::uint16_t>(causes), p, std::move(genants));
    }
    if (LireBooleenOrdre(F))
        ErreurSansRessource =
            std::make_unique<EErreurPoseSubstitutSansRessource>(QStringLiteral("Pose substitut sans ressource"));
}

void TOrdreSubstitut::SeparerSemainesHors(std::uint32_t Cours, const TDomaine& Semaines) {
    TArticleCours c{};
    if (!LireCoursSub(NumeroBase(), Cours, c)) return;
    const std::uint64_t hors = MotSub(c.DomaineCours) & ~MotSub(Semaines);
    if (hors == 0) return;
    TEmploiDuTempsParSemaine& edt = EmploiDuTempsParSemaine();
    if (edt.DetacherSemainesSubstitut(Cours, DomaineDeMot(hors), 0) == 0) {
        if (IResultat r = edt.DernierResultat(); EstEchec(r)) throw EResultatInterne(r);
        return;
    }
    // The copy holds those weeks now: the course keeps the others (its link too).
    TDomaine reste{};
    if (IResultat r = edt.RemplacerCoursSurDomaine(Cours, DomaineDeMot(hors), 0, reste); EstEchec(r))
        throw EResultatInterne(r);
}

void TOrdreSubstitut::Compacter(std::uint32_t Cours) {
    TOrdreCompacterSubstitut compactage(NumeroBase(), Cours);
    compactage.Executer();
}

// ---- Moving a substitute ----

TOrdrePoserSubstitut::TOrdrePoserSubstitut(int NumeroBase, std::uint32_t Cours, const TDomaine& SemainesRetirees,
                                           const TDomaine& Semaines, std::uint32_t Place, std::uint32_t Duree,
                                           bool FairePlace)
    : TOrdreSubstitut(NumeroBase), Cours(Cours), SemainesRetirees(SemainesRetirees), Semaines(Semaines),
      Place(Place), Duree(Duree), FairePlace(FairePlace) {}

void TOrdrePoserSubstitut::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireRequete(F);
    EcrireCoursOrdre(F, Cours);
    EcrireDomaine(F, SemainesRetirees);
    EcrireDomaine(F, Semaines);
    EcrireEntier(F, Place);
    EcrireEntier(F, Duree);
    EcrireBooleenOrdre(F, FairePlace);
}

void TOrdrePoserSubstitut::LireRequete(TBinaryFormatter& F) {
    TOrdreSubstitut::LireRequete(F);
    Cours = LireCoursOrdre(F);
    SemainesRetirees = LireDomaine(F);
    Semaines = LireDomaine(F);
    Place = LireEntier(F);
    Duree = LireEntier(F);
    FairePlace = LireBooleenOrdre(F);
}

void TOrdrePoserSubstitut::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireReponse(F);
    EcrireCoursOrdre(F, CoursSubstitut);
}

void TOrdrePoserSubstitut::LireReponse(TBinaryFormatter& F) {
    TOrdreSubstitut::LireReponse(F);
    CoursSubstitut = LireCoursOrdre(F);
}

IResultat TOrdrePoserSubstitut::TraiterSubstitut() {
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursSub(slot, Cours, c)) return ArticleInexistantSub();
    if (Duree == 0 || Place >= NONPLACE(slot) || !EstStatutSubstitutSub(c.StatutCours))
        return ArgumentsInvalidesSub();
    const std::uint64_t gardees = MotSub(c.DomaineCours) & ~MotSub(SemainesRetirees);
    const std::uint64_t nouvelles = gardees | MotSub(Semaines);
    if (c.Duree == Duree && TCours::PlaceAbsolueArticle(c, slot) == Place && MotSub(c.DomaineCours) == nouvelles)
        return nullptr;
    if (MotSub(Semaines) == 0) return nullptr;
    TEmploiDuTempsParSemaine& edt = EmploiDuTempsParSemaine();
    TGardeMiseAJourParSemaine miseAJour(edt);
    CoursSubstitut = Cours;
    edt.FairePlace(Cours, Semaines, Place, false, TDomaine{}, 0, FairePlace, Duree);
    if (gardees != 0) {
        if (edt.DetacherSemainesSubstitut(Cours, DomaineDeMot(gardees), 0) == 0 && EstEchec(edt.DernierResultat()))
            return edt.DernierResultat();
        // The weeks left behind are the copy's: the course's link keeps only the others.
        if (const std::uint32_t relation = RelationDuSubstitutSub(slot, Cours); relation != 0) {
            TOrdreModifierDomaineRelationsCoursSubstitut ordre(slot, {relation}, DomaineDeMot(gardees), TDomaine{});
            if (IResultat r = ordre.Executer(); EstEchec(r)) return r;
        }
    }
    if (!LireCoursSub(slot, Cours, c)) return ArticleInexistantSub();
    c.DomaineCours = Semaines;
    c.DomainePotentiel = Semaines;
    c.Duree = Duree;
    c.Place = Place;
    c.Etat = TypeEtatCours::Pose;
    if (IResultat r = ModifierCoursAcces(Acces(), Cours, c); EstEchec(r)) return r;
    // Its resources take part on its new weeks.
    for (auto [n, relation] : RelationsDeCoursSub(slot, Cours)) {
        relation.DomaineRelation = Semaines;
        if (IResultat r = ModifierRelationCoursRessourceAcces(Acces(), n, relation); EstEchec(r)) return r;
    }
    Compacter(Cours);
    edt.LibererAnnulationsFairePlace(DomaineDeMot(MotSub(Semaines) | MotSub(SemainesRetirees)));
    return nullptr;
}

// ---- A hole in a course ----

TOrdreTrouerSubstitut::TOrdreTrouerSubstitut(int NumeroBase, std::uint32_t Cours, std::uint32_t Place,
                                             std::uint32_t Duree, const TDomaine& Semaines)
    : TOrdreSubstitut(NumeroBase), Cours(Cours), Place(Place), Duree(Duree), Semaines(Semaines) {}

void TOrdreTrouerSubstitut::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireRequete(F);
    EcrireCoursOrdre(F, Cours);
    EcrireEntier(F, Place);
    EcrireEntier(F, Duree);
    EcrireDomaine(F, Semaines);
}

void TOrdreTrouerSubstitut::LireRequete(TBinaryFormatter& F) {
    TOrdreSubstitut::LireRequete(F);
    Cours = LireCoursOrdre(F);
    Place = LireEntier(F);
    Duree = LireEntier(F);
    Semaines = LireDomaine(F);
}

void TOrdreTrouerSubstitut::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireReponse(F);
    EcrireBooleenOrdre(F, Troue);
}

void TOrdreTrouerSubstitut::LireReponse(TBinaryFormatter& F) {
    TOrdreSubstitut::LireReponse(F);
    Troue = LireBooleenOrdre(F);
}

IResultat TOrdreTrouerSubstitut::TraiterSubstitut() {
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursSub(slot, Cours, c)) return ArticleInexistantSub();
    Troue = false;
    const std::uint32_t debut = TCours::PlaceAbsolueArticle(c, slot);
    const std::uint32_t fin = debut + c.Duree;
    const std::uint32_t trouFin = Place + Duree;
    // Nothing when the hole misses the course or covers it whole.
    if (trouFin <= debut || Place >= fin || (Place <= debut && trouFin >= fin)) return nullptr;
    const std::uint32_t placeAvant = c.Place;
    const TypeEtatCours etatAvant = c.Etat;
    // Out of the way of its own pieces while they are made room for.
    c.Place = NONPLACE(slot);
    c.Etat = TypeEtatCours::APoser;
    EcrireCoursDirectSub(slot, Cours, c);
    Troue = true;
    TEmploiDuTempsParSemaine& edt = EmploiDuTempsParSemaine();
    std::uint32_t remplacant = 0;
    const auto creer = [&](std::uint32_t place, std::uint32_t duree) {
        try {
            const std::uint32_t n = edt.CreerSubstitutPlace(Cours, Semaines, false, false, false, duree, place, Semaines);
            if (n == 0) Troue = false;
            remplacant = std::max(remplacant, n);
        } catch (const std::exception&) {
            Troue = false;
        }
    };
    if (debut < Place) creer(debut, Place - debut);
    if (trouFin < fin) creer(trouFin, fin - trouFin);
    if (!LireCoursSub(slot, Cours, c)) return nullptr;
    c.Place = placeAvant;
    c.Etat = etatAvant;
    EcrireCoursDirectSub(slot, Cours, c);
    // An ordinary course is taken over by its pieces through their links; only a substitute gives up its
    // weeks (an ordinary course would be deleted with its whole year).
    if (EstStatutSubstitutSub(c.StatutCours)) {
        TDomaine reste{};
        if (IResultat r = edt.RemplacerCoursSurDomaine(Cours, Semaines, remplacant, reste); EstEchec(r)) return r;
    }
    return nullptr;
}

// ---- Creating a substitute at a place ----

TOrdreCreerSubstitutPlace::TOrdreCreerSubstitutPlace(int NumeroBase, std::uint32_t CoursNormal,
                                                     const TDomaine& SemainesNormal, const TDomaine& Semaines,
                                                     std::uint32_t Place, std::uint32_t Duree, bool FairePlace,
                                                     bool Permanence, bool RessourcesLibres)
    : TOrdreSubstitut(NumeroBase), CoursNormal(CoursNormal), SemainesNormal(SemainesNormal), Semaines(Semaines),
      Place(Place), Duree(Duree), FairePlace(FairePlace), Permanence(Permanence),
      RessourcesLibres(RessourcesLibres) {}

void TOrdreCreerSubstitutPlace::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireRequete(F);
    EcrireCoursOrdre(F, CoursNormal);
    EcrireDomaine(F, SemainesNormal);
    EcrireDomaine(F, Semaines);
    EcrireEntier(F, Place);
    EcrireEntier(F, Duree);
    EcrireBooleenOrdre(F, FairePlace);
    EcrireBooleenOrdre(F, Permanence);
    EcrireBooleenOrdre(F, RessourcesLibres);
}

void TOrdreCreerSubstitutPlace::LireRequete(TBinaryFormatter& F) {
    TOrdreSubstitut::LireRequete(F);
    CoursNormal = LireCoursOrdre(F);
    SemainesNormal = LireDomaine(F);
    Semaines = LireDomaine(F);
    Place = LireEntier(F);
    Duree = LireEntier(F);
    FairePlace = LireBooleenOrdre(F);
    Permanence = LireBooleenOrdre(F);
    RessourcesLibres = LireBooleenOrdre(F);
}

void TOrdreCreerSubstitutPlace::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireReponse(F);
    EcrireCoursOrdre(F, CoursSubstitut);
}

void TOrdreCreerSubstitutPlace::LireReponse(TBinaryFormatter& F) {
    TOrdreSubstitut::LireReponse(F);
    CoursSubstitut = LireCoursOrdre(F);
}

IResultat TOrdreCreerSubstitutPlace::TraiterSubstitut() {
    const int slot = NumeroBase();
    CoursSubstitut = 0;
    TArticleCours normal{};
    const bool avecNormal = CoursNormal != 0;
    if (avecNormal && !LireCoursSub(slot, CoursNormal, normal)) return ArticleInexistantSub();
    if (Duree == 0 || Place >= NONPLACE(slot) || MotSub(Semaines) == 0 ||
        (avecNormal && normal.Parente == TypeParenteCours::CoursPere))
        return ArgumentsInvalidesSub();
    TEmploiDuTempsParSemaine& edt = EmploiDuTempsParSemaine();
    TGardeMiseAJourParSemaine miseAJour(edt);
    bool ressourcesLibres = RessourcesLibres && avecNormal;
    bool permanence = Permanence;
    const bool exclure = ressourcesLibres || permanence;
    TypeIndicesParGenreRessource exclues;
    if (ressourcesLibres) edt.CollecterRessourcesOccupees(SemainesNormal, Semaines, exclues, CoursNormal, Duree, Place);

    if (!FairePlace && avecNormal) {
        if (permanence) permanence = !CoursSansClasseNiPartie(CoursNormal, Semaines);
        const std::uint32_t temporaire = edt.CreerCoursTemporaire(CoursNormal, SemainesNormal, Duree, Semaines);
        struct TSuppression {
            TEmploiDuTempsParSemaine& Edt;
            std::uint32_t Cours;
            ~TSuppression() {
                if (Cours != 0) Edt.SupprimerCoursTemporaire(Cours);
            }
        } suppression{edt, temporaire};
        if (temporaire == 0) return ArgumentsInvalidesSub();
        if (permanence)
            for (const auto& [n, r] : RelationsDeCoursSub(slot, CoursNormal))
                if (r.GenreRessource == TypeGenreRessource::Professeur &&
                    (MotSub(r.DomaineRelation) & MotSub(Semaines)) != 0)
                    exclues[std::size_t(TypeGenreRessource::Professeur)].push_back(r.Composante);
        if (ressourcesLibres || permanence) RetirerRelationsDeRessources(temporaire, exclues);
        edt.FairePlace(temporaire, Semaines, Place, false, SemainesNormal, CoursNormal, false, Duree);
        if (ressourcesLibres && RelationsDeCoursSub(slot, temporaire).empty())
            throw EErreurPoseSubstitutSansRessource(QStringLiteral("Substitut non créé car sans ressource"));
    }

    TNetCours* cours = TableCoursOrdre();
    TArticleCours a{};
    cours->InitialiserArticleCours(a);
    a.StatutCours = avecNormal && normal.StatutCours != TypeStatutCours::EnseignementNormal
                        ? normal.StatutCours
                        : TypeStatutCours::EnseignementRemplacement;
    if (permanence) a.StatutCours = TypeStatutCours::EnseignementPermanence;
    a.Duree = Duree;
    a.Place = Place;
    a.DomaineCours = Semaines;
    a.DomainePotentiel = Semaines;
    a.Periode = TypePeriodeCours::SemaineAB;
    a.ChoixSemaine = 3;
    a.Etat = TypeEtatCours::Pose;
    if (avecNormal) {
        a.Matiere = normal.Matiere;
        a.Ponderation = normal.Ponderation;
    }
    a.Site = 0;
    cours->Courant() = a;
    if (IResultat r = CreerCoursAcces(Acces()); EstEchec(r)) return r;
    CoursSubstitut = cours->Handle()->XiNumeroCourant();

    if (avecNormal && MotSub(SemainesNormal) != 0) {
        if (IResultat r = edt.DupliquerRelationsRessources(CoursNormal, CoursSubstitut, false,
                                                           exclure ? &exclues : nullptr, SemainesNormal);
            EstEchec(r))
            return r;
        // A substitute of a substitute stands for the first normal course.
        const std::uint32_t lien = normal.StatutCours != TypeStatutCours::EnseignementNormal
                                       ? NormalDuSubstitutSub(slot, CoursNormal)
                                       : CoursNormal;
        if (lien != 0 && !edt.CreerRelationSubstitut(lien, CoursSubstitut, SemainesNormal))
            return edt.DernierResultat();
    }
    if (FairePlace) edt.FairePlace(CoursSubstitut, Semaines, Place, false, TDomaine{}, 0, true, Duree);
    Compacter(CoursSubstitut);
    // The compaction may have merged it into an equal substitute of the same normal course.
    if (!cours->CoursExiste(CoursSubstitut)) {
        CoursSubstitut = 0;
        if (avecNormal)
            if (TNetRelationCoursSubstitut* s = SubstitutsSub(slot))
                for (const std::uint32_t n : s->RelationsDuNormal(
                         normal.StatutCours != TypeStatutCours::EnseignementNormal ? NormalDuSubstitutSub(slot, CoursNormal)
                                                                                 : CoursNormal)) {
                    const TArticleRelationCoursSubstitut& rel = s->Article(n);
                    if ((MotSub(rel.Domaine) & MotSub(SemainesNormal)) == MotSub(SemainesNormal))
                        CoursSubstitut = rel.NumeroCoursSubstitut;
                }
    }
    return nullptr;
}

// ---- Subject ----

TOrdreModifierMatiereSubstitut::TOrdreModifierMatiereSubstitut(int NumeroBase, std::uint32_t Cours,
                                                               std::uint32_t Matiere, std::uint32_t Professeur,
                                                               const TDomaine& Semaines)
    : TOrdreSubstitut(NumeroBase), Cours(Cours), Matiere(Matiere), Professeur(Professeur), Semaines(Semaines) {}

void TOrdreModifierMatiereSubstitut::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireRequete(F);
    EcrireCoursOrdre(F, Cours);
    EcrireEntier(F, IdentDansTable("MATIERE", Matiere));
    EcrireEntier(F, IdentDansTable("PROFESSEUR", Professeur));
    EcrireDomaine(F, Semaines);
}

void TOrdreModifierMatiereSubstitut::LireRequete(TBinaryFormatter& F) {
    TOrdreSubstitut::LireRequete(F);
    Cours = LireCoursOrdre(F);
    Matiere = NumeroDansTable("MATIERE", LireEntier(F));
    Professeur = NumeroDansTable("PROFESSEUR", LireEntier(F));
    Semaines = LireDomaine(F);
}

void TOrdreModifierMatiereSubstitut::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireReponse(F);
    EcrireCoursOrdre(F, CoursSubstitut);
}

void TOrdreModifierMatiereSubstitut::LireReponse(TBinaryFormatter& F) {
    TOrdreSubstitut::LireReponse(F);
    CoursSubstitut = LireCoursOrdre(F);
}

IResultat TOrdreModifierMatiereSubstitut::TraiterSubstitut() {
    const int slot = NumeroBase();
    CoursSubstitut = 0;
    TArticleCours c{};
    if (!LireCoursSub(slot, Cours, c) || !ExisteDansTableSub(slot, "MATIERE", Matiere) ||
        (Professeur != 0 && !ExisteDansTableSub(slot, "PROFESSEUR", Professeur)))
        return ArticleInexistantSub();
    TEmploiDuTempsParSemaine& edt = EmploiDuTempsParSemaine();
    if (c.StatutCours != TypeStatutCours::EnseignementNormal) {
        CoursSubstitut = Cours;
        SeparerSemainesHors(Cours, Semaines);
    } else {
        try {
            CoursSubstitut = edt.CreerSubstitutPlace(Cours, Semaines, false, false, false, c.Duree,
                                                     TCours::PlaceAbsolueArticle(c, slot), Semaines);
        } catch (const EErreurPoseSubstitutFairePlace& e) {
            MemoriserErreur(e);
            return nullptr;
        } catch (const std::exception&) {
            return nullptr;
        }
        if (CoursSubstitut == 0) return nullptr;
    }
    std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> profs;
    for (const auto& [n, r] : RelationsDeCoursSub(slot, CoursSubstitut))
        if (r.GenreRessource == TypeGenreRessource::Professeur && (MotSub(r.DomaineRelation) & MotSub(Semaines)) != 0)
            profs.emplace_back(n, r);
    const auto duProf = std::find_if(profs.begin(), profs.end(), [&](const auto& p) { return p.second.Composante == Professeur; });
    if (Professeur != 0 && profs.size() >= 2 && duProf != profs.end()) {
        // Co-teaching: only that teacher's subject changes.
        TArticleRelationCoursRessource r = duProf->second;
        r.Matiere = Matiere;
        if (IResultat e = ModifierRelationCoursRessourceAcces(Acces(), duProf->first, r); EstEchec(e)) return e;
    } else {
        TArticleCours s{};
        if (!LireCoursSub(slot, CoursSubstitut, s)) return ArticleInexistantSub();
        s.Matiere = Matiere;
        if (IResultat e = ModifierCoursAcces(Acces(), CoursSubstitut, s); EstEchec(e)) return e;
        if (Professeur != 0 && duProf != profs.end()) {
            TArticleRelationCoursRessource r = duProf->second;
            TNetMatiere* matieres = TableDeSlot(HandlesMatiere, slot);
            r.Matiere = matieres != nullptr ? matieres->NumeroMatiereVide() : 0;
            if (IResultat e = ModifierRelationCoursRessourceAcces(Acces(), duProf->first, r); EstEchec(e)) return e;
        }
    }
    Compacter(CoursSubstitut);
    return nullptr;
}

// ---- Weeks, study hall, weighting ----

TOrdreModifierDomaineSubstitut::TOrdreModifierDomaineSubstitut(int NumeroBase, std::uint32_t Cours,
                                                               const TDomaine& Semaines)
    : TOrdreSubstitut(NumeroBase), Cours(Cours), Semaines(Semaines) {}

void TOrdreModifierDomaineSubstitut::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireRequete(F);
    EcrireCoursOrdre(F, Cours);
    EcrireDomaine(F, Semaines);
}

void TOrdreModifierDomaineSubstitut::LireRequete(TBinaryFormatter& F) {
    TOrdreSubstitut::LireRequete(F);
    Cours = LireCoursOrdre(F);
    Semaines = LireDomaine(F);
}

IResultat TOrdreModifierDomaineSubstitut::TraiterSubstitut() {
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursSub(slot, Cours, c)) return ArticleInexistantSub();
    if (!EstStatutSubstitutSub(c.StatutCours)) return ArgumentsInvalidesSub();
    c.DomaineCours = Semaines;
    c.DomainePotentiel = Semaines;
    IResultat resultat = ModifierCoursAcces(Acces(), Cours, c);
    for (auto [n, relation] : RelationsDeCoursSub(slot, Cours)) {
        relation.DomaineRelation = Semaines;
        if (IResultat r = ModifierRelationCoursRessourceAcces(Acces(), n, relation); EstEchec(r)) return r;
    }
    return resultat;
}

TOrdrePermanenceSubstitut::TOrdrePermanenceSubstitut(int NumeroBase, std::uint32_t Cours, const TDomaine& Semaines,
                                                     bool EnPermanence)
    : TOrdreSubstitut(NumeroBase), Cours(Cours), Semaines(Semaines), EnPermanence(EnPermanence) {}

void TOrdrePermanenceSubstitut::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireRequete(F);
    EcrireCoursOrdre(F, Cours);
    EcrireDomaine(F, Semaines);
    EcrireBooleenOrdre(F, EnPermanence);
}

void TOrdrePermanenceSubstitut::LireRequete(TBinaryFormatter& F) {
    TOrdreSubstitut::LireRequete(F);
    Cours = LireCoursOrdre(F);
    Semaines = LireDomaine(F);
    EnPermanence = LireBooleenOrdre(F);
}

IResultat TOrdrePermanenceSubstitut::TraiterSubstitut() {
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursSub(slot, Cours, c)) return ArticleInexistantSub();
    if (!EstStatutSubstitutSub(c.StatutCours)) return ArgumentsInvalidesSub();
    SeparerSemainesHors(Cours, Semaines);
    if (!LireCoursSub(slot, Cours, c)) return ArticleInexistantSub();
    c.StatutCours = EnPermanence ? TypeStatutCours::EnseignementPermanence : TypeStatutCours::EnseignementRemplacement;
    if (IResultat r = ModifierCoursAcces(Acces(), Cours, c); EstEchec(r)) return r;
    Compacter(Cours);
    return nullptr;
}

TOrdreModifierPonderationSubstitut::TOrdreModifierPonderationSubstitut(int NumeroBase, std::uint32_t Cours,
                                                                       std::uint32_t Ponderation,
                                                                       const TDomaine& Semaines)
    : TOrdreSubstitut(NumeroBase), Cours(Cours), Ponderation(Ponderation), Semaines(Semaines) {}

void TOrdreModifierPonderationSubstitut::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireRequete(F);
    EcrireCoursOrdre(F, Cours);
    EcrireEntier(F, IdentDansTable("PONDERATION", Ponderation));
    EcrireDomaine(F, Semaines);
}

void TOrdreModifierPonderationSubstitut::LireRequete(TBinaryFormatter& F) {
    TOrdreSubstitut::LireRequete(F);
    Cours = LireCoursOrdre(F);
    Ponderation = NumeroDansTable("PONDERATION", LireEntier(F));
    Semaines = LireDomaine(F);
}

IResultat TOrdreModifierPonderationSubstitut::TraiterSubstitut() {
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursSub(slot, Cours, c)) return ArticleInexistantSub();
    if (!EstStatutSubstitutSub(c.StatutCours) || !ExisteDansTableSub(slot, "PONDERATION", Ponderation))
        return ArgumentsInvalidesSub();
    SeparerSemainesHors(Cours, Semaines);
    if (!LireCoursSub(slot, Cours, c)) return ArticleInexistantSub();
    c.Ponderation = Ponderation;
    if (IResultat r = ModifierCoursAcces(Acces(), Cours, c); EstEchec(r)) return r;
    Compacter(Cours);
    return nullptr;
}

// ---- Compaction ----

TOrdreCompacterSubstitut::TOrdreCompacterSubstitut(int NumeroBase, std::uint32_t Cours)
    : TOrdreSubstitut(NumeroBase), Cours(Cours) {}

void TOrdreCompacterSubstitut::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreSubstitut::EcrireRequete(F);
    EcrireCoursOrdre(F, Cours);
}

void TOrdreCompacterSubstitut::LireRequete(TBinaryFormatter& F) {
    TOrdreSubstitut::LireRequete(F);
    Cours = LireCoursOrdre(F);
}

IResultat TOrdreCompacterSubstitut::TraiterSubstitut() {
    const int slot = NumeroBase();
    if (CompteursVerrouillageCompactage()[std::size_t(slot)] > 0) return nullptr;
    TEmploiDuTempsParSemaine& edt = EmploiDuTempsParSemaine();
    TGardeMiseAJourParSemaine miseAJour(edt);
    TArticleCours c{};
    if (!LireCoursSub(slot, Cours, c)) return ArticleInexistantSub();
    if (!EstStatutSubstitutSub(c.StatutCours)) return ArgumentsInvalidesSub();
    const std::uint32_t relation = RelationDuSubstitutSub(slot, Cours);
    TNetRelationCoursSubstitut* substituts = SubstitutsSub(slot);
    if (relation == 0 || substituts == nullptr ||
        MotSub(substituts->Article(relation).Domaine) != MotSub(c.DomaineCours))
        return nullptr;
    const std::uint32_t normal = substituts->Article(relation).NumeroCoursNormal;
    std::vector<std::uint32_t> autres;
    for (const std::uint32_t n : substituts->RelationsDuNormal(normal))
        if (const std::uint32_t s = substituts->Article(n).NumeroCoursSubstitut; s != Cours) autres.push_back(s);
    std::uint64_t fusion = MotSub(c.DomaineCours);
    for (const std::uint32_t s : autres) {
        TArticleCours a{};
        if (!LireCoursSub(slot, s, a) || !edt.SubstitutsIdentiques(Cours, s)) continue;
        const std::uint64_t semaines = MotSub(a.DomaineCours);
        if (!edt.RemplacerCours(s, Cours)) return edt.DernierResultat();
        fusion |= semaines;
    }
    if (fusion == MotSub(c.DomaineCours)) return nullptr;
    TOrdreModifierDomaineSubstitut semaines(slot, Cours, DomaineDeMot(fusion));
    if (IResultat r = semaines.Executer(); EstEchec(r)) return r;
    const std::uint32_t lien = substituts->NumeroRelation(normal, Cours);
    if (lien != 0) {
        TOrdreModifierDomaineRelationsCoursSubstitut ordre(slot, {lien}, MasqueDomaine, DomaineDeMot(fusion));
        if (IResultat r = ordre.Executer(); EstEchec(r)) return r;
    }
    return nullptr;
}

// ---- The per-week timetable's road to these orders ----

std::uint32_t TEmploiDuTempsParSemaine::CreerSubstitutPlace(std::uint32_t Cours, const TDomaine& Semaines,
                                                           bool RessourcesLibres, bool Permanence,
                                                           bool FairePlaceActif, std::uint32_t Duree,
                                                           std::uint32_t Place, const TDomaine& SemainesSubstitut) {
    TOrdreCreerSubstitutPlace ordre(NumeroBase(), Cours, Semaines, SemainesSubstitut, Place, Duree, FairePlaceActif,
                                    Permanence, RessourcesLibres);
    IResultat r = ordre.ExecuterEtDeclencher();
    SetDernierResultat(r);
    TArticleCours c{};
    if (MotSub(Semaines) != 0 && !EstEchec(r) && LireCoursSub(NumeroBase(), Cours, c) &&
        c.StatutCours == TypeStatutCours::EnseignementNormal)
        NotifierModificationCoursNormal(Cours, Semaines);
    NotifierModificationSubstitut(ordre.CoursSubstitut, SemainesSubstitut);
    return ordre.CoursSubstitut;
}

std::uint32_t TEmploiDuTempsParSemaine::CreerPermanence(std::uint32_t Cours, const TDomaine& Semaines,
                                                       std::uint32_t Duree, std::uint32_t Place) {
    TArticleCours c{};
    const bool substitut = LireCoursSub(NumeroBase(), Cours, c) && EstStatutSubstitutSub(c.StatutCours);
    try {
        return CreerSubstitutPlace(Cours, Semaines, false, true, substitut, Duree, Place, Semaines);
    } catch (const std::exception&) {
        return 0;
    }
}

void TEmploiDuTempsParSemaine::PoserSubstitut(std::uint32_t Cours, const TDomaine& SemainesRetirees,
                                              bool FairePlaceActif, std::uint32_t Duree, std::uint32_t Place,
                                              const TDomaine& Semaines) {
    TOrdrePoserSubstitut ordre(NumeroBase(), Cours, SemainesRetirees, Semaines, Place, Duree, FairePlaceActif);
    IResultat r = ordre.ExecuterEtDeclencher();
    SetDernierResultat(r);
    if (EstEchec(r)) throw EErreurPoseSubstitut(r->GetMessage());
    const std::uint64_t tout = MotSub(SemainesRetirees) | MotSub(Semaines);
    if (tout != 0) NotifierModificationSubstitut(ordre.CoursSubstitut, DomaineDeMot(tout));
}

bool TEmploiDuTempsParSemaine::TrouerCours(std::uint32_t Cours, const TPlaceEtDuree& Trou) {
    TOrdreTrouerSubstitut ordre(NumeroBase(), Cours, Trou.Place, std::uint32_t(std::max(Trou.Duree, 0)), Trou.Domaine);
    try {
        IResultat r = ordre.ExecuterEtDeclencher();
        SetDernierResultat(r);
        return !EstEchec(r) && ordre.Troue;
    } catch (const std::exception&) {
        return false;
    }
}

std::uint32_t TEmploiDuTempsParSemaine::ModifierMatiere(std::uint32_t Cours, std::uint32_t Matiere,
                                                       std::uint32_t Professeur, const TDomaine& Semaines) {
    TOrdreModifierMatiereSubstitut ordre(NumeroBase(), Cours, Matiere, Professeur, Semaines);
    IResultat r = ordre.ExecuterEtDeclencher();
    SetDernierResultat(r);
    if (EstEchec(r) || ordre.CoursSubstitut == 0) return 0;
    NotifierModificationSubstitut(ordre.CoursSubstitut, Semaines);
    return ordre.CoursSubstitut;
}

namespace {
IResultat PermanenceSub(TEmploiDuTempsParSemaine& Edt, std::uint32_t Cours, const TDomaine& Semaines, bool En) {
    TOrdrePermanenceSubstitut ordre(Edt.NumeroBase(), Cours, Semaines, En);
    IResultat r = ordre.ExecuterEtDeclencher();
    TArticleCours c{};
    if (LireCoursSub(Edt.NumeroBase(), Cours, c)) Edt.NotifierModificationSubstitut(Cours, c.DomaineCours);
    return r;
}
} // namespace

IResultat TEmploiDuTempsParSemaine::MettreEnPermanence(std::uint32_t Cours, const TDomaine& Semaines) {
    IResultat r = PermanenceSub(*this, Cours, Semaines, true);
    SetDernierResultat(r);
    return r;
}

IResultat TEmploiDuTempsParSemaine::RetirerDePermanence(std::uint32_t Cours, const TDomaine& Semaines) {
    IResultat r = PermanenceSub(*this, Cours, Semaines, false);
    SetDernierResultat(r);
    return r;
}

bool TEmploiDuTempsParSemaine::ModifierPonderation(std::uint32_t Cours, std::uint32_t Ponderation,
                                                   const TDomaine& Semaines) {
    TOrdreModifierPonderationSubstitut ordre(NumeroBase(), Cours, Ponderation, Semaines);
    IResultat r = ordre.ExecuterEtDeclencher();
    SetDernierResultat(r);
    NotifierModificationSubstitut(Cours, Semaines);
    return !EstEchec(r);
}

IResultat TEmploiDuTempsParSemaine::CompacterSubstitut(std::uint32_t Cours) {
    TOrdreCompacterSubstitut ordre(NumeroBase(), Cours);
    IResultat r = ordre.ExecuterEtDeclencher();
    if (EstEchec(r)) SetDernierResultat(r);
    return r;
}

void TEmploiDuTempsParSemaine::CompacterTousLesSubstituts() {
    TNetRelationCoursSubstitut* substituts = SubstitutsSub(NumeroBase());
    if (substituts == nullptr) return;
    std::vector<std::uint32_t> cours;
    for (const std::uint32_t n : substituts->Handle()->XiListerNumeros(0))
        cours.push_back(substituts->Article(n).NumeroCoursSubstitut);
    for (const std::uint32_t c : cours) {
        TArticleCours a{};
        // An earlier compaction may have merged it away.
        if (LireCoursSub(NumeroBase(), c, a)) CompacterSubstitut(c);
    }
}

std::uint32_t TEmploiDuTempsParSemaine::DetacherSemainesSubstitut(std::uint32_t Cours, const TDomaine& Semaines,
                                                                 std::uint32_t Normal) {
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursSub(slot, Cours, c)) {
        SetDernierResultat(ArticleInexistantSub());
        return 0;
    }
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(slot);
    TGardeMiseAJourParSemaine miseAJour(*this);
    TNetCours* cours = TableDeSlot(HandlesCours, slot);
    TArticleCours copie = c;
    copie.Ident = 0;
    copie.IdentifiantCours = 0;
    copie.DomaineCours = Semaines;
    copie.DomainePotentiel = Semaines;
    {
        TGardeCurseurCoursSub curseur(cours);
        cours->Courant() = copie;
        if (IResultat r = CreerCoursAcces(Acces()); EstEchec(r)) {
            SetDernierResultat(r);
            return 0;
        }
        copie.Ident = cours->Handle()->XiNumeroCourant();
    }
    const std::uint32_t nouveau = copie.Ident;
    if (IResultat r = DupliquerRelationsRessources(Cours, nouveau, false, nullptr, MasqueDomaine); EstEchec(r))
        return 0;
    FairePlace(nouveau, Semaines, TCours::PlaceAbsolueArticle(c, slot), false, TDomaine{}, 0, true, c.Duree);
    const std::uint32_t lien = Normal != 0 ? Normal : NormalDuSubstitutSub(slot, Cours);
    if (lien != 0) CreerRelationSubstitut(lien, nouveau, Semaines);
    NotifierModificationSubstitut(nouveau, Semaines);
    return nouveau;
}

std::uint32_t TEmploiDuTempsParSemaine::CreerSubstitut(std::uint32_t& Cours, std::uint32_t Temporaire,
                                                      const TDomaine& Semaines, bool FairePlaceActif,
                                                      std::uint32_t Place) {
    const int slot = NumeroBase();
    TArticleCours t{}, c{};
    if (!LireCoursSub(slot, Temporaire, t)) return 0;
    std::uint32_t normal = 0;
    TDomaine repris = Semaines;
    if (LireCoursSub(slot, Cours, c) && EstStatutSubstitutSub(c.StatutCours)) {
        if (const std::uint32_t r = RelationDuSubstitutSub(slot, Cours); r != 0) {
            const TArticleRelationCoursSubstitut rel = SubstitutsSub(slot)->Article(r);
            normal = rel.NumeroCoursNormal;
            const std::uint64_t commun = MotSub(rel.Domaine) & MotSub(Semaines);
            repris = DomaineDeMot(commun != 0 ? commun : MotSub(rel.Domaine));
        }
    } else if (Cours != 0) {
        normal = Cours;
    }
    TGardeMiseAJourParSemaine miseAJour(*this);
    FairePlace(Temporaire, t.DomainePotentiel, Place, false, Semaines, Cours, FairePlaceActif, t.Duree);
    if (!LireCoursSub(slot, Cours, c)) Cours = 0;
    TArticleCours modele = t;
    modele.Ident = 0;
    modele.CoursPere = 0;
    modele.Place = Place;
    modele.Etat = TypeEtatCours::Pose;
    modele.DomaineCours = t.DomainePotentiel;
    modele.IdentifiantCours = 0;
    TOrdreCreerCoursSurModele creation(slot, modele);
    if (IResultat r = creation.Executer(); EstEchec(r) || creation.Cours == 0) {
        SetDernierResultat(r);
        return 0;
    }
    const std::uint32_t nouveau = creation.Cours;
    DupliquerRelationsRessources(Temporaire, nouveau, false, nullptr, MasqueDomaine);
    TDomaine nouvellementRepris{};
    if (normal != 0 && LireCoursSub(slot, normal, c)) {
        nouvellementRepris = DomaineDeMot(MotSub(repris) & ~MotSub(SemainesModifiees(normal)));
        CreerRelationSubstitut(normal, nouveau, repris);
    }
    TOrdreCompacterSubstitut compactage(slot, nouveau);
    compactage.Executer();
    LibererAnnulationsFairePlace(Semaines);
    if (normal != 0) NotifierModificationCoursNormal(normal, nouvellementRepris);
    NotifierModificationSubstitut(nouveau, modele.DomaineCours);
    return nouveau;
}

std::uint32_t TEmploiDuTempsParSemaine::CreerSubstitutSurPlace(std::uint32_t Cours, const TDomaine& Semaines,
                                                              bool FairePlaceActif, std::uint32_t Duree,
                                                              std::uint32_t Place,
                                                              const TDomaine& SemainesPotentielles) {
    return CreerSubstitutPrepare(Cours, Cours, Semaines, FairePlaceActif, Duree, Place, SemainesPotentielles,
                                 Semaines, {});
}

namespace {
// The room treatment of a prepared copy: every room relation goes, then room Salle comes (none for
// SalleAucune).
constexpr std::uint32_t SalleAucune = 0xFFFFFFFFu;
void TraiterSalleSub(int Slot, std::uint32_t Temporaire, std::uint32_t Salle, const TDomaine& Semaines) {
    if (Salle == 0) return;
    TypeIndicesParGenreRessource salles;
    for (const auto& [n, r] : RelationsDeCoursSub(Slot, Temporaire))
        if (r.GenreRessource == TypeGenreRessource::Salle)
            salles[std::size_t(TypeGenreRessource::Salle)].push_back(r.Composante);
    RetirerRelationsDeRessources(Temporaire, salles);
    if (Salle != SalleAucune) AjouterRelationDirecte(Temporaire, Salle, TypeGenreRessource::Salle, Semaines);
}
} // namespace

std::uint32_t TEmploiDuTempsParSemaine::CreerSubstitutAvecRessource(
    std::uint32_t Cours, TypeGenreRessource Genre, bool FairePlaceActif, std::uint32_t Duree, std::uint32_t Place,
    const TDomaine& SemainesPotentielles, const TDomaine& Semaines, std::uint32_t Salle, std::uint32_t Nouvelle,
    std::uint32_t Ancienne) {
    const int slot = NumeroBase();
    return CreerSubstitutPrepare(
        Cours, Cours, Semaines, FairePlaceActif, Duree, Place, SemainesPotentielles, Semaines,
        [&](std::uint32_t temporaire) {
            TraiterSalleSub(slot, temporaire, Salle, SemainesPotentielles);
            TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
            TArticleRelationCoursRessource modele{};
            relations->InitialiserRelationCoursRessource(modele);
            for (const auto& [n, r] : RelationsDeCoursSub(slot, temporaire))
                if (Ancienne != 0 && r.GenreRessource == Genre && r.Composante == Ancienne) {
                    modele = r;
                    SupprimerRelationDirecte(n);
                    break;
                }
            if (Nouvelle == 0) return;
            modele.Ident = 0;
            modele.Cours = temporaire;
            modele.GenreRessource = Genre;
            modele.Composante = Nouvelle;
            modele.DomaineRelation = SemainesPotentielles;
            relations->Courant() = modele;
            if (CreerRelationDirecte()) AjouterComposantesDirectes();
        });
}

std::uint32_t TEmploiDuTempsParSemaine::CreerSubstitutAvecRessources(std::uint32_t Normal, std::uint32_t Modele,
                                                                    bool FairePlaceActif, std::uint32_t Salle,
                                                                    const TDomaine& Semaines,
                                                                    const TDomaine& SemainesNormal) {
    const int slot = NumeroBase();
    TArticleCours m{};
    if (!LireCoursSub(slot, Modele, m)) return 0;
    return CreerSubstitutPrepare(
        Normal, Modele, SemainesNormal, FairePlaceActif, m.Duree, TCours::PlaceAbsolueArticle(m, slot), Semaines,
        Semaines, [&](std::uint32_t temporaire) {
            TraiterSalleSub(slot, temporaire, Salle, Semaines);
            // The pupils of the normal course come along.
            for (const auto& [n, r] : RelationsDeCoursSub(slot, Normal))
                if ((r.GenreRessource == TypeGenreRessource::Groupe || r.GenreRessource == TypeGenreRessource::Classe ||
                     r.GenreRessource == TypeGenreRessource::PartieDivision) &&
                    (MotSub(r.DomaineRelation) & MotSub(SemainesNormal)) != 0)
                    AjouterRelationDirecte(temporaire, r.Composante, r.GenreRessource, Semaines);
        },
        false);
}

std::uint32_t TEmploiDuTempsParSemaine::CreerSubstitutPrepare(
    std::uint32_t Cours, std::uint32_t Modele, const TDomaine& Semaines, bool FairePlaceActif, std::uint32_t Duree,
    std::uint32_t Place, const TDomaine& SemainesPotentielles, const TDomaine& SemainesRemplacees,
    const std::function<void(std::uint32_t)>& Preparer, bool SansAbsents) {
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursSub(slot, Cours, c)) return 0;
    TGardeBaseCourante gardeBase;
    AffecterBaseCourante(slot);
    const bool substitut = EstStatutSubstitutSub(c.StatutCours);
    MappingCardinalCardinal etiquettes;
    if (substitut) TRelationCoursEtiquette::EtiquettesParSemaine(Cours, Semaines, etiquettes);
    const std::uint32_t temporaire = CreerCoursTemporaire(Modele, Modele == Cours ? Semaines : SemainesPotentielles,
                                                          Duree, SemainesPotentielles);
    if (temporaire == 0) return 0;
    struct TSuppression {
        TEmploiDuTempsParSemaine& Edt;
        std::uint32_t Cours;
        ~TSuppression() { Edt.SupprimerCoursTemporaire(Cours); }
    } suppression{*this, temporaire};
    if (Preparer) Preparer(temporaire);
    // The resources absent there do not come along.
    if (TNetBase* base = NetBaseNumero(slot); SansAbsents && base != nullptr)
        if (TNetAbsence* absences = TableAbsence(*base); absences != nullptr && absences->Handle() != nullptr) {
            TypeIndicesParGenreRessource absentes;
            const TOccurrenceCoursAbsence occurrence{Place, Duree, TypePeriodeCours::SemaineAB, SemainesPotentielles};
            for (const auto& [n, r] : RelationsDeCoursSub(slot, temporaire))
                if (std::size_t(r.GenreRessource) < absentes.size() &&
                    AbsencesRessourcePendantOccurrence(*absences, r.GenreRessource, r.Composante, occurrence, nullptr))
                    absentes[std::size_t(r.GenreRessource)].push_back(r.Composante);
            RetirerRelationsDeRessources(temporaire, absentes);
        }
    std::uint32_t cours = Cours;
    const std::uint32_t nouveau = CreerSubstitut(cours, temporaire, Semaines, FairePlaceActif, Place);
    if (nouveau != 0 && substitut) AffecterEtiquettesCours(slot, nouveau, SemainesPotentielles, etiquettes);
    if (nouveau != 0 && substitut && cours != 0 && LireCoursSub(slot, cours, c) &&
        (MotSub(c.DomaineCours) & MotSub(SemainesRemplacees)) != 0) {
        TDomaine reste{};
        RemplacerCoursSurDomaine(cours, SemainesRemplacees, nouveau, reste);
    }
    return nouveau;
}

std::uint32_t TEmploiDuTempsParSemaine::CreerSubstitutSurPlacesLibres(std::uint32_t Cours, std::int32_t Semaine,
                                                                     bool FairePlaceActif) {
    const int slot = NumeroBase();
    TArticleCours c{};
    if (!LireCoursSub(slot, Cours, c) || c.Duree == 0) return 0;
    const std::uint32_t debut = TCours::PlaceAbsolueArticle(c, slot);
    std::vector<bool> couverte(c.Duree, false);
    if (TNetRelationCoursSubstitut* liens = SubstitutsSub(slot))
        for (const std::uint32_t n : liens->RelationsDuNormal(Cours)) {
            const TArticleRelationCoursSubstitut& lien = liens->Article(n);
            TArticleCours s{};
            if (!TDomaine::Contient(Semaine, lien.Domaine) || !LireCoursSub(slot, lien.NumeroCoursSubstitut, s) ||
                !TDomaine::Contient(Semaine, s.DomaineCours))
                continue;
            const std::uint32_t d = TCours::PlaceAbsolueArticle(s, slot);
            for (std::uint32_t p = d; p < d + s.Duree; ++p)
                if (p >= debut && p < debut + c.Duree) couverte[p - debut] = true;
        }
    // The longest uncovered run, the earliest on a tie; the whole course when none is left.
    std::uint32_t meilleurDebut = 0, meilleureLongueur = 0;
    for (std::uint32_t i = 0; i < c.Duree;) {
        if (couverte[i]) {
            ++i;
            continue;
        }
        std::uint32_t j = i;
        while (j < c.Duree && !couverte[j])
            ++j;
        if (j - i > meilleureLongueur) {
            meilleurDebut = i;
            meilleureLongueur = j - i;
        }
        i = j;
    }
    if (meilleureLongueur == 0) meilleureLongueur = c.Duree;
    TDomaine semaine{};
    TDomaine::Inclure(semaine, Semaine);
    return CreerSubstitutPlace(Cours, semaine, true, false, FairePlaceActif, meilleureLongueur,
                               debut + meilleurDebut, semaine);
}

// ---- Registration ----

namespace {
template <class O> void DeclarerOrdreSubstitut(const char* Nom, std::function<std::unique_ptr<O>()> Vide) {
    TSingletonMetaInfo::Instance().DeclarerClasse(QString::fromLatin1(Nom).toUpper(), typeid(TOrdreSerialisable<O>),
                                                  [Vide] {
                                                      return std::unique_ptr<TObjetSerialisable>(
                                                          new TOrdreSerialisable<O>(Vide()));
                                                  });
}
} // namespace

void EnregistrerOrdresSubstitut() {
    static bool fait = false;
    if (!fait) {
        fait = true;
        const TDomaine vide{};
        DeclarerOrdreSubstitut<TOrdrePoserSubstitut>("TOrdrePoserSubstitut", [vide] {
            return std::make_unique<TOrdrePoserSubstitut>(0, 0, vide, vide, 0, 0, false);
        });
        DeclarerOrdreSubstitut<TOrdreTrouerSubstitut>(
            "TOrdreTrouerSubstitut", [vide] { return std::make_unique<TOrdreTrouerSubstitut>(0, 0, 0, 0, vide); });
        DeclarerOrdreSubstitut<TOrdreCreerSubstitutPlace>("TOrdreCreerSubstitutPlace", [vide] {
            return std::make_unique<TOrdreCreerSubstitutPlace>(0, 0, vide, vide, 0, 0, false, false, false);
        });
        DeclarerOrdreSubstitut<TOrdreModifierMatiereSubstitut>("TOrdreModifierMatiereSubstitut", [vide] {
            return std::make_unique<TOrdreModifierMatiereSubstitut>(0, 0, 0, 0, vide);
        });
        DeclarerOrdreSubstitut<TOrdreModifierDomaineSubstitut>("TOrdreModifierDomaineSubstitut", [vide] {
            return std::make_unique<TOrdreModifierDomaineSubstitut>(0, 0, vide);
        });
        DeclarerOrdreSubstitut<TOrdrePermanenceSubstitut>("TOrdrePermanenceSubstitut", [vide] {
            return std::make_unique<TOrdrePermanenceSubstitut>(0, 0, vide, false);
        });
        DeclarerOrdreSubstitut<TOrdreModifierPonderationSubstitut>("TOrdreModifierPonderationSubstitut", [vide] {
            return std::make_unique<TOrdreModifierPonderationSubstitut>(0, 0, 0, vide);
        });
        DeclarerOrdreSubstitut<TOrdreCompacterSubstitut>(
            "TOrdreCompacterSubstitut", [] { return std::make_unique<TOrdreCompacterSubstitut>(0, 0); });
    }
    // The substitute week change of the per-week timetable is this area's order.
    ServicesEmploiDuTempsParSemaine().ModifierDomaineSubstitut = [](int NumeroBase, std::uint32_t Cours,
                                                                   const TDomaine& Semaines) -> IResultat {
        TOrdreModifierDomaineSubstitut ordre(NumeroBase, Cours, Semaines);
        return ordre.ExecuterEtDeclencher();
    };
}
