// The subject-couple rules of the classes (table CONTRAINTEMATIERECLASSE): for a class, two subjects not
// in the same half-day, not in the same day, not on two consecutive days, not one right after the other,
// or at most so many hours per half-day or per day.
//
// Invariants kept by the orders (and restored by the load verifiers):
// - class 0 holds the default rules from which classes are initialised, and every class rule has the
//   class-0 MemeJournee rule of its couple;
// - every rule on (M1, M2) other than a succession exists in both orders, with the same MaxHeures
//   (a succession is directional: M1 then M2);
// - one record per (class, M1, M2, kind) (index 2).
// Deleting a class or a subject deletes its rules.
//
// Orders answer results by code of module 18: 3 record not found, 4 change failed, 5 creation failed,
// 7 the default class cannot be given rules, 9 deletion failed, 11 a reference names no record,
// 29 subject not found, 39 the rule exists already, 56 class not found.
#pragma once
#include "core/Resultat.h"
#include "core/TableauxTypes.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The kinds of rule (one byte).
enum TypeIncompatibiliteMatiereClasse : std::uint8_t {
    IncompatibiliteMemeDemiJournee = 0,
    IncompatibiliteMemeJournee = 1,
    IncompatibiliteDeuxJours = 2,
    IncompatibiliteSuccessionInterdite = 3,
    IncompatibiliteMaxHDemiJournee = 4,
    IncompatibiliteMaxHJournee = 5,
    IncompatibiliteRien = 6,
};
inline constexpr int NombreIncompatibilitesMatiereClasse = 7;

struct TArticleContrainteMatiereClasse {
    std::uint32_t Ident;
    std::uint32_t Classe;   // CLASSE, 0 for the default rules
    std::uint32_t Matiere1; // MATIERE
    std::uint32_t Matiere2; // MATIERE
    TypeIncompatibiliteMatiereClasse Incompatibilite;
    std::uint32_t MaxHeures; // places; kinds 4 and 5 only, 0 when none
};

inline constexpr std::uint32_t TailleArticleFichierContrainteMatiereClasse = 21;
inline constexpr std::uint32_t TailleArticleFichierContrainteMatiereClasseAvant1500 = 24;

constexpr std::int32_t ModuleContrainteMatiereClasse = 18;
constexpr std::int32_t CodeClasseContrainteNonModifiable = 7;

std::shared_ptr<const TDescriptionTable> DescriptionContrainteMatiereClasse();

// Indexes: 1 Ident; 2 (Classe, Matiere1, Matiere2, Incompatibilite) unique; 3 (Matiere1, Matiere2,
// Classe); 4 (Classe, Matiere2, Incompatibilite).
class TNetContrainteMatiereClasse : public TNetTableEntite<TArticleContrainteMatiereClasse> {
public:
    explicit TNetContrainteMatiereClasse(INetBaseTables& base, int slot = -1);
    ~TNetContrainteMatiereClasse() override;
    static std::unique_ptr<TNetContrainteMatiereClasse> CreerTable(INetBaseTables& base,
                                                                   const TypeVersion& version, int slot);

    // All zero, kind Rien.
    static void InitialiserArticle(TArticleContrainteMatiereClasse& a);

    // The record of (Classe, M1, M2, kind), 0 when none. Cursor preserved.
    std::uint32_t NumeroContrainte(std::uint32_t Classe, std::uint32_t M1, std::uint32_t M2,
                                   TypeIncompatibiliteMatiereClasse Genre) const;
    // The same; the record found becomes current.
    bool ContrainteExiste(std::uint32_t Classe, std::uint32_t M1, std::uint32_t M2,
                          TypeIncompatibiliteMatiereClasse Genre);
    // A record of any kind for (Classe, M1, M2).
    bool CoupleExiste(std::uint32_t Classe, std::uint32_t M1, std::uint32_t M2) const;
    // The current record's symmetric record (M1 and M2 swapped, same kind); only for M1 != M2 and a kind
    // other than a succession. The record found becomes current.
    bool SymetriqueExiste();
    // The symmetric record of record Numero, 0 when none or not applicable. Cursor preserved.
    std::uint32_t NumeroSymetrique(std::uint32_t Numero) const;

    // The class's records in index 2 order (class 0: the default rules).
    std::vector<std::uint32_t> ContraintesClasse(std::uint32_t Classe) const;
    // The records of the couple (index 3 order), for every class.
    std::vector<std::uint32_t> ContraintesCouple(std::uint32_t M1, std::uint32_t M2) const;
    // The records whose Matiere1 or Matiere2 is the subject, in record order.
    std::vector<std::uint32_t> ContraintesMatiere(std::uint32_t Matiere) const;
    // The class's records with Matiere2 and that kind (index 4 order).
    std::vector<std::uint32_t> ContraintesClasseMatiere2(std::uint32_t Classe, std::uint32_t Matiere2,
                                                         TypeIncompatibiliteMatiereClasse Genre) const;
    // Empty the array, fill it with those records, answer their count.
    int ListeContraintesClasse(TArrayOfNumero& Liste, std::uint32_t Classe) const;
    int ListeContraintesMatiere(TArrayOfNumero& Liste, std::uint32_t Matiere) const;
    // How many classes of the list have the rule; a succession needs both orders.
    int NombreClassesAvecContrainte(const std::vector<std::uint32_t>& Classes, std::uint32_t M1,
                                    std::uint32_t M2, TypeIncompatibiliteMatiereClasse Genre) const;

    // The trace: "ContrainteMatiereClasse" right-aligned on Retrait, then for each field of Champs (bit
    // i: 0 "N°%d;", 1 "Ident = %d;", 2 "Classe = %d;", 3 "Matiere1 = %d;", 4 "Matiere2 = %d;",
    // 5 "Incompatibilite = '%s';", 6 "MaxHeures = %s;"), then the suffix.
    QString TracerContrainteMatiereClasse(std::uint32_t Numero, std::uint8_t Champs, const QString& Suffixe,
                                          int Retrait, bool EnIdents) const;

private:
    TInscriptionSlot<TNetContrainteMatiereClasse> inscription_;
};

// Whether a rule of kind B gives way to a new rule of kind A.
bool CompatibiliteGenres(TypeIncompatibiliteMatiereClasse A, TypeIncompatibiliteMatiereClasse B);
// The kind's text (translation dictionary).
QString LibelleIncompatibilite(TypeIncompatibiliteMatiereClasse Genre);
// A duration of places as the base shows it, "-" for 0.
QString LibelleMaxHeures(std::uint32_t MaxHeures);

// Load verifiers, in this order: the class, Matiere1, Matiere2, the symmetric record (delete the
// record), then the class-0 MemeJournee rule of a class rule (created when missing).
class TVerificateurClasseDeContrainteMatiereClasse : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    virtual QString Echec(TNetContrainteMatiereClasse& t);
};
class TVerificateurMatiere1DeContrainteMatiereClasse : public TVerificateurClasseDeContrainteMatiereClasse {
protected:
    QString Echec(TNetContrainteMatiereClasse& t) override;
};
class TVerificateurMatiere2DeContrainteMatiereClasse : public TVerificateurClasseDeContrainteMatiereClasse {
protected:
    QString Echec(TNetContrainteMatiereClasse& t) override;
};
class TVerificateurSymetriqueDeContrainteMatiereClasse : public TVerificateurClasseDeContrainteMatiereClasse {
protected:
    QString Echec(TNetContrainteMatiereClasse& t) override;
};
class TVerificateurContrainteMatiereClasseDeClasseNulleMemeJourneeExiste : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// ---- Orders ----

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresContrainteMatiereClasse();
// Checks 56, 29, 29, 7, then 11 and 39 (the existing rule); creates the record from the model.
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerContrainteMatiereClasseSurModele(TNetContrainteMatiereClasse& table,
                                           const TArticleContrainteMatiereClasse& modele, std::uint8_t mode);

// Creates the rule (Classe, M1, M2, kind): with SaufSuccession nothing when the couple has a succession;
// with Remplacer the rules of the couple that give way to it are deleted first; then the rule, its
// symmetric rule and the class-0 MemeJournee rule of the couple, each when missing.
class TOrdreCreerContrainteMatiereClasse : public TOrdreDBReseauCreation {
public:
    TOrdreCreerContrainteMatiereClasse(TNetContrainteMatiereClasse& table, std::uint32_t Classe,
                                       std::uint32_t M1, std::uint32_t M2,
                                       TypeIncompatibiliteMatiereClasse Genre, std::uint32_t MaxHeures,
                                       bool Remplacer, bool SaufSuccession, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleContrainteMatiereClasse; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetContrainteMatiereClasse& table_;
    std::uint32_t classe_, m1_, m2_;
    TypeIncompatibiliteMatiereClasse genre_;
    std::uint32_t maxHeures_;
    bool remplacer_, saufSuccession_;
};

// On the table's current record: 3 when missing; with AvecSymetrique the symmetric record goes first.
class TOrdreSupprimerContrainteMatiereClasse : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerContrainteMatiereClasse(TNetContrainteMatiereClasse& table, bool AvecSymetrique,
                                           std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleContrainteMatiereClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetContrainteMatiereClasse& table_;
    bool avecSymetrique_;
};

class TOrdreSupprimerTableauDeContraintesMatiereClasse : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDeContraintesMatiereClasse(TNetContrainteMatiereClasse& table,
                                                     TArrayOfNumero* articles, bool AvecSymetrique,
                                                     std::uint8_t mode);
};

// On the table's current record: 3 when missing; the symmetric record's MaxHeures first, then the
// record's (4 when a write fails).
class TOrdreModifierMaxHeuresContrainteMatiereClasse : public TOrdreDBReseauUnitaire {
public:
    TOrdreModifierMaxHeuresContrainteMatiereClasse(TNetContrainteMatiereClasse& table,
                                                   std::uint32_t MaxHeures, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleContrainteMatiereClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetContrainteMatiereClasse& table_;
    std::uint32_t maxHeures_;
};

// (M1, M2, kind) for class 0, then for every class other than the default one with Remplacer and
// SaufSuccession; a subject with a default daily maximum gives MaxHJournee with it for (S, S). Nothing
// when both subjects are the blank subject.
class TOrdreInitialiserContrainteMatiere : public TOrdreDBReseauModal {
public:
    TOrdreInitialiserContrainteMatiere(TNetContrainteMatiereClasse& table, std::uint32_t M1, std::uint32_t M2,
                                       TypeIncompatibiliteMatiereClasse Genre, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleContrainteMatiereClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetContrainteMatiereClasse& table_;
    std::uint32_t m1_, m2_;
    TypeIncompatibiliteMatiereClasse genre_;
};

// Copies every default rule (class 0) to the class (Remplacer and SaufSuccession): 11, 56, 7 first.
class TOrdreInitialiserContraintesMatieresDeLaClasse : public TOrdreDBReseauModal {
public:
    TOrdreInitialiserContraintesMatieresDeLaClasse(TNetContrainteMatiereClasse& table, std::uint32_t Classe,
                                                   std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleContrainteMatiereClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetContrainteMatiereClasse& table_;
    std::uint32_t classe_;
};

// Every record deleted; with Reinitialiser each subject S then gets (S, S, MemeJournee).
class TOrdreSupprimerToutesLesContraintesMatiereClasse : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerToutesLesContraintesMatiereClasse(TNetContrainteMatiereClasse& table, bool Reinitialiser,
                                                     std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleContrainteMatiereClasse; }

protected:
    IResultat Traiter() override;

private:
    TNetContrainteMatiereClasse& table_;
    bool reinitialiser_;
};

// Every record deleted, then each subject S gets (S, S, MemeJournee).
class TOrdreReinitialiserContraintesMatiereClasse : public TOrdreSupprimerToutesLesContraintesMatiereClasse {
public:
    TOrdreReinitialiserContraintesMatiereClasse(TNetContrainteMatiereClasse& table, std::uint8_t mode)
        : TOrdreSupprimerToutesLesContraintesMatiereClasse(table, true, mode) {}
};

// Convenience: run the order, answer whether it succeeded; the creating ones leave the new record
// current.
bool CreerContrainteMatiereClasse(TNetContrainteMatiereClasse& table, std::uint32_t Classe, std::uint32_t M1,
                                  std::uint32_t M2, TypeIncompatibiliteMatiereClasse Genre,
                                  std::uint32_t MaxHeures, bool Remplacer, bool SaufSuccession,
                                  IResultat& Resultat);
bool SupprimerContrainteMatiereClasse(TNetContrainteMatiereClasse& table, std::uint32_t Numero,
                                      bool AvecSymetrique, IResultat& Resultat);
bool ModifierMaxHeuresContrainteMatiereClasse(TNetContrainteMatiereClasse& table, std::uint32_t Numero,
                                              std::uint32_t MaxHeures, IResultat& Resultat);
bool InitialiserContraintesMatieresDeLaClasse(TNetContrainteMatiereClasse& table, std::uint32_t Classe,
                                              IResultat& Resultat);
// Every rule of the couple, for all classes.
bool SupprimerContraintesCouple(TNetContrainteMatiereClasse& table, std::uint32_t M1, std::uint32_t M2,
                                IResultat& Resultat);

extern THandlesTable<TNetContrainteMatiereClasse> HandlesContrainteMatiereClasse;
TNetContrainteMatiereClasse* TableContrainteMatiereClasse(INetBaseTables& base);
TNetContrainteMatiereClasse* ContraintesMatiereClasseBaseCourante();

// The table's creation, its merge rule, the deletion of the rules of a deleted class or subject.
// Idempotent.
void EnregistrerTableContrainteMatiereClasse();
