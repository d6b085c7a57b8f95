// Property trees: a level maps names to typed values, a value may itself be a level, and a value is
// addressed by a dotted path such as "xi.debugxi". Used for option sets, print and export options,
// user preferences and layouts (saved in XML or in the tagged byte form, see SauveursProprietes.h).
#pragma once
#include "core/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <array>
#include <memory>
#include <vector>

class TProprietes;
class TEnumerateurProprietes;

// Kinds of value; the numbers are written in the byte form and must not change.
enum TypeGenreProp : quint8 {
    tvInteger = 0,
    tvCardinal = 1,
    tvInt64 = 2,
    tvExtended = 3,
    tvString = 4,
    tvBoolean = 5,
    tvProprietes = 6,
    tvSet = 7,
    tvBlob = 8,
    tvDateTime = 9,
};
constexpr int NombreGenresProp = 10;

// A set of 256 elements: element i is bit (i mod 8) of byte (i div 8).
using TEnsembleProp = std::array<quint8, 32>;

// Whether element i (0..255) belongs to the set.
inline bool Contient(const TEnsembleProp& e, int i) {
    return (e[static_cast<size_t>(i / 8)] >> (i % 8)) & 1;
}

// ---- Errors ----

class EExceptionPropriete : public ExceptionZef {
public:
    using ExceptionZef::ExceptionZef;
};
class EExceptionProprieteTypeMismatch : public EExceptionPropriete {
public:
    using EExceptionPropriete::EExceptionPropriete;
};
class EExceptionProprieteInexistante : public EExceptionPropriete {
public:
    using EExceptionPropriete::EExceptionPropriete;
};
class EExceptionProprietePathInvalide : public EExceptionPropriete {
public:
    using EExceptionPropriete::EExceptionPropriete;
};
// A name added twice at the same level (names ignore letter case).
class EExceptionProprieteDoublon : public EExceptionPropriete {
public:
    using EExceptionPropriete::EExceptionPropriete;
};

// ---- One typed value ----

// A value record. Copies share the sub-tree (kind 6): a sub-tree belongs to one entry of one tree,
// so store a clone (TProprietes::Cloner) rather than a sub-tree read out of another entry.
struct TypeValeurProp {
    quint8 Genre = tvInteger;
    bool Booleen = false;                    // kind 5
    quint32 Valeur32 = 0;                    // kinds 0 (two's complement) and 1
    qint64 Valeur64 = 0;                     // kind 2
    double Reel = 0.0;                       // kinds 3 and 9 (days since 30/12/1899)
    QByteArray Texte;                        // kind 4, UTF-8
    QByteArray Blob;                         // kind 8
    TEnsembleProp Ensemble{};                // kind 7
    std::shared_ptr<TProprietes> Proprietes; // kind 6

    static TypeValeurProp DepuisInteger(qint32 valeur);
    static TypeValeurProp DepuisCardinal(quint32 valeur);
    static TypeValeurProp DepuisInt64(qint64 valeur);
    static TypeValeurProp DepuisExtended(double valeur);
    static TypeValeurProp DepuisChaine(const QString& valeur);
    static TypeValeurProp DepuisBooleen(bool valeur);
    // Takes the sub-tree itself, not a copy (a null tree becomes an empty one).
    static TypeValeurProp DepuisProprietes(std::shared_ptr<TProprietes> valeur);
    static TypeValeurProp DepuisDateTime(double jours);
    // Kind 7: 32 zero bytes, then the first `taille` bytes (at most 32) of `octets`.
    static TypeValeurProp CreerEnsemble(const void* octets, int taille);
    static TypeValeurProp CreerBlob(const QByteArray& octets);

    // Each reader checks the kind first (EExceptionProprieteTypeMismatch).
    qint32 LireInteger() const;
    quint32 LireCardinal() const;
    qint64 LireInt64() const;
    double LireExtended() const;
    QString LireChaine() const;
    bool LireBooleen() const;
    std::shared_ptr<TProprietes> LireProprietes() const;
    const TEnsembleProp& LireEnsemble() const;
    const QByteArray& LireBlob() const;
    double LireDateTime() const;

    // Frees the sub-tree (kind 6) or empties the blob (kind 8).
    void LibererValeur();

    // Same kind and same value: sub-trees only when they are the same tree, reals within the
    // default tolerance, texts by locale comparison (case-sensitive).
    static bool ValeursEgales(const TypeValeurProp& a, const TypeValeurProp& b);

private:
    void VerifierGenre(quint8 attendu) const;
};

// ---- One tree level ----

class TProprietes {
public:
    // One enumerated leaf: its full dotted path and its value.
    struct TypeCoupleEnumere {
        QString Nom;
        TypeValeurProp Valeur;
    };

    TProprietes();
    ~TProprietes();
    TProprietes(const TProprietes&) = delete;
    TProprietes& operator=(const TProprietes&) = delete;
    TProprietes(TProprietes&&) noexcept;
    TProprietes& operator=(TProprietes&&) noexcept;

    void Vider();

    // Stores a new entry; a name already present at its level raises EExceptionProprieteDoublon.
    // Missing levels of the path are created as empty sub-trees.
    void Ajouter(const QString& chemin, const TypeValeurProp& valeur);
    // Stores the value, replacing an existing entry of that name.
    void Affecter(const QString& chemin, const TypeValeurProp& valeur);
    void AjouterEnsemble(const QString& chemin, const void* octets, int taille);
    void AffecterEnsemble(const QString& chemin, const void* octets, int taille);

    // The stored value (sharing its sub-tree), or false when absent.
    bool ChercherValeur(const QString& chemin, TypeValeurProp& valeur) const;
    // As ChercherValeur; absent raises EExceptionProprieteInexistante.
    TypeValeurProp ObtenirValeur(const QString& chemin) const;
    // False (without error) when a name of the path is absent or is not a sub-tree.
    bool Existe(const QString& chemin) const;
    // Removes the entry and hands its sub-tree to the caller; null when absent or not a sub-tree.
    std::shared_ptr<TProprietes> Extraire(const QString& chemin);

    qint32 LireEntierDefaut(const QString& chemin, qint32 defaut) const;
    quint32 LireCardinalDefaut(const QString& chemin, quint32 defaut) const;
    QString LireChaineDefaut(const QString& chemin, const QString& defaut) const;
    bool LireBooleenDefaut(const QString& chemin, bool defaut) const;
    // Copies `taille` bytes (at most 32) of the stored set, without kind check; false when absent.
    bool LireEnsemble(const QString& chemin, void* octets, int taille) const;

    // Two-way exchange with a variable: sens 0 reads the tree into the variable (unchanged when
    // absent), sens 1 adds the variable to the tree (Ajouter), any other value does nothing.
    void EchangerEntier(const QString& chemin, qint32& variable, int sens);
    void EchangerCardinal(const QString& chemin, quint32& variable, int sens);
    void EchangerInt64(const QString& chemin, qint64& variable, int sens);
    void EchangerExtended(const QString& chemin, double& variable, int sens);
    void EchangerDateTime(const QString& chemin, double& variable, int sens);
    void EchangerChaine(const QString& chemin, QString& variable, int sens);
    void EchangerBooleen(const QString& chemin, bool& variable, int sens);
    // Written as an Integer; read back as the low byte of the stored 32-bit word, without kind check.
    void EchangerOctet(const QString& chemin, quint8& variable, int sens);
    void EchangerEnsemble(const QString& chemin, void* octets, int taille, int sens);

    int Nombre() const;
    // The i-th entry in name order; out of range raises EExceptionProprieteInexistante.
    void Element(int i, QString& nom, TypeValeurProp& valeur) const;

    // A deep copy: sub-trees cloned, blobs copied.
    std::unique_ptr<TProprietes> Cloner() const;
    // A depth-first walk over the leaves; the tree must outlive it.
    std::unique_ptr<TEnumerateurProprietes> CreerEnumerateur() const;

private:
    struct Entree {
        QString Nom;
        TypeValeurProp Valeur;
    };
    // Sorted by name, ignoring letter case (locale "fr").
    std::vector<Entree> Noms;

    int Position(const QString& nom, bool& trouve) const;
    static void Placer(TProprietes& niveau, const QString& chemin, const TypeValeurProp& valeur,
                       bool remplacer);

    friend class TEnumerateurProprietes;
};

// ---- Depth-first walk over the leaves ----

class TEnumerateurProprietes {
public:
    // `prefixe`: the dotted path of `proprietes` ("" at the root). The level must outlive the walk.
    explicit TEnumerateurProprietes(const TProprietes& proprietes, QString prefixe = {});
    ~TEnumerateurProprietes();

    // Advances to the next leaf; false at the end.
    bool Suivant();
    // The current leaf, named by its full dotted path.
    TProprietes::TypeCoupleEnumere Courant() const;

private:
    const TProprietes* Proprietes;
    int Position = -1;
    QString Prefixe;
    std::shared_ptr<const TProprietes> SousArbre; // keeps the walked sub-tree alive
    std::unique_ptr<TEnumerateurProprietes> SousEnumerateur;

    QString NomComplet(const QString& nom) const;
};
