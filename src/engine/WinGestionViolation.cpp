#include "engine/WinGestionViolation.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/WinNetBase.h"
#include "engine/OrdresZEF_Violation.h"
#include "engine/WinDefViolations.h"
#include "engine/WinOccupationRessource.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/GenantsParPlace.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <cstring>

namespace wingestionviolation {

TDomaine Valide(const TDomaine& d) {
    TDomaine r{};
    TDomaine::Intersection(d, MasqueDomaine, r);
    return r;
}
bool Vide(const TDomaine& d) {
    return TDomaine::NombreSemaines(Valide(d)) == 0;
}
TDomaine Inter(const TDomaine& a, const TDomaine& b) {
    return InterSemainesValides(a, b);
}
TDomaine Union(const TDomaine& a, const TDomaine& b) {
    TDomaine r{};
    for (int i = 0; i < 8; ++i)
        r.Octets[i] = quint8(a.Octets[i] | b.Octets[i]);
    return Valide(r);
}
TDomaine Moins(const TDomaine& a, const TDomaine& b) {
    TDomaine r{};
    for (int i = 0; i < 8; ++i)
        r.Octets[i] = quint8(a.Octets[i] & ~b.Octets[i]);
    return Valide(r);
}
void Retirer(TDomaine& d, int w) {
    d.Octets[w / 8] = quint8(d.Octets[w / 8] & ~(1u << (w % 8)));
}
bool Accepte(const TJeuDAssouplissements* jeu, const TypeCleViolation& cle, const TypeDetailViolation& detail) {
    const auto& accepte = ServicesGestionViolations().AssouplissementAccepte;
    return jeu != nullptr && accepte && accepte(jeu, cle, detail);
}
std::uint8_t GenreDe(const TArticleViolation& v) {
    return std::uint8_t(v.Cle.Diagnostic & 0x7F);
}

// A store with the layout and indexes of a table's description, empty; the ident index is not kept
// sorted (no ident is ever looked up in a private store).
std::unique_ptr<TXi> CreerStore(const TDescriptionTable& d) {
    auto xi = std::make_unique<TXi>(d.NombreMax, d.TailleMemoire, 1 + int(d.Index.size()));
    xi->XiCreerIndex(1, 1, false);
    xi->XiDefinirChampIndex(1, 1, 0, 0, ComparerCardinal);
    for (std::size_t i = 0; i < d.Index.size(); ++i) {
        const TIndexArticle& index = d.Index[i];
        const int numero = int(i) + 2;
        xi->XiCreerIndex(numero, int(index.Cles.size()), index.Trie);
        for (std::size_t k = 0; k < index.Cles.size(); ++k)
            xi->XiDefinirChampIndex(numero, int(k) + 1, index.Cles[k].Decalage, index.Cles[k].Parametre,
                                    index.Cles[k].Routine);
    }
    return xi;
}

std::unique_ptr<TGestionViolationsBase>& Gestion() {
    static std::unique_ptr<TGestionViolationsBase> gestion;
    return gestion;
}

constexpr int SlotGestion = 0;

} // namespace wingestionviolation

using namespace wingestionviolation;

TServicesGestionViolations& ServicesGestionViolations() {
    static TServicesGestionViolations services;
    return services;
}

// ---- TGestionViolations ----

TGestionViolations::~TGestionViolations() = default;

bool TGestionViolations::CreerViolation(TArticleViolation& Article, std::uint32_t& Numero) {
    TXi* t = Violations();
    Numero = t != nullptr ? t->XiCreerArticleDepuis(&Article) : 0;
    return Numero != 0;
}

bool TGestionViolations::ModifierViolation(std::uint32_t Numero, const TArticleViolation& Article) {
    TXi* t = Violations();
    return t != nullptr && t->XiModifierNumero(Numero, &Article);
}

bool TGestionViolations::SupprimerViolation(std::uint32_t Numero) {
    TXi* t = Violations();
    return t != nullptr && t->XiSupprimerNumero(Numero);
}

bool TGestionViolations::CreerRelation(TArticleRelationViolationCours& Article, std::uint32_t& Numero) {
    TXi* t = Relations();
    Numero = t != nullptr ? t->XiCreerArticleDepuis(&Article) : 0;
    return Numero != 0;
}

bool TGestionViolations::ModifierRelation(std::uint32_t Numero, TArticleRelationViolationCours& Article) {
    TXi* t = Relations();
    return t != nullptr && t->XiModifierNumero(Numero, &Article);
}

bool TGestionViolations::SupprimerRelation(std::uint32_t Numero) {
    TXi* t = Relations();
    if (t == nullptr) return false;
    const std::uint32_t violation = Relation(Numero).NumeroViolation;
    if (!t->XiSupprimerNumero(Numero)) return false;
    SupprimerViolationOrpheline(violation);
    return true;
}

TArticleViolation TGestionViolations::Violation(std::uint32_t Numero) const {
    TArticleViolation a{};
    if (TXi* t = Violations(); t == nullptr || Numero == 0 || !t->XiLireDans(Numero, &a)) a = TArticleViolation{};
    return a;
}

TArticleRelationViolationCours TGestionViolations::Relation(std::uint32_t Numero) const {
    TArticleRelationViolationCours a{};
    if (TXi* t = Relations(); t == nullptr || Numero == 0 || !t->XiLireDans(Numero, &a))
        a = TArticleRelationViolationCours{};
    return a;
}

std::vector<std::uint32_t> TGestionViolations::RelationsDeViolation(std::uint32_t NumeroV) const {
    std::vector<std::uint32_t> numeros;
    TXi* t = Relations();
    if (t == nullptr) return numeros;
    TArticleRelationViolationCours cle{};
    cle.NumeroViolation = NumeroV;
    TParcoursXi p;
    t->XiParcoursDebutCle(p, 3, &cle);
    for (const void* adresse = nullptr; t->XiParcoursSuivantAdresse(p, adresse);) {
        if (static_cast<const TArticleRelationViolationCours*>(adresse)->NumeroViolation != NumeroV) break;
        numeros.push_back(p.Numero);
    }
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

std::uint32_t TGestionViolations::NumeroRelation(std::uint32_t NumeroV, std::uint32_t Cours,
                                                 std::uint32_t Esclave) const {
    TXi* t = Relations();
    if (t == nullptr) return 0;
    TArticleRelationViolationCours cle{};
    cle.NumeroViolation = NumeroV;
    cle.NumeroCours = Cours;
    cle.NumeroCompliceEsclave = Esclave;
    return t->XiNumeroCle(3, &cle);
}

std::uint32_t TGestionViolations::ChercherViolation(const TViolationPotentielle& P) const {
    TXi* t = Violations();
    if (t == nullptr) return 0;
    TArticleViolation cle{};
    cle.Cle = P.Cle();
    return t->XiNumeroCle(2, &cle);
}

std::vector<std::uint32_t> TGestionViolations::ListerViolations() const {
    std::vector<std::uint32_t> numeros;
    TXi* t = Violations();
    if (t == nullptr) return numeros;
    TParcoursXi p;
    t->XiParcoursDebut(p, 0);
    for (const void* adresse = nullptr; t->XiParcoursSuivantAdresse(p, adresse);)
        if (!EstViolationParDefaut(*static_cast<const TArticleViolation*>(adresse))) numeros.push_back(p.Numero);
    return numeros;
}

bool TGestionViolations::CalculerContribution(const TViolationPotentielle& P, TypeContexteContribution Contexte,
                                              std::uint32_t& Partenaire, TypeEvaluationViolation& Contribution,
                                              const TDomaine& Domaine) const {
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr) return false;
    const TArticleCours& c = cours->Courant();
    const TDomaine d = Inter(Domaine, Contexte.DepuisValeurs ? c.DomainePotentiel : c.DomaineCours);
    if (Vide(d)) return false;
    // Evaluer is const in effect; the kinds keep no state between calls.
    const_cast<TViolationPotentielle&>(P).Evaluer(Contexte, Partenaire, Contribution);
    Contribution.Semaines = Inter(Contribution.Semaines, d);
    return !Vide(Contribution.Semaines);
}

bool TGestionViolations::AjouterContribution(std::uint8_t Genre, TypeEvaluationViolation C, bool Recalcul,
                                             std::uint32_t NumeroV, TArticleViolation& V, std::uint32_t Cours) {
    std::uint32_t rn = NumeroRelation(NumeroV, Cours, C.Objet1);
    TArticleRelationViolationCours r{};
    if (rn != 0) {
        r = Relation(rn);
        if (Vide(Moins(C.Semaines, r.domcontrib))) {
            if (!Recalcul || C.Objet1 != 0) return true;
        } else {
            if (!Recalcul) C.Semaines = Moins(C.Semaines, r.domcontrib);
            r.domcontrib = Union(r.domcontrib, C.Semaines);
            if (!ModifierRelation(rn, r)) return false;
        }
    } else {
        r.NumeroCours = Cours;
        r.NumeroViolation = NumeroV;
        r.NumeroCompliceEsclave = C.Objet1;
        r.NumeroPereCompliceEsclave = C.Objet2;
        if (TNetCours* cours = CoursBaseCourante()) {
            TArticleCours c{};
            r.NumeroCoursPere = cours->LireArticle(Cours, c) && c.CoursPere != 0 ? c.CoursPere : Cours;
        }
        r.domcontrib = Valide(C.Semaines);
        r.Detail = C.Detail;
        if (!CreerRelation(r, rn)) return false;
        r = Relation(rn);
    }
    const int poids = r.NumeroCompliceEsclave != 0 ? 2 : 1;
    for (int w = 1; w <= NombreSemainesViolation; ++w) {
        if (!TDomaine::Contient(w, C.Semaines)) continue;
        AjouterCompteurs(Genre, V.Details[w - 1], r.Detail);
        V.Contributions[w - 1] += poids;
    }
    return true;
}

bool TGestionViolations::EnregistrerViolation(const TDomaine& Domaine, const TViolationPotentielle& P,
                                              TypeContexteContribution Contexte,
                                              const TJeuDAssouplissements* Assouplissements) {
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || Violations() == nullptr || Relations() == nullptr) return false;
    XiGardeCourant gardeCours(*cours->Handle());
    const TArticleCours c = cours->Courant();
    const std::uint32_t coursCourant = cours->Handle()->XiNumeroCourant();
    const std::uint8_t periode = Contexte.DepuisValeurs ? Contexte.Periode : std::uint8_t(c.Periode);
    TDomaine frequence{};
    DomaineFrequence(InfosBaseCourante(), FrequenceDePeriodeCours(periode), frequence);
    const TDomaine d = Inter(Valide(Domaine), frequence);
    const TDomaine dv = Inter(d, P.Domaine);
    if (Vide(dv)) return false;
    std::uint32_t partenaire = 0;
    TypeEvaluationViolation contribution;
    if (!CalculerContribution(P, Contexte, partenaire, contribution, dv)) return false;

    bool nouvelle = true;
    TDomaine ancien{};
    std::uint32_t nv = ChercherViolation(P);
    if (nv != 0) {
        const TArticleViolation existante = Violation(nv);
        ancien = existante.DomaineViole;
        nouvelle = false;
        // Another limit is another rule: its record and relations are made again.
        if (existante.PlaceLimite != P.PlaceLimite || existante.Depassement != P.Depassement) {
            SupprimerViolationCourante(nv, true);
            nouvelle = true;
            nv = 0;
        }
    }
    if (nouvelle) {
        ancien = TDomaine{};
        TArticleViolation v{};
        v.Cle = P.Cle();
        v.PlaceLimite = P.PlaceLimite;
        v.Depassement = P.Depassement;
        v.DomaineViole = dv;
        if (!CreerViolation(v, nv)) return false;
    }
    TArticleViolation v = Violation(nv);
    const bool recalcul = nouvelle || !(Union(ancien, dv) == Valide(ancien)) || partenaire != 0;
    if (recalcul)
        for (int w = 1; w <= NombreSemainesViolation; ++w)
            if (TDomaine::Contient(w, dv)) v.Details[w - 1] = TypeDetailViolation{};
    const std::uint8_t genre = std::uint8_t(P.Diagnostic & 0x7F);
    if (partenaire == 0 && !AjouterContribution(genre, contribution, recalcul, nv, v, coursCourant)) return false;
    bool garder = partenaire == 0;
    if (recalcul) {
        // The other placed courses of the resource contribute again.
        TNetRelationCoursRessource* liens = RelationsCoursRessourceBaseCourante();
        const std::vector<std::uint32_t> cousins =
            RechercherCousins(TypeGenreRessource(P.GenreRessource), P.Ressource, d, FiltreCoursPlaceDansDomaine);
        for (const std::uint32_t lien : cousins) {
            TArticleRelationCoursRessource relation{};
            if (liens == nullptr || !liens->LireArticle(lien, relation)) continue;
            if (relation.Cours == coursCourant || !cours->Handle()->XiLire(relation.Cours)) continue;
            const TDomaine dvAutre = Inter(dv, relation.DomaineRelation);
            std::uint32_t partenaireAutre = 0;
            TypeEvaluationViolation autre;
            if (!CalculerContribution(P, TypeContexteContribution{}, partenaireAutre, autre, dvAutre) ||
                partenaireAutre != 0)
                continue;
            if (autre.Objet1 == coursCourant) garder = true;
            if (!AjouterContribution(genre, autre, true, nv, v, relation.Cours)) return false;
        }
        cours->Handle()->XiLire(coursCourant);
    }
    if (!garder) {
        SupprimerViolationCourante(nv, true);
        return false;
    }
    // A course breaking the rule on weeks the violation did not hold yet extends it, as a new violation
    // takes the weeks of its first course: otherwise those weeks' relations would lie outside the
    // violation's weeks, where no removal finds them, and the tables would differ from a rebuild.
    if (c.Parente != TypeParenteCours::CoursFils && !nouvelle) v.DomaineViole = Union(v.DomaineViole, dv);
    if (c.Parente == TypeParenteCours::CoursFils) {
        for (int w = 1; w <= NombreSemainesViolation; ++w) {
            if (!TDomaine::Contient(w, dv)) continue;
            if (Accepte(Assouplissements, v.Cle, v.Details[w - 1]))
                Retirer(v.DomaineViole, w);
            else
                TDomaine::Inclure(v.DomaineViole, w);
        }
        if (Vide(v.DomaineViole)) {
            SupprimerViolationCourante(nv, true);
            return false;
        }
    }
    // The weeks of a child course are written with the rest, so that the relations' weeks below are
    // computed from what is stored.
    if (!ModifierViolation(nv, v)) return false;
    CalculerDomainesSiAbsent(nv, Assouplissements, {});
    return true;
}

bool TGestionViolations::EnregistrerViolationCours(const TDomaine& Domaine, const TViolationPotentielle& P,
                                                   const TJeuDAssouplissements* Assouplissements) {
    if (!EnregistrerViolation(Valide(Domaine), P, TypeContexteContribution{}, Assouplissements)) return false;
    return ChercherViolation(P) != 0;
}

void TGestionViolations::SupprimerViolationCourante(std::uint32_t NumeroV, bool AvecRelations) {
    const std::vector<std::uint32_t> relations = RelationsDeViolation(NumeroV);
    SupprimerViolation(NumeroV);
    if (!AvecRelations) return;
    TXi* t = Relations();
    for (const std::uint32_t r : relations)
        if (t != nullptr && t->XiExiste(r)) SupprimerRelation(r);
}

void TGestionViolations::SupprimerViolationOrpheline(std::uint32_t NumeroV) {
    if (!RelationsDeViolation(NumeroV).empty()) return;
    TXi* t = Violations();
    if (t != nullptr && NumeroV != 0 && t->XiExiste(NumeroV)) SupprimerViolation(NumeroV);
}

void TGestionViolations::CalculerDomainesSiAbsent(std::uint32_t NumeroV, const TJeuDAssouplissements* Assouplissements,
                                                  const std::vector<std::uint32_t>& Exclues) {
    const TArticleViolation v = Violation(NumeroV);
    const std::uint8_t genre = GenreDe(v);
    for (const std::uint32_t rn : RelationsDeViolation(NumeroV)) {
        if (std::find(Exclues.begin(), Exclues.end(), rn) != Exclues.end()) continue;
        TArticleRelationViolationCours r = Relation(rn);
        r.DomaineSiAbsent = Valide(v.DomaineViole);
        for (int w = 1; w <= NombreSemainesViolation; ++w) {
            if (!TDomaine::Contient(w, r.DomaineSiAbsent)) continue;
            TypeDetailViolation sans = v.Details[w - 1];
            RetirerCompteurs(genre, sans, r.Detail);
            if (v.Contributions[w - 1] < 3 || Accepte(Assouplissements, v.Cle, sans)) Retirer(r.DomaineSiAbsent, w);
        }
        ModifierRelation(rn, r);
    }
}

// ---- Queries ----

TDomaine TGestionViolations::DomaineViolationSansCours(std::uint32_t NumeroV, std::uint32_t Cours) const {
    TDomaine semaines = Valide(Violation(NumeroV).DomaineViole);
    TXi* t = Relations();
    TNetCours* cours = CoursBaseCourante();
    if (Cours == 0 || t == nullptr || cours == nullptr) return semaines;
    TArticleCours c{};
    if (!cours->LireArticle(Cours, c)) return semaines;
    TArticleRelationViolationCours cle{};
    cle.NumeroViolation = NumeroV;
    if (c.Parente == TypeParenteCours::CoursPere) {
        cle.NumeroCoursPere = Cours;
        cle.NumeroPereCompliceEsclave = Cours;
        for (const int index : {6, 7}) {
            for (const std::uint32_t rn : t->XiListerNumerosCle(index, &cle))
                semaines = Inter(semaines, Relation(rn).DomaineSiAbsent);
        }
    } else {
        cle.NumeroCours = Cours;
        cle.NumeroCompliceEsclave = Cours;
        for (const int index : {4, 5})
            if (const std::uint32_t rn = t->XiNumeroCle(index, &cle); rn != 0)
                semaines = Inter(semaines, Relation(rn).DomaineSiAbsent);
    }
    return semaines;
}

std::vector<std::uint32_t> TGestionViolations::ViolationsRessourcesLiees(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                                         int Diagnostic) const {
    std::vector<std::uint32_t> numeros;
    TXi* t = Violations();
    if (t == nullptr) return numeros;
    // The resource, its components and its parents, groups that contain it left out; each once.
    TGenreRessourceEtNumeroDynArray liees;
    ListerRessourcesLiees(Genre, Ressource, true, true, false, false, liees);
    std::vector<TGenreRessourceEtNumero> vues;
    for (const TGenreRessourceEtNumero& r : liees) {
        if (std::find(vues.begin(), vues.end(), r) != vues.end()) continue;
        vues.push_back(r);
        TArticleViolation cle{};
        cle.Cle.GenreRessource = r.Genre;
        cle.Cle.Ressource = r.Numero;
        cle.Cle.Diagnostic = Diagnostic >= 0 ? std::uint32_t(Diagnostic) : 0;
        TParcoursXi p;
        t->XiParcoursDebutCle(p, 3, &cle);
        for (const void* adresse = nullptr; t->XiParcoursSuivantAdresse(p, adresse);) {
            const TypeCleViolation& c = static_cast<const TArticleViolation*>(adresse)->Cle;
            if ((c.GenreRessource & 0xFF) != r.Genre || c.Ressource != r.Numero) break;
            if (Diagnostic >= 0 && (c.Diagnostic & 0xFF) != std::uint32_t(Diagnostic)) break;
            numeros.push_back(p.Numero);
        }
    }
    return numeros;
}

int TGestionViolations::NombreViolationsRessource(const TypeCleViolation& Identite, const TDomaine& Domaine,
                                                  std::uint32_t Cours) const {
    int nombre = 0;
    for (const std::uint32_t n : ViolationsRessourcesLiees(TypeGenreRessource(Identite.GenreRessource & 0xFF),
                                                           Identite.Ressource, int(Identite.Diagnostic & 0xFF))) {
        const TArticleViolation x = Violation(n);
        if (Cours != 0 && ClesViolationEgales(x.Cle, Identite)) continue;
        if (Vide(Inter(x.DomaineViole, Domaine))) continue;
        if (!Vide(Inter(DomaineViolationSansCours(n, Cours), Domaine))) ++nombre;
    }
    return nombre;
}

bool TGestionViolations::ExisteViolationChevauchante(const TypeCleViolation& Identite, const TDomaine& Domaine,
                                                     std::uint32_t Cours) const {
    for (const std::uint32_t n : ViolationsRessourcesLiees(TypeGenreRessource(Identite.GenreRessource & 0xFF),
                                                           Identite.Ressource, int(Identite.Diagnostic & 0xFF))) {
        const TArticleViolation x = Violation(n);
        if (Cours != 0 && ClesViolationEgales(x.Cle, Identite)) continue;
        if (!Vide(Inter(DomaineViolationSansCours(n, Cours), Domaine)) && x.Cle.PremierJour <= Identite.DernierJour &&
            x.Cle.DernierJour >= Identite.PremierJour)
            return true;
    }
    return false;
}

int TGestionViolations::NombreGenresViolationsRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                        std::uint32_t Cours, const TDomaine& Domaine) const {
    // A kind counts once per resource; one kind on two tied resources counts twice.
    int nombre = 0;
    std::uint32_t genreCourant = 0xFFFFFFFFu, ressourceCourante = 0xFFFFFFFFu;
    std::uint64_t genresVus = 0;
    for (const std::uint32_t n : ViolationsRessourcesLiees(Genre, Ressource, -1)) {
        const TArticleViolation x = Violation(n);
        if ((x.Cle.GenreRessource & 0xFF) != genreCourant || x.Cle.Ressource != ressourceCourante) {
            genreCourant = x.Cle.GenreRessource & 0xFF;
            ressourceCourante = x.Cle.Ressource;
            genresVus = 0;
        }
        const std::uint32_t genre = x.Cle.Diagnostic & 0xFF;
        if (genre >= 64 || ((genresVus >> genre) & 1u)) continue;
        if (Vide(Inter(DomaineViolationSansCours(n, Cours), Domaine))) continue;
        genresVus |= std::uint64_t(1) << genre;
        ++nombre;
    }
    return nombre;
}

int TGestionViolations::ViolationHorsAssouplissement(std::uint32_t NumeroV, const TAssouplissement* A,
                                                     const TDomaine& Domaine) const {
    if (A == nullptr) return 1;
    const TArticleViolation v = Violation(NumeroV);
    int resultat = 0;
    const TDomaine d = Inter(Inter(Domaine, v.DomaineViole), A->Domaine);
    for (int w = 1; w <= NombreSemainesViolation; ++w) {
        if (!TDomaine::Contient(w, d)) continue;
        TypeEvaluationAssouplissement e{};
        A->EvaluerAvecSeuil(v.Cle, v.Details[w - 1], e);
        if (!e.Autorise) {
            resultat |= 1;
            break;
        }
    }
    const int permis = A->Actif ? int(A->NbViolationsAutoriseesParRessource) : 0;
    if (NombreViolationsRessource(v.Cle, d, 0) > permis) resultat |= 2;
    if (const std::uint32_t max = InfosBaseCourante().MaxContraintesAssouplissement; max != 0) {
        const int k = NombreGenresViolationsRessource(TypeGenreRessource(v.Cle.GenreRessource & 0xFF), v.Cle.Ressource, 0, d);
        if (std::uint32_t(k) > max) resultat |= 4;
    }
    return resultat;
}

void TGestionViolations::ListerRelationsCours(const TDomaine& Domaine, TypeDiagnostics Genres,
                                              std::vector<std::uint32_t>& CommeEsclave,
                                              std::vector<std::uint32_t>& CommeCours) const {
    CommeEsclave.clear();
    CommeCours.clear();
    TXi* t = Relations();
    TNetCours* cours = CoursBaseCourante();
    if (t == nullptr || cours == nullptr) return;
    const std::uint32_t numero = cours->Handle()->XiNumeroCourant();
    const bool pere = cours->Courant().Parente == TypeParenteCours::CoursPere;
    const auto lister = [&](int index, std::vector<std::uint32_t>& liste) {
        using R = TArticleRelationViolationCours;
        std::uint32_t R::*champ = index == 4   ? &R::NumeroCours
                                  : index == 5 ? &R::NumeroCompliceEsclave
                                  : index == 6 ? &R::NumeroCoursPere
                                               : &R::NumeroPereCompliceEsclave;
        R cle{};
        cle.*champ = numero;
        TParcoursXi p;
        t->XiParcoursDebutCle(p, index, &cle);
        for (const void* adresse = nullptr; t->XiParcoursSuivantAdresse(p, adresse);) {
            const R& r = *static_cast<const R*>(adresse);
            if (r.*champ != numero) break;
            const TArticleViolation v = Violation(r.NumeroViolation);
            if (Vide(Inter(Inter(r.domcontrib, Domaine), v.DomaineViole))) continue;
            if (Genres != 0 && !((Genres >> (v.Cle.Diagnostic & 0x3F)) & 1u)) continue;
            liste.push_back(p.Numero);
        }
    };
    lister(pere ? 6 : 4, CommeCours);
    lister(pere ? 7 : 5, CommeEsclave);
}

// ---- Temporary manager ----

TGestionViolationsTmp::TGestionViolationsTmp()
    : violations_(CreerStore(*DescriptionViolation())), relations_(CreerStore(*DescriptionRelationViolationCours())) {}

TGestionViolationsTmp::~TGestionViolationsTmp() = default;

// ---- Manager of the base ----

TGestionViolationsBase::TGestionViolationsBase() = default;
TGestionViolationsBase::~TGestionViolationsBase() = default;

TXi* TGestionViolationsBase::Violations() const {
    TNetViolation* t = ViolationDeSlot(SlotGestion);
    return t != nullptr ? t->Handle() : nullptr;
}

TXi* TGestionViolationsBase::Relations() const {
    TNetRelationViolationCours* t = RelationViolationCoursDeSlot(SlotGestion);
    return t != nullptr ? t->Handle() : nullptr;
}

bool TGestionViolationsBase::CreerViolation(TArticleViolation& Article, std::uint32_t& Numero) {
    return !EstEchec(CreerViolationAcces(AccesEmploiDuTempsDeBase(SlotGestion), Article, Numero)) && Numero != 0;
}

bool TGestionViolationsBase::ModifierViolation(std::uint32_t Numero, const TArticleViolation& Article) {
    return !EstEchec(ModifierViolationAcces(AccesEmploiDuTempsDeBase(SlotGestion), Numero, Article));
}

bool TGestionViolationsBase::SupprimerViolation(std::uint32_t Numero) {
    if (EstViolationParDefaut(Violation(Numero))) return false;
    return !EstEchec(SupprimerViolationAcces(AccesEmploiDuTempsDeBase(SlotGestion), Numero));
}

bool TGestionViolationsBase::CreerRelation(TArticleRelationViolationCours& Article, std::uint32_t& Numero) {
    return !EstEchec(CreerRelationViolationCoursAcces(AccesEmploiDuTempsDeBase(SlotGestion), Article, Numero)) &&
           Numero != 0;
}

bool TGestionViolationsBase::ModifierRelation(std::uint32_t Numero, TArticleRelationViolationCours& Article) {
    return !EstEchec(ModifierRelationViolationCoursAcces(AccesEmploiDuTempsDeBase(SlotGestion), Numero, Article));
}

bool TGestionViolationsBase::SupprimerRelation(std::uint32_t Numero) {
    const std::uint32_t violation = Relation(Numero).NumeroViolation;
    if (EstEchec(SupprimerRelationViolationCoursAcces(AccesEmploiDuTempsDeBase(SlotGestion), Numero))) return false;
    SupprimerViolationOrpheline(violation);
    return true;
}

bool TGestionViolationsBase::EstActif() const {
    TXi* t = Violations();
    return t != nullptr && t->XiNombre() > 0;
}

void TGestionViolationsBase::Activer(bool Actif) {
    const TNetViolation* t = ViolationDeSlot(SlotGestion);
    const bool present = t != nullptr && t->NumeroViolationParDefaut() != 0;
    if (t == nullptr || Actif == present) return;
    // The tolerated violations described the records about to go.
    tolerees_.reset();
    ViderViolations(SlotGestion);
    if (!Actif) return;
    TArticleViolation defaut{};
    InitialiserViolationParDefaut(defaut);
    std::uint32_t numero = 0;
    if (!CreerViolation(defaut, numero)) return;
    if (ServicesGestionViolations().ReconstruireViolationsCours) ServicesGestionViolations().ReconstruireViolationsCours(*this);
}

bool TGestionViolationsBase::Desactiver() {
    Activer(false);
    return true;
}

void TGestionViolationsBase::CreerTableViolationsTolerees(const TJeuDAssouplissements& Assouplissements,
                                                          const TDomaine& Domaine) {
    tolerees_.reset();
    if (!EstActif()) return;
    auto table = std::make_unique<std::vector<TViolationToleree>>();
    for (const std::uint32_t n : ListerViolations()) {
        const TArticleViolation v = Violation(n);
        const TAssouplissement* a = Assouplissements.AssouplissementDe(v);
        if (a == nullptr) continue;
        if (Assouplissements.AssouplissementActif && ViolationHorsAssouplissement(n, a, Domaine) == 0) continue;
        TViolationToleree t;
        t.Cle = v.Cle;
        t.Domaine = Inter(v.DomaineViole, Domaine);
        for (int w = 1; w <= NombreSemainesViolation; ++w)
            if (TDomaine::Contient(w, t.Domaine)) a->Evaluer(t.Cle, v.Details[w - 1], t.Evaluations[std::size_t(w - 1)]);
        table->push_back(t);
    }
    std::stable_sort(table->begin(), table->end(), [](const TViolationToleree& x, const TViolationToleree& y) {
        return std::memcmp(&x.Cle, &y.Cle, sizeof x.Cle) < 0;
    });
    tolerees_ = std::move(table);
}

int TGestionViolationsBase::NombreViolationsTolerees(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                     const TDomaine& Domaine) const {
    if (tolerees_ == nullptr) return 0;
    return int(std::count_if(tolerees_->begin(), tolerees_->end(), [&](const TViolationToleree& t) {
        return (t.Cle.GenreRessource & 0xFF) == std::uint32_t(Genre) && t.Cle.Ressource == Ressource &&
               !Vide(Inter(t.Domaine, Domaine));
    }));
}

const TGestionViolationsBase::TViolationToleree* TGestionViolationsBase::ViolationToleree(const TypeCleViolation& Cle) const {
    if (tolerees_ == nullptr) return nullptr;
    const auto it = std::lower_bound(tolerees_->begin(), tolerees_->end(), Cle, [](const TViolationToleree& x, const TypeCleViolation& c) {
        return std::memcmp(&x.Cle, &c, sizeof c) < 0;
    });
    return it != tolerees_->end() && ClesViolationEgales(it->Cle, Cle) ? &*it : nullptr;
}

void TGestionViolationsBase::ReconstruireSiDemande() {
    const TNetViolation* t = ViolationDeSlot(SlotGestion);
    if (reconstructionDemandee_ && t != nullptr && t->NumeroViolationParDefaut() == 0) Activer(true);
    reconstructionDemandee_ = false;
}

bool TGestionViolationsBase::EnregistrerViolationCoursActif(const TDomaine& Domaine, const TViolationPotentielle& P,
                                                            const TJeuDAssouplissements* Assouplissements) {
    if (!EstActif()) return false;
    // A course counts on the weeks it is placed.
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return false;
    return EnregistrerViolationCours(Inter(Domaine, cours->Courant().DomaineCours), P, Assouplissements);
}

TGestionViolationsBase* G_Violations() {
    return Gestion().get();
}

void CreerGestionViolations() {
    Gestion() = std::make_unique<TGestionViolationsBase>();
}

void LibererGestionViolations() {
    std::unique_ptr<TGestionViolationsBase> ancien = std::move(Gestion());
}

void EnregistrerGestionViolations() {
    if (G_Violations() == nullptr) CreerGestionViolations();
    EnregistrerOrdresViolation();
    EnregistrerDefViolations();
    // The table layer's requests reach the manager of slot 0; another slot's tables are emptied directly.
    // Switching off leaves nothing behind: a table whose default violation is missing (what a load check
    // repairs) is emptied too, though the manager already counts it as off.
    ServicesViolations().Desactiver = [](int Slot) {
        if (Slot == SlotGestion && G_Violations() != nullptr) G_Violations()->Desactiver();
        ViderViolations(Slot);
    };
    ServicesViolations().DemanderReconstruction = [] {
        if (G_Violations() != nullptr) G_Violations()->DemanderReconstruction();
    };
    // Around a saved state of the base: violations off after a save (the trial runs without them), the
    // tables looked up again after a restore.
    TServicesBaseProgramme services = ServicesBaseProgramme();
    services.ViolationsApresSauverBase = [] { return G_Violations() == nullptr || G_Violations()->Desactiver(); };
    services.ViolationsRestaurerInfosBase = [] { return G_Violations() == nullptr || G_Violations()->DetacherTables(); };
    services.ViolationsApresRestaurerBase = [] { return G_Violations() == nullptr || G_Violations()->RattacherTables(); };
    DefinirServicesBaseProgramme(std::move(services));
    static bool etapeAjoutee = false;
    if (etapeAjoutee) return;
    etapeAjoutee = true;
    TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
        if (base.NumeroSlot() != SlotGestion || G_Violations() == nullptr) return {};
        if (base.EstDansEtat(EtatBaseFusion) || base.EstDansEtat(EtatBaseRechargement)) return {};
        TGardeBaseCourante garde;
        AffecterBaseCourante(SlotGestion);
        G_Violations()->ReconstruireSiDemande();
        return {};
    });
}
