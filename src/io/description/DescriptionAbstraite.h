// The abstract problem description: a base's timetabling problem (resources, subjects, courses with their
// resources and weeks, placements) as an XML document in which no record identity is written. Every
// described object is known by its number among the described objects of its kind (1, 2, ...); the "id"
// of an element is that number when written, and any value when read (references are "id" values).
//
// A correspondence (`TCorrespondanceBaseXML`) holds one container per described object, per kind, and
// the link writers of relations that span kinds. It is used in one of these ways:
// - describe objects of a base (`DecrireObjets`; what they reference is described too, depth first) and
//   write them (`EcrireToutXML`);
// - read a document (`LireXML`, which validates it: unknown elements, malformed or out-of-range numbers,
//   references to no element and oversized documents are refused with their line) and create every
//   object in a base (`CreerDansBase`, all or nothing inside one transaction);
// - after a creation, describe the base again through a fresh correspondence and compare (`Comparer`).
#pragma once
#include "core/Conteneurs.h"
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "io/description/CorrespondanceAbstraite.h"

#include <QtCore/QString>
#include <QtXml/QDomElement>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

class TCorrespondanceBaseXML;

// A document refused by the reader: the reason and the line of the element at fault (0 when none).
class EDescriptionInvalide : public EResultat {
public:
    EDescriptionInvalide(int Ligne, const QString& Raison);
    int Ligne() const { return ligne_; }
    const QString& Raison() const { return raison_; }

private:
    int ligne_;
    QString raison_;
};

// The largest document the reader accepts: elements in all, and numbers per kind.
inline constexpr int MaxElementsDescription = 500000;

struct TypeErreurAbs {
    QString Genre;
    std::uint32_t Numero = 0;
    QString Texte;
};
using TDynErreurAbs = std::vector<TypeErreurAbs>;

struct TExceptionInfoBase {
    QString Genre;
    std::uint32_t Numero = 0;
    EnsembleCardinal Ensemble;
};

// A container that cannot create its object in a base: the creation stops and is undone, and the
// failure (kind, number, further numbers involved) is recorded for the selective writing.
class EConteneurBase : public std::runtime_error {
public:
    EConteneurBase(TExceptionInfoBase Info, const QString& Raison)
        : std::runtime_error(Raison.toStdString()), Info(std::move(Info)) {}
    TExceptionInfoBase Info;
};

struct TypeElementRess {
    QString Genre;
    EnsembleCardinal Numeros;
};
using TListesRess = std::vector<TypeElementRess>;

// The description of one object.
class TConteneur {
public:
    TConteneur(std::uint32_t Numero, TCorrespondanceBaseXML& Correspondance)
        : Numero(Numero), Correspondance(Correspondance) {}
    virtual ~TConteneur() = default;
    TConteneur(const TConteneur&) = delete;
    TConteneur& operator=(const TConteneur&) = delete;

    virtual QString NomGenre() const = 0;
    virtual void LireDepuisBase(int /*Slot*/, std::uint32_t /*Objet*/) {}
    // The created object, 0 when none.
    virtual std::uint32_t CreerDansBase(int /*Slot*/, std::uint32_t /*Parent*/, const QString& /*Prefixe*/) {
        return 0;
    }
    virtual void CompleterDansBase(int /*Slot*/, const QString& /*Prefixe*/) {}
    // Writes into or reads from the element; reading refuses what is malformed (EDescriptionInvalide).
    virtual void EchangerXML(bool Ecrire, QDomElement& Element) = 0;
    // Compares with the container of the other description; texts go to the correspondence.
    virtual bool ComparerA(const TConteneur& Autre) = 0;
    // Child elements of another name than the kind's that this container reads.
    virtual bool AccepteFils(const QString& /*Nom*/) const { return false; }

    // Reference helpers: record what the container refers to (the selection follows it).
    void AjouterReference(const QString& Genre, std::uint32_t Numero);
    std::uint32_t ObjetBaseDe(const QString& Genre, std::uint32_t Numero, std::uint32_t Parent = 0);
    std::uint32_t NumeroDe(const QString& Genre, std::uint32_t Objet, std::uint32_t Parametre = 0);
    // The number of the element whose "id" is the attribute's value; 0 for an absent attribute or 0.
    // A value naming no element of that kind is refused.
    std::uint32_t NumeroDIdent(const QString& Genre, const QDomElement& Element, const QString& Attribut);
    std::uint32_t NumeroDeCompare(const QString& Genre, std::uint32_t Numero) const;
    void AjouterErreur(const QString& Texte);

    std::uint32_t Numero;
    TCorrespondanceBaseXML& Correspondance;
    TListesRess References;
};

// The factory of one kind: its containers and whether a base object is described.
struct TGenerateurConteneur {
    QString Genre;
    std::function<std::unique_ptr<TConteneur>(std::uint32_t, TCorrespondanceBaseXML&)> Creer;
    // Slot, base object, parameter (the parent's number for a nested element, else 0).
    std::function<bool(int, std::uint32_t, std::uint32_t)> Accepter;
    // Whether elements of the kind may hold elements of the same kind (one level).
    bool Imbrique = false;
};

// A writer of relations that span kinds.
class TLienRessource {
public:
    virtual ~TLienRessource() = default;
    virtual QString NomLien() const = 0;
    virtual bool AccepteElement(const QString& Nom) const = 0;
    virtual void LireDepuisBase(TCorrespondanceBaseXML& C, int Slot) = 0;
    virtual void CreerDansBase(TCorrespondanceBaseXML& C, int Slot) = 0;
    virtual void LireXML(TCorrespondanceBaseXML& C, const QDomElement& Racine) = 0;
    virtual void EcrireXML(TCorrespondanceBaseXML& C, QDomElement& Racine, bool SelectionSeule) = 0;
    virtual bool ComparerA(TCorrespondanceBaseXML& C, const TLienRessource& Autre) = 0;
};

class TCorrespondanceBaseXML {
public:
    TCorrespondanceBaseXML(std::vector<TGenerateurConteneur> Generateurs,
                           std::vector<std::unique_ptr<TLienRessource>> Liens);
    ~TCorrespondanceBaseXML();

    // 0 idle, 1 reading a document, 2 describing base objects, 3 creating objects, 4 comparing.
    std::uint8_t Mode() const { return mode_; }
    int Slot() const { return slot_; }
    int IndiceGenre(const QString& Genre) const;
    QStringList Genres() const;

    std::uint32_t ObjetBaseDeNumero(const QString& Genre, std::uint32_t Numero, std::uint32_t Parent);
    std::uint32_t NumeroDObjetBase(const QString& Genre, std::uint32_t Objet, std::uint32_t Parametre);
    std::uint32_t NumeroDIdentXML(const QString& Genre, std::uint32_t Ident) const;
    bool IdentXMLConnu(const QString& Genre, std::uint32_t Ident) const;
    std::uint32_t NumeroCompare(const QString& Genre, std::uint32_t Numero) const;
    void Selectionner(const QString& Genre, std::uint32_t Numero);
    bool EstSelectionne(const QString& Genre, std::uint32_t Numero) const;
    EnsembleCardinal FiltrerSelection(const QString& Genre, const EnsembleCardinal& Ensemble) const;
    std::uint32_t AjouterConteneur(const QString& Genre);
    std::uint32_t AjouterElement(const QString& Genre, std::uint32_t Parent, std::uint32_t Objet);
    TConteneur* Conteneur(const QString& Genre, std::uint32_t Numero) const;
    std::uint32_t NombreConteneurs(const QString& Genre) const;
    void AjouterErreur(const QString& Genre, std::uint32_t Numero, const QString& Texte);
    std::vector<std::uint32_t> ListerObjetsBase(const QString& Genre) const;
    bool EstDecrit(const QString& Genre, std::uint32_t Objet) const;
    // Sort 1: XML identifier -> number; sort 4: other's number -> own number; else empty.
    MappingCardinalCardinal CopierCorrespondance(const QString& Genre, int Sorte) const;
    std::uint32_t ObjetCree(const QString& Genre, std::uint32_t Numero) const;
    const EnsembleCardinal& Enfants(const QString& Genre, std::uint32_t Numero) const;
    std::uint32_t Parent(const QString& Genre, std::uint32_t Numero) const;

    // Reads a document's root (mode 1). Refuses (EDescriptionInvalide) what is not well formed.
    void LireXML(const QDomElement& Racine);
    void EcrireToutXML(QDomElement& Racine);
    // After a failed creation: the part of the description involved in the failure.
    void EcrireSelectionXML(QDomElement& Racine, bool Melanger);
    // Creates every described object in the base of the slot, all or nothing. False after a recorded
    // failure (Echec()); a refused order raises.
    bool CreerDansBase(int Slot, const QString& Prefixe);
    void PreparerLecture(int Slot);
    void DecrireObjets(int Slot, const QString& Genre, const std::vector<std::uint32_t>& Objets);
    // Describes the base that Autre created its objects in and compares; errors are appended.
    void Comparer(TCorrespondanceBaseXML& Autre, int Slot, TDynErreurAbs& Erreurs);
    const TExceptionInfoBase& Echec() const { return echec_; }
    const std::vector<std::unique_ptr<TLienRessource>>& Liens() const { return liens_; }

private:
    struct TInfosGenre {
        TGenerateurConteneur Generateur;
        MappingCardinalCardinal Decrits; // base object -> number
        MappingCardinalCardinal Crees;   // number -> base object
        EnsembleCardinal Tentes;         // numbers whose creation ran
        MappingCardinalCardinal IdentsXML;
        MappingCardinalCardinal Compares;
        MappingCardinalCardinal Parents;
        std::vector<EnsembleCardinal> Enfants;
        std::vector<std::unique_ptr<TConteneur>> Conteneurs;
        std::vector<bool> Selection;
    };
    TInfosGenre* Infos(const QString& Genre);
    const TInfosGenre* Infos(const QString& Genre) const;
    std::uint32_t CreerConteneur(TInfosGenre& G, std::uint32_t Objet, const QDomElement* Element);
    void NumeroterXML(TInfosGenre& G, const QDomElement& Element, int Profondeur, int& Elements);
    void LireElement(TInfosGenre& G, QDomElement& Element, std::uint32_t Numero);
    void EcrireConteneur(TInfosGenre& G, QDomElement& Parent, std::uint32_t Numero);

    std::uint8_t mode_ = 0;
    int slot_ = 0;
    std::vector<TInfosGenre> genres_;
    std::vector<std::unique_ptr<TLienRessource>> liens_;
    TCorrespondanceBaseXML* autre_ = nullptr;
    TDynErreurAbs erreurs_;
    TExceptionInfoBase echec_;
    QString prefixe_;
};

// Attribute exchanges: writing sets the attribute when the value differs from the default or Garder is
// set; reading takes the attribute when present (a malformed value is refused with the element's line)
// and otherwise gives the default unless Garder. True when the attribute was written or read.
bool EchangerCardinal(bool Ecrire, const QString& Nom, QDomElement& E, bool Garder, std::uint32_t Defaut,
                      std::uint32_t& Valeur);
bool EchangerEntier(bool Ecrire, const QString& Nom, QDomElement& E, bool Garder, std::int32_t Defaut,
                    std::int32_t& Valeur);
bool EchangerBooleen(bool Ecrire, const QString& Nom, QDomElement& E, bool Garder, bool Defaut, bool& Valeur);
bool EchangerChaine(bool Ecrire, const QString& Nom, QDomElement& E, bool Garder, const QString& Defaut,
                    QString& Valeur);
bool EchangerDomaine(bool Ecrire, const QString& Nom, QDomElement& E, bool Garder, const TDomaine& Defaut,
                     TDomaine& Valeur);
// A decimal number of 32 bits at most, else refused with the element's line.
std::uint32_t CardinalDAttribut(const QDomElement& E, const QString& Nom);
// Weeks 1 to 52.
inline TDomaine AnneeEntiereDescription() {
    return MasqueDomaine;
}
bool MemesSemainesDescription(const TDomaine& A, const TDomaine& B);
