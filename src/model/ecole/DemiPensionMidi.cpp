#include "model/ecole/DemiPensionMidi.h"
#include "model/ecole/ParametresDemiPensionZEF.h"
#include "model/ecole/ParametresInterClasseZEF.h"

#include <algorithm>
#include <cmath>

namespace {

// Hours of a label text, -1 when it shows none.
int HeuresDuLibelle(const TypeLibelleHoraire& L) {
    const QString t = L.Texte.VersChaine();
    if (t.isEmpty()) return -1;
    const int p = t.indexOf(SeparateurHeure);
    bool ok = false;
    const int h = (p >= 0 ? t.left(p) : t).trimmed().toInt(&ok);
    return ok ? h : -1;
}

} // namespace

int PlaceDeDebutMidi(const TypeInfosBase& I, bool SurSequence, double Heure) {
    const double f = Heure - std::floor(Heure);
    const int heure = static_cast<int>(std::floor(f * 24 + 1e-9));
    const std::uint32_t s = std::max<std::uint32_t>(1, I.PlacesParSequence);
    const auto& debuts = I.LibellesHoraires[0];
    std::int64_t place = I.PlacesParJour; // none found: after the last sequence
    for (std::uint32_t p = 0; p < I.PlacesParJour && p < debuts.size(); ++p) {
        if (SurSequence && p % s != 0) continue;
        const int h = HeuresDuLibelle(debuts[p]);
        if (h < 0) continue;
        if (h >= heure) {
            place = p;
            break;
        }
    }
    const std::int64_t debutDerniere =
        (static_cast<std::int64_t>(I.SequencesParJour) - 1) * static_cast<std::int64_t>(I.PlacesParSequence);
    if (debutDerniere < place)
        return static_cast<int>((std::int64_t(I.SequencesParJour) * I.PlacesParSequence) / 2 - 1);
    return static_cast<int>(place);
}

void ReinitialiserServicesDemiPension(TypeInfosBase& I) {
    if (!GrilleHoraireExiste(I)) return;
    TypeDemiPension& d = I.DemiPension;
    d.Active = 0;
    d.RepartitionServices = 0;
    for (auto& s : d.Services) {
        s.Debut = d.FinMatinee;
        s.Fin = d.FinMatinee + 1;
        s.MaxClasses = 0;
        s.Actif = 0;
        std::fill(std::begin(s.OccupationService), std::end(s.OccupationService), 0);
    }
}

void CalculerFenetreMidi(TypeInfosBase& I) {
    if (!GrilleHoraireExiste(I)) return;
    if (I.JourneeContinue) {
        I.DemiPension.FinMatinee = I.PlacesParJour;
        I.DemiPension.DebutApresMidi = I.PlacesParJour;
    } else {
        const int p = PlaceDeDebutMidi(I, false, 0.5);
        I.DemiPension.FinMatinee = static_cast<std::uint32_t>(std::max(0, p));
        I.DemiPension.DebutApresMidi = I.DemiPension.FinMatinee + I.PlacesParSequence;
    }
    ReinitialiserServicesDemiPension(I);
}

void AjusterServicesDemiPension(TypeInfosBase& I) {
    if (I.DemiPension.Active) return;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t fm = I.DemiPension.FinMatinee;
        const std::uint32_t am = I.DemiPension.DebutApresMidi;
        const TypeServiceDemiPension& s = I.DemiPension.Services[i];
        if (s.Fin == s.Debut) {
            AffecterDebutServiceDemiPension(I.DemiPension, i, fm);
            AffecterFinServiceDemiPension(I.DemiPension, i, fm + 1);
        }
        if (s.Debut < fm) AffecterDebutServiceDemiPension(I.DemiPension, i, fm);
        if (s.Fin <= fm) AffecterFinServiceDemiPension(I.DemiPension, i, fm + (fm != am ? 1 : 0));
        if (s.Debut >= am) AffecterDebutServiceDemiPension(I.DemiPension, i, am - (am != fm ? 1 : 0));
        if (s.Fin > am) AffecterFinServiceDemiPension(I.DemiPension, i, am);
    }
}

void VerifierInterClasse(TypeInfosBase& I, int Numero) {
    if (Numero == 1 && !(I.DemiPension.FinMatinee > 2)) AffecterActif(I.InterClasse, 1, false);
    if (Numero == 2 && !(std::int64_t(I.DemiPension.DebutApresMidi) < std::int64_t(I.PlacesParJour) - 2))
        AffecterActif(I.InterClasse, 2, false);
    PlacerInterClasse(I, Numero);
}

void PlacerInterClasse(TypeInfosBase& I, int Numero) {
    if (Numero < 1 || Numero > 2) return;
    const std::uint32_t fm = I.DemiPension.FinMatinee;
    const std::uint32_t am = I.DemiPension.DebutApresMidi;
    const std::uint32_t ppj = I.PlacesParJour;
    const auto defaut1 = static_cast<std::uint8_t>(fm / 2);
    const auto defaut2 = static_cast<std::uint8_t>((ppj >= am ? (ppj - am) / 2 : 0) + am);
    const std::uint32_t p1 = I.InterClasse.Place[0];
    const std::uint32_t p2 = I.InterClasse.Place[1];
    const std::uint32_t p = I.InterClasse.Place[Numero - 1];
    if (ppj < p || (Numero == 1 && p1 >= fm) || (Numero == 2 && am >= p2)) {
        AffecterPlace(I.InterClasse, Numero, Numero == 1 ? defaut1 : defaut2);
    } else if (Numero == 1 && I.InterClasse.Actif[1]) {
        if (p1 >= p2) {
            if (p2 != 0) {
                AffecterPlace(I.InterClasse, 1, static_cast<std::uint8_t>(p2 - 1));
            } else {
                AffecterPlace(I.InterClasse, 1, 0);
                AffecterPlace(I.InterClasse, 2, 1);
            }
        }
    } else if (I.InterClasse.Actif[0]) {
        if (p1 >= p2) {
            if (p1 == ppj) {
                AffecterPlace(I.InterClasse, 1, static_cast<std::uint8_t>(ppj - 1));
                AffecterPlace(I.InterClasse, 2, static_cast<std::uint8_t>(ppj));
            } else {
                AffecterPlace(I.InterClasse, 2, static_cast<std::uint8_t>(p1 + 1));
            }
        }
    }
}

std::uint32_t PremierDebutService(const TypeInfosBase& I) {
    std::uint32_t r = I.PlacesParJour;
    for (const auto& s : I.DemiPension.Services)
        if (s.Actif) r = std::min(r, s.Debut);
    return r;
}

std::uint32_t DerniereFinService(const TypeInfosBase& I) {
    std::uint32_t r = 0;
    for (const auto& s : I.DemiPension.Services)
        if (s.Actif) r = std::max(r, s.Fin);
    return r;
}

std::uint32_t PremiereFinService(const TypeInfosBase& I) {
    std::uint32_t r = I.PlacesParJour;
    for (const auto& s : I.DemiPension.Services)
        if (s.Actif) r = std::min(r, s.Fin);
    return r;
}

std::uint32_t DernierDebutService(const TypeInfosBase& I) {
    std::uint32_t r = 0;
    for (const auto& s : I.DemiPension.Services)
        if (s.Actif) r = std::max(r, s.Debut);
    return r;
}

std::uint32_t DureeMinimaleService(const TypeInfosBase& I) {
    if (!I.DemiPension.Active) return 0;
    bool trouve = false;
    std::uint32_t r = 0;
    for (const auto& s : I.DemiPension.Services) {
        if (!s.Actif) break;
        if (s.Fin <= s.Debut) continue; // unbounded
        const std::uint32_t d = s.Fin - s.Debut;
        if (!trouve || d < r) r = d;
        trouve = true;
    }
    return trouve ? r : 0;
}

std::uint32_t CouleurMidi(const TypeInfosBase& I) {
    return I.DemiPension.Active ? 65280u : 16711935u;
}

void CalculerServicesLibres(const TypeInfosBase& I, std::span<const TCoursMidi> Cours, TMidiParJour& M,
                            bool PartieDeClasse, const TViolationDemiPension& Violation) {
    std::uint8_t actifs = 0;
    for (int i = 0; i < 4; ++i)
        if (I.DemiPension.Services[i].Actif) actifs |= std::uint8_t(1u << i);
    for (auto& semaine : M.ServicesLibres)
        std::fill(std::begin(semaine), std::end(semaine), actifs);
    if (I.PlacesParJour == 0) return;
    const std::uint32_t fm = I.DemiPension.FinMatinee;
    const std::uint32_t am = I.DemiPension.DebutApresMidi;
    for (const TCoursMidi& c : Cours) {
        if (c.Etat == 0 || c.Etat == 3 || c.Flottant || c.Duree == 0) continue;
        const std::uint32_t jour = c.Place / I.PlacesParJour;
        if (jour >= 7 || !I.JoursDemiPension[jour]) continue;
        const std::uint32_t premiere = c.Place % I.PlacesParJour;
        const std::uint32_t derniere = premiere + c.Duree - 1;
        if (!(derniere >= fm && premiere < am)) continue;
        std::uint8_t rencontres = 0;
        for (int i = 0; i < 4; ++i) {
            const TypeServiceDemiPension& s = I.DemiPension.Services[i];
            if (derniere >= s.Debut && premiere < s.Fin) rencontres |= std::uint8_t(1u << i);
        }
        for (int semaine = 0; semaine < 2; ++semaine) {
            if ((c.Periode == 0 && semaine == 1) || (c.Periode == 1 && semaine == 0)) continue;
            std::uint8_t& libres = M.ServicesLibres[semaine][jour];
            const bool avant = libres != 0;
            libres &= std::uint8_t(~rencontres);
            if (PartieDeClasse && avant && libres == 0 && Violation) Violation(int(jour), semaine);
        }
    }
}

void CalculerMidiParJour(const TypeInfosBase& I, std::span<const TCoursMidi> Cours, TMidiParJour& M,
                         bool PartieDeClasse, const TViolationDemiPension& Violation) {
    const auto milieu = static_cast<std::int32_t>(
        (std::int64_t(I.DemiPension.FinMatinee) + I.DemiPension.DebutApresMidi) / 2);
    for (int s = 0; s < 2; ++s)
        for (int j = 0; j < 7; ++j)
            M.FinMatineeParJour[s][j] = M.DebutApresMidiParJour[s][j] = milieu;
    if (!I.DemiPension.Active) return;
    CalculerServicesLibres(I, Cours, M, PartieDeClasse, Violation);
    for (int j = 0; j < 7; ++j) {
        if (!I.JoursDemiPension[std::size_t(j)]) continue;
        for (int s = 0; s < 2; ++s) {
            const std::uint8_t libres = M.ServicesLibres[s][j];
            int g = -1;
            int f = -1;
            for (int i = 0; i < 4; ++i)
                if (libres & (1u << i)) {
                    if (f < 0) f = i;
                    g = i;
                }
            M.FinMatineeParJour[s][j] = static_cast<std::int32_t>(g >= 0 ? I.DemiPension.Services[g].Debut
                                                                         : I.DemiPension.DebutApresMidi);
            M.DebutApresMidiParJour[s][j] =
                static_cast<std::int32_t>(f >= 0 ? I.DemiPension.Services[f].Fin : I.DemiPension.FinMatinee);
        }
    }
}

void LimitesMidiDuJour(const TypeInfosBase& I, const TMidiParJour& M, int Jour, std::int32_t& FinMatin,
                       std::int32_t& DebutApresMidi) {
    if (!I.DemiPension.Active || Jour < 0 || Jour >= 7) {
        FinMatin = DebutApresMidi = static_cast<std::int32_t>(
            (std::int64_t(I.DemiPension.FinMatinee) + I.DemiPension.DebutApresMidi) / 2);
        return;
    }
    FinMatin = std::min(M.FinMatineeParJour[0][Jour], M.FinMatineeParJour[1][Jour]);
    DebutApresMidi = std::max(M.DebutApresMidiParJour[0][Jour], M.DebutApresMidiParJour[1][Jour]);
}
