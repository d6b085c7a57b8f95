// Named parameter objects of a base, the data object that stands for them among the base's data
// objects, and the record that puts them back when a transaction is rolled back.
//
// A parameter object is a small group of typed values that belongs to the base rather than to a
// record. The base keeps its parameter objects in one dictionary. A data object named "PARAMBASE"
// (TNetParametresBase) lets the parameter commands ("MP") addressed to "PARAMBASE" reach the object
// they name. The single-user base registers no parameter object and has no "PARAMBASE" data object.
#pragma once
#include "core/FormatsCommandes.h"
#include "database/TableNet.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TBinaryFormatter;

// "Nom de paramètres de base incorrect (décalage ?)"
extern const char* const MessageNomParametresBaseIncorrect;

// A named group of typed values held by a base.
class TParametresBase {
public:
    explicit TParametresBase(QString Nom);
    virtual ~TParametresBase();
    TParametresBase(const TParametresBase&) = delete;
    TParametresBase& operator=(const TParametresBase&) = delete;

    const QString& Nom() const { return nom_; }

    // The name (compared ignoring case: another name means the stream is not where it should be,
    // EExceptionLectureFichier with MessageNomParametresBaseIncorrect), then the values (subclasses,
    // after calling this one).
    virtual void Lire(TBinaryFormatter& F);
    // The name, then the values (subclasses, after calling this one).
    virtual void Ecrire(TBinaryFormatter& F) const;
    // The integer and values of a parameter command addressed to this object; what they mean is the
    // object's business. Nothing here.
    virtual void ExecuterCommande(std::int32_t Valeur, const std::vector<TParametreCommande>& Valeurs);

    // Registers the parameter classes whose values parameter commands carry (idempotent).
    static void EnregistrerTypesParametres();

private:
    QString nom_;
};

// The parameter objects of a base, by name: unique names, compared case-sensitively. Owns them.
class TDictionnaireParametresBase {
public:
    TDictionnaireParametresBase();
    ~TDictionnaireParametresBase();
    TDictionnaireParametresBase(const TDictionnaireParametresBase&) = delete;
    TDictionnaireParametresBase& operator=(const TDictionnaireParametresBase&) = delete;

    // False (and the object freed) when the name is taken or P is empty.
    bool Ajouter(std::unique_ptr<TParametresBase> P);
    // nullptr when absent.
    TParametresBase* Chercher(const QString& Nom) const;
    int Nombre() const { return static_cast<int>(objets_.size()); }
    // f(TParametresBase&) for each object, in registration order.
    template <class F> void PourChaque(F f) const {
        for (const std::unique_ptr<TParametresBase>& p : objets_)
            f(*p);
    }

private:
    std::vector<std::unique_ptr<TParametresBase>> objets_;
};

// What a transaction keeps to put the parameter objects back as they were when it opened.
class TInfosRollbackParametresBase {
public:
    // "INFOSTRANSPARAMBASE"
    static const char* const Nom;

    // Snapshots each object of the dictionary as it writes itself.
    explicit TInfosRollbackParametresBase(const TDictionnaireParametresBase& D);
    ~TInfosRollbackParametresBase();

    // Each object still in the dictionary under a saved name reads its snapshot back; names no longer
    // present are skipped. A snapshot that does not read back raises (the object's read error).
    void Restaurer(TDictionnaireParametresBase& D) const;

private:
    std::vector<std::pair<QString, QByteArray>> sauvegardes_;
};

// The base parameters among the data objects of a base: an empty DATA payload; executes the parameter
// commands addressed to it on the base's dictionary.
class TNetParametresBase : public TCustomNetDonnee {
public:
    // "PARAMBASE"
    static const char* const NomDonnee;

    explicit TNetParametresBase(INetBaseTables& base);
    ~TNetParametresBase() override;

    // The base's dictionary (not owned; set and cleared by the base).
    TDictionnaireParametresBase* Dictionnaire() const { return dictionnaire_; }
    void AffecterDictionnaire(TDictionnaireParametresBase* dictionnaire) { dictionnaire_ = dictionnaire; }

    // The parameter object named by the command's group receives its integer and values. Nil in
    // every case, also when no object has that name or no dictionary is set.
    IResultat ExecuterCommandeModification(const TCommandeFichierParametreBase& commande);

protected:
    IResultat LireEntete(TBinaryFormatter& formatter) override;
    IResultat LireDonnee(TBinaryFormatter& formatter) override;
    IResultat EcrireEntete(TBinaryFormatter& formatter) override;
    IResultat EcrireDonnee(TBinaryFormatter& formatter) override;

private:
    TDictionnaireParametresBase* dictionnaire_ = nullptr;
};

// The folder of the running program, absolute, ending with '/'; computed once per run.
const QString& RepertoireExecutable();
