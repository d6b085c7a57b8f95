#include "io/description/ConteneursZEF.h"

#include "io/description/ContraintesMatieres.h"
#include "io/description/DiagnosticsCours.h"
#include "model/ecole/CoursParametres.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/OrdreReseau.h"
#include "database/OrdresTable.h"
#include "model/calendrier/OrdresZEF_Alternance.h"
#include "model/calendrier/OrdresZEF_CalendrierModele.h"
#include "model/calendrier/OrdresZEF_JourFerie.h"
#include "model/calendrier/OrdresZEF_Periode.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/calendrier/WinJourFerie.h"
#include "model/calendrier/WinPeriode.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/ecole/WinCalendrier.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/calendrier/OutilDuree.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/ParametresDemiPensionZEF.h"
#include "model/ecole/ParametresInfoPoidsZEF.h"
#include "model/ecole/ParametresInterClasseZEF.h"
#include "model/ecole/ParametresSiteZEF.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ecole/WinRessource.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/OrdresZEF_RelationClasseMatiere.h"
#include "model/ressources/OrdresZEF_RelationPartiesDeClasse.h"
#include "model/ressources/OrdresZEF_RelationSalles.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/OrdresZEF_Site.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationClasseMatiere.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/WinSite.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDate>
#include <set>

namespace {

const QString GProf = QStringLiteral("Professeur");
const QString GClasse = QStringLiteral("Classe");
const QString GPartie = QStringLiteral("PartieDivision");
const QString GPartition = QStringLiteral("Partition");
const QString GGroupe = QStringLiteral("Groupe");
const QString GSalle = QStringLiteral("Salle");
const QString GGroupeSalle = QStringLiteral("GroupeSalle");
const QString GCours = QStringLiteral("Cours");
const QString GMatiere = QStringLiteral("Matiere");

template <class T> T& TableZEF(THandlesTable<T>& Handles, int Slot) {
    T* t = TableDeSlot(Handles, Slot);
    if (t == nullptr) throw EResultat(QStringLiteral("Description : une table de la base manque"));
    return *t;
}

// The text given to a creation order: the prefix, then the name, cut to the field.
QString NomCreationZEF(const QString& Prefixe, const QString& Nom, int Longueur) {
    return (Prefixe + Nom).left(Longueur);
}

// A creation order: the new record, 0 when refused.
std::uint32_t CreerZEF(std::unique_ptr<TOrdreDBReseauCreation> Ordre) {
    return ExecuterEtRetourner(std::move(Ordre), false);
}

// A refused change stops the whole creation: what the description asks is then not what the base holds.
template <class O> void ModifierZEF(std::unique_ptr<O> Ordre, std::uint32_t Numero) {
    ExecuterSurArticle(std::move(Ordre), Numero);
}

void ChaineComparaisonZEF(TConteneur& C, const QString& Libelle, const QString& Autre,
                          const QString& Propre) {
    if (Autre != Propre) C.AjouterErreur(Libelle + Autre + QStringLiteral(" <> ") + Propre);
}

// Sites are described by their rank among the base's sites (1 the first), never by record number:
// a replay creates them in that order (see "InfoSite").
std::uint32_t RangDeSiteZEF(int Slot, std::uint32_t Site) {
    if (Site == 0) return 0;
    const std::vector<std::uint32_t> sites = TableZEF(HandlesSite, Slot).TousLesNumeros();
    const auto i = std::find(sites.begin(), sites.end(), Site);
    return i == sites.end() ? 0 : std::uint32_t(i - sites.begin()) + 1;
}

std::uint32_t SiteDeRangZEF(int Slot, std::uint32_t Rang) {
    const std::vector<std::uint32_t> sites = TableZEF(HandlesSite, Slot).TousLesNumeros();
    return Rang >= 1 && Rang <= sites.size() ? sites[Rang - 1] : 0;
}

// Calendars too are described by their rank (0: none), which the replay of "InfoBase" gives them again.
std::uint32_t RangDeCalendrierZEF(int Slot, std::uint32_t Calendrier) {
    TNetCalendrier* t = TableDeSlot(HandlesCalendrier, Slot);
    return t != nullptr && t->Handle() != nullptr && Calendrier != 0 ? t->RangDeCalendrier(Calendrier) : 0;
}

std::uint32_t CalendrierDeRangZEF(int Slot, std::uint32_t Rang) {
    TNetCalendrier* t = TableDeSlot(HandlesCalendrier, Slot);
    return t != nullptr && t->Handle() != nullptr && Rang != 0 ? t->NumeroDeCalendrierParRang(Rang) : 0;
}

// A room's site: -1 for the base's first site (the default one), else its rank.
std::int32_t SiteDeSalleZEF(int Slot, std::uint32_t Site) {
    const std::uint32_t rang = RangDeSiteZEF(Slot, Site);
    return rang <= 1 ? -1 : std::int32_t(rang);
}

QString NomParDefautZEF(const char* Texte, std::uint32_t N) {
    return QString::fromLatin1(Texte) + QString::number(N);
}

// ---- Availabilities ----

// The availabilities of one described object: per kind ("Voeu", "IndispoSouple", "Indispo", "Priorite1",
// "Priorite2"), which places of which days are covered on which weeks; rebuilt as records on a replay.
class TConteneurDispoZEF {
public:
    struct TypeRessourceDispo {
        EnsembleCardinal Jours;
        EnsembleCardinal Places;
        bool ToutesPlaces = false;
        TDomaine Semaines{};
        int Ligne = 0;
    };
    std::array<std::vector<TypeRessourceDispo>, 5> Descriptions;

    static const QString& NomGenreDispo(int k) {
        static const QString noms[5] = {QStringLiteral("Voeu"), QStringLiteral("IndispoSouple"),
                                        QStringLiteral("Indispo"), QStringLiteral("Priorite1"),
                                        QStringLiteral("Priorite2")};
        return noms[k];
    }
    static int ChercherGenreDispo(const QString& Nom) {
        for (int k = 0; k < 5; ++k)
            if (NomGenreDispo(k) == Nom) return k;
        return -1;
    }

    void LireDepuisBase(int Slot, TypeGenreArticleDispo Genre, std::uint32_t Objet) {
        TNetDisponibilite* table = TableDeSlot(HandlesDisponibilite, Slot);
        if (table == nullptr) return;
        const TypeInfosBase& infos = InfosGrille(Slot);
        const std::uint32_t p = infos.PlacesParJour, j = infos.JoursParSemaine;
        // Kinds 3 and 4 are replacement priorities, not part of the problem read from a base.
        for (int k = 0; k < 3; ++k) {
            std::vector<TDomaine> domaines;
            std::vector<std::vector<bool>> grilles;
            for (std::uint32_t n : table->DisponibilitesDArticle(Genre, Objet, k)) {
                const TArticleDisponibilite a = table->LireDisponibilite(n);
                TDomaine utiles{};
                TDomaine::Intersection(a.DomaineDisponibilite, MasqueDomaine, utiles);
                if (TDomaine::NombreSemaines(utiles) == 0) continue;
                std::size_t d = 0;
                while (d < domaines.size() && !MemesSemainesDescription(domaines[d], a.DomaineDisponibilite))
                    ++d;
                if (d == domaines.size()) {
                    domaines.push_back(a.DomaineDisponibilite);
                    grilles.emplace_back(std::size_t(p) * j, false);
                }
                for (std::uint32_t q = a.PlaceDebut; q <= a.PlaceFin && q < p * j; ++q)
                    grilles[d][q] = true;
            }
            for (std::size_t d = 0; d < domaines.size(); ++d)
                for (std::uint32_t jour = 0; jour < j; ++jour) {
                    TypeRessourceDispo x;
                    x.Semaines = domaines[d];
                    for (std::uint32_t q = 0; q < p; ++q)
                        if (grilles[d][jour * p + q]) x.Places.Ajouter(q);
                    if (x.Places.Nombre() == 0) continue;
                    x.ToutesPlaces = std::uint32_t(x.Places.Nombre()) == p;
                    std::vector<TypeRessourceDispo>& liste = Descriptions[std::size_t(k)];
                    const auto meme =
                        std::find_if(liste.begin(), liste.end(), [&](const TypeRessourceDispo& y) {
                            return y.Places == x.Places && MemesSemainesDescription(y.Semaines, x.Semaines);
                        });
                    if (meme != liste.end()) {
                        meme->Jours.Ajouter(jour);
                        continue;
                    }
                    x.Jours.Ajouter(jour);
                    liste.push_back(x);
                }
        }
    }

    void CreerDansBase(int Slot, TypeGenreArticleDispo Genre, std::uint32_t Objet) {
        if (Objet == 0) return;
        TNetDisponibilite& table = TableZEF(HandlesDisponibilite, Slot);
        const TypeInfosBase& infos = InfosGrille(Slot);
        const std::uint32_t p = infos.PlacesParJour, j = infos.JoursParSemaine;
        for (int k = 0; k < 5; ++k) {
            std::vector<TDomaine> domaines;
            std::vector<std::vector<bool>> grilles;
            for (const TypeRessourceDispo& x : Descriptions[std::size_t(k)]) {
                // Days and places must lie in the base's grid.
                const std::uint32_t jourMax = x.Jours.Nombre() ? x.Jours.Element(x.Jours.Nombre() - 1) : 0;
                const std::uint32_t placeMax =
                    x.Places.Nombre() ? x.Places.Element(x.Places.Nombre() - 1) : 0;
                if (jourMax >= j || (!x.ToutesPlaces && placeMax >= p))
                    throw EDescriptionInvalide(
                        x.Ligne, QStringLiteral("disponibilité hors de la grille : jour %1, place %2")
                                     .arg(jourMax)
                                     .arg(placeMax));
                std::size_t d = 0;
                while (d < domaines.size() && !MemesSemainesDescription(domaines[d], x.Semaines))
                    ++d;
                if (d == domaines.size()) {
                    domaines.push_back(x.Semaines);
                    grilles.emplace_back(std::size_t(p) * j, false);
                }
                for (int a = 0; a < x.Jours.Nombre(); ++a)
                    for (std::uint32_t q = 0; q < p; ++q)
                        if (x.ToutesPlaces || x.Places.Contient(q))
                            grilles[d][x.Jours.Element(a) * p + q] = true;
            }
            for (std::size_t d = 0; d < domaines.size(); ++d)
                for (std::uint32_t q = 0; q < p * j;) {
                    if (!grilles[d][q]) {
                        ++q;
                        continue;
                    }
                    std::uint32_t fin = q;
                    while (fin + 1 < p * j && grilles[d][fin + 1])
                        ++fin;
                    if (CreerZEF(OrdreCreerDisponibilite(table, Genre, Objet, TypeGenreDisponibilite(k), q,
                                                         fin, domaines[d], ModeFaire)) == 0)
                        throw EResultat(QStringLiteral("Description : disponibilité refusée"));
                    q = fin + 1;
                }
        }
    }

    void EcrireXML(QDomElement& E) const {
        for (int k = 0; k < 5; ++k)
            for (const TypeRessourceDispo& x : Descriptions[std::size_t(k)]) {
                QDomElement f = E.ownerDocument().createElement(NomGenreDispo(k));
                f.setAttribute(QStringLiteral("jour"), EnsembleEnTexte(x.Jours));
                if (!x.ToutesPlaces) f.setAttribute(QStringLiteral("places"), EnsembleEnTexte(x.Places));
                if (!MemesSemainesDescription(x.Semaines, AnneeEntiereDescription()))
                    f.setAttribute(QStringLiteral("domaine"), TDomaine::EnTexte(x.Semaines));
                E.appendChild(f);
            }
    }

    void LireXML(const QDomElement& E) {
        for (QDomElement f = E.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
            const int k = ChercherGenreDispo(f.tagName());
            if (k < 0) continue;
            TypeRessourceDispo x;
            x.Ligne = f.lineNumber();
            try {
                // A grid has at most 7 days and 1440 places a day: anything larger is not a description.
                x.Jours = EnsembleDepuisTexte(f.attribute(QStringLiteral("jour")));
                x.ToutesPlaces = !f.hasAttribute(QStringLiteral("places"));
                if (!x.ToutesPlaces) x.Places = EnsembleDepuisTexte(f.attribute(QStringLiteral("places")));
            } catch (const EResultat& e) {
                throw EDescriptionInvalide(f.lineNumber(), QString::fromUtf8(e.what()));
            }
            if ((x.Jours.Nombre() && x.Jours.Element(x.Jours.Nombre() - 1) > 6) ||
                (x.Places.Nombre() && x.Places.Element(x.Places.Nombre() - 1) >= 1440))
                throw EDescriptionInvalide(
                    f.lineNumber(),
                    QStringLiteral("jour ou place de <%1> hors de la semaine").arg(f.tagName()));
            EchangerDomaine(false, QStringLiteral("domaine"), f, false, AnneeEntiereDescription(),
                            x.Semaines);
            Descriptions[std::size_t(k)].push_back(x);
        }
    }

    // Both ways: an availability the base lost is as much a difference as one it gained.
    void ComparerA(TConteneur& C, const TConteneurDispoZEF& Autre) const {
        Manquantes(C, Autre);
        Autre.Manquantes(C, *this);
    }
    void Manquantes(TConteneur& C, const TConteneurDispoZEF& Autre) const {
        for (int k = 0; k < 5; ++k)
            for (const TypeRessourceDispo& x : Descriptions[std::size_t(k)]) {
                const auto& liste = Autre.Descriptions[std::size_t(k)];
                const bool trouve = std::any_of(liste.begin(), liste.end(), [&](const TypeRessourceDispo& y) {
                    // A whole day read from a document lists no places: the flag stands for them.
                    return y.Jours == x.Jours &&
                           (x.ToutesPlaces || y.ToutesPlaces ? x.ToutesPlaces == y.ToutesPlaces
                                                             : y.Places == x.Places);
                });
                if (!trouve) C.AjouterErreur(QStringLiteral("Disponibilitée manquante"));
            }
    }
};

// ---- Hour constraints of teachers and classes ----

// The limits a teacher or a class places on its week, in the child elements "ContraintesHoraires",
// "ContraintesDemisJournees", "EcourtesAuPlusTot" and "EcourtesAuPlusTard" and the attribute
// "travailendemijournee".
struct TContraintesHorairesZEF {
    std::uint32_t MaxJour = 0, MaxMatin = 0, MaxApresMidi = 0;
    std::uint32_t MaxMatins = 8, MaxApresMidis = 8, JoursLibres = 0, DemiJoursLibres = 0;
    std::uint32_t TotJours = 0, TotHeures = 0, TardJours = 0, TardHeures = 0;
    bool DemiJournee = false;
    // The half-board days of the resource, kept only when they are not the base's own.
    bool DemiPensionDifferente = false;
    std::uint8_t JoursDemiPension = 0;

    static bool AccepteFils(const QString& Nom) {
        return Nom == QLatin1String("ContraintesHoraires") ||
               Nom == QLatin1String("ContraintesDemisJournees") ||
               Nom == QLatin1String("EcourtesAuPlusTot") || Nom == QLatin1String("EcourtesAuPlusTard");
    }
    template <class A> void LireDe(const A& a) {
        MaxJour = a.MaxHeuresParJour;
        MaxMatin = a.MaxHeuresMatin;
        MaxApresMidi = a.MaxHeuresApresMidi;
        MaxMatins = a.MaxMatinsTravailles;
        MaxApresMidis = a.MaxApresMidisTravailles;
        TotJours = a.JoursEcourtesMatin;
        TotHeures = a.HeuresEcourteesMatin;
        TardJours = a.JoursEcourtesApresMidi;
        TardHeures = a.HeuresEcourteesApresMidi;
        DemiJournee = a.TravailEnDemiJournee;
    }
    template <class A> void LireDemiPension(const A& a, int Slot) {
        const TypeInfosBase& infos = InfosGrille(Slot);
        std::uint8_t base = 0;
        for (int d = 0; d < 7; ++d)
            if (infos.JoursDemiPension[std::size_t(d)] != 0) base |= std::uint8_t(1u << d);
        JoursDemiPension = a.JoursConcernesDemiPension;
        DemiPensionDifferente = (JoursDemiPension & 0x7F) != base;
    }
    void Echanger(bool Ecrire, QDomElement& E, bool AvecJoursLibres) {
        const auto fils = [&](const char* nom, bool present) {
            const QString n = QString::fromLatin1(nom);
            if (!Ecrire) return E.firstChildElement(n);
            if (!present) return QDomElement();
            QDomElement f = E.ownerDocument().createElement(n);
            E.appendChild(f);
            return f;
        };
        QDomElement h = fils("ContraintesHoraires", MaxJour || MaxMatin || MaxApresMidi);
        EchangerCardinal(Ecrire, QStringLiteral("maxheuresjour"), h, false, 0, MaxJour);
        EchangerCardinal(Ecrire, QStringLiteral("maxheuresmatin"), h, false, 0, MaxMatin);
        EchangerCardinal(Ecrire, QStringLiteral("maxheuresapresmidi"), h, false, 0, MaxApresMidi);
        QDomElement d = fils("ContraintesDemisJournees",
                             MaxMatins < 8 || MaxApresMidis < 8 || JoursLibres || DemiJoursLibres);
        EchangerCardinal(Ecrire, QStringLiteral("maxmatinstravailles"), d, false, 8, MaxMatins);
        EchangerCardinal(Ecrire, QStringLiteral("maxapresmidistravailles"), d, false, 8, MaxApresMidis);
        if (AvecJoursLibres) {
            EchangerCardinal(Ecrire, QStringLiteral("jourslibresgarantis"), d, false, 0, JoursLibres);
            EchangerCardinal(Ecrire, QStringLiteral("demijourslibresgarantis"), d, false, 0, DemiJoursLibres);
        }
        QDomElement t = fils("EcourtesAuPlusTot", TotJours != 0);
        EchangerCardinal(Ecrire, QStringLiteral("joursecourtes"), t, false, 0, TotJours);
        EchangerCardinal(Ecrire, QStringLiteral("nbrheuresecourtees"), t, false, 0, TotHeures);
        QDomElement r = fils("EcourtesAuPlusTard", TardJours != 0);
        EchangerCardinal(Ecrire, QStringLiteral("joursecourtes"), r, false, 0, TardJours);
        EchangerCardinal(Ecrire, QStringLiteral("nbrheuresecourtees"), r, false, 0, TardHeures);
        EchangerBooleen(Ecrire, QStringLiteral("travailendemijournee"), E, false, false, DemiJournee);
        if (Ecrire) {
            if (DemiPensionDifferente)
                E.setAttribute(QStringLiteral("joursdemipension"), OctetEnTexte(JoursDemiPension));
        } else {
            DemiPensionDifferente = E.hasAttribute(QStringLiteral("joursdemipension"));
            JoursDemiPension =
                DemiPensionDifferente ? OctetDepuisTexte(E.attribute(QStringLiteral("joursdemipension"))) : 0;
        }
        // Counts of a week: days and half-days at most 8 (8 is "no limit"), hours of a day within a day.
        if (!Ecrire && (MaxMatins > 8 || MaxApresMidis > 8 || JoursLibres > 7 || DemiJoursLibres > 14 ||
                        TotJours > 7 || TardJours > 7 || MaxJour > 1440 || MaxMatin > 1440 ||
                        MaxApresMidi > 1440 || TotHeures > 1440 || TardHeures > 1440))
            throw EDescriptionInvalide(
                E.lineNumber(), QStringLiteral("contrainte horaire de <%1> hors limites").arg(E.tagName()));
    }
    void Comparer(TConteneur& C, const TContraintesHorairesZEF& a) const {
        const std::pair<const char*, bool> ecarts[] = {
            {"MaxHeuresParJour", a.MaxJour != MaxJour},
            {"MaxHeuresMatin", a.MaxMatin != MaxMatin},
            {"MaxHeuresApresMidi", a.MaxApresMidi != MaxApresMidi},
            {"MaxMatinsTravailles", a.MaxMatins != MaxMatins},
            {"MaxApresMidisTravailles", a.MaxApresMidis != MaxApresMidis},
            {"JoursLibresGarantis", a.JoursLibres != JoursLibres},
            {"DemiJoursLibresGarantis", a.DemiJoursLibres != DemiJoursLibres},
            {"JoursEcourtesAuPlusTotGarantis", a.TotJours != TotJours},
            // Hours of shortened days mean something only with days (the element carries both).
            {"NombreHeuresEcourteesAuPlusTot", TotJours != 0 && a.TotHeures != TotHeures},
            {"JoursEcourtesAuPlusTardGarantis", a.TardJours != TardJours},
            {"NombreHeuresEcourteesAuPlusTard", TardJours != 0 && a.TardHeures != TardHeures},
        };
        for (const auto& [texte, ecart] : ecarts)
            if (ecart) C.AjouterErreur(QString::fromLatin1(texte));
    }
    // The field orders of the teacher or class, each only when it is not the default.
    template <class O, class T, class M>
    void Creer(T& Table, std::uint32_t Objet, M Modif, bool AvecJoursLibres) const {
        const auto appliquer = [&](bool si, auto modification) {
            if (si) ModifierZEF(std::make_unique<O>(Table, modification, ModeFaire), Objet);
        };
        appliquer(MaxJour != 0, Modif.MaxJour(MaxJour));
        appliquer(MaxMatin != 0, Modif.MaxMatin(MaxMatin));
        appliquer(MaxApresMidi != 0, Modif.MaxApresMidi(MaxApresMidi));
        appliquer(MaxMatins < 8, Modif.MaxMatins(MaxMatins));
        appliquer(MaxApresMidis < 8, Modif.MaxApresMidis(MaxApresMidis));
        if (AvecJoursLibres) {
            appliquer(JoursLibres != 0, Modif.JoursLibres(JoursLibres));
            appliquer(DemiJoursLibres != 0, Modif.DemiJoursLibres(DemiJoursLibres));
        }
        appliquer(TotJours != 0, Modif.TotJours(TotJours));
        appliquer(TotHeures != 0, Modif.TotHeures(TotHeures));
        appliquer(TardJours != 0, Modif.TardJours(TardJours));
        appliquer(TardHeures != 0, Modif.TardHeures(TardHeures));
        appliquer(DemiJournee, Modif.DemiJournee(DemiJournee));
        appliquer(DemiPensionDifferente, Modif.DemiPension(JoursDemiPension));
    }
};

struct TModificationsHorairesProfZEF {
    static auto MaxJour(std::uint32_t v) { return ModificationMaxHeuresParJourProfesseur(v); }
    static auto MaxMatin(std::uint32_t v) { return ModificationMaxHeuresMatinProfesseur(v); }
    static auto MaxApresMidi(std::uint32_t v) { return ModificationMaxHeuresApresMidiProfesseur(v); }
    static auto MaxMatins(std::uint32_t v) { return ModificationMaxMatinsTravaillesProfesseur(v); }
    static auto MaxApresMidis(std::uint32_t v) { return ModificationMaxApresMidisTravaillesProfesseur(v); }
    static auto JoursLibres(std::uint32_t v) { return ModificationJoursLibresGarantisProfesseur(v); }
    static auto DemiJoursLibres(std::uint32_t v) { return ModificationDemiJoursLibresGarantisProfesseur(v); }
    static auto TotJours(std::uint32_t v) { return ModificationJoursEcourtesMatinProfesseur(v); }
    static auto TotHeures(std::uint32_t v) { return ModificationHeuresEcourteesMatinProfesseur(v); }
    static auto TardJours(std::uint32_t v) { return ModificationJoursEcourtesApresMidiProfesseur(v); }
    static auto TardHeures(std::uint32_t v) { return ModificationHeuresEcourteesApresMidiProfesseur(v); }
    static auto DemiJournee(bool v) { return ModificationTravailEnDemiJourneeProfesseur(v); }
    static auto DemiPension(std::uint8_t v) { return ModificationJoursConcernesDemiPensionProfesseur(v); }
};

struct TModificationsHorairesClasseZEF {
    static auto MaxJour(std::uint32_t v) { return ModificationMaxHeuresParJourClasse(v); }
    static auto MaxMatin(std::uint32_t v) { return ModificationMaxHeuresMatinClasse(v); }
    static auto MaxApresMidi(std::uint32_t v) { return ModificationMaxHeuresApresMidiClasse(v); }
    static auto MaxMatins(std::uint32_t v) { return ModificationMaxMatinsTravaillesClasse(v); }
    static auto MaxApresMidis(std::uint32_t v) { return ModificationMaxApresMidisTravaillesClasse(v); }
    static auto JoursLibres(std::uint32_t v) {
        return ModificationMaxHeuresParJourClasse(v);
    } // not for classes
    static auto DemiJoursLibres(std::uint32_t v) { return ModificationMaxHeuresParJourClasse(v); }
    static auto TotJours(std::uint32_t v) { return ModificationJoursEcourtesMatinClasse(v); }
    static auto TotHeures(std::uint32_t v) { return ModificationHeuresEcourteesMatinClasse(v); }
    static auto TardJours(std::uint32_t v) { return ModificationJoursEcourtesApresMidiClasse(v); }
    static auto TardHeures(std::uint32_t v) { return ModificationHeuresEcourteesApresMidiClasse(v); }
    static auto DemiJournee(bool v) { return ModificationTravailEnDemiJourneeClasse(v); }
    static auto DemiPension(std::uint8_t v) { return ModificationJoursConcernesDemiPensionClasse(v); }
};

// ---- Teachers ----

class TConteneurProfZEF : public TConteneur {
public:
    using TConteneur::TConteneur;
    TConteneurDispoZEF Dispos;
    TContraintesHorairesZEF Horaires;
    QString Nom, Prenom, Code;
    std::uint32_t Cree = 0;
    // The maximum service hours, kept only when they are not what a new teacher gets.
    bool HeuresServicesDifferentes = false;
    TypeDuree HeuresServices;

    bool AccepteFils(const QString& Nom) const override {
        return TConteneurDispoZEF::ChercherGenreDispo(Nom) >= 0 || TContraintesHorairesZEF::AccepteFils(Nom);
    }
    QString NomGenre() const override { return GProf; }
    static TypeDuree HeuresServicesParDefaut(int Slot) {
        TArticleProfesseur p{};
        TableZEF(HandlesProfesseur, Slot).InitialiserArticleProfesseur(p);
        return p.MaxHeuresServices;
    }
    void LireDepuisBase(int Slot, std::uint32_t Objet) override {
        Dispos.LireDepuisBase(Slot, TypeGenreArticleDispo::GA_Professeur, Objet);
        const TArticleProfesseur p = TableZEF(HandlesProfesseur, Slot).Article(Objet);
        Nom = p.Nom.VersChaine();
        Prenom = p.Prenom.VersChaine();
        Horaires.LireDe(p);
        Horaires.LireDemiPension(p, Slot);
        Horaires.JoursLibres = p.JoursLibresGarantis;
        Horaires.DemiJoursLibres = p.DemiJoursLibresGarantis;
        HeuresServices = p.MaxHeuresServices;
        HeuresServicesDifferentes = !EgauxAvecTolerance(HeuresServices.Valeur, HeuresServicesParDefaut(Slot).Valeur);
    }
    std::uint32_t CreerDansBase(int Slot, std::uint32_t, const QString& Prefixe) override {
        Cree = CreerZEF(std::make_unique<TOrdreCreerProfesseur>(TableZEF(HandlesProfesseur, Slot),
                                                                NomCreationZEF(Prefixe, Nom, 30),
                                                                Prenom.left(16), false, ModeFaire));
        if (Cree != 0) {
            Horaires.Creer<TOrdreModifierProfesseur>(TableZEF(HandlesProfesseur, Slot), Cree,
                                                     TModificationsHorairesProfZEF{}, true);
            if (HeuresServicesDifferentes)
                ModifierZEF(std::make_unique<TOrdreModifierProfesseur>(
                                TableZEF(HandlesProfesseur, Slot),
                                ModificationMaxHeuresServicesProfesseur(HeuresServices), ModeFaire),
                            Cree);
        }
        Dispos.CreerDansBase(Slot, TypeGenreArticleDispo::GA_Professeur, Cree);
        return Cree;
    }
    void EchangerXML(bool Ecrire, QDomElement& E) override {
        if (Ecrire)
            Dispos.EcrireXML(E);
        else
            Dispos.LireXML(E);
        EchangerCardinal(Ecrire, QStringLiteral("id"), E, true, 0, Numero);
        EchangerChaine(Ecrire, QStringLiteral("nom"), E, false, NomParDefautZEF("Prof ", Numero), Nom);
        EchangerChaine(Ecrire, QStringLiteral("prenom"), E, false, QString(), Prenom);
        EchangerChaine(Ecrire, QStringLiteral("code"), E, false, QString(), Code);
        Horaires.Echanger(Ecrire, E, true);
        const QString attribut = QStringLiteral("heuresservices");
        if (Ecrire) {
            if (HeuresServicesDifferentes) {
                QString texte;
                TOutilDuree::EnChaine(HeuresServices, texte);
                E.setAttribute(attribut, texte);
            }
        } else {
            HeuresServicesDifferentes = E.hasAttribute(attribut);
            if (HeuresServicesDifferentes && TOutilDuree::DepuisChaine(E.attribute(attribut), HeuresServices) != nullptr)
                throw EDescriptionInvalide(E.lineNumber(), QStringLiteral("« heuresservices » de <Professeur> "
                                                                          "n'est pas une durée : « %1 »")
                                                               .arg(E.attribute(attribut)));
        }
    }
    bool ComparerA(const TConteneur& Autre) override {
        const auto* a = dynamic_cast<const TConteneurProfZEF*>(&Autre);
        if (a == nullptr) return false;
        Dispos.ComparerA(*this, a->Dispos);
        Horaires.Comparer(*this, a->Horaires);
        ChaineComparaisonZEF(*this, QStringLiteral("Erreur Nom : "), a->Nom, Nom);
        ChaineComparaisonZEF(*this, QStringLiteral("Erreur Prenom : "), a->Prenom, Prenom);
        return true;
    }
};

// ---- Subjects ----

class TConteneurMatiereZEF : public TConteneur {
public:
    using TConteneur::TConteneur;
    QString Nom, Libelle;
    std::uint32_t MaxHeures = 0, Couleur = 0, Cree = 0;

    QString NomGenre() const override { return GMatiere; }
    void LireDepuisBase(int Slot, std::uint32_t Objet) override {
        const TArticleMatiere m = TableZEF(HandlesMatiere, Slot).Article(Objet);
        Nom = m.Code.VersChaine();
        Libelle = m.Libelle.VersChaine();
        MaxHeures = std::uint32_t(std::max(m.MaxHeures, 0));
        Couleur = m.CouleurMatiere;
    }
    std::uint32_t CreerDansBase(int Slot, std::uint32_t, const QString& Prefixe) override {
        TNetMatiere& table = TableZEF(HandlesMatiere, Slot);
        // A new base holds built-in subjects: a subject of the same code is the same subject (codes are
        // unique), and the comparison tells when its label differs.
        const QString code = NomCreationZEF(Prefixe, Nom, 6);
        for (std::uint32_t m : table.TousLesNumeros())
            if (table.Article(m).Code.VersChaine() == code) return Cree = m;
        Cree = CreerZEF(std::make_unique<TOrdreCreerMatiere>(
            table, NomCreationZEF(Prefixe, Nom, 6), NomCreationZEF(Prefixe, Libelle, 30), ModeFaire));
        if (Cree != 0) {
            const TOrdresTable<TArticleMatiere> ordres(table, std::make_shared<TReglesOrdresTable>());
            ModifierZEF(ordres.Modifier(&TArticleMatiere::CouleurMatiere, Couleur, ModeFaire), Cree);
        }
        return Cree;
    }
    void EchangerXML(bool Ecrire, QDomElement& E) override {
        EchangerCardinal(Ecrire, QStringLiteral("id"), E, true, 0, Numero);
        EchangerChaine(Ecrire, QStringLiteral("nom"), E, false, NomParDefautZEF("Matiere ", Numero), Nom);
        EchangerChaine(Ecrire, QStringLiteral("libelle"), E, false, QString(), Libelle);
        EchangerCardinal(Ecrire, QStringLiteral("maxheures"), E, false, 0, MaxHeures);
        if (Ecrire)
            E.setAttribute(QStringLiteral("couleur"), QString::number(std::int32_t(Couleur)));
        else {
            if (!E.hasAttribute(QStringLiteral("couleur")))
                throw EDescriptionInvalide(E.lineNumber(), QStringLiteral("<Matiere> sans « couleur »"));
            std::int32_t c = 0;
            EchangerEntier(false, QStringLiteral("couleur"), E, false, 0, c);
            Couleur = std::uint32_t(c);
        }
    }
    bool ComparerA(const TConteneur& Autre) override {
        const auto* a = dynamic_cast<const TConteneurMatiereZEF*>(&Autre);
        if (a == nullptr) return false;
        ChaineComparaisonZEF(*this, QStringLiteral("Erreur Libelle : "), a->Libelle, Libelle);
        ChaineComparaisonZEF(*this, QStringLiteral("Erreur Nom : "), a->Nom, Nom);
        return true;
    }
};

// ---- Rooms and room groups ----

// A room of one occurrence is a "Salle", a room of several a "GroupeSalle".
bool EstGroupeDeSallesZEF(int Slot, std::uint32_t Salle) {
    return TableZEF(HandlesSalle, Slot).Article(Salle).NombreDOccurences >= 2;
}

void CreerMembreSalleZEF(int Slot, std::uint32_t Groupe, std::uint32_t Salle) {
    if (Groupe == 0 || Salle == 0) return;
    TNetRelationSalles& relations = TableZEF(HandlesRelationSalles, Slot);
    const auto priorite = std::uint32_t(relations.RelationsDuGroupe(Groupe).size() + 1);
    if (CreerZEF(OrdreCreerRelationSalles(relations, Groupe, Salle, priorite, ModeFaire)) == 0)
        throw EResultat(
            QStringLiteral("Description : la salle %1 n'a pas pu rejoindre son groupe").arg(Salle));
}

// The described site (a rank, -1 for none) given to a room created here; a rank the base does not
// hold leaves the room on the default site, which the comparison then reports.
void DonnerSiteSalleZEF(int Slot, std::int32_t Site, std::uint32_t Salle) {
    if (Site < 0 || Salle == 0) return;
    const std::uint32_t site = SiteDeRangZEF(Slot, std::uint32_t(Site));
    if (site == 0) return;
    ModifierZEF(OrdreModifierSiteSalle(TableZEF(HandlesSalle, Slot), site, ModeFaire), Salle);
}

class TConteneurSalleZEF : public TConteneur {
public:
    using TConteneur::TConteneur;
    TConteneurDispoZEF Dispos;
    QString Nom, Code;
    std::uint32_t Groupe = 0, Effectif = 0, Cree = 0;
    std::int32_t Site = -1;

    bool AccepteFils(const QString& Nom) const override {
        return TConteneurDispoZEF::ChercherGenreDispo(Nom) >= 0;
    }
    QString NomGenre() const override { return GSalle; }
    void LireDepuisBase(int Slot, std::uint32_t Objet) override {
        Dispos.LireDepuisBase(Slot, TypeGenreArticleDispo::GA_Salle, Objet);
        const TArticleSalle s = TableZEF(HandlesSalle, Slot).Article(Objet);
        Nom = s.Nom.VersChaine();
        Effectif = s.Capacite;
        Site = SiteDeSalleZEF(Slot, s.Site);
        Groupe = NumeroDe(GGroupeSalle, TableZEF(HandlesRelationSalles, Slot).GroupeDeSallesDe(Objet));
    }
    std::uint32_t CreerDansBase(int Slot, std::uint32_t, const QString& Prefixe) override {
        const std::uint32_t groupe = ObjetBaseDe(GGroupeSalle, Groupe);
        TNetSalle& table = TableZEF(HandlesSalle, Slot);
        Cree =
            CreerZEF(std::make_unique<TOrdreCreerSalle>(table, NomCreationZEF(Prefixe, Nom, 15), ModeFaire));
        if (Cree == 0) return 0;
        if (Effectif != 0)
            ModifierZEF(
                std::make_unique<TOrdreModifierSalle>(table, ModificationCapaciteSalle(Effectif), ModeFaire),
                Cree);
        CreerMembreSalleZEF(Slot, groupe, Cree);
        DonnerSiteSalleZEF(Slot, Site, Cree);
        Dispos.CreerDansBase(Slot, TypeGenreArticleDispo::GA_Salle, Cree);
        return Cree;
    }
    void EchangerXML(bool Ecrire, QDomElement& E) override {
        if (Ecrire)
            Dispos.EcrireXML(E);
        else
            Dispos.LireXML(E);
        EchangerCardinal(Ecrire, QStringLiteral("id"), E, true, 0, Numero);
        EchangerChaine(Ecrire, QStringLiteral("nom"), E, false, NomParDefautZEF("Partition ", Numero), Nom);
        EchangerChaine(Ecrire, QStringLiteral("code"), E, false, QString(), Code);
        if (Ecrire)
            EchangerCardinal(true, QStringLiteral("gref"), E, false, 0, Groupe);
        else
            Groupe = NumeroDIdent(GGroupeSalle, E, QStringLiteral("gref"));
        EchangerCardinal(Ecrire, QStringLiteral("effectif"), E, false, 0, Effectif);
        EchangerEntier(Ecrire, QStringLiteral("site"), E, false, -1, Site);
    }
    bool ComparerA(const TConteneur& Autre) override {
        const auto* a = dynamic_cast<const TConteneurSalleZEF*>(&Autre);
        if (a == nullptr) return false;
        Dispos.ComparerA(*this, a->Dispos);
        ChaineComparaisonZEF(*this, QStringLiteral("Erreur Nom : "), a->Nom, Nom);
        if (a->Groupe != 0 && NumeroDeCompare(GGroupeSalle, a->Groupe) != Groupe)
            AjouterErreur(QStringLiteral("groupe"));
        if (a->Site != Site) AjouterErreur(QStringLiteral("site"));
        return true;
    }
};

class TConteneurGroupeSalleZEF : public TConteneur {
public:
    using TConteneur::TConteneur;
    TConteneurDispoZEF Dispos;
    QString Nom, Code;
    std::uint32_t Parent = 0, Occurences = 0, Effectif = 0, Cree = 0;
    std::int32_t Site = -1;

    bool AccepteFils(const QString& Nom) const override {
        return TConteneurDispoZEF::ChercherGenreDispo(Nom) >= 0;
    }
    QString NomGenre() const override { return GGroupeSalle; }
    void LireDepuisBase(int Slot, std::uint32_t Objet) override {
        Dispos.LireDepuisBase(Slot, TypeGenreArticleDispo::GA_Salle, Objet);
        const TArticleSalle s = TableZEF(HandlesSalle, Slot).Article(Objet);
        Nom = s.Nom.VersChaine();
        Effectif = s.Capacite;
        Occurences = s.NombreDOccurences;
        Site = SiteDeSalleZEF(Slot, s.Site);
        TNetRelationSalles& relations = TableZEF(HandlesRelationSalles, Slot);
        Parent = NumeroDe(GGroupeSalle, relations.GroupeDeSallesDe(Objet));
        // The members, in the order of their priorities, so that a replay keeps it.
        for (std::uint32_t r : relations.RelationsDuGroupeParPriorite(Objet)) {
            const std::uint32_t membre = relations.Article(r).Salle;
            Correspondance.NumeroDObjetBase(EstGroupeDeSallesZEF(Slot, membre) ? GGroupeSalle : GSalle,
                                            membre, 0);
        }
    }
    std::uint32_t CreerDansBase(int Slot, std::uint32_t, const QString& Prefixe) override {
        const std::uint32_t parent = ObjetBaseDe(GGroupeSalle, Parent);
        TNetSalle& table = TableZEF(HandlesSalle, Slot);
        Cree =
            CreerZEF(std::make_unique<TOrdreCreerSalle>(table, NomCreationZEF(Prefixe, Nom, 15), ModeFaire));
        if (Cree == 0) return 0;
        ModifierZEF(std::make_unique<TOrdreModifierSalle>(
                        table, ModificationNombreDOccurencesSalle(Occurences), ModeFaire),
                    Cree);
        if (Effectif != 0)
            ModifierZEF(
                std::make_unique<TOrdreModifierSalle>(table, ModificationCapaciteSalle(Effectif), ModeFaire),
                Cree);
        CreerMembreSalleZEF(Slot, parent, Cree);
        DonnerSiteSalleZEF(Slot, Site, Cree);
        Dispos.CreerDansBase(Slot, TypeGenreArticleDispo::GA_Salle, Cree);
        return Cree;
    }
    void EchangerXML(bool Ecrire, QDomElement& E) override {
        if (Ecrire)
            Dispos.EcrireXML(E);
        else
            Dispos.LireXML(E);
        EchangerCardinal(Ecrire, QStringLiteral("id"), E, true, 0, Numero);
        EchangerChaine(Ecrire, QStringLiteral("nom"), E, false, NomParDefautZEF("Partition ", Numero), Nom);
        EchangerChaine(Ecrire, QStringLiteral("code"), E, false, QString(), Code);
        EchangerCardinal(Ecrire, QStringLiteral("effectif"), E, false, 0, Effectif);
        if (Ecrire)
            EchangerCardinal(true, QStringLiteral("gref"), E, false, 0, Parent);
        else
            Parent = NumeroDIdent(GGroupeSalle, E, QStringLiteral("gref"));
        EchangerCardinal(Ecrire, QStringLiteral("nbocc"), E, false, 0, Occurences);
        EchangerEntier(Ecrire, QStringLiteral("site"), E, false, -1, Site);
        if (!Ecrire && (Occurences < 2 || Occurences > 1000))
            throw EDescriptionInvalide(
                E.lineNumber(),
                QStringLiteral("« nbocc » de <GroupeSalle> hors de 2 à 1000 : %1").arg(Occurences));
    }
    bool ComparerA(const TConteneur& Autre) override {
        const auto* a = dynamic_cast<const TConteneurGroupeSalleZEF*>(&Autre);
        if (a == nullptr) return false;
        Dispos.ComparerA(*this, a->Dispos);
        ChaineComparaisonZEF(*this, QStringLiteral("Erreur Nom : "), a->Nom, Nom);
        if (a->Parent != 0 && NumeroDeCompare(GGroupeSalle, a->Parent) != Parent)
            AjouterErreur(QStringLiteral("groupe"));
        if (a->Occurences != Occurences) {
            AjouterErreur(QStringLiteral("occurence"));
            return false;
        }
        return true;
    }
};

// ---- Classes, partitions, class parts, groups ----

class TConteneurClasseZEF : public TConteneur {
public:
    using TConteneur::TConteneur;
    TConteneurDispoZEF Dispos;
    TContraintesHorairesZEF Horaires;
    std::vector<std::pair<std::uint32_t, std::int32_t>> PoidsMatieres; // subject, weight
    QString Nom, Code;
    std::uint32_t Calendrier = 0, Effectif = 0, Cree = 0;

    bool AccepteFils(const QString& Nom) const override {
        return TConteneurDispoZEF::ChercherGenreDispo(Nom) >= 0 ||
               TContraintesHorairesZEF::AccepteFils(Nom) || Nom == QLatin1String("PoidsMatiere");
    }
    QString NomGenre() const override { return GClasse; }
    void LireDepuisBase(int Slot, std::uint32_t Objet) override {
        Dispos.LireDepuisBase(Slot, TypeGenreArticleDispo::GA_Classe, Objet);
        const TArticleClasse c = TableZEF(HandlesClasse, Slot).Article(Objet);
        Nom = c.Nom.VersChaine();
        Effectif = c.Effectif;
        Calendrier = RangDeCalendrierZEF(Slot, c.Calendrier);
        Horaires.LireDe(c);
        Horaires.LireDemiPension(c, Slot);
        if (TNetRelationClasseMatiere* poids = TableDeSlot(HandlesRelationClasseMatiere, Slot))
            for (std::uint32_t r : poids->RelationsDeClasse(Objet)) {
                const TArticleRelationClasseMatiere a = poids->Article(r);
                const std::uint32_t m = NumeroDe(GMatiere, a.Matiere);
                if (m != 0) PoidsMatieres.push_back({m, a.Poids});
            }
    }
    std::uint32_t CreerDansBase(int Slot, std::uint32_t, const QString& Prefixe) override {
        TNetClasse& table = TableZEF(HandlesClasse, Slot);
        Cree =
            CreerZEF(std::make_unique<TOrdreCreerClasse>(table, NomCreationZEF(Prefixe, Nom, 16), ModeFaire));
        if (Cree != 0 && Effectif != 0)
            ModifierZEF(std::make_unique<TOrdreModifierClasse>(table, ModificationEffectifClasse(Effectif),
                                                               ModeFaire),
                        Cree);
        if (const std::uint32_t calendrier = CalendrierDeRangZEF(Slot, Calendrier); Cree != 0 && calendrier != 0)
            ModifierZEF(std::make_unique<TOrdreModifierClasse>(table, ModificationCalendrierClasse(calendrier),
                                                               ModeFaire),
                        Cree);
        if (Cree != 0)
            for (const auto& [m, poids] : PoidsMatieres) {
                TArticleRelationClasseMatiere r{};
                r.Classe = Cree;
                r.Matiere = ObjetBaseDe(GMatiere, m);
                r.Poids = poids;
                if (CreerZEF(OrdreCreerRelationClasseMatiereSurModele(
                        TableZEF(HandlesRelationClasseMatiere, Slot), r, ModeFaire)) == 0)
                    throw EResultat(
                        QStringLiteral("Description : poids de matière refusé pour la classe %1").arg(Nom));
            }
        if (Cree != 0)
            Horaires.Creer<TOrdreModifierClasse>(table, Cree, TModificationsHorairesClasseZEF{}, false);
        Dispos.CreerDansBase(Slot, TypeGenreArticleDispo::GA_Classe, Cree);
        return Cree;
    }
    void EchangerXML(bool Ecrire, QDomElement& E) override {
        if (Ecrire)
            Dispos.EcrireXML(E);
        else
            Dispos.LireXML(E);
        EchangerCardinal(Ecrire, QStringLiteral("id"), E, true, 0, Numero);
        EchangerChaine(Ecrire, QStringLiteral("nom"), E, false, NomParDefautZEF("Classe ", Numero), Nom);
        EchangerChaine(Ecrire, QStringLiteral("code"), E, false, QString(), Code);
        EchangerCardinal(Ecrire, QStringLiteral("calendrier"), E, false, 0, Calendrier);
        EchangerCardinal(Ecrire, QStringLiteral("effectif"), E, false, 0, Effectif);
        Horaires.Echanger(Ecrire, E, false);
        if (Ecrire) {
            for (const auto& [m, poids] : PoidsMatieres) {
                QDomElement f = E.ownerDocument().createElement(QStringLiteral("PoidsMatiere"));
                f.setAttribute(QStringLiteral("matiere"), QString::number(m));
                f.setAttribute(QStringLiteral("poids"), QString::number(poids));
                E.appendChild(f);
            }
        } else {
            for (QDomElement f = E.firstChildElement(QStringLiteral("PoidsMatiere")); !f.isNull();
                 f = f.nextSiblingElement(QStringLiteral("PoidsMatiere"))) {
                const std::uint32_t m = NumeroDIdent(GMatiere, f, QStringLiteral("matiere"));
                if (m == 0)
                    throw EDescriptionInvalide(f.lineNumber(),
                                               QStringLiteral("<PoidsMatiere> sans « matiere »"));
                std::int32_t poids = 0;
                EchangerEntier(false, QStringLiteral("poids"), f, false, 0, poids);
                PoidsMatieres.push_back({m, poids});
            }
        }
    }
    bool ComparerA(const TConteneur& Autre) override {
        const auto* a = dynamic_cast<const TConteneurClasseZEF*>(&Autre);
        if (a == nullptr) return false;
        Dispos.ComparerA(*this, a->Dispos);
        Horaires.Comparer(*this, a->Horaires);
        ChaineComparaisonZEF(*this, QStringLiteral("Erreur Nom : "), a->Nom, Nom);
        if (a->Calendrier != Calendrier)
            AjouterErreur(
                QStringLiteral("Erreur NumeroCalendrier : %1 <> %2").arg(a->Calendrier).arg(Calendrier));
        return true;
    }
};

class TConteneurPartitionZEF : public TConteneur {
public:
    using TConteneur::TConteneur;
    QString Nom;
    std::uint32_t Classe = 0, Cree = 0;

    QString NomGenre() const override { return GPartition; }
    void LireDepuisBase(int Slot, std::uint32_t Objet) override {
        const TArticlePartition p = TableZEF(HandlesPartition, Slot).Article(Objet);
        Nom = p.Nom.VersChaine();
        Classe = NumeroDe(GClasse, p.Classe);
    }
    std::uint32_t CreerDansBase(int Slot, std::uint32_t, const QString& Prefixe) override {
        TArticlePartition p{};
        p.Nom = NomCreationZEF(Prefixe, Nom, 12);
        p.Classe = ObjetBaseDe(GClasse, Classe);
        p.CouleurParties = CouleurPartitionPaire;
        const TOrdresTable<TArticlePartition> ordres(TableZEF(HandlesPartition, Slot),
                                                     std::make_shared<TReglesOrdresTable>());
        Cree = CreerZEF(ordres.CreerSurModele(p, ModeFaire));
        return Cree;
    }
    void EchangerXML(bool Ecrire, QDomElement& E) override {
        EchangerCardinal(Ecrire, QStringLiteral("id"), E, true, 0, Numero);
        EchangerChaine(Ecrire, QStringLiteral("nom"), E, false, NomParDefautZEF("Classe ", Numero), Nom);
        if (Ecrire)
            EchangerCardinal(true, QStringLiteral("classe"), E, true, 0, Classe);
        else
            Classe = NumeroDIdent(GClasse, E, QStringLiteral("classe"));
    }
    bool ComparerA(const TConteneur& Autre) override {
        const auto* a = dynamic_cast<const TConteneurPartitionZEF*>(&Autre);
        if (a == nullptr) return false;
        ChaineComparaisonZEF(*this, QStringLiteral("Erreur Nom : "), a->Nom, Nom);
        if (NumeroDeCompare(GClasse, a->Classe) != Classe)
            AjouterErreur(QStringLiteral("Erreur NumeroClasse : %1 <> %2").arg(a->Classe).arg(Classe));
        return true;
    }
};

class TConteneurPartieDivision : public TConteneur {
public:
    using TConteneur::TConteneur;
    QString Nom;
    std::uint32_t Effectif = 0, Classe = 0, Partition = 0, Cree = 0;
    std::vector<std::pair<std::uint32_t, bool>> Relations; // other part, obligatoire

    QString NomGenre() const override { return GPartie; }
    bool AccepteFils(const QString& Nom) const override { return Nom == QLatin1String("RelationParties"); }
    void LireDepuisBase(int Slot, std::uint32_t Objet) override {
        const TArticlePartieDeClasse p = TableZEF(HandlesPartieDeClasse, Slot).Article(Objet);
        Nom = p.Nom.VersChaine();
        Effectif = p.Effectif;
        Classe = NumeroDe(GClasse, p.Classe);
        Partition = p.Partition != 0 ? NumeroDe(GPartition, p.Partition) : 0;
        if (TNetRelationPartiesDeClasse* relations = TableDeSlot(HandlesRelationPartiesDeClasse, Slot))
            for (std::uint32_t autre : relations->ListerPartiesLiees(Objet)) {
                const std::uint32_t n = NumeroDe(GPartie, autre);
                const TArticleRelationPartiesDeClasse r =
                    relations->Article(relations->NumeroRelationPartiesDeClasse(Objet, autre));
                if (n != 0) Relations.push_back({n, r.Obligatoire});
            }
    }
    std::uint32_t CreerDansBase(int Slot, std::uint32_t, const QString& Prefixe) override {
        const std::uint32_t classe = ObjetBaseDe(GClasse, Classe);
        const std::uint32_t partition = Partition != 0 ? ObjetBaseDe(GPartition, Partition) : 0;
        TNetPartieDeClasse& table = TableZEF(HandlesPartieDeClasse, Slot);
        Cree = CreerZEF(std::make_unique<TOrdreCreerPartieDeClasse>(table, NomCreationZEF(Prefixe, Nom, 16),
                                                                    classe, partition, false, ModeFaire));
        if (Cree != 0 && Effectif != 0) {
            const TOrdresTable<TArticlePartieDeClasse> ordres(table, std::make_shared<TReglesOrdresTable>());
            ModifierZEF(ordres.Modifier(&TArticlePartieDeClasse::Effectif, Effectif, ModeFaire), Cree);
        }
        return Cree;
    }
    // Once every class part exists.
    void CompleterDansBase(int Slot, const QString&) override {
        for (const auto& [autre, obligatoire] : Relations) {
            const std::uint32_t o = Correspondance.ObjetCree(GPartie, autre);
            if (Cree == 0 || o == 0 ||
                CreerZEF(OrdreCreerRelationPartiesDeClasse(TableZEF(HandlesRelationPartiesDeClasse, Slot),
                                                           Cree, o, obligatoire, ModeFaire)) == 0)
                throw EResultat(QStringLiteral("Description : relation de parties refusée pour %1").arg(Nom));
        }
    }
    void EchangerXML(bool Ecrire, QDomElement& E) override {
        EchangerCardinal(Ecrire, QStringLiteral("id"), E, true, 0, Numero);
        EchangerChaine(Ecrire, QStringLiteral("nom"), E, false, NomParDefautZEF("Partition ", Numero), Nom);
        if (Ecrire) {
            EchangerCardinal(true, QStringLiteral("classe"), E, false, 0, Classe);
            EchangerCardinal(true, QStringLiteral("partition"), E, false, 0, Partition);
        } else {
            Classe = NumeroDIdent(GClasse, E, QStringLiteral("classe"));
            Partition = NumeroDIdent(GPartition, E, QStringLiteral("partition"));
            if (Classe == 0)
                throw EDescriptionInvalide(E.lineNumber(),
                                           QStringLiteral("<PartieDivision> sans « classe »"));
        }
        EchangerCardinal(Ecrire, QStringLiteral("effectif"), E, false, 0, Effectif);
        if (Ecrire) {
            for (const auto& [autre, obligatoire] : Relations) {
                QDomElement f = E.ownerDocument().createElement(QStringLiteral("RelationParties"));
                f.setAttribute(QStringLiteral("partie"), QString::number(autre));
                if (obligatoire) f.setAttribute(QStringLiteral("obligatoire"), QStringLiteral("true"));
                E.appendChild(f);
            }
            return;
        }
        for (QDomElement f = E.firstChildElement(QStringLiteral("RelationParties")); !f.isNull();
             f = f.nextSiblingElement(QStringLiteral("RelationParties"))) {
            const std::uint32_t n = NumeroDIdent(GPartie, f, QStringLiteral("partie"));
            if (n == 0)
                throw EDescriptionInvalide(f.lineNumber(),
                                           QStringLiteral("<RelationParties> sans « partie »"));
            bool obligatoire = false;
            EchangerBooleen(false, QStringLiteral("obligatoire"), f, false, false, obligatoire);
            Relations.push_back({n, obligatoire});
        }
    }
    bool ComparerA(const TConteneur& Autre) override {
        const auto* a = dynamic_cast<const TConteneurPartieDivision*>(&Autre);
        if (a == nullptr) return false;
        ChaineComparaisonZEF(*this, QStringLiteral("Erreur Nom : "), a->Nom, Nom);
        if (NumeroDeCompare(GClasse, a->Classe) != Classe)
            AjouterErreur(QStringLiteral("Erreur NumeroClasse : %1 <> %2").arg(a->Classe).arg(Classe));
        if (NumeroDeCompare(GPartition, a->Partition) != Partition)
            AjouterErreur(
                QStringLiteral("Erreur NumeroPartition : %1 <> %2").arg(a->Partition).arg(Partition));
        if (a->Effectif != Effectif)
            AjouterErreur(QStringLiteral("Erreur Effectif : %1 <> %2").arg(a->Effectif).arg(Effectif));
        return true;
    }
};

class TConteneurGroupe : public TConteneur {
public:
    using TConteneur::TConteneur;
    QString Nom;
    std::uint32_t Effectif = 0, Cree = 0;
    std::set<std::pair<std::uint8_t, std::uint32_t>> Composantes; // genre, number

    QString NomGenre() const override { return GGroupe; }
    bool AccepteFils(const QString& Nom) const override { return EstGenreRessource(Nom); }
    void LireDepuisBase(int Slot, std::uint32_t Objet) override {
        const TArticleGroupe g = TableZEF(HandlesGroupe, Slot).Article(Objet);
        Nom = g.Nom.VersChaine();
        Effectif = g.Effectif;
        TNetRelationGroupeComposante& relations = TableZEF(HandlesRelationGroupeComposante, Slot);
        for (std::uint32_t r : relations.RelationsDeGroupe(Objet)) {
            const TArticleRelationGroupeComposante a = relations.Article(r);
            const auto genre = TypeGenreRessource(a.GenreComposante);
            const std::uint32_t n = NumeroDe(NomGenreRessource(genre), a.NumeroComposante);
            if (n != 0) Composantes.insert({a.GenreComposante, n});
        }
    }
    std::uint32_t CreerDansBase(int Slot, std::uint32_t, const QString& Prefixe) override {
        TArticleGroupe g{};
        TNetGroupe& table = TableZEF(HandlesGroupe, Slot);
        table.InitialiserArticleGroupe(g);
        g.Nom = NomCreationZEF(Prefixe, Nom, 16);
        g.Effectif = Effectif;
        const TOrdresTable<TArticleGroupe> ordres(table, std::make_shared<TReglesOrdresTable>());
        Cree = CreerZEF(ordres.CreerSurModele(g, ModeFaire));
        if (Cree == 0) return 0;
        const TOrdresTable<TArticleRelationGroupeComposante> ordresComposantes(
            TableZEF(HandlesRelationGroupeComposante, Slot), std::make_shared<TReglesOrdresTable>());
        for (const auto& [genre, n] : Composantes) {
            TArticleRelationGroupeComposante r{};
            r.NumeroGroupe = Cree;
            r.NumeroComposante = ObjetBaseDe(NomGenreRessource(TypeGenreRessource(genre)), n);
            r.GenreComposante = genre;
            if (r.NumeroComposante == 0 || CreerZEF(ordresComposantes.CreerSurModele(r, ModeFaire)) == 0)
                throw EResultat(
                    QStringLiteral("Description : composante refusée pour le groupe %1").arg(Nom));
        }
        return Cree;
    }
    void EchangerXML(bool Ecrire, QDomElement& E) override {
        EchangerCardinal(Ecrire, QStringLiteral("id"), E, true, 0, Numero);
        EchangerChaine(Ecrire, QStringLiteral("nom"), E, false, NomParDefautZEF("Groupe ", Numero), Nom);
        if (Ecrire) {
            for (const auto& [genre, n] : Composantes) {
                QDomElement f = E.ownerDocument().createElement(NomGenreRessource(TypeGenreRessource(genre)));
                f.setAttribute(QStringLiteral("ref"), QString::number(n));
                E.appendChild(f);
            }
            return;
        }
        for (QDomElement f = E.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
            if (!EstGenreRessource(f.tagName())) continue;
            // Only classes and class parts make up a group.
            const TypeGenreRessource genre = GenreRessourceDeNom(f.tagName());
            if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::PartieDivision)
                throw EDescriptionInvalide(
                    f.lineNumber(), QStringLiteral("<%1> ne peut pas composer un groupe").arg(f.tagName()));
            const std::uint32_t n = NumeroDIdent(f.tagName(), f, QStringLiteral("ref"));
            if (n == 0)
                throw EDescriptionInvalide(f.lineNumber(),
                                           QStringLiteral("composante de groupe sans « ref »"));
            Composantes.insert({std::uint8_t(genre), n});
        }
    }
    bool ComparerA(const TConteneur& Autre) override {
        const auto* a = dynamic_cast<const TConteneurGroupe*>(&Autre);
        if (a == nullptr || a->Effectif != Effectif || a->Nom != Nom) return false;
        for (const auto& [genre, n] : a->Composantes)
            if (!Composantes.count({genre, NumeroDeCompare(NomGenreRessource(TypeGenreRessource(genre)), n)}))
                AjouterErreur(QStringLiteral("Ressource Manquante"));
        return true;
    }
};

// ---- Courses ----

struct TypeRessourceCours {
    std::uint32_t Numero = 0;
    QString Genre;
    TDomaine Semaines{};
    std::uint32_t Ponderation = 0;
    std::uint32_t Matiere = 0;
    std::uint32_t Objet = 0; // in the base described; 0 when read from a document
};

bool EstGenreRessourceCours(const QString& Nom) {
    return EstGenreRessource(Nom) || Nom == QLatin1String("TD") || Nom == QLatin1String("Option");
}

class TConteneurCoursZEF : public TConteneur {
public:
    using TConteneur::TConteneur;
    TConteneurDispoZEF Dispos;
    TConteneurDiagnostic Diagnostic;
    std::vector<TypeRessourceCours> Ressources;
    std::uint32_t Matiere = 0, Duree = 0, Calendrier = 0, Place = 0, Ponderation = 0, Site = 0, Cree = 0;
    QString Periodicite = QStringLiteral("AB");
    QString ChoixSemaines; // "S1", "S2" or empty
    TDomaine Semaines = AnneeEntiereDescription();
    bool AvecInterClasse = false, Volatile = false;
    // The placement engine's diagnostics are computed when the course is described from a base.
    bool AvecDiagnostics = false;
    int Ligne = 0;

    QString NomGenre() const override { return GCours; }
    bool AccepteFils(const QString& Nom) const override {
        return EstGenreRessourceCours(Nom) || TConteneurDispoZEF::ChercherGenreDispo(Nom) >= 0 ||
               Nom == QLatin1String("Diagnostic");
    }

    // The resources in the order they are written and created: the first whole-year one first.
    std::vector<const TypeRessourceCours*> OrdreRessources() const {
        std::vector<const TypeRessourceCours*> r;
        const TypeRessourceCours* premier = nullptr;
        for (const TypeRessourceCours& x : Ressources)
            if (premier == nullptr && MemesSemainesDescription(x.Semaines, AnneeEntiereDescription()))
                premier = &x;
        if (premier != nullptr) r.push_back(premier);
        for (const TypeRessourceCours& x : Ressources)
            if (&x != premier) r.push_back(&x);
        return r;
    }

    void LireDepuisBase(int Slot, std::uint32_t Objet) override {
        Dispos.LireDepuisBase(Slot, TypeGenreArticleDispo::GA_Cours, Objet);
        const TArticleCours c = TableZEF(HandlesCours, Slot).Article(Objet);
        Matiere = NumeroDe(GMatiere, c.Matiere);
        Duree = c.Duree;
        Site = RangDeSiteZEF(Slot, c.Site);
        Semaines = c.DomainePotentiel;
        Calendrier = RangDeCalendrierZEF(Slot, c.Calendrier);
        AvecInterClasse = c.AvecInterClasse;
        Volatile = c.CoursFilsVolatiles;
        Periodicite = NomAlternance(std::uint8_t(c.Periode));
        ChoixSemaines = c.ChoixSemaine == 1   ? QStringLiteral("S1")
                        : c.ChoixSemaine == 2 ? QStringLiteral("S2")
                                              : QString();
        const bool fils = c.Parente == TypeParenteCours::CoursFils;
        Place = fils ? c.Place : 0;
        if (!fils && (Periodicite == QLatin1String("A") || Periodicite == QLatin1String("B")))
            Periodicite = QStringLiteral("Q");
        // Groups first, then the other resources but the groups' components.
        TNetRelationCoursRessource& relations = TableZEF(HandlesRelationCoursRessource, Slot);
        std::vector<TArticleRelationCoursRessource> liste;
        relations.ParcourirRelationsDeCours(Objet,
                                            [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
                                                liste.push_back(r);
                                                return false; // go on
                                            });
        std::set<std::pair<std::uint8_t, std::uint32_t>> composantes;
        TNetRelationGroupeComposante* compos = TableDeSlot(HandlesRelationGroupeComposante, Slot);
        const auto ajouter = [&](const QString& genre, const TArticleRelationCoursRessource& r) {
            const std::uint32_t n = NumeroDe(genre, r.Composante);
            if (n == 0) return false;
            TypeRessourceCours x;
            x.Numero = n;
            x.Genre = genre;
            x.Semaines = r.DomaineRelation;
            x.Ponderation = r.Ponderation;
            x.Matiere = r.Matiere != 0 && r.Matiere != c.Matiere ? NumeroDe(GMatiere, r.Matiere) : 0;
            x.Objet = r.Composante;
            Ressources.push_back(x);
            return true;
        };
        for (const TArticleRelationCoursRessource& r : liste) {
            if (r.GenreRessource != TypeGenreRessource::Groupe || !ajouter(GGroupe, r)) continue;
            if (compos != nullptr)
                for (std::uint32_t k : compos->RelationsDeGroupe(r.Composante)) {
                    const TArticleRelationGroupeComposante a = compos->Article(k);
                    composantes.insert({a.GenreComposante, a.NumeroComposante});
                }
        }
        for (const TArticleRelationCoursRessource& r : liste) {
            if (r.GenreRessource == TypeGenreRessource::Groupe) continue;
            if (composantes.count({std::uint8_t(r.GenreRessource), r.Composante})) continue;
            QString genre = NomGenreRessource(r.GenreRessource);
            if (r.GenreRessource == TypeGenreRessource::Salle && EstGroupeDeSallesZEF(Slot, r.Composante))
                genre = GGroupeSalle;
            if (!genre.isEmpty()) ajouter(genre, r);
        }
        // The base lists a kind's resources by record number; by description number within a kind, so
        // that a replayed base, whose records follow the numbers, is described the same way.
        for (std::size_t debut = 0; debut < Ressources.size();) {
            std::size_t fin = debut + 1;
            while (fin < Ressources.size() && Ressources[fin].Genre == Ressources[debut].Genre)
                ++fin;
            std::stable_sort(
                Ressources.begin() + std::ptrdiff_t(debut), Ressources.begin() + std::ptrdiff_t(fin),
                [](const TypeRessourceCours& a, const TypeRessourceCours& b) { return a.Numero < b.Numero; });
            debut = fin;
        }
        if (AvecDiagnostics) {
            TDomaine frequence{};
            DomaineFrequence(InfosBaseDeSlot(Slot), FrequenceDePeriodeCours(c.Periode), frequence);
            std::vector<TConteneurDiagnostic::TRessourceDiagnostic> ressources;
            for (const TypeRessourceCours& x : Ressources)
                ressources.push_back({x.Genre, x.Numero, x.Objet});
            Diagnostic.LireDepuisBase(Slot, Objet, frequence, ressources);
        }
        if (TNetRelationCours* liens = TableDeSlot(HandlesRelationCours, Slot))
            for (std::uint32_t f : liens->CoursFilsDe(Objet))
                Correspondance.AjouterElement(GCours, Numero, f);
    }

    std::uint32_t CreerDansBase(int Slot, std::uint32_t Parent, const QString&) override {
        TNetCours& table = TableZEF(HandlesCours, Slot);
        const TypeInfosBase& infos = InfosGrille(Slot);
        const auto echec = [&](const QString& raison) {
            TExceptionInfoBase info;
            info.Genre = GCours;
            info.Numero = Numero;
            throw EConteneurBase(info, raison);
        };
        // What the grid cannot hold fails this course: the selective writing cuts down to it.
        if (Duree == 0 || Duree > infos.PlacesParJour) echec(QStringLiteral("durée hors de la journée"));
        if (Parent == 0 && Ressources.empty()) echec(QStringLiteral("cours sans ressource"));
        TArticleCours c;
        table.InitialiserArticleCours(c);
        c.StatutCours = TypeStatutCours::EnseignementNormal;
        c.Matiere = ObjetBaseDe(GMatiere, Matiere);
        c.Duree = Duree;
        c.DomainePotentiel = Semaines;
        c.Periode = TypePeriodeCours(AlternanceDeNom(Periodicite));
        c.Site = SiteDeRangZEF(Slot, Site);
        if (const std::uint32_t calendrier = CalendrierDeRangZEF(Slot, Calendrier); calendrier != 0)
            c.Calendrier = calendrier;
        c.AvecInterClasse = AvecInterClasse;
        // "S1" weeks 1, "S2" weeks 2, no text both: a course replayed without a choice may take either.
        c.ChoixSemaine = ChoixSemaines == QLatin1String("S1")   ? 1
                         : ChoixSemaines == QLatin1String("S2") ? 2
                                                                : 3;
        c.CoursFilsVolatiles = Volatile;
        c.Place = NONPLACE(Slot);
        c.Etat = TypeEtatCours::APoser;
        const TOrdresTable<TArticleCours> ordres(table, std::make_shared<TReglesOrdresTable>());
        std::uint32_t pere = 0;
        if (Parent != 0) {
            pere = ObjetBaseDe(GCours, Parent);
            if (pere == 0) echec(QStringLiteral("cours père absent"));
            const TArticleCours p = table.Article(pere);
            if (Place + Duree > p.Duree) echec(QStringLiteral("cours fils hors de son père"));
            c.Parente = TypeParenteCours::CoursFils;
            c.IdentifiantCours = table.NouvelIdentifiantCours();
            c.Place = Place;
            c.Etat = p.Etat;
            c.DomaineCours = p.DomaineCours;
        } else if (!(Correspondance.Enfants(GCours, Numero).Nombre() == 0)) {
            c.Parente = TypeParenteCours::CoursPere;
        }
        Cree = CreerZEF(ordres.CreerSurModele(c, ModeFaire));
        if (Cree == 0) echec(QStringLiteral("création du cours refusée"));
        if (pere != 0) {
            TNetRelationCours* liens = TableDeSlot(HandlesRelationCours, Slot);
            if (liens == nullptr || !liens->CreerRelationCours(pere, Cree))
                echec(QStringLiteral("lien de cours fils refusé"));
        }
        TNetRelationCoursRessource& relations = TableZEF(HandlesRelationCoursRessource, Slot);
        const TOrdresTable<TArticleRelationCoursRessource> ordresRelations(
            relations, std::make_shared<TReglesOrdresTable>());
        for (const TypeRessourceCours* x : OrdreRessources()) {
            TArticleRelationCoursRessource r;
            relations.InitialiserRelationCoursRessource(r);
            r.Cours = Cree;
            r.GenreRessource = GenreRessourceDeNom(x->Genre);
            r.Composante = ObjetBaseDe(x->Genre, x->Numero);
            r.DomaineRelation = x->Semaines;
            r.Ponderation = x->Ponderation;
            if (x->Matiere != 0) r.Matiere = ObjetBaseDe(GMatiere, x->Matiere);
            if (r.Composante == 0 || CreerZEF(ordresRelations.CreerSurModele(r, ModeFaire)) == 0) {
                TExceptionInfoBase info;
                info.Genre = GCours;
                info.Numero = Numero;
                throw EConteneurBase(info, QStringLiteral("ressource du cours refusée"));
            }
        }
        Dispos.CreerDansBase(Slot, TypeGenreArticleDispo::GA_Cours, Cree);
        return Cree;
    }

    void EchangerXML(bool Ecrire, QDomElement& E) override {
        if (Ecrire) {
            Dispos.EcrireXML(E);
            Diagnostic.EcrireXML(E);
        } else {
            Dispos.LireXML(E);
            Diagnostic.LireXML(*this, E);
        }
        Ligne = E.lineNumber();
        EchangerCardinal(Ecrire, QStringLiteral("id"), E, true, 0, Numero);
        if (Ecrire)
            EchangerCardinal(true, QStringLiteral("matiere"), E, true, 0, Matiere);
        else
            Matiere = NumeroDIdent(GMatiere, E, QStringLiteral("matiere"));
        EchangerCardinal(Ecrire, QStringLiteral("duree"), E, true, 0, Duree);
        EchangerDomaine(Ecrire, QStringLiteral("domaine"), E, false, AnneeEntiereDescription(), Semaines);
        // The calendar by its rank among the base's calendars (0: none), never by record number.
        EchangerCardinal(Ecrire, QStringLiteral("calendrier"), E, false, 0, Calendrier);
        EchangerCardinal(Ecrire, QStringLiteral("place"), E, false, 0, Place);
        EchangerCardinal(Ecrire, QStringLiteral("site"), E, false, 0, Site);
        EchangerCardinal(Ecrire, QStringLiteral("ponderation"), E, false, 0, Ponderation);
        EchangerBooleen(Ecrire, QStringLiteral("volatile"), E, false, false, Volatile);
        EchangerBooleen(Ecrire, QStringLiteral("avecinterclasse"), E, false, false, AvecInterClasse);
        if (!Ecrire) {
            // Lengths and places are counted in places of a day: nothing longer than a week's grid.
            if (Duree == 0 || Duree > 7 * 1440)
                throw EDescriptionInvalide(
                    E.lineNumber(), QStringLiteral("« duree » de <Cours> hors limites : %1").arg(Duree));
            if (Place > 7 * 1440)
                throw EDescriptionInvalide(
                    E.lineNumber(), QStringLiteral("« place » de <Cours> hors limites : %1").arg(Place));
        }
        if (Ecrire) {
            if (Periodicite != QLatin1String("AB") && !Periodicite.isEmpty())
                E.setAttribute(QStringLiteral("semaines"), Periodicite);
            if (!ChoixSemaines.isEmpty()) E.setAttribute(QStringLiteral("choixsemaines"), ChoixSemaines);
            for (const TypeRessourceCours* x : OrdreRessources()) {
                QDomElement f = E.ownerDocument().createElement(x->Genre);
                f.setAttribute(QStringLiteral("ref"), QString::number(x->Numero));
                if (!MemesSemainesDescription(x->Semaines, AnneeEntiereDescription()))
                    f.setAttribute(QStringLiteral("domaine"), TDomaine::EnTexte(x->Semaines));
                if (x->Ponderation != 0)
                    f.setAttribute(QStringLiteral("ponderation"), QString::number(x->Ponderation));
                if (x->Matiere != 0) f.setAttribute(QStringLiteral("matiere"), QString::number(x->Matiere));
                E.appendChild(f);
            }
            return;
        }
        Periodicite = NomAlternance(AlternanceDeNom(E.attribute(QStringLiteral("semaines"))));
        ChoixSemaines = E.attribute(QStringLiteral("choixsemaines"));
        if (!ChoixSemaines.isEmpty() && ChoixSemaines != QLatin1String("S1") &&
            ChoixSemaines != QLatin1String("S2"))
            throw EDescriptionInvalide(
                E.lineNumber(),
                QStringLiteral("« choixsemaines » de <Cours> n'est ni S1 ni S2 : « %1 »").arg(ChoixSemaines));
        for (QDomElement f = E.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
            if (!EstGenreRessourceCours(f.tagName())) continue;
            if (!EstGenreRessource(f.tagName()))
                throw EDescriptionInvalide(
                    f.lineNumber(),
                    QStringLiteral("ressource <%1> non décrite par ce système").arg(f.tagName()));
            TypeRessourceCours x;
            x.Genre = f.tagName();
            x.Numero = NumeroDIdent(x.Genre, f, QStringLiteral("ref"));
            if (x.Numero == 0)
                throw EDescriptionInvalide(f.lineNumber(), QStringLiteral("ressource de cours sans « ref »"));
            EchangerDomaine(false, QStringLiteral("domaine"), f, false, AnneeEntiereDescription(),
                            x.Semaines);
            x.Matiere = NumeroDIdent(GMatiere, f, QStringLiteral("matiere"));
            EchangerCardinal(false, QStringLiteral("ponderation"), f, false, 0, x.Ponderation);
            Ressources.push_back(x);
        }
    }

    bool ComparerA(const TConteneur& Autre) override {
        const auto* a = dynamic_cast<const TConteneurCoursZEF*>(&Autre);
        if (a == nullptr) return false;
        Dispos.ComparerA(*this, a->Dispos);
        Diagnostic.ComparerA(*this, a->Diagnostic);
        if (NumeroDeCompare(GMatiere, a->Matiere) != Matiere) AjouterErreur(QStringLiteral("Matiere"));
        if (a->Duree != Duree) AjouterErreur(QStringLiteral("Duree"));
        if (!MemesSemainesDescription(a->Semaines, Semaines)) AjouterErreur(QStringLiteral("Domaine"));
        if (a->Calendrier != Calendrier) AjouterErreur(QStringLiteral("NumeroCalendrier"));
        if (a->Place != Place) AjouterErreur(QStringLiteral("PlaceFils"));
        if (a->Ponderation != Ponderation) AjouterErreur(QStringLiteral("Ponderation"));
        // Each resource of either side must be found on the other, weeks included.
        const auto trouve = [&](const TypeRessourceCours& x) {
            for (const TypeRessourceCours& y : a->Ressources)
                if (y.Genre == x.Genre && NumeroDeCompare(y.Genre, y.Numero) == x.Numero &&
                    MemesSemainesDescription(x.Semaines, y.Semaines))
                    return true;
            return false;
        };
        if (!a->Ressources.empty())
            for (const TypeRessourceCours& x : Ressources)
                if (!trouve(x)) AjouterErreur(QStringLiteral("Ressource manquante"));
        if (a->Ressources.size() != Ressources.size()) AjouterErreur(QStringLiteral("Ressource manquante"));
        return true;
    }
};

// ---- Placements ----

struct TypePlacementCours {
    std::int32_t Place = 0;
    std::int32_t Jour = 0; // -1: a place relative to the parent
    std::uint32_t Cours = 0;
    TDomaine Semaines{};
    std::uint8_t Periodicite = 2;
    bool Verrouille = false;
    int Ligne = 0;
};

class TContraitesPlacements : public TLienRessource {
public:
    std::vector<TypePlacementCours> Placements;

    QString NomLien() const override { return QStringLiteral("TContraitesPlacements"); }
    bool AccepteElement(const QString& Nom) const override {
        return Nom == QLatin1String("PlaceCours") || Nom == QLatin1String("PlaceCoursFils");
    }
    void LireDepuisBase(TCorrespondanceBaseXML& C, int Slot) override {
        Placements.clear();
        const TypeInfosBase& infos = InfosGrille(Slot);
        const std::uint32_t p = std::max<std::uint32_t>(infos.PlacesParJour, 1);
        TNetCours& table = TableZEF(HandlesCours, Slot);
        for (std::uint32_t o : C.ListerObjetsBase(GCours)) {
            const TArticleCours c = table.Article(o);
            if ((c.Etat != TypeEtatCours::Pose && c.Etat != TypeEtatCours::Impose) ||
                c.Parente == TypeParenteCours::CoursFils || c.Place >= infos.PlacesParSemaine)
                continue;
            TypePlacementCours x;
            x.Jour = std::int32_t(c.Place / p);
            x.Place = std::int32_t(c.Place % p);
            x.Cours = C.NumeroDObjetBase(GCours, o, 0);
            x.Periodicite = std::uint8_t(c.Periode);
            x.Semaines = c.DomaineCours;
            x.Verrouille = c.Etat == TypeEtatCours::Impose;
            Placements.push_back(x);
        }
    }
    void CreerDansBase(TCorrespondanceBaseXML& C, int Slot) override {
        const TypeInfosBase& infos = InfosGrille(Slot);
        TNetCours& table = TableZEF(HandlesCours, Slot);
        TNetRelationCours* liens = TableDeSlot(HandlesRelationCours, Slot);
        for (const TypePlacementCours& x : Placements) {
            const std::uint32_t o = C.ObjetBaseDeNumero(GCours, x.Cours, 0);
            if (o == 0) continue;
            TArticleCours c = table.Article(o);
            const bool fils = x.Jour < 0;
            const std::uint32_t place =
                fils ? std::uint32_t(x.Place)
                     : std::uint32_t(x.Jour) * infos.PlacesParJour + std::uint32_t(x.Place);
            // A place outside the grid fails the course it belongs to.
            if ((!fils && (std::uint32_t(x.Jour) >= infos.JoursParSemaine ||
                           std::uint32_t(x.Place) + c.Duree > infos.PlacesParJour)) ||
                (fils && c.Parente != TypeParenteCours::CoursFils)) {
                TExceptionInfoBase info;
                info.Genre = GCours;
                info.Numero = x.Cours;
                throw EConteneurBase(info, QStringLiteral("place hors de la grille"));
            }
            c.Place = place;
            // Placed on the fortnight the placement names (a fortnightly course is written "Q").
            if (!fils) c.Periode = TypePeriodeCours(x.Periodicite);
            c.Etat = x.Verrouille ? TypeEtatCours::Impose : TypeEtatCours::Pose;
            c.DomaineCours = x.Semaines;
            ExecuterEtLiberer(std::make_unique<TOrdreModifierCoursSurModele>(Slot, c, o));
            // The children take their parent's state and weeks; their places stay relative.
            if (liens != nullptr && !fils)
                for (std::uint32_t f : liens->CoursFilsDe(o)) {
                    TArticleCours a = table.Article(f);
                    a.Etat = c.Etat;
                    a.DomaineCours = c.DomaineCours;
                    ExecuterEtLiberer(std::make_unique<TOrdreModifierCoursSurModele>(Slot, a, f));
                }
        }
    }
    void LireXML(TCorrespondanceBaseXML& C, const QDomElement& Racine) override {
        Placements.clear();
        for (QDomElement e = Racine.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const bool fils = e.tagName() == QLatin1String("PlaceCoursFils");
            if (!fils && e.tagName() != QLatin1String("PlaceCours")) continue;
            TypePlacementCours x;
            x.Ligne = e.lineNumber();
            const std::uint32_t place =
                CardinalDAttribut(e, fils ? QStringLiteral("placerelative") : QStringLiteral("place"));
            const std::uint32_t jour = fils ? 0 : CardinalDAttribut(e, QStringLiteral("jour"));
            if (place > 1440 || jour > 6)
                throw EDescriptionInvalide(
                    e.lineNumber(),
                    QStringLiteral("place hors de la semaine : jour %1, place %2").arg(jour).arg(place));
            x.Place = std::int32_t(place);
            x.Jour = fils ? -1 : std::int32_t(jour);
            x.Verrouille = e.attribute(QStringLiteral("verrouille")) == QLatin1String("true");
            const std::uint32_t ref = CardinalDAttribut(e, QStringLiteral("ref"));
            if (!C.IdentXMLConnu(GCours, ref))
                throw EDescriptionInvalide(
                    e.lineNumber(),
                    QStringLiteral("« ref » désigne un élément <Cours> qui n'existe pas : %1").arg(ref));
            x.Cours = C.NumeroDIdentXML(GCours, ref);
            x.Periodicite = AlternanceDeNom(e.attribute(QStringLiteral("periode")));
            QDomElement m = e;
            EchangerDomaine(false, QStringLiteral("domaine"), m, false, AnneeEntiereDescription(),
                            x.Semaines);
            Placements.push_back(x);
        }
    }
    void EcrireXML(TCorrespondanceBaseXML& C, QDomElement& Racine, bool SelectionSeule) override {
        if (Placements.empty()) return;
        const std::vector<std::uint32_t> ordre =
            Permutation(std::uint32_t(Placements.size()), !SelectionSeule);
        for (std::uint32_t k : ordre) {
            const TypePlacementCours& x = Placements[k];
            if (!C.EstSelectionne(GCours, x.Cours)) continue;
            QDomElement e = Racine.ownerDocument().createElement(x.Jour < 0 ? QStringLiteral("PlaceCoursFils")
                                                                            : QStringLiteral("PlaceCours"));
            e.setAttribute(QStringLiteral("ref"), QString::number(x.Cours));
            if (x.Jour < 0)
                e.setAttribute(QStringLiteral("placerelative"), QString::number(x.Place));
            else {
                e.setAttribute(QStringLiteral("jour"), QString::number(x.Jour));
                e.setAttribute(QStringLiteral("place"), QString::number(x.Place));
            }
            e.setAttribute(QStringLiteral("periode"), NomAlternance(x.Periodicite));
            e.setAttribute(QStringLiteral("domaine"), TDomaine::EnTexte(x.Semaines));
            if (x.Verrouille) e.setAttribute(QStringLiteral("verrouille"), QStringLiteral("true"));
            Racine.appendChild(e);
        }
    }
    bool ComparerA(TCorrespondanceBaseXML& C, const TLienRessource& Autre) override {
        const auto* a = dynamic_cast<const TContraitesPlacements*>(&Autre);
        if (a == nullptr) return false;
        for (const TypePlacementCours& x : a->Placements) {
            const std::uint32_t n = C.NumeroCompare(GCours, x.Cours);
            const auto it = std::find_if(Placements.begin(), Placements.end(),
                                         [n](const TypePlacementCours& y) { return y.Cours == n; });
            if (it == Placements.end() || it->Jour != x.Jour || it->Place != x.Place ||
                it->Verrouille != x.Verrouille || !MemesSemainesDescription(it->Semaines, x.Semaines))
                return false;
        }
        return Placements.size() == a->Placements.size();
    }
};

template <class C>
TGenerateurConteneur GenerateurZEF(const QString& Genre,
                                   std::function<bool(int, std::uint32_t, std::uint32_t)> Accepter = {},
                                   bool Imbrique = false) {
    TGenerateurConteneur g;
    g.Genre = Genre;
    g.Creer = [](std::uint32_t n, TCorrespondanceBaseXML& c) { return std::make_unique<C>(n, c); };
    g.Accepter = std::move(Accepter);
    g.Imbrique = Imbrique;
    return g;
}

} // namespace

std::unique_ptr<TCorrespondanceBaseXML> CreerCorrespondanceZEF(bool Placements, bool Diagnostics) {
    std::vector<TGenerateurConteneur> g;
    g.push_back(GenerateurZEF<TConteneurProfZEF>(GProf));
    g.push_back(GenerateurZEF<TConteneurClasseZEF>(GClasse));
    g.push_back(GenerateurZEF<TConteneurPartieDivision>(GPartie));
    g.push_back(GenerateurZEF<TConteneurPartitionZEF>(GPartition));
    g.push_back(GenerateurZEF<TConteneurGroupe>(GGroupe));
    g.push_back(GenerateurZEF<TConteneurSalleZEF>(
        GSalle, [](int s, std::uint32_t o, std::uint32_t) { return !EstGroupeDeSallesZEF(s, o); }));
    g.push_back(GenerateurZEF<TConteneurGroupeSalleZEF>(
        GGroupeSalle, [](int s, std::uint32_t o, std::uint32_t) { return EstGroupeDeSallesZEF(s, o); }));
    // Child courses are described through their parent only.
    g.push_back(GenerateurZEF<TConteneurCoursZEF>(
        GCours,
        [](int s, std::uint32_t o, std::uint32_t p) {
            return p != 0 || TableZEF(HandlesCours, s).Article(o).Parente != TypeParenteCours::CoursFils;
        },
        true));
    if (Diagnostics)
        g.back().Creer = [](std::uint32_t n, TCorrespondanceBaseXML& c) -> std::unique_ptr<TConteneur> {
            auto cours = std::make_unique<TConteneurCoursZEF>(n, c);
            cours->AvecDiagnostics = true;
            return cours;
        };
    g.push_back(GenerateurZEF<TConteneurMatiereZEF>(GMatiere));
    std::vector<std::unique_ptr<TLienRessource>> liens;
    liens.push_back(std::make_unique<TContraintesMatieres>());
    if (Placements) liens.push_back(std::make_unique<TContraitesPlacements>());
    return std::make_unique<TCorrespondanceBaseXML>(std::move(g), std::move(liens));
}

// ---- InfoBase ----

namespace {
QString DateZEF(double Jour) {
    return QDate(1899, 12, 30).addDays(qint64(Jour)).toString(Qt::ISODate);
}

double JoursDeDateZEF(const QDate& Date) {
    return double(QDate(1899, 12, 30).daysTo(Date));
}

const char* const NomsGenresActivationSites[] = {"Aucune", "ToutMoment", "SurPauses"};

// The strict maximum-hours flags among the placement options: 2 subjects, 4 teachers, 8 classes.
constexpr std::uint8_t MaxHoraireStrictMatiereZEF = 2, MaxHoraireStrictProfZEF = 4, MaxHoraireStrictClasseZEF = 8;

// A required date attribute of an element of "InfoBase".
QDate DateDAttributZEF(const QDomElement& E, const QString& Nom) {
    const QString t = E.attribute(Nom);
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        throw EDescriptionInvalide(E.lineNumber(), QStringLiteral("« %1 » de <%2> n'est pas une date : « %3 »")
                                                       .arg(Nom, E.tagName(), t));
    return d;
}

} // namespace


void TInfoBaseXMLZEF::LireDepuisBase(int Slot) {
    const TypeInfosBase& i = InfosGrille(Slot);
    for (int d = 0; d < 7; ++d)
        JoursOuvres[std::size_t(d)] = i.JoursOuvres[std::size_t(d)] != 0;
    PremierJourSemaine = i.PremierJourSemaine;
    PlacesParSequence = i.PlacesParSequence;
    SequencesParJour = i.SequencesParJour;
    JoursParSemaine = i.JoursParSemaine;
    NombreSemaines = i.NombreSemaines;
    PremiereDate = DateZEF(i.PremiereDate);
    DerniereDate = DateZEF(i.DerniereDate);
    for (int m = 0; m < 2; ++m)
        for (int d = 0; d < 8; ++d)
            DemiJoursLibres[m][d] = i.DemiJoursLibres[m][d] != 0;
    DemiPensionActive = i.DemiPension.Active != 0;
    DebutDemiPension = i.DemiPension.FinMatinee;
    FinDemiPension = i.DemiPension.DebutApresMidi;
    for (int d = 0; d < 7; ++d)
        JoursDemiPension[std::size_t(d)] = i.JoursDemiPension[std::size_t(d)] != 0;
    RepartitionDemiPension = i.DemiPension.RepartitionServices != 0;
    RepartitionServicesDemiPension = i.EquilibrerServicesDemiPension;
    for (int k = 0; k < 4; ++k) {
        const TypeServiceDemiPension& x = i.DemiPension.Services[k];
        Services[std::size_t(k)] = {DemiPensionActive && x.Actif != 0, x.Debut, x.Fin,
                                    std::uint32_t(std::max(0, x.MaxClasses))};
    }
    for (int b = 0; b < 2; ++b) {
        InterClasseActive[std::size_t(b)] = i.InterClasse.Actif[b] != 0;
        PlaceInterClasse[std::size_t(b)] = i.InterClasse.Place[b];
    }
    PoidsMax = std::uint32_t(std::max(0, i.InfoPoids.PoidsMax));
    PoidsMatin = std::uint32_t(std::max(0, i.InfoPoids.PoidsMatin));
    PoidsApMidi = std::uint32_t(std::max(0, i.InfoPoids.PoidsApMidi));
    PoidsJournee = std::uint32_t(std::max(0, i.InfoPoids.PoidsJournee));
    TrouQuinzaine = i.OptionsCalcul[10];
    DemiHeureVide = i.OptionsCalcul[4];
    MaxHoraireStrictMatiere = (i.OptionsPlacement & MaxHoraireStrictMatiereZEF) != 0;
    MaxHoraireStrictProf = (i.OptionsPlacement & MaxHoraireStrictProfZEF) != 0;
    MaxHoraireStrictClasse = (i.OptionsPlacement & MaxHoraireStrictClasseZEF) != 0;
    SemainesH = i.DomainesFrequences[0];
    SemainesA = i.DomainesFrequences[1];
    SemainesB = i.DomainesFrequences[2];
    Sites.clear();
    Trajets.clear();
    MaxProfSites = MaxEleveSites = 0;
    GenreActivationSites = 0;
    TNetSite& sites = TableZEF(HandlesSite, Slot);
    const std::vector<std::uint32_t> numerosSites = sites.TousLesNumeros();
    if (numerosSites.size() > 1) {
        MaxProfSites = i.ParametresSite.MaxChangementsSiteProfesseurs;
        MaxEleveSites = i.ParametresSite.MaxChangementsSiteClasses;
        GenreActivationSites = i.ParametresSite.GenreActivation;
        TNetTrajetSite& trajets = TableZEF(HandlesTrajetSite, Slot);
        for (std::size_t a = 0; a < numerosSites.size(); ++a) {
            Sites.push_back({sites.NomDeSite(numerosSites[a]), sites.CouleurDeSite(numerosSites[a])});
            for (std::size_t b = 0; b < numerosSites.size(); ++b) {
                TypeDuree duree;
                if (a != b && trajets.DureeTrajetEntreSites(numerosSites[a], numerosSites[b], duree))
                    Trajets.push_back({std::uint32_t(a + 1), std::uint32_t(b + 1), duree.Valeur});
            }
        }
    }
    JoursFeries.clear();
    TJoursFeries feries;
    TableZEF(HandlesJourFerie, Slot).JoursFeriesEnTableau(feries);
    const QDate origine(1899, 12, 30);
    for (const TArticleJourFerie& f : feries)
        JoursFeries.emplace_back(origine.addDays(qint64(f.DateDebut)), origine.addDays(qint64(f.DateFin)));
    Calendriers.clear();
    TNetCalendrier& calendriers = TableZEF(HandlesCalendrier, Slot);
    TNetRelationAlternancePeriodeCalendrier& relations = TableZEF(HandlesRelationAlternancePeriodeCalendrier, Slot);
    TNetPeriode& periodes = TableZEF(HandlesPeriode, Slot);
    for (std::uint32_t c : calendriers.TousLesNumeros()) {
        const TArticleCalendrier a = calendriers.Article(c);
        TInfoCalendrierXML ic;
        ic.Modele = a.ModeleCalendrier;
        ic.Libelle = a.Libelle.VersChaine();
        ic.Rang = a.Rang;
        for (std::uint32_t p : relations.PeriodesDuCalendrier(c, true)) {
            const TArticlePeriode ap = periodes.Article(p);
            ic.Periodes.push_back({ap.Libelle.VersChaine(), ap.DomainePeriode, ap.EstCloturee});
        }
        Calendriers.push_back(std::move(ic));
    }
}

void TInfoBaseXMLZEF::EcrireXML(QDomElement& E) const {
    E.setAttribute(QStringLiteral("joursouvres"), JoursEnTexte(JoursOuvres));
    E.setAttribute(QStringLiteral("premierjoursemaine"), QString::number(PremierJourSemaine));
    E.setAttribute(QStringLiteral("placesparsequence"), QString::number(PlacesParSequence));
    E.setAttribute(QStringLiteral("sequencesparjour"), QString::number(SequencesParJour));
    E.setAttribute(QStringLiteral("joursparsemaine"), QString::number(JoursParSemaine));
    E.setAttribute(QStringLiteral("nombresemaines"), QString::number(NombreSemaines));
    E.setAttribute(QStringLiteral("premieredate"), PremiereDate);
    E.setAttribute(QStringLiteral("dernieredate"), DerniereDate);
    {
        QDomElement& e = E;
        std::uint32_t poids[4] = {PoidsMax, PoidsMatin, PoidsApMidi, PoidsJournee};
        EchangerCardinal(true, QStringLiteral("poidsmax"), e, false, 0, poids[0]);
        EchangerCardinal(true, QStringLiteral("poidsmatin"), e, false, 0, poids[1]);
        EchangerCardinal(true, QStringLiteral("poidsapmidi"), e, false, 0, poids[2]);
        EchangerCardinal(true, QStringLiteral("poidsjournee"), e, false, 0, poids[3]);
        std::int32_t options[2] = {TrouQuinzaine, DemiHeureVide};
        EchangerEntier(true, QStringLiteral("trouquinzaine"), e, false, -1, options[0]);
        EchangerEntier(true, QStringLiteral("demiheurevide"), e, false, -1, options[1]);
        bool stricts[3] = {MaxHoraireStrictMatiere, MaxHoraireStrictProf, MaxHoraireStrictClasse};
        EchangerBooleen(true, QStringLiteral("maxhorairestrictmatiere"), e, false, false, stricts[0]);
        EchangerBooleen(true, QStringLiteral("maxhorairestrictprof"), e, false, false, stricts[1]);
        EchangerBooleen(true, QStringLiteral("maxhorairestrictclasse"), e, false, false, stricts[2]);
        TDomaine semaines[3] = {SemainesA, SemainesB, SemainesH};
        EchangerDomaine(true, QStringLiteral("semainesa"), e, false, MasqueDomaine, semaines[0]);
        EchangerDomaine(true, QStringLiteral("semainesb"), e, false, MasqueDomaine, semaines[1]);
        EchangerDomaine(true, QStringLiteral("semainesh"), e, false, MasqueDomaine, semaines[2]);
    }
    QDomDocument d = E.ownerDocument();
    for (const auto& [debut, fin] : JoursFeries) {
        QDomElement f = d.createElement(QStringLiteral("JourFerie"));
        f.setAttribute(QStringLiteral("debut"), debut.toString(Qt::ISODate));
        f.setAttribute(QStringLiteral("fin"), fin.toString(Qt::ISODate));
        E.appendChild(f);
    }
    QDomElement dp = d.createElement(QStringLiteral("DemiPension"));
    dp.setAttribute(QStringLiteral("debut"), QString::number(DebutDemiPension));
    dp.setAttribute(QStringLiteral("fin"), QString::number(FinDemiPension));
    if (DemiPensionActive) {
        dp.setAttribute(QStringLiteral("joursdemipension"), JoursEnTexte(JoursDemiPension));
        dp.setAttribute(QStringLiteral("repartiton"),
                        RepartitionDemiPension ? QStringLiteral("true") : QStringLiteral("false"));
        dp.setAttribute(QStringLiteral("repartitonservicesdp"),
                        RepartitionServicesDemiPension ? QStringLiteral("true") : QStringLiteral("false"));
        for (std::size_t k = 0; k < Services.size(); ++k) {
            if (!Services[k].Existe) continue;
            QDomElement x = d.createElement(QStringLiteral("Service"));
            x.setAttribute(QStringLiteral("numero"), QString::number(k));
            x.setAttribute(QStringLiteral("debut"), QString::number(Services[k].Debut));
            x.setAttribute(QStringLiteral("fin"), QString::number(Services[k].Fin));
            if (Services[k].Effectif != 0) x.setAttribute(QStringLiteral("effectif"), QString::number(Services[k].Effectif));
            dp.appendChild(x);
        }
    }
    E.appendChild(dp);
    for (std::size_t b = 0; b < 2; ++b)
        if (InterClasseActive[b]) {
            QDomElement x = d.createElement(QStringLiteral("InterClasse"));
            x.setAttribute(QStringLiteral("demijournee"), QString::number(b + 1));
            x.setAttribute(QStringLiteral("place"), QString::number(PlaceInterClasse[b]));
            E.appendChild(x);
        }
    for (const TInfoCalendrierXML& c : Calendriers) {
        QDomElement x = d.createElement(QStringLiteral("Calendrier"));
        x.setAttribute(QStringLiteral("libelle"), c.Libelle);
        x.setAttribute(QStringLiteral("modele"), NomModeleCalendrier(c.Modele));
        x.setAttribute(QStringLiteral("rang"), QString::number(c.Rang));
        for (const TInfoPeriodeXML& p : c.Periodes) {
            QDomElement y = d.createElement(QStringLiteral("Periode"));
            y.setAttribute(QStringLiteral("libelle"), p.Libelle);
            if (p.EstCloturee) y.setAttribute(QStringLiteral("estcloturee"), QStringLiteral("true"));
            y.setAttribute(QStringLiteral("domaine"), TDomaine::EnTexte(p.Domaine));
            x.appendChild(y);
        }
        E.appendChild(x);
    }
    if (!Sites.empty()) {
        QDomElement x = d.createElement(QStringLiteral("InfoSite"));
        x.setAttribute(QStringLiteral("nombres"), QString::number(Sites.size()));
        if (MaxProfSites != 0) x.setAttribute(QStringLiteral("maxprof"), QString::number(MaxProfSites));
        if (MaxEleveSites != 0) x.setAttribute(QStringLiteral("maxeleve"), QString::number(MaxEleveSites));
        x.setAttribute(QStringLiteral("genreactivation"),
                       QString::fromLatin1(NomsGenresActivationSites[GenreActivationSites <= 2 ? GenreActivationSites : 0]));
        for (std::size_t k = 0; k < Sites.size(); ++k) {
            QDomElement y = d.createElement(QStringLiteral("Site"));
            y.setAttribute(QStringLiteral("nom"), Sites[k].Nom);
            y.setAttribute(QStringLiteral("couleur"), QString::number(Sites[k].Couleur));
            y.setAttribute(QStringLiteral("id"), QString::number(k + 1));
            x.appendChild(y);
        }
        for (const TTrajetXML& t : Trajets) {
            QDomElement y = d.createElement(QStringLiteral("Trajet"));
            y.setAttribute(QStringLiteral("site1"), QString::number(t.Site1));
            y.setAttribute(QStringLiteral("site2"), QString::number(t.Site2));
            QString texte;
            TOutilDuree::EnChaine(TypeDuree(t.Duree), texte);
            y.setAttribute(QStringLiteral("duree"), texte);
            x.appendChild(y);
        }
        E.appendChild(x);
    }
    for (int m = 0; m < 2; ++m)
        for (int jour = 0; jour < 8; ++jour)
            if (DemiJoursLibres[m][jour]) {
                QDomElement x =
                    d.createElement(m == 0 ? QStringLiteral("MatinLibre") : QStringLiteral("ApresMidiLibre"));
                x.setAttribute(QStringLiteral("jour"), QString::number(jour));
                E.appendChild(x);
            }
}

void TInfoBaseXMLZEF::LireXML(const QDomElement& E) {
    if (E.isNull()) throw EDescriptionInvalide(0, QStringLiteral("élément <InfoBase> absent"));
    Ligne = E.lineNumber();
    const auto requis = [&](const char* nom, std::uint32_t bas, std::uint32_t haut) {
        const QString n = QString::fromLatin1(nom);
        if (!E.hasAttribute(n))
            throw EDescriptionInvalide(E.lineNumber(), QStringLiteral("<InfoBase> sans « %1 »").arg(n));
        const std::uint32_t v = CardinalDAttribut(E, n);
        if (v < bas || v > haut)
            throw EDescriptionInvalide(
                E.lineNumber(),
                QStringLiteral("« %1 » de <InfoBase> hors de %2 à %3 : %4").arg(n).arg(bas).arg(haut).arg(v));
        return v;
    };
    JoursOuvres = JoursDepuisTexte(E.attribute(QStringLiteral("joursouvres")));
    PremierJourSemaine = requis("premierjoursemaine", 1, 7);
    PlacesParSequence = requis("placesparsequence", 1, 60);
    SequencesParJour = requis("sequencesparjour", 1, 48);
    JoursParSemaine = requis("joursparsemaine", 1, 7);
    NombreSemaines = requis("nombresemaines", 1, 52);
    for (const char* nom : {"premieredate", "dernieredate"}) {
        const QString t = E.attribute(QString::fromLatin1(nom));
        if (!QDate::fromString(t, Qt::ISODate).isValid())
            throw EDescriptionInvalide(E.lineNumber(),
                                       QStringLiteral("« %1 » de <InfoBase> n'est pas une date : « %2 »")
                                           .arg(QString::fromLatin1(nom), t));
    }
    PremiereDate = E.attribute(QStringLiteral("premieredate"));
    DerniereDate = E.attribute(QStringLiteral("dernieredate"));
    {
        QDomElement e = E;
        EchangerCardinal(false, QStringLiteral("poidsmax"), e, false, 0, PoidsMax);
        EchangerCardinal(false, QStringLiteral("poidsmatin"), e, false, 0, PoidsMatin);
        EchangerCardinal(false, QStringLiteral("poidsapmidi"), e, false, 0, PoidsApMidi);
        EchangerCardinal(false, QStringLiteral("poidsjournee"), e, false, 0, PoidsJournee);
        EchangerEntier(false, QStringLiteral("trouquinzaine"), e, false, -1, TrouQuinzaine);
        EchangerEntier(false, QStringLiteral("demiheurevide"), e, false, -1, DemiHeureVide);
        EchangerBooleen(false, QStringLiteral("maxhorairestrictmatiere"), e, false, false, MaxHoraireStrictMatiere);
        EchangerBooleen(false, QStringLiteral("maxhorairestrictprof"), e, false, false, MaxHoraireStrictProf);
        EchangerBooleen(false, QStringLiteral("maxhorairestrictclasse"), e, false, false, MaxHoraireStrictClasse);
        EchangerDomaine(false, QStringLiteral("semainesa"), e, false, MasqueDomaine, SemainesA);
        EchangerDomaine(false, QStringLiteral("semainesb"), e, false, MasqueDomaine, SemainesB);
        EchangerDomaine(false, QStringLiteral("semainesh"), e, false, MasqueDomaine, SemainesH);
    }
    RepartitionDemiPension = RepartitionServicesDemiPension = false;
    Services = {};
    InterClasseActive = {};
    PlaceInterClasse = {};
    Sites.clear();
    Trajets.clear();
    MaxProfSites = MaxEleveSites = 0;
    GenreActivationSites = 0;
    DemiPensionActive = false;
    JoursFeries.clear();
    Calendriers.clear();
    for (QDomElement x = E.firstChildElement(); !x.isNull(); x = x.nextSiblingElement()) {
        const QString nom = x.tagName();
        if (nom == QLatin1String("JourFerie")) {
            const QDate debut = DateDAttributZEF(x, QStringLiteral("debut"));
            const QDate fin = DateDAttributZEF(x, QStringLiteral("fin"));
            if (fin < debut)
                throw EDescriptionInvalide(x.lineNumber(), QStringLiteral("<JourFerie> finit avant de commencer"));
            JoursFeries.emplace_back(debut, fin);
        } else if (nom == QLatin1String("Calendrier")) {
            TInfoCalendrierXML c;
            EchangerChaine(false, QStringLiteral("libelle"), x, false, QString(), c.Libelle);
            c.Modele = ModeleCalendrierDeNom(x.attribute(QStringLiteral("modele")));
            EchangerCardinal(false, QStringLiteral("rang"), x, false, 0, c.Rang);
            for (QDomElement y = x.firstChildElement(QStringLiteral("Periode")); !y.isNull();
                 y = y.nextSiblingElement(QStringLiteral("Periode"))) {
                TInfoPeriodeXML p;
                EchangerChaine(false, QStringLiteral("libelle"), y, false, QString(), p.Libelle);
                p.EstCloturee = y.attribute(QStringLiteral("estcloturee")) == QLatin1String("true");
                EchangerDomaine(false, QStringLiteral("domaine"), y, false, TDomaine{}, p.Domaine);
                c.Periodes.push_back(std::move(p));
            }
            Calendriers.push_back(std::move(c));
        } else if (nom == QLatin1String("DemiPension")) {
            EchangerCardinal(false, QStringLiteral("debut"), x, false, 0, DebutDemiPension);
            EchangerCardinal(false, QStringLiteral("fin"), x, false, 0, FinDemiPension);
            DemiPensionActive = x.hasAttribute(QStringLiteral("joursdemipension"));
            JoursDemiPension = JoursDepuisTexte(x.attribute(QStringLiteral("joursdemipension")));
            EchangerBooleen(false, QStringLiteral("repartiton"), x, false, false, RepartitionDemiPension);
            EchangerBooleen(false, QStringLiteral("repartitonservicesdp"), x, false, false,
                            RepartitionServicesDemiPension);
            // Every child is a service, whatever its name; a number outside 0..3 is skipped.
            for (QDomElement y = x.firstChildElement(); !y.isNull(); y = y.nextSiblingElement()) {
                std::uint32_t numero = 0;
                EchangerCardinal(false, QStringLiteral("numero"), y, false, 0, numero);
                if (numero > 3) continue;
                TServiceDemiPensionXML& service = Services[numero];
                service.Existe = true;
                EchangerCardinal(false, QStringLiteral("debut"), y, false, 0, service.Debut);
                EchangerCardinal(false, QStringLiteral("fin"), y, false, 0, service.Fin);
                EchangerCardinal(false, QStringLiteral("effectif"), y, false, 0, service.Effectif);
            }
        } else if (nom == QLatin1String("InterClasse")) {
            std::uint32_t numero = 0, place = 0;
            EchangerCardinal(false, QStringLiteral("demijournee"), x, false, 0, numero);
            EchangerCardinal(false, QStringLiteral("place"), x, false, 0, place);
            if ((numero == 1 || numero == 2) && place <= 255) {
                InterClasseActive[numero - 1] = true;
                PlaceInterClasse[numero - 1] = place;
            }
        } else if (nom == QLatin1String("InfoSite")) {
            std::uint32_t nombre = 0;
            EchangerCardinal(false, QStringLiteral("nombres"), x, false, 0, nombre);
            if (nombre > 1000)
                throw EDescriptionInvalide(x.lineNumber(), QStringLiteral("« nombres » de <InfoSite> hors de 0 à 1000 : %1").arg(nombre));
            EchangerCardinal(false, QStringLiteral("maxprof"), x, false, 0, MaxProfSites);
            EchangerCardinal(false, QStringLiteral("maxeleve"), x, false, 0, MaxEleveSites);
            const QString genre = x.attribute(QStringLiteral("genreactivation"));
            for (std::uint8_t g = 0; g < 3; ++g)
                if (genre == QLatin1String(NomsGenresActivationSites[g])) GenreActivationSites = g;
            Sites.assign(nombre, TSiteXML{});
            std::vector<bool> lus(nombre, false);
            for (QDomElement y = x.firstChildElement(); !y.isNull(); y = y.nextSiblingElement()) {
                if (y.tagName() == QLatin1String("Site")) {
                    std::uint32_t id = 0;
                    EchangerCardinal(false, QStringLiteral("id"), y, false, 0, id);
                    if (id < 1 || id > nombre) continue;
                    EchangerChaine(false, QStringLiteral("nom"), y, false, QString(), Sites[id - 1].Nom);
                    EchangerEntier(false, QStringLiteral("couleur"), y, false, 0, Sites[id - 1].Couleur);
                    lus[id - 1] = true;
                } else if (y.tagName() == QLatin1String("Trajet")) {
                    TTrajetXML t;
                    EchangerCardinal(false, QStringLiteral("site1"), y, false, 0, t.Site1);
                    EchangerCardinal(false, QStringLiteral("site2"), y, false, 0, t.Site2);
                    if (t.Site1 < 1 || t.Site1 > nombre || t.Site2 < 1 || t.Site2 > nombre || t.Site1 == t.Site2)
                        continue;
                    TypeDuree duree;
                    if (TOutilDuree::DepuisChaine(y.attribute(QStringLiteral("duree")), duree) != nullptr)
                        throw EDescriptionInvalide(y.lineNumber(), QStringLiteral("« duree » de <Trajet> n'est pas une durée : « %1 »")
                                                                       .arg(y.attribute(QStringLiteral("duree"))));
                    t.Duree = duree.Valeur;
                    Trajets.push_back(t);
                }
            }
        } else if (nom == QLatin1String("MatinLibre") || nom == QLatin1String("ApresMidiLibre")) {
            const std::uint32_t jour = CardinalDAttribut(x, QStringLiteral("jour"));
            if (jour > 7)
                throw EDescriptionInvalide(
                    x.lineNumber(), QStringLiteral("« jour » de <%1> hors de 0 à 7 : %2").arg(nom).arg(jour));
            DemiJoursLibres[nom == QLatin1String("MatinLibre") ? 0 : 1][jour] = true;
        }
    }
}

QString TInfoBaseXMLZEF::DifferenceGrille(const TInfoBaseXMLZEF& A) const {
    if (JoursOuvres != A.JoursOuvres) return QStringLiteral("joursouvres");
    if (PremierJourSemaine != A.PremierJourSemaine) return QStringLiteral("premierjoursemaine");
    if (PlacesParSequence != A.PlacesParSequence) return QStringLiteral("placesparsequence");
    if (SequencesParJour != A.SequencesParJour) return QStringLiteral("sequencesparjour");
    if (JoursParSemaine != A.JoursParSemaine) return QStringLiteral("joursparsemaine");
    return {};
}

bool TInfoBaseXMLZEF::ComparerA(const TInfoBaseXMLZEF& A) const {
    for (int m = 0; m < 2; ++m)
        for (int d = 0; d < 8; ++d)
            if (DemiJoursLibres[m][d] != A.DemiJoursLibres[m][d]) return false;
    return DifferenceGrille(A).isEmpty() && NombreSemaines == A.NombreSemaines &&
           PremiereDate == A.PremiereDate && DerniereDate == A.DerniereDate &&
           DemiPensionActive == A.DemiPensionActive && DebutDemiPension == A.DebutDemiPension &&
           FinDemiPension == A.FinDemiPension && MemesServicesEtSites(A) && MemesJoursFeriesEtCalendriers(A);
}

bool TInfoBaseXMLZEF::MemesServicesEtSites(const TInfoBaseXMLZEF& A) const {
    if (DemiPensionActive)
        for (std::size_t k = 0; k < Services.size(); ++k) {
            const TServiceDemiPensionXML& x = Services[k];
            const TServiceDemiPensionXML& y = A.Services[k];
            if (x.Existe != y.Existe) return false;
            if (!x.Existe) break;
            if (x.Debut != y.Debut || x.Fin != y.Fin || x.Effectif != y.Effectif) return false;
        }
    if (Sites.size() != A.Sites.size()) return false;
    const auto duree = [](const std::vector<TTrajetXML>& t, std::uint32_t a, std::uint32_t b) -> std::optional<double> {
        for (const TTrajetXML& x : t)
            if (x.Site1 == a && x.Site2 == b) return x.Duree;
        return std::nullopt;
    };
    for (std::uint32_t a = 1; a <= Sites.size(); ++a) {
        if (Sites[a - 1].Nom != A.Sites[a - 1].Nom) return false;
        for (std::uint32_t b = 1; b <= Sites.size(); ++b) {
            if (a == b) continue;
            const std::optional<double> x = duree(Trajets, a, b), y = duree(A.Trajets, a, b);
            if (x.has_value() != y.has_value()) return false;
            // The row ends at the first other site without a travel here.
            if (!x) break;
            if (!EgauxAvecTolerance(*x, *y, 1e-9)) return false;
        }
    }
    return true;
}

bool TInfoBaseXMLZEF::MemesJoursFeriesEtCalendriers(const TInfoBaseXMLZEF& A) const {
    // Every holiday of the other must be one of these; a base may hold more.
    for (const auto& f : A.JoursFeries)
        if (std::find(JoursFeries.begin(), JoursFeries.end(), f) == JoursFeries.end()) return false;
    if (Calendriers.size() != A.Calendriers.size()) return false;
    for (std::size_t c = 0; c < Calendriers.size(); ++c) {
        const TInfoCalendrierXML& x = Calendriers[c];
        const TInfoCalendrierXML& y = A.Calendriers[c];
        if (x.Modele != y.Modele || x.Libelle != y.Libelle || x.Rang != y.Rang ||
            x.Periodes.size() != y.Periodes.size())
            return false;
        for (std::size_t p = 0; p < x.Periodes.size(); ++p)
            if (!MemesSemainesDescription(x.Periodes[p].Domaine, y.Periodes[p].Domaine) ||
                x.Periodes[p].EstCloturee != y.Periodes[p].EstCloturee ||
                x.Periodes[p].Libelle != y.Periodes[p].Libelle)
                return false;
    }
    return true;
}

void TInfoBaseXMLZEF::AppliquerAnnee(int Slot) const {
    TypeInfosBase& infos = InfosBaseDeSlot(Slot);
    const QDate origine(1899, 12, 30);
    AffecterPremiereDate(infos, double(origine.daysTo(QDate::fromString(PremiereDate, Qt::ISODate))));
    AffecterDerniereDate(infos, double(origine.daysTo(QDate::fromString(DerniereDate, Qt::ISODate))));
    if (TrouQuinzaine != -1) AffecterOptionCalcul(infos, 10, TrouQuinzaine);
    if (DemiHeureVide != -1) AffecterOptionCalcul(infos, 4, DemiHeureVide);
    AffecterPoidsMax(infos.InfoPoids, std::int32_t(PoidsMax));
    AffecterPoidsMatin(infos.InfoPoids, std::int32_t(PoidsMatin));
    AffecterPoidsApMidi(infos.InfoPoids, std::int32_t(PoidsApMidi));
    AffecterPoidsJournee(infos.InfoPoids, std::int32_t(PoidsJournee));
    for (const auto& [drapeau, valeur] : {std::pair{MaxHoraireStrictMatiereZEF, MaxHoraireStrictMatiere},
                                          std::pair{MaxHoraireStrictProfZEF, MaxHoraireStrictProf},
                                          std::pair{MaxHoraireStrictClasseZEF, MaxHoraireStrictClasse}})
        AffecterOptionsPlacement(infos, drapeau, valeur ? ModeEnsembleAjouter : ModeEnsembleRetirer);
    // A new base here may start without whole weeks: the described set is given whenever it differs.
    if (!MemesSemainesDescription(SemainesH, infos.DomainesFrequences[0])) AffecterDomaineFrequence(infos, 0, SemainesH);
    AffecterNombreSemaines(infos, NombreSemaines);
    AffecterFinMatinee(infos.DemiPension, DebutDemiPension);
    AffecterDebutApresMidi(infos.DemiPension, FinDemiPension);
    if (DemiPensionActive) {
        for (int d = 0; d < 7; ++d)
            AffecterJourDemiPension(infos, d, JoursDemiPension[std::size_t(d)]);
        for (int k = 0; k < 4; ++k) {
            const TServiceDemiPensionXML& service = Services[std::size_t(k)];
            if (!service.Existe) continue;
            AffecterServiceDemiPensionActif(infos.DemiPension, k, true);
            AffecterDebutServiceDemiPension(infos.DemiPension, k, service.Debut);
            AffecterFinServiceDemiPension(infos.DemiPension, k, service.Fin);
            AffecterMaxClassesServiceDemiPension(infos.DemiPension, k, std::int32_t(service.Effectif));
        }
        AffecterActive(infos.DemiPension, true);
        AffecterRepartitionServices(infos.DemiPension, RepartitionDemiPension);
        AffecterEquilibrerServicesDemiPension(infos, RepartitionServicesDemiPension);
    }
    for (int b = 0; b < 2; ++b)
        if (InterClasseActive[std::size_t(b)]) {
            AffecterActif(infos.InterClasse, b + 1, true);
            AffecterPlace(infos.InterClasse, b + 1, std::uint8_t(PlaceInterClasse[std::size_t(b)]));
        }
    for (int m = 0; m < 2; ++m)
        for (int d = 0; d < 8; ++d)
            if ((infos.DemiJoursLibres[m][d] != 0) != DemiJoursLibres[m][d])
                AffecterDemiJourLibre(infos, m, d, DemiJoursLibres[m][d]);
    // Weeks A and B go together: changing one alone would leave the fortnights inconsistent.
    if (!MemesSemainesDescription(SemainesA, MasqueDomaine) && !MemesSemainesDescription(SemainesB, MasqueDomaine)) {
        AffecterDomaineFrequence(infos, 1, SemainesA);
        AffecterDomaineFrequence(infos, 2, SemainesB);
    }
    // Refusals are not raised: what an order refuses is missing from the base, and the comparison of the
    // replayed base with its description says so.
    TNetJourFerie& feries = TableZEF(HandlesJourFerie, Slot);
    for (const auto& [debut, fin] : JoursFeries) {
        IResultat refus;
        CreerJourFerie(feries, JoursDeDateZEF(debut), JoursDeDateZEF(fin), refus);
    }
    TNetCalendrier& calendriers = TableZEF(HandlesCalendrier, Slot);
    TNetRelationAlternancePeriodeCalendrier& relations = TableZEF(HandlesRelationAlternancePeriodeCalendrier, Slot);
    TNetPeriode& periodes = TableZEF(HandlesPeriode, Slot);
    for (const TInfoCalendrierXML& c : Calendriers) {
        auto creation = OrdreCreerCalendrier(calendriers, c.Libelle.left(25), c.Modele, c.Rang, ModeFaire);
        if (EstEchec(creation->Executer())) continue;
        const std::uint32_t calendrier = creation->GetArticleCree();
        // A calendar described without periods had no relations: none are made, so that it compares
        // equal.
        if (c.Periodes.empty()) continue;
        TOrdreCreerRelationsAlternancesAnnuellesCalendrier(relations, calendrier, ModeFaire).Executer();
        for (const TInfoPeriodeXML& p : c.Periodes)
            OrdreCreerPeriode(periodes, p.Libelle.left(25), p.Domaine, calendrier, ModeFaire)->Executer();
    }
    if (!Sites.empty()) {
        // A described site whose name the base already holds (its default site) is that site.
        TNetSite& sites = TableZEF(HandlesSite, Slot);
        TNetTrajetSite& trajets = TableZEF(HandlesTrajetSite, Slot);
        std::vector<std::uint32_t> numeros;
        for (const TSiteXML& site : Sites) {
            std::uint32_t n = sites.NumeroSiteParNom(site.Nom.left(30));
            if (n == 0) {
                TOrdreCreerSite creation(sites, site.Nom.left(30), site.Couleur, ModeFaire);
                if (!EstEchec(creation.Executer())) n = creation.GetArticleCree();
            }
            numeros.push_back(n);
        }
        for (const TTrajetXML& t : Trajets) {
            const std::uint32_t a = numeros[t.Site1 - 1], b = numeros[t.Site2 - 1];
            if (a != 0 && b != 0) OrdreCreerTrajetSite(trajets, a, b, TypeDuree(t.Duree), ModeFaire)->Executer();
        }
        AffecterGenreActivation(infos.ParametresSite, GenreActivationSites);
        AffecterMaxChangementsSiteClasses(infos.ParametresSite, MaxEleveSites);
        AffecterMaxChangementsSiteProfesseurs(infos.ParametresSite, MaxProfSites);
    }
}
