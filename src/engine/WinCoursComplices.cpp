#include "engine/WinCoursComplices.h"

#include "core/Arithmetique.h"
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "engine/ConstructeurJeuContraintes.h"
#include "engine/WinAssouplissement.h"
#include "engine/WinEvaluationCours.h"
#include "engine/WinGestionViolation.h"
#include "engine/WinOccupationRessource.h"
#include "engine/WinRecherchePlace.h"
#include "engine/WinViolationPotentielle.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

namespace wincourscomplices {

TDomaine SemainesValides(const TDomaine& d) {
    TDomaine r{};
    TDomaine::Intersection(d, MasqueDomaine, r);
    return r;
}

TDomaine Intersection(const TDomaine& a, const TDomaine& b) {
    TDomaine r{};
    TDomaine::Intersection(a, b, r);
    return r;
}

bool SemainesCommunes(const TDomaine& a, const TDomaine& b) {
    return TDomaine::NombreSemaines(Intersection(a, b)) != 0;
}

// The course constraint set's option for the weeks of complex courses.
bool EnBloc() {
    const TJeuDeContraintesCours* jeu = G_JeuDeContraintes();
    return jeu == nullptr || jeu->CoursComplexesEnBloc();
}


std::uint32_t CoursPereDuCours(std::uint32_t Cours) {
    TArticleCours a{};
    if (!TCours::LireArticle(Cours, a)) return Cours;
    return a.Parente == TypeParenteCours::CoursFils && a.CoursPere != 0 ? a.CoursPere : Cours;
}

// The relations of violation V in the order of the index (violation, course, slave).
std::vector<TArticleRelationViolationCours> RelationsDansLOrdre(const TGestionViolations& Gestion,
                                                                std::uint32_t V) {
    std::vector<TArticleRelationViolationCours> liste;
    TXi* t = Gestion.Relations();
    if (t == nullptr) return liste;
    TArticleRelationViolationCours cle{};
    cle.NumeroViolation = V;
    TParcoursXi p;
    t->XiParcoursDebutCle(p, 3, &cle);
    for (const void* adresse = nullptr; t->XiParcoursSuivantAdresse(p, adresse);) {
        const auto& r = *static_cast<const TArticleRelationViolationCours*>(adresse);
        if (r.NumeroViolation != V) break;
        liste.push_back(r);
    }
    return liste;
}

// The first relation of V whose field (index 6: parent course, 7: parent of the slave) is Pere.
std::optional<TArticleRelationViolationCours>
RelationParPere(const TGestionViolations& Gestion, std::uint32_t V, std::uint32_t Pere, int Index) {
    TXi* t = Gestion.Relations();
    if (t == nullptr) return std::nullopt;
    TArticleRelationViolationCours cle{};
    cle.NumeroViolation = V;
    (Index == 6 ? cle.NumeroCoursPere : cle.NumeroPereCompliceEsclave) = Pere;
    const std::uint32_t n = t->XiNumeroCle(Index, &cle);
    if (n == 0) return std::nullopt;
    return Gestion.Relation(n);
}

// Records, in Gestion, the potential violation P of the current course at Place (a parent: each of its
// sessions at its own place), as the per-place values would.
void EnregistrerPotentielle(TGestionViolations& Gestion, const TViolationPotentielle& P,
                            const TDomaine& Semaines, std::uint32_t Place, std::uint8_t Periode,
                            const TJeuDAssouplissements* Jeu) {
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr) return;
    const TArticleCours c = cours->Courant();
    const TDomaine d = SemainesValides(Intersection(Semaines, c.DomainePotentiel));
    if (c.Parente == TypeParenteCours::CoursPere) {
        const std::uint32_t pere = cours->Handle()->XiNumeroCourant();
        ParcourirCoursFils(pere, [&] {
            EnregistrerPotentielle(Gestion, P, d, Place, Periode, Jeu);
            return false;
        });
        return;
    }
    TypeContexteContribution contexte;
    contexte.DepuisValeurs = true;
    contexte.Place = Place + (c.Parente == TypeParenteCours::CoursFils ? c.Place : 0);
    contexte.Periode = Periode;
    if (SemainesCommunes(P.Domaine, d)) Gestion.EnregistrerViolation(d, P, contexte, Jeu);
}

// The potential violations of the course at the place, recorded in Gestion; the kinds the evaluation
// answered for the place. The course is current.
TypeDiagnostics EnregistrerViolationsPlace(TGestionViolations& Gestion, std::uint32_t Cours,
                                           const TDomaine& Semaines, std::uint32_t Place,
                                           std::uint8_t Periode) {
    const auto& lister = ServicesComplices().ViolationsPotentiellesSurPlace;
    if (!lister) return 0;
    TGestionViolationsBase* base = G_Violations();
    const bool forcee = base != nullptr && base->EvaluationAssouplieForcee;
    if (base != nullptr) base->EvaluationAssouplieForcee = true;
    struct TRemise {
        TGestionViolationsBase* Base;
        bool Valeur;
        ~TRemise() {
            if (Base != nullptr) Base->EvaluationAssouplieForcee = Valeur;
        }
    } remise{base, forcee};
    const TJeuDAssouplissements* jeu = G_Assouplissements();
    // The evaluation may move the course cursor: the course is made current again for each record.
    TNetCours* cours = CoursBaseCourante();
    return lister(Cours, Semaines, Periode, Place, [&](const TViolationPotentielle& P) {
        if (cours == nullptr || !cours->Handle()->XiLire(Cours)) return;
        EnregistrerPotentielle(Gestion, P, Semaines, Place, Periode, jeu);
    });
}

} // namespace wincourscomplices

namespace wcc = wincourscomplices;

TServicesComplices& ServicesComplices() {
    static TServicesComplices services;
    return services;
}

std::int32_t CoutCoursGenant(std::uint32_t Cours) {
    TArticleCours a{};
    if (!TCours::LireArticle(Cours, a)) return 0;
    TCardinalDynArray relations;
    ListeRelationsDuCours(Cours, relations);
    return TMethodesMathematique::MultiplierBorne(std::int32_t(std::min<std::uint32_t>(a.Duree, 0x7FFFFFFF)),
                                                  std::int32_t(relations.size()));
}

// ---- The entries ----

void TCoursComplices::AjouterViolation(const TGestionViolations& Gestion, std::uint32_t V,
                                       std::uint32_t Cours, const TDomaine& Semaines) {
    const std::uint32_t pere = wcc::CoursPereDuCours(Cours);
    TypeComplicesDeViolation entree;
    const std::optional<TArticleRelationViolationCours> commeCours =
        wcc::RelationParPere(Gestion, V, pere, 6);
    std::optional<TArticleRelationViolationCours> commeEsclave;
    if (!commeCours) commeEsclave = wcc::RelationParPere(Gestion, V, pere, 7);
    if (commeEsclave) {
        entree.Genants.Ajouter(commeEsclave->NumeroCoursPere);
    } else if (commeCours && commeCours->NumeroCompliceEsclave != 0) {
        entree.Genants.Ajouter(commeCours->NumeroPereCompliceEsclave);
    } else {
        const TDomaine w = commeCours ? wcc::Intersection(commeCours->domcontrib, Semaines) : TDomaine{};
        for (const TArticleRelationViolationCours& r : wcc::RelationsDansLOrdre(Gestion, V)) {
            if (r.NumeroCours == Cours || r.NumeroCoursPere == Cours ||
                !wcc::SemainesCommunes(r.domcontrib, w))
                continue;
            if (TDomaine::NombreSemaines(wcc::SemainesValides(r.DomaineSiAbsent)) == 0)
                entree.Genants.Ajouter(r.NumeroCoursPere);
            else
                entree.Complices.Ajouter(r.NumeroCoursPere);
        }
        if (entree.Genants.Nombre() != 0 && entree.Complices.Nombre() != 0) {
            EnsembleCardinal tous;
            EnsembleCardinal::Union(entree.Complices, entree.Genants, tous);
            entree.Complices = tous;
        }
    }
    const bool existe =
        std::any_of(Violations.begin(), Violations.end(), [&](const TypeComplicesDeViolation& e) {
            return e.Genants == entree.Genants && e.Complices == entree.Complices;
        });
    if (!existe) Violations.push_back(std::move(entree));
}

bool TCoursComplices::CalculerComplices(std::uint32_t Cours, const TDomaine& Domaine, std::uint32_t Place,
                                        std::uint8_t Periode, bool AvecAssouplissements) {
    Violations.clear();
    TNetCours* cours = CoursBaseCourante();
    // Nothing lists potential violations: no store is worth making.
    if (cours == nullptr || !CoursExiste(Cours) || !ServicesComplices().ViolationsPotentiellesSurPlace)
        return false;
    const TDomaine semaines = DomaineDeRecherche(Cours, Domaine, wcc::EnBloc());
    XiGardeCourant garde(*cours->Handle());
    TGestionViolationsTmp gestion;
    cours->Handle()->XiLire(Cours);
    wcc::EnregistrerViolationsPlace(gestion, Cours, semaines, Place, Periode);
    std::vector<std::uint32_t> retenues = gestion.ListerViolations();
    const TJeuDAssouplissements* jeu = G_Assouplissements();
    // Only the violations of rules the set may relax on those weeks.
    if (AvecAssouplissements && jeu != nullptr && jeu->Nombre() != 0)
        std::erase_if(retenues, [&](std::uint32_t v) {
            return jeu->AssouplissementDe(gestion.Violation(v).Cle, semaines) == nullptr;
        });
    for (const std::uint32_t v : retenues)
        AjouterViolation(gestion, v, Cours, semaines);
    return !retenues.empty();
}

// ---- The enumeration ----

void TCoursComplices::Enumerer(std::size_t Entree, const EnsembleCardinal& E, int Maximum) {
    if (Entree >= Violations.size()) {
        if (E.Nombre() != 0 && E.Nombre() <= Maximum) Ensembles.push_back(TEnsembleGenant{E, 0, 0});
        return;
    }
    const TypeComplicesDeViolation& v = Violations[Entree];
    if (E.Nombre() >= Maximum) return;
    for (int i = 0; i < v.Genants.Nombre(); ++i) {
        EnsembleCardinal suite = E;
        suite.Ajouter(v.Genants.Element(i));
        Enumerer(Entree + 1, suite, Maximum);
    }
    if (v.Complices.Nombre() != 0 && Maximum - E.Nombre() >= v.Complices.Nombre()) {
        EnsembleCardinal suite;
        EnsembleCardinal::Union(E, v.Complices, suite);
        Enumerer(Entree + 1, suite, Maximum);
    }
}

int TCoursComplices::EnumererEnsemblesGenants(int Maximum) {
    Ensembles.clear();
    if (Violations.empty()) return 0;
    Enumerer(0, EnsembleCardinal{}, Maximum);
    if (Ensembles.size() > 1) {
        for (TEnsembleGenant& e : Ensembles) {
            e.CoutMax = 0;
            e.CoutTotal = 0;
            for (int i = 0; i < e.Cours.Nombre(); ++i) {
                const std::int32_t cout = CoutCoursGenant(e.Cours.Element(i));
                e.CoutMax = std::max(e.CoutMax, cout);
                TMethodesMathematique::AjouterBorne(e.CoutTotal, cout);
            }
        }
        std::stable_sort(Ensembles.begin(), Ensembles.end(),
                         [](const TEnsembleGenant& a, const TEnsembleGenant& b) {
                             if (a.Cours.Nombre() != b.Cours.Nombre())
                                 return a.Cours.Nombre() < b.Cours.Nombre();
                             if (a.CoutMax != b.CoutMax) return a.CoutMax < b.CoutMax;
                             return a.CoutTotal < b.CoutTotal;
                         });
    }
    return int(Ensembles.size());
}

void TCoursComplices::Ensemble(int i, EnsembleCardinal& Cours) const {
    if (i < 0 || i >= int(Ensembles.size())) {
        Cours = EnsembleCardinal{};
        return;
    }
    Cours = Ensembles[std::size_t(i)].Cours;
}

// ---- Per diagnostic ----

void TCoursComplices::CoursGenantsDemiPension(std::uint32_t Cours, std::uint32_t Place, std::uint8_t Periode,
                                              const TDomaine& Semaines, EnsembleCardinal& Genants) {
    TArticleCours c{};
    if (!TCours::LireArticle(Cours, c)) return;
    TNetCours* table = CoursBaseCourante();
    if (table == nullptr) return;
    if (c.Parente == TypeParenteCours::CoursPere) {
        std::vector<std::pair<std::uint32_t, TArticleCours>> fils;
        ParcourirCoursFils(Cours, [&] {
            fils.emplace_back(table->Handle()->XiNumeroCourant(), table->Courant());
            return false;
        });
        for (const auto& [numero, f] : fils)
            CoursGenantsDemiPension(
                numero, Place + f.Place,
                Periode == std::uint8_t(TypePeriodeCours::SemaineAB) ? std::uint8_t(f.Periode) : Periode,
                Semaines, Genants);
        return;
    }
    const TypeInfosBase& infos = InfosBaseCourante();
    const std::uint32_t ppj = std::max<std::uint32_t>(infos.PlacesParJour, 1);
    std::vector<bool> demiPension(ppj, false);
    bool aucune = true;
    for (const TypeServiceDemiPension& s : infos.DemiPension.Services) {
        if (s.Actif == 0) continue;
        for (std::uint32_t p = s.Debut; p < s.Fin && p < ppj; ++p) {
            demiPension[p] = true;
            aucune = false;
        }
    }
    if (aucune) return;
    const std::uint32_t jour = Place / ppj;
    TCardinalDynArray relations;
    ListeRelationsDuCoursSurDomaine(Cours, Semaines, relations);
    TNetRelationCoursRessource* liens = RelationsCoursRessourceBaseCourante();
    if (liens == nullptr) return;
    EnsembleCardinal vus;
    for (const std::uint32_t lien : relations) {
        TArticleRelationCoursRessource r{};
        if (!liens->LireArticle(lien, r)) continue;
        for (const std::uint32_t autre : RechercherCousins(r.GenreRessource, r.Composante, Semaines,
                                                           FiltreCoursPlaceDansDomaine, Cours)) {
            TArticleRelationCoursRessource ra{};
            if (!liens->LireArticle(autre, ra) || ra.Cours == Cours || vus.Contient(ra.Cours)) continue;
            vus.Ajouter(ra.Cours);
            TArticleCours k{};
            if (!TCours::LireArticle(ra.Cours, k) || !EtatCoursPlace(k.Etat) ||
                k.Parente == TypeParenteCours::CoursPere)
                continue;
            if (k.Periode != TypePeriodeCours::SemaineAB && std::uint8_t(k.Periode) != Periode) continue;
            if (!wcc::SemainesCommunes(k.DomaineCours, Semaines)) continue;
            std::uint32_t debut = k.Place;
            if (k.Parente == TypeParenteCours::CoursFils) {
                TArticleCours pere{};
                if (!TCours::LireArticle(k.CoursPere, pere)) continue;
                debut += pere.Place;
            }
            if (debut / ppj != jour) continue;
            for (std::uint32_t p = debut % ppj; p < debut % ppj + k.Duree && p < ppj; ++p)
                if (demiPension[p]) {
                    Genants.Ajouter(ra.Cours);
                    break;
                }
        }
    }
}

bool TCoursComplices::GenantsParDiagnostic(std::uint32_t Cours, const TDomaine& Domaine,
                                           TypeDiagnostics Diagnostics, std::uint32_t Place,
                                           std::uint8_t Periode,
                                           std::array<EnsembleCardinal, NombreTypesDiagnostic>& Genants) {
    for (EnsembleCardinal& g : Genants)
        g = EnsembleCardinal{};
    TNetCours* cours = CoursBaseCourante();
    TArticleCours c{};
    if (cours == nullptr || !TCours::LireArticle(Cours, c)) return false;
    const TDomaine semaines = DomaineDeRecherche(Cours, Domaine, wcc::EnBloc());
    XiGardeCourant garde(*cours->Handle());
    // Nothing computed here is kept: the course is taken off inside a transaction always cancelled.
    TNetBaseTrans* transactions = nullptr;
    try {
        transactions = ObtenirNetBaseTrans(NumeroBaseCourante());
    } catch (const std::bad_cast&) {
        transactions = nullptr;
    }
    std::optional<TGardeTransaction> transaction;
    if (transactions != nullptr) transaction.emplace(*transactions);
    if (transaction && EtatCoursPlace(c.Etat))
        TEmploiDuTemps::DeBase(NumeroBaseCourante()).DeposerCours(Cours, semaines, 1);

    TGestionViolationsTmp gestion;
    cours->Handle()->XiLire(Cours);
    const TypeDiagnostics place = wcc::EnregistrerViolationsPlace(gestion, Cours, semaines, Place, Periode);
    const std::uint32_t pere = wcc::CoursPereDuCours(Cours);
    for (const std::uint32_t v : gestion.ListerViolations()) {
        const TArticleViolation a = gestion.Violation(v);
        const int genre = int(a.Cle.Diagnostic & 0xFF);
        if (genre >= NombreTypesDiagnostic || ((Diagnostics >> genre) & 1u) == 0) continue;
        EnsembleCardinal& g = Genants[std::size_t(genre)];
        const std::optional<TArticleRelationViolationCours> commeCours =
            wcc::RelationParPere(gestion, v, pere, 6);
        std::optional<TArticleRelationViolationCours> commeEsclave;
        if (!commeCours) commeEsclave = wcc::RelationParPere(gestion, v, pere, 7);
        if (commeEsclave) {
            g.Ajouter(commeEsclave->NumeroCours);
        } else if (commeCours && commeCours->NumeroCompliceEsclave != 0) {
            g.Ajouter(commeCours->NumeroCompliceEsclave);
        } else {
            const TDomaine w = commeCours ? wcc::Intersection(commeCours->domcontrib, semaines) : TDomaine{};
            for (const TArticleRelationViolationCours& r : wcc::RelationsDansLOrdre(gestion, v))
                if (r.NumeroCours != Cours && r.NumeroCoursPere != Cours &&
                    wcc::SemainesCommunes(r.domcontrib, w))
                    g.Ajouter(r.NumeroCours);
        }
    }
    constexpr TypeDiagnostics maxima = TypeDiagnostics(1) << DiagDemiPensionMaximaDepasses;
    constexpr TypeDiagnostics pasDeService = TypeDiagnostics(1) << DiagDemiPensionPasDeService;
    if ((Diagnostics & maxima) != 0 && (place & maxima) != 0 && (place & pasDeService) == 0)
        CoursGenantsDemiPension(Cours, Place, Periode, semaines, Genants[DiagDemiPensionMaximaDepasses]);
    if (transaction) transaction->Annuler();
    return std::any_of(Genants.begin(), Genants.end(),
                       [](const EnsembleCardinal& g) { return g.Nombre() != 0; });
}

// ---- Registration ----

void EnregistrerCoursComplices() {
    ServicesRecherchePlace().EnsemblesComplices =
        [](std::uint32_t Cours, const TDomaine& Domaine, std::uint8_t Frequence, std::uint32_t Place,
           std::int32_t Budget, std::vector<std::vector<std::uint32_t>>& Ensembles) {
            Ensembles.clear();
            if (Budget <= 0) return;
            TCoursComplices complices;
            if (!complices.CalculerComplices(Cours, Domaine, Place, Frequence, true)) return;
            complices.EnumererEnsemblesGenants(Budget);
            for (const TEnsembleGenant& e : complices.Ensembles)
                Ensembles.push_back(e.Cours.VersTableau());
        };
}
