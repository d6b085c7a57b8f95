// The hour maxima that teachers and classes share (per day, morning, afternoon): 0 means no maximum,
// and a daily maximum bounds the two half-day maxima.
#pragma once
#include <algorithm>
#include <cstdint>

template <class R> void AffecterMaxHeuresParJour(R& Article, std::uint32_t Valeur) {
    Article.MaxHeuresParJour = Valeur;
    if (Valeur == 0) return;
    Article.MaxHeuresMatin = std::min(Article.MaxHeuresMatin, Valeur);
    Article.MaxHeuresApresMidi = std::min(Article.MaxHeuresApresMidi, Valeur);
}

// Champ: MaxHeuresMatin or MaxHeuresApresMidi.
template <class R>
void AffecterMaxHeuresDemiJournee(R& Article, std::uint32_t R::*Champ, std::uint32_t Valeur) {
    Article.*Champ = Article.MaxHeuresParJour != 0 ? std::min(Valeur, Article.MaxHeuresParJour) : Valeur;
}
