// Typed parameters: a named holder of one value of a given kind, and the per-kind operation sets
// (release, emptiness, comparison, writing, reading) shared by the parameters and the typed arrays.
//
// Parameters travel inside parameter commands of base files: each is written as its class name
// ("TPARAMETREINTEGER", ...) followed by its value alone (a single widened to a double, a duration
// as its days), so the class names and value forms below are part of the file format.
#pragma once
#include "core/Duree.h"
#include "core/Exception.h"
#include "core/MetaInfo.h"

#include <QtCore/QString>
#include <cstdint>
#include <variant>

class TCustomFormatter;

// A date-time as days since 30 December 1899 (time of day as the fraction); NaN means none.
struct TDateTimeJours {
    double Jours = 0.0;
};

// An object that decides its own order against another one. Mode 1 asks for the descending order.
// Answers are taken by their sign.
class IComparable {
public:
    virtual ~IComparable() = default;
    virtual int CompareTo(const TObjetSerialisable* Autre, int Mode) const = 0;
};

// The optional object passed through every comparison of an array.
using TParamComparaison = const TObjetSerialisable*;

// ---- Operation sets, one per value kind ----
// Each offers: Type, NomType (type name), NomClasseParametre (class name of its parameter),
// Liberer (release: objects are deleted when asked; every kind is reset to its zero value),
// EstVide, Comparer (-1, 0 or 1; Mode 1 reverses the order unless stated), Ecrire and Lire (the
// formatter's answer: bytes, or -1 on a failure that does not raise).

#define ZEF_METHODES_PARAMETRE(Classe, TypeValeur)                                                           \
    struct Classe {                                                                                          \
        using Type = TypeValeur;                                                                             \
        static const char* const NomType;                                                                    \
        static const char* const NomClasseParametre;                                                         \
        static void Liberer(Type& V, bool Liberer);                                                          \
        static bool EstVide(const Type& V);                                                                  \
        static int Comparer(const Type& A, const Type& B, TParamComparaison Param, int Mode);                \
        static int Ecrire(const Type& V, TCustomFormatter& Formatter);                                       \
        static int Lire(TCustomFormatter& Formatter, Type& V);                                               \
    }

ZEF_METHODES_PARAMETRE(TMethodesCardinal, quint32);       // never empty; unsigned order
ZEF_METHODES_PARAMETRE(TMethodesInteger, qint32);         // never empty
ZEF_METHODES_PARAMETRE(TMethodesInt64, std::int64_t);     // never empty
ZEF_METHODES_PARAMETRE(TMethodesBooleen, bool);           // never empty; false before true
ZEF_METHODES_PARAMETRE(TMethodesSingle, float);           // NaN is empty; tolerance 1e-4; written as a double
ZEF_METHODES_PARAMETRE(TMethodesReal, double);            // NaN is empty; tolerance 1e-12
ZEF_METHODES_PARAMETRE(TMethodesDuree, TypeDureeStockee); // NaN is empty; always ascending; days as a double
ZEF_METHODES_PARAMETRE(TMethodesString, QString);         // empty text; case-insensitive locale order
ZEF_METHODES_PARAMETRE(TMethodesDateTime, TDateTimeJours); // NaN is empty; tolerance 1e-12
// Objects: null is empty; ordered by IComparable (the first object's, else the second's negated),
// else by address. Written as the class name ("NIL" for null) then the object's content.
ZEF_METHODES_PARAMETRE(TMethodesObject, TObjetSerialisable*);

#undef ZEF_METHODES_PARAMETRE

// Reading an object value: the names the stream may hold at that place (always "NIL" as well).
int LireObjet(TCustomFormatter& Formatter, TObjetSerialisable*& V, const TContexteLecture& Contexte);

// A parameter used as another kind, or given an object it cannot hold.
class EConversionParametre : public ExceptionZef {
public:
    EConversionParametre();
};

enum class EGenreParametre {
    Cardinal,
    Integer,
    Int64,
    Booleen,
    Single,
    Real,
    Duree,
    String,
    DateTime,
    Object
};

// Alternatives in the order of EGenreParametre.
using TValeurParametre = std::variant<quint32, qint32, std::int64_t, bool, float, double, TypeDureeStockee,
                                      QString, TDateTimeJours, TObjetSerialisable*>;

// A named value of one kind. Written to a stream as the value alone (Ecrire/Lire, the form of
// parameter commands), or in full with EcrireComplet/LireComplet.
class TCustomParametre : public TObjetSerialisable {
public:
    ~TCustomParametre() override;
    TCustomParametre(const TCustomParametre&) = delete;
    TCustomParametre& operator=(const TCustomParametre&) = delete;

    QString Nom;
    // The parameter owns its value: replacing or destroying an object value deletes it.
    bool LibererValeur = false;
    // Written and read with the parameter; never used by the system.
    qint32 Reserve = 0;

    EGenreParametre Genre() const { return static_cast<EGenreParametre>(Valeur_.index()); }
    const TValeurParametre& Valeur() const { return Valeur_; }
    // Releases the previous value (see LibererValeur). A value of another kind raises EConversionParametre.
    void SetValeurVariant(TValeurParametre Valeur);
    // "TPARAMETREINTEGER", ...
    QString NomClasse() const;
    bool EstVide() const;

    // The value alone.
    int EcrireValeur(TCustomFormatter& Formatter) const;
    // Stores the value read without releasing the previous one. Object values: the context lists the
    // class names accepted ("NIL" is always accepted); the default accepts "NIL" only.
    int LireValeur(TCustomFormatter& Formatter);
    int LireValeur(TCustomFormatter& Formatter, const TContexteLecture& Contexte);
    void Ecrire(TCustomFormatter& Formatter) const override { EcrireValeur(Formatter); }
    void Lire(TCustomFormatter& Formatter) override { LireValeur(Formatter); }
    // Temporaire flag (false), Nom, LibererValeur, Reserve, then the value. Reading replaces the name
    // and flags by those read.
    void EcrireComplet(TCustomFormatter& Formatter) const;
    void LireComplet(TCustomFormatter& Formatter);

    // Copies the name and the value from a parameter of the same kind (EConversionParametre
    // otherwise); the previous value is not released. An object value is shared, so the copy never
    // owns it: only the source may delete it.
    void Assigner(const TCustomParametre& Source);

    // The kind's comparison of two parameters of the same kind (EConversionParametre otherwise).
    static int Comparer(const TCustomParametre& A, const TCustomParametre& B, TParamComparaison Param,
                        int Mode);

protected:
    TCustomParametre(QString Nom, TValeurParametre Valeur)
        : Nom(std::move(Nom)), Valeur_(std::move(Valeur)) {}
    TValeurParametre Valeur_;
};

// The parameter of one kind: TParametreInteger, TParametreString, ...
template <class Methodes> class TParametre final : public TCustomParametre {
public:
    using Type = typename Methodes::Type;
    explicit TParametre(QString Nom = {}) : TCustomParametre(std::move(Nom), Type{}) {}
    Type GetValeur() const { return std::get<Type>(Valeur_); }
    void SetValeur(Type V) { SetValeurVariant(TValeurParametre(std::in_place_type<Type>, std::move(V))); }
};

using TParametreCardinal = TParametre<TMethodesCardinal>;
using TParametreInteger = TParametre<TMethodesInteger>;
using TParametreInt64 = TParametre<TMethodesInt64>;
using TParametreBooleen = TParametre<TMethodesBooleen>;
using TParametreSingle = TParametre<TMethodesSingle>;
using TParametreReal = TParametre<TMethodesReal>;
using TParametreDuree = TParametre<TMethodesDuree>;
using TParametreString = TParametre<TMethodesString>;
using TParametreDateTime = TParametre<TMethodesDateTime>;
using TParametreObject = TParametre<TMethodesObject>;

// Registers the ten parameter classes under their class names (idempotent), so that a parameter
// command can create the parameter its stream names.
void DeclarerTypesParametres();
// The class names of the ten kinds, for reading contexts.
QStringList NomsClassesParametres();
