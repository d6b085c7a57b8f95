#include "engine/ContraintesDemiJournees.h"

#include "engine/ConstructeurJeuContraintes.h"
#include "engine/WinValeursPlacesAssouplies.h"
#include "model/cours/EffectifsEtDemiPension.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr std::uint64_t BitSemaineDJ(int Semaine) {
    return std::uint64_t(1) << Semaine;
}

bool ContientDJ(std::uint64_t Mot, int Semaine) {
    return (Mot & BitSemaineDJ(Semaine)) != 0;
}

bool EstClasseOuPartieDJ(TypeGenreRessource g) {
    return g == TypeGenreRessource::Classe || g == TypeGenreRessource::PartieDivision;
}

// Another course of the resource lies at start x of day Jour on that week (the day tables).
bool PlaceOccupeeDJ(const std::vector<TTableauDomaine>& Tables, std::uint32_t Jour, std::uint32_t x,
                    int Semaine) {
    return Jour < Tables.size() && int(x) < Tables[Jour].Nombre() &&
           ContientDJ(Tables[Jour].Mot(int(x)), Semaine);
}

std::int8_t OctetSigne(int v) {
    return std::int8_t(std::uint8_t(v & 0xFF));
}

// The relaxed values, when the evaluation writes into them (they list potential violations).
TValeursPlacesAssouplies* ValeursAssoupliesDJ(TValeursPlaces& Valeurs) {
    return dynamic_cast<TValeursPlacesAssouplies*>(&Valeurs);
}

const TTableauDomaine* TableDuJourDJ(const std::vector<TTableauDomaine>& Tables, int Jour) {
    return Jour >= 0 && std::size_t(Jour) < Tables.size() ? &Tables[std::size_t(Jour)] : nullptr;
}

} // namespace

std::function<bool()>& DJTPourClasse() {
    static std::function<bool()> f;
    return f;
}

TComptesDemiPensionQuotidiens& ComptesDemiPensionQuotidiens() {
    static TComptesDemiPensionQuotidiens f;
    return f;
}

bool LireLimitesDemiJournees(TypeGenreRessource Genre, std::uint32_t Ressource, TypeLimitesDemiJournees& L) {
    L = TypeLimitesDemiJournees{};
    if (Genre == TypeGenreRessource::Professeur) {
        const TNetProfesseur* t = ProfesseursBaseCourante();
        TArticleProfesseur a{};
        if (t == nullptr || !TProfesseur::LireArticle(*t, Ressource, a)) return false;
        L.JoursLibresGarantis = a.JoursLibresGarantis;
        L.DemiJoursLibresGarantis = a.DemiJoursLibresGarantis;
        L.MaxMatinsTravailles = a.MaxMatinsTravailles;
        L.MaxApresMidisTravailles = a.MaxApresMidisTravailles;
        L.TravailEnDemiJournee = a.TravailEnDemiJournee;
        L.JoursEcourtesAuPlusTotGarantis = a.JoursEcourtesMatin;
        L.NombreHeuresEcourteesAuPlusTot = a.HeuresEcourteesMatin;
        L.JoursEcourtesAuPlusTardGarantis = a.JoursEcourtesApresMidi;
        L.NombreHeuresEcourteesAuPlusTard = a.HeuresEcourteesApresMidi;
        return true;
    }
    if (!EstClasseOuPartieDJ(Genre)) return false;
    const std::uint32_t classe =
        Genre == TypeGenreRessource::Classe ? Ressource : ClasseDePartieDeClasse(Ressource);
    const TNetClasse* t = ClassesBaseCourante();
    TArticleClasse a{};
    if (classe == 0 || t == nullptr || !TClasse::LireArticle(*t, classe, a)) return false;
    L.MaxMatinsTravailles = a.MaxMatinsTravailles;
    L.MaxApresMidisTravailles = a.MaxApresMidisTravailles;
    L.TravailEnDemiJournee = a.TravailEnDemiJournee;
    L.JoursEcourtesAuPlusTotGarantis = a.JoursEcourtesMatin;
    L.NombreHeuresEcourteesAuPlusTot = a.HeuresEcourteesMatin;
    L.JoursEcourtesAuPlusTardGarantis = a.JoursEcourtesApresMidi;
    L.NombreHeuresEcourteesAuPlusTard = a.HeuresEcourteesApresMidi;
    return true;
}

// ---- Half-day information ----

void TContrainteInitialisationInfosDJ::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(Valeurs, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    c->ViderInfosDJ();
    const TypeInfosBase& infos = InfosGrille();
    const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
    for (std::uint32_t d = 0; d <= c->Dimensions().DernierJour && d < 7; ++d) {
        if (!c->EstJourEvalue(d)) continue;
        for (std::uint64_t m = w; m != 0; m &= m - 1) {
            TypeInfoDJ& e = c->InfoDJ(int(d), std::countr_zero(m));
            e.DebutApresMidi = infos.DemiPension.DebutApresMidi;
            e.FinMatinee = infos.DemiPension.FinMatinee;
        }
    }
}

// ---- Half-board information ----

bool TContrainteInitialisationInfosDP::EstActive() const {
    return TContrainteCours::EstActive() && InfosGrille().DemiPension.Active != 0;
}

void TContrainteInitialisationInfosDP::Appliquer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteCours::Appliquer(Valeurs, Domaine);
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    c->ViderInfosDP();
    const TypeInfosBase& infos = InfosGrille();
    const TypeDemiPension& dp = infos.DemiPension;
    const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine;
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint32_t nbJours = std::min<std::uint32_t>(c->Dimensions().JoursParSemaine, 7);
    const bool maxima = dp.RepartitionServices != 0;
    const bool comptesUtilises = maxima || infos.EquilibrerServicesDemiPension;

    // The counts of each service.
    for (auto& service : Comptes)
        for (auto& semaine : service)
            semaine.fill(0);
    if (comptesUtilises) {
        if (Quotidien && ComptesDemiPensionQuotidiens()) {
            ComptesDemiPensionQuotidiens()(Domaine, Comptes);
        } else {
            // The stored block: 52 weeks of 7 days.
            for (int k = 0; k < 4; ++k)
                for (int s = 0; s < 52; ++s)
                    for (int d = 0; d < 7; ++d)
                        Comptes[std::size_t(k)][std::size_t(s)][std::size_t(d)] =
                            dp.Services[k].OccupationService[s * 7 + d];
        }
    }

    // The classes of the course are taken out of the one service each eats at now, so that the course
    // is judged as if they were free to go anywhere.
    if (comptesUtilises && ppj != 0 && dp.DebutApresMidi != 0) {
        // Kept from one evaluation to the next (main thread only).
        static std::vector<std::uint32_t> classesVues;
        static std::vector<std::uint64_t> occupation;
        static TCardinalDynArray relations;
        static TGenreRessourceEtNumeroDynArray liees;
        classesVues.clear();
        occupation.resize(std::size_t(nbJours) * ppj);
        TNetRelationCoursRessource* table = RelationsCoursRessourceBaseCourante();
        std::uint32_t derniereClasse = 0;
        ParcourirRessourcesDuCours(
            c->Cours,
            [&](TVisiteRessourceDuCours& v) {
                const auto genre = v.GenreRessource;
                if (!EstClasseOuPartieDJ(genre)) return false;
                const std::uint64_t semaines = MotDomaine(v.DomaineVisite) & w;
                if (semaines == 0) return false;
                const std::uint32_t classe =
                    genre == TypeGenreRessource::Classe ? v.Composante : ClasseDePartieDeClasse(v.Composante);
                if (genre == TypeGenreRessource::PartieDivision && classe == derniereClasse) return false;
                if (genre == TypeGenreRessource::PartieDivision) derniereClasse = classe;
                if (classe == 0 ||
                    std::find(classesVues.begin(), classesVues.end(), classe) != classesVues.end())
                    return false;
                classesVues.push_back(classe);
                // The class's timetable: its courses and its parts' courses, placed, on those weeks.
                std::fill(occupation.begin(), occupation.end(), 0);
                ListerRessourcesLiees(TypeGenreRessource::Classe, classe, false, false, false, false, liees);
                TArticleRelationCoursRessource r{};
                TArticleCours o{};
                for (const TGenreRessourceEtNumero& l : liees) {
                    const auto g = TypeGenreRessource(l.Genre);
                    if (!EstClasseOuPartieDJ(g)) continue;
                    ListeRelationsDeRessourceSurDomaine(g, l.Numero, DomaineDeMot(semaines), relations);
                    for (const std::uint32_t n : relations) {
                        if (table == nullptr || !table->LireArticle(n, r) || !TCours::LireArticle(r.Cours, o))
                            continue;
                        if (!EtatCoursPlace(o.Etat) || o.Parente == TypeParenteCours::CoursPere) continue;
                        const std::uint64_t ws =
                            semaines & MotDomaine(o.DomaineCours) & MotDomaine(r.DomaineRelation);
                        const std::uint32_t p = TCours::PlaceAbsolue(o);
                        if (ws == 0 || p >= c->Dimensions().PlacesParSemaine) continue;
                        const std::uint32_t jour = p / ppj;
                        if (jour >= nbJours) continue;
                        for (std::uint32_t q = p % ppj; q < p % ppj + o.Duree && q < ppj; ++q)
                            occupation[std::size_t(jour) * ppj + q] |= ws;
                    }
                }
                for (std::uint32_t d = 0; d < nbJours; ++d) {
                    if (!c->EstJourEvalue(d)) continue;
                    for (std::uint64_t m = semaines; m != 0; m &= m - 1) {
                        const int s = std::countr_zero(m);
                        int seul = -1, nombre = 0;
                        for (int k = 0; k < 4; ++k) {
                            const TypeServiceDemiPension& sv = dp.Services[k];
                            if (sv.Actif == 0 || sv.Fin <= sv.Debut || sv.Fin > ppj) continue;
                            bool libre = true;
                            for (std::uint32_t q = sv.Debut; q < sv.Fin && libre; ++q)
                                libre = !ContientDJ(occupation[std::size_t(d) * ppj + q], s);
                            if (libre) {
                                seul = k;
                                ++nombre;
                            }
                        }
                        if (nombre != 1 || s > 52) continue;
                        std::int32_t& n = Comptes[std::size_t(seul)][std::size_t(s - 1)][d];
                        if (n > 0) --n;
                    }
                }
                return false;
            },
            nullptr, TOptionsParcoursRelations{}, DomaineDeMot(w));
    }

    // The classes the course brings to the services.
    std::uint32_t nbClasses = 0;
    if (comptesUtilises) {
        const auto it = c->AvecSalles ? c->Salles.find(0xFFFFFFFFu) : c->Salles.end();
        if (it != c->Salles.end()) {
            nbClasses = it->second;
        } else {
            nbClasses = NombreDeClassesDuCours(c->Cours, DomaineDeMot(w));
            if ((c->Modes & ModeContexteRemplacement) != 0 &&
                c->GenreRemplace == std::uint32_t(TypeGenreRessource::Classe) && c->RessourceRemplacee == 0)
                ++nbClasses;
        }
    }
    const auto n = std::int64_t(nbClasses);
    for (std::uint32_t d = 0; d < nbJours; ++d) {
        if (!c->EstJourEvalue(d) || !JourDemiPension(infos, int(d))) continue;
        for (std::uint64_t m = w; m != 0; m &= m - 1) {
            const int s = std::countr_zero(m);
            TypeInfoDP& e = c->InfoDP(int(d), s);
            e.ServicesPossibles = 0;
            e.ServicesMoinsCharges = 0;
            std::array<std::int64_t, 4> capacites{};
            std::int64_t plusGrand = 0;
            for (int k = 0; k < 4; ++k)
                plusGrand = std::max<std::int64_t>(plusGrand, Comptes[std::size_t(k)][std::size_t(s - 1)][d]);
            for (int k = 0; k < 4; ++k)
                capacites[std::size_t(k)] =
                    maxima ? std::max<std::int64_t>(1, dp.Services[k].MaxClasses) : plusGrand + n + 1;
            std::int64_t minimum = 100;
            for (int k = 0; k < 4; ++k) {
                if (dp.Services[k].Actif == 0) continue;
                const std::int64_t compte = Comptes[std::size_t(k)][std::size_t(s - 1)][d] + n;
                const auto charge =
                    std::int64_t(std::llround(double(compte) * 100.0 / double(capacites[std::size_t(k)])));
                if (charge <= 100 || n == 0) e.ServicesPossibles |= 1u << k;
                if (charge < minimum) {
                    minimum = charge;
                    e.ServicesMoinsCharges = 1u << k;
                } else if (charge == minimum) {
                    e.ServicesMoinsCharges |= 1u << k;
                }
            }
        }
    }
}

// ---- What the resource's other courses do each day ----

void TContrainteRepartitionDemiJournees::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
    Jours.fill(TypeJour{});
    SemainesOccupees = 0;
}

void TContrainteRepartitionDemiJournees::Appliquer(TValeursPlaces&, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    const TArticleCours& o = c->ArticleAutreCours;
    TDomaine semainesCours;
    c->DomaineDeCours(o, semainesCours);
    const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine & MotDomaine(semainesCours);
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint32_t p = c->PlaceDeCours(o);
    if (w == 0 || ppj == 0 || p >= c->Dimensions().PlacesParSemaine) return;
    const std::uint32_t d = p / ppj;
    if (d >= 7) return;
    const std::uint32_t s = p % ppj;
    const std::uint32_t l = s + o.Duree - 1;
    const TypeInfosBase& infos = InfosGrille();
    TypeJour& j = Jours[d];
    j.Journee |= w;
    if (s < infos.DemiPension.FinMatinee) j.Matin |= w;
    if (l >= infos.DemiPension.DebutApresMidi) j.ApresMidi |= w;
    if (infos.DemiPension.FinMatinee < l && s < infos.DemiPension.DebutApresMidi) j.Midi |= w;
    AjouterOccupationAutreCours();
    SemainesOccupees |= w;
}

// ---- Guaranteed free days and half-days ----

bool TContraintePlagesHorairesGaranties::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    if (!TContrainteRepartitionDemiJournees::EstActive() || c == nullptr ||
        TypeGenreRessource(c->GenreRessource) != TypeGenreRessource::Professeur)
        return false;
    TypeLimitesDemiJournees l;
    return LireLimitesDemiJournees(TypeGenreRessource::Professeur, c->Ressource, l) &&
           l.JoursLibresGarantis + l.DemiJoursLibresGarantis != 0;
}

void TContraintePlagesHorairesGaranties::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteRepartitionDemiJournees::Initialiser(Valeurs, Domaine);
    Violable().DecrireViolationSemaine();
    Violable().Etat[0] = 0;
}

void TContraintePlagesHorairesGaranties::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    TypeLimitesDemiJournees l;
    if (c != nullptr && jeu != nullptr &&
        LireLimitesDemiJournees(TypeGenreRessource::Professeur, c->Ressource, l)) {
        TViolable& v = Violable();
        v.DecrireViolationSemaine();
        v.Etat[0] = 0;
        const TypeInfosBase& infos = InfosGrille();
        const std::uint32_t ppj = c->Dimensions().PlacesParJour;
        const int nbJours = int(std::min<std::uint32_t>(c->Dimensions().JoursParSemaine, 7));
        const std::uint32_t finMatinee = infos.DemiPension.FinMatinee;
        const std::uint32_t debutApresMidi = infos.DemiPension.DebutApresMidi;
        const std::uint32_t duree = c->Duree;
        const bool avecDiagnostics = jeu->AvecDiagnostics();
        const auto ignoree = [&infos](int m) { return (infos.JourneesIgnorees >> m & 1) != 0; };
        const auto matinLibre = [&infos](int m) { return DemiJourLibre(infos, 0, m); };
        const auto apresMidiLibre = [&infos](int m) { return DemiJourLibre(infos, 1, m); };
        std::array<int, 7> ouvres{};
        for (int m = 0; m < nbJours; ++m)
            ouvres[std::size_t(m)] = (matinLibre(m) ? 0 : 1) + (apresMidiLibre(m) ? 0 : 1);
        struct Manque {
            int J = 0, H = 0;
        };
        for (std::uint64_t mot = MotDomaine(Domaine) & MotMasqueDomaine; mot != 0; mot &= mot - 1) {
            const int j = std::countr_zero(mot);
            v.Etat[1] = 0;
            v.Etat[2] = 0;
            // What would still be missing if the course went on day i.
            std::array<Manque, 7> manque{};
            for (int i = 0; i < nbJours; ++i) {
                int J = OctetSigne(int(l.JoursLibresGarantis)),
                    H = OctetSigne(int(l.DemiJoursLibresGarantis));
                std::uint32_t pris = 0;
                // Free days are taken first where the establishment works least.
                for (int k = 0; k <= 2 && J > 0; ++k)
                    for (int m = 0; m < nbJours && J > 0; ++m) {
                        if (m == i || ignoree(m) || ouvres[std::size_t(m)] != k ||
                            ContientDJ(Jours[std::size_t(m)].Journee, j))
                            continue;
                        --J;
                        pris |= 1u << m;
                    }
                for (int m = 0; m < nbJours; ++m) {
                    if (m == i || (pris >> m & 1) != 0) continue;
                    if (!matinLibre(m) && !ContientDJ(Jours[std::size_t(m)].Matin, j)) --H;
                    if (!apresMidiLibre(m) && !ContientDJ(Jours[std::size_t(m)].ApresMidi, j)) --H;
                }
                manque[std::size_t(i)] = {J, H};
            }
            // What is still missing when the course leaves day i's free half-days as they are: above 0,
            // the week breaks the guarantee wherever the course goes that day.
            std::array<Manque, 7> reste = manque;
            for (int i = 0; i < nbJours; ++i) {
                const Manque mi = manque[std::size_t(i)];
                if (!c->EstJourEvalue(std::uint32_t(i)) || (mi.J <= 0 && mi.H <= 0)) continue;
                const std::uint32_t b = std::uint32_t(i) * ppj;
                const bool A = !ContientDJ(Jours[std::size_t(i)].Matin, j) && !matinLibre(i);
                const bool B = !ContientDJ(Jours[std::size_t(i)].ApresMidi, j) && !apresMidiLibre(i);
                const bool C = !ContientDJ(Jours[std::size_t(i)].Journee, j) && !ignoree(i);
                reste[std::size_t(i)].H -= (A ? 1 : 0) + (B ? 1 : 0);
                reste[std::size_t(i)].J -= C ? 1 : 0;
                if (!A && !B && !C) continue;
                for (std::uint32_t x = 0; x < ppj; ++x) {
                    if (!avecDiagnostics && PlaceOccupeeDJ(DomainesParJour, std::uint32_t(i), x, j)) continue;
                    const bool M = x < finMatinee;
                    const bool S = debutApresMidi < x + duree;
                    const int e1 = mi.J;
                    const int e2 = mi.H - (A && !M ? 1 : 0) - (B && !S ? 1 : 0);
                    v.Etat[1] = std::uint8_t(OctetSigne(e1));
                    v.Etat[2] = std::uint8_t(OctetSigne(e2));
                    if ((e1 > 0 && C) || (e2 > 0 && ((A && M) || (B && S))))
                        jeu->Refuser(Valeurs, DomaineDeMot(BitSemaineDJ(j)), b + x, DiagPlageHoraireGarantie,
                                     true);
                }
            }
            // A week already broken: the course takes part in the breach wherever it goes on the day.
            if (TValeursPlacesAssouplies* assouplies = ValeursAssoupliesDJ(Valeurs))
                for (int i = 0; i < nbJours; ++i) {
                    if (!c->EstJourEvalue(std::uint32_t(i))) continue;
                    const Manque ri = reste[std::size_t(i)];
                    v.Etat[1] = std::uint8_t(OctetSigne(ri.J));
                    v.Etat[2] = std::uint8_t(OctetSigne(ri.H));
                    if (ri.J <= 0 && ri.H <= 0) continue;
                    const std::uint32_t b = std::uint32_t(i) * ppj;
                    assouplies->EnregistrerViolationsPotentielles(j, b, TableDuJourDJ(DomainesParJour, i), duree,
                                                                  b + ppj - 1);
                }
        }
    }
    TContrainteRepartitionDemiJournees::Terminer(Valeurs, Domaine);
}

// ---- Worked half-days ----

namespace {

// The limits that apply to the resource: its own for a teacher (or when classes have none), its
// class's for a class or a class part.
bool LimitesTravailleesDJ(const TContexteContraintesCours& c, TypeLimitesDemiJournees& l) {
    const auto genre = TypeGenreRessource(c.GenreRessource);
    if (genre == TypeGenreRessource::Professeur) return LireLimitesDemiJournees(genre, c.Ressource, l);
    const bool classes = DJTPourClasse() && DJTPourClasse()();
    return classes && EstClasseOuPartieDJ(genre) && LireLimitesDemiJournees(genre, c.Ressource, l);
}

} // namespace

bool TContrainteMaxDemiJourneesTravaillees::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    if (!TContrainteRepartitionDemiJournees::EstActive() || c == nullptr) return false;
    TypeLimitesDemiJournees l;
    return LimitesTravailleesDJ(*c, l) &&
           (l.TravailEnDemiJournee || l.MaxMatinsTravailles != 8 || l.MaxApresMidisTravailles != 8);
}

void TContrainteMaxDemiJourneesTravaillees::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteRepartitionDemiJournees::Initialiser(Valeurs, Domaine);
    Violable().DecrireViolationSemaine();
    Violable().Etat[0] = 0;
}

void TContrainteMaxDemiJourneesTravaillees::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    TypeLimitesDemiJournees l;
    if (c != nullptr && jeu != nullptr && LimitesTravailleesDJ(*c, l)) {
        TViolable& v = Violable();
        v.DecrireViolationSemaine();
        v.Etat[0] = 0;
        const TypeInfosBase& infos = InfosGrille();
        const std::uint32_t ppj = c->Dimensions().PlacesParJour;
        const int nbJours = int(std::min<std::uint32_t>(c->Dimensions().JoursParSemaine, 7));
        const std::uint32_t finMatinee = infos.DemiPension.FinMatinee;
        const std::uint32_t debutApresMidi = infos.DemiPension.DebutApresMidi;
        const std::uint32_t duree = c->Duree;
        const bool avecDiagnostics = jeu->AvecDiagnostics();
        const auto LM = std::int64_t(l.MaxMatinsTravailles), LA = std::int64_t(l.MaxApresMidisTravailles);
        const bool TD = l.TravailEnDemiJournee;
        for (std::uint64_t mot = MotDomaine(Domaine) & MotMasqueDomaine; mot != 0; mot &= mot - 1) {
            const int j = std::countr_zero(mot);
            std::int64_t Ma = 0, Ap = 0, Mi = 0;
            for (int d = 0; d < nbJours; ++d) {
                const TypeJour& jd = Jours[std::size_t(d)];
                const bool m = ContientDJ(jd.Matin, j), a = ContientDJ(jd.ApresMidi, j);
                Ma += m ? 1 : 0;
                Ap += a ? 1 : 0;
                Mi += !m && !a && ContientDJ(jd.Midi, j) ? 1 : 0;
            }
            const bool FM = LM <= Ma, FA = LA <= Ap, FT = LM + LA <= Ma + Ap + Mi;
            if (!(TD || FM || FA || FT)) continue;
            for (int i = 0; i < nbJours; ++i) {
                const TypeJour& ji = Jours[std::size_t(i)];
                const bool m = ContientDJ(ji.Matin, j), a = ContientDJ(ji.ApresMidi, j);
                if (!c->EstJourEvalue(std::uint32_t(i)) || (m && a)) continue;
                const std::uint32_t b = std::uint32_t(i) * ppj;
                for (std::uint32_t x = 0; x < ppj; ++x) {
                    if (!avecDiagnostics && PlaceOccupeeDJ(DomainesParJour, std::uint32_t(i), x, j)) continue;
                    std::array<std::int64_t, 5> e{};
                    const bool NM = !m && x < finMatinee;
                    const bool NA = !a && debutApresMidi < x + duree;
                    const bool NMi = !m && !a && !ContientDJ(ji.Midi, j) && !NM && !NA;
                    if (!NM && !NA && !NMi) continue;
                    if (FM && NM) e[1] = Ma - LM + 1;
                    if (FA && NA) e[2] = Ap - LA + 1;
                    if (TD) {
                        if (a && NM) e[1] = std::max<std::int64_t>(e[1] + 1, 1);
                        if (m && NA) e[2] = std::max<std::int64_t>(e[2] + 1, 1);
                        if ((a && NM) || (m && NA) || (NM && NA)) e[4] += 1;
                    }
                    if (FT && NMi) e[3] = Ma + Ap + Mi - (LM + LA) + 1;
                    for (std::size_t k = 1; k <= 4; ++k)
                        v.Etat[k] = std::uint8_t(OctetSigne(int(e[k])));
                    if (e[1] > 0 || e[2] > 0 || e[3] > 0 || e[4] > 0)
                        jeu->Refuser(Valeurs, DomaineDeMot(BitSemaineDJ(j)), b + x, DiagDemiJourneeTravaillee,
                                     true);
                }
            }
            // A week already beyond the limits: every start of the day takes part in the breach (the state
            // as the last start left it).
            bool pleine = false;
            for (int d = 0; d < nbJours && !pleine; ++d)
                pleine = ContientDJ(Jours[std::size_t(d)].Matin, j) && ContientDJ(Jours[std::size_t(d)].ApresMidi, j);
            TValeursPlacesAssouplies* assouplies = ValeursAssoupliesDJ(Valeurs);
            if (assouplies != nullptr && (LM < Ma || LA < Ap || (pleine && TD)))
                for (int i = 0; i < nbJours; ++i) {
                    if (!c->EstJourEvalue(std::uint32_t(i))) continue;
                    const std::uint32_t b = std::uint32_t(i) * ppj;
                    assouplies->EnregistrerViolationsPotentielles(j, b, TableDuJourDJ(DomainesParJour, i), duree,
                                                                  b + ppj - 1);
                }
        }
    }
    TContrainteRepartitionDemiJournees::Terminer(Valeurs, Domaine);
}

// ---- Guaranteed shortened days ----

bool TContrainteJoursEcourtesGarantis::EstActive() const {
    const TContexteContraintesCours* c = ContexteCours();
    if (!TContrainteIndirecteCours::EstActive() || c == nullptr) return false;
    const auto genre = TypeGenreRessource(c->GenreRessource);
    TypeLimitesDemiJournees l;
    if (genre != TypeGenreRessource::Professeur && !EstClasseOuPartieDJ(genre)) return false;
    return LireLimitesDemiJournees(genre, c->Ressource, l) &&
           ((l.JoursEcourtesAuPlusTotGarantis != 0 && l.NombreHeuresEcourteesAuPlusTot != 0) ||
            (l.JoursEcourtesAuPlusTardGarantis != 0 && l.NombreHeuresEcourteesAuPlusTard != 0));
}

void TContrainteJoursEcourtesGarantis::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
    const TContexteContraintesCours* c = ContexteCours();
    const std::uint32_t nbJours = c != nullptr ? c->Dimensions().JoursParSemaine : 0;
    const std::uint32_t ppj = c != nullptr ? c->Dimensions().PlacesParJour : 0;
    SoldeAuPlusTot = OctetSigne(-int(nbJours));
    LimiteAuPlusTot = 0;
    SoldeAuPlusTard = OctetSigne(-int(nbJours));
    LimiteAuPlusTard = ppj;
    TypeLimitesDemiJournees l;
    if (c != nullptr && LireLimitesDemiJournees(TypeGenreRessource(c->GenreRessource), c->Ressource, l)) {
        if (l.JoursEcourtesAuPlusTotGarantis != 0 && l.NombreHeuresEcourteesAuPlusTot != 0) {
            SoldeAuPlusTot = OctetSigne(SoldeAuPlusTot + int(l.JoursEcourtesAuPlusTotGarantis));
            LimiteAuPlusTot += l.NombreHeuresEcourteesAuPlusTot;
        }
        if (l.JoursEcourtesAuPlusTardGarantis != 0 && l.NombreHeuresEcourteesAuPlusTard != 0) {
            SoldeAuPlusTard = OctetSigne(SoldeAuPlusTard + int(l.JoursEcourtesAuPlusTardGarantis));
            LimiteAuPlusTard -= std::min(LimiteAuPlusTard, l.NombreHeuresEcourteesAuPlusTard);
        }
    }
    Violable().DecrireViolationSemaine();
    Violable().Etat[0] = 0;
    Jours.fill(TypeJour{});
    SemainesConcernees = 0;
}

void TContrainteJoursEcourtesGarantis::Appliquer(TValeursPlaces&, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    const TArticleCours& o = c->ArticleAutreCours;
    const std::uint32_t ppj = c->Dimensions().PlacesParJour;
    const std::uint32_t p = c->PlaceDeCours(o);
    TDomaine semainesCours;
    c->DomaineDeCours(o, semainesCours);
    const std::uint64_t w = MotDomaine(Domaine) & MotMasqueDomaine & MotDomaine(semainesCours);
    if (w == 0 || ppj == 0 || p >= c->Dimensions().PlacesParSemaine || p / ppj >= 7) return;
    const std::uint32_t d = p / ppj, s = p % ppj;
    const bool tot = s < LimiteAuPlusTot;
    const bool tard = LimiteAuPlusTard < s + o.Duree;
    if (!tot && !tard) return;
    AjouterOccupationAutreCours();
    SemainesConcernees |= w;
    if (tot) Jours[d].CommenceTot |= w;
    if (tard) Jours[d].FinitTard |= w;
}

void TContrainteJoursEcourtesGarantis::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContexteContraintesCours* c = ContexteCours();
    TJeuDeContraintesCours* jeu = JeuCours();
    if (c != nullptr && jeu != nullptr) {
        TViolable& v = Violable();
        // State byte 0 is cleared as its two siblings clear it: left at the reset's 1, every state of
        // this rule would be judged a plain refusal and its relaxation could never accept one.
        v.DecrireViolationSemaine();
        v.Etat[0] = 0;
        const std::uint32_t ppj = c->Dimensions().PlacesParJour;
        const int nbJours = int(std::min<std::uint32_t>(c->Dimensions().JoursParSemaine, 7));
        const std::uint32_t duree = c->Duree;
        const bool avecDiagnostics = jeu->AvecDiagnostics();
        for (std::uint64_t mot = MotDomaine(Domaine) & MotMasqueDomaine & SemainesConcernees; mot != 0;
             mot &= mot - 1) {
            const int j = std::countr_zero(mot);
            v.Etat[1] = 0;
            v.Etat[2] = 0;
            int c1 = SoldeAuPlusTot, c2 = SoldeAuPlusTard;
            for (int d = 0; d < 7; ++d) {
                c1 += ContientDJ(Jours[std::size_t(d)].CommenceTot, j) ? 1 : 0;
                c2 += ContientDJ(Jours[std::size_t(d)].FinitTard, j) ? 1 : 0;
            }
            c1 = OctetSigne(c1);
            c2 = OctetSigne(c2);
            if (c1 < 0 && c2 < 0) continue;
            for (int i = 0; i < nbJours; ++i) {
                if (!c->EstJourEvalue(std::uint32_t(i))) continue;
                const bool tot = ContientDJ(Jours[std::size_t(i)].CommenceTot, j);
                const bool tard = ContientDJ(Jours[std::size_t(i)].FinitTard, j);
                if ((c1 < 0 || (c1 == 0 && tot)) && (c2 < 0 || (c2 == 0 && tard))) continue;
                if (tot && tard) continue;
                const std::uint32_t b = std::uint32_t(i) * ppj;
                for (std::uint32_t x = 0; x < ppj; ++x) {
                    if (!avecDiagnostics && PlaceOccupeeDJ(DomainesParJour, std::uint32_t(i), x, j)) continue;
                    int e1 = std::max(c1, 0), e2 = std::max(c2, 0);
                    const bool r1 = c1 >= 0 && !tot && x < LimiteAuPlusTot;
                    const bool r2 = c2 >= 0 && !tard && LimiteAuPlusTard < x + duree;
                    e1 += r1 ? 1 : 0;
                    e2 += r2 ? 1 : 0;
                    v.Etat[1] = std::uint8_t(OctetSigne(e1));
                    v.Etat[2] = std::uint8_t(OctetSigne(e2));
                    if (r1 || r2)
                        jeu->Refuser(Valeurs, DomaineDeMot(BitSemaineDJ(j)), b + x, DiagJoursEcourtesGarantis,
                                     true);
                }
            }
            // A guarantee already broken on the week: a start early or late on any day takes part in it.
            TValeursPlacesAssouplies* assouplies = ValeursAssoupliesDJ(Valeurs);
            v.Etat[1] = std::uint8_t(OctetSigne(std::max(c1, 0)));
            v.Etat[2] = std::uint8_t(OctetSigne(std::max(c2, 0)));
            if (assouplies != nullptr && (c1 > 0 || c2 > 0))
                for (int i = 0; i < nbJours; ++i) {
                    if (!c->EstJourEvalue(std::uint32_t(i))) continue;
                    const std::uint32_t b = std::uint32_t(i) * ppj;
                    const TTableauDomaine* table = TableDuJourDJ(DomainesParJour, i);
                    if (LimiteAuPlusTot != 0)
                        assouplies->EnregistrerViolationsPotentielles(j, b, table, duree, b + LimiteAuPlusTot - 1);
                    if (LimiteAuPlusTard < ppj)
                        assouplies->EnregistrerViolationsPotentielles(j, b + LimiteAuPlusTard, table, duree,
                                                                      b + ppj - 1);
                }
        }
    }
    TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
}

void EnregistrerContraintesDemiJournees() {
    // Day-to-day management counts the lunch services from the per-week timetable.
    ComptesDemiPensionQuotidiens() = CompterClassesParServiceDemiPension;
    EnregistrerContrainteCours(QStringLiteral("TContrainteInitialisationInfosDJ"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteInitialisationInfosDJ>(
                                       p.Diagnostics, DiagAucun, p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteInitialisationInfosDP"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteInitialisationInfosDP>(p.Diagnostics,
                                                                                             p.Quotidien);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContraintePlagesHorairesGaranties"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContraintePlagesHorairesGaranties>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteMaxDemiJourneesTravaillees"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteMaxDemiJourneesTravaillees>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
    EnregistrerContrainteCours(QStringLiteral("TContrainteJoursEcourtesGarantis"),
                               [](const TParametresContrainteCours& p) -> std::unique_ptr<TContrainte> {
                                   return std::make_unique<TContrainteJoursEcourtesGarantis>(
                                       p.Diagnostics, p.Genre, p.Parent);
                               });
}
