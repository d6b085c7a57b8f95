// The kinds of reason for which the constraint checker refuses or penalises a place, and the small
// routines it shares with the rest of the program: counter blocks of a kind (add, subtract, cover),
// interval overlap, equality of violation records and their trace text.
#pragma once
#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>

// The 62 kinds of diagnostic, one byte each; the values are stored and must not move.
enum TypeDiagnostic : quint8 {
    DiagAucun = 0,
    DiagVoeuCours = 1,
    DiagVoeuRessource = 2,
    DiagRepartitionQuinzaine = 3,
    DiagMaximumHoraireRessourceJourneeAB = 4,
    DiagMaximumHoraireRessourceMatinAB = 5,
    DiagMaximumHoraireRessourceSoirAB = 6,
    DiagMaximumHoraireRessourceMatinOuSoirAB = 7,
    DiagMaximumHoraireRessourceJourneeQ = 8,
    DiagMaximumHoraireRessourceMatinQ = 9,
    DiagMaximumHoraireRessourceSoirQ = 10,
    DiagMaximumHoraireRessourceMatinOuSoirQ = 11,
    DiagPlageHoraireGarantie = 12,
    DiagDemiJourneeTravaillee = 13,
    DiagSuccessionMatiere = 14,
    DiagMatieresIncompatiblesJournee = 15,
    DiagMatieresIncompatiblesMatin = 16,
    DiagMatieresIncompatiblesSoir = 17,
    DiagMatieresIncompatiblesMatinOuSoir = 18,
    DiagMatieresIncompatiblesDeuxJours = 19,
    DiagRecreation = 20,
    DiagMaximumHoraireMatiereJourneeAB = 21,
    DiagMaximumHoraireMatiereMatinAB = 22,
    DiagMaximumHoraireMatiereSoirAB = 23,
    DiagMaximumHoraireMatiereMatinOuSoirAB = 24,
    DiagMaximumHoraireMatiereJourneeQ = 25,
    DiagMaximumHoraireMatiereMatinQ = 26,
    DiagMaximumHoraireMatiereSoirQ = 27,
    DiagMaximumHoraireMatiereMatinOuSoirQ = 28,
    DiagIndisponibiliteSoupleClasse = 29,
    DiagIndisponibiliteSoupleProf = 30,
    DiagIndisponibiliteSoupleSalle = 31,
    DiagIndisponibiliteSoupleCours = 32,
    DiagPoidsPedagogiquesJournee = 33,
    DiagPoidsPedagogiquesMatin = 34,
    DiagPoidsPedagogiquesSoir = 35,
    DiagPoidsPedagogiquesMatinOuSoir = 36,
    DiagSitesIncompatiblesHeureTransition = 37,
    DiagSitesIncompatiblesDureeTrajet = 38,
    DiagSitesIncompatiblesNbTransitions = 39,
    DiagDemiPensionPasDeService = 40,
    DiagDemiPensionMaximaDepasses = 41,
    DiagIndisponibiliteCours = 42,
    DiagChoixSemaineCours = 43,
    DiagIndisponibiliteDureRessource = 44,
    DiagPicOccupation = 45,
    DiagOccupeCoursPrioritaire = 46,
    DiagOccupe = 47,
    DiagReutilisable = 48,
    DiagOccupeVerrouilleDure = 49,
    DiagProblemeSurSalle = 50,
    DiagPeriodeCloturee = 51,
    DiagIndisponibiliteEtablissement = 52,
    DiagHorsGrille = 53,
    DiagJoursEcourtesGarantis = 54,
    DiagAbsenceRessource = 55,
    DiagRemplacementHorsTrou = 56,
    DiagRemplacementHorsJourneePresence = 57,
    DiagRemplacementHorsDemiJourneePresence = 58,
    DiagRemplacementHorsPriorite1 = 59,
    DiagRemplacementHorsPriorite2 = 60,
    DiagJourFerie = 61,
};
constexpr int NombreTypesDiagnostic = 62;

// The counters that go with a kind, as unsigned bytes, sized for the largest kind (7 days of 3
// counters). Only the first `TailleCompteurs`(kind) bytes belong to the kind; the 32-bit set of
// `DiagDemiPensionPasDeService` is kept little-endian in the first 4 bytes.
using TCompteursDiagnostic = std::array<quint8, 21>;
// A limit of a kind: byte 0 is not compared, the kind's values follow from byte 1 (at most 4).
using TLimiteDiagnostic = std::array<quint8, 5>;

// Bytes of the kind's counter block: 21 for `DiagPlageHoraireGarantie` and
// `DiagDemiJourneeTravaillee`, 14 for `DiagJoursEcourtesGarantis`, 4 for the set of
// `DiagDemiPensionPasDeService`, 1 for the single-counter kinds, 0 for the others (and for a value
// outside the enumeration).
int TailleCompteurs(quint8 genre);

// Both lengths non-zero and the intervals share a value (touching intervals do not overlap).
bool IntervallesSeChevauchent(qint64 Debut1, qint64 Longueur1, qint64 Debut2, qint64 Longueur2);

// A := A + B, resp. A := A - B, counter by counter with byte wrap-around; for the set kind,
// A := A or B, resp. A := A and not B. Kinds without counters change nothing.
void AjouterCompteurs(quint8 genre, TCompteursDiagnostic& A, const TCompteursDiagnostic& B);
void RetirerCompteurs(quint8 genre, TCompteursDiagnostic& A, const TCompteursDiagnostic& B);

// Disponible covers Besoin for the kind: byte 1 for the hour-maximum, incompatible-subject and
// teaching-weight kinds, bytes 1-2 for `DiagPlageHoraireGarantie` and `DiagJoursEcourtesGarantis`,
// bytes 1-4 for `DiagDemiJourneeTravaillee`; true for every other kind.
bool CompteursSuffisants(quint8 genre, const TLimiteDiagnostic& Besoin, const TLimiteDiagnostic& Disponible);

// One recorded violation, with what its trace text shows.
struct TypeEnregistrementDiagnostic {
    quint8 GenreSujet = 0;   // kind of the subject (0 to 4)
    quint32 NumeroSujet = 0; // the subject's record number
    quint32 DetailSujet = 0; // what further identifies the subject for its kind
    quint32 NombreJours = 0; // day count
    quint8 PremierePosition = 0;
    quint8 DernierePosition = 0;
    quint8 Plage = 0;      // 1 morning, 2 afternoon, 3 either, 4 whole day, 5 week, 6 overlap
    quint8 Diagnostic = 0; // TypeDiagnostic
    quint32 CompteurMatiere = 0;

    bool operator==(const TypeEnregistrementDiagnostic&) const = default;
};

// Field by field (padding bytes take no part, so equal records always compare equal).
bool DiagnosticsEgaux(const TypeEnregistrementDiagnostic& A, const TypeEnregistrementDiagnostic& B);

// "matin", "soir", "joker", "journée", "semaine", "superposition" for 1 to 6, else "BUG!".
QString TextePlage(quint8 plage);

// The display text of a diagnostic's subject. The school tables install the lookup for the current
// base (`DefinirTexteSujetDiagnostic`, answering "-" for a subject without name); without one it
// is "-".
using FonctionTexteSujetDiagnostic = std::function<QString(quint8 genre, quint32 numero, quint32 detail)>;
QString TexteSujetDiagnostic(quint8 genre, quint32 numero, quint32 detail);
// An empty function puts the default back.
void DefinirTexteSujetDiagnostic(FonctionTexteSujetDiagnostic fonction);

// "diag <kind> <subject> <days> jours <first>-<last> plage <range>", followed by " contmat <counter>"
// for the subject-succession, incompatible-subject and subject hour-maximum kinds.
QString TexteDiagnostic(const TypeEnregistrementDiagnostic& diagnostic);
