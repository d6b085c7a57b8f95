// The rights of the two consultation modes: the order that replaces one mode's 28-byte rights block
// on the current base, and the setters the consultation-mode settings use.
//
// Consultation modes are a convenience, not a security boundary: the block is kept as it is in the
// base file. Who may change it (the user and password checks) is the orders' access check, installed
// with the users and rights (DefinirControleAccesOrdres).
#pragma once
#include "model/ecole/CustomOrdres_Parametres.h"

#include <cstdint>

// Carries a whole rights block and which mode it is for.
class TCustomOrdreModifierFonctionnalitesConsultSurModele : public TOrdreParametreInfosBase {
public:
    const TypeFonctionnalitesConsult& Modele() const { return modele_; }
    // True: the first consultation mode; False: the second.
    bool ChangeMode1Serialisable() const { return changeMode1_; }

protected:
    TCustomOrdreModifierFonctionnalitesConsultSurModele(const TypeFonctionnalitesConsult& Modele,
                                                        bool ChangeMode1)
        : modele_(Modele), changeMode1_(ChangeMode1) {}

private:
    TypeFonctionnalitesConsult modele_;
    bool changeMode1_;
};

// DroitsConsultation1 (ChangeMode1Serialisable) or DroitsConsultation2 := the block; answers nil.
class TOrdreModifierFonctionnalitesConsultSurModele final
    : public TCustomOrdreModifierFonctionnalitesConsultSurModele {
public:
    TOrdreModifierFonctionnalitesConsultSurModele(const TypeFonctionnalitesConsult& Modele, bool ChangeMode1)
        : TCustomOrdreModifierFonctionnalitesConsultSurModele(Modele, ChangeMode1) {}

protected:
    IResultat Traiter() override;
};

// Setters: nothing when the value is unchanged. On the current base's DroitsConsultation1 or
// DroitsConsultation2 they run the order above with a changed copy; any other block is written
// directly.
void AffecterAutoriserPreRentree(TypeFonctionnalitesConsult& Droits, bool Valeur);       // offset 0
void AffecterAutoriserConseils(TypeFonctionnalitesConsult& Droits, bool Valeur);         // 1
void AffecterAutoriserServices(TypeFonctionnalitesConsult& Droits, bool Valeur);         // 3
void AffecterAutoriserVSProf(TypeFonctionnalitesConsult& Droits, bool Valeur);           // 4
void AffecterAutoriserEdt(TypeFonctionnalitesConsult& Droits, bool Valeur);              // 5
void AffecterAutoriserMotifAbsence(TypeFonctionnalitesConsult& Droits, bool Valeur);     // 6
void AffecterAutoriserAbsencesParProf(TypeFonctionnalitesConsult& Droits, bool Valeur);  // 7
void AffecterAutoriserRencontres(TypeFonctionnalitesConsult& Droits, bool Valeur);       // 8
void AffecterSemainesAvant(TypeFonctionnalitesConsult& Droits, std::int32_t Valeur);     // 12
void AffecterSemainesApres(TypeFonctionnalitesConsult& Droits, std::int32_t Valeur);     // 16
void AffecterAutoriserImpression(TypeFonctionnalitesConsult& Droits, bool Valeur);       // 20
void AffecterAutoriserDonneesPersoProf(TypeFonctionnalitesConsult& Droits, bool Valeur); // 21
void AffecterAutoriserDonneesPersoEleve(TypeFonctionnalitesConsult& Droits, bool Valeur);
void AffecterAutoriserCourrierSMS(TypeFonctionnalitesConsult& Droits, bool Valeur);
void AffecterAutoriserVolumesHoraires(TypeFonctionnalitesConsult& Droits, bool Valeur);
// The whole block; "unchanged" compares every byte but the three reserved ones at the end.
void AffecterFonctionnalitesConsult(TypeFonctionnalitesConsult& Droits,
                                    const TypeFonctionnalitesConsult& Valeur);

// The defaults of both modes (DroitsConsultationParDefaut) written into the slot's preferences: through
// the setters when ParOrdre (an order on the current base), directly otherwise.
void InitialiserModesConsult(int Slot, bool ParOrdre);

// The process-wide current authorisations: set by the consultation access of a base, read by the
// displays. All zero until an access sets them.
TypeFonctionnalitesConsult& FonctionnalitesConsultCourantes();
