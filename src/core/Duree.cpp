#include "core/Duree.h"

#include "core/Arithmetique.h"
#include "core/Textes.h"

#include <QtCore/QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// ---- Tolerant comparison ----

bool EgauxAvecTolerance(double A, double B, double Resolution) {
    if (A == B) return true; // also equal infinities
    if (std::isnan(A) || std::isnan(B)) return false;
    const double epsilon = std::max(std::min(std::fabs(A), std::fabs(B)) * Resolution, Resolution);
    return std::fabs(A - B) <= epsilon;
}

int ComparerAvecTolerance(double A, double B, double Resolution) {
    const bool nanA = std::isnan(A), nanB = std::isnan(B);
    if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? 1 : -1);
    if (EgauxAvecTolerance(A, B, Resolution)) return 0;
    return A < B ? -1 : 1;
}

// ---- TypeDuree ----

int TypeDuree::EnUnites(int N) const {
    return TMethodesMathematique::Arrondir(1, Valeur * N);
}

void TypeDuree::DepuisUnites(int N, double Nombre) {
    Valeur = Nombre / N;
}

int TypeDuree::EnCentiemes() const {
    return VersGrilleCentiemes(*this).EnUnites(DureeCentiemesParJour);
}

void TypeDuree::DepuisCentiemes(double Nombre) {
    Valeur = VersGrilleMinutes(TypeDuree(Nombre / DureeCentiemesParJour)).Valeur;
}

bool TypeDuree::EstNan() const {
    return std::isnan(Valeur);
}

bool TypeDuree::EstInfinie() const {
    return std::isinf(Valeur);
}

int Div(TypeDuree A, TypeDuree B) {
    if (B.Valeur == 0.0) return std::numeric_limits<int>::max();
    return TMethodesMathematique::Plancher(A.Valeur / B.Valeur);
}

bool operator==(TypeDuree A, TypeDuree B) {
    return EgauxAvecTolerance(A.Valeur, B.Valeur);
}
bool operator<(TypeDuree A, TypeDuree B) {
    return A.Valeur < B.Valeur && !EgauxAvecTolerance(A.Valeur, B.Valeur);
}
bool operator<=(TypeDuree A, TypeDuree B) {
    return A.Valeur < B.Valeur || EgauxAvecTolerance(A.Valeur, B.Valeur);
}
bool operator>(TypeDuree A, TypeDuree B) {
    return A.Valeur > B.Valeur && !EgauxAvecTolerance(A.Valeur, B.Valeur);
}
bool operator>=(TypeDuree A, TypeDuree B) {
    return A.Valeur > B.Valeur || EgauxAvecTolerance(A.Valeur, B.Valeur);
}

// ---- Minutes <-> hundredths grid ----

TypeDuree VersGrilleCentiemes(TypeDuree D) {
    if (std::isnan(D.Valeur) || std::fabs(D.Valeur) > 2147483647.0 / DureeQuartsDeMinuteParJour) return D;
    const double C = D.Valeur * DureeQuartsDeMinuteParJour;   // quarters of a minute
    const double B = TMethodesMathematique::Plancher(C / 12); // blocks of 3 minutes
    const double E = C - 12 * B;
    double E2;
    if (E < 3)
        E2 = E;
    else if (E < 4)
        E2 = 5 * E - 12;
    else if (E < 8)
        E2 = E + 4;
    else if (E < 9)
        E2 = 5 * E - 28;
    else
        E2 = E + 8;
    return TypeDuree((20 * B + E2) / DureeNeufSecondesParJour);
}

TypeDuree VersGrilleMinutes(TypeDuree D) {
    if (std::isnan(D.Valeur) || std::fabs(D.Valeur) > 2147483647.0 / DureeNeufSecondesParJour) return D;
    const double C = D.Valeur * DureeNeufSecondesParJour;     // units of 9 seconds
    const double B = TMethodesMathematique::Plancher(C / 20); // blocks of 5 hundredths
    const double E = C - 20 * B;
    double E2;
    if (E < 3)
        E2 = E;
    else if (E < 8)
        E2 = (E + 12) / 5;
    else if (E < 12)
        E2 = E - 4;
    else if (E < 17)
        E2 = (E + 28) / 5;
    else
        E2 = E - 8;
    return TypeDuree((12 * B + E2) / DureeQuartsDeMinuteParJour);
}

// ---- Text helpers ----

namespace {
QString GrouperTexte(const QString& texte, const QString& Separateur) {
    if (texte.size() < 4) return texte;
    return GrouperTexte(texte.left(texte.size() - 3), Separateur) + Separateur + texte.right(3);
}
} // namespace

QString Grouper(qint64 N, const QString& Separateur) {
    return GrouperTexte(QString::number(N), Separateur);
}

QString DeuxChiffres(qint64 N) {
    const QString texte = QString::number(N);
    return N <= 9 ? QLatin1String("0") + texte : texte;
}

namespace {

const QString kEspaces = QStringLiteral(" ");
const QString kChiffres = QStringLiteral("0123456789");

bool UnitesEgales(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return a.isEmpty() && b.isEmpty();
    return ComparerChainesSansCasse(a, b) == 0;
}

QString Majuscules(const QString& texte) {
    return texte.toUpper();
}
QString Minuscules(const QString& texte) {
    return texte.toLower();
}

QString MessageCaractereInattendu(const QString& caractere, const QString& avant) {
    return QStringLiteral("Caractère inattendu \"%1\" après \"%2\".").arg(caractere, avant);
}

// The scanning state of the hours readers.
struct Lecteur {
    const QString& T;
    qsizetype P = 0;

    bool Fini() const { return P >= T.size(); }
    void Sauter(const QString& ensemble) {
        while (P < T.size() && ensemble.contains(T[P]))
            ++P;
    }
    QString Prendre(const QString& ensemble) {
        const qsizetype debut = P;
        Sauter(ensemble);
        return T.mid(debut, P - debut);
    }
    // Scans while the character is allowed, keeps those that are also retained and notes the
    // position of the first scanned character that is not retained (-1 when none).
    QString Extraire(const QString& autorises, const QString& retenus, qsizetype& rejete) {
        QString garde;
        rejete = -1;
        while (P < T.size() && autorises.contains(T[P])) {
            if (retenus.contains(T[P]))
                garde += T[P];
            else if (rejete < 0)
                rejete = P;
            ++P;
        }
        return garde;
    }
};

// Digits to a number; false when it does not fit a 32-bit signed integer.
bool LireChiffresDuree(const QString& chiffres, qint64& N) {
    N = 0;
    for (QChar c : chiffres) {
        N = N * 10 + (c.unicode() - '0');
        if (N > std::numeric_limits<int>::max()) return false;
    }
    return true;
}

// Reads hours and minutes (AvecSecondes false) or hours, minutes and seconds.
ResultatAnalyseDuree AnalyserHeures(const QString& Texte, TypeDuree& Duree, bool AvecSecondes,
                                    const QString& UniteHeures, const QString& UniteMinutes,
                                    const QString& UniteSecondes, const QString& UnitesConnues,
                                    const QString& SeparateursConnus) {
    Lecteur L{Texte};
    const QString ouvrants = QStringLiteral(" (");
    L.Sauter(ouvrants);
    const QString signe = L.Prendre(QStringLiteral("+-"));
    L.Sauter(ouvrants);

    qint64 heures = 0, minutes = 0, secondes = 0;
    bool heuresVues = false, minutesVues = false, secondesVues = false;
    bool erreurGenerale = false;
    QString complement;
    auto enErreur = [&] { return erreurGenerale || !complement.isEmpty(); };

    while (!enErreur() && !L.Fini()) {
        qsizetype rejete;
        const QString chiffres = L.Extraire(kChiffres + SeparateursConnus, kChiffres, rejete);
        qint64 N;
        if (!LireChiffresDuree(chiffres, N)) {
            erreurGenerale = true; // too large to be a number of hours, minutes or seconds
            break;
        }
        L.Sauter(kEspaces);
        const QString unite = L.Prendre(UnitesConnues);

        qsizetype parenthese;
        L.Extraire(QStringLiteral(" )"), kEspaces, parenthese);
        if (parenthese >= 0 && !L.Fini()) {
            complement = MessageCaractereInattendu(Texte.mid(parenthese, 1), Texte.left(parenthese));
            break;
        }

        if (UnitesEgales(unite, UniteHeures)) {
            if (heuresVues)
                erreurGenerale = true;
            else {
                heures = N;
                heuresVues = true;
            }
        } else if (rejete >= 0) {
            complement = MessageCaractereInattendu(Texte.mid(rejete, 1), Texte.left(rejete));
        } else if (!AvecSecondes) {
            if (unite.isEmpty() || UnitesEgales(unite, UniteMinutes)) {
                if (minutesVues)
                    erreurGenerale = true;
                else if (N < 60) {
                    minutes = N;
                    minutesVues = heuresVues = true;
                } else
                    complement = QStringLiteral("Nombre de minutes incorrect \"%1\".").arg(N);
            } else if (!UniteMinutes.isEmpty()) {
                complement =
                    QStringLiteral("Unité inconnue \"%1\", les unités connues sont \"%2\" et \"%3\".")
                        .arg(unite, UniteHeures, UniteMinutes);
            } else {
                complement = QStringLiteral("Séparateur horaire inconnu \"%1\" au lieu de \"%2\".")
                                 .arg(unite, UniteHeures);
            }
        } else if (UnitesEgales(unite, UniteMinutes)) {
            if (minutesVues)
                erreurGenerale = true;
            else if (N < 60) {
                minutes = N;
                minutesVues = heuresVues = true;
            } else
                complement = QStringLiteral("Nombre de minutes incorrect \"%1\".").arg(N);
        } else if (!unite.isEmpty() && !UnitesEgales(unite, UniteSecondes)) {
            complement =
                QStringLiteral("Unité inconnue \"%1\", les unités connues sont \"%2\", \"%3\" et \"%4\".")
                    .arg(unite, UniteHeures, UniteMinutes, UniteSecondes);
        } else {
            if (secondesVues)
                erreurGenerale = true;
            else if (N < 60) {
                secondes = N;
                secondesVues = minutesVues = heuresVues = true;
            } else
                complement = QStringLiteral("Nombre de secondes incorrect \"%1\".").arg(N);
        }
    }
    if (!enErreur() && !heuresVues && !minutesVues && !secondesVues) erreurGenerale = true;

    if (enErreur()) {
        Duree = TypeDuree(std::numeric_limits<double>::quiet_NaN());
        return std::make_shared<TErreurChaineEnDuree>(Texte, complement);
    }
    double total =
        AvecSecondes ? double(secondes + 3600 * heures + 60 * minutes) : double(minutes + 60 * heures);
    if (signe == QLatin1String("-")) total = -total;
    Duree = TypeDuree(total / (AvecSecondes ? DureeSecondesParJour : DureeMinutesParJour));
    return {};
}

// The "0.00" number format: two decimals, rounded half away from zero on the value's 18 significant
// digits (so that 0.125 gives 0.13), no thousands separator.
QString FormaterDeuxDecimales(double x, const QString& separateur) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.17e", std::fabs(x));
    std::string chiffres;
    chiffres += tampon[0];
    chiffres.append(tampon + 2, 17);
    const int exposant = std::atoi(std::strchr(tampon, 'e') + 1);
    // The value is 0.c1c2...c18 x 10^(exposant + 1); keep the digits down to the hundredths.
    const int garder = exposant + 3;
    std::string centiemes;
    if (garder < 0)
        centiemes = "0";
    else if (garder == 0)
        centiemes = chiffres[0] >= '5' ? "1" : "0";
    else if (garder >= int(chiffres.size()))
        centiemes = chiffres + std::string(garder - chiffres.size(), '0');
    else {
        centiemes = chiffres.substr(0, garder);
        if (chiffres[garder] >= '5') {
            int i = int(centiemes.size()) - 1;
            while (i >= 0 && centiemes[i] == '9')
                centiemes[i--] = '0';
            if (i < 0)
                centiemes.insert(centiemes.begin(), '1');
            else
                ++centiemes[i];
        }
    }
    const auto premier = centiemes.find_first_not_of('0');
    centiemes = premier == std::string::npos ? std::string("0") : centiemes.substr(premier);
    const bool negatif = x < 0 && centiemes != "0";
    while (centiemes.size() < 3)
        centiemes.insert(centiemes.begin(), '0');
    QString texte = QString::fromLatin1(centiemes.substr(0, centiemes.size() - 2)) + separateur +
                    QString::fromLatin1(centiemes.substr(centiemes.size() - 2));
    return negatif ? QLatin1String("-") + texte : texte;
}

// A real written with `separateur` as decimal separator, surrounding blanks allowed: sign, digits,
// decimals, exponent. Texts such as "inf" or "nan" and values out of range are refused.
bool LireReel(const QString& texteBrut, const QString& separateur, double& x) {
    const QString texte = texteBrut.trimmed();
    QByteArray ascii;
    qsizetype i = 0;
    auto chiffres = [&] {
        int n = 0;
        while (i < texte.size() && texte[i] >= u'0' && texte[i] <= u'9') {
            ascii += char(texte[i].unicode());
            ++i;
            ++n;
        }
        return n;
    };
    if (i < texte.size() && (texte[i] == u'+' || texte[i] == u'-')) ascii += char(texte[i++].unicode());
    int n = chiffres();
    if (!separateur.isEmpty() && QStringView(texte).mid(i).startsWith(separateur)) {
        i += separateur.size();
        ascii += '.';
        n += chiffres();
    }
    if (n == 0) return false;
    if (i < texte.size() && (texte[i] == u'e' || texte[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < texte.size() && (texte[i] == u'+' || texte[i] == u'-')) ascii += char(texte[i++].unicode());
        if (chiffres() == 0) return false;
    }
    if (i != texte.size()) return false;
    bool ok = false;
    x = ascii.toDouble(&ok);
    return ok && std::isfinite(x);
}

} // namespace

// ---- Error ----

TErreurChaineEnDuree::TErreurChaineEnDuree(const QString& Texte, const QString& Complement)
    : TErreur(QStringLiteral("Impossible de convertir en durée la chaîne \"%1\".").arg(Texte) +
              (Complement.isEmpty() ? QString() : QLatin1String(" ") + Complement)) {}

// ---- Hours and minutes ----

TFormateurDureeEnHeuresEtMinutes::TFormateurDureeEnHeuresEtMinutes(const QString& UniteHeures_,
                                                                   const QString& SeparateurMilliers_,
                                                                   const QString& UniteMinutes_)
    : UniteHeures(UniteHeures_), UniteMinutes(UniteMinutes_), SeparateurMilliers(SeparateurMilliers_),
      UnitesConnues(Majuscules(UniteHeures_) + Minuscules(UniteHeures_) + Majuscules(UniteMinutes_) +
                    Minuscules(UniteMinutes_)),
      SeparateursConnus(Majuscules(SeparateurMilliers_) + Minuscules(SeparateurMilliers_)) {}

QString TFormateurDureeEnHeuresEtMinutes::Formater(TypeDuree Duree) const {
    if (Duree.EstNan() || Duree.EstInfinie()) return {};
    const qint64 M = std::abs(qint64(Duree.EnUnites(DureeMinutesParJour)));
    const QString texte =
        Grouper(M / 60, SeparateurMilliers) + UniteHeures + DeuxChiffres(M % 60) + UniteMinutes;
    return Duree < 0.0 ? QStringLiteral("- %1").arg(texte) : texte;
}

ResultatAnalyseDuree TFormateurDureeEnHeuresEtMinutes::Analyser(const QString& Texte,
                                                                TypeDuree& Duree) const {
    return AnalyserHeures(Texte, Duree, false, UniteHeures, UniteMinutes, QString(), UnitesConnues,
                          SeparateursConnus);
}

// ---- Hours, minutes and seconds ----

TFormateurDureeEnHeuresEtMinutesEtSecondes::TFormateurDureeEnHeuresEtMinutesEtSecondes(
    const QString& UniteHeures_, const QString& SeparateurMilliers_, const QString& UniteSecondes_,
    const QString& UniteMinutes_)
    : UniteHeures(UniteHeures_), UniteMinutes(UniteMinutes_), UniteSecondes(UniteSecondes_),
      SeparateurMilliers(SeparateurMilliers_),
      UnitesConnues(Majuscules(UniteHeures_) + Minuscules(UniteHeures_) + Majuscules(UniteMinutes_) +
                    Minuscules(UniteMinutes_) + Majuscules(UniteSecondes_) + Minuscules(UniteSecondes_)),
      SeparateursConnus(Majuscules(SeparateurMilliers_) + Minuscules(SeparateurMilliers_)) {}

QString TFormateurDureeEnHeuresEtMinutesEtSecondes::Formater(TypeDuree Duree) const {
    if (Duree.EstNan() || Duree.EstInfinie()) return {};
    const qint64 S = std::abs(qint64(Duree.EnUnites(DureeSecondesParJour)));
    const QString texte = Grouper(S / 3600, SeparateurMilliers) + UniteHeures + QLatin1String(" ") +
                          DeuxChiffres((S % 3600) / 60) + UniteMinutes + QLatin1String(" ") +
                          DeuxChiffres(S % 60) + UniteSecondes;
    return Duree < 0.0 ? QStringLiteral("- %1").arg(texte) : texte;
}

ResultatAnalyseDuree TFormateurDureeEnHeuresEtMinutesEtSecondes::Analyser(const QString& Texte,
                                                                          TypeDuree& Duree) const {
    return AnalyserHeures(Texte, Duree, true, UniteHeures, UniteMinutes, UniteSecondes, UnitesConnues,
                          SeparateursConnus);
}

// ---- Decimal hours ----

TFormateurDureeEnNombreDecimalDHeures::TFormateurDureeEnNombreDecimalDHeures()
    : SeparateurDecimal(QLocale::system().decimalPoint()) {}

TFormateurDureeEnNombreDecimalDHeures::TFormateurDureeEnNombreDecimalDHeures(
    const QString& SeparateurDecimal_)
    : SeparateurDecimal(SeparateurDecimal_) {}

QString TFormateurDureeEnNombreDecimalDHeures::Formater(TypeDuree Duree) const {
    if (Duree.EstNan() || Duree.EstInfinie()) return {};
    return FormaterDeuxDecimales(Duree.Valeur * DureeHeuresParJour, SeparateurDecimal);
}

ResultatAnalyseDuree TFormateurDureeEnNombreDecimalDHeures::Analyser(const QString& Texte,
                                                                     TypeDuree& Duree) const {
    double heures;
    if (!LireReel(Texte, SeparateurDecimal, heures)) {
        Duree = TypeDuree(std::numeric_limits<double>::quiet_NaN());
        return std::make_shared<TErreurChaineEnDuree>(Texte);
    }
    Duree = TypeDuree(heures / DureeHeuresParJour);
    return {};
}

// ---- Hours and hundredths ----

QString TFormateurDureeEnHeuresEtCentiemes::Formater(TypeDuree Duree) const {
    return TFormateurDureeEnNombreDecimalDHeures::Formater(VersGrilleCentiemes(Duree));
}

ResultatAnalyseDuree TFormateurDureeEnHeuresEtCentiemes::Analyser(const QString& Texte,
                                                                  TypeDuree& Duree) const {
    ResultatAnalyseDuree erreur = TFormateurDureeEnNombreDecimalDHeures::Analyser(Texte, Duree);
    if (!erreur) Duree = VersGrilleMinutes(Duree);
    return erreur;
}

// ---- Debugging ----

QString TFormateurDureePourDebogage::Formater(TypeDuree Duree) const {
    if (Duree.EstNan()) return QStringLiteral("NAN");
    if (Duree.EstInfinie()) return Duree.Valeur > 0 ? QStringLiteral("+ infini") : QStringLiteral("- infini");
    if (Duree == 0.0) return QStringLiteral("0");
    QString texte = QString::number(Duree.Valeur, 'g', 15) + QLatin1String(" soit");
    double V = Duree.Valeur;
    if (V < 0) {
        texte += QLatin1String("- ");
        V = -V;
    }
    struct Unite {
        double facteur;
        const char* singulier;
        const char* pluriel;
    };
    static const Unite unites[] = {{1, "jour", "jours"},
                                   {24, "heure", "heures"},
                                   {60, "minute", "minutes"},
                                   {60, "seconde", "secondes"},
                                   {1000, "milli-seconde", "milli-secondes"}};
    for (const Unite& u : unites) {
        V *= u.facteur;
        const double C = std::trunc(V);
        if (C == 1)
            texte += QLatin1String(" 1 ") + QLatin1String(u.singulier);
        else if (C != 0)
            texte += QLatin1String(" ") + QString::number(C, 'f', 0) + QLatin1String(" ") +
                     QLatin1String(u.pluriel);
        V -= C;
    }
    return texte;
}

ResultatAnalyseDuree TFormateurDureePourDebogage::Analyser(const QString& Texte, TypeDuree& Duree) const {
    if (Texte == QLatin1String("NAN")) {
        Duree = TypeDuree(std::numeric_limits<double>::quiet_NaN());
        return {};
    }
    if (Texte == QLatin1String("+ infini")) {
        Duree = TypeDuree(std::numeric_limits<double>::infinity());
        return {};
    }
    if (Texte == QLatin1String("- infini")) {
        Duree = TypeDuree(-std::numeric_limits<double>::infinity());
        return {};
    }
    const qsizetype espace = Texte.indexOf(QLatin1Char(' '));
    double jours;
    if (!LireReel(espace < 0 ? Texte : Texte.left(espace), QStringLiteral("."), jours)) {
        Duree = TypeDuree(std::numeric_limits<double>::quiet_NaN());
        return std::make_shared<TErreurChaineEnDuree>(Texte);
    }
    Duree = TypeDuree(jours);
    return {};
}
