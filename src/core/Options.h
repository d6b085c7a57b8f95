// Typed option sets: the program's diagnostic and behaviour switches live in ordinary global
// variables (tested at no cost); an option set describes them once in a table (name, description,
// default, getter and setter) so that they can be listed, shown as text, edited, reset, and saved
// to or loaded from "<Nom>.xml" in the user's configuration folder.
#pragma once
#include "core/Proprietes.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <utility>
#include <vector>

class QObject;

// The input service that edits a non-Boolean option value (supplied by the settings window).
class IOptionSaisiesDiverses {
public:
    virtual ~IOptionSaisiesDiverses() = default;
    // Lets the user edit `valeur` under the caption `titre`; `nomsEnumeres` names the values of an
    // enumeration or the elements of a set (may be empty). True when the user validated; `valeur`
    // then holds the new value.
    virtual bool SaisirValeur(const QString& titre, TypeValeurProp& valeur, const QStringList& nomsEnumeres,
                              QObject* fiche) = 0;
};

// What is shown about an option besides its value.
struct TAutreInfo {
    QString Description;
    QString TypeNom;          // the enumeration's or set's type name, empty otherwise
    QStringList NomsEnumeres; // the names of the enumeration's values, in order
};

// One row of an option set's table: a group, or an option bound to its variable.
struct TDeclarationOption {
    QString Nom; // dotted name ("xi.debugxi")
    bool Groupe = false;
    TAutreInfo Info;
    TypeValeurProp Defaut;
    std::function<TypeValeurProp()> Lire;                 // the variable's current value
    std::function<void(const TypeValeurProp&)> Appliquer; // the stored value into the variable
};

class TOptionsWrapper {
public:
    virtual ~TOptionsWrapper();
    TOptionsWrapper(const TOptionsWrapper&) = delete;
    TOptionsWrapper& operator=(const TOptionsWrapper&) = delete;

    QString Nom;         // the option set's name, also its file's name
    TProprietes Valeurs; // current values, grouped by dotted names
    TProprietes Defauts; // default values, same shape
    std::vector<std::pair<QString, TAutreInfo>> Infos;
    IOptionSaisiesDiverses* Editeur = nullptr; // not owned

    // Mode 0: the variables' current values into Valeurs, the defaults into Defauts, the infos
    // recorded. Any other mode: each option found in Valeurs is read back into its variable.
    void DeclarerOptions(int Mode);

    void Vider();
    // Vider, then DeclarerOptions(0): the trees reflect the variables again.
    void Reinitialiser();
    // DeclarerOptions(1): the variables take the trees' values.
    void Appliquer();

    // Options are addressed by their position in the depth-first walk of Valeurs (groups excluded).
    int NombreOptions() const;
    void Propriete(int Index, QString& NomOption, TypeValeurProp& Valeur) const;
    QString NomOption(int Index) const;
    QString DescriptionOption(int Index) const;
    bool EstValeurParDefaut(int Index) const;
    // The type's name ("Integer", "STRING", ...) or the enumeration's type name.
    QString TypeTexte(int Index) const;
    // The value as shown in the options list ("TRUE", "...", "Blob", "[a, b]", ...).
    QString ValeurTexte(int Index) const;
    // A Boolean is inverted at once; any other value goes through Editeur. Answers true.
    bool Modifier(int Index, QObject* Fiche);
    bool RestaurerDefaut(int Index);

    // The user's configuration folder (or the one set by DefinirDossierOptions) + Nom + ".xml".
    QString NomFichier() const;
    // Reads the file when it exists and applies it; a file that cannot be read or applied is
    // deleted and the variables keep their values.
    void Charger();
    // Writes Valeurs under the root "Options"; a failed save leaves the previous file.
    void Enregistrer();
    void SupprimerFichier();

    // Creates an option set, loads its file into the variables, and frees it.
    template <class T> static void ChargerOptions() {
        T options;
        options.Charger();
    }

    // The folder of the option files; empty restores the user's configuration folder.
    static void DefinirDossierOptions(const QString& dossier);

    // Table rows, one per type of variable.
    static TDeclarationOption DeclarerGroupe(const QString& nom);
    static TDeclarationOption DeclarerInteger(const QString& nom, const QString& description, qint32 defaut,
                                              std::function<qint32()> lire,
                                              std::function<void(qint32)> ecrire);
    // An enumeration held in a byte; stored as an Integer.
    static TDeclarationOption DeclarerEnumere(const QString& nom, const QString& description,
                                              const QString& typeNom, const QStringList& nomsValeurs,
                                              quint8 defaut, std::function<quint8()> lire,
                                              std::function<void(quint8)> ecrire);
    static TDeclarationOption DeclarerCardinal(const QString& nom, const QString& description, quint32 defaut,
                                               std::function<quint32()> lire,
                                               std::function<void(quint32)> ecrire);
    static TDeclarationOption DeclarerInt64(const QString& nom, const QString& description, qint64 defaut,
                                            std::function<qint64()> lire, std::function<void(qint64)> ecrire);
    static TDeclarationOption DeclarerExtended(const QString& nom, const QString& description, double defaut,
                                               std::function<double()> lire,
                                               std::function<void(double)> ecrire);
    // A date and time as days since 30/12/1899.
    static TDeclarationOption DeclarerDateTime(const QString& nom, const QString& description, double defaut,
                                               std::function<double()> lire,
                                               std::function<void(double)> ecrire);
    static TDeclarationOption DeclarerChaine(const QString& nom, const QString& description,
                                             const QString& defaut, std::function<QString()> lire,
                                             std::function<void(QString)> ecrire);
    static TDeclarationOption DeclarerBooleen(const QString& nom, const QString& description, bool defaut,
                                              std::function<bool()> lire, std::function<void(bool)> ecrire);
    // A set of an enumeration held in `taille` bytes (at most 32); element i is the i-th name.
    static TDeclarationOption DeclarerEnsembleEnumere(const QString& nom, const QString& description,
                                                      const QString& typeNom, const QStringList& nomsValeurs,
                                                      const QByteArray& defaut, int taille,
                                                      std::function<QByteArray()> lire,
                                                      std::function<void(QByteArray)> ecrire);
    // A set held in `taille` bytes (at most 32).
    static TDeclarationOption DeclarerEnsemble(const QString& nom, const QString& description,
                                               const QByteArray& defaut, int taille,
                                               std::function<QByteArray()> lire,
                                               std::function<void(QByteArray)> ecrire);

protected:
    TOptionsWrapper();
    // The set's options, groups placed just before their first option.
    virtual std::vector<TDeclarationOption> TableOptions() const = 0;

private:
    const TAutreInfo* ChercherInfo(const QString& nom) const;
};

// The switches of the framework and database layers. Code reads the fields directly.
struct TOptionsLibrairies {
    bool Debug = false;
    bool AssertionsAsmInt3 = false;
    bool TraceActif = false;
    bool DebugXi = false;
    bool VerifXiModifie = false;
    bool CheckIndexes = false;
    bool IgnoreCheckCurrent = true;
    bool NetbaseAffichageTrace = false;
    bool ResultatBaseTracer = false;
    bool ResultatBaseTracerPileAppel = false;
    qint32 ResultatBaseProfondeurPileAppels = -1;
    bool ServeurHttpDesactiverFiltreFichiers = false;
};
extern TOptionsLibrairies OptionsLibrairies;

// The option set "Options librairies" over OptionsLibrairies.
class TOptionsWrapperLibrairies : public TOptionsWrapper {
public:
    TOptionsWrapperLibrairies();

protected:
    std::vector<TDeclarationOption> TableOptions() const override;
};
