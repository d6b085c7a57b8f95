#include "model/ecole/AffectationsInfosBase.h"

#include "model/ecole/OrdresZEF_ElementsParametres.h"
#include "model/ecole/OrdresZEF_Parametres.h"
#include "model/ecole/ParametresDemiPensionZEF.h"
#include "model/ecole/RegleAffectationParametres.h"

#include <cstring>

namespace {

// The setter rule on one field: Ordre builds the order that carries the value on the current base.
template <class T, class V, class FabriqueOrdre>
void Affecter(TypeInfosBase& I, T TypeInfosBase::*Champ, const V& Valeur, FabriqueOrdre&& Ordre) {
    if (I.*Champ == Valeur) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(Ordre());
    else
        I.*Champ = Valeur;
}

void AffecterBoolean(TypeInfosBase& I, bool TypeInfosBase::*Champ, bool Valeur, std::uint8_t Genre) {
    Affecter(I, Champ, Valeur,
             [&] { return std::make_unique<TOrdreModifierParametreBoolean>(Valeur, Genre); });
}

void AffecterCardinal(TypeInfosBase& I, std::uint32_t TypeInfosBase::*Champ, std::uint32_t Valeur,
                      std::uint8_t Genre) {
    Affecter(I, Champ, Valeur,
             [&] { return std::make_unique<TOrdreModifierParametreCardinal>(Valeur, Genre); });
}

void AffecterInteger(TypeInfosBase& I, std::int32_t TypeInfosBase::*Champ, std::int32_t Valeur,
                     std::uint8_t Genre) {
    Affecter(I, Champ, Valeur,
             [&] { return std::make_unique<TOrdreModifierParametreInteger>(Valeur, Genre); });
}

void AffecterDate(TypeInfosBase& I, double TypeInfosBase::*Champ, double Valeur, std::uint8_t Genre) {
    Affecter(I, Champ, Valeur,
             [&] { return std::make_unique<TOrdreModifierParametreTDateTime>(Genre, Valeur); });
}

void AffecterDuree(TypeInfosBase& I, double TypeInfosBase::*Champ, double Valeur, std::uint8_t Genre) {
    Affecter(I, Champ, Valeur,
             [&] { return std::make_unique<TOrdreModifierParametreTypeDuree>(TypeDuree(Valeur), Genre); });
}

void AffecterString(TypeInfosBase& I, QString TypeInfosBase::*Champ, const QString& Valeur,
                    std::uint8_t Genre) {
    Affecter(I, Champ, Valeur,
             [&] { return std::make_unique<TOrdreModifierParametreString>(Valeur, Genre); });
}

void AffecterMotDePasse(TypeInfosBase& I, TypeMotDePasseConsultation TypeInfosBase::*Champ,
                        const QString& Texte, std::uint8_t Genre) {
    if (VerifierMotDePasseConsultation(Texte, I.*Champ)) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreString>(Texte, Genre));
    else
        I.*Champ = ProtegerMotDePasseConsultation(Texte);
}

// The set after the change a mode asks for; false for an unknown mode.
template <class T> bool NouvelEnsemble(T Ancien, T Valeur, int Mode, T& Nouveau) {
    switch (Mode) {
    case ModeEnsembleAjouter:
        Nouveau = T(Ancien | Valeur);
        return true;
    case ModeEnsembleRetirer:
        Nouveau = T(Ancien & ~Valeur);
        return true;
    case ModeEnsembleAffecter:
        Nouveau = Valeur;
        return true;
    default:
        return false;
    }
}

template <class T>
void AffecterEnsemble(TypeInfosBase& I, T TypeInfosBase::*Champ, T Valeur, int Mode, std::uint8_t Genre) {
    T nouveau{};
    if (!NouvelEnsemble(I.*Champ, Valeur, Mode, nouveau)) return;
    Affecter(I, Champ, nouveau,
             [&] { return std::make_unique<TOrdreModifierParametreSetOf>(&nouveau, Genre); });
}

bool JourValide(int Jour) {
    return Jour >= 0 && Jour <= 6;
}

TypeLibelleHoraire* LibelleDe(TypeInfosBase& I, int Borne, int Place) {
    if (Borne < 0 || Borne > 1 || Place < 0 || std::uint32_t(Place) > I.PlacesParJour) return nullptr;
    auto& t = I.LibellesHoraires[std::size_t(Borne)];
    return std::size_t(Place) < t.size() ? &t[std::size_t(Place)] : nullptr;
}

TypeSequence* SequenceDe(TypeInfosBase& I, int Sequence) {
    if (Sequence < 0 || std::uint32_t(Sequence) >= I.SequencesParJour) return nullptr;
    return std::size_t(Sequence) < I.Sequences.size() ? &I.Sequences[std::size_t(Sequence)] : nullptr;
}

} // namespace

// ---- Single fields ----

void AffecterRegrouperAutourMiJournee(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::RegrouperAutourMiJournee, V, 0);
}
void AffecterHeuresPleinesApresMidi(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::HeuresPleinesApresMidi, V, 2);
}
void AffecterEquilibrerServicesDemiPension(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::EquilibrerServicesDemiPension, V, 3);
}
void AffecterEtalerCours(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::EtalerCours, V, 4);
}
void AffecterCompterTrousMiJourneeProfesseurs(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::CompterTrousMiJourneeProfesseurs, V, 5);
}
void AffecterCompterTrousMiJourneeClasses(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::CompterTrousMiJourneeClasses, V, 6);
}
void AffecterConformiteMEFSelonGEP(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::ConformiteMEFSelonGEP, V, 7);
}
void AffecterVerifierIndisponibilitesRepartiteur(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::VerifierIndisponibilitesRepartiteur, V, 9);
}
void AffecterAfficherSequences(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::AfficherSequences, V, 10);
}
void AffecterAfficherDisciplineProfesseur(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::AfficherDisciplineProfesseur, V, 11);
}
void AffecterDeclencherAlerteImpression(TypeInfosBase& I, bool V) {
    AffecterBoolean(I, &TypeInfosBase::DeclencherAlerteImpression, V, 12);
}

void AffecterJourneeContinue(TypeInfosBase& I, bool V) {
    if (I.JourneeContinue == V) return;
    if (!EstInfosDeBaseCourante(I)) {
        I.JourneeContinue = V;
        return;
    }
    ExecuterEtLiberer(std::make_unique<TOrdreModifierParametreBoolean>(V, 13));
    CalculerFenetreMidi(NumeroBaseCourante());
}

void AffecterNombreSemaines(TypeInfosBase& I, std::uint32_t V) {
    AffecterCardinal(I, &TypeInfosBase::NombreSemaines, V, 4);
}
void AffecterMaxContraintesAssouplissement(TypeInfosBase& I, std::uint32_t V) {
    AffecterCardinal(I, &TypeInfosBase::MaxContraintesAssouplissement, V, 5);
}
void AffecterParametreCardinal6(TypeInfosBase& I, std::uint32_t V) {
    AffecterCardinal(I, &TypeInfosBase::ParametreCardinal6, V, 6);
}
void AffecterEffectifParClasseDefaut(TypeInfosBase& I, std::uint32_t V) {
    AffecterCardinal(I, &TypeInfosBase::EffectifParClasseDefaut, V, 7);
}
void AffecterEffectifParGroupeDefaut(TypeInfosBase& I, std::uint32_t V) {
    AffecterCardinal(I, &TypeInfosBase::EffectifParGroupeDefaut, V, 8);
}

void AffecterNombreDemiJourneesAbsence(TypeInfosBase& I, std::int32_t V) {
    AffecterInteger(I, &TypeInfosBase::NombreDemiJourneesAbsence, V, 0);
}
void AffecterLimiteAlerteImpression(TypeInfosBase& I, std::int32_t V) {
    AffecterInteger(I, &TypeInfosBase::LimiteAlerteImpression, V, 1);
}

void AffecterPremiereDate(TypeInfosBase& I, double D) {
    AffecterDate(I, &TypeInfosBase::PremiereDate, D, 0);
}
void AffecterDerniereDate(TypeInfosBase& I, double D) {
    AffecterDate(I, &TypeInfosBase::DerniereDate, D, 1);
}
void AffecterDateDernierSms(TypeInfosBase& I, double D) {
    AffecterDate(I, &TypeInfosBase::DateDernierSms, D, 2);
}

void AffecterDureeDGH(TypeInfosBase& I, double D) {
    AffecterDuree(I, &TypeInfosBase::DureeDGH, D, 1);
}
void AffecterDureeHSA(TypeInfosBase& I, double D) {
    AffecterDuree(I, &TypeInfosBase::DureeHSA, D, 2);
}
void AffecterQuotiteService(TypeInfosBase& I, double D) {
    AffecterDuree(I, &TypeInfosBase::QuotiteService, D, 3);
}

void AffecterNomSemaineA(TypeInfosBase& I, const QString& T) {
    AffecterString(I, &TypeInfosBase::NomSemaineA, T, 1);
}
void AffecterNomSemaineB(TypeInfosBase& I, const QString& T) {
    AffecterString(I, &TypeInfosBase::NomSemaineB, T, 2);
}
void AffecterCheminPublicationHTML(TypeInfosBase& I, const QString& T) {
    AffecterString(I, &TypeInfosBase::CheminPublicationHTML, T, 3);
}
void AffecterCommentaireBase(TypeInfosBase& I, const QString& T) {
    AffecterString(I, &TypeInfosBase::CommentaireBase, T, 4);
}

void AffecterMotDePasseConsultation1(TypeInfosBase& I, const QString& T) {
    AffecterMotDePasse(I, &TypeInfosBase::MotDePasseConsultation1, T, 5);
}
void AffecterMotDePasseConsultation2(TypeInfosBase& I, const QString& T) {
    AffecterMotDePasse(I, &TypeInfosBase::MotDePasseConsultation2, T, 6);
}

// ---- Arrays ----

void AffecterJourOuvre(TypeInfosBase& I, int Jour, bool V) {
    if (!JourValide(Jour) || (I.JoursOuvres[std::size_t(Jour)] != 0) == V) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierJoursOuvres>(std::uint32_t(Jour), V));
    else
        I.JoursOuvres[std::size_t(Jour)] = V;
}

void AffecterDemiJourLibre(TypeInfosBase& I, int DemiJour, int Jour, bool V) {
    // The order names days 0 to 6 only; the eighth byte of a row is kept, never changed.
    if (DemiJour < 0 || DemiJour > 1 || !JourValide(Jour) || (I.DemiJoursLibres[DemiJour][Jour] != 0) == V)
        return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierDemiJoursLibres>(DemiJour, std::uint32_t(Jour), V));
    else
        I.DemiJoursLibres[DemiJour][Jour] = V;
}

void AffecterJourDemiPension(TypeInfosBase& I, int Jour, bool V) {
    if (!JourValide(Jour) || (I.JoursDemiPension[std::size_t(Jour)] != 0) == V) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierJoursDemiPension>(std::uint32_t(Jour), V));
    else
        I.JoursDemiPension[std::size_t(Jour)] = V;
}

void AffecterOptionCalcul(TypeInfosBase& I, int Indice, std::int32_t V) {
    if (Indice < 0 || Indice > 10 || I.OptionsCalcul[std::size_t(Indice)] == V) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierOptionCalcul>(Indice, V));
    else
        I.OptionsCalcul[std::size_t(Indice)] = V;
}

void AffecterOptionsCalcul(TypeInfosBase& I, const std::array<std::int32_t, 11>& V) {
    Affecter(I, &TypeInfosBase::OptionsCalcul, V,
             [&] { return std::make_unique<TOrdreModifierOptionsCalcul>(V); });
}

void AffecterDomaineFrequence(TypeInfosBase& I, int Frequence, const TDomaine& D, bool AvecActualisation) {
    if (Frequence < 0 || Frequence > 2) return;
    TDomaine& champ = I.DomainesFrequences[std::size_t(Frequence)];
    if (TDomaine::Egaux(champ, D)) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(
            std::make_unique<TOrdreModifierParametreDomainesFrequences>(D, Frequence, AvecActualisation));
    else
        champ = D;
}

void AffecterDomainesFrequences(TypeInfosBase& I, const std::array<TDomaine, 3>& D) {
    if (std::memcmp(I.DomainesFrequences.data(), D.data(), sizeof D) == 0) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierDomainesFrequencesGlobal>(D));
    else
        I.DomainesFrequences = D;
}

void AffecterCouleurFrequence(TypeInfosBase& I, int Frequence, int Numero, std::uint32_t Couleur) {
    if (Frequence != 2 || Numero < 1 || Numero > 4) return;
    std::uint32_t& champ = I.CouleursFrequences[std::size_t(Numero - 1)];
    if (champ == Couleur) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(
            std::make_unique<TOrdreModifierCouleursFrequences>(Frequence, Numero, std::int32_t(Couleur)));
    else
        champ = Couleur;
}

void AffecterLibelleExtraction(TypeInfosBase& I, int Indice, const QString& T) {
    if (Indice < 0 || Indice > 6 || I.LibellesExtraction[std::size_t(Indice)] == T) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierLibellesExtraction>(Indice, T));
    else
        I.LibellesExtraction[std::size_t(Indice)] = T;
}

// ---- Sets ----

void AffecterOptionsPlacement(TypeInfosBase& I, std::uint8_t V, int Mode) {
    AffecterEnsemble(I, &TypeInfosBase::OptionsPlacement, V, Mode, 0);
}
void AffecterJourneesIgnorees(TypeInfosBase& I, std::uint8_t V, int Mode) {
    AffecterEnsemble(I, &TypeInfosBase::JourneesIgnorees, V, Mode, 1);
}
void AffecterOptionsOptimisation(TypeInfosBase& I, std::uint64_t V, int Mode) {
    AffecterEnsemble(I, &TypeInfosBase::OptionsOptimisation, V, Mode, 2);
}
void AffecterOptionsRencontres(TypeInfosBase& I, std::uint8_t V, int Mode) {
    AffecterEnsemble(I, &TypeInfosBase::OptionsRencontres, V, Mode, 3);
}

// ---- Time labels and sequences ----

void AffecterLibelleHoraire(TypeInfosBase& I, int Borne, int Place, const QString& Texte) {
    TypeLibelleHoraire* l = LibelleDe(I, Borne, Place);
    if (l == nullptr || l->Texte.VersChaine() == Texte) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(
            std::make_unique<TOrdreModifierStrHeureLibelleHoraire>(Borne, std::uint32_t(Place), Texte));
    else
        l->Texte = Texte.left(6);
}

void AffecterHeureLibelleHoraire(TypeInfosBase& I, int Borne, int Place, double Heure) {
    TypeLibelleHoraire* l = LibelleDe(I, Borne, Place);
    if (l == nullptr || l->Heure == Heure) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(
            std::make_unique<TOrdreModifierHeureLibelleHoraire>(Borne, std::uint32_t(Place), Heure));
    else
        EcrireHeureLibelleHoraire(*l, Heure);
}

void AffecterAffichageLibelleHoraire(TypeInfosBase& I, int Borne, int Place, int Drapeau, bool V) {
    TypeLibelleHoraire* l = LibelleDe(I, Borne, Place);
    if (l == nullptr || Drapeau < 0 || Drapeau > 7 || (l->Affichage[Drapeau] != 0) == V) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierAffichageHeureLibelleHoraire>(
            Borne, std::uint32_t(Place), Drapeau, V));
    else
        l->Affichage[Drapeau] = V;
}

void AffecterLibelleSequence(TypeInfosBase& I, int Sequence, const TypeChaineCourte3Ansi& Libelle) {
    TypeSequence* s = SequenceDe(I, Sequence);
    if (s == nullptr || s->Libelle.VersChaine() == Libelle.VersChaine()) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierStrSequence>(std::uint32_t(Sequence), Libelle));
    else
        s->Libelle.DepuisChaine(Libelle.VersChaine());
}

void AffecterAffichageSequence(TypeInfosBase& I, int Sequence, int Drapeau, bool V) {
    TypeSequence* s = SequenceDe(I, Sequence);
    if (s == nullptr || Drapeau < 0 || Drapeau > 1 || (s->Affichage[Drapeau] != 0) == V) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(
            std::make_unique<TOrdreModifierAffichageSequence>(std::uint32_t(Sequence), Drapeau, V));
    else
        s->Affichage[Drapeau] = V;
}

// ---- Closing half-days ----

void AffecterJourFermeture(TypeInfosBase& I, int DemiJour, double Date, bool Ajout) {
    if (DemiJour < 0 || DemiJour > 1 || I.JoursFermeture.Contient(DemiJour, Date) == Ajout) return;
    if (EstInfosDeBaseCourante(I))
        ExecuterEtLiberer(std::make_unique<TOrdreModifierJourFermeture>(DemiJour, Date, Ajout));
    else
        I.JoursFermeture.ModifierJourFermeture(DemiJour, Ajout, Date);
}

// ---- Whole-grid operations ----

void DisposerLibellesHoraires(int Place, int Position, bool Decaler, double Heure, bool Unitaire) {
    TypeInfosBase& I = InfosBaseCourante();
    if (Place < 0 || std::uint32_t(Place) > I.PlacesParJour) return;
    const int derniere = int(I.PlacesParJour);
    if (Unitaire) {
        if (Heure == 0.0 || !Decaler) {
            AffecterHeureLibelleHoraire(I, Position, Place, Heure);
            return;
        }
        const double d = Heure - HeureLibelleHoraire(I, Position, Place);
        if (d == 0.0) return;
        for (int b = Place; b <= derniere; ++b) {
            // An end label moves every later label, not the start of its own place.
            if (!(b == Place && Position == 1))
                AffecterHeureLibelleHoraire(I, 0, b, HeureLibelleHoraire(I, 0, b) + d);
            AffecterHeureLibelleHoraire(I, 1, b, HeureLibelleHoraire(I, 1, b) + d);
        }
        return;
    }
    const double l = I.DureePlace;
    const std::uint32_t s = I.PlacesParSequence == 0 ? 1 : I.PlacesParSequence;
    std::uint32_t k = 0;
    for (int b = Place; b <= derniere; ++b) {
        const std::uint32_t a = I.DemiPension.DebutApresMidi;
        const std::uint32_t p = std::uint32_t(b);
        bool debut = false;
        bool fin = false;
        if (I.HeuresPleinesApresMidi && p >= a && a % s != 0) {
            // The afternoon restarts on whole hours, off the sequence grid.
            debut = p % s == a % s;
            fin = (p + 1) % s == a % s;
            if (p == a && b > 0) AffecterAffichageLibelleHoraire(I, 1, b - 1, 1, true);
        } else {
            debut = p % s == 0;
            fin = (p + 1) % s == 0;
        }
        for (int drapeau = 0; drapeau < 2; ++drapeau) {
            AffecterAffichageLibelleHoraire(I, 0, b, drapeau, debut);
            AffecterAffichageLibelleHoraire(I, 1, b, drapeau, fin);
        }
        AffecterHeureLibelleHoraire(I, 0, b, Heure + k * l);
        AffecterHeureLibelleHoraire(I, 1, b, Heure + (k + 1) * l);
        ++k;
    }
}

void ReinitialiserSequences() {
    TypeInfosBase& I = InfosBaseCourante();
    for (std::uint32_t i = 0; i < I.SequencesParJour; ++i) {
        AffecterLibelleSequence(I, int(i), TypeChaineCourte3Ansi::De(QString::number(i + 1)));
        AffecterAffichageSequence(I, int(i), 0, true);
        AffecterAffichageSequence(I, int(i), 1, true);
    }
}

void CompleterZerosLibellesHoraires() {
    TypeInfosBase& I = InfosBaseCourante();
    for (auto& tableau : I.LibellesHoraires)
        for (std::size_t j = 0; j <= I.PlacesParJour && j < tableau.size(); ++j) {
            QString t = tableau[j].Texte.VersChaine();
            if (t.startsWith(u' ')) {
                t[0] = u'0';
                tableau[j].Texte = t;
            }
        }
}

void ConvertirLibellesHorairesAnciens(const std::array<std::vector<QString>, 2>& Anciens) {
    TypeInfosBase& I = InfosBaseCourante();
    const std::size_t n = std::size_t(I.PlacesParJour) + 1;
    for (std::size_t a = 0; a < 2; ++a) {
        auto& tableau = I.LibellesHoraires[a];
        if (tableau.size() < n) tableau.resize(n, TypeLibelleHoraire{});
        for (std::size_t j = 0; j < n; ++j) {
            const double t = j < Anciens[a].size() ? HeureDeTexte(Anciens[a][j].left(6)) : 0.0;
            EcrireHeureLibelleHoraire(tableau[j], t);
        }
    }
}
