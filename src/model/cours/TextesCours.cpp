#include "model/cours/TextesCours.h"

#include "core/Dictionnaire.h"
#include "core/ObjetInterfacable.h"
#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/Publisher.h"
#include "model/calendrier/WinAlternance.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RessourcesAMettreAJour.h"
#include "model/cours/WinLibelleCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/WinProfesseur.h"
#include "model/semaines/SemainesPlaces.h"

#include <map>
#include <memory>

namespace {

// Names end in TC: unity batches.

QString NomDansListeTC(std::size_t valeur, std::initializer_list<const char*> noms, const char* horsLimites) {
    if (valeur < noms.size()) return QString::fromUtf8(*(noms.begin() + valeur));
    return QString::fromLatin1(horsLimites);
}

std::map<QString, TTraceurReferenceCours>& TraceursReferencesTC() {
    static std::map<QString, TTraceurReferenceCours> traceurs;
    return traceurs;
}

struct TCoursDeployesTC {
    std::set<std::uint32_t> Idents;
    bool Defaut = false;
};
TCoursDeployesTC& CoursDeployesTC() {
    static TCoursDeployesTC deployes;
    return deployes;
}

// The table's current record cursor kept while a routine moves it.
class TGardeCurseurTC {
public:
    explicit TGardeCurseurTC(TNetXi* table) : xi_(table != nullptr ? table->Handle() : nullptr) {
        if (xi_ != nullptr) xi_->XiEmpilerCourant();
    }
    ~TGardeCurseurTC() {
        if (xi_ != nullptr) xi_->XiDepilerCourant();
    }
    TGardeCurseurTC(const TGardeCurseurTC&) = delete;
    TGardeCurseurTC& operator=(const TGardeCurseurTC&) = delete;

private:
    TXi* xi_;
};

bool TableOuverteTC(const TNetCours* t) {
    return t != nullptr && t->Handle() != nullptr;
}

// Every course record of the table, read as a copy, in record order.
template <class F> void PourChaqueCoursTC(TNetCours& t, F&& action) {
    for (const std::uint32_t n : t.Handle()->XiListerNumeros(0)) {
        TArticleCours a{};
        if (t.LireArticle(n, a)) action(n, a);
    }
}

bool SemainesDifferentesTC(const TDomaine& a, const TDomaine& b) {
    for (int s = 1; s <= 52; ++s)
        if (TDomaine::Contient(s, a) != TDomaine::Contient(s, b)) return true;
    return false;
}

} // namespace

// ---- Display texts ----

QString TexteBooleenCours(bool Valeur) {
    return TexteBooleenTraduit(Valeur);
}

QString TexteStatutCours(std::uint8_t Statut) {
    static const char* const cles[] = {"WinCoursEnseignementNormal", "WinCoursConseilDeClasse",
                                       "WinCoursEnseignementRemplacement", "WinCoursEnseignementAnnule",
                                       "WinCoursEnseignementPermanence"};
    if (Statut >= std::size(cles)) return QStringLiteral("??");
    return Traduire(QString::fromLatin1(cles[Statut]));
}

QString TexteEtatCours(std::uint8_t Etat) {
    return NomDansListeTC(Etat, {"EnEchec", "Imposé", "Posé", "NonPlacé"}, "?");
}

QString TexteParenteCours(std::uint8_t Parente) {
    return NomDansListeTC(Parente, {"CoursSimple", "CoursPère", "CoursFils"}, "?");
}

QString TextePeriodeCours(std::uint8_t Periode) {
    return NomDansListeTC(Periode, {"SemaineA", "SemaineB", "SemaineAB", "SemaineQ"}, "?");
}

QString TexteRaisonEchecCours(std::uint8_t Raison) {
    return NomDansListeTC(Raison,
                          {"Indéterminé", "DomaineCloturé", "PasDePlace", "PlageTropPetite", "TropCoursMM",
                           "TropDuréeCoursMM", "PlageAvecInterclasse", "PasDePlaceAvecPlagesLibres",
                           "PlageAvecDP", "AucuneSolution", "QuinzaineCoursFilsIncompatibleDomaine"},
                          "?");
}

QString TexteModeRepartitionCours(std::uint8_t Mode) {
    return NomDansListeTC(
        Mode & 0x7F,
        {"Aucun", "Simple", "Alterné", "SimpleQ", "AlternéQ", "Personnalisé", "QUnProf", "AUnProf"}, "?");
}

QString TexteModaliteDElectionCours(std::uint8_t Modalite) {
    return NomDansListeTC(Modalite & 0x7F,
                          {"SansModalite", "Sans", "Obligatoire", "Facultative", "Normale", "Extra"}, "?");
}

QString TexteChoixSemaineCours(std::uint8_t Choix) {
    if (Choix == 0) return {};
    if (Choix == 1) return QStringLiteral("S1");
    if (Choix == 2) return QStringLiteral("S2");
    return QStringLiteral("H");
}

QString TexteImpressionMonoBlocCours(std::uint8_t Impression) {
    if ((Impression & 1) == 0) return Traduire(QStringLiteral("WinConst/Faux"));
    QString texte = Traduire(QStringLiteral("WinConst/Vrai"));
    if (Impression & 2) texte += QLatin1Char(' ') + Traduire(QStringLiteral("WinConstGroupes"));
    if (Impression & 4) texte += QLatin1Char(' ') + Traduire(QStringLiteral("WinConstParties"));
    return texte;
}

QString TexteTypeImpressionSeancesCours(std::uint8_t Type) {
    switch (Type) {
    case 1:
        return Traduire(QStringLiteral("WinCoursClasses"));
    case 2:
        return Traduire(QStringLiteral("WinCoursParties"));
    case 3:
        return Traduire(QStringLiteral("WinCoursGroupes"));
    default:
        return {};
    }
}

QString TexteDomaineCoursTexte(const TDomaine& Domaine) {
    return TDomaine::EnTexte(Domaine);
}

QString TexteLibelleCoursCourant(TNetCours& Table) {
    if (!TableOuverteTC(&Table)) return {};
    TNetLibelleCours* libelles = TableLibelleCours(Table.Base());
    TArticleLibelleCours l{};
    if (libelles == nullptr || libelles->Handle() == nullptr ||
        !libelles->LireArticle(Table.Courant().LibelleCours, l))
        return {};
    return l.Libelle;
}

QString TexteTypeImpressionSeancesCoursCourant(TNetCours& Table) {
    if (!TableOuverteTC(&Table)) return {};
    // A child prints as its parent does.
    return TexteTypeImpressionSeancesCours(TCours::TypeImpressionSeances(Table.Courant()));
}

TLecteurPresidentConseil& LecteurPresidentConseil() {
    static TLecteurPresidentConseil lecteur;
    return lecteur;
}

QString TextePresidentConseilCoursCourant(TNetCours& Table, bool AvecCivilite) {
    if (!TableOuverteTC(&Table) || !LecteurPresidentConseil()) return {};
    TNomPresidentConseil nom;
    if (!LecteurPresidentConseil()(Table.Base(), Table.Courant().PresidentConseil, nom)) return {};
    if (!AvecCivilite) return nom.Nom;
    QString texte = nom.Civilite + QLatin1Char(' ') + nom.Nom;
    qsizetype debut = 0;
    while (debut < texte.size() && texte.at(debut) == QLatin1Char(' '))
        ++debut;
    return texte.mid(debut);
}

QString TexteModeRepartitionReelDeCours(std::uint32_t Numero) {
    TArticleCours a{};
    if (!TCours::LireArticle(Numero, a)) return {};
    return TexteModeRepartitionCours(a.ModeRepartitionReel);
}

// ---- Trace ----

void EnregistrerTraceurReferenceCours(const QString& Table, TTraceurReferenceCours Traceur) {
    TraceursReferencesTC()[Table] = std::move(Traceur);
}

QString TracerCours(TNetCours& Table, TypeChampsTraceCours Champs, const QString& Suite, int Retrait,
                    bool Detaille, bool AvecIdents) {
    QString texte = QStringLiteral("Cours").rightJustified(std::max(Retrait, 0), QLatin1Char(' '));
    if (Champs == 0 || !TableOuverteTC(&Table)) {
        if (!Suite.isEmpty()) texte += QLatin1Char(' ') + Suite;
        return texte;
    }
    const TArticleCours a = Table.Courant();
    const std::uint32_t numero = Table.Handle()->XiNumeroCourant();
    INetBaseTables& base = Table.Base();
    // A reference prints its record number, or the referenced record's Ident.
    const auto reference = [&](const char* table, std::uint32_t n) -> QString {
        if (!AvecIdents || n == 0) return QString::number(n);
        TNetXi* t = base.TableXi(QString::fromLatin1(table));
        std::uint32_t ident = 0;
        if (t != nullptr && t->Handle() != nullptr) t->IdentDeNumero(n, ident);
        return QString::number(ident);
    };
    const auto booleen = [](bool b) { return TexteBooleenCours(b); };
    texte += QStringLiteral(" :");
    for (int champ = 0; champ <= 41; ++champ) {
        if ((Champs & ChampTraceCours(champ)) == 0) continue;
        QString item;
        switch (champ) {
        case 0:
            item = QStringLiteral("N°%1;").arg(numero);
            break;
        case 1:
            item = QStringLiteral("Ident = %1;").arg(a.Ident);
            break;
        case 2:
            item = QStringLiteral("StatutCours = %1;").arg(TexteStatutCours(std::uint8_t(a.StatutCours)));
            break;
        case 3:
            item = QStringLiteral("DansDomaine = %1;").arg(booleen(a.DansDomaine));
            break;
        case 4:
            item = QStringLiteral("ChoixSemaine = %1;").arg(TexteChoixSemaineCours(a.ChoixSemaine));
            break;
        case 5:
            item = QStringLiteral("DomaineCours = %1;").arg(TexteDomaineCoursTexte(a.DomaineCours));
            break;
        case 6:
            item = QStringLiteral("DomainePotentiel = %1;").arg(TexteDomaineCoursTexte(a.DomainePotentiel));
            break;
        case 7:
            item = QStringLiteral("ValeurTri1 = %1;").arg(a.ValeurTri1);
            break;
        case 8:
            item = QStringLiteral("ValeurTri2 = %1;").arg(a.ValeurTri2);
            break;
        case 9:
            item = QStringLiteral("Place = %1;").arg(a.Place);
            break;
        case 10:
            item = QStringLiteral("Duree = %1;").arg(a.Duree);
            break;
        case 11:
            item = QStringLiteral("LibelleCours = %1;").arg(reference("LIBELLECOURS", a.LibelleCours));
            break;
        case 12:
            item = QStringLiteral("EstExtrait = %1;").arg(booleen(a.EstExtrait));
            break;
        case 13:
            item = QStringLiteral("Etat = %1;").arg(TexteEtatCours(std::uint8_t(a.Etat)));
            break;
        case 16:
            item = QStringLiteral("Periode = %1;").arg(TextePeriodeCours(std::uint8_t(a.Periode)));
            break;
        case 18:
            item = QStringLiteral("RaisonEchec = %1;").arg(TexteRaisonEchecCours(a.RaisonEchec));
            break;
        case 19:
            item = QStringLiteral("ModeRepartition = %1;").arg(TexteModeRepartitionCours(a.ModeRepartition));
            break;
        case 20:
            item = QStringLiteral("ModeRepartitionReel = %1;")
                       .arg(TexteModeRepartitionCours(a.ModeRepartitionReel));
            break;
        case 21:
            item = QStringLiteral("Parente = %1;").arg(TexteParenteCours(std::uint8_t(a.Parente)));
            break;
        case 22:
            item = QStringLiteral("CoursPere = %1;").arg(reference("COURS", a.CoursPere));
            break;
        case 23:
            item = QStringLiteral("IdentifiantCours = %1;").arg(a.IdentifiantCours);
            break;
        case 24:
            item = QStringLiteral("ModaliteDElection = %1;")
                       .arg(TexteModaliteDElectionCours(a.ModaliteDElection));
            break;
        case 25:
            item = QStringLiteral("AvecInterClasse = %1;").arg(booleen(a.AvecInterClasse));
            break;
        case 27:
            item = QStringLiteral("DerniereModif = %1;").arg(TexteDateCourte(a.DerniereModif));
            break;
        case 28:
            item = QStringLiteral("Fractionnable = %1;").arg(booleen(a.Fractionnable));
            break;
        case 29:
            item = QStringLiteral("Matiere = %1;").arg(reference("MATIERE", a.Matiere));
            break;
        case 30:
            item = QStringLiteral("Site = %1;").arg(reference("SITE", a.Site));
            break;
        case 31:
            item = QStringLiteral("Ponderation = %1;").arg(reference("PONDERATION", a.Ponderation));
            break;
        case 32:
            item = QStringLiteral("Alternance = %1;").arg(reference("ALTERNANCE", a.Alternance));
            break;
        case 33:
            item = QStringLiteral("Modalite = %1;").arg(reference("MODALITE", a.Modalite));
            break;
        case 34:
            item = QStringLiteral("Calendrier = %1;").arg(reference("CALENDRIER", a.Calendrier));
            break;
        case 35:
            item = QStringLiteral("AlternanceAutomatique = %1;").arg(booleen(a.AlternanceAutomatique));
            break;
        case 36:
            item = QStringLiteral("CoursFilsVolatiles = %1;").arg(booleen(a.CoursFilsVolatiles));
            break;
        case 37:
            item = QStringLiteral("PresidentConseil = %1;")
                       .arg(reference("PRESIDENTCONSEIL", a.PresidentConseil));
            break;
        case 38:
            item = QStringLiteral("CoEnseignement = %1;").arg(booleen(a.CoEnseignement));
            break;
        case 39:
            item = QStringLiteral("PersonnaliseForce = %1;").arg(booleen(a.PersonnaliseForce));
            break;
        case 40:
            item = QStringLiteral("Impression MonoBloc = %1;")
                       .arg(TexteImpressionMonoBlocCours(a.ImpressionMonoBloc));
            break;
        case 41:
            item = QStringLiteral("Type d'impression des séances des professeurs = %1;")
                       .arg(TexteTypeImpressionSeancesCoursCourant(Table));
            break;
        default:
            continue; // 14, 15, 17, 26: nothing
        }
        texte += QLatin1Char(' ') + item;
    }
    if (!Suite.isEmpty()) texte += QLatin1Char(' ') + Suite;
    if (!Detaille) return texte;

    struct TReferenceTC {
        int Champ;
        const char* Table;
        std::uint32_t Numero;
        bool MemeA0;
    };
    const TReferenceTC references[] = {
        {11, "LIBELLECOURS", a.LibelleCours, false},
        {22, "COURS", a.CoursPere, false},
        {29, "MATIERE", a.Matiere, true},
        {30, "SITE", a.Site, false},
        {31, "PONDERATION", a.Ponderation, true},
        {32, "ALTERNANCE", a.Alternance, true},
        {33, "MODALITE", a.Modalite, true},
        {34, "CALENDRIER", a.Calendrier, false},
        {37, "PRESIDENTCONSEIL", a.PresidentConseil, false},
    };
    for (const TReferenceTC& r : references) {
        if ((Champs & ChampTraceCours(r.Champ)) == 0 || (r.Numero == 0 && !r.MemeA0)) continue;
        QString ligne;
        if (r.Champ == 22) {
            ligne = TracerCoursDeNumero(Table, r.Numero, ChampTraceCours(0), QString(), Retrait + 2, Detaille,
                                        AvecIdents);
        } else {
            const auto it = TraceursReferencesTC().find(QString::fromLatin1(r.Table));
            if (it == TraceursReferencesTC().end() || !it->second) continue;
            ligne = it->second(base, r.Numero, Retrait + 2, AvecIdents);
        }
        texte += QStringLiteral("\r\n") + ligne;
    }
    return texte;
}

QString TracerCoursDeNumero(TNetCours& Table, std::uint32_t Numero, TypeChampsTraceCours Champs,
                            const QString& Suite, int Retrait, bool Detaille, bool AvecIdents) {
    if (TableOuverteTC(&Table) && Table.Handle()->XiExiste(Numero)) {
        TGardeCurseurTC garde(&Table);
        Table.Handle()->XiLire(Numero);
        return TracerCours(Table, Champs, Suite, Retrait, Detaille, AvecIdents);
    }
    QString texte =
        QString(std::max(Retrait, 0), QLatin1Char(' ')) + QStringLiteral("Cours N°%1 inconnu").arg(Numero);
    if (!Suite.isEmpty()) texte += QLatin1Char(' ') + Suite;
    return texte;
}

QString TracerCoursDeNumero(std::uint32_t Numero, TypeChampsTraceCours Champs, const QString& Suite,
                            int Retrait, bool Detaille, bool AvecIdents) {
    if (TNetCours* t = CoursBaseCourante())
        return TracerCoursDeNumero(*t, Numero, Champs, Suite, Retrait, Detaille, AvecIdents);
    QString texte =
        QString(std::max(Retrait, 0), QLatin1Char(' ')) + QStringLiteral("Cours N°%1 inconnu").arg(Numero);
    if (!Suite.isEmpty()) texte += QLatin1Char(' ') + Suite;
    return texte;
}

// ---- Changes ----

TypeChampsCours ChampsModifiesCours(const TArticleCours& Nouveau, const TArticleCours& Ancien) {
    TypeChampsCours c = 0;
    const auto si = [&c](bool different, int champ) {
        if (different) c |= ChampCours(champ);
    };
    const TArticleCours& n = Nouveau;
    const TArticleCours& a = Ancien;
    si(n.Ident != a.Ident, ChampCoursIdent);
    si(n.StatutCours != a.StatutCours, ChampCoursStatutCours);
    si(n.ChoixSemaine != a.ChoixSemaine, ChampCoursChoixSemaine);
    si(SemainesDifferentesTC(n.DomaineCours, a.DomaineCours), ChampCoursDomaineCours);
    si(SemainesDifferentesTC(n.DomainePotentiel, a.DomainePotentiel), ChampCoursDomainePotentiel);
    si(n.Place != a.Place, ChampCoursPlace);
    si(n.Duree != a.Duree, ChampCoursDuree);
    si(n.LibelleCours != a.LibelleCours, ChampCoursLibelleCours);
    si(n.Etat != a.Etat, ChampCoursEtat);
    si(n.Periode != a.Periode, ChampCoursPeriode);
    si(n.RaisonEchec != a.RaisonEchec, ChampCoursRaisonEchec);
    si(n.ModeRepartition != a.ModeRepartition, ChampCoursModeRepartition);
    si(n.ModeRepartitionReel != a.ModeRepartitionReel, ChampCoursModeRepartitionReel);
    si(n.Parente != a.Parente, ChampCoursParente);
    si(n.IdentifiantCours != a.IdentifiantCours, ChampCoursIdentifiantCours);
    si(n.ModaliteDElection != a.ModaliteDElection, ChampCoursModaliteDElection);
    si(n.AvecInterClasse != a.AvecInterClasse, ChampCoursAvecInterClasse);
    si(n.InfosCours != a.InfosCours, ChampCoursInfosCours);
    si(n.DerniereModif != a.DerniereModif, ChampCoursDerniereModif);
    si(n.Fractionnable != a.Fractionnable, ChampCoursFractionnable);
    si(n.Matiere != a.Matiere, ChampCoursMatiere);
    si(n.Site != a.Site, ChampCoursSite);
    si(n.Ponderation != a.Ponderation, ChampCoursPonderation);
    si(n.Alternance != a.Alternance, ChampCoursAlternance);
    si(n.Modalite != a.Modalite, ChampCoursModalite);
    si(n.Calendrier != a.Calendrier, ChampCoursCalendrier);
    si(n.CoursFilsVolatiles != a.CoursFilsVolatiles, ChampCoursCoursFilsVolatiles);
    si(n.PresidentConseil != a.PresidentConseil, ChampCoursPresidentConseil);
    si(n.StatusExportTaliSen != a.StatusExportTaliSen, ChampCoursStatusExportTaliSen);
    si(n.CoEnseignement != a.CoEnseignement, ChampCoursCoEnseignement);
    si(n.PersonnaliseForce != a.PersonnaliseForce, ChampCoursPersonnaliseForce);
    si(n.ImpressionMonoBloc != a.ImpressionMonoBloc, ChampCoursImpressionMonoBloc);
    si(n.TypeImpressionSeancesProfesseurs != a.TypeImpressionSeancesProfesseurs,
       ChampCoursTypeImpressionSeancesProfesseurs);
    return c;
}

TMarqueurCoursARecalculer& MarquerCoursARecalculer() {
    static TMarqueurCoursARecalculer marqueur;
    return marqueur;
}

void MarquerRessourcesDuCours(INetBaseTables& Base, std::uint32_t Cours, const TDomaine& Semaines) {
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(Base);
    if (relations == nullptr || relations->Handle() == nullptr) return;
    const quint64 semaines = MotDomaine(Semaines) & MotMasqueDomaine;
    relations->ParcourirRelationsDeCours(Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if ((MotDomaine(r.DomaineRelation) & semaines) != 0)
            AjouterRessourceAMettreAJour(r.GenreRessource, r.Composante);
        return false;
    });
}

namespace {

// The subscriber of one base's course table.
class TSuiviCoursTC {
public:
    explicit TSuiviCoursTC(TNetBase& base) : base_(base) {}

    void SurEvenementCours(TPublisher&, const TCheminEvenement& chemin, void* donnees) {
        std::int32_t numero = 0;
        const auto evenement = TEvenementArticle(TPublisherStd::DecoderChemin(chemin, numero));
        TNetCours* table = TableCours(base_);
        if (!TableOuverteTC(table) || numero <= 0) return;
        const auto n = std::uint32_t(numero);
        TArticleCours stocke{};
        const bool existe = table->LireArticle(n, stocke);
        const auto normal = [](const TArticleCours& a) {
            return a.StatutCours == TypeStatutCours::EnseignementNormal;
        };
        const auto marquerCours = [&](const TArticleCours& a) {
            if (!MarquerCoursARecalculer()) return;
            const std::uint32_t cours =
                a.Parente == TypeParenteCours::CoursFils && a.CoursPere != 0 ? a.CoursPere : n;
            MarquerCoursARecalculer()(base_.NumeroSlot(), cours);
        };
        switch (evenement) {
        case TEvenementArticle::ApresCreation:
            if (existe && normal(stocke)) {
                MarquerRessourcesDuCours(base_, n, stocke.DomainePotentiel);
                marquerCours(stocke);
            }
            break;
        case TEvenementArticle::AvantModification: {
            if (!existe || donnees == nullptr) return;
            const TArticleCours& nouveau = *static_cast<const TArticleCours*>(donnees);
            if (!normal(nouveau) && !normal(stocke)) return;
            const TypeChampsCours champs = ChampsModifiesCours(stocke, nouveau);
            if (champs & (ChampCours(ChampCoursDomainePotentiel) | ChampCours(ChampCoursDuree) |
                          ChampCours(ChampCoursPeriode) | ChampCours(ChampCoursAlternance))) {
                // The resources of both versions' weeks: those the course leaves and those it reaches.
                TDomaine semaines =
                    DomaineDeMot(MotDomaine(stocke.DomainePotentiel) | MotDomaine(nouveau.DomainePotentiel));
                MarquerRessourcesDuCours(base_, n, semaines);
            }
            if (normal(nouveau)) marquerCours(nouveau);
            break;
        }
        case TEvenementArticle::AvantSuppression:
            if (existe && normal(stocke)) MarquerRessourcesDuCours(base_, n, stocke.DomainePotentiel);
            break;
        default:
            break;
        }
    }

private:
    TNetBase& base_;
};

std::map<const TNetBase*, std::unique_ptr<TSuiviCoursTC>>& SuivisCoursTC() {
    static std::map<const TNetBase*, std::unique_ptr<TSuiviCoursTC>> suivis;
    return suivis;
}

void AbonnerSuiviCoursTC(TNetBase& base) {
    TPublisherStd* publisher = base.PublisherTables();
    TNetCours* table = TableCours(base);
    if (publisher == nullptr || table == nullptr) return;
    // A base object keeps its subscriber over its reloads (its publisher dies with it).
    std::unique_ptr<TSuiviCoursTC>& suivi = SuivisCoursTC()[&base];
    if (!suivi) suivi = std::make_unique<TSuiviCoursTC>(base);
    publisher->Abonner(publisher->CheminTable(table),
                       TRappelPublication::De<&TSuiviCoursTC::SurEvenementCours>(suivi.get()));
}

} // namespace

void EnregistrerSuiviModificationsCours() {
    static bool enregistre = false;
    if (enregistre) return;
    enregistre = true;
    TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
        AbonnerSuiviCoursTC(base);
        return {};
    });
}

IResultat SupprimerSubstitutsEtAnnulations(std::uint32_t Numero) {
    const int slot = NumeroBaseCourante();
    const std::vector<std::uint32_t> substituts = ListerSubstitutsDeCours(Numero, MasqueDomaine);
    if (!substituts.empty()) {
        TypeRefusMultiple refus;
        // Locked substitutes go too, taken off the grid first.
        TEmploiDuTemps::DeBase(slot).SupprimerCours(substituts, 3, refus);
        if (const std::uint32_t masque = TEmploiDuTemps::MasqueDesRefus(refus); masque != 0)
            return std::make_shared<TErreurSuppression>(
                GenreAccesCours,
                std::make_shared<TErreur>(QStringLiteral("Suppression des cours substituts du cours "
                                                         "%1 refusée (refus %2)")
                                              .arg(Numero)
                                              .arg(masque)));
    }
    std::vector<std::uint32_t> annulations = ListeAnnulationsDuCours(Numero);
    TListeCours fils;
    TCours::ListeCoursFils(Numero, fils);
    for (const std::uint32_t f : fils)
        for (const std::uint32_t a : ListeAnnulationsDuCours(f))
            annulations.push_back(a);
    return RetirerSemainesAnnulations(slot, annulations, MasqueDomaine);
}

// ---- Identifiers ----

IResultat RenumeroterIdentsCours(TNetCours& Table) {
    if (!TableOuverteTC(&Table)) return {};
    XiGardeCourant garde(*Table.Handle());
    // First 0 .. n-1, then each + 1 from the last: the Ident index never holds two equal Idents while it
    // is rewritten. The writes go to the records directly (an ordinary write keeps the Ident).
    const std::vector<std::uint32_t> numeros = Table.Handle()->XiListerNumeros(1);
    Table.Base().NoterTableModifiee(Table);
    std::uint32_t compteur = 0;
    for (const std::uint32_t n : numeros) {
        TArticleCours a{};
        if (!Table.LireArticle(n, a)) continue;
        a.Ident = compteur;
        if (Table.Handle()->XiModifierNumero(n, &a)) ++compteur;
    }
    for (auto i = numeros.rbegin(); i != numeros.rend(); ++i) {
        TArticleCours a{};
        if (!Table.LireArticle(*i, a)) continue;
        ++a.Ident;
        Table.Handle()->XiModifierNumero(*i, &a);
    }
    // The counter holds the last Ident given: the next one is n + 1.
    TInfoNetXi infos;
    Table.SauverInfos(infos);
    infos.CompteurIdent = compteur;
    Table.RestaurerInfos(infos);
    if (!numeros.empty()) Table.Base().SignalerModification();
    return {};
}

IResultat RemettreIdentifiantCoursAZero() {
    TNetCours* t = CoursBaseCourante();
    if (!TableOuverteTC(t)) return {};
    TArticleCours a = t->Courant();
    a.IdentifiantCours = 0;
    return ModifierCoursAcces(AccesEmploiDuTempsDeBase(NumeroBaseCourante()), t->Handle()->XiNumeroCourant(),
                              a);
}

IResultat ReattribuerIdentifiants(std::uint32_t Numero) {
    TNetCours* t = CoursBaseCourante();
    if (!TableOuverteTC(t)) return {};
    TArticleCours a{};
    if (!t->LireArticle(Numero, a)) return {};
    const std::uint32_t racine =
        a.Parente == TypeParenteCours::CoursFils && a.CoursPere != 0 ? a.CoursPere : Numero;
    TGardeCurseurTC garde(t);
    if (!t->Handle()->XiLire(racine) || AutreCoursDeMemeIdentifiant() == 0) return {};
    TArticleCours r{};
    t->LireArticle(racine, r);
    t->Handle()->XiLire(racine);
    if (IResultat res = RemettreIdentifiantCoursAZero(); EstEchec(res)) return res;
    if (r.Parente == TypeParenteCours::CoursPere) {
        TListeCours fils;
        TCours::ListeCoursFils(racine, fils);
        for (const std::uint32_t f : fils) {
            if (!t->Handle()->XiLire(f)) continue;
            if (IResultat res = RemettreIdentifiantCoursAZero(); EstEchec(res)) return res;
        }
    }
    return {};
}

// ---- Extraction and the course lists ----

void PropagerExtractionAuxFils(std::uint32_t Parent, bool Valeur) {
    TNetCours* t = CoursBaseCourante();
    if (!TableOuverteTC(t)) return;
    TListeCours fils;
    TCours::ListeCoursFils(Parent, fils);
    for (const std::uint32_t f : fils) {
        TArticleCours a{};
        if (!t->LireArticle(f, a) || a.EstExtrait == Valeur) continue;
        a.EstExtrait = Valeur;
        // A list flag held in memory only: no journal, no unsaved state.
        t->Handle()->XiModifierNumero(f, &a);
    }
}

namespace {

void PropagerExtractionParentsTC(bool Valeur, const std::set<std::uint32_t>* idents) {
    TNetCours* t = CoursBaseCourante();
    if (!TableOuverteTC(t)) return;
    std::vector<std::pair<std::uint32_t, bool>> parents;
    PourChaqueCoursTC(*t, [&](std::uint32_t n, const TArticleCours& a) {
        if (a.StatutCours != TypeStatutCours::EnseignementNormal || a.Parente != TypeParenteCours::CoursPere)
            return;
        if (idents != nullptr && idents->count(a.Ident) == 0) return;
        parents.emplace_back(n, a.EstExtrait);
    });
    for (const auto& [n, extrait] : parents)
        PropagerExtractionAuxFils(n, extrait ? Valeur : false);
}

} // namespace

void PropagerExtraction(bool Valeur) {
    PropagerExtractionParentsTC(Valeur, nullptr);
}

void PropagerExtractionEnsemble(const std::set<std::uint32_t>& Ensemble, bool Valeur) {
    PropagerExtractionParentsTC(Valeur, &Ensemble);
}

std::set<std::uint32_t>& CoursDeployes() {
    return CoursDeployesTC().Idents;
}

bool EstCoursDeploye(std::uint32_t Numero) {
    TArticleCours a{};
    TNetCours* t = CoursBaseCourante();
    if (!TableOuverteTC(t) || !t->LireArticle(Numero, a) || a.Parente != TypeParenteCours::CoursPere)
        return false;
    return (CoursDeployesTC().Idents.count(a.Ident) != 0) != CoursDeployesTC().Defaut;
}

void ViderCoursDeployes() {
    CoursDeployesTC().Idents.clear();
}

void InitialiserCoursDeployes(bool Defaut) {
    CoursDeployesTC().Idents.clear();
    CoursDeployesTC().Defaut = Defaut;
}

namespace {

template <class F> int CompterCoursTC(F&& filtre) {
    TNetCours* t = CoursBaseCourante();
    if (!TableOuverteTC(t)) return 0;
    int nombre = 0;
    PourChaqueCoursTC(*t, [&](std::uint32_t, const TArticleCours& a) {
        if (filtre(a)) ++nombre;
    });
    return nombre;
}

bool NonFilsTC(const TArticleCours& a) {
    return a.Parente != TypeParenteCours::CoursFils;
}

} // namespace

int NombreDeCoursNonFils() {
    return CompterCoursTC([](const TArticleCours& a) {
        return a.StatutCours == TypeStatutCours::EnseignementNormal && NonFilsTC(a);
    });
}

int NombreDeCoursDeStatut(TypeStatutCours Statut) {
    return CompterCoursTC([Statut](const TArticleCours& a) { return a.StatutCours == Statut; });
}

// Both ways of counting give the status-0 courses of the period shown that are extracted.
int NombreDeCoursExtraits(bool) {
    return CompterCoursTC([](const TArticleCours& a) {
        return a.StatutCours == TypeStatutCours::EnseignementNormal && a.DansDomaine && a.EstExtrait;
    });
}

int NombreDeCoursParEtat(TypeStatutCours Statut, TypeEtatCours Etat, bool DansDomaine, bool EstExtrait) {
    return CompterCoursTC([&](const TArticleCours& a) {
        return a.StatutCours == Statut && NonFilsTC(a) && a.DansDomaine == DansDomaine &&
               a.EstExtrait == EstExtrait && a.Etat == Etat;
    });
}

int NombreDeCoursEchoues(bool DansDomaine, bool EstExtrait) {
    return NombreDeCoursParEtat(TypeStatutCours::EnseignementNormal, TypeEtatCours::EnEchec, DansDomaine,
                                EstExtrait);
}

// ---- Start-up ----

namespace {

class TFinalisationTextesCoursTC : public TClasseFinalisable {
public:
    void Finaliser() override { FinaliserTextesCours(); }
};

} // namespace

void EnregistrerTextesCours() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    TracerEtapeModule(QStringLiteral("Initialisation du module WinCours."));
    InitialiserCoursDeployes(false);
    EnregistrerTraceurReferenceCours(QStringLiteral("LIBELLECOURS"),
                                     [](INetBaseTables& base, std::uint32_t n, int retrait, bool) -> QString {
                                         TNetLibelleCours* t = TableLibelleCours(base);
                                         return t != nullptr && t->Handle() != nullptr
                                                    ? t->TracerLibelleCoursDe(n, 0x07, QString(), retrait)
                                                    : QString();
                                     });
    EnregistrerTraceurReferenceCours(QStringLiteral("ALTERNANCE"),
                                     [](INetBaseTables& base, std::uint32_t n, int retrait, bool) -> QString {
                                         TNetAlternance* t = TableAlternance(base);
                                         return t != nullptr && t->Handle() != nullptr
                                                    ? t->TracerAlternance(n, 0x3F, QString(), retrait)
                                                    : QString();
                                     });
    EnregistrerSuiviModificationsCours();
    static TFinalisationTextesCoursTC finalisation;
    finalisation.InscrireFinalisation();
}

void FinaliserTextesCours() {
    ViderCoursDeployes();
}
