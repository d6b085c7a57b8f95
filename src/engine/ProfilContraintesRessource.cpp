#include "engine/ProfilContraintesRessource.h"

#include "core/Xi.h"
#include "engine/ContraintesDemiJournees.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinSalle.h"

namespace profilcontraintes {

void ProfilProfesseur(const TArticleProfesseur& a, TypeProfilContraintesRessource& p) {
    p.NombreDOccurences = a.NombreDOccurences;
    p.TravailEnDemiJournee = a.TravailEnDemiJournee ? 1 : 0;
    p.MaxHeuresParJour = a.MaxHeuresParJour;
    p.MaxHeuresMatin = a.MaxHeuresMatin;
    p.MaxHeuresApresMidi = a.MaxHeuresApresMidi;
    p.MaxMatinsTravailles = a.MaxMatinsTravailles;
    p.MaxApresMidisTravailles = a.MaxApresMidisTravailles;
    p.JoursLibresGarantis = a.JoursLibresGarantis;
    p.DemiJoursLibresGarantis = a.DemiJoursLibresGarantis;
    p.JoursEcourtesAuPlusTotGarantis = a.JoursEcourtesMatin;
    p.NombreHeuresEcourteesAuPlusTot = a.HeuresEcourteesMatin;
    p.JoursEcourtesAuPlusTardGarantis = a.JoursEcourtesApresMidi;
    p.NombreHeuresEcourteesAuPlusTard = a.HeuresEcourteesApresMidi;
}

// Guaranteed free days and half-days are teachers' settings only.
void ProfilClasse(const TArticleClasse& a, TypeProfilContraintesRessource& p) {
    p.NombreDOccurences = 1;
    p.TravailEnDemiJournee = a.TravailEnDemiJournee ? 1 : 0;
    p.MaxHeuresParJour = a.MaxHeuresParJour;
    p.MaxHeuresMatin = a.MaxHeuresMatin;
    p.MaxHeuresApresMidi = a.MaxHeuresApresMidi;
    p.MaxMatinsTravailles = a.MaxMatinsTravailles;
    p.MaxApresMidisTravailles = a.MaxApresMidisTravailles;
    p.JoursEcourtesAuPlusTotGarantis = a.JoursEcourtesMatin;
    p.NombreHeuresEcourteesAuPlusTot = a.HeuresEcourteesMatin;
    p.JoursEcourtesAuPlusTardGarantis = a.JoursEcourtesApresMidi;
    p.NombreHeuresEcourteesAuPlusTard = a.HeuresEcourteesApresMidi;
}

bool DemiJourneesLimitees(const TypeProfilContraintesRessource& p) {
    return p.TravailEnDemiJournee != 0 || p.MaxMatinsTravailles != 8 || p.MaxApresMidisTravailles != 8;
}

bool JoursEcourtes(const TypeProfilContraintesRessource& p) {
    return (p.JoursEcourtesAuPlusTotGarantis != 0 && p.NombreHeuresEcourteesAuPlusTot != 0) ||
           (p.JoursEcourtesAuPlusTardGarantis != 0 && p.NombreHeuresEcourteesAuPlusTard != 0);
}

void Ajouter(TypeMasqueContraintesAssouplissables& m, std::uint16_t bits) {
    m[0] = std::uint8_t(m[0] | (bits & 0xFF));
    m[1] = std::uint8_t(m[1] | (bits >> 8));
}

} // namespace profilcontraintes

using namespace profilcontraintes;

void ProfilRessource(TypeGenreRessource Genre, TypeProfilContraintesRessource& Profil) {
    Profil = TypeProfilContraintesRessource{};
    Profil.Genre = std::uint8_t(Genre);
    switch (Genre) {
    case TypeGenreRessource::Professeur: {
        TNetProfesseur* t = ProfesseursBaseCourante();
        if (t == nullptr || t->Handle() == nullptr) return;
        Profil.Numero = t->Handle()->XiNumeroCourant();
        ProfilProfesseur(t->Courant(), Profil);
        return;
    }
    case TypeGenreRessource::Groupe: {
        TNetXi* t = HandleDeRessource(Genre);
        if (t == nullptr || t->Handle() == nullptr) return;
        Profil.Numero = t->Handle()->XiNumeroCourant();
        Profil.NombreDOccurences = 1;
        return;
    }
    case TypeGenreRessource::Classe: {
        TNetClasse* t = ClassesBaseCourante();
        if (t == nullptr || t->Handle() == nullptr) return;
        Profil.Numero = t->Handle()->XiNumeroCourant();
        ProfilClasse(t->Courant(), Profil);
        return;
    }
    case TypeGenreRessource::PartieDivision: {
        TNetPartieDeClasse* t = PartiesDeClasseBaseCourante();
        if (t == nullptr || t->Handle() == nullptr) return;
        const std::uint32_t partie = t->Handle()->XiNumeroCourant();
        ProfilDeRessource(TypeGenreRessource::Classe, t->Courant().Classe, Profil);
        Profil.Genre = std::uint8_t(TypeGenreRessource::Classe);
        Profil.Numero = partie;
        Profil.NombreDOccurences = 1;
        return;
    }
    case TypeGenreRessource::Salle: {
        TNetSalle* t = SallesBaseCourante();
        if (t == nullptr || t->Handle() == nullptr) return;
        Profil.Numero = t->Handle()->XiNumeroCourant();
        Profil.NombreDOccurences = t->Courant().NombreDOccurences;
        return;
    }
    default:
        return;
    }
}

void ProfilDeRessource(TypeGenreRessource Genre, std::uint32_t Ressource, TypeProfilContraintesRessource& Profil) {
    Profil = TypeProfilContraintesRessource{};
    TNetXi* t = HandleDeRessource(Genre);
    if (t == nullptr || t->Handle() == nullptr || Ressource == 0 || !t->Handle()->XiExiste(Ressource)) return;
    t->EmpilerCourant();
    if (t->Handle()->XiLire(Ressource)) ProfilRessource(Genre, Profil);
    t->DepilerCourant();
}

void MasqueContraintesAssouplissables(TypeMasqueContraintesAssouplissables& Masque) {
    Masque.fill(0);
    if (TNetContrainteMatiereClasse* t = ContraintesMatiereClasseBaseCourante(); t != nullptr && t->Handle()) {
        TNetMatiere* matieres = MatieresBaseCourante();
        const std::uint32_t vide = matieres != nullptr ? matieres->NumeroMatiereVide() : 0;
        TParcoursXi p;
        t->Handle()->XiParcoursDebut(p, 0);
        for (const void* adresse = nullptr; t->Handle()->XiParcoursSuivantAdresse(p, adresse);) {
            const auto* a = static_cast<const TArticleContrainteMatiereClasse*>(adresse);
            if (a->Classe != 0 && a->Matiere1 != vide && a->Matiere2 != vide && a->Incompatibilite < 8)
                Masque[2] = std::uint8_t(Masque[2] | (1u << a->Incompatibilite));
        }
    }
    if (TNetProfesseur* t = ProfesseursBaseCourante(); t != nullptr && t->Handle()) {
        // The not-designated teacher is known by its name, or by the record the table keeps for it (the
        // name is a translation, absent without a dictionary).
        const std::uint32_t nonDesigne = t->NumeroDeProfesseurNonDesigne();
        TParcoursXi p;
        t->Handle()->XiParcoursDebut(p, 0);
        for (const void* adresse = nullptr; t->Handle()->XiParcoursSuivantAdresse(p, adresse);) {
            const auto* a = static_cast<const TArticleProfesseur*>(adresse);
            if (TProfesseur::NomEtPrenomVides(*a) || EstNonDesigneArticle(*a) || p.Numero == nonDesigne) continue;
            TypeProfilContraintesRessource r{};
            ProfilProfesseur(*a, r);
            std::uint16_t bits = 0;
            if (r.MaxHeuresParJour != 0) bits |= MasqueProfMaxHeuresJour;
            if (r.MaxHeuresMatin != 0 || r.MaxHeuresApresMidi != 0) bits |= MasqueProfMaxHeuresDemiJournee;
            if (r.JoursLibresGarantis != 0) bits |= MasqueProfJoursLibres;
            if (r.DemiJoursLibresGarantis != 0) bits |= MasqueProfDemiJoursLibres;
            if (DemiJourneesLimitees(r)) bits |= MasqueProfDemiJourneesTravaillees;
            if (JoursEcourtes(r)) bits |= MasqueProfJoursEcourtes;
            Ajouter(Masque, bits);
        }
    }
    if (TNetClasse* t = ClassesBaseCourante(); t != nullptr && t->Handle()) {
        const bool djtClasses = DJTPourClasse() && DJTPourClasse()();
        TParcoursXi p;
        t->Handle()->XiParcoursDebut(p, 0);
        for (const void* adresse = nullptr; t->Handle()->XiParcoursSuivantAdresse(p, adresse);) {
            const auto* a = static_cast<const TArticleClasse*>(adresse);
            if (a->Nom.Longueur == 0) continue;
            TypeProfilContraintesRessource r{};
            ProfilClasse(*a, r);
            std::uint16_t bits = 0;
            if (r.MaxHeuresParJour != 0) bits |= MasqueClasseMaxHeuresJour;
            if (r.MaxHeuresMatin != 0 || r.MaxHeuresApresMidi != 0) bits |= MasqueClasseMaxHeuresDemiJournee;
            if (djtClasses && DemiJourneesLimitees(r)) bits |= MasqueClasseDemiJourneesTravaillees;
            if (JoursEcourtes(r)) bits |= MasqueClasseJoursEcourtes;
            Ajouter(Masque, bits);
        }
    }
    const TypeInfoPoids& poids = InfosBaseCourante().InfoPoids;
    if (poids.PoidsJournee != 0) Ajouter(Masque, MasquePoidsJournee);
    if (poids.PoidsMatin != 0 || poids.PoidsApMidi != 0) Ajouter(Masque, MasquePoidsDemiJournee);
}
