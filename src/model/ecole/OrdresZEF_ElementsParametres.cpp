#include "model/ecole/OrdresZEF_ElementsParametres.h"

namespace {

constexpr std::int32_t Bas7(std::int32_t Valeur) {
    return Valeur & 0x7F;
}

} // namespace

TOrdreModifierJoursOuvres::TOrdreModifierJoursOuvres(std::uint32_t Jour, bool Valeur)
    : TCustomOrdreModifierParametreBoolean(Valeur), jour_(Jour) {}

IResultat TOrdreModifierJoursOuvres::Traiter() {
    if (jour_ <= 6) Cible().JoursOuvres[jour_] = ParametreBoolean();
    return {};
}

TOrdreModifierDemiJoursLibres::TOrdreModifierDemiJoursLibres(std::int32_t DemiJournee, std::uint32_t Jour,
                                                             bool Valeur)
    : TCustomOrdreModifierParametreBoolean(Valeur), demiJournee_(DemiJournee), jour_(Jour) {}

IResultat TOrdreModifierDemiJoursLibres::Traiter() {
    const std::int32_t d = Bas7(demiJournee_);
    if (d <= 1 && jour_ <= 6) Cible().DemiJoursLibres[d][jour_] = ParametreBoolean();
    return {};
}

TOrdreModifierJoursDemiPension::TOrdreModifierJoursDemiPension(std::uint32_t Jour, bool Valeur)
    : TCustomOrdreModifierParametreBoolean(Valeur), jour_(Jour) {}

IResultat TOrdreModifierJoursDemiPension::Traiter() {
    const std::uint32_t j = jour_ & 0x7F;
    if (j <= 6) Cible().JoursDemiPension[j] = ParametreBoolean();
    return {};
}

TOrdreModifierJourFermeture::TOrdreModifierJourFermeture(std::int32_t DemiJournee, double Jour, bool Ajout)
    : demiJournee_(DemiJournee), jour_(Jour), ajout_(Ajout) {}

IResultat TOrdreModifierJourFermeture::Traiter() {
    const std::int32_t d = Bas7(demiJournee_);
    if (d <= 1) Cible().JoursFermeture.ModifierJourFermeture(d, ajout_, jour_);
    return {};
}

TOrdreModifierLibellesExtraction::TOrdreModifierLibellesExtraction(std::int32_t Numero, QString Texte)
    : TCustomOrdreModifierParametreString(std::move(Texte)), numero_(Numero) {}

IResultat TOrdreModifierLibellesExtraction::Traiter() {
    if (numero_ >= 0 && numero_ <= 6) Cible().LibellesExtraction[std::size_t(numero_)] = ParametreString();
    return {};
}

TypeLibelleHoraire* TCustomOrdreModifierParametreLibelleHoraire::Libelle() const {
    TypeInfosBase& infos = Cible();
    const std::int32_t p = Bas7(position_);
    if (p > 1 || place_ > infos.PlacesParJour) return nullptr;
    auto& libelles = infos.LibellesHoraires[std::size_t(p)];
    // The arrays follow the grid; one that does not (yet) cannot be written past its end.
    return place_ < libelles.size() ? &libelles[place_] : nullptr;
}

TOrdreModifierStrHeureLibelleHoraire::TOrdreModifierStrHeureLibelleHoraire(std::int32_t Position,
                                                                           std::uint32_t Place, QString Texte)
    : TCustomOrdreModifierParametreLibelleHoraire(Position, Place), texte_(std::move(Texte)) {}

IResultat TOrdreModifierStrHeureLibelleHoraire::Traiter() {
    if (TypeLibelleHoraire* l = Libelle()) l->Texte = texte_.left(6);
    return {};
}

TOrdreModifierHeureLibelleHoraire::TOrdreModifierHeureLibelleHoraire(std::int32_t Position,
                                                                     std::uint32_t Place, double Heure)
    : TCustomOrdreModifierParametreLibelleHoraire(Position, Place), heure_(Heure) {}

IResultat TOrdreModifierHeureLibelleHoraire::Traiter() {
    if (TypeLibelleHoraire* l = Libelle()) EcrireHeureLibelleHoraire(*l, heure_);
    return {};
}

TOrdreModifierAffichageHeureLibelleHoraire::TOrdreModifierAffichageHeureLibelleHoraire(std::int32_t Position,
                                                                                       std::uint32_t Place,
                                                                                       std::int32_t Sortie,
                                                                                       bool Affichage)
    : TCustomOrdreModifierParametreLibelleHoraire(Position, Place), sortie_(Sortie), affichage_(Affichage) {}

IResultat TOrdreModifierAffichageHeureLibelleHoraire::Traiter() {
    TypeLibelleHoraire* l = Libelle();
    if (l != nullptr && sortie_ >= 0 && sortie_ <= 7) l->Affichage[sortie_] = affichage_;
    return {};
}

TOrdreModifierStrSequence::TOrdreModifierStrSequence(std::uint32_t Place,
                                                     const TypeChaineCourte3Ansi& Libelle)
    : TCustomOrdreModifierParametreString(Libelle.VersChaine()), place_(Place) {}

IResultat TOrdreModifierStrSequence::Traiter() {
    TypeInfosBase& infos = Cible();
    if (place_ < infos.SequencesParJour && place_ < infos.Sequences.size())
        infos.Sequences[place_].Libelle.DepuisChaine(ParametreString().left(3));
    return {};
}

TOrdreModifierAffichageSequence::TOrdreModifierAffichageSequence(std::uint32_t Place, std::int32_t Sortie,
                                                                 bool Affichage)
    : TCustomOrdreModifierParametreBoolean(Affichage), place_(Place), sortie_(Sortie) {}

IResultat TOrdreModifierAffichageSequence::Traiter() {
    TypeInfosBase& infos = Cible();
    if (place_ < infos.SequencesParJour && place_ < infos.Sequences.size() && (sortie_ == 0 || sortie_ == 1))
        infos.Sequences[place_].Affichage[sortie_] = ParametreBoolean();
    return {};
}

TOrdreModifierOptionCalcul::TOrdreModifierOptionCalcul(std::int32_t Genre, std::int32_t Valeur)
    : TCustomOrdreModifierParametreInteger(Valeur), genre_(Genre) {}

IResultat TOrdreModifierOptionCalcul::Traiter() {
    const std::int32_t g = Bas7(genre_);
    if (g <= 10) Cible().OptionsCalcul[std::size_t(g)] = ParametreInteger();
    return {};
}

IResultat TOrdreModifierOptionsCalcul::Traiter() {
    Cible().OptionsCalcul = poids_;
    return {};
}

TOrdreModifierCouleursFrequences::TOrdreModifierCouleursFrequences(std::int32_t Numerateur,
                                                                   std::int32_t Numero, std::int32_t Couleur)
    : TCustomOrdreModifierParametreTColor(Couleur), numerateur_(Numerateur), numero_(Numero) {}

IResultat TOrdreModifierCouleursFrequences::Traiter() {
    if (numerateur_ == 2 && numero_ >= 1 && numero_ <= 4)
        Cible().CouleursFrequences[std::size_t(numero_ - 1)] = std::uint32_t(ParametreTColor());
    return {};
}

TOrdreModifierFrequencesActives::TOrdreModifierFrequencesActives(std::int32_t Numerateur, bool Valeur)
    : TCustomOrdreModifierParametreBoolean(Valeur), numerateur_(Numerateur) {}

IResultat TOrdreModifierFrequencesActives::Traiter() {
    if (numerateur_ == 2) Cible().FrequenceActive = ParametreBoolean();
    return {};
}

TActualisationDomainesCours& ActualisationDomainesCours() {
    static TActualisationDomainesCours actualisation;
    return actualisation;
}

TOrdreModifierParametreDomainesFrequences::TOrdreModifierParametreDomainesFrequences(const TDomaine& Domaine,
                                                                                     std::int32_t Frequence,
                                                                                     bool AvecActualisation)
    : TCustomOrdreModifierParametreTypeDomaine(Domaine), frequence_(Frequence),
      avecActualisation_(AvecActualisation) {}

IResultat TOrdreModifierParametreDomainesFrequences::Traiter() {
    if (frequence_ < 0 || frequence_ > 2) return {};
    if (avecActualisation_)
        if (const auto& actualiser = ActualisationDomainesCours()) actualiser(frequence_, ParametreDomaine());
    Cible().DomainesFrequences[std::size_t(frequence_)] = ParametreDomaine();
    return {};
}

IResultat TOrdreModifierDomainesFrequencesGlobal::Traiter() {
    Cible().DomainesFrequences = domaines_;
    return {};
}
