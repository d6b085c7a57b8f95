#include "core/Xi.h"

#include "core/Exception.h"
#include "core/MemoireFraiche.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

// Named rather than anonymous: TXi::Impl holds these types, and a class with external linkage may not
// hold types of an anonymous namespace once this file is compiled inside a larger unit.
namespace xi_interne {

thread_local int32_t statutFil = 0;

// Stamps of index contents, unique across every table so that a copy and its source never share a
// stamp once either has changed.
std::atomic<uint64_t> dernierTamponIndexXi{0};

uint64_t nouveauTamponIndexXi() {
    return dernierTamponIndexXi.fetch_add(1, std::memory_order_relaxed) + 1;
}

enum : int32_t {
    StatutAucun = 0,
    StatutMemeCle = 1,
    StatutAutreCle = 2,
    StatutCree = 1,
    StatutPlein = -1,
    StatutCreationRefusee = -2,
    StatutSuppressionAbsent = -3,
    StatutModificationAbsent = -4,
    StatutModificationRefusee = -5,
};

struct ChampIndex {
    TRoutineComparaison routine = nullptr;
    uint32_t decalage = 0;
    qintptr parametre = 0;
};

// The entries of a comparison index, in order: record numbers in blocks of at most `TailleBloc`, with
// a Fenwick tree of the block sizes. Inserting or erasing moves at most one block's entries, and the
// rank of an entry or the entry at a rank costs a descent of the tree, so that a change of key (and its
// undo) costs O(log n) comparisons plus one block's memmove, whatever the size of the table.
//
// When the index's key fields are short and of known widths, each entry also carries a copy of its
// key bytes (its "image", `largeur` bytes), so that a search compares within the block instead of
// reading records spread over the whole table: in a large table each record read is a cache miss.
class ListeBlocsXi {
public:
    static constexpr size_t TailleBloc = 512;

    uint32_t largeur() const { return largeur_; }
    // Empties the list and sets the width of the images (0: none).
    void definirLargeur(uint32_t largeur) {
        clear();
        largeur_ = largeur;
    }

    size_t size() const { return total_; }
    bool empty() const { return total_ == 0; }
    uint32_t back() const { return derniers_.back(); }

    // The entry at the 0-based rank i (< size()) and its image (null without images).
    uint32_t entree(size_t i, const unsigned char*& image) const {
        size_t b, o;
        situer(i, b, o);
        image = imageDe(blocs_[b], o);
        return numeroDe(blocs_[b], o);
    }

    // The entry at the 0-based rank i (< size()).
    uint32_t operator[](size_t i) const {
        size_t b, o;
        situer(i, b, o);
        return numeroDe(blocs_[b], o);
    }

    void clear() {
        cacheBloc_ = SIZE_MAX;
        blocs_.clear();
        derniers_.clear();
        imagesDerniers_.clear();
        fenwick_.clear();
        blocDeNumero_.clear();
        indiceDeBloc_.clear();
        blocsLibres_.clear();
        total_ = 0;
    }

    // Room for the notes of the numbers up to n, asked for once when a table announces its records.
    void reserverNumeros(uint32_t n) { blocDeNumero_.reserve(size_t(n) + 1); }

    // Asks for the line noting the block of n, which rangNumero reads: in a large table it is out of
    // the cache, and a change asks for those of every index it moves before searching any.
    void annoncerNumero(uint32_t n) const {
        if (n < blocDeNumero_.size()) __builtin_prefetch(blocDeNumero_.data() + n);
    }

    // Asks for the first and last lines of numbers of the block noted for n, where rangNumero's scan
    // starts (the note itself asked for beforehand, by annoncerNumero).
    void annoncerBlocDe(uint32_t n) const {
        if (n >= blocDeNumero_.size()) return;
        const uint32_t id = blocDeNumero_[n];
        if (id >= indiceDeBloc_.size()) return;
        const size_t b = indiceDeBloc_[id];
        if (b >= blocs_.size() || blocs_[b].id != id) return;
        const Bloc& bloc = blocs_[b];
        const auto* debut = reinterpret_cast<const unsigned char*>(numerosDe(bloc));
        const auto* fin = debut + size_t(bloc.taille) * sizeof(uint32_t);
        for (size_t k = 0; k < 4 * 64 && debut + k < fin; k += 64) {
            __builtin_prefetch(debut + k);
            __builtin_prefetch(fin - 1 - k);
        }
    }

    // The 0-based rank of the entry n, found in the block it was last noted in without comparing keys;
    // false when n is not there (then the caller searches by key). A block is out of the cache in a
    // large table: the scan runs from both ends of the block, so that it reads the numbers an erasure
    // of n moves anyway (the side nearer to n).
    bool rangNumero(uint32_t n, size_t& rang) const {
        if (n >= blocDeNumero_.size()) return false;
        const uint32_t id = blocDeNumero_[n];
        if (id >= indiceDeBloc_.size()) return false;
        const size_t b = indiceDeBloc_[id];
        if (b >= blocs_.size() || blocs_[b].id != id) return false;
        const Bloc& bloc = blocs_[b];
        const size_t o = chercherDesDeuxBouts(numerosDe(bloc), bloc.taille, n);
        if (o == SIZE_MAX) return false;
        // The entry is usually erased or moved next, after a search for its new place: the images that
        // erasure moves are asked for now, to come while that search waits for its own.
        if (largeur_) {
            const bool avant = o < bloc.taille - 1 - o;
            const unsigned char* de = imagesDe(bloc) + (avant ? 0 : o * largeur_);
            const unsigned char* a = imagesDe(bloc) + (avant ? (o + 1) * largeur_ : size_t(bloc.taille) * largeur_);
            for (const unsigned char* p = de; p < a; p += 64)
                __builtin_prefetch(p);
            __builtin_prefetch(a - 1);
        }
        const size_t debut = prefixe(b);
        cacheBloc_ = b;
        cacheDebut_ = debut;
        rang = debut + o;
        return true;
    }

    // Asks for the numbers and images an insertion at rank i moves (the shorter side of its block), to
    // come while other work goes on.
    void annoncerInsertion(size_t i) const {
        if (total_ == 0) return;
        size_t b, o;
        situer(std::min(i, total_ - 1), b, o);
        const Bloc& bloc = blocs_[b];
        const bool avant = o < bloc.taille - o;
        const size_t de = avant ? 0 : o, a = avant ? o : bloc.taille;
        if (a <= de) return;
        const auto annoncer = [](const unsigned char* p, const unsigned char* fin) {
            for (; p < fin; p += 64)
                __builtin_prefetch(p);
            __builtin_prefetch(fin - 1);
        };
        const auto* numeros = reinterpret_cast<const unsigned char*>(numerosDe(bloc));
        annoncer(numeros + de * sizeof(uint32_t), numeros + a * sizeof(uint32_t));
        if (largeur_) annoncer(imagesDe(bloc) + de * largeur_, imagesDe(bloc) + a * largeur_);
    }

    // Replaces the content by `v`, already in order; image(n, destination) writes the image of n.
    // Blocks are filled to three quarters so that the first insertions do not split them at once.
    template <class F> void assigner(const std::vector<uint32_t>& v, F&& image) {
        clear();
        constexpr size_t remplissage = TailleBloc * 3 / 4;
        for (size_t i = 0; i < v.size(); i += remplissage) {
            const size_t fin = std::min(v.size(), i + remplissage);
            Bloc bloc;
            reserver(bloc);
            bloc.taille = static_cast<uint32_t>(fin - i);
            bloc.debut = static_cast<uint32_t>((Capacite - bloc.taille) / 2);
            std::copy(v.begin() + std::ptrdiff_t(i), v.begin() + std::ptrdiff_t(fin), numerosDe(bloc));
            if (largeur_)
                for (size_t k = 0; k < bloc.taille; ++k)
                    image(numeroDe(bloc, k), imagesDe(bloc) + k * largeur_);
            for (size_t k = 0; k < bloc.taille; ++k)
                noterNumero(numeroDe(bloc, k), bloc.id);
            blocs_.push_back(std::move(bloc));
        }
        total_ = v.size();
        reconstruire();
    }

    std::vector<uint32_t> versVecteur() const {
        std::vector<uint32_t> r;
        r.reserve(total_);
        for (const Bloc& b : blocs_)
            r.insert(r.end(), numerosDe(b), numerosDe(b) + b.taille);
        return r;
    }

    // Calls f on the entries from rank i on, in order, while it answers true.
    template <class F> void parcourir(size_t i, F&& f) const {
        if (i >= total_) return;
        size_t b, o;
        situer(i, b, o);
        for (; b < blocs_.size(); ++b, o = 0)
            for (; o < blocs_[b].taille; ++o)
                if (!f(numeroDe(blocs_[b], o))) return;
    }

    // The first rank whose entry is not `dessous` (entries are partitioned: all that are come first).
    // dessous(number, image) gets a callable giving the entry's number (read only when needed: it lies
    // apart from the images) and the entry's image, or null when the list keeps none.
    template <class F> size_t partition(F&& dessous) const {
        size_t lo = 0, hi = blocs_.size();
        while (lo < hi) { // first block whose last entry is not below, on the side copies of the lasts
            const size_t mil = (lo + hi) / 2;
            if (dessous([&] { return derniers_[mil]; },
                        largeur_ ? imagesDerniers_.data() + mil * largeur_ : nullptr))
                lo = mil + 1;
            else
                hi = mil;
        }
        if (lo == blocs_.size()) return total_;
        const Bloc& bloc = blocs_[lo];
        size_t a = 0, z = bloc.taille - 1; // the last entry is not below
        // In a large table the block is out of the cache, and each level of the search would wait for
        // its own miss: the images of the first levels are asked for at once, then, once the range is
        // narrow, the whole range with its numbers, so that the search waits for two rounds of misses.
        constexpr int NiveauxAnnonces = 4;
        if (largeur_) annoncerNiveaux(bloc, a, z, NiveauxAnnonces);
        for (int niveau = 0; a < z; ++niveau) {
            if (niveau == NiveauxAnnonces && largeur_) annoncerPlage(bloc, a, z);
            const size_t mil = (a + z) / 2;
            if (dessous([&] { return numeroDe(bloc, mil); }, imageDe(bloc, mil)))
                a = mil + 1;
            else
                z = mil;
        }
        // The caller usually reads the entry found next: its block is remembered.
        const size_t debut = prefixe(lo);
        cacheBloc_ = lo;
        cacheDebut_ = debut;
        return debut + a;
    }

    // Inserts n with its image (ignored without images) so that it gets rank i (<= size()).
    void inserer(size_t i, uint32_t n, const unsigned char* image) {
        if (blocs_.empty() || (i >= total_ && blocs_.back().taille >= TailleBloc)) {
            // Appending in order: open a new block rather than halve a full one. Its entries start a
            // quarter in, so that it takes a whole block of appends and keeps room before them.
            Bloc bloc;
            reserver(bloc);
            bloc.debut = static_cast<uint32_t>(Capacite - (TailleBloc + 1));
            blocs_.push_back(std::move(bloc));
            Bloc& dernier = blocs_.back();
            ouvrir(dernier, 0, n, image);
            noterNumero(n, dernier.id);
            indiceDeBloc_[dernier.id] = static_cast<uint32_t>(blocs_.size() - 1);
            ++total_;
            // The side arrays and the tree grow by one block, without being rebuilt: a loaded table
            // appends thousands of blocks.
            const size_t nb = blocs_.size();
            derniers_.push_back(n);
            imagesDerniers_.insert(imagesDerniers_.end(), image, image + largeur_);
            if (fenwick_.empty()) fenwick_.push_back(0);
            const size_t bas = nb - (nb & (~nb + 1)); // the new node covers the blocks (bas, nb]
            fenwick_.push_back(static_cast<uint32_t>(1 + prefixe(nb - 1) - prefixe(bas)));
            return;
        }
        size_t b, o;
        if (i >= total_) {
            b = blocs_.size() - 1;
            o = blocs_[b].taille;
        } else {
            situer(i, b, o);
        }
        Bloc& bloc = blocs_[b];
        ouvrir(bloc, o, n, image);
        noterNumero(n, bloc.id);
        ++total_;
        if (bloc.taille > TailleBloc) {
            scinder(b);
            return;
        }
        ajouter(b, 1);
        noterDernier(b);
    }

    // Erases the entry of rank i (< size()).
    void effacer(size_t i) {
        size_t b, o;
        situer(i, b, o);
        Bloc& bloc = blocs_[b];
        if (const uint32_t n = numeroDe(bloc, o); n < blocDeNumero_.size()) blocDeNumero_[n] = AucunBloc;
        fermer(bloc, o);
        --total_;
        if (total_ == 0) {
            clear();
            return;
        }
        if (bloc.taille < TailleBloc / 4 && blocs_.size() > 1) {
            fusionnerVoisin(b);
            return;
        }
        ajouter(b, -1);
        noterDernier(b);
    }

    // Moves the entry of rank de to rank vers (ranks of the list without, then with, the entry), with
    // its new image.
    void deplacer(size_t de, size_t vers, const unsigned char* image) {
        size_t b, o;
        situer(de, b, o);
        const uint32_t n = numeroDe(blocs_[b], o);
        size_t bv, ov;
        situer(std::min(vers, total_ - 1), bv, ov);
        if (bv == b) { // within one block: a shift, no change of block sizes
            Bloc& bloc = blocs_[b];
            decaler(reinterpret_cast<unsigned char*>(numerosDe(bloc)), o, ov, sizeof(uint32_t), &n);
            if (largeur_) decaler(imagesDe(bloc), o, ov, largeur_, image);
            noterDernier(b);
            return;
        }
        effacer(de);
        inserer(vers, n, image);
    }

private:
    // A block's room: a full block (TailleBloc + 1 entries, split at once) and a quarter more, so that
    // the entries can float within it and an insertion or erasure moves the shorter side of the block.
    static constexpr size_t Capacite = TailleBloc + 1 + TailleBloc / 4;

    struct Bloc {
        // Room for Capacite numbers, then as many images, of which [debut, debut + taille) are in use
        // (none empty). The room is had in one piece when the block is made, and left as it comes
        // (written before it is read): an insertion never reallocates it (in a large table, a
        // reallocation is a copy into memory out of the cache, often never touched before).
        std::unique_ptr<unsigned char[]> memoire;
        uint32_t largeur = 0;
        uint32_t debut = 0;
        uint32_t taille = 0;
        uint32_t id = 0; // stays with the block while it lives, whatever its rank among the blocks

        Bloc() = default;
        Bloc(Bloc&&) noexcept = default;
        Bloc& operator=(Bloc&&) noexcept = default;
        Bloc(const Bloc& autre) : largeur(autre.largeur), debut(autre.debut), taille(autre.taille), id(autre.id) {
            if (!autre.memoire) return;
            allouer();
            std::memcpy(numeros() + debut, autre.numeros() + debut, taille * sizeof(uint32_t));
            std::memcpy(images() + size_t(debut) * largeur, autre.images() + size_t(debut) * largeur,
                        size_t(taille) * largeur);
        }
        Bloc& operator=(const Bloc& autre) {
            if (this != &autre) *this = Bloc(autre);
            return *this;
        }

        void allouer() {
            memoire.reset(new unsigned char[Capacite * (sizeof(uint32_t) + largeur)]);
        }
        uint32_t* numeros() { return reinterpret_cast<uint32_t*>(memoire.get()); }
        const uint32_t* numeros() const { return reinterpret_cast<const uint32_t*>(memoire.get()); }
        unsigned char* images() { return memoire.get() + Capacite * sizeof(uint32_t); }
        const unsigned char* images() const { return memoire.get() + Capacite * sizeof(uint32_t); }
    };

    static constexpr uint32_t AucunBloc = UINT32_MAX;

    static uint32_t* numerosDe(Bloc& b) { return b.numeros() + b.debut; }
    static const uint32_t* numerosDe(const Bloc& b) { return b.numeros() + b.debut; }
    static uint32_t numeroDe(const Bloc& b, size_t o) { return b.numeros()[b.debut + o]; }
    unsigned char* imagesDe(Bloc& b) const { return b.images() + size_t(b.debut) * largeur_; }
    const unsigned char* imagesDe(const Bloc& b) const {
        return b.images() + size_t(b.debut) * largeur_;
    }
    const unsigned char* imageDe(const Bloc& b, size_t o) const {
        return largeur_ ? imagesDe(b) + o * largeur_ : nullptr;
    }

    // Moves the entries [de, de + nombre) of the room by `pas` places (images with them).
    void glisser(Bloc& b, size_t de, size_t nombre, std::ptrdiff_t pas) {
        if (nombre == 0) return;
        uint32_t* p = b.numeros();
        std::memmove(p + std::ptrdiff_t(de) + pas, p + de, nombre * sizeof(uint32_t));
        if (largeur_) {
            unsigned char* q = b.images();
            std::memmove(q + (std::ptrdiff_t(de) + pas) * std::ptrdiff_t(largeur_), q + de * largeur_,
                         nombre * largeur_);
        }
    }

    // Puts the entries in the middle of the room.
    void recentrer(Bloc& b) {
        const size_t debut = (Capacite - b.taille) / 2;
        glisser(b, b.debut, b.taille, std::ptrdiff_t(debut) - std::ptrdiff_t(b.debut));
        b.debut = static_cast<uint32_t>(debut);
    }

    // Makes place o (<= taille) of the block for n and its image, moving the shorter side.
    void ouvrir(Bloc& b, size_t o, uint32_t n, const unsigned char* image) {
        const bool avant = o < b.taille - o;
        if (avant ? b.debut == 0 : b.debut + b.taille == Capacite) recentrer(b);
        if (avant && b.debut > 0) {
            glisser(b, b.debut, o, -1);
            --b.debut;
        } else {
            glisser(b, b.debut + o, b.taille - o, 1);
        }
        ++b.taille;
        b.numeros()[b.debut + o] = n;
        if (largeur_) std::memcpy(b.images() + (b.debut + o) * largeur_, image, largeur_);
    }

    // Takes out the entry of place o of the block, moving the shorter side.
    void fermer(Bloc& b, size_t o) {
        if (o < b.taille - 1 - o) {
            glisser(b, b.debut, o, 1);
            ++b.debut;
        } else {
            glisser(b, b.debut + o + 1, b.taille - 1 - o, -1);
        }
        --b.taille;
    }

    // The place of n in numeros[0, taille), looked for from both ends at once; SIZE_MAX when absent.
    static size_t chercherDesDeuxBouts(const uint32_t* numeros, size_t taille, uint32_t n) {
        size_t a = 0, z = taille; // [a, z) not yet looked at
#if defined(__SSE2__)
        const __m128i cible = _mm_set1_epi32(static_cast<int>(n));
        while (z - a >= 16) {
            const __m128i g0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(numeros + a));
            const __m128i g1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(numeros + a + 4));
            const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(numeros + z - 8));
            const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(numeros + z - 4));
            const int gauche =
                _mm_movemask_epi8(_mm_packs_epi32(_mm_cmpeq_epi32(g0, cible), _mm_cmpeq_epi32(g1, cible)));
            const int droite =
                _mm_movemask_epi8(_mm_packs_epi32(_mm_cmpeq_epi32(d0, cible), _mm_cmpeq_epi32(d1, cible)));
            if (gauche) return a + size_t(std::countr_zero(static_cast<unsigned>(gauche))) / 2;
            if (droite) return z - 8 + size_t(std::countr_zero(static_cast<unsigned>(droite))) / 2;
            a += 8;
            z -= 8;
        }
#endif
        for (; a < z; ++a)
            if (numeros[a] == n) return a;
        return SIZE_MAX;
    }

    // Notes the block of the entry n.
    void noterNumero(uint32_t n, uint32_t id) {
        if (n >= blocDeNumero_.size()) blocDeNumero_.resize(size_t(n) + 1, AucunBloc);
        blocDeNumero_[n] = id;
    }

    // Gives a block made for the list its room and its id; its rank is noted by the caller
    // (reconstruire, or the append), and its entries as they come in.
    void reserver(Bloc& b) {
        b.largeur = largeur_;
        b.allouer();
        if (!blocsLibres_.empty()) {
            b.id = blocsLibres_.back();
            blocsLibres_.pop_back();
        } else {
            b.id = static_cast<uint32_t>(indiceDeBloc_.size());
            indiceDeBloc_.push_back(0);
        }
    }

    // Asks for the images the first `niveaux` levels of a search of [a, z] read.
    void annoncerNiveaux(const Bloc& b, size_t a, size_t z, int niveaux) const {
        if (niveaux == 0 || a >= z) return;
        const size_t mil = (a + z) / 2;
        __builtin_prefetch(imagesDe(b) + mil * largeur_);
        annoncerNiveaux(b, a, mil, niveaux - 1);
        annoncerNiveaux(b, mil + 1, z, niveaux - 1);
    }

    // Asks for the images and numbers of the entries [a, z].
    void annoncerPlage(const Bloc& b, size_t a, size_t z) const {
        constexpr size_t Ligne = 64;
        const unsigned char* debut = imagesDe(b) + a * largeur_;
        const unsigned char* fin = imagesDe(b) + (z + 1) * largeur_;
        for (const unsigned char* p = debut; p < fin; p += Ligne)
            __builtin_prefetch(p);
        __builtin_prefetch(fin - 1);
        const auto* numeros = reinterpret_cast<const unsigned char*>(numerosDe(b));
        __builtin_prefetch(numeros + a * sizeof(uint32_t));
        __builtin_prefetch(numeros + (z + 1) * sizeof(uint32_t) - 1);
    }

    // Copies the last entry of block b (and its image) to the arrays the searches start with, which
    // stay in the cache when the blocks do not.
    void noterDernier(size_t b) {
        const Bloc& bloc = blocs_[b];
        derniers_[b] = numeroDe(bloc, bloc.taille - 1);
        if (largeur_)
            std::memcpy(imagesDerniers_.data() + b * largeur_, imageDe(bloc, bloc.taille - 1), largeur_);
    }

    // The element of place o is overwritten by `valeur` at place v: the ones between shift by one
    // (elements of `taille` bytes).
    static void decaler(unsigned char* p, size_t o, size_t v, size_t taille, const void* valeur) {
        if (o < v)
            std::memmove(p + o * taille, p + (o + 1) * taille, (v - o) * taille);
        else if (v < o)
            std::memmove(p + (v + 1) * taille, p + v * taille, (o - v) * taille);
        std::memcpy(p + v * taille, valeur, taille);
    }

    // Block and offset of rank i (< size()).
    // A walk asks for consecutive ranks: the block of the last answer, or the next one, is tried first.
    void situer(size_t i, size_t& b, size_t& o) const {
        if (cacheBloc_ < blocs_.size() && i >= cacheDebut_) {
            const size_t taille = blocs_[cacheBloc_].taille;
            if (i < cacheDebut_ + taille) {
                b = cacheBloc_;
                o = i - cacheDebut_;
                return;
            }
            if (cacheBloc_ + 1 < blocs_.size() && i < cacheDebut_ + taille + blocs_[cacheBloc_ + 1].taille) {
                ++cacheBloc_;
                cacheDebut_ += taille;
                b = cacheBloc_;
                o = i - cacheDebut_;
                return;
            }
        }
        size_t pos = 0;
        size_t reste = i;
        const size_t nb = blocs_.size();
        for (size_t pas = nb == 0 ? 0 : std::bit_floor(nb); pas; pas >>= 1) {
            if (pos + pas <= nb && fenwick_[pos + pas] <= reste) {
                pos += pas;
                reste -= fenwick_[pos];
            }
        }
        b = pos;
        o = reste;
        cacheBloc_ = pos;
        cacheDebut_ = i - reste;
    }

    // Entries in the blocks [0, b).
    size_t prefixe(size_t b) const {
        size_t s = 0;
        for (size_t i = b; i > 0; i -= i & (~i + 1))
            s += fenwick_[i];
        return s;
    }

    void ajouter(size_t b, int32_t delta) {
        cacheBloc_ = SIZE_MAX;
        for (size_t i = b + 1; i < fenwick_.size(); i += i & (~i + 1))
            fenwick_[i] = static_cast<uint32_t>(static_cast<int64_t>(fenwick_[i]) + delta);
    }

    void reconstruire() {
        cacheBloc_ = SIZE_MAX;
        const size_t nb = blocs_.size();
        derniers_.resize(nb);
        imagesDerniers_.resize(nb * largeur_);
        for (size_t b = 0; b < nb; ++b) {
            noterDernier(b);
            indiceDeBloc_[blocs_[b].id] = static_cast<uint32_t>(b);
        }
        fenwick_.assign(nb + 1, 0);
        for (size_t i = 1; i <= nb; ++i) {
            fenwick_[i] += blocs_[i - 1].taille;
            const size_t j = i + (i & (~i + 1));
            if (j <= nb) fenwick_[j] += fenwick_[i];
        }
    }

    // Block b holds too many entries: its upper half goes to a new block after it, in the middle of
    // the new block's room.
    void scinder(size_t b) {
        Bloc suite;
        reserver(suite);
        Bloc& bloc = blocs_[b];
        const size_t moitie = bloc.taille / 2;
        suite.taille = bloc.taille - static_cast<uint32_t>(moitie);
        suite.debut = static_cast<uint32_t>((Capacite - suite.taille) / 2);
        std::memcpy(numerosDe(suite), numerosDe(bloc) + moitie, suite.taille * sizeof(uint32_t));
        if (largeur_) std::memcpy(imagesDe(suite), imagesDe(bloc) + moitie * largeur_, suite.taille * largeur_);
        for (size_t k = 0; k < suite.taille; ++k)
            noterNumero(numeroDe(suite, k), suite.id);
        bloc.taille = static_cast<uint32_t>(moitie);
        blocs_.insert(blocs_.begin() + std::ptrdiff_t(b) + 1, std::move(suite));
        reconstruire();
    }

    // Block b became small: joins it with a neighbour, halving the result again when it is too large.
    // The pair holds less than a block and a quarter: the joined entries fit the left block's room.
    void fusionnerVoisin(size_t b) {
        const size_t g = b + 1 < blocs_.size() ? b : b - 1; // left block of the pair (g, g + 1)
        Bloc& gauche = blocs_[g];
        Bloc& droite = blocs_[g + 1];
        if (gauche.debut + gauche.taille + droite.taille > Capacite) {
            const size_t debut = Capacite - gauche.taille - droite.taille;
            glisser(gauche, gauche.debut, gauche.taille, std::ptrdiff_t(debut) - std::ptrdiff_t(gauche.debut));
            gauche.debut = static_cast<uint32_t>(debut);
        }
        std::memcpy(numerosDe(gauche) + gauche.taille, numerosDe(droite), droite.taille * sizeof(uint32_t));
        if (largeur_)
            std::memcpy(imagesDe(gauche) + size_t(gauche.taille) * largeur_, imagesDe(droite),
                        droite.taille * largeur_);
        for (size_t k = 0; k < droite.taille; ++k)
            noterNumero(numeroDe(droite, k), gauche.id);
        gauche.taille += droite.taille;
        blocsLibres_.push_back(droite.id);
        blocs_.erase(blocs_.begin() + std::ptrdiff_t(g) + 1);
        if (blocs_[g].taille > TailleBloc)
            scinder(g);
        else
            reconstruire();
    }

    std::vector<Bloc> blocs_;
    std::vector<uint32_t> derniers_;            // last number of each block
    std::vector<unsigned char> imagesDerniers_; // and its image
    std::vector<uint32_t> fenwick_;             // 1-based over blocs_
    // Per record number, the id of the block its entry was last put in (AucunBloc: none); per block
    // id, the block's rank in blocs_; ids of blocks gone, to be given again. Only hints: a lookup
    // checks that the block holds the number.
    std::vector<uint32_t> blocDeNumero_;
    std::vector<uint32_t> indiceDeBloc_;
    std::vector<uint32_t> blocsLibres_;
    size_t total_ = 0;
    uint32_t largeur_ = 0;
    // The block of the last rank placed, and the rank of its first entry (SIZE_MAX: none).
    mutable size_t cacheBloc_ = SIZE_MAX;
    mutable size_t cacheDebut_ = 0;
};

// A comparison index: the record numbers in ascending (key, number) order. A sorted ("Trie") index is
// kept in place at every change and refuses equal keys; the others collect the numbers of new records
// in `EnAttente` and place them at the next query (a change of key moves a placed entry at once).
struct IndexXi {
    uint64_t id = 0; // unique within a table: tells a recreated index from the one it replaced
    // Changes whenever the (key, number) entries change. 0: the entries changed since the last one was
    // given, a new one is taken when asked (creations, one per record and index, only mark it so).
    mutable uint64_t tampon = nouveauTamponIndexXi();
    int numIndex = 0;
    bool trie = false;
    std::vector<ChampIndex> champs;
    // Where each key field lies in an entry's image, and how many bytes it has there (0: no routine).
    std::vector<uint32_t> decalagesImage;
    std::vector<uint32_t> largeursImage;
    ListeBlocsXi liste;
    std::vector<uint32_t> enAttente; // sorted, unique
    // Kept between the before and after steps of one change.
    uint32_t courant = 0;
    uint32_t cible = 0;
};

// The slots of the records; not zero-filled, since a slot is always written before it becomes live.
// Small blocks grow with realloc. Large ones (a loaded table of some size) are mapped on their own in
// whole large pages where the system offers them: filling fresh memory costs one fault per page, and
// with small pages those faults, not the copying of records, are most of the time of a load.
class BlocOctets {
public:
    BlocOctets() = default;
    BlocOctets(const BlocOctets& autre) {
        if (autre.taille_ == 0) return;
        redimensionner(autre.taille_);
        std::memcpy(p_, autre.p_, taille_);
    }
    BlocOctets(BlocOctets&& autre) noexcept
        : p_(std::exchange(autre.p_, nullptr)), taille_(std::exchange(autre.taille_, 0)),
          projete_(std::exchange(autre.projete_, 0)) {}
    BlocOctets& operator=(BlocOctets autre) noexcept {
        std::swap(p_, autre.p_);
        std::swap(taille_, autre.taille_);
        std::swap(projete_, autre.projete_);
        return *this;
    }
    ~BlocOctets() { liberer(); }

    void redimensionner(size_t taille) {
        if (projete_ != 0 && taille <= projete_) {
            taille_ = taille;
            return;
        }
        if (taille >= SeuilProjection) {
            const size_t longueur = (taille + GrandePage - 1) & ~(GrandePage - 1);
            if (auto* q = projeter(longueur)) {
                if (taille_) std::memcpy(q, p_, std::min(taille_, taille));
                liberer();
                p_ = q;
                projete_ = longueur;
                taille_ = taille;
                return;
            }
        }
        if (projete_ != 0) { // no larger mapping to be had: back to the allocator
            auto* q = static_cast<unsigned char*>(std::malloc(taille));
            if (!q) throw std::bad_alloc();
            std::memcpy(q, p_, taille_);
            liberer();
            p_ = q;
            taille_ = taille;
            return;
        }
        auto* p = static_cast<unsigned char*>(std::realloc(p_, taille));
        if (!p) throw std::bad_alloc();
        p_ = p;
        taille_ = taille;
    }
    unsigned char* data() { return p_; }
    const unsigned char* data() const { return p_; }
    size_t size() const { return taille_; }

private:
    static constexpr size_t GrandePage = size_t{2} << 20;
    static constexpr size_t SeuilProjection = size_t{4} << 20;

    // `longueur` bytes (a whole number of large pages) on an address aligned on a large page; null when
    // the system has no such mapping to give, and the block then stays with the allocator.
    static unsigned char* projeter(size_t longueur) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        const size_t total = longueur + GrandePage;
        void* zone = ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (zone == MAP_FAILED) return nullptr;
        const auto debut = reinterpret_cast<uintptr_t>(zone);
        const uintptr_t aligne = (debut + GrandePage - 1) & ~uintptr_t(GrandePage - 1);
        if (aligne > debut) ::munmap(zone, aligne - debut);
        const size_t apres = total - (aligne - debut) - longueur;
        if (apres > 0) ::munmap(reinterpret_cast<void*>(aligne + longueur), apres);
        ::madvise(reinterpret_cast<void*>(aligne), longueur, MADV_HUGEPAGE); // a hint: failure is harmless
        return reinterpret_cast<unsigned char*>(aligne);
#else
        (void)longueur;
        return nullptr;
#endif
    }

    void liberer() noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (projete_ != 0) {
            ::munmap(p_, projete_);
            p_ = nullptr;
            projete_ = 0;
            return;
        }
#endif
        std::free(p_);
        p_ = nullptr;
    }

    unsigned char* p_ = nullptr;
    size_t taille_ = 0;
    size_t projete_ = 0; // length of the mapping holding the block, 0 when the allocator holds it
};

// Which records are live: one bit per number (number n is bit n - 1) and a Fenwick tree of the
// per-word counts, so that rank, select and the smallest free number are logarithmic.
struct Stockage {
    BlocOctets donnees; // capacite slots
    std::vector<uint64_t> vivants;
    std::vector<uint32_t> fenwick; // 1-based over the words of vivants
    uint32_t capacite = 0;
    uint32_t nombre = 0;
    uint32_t plusHaut = 0; // highest live number (0 when empty)
};

// What an emptying under a save point moves aside, to be put back by an undo.
struct Instantane {
    Stockage stockage;
    std::vector<uint64_t> index; // ids of the indexes the lists belong to (0: none)
    std::vector<ListeBlocsXi> listes;
    std::vector<std::vector<uint32_t>> enAttente;
};

enum class TypeEntree : uint8_t { Article, Vidage };

struct EntreeXi {
    uint32_t numero = 0;
    TypeEntree type = TypeEntree::Article;
    bool vivant = false; // the record was live before the change
    size_t position = 0; // offset of its old content in octets, or the index of the snapshot
    // For a change of key: where its ranks lie in `rangs` (two per index: before and after the
    // change), or AucunRang. Only hints for the undo, which checks them before use.
    size_t rangs = SIZE_MAX;
};

constexpr uint32_t AucunRangXi = UINT32_MAX;

struct Niveau {
    size_t debutEntrees = 0;
    size_t debutOctets = 0;
    size_t debutInstantanes = 0;
    size_t debutRangs = 0;
    uint32_t serie = 0;
    uint32_t partages = 0; // enclosing save points taken at the same state
};

void sommerFenwick(Stockage& s) {
    const size_t mots = s.vivants.size();
    s.fenwick.assign(mots + 1, 0);
    for (size_t i = 1; i <= mots; ++i) {
        s.fenwick[i] += static_cast<uint32_t>(std::popcount(s.vivants[i - 1]));
        const size_t j = i + (i & (~i + 1));
        if (j <= mots) s.fenwick[j] += s.fenwick[i];
    }
}

void ajouterFenwick(Stockage& s, size_t mot, int32_t delta) {
    for (size_t i = mot + 1; i < s.fenwick.size(); i += i & (~i + 1))
        s.fenwick[i] = static_cast<uint32_t>(static_cast<int64_t>(s.fenwick[i]) + delta);
}

// Live numbers in the words [0, mots).
uint32_t prefixeMots(const Stockage& s, size_t mots) {
    uint32_t somme = 0;
    for (size_t i = mots; i > 0; i -= i & (~i + 1))
        somme += s.fenwick[i];
    return somme;
}

size_t plusGrandePuissance(size_t n) {
    return n == 0 ? 0 : std::bit_floor(n);
}

bool estVivant(const Stockage& s, uint32_t n) {
    if (n == 0 || n > s.capacite) return false;
    const uint32_t b = n - 1;
    return (s.vivants[b >> 6] >> (b & 63)) & 1u;
}

// Live numbers <= n.
uint32_t rang(const Stockage& s, uint32_t n) {
    if (s.plusHaut == s.nombre) return std::min(n, s.nombre);
    if (n >= s.plusHaut) return s.nombre;
    const uint32_t b = n; // bits [0, n) are the numbers 1..n
    uint32_t r = prefixeMots(s, b >> 6);
    if (b & 63)
        r += static_cast<uint32_t>(std::popcount(s.vivants[b >> 6] & ((uint64_t{1} << (b & 63)) - 1)));
    return r;
}

// The p-th live number (1 <= p <= nombre), without the shortcut of a table with no hole.
uint32_t selectionnerLent(const Stockage& s, uint32_t p) {
    size_t pos = 0;
    uint32_t reste = p;
    const size_t mots = s.vivants.size();
    for (size_t pas = plusGrandePuissance(mots); pas; pas >>= 1) {
        if (pos + pas <= mots && s.fenwick[pos + pas] < reste) {
            pos += pas;
            reste -= s.fenwick[pos];
        }
    }
    uint64_t mot = s.vivants[pos];
    for (uint32_t i = 1; i < reste; ++i)
        mot &= mot - 1;
    return static_cast<uint32_t>(pos * 64 + std::countr_zero(mot) + 1);
}

uint32_t selectionner(const Stockage& s, uint32_t p) {
    if (s.plusHaut == s.nombre) return p;
    return selectionnerLent(s, p);
}

// The smallest number that is not live: the lowest freed number, or nombre + 1 when none is freed.
uint32_t premierLibre(const Stockage& s) {
    if (s.plusHaut == s.nombre) return s.nombre + 1;
    size_t pos = 0;
    const size_t mots = s.vivants.size();
    for (size_t pas = plusGrandePuissance(mots); pas; pas >>= 1) {
        if (pos + pas <= mots && s.fenwick[pos + pas] == 64 * pas) pos += pas;
    }
    return static_cast<uint32_t>(pos * 64 + std::countr_one(s.vivants[pos]) + 1);
}

void marquerVivant(Stockage& s, uint32_t n, bool vivant) {
    const uint32_t b = n - 1;
    const uint64_t bit = uint64_t{1} << (b & 63);
    if (vivant) {
        s.vivants[b >> 6] |= bit;
        ajouterFenwick(s, b >> 6, 1);
        ++s.nombre;
        if (n > s.plusHaut) s.plusHaut = n;
    } else {
        s.vivants[b >> 6] &= ~bit;
        ajouterFenwick(s, b >> 6, -1);
        --s.nombre;
        // Freed numbers never lie above the highest live record.
        if (n == s.plusHaut) s.plusHaut = s.nombre ? selectionnerLent(s, s.nombre) : 0;
    }
}

void ajouterEnsemble(std::vector<uint32_t>& v, uint32_t n) {
    if (v.empty() || v.back() < n) {
        v.push_back(n);
        return;
    }
    const auto it = std::lower_bound(v.begin(), v.end(), n);
    if (it == v.end() || *it != n) v.insert(it, n);
}

bool retirerEnsemble(std::vector<uint32_t>& v, uint32_t n) {
    const auto it = std::lower_bound(v.begin(), v.end(), n);
    if (it == v.end() || *it != n) return false;
    v.erase(it);
    return true;
}

bool contientEnsemble(const std::vector<uint32_t>& v, uint32_t n) {
    return std::binary_search(v.begin(), v.end(), n);
}

[[noreturn]] void indexInexistant(int numIndex) {
    throw ExceptionZef(QStringLiteral("Index Xi %1 inexistant").arg(numIndex));
}

} // namespace xi_interne

using namespace xi_interne;

int32_t XiStatut() {
    return statutFil;
}

struct TXi::Impl {
    uint32_t taille = 0;       // slot size: the record size rounded up to an even number of bytes
    uint32_t tailleDonnee = 0; // bytes exchanged with callers' buffers
    int32_t nbMax = -1;
    Stockage stockage;
    std::vector<std::unique_ptr<IndexXi>> index; // index NumIndex at NumIndex - 1
    std::vector<IndexXi*> ordre;                 // registration order
    uint64_t dernierIdIndex = 0;
    int32_t statut = 0;
    int indexRefus = 0;

    // Current record.
    uint32_t courant = 0;
    int cacheIndex = -1; // index of the cached position, -1 none
    uint32_t cachePosition = 0;
    std::vector<unsigned char> tampon;
    std::vector<uint32_t> pile;
    // The place of a current record deleted while its position was known: the next step of a walk
    // continues from there instead of from a position that now holds its successor.
    bool trouActif = false;
    uint32_t trouNumero = 0;
    std::vector<unsigned char> trouArticle;

    // Save points.
    uint32_t sauvegardesEnAttente = 0;
    std::vector<Niveau> niveaux;
    std::vector<EntreeXi> entrees;
    std::vector<unsigned char> octets;
    std::vector<std::unique_ptr<Instantane>> instantanes;
    std::vector<uint32_t> marques; // per number: serial of the level that journaled it
    uint32_t serie = 0;
    std::vector<uint32_t> rangs;         // ranks noted for the undo (see EntreeXi::rangs)
    std::vector<unsigned char> retraits; // scratch of the undo
    std::vector<unsigned char> copieSource;

    // Bulk load (see XiDebutChargement): per sorted index, the forms of the key fields of the records
    // created so far, and the set of those records by equal forms, which tells a duplicate key without
    // searching the index; the index itself is built by one sort at the end.
    struct ChargementIndex {
        IndexXi* x = nullptr;
        size_t nbChamps = 0;
        std::vector<TFormeCle> formes;
        std::string octets;
        std::vector<size_t> bornes; // for number n (0: the record being created): nbChamps + 1 offsets
        std::string_view champ(uint32_t n, size_t i) const {
            const size_t* b = bornes.data() + size_t(n) * (nbChamps + 1);
            return std::string_view(octets).substr(b[i], b[i + 1] - b[i]);
        }
        uint32_t hachage(uint32_t n) const {
            const size_t* b = bornes.data() + size_t(n) * (nbChamps + 1);
            const size_t h =
                std::hash<std::string_view>()(std::string_view(octets).substr(b[0], b[nbChamps] - b[0]));
            return static_cast<uint32_t>(h ^ (uint64_t(h) >> 32));
        }
        bool egales(uint32_t a, uint32_t b) const {
            for (size_t i = 0; i < nbChamps; ++i)
                if (champ(a, i) != champ(b, i)) return false;
            return true;
        }
        // The records so far by their forms, open addressing: a case holds the hash of the forms (high
        // half) and the number (low half, 0: empty), so that a probe compares forms only on equal hashes
        // and no record costs a node of its own.
        std::vector<uint64_t> cases;
        size_t nbCles = 0;
        uint32_t hachageCandidat = 0; // of number 0, the record being created
        void reserverCles(size_t nombre) {
            size_t taille = 16;
            while (taille < 2 * nombre)
                taille *= 2;
            if (taille <= cases.size()) return;
            // A large table's cases come in one call rather than a fault per page as they are cleared.
            std::vector<uint64_t> anciennes;
            anciennes.reserve(taille);
            PreparerMemoireFraiche(anciennes.data(), taille * sizeof(uint64_t));
            anciennes.assign(taille, 0);
            anciennes.swap(cases);
            for (const uint64_t v : anciennes)
                if (v != 0) placerCle(v);
        }
        void placerCle(uint64_t v) {
            const size_t masque = cases.size() - 1;
            size_t i = size_t(v >> 32) & masque;
            while (cases[i] != 0)
                i = (i + 1) & masque;
            cases[i] = v;
        }
        void insererCle(uint32_t n, uint32_t h) {
            if (2 * (nbCles + 1) > cases.size()) reserverCles(nbCles + 1);
            placerCle((uint64_t(h) << 32) | n);
            ++nbCles;
        }
        // Whether a record holds the forms of number 0 (hashed into hachageCandidat).
        bool candidatPresent() {
            hachageCandidat = hachage(0);
            if (cases.empty()) return false;
            const size_t masque = cases.size() - 1;
            for (size_t i = hachageCandidat & masque; cases[i] != 0; i = (i + 1) & masque)
                if (uint32_t(cases[i] >> 32) == hachageCandidat && egales(uint32_t(cases[i]), 0)) return true;
            return false;
        }
        // Per ordered field, the forms already made, by the field's bytes: names repeat, and a
        // collation sort key costs far more than a lookup.
        std::vector<std::unordered_map<std::string, std::string>> memo;
        std::string cleMemo;
        bool enOrdre = true; // the records so far came in key order: the list holds them all
        bool enFin = false;  // the record being created goes at the end of the list
    };
    bool chargementActif = false;
    std::vector<std::unique_ptr<ChargementIndex>> chargement;

    Impl(int32_t nbMax_, uint32_t tailleArticle) {
        if (tailleArticle == 0) throw ExceptionZef(QStringLiteral("Taille d'article Xi nulle"));
        tailleDonnee = tailleArticle;
        taille = tailleArticle + (tailleArticle & 1u);
        nbMax = nbMax_ <= 0 ? -1 : nbMax_;
        tampon.assign(taille, 0);
        trouArticle.assign(taille, 0);
    }

    int32_t fixerStatut(int32_t s) {
        statut = s;
        statutFil = s;
        return s;
    }

    unsigned char* article(uint32_t n) { return stockage.donnees.data() + size_t(n - 1) * taille; }
    const unsigned char* article(uint32_t n) const {
        return stockage.donnees.data() + size_t(n - 1) * taille;
    }
    bool vivant(uint32_t n) const { return estVivant(stockage, n); }

    IndexXi* indexDe(int numIndex) const {
        if (numIndex == 0) return nullptr;
        if (numIndex < 0 || size_t(numIndex) > index.size() || !index[size_t(numIndex) - 1])
            indexInexistant(numIndex);
        return index[size_t(numIndex) - 1].get();
    }
    bool indexValide(int numIndex) const {
        return numIndex == 0 ||
               (numIndex > 0 && size_t(numIndex) <= index.size() && index[size_t(numIndex) - 1]);
    }

    void assurerCapacite(uint32_t n) {
        if (n <= stockage.capacite) return;
        fixerCapacite(std::max<uint64_t>({n, uint64_t(stockage.capacite) * 2, 64}));
    }

    // Grows the slots to hold the numbers 1..cap (rounded up to whole words of live bits).
    void fixerCapacite(uint64_t cap) {
        Stockage& s = stockage;
        cap = (cap + 63) & ~uint64_t{63};
        cap = std::min<uint64_t>(cap, std::numeric_limits<uint32_t>::max() - 63);
        if (cap <= s.capacite) return;
        // Everything that may fail comes first, so that a failure leaves the table as it was.
        s.vivants.reserve(size_t(cap / 64));
        s.fenwick.reserve(size_t(cap / 64) + 1);
        s.donnees.redimensionner(size_t(cap) * taille);
        s.vivants.resize(size_t(cap / 64));
        s.capacite = static_cast<uint32_t>(cap);
        sommerFenwick(s);
    }

    // ---- indexes

    int comparer(const IndexXi& x, const unsigned char* a, const unsigned char* b) const {
        for (const ChampIndex& c : x.champs) {
            if (!c.routine) continue;
            const int r = c.routine(a + c.decalage, b + c.decalage, c.parametre);
            if (r) return r;
        }
        return 0;
    }

    // Key images: the key fields' bytes side by side, compared by the same routines.
    static constexpr uint32_t LargeurImageMax = 32;

    // Bytes of a key field as its routine reads them; 0 for a routine whose reads are not known here.
    static uint32_t largeurLue(const ChampIndex& c) {
        const TRoutineComparaison r = c.routine;
        const uint32_t p = c.parametre > 0 && c.parametre < 4096 ? uint32_t(c.parametre) : 0;
        if (r == ComparerByte || r == ComparerByteInverse) return 1;
        if (r == ComparerCardinal || r == ComparerCardinalInverse || r == ComparerInteger ||
            r == ComparerIntegerInverse)
            return 4;
        if (r == ComparerMois || r == ComparerDomaines) return 8;
        if (r == ComparerOctets || r == ComparerOctetsInverse || r == ComparerCardinaux ||
            r == ComparerReels || r == ComparerReelsInverse || r == ComparerChainesCourtes ||
            r == ComparerChainesCourtesInverse)
            return p;
        return 0;
    }

    // Chooses whether the index's entries carry images (short keys of known widths only); empties the
    // list, whose entries the caller places again.
    void calculerImage(IndexXi& x) const {
        x.decalagesImage.assign(x.champs.size(), 0);
        x.largeursImage.assign(x.champs.size(), 0);
        uint32_t total = 0;
        bool possible = true;
        for (size_t i = 0; i < x.champs.size() && possible; ++i) {
            const ChampIndex& c = x.champs[i];
            if (!c.routine) continue;
            const uint32_t l = largeurLue(c);
            possible = l > 0 && uint64_t(c.decalage) + l <= taille;
            x.decalagesImage[i] = total;
            x.largeursImage[i] = l;
            total += l;
        }
        x.liste.definirLargeur(possible && total <= LargeurImageMax ? total : 0);
    }

    void faireImage(const IndexXi& x, const unsigned char* contenu, unsigned char* image) const {
        for (size_t i = 0; i < x.champs.size(); ++i)
            if (x.largeursImage[i])
                std::memcpy(image + x.decalagesImage[i], contenu + x.champs[i].decalage, x.largeursImage[i]);
    }

    int comparerImages(const IndexXi& x, const unsigned char* a, const unsigned char* b) const {
        for (size_t i = 0; i < x.champs.size(); ++i) {
            const ChampIndex& c = x.champs[i];
            if (!c.routine) continue;
            const int r = c.routine(a + x.decalagesImage[i], b + x.decalagesImage[i], c.parametre);
            if (r) return r;
        }
        return 0;
    }

    // Puts n (as stored now) at rank `rang` of the index's list.
    void placer(IndexXi& x, size_t rang, uint32_t n) {
        unsigned char image[LargeurImageMax];
        if (x.liste.largeur()) faireImage(x, article(n), image);
        x.liste.inserer(rang, n, image);
    }

    bool avant(const IndexXi& x, uint32_t a, uint32_t b) const {
        const int c = comparer(x, article(a), article(b));
        return c < 0 || (c == 0 && a < b);
    }

    // First 1-based position of Liste whose (key, number) is not below (cle, q); trouve tells whether an
    // entry with an equal key was met on the way. The search probes both neighbours of the place it
    // finds, so an equal key next to it is always seen.
    uint32_t chercherListe(const IndexXi& x, const unsigned char* cle, uint32_t q, bool& trouve) const {
        trouve = false;
        unsigned char imageCle[LargeurImageMax];
        if (x.liste.largeur()) faireImage(x, cle, imageCle);
        const size_t p = x.liste.partition([&](const auto& numero, const unsigned char* image) {
            const int c = image ? comparerImages(x, image, imageCle) : comparer(x, article(numero()), cle);
            if (c != 0) return c < 0;
            trouve = true;
            return numero() < q;
        });
        return static_cast<uint32_t>(p + 1);
    }

    // 1-based position of n in Liste, 0 when it is not there.
    uint32_t positionDansListe(const IndexXi& x, uint32_t n, const unsigned char* contenu) const {
        if (size_t r; x.liste.rangNumero(n, r)) return static_cast<uint32_t>(r + 1);
        bool trouve;
        const uint32_t p = chercherListe(x, contenu, n, trouve);
        return p <= x.liste.size() && x.liste[p - 1] == n ? p : 0;
    }

    void fusionner(IndexXi& x) {
        if (x.enAttente.empty()) return;
        std::vector<uint32_t> attente = std::move(x.enAttente);
        x.enAttente.clear();
        // A few pending numbers against a large list: place each one.
        if (attente.size() <= 8 || attente.size() * 16 < x.liste.size()) {
            for (uint32_t n : attente) {
                bool trouve;
                const uint32_t p = chercherListe(x, article(n), n, trouve);
                placer(x, p - 1, n);
            }
            return;
        }
        // Many pending numbers: sort them and merge both sequences in one pass. Records created in
        // key order, as a loaded table's are, need no sort.
        const auto avantDans = [&](uint32_t a, uint32_t b) { return avant(x, a, b); };
        if (!std::is_sorted(attente.begin(), attente.end(), avantDans))
            std::sort(attente.begin(), attente.end(), avantDans);
        std::vector<uint32_t> fusion;
        fusion.reserve(x.liste.size() + attente.size());
        std::vector<uint32_t> places = x.liste.versVecteur();
        std::merge(places.begin(), places.end(), attente.begin(), attente.end(), std::back_inserter(fusion),
                   avantDans);
        x.liste.assigner(fusion, [&](uint32_t n, unsigned char* image) { faireImage(x, article(n), image); });
    }

    bool avantCreation(IndexXi& x, uint32_t n, const unsigned char* contenu) {
        if (!x.trie) return true;
        fusionner(x);
        // A key above the last one goes at the end: the case of records arriving in key order.
        if (x.liste.empty() || comparer(x, article(x.liste.back()), contenu) < 0) {
            x.cible = static_cast<uint32_t>(x.liste.size() + 1);
            return true;
        }
        bool trouve;
        x.cible = chercherListe(x, contenu, n, trouve);
        return !trouve;
    }

    void apresCreation(IndexXi& x, uint32_t n) {
        x.tampon = 0;
        if (x.trie)
            placer(x, x.cible - 1, n);
        else
            ajouterEnsemble(x.enAttente, n);
    }

    bool avantModification(IndexXi& x, uint32_t n, const unsigned char* ancien,
                           const unsigned char* nouveau) {
        const int c = comparer(x, ancien, nouveau);
        x.courant = 0;
        x.cible = 0;
        if (c == 0) return true;
        if (x.trie) {
            fusionner(x);
            x.courant = positionDansListe(x, n, ancien);
            bool trouve;
            x.cible = chercherListe(x, nouveau, n, trouve);
            if (!trouve) x.liste.annoncerInsertion(x.cible - 1);
            return !trouve;
        }
        // A lazy index moves a placed entry straight to its new place (a few comparisons in a block
        // list); a pending one stays pending.
        x.cible = 1;
        if (!contientEnsemble(x.enAttente, n)) {
            x.courant = positionDansListe(x, n, ancien);
            if (x.courant) {
                bool trouve;
                x.cible = chercherListe(x, nouveau, n, trouve);
                x.liste.annoncerInsertion(x.cible - 1);
            }
        }
        return true;
    }

    void apresModification(IndexXi& x, uint32_t n) {
        if (x.cible == 0) return;
        x.tampon = nouveauTamponIndexXi();
        // Every live record is placed in a sorted index; in a lazy one it may be pending (courant 0).
        if (x.courant == 0) return;
        if (x.courant < x.cible) --x.cible;
        unsigned char image[LargeurImageMax];
        if (x.liste.largeur()) faireImage(x, article(n), image);
        x.liste.deplacer(x.courant - 1, x.cible - 1, image);
    }

    // Takes n out of an index, wherever it is; contenu is the record as the index placed it.
    void retirer(IndexXi& x, uint32_t n, const unsigned char* contenu) {
        x.tampon = nouveauTamponIndexXi();
        if (retirerEnsemble(x.enAttente, n)) return;
        const uint32_t p = positionDansListe(x, n, contenu);
        if (p) x.liste.effacer(p - 1);
    }

    // Puts n back at its place (an undo): straight into the list, lazy index or not, so that undoing
    // many changes leaves no pending numbers to merge.
    void replacer(IndexXi& x, uint32_t n) {
        x.tampon = nouveauTamponIndexXi();
        bool trouve;
        const uint32_t p = chercherListe(x, article(n), n, trouve);
        placer(x, p - 1, n);
    }

    // ---- positions (index 0 is the creation order)

    uint32_t numeroPosition(int numIndex, uint32_t p) {
        if (p < 1 || p > stockage.nombre) return 0;
        IndexXi* x = indexDe(numIndex);
        if (!x) return selectionner(stockage, p);
        fusionner(*x);
        return p <= x->liste.size() ? x->liste[p - 1] : 0;
    }

    uint32_t positionNumero(int numIndex, uint32_t n) {
        IndexXi* x = indexDe(numIndex);
        if (!vivant(n)) return 0;
        if (!x) return rang(stockage, n);
        fusionner(*x);
        return positionDansListe(*x, n, article(n));
    }

    uint32_t positionCle(int numIndex, const unsigned char* cle, uint32_t q) {
        IndexXi* x = indexDe(numIndex);
        if (!x) return positionNumero(0, q); // a key search on the creation order finds nothing
        fusionner(*x);
        bool trouve;
        return chercherListe(*x, cle, q, trouve);
    }

    // ---- save points

    uint32_t nouvelleSerie() {
        if (serie == std::numeric_limits<uint32_t>::max()) {
            // Restart the serials: the levels still open journal again, which only repeats entries.
            std::fill(marques.begin(), marques.end(), 0);
            serie = 0;
            for (Niveau& l : niveaux)
                l.serie = ++serie;
        }
        return ++serie;
    }

    void ouvrirSauvegardeEnAttente() {
        if (sauvegardesEnAttente == 0) return;
        niveaux.push_back({entrees.size(), octets.size(), instantanes.size(), rangs.size(), nouvelleSerie(),
                           sauvegardesEnAttente - 1});
        sauvegardesEnAttente = 0;
    }

    // First touch of record n under the innermost open save point: keep its old content.
    void journaliser(uint32_t n) {
        if (niveaux.empty()) return;
        const uint32_t s = niveaux.back().serie;
        if (n >= marques.size()) marques.resize(std::max<size_t>(n, stockage.capacite) + 1, 0);
        if (marques[n] == s) return;
        marques[n] = s;
        EntreeXi e;
        e.numero = n;
        e.type = TypeEntree::Article;
        e.vivant = vivant(n);
        e.position = octets.size();
        if (e.vivant) octets.insert(octets.end(), article(n), article(n) + taille);
        entrees.push_back(e);
    }

    void annuler(const EntreeXi& e) {
        if (e.type == TypeEntree::Vidage) {
            Instantane& inst = *instantanes[e.position];
            stockage = std::move(inst.stockage);
            for (size_t i = 0; i < index.size(); ++i) {
                if (!index[i]) continue;
                IndexXi& x = *index[i];
                x.tampon = nouveauTamponIndexXi();
                if (i < inst.index.size() && inst.index[i] == x.id) {
                    x.liste = std::move(inst.listes[i]);
                    x.enAttente = std::move(inst.enAttente[i]);
                } else {
                    // An index created after the emptying: place every record again.
                    x.liste.clear();
                    x.enAttente = listerCreation();
                }
            }
            return;
        }
        const uint32_t n = e.numero;
        const bool vivantMaintenant = vivant(n);
        const unsigned char* ancien = e.vivant ? octets.data() + e.position : nullptr;
        // The ranks the change left, when known: each is used only once checked.
        const uint32_t* indices = e.rangs != SIZE_MAX && e.rangs + 2 * ordre.size() <= rangs.size()
                                      ? rangs.data() + e.rangs
                                      : nullptr;
        retraits.assign(ordre.size(), 0);
        for (size_t i = 0; i < ordre.size(); ++i) {
            IndexXi& x = *ordre[i];
            if (vivantMaintenant && ancien && comparer(x, article(n), ancien) == 0) continue; // same place
            if (vivantMaintenant) {
                const uint32_t apres = indices ? indices[2 * i + 1] : AucunRangXi;
                if (apres < x.liste.size() && x.liste[apres] == n) {
                    x.tampon = nouveauTamponIndexXi();
                    x.liste.effacer(apres);
                } else {
                    retirer(x, n, article(n));
                }
            }
            retraits[i] = 1;
        }
        if (ancien) std::memcpy(article(n), ancien, taille);
        if (vivantMaintenant != e.vivant) marquerVivant(stockage, n, e.vivant);
        if (ancien) {
            for (size_t i = 0; i < ordre.size(); ++i) {
                if (!retraits[i]) continue;
                IndexXi& x = *ordre[i];
                const uint32_t avant = indices ? indices[2 * i] : AucunRangXi;
                if (avant != AucunRangXi && placeJuste(x, avant, n)) {
                    x.tampon = nouveauTamponIndexXi();
                    placer(x, avant, n);
                } else {
                    replacer(x, n);
                }
            }
        }
    }

    // Whether rank r of the list (n not in it) is where n, as stored now, belongs: its neighbours come
    // before and after it.
    bool placeJuste(const IndexXi& x, uint32_t r, uint32_t n) const {
        if (r > x.liste.size()) return false;
        unsigned char image[LargeurImageMax];
        const bool avecImages = x.liste.largeur() != 0;
        if (avecImages) faireImage(x, article(n), image);
        const auto dessous = [&](size_t rang) { // the entry at rang comes before n
            const unsigned char* imageEntree = nullptr;
            const uint32_t m = x.liste.entree(rang, imageEntree);
            const int c =
                avecImages ? comparerImages(x, imageEntree, image) : comparer(x, article(m), article(n));
            return c < 0 || (c == 0 && m < n);
        };
        return (r == 0 || dessous(r - 1)) && (r == x.liste.size() || !dessous(r));
    }

    void annulerNiveau() {
        abandonnerChargement();
        const Niveau l = niveaux.back();
        for (size_t i = entrees.size(); i > l.debutEntrees; --i)
            annuler(entrees[i - 1]);
        entrees.resize(l.debutEntrees);
        octets.resize(l.debutOctets);
        instantanes.resize(l.debutInstantanes);
        rangs.resize(l.debutRangs);
        niveaux.pop_back();
        sauvegardesEnAttente = l.partages;
    }

    void oublierJournal() {
        rangs.clear();
        entrees.clear();
        octets.clear();
        instantanes.clear();
        // Do not keep the memory of one huge transaction for the rest of the session.
        if (octets.capacity() > (size_t{1} << 20)) octets.shrink_to_fit();
        if (entrees.capacity() > (size_t{1} << 16)) entrees.shrink_to_fit();
    }

    std::vector<uint32_t> listerCreation() const {
        std::vector<uint32_t> r;
        r.reserve(stockage.nombre);
        if (stockage.plusHaut == stockage.nombre) {
            for (uint32_t n = 1; n <= stockage.nombre; ++n)
                r.push_back(n);
            return r;
        }
        for (size_t w = 0; w < stockage.vivants.size(); ++w) {
            uint64_t mot = stockage.vivants[w];
            while (mot) {
                r.push_back(static_cast<uint32_t>(w * 64 + std::countr_zero(mot) + 1));
                mot &= mot - 1;
            }
        }
        return r;
    }

    // ---- changes

    // Copies a caller's record into the slot of n, keeping the padding byte of the slot zero.
    void ecrire(uint32_t n, const unsigned char* source, size_t longueur) {
        unsigned char* dest = article(n);
        if (dest != source) std::memmove(dest, source, longueur);
        if (longueur < taille) std::memset(dest + longueur, 0, taille - longueur);
    }

    // A caller may hand the address of a stored record; storage may move on growth.
    const unsigned char* sourceStable(const unsigned char* source, size_t longueur) {
        const unsigned char* debut = stockage.donnees.data();
        const unsigned char* fin = debut + stockage.donnees.size();
        if (std::less_equal<>()(debut, source) && std::less<>()(source, fin)) {
            copieSource.assign(source, source + longueur);
            return copieSource.data();
        }
        return source;
    }

    // ---- bulk load

    bool debutChargement() {
        finChargement(false);
        if (stockage.nombre != 0) return false;
        for (IndexXi* x : ordre) {
            if (!x->trie) continue;
            auto c = std::make_unique<ChargementIndex>();
            c->x = x;
            c->nbChamps = x->champs.size();
            for (const ChampIndex& champ : x->champs) {
                c->formes.push_back(champ.routine ? FormeCle(champ.routine) : TFormeCle{});
                if (champ.routine && !c->formes.back().forme) {
                    chargement.clear();
                    return false;
                }
            }
            c->memo.resize(c->nbChamps);
            chargement.push_back(std::move(c));
        }
        chargementActif = true;
        return true;
    }

    // Something else than a creation changed the table: from now on each record is placed in the
    // sorted indexes at its creation; the ones created so far are pending and get placed by the first
    // use of the index, as in a lazy index.
    void abandonnerChargement() {
        chargementActif = false;
        chargement.clear();
    }

    // Appends the forms of the key fields of `contenu` as those of number n (0: the record being
    // created); false when a field has none.
    bool former(ChargementIndex& c, uint32_t n, const unsigned char* contenu) {
        const size_t debut = size_t(n) * (c.nbChamps + 1);
        if (c.bornes.size() < debut + c.nbChamps + 1) c.bornes.resize(debut + c.nbChamps + 1);
        c.bornes[debut] = c.octets.size();
        for (size_t i = 0; i < c.nbChamps; ++i) {
            const ChampIndex& champ = c.x->champs[i];
            const unsigned char* valeur = contenu + champ.decalage;
            if (!champ.routine) {
            } else if (c.formes[i].parOctets && c.formes[i].sens != 0 && champ.parametre > 0 &&
                       champ.parametre <= 1024) {
                // A form depends on the field's bytes only.
                c.cleMemo.assign(reinterpret_cast<const char*>(valeur), size_t(champ.parametre));
                auto& memo = c.memo[i];
                auto it = memo.find(c.cleMemo);
                if (it == memo.end()) {
                    std::string forme;
                    if (!c.formes[i].forme(valeur, champ.parametre, forme)) return false;
                    it = memo.emplace(c.cleMemo, std::move(forme)).first;
                }
                c.octets += it->second;
            } else if (!c.formes[i].forme(valeur, champ.parametre, c.octets)) {
                return false;
            }
            c.bornes[debut + i + 1] = c.octets.size();
        }
        return true;
    }

    // Records arriving in key order are appended to a sorted index as one by one (one comparison
    // each). At the first one out of order, the index turns to forms: those of the records it holds
    // (numbers 1..k) are made, and its entries become pending until the end of the load.
    bool tournerAuxFormes(ChargementIndex& c) {
        IndexXi& x = *c.x;
        const std::vector<uint32_t> places = x.liste.versVecteur();
        const size_t attendus = std::max<size_t>(stockage.capacite, places.size()) + 1;
        c.reserverCles(attendus);
        c.bornes.reserve(attendus * (c.nbChamps + 1));
        for (uint32_t n = 1; n <= places.size(); ++n) {
            if (!former(c, n, article(n))) return false;
            c.insererCle(n, c.hachage(n));
        }
        // The forms of the records to come, at the width of those made so far.
        if (!places.empty()) c.octets.reserve(c.octets.size() / places.size() * attendus);
        x.liste.clear();
        x.enAttente.reserve(attendus);
        x.enAttente.assign(places.begin(), places.end());
        std::sort(x.enAttente.begin(), x.enAttente.end());
        // The room reserved for the load is written record by record: its pages are had at once.
        preparerReste(c.bornes);
        preparerReste(c.octets);
        preparerReste(x.enAttente);
        c.enOrdre = false;
        return true;
    }

    template <class V> static void preparerReste(V& v) {
        PreparerMemoireFraiche(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(v[0]));
    }

    // Decides, for the record about to be number n, each sorted index's way; answers the number of the
    // first sorted index holding an equal key (0 when none), or -1 when the load had to be abandoned.
    int formerCandidat(uint32_t n, const unsigned char* source) {
        for (auto& c : chargement) {
            IndexXi& x = *c->x;
            c->enFin = false;
            if (c->enOrdre) {
                if (x.liste.size() == stockage.nombre &&
                    (x.liste.empty() || comparer(x, article(x.liste.back()), source) < 0)) {
                    c->enFin = true;
                    continue;
                }
                if (x.liste.size() != stockage.nombre || x.liste.size() != stockage.plusHaut ||
                    !tournerAuxFormes(*c)) {
                    abandonnerChargement();
                    return -1;
                }
            }
            if (c->bornes.size() != size_t(n) * (c->nbChamps + 1) || !former(*c, 0, source)) {
                abandonnerChargement();
                return -1;
            }
        }
        for (auto& c : chargement)
            if (!c->enFin && c->candidatPresent()) {
                for (auto& d : chargement)
                    if (!d->enFin) d->octets.resize(d->bornes[0]);
                return c->x->numIndex;
            }
        return 0;
    }

    void accepterCandidat(uint32_t n) {
        for (auto& c : chargement) {
            IndexXi& x = *c->x;
            x.tampon = 0;
            if (c->enFin) {
                placer(x, x.liste.size(), n);
                continue;
            }
            ajouterEnsemble(x.enAttente, n);
            // The candidate's bounds (the head of the vector) are appended to it one by one: a
            // vector's own elements may not be the source of its range insert, while push_back may
            // take one of them; the room was reserved for the load (tournerAuxFormes).
            const std::size_t k = std::size_t(c->nbChamps) + 1;
            for (std::size_t j = 0; j < k; ++j)
                c->bornes.push_back(c->bornes[j]);
            c->insererCle(n, c->hachageCandidat);
        }
    }

    // Ends a bulk load: each sorted index holding only the records of the load, pending, is built by
    // one sort on the forms (collated fields) and the routines (other fields).
    void finChargement(bool construire) {
        if (chargementActif && construire) {
            for (auto& c : chargement) {
                IndexXi& x = *c->x;
                if (c->enOrdre || !x.liste.empty() || x.enAttente.size() != stockage.nombre ||
                    (!x.enAttente.empty() && x.enAttente.back() != stockage.nombre))
                    continue;
                const ChargementIndex& ci = *c;
                std::vector<uint32_t> v = std::move(x.enAttente);
                x.enAttente.clear();
                const auto avantDans = [&](uint32_t a, uint32_t b) {
                    for (size_t i = 0; i < ci.nbChamps; ++i) {
                        const ChampIndex& champ = x.champs[i];
                        if (!champ.routine) continue;
                        int r;
                        if (const int sens = ci.formes[i].sens) {
                            const int o = ci.champ(a, i).compare(ci.champ(b, i));
                            r = o < 0 ? -sens : (o > 0 ? sens : 0);
                        } else {
                            r = champ.routine(article(a) + champ.decalage, article(b) + champ.decalage,
                                              champ.parametre);
                        }
                        if (r) return r < 0;
                    }
                    return a < b;
                };
                // The leading key fields with ordered forms give each record an 8-byte prefix (read
                // big-endian) that decides most comparisons: the forms of a field whose forms all
                // have one width follow one another, a field of varying width ends the prefix (filled
                // with what sorts first), and a field in the opposite order has its bytes turned.
                // Two prefixes that differ give the records' order; equal ones go to the forms.
                struct PartPrefixe {
                    size_t champ;
                    bool inverse;
                    bool fixe;
                };
                std::vector<PartPrefixe> parts;
                size_t largeurPrefixe = 0;
                for (size_t i = 0; i < ci.nbChamps && largeurPrefixe < 8; ++i) {
                    if (!x.champs[i].routine) continue;
                    if (ci.formes[i].sens == 0) break;
                    const size_t largeur = v.empty() ? 0 : ci.champ(v[0], i).size();
                    const bool fixe = std::all_of(v.begin(), v.end(),
                                                  [&](uint32_t n) { return ci.champ(n, i).size() == largeur; });
                    parts.push_back({i, ci.formes[i].sens < 0, fixe});
                    if (!fixe) break;
                    largeurPrefixe += largeur;
                }
                if (!parts.empty()) {
                    std::vector<std::pair<uint64_t, uint32_t>> prefixes(v.size());
                    for (size_t k = 0; k < v.size(); ++k) {
                        uint64_t p = 0;
                        size_t o = 0;
                        for (const PartPrefixe& part : parts) {
                            const std::string_view f = ci.champ(v[k], part.champ);
                            const unsigned char tourner = part.inverse ? 0xFF : 0;
                            for (size_t j = 0; j < f.size() && o < 8; ++j, ++o)
                                p = (p << 8) | uint64_t(static_cast<unsigned char>(f[j]) ^ tourner);
                            if (!part.fixe)
                                for (; o < 8; ++o)
                                    p = (p << 8) | tourner;
                        }
                        for (; o < 8; ++o)
                            p <<= 8;
                        prefixes[k] = {p, v[k]};
                    }
                    std::sort(prefixes.begin(), prefixes.end(), [&](const auto& a, const auto& b) {
                        if (a.first != b.first) return a.first < b.first;
                        return avantDans(a.second, b.second);
                    });
                    for (size_t k = 0; k < v.size(); ++k)
                        v[k] = prefixes[k].second;
                } else {
                    std::sort(v.begin(), v.end(), avantDans);
                }
                x.liste.assigner(v,
                                 [&](uint32_t n, unsigned char* image) { faireImage(x, article(n), image); });
            }
        }
        abandonnerChargement();
    }

    uint32_t creer(const unsigned char* source, size_t longueur) {
        if (nbMax > 0 && stockage.nombre >= uint32_t(nbMax)) {
            fixerStatut(StatutPlein);
            return 0;
        }
        source = sourceStable(source, longueur);
        const uint32_t n = premierLibre(stockage);
        if (chargementActif) {
            if (const int refus = formerCandidat(n, source); refus > 0) {
                indexRefus = refus;
                fixerStatut(StatutCreationRefusee);
                return 0;
            }
        }
        const bool enBloc = chargementActif;
        for (IndexXi* x : ordre) {
            if (enBloc && x->trie) continue;
            if (!avantCreation(*x, n, source)) {
                indexRefus = x->numIndex;
                fixerStatut(StatutCreationRefusee);
                return 0;
            }
        }
        ouvrirSauvegardeEnAttente();
        assurerCapacite(n);
        journaliser(n);
        ecrire(n, source, longueur);
        marquerVivant(stockage, n, true);
        for (IndexXi* x : ordre)
            if (!enBloc || !x->trie) apresCreation(*x, n);
        if (enBloc) accepterCandidat(n);
        if (trouActif && trouNumero == n) trouActif = false;
        fixerStatut(StatutCree);
        return n;
    }

    bool modifier(uint32_t n, const unsigned char* source, size_t longueur) {
        abandonnerChargement();
        if (!vivant(n)) {
            fixerStatut(StatutModificationAbsent);
            return false;
        }
        // The lines the change reads after its comparisons, asked for at once: the block notes of the
        // indexes it moves and the journal's mark of the record; then, once those notes have come
        // together, the first lines of the blocks they name.
        uint64_t changes = 0; // the indexes (of the first 64) whose key changes
        for (size_t i = 0; i < ordre.size(); ++i) {
            if (comparer(*ordre[i], article(n), source) == 0) continue;
            ordre[i]->liste.annoncerNumero(n);
            if (i < 64) changes |= uint64_t{1} << i;
        }
        if (n < marques.size()) __builtin_prefetch(marques.data() + n);
        for (size_t i = 0; i < ordre.size(); ++i)
            if (i < 64 ? (changes >> i) & 1 : comparer(*ordre[i], article(n), source) != 0)
                ordre[i]->liste.annoncerBlocDe(n);
        for (IndexXi* x : ordre) {
            if (!avantModification(*x, n, article(n), source)) {
                indexRefus = x->numIndex;
                fixerStatut(StatutModificationRefusee);
                return false;
            }
        }
        ouvrirSauvegardeEnAttente();
        const size_t avantJournal = entrees.size();
        journaliser(n);
        ecrire(n, source, longueur);
        for (IndexXi* x : ordre)
            apresModification(*x, n);
        // A first change under a save point notes the entry's ranks before and after, so that its undo
        // need not search for them.
        if (entrees.size() > avantJournal) {
            entrees.back().rangs = rangs.size();
            for (const IndexXi* x : ordre) {
                const bool deplace = x->courant != 0 && x->cible != 0;
                rangs.push_back(deplace ? x->courant - 1 : AucunRangXi);
                rangs.push_back(deplace ? x->cible - 1 : AucunRangXi);
            }
        }
        fixerStatut(StatutAucun);
        return true;
    }

    bool supprimer(uint32_t n) {
        abandonnerChargement();
        if (!vivant(n)) {
            fixerStatut(StatutSuppressionAbsent);
            return false;
        }
        ouvrirSauvegardeEnAttente();
        journaliser(n);
        for (IndexXi* x : ordre)
            retirer(*x, n, article(n));
        marquerVivant(stockage, n, false);
        fixerStatut(StatutAucun);
        return true;
    }

    void vider() {
        abandonnerChargement();
        ouvrirSauvegardeEnAttente();
        if (!niveaux.empty()) {
            auto inst = std::make_unique<Instantane>();
            inst->stockage = std::exchange(stockage, Stockage{});
            for (auto& x : index) {
                if (x) x->tampon = nouveauTamponIndexXi();
                inst->index.push_back(x ? x->id : 0);
                inst->listes.emplace_back();
                if (x) {
                    // The emptied list keeps the width of its images.
                    std::swap(inst->listes.back(), x->liste);
                    x->liste.definirLargeur(inst->listes.back().largeur());
                }
                inst->enAttente.push_back(x ? std::exchange(x->enAttente, {}) : std::vector<uint32_t>{});
            }
            EntreeXi e;
            e.type = TypeEntree::Vidage;
            e.position = instantanes.size();
            entrees.push_back(e);
            instantanes.push_back(std::move(inst));
            // Records changed from now on start from the emptied table: journal them again.
            niveaux.back().serie = nouvelleSerie();
        } else {
            stockage = Stockage{};
            for (auto& x : index) {
                if (!x) continue;
                x->tampon = nouveauTamponIndexXi();
                x->liste.clear();
                x->enAttente = {};
            }
        }
    }

    // ---- current record

    void viderTampon() { std::memset(tampon.data(), 0, tampon.size()); }

    bool lireAvecStatut(uint32_t n) {
        trouActif = false;
        if (!vivant(n)) {
            courant = 0;
            cacheIndex = -1;
            viderTampon();
            fixerStatut(StatutAucun);
            return false;
        }
        int32_t s = StatutMemeCle;
        if (cacheIndex > 0 && comparer(*indexDe(cacheIndex), tampon.data(), article(n)) != 0)
            s = StatutAutreCle;
        courant = n;
        std::memcpy(tampon.data(), article(n), taille);
        fixerStatut(s);
        return true;
    }

    bool lire(uint32_t n) {
        cacheIndex = -1;
        return lireAvecStatut(n);
    }

    bool lirePosition(int numIndex, uint32_t p) {
        indexDe(numIndex);
        uint32_t n = 0;
        if (p >= 1 && p <= stockage.nombre) {
            n = numeroPosition(numIndex, p);
            cacheIndex = numIndex;
            cachePosition = p;
        } else {
            cacheIndex = -1;
        }
        return lireAvecStatut(n);
    }

    uint32_t position(int numIndex) {
        indexDe(numIndex);
        if (cacheIndex == numIndex) return cachePosition;
        const uint32_t p = courant ? positionNumero(numIndex, courant) : 0;
        cacheIndex = numIndex;
        cachePosition = p;
        return p;
    }

    // Position that the deleted current record's successor now holds.
    uint32_t positionTrou(int numIndex) {
        IndexXi* x = indexDe(numIndex);
        if (!x) return rang(stockage, trouNumero) + 1;
        fusionner(*x);
        bool trouve;
        return chercherListe(*x, trouArticle.data(), trouNumero, trouve);
    }

    // One step of a scan; false when it ends.
    bool avancer(TParcoursXi& s) {
        bool continuer = false;
        if (s.Etat == 0) {
            if (vivant(s.Numero)) {
                s.Etat = 1;
                continuer = true;
            }
        } else if (s.Etat == 1 && stockage.nombre > 0) {
            uint32_t q = s.Position;
            if (numeroPosition(s.NumIndex, s.Position) != s.Numero) q = positionNumero(s.NumIndex, s.Numero);
            // The remembered record was deleted, or moved to an earlier position: the scan ends.
            if (q >= s.Position && s.Position < stockage.nombre) {
                s.Position = q + 1;
                s.Numero = numeroPosition(s.NumIndex, s.Position);
                continuer = s.Numero != 0;
            }
        }
        if (!continuer) {
            s.Numero = 0;
            s.Etat = 2;
        }
        return continuer;
    }

    bool supprimerNumero(uint32_t n) {
        const bool etaitCourant = n != 0 && n == courant;
        const bool positionConnue = cacheIndex >= 0;
        if (etaitCourant && vivant(n)) std::memcpy(trouArticle.data(), article(n), taille);
        if (!supprimer(n)) return false;
        if (etaitCourant) {
            trouActif = positionConnue;
            trouNumero = n;
            courant = 0;
            viderTampon();
        }
        // The current record may have moved up one place.
        cacheIndex = -1;
        return true;
    }
};

TXi::TXi(int32_t nbMax, uint32_t tailleArticle, int nbIndex)
    : d_(std::make_unique<Impl>(nbMax, tailleArticle)) {
    d_->index.resize(size_t(std::max(nbIndex, 0)));
    tampon_ = d_->tampon.data();
    d_->fixerStatut(StatutAucun);
}

TXi::TXi(std::unique_ptr<Impl> impl) : d_(std::move(impl)), tampon_(d_->tampon.data()) {}
TXi::~TXi() = default;
TXi::TXi(TXi&&) noexcept = default;
TXi& TXi::operator=(TXi&&) noexcept = default;

void TXi::XiCreerIndex(int numIndex, int nbChamps, bool trie) {
    Impl& d = *d_;
    d.abandonnerChargement();
    if (numIndex < 1 || size_t(numIndex) > d.index.size()) indexInexistant(numIndex);
    auto& place = d.index[size_t(numIndex) - 1];
    if (place) d.ordre.erase(std::find(d.ordre.begin(), d.ordre.end(), place.get()));
    place = std::make_unique<IndexXi>();
    place->id = ++d.dernierIdIndex;
    place->numIndex = numIndex;
    place->trie = trie;
    place->champs.resize(size_t(std::max(nbChamps, 0)));
    d.calculerImage(*place);
    place->enAttente = d.listerCreation(); // records already there get placed at the first query
    d.ordre.push_back(place.get());
}

void TXi::XiDefinirChampIndex(int numIndex, int numChamp, uint32_t decalage, qintptr parametre,
                              TRoutineComparaison routine) {
    Impl& d = *d_;
    d.abandonnerChargement();
    IndexXi* x = d.indexDe(numIndex);
    if (!x) indexInexistant(numIndex);
    if (numChamp < 1 || size_t(numChamp) > x->champs.size() || decalage >= d.taille)
        throw ExceptionZef(QStringLiteral("Champ %1 de l'index Xi %2 invalide").arg(numChamp).arg(numIndex));
    x->champs[size_t(numChamp) - 1] = {routine, decalage, parametre};
    x->tampon = nouveauTamponIndexXi();
    // A new key order: place the records again.
    std::vector<uint32_t> places = x->liste.versVecteur();
    places.insert(places.end(), x->enAttente.begin(), x->enAttente.end());
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    x->enAttente = std::move(places);
    d.calculerImage(*x); // empties the list
}

bool TXi::XiDebutChargement() {
    return d_->debutChargement();
}

void TXi::XiFinChargement(bool construire) {
    try {
        d_->finChargement(construire);
    } catch (const std::bad_alloc&) {
        // The indexes not yet built keep their records pending: they get placed at their first use.
        d_->abandonnerChargement();
    }
}

uint32_t TXi::XiTailleArticle() const {
    return d_->taille;
}
uint32_t TXi::XiNombre() const {
    return d_->stockage.nombre;
}

void TXi::XiReserver(uint32_t nombre) {
    Impl& d = *d_;
    const Stockage& s = d.stockage;
    uint64_t total = uint64_t(s.nombre) + nombre;
    if (d.nbMax > 0) total = std::min<uint64_t>(total, uint64_t(d.nbMax));
    if (total <= s.nombre) return;
    const uint64_t ajout = total - s.nombre;
    try {
        // New records take the freed numbers first, then the ones after the highest.
        d.fixerCapacite(std::max<uint64_t>(s.plusHaut, total));
        // The slots the announced records fill are written at once: their pages are had in one go.
        if (total > s.plusHaut)
            PreparerMemoireFraiche(d.article(s.plusHaut + 1), size_t(total - s.plusHaut) * d.taille);
        for (IndexXi* x : d.ordre) {
            if (!x->trie) x->enAttente.reserve(x->enAttente.size() + ajout);
            x->liste.reserverNumeros(static_cast<uint32_t>(std::max<uint64_t>(s.plusHaut, total)));
        }
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}
int32_t TXi::XiStatut() const {
    return d_->statut;
}
int TXi::NumeroIndexRefus() const {
    return d_->indexRefus;
}

uint64_t TXi::XiTamponIndex(int numIndex) const {
    const IndexXi* x = d_->indexDe(numIndex);
    if (x == nullptr) return 0;
    if (x->tampon == 0) x->tampon = nouveauTamponIndexXi();
    return x->tampon;
}

TXi TXi::XiDupliquer() const {
    const Impl& s = *d_;
    auto c = std::make_unique<Impl>(s.nbMax, s.tailleDonnee);
    c->stockage = s.stockage;
    c->index.resize(s.index.size());
    c->dernierIdIndex = s.dernierIdIndex;
    for (const IndexXi* x : s.ordre) {
        // A stamp not drawn yet is drawn now, so that the copy shares it until either side changes.
        if (x->tampon == 0) x->tampon = nouveauTamponIndexXi();
        auto copie = std::make_unique<IndexXi>(*x);
        c->ordre.push_back(copie.get());
        c->index[size_t(x->numIndex) - 1] = std::move(copie);
    }
    c->pile = s.pile;
    c->fixerStatut(StatutAucun);
    return TXi(std::move(c));
}

bool TXi::XiLire(uint32_t numero) {
    return d_->lire(numero);
}

bool TXi::XiRendreCourant(uint32_t numero) {
    if (numero != 0 && numero == d_->courant) return true;
    return d_->lire(numero);
}

bool TXi::XiRelire() {
    return d_->lire(d_->courant);
}
uint32_t TXi::XiNumeroCourant() const {
    return d_->courant;
}
bool TXi::XiExiste(uint32_t numero) const {
    return d_->vivant(numero);
}

bool TXi::XiLireDans(uint32_t numero, void* tampon) const {
    const Impl& d = *d_;
    if (!d.vivant(numero)) {
        std::memset(tampon, 0, d.tailleDonnee);
        return false;
    }
    std::memcpy(tampon, d.article(numero), d.tailleDonnee);
    return true;
}

bool TXi::XiCopierBrut(uint32_t numero, void* tampon, uint32_t taille) const {
    const Impl& d = *d_;
    auto* dest = static_cast<unsigned char*>(tampon);
    if (!d.vivant(numero)) {
        std::memset(dest, 0, taille);
        return false;
    }
    // Never read past the stored record: the rest of a longer request is zero-filled.
    const uint32_t n = std::min(taille, d.taille);
    std::memcpy(dest, d.article(numero), n);
    if (n < taille) std::memset(dest + n, 0, taille - n);
    return true;
}

uint32_t TXi::XiLireParPosition(int numIndex, uint32_t position, void* tampon) {
    const uint32_t n = d_->numeroPosition(numIndex, position);
    XiLireDans(n, tampon);
    return n;
}

bool TXi::XiLirePosition(int numIndex, uint32_t position) {
    return d_->lirePosition(numIndex, position);
}
bool TXi::XiPremier(int numIndex) {
    return d_->lirePosition(numIndex, 1);
}
bool TXi::XiDernier(int numIndex) {
    return d_->lirePosition(numIndex, d_->stockage.nombre);
}

bool TXi::XiSuivant(int numIndex) {
    Impl& d = *d_;
    if (d.trouActif) return d.lirePosition(numIndex, d.positionTrou(numIndex));
    return d.lirePosition(numIndex, d.position(numIndex) + 1);
}

bool TXi::XiPrecedent(int numIndex) {
    Impl& d = *d_;
    if (d.trouActif) return d.lirePosition(numIndex, d.positionTrou(numIndex) - 1);
    const uint32_t p = d.position(numIndex);
    if (p == 0) return d.lirePosition(numIndex, d.stockage.nombre);
    return d.lirePosition(numIndex, p - 1);
}

uint32_t TXi::XiChercher(int numIndex) {
    Impl& d = *d_;
    const uint32_t p = d.positionCle(numIndex, d.tampon.data(), 0);
    d.lirePosition(numIndex, p);
    return p;
}

uint32_t TXi::XiPosition(int numIndex) {
    return d_->position(numIndex);
}

uint32_t TXi::XiPositionNumero(uint32_t numero, int numIndex) {
    if (!d_->indexValide(numIndex)) return 0;
    return d_->positionNumero(numIndex, numero);
}

uint32_t TXi::XiNumeroPosition(uint32_t position, int numIndex) {
    if (!d_->indexValide(numIndex)) return 0;
    return d_->numeroPosition(numIndex, position);
}

uint32_t TXi::XiNumeroCle(int numIndex, const void* cle) {
    Impl& d = *d_;
    IndexXi* x = d.indexDe(numIndex);
    if (!x) return 0;
    const auto* k = static_cast<const unsigned char*>(cle);
    const uint32_t p = d.positionCle(numIndex, k, 0);
    if (p > x->liste.size()) return 0;
    const uint32_t n = x->liste[p - 1];
    return d.comparer(*x, d.article(n), k) == 0 ? n : 0;
}

uint32_t TXi::XiLireCle(int numIndex, void* cle) {
    const uint32_t n = XiNumeroCle(numIndex, cle);
    if (n) std::memcpy(cle, d_->article(n), d_->tailleDonnee);
    return n;
}

std::vector<uint32_t> TXi::XiListerNumerosCle(int numIndex, const void* cle) {
    Impl& d = *d_;
    std::vector<uint32_t> r;
    IndexXi* x = d.indexDe(numIndex);
    if (!x) return r;
    const auto* k = static_cast<const unsigned char*>(cle);
    x->liste.parcourir(d.positionCle(numIndex, k, 0) - 1, [&](uint32_t n) {
        if (d.comparer(*x, d.article(n), k) != 0) return false;
        r.push_back(n);
        return true;
    });
    return r;
}

std::vector<uint32_t> TXi::XiListerNumeros(int numIndex) {
    Impl& d = *d_;
    IndexXi* x = d.indexDe(numIndex);
    if (!x) return d.listerCreation();
    d.fusionner(*x);
    return x->liste.versVecteur();
}

void TXi::XiPositionsDeNumeros(std::vector<uint32_t>& numeros, int numIndex) {
    std::vector<uint32_t> positions;
    positions.reserve(numeros.size());
    for (uint32_t n : numeros) {
        if (!d_->lire(n)) continue;
        if (const uint32_t p = d_->position(numIndex)) positions.push_back(p);
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    numeros = std::move(positions);
}

bool TXi::XiCreerArticle() {
    Impl& d = *d_;
    d.cacheIndex = -1;
    const uint32_t n = d.creer(d.tampon.data(), d.taille);
    if (!n) return false;
    d.courant = n;
    d.trouActif = false;
    return true;
}

uint32_t TXi::XiNumeroSuivant() const {
    return premierLibre(d_->stockage);
}

uint32_t TXi::XiCreerArticleDepuis(const void* tampon) {
    Impl& d = *d_;
    d.cacheIndex = -1;
    return d.creer(static_cast<const unsigned char*>(tampon), d.tailleDonnee);
}

bool TXi::XiModifierNumero(uint32_t numero, const void* tampon) {
    Impl& d = *d_;
    d.cacheIndex = -1;
    const auto* source = static_cast<const unsigned char*>(tampon);
    const bool duTampon = source == d.tampon.data();
    if (!d.modifier(numero, source, duTampon ? d.taille : d.tailleDonnee)) return false;
    if (numero == d.courant && !duTampon) std::memcpy(d.tampon.data(), d.article(numero), d.taille);
    return true;
}

bool TXi::XiModifier() {
    return XiModifierNumero(d_->courant, d_->tampon.data());
}
bool TXi::XiSupprimerNumero(uint32_t numero) {
    return d_->supprimerNumero(numero);
}
bool TXi::XiSupprimer() {
    return d_->supprimerNumero(d_->courant);
}

void TXi::XiVider() {
    Impl& d = *d_;
    d.vider();
    d.courant = 0;
    d.cacheIndex = -1;
    d.trouActif = false;
    d.viderTampon();
    d.fixerStatut(StatutAucun);
}

void TXi::XiEmpilerCourant() {
    d_->pile.push_back(d_->courant);
}

bool TXi::XiDepilerCourant() {
    Impl& d = *d_;
    if (d.pile.empty()) return false;
    const uint32_t n = d.pile.back();
    d.pile.pop_back();
    return d.lire(n);
}

void TXi::XiParcoursDebut(TParcoursXi& parcours, int numIndex) {
    d_->indexDe(numIndex);
    parcours.NumIndex = numIndex;
    parcours.Position = 1;
    parcours.Numero = d_->numeroPosition(numIndex, 1);
    parcours.Etat = 0;
}

void TXi::XiParcoursDebutCle(TParcoursXi& parcours, int numIndex, const void* cle) {
    parcours.NumIndex = numIndex;
    parcours.Position = d_->positionCle(numIndex, static_cast<const unsigned char*>(cle), 0);
    parcours.Numero = d_->numeroPosition(numIndex, parcours.Position);
    parcours.Etat = 0;
}

bool TXi::XiParcoursSuivantAdresse(TParcoursXi& parcours, const void*& adresse) {
    Impl& d = *d_;
    const bool ok = d.avancer(parcours);
    adresse = ok ? d.article(parcours.Numero) : nullptr;
    return ok;
}

bool TXi::XiParcoursSuivant(TParcoursXi& parcours, void* tampon) {
    const void* adresse = nullptr;
    if (!XiParcoursSuivantAdresse(parcours, adresse)) return false;
    std::memcpy(tampon, adresse, d_->tailleDonnee);
    return true;
}

bool TXi::XiParcoursModifier(TParcoursXi& parcours, const void* tampon) {
    Impl& d = *d_;
    if (parcours.Etat == 2 || !d.vivant(parcours.Numero)) return false;
    // Outside the creation order the scan's place must not move.
    if (IndexXi* x = d.indexDe(parcours.NumIndex);
        x && d.comparer(*x, d.article(parcours.Numero), static_cast<const unsigned char*>(tampon)) != 0)
        return false;
    return XiModifierNumero(parcours.Numero, tampon);
}

uint32_t TXi::XiParcoursPosition(const TParcoursXi& parcours, int numIndex) {
    return d_->positionNumero(numIndex, parcours.Numero);
}

bool TXi::XiPourChaque(int numIndex, const std::function<bool()>& action, const std::function<bool()>& filtre,
                       bool sauverPosition) {
    std::unique_ptr<XiGardeCourant> garde;
    if (sauverPosition) garde = std::make_unique<XiGardeCourant>(*this);
    std::vector<uint32_t> numeros;
    if (filtre) {
        XiPremier(numIndex);
        while (d_->statut > 0) {
            if (filtre()) numeros.push_back(d_->courant);
            XiSuivant(numIndex);
        }
    } else {
        numeros = XiListerNumeros(numIndex);
    }
    // Records changed by an action do not change the list; deleted ones fail to read and are skipped.
    for (uint32_t n : numeros) {
        if (d_->lire(n) && (!filtre || filtre()) && action()) return true;
    }
    return false;
}

void TXi::XiSauvegarderEtat() {
    ++d_->sauvegardesEnAttente;
}

void TXi::XiLibererSauvegarde() {
    Impl& d = *d_;
    if (d.sauvegardesEnAttente > 0) {
        --d.sauvegardesEnAttente;
        return;
    }
    if (d.niveaux.empty()) return;
    Niveau& l = d.niveaux.back();
    if (l.partages > 0) {
        // The enclosing save point taken at the same state now owns the changes.
        --l.partages;
        return;
    }
    d.niveaux.pop_back();
    // Nested: the entries stay in the journal, now under the enclosing level.
    if (d.niveaux.empty()) d.oublierJournal();
}

std::vector<uint32_t> TXi::XiNumerosModifiesDepuisSauvegarde() const {
    const Impl& d = *d_;
    std::vector<uint32_t> numeros;
    if (d.sauvegardesEnAttente > 0 || d.niveaux.empty()) return numeros;
    for (size_t i = d.niveaux.back().debutEntrees; i < d.entrees.size(); ++i) {
        const EntreeXi& e = d.entrees[i];
        if (e.type == TypeEntree::Article) {
            numeros.push_back(e.numero);
            continue;
        }
        const Stockage& avant = d.instantanes[e.position]->stockage;
        for (size_t w = 0; w < avant.vivants.size(); ++w) {
            uint64_t mot = avant.vivants[w];
            while (mot) {
                numeros.push_back(static_cast<uint32_t>(w * 64 + std::countr_zero(mot) + 1));
                mot &= mot - 1;
            }
        }
    }
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    return numeros;
}

void TXi::XiRestaurerEtat() {
    Impl& d = *d_;
    if (d.sauvegardesEnAttente > 0)
        --d.sauvegardesEnAttente;
    else if (!d.niveaux.empty())
        d.annulerNiveau();
    // Show the restored current record (or none when it did not exist then).
    d.lire(d.courant);
}
