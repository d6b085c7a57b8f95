#include "model/cours/OrdresCreationCours.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "model/calendrier/DomainesCalendriers.h"
#include "model/calendrier/WinAlternance.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresSuppressionCours.h"
#include "model/cours/SemainesCours.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QIODevice>
#include <algorithm>

TAjoutRessourcesCours& AjoutRessourcesCours() {
    static TAjoutRessourcesCours ajout;
    return ajout;
}

namespace {

[[noreturn]] void ErreurFluxCreationCours() {
    throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
}

std::uint64_t SemainesCreationCours(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

// Keeps the caller's current course and relation around a treatment.
class TGardeCurseursCreationCours {
public:
    explicit TGardeCurseursCreationCours(int Slot)
        : cours_(TableDeSlot(HandlesCours, Slot)), relations_(TableDeSlot(HandlesRelationCoursRessource, Slot)) {
        if (cours_ != nullptr && cours_->Handle() == nullptr) cours_ = nullptr;
        if (relations_ != nullptr && relations_->Handle() == nullptr) relations_ = nullptr;
        if (cours_ != nullptr) cours_->EmpilerCourant();
        if (relations_ != nullptr) relations_->EmpilerCourant();
    }
    ~TGardeCurseursCreationCours() {
        if (relations_ != nullptr) relations_->DepilerCourant();
        if (cours_ != nullptr) cours_->DepilerCourant();
    }
    TGardeCurseursCreationCours(const TGardeCurseursCreationCours&) = delete;
    TGardeCurseursCreationCours& operator=(const TGardeCurseursCreationCours&) = delete;

private:
    TNetCours* cours_;
    TNetRelationCoursRessource* relations_;
};

// The record number of an Ident in a table of the base (0 when none).
std::uint32_t NumeroDIdentCreationCours(INetBaseTables* Base, const QString& Table, std::uint32_t Ident) {
    TNetXi* t = Base != nullptr ? Base->TableXi(Table) : nullptr;
    std::uint32_t n = 0;
    if (t == nullptr || Ident == 0 || !t->NumeroDIdent(Ident, n)) return 0;
    return n;
}

std::uint32_t IdentDeNumeroCreationCours(INetBaseTables* Base, const QString& Table, std::uint32_t Numero) {
    TNetXi* t = Base != nullptr ? Base->TableXi(Table) : nullptr;
    std::uint32_t ident = 0;
    if (t == nullptr || Numero == 0 || !t->IdentDeNumero(Numero, ident)) return 0;
    return ident;
}

// Creates the relation of a course with a resource on the week set, and, for a group, with each of
// its components after it; raises EResultatInterne on a refusal.
void CreerRelationsDirectesCreationCours(int Slot, std::uint32_t Cours, TypeGenreRessource Genre,
                                         std::uint32_t Ressource, const TDomaine& Domaine) {
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, Slot);
    if (relations == nullptr || relations->Handle() == nullptr)
        throw EResultatInterne(std::make_shared<TErreurArticleInexistant>());
    const auto creer = [&](TypeGenreRessource genre, std::uint32_t ressource) {
        TArticleRelationCoursRessource r;
        relations->InitialiserRelationCoursRessource(r);
        r.Cours = Cours;
        r.Composante = ressource;
        r.GenreRessource = genre;
        r.DomaineRelation = Domaine;
        relations->Courant() = r;
        if (IResultat res = CreerRelationCoursRessourceAcces(AccesEmploiDuTempsDeBase(Slot)); EstEchec(res))
            throw EResultatInterne(res);
    };
    creer(Genre, Ressource);
    if (Genre == TypeGenreRessource::Groupe) {
        TGenreRessourceEtNumeroDynArray composantes;
        ListerComposantesDeGroupe(Ressource, Slot, composantes);
        for (const TGenreRessourceEtNumero& c : composantes)
            creer(TypeGenreRessource(c.Genre), c.Numero);
    }
}

} // namespace

// ---- Simple courses ----

TOrdreCreerCoursSimples::TOrdreCreerCoursSimples(int NumeroBase, std::int32_t NombreCours, TypePeriodeCours Periode,
                                                 const TDomaine& Domaine, std::uint32_t Duree, std::uint32_t Matiere,
                                                 std::uint32_t Calendrier, TypeGenreRessource GenreRessource,
                                                 std::vector<std::uint32_t> Ressources, bool SansRessource)
    : TOrdreEmploiDuTemps(NumeroBase), NombreCours(NombreCours), Periode(Periode), Domaine(Domaine), Duree(Duree),
      Matiere(Matiere), Calendrier(Calendrier), GenreRessource(GenreRessource), Ressources(std::move(Ressources)),
      SansRessource(SansRessource) {}

IResultat TOrdreCreerCoursSimples::Traiter() {
    CoursCrees.clear();
    if (NombreCours <= 0) return {};
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return std::make_shared<TErreurArticleInexistant>();
    const std::uint64_t semaines = SemainesCreationCours(Domaine);
    if (semaines == 0 || Duree == 0 ||
        (semaines & MotDomaine(DomaineFrequenceCours(NumeroBase(), Periode))) == 0 ||
        (Ressources.empty() && !SansRessource))
        return std::make_shared<TErreurArgumentsInvalides>();
    if (!ArticleVivant(*base, QStringLiteral("MATIERE"), Matiere))
        return std::make_shared<TErreurArticleInexistant>();
    const QString tableRessources = NomTableDeGenreRessource(GenreRessource);
    for (const std::uint32_t r : Ressources)
        if (tableRessources.isEmpty() || !ArticleVivant(*base, tableRessources, r))
            return std::make_shared<TErreurArticleInexistant>();
    std::uint32_t calendrier = Calendrier;
    if (calendrier != 0 && !ArticleVivant(*base, QStringLiteral("CALENDRIER"), calendrier))
        return std::make_shared<TErreurArticleInexistant>();
    TNetXi* calendriers = base->TableXi(QStringLiteral("CALENDRIER"));
    if (calendrier == 0 && calendriers != nullptr && calendriers->Nombre() > 0) {
        if (GenreRessource == TypeGenreRessource::Groupe || GenreRessource == TypeGenreRessource::Classe ||
            GenreRessource == TypeGenreRessource::PartieDivision) {
            bool premier = true;
            for (const std::uint32_t r : Ressources) {
                const std::uint32_t c = NumeroBase() == NumeroBaseCourante() ? CalendrierDeRessource(GenreRessource, r) : 0;
                if (!premier && c != calendrier) return std::make_shared<TErreurArgumentsInvalides>();
                calendrier = c;
                premier = false;
            }
        } else {
            calendrier = NumeroDeCalendrierParDefaut();
        }
    }

    TGardeCurseursCreationCours curseurs(NumeroBase());
    TArticleCours modele;
    table->InitialiserArticleCours(modele);
    modele.StatutCours = TypeStatutCours::EnseignementNormal;
    modele.Parente = TypeParenteCours::CoursSimple;
    switch (Periode) {
    case TypePeriodeCours::SemaineA:
        modele.ChoixSemaine = 1;
        modele.Periode = TypePeriodeCours::SemaineQ;
        break;
    case TypePeriodeCours::SemaineB:
        modele.ChoixSemaine = 2;
        modele.Periode = TypePeriodeCours::SemaineQ;
        break;
    case TypePeriodeCours::SemaineAB:
        modele.ChoixSemaine = 3;
        modele.Periode = TypePeriodeCours::SemaineAB;
        break;
    default:
        modele.ChoixSemaine = 3;
        modele.Periode = TypePeriodeCours::SemaineQ;
    }
    modele.DomainePotentiel = Domaine;
    modele.Place = NONPLACE(NumeroBase());
    modele.Duree = Duree;
    modele.Etat = TypeEtatCours::APoser;
    modele.Matiere = Matiere;
    modele.Calendrier = calendrier;
    // The unit weighting InitialiserArticleCours gave is the neutral one.
    modele.Alternance = AlternanceAutomatiqueDeCours(*base, modele);
    modele.AlternanceAutomatique = true;

    std::vector<std::uint32_t> crees;
    TGardeTransactionOrdre transaction(*base);
    const auto echec = [&](const IResultat& interne) -> IResultat {
        if (crees.empty()) {
            // Nothing was made: the transaction is closed as it is and the inner error answered.
            transaction.Valider();
            return interne;
        }
        auto e = std::make_shared<TErreurCreation>(GenreAccesCours, CodeAccesTransactionAnnulee);
        if (interne) e->AjouterResultat(interne);
        return e; // the transaction rolls back as it goes
    };
    try {
        for (std::int32_t i = 0; i < NombreCours; ++i) {
            table->Courant() = modele;
            table->Courant().IdentifiantCours = 0;
            if (IResultat r = CreerCoursAcces(Acces()); EstEchec(r)) return echec(r);
            crees.push_back(table->Handle()->XiNumeroCourant());
        }
        if (!Ressources.empty()) {
            const TAjoutRessourcesCours& ajout = AjoutRessourcesCours();
            const TNetBase* baseObjet = NetBaseNumero(NumeroBase());
            if (ajout && (baseObjet == nullptr || !baseObjet->TraitementEnCours())) {
                if (IResultat r = ajout(NumeroBase(), crees, GenreRessource, Ressources, Domaine); EstEchec(r))
                    return echec(r);
            } else {
                for (const std::uint32_t c : crees)
                    for (const std::uint32_t r : Ressources)
                        CreerRelationsDirectesCreationCours(NumeroBase(), c, GenreRessource, r, Domaine);
            }
        }
    } catch (const EResultatInterne& e) {
        return echec(e.Resultat());
    }
    CoursCrees = std::move(crees);
    transaction.Valider();
    return {};
}

void TOrdreCreerCoursSimples::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireInteger(NombreCours);
    EcrireOctet(F, std::uint8_t(Periode));
    EcrireDomaine(F, Domaine);
    F.EcrireCardinal(Duree);
    F.EcrireCardinal(IdentDeNumeroCreationCours(Base(), QStringLiteral("MATIERE"), Matiere));
    F.EcrireCardinal(IdentDeNumeroCreationCours(Base(), QStringLiteral("CALENDRIER"), Calendrier));
    F.EcrireInteger(std::int32_t(GenreRessource));
    std::vector<std::uint32_t> idents(Ressources.size());
    const QString table = NomTableDeGenreRessource(GenreRessource);
    for (std::size_t i = 0; i < Ressources.size(); ++i)
        idents[i] = IdentDeNumeroCreationCours(Base(), table, Ressources[i]);
    EcrireTableauCardinal(F, idents);
    F.EcrireBooleen(SansRessource);
}

void TOrdreCreerCoursSimples::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    std::int32_t genre = 0;
    std::uint32_t matiere = 0, calendrier = 0;
    if (F.LireInteger(NombreCours) < 0) ErreurFluxCreationCours();
    const std::uint8_t periode = LireOctet(F);
    if (periode > 3) ErreurFluxCreationCours();
    Periode = TypePeriodeCours(periode);
    Domaine = LireDomaine(F);
    if (F.LireCardinal(Duree) < 0 || F.LireCardinal(matiere) < 0 || F.LireCardinal(calendrier) < 0 ||
        F.LireInteger(genre) < 0 || genre < 0 || genre > 255)
        ErreurFluxCreationCours();
    Matiere = NumeroDIdentCreationCours(Base(), QStringLiteral("MATIERE"), matiere);
    Calendrier = NumeroDIdentCreationCours(Base(), QStringLiteral("CALENDRIER"), calendrier);
    GenreRessource = TypeGenreRessource(std::uint8_t(genre));
    LireTableauCardinal(F, Ressources);
    const QString table = NomTableDeGenreRessource(GenreRessource);
    for (std::uint32_t& r : Ressources)
        r = NumeroDIdentCreationCours(Base(), table, r);
    if (F.LireBooleen(SansRessource) < 0) ErreurFluxCreationCours();
}

void TOrdreCreerCoursSimples::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireCours(F, CoursCrees);
}

void TOrdreCreerCoursSimples::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireCours(F, CoursCrees);
}

// ---- Copies ----

TOrdreDupliquerCours::TOrdreDupliquerCours(int NumeroBase, std::vector<std::uint32_t> Cours, const TDomaine& Domaine,
                                           std::uint32_t Duree, std::uint8_t Mode)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)), Domaine(Domaine), Duree(Duree), Mode(Mode) {}

IResultat TOrdreDupliquerCours::Traiter() {
    Copies.clear();
    if (SemainesCreationCours(Domaine) == 0) return std::make_shared<TErreurArgumentsInvalides>();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (table == nullptr || base == nullptr) return std::make_shared<TErreurArticleInexistant>();
    TGardeCurseursCreationCours curseurs(NumeroBase());
    TGardeVerrouCompactage verrou(NumeroBase());
    for (const std::uint32_t numero : Cours) {
        Copies.push_back(0);
        TArticleCours source{};
        if (numero == 0 || !table->LireArticle(numero, source) ||
            source.StatutCours != TypeStatutCours::EnseignementNormal)
            continue;
        std::uint32_t pere = CoursPere;
        if (source.Parente == TypeParenteCours::CoursFils && pere == 0) {
            if (Mode != 2) continue;
            pere = source.CoursPere;
        }
        TGardeTransactionOrdre transaction(*base);
        try {
            const std::uint32_t copie = Copier(numero, pere);
            if (copie == 0) continue;
            transaction.Valider();
            Copies.back() = copie;
        } catch (const EResultatInterne&) {
            // This copy is undone as the transaction goes; the other courses go on.
        }
    }
    return {};
}

std::uint32_t TOrdreDupliquerCours::Copier(std::uint32_t Source, std::uint32_t PereDeLaCopie) {
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    TArticleCours source{};
    table->LireArticle(Source, source);
    const std::uint64_t potentiel = SemainesCreationCours(source.DomainePotentiel);
    std::uint64_t w = 0;
    if (Mode == 0) {
        if ((SemainesCreationCours(Domaine) & ~potentiel) != 0) return 0;
        w = MotDomaine(EtendreDomaineAuxPeriodesCours(*base, Domaine, source.Calendrier)) & potentiel;
    } else {
        w = SemainesCreationCours(Domaine) & potentiel & ~MotDomaine(SemainesExcluesDuCalendrier(Source));
    }
    if (w == 0) return 0;
    const TDomaine semaines = DomaineDeMot(w);

    TArticleCours c = source;
    if (Mode == 0) {
        c.DomaineCours = DomaineDeMot(MotDomaine(source.DomaineCours) & w);
        c.DomainePotentiel = semaines;
    } else {
        if (c.Parente != TypeParenteCours::CoursFils) {
            c.Place = NONPLACE(NumeroBase());
            c.EstExtrait = true;
        } else {
            // A child copy shows folded, as new parents do.
            c.EstExtrait = false;
        }
        c.Etat = TypeEtatCours::APoser;
        c.DomaineCours = TDomaine{};
        c.DomainePotentiel = semaines;
        if (c.Periode != TypePeriodeCours::SemaineAB && c.Parente != TypeParenteCours::CoursFils)
            c.Periode = TypePeriodeCours::SemaineQ;
        if (Duree != 0) c.Duree = Duree;
        c.RaisonEchec = 0;
        c.IdentifiantCours = 0;
        if (Mode == 4) c.Parente = TypeParenteCours::CoursSimple;
    }
    c.CoursPere = c.Parente == TypeParenteCours::CoursFils ? PereDeLaCopie : 0;
    table->Courant() = c;
    if (IResultat r = CreerCoursAcces(Acces()); EstEchec(r)) throw EResultatInterne(r);
    const std::uint32_t copie = table->Handle()->XiNumeroCourant();

    if (TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, NumeroBase());
        relations != nullptr && relations->Handle() != nullptr) {
        std::vector<TArticleRelationCoursRessource> liste;
        relations->ParcourirRelationsDeCours(Source, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            liste.push_back(r);
            return false;
        });
        for (TArticleRelationCoursRessource r : liste) {
            if (Mode == 3 && r.GenreRessource == TypeGenreRessource::Salle) continue;
            const std::uint64_t d = MotDomaine(r.DomaineRelation) & w;
            if (d == 0) continue;
            r.DomaineRelation = DomaineDeMot(d);
            r.Cours = copie;
            relations->Courant() = r;
            if (IResultat res = CreerRelationCoursRessourceAcces(Acces()); EstEchec(res)) throw EResultatInterne(res);
        }
    }
    if (TNetDisponibilite* disponibilites = TableDisponibilite(*base);
        disponibilites != nullptr && disponibilites->Handle() != nullptr) {
        TOrdreCopierDisponibilitesArticle copieDispos(*disponibilites, TypeGenreArticleDispo::GA_Cours, Source, copie,
                                                      ModeFaire);
        // An availability that cannot follow cancels the copy.
        if (IResultat r = copieDispos.Executer(); EstEchec(r)) throw EResultatInterne(r);
    }
    if (w != potentiel) {
        TArticleCours a{};
        table->LireArticle(copie, a);
        a.Alternance = AlternanceAutomatiqueDeCours(*base, a);
        a.AlternanceAutomatique = true;
        if (IResultat r = ModifierCoursAcces(Acces(), copie, a); EstEchec(r)) throw EResultatInterne(r);
    }
    if (source.Parente == TypeParenteCours::CoursPere && Mode != 4) {
        const std::vector<std::uint32_t> fils = CoursFilsSelonLiens(*base, Source);
        if (!fils.empty()) {
            TOrdreDupliquerCours sous(NumeroBase(), fils, semaines, 0, Mode);
            sous.CoursPere = copie;
            if (IResultat r = sous.Executer(); EstEchec(r)) throw EResultatInterne(r);
        }
    }
    return copie;
}

void TOrdreDupliquerCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
    EcrireDomaine(F, Domaine);
    F.EcrireCardinal(Duree);
    EcrireOctet(F, Mode);
}

void TOrdreDupliquerCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireCours(F, Cours);
    Domaine = LireDomaine(F);
    if (F.LireCardinal(Duree) < 0) ErreurFluxCreationCours();
    Mode = LireOctet(F);
}

void TOrdreDupliquerCours::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireCours(F, Copies);
}

void TOrdreDupliquerCours::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireCours(F, Copies);
}

// ---- A second child ----

TOrdreDupliquerFils::TOrdreDupliquerFils(int NumeroBase, std::uint32_t Cours)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(Cours) {}

IResultat TOrdreDupliquerFils::Traiter() {
    NouveauCours = 0;
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    TArticleCours fils{}, pere{};
    if (table == nullptr || base == nullptr || Cours == 0 || !table->LireArticle(Cours, fils))
        return std::make_shared<TErreurArticleInexistant>();
    if (fils.Parente != TypeParenteCours::CoursFils || !table->LireArticle(fils.CoursPere, pere))
        return std::make_shared<TErreurArgumentsInvalides>();
    TGardeCurseursCreationCours curseurs(NumeroBase());
    TGardeTransactionOrdre transaction(*base);
    // The first relative place where a run of the child's periodicity is free of every sibling: each
    // place of the parent's span is free on weeks A and on weeks B until a sibling takes it.
    std::vector<std::uint8_t> occupe(pere.Duree, 0); // bit 0 weeks A, bit 1 weeks B
    for (const std::uint32_t f : CoursFilsSelonLiens(*base, fils.CoursPere)) {
        TArticleCours frere{};
        if (!table->LireArticle(f, frere)) continue;
        const std::uint8_t bits = frere.Periode == TypePeriodeCours::SemaineA   ? 1
                                  : frere.Periode == TypePeriodeCours::SemaineB ? 2
                                                                                : 3;
        for (std::uint32_t p = frere.Place; p < frere.Place + frere.Duree && p < pere.Duree; ++p)
            occupe[p] |= bits;
    }
    const bool exigeAB = fils.Periode == TypePeriodeCours::SemaineAB;
    std::uint32_t place = pere.Duree, longueur = 0;
    TypePeriodeCours periode = TypePeriodeCours::SemaineAB;
    for (std::uint32_t p = 0; p < pere.Duree; ++p) {
        std::uint8_t essai = 0;
        if ((occupe[p] & 3) == 0)
            essai = 3;
        else if (!exigeAB && (occupe[p] & 1) == 0)
            essai = 1;
        else if (!exigeAB && (occupe[p] & 2) == 0)
            essai = 2;
        if (essai == 0) continue;
        place = p;
        periode = essai == 1 ? TypePeriodeCours::SemaineA
                  : essai == 2 ? TypePeriodeCours::SemaineB
                               : TypePeriodeCours::SemaineAB;
        for (std::uint32_t q = p; q < pere.Duree && (occupe[q] & essai) == 0; ++q)
            ++longueur;
        break;
    }
    if (place == pere.Duree) {
        transaction.Valider();
        return {};
    }
    TArticleCours n = fils;
    n.Place = place;
    n.Duree = std::min(longueur, fils.Duree);
    n.DomaineCours = DomaineDeMot(MotDomaine(pere.DomaineCours) & MotDomaine(DomaineFrequenceCours(NumeroBase(), periode)));
    n.Periode = periode == TypePeriodeCours::SemaineAB && fils.Periode != TypePeriodeCours::SemaineAB ? fils.Periode
                                                                                                      : periode;
    n.Parente = TypeParenteCours::CoursFils;
    n.IdentifiantCours = 0;
    n.CoursPere = fils.CoursPere;
    if (TNetAlternance* alternances = TableAlternance(*base); alternances != nullptr && alternances->Handle() != nullptr) {
        TArticleAlternance alternance{};
        if (alternances->LireArticle(fils.Alternance, alternance) &&
            ((periode == TypePeriodeCours::SemaineA && alternance.ChoixFrequence == ChoixFrequenceSemainesB) ||
             (periode == TypePeriodeCours::SemaineB && alternance.ChoixFrequence == ChoixFrequenceSemainesA))) {
            n.Alternance = AlternanceAutomatiqueDeCours(*base, n);
            n.AlternanceAutomatique = true;
        }
    }
    table->Courant() = n;
    if (IResultat r = CreerCoursAcces(Acces()); EstEchec(r)) return r;
    const std::uint32_t nouveau = table->Handle()->XiNumeroCourant();
    if (TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, NumeroBase());
        relations != nullptr && relations->Handle() != nullptr) {
        std::vector<TArticleRelationCoursRessource> liste;
        relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
            liste.push_back(r);
            return false;
        });
        for (TArticleRelationCoursRessource r : liste) {
            r.Cours = nouveau;
            relations->Courant() = r;
            if (IResultat res = CreerRelationCoursRessourceAcces(Acces()); EstEchec(res)) return res;
        }
    }
    NouveauCours = nouveau;
    transaction.Valider();
    return {};
}

void TOrdreDupliquerFils::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireCardinal(IdentDeCoursOrdre(Cours));
}

void TOrdreDupliquerFils::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) ErreurFluxCreationCours();
    Cours = NumeroDeCoursOrdre(ident);
}

void TOrdreDupliquerFils::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    F.EcrireCardinal(IdentDeCoursOrdre(NouveauCours));
}

void TOrdreDupliquerFils::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) ErreurFluxCreationCours();
    NouveauCours = NumeroDeCoursOrdre(ident);
}

// ---- The timetable object's side ----

bool TEmploiDuTemps::CreerCoursSimples(std::int32_t NombreCours, TypePeriodeCours Periode, const TDomaine& Domaine,
                                       std::uint32_t Duree, std::uint32_t Matiere, std::uint32_t Calendrier,
                                       TypeGenreRessource Genre, const std::vector<std::uint32_t>& Ressources,
                                       bool SansRessource, std::vector<std::uint32_t>& CoursCrees) {
    TOrdreCreerCoursSimples ordre(NumeroBase(), NombreCours, Periode, Domaine, Duree, Matiere, Calendrier, Genre,
                                  Ressources, SansRessource);
    const bool succes = ExecuterOrdre(ordre);
    CoursCrees = ordre.CoursCrees;
    NotifierApres(CoursCrees, 2);
    return succes;
}

bool TEmploiDuTemps::DupliquerCours(const std::vector<std::uint32_t>& Cours, const TDomaine& Domaine,
                                    std::uint32_t Duree, std::uint8_t Mode, std::vector<std::uint32_t>& Copies) {
    TOrdreDupliquerCours ordre(NumeroBase(), Cours, Domaine, Duree, Mode);
    NotifierAvant(Cours, 3, 4);
    const bool succes = ExecuterOrdre(ordre);
    NotifierApres(Cours, 4);
    Copies = ordre.Copies;
    std::vector<std::uint32_t> crees;
    for (const std::uint32_t c : Copies)
        if (c != 0) crees.push_back(c);
    NotifierApres(crees, 2);
    return succes;
}

std::uint32_t TEmploiDuTemps::DupliquerCours(std::uint32_t Cours, const TDomaine& Domaine, std::uint8_t Mode) {
    std::vector<std::uint32_t> copies;
    DupliquerCours(std::vector<std::uint32_t>{Cours}, Domaine, 0, Mode, copies);
    return copies.empty() ? 0 : copies.front();
}

std::uint32_t TEmploiDuTemps::DupliquerFils(std::uint32_t Cours) {
    TOrdreDupliquerFils ordre(NumeroBase(), Cours);
    const bool succes = ExecuterOrdre(ordre);
    if (succes && ordre.NouveauCours != 0) NotifierApres(std::vector<std::uint32_t>{ordre.NouveauCours}, 2);
    return succes ? ordre.NouveauCours : 0;
}

// ---- Groups permuted ----

namespace {

bool EstGenreElevesCreationCours(TypeGenreRessource Genre) {
    return Genre == TypeGenreRessource::Groupe || Genre == TypeGenreRessource::Classe ||
           Genre == TypeGenreRessource::PartieDivision;
}

// The teacher of the child's first teacher relation (0 when none).
std::uint32_t PremierProfesseurCreationCours(TNetRelationCoursRessource& Relations, std::uint32_t Fils) {
    std::uint32_t professeur = 0;
    Relations.ParcourirRelationsDeCours(Fils, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (r.GenreRessource != TypeGenreRessource::Professeur) return false;
        professeur = r.Composante;
        return true;
    });
    return professeur;
}

} // namespace

std::uint8_t VerifierPermutationGroupes(std::uint32_t Cours, const TDomaine& Domaine) {
    const int slot = NumeroBaseCourante();
    INetBaseTables* base = NetBaseNumero(slot);
    TNetCours* table = TableDeSlot(HandlesCours, slot);
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot);
    TArticleCours c{};
    if (base == nullptr || table == nullptr || table->Handle() == nullptr || !table->LireArticle(Cours, c) ||
        c.Parente != TypeParenteCours::CoursPere)
        return 1;
    const std::uint64_t semaines = SemainesCreationCours(Domaine);
    int professeurs = 0;
    bool filsSansProfesseur = false;
    if (relations != nullptr && relations->Handle() != nullptr) {
        const auto compter = [&](std::uint32_t n) {
            int nombre = 0;
            relations->ParcourirRelationsDeCours(n, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                if (r.GenreRessource == TypeGenreRessource::Professeur && (MotDomaine(r.DomaineRelation) & semaines) != 0)
                    ++nombre;
                return false;
            });
            return nombre;
        };
        professeurs = compter(Cours);
        for (const std::uint32_t f : CoursFilsSelonLiens(*base, Cours)) {
            const int n = compter(f);
            if (n == 0) filsSansProfesseur = true;
            professeurs += n;
        }
    }
    if (professeurs < 2 || filsSansProfesseur) return 2;
    if (c.ModeRepartitionReel != 1) return 3;
    if (SemainesCreationCours(c.DomainePotentiel) != semaines) return 4;
    if (const auto& exclues = SemainesExcluesDeCalendrier()) {
        std::uint32_t rang = 0;
        if (const TNetCalendrier* calendriers = TableDeSlot(HandlesCalendrier, slot))
            rang = calendriers->RangDeCalendrier(c.Calendrier);
        if ((MotDomaine(exclues(*base, rang)) & SemainesCreationCours(c.DomainePotentiel)) != 0) return 5;
    }
    return 0;
}

TOrdreDupliquerPermuterCours::TOrdreDupliquerPermuterCours(int NumeroBase, std::uint32_t Cours, const TDomaine& Domaine)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(Cours), Domaine(Domaine) {}

IResultat TOrdreDupliquerPermuterCours::Traiter() {
    CoursObtenus.clear();
    TNetCours* table = TableCoursOrdre();
    INetBaseTables* base = Base();
    TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, NumeroBase());
    TArticleCours c{};
    if (table == nullptr || base == nullptr || relations == nullptr || relations->Handle() == nullptr ||
        Cours == 0 || !table->LireArticle(Cours, c))
        return std::make_shared<TErreurArticleInexistant>();
    if (NumeroBase() != NumeroBaseCourante() || VerifierPermutationGroupes(Cours, Domaine) != 0)
        return std::make_shared<TErreurOperationRefusee>();
    CoursObtenus.push_back(Cours);
    TGardeCurseursCreationCours curseurs(NumeroBase());
    TGardeVerrouCompactage verrou(NumeroBase());
    const std::uint64_t semaines = SemainesCreationCours(c.DomainePotentiel) & SemainesCreationCours(Domaine);
    if (semaines == 0) return {};
    // Every copy or none.
    TGardeTransactionOrdre transaction(*base);
    const std::size_t nombreFils = CoursFilsSelonLiens(*base, Cours).size();
    std::uint32_t courant = Cours;
    for (std::size_t k = 1; k < nombreFils; ++k) {
        TOrdreDupliquerCours copie(NumeroBase(), {courant}, DomaineDeMot(semaines), 0, 1);
        if (IResultat r = copie.Executer(); EstEchec(r)) return r;
        if (copie.Copies.empty() || copie.Copies.front() == 0) return std::make_shared<TErreurOperationRefusee>();
        courant = copie.Copies.front();
        CoursObtenus.push_back(courant);
        std::vector<std::uint32_t> fils = CoursFilsSelonLiens(*base, courant);
        std::stable_sort(fils.begin(), fils.end(), [&](std::uint32_t a, std::uint32_t b) {
            return PremierProfesseurCreationCours(*relations, a) < PremierProfesseurCreationCours(*relations, b);
        });
        // The students of each child, gathered before any of them moves.
        std::vector<std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>>> eleves(fils.size());
        for (std::size_t i = 0; i < fils.size(); ++i)
            relations->ParcourirRelationsDeCours(fils[i], [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
                if (EstGenreElevesCreationCours(r.GenreRessource) &&
                    (MotDomaine(r.DomaineRelation) & semaines) != 0)
                    eleves[i].emplace_back(n, r);
                return false;
            });
        for (std::size_t i = 0; i < fils.size(); ++i)
            for (auto [numero, relation] : eleves[i]) {
                relation.Cours = fils[(i + 1) % fils.size()];
                if (IResultat r = ModifierRelationCoursRessourceAcces(Acces(), numero, relation); EstEchec(r))
                    return r;
            }
    }
    transaction.Valider();
    return {};
}

void TOrdreDupliquerPermuterCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireCardinal(IdentDeCoursOrdre(Cours));
    EcrireDomaine(F, Domaine);
}

void TOrdreDupliquerPermuterCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) ErreurFluxCreationCours();
    Cours = NumeroDeCoursOrdre(ident);
    Domaine = LireDomaine(F);
}

void TOrdreDupliquerPermuterCours::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireCours(F, CoursObtenus);
}

void TOrdreDupliquerPermuterCours::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireCours(F, CoursObtenus);
}

bool TEmploiDuTemps::DupliquerPermuterCours(std::uint32_t Cours, const TDomaine& Domaine,
                                            std::vector<std::uint32_t>& CoursObtenus) {
    TOrdreDupliquerPermuterCours ordre(NumeroBase(), Cours, Domaine);
    const std::vector<std::uint32_t> cours{Cours};
    NotifierAvant(cours, 3, 4);
    const bool succes = ExecuterOrdre(ordre);
    NotifierApres(cours, 4);
    CoursObtenus = succes ? ordre.CoursObtenus : std::vector<std::uint32_t>{};
    if (CoursObtenus.size() > 1)
        NotifierApres(std::vector<std::uint32_t>(CoursObtenus.begin() + 1, CoursObtenus.end()), 2);
    return succes;
}

bool PermuterGroupesDuCours(std::uint32_t Cours, std::vector<std::uint32_t>& Indices) {
    std::vector<std::uint32_t> obtenus;
    TEmploiDuTemps::DeBase(NumeroBaseCourante()).DupliquerPermuterCours(Cours, DomainesDerives().DomaineAffiche, obtenus);
    Indices.insert(Indices.end(), obtenus.begin(), obtenus.end());
    return !obtenus.empty();
}
