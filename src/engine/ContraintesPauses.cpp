#include "engine/ContraintesPauses.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/ContraintesOperationsValeurs.h"
#include "model/cours/MasqueCours.h"
#include "model/cours/RequetesCours.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <bit>

namespace {

bool EstClasseOuPartiePause(TypeGenreRessource g) {
    return g == TypeGenreRessource::Classe || g == TypeGenreRessource::PartieDivision;
}

std::uint8_t ServicesActifs(const TypeInfosBase& Infos) {
    std::uint8_t s = 0;
    for (int k = 0; k < 4; ++k)
        if (Infos.DemiPension.Services[k].Actif != 0) s |= std::uint8_t(1u << k);
    return s;
}

bool Ignore(const TContexteContraintes& c, TypeDiagnostic k) {
    return (c.DiagnosticsIgnores() & DiagnosticsDe({int(k)})) != 0;
}

// The half-board days of a teacher, a class or a class part (its class's); none for other kinds.
std::uint32_t JoursDemiPensionRessource(TypeGenreRessource Genre, std::uint32_t Ressource) {
    if (Genre == TypeGenreRessource::Professeur) {
        const TNetProfesseur* t = ProfesseursBaseCourante();
        TArticleProfesseur a{};
        return t != nullptr && TProfesseur::LireArticle(*t, Ressource, a) ? a.JoursConcernesDemiPension : 0;
    }
    if (!EstClasseOuPartiePause(Genre)) return 0;
    const std::uint32_t classe =
        Genre == TypeGenreRessource::Classe ? Ressource : ClasseDePartieDeClasse(Ressource);
    const TNetClasse* t = ClassesBaseCourante();
    TArticleClasse a{};
    return classe != 0 && t != nullptr && TClasse::LireArticle(*t, classe, a) ? a.JoursConcernesDemiPension
                                                                              : 0;
}

} // namespace

std::vector<std::pair<std::uint32_t, std::uint32_t>> RunsDuMasque(const TMasqueCours& Masque, int Semaine) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
    for (std::uint32_t o = 0; o < Masque.Places.size(); ++o) {
        if (!TDomaine::Contient(Semaine, Masque.Places[o].Domaine)) continue;
        if (!runs.empty() && runs.back().second + 1 == o)
            runs.back().second = o;
        else
            runs.push_back({o, o});
    }
    return runs;
}

std::uint32_t PlusGrandDebutService(const TypeInfosBase& Infos) {
    std::uint32_t m = 0;
    for (const TypeServiceDemiPension& s : Infos.DemiPension.Services)
        if (s.Actif != 0) m = std::max(m, s.Debut);
    return m;
}

std::uint32_t PlusPetiteFinService(const TypeInfosBase& Infos, std::uint32_t PlacesParJour) {
    std::uint32_t m = PlacesParJour;
    for (const TypeServiceDemiPension& s : Infos.DemiPension.Services)
        if (s.Actif != 0) m = std::min(m, s.Fin);
    return m;
}

TypeFenetreMidi FenetreServices(const TypeInfosBase& Infos, std::uint32_t Services) {
    if ((Services & 0xF) == 0) return {Infos.DemiPension.FinMatinee, Infos.DemiPension.DebutApresMidi};
    TypeFenetreMidi f{0xFFFFFFFFu, 0};
    for (int k = 0; k < 4; ++k) {
        if ((Services >> k & 1) == 0) continue;
        f.Debut = std::min(f.Debut, Infos.DemiPension.Services[k].Debut);
        f.Fin = std::max(f.Fin, Infos.DemiPension.Services[k].Fin);
    }
    return f;
}

std::uint32_t ServicesChevauches(const TypeInfosBase& Infos, std::uint32_t Premiere, std::uint32_t Derniere) {
    std::uint32_t b = 0;
    for (int k = 0; k < 4; ++k) {
        const TypeServiceDemiPension& s = Infos.DemiPension.Services[k];
        if (s.Actif != 0 && s.Debut < s.Fin && Premiere < s.Fin && s.Debut <= Derniere) b |= 1u << k;
    }
    return b;
}

// ---- Breaks ----

bool TContrainteRecreation::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    if (!TContrainteCours::EstActive() || c == nullptr) return false;
    const TypeInterClasse& ic = InfosGrille().InterClasse;
    TArticleCours a{};
    return (ic.Actif[0] != 0 || ic.Actif[1] != 0) && TCours::LireArticle(c->Cours, a) && a.AvecInterClasse &&
           EstClasseOuPartiePause(TypeGenreRessource(c->GenreRessource));
}

void TContrainteRecreation::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(Valeurs, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr) return;
    const TDomaine semaines = DomaineDeMot(MotDomaine(Domaine) & MotMasqueDomaine);
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const TypeInterClasse& ic = InfosGrille().InterClasse;
    if (MotDomaine(semaines) == 0 || ppj == 0) return;
    seances_.clear();
    if (jeu->EstCoursComplexeADetailler(c->Cours))
        ListerSeancesCours(c->Cours, seances_);
    else
        seances_.push_back(c->Cours);
    const bool seances = seances_.size() != 1 || seances_.front() != c->Cours;
    for (const std::uint32_t s : seances_) {
        TArticleCours a{};
        if (!TCours::LireArticle(s, a) || a.Duree < 2) continue;
        const std::uint32_t o = seances ? a.Place : 0;
        for (std::uint32_t d = 0; d < c->Dimensions().JoursParSemaine; ++d) {
            if (!c->EstJourEvalue(d)) continue;
            const std::uint32_t b = d * ppj;
            for (int i = 0; i < 2; ++i) {
                const std::uint32_t p = ic.Place[i];
                if (ic.Actif[i] == 0 || o >= p || p >= ppj) continue;
                // The starts from which the span covers the places p - 1 and p of the day.
                const std::uint32_t derniere = p - o - 1;
                const std::uint32_t premiere = derniere + 1 >= a.Duree ? derniere + 2 - a.Duree : 0;
                for (std::uint32_t x = premiere; x <= derniere; ++x)
                    jeu->Refuser(Valeurs, semaines, b + x, DiagRecreation, true);
            }
        }
    }
}

// ---- Half-board ----

TContrainteDeDemiPension::TContrainteDeDemiPension(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                                                   TContrainte* Parent)
    : TContrainteIndirecteCours(Diagnostics, Genre, Parent) {}

TContrainteDeDemiPension::~TContrainteDeDemiPension() = default;

bool TContrainteDeDemiPension::CouvreLeMidi() const {
    const TContexteContraintesCours* c = ContexteCours();
    const TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr) return false;
    const TypeInfosBase& infos = InfosGrille();
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::int64_t m1 = PlusGrandDebutService(infos), m2 = PlusPetiteFinService(infos, ppj);
    TArticleCours a{};
    if (!TCours::LireArticle(c->Cours, a)) return false;
    if (!jeu->EstCoursComplexeADetailler(a)) return m1 < c->Duree && ppj < c->Duree + m2;
    if (a.CoursFilsVolatiles) return false;
    // A complex course: its sessions' places week by week.
    const TDomaine semaines = jeu->Valeurs() != nullptr ? jeu->Valeurs()->DomaineCalcul : MasqueDomaine;
    const TMasqueCours masque(c->Cours, 0, 0, TypeGenreRessource::Professeur, TypeGenreRessource::Professeur,
                              false, semaines);
    for (std::uint64_t m = MotDomaine(semaines) & MotMasqueDomaine; m != 0; m &= m - 1) {
        const int s = std::countr_zero(m);
        const std::int64_t f = masque.PremierePlace.Valeur(s), l = masque.DernierePlace.Valeur(s);
        if (l < f || f < 0) continue;
        std::int64_t r = 0;
        for (const auto& [debut, fin] : RunsDuMasque(masque, s))
            r = std::max<std::int64_t>(r, std::int64_t(fin) - debut + 1);
        if (m1 < f + r && std::int64_t(ppj) + l - std::int64_t(c->Duree) + 1 < r + m2) return true;
    }
    return false;
}

bool TContrainteDeDemiPension::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    if (!TContrainteIndirecteCours::EstActive() || c == nullptr) return false;
    if (InfosGrille().DemiPension.Active == 0) return false;
    const auto genre = TypeGenreRessource(c->GenreRessource);
    if (genre == TypeGenreRessource::Salle) return false;
    if (genre == TypeGenreRessource::Professeur &&
        OccurrencesPermisesContraintesCours(genre, c->Ressource) != 1)
        return false;
    return !CouvreLeMidi();
}

void TContrainteDeDemiPension::Retirer(TValeursPlaces& Valeurs, int Table, std::uint32_t Place, int Semaine,
                                       std::uint8_t Services) {
    std::uint8_t& e = tables_[Table][Case(Place, Semaine)];
    const std::uint8_t avant = e;
    e &= std::uint8_t(~Services);
    if (avant == 0 || e != 0) return;
    const TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    const TypeDiagnostic k = Table == 0 ? DiagDemiPensionPasDeService : DiagDemiPensionMaximaDepasses;
    if (c == nullptr || jeu == nullptr || Ignore(*c, k) || (JoursDemiPension >> jourCourant_ & 1) == 0)
        return;
    jeu->Refuser(Valeurs, DomaineDeMot(std::uint64_t(1) << Semaine), Place, k, true);
}

void TContrainteDeDemiPension::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c == nullptr || jeu == nullptr) return;
    const auto genre = TypeGenreRessource(c->GenreRessource);
    JoursDemiPension = JoursDemiPensionRessource(genre, c->Ressource);
    const TypeInfosBase& infos = InfosGrille();
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint32_t nb = c->Dimensions().PlacesParSemaine;
    const std::uint8_t actifs = ServicesActifs(infos);
    const std::uint32_t finMatinee = infos.DemiPension.FinMatinee;
    const std::uint32_t debutApresMidi = std::min(infos.DemiPension.DebutApresMidi, ppj);
    const std::uint32_t duree = std::max<std::uint32_t>(c->Duree, 1);
    for (auto& t : tables_)
        t.assign(std::size_t(nb) * 52, 0);
    const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
    // A complex course takes only its sessions' places: the services are judged on those.
    masque_.reset();
    if (jeu->EstCoursComplexeADetailler(c->Cours))
        masque_ = std::make_unique<TMasqueCours>(c->Cours, 0, 0, TypeGenreRessource::Professeur,
                                                 TypeGenreRessource::Professeur, false, Domaine);
    for (std::uint32_t d = 0; d < std::min<std::uint32_t>(c->Dimensions().JoursParSemaine, 7); ++d) {
        if (!c->EstJourEvalue(d) || !JourDemiPension(infos, int(d))) continue;
        jourCourant_ = d;
        const std::uint32_t b = d * ppj;
        DecrireViolation(b, b + ppj - 1, -1, -1, 4);
        const std::uint32_t f0 = finMatinee < duree ? b : b + finMatinee - duree + 1;
        for (std::uint64_t m = w; m != 0; m &= m - 1) {
            const int s = std::countr_zero(m);
            TypeInfoDP& dp = c->InfoDP(int(d), s);
            dp.ServicesAccessibles = genre == TypeGenreRessource::Professeur ? actifs : dp.ServicesPossibles;
            const auto accessibles = std::uint8_t(dp.ServicesAccessibles & 0xF);
            if (accessibles == 0 && !Ignore(*c, DiagDemiPensionMaximaDepasses) &&
                (JoursDemiPension >> d & 1) != 0) {
                // Every service that could take the resource is full: the midday window is refused.
                const TypeFenetreMidi f = FenetreServices(infos, 0);
                if (f.Debut < f.Fin)
                    InterdireSemainePlagesValeurs(*jeu, Valeurs, s, b + f.Debut, b + std::min(f.Fin, ppj) - 1,
                                                  DiagDemiPensionMaximaDepasses, true, duree);
            }
            if (masque_)
                runs_ = RunsDuMasque(*masque_, s);
            else
                runs_.assign(1, {0, duree - 1});
            for (int t = 0; t < 2; ++t) {
                const std::uint8_t depart = t == 0 ? actifs : accessibles;
                if (depart == 0) continue;
                for (std::uint32_t x = f0; x < b + debutApresMidi; ++x) {
                    tables_[t][Case(x, s)] = depart;
                    std::uint32_t services = 0;
                    for (const auto& [debut, fin] : runs_)
                        services |= ServicesChevauches(infos, x - b + debut, x - b + fin);
                    services &= depart;
                    if (services != 0) Retirer(Valeurs, t, x, s, std::uint8_t(services));
                }
            }
        }
    }
}

void TContrainteDeDemiPension::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    const TypeInfosBase& infos = InfosGrille();
    const TArticleCours& o = c->ArticleAutreCours;
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint32_t p = c->PlaceDeCours(o);
    if (ppj == 0 || p >= c->Dimensions().PlacesParSemaine) return;
    const std::uint32_t d = p / ppj;
    if (d >= 7 || !JourDemiPension(infos, int(d)) || !c->EstJourEvalue(d)) return;
    jourCourant_ = d;
    const std::uint32_t b = d * ppj;
    DecrireViolation(b, b + ppj - 1, -1, -1, 4);
    const std::uint32_t premiere = p - b;
    const std::uint32_t derniere = premiere + std::max<std::uint32_t>(o.Duree, 1) - 1;
    const auto pris = std::uint8_t(ServicesChevauches(infos, premiere, derniere));
    if (pris == 0) return;
    const std::uint32_t finMatinee = infos.DemiPension.FinMatinee;
    const std::uint32_t debutApresMidi = std::min(infos.DemiPension.DebutApresMidi, ppj);
    for (std::uint64_t m = MotDomaine(Domaine) & MotMasqueDomaine; m != 0; m &= m - 1) {
        const int s = std::countr_zero(m);
        c->InfoDP(int(d), s).ServicesAccessibles &= ~std::uint32_t(pris);
        // The services the other course takes are lost to every start of the midday on those weeks.
        if (finMatinee < debutApresMidi)
            for (std::uint32_t x = b + finMatinee; x < b + debutApresMidi; ++x)
                for (int t = 0; t < 2; ++t)
                    Retirer(Valeurs, t, x, s, pris);
    }
}

void TContrainteDeDemiPension::DecouperMidi(std::uint32_t Jour, int Semaine) {
    TContexteContraintesCours* c = ContexteCours();
    const TypeInfosBase& infos = InfosGrille();
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint32_t duree = std::max<std::uint32_t>(c->Duree, 1);
    if (duree > ppj) return;
    // The course's places in the week: one run, or a complex course's sessions.
    std::uint32_t f = 0, l = duree - 1;
    runs_.assign(1, {f, l});
    if (masque_) {
        const std::int32_t pf = masque_->PremierePlace.Valeur(Semaine),
                           pl = masque_->DernierePlace.Valeur(Semaine);
        if (pl < pf || pf < 0) return;
        f = std::uint32_t(pf);
        l = std::uint32_t(pl);
        runs_ = RunsDuMasque(*masque_, Semaine);
    }
    TypeInfoDJ& e = c->InfoDJ(int(Jour), Semaine);
    const std::uint32_t A = e.FinMatinee, E = e.DebutApresMidi;
    const std::uint32_t accessibles = c->InfoDP(int(Jour), Semaine).ServicesAccessibles;
    const std::uint32_t finMatinee = infos.DemiPension.FinMatinee;
    const std::uint32_t debutApresMidi = infos.DemiPension.DebutApresMidi;
    const std::uint32_t nbDebuts = ppj - duree + 1;
    e.FenetresMidi.assign(nbDebuts, TypeFenetreMidi{A, E});
    e.DecoupagesMidi.assign(nbDebuts, TypeDecoupageMidi{});
    // One run [premiere, derniere] against the window.
    const auto couper = [&](std::uint32_t premiere, std::uint32_t derniere, const TypeFenetreMidi& fe) {
        TypeDecoupageMidi k;
        const std::uint32_t longueur = derniere - premiere + 1;
        k.Matin = premiere < fe.Debut ? std::min(fe.Debut - premiere, longueur) : 0;
        k.ApresMidi = derniere >= fe.Fin ? std::min(derniere - fe.Fin + 1, longueur) : 0;
        k.Longueur = longueur;
        k.MatinOccupe = k.Matin;
        k.ApresMidiOccupe = k.ApresMidi;
        k.Occupe = longueur;
        k.DansFenetre = fe.Debut <= premiere && derniere < fe.Fin ? longueur : 0;
        if (fe.Debut < fe.Fin) {
            // Places of the run inside the base's midday, on the morning side and on the afternoon side.
            const auto compter = [longueur](std::int64_t de, std::int64_t a) {
                return std::uint32_t(std::clamp<std::int64_t>(a - de, 0, longueur));
            };
            if (premiere < fe.Debut && derniere > finMatinee)
                k.MidiMatin = compter(finMatinee, std::min<std::int64_t>(derniere + 1, debutApresMidi));
            if (derniere >= fe.Fin && premiere < debutApresMidi)
                k.MidiApresMidi = compter(std::max(premiere, finMatinee), debutApresMidi);
        }
        return k;
    };
    for (std::uint32_t i = 0; i < nbDebuts && l + i < ppj; ++i) {
        const std::uint32_t premiere = f + i, derniere = l + i;
        TypeFenetreMidi fe{A, E};
        if (A < E && premiere < E && A <= derniere) {
            // The window of the accessible services the course's places leave free.
            std::uint32_t pris = 0;
            for (const auto& [debut, fin] : runs_)
                pris |= ServicesChevauches(infos, debut + i, fin + i);
            fe = FenetreServices(infos, accessibles & ~pris);
            e.FenetresMidi[i] = fe;
        }
        TypeDecoupageMidi k = couper(premiere, derniere, fe);
        if (runs_.size() > 1) {
            // Cut at its holes: the runs' counts, but the span's morning, afternoon and length.
            TypeDecoupageMidi somme{};
            for (const auto& [debut, fin] : runs_)
                AjouterInfosDemiJournees(somme, couper(debut + i, fin + i, fe));
            somme.Matin = k.Matin;
            somme.ApresMidi = k.ApresMidi;
            somme.Longueur = k.Longueur;
            k = somme;
        }
        e.DecoupagesMidi[i] = k;
    }
}

void TContrainteDeDemiPension::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (c != nullptr) {
        const TypeInfosBase& infos = InfosGrille();
        const std::uint32_t ppj = c->Dimensions().PlacesParJour;
        const std::uint32_t nbJours = std::min<std::uint32_t>(c->Dimensions().JoursParSemaine, 7);
        const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
        masque_.reset();
        if (const TJeuDeContraintesCours* jeu = JeuCours();
            jeu != nullptr && jeu->EstCoursComplexeADetailler(c->Cours))
            masque_ = std::make_unique<TMasqueCours>(c->Cours, 0, 0, TypeGenreRessource::Professeur,
                                                     TypeGenreRessource::Professeur, false, Domaine);
        c->ViderInfosDJ();
        for (std::uint32_t d = 0; d < nbJours; ++d) {
            if (!c->EstJourEvalue(d)) continue;
            for (std::uint64_t m = w; m != 0; m &= m - 1) {
                const int s = std::countr_zero(m);
                TypeInfoDJ& e = c->InfoDJ(int(d), s);
                e.DebutApresMidi = infos.DemiPension.DebutApresMidi;
                e.FinMatinee = infos.DemiPension.FinMatinee;
                if (!JourDemiPension(infos, int(d))) continue;
                // The midday of that day is the window of the services still accessible.
                const TypeFenetreMidi f = FenetreServices(infos, c->InfoDP(int(d), s).ServicesAccessibles);
                e.FinMatinee = f.Debut;
                e.DebutApresMidi = f.Fin;
                DecouperMidi(d, s);
            }
        }
        // A class is drawn to the starts that leave its least loaded services free.
        if (EstClasseOuPartiePause(TypeGenreRessource(c->GenreRessource)) && ServicesActifs(infos) != 0) {
            std::uint32_t premierService = ppj, derniereFin = 0;
            for (const TypeServiceDemiPension& sv : infos.DemiPension.Services) {
                if (sv.Actif == 0) continue;
                premierService = std::min(premierService, sv.Debut);
                derniereFin = std::max(derniereFin, sv.Fin);
            }
            const std::uint32_t duree = std::max<std::uint32_t>(c->Duree, 1);
            const std::uint32_t debut = premierService + 1 >= duree ? premierService + 1 - duree : 0;
            for (std::uint32_t d = 0; d < nbJours; ++d) {
                if (!c->EstJourEvalue(d)) continue;
                for (std::uint32_t x = d * ppj + debut; x + 1 <= d * ppj + std::min(derniereFin, ppj); ++x) {
                    std::uint64_t semaines = 0;
                    for (std::uint64_t m = w; m != 0; m &= m - 1) {
                        const int s = std::countr_zero(m);
                        const std::uint32_t moins = c->InfoDP(int(d), s).ServicesMoinsCharges;
                        if ((tables_[1][Case(x, s)] & moins) == moins) semaines |= std::uint64_t(1) << s;
                    }
                    if (semaines != 0)
                        AjouterValeurValeurs(Valeurs, DomaineDeMot(semaines), x, DiagAucun, 10, 0);
                }
            }
        }
    }
    masque_.reset();
    TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
}

void EnregistrerContraintesPauses() {
    EnregistrerContrainteCours(QStringLiteral("TContrainteRecreation"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteRecreation>(p.Diagnostics, p.Genre,
                                                                                  p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteDeDemiPension"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteDeDemiPension>(p.Diagnostics, p.Genre,
                                                                                     p.Parent);
                               });
}
