// Data objects and record tables of a base.
//
// TCustomNetDonnee is whatever a base stores in its file: a named object that writes and reads its own
// DATA section payload. TCustomNetTable adds what every table shares (a fixed-size file record, ident
// and number conversions, hooks around applied commands, state save and restore). TNetXi keeps its
// records in an Xi table, writes and reads them (u32 ident counter, u32 record count, then the file
// records), converts them between the memory and the file layouts, and creates, modifies and deletes
// them, announcing each change. TNetXiZEF, the base of every entity table, takes all of its layout
// work from a declaration (TDescriptionTable, DescriptionArticle.h); TNetTableEntite<R> is its typed
// front.
//
// Two identifiers name a record: its number (`Numero`, its slot in the Xi table, memory only, reused
// after a deletion) and its ident (`Ident`, the first u32 of the record, given once from the table's
// ident counter and never reused in the table). In memory references are numbers, in the file idents.
//
// Differences from a plain reading of the record-change rules, on purpose:
// - A record that cannot be converted is never dropped silently: reading and writing list every such
//   record (TResultatArticlesSignales, also kept as the table's last report, DernierBilan), and the
//   section's failure is raised to the caller. On writing, a record whose conversion only lost a
//   reference is written with the reference's default; only a record whose conversion raised is
//   written as an empty record, and it is listed as lost.
// - A deletion whose before-hook raises leaves the record in place (the exception propagates).
// - A section whose counts do not fit the bytes that remain (or the announced section size) is refused
//   before anything is read into the table; the table is then unchanged.
// - A newer table object does not take over the records of an older-layout reader: the entity table
//   itself reads older layouts (chosen from the version read), straight into its current memory
//   record, and keeps its ident counter.
#pragma once
#include "core/BinaryFormatter.h"
#include "core/ChaineCourte.h"
#include "core/Evenements.h"
#include "core/FormatsCommandes.h"
#include "core/Resultat.h"
#include "core/Xi.h"
#include "database/BasesOuvertes.h"
#include "database/DescriptionArticle.h"
#include "database/Publisher.h"
#include "database/Verificateurs.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TNetXi;
class TCustomNetDonnee;

// States of a base that its tables are told about (entered and left by the base).
enum TEtatBase : int {
    EtatBaseLecture = 0,              // reading the base files: record changes are silent
    EtatBaseCreation = 2,             // creating a new base
    EtatBaseVersionAnterieure = 3,    // the base's version is older than the program's
    EtatBaseFusion = 4,               // merging
    EtatBasePreparee = 7,             // prepared: tables write only their selection
    EtatBaseClone = 8,                // a clone of another base
    EtatBaseCibleEnregistrerSous = 9, // the target clone of a save under a new name
    EtatBaseRechargement = 10,        // reloading from a stream: no default records
    EtatBaseEcriture = 12,            // writing the base files
    EtatBaseChargee = 13,             // loaded
    EtatBaseEnregistrementSous = 14,  // a save under a new name is running
};

// The base as its data objects see it. The base implements it; tests implement it with a few tables.
class INetBaseTables {
public:
    virtual ~INetBaseTables() = default;
    virtual bool EstDansEtat(int etat) const = 0;
    // The publisher of record changes; nullptr: nothing is published.
    virtual TPublisherStd* PublisherTables() = 0;
    // The record table registered under that name, for references; nullptr when there is none.
    virtual TNetXi* TableXi(const QString& nom) = 0;
    // The work session: a record of the base changed.
    virtual void SignalerModification() {}
    // The base's slot (0 to 3); -1 when it has none.
    virtual int NumeroSlot() const { return -1; }
    // A record of the table is about to change: an open transaction notes the table (and its ident
    // counter, for a roll back).
    virtual void NoterTableModifiee(TNetXi&) {}
    // A record change done; the base records it as a modification command when it records commands
    // (TNetXi::ArticleSerialise captures the record).
    virtual void AjouterCommandeModification(TNetXi&, EGenreModification, std::uint32_t) {}
    // The data object registered under that name (a table or another data object), to which a
    // modification command is addressed; nullptr when there is none. By default the record table.
    virtual TCustomNetDonnee* DonneeParNom(const QString& nom);
};

// Whether record `numero` of the table registered under `table` is live (false without such a table,
// and for 0): what every reference check of a record asks.
bool ArticleVivant(INetBaseTables& base, const QString& table, std::uint32_t numero);

// ---- Data object ----

class TCustomNetDonnee : public TObjetEvent {
public:
    TCustomNetDonnee(INetBaseTables& base, QString nom);
    ~TCustomNetDonnee() override;
    TCustomNetDonnee(const TCustomNetDonnee&) = delete;
    TCustomNetDonnee& operator=(const TCustomNetDonnee&) = delete;

    const QString& Nom() const { return nom_; }
    INetBaseTables& Base() const { return base_; }
    // Index in the base's list of tables (set by the base when it registers the table).
    int PositionTable() const { return positionTable_; }
    void AffecterPositionTable(int position) { positionTable_ = position; }
    // The version of the file being read (zero until the base sets it).
    const TypeVersion& VersionLue() const { return versionLue_; }
    virtual void AffecterVersionLue(const TypeVersion& version);

    // Called once by the base after construction.
    virtual void Initialiser() {}

    // Preparation (base state 7).
    bool EstPreparee() const { return preparee_; }
    void AffecterPreparee(bool preparee);

    // The DATA section payload. Each step runs even after an earlier one failed; the failures are
    // gathered under "Erreur de sérialisation NetDonnee %s" and raised at the end as
    // EExceptionSerializationNetDonnee. Exceptions of the steps themselves propagate.
    void Ecrire(TBinaryFormatter& formatter);
    // Likewise under "Erreur de désérialisation NetDonnee %s", raised as
    // EExceptionDeserializationNetDonnee. `tailleSection`: the payload's size when the caller knows
    // it (-1: up to the end of the stream); nothing is read beyond it.
    void Lire(TBinaryFormatter& formatter, qint64 tailleSection = -1);

    // The object's verification options and switch (created on first use). As a child of another
    // verifiable, its Verifier runs VerifierDonnee.
    TCustomVerifiable& Verifiable();
    void DesactiverVerification() { Verifiable().SetVerificationActive(false); }
    // The object's own check; nil here.
    virtual IResultat VerifierDonnee(TOptionsVerification* options);

    // Events published to the object's subscribers, with the object as data.
    static int EvenementAvantChargementDonnee();
    static int EvenementAvantSauvegardeDonnee();
    static int EvenementApresChargementDonnee();
    static int EvenementApresSauvegardeDonnee();

protected:
    virtual void Preparer() {}
    virtual void Liberer() {}
    virtual IResultat FaireAvantChargementTable();
    virtual IResultat LireEntete(TBinaryFormatter& formatter) = 0;
    virtual IResultat LireDonnee(TBinaryFormatter& formatter) = 0;
    virtual IResultat FaireApresChargementTable();
    virtual IResultat FaireAvantSauvegardeTable();
    virtual IResultat EcrireEntete(TBinaryFormatter& formatter) = 0;
    virtual IResultat EcrireDonnee(TBinaryFormatter& formatter) = 0;
    virtual IResultat FaireApresSauvegardeTable();

    // Bytes that may still be read by the Lire in progress (stream and section bounds).
    qint64 OctetsLisibles(TBinaryFormatter& formatter) const;
    // The Lire in progress was given the section's size.
    bool TailleSectionConnue() const { return finSection_ >= 0; }

private:
    INetBaseTables& base_;
    std::unique_ptr<TCustomVerifiable> verifiable_;
    QString nom_;
    int positionTable_ = -1;
    TypeVersion versionLue_;
    bool preparee_ = false;
    qint64 finSection_ = -1; // stream position where the section being read ends
};

// ---- Table ----

// The file record of a table: its size, whether the record bytes are written and read, whether the
// canary "ArTi" precedes each record.
struct TFormatArticle {
    std::uint32_t TailleArticle = 0;
    bool AvecBloc = true;
    bool AvecCanari = false;
};

inline constexpr std::uint32_t CanariArticle = 0x69547241; // "ArTi" in file order

// What a table keeps across a change of its table objects or a whole-base state save.
struct TInfosTable {
    virtual ~TInfosTable() = default;
};
struct TInfoNetXi : TInfosTable {
    std::uint32_t CompteurIdent = 0;
};
using TInfosTables = std::map<QString, std::unique_ptr<TInfosTable>>;

class TCustomNetTable : public TCustomNetDonnee {
public:
    TCustomNetTable(INetBaseTables& base, QString nom, TFormatArticle format);
    ~TCustomNetTable() override;

    // The file record format records are read with (and converted from).
    const TFormatArticle& FormatArticle() const { return format_; }
    std::uint32_t TailleArticle() const { return format_.TailleArticle; }

    virtual std::uint32_t Nombre() const = 0;
    virtual void EntrerEtatBase(int /*etat*/) {}
    virtual void QuitterEtatBase(int /*etat*/) {}
    virtual void CreerArticlesParDefaut() {}
    virtual void CreerXi() = 0;
    virtual void DetruireXi() = 0;

    // File record <-> memory record. `genre`: 0 reading a file, or the kind of change of a command;
    // 1 when writing. Errors are answered (they do not raise) unless the record cannot be converted at
    // all, which raises.
    virtual IResultat ConvertirDepuisFichier(const unsigned char* fichier, unsigned char* memoire,
                                             int genre) = 0;
    virtual IResultat ConvertirVersFichier(const unsigned char* memoire, unsigned char* fichier,
                                           std::uint32_t numero, int genre) = 0;
    // Called for a record read from a file just before it is created, with the number it will take:
    // memory-only fields that depend on the number are set here rather than written back after the
    // creation (a write-back ends the bulk build of the indexes).
    virtual void PreparerArticleCharge(unsigned char* /*memoire*/, std::uint32_t /*numero*/) {}
    virtual IResultat FaireApresChargementArticle(const unsigned char* fichier, std::uint32_t numero,
                                                  unsigned char* memoire);

    virtual bool IdentDeNumero(std::uint32_t numero, std::uint32_t& ident) const = 0;
    virtual bool NumeroDIdent(std::uint32_t ident, std::uint32_t& numero) const = 0;
    // The conversions of the elements that convert (the others are skipped).
    void ListeNumerosDIdents(const std::vector<std::uint32_t>& idents,
                             std::vector<std::uint32_t>& numeros) const;
    void ListeIdentsDeNumeros(const std::vector<std::uint32_t>& numeros,
                              std::vector<std::uint32_t>& idents) const;
    // Conversions that raise: flag bit 1 lets 0 give 0; flag bit 0 refuses default records.
    virtual std::uint32_t IdentVerifie(std::uint32_t numero, int drapeaux) const = 0;
    virtual std::uint32_t NumeroVerifie(std::uint32_t ident, int drapeaux) const = 0;

    // State save: a snapshot of the records, restored (keep: the snapshot stays for another restore)
    // or dropped.
    virtual IResultat SauvegarderEtat();
    virtual IResultat RestaurerEtat(bool garder);
    virtual IResultat LibererSauvegarde();

    virtual std::unique_ptr<TInfosTable> CreerInfos() const { return nullptr; }
    virtual void SauverInfos(TInfosTable& /*infos*/) const {}
    virtual void RestaurerInfos(const TInfosTable& /*infos*/) {}
    void SauverInfosDans(TInfosTables& infos) const;
    void RestaurerInfosDepuis(const TInfosTables& infos);

    // Publications to the table's subscribers.
    virtual IResultat SignalerModificationTable();
    virtual void AvantAppliquerCommande(EGenreModification genre, std::uint32_t numero);
    virtual void ApresAppliquerCommande(EGenreModification genre, std::uint32_t numero);

    static int EvenementModificationTable();
    static int EvenementAvantCommande();
    static int EvenementApresCommande();

protected:
    // After a table is loaded: publishes, then creates the default records unless the base is being
    // reloaded from a stream.
    IResultat FaireApresChargementTable() override;
    // Replaces the format (a table reading an older layout).
    void DefinirFormatArticle(const TFormatArticle& format);
    // The file record buffer (TailleArticle bytes).
    unsigned char* TamponFichier() { return tamponFichier_.data(); }

private:
    TFormatArticle format_;
    std::vector<unsigned char> tamponFichier_;
};

// ---- Reports of a section ----

// A record a reading or a writing could not carry over faithfully.
struct TArticleSignale {
    std::int64_t Position = -1; // rank of the record in the section (0 first); -1 outside a section
    std::uint32_t Numero = 0;   // record number in memory (0: the record is not in the table)
    std::uint32_t Ident = 0;    // 0 when unknown
    bool Perdu = false;         // reading: not stored; writing: written as an empty record
    QString Detail;
};

// The head of a section's record failures, listing each record.
class TResultatArticlesSignales : public TErreur {
public:
    using TErreur::TErreur;
    std::vector<TArticleSignale> Articles;
    int NombrePerdus() const;
};

// The last section read or written by a table.
struct TBilanSection {
    std::uint32_t NombreAnnonce = 0; // records announced by the header
    std::uint32_t NombreTraites = 0; // records stored (reading) or written converted (writing)
    std::uint32_t NombreVides = 0;   // empty records skipped (reading) or written (writing)
    std::vector<TArticleSignale> Signales;
};

// ---- Record table ----

class TNetXi : public TCustomNetTable, public ITablePubliee {
public:
    TNetXi(INetBaseTables& base, QString nom, QString nomClasse, TFormatArticle format);
    ~TNetXi() override;

    QString NomTable() const override { return Nom(); }
    // The class name written with the DATA section ("TNetSalle").
    const QString& NomClasse() const { return nomClasse_; }

    // The Xi table (nullptr before CreerXi).
    TXi* Handle() const { return xi_.get(); }
    std::uint32_t Nombre() const override;
    void DetruireXi() override;
    void EmpilerCourant();
    void DepilerCourant();

    std::uint32_t CompteurIdent() const { return compteurIdent_; }
    // counter := counter + 1; answers it.
    std::uint32_t ProchainIdent();

    // ---- Changes (hooks, notifications, commands) ----
    // Gives the record the next ident (written into `tampon`), stores it; nil on success.
    IResultat CreerArticle(void* tampon, std::uint32_t& numero);
    IResultat ModifierArticle(std::uint32_t numero, const void* tampon);
    // A before-hook that raises leaves the record in place; the exception propagates.
    IResultat SupprimerArticle(std::uint32_t numero);
    // The same on the Xi table's current record and buffer.
    IResultat CreerArticleCourant();
    IResultat ModifierArticleCourant();
    IResultat SupprimerArticleCourant();
    // Replays a modification command (silently while the base reads its files). A modification or
    // deletion of an ident that no longer exists is ignored.
    IResultat ExecuterCommandeModification(const TCommandeFichierArticle& commande);
    // The record's ident and file layout, as a command of that kind carries them (a deletion too).
    TArticleSerialise ArticleSerialise(std::uint32_t numero, EGenreModification genre);

    // ---- Conversions ----
    bool IdentDeNumero(std::uint32_t numero, std::uint32_t& ident) const override;
    bool NumeroDIdent(std::uint32_t ident, std::uint32_t& numero) const override;
    std::uint32_t IdentVerifie(std::uint32_t numero, int drapeaux) const override;
    std::uint32_t NumeroVerifie(std::uint32_t ident, int drapeaux) const override;
    // The reading and writing conversions of references to this table; errors go to the calling table.
    std::uint32_t NumeroDIdentLu(std::uint32_t ident, bool obligatoire, TNetXi& appelant, IResultat& resultat,
                                 bool silencieux, std::uint32_t defaut) const;
    std::uint32_t IdentDeNumeroAEcrire(std::uint32_t numero, bool obligatoire, TNetXi& appelant,
                                       IResultat& resultat, bool silencieux, std::uint32_t defaut) const;
    // "Article inexistant %s (%s)": the table's name and class name.
    QString TexteArticleInexistant() const;
    // Makes the record of that ident current; false when there is none.
    bool LireParIdent(std::uint32_t ident);
    // The conversions of every element, in order; false when one does not convert (then it is left
    // out).
    bool TableauNumerosDIdents(const std::vector<std::uint32_t>& idents,
                               std::vector<std::uint32_t>& numeros) const;
    bool TableauIdentsDeNumeros(const std::vector<std::uint32_t>& numeros,
                                std::vector<std::uint32_t>& idents) const;
    std::vector<std::uint32_t> TousLesNumeros() const;
    // Conversion errors of this table, under "Erreur conversion déserialisation %s (%s)" and
    // "Erreur conversion sérialisation %s".
    void ErreurDeserialisation(IResultat& resultat, const QString& detail) const;
    void ErreurSerialisation(IResultat& resultat, const QString& detail) const;

    virtual bool EstArticleVide(const unsigned char* fichier) const;
    virtual bool EstArticleParDefaut(std::uint32_t /*numero*/) const { return false; }
    // The index in whose order records are written.
    virtual int NumIndexEcriture() const { return 1; }
    virtual bool SignalerDesynchronisationIdent() const { return false; }

    // Idents written while the table is prepared (kept in this order); empty otherwise.
    std::vector<std::uint32_t>& Selection() { return selection_; }

    // Reads one file record into the table as the section reader does (silently, then
    // FaireApresChargementArticle); for readers of other file layouts. Record-level problems go
    // into `resultat` and `bilan`.
    void ChargerArticleFichier(const unsigned char* fichier, std::int64_t position, IResultat& resultat,
                               TBilanSection& bilan);

    const TBilanSection& DernierBilan() const { return bilan_; }

    // ---- Verification ----
    // Forgets the verification cache and the verifiers (tables register theirs after this step).
    void Initialiser() override;
    // Appends the verifier (owned) and gives it this table.
    void AjouterVerification(std::unique_ptr<TVerificationArticle> verificateur);
    const std::vector<TVerificationArticle*>& Verificateurs() const { return verificateurs_; }
    // Runs the table's check with that verifier alone.
    IResultat VerifierAvec(TOptionsVerification* options, TVerificationArticle& verificateur);
    // Runs the verifiers over the records (numbers cached between verifications of kind 1).
    IResultat VerifierDonnee(TOptionsVerification* options) override;

    IResultat SauvegarderEtat() override;
    IResultat RestaurerEtat(bool garder) override;
    IResultat LibererSauvegarde() override;
    std::unique_ptr<TInfosTable> CreerInfos() const override;
    void SauverInfos(TInfosTable& infos) const override;
    void RestaurerInfos(const TInfosTable& infos) override;

protected:
    // Hooks around each change: kind, record number (0 before a creation), record buffer (nullptr
    // for a deletion). This level publishes "AvantCreation"... through the base's publisher and
    // tells the base's transaction; overriding tables call it.
    virtual void AvantModificationArticle(EGenreModification genre, std::uint32_t numero, void* tampon);
    virtual void ApresModificationArticle(EGenreModification genre, std::uint32_t numero);

    // Installs the Xi table (after DetruireXi); index 1 must be the ident index.
    void InstallerXi(std::unique_ptr<TXi> xi);
    // The format records are written with (the current one).
    virtual TFormatArticle FormatEcriture() const { return FormatArticle(); }
    // Around the conversions of a whole section or command (tables resolve their references once).
    virtual void DebutConversions() {}
    virtual void FinConversions() {}

    IResultat LireEntete(TBinaryFormatter& formatter) override;
    IResultat LireDonnee(TBinaryFormatter& formatter) override;
    IResultat EcrireEntete(TBinaryFormatter& formatter) override;
    IResultat EcrireDonnee(TBinaryFormatter& formatter) override;
    void Preparer() override;
    void Liberer() override;

private:
    void Publier(TEvenementArticle evenement, std::uint32_t numero, void* donnees);
    void EcrireArticle(const unsigned char* memoire, std::uint32_t numero, unsigned char* fichier,
                       std::int64_t position, IResultat& resultat);
    unsigned char* Travail();
    void ConstruireCarteIdents() const;

    QString nomClasse_;
    std::unique_ptr<TXi> xi_;
    std::unique_ptr<TXi> sauvegarde_;
    std::uint32_t compteurIdent_ = 0;
    std::vector<unsigned char> travail_;     // memory work buffer
    mutable std::vector<unsigned char> cle_; // ident search key
    // Direct map of idents to numbers, valid while the ident index keeps the stamp it was built at.
    struct TCarteIdents {
        std::uint64_t Tampon = 0;
        bool Valide = false;
        bool Essayee = false;         // built, or found too sparse, at this stamp
        std::uint32_t Recherches = 0; // searches made since the stamp changed
        std::vector<std::uint32_t> Numeros;
    };
    mutable TCarteIdents carteIdents_;
    std::vector<std::uint32_t> selection_;
    TBilanSection bilan_;
    // Between LireEntete and LireDonnee / EcrireEntete and EcrireDonnee.
    std::uint32_t compteurLu_ = 0;
    std::uint32_t nombreLu_ = 0;
    bool enteteLue_ = false;
    std::vector<std::uint32_t> numerosAEcrire_;
    bool parSelection_ = false;
    std::vector<std::unique_ptr<TVerificationArticle>> verificateursPossedes_;
    std::vector<TVerificationArticle*> verificateurs_;
    std::optional<std::vector<std::uint32_t>> cacheVerification_;
};

inline TCustomNetDonnee* INetBaseTables::DonneeParNom(const QString& nom) {
    return TableXi(nom);
}

// ---- Entity tables ----

// The base of every entity table: its layouts, conversions and Xi shape come from its declaration.
class TNetXiZEF : public TNetXi, private TConvertisseurReferences {
public:
    TNetXiZEF(INetBaseTables& base, std::shared_ptr<const TDescriptionTable> description);
    ~TNetXiZEF() override;

    const TDescriptionTable& Description() const { return *description_; }
    // Selects the layout records are read with (an older one for an older file).
    void AffecterVersionLue(const TypeVersion& version) override;
    // Index of that layout in the declaration (0: current).
    int FormatLu() const { return formatLu_; }

    // Creates the Xi table: memory record size, index 1 on the ident (duplicates refused), then the
    // declared indexes.
    void CreerXi() override;
    // The declared plan of the layout in use, then the layout's own rule.
    IResultat ConvertirDepuisFichier(const unsigned char* fichier, unsigned char* memoire,
                                     int genre) override;
    IResultat ConvertirVersFichier(const unsigned char* memoire, unsigned char* fichier, std::uint32_t numero,
                                   int genre) override;

    // Forgets the verifiers, then registers the declared ones.
    void Initialiser() override;
    // A routine that replaces the verifiers: (table, correction asked, message asked) -> the table is right.
    std::function<bool(TNetXiZEF& table, bool corriger, bool message)> RoutineVerificationTable;
    // Nil without an Xi table; the routine when there is one (false gives an error naming the table);
    // else the verifiers.
    IResultat VerifierDonnee(TOptionsVerification* options) override;

    // Changes one declared field of a record (the generic "modify a field" order): `taille` must be
    // the field's whole size.
    IResultat ModifierChamp(std::uint32_t numero, const QString& champ, const void* valeur,
                            std::size_t taille);

protected:
    TFormatArticle FormatEcriture() const override;
    void DebutConversions() override;
    void FinConversions() override;

private:
    std::uint32_t NumeroDeReference(int champ, std::uint32_t ident, IResultat& resultat) override;
    std::uint32_t IdentDeReference(int champ, std::uint32_t numero, IResultat& resultat) override;
    void SignalerErreurConversion(const QString& detail, IResultat& resultat) override;
    TNetXi* TableReferencee(int champ);

    std::shared_ptr<const TDescriptionTable> description_;
    int formatLu_ = 0;
    bool conversionEcriture_ = false;
    int niveauConversions_ = 0;
    std::vector<TNetXi*> tablesReferencees_; // by memory field, while conversions run
};

// Typed front of an entity table of records R.
template <class R> class TNetTableEntite : public TNetXiZEF {
    static_assert(std::is_trivially_copyable_v<R>);

public:
    TNetTableEntite(INetBaseTables& base, std::shared_ptr<const TDescriptionTable> description)
        : TNetXiZEF(base, std::move(description)) {
        if (Description().TailleMemoire != sizeof(R))
            throw std::logic_error("la description ne correspond pas à l'article de la table");
    }

    // The Xi table's current record buffer (after CreerXi).
    R& Courant() { return *static_cast<R*>(Handle()->Tampon()); }
    bool LireArticle(std::uint32_t numero, R& article) const {
        return Handle()->XiLireDans(numero, &article);
    }
    R Article(std::uint32_t numero) const {
        R r{};
        LireArticle(numero, r);
        return r;
    }
    IResultat CreerArticle(R& article, std::uint32_t& numero) {
        return TNetXi::CreerArticle(&article, numero);
    }
    IResultat ModifierArticle(std::uint32_t numero, const R& article) {
        return TNetXi::ModifierArticle(numero, &article);
    }
    using TNetXi::SupprimerArticle;
};

// ---- The table of each base slot ----

// Code that works on a base slot without holding its base reaches a table class through one cell per
// slot (nullptr: the slot has no such table).
template <class T> using THandlesTable = std::array<T*, NombreMaxBases>;

// The table of that slot; nullptr for a slot out of range or without one.
template <class T> T* TableDeSlot(const THandlesTable<T>& handles, int slot) {
    return slot >= 0 && slot < NombreMaxBases ? handles[std::size_t(slot)] : nullptr;
}

// A table's member that puts the table in its slot's cell for the table's lifetime (nothing for a slot
// out of range, -1 included). A newer table of the slot takes the cell over, so the older one clears
// the cell only if it still holds it.
template <class T> class TInscriptionSlot {
public:
    TInscriptionSlot(THandlesTable<T>& handles, T* table, int slot)
        : handles_(handles), table_(table), slot_(slot) {
        if (slot_ >= 0 && slot_ < NombreMaxBases) handles_[std::size_t(slot_)] = table_;
    }
    ~TInscriptionSlot() {
        if (slot_ >= 0 && slot_ < NombreMaxBases && handles_[std::size_t(slot_)] == table_)
            handles_[std::size_t(slot_)] = nullptr;
    }
    TInscriptionSlot(const TInscriptionSlot&) = delete;
    TInscriptionSlot& operator=(const TInscriptionSlot&) = delete;

    int Slot() const { return slot_; }

private:
    THandlesTable<T>& handles_;
    T* table_;
    int slot_;
};

// A new table made ready as the base makes its own: the layout of the version read chosen, then
// Initialiser (verifiers), then CreerXi (record store).
template <class T> std::unique_ptr<T> PreparerTable(std::unique_ptr<T> table, const TypeVersion& version) {
    table->AffecterVersionLue(version);
    table->Initialiser();
    table->CreerXi();
    return table;
}

// The dump of record Numero of a table, its current record kept: DumpCourant() once that record is
// read, otherwise "<Entite> N°<Numero> inconnu" after Indentation spaces, followed by a blank and Suffixe
// when one is given.
QString DumpArticleDeNumero(TXi& Table, std::uint32_t Numero, const QString& Entite, const QString& Suffixe,
                            int Indentation, const std::function<QString()>& DumpCourant);

// The dump of a relation record laid out as Ident and two references (three 32-bit numbers): field
// bits 1 "N°%d;", 2 "Ident = %d;", 4 "<Nom1> = %d;", 8 "<Nom2> = %d;" (record numbers), then the suffix.
QString DumpRelationDeuxReferences(TXi& Table, const QString& Entite, std::uint32_t Numero, const char* Nom1,
                                   const char* Nom2, std::uint32_t Champs, const QString& Suffixe,
                                   int Indentation);
