// The typed orders on one field of the current base's information record. The selector (its low
// 7 bits) names the field; the numbering is fixed:
//   Boolean  0 RegrouperAutourMiJournee, 1 IndicateurParametre1, 2 HeuresPleinesApresMidi,
//            3 EquilibrerServicesDemiPension, 4 EtalerCours, 5 CompterTrousMiJourneeProfesseurs,
//            6 CompterTrousMiJourneeClasses, 7 ConformiteMEFSelonGEP, 8 IndicateurParametre8,
//            9 VerifierIndisponibilitesRepartiteur, 10 AfficherSequences, 11 AfficherDisciplineProfesseur,
//            12 DeclencherAlerteImpression, 13 JourneeContinue
//   Cardinal 0 PlacesParSequence, 1 SequencesParJour, 2 JoursParSemaine, 3 PremierJourSemaine,
//            4 NombreSemaines, 5 MaxContraintesAssouplissement, 6 ParametreCardinal6,
//            7 EffectifParClasseDefaut, 8 EffectifParGroupeDefaut
//   Integer  0 NombreDemiJourneesAbsence, 1 LimiteAlerteImpression
//   String   0 TexteReserve, 1 NomSemaineA, 2 NomSemaineB, 3 CheminPublicationHTML, 4 CommentaireBase,
//            5 MotDePasseConsultation1, 6 MotDePasseConsultation2 (protected form of the text)
//   TDateTime 0 PremiereDate, 1 DerniereDate, 2 DateDernierSms
//   TypeDuree 0 DureeSequence, 1 DureeDGH, 2 DureeHSA, 3 QuotiteService, 4 SeuilDemiJourneeAbsence
//   SetOf    0 OptionsPlacement (1 byte), 1 JourneesIgnorees (1), 2 OptionsOptimisation (8),
//            3 OptionsRencontres (1)
// A selector outside its list changes nothing. Values are stored as given: range rules and follow-up
// work belong to the setters and dialogs.
#pragma once
#include "model/ecole/CustomOrdres_Parametres.h"

#include <functional>

class TOrdreModifierParametreBoolean : public TCustomOrdreModifierParametreBoolean {
public:
    TOrdreModifierParametreBoolean(bool Valeur, std::uint8_t Genre);
    std::int32_t GenreParametreBoolean() const { return genre_; }

protected:
    IResultat Traiter() override;

private:
    std::int32_t genre_;
};

class TOrdreModifierParametreCardinal : public TCustomOrdreModifierParametreCardinal {
public:
    TOrdreModifierParametreCardinal(std::uint32_t Valeur, std::uint8_t Genre = 0);
    std::int32_t GenreParametreCardinal() const { return genre_; }

protected:
    IResultat Traiter() override;

private:
    std::int32_t genre_;
};

class TOrdreModifierParametreInteger : public TCustomOrdreModifierParametreInteger {
public:
    TOrdreModifierParametreInteger(std::int32_t Valeur, std::uint8_t Genre);
    std::int32_t GenreParametreInteger() const { return genre_; }

protected:
    IResultat Traiter() override;

private:
    std::int32_t genre_;
};

class TOrdreModifierParametreString : public TCustomOrdreModifierParametreString {
public:
    TOrdreModifierParametreString(QString Valeur, std::uint8_t Genre);
    std::int32_t GenreParametreString() const { return genre_; }

protected:
    IResultat Traiter() override;

private:
    std::int32_t genre_;
};

class TOrdreModifierParametreTDateTime : public TCustomOrdreModifierParametreTDateTime {
public:
    TOrdreModifierParametreTDateTime(std::uint8_t Genre, double Valeur);
    std::int32_t GenreParametreTDateTime() const { return genre_; }

protected:
    IResultat Traiter() override;

private:
    std::int32_t genre_;
};

class TOrdreModifierParametreTypeDuree : public TCustomOrdreModifierParametreTypeDuree {
public:
    TOrdreModifierParametreTypeDuree(TypeDuree Valeur, std::uint8_t Genre = 0);
    std::int32_t GenreParametreTypeDuree() const { return genre_; }

protected:
    IResultat Traiter() override;

private:
    std::int32_t genre_;
};

class TOrdreModifierParametreSetOf : public TCustomOrdreModifierParametreSetOf {
public:
    // Copies TailleSetOf(Genre) bytes of Valeur.
    TOrdreModifierParametreSetOf(const void* Valeur, std::uint8_t Genre);
    std::int32_t GenreParametreSetOf() const { return genre_; }

protected:
    IResultat Traiter() override;

private:
    std::int32_t genre_;
};

// The byte size of the set a SetOf selector names (0 outside the list).
std::int32_t TailleSetOf(std::int32_t Genre);

// ---- Consultation passwords ----
// The text is protected as typed (case kept). The protected form is the hashed password field of the
// users (salted Argon2id, database/Cryptage.h); an empty text gives the empty form (28 zero bytes). The
// derivation can be replaced (tests, another scheme): it receives the text as typed.
using TProtectionMotDePasse = std::function<TypeMotDePasseConsultation(const QString&)>;
TProtectionMotDePasse& ProtectionMotDePasseConsultation();
TypeMotDePasseConsultation ProtegerMotDePasseConsultation(const QString& Texte);
// Whether the text matches the protected form: case counts, except for an older reversible form.
bool VerifierMotDePasseConsultation(const QString& Texte, const TypeMotDePasseConsultation& Forme);
