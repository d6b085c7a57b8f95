#include "io/description/CorrespondanceAbstraite.h"

#include "core/Resultat.h"
#include "model/ecole/WinRessource.h"

#include <random>

namespace {

// The generator of the permutations: one per program, so that a reset repeats them.
std::mt19937& AleaCorrespondanceAbstraite() {
    static std::mt19937 alea(20260901u);
    return alea;
}

void FermerSerieCorrespondance(QString& texte, std::uint32_t premier, std::uint32_t dernier) {
    if (!texte.isEmpty()) texte += QLatin1Char(',');
    texte += QString::number(premier);
    if (dernier != premier) texte += QLatin1String("..") + QString::number(dernier);
}

// Reads one set of the notation from Texte at Pos, up to (not past) one of the stop characters or the
// end; the set's values are added to Valeurs. Digits beyond 32 bits are refused.
void LireEnsembleCorrespondance(const QString& Texte, int& Pos, bool EnsemblesMultiples,
                                EnsembleCardinal& Valeurs) {
    std::uint64_t valeur = 0, debut = 0;
    bool intervalle = false;
    const auto finir = [&] {
        if (!intervalle)
            Valeurs.Ajouter(std::uint32_t(valeur));
        else if (valeur >= debut) {
            if (valeur - debut > (1u << 20))
                throw EResultat(QStringLiteral("Intervalle trop grand : %1..%2").arg(debut).arg(valeur));
            for (std::uint64_t v = debut; v <= valeur; ++v)
                Valeurs.Ajouter(std::uint32_t(v));
        }
        valeur = 0;
        intervalle = false;
    };
    const int n = int(Texte.size());
    for (; Pos < n; ++Pos) {
        const QChar c = Texte[Pos];
        const bool dernier = Pos == n - 1;
        if (EnsemblesMultiples && (c == u';' || c == u')')) {
            finir();
            return;
        }
        if (c.isDigit() && c.unicode() < 128) {
            valeur = valeur * 10 + std::uint64_t(c.unicode() - u'0');
            if (valeur > 0xFFFFFFFFull)
                throw EResultat(QStringLiteral("Nombre hors limites dans « %1 »").arg(Texte));
            if (dernier) finir();
        } else if (c == u',') {
            finir();
        } else if (c == u'.' && Pos + 1 < n && Texte[Pos + 1] == u'.') {
            ++Pos;
            debut = valeur;
            valeur = 0;
            intervalle = true;
            // A text that ends with ".." adds nothing for its last element.
        } else if (dernier && !EnsemblesMultiples) {
            finir();
        }
    }
}

} // namespace

QString EnsembleEnTexte(const EnsembleCardinal& Ensemble) {
    QString texte;
    if (Ensemble.Nombre() == 0) return texte;
    std::uint32_t premier = Ensemble.Element(0), dernier = premier;
    for (int i = 1; i < Ensemble.Nombre(); ++i) {
        const std::uint32_t v = Ensemble.Element(i);
        if (v == dernier + 1) {
            dernier = v;
            continue;
        }
        FermerSerieCorrespondance(texte, premier, dernier);
        premier = dernier = v;
    }
    FermerSerieCorrespondance(texte, premier, dernier);
    return texte;
}

QString EnsemblesEnTexte(const TEnsemblesCardinal& Ensembles) {
    QString texte;
    std::vector<bool> utilise(Ensembles.size(), false);
    for (std::size_t p = 0; p < Ensembles.size(); ++p) {
        if (utilise[p]) continue;
        utilise[p] = true;
        if (Ensembles[p].Nombre() == 0) continue;
        EnsembleCardinal indices;
        indices.Ajouter(std::uint32_t(p));
        for (std::size_t q = p + 1; q < Ensembles.size(); ++q)
            if (!utilise[q] && Ensembles[q] == Ensembles[p]) {
                utilise[q] = true;
                indices.Ajouter(std::uint32_t(q));
            }
        if (!texte.isEmpty()) texte += QLatin1String(", ");
        texte += QLatin1Char('(') + EnsembleEnTexte(indices) + QLatin1String("; ") +
                 EnsembleEnTexte(Ensembles[p]) + QLatin1Char(')');
    }
    return texte;
}

EnsembleCardinal EnsembleDepuisTexte(const QString& Texte) {
    EnsembleCardinal e;
    int pos = 0;
    LireEnsembleCorrespondance(Texte, pos, false, e);
    return e;
}

void EnsemblesDepuisTexte(const QString& Texte, TEnsemblesCardinal& Ensembles, std::uint32_t IndiceMax) {
    const int n = int(Texte.size());
    int pos = 0;
    while (pos < n) {
        pos = int(Texte.indexOf(QLatin1Char('('), pos));
        if (pos < 0) return;
        ++pos;
        EnsembleCardinal indices, valeurs;
        LireEnsembleCorrespondance(Texte, pos, true, indices);
        while (pos < n && !(Texte[pos].isDigit() && Texte[pos].unicode() < 128))
            ++pos;
        if (pos < n) LireEnsembleCorrespondance(Texte, pos, true, valeurs);
        for (int i = 0; i < indices.Nombre(); ++i) {
            const std::uint32_t a = indices.Element(i);
            if (a > IndiceMax) throw EResultat(QStringLiteral("Indice hors limites : %1").arg(a));
            if (a >= Ensembles.size()) Ensembles.resize(std::size_t(a) + 1);
            for (int j = 0; j < valeurs.Nombre(); ++j)
                Ensembles[a].Ajouter(valeurs.Element(j));
        }
        if (pos < n) ++pos;
    }
}

bool GenreConnu(const QString& Nom, const QStringList& Noms) {
    return Noms.contains(Nom, Qt::CaseSensitive);
}

std::vector<std::uint32_t> TableauDUnElement(std::uint32_t Valeur) {
    return {Valeur};
}

std::vector<std::uint32_t> Permutation(std::uint32_t N, bool Identite) {
    std::vector<std::uint32_t> r(N);
    for (std::uint32_t i = 0; i < N; ++i)
        r[i] = i;
    if (Identite) return r;
    for (std::uint32_t k = N > 0 ? N - 1 : 0; k >= 1; --k) {
        const std::uint32_t j =
            std::uniform_int_distribution<std::uint32_t>(0, k)(AleaCorrespondanceAbstraite());
        if (j != k) std::swap(r[k], r[j]);
    }
    return r;
}

EnsembleCardinal ImageEnsemble(const MappingCardinalCardinal& Correspondance,
                               const EnsembleCardinal& Ensemble) {
    EnsembleCardinal r;
    for (int i = 0; i < Ensemble.Nombre(); ++i)
        r.Ajouter(Correspondance.Valeur(Ensemble.Element(i)));
    return r;
}

void ComposerCorrespondances(const MappingCardinalCardinal& Premier, const MappingCardinalCardinal& Second,
                             MappingCardinalCardinal& Resultat) {
    Resultat.Initialiser(true);
    for (int i = 0; i < Premier.Nombre(); ++i) {
        const std::uint32_t k = Premier.Clef(i);
        Resultat.Affecter(k, Second.Valeur(Premier.Valeur(k)));
    }
}

QString JoursEnTexte(const std::array<bool, 7>& Jours) {
    EnsembleCardinal e;
    for (std::uint32_t d = 0; d < 7; ++d)
        if (Jours[d]) e.Ajouter(d);
    return EnsembleEnTexte(e);
}

std::array<bool, 7> JoursDepuisTexte(const QString& Texte) {
    std::array<bool, 7> r{};
    const EnsembleCardinal e = EnsembleDepuisTexte(Texte);
    for (int i = 0; i < e.Nombre(); ++i)
        if (e.Element(i) < 7) r[e.Element(i)] = true;
    return r;
}

QString OctetEnTexte(std::uint8_t Octet) {
    EnsembleCardinal e;
    for (std::uint32_t b = 0; b < 8; ++b)
        if (Octet & (1u << b)) e.Ajouter(b);
    return EnsembleEnTexte(e);
}

std::uint8_t OctetDepuisTexte(const QString& Texte) {
    std::uint8_t r = 0;
    const EnsembleCardinal e = EnsembleDepuisTexte(Texte);
    for (int i = 0; i < e.Nombre(); ++i)
        if (e.Element(i) < 8) r |= std::uint8_t(1u << e.Element(i));
    return r;
}

QString NomModeleCalendrier(std::uint8_t Modele) {
    static const char* const noms[] = {"Trimestriel", "Semestriel", "Hebdomadaire", "Personnalise"};
    return QString::fromLatin1(noms[Modele < 4 ? Modele : 3]);
}

std::uint8_t ModeleCalendrierDeNom(const QString& Nom) {
    for (std::uint8_t m = 0; m < 3; ++m)
        if (Nom == NomModeleCalendrier(m)) return m;
    return 3;
}

QString NomAlternance(std::uint8_t Alternance) {
    static const char* const noms[] = {"A", "B", "AB", "Q"};
    return QString::fromLatin1(noms[Alternance < 4 ? Alternance : 2]);
}

std::uint8_t AlternanceDeNom(const QString& Nom) {
    if (Nom == QLatin1String("Q")) return 3;
    if (Nom == QLatin1String("A")) return 0;
    if (Nom == QLatin1String("B")) return 1;
    return 2;
}

QString NomGenreRessource(TypeGenreRessource Genre) {
    static const char* const noms[] = {"Professeur", "Groupe", "Classe", "PartieDivision", "Salle"};
    const auto g = std::size_t(Genre);
    return g < 5 ? QString::fromLatin1(noms[g]) : QString();
}

TypeGenreRessource GenreRessourceDeNom(const QString& Nom) {
    if (Nom == QLatin1String("GroupeSalle")) return TypeGenreRessource::Salle;
    for (std::uint8_t g = 0; g < 5; ++g)
        if (Nom == NomGenreRessource(TypeGenreRessource(g))) return TypeGenreRessource(g);
    return TypeGenreRessource::Professeur;
}

bool EstGenreRessource(const QString& Nom) {
    static const QStringList noms = {QStringLiteral("Professeur"),  QStringLiteral("Salle"),
                                     QStringLiteral("GroupeSalle"), QStringLiteral("Classe"),
                                     QStringLiteral("Groupe"),      QStringLiteral("PartieDivision")};
    return GenreConnu(Nom, noms);
}
