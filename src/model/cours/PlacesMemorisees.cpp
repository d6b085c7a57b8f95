#include "model/cours/PlacesMemorisees.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/SauvegardeAutomatique.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

TPlaceEtDuree PlaceEtDureeParDefaut() {
    TPlaceEtDuree p{};
    p.Periode = TypePeriodeCours::SemaineAB;
    return p;
}

bool TAssociationCardinalPlaceEtDuree::Premier(quint32& Cle, TPlaceEtDuree& Valeur) {
    curseur_.emplace(CurseurClefs());
    return Suivant(Cle, Valeur);
}

bool TAssociationCardinalPlaceEtDuree::Suivant(quint32& Cle, TPlaceEtDuree& Valeur) {
    if (!curseur_ || !curseur_->Suivant()) {
        curseur_.reset();
        return false;
    }
    Cle = curseur_->Cle();
    Valeur = curseur_->Valeur();
    return true;
}

bool TMultiAssociationCardinalPlaceEtDuree::Premier(quint32& Cle, TPlaceEtDuree& Valeur) {
    curseur_.emplace(CurseurPaires());
    return Suivant(Cle, Valeur);
}

bool TMultiAssociationCardinalPlaceEtDuree::Suivant(quint32& Cle, TPlaceEtDuree& Valeur) {
    if (!curseur_ || !curseur_->Suivant()) {
        curseur_.reset();
        return false;
    }
    Cle = curseur_->Cle();
    Valeur = curseur_->Valeur();
    return true;
}

void TMultiAssociationCardinalPlaceEtDuree::AjouterZone(quint32 Cours, std::uint32_t Place,
                                                        TypePeriodeCours Periode, std::int32_t Duree,
                                                        TDomaine& Domaine) {
    Curseur c = CurseurDe(Cours);
    while (c.Suivant()) {
        const TPlaceEtDuree v = c.Valeur();
        if (v.Place != Place || v.Periode != Periode) continue;
        const TDomaine semaines = v.Domaine;
        bool retirer = false;
        if (v.Duree == Duree) {
            Domaine = DomaineDeMot(MotDomaine(Domaine) | MotDomaine(semaines));
            retirer = true;
        } else if (v.Duree < Duree && MotDomaine(semaines) == MotDomaine(Domaine)) {
            retirer = true;
        }
        if (retirer) {
            AffecterPaire(Cours, v, false);
            break;
        }
    }
    TPlaceEtDuree nouvelle{};
    InitialiserPlaceEtDuree(Place, Duree, Periode, Domaine, nouvelle);
    AffecterPaire(Cours, nouvelle, true);
}

// ---- Remembered places ----

namespace {

std::array<std::unique_ptr<TAssociationCardinalPlaceEtDuree>, NombreSlotsInfosBase>& PlacesParSlotPM() {
    static std::array<std::unique_ptr<TAssociationCardinalPlaceEtDuree>, NombreSlotsInfosBase> places;
    return places;
}

int SlotPM(int numeroBase) {
    const int slot = numeroBase < 0 ? NumeroBaseCourante() : numeroBase;
    if (slot < 0 || slot >= NombreSlotsInfosBase) throw std::out_of_range("emplacement de base");
    return slot;
}

TGardeEssaiCours*& GardeCourantePM() {
    static TGardeEssaiCours* garde = nullptr;
    return garde;
}

// The first of -1, -2, ... that no record of the table has as Ident.
std::uint32_t IdentTemporairePM(const TNetXi& table) {
    for (std::uint32_t k = 1; k != 0; ++k) {
        const std::uint32_t ident = 0u - k;
        std::uint32_t numero = 0;
        if (!table.NumeroDIdent(ident, numero)) return ident;
    }
    return 0;
}

// Stores a record directly with a temporary Ident; 0 when refused. Cursor kept.
std::uint32_t CreerDirectPM(TNetXi& table, void* article) {
    TXi* xi = table.Handle();
    if (xi == nullptr) return 0;
    const std::uint32_t ident = IdentTemporairePM(table);
    if (ident == 0) return 0;
    std::memcpy(article, &ident, sizeof ident);
    XiGardeCourant garde(*xi);
    try {
        return xi->XiCreerArticleDepuis(article);
    } catch (const std::exception&) {
        return 0;
    }
}

TypePeriodeCours PeriodeFilsPM(TypePeriodeCours periode, TypePeriodeCours propre) {
    if (periode == TypePeriodeCours::SemaineA || periode == TypePeriodeCours::SemaineQ)
        return TypePeriodeCours::SemaineA;
    if (periode == TypePeriodeCours::SemaineB) return TypePeriodeCours::SemaineB;
    return propre;
}

void MemoriserEtModifierUnPM(TNetCours& t, std::uint32_t numero, TypeEtatCours etat, std::uint32_t place,
                             TypePeriodeCours periode) {
    TArticleCours a{};
    if (!t.LireArticle(numero, a)) return;
    TAssociationCardinalPlaceEtDuree& places = PlacesMemorisees();
    if (!places.Existe(numero)) {
        TPlaceEtDuree m{};
        InitialiserPlaceEtDuree(a.Place, std::int32_t(a.Etat), a.Periode, a.DomaineCours, m);
        places.AffecterPaire(numero, m, true);
        if (TGardeEssaiCours* g = TGardeEssaiCours::Courante())
            g->NoterCoursMemorise(NumeroBaseCourante(), numero);
    }
    a.Place = place;
    a.Etat = etat;
    a.Periode = periode;
    if (EtatCoursPlace(etat)) {
        if ((MotDomaine(a.DomaineCours) & MotMasqueDomaine) == 0) a.DomaineCours = a.DomainePotentiel;
    } else {
        a.DomaineCours = TDomaine{};
    }
    t.Handle()->XiModifierNumero(numero, &a);
}

bool RestaurerUnPM(TNetCours& t, int slot, std::uint32_t numero) {
    TAssociationCardinalPlaceEtDuree& places = PlacesMemorisees(slot);
    TArticleCours a{};
    if (!places.Existe(numero) || !t.LireArticle(numero, a)) return false;
    const TPlaceEtDuree m = places.Element(numero);
    a.Place = m.Place;
    a.Etat = TypeEtatCours(m.Duree);
    a.Periode = m.Periode;
    a.DomaineCours = m.Domaine;
    t.Handle()->XiModifierNumero(numero, &a);
    places.RetirerCle(numero);
    return true;
}

// The record of a slot's table still holds the given Ident.
bool ArticleTemporairePresentPM(TNetXi* table, std::uint32_t numero, std::uint32_t ident) {
    if (table == nullptr || table->Handle() == nullptr || !table->Handle()->XiExiste(numero)) return false;
    std::uint32_t lu = 0;
    return table->IdentDeNumero(numero, lu) && lu == ident;
}

} // namespace

TAssociationCardinalPlaceEtDuree& PlacesMemorisees(int NumeroBase) {
    auto& p = PlacesParSlotPM()[std::size_t(SlotPM(NumeroBase))];
    if (!p) p = std::make_unique<TAssociationCardinalPlaceEtDuree>();
    return *p;
}

void OublierPlacesMemorisees() {
    for (auto& p : PlacesParSlotPM())
        p.reset();
}

void OublierPlacesMemoriseesDeBase(int NumeroBase) {
    if (NumeroBase >= 0 && NumeroBase < NombreSlotsInfosBase)
        PlacesParSlotPM()[std::size_t(NumeroBase)].reset();
}

void EnregistrerPlacesMemorisees() {
    static bool fait = false;
    if (fait) return;
    fait = true;
    TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
        OublierPlacesMemoriseesDeBase(base.NumeroSlot());
        return {};
    });
}

bool MemoriserEtModifierPlace(TypeEtatCours Etat, std::uint32_t Place, TypePeriodeCours Periode) {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return false;
    const std::uint32_t numero = t->Handle()->XiNumeroCourant();
    TArticleCours a{};
    if (numero == 0 || !t->LireArticle(numero, a)) return false;
    MemoriserEtModifierUnPM(*t, numero, Etat, Place, Periode);
    if (a.Parente == TypeParenteCours::CoursPere) {
        std::vector<std::uint32_t> fils;
        ListerCoursFils(numero, fils);
        for (const std::uint32_t f : fils) {
            TArticleCours c{};
            if (!t->LireArticle(f, c)) continue;
            MemoriserEtModifierUnPM(*t, f, Etat, c.Place, PeriodeFilsPM(Periode, c.Periode));
        }
    }
    t->Handle()->XiLire(numero);
    return true;
}

bool RestaurerPlace() {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return false;
    const std::uint32_t numero = t->Handle()->XiNumeroCourant();
    TArticleCours a{};
    if (numero == 0 || !t->LireArticle(numero, a)) return false;
    const int slot = NumeroBaseCourante();
    const bool fait = RestaurerUnPM(*t, slot, numero);
    if (a.Parente == TypeParenteCours::CoursPere) {
        std::vector<std::uint32_t> fils;
        ListerCoursFils(numero, fils);
        for (const std::uint32_t f : fils)
            RestaurerUnPM(*t, slot, f);
    }
    t->Handle()->XiLire(numero);
    return fait;
}

// ---- Direct records ----

void ListerCoursFils(std::uint32_t Pere, std::vector<std::uint32_t>& Liste) {
    Liste.clear();
    const TNetRelationCours* liens = RelationCoursBaseCourante();
    if (liens == nullptr) return;
    const std::vector<std::uint32_t> fils = liens->CoursFilsDe(Pere);
    // Grown 5 entries at a time, cut to the count at the end.
    Liste.reserve((fils.size() + 4) / 5 * 5);
    Liste.insert(Liste.end(), fils.begin(), fils.end());
    Liste.shrink_to_fit();
}

namespace {

std::uint32_t CreerRelationDirectePM(TArticleRelationCoursRessource article) {
    TNetRelationCoursRessource* t = RelationsCoursRessourceBaseCourante();
    if (t == nullptr) return 0;
    const std::uint32_t n = CreerDirectPM(*t, &article);
    if (n != 0)
        if (TGardeEssaiCours* g = TGardeEssaiCours::Courante())
            g->NoterRelationDirecte(NumeroBaseCourante(), n, article.Ident);
    return n;
}

std::vector<std::uint32_t> RelationsDuCoursPM(TNetRelationCoursRessource& t, std::uint32_t cours) {
    std::vector<std::uint32_t> numeros;
    if (t.Handle() == nullptr) return numeros;
    TArticleRelationCoursRessource cle{};
    cle.Cours = cours;
    TParcoursXi p;
    t.Handle()->XiParcoursDebutCle(p, 3, &cle);
    for (TArticleRelationCoursRessource a{}; t.Handle()->XiParcoursSuivant(p, &a) && a.Cours == cours;)
        numeros.push_back(p.Numero);
    return numeros;
}

void SupprimerDirectPM(TNetXi* t, std::uint32_t numero) {
    if (t == nullptr || t->Handle() == nullptr || !t->Handle()->XiExiste(numero)) return;
    XiGardeCourant garde(*t->Handle());
    t->Handle()->XiSupprimerNumero(numero);
}

} // namespace

bool CreerRelationDirecte() {
    TNetRelationCoursRessource* t = RelationsCoursRessourceBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return false;
    return CreerRelationDirectePM(t->Courant()) != 0;
}

bool AjouterRelationDirecte(std::uint32_t Cours, std::uint32_t Ressource, TypeGenreRessource Genre,
                            const TDomaine& Semaines) {
    TNetRelationCoursRessource* t = RelationsCoursRessourceBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return false;
    TArticleRelationCoursRessource a{};
    t->InitialiserRelationCoursRessource(a);
    a.Cours = Cours;
    a.Composante = Ressource;
    a.GenreRessource = Genre;
    a.DomaineRelation = Semaines;
    return CreerRelationDirectePM(a) != 0;
}

bool AjouterComposantesDirectes() {
    TNetRelationCoursRessource* t = RelationsCoursRessourceBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return false;
    const TArticleRelationCoursRessource relation = t->Courant();
    if (relation.GenreRessource != TypeGenreRessource::Groupe) return true;
    TGenreRessourceEtNumeroDynArray composantes;
    ListerComposantesDeGroupe(relation.Composante, NumeroBaseCourante(), composantes);
    for (const TGenreRessourceEtNumero& c : composantes) {
        const auto genre = TypeGenreRessource(c.Genre);
        if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::PartieDivision) continue;
        bool presente = false;
        for (const std::uint32_t n : RelationsDuCoursPM(*t, relation.Cours)) {
            TArticleRelationCoursRessource r{};
            presente =
                presente || (t->LireArticle(n, r) && r.GenreRessource == genre && r.Composante == c.Numero);
        }
        if (presente) continue;
        if (!AjouterRelationDirecte(relation.Cours, c.Numero, genre, relation.DomaineRelation)) return false;
    }
    return true;
}

bool CreerCoursDirect() {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return false;
    TArticleCours a = t->Courant();
    const std::uint32_t n = CreerDirectPM(*t, &a);
    if (n == 0) return false;
    a.CoursPere = n;
    if (const auto& deduite = ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut)
        a.AlternanceAutomatique = deduite(t->Base(), a) == a.Alternance;
    t->Handle()->XiModifierNumero(n, &a);
    if (TGardeEssaiCours* g = TGardeEssaiCours::Courante())
        g->NoterCoursDirect(NumeroBaseCourante(), n, a.Ident);
    t->Handle()->XiLire(n);
    return true;
}

void SupprimerCoursDirect(std::uint32_t Cours) {
    if (TNetRelationCoursRessource* r = RelationsCoursRessourceBaseCourante())
        for (const std::uint32_t n : RelationsDuCoursPM(*r, Cours))
            SupprimerDirectPM(r, n);
    SupprimerDirectPM(CoursBaseCourante(), Cours);
}

void SupprimerRelationDirecte(std::uint32_t Relation) {
    SupprimerDirectPM(RelationsCoursRessourceBaseCourante(), Relation);
}

void RetirerRelationsDeRessources(std::uint32_t Cours, const TypeIndicesParGenreRessource& Ressources) {
    TNetRelationCoursRessource* t = RelationsCoursRessourceBaseCourante();
    if (t == nullptr) return;
    for (const std::uint32_t n : RelationsDuCoursPM(*t, Cours)) {
        TArticleRelationCoursRessource r{};
        if (!t->LireArticle(n, r) || std::size_t(r.GenreRessource) >= Ressources.size()) continue;
        const auto& ensemble = Ressources[std::size_t(r.GenreRessource)];
        if (std::find(ensemble.begin(), ensemble.end(), r.Composante) != ensemble.end())
            SupprimerDirectPM(t, n);
    }
}

void SupprimerRelationEtLiees(std::uint32_t Relation) {
    TNetRelationCoursRessource* t = RelationsCoursRessourceBaseCourante();
    TArticleRelationCoursRessource relation{};
    if (t == nullptr || t->Handle() == nullptr || !t->LireArticle(Relation, relation)) return;
    SupprimerDirectPM(t, Relation);
    TGenreRessourceEtNumeroDynArray liees;
    if (relation.GenreRessource == TypeGenreRessource::Groupe)
        ListerComposantesDeGroupe(relation.Composante, NumeroBaseCourante(), liees);
    else if (relation.GenreRessource == TypeGenreRessource::Classe ||
             relation.GenreRessource == TypeGenreRessource::PartieDivision)
        ListerGroupesDeComposante(relation.GenreRessource, relation.Composante, liees);
    for (const std::uint32_t n : RelationsDuCoursPM(*t, relation.Cours)) {
        TArticleRelationCoursRessource r{};
        if (!t->LireArticle(n, r)) continue;
        for (const TGenreRessourceEtNumero& l : liees)
            if (TypeGenreRessource(l.Genre) == r.GenreRessource && l.Numero == r.Composante) {
                SupprimerDirectPM(t, n);
                break;
            }
    }
}

std::uint32_t CreerCoursTemporaire(std::uint32_t Modele, const TDomaine& Semaines, std::uint32_t Duree,
                                   const TDomaine& SemainesPotentielles) {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return 0;
    TArticleCours modele{};
    const bool avecModele = Modele != 0 && t->LireArticle(Modele, modele);
    if (avecModele && modele.Parente == TypeParenteCours::CoursPere) return 0;
    TArticleCours& a = t->Courant();
    t->InitialiserArticleCours(a);
    a.StatutCours = avecModele && modele.StatutCours != TypeStatutCours::EnseignementNormal
                        ? modele.StatutCours
                        : TypeStatutCours::EnseignementRemplacement;
    a.Duree = Duree;
    a.Place = NONPLACE();
    a.DomaineCours = TDomaine{};
    a.Periode = TypePeriodeCours::SemaineAB;
    a.ChoixSemaine = 3;
    a.DomainePotentiel = SemainesPotentielles;
    a.Etat = TypeEtatCours::APoser;
    if (avecModele) {
        a.Matiere = modele.Matiere;
        a.Site = modele.Site;
        a.Ponderation = modele.Ponderation;
    } else {
        a.Site = 0;
    }
    // The blank alternation, the blank subject and the unit weighting are the record's defaults.
    if (!CreerCoursDirect()) return 0;
    const std::uint32_t cours = t->Handle()->XiNumeroCourant();
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (avecModele && relations != nullptr && (MotDomaine(Semaines) & MotMasqueDomaine) != 0) {
        for (const std::uint32_t n : RelationsDuCoursPM(*relations, Modele)) {
            TArticleRelationCoursRessource r{};
            if (!relations->LireArticle(n, r) ||
                (MotDomaine(r.DomaineRelation) & MotDomaine(Semaines) & MotMasqueDomaine) == 0)
                continue;
            TArticleRelationCoursRessource copie{};
            relations->InitialiserRelationCoursRessource(copie);
            const std::uint32_t alternanceVide = copie.Alternance;
            copie = r;
            copie.Cours = cours;
            copie.DomaineRelation = SemainesPotentielles;
            copie.Alternance = alternanceVide;
            CreerRelationDirectePM(copie);
        }
    }
    t->Handle()->XiLire(cours);
    return cours;
}

void SupprimerCoursTemporaire(std::uint32_t Cours) {
    SupprimerCoursDirect(Cours);
}

// ---- The trial guard ----

TGardeEssaiCours::TGardeEssaiCours() : precedente_(GardeCourantePM()) {
    GardeCourantePM() = this;
    if (TTachesApplication* taches = TTachesApplication::Instance()) {
        taches->Suspendre(true);
        suspendu_ = true;
    }
}

TGardeEssaiCours::~TGardeEssaiCours() {
    // Restore and delete on the slot of each record, whatever slot is current now.
    const int slotCourant = NumeroBaseCourante();
    try {
        for (auto it = memorises_.rbegin(); it != memorises_.rend(); ++it) {
            AffecterBaseCourante(it->Slot);
            TNetCours* t = CoursBaseCourante();
            if (t != nullptr && t->Handle() != nullptr) RestaurerUnPM(*t, it->Slot, it->Numero);
        }
        for (const TNote& r : relations_) {
            AffecterBaseCourante(r.Slot);
            TNetRelationCoursRessource* t = RelationsCoursRessourceBaseCourante();
            if (ArticleTemporairePresentPM(t, r.Numero, r.Ident)) SupprimerDirectPM(t, r.Numero);
        }
        for (const TNote& c : cours_) {
            AffecterBaseCourante(c.Slot);
            if (ArticleTemporairePresentPM(CoursBaseCourante(), c.Numero, c.Ident))
                SupprimerCoursDirect(c.Numero);
        }
    } catch (...) {
        // A destructor must not throw; what could not be put back stays in memory only.
    }
    AffecterBaseCourante(slotCourant);
    GardeCourantePM() = precedente_;
    if (suspendu_)
        if (TTachesApplication* taches = TTachesApplication::Instance()) taches->Suspendre(false);
}

bool TGardeEssaiCours::EssaiEnCours() {
    return GardeCourantePM() != nullptr;
}

TGardeEssaiCours* TGardeEssaiCours::Courante() {
    return GardeCourantePM();
}

void TGardeEssaiCours::NoterCoursMemorise(int Slot, std::uint32_t Cours) {
    memorises_.push_back({Slot, Cours, 0});
}

void TGardeEssaiCours::NoterCoursDirect(int Slot, std::uint32_t Cours, std::uint32_t Ident) {
    cours_.push_back({Slot, Cours, Ident});
}

void TGardeEssaiCours::NoterRelationDirecte(int Slot, std::uint32_t Relation, std::uint32_t Ident) {
    relations_.push_back({Slot, Relation, Ident});
}
