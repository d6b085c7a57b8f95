#include "model/cours/FusionCours.h"

#include "core/CalendrierScolaire.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/NetBase.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/FusionEcole.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinCalendrier.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDate>
#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

const QString& NomTableCoursFusion() {
    static const QString nom = QStringLiteral("COURS");
    return nom;
}

TOptionsFusionCours& OptionsCoursFusion(const TNetParametresFusion& P) {
    if (TOptionsFusionEcole* o = OptionsFusionEcole(P)) return o->Cours;
    // A merge without options: the defaults (reset as the course table's merge starts), and what the merge
    // fills goes nowhere that matters.
    static TOptionsFusionCours defaut;
    return defaut;
}

QDate OrigineFusion(int slot) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(InfosBaseDeSlot(slot).PremiereDate));
}

QString NomTableDeGenreFusion(TypeGenreRessource genre) {
    switch (genre) {
    case TypeGenreRessource::Professeur: return QStringLiteral("PROFESSEUR");
    case TypeGenreRessource::Groupe: return QStringLiteral("GROUPE");
    case TypeGenreRessource::Classe: return QStringLiteral("CLASSE");
    case TypeGenreRessource::PartieDivision: return QStringLiteral("PARTIEDECLASSE");
    case TypeGenreRessource::Salle: return QStringLiteral("SALLE");
    }
    return {};
}

// A reference into the destination: its translation; 0 stays 0 where the reference may be empty. A
// table the destination does not hold cannot be checked: the value is kept.
bool TraduireReferenceFusion(TNetBase& destination, const QString& table, std::uint32_t& valeur,
                             bool facultative) {
    if (valeur == 0 && facultative) return true;
    TNetXi* t = destination.TableXi(table);
    if (t == nullptr) return true;
    return TraduireNumero(valeur, t);
}

std::uint32_t BornerDureeFusion(int duree, std::uint32_t placesParJour) {
    return std::uint32_t(std::clamp<int>(duree, 1, std::max<int>(1, int(placesParJour))));
}

// The resource of each source relation of the course has a record in the destination.
QString RessourceNonTraduiteFusion(TNetBase& source, TNetBase& destination, std::uint32_t cours) {
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(source);
    if (relations == nullptr || relations->Handle() == nullptr) return {};
    for (const std::uint32_t n : relations->TousLesNumeros()) {
        const TArticleRelationCoursRessource r = relations->Article(n);
        if (r.Cours != cours) continue;
        std::uint32_t composante = r.Composante;
        const QString table = NomTableDeGenreFusion(r.GenreRessource);
        if (table.isEmpty() || !TraduireReferenceFusion(destination, table, composante, false))
            return RaisonReferenceNonFusionnee(QStringLiteral("Composante"), r.Composante, table);
    }
    return {};
}

// A class, group or class part of the course, translated, whose calendar in the destination is not
// Calendrier (a resource without translation is ignored).
bool CalendrierDifferentDesRessources(TNetBase& source, TNetBase& destination, std::uint32_t cours,
                                      std::uint32_t calendrier) {
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(source);
    if (relations == nullptr || relations->Handle() == nullptr) return false;
    for (const std::uint32_t n : relations->TousLesNumeros()) {
        const TArticleRelationCoursRessource r = relations->Article(n);
        if (r.Cours != cours) continue;
        if (r.GenreRessource != TypeGenreRessource::Groupe && r.GenreRessource != TypeGenreRessource::Classe &&
            r.GenreRessource != TypeGenreRessource::PartieDivision)
            continue;
        const QString table = NomTableDeGenreFusion(r.GenreRessource);
        TNetXi* t = destination.TableXi(table);
        std::uint32_t numero = r.Composante;
        if (t == nullptr || !TraduireNumero(numero, t)) continue;
        // The current base is the destination's while a table merges.
        if (CalendrierDeRessource(r.GenreRessource, numero) != calendrier) return true;
    }
    return false;
}

IResultat FusionnerArticleCours(TNetXi& destinationTable, const void* article, TNetParametresFusion& P) {
    TNetBase* destination = P.BaseDestination();
    TNetBase* source = P.BaseSource();
    if (destination == nullptr || source == nullptr) return {};
    TOptionsFusionCours& o = OptionsCoursFusion(P);
    const int src = P.NumeroBaseSource();
    const int dst = P.NumeroBaseDestination();
    const std::uint32_t numeroSource = NumeroSourceFusion(P);
    TArticleCours a{};
    std::memcpy(&a, article, sizeof a);
    const auto refus = [&](const QString& raison) {
        return RefusFusionArticle(NomTableCoursFusion(), a.Ident, raison);
    };
    const bool enseignement = a.StatutCours != TypeStatutCours::ConseilDeClasse;
    const bool substitut = enseignement && a.StatutCours != TypeStatutCours::EnseignementNormal;
    const bool surDomaine = (o.Drapeaux & OptionFusionSurDomaine) != 0;
    const bool anneeEntiere = TDomaine::Egaux(o.DomaineFusion, MasqueDomaine);
    const std::uint32_t placesParJour = InfosBaseDeSlot(dst).PlacesParJour;
    const std::uint32_t nonPlace = NONPLACE(dst);

    // 1. Substitutes only when asked.
    if (substitut && !o.ToutesLesCours) return {};

    // 2. A child of an ordinary course is limited by its parent's converted duration.
    const bool fils = a.Parente == TypeParenteCours::CoursFils;
    std::uint32_t limiteFils = placesParJour;
    if (fils && a.StatutCours == TypeStatutCours::EnseignementNormal) {
        TArticleCours pere{};
        if (TNetCours* coursSource = TableCours(*source); coursSource != nullptr && a.CoursPere != 0 &&
                                                         coursSource->LireArticle(a.CoursPere, pere))
            limiteFils = BornerDureeFusion(ConvertirDureeEntreBases(pere.Duree, src, dst), placesParJour);
    }

    // 3. References.
    struct Ref {
        const char* Table;
        const char* Champ;
        std::uint32_t* Valeur;
        bool Facultative;
    };
    const Ref refs[] = {
        {"LIBELLECOURS", "LibelleCours", &a.LibelleCours, true}, {"MATIERE", "Matiere", &a.Matiere, false},
        {"SITE", "Site", &a.Site, true},
        {"PONDERATION", "Ponderation", &a.Ponderation, false},
        {"MODALITE", "Modalite", &a.Modalite, false},
        {"CALENDRIER", "Calendrier", &a.Calendrier, true},
        {"PRESIDENTCONSEIL", "PresidentConseil", &a.PresidentConseil, true},
    };
    for (const Ref& r : refs) {
        const std::uint32_t avant = *r.Valeur;
        if (!TraduireReferenceFusion(*destination, QString::fromLatin1(r.Table), *r.Valeur, r.Facultative))
            return refus(RaisonReferenceNonFusionnee(QString::fromLatin1(r.Champ), avant, QString::fromLatin1(r.Table)));
    }
    if (!(surDomaine && !anneeEntiere)) {
        const std::uint32_t avant = a.Alternance;
        if (!TraduireReferenceFusion(*destination, QStringLiteral("ALTERNANCE"), a.Alternance, false))
            return refus(RaisonReferenceNonFusionnee(QStringLiteral("Alternance"), avant, QStringLiteral("ALTERNANCE")));
    }
    // The course comes with all its resources or not at all.
    if (const QString raison = RessourceNonTraduiteFusion(*source, *destination, numeroSource); !raison.isEmpty())
        return refus(raison);

    // 4. Merge kind 1: calendars and councils.
    if (P.Genre == 1) {
        if (enseignement && surDomaine &&
            CalendrierDifferentDesRessources(*source, *destination, numeroSource, o.CalendrierFusion)) {
            ++o.CoursIgnores;
            return {};
        }
        if (enseignement && (o.Drapeaux & OptionFusionControleCalendriers) != 0 &&
            NombreDeCalendriers() > 1 &&
            CalendrierDifferentDesRessources(*source, *destination, numeroSource, a.Calendrier)) {
            ++o.CoursIgnores;
            return {};
        }
    }
    // Kind 1 selects the councils; kinds 1 and 3 place them from their date; kind 2 never places them,
    // so it needs nothing of the councils' area.
    const bool placerConseil = !enseignement && EtatCoursPlace(a.Etat) && P.Genre != 2;
    if (!enseignement) {
        const TConseilsFusionCours& conseils = ConseilsFusionCours();
        if (P.Genre != 2 && (!conseils.ConseilSelectionne || !conseils.PlaceConseil))
            return refus(QStringLiteral("les conseils de classe ne sont pas fusionnés"));
        if (P.Genre == 1 && !conseils.ConseilSelectionne(a, P)) return {};
    }

    // 5. Child identifiers stay unique.
    a.IdentifiantCours += o.DecalageIdentifiants;

    // 6. Teaching courses: the placement request, then the grid data converted.
    TPlacementAFaire demande;
    if (enseignement) {
        demande.Place = nonPlace;
        demande.Etat = std::uint8_t(a.Etat);
        demande.Periode = std::uint8_t(a.Periode);
        ConvertirDomaineFusion(a.DomaineCours, P, demande.Semaines);
        a.DomaineCours = TDomaine{};
        a.Duree = BornerDureeFusion(ConvertirDureeEntreBases(a.Duree, src, dst), placesParJour);
        if (fils) {
            a.Etat = TypeEtatCours::APoser;
            a.Place = ConvertirPlaceEntreBases(a.Place, src, dst, 0);
            if (a.Place + a.Duree > limiteFils) {
                if (a.Place >= limiteFils) return {};
                a.Duree = limiteFils - a.Place;
            }
        } else if (a.Etat == TypeEtatCours::EnEchec || a.Etat == TypeEtatCours::APoser) {
            a.Place = nonPlace;
        } else {
            const std::uint32_t place = ConvertirPlaceEntreBases(a.Place, src, dst, o.DecalagePlaces);
            demande.Place = place;
            if (place < nonPlace && placesParJour != 0 && place % placesParJour + a.Duree - 1 < placesParJour) {
                a.Etat = TypeEtatCours::APoser;
            } else {
                if (substitut) return {};
                a.Etat = TypeEtatCours::EnEchec;
            }
            if (a.Periode == TypePeriodeCours::SemaineA || a.Periode == TypePeriodeCours::SemaineB)
                a.Periode = TypePeriodeCours::SemaineQ;
            a.Place = nonPlace;
        }
    } else if (EtatCoursPlace(a.Etat)) {
        // 7. A placed council course: its place from the council's date and time (none in kind 2), its
        // length in the destination's places.
        const std::uint32_t place = placerConseil ? ConseilsFusionCours().PlaceConseil(a, P) : 0xFFFFu;
        a.Duree = BornerDureeFusion(ConvertirDureeEntreBases(a.Duree, src, dst), placesParJour);
        if (place != 0xFFFF) {
            a.Place = place;
        } else {
            a.Place = 0xFFFF;
            a.Etat = TypeEtatCours::EnEchec;
        }
    }

    // 8. The copy.
    if (enseignement) a.EstExtrait = true;
    if (surDomaine && a.StatutCours == TypeStatutCours::EnseignementNormal) {
        TDomaine::Intersection(a.DomainePotentiel, o.DomaineFusion, a.DomainePotentiel);
        a.Calendrier = o.CalendrierFusion;
        if (!anneeEntiere) a.Alternance = 0;
    }
    if (substitut) {
        TDomaine potentiel{};
        if (!ConvertirDomaineFusion(a.DomainePotentiel, P, potentiel)) return {};
        a.DomainePotentiel = potentiel;
    }
    a.CoursPere = 0;

    // 9. The creation.
    TOrdreCreerCoursSurModele creation(dst, a);
    const IResultat r = creation.Executer();
    if (EstEchec(r) || creation.Cours == 0) {
        IResultat erreur = refus(QStringLiteral("la création est refusée par la table de destination"));
        if (r) erreur->AjouterResultat(r);
        return erreur;
    }
    AjouterTraduction(&destinationTable, numeroSource, creation.Cours);
    if (enseignement) o.PlacementsAFaire[creation.Cours] = demande;
    return {};
}

IResultat AvantFusionCours(TNetXi& destination, TNetXi&, TNetParametresFusion& P) {
    if (OptionsFusionEcole(P) == nullptr) OptionsCoursFusion(P) = TOptionsFusionCours{};
    if (auto* cours = dynamic_cast<TNetCours*>(&destination))
        OptionsCoursFusion(P).DecalageIdentifiants = cours->CompteurIdentifiantCours();
    return {};
}

// A relation of a merged course: its course, resource, subject, weighting and alternation translated.
IResultat FusionnerArticleRelationCoursRessource(TNetXi& destinationTable, const void* article,
                                                 TNetParametresFusion& P) {
    auto* relations = dynamic_cast<TNetRelationCoursRessource*>(&destinationTable);
    TNetBase* destination = P.BaseDestination();
    if (relations == nullptr || destination == nullptr) return {};
    TArticleRelationCoursRessource r{};
    std::memcpy(&r, article, sizeof r);
    // The relations of a course left out are left out with it.
    if (!TraduireReferenceFusion(*destination, NomTableCoursFusion(), r.Cours, false)) return {};
    const auto refus = [&](const QString& champ, std::uint32_t valeur, const QString& table) {
        return RefusFusionArticle(QStringLiteral("RELATIONCOURSRESSOURCE"), r.Ident,
                                  RaisonReferenceNonFusionnee(champ, valeur, table));
    };
    const std::uint32_t composante = r.Composante;
    const QString table = NomTableDeGenreFusion(r.GenreRessource);
    if (table.isEmpty() || !TraduireReferenceFusion(*destination, table, r.Composante, false))
        return refus(QStringLiteral("Composante"), composante, table);
    for (auto [champ, valeur, nom, facultative] :
         {std::tuple{"Alternance", &r.Alternance, "ALTERNANCE", true},
          std::tuple{"Ponderation", &r.Ponderation, "PONDERATION", true},
          std::tuple{"Matiere", &r.Matiere, "MATIERE", true}}) {
        const std::uint32_t avant = *valeur;
        if (!TraduireReferenceFusion(*destination, QString::fromLatin1(nom), *valeur, facultative))
            return refus(QString::fromLatin1(champ), avant, QString::fromLatin1(nom));
    }
    std::uint32_t numero = 0;
    if (const IResultat c = relations->CreerArticle(r, numero); EstEchec(c) || numero == 0) {
        IResultat erreur = RefusFusionArticle(QStringLiteral("RELATIONCOURSRESSOURCE"), r.Ident,
                                              QStringLiteral("la création est refusée par la table de destination"));
        if (c) erreur->AjouterResultat(c);
        return erreur;
    }
    AjouterTraduction(&destinationTable, NumeroSourceFusion(P), numero);
    return {};
}

} // namespace

bool ConvertirDomaineFusion(const TDomaine& Domaine, const TNetParametresFusion& P, TDomaine& Resultat) {
    Resultat = TDomaine{};
    const QDate origineSource = OrigineFusion(P.NumeroBaseSource());
    const QDate origineDestination = OrigineFusion(P.NumeroBaseDestination());
    bool donnees = false;
    for (int w = 1; w <= 52; ++w) {
        if (!TDomaine::Contient(w, Domaine)) continue;
        donnees = true;
        const QDate date = origineSource.addDays(7 * (w - 1));
        const int semaine = TMethodesCalendrier::NumeroSemaine(false, date, origineDestination);
        if (semaine >= 1 && semaine <= 52) TDomaine::Inclure(Resultat, semaine);
    }
    return !donnees || TDomaine::NombreSemaines(Resultat) != 0;
}

TConseilsFusionCours& ConseilsFusionCours() {
    static TConseilsFusionCours conseils;
    return conseils;
}

void EnregistrerFusionCours() {
    // Index 6: simple courses, then parents, then children grouped by parent, so a parent comes first.
    DefinirReglesFusion(NomTableCoursFusion(), TDeclarationReglesFusion()
                                                   .IndexParcours(6)
                                                   .AvantFusion(AvantFusionCours)
                                                   .FusionnerArticle(FusionnerArticleCours)
                                                   .Construire());
    DefinirReglesFusion(QStringLiteral("RELATIONCOURSRESSOURCE"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerArticleRelationCoursRessource).Construire());
}
