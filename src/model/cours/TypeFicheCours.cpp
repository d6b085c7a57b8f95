#include "model/cours/TypeFicheCours.h"

#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/FicheGlobale.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/WinGroupe.h"

#include <QtCore/QtEndian>
#include <algorithm>
#include <memory>

namespace {

TServicesFicheCours& services() {
    static TServicesFicheCours s;
    return s;
}

std::unique_ptr<TypeFicheCours>& ficheCoursCourante() {
    static std::unique_ptr<TypeFicheCours> fiche;
    return fiche;
}

int& modeAffichage() {
    static int mode = 0;
    return mode;
}

bool RubriqueValide(int Rubrique) {
    return Rubrique >= 0 && Rubrique < NombreRubriquesFicheCours;
}

std::uint32_t PlacesParSequenceCourante() {
    return InfosBaseCourante().PlacesParSequence;
}

TDomaine SemainesValides() {
    const auto& f = services().SemainesValides;
    return f ? f() : MasqueDomaine;
}

bool AucuneSemaine(const TDomaine& d) {
    return TDomaine::NombreSemaines(d) == 0;
}

void Unir(TDomaine& d, const TDomaine& autre) {
    for (int i = 0; i < 8; ++i)
        d.Octets[i] |= autre.Octets[i];
}

bool SeRencontrent(const TDomaine& a, const TDomaine& b, const TDomaine& c) {
    TDomaine ab{}, abc{};
    TDomaine::Intersection(a, b, ab);
    TDomaine::Intersection(ab, c, abc);
    return !AucuneSemaine(abc);
}

// Sorted sets of record numbers, one per resource kind.
using EnsemblesParGenre = std::array<std::vector<std::uint32_t>, 5>;

void AjouterTrie(std::vector<std::uint32_t>& v, std::uint32_t n) {
    const auto it = std::lower_bound(v.begin(), v.end(), n);
    if (it == v.end() || *it != n) v.insert(it, n);
}

bool RetirerTrie(std::vector<std::uint32_t>& v, std::uint32_t n) {
    const auto it = std::lower_bound(v.begin(), v.end(), n);
    if (it == v.end() || *it != n) return false;
    v.erase(it);
    return true;
}

std::uint32_t ClasseDePartie(std::uint32_t Partie) {
    IRelationsRessources* r = RelationsRessources();
    return r != nullptr ? r->ClasseDePartie(Partie) : 0;
}

bool PartiesLiees(std::uint32_t a, std::uint32_t b) {
    IRelationsRessources* r = RelationsRessources();
    return r != nullptr && r->ExisteRelationPartiesDeClasse(a, b);
}

} // namespace

int RubriqueDeGenre(std::uint8_t Genre) {
    return Genre <= std::uint8_t(TypeGenreRessource::PartieDivision) ? Genre + 1 : 5;
}

void TValeursParPlaceFiche::Initialiser(std::uint32_t Places) {
    for (auto& m : Mots)
        m.assign(Places, 0);
}

void TValeursParPlaceFiche::Effacer() {
    for (auto& m : Mots)
        std::fill(m.begin(), m.end(), 0u);
}

void EnregistrerServicesFicheCours(TServicesFicheCours Services) {
    services() = std::move(Services);
}

const TServicesFicheCours& ServicesFicheCours() {
    return services();
}

bool LireCoursFiche(std::uint32_t NumeroCours, TLectureCoursFiche& Lecture) {
    if (const auto& lire = services().LireCours) return lire(NumeroCours, Lecture);
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr || NumeroCours == 0 || !t->CoursExiste(NumeroCours))
        return false;
    TArticleCours a{};
    if (!t->LireArticle(NumeroCours, a)) return false;
    Lecture.Etat = std::uint8_t(a.Etat);
    Lecture.Etat2 = a.EtatRepartition;
    Lecture.Duree = a.Duree;
    Lecture.Domaine = a.DomaineCours;
    Lecture.Drapeau1 = a.Fractionnable;
    return true;
}

// ---- TypeFicheCours ----

TypeFicheCours::TypeFicheCours() {
    Vider();
}

void TypeFicheCours::Vider() {
    Cours.clear();
    const std::uint32_t places = InfosBaseCourante().PlacesParSemaine;
    DisponibilitesCourantes.Initialiser(places);
    OccupationSemaine.Initialiser(places);
    Disponibilites.Initialiser(places);
    for (auto& r : rubriques_)
        r.clear();
    Etat = 2;
    Duree = PlacesParSequenceCourante();
    Domaine = TDomaine{};
    GroupesCouvrantClasses = false;
    Drapeau1 = false;
    TousEtat2 = false;
    UnSeulCours = false;
    DomaineDemande = TDomaine{};
}

bool TypeFicheCours::ContientCours(std::uint32_t NumeroCours) const {
    return std::binary_search(Cours.begin(), Cours.end(), NumeroCours);
}

std::vector<TGenreRessourceEtNumero> TypeFicheCours::RessourcesDuCours(std::uint32_t NumeroCours,
                                                                       const TDomaine& Semaines) {
    std::vector<TGenreRessourceEtNumero> ressources;
    TNetRelationCoursRessource* t = RelationsCoursRessourceBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return ressources;
    const TDomaine valides = SemainesValides();
    t->ParcourirRelationsDeCours(NumeroCours, [&](std::uint32_t, const TArticleRelationCoursRessource& r) {
        if (SeRencontrent(r.DomaineRelation, Semaines, valides))
            ressources.push_back({std::uint8_t(r.GenreRessource), r.Composante});
        return false;
    });
    return ressources;
}

void TypeFicheCours::AjouterCours(std::uint32_t NumeroCours, bool AvecActualisation,
                                  const TDomaine& Semaines) {
    TLectureCoursFiche c;
    if (ContientCours(NumeroCours) || !LireCoursFiche(NumeroCours, c)) return;
    if (Cours.empty()) {
        DomaineDemande = Semaines;
        Etat = c.Etat;
        Duree = c.Duree;
        if (!AucuneSemaine(c.Domaine)) Domaine = c.Domaine;
        Drapeau1 = c.Drapeau1;
        TousEtat2 = c.Etat2 == 2;
        UnSeulCours = true;
    } else {
        Duree += c.Duree;
        Unir(Domaine, c.Domaine);
        if (c.Etat == 2) Etat = 2;
        TousEtat2 = TousEtat2 && c.Etat2 == 2;
        UnSeulCours = false;
    }
    Cours.insert(std::lower_bound(Cours.begin(), Cours.end(), NumeroCours), NumeroCours);
    AjouterEntree(RubriqueCoursFiche, 0, NumeroCours, c.Duree);
    for (const TGenreRessourceEtNumero& r : RessourcesDuCours(NumeroCours, Semaines))
        AjouterEntree(RubriqueDeGenre(r.Genre), r.Genre, r.Numero, c.Duree);
    if (AvecActualisation) Actualiser();
}

void TypeFicheCours::RetirerCours(std::uint32_t NumeroCours, bool AvecActualisation,
                                  const TDomaine& Semaines) {
    if (!ContientCours(NumeroCours)) return;
    TLectureCoursFiche c;
    const bool lu = LireCoursFiche(NumeroCours, c);
    // The entries the course brought: its own, and one per resource (of the course's duration when
    // the resource came with several courses).
    const auto retirer = [this](int rubrique, std::uint8_t genre, std::uint32_t numero, bool lu,
                                std::uint32_t duree) {
        auto& r = rubriques_[std::size_t(rubrique)];
        auto it = r.end();
        if (lu)
            it = std::find_if(r.begin(), r.end(), [&](const TEntreeRubrique& e) {
                return e.Genre == genre && e.Numero == numero && e.Duree == duree;
            });
        if (it == r.end())
            it = std::find_if(r.begin(), r.end(), [&](const TEntreeRubrique& e) {
                return e.Genre == genre && e.Numero == numero;
            });
        if (it != r.end()) r.erase(it);
    };
    retirer(RubriqueCoursFiche, 0, NumeroCours, lu, c.Duree);
    for (const TGenreRessourceEtNumero& r : RessourcesDuCours(NumeroCours, Semaines))
        retirer(RubriqueDeGenre(r.Genre), r.Genre, r.Numero, lu, c.Duree);
    Cours.erase(std::lower_bound(Cours.begin(), Cours.end(), NumeroCours));
    if (!Cours.empty()) {
        RecalculerValeursCommunes();
    } else {
        Etat = 2;
        Duree = PlacesParSequenceCourante();
        Domaine = TDomaine{};
        Drapeau1 = false;
        TousEtat2 = false;
        UnSeulCours = false;
        GroupesCouvrantClasses = false;
        DomaineDemande = TDomaine{};
    }
    if (AvecActualisation) Actualiser();
}

void TypeFicheCours::RecalculerValeursCommunes() {
    // From the remaining courses themselves: taking the removed course's weeks out of the union would
    // also drop the weeks another selected course shares with it.
    UnSeulCours = Cours.size() == 1;
    TousEtat2 = true;
    bool etat2 = false;
    std::uint8_t dernier = 2;
    std::uint32_t duree = 0;
    TDomaine domaine{};
    for (std::uint32_t n : Cours) {
        TLectureCoursFiche c;
        if (!LireCoursFiche(n, c)) continue;
        TousEtat2 = TousEtat2 && c.Etat2 == 2;
        etat2 = etat2 || c.Etat == 2;
        dernier = c.Etat;
        duree += c.Duree;
        Unir(domaine, c.Domaine);
    }
    Etat = etat2 ? 2 : dernier;
    Duree = duree;
    Domaine = domaine;
}

void TypeFicheCours::Actualiser() {
    GroupesCouvrantClasses = false;
    TNetCours* t = CoursBaseCourante();
    if (t != nullptr) t->EmpilerCourant();
    const auto& ajouter = services().AjouterDisponibilitesCours;
    if (Cours.size() == 1) {
        TLectureCoursFiche c;
        if (LireCoursFiche(Cours.front(), c)) {
            if (ajouter) ajouter(*this, Cours.front());
            CalculerOccupation();
        }
    } else if (Cours.size() > 1) {
        Disponibilites.Effacer();
        if (ajouter)
            for (std::uint32_t n : Cours)
                ajouter(*this, n);
    }
    if (t != nullptr) t->DepilerCourant();
}

void TypeFicheCours::CalculerOccupation() {
    GroupesCouvrantClasses = rubriques_[2].size() == 2;
    EnsemblesParGenre ensembles;
    OccupationSemaine.Initialiser(InfosBaseCourante().PlacesParSemaine);
    const int mode = ModeAffichageFicheCours();
    const bool compter = mode == 1 || mode == 2 || mode == 4 || UnSeulCours;
    if (compter) Disponibilites.Effacer();
    const auto& occuper = services().OccuperRessource;
    IRelationsRessources* relations = RelationsRessources();
    for (int r = 1; r < NombreRubriquesFicheCours; ++r) {
        // A copy: the occupation service may not change the sections under this walk.
        const std::vector<TEntreeRubrique> entrees = rubriques_[std::size_t(r)];
        for (const TEntreeRubrique& e : entrees) {
            if (e.Numero == 0) continue;
            if (occuper) occuper(*this, e, compter);
            if (!GroupesCouvrantClasses) continue;
            const auto genre = TypeGenreRessource(e.Genre);
            if (genre == TypeGenreRessource::Groupe) {
                if (relations == nullptr) continue;
                for (const TGenreRessourceEtNumero& c : relations->ComposantesDuGroupe(e.Numero))
                    if (c.Genre == std::uint8_t(TypeGenreRessource::Classe) ||
                        c.Genre == std::uint8_t(TypeGenreRessource::PartieDivision))
                        AjouterTrie(ensembles[c.Genre], c.Numero);
            } else if (genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::PartieDivision) {
                if (!RetirerTrie(ensembles[e.Genre], e.Numero)) GroupesCouvrantClasses = false;
            }
        }
    }
    if (!ensembles[std::size_t(TypeGenreRessource::Classe)].empty() ||
        !ensembles[std::size_t(TypeGenreRessource::PartieDivision)].empty())
        GroupesCouvrantClasses = false;
}

// ---- Sections ----

int TypeFicheCours::NombreEntrees() const {
    int n = 0;
    for (const auto& r : rubriques_)
        n += int(r.size());
    return n;
}

int TypeFicheCours::NombreEntreesRubrique(int Rubrique) const {
    return RubriqueValide(Rubrique) ? int(rubriques_[std::size_t(Rubrique)].size()) : 0;
}

std::vector<TEntreeRubrique> TypeFicheCours::Entrees() const {
    std::vector<TEntreeRubrique> toutes;
    for (const auto& r : rubriques_)
        toutes.insert(toutes.end(), r.begin(), r.end());
    return toutes;
}

const std::vector<TEntreeRubrique>& TypeFicheCours::EntreesRubrique(int Rubrique) const {
    static const std::vector<TEntreeRubrique> aucune;
    return RubriqueValide(Rubrique) ? rubriques_[std::size_t(Rubrique)] : aucune;
}

int TypeFicheCours::EntreeDeRessource(int Rubrique, std::uint8_t Genre, std::uint32_t Numero) const {
    const auto& r = EntreesRubrique(Rubrique);
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].Genre == Genre && r[i].Numero == Numero) return int(i);
    return -1;
}

const TEntreeRubrique* TypeFicheCours::EntreeA(int Rubrique, int Position) const {
    const auto& r = EntreesRubrique(Rubrique);
    return Position >= 0 && std::size_t(Position) < r.size() ? &r[std::size_t(Position)] : nullptr;
}

void TypeFicheCours::AjouterEntree(int Rubrique, std::uint8_t Genre, std::uint32_t Numero,
                                   std::uint32_t DureeEntree, bool Drapeau) {
    if (!RubriqueValide(Rubrique)) return;
    const bool garderDrapeau = Rubrique == RubriqueCoursFiche && ModeAffichageFicheCours() == 0;
    rubriques_[std::size_t(Rubrique)].push_back({Genre, Numero, DureeEntree, garderDrapeau && Drapeau});
}

void TypeFicheCours::SupprimerEntree(int Rubrique, int Position) {
    if (EntreeA(Rubrique, Position) == nullptr) return;
    auto& r = rubriques_[std::size_t(Rubrique)];
    r.erase(r.begin() + Position);
}

bool TypeFicheCours::PremiereRessource(TEntreeRubrique& Entree) const {
    for (int r = 1; r < NombreRubriquesFicheCours; ++r)
        for (const TEntreeRubrique& e : rubriques_[std::size_t(r)])
            if (e.Numero != 0) {
                Entree = e;
                return true;
            }
    return false;
}

std::uint32_t TypeFicheCours::PremierCours() const {
    TEntreeRubrique e;
    return PremiereEntreeCours(e) ? e.Numero : 0;
}

bool TypeFicheCours::PremiereEntreeCours(TEntreeRubrique& Entree) const {
    for (const TEntreeRubrique& e : rubriques_[RubriqueCoursFiche])
        if (e.Numero != 0) {
            Entree = e;
            return true;
        }
    return false;
}

void TypeFicheCours::ReprendreCours(TypeFicheCours& Fiche) {
    TypeFicheCours& courante = FicheCoursCourante();
    const std::vector<std::uint32_t> cours = courante.Cours;
    const TDomaine semaines = courante.DomaineDemande;
    for (std::uint32_t n : cours)
        Fiche.AjouterCours(n, false, semaines);
    courante.Actualiser();
    auto& r0 = Fiche.rubriques_[RubriqueCoursFiche];
    if (r0.size() > 1) {
        r0.clear();
        r0.push_back(TEntreeRubrique{});
    }
}

void TypeFicheCours::RegrouperRessources(TypeFicheCours& Fiche) {
    ReprendreCours(Fiche);
    auto& groupes = Fiche.rubriques_[2];
    for (std::size_t i = 1; i < groupes.size();) {
        bool double_ = false;
        for (std::size_t j = 0; j < i && !double_; ++j)
            double_ = GroupesEgaux(groupes[j].Numero, groupes[i].Numero);
        if (double_)
            groupes.erase(groupes.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }

    struct Collecte {
        std::uint32_t Numero;
        std::uint32_t Duree;
    };
    std::vector<Collecte> classes, parties;
    const auto contient = [](const std::vector<Collecte>& v, std::uint32_t n) {
        return std::any_of(v.begin(), v.end(), [n](const Collecte& c) { return c.Numero == n; });
    };
    const auto ajouterClasse = [&](std::uint32_t classe, std::uint32_t duree) {
        if (classe == 0) return;
        if (!contient(classes, classe)) classes.push_back({classe, duree});
        std::erase_if(parties, [classe](const Collecte& p) { return ClasseDePartie(p.Numero) == classe; });
    };
    for (int r : {3, 4}) {
        auto& rubrique = Fiche.rubriques_[std::size_t(r)];
        while (rubrique.size() > 1) {
            const TEntreeRubrique e = rubrique[1];
            rubrique.erase(rubrique.begin() + 1);
            if (e.Numero == 0) continue;
            if (r == 3) {
                ajouterClasse(e.Numero, e.Duree);
                continue;
            }
            const std::uint32_t classe = ClasseDePartie(e.Numero);
            if (classe != 0 && contient(classes, classe)) continue;
            const bool liee = std::any_of(parties.begin(), parties.end(), [&](const Collecte& p) {
                return PartiesLiees(e.Numero, p.Numero);
            });
            if (liee && classe != 0)
                ajouterClasse(classe, e.Duree);
            else if (!contient(parties, e.Numero))
                parties.push_back({e.Numero, e.Duree});
        }
    }
    for (const Collecte& c : classes)
        Fiche.AjouterEntree(3, std::uint8_t(TypeGenreRessource::Classe), c.Numero, c.Duree);
    for (const Collecte& p : parties)
        Fiche.AjouterEntree(4, std::uint8_t(TypeGenreRessource::PartieDivision), p.Numero, p.Duree);
}

TGenreRessourceEtNumero
TypeFicheCours::ChoisirRessourceCourante(int GenreAffichage,
                                         const TGenreRessourceEtNumero& Precedente) const {
    if (Cours.empty()) return Precedente;
    if (Precedente.Numero != 0 &&
        EntreeDeRessource(RubriqueDeGenre(Precedente.Genre), Precedente.Genre, Precedente.Numero) >= 0)
        return Precedente;
    const auto classe = std::uint8_t(TypeGenreRessource::Classe);
    const auto partie = std::uint8_t(TypeGenreRessource::PartieDivision);
    TGenreRessourceEtNumero repli{};
    for (int r = 1; r < NombreRubriquesFicheCours; ++r)
        for (const TEntreeRubrique& e : rubriques_[std::size_t(r)]) {
            if (e.Numero == 0) continue;
            if (int(e.Genre) == GenreAffichage || (GenreAffichage == classe && e.Genre == partie))
                return {e.Genre, e.Numero};
            if (GenreAffichage == partie && e.Genre == classe && repli.Numero == 0)
                repli = {e.Genre, e.Numero};
        }
    if (repli.Numero != 0) return repli;
    TEntreeRubrique premiere;
    if (FicheCoursCourante().PremiereRessource(premiere)) return {premiere.Genre, premiere.Numero};
    return Precedente;
}

// ---- Program-wide sheets ----

TypeFicheCours& FicheCoursCourante() {
    auto& fiche = ficheCoursCourante();
    if (!fiche) fiche = std::make_unique<TypeFicheCours>();
    return *fiche;
}

int ModeAffichageFicheCours() {
    return modeAffichage();
}

TypeFicheCours& FicheCoursDeMode(int Mode) {
    return Mode == 1 || Mode == 3 || Mode == 4 ? FicheCoursGlobale() : FicheCoursCourante();
}

void RafraichirFicheCours(int Mode) {
    modeAffichage() = Mode;
    if (const auto& redessiner = services().RedessinerFicheConseils) redessiner(FicheCoursCourante());
}

void FinaliserFichesCours() {
    ficheCoursCourante().reset();
    modeAffichage() = 0;
}

// ---- Display options ----

TOptionsFicheCours InitialiserOptionsFicheCours() {
    TOptionsFicheCours o;
    o.Interrupteurs.fill(1);
    o.Interrupteurs[9] = 0;
    o.Pourcentage = 100;
    return o;
}

QByteArray OptionsFicheCoursEnOctets(const TOptionsFicheCours& Options) {
    QByteArray o(TailleOptionsFicheCours, '\0');
    for (std::size_t i = 0; i < Options.Interrupteurs.size(); ++i)
        o[qsizetype(i)] = char(Options.Interrupteurs[i]);
    qToLittleEndian(Options.Pourcentage, o.data() + 12);
    return o;
}

bool OptionsFicheCoursDepuisOctets(const QByteArray& Octets, TOptionsFicheCours& Options) {
    if (Octets.size() != TailleOptionsFicheCours) return false;
    for (std::size_t i = 0; i < Options.Interrupteurs.size(); ++i)
        Options.Interrupteurs[i] = std::uint8_t(Octets[qsizetype(i)]);
    Options.Pourcentage = qFromLittleEndian<std::int32_t>(Octets.constData() + 12);
    return true;
}
