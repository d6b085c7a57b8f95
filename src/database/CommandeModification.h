// Modification commands as orders.
//
// A modification command redoes one change on the data object it names: a record created, modified
// or deleted in a table ("MA"), or values given to a parameter object of the base ("MP"). Executing a
// command finds the data object of that name in a base and lets it apply the command. The byte form
// of a command is the command block's (core/FormatsCommandes.h): a command wraps the block content it
// was read from or that it will write.
//
// This program never records commands of its own; it replays the command blocks a base file holds
// (FichierBase.cpp), and builds commands only to write test fixtures. There is no undo of a command.
//
// A record command read from a file is applied by whatever table has its name when it is executed,
// not when it is read: the table checks the record bytes against its own record size and block flag
// then, so a command can be read before its table exists.
#pragma once
#include "core/FormatsCommandes.h"
#include "core/Parametres.h"
#include "core/Textes.h"
#include "database/OrdreReseau.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class INetBaseTables;
class TBinaryFormatter;
class TCustomNetDonnee;
class TNetXi;

// "%s.Traiter : FNetDonnee non trouvée" with the command's class name.
QString MessageDonneeNonTrouvee(const QString& NomClasse);

class TCommandeModification : public TOrdreReseau {
public:
    // Finds the data object a command is addressed to; nullptr when none has that name.
    using TRechercheDonnee = std::function<TCustomNetDonnee*(const QString& Nom)>;

    ~TCommandeModification() override;

    // The data object addressed: a table's upper-case name, or "PARAMBASE".
    const QString& NomDonnee() const { return Fichier().NomDonnee; }
    // "TCommandeModificationArticle", "TCommandeModificationParametreBase".
    virtual QString NomClasse() const = 0;
    // The command's block content.
    virtual const TCommandeFichier& Fichier() const = 0;

    // Where Executer (the order's road) finds the data object: the base's data objects (its
    // DonneeParNom), or any lookup. Without either, the command finds nothing.
    void AffecterBase(INetBaseTables& Base);
    void AffecterRecherche(TRechercheDonnee Recherche);

    // The treatment alone, with that lookup: no access check and no transaction around it. Replaying
    // a file restores what the file holds, also for a base opened in consultation.
    IResultat Rejouer(const TRechercheDonnee& Recherche);

    // The command's alias then its content. Only the current generation is written: the older ones
    // raise ExceptionZef("L'écriture dans un ancien format n'est pas supportée").
    void Ecrire(TBinaryFormatter& Formatter,
                EFormatCommandes Format = EFormatCommandes::FichierCommandes) const;
    QByteArray Ecrire(EFormatCommandes Format = EFormatCommandes::FichierCommandes,
                      EEncodage Encodage = EEncodage::Windows1252) const;

    // The command of a block's payload ("MA", "MP" or a full class name first). Raises
    // ECommandeIllisible on a bad payload.
    static std::unique_ptr<TCommandeModification> Lire(const QByteArray& Charge, EFormatCommandes Format,
                                                       EEncodage Encodage = EEncodage::Windows1252);
    // The command for a content read by the codec (never null for a non-null content).
    static std::unique_ptr<TCommandeModification> DepuisFichier(std::unique_ptr<TCommandeFichier> Lue);

protected:
    TCommandeModification() = default;

    // The data object named by the command executes it; "%s.Traiter : FNetDonnee non trouvée" when
    // there is none.
    IResultat Traiter() override;
    // Applies the command to the data object of its name. A data object that does not take this kind
    // of command answers nil, as data objects do by default.
    virtual IResultat ExecuterSur(TCustomNetDonnee& Donnee) = 0;

private:
    IResultat TraiterAvec(const TRechercheDonnee& Recherche);

    TRechercheDonnee recherche_;
};

// The record as a command carries it: the table's name and record size, the record's ident and its
// bytes in the file layout (references as idents).
class TArticleNetXiSerialise {
public:
    // With a record number, the record as it is now; with 0, no record (ident 0, no bytes).
    explicit TArticleNetXiSerialise(TNetXi& Table, std::uint32_t Numero = 0,
                                    EGenreModification Genre = EGenreModification::Modification);

    INetBaseTables& Base() const { return *base_; }
    const QString& NomTable() const { return nomTable_; }
    std::int32_t TailleArticle() const { return article_.TailleArticle; }
    std::uint32_t Ident() const { return article_.Ident; }
    const TArticleSerialise& Article() const { return article_; }

private:
    INetBaseTables* base_;
    QString nomTable_;
    TArticleSerialise article_;
};

// "MA": a record created, modified or deleted in a table.
class TCommandeModificationArticle final : public TCommandeModification {
public:
    // Captures the record at once: a deletion command holds the record as it was before it went.
    TCommandeModificationArticle(TNetXi& Table, std::uint32_t Numero, EGenreModification Genre);
    // A command read from a block.
    explicit TCommandeModificationArticle(std::unique_ptr<TCommandeFichierArticle> Lue);
    ~TCommandeModificationArticle() override;

    EGenreModification Genre() const { return fichier_->Genre; }
    std::uint32_t Ident() const { return fichier_->Article.Ident; }
    // The record bytes in the file layout (empty when the command carries none).
    const QByteArray& ArticleFichier() const { return fichier_->Article.Octets; }
    const TArticleSerialise& Article() const { return fichier_->Article; }

    QString NomClasse() const override;
    const TCommandeFichier& Fichier() const override { return *fichier_; }

protected:
    // A record table applies it (TNetXi::ExecuterCommandeModification).
    IResultat ExecuterSur(TCustomNetDonnee& Donnee) override;

private:
    std::unique_ptr<TCommandeFichierArticle> fichier_;
};

// "MP": an integer and values for a parameter object of the base, addressed to "PARAMBASE".
class TCommandeModificationParametreBase final : public TCommandeModification {
public:
    TCommandeModificationParametreBase(QString Groupe, std::int32_t Valeur,
                                       std::vector<TParametreCommande> Valeurs = {});
    // A command read from a block.
    explicit TCommandeModificationParametreBase(std::unique_ptr<TCommandeFichierParametreBase> Lue);
    ~TCommandeModificationParametreBase() override;

    const QString& Groupe() const { return fichier_->Groupe; }
    std::int32_t Valeur() const { return fichier_->Valeur; }
    const std::vector<TParametreCommande>& Valeurs() const { return fichier_->Parametres; }

    QString NomClasse() const override;
    const TCommandeFichier& Fichier() const override { return *fichier_; }

protected:
    // The base parameters apply it (TNetParametresBase::ExecuterCommandeModification).
    IResultat ExecuterSur(TCustomNetDonnee& Donnee) override;

private:
    std::unique_ptr<TCommandeFichierParametreBase> fichier_;
};
