#include "core/TableauxTypes.h"

TCustomArray::TCustomArray(int IncrementTaille) : IncrementTaille_(IncrementTaille) {}

TCustomArray::~TCustomArray() = default;

int TCustomArray::Comparer(int I, int J, TParamComparaison Param, int Mode) const {
    const int c = ComparerElements(I, J, Param, Mode);
    return (c > 0) - (c < 0);
}

void TCustomArray::SetModeComparaison(int Mode) {
    if (Mode == ModeComparaison_) return;
    if (ToujoursTrie_)
        Trier(Mode, ParamComparaison_);
    else {
        ModeComparaison_ = Mode;
        Trie_ = false;
    }
}

void TCustomArray::SetToujoursTrie(bool Toujours) {
    if (Toujours == ToujoursTrie_) return;
    if (Toujours)
        Trier(ModeComparaison_, ParamComparaison_);
    else
        DoublonsAutorises_ = true;
    ToujoursTrie_ = Toujours;
}

void TCustomArray::SetDoublonsAutorises(bool Autorises) {
    if (Autorises == DoublonsAutorises_) return;
    if (Autorises) {
        DoublonsAutorises_ = true;
        return;
    }
    SetToujoursTrie(true);
    DoublonsAutorises_ = ContientDoublons(ModeComparaison_, ParamComparaison_);
}

void TCustomArray::Trier(int Mode, TParamComparaison Param) {
    if (Trie_ && Mode == ModeComparaison_ && Param == ParamComparaison_) return;
    ModeComparaison_ = Mode;
    ParamComparaison_ = Param;
    TrierIntervalle(0, GetNombreElements() - 1);
    Trie_ = true;
}

// Quicksort, the middle element as pivot moved first; equal elements stay right of the pivot and
// reveal that the array holds duplicates.
void TCustomArray::TrierIntervalle(int Premier, int Dernier) {
    while (Dernier - Premier >= 1) {
        Permuter(Premier, Premier + (Dernier - Premier) / 2);
        int E = Premier;
        for (int D = Premier + 1; D <= Dernier; ++D) {
            const int c = Comparer(D, Premier, ParamComparaison_, ModeComparaison_);
            if (c < 0) {
                ++E;
                Permuter(D, E);
            } else if (c == 0)
                DoublonsAutorises_ = true;
        }
        Permuter(Premier, E);
        // Recurse into the smaller side, loop on the larger: the stack stays logarithmic.
        if (E - Premier < Dernier - E) {
            TrierIntervalle(Premier, E - 1);
            Premier = E + 1;
        } else {
            TrierIntervalle(E + 1, Dernier);
            Dernier = E - 1;
        }
    }
}

bool TCustomArray::ContientDoublons(int Mode, TParamComparaison Param) const {
    const bool trie = Trie_ && Mode == ModeComparaison_ && Param == ParamComparaison_;
    if (!DoublonsAutorises_ && trie) return false;
    return ContientDoublonsTableau(GetNombreElements(), trie,
                                   [&](int i, int j) { return Comparer(i, j, Param, Mode) == 0; });
}

void TCustomArray::CopierReglages(const TCustomArray& Source) {
    IncrementTaille_ = Source.IncrementTaille_;
    LibererElements_ = Source.LibererElements_;
    Trie_ = Source.Trie_;
    ModeComparaison_ = Source.ModeComparaison_;
    ParamComparaison_ = Source.ParamComparaison_;
    ToujoursTrie_ = Source.ToujoursTrie_;
    DoublonsAutorises_ = Source.DoublonsAutorises_;
    Tracable_ = Source.Tracable_;
}

template class TArrayOf<TMethodesCardinal>;
template class TArrayOf<TMethodesInteger>;
template class TArrayOf<TMethodesInt64>;
template class TArrayOf<TMethodesBooleen>;
template class TArrayOf<TMethodesSingle>;
template class TArrayOf<TMethodesReal>;
template class TArrayOf<TMethodesDuree>;
template class TArrayOf<TMethodesString>;
template class TArrayOf<TMethodesDateTime>;
template class TArrayOf<TMethodesObject>;

TArrayOfNumero::TArrayOfNumero(bool DoublonsAutorises, bool ToujoursTrie) : TArrayOfCardinal(0, 100) {
    // The array is empty: both settings are taken as given.
    DoublonsAutorises_ = DoublonsAutorises;
    ToujoursTrie_ = ToujoursTrie;
}

std::unique_ptr<TCustomArray> TArrayOfNumero::Cloner() const {
    auto copie = std::make_unique<TArrayOfNumero>(true, false);
    copie->Assigner(*this);
    return copie;
}
