// The orders of the GEP student table: create or change a student from a model, change one field
// (of one year kind for the per-year fields) of one student or of an array of students, delete one
// student, an array of them or all of them. Refusals are results by code of module 32.
//
// The entry points run one order on the table of the current base slot and answer whether it
// succeeded; `Resultat`, when given, receives the refusal.
#pragma once
#include "core/ChaineCourte.h"
#include "database/ModificationChamp.h"
#include "database/OrdreReseau.h"
#include "model/gep/WinEleveGEP.h"

#include <functional>
#include <memory>
#include <vector>

constexpr std::int32_t ModuleEleveGEP = 32;

// Codes of the missing references of a model.
constexpr std::int32_t CodeVilleInexistanteEleveGEP = 64;
constexpr std::int32_t CodeProvenanceInexistanteEleveGEP = 65;
constexpr std::int32_t CodeMotifSortieInexistantEleveGEP = 66;
constexpr std::int32_t CodeStatutEleveInexistantEleveGEP = 67;
constexpr std::int32_t CodePaysInexistantEleveGEP = 71;
constexpr std::int32_t CodeRegimeInexistantEleveGEP = 72;
constexpr std::int32_t CodeRegimeSortieInexistantEleveGEP = 73;
constexpr std::int32_t CodeDivisionGEPInexistanteEleveGEP = 89;
constexpr std::int32_t CodeMEFGEPInexistanteEleveGEP = 90;
constexpr std::int32_t CodeResponsablesInexistantsEleveGEP = 92;

// One field change (database/ModificationChamp.h); every one refuses a protected GEP student (8), and
// a failed conversion refuses it whether it names a reference or not.
struct TModificationEleveGEP : TModificationChamp<TArticleEleveGEP> {
    static constexpr std::int32_t Module = ModuleEleveGEP;
    static constexpr bool EchecSansReference = true;
    TModificationEleveGEP() {
        ParDefaut = [](TNetTableEntite<TArticleEleveGEP>&, const TArticleEleveGEP&) {
            return TNetEleveGEP::EleveGEPProtege();
        };
    }
};

// 11 (Echec, then the reference), 3, 8 (a protected GEP student), 4.
using TOrdreModifierEleveGEP = TOrdreModificationChamp<TNetEleveGEP, TModificationEleveGEP>;
using TOrdreModifierTableauElevesGEP = TOrdreTableauModificationChamp<TNetEleveGEP, TModificationEleveGEP>;

class TOrdreCreerEleveGEPSurModele : public TOrdreDBReseauCreation {
public:
    TOrdreCreerEleveGEPSurModele(TNetEleveGEP& table, const TArticleEleveGEP& modele, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleveGEP; }
    bool Echec = false;

protected:
    IResultat Traiter() override;

private:
    TNetEleveGEP& table_;
    TArticleEleveGEP modele_;
};

class TOrdreModifierEleveGEPSurModele : public TOrdreDBReseauUnitaire {
public:
    // On the table's current record; the target keeps its Ident.
    TOrdreModifierEleveGEPSurModele(TNetEleveGEP& table, const TArticleEleveGEP& modele, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleveGEP; }
    bool Echec = false;

protected:
    IResultat Traiter() override;

private:
    TNetEleveGEP& table_;
    TArticleEleveGEP modele_;
};

// What depends on a GEP student about to be deleted (students naming him, his GEP subject options and
// group memberships) is removed or reset by the rules each owner module registers for "ELEVEGEP"
// (database/RegistreDependants.h), run in the deletion's mode.

class TOrdreSupprimerEleveGEP : public TOrdreDBReseauUnitaire {
public:
    // On the table's current record.
    TOrdreSupprimerEleveGEP(TNetEleveGEP& table, bool forcer, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleveGEP; }

protected:
    IResultat Traiter() override;

private:
    TNetEleveGEP& table_;
    bool forcer_;
};

// TOrdreSupprimerEleveGEP (not forced) on each GEP student of the array; failures under 9.
class TOrdreSupprimerTableauDElevesGEP : public TOrdreTableauUnitaire {
public:
    TOrdreSupprimerTableauDElevesGEP(TArrayOfNumero* numeros, TNetEleveGEP& table, std::uint8_t mode);
};

class TOrdreSupprimerTousLesElevesGEP : public TOrdreDBReseauModal {
public:
    TOrdreSupprimerTousLesElevesGEP(TNetEleveGEP& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleveGEP; }

protected:
    IResultat Traiter() override;

private:
    TNetEleveGEP& table_;
};

// The table has no default record: does nothing and succeeds.
class TOrdreCreerElevesGEPParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerElevesGEPParDefaut(TNetEleveGEP& table, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleEleveGEP; }

protected:
    IResultat Traiter() override { return {}; }
};

// ---- The changes of each field (strings keep their first N characters) ----

TModificationEleveGEP ModificationNomEleveGEP(const QString& v);
TModificationEleveGEP ModificationPrenomEleveGEP(const QString& v);
TModificationEleveGEP ModificationPrenom2EleveGEP(const QString& v);
TModificationEleveGEP ModificationPrenom3EleveGEP(const QString& v);
TModificationEleveGEP ModificationNumeroDansEtablissementEleveGEP(const QString& v);
TModificationEleveGEP ModificationNumeroNationalEleveGEP(const QString& v);
TModificationEleveGEP ModificationIdPrvEleveGEP(std::int32_t v);
TModificationEleveGEP ModificationDateEleveGEP(double v);
TModificationEleveGEP ModificationResponsablesEleveGEPEleveGEP(std::uint32_t v);
TModificationEleveGEP ModificationVilleNaissanceEleveGEP(std::uint32_t v);
TModificationEleveGEP ModificationPaysNatEleveGEP(std::uint32_t v);
TModificationEleveGEP ModificationPaysNaissanceEleveGEP(std::uint32_t v);
TModificationEleveGEP ModificationSexeEleveGEP(bool v);
TModificationEleveGEP ModificationMEFGEPEleveGEP(std::uint32_t v, int genreAnnee);
TModificationEleveGEP ModificationRedoublantEleveGEP(bool v, int genreAnnee);
TModificationEleveGEP ModificationDivisionGEPEleveGEP(std::uint32_t v);
TModificationEleveGEP ModificationTelephoneEleveGEP(const QString& v);
TModificationEleveGEP ModificationRegimeEleveGEP(std::uint32_t v, int genreAnnee);
TModificationEleveGEP ModificationRegimeSortieEleveGEP(std::uint32_t v, int genreAnnee);
TModificationEleveGEP ModificationStatutEleveEleveGEP(std::uint32_t v, int genreAnnee);
TModificationEleveGEP ModificationAvecSMSEleveGEP(bool v);
TModificationEleveGEP ModificationAdhesionTransportEleveGEP(bool v);
TModificationEleveGEP ModificationCodePostalEleveGEP(const QString& v);
TModificationEleveGEP ModificationEMailEleveGEP(const QString& v);
TModificationEleveGEP ModificationDateSortieEtablissementEleveGEP(double v);
TModificationEleveGEP ModificationVilleEleveGEP(std::uint32_t v);
TModificationEleveGEP ModificationProvenanceEleveGEP(std::uint32_t v);
TModificationEleveGEP ModificationMotifSortieEleveGEP(std::uint32_t v);
TModificationEleveGEP ModificationPaysEleveGEP(std::uint32_t v);
TModificationEleveGEP ModificationNomClasseEleveGEP(const QString& v, int genreAnnee);
// Lines 1 to 4; any other line writes nothing.
TModificationEleveGEP ModificationAdresseEleveGEP(const QString& adresse, int ligne);

// ---- Entry points (table of the current base slot) ----

// The current form: the change on the current GEP student.
bool ModifierEleveGEP(const TModificationEleveGEP& modification, IResultat* Resultat);
// The number form: GEP student EleveGEP made current for the time of the order (code 3 when absent).
bool ModifierEleveGEP(std::uint32_t EleveGEP, const TModificationEleveGEP& modification, IResultat* Resultat);
// The array form.
bool ModifierTableauElevesGEP(TArrayOfNumero& Numeros, const TModificationEleveGEP& modification,
                              IResultat* Resultat);

// True only when the order succeeded and the created GEP student could be read; he is then current.
bool CreerEleveGEPSurModele(const TArticleEleveGEP& Modele, IResultat* Resultat);
bool ModifierEleveGEPSurModele(const TArticleEleveGEP& Modele, IResultat* Resultat);
bool SupprimerEleveGEP(bool Forcer, IResultat* Resultat);
bool SupprimerTousLesElevesGEP(IResultat* Resultat);

bool ModifierNomEleveGEP(const QString& Valeur, IResultat* Resultat);
bool ModifierPrenomEleveGEP(const QString& Valeur, IResultat* Resultat);
bool ModifierPrenom2EleveGEP(const QString& Valeur, IResultat* Resultat);
bool ModifierPrenom3EleveGEP(const QString& Valeur, IResultat* Resultat);
bool ModifierNumeroDansEtablissementEleveGEP(const QString& Valeur, IResultat* Resultat);
bool ModifierNumeroNationalEleveGEP(const QString& Valeur, IResultat* Resultat);
bool ModifierIdPrvEleveGEP(std::int32_t Valeur, IResultat* Resultat);
bool ModifierDateEleveGEP(double Valeur, IResultat* Resultat);
bool ModifierResponsablesEleveGEPEleveGEP(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierResponsablesEleveGEPEleveGEP(std::uint32_t EleveGEP, std::uint32_t Valeur, IResultat* Resultat);
bool ModifierVilleNaissanceEleveGEP(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierPaysNatEleveGEP(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierPaysNaissanceEleveGEP(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierSexeEleveGEP(bool Valeur, IResultat* Resultat);
bool ModifierMEFGEPEleveGEP(std::uint32_t Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierMEFGEPEleveGEP(std::uint32_t EleveGEP, std::uint32_t Valeur, int GenreAnnee,
                            IResultat* Resultat);
bool ModifierRedoublantEleveGEP(bool Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierStatutEleveEleveGEP(std::uint32_t Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierDivisionGEPEleveGEP(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierDivisionGEPEleveGEP(std::uint32_t EleveGEP, std::uint32_t Valeur, IResultat* Resultat);
bool ModifierTelephoneEleveGEP(const QString& Valeur, IResultat* Resultat);
bool ModifierAvecSMSEleveGEP(bool Valeur, IResultat* Resultat);
bool ModifierAdhesionTransportEleveGEP(bool Valeur, IResultat* Resultat);
bool ModifierCodePostalEleveGEP(const QString& Valeur, IResultat* Resultat);
bool ModifierEMailEleveGEP(const QString& Valeur, IResultat* Resultat);
bool ModifierDateSortieEtablissementEleveGEP(double Valeur, IResultat* Resultat);
bool ModifierVilleEleveGEP(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierProvenanceEleveGEP(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierMotifSortieEleveGEP(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierPaysEleveGEP(std::uint32_t Valeur, IResultat* Resultat);
bool ModifierRegimeEleveGEP(std::uint32_t Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierRegimeTableauElevesGEP(TArrayOfNumero& Numeros, std::uint32_t Valeur, int GenreAnnee,
                                    IResultat* Resultat);
bool ModifierRegimeSortieEleveGEP(std::uint32_t Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierRegimeSortieTableauElevesGEP(TArrayOfNumero& Numeros, std::uint32_t Valeur, int GenreAnnee,
                                          IResultat* Resultat);
bool ModifierAdresseEleveGEP(const QString& Adresse, int Ligne, IResultat* Resultat);
bool ModifierNomClasseEleveGEP(const QString& Valeur, int GenreAnnee, IResultat* Resultat);
bool ModifierNomClasseEleveGEP(std::uint32_t EleveGEP, const QString& Valeur, int GenreAnnee,
                               IResultat* Resultat);

// The GEP students' rules of dependants (database/RegistreDependants.h): a deleted town, country,
// regime, exit regime, status, national MEF, origin, exit reason, GEP division or responsibles link
// leaves no GEP student naming it; ranked after the students' (see RangVilleEleves...). Idempotent.
void EnregistrerReglesDependantsEleveGEP();
