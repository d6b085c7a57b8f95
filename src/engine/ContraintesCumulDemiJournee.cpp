#include "engine/ContraintesCumulDemiJournee.h"
#include "engine/WinValeursPlacesAssouplies.h"

#include "model/cours/MasqueCours.h"
#include "model/semaines/SemainesPlaces.h"
#include "model/semaines/ValeursPlaces.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int ValeurMatin = 0, ValeurApresMidi = 1, ValeurDemiJournee = 2, ValeurJournee = 3;

void DoublerPortions(TypePortions& P) {
    P.Matin *= 2;
    P.ApresMidi *= 2;
    P.Midi *= 2;
    P.Journee *= 2;
}

// The cut of the course under test around the midday window of one start, read as its shares: the
// places of its span as the counts, the places it really takes as the shares.
TypePortions PortionsDeDecoupage(const TypeDecoupageMidi& K) {
    const auto i32 = [](std::uint32_t v) { return std::int32_t(v); };
    TypePortions r;
    r.NombreMatin = i32(K.Matin);
    r.Matin = i32(K.MatinOccupe);
    r.MatinApresMidi = i32(K.MidiMatin);
    r.Midi = i32(K.DansFenetre);
    r.ApresMidiAvant = i32(K.MidiApresMidi);
    r.NombreApresMidi = i32(K.ApresMidi);
    r.ApresMidi = i32(K.ApresMidiOccupe);
    r.NombreJournee = i32(K.Longueur);
    r.Journee = i32(K.Occupe);
    return r;
}

// The per-start cut of the course under test around its midday window on that day and week, as the
// half-board constraint leaves it in the context; null when it left none.
const TypeInfoDJ* FormesDebuts(TContexteContraintesCours& C, std::uint32_t Jour, int Semaine) {
    if (Jour > 6 || Semaine < 1 || Semaine > 52) return nullptr;
    const TypeInfoDJ& dj = C.InfoDJ(int(Jour), Semaine);
    return dj.DecoupagesMidi.empty() || dj.FenetresMidi.empty() ? nullptr : &dj;
}

void DoublerToutesPortions(TypePortions& P) {
    for (std::int32_t* v : {&P.NombreMatin, &P.Matin, &P.MatinApresMidi, &P.Midi, &P.ApresMidiAvant,
                            &P.NombreApresMidi, &P.ApresMidi, &P.NombreJournee, &P.Journee})
        *v *= 2;
}

} // namespace

std::array<std::uint8_t, 53> AppariementSemaines(const TypeInfosBase& Infos) {
    std::array<std::uint8_t, 53> paires{};
    std::uint64_t a = MotDomaine(Infos.DomainesFrequences[1]) & MotMasqueDomaine;
    std::uint64_t b = MotDomaine(Infos.DomainesFrequences[2]) & MotMasqueDomaine & ~a;
    while (a != 0 && b != 0) {
        const int e = std::countr_zero(a), f = std::countr_zero(b);
        paires[std::size_t(e)] = std::uint8_t(f);
        paires[std::size_t(f)] = std::uint8_t(e);
        a &= a - 1;
        b &= b - 1;
    }
    return paires;
}

TContrainteCumulDemiJournee::TContrainteCumulDemiJournee(TypeDiagnostics Diagnostics, TypeDiagnostic Genre,
                                                         TContrainte* Parent, bool SemainesAB_,
                                                         std::uint32_t Matiere1_, std::uint32_t Matiere2_)
    : TContrainteIndirecteCours(Diagnostics, Genre, Parent), Matiere1(Matiere1_), Matiere2(Matiere2_),
      SemainesAB(SemainesAB_) {
    DimensionnerIntermediaires(4);
}

TContrainteCumulDemiJournee::~TContrainteCumulDemiJournee() {
    for (auto& c : cumuls_)
        RendreCumul(c);
}

void TContrainteCumulDemiJournee::Initialiser(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    TContrainteIndirecteCours::Initialiser(Valeurs, Domaine);
    const TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    for (auto& cumul : cumuls_) {
        RendreCumul(cumul);
        cumul = ObtenirCumul(c->Dimensions());
    }
    causes_.assign(std::size_t(3) * 7 * 52 * 2, 0);
    AvecMatin = AvecApresMidi = AvecJournee = false;
}

void TContrainteCumulDemiJournee::Terminer(TValeursPlaces& Valeurs, const TDomaine& Domaine) {
    for (auto& c : cumuls_)
        RendreCumul(c);
    TContrainteIndirecteCours::Terminer(Valeurs, Domaine);
}

void TContrainteCumulDemiJournee::ConvertirPortionsCours(int, const TypePortions& Portions,
                                                         TypePortions& Resultat) {
    Resultat = Portions;
}

void TContrainteCumulDemiJournee::ConvertirPortionsAutre(int, std::uint32_t, TypePortions& Resultat,
                                                         TValeursPlaces&, const TypePortions& Portions) {
    Resultat = Portions;
}

TypePortions TContrainteCumulDemiJournee::PortionsDe(std::uint32_t q, std::uint32_t n, std::uint32_t q0,
                                                     std::uint32_t q1, std::uint32_t M, std::uint32_t A,
                                                     bool avecMatin, bool avecApresMidi, bool cours) {
    TypePortions r;
    const auto i32 = [](std::uint32_t v) { return std::int32_t(v); };
    if (avecMatin && q < q0) r.Matin = i32(std::min(q0 - q, n));
    if (avecApresMidi && q1 < q + n) r.ApresMidi = i32(std::min(q + n - q1, n));
    if ((avecMatin || avecApresMidi) && q >= q0 && q1 >= q + n) r.Midi = i32(n);
    r.Journee = i32(n);
    if (avecApresMidi && q0 < q1 && q < q0 && M < q + n) r.MatinApresMidi = i32(std::min(q + n - M, n));
    if (avecMatin && q0 < q1 && q1 < q + n && q < A) r.ApresMidiAvant = i32(std::min(A - q, n));
    if (cours) {
        r.NombreMatin = r.Matin;
        r.NombreApresMidi = r.ApresMidi;
        r.NombreJournee = r.Journee;
    }
    return r;
}

void TContrainteCumulDemiJournee::BornesJour(std::uint32_t Jour, int Semaine, std::uint32_t& Q0,
                                             std::uint32_t& Q1) const {
    const TypeInfosBase& infos = InfosGrille();
    Q0 = infos.DemiPension.FinMatinee;
    Q1 = infos.DemiPension.DebutApresMidi;
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr || Jour > 6 || Semaine < 1 || Semaine > 52) return;
    const TypeInfoDJ& dj = c->InfoDJ(int(Jour), Semaine);
    if (dj.FinMatinee != 0 || dj.DebutApresMidi != 0) {
        Q0 = dj.FinMatinee;
        Q1 = dj.DebutApresMidi;
    }
}

void TContrainteCumulDemiJournee::InitialiserMaxima(std::int32_t MaxMatin, std::int32_t MaxApresMidi,
                                                    std::int32_t MaxJournee, const TDomaine& Domaine,
                                                    bool Tolerance) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr) return;
    AvecMatin = MaxMatin != 0;
    AvecApresMidi = MaxApresMidi != 0;
    AvecJournee = MaxJournee != 0;
    const TypeInfosBase& infos = InfosGrille();
    if (SemainesAB) {
        MaxMatin *= 2;
        MaxApresMidi *= 2;
        MaxJournee *= 2;
    } else if (Tolerance) {
        const auto demiHeure = std::int32_t(infos.PlacesParSequence / 2);
        if (AvecMatin) MaxMatin += demiHeure;
        if (AvecApresMidi) MaxApresMidi += demiHeure;
        if (AvecJournee) MaxJournee += demiHeure;
    }
    const bool avecDemiJournee = AvecMatin && AvecApresMidi;
    const std::array<bool, 4> enUsage{AvecMatin, AvecApresMidi, avecDemiJournee, AvecJournee};
    for (int i = 0; i < 4; ++i)
        if (enUsage[std::size_t(i)]) Intermediaire(i)->Remplir(1, Domaine);

    const std::uint32_t P = c->Dimensions().PlacesParJour;
    const std::uint32_t n = std::max<std::uint32_t>(c->Duree, 1);
    const bool chaqueSemaine = c->Periode == std::uint8_t(TypePeriodeCours::SemaineAB);
    const std::uint64_t domaine = MotDomaine(Domaine) & MotMasqueDomaine;
    // A parent's mask tells which weeks it has places in, and how many it really takes.
    std::unique_ptr<TMasqueCours> masque;
    if (c->Parente == std::uint8_t(TypeParenteCours::CoursPere)) {
        const auto genre = TypeGenreRessource(c->GenreRessource);
        masque = std::make_unique<TMasqueCours>(c->Cours, c->Ressource, 0, genre, genre, false, Domaine);
    }
    for (std::uint64_t m = domaine; m != 0; m &= m - 1) {
        const int w = std::countr_zero(m);
        std::int32_t positions = std::int32_t(n), occupees = std::int32_t(n);
        if (masque) {
            const std::int32_t premiere = masque->PremierePlace.Valeur(w);
            const std::int32_t derniere = masque->DernierePlace.Valeur(w);
            if (premiere >= std::int32_t(masque->NombrePlaces) || derniere < premiere) continue;
            positions = derniere - premiere + 1;
            occupees = 0;
            for (std::int32_t p = premiere; p <= derniere; ++p)
                if (TDomaine::Contient(w, masque->Places[std::size_t(p)].Domaine)) ++occupees;
        }
        for (std::uint32_t d = 0; d < c->Dimensions().JoursParSemaine && P >= n; ++d) {
            if (!c->EstJourEvalue(d)) continue;
            TypePortions S, R;
            if (AvecMatin || AvecApresMidi) {
                std::uint32_t q0 = 0, q1 = 0;
                BornesJour(d, w, q0, q1);
                // The half-board constraint leaves the cut of each start around its own midday window.
                const TypeInfoDJ* formes = FormesDebuts(*c, d, w);
                for (std::uint32_t j = 0; j + n <= P; ++j) {
                    if (formes != nullptr && j < formes->DecoupagesMidi.size())
                        S = PortionsDeDecoupage(formes->DecoupagesMidi[j]);
                    else
                        S = PortionsDe(j, n, q0, q1, infos.DemiPension.FinMatinee,
                                       infos.DemiPension.DebutApresMidi, AvecMatin, AvecApresMidi, true);
                    ConvertirPortionsCours(w, S, R);
                    if (SemainesAB && chaqueSemaine) DoublerPortions(R);
                    const std::uint32_t p = d * P + j;
                    if (AvecMatin) Intermediaire(ValeurMatin)->AffecterValeur(w, p, MaxMatin - R.Matin + 1);
                    if (AvecApresMidi)
                        Intermediaire(ValeurApresMidi)->AffecterValeur(w, p, MaxApresMidi - R.ApresMidi + 1);
                    if (avecDemiJournee)
                        Intermediaire(ValeurDemiJournee)
                            ->AffecterValeur(
                                w, p, (MaxMatin - R.Matin) + (MaxApresMidi - R.ApresMidi) - R.Midi + 1);
                    if (AvecJournee)
                        Intermediaire(ValeurJournee)->AffecterValeur(w, p, MaxJournee - R.Journee + 1);
                }
            } else if (AvecJournee) {
                S.NombreMatin = S.Matin = positions / 2;
                S.NombreApresMidi = S.ApresMidi = positions - positions / 2;
                S.NombreJournee = S.Journee = occupees;
                ConvertirPortionsCours(w, S, R);
                if (SemainesAB && chaqueSemaine) R.Journee *= 2;
                for (std::uint32_t j = 0; j < P; ++j)
                    Intermediaire(ValeurJournee)->AffecterValeur(w, d * P + j, MaxJournee - R.Journee + 1);
            }
        }
    }
    if (!SemainesAB) return;
    // A pair of weeks shares one allowance: the sum of both.
    const std::array<std::uint8_t, 53> paires = AppariementSemaines(infos);
    std::uint64_t reste = domaine;
    for (int e = 1; e <= 52; ++e) {
        if ((reste >> e & 1) == 0) continue;
        const int f = paires[std::size_t(e)];
        if (f == 0 || (reste >> f & 1) == 0) continue;
        reste &= ~(std::uint64_t(1) << f);
        for (int i = 0; i < 4; ++i) {
            if (!enUsage[std::size_t(i)]) continue;
            TValeursIntermediaires* v = Intermediaire(i);
            for (std::uint32_t p = 0; p < v->NombreDePlaces(); ++p) {
                const std::int32_t somme = v->Valeur(e, p) + v->Valeur(f, p) - 1;
                v->AffecterValeur(e, p, somme);
                v->AffecterValeur(f, p, somme);
            }
        }
    }
}

void TContrainteCumulDemiJournee::NoterCause(int Partie, std::uint32_t Jour, int Semaine,
                                             std::uint32_t Cours) {
    if (Jour > 6 || Semaine < 1 || Semaine > 52 || Cours == 0) return;
    std::uint32_t* c = &causes_[((std::size_t(Partie) * 7 + Jour) * 52 + std::size_t(Semaine - 1)) * 2];
    if (c[0] == 0)
        c[0] = Cours;
    else if (c[1] == 0 && c[0] != Cours)
        c[1] = Cours;
}

void TContrainteCumulDemiJournee::Causes(int Partie, std::uint32_t Jour, int Semaine, std::uint32_t& Cause1,
                                         std::uint32_t& Cause2) const {
    // The couple's subjects first, then the courses that fed the accumulator.
    std::array<std::uint32_t, 4> liste{Matiere2, Matiere1, 0, 0};
    if (Jour <= 6 && Semaine >= 1 && Semaine <= 52) {
        const std::uint32_t* c =
            &causes_[((std::size_t(Partie) * 7 + Jour) * 52 + std::size_t(Semaine - 1)) * 2];
        liste[2] = c[0];
        liste[3] = c[1];
    }
    Cause1 = Cause2 = 0;
    for (const std::uint32_t x : liste) {
        if (x == 0) continue;
        if (Cause1 == 0)
            Cause1 = x;
        else if (Cause2 == 0 && x != Cause1)
            Cause2 = x;
    }
}

void TContrainteCumulDemiJournee::CumulerCours(const TDomaine& Domaine, TValeursPlaces& Valeurs,
                                               const TTableauDomaine* Semaines) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr || !cumuls_[0]) return;
    const TArticleCours& o = c->ArticleAutreCours;
    const std::uint32_t P = c->Dimensions().PlacesParJour;
    const std::uint32_t a = c->PlaceDeCours(o);
    if (P == 0 || a >= c->Dimensions().PlacesParSemaine) return;
    const std::uint32_t d = a / P;
    if (!c->EstJourEvalue(d)) return;
    AjouterOccupationAutreCours();
    const TypeInfosBase& infos = InfosGrille();
    const std::uint32_t q = a % P;
    const std::uint32_t n = std::max<std::uint32_t>(o.Duree, 1);
    const bool chaqueSemaine = o.Periode == TypePeriodeCours::SemaineAB;
    const std::uint64_t domaine = MotDomaine(Domaine) & MotMasqueDomaine;
    const std::array<std::uint8_t, 53> paires =
        SemainesAB ? AppariementSemaines(infos) : std::array<std::uint8_t, 53>{};
    for (std::uint64_t m = domaine; m != 0; m &= m - 1) {
        const int e = std::countr_zero(m);
        std::uint32_t q0 = 0, q1 = 0;
        BornesJour(d, e, q0, q1);
        const TypePortions S = PortionsDe(q, n, q0, q1, infos.DemiPension.FinMatinee,
                                          infos.DemiPension.DebutApresMidi, AvecMatin, AvecApresMidi, false);
        TypePortions R;
        ConvertirPortionsAutre(e, d, R, Valeurs, S);
        const int f = paires[std::size_t(e)];
        const bool paire = SemainesAB && f != 0 && (domaine >> f & 1) != 0;
        if (paire && chaqueSemaine) DoublerToutesPortions(R);
        const auto ajouter = [&](int semaine) {
            CumulMatin()->AjouterSurJour(semaine, d, Semaines, R.Matin);
            CumulApresMidi()->AjouterSurJour(semaine, d, Semaines, R.ApresMidi);
            CumulMidi()->AjouterSurJour(semaine, d, Semaines, R.Midi);
            CumulMatinApresMidi()->AjouterSurJour(semaine, d, Semaines, R.MatinApresMidi);
            CumulApresMidiAvant()->AjouterSurJour(semaine, d, Semaines, R.ApresMidiAvant);
            if (AvecJournee) CumulJournee()->AjouterSurJour(semaine, d, Semaines, R.Journee);
            if (R.Matin != 0) NoterCause(0, d, semaine, c->AutreCours);
            if (R.ApresMidi != 0) NoterCause(1, d, semaine, c->AutreCours);
            if (R.Journee != 0) NoterCause(2, d, semaine, c->AutreCours);
        };
        ajouter(e);
        if (paire) ajouter(f);
    }
}

void TContrainteCumulDemiJournee::RefuserPlace(TJeuDeContraintesCours& Jeu,
                                               TValeursIntermediairesAssouplies* Assouplies,
                                               TValeursPlaces& Valeurs, int Semaine, std::uint32_t Place,
                                               std::int32_t Cumul, TypeDiagnostic Genre, bool ParRessource,
                                               int Partie, std::uint32_t Jour) {
    std::uint32_t cause1 = 0, cause2 = 0;
    Causes(Partie, Jour, Semaine, cause1, cause2);
    const TDomaine semaine = DomaineDeMot(std::uint64_t(1) << Semaine);
    if (Assouplies == nullptr) {
        Jeu.Refuser(Valeurs, semaine, Place, Genre, ParRessource, cause1, cause2);
        return;
    }
    // Relaxed values: the allowance left after the other courses' shares tells the relaxation how far
    // the limit is passed, and the refusal goes through them.
    Assouplies->AjouterValeurSemaine(Semaine, Place, -Cumul);
    TGardeValeursAssouplies garde(&Violable(), Assouplies);
    Jeu.Refuser(Valeurs, semaine, Place, Genre, ParRessource, cause1, cause2);
}

void TContrainteCumulDemiJournee::Comparer(TValeursPlaces& Valeurs, int Semaine, std::uint32_t Premiere,
                                           std::uint32_t Derniere, int Valeur, const TCumulParPlace& Cumul,
                                           TypeDiagnostic Genre, bool ParRessource, int Partie,
                                           std::uint32_t Jour) {
    TJeuDeContraintesCours* jeu = JeuCours();
    TValeursIntermediaires* v = Intermediaire(Valeur);
    if (jeu == nullptr || v == nullptr) return;
    auto* assouplies = dynamic_cast<TValeursIntermediairesAssouplies*>(v);
    for (std::uint32_t p = Premiere; p <= Derniere && p < v->NombreDePlaces(); ++p) {
        const std::int32_t cumul = Cumul.Valeur(Semaine, p);
        if (cumul < v->Valeur(Semaine, p)) continue;
        RefuserPlace(*jeu, assouplies, Valeurs, Semaine, p, cumul, Genre, ParRessource, Partie, Jour);
    }
}

void TContrainteCumulDemiJournee::RefuserSelonFormes(TValeursPlaces& Valeurs, std::uint32_t Jour, int Semaine,
                                                     const TypeInfoDJ& Formes, std::uint32_t Q0,
                                                     std::uint32_t Q1, TypeDiagnostic GenreMatin,
                                                     TypeDiagnostic GenreApresMidi,
                                                     TypeDiagnostic GenreDemiJournee, bool ParRessource) {
    const TContexteContraintesCours* c = ContexteCours();
    const std::uint32_t P = c->Dimensions().PlacesParJour;
    const std::uint32_t n = std::max<std::uint32_t>(c->Duree, 1);
    const std::uint32_t s = Jour * P;
    // Without diagnostics the starts on another course are left to non-simultaneity.
    const bool sauterOccupes =
        (c->Modes & ModeContexteAvecDiagnostics) == 0 || (c->Modes & ModeContexteMode4) != 0;
    const TTableauDomaine* occupes =
        sauterOccupes && Jour < DomainesParJour.size() ? &DomainesParJour[Jour] : nullptr;
    TJeuDeContraintesCours* jeu = JeuCours();
    if (jeu == nullptr) return;
    const std::size_t nombre =
        std::min({Formes.DecoupagesMidi.size(), Formes.FenetresMidi.size(), std::size_t(P - n + 1)});
    const bool avecDemiJournee = AvecMatin && AvecApresMidi;
    // The morning, afternoon and half-day allowances, and the same as relaxed values when they are.
    const std::array<TValeursIntermediaires*, 3> valeurs{
        Intermediaire(ValeurMatin), Intermediaire(ValeurApresMidi), Intermediaire(ValeurDemiJournee)};
    std::array<TValeursIntermediairesAssouplies*, 3> assouplies{};
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        if (valeurs[i] == nullptr) return;
        assouplies[i] = dynamic_cast<TValeursIntermediairesAssouplies*>(valeurs[i]);
    }
    for (std::uint32_t j = 0; j < nombre; ++j) {
        if (occupes != nullptr && j < std::uint32_t(occupes->Nombre()) &&
            occupes->ContientSemaine(int(j), Semaine))
            continue;
        const TypeDecoupageMidi& k = Formes.DecoupagesMidi[j];
        // The start's own midday window: its morning ends at A, its afternoon starts at E.
        const std::uint32_t A = Formes.FenetresMidi[j].Debut, E = Formes.FenetresMidi[j].Fin;
        const bool inversee = E < A && Q0 < Q1;
        const std::uint32_t p = s + j;
        const auto cumul = [&](const TCumulParPlace* t) { return t->Valeur(Semaine, p); };
        // Refused where the total reaches the allowance left, described first for the violations.
        const auto comparer = [&](int valeur, std::int32_t total, TypeDiagnostic genre, int partie,
                                  std::uint32_t premiere, std::uint32_t derniere, std::uint8_t portee) {
            if (total < valeurs[std::size_t(valeur)]->Valeur(Semaine, p)) return;
            DecrireViolation(premiere, derniere, std::int32_t(E), std::int32_t(A), portee);
            RefuserPlace(*jeu, assouplies[std::size_t(valeur)], Valeurs, Semaine, p, total, genre,
                         ParRessource, partie, Jour);
        };
        if (AvecMatin && k.MatinOccupe != 0) {
            const std::int32_t total = cumul(CumulMatin()) + (Q0 < A ? cumul(CumulMidi()) : 0) +
                                       (inversee ? cumul(CumulApresMidiAvant()) : 0);
            comparer(ValeurMatin, total, GenreMatin, 0, s, s + A - 1, 1);
        }
        if (AvecApresMidi && k.ApresMidiOccupe != 0) {
            const std::int32_t total = cumul(CumulApresMidi()) + (E < Q1 ? cumul(CumulMidi()) : 0) +
                                       (inversee ? cumul(CumulMatinApresMidi()) : 0);
            comparer(ValeurApresMidi, total, GenreApresMidi, 1, s + E, s + P - 1, 2);
        }
        // A course inside its midday window belongs to either half-day: both count, and so do the
        // others' midday places.
        if (avecDemiJournee && k.DansFenetre != 0 && A < E) {
            const std::int32_t midi = 2 * cumul(CumulMidi());
            const std::int32_t total =
                cumul(CumulMatin()) + cumul(CumulApresMidi()) + (midi > 1 ? midi - 1 : midi);
            comparer(ValeurDemiJournee, total, GenreDemiJournee, 2, s, s + P - 1, 3);
        }
    }
}

void TContrainteCumulDemiJournee::RefuserPlaces(TValeursPlaces& Valeurs, const TDomaine& Domaine,
                                                TypeDiagnostic GenreJournee, TypeDiagnostic GenreMatin,
                                                TypeDiagnostic GenreApresMidi,
                                                TypeDiagnostic GenreDemiJournee, bool ParRessource) {
    TContexteContraintesCours* c = ContexteCours();
    if (c == nullptr || !cumuls_[0]) return;
    const std::uint32_t P = c->Dimensions().PlacesParJour;
    const std::uint32_t n = std::max<std::uint32_t>(c->Duree, 1);
    if (P < n) return;
    const std::uint64_t domaine = MotDomaine(Domaine) & MotMasqueDomaine;
    for (std::uint32_t d = 0; d < c->Dimensions().JoursParSemaine; ++d) {
        if (!c->EstJourEvalue(d)) continue;
        const std::uint32_t s = d * P;
        // Only the starts from which the course fits in the day are compared.
        const std::uint32_t dernierDebut = s + P - n;
        for (std::uint64_t m = domaine; m != 0; m &= m - 1) {
            const int w = std::countr_zero(m);
            std::uint32_t q0 = 0, q1 = 0;
            BornesJour(d, w, q0, q1);
            const TypeInfoDJ* formes = AvecMatin || AvecApresMidi ? FormesDebuts(*c, d, w) : nullptr;
            if (formes != nullptr) {
                RefuserSelonFormes(Valeurs, d, w, *formes, q0, q1, GenreMatin, GenreApresMidi,
                                   GenreDemiJournee, ParRessource);
            } else {
                // Without a shape per start the morning starts answer to the morning's rule and the
                // afternoon starts to the afternoon's.
                if (AvecMatin && q0 != 0) {
                    DecrireViolation(s, s + q0 - 1, std::int32_t(q1), std::int32_t(q0), 1);
                    Comparer(Valeurs, w, s, std::min(s + q0 - 1, dernierDebut), ValeurMatin, *CumulMatin(),
                             GenreMatin, ParRessource, 0, d);
                }
                if (AvecApresMidi && q1 < P) {
                    DecrireViolation(s + q1, s + P - 1, std::int32_t(q1), std::int32_t(q0), 2);
                    Comparer(Valeurs, w, s + q1, dernierDebut, ValeurApresMidi, *CumulApresMidi(),
                             GenreApresMidi, ParRessource, 1, d);
                }
            }
            if (AvecJournee) {
                DecrireViolation(s, s + P - 1, -1, -1, 4);
                Comparer(Valeurs, w, s, dernierDebut, ValeurJournee, *CumulJournee(), GenreJournee,
                         ParRessource, 2, d);
            }
        }
    }
}
