#include "database/TypeAffZEF_BaseUtilisateur.h"

#include "core/Textes.h"

namespace {

using TypeLigne = TypeAffichageBaseUtilisateur;

int Trois(std::int64_t a, std::int64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int SigneTypeAffZEF_BaseUtilisateur(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

bool EstGroupe(const TypeLigne& l) {
    return l.Article.Genre == GenreGroupe;
}

bool EstUtilisateur(const TypeLigne& l) {
    return l.Article.Genre == GenreUtilisateur;
}

int ProfondeurLigne(const TypeLigne& l) {
    return Profondeur(l, l.Priorite != 0);
}

// Two group rows: kind, then name ignoring case.
int ComparerGroupes(const TypeLigne& a, const TypeLigne& b) {
    const int c = Trois(a.Article.Groupe.Genre, b.Article.Groupe.Genre);
    if (c) return c;
    return SigneTypeAffZEF_BaseUtilisateur(
        ComparerChainesSansCasse(a.Article.Groupe.Nom.VersChaine(), b.Article.Groupe.Nom.VersChaine()));
}

// Rank of a kind in TriNumero: groups, users, then the others.
int RangGenre(std::uint8_t genre) {
    switch (genre) {
    case GenreGroupe:
        return 0;
    case GenreUtilisateur:
        return 1;
    default:
        return 2 + genre;
    }
}

int ComparerGroupe(const TypeLigne& a, const TypeLigne& b) {
    int c = Trois(a.Parent, b.Parent);
    if (c) return c;
    if (EstGroupe(a) != EstGroupe(b)) return EstGroupe(a) ? -1 : 1;
    if (EstUtilisateur(a) && EstUtilisateur(b)) {
        c = Trois(b.Priorite, a.Priorite);
        if (c) return c;
        c = SigneTypeAffZEF_BaseUtilisateur(ComparerChainesSansCasse(
            CodeVersTexte(a.Article.Utilisateur.Code), CodeVersTexte(b.Article.Utilisateur.Code)));
        if (c) return c;
    }
    return Trois(a.Article.Numero, b.Article.Numero);
}

int ComparerNumero(const TypeLigne& a, const TypeLigne& b) {
    const int c = Trois(RangGenre(a.Article.Genre), RangGenre(b.Article.Genre));
    return c ? c : Trois(a.Article.Numero, b.Article.Numero);
}

int ComparerLigne(const TypeLigne& a, const TypeLigne& b) {
    return Trois(a.Ligne, b.Ligne);
}

} // namespace

int Profondeur(const TypeAffichageBaseUtilisateur& ligne, bool forcer) {
    if (ligne.Article.Numero == 0 && !forcer) return ProfondeurInfinie;
    switch (ligne.Article.Genre) {
    case GenreGroupe:
        return 1;
    case GenreUtilisateur:
        return 2;
    default:
        return ProfondeurInfinie;
    }
}

EStyleLigneUtilisateur StyleLigne(const TypeAffichageBaseUtilisateur& ligne) {
    switch (ligne.Article.Genre) {
    case GenreGroupe:
        return EStyleLigneUtilisateur::Gras;
    case GenreUtilisateur:
        return EStyleLigneUtilisateur::Italique;
    default:
        return EStyleLigneUtilisateur::Aucun;
    }
}

ECouleurLigneUtilisateur CouleurLigne(const TypeAffichageBaseUtilisateur& ligne) {
    return EstGroupe(ligne) || EstUtilisateur(ligne) ? ECouleurLigneUtilisateur::Noir
                                                     : ECouleurLigneUtilisateur::Blanc;
}

QString TexteLigne(const TypeAffichageBaseUtilisateur& ligne) {
    if (ligne.Ligne == 0) return {};
    return ligne.Article.Nom();
}

// ---- The tree ----

TInfosAffichageBaseUtilisateur::TInfosAffichageBaseUtilisateur(
    std::shared_ptr<IAdmininistrationBaseUtilisateur> interface, const TypeLigne& profil, int profondeurMax,
    int profondeurAffichee)
    : interface_(std::move(interface)), profil_(profil), profondeurMax_(profondeurMax),
      profondeurAffichee_(profondeurAffichee) {
    // The row-number index comes first: the display order looks parents up through it.
    triLigne_ = CreerIndex(true, &ComparerLigne, false);
    triAffichage_ = CreerIndexMethode(
        false, false, [this](const TypeLigne& a, const TypeLigne& b) { return ComparerAffichage(a, b); });
    triGroupe_ = CreerIndex(true, &ComparerGroupe, false);
    triNumero_ = CreerIndex(true, &ComparerNumero, false);
}

TInfosAffichageBaseUtilisateur::TypeArticleLigne*
TInfosAffichageBaseUtilisateur::ArticleDeLigne(int numero) const {
    if (numero == 0) return nullptr;
    TypeLigne cle;
    cle.Ligne = numero;
    return triLigne_->Chercher(cle);
}

const TypeAffichageBaseUtilisateur*
TInfosAffichageBaseUtilisateur::GroupeDeLigne(const TypeLigne& ligne) const {
    if (ligne.Parent == ligne.Ligne) return &ligne;
    const TypeArticleLigne* a = ArticleDeLigne(ligne.Parent);
    return a ? &a->Enregistrement : nullptr;
}

int TInfosAffichageBaseUtilisateur::ComparerAffichage(const TypeLigne& a, const TypeLigne& b) const {
    if (a.Visible != b.Visible) return a.Visible ? -1 : 1;
    if (a.Parent != b.Parent) {
        const TypeLigne* ga = GroupeDeLigne(a);
        const TypeLigne* gb = GroupeDeLigne(b);
        if (ga && gb) {
            const int c = ComparerGroupes(*ga, *gb);
            if (c) return c;
        }
        return Trois(a.Parent, b.Parent);
    }
    if (EstGroupe(a) != EstGroupe(b)) return EstGroupe(a) ? -1 : 1;
    if (EstUtilisateur(a) && EstUtilisateur(b)) {
        const int c = Trois(b.Priorite, a.Priorite);
        if (c) return c;
        return SigneTypeAffZEF_BaseUtilisateur(ComparerChainesAvecCasse(
            CodeVersTexte(a.Article.Utilisateur.Code), CodeVersTexte(b.Article.Utilisateur.Code)));
    }
    if (EstGroupe(a) && EstGroupe(b)) return ComparerGroupes(a, b);
    return 0;
}

int TInfosAffichageBaseUtilisateur::NouveauNumero() const {
    const int suivant = Nombre() + 1;
    if (!ArticleDeLigne(suivant)) return suivant;
    const TypeArticleLigne* dernier = triLigne_->Element(triLigne_->Nombre());
    return dernier ? dernier->Enregistrement.Ligne + 1 : suivant;
}

void TInfosAffichageBaseUtilisateur::AffecterDrapeaux(TypeLigne& ligne) const {
    const int profondeur = ProfondeurLigne(ligne);
    ligne.Visible = profondeurAffichee_ >= profondeur ? 1 : 0;
    ligne.Deplie = profondeur < profondeurAffichee_ ? 1 : 0;
}

void TInfosAffichageBaseUtilisateur::Vider() {
    selection_ = 0;
    selectionBis_ = 0;
    TAffichageBaseUtilisateur::Vider();
}

void TInfosAffichageBaseUtilisateur::Charger() {
    Vider();
    if (!interface_) return;
    std::vector<std::uint32_t> groupes;
    interface_->Lister(GenreGroupe, 0, groupes);
    TypeArticleBaseUtilisateur groupe;
    int position = -1;
    while (interface_->Suivant(GenreGroupe, groupe, position, groupes)) {
        if (!interface_->PeutModifierCode(groupe)) continue;
        TypeLigne ligneGroupe;
        ligneGroupe.Article = groupe;
        ligneGroupe.Ligne = ligneGroupe.Parent = NouveauNumero();
        AffecterDrapeaux(ligneGroupe);
        if (!CreerArticle(ligneGroupe)) continue;

        std::vector<std::uint32_t> utilisateurs;
        interface_->ListerUtilisateursDuGroupe(groupe, profil_.Article, utilisateurs);
        TypeArticleBaseUtilisateur utilisateur;
        int p = -1;
        while (interface_->Suivant(GenreUtilisateur, utilisateur, p, utilisateurs)) {
            if (!interface_->PeutModifierCode(utilisateur)) continue;
            TypeLigne ligne;
            ligne.Article = utilisateur;
            ligne.Parent = ligneGroupe.Ligne;
            ligne.Ligne = NouveauNumero();
            AffecterDrapeaux(ligne);
            CreerArticle(ligne);
        }
    }
}

void TInfosAffichageBaseUtilisateur::MettreAJourLigne(const TypeLigne& ligne) {
    const int selectionAvant = selection_;
    const int positionAvant = selectionAvant ? PositionDe(selectionAvant) : 0;
    bool recharger = false;
    if (ligne.Ligne != 0 && ligne.Article.Numero == 0) {
        TypeArticleLigne* a = ArticleDeLigne(ligne.Ligne);
        recharger = !a || !SupprimerArticle(a);
        if (selection_ == ligne.Ligne) selection_ = 0;
        if (selectionBis_ == ligne.Ligne) selectionBis_ = 0;
    } else if (ligne.Ligne != 0) {
        // The order of the display depends on other rows (a user row sorts with its group row):
        // it is rebuilt whole after the write.
        TypeArticleLigne* a = ArticleDeLigne(ligne.Ligne);
        triAffichage_->SetActif(false);
        const bool ecrit = a && ModifierArticle(a, ligne);
        triAffichage_->SetActif(true);
        recharger = !ecrit;
    } else if (ligne.Article.Numero != 0) {
        TypeLigne nouvelle = ligne;
        nouvelle.Ligne = NouveauNumero();
        if (EstGroupe(nouvelle)) nouvelle.Parent = nouvelle.Ligne;
        AffecterDrapeaux(nouvelle);
        if (!CreerArticle(nouvelle)) return;
    } else {
        recharger = true;
    }
    if (recharger) {
        Charger();
        return;
    }
    if (selectionAvant && selection_ == selectionAvant && PositionDe(selectionAvant) != positionAvant)
        selection_ = 0;
}

void TInfosAffichageBaseUtilisateur::AffecterProfondeur(int n) {
    if (n == profondeurAffichee_) return;
    profondeurAffichee_ = n;
    std::vector<TypeArticleLigne*> articles;
    for (auto it = CreerIterateur(); it.Suivant();)
        articles.push_back(it.Courant());
    for (TypeArticleLigne* a : articles) {
        TypeLigne l = a->Enregistrement;
        AffecterDrapeaux(l);
        ModifierArticle(a, l);
    }
}

void TInfosAffichageBaseUtilisateur::ParcourirSousLignes(TypeArticleLigne* article, bool masquerTout) {
    const int profondeur = ProfondeurLigne(article->Enregistrement);
    for (int p = triGroupe_->Position(article) + 1;; ++p) {
        TypeArticleLigne* suivant = triGroupe_->Element(p);
        if (!suivant) break;
        TypeLigne l = suivant->Enregistrement;
        const int pl = ProfondeurLigne(l);
        if (pl <= profondeur) break;
        l.Visible = !masquerTout && pl == profondeur + 1 ? 1 : 0;
        l.Deplie = 0;
        ModifierArticle(suivant, l);
    }
}

void TInfosAffichageBaseUtilisateur::Deplier(int position) {
    TypeArticleLigne* article = triAffichage_->Element(position);
    if (!article || ProfondeurLigne(article->Enregistrement) == profondeurMax_) return;
    TypeLigne l = article->Enregistrement;
    const bool etaitDeplie = l.Deplie != 0;
    l.Deplie = etaitDeplie ? 0 : 1;
    ModifierArticle(article, l);
    ParcourirSousLignes(article, etaitDeplie);
}

void TInfosAffichageBaseUtilisateur::Replier(int position) {
    TypeArticleLigne* article = triAffichage_->Element(position);
    if (!article || ProfondeurLigne(article->Enregistrement) == profondeurMax_) return;
    TypeLigne l = article->Enregistrement;
    l.Deplie = 0;
    ModifierArticle(article, l);
    ParcourirSousLignes(article, true);
}

bool TInfosAffichageBaseUtilisateur::LigneALaPosition(int position, TypeLigne& ligne) const {
    const TypeArticleLigne* a = triAffichage_->Element(position);
    if (!a) return false;
    ligne = a->Enregistrement;
    return true;
}

int TInfosAffichageBaseUtilisateur::PositionDe(int numero) const {
    const TypeArticleLigne* a = ArticleDeLigne(numero);
    return a ? triAffichage_->Position(a) : 0;
}

int TInfosAffichageBaseUtilisateur::NombreVisibles() const {
    int n = 0;
    while (const TypeArticleLigne* a = triAffichage_->Element(n + 1)) {
        if (!a->Enregistrement.Visible) break;
        ++n;
    }
    return n;
}

bool TInfosAffichageBaseUtilisateur::ChercherLigne(const TypeArticleBaseUtilisateur& article,
                                                   int& ligne) const {
    TypeLigne cle;
    cle.Article.Genre = article.Genre;
    cle.Article.Numero = article.Numero;
    const TypeArticleLigne* a = triNumero_->Chercher(cle);
    ligne = a ? a->Enregistrement.Ligne : 0;
    return a != nullptr;
}

bool TInfosAffichageBaseUtilisateur::LireLigne(int numero, TypeLigne& ligne) const {
    const TypeArticleLigne* a = ArticleDeLigne(numero);
    if (!a) return false;
    ligne = a->Enregistrement;
    return true;
}

int TInfosAffichageBaseUtilisateur::NombreUtilisateursDuGroupe(const TypeLigne& groupe) const {
    const TypeArticleLigne* g = ArticleDeLigne(groupe.Ligne);
    if (!g) return 0;
    int n = 0;
    for (int p = triGroupe_->Position(g) + 1;; ++p) {
        const TypeArticleLigne* a = triGroupe_->Element(p);
        if (!a || a->Enregistrement.Parent != groupe.Ligne) break;
        ++n;
    }
    return n;
}

bool TInfosAffichageBaseUtilisateur::UtilisateurDuGroupe(const TypeLigne& groupe, int i,
                                                         TypeLigne& ligne) const {
    const TypeArticleLigne* g = ArticleDeLigne(groupe.Ligne);
    if (!g || i < 1) return false;
    const TypeArticleLigne* a = triGroupe_->Element(triGroupe_->Position(g) + i);
    if (!a || a->Enregistrement.Parent != groupe.Ligne) return false;
    ligne = a->Enregistrement;
    return true;
}

int TInfosAffichageBaseUtilisateur::PositionUtilisateurDansGroupe(const TypeLigne& groupe,
                                                                  const TypeLigne& utilisateur) const {
    const TypeArticleLigne* g = ArticleDeLigne(groupe.Ligne);
    if (!g) return 0;
    const int debut = triGroupe_->Position(g);
    for (int i = 1;; ++i) {
        const TypeArticleLigne* a = triGroupe_->Element(debut + i);
        if (!a || a->Enregistrement.Parent != groupe.Ligne) return 0;
        if (a->Enregistrement.Ligne == utilisateur.Ligne) return i;
    }
}

bool TInfosAffichageBaseUtilisateur::ValiderSelection(int numero) const {
    const TypeArticleLigne* a = ArticleDeLigne(numero);
    return a && ProfondeurLigne(a->Enregistrement) <= profondeurMax_ && a->Enregistrement.Ligne == numero;
}

void TInfosAffichageBaseUtilisateur::Selectionner(int ligne) {
    selection_ = ValiderSelection(ligne) ? ligne : 0;
}

void TInfosAffichageBaseUtilisateur::SelectionnerBis(int ligne) {
    selectionBis_ = ValiderSelection(ligne) ? ligne : 0;
}

void TInfosAffichageBaseUtilisateur::VerifierSelection(const TypeLigne& ligne) {
    if (selection_ && selection_ == ligne.Ligne && !ValiderSelection(selection_)) selection_ = 0;
    if (selectionBis_ && selectionBis_ == ligne.Ligne && !ValiderSelection(selectionBis_)) selectionBis_ = 0;
}

void TInfosAffichageBaseUtilisateur::InitialiserLigne(std::uint8_t genre, TypeLigne& ligne) const {
    ligne = TypeLigne{};
    if (interface_)
        interface_->InitialiserArticle(genre, ligne.Article);
    else
        ligne.Article.Genre = genre;
}
