#include "model/cours/ApplicationSubstitution.h"

#include "database/NetBaseTrans.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresChampsCours.h"
#include "model/cours/OrdresRelationCoursRessource.h"
#include "model/cours/OrdresRessourcesCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RessourcesAMettreAJour.h"
#include "model/cours/SemainesCours.h"
#include "model/ecole/InfosBase.h"
#include "model/ressources/WinPrioriteRessourceGroupeDeSalles.h"
#include "model/ressources/WinSalle.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QIODevice>

#include <algorithm>
#include <optional>

namespace {

// Ends an application that cannot go on; the caller puts the courses back and answers false.
class EEchecApplication {};

[[noreturn]] void EchouerApplication() {
    throw EEchecApplication{};
}

std::uint64_t MotApplication(const TDomaine& d) {
    return MotDomaine(d) & MotMasqueDomaine;
}

std::uint64_t MotSemaine(int w) {
    return std::uint64_t(1) << w;
}

TNetCours& TableCoursApplication(int slot) {
    TNetCours* t = TableDeSlot(HandlesCours, slot);
    if (t == nullptr || t->Handle() == nullptr) EchouerApplication();
    return *t;
}

TNetRelationCoursRessource& TableRelationsApplication(int slot) {
    TNetRelationCoursRessource* t = TableRelationsOrdre(slot);
    if (t == nullptr || t->Handle() == nullptr) EchouerApplication();
    return *t;
}

// The weeks of the vector, among `semaines`, that are replaced.
std::uint64_t SemainesNonNulles(const TVecteurSemaineCardinal& v, std::uint64_t semaines) {
    std::uint64_t r = 0;
    for (int w = 1; w <= 52; ++w)
        if ((semaines & MotSemaine(w)) != 0 && v.Valeur(w) != 0) r |= MotSemaine(w);
    return r;
}

// The base's every-week set; a base whose frequency sets were never computed counts every week.
std::uint64_t ToutesSemainesBase(int slot) {
    const std::uint64_t d = MotApplication(InfosBaseDeSlot(slot).DomainesFrequences[0]);
    return d != 0 ? d : MotMasqueDomaine;
}

std::uint64_t SemainesFrequence(int slot, int frequence) {
    return MotApplication(InfosBaseDeSlot(slot).DomainesFrequences[std::size_t(frequence)]);
}

std::uint64_t Etendre(int slot, std::uint64_t semaines, std::uint32_t calendrier) {
    if (semaines == 0) return 0;
    return MotApplication(EtendreDomaineCoursAuxPeriodes(slot, DomaineDeMot(semaines), calendrier));
}

// The courses sharing the course's IdentifiantCours (the course itself included).
std::vector<std::uint32_t> CoursLies(TNetCours& table, std::uint32_t cours) {
    TArticleCours a{};
    if (!table.LireArticle(cours, a)) return {};
    if (a.IdentifiantCours == 0) return {cours};
    TListeCours liste;
    ListeCoursParIdentifiant(a.IdentifiantCours, liste);
    if (std::find(liste.begin(), liste.end(), cours) == liste.end()) liste.push_back(cours);
    return liste;
}

} // namespace

TApplicateurSubstitutionRessource::TApplicateurSubstitutionRessource(TSubstitutionRessources& Substitution)
    : Substitution(Substitution) {}

TEmploiDuTemps& TApplicateurSubstitutionRessource::Edt() const {
    return TEmploiDuTemps::DeBase(Substitution.NumeroBase());
}

bool TApplicateurSubstitutionRessource::Appliquer(std::uint32_t Cours) {
    const int slot = Substitution.NumeroBase();
    // The queries read the current base: it is the substitution's for the time of it.
    TGardeBaseCourante baseCourante;
    AffecterBaseCourante(slot);
    TNetCours* tableCours = TableDeSlot(HandlesCours, slot);
    TNetRelationCoursRessource* relations = TableRelationsOrdre(slot);
    if (tableCours == nullptr || tableCours->Handle() == nullptr || relations == nullptr ||
        relations->Handle() == nullptr)
        return false;
    XiGardeCourant positionCours(*tableCours->Handle());
    XiGardeCourant positionRelations(*relations->Handle());
    coursTouches_.clear();
    sallesTouchees_.clear();
    Emplacements.clear();
    Edt().VerrouillerCompactage();
    bool reussi = false;
    try {
        reussi = PreparerSubstitution();
        if (reussi) {
            // Each split changes the substitution and the courses: the scan starts again. A split always
            // leaves fewer mixed vectors, the bound only guards against a loop.
            for (int n = 0; n < 10000 && DecouperCoursSubstitue(Cours); ++n) {
            }
            reussi = ChangerRelations(Cours);
            for (const std::uint32_t c : std::set<std::uint32_t>(coursTouches_)) {
                const auto e = Emplacements.find(c);
                if (e == Emplacements.end()) continue;
                if (!RealignerSallesSurPeriode(c, TypeGenreRessource::Salle, MasqueDomaine,
                                               std::uint8_t(e->second.Periode)))
                    reussi = false;
            }
        }
    } catch (const EEchecApplication&) {
        reussi = false;
    } catch (const ExceptionZef&) {
        reussi = false;
    }
    bool replaces = false;
    try {
        replaces = ReplacerCours();
    } catch (const EEchecApplication&) {
        replaces = false;
    } catch (const ExceptionZef&) {
        replaces = false;
    }
    MettreAJourGroupesDeSalles();
    return reussi && replaces;
}

bool TApplicateurSubstitutionRessource::PreparerSubstitution() {
    const int slot = Substitution.NumeroBase();
    TNetCours& table = TableCoursApplication(slot);
    TNetRelationCoursRessource& relations = TableRelationsApplication(slot);
    const std::uint64_t fenetre = MotApplication(Substitution.Domaine());
    std::map<std::uint32_t, std::uint64_t> unions, unionsFils;
    for (const auto& [numero, vecteur] : Substitution.Vecteurs()) {
        std::uint64_t w = SemainesNonNulles(*vecteur, fenetre);
        TArticleRelationCoursRessource r{};
        if (w == 0 || !relations.LireArticle(numero, r)) continue;
        TArticleCours c{};
        if (!table.LireArticle(r.Cours, c)) continue;
        w = Etendre(slot, w, c.Calendrier);
        std::uint32_t cours = r.Cours;
        if (c.Parente == TypeParenteCours::CoursFils) {
            unionsFils[cours] |= w;
            cours = c.CoursPere;
        }
        unions[cours] |= w;
    }
    for (const auto& [cours, u] : unions) {
        TEmplacementCours e;
        if (!TEmplacementCours::DeCours(slot, cours, e)) continue;
        TArticleCours a{};
        table.LireArticle(cours, a);
        // Put back on the weeks it was placed on among those taken off, no more.
        e.Domaine = DomaineDeMot(u & MotApplication(a.DomaineCours));
        Emplacements[cours] = e;
        if (Edt().DeposerCours(cours, DomaineDeMot(u), 1) != 0) return false;
    }
    for (const auto& entree : unionsFils) {
        TEmplacementCours e;
        if (TEmplacementCours::DeCours(slot, entree.first, e)) Emplacements[entree.first] = e;
    }
    return true;
}

bool TApplicateurSubstitutionRessource::DecouperCoursSubstitue(std::uint32_t Cours) {
    const int slot = Substitution.NumeroBase();
    TNetCours& table = TableCoursApplication(slot);
    TNetRelationCoursRessource& relations = TableRelationsApplication(slot);
    const std::uint64_t fenetre = MotApplication(Substitution.Domaine());
    const std::uint64_t toutes = ToutesSemainesBase(slot);
    std::vector<std::uint32_t> cles;
    for (const auto& entree : Substitution.Vecteurs())
        cles.push_back(entree.first);
    for (const std::uint32_t R : cles) {
        const TVecteurSemaineCardinal* v = Substitution.Vecteur(R);
        TArticleRelationCoursRessource r{};
        if (v == nullptr || !relations.LireArticle(R, r)) continue;
        const std::uint32_t C = r.Cours;
        if (Cours != 0 && C != Cours) continue;
        TArticleCours c{};
        if (!table.LireArticle(C, c)) continue;
        const std::uint64_t S = SemainesNonNulles(*v, fenetre);
        if (S == 0 || Substitution.RemplacantUnique(R, DomaineDeMot(S)) >= 0) continue;
        for (int w = 1; w <= 52; ++w) {
            if ((S & MotSemaine(w)) == 0) continue;
            const std::uint64_t P = Etendre(slot, MotSemaine(w), c.Calendrier) & toutes & fenetre;
            const std::uint64_t reste = S & ~P;
            const std::uint64_t A = P & SemainesFrequence(slot, 1);
            const std::uint64_t B = P & SemainesFrequence(slot, 2);
            if (reste != 0 && c.Parente != TypeParenteCours::CoursSimple) {
                // A family changes on part of its weeks only once split there.
                std::set<std::uint32_t> lies;
                const std::uint32_t pere = c.Parente == TypeParenteCours::CoursFils ? c.CoursPere : C;
                std::vector<std::uint32_t> famille{pere};
                for (const std::uint32_t f : CoursFilsSelonLiens(*ObtenirNetBase(slot), pere))
                    famille.push_back(f);
                for (const std::uint32_t k : famille)
                    for (const std::uint32_t l : CoursLies(table, k))
                        lies.insert(l);
                if (Edt().FractionnerCours(C, DomaineDeMot(Etendre(slot, P, c.Calendrier))) != 0)
                    EchouerApplication();
                PropagerSubstitution(C, DomaineDeMot(P), lies);
                Substitution.AjouterSubstitution(R, DomaineDeMot(reste), 0);
                return true;
            }
            const std::int64_t valeurA = Substitution.RemplacantUnique(R, DomaineDeMot(A & S));
            const std::int64_t valeurB = Substitution.RemplacantUnique(R, DomaineDeMot(B & S));
            if (valeurA < 0 || valeurB < 0) return false;
            // Periods of one parity (weekly periods) never need a split: each week takes its own room.
            if (c.Periode == TypePeriodeCours::SemaineAB && (A & S) != 0 && (B & S) != 0 &&
                valeurA != valeurB) {
                const bool fils = c.Parente == TypeParenteCours::CoursFils;
                std::set<std::uint32_t> lies;
                for (const std::uint32_t l : CoursLies(table, C))
                    lies.insert(l);
                if (!ChangerPeriodeCours(C, fils ? TypePeriodeCours::SemaineA : TypePeriodeCours::SemaineQ,
                                         DomaineDeMot(P)))
                    EchouerApplication();
                const auto e = Emplacements.find(C);
                if (e != Emplacements.end()) e->second.Periode = TypePeriodeCours::SemaineA;
                const std::uint32_t copie = Edt().DupliquerCours(C, DomaineDeMot(P), 2);
                if (copie == 0) EchouerApplication();
                if (fils && !ChangerPeriodeCours(copie, TypePeriodeCours::SemaineB, DomaineDeMot(P)))
                    EchouerApplication();
                CopierSubstitution(C, copie, DomaineDeMot(B & S), DomaineDeMot(P));
                if (e != Emplacements.end()) {
                    TEmplacementCours ec = e->second;
                    ec.Periode = TypePeriodeCours::SemaineB;
                    Emplacements[copie] = ec;
                }
                lies.insert(copie);
                PropagerSubstitution(C, DomaineDeMot(P), lies);
                // What stays on the course is its A replacement, on all its weeks.
                TArticleCours apres{};
                table.LireArticle(C, apres);
                for (const std::uint32_t R2 : cles) {
                    TArticleRelationCoursRessource r2{};
                    if (Substitution.Vecteur(R2) == nullptr || !relations.LireArticle(R2, r2) ||
                        r2.Cours != C)
                        continue;
                    const std::int64_t a = Substitution.RemplacantUnique(R2, DomaineDeMot(A & S));
                    const TDomaine semaines = DomaineDeMot(MotApplication(r2.DomaineRelation) & P &
                                                           MotApplication(apres.DomainePotentiel));
                    Substitution.AjouterSubstitution(R2, semaines, a > 0 ? std::uint32_t(a) : 0);
                }
                return true;
            }
        }
    }
    return false;
}

bool TApplicateurSubstitutionRessource::ChangerPeriodeCours(std::uint32_t Cours, TypePeriodeCours Periode,
                                                            const TDomaine& Semaines) {
    const int slot = Substitution.NumeroBase();
    TNetCours& table = TableCoursApplication(slot);
    TArticleCours a{};
    if (!table.LireArticle(Cours, a)) return false;
    const std::uint64_t semaines = Etendre(slot, MotApplication(Semaines), a.Calendrier);
    // The course keeps those weeks; a copy takes the others, at its place.
    if ((MotApplication(a.DomainePotentiel) & ~semaines) != 0 &&
        Edt().FractionnerCours(Cours, DomaineDeMot(semaines)) != 0)
        return false;
    if (!table.LireArticle(Cours, a)) return false;
    a.Periode = Periode;
    if (a.AlternanceAutomatique) a.Alternance = AlternanceAutomatiqueDeCours(*ObtenirNetBase(slot), a);
    if (EstEchec(ModifierCoursAcces(AccesEmploiDuTempsDeBase(slot), Cours, a))) return false;
    AjouterRessourcesDuCoursAMettreAJour(Cours);
    return true;
}

void TApplicateurSubstitutionRessource::CopierSubstitution(std::uint32_t Source, std::uint32_t Cible,
                                                           const TDomaine& Semaines,
                                                           const TDomaine& SemainesCible) {
    const int slot = Substitution.NumeroBase();
    TNetCours& table = TableCoursApplication(slot);
    TNetRelationCoursRessource& relations = TableRelationsApplication(slot);
    TArticleCours cible{};
    if (!table.LireArticle(Cible, cible)) return;
    std::vector<std::uint32_t> cles;
    for (const auto& entree : Substitution.Vecteurs())
        cles.push_back(entree.first);
    for (const std::uint32_t R : cles) {
        TArticleRelationCoursRessource r{};
        if (!relations.LireArticle(R, r) || r.Cours != Source) continue;
        const std::uint32_t T = relations.NumeroRelationCoursRessource(Cible, r.GenreRessource, r.Composante);
        if (T == 0 || Substitution.Vecteur(T) != nullptr) continue;
        const std::uint64_t semainesCible = MotApplication(relations.DomaineDeRelation(T)) &
                                            MotApplication(SemainesCible) &
                                            MotApplication(cible.DomainePotentiel);
        Substitution.AjouterSubstitution(T, TDomaine{}, 0);
        if (MotApplication(Semaines) != 0) {
            const std::int64_t valeur = Substitution.RemplacantUnique(R, Semaines);
            if (valeur > 0)
                Substitution.AjouterSubstitution(T, DomaineDeMot(semainesCible), std::uint32_t(valeur));
            continue;
        }
        const TVecteurSemaineCardinal* source = Substitution.Vecteur(R);
        for (int w = 1; w <= 52; ++w)
            if ((semainesCible & MotSemaine(w)) != 0)
                Substitution.AjouterSubstitution(T, DomaineDeMot(MotSemaine(w)), source->Valeur(w));
    }
}

void TApplicateurSubstitutionRessource::PropagerSubstitution(std::uint32_t Cours, const TDomaine& Semaines,
                                                             const std::set<std::uint32_t>& Exclus) {
    const int slot = Substitution.NumeroBase();
    TNetCours& table = TableCoursApplication(slot);
    TArticleCours c{};
    if (!table.LireArticle(Cours, c)) return;
    std::vector<std::uint32_t> famille{Cours};
    if (c.Parente == TypeParenteCours::CoursFils)
        for (const std::uint32_t f : CoursFilsSelonLiens(*ObtenirNetBase(slot), c.CoursPere))
            if (f != Cours) famille.push_back(f);
    const TDomaine autres = DomaineDeMot(MotMasqueDomaine & ~MotApplication(Semaines));
    for (const std::uint32_t k : famille) {
        const auto e = Emplacements.find(k);
        if (e == Emplacements.end()) continue;
        const TEmplacementCours emplacement = e->second;
        for (const std::uint32_t lie : CoursLies(table, k)) {
            if (lie == k || Exclus.count(lie) != 0) continue;
            CopierSubstitution(k, lie, TDomaine{}, autres);
            TArticleCours a{};
            table.LireArticle(lie, a);
            TEmplacementCours copie = emplacement;
            if (a.Periode == TypePeriodeCours::SemaineAB) copie.Periode = TypePeriodeCours::SemaineAB;
            Emplacements.emplace(lie, copie);
        }
    }
}

bool TApplicateurSubstitutionRessource::ChangerRelations(std::uint32_t Cours) {
    const int slot = Substitution.NumeroBase();
    TNetCours& table = TableCoursApplication(slot);
    TNetRelationCoursRessource& relations = TableRelationsApplication(slot);
    const std::uint64_t fenetre = MotApplication(Substitution.Domaine());
    const std::uint64_t toutes = ToutesSemainesBase(slot);
    std::vector<std::uint32_t> cles;
    for (const auto& entree : Substitution.Vecteurs())
        cles.push_back(entree.first);
    for (const std::uint32_t R : cles) {
        const TVecteurSemaineCardinal* v = Substitution.Vecteur(R);
        TArticleRelationCoursRessource r{};
        if (v == nullptr || !relations.LireArticle(R, r)) continue;
        const std::uint32_t O = r.Composante;
        AjouterRessourceAMettreAJour(r.GenreRessource, O);
        if (r.GenreRessource == TypeGenreRessource::Salle) sallesTouchees_.insert(O);
        const std::uint32_t C = r.Cours;
        if (Cours != 0 && C != Cours) continue;
        TArticleCours c{};
        if (!table.LireArticle(C, c)) continue;
        coursTouches_.insert(C);
        if (c.Parente == TypeParenteCours::CoursFils) coursTouches_.insert(c.CoursPere);
        std::uint64_t S = SemainesNonNulles(*v, fenetre) & toutes & MotApplication(c.DomainePotentiel);
        if (S == 0) continue;
        const std::int64_t unique = Substitution.RemplacantUnique(R, DomaineDeMot(S));
        if (unique >= 0) {
            if (std::uint32_t(unique) != O &&
                !RemplacerSurSemaines(R, DomaineDeMot(Etendre(slot, S, c.Calendrier) & fenetre),
                                      std::uint32_t(unique)))
                return false;
            continue;
        }
        for (int w = 1; w <= 52; ++w) {
            if ((S & MotSemaine(w)) == 0) continue;
            const std::uint32_t N = v->Valeur(w);
            if (N == O) continue;
            const std::uint64_t T = Etendre(slot, MotSemaine(w), c.Calendrier) & fenetre;
            S &= ~T;
            if (!RemplacerSurSemaines(R, DomaineDeMot(T), N)) return false;
        }
    }
    return true;
}

bool TApplicateurSubstitutionRessource::RemplacerSurSemaines(std::uint32_t Relation, const TDomaine& T,
                                                             std::uint32_t Remplacant) {
    const int slot = Substitution.NumeroBase();
    TNetRelationCoursRessource& relations = TableRelationsApplication(slot);
    TArticleRelationCoursRessource r{};
    if (MotApplication(T) == 0 || !relations.LireArticle(Relation, r)) return true;
    const TypeGenreRessource G = r.GenreRessource;
    AjouterRessourceAMettreAJour(G, Remplacant);
    // Every change is checked: a refused one must not leave the course half changed.
    if (const std::uint32_t existante = relations.NumeroRelationCoursRessource(r.Cours, G, Remplacant);
        existante != 0) {
        const TDomaine semaines =
            DomaineDeMot(MotApplication(relations.DomaineDeRelation(existante)) | MotApplication(T));
        if (SetDomaineRelationCoursRessource(Edt(), existante, semaines, {}, 8) != 0) return false;
    } else {
        TypeRefusMultiple refus;
        ModifierRessourcesCours(Edt(), {r.Cours}, G, {}, {Remplacant}, T, 8, refus);
        if (!refus.empty()) return false;
    }
    if (!relations.LireArticle(Relation, r)) return false;
    const TDomaine reste = DomaineDeMot(MotApplication(r.DomaineRelation) & ~MotApplication(T));
    if (SetDomaineRelationCoursRessource(Edt(), Relation, reste, {}, 12) != 0) return false;
    if (G == TypeGenreRessource::Salle) sallesTouchees_.insert(Remplacant);
    return true;
}

bool TApplicateurSubstitutionRessource::RealignerSallesSurPeriode(std::uint32_t Cours,
                                                                  TypeGenreRessource Genre,
                                                                  const TDomaine& Semaines,
                                                                  std::uint8_t PeriodeEnregistree) {
    const int slot = Substitution.NumeroBase();
    TNetCours& table = TableCoursApplication(slot);
    TNetRelationCoursRessource& relations = TableRelationsApplication(slot);
    TArticleCours c{};
    if (!table.LireArticle(Cours, c)) return true;
    std::optional<TypePeriodeCours> periode;
    if (c.Parente == TypeParenteCours::CoursPere && c.Periode == TypePeriodeCours::SemaineAB) {
        const std::vector<std::uint32_t> fils = CoursFilsSelonLiens(*ObtenirNetBase(slot), Cours);
        const auto tousEn = [&](TypePeriodeCours p) {
            return !fils.empty() && std::all_of(fils.begin(), fils.end(), [&](std::uint32_t f) {
                TArticleCours a{};
                return table.LireArticle(f, a) && a.Periode == p;
            });
        };
        if (tousEn(TypePeriodeCours::SemaineB))
            periode = TypePeriodeCours::SemaineB;
        else if (tousEn(TypePeriodeCours::SemaineA))
            periode = TypePeriodeCours::SemaineA;
    } else if (c.Periode == TypePeriodeCours::SemaineQ) {
        periode = TypePeriodeCours(PeriodeEnregistree);
    }
    if (periode != TypePeriodeCours::SemaineA && periode != TypePeriodeCours::SemaineB) return true;
    const std::uint64_t F = MotApplication(c.DomainePotentiel) &
                            SemainesFrequence(slot, periode == TypePeriodeCours::SemaineA ? 2 : 1);
    std::vector<std::pair<std::uint32_t, TArticleRelationCoursRessource>> liste;
    relations.ParcourirRelationsDeCours(Cours, [&](std::uint32_t n, const TArticleRelationCoursRessource& r) {
        if (r.GenreRessource == Genre) liste.emplace_back(n, r);
        return false;
    });
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(slot);
    for (auto& [n, r] : liste) {
        const std::uint64_t semaines = MotApplication(r.DomaineRelation);
        if ((semaines & ~F) == 0) {
            relations.Handle()->XiLire(n);
            if (EstEchec(SupprimerRelationCoursRessourceAcces(acces))) return false;
            continue;
        }
        const std::uint64_t nouvelles =
            Etendre(slot, semaines | (F & MotApplication(Semaines)), c.Calendrier);
        if (nouvelles == semaines) continue;
        r.DomaineRelation = DomaineDeMot(nouvelles);
        if (EstEchec(ModifierRelationCoursRessourceAcces(acces, n, r))) return false;
    }
    return true;
}

bool TApplicateurSubstitutionRessource::ReplacerCours() {
    const int slot = Substitution.NumeroBase();
    TNetCours* table = TableDeSlot(HandlesCours, slot);
    bool reussi = table != nullptr && table->Handle() != nullptr;
    std::vector<std::uint32_t> replaces;
    if (reussi) {
        const auto estFils = [&](std::uint32_t k) {
            TArticleCours a{};
            return table->LireArticle(k, a) && a.Parente == TypeParenteCours::CoursFils;
        };
        // Children first: their places inside their parents.
        for (const auto& [k, e] : Emplacements) {
            TArticleCours a{};
            if (!estFils(k) || !table->LireArticle(k, a)) continue;
            const auto pere = Emplacements.find(a.CoursPere);
            // A child of a parent that was not on the grid keeps its place as recorded.
            if (pere == Emplacements.end() || !EtatCoursPlace(pere->second.Etat)) continue;
            TypeRefusPlacement refus;
            Edt().PoserCoursFils(k, e.Place, e.Periode, 0, MasqueDomaine, 0, refus);
            if (refus.EchecOrdre || EstRefusPlacement(refus)) reussi = false;
        }
        for (const auto& [k, e] : Emplacements) {
            TArticleCours a{};
            if (estFils(k) || !table->LireArticle(k, a)) continue;
            if (!EtatCoursPlace(e.Etat) || e.Place >= NONPLACE(slot)) continue;
            const std::uint64_t semaines = MotApplication(e.Domaine) & MotApplication(a.DomainePotentiel);
            if (semaines == 0) continue;
            TypeRefusPlacement refus;
            Edt().PlacerCours(k, e.Place, e.Periode, 0, DomaineDeMot(semaines), 0, refus);
            // A course back only by pushing another one away is not back as it was.
            if (refus.EchecOrdre || EstRefusPlacement(refus) || !refus.Cours.empty()) {
                reussi = false;
                continue;
            }
            replaces.push_back(k);
            if (e.Etat == TypeEtatCours::Impose) {
                TOrdreVerrouCours verrou(slot, {k}, 1);
                if (!ExecuterOrdreCoursParEmploiDuTemps(Edt(), verrou, {k}) || !verrou.Refus.empty())
                    reussi = false;
            }
        }
    }
    Edt().DeverrouillerCompactage(reussi ? replaces : std::vector<std::uint32_t>{});
    Emplacements.clear();
    return reussi;
}

void TApplicateurSubstitutionRessource::MettreAJourGroupesDeSalles() {
    const int slot = Substitution.NumeroBase();
    INetBaseTables* base = ObtenirNetBase(slot);
    TNetSalle* salles = base != nullptr ? TableSalle(*base) : nullptr;
    if (salles == nullptr || salles->Handle() == nullptr) return;
    for (const std::uint32_t s : sallesTouchees_)
        if (salles->NombreDOccurencesSalle(s) != 1)
            MettreAJourPrioritesGroupeDeSalles(*base, s, MasqueDomaine);
}

// ---- The order ----

TOrdreAppliquerSubstitutionRessources::TOrdreAppliquerSubstitutionRessources(
    int NumeroBase, std::shared_ptr<TSubstitutionRessources> Substitution)
    : TOrdreEmploiDuTemps(NumeroBase), Substitution(std::move(Substitution)) {}

IResultat TOrdreAppliquerSubstitutionRessources::Traiter() {
    Reponse = 0;
    TGardeBaseCourante baseCourante;
    AffecterBaseCourante(NumeroBase());
    INetBaseTables* base = Base();
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    if (!Substitution || base == nullptr || relations == nullptr || relations->Handle() == nullptr ||
        Substitution->NumeroBase() != NumeroBase())
        return std::make_shared<TErreurArticleInexistant>();
    for (const auto& [numero, vecteur] : Substitution->Vecteurs()) {
        TArticleRelationCoursRessource r{};
        if (!relations->LireArticle(numero, r)) return std::make_shared<TErreurArticleInexistant>();
        for (int w = 1; w <= 52; ++w)
            if (const std::uint32_t n = vecteur->Valeur(w); n != 0 && !RessourceExiste(r.GenreRessource, n))
                return std::make_shared<TErreurArticleInexistant>();
    }
    // All or nothing: what a failed application did is undone with the transaction.
    TGardeTransactionOrdre transaction(*base);
    TApplicateurSubstitutionRessource applicateur(*Substitution);
    if (!applicateur.Appliquer(0)) return std::make_shared<TErreurEmploiDuTemps>();
    transaction.Valider();
    return {};
}

void TOrdreAppliquerSubstitutionRessources::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    const TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    EcrireDomaine(F, Substitution ? Substitution->Domaine() : TDomaine{});
    if (!Substitution || relations == nullptr) {
        F.EcrireInteger(0);
        return;
    }
    TGardeBaseCourante baseCourante;
    AffecterBaseCourante(NumeroBase());
    F.EcrireInteger(std::int32_t(Substitution->Vecteurs().size()));
    for (const auto& [numero, vecteur] : Substitution->Vecteurs()) {
        const TypeGenreRessource genre = relations->GenreDeRelation(numero);
        F.EcrireCardinal(relations->IdentDeRelation(numero));
        for (int w = 1; w <= 52; ++w) {
            const std::uint32_t n = vecteur->Valeur(w);
            F.EcrireCardinal(n != 0 ? IdentDeRessource(genre, n) : 0);
        }
    }
}

void TOrdreAppliquerSubstitutionRessources::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    const TDomaine fenetre = LireDomaine(F);
    std::int32_t nombre = 0;
    const auto erreur = [] { throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux)); };
    if (F.LireInteger(nombre) < 0 || nombre < 0) erreur();
    // Each relation takes 53 Cardinals: a count beyond the bytes left is refused before anything is made.
    const qint64 reste = F.GetFlux() != nullptr ? F.GetFlux()->bytesAvailable() : 0;
    if (qint64(nombre) * 53 * 4 > reste) erreur();
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    TGardeBaseCourante baseCourante;
    AffecterBaseCourante(NumeroBase());
    auto substitution = std::make_shared<TSubstitutionRessources>(NumeroBase(), fenetre);
    for (std::int32_t i = 0; i < nombre; ++i) {
        std::uint32_t ident = 0;
        if (F.LireCardinal(ident) < 0) erreur();
        const std::uint32_t relation = relations != nullptr ? relations->NumeroRelationParIdent(ident) : 0;
        const TypeGenreRessource genre =
            relations != nullptr ? relations->GenreDeRelation(relation) : TypeGenreRessource::Salle;
        for (int w = 1; w <= 52; ++w) {
            std::uint32_t identRessource = 0;
            if (F.LireCardinal(identRessource) < 0) erreur();
            if (identRessource == 0 || relation == 0) continue;
            TDomaine semaine{};
            TDomaine::Inclure(semaine, w);
            substitution->AjouterSubstitution(relation, semaine,
                                              NumeroDeRessourceParIdent(genre, identRessource));
        }
    }
    Substitution = std::move(substitution);
}

void TOrdreAppliquerSubstitutionRessources::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    EcrireEntier(F, Reponse);
}

void TOrdreAppliquerSubstitutionRessources::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    Reponse = LireEntier(F);
}

std::uint32_t AppliquerSubstitutionRessources(TEmploiDuTemps& Edt,
                                              std::shared_ptr<TSubstitutionRessources> Substitution) {
    TOrdreAppliquerSubstitutionRessources ordre(Edt.NumeroBase(), std::move(Substitution));
    return Edt.ExecuterOrdre(ordre) ? ordre.Reponse : MasqueEchecOrdre;
}
