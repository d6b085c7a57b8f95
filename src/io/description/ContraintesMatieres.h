// The subject constraints of classes in the abstract description: pairs of subjects a class may not have
// on the same half-day, the same day or two days running, forbidden successions, maximum hours of a
// subject per half-day or day. Mutually incompatible subjects of a class are written as the maximal
// cliques of their graph, and equal constraints of several classes as one element listing the classes.
//
// They are read from the base's subject-couple rules of the described classes (rules whose subjects are not
// described are left out) and replayed through the rules' own orders.
#pragma once
#include "io/description/DescriptionAbstraite.h"

#include "model/ressources/WinContrainteMatiereClasse.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

// The kinds (the subject-couple rules' own), whose names are also the element names; Rien for any
// other name.
QString NomIncompatibilite(TypeIncompatibiliteMatiereClasse Genre);
TypeIncompatibiliteMatiereClasse IncompatibiliteDeNom(const QString& Nom);

// An undirected graph on the vertices 0 to n, stored as the lower triangle.
class TGrapheNonOriente {
public:
    void AjouterArete(std::uint32_t A, std::uint32_t B, bool Valeur);
    bool EstArete(std::uint32_t A, std::uint32_t B) const;
    std::int64_t DernierSommet() const { return std::int64_t(lignes_.size()) - 1; }
    bool EstSupprime(std::uint32_t V) const { return supprimes_.count(V) != 0; }
    void SupprimerSommets(const std::vector<std::uint32_t>& Sommets);

private:
    std::set<std::uint32_t> supprimes_;
    std::vector<std::vector<bool>> lignes_; // row v: one bit per vertex below v
};

// Reports every maximal clique of the graph once (items in the order the enumeration holds them); the
// callback answers true to stop, and that is then the result.
bool EnumererCliques(const TGrapheNonOriente& Graphe,
                     const std::function<bool(const std::vector<std::uint32_t>&)>& Traiter);

// One subject-class constraint record as the base holds it, subjects and class as description numbers.
struct TypeContrainteMatiereClasseAbs {
    std::uint32_t Matiere1 = 0, Matiere2 = 0;
    TypeIncompatibiliteMatiereClasse Genre = TypeIncompatibiliteMatiereClasse::IncompatibiliteRien;
    std::uint32_t MaxHeures = 0;
};

class TContraintesMatieres : public TLienRessource {
public:
    struct TypeContrainteEnsembleClassesMatieresAbs {
        TypeIncompatibiliteMatiereClasse Genre;
        EnsembleCardinal Matieres, Classes;
    };
    struct TypeContrainteSuccessionMatiereMatiere {
        std::uint32_t Matiere1, Matiere2;
        EnsembleCardinal Classes;
        TypeIncompatibiliteMatiereClasse Genre;
        std::uint32_t MaxHeures;
    };
    struct TypeContrainteClasseMatiereEnsembleAbs {
        TypeIncompatibiliteMatiereClasse Genre;
        std::uint32_t MaxHeures;
        EnsembleCardinal Matieres, Classes;
    };
    std::vector<TypeContrainteEnsembleClassesMatieresAbs> Cliques;
    std::vector<TypeContrainteSuccessionMatiereMatiere> Paires;
    std::vector<TypeContrainteClasseMatiereEnsembleAbs> EnsemblesMatieres;

    // Gathers the records of one class (its description number), as a base read does class by class.
    void RassemblerClasse(std::uint32_t Classe,
                          const std::vector<TypeContrainteMatiereClasseAbs>& Contraintes);

    QString NomLien() const override { return QStringLiteral("TContraintesMatieres"); }
    bool AccepteElement(const QString& Nom) const override;
    void LireDepuisBase(TCorrespondanceBaseXML& C, int Slot) override;
    void CreerDansBase(TCorrespondanceBaseXML& C, int Slot) override;
    void LireXML(TCorrespondanceBaseXML& C, const QDomElement& Racine) override;
    void EcrireXML(TCorrespondanceBaseXML& C, QDomElement& Racine, bool SelectionSeule) override;
    bool ComparerA(TCorrespondanceBaseXML& C, const TLienRessource& Autre) override;

private:
    struct TypeContrainteMatiereEnsembleAbs {
        TypeIncompatibiliteMatiereClasse Genre;
        std::uint32_t MaxHeures;
        EnsembleCardinal Matieres;
    };
    void AjouterContrainte(TypeIncompatibiliteMatiereClasse Genre, std::uint32_t S1, std::uint32_t Classe,
                           std::uint32_t MaxHeures, std::uint32_t S2);
    void AjouterClique(std::uint32_t Classe, TypeIncompatibiliteMatiereClasse Genre,
                       const std::vector<std::uint32_t>& Clique);
    void RegrouperContraintesDeClasse(std::uint32_t Classe);
    std::vector<TypeContrainteMatiereEnsembleAbs> parClasse_;
    // The rule records a creation made.
};
