#include "engine/LegendeDiagnostic.h"

#include "core/Dictionnaire.h"

#include <limits>

TCouleursDiagnostic CouleursDiagnostic(bool AccessibiliteCouleurs) {
    if (AccessibiliteCouleurs) return {0x00CC00u, 0x000099u, 0x00CCFFu};
    return {0x008000u, 0x0000FFu, 0x00BFFFu};
}

const std::vector<TLibelleLegende>& LibellesLegendeDiagnostic() {
    static const std::vector<TLibelleLegende> libelles = {
        {QStringLiteral("LabelMatiere"), QStringLiteral("MATIÈRE"), QStringLiteral("FicLegendeDiagnosticMatiere"),
         false, false, true},
        {QStringLiteral("LabelMatiereRouge"), QStringLiteral("La matière est en rouge :"),
         QStringLiteral("FicLegendeDiagnosticMatiereRouge"), false, true, false},
        {QStringLiteral("LabelContrainteMatiere"), QStringLiteral("Contraintes matières"),
         QStringLiteral("FicLegendeDiagnosticContrainteMatiere"), false, false, false},
        {QStringLiteral("LabelRessource"), QStringLiteral("RESSOURCES"), QStringLiteral("FicLegendeDiagnosticRessources"),
         false, false, true},
        {QStringLiteral("Label1RessourceRouge"), QStringLiteral("La ressource est en rouge :"),
         QStringLiteral("FicLegendeDiagnosticRessourceRouge"), false, true, false},
        {QStringLiteral("LabelRessourceOccupeeCours"), QStringLiteral("Occupée par un cours"),
         QStringLiteral("FicLegendeDiagnosticOccupeeCours"), false, false, false},
        {QStringLiteral("Label2RessourceRouge"), QStringLiteral("La ressource est en rouge :"),
         QStringLiteral("FicLegendeDiagnosticRessourceRouge"), false, true, false},
        {QStringLiteral("LabelRessourcePlus"), QStringLiteral("+"), QString(), false, false, false},
        {QStringLiteral("LabelRessourceOccupeeVerrou"), QStringLiteral(" occupée par un cours verrouillé"),
         QStringLiteral("FicLegendeDiagnosticOccupeeCoursVerrou"), true, false, false},
        {QStringLiteral("LabelProfBarre"), QStringLiteral("Le professeur est barré :"),
         QStringLiteral("FicLegendeDiagnosticRessourceBarré"), false, false, false},
        {QStringLiteral("LabelProfesseurAbsent"), QStringLiteral("Le professeur est absent pour le cours initial"),
         QStringLiteral("FicLegendeDiagnosticRessourceAbsente"), true, false, false},
    };
    return libelles;
}

QString TexteLibelleLegende(const TLibelleLegende& Libelle) {
    if (Libelle.Cle.isEmpty()) return Libelle.TexteRessource;
    const QString texte = Traduire(Libelle.Cle);
    if (texte.isEmpty()) return Libelle.TexteRessource;
    return Libelle.PrecedeDUnEspace ? QLatin1Char(' ') + texte : texte;
}

namespace {

TEntreeLegende CarreVertLegende(const char* cle) {
    return {EMarqueLegende::CarreVert, QString(), QString::fromLatin1(cle), false};
}
TEntreeLegende CarresRougeOrangeLegende(const char* cle) {
    return {EMarqueLegende::CarresRougeOrange, QString(), QString::fromLatin1(cle), false};
}
TEntreeLegende ImageLegende(const char* image, const char* cle, bool deuxColonnes = false) {
    return {EMarqueLegende::Image, QString::fromLatin1(image), QString::fromLatin1(cle), deuxColonnes};
}

} // namespace

std::vector<TLigneLegende> LignesLegendeMatiere(bool AvecAbsencesEtJoursFeries) {
    std::vector<TLigneLegende> lignes = {
        {CarreVertLegende("FicLegendeDiagnosticVoeuDuCours"),
         CarresRougeOrangeLegende("FicLegendeDiagnosticIndispoDuCours")},
    };
    if (AvecAbsencesEtJoursFeries)
        lignes.push_back({ImageLegende("DiagFicheCoursJourFerie", "FicLegendeDiagnosticJourFerie", true), {}});
    return lignes;
}

std::vector<TLigneLegende> LignesLegendeRessource(bool AvecAbsencesEtJoursFeries) {
    return {
        {CarreVertLegende("FicLegendeDiagnosticVoeuDeRessource"),
         CarresRougeOrangeLegende("FicLegendeDiagnosticIndispoDeRessource")},
        {ImageLegende("DiagFicheCoursIndispoEtatb", "FicLegendeDiagnosticIndisponibiliteEtablissement", true), {}},
        {ImageLegende("DiagFicheCoursRose", "FicLegendeDiagnosticSite"),
         ImageLegende("DiagFicheCoursJaune", "FicLegendeDiagnosticListeMaxHoraireRessource")},
        {ImageLegende("DiagFicheCoursMarronDemiPension", "FicLegendeDiagnosticDemiPension"),
         ImageLegende("DiagFicheCoursBleuClairSucc", "FicLegendeDiagnosticListeSuccessionMatiere")},
        {ImageLegende("DiagFicheCoursMarron", "FicLegendeDiagnosticListeRecreation"),
         ImageLegende("DiagFicheCoursBleuClairIncomp", "FicLegendeDiagnosticListeIncompatibiliteMatiere")},
        {ImageLegende("DiagFicheCoursVert", "FicLegendeDiagnosticListePoidsPeda"),
         ImageLegende("DiagFicheCoursBleuClairMHM", "FicLegendeDiagnosticListeMaxHoraireMat")},
        {ImageLegende("DiagFicheCoursViolet", "FicLegendeDiagnosticListeDemiJourTravail"),
         ImageLegende("DiagFicheCoursOrangeGaranti", "FicLegendeDiagnosticPlagesLibresGaranties")},
        {ImageLegende("DiagFicheCoursOrange", "FicLegendeDiagnosticListeJoursEcourtesGarantis"),
         AvecAbsencesEtJoursFeries ? ImageLegende("DiagFicheCoursAbsence", "FicLegendeDiagnosticAbsenceRessource")
                                   : TEntreeLegende{}},
        {ImageLegende("DiagFicheCoursRouge", "FicLegendeDiagnosticCoursQuinzaineMemeMatiere", true), {}},
    };
}

TDessinMarqueLegende DessinMarqueLegende(const QRect& Cellule, EMarqueLegende Marque) {
    TDessinMarqueLegende d;
    const int haut = Cellule.top() + 1;
    const int hauteur = std::max(0, Cellule.height() - 2);
    const QRect marque(Cellule.left() + 1, haut, LargeurMarqueLegende, hauteur);
    int fin = marque.right();
    switch (Marque) {
    case EMarqueLegende::Aucune: fin = Cellule.left(); break;
    case EMarqueLegende::CarreVert: d.Carres.push_back(marque); break;
    case EMarqueLegende::CarresRougeOrange:
        d.Carres.push_back(marque);
        d.Carres.push_back(QRect(Cellule.left() + 13, haut, LargeurMarqueLegende, hauteur));
        fin = d.Carres.back().right();
        break;
    case EMarqueLegende::Image: d.Image = marque.adjusted(1, 1, -1, -1); break;
    }
    d.DebutTexte = fin + 2;
    return d;
}

TLargeursColonnesLegende LargeursColonnesLegende(int LargeurPanneau) {
    const int cinquieme = LargeurPanneau / 5;
    return {2 * cinquieme + 5, 3 * cinquieme - 5};
}

// ---- The legend of a display ----

TLegendeDiagnostic::TLegendeDiagnostic(std::shared_ptr<IDiagnosticLegendable> Source) : source_(std::move(Source)) {}

TLegendeDiagnostic::~TLegendeDiagnostic() = default;

bool TLegendeDiagnostic::AvecAbsencesEtJoursFeries() const {
    return source_ != nullptr && source_->AvecAbsencesEtJoursFeries();
}

TDispositionLegende TLegendeDiagnostic::AjusterLegende() const {
    TDispositionLegende d;
    const bool avec = AvecAbsencesEtJoursFeries();
    d.LignesMatiere = avec ? 2 : 1;
    d.HauteurListeMatiere = d.LignesMatiere * HauteurLigneLegende;
    d.Commentaire3Visible = avec;
    return d;
}

void TLegendeDiagnostic::Fermer() {
    if (source_ == nullptr) return;
    const std::shared_ptr<IDiagnosticLegendable> source = std::move(source_);
    source_.reset();
    source->LegendeFermee();
}

// ---- Placement ----

std::optional<QPoint> PlacerLegende(const QRect& Forme, const QRect& R, bool Toujours,
                                    const std::vector<QRect>& Ecrans) {
    if (!Toujours && !Forme.intersects(R)) return std::nullopt;
    const QPoint coin = R.topLeft();
    const QRect* ecran = nullptr;
    long long meilleure = std::numeric_limits<long long>::max();
    for (const QRect& e : Ecrans) {
        const long long dx = coin.x() < e.left() ? e.left() - coin.x() : coin.x() > e.right() ? coin.x() - e.right() : 0;
        const long long dy = coin.y() < e.top() ? e.top() - coin.y() : coin.y() > e.bottom() ? coin.y() - e.bottom() : 0;
        const long long distance = dx * dx + dy * dy;
        if (distance < meilleure) {
            meilleure = distance;
            ecran = &e;
        }
    }
    if (ecran == nullptr) return std::nullopt;
    const int l = Forme.width(), h = Forme.height();
    const QPoint essais[] = {
        {R.left() - l, R.top()},  // left of R, tops aligned
        {R.left(), R.bottom() + 1}, // below, lefts aligned
        {R.left(), R.top() - h},  // above, the form's bottom at R's top
        {R.right() + 1, R.top()}, // right of R, tops aligned
    };
    for (const QPoint& p : essais)
        if (ecran->contains(QRect(p, QSize(l, h)))) return p;
    return std::nullopt;
}
