// The course table COURS of one base: one record per course, with its kind, its state on the week
// grid, its week sets, its place among parent and child courses and its references to the subject,
// site, weighting, alternation, modality, calendar, course label and council president.
//
// Fields marked "memory" are not stored in the file; they are rebuilt at load or by the course
// displays. `CoursPere` is the course's root: itself for a simple or parent course, the parent for a
// child (the parent/child relation table answers it; until that table registers its answer, a child
// has no known parent).
#pragma once
#include "core/Domaine.h"
#include "core/Resultat.h"
#include "database/TableNet.h"

#include <cstdint>
#include <functional>
#include <memory>

enum class TypeStatutCours : std::uint8_t {
    EnseignementNormal = 0,
    ConseilDeClasse = 1,
    EnseignementRemplacement = 2,
    EnseignementAnnule = 3,
    EnseignementPermanence = 4,
};

// A course is placed exactly when it is Impose or Pose.
enum class TypeEtatCours : std::uint8_t { EnEchec = 0, Impose = 1, Pose = 2, APoser = 3 };

enum class TypeParenteCours : std::uint8_t { CoursSimple = 0, CoursPere = 1, CoursFils = 2 };

enum class TypePeriodeCours : std::uint8_t { SemaineA = 0, SemaineB = 1, SemaineAB = 2, SemaineQ = 3 };

struct TArticleCours {
    std::uint32_t Ident;
    TypeStatutCours StatutCours;
    bool DansDomaine; // memory
    std::uint8_t ChoixSemaine;
    TDomaine DomaineCours;        // weeks placed; empty when not placed
    TDomaine DomainePotentiel;    // weeks the course is to take place
    std::int32_t ValeurTri1;      // memory; 0x80000001 when not set
    std::int32_t ValeurTri2;      // memory
    std::uint32_t Place;          // NONPLACE when not placed; a child's is relative to its parent's
    std::uint32_t PlaceMemorisee; // memory
    std::uint32_t Duree;          // in places, at least 1
    std::uint32_t LibelleCours;   // LIBELLECOURS, 0 for none
    bool EstExtrait;              // memory
    TypeEtatCours Etat;
    std::uint8_t Marque; // memory; bit 7 the course mark
    TypePeriodeCours Periode;
    std::uint8_t RaisonEchec;
    std::uint32_t NumeroImportGEP; // memory
    std::uint8_t ModeRepartition;
    std::uint8_t ModeRepartitionReel;
    std::uint8_t EtatRepartition; // memory
    TypeParenteCours Parente;
    std::uint32_t CoursPere; // memory
    std::uint32_t IdentifiantCours;
    std::uint8_t ModaliteDElection;
    bool AvecInterClasse;
    std::uint16_t InfosCours;
    double DerniereModif;
    bool Fractionnable;
    std::uint32_t Matiere;
    std::uint32_t Site; // 0 for none
    std::uint32_t Ponderation;
    std::uint32_t Alternance;
    std::uint32_t Modalite;
    std::uint32_t Calendrier;   // 0 for none
    bool AlternanceAutomatique; // memory
    bool CoursFilsVolatiles;
    std::uint32_t PresidentConseil; // 0 for none
    std::uint8_t StatusExportTaliSen;
    std::uint8_t StatusExportSTSWEB;
    bool CoEnseignement;
    bool PersonnaliseForce;
    std::uint8_t ImpressionMonoBloc;
    std::uint8_t TypeImpressionSeancesProfesseurs;
};

inline constexpr std::uint32_t TailleArticleFichierCours = 92;
inline constexpr std::int32_t ValeurTriNonDefinie = std::int32_t(0x80000001u);

inline bool EtatCoursPlace(TypeEtatCours etat) {
    return etat == TypeEtatCours::Impose || etat == TypeEtatCours::Pose;
}

std::shared_ptr<const TDescriptionTable> DescriptionCours();

class TNetCours : public TNetTableEntite<TArticleCours> {
public:
    explicit TNetCours(INetBaseTables& base, int slot = -1);
    ~TNetCours() override;

    static std::unique_ptr<TNetCours> CreerTableCours(INetBaseTables& base, const TypeVersion& version,
                                                      int slot);

    // The identifier counter of child courses: the largest IdentifiantCours seen.
    std::uint32_t CompteurIdentifiantCours() const { return compteurIdentifiantCours_; }
    // counter := counter + 1; answers it.
    std::uint32_t NouvelIdentifiantCours() { return ++compteurIdentifiantCours_; }

    // All zero, then the default label, subject, weighting, alternation, modality and council president
    // of their tables; no site, no calendar.
    void InitialiserArticleCours(TArticleCours& article);
    static std::uint32_t TailleArticlesCours(std::uint32_t n) { return n * sizeof(TArticleCours); }

    // A reference of the current record does not name a live record (the label, site, calendar,
    // council president and CoursPere only when not 0). The current record is kept.
    bool ReferencesCoursInvalides();

    bool CoursExiste(std::uint32_t numero) const;
    std::uint32_t IdentDeCours(std::uint32_t numero) const;
    std::uint32_t NumeroDeCoursParIdent(std::uint32_t ident) const;

    // A table made anew for another base starts its identifier counter again.
    void CreerXi() override;
    // Walks the checkers with the tables they ask for found once for the walk.
    IResultat VerifierDonnee(TOptionsVerification* options) override;

protected:
    void PreparerArticleCharge(unsigned char* memoire, std::uint32_t numero) override;
    IResultat FaireApresChargementArticle(const unsigned char* fichier, std::uint32_t numero,
                                          unsigned char* memoire) override;
    void ApresModificationArticle(EGenreModification genre, std::uint32_t numero) override;

private:
    // CoursPere from the parent/child relation: the parent of a child course, else the course itself.
    std::uint32_t PereSelonRelations(std::uint32_t numero);

    std::uint32_t compteurIdentifiantCours_ = 0;
    TInscriptionSlot<TNetCours> inscription_;
};

// The parent of a child course as the parent/child relation table RELATIONCOURS answers it (the course
// itself when it has none). Registered by that table's module; unset, every course is its own root.
using TPereDeCoursFils = std::function<std::uint32_t(INetBaseTables& base, std::uint32_t cours)>;
TPereDeCoursFils& PereDeCoursFils();

extern THandlesTable<TNetCours> HandlesCours;
// The table of the current base slot (NumeroBaseCourante); nullptr when that slot has none.
TNetCours* CoursBaseCourante();
TNetCours* TableCours(INetBaseTables& base);

// On the current base slot; cursor preserved.
bool CoursExiste(std::uint32_t numero);
std::uint32_t IdentDeCours(std::uint32_t numero);
std::uint32_t NumeroDeCoursParIdent(std::uint32_t ident);
// Courses have no default record.
std::uint32_t NumeroDeCoursParDefaut();

// XiPourChaque over the course table of the current base on that index, current course saved and
// restored; false without a course table. The action reads the course through the table's buffer.
bool ParcourirCours(int numIndex, const std::function<bool()>& action,
                    const std::function<bool()>& filtre = {});
