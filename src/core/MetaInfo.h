// Serialisable objects and the registry that finds their class again from the name written in a
// stream.
//
// Each serialisable class registers once, at start-up, under its upper-case class name (and its short
// aliases) with a function that creates an empty instance. Names are matched without regard to case.
// A reader never creates "whatever the file names": it passes a TContexteLecture listing the names
// that may appear at that place of the stream, and anything else is refused like an unknown name.
#pragma once
#include "core/Exception.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <typeindex>

class TCustomFormatter;
struct TMetaInfo;

// An object that writes itself to a formatter and reads itself back.
class TObjetSerialisable {
public:
    virtual ~TObjetSerialisable();
    virtual void Ecrire(TCustomFormatter& formatter) const = 0;
    virtual void Lire(TCustomFormatter& formatter) = 0;

    // The registry entry of this object's class, or nullptr when the class was never registered.
    const TMetaInfo* GetMetaInfo() const;
};

using TCreateurObjet = std::function<std::unique_ptr<TObjetSerialisable>()>;

// One registered class. Entries are never removed: pointers to them stay valid for the whole run.
struct TMetaInfo {
    QString Nom;          // upper-case class name as written in streams
    QStringList Alias;    // upper-case short names that designate the same class ("MA", "MP")
    TCreateurObjet Creer; // empty: the name is known but creates nothing
    std::type_index Type = typeid(void);
};

// Raised for a name that no entry, or more than one entry, answers, or that the reading context
// does not accept.
class EMetaInfo : public ExceptionZef {
public:
    explicit EMetaInfo(const QString& nom);
    const QString& Nom() const { return Nom_; }

private:
    QString Nom_;
};

// The names (class names, aliases, "NIL" for a null object) accepted at one place of a stream.
class TContexteLecture {
public:
    TContexteLecture(std::initializer_list<QString> noms);
    explicit TContexteLecture(const QStringList& noms);
    bool Autorise(const QString& nom) const;
    const QStringList& Noms() const { return Noms_; }

private:
    QStringList Noms_; // upper case
};

class TSingletonMetaInfo {
public:
    // The process-wide registry.
    static TSingletonMetaInfo& Instance();

    TSingletonMetaInfo();
    ~TSingletonMetaInfo();
    TSingletonMetaInfo(const TSingletonMetaInfo&) = delete;
    TSingletonMetaInfo& operator=(const TSingletonMetaInfo&) = delete;

    // Registers the class `type` under nom and its aliases (upper-cased). A class already registered
    // is answered unchanged. Another class under a name already taken makes that name ambiguous:
    // reading it then fails. Empty names and "NIL" are refused (std::invalid_argument).
    const TMetaInfo& DeclarerClasse(const QString& nom, std::type_index type, TCreateurObjet creer,
                                    const QStringList& alias = {});

    // The entry answering nom when exactly one entry does; nullptr when none or several do.
    const TMetaInfo* MetaInfoDeNom(const QString& nom) const;
    const TMetaInfo* MetaInfoDeType(std::type_index type) const;

    // Creates an empty instance of the class named nom, as read from a stream. "NIL" gives nullptr
    // when the context accepts it; so does an entry without a creator. A name the context does not
    // list, an unknown name or an ambiguous one raises EMetaInfo.
    std::unique_ptr<TObjetSerialisable> CreerObjet(const QString& nom,
                                                   const TContexteLecture& contexte) const;

    // An object in a stream: its registered upper-case class name ("NIL" for nullptr), then what its
    // Ecrire writes. Writing an object whose class is not registered raises std::logic_error.
    void EcrireObjet(TCustomFormatter& formatter, const TObjetSerialisable* objet) const;
    // Reads the name, creates the instance as CreerObjet does, then reads its content into it.
    std::unique_ptr<TObjetSerialisable> LireObjet(TCustomFormatter& formatter,
                                                  const TContexteLecture& contexte) const;

private:
    struct Donnees;
    std::unique_ptr<Donnees> d;
};

// One-line registration in the process-wide registry: DeclarerClasse<TMaClasse>("TMACLASSE", {"MC"}).
template <class T> const TMetaInfo& DeclarerClasse(const QString& nom, const QStringList& alias = {}) {
    return TSingletonMetaInfo::Instance().DeclarerClasse(
        nom, typeid(T), [] { return std::unique_ptr<TObjetSerialisable>(new T); }, alias);
}
