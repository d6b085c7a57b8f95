#include "model/semaines/GenantsParPlace.h"

#include "core/Arithmetique.h"
#include "core/Dictionnaire.h"
#include "model/semaines/SemainesPlaces.h"

#include <bit>

namespace {

constexpr std::size_t TailleBlocGenants = 20;

inline bool SemaineDe(const TDomaine& d, int w) {
    return (MotDomaine(d) >> w) & 1u;
}

} // namespace

TGenantsParPlace::TGenantsParPlace(std::uint32_t NbPlaces) : listes_(NbPlaces, nullptr) {}

TGenantsParPlace::~TGenantsParPlace() = default;

TGenant* TGenantsParPlace::Nouveau() {
    const std::size_t bloc = utilises_ / TailleBlocGenants;
    if (bloc == blocs_.size()) blocs_.push_back(std::make_unique<TGenant[]>(TailleBlocGenants));
    TGenant* g = &blocs_[bloc][utilises_ % TailleBlocGenants];
    ++utilises_;
    *g = TGenant{};
    return g;
}

TGenant*& TGenantsParPlace::Tete(std::uint32_t Place) {
    static TGenant* horsGrille = nullptr;
    if (Place >= listes_.size()) {
        horsGrille = nullptr;
        return horsGrille;
    }
    return listes_[Place];
}

void TGenantsParPlace::Vider() {
    std::fill(listes_.begin(), listes_.end(), nullptr);
    utilises_ = 0; // the blocks stay for the next evaluation
}

void TGenantsParPlace::Assigner(const TGenantsParPlace& Source) {
    listes_.assign(Source.listes_.size(), nullptr);
    utilises_ = 0;
    for (std::uint32_t p = 0; p < listes_.size(); ++p)
        CopierPlace(Source, p);
}

void TGenantsParPlace::CopierPlace(const TGenantsParPlace& Source, std::uint32_t Place) {
    if (Place >= listes_.size()) return;
    TGenant** fin = &listes_[Place];
    *fin = nullptr;
    for (const TGenant* g = Source.Premier(Place); g != nullptr; g = g->Suivant) {
        TGenant* copie = Nouveau();
        copie->Objet = g->Objet;
        copie->Semaines = g->Semaines;
        *fin = copie;
        fin = &copie->Suivant;
    }
}

void TGenantsParPlace::GenantsSemaine(std::uint32_t Place, std::uint8_t Semaine,
                                      TCardinalDynArray& Objets) const {
    Objets.clear();
    for (const TGenant* g = Premier(Place); g != nullptr; g = g->Suivant)
        if (Semaine < 64 && SemaineDe(g->Semaines, Semaine)) Objets.push_back(g->Objet);
}

void TGenantsParPlace::GenantsDomaine(std::uint32_t Place, const TDomaine& Domaine,
                                      EnsembleCardinal& Objets) const {
    Objets.Vider();
    const std::uint64_t d = MotDomaine(Domaine) & MotMasqueDomaine;
    for (const TGenant* g = Premier(Place); g != nullptr; g = g->Suivant)
        if (MotDomaine(g->Semaines) & d) Objets.Ajouter(g->Objet);
}

void TGenantsParPlace::Ajouter(std::uint32_t Objet, std::uint32_t Place, const TDomaine& Domaine) {
    if (Place >= listes_.size()) return;
    TGenant** lien = &listes_[Place];
    while (*lien != nullptr && (*lien)->Objet < Objet)
        lien = &(*lien)->Suivant;
    if (*lien != nullptr && (*lien)->Objet == Objet) {
        (*lien)->Semaines =
            DomaineDeMot((MotDomaine((*lien)->Semaines) | MotDomaine(Domaine)) & MotMasqueDomaine);
        return;
    }
    TGenant* g = Nouveau();
    g->Objet = Objet;
    g->Semaines = Domaine;
    g->Suivant = *lien;
    *lien = g;
}

void TGenantsParPlace::AjouterSemaine(std::uint32_t Objet, std::uint32_t Place, std::uint8_t Semaine) {
    const std::uint64_t mot = Semaine <= 55 ? (std::uint64_t(1) << Semaine) : 0;
    Ajouter(Objet, Place, DomaineDeMot(mot));
}

// ---- One value per week ----

namespace {

// Visits the weeks 1..55 of Domaine upwards.
template <class F> void PourSemaines(const TDomaine& Domaine, F&& f) {
    std::uint64_t m = MotDomaine(Domaine) & MotSemaines0a55 & ~std::uint64_t(1);
    while (m != 0) {
        const int w = std::countr_zero(m);
        m &= m - 1;
        f(w);
    }
}

} // namespace

std::int32_t TFixedArrayOfTypeValeur::Extremum(const TDomaine& Domaine, std::uint8_t Mode) const {
    if (Mode > 1) return 0;
    std::int32_t r = Mode == 0 ? PlusInfini : MoinsInfini;
    PourSemaines(Domaine, [&](int w) {
        const std::int32_t v = valeurs_[w];
        if (Mode == 0 ? v < r : v > r) r = v;
    });
    return r;
}

void TFixedArrayOfTypeValeur::AffecterDomaine(const TDomaine& Domaine, std::int32_t V) {
    PourSemaines(Domaine, [&](int w) { valeurs_[w] = V; });
}

void TFixedArrayOfTypeValeur::RemplacerValeur(std::int32_t Ancienne, std::int32_t Nouvelle,
                                              const TDomaine& Domaine) {
    PourSemaines(Domaine, [&](int w) {
        if (valeurs_[w] == Ancienne) valeurs_[w] = Nouvelle;
    });
}

void TFixedArrayOfTypeValeur::Remplir(std::int32_t V, const TDomaine& Domaine) {
    const std::uint64_t d = MotDomaine(Domaine);
    for (int w = 1; w <= 52; ++w)
        valeurs_[w] = ((d >> w) & 1u) ? V : 0;
}

bool TFixedArrayOfTypeValeur::Ajouter(std::int32_t V, int Semaine) {
    return TMethodesMathematique::AjouterBorne(valeurs_[Indice(Semaine)], V);
}

void TFixedArrayOfTypeValeur::AjouterDomaine(std::int32_t V, const TDomaine& Domaine) {
    PourSemaines(Domaine, [&](int w) { Ajouter(V, w); });
}

void TFixedArrayOfTypeValeur::AjouterTableau(const TFixedArrayOfTypeValeur& Autre, const TDomaine& Domaine) {
    PourSemaines(Domaine, [&](int w) { Ajouter(Autre.valeurs_[w], w); });
}

void TFixedArrayOfTypeValeur::Maximum(const TDomaine& Domaine, const TFixedArrayOfTypeValeur& Autre) {
    PourSemaines(Domaine, [&](int w) { valeurs_[w] = std::max(valeurs_[w], Autre.valeurs_[w]); });
}

bool TFixedArrayOfTypeValeur::Decompter(std::int32_t Quantite, int Semaine) {
    std::int32_t& v = valeurs_[Indice(Semaine)];
    if (v <= 0) return true;
    if (Quantite >= v) {
        v = 0;
        return false;
    }
    v -= Quantite;
    return true;
}

void TFixedArrayOfTypeValeur::DecompterDomaine(std::int32_t Quantite, const TDomaine& Domaine,
                                               TDomaine& Epuisees) {
    std::uint64_t epuisees = 0;
    PourSemaines(Domaine, [&](int w) {
        std::int32_t& v = valeurs_[w];
        if (v <= 0) return;
        if (Quantite < v) {
            v -= Quantite;
        } else {
            v = 0;
            epuisees |= std::uint64_t(1) << w;
        }
    });
    Epuisees = DomaineDeMot(epuisees);
}

// ---- Sets of places ----

void EnsemblePlaces::Unir(EnsemblePlaces& E, const EnsemblePlaces& F) {
    for (std::size_t i = 0; i < 4; ++i)
        E.Mots[i] |= F.Mots[i];
}

void EnsemblePlaces::Soustraire(EnsemblePlaces& E, const EnsemblePlaces& F) {
    for (std::size_t i = 0; i < 4; ++i)
        E.Mots[i] &= ~F.Mots[i];
}

void EnsemblePlaces::Inclure(EnsemblePlaces& E, int Place) {
    if (Place < 0 || Place > 255) return;
    E.Mots[std::size_t(Place) / 64] |= std::uint64_t(1) << (Place % 64);
}

bool EnsemblePlaces::Contient(const EnsemblePlaces& E, int Place) {
    return Place >= 0 && Place <= 255 && ((E.Mots[std::size_t(Place) / 64] >> (Place % 64)) & 1u);
}

int EnsemblePlaces::Compter(const EnsemblePlaces& E) {
    int n = 0;
    for (const std::uint64_t m : E.Mots)
        n += std::popcount(m);
    return n;
}

void EnsemblePlaces::Bornes(const EnsemblePlaces& E, int& Premier, int& Dernier) {
    Premier = Dernier = -1;
    for (int i = 0; i < 4; ++i)
        if (E.Mots[std::size_t(i)] != 0) {
            if (Premier < 0) Premier = i * 64 + std::countr_zero(E.Mots[std::size_t(i)]);
            Dernier = i * 64 + 63 - std::countl_zero(E.Mots[std::size_t(i)]);
        }
}

// ---- Periodicities and frequencies ----

std::uint8_t FrequenceDePeriodeCours(std::uint8_t Periode) {
    return Periode == 0 ? 1 : Periode == 1 ? 2 : 0;
}

std::uint8_t PeriodeDeFrequence(std::uint8_t Frequence) {
    return Frequence == 1 ? 0 : Frequence == 2 ? 1 : 2;
}

QString LibelleFrequence(std::uint8_t Frequence) {
    switch (Frequence) {
    case 0:
        return Traduire(QStringLiteral("WinConstCoursPlaceFreqUnUn"));
    case 1:
        return Traduire(QStringLiteral("WinConstCoursPlaceFreqQz1"));
    case 2:
        return Traduire(QStringLiteral("WinConstCoursPlaceFreqQz2"));
    default:
        return {};
    }
}

QString LibelleFrequences(std::uint8_t Frequences) {
    QStringList membres;
    for (std::uint8_t f = 0; f <= 2; ++f)
        if (Frequences & (1u << f)) membres << LibelleFrequence(f);
    return QLatin1Char('[') + membres.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString LibelleFrequenceDePeriode(std::uint8_t Periode) {
    switch (Periode) {
    case 0:
        return Traduire(QStringLiteral("WinConstCoursPlaceFreqQz1"));
    case 1:
        return Traduire(QStringLiteral("WinConstCoursPlaceFreqQz2"));
    case 2:
        return Traduire(QStringLiteral("WinConstCoursPlaceFreqUnUn"));
    default:
        return {};
    }
}

QString LibelleChoixSemaine(std::uint8_t ChoixSemaine) {
    switch (ChoixSemaine) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("S1");
    case 2:
        return QStringLiteral("S2");
    default:
        return QStringLiteral("H");
    }
}
