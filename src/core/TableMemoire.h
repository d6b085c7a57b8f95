// Generic in-memory table of records: a private, indexed working set of rows (translations, user
// rows, the rows of display and export windows). Nothing is persisted.
//
// Each record lives in an article owned by the table. Hooks observe every creation, modification
// and deletion and may refuse it; indexes, lists and sets of articles are hooks, so that they follow
// every change and lose an article when it is deleted. The table owns its hooks.
//
// Order among articles: where an order between articles is needed and nothing else decides it (the
// created set and thus the iteration order, sets of articles, ties between equal keys in an index),
// articles are ordered by their creation number, which grows with each creation (process-wide).
// An order by memory address would change from run to run; this one is reproducible.
#pragma once
#include <QtCore/QtGlobal>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class TTableArticles;

// Base of every article.
class TArticle_ {
public:
    TArticle_() = default;
    TArticle_(const TArticle_&) = delete;
    TArticle_& operator=(const TArticle_&) = delete;
    virtual ~TArticle_();

    // Called just before the article is destroyed (deletion, emptying or destruction of its table).
    virtual void AvantLiberation();

    // The creation number (1, 2, ...), unique in the process.
    std::uint64_t NumeroCreation() const { return numero_; }
    // The record, for the type-independent machinery of tables and indexes.
    virtual const void* DonneesEnregistrement() const = 0;

private:
    friend class TTableArticles;
    std::uint64_t numero_ = 0;
};

// An article holding a record of type T.
template <class T> class TArticle : public TArticle_ {
public:
    T Enregistrement{};

    // Copies the record into the article when it is created.
    virtual void Initialiser(TTableArticles& /*table*/, const T& enregistrement) {
        Enregistrement = enregistrement;
    }
    const void* DonneesEnregistrement() const final { return &Enregistrement; }
};

// Observer of a table's changes. The "Avant" operations may refuse (false); the others are told
// after the change. Records are passed untyped: the typed tables and indexes cast them back.
class THook {
public:
    THook() = default;
    THook(const THook&) = delete;
    THook& operator=(const THook&) = delete;
    virtual ~THook();

    bool GetActif() const { return actif_; }
    // An inactive hook keeps its registration but sees no event; becoming inactive calls RAZ.
    // Answers whether the hook is in the asked state afterwards.
    virtual bool SetActif(bool actif);

    virtual bool AvantCreation(const void* enregistrement, TArticle_* article);
    virtual void ApresCreation(TArticle_* article);
    virtual bool AvantModification(TArticle_* article, const void* enregistrement);
    virtual void ApresModification(TArticle_* article);
    virtual bool AvantSuppression(TArticle_* article);
    virtual void ApresSuppression(TArticle_* article);
    // The table is being emptied: calls RAZ.
    virtual void Vider();
    virtual void RAZ();

    // The table the hook is registered with (none before registration or after removal).
    TTableArticles* Table() const { return table_; }

private:
    friend class TTableArticles;
    TTableArticles* table_ = nullptr;
    bool actif_ = false;
};

// A hook holding references to articles.
class TCollectionArticles : public THook {
public:
    int Nombre() const { return static_cast<int>(articles_.size()); }
    const std::vector<TArticle_*>& Articles() const { return articles_; }
    void RAZ() override;

protected:
    std::vector<TArticle_*> articles_;
};

// An unordered list of articles; a deleted article leaves it.
class TListeArticles : public TCollectionArticles {
public:
    // Removes every occurrence; true when there was one.
    virtual bool Retirer(TArticle_* article);
    // Appends the article; true when added.
    virtual bool Ajouter(TArticle_* article);
    virtual bool Contient(const TArticle_* article) const;
    void ApresSuppression(TArticle_* article) override;
};

// A set of articles, ordered by creation number.
class TEnsembleArticles : public TListeArticles {
public:
    bool Retirer(TArticle_* article) override;
    // A null article or one already present is refused.
    bool Ajouter(TArticle_* article) override;
    bool Contient(const TArticle_* article) const override;

protected:
    // The place of the article's creation number; `trouve` tells whether it is there.
    int Place(const TArticle_* article, bool& trouve) const;
};

// The articles a table created: every creation joins it, and only its members can be deleted.
// Membership is also kept by address, so that asking about an article already deleted (a dangling
// reference) never reads it.
class TEnsembleArticlesCrees : public TEnsembleArticles {
public:
    bool Retirer(TArticle_* article) override;
    bool Ajouter(TArticle_* article) override;
    bool Contient(const TArticle_* article) const override;
    void RAZ() override;
    void ApresCreation(TArticle_* article) override;
    bool AvantSuppression(TArticle_* article) override;

private:
    std::unordered_set<const TArticle_*> membres_;
};

// Articles sorted by (the comparison of their records, then creation number), optionally unique,
// descending and filtered. Positions given to callers are 1-based.
class TIndexArticles : public TCollectionArticles {
public:
    // -1, 0 or 1 (any sign) between two records.
    using TypeComparaison = std::function<int(const void* a, const void* b)>;
    using TypeFiltre = std::function<bool(const void* enregistrement)>;

    TIndexArticles(bool unique, bool descendant, TypeComparaison comparaison);

    bool Unique() const { return unique_; }
    bool Descendant() const { return descendant_; }
    // Whether the record belongs to the index (every record without a filter).
    virtual bool Filtre(const void* enregistrement) const;

    // True: rebuilds the index from every created article; when two of them hold equal keys in a
    // unique index, the index stays inactive and empty and the answer is false. False: empties it.
    bool SetActif(bool actif) override;

    bool AvantCreation(const void* enregistrement, TArticle_* article) override;
    void ApresCreation(TArticle_* article) override;
    bool AvantModification(TArticle_* article, const void* enregistrement) override;
    void ApresModification(TArticle_* article) override;
    bool AvantSuppression(TArticle_* article) override;
    void ApresSuppression(TArticle_* article) override;

    // The first article whose key equals the record's, or none.
    TArticle_* ChercherArticle(const void* enregistrement) const;
    // The article at a 1-based position; none for 0 or beyond the count.
    TArticle_* ElementArticle(int position) const;
    // The article's 1-based position, 0 when it is not in the index.
    int Position(const TArticle_* article) const;

protected:
    void DefinirFiltre(TypeFiltre filtre);

private:
    int Comparer(const void* a, const void* b) const;
    // Where (record, article) belongs; `trouve` tells whether an equal key was met. A null article
    // comes before every article of equal key.
    int Place(const void* enregistrement, const TArticle_* article, bool& trouve) const;
    void Appliquer(TArticle_* article);
    bool Reconstruire();

    bool unique_;
    bool descendant_;
    TypeComparaison comparaison_;
    TypeFiltre filtre_;
    // Positions (0-based) kept between the before and after steps of a change; -1 = not in the index.
    int ancien_ = -1;
    int nouveau_ = -1;
};

// Walks the created articles in creation order: while (it.Suivant()) use it.Courant().
class TIterateurArticles {
public:
    explicit TIterateurArticles(const TEnsembleArticlesCrees& crees) : crees_(&crees) {}
    bool Suivant();
    TArticle_* Courant() const;

private:
    const TEnsembleArticlesCrees* crees_;
    int position_ = -1;
};

// The type-independent part of a table.
class TTableArticles {
public:
    TTableArticles();
    TTableArticles(const TTableArticles&) = delete;
    TTableArticles& operator=(const TTableArticles&) = delete;
    // Destroys the hooks, the last registered first, then the articles.
    virtual ~TTableArticles();

    // Live articles.
    int Nombre() const { return nombre_; }
    // The article was created by this table and not deleted.
    bool EstArticle(const TArticle_* article) const;
    // Deletes the article; false when a hook refuses, when it is not an article of this table or
    // was already deleted.
    bool SupprimerArticle(TArticle_* article);
    bool Supprimer(TArticle_* article) { return SupprimerArticle(article); }
    // Empties every active hook and destroys every article; hooks stay registered.
    void Vider();

    // Registers the hook (the table owns it) and activates it; answers it.
    THook* AjouterHook(std::unique_ptr<THook> hook);
    // Unregisters the hook and gives it back (destroy it by dropping the answer); none when it was
    // not registered. The created set cannot be removed.
    std::unique_ptr<THook> RetirerHook(THook* hook);

    TListeArticles* CreerListe();
    TEnsembleArticles* CreerEnsemble();
    const TEnsembleArticlesCrees& Crees() const { return *crees_; }
    TIterateurArticles CreerIterateurArticles() const { return TIterateurArticles(*crees_); }

protected:
    using TypeCopie = void (*)(TTableArticles& table, TArticle_* article, const void* enregistrement);
    // The steps of creation and modification; `copier` writes the record into the article.
    TArticle_* CreerArticleDonnees(std::unique_ptr<TArticle_> article, const void* enregistrement,
                                   TypeCopie initialiser);
    bool ModifierArticleDonnees(TArticle_* article, const void* enregistrement, TypeCopie copier);

private:
    bool EstEnregistre(const THook* hook) const;
    // The hooks as registered now, walked by a change: one registered during the walk waits for the
    // next change.
    std::vector<THook*> HooksEnregistres() const;
    static void Liberer(TArticle_* article);

    std::vector<std::unique_ptr<THook>> hooks_; // in registration order
    TEnsembleArticlesCrees* crees_ = nullptr;   // registered first
    int nombre_ = 0;
};

// An index over records of type T, answering articles of type A.
template <class T, class A = TArticle<T>> class TIndex : public TIndexArticles {
public:
    TIndex(bool unique, bool descendant, std::function<int(const T&, const T&)> comparaison)
        : TIndexArticles(unique, descendant, [c = std::move(comparaison)](const void* a, const void* b) {
              return c(*static_cast<const T*>(a), *static_cast<const T*>(b));
          }) {}

    // The filter choosing the records of the index (none = all); rebuilds an active index.
    bool SetFiltre(std::function<bool(const T&)> filtre) {
        if (filtre)
            DefinirFiltre([f = std::move(filtre)](const void* r) { return f(*static_cast<const T*>(r)); });
        else
            DefinirFiltre({});
        return !GetActif() || SetActif(true);
    }

    A* Chercher(const T& enregistrement) const { return static_cast<A*>(ChercherArticle(&enregistrement)); }
    bool Chercher(const T& enregistrement, A*& article) const {
        article = Chercher(enregistrement);
        return article != nullptr;
    }
    A* Element(int position) const { return static_cast<A*>(ElementArticle(position)); }
};

template <class A> class TIterateur : public TIterateurArticles {
public:
    using TIterateurArticles::TIterateurArticles;
    A* Courant() const { return static_cast<A*>(TIterateurArticles::Courant()); }
};

// A table of records of type T held in articles of class A (TArticle<T> or a class derived from it).
template <class T, class A = TArticle<T>> class Table : public TTableArticles {
public:
    using TypeEnregistrement = T;
    using TypeArticle = A;

    // The new article, or none when a hook refused it (nothing changed then).
    A* CreerArticle(const T& enregistrement) {
        return static_cast<A*>(CreerArticleDonnees(std::make_unique<A>(), &enregistrement, &Initialiser));
    }
    bool Creer(const T& enregistrement, A*& article) {
        article = CreerArticle(enregistrement);
        return article != nullptr;
    }
    // False when the article is not one of this table or a hook refused (nothing changed then).
    bool ModifierArticle(A* article, const T& enregistrement) {
        return ModifierArticleDonnees(article, &enregistrement, &Copier);
    }
    bool Modifier(A* article, const T& enregistrement) { return ModifierArticle(article, enregistrement); }
    // Copies the record of an article of this table.
    bool Lire(const A* article, T& enregistrement) const {
        if (!EstArticle(article)) return false;
        enregistrement = article->Enregistrement;
        return true;
    }
    TIterateur<A> CreerIterateur() const { return TIterateur<A>(Crees()); }

    // A new active, empty index (create indexes before the first article).
    TIndex<T, A>* CreerIndex(bool unique, int (*comparaison)(const T&, const T&), bool descendant) {
        return CreerIndexMethode(unique, descendant, comparaison);
    }
    TIndex<T, A>* CreerIndexMethode(bool unique, bool descendant,
                                    std::function<int(const T&, const T&)> comparaison) {
        return static_cast<TIndex<T, A>*>(
            AjouterHook(std::make_unique<TIndex<T, A>>(unique, descendant, std::move(comparaison))));
    }

private:
    static void Initialiser(TTableArticles& table, TArticle_* article, const void* enregistrement) {
        static_cast<A*>(article)->Initialiser(table, *static_cast<const T*>(enregistrement));
    }
    static void Copier(TTableArticles&, TArticle_* article, const void* enregistrement) {
        static_cast<A*>(article)->Enregistrement = *static_cast<const T*>(enregistrement);
    }
};
