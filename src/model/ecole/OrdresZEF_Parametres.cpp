#include "model/ecole/OrdresZEF_Parametres.h"

#include "database/Cryptage.h"

#include <cstring>

namespace {

constexpr std::int32_t Selecteur(std::int32_t Genre) {
    return Genre & 0x7F;
}

constexpr bool TypeInfosBase::*ChampsBoolean[] = {
    &TypeInfosBase::RegrouperAutourMiJournee,
    &TypeInfosBase::IndicateurParametre1,
    &TypeInfosBase::HeuresPleinesApresMidi,
    &TypeInfosBase::EquilibrerServicesDemiPension,
    &TypeInfosBase::EtalerCours,
    &TypeInfosBase::CompterTrousMiJourneeProfesseurs,
    &TypeInfosBase::CompterTrousMiJourneeClasses,
    &TypeInfosBase::ConformiteMEFSelonGEP,
    &TypeInfosBase::IndicateurParametre8,
    &TypeInfosBase::VerifierIndisponibilitesRepartiteur,
    &TypeInfosBase::AfficherSequences,
    &TypeInfosBase::AfficherDisciplineProfesseur,
    &TypeInfosBase::DeclencherAlerteImpression,
    &TypeInfosBase::JourneeContinue,
};

constexpr std::uint32_t TypeInfosBase::*ChampsCardinal[] = {
    &TypeInfosBase::PlacesParSequence,       &TypeInfosBase::SequencesParJour,
    &TypeInfosBase::JoursParSemaine,         &TypeInfosBase::PremierJourSemaine,
    &TypeInfosBase::NombreSemaines,          &TypeInfosBase::MaxContraintesAssouplissement,
    &TypeInfosBase::ParametreCardinal6,      &TypeInfosBase::EffectifParClasseDefaut,
    &TypeInfosBase::EffectifParGroupeDefaut,
};

constexpr std::int32_t TypeInfosBase::*ChampsInteger[] = {
    &TypeInfosBase::NombreDemiJourneesAbsence,
    &TypeInfosBase::LimiteAlerteImpression,
};

constexpr QString TypeInfosBase::*ChampsString[] = {
    &TypeInfosBase::TexteReserve,          &TypeInfosBase::NomSemaineA,     &TypeInfosBase::NomSemaineB,
    &TypeInfosBase::CheminPublicationHTML, &TypeInfosBase::CommentaireBase,
};

constexpr double TypeInfosBase::*ChampsTDateTime[] = {
    &TypeInfosBase::PremiereDate,
    &TypeInfosBase::DerniereDate,
    &TypeInfosBase::DateDernierSms,
};

constexpr double TypeInfosBase::*ChampsTypeDuree[] = {
    &TypeInfosBase::DureeSequence,
    &TypeInfosBase::DureeDGH,
    &TypeInfosBase::DureeHSA,
    &TypeInfosBase::QuotiteService,
    &TypeInfosBase::SeuilDemiJourneeAbsence,
};

// The field a selector names in a list, nullptr outside it.
template <class T, std::size_t N>
T* Champ(TypeInfosBase& I, T TypeInfosBase::*const (&Champs)[N], std::int32_t Genre) {
    const std::int32_t s = Selecteur(Genre);
    return std::size_t(s) < N ? &(I.*Champs[s]) : nullptr;
}

void* ChampSetOf(TypeInfosBase& I, std::int32_t Genre) {
    switch (Selecteur(Genre)) {
    case 0:
        return &I.OptionsPlacement;
    case 1:
        return &I.JourneesIgnorees;
    case 2:
        return &I.OptionsOptimisation;
    case 3:
        return &I.OptionsRencontres;
    default:
        return nullptr;
    }
}

// ---- Password protection ----

// The hashed password field of the users (Argon2id, database/Cryptage.h), in the same 28 bytes.
TypeMotDePasseConsultation ProtectionParDefaut(const QString& Texte) {
    TypeMotDePasseConsultation forme{};
    if (Texte.isEmpty()) return forme;
    const TypeMotDePasseCrypte champ = MotDePasseDepuisTexte(Texte);
    std::memcpy(forme.Octets, champ.Octets, sizeof forme.Octets);
    return forme;
}

} // namespace

std::int32_t TailleSetOf(std::int32_t Genre) {
    switch (Selecteur(Genre)) {
    case 0:
    case 1:
    case 3:
        return 1;
    case 2:
        return 8;
    default:
        return 0;
    }
}

TProtectionMotDePasse& ProtectionMotDePasseConsultation() {
    static TProtectionMotDePasse protection = ProtectionParDefaut;
    return protection;
}

TypeMotDePasseConsultation ProtegerMotDePasseConsultation(const QString& Texte) {
    const TProtectionMotDePasse& p = ProtectionMotDePasseConsultation();
    return p ? p(Texte) : ProtectionParDefaut(Texte);
}

bool VerifierMotDePasseConsultation(const QString& Texte, const TypeMotDePasseConsultation& Forme) {
    const TypeMotDePasseConsultation vide{};
    if (Texte.isEmpty() || Forme == vide) return Texte.isEmpty() && Forme == vide;
    TypeMotDePasseCrypte champ;
    std::memcpy(champ.Octets, Forme.Octets, sizeof champ.Octets);
    return VerifierMotDePasse(champ, Texte);
}

// ---- Treatments ----

TOrdreModifierParametreBoolean::TOrdreModifierParametreBoolean(bool Valeur, std::uint8_t Genre)
    : TCustomOrdreModifierParametreBoolean(Valeur), genre_(Genre) {}

IResultat TOrdreModifierParametreBoolean::Traiter() {
    if (bool* c = Champ(Cible(), ChampsBoolean, genre_)) *c = ParametreBoolean();
    return {};
}

TOrdreModifierParametreCardinal::TOrdreModifierParametreCardinal(std::uint32_t Valeur, std::uint8_t Genre)
    : TCustomOrdreModifierParametreCardinal(Valeur), genre_(Genre) {}

IResultat TOrdreModifierParametreCardinal::Traiter() {
    if (std::uint32_t* c = Champ(Cible(), ChampsCardinal, genre_)) *c = ParametreCardinal();
    return {};
}

TOrdreModifierParametreInteger::TOrdreModifierParametreInteger(std::int32_t Valeur, std::uint8_t Genre)
    : TCustomOrdreModifierParametreInteger(Valeur), genre_(Genre) {}

IResultat TOrdreModifierParametreInteger::Traiter() {
    if (std::int32_t* c = Champ(Cible(), ChampsInteger, genre_)) *c = ParametreInteger();
    return {};
}

TOrdreModifierParametreString::TOrdreModifierParametreString(QString Valeur, std::uint8_t Genre)
    : TCustomOrdreModifierParametreString(std::move(Valeur)), genre_(Genre) {}

IResultat TOrdreModifierParametreString::Traiter() {
    TypeInfosBase& infos = Cible();
    switch (Selecteur(genre_)) {
    case 5:
        infos.MotDePasseConsultation1 = ProtegerMotDePasseConsultation(ParametreString());
        break;
    case 6:
        infos.MotDePasseConsultation2 = ProtegerMotDePasseConsultation(ParametreString());
        break;
    default:
        if (QString* c = Champ(infos, ChampsString, genre_)) *c = ParametreString();
    }
    return {};
}

TOrdreModifierParametreTDateTime::TOrdreModifierParametreTDateTime(std::uint8_t Genre, double Valeur)
    : TCustomOrdreModifierParametreTDateTime(Valeur), genre_(Genre) {}

IResultat TOrdreModifierParametreTDateTime::Traiter() {
    if (double* c = Champ(Cible(), ChampsTDateTime, genre_)) *c = ParametreDateTime();
    return {};
}

TOrdreModifierParametreTypeDuree::TOrdreModifierParametreTypeDuree(TypeDuree Valeur, std::uint8_t Genre)
    : TCustomOrdreModifierParametreTypeDuree(Valeur), genre_(Genre) {}

IResultat TOrdreModifierParametreTypeDuree::Traiter() {
    if (double* c = Champ(Cible(), ChampsTypeDuree, genre_)) *c = ParametreTypeDuree().Valeur;
    return {};
}

TOrdreModifierParametreSetOf::TOrdreModifierParametreSetOf(const void* Valeur, std::uint8_t Genre)
    : TCustomOrdreModifierParametreSetOf(Valeur, TailleSetOf(Genre)), genre_(Genre) {}

IResultat TOrdreModifierParametreSetOf::Traiter() {
    // The size comes from the selector, never from the carried size.
    const std::int32_t taille = TailleSetOf(genre_);
    if (void* c = ChampSetOf(Cible(), genre_); c != nullptr && taille <= SizeSetOf())
        std::memcpy(c, Tampon().data(), std::size_t(taille));
    return {};
}
