#include "model/ecole/FusionEcole.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/NetBase.h"
#include "database/OrdresTable.h"
#include "model/ecole/FusionEtablissements.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/OrdresZEF_Contrat.h"
#include "model/ecole/OrdresZEF_GenreEtablissement.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinContrat.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinGenreEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

std::shared_ptr<IInterfaceFusionEcole>& InterfaceInstallee() {
    static std::shared_ptr<IInterfaceFusionEcole> interface;
    return interface;
}

// The destination table of that name in the destination table's base (nullptr when it has none).
TNetXi* TableSoeur(TNetXi& destination, const char* nom) {
    return destination.Base().TableXi(QString::fromLatin1(nom));
}

// Translates a reference of a source record into the destination's numbering. False (with the
// refusal in `refus`) when it has no translation; 0 stays 0 when `zeroPermis`.
bool TraduireReference(std::uint32_t& numero, TNetXi& destination, const char* tableCible, const char* champ,
                       bool zeroPermis, std::uint32_t ident, IResultat& refus) {
    if (numero == 0 && zeroPermis) return true;
    TNetXi* cible = TableSoeur(destination, tableCible);
    const std::uint32_t source = numero;
    if (cible && TraduireNumero(numero, cible)) return true;
    refus = RefusFusionArticle(
        destination.Nom(), ident,
        RaisonReferenceNonFusionnee(QString::fromLatin1(champ), source, QString::fromLatin1(tableCible)));
    return false;
}

QString RaisonCreationRefusee() {
    return QStringLiteral("la création est refusée par la table de destination");
}

// The refusal of a creation, with the order's own answer under it.
IResultat RefusCreation(TNetXi& destination, std::uint32_t ident, const IResultat& reponse) {
    IResultat r = RefusFusionArticle(destination.Nom(), ident, RaisonCreationRefusee());
    if (reponse) r->AjouterResultat(reponse);
    return r;
}

std::uint8_t OptionsDe(const TNetParametresFusion& P) {
    const TOptionsFusionEcole* o = OptionsFusionEcole(P);
    return o ? o->Options : TOptionsFusionEcole{}.Options;
}

// An error of the merge's checks, shown first with the title of "WinFusionImpossible".
IResultat ErreurVerification(const QString& texte, const QString& titre) {
    InterfaceFusionEcole().AfficherMessage(texte, titre);
    return Erreur(texte);
}

// ---- Place counts of the time grid ----

struct TGrilleFusion {
    std::uint32_t PlacesParJour = 0;
    std::uint32_t PlacesMatin = 0;
    std::uint32_t Jours = 0;
};

TGrilleFusion GrilleDestination(const TNetParametresFusion& P) {
    TGrilleFusion g;
    const int slot = P.NumeroBaseDestination();
    if (slot < 0 || slot >= NombreSlotsInfosBase) return g;
    const TypeInfosBase& infos = InfosBaseDeSlot(slot);
    g.PlacesParJour = infos.PlacesParJour;
    g.PlacesMatin = (infos.DemiPension.FinMatinee + infos.DemiPension.DebutApresMidi) / 2;
    g.Jours = infos.JoursParSemaine;
    return g;
}

std::uint32_t AuPlus(std::uint32_t valeur, std::uint32_t borne, bool borneConnue) {
    return borneConnue ? std::min(valeur, borne) : valeur;
}

// The limits of a class or teacher carried over to the destination's grid, each at most what that
// grid allows (a grid without places leaves the bound out).
void ConvertirLimites(const TNetParametresFusion& P, std::uint32_t& parJour, std::uint32_t& matin,
                      std::uint32_t& apresMidi, std::uint32_t& joursMatin, std::uint32_t& heuresMatin,
                      std::uint32_t& joursApresMidi, std::uint32_t& heuresApresMidi) {
    const TGrilleFusion g = GrilleDestination(P);
    const bool grille = g.PlacesParJour != 0;
    const std::uint32_t placesApresMidi =
        g.PlacesParJour > g.PlacesMatin ? g.PlacesParJour - g.PlacesMatin : 0;
    if (parJour != 0) parJour = AuPlus(ConvertirPlacesFusion(parJour, P), g.PlacesParJour, grille);
    if (matin != 0) {
        matin = AuPlus(ConvertirPlacesFusion(matin, P), g.PlacesMatin, grille);
        matin = AuPlus(matin, parJour, parJour != 0);
    }
    if (apresMidi != 0) {
        apresMidi = AuPlus(ConvertirPlacesFusion(apresMidi, P), placesApresMidi, grille);
        apresMidi = AuPlus(apresMidi, parJour, parJour != 0);
    }
    if (joursMatin != 0) joursMatin = AuPlus(joursMatin, g.Jours, g.Jours != 0);
    if (joursApresMidi != 0) joursApresMidi = AuPlus(joursApresMidi, g.Jours, g.Jours != 0);
    if (heuresMatin != 0)
        heuresMatin = AuPlus(ConvertirPlacesFusion(heuresMatin, P), g.PlacesParJour - 1, grille);
    if (heuresApresMidi != 0)
        heuresApresMidi = AuPlus(ConvertirPlacesFusion(heuresApresMidi, P), g.PlacesParJour - 1, grille);
}

// ---- Kinds of establishment ----

IResultat FusionnerArticleGenreEtablissement(TNetXi& destination, const void* article,
                                             TNetParametresFusion& P) {
    auto* genres = dynamic_cast<TNetGenreEtablissement*>(&destination);
    TArticleGenreEtablissement a;
    std::memcpy(&a, article, sizeof a);
    const std::uint32_t source = NumeroSourceFusion(P);
    if (!genres) return RefusFusionArticle(destination.Nom(), a.Ident, RaisonCreationRefusee());
    std::uint32_t numero = 0;
    IResultatParCode reponse;
    if (genres->ChercherGenreEtablissementParLibelle(a.Libelle))
        numero = genres->Handle()->XiNumeroCourant();
    else if (CreerGenreEtablissementSurModele(a, &reponse))
        numero = genres->Handle()->XiNumeroCourant();
    if (numero == 0) return RefusCreation(destination, a.Ident, reponse);
    AjouterTraduction(&destination, source, numero);
    return {};
}

// ---- Contracts ----

IResultat FusionnerArticleContrat(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto* contrats = dynamic_cast<TNetContrat*>(&destination);
    TArticleContrat a;
    std::memcpy(&a, article, sizeof a);
    const std::uint32_t source = NumeroSourceFusion(P);
    if (!contrats) return RefusFusionArticle(destination.Nom(), a.Ident, RaisonCreationRefusee());
    std::uint32_t numero = 0;
    IResultat reponse;
    if (contrats->ChercherContratParCode(a.Code)) {
        numero = contrats->Handle()->XiNumeroCourant();
    } else {
        TOrdreCreerContratSurModele creation(*contrats, a, ModeFaire);
        reponse = creation.Executer();
        numero = creation.GetArticleCree();
    }
    if (numero == 0) return RefusCreation(destination, a.Ident, reponse);
    AjouterTraduction(&destination, source, numero);
    return {};
}

// ---- GEP divisions ----

IResultat FusionnerArticleDivisionGEP(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto* divisions = dynamic_cast<TNetDivisionGEP*>(&destination);
    TArticleDivisionGEP a;
    std::memcpy(&a, article, sizeof a);
    const std::uint32_t source = NumeroSourceFusion(P);
    if (!divisions) return RefusFusionArticle(destination.Nom(), a.Ident, RaisonCreationRefusee());
    const auto par = [&destination](const char* table) {
        return [cible = TableSoeur(destination, table)](std::uint32_t s, std::uint32_t& d) {
            d = s;
            return cible && TraduireNumero(d, cible);
        };
    };
    TTraductionsFusionDivisionGEP traductions;
    traductions.Etablissement = par("ETABLISSEMENT");
    traductions.Contrat = par("CONTRAT");
    traductions.ProfesseurGEP = par("PROFESSEURGEP");
    std::uint32_t numero = 0;
    if (IResultat refus = FusionnerDivisionGEP(*divisions, a, traductions, P.Genre, numero)) {
        IResultat r = RefusFusionArticle(destination.Nom(), a.Ident, refus->GetMessage());
        for (const IResultat& sous : refus->Resultats())
            r->AjouterResultat(sous);
        return r;
    }
    AjouterTraduction(&destination, source, numero);
    return {};
}

// ---- Calendars ----

IResultat VerifierFusionCalendriers(TNetXi& source, TNetXi& destination, TNetParametresFusion& P) {
    if (P.Genre == 3) return {};
    auto* s = dynamic_cast<TNetCalendrier*>(&source);
    auto* d = dynamic_cast<TNetCalendrier*>(&destination);
    if (!s || !d || !s->Handle() || !d->Handle()) return {};
    const std::uint32_t nd = d->Nombre();
    const std::uint32_t ns = s->Nombre();
    TOptionsFusionEcole* options = OptionsFusionEcole(P);
    const auto poser = [&](std::uint8_t bit) {
        if (options) options->Options = std::uint8_t((options->Options & ~MasqueOptionsCalendrier) | bit);
    };
    QString cle;
    if (nd == 0 && ns == 0) return {};
    if (nd == ns) {
        XiGardeCourant garde(*d->Handle());
        for (std::uint32_t n : s->Handle()->XiListerNumeros(0)) {
            TArticleCalendrier c{};
            if (!s->LireArticle(n, c)) continue;
            if (!d->ChercherCalendrierParModeleEtNom(c.Libelle, c.ModeleCalendrier)) {
                cle = QStringLiteral("WinFusionErreurCalendrier");
                break;
            }
        }
    } else if (nd == 0 && ns == 1) {
        if (OptionsDe(P) & OptionFusionAnneesDifferentes)
            cle = QStringLiteral("WinFusionErreurDateCalendrier");
        else
            poser(OptionFusionCalendrierAjoute);
    } else if (nd == 0) {
        cle = QStringLiteral("WinFusionErreur2Calendriers");
    } else if (ns == 0) {
        poser(OptionFusionCalendrierImpose);
    } else {
        cle = QStringLiteral("WinFusionErreurCalendrier");
    }
    if (cle.isEmpty()) return {};
    return ErreurVerification(Traduire(cle), Traduire(QStringLiteral("WinFusionImpossible")));
}

IResultat FusionnerArticleCalendrier(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto* calendriers = dynamic_cast<TNetCalendrier*>(&destination);
    TArticleCalendrier a;
    std::memcpy(&a, article, sizeof a);
    const std::uint32_t source = NumeroSourceFusion(P);
    if (!calendriers) return RefusFusionArticle(destination.Nom(), a.Ident, RaisonCreationRefusee());
    std::uint32_t numero = 0;
    IResultat reponse;
    if (P.Phase == 3 || (OptionsDe(P) & OptionFusionCalendrierAjoute)) {
        if (calendriers->ChercherCalendrierParRang(a.Rang)) {
            numero = calendriers->Handle()->XiNumeroCourant();
        } else {
            // Calendars have no creation order in this layer: the record is stored as the table stores
            // any creation (announced and recorded like an order's change).
            TArticleCalendrier copie = a;
            reponse = calendriers->CreerArticle(copie, numero);
            if (reponse && reponse->EstErreur()) numero = 0;
        }
        if (numero == 0) return RefusCreation(destination, a.Ident, reponse);
    } else {
        if (!calendriers->ChercherCalendrierParModeleEtNom(a.Libelle, a.ModeleCalendrier))
            return RefusFusionArticle(destination.Nom(), a.Ident,
                                      QStringLiteral("aucun calendrier de même genre et de même nom dans la "
                                                     "base de destination"));
        numero = calendriers->Handle()->XiNumeroCourant();
    }
    AjouterTraduction(&destination, source, numero);
    return {};
}

// After a merge of kind 1 that added the source's only calendar: every class but the default one that
// has no calendar gets the calendar of rank 1. Each refusal goes into P.
void DonnerCalendrierAuxClassesSansCalendrier(INetBaseTables& base, TNetParametresFusion& P) {
    if (P.Phase != 1 || !(OptionsDe(P) & OptionFusionCalendrierAjoute)) return;
    auto* calendriers = dynamic_cast<TNetCalendrier*>(base.TableXi(QStringLiteral("CALENDRIER")));
    auto* classes = dynamic_cast<TNetClasse*>(base.TableXi(QStringLiteral("CLASSE")));
    if (!calendriers || !classes || !classes->Handle()) return;
    const std::uint32_t calendrier = calendriers->NumeroDeCalendrierParRang(1);
    if (calendrier == 0) return;
    XiGardeCourant garde(*classes->Handle());
    for (std::uint32_t n : classes->Handle()->XiListerNumeros(0)) {
        TArticleClasse c{};
        if (!classes->LireArticle(n, c) || c.Calendrier != 0 || c.Nom.Longueur == 0) continue;
        TOrdreModifierClasse ordre(*classes, ModificationCalendrierClasse(calendrier), ModeFaire);
        ordre.SetArticle(n);
        const IResultat r = ordre.Executer();
        if (r && r->EstErreur()) {
            IResultat e =
                Erreur(QStringLiteral("Classe %1 : le calendrier de rang 1 n'a pas pu lui être donné")
                           .arg(c.Nom.VersChaine()));
            e->AjouterResultat(r);
            P.AjouterErreur(e);
        }
    }
}

// ---- Classes ----

IResultat VerifierFusionClasses(TNetXi&, TNetXi&, TNetParametresFusion& P) {
    return VerifierCalendriersClassesFusion(P);
}

IResultat FusionnerArticleClasse(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto* classes = dynamic_cast<TNetClasse*>(&destination);
    TArticleClasse a;
    std::memcpy(&a, article, sizeof a);
    const std::uint32_t source = NumeroSourceFusion(P);
    if (!classes) return RefusFusionArticle(destination.Nom(), a.Ident, RaisonCreationRefusee());
    IResultat refus;
    if (OptionsDe(P) & OptionFusionCalendrierImpose) {
        const TOptionsFusionEcole* o = OptionsFusionEcole(P);
        a.Calendrier = o ? o->Calendrier : 0;
    } else if (!TraduireReference(a.Calendrier, destination, "CALENDRIER", "Calendrier", true, a.Ident,
                                  refus)) {
        return refus;
    }
    if (!TraduireReference(a.Niveau, destination, "NIVEAU", "Niveau", true, a.Ident, refus) ||
        !TraduireReference(a.ProfPrincipal, destination, "PROFESSEUR", "ProfPrincipal", true, a.Ident,
                           refus) ||
        !TraduireReference(a.ProfPrincipal2, destination, "PROFESSEUR", "ProfPrincipal2", true, a.Ident,
                           refus) ||
        !TraduireReference(a.Etablissement, destination, "ETABLISSEMENT", "Etablissement", true, a.Ident,
                           refus))
        return refus;
    if (a.DivisionGEP != 0) {
        TNetXi* divisions = TableSoeur(destination, "DIVISIONGEP");
        const std::uint32_t division = a.DivisionGEP;
        if (!divisions || !TraduireNumero(a.DivisionGEP, divisions)) {
            if (P.Genre == 3)
                return RefusFusionArticle(destination.Nom(), a.Ident,
                                          RaisonReferenceNonFusionnee(QStringLiteral("DivisionGEP"), division,
                                                                      QStringLiteral("DIVISIONGEP")));
            a.DivisionGEP = TNetDivisionGEP::NumeroDeDivisionGEPParDefaut();
        }
    }
    ConvertirLimites(P, a.MaxHeuresParJour, a.MaxHeuresMatin, a.MaxHeuresApresMidi, a.JoursEcourtesMatin,
                     a.HeuresEcourteesMatin, a.JoursEcourtesApresMidi, a.HeuresEcourteesApresMidi);

    std::uint32_t numero = 0;
    if (classes->ChercherClasseParNom(a.Nom)) {
        numero = classes->Handle()->XiNumeroCourant();
    } else {
        a.EstExtraite = false;
        TOrdreCreerClasseSurModele creation(*classes, a, ModeFaire);
        const IResultat reponse = creation.Executer();
        numero = creation.GetArticleCree();
        if (numero == 0 || !classes->Handle()->XiLire(numero))
            return RefusCreation(destination, a.Ident, reponse);
        // The merged classes form the current extraction; the mark lives in memory only.
        classes->Courant().EstExtraite = true;
        classes->Handle()->XiModifier();
    }
    AjouterTraduction(&destination, source, numero);
    return {};
}

IResultat ApresFusionClasses(TNetXi& destination, TNetXi&, TNetParametresFusion& P) {
    DonnerCalendrierAuxClassesSansCalendrier(destination.Base(), P);
    return {};
}

// ---- Teachers ----

IResultat FusionnerArticleProfesseur(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto* profs = dynamic_cast<TNetProfesseur*>(&destination);
    TArticleProfesseur a;
    std::memcpy(&a, article, sizeof a);
    const std::uint32_t source = NumeroSourceFusion(P);
    if (!profs) return RefusFusionArticle(destination.Nom(), a.Ident, RaisonCreationRefusee());
    IResultat refus;
    if (!TraduireReference(a.Civilite, destination, "CIVILITE", "Civilite", false, a.Ident, refus) ||
        !TraduireReference(a.Discipline, destination, "DISCIPLINE", "Discipline", false, a.Ident, refus) ||
        !TraduireReference(a.Statut, destination, "STATUT", "Statut", false, a.Ident, refus) ||
        !TraduireReference(a.EtablissementVS, destination, "ETABLISSEMENTVS", "EtablissementVS", true,
                           a.Ident, refus) ||
        !TraduireReference(a.MatierePref, destination, "MATIERE", "MatierePref", false, a.Ident, refus))
        return refus;
    ConvertirLimites(P, a.MaxHeuresParJour, a.MaxHeuresMatin, a.MaxHeuresApresMidi, a.JoursEcourtesMatin,
                     a.HeuresEcourteesMatin, a.JoursEcourtesApresMidi, a.HeuresEcourteesApresMidi);

    std::uint32_t numero = 0;
    if (profs->ChercherProfesseurParNomPrenom(a.Nom, a.Prenom)) {
        numero = profs->Handle()->XiNumeroCourant();
    } else {
        a.EstExtrait = false;
        auto creation = OrdreCreerProfesseurSurModele(*profs, a, ModeFaire);
        const IResultat reponse = creation->Executer();
        numero = creation->GetArticleCree();
        if (numero == 0 || !profs->Handle()->XiLire(numero))
            return RefusCreation(destination, a.Ident, reponse);
        // The merged teachers form the current extraction; the mark lives in memory only.
        profs->Courant().EstExtrait = true;
        profs->Handle()->XiModifier();
    }
    AjouterTraduction(&destination, source, numero);
    return {};
}

void Declarer(const char* table, const TDeclarationReglesFusion& regles) {
    DefinirReglesFusion(QString::fromLatin1(table), regles.Construire());
}

} // namespace

TOptionsFusionEcole* OptionsFusionEcole(const TNetParametresFusion& P) {
    return static_cast<TOptionsFusionEcole*>(P.Donnees);
}

void DefinirInterfaceFusionEcole(std::shared_ptr<IInterfaceFusionEcole> interface) {
    InterfaceInstallee() = std::move(interface);
}

IInterfaceFusionEcole& InterfaceFusionEcole() {
    static IInterfaceFusionEcole neutre;
    return InterfaceInstallee() ? *InterfaceInstallee() : neutre;
}

IResultat RefusFusionArticle(const QString& table, std::uint32_t ident, const QString& raison) {
    return Erreur(
        QStringLiteral("Article %1 de la table %2 non fusionné : %3").arg(ident).arg(table, raison));
}

QString RaisonReferenceNonFusionnee(const QString& champ, std::uint32_t numero, const QString& table) {
    return QStringLiteral("la référence %1 (article %2 de la table %3) n'a pas été fusionnée")
        .arg(champ)
        .arg(numero)
        .arg(table);
}

std::uint32_t NumeroSourceFusion(const TNetParametresFusion& P) {
    TNetXi* source = P.TableSource();
    return source && source->Handle() ? source->Handle()->XiNumeroCourant() : 0;
}

std::uint32_t ConvertirPlacesFusion(std::uint32_t places, const TNetParametresFusion& P) {
    const int s = P.NumeroBaseSource();
    const int d = P.NumeroBaseDestination();
    if (s < 0 || s >= NombreSlotsInfosBase || d < 0 || d >= NombreSlotsInfosBase) return places;
    const double dureeSource = InfosBaseDeSlot(s).DureePlace;
    const double dureeDestination = InfosBaseDeSlot(d).DureePlace;
    if (!(dureeSource > 0) || !(dureeDestination > 0)) return places;
    const double converti = std::round(double(places) * dureeSource / dureeDestination);
    if (!(converti >= 0)) return 0;
    return converti > 4.0e9 ? 4000000000u : std::uint32_t(converti);
}

IResultat VerifierCalendriersClassesFusion(TNetParametresFusion& P) {
    if (P.Genre == 3 || (OptionsDe(P) & OptionFusionCalendrierImpose)) return {};
    TNetBase* baseSource = P.BaseSource();
    TNetBase* baseDestination = P.BaseDestination();
    if (!baseSource || !baseDestination) return {};
    auto* source = dynamic_cast<TNetClasse*>(baseSource->TableXi(QStringLiteral("CLASSE")));
    auto* destination = dynamic_cast<TNetClasse*>(baseDestination->TableXi(QStringLiteral("CLASSE")));
    auto* calendriersSource =
        dynamic_cast<TNetCalendrier*>(baseSource->TableXi(QStringLiteral("CALENDRIER")));
    auto* calendriers = dynamic_cast<TNetCalendrier*>(baseDestination->TableXi(QStringLiteral("CALENDRIER")));
    if (!source || !destination || !source->Handle() || !destination->Handle()) return {};
    XiGardeCourant garde(*destination->Handle());
    for (std::uint32_t n : source->Handle()->XiListerNumeros(0)) {
        TArticleClasse c{};
        if (!source->LireArticle(n, c) || !destination->ChercherClasseParNom(c.Nom)) continue;
        const std::uint32_t calendrierHomonyme = destination->Courant().Calendrier;
        bool accord = true;
        if (c.Calendrier == 0) {
            accord = calendrierHomonyme == 0;
        } else {
            std::uint32_t traduit = c.Calendrier;
            bool connu = calendriers && TraduireNumero(traduit, calendriers);
            // Before the calendars are merged (this check runs first), the calendar the merge will map
            // the class's calendar onto: the destination's calendar of the same kind and name.
            TArticleCalendrier cs{};
            if (!connu && calendriers && calendriersSource &&
                calendriersSource->LireArticle(c.Calendrier, cs) &&
                !(OptionsDe(P) & OptionFusionCalendrierAjoute)) {
                XiGardeCourant gardeCalendriers(*calendriers->Handle());
                if (calendriers->ChercherCalendrierParModeleEtNom(cs.Libelle, cs.ModeleCalendrier)) {
                    traduit = calendriers->Handle()->XiNumeroCourant();
                    connu = true;
                }
            }
            accord = !connu || traduit == calendrierHomonyme;
        }
        if (!accord) {
            const QString texte = Traduire(QStringLiteral("WinFusionErreurCalendrierClasse"));
            InterfaceFusionEcole().AfficherMessage(
                Traduire(QStringLiteral("WinFusionImpossible")) + QStringLiteral("\r\n") + texte, QString());
            return Erreur(texte);
        }
    }
    return {};
}

void EnregistrerReglesFusionEcole() {
    static bool enregistre = false;
    if (enregistre) return;
    enregistre = true;
    Declarer("GENREETABLISSEMENT",
             TDeclarationReglesFusion().FusionnerArticle(FusionnerArticleGenreEtablissement));
    EnregistrerReglesFusionEtablissements();
    Declarer("CONTRAT", TDeclarationReglesFusion().FusionnerArticle(FusionnerArticleContrat));
    Declarer("DIVISIONGEP", TDeclarationReglesFusion().FusionnerArticle(FusionnerArticleDivisionGEP));
    Declarer("CALENDRIER", TDeclarationReglesFusion()
                               .Phases({0, 1, 3})
                               .VerifierFusion(VerifierFusionCalendriers)
                               .FusionnerArticle(FusionnerArticleCalendrier)
                               .ApresFusion([](TNetXi& d, TNetXi&, TNetParametresFusion& P) -> IResultat {
                                   DonnerCalendrierAuxClassesSansCalendrier(d.Base(), P);
                                   return {};
                               }));
    Declarer("PROFESSEUR",
             TDeclarationReglesFusion().Phases({0, 1, 3}).FusionnerArticle(FusionnerArticleProfesseur));
    Declarer("CLASSE", TDeclarationReglesFusion()
                           .Phases({0, 1, 3})
                           .VerifierFusion(VerifierFusionClasses)
                           .FusionnerArticle(FusionnerArticleClasse)
                           .ApresFusion(ApresFusionClasses));
    // The reference tables the teachers, classes and GEP divisions point to: a record with the same
    // unique key in the destination is taken, any other is created; references to tables this layer
    // does not hold are dropped to none.
    for (const char* table : {"CIVILITE", "STATUT", "NIVEAU"})
        Declarer(table, TDeclarationReglesFusion().IndexIdentite(2));
    Declarer("DISCIPLINE", TDeclarationReglesFusion().IndexIdentite(2).ReferenceFacultative(
                               QStringLiteral("DisciplineGEP")));
    Declarer("MATIERE", TDeclarationReglesFusion().IndexIdentite(2));
    Declarer("PROFESSEURGEP", TDeclarationReglesFusion().IndexIdentite(3).ReferenceFacultative(
                                  QStringLiteral("DisciplineGEP")));
}
