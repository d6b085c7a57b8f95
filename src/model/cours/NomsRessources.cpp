#include "model/cours/NomsRessources.h"

#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"

#include <limits>

namespace {

constexpr std::uint8_t FormatPartieNomRessource = 2;

bool EnGroupeDeTravailConseils() {
    return GroupeDeTravailCourant() && GroupeDeTravailCourant()() == GroupeDeTravailConseils;
}

// The class-part naming mode of a ModeNomPartie value.
int ModePartieDeModeNom(std::uint8_t mode) {
    return mode == 1 ? 3 : mode == 2 ? 2 : 0;
}

// The text of a class part in that ModeNomPartie value, with its prefix.
QString TextePartieCourante(std::uint8_t mode, const QString& prefixe) {
    QString nom;
    NomPartieDeClasseCourante(ModePartieDeModeNom(mode), nom);
    return prefixe + nom;
}

// Runs f with the record current in the kind's table (cursor kept); false when it does not exist.
template <class F> bool SurRessourceNommee(TypeGenreRessource genre, std::uint32_t numero, F&& f) {
    TNetXi* t = HandleDeRessource(genre);
    if (t == nullptr || t->Handle() == nullptr || numero == 0) return false;
    t->EmpilerCourant();
    struct Fin {
        TNetXi* t;
        ~Fin() { t->DepilerCourant(); }
    } fin{t};
    if (!t->Handle()->XiLire(numero)) return false;
    f();
    return true;
}

void AjusterTexteRessource(const ISurfaceTexte* surface, int largeur, QString& texte) {
    if (surface == nullptr || texte.isEmpty()) return;
    if (largeur <= 0) {
        texte.clear();
        return;
    }
    const QString original = texte;
    qsizetype garde = original.size();
    QString essai = original;
    while (surface->LargeurTexte(essai) >= largeur) {
        if (--garde <= 0) {
            essai = original;
            break;
        }
        essai = original.left(garde) + QStringLiteral("...");
    }
    texte = essai;
}

} // namespace

TRessourceSelectionnee& DerniereRessourceSelectionnee() {
    static TRessourceSelectionnee r;
    return r;
}

TypeGenreRessource& GenreRessourceSelectionne() {
    static TypeGenreRessource g = TypeGenreRessource::Professeur;
    return g;
}

std::uint8_t& ModeNomPartie() {
    static std::uint8_t mode = 0;
    return mode;
}

std::function<int()>& GroupeDeTravailCourant() {
    static std::function<int()> f;
    return f;
}

// ---- Names ----

void NomRessourceCourante(std::uint8_t Genre, std::uint8_t Format, QString& Texte) {
    const auto genre = static_cast<TypeGenreRessource>(Genre & 0x7F);
    if (!EstGenreRessource(genre)) return;
    LibelleRessourceCourante(genre, Format, FormatPartieNomRessource, Texte);
}

void TexteRessourceCourante(TypeGenreRessource Genre, std::uint8_t Format, bool Decale, QString& Texte) {
    if (Genre == TypeGenreRessource::Groupe && EnGroupeDeTravailConseils()) {
        Texte = NomGroupeCourant();
        return;
    }
    const QString prefixe = Decale ? QStringLiteral("      ") : QString();
    if (Genre == GenreRessourceSelectionne() ||
        (Genre != TypeGenreRessource::Classe && Genre != TypeGenreRessource::PartieDivision)) {
        NomRessourceCourante(std::uint8_t(Genre), Format, Texte);
        return;
    }
    if (Genre == TypeGenreRessource::PartieDivision) {
        Texte = TextePartieCourante(ModeNomPartie(), prefixe);
        return;
    }
    QString nom;
    NomRessourceCourante(std::uint8_t(Genre), Format, nom);
    Texte = prefixe + nom;
}

void TexteRessource(TypeGenreRessource Genre, std::uint32_t Numero, std::uint8_t Format, QString& Texte, bool Decale) {
    Texte.clear();
    SurRessourceNommee(Genre, Numero, [&] { TexteRessourceCourante(Genre, Format, Decale, Texte); });
}

void TexteRessourceCouranteAjuste(TypeGenreRessource Genre, const ISurfaceTexte* Surface, int Largeur,
                                  QString& Texte, const QString& Suffixe, bool Decale, std::uint8_t Format) {
    if (Genre == TypeGenreRessource::Groupe && EnGroupeDeTravailConseils()) {
        Texte = NomGroupeCourant();
        AjusterTexteRessource(Surface, Largeur, Texte);
        return;
    }
    TexteRessourceCourante(Genre, Format, Decale, Texte);
    Texte += Suffixe;
    if (Genre == TypeGenreRessource::PartieDivision && Genre != GenreRessourceSelectionne() && Surface != nullptr) {
        // Shorter namings first, before cutting the text.
        std::uint8_t mode = ModeNomPartie();
        const QString prefixe = Decale ? QStringLiteral("      ") : QString();
        while (mode != 0 && Surface->LargeurTexte(Texte) >= Largeur) {
            mode = mode == 1 ? 2 : 0;
            Texte = TextePartieCourante(mode, prefixe) + Suffixe;
        }
    }
    AjusterTexteRessource(Surface, Largeur, Texte);
}

void TexteRessourceAjuste(TypeGenreRessource Genre, std::uint32_t Numero, const ISurfaceTexte* Surface,
                          QString& Texte, const QString& Suffixe, bool Decale, std::uint8_t Format, int Largeur) {
    Texte.clear();
    SurRessourceNommee(Genre, Numero,
                 [&] { TexteRessourceCouranteAjuste(Genre, Surface, Largeur, Texte, Suffixe, Decale, Format); });
}

void AjouterRessourceAListe(TypeGenreRessource Genre, bool Court, const TDomaine& Semaines, QString& Liste,
                            std::uint8_t& Genres) {
    if (std::uint8_t(Genre) <= 7) Genres = std::uint8_t(Genres | (1u << std::uint8_t(Genre)));
    if (!Liste.isEmpty()) Liste += QStringLiteral(", ");
    if (Court) {
        QString nom;
        NomRessourceCourante(std::uint8_t(Genre), 0, nom);
        Liste += nom;
    } else {
        QString nom;
        TexteRessourceCouranteAjuste(Genre, nullptr, std::numeric_limits<int>::max(), nom, QString(), false, 2);
        if (Genre == TypeGenreRessource::Groupe)
            nom = QLatin1Char('[') + nom + QLatin1Char(']');
        else if (Genre == TypeGenreRessource::PartieDivision && ModeNomPartie() == 0)
            nom = QLatin1Char('<') + nom + QLatin1Char('>');
        Liste += nom;
    }
    const bool plusieurs = (Genre == TypeGenreRessource::Professeur || Genre == TypeGenreRessource::Salle) &&
                           NombreDOccurencesRessourceCourante(Genre) > 1;
    if (!plusieurs) return;
    TNetCours* cours = CoursBaseCourante();
    if (cours == nullptr || cours->Handle() == nullptr) return;
    const std::uint32_t n = NombreMaximalParSemaineDeRelationsDeRessource(
        Genre, NumeroRessourceCourante(Genre), cours->Handle()->XiNumeroCourant(), Semaines, false);
    if (n > 1) Liste += QStringLiteral(" (%1)").arg(n);
}

void AjouterRessourceDeRelationCourante(TTableauIndices& Ensemble) {
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    if (relations == nullptr || relations->Handle() == nullptr || relations->Handle()->XiNumeroCourant() == 0) return;
    Ensemble.Ajouter(relations->Courant().Composante);
}

bool TraitementAjouterRessourceAListe(TVisiteRessourceDuCours& Visite) {
    auto* donnees = static_cast<TDonneesListeRessources*>(Visite.Donnees);
    TNetRelationCoursRessource* relations = RelationsCoursRessourceBaseCourante();
    TNetCours* cours = CoursBaseCourante();
    if (donnees == nullptr || relations == nullptr || cours == nullptr || cours->Handle() == nullptr) return false;
    const std::uint32_t numeroCours = relations->Courant().Cours;
    cours->EmpilerCourant();
    struct Fin {
        TNetCours* t;
        ~Fin() { t->DepilerCourant(); }
    } fin{cours};
    if (!cours->Handle()->XiLire(numeroCours)) return false;
    SurRessourceNommee(Visite.GenreRessource, Visite.Composante, [&] {
        AjouterRessourceAListe(Visite.GenreRessource, donnees->Court, donnees->Semaines, donnees->Liste,
                               donnees->Genres);
    });
    return false;
}

bool TraitementAjouterRessourceDeRelation(TVisiteRessourceDuCours& Visite) {
    if (auto* ensemble = static_cast<TTableauIndices*>(Visite.Donnees)) AjouterRessourceDeRelationCourante(*ensemble);
    return false;
}

// ---- Display kinds and the selection ----

std::array<std::shared_ptr<IGenreAffichage>, NombreGenresAffichage>& GenresAffichage() {
    static std::array<std::shared_ptr<IGenreAffichage>, NombreGenresAffichage> genres;
    return genres;
}

std::function<int()>& GenreAffichageCourant() {
    static std::function<int()> f;
    return f;
}

int GenreAffichageDeGenreRessource(TypeGenreRessource Genre) {
    switch (Genre) {
    case TypeGenreRessource::Professeur: return 2;
    case TypeGenreRessource::Groupe: return 5;
    case TypeGenreRessource::Classe:
    case TypeGenreRessource::PartieDivision: return 3;
    case TypeGenreRessource::Salle: return 6;
    }
    return -1;
}

bool EstGenreAffichageRessource(int GenreAffichage) {
    return GenreAffichage == 2 || GenreAffichage == 3 || GenreAffichage == 5 || GenreAffichage == 6;
}

namespace {

IGenreAffichage* GenreAffichageNumero(int genre) {
    if (genre < 0 || genre >= NombreGenresAffichage) return nullptr;
    return GenresAffichage()[std::size_t(genre)].get();
}

// The element of the pairs becomes the only member of both sets of the display kind.
void SelectionnerElement(int genreAffichage, std::uint32_t ressource, TypeGenreRessource genre,
                         std::uint32_t liee, TypeGenreRessource genreLiee) {
    IGenreAffichage* g = GenreAffichageNumero(genreAffichage);
    std::uint32_t element = 0;
    if (g == nullptr || !g->EncoderElement(ressource, genre, liee, genreLiee, element)) return;
    for (TTableauIndices* s : {&g->Selection(), &g->SecondeSelection()}) {
        s->Vider();
        s->Ajouter(element);
    }
}

} // namespace

void SelectionnerRessource(TypeGenreRessource Genre, std::uint32_t Numero) {
    DerniereRessourceSelectionnee() = {Genre, Numero};
    if (Genre == TypeGenreRessource::PartieDivision && GenreRessourceSelectionne() == TypeGenreRessource::Groupe) {
        TNetRelationGroupeComposante* relations = RelationsGroupeComposanteBaseCourante();
        const std::vector<std::uint32_t> groupes =
            relations != nullptr && relations->Handle() != nullptr
                ? relations->GroupesDeComposante(TypeGenreRessource::PartieDivision, Numero)
                : std::vector<std::uint32_t>{};
        if (!groupes.empty())
            SelectionnerElement(5, groupes.front(), TypeGenreRessource::Groupe, Numero, TypeGenreRessource::PartieDivision);
        return;
    }
    if (Genre == TypeGenreRessource::PartieDivision) {
        GenreRessourceSelectionne() = TypeGenreRessource::Classe;
        SelectionnerElement(3, ClasseDePartieDeClasse(Numero), TypeGenreRessource::Classe, Numero,
                            TypeGenreRessource::PartieDivision);
        return;
    }
    GenreRessourceSelectionne() = Genre;
    SelectionnerElement(GenreAffichageDeGenreRessource(Genre), Numero, Genre, Numero, Genre);
}

bool EstRessourceSelectionnee(int GenreAffichage, TypeGenreRessource Genre, std::uint32_t Numero) {
    IGenreAffichage* g = GenreAffichageNumero(GenreAffichage);
    if (g == nullptr) return false;
    const TTableauIndices& selection = g->Selection();
    for (quint32 i = 1; i <= selection.Nombre(); ++i) {
        TRessourceSelectionnee premiere, seconde;
        if (g->DecomposerElementAffiche(selection.Element(i), premiere, seconde) && seconde.Genre == Genre &&
            seconde.Numero == Numero)
            return true;
    }
    return false;
}

bool PremiereRessourceSelectionnee(TypeGenreRessource& Genre, std::uint32_t& Numero) {
    IGenreAffichage* g = GenreAffichageNumero(GenreAffichageCourant() ? GenreAffichageCourant()() : -1);
    if (g == nullptr || g->Selection().Nombre() == 0) return false;
    TRessourceSelectionnee premiere, seconde;
    if (!g->DecomposerElementAffiche(g->Selection().Element(1), premiere, seconde)) return false;
    Genre = seconde.Genre;
    Numero = seconde.Numero;
    return true;
}
