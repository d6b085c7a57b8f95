// The availability table DISPONIBILITE of one base: wishes, soft and hard unavailabilities and the two
// replacement priorities of a teacher, a class, a room or a course, each on a range of grid places
// [PlaceDebut, PlaceFin] and a week set.
//
// Invariants kept by the orders (and restored by the load checkers for what a file brings):
// GenreArticle 0..3 names a live record of its kind's table, GenreDisponibilite is 0..4,
// PlaceDebut <= PlaceFin < the base's number of grid places, and the week set meets weeks 1..52.
// Index 2 keeps the availabilities of one record together, grouped by kind in increasing order.
//
// Which record carries a resource's availabilities: a class part's are its class's, a room in a room
// group has those of the outermost group, a group has none (its components carry them).
#pragma once
#include "core/Domaine.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <vector>

enum class TypeGenreRessource : std::uint8_t;

enum class TypeGenreArticleDispo : std::uint8_t {
    GA_Professeur = 0,
    GA_Classe = 1,
    GA_Salle = 2,
    GA_Cours = 3
};
enum class TypeGenreDisponibilite : std::uint8_t {
    GD_Voeu = 0,
    GD_IndisponibiliteSouple = 1,
    GD_IndisponibiliteDure = 2,
    GD_PrioriteRemplacement1 = 3,
    GD_PrioriteRemplacement2 = 4
};
inline constexpr std::uint8_t GenreArticleDispoMax = 3;
inline constexpr std::uint8_t GenreDisponibiliteMax = 4;

struct TArticleDisponibilite {
    std::uint32_t Ident;
    TypeGenreArticleDispo GenreArticle;
    std::uint32_t NumeroArticle; // record of the table of GenreArticle
    std::uint32_t PlaceDebut;
    std::uint32_t PlaceFin; // inclusive
    TypeGenreDisponibilite GenreDisponibilite;
    TDomaine DomaineDisponibilite;
};

inline constexpr std::uint32_t TailleArticleFichierDisponibilite = 26;
inline constexpr std::uint32_t TailleArticleFichierDisponibiliteAvant1500 = 28;
inline constexpr std::int32_t ModuleDisponibilite = 27;
inline constexpr std::int32_t CodeArticleDispoInexistant = 75;

std::shared_ptr<const TDescriptionTable> DescriptionDisponibilite();

// "PROFESSEUR", "CLASSE", "SALLE", "COURS"; empty above 3.
QString NomTableDeGenreArticleDispo(TypeGenreArticleDispo genre);
// Classe -> GA_Classe, Salle -> GA_Salle, any other kind -> GA_Professeur; and back.
TypeGenreArticleDispo GenreArticleDeGenreRessource(TypeGenreRessource genre);
TypeGenreRessource GenreRessourceDeGenreArticle(TypeGenreArticleDispo genre);
// "GA_Professeur"... and "GD_Voeu", "GD_IndisponibiliteSouple", "GD_IndisponibiliteDure"; empty otherwise.
QString TexteGenreArticleDispo(TypeGenreArticleDispo genre);
QString TexteGenreDisponibilite(TypeGenreDisponibilite genre);

// The record that carries the availabilities of a resource: Ok false for a group, or when the resource
// is not a live record.
struct TPorteurDisponibilites {
    bool Ok = false;
    TypeGenreArticleDispo Genre = TypeGenreArticleDispo::GA_Professeur;
    std::uint32_t Numero = 0;
};
TPorteurDisponibilites RessourcePorteuseDeDisponibilites(INetBaseTables& base, TypeGenreRessource genre,
                                                         std::uint32_t numero);

class TNetDisponibilite : public TNetTableEntite<TArticleDisponibilite> {
public:
    explicit TNetDisponibilite(INetBaseTables& base, int slot = -1);
    ~TNetDisponibilite() override;

    static std::unique_ptr<TNetDisponibilite> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                         int slot);

    static void InitialiserDisponibilite(TArticleDisponibilite& article);
    bool Existe(std::uint32_t numero) const;
    // The copy, zeroed when absent.
    TArticleDisponibilite LireDisponibilite(std::uint32_t numero) const;

    // The record exists in the table of its kind (false above 3 or when the base lacks that table).
    bool ArticleDispoExiste(TypeGenreArticleDispo genre, std::uint32_t numero) const;
    std::uint32_t IdentDArticleDispo(TypeGenreArticleDispo genre, std::uint32_t numero) const;
    std::uint32_t NumeroDArticleDispoParIdent(TypeGenreArticleDispo genre, std::uint32_t ident) const;

    // The grid's number of places of this table's base.
    std::uint32_t NombrePlaces() const;

    // The availabilities of (genre, numero), of one kind (genreDispo 0..4) or of every kind (-1), in
    // index order (by kind, then record number).
    std::vector<std::uint32_t> DisponibilitesDArticle(TypeGenreArticleDispo genre, std::uint32_t numero,
                                                      int genreDispo = -1) const;

    // Debug text: "Disponibilite" right-aligned to `indentation`, then the fields of `champs` (bits 0..7:
    // number, Ident, GenreArticle, the record, PlaceDebut, PlaceFin, GenreDisponibilite, weeks) and the
    // suffix. The record is shown by number, or by Ident when avecIdents.
    QString DumpDisponibilite(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                              int indentation, bool avecIdents = false) const;

private:
    TInscriptionSlot<TNetDisponibilite> inscription_;
};

extern THandlesTable<TNetDisponibilite> HandlesDisponibilite;
TNetDisponibilite* DisponibilitesBaseCourante();
TNetDisponibilite* TableDisponibilite(INetBaseTables& base);

// ---- Orders (module 27) ----
// Creation refuses (module 27): 75 for a record of its kind that does not exist (its number), 5 for a
// kind of availability above 4, a place range outside 0 <= PlaceDebut <= PlaceFin < the number of
// places, or a week set holding no week of 1..52. The changes of places and weeks refuse the same way
// under 4; a missing target gives 3.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresDisponibilite();

std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerDisponibiliteSurModele(TNetDisponibilite& table, const TArticleDisponibilite& modele,
                                 std::uint8_t mode);
std::unique_ptr<TOrdreCreerArticleSurModele>
OrdreCreerDisponibilite(TNetDisponibilite& table, TypeGenreArticleDispo genre, std::uint32_t numero,
                        TypeGenreDisponibilite genreDispo, std::uint32_t placeDebut, std::uint32_t placeFin,
                        const TDomaine& domaine, std::uint8_t mode);
// On the table's current record (or the one given to SetArticle).
std::unique_ptr<TOrdreSupprimerArticle> OrdreSupprimerDisponibilite(TNetDisponibilite& table,
                                                                    std::uint8_t mode);
std::unique_ptr<TOrdreSupprimerTableauArticles>
OrdreSupprimerTableauDeDisponibilites(TNetDisponibilite& table, TArrayOfNumero* numeros, std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierPlacesDisponibilite(TNetDisponibilite& table,
                                                                         std::uint32_t placeDebut,
                                                                         std::uint32_t placeFin,
                                                                         std::uint8_t mode);
std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierDomaineDisponibilite(TNetDisponibilite& table, const TDomaine& domaine, std::uint8_t mode);
// The same changes on each record of an array (failures under 4 with the record).
std::unique_ptr<TOrdreTableauUnitaire>
OrdreModifierPlacesTableauDisponibilites(TNetDisponibilite& table, TArrayOfNumero* numeros,
                                         std::uint32_t placeDebut, std::uint32_t placeFin, std::uint8_t mode);
std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierDomaineTableauDisponibilites(TNetDisponibilite& table,
                                                                                 TArrayOfNumero* numeros,
                                                                                 const TDomaine& domaine,
                                                                                 std::uint8_t mode);

// Copies every availability of (genre, source), on every week, to (genre, destination) through
// creations in the order's mode; nothing of the destination is deleted first. Each failed copy is
// cumulated under (27, 5, -1) and the copy goes on; nil when every copy was created.
class TOrdreCopierDisponibilitesArticle : public TOrdreDBReseauModal {
public:
    TOrdreCopierDisponibilitesArticle(TNetDisponibilite& table, TypeGenreArticleDispo genre,
                                      std::uint32_t source, std::uint32_t destination, std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleDisponibilite; }

protected:
    IResultat Traiter() override;

private:
    TNetDisponibilite& table_;
    TypeGenreArticleDispo genre_;
    std::uint32_t source_, destination_;
};

// Gives every teacher, class or room (genre below GA_Cours; nothing for courses) the availabilities of
// the kind's standard record (its nameless default record): each other record, in creation order and
// except the placeholder teacher "not designated", loses its own availabilities and gets copies of the
// standard ones, in the order's mode. The first failing record stops the walk under (27, 5, -1), and
// the records already done are then restored: the order changes all of them or none.
class TOrdreAffecterDisponibilitesStandardsATousLesArticles : public TOrdreDBReseauModal {
public:
    TOrdreAffecterDisponibilitesStandardsATousLesArticles(TNetDisponibilite& table, TypeGenreArticleDispo genre,
                                                          std::uint8_t mode);
    std::int32_t ModuleErreurs() const override { return ModuleDisponibilite; }

protected:
    IResultat Traiter() override;

private:
    TNetDisponibilite& table_;
    TypeGenreArticleDispo genre_;
};

// ---- Checkers run at load ----
// Each tests the current record and, failing, deletes it ("Suppression du Disponibilite ...").
class TVerificateurDisponibilite : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    virtual bool Correct(const TNetDisponibilite& t, const TArticleDisponibilite& a) const = 0;
    virtual QString TexteErreur() const = 0;
    TNetDisponibilite& Disponibilites() const { return static_cast<TNetDisponibilite&>(*Table()); }
};
#define ZEF_VERIFICATEUR_DISPONIBILITE(Nom)                                                                  \
    class Nom : public TVerificateurDisponibilite {                                                          \
    protected:                                                                                               \
        bool Correct(const TNetDisponibilite& t, const TArticleDisponibilite& a) const override;             \
        QString TexteErreur() const override;                                                                \
    };
ZEF_VERIFICATEUR_DISPONIBILITE(TVerificateurGenreArticleDeDisponibilite)
ZEF_VERIFICATEUR_DISPONIBILITE(TVerificateurGenreDisponibiliteDeDisponibilite)
ZEF_VERIFICATEUR_DISPONIBILITE(TVerificateurArticleDeDisponibilite)
ZEF_VERIFICATEUR_DISPONIBILITE(TVerificateurPlaceDebutDeDisponibilite)
ZEF_VERIFICATEUR_DISPONIBILITE(TVerificateurPlaceFinDeDisponibilite)
ZEF_VERIFICATEUR_DISPONIBILITE(TVerificateurPlacesDebutEtFinDeDisponibilite)
ZEF_VERIFICATEUR_DISPONIBILITE(TVerificateurDomaineDisponibilite)
ZEF_VERIFICATEUR_DISPONIBILITE(TVerificateurDisponibiliteCoursFils)
#undef ZEF_VERIFICATEUR_DISPONIBILITE
// Another record of the same owner, kind, range and weeks (1..52): the repair deletes the others found,
// keeping the record under test.
class TVerificateurDoublonDisponibilite : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

private:
    std::vector<std::uint32_t> doublons_;
};

// The table's creation, the deletion of a teacher's, class's, room's or course's availabilities with
// it, and the reader of its kind-dependent reference.
void EnregistrerTableDisponibilite();
