#include "io/optimisation/JournalOptimisation.h"

#include "core/Textes.h"

#include <QtCore/QFile>
#include <algorithm>

// ---- Course places ----

const TypeTOCours* TOClassTableCours::Chercher(std::int32_t Cours) const {
    const auto it = index_.find(Cours);
    return it == index_.end() ? nullptr : &ordre_[it->second];
}

const TypeTOCours& TOClassTableCours::AjouterOuTrouver(const TypeTOCours& Valeurs) {
    const auto [it, nouveau] = index_.try_emplace(Valeurs.Cours, ordre_.size());
    if (nouveau) ordre_.push_back(Valeurs);
    return ordre_[it->second];
}

TypeTOCours TOClassTableCours::LireCours(std::int32_t Cours) const {
    const TypeTOCours* c = Chercher(Cours);
    return c != nullptr ? *c : TypeTOCours{};
}

void TOClassTableCours::Fusionner(const TOClassTableCours& Source) {
    for (const TypeTOCours& c : Source.ordre_) {
        const auto it = index_.find(c.Cours);
        if (it != index_.end())
            ordre_[it->second] = c;
        else
            AjouterOuTrouver(c);
    }
}

void TOClassTableCours::Vider() {
    ordre_.clear();
    index_.clear();
}

// ---- Scores ----

double TBlobScores::Score(const TRessourceLog& R) const {
    const auto it = Scores.find(R);
    return it == Scores.end() ? 0.0 : it->second;
}

double TBlobScores::ScoreLineaire(const TRessourceLog& R) const {
    const double s = Score(R);
    if (R.first != 2 || ClassesParties == nullptr) return s;
    double somme = 2 * s;
    int n = 0;
    for (auto [it, fin] = ClassesParties->equal_range(R.second); it != fin; ++it, ++n)
        somme += Score({3, it->second});
    return somme / (n + 2);
}

double TBlobScores::ScoreQuadratique(const TRessourceLog& R) const {
    const double s = Score(R);
    if (R.first != 2 || ClassesParties == nullptr) return s * s;
    double somme = 2 * s * s;
    int n = 0;
    for (auto [it, fin] = ClassesParties->equal_range(R.second); it != fin; ++it, ++n) {
        const double p = Score({3, it->second});
        somme += p * p;
    }
    return somme / (n + 2);
}

double TBlobScores::SommeLineaire(std::uint8_t Genre) const {
    double s = 0;
    for (const auto& [r, v] : Scores)
        if (r.first == Genre) s += ScoreLineaire(r);
    return s;
}

double TBlobScores::SommeQuadratique(std::uint8_t Genre) const {
    double s = 0;
    for (const auto& [r, v] : Scores)
        if (r.first == Genre) s += ScoreQuadratique(r);
    return s;
}

// ---- The log ----

void TBlobOptimisation::Vider() {
    Entete.clear();
    PlacesParSequence = PlacesParJour = NombreJours = 0;
    Parametres = {};
    RelationsCours.clear();
    ClassesParties.clear();
    Etapes.clear();
}

void TBlobOptimisation::AjouterEtape(const TOClassTableCours& Cours,
                                     const std::map<TRessourceLog, TStatistiquesLog>& Statistiques,
                                     const TBlobScores& Scores) {
    TEtapeOptimisation e;
    e.Cours = Cours;
    e.Statistiques = Statistiques;
    e.Scores.Scores = Scores.Scores;
    Etapes.push_back(std::move(e));
    // The steps hold the address of this log's relations; a vector's growth keeps it (a member).
    for (TEtapeOptimisation& x : Etapes)
        x.Scores.ClassesParties = &ClassesParties;
}

void TBlobOptimisation::AjouterClassePartie(std::uint32_t Classe, std::uint32_t Partie) {
    if (ClasseDePartie(Partie) != 0) return;
    const auto fin = ClassesParties.upper_bound(Classe);
    ClassesParties.emplace_hint(fin, Classe, Partie);
}

std::uint32_t TBlobOptimisation::ClasseDePartie(std::uint32_t Partie) const {
    for (const auto& [classe, partie] : ClassesParties)
        if (partie == Partie) return classe;
    return 0;
}

std::vector<std::uint32_t> TBlobOptimisation::PartiesDeClasse(std::uint32_t Classe) const {
    std::vector<std::uint32_t> r;
    for (auto [it, fin] = ClassesParties.equal_range(Classe); it != fin; ++it)
        r.push_back(it->second);
    std::sort(r.begin(), r.end());
    return r;
}

void TBlobOptimisation::AjouterRelation(const TRessourceLog& Ressource, std::uint32_t Cours) {
    RelationsCours.insert({Ressource.first, Ressource.second, Cours});
    if (Ressource.first == 3)
        if (const std::uint32_t classe = ClasseDePartie(Ressource.second))
            RelationsCours.insert({2, classe, Cours});
}

std::vector<std::uint32_t> TBlobOptimisation::CoursDeRessource(const TRessourceLog& Ressource) const {
    std::vector<std::uint32_t> r;
    for (auto it = RelationsCours.lower_bound({Ressource.first, Ressource.second, 0});
         it != RelationsCours.end() && std::get<0>(*it) == Ressource.first &&
         std::get<1>(*it) == Ressource.second;
         ++it)
        r.push_back(std::get<2>(*it));
    return r;
}

std::size_t TBlobOptimisation::NombreRessources() const {
    return Etapes.empty() ? 0 : Etapes[0].Statistiques.size();
}

std::size_t TBlobOptimisation::NombreRessourcesDeGenre(std::uint8_t Genre) const {
    if (Etapes.empty()) return 0;
    return std::size_t(std::count_if(Etapes[0].Statistiques.begin(), Etapes[0].Statistiques.end(),
                                     [Genre](const auto& p) { return p.first.first == Genre; }));
}

// ---- Writing ----

QString TexteScoreLog(double Score) {
    QString t = QString::number(Score, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

namespace {
QString Drapeau01Log(std::uint8_t v) {
    return v != 0 ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

void TEcrivainJournalOptimisation::EcrireEntete(const QString& CheminBase, const QString& MoteurStatistiques,
                                                const TParametresGenreOptimisation& T,
                                                const TParametresGenreOptimisation& C) {
    Lignes << QStringLiteral("[entete") << CheminBase
           << QStringLiteral("Moteur de stats: ") + MoteurStatistiques << QStringLiteral("Parametres Profs :")
           << QStringLiteral("DJ Libres: %1, Trous: %2, Cours isolés: %3")
                  .arg(T.PoidsDemiJoursLibres)
                  .arg(T.PoidsTrous)
                  .arg(T.PoidsCoursIsoles)
           << QStringLiteral("Minimiser DJ Libres: %1, ignorer équité: %2, max 1j libre: %3")
                  .arg(Drapeau01Log(T.MinimiserDemiJoursLibres), Drapeau01Log(T.IgnorerEquite),
                       Drapeau01Log(T.MaxUnJourLibre))
           << QStringLiteral("Parametres Classes :")
           << QStringLiteral("DJ Libres: %1, Trous: %2, Cours isolés: %3")
                  .arg(C.PoidsDemiJoursLibres)
                  .arg(C.PoidsTrous)
                  .arg(C.PoidsCoursIsoles)
           << QStringLiteral("Minimiser DJ Libres: %1, ignorer équité: %2")
                  .arg(Drapeau01Log(C.MinimiserDemiJoursLibres), Drapeau01Log(C.IgnorerEquite))
           << QStringLiteral("]");
}

void TEcrivainJournalOptimisation::EcrireInfosBase(
    std::uint32_t PlacesParSequence, std::uint32_t PlacesParJour, std::uint32_t NombreJours,
    const TParametresGenreOptimisation& T, const TParametresGenreOptimisation& C,
    const std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>& ClassesEtParties) {
    Lignes << QStringLiteral("[infosbase //Parametres de la base")
           << QStringLiteral("%1 %2 %3").arg(PlacesParSequence).arg(PlacesParJour).arg(NombreJours)
           << QStringLiteral("//Parametres d'optimisation")
           << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                  .arg(T.PoidsDemiJoursLibres)
                  .arg(T.PoidsTrous)
                  .arg(T.PoidsCoursIsoles)
                  .arg(T.MinimiserDemiJoursLibres)
                  .arg(T.IgnorerEquite)
                  .arg(T.MaxUnJourLibre)
                  .arg(C.PoidsDemiJoursLibres)
                  .arg(C.PoidsTrous)
                  .arg(C.PoidsCoursIsoles)
                  .arg(C.MinimiserDemiJoursLibres)
                  .arg(C.IgnorerEquite)
           << QStringLiteral("//Relations entre classes et parties");
    for (const auto& [classe, parties] : ClassesEtParties) {
        QString l = QStringLiteral("c%1 : ").arg(classe);
        for (std::uint32_t p : parties)
            l += QStringLiteral("d%1 ").arg(p);
        Lignes << l;
    }
    Lignes << QStringLiteral("]");
}

void TEcrivainJournalOptimisation::EcrireBlocRessources(std::vector<TRessourceEtatLog> Ressources) {
    static const char* const commentaires[] = {
        "  //Professeurs :", "  //Groupes :", "  //Classes :", "  //Parties de classe :", "  //Salles :"};
    static const char lettres[] = {'p', 'g', 'c', 'd', 's'};
    std::sort(
        Ressources.begin(), Ressources.end(),
        [](const TRessourceEtatLog& a, const TRessourceEtatLog& b) { return a.Ressource < b.Ressource; });
    for (std::uint8_t g = 0; g < 5; ++g) {
        Lignes << QString::fromUtf8(commentaires[g]);
        for (const TRessourceEtatLog& r : Ressources) {
            if (r.Ressource.first != g) continue;
            QString l = QLatin1Char(lettres[g]) + QString::number(r.Ressource.second) + QLatin1Char(' ');
            for (std::uint32_t v : r.Statistiques)
                l += QString::number(v) + QLatin1Char(' ');
            Lignes << l + TexteScoreLog(r.Score);
            QString z = QStringLiteral("zef: ");
            for (const TypeTOCours& c : r.Cours)
                z += QStringLiteral("%1: %2 %3 %4 ; ")
                         .arg(std::uint32_t(c.Cours))
                         .arg(c.Place)
                         .arg(c.Duree)
                         .arg(c.Periode);
            Lignes << z;
        }
    }
}

void TEcrivainJournalOptimisation::EcrireEtatDepart(const std::vector<TRessourceEtatLog>& Ressources) {
    Lignes << QStringLiteral("[global //Etat de départ :");
    EcrireBlocRessources(Ressources);
    Lignes << QStringLiteral("]");
}

void TEcrivainJournalOptimisation::EcrireAmelioration(std::uint32_t Numero, bool Validee,
                                                      const std::vector<TRessourceEtatLog>& Ressources) {
    if (!Validee) {
        Lignes << QStringLiteral("// %1*** Amélioration non validée...").arg(Numero);
        return;
    }
    Lignes << QStringLiteral("[amelioration //Amélioration %1 :").arg(Numero);
    EcrireBlocRessources(Ressources);
    Lignes << QStringLiteral("]");
}

QByteArray TEcrivainJournalOptimisation::Octets() const {
    QByteArray r;
    for (const QString& l : Lignes)
        r += VersWindows1252(l) + "\r\n";
    return r;
}

// ---- Reading ----

namespace {

// A character cursor over one line.
class TLecteurLigneLog {
public:
    void AffecterTexte(const QString& T) {
        texte_ = T;
        pos_ = 0;
    }
    QChar Courant() const { return pos_ < texte_.size() ? texte_[pos_] : QChar(); }
    QChar LireCaractere() { return pos_ < texte_.size() ? texte_[pos_++] : QChar(); }
    bool EncoreCaracteres() const { return pos_ < texte_.size(); }
    void SauterBlancs() {
        while (pos_ < texte_.size() && texte_[pos_].unicode() < 33)
            ++pos_;
    }
    static bool EstAlphaNum(QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    }
    void SauterSeparateurs() {
        while (pos_ < texte_.size() && !EstAlphaNum(texte_[pos_]))
            ++pos_;
    }
    QString LireMot() {
        SauterBlancs();
        const qsizetype d = pos_;
        while (pos_ < texte_.size() && EstAlphaNum(texte_[pos_]))
            ++pos_;
        return texte_.mid(d, pos_ - d);
    }
    std::int64_t LireEntier() {
        SauterBlancs();
        const qsizetype d = pos_;
        while (pos_ < texte_.size() && (texte_[pos_] == u'-' || texte_[pos_].isDigit()))
            ++pos_;
        bool ok = false;
        const qlonglong v = texte_.mid(d, pos_ - d).toLongLong(&ok);
        return ok ? v : 0;
    }
    // A comma or a point separates the decimals, whichever locale wrote the log; the exponent the
    // writer uses for very small or large scores is read with them.
    double LireReel() {
        SauterBlancs();
        const qsizetype d = pos_;
        while (pos_ < texte_.size() &&
               (texte_[pos_] == u',' || texte_[pos_] == u'.' || texte_[pos_] == u'-' ||
                texte_[pos_] == u'+' || texte_[pos_] == u'e' || texte_[pos_] == u'E' ||
                texte_[pos_].isDigit()))
            ++pos_;
        QString t = texte_.mid(d, pos_ - d);
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? v : 0.0;
    }

private:
    QString texte_;
    qsizetype pos_ = 0;
};

class TLogReader {
public:
    TLogReader(const QStringList& Lignes, TBlobOptimisation& Blob) : lignes_(Lignes), blob_(Blob) {}

    void Lire() {
        blob_.Vider();
        cumul_.Vider();
        statistiques_.clear();
        scores_.Scores.clear();
        while (LigneSuivante()) {
            if (ligne_.Courant() != u'[') continue;
            ligne_.LireCaractere();
            const QString mot = ligne_.LireMot();
            if (mot == QLatin1String("entete"))
                LireEntete();
            else if (mot == QLatin1String("infosbase"))
                LireInfosBase();
            else if (mot == QLatin1String("global"))
                LireEtat(true);
            else if (mot == QLatin1String("amelioration"))
                LireEtat(false);
        }
    }

private:
    bool LigneSuivante() {
        while (++rang_ < lignes_.size()) {
            QString l = lignes_[rang_];
            const qsizetype c = l.indexOf(QLatin1String("//"));
            if (c >= 0) l.truncate(c);
            qsizetype d = 0, f = l.size();
            while (d < f && l[d].unicode() <= 32)
                ++d;
            while (f > d && l[f - 1].unicode() <= 32)
                --f;
            texte_ = l.mid(d, f - d);
            if (texte_.isEmpty()) continue;
            ligne_.AffecterTexte(texte_);
            return true;
        }
        return false;
    }

    void LireEntete() {
        while (LigneSuivante() && !texte_.startsWith(QLatin1Char(']')))
            blob_.Entete << texte_;
    }

    void LireInfosBase() {
        if (!LigneSuivante()) return;
        blob_.PlacesParSequence = std::uint32_t(ligne_.LireEntier());
        blob_.PlacesParJour = std::uint32_t(ligne_.LireEntier());
        blob_.NombreJours = std::uint32_t(ligne_.LireEntier());
        if (!LigneSuivante()) return;
        const auto un = [&] { return std::uint8_t(ligne_.LireEntier() != 0 ? 1 : 0); };
        TParametresGenreOptimisation& t = blob_.Parametres[0];
        TParametresGenreOptimisation& c = blob_.Parametres[2];
        t.PoidsDemiJoursLibres = std::uint32_t(ligne_.LireEntier());
        t.PoidsTrous = std::uint32_t(ligne_.LireEntier());
        t.PoidsCoursIsoles = std::uint32_t(ligne_.LireEntier());
        t.MinimiserDemiJoursLibres = un();
        t.IgnorerEquite = un();
        t.MaxUnJourLibre = un();
        c.PoidsDemiJoursLibres = std::uint32_t(ligne_.LireEntier());
        c.PoidsTrous = std::uint32_t(ligne_.LireEntier());
        c.PoidsCoursIsoles = std::uint32_t(ligne_.LireEntier());
        c.MinimiserDemiJoursLibres = un();
        c.IgnorerEquite = un();
        while (LigneSuivante() && !texte_.startsWith(QLatin1Char(']'))) {
            if (ligne_.Courant() != u'c') continue;
            ligne_.LireCaractere();
            const auto classe = std::uint32_t(ligne_.LireEntier());
            ligne_.SauterSeparateurs();
            while (ligne_.EncoreCaracteres()) {
                ligne_.LireCaractere();
                const auto partie = std::uint32_t(ligne_.LireEntier());
                ligne_.SauterBlancs();
                if (partie != 0) blob_.AjouterClassePartie(classe, partie);
            }
        }
    }

    void LireEtat(bool Global) {
        etape_.Vider();
        if (Global) blob_.RelationsCours.clear();
        TRessourceLog courante{0, 0};
        while (LigneSuivante()) {
            const QChar c = ligne_.Courant();
            if (c == u']') {
                cumul_.Fusionner(etape_);
                blob_.AjouterEtape(cumul_, statistiques_, scores_);
                return;
            }
            static const QString lettres = QStringLiteral("pgcds");
            const qsizetype genre = lettres.indexOf(c);
            if (genre >= 0) {
                ligne_.LireCaractere();
                courante = {std::uint8_t(genre), std::uint32_t(ligne_.LireEntier())};
                TStatistiquesLog s{};
                for (std::uint32_t& v : s)
                    v = std::uint32_t(ligne_.LireEntier());
                statistiques_[courante] = s;
                scores_.Scores[courante] = ligne_.LireReel();
            } else if (c == u'z') {
                if (ligne_.LireMot() != QLatin1String("zef")) continue;
                for (;;) {
                    ligne_.SauterSeparateurs();
                    if (!ligne_.EncoreCaracteres()) break;
                    TypeTOCours x;
                    x.Cours = std::int32_t(ligne_.LireEntier());
                    ligne_.SauterSeparateurs();
                    x.Place = std::uint32_t(ligne_.LireEntier());
                    x.Duree = std::uint32_t(ligne_.LireEntier());
                    x.Periode = std::uint32_t(ligne_.LireEntier());
                    etape_.AjouterOuTrouver(x);
                    if (Global) blob_.AjouterRelation(courante, std::uint32_t(x.Cours));
                }
            }
        }
        // A section cut short by the end of the file adds no step.
    }

    const QStringList& lignes_;
    TBlobOptimisation& blob_;
    qsizetype rang_ = -1;
    QString texte_;
    TLecteurLigneLog ligne_;
    TOClassTableCours cumul_, etape_;
    std::map<TRessourceLog, TStatistiquesLog> statistiques_;
    TBlobScores scores_;
};

} // namespace

void LireJournalOptimisation(const QByteArray& Octets, TBlobOptimisation& Blob) {
    QString texte = DepuisWindows1252(Octets);
    texte.remove(QLatin1Char('\r'));
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    TLogReader(lignes, Blob).Lire();
}

void LireFichierJournalOptimisation(const QString& Fichier, TBlobOptimisation& Blob) {
    QFile f(Fichier);
    if (!f.open(QIODevice::ReadOnly)) {
        Blob.Vider();
        return;
    }
    LireJournalOptimisation(f.readAll(), Blob);
}
