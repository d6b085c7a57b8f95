#include "EcoleDemo.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/OrdreReseau.h"
#include "database/OrdresTable.h"
#include "model/calendrier/OrdresZEF_Alternance.h"
#include "model/calendrier/WinRelationAlternancePeriodeCalendrier.h"
#include "model/cours/OrdresChampsCours.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/ParametresInfosGestionsElevesZEF.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/eleves/WinEleve.h"
#include "model/eleves/WinMotifSortie.h"
#include "model/eleves/WinPays.h"
#include "model/eleves/WinProvenance.h"
#include "model/eleves/WinRegime.h"
#include "model/eleves/WinRegimeSortie.h"
#include "model/eleves/WinStatutEleve.h"
#include "model/eleves/WinVille.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/previsionnel/OrdresZEF_MEF.h"
#include "model/previsionnel/OrdresZEF_Niveau.h"
#include "model/previsionnel/WinMEF.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/OrdresZEF_Discipline.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/OrdresZEF_RelationPartiesDeClasse.h"
#include "model/ressources/OrdresZEF_RelationSalles.h"
#include "model/ressources/OrdresZEF_Salle.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/WinRelationRessourceEleve.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

const char* const NomsDemo[] = {
    "MARTIN",   "BERNARD", "THOMAS",   "PETIT",    "ROBERT",   "RICHARD",  "DURAND",  "DUBOIS",
    "MOREAU",   "LAURENT", "SIMON",    "MICHEL",   "LEFÈVRE",  "LEROY",    "ROUX",    "DAVID",
    "BERTRAND", "MOREL",   "FOURNIER", "GIRARD",   "N'DIAYE",  "DA SILVA", "ÇELIK",   "O'BRIEN",
    "BONNET",   "DUPONT",  "LAMBERT",  "FONTAINE", "ROUSSEAU", "VINCENT",  "MULLER",  "LEFEBVRE",
    "FAURE",    "ANDRÉ",   "MERCIER",  "BLANC",    "GUÉRIN",   "BOYER",    "GARNIER", "CHEVALIER"};
const char* const PrenomsDemo[] = {"Léa",  "Hugo",   "Chloé",  "Louis", "Emma",   "Gabriel", "Inès",  "Jules",
                                   "Zoé",  "Noé",    "Anaïs",  "Théo",  "Maëlys", "Raphaël", "Jade",  "Adam",
                                   "Lina", "Éloïse", "Arthur", "Manon", "Nathan", "Camille", "Lucas", "Sarah",
                                   "Tom",  "Alice",  "Ethan",  "Rose",  "Mathis", "Louise"};
// Disciplines (8 characters at most) and their subjects: code, label.
struct TMatiereDemo {
    const char* Discipline;
    const char* Code;
    const char* Libelle;
};
const TMatiereDemo MatieresDemo[] = {
    {"LETTRES", "FRANC", "Français"},
    {"MATHS", "MATHS", "Mathématiques"},
    {"HIST-GEO", "HIGEO", "Histoire-géographie"},
    {"HIST-GEO", "EMC", "Enseignement moral et civique"},
    {"LANGUES", "ANG1", "Anglais LV1"},
    {"LANGUES", "ESP2", "Espagnol LV2"},
    {"LANGUES", "ALL2", "Allemand LV2"},
    {"SCIENCES", "SVT", "Sciences de la vie et de la Terre"},
    {"SCIENCES", "PHCH", "Physique-chimie"},
    {"SCIENCES", "TECHN", "Technologie"},
    {"ARTS", "ARTPL", "Arts plastiques"},
    {"ARTS", "MUSIQ", "Éducation musicale"},
    {"EPS", "EPS", "Éducation physique et sportive"},
    {"LETTRES", "LATIN", "Latin"},
    {"LETTRES", "GREC", "Grec ancien"},
    {"LANGUES", "ITA2", "Italien LV2"},
    {"LANGUES", "ANGEU", "Anglais européen"},
    {"SCIENCES", "INFO", "Informatique"},
    {"VIE-SCO", "VIESC", "Vie de classe"},
    {"VIE-SCO", "AP", "Accompagnement personnalisé"},
    {"LETTRES", "CHORA", "Chorale"},
    {"ARTS", "THEAT", "Théâtre"},
    {"SCIENCES", "ASTRO", "Atelier d'astronomie"},
    {"EPS", "ASSPO", "Association sportive"},
    {"VIE-SCO", "DEVFA", "Devoirs faits"},
    {"HIST-GEO", "PATRI", "Patrimoine local"},
};
const char* const VillesDemo[][2] = {
    {"Besançon", "25"}, {"Dole", "39"},        {"Lons-le-Saunier", "39"}, {"Pontarlier", "25"},
    {"Vesoul", "70"},   {"Montbéliard", "25"}, {"Ornans", "25"},          {"Baume-les-Dames", "25"},
    {"Morteau", "25"},  {"Champagnole", "39"}};
const char* const PaysDemo[][2] = {{"France", "Française"},    {"Italie", "Italienne"},
                                   {"Sénégal", "Sénégalaise"}, {"Turquie", "Turque"},
                                   {"Portugal", "Portugaise"}, {"Maroc", "Marocaine"}};

double JourDemo(int a, int m, int j) {
    return double(QDate(1899, 12, 30).daysTo(QDate(a, m, j)));
}

[[noreturn]] void Refuser(const QString& Quoi, const IResultat& Resultat = {}) {
    if (Resultat) throw EResultat(Resultat);
    throw EResultat(QStringLiteral("École de démonstration : %1 refusé").arg(Quoi));
}

std::uint32_t CreerDemo(std::unique_ptr<TOrdreDBReseauCreation> Ordre, const QString& Quoi) {
    const std::uint32_t n = ExecuterEtRetourner(std::move(Ordre), false);
    if (n == 0) Refuser(Quoi);
    return n;
}

template <class T, class A> std::uint32_t CreerSurModeleDemo(T& Table, const A& Modele, const QString& Quoi) {
    return CreerDemo(Table.Ordres().CreerSurModele(Modele, ModeFaire), Quoi);
}

template <class T> std::uint32_t CreerListeDemo(T& Table, const QString& Libelle) {
    typename T::TArticle a{};
    T::InitialiserArticle(a);
    a.LibelleLong = Libelle;
    return CreerSurModeleDemo(Table, a, Libelle);
}

template <class T> T& TableDemo(THandlesTable<T>& Handles, int Slot) {
    T* t = TableDeSlot(Handles, Slot);
    if (t == nullptr) throw std::logic_error("école de démonstration : une table de la base manque");
    return *t;
}

// The partitions are declared records without orders of their own: the generic creation of the
// declared table checks their class reference.
std::uint32_t CreerPartitionDemo(TNetPartition& Table, std::uint32_t Classe, const QString& Nom) {
    TArticlePartition p{};
    p.Nom = Nom;
    p.Classe = Classe;
    p.CouleurParties = CouleurPartitionPaire;
    TOrdresTable<TArticlePartition> ordres(Table, std::make_shared<TReglesOrdresTable>());
    return CreerDemo(ordres.CreerSurModele(p, ModeFaire), Nom);
}

// ---- Courses ----

// What a week of a class looks like: courses of a subject, of so many places, on every week or on
// alternate weeks, for the whole class or split into child courses over the parts of a partition.
enum class TRythmeDemo { ChaqueSemaine, SemainesImpaires, SemainesPaires };
enum class TDecoupageDemo {
    Classe,  // a simple course of the whole class
    Moities, // a parent of two places; a child per half, one after the other, the same teacher
    Langues, // a parent; a child per language part at the same time, each with its teacher
    Groupe,  // a simple course of the group of two classes of a level the class is in
};
// The kinds of rooms, and the room each subject wants.
enum class TGenreSalleDemo { Classe, Laboratoire, Gymnase, Informatique, Arts };
struct TEnseignementDemo {
    const char* Code;
    int Seances;
    int Duree;
    TRythmeDemo Rythme;
    TDecoupageDemo Decoupage;
};
const TEnseignementDemo EnseignementsDemo[] = {
    {"FRANC", 4, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"MATHS", 4, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"HIGEO", 3, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"EMC", 1, 1, TRythmeDemo::SemainesImpaires, TDecoupageDemo::Classe},
    {"ANG1", 3, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"ESP2", 2, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Langues},
    {"SVT", 1, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"PHCH", 1, 2, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Moities},
    {"TECHN", 1, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"ARTPL", 1, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"MUSIQ", 1, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"EPS", 1, 2, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"EPS", 1, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"LATIN", 1, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Groupe},
    {"INFO", 1, 1, TRythmeDemo::ChaqueSemaine, TDecoupageDemo::Classe},
    {"VIESC", 1, 1, TRythmeDemo::SemainesPaires, TDecoupageDemo::Classe},
    {"AP", 1, 1, TRythmeDemo::SemainesImpaires, TDecoupageDemo::Classe},
};
// The subjects of the children of a language course, one per part of the language partition.
const char* const LanguesDemo[] = {"ALL2", "ESP2", "ITA2"};
TGenreSalleDemo GenreSalleDeMatiereDemo(const char* Code) {
    const QLatin1String c(Code);
    if (c == QLatin1String("PHCH") || c == QLatin1String("SVT")) return TGenreSalleDemo::Laboratoire;
    if (c == QLatin1String("EPS")) return TGenreSalleDemo::Gymnase;
    if (c == QLatin1String("TECHN") || c == QLatin1String("INFO")) return TGenreSalleDemo::Informatique;
    if (c == QLatin1String("ARTPL") || c == QLatin1String("MUSIQ")) return TGenreSalleDemo::Arts;
    return TGenreSalleDemo::Classe;
}
// Places a week a teacher is given before another teacher of the subject is taken on.
constexpr int ServiceProfesseurDemo = 18;

// The weeks on which each teacher and class is taken, per grid place. A class part takes its class.
class TOccupationDemo {
public:
    explicit TOccupationDemo(std::uint32_t Places) : places_(Places) {}

    static std::uint64_t Cle(TypeGenreRessource Genre, std::uint32_t Numero) {
        return (std::uint64_t(Genre) << 32) | Numero;
    }
    bool Libre(const std::vector<std::uint64_t>& Cles, std::uint32_t Place, std::uint32_t Duree,
               std::uint64_t Semaines) const {
        for (std::uint64_t c : Cles)
            if (!Libre(c, Place, Duree, Semaines)) return false;
        return true;
    }
    bool Libre(std::uint64_t Cle, std::uint32_t Place, std::uint32_t Duree, std::uint64_t Semaines) const {
        const auto it = semaines_.find(Cle);
        if (it == semaines_.end()) return true;
        for (std::uint32_t p = Place; p < Place + Duree; ++p)
            if ((it->second[p] & Semaines) != 0) return false;
        return true;
    }
    void Prendre(const std::vector<std::uint64_t>& Cles, std::uint32_t Place, std::uint32_t Duree,
                 std::uint64_t Semaines) {
        for (std::uint64_t c : Cles) {
            std::vector<std::uint64_t>& s = semaines_.try_emplace(c, places_, 0).first->second;
            for (std::uint32_t p = Place; p < Place + Duree; ++p)
                s[p] |= Semaines;
        }
    }

private:
    std::uint32_t places_;
    std::map<std::uint64_t, std::vector<std::uint64_t>> semaines_;
};

// A course's resources: kind and number.
using TRessourcesCoursDemo = std::vector<std::pair<TypeGenreRessource, std::uint32_t>>;

// The teachers of each subject, taken on as the courses need them.
class TServicesDemo {
public:
    explicit TServicesDemo(const std::vector<std::uint32_t>& Professeurs)
        : professeurs_(Professeurs), charge_(Professeurs.size(), 0) {}

    // The least busy teacher of the subject with room left in the week; else a teacher of no subject
    // yet; else the least busy of all. Never one of Exclus (the teachers of the other children of a
    // course, who teach at the same time). Charged with Places.
    std::uint32_t Professeur(std::uint32_t Matiere, int Places, const std::vector<std::uint32_t>& Exclus = {}) {
        const auto exclu = [&](std::size_t k) {
            return std::find(Exclus.begin(), Exclus.end(), professeurs_[k]) != Exclus.end();
        };
        std::size_t choisi = professeurs_.size();
        for (std::size_t k : parMatiere_[Matiere])
            if (!exclu(k) && charge_[k] + Places <= ServiceProfesseurDemo &&
                (choisi == professeurs_.size() || charge_[k] < charge_[choisi]))
                choisi = k;
        if (choisi == professeurs_.size() && prochainLibre_ < professeurs_.size()) {
            choisi = prochainLibre_++;
            parMatiere_[Matiere].push_back(choisi);
        }
        if (choisi == professeurs_.size())
            for (std::size_t k = 0; k < professeurs_.size(); ++k)
                if (!exclu(k) && (choisi == professeurs_.size() || charge_[k] < charge_[choisi])) choisi = k;
        if (choisi == professeurs_.size()) choisi = 0;
        charge_[choisi] += Places;
        return professeurs_[choisi];
    }

private:
    const std::vector<std::uint32_t>& professeurs_;
    std::vector<int> charge_;
    std::map<std::uint32_t, std::vector<std::size_t>> parMatiere_;
    std::size_t prochainLibre_ = 0;
};

std::uint32_t CreerCoursDemo(TNetCours& Table, const TArticleCours& Cours) {
    const TOrdresTable<TArticleCours> ordres(Table, std::make_shared<TReglesOrdresTable>());
    return CreerDemo(ordres.CreerSurModele(Cours, ModeFaire), QStringLiteral("cours"));
}

// The parent/child link as the course table holds it on its own: the child's Parente and its
// IdentifiantCours, unique among the children of the parent. Once the parent/child relation table
// exists, its record for (Pere, child) is created here too.
std::uint32_t CreerCoursFilsDemo(TNetCours& Table, std::uint32_t Pere, TArticleCours Fils) {
    Fils.Parente = TypeParenteCours::CoursFils;
    Fils.IdentifiantCours = Table.NouvelIdentifiantCours();
    const std::uint32_t n = CreerCoursDemo(Table, Fils);
    // The parent/child link, which gives the child its root.
    TNetRelationCours* liens = TableRelationCours(Table.Base());
    if (liens == nullptr || !liens->CreerRelationCours(Pere, n))
        throw EResultat(QStringLiteral("École de démonstration : lien de cours fils refusé"));
    return n;
}

void CreerRessourcesCoursDemo(TNetRelationCoursRessource& Table, std::uint32_t Cours,
                              const TRessourcesCoursDemo& Ressources, const TDomaine& Semaines,
                              TEcoleDemo& Ecole) {
    const TOrdresTable<TArticleRelationCoursRessource> ordres(Table, std::make_shared<TReglesOrdresTable>());
    for (const auto& [genre, numero] : Ressources) {
        TArticleRelationCoursRessource r;
        Table.InitialiserRelationCoursRessource(r);
        r.Cours = Cours;
        r.GenreRessource = genre;
        r.Composante = numero;
        r.DomaineRelation = Semaines;
        Ecole.RelationsCoursRessource.push_back(
            CreerDemo(ordres.CreerSurModele(r, ModeFaire), QStringLiteral("ressource de cours")));
    }
}

// ---- Rooms and groups ----

// The single rooms of each kind, in creation order.
using TSallesParGenreDemo = std::map<TGenreSalleDemo, std::vector<std::uint32_t>>;

std::uint32_t CreerSalleDemo(TNetSalle& Table, const QString& Nom, std::uint32_t Capacite) {
    const std::uint32_t n = CreerDemo(std::make_unique<TOrdreCreerSalle>(Table, Nom, ModeFaire), Nom);
    ExecuterSurArticle(
        std::make_unique<TOrdreModifierSalle>(Table, ModificationCapaciteSalle(Capacite), ModeFaire), n);
    return n;
}

// A room group of the given rooms (at most 8 of them), as many occurrences as members, seating what
// each of them seats.
void CreerGroupeDeSallesDemo(int Slot, const QString& Nom, const std::vector<std::uint32_t>& Salles,
                             std::uint32_t Capacite, TEcoleDemo& Ecole) {
    const std::size_t membres = std::min<std::size_t>(Salles.size(), 8);
    if (membres < 2) return;
    TNetSalle& table = TableDemo(HandlesSalle, Slot);
    const std::uint32_t groupe = CreerSalleDemo(table, Nom, Capacite);
    ExecuterSurArticle(std::make_unique<TOrdreModifierSalle>(
                           table, ModificationNombreDOccurencesSalle(std::uint32_t(membres)), ModeFaire),
                       groupe);
    TNetRelationSalles& relations = TableDemo(HandlesRelationSalles, Slot);
    for (std::size_t k = 0; k < membres; ++k)
        CreerDemo(OrdreCreerRelationSalles(relations, groupe, Salles[k], std::uint32_t(k + 1), ModeFaire),
                  Nom);
    Ecole.GroupesDeSalles.push_back(groupe);
}

// Rooms in proportion to the classes: a classroom per class and one more per five, a laboratory and a
// gymnasium per six classes, a computer room and an arts room per ten (two of each of the first two
// kinds, one of the others at least); the laboratories and the gymnasiums in a room group each.
TSallesParGenreDemo GenererSallesDemo(int Slot, TEcoleDemo& Ecole) {
    TNetSalle& table = TableDemo(HandlesSalle, Slot);
    const int classes = int(Ecole.Classes.size());
    struct TGenreDemo {
        TGenreSalleDemo Genre;
        const char* Prefixe;
        int Nombre;
        std::uint32_t Capacite;
    };
    const TGenreDemo genres[] = {
        {TGenreSalleDemo::Classe, "S", classes + classes / 5 + 1, 30},
        {TGenreSalleDemo::Laboratoire, "LABO ", std::max(2, classes / 6), 28},
        {TGenreSalleDemo::Gymnase, "GYM ", std::max(2, classes / 6), 60},
        {TGenreSalleDemo::Informatique, "INFO ", std::max(1, classes / 10), 30},
        {TGenreSalleDemo::Arts, "ARTS ", std::max(1, classes / 10), 30},
    };
    TSallesParGenreDemo parGenre;
    for (const TGenreDemo& g : genres) {
        std::vector<std::uint32_t>& salles = parGenre[g.Genre];
        for (int k = 0; k < g.Nombre; ++k) {
            // Classrooms numbered by floor (101, 102 ...), seating 30 to 35.
            const bool salleDeClasse = g.Genre == TGenreSalleDemo::Classe;
            const QString nom = QString::fromLatin1(g.Prefixe) +
                                QString::number(salleDeClasse ? 100 * (1 + k / 20) + 1 + k % 20 : k + 1);
            const std::uint32_t capacite = salleDeClasse ? g.Capacite + std::uint32_t(k % 6) : g.Capacite;
            salles.push_back(CreerSalleDemo(table, nom, capacite));
            Ecole.Salles.push_back(salles.back());
        }
    }
    CreerGroupeDeSallesDemo(Slot, QStringLiteral("LABOS"), parGenre[TGenreSalleDemo::Laboratoire], 28, Ecole);
    CreerGroupeDeSallesDemo(Slot, QStringLiteral("GYMNASE"), parGenre[TGenreSalleDemo::Gymnase], 60, Ecole);
    return parGenre;
}

// The classes of each group of students, by group.
using TGroupesDemo = std::map<std::uint32_t, std::vector<std::uint32_t>>;

// A group for each two classes of a level ("LAT 6A/6E"), of the two classes and at their level; a
// class left alone in its level has no group.
TGroupesDemo GenererGroupesDemo(int Slot, TEcoleDemo& Ecole) {
    TNetGroupe& groupes = TableDemo(HandlesGroupe, Slot);
    TNetClasse& classes = TableDemo(HandlesClasse, Slot);
    const TOrdresTable<TArticleGroupe> ordres(groupes, std::make_shared<TReglesOrdresTable>());
    const TOrdresTable<TArticleRelationGroupeComposante> ordresComposantes(
        TableDemo(HandlesRelationGroupeComposante, Slot), std::make_shared<TReglesOrdresTable>());
    TGroupesDemo resultat;
    const std::size_t niveaux = std::max<std::size_t>(Ecole.Niveaux.size(), 1);
    for (std::size_t niveau = 0; niveau < niveaux; ++niveau) {
        // The classes of a level are every fourth one (GenererEcoleDemo).
        for (std::size_t i = niveau; i + niveaux < Ecole.Classes.size(); i += 2 * niveaux) {
            const std::vector<std::uint32_t> deux = {Ecole.Classes[i], Ecole.Classes[i + niveaux]};
            TArticleGroupe g{};
            groupes.InitialiserArticleGroupe(g);
            g.Nom = QStringLiteral("LAT %1/%2")
                        .arg(classes.Article(deux[0]).Nom.VersChaine(),
                             classes.Article(deux[1]).Nom.VersChaine());
            g.Niveau = niveau < Ecole.Niveaux.size() ? Ecole.Niveaux[niveau] : 0;
            const std::uint32_t n = CreerDemo(ordres.CreerSurModele(g, ModeFaire), g.Nom.VersChaine());
            for (std::uint32_t c : deux) {
                TArticleRelationGroupeComposante r{};
                r.NumeroGroupe = n;
                r.NumeroComposante = c;
                r.GenreComposante = std::uint8_t(TypeGenreRessource::Classe);
                CreerDemo(ordresComposantes.CreerSurModele(r, ModeFaire), g.Nom.VersChaine());
            }
            Ecole.Groupes.push_back(n);
            resultat.emplace(n, deux);
        }
    }
    return resultat;
}

// The weeks of the school year (weeks 1 to NombreSemaines) and the two halves of it, week about.
struct TSemainesDemo {
    std::uint64_t Toutes = 0, Impaires = 0, Paires = 0;
    std::uint64_t De(TRythmeDemo r) const {
        return r == TRythmeDemo::ChaqueSemaine      ? Toutes
               : r == TRythmeDemo::SemainesImpaires ? Impaires
                                                    : Paires;
    }
};

// The courses of every class, placed where none of their teachers and classes is taken yet.
void GenererCoursDemo(
    int Slot, TAleaDemo& Alea, TEcoleDemo& Ecole,
    const std::map<std::uint32_t, std::vector<std::vector<std::uint32_t>>>& PartiesParClasse,
    const std::map<QString, std::uint32_t>& MatieresParCode, const TSallesParGenreDemo& Salles,
    const TGroupesDemo& Groupes) {
    if (Ecole.Professeurs.empty()) return;
    TNetCours& tableCours = TableDemo(HandlesCours, Slot);
    TNetRelationCoursRessource& relations = TableDemo(HandlesRelationCoursRessource, Slot);
    const TypeInfosBase& infos = InfosGrille(Slot);
    const std::uint32_t places = infos.PlacesParSemaine;
    const std::uint32_t placesParJour = infos.PlacesParJour;
    const std::uint32_t nonPlace = NONPLACE(Slot);
    // Weeks 1 to 52: a course's potential weeks are whole periods of its calendar, here the year.
    TSemainesDemo semaines;
    for (int s = 1; s <= 52; ++s) {
        semaines.Toutes |= std::uint64_t(1) << s;
        (s % 2 ? semaines.Impaires : semaines.Paires) |= std::uint64_t(1) << s;
    }
    TOccupationDemo occupation(places);
    TServicesDemo services(Ecole.Professeurs);

    // The first start place, from a place drawn at random, where the course stays in its day, out of
    // the free half-days, and finds every resource free on its weeks and as many free rooms among
    // Candidates as it asks (all of them when there are fewer), taken in turn from the draw; NONPLACE
    // when there is none, and then the rooms the turn starts with.
    std::vector<std::uint64_t> clesSalles;
    const auto placer = [&](const std::vector<std::uint64_t>& cles, std::uint32_t duree, std::uint64_t mot,
                            const std::vector<std::uint32_t>& candidates, std::size_t nombreSalles,
                            std::vector<std::uint32_t>& sallesPrises) {
        const std::size_t voulues = std::min(nombreSalles, candidates.size());
        const std::uint32_t depart = Alea.Suivant() % std::max<std::uint32_t>(places, 1);
        const auto salle = [&](std::size_t j) { return candidates[(depart + j) % candidates.size()]; };
        for (std::uint32_t k = 0; k < places && placesParJour != 0 && duree <= placesParJour; ++k) {
            const std::uint32_t p = (depart + k) % places;
            if (p % placesParJour + duree > placesParJour) continue;
            bool libre = true;
            for (std::uint32_t q = p; q < p + duree && libre; ++q)
                libre = !EstPlaceDansDemiJourLibre(infos, q);
            if (!libre || !occupation.Libre(cles, p, duree, mot)) continue;
            clesSalles.clear();
            sallesPrises.clear();
            for (std::size_t j = 0; j < candidates.size() && sallesPrises.size() < voulues; ++j) {
                const std::uint64_t c = TOccupationDemo::Cle(TypeGenreRessource::Salle, salle(j));
                if (!occupation.Libre(c, p, duree, mot)) continue;
                clesSalles.push_back(c);
                sallesPrises.push_back(salle(j));
            }
            if (sallesPrises.size() < voulues) continue;
            occupation.Prendre(cles, p, duree, mot);
            occupation.Prendre(clesSalles, p, duree, mot);
            return p;
        }
        sallesPrises.clear();
        for (std::size_t j = 0; j < voulues; ++j)
            sallesPrises.push_back(salle(j));
        return nonPlace;
    };
    // The calendar the load checkers give a course whose classes have none: the table's last.
    const std::vector<std::uint32_t> calendriers = TableDemo(HandlesCalendrier, Slot).TousLesNumeros();
    const std::uint32_t calendrier = calendriers.empty() ? 0 : calendriers.back();
    const auto modele = [&](std::uint32_t matiere, std::uint32_t duree, std::uint64_t mot,
                            std::uint32_t place) {
        TArticleCours c;
        tableCours.InitialiserArticleCours(c);
        c.Calendrier = calendrier;
        c.StatutCours = TypeStatutCours::EnseignementNormal;
        c.Matiere = matiere;
        c.Duree = duree;
        c.DomainePotentiel = DomaineDeMot(semaines.Toutes);
        // The periodicity follows the weeks: every week, or weeks A (odd) or B (even), with the week
        // choice the course creation gives (an unplaced fortnight course has no fixed weeks yet).
        const bool chaque = mot == semaines.Toutes;
        const bool impaires = !chaque && mot == semaines.Impaires;
        c.Periode = chaque                ? TypePeriodeCours::SemaineAB
                    : place == nonPlace ? TypePeriodeCours::SemaineQ
                    : impaires          ? TypePeriodeCours::SemaineA
                                        : TypePeriodeCours::SemaineB;
        c.ChoixSemaine = chaque ? 3 : impaires ? 1 : 2;
        c.Place = place;
        c.Etat = place == nonPlace ? TypeEtatCours::APoser : TypeEtatCours::Pose;
        c.DomaineCours = place == nonPlace ? TDomaine{} : DomaineDeMot(mot);
        return c;
    };
    // A group takes its classes.
    const auto cles = [&Groupes](const TRessourcesCoursDemo& ressources, std::uint32_t classe) {
        std::vector<std::uint64_t> c{TOccupationDemo::Cle(TypeGenreRessource::Classe, classe)};
        for (const auto& [genre, numero] : ressources) {
            if (genre == TypeGenreRessource::Professeur) c.push_back(TOccupationDemo::Cle(genre, numero));
            const auto it = genre == TypeGenreRessource::Groupe ? Groupes.find(numero) : Groupes.end();
            if (it == Groupes.end()) continue;
            for (std::uint32_t k : it->second)
                if (k != classe) c.push_back(TOccupationDemo::Cle(TypeGenreRessource::Classe, k));
        }
        return c;
    };
    // The group of two classes each class is in.
    std::map<std::uint32_t, std::uint32_t> groupeDeClasse;
    for (const auto& [groupe, deLui] : Groupes)
        for (std::uint32_t k : deLui)
            groupeDeClasse.emplace(k, groupe);
    const std::vector<std::uint32_t> aucuneSalle;
    const auto sallesDe = [&](TGenreSalleDemo genre) -> const std::vector<std::uint32_t>& {
        const auto it = Salles.find(genre);
        return it != Salles.end() && !it->second.empty() ? it->second : aucuneSalle;
    };
    std::vector<std::uint32_t> sallesPrises;

    for (std::uint32_t classe : Ecole.Classes) {
        const auto itParties = PartiesParClasse.find(classe);
        const std::vector<std::vector<std::uint32_t>> aucune;
        const auto& partitions = itParties != PartiesParClasse.end() ? itParties->second : aucune;
        for (const TEnseignementDemo& ens : EnseignementsDemo) {
            const auto itMatiere = MatieresParCode.find(QString::fromLatin1(ens.Code));
            if (itMatiere == MatieresParCode.end()) continue;
            const std::uint32_t matiere = itMatiere->second;
            const std::uint64_t mot = semaines.De(ens.Rythme);
            const std::uint32_t duree = std::uint32_t(ens.Duree);
            TDecoupageDemo decoupage = ens.Decoupage;
            // A class without a language partition learns its language as a whole.
            if (decoupage == TDecoupageDemo::Langues && partitions.size() < 2)
                decoupage = TDecoupageDemo::Classe;
            if (decoupage == TDecoupageDemo::Moities && partitions.empty())
                decoupage = TDecoupageDemo::Classe;
            // A group's course is made with its first class.
            const auto itGroupe = groupeDeClasse.find(classe);
            if (decoupage == TDecoupageDemo::Groupe && itGroupe == groupeDeClasse.end())
                decoupage = TDecoupageDemo::Classe;
            if (decoupage == TDecoupageDemo::Groupe && Groupes.at(itGroupe->second).front() != classe)
                continue;
            // Classrooms when the subject's kind of room is missing.
            const std::vector<std::uint32_t>& sallesGenre = sallesDe(GenreSalleDeMatiereDemo(ens.Code));
            const std::vector<std::uint32_t>& candidates =
                sallesGenre.empty() ? sallesDe(TGenreSalleDemo::Classe) : sallesGenre;

            // The children: subject, teacher, part, place relative to the parent, places.
            struct TFilsDemo {
                std::uint32_t Matiere, Professeur, Partie, Place, Duree;
            };
            std::vector<TFilsDemo> fils;
            TRessourcesCoursDemo ressources;
            if (decoupage == TDecoupageDemo::Classe) {
                ressources = {
                    {TypeGenreRessource::Professeur, services.Professeur(matiere, ens.Duree * ens.Seances)},
                    {TypeGenreRessource::Classe, classe}};
            } else if (decoupage == TDecoupageDemo::Groupe) {
                ressources = {
                    {TypeGenreRessource::Professeur, services.Professeur(matiere, ens.Duree * ens.Seances)},
                    {TypeGenreRessource::Groupe, itGroupe->second}};
            } else if (decoupage == TDecoupageDemo::Moities) {
                const std::uint32_t prof = services.Professeur(matiere, ens.Duree * ens.Seances);
                ressources.push_back({TypeGenreRessource::Professeur, prof});
                const std::vector<std::uint32_t>& moities = partitions[0];
                const std::uint32_t dureeFils =
                    std::max<std::uint32_t>(1, duree / std::uint32_t(moities.size()));
                for (std::size_t k = 0; k < moities.size(); ++k) {
                    fils.push_back({matiere, prof, moities[k],
                                    std::min<std::uint32_t>(std::uint32_t(k) * dureeFils, duree - dureeFils),
                                    dureeFils});
                    ressources.push_back({TypeGenreRessource::PartieDivision, moities[k]});
                }
            } else {
                const std::vector<std::uint32_t>& langues = partitions[1];
                for (std::size_t k = 0; k < langues.size(); ++k) {
                    const auto itLangue =
                        MatieresParCode.find(QString::fromLatin1(LanguesDemo[k % std::size(LanguesDemo)]));
                    const std::uint32_t m = itLangue != MatieresParCode.end() ? itLangue->second : matiere;
                    std::vector<std::uint32_t> autres;
                    for (const TFilsDemo& f : fils)
                        autres.push_back(f.Professeur);
                    const std::uint32_t prof = services.Professeur(m, ens.Duree * ens.Seances, autres);
                    fils.push_back({m, prof, langues[k], 0, duree});
                    ressources.push_back({TypeGenreRessource::Professeur, prof});
                    ressources.push_back({TypeGenreRessource::PartieDivision, langues[k]});
                }
            }
            // A room per language; the halves one after the other in the same room.
            const std::size_t nombreSalles = decoupage == TDecoupageDemo::Langues ? fils.size() : 1;
            for (int seance = 0; seance < ens.Seances; ++seance) {
                const std::uint32_t place =
                    placer(cles(ressources, classe), duree, mot, candidates, nombreSalles, sallesPrises);
                TRessourcesCoursDemo avecSalles = ressources;
                for (std::uint32_t s : sallesPrises)
                    avecSalles.push_back({TypeGenreRessource::Salle, s});
                TArticleCours c = modele(matiere, duree, mot, place);
                if (fils.empty()) {
                    const std::uint32_t n = CreerCoursDemo(tableCours, c);
                    Ecole.CoursSimples.push_back(n);
                    CreerRessourcesCoursDemo(relations, n, avecSalles, DomaineDeMot(semaines.Toutes), Ecole);
                    continue;
                }
                c.Parente = TypeParenteCours::CoursPere;
                c.ModeRepartitionReel = 5; // "Personnalisé", what the load checkers require of a parent
                const std::uint32_t pere = CreerCoursDemo(tableCours, c);
                Ecole.CoursPeres.push_back(pere);
                CreerRessourcesCoursDemo(relations, pere, avecSalles, DomaineDeMot(semaines.Toutes), Ecole);
                for (std::size_t k = 0; k < fils.size(); ++k) {
                    const TFilsDemo& f = fils[k];
                    // A child has its parent's state and is never at NONPLACE: its place is relative.
                    TArticleCours a = modele(f.Matiere, f.Duree, mot, f.Place);
                    a.Etat = c.Etat;
                    a.DomaineCours = c.DomaineCours;
                    const std::uint32_t n = CreerCoursFilsDemo(tableCours, pere, a);
                    Ecole.CoursFils.push_back(n);
                    Ecole.PeresDesFils.push_back(pere);
                    TRessourcesCoursDemo duFils = {{TypeGenreRessource::Professeur, f.Professeur},
                                                   {TypeGenreRessource::PartieDivision, f.Partie}};
                    if (!sallesPrises.empty())
                        duFils.push_back({TypeGenreRessource::Salle, sallesPrises[k % sallesPrises.size()]});
                    CreerRessourcesCoursDemo(relations, n, duFils, DomaineDeMot(semaines.Toutes), Ecole);
                }
            }
        }
    }
}

} // namespace

void PoserContraintesDemo(const TEcoleDemo& Ecole) {
    const int slot = NumeroBaseCourante();
    const std::uint32_t heure = std::max<std::uint32_t>(1, InfosBaseDeSlot(slot).PlacesParSequence);
    TNetProfesseur& profs = TableDemo(HandlesProfesseur, slot);
    for (std::size_t i = 0; i < Ecole.Professeurs.size(); ++i) {
        const std::uint32_t p = Ecole.Professeurs[i];
        const auto modifier = [&profs, p](TModificationProfesseur m) {
            ExecuterSurArticle(std::make_unique<TOrdreModifierProfesseur>(profs, std::move(m), ModeFaire), p);
        };
        modifier(ModificationMaxHeuresParJourProfesseur(6 * heure));
        if (i % 3 == 0) modifier(ModificationMaxMatinsTravaillesProfesseur(4));
        if (i % 4 == 1) modifier(ModificationJoursLibresGarantisProfesseur(1));
        if (i % 5 == 2) {
            modifier(ModificationJoursEcourtesMatinProfesseur(2));
            modifier(ModificationHeuresEcourteesMatinProfesseur(heure));
        }
    }
    // A morning break halfway through the morning, on a sequence's edge, that every course keeps off.
    const std::uint32_t finMatinee = InfosBaseDeSlot(slot).DemiPension.FinMatinee;
    if (const std::uint32_t pause = finMatinee / 2 / heure * heure; pause > 0 && pause < 255) {
        TypeInterClasse inter = InfosBaseDeSlot(slot).InterClasse;
        inter.Actif[0] = 1;
        inter.Place[0] = std::uint8_t(pause);
        ExecuterEtLiberer(std::make_unique<TOrdreModifierInterClasseSurModele>(inter));
        std::vector<std::uint32_t> cours = Ecole.CoursSimples;
        cours.insert(cours.end(), Ecole.CoursPeres.begin(), Ecole.CoursPeres.end());
        ExecuterEtLiberer(
            std::make_unique<TOrdreModifierCoursSurDomaineBool>(slot, cours, MasqueDomaine, 1, true));
    }
    TNetClasse& classes = TableDemo(HandlesClasse, slot);
    TNetContrainteMatiereClasse& couples = TableDemo(HandlesContrainteMatiereClasse, slot);
    for (const std::uint32_t c : Ecole.Classes) {
        ExecuterSurArticle(std::make_unique<TOrdreModifierClasse>(
                               classes, ModificationMaxHeuresParJourClasse(7 * heure), ModeFaire),
                           c);
        ExecuterSurArticle(std::make_unique<TOrdreModifierClasse>(
                               classes, ModificationMaxHeuresMatinClasse(4 * heure), ModeFaire),
                           c);
        if (Ecole.Matieres.size() >= 2)
            CreerDemo(std::make_unique<TOrdreCreerContrainteMatiereClasse>(
                          couples, c, Ecole.Matieres[0], Ecole.Matieres[1], IncompatibiliteMemeDemiJournee, 0,
                          false, false, ModeFaire),
                      QStringLiteral("matières incompatibles"));
        if (Ecole.Matieres.size() >= 4)
            CreerDemo(std::make_unique<TOrdreCreerContrainteMatiereClasse>(
                          couples, c, Ecole.Matieres[2], Ecole.Matieres[3], IncompatibiliteSuccessionInterdite,
                          0, false, false, ModeFaire),
                      QStringLiteral("succession interdite"));
    }
}

TEcoleDemo GenererEcoleDemo(const TTaillesEcoleDemo& Tailles) {
    const int slot = NumeroBaseCourante();
    TAleaDemo alea(Tailles.Graine);
    TEcoleDemo e;

    // The establishment and the school year.
    TNetEtablissement& etablissements = TableDemo(HandlesEtablissement, slot);
    if (!etablissements.ChercherEtablissementPrincipal()) Refuser(QStringLiteral("établissement principal"));
    {
        TArticleEtablissement m = etablissements.Courant();
        m.Nom = QStringLiteral("Collège Victor Hugo");
        m.Adresse = QStringLiteral("12 rue des Écoles");
        m.CP = QStringLiteral("25000");
        m.Ville = QStringLiteral("Besançon");
        m.Academie = QStringLiteral("Besançon");
        m.Departement = QStringLiteral("Doubs");
        m.NumeroRNE = QStringLiteral("0250001A");
        m.TelSecretariat = QStringLiteral("03 81 00 00 00");
        ExecuterEtLiberer(
            std::make_unique<TOrdreModifierEtablissementSurModele>(etablissements, m, ModeFaire));
    }
    TypeInfosBase& infos = InfosBaseDeSlot(slot);
    AffecterPremiereDate(infos, JourDemo(2025, 9, 1));
    AffecterDerniereDate(infos, JourDemo(2026, 7, 4));
    // The frequencies: every week, weeks A the odd ones, weeks B the even ones (a course on alternate
    // weeks is placed on one of them).
    {
        std::array<TDomaine, 3> frequences{};
        for (int n = 1; n <= 52; ++n) {
            TDomaine::Inclure(frequences[0], n);
            TDomaine::Inclure(frequences[n % 2 ? 1 : 2], n);
        }
        AffecterDomainesFrequences(infos, frequences);
    }
    AffecterCommentaireBase(infos, QStringLiteral("École de démonstration"));
    // No half-board on Wednesday, whose afternoon is free.
    AffecterJourDemiPension(infos, 2, false);
    AffecterDemiJourLibre(infos, 1, 2, true);
    AffecterGererEleves(infos.InfosGestionEleves, true);
    // The year in terms, the calendar of rank 1. Calendars have no orders of their own yet: the generic
    // creation of the declared table.
    {
        TNetCalendrier& calendriers = TableDemo(HandlesCalendrier, slot);
        TArticleCalendrier c{};
        TNetCalendrier::InitialiserArticleCalendrier(c);
        c.Libelle = QStringLiteral("Trimestres");
        c.ModeleCalendrier = 0;
        c.Rang = 1;
        const TOrdresTable<TArticleCalendrier> ordres(calendriers, std::make_shared<TReglesOrdresTable>());
        const std::uint32_t trimestres = CreerDemo(ordres.CreerSurModele(c, ModeFaire), QStringLiteral("Trimestres"));
        // Linked to the year's period through its annual alternations, so that a course of this
        // calendar takes place on the school's weeks.
        TOrdreCreerRelationsAlternancesAnnuellesCalendrier liens(
            TableDemo(HandlesRelationAlternancePeriodeCalendrier, slot), trimestres, ModeFaire);
        if (IResultat r = liens.Executer(); EstEchec(r)) Refuser(QStringLiteral("Trimestres"), r);
    }

    // Levels, disciplines and subjects.
    TNetNiveau& niveaux = TableDemo(HandlesNiveau, slot);
    const char* const nomsNiveaux[] = {"6ème", "5ème", "4ème", "3ème"};
    for (const char* n : nomsNiveaux) {
        const QString libelle = QString::fromUtf8(n);
        // A new base may already hold the built-in level of that label.
        std::uint32_t numero = 0;
        for (std::uint32_t k : niveaux.TousLesNumeros())
            if (niveaux.Article(k).Libelle.VersChaine().compare(libelle, Qt::CaseInsensitive) == 0)
                numero = k;
        if (numero == 0)
            numero = CreerDemo(std::make_unique<TOrdreCreerNiveau>(niveaux, libelle, ModeFaire), libelle);
        e.Niveaux.push_back(numero);
    }
    TNetDiscipline& disciplines = TableDemo(HandlesDiscipline, slot);
    TNetMatiere& matieres = TableDemo(HandlesMatiere, slot);
    std::map<QString, std::uint32_t> parDiscipline;
    std::map<QString, std::uint32_t> matieresParCode;
    const int nombreMatieres = std::min<int>(Tailles.Matieres, int(std::size(MatieresDemo)));
    for (int i = 0; i < nombreMatieres; ++i) {
        const TMatiereDemo& d = MatieresDemo[i];
        const QString discipline = QString::fromUtf8(d.Discipline);
        auto it = parDiscipline.find(discipline);
        if (it == parDiscipline.end()) {
            const std::uint32_t n = CreerDemo(
                std::make_unique<TOrdreCreerDiscipline>(disciplines, discipline, ModeFaire), discipline);
            it = parDiscipline.emplace(discipline, n).first;
            e.Disciplines.push_back(n);
        }
        const QString code = QString::fromUtf8(d.Code);
        const std::uint32_t m = CreerDemo(
            std::make_unique<TOrdreCreerMatiere>(matieres, code, QString::fromUtf8(d.Libelle), ModeFaire),
            code);
        ExecuterSurArticle(OrdreModifierDisciplineMatiere(matieres, it->second, ModeFaire), m);
        e.Matieres.push_back(m);
        matieresParCode.emplace(code, m);
    }

    // Teachers.
    TNetProfesseur& professeurs = TableDemo(HandlesProfesseur, slot);
    std::set<std::pair<QString, QString>> nomsProfesseurs;
    for (int i = 0; i < Tailles.Professeurs; ++i) {
        // A name and first name not given yet; double-barrelled names once the simple pairs grow scarce.
        QString nom, prenom;
        do {
            nom = QString::fromUtf8(alea.Parmi(NomsDemo));
            if (nomsProfesseurs.size() >= 400)
                nom += QStringLiteral("-") + QString::fromUtf8(alea.Parmi(NomsDemo));
            prenom = QString::fromUtf8(alea.Parmi(PrenomsDemo));
        } while (!nomsProfesseurs.insert({nom, prenom}).second);
        e.Professeurs.push_back(CreerDemo(
            std::make_unique<TOrdreCreerProfesseur>(professeurs, nom, prenom, false, ModeFaire), nom));
    }

    // Classes with their level; every class has a partition in halves, one class in three a language
    // partition too.
    TNetClasse& classes = TableDemo(HandlesClasse, slot);
    TNetPartition& partitions = TableDemo(HandlesPartition, slot);
    TNetPartieDeClasse& parties = TableDemo(HandlesPartieDeClasse, slot);
    std::map<std::uint32_t, std::vector<std::vector<std::uint32_t>>> partiesParClasse;
    for (int i = 0; i < Tailles.Classes; ++i) {
        const int niveau = i % 4;
        // "6A" .. "3Z", then "6A1" .. for the large schools of the benchmarks.
        const int rang = i / 4;
        QString nom = QStringLiteral("%1%2").arg(6 - niveau).arg(QChar(u'A' + rang % 26));
        if (rang >= 26) nom += QString::number(rang / 26);
        const std::uint32_t c = CreerDemo(std::make_unique<TOrdreCreerClasse>(classes, nom, ModeFaire), nom);
        ExecuterSurArticle(
            std::make_unique<TOrdreModifierClasse>(
                classes, ModificationNiveauClasse(e.Niveaux[std::size_t(niveau)], false), ModeFaire),
            c);
        e.Classes.push_back(c);
        std::vector<std::vector<const char*>> decoupages = {{"G1", "G2"}};
        if (i % 3 == 0) decoupages.push_back({"ALL", "ESP", "ITA"});
        const char* const nomsPartitions[] = {"Moitiés", "Langues"};
        for (std::size_t k = 0; k < decoupages.size(); ++k) {
            const std::uint32_t p = CreerPartitionDemo(partitions, c, QString::fromUtf8(nomsPartitions[k]));
            e.Partitions.push_back(p);
            std::vector<std::uint32_t> deLaPartition;
            for (const char* suffixe : decoupages[k]) {
                const QString nomPartie = QStringLiteral("%1 %2").arg(nom, QString::fromLatin1(suffixe));
                const std::uint32_t n = CreerDemo(
                    std::make_unique<TOrdreCreerPartieDeClasse>(parties, nomPartie, c, p, false, ModeFaire),
                    nomPartie);
                deLaPartition.push_back(n);
                e.PartiesDeClasse.push_back(n);
            }
            partiesParClasse[c].push_back(std::move(deLaPartition));
        }
        // Every student has one part of each partition, so parts of two partitions share students: the
        // relation between them (both ways) tells the engine they never run side by side.
        const std::vector<std::vector<std::uint32_t>>& deLaClasse = partiesParClasse[c];
        TNetRelationPartiesDeClasse& relations = TableDemo(HandlesRelationPartiesDeClasse, slot);
        for (std::size_t k = 0; k < deLaClasse.size(); ++k)
            for (std::size_t l = 0; l < deLaClasse.size(); ++l)
                if (k != l)
                    for (const std::uint32_t a : deLaClasse[k])
                        for (const std::uint32_t b : deLaClasse[l])
                            if (relations.NumeroRelationPartiesDeClasse(a, b) == 0)
                                CreerDemo(OrdreCreerRelationPartiesDeClasse(relations, a, b, true, ModeFaire),
                                          QStringLiteral("relation de parties"));
    }

    // The students' reference data.
    TNetVille& villes = TableDemo(HandlesVille, slot);
    for (const auto& v : VillesDemo) {
        TArticleVille a{};
        TNetVille::InitialiserArticleVille(a);
        a.Libelle = QString::fromUtf8(v[0]);
        a.CodeDepartement = QString::fromLatin1(v[1]);
        e.Villes.push_back(CreerSurModeleDemo(villes, a, a.Libelle.VersChaine()));
    }
    TNetPays& pays = TableDemo(HandlesPays, slot);
    for (const auto& p : PaysDemo) {
        TArticlePays a{};
        a.Nom = QString::fromUtf8(p[0]);
        a.Nationalite = QString::fromUtf8(p[1]);
        e.Pays.push_back(CreerSurModeleDemo(pays, a, a.Nom.VersChaine()));
    }
    std::vector<std::uint32_t> mefs, statuts, provenances, motifs, regimes, regimesSortie;
    TNetMEF& tableMEF = TableDemo(HandlesMEF, slot);
    const char* const codesMEF[][2] = {
        {"10010012110", "6EME"}, {"10110001110", "5EME"}, {"10210001110", "4EME"}, {"10310019110", "3EME"}};
    for (const auto& m : codesMEF)
        mefs.push_back(
            CreerDemo(OrdreCreerMEF(tableMEF, QString::fromLatin1(m[0]), QString(), QString::fromLatin1(m[1]),
                                    QString::fromLatin1(m[1]), true, ModeFaire),
                      QString::fromLatin1(m[0])));
    for (const char* s : {"Scolaire", "Apprenti"})
        statuts.push_back(CreerListeDemo(TableDemo(HandlesStatutEleve, slot), QString::fromLatin1(s)));
    for (const char* s : {"Même établissement", "Autre collège", "École primaire"})
        provenances.push_back(CreerListeDemo(TableDemo(HandlesProvenance, slot), QString::fromUtf8(s)));
    for (const char* s : {"Déménagement", "Orientation"})
        motifs.push_back(CreerListeDemo(TableDemo(HandlesMotifSortie, slot), QString::fromUtf8(s)));
    TNetEleve& eleves = TableDemo(HandlesEleve, slot);
    regimes.push_back(eleves.NumeroDeRegimeParDefaut());
    regimes.push_back(CreerListeDemo(TableDemo(HandlesRegime, slot), QStringLiteral("Demi-pensionnaire")));
    regimes.push_back(CreerListeDemo(TableDemo(HandlesRegime, slot), QStringLiteral("Interne")));
    regimesSortie.push_back(eleves.NumeroDeRegimeSortieParDefaut());
    {
        TArticleRegimeSortie rs{};
        rs.Code = QStringLiteral("LIB");
        rs.Description = QStringLiteral("Sortie libre");
        regimesSortie.push_back(
            CreerSurModeleDemo(TableDemo(HandlesRegimeSortie, slot), rs, QStringLiteral("LIB")));
    }

    // The students: one class each, one part of each partition of their class, a delegate per class.
    TNetRelationRessourceEleve& relations = TableDemo(HandlesRelationRessourceEleve, slot);
    std::set<std::tuple<QString, QString, double>> cles;
    std::set<std::uint32_t> classesAvecDelegue;
    for (int i = 0; i < Tailles.Eleves && !e.Classes.empty(); ++i) {
        const std::size_t rangClasse = std::size_t(i) % e.Classes.size();
        const std::uint32_t classe = e.Classes[rangClasse];
        const int niveau = int(rangClasse % 4);
        TArticleEleve m;
        eleves.InitialiserArticleEleve(m);
        do {
            m.Nom = QString::fromUtf8(alea.Parmi(NomsDemo));
            m.Prenom = QString::fromUtf8(alea.Parmi(PrenomsDemo));
            m.Date = JourDemo(2014 - niveau - (alea.Entre(0, 9) == 0 ? 1 : 0), alea.Entre(1, 12),
                              alea.Entre(1, 28));
        } while (
            !cles.insert({m.Nom.VersChaine().toUpper(), m.Prenom.VersChaine().toUpper(), m.Date}).second);
        m.NumeroNational = QStringLiteral("%1%2")
                               .arg(alea.Suivant() % 1000000000u, 10, 10, QLatin1Char('0'))
                               .arg(QChar(QLatin1Char(char('A' + alea.Entre(0, 25)))));
        m.Sexe = std::uint8_t(alea.Entre(0, 1));
        m.VilleNaissance = alea.Entre(0, 4) == 0 ? 0 : alea.Parmi(e.Villes);
        m.PaysNat = alea.Entre(0, 5) == 0 ? alea.Parmi(e.Pays) : e.Pays[0];
        m.PaysNaissance = m.PaysNat;
        TAnneeEleve& annee = m.Annees[0];
        annee.MEF = mefs[std::size_t(niveau)];
        annee.Regime = alea.Parmi(regimes);
        annee.RegimeSortie = alea.Parmi(regimesSortie);
        annee.StatutEleve = statuts[alea.Entre(0, 19) == 0 ? 1 : 0];
        annee.Redoublant = alea.Entre(0, 19) == 0;
        annee.DateDebutScolarite = JourDemo(2025, 9, 1);
        annee.DateFinScolarite = JourDemo(2026, 7, 4);
        m.Email = QStringLiteral("eleve%1@college-demo.example").arg(i + 1);
        m.Adresse[0] = QStringLiteral("%1 rue des Écoles").arg(alea.Entre(1, 120));
        m.CodePostal = QStringLiteral("25%1").arg(alea.Entre(0, 999), 3, 10, QLatin1Char('0'));
        m.Ville = alea.Parmi(e.Villes);
        m.Pays = e.Pays[0];
        m.Provenance = alea.Parmi(provenances);
        m.MotifSortie = alea.Entre(0, 29) == 0 ? alea.Parmi(motifs) : 0;
        m.NumeroDansEtablissement = QString::number(1000 + i);

        IResultat r;
        std::uint32_t n = 0;
        if (classesAvecDelegue.insert(classe).second) {
            if (!CreerEleveDelegueSurModele(m, classe, &r)) Refuser(m.Nom.VersChaine(), r);
            n = eleves.Handle()->XiNumeroCourant();
        } else {
            if (!CreerEleveSurModele(m, &r)) Refuser(m.Nom.VersChaine(), r);
            n = eleves.Handle()->XiNumeroCourant();
            CreerDemo(std::make_unique<TOrdreCreerRelationRessourceEleve>(
                          relations, classe, n, TypeGenreRessource::Classe, ModeFaire),
                      m.Nom.VersChaine());
        }
        for (const std::vector<std::uint32_t>& partition : partiesParClasse[classe])
            if (!AjouterEleveARessource(relations, alea.Parmi(partition), n,
                                        TypeGenreRessource::PartieDivision, false))
                Refuser(QStringLiteral("partie de classe de %1").arg(m.Nom.VersChaine()));
        e.Eleves.push_back(n);
    }

    const TSallesParGenreDemo salles = GenererSallesDemo(slot, e);
    const TGroupesDemo groupes = GenererGroupesDemo(slot, e);
    GenererCoursDemo(slot, alea, e, partiesParClasse, matieresParCode, salles, groupes);
    return e;
}

TEcoleDemo CreerEcoleDemo(const QString& Fichier, const TTaillesEcoleDemo& Tailles) {
    // A demo school never replaces a file.
    if (QFileInfo::exists(Fichier))
        throw EResultat(QStringLiteral("École de démonstration : le fichier existe déjà : %1").arg(Fichier));
    AffecterBaseCourante(0);
    TNetBase* base = ObtenirNetBase(0);
    if (base == nullptr) throw std::logic_error("école de démonstration : aucune base dans l'emplacement 0");
    base->CreerNouvelleBase(Fichier);
    try {
        TEcoleDemo e = GenererEcoleDemo(Tailles);
        base->Enregistrer();
        base->Fermer();
        return e;
    } catch (...) {
        // A school half made is not a demo school: nothing of it stays on disk.
        base->Fermer();
        QFile::remove(Fichier);
        throw;
    }
}
