#include "core/Parametres.h"

#include "core/BinaryFormatter.h"
#include "core/Textes.h"

#include <cfloat>
#include <cmath>
#include <mutex>

namespace {

template <class T> int Ordre(const T& A, const T& B) {
    return A < B ? -1 : (B < A ? 1 : 0);
}

int Selon(int c, int Mode) {
    return Mode == 1 ? -c : c;
}

int Signe(int c) {
    return (c > 0) - (c < 0);
}

// A double read back into a single: values beyond its range become infinities instead of an
// undefined conversion.
float VersSingle(double d) {
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX)
        return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

} // namespace

#define ZEF_NOMS(Classe, Type_, Parametre_)                                                                  \
    const char* const Classe::NomType = Type_;                                                               \
    const char* const Classe::NomClasseParametre = Parametre_;

ZEF_NOMS(TMethodesCardinal, "CARDINAL", "TPARAMETRECARDINAL")
ZEF_NOMS(TMethodesInteger, "INTEGER", "TPARAMETREINTEGER")
ZEF_NOMS(TMethodesInt64, "INT64", "TPARAMETREINT64")
ZEF_NOMS(TMethodesBooleen, "BOOLEAN", "TPARAMETREBOOLEEN")
ZEF_NOMS(TMethodesSingle, "SINGLE", "TPARAMETRESINGLE")
ZEF_NOMS(TMethodesReal, "REAL", "TPARAMETREREAL")
ZEF_NOMS(TMethodesDuree, "TypeDureeStockee", "TPARAMETREDUREE")
ZEF_NOMS(TMethodesString, "STRING", "TPARAMETRESTRING")
ZEF_NOMS(TMethodesDateTime, "TDateTime", "TPARAMETREDATETIME")
ZEF_NOMS(TMethodesObject, "TOBJECT", "TPARAMETREOBJECT")
#undef ZEF_NOMS

// ---- Cardinal ----
void TMethodesCardinal::Liberer(Type& V, bool) {
    V = 0;
}
bool TMethodesCardinal::EstVide(const Type&) {
    return false;
}
int TMethodesCardinal::Comparer(const Type& A, const Type& B, TParamComparaison, int Mode) {
    return Selon(Ordre(A, B), Mode);
}
int TMethodesCardinal::Ecrire(const Type& V, TCustomFormatter& F) {
    return F.EcrireCardinal(V);
}
int TMethodesCardinal::Lire(TCustomFormatter& F, Type& V) {
    return F.LireCardinal(V);
}

// ---- Integer ----
void TMethodesInteger::Liberer(Type& V, bool) {
    V = 0;
}
bool TMethodesInteger::EstVide(const Type&) {
    return false;
}
int TMethodesInteger::Comparer(const Type& A, const Type& B, TParamComparaison, int Mode) {
    return Selon(Ordre(A, B), Mode);
}
int TMethodesInteger::Ecrire(const Type& V, TCustomFormatter& F) {
    return F.EcrireInteger(V);
}
int TMethodesInteger::Lire(TCustomFormatter& F, Type& V) {
    return F.LireInteger(V);
}

// ---- Int64 (high half signed, then low half unsigned: the signed order) ----
void TMethodesInt64::Liberer(Type& V, bool) {
    V = 0;
}
bool TMethodesInt64::EstVide(const Type&) {
    return false;
}
int TMethodesInt64::Comparer(const Type& A, const Type& B, TParamComparaison, int Mode) {
    return Selon(Ordre(A, B), Mode);
}
int TMethodesInt64::Ecrire(const Type& V, TCustomFormatter& F) {
    return F.EcrireInt64(V);
}
int TMethodesInt64::Lire(TCustomFormatter& F, Type& V) {
    return F.LireInt64(V);
}

// ---- Booleen ----
void TMethodesBooleen::Liberer(Type& V, bool) {
    V = false;
}
bool TMethodesBooleen::EstVide(const Type&) {
    return false;
}
int TMethodesBooleen::Comparer(const Type& A, const Type& B, TParamComparaison, int Mode) {
    return Selon(Ordre(A, B), Mode);
}
int TMethodesBooleen::Ecrire(const Type& V, TCustomFormatter& F) {
    return F.EcrireBooleen(V);
}
int TMethodesBooleen::Lire(TCustomFormatter& F, Type& V) {
    return F.LireBooleen(V);
}

// ---- Single ----
void TMethodesSingle::Liberer(Type& V, bool) {
    V = 0;
}
bool TMethodesSingle::EstVide(const Type& V) {
    return std::isnan(V);
}
int TMethodesSingle::Comparer(const Type& A, const Type& B, TParamComparaison, int Mode) {
    return Selon(ComparerAvecTolerance(A, B, ResolutionSingle), Mode);
}
int TMethodesSingle::Ecrire(const Type& V, TCustomFormatter& F) {
    return F.EcrireDouble(V);
}
int TMethodesSingle::Lire(TCustomFormatter& F, Type& V) {
    double d = 0;
    const int r = F.LireDouble(d);
    if (r >= 0) V = VersSingle(d);
    return r;
}

// ---- Real ----
void TMethodesReal::Liberer(Type& V, bool) {
    V = 0;
}
bool TMethodesReal::EstVide(const Type& V) {
    return std::isnan(V);
}
int TMethodesReal::Comparer(const Type& A, const Type& B, TParamComparaison, int Mode) {
    return Selon(ComparerAvecTolerance(A, B), Mode);
}
int TMethodesReal::Ecrire(const Type& V, TCustomFormatter& F) {
    return F.EcrireDouble(V);
}
int TMethodesReal::Lire(TCustomFormatter& F, Type& V) {
    return F.LireDouble(V);
}

// ---- Duree (always ascending) ----
void TMethodesDuree::Liberer(Type& V, bool) {
    V = TypeDuree(0.0);
}
bool TMethodesDuree::EstVide(const Type& V) {
    return V.EstNan();
}
int TMethodesDuree::Comparer(const Type& A, const Type& B, TParamComparaison, int) {
    return ComparerAvecTolerance(A.Valeur, B.Valeur);
}
int TMethodesDuree::Ecrire(const Type& V, TCustomFormatter& F) {
    return F.EcrireDouble(V.Valeur);
}
int TMethodesDuree::Lire(TCustomFormatter& F, Type& V) {
    return F.LireDouble(V.Valeur);
}

// ---- String ----
void TMethodesString::Liberer(Type& V, bool) {
    V.clear();
}
bool TMethodesString::EstVide(const Type& V) {
    return V.isEmpty();
}
int TMethodesString::Comparer(const Type& A, const Type& B, TParamComparaison, int Mode) {
    const int c = ComparerChainesSansCasse(A, B);
    return Selon(c < -1 || c > 1 ? -1 : c, Mode); // a failed comparison counts as "less"
}
int TMethodesString::Ecrire(const Type& V, TCustomFormatter& F) {
    return F.EcrireString(V);
}
int TMethodesString::Lire(TCustomFormatter& F, Type& V) {
    return F.LireString(V);
}

// ---- DateTime ----
// The days travel as a double: the same bytes as the formatter's date-time form, without a detour
// through a local calendar time that could not hold NaN.
void TMethodesDateTime::Liberer(Type& V, bool) {
    V.Jours = 0;
}
bool TMethodesDateTime::EstVide(const Type& V) {
    return std::isnan(V.Jours);
}
int TMethodesDateTime::Comparer(const Type& A, const Type& B, TParamComparaison, int Mode) {
    return Selon(ComparerAvecTolerance(A.Jours, B.Jours), Mode);
}
int TMethodesDateTime::Ecrire(const Type& V, TCustomFormatter& F) {
    return F.EcrireDouble(V.Jours);
}
int TMethodesDateTime::Lire(TCustomFormatter& F, Type& V) {
    return F.LireDouble(V.Jours);
}

// ---- Object ----
void TMethodesObject::Liberer(Type& V, bool Liberer) {
    if (Liberer) delete V;
    V = nullptr;
}
bool TMethodesObject::EstVide(const Type& V) {
    return V == nullptr;
}
int TMethodesObject::Comparer(const Type& A, const Type& B, TParamComparaison, int Mode) {
    if (const auto* a = dynamic_cast<const IComparable*>(A)) return Signe(a->CompareTo(B, Mode));
    if (const auto* b = dynamic_cast<const IComparable*>(B)) return -Signe(b->CompareTo(A, Mode));
    return Selon(Ordre(reinterpret_cast<quintptr>(A), reinterpret_cast<quintptr>(B)), Mode);
}
int TMethodesObject::Ecrire(const Type& V, TCustomFormatter& F) {
    if (!V) return F.EcrireMetaInfoNom(QString());
    const TMetaInfo* meta = V->GetMetaInfo();
    if (!meta) return 0; // an object unknown to the registry writes nothing
    const int r = F.EcrireMetaInfoNom(meta->Nom);
    if (r >= 0) V->Ecrire(F);
    return r;
}
int TMethodesObject::Lire(TCustomFormatter& F, Type& V) {
    return LireObjet(F, V, TContexteLecture{"NIL"});
}

int LireObjet(TCustomFormatter& F, TObjetSerialisable*& V, const TContexteLecture& Contexte) {
    QString nom;
    const int r = F.LireMetaInfoNom(nom);
    if (r < 0) return r;
    V = nullptr;
    if (nom.isEmpty()) return r;
    std::unique_ptr<TObjetSerialisable> objet = TSingletonMetaInfo::Instance().CreerObjet(nom, Contexte);
    if (objet) objet->Lire(F);
    V = objet.release();
    return r;
}

// ---- Parameters ----

EConversionParametre::EConversionParametre()
    : ExceptionZef(QStringLiteral("Transtypage de classe incorrect")) {}

namespace {

template <class T> struct MethodesDe;
template <> struct MethodesDe<quint32> { using M = TMethodesCardinal; };
template <> struct MethodesDe<qint32> { using M = TMethodesInteger; };
template <> struct MethodesDe<std::int64_t> { using M = TMethodesInt64; };
template <> struct MethodesDe<bool> { using M = TMethodesBooleen; };
template <> struct MethodesDe<float> { using M = TMethodesSingle; };
template <> struct MethodesDe<double> { using M = TMethodesReal; };
template <> struct MethodesDe<TypeDuree> { using M = TMethodesDuree; };
template <> struct MethodesDe<QString> { using M = TMethodesString; };
template <> struct MethodesDe<TDateTimeJours> { using M = TMethodesDateTime; };
template <> struct MethodesDe<TObjetSerialisable*> { using M = TMethodesObject; };

template <class V> using Methodes = typename MethodesDe<std::decay_t<V>>::M;

const char* const NomsClasses[] = {
    TMethodesCardinal::NomClasseParametre, TMethodesInteger::NomClasseParametre,
    TMethodesInt64::NomClasseParametre,    TMethodesBooleen::NomClasseParametre,
    TMethodesSingle::NomClasseParametre,   TMethodesReal::NomClasseParametre,
    TMethodesDuree::NomClasseParametre,    TMethodesString::NomClasseParametre,
    TMethodesDateTime::NomClasseParametre, TMethodesObject::NomClasseParametre,
};
static_assert(std::size(NomsClasses) == std::variant_size_v<TValeurParametre>);

TObjetSerialisable* ObjetDe(const TValeurParametre& v) {
    const auto* objet = std::get_if<TObjetSerialisable*>(&v);
    return objet ? *objet : nullptr;
}

} // namespace

TCustomParametre::~TCustomParametre() {
    if (LibererValeur) delete ObjetDe(Valeur_);
}

void TCustomParametre::SetValeurVariant(TValeurParametre Valeur) {
    if (Valeur.index() != Valeur_.index()) throw EConversionParametre();
    // Setting the owned object again must not delete it.
    if (LibererValeur && ObjetDe(Valeur_) != ObjetDe(Valeur)) delete ObjetDe(Valeur_);
    Valeur_ = std::move(Valeur);
}

QString TCustomParametre::NomClasse() const {
    return QString::fromLatin1(NomsClasses[Valeur_.index()]);
}

bool TCustomParametre::EstVide() const {
    return std::visit([](const auto& v) { return Methodes<decltype(v)>::EstVide(v); }, Valeur_);
}

int TCustomParametre::EcrireValeur(TCustomFormatter& Formatter) const {
    return std::visit([&](const auto& v) { return Methodes<decltype(v)>::Ecrire(v, Formatter); }, Valeur_);
}

int TCustomParametre::LireValeur(TCustomFormatter& Formatter) {
    return LireValeur(Formatter, TContexteLecture{"NIL"});
}

int TCustomParametre::LireValeur(TCustomFormatter& Formatter, const TContexteLecture& Contexte) {
    if (Genre() == EGenreParametre::Object) {
        TObjetSerialisable* lu = nullptr;
        const int r = LireObjet(Formatter, lu, Contexte);
        if (r >= 0) {
            // The previous owned object would otherwise be lost.
            if (LibererValeur && lu != ObjetDe(Valeur_)) delete ObjetDe(Valeur_);
            Valeur_ = lu;
        }
        return r;
    }
    return std::visit([&](auto& v) { return Methodes<decltype(v)>::Lire(Formatter, v); }, Valeur_);
}

void TCustomParametre::EcrireComplet(TCustomFormatter& Formatter) const {
    Formatter.EcrireBooleen(false); // Temporaire
    Formatter.EcrireString(Nom);
    Formatter.EcrireBooleen(LibererValeur);
    Formatter.EcrireInteger(Reserve);
    EcrireValeur(Formatter);
}

void TCustomParametre::LireComplet(TCustomFormatter& Formatter) {
    bool temporaire = false;
    Formatter.LireBooleen(temporaire);
    Formatter.LireString(Nom);
    bool liberer = LibererValeur;
    Formatter.LireBooleen(liberer);
    Formatter.LireInteger(Reserve);
    // The value read belongs to the owner flag read with it; an object owned so far goes first.
    if (LibererValeur && Genre() == EGenreParametre::Object) {
        delete ObjetDe(Valeur_);
        Valeur_ = static_cast<TObjetSerialisable*>(nullptr);
    }
    LibererValeur = liberer;
    LireValeur(Formatter);
}

void TCustomParametre::Assigner(const TCustomParametre& Source) {
    if (&Source == this) return;
    if (Source.Valeur_.index() != Valeur_.index()) throw EConversionParametre();
    if (LibererValeur && ObjetDe(Valeur_) != ObjetDe(Source.Valeur_)) delete ObjetDe(Valeur_);
    Nom = Source.Nom;
    Valeur_ = Source.Valeur_;
    // A shared object keeps a single owner: the source.
    LibererValeur = Genre() == EGenreParametre::Object ? false : Source.LibererValeur;
}

int TCustomParametre::Comparer(const TCustomParametre& A, const TCustomParametre& B, TParamComparaison Param,
                               int Mode) {
    if (A.Valeur_.index() != B.Valeur_.index()) throw EConversionParametre();
    return std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            return Methodes<T>::Comparer(a, std::get<T>(B.Valeur_), Param, Mode);
        },
        A.Valeur_);
}

void DeclarerTypesParametres() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        DeclarerClasse<TParametreCardinal>(TMethodesCardinal::NomClasseParametre);
        DeclarerClasse<TParametreInteger>(TMethodesInteger::NomClasseParametre);
        DeclarerClasse<TParametreInt64>(TMethodesInt64::NomClasseParametre);
        DeclarerClasse<TParametreBooleen>(TMethodesBooleen::NomClasseParametre);
        DeclarerClasse<TParametreSingle>(TMethodesSingle::NomClasseParametre);
        DeclarerClasse<TParametreReal>(TMethodesReal::NomClasseParametre);
        DeclarerClasse<TParametreDuree>(TMethodesDuree::NomClasseParametre);
        DeclarerClasse<TParametreString>(TMethodesString::NomClasseParametre);
        DeclarerClasse<TParametreDateTime>(TMethodesDateTime::NomClasseParametre);
        DeclarerClasse<TParametreObject>(TMethodesObject::NomClasseParametre);
    });
}

QStringList NomsClassesParametres() {
    QStringList noms;
    for (const char* nom : NomsClasses)
        noms << QString::fromLatin1(nom);
    return noms;
}
