#include "model/ecole/FonctionnalitesConsult.h"

#include "database/BasesOuvertes.h"

#include <cstddef>
#include <cstring>
#include <memory>

IResultat TOrdreModifierFonctionnalitesConsultSurModele::Traiter() {
    TypeInfosBase& cible = Cible();
    if (ChangeMode1Serialisable())
        cible.DroitsConsultation1 = Modele();
    else
        cible.DroitsConsultation2 = Modele();
    return {};
}

namespace {

// Every byte the fields cover: offsets 0 to 24.
constexpr std::size_t TailleComparee = offsetof(TypeFonctionnalitesConsult, Reserve2);

void Appliquer(TypeFonctionnalitesConsult& Droits, const TypeFonctionnalitesConsult& Nouveau) {
    if (NetBaseCourante() != nullptr) {
        TypeInfosBase& courant = InfosBaseCourante();
        const bool mode1 = &Droits == &courant.DroitsConsultation1;
        if (mode1 || &Droits == &courant.DroitsConsultation2) {
            ExecuterEtLiberer(
                std::make_unique<TOrdreModifierFonctionnalitesConsultSurModele>(Nouveau, mode1));
            return;
        }
    }
    Droits = Nouveau;
}

template <class T>
void AffecterChamp(TypeFonctionnalitesConsult& Droits, T TypeFonctionnalitesConsult::*Champ, T Valeur) {
    if (Droits.*Champ == Valeur) return;
    TypeFonctionnalitesConsult copie = Droits;
    copie.*Champ = Valeur;
    Appliquer(Droits, copie);
}

void AffecterOctet(TypeFonctionnalitesConsult& Droits, std::uint8_t TypeFonctionnalitesConsult::*Champ,
                   bool Valeur) {
    // Any non-zero byte already grants the right.
    if ((Droits.*Champ != 0) == Valeur) return;
    AffecterChamp<std::uint8_t>(Droits, Champ, Valeur ? 1 : 0);
}

} // namespace

void AffecterAutoriserPreRentree(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserPreRentree, V);
}
void AffecterAutoriserConseils(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserConseils, V);
}
void AffecterAutoriserServices(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserServices, V);
}
void AffecterAutoriserVSProf(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserVSProf, V);
}
void AffecterAutoriserEdt(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserEdt, V);
}
void AffecterAutoriserMotifAbsence(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserMotifAbsence, V);
}
void AffecterAutoriserAbsencesParProf(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserAbsencesParProf, V);
}
void AffecterAutoriserRencontres(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserRencontres, V);
}
void AffecterSemainesAvant(TypeFonctionnalitesConsult& D, std::int32_t V) {
    AffecterChamp(D, &TypeFonctionnalitesConsult::SemainesAvant, V);
}
void AffecterSemainesApres(TypeFonctionnalitesConsult& D, std::int32_t V) {
    AffecterChamp(D, &TypeFonctionnalitesConsult::SemainesApres, V);
}
void AffecterAutoriserImpression(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserImpression, V);
}
void AffecterAutoriserDonneesPersoProf(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserDonneesPersoProf, V);
}
void AffecterAutoriserDonneesPersoEleve(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserDonneesPersoEleve, V);
}
void AffecterAutoriserCourrierSMS(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserCourrierSMS, V);
}
void AffecterAutoriserVolumesHoraires(TypeFonctionnalitesConsult& D, bool V) {
    AffecterOctet(D, &TypeFonctionnalitesConsult::AutoriserVolumesHoraires, V);
}

void AffecterFonctionnalitesConsult(TypeFonctionnalitesConsult& D, const TypeFonctionnalitesConsult& V) {
    if (std::memcmp(&D, &V, TailleComparee) == 0) return;
    Appliquer(D, V);
}

void InitialiserModesConsult(int Slot, bool ParOrdre) {
    TypeInfosBase& infos = InfosBaseDeSlot(Slot);
    const TypeFonctionnalitesConsult mode1 = DroitsConsultationParDefaut(1, EditionProgramme());
    const TypeFonctionnalitesConsult mode2 = DroitsConsultationParDefaut(2, EditionProgramme());
    if (ParOrdre) {
        AffecterFonctionnalitesConsult(infos.DroitsConsultation1, mode1);
        AffecterFonctionnalitesConsult(infos.DroitsConsultation2, mode2);
    } else {
        infos.DroitsConsultation1 = mode1;
        infos.DroitsConsultation2 = mode2;
    }
}

TypeFonctionnalitesConsult& FonctionnalitesConsultCourantes() {
    static TypeFonctionnalitesConsult courantes{};
    return courantes;
}
