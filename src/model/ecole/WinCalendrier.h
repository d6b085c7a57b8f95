// The calendar table (CALENDRIER): the calendars of a base, each a name, a kind and a rank unique in
// the base. Classes follow a calendar; groups and class parts follow the calendar of their classes.
// Calendar 0 stands for no calendar (there is no default record).
#pragma once
#include "core/ChaineCourte.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>

enum class TypeGenreRessource : std::uint8_t;

struct TArticleCalendrier {
    std::uint32_t Ident;
    TypeChaineCourte25 Libelle;
    std::uint8_t ModeleCalendrier; // 0 quarterly, 1 half-yearly, 2 weekly, 3 custom
    std::uint32_t Rang;
};

inline constexpr std::uint32_t TailleFichierCalendrier = 61;

std::shared_ptr<const TDescriptionTable> DescriptionCalendrier();

// The kind's text: the dictionary texts of "WinCalendrierTrimestriel", "WinCalendrierSemestriel",
// "Hebdomadaire", the text of "WinCalendrierPersonnalise"; '' for any other value.
QString LibelleModeleCalendrier(std::uint8_t modele);

class TNetCalendrier : public TNetTableEntite<TArticleCalendrier> {
public:
    TNetCalendrier(INetBaseTables& base, int slot);
    ~TNetCalendrier() override;
    int Slot() const { return inscription_.Slot(); }

    // ---- Accessors ----
    static void InitialiserArticleCalendrier(TArticleCalendrier& article);
    static std::uint32_t TailleArticlesCalendrier(std::uint32_t n);
    bool CalendrierExiste(std::uint32_t numero) const;
    // Zero-filled when absent; the current record is unchanged.
    bool LireArticleCalendrier(std::uint32_t numero, TArticleCalendrier& article) const;
    bool ExisteDeModele(std::uint8_t modele);
    // True when exactly one calendar has that kind; `numero` is that calendar, else 0.
    bool SeulDeModele(std::uint8_t modele, std::uint32_t& numero);
    // Moves.
    bool ChercherCalendrierParIdent(std::uint32_t ident);
    bool ChercherCalendrierParModeleEtNom(const TypeChaineCourte25& libelle, std::uint8_t modele);
    bool ChercherCalendrierParRang(std::uint32_t rang);
    // Cursor kept.
    bool ChercherCalendrierTrimestriel();
    bool ChercherCalendrierSemestriel();
    std::uint32_t IdentDeCalendrier(std::uint32_t numero) const;
    std::uint32_t NumeroDeCalendrierParIdent(std::uint32_t ident) const;
    std::uint32_t NumeroDeCalendrierParRang(std::uint32_t rang);
    std::uint32_t RangDeCalendrier(std::uint32_t numero) const;
    std::uint32_t NombreDeCalendriers() const;
    QString NomCalendrierCourant();
    QString NomDeCalendrier(std::uint32_t numero) const;
    QString LibelleModeleCalendrierCourant();
    QString LibelleModeleDeCalendrier(std::uint32_t numero) const;
    bool EstCalendrierPersonnalise(std::uint32_t numero) const;

    // Bits 0 to 4 of `champs` select the items.
    QString DumpCalendrierCourant(std::uint8_t champs, const QString& suffixe, int indentation);
    QString DumpCalendrier(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                           int indentation);

private:
    TInscriptionSlot<TNetCalendrier> inscription_;
};

extern THandlesTable<TNetCalendrier> HandlesCalendrier;

std::unique_ptr<TNetCalendrier> CreerTableCalendrier(INetBaseTables& base, const TypeVersion& version,
                                                     int slot);

// Static access on the table of the current base slot.
class TCalendrier {
public:
    TCalendrier() = delete;
    static bool Existe(std::uint32_t numero);
    static void LireArticle(std::uint32_t numero, TArticleCalendrier& article);
    // 0 when `numero` is 0 or absent.
    static std::uint32_t Rang(std::uint32_t numero);
    static bool ExisteDeModele(std::uint8_t modele);
    static bool SeulDeModele(std::uint8_t modele, std::uint32_t& numero);
};

TNetCalendrier* TableCalendrier();
// The calendar table of that base (nil when it has none).
TNetCalendrier* TableCalendrier(INetBaseTables& base);
bool CalendrierExiste(std::uint32_t numero);
// Always 0: there is no default calendar.
std::uint32_t NumeroDeCalendrierParDefaut();
bool ChercherCalendrierParIdent(std::uint32_t ident);
bool ChercherCalendrierParModeleEtNom(const TypeChaineCourte25& libelle, std::uint8_t modele);
bool ChercherCalendrierParRang(std::uint32_t rang);
bool ChercherCalendrierTrimestriel();
bool ChercherCalendrierSemestriel();
std::uint32_t IdentDeCalendrier(std::uint32_t numero);
std::uint32_t NumeroDeCalendrierParIdent(std::uint32_t ident);
std::uint32_t NumeroDeCalendrierParRang(std::uint32_t rang);
std::uint32_t RangDeCalendrier(std::uint32_t numero);
std::uint32_t NombreDeCalendriers();
QString NomCalendrierCourant();
QString NomDeCalendrier(std::uint32_t numero);
QString LibelleModeleCalendrierCourant();
QString LibelleModeleDeCalendrier(std::uint32_t numero);
bool EstCalendrierPersonnalise(std::uint32_t numero);
QString DumpCalendrierCourant(std::uint8_t champs, const QString& suffixe, int indentation);
QString DumpCalendrier(std::uint32_t numero, std::uint8_t champs, const QString& suffixe, int indentation);

// The calendar of the current record of the kind's table (classes: their `Calendrier`; class parts:
// the calendar of their class; groups: that of their component class, else component part, with the
// smallest record number; any other kind: 0).
std::uint32_t CalendrierDeRessourceCourante(TypeGenreRessource genre);
// The same for a record by number (cursor kept); 0 when it does not exist.
std::uint32_t CalendrierDeRessource(TypeGenreRessource genre, std::uint32_t numero);
