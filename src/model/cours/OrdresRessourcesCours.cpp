#include "model/cours/OrdresRessourcesCours.h"

#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/calendrier/WinPeriode.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresChampsCours.h"
#include "model/cours/OrdresCoursSurModele.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/VerrouCompactage.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinModificationRessource.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDateTime>
#include <QtCore/QtEndian>
#include <algorithm>

TAnalyseConflitsCours& AnalyseConflitsCours() {
    static TAnalyseConflitsCours analyse;
    return analyse;
}

TStructureCoursRessources& StructureCoursRessources() {
    static TStructureCoursRessources structure;
    return structure;
}

namespace {

constexpr std::uint32_t MasqueExceptionRessources = 0x40000000u;

std::uint32_t BitRessources(std::uint8_t Raison) {
    return 1u << Raison;
}

[[noreturn]] void RefuserRessources(std::uint8_t Raison) {
    throw ETransmetteurRefus(Raison);
}

[[noreturn]] void ErreurFluxRessources() {
    throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
}

std::uint64_t MotRessources(const TDomaine& D) {
    return MotDomaine(D) & MotMasqueDomaine;
}

TNetCours* TableCoursRessources(int NumeroBase) {
    TNetCours* t = TableDeSlot(HandlesCours, NumeroBase);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

double MaintenantRessources() {
    if (const auto& maintenant = ServicesAccesEmploiDuTemps().Maintenant) return maintenant();
    const QDateTime d = QDateTime::currentDateTime();
    return double(QDate(1899, 12, 30).daysTo(d.date())) + d.time().msecsSinceStartOfDay() / 86400000.0;
}

// The dated modifications of kinds 0 and 1 of the course's resources on the weeks.
void MarquerRessourcesModifieesDuCours(INetBaseTables& Base, std::uint32_t Cours, const TDomaine& Semaines) {
    if (TNetModificationRessource* modifications = TableModificationRessource(Base))
        MarquerModificationRessourcesDuCours(*modifications, Cours, 0x03, Semaines, MaintenantRessources());
}

// The relations of (kind, resource) in the course, in number order.
std::vector<std::uint32_t> RelationsDeRessourceDansCours(std::uint32_t Cours, TypeGenreRessource Genre,
                                                         std::uint32_t Ressource) {
    TCardinalDynArray liste;
    ListeRelationsCoursRessource(Cours, Genre, Ressource, liste);
    std::vector<std::uint32_t> r(liste.begin(), liste.end());
    std::sort(r.begin(), r.end());
    return r;
}

// Relation Numero given the weeks of Mot (deleted when none is left).
IResultat EcrireSemainesRelation(TNetRelationCoursRessource& Relations, TAccesEmploiDuTemps& Acces,
                                 std::uint32_t Numero, std::uint64_t Mot) {
    TArticleRelationCoursRessource r{};
    if (!Relations.LireArticle(Numero, r)) return {};
    if (Mot == 0) {
        Relations.Handle()->XiLire(Numero);
        return SupprimerRelationCoursRessourceAcces(Acces);
    }
    if (MotRessources(r.DomaineRelation) == Mot) return {};
    r.DomaineRelation = DomaineDeMot(Mot);
    return ModifierRelationCoursRessourceAcces(Acces, Numero, r);
}

// The state that tells whether a course is on the grid: its own, or its parent's for a child.
bool CoursPlaceRessources(TNetCours& Table, const TArticleCours& Article) {
    if (Article.Parente != TypeParenteCours::CoursFils) return EtatCoursPlace(Article.Etat);
    TArticleCours pere{};
    return Table.LireArticle(Article.CoursPere, pere) && EtatCoursPlace(pere.Etat);
}

class TGardeCompactageRessources {
public:
    TGardeCompactageRessources(int Slot, const std::set<std::uint32_t>& Touches)
        : slot_(Slot), touches_(Touches) {
        ModifierCompteurVerrouillageCompactage(slot_, +1);
    }
    ~TGardeCompactageRessources() {
        ModifierCompteurVerrouillageCompactage(slot_, -1);
        // The courses left split by the change are merged back once nothing holds the lock.
        if (CompteursVerrouillageCompactage()[std::size_t(slot_)] == 0 && !touches_.empty())
            if (const auto& compacter = CompacterCoursModifies())
                compacter(slot_, std::vector<std::uint32_t>(touches_.begin(), touches_.end()));
    }
    TGardeCompactageRessources(const TGardeCompactageRessources&) = delete;
    TGardeCompactageRessources& operator=(const TGardeCompactageRessources&) = delete;

private:
    int slot_;
    const std::set<std::uint32_t>& touches_;
};

void EcrireRessourcesParIdents(TBinaryFormatter& F, TypeGenreRessource Genre,
                               const std::vector<std::uint32_t>& Ressources) {
    F.EcrireInteger(std::int32_t(Ressources.size()));
    for (const std::uint32_t r : Ressources)
        F.EcrireCardinal(IdentDeRessource(Genre, r));
}

void LireRessourcesParIdents(TBinaryFormatter& F, TypeGenreRessource Genre,
                             std::vector<std::uint32_t>& Ressources) {
    Ressources.clear();
    std::int32_t n = 0;
    if (F.LireInteger(n) < 0 || n < 0) ErreurFluxRessources();
    const qint64 reste = F.GetFlux() != nullptr ? F.GetFlux()->bytesAvailable() : 0;
    if (qint64(n) * 4 > reste) ErreurFluxRessources();
    for (std::int32_t i = 0; i < n; ++i) {
        std::uint32_t ident = 0;
        if (F.LireCardinal(ident) < 0) ErreurFluxRessources();
        Ressources.push_back(NumeroDeRessourceParIdent(Genre, ident));
    }
}

} // namespace

// ---- Weeks of one relation ----

TOrdreSetDomaineRelationCoursRessource::TOrdreSetDomaineRelationCoursRessource(
    int NumeroBase, std::uint32_t Relation, const TDomaine& Domaine, std::vector<std::uint32_t> Ressources,
    std::uint8_t Options)
    : TOrdreEmploiDuTemps(NumeroBase), Relation(Relation), Domaine(Domaine),
      Ressources(std::move(Ressources)), Options(Options) {}

IResultat TOrdreSetDomaineRelationCoursRessource::Traiter() {
    // The queries the treatment asks read the current base: it is the order's for the time of it.
    TGardeBaseCourante baseCourante;
    AffecterBaseCourante(NumeroBase());
    Reponse = 0;
    CoursTouches.clear();
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    INetBaseTables* base = Base();
    if (relations == nullptr || base == nullptr || Relation == 0 ||
        !relations->RelationCoursRessourceExiste(Relation))
        return std::make_shared<TErreurArticleInexistant>();
    TGardeCompactageRessources verrou(NumeroBase(), CoursTouches);
    XiGardeCourant position(*relations->Handle());
    TGardeTransactionOrdre transaction(*base);
    try {
        TraiterRelation();
    } catch (const ETransmetteurRefus& e) {
        Reponse |= e.Raisons;
    } catch (const EResultatInterne& e) {
        return e.Resultat();
    } catch (const ExceptionZef&) {
        Reponse |= MasqueExceptionRessources;
    }
    // A refusal met half way leaves the course as it was.
    if (Reponse == 0) transaction.Valider();
    return {};
}

void TOrdreSetDomaineRelationCoursRessource::TraiterRelation() {
    TNetRelationCoursRessource& relations = *TableRelationsOrdre(NumeroBase());
    TNetCours* table = TableCoursRessources(NumeroBase());
    INetBaseTables& base = *Base();
    TAccesEmploiDuTemps& acces = Acces();
    TArticleRelationCoursRessource relation = relations.Article(Relation);
    const std::uint32_t C = relation.Cours;
    TArticleCours cours{};
    if (table == nullptr || !table->LireArticle(C, cours))
        throw EResultatInterne(std::make_shared<TErreurArticleInexistant>());
    const std::uint64_t nouveau =
        MotRessources(Domaine) == 0
            ? 0
            : MotRessources(EtendreDomaineCoursAuxPeriodes(NumeroBase(), Domaine, cours.Calendrier));
    const std::uint64_t exclus = (Options & 0x90) != 0 ? 0 : MotRessources(SemainesExcluesDuCalendrier(C));
    const std::uint64_t ancien = MotRessources(relation.DomaineRelation);
    const std::uint64_t ajout = nouveau & ~ancien;
    const std::uint64_t retrait = ancien & ~nouveau;
    const std::uint64_t potentiel = MotRessources(cours.DomainePotentiel);
    const bool professeur = relation.GenreRessource == TypeGenreRessource::Professeur;
    const bool pere = cours.Parente == TypeParenteCours::CoursPere;
    const bool fils = cours.Parente == TypeParenteCours::CoursFils;

    if (((ajout | retrait) & exclus) != 0) RefuserRessources(RaisonRessourceAucuneSemaine);
    if ((pere || fils) && nouveau != 0 && (nouveau & ~potentiel) != 0)
        RefuserRessources(RaisonRessourceHorsPotentiel);
    if ((Options & 0x80) == 0 && retrait != 0 && professeur && EstArticleEnCoEnseignement(cours) &&
        NombreRelationsDuCoursParGenreSurDomaine(C, TypeGenreRessource::Professeur, DomaineDeMot(retrait)) +
                Ressources.size() <
            3)
        RefuserRessources(RaisonRessourceCoEnseignement);
    if (professeur && fils && (Options & 0x80) == 0) {
        if (retrait != 0 && (retrait & ~potentiel) == 0 && Ressources.size() != 1)
            RefuserRessources(RaisonRessourceProfesseurFils);
        if (ajout != 0) RefuserRessources(RaisonRessourceProfesseurFils);
    }
    if (ajout != 0 && CoursPlaceRessources(*table, cours))
        if (const auto& analyse = AnalyseConflitsCours()) {
            const std::uint16_t conflits = analyse(NumeroBase(), C, DomaineDeMot(ajout), 1564);
            if ((conflits & ((1u << 2) | (1u << 3) | (1u << 4) | (1u << 9) | (1u << 10))) != 0)
                RefuserRessources(RaisonRessourceNonLibre);
        }

    // The children of a parent follow: their relations with the resource (with its parts for a class)
    // lose the weeks the parent's relation loses.
    std::vector<std::pair<TypeGenreRessource, std::uint32_t>> suiviesDansFils{
        {relation.GenreRessource, relation.Composante}};
    if (relation.GenreRessource == TypeGenreRessource::Classe)
        if (TNetPartieDeClasse* parties = TableDeSlot(HandlesPartieDeClasse, NumeroBase()))
            for (const std::uint32_t partie : parties->ListerPartiesDeClasse(relation.Composante))
                suiviesDansFils.emplace_back(TypeGenreRessource::PartieDivision, partie);
    const auto suivreDansFils = [&] {
        if (retrait == 0) return;
        for (const std::uint32_t f : CoursFilsSelonLiens(base, C)) {
            bool touche = false;
            std::vector<std::uint32_t> suivantes;
            for (const auto& [genre, ressource] : suiviesDansFils)
                for (const std::uint32_t n : RelationsDeRessourceDansCours(f, genre, ressource))
                    suivantes.push_back(n);
            for (const std::uint32_t n : suivantes) {
                const std::uint64_t semaines = MotRessources(relations.DomaineDeRelation(n));
                if ((semaines & retrait) == 0) continue;
                if (EstEchec(EcrireSemainesRelation(relations, acces, n, semaines & ~retrait)))
                    RefuserRessources(RaisonRessourceSuiviFils);
                touche = true;
            }
            if (touche) CoursTouches.insert(f);
        }
    };

    if (nouveau != 0) {
        if (pere) suivreDansFils();
        relation.DomaineRelation = DomaineDeMot(nouveau);
        if (IResultat r = ModifierRelationCoursRessourceAcces(acces, Relation, relation); EstEchec(r))
            throw EResultatInterne(r);
    } else {
        if (pere && professeur && Ressources.empty()) {
            // The children taught by this teacher on the relation's weeks go with it.
            for (const std::uint32_t f : CoursFilsSelonLiens(base, C)) {
                if (!EstRessourceDansCoursHorsExclues(TypeGenreRessource::Professeur, relation.Composante, f,
                                                      DomaineDeMot(ancien)))
                    continue;
                table->EmpilerCourant();
                const bool lu = table->Handle()->XiLire(f);
                const IResultat r = lu ? SupprimerCoursAcces(acces) : IResultat{};
                table->DepilerCourant();
                if (EstEchec(r)) RefuserRessources(RaisonRessourceSuiviFils);
            }
        } else if (pere) {
            suivreDansFils();
        }
        relations.Handle()->XiLire(Relation);
        if (IResultat r = SupprimerRelationCoursRessourceAcces(acces); EstEchec(r)) throw EResultatInterne(r);
        // A parent left with one teacher on those weeks needs no children any more.
        if (pere && professeur)
            if (const auto& enSimple = StructureCoursRessources().CoursPereEnSimple;
                enSimple &&
                NombreRelationsDuCoursParGenreSurDomaine(C, TypeGenreRessource::Professeur,
                                                         DomaineDeMot(ancien)) == 1 &&
                enSimple(NumeroBase(), C) != 0)
                RefuserRessources(RaisonRessourceSuiviFils);
        if (fils && (Options & 0x04) != 0 && (Options & 0x01) == 0) LibererRessourceDuPere(relation);
    }

    // Resources tied to the relation's resource in the course follow its weeks.
    if ((Options & 0x08) != 0 || (ajout == 0 && retrait == 0)) return;
    std::vector<std::pair<TypeGenreRessource, std::uint32_t>> liees;
    if (relation.GenreRessource == TypeGenreRessource::Groupe) {
        TGenreRessourceEtNumeroDynArray composantes;
        ListerComposantesDeGroupe(relation.Composante, NumeroBase(), composantes);
        for (const auto& c : composantes)
            liees.emplace_back(TypeGenreRessource(c.Genre), c.Numero);
    } else if (relation.GenreRessource == TypeGenreRessource::Classe ||
               relation.GenreRessource == TypeGenreRessource::PartieDivision) {
        TGenreRessourceEtNumeroDynArray groupes;
        ListerGroupesDeComposante(relation.GenreRessource, relation.Composante, groupes);
        for (const auto& g : groupes)
            liees.emplace_back(TypeGenreRessource::Groupe, g.Numero);
    }
    for (const auto& [genre, ressource] : liees)
        for (const std::uint32_t n : RelationsDeRessourceDansCours(C, genre, ressource)) {
            const std::uint64_t semaines = MotRessources(relations.DomaineDeRelation(n));
            if (EstEchec(EcrireSemainesRelation(relations, acces, n, (semaines & ~retrait) | ajout)))
                RefuserRessources(RaisonRessourceSuiviLiees);
        }
}

void TOrdreSetDomaineRelationCoursRessource::LibererRessourceDuPere(
    const TArticleRelationCoursRessource& Perdue) {
    const TypeGenreRessource genre = Perdue.GenreRessource;
    if (genre != TypeGenreRessource::Professeur && genre != TypeGenreRessource::PartieDivision &&
        genre != TypeGenreRessource::Salle)
        return;
    INetBaseTables& base = *Base();
    TNetRelationCoursRessource& relations = *TableRelationsOrdre(NumeroBase());
    const std::uint32_t pere = PereDeCoursSelonLiens(base, Perdue.Cours);
    if (pere == 0) return;
    const std::vector<std::uint32_t> duPere = RelationsDeRessourceDansCours(pere, genre, Perdue.Composante);
    if (duPere.empty()) return;
    // How many of the parent's relations its children still need: for a room, the most the children
    // whose places overlap hold at once; for a teacher or a part, one when a child still holds it,
    // directly or through a linked resource, on any week.
    TNetCours& table = *TableCoursRessources(NumeroBase());
    std::uint32_t utilisations = 0;
    if (genre == TypeGenreRessource::Salle) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> debutsEtFins;
        std::vector<std::uint32_t> nombres;
        for (const std::uint32_t f : CoursFilsSelonLiens(base, pere)) {
            const auto n = std::uint32_t(RelationsDeRessourceDansCours(f, genre, Perdue.Composante).size());
            TArticleCours a{};
            if (n == 0 || !table.LireArticle(f, a)) continue;
            debutsEtFins.emplace_back(a.Place, a.Place + std::max<std::uint32_t>(a.Duree, 1));
            nombres.push_back(n);
        }
        for (const auto& [debut, fin] : debutsEtFins) {
            std::uint32_t ensemble = 0;
            for (std::size_t j = 0; j < debutsEtFins.size(); ++j)
                if (debutsEtFins[j].first <= debut && debut < debutsEtFins[j].second) ensemble += nombres[j];
            utilisations = std::max(utilisations, ensemble);
        }
    } else {
        TOptionsRessourceDansCours options;
        options.AvecLiees = true;
        options.SansPositionner = true;
        for (const std::uint32_t f : CoursFilsSelonLiens(base, pere))
            if (EstRessourceDansCours(genre, Perdue.Composante, f, MasqueDomaine, options)) utilisations = 1;
    }
    // The parent keeps as many relations as its children use at once: the last ones go first.
    for (std::size_t i = duPere.size(); i > utilisations; --i) {
        relations.Handle()->XiLire(duPere[i - 1]);
        if (IResultat r = SupprimerRelationCoursRessourceAcces(Acces()); EstEchec(r))
            throw EResultatInterne(r);
    }
}

void TOrdreSetDomaineRelationCoursRessource::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    const TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    F.EcrireCardinal(relations != nullptr ? relations->IdentDeRelation(Relation) : 0);
    EcrireDomaine(F, Domaine);
    const TypeGenreRessource genre =
        relations != nullptr ? relations->GenreDeRelation(Relation) : TypeGenreRessource::Groupe;
    EcrireRessourcesParIdents(F, genre, Ressources);
    EcrireBloc(F, &Options, 1);
}

void TOrdreSetDomaineRelationCoursRessource::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    const TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) ErreurFluxRessources();
    Relation = relations != nullptr ? relations->NumeroRelationParIdent(ident) : 0;
    Domaine = LireDomaine(F);
    const TypeGenreRessource genre =
        relations != nullptr ? relations->GenreDeRelation(Relation) : TypeGenreRessource::Groupe;
    LireRessourcesParIdents(F, genre, Ressources);
    LireBloc(F, &Options, 1);
}

void TOrdreSetDomaineRelationCoursRessource::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireEntier(F, Reponse);
}

void TOrdreSetDomaineRelationCoursRessource::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    Reponse = LireEntier(F);
}

// ---- Resources removed and added ----

TOrdreModifierRessourcesCours::TOrdreModifierRessourcesCours(int NumeroBase, std::vector<std::uint32_t> Cours,
                                                             TypeGenreRessource Genre,
                                                             std::vector<std::uint32_t> Retires,
                                                             std::vector<std::uint32_t> Ajoutes,
                                                             const TDomaine& Domaine, std::uint8_t Options)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(std::move(Cours)), Genre(Genre), Retires(std::move(Retires)),
      Ajoutes(std::move(Ajoutes)), Domaine(Domaine), Options(Options) {}

IResultat TOrdreModifierRessourcesCours::Traiter() {
    // The queries the treatment asks read the current base: it is the order's for the time of it.
    TGardeBaseCourante baseCourante;
    AffecterBaseCourante(NumeroBase());
    Refus.clear();
    CoursTouches.clear();
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    TNetCours* table = TableCoursRessources(NumeroBase());
    INetBaseTables* base = Base();
    if (relations == nullptr || table == nullptr || base == nullptr)
        return std::make_shared<TErreurArticleInexistant>();
    TGardeCompactageRessources verrou(NumeroBase(), CoursTouches);
    XiGardeCourant positionRelations(*relations->Handle());
    XiGardeCourant positionCours(*table->Handle());
    for (const std::uint32_t c : Cours) {
        // Each course is changed whole or not at all.
        TGardeTransactionOrdre transaction(*base);
        std::uint32_t masque = 0;
        try {
            masque = TraiterCours(c);
        } catch (const ETransmetteurRefus& e) {
            masque = e.Raisons;
        } catch (const ExceptionZef&) {
            masque = MasqueExceptionRessources;
        }
        if (masque != 0)
            TEmploiDuTemps::AjouterRefusDuMasque(Refus, masque);
        else
            transaction.Valider();
    }
    return {};
}

std::uint32_t TOrdreModifierRessourcesCours::TraiterCours(std::uint32_t C) {
    TNetCours& table = *TableCoursRessources(NumeroBase());
    INetBaseTables& base = *Base();
    TArticleCours cours{};
    if (C == 0 || !table.LireArticle(C, cours)) return BitRessources(RaisonCoursAbsent);
    const bool sansExpansion = (Options & 0x08) != 0;
    const std::uint64_t exclus = (Options & 0x10) != 0 ? 0 : MotRessources(SemainesExcluesDuCalendrier(C));
    const std::uint64_t potentiel = MotRessources(cours.DomainePotentiel);
    const std::uint64_t w =
        potentiel & ~exclus &
        MotRessources(EtendreDomaineCoursAuxPeriodes(NumeroBase(), Domaine, cours.Calendrier));
    if (w == 0) return BitRessources(RaisonRessourceAucuneSemaine);
    const TDomaine W = DomaineDeMot(w);
    if ((potentiel & ~w) != 0 && (cours.Parente != TypeParenteCours::CoursSimple || cours.CoEnseignement)) {
        std::uint32_t copie = 0;
        if (EstEchec(FractionnerCoursSurSemaines(NumeroBase(), C, W, copie)))
            return MasqueExceptionRessources;
        table.LireArticle(C, cours);
    }

    // What goes: the resources removed, and for added groups the components they replace.
    std::vector<std::pair<TypeGenreRessource, std::uint32_t>> aRetirer;
    for (const std::uint32_t r : Retires)
        aRetirer.emplace_back(Genre, r);
    if (Genre == TypeGenreRessource::Groupe && Retires.empty() && !sansExpansion)
        for (const std::uint32_t g : Ajoutes) {
            TGenreRessourceEtNumeroDynArray composantes;
            ListerComposantesDeGroupe(g, NumeroBase(), composantes);
            for (const auto& comp : composantes)
                if (EstRessourceDansCoursHorsExclues(TypeGenreRessource(comp.Genre), comp.Numero, C, Domaine))
                    aRetirer.emplace_back(TypeGenreRessource(comp.Genre), comp.Numero);
        }
    if ((Genre == TypeGenreRessource::Classe || Genre == TypeGenreRessource::PartieDivision) &&
        !sansExpansion && cours.Parente == TypeParenteCours::CoursFils) {
        const std::uint32_t pere = PereDeCoursSelonLiens(base, C);
        for (const auto* liste : {&Retires, &Ajoutes})
            for (const std::uint32_t r : *liste)
                if (pere != 0 && EstRessourceDansCoursHorsExclues(Genre, r, pere, MasqueDomaine))
                    return BitRessources(RaisonRessourceClasseDuPere);
    }
    std::vector<std::uint32_t> choisies;
    for (const auto& [genre, r] : aRetirer)
        for (const std::uint32_t n : RelationsDeRessourceDansCours(C, genre, r)) {
            TNetRelationCoursRessource& relations = *TableRelationsOrdre(NumeroBase());
            if ((MotRessources(relations.DomaineDeRelation(n)) & MotRessources(Domaine)) == 0) continue;
            if (std::find(choisies.begin(), choisies.end(), n) != choisies.end()) continue;
            choisies.push_back(n);
            break;
        }
    std::sort(choisies.begin(), choisies.end());
    // A child keeps exactly one teacher: adding one while another stays is refused.
    if (Genre == TypeGenreRessource::Professeur && cours.Parente == TypeParenteCours::CoursFils &&
        !Ajoutes.empty()) {
        TCardinalDynArray profs;
        ListeRelationsDuCoursParGenreSurDomaine(C, TypeGenreRessource::Professeur, W, profs);
        for (const std::uint32_t n : profs)
            if (std::find(choisies.begin(), choisies.end(), n) == choisies.end())
                return BitRessources(RaisonRessourceProfesseurFils);
    }
    for (const std::uint32_t n : choisies) {
        TNetRelationCoursRessource& relations = *TableRelationsOrdre(NumeroBase());
        // The weeks concerned, not the weeks asked: the relation order widens what it is given to whole
        // periods, which would give a relation back the weeks of a period asked in part.
        const std::uint64_t reste = MotRessources(relations.DomaineDeRelation(n)) & ~w;
        TOrdreSetDomaineRelationCoursRessource ordre(
            NumeroBase(), n, DomaineDeMot(reste), Ajoutes,
            std::uint8_t(Options | (choisies.size() >= 2 ? 0x80 : 0)));
        const IResultat r = ordre.Executer();
        const std::uint32_t masque = EstEchec(r) ? MasqueExceptionRessources : ordre.Reponse;
        if (masque != 0) return masque;
        MarquerRessourcesModifieesDuCours(base, C, Domaine);
        CoursTouches.insert(ordre.CoursTouches.begin(), ordre.CoursTouches.end());
    }
    for (const std::uint32_t a : Ajoutes) {
        const std::uint32_t masque = AjouterRessource(C, a, choisies, W);
        if (masque != 0) return masque;
        MarquerRessourcesModifieesDuCours(base, C, Domaine);
    }
    return 0;
}

std::uint32_t TOrdreModifierRessourcesCours::AjouterRessource(std::uint32_t C, std::uint32_t A,
                                                              const std::vector<std::uint32_t>& Exclues,
                                                              const TDomaine& W) {
    try {
        TNetCours& table = *TableCoursRessources(NumeroBase());
        TNetRelationCoursRessource& relations = *TableRelationsOrdre(NumeroBase());
        INetBaseTables& base = *Base();
        TAccesEmploiDuTemps& acces = Acces();
        const bool sansExpansion = (Options & 0x08) != 0;
        TArticleCours cours{};
        if (!table.LireArticle(C, cours)) RefuserRessources(RaisonCoursAbsent);
        TGenreRessourceEtNumeroDynArray composantes;
        if (Genre == TypeGenreRessource::Groupe) {
            ListerComposantesDeGroupe(A, NumeroBase(), composantes);
            if (composantes.empty()) RefuserRessources(RaisonRessourceGroupeSansComposante);
        }
        // The weeks on which A is not in C yet.
        std::uint64_t present = 0;
        for (const std::uint32_t n : RelationsDeRessourceDansCours(C, Genre, A))
            if (std::find(Exclues.begin(), Exclues.end(), n) == Exclues.end())
                present |= MotRessources(relations.DomaineDeRelation(n));
        const std::int32_t occurrences = NombreDOccurencesDeRessource(Genre, A);
        std::uint64_t semaines = MotRessources(W) & ~present;
        if (semaines == 0 && occurrences < 2) RefuserRessources(RaisonRessourceDejaDansCours);
        if (semaines == 0) semaines = MotRessources(W);
        if (semaines != MotMasqueDomaine) semaines &= MotRessources(DomaineAnneeScolaireDeBase(base));
        if (semaines == 0) RefuserRessources(RaisonRessourceAucuneSemaine);
        const TDomaine S = DomaineDeMot(semaines);

        // Rooms groups and the blank teacher may appear several times in a course.
        bool multiple = Genre == TypeGenreRessource::Professeur && A == NumeroDeRessourceParDefaut(Genre);
        if (Genre == TypeGenreRessource::Salle)
            if (const TNetSalle* salles = TableSalle(base)) multiple = salles->SalleEstGroupe(A);
        if (!multiple) {
            TCardinalDynArray exclues(Exclues.begin(), Exclues.end());
            std::sort(exclues.begin(), exclues.end());
            // A class's parts and a part's class count; a group also counts through its components.
            TOptionsRessourceDansCours options;
            options.AvecLiees = Genre == TypeGenreRessource::Groupe && !sansExpansion;
            options.SansPositionner = true;
            options.Exclues = &exclues;
            if (EstRessourceDansCours(Genre, A, C, S, options))
                RefuserRessources(RaisonRessourceDejaDansCours);
        }
        if (Genre == TypeGenreRessource::Groupe && sansExpansion)
            for (const auto& comp : composantes) {
                const auto genre = TypeGenreRessource(comp.Genre);
                if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::PartieDivision)
                    continue;
                if ((MotRessources(DomaineDeRessourceDansCours(genre, comp.Numero, C, S)) & semaines) !=
                    semaines)
                    RefuserRessources(RaisonRessourceSuiviLiees);
            }
        // Is A free at the course's place? Asked of the course holding A for a trial, always undone.
        const bool pereSansRessourceNouvelle = cours.Parente == TypeParenteCours::CoursPere &&
                                               Genre != TypeGenreRessource::Professeur && present == 0;
        if ((cours.Parente == TypeParenteCours::CoursFils || CoursPlaceRessources(table, cours)) &&
            !pereSansRessourceNouvelle)
            if (const auto& analyse = AnalyseConflitsCours()) {
                std::uint16_t conflits = 0;
                {
                    TGardeTransactionOrdre essai(base);
                    TArticleRelationCoursRessource r{};
                    relations.InitialiserRelationCoursRessource(r);
                    r.Cours = C;
                    r.GenreRessource = Genre;
                    r.Composante = A;
                    r.DomaineRelation = S;
                    relations.Courant() = r;
                    if (EstEchec(CreerRelationCoursRessourceAcces(acces)))
                        RefuserRessources(RaisonRessourceEssaiImpossible);
                    conflits = analyse(NumeroBase(), C, S, 1620);
                }
                if (conflits == (1u << 4)) RefuserRessources(RaisonRessourceDejaDansCours);
                if ((conflits & (1u << 4)) != 0 && conflits != (1u << 4))
                    throw ETransmetteurRefus::CreateRaisons(
                        {RaisonRessourceNonLibre, RaisonRessourceDejaDansCours});
                if (conflits != 0) RefuserRessources(RaisonRessourceNonLibre);
            }

        // The relation: an existing one extended, or a new one.
        const std::uint64_t etendu =
            MotRessources(EtendreDomaineCoursAuxPeriodes(NumeroBase(), S, cours.Calendrier));
        const std::vector<std::uint32_t> existantes = RelationsDeRessourceDansCours(C, Genre, A);
        std::uint64_t semainesRelation = etendu;
        bool nouvelle = false;
        if (!existantes.empty() &&
            ((Options & 0x20) != 0 ||
             (MotRessources(relations.DomaineDeRelation(existantes[0])) & semaines) == 0)) {
            TArticleRelationCoursRessource r = relations.Article(existantes[0]);
            semainesRelation = MotRessources(r.DomaineRelation) | etendu;
            r.DomaineRelation = DomaineDeMot(semainesRelation);
            if (EstEchec(ModifierRelationCoursRessourceAcces(acces, existantes[0], r)))
                RefuserRessources(RaisonRessourceEcritureRefusee);
        } else if (!existantes.empty() && (Options & 0x40) != 0) {
            RefuserRessources(RaisonRessourceSecondeRelation);
        } else {
            TArticleRelationCoursRessource r{};
            relations.InitialiserRelationCoursRessource(r);
            r.Cours = C;
            r.GenreRessource = Genre;
            r.Composante = A;
            r.DomaineRelation = DomaineDeMot(etendu);
            relations.Courant() = r;
            if (EstEchec(CreerRelationCoursRessourceAcces(acces)))
                RefuserRessources(RaisonRessourceEcritureRefusee);
            nouvelle = true;
            // A group, class or part with a calendar of its own brings it to the course.
            if (Genre == TypeGenreRessource::Groupe || Genre == TypeGenreRessource::Classe ||
                Genre == TypeGenreRessource::PartieDivision) {
                const std::uint32_t calendrier = CalendrierDeRessource(Genre, A);
                if (calendrier != cours.Calendrier) {
                    TOrdreCalendrierCours changement(NumeroBase(), {C}, calendrier);
                    if (EstEchec(changement.Executer())) RefuserRessources(RaisonRessourceEcritureRefusee);
                }
            }
        }
        const TDomaine semainesSuite = DomaineDeMot(semainesRelation);

        // A new teacher of a parent teaches in a child of its own.
        if (nouvelle && Genre == TypeGenreRessource::Professeur &&
            cours.Parente == TypeParenteCours::CoursPere && Retires.empty())
            if (const auto& creerFils = StructureCoursRessources().CreerCoursFils) {
                const std::uint32_t enfant = creerFils(NumeroBase(), C, cours.Periode);
                if (enfant == 0) RefuserRessources(RaisonRessourceSecondeRelation);
                TOrdreModifierRessourcesCours suite(NumeroBase(), {enfant}, Genre, {}, {A}, semainesSuite,
                                                    Options);
                if (EstEchec(suite.Executer()) || !suite.Refus.empty())
                    RefuserRessources(RaisonRessourceSecondeRelation);
            }

        // A group brings its classes, then its class parts.
        if (Genre == TypeGenreRessource::Groupe && !sansExpansion)
            for (const auto genre : {TypeGenreRessource::Classe, TypeGenreRessource::PartieDivision}) {
                std::vector<std::uint32_t> liste;
                for (const auto& comp : composantes)
                    if (TypeGenreRessource(comp.Genre) == genre) liste.push_back(comp.Numero);
                if (liste.empty()) continue;
                TOrdreModifierRessourcesCours suite(NumeroBase(), {C}, genre, {}, liste, semainesSuite,
                                                    std::uint8_t(Options | 0x08));
                if (EstEchec(suite.Executer())) RefuserRessources(RaisonRessourceSuiviLiees);
            }
        // A child's resource must be in its parent on those weeks: the parent gets it when it lacks it.
        if (cours.Parente == TypeParenteCours::CoursFils && Genre != TypeGenreRessource::Groupe &&
            (Options & 0x01) == 0) {
            const std::uint32_t pere = PereDeCoursSelonLiens(base, C);
            if (pere != 0) {
                const std::uint64_t dansPere = MotRessources(DomaineDeRessourceDansCours(Genre, A, pere, S));
                if (dansPere != 0 && (semaines & ~dansPere) != 0)
                    RefuserRessources(RaisonRessourceDejaDansCours);
                if (dansPere == 0 && !multiple) {
                    TArticleRelationCoursRessource r{};
                    relations.InitialiserRelationCoursRessource(r);
                    r.Cours = pere;
                    r.GenreRessource = Genre;
                    r.Composante = A;
                    r.DomaineRelation = semainesSuite;
                    relations.Courant() = r;
                    if (EstEchec(CreerRelationCoursRessourceAcces(acces)))
                        RefuserRessources(RaisonRessourceEcritureRefusee);
                }
            }
        }
        // A parent whose resources were replaced hands the new one to its children.
        if (cours.Parente == TypeParenteCours::CoursPere && !Retires.empty()) {
            std::vector<std::uint32_t> fils;
            for (const std::uint32_t f : CoursFilsSelonLiens(base, C))
                if (!CoursTouches.contains(f)) fils.push_back(f);
            if (!fils.empty()) {
                TOrdreModifierRessourcesCours suite(NumeroBase(), fils, Genre, {}, {A}, semainesSuite,
                                                    std::uint8_t(Options | 0x01));
                if (EstEchec(suite.Executer())) RefuserRessources(RaisonRessourceSuiviFils);
            }
        }
        return 0;
    } catch (const ETransmetteurRefus& e) {
        return e.Raisons;
    } catch (const ExceptionZef&) {
        return MasqueExceptionRessources;
    }
}

void TOrdreModifierRessourcesCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireCours(F, Cours);
    F.EcrireInteger(std::int32_t(Genre));
    EcrireRessourcesParIdents(F, Genre, Retires);
    EcrireRessourcesParIdents(F, Genre, Ajoutes);
    EcrireDomaine(F, Domaine);
    EcrireBloc(F, &Options, 1);
}

void TOrdreModifierRessourcesCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireCours(F, Cours);
    std::int32_t genre = 0;
    if (F.LireInteger(genre) < 0 || genre < 0 || genre > 4) ErreurFluxRessources();
    Genre = TypeGenreRessource(genre);
    LireRessourcesParIdents(F, Genre, Retires);
    LireRessourcesParIdents(F, Genre, Ajoutes);
    Domaine = LireDomaine(F);
    LireBloc(F, &Options, 1);
}

void TOrdreModifierRessourcesCours::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireRefusMultiple(F, Refus);
}

void TOrdreModifierRessourcesCours::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    LireRefusMultiple(F, Refus);
}

// ---- A teacher's subject in a course ----

TOrdreModifierMatiereProfDansCours::TOrdreModifierMatiereProfDansCours(int NumeroBase, std::uint32_t Cours,
                                                                       std::uint32_t Professeur,
                                                                       std::uint32_t Matiere)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(Cours), Professeur(Professeur), Matiere(Matiere) {}

IResultat TOrdreModifierMatiereProfDansCours::Traiter() {
    // The queries the treatment asks read the current base: it is the order's for the time of it.
    TGardeBaseCourante baseCourante;
    AffecterBaseCourante(NumeroBase());
    Reponse = 0;
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    TNetCours* table = TableCoursRessources(NumeroBase());
    INetBaseTables* base = Base();
    if (relations == nullptr || table == nullptr || base == nullptr || !table->CoursExiste(Cours) ||
        !ArticleVivant(*base, QStringLiteral("PROFESSEUR"), Professeur) ||
        !ArticleVivant(*base, QStringLiteral("MATIERE"), Matiere))
        return std::make_shared<TErreurArticleInexistant>();
    XiGardeCourant position(*relations->Handle());
    if (!relations->ChercherRelationCoursRessource(Cours, TypeGenreRessource::Professeur, Professeur)) {
        Reponse = MasqueProfesseurHorsCours;
        return {};
    }
    if (relations->Courant().Matiere == Matiere) return {};
    relations->Courant().Matiere = Matiere;
    return ModifierRelationCoursRessourceCouranteAcces(Acces());
}

void TOrdreModifierMatiereProfDansCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireCardinal(IdentDeCoursOrdre(Cours));
    F.EcrireCardinal(IdentDansTableOrdre(Base(), "PROFESSEUR", Professeur));
    F.EcrireCardinal(IdentDansTableOrdre(Base(), "MATIERE", Matiere));
}

void TOrdreModifierMatiereProfDansCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    std::uint32_t idents[3] = {0, 0, 0};
    for (std::uint32_t& i : idents)
        if (F.LireCardinal(i) < 0) ErreurFluxRessources();
    Cours = NumeroDeCoursOrdre(idents[0]);
    Professeur = NumeroDansTableOrdre(Base(), "PROFESSEUR", idents[1]);
    Matiere = NumeroDansTableOrdre(Base(), "MATIERE", idents[2]);
}

void TOrdreModifierMatiereProfDansCours::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireEntier(F, Reponse);
}

void TOrdreModifierMatiereProfDansCours::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    Reponse = LireEntier(F);
}

// ---- Through the timetable object ----

void ModifierRessourcesCours(TEmploiDuTemps& Edt, const std::vector<std::uint32_t>& Cours,
                             TypeGenreRessource Genre, const std::vector<std::uint32_t>& Retires,
                             const std::vector<std::uint32_t>& Ajoutes, const TDomaine& Domaine,
                             std::uint8_t Options, TypeRefusMultiple& Refus) {
    TOrdreModifierRessourcesCours ordre(Edt.NumeroBase(), Cours, Genre, Retires, Ajoutes, Domaine, Options);
    Refus = ExecuterOrdreCoursParEmploiDuTemps(Edt, ordre, Cours) ? ordre.Refus : RefusEchecOrdre();
}

std::uint32_t SetDomaineRelationCoursRessource(TEmploiDuTemps& Edt, std::uint32_t Relation,
                                               const TDomaine& Domaine,
                                               const std::vector<std::uint32_t>& Ressources,
                                               std::uint8_t Options) {
    const TNetRelationCoursRessource* relations = TableRelationsOrdre(Edt.NumeroBase());
    const std::uint32_t cours = relations != nullptr ? relations->CoursDeRelation(Relation) : 0;
    TOrdreSetDomaineRelationCoursRessource ordre(Edt.NumeroBase(), Relation, Domaine, Ressources, Options);
    const std::vector<std::uint32_t> annonces =
        cours != 0 ? std::vector<std::uint32_t>{cours} : std::vector<std::uint32_t>{};
    return ExecuterOrdreCoursParEmploiDuTemps(Edt, ordre, annonces) ? ordre.Reponse
                                                                    : MasqueExceptionRessources;
}
