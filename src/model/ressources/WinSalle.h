// The rooms of a school (table SALLE) and the room groups (table RELATIONSALLES).
//
// A room whose NombreDOccurences is above 1 can take that many courses at one place: it is a room
// group, made of the rooms listed as its members in RELATIONSALLES, each with its priority in the
// group. A member may be a group itself, which gives at most two levels of groups above a single room.
// The room with an empty name is the blank room: it stands for no room.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleSalle {
    std::uint32_t Ident;
    TypeChaineCourte<15> Nom;
    std::uint32_t NombreDOccurences; // 1 a single room, above 1 a room group
    std::uint32_t Capacite;          // 0: not given
    std::uint32_t Site;              // always a live site
    std::uint32_t SalleGEP;          // 0: none
    bool EstExtraite;                // memory only
    TypeChaineCourte<40> Infos;
    TypeChaineCourte<60> EmailResponsable;
};

inline constexpr std::uint32_t TailleArticleFichierSalle = 256;

struct TArticleRelationSalles {
    std::uint32_t Ident;
    std::uint32_t Groupe;   // SALLE
    std::uint32_t Salle;    // SALLE, the member
    std::uint32_t Priorite; // 1 = first
};

inline constexpr std::uint32_t TailleArticleFichierRelationSalles = 16;

std::shared_ptr<const TDescriptionTable> DescriptionSalle();
std::shared_ptr<const TDescriptionTable> DescriptionRelationSalles();

// Indexes: 2 the name (unique, letter case ignored), 3 extracted then name, 4 SalleGEP.
class TNetSalle : public TNetTableEntite<TArticleSalle> {
public:
    explicit TNetSalle(INetBaseTables& base, int slot = -1);
    ~TNetSalle() override;

    static std::unique_ptr<TNetSalle> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);

    // Runs TOrdreCreerSallesParDefaut; its result is not looked at.
    void CreerArticlesParDefaut() override;

    // Zero-filled, one occurrence, the default site, no GEP room.
    void InitialiserArticleSalle(TArticleSalle& article);

    bool SalleExiste(std::uint32_t numero) const;
    // The blank room (empty name), 0 when none. Cursor preserved.
    std::uint32_t NumeroSalleVide();
    bool EstSalleVide(std::uint32_t numero) const;
    // Walks index 2 from the name and accepts only the very same characters. Cursor preserved.
    bool NumeroSalleParNom(const QString& nom, std::uint32_t& numero);
    // The room index 2 finds for the name (letter case ignored), 0 when none. Cursor preserved.
    std::uint32_t SalleDeNomSansCasse(const QString& nom);
    std::uint32_t IdentDeSalle(std::uint32_t numero) const;
    std::uint32_t NumeroDeSalleParIdent(std::uint32_t ident) const;
    // "" / 0 for a missing room.
    QString NomDeSalle(std::uint32_t numero) const;
    std::uint32_t NombreDOccurencesSalle(std::uint32_t numero) const;
    // The capacity as text, "-" when 0.
    QString CapaciteSalleEnTexte(std::uint32_t numero) const;
    // Exists and has more than one occurrence.
    bool SalleEstGroupe(std::uint32_t numero) const;
    // 1 single room, 2 room group, +4 in a group, +8 that group in a group; 0 for a missing room.
    std::uint8_t GenreSalle(std::uint32_t numero);
    // The rooms of a site, by name.
    std::vector<std::uint32_t> SallesDuSite(std::uint32_t site);

    // "Salle :" then, for fields 0 to 9 asked, "N°%d;", "Ident = %d;", "Nom = '%s';",
    // "NombreDOccurences = %s;", "Capacite = %s;", "Site = %d;", "SalleGEP = %d;", "EstExtraite = %s;",
    // "Infos = %s;", "EmailResponsable = %s;".
    QString DumpSalleCourante(std::uint16_t champs, const QString& suffixe, int indentation);
    QString DumpSalle(std::uint32_t numero, std::uint16_t champs, const QString& suffixe, int indentation);
    // Deletes the current room (not forced): "Suppression de la Salle" or "Suppression impossible pour la
    // Salle", followed by its dump.
    IResultat TexteSuppressionSalle();

private:
    TInscriptionSlot<TNetSalle> inscription_;
};

// Indexes: 2 (Groupe, Salle) unique, 3 (Salle, Groupe), 4 (Groupe, Priorite).
class TNetRelationSalles : public TNetTableEntite<TArticleRelationSalles> {
public:
    explicit TNetRelationSalles(INetBaseTables& base, int slot = -1);
    ~TNetRelationSalles() override;

    static std::unique_ptr<TNetRelationSalles> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                          int slot);

    bool RelationSallesExiste(std::uint32_t numero) const;
    // The relation of the pair, 0 when none. Cursor preserved.
    std::uint32_t NumeroRelationSalles(std::uint32_t groupe, std::uint32_t salle);
    // The group of a room: the first relation of index 3 for it; 0 when in no group.
    std::uint32_t GroupeDeSallesDe(std::uint32_t salle);
    // The outermost group above the room, 0 when in no group.
    std::uint32_t GroupeDeSallesRacineDe(std::uint32_t salle);
    // The room itself (avecSalle) then every group above it, innermost first.
    std::vector<std::uint32_t> GroupesDeSalle(std::uint32_t salle, bool avecSalle);
    // Groupe is the room itself or one of the groups above it.
    bool EstDansGroupeDeSalles(std::uint32_t salle, std::uint32_t groupe);
    // The relations (by member number: index 2) of the direct members of a group.
    std::vector<std::uint32_t> RelationsDuGroupe(std::uint32_t groupe);
    // The relations of a group's members in priority order (index 4).
    std::vector<std::uint32_t> RelationsDuGroupeParPriorite(std::uint32_t groupe);
    bool SalleAMembres(std::uint32_t groupe);

    // The members of a group, by member number; genres: 1 single rooms, 2 member groups, 4 the single
    // rooms of member groups (one level down). The treatment gets the member and its relation and
    // answers true to stop; the walk answers that.
    using TTraitementMembre = std::function<bool(std::uint32_t salle, std::uint32_t relation)>;
    bool ParcourirSallesDuGroupe(std::uint32_t groupe, std::uint8_t genres,
                                 const TTraitementMembre& traitement);
    std::uint32_t SommeOccurencesSallesDuGroupe(std::uint32_t groupe, std::uint8_t genres);
    // The highest priority among the direct members, 0 without members.
    std::uint32_t PrioriteMaxDuGroupe(std::uint32_t groupe);
    std::vector<std::uint32_t> SallesDuGroupe(std::uint32_t groupe, std::uint8_t genres);

    // "RelationSalles :" then "N°%d;", "Ident = %d;", "Groupe de salles = %d;", "Salle = %d;" for fields
    // 0 to 3 asked.
    QString DumpRelationSallesCourante(std::uint8_t champs, const QString& suffixe, int indentation);

private:
    TNetSalle* Salles();
    TInscriptionSlot<TNetRelationSalles> inscription_;
};

extern THandlesTable<TNetSalle> HandlesSalle;
extern THandlesTable<TNetRelationSalles> HandlesRelationSalles;
TNetSalle* SallesBaseCourante();
TNetSalle* TableSalle(INetBaseTables& base);
TNetRelationSalles* TableRelationSalles(INetBaseTables& base);

// The check of a new number of occurrences of a room (VerifierNombreDOccurencesSalle): 0 unchanged
// structure, 1 a single room becomes a group, 3 a member group grows within its parent, 4 a group
// shrinks, 5 a group becomes a single room; refusals: 2 a member cannot become a group, 6 missing
// room, 7 below the occurrences its courses use, 8 below its members' occurrences, 9 a group with
// members cannot become single, 10 above 100, 11 zero, 12 courses use several occurrences at once, 13
// above what the parent group leaves. Limite (and Texte for 13) say the bound.
std::uint8_t VerifierNombreDOccurencesSalle(INetBaseTables& base, std::uint32_t salle, std::uint32_t n,
                                            std::uint32_t& limite, QString& texte);
// The check of a new capacity: 0 missing room, 1 accepted, 2 below a group above it, 3 above a room
// reached from the group (Limite the bound).
std::uint8_t VerifierCapaciteSalle(INetBaseTables& base, std::uint32_t salle, std::uint32_t capacite,
                                   std::uint32_t& limite);
// The most occurrences of the room its placed courses take at once, over every week and place.
std::uint32_t OccupationMaximaleSalle(INetBaseTables& base, std::uint32_t salle);

// Why a room cannot join a group (bits: 0x001 the group itself, 0x002 another site, 0x004 capacity
// below the group's, 0x008 in another group, 0x010 already in this group, 0x020 too many occurrences,
// 0x040 a group into a group inside a group, 0x080 a group holding a group); 0 when it can.
std::uint16_t RaisonsRattachementSalleAGroupe(INetBaseTables& base, std::uint32_t groupe, std::uint32_t salle,
                                              bool avecOccurences);

class TVerificateurSiteDeSalle : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurSalleGEPDeSalle : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
// A name with leading or trailing blanks is trimmed (with "_1", "_2"... up to 98 when taken).
class TVerificateurClesUniquesSansTrimDeSalle : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
// A relation whose group or member is not a live room other than the blank one, or whose group has at
// most one occurrence, is deleted: "Suppression du RelationSalles" + dump.
class TVerificateurGroupeDeRelationSalles : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurNombreOccurencesGroupeDeRelationSalles : public TVerificateurGroupeDeRelationSalles {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};
class TVerificateurSalleDeRelationSalles : public TVerificateurGroupeDeRelationSalles {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
};

// ---- Uses of a room ----

inline constexpr std::uint16_t UtilisationSalleVide = 0x001;
inline constexpr std::uint16_t UtilisationSalleDisponibilites = 0x002;
inline constexpr std::uint16_t UtilisationSalleCoursNormaux = 0x008;
inline constexpr std::uint16_t UtilisationSalleConseils = 0x010;
inline constexpr std::uint16_t UtilisationSalleGroupe = 0x020;
inline constexpr std::uint16_t UtilisationSalleRencontres = 0x080;
inline constexpr std::uint16_t UtilisationSalleViolations = 0x100;
inline constexpr std::uint16_t UtilisationSallePriorites = 0x200;
inline constexpr std::uint16_t UtilisationSalleModifications = 0x400;
inline constexpr std::uint16_t UtilisationSallePublications = 0x800;

// The uses that other subsystems record about a room (meeting sessions, placement violations,
// publications); each answers false until its subsystem registers.
struct TServicesUtilisationsSalle {
    std::function<bool(INetBaseTables& base, std::uint32_t salle)> AffecteeAuxRencontres;
    std::function<bool(INetBaseTables& base, std::uint32_t salle)> DansViolations;
    std::function<bool(INetBaseTables& base, std::uint32_t salle)> AvecPublications;
};
TServicesUtilisationsSalle& ServicesUtilisationsSalle();

// For each bit asked (the blank-room bit always), whether the room has that use; the same bits set in
// the answer: the blank room, availability records, ordinary courses (status 0) and council courses
// (status 1) on weeks 1 to 52, group membership (a single room in a group, a group with members),
// meeting sessions, placement violations, resource priorities of a group, dated modifications,
// publications.
std::uint16_t UtilisationsSalle(INetBaseTables& base, std::uint32_t salle, std::uint16_t genres);
// The same for the current room of the current base.
std::uint16_t UtilisationsSalleCourante(std::uint16_t genres);

// The room kind of the resource dispatch, the merge rules, the rooms' default record for the school
// tables, and the rules of what depends on a deleted room or site. Idempotent.
void EnregistrerServicesSalle();
