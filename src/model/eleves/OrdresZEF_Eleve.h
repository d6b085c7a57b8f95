// The orders of the student table: change one field of one student or of an array of students (of one
// year kind for the per-year fields), create or rewrite a student from a model, and the treatments that
// reach beyond the student's own record: deletion, detaching a responsible, the delegate orders, the
// change of school year and the leaving of the establishment. Refusals are results by code of module 30;
// a failing sub-order is the child of the treatment's own result.
//
// The records that point to a student and live in tables this layer does not hold (subject options,
// council convocations, responsibles, meetings, letters...) are reached through hooks that those tables
// register (DependantsEleve); a hook left empty means the student has none of them.
//
// The entry points run one order on the student table of the current base slot and answer whether it
// succeeded; `Resultat`, when given, receives the order's result.
#pragma once
#include "core/ChaineCourte.h"
#include "database/ModificationChamp.h"
#include "database/OrdreReseau.h"
#include "model/eleves/WinEleve.h"

#include <functional>
#include <memory>

constexpr std::int32_t ModuleEleve = 30;

// Codes of the missing references of a model.
constexpr std::int32_t CodeMEFInexistantEleve = 28;
constexpr std::int32_t CodeClasseInexistanteEleve = 56;
constexpr std::int32_t CodeVilleInexistanteEleve = 64;
constexpr std::int32_t CodeProvenanceInexistanteEleve = 65;
constexpr std::int32_t CodeMotifSortieInexistantEleve = 66;
constexpr std::int32_t CodeStatutEleveInexistantEleve = 67;
constexpr std::int32_t CodePaysInexistantEleve = 71;
constexpr std::int32_t CodeRegimeInexistantEleve = 72;
constexpr std::int32_t CodeRegimeSortieInexistantEleve = 73;
constexpr std::int32_t CodeEleveGEPInexistantEleve = 88;

// ---- What other tables keep about a student ----

// Each hook works on the student `Eleve` of that table's base, in the order's mode (ModeVerifier: checks
// only), runs its own orders only when it finds something, and answers the failure of one of them
// (empty: success or nothing to do).
using TDependantEleve = std::function<IResultat(TNetEleve& Table, std::uint32_t Eleve, std::uint8_t Mode)>;

struct TDependantsEleve {
    // His subject options of the year kinds of Genres.
    std::function<IResultat(TNetEleve&, std::uint32_t, TGenresAnnee Genres, std::uint8_t)>
        SupprimerRelationsMatiere;
    // His subject options of year kind De moved to year kind Vers.
    std::function<IResultat(TNetEleve&, std::uint32_t, int De, int Vers, std::uint8_t)>
        ChangerGenreAnneeRelationsMatiere;
    // His council convocations as a student participant; Toutes as the delegate orders pass it.
    std::function<IResultat(TNetEleve&, std::uint32_t, bool Toutes, std::uint8_t)>
        SupprimerConvocationsConseil;
    TDependantEleve SupprimerIndisponibilitesConseil;
    TDependantEleve SupprimerRencontres;
    // Takes responsible Responsable (1 or 2) of the student's responsible link away from him: deletes
    // that responsible when the student is his only one, otherwise his meetings about this student and
    // his place in the link.
    std::function<IResultat(TNetEleve&, std::uint32_t, std::uint32_t Responsable, std::uint8_t)>
        DetacherResponsable;
    TDependantEleve SupprimerResponsablesEleve; // his responsible-link records
    TDependantEleve SupprimerRelationsFamille;
    TDependantEleve SupprimerSMS;
    TDependantEleve SupprimerModificationsRessource;
    TDependantEleve SupprimerPublications;
    TDependantEleve SupprimerCourriersEnvoyes;
};

// The hooks in force. A table registers its own hooks: the non-empty ones of `Dependants` replace
// those in force, the others stay. The deletion of a student runs them through the rules of dependants
// of "ELEVE" (database/RegistreDependants.h, EnregistrerReglesDependantsEleveSupprime); the other
// treatments call them directly. A table built later registers its deletion rule instead.
const TDependantsEleve& DependantsEleve();
void EnregistrerDependantsEleve(const TDependantsEleve& Dependants);
// Every hook emptied (tests).
void ReinitialiserDependantsEleve();

// Start-up: what other orders ask of this module, and the students' rules of dependants (below).
// Idempotent.
void EnregistrerServicesOrdresEleve();

// The students' rules of dependants (database/RegistreDependants.h): a deleted town, country, regime,
// exit regime, status, MEF, origin, exit reason, establishment or GEP student leaves no student naming
// it. The ranks put them where the deletion cascades of those tables run them, the GEP students'
// interleaved. Idempotent.
void EnregistrerReglesDependantsEleve();
// The rules run by the deletion of a student, in its order: subject options (10), delegate constraints
// (20), memberships (30), meetings (40), responsibles detached (50), responsible links (60), family
// relations (70), SMS (80), resource modifications (90), publications (100), sent letters (110), his
// GEP student (120). Part of EnregistrerReglesDependantsEleve.
void EnregistrerReglesDependantsEleveSupprime();
// Towns: the responsibles (0), the students' address then birth town (10, 11), the GEP students' (12,
// 13), the teachers (20).
constexpr int RangVilleEleves = 10;
// Countries: the students' nationality, birth country and country (0 to 2), the GEP students' (3 to
// 5), the responsibles (10), the teachers (20).
constexpr int RangPaysEleves = 0;
// The other lists: the students (0), then the GEP students (1).
constexpr int RangListeEleves = 0;
// Year kind g: the students (2g), then the GEP students (2g + 1).
constexpr int RangAnneeEleves(int g) {
    return 2 * g;
}

// ---- Field changes ----

// One field change (database/ModificationChamp.h).
struct TModificationEleve : TModificationChamp<TArticleEleve> {
    static constexpr std::int32_t Module = ModuleEleve;
};

TModificationEleve ModificationNomEleve(const QString& Valeur);
TModificationEleve ModificationPrenomEleve(const QString& Valeur);
TModificationEleve ModificationPrenom2Eleve(const QString& Valeur);
TModificationEleve ModificationPrenom3Eleve(const QString& Valeur);
TModificationEleve ModificationNumeroNationalEleve(const QString& Valeur);
TModificationEleve ModificationIdPrvEleve(std::int32_t Valeur);
TModificationEleve ModificationNumeroDansEtablissementEleve(const QString& Valeur);
TModificationEleve ModificationDateEleve(double Valeur);
TModificationEleve ModificationVilleNaissanceEleve(std::uint32_t Valeur);
TModificationEleve ModificationPaysNatEleve(std::uint32_t Valeur);
TModificationEleve ModificationPaysNaissanceEleve(std::uint32_t Valeur);
TModificationEleve ModificationSexeEleve(bool Valeur);
// Per-year fields: a year kind outside those in use writes nothing.
TModificationEleve ModificationMEFEleve(std::uint32_t Valeur, int GenreAnnee);
TModificationEleve ModificationRegimeEleve(std::uint32_t Valeur, int GenreAnnee);
TModificationEleve ModificationRegimeSortieEleve(std::uint32_t Valeur, int GenreAnnee);
TModificationEleve ModificationStatutEleveEleve(std::uint32_t Valeur, int GenreAnnee);
TModificationEleve ModificationRedoublantEleve(bool Valeur, int GenreAnnee);
TModificationEleve ModificationDateDebutScolariteEleve(double Valeur, int GenreAnnee);
TModificationEleve ModificationDateFinScolariteEleve(double Valeur, int GenreAnnee);
TModificationEleve ModificationNomClasseEleve(const QString& Valeur, int GenreAnnee);
TModificationEleve ModificationNomDivisionGEPEleve(const QString& Valeur);
TModificationEleve ModificationEleveGEPEleve(std::uint32_t Valeur);
TModificationEleve ModificationEmailEleve(const QString& Valeur);
TModificationEleve ModificationDateSortieEtablissementEleve(double Valeur);
TModificationEleve ModificationTelephoneEleve(const QString& Valeur);
TModificationEleve ModificationAvecSMSEleve(bool Valeur);
TModificationEleve ModificationAdhesionTransportEleve(bool Valeur);
// Lines 1 to 4; any other line writes nothing.
TModificationEleve ModificationAdresseEleve(const QString& Adresse, int Ligne);
TModificationEleve ModificationCodePostalEleve(const QString& Valeur);
TModificationEleve ModificationVilleEleve(std::uint32_t Valeur);
TModificationEleve ModificationProvenanceEleve(std::uint32_t Valeur);
TModificationEleve ModificationMotifSortieEleve(std::uint32_t Valeur);
TModificationEleve ModificationPaysEleve(std::uint32_t Valeur);
TModificationEleve ModificationEstDelegueEleve(bool Valeur);
TModificationEleve ModificationNumeroDefautEtablissementEleve(std::uint32_t Valeur);

// ---- Orders ----

// One field of one student: 11 (value test, or Echec on a reference order), 3, 4.
using TOrdreModifierEleve = TOrdreModificationChamp<TNetEleve, TModificationEleve>;
using TOrdreModifierTableauEleves = TOrdreTableauModificationChamp<TNetEleve, TModificationEleve>;

// The array treatments of the student orders: the unit order on each student (in mode 2, those refused
// by a check of the whole array first are left aside); failures under (30, Code, student); the array
// ends holding the students that failed.
class TOrdreTableauEleves : public TOrdreTableauUnitaire {
public:
    TOrdreTableauEleves(TArrayOfNumero* Numeros, TNetEleve& Table, TFabrique Fabrique, std::int32_t Code,
                        std::uint8_t Mode)
        : TOrdreTableauUnitaire(Numeros, Table, ModuleEleve, Code, std::move(Fabrique), Mode) {}
};

// The table has no default record: does nothing and succeeds.
class TOrdreCreerElevesParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerElevesParDefaut(TNetEleve& Table, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }

protected:
    IResultat Traiter() override { return {}; }
};

// References of the model (64, 71, 28, 72, 73, 67, 88, 65, 66), 11 (Echec), 39 (the homonym), 5.
class TOrdreCreerEleveSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerEleveSurModele(TNetEleve& Table, const TArticleEleve& Modele, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }
    bool Echec = false;

protected:
    IResultat Traiter() override;

private:
    TNetEleve& table_;
    TArticleEleve modele_;
};

// The model's references, 11, 3, then the whole record (its Ident kept): 4 (-1). A student who has left
// by the end of his current year (today when that end is unset) then gets the leaving treatment.
class TOrdreModifierEleveSurModele : public TOrdreDBReseauUnitaire {
public:
    // On the table's current record.
    TOrdreModifierEleveSurModele(TNetEleve& Table, const TArticleEleve& Modele, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }
    bool Echec = false;

protected:
    IResultat Traiter() override;

private:
    TNetEleve& table_;
    TArticleEleve modele_;
};

// Deletes the student and everything that points to him; GestionEleves is passed to the deletion of his
// memberships; Reserve has no effect. Sub-order failures: 9 with the student.
class TOrdreSupprimerEleve : public TOrdreDBReseauUnitaire {
public:
    TOrdreSupprimerEleve(TNetEleve& Table, bool GestionEleves, bool Reserve, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }

protected:
    IResultat Traiter() override;

private:
    TNetEleve& table_;
    bool gestionEleves_;
};

class TOrdreSupprimerTableauDEleves : public TOrdreTableauEleves {
public:
    TOrdreSupprimerTableauDEleves(TArrayOfNumero* Numeros, TNetEleve& Table, bool GestionEleves,
                                  std::uint8_t Mode);
};

// Every student in index 0 order (with SaufDelegues, those who are not delegates) through the array
// deletion; its result.
class TOrdreSupprimerTousLesEleves : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerTousLesEleves(TNetEleve& Table, bool GestionEleves, bool SaufDelegues, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }

protected:
    IResultat Traiter() override;

private:
    TNetEleve& table_;
    bool gestionEleves_, saufDelegues_;
};

// Responsable 1: the first responsible of the student's link, any other value the second. The student's
// record is written back. Failures: 4 with the student.
class TOrdreDetacherEleveDeSonResponsable : public TOrdreDBReseauUnitaire {
public:
    TOrdreDetacherEleveDeSonResponsable(TNetEleve& Table, std::uint32_t Responsable, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }

protected:
    IResultat Traiter() override;

private:
    TNetEleve& table_;
    std::uint32_t responsable_;
};

class TOrdreDetacherEleveDeSonResponsableTableau : public TOrdreTableauEleves {
public:
    TOrdreDetacherEleveDeSonResponsableTableau(TArrayOfNumero* Numeros, TNetEleve& Table,
                                               std::uint32_t Responsable, std::uint8_t Mode);
};

// A delegate created from the model as a member of class Classe (0: of none). 56 (Classe) for a missing
// class or Echec; sub-order failures: 5 (-1). The created record is the new student.
class TOrdreCreerEleveDelegueSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerEleveDelegueSurModele(TNetEleve& Table, const TArticleEleve& Modele, std::uint32_t Classe,
                                     std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }
    bool Echec = false;

protected:
    IResultat Traiter() override;

private:
    TNetEleve& table_;
    TArticleEleve modele_;
    std::uint32_t classe_;
};

// His council convocations and unavailabilities. Failures: 9 (-1).
class TOrdreEnleverContraintesDEleveDelegue : public TOrdreDBReseauUnitaire {
public:
    TOrdreEnleverContraintesDEleveDelegue(TNetEleve& Table, bool Toutes, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }

protected:
    IResultat Traiter() override;

private:
    TNetEleve& table_;
    bool toutes_;
};

// Nothing when the status is already EstDelegue. Ceasing to be a delegate keeps the student (status
// cleared, council constraints removed) when Conserver is set or when the base holds students who are not
// delegates; otherwise deletes him. Failures: 9 (-1).
class TOrdreChangerStatutDelegueEleve : public TOrdreDBReseauUnitaire {
public:
    TOrdreChangerStatutDelegueEleve(TNetEleve& Table, bool EstDelegue, bool Conserver, bool Toutes,
                                    std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }

protected:
    IResultat Traiter() override;

private:
    TNetEleve& table_;
    bool estDelegue_, conserver_, toutes_;
};

class TOrdreChangerStatutDelegueTableauEleves : public TOrdreTableauEleves {
public:
    TOrdreChangerStatutDelegueTableauEleves(TArrayOfNumero* Numeros, TNetEleve& Table, bool EstDelegue,
                                            bool Conserver, bool Toutes, std::uint8_t Mode);
};

// One student at the change of school year: 4 (-1) when the base does not keep its students; deletion
// when not kept (or left, with SupprimerSortis); with DecalerAnnees the current year becomes the previous
// one. Failures: 9 (-1).
class TOrdreTtEleveSurChangementAnneeScolaire : public TOrdreDBReseauUnitaire {
public:
    TOrdreTtEleveSurChangementAnneeScolaire(TNetEleve& Table, bool ConserverEleves, bool DecalerAnnees,
                                            bool SupprimerSortis, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }

protected:
    IResultat Traiter() override;

private:
    TNetEleve& table_;
    bool conserver_, decaler_, supprimerSortis_;
};

class TOrdreTtTableauEleveSurChangementAnneeScolaire : public TOrdreTableauEleves {
public:
    TOrdreTtTableauEleveSurChangementAnneeScolaire(TArrayOfNumero* Numeros, TNetEleve& Table,
                                                   bool ConserverEleves, bool DecalerAnnees,
                                                   bool SupprimerSortis, std::uint8_t Mode);
};

// The student leaves the establishment: delegate status and constraints, memberships and meetings go;
// the record stays. Failures: 4 (-1).
class TOrdreTtSurSortieEtablissement : public TOrdreDBReseauUnitaire {
public:
    TOrdreTtSurSortieEtablissement(TNetEleve& Table, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleve; }

protected:
    IResultat Traiter() override;

private:
    TNetEleve& table_;
};

// ---- Record services ----

// Zeros, then the default MEF, regime, exit regime and status of the table's base.
void InitialiserAnneeEleve(TNetEleve& Table, TAnneeEleve& Annee);
// Every year kind in use of the current base's table (the table's own InitialiserAnneesEleve).
void InitialiserAnneesEleve(TArticleEleve& Article);
// The base date shift on the table's current student: leaving date and dates of schooling keep their
// weekday, the birth date does not; then the record is written (its result).
IResultat DecalerDatesEleve(TNetEleve& Table, int NombreAnnees);
// A private identifier no other student of the current base has (a short one, 0 to 99999); -1 when no
// free one was drawn. A record that already holds a short identifier is answered it unchanged. With
// Ecrire, a new identifier is stored (in its stored form) on student Eleve.
std::int32_t AttribuerIdPrvEleve(const TArticleEleve& Article, std::uint32_t Eleve, bool Ecrire);
// The draw of AttribuerIdPrvEleve (0 to 99999); empty restores the default generator.
void DefinirTirageIdPrvEleve(std::function<std::int32_t()> Tirage);

// ---- Entry points (student table of the current base slot) ----

// The current form: the change on the current student.
bool ModifierEleve(const TModificationEleve& Modification, IResultat* Resultat);
// The number form: student Eleve made current for the time of the order (code 3 when absent, no order
// built); the cursor is restored.
bool ModifierEleve(std::uint32_t Eleve, const TModificationEleve& Modification, IResultat* Resultat);
// The array form.
bool ModifierTableauEleves(TArrayOfNumero& Numeros, const TModificationEleve& Modification,
                           IResultat* Resultat);

// True only when the order succeeded and the created student could be read; he is then current.
bool CreerEleveSurModele(const TArticleEleve& Modele, IResultat* Resultat);
bool ModifierEleveSurModele(const TArticleEleve& Modele, IResultat* Resultat);
bool SupprimerEleve(bool GestionEleves, bool Reserve, IResultat* Resultat);
bool SupprimerEleve(std::uint32_t Eleve, bool GestionEleves, bool Reserve, IResultat* Resultat);
bool SupprimerTableauDEleves(TArrayOfNumero& Numeros, bool GestionEleves, IResultat* Resultat);
bool SupprimerTousLesEleves(bool GestionEleves, bool SaufDelegues, IResultat* Resultat);
bool DetacherEleveDeSonResponsable(std::uint32_t Responsable, IResultat* Resultat);
bool DetacherEleveDeSonResponsable(std::uint32_t Eleve, std::uint32_t Responsable, IResultat* Resultat);
bool DetacherEleveDeSonResponsableTableau(TArrayOfNumero& Numeros, std::uint32_t Responsable,
                                          IResultat* Resultat);
// True only when the order succeeded and the delegate could be read; he is then current.
bool CreerEleveDelegueSurModele(const TArticleEleve& Modele, std::uint32_t Classe, IResultat* Resultat);
bool ChangerStatutDelegueEleve(bool EstDelegue, bool Conserver, bool Toutes, IResultat* Resultat);
bool ChangerStatutDelegueEleve(std::uint32_t Eleve, bool EstDelegue, bool Conserver, bool Toutes,
                               IResultat* Resultat);
bool ChangerStatutDelegueTableauEleves(TArrayOfNumero& Numeros, bool EstDelegue, bool Conserver, bool Toutes,
                                       IResultat* Resultat);
// Every student, in index 0 order, through the array order; the result reaches only Resultat.
void TtTousLesElevesSurChangementAnneeScolaire(bool ConserverEleves, bool DecalerAnnees, bool SupprimerSortis,
                                               IResultat* Resultat);

// Named field entry points: current form (Valeur, Resultat), number form (Eleve, Valeur, Resultat),
// array form (Numeros, Valeur, Resultat); the per-year ones take GenreAnnee after the value.
bool ModifierNomEleve(const QString& Valeur, IResultat* Resultat);
bool ModifierNomEleve(std::uint32_t Eleve, const QString& Valeur, IResultat* Resultat);
bool ModifierPrenomEleve(const QString& Valeur, IResultat* Resultat);
bool ModifierPrenomEleve(std::uint32_t Eleve, const QString& Valeur, IResultat* Resultat);
bool ModifierPrenom2Eleve(const QString& Valeur, IResultat* Resultat);
bool ModifierPrenom3Eleve(const QString& Valeur, IResultat* Resultat);
bool ModifierNumeroNationalEleve(const QString& Valeur, IResultat* Resultat);
bool ModifierNumeroNationalEleve(std::uint32_t Eleve, const QString& Valeur, IResultat* Resultat);
bool ModifierIdPrvEleve(std::int32_t Valeur, IResultat* Resultat);
bool ModifierIdPrvEleve(std::uint32_t Eleve, std::int32_t Valeur, IResultat* Resultat);
bool ModifierDateEleve(double Valeur, IResultat* Resultat);
bool ModifierDateEleve(std::uint32_t Eleve, double Valeur, IResultat* Resultat);
bool ModifierNumeroDansEtablissementEleve(const QString& Valeur, IResultat* Resultat);
bool ModifierVilleNaissanceEleve(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierVilleNaissanceEleve(std::uint32_t Eleve, std::uint32_t Valeur, IResultat* Resultat);
bool ModifierVilleNaissanceTableauEleves(TArrayOfNumero& Numeros, std::uint32_t Valeur, IResultat* Resultat);
bool ModifierPaysNatEleve(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierPaysNatEleve(std::uint32_t Eleve, std::uint32_t Valeur, IResultat* Resultat);
bool ModifierPaysNatTableauEleves(TArrayOfNumero& Numeros, std::uint32_t Valeur, IResultat* Resultat);
bool ModifierPaysNaissanceEleve(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierPaysNaissanceEleve(std::uint32_t Eleve, std::uint32_t Valeur, IResultat* Resultat);
bool ModifierSexeEleve(bool Valeur, IResultat* Resultat);
bool ModifierSexeTableauEleves(TArrayOfNumero& Numeros, bool Valeur, IResultat* Resultat);
bool ModifierAvecSMSEleve(bool Valeur, IResultat* Resultat);
bool ModifierAvecSMSTableauEleves(TArrayOfNumero& Numeros, bool Valeur, IResultat* Resultat);
bool ModifierAdhesionTransportEleve(bool Valeur, IResultat* Resultat);
bool ModifierAdhesionTransportTableauEleves(TArrayOfNumero& Numeros, bool Valeur, IResultat* Resultat);
bool ModifierDateSortieEtablissementEleve(double Valeur, IResultat* Resultat);
bool ModifierDateSortieEtablissementTableauEleves(TArrayOfNumero& Numeros, double Valeur,
                                                  IResultat* Resultat);
bool ModifierMotifSortieEleve(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierMotifSortieTableauEleves(TArrayOfNumero& Numeros, std::uint32_t Valeur, IResultat* Resultat);
bool ModifierMEFEleve(std::uint32_t Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierMEFTableauEleves(TArrayOfNumero& Numeros, std::uint32_t Valeur, int GenreAnnee,
                              IResultat* Resultat);
bool ModifierStatutEleveEleve(std::uint32_t Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierStatutEleveTableauEleves(TArrayOfNumero& Numeros, std::uint32_t Valeur, int GenreAnnee,
                                      IResultat* Resultat);
bool ModifierRedoublantEleve(bool Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierRedoublantTableauEleves(TArrayOfNumero& Numeros, bool Valeur, int GenreAnnee,
                                     IResultat* Resultat);
bool ModifierNomClasseEleve(const QString& Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierNomClasseTableauEleves(TArrayOfNumero& Numeros, const QString& Valeur, int GenreAnnee,
                                    IResultat* Resultat);
bool ModifierRegimeEleve(std::uint32_t Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierRegimeEleve(std::uint32_t Eleve, std::uint32_t Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierRegimeTableauEleves(TArrayOfNumero& Numeros, std::uint32_t Valeur, int GenreAnnee,
                                 IResultat* Resultat);
bool ModifierRegimeSortieEleve(std::uint32_t Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierRegimeSortieEleve(std::uint32_t Eleve, std::uint32_t Valeur, int GenreAnnee,
                               IResultat* Resultat);
bool ModifierRegimeSortieTableauEleves(TArrayOfNumero& Numeros, std::uint32_t Valeur, int GenreAnnee,
                                       IResultat* Resultat);
bool ModifierDateDebutScolariteTableauEleves(TArrayOfNumero& Numeros, double Valeur, int GenreAnnee,
                                             IResultat* Resultat);
bool ModifierDateFinScolariteTableauEleves(TArrayOfNumero& Numeros, double Valeur, int GenreAnnee,
                                           IResultat* Resultat);
bool ModifierNomDivisionGEPEleve(const QString& Valeur, IResultat* Resultat);
bool ModifierEleveGEPEleve(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierEmailEleve(const QString& Valeur, IResultat* Resultat);
bool ModifierTelephoneEleve(const QString& Valeur, IResultat* Resultat);
bool ModifierCodePostalEleve(const QString& Valeur, IResultat* Resultat);
bool ModifierVilleEleve(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierPaysEleve(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierAdresseEleve(const QString& Adresse, int Ligne, IResultat* Resultat);
bool ModifierProvenanceEleve(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierProvenanceEleve(std::uint32_t Eleve, std::uint32_t Valeur, IResultat* Resultat);
bool ModifierProvenanceTableauEleves(TArrayOfNumero& Numeros, std::uint32_t Valeur, IResultat* Resultat);
bool ModifierNumeroDefautEtablissementEleve(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierNumeroDefautEtablissementEleve(std::uint32_t Eleve, std::uint32_t Valeur, IResultat* Resultat);
