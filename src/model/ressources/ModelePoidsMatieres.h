// The model of the subject weights window: the classes that have weighted subjects with their weekly
// weighted load and its limit mark, the subjects of the selected classes with their weights, durations and
// weighted hours sorted by a chosen column, the weight choice applied to the selected pairs, and the
// establishment's limits. One model at a time, known while it lives; the window draws from it.
#pragma once
#include "core/Duree.h"
#include "core/Resultat.h"

#include <QtCore/QString>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct TypeLignePoidsClasse {
    std::uint32_t Classe = 0;
    QString Nom;
    std::uint32_t Total = 0; // weekly weighted load, in weighted places
    bool Depasse = false;    // above the class's weekly limit
};

struct TypeLignePoidsMatiere {
    std::uint32_t Matiere = 0;
    TypeDuree Duree;         // over the selected classes
    TypeDuree DureePonderee; // duration x the pair's weight, over the selected classes
    std::int64_t CleTri = 0;
    std::uint16_t Poids = 0; // the weights 0..10 the selected pairs carry, as bits
    QString Code, Libelle;
};

// Sort kinds = the subject list's column identifiers.
inline constexpr int TriPoidsCouleur = 1, TriPoidsCode = 2, TriPoidsLibelle = 3, TriPoidsPoids = 4,
                     TriPoidsDuree = 5, TriPoidsTotal = 6;

// The highest weight of the set (10 down to 0); -1 when none.
int PoidsMaximalDeMasque(std::uint16_t poids);
// The subjects of the class's weight relations, in the relations' pair order (current base).
std::vector<std::uint32_t> MatieresDeClasse(std::uint32_t classe);

class TModelePoidsMatieres {
public:
    TModelePoidsMatieres();
    ~TModelePoidsMatieres();
    TModelePoidsMatieres(const TModelePoidsMatieres&) = delete;
    TModelePoidsMatieres& operator=(const TModelePoidsMatieres&) = delete;
    // The living model, nullptr when none.
    static TModelePoidsMatieres* Instance();

    // Entering the window: tables made again and everything recomputed (kind 3).
    void Entrer();
    // Kind 0 after a weight choice (the classes to refresh), 1 after a limit change (limits and marks
    // only), 2 after some courses' relations were rebuilt (the classes to refresh), 3 everything.
    void Actualiser(int genre);
    // Classes whose rows a kind 0 or 2 refresh recomputes.
    std::set<std::uint32_t> ClassesARafraichir;

    // In name order.
    const std::vector<TypeLignePoidsClasse>& LignesClasses() const { return classes_; }
    // Whole weighted hours (Total div the places of one hour).
    QString TexteTotalClasse(const TypeLignePoidsClasse& ligne) const;

    // Keeps the classes that exist and whose calendar holds the displayed period; the subject rows follow.
    void SelectionnerClasses(const std::vector<std::uint32_t>& classes);
    const std::vector<std::uint32_t>& ClassesSelectionnees() const { return selection_; }
    bool ListeMatieresVisible() const { return !selection_.empty(); }
    QString TitreMatieres() const;

    // In sort-key order, ties by label then code.
    const std::vector<TypeLignePoidsMatiere>& LignesMatieres() const { return matieres_; }
    int GenreTri() const { return tri_; }
    void Trier(int genre);
    // Column "2" code, "3" label, "4" weight ("XXX" for several), "5" duration and "6" weighted hours
    // (one class selected only); other columns "".
    QString TexteCellule(const TypeLignePoidsMatiere& ligne, int colonne) const;
    void SelectionnerMatieres(const std::vector<std::uint32_t>& matieres);
    const std::vector<std::uint32_t>& MatieresSelectionnees() const { return matieresChoisies_; }

    // Gives the weight (0..10; above: nothing) to the selected pairs that have a relation. With one subject
    // selected that is not the last row, the next subject becomes the selection and the answer is false
    // (the choice stays open); otherwise the selection is emptied and the answer is true.
    bool ValiderChoixPoids(int valeur, IResultat* resultat = nullptr);

    // The pair's duration in the table of durations and the relation's weight; false (both unchanged)
    // when neither is known.
    bool DureeEtPoidsClasseMatiere(std::uint32_t classe, std::uint32_t matiere, TypeDuree& duree,
                                   std::int32_t& poids) const;

    // Limit 0 the morning, 1 the afternoon, 2 the day (0: none); the base's work session starts when it
    // changed; the class rows are refreshed with kind 1.
    void ModifierLimite(int limite, std::int32_t valeur);
    // The labels' items: "FicPoidsMaAucune" then 1 to PoidsMax (twice PoidsMax for the day).
    static QStringList ValeursLimite(int limite);
    // The weekly limit's label.
    static QString TexteLimiteSemaine(bool court);

private:
    void ActualiserLignesClasses(int genre);
    void RemplirLignesMatieres();
    void CalculerClesTri();

    std::vector<TypeLignePoidsClasse> classes_;
    std::vector<std::uint32_t> selection_;
    std::vector<TypeLignePoidsMatiere> matieres_;
    std::vector<std::uint32_t> matieresChoisies_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, TypeDuree> durees_;
    int tri_ = TriPoidsLibelle;
};
