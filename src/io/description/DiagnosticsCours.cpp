#include "io/description/DiagnosticsCours.h"

#include "database/BasesOuvertes.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesCours.h"
#include "engine/WinDiagnostic.h"
#include "engine/WinEvaluationCours.h"
#include "model/ecole/InfosBase.h"

namespace {

const char* const NomsGenresDiagnostic[NombreGenresDiagnostic] = {"Aucun",
                                                                  "VoeuCours",
                                                                  "VoeuRessource",
                                                                  "RepartitionQuinzaine",
                                                                  "MaximumHoraireRessource",
                                                                  "PlageHoraireGarantie",
                                                                  "DemiJourneeTravaillee",
                                                                  "SuccessionMatiere",
                                                                  "MatieresIncompatibles",
                                                                  "Recreation",
                                                                  "MaximumHoraireMatiere",
                                                                  "IndisponibiliteSouple",
                                                                  "PoidsPedagogiques",
                                                                  "SitesIncompatibles",
                                                                  "DemiPensionPasDeService",
                                                                  "DemiPensionMaximaDepasses",
                                                                  "IndisponibiliteCours",
                                                                  "IndisponibiliteRessource",
                                                                  "ChoixSemaineCours",
                                                                  "IndisponibiliteDureRessource",
                                                                  "PicOccupation",
                                                                  "OccupeCoursPrioritaire",
                                                                  "Occupe",
                                                                  "OccupeVerrouilleDure",
                                                                  "DOccupeVerrouilleSouple",
                                                                  "OccupeProtege",
                                                                  "GroupeSature",
                                                                  "EspacementCours",
                                                                  "Reutilisable",
                                                                  "VerrouilleDure",
                                                                  "ProblemeSurSalle",
                                                                  "PeriodeCloturee",
                                                                  "IndisponibiliteEtablissement",
                                                                  "HorsGrille",
                                                                  "JoursEcourtesGarantis",
                                                                  "AbsenceRessource",
                                                                  "Remplacement",
                                                                  "JourFerie",
                                                                  "MaxJoursAnnuelsRessource",
                                                                  "MaxJoursTravailles",
                                                                  "MaxDemiJoursTravailles"};
const char* const MomentsDiagnostic[] = {"", "matin", "soir", "matinousoir", "deuxjours"};
const char* const SitesDiagnostic[] = {"heuretransition", "dureetrajet", "nbtransitions"};

enum : std::uint8_t {
    GDMaximumHoraireRessource = 4,
    GDPlageHoraireGarantie = 5,
    GDMatieresIncompatibles = 8,
    GDRecreation = 9,
    GDMaximumHoraireMatiere = 10,
    GDIndisponibiliteSouple = 11,
    GDPoidsPedagogiques = 12,
    GDSitesIncompatibles = 13,
    GDDemiPensionPasDeService = 14,
    GDChoixSemaineCours = 18,
    GDOccupeVerrouilleDure = 23,
    GDReutilisable = 28,
    GDProblemeSurSalle = 30,
    GDRemplacement = 36,
    GDJourFerie = 37,
};

std::array<TypeDiagnosticAbs, NombreDiagnosticsMoteur> ConstruireTableDiagnostics() {
    std::array<TypeDiagnosticAbs, NombreDiagnosticsMoteur> t{};
    for (int i = 0; i < 4; ++i)
        t[i].Genre = std::uint8_t(i);
    for (int i = 4; i <= 11; ++i) {
        t[i].Genre = GDMaximumHoraireRessource;
        t[i].Moment = std::uint8_t((i - 4) % 4);
        t[i].ToutesSemaines = i < 8;
    }
    t[12].Genre = GDPlageHoraireGarantie;
    t[13].Genre = GDPlageHoraireGarantie + 1;
    t[14].Genre = GDPlageHoraireGarantie + 2;
    for (int i = 15; i <= 19; ++i) {
        t[i].Genre = GDMatieresIncompatibles;
        t[i].Moment = std::uint8_t(i - 15);
    }
    t[20].Genre = GDRecreation;
    for (int i = 21; i <= 28; ++i) {
        t[i].Genre = GDMaximumHoraireMatiere;
        t[i].Moment = std::uint8_t((i - 21) % 4);
        t[i].ToutesSemaines = i < 25;
    }
    const char* const genres[] = {"Classe", "Professeur", "Salle", "Cours"};
    for (int i = 29; i <= 32; ++i) {
        t[i].Genre = GDIndisponibiliteSouple;
        t[i].GenreRessource = QString::fromLatin1(genres[i - 29]);
    }
    for (int i = 33; i <= 36; ++i) {
        t[i].Genre = GDPoidsPedagogiques;
        t[i].Moment = std::uint8_t(i - 33);
    }
    for (int i = 37; i <= 39; ++i) {
        t[i].Genre = GDSitesIncompatibles;
        t[i].Sites = std::uint8_t(i - 37);
    }
    for (int i = 40; i <= 42; ++i)
        t[i].Genre = std::uint8_t(GDDemiPensionPasDeService + (i - 40));
    for (int i = 43; i <= 47; ++i)
        t[i].Genre = std::uint8_t(GDChoixSemaineCours + (i - 43));
    t[48].Genre = GDReutilisable;
    t[49].Genre = GDOccupeVerrouilleDure;
    for (int i = 50; i <= 55; ++i)
        t[i].Genre = std::uint8_t(GDProblemeSurSalle + (i - 50));
    for (int i = 56; i <= 60; ++i)
        t[i].Genre = GDRemplacement;
    t[61].Genre = GDJourFerie;
    return t;
}

bool MemeDiagnostic(const TypeDiagnosticAbs& a, const TypeDiagnosticAbs& b) {
    if (a.Genre != b.Genre) return false;
    if (a.Genre == GDSitesIncompatibles) return a.Sites == b.Sites;
    return a.GenreRessource == b.GenreRessource && a.Moment == b.Moment &&
           a.ToutesSemaines == b.ToutesSemaines;
}

void EcrireEchecDiagnostic(QDomElement& Parent, const TConteneurDiagnostic::TEchec& e) {
    const TypeDiagnosticAbs& d = TableGenresDiagnostic()[std::size_t(e.Position)];
    QDomElement x = Parent.ownerDocument().createElement(NomGenreDiagnostic(d.Genre));
    x.setAttribute(QStringLiteral("places"), EnsemblesEnTexte(e.Places));
    if (!d.ToutesSemaines) x.setAttribute(QStringLiteral("semaines"), QStringLiteral("Q"));
    if (d.Moment != 0)
        x.setAttribute(QStringLiteral("moment"), QString::fromLatin1(MomentsDiagnostic[d.Moment]));
    if (d.Genre == GDIndisponibiliteSouple) x.setAttribute(QStringLiteral("genre"), d.GenreRessource);
    if (d.Genre == GDSitesIncompatibles)
        x.setAttribute(QStringLiteral("sites"), QString::fromLatin1(SitesDiagnostic[d.Sites]));
    Parent.appendChild(x);
}

TConteneurDiagnostic::TEchec LireEchecDiagnostic(const QDomElement& x, int Genre) {
    TypeDiagnosticAbs d;
    d.Genre = std::uint8_t(Genre);
    if (Genre == GDIndisponibiliteSouple && x.hasAttribute(QStringLiteral("genre")))
        d.GenreRessource = x.attribute(QStringLiteral("genre"));
    for (std::uint8_t m = 1; m < 5; ++m)
        if (x.attribute(QStringLiteral("moment")) == QLatin1String(MomentsDiagnostic[m])) d.Moment = m;
    d.ToutesSemaines = !x.hasAttribute(QStringLiteral("semaines"));
    if (Genre == GDSitesIncompatibles)
        for (std::uint8_t s = 0; s < 3; ++s)
            if (x.attribute(QStringLiteral("sites")) == QLatin1String(SitesDiagnostic[s])) d.Sites = s;
    TConteneurDiagnostic::TEchec e;
    const auto& table = TableGenresDiagnostic();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (MemeDiagnostic(table[i], d)) {
            e.Position = int(i);
            break;
        }
    try {
        // Days of a week, places of a day.
        EnsemblesDepuisTexte(x.attribute(QStringLiteral("places")), e.Places, 6);
    } catch (const EResultat& r) {
        throw EDescriptionInvalide(x.lineNumber(), QString::fromUtf8(r.what()));
    }
    for (const EnsembleCardinal& p : e.Places)
        if (p.Nombre() && p.Element(p.Nombre() - 1) >= 1440)
            throw EDescriptionInvalide(x.lineNumber(),
                                       QStringLiteral("place de <%1> hors de la journée").arg(x.tagName()));
    return e;
}

// True when equal; the differences of each failure go to the course.
bool ComparerEchecsDiagnostic(TConteneur& C, const std::vector<TConteneurDiagnostic::TEchec>& Propres,
                              const std::vector<TConteneurDiagnostic::TEchec>& Autres) {
    if (Propres.size() != Autres.size()) return false;
    for (const auto& e : Propres) {
        const QString nom = NomGenreDiagnostic(TableGenresDiagnostic()[std::size_t(e.Position)].Genre);
        const auto it = std::find_if(Autres.begin(), Autres.end(),
                                     [&](const auto& a) { return a.Position == e.Position; });
        if (it == Autres.end()) {
            C.AjouterErreur(QStringLiteral("Diagnostic manquant: ") + nom);
            continue;
        }
        const std::size_t n = std::min(e.Places.size(), it->Places.size());
        for (std::size_t j = 0; j < n; ++j)
            if (!(e.Places[j] == it->Places[j])) {
                C.AjouterErreur(QStringLiteral("Diagnostic divergant: ") + nom + QLatin1Char(' ') +
                                EnsemblesEnTexte(e.Places) + QStringLiteral("<>") +
                                EnsemblesEnTexte(it->Places));
                break;
            }
    }
    return true;
}

} // namespace

QString NomGenreDiagnostic(std::uint8_t Genre) {
    return Genre < NombreGenresDiagnostic ? QString::fromLatin1(NomsGenresDiagnostic[Genre]) : QString();
}

int GenreDiagnosticDeNom(const QString& Nom) {
    for (int g = 0; g < NombreGenresDiagnostic; ++g)
        if (Nom == QLatin1String(NomsGenresDiagnostic[g])) return g;
    return -1;
}

const std::array<TypeDiagnosticAbs, NombreDiagnosticsMoteur>& TableGenresDiagnostic() {
    static const std::array<TypeDiagnosticAbs, NombreDiagnosticsMoteur> table = ConstruireTableDiagnostics();
    return table;
}

void TConteneurDiagnostic::LireDepuisBase(int Slot, std::uint32_t Cours, const TDomaine& Semaines,
                                          const std::vector<TRessourceDiagnostic>& Ressources) {
    if (Slot != 0 || !MoteurPlacementInitialise(Slot)) return;
    const int courant = NumeroBaseCourante();
    AffecterBaseCourante(Slot);
    struct TRetour {
        int Slot;
        ~TRetour() { AffecterBaseCourante(Slot); }
    } retour{courant};
    TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    if (jeu == nullptr) return;
    const TypeInfosBase& infos = InfosBaseDeSlot(Slot);
    const std::uint32_t P = infos.PlacesParJour, J = infos.JoursParSemaine;
    const TDomaine W = DomaineDeRecherche(Cours, Semaines, false);
    // The grid windows' evaluation, with the reasons recorded.
    if (!jeu->EvaluerCours(Cours, W, ValeursPlacesEvaluation(), 0, true, 1)) return;
    const TDiagnostics* d = DiagnosticsCourants().get();
    if (d == nullptr) return;
    Present = true;
    Echecs.clear();
    EchecsRessources.clear();
    const auto noter = [&](std::vector<TEchec>& Liste, TypeDiagnostics Genres, std::uint32_t Place) {
        for (int g = 0; g < NombreDiagnosticsMoteur; ++g) {
            if ((Genres & (TypeDiagnostics(1) << g)) == 0) continue;
            auto it = std::find_if(Liste.begin(), Liste.end(), [g](const TEchec& e) { return e.Position == g; });
            if (it == Liste.end()) {
                TEchec e;
                e.Position = g;
                e.Places.resize(J);
                Liste.push_back(std::move(e));
                it = std::prev(Liste.end());
            }
            it->Places[Place / P].Ajouter(Place % P);
        }
    };
    if (P == 0) return;
    for (std::uint32_t k = 0; k < P * J; ++k)
        noter(Echecs, d->DiagnosticsElement(W, k, 2), k);
    for (const TRessourceDiagnostic& r : Ressources) {
        const TypeGenreRessource genre = r.Genre == QLatin1String("GroupeSalle") ? TypeGenreRessource::Salle
                                                                                 : GenreRessourceDeNom(r.Genre);
        std::vector<TEchec> echecs;
        for (std::uint32_t k = 0; k < P * J; ++k)
            noter(echecs, d->DiagnosticsDeRessource(genre, r.Objet, W, k), k);
        if (!echecs.empty()) EchecsRessources.push_back({r.Numero, r.Genre, std::move(echecs)});
    }
}

void TConteneurDiagnostic::EcrireXML(QDomElement& Cours) const {
    if (!Present && Echecs.empty() && EchecsRessources.empty()) return;
    QDomElement d = Cours.ownerDocument().createElement(QStringLiteral("Diagnostic"));
    Cours.appendChild(d);
    for (const auto& r : EchecsRessources) {
        QDomElement x = Cours.ownerDocument().createElement(r.Genre);
        x.setAttribute(QStringLiteral("ref"), QString::number(r.Numero));
        for (const TEchec& e : r.Echecs)
            EcrireEchecDiagnostic(x, e);
        d.appendChild(x);
    }
    for (const TEchec& e : Echecs)
        EcrireEchecDiagnostic(d, e);
}

void TConteneurDiagnostic::LireXML(TConteneur& Cours, const QDomElement& Element) {
    const QDomElement d = Element.firstChildElement(QStringLiteral("Diagnostic"));
    if (d.isNull()) return;
    if (!d.nextSiblingElement(QStringLiteral("Diagnostic")).isNull())
        throw EDescriptionInvalide(d.lineNumber(),
                                   QStringLiteral("deux éléments <Diagnostic> dans un cours"));
    Present = true;
    for (QDomElement x = d.firstChildElement(); !x.isNull(); x = x.nextSiblingElement()) {
        if (const int g = GenreDiagnosticDeNom(x.tagName()); g >= 0) {
            Echecs.push_back(LireEchecDiagnostic(x, g));
            continue;
        }
        const bool genreDecrit = EstGenreRessource(x.tagName());
        if (!genreDecrit && x.tagName() != QLatin1String("TD") && x.tagName() != QLatin1String("Option"))
            throw EDescriptionInvalide(
                x.lineNumber(), QStringLiteral("élément inconnu <%1> dans <Diagnostic>").arg(x.tagName()));
        TypeEchecsCoursRessource r;
        r.Genre = x.tagName();
        // A resource of a kind without elements keeps the number read.
        r.Numero =
            genreDecrit
                ? Cours.NumeroDIdent(x.tagName(), x, QStringLiteral("ref"))
                : (x.hasAttribute(QStringLiteral("ref")) ? CardinalDAttribut(x, QStringLiteral("ref")) : 0);
        for (QDomElement y = x.firstChildElement(); !y.isNull(); y = y.nextSiblingElement()) {
            const int g = GenreDiagnosticDeNom(y.tagName());
            if (g < 0)
                throw EDescriptionInvalide(
                    y.lineNumber(),
                    QStringLiteral("élément inconnu <%1> dans <Diagnostic>").arg(y.tagName()));
            r.Echecs.push_back(LireEchecDiagnostic(y, g));
        }
        EchecsRessources.push_back(std::move(r));
    }
}

void TConteneurDiagnostic::ComparerA(TConteneur& C, const TConteneurDiagnostic& Autre) const {
    if (!Present || !Autre.Present) return;
    if (!ComparerEchecsDiagnostic(C, Echecs, Autre.Echecs))
        C.AjouterErreur(QStringLiteral("Diagnostic cours erreur"));
    if (EchecsRessources.size() != Autre.EchecsRessources.size()) {
        C.AjouterErreur(QStringLiteral("Diagnostic manquant"));
        return;
    }
    for (const auto& r : EchecsRessources) {
        bool trouve = false;
        for (const auto& a : Autre.EchecsRessources) {
            if (a.Genre != r.Genre || C.NumeroDeCompare(a.Genre, a.Numero) != r.Numero) continue;
            // Comparing adds the failures' own texts; an entry that differs is reported and the search goes
            // on.
            if (ComparerEchecsDiagnostic(C, r.Echecs, a.Echecs)) {
                trouve = true;
                break;
            }
            C.AjouterErreur(QStringLiteral("Diagnostic divergant"));
        }
        if (!trouve) C.AjouterErreur(QStringLiteral("Diagnostic manquant"));
    }
}
