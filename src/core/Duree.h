// Durations: a number of days held as a double (1.0 = 24 hours), NaN meaning "no duration".
// Course lengths, services and absences are all held this way; the formatters below turn them into
// the texts the user reads and types ("1h30", "1 000h00", "1.50", ...).
#pragma once
#include <QtCore/QString>

#include "core/Resultat.h"

// Tolerant comparison of two reals: equal when they differ by no more than Resolution times the smaller
// magnitude (and never less than Resolution). 1e-12 suits doubles, 1e-4 suits singles.
constexpr double ResolutionDouble = 1e-12;
constexpr double ResolutionSingle = 1e-4;
bool EgauxAvecTolerance(double A, double B, double Resolution = ResolutionDouble);
// -1, 0 or 1. NaN equals NaN and sorts after every number, so that sorted lists stay consistent.
int ComparerAvecTolerance(double A, double B, double Resolution = ResolutionDouble);

// Units per day used by the conversions.
constexpr int DureeMinutesParJour = 1440;
constexpr int DureeSecondesParJour = 86400;
constexpr int DureeCentiemesParJour = 2400;
constexpr int DureeHeuresParJour = 24;
constexpr int DureeQuartsDeMinuteParJour = 5760;
constexpr int DureeNeufSecondesParJour = 9600; // units of 9 seconds: a quarter of a hundredth of an hour

struct TypeDuree {
    double Valeur = 0.0; // days

    constexpr TypeDuree() = default;
    constexpr TypeDuree(double Jours) : Valeur(Jours) {}
    explicit constexpr operator double() const { return Valeur; }

    // Whole number of units when a day holds N of them, rounded half up.
    int EnUnites(int N) const;
    void DepuisUnites(int N, double Nombre);
    // Hundredths of an hour, through the minutes <-> hundredths grid.
    int EnCentiemes() const;
    void DepuisCentiemes(double Nombre);

    bool EstNan() const;
    bool EstInfinie() const;

    void Ajouter(TypeDuree Autre) { Valeur += Autre.Valeur; }
    void Retrancher(TypeDuree Autre) { Valeur -= Autre.Valeur; }
};

// The stored form (kept in parameters, arrays and orders) is the value in days alone.
using TypeDureeStockee = TypeDuree;

inline TypeDuree operator-(TypeDuree A) {
    return TypeDuree(-A.Valeur);
}
inline TypeDuree operator+(TypeDuree A) {
    return A;
}
inline TypeDuree operator+(TypeDuree A, TypeDuree B) {
    return TypeDuree(A.Valeur + B.Valeur);
}
inline TypeDuree operator-(TypeDuree A, TypeDuree B) {
    return TypeDuree(A.Valeur - B.Valeur);
}
inline TypeDuree operator*(TypeDuree A, double X) {
    return TypeDuree(A.Valeur * X);
}
inline TypeDuree operator*(double X, TypeDuree A) {
    return TypeDuree(A.Valeur * X);
}
inline TypeDuree operator/(TypeDuree A, double X) {
    return TypeDuree(A.Valeur / X);
}
inline double operator/(TypeDuree A, TypeDuree B) {
    return A.Valeur / B.Valeur;
}
inline TypeDuree& operator+=(TypeDuree& A, TypeDuree B) {
    A.Ajouter(B);
    return A;
}
inline TypeDuree& operator-=(TypeDuree& A, TypeDuree B) {
    A.Retrancher(B);
    return A;
}
// Floor of A / B; the largest 32-bit integer when B is 0.
int Div(TypeDuree A, TypeDuree B);

// Comparisons are tolerant (1e-12 relative); any comparison with NaN is false except !=.
bool operator==(TypeDuree A, TypeDuree B);
bool operator<(TypeDuree A, TypeDuree B);
bool operator<=(TypeDuree A, TypeDuree B);
bool operator>(TypeDuree A, TypeDuree B);
bool operator>=(TypeDuree A, TypeDuree B);

// Mapping between the minute grid and the hundredth-of-an-hour grid: whole minutes map to whole
// hundredths (0, 1, 2 minutes of each 3-minute block -> 0, 2, 3 hundredths) and back.
TypeDuree VersGrilleCentiemes(TypeDuree D);
TypeDuree VersGrilleMinutes(TypeDuree D);

// Helpers of the hours formats.
QString Grouper(qint64 N, const QString& Separateur);
QString DeuxChiffres(qint64 N);

// A text that could not be read as a duration.
class TErreurChaineEnDuree : public TErreur {
public:
    explicit TErreurChaineEnDuree(const QString& Texte, const QString& Complement = {});
};

// Parsing answers an empty handle on success, or the error (the duration is then NaN).
using ResultatAnalyseDuree = std::shared_ptr<TErreurChaineEnDuree>;

class TCustomFormateurDuree {
public:
    virtual ~TCustomFormateurDuree() = default;
    virtual QString Formater(TypeDuree Duree) const = 0;
    virtual ResultatAnalyseDuree Analyser(const QString& Texte, TypeDuree& Duree) const = 0;
};

class TFormateurDureeEnHeuresEtMinutes : public TCustomFormateurDuree {
public:
    TFormateurDureeEnHeuresEtMinutes(const QString& UniteHeures, const QString& SeparateurMilliers,
                                     const QString& UniteMinutes);
    QString Formater(TypeDuree Duree) const override;
    ResultatAnalyseDuree Analyser(const QString& Texte, TypeDuree& Duree) const override;

private:
    QString UniteHeures;
    QString UniteMinutes;
    QString SeparateurMilliers;
    QString UnitesConnues;
    QString SeparateursConnus;
};

class TFormateurDureeEnHeuresEtMinutesEtSecondes : public TCustomFormateurDuree {
public:
    TFormateurDureeEnHeuresEtMinutesEtSecondes(const QString& UniteHeures, const QString& SeparateurMilliers,
                                               const QString& UniteSecondes, const QString& UniteMinutes);
    QString Formater(TypeDuree Duree) const override;
    ResultatAnalyseDuree Analyser(const QString& Texte, TypeDuree& Duree) const override;

private:
    QString UniteHeures;
    QString UniteMinutes;
    QString UniteSecondes;
    QString SeparateurMilliers;
    QString UnitesConnues;
    QString SeparateursConnus;
};

// Decimal hours ("1.50"), with the system's decimal separator unless one is given.
class TFormateurDureeEnNombreDecimalDHeures : public TCustomFormateurDuree {
public:
    TFormateurDureeEnNombreDecimalDHeures();
    explicit TFormateurDureeEnNombreDecimalDHeures(const QString& SeparateurDecimal);
    QString Formater(TypeDuree Duree) const override;
    ResultatAnalyseDuree Analyser(const QString& Texte, TypeDuree& Duree) const override;

private:
    QString SeparateurDecimal;
};

// Hours and hundredths: decimal hours on the hundredth grid.
class TFormateurDureeEnHeuresEtCentiemes : public TFormateurDureeEnNombreDecimalDHeures {
public:
    using TFormateurDureeEnNombreDecimalDHeures::TFormateurDureeEnNombreDecimalDHeures;
    QString Formater(TypeDuree Duree) const override;
    ResultatAnalyseDuree Analyser(const QString& Texte, TypeDuree& Duree) const override;
};

// "1.5 soit 1 jour 12 heures": for traces and debugging.
class TFormateurDureePourDebogage : public TCustomFormateurDuree {
public:
    QString Formater(TypeDuree Duree) const override;
    ResultatAnalyseDuree Analyser(const QString& Texte, TypeDuree& Duree) const override;
};
