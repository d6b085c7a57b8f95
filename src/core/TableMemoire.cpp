#include "core/TableMemoire.h"

#include <algorithm>
#include <atomic>

namespace {

// Creation numbers are process-wide so that a set may compare articles of any table.
std::atomic<std::uint64_t> ProchainNumero{1};

bool AvantParNumero(const TArticle_* a, const TArticle_* b) {
    return a->NumeroCreation() < b->NumeroCreation();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TArticle_

TArticle_::~TArticle_() = default;

void TArticle_::AvantLiberation() {}

// ---------------------------------------------------------------------------------------------
// THook

THook::~THook() = default;

bool THook::SetActif(bool actif) {
    actif_ = actif;
    if (!actif) RAZ();
    return true;
}

bool THook::AvantCreation(const void*, TArticle_*) {
    return true;
}
void THook::ApresCreation(TArticle_*) {}
bool THook::AvantModification(TArticle_*, const void*) {
    return true;
}
void THook::ApresModification(TArticle_*) {}
bool THook::AvantSuppression(TArticle_*) {
    return true;
}
void THook::ApresSuppression(TArticle_*) {}
void THook::Vider() {
    RAZ();
}
void THook::RAZ() {}

// ---------------------------------------------------------------------------------------------
// Collections

void TCollectionArticles::RAZ() {
    articles_.clear();
    articles_.shrink_to_fit();
}

bool TListeArticles::Retirer(TArticle_* article) {
    bool retire = false;
    for (auto i = articles_.size(); i-- > 0;) {
        if (articles_[i] == article) {
            articles_.erase(articles_.begin() + static_cast<std::ptrdiff_t>(i));
            retire = true;
        }
    }
    return retire;
}

bool TListeArticles::Ajouter(TArticle_* article) {
    articles_.push_back(article);
    return true;
}

bool TListeArticles::Contient(const TArticle_* article) const {
    return std::find(articles_.begin(), articles_.end(), article) != articles_.end();
}

void TListeArticles::ApresSuppression(TArticle_* article) {
    Retirer(article);
}

int TEnsembleArticles::Place(const TArticle_* article, bool& trouve) const {
    const auto it = std::lower_bound(articles_.begin(), articles_.end(), article, AvantParNumero);
    trouve = it != articles_.end() && *it == article;
    return static_cast<int>(it - articles_.begin());
}

bool TEnsembleArticles::Retirer(TArticle_* article) {
    if (!article) return false;
    bool trouve = false;
    const int place = Place(article, trouve);
    if (trouve) articles_.erase(articles_.begin() + place);
    return trouve;
}

bool TEnsembleArticles::Ajouter(TArticle_* article) {
    if (!article) return false;
    bool trouve = false;
    const int place = Place(article, trouve);
    if (trouve) return false;
    articles_.insert(articles_.begin() + place, article);
    return true;
}

bool TEnsembleArticles::Contient(const TArticle_* article) const {
    if (!article) return false;
    bool trouve = false;
    Place(article, trouve);
    return trouve;
}

bool TEnsembleArticlesCrees::Retirer(TArticle_* article) {
    if (!Contient(article)) return false;
    membres_.erase(article);
    return TEnsembleArticles::Retirer(article);
}

bool TEnsembleArticlesCrees::Ajouter(TArticle_* article) {
    if (!article || Contient(article)) return false;
    membres_.insert(article);
    return TEnsembleArticles::Ajouter(article);
}

bool TEnsembleArticlesCrees::Contient(const TArticle_* article) const {
    return membres_.count(article) != 0;
}

void TEnsembleArticlesCrees::RAZ() {
    membres_.clear();
    TEnsembleArticles::RAZ();
}

void TEnsembleArticlesCrees::ApresCreation(TArticle_* article) {
    Ajouter(article);
}

bool TEnsembleArticlesCrees::AvantSuppression(TArticle_* article) {
    return Contient(article);
}

// ---------------------------------------------------------------------------------------------
// TIndexArticles

TIndexArticles::TIndexArticles(bool unique, bool descendant, TypeComparaison comparaison)
    : unique_(unique), descendant_(descendant), comparaison_(std::move(comparaison)) {}

bool TIndexArticles::Filtre(const void* enregistrement) const {
    return !filtre_ || filtre_(enregistrement);
}

void TIndexArticles::DefinirFiltre(TypeFiltre filtre) {
    filtre_ = std::move(filtre);
}

int TIndexArticles::Comparer(const void* a, const void* b) const {
    const int c = comparaison_(a, b);
    return descendant_ ? -c : c;
}

int TIndexArticles::Place(const void* enregistrement, const TArticle_* article, bool& trouve) const {
    trouve = false;
    const std::uint64_t numero = article ? article->NumeroCreation() : 0;
    std::size_t lo = 0, hi = articles_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const TArticle_* entree = articles_[mid];
        const int c = Comparer(entree->DonneesEnregistrement(), enregistrement);
        if (c == 0) trouve = true;
        if (c < 0 || (c == 0 && entree->NumeroCreation() < numero))
            lo = mid + 1;
        else
            hi = mid;
    }
    return static_cast<int>(lo);
}

TArticle_* TIndexArticles::ChercherArticle(const void* enregistrement) const {
    bool trouve = false;
    const int place = Place(enregistrement, nullptr, trouve);
    return trouve ? articles_[static_cast<std::size_t>(place)] : nullptr;
}

TArticle_* TIndexArticles::ElementArticle(int position) const {
    if (position <= 0 || position > Nombre()) return nullptr;
    return articles_[static_cast<std::size_t>(position - 1)];
}

int TIndexArticles::Position(const TArticle_* article) const {
    if (!article) return 0;
    bool trouve = false;
    const int place = Place(article->DonneesEnregistrement(), article, trouve);
    if (place < Nombre() && articles_[static_cast<std::size_t>(place)] == article) return place + 1;
    return 0;
}

bool TIndexArticles::AvantCreation(const void* enregistrement, TArticle_* article) {
    ancien_ = -1;
    nouveau_ = -1;
    if (!Filtre(enregistrement)) return true;
    bool trouve = false;
    nouveau_ = Place(enregistrement, article, trouve);
    return !(trouve && unique_);
}

void TIndexArticles::ApresCreation(TArticle_* article) {
    Appliquer(article);
}

bool TIndexArticles::AvantModification(TArticle_* article, const void* enregistrement) {
    const void* actuel = article->DonneesEnregistrement();
    ancien_ = Filtre(actuel) ? -2 : -1;
    nouveau_ = Filtre(enregistrement) ? -2 : -1;
    if (ancien_ == nouveau_ && (ancien_ == -1 || Comparer(actuel, enregistrement) == 0)) {
        ancien_ = nouveau_ = -1;
        return true;
    }
    if (ancien_ == -2) ancien_ = Position(article) - 1;
    if (nouveau_ == -2) {
        bool trouve = false;
        nouveau_ = Place(enregistrement, article, trouve);
        if (trouve && unique_) {
            ancien_ = nouveau_ = -1;
            return false;
        }
        if (ancien_ >= 0 && ancien_ < nouveau_) --nouveau_;
    }
    return true;
}

void TIndexArticles::ApresModification(TArticle_* article) {
    Appliquer(article);
}

bool TIndexArticles::AvantSuppression(TArticle_* article) {
    ancien_ = Filtre(article->DonneesEnregistrement()) ? Position(article) - 1 : -1;
    nouveau_ = -1;
    return true;
}

void TIndexArticles::ApresSuppression(TArticle_* article) {
    Appliquer(article);
}

void TIndexArticles::Appliquer(TArticle_* article) {
    const int ancien = ancien_, nouveau = nouveau_;
    ancien_ = nouveau_ = -1;
    if (ancien == nouveau) return;
    if (ancien == -1) {
        articles_.insert(articles_.begin() + nouveau, article);
    } else if (nouveau == -1) {
        articles_.erase(articles_.begin() + ancien);
    } else {
        articles_.erase(articles_.begin() + ancien);
        articles_.insert(articles_.begin() + nouveau, article);
    }
}

bool TIndexArticles::Reconstruire() {
    articles_.clear();
    if (!Table()) return true;
    for (TArticle_* article : Table()->Crees().Articles()) {
        const void* enregistrement = article->DonneesEnregistrement();
        if (!Filtre(enregistrement)) continue;
        bool trouve = false;
        const int place = Place(enregistrement, article, trouve);
        if (trouve && unique_) return false;
        articles_.insert(articles_.begin() + place, article);
    }
    return true;
}

bool TIndexArticles::SetActif(bool actif) {
    ancien_ = nouveau_ = -1;
    if (!actif) return THook::SetActif(false);
    if (!Reconstruire()) {
        THook::SetActif(false);
        return false;
    }
    return THook::SetActif(true);
}

// ---------------------------------------------------------------------------------------------
// TIterateurArticles

bool TIterateurArticles::Suivant() {
    if (position_ + 1 >= crees_->Nombre()) return false;
    ++position_;
    return true;
}

TArticle_* TIterateurArticles::Courant() const {
    if (position_ < 0 || position_ >= crees_->Nombre()) return nullptr;
    return crees_->Articles()[static_cast<std::size_t>(position_)];
}

// ---------------------------------------------------------------------------------------------
// TTableArticles

TTableArticles::TTableArticles() {
    crees_ = static_cast<TEnsembleArticlesCrees*>(AjouterHook(std::make_unique<TEnsembleArticlesCrees>()));
}

TTableArticles::~TTableArticles() {
    // The articles are taken before the created set goes with the other hooks.
    const std::vector<TArticle_*> articles = crees_->Articles();
    while (!hooks_.empty()) {
        hooks_.back()->table_ = nullptr;
        hooks_.pop_back();
    }
    for (TArticle_* article : articles)
        Liberer(article);
}

void TTableArticles::Liberer(TArticle_* article) {
    article->AvantLiberation();
    delete article;
}

bool TTableArticles::EstArticle(const TArticle_* article) const {
    return crees_->Contient(article);
}

std::vector<THook*> TTableArticles::HooksEnregistres() const {
    std::vector<THook*> hooks;
    hooks.reserve(hooks_.size());
    for (const auto& h : hooks_)
        hooks.push_back(h.get());
    return hooks;
}

bool TTableArticles::EstEnregistre(const THook* hook) const {
    return std::any_of(hooks_.begin(), hooks_.end(), [hook](const auto& h) { return h.get() == hook; });
}

THook* TTableArticles::AjouterHook(std::unique_ptr<THook> hook) {
    if (!hook || hook->table_) return nullptr;
    THook* h = hook.get();
    h->table_ = this;
    hooks_.push_back(std::move(hook));
    // A unique index refusing the current articles stays registered, inactive.
    h->SetActif(true);
    return h;
}

std::unique_ptr<THook> TTableArticles::RetirerHook(THook* hook) {
    if (!hook || hook == crees_) return nullptr;
    const auto it =
        std::find_if(hooks_.begin(), hooks_.end(), [hook](const auto& h) { return h.get() == hook; });
    if (it == hooks_.end()) return nullptr;
    std::unique_ptr<THook> retire = std::move(*it);
    hooks_.erase(it);
    retire->table_ = nullptr;
    return retire;
}

TListeArticles* TTableArticles::CreerListe() {
    return static_cast<TListeArticles*>(AjouterHook(std::make_unique<TListeArticles>()));
}

TEnsembleArticles* TTableArticles::CreerEnsemble() {
    return static_cast<TEnsembleArticles*>(AjouterHook(std::make_unique<TEnsembleArticles>()));
}

TArticle_* TTableArticles::CreerArticleDonnees(std::unique_ptr<TArticle_> article, const void* enregistrement,
                                               TypeCopie initialiser) {
    article->numero_ = ProchainNumero.fetch_add(1, std::memory_order_relaxed);
    TArticle_* a = article.get();
    // Hooks stay valid while the table is in use.
    const std::vector<THook*> hooks = HooksEnregistres();
    for (THook* h : hooks)
        if (h->GetActif() && !h->AvantCreation(enregistrement, a)) return nullptr;
    article.release();
    ++nombre_;
    initialiser(*this, a, enregistrement);
    for (THook* h : hooks)
        if (h->GetActif()) h->ApresCreation(a);
    return a;
}

bool TTableArticles::ModifierArticleDonnees(TArticle_* article, const void* enregistrement,
                                            TypeCopie copier) {
    if (!EstArticle(article)) return false;
    const std::vector<THook*> hooks = HooksEnregistres();
    for (THook* h : hooks)
        if (h->GetActif() && !h->AvantModification(article, enregistrement)) return false;
    copier(*this, article, enregistrement);
    for (THook* h : hooks)
        if (h->GetActif()) h->ApresModification(article);
    return true;
}

bool TTableArticles::SupprimerArticle(TArticle_* article) {
    if (!article) return false;
    const std::vector<THook*> hooks = HooksEnregistres();
    for (THook* h : hooks)
        if (h->GetActif() && !h->AvantSuppression(article)) return false;
    --nombre_;
    // A hook may unregister itself while told of the deletion: only those still registered are told.
    for (THook* h : hooks)
        if (EstEnregistre(h) && h->GetActif()) h->ApresSuppression(article);
    Liberer(article);
    return true;
}

void TTableArticles::Vider() {
    const std::vector<TArticle_*> articles = crees_->Articles();
    const std::vector<THook*> hooks = HooksEnregistres();
    for (THook* h : hooks)
        if (EstEnregistre(h) && h->GetActif()) h->Vider();
    for (TArticle_* article : articles)
        Liberer(article);
    nombre_ = 0;
}
