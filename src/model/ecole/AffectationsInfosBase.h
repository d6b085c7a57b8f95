// The setters of the information record (TypeInfosBase). Each compares first and does nothing when
// the value is unchanged (dates and durations as numbers, one week set on the valid weeks 1 to 52,
// strings exactly, blocks byte by byte). On the current base's record it runs the parameter order
// that carries the new value; on any other record it writes the field directly.
//
// Indexes outside their ranges (days 0..6, half-days 0..1 with days 0..7 off the current base and 0..6
// through the order, weights 0..10, extractions 0..6, frequencies 0..2, colours 2/1..4, label places
// 0..PlacesParJour, sequences below SequencesParJour) change nothing. A refused order raises (see
// ExecuterEtLiberer): the change is never reported done when it was not.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Domaine.h"
#include "model/ecole/InfosBase.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <vector>

// ---- Single fields ----

void AffecterRegrouperAutourMiJournee(TypeInfosBase& Infos, bool Valeur);
void AffecterHeuresPleinesApresMidi(TypeInfosBase& Infos, bool Valeur);
void AffecterEquilibrerServicesDemiPension(TypeInfosBase& Infos, bool Valeur);
void AffecterEtalerCours(TypeInfosBase& Infos, bool Valeur);
void AffecterCompterTrousMiJourneeProfesseurs(TypeInfosBase& Infos, bool Valeur);
void AffecterCompterTrousMiJourneeClasses(TypeInfosBase& Infos, bool Valeur);
void AffecterConformiteMEFSelonGEP(TypeInfosBase& Infos, bool Valeur);
void AffecterVerifierIndisponibilitesRepartiteur(TypeInfosBase& Infos, bool Valeur);
void AffecterAfficherSequences(TypeInfosBase& Infos, bool Valeur);
void AffecterAfficherDisciplineProfesseur(TypeInfosBase& Infos, bool Valeur);
void AffecterDeclencherAlerteImpression(TypeInfosBase& Infos, bool Valeur);
// On the current base, a change of the flag then recomputes the midday window and resets the
// half-board services (CalculerFenetreMidi of the slot, through orders).
void AffecterJourneeContinue(TypeInfosBase& Infos, bool Valeur);

void AffecterNombreSemaines(TypeInfosBase& Infos, std::uint32_t Valeur);
void AffecterMaxContraintesAssouplissement(TypeInfosBase& Infos, std::uint32_t Valeur);
void AffecterParametreCardinal6(TypeInfosBase& Infos, std::uint32_t Valeur);
void AffecterEffectifParClasseDefaut(TypeInfosBase& Infos, std::uint32_t Valeur);
void AffecterEffectifParGroupeDefaut(TypeInfosBase& Infos, std::uint32_t Valeur);

void AffecterNombreDemiJourneesAbsence(TypeInfosBase& Infos, std::int32_t Valeur);
void AffecterLimiteAlerteImpression(TypeInfosBase& Infos, std::int32_t Valeur);

void AffecterPremiereDate(TypeInfosBase& Infos, double Date);
void AffecterDerniereDate(TypeInfosBase& Infos, double Date);
void AffecterDateDernierSms(TypeInfosBase& Infos, double Date);

void AffecterDureeDGH(TypeInfosBase& Infos, double Duree);
void AffecterDureeHSA(TypeInfosBase& Infos, double Duree);
void AffecterQuotiteService(TypeInfosBase& Infos, double Duree);

void AffecterNomSemaineA(TypeInfosBase& Infos, const QString& Texte);
void AffecterNomSemaineB(TypeInfosBase& Infos, const QString& Texte);
void AffecterCheminPublicationHTML(TypeInfosBase& Infos, const QString& Texte);
void AffecterCommentaireBase(TypeInfosBase& Infos, const QString& Texte);

// Compared with the stored form (VerifierMotDePasseConsultation); off the current base the protected
// form is written directly.
void AffecterMotDePasseConsultation1(TypeInfosBase& Infos, const QString& Texte);
void AffecterMotDePasseConsultation2(TypeInfosBase& Infos, const QString& Texte);

// ---- Arrays ----

void AffecterJourOuvre(TypeInfosBase& Infos, int Jour, bool Valeur);
void AffecterDemiJourLibre(TypeInfosBase& Infos, int DemiJour, int Jour, bool Valeur);
void AffecterJourDemiPension(TypeInfosBase& Infos, int Jour, bool Valeur);
void AffecterOptionCalcul(TypeInfosBase& Infos, int Indice, std::int32_t Valeur);
void AffecterOptionsCalcul(TypeInfosBase& Infos, const std::array<std::int32_t, 11>& Valeurs);
// One week set, compared on weeks 1 to 52; with AvecActualisation the placed courses of that frequency
// are brought to the new set by the order.
void AffecterDomaineFrequence(TypeInfosBase& Infos, int Frequence, const TDomaine& Domaine,
                              bool AvecActualisation = false);
// The three sets, compared on their whole 24 bytes.
void AffecterDomainesFrequences(TypeInfosBase& Infos, const std::array<TDomaine, 3>& Domaines);
// Frequency 2, numbers 1 to 4.
void AffecterCouleurFrequence(TypeInfosBase& Infos, int Frequence, int Numero, std::uint32_t Couleur);
void AffecterLibelleExtraction(TypeInfosBase& Infos, int Indice, const QString& Texte);

// ---- Sets, with a mode: 0 adds the bits, 1 removes them, 2 assigns them, any other does nothing ----

enum TypeModeEnsemble : int { ModeEnsembleAjouter = 0, ModeEnsembleRetirer = 1, ModeEnsembleAffecter = 2 };
void AffecterOptionsPlacement(TypeInfosBase& Infos, std::uint8_t Valeur, int Mode);
void AffecterJourneesIgnorees(TypeInfosBase& Infos, std::uint8_t Valeur, int Mode);
void AffecterOptionsOptimisation(TypeInfosBase& Infos, std::uint64_t Valeur, int Mode);
void AffecterOptionsRencontres(TypeInfosBase& Infos, std::uint8_t Valeur, int Mode);

// ---- Time labels (Borne 0 start, 1 end; places 0 to PlacesParJour) and sequences ----

// The text (its first 6 characters are kept; the time is left as it is).
void AffecterLibelleHoraire(TypeInfosBase& Infos, int Borne, int Place, const QString& Texte);
// The time, and the text rewritten from it.
void AffecterHeureLibelleHoraire(TypeInfosBase& Infos, int Borne, int Place, double Heure);
void AffecterAffichageLibelleHoraire(TypeInfosBase& Infos, int Borne, int Place, int Drapeau, bool Valeur);
void AffecterLibelleSequence(TypeInfosBase& Infos, int Sequence, const TypeChaineCourte3Ansi& Libelle);
void AffecterAffichageSequence(TypeInfosBase& Infos, int Sequence, int Drapeau, bool Valeur);

// ---- Closing half-days ----

// Adds (Ajout) or removes a date of a half-day's list; nothing when the date already is (or is not)
// in it.
void AffecterJourFermeture(TypeInfosBase& Infos, int DemiJour, double Date, bool Ajout);

// ---- Whole-grid operations on the current base, one setter call per entry ----

// With Unitaire and (Heure 0 or not Decaler): the time of label [Position][Place] := Heure. With
// Unitaire and Decaler: every later label moves by the difference (an end label moves the labels
// after it, not the start of its own place). Without Unitaire: lays the labels out from Place, one
// place's duration apart from Heure, with their display flags (sequence starts and ends, or the
// whole-hour restart after the midday break with HeuresPleinesApresMidi).
void DisposerLibellesHoraires(int Place, int Position, bool Decaler, double Heure, bool Unitaire);
// Labels "1", "2", ... with both display flags, through the setters.
void ReinitialiserSequences();
// In every label of the current base whose first character is a space, that character becomes "0";
// written directly (the conversion of an older base runs it once, while reading).
void CompleterZerosLibellesHoraires();
// Rebuilds the current base's labels from an older base's two arrays of texts (starts, then ends; at
// most 11 characters each): for every place 0 to PlacesParJour, the time the text shows (its first 6
// characters) and the text formatted from that time; written directly, while the base is read. A place
// the older arrays do not hold gets 00h00.
void ConvertirLibellesHorairesAnciens(const std::array<std::vector<QString>, 2>& Anciens);
