#include "model/cours/SemainesCours.h"
#include "model/cours/OrdresRessourcesCours.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/EmploiDuTempsParSemaine.h"
#include "model/cours/OrdresCreationCours.h"
#include "model/cours/OrdresSuppressionCours.h"
#include "model/cours/WinViolation.h"
#include "model/ecole/CoursParametres.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/semaines/SemainesPlaces.h"

#include <optional>

// ---- Week sets ----

TDomaine DomaineFrequenceCours(int NumeroBase, TypePeriodeCours Periode) {
    const std::uint8_t frequence = FrequenceDePeriodeCours(Periode);
    TDomaine d{};
    if (NumeroBase >= 0 && NumeroBase < NombreSlotsInfosBase)
        DomaineFrequence(InfosBaseDeSlot(NumeroBase), frequence, d);
    // A base that never set its every-week set has no holiday week.
    if (frequence == 0 && (MotDomaine(d) & MotMasqueDomaine) == 0) return MasqueDomaine;
    return DomaineDeMot(MotDomaine(d) & MotMasqueDomaine);
}

TDomaine EtendreDomaineAuxPeriodesCours(INetBaseTables& Base, const TDomaine& W, std::uint32_t Calendrier) {
    const std::uint64_t w = MotDomaine(W) & MotMasqueDomaine;
    if (w == 0) return TDomaine{};
    TNetRelationAlternancePeriodeCalendrier* relations = TableRelationAlternancePeriodeCalendrier(Base);
    if (relations == nullptr || relations->Handle() == nullptr) return DomaineDeMot(w);
    const TDomaine etendu =
        relations->EtendreDomaineAuxPeriodes(DomaineDeMot(w), Calendrier, DomaineAnneeScolaireDeBase(Base));
    return DomaineDeMot((MotDomaine(etendu) | w) & MotMasqueDomaine);
}

std::uint32_t AlternanceAutomatiqueDeCours(INetBaseTables& Base, const TArticleCours& Article) {
    if (const auto& deduite = ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut) return deduite(Base, Article);
    TNetAlternance* alternances = TableAlternance(Base);
    return alternances != nullptr && alternances->Handle() != nullptr ? alternances->NumeroAlternanceVide()
                                                                      : Article.Alternance;
}

TAnalyseChevauchementCours& AnalyseChevauchementCours() {
    static TAnalyseChevauchementCours analyse;
    return analyse;
}

namespace {

[[noreturn]] void ErreurFluxSemainesCours() {
    throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
}

std::uint64_t MotSemainesCours(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

class TGardeCurseursSemainesCours {
public:
    explicit TGardeCurseursSemainesCours(int Slot)
        : cours_(TableDeSlot(HandlesCours, Slot)), relations_(TableDeSlot(HandlesRelationCoursRessource, Slot)) {
        if (cours_ != nullptr && cours_->Handle() == nullptr) cours_ = nullptr;
        if (relations_ != nullptr && relations_->Handle() == nullptr) relations_ = nullptr;
        if (cours_ != nullptr) cours_->EmpilerCourant();
        if (relations_ != nullptr) relations_->EmpilerCourant();
    }
    ~TGardeCurseursSemainesCours() {
        if (relations_ != nullptr) relations_->DepilerCourant();
        if (cours_ != nullptr) cours_->DepilerCourant();
    }
    TGardeCurseursSemainesCours(const TGardeCurseursSemainesCours&) = delete;
    TGardeCurseursSemainesCours& operator=(const TGardeCurseursSemainesCours&) = delete;

private:
    TNetCours* cours_;
    TNetRelationCoursRessource* relations_;
};

bool ClasheSemainesCours(int Slot, std::uint32_t Cours, std::uint32_t Place, std::uint32_t Duree,
                         TypePeriodeCours Periode, const TDomaine& Domaine, std::uint32_t Options) {
    const TAnalyseChevauchementCours& analyse = AnalyseChevauchementCours();
    return analyse && analyse(Slot, Cours, Place, Duree, Periode, Domaine, Options);
}

// A placed course whose weeks are all gone is written off the grid.
void RetirerDeLaGrilleSemainesCours(TAccesEmploiDuTemps& Acces, TNetCours& Table, std::uint32_t Cours) {
    TArticleCours c{};
    if (!Table.LireArticle(Cours, c) || !EtatCoursPlace(c.Etat)) return;
    c.Place = NONPLACE(Acces.NumeroBase());
    c.Etat = TypeEtatCours::APoser;
    c.DomaineCours = TDomaine{};
    if (IResultat r = ModifierCoursAcces(Acces, Cours, c); EstEchec(r)) throw EResultatInterne(r);
}

std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> RelationsSemainesCours(int Slot,
                                                                                             std::uint32_t Cours) {
    std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> liste;
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, Slot);
    if (relations == nullptr || relations->Handle() == nullptr) return liste;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
        liste.emplace_back(n, r);
        return false;
    });
    return liste;
}

// A relation given new weeks; one left with no week goes. Raises the refusal of reason 14 when the
// access refuses.
void EcrireDomaineRelationSemainesCours(int Slot, std::uint32_t Relation, TArticleRelationCoursRessource Article,
                                        std::uint64_t Semaines) {
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(Slot);
    IResultat r;
    if ((Semaines & MotMasqueDomaine) == 0) {
        TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, Slot);
        relations->EmpilerCourant();
        if (relations->Handle()->XiLire(Relation)) r = SupprimerRelationCoursRessourceAcces(acces);
        relations->DepilerCourant();
    } else {
        Article.DomaineRelation = DomaineDeMot(Semaines & MotMasqueDomaine);
        r = ModifierRelationCoursRessourceAcces(acces, Relation, Article);
    }
    if (EstEchec(r)) throw ETransmetteurRefus(RaisonSemainesGrille);
}

// Thrown when the write of the course itself fails: the order ends with that error.
struct TEchecCoursSemainesCours {
    IResultat Resultat;
};

} // namespace

// ---- Adding and removing weeks ----

TOrdreModifierDomaineCours::TOrdreModifierDomaineCours(int NumeroBase, std::vector<std::uint32_t> Cours,
                                                       const TDomaine& DomaineAjout, const TDomaine& DomaineRetrait,
                                                       std::uint32_t Calendrier)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)), DomaineAjout(DomaineAjout),
      DomaineRetrait(DomaineRetrait), Calendrier(Calendrier) {}

IResultat TOrdreModifierDomaineCours::Traiter() {
    Refus.clear();
    const std::uint64_t ajout = MotSemainesCours(DomaineAjout);
    const std::uint64_t retrait = MotSemainesCours(DomaineRetrait);
    if (Cours.empty() || (ajout == 0 && retrait == 0)) return {};
    if ((ajout & retrait) != 0) return std::make_shared<TErreurArgumentsInvalides>();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return std::make_shared<TErreurArticleInexistant>();
    if (Calendrier != 0 && !ArticleVivant(*base, QStringLiteral("CALENDRIER"), Calendrier))
        return std::make_shared<TErreurArticleInexistant>();
    TGardeCurseursSemainesCours curseurs(NumeroBase());
    TGardeVerrouCompactage verrou(NumeroBase());
    verrou.Cours = Cours;
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(NumeroBase());
    for (const std::uint32_t numero : Cours) {
        TArticleCours c{};
        if (numero == 0 || !table->LireArticle(numero, c)) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesCoursInexistant);
            continue;
        }
        if (c.Parente == TypeParenteCours::CoursFils) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesCoursFils);
            continue;
        }
        const std::uint32_t calendrier = Calendrier != 0 ? Calendrier : c.Calendrier;
        const TDomaine w = EtendreDomaineAuxPeriodesCours(
            *base, DomaineDeMot(((MotDomaine(c.DomainePotentiel) | ajout) & ~retrait) & MotMasqueDomaine), calendrier);
        if (MotSemainesCours(w) == 0) {
            TypeRefusMultiple refus;
            edt.SupprimerCours(std::vector<std::uint32_t>{numero}, OptionSuppressionCoursImposes, refus);
            TEmploiDuTemps::AjouterRefusMultiple(Refus, refus);
            continue;
        }
        if (Calendrier != 0 && MotSemainesCours(EtendreDomaineAuxPeriodesCours(*base, w, Calendrier)) !=
                                   MotSemainesCours(w)) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesCalendrier);
            continue;
        }
        const std::vector<std::uint32_t> fils =
            c.Parente == TypeParenteCours::CoursPere ? CoursFilsSelonLiens(*base, numero) : std::vector<std::uint32_t>{};
        const bool place = EtatCoursPlace(c.Etat);
        std::uint64_t p = 0;
        if (place) {
            p = MotSemainesCours(w) & MotDomaine(DomaineFrequenceCours(NumeroBase(), c.Periode));
            if (p != 0) {
                bool filsHorsPeriode = false;
                for (const std::uint32_t f : fils) {
                    TArticleCours af{};
                    if (table->LireArticle(f, af) &&
                        (MotDomaine(af.DomaineCours) & MotDomaine(DomaineFrequenceCours(NumeroBase(), af.Periode))) == 0)
                        filsHorsPeriode = true;
                }
                if (filsHorsPeriode) {
                    TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesGrille);
                    continue;
                }
                if (ClasheSemainesCours(NumeroBase(), numero, c.Place, c.Duree, c.Periode, DomaineDeMot(p), 1604)) {
                    TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesChevauchement);
                    continue;
                }
            }
        }
        TGardeTransactionOrdre transaction(*base);
        try {
            if (place &&
                edt.DeposerCours(numero, MasqueDomaine, std::uint8_t(GarderPlacement ? 5 : 1)) != 0)
                throw ETransmetteurRefus(RaisonSemainesGrille);
            // The course and its children take the new weeks (and the calendar).
            std::vector<std::uint32_t> tous{numero};
            tous.insert(tous.end(), fils.begin(), fils.end());
            for (const std::uint32_t n : tous) {
                TArticleCours a{};
                table->LireArticle(n, a);
                a.DomainePotentiel = w;
                if (Calendrier != 0) a.Calendrier = Calendrier;
                if (IResultat r = ModifierCoursAcces(Acces(), n, a); EstEchec(r)) {
                    if (n == numero) throw TEchecCoursSemainesCours{r};
                    throw EResultatInterne(r);
                }
            }
            TArticleCours pere{};
            table->LireArticle(numero, pere);
            for (const std::uint32_t n : tous) {
                for (const auto& [relation, article] : RelationsSemainesCours(NumeroBase(), n))
                    EcrireDomaineRelationSemainesCours(
                        NumeroBase(), relation, article,
                        ((MotDomaine(article.DomaineRelation) | ajout) & MotMasqueDomaine) & ~retrait);
                TArticleCours a{};
                table->LireArticle(n, a);
                if (n != numero && a.Periode == pere.Periode) {
                    a.Alternance = pere.Alternance;
                } else {
                    a.Alternance = AlternanceAutomatiqueDeCours(*base, a);
                    a.AlternanceAutomatique = true;
                }
                if (IResultat r = ModifierCoursAcces(Acces(), n, a); EstEchec(r)) throw EResultatInterne(r);
                if (n == numero) pere = a;
            }
            if (p != 0) {
                TypeRefusPlacement refus;
                edt.PlacerCours(numero, c.Place, c.Periode, std::int32_t(c.Duree), DomaineDeMot(p),
                                std::uint8_t(GarderPlacement ? 24 : 16), refus);
                if (EstRefusPlacement(refus)) throw ETransmetteurRefus(RaisonSemainesGrille);
                if (c.Etat == TypeEtatCours::Impose) {
                    TArticleCours a{};
                    table->LireArticle(numero, a);
                    a.Etat = TypeEtatCours::Impose;
                    if (IResultat r = ModifierCoursAcces(Acces(), numero, a); EstEchec(r))
                        throw ETransmetteurRefus(RaisonSemainesGrille);
                }
            }
            transaction.Valider();
        } catch (const ETransmetteurRefus& e) {
            TEmploiDuTemps::AjouterRefusDuMasque(Refus, e.Raisons);
        } catch (const EResultatInterne&) {
            // This course stays as it was; no reason names it.
        } catch (const TEchecCoursSemainesCours& e) {
            // Nothing of the course is kept: the failure is the order's.
            return e.Resultat;
        }
    }
    return {};
}

void TOrdreModifierDomaineCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
    EcrireDomaine(F, DomaineAjout);
    EcrireDomaine(F, DomaineRetrait);
    std::uint32_t ident = 0;
    if (INetBaseTables* base = Base(); base != nullptr && Calendrier != 0)
        if (TNetXi* t = base->TableXi(QStringLiteral("CALENDRIER"))) t->IdentDeNumero(Calendrier, ident);
    F.EcrireCardinal(ident);
}

void TOrdreModifierDomaineCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireCours(F, Cours);
    DomaineAjout = LireDomaine(F);
    DomaineRetrait = LireDomaine(F);
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) ErreurFluxSemainesCours();
    Calendrier = 0;
    if (INetBaseTables* base = Base(); base != nullptr && ident != 0)
        if (TNetXi* t = base->TableXi(QStringLiteral("CALENDRIER"))) t->NumeroDIdent(ident, Calendrier);
}

void TOrdreModifierDomaineCours::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusMultiple(F, Refus);
}

void TOrdreModifierDomaineCours::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusMultiple(F, Refus);
}

// ---- Split ----

TOrdreFractionnerCours::TOrdreFractionnerCours(int NumeroBase, std::uint32_t Cours, const TDomaine& Domaine)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(Cours), Domaine(Domaine) {}

namespace {

// The split service: the course (a child: its parent) keeps the weeks of Domaine, a copy the others.
std::uint32_t FractionnerSemainesCours(int Slot, std::uint32_t Cours, const TDomaine& Domaine, std::uint32_t& Copie) {
    Copie = 0;
    TNetCours* table = TableDeSlot(HandlesCours, Slot);
    INetBaseTables* base = NetBaseNumero(Slot);
    TArticleCours c{};
    if (!table->LireArticle(Cours, c)) return 0;
    if (c.Parente == TypeParenteCours::CoursFils) {
        Cours = c.CoursPere;
        if (!table->LireArticle(Cours, c)) return 0;
    }
    const std::uint64_t d = MotSemainesCours(Domaine);
    const std::uint64_t potentiel = MotSemainesCours(c.DomainePotentiel);
    if ((potentiel & d) == 0 || (potentiel & ~d) == 0) return 0;
    // No merge of the two pieces before the change that asked for the split is over.
    TGardeVerrouCompactage verrou(Slot);
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(Slot);
    const std::uint64_t annee = MotSemainesCours(DomaineAnneeScolaireDeBase(*base));
    const std::uint64_t reste = potentiel & ~d & annee;
    const bool placeDehors = (MotDomaine(c.DomaineCours) & ~d & MotMasqueDomaine) != 0;
    const bool placeDedans = (MotDomaine(c.DomaineCours) & d) != 0;
    std::vector<std::uint32_t> copies;
    if (reste != 0) edt.DupliquerCours(std::vector<std::uint32_t>{Cours}, DomaineDeMot(reste), 0, 0, copies);
    if (copies.empty() || copies.front() == 0) return BitFractionnementSansCopie;
    Copie = copies.front();
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(Slot);
    if (!placeDehors) RetirerDeLaGrilleSemainesCours(acces, *table, Copie);
    // The copy takes its share of the violations before the course gives its weeks up: taking the course
    // off and putting it back on the weeks it keeps (below) then leaves the copy's share in place. Inside
    // the split's transaction, so a refused split takes it back.
    if (ServicesViolations().ApresFractionnement) ServicesViolations().ApresFractionnement(Slot, Copie, Cours);
    // The cancellations and substitutes of the copied weeks belong to the copy from now on; a refused move
    // refuses the split, which takes everything back.
    if (c.StatutCours == TypeStatutCours::EnseignementNormal &&
        EstEchec(TEmploiDuTempsParSemaine::DeBase(Slot).TransfererModifications(Cours, Copie, DomaineDeMot(reste))))
        return BitFractionnementEchec;
    TypeRefusMultiple refus;
    TOrdreModifierDomaineCours ordre(Slot, std::vector<std::uint32_t>{Cours}, TDomaine{},
                                     DomaineDeMot(reste | (potentiel & ~annee)), 0);
    ordre.GarderPlacement = placeDedans;
    std::uint32_t bits = 0;
    const std::vector<std::uint32_t> annonce{Cours};
    edt.NotifierAvant(annonce, 3, 4);
    if (edt.ExecuterOrdre(ordre))
        bits = TEmploiDuTemps::MasqueDesRefus(ordre.Refus);
    else
        bits = BitFractionnementEchec;
    edt.NotifierApres(annonce, 4);
    if (bits == 0 && !placeDedans) RetirerDeLaGrilleSemainesCours(acces, *table, Cours);
    return bits;
}

} // namespace

IResultat TOrdreFractionnerCours::Traiter() {
    ResultatFractionnement = 0;
    Copie = 0;
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    TArticleCours c{};
    if (table == nullptr || base == nullptr || Cours == 0 || !table->LireArticle(Cours, c))
        return std::make_shared<TErreurArticleInexistant>();
    TArticleCours racine = c;
    if (c.Parente == TypeParenteCours::CoursFils) table->LireArticle(c.CoursPere, racine);
    if (MotSemainesCours(EtendreDomaineAuxPeriodesCours(*base, Domaine, racine.Calendrier)) !=
        MotSemainesCours(Domaine))
        return std::make_shared<TErreurArgumentsInvalides>();
    TGardeCurseursSemainesCours curseurs(NumeroBase());
    std::optional<TGardeTransactionOrdre> transaction(std::in_place, *base);
    try {
        ResultatFractionnement = FractionnerSemainesCours(NumeroBase(), Cours, Domaine, Copie);
    } catch (const ExceptionZef&) {
        transaction.reset();
        ResultatFractionnement |= BitFractionnementEchec;
        Copie = 0;
        return {};
    }
    if (ResultatFractionnement != 0) {
        // Nothing of a refused split stays.
        transaction.reset();
        Copie = 0;
    } else {
        transaction->Valider();
    }
    return {};
}

void TOrdreFractionnerCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireCardinal(IdentDeCoursOrdre(Cours));
    EcrireDomaine(F, Domaine);
}

void TOrdreFractionnerCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) ErreurFluxSemainesCours();
    Cours = NumeroDeCoursOrdre(ident);
    Domaine = LireDomaine(F);
}

void TOrdreFractionnerCours::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireEntier(F, ResultatFractionnement);
}

void TOrdreFractionnerCours::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    ResultatFractionnement = LireEntier(F);
}

// ---- Redistributed periods ----

TOrdreMajDomainesCours::TOrdreMajDomainesCours(int NumeroBase, std::uint32_t Calendrier, const TDomaine& Ancien1,
                                               const TDomaine& Nouveau1, const TDomaine& Ancien2,
                                               const TDomaine& Nouveau2)
    : TOrdreEmploiDuTemps(NumeroBase), Calendrier(Calendrier), AncienDomaine1(Ancien1), NouveauDomaine1(Nouveau1),
      AncienDomaine2(Ancien2), NouveauDomaine2(Nouveau2) {}

IResultat TOrdreMajDomainesCours::Traiter() {
    const std::uint64_t a1 = MotSemainesCours(AncienDomaine1), n1 = MotSemainesCours(NouveauDomaine1);
    const std::uint64_t a2 = MotSemainesCours(AncienDomaine2), n2 = MotSemainesCours(NouveauDomaine2);
    if ((a1 | a2) != (n1 | n2)) return std::make_shared<TErreurArgumentsInvalides>();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr || !ArticleVivant(*base, QStringLiteral("CALENDRIER"), Calendrier))
        return std::make_shared<TErreurArticleInexistant>();
    if (a1 == n1) return {};
    if (const auto& exclues = SemainesExcluesDeCalendrier()) {
        std::uint32_t rang = 0;
        if (const TNetCalendrier* calendriers = TableDeSlot(HandlesCalendrier, NumeroBase()))
            rang = calendriers->RangDeCalendrier(Calendrier);
        if ((MotDomaine(exclues(*base, rang)) & (a1 | a2)) != 0) return std::make_shared<TErreurOperationRefusee>();
    }
    const std::uint64_t annee = MotSemainesCours(DomaineAnneeScolaireDeBase(*base));
    const auto remapper = [&](const TDomaine& d) {
        const std::uint64_t x = MotSemainesCours(d);
        std::uint64_t r = x & ~(a1 | a2);
        if ((x & a1) != 0) r |= n1;
        if ((x & a2) != 0) r |= n2;
        if (annee != 0 && r == annee) return MotMasqueDomaine;
        return r;
    };
    std::vector<std::uint32_t> aSupprimer, aMettreAJour;
    std::vector<std::uint32_t> tous = table->Handle()->XiListerNumeros(1);
    std::sort(tous.begin(), tous.end());
    for (const std::uint32_t n : tous) {
        TArticleCours c{};
        if (!table->LireArticle(n, c) || c.Calendrier != Calendrier ||
            c.StatutCours != TypeStatutCours::EnseignementNormal)
            continue;
        const std::uint64_t p = MotSemainesCours(c.DomainePotentiel);
        if (n1 == 0 && p == a1) {
            if (c.Parente != TypeParenteCours::CoursFils) aSupprimer.push_back(n);
        } else if ((a1 != 0 && (a1 & ~p) == 0) || (a2 != 0 && (a2 & ~p) == 0)) {
            aMettreAJour.push_back(n);
        }
    }
    TGardeTransactionOrdre transaction(*base);
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(NumeroBase());
    if (!aSupprimer.empty()) {
        TypeRefusMultiple refus;
        edt.SupprimerCours(aSupprimer, 3, refus);
    }
    TGardeCurseursSemainesCours curseurs(NumeroBase());
    TGardeVerrouCompactage verrou(NumeroBase());
    for (const std::uint32_t n : aMettreAJour) {
        TArticleCours c{};
        if (!table->LireArticle(n, c)) continue;
        const std::uint64_t r = remapper(c.DomainePotentiel);
        if ((r & MotDomaine(DomaineFrequenceCours(NumeroBase(), c.Periode))) == 0 && EtatCoursPlace(c.Etat)) {
            const std::uint32_t aDeposer = c.Parente == TypeParenteCours::CoursFils ? c.CoursPere : n;
            if (edt.DeposerCours(aDeposer, MasqueDomaine, 1 | 8) != 0)
                return std::make_shared<TErreurOperationRefusee>();
        }
    }
    for (const std::uint32_t n : aMettreAJour) {
        TArticleCours c{};
        if (!table->LireArticle(n, c)) continue;
        const std::uint64_t r = remapper(c.DomainePotentiel);
        c.DomainePotentiel = DomaineDeMot(r);
        if (MotSemainesCours(c.DomaineCours) != 0)
            c.DomaineCours = DomaineDeMot(r & MotDomaine(DomaineFrequenceCours(NumeroBase(), c.Periode)));
        if (IResultat res = ModifierCoursAcces(Acces(), n, c); EstEchec(res)) return res;
        for (const auto& [relation, article] : RelationsSemainesCours(NumeroBase(), n)) {
            if ((MotDomaine(article.DomaineRelation) & (a1 | a2)) == 0) continue;
            try {
                EcrireDomaineRelationSemainesCours(NumeroBase(), relation, article, remapper(article.DomaineRelation));
            } catch (const ETransmetteurRefus&) {
                return std::make_shared<TErreurOperationRefusee>();
            }
        }
    }
    transaction.Valider();
    return {};
}

void TOrdreMajDomainesCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    std::uint32_t ident = 0;
    if (INetBaseTables* base = Base(); base != nullptr && Calendrier != 0)
        if (TNetXi* t = base->TableXi(QStringLiteral("CALENDRIER"))) t->IdentDeNumero(Calendrier, ident);
    F.EcrireCardinal(ident);
    EcrireDomaine(F, AncienDomaine1);
    EcrireDomaine(F, NouveauDomaine1);
    EcrireDomaine(F, AncienDomaine2);
    EcrireDomaine(F, NouveauDomaine2);
}

void TOrdreMajDomainesCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) ErreurFluxSemainesCours();
    Calendrier = 0;
    if (INetBaseTables* base = Base(); base != nullptr && ident != 0)
        if (TNetXi* t = base->TableXi(QStringLiteral("CALENDRIER"))) t->NumeroDIdent(ident, Calendrier);
    AncienDomaine1 = LireDomaine(F);
    NouveauDomaine1 = LireDomaine(F);
    AncienDomaine2 = LireDomaine(F);
    NouveauDomaine2 = LireDomaine(F);
}

// ---- A child created ----

TOrdreCreerCoursFils::TOrdreCreerCoursFils(int NumeroBase, std::uint32_t CoursPere, TypePeriodeCours Periode,
                                           std::uint32_t Duree, std::uint32_t Place, std::uint32_t Matiere,
                                           std::uint32_t Ponderation, std::uint32_t Alternance)
    : TOrdreEmploiDuTemps(NumeroBase), CoursPere(CoursPere), Periode(Periode), Duree(Duree), Place(Place),
      Matiere(Matiere), Ponderation(Ponderation), Alternance(Alternance) {}

IResultat TOrdreCreerCoursFils::Traiter() {
    CoursFils = 0;
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    TArticleCours pere{};
    if (table == nullptr || base == nullptr || CoursPere == 0 || !table->LireArticle(CoursPere, pere))
        return std::make_shared<TErreurArticleInexistant>();
    const std::uint32_t duree = Duree != 0 ? Duree : pere.Duree;
    if (pere.Parente == TypeParenteCours::CoursFils || std::uint64_t(Place) + duree > pere.Duree ||
        (pere.Periode == TypePeriodeCours::SemaineAB && Periode == TypePeriodeCours::SemaineQ))
        return std::make_shared<TErreurArgumentsInvalides>();
    if ((Matiere != 0 && !ArticleVivant(*base, QStringLiteral("MATIERE"), Matiere)) ||
        (Ponderation != 0 && !ArticleVivant(*base, QStringLiteral("PONDERATION"), Ponderation)) ||
        (Alternance != 0 && !ArticleVivant(*base, QStringLiteral("ALTERNANCE"), Alternance)))
        return std::make_shared<TErreurArticleInexistant>();
    TGardeCurseursSemainesCours curseurs(NumeroBase());
    TGardeTransactionOrdre transaction(*base);
    if (pere.Parente != TypeParenteCours::CoursPere) {
        pere.Parente = TypeParenteCours::CoursPere;
        pere.ModeRepartition = 5;
        pere.ModeRepartitionReel = 5;
        if (IResultat r = ModifierCoursAcces(Acces(), CoursPere, pere); EstEchec(r)) return r;
        table->LireArticle(CoursPere, pere);
    }
    TArticleCours fils = pere;
    fils.Place = Place;
    fils.Duree = duree;
    fils.Periode = Periode == TypePeriodeCours::SemaineQ ? TypePeriodeCours::SemaineA : Periode;
    fils.ModeRepartition = 0;
    fils.ModeRepartitionReel = 0;
    fils.Parente = TypeParenteCours::CoursFils;
    fils.InfosCours = std::uint16_t(fils.InfosCours & ~1u);
    fils.EstExtrait = false;
    if (Matiere != 0) fils.Matiere = Matiere;
    if (Alternance != 0) fils.Alternance = Alternance;
    if (Ponderation != 0) fils.Ponderation = Ponderation;
    fils.IdentifiantCours = 0;
    fils.CoursPere = CoursPere;
    table->Courant() = fils;
    if (IResultat r = CreerCoursAcces(Acces()); EstEchec(r)) return r;
    const std::uint32_t numero = table->Handle()->XiNumeroCourant();
    if (Alternance == 0 && fils.Periode != pere.Periode) {
        TArticleCours a{};
        table->LireArticle(numero, a);
        a.Alternance = AlternanceAutomatiqueDeCours(*base, a);
        a.AlternanceAutomatique = true;
        if (IResultat r = ModifierCoursAcces(Acces(), numero, a); EstEchec(r)) return r;
    }
    CoursFils = numero;
    transaction.Valider();
    return {};
}

void TOrdreCreerCoursFils::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireCardinal(IdentDeCoursOrdre(CoursPere));
    EcrireOctet(F, std::uint8_t(Periode));
    F.EcrireCardinal(Duree);
    F.EcrireCardinal(Place);
    INetBaseTables* base = Base();
    for (const auto& [table, numero] : {std::pair{QStringLiteral("MATIERE"), Matiere},
                                        std::pair{QStringLiteral("PONDERATION"), Ponderation},
                                        std::pair{QStringLiteral("ALTERNANCE"), Alternance}}) {
        std::uint32_t ident = 0;
        if (base != nullptr && numero != 0)
            if (TNetXi* t = base->TableXi(table)) t->IdentDeNumero(numero, ident);
        F.EcrireCardinal(ident);
    }
}

void TOrdreCreerCoursFils::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) ErreurFluxSemainesCours();
    CoursPere = NumeroDeCoursOrdre(ident);
    const std::uint8_t periode = LireOctet(F);
    if (periode > 3) ErreurFluxSemainesCours();
    Periode = TypePeriodeCours(periode);
    if (F.LireCardinal(Duree) < 0 || F.LireCardinal(Place) < 0) ErreurFluxSemainesCours();
    INetBaseTables* base = Base();
    for (const auto& [table, numero] : {std::pair{QStringLiteral("MATIERE"), &Matiere},
                                        std::pair{QStringLiteral("PONDERATION"), &Ponderation},
                                        std::pair{QStringLiteral("ALTERNANCE"), &Alternance}}) {
        if (F.LireCardinal(ident) < 0) ErreurFluxSemainesCours();
        *numero = 0;
        if (base != nullptr && ident != 0)
            if (TNetXi* t = base->TableXi(table)) t->NumeroDIdent(ident, *numero);
    }
}

void TOrdreCreerCoursFils::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    F.EcrireCardinal(IdentDeCoursOrdre(CoursFils));
}

void TOrdreCreerCoursFils::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) ErreurFluxSemainesCours();
    CoursFils = NumeroDeCoursOrdre(ident);
}

// ---- A parent made simple ----

TOrdreCoursPereEnSimple::TOrdreCoursPereEnSimple(int NumeroBase, std::vector<std::uint32_t> Cours, bool Forcer)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)), Forcer(Forcer) {}

IResultat TOrdreCoursPereEnSimple::Traiter() {
    Refus.clear();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return std::make_shared<TErreurArticleInexistant>();
    TGardeCurseursSemainesCours curseurs(NumeroBase());
    TGardeVerrouCompactage verrou(NumeroBase());
    verrou.Cours = Cours;
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(NumeroBase());
    for (const std::uint32_t numero : Cours) {
        TArticleCours c{};
        if (numero == 0 || !table->LireArticle(numero, c)) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesCoursInexistant);
            continue;
        }
        if (c.Parente != TypeParenteCours::CoursPere) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesPasCoursPere);
            continue;
        }
        bool garderPlace = true;
        if (EtatCoursPlace(c.Etat)) {
            // A trial, always undone: the parent off the grid, a simple copy of it tried at its place.
            bool sansCopie = false, clash = false;
            {
                TGardeTransactionOrdre essai(*base);
                edt.DeposerCours(numero, MasqueDomaine, 1);
                const std::uint32_t copie = edt.DupliquerCours(numero, c.DomainePotentiel, 4);
                if (copie == 0)
                    sansCopie = true;
                else
                    clash = ClasheSemainesCours(NumeroBase(), copie, c.Place, c.Duree, c.Periode, c.DomaineCours, 399);
            }
            if (sansCopie) {
                TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesPereEnSimple);
                continue;
            }
            if (clash) {
                if (!Forcer) {
                    TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesChevauchement);
                    continue;
                }
                garderPlace = false;
            }
        }
        TGardeTransactionOrdre transaction(*base);
        const std::vector<std::uint32_t> fils = CoursFilsSelonLiens(*base, numero);
        if (!fils.empty()) {
            TypeRefusMultiple refus;
            edt.SupprimerCours(fils, OptionSuppressionCoursImposes, refus);
            if (!refus.empty()) {
                TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesPereEnSimple);
                continue;
            }
        }
        TArticleCours a{};
        table->LireArticle(numero, a);
        a.Parente = TypeParenteCours::CoursSimple;
        a.ModeRepartition = 0;
        a.ModeRepartitionReel = 0;
        a.InfosCours = std::uint16_t(a.InfosCours & ~1u);
        a.ImpressionMonoBloc = 0;
        a.TypeImpressionSeancesProfesseurs = 0;
        if (!garderPlace) {
            a.Place = NONPLACE(NumeroBase());
            a.Etat = TypeEtatCours::APoser;
            a.DomaineCours = TDomaine{};
        }
        if (IResultat r = ModifierCoursAcces(Acces(), numero, a); EstEchec(r)) continue;
        transaction.Valider();
    }
    return {};
}

void TOrdreCoursPereEnSimple::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
    F.EcrireBooleen(Forcer);
}

void TOrdreCoursPereEnSimple::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireCours(F, Cours);
    if (F.LireBooleen(Forcer) < 0) ErreurFluxSemainesCours();
}

void TOrdreCoursPereEnSimple::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusMultiple(F, Refus);
}

void TOrdreCoursPereEnSimple::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusMultiple(F, Refus);
}

// ---- Children made simple ----

TOrdreCoursFilsEnSimples::TOrdreCoursFilsEnSimples(int NumeroBase, std::vector<std::uint32_t> Cours)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)) {}

IResultat TOrdreCoursFilsEnSimples::Traiter() {
    Refus.clear();
    CoursObtenus.clear();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return std::make_shared<TErreurArticleInexistant>();
    TGardeCurseursSemainesCours curseurs(NumeroBase());
    TGardeVerrouCompactage verrou(NumeroBase());
    TEmploiDuTemps& edt = TEmploiDuTemps::DeBase(NumeroBase());
    const std::uint32_t nonPlace = NONPLACE(NumeroBase());
    for (const std::uint32_t numero : Cours) {
        TArticleCours pere{};
        if (numero == 0 || !table->LireArticle(numero, pere)) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesCoursInexistant);
            continue;
        }
        if (pere.Parente != TypeParenteCours::CoursPere) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesPasCoursPere);
            continue;
        }
        TGardeTransactionOrdre transaction(*base);
        const std::vector<std::uint32_t> fils = CoursFilsSelonLiens(*base, numero);
        bool tous = true;
        for (const std::uint32_t f : fils) {
            TArticleCours a{};
            table->LireArticle(f, a);
            a.Place = pere.Place >= nonPlace ? nonPlace : std::min(pere.Place + a.Place, nonPlace);
            a.Parente = TypeParenteCours::CoursSimple;
            a.CoursPere = 0;
            if (IResultat r = ModifierCoursAcces(Acces(), f, a); EstEchec(r)) {
                tous = false;
                break;
            }
        }
        if (tous && edt.SupprimerCours(numero, 3) != 0) tous = false;
        if (!tous) {
            TEmploiDuTemps::AjouterRefus(Refus, RaisonSemainesFilsEnSimple);
            continue;
        }
        transaction.Valider();
        CoursObtenus.insert(CoursObtenus.end(), fils.begin(), fils.end());
    }
    verrou.Cours = CoursObtenus;
    return {};
}

void TOrdreCoursFilsEnSimples::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
}

void TOrdreCoursFilsEnSimples::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireCours(F, Cours);
}

void TOrdreCoursFilsEnSimples::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusMultiple(F, Refus);
    EcrireCours(F, CoursObtenus);
}

void TOrdreCoursFilsEnSimples::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusMultiple(F, Refus);
    LireCours(F, CoursObtenus);
}

// ---- The timetable object's side ----

void TEmploiDuTemps::ModifierDomaineCours(const std::vector<std::uint32_t>& Cours, const TDomaine& Ajout,
                                          const TDomaine& Retrait, std::uint32_t Calendrier, TypeRefusMultiple& Refus,
                                          bool GarderPlacement) {
    TOrdreModifierDomaineCours ordre(NumeroBase(), Cours, Ajout, Retrait, Calendrier);
    ordre.GarderPlacement = GarderPlacement;
    NotifierAvant(Cours, 3, 4);
    const bool succes = ExecuterOrdre(ordre);
    NotifierApres(Cours, 4);
    Refus = succes ? ordre.Refus : RefusEchecOrdre();
}

std::uint32_t TEmploiDuTemps::FractionnerCours(std::uint32_t Cours, const TDomaine& Domaine) {
    TOrdreFractionnerCours ordre(NumeroBase(), Cours, Domaine);
    const std::vector<std::uint32_t> cours{Cours};
    NotifierAvant(cours, 3, 4);
    const bool succes = ExecuterOrdre(ordre);
    NotifierApres(cours, 4);
    if (!succes) return BitFractionnementEchec;
    if (ordre.Copie != 0) NotifierApres(std::vector<std::uint32_t>{ordre.Copie}, 2);
    return ordre.ResultatFractionnement;
}

bool TEmploiDuTemps::MajDomainesCours(std::uint32_t Calendrier, const TDomaine& Ancien1, const TDomaine& Nouveau1,
                                      const TDomaine& Ancien2, const TDomaine& Nouveau2) {
    TOrdreMajDomainesCours ordre(NumeroBase(), Calendrier, Ancien1, Nouveau1, Ancien2, Nouveau2);
    return ExecuterOrdre(ordre);
}

std::uint32_t TEmploiDuTemps::CreerCoursFils(std::uint32_t Pere, TypePeriodeCours Periode, std::uint32_t Duree,
                                             std::uint32_t Place, std::uint32_t Matiere, std::uint32_t Ponderation,
                                             std::uint32_t Alternance) {
    TOrdreCreerCoursFils ordre(NumeroBase(), Pere, Periode, Duree, Place, Matiere, Ponderation, Alternance);
    const std::vector<std::uint32_t> pere{Pere};
    NotifierAvant(pere, 3, 4);
    const bool succes = ExecuterOrdre(ordre);
    NotifierApres(pere, 4);
    if (succes && ordre.CoursFils != 0) NotifierApres(std::vector<std::uint32_t>{ordre.CoursFils}, 2);
    return succes ? ordre.CoursFils : 0;
}

void TEmploiDuTemps::CoursPereEnSimple(const std::vector<std::uint32_t>& Cours, bool Forcer, TypeRefusMultiple& Refus) {
    TOrdreCoursPereEnSimple ordre(NumeroBase(), Cours, Forcer);
    NotifierAvant(Cours, 3, 4);
    const bool succes = ExecuterOrdre(ordre);
    NotifierApres(Cours, 4);
    Refus = succes ? ordre.Refus : RefusEchecOrdre();
}

void TEmploiDuTemps::CoursFilsEnSimples(const std::vector<std::uint32_t>& Cours, TypeRefusMultiple& Refus,
                                        std::vector<std::uint32_t>& CoursObtenus) {
    TOrdreCoursFilsEnSimples ordre(NumeroBase(), Cours);
    NotifierAvant(Cours, 5, 6);
    const bool succes = ExecuterOrdre(ordre);
    NotifierApres(Cours, 6);
    Refus = succes ? ordre.Refus : RefusEchecOrdre();
    CoursObtenus = ordre.CoursObtenus;
}

void EnregistrerStructureCoursRessources() {
    TStructureCoursRessources& structure = StructureCoursRessources();
    structure.CreerCoursFils = [](int NumeroBase, std::uint32_t Pere, TypePeriodeCours Periode) {
        return TEmploiDuTemps::DeBase(NumeroBase).CreerCoursFils(Pere, Periode, 0, 0, 0, 0, 0);
    };
    structure.CoursPereEnSimple = [](int NumeroBase, std::uint32_t Pere) -> std::uint32_t {
        TypeRefusMultiple refus;
        TEmploiDuTemps::DeBase(NumeroBase).CoursPereEnSimple({Pere}, false, refus);
        if (refus.empty()) return 0;
        std::uint32_t masque = 0;
        for (const auto& r : refus) masque |= std::uint32_t(1) << (r.Raison & 31);
        return masque != 0 ? masque : 1;
    };
}
