#include "VerificationEmploiDuTemps.h"

#include "core/Domaine.h"
#include "database/BasesOuvertes.h"
#include "database/TableNet.h"
#include "model/calendrier/OutilDuree.h"
#include "model/calendrier/RequetesDisponibilites.h"
#include "model/calendrier/WinDisponibilite.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinContrainteMatiereClasse.h"
#include "model/ressources/ParcoursRessourcesLiees.h"
#include "model/ressources/PoidsPedagogiques.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinSalle.h"
#include "model/ressources/WinSite.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

std::uint64_t MotSemaines(const TDomaine& D) {
    std::uint64_t m = 0;
    std::memcpy(&m, D.Octets, sizeof m);
    std::uint64_t masque = 0;
    std::memcpy(&masque, MasqueDomaine.Octets, sizeof masque);
    return m & masque;
}

// What a resource occupies, as exclusive keys: (kind, number). A class part is also a key of its own
// partition slot so that parts of one partition do not collide while parts of two partitions do.
struct TCle {
    std::uint8_t Genre;
    std::uint32_t Numero;
    std::uint32_t Partition; // class parts: their partition; 0 otherwise
    auto operator<=>(const TCle&) const = default;
};

class TVerificateur {
public:
    TVerificateur(int Slot, const TOptionsVerificationEmploiDuTemps& Options)
        : slot_(Slot), options_(Options) {}

    TVerificationEmploiDuTemps Executer() {
        TNetCours* cours = TableDeSlot(HandlesCours, slot_);
        TNetRelationCoursRessource* relations = TableDeSlot(HandlesRelationCoursRessource, slot_);
        if (cours == nullptr || relations == nullptr) {
            r_.Fautes << QStringLiteral("pas de table des cours");
            return r_;
        }
        parties_ = TableDeSlot(HandlesPartieDeClasse, slot_);
        composantes_ = TableDeSlot(HandlesRelationGroupeComposante, slot_);
        dispos_ = TableDeSlot(HandlesDisponibilite, slot_);
        if (TNetMatiere* matieres = TableDeSlot(HandlesMatiere, slot_))
            matiereVide_ = matieres->NumeroMatiereVide();
        salles_ = TableDeSlot(HandlesSalle, slot_);
        const TypeInfosBase& grille = InfosGrille(slot_);
        grille_ = &grille;
        placesParJour_ = grille.PlacesParJour;
        jours_ = grille.JoursParSemaine;
        const std::uint32_t nonPlace = NONPLACE(slot_);

        std::map<std::uint32_t, std::vector<std::uint32_t>> enfants;
        for (std::uint32_t c : cours->TousLesNumeros()) {
            const TArticleCours a = cours->Article(c);
            if (a.Parente == TypeParenteCours::CoursFils) enfants[a.CoursPere].push_back(c);
            if (a.Parente != TypeParenteCours::CoursSimple || a.Site == 0)
                relations->ParcourirRelationsDeCours(c, [this](std::uint32_t, const TArticleRelationCoursRessource& r) {
                    sansSite_.insert({std::uint8_t(r.GenreRessource), r.Composante});
                    return false;
                });
        }
        for (std::uint32_t c : cours->TousLesNumeros()) {
            const TArticleCours a = cours->Article(c);
            if (a.Parente == TypeParenteCours::CoursFils || a.StatutCours != TypeStatutCours(0)) continue;
            ++r_.Cours;
            r_.PlacesSemainesRequises += std::uint64_t(a.Duree) * std::uint64_t(std::popcount(MotSemaines(a.DomainePotentiel)));
            if (!EtatCoursPlace(a.Etat) || a.Place >= nonPlace) continue;
            ++r_.CoursPlaces;
            const std::uint64_t semaines = MotSemaines(a.DomaineCours);
            r_.PlacesSemainesPlacees += std::uint64_t(a.Duree) * std::uint64_t(std::popcount(semaines));
            VerifierPlace(c, a, a.Place, semaines);
            if ((semaines & ~MotSemaines(a.DomainePotentiel)) != 0)
                Faute(c, QStringLiteral("placé hors de ses semaines (%1 pour %2)")
                             .arg(TDomaine::EnTexte(a.DomaineCours), TDomaine::EnTexte(a.DomainePotentiel)));
            const auto fils = enfants.find(c);
            if (a.Parente == TypeParenteCours::CoursPere && fils != enfants.end()) {
                for (std::uint32_t f : fils->second) {
                    const TArticleCours af = cours->Article(f);
                    if (af.Place >= nonPlace) continue;
                    if (af.Place + af.Duree > a.Duree)
                        Faute(f, QStringLiteral("dépasse son cours père"));
                    Occuper(f, af, a.AvecInterClasse, *relations, a.Place + af.Place, af.Duree, semaines);
                }
            } else {
                Occuper(c, a, a.AvecInterClasse, *relations, a.Place, a.Duree, semaines);
            }
        }
        if (placesParJour_ != 0) {
            VerifierRessources();
            VerifierRecreations();
            VerifierCouplesMatieres();
            VerifierTrajets();
            VerifierPausesSites();
            VerifierChangementsSites();
            VerifierDemiPension();
        }
        return r_;
    }

private:
    void Faute(std::uint32_t Cours, const QString& Texte) {
        if (r_.Fautes.size() < 200) r_.Fautes << QStringLiteral("cours %1 : %2").arg(Cours).arg(Texte);
    }

    void VerifierPlace(std::uint32_t Cours, const TArticleCours& A, std::uint32_t Place, std::uint64_t) {
        if (placesParJour_ == 0) return;
        const std::uint32_t jour = Place / placesParJour_;
        if (jour >= jours_) Faute(Cours, QStringLiteral("placé hors de la grille (place %1)").arg(Place));
        else if (Place % placesParJour_ + A.Duree > placesParJour_)
            Faute(Cours, QStringLiteral("déborde de la journée (place %1, durée %2)").arg(Place).arg(A.Duree));
        if (dispos_ != nullptr)
            for (std::uint32_t p = Place; p < Place + A.Duree; ++p)
                if (Indisponible(TypeGenreRessource::Professeur, Cours, A.DomaineCours, p, true))
                    Faute(Cours, QStringLiteral("sur une indisponibilité dure du cours (place %1)").arg(p));
    }

    // A hard unavailability of the course (Cours true) or of the resource meets the weeks at the place.
    bool Indisponible(TypeGenreRessource Genre, std::uint32_t Numero, const TDomaine& D,
                      std::uint32_t Place, bool Cours) {
        if (Cours) return CoursIndisponibleEnPlace(*dispos_, Numero, Place) && MotSemaines(D) != 0;
        bool trouve = false;
        ParcourirDisponibilitesDeRessource(
            *dispos_, Genre, Numero, int(TypeGenreDisponibilite::GD_IndisponibiliteDure), false, D, false,
            [&](std::uint32_t, const TArticleDisponibilite& a) {
                if (Place >= a.PlaceDebut && Place <= a.PlaceFin &&
                    (MotSemaines(a.DomaineDisponibilite) & MotSemaines(D)) != 0)
                    trouve = true;
                return trouve;
            });
        return trouve;
    }

    void Cles(TypeGenreRessource Genre, std::uint32_t Numero, std::set<TCle>& Sortie) {
        switch (Genre) {
        case TypeGenreRessource::PartieDivision:
            if (parties_ && parties_->PartieDeClasseExiste(Numero)) {
                const TArticlePartieDeClasse p = parties_->Article(Numero);
                Sortie.insert({std::uint8_t(TypeGenreRessource::PartieDivision), Numero, 0});
                Sortie.insert({std::uint8_t(TypeGenreRessource::Classe), p.Classe, p.Partition});
            }
            break;
        case TypeGenreRessource::Groupe:
            if (composantes_)
                for (std::uint32_t rel : composantes_->RelationsDeGroupe(Numero)) {
                    const TArticleRelationGroupeComposante g = composantes_->Article(rel);
                    Cles(TypeGenreRessource(g.GenreComposante), g.NumeroComposante, Sortie);
                }
            break;
        default:
            Sortie.insert({std::uint8_t(Genre), Numero, 0});
        }
    }

    void Occuper(std::uint32_t Cours, const TArticleCours& Article, bool AvecInterClasse,
                 TNetRelationCoursRessource& Relations, std::uint32_t Place, std::uint32_t Duree,
                 std::uint64_t Semaines) {
        std::set<TCle> cles;
        std::vector<std::pair<TypeGenreRessource, std::uint32_t>> ressources;
        std::vector<TSiteSemaines> sites;
        if (Article.Site != 0) sites.push_back({Article.Site, SemainesAnnee});
        Relations.ParcourirRelationsDeCours(
            Cours, [&](std::uint32_t, const TArticleRelationCoursRessource& a) {
                ressources.emplace_back(a.GenreRessource, a.Composante);
                if (a.GenreRessource == TypeGenreRessource::Salle && salles_ != nullptr &&
                    salles_->SalleExiste(a.Composante))
                    if (const std::uint32_t site = salles_->Article(a.Composante).Site; site != 0)
                        sites.push_back({site, MotSemaines(a.DomaineRelation)});
                return false;
            });
        Relations.ParcourirRelationsDeCours(Cours, [&](std::uint32_t,
                                                       const TArticleRelationCoursRessource& a) {
            if (a.GenreRessource == TypeGenreRessource::Professeur ||
                a.GenreRessource == TypeGenreRessource::Classe ||
                a.GenreRessource == TypeGenreRessource::PartieDivision) {
                // The resource holds the course on the relation's weeks only, as the engine counts it.
                const std::uint64_t semaines = Semaines & SemainesAnnee & MotSemaines(a.DomaineRelation);
                if (semaines == 0) return false;
                TOccupation o{Cours,           Place, Duree, semaines, {Article.Matiere, 0},
                              AvecInterClasse, sites,
                              Article.Parente == TypeParenteCours::CoursSimple,
                              Article.Parente == TypeParenteCours::CoursFils ? Article.CoursPere : Cours,
                              Article.Periode == TypePeriodeCours::SemaineAB};
                if (a.Matiere != 0 && a.Matiere != matiereVide_) o.Matieres[1] = a.Matiere;
                occupations_[{std::uint8_t(a.GenreRessource), a.Composante}].push_back(o);
            }
            return false;
        });
        for (const auto& [genre, numero] : ressources) {
            // Room groups are counts of rooms, not a room: the rooms themselves are checked.
            if (genre == TypeGenreRessource::Salle || genre == TypeGenreRessource::Professeur ||
                genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::PartieDivision ||
                genre == TypeGenreRessource::Groupe)
                Cles(genre, numero, cles);
            if (dispos_ != nullptr && genre != TypeGenreRessource::Groupe) {
                TDomaine d{};
                std::memcpy(d.Octets, &Semaines, sizeof Semaines);
                for (std::uint32_t p = Place; p < Place + Duree; ++p)
                    if (Indisponible(genre, numero, d, p, false)) {
                        Faute(Cours, QStringLiteral("sur une indisponibilité dure de la ressource %1/%2 (place %3)")
                                         .arg(int(genre)).arg(numero).arg(p));
                        break;
                    }
            }
        }
        for (const TCle& cle : cles)
            for (std::uint32_t p = Place; p < Place + Duree; ++p) {
                std::vector<TPrise>& prises = prises_[{cle.Genre, cle.Numero, p}];
                // Two uses of a resource meet unless both are parts of one partition of a class (the
                // parts themselves have keys of their own).
                for (const TPrise& autre : prises)
                    if (autre.Cours != Cours && (autre.Semaines & Semaines) != 0 &&
                        !(cle.Partition != 0 && autre.Partition == cle.Partition)) {
                        Faute(Cours, QStringLiteral("ressource %1/%2 prise deux fois en place %3 (avec le cours %4)")
                                         .arg(cle.Genre).arg(cle.Numero).arg(p).arg(autre.Cours));
                        break;
                    }
                prises.push_back({cle.Partition, Semaines, Cours});
            }
    }

    // ---- The rules a placement may never break ----

    // Weeks 1 to 52 of a week word.
    static constexpr std::uint64_t SemainesAnnee = ((std::uint64_t(1) << 53) - 1) & ~std::uint64_t(1);

    struct TSiteSemaines {
        std::uint32_t Site = 0;
        std::uint64_t Semaines = 0;
    };

    struct TOccupation {
        std::uint32_t Cours = 0;
        std::uint32_t Place = 0; // first place, in the week
        std::uint32_t Duree = 0;
        std::uint64_t Semaines = 0;
        std::uint32_t Matieres[2] = {0, 0}; // the course's, the relation's (0: none)
        bool AvecInterClasse = false;
        std::vector<TSiteSemaines> Sites; // its own site, every week, and its rooms' on their weeks
        bool Simple = true;               // neither a parent nor a session
        std::uint32_t Pere = 0;           // the course placed: a session's parent, else the course itself
        bool ChaqueSemaine = false;       // a course of every week (not one of weeks A or B only)

        // The sites of week W, each once.
        std::vector<std::uint32_t> SitesSemaine(int W) const {
            std::vector<std::uint32_t> r;
            for (const TSiteSemaines& e : Sites)
                if ((e.Semaines >> W & 1) != 0 && std::find(r.begin(), r.end(), e.Site) == r.end())
                    r.push_back(e.Site);
            return r;
        }
        bool AMatiere(std::uint32_t M) const { return M != 0 && (Matieres[0] == M || Matieres[1] == M); }
    };

    // What a resource's courses make of one day of one week.
    struct TJour {
        std::uint32_t PlacesMatin = 0, PlacesApresMidi = 0, PlacesJournee = 0;
        bool Matin = false, ApresMidi = false, Travaille = false, CommenceTot = false, FinitTard = false;
    };

    std::uint32_t Jour(const TOccupation& O) const { return O.Place / placesParJour_; }
    std::uint32_t Debut(const TOccupation& O) const { return O.Place % placesParJour_; }
    std::uint32_t FinMatinee() const { return grille_->DemiPension.FinMatinee; }
    std::uint32_t DebutApresMidi() const { return grille_->DemiPension.DebutApresMidi; }
    // Places of the course before the midday break, and from the afternoon on.
    std::uint32_t PlacesAvantMidi(const TOccupation& O) const {
        const std::uint32_t s = Debut(O);
        return s < FinMatinee() ? std::min(FinMatinee() - s, O.Duree) : 0;
    }
    std::uint32_t PlacesApresMidi(const TOccupation& O) const {
        const std::uint32_t s = Debut(O);
        return DebutApresMidi() < s + O.Duree ? std::min(s + O.Duree - DebutApresMidi(), O.Duree) : 0;
    }
    std::uint32_t Tolerance(int Genre) const {
        return options_.MaximaStricts[Genre] ? 0 : grille_->PlacesParSequence / 2;
    }
    int NombreJours() const { return int(std::min<std::uint32_t>(jours_, 7)); }

    // The days of week W as the occupations Liste (those Filtre keeps) make them. Late and early are
    // judged from the limits given (0: never).
    std::array<TJour, 7> Jours(const std::vector<TOccupation>& Liste, int W, std::uint32_t LimiteTot = 0,
                               std::uint32_t LimiteTard = ~std::uint32_t(0),
                               const std::function<bool(const TOccupation&)>& Filtre = {}) const {
        std::array<TJour, 7> jours{};
        for (const TOccupation& o : Liste) {
            if ((o.Semaines >> W & 1) == 0 || (Filtre && !Filtre(o))) continue;
            const std::uint32_t d = Jour(o);
            if (d >= 7) continue;
            TJour& j = jours[d];
            const std::uint32_t s = Debut(o);
            j.Travaille = true;
            j.PlacesMatin += PlacesAvantMidi(o);
            j.PlacesApresMidi += PlacesApresMidi(o);
            j.PlacesJournee += o.Duree;
            if (s < FinMatinee()) j.Matin = true;
            if (s + o.Duree - 1 >= DebutApresMidi()) j.ApresMidi = true;
            if (s < LimiteTot) j.CommenceTot = true;
            if (LimiteTard < s + o.Duree) j.FinitTard = true;
        }
        return jours;
    }

    static std::uint64_t SemainesDe(const std::vector<TOccupation>& Liste) {
        std::uint64_t w = 0;
        for (const TOccupation& o : Liste)
            w |= o.Semaines;
        return w;
    }

    QString NomRessource(TypeGenreRessource Genre, std::uint32_t Numero) const {
        const QString genre = Genre == TypeGenreRessource::Professeur ? QStringLiteral("le professeur")
                              : Genre == TypeGenreRessource::Classe   ? QStringLiteral("la classe")
                                                                      : QStringLiteral("la partie de classe");
        return QStringLiteral("%1 %2").arg(genre).arg(Numero);
    }

    void FauteRessource(TypeGenreRessource Genre, std::uint32_t Numero, int Semaine, const QString& Texte) {
        if (r_.Fautes.size() < 200)
            r_.Fautes << QStringLiteral("%1, semaine %2 : %3")
                             .arg(NomRessource(Genre, Numero))
                             .arg(Semaine)
                             .arg(Texte);
    }

    // The places of a course that a maximum per morning, afternoon and day holds it to when it is placed:
    // its morning places when it starts in the morning, all of them when it starts in the afternoon (a
    // course that starts before the afternoon is not held to the afternoon's maximum), all for the day.
    std::array<std::uint32_t, 3> PlacesJugees(const TOccupation& O) const {
        return {PlacesAvantMidi(O), Debut(O) >= DebutApresMidi() ? O.Duree : 0, O.Duree};
    }

    // Per morning, afternoon and day: the places of Liste (those Filtre keeps), each weighing Poids (1
    // when unset), against the maxima. The course placed last among those a part holds was refused
    // when the others' places and its own passed the maximum.
    void VerifierMaxima(TypeGenreRessource Genre, std::uint32_t Numero, const std::vector<TOccupation>& Liste,
                        const std::array<std::uint32_t, 3>& Maxima, std::uint32_t Tolerance,
                        const QString& Regle, const std::function<bool(const TOccupation&)>& Filtre = {},
                        const std::function<std::uint32_t(const TOccupation&)>& Poids = {}) {
        if (Maxima[0] == 0 && Maxima[1] == 0 && Maxima[2] == 0) return;
        static const char* const parties[3] = {"du matin", "de l'après-midi", "de la journée"};
        for (std::uint64_t m = SemainesDe(Liste); m != 0; m &= m - 1) {
            const int w = std::countr_zero(m);
            std::array<std::array<std::uint64_t, 3>, 7> cumuls{};
            for (const TOccupation& o : Liste) {
                if ((o.Semaines >> w & 1) == 0 || Jour(o) >= 7 || (Filtre && !Filtre(o))) continue;
                const std::array<std::uint32_t, 3> places = PlacesJugees(o);
                const std::uint64_t poids = Poids ? Poids(o) : 1;
                for (int k = 0; k < 3; ++k)
                    cumuls[Jour(o)][std::size_t(k)] += places[std::size_t(k)] * poids;
            }
            for (int d = 0; d < NombreJours(); ++d)
                for (int k = 0; k < 3; ++k)
                    if (Maxima[std::size_t(k)] != 0 &&
                        cumuls[std::size_t(d)][std::size_t(k)] > std::uint64_t(Maxima[std::size_t(k)]) + Tolerance)
                        FauteRessource(Genre, Numero, w,
                                       QStringLiteral("%1 %2 dépassé le jour %3 (%4 pour %5 au plus)")
                                           .arg(Regle, QString::fromUtf8(parties[k]))
                                           .arg(d)
                                           .arg(cumuls[std::size_t(d)][std::size_t(k)])
                                           .arg(Maxima[std::size_t(k)]));
        }
    }

    // Weeks A and B of the base paired in order, both ways (0: a week without pair).
    std::array<std::uint8_t, 53> PairesSemaines() const {
        std::array<std::uint8_t, 53> paires{};
        std::uint64_t a = MotSemaines(grille_->DomainesFrequences[1]);
        std::uint64_t b = MotSemaines(grille_->DomainesFrequences[2]) & ~a;
        a &= SemainesAnnee;
        b &= SemainesAnnee;
        for (; a != 0 && b != 0; a &= a - 1, b &= b - 1) {
            const int e = std::countr_zero(a), f = std::countr_zero(b);
            paires[std::size_t(e)] = std::uint8_t(f);
            paires[std::size_t(f)] = std::uint8_t(e);
        }
        return paires;
    }

    // The maxima over a pair of weeks A and B: the allowance is both weeks' maxima, without tolerance,
    // and a course of every week counts on both, which holds the courses of every week to the maxima
    // strictly. What a course of one week only, a session or two courses at once count depends on the
    // course placed and its weeks, so a day of a pair is judged only when every course of the resource
    // (those Filtre keeps) on either week is a simple course of every week, on both weeks, apart from the
    // others.
    void VerifierMaximaAB(TypeGenreRessource Genre, std::uint32_t Numero, const std::vector<TOccupation>& Liste,
                          const std::array<std::uint32_t, 3>& Maxima, const QString& Regle,
                          const std::function<bool(const TOccupation&)>& Filtre = {}) {
        if (Maxima[0] == 0 && Maxima[1] == 0 && Maxima[2] == 0) return;
        static const char* const parties[3] = {"du matin", "de l'après-midi", "de la journée"};
        const std::array<std::uint8_t, 53> paires = PairesSemaines();
        const std::uint64_t semaines = SemainesDe(Liste);
        for (int e = 1; e <= 52; ++e) {
            const int f = paires[std::size_t(e)];
            const std::uint64_t paire = (std::uint64_t(1) << e) | (std::uint64_t(1) << f);
            if (f <= e || (semaines & paire) == 0) continue;
            for (int d = 0; d < NombreJours(); ++d) {
                std::vector<const TOccupation*> jour;
                bool jugeable = true;
                for (const TOccupation& o : Liste) {
                    if ((o.Semaines & paire) == 0 || int(Jour(o)) != d || (Filtre && !Filtre(o))) continue;
                    if (!o.Simple || !o.ChaqueSemaine || (o.Semaines & paire) != paire) jugeable = false;
                    for (const TOccupation* x : jour)
                        if (Debut(*x) < Debut(o) + o.Duree && Debut(o) < Debut(*x) + x->Duree) jugeable = false;
                    jour.push_back(&o);
                }
                if (!jugeable || jour.empty()) continue;
                std::array<std::uint32_t, 3> cumul{};
                for (const TOccupation* o : jour) {
                    const std::array<std::uint32_t, 3> places = PlacesJugees(*o);
                    for (std::size_t k = 0; k < 3; ++k)
                        cumul[k] += places[k];
                }
                for (std::size_t k = 0; k < 3; ++k)
                    if (Maxima[k] != 0 && cumul[k] > Maxima[k])
                        FauteRessource(Genre, Numero, e,
                                       QStringLiteral("%1 %2 des semaines %3 et %4 dépassé le jour %5 (%6 places "
                                                      "pour %7)")
                                           .arg(Regle, QString::fromUtf8(parties[k]))
                                           .arg(e)
                                           .arg(f)
                                           .arg(d)
                                           .arg(cumul[k])
                                           .arg(Maxima[k]));
            }
        }
    }

    // The teaching weights of a class or class part: per place, a course weighs the largest weight of
    // the subjects it teaches to the class (as the engine weighs it with its cache of weights, the
    // lighter of its two ways); a session weighs nothing, as for its parent placed last. The weights
    // are read from the base in use.
    void VerifierPoids(TypeGenreRessource Genre, std::uint32_t Numero, const std::vector<TOccupation>& Liste) {
        const TypeInfoPoids& p = grille_->InfoPoids;
        const auto maximum = [this](std::int32_t Poids) {
            return std::uint32_t(std::max(Poids, 0)) * std::max<std::uint32_t>(grille_->PlacesParSequence, 1);
        };
        const std::array<std::uint32_t, 3> maxima{maximum(p.PoidsMatin), maximum(p.PoidsApMidi),
                                                  maximum(p.PoidsJournee)};
        if (NumeroBaseCourante() != slot_ || (maxima[0] == 0 && maxima[1] == 0 && maxima[2] == 0)) return;
        std::uint32_t classe = Numero;
        if (Genre == TypeGenreRessource::PartieDivision)
            classe = parties_ != nullptr && parties_->PartieDeClasseExiste(Numero) ? parties_->Article(Numero).Classe : 0;
        if (classe == 0) return;
        std::map<std::uint32_t, std::uint32_t> poids;
        for (const TOccupation& o : Liste)
            if (o.Simple)
                poids.emplace(o.Cours, PoidsDesMatieresPourClasse(
                                           classe, MatieresDuCoursPourRessource(o.Cours, Genre, Numero, false)));
        VerifierMaxima(Genre, Numero, Liste, maxima, 0, QStringLiteral("poids pédagogique"), {},
                       [&poids](const TOccupation& o) {
                           const auto it = poids.find(o.Cours);
                           return it != poids.end() ? it->second : 0u;
                       });
    }

    // The hours, half-days, free days and shortened days of teachers and classes.
    void VerifierRessources() {
        TNetProfesseur* profs = TableDeSlot(HandlesProfesseur, slot_);
        TNetClasse* classes = TableDeSlot(HandlesClasse, slot_);
        for (const auto& [cle, liste] : occupations_) {
            const auto genre = TypeGenreRessource(cle.first);
            const std::uint32_t numero = cle.second;
            std::array<std::uint32_t, 3> maxima{};
            std::uint32_t maxMatins = 8, maxApresMidis = 8, tot[2] = {0, 0}, tard[2] = {0, 0};
            bool demiJournee = false, limitesDJ = false;
            int joursLibres = 0, demiJoursLibres = 0;
            if (genre == TypeGenreRessource::Professeur) {
                TArticleProfesseur p{};
                if (profs == nullptr || !profs->LireArticle(numero, p)) continue;
                maxima = {p.MaxHeuresMatin, p.MaxHeuresApresMidi, p.MaxHeuresParJour};
                maxMatins = p.MaxMatinsTravailles;
                maxApresMidis = p.MaxApresMidisTravailles;
                demiJournee = p.TravailEnDemiJournee;
                limitesDJ = true;
                joursLibres = std::int8_t(std::uint8_t(p.JoursLibresGarantis));
                demiJoursLibres = std::int8_t(std::uint8_t(p.DemiJoursLibresGarantis));
                tot[0] = p.JoursEcourtesMatin, tot[1] = p.HeuresEcourteesMatin;
                tard[0] = p.JoursEcourtesApresMidi, tard[1] = p.HeuresEcourteesApresMidi;
            } else if (genre == TypeGenreRessource::Classe) {
                TArticleClasse a{};
                if (classes == nullptr || !classes->LireArticle(numero, a)) continue;
                maxima = {a.MaxHeuresMatin, a.MaxHeuresApresMidi, a.MaxHeuresParJour};
                maxMatins = a.MaxMatinsTravailles;
                maxApresMidis = a.MaxApresMidisTravailles;
                demiJournee = a.TravailEnDemiJournee;
                limitesDJ = options_.DemiJourneesTravailleesClasses;
                tot[0] = a.JoursEcourtesMatin, tot[1] = a.HeuresEcourteesMatin;
                tard[0] = a.JoursEcourtesApresMidi, tard[1] = a.HeuresEcourteesApresMidi;
                VerifierPoids(genre, numero, liste);
            } else {
                if (genre == TypeGenreRessource::PartieDivision) VerifierPoids(genre, numero, liste);
                continue;
            }
            VerifierMaxima(genre, numero, liste, maxima,
                           Tolerance(genre == TypeGenreRessource::Professeur ? 0 : 1),
                           QStringLiteral("maximum d'heures"));
            VerifierMaximaAB(genre, numero, liste, maxima, QStringLiteral("maximum d'heures"));
            if (limitesDJ && (demiJournee || maxMatins != 8 || maxApresMidis != 8))
                VerifierDemiJourneesTravaillees(genre, numero, liste, maxMatins, maxApresMidis, demiJournee);
            if (joursLibres + demiJoursLibres != 0)
                VerifierPlagesLibres(genre, numero, liste, joursLibres, demiJoursLibres);
            const bool avecTot = tot[0] != 0 && tot[1] != 0, avecTard = tard[0] != 0 && tard[1] != 0;
            if (avecTot || avecTard)
                VerifierJoursEcourtes(genre, numero, liste, avecTot ? tot[0] : 0, avecTot ? tot[1] : 0,
                                      avecTard ? tard[0] : 0, avecTard ? tard[1] : 0);
        }
    }

    void VerifierDemiJourneesTravaillees(TypeGenreRessource Genre, std::uint32_t Numero,
                                         const std::vector<TOccupation>& Liste, std::uint32_t MaxMatins,
                                         std::uint32_t MaxApresMidis, bool DemiJournee) {
        for (std::uint64_t m = SemainesDe(Liste); m != 0; m &= m - 1) {
            const int w = std::countr_zero(m);
            const std::array<TJour, 7> jours = Jours(Liste, w);
            std::uint32_t matins = 0, apresMidis = 0;
            for (int d = 0; d < NombreJours(); ++d) {
                matins += jours[d].Matin ? 1 : 0;
                apresMidis += jours[d].ApresMidi ? 1 : 0;
                if (DemiJournee && jours[d].Matin && jours[d].ApresMidi)
                    FauteRessource(Genre, Numero, w,
                                   QStringLiteral("travaille le matin et l'après-midi du jour %1 alors qu'il "
                                                  "travaille par demi-journées")
                                       .arg(d));
            }
            if (matins > MaxMatins)
                FauteRessource(
                    Genre, Numero, w,
                    QStringLiteral("%1 matins travaillés pour %2 au plus").arg(matins).arg(MaxMatins));
            if (apresMidis > MaxApresMidis)
                FauteRessource(Genre, Numero, w,
                               QStringLiteral("%1 après-midi travaillés pour %2 au plus")
                                   .arg(apresMidis)
                                   .arg(MaxApresMidis));
        }
    }

    // Free days are counted first on the days the establishment works least, then the free half-days
    // of the other worked days; days the establishment ignores never count as free days.
    void VerifierPlagesLibres(TypeGenreRessource Genre, std::uint32_t Numero,
                              const std::vector<TOccupation>& Liste, int JoursLibres, int DemiJoursLibres) {
        const int n = NombreJours();
        const auto ignoree = [this](int d) { return (grille_->JourneesIgnorees >> d & 1) != 0; };
        const auto libre = [this](int demi, int d) { return DemiJourLibre(*grille_, demi, d); };
        for (std::uint64_t m = SemainesDe(Liste); m != 0; m &= m - 1) {
            const int w = std::countr_zero(m);
            const std::array<TJour, 7> jours = Jours(Liste, w);
            int J = JoursLibres, H = DemiJoursLibres;
            std::uint32_t pris = 0;
            for (int k = 0; k <= 2 && J > 0; ++k)
                for (int d = 0; d < n && J > 0; ++d) {
                    const int ouvres = (libre(0, d) ? 0 : 1) + (libre(1, d) ? 0 : 1);
                    if (ignoree(d) || ouvres != k || jours[d].Travaille) continue;
                    --J;
                    pris |= 1u << d;
                }
            for (int d = 0; d < n; ++d) {
                if ((pris >> d & 1) != 0) continue;
                if (!libre(0, d) && !jours[d].Matin) --H;
                if (!libre(1, d) && !jours[d].ApresMidi) --H;
            }
            if (J > 0 || H > 0)
                FauteRessource(
                    Genre, Numero, w,
                    QStringLiteral("jours et demi-journées libres garantis non tenus (%1 jours et %2 "
                                   "demi-journées manquent)")
                        .arg(std::max(J, 0))
                        .arg(std::max(H, 0)));
        }
    }

    void VerifierJoursEcourtes(TypeGenreRessource Genre, std::uint32_t Numero,
                               const std::vector<TOccupation>& Liste, std::uint32_t JoursTot,
                               std::uint32_t PlacesTot, std::uint32_t JoursTard, std::uint32_t PlacesTard) {
        const std::uint32_t limiteTard = placesParJour_ - std::min(placesParJour_, PlacesTard);
        for (std::uint64_t m = SemainesDe(Liste); m != 0; m &= m - 1) {
            const int w = std::countr_zero(m);
            const std::array<TJour, 7> jours =
                Jours(Liste, w, PlacesTot, JoursTard != 0 ? limiteTard : ~std::uint32_t(0));
            int tot = 0, tard = 0;
            for (int d = 0; d < NombreJours(); ++d) {
                tot += jours[d].CommenceTot ? 1 : 0;
                tard += jours[d].FinitTard ? 1 : 0;
            }
            if (JoursTot != 0 && tot > int(jours_) - int(JoursTot))
                FauteRessource(Genre, Numero, w,
                               QStringLiteral("%1 jours commencent tôt, %2 doivent commencer tard")
                                   .arg(tot)
                                   .arg(JoursTot));
            if (JoursTard != 0 && tard > int(jours_) - int(JoursTard))
                FauteRessource(
                    Genre, Numero, w,
                    QStringLiteral("%1 jours finissent tard, %2 doivent finir tôt").arg(tard).arg(JoursTard));
        }
    }

    // A course of a class or class part that keeps off the breaks, of two places or more, covers no
    // place on each side of an active break.
    void VerifierRecreations() {
        const TypeInterClasse& ic = grille_->InterClasse;
        std::set<std::pair<std::uint32_t, int>> vus;
        for (const auto& [cle, liste] : occupations_) {
            const auto genre = TypeGenreRessource(cle.first);
            if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::PartieDivision) continue;
            for (const TOccupation& o : liste) {
                if (!o.AvecInterClasse || o.Duree < 2) continue;
                const std::uint32_t s = Debut(o);
                for (int i = 0; i < 2; ++i) {
                    const std::uint32_t p = ic.Place[i];
                    if (ic.Actif[i] == 0 || p == 255 || p == 0) continue;
                    if (s <= p - 1 && s + o.Duree - 1 >= p && vus.insert({o.Cours, i}).second)
                        Faute(o.Cours, QStringLiteral("enjambe la récréation %1 (place %2, durée %3)")
                                           .arg(i + 1)
                                           .arg(o.Place)
                                           .arg(o.Duree));
                }
            }
        }
    }

    // The subject couples of each class, over the courses directly of the class.
    void VerifierCouplesMatieres() {
        TNetContrainteMatiereClasse* couples = TableDeSlot(HandlesContrainteMatiereClasse, slot_);
        if (couples == nullptr) return;
        for (const std::uint32_t n : couples->TousLesNumeros()) {
            const TArticleContrainteMatiereClasse r = couples->Article(n);
            if (r.Classe == 0) continue;
            const auto it = occupations_.find({std::uint8_t(TypeGenreRessource::Classe), r.Classe});
            if (it == occupations_.end()) continue;
            const std::vector<TOccupation>& liste = it->second;
            switch (r.Incompatibilite) {
            case IncompatibiliteMemeDemiJournee:
            case IncompatibiliteMemeJournee:
                for (const TOccupation& x : liste) {
                    if (!x.AMatiere(r.Matiere1)) continue;
                    for (const TOccupation& y : liste) {
                        if (y.Cours == x.Cours || !y.AMatiere(r.Matiere2) || (x.Semaines & y.Semaines) == 0 ||
                            Jour(x) != Jour(y))
                            continue;
                        const bool demiJournee = (PlacesAvantMidi(x) != 0 && PlacesAvantMidi(y) != 0) ||
                                                 (PlacesApresMidi(x) != 0 && PlacesApresMidi(y) != 0);
                        if (r.Incompatibilite == IncompatibiliteMemeJournee || demiJournee)
                            Faute(x.Cours,
                                  QStringLiteral("matières %1 et %2 incompatibles %3 de la classe %4 "
                                                 "(avec le cours %5)")
                                      .arg(r.Matiere1)
                                      .arg(r.Matiere2)
                                      .arg(r.Incompatibilite == IncompatibiliteMemeJournee
                                               ? QStringLiteral("dans la journée")
                                               : QStringLiteral("dans la demi-journée"))
                                      .arg(r.Classe)
                                      .arg(y.Cours));
                    }
                }
                break;
            case IncompatibiliteDeuxJours:
                // The same day, or neighbouring open days: a course of either subject refuses to the
                // other its own day and the open days on each side (the week wraps on a seven-day grid).
                // A neighbouring day counts only when each course refuses the other's day.
                for (const TOccupation& x : liste) {
                    if (!x.AMatiere(r.Matiere1)) continue;
                    for (const TOccupation& y : liste) {
                        if (y.Pere == x.Pere || !y.AMatiere(r.Matiere2) || (x.Semaines & y.Semaines) == 0)
                            continue;
                        const int dx = int(Jour(x)), dy = int(Jour(y));
                        const bool voisins = (JourVoisinOuvert(dx, +1) == dy && JourVoisinOuvert(dy, -1) == dx) ||
                                             (JourVoisinOuvert(dx, -1) == dy && JourVoisinOuvert(dy, +1) == dx);
                        if (dx == dy || voisins)
                            Faute(x.Cours, QStringLiteral("matières %1 et %2 sur deux jours consécutifs de la "
                                                          "classe %3 (avec le cours %4)")
                                               .arg(r.Matiere1)
                                               .arg(r.Matiere2)
                                               .arg(r.Classe)
                                               .arg(y.Cours));
                    }
                }
                break;
            case IncompatibiliteSuccessionInterdite: {
                // A course of Matiere2 starts neither within the hour after a course of Matiere1 ends nor
                // inside it. A course carrying both subjects may not be given the rule: left out.
                const std::uint32_t heure = std::max<std::uint32_t>(grille_->PlacesParSequence, 1);
                const auto deux = [&r](const TOccupation& o) { return o.AMatiere(r.Matiere1) && o.AMatiere(r.Matiere2); };
                for (const TOccupation& x : liste) {
                    if (!x.AMatiere(r.Matiere1) || deux(x)) continue;
                    for (const TOccupation& y : liste) {
                        if (y.Pere == x.Pere || !y.AMatiere(r.Matiere2) || deux(y) ||
                            (x.Semaines & y.Semaines) == 0 || Jour(x) != Jour(y))
                            continue;
                        const std::uint32_t x0 = Debut(x), x1 = x0 + x.Duree, y0 = Debut(y), y1 = y0 + y.Duree;
                        if (x0 < y0 && y0 < x1 + heure && y1 > x1)
                            Faute(y.Cours, QStringLiteral("succession interdite des matières %1 puis %2 de la "
                                                          "classe %3 (après le cours %4)")
                                               .arg(r.Matiere1)
                                               .arg(r.Matiere2)
                                               .arg(r.Classe)
                                               .arg(x.Cours));
                    }
                }
                break;
            }
            case IncompatibiliteMaxHDemiJournee:
            case IncompatibiliteMaxHJournee: {
                const bool demi = r.Incompatibilite == IncompatibiliteMaxHDemiJournee;
                const std::array<std::uint32_t, 3> maxima{demi ? r.MaxHeures : 0, demi ? r.MaxHeures : 0,
                                                          demi ? 0 : r.MaxHeures};
                const QString regle =
                    QStringLiteral("maximum d'heures des matières %1 et %2").arg(r.Matiere1).arg(r.Matiere2);
                const auto duCouple = [&r](const TOccupation& o) {
                    return o.AMatiere(r.Matiere1) || o.AMatiere(r.Matiere2);
                };
                VerifierMaxima(TypeGenreRessource::Classe, r.Classe, liste, maxima, Tolerance(2), regle, duCouple);
                // The course of the couple placed last counts its whole share (a simple course's shares are
                // not cut by subject).
                VerifierMaximaAB(TypeGenreRessource::Classe, r.Classe, liste, maxima, regle, duCouple);
                break;
            }
            default:
                break;
            }
        }
    }

    // The grid day before (Sens -1) or after (+1) day Jour when it is in the grid and open, -1 otherwise;
    // the week wraps.
    int JourVoisinOuvert(int Jour, int Sens) const {
        const int v = (Jour + (Sens < 0 ? 6 : 1)) % 7;
        return std::uint32_t(v) < jours_ && JourOuvre(*grille_, v) ? v : -1;
    }

    // A trip in places from site A to site B; -1 when the trip table has none.
    std::int32_t DureeTrajet(std::uint32_t A, std::uint32_t B) {
        const auto it = trajets_.find({A, B});
        if (it != trajets_.end()) return it->second;
        std::int32_t places = -1;
        TypeDuree duree{};
        if (TNetTrajetSite* t = TableDeSlot(HandlesTrajetSite, slot_);
            t != nullptr && t->DureeTrajetEntreSites(A, B, duree))
            places = std::max(0, TOutilDuree::EnNombreDePlaces(duree));
        trajets_.emplace(std::pair{A, B}, places);
        return places;
    }

    // When sites may change during the day: between two courses of a teacher, class or class part on one
    // day, from a site to another, the gap holds the trip (none possible without a trip record).
    void VerifierTrajets() {
        if (grille_->ParametresSite.GenreActivation == 0) return;
        for (const auto& [cle, liste] : occupations_) {
            const auto genre = TypeGenreRessource(cle.first);
            for (const TOccupation& x : liste)
                for (const TOccupation& y : liste) {
                    if (x.Cours == y.Cours || Jour(x) != Jour(y) || Debut(x) + x.Duree > Debut(y)) continue;
                    for (std::uint64_t m = x.Semaines & y.Semaines; m != 0; m &= m - 1) {
                        const int w = std::countr_zero(m);
                        const std::vector<std::uint32_t> de = x.SitesSemaine(w), a = y.SitesSemaine(w);
                        const std::uint32_t ecart = Debut(y) - (Debut(x) + x.Duree);
                        bool faute = false;
                        for (const std::uint32_t sx : de)
                            for (const std::uint32_t sy : a)
                                if (sx != sy) {
                                    const std::int32_t d = DureeTrajet(sx, sy);
                                    if (d < 0 || ecart < std::uint32_t(d)) faute = true;
                                }
                        if (faute) {
                            FauteRessource(
                                genre, cle.second, w,
                                QStringLiteral("trajet entre sites trop court entre les cours %1 et %2 "
                                               "(%3 places)")
                                    .arg(x.Cours)
                                    .arg(y.Cours)
                                    .arg(ecart));
                            break;
                        }
                    }
                }
        }
    }

    // The days a resource takes half-board on: a teacher's own when it gives one course at a time, a
    // class's, a class part's class's; none for other resources.
    std::uint32_t JoursDemiPensionDe(TypeGenreRessource Genre, std::uint32_t Numero) const {
        if (Genre == TypeGenreRessource::Professeur) {
            TNetProfesseur* profs = TableDeSlot(HandlesProfesseur, slot_);
            TArticleProfesseur p{};
            return profs != nullptr && profs->LireArticle(Numero, p) && p.NombreDOccurences == 1
                       ? p.JoursConcernesDemiPension
                       : 0;
        }
        std::uint32_t classe = 0;
        if (Genre == TypeGenreRessource::Classe)
            classe = Numero;
        else if (Genre == TypeGenreRessource::PartieDivision && parties_ != nullptr &&
                 parties_->PartieDeClasseExiste(Numero))
            classe = parties_->Article(Numero).Classe;
        TNetClasse* classes = TableDeSlot(HandlesClasse, slot_);
        TArticleClasse a{};
        return classe != 0 && classes != nullptr && classes->LireArticle(classe, a) ? a.JoursConcernesDemiPension : 0;
    }

    // A teacher, class or class part that takes half-board on a day keeps one active lunch service free
    // (whether a class finds room at the service it keeps is not judged: that comes from the counts of
    // students per service the engine keeps). A course is refused when it would take the last free
    // service if it starts from the end of the morning on, or if it takes every service alone; one that
    // starts in the morning, or covers the midday wherever it stands, is not: a day whose services a
    // course of those kinds helps to fill may be the engine's own.
    void VerifierDemiPension() {
        const TypeDemiPension& dp = grille_->DemiPension;
        if (dp.Active == 0) return;
        std::uint32_t actifs = 0, plusGrandDebut = 0, plusPetiteFin = placesParJour_;
        for (int k = 0; k < 4; ++k)
            if (dp.Services[k].Actif != 0) {
                actifs |= 1u << k;
                plusGrandDebut = std::max(plusGrandDebut, dp.Services[k].Debut);
                plusPetiteFin = std::min(plusPetiteFin, dp.Services[k].Fin);
            }
        if (actifs == 0) return;
        const std::uint32_t debutApresMidi = std::min(dp.DebutApresMidi, placesParJour_);
        for (const auto& [cle, liste] : occupations_) {
            const auto genre = TypeGenreRessource(cle.first);
            const std::uint32_t joursDemiPension = JoursDemiPensionDe(genre, cle.second);
            if (joursDemiPension == 0) continue;
            for (std::uint64_t m = SemainesDe(liste); m != 0; m &= m - 1) {
                const int w = std::countr_zero(m);
                for (int d = 0; d < NombreJours(); ++d) {
                    if ((joursDemiPension >> d & 1) == 0 || !JourDemiPension(*grille_, d)) continue;
                    std::uint32_t pris = 0;
                    bool libre = false; // a course the engine lets fill the last service
                    for (const TOccupation& o : liste) {
                        if ((o.Semaines >> w & 1) == 0 || int(Jour(o)) != d) continue;
                        const std::uint32_t s = Debut(o), duree = std::max<std::uint32_t>(o.Duree, 1);
                        std::uint32_t services = 0;
                        for (int k = 0; k < 4; ++k) {
                            const TypeServiceDemiPension& sv = dp.Services[k];
                            if (sv.Actif != 0 && sv.Debut < sv.Fin && s < sv.Fin && sv.Debut <= s + duree - 1)
                                services |= 1u << k;
                        }
                        if (services == 0) continue;
                        pris |= services;
                        const bool couvreLeMidi = plusGrandDebut < duree && placesParJour_ < duree + plusPetiteFin;
                        const std::uint32_t premier = dp.FinMatinee < duree ? 0 : dp.FinMatinee - duree + 1;
                        const bool refuse = s >= premier && s < debutApresMidi &&
                                            (s >= dp.FinMatinee || services == actifs);
                        if (!o.Simple || couvreLeMidi || !refuse) libre = true;
                    }
                    if (!libre && pris == actifs)
                        FauteRessource(genre, cle.second, w,
                                       QStringLiteral("aucun service de demi-pension libre le jour %1").arg(d));
                }
            }
        }
    }

    // The code of a set of sites: 0 none, the site when one, -1 when several; two codes differ when both
    // are set and not the same single site.
    static std::int32_t CodeSites(const std::vector<std::uint32_t>& Sites) {
        return Sites.empty() ? 0 : Sites.size() == 1 ? std::int32_t(Sites.front()) : -1;
    }
    static bool CodesDifferents(std::int32_t A, std::int32_t B) {
        return A != 0 && B != 0 && (A == -1 || B == -1 || A != B);
    }

    // Whether a course at site change with Autre may not cover any of its places: the places from the
    // last break at or before Autre's start up to it, and from Autre's end up to the next break.
    bool HorsPausesSites(const TOccupation& Cours, const TOccupation& Autre) const {
        const TypeParametresSite& ps = grille_->ParametresSite;
        const std::uint32_t q = Debut(Autre), e = q + Autre.Duree - 1;
        std::uint32_t debut = 0, fin = placesParJour_ - 1;
        for (int i = 0; i < 3; ++i)
            if (ps.Pauses[i].Actif != 0 && q >= ps.Pauses[i].Place) debut = ps.Pauses[i].Place;
        for (int i = 2; i >= 0; --i)
            if (ps.Pauses[i].Actif != 0 && e < ps.Pauses[i].Place) fin = ps.Pauses[i].Place - 1;
        fin = std::min(fin, placesParJour_ - 1);
        const std::uint32_t t0 = Debut(Cours), t1 = t0 + Cours.Duree - 1;
        return (debut < q && t0 <= q - 1 && t1 >= debut) || (fin > e && t0 <= fin && t1 >= e + 1);
    }

    // When sites may change on breaks only: two courses of a teacher, class or class part on one day at
    // different sites have a break between them. Sessions and parents are left out (their sites are
    // judged on another week than their own); a pair is a fault when each course is refused next to the
    // other.
    void VerifierPausesSites() {
        if (grille_->ParametresSite.GenreActivation != 2) return;
        for (const auto& [cle, liste] : occupations_) {
            const auto genre = TypeGenreRessource(cle.first);
            for (const TOccupation& x : liste)
                for (const TOccupation& y : liste) {
                    if (!x.Simple || !y.Simple || x.Cours == y.Cours || Jour(x) != Jour(y) ||
                        Debut(x) + x.Duree > Debut(y))
                        continue;
                    for (std::uint64_t m = x.Semaines & y.Semaines; m != 0; m &= m - 1) {
                        const int w = std::countr_zero(m);
                        if (!CodesDifferents(CodeSites(x.SitesSemaine(w)), CodeSites(y.SitesSemaine(w)))) continue;
                        if (HorsPausesSites(x, y) && HorsPausesSites(y, x)) {
                            FauteRessource(genre, cle.second, w,
                                           QStringLiteral("changement de site hors des pauses entre les cours "
                                                          "%1 et %2")
                                               .arg(x.Cours)
                                               .arg(y.Cours));
                            break;
                        }
                    }
                }
        }
    }
    // The site changes of a teacher, class or class part in a day, between neighbouring courses at
    // different sites, against the base's maximum. The engine counts the courses of the resources tied
    // to the resource too (a class's parts, a part's class and related parts), and judges a course
    // exactly only among courses that all have a site: one without a site hides a change, which taking it
    // off later reveals. So a resource is judged only when every course of it and of the resources tied
    // to it, placed or not, is a simple course with a site of its own (whatever its rooms), and a day
    // only when its courses are all the resource's own (the course placed last was then judged over them
    // all) and none overlaps another.
    void VerifierChangementsSites() {
        const TypeParametresSite& ps = grille_->ParametresSite;
        if (ps.GenreActivation == 0 || NumeroBaseCourante() != slot_) return;
        for (const auto& [cle, liste] : occupations_) {
            const auto genre = TypeGenreRessource(cle.first);
            TGenreRessourceEtNumeroDynArray liees;
            ListerRessourcesLiees(genre, cle.second, true, true, false, false, liees);
            std::vector<const TOccupation*> autres; // the courses of the resources tied to it
            bool jugeable = sansSite_.count(cle) == 0;
            for (const TGenreRessourceEtNumero& l : liees) {
                if (TypeGenreRessource(l.Genre) == TypeGenreRessource::Groupe ||
                    std::pair{l.Genre, std::uint32_t(l.Numero)} == cle)
                    continue;
                if (sansSite_.count({l.Genre, l.Numero}) != 0) jugeable = false;
                if (const auto it = occupations_.find({l.Genre, l.Numero}); it != occupations_.end())
                    for (const TOccupation& o : it->second)
                        autres.push_back(&o);
            }
            if (!jugeable) continue;
            const std::uint32_t maximum = genre == TypeGenreRessource::Professeur ? ps.MaxChangementsSiteProfesseurs
                                                                                 : ps.MaxChangementsSiteClasses;
            for (std::uint64_t m = SemainesDe(liste); m != 0; m &= m - 1) {
                const int w = std::countr_zero(m);
                for (int d = 0; d < NombreJours(); ++d) {
                    const auto ceJour = [&](const TOccupation& o) { return (o.Semaines >> w & 1) != 0 && int(Jour(o)) == d; };
                    std::map<std::uint32_t, const TOccupation*> jour;
                    for (const TOccupation& o : liste)
                        if (ceJour(o)) jour.emplace(o.Cours, &o);
                    const bool seule = std::none_of(autres.begin(), autres.end(), [&](const TOccupation* o) {
                        return ceJour(*o) && jour.count(o->Cours) == 0;
                    });
                    if (jour.size() < 2 || !seule) continue;
                    // In place order.
                    std::vector<const TOccupation*> ordre;
                    for (const auto& [c, o] : jour)
                        ordre.push_back(o);
                    std::sort(ordre.begin(), ordre.end(),
                              [](const TOccupation* a, const TOccupation* b) { return a->Place < b->Place; });
                    std::uint32_t changements = 0;
                    bool ensemble = false;
                    for (std::size_t i = 1; i < ordre.size(); ++i) {
                        if (ordre[i - 1]->Place + ordre[i - 1]->Duree > ordre[i]->Place) ensemble = true;
                        if (CodesDifferents(CodeSites(ordre[i - 1]->SitesSemaine(w)),
                                            CodeSites(ordre[i]->SitesSemaine(w))))
                            ++changements;
                    }
                    if (!ensemble && changements > maximum)
                        FauteRessource(genre, cle.second, w,
                                       QStringLiteral("%1 changements de site le jour %2 pour %3 au plus")
                                           .arg(changements)
                                           .arg(d)
                                           .arg(maximum));
                }
            }
        }
    }

    struct TPrise {
        std::uint32_t Partition = 0;
        std::uint64_t Semaines = 0;
        std::uint32_t Cours = 0;
    };
    int slot_;
    TOptionsVerificationEmploiDuTemps options_;
    const TypeInfosBase* grille_ = nullptr;
    std::uint32_t matiereVide_ = 0;
    // Per resource (kind, number): the courses directly related to it.
    std::map<std::pair<std::uint8_t, std::uint32_t>, std::vector<TOccupation>> occupations_;
    TVerificationEmploiDuTemps r_;
    TNetPartieDeClasse* parties_ = nullptr;
    TNetRelationGroupeComposante* composantes_ = nullptr;
    TNetDisponibilite* dispos_ = nullptr;
    TNetSalle* salles_ = nullptr;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::int32_t> trajets_;
    // The resources a course without a site of its own, or a parent or session, is related to.
    std::set<std::pair<std::uint8_t, std::uint32_t>> sansSite_;
    std::uint32_t placesParJour_ = 0, jours_ = 0;
    std::map<std::tuple<std::uint8_t, std::uint32_t, std::uint32_t>, std::vector<TPrise>> prises_;
};

} // namespace

TVerificationEmploiDuTemps VerifierEmploiDuTemps(int Slot, const TOptionsVerificationEmploiDuTemps& Options) {
    return TVerificateur(Slot, Options).Executer();
}
