// How the school tables take part when another base is merged into the current one (the merge
// framework of database/FusionBase.h): kinds of establishment, contracts, GEP divisions, calendars,
// teachers and classes here; establishments in FusionEtablissements.h.
//
// Each table's rules say which source records are matched to a record already in the destination,
// which are created there (through the table's creation orders), how their references are translated
// into the destination's numbering, and what is refused. A record that cannot be brought over (a
// reference without a translation, a creation refused) is not dropped silently: its refusal is
// answered to the merge, which lists it in its result, naming the table and the record's ident.
#pragma once
#include "core/Resultat.h"

#include "core/Domaine.h"

#include <QtCore/QString>
#include <map>
#include <vector>
#include <cstdint>
#include <memory>

class TNetParametresFusion;

// A course placed in the source, to be placed again once every table is merged (by the merge of bases).
struct TPlacementAFaire {
    std::uint32_t Place = 0;  // target place in the destination's grid, its NONPLACE when none
    std::uint8_t Etat = 0;    // TypeEtatCours the course had in the source
    std::uint8_t Periode = 0; // TypePeriodeCours the course had in the source
    TDomaine Semaines{};      // its placed weeks, in the destination's year
};

// The course table's share of the merge options.
struct TOptionsFusionCours {
    bool ToutesLesCours = false; // substitute courses too
    // Bit 0 (ControleCalendriers): skip courses whose resources use another calendar; bit 3
    // (SurDomaine): merge on DomaineFusion into CalendrierFusion.
    std::uint8_t Drapeaux = 0;
    TDomaine DomaineFusion = MasqueDomaine;
    std::uint32_t CalendrierFusion = 0;
    std::vector<std::uint32_t> ClassesConseils; // sorted class numbers of the source
    std::int32_t DecalagePlaces = 0;
    // Set by the merge: the destination's identifier counter, added to every IdentifiantCours.
    std::uint32_t DecalageIdentifiants = 0;
    // Filled by the merge: new course number -> its placement request.
    std::map<std::uint32_t, TPlacementAFaire> PlacementsAFaire;
    // Counted by the merge: the courses left out by a calendar test.
    std::uint32_t CoursIgnores = 0;
};
inline constexpr std::uint8_t OptionFusionControleCalendriers = 0x01;
inline constexpr std::uint8_t OptionFusionSurDomaine = 0x08;

// The merge options (the caller's settings record, passed to the merge as TNetParametresFusion's
// Donnees). The caller clears the flags before the merge; the tables only set them.
struct TOptionsFusionEcole {
    // Low four bits, the calendar state: 1 the same calendars, 2 the two school years differ, 4 the
    // source's only calendar is added (the destination has none), 8 the source has no calendar and
    // every merged class receives `Calendrier`. 0x10: the source's establishment takes the number
    // `Etablissement`; 0x20: the destination's only establishment takes the source's number; 0x40:
    // the source's only establishment takes the destination's number.
    std::uint8_t Options = 1;
    // A calendar of the destination (record number), for option 8.
    std::uint32_t Calendrier = 0;
    // An establishment number (8 characters at most), for option 0x10.
    QString Etablissement;
    TOptionsFusionCours Cours;
    // The source's absences are brought over (their places moved to the destination's calendar and grid
    // by the course options' shift, and kept to DomaineFusion with OptionFusionSurDomaine).
    bool RecupererAbsences = true;
};

inline constexpr std::uint8_t OptionFusionMemeCalendrier = 0x01;
inline constexpr std::uint8_t OptionFusionAnneesDifferentes = 0x02;
inline constexpr std::uint8_t OptionFusionCalendrierAjoute = 0x04;
inline constexpr std::uint8_t OptionFusionCalendrierImpose = 0x08;
inline constexpr std::uint8_t OptionFusionNumeroChoisi = 0x10;
inline constexpr std::uint8_t OptionFusionNumeroDeLaSource = 0x20;
inline constexpr std::uint8_t OptionFusionNumeroDeLaDestination = 0x40;
inline constexpr std::uint8_t MasqueOptionsCalendrier = 0x0F;

// The merge's options (P.Donnees); nullptr when the caller gave none.
TOptionsFusionEcole* OptionsFusionEcole(const TNetParametresFusion& P);

// What the merge of the school tables asks of the program around it.
class IInterfaceFusionEcole {
public:
    virtual ~IInterfaceFusionEcole() = default;
    // The functionality "two establishments in one base" is on.
    virtual bool GestionNEtablissement() const { return false; }
    // Shows a message to the user (one close button; `titre` empty: no title).
    virtual void AfficherMessage(const QString& /*texte*/, const QString& /*titre*/) {}
};

// Installs what the merge asks (nullptr: the neutral answers above).
void DefinirInterfaceFusionEcole(std::shared_ptr<IInterfaceFusionEcole> interface);
IInterfaceFusionEcole& InterfaceFusionEcole();

// The refusal of a source record: "Article <ident> de la table <table> non fusionné : <raison>".
IResultat RefusFusionArticle(const QString& table, std::uint32_t ident, const QString& raison);
// The reason for a reference whose record was not brought over.
QString RaisonReferenceNonFusionnee(const QString& champ, std::uint32_t numero, const QString& table);

// The record number of the source record being merged (the current record of P's source table).
std::uint32_t NumeroSourceFusion(const TNetParametresFusion& P);

// A count of places of the source base's grid as the same duration in the destination's grid (the
// count unchanged when either grid has no place duration).
std::uint32_t ConvertirPlacesFusion(std::uint32_t places, const TNetParametresFusion& P);

// The class merge's calendar check (merge phase 0); nil when the classes agree. Exposed for the
// calendar and class rules.
IResultat VerifierCalendriersClassesFusion(TNetParametresFusion& P);

// Declares the merge rules of the school tables (establishments included) and of the reference tables
// their records point to (civilities, disciplines, statuses, subjects, levels, GEP teachers). Only the
// first call does anything; InstallerModeleEcole calls it.
void EnregistrerReglesFusionEcole();
