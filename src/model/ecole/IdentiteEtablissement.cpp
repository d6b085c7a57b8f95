#include "model/ecole/IdentiteEtablissement.h"
#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinGenreEtablissement.h"

#include "core/Dictionnaire.h"

#include <algorithm>

namespace {

using EControle = EControleIdentiteEtablissement;

void Refuser(IResultatParCode* erreur, std::int32_t code, std::int32_t num) {
    if (erreur) *erreur = std::make_shared<TResultatParCode>(ModuleEtablissement, code, num);
}

bool Executer(TOrdreReseau& ordre, IResultatParCode* erreur) {
    IResultatParCode e;
    const bool ok = ResultatOK(ordre.Executer(), e);
    if (erreur) *erreur = e;
    return ok;
}

} // namespace

TIdentiteEtablissement::TIdentiteEtablissement(TNetEtablissement& etablissements)
    : etablissements_(etablissements) {
    Actualiser();
}

QString TIdentiteEtablissement::LibelleNom() {
    return Traduire(QStringLiteral("FicParametreEtablissementIdentiteNom"));
}
QString TIdentiteEtablissement::LibelleNumero() {
    return Traduire(QStringLiteral("FicParametreEtablissementIdentiteNumero"));
}
QString TIdentiteEtablissement::LibelleType() {
    return Traduire(QStringLiteral("FicParametreEtablissementIdentiteType"));
}
QString TIdentiteEtablissement::LibelleValider() {
    return Traduire(QStringLiteral("WinConstValider"));
}
QString TIdentiteEtablissement::LibelleAnnuler() {
    return Traduire(QStringLiteral("WinConstAnnuler"));
}

TNetGenreEtablissement* TIdentiteEtablissement::Genres() const {
    TNetGenreEtablissement* g = etablissements_.TableGenres();
    return g != nullptr && g->Handle() != nullptr ? g : nullptr;
}

void TIdentiteEtablissement::Afficher() {
    if (ModeModification()) {
        labelTitre_ = Traduire(QStringLiteral("FicSaisieEtablissementLabelTitreModif"));
        titre_ = Traduire(QStringLiteral("FicSaisieEtablissementTitreModif"));
        TArticleEtablissement article{};
        if (etablissements_.Handle() != nullptr && etablissements_.LireArticle(Etablissement, article)) {
            Nom = article.Nom;
            Genre = article.GenreEtablissement;
        }
    } else {
        labelTitre_ = Traduire(QStringLiteral("FicSaisieEtablissementLabelTitre"));
        titre_ = Traduire(QStringLiteral("FicSaisieEtablissementTitre"));
    }
    RemplirListeGenres();
    SelectionnerGenre();
    Actualiser();
}

void TIdentiteEtablissement::RemplirListeGenres() {
    libellesGenres_.clear();
    numerosGenres_.clear();
    TNetGenreEtablissement* genres = Genres();
    if (genres == nullptr) return;
    for (std::uint32_t n : genres->Handle()->XiListerNumeros(2)) {
        const QString libelle = genres->LibelleDeGenreEtablissement(n);
        libellesGenres_.append(libelle.isEmpty() ? Traduire(QStringLiteral("FicEtatAucun")) : libelle);
        numerosGenres_.push_back(n);
    }
}

void TIdentiteEtablissement::SelectionnerGenre() {
    const auto it = std::find(numerosGenres_.begin(), numerosGenres_.end(), Genre);
    genreSelectionne_ = Genre == 0 || it == numerosGenres_.end() ? 0 : int(it - numerosGenres_.begin());
    if (numerosGenres_.empty()) genreSelectionne_ = -1;
}

void TIdentiteEtablissement::CBTypeEtablissementChange(int index) {
    if (index < 0 || std::size_t(index) >= numerosGenres_.size()) return;
    genreSelectionne_ = index;
    Genre = numerosGenres_[std::size_t(index)];
    if (TNetGenreEtablissement* genres = Genres()) genres->Handle()->XiLire(Genre);
}

void TIdentiteEtablissement::BtnTypeEtablissementClick(IChoixGenreEtablissement& choix) {
    SortirSiEnSaisieDlg();
    RemplirListeGenres();
    const std::optional<int> ligne =
        choix.ChoisirGenre(Traduire(QStringLiteral("FicParametreEtablissementIdentiteTypesEtablissement")),
                           Traduire(QStringLiteral("WinCoursBoutonFermer")), libellesGenres_);
    if (ligne) {
        if (*ligne >= 0 && std::size_t(*ligne) < numerosGenres_.size())
            Genre = numerosGenres_[std::size_t(*ligne)];
        else if (TNetGenreEtablissement* genres = Genres())
            Genre = genres->NumeroGenreEtablissementVide();
    }
    RemplirListeGenres();
    SelectionnerGenre();
}

// ---- In-place edits ----

bool TIdentiteEtablissement::EditIdentiteEtablissementMouseUp(EControle panel) {
    if (saisie_) {
        TerminerSaisie(EFinSaisieIdentite::Autre);
        return false;
    }
    if (panel != EControle::Nom && panel != EControle::Numero) return false;
    saisie_ = panel;
    // The edit starts from what was entered so far (at showing: the establishment's name, no number).
    texteSaisie_ = (panel == EControle::Nom ? Nom : NumeroRNE).left(LongueurMaxSaisie());
    return true;
}

int TIdentiteEtablissement::LongueurMaxSaisie() const {
    return saisie_ == EControle::Numero ? LongueurMaxNumero : LongueurMaxNom;
}

const QString& TIdentiteEtablissement::ModifierTexteSaisie(const QString& texte) {
    if (saisie_ && texte.size() <= LongueurMaxSaisie()) texteSaisie_ = texte;
    return texteSaisie_;
}

std::optional<EControle> TIdentiteEtablissement::TerminerSaisie(EFinSaisieIdentite fin) {
    if (!saisie_) return std::nullopt;
    const EControle panel = *saisie_;
    saisie_.reset();
    if (panel == EControle::Nom)
        Nom = texteSaisie_.left(LongueurMaxNom);
    else
        NumeroRNE = texteSaisie_.left(LongueurMaxNumero);
    texteSaisie_.clear();
    Actualiser();
    if (fin == EFinSaisieIdentite::Entree || fin == EFinSaisieIdentite::Tabulation)
        return PasserAuControleSuivant(panel);
    return std::nullopt;
}

void TIdentiteEtablissement::AbandonnerSaisie() {
    saisie_.reset();
    texteSaisie_.clear();
}

void TIdentiteEtablissement::SortirSiEnSaisieDlg() {
    if (saisie_) TerminerSaisie(EFinSaisieIdentite::Autre);
}

EControle TIdentiteEtablissement::ControleSuivant(EControle controle) const {
    constexpr int nombre = 5;
    for (int i = 1; i <= nombre; ++i) {
        const auto c = EControle((int(controle) + i) % nombre);
        if (c != EControle::Valider || ValiderActif()) return c;
    }
    return controle;
}

std::optional<EControle> TIdentiteEtablissement::PasserAuControleSuivant(EControle panel) {
    const EControle suivant = ControleSuivant(panel);
    if (suivant == EControle::Nom || suivant == EControle::Numero) EditIdentiteEtablissementMouseUp(suivant);
    return suivant;
}

// ---- State ----

bool TIdentiteEtablissement::ValiderActif() const {
    return !NumeroRNE.isEmpty() && !Nom.isEmpty();
}

void TIdentiteEtablissement::Actualiser() {
    editNumero_ = NumeroRNE;
    editNom_ = Nom;
}

// ---- Validation ----

bool TIdentiteEtablissement::VerifierGenre(IResultatParCode* erreur) const {
    if (Genre == 0) return true;
    const TNetGenreEtablissement* genres = Genres();
    if (genres != nullptr && genres->GenreEtablissementExiste(Genre)) return true;
    Refuser(erreur, CodeEntiteReferenceeInexistante, std::int32_t(Genre));
    return false;
}

bool TIdentiteEtablissement::BtnValiderClick(IResultatParCode* erreur) {
    SortirSiEnSaisieDlg();
    if (erreur) erreur->reset();
    if (!ValiderActif()) {
        Refuser(erreur, CodeModificationImpossible, -1);
        return false;
    }
    if (!ModeModification()) return true;
    if (etablissements_.Handle() == nullptr) {
        Refuser(erreur, CodeElementInexistant, std::int32_t(Etablissement));
        return false;
    }
    XiGardeCourant garde(*etablissements_.Handle());
    TArticleEtablissement article{};
    if (!etablissements_.LireArticle(Etablissement, article)) {
        Refuser(erreur, CodeElementInexistant, std::int32_t(Etablissement));
        return false;
    }
    // The kind order checks that the kind exists; checked alone first, then the three items are
    // written together so that a refusal leaves the record whole.
    TOrdreModifierGenreEtablissementEtablissement verification(etablissements_, Genre, ModeVerifier);
    verification.SetArticle(Etablissement);
    if (!Executer(verification, erreur)) return false;
    article.Nom = Nom;
    article.NumeroRNE = NumeroRNE;
    article.GenreEtablissement = Genre;
    TOrdreModifierEtablissementSurModele modification(etablissements_, article, ModeFaire);
    modification.SetArticle(Etablissement);
    return Executer(modification, erreur);
}

std::uint32_t TIdentiteEtablissement::CreerEtablissementSaisi(std::int32_t rang, IResultatParCode* erreur) {
    if (erreur) erreur->reset();
    if (etablissements_.Handle() == nullptr) {
        Refuser(erreur, CodeCreationImpossible, -1);
        return 0;
    }
    if (!VerifierGenre(erreur)) return 0;
    TArticleEtablissement article;
    TNetEtablissement::ViderArticleEtablissement(article);
    article.Nom = Nom;
    article.NumeroRNE = NumeroRNE;
    article.GenreEtablissement = Genre;
    article.RangEtablissement = rang;
    TOrdreCreerEtablissementSurModele creation(etablissements_, article, ModeFaire);
    if (!Executer(creation, erreur)) return 0;
    return creation.GetArticleCree();
}
