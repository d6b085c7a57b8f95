// The orders of the teachers' personal data (INFOSPROFESSEUR): creation on a model or for a teacher,
// deletion, and the change of any field, for one record or an array of records. Refusals are results
// by code of module 44.
//
// The field changes are the generic ones of OrdresTable.h (OrdresInfosProfesseur(t).Modifier(&Champ,
// valeur, mode), ModifierTableau): a reference naming no record gives 11 with the value (the
// discipline is mandatory: 0 is refused too), a missing target 3, a refused write 4. The login and
// password orders are built here: they store the protected forms of Cryptage.h.
#pragma once
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "model/personnel/WinInfosProfesseur.h"

constexpr std::int32_t CodeInfosProfDisciplineInexistante = 35;
constexpr std::int32_t CodeInfosProfProfesseurInexistant = 43;
constexpr std::int32_t CodeInfosProfGradeInexistant = 63;
constexpr std::int32_t CodeInfosProfVilleInexistante = 64;
constexpr std::int32_t CodeInfosProfPaysInexistant = 71;
constexpr std::int32_t CodeInfosProfModaliteAffectationInexistante = 76;
constexpr std::int32_t CodeInfosProfModaliteServiceInexistante = 77;
constexpr std::int32_t CodeInfosProfFonctionProfInexistante = 78;
constexpr std::int32_t CodeInfosProfNatureSupportInexistante = 79;

// Creation on a model: 43 teacher, 64 town, 71 country, 63 grade, 76, 77, 78, 79 modalities, function
// and support nature (0 allowed), 35 discipline (0 refused), each with the value; then 39 with the
// record when the teacher already has one.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresInfosProfesseur();
TOrdresTable<TArticleInfosProfesseur> OrdresInfosProfesseur(TNetInfosProfesseur& table);

// A record for the teacher, with its defaults (InitialiserInfosProfesseur), created on a model in this
// order's mode.
class TOrdreCreerInfosProfesseur : public TOrdreDBReseauCreation {
public:
    TOrdreCreerInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t professeur, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleInfosProfesseur; }
    void RendreArticleCreeCourant() override;

protected:
    IResultat Traiter() override;

private:
    TNetInfosProfesseur& table_;
    std::uint32_t professeur_;
};

// ---- Login and password (on the table's current record; the array forms on each record) ----

// The login text, trimmed and upper-cased; longer than 32 characters (or empty once trimmed): 4, never
// cut. Held by another teacher (case ignored): 4.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierLoginInfosProfesseur(TNetInfosProfesseur& table, const QString& login, std::uint8_t mode);
// A login generated for the record's teacher (ModeLoginNomPrenom, ModeLoginAbrege, else random).
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierLoginSelonModeInfosProfesseur(TNetInfosProfesseur& table,
                                                                                   std::uint32_t modeLogin,
                                                                                   std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire>
OrdreModifierLoginSelonModeTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero* numeros,
                                                  std::uint32_t modeLogin, std::uint8_t mode);
// A password, case kept. Chosen by the teacher (masquer): hashed (Argon2id), at most
// LongueurMaxMotDePasseChoisi characters; handed out (not masquer): kept to be printed, at most 12
// characters. A longer text: 4, nothing written.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierMotDePasseInternetInfosProfesseur(TNetInfosProfesseur& table, const QString& motDePasse,
                                               bool masquer, std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire>
OrdreModifierMotDePasseInternetTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero* numeros,
                                                      const QString& motDePasse, bool masquer,
                                                      std::uint8_t mode);
// A new generated password for each record (GenererMotDePasseInternet), with that mask flag.
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierAleatoirementMotDePasseInternetInfosProfesseur(TNetInfosProfesseur& table, bool masquer,
                                                            std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierAleatoirementMotDePasseInternetTableauInfosProfesseur(
    TNetInfosProfesseur& table, TArrayOfNumero* numeros, bool masquer, std::uint8_t mode);

// ---- Wrappers (mode 0): true on success, the error added to Resultat otherwise ----

// The created record becomes current.
bool CreerInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t professeur, IResultatParCode& Resultat);
bool CreerInfosProfesseurSurModele(TNetInfosProfesseur& table, const TArticleInfosProfesseur& modele,
                                   IResultatParCode& Resultat);
// On the current record.
bool SupprimerInfosProfesseur(TNetInfosProfesseur& table, IResultatParCode& Resultat);
// On the record of the teacher, created when missing; position preserved.
bool ModifierLoginDuProfesseur(TNetInfosProfesseur& table, std::uint32_t professeur, const QString& login,
                               IResultatParCode& Resultat);
bool ModifierMotDePasseInternetDuProfesseur(TNetInfosProfesseur& table, std::uint32_t professeur,
                                            const QString& motDePasse, bool masquer,
                                            IResultatParCode& Resultat);

// ---- Field wrappers (mode 0, model/ecole/EnveloppesOrdres.h): on the table's current record, or on
// every record of the array; texts cut to their field's width. ----

bool ModifierNomJeuneFilleInfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                          IResultatParCode& Resultat);
bool ModifierAdresse1InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                     IResultatParCode& Resultat);
bool ModifierAdresse2InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                     IResultatParCode& Resultat);
bool ModifierAdresse3InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                     IResultatParCode& Resultat);
bool ModifierAdresse4InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                     IResultatParCode& Resultat);
bool ModifierCodePostalInfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                       IResultatParCode& Resultat);
bool ModifierNumeroTel1InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                       IResultatParCode& Resultat);
bool ModifierNumeroTel2InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                       IResultatParCode& Resultat);
bool ModifierVilleInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                  IResultatParCode& Resultat);
bool ModifierPaysInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                 IResultatParCode& Resultat);
bool ModifierGradeInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                  IResultatParCode& Resultat);
bool ModifierEchelonGradeInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                         IResultatParCode& Resultat);
bool ModifierModaliteAffectationInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                                IResultatParCode& Resultat);
bool ModifierModaliteServiceInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                            IResultatParCode& Resultat);
bool ModifierFonctionProfInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                         IResultatParCode& Resultat);
bool ModifierNatureSupportInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                          IResultatParCode& Resultat);
bool ModifierDisciplineInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                       IResultatParCode& Resultat);
bool ModifierSupportInfosProfesseur(TNetInfosProfesseur& table, std::uint8_t valeur,
                                    IResultatParCode& Resultat);
bool ModifierDateGradeInfosProfesseur(TNetInfosProfesseur& table, double valeur, IResultatParCode& Resultat);
bool ModifierDateAffectationInfosProfesseur(TNetInfosProfesseur& table, double valeur,
                                            IResultatParCode& Resultat);
bool ModifierDateInspectionInfosProfesseur(TNetInfosProfesseur& table, double valeur,
                                           IResultatParCode& Resultat);
bool ModifierPaysTableauInfosProfesseurs(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                         std::uint32_t valeur, IResultatParCode& Resultat);
bool ModifierGradeTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                         std::uint32_t valeur, IResultatParCode& Resultat);
bool ModifierEchelonGradeTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                std::uint32_t valeur, IResultatParCode& Resultat);
bool ModifierModaliteAffectationTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                       std::uint32_t valeur, IResultatParCode& Resultat);
bool ModifierModaliteServiceTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                   std::uint32_t valeur, IResultatParCode& Resultat);
bool ModifierFonctionProfTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                std::uint32_t valeur, IResultatParCode& Resultat);
bool ModifierNatureSupportTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                 std::uint32_t valeur, IResultatParCode& Resultat);
bool ModifierDisciplineTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                              std::uint32_t valeur, IResultatParCode& Resultat);
bool ModifierSupportTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                           std::uint8_t valeur, IResultatParCode& Resultat);
bool ModifierDateGradeTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                             double valeur, IResultatParCode& Resultat);
bool ModifierDateAffectationTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                   double valeur, IResultatParCode& Resultat);
bool ModifierDateInspectionTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                  double valeur, IResultatParCode& Resultat);

// The current record becomes the model (its Ident kept): the model's references are checked as a
// creation checks them, then the target; a write the indexes refuse (another teacher's record) gives 4.
bool ModifierInfosProfesseurSurModele(TNetInfosProfesseur& table, const TArticleInfosProfesseur& modele,
                                      IResultatParCode& Resultat);

// The login and password orders above, on the current record or the array (mode 0).
bool ModifierLoginInfosProfesseur(TNetInfosProfesseur& table, const QString& login,
                                  IResultatParCode& Resultat);
bool ModifierLoginSelonModeTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                  std::uint32_t modeLogin, IResultatParCode& Resultat);
bool ModifierMotDePasseInternetInfosProfesseur(TNetInfosProfesseur& table, const QString& motDePasse,
                                               bool masquer, IResultatParCode& Resultat);
bool ModifierMotDePasseInternetTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                      const QString& motDePasse, bool masquer,
                                                      IResultatParCode& Resultat);
// Handed-out passwords (not masked), as the teachers' letters print them.
bool ModifierAleatoirementMotDePasseInternetTableauInfosProfesseur(TNetInfosProfesseur& table,
                                                                   TArrayOfNumero& numeros,
                                                                   IResultatParCode& Resultat);
