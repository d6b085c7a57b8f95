// The class table CLASSE of one base: its record, its current and older file layouts, its indexes,
// its load-time verifiers, its default record, its searches, field readers, texts and record dump.
// Changes go through the class orders; this module writes records only to repair them on loading.
#pragma once
#include "database/VerificateurReference.h"
#include "model/ecole/WinProfesseur.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The memory form: references are record numbers of the same base; EstExtraite lives only in memory.
struct TArticleClasse {
    std::uint32_t Ident;
    TypeChaineCourte16 Nom; // empty only for the default class
    TypeChaineCourte40 Infos;
    std::uint32_t Effectif; // 0: not entered
    bool TravailEnDemiJournee;
    std::uint32_t MaxHeuresParJour;        // places; 0: no limit
    std::uint32_t MaxHeuresMatin;          // places; 0: no limit
    std::uint32_t MaxHeuresApresMidi;      // places; 0: no limit
    std::uint32_t MaxMatinsTravailles;     // 8: no limit
    std::uint32_t MaxApresMidisTravailles; // 8: no limit
    std::uint32_t Calendrier;              // CALENDRIER, 0 = none
    std::uint32_t Niveau;                  // NIVEAU, 0 = none
    std::uint32_t ProfPrincipal;           // PROFESSEUR (the default teacher for none)
    std::uint32_t ProfPrincipal2;          // PROFESSEUR
    std::uint32_t DivisionGEP;             // DIVISIONGEP, 0 = none
    TypeChaineCourte16 NomDivisionGEP;
    bool EstExtraite;
    std::uint32_t Etablissement; // ETABLISSEMENT
    std::uint32_t JoursEcourtesMatin;
    std::uint32_t HeuresEcourteesMatin;
    std::uint32_t JoursEcourtesApresMidi;
    std::uint32_t HeuresEcourteesApresMidi;
    std::uint8_t JoursConcernesDemiPension; // bit d = day d of the week grid
};

inline constexpr std::uint32_t TailleArticleFichierClasse = 220;

// The deletion of a class runs the rules its dependant tables register for "CLASSE"
// (database/RegistreDependants.h) in this order; the tables not built yet take the free ranks: subject
// constraints (10), availabilities (20), family relations (30), then those below, relaxations (60),
// subject weights (70), class-MEF relations (80), councils (110), meetings and their sessions (130),
// violations (140), resource modifications, publications, room-group priorities, absences (150),
// placement preferences (160).
inline constexpr int RangClassePartitions = 40;
inline constexpr int RangClassePartiesDeClasse = 50;
inline constexpr int RangClasseGroupes = 90;
inline constexpr int RangClasseEleves = 100;
inline constexpr int RangClasseCours = 120;

std::shared_ptr<const TDescriptionTable> DescriptionClasse();

class TNetClasse : public TNetTableEntite<TArticleClasse> {
public:
    explicit TNetClasse(INetBaseTables& base, int slot = -1);
    ~TNetClasse() override;

    static std::unique_ptr<TNetClasse> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // The default class (empty name) when there is none.
    void CreerArticlesParDefaut() override;

    // Zero-filled, then the defaults of a new record.
    void InitialiserArticleClasse(TArticleClasse& article);

    // ---- Searches (the found class becomes current) ----
    bool ChercherClasseParNom(const TypeChaineCourte16& nom); // case ignored
    bool ChercherClasseSansNom();
    bool ChercherClasseParIdent(std::uint32_t ident);
    bool ChercherClasseParDivisionGEP(std::uint32_t divisionGEP);

    // ---- Readers (position preserved or untouched; 0, "" or false for a missing class) ----
    bool ClasseExiste(std::uint32_t numero) const;
    std::uint32_t NombreDeClasses() const { return Nombre(); }
    static std::uint32_t TailleArticlesClasse(std::uint32_t n) { return n * sizeof(TArticleClasse); }
    std::uint32_t NumeroDeClasseParDefaut();
    std::uint32_t NumeroDeClasseParIdent(std::uint32_t ident) const;
    std::uint32_t IdentDeClasse(std::uint32_t numero) const;
    QString NomDeClasse(std::uint32_t numero) const;
    std::uint32_t NiveauDeClasse(std::uint32_t numero) const;
    std::uint32_t EtablissementDeClasse(std::uint32_t numero) const;
    // The class has a GEP division (not the default none) whose establishment is not `etablissement`.
    bool DivisionGEPDAutreEtablissement(std::uint32_t classe, std::uint32_t etablissement) const;
    std::uint32_t ClasseDeDivisionGEP(std::uint32_t divisionGEP);
    bool ExisteClasseDeNomDivisionGEP(const TypeChaineCourte16& nom);
    bool ClasseAUnNiveau(std::uint32_t numero) const;
    bool EstProfPrincipalDeClasse(std::uint32_t classe, std::uint32_t professeur) const;
    // 0 for the default class or a base without calendar, else the first calendar in creation order.
    std::uint32_t CalendrierParDefautClasseCourante();
    // The first calendar in creation order other than `calendrier`; 0 when none.
    std::uint32_t AutreCalendrier(std::uint32_t calendrier);

    // ---- Texts of the current record, and of a class by number ----
    QString NomClasseCourante() { return Courant().Nom.VersChaine(); }
    bool NomClasseCouranteVide() { return Courant().Nom.Longueur == 0; }
    QString InfosClasseCourante() { return Courant().Infos.VersChaine(); }
    QString InfosDeClasse(std::uint32_t numero) const;
    QString TexteEffectifClasseCourante();
    QString TexteEffectifDeClasse(std::uint32_t numero) const;
    QString TexteMaxHeuresClasseCourante();
    QString TexteMaxHeuresDeClasse(std::uint32_t numero);
    QString TexteMaxDemiJourneesClasseCourante();
    QString TexteJoursEcourtesClasseCourante();
    QString TexteJoursEcourtesDeClasse(std::uint32_t numero);
    QString NomDivisionGEPClasseCourante() { return Courant().NomDivisionGEP.VersChaine(); }
    QString NomsDeClasses(const std::vector<std::uint32_t>& liste, const QString& separateur) const;
    // The label of the calendar, of the level, of the establishment ("" for a missing class).
    QString NomCalendrierClasseCourante();
    QString NomCalendrierDeClasse(std::uint32_t numero) const;
    QString LibelleNiveauClasseCourante();
    QString LibelleNiveauDeClasse(std::uint32_t numero) const;
    QString NomEtablissementClasseCourante();
    // The main teacher's label in that name format (its civility whenever not empty); with
    // `avecAbreviation`, its abbreviation instead when the trimmed abbreviation is not empty.
    QString LibelleProfPrincipalClasseCourante(std::uint8_t format, bool avecAbreviation);
    QString LibelleProfPrincipalDeClasse(std::uint32_t numero, std::uint8_t format,
                                         bool avecAbreviation) const;
    QString LibelleProfPrincipal2ClasseCourante(std::uint8_t format, bool avecAbreviation);
    QString LibelleProfPrincipal2DeClasse(std::uint32_t numero, std::uint8_t format,
                                          bool avecAbreviation) const;
    // The first teacher's label, then the separator and the second's when the second's is not empty.
    QString LibelleProfsPrincipauxClasseCourante(const QString& separateur, std::uint8_t format,
                                                 bool avecAbreviation);
    // How many of the two main teachers have a non-empty label in format 5 (0, 1 or 2).
    std::uint32_t NombreDeProfsPrincipauxClasseCourante();
    std::uint32_t NombreDeProfsPrincipauxDeClasse(std::uint32_t numero) const;

    // ---- Dump (fields 0 to 18 as a bit set; Mode 0 writes record numbers, others idents) ----
    QString DumpClasseCourante(TChampsDump champs, const QString& suffixe, int indentation, bool recursif,
                               int mode);
    QString DumpClasse(std::uint32_t numero, TChampsDump champs, const QString& suffixe, int indentation,
                       bool recursif, int mode);

    // ---- Verification ----
    // Only the name verifier over the table; true when it reported nothing.
    bool VerifierNomsClasses(TOptionsVerification& options);
    // Deletes the current class; "Suppression de la Classe" or "Suppression impossible pour la Classe",
    // followed by the dump {N°, Nom} taken before.
    IResultat ErreurSuppressionClasseCourante();

    // The other tables of the same base (nullptr when absent).
    TNetProfesseur* Professeurs() const;
    TNetXi* Calendriers() const;

protected:
    void AvantModificationArticle(EGenreModification genre, std::uint32_t numero, void* tampon) override;

private:
    TInscriptionSlot<TNetClasse> inscription_;
};

extern THandlesTable<TNetClasse> HandlesClasse;
// The table of the current base slot (NumeroBaseCourante); nullptr when that slot has none.
TNetClasse* ClassesBaseCourante();

// The resource class of kind Classe.
class TClasse {
public:
    TClasse() = delete;
    static constexpr int GenreRessource = 2;
    static constexpr int GenreRessourceEtendu = 2;
    static bool Existe(const TNetClasse& table, std::uint32_t numero);
    static bool EstSansNom(const TNetClasse& table, std::uint32_t numero);
    // 1 for a class that exists (a class counts once), else 0.
    static std::uint32_t NombreDOccurences(const TNetClasse& table, std::uint32_t numero);
    // Zero-filled when absent.
    static bool LireArticle(const TNetClasse& table, std::uint32_t numero, TArticleClasse& article);
    static bool NomVide(const TArticleClasse& article) { return article.Nom.Longueur == 0; }
    static QString Nom(const TNetClasse& table, std::uint32_t numero);
    static QString NomArticle(const TArticleClasse& article) { return article.Nom.VersChaine(); }
    // The GEP division's name when the class has one, else its own NomDivisionGEP.
    static QString NomGEPArticle(INetBaseTables& base, const TArticleClasse& article);
    // A class whose name is byte-identical to `nom`; the current record is untouched.
    static bool ChercherParNom(TNetClasse& table, const TypeChaineCourte16& nom, std::uint32_t& numero);
    // The class parts of the class, in the order of the parts' class index (empty without a part
    // table); defined with the class-part table.
    static void ListerParties(const TNetClasse& table, std::uint32_t classe,
                              std::vector<std::uint32_t>& liste);
};

// ---- Verifiers ----

// A reference field of the class: checked, set to its default on the first repair, the class deleted
// when the default does not mend it. The message ends with the class's dump taken after the repair.
class TVerificateurReferenceClasse : public TVerificateurReference {
public:
    TVerificateurReferenceClasse();

protected:
    TNetClasse& Classes() const { return static_cast<TNetClasse&>(*Table()); }
    virtual bool Correct(const TArticleClasse& article) = 0;
    // The fields of the dump after each text.
    virtual TChampsDump ChampsErreur() const;
    virtual TChampsDump ChampsCorrection() const;

    bool ReferenceCorrecte() override;
    QString DumpErreur() override;
    QString DumpCorrection() override;
    IResultat EcrireDefaut(std::uint32_t numero, std::uint32_t valeur) override;
    IResultat SupprimerCourant() override;
};

class TVerificateurCalendrierDeClasse : public TVerificateurReferenceClasse {
protected:
    bool Correct(const TArticleClasse& a) override;
    QString Champ() const override;
    std::uint32_t Defaut() override;
    QString TexteErreur() const override;
    QString TexteCorrection() const override;
    TChampsDump ChampsErreur() const override;
    TChampsDump ChampsCorrection() const override;
};
class TVerificateurNiveauDeClasse : public TVerificateurReferenceClasse {
protected:
    bool Correct(const TArticleClasse& a) override;
    QString Champ() const override;
    std::uint32_t Defaut() override;
    QString TexteErreur() const override;
    QString TexteCorrection() const override;
};
class TVerificateurProfPrincipalDeClasse : public TVerificateurReferenceClasse {
protected:
    bool Correct(const TArticleClasse& a) override;
    QString Champ() const override;
    std::uint32_t Defaut() override;
    QString TexteErreur() const override;
    QString TexteCorrection() const override;
};
class TVerificateurProfPrincipal2DeClasse : public TVerificateurReferenceClasse {
protected:
    bool Correct(const TArticleClasse& a) override;
    QString Champ() const override;
    std::uint32_t Defaut() override;
    QString TexteErreur() const override;
    QString TexteCorrection() const override;
};
class TVerificateurDivisionGEPDeClasse : public TVerificateurReferenceClasse {
protected:
    bool Correct(const TArticleClasse& a) override;
    QString Champ() const override;
    std::uint32_t Defaut() override;
    QString TexteErreur() const override;
    QString TexteCorrection() const override;
};
class TVerificateurEtablissementDeClasse : public TVerificateurReferenceClasse {
protected:
    bool Correct(const TArticleClasse& a) override;
    QString Champ() const override;
    std::uint32_t Defaut() override;
    QString TexteErreur() const override;
    QString TexteCorrection() const override;
};

// The name must equal its trimmed form.
class TVerificateurNomClasseSansTrim : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
