#include "model/cours/RequetesCours.h"
#include "database/BasesOuvertes.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinProfesseur.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

TNetCours* TableCoursRequete(int NumeroBase = -1) {
    return NumeroBase < 0 ? CoursBaseCourante() : TableDeSlot(HandlesCours, NumeroBase);
}

// The record of the course of the slot's table, or a cleared one (false) when absent.
bool LireCoursRequete(std::uint32_t Numero, TArticleCours& Article, int NumeroBase = -1) {
    const TNetCours* t = TableCoursRequete(NumeroBase);
    if (t != nullptr && t->Handle() != nullptr && Numero != 0 && t->LireArticle(Numero, Article)) return true;
    std::memset(static_cast<void*>(&Article), 0, sizeof Article);
    return false;
}

TArticleCours CoursRequete(std::uint32_t Numero) {
    TArticleCours a;
    LireCoursRequete(Numero, a);
    return a;
}

// Makes each course current in turn and calls the treatment; the current course is restored.
bool AppliquerRequete(const TListeCours& Numeros, const TTraitementCours& Traitement) {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr || !Traitement) return false;
    XiGardeCourant garde(*t->Handle());
    for (const std::uint32_t n : Numeros)
        if (t->Handle()->XiLire(n) && Traitement()) return true;
    return false;
}

// The courses (creation order) for which the filter holds.
TListeCours CoursFiltresRequete(const std::function<bool(const TArticleCours&)>& Filtre) {
    TListeCours numeros;
    const TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return numeros;
    for (const std::uint32_t n : t->TousLesNumeros()) {
        TArticleCours a;
        if (t->LireArticle(n, a) && Filtre(a)) numeros.push_back(n);
    }
    return numeros;
}

bool StatutNormalRequete(const TArticleCours& a) {
    return a.StatutCours == TypeStatutCours::EnseignementNormal;
}

} // namespace

// ---- TCours ----

bool TCours::LireArticle(std::uint32_t Numero, TArticleCours& Article) {
    return LireCoursRequete(Numero, Article);
}

bool TCours::LireArticleDirect(std::uint32_t Numero, TArticleCours& Article) {
    return LireCoursRequete(Numero, Article);
}

bool TCours::LireArticleDansBase(std::uint32_t Numero, int NumeroBase, TArticleCours& Article) {
    if (NumeroBase < 0) {
        std::memset(static_cast<void*>(&Article), 0, sizeof Article);
        return false;
    }
    return LireCoursRequete(Numero, Article, NumeroBase);
}

void TCours::LireArticleRacine(std::uint32_t Numero, TArticleCours& Article) {
    if (LireCoursRequete(Numero, Article) && Article.CoursPere != 0 && Article.CoursPere != Numero)
        LireCoursRequete(Article.CoursPere, Article);
}

bool TCours::Existe(std::uint32_t Numero) {
    return CoursExiste(Numero);
}

std::uint32_t TCours::NumeroDIdent(std::uint32_t Ident) {
    return Ident == 0 ? 0 : NumeroDeCoursParIdent(Ident);
}

std::uint32_t TCours::IdentDe(std::uint32_t Numero) {
    return Numero == 0 ? 0 : IdentDeCours(Numero);
}

TypePeriodeCours TCours::PeriodeArticle(const TArticleCours& Article) {
    if (Article.Parente == TypeParenteCours::CoursFils && !EtatCoursPlace(Article.Etat) &&
        Article.Periode != TypePeriodeCours::SemaineAB) {
        TArticleCours pere;
        if (LireCoursRequete(Article.CoursPere, pere) && pere.Periode != TypePeriodeCours::SemaineAB)
            return TypePeriodeCours::SemaineQ;
    }
    return Article.Periode;
}

TypePeriodeCours TCours::PeriodeDe(std::uint32_t Numero) {
    return PeriodeArticle(CoursRequete(Numero));
}

std::uint8_t TCours::TypeImpressionSeances(const TArticleCours& Article) {
    switch (Article.Parente) {
    case TypeParenteCours::CoursPere:
        return Article.TypeImpressionSeancesProfesseurs;
    case TypeParenteCours::CoursFils:
        return CoursRequete(Article.CoursPere).TypeImpressionSeancesProfesseurs;
    default:
        return 0;
    }
}

std::uint8_t TCours::ImpressionMonoBloc(const TArticleCours& Article) {
    if (Article.Parente == TypeParenteCours::CoursFils)
        return CoursRequete(Article.CoursPere).ImpressionMonoBloc;
    return Article.ImpressionMonoBloc;
}

std::uint32_t TCours::PlaceAbsolueArticle(const TArticleCours& Article, int NumeroBase) {
    std::uint32_t place = Article.Place;
    if (Article.Parente == TypeParenteCours::CoursFils) {
        TArticleCours pere;
        if (LireCoursRequete(Article.CoursPere, pere, NumeroBase)) place += pere.Place;
    }
    if (Article.StatutCours == TypeStatutCours::EnseignementNormal)
        place = std::min(place, NONPLACE(NumeroBase < 0 ? NumeroBaseCourante() : NumeroBase));
    return place;
}

std::uint32_t TCours::PlaceAbsolue(const TArticleCours& Article) {
    return PlaceAbsolueArticle(Article, -1);
}

std::uint32_t TCours::PlaceAbsolueDe(std::uint32_t Numero) {
    TArticleCours a;
    return LireCoursRequete(Numero, a) ? PlaceAbsolue(a) : 0;
}

void TCours::ListeCoursFils(std::uint32_t Numero, TListeCours& Fils) {
    const TNetRelationCours* t = RelationCoursBaseCourante();
    Fils = t != nullptr && CoursExiste(Numero) ? t->CoursFilsDe(Numero) : TListeCours{};
}

int TCours::NombreCoursFils(std::uint32_t Numero) {
    TListeCours fils;
    ListeCoursFils(Numero, fils);
    return int(fils.size());
}

bool TCours::ACoursFils(std::uint32_t Numero) {
    return NombreCoursFils(Numero) > 0;
}

std::uint32_t TCours::FinCoursFils(std::uint32_t Numero) {
    TListeCours fils;
    ListeCoursFils(Numero, fils);
    std::uint32_t fin = 1;
    for (const std::uint32_t f : fils) {
        TArticleCours a;
        if (LireCoursRequete(f, a)) fin = std::max(fin, a.Place + a.Duree);
    }
    return fin;
}

std::uint32_t TCours::RangCalendrier(const TArticleCours& Article) {
    return Article.Calendrier == 0 ? 0 : RangDeCalendrier(Article.Calendrier);
}

std::uint32_t TCours::RangCalendrierDe(std::uint32_t Numero) {
    return RangCalendrier(CoursRequete(Numero));
}

void TCours::LibelleMatiere(std::uint32_t Numero, QString& S) {
    S.clear();
    TArticleCours a;
    TNetCours* t = CoursBaseCourante();
    const auto& libelle = ServicesTablesRessources().LibelleReference;
    if (t != nullptr && libelle && LireCoursRequete(Numero, a) && a.Matiere != 0)
        S = libelle(t->Base(), QStringLiteral("MATIERE"), a.Matiere);
}

// ---- The current course of COURS ----

namespace {

// The current record of COURS, or a cleared one when there is none.
bool CoursCourantRequete(TArticleCours& Article) {
    TNetCours* t = CoursBaseCourante();
    if (t != nullptr && t->Handle() != nullptr && t->Handle()->XiNumeroCourant() != 0) {
        Article = t->Courant();
        return true;
    }
    std::memset(static_cast<void*>(&Article), 0, sizeof Article);
    return false;
}

} // namespace

std::uint32_t PlaceAbsolueCoursCourant() {
    TArticleCours a;
    return CoursCourantRequete(a) ? TCours::PlaceAbsolue(a) : 0;
}

std::uint8_t TypeImpressionSeancesCoursCourant() {
    TArticleCours a;
    return CoursCourantRequete(a) ? TCours::TypeImpressionSeances(a) : 0;
}

std::int32_t RangCalendrierCoursCourant() {
    TArticleCours a;
    return CoursCourantRequete(a) ? std::int32_t(TCours::RangCalendrier(a)) : 0;
}

// ---- Identity ----

bool ChercherCoursParIdent(std::uint32_t Ident) {
    TNetCours* t = CoursBaseCourante();
    return t != nullptr && t->Handle() != nullptr && Ident != 0 && t->LireParIdent(Ident);
}

bool IdentCoursExiste(std::uint32_t Ident) {
    return TCours::NumeroDIdent(Ident) != 0;
}

std::uint32_t CoursRacine(std::uint32_t Numero) {
    if (Numero == 0) return 0;
    const TArticleCours a = CoursRequete(Numero);
    return a.Parente == TypeParenteCours::CoursFils && a.CoursPere != 0 ? a.CoursPere : Numero;
}

// ---- One field ----

std::uint8_t StatutDeCours(std::uint32_t Numero) {
    return std::uint8_t(CoursRequete(Numero).StatutCours);
}

void DomaineDeCours(std::uint32_t Numero, TDomaine& Domaine) {
    Domaine = CoursRequete(Numero).DomaineCours;
}

void DomainePotentielDeCours(std::uint32_t Numero, TDomaine& Domaine) {
    Domaine = CoursRequete(Numero).DomainePotentiel;
}

std::uint8_t EtatDeCours(std::uint32_t Numero) {
    TArticleCours a = CoursRequete(Numero);
    // Up the parents; a file may hold a loop of parents, so the climb is bounded.
    for (int niveau = 0;
         niveau < 64 && a.Parente == TypeParenteCours::CoursFils && a.CoursPere != 0 && a.CoursPere != Numero;
         ++niveau) {
        Numero = a.CoursPere;
        a = CoursRequete(Numero);
    }
    return std::uint8_t(a.Etat);
}

std::uint32_t DureeDeCours(std::uint32_t Numero) {
    return CoursRequete(Numero).Duree;
}

std::uint32_t MatiereDeCours(std::uint32_t Numero) {
    return CoursRequete(Numero).Matiere;
}

std::uint8_t ParenteDeCours(std::uint32_t Numero) {
    return std::uint8_t(CoursRequete(Numero).Parente);
}

std::uint8_t ModeRepartitionDeCours(std::uint32_t Numero) {
    return CoursRequete(Numero).ModeRepartition;
}

std::uint8_t ModeRepartitionReelDeCours(std::uint32_t Numero) {
    return CoursRequete(Numero).ModeRepartitionReel;
}

bool CoursFilsVolatilesDeCours(std::uint32_t Numero) {
    return CoursRequete(Numero).CoursFilsVolatiles;
}

bool EstExtraitDeCours(std::uint32_t Numero) {
    return CoursRequete(Numero).EstExtrait;
}

std::uint32_t AlternanceDeCours(std::uint32_t Numero) {
    return CoursRequete(Numero).Alternance;
}

std::uint32_t PonderationDeCours(std::uint32_t Numero) {
    return CoursRequete(Numero).Ponderation;
}

std::uint32_t CalendrierDeCours(std::uint32_t Numero) {
    return CoursRequete(Numero).Calendrier;
}

std::uint8_t PeriodeDeCours(std::uint32_t Numero) {
    TArticleCours a;
    return LireCoursRequete(Numero, a) ? std::uint8_t(a.Periode) : std::uint8_t(TypePeriodeCours::SemaineAB);
}

void PlaceEtDureeDeCours(std::uint32_t Numero, TPlaceEtDuree& P) {
    TArticleCours a;
    if (!LireCoursRequete(Numero, a)) {
        std::memset(static_cast<void*>(&P), 0, sizeof P);
        return;
    }
    InitialiserPlaceEtDuree(TCours::PlaceAbsolue(a), std::int32_t(a.Duree), a.Periode, a.DomaineCours, P);
}

bool EstCoursFils(std::uint32_t Numero) {
    TArticleCours a;
    return LireCoursRequete(Numero, a) && a.Parente == TypeParenteCours::CoursFils;
}

bool EstArticleImpose(const TArticleCours& Article) {
    return Article.Etat == TypeEtatCours::Impose;
}

bool EstArticleEnCoEnseignement(const TArticleCours& Article) {
    return StatutNormalRequete(Article) && Article.Parente == TypeParenteCours::CoursSimple &&
           Article.CoEnseignement;
}

bool EstCoursEnCoEnseignement(std::uint32_t Numero) {
    TArticleCours a;
    return LireCoursRequete(Numero, a) && EstArticleEnCoEnseignement(a);
}

std::uint8_t TypeImpressionSeancesDeCours(std::uint32_t Numero) {
    TArticleCours a;
    return LireCoursRequete(Numero, a) ? TCours::TypeImpressionSeances(a) : 0;
}

std::uint8_t ImpressionMonoBlocDeCours(std::uint32_t Numero) {
    TArticleCours a;
    return LireCoursRequete(Numero, a) ? TCours::ImpressionMonoBloc(a) : 0;
}

std::uint32_t DernierePlaceArticle(const TArticleCours& Article) {
    return Article.Place + Article.Duree - 1;
}

std::uint32_t DernierePlaceAbsolueArticle(const TArticleCours& Article) {
    return TCours::PlaceAbsolue(Article) + Article.Duree - 1;
}

std::int32_t RangCalendrierDeCours(std::uint32_t Numero) {
    // Every rank is answered: limiting it to 0..2 gave courses of the third calendar and later the
    // default calendar's weeks.
    return std::int32_t(TCours::RangCalendrierDe(Numero));
}

// ---- Walks over the courses that name a record ----

bool ParcourirCoursDeLibelle(std::uint32_t Libelle, const TTraitementCours& Traitement) {
    return AppliquerRequete(
        CoursFiltresRequete([=](const TArticleCours& a) { return a.LibelleCours == Libelle; }), Traitement);
}

bool ParcourirCoursDeMatiere(std::uint32_t Matiere, const TTraitementCours& Traitement, bool AvecRelations,
                             bool AvecIndexMatiere) {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return false;
    TListeCours numeros;
    std::set<std::uint32_t> vus;
    const auto ajouter = [&](std::uint32_t n) {
        TArticleCours a;
        if (t->LireArticle(n, a) && StatutNormalRequete(a) && vus.insert(n).second) numeros.push_back(n);
    };
    if (AvecRelations)
        if (TNetRelationCoursRessource* r = RelationsCoursRessourceBaseCourante();
            r != nullptr && r->Handle()) {
            TArticleRelationCoursRessource cle{};
            cle.GenreRessource = TypeGenreRessource::Professeur;
            cle.Matiere = Matiere;
            for (const std::uint32_t n : r->Handle()->XiListerNumerosCle(4, &cle))
                ajouter(r->CoursDeRelation(n));
        }
    if (AvecIndexMatiere) {
        TArticleCours cle{};
        cle.Matiere = Matiere;
        for (const std::uint32_t n : t->Handle()->XiListerNumerosCle(3, &cle))
            ajouter(n);
    }
    return AppliquerRequete(numeros, Traitement);
}

bool ParcourirCoursDeSite(std::uint32_t Site, const TTraitementCours& Traitement) {
    return AppliquerRequete(
        CoursFiltresRequete([=](const TArticleCours& a) { return StatutNormalRequete(a) && a.Site == Site; }),
        Traitement);
}

bool ParcourirCoursDePonderation(std::uint32_t Ponderation, const TTraitementCours& Traitement) {
    return AppliquerRequete(CoursFiltresRequete([=](const TArticleCours& a) {
                                return a.StatutCours != TypeStatutCours::ConseilDeClasse &&
                                       std::uint8_t(a.StatutCours) <= 4 && a.Ponderation == Ponderation;
                            }),
                            Traitement);
}

bool ParcourirCoursDAlternance(std::uint32_t Alternance, const TTraitementCours& Traitement) {
    return AppliquerRequete(CoursFiltresRequete([=](const TArticleCours& a) {
                                return StatutNormalRequete(a) && a.Alternance == Alternance;
                            }),
                            Traitement);
}

bool ParcourirCoursDeModalite(std::uint32_t Modalite, const TTraitementCours& Traitement) {
    return AppliquerRequete(CoursFiltresRequete([=](const TArticleCours& a) {
                                return StatutNormalRequete(a) && a.Modalite == Modalite;
                            }),
                            Traitement);
}

bool ParcourirCoursDeCalendrier(std::uint32_t Calendrier, const TTraitementCours& Traitement) {
    return AppliquerRequete(CoursFiltresRequete([=](const TArticleCours& a) {
                                return StatutNormalRequete(a) && a.Parente != TypeParenteCours::CoursFils &&
                                       a.Calendrier == Calendrier;
                            }),
                            Traitement);
}

bool ParcourirCoursDePresident(std::uint32_t President, const TTraitementCours& Traitement) {
    return AppliquerRequete(CoursFiltresRequete([=](const TArticleCours& a) {
                                return a.StatutCours == TypeStatutCours::ConseilDeClasse &&
                                       a.PresidentConseil == President;
                            }),
                            Traitement);
}

// ---- Other walks and lists ----

void ListeCoursParIdentifiant(std::uint32_t Identifiant, TListeCours& Liste) {
    Liste.clear();
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return;
    TArticleCours cle{};
    cle.IdentifiantCours = Identifiant;
    Liste = t->Handle()->XiListerNumerosCle(9, &cle);
}

bool IdentifiantCoursUtilise(std::uint32_t Numero, int NumeroBase) {
    TNetCours* t = TableCoursRequete(NumeroBase);
    TArticleCours a;
    if (t == nullptr || t->Handle() == nullptr || !LireCoursRequete(Numero, a, NumeroBase)) return false;
    return !t->Handle()->XiListerNumerosCle(9, &a).empty();
}

namespace {

// The other courses of the current course's IdentifiantCours; 0 in Courant without a current course.
TListeCours AutresDeMemeIdentifiantRequete(std::uint32_t& Courant) {
    Courant = 0;
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return {};
    Courant = t->Handle()->XiNumeroCourant();
    TArticleCours a;
    if (!LireCoursRequete(Courant, a)) return {};
    TListeCours autres = t->Handle()->XiListerNumerosCle(9, &a);
    std::erase(autres, Courant);
    return autres;
}

} // namespace

bool ParcourirCoursDeMemeIdentifiant(const TTraitementCours& Traitement, bool GarderCourant) {
    std::uint32_t courant = 0;
    const TListeCours autres = AutresDeMemeIdentifiantRequete(courant);
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr || !Traitement) return false;
    for (const std::uint32_t n : autres)
        if (t->Handle()->XiLire(n) && Traitement()) {
            if (!GarderCourant) t->Handle()->XiLire(courant);
            return true;
        }
    if (courant != 0) t->Handle()->XiLire(courant);
    return false;
}

std::uint32_t AutreCoursDeMemeIdentifiant() {
    std::uint32_t courant = 0;
    const TListeCours autres = AutresDeMemeIdentifiantRequete(courant);
    return autres.empty() ? 0 : autres.front();
}

void RelationsDeCoursParGenre(TypeGenreRessource Genre, std::uint32_t Numero, const TDomaine& Domaine,
                              TListeCours& Relations) {
    Relations.clear();
    TNetRelationCoursRessource* r = RelationsCoursRessourceBaseCourante();
    if (r == nullptr || r->Handle() == nullptr || Numero == 0) return;
    const std::uint64_t semaines = MotDomaine(Domaine);
    r->ParcourirRelationsDeCours(Numero, [&](std::uint32_t n, const TArticleRelationCoursRessource& a) {
        if (a.GenreRessource == Genre && (MotDomaine(a.DomaineRelation) & semaines) != 0)
            Relations.push_back(n);
        return false;
    });
}

namespace {

void RessourcesTrieesRequete(TypeGenreRessource Genre, std::uint32_t Numero, const TDomaine& Domaine,
                             TListeCours& Liste) {
    Liste.clear();
    TNetRelationCoursRessource* r = RelationsCoursRessourceBaseCourante();
    if (r == nullptr || !CoursExiste(Numero)) return;
    TListeCours relations;
    RelationsDeCoursParGenre(Genre, Numero, Domaine, relations);
    for (const std::uint32_t n : relations)
        Liste.push_back(r->RessourceDeRelation(n));
    std::sort(Liste.begin(), Liste.end());
    Liste.erase(std::unique(Liste.begin(), Liste.end()), Liste.end());
    std::erase(Liste, 0u);
    // A single resource, the usual case, is in order already: its position in the name index would
    // cost a search of that index (string collation at each step), the one cost here that grows with
    // the size of the school.
    if (Liste.size() < 2) return;
    TNetXi* ressources = r->Base().TableXi(NomTableDeGenreRessource(Genre));
    if (ressources == nullptr || ressources->Handle() == nullptr) return;
    TXi& xi = *ressources->Handle();
    XiGardeCourant garde(xi);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> parPosition;
    for (const std::uint32_t n : Liste)
        parPosition.emplace_back(xi.XiPositionNumero(n, 2), n);
    std::sort(parPosition.begin(), parPosition.end());
    Liste.clear();
    for (const auto& [position, n] : parPosition)
        Liste.push_back(n);
}

} // namespace

void ProfesseursDuCours(std::uint32_t Numero, const TDomaine& Domaine, TListeCours& Liste) {
    RessourcesTrieesRequete(TypeGenreRessource::Professeur, Numero, Domaine, Liste);
}

void GroupesDuCours(std::uint32_t Numero, const TDomaine& Domaine, TListeCours& Liste) {
    RessourcesTrieesRequete(TypeGenreRessource::Groupe, Numero, Domaine, Liste);
}

void ClassesDuCours(std::uint32_t Numero, const TDomaine& Domaine, TListeCours& Liste) {
    RessourcesTrieesRequete(TypeGenreRessource::Classe, Numero, Domaine, Liste);
}

void PartiesDuCours(std::uint32_t Numero, const TDomaine& Domaine, TListeCours& Liste) {
    RessourcesTrieesRequete(TypeGenreRessource::PartieDivision, Numero, Domaine, Liste);
}

void SallesDuCoursTriees(std::uint32_t Numero, const TDomaine& Domaine, TListeCours& Liste) {
    RessourcesTrieesRequete(TypeGenreRessource::Salle, Numero, Domaine, Liste);
}

void RessourcesDuCoursParGenre(std::uint32_t Numero, const TDomaine& Domaine,
                               std::array<TListeCours, 5>& Tableau) {
    for (int genre = 0; genre < 5; ++genre)
        RessourcesTrieesRequete(TypeGenreRessource(genre), Numero, Domaine, Tableau[std::size_t(genre)]);
}

bool ParcourirCoursPlacesSurDomaine(const TTraitementCours& Traitement, std::uint8_t Statut,
                                    const TDomaine& Domaine) {
    const std::uint64_t semaines = MotDomaine(Domaine);
    return AppliquerRequete(CoursFiltresRequete([=](const TArticleCours& a) {
                                return std::uint8_t(a.StatutCours) == Statut &&
                                       (MotDomaine(a.DomaineCours) & semaines) != 0;
                            }),
                            Traitement);
}

bool ParcourirCoursDeStatutsSurDomaine(const TTraitementCours& Traitement, std::uint8_t Statuts,
                                       const TDomaine& Domaine) {
    for (std::uint8_t statut = 0; statut < 8; ++statut)
        if ((Statuts >> statut) & 1u)
            if (ParcourirCoursPlacesSurDomaine(Traitement, statut, Domaine)) return true;
    return false;
}

bool ParcourirFreresChevauchants(const TTraitementCours& Traitement) {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return false;
    const std::uint32_t courant = t->Handle()->XiNumeroCourant();
    TArticleCours moi;
    if (!LireCoursRequete(courant, moi) || moi.Parente != TypeParenteCours::CoursFils) return false;
    TArticleCours cle{};
    cle.StatutCours = moi.StatutCours;
    cle.Parente = TypeParenteCours::CoursFils;
    cle.CoursPere = moi.CoursPere;
    TListeCours freres;
    for (const std::uint32_t n : t->Handle()->XiListerNumerosCle(6, &cle)) {
        TArticleCours f;
        if (n == courant || !t->LireArticle(n, f)) continue;
        const bool chevauche = f.Place <= DernierePlaceArticle(moi) && moi.Place <= DernierePlaceArticle(f);
        const bool compatible = f.Periode == TypePeriodeCours::SemaineAB ||
                                moi.Periode == TypePeriodeCours::SemaineAB || f.Periode == moi.Periode;
        if (chevauche && compatible) freres.push_back(n);
    }
    return AppliquerRequete(freres, Traitement);
}

bool RetirerCoursDeListe(TListeCours& Liste, const std::function<bool(std::uint32_t)>& Predicat) {
    if (Liste.empty()) return true;
    bool retire = false;
    for (std::size_t i = Liste.size(); i-- > 0;)
        if (Predicat(Liste[i])) {
            Liste.erase(Liste.begin() + std::ptrdiff_t(i));
            retire = true;
        }
    return retire;
}
