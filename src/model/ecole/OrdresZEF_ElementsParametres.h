// The orders on one element of an array of the current base's information record: open days, free
// half-days, half-board days, closing days, extraction labels, time labels, sequence labels, placement
// criterion weights, colours and week sets of the alternating weeks. An index outside its range
// changes nothing; half-days, half-board days, label positions and weight numbers are taken on their
// low 7 bits.
#pragma once
#include "model/ecole/CustomOrdres_Parametres.h"

#include <functional>

class TOrdreModifierJoursOuvres final : public TCustomOrdreModifierParametreBoolean {
public:
    TOrdreModifierJoursOuvres(std::uint32_t Jour, bool Valeur);

protected:
    IResultat Traiter() override;

private:
    std::uint32_t jour_;
};

class TOrdreModifierDemiJoursLibres final : public TCustomOrdreModifierParametreBoolean {
public:
    TOrdreModifierDemiJoursLibres(std::int32_t DemiJournee, std::uint32_t Jour, bool Valeur);

protected:
    IResultat Traiter() override;

private:
    std::int32_t demiJournee_;
    std::uint32_t jour_;
};

class TOrdreModifierJoursDemiPension final : public TCustomOrdreModifierParametreBoolean {
public:
    TOrdreModifierJoursDemiPension(std::uint32_t Jour, bool Valeur);

protected:
    IResultat Traiter() override;

private:
    std::uint32_t jour_;
};

// Adds a closing date to a half-day's list (sorted, once), or removes every occurrence of it.
class TOrdreModifierJourFermeture final : public TOrdreParametreInfosBase {
public:
    TOrdreModifierJourFermeture(std::int32_t DemiJournee, double Jour, bool Ajout);

protected:
    IResultat Traiter() override;

private:
    std::int32_t demiJournee_;
    double jour_;
    bool ajout_;
};

class TOrdreModifierLibellesExtraction final : public TCustomOrdreModifierParametreString {
public:
    TOrdreModifierLibellesExtraction(std::int32_t Numero, QString Texte);

protected:
    IResultat Traiter() override;

private:
    std::int32_t numero_;
};

// A time label: position 0 the start of a place, 1 its end; places 0 to PlacesParJour.
class TCustomOrdreModifierParametreLibelleHoraire : public TOrdreParametreInfosBase {
protected:
    TCustomOrdreModifierParametreLibelleHoraire(std::int32_t Position, std::uint32_t Place)
        : position_(Position), place_(Place) {}
    // The label named, nullptr outside the ranges.
    TypeLibelleHoraire* Libelle() const;

private:
    std::int32_t position_;
    std::uint32_t place_;
};

// The text (its first 6 characters); the time is left as it is.
class TOrdreModifierStrHeureLibelleHoraire final : public TCustomOrdreModifierParametreLibelleHoraire {
public:
    TOrdreModifierStrHeureLibelleHoraire(std::int32_t Position, std::uint32_t Place, QString Texte);

protected:
    IResultat Traiter() override;

private:
    QString texte_;
};

// The time, and the text rewritten from it.
class TOrdreModifierHeureLibelleHoraire final : public TCustomOrdreModifierParametreLibelleHoraire {
public:
    TOrdreModifierHeureLibelleHoraire(std::int32_t Position, std::uint32_t Place, double Heure);

protected:
    IResultat Traiter() override;

private:
    double heure_;
};

// Display flag 0 to 7 of a label.
class TOrdreModifierAffichageHeureLibelleHoraire final : public TCustomOrdreModifierParametreLibelleHoraire {
public:
    TOrdreModifierAffichageHeureLibelleHoraire(std::int32_t Position, std::uint32_t Place,
                                               std::int32_t Sortie, bool Affichage);

protected:
    IResultat Traiter() override;

private:
    std::int32_t sortie_;
    bool affichage_;
};

// The label of a sequence (its first 3 characters).
class TOrdreModifierStrSequence final : public TCustomOrdreModifierParametreString {
public:
    TOrdreModifierStrSequence(std::uint32_t Place, const TypeChaineCourte3Ansi& Libelle);

protected:
    IResultat Traiter() override;

private:
    std::uint32_t place_;
};

// Display flag 0 or 1 of a sequence.
class TOrdreModifierAffichageSequence final : public TCustomOrdreModifierParametreBoolean {
public:
    TOrdreModifierAffichageSequence(std::uint32_t Place, std::int32_t Sortie, bool Affichage);

protected:
    IResultat Traiter() override;

private:
    std::uint32_t place_;
    std::int32_t sortie_;
};

// One placement criterion weight (0 to 10).
class TOrdreModifierOptionCalcul final : public TCustomOrdreModifierParametreInteger {
public:
    TOrdreModifierOptionCalcul(std::int32_t Genre, std::int32_t Valeur);

protected:
    IResultat Traiter() override;

private:
    std::int32_t genre_;
};

// The eleven weights at once.
class TOrdreModifierOptionsCalcul final : public TOrdreParametreInfosBase {
public:
    explicit TOrdreModifierOptionsCalcul(const std::array<std::int32_t, 11>& Poids) : poids_(Poids) {}

protected:
    IResultat Traiter() override;

private:
    std::array<std::int32_t, 11> poids_;
};

// A colour of the alternating weeks: numerator 2, numbers 1 to 4 (any other names nothing).
class TOrdreModifierCouleursFrequences final : public TCustomOrdreModifierParametreTColor {
public:
    TOrdreModifierCouleursFrequences(std::int32_t Numerateur, std::int32_t Numero, std::int32_t Couleur);
    explicit TOrdreModifierCouleursFrequences(std::int32_t Couleur)
        : TOrdreModifierCouleursFrequences(0, 0, Couleur) {}

protected:
    IResultat Traiter() override;

private:
    std::int32_t numerateur_;
    std::int32_t numero_;
};

// The switch of the alternating weeks (numerator 2; any other names nothing).
class TOrdreModifierFrequencesActives final : public TCustomOrdreModifierParametreBoolean {
public:
    TOrdreModifierFrequencesActives(std::int32_t Numerateur, bool Valeur);

protected:
    IResultat Traiter() override;

private:
    std::int32_t numerateur_;
};

// Re-applies a frequency's new week set to the placed courses of that frequency (the course layer
// installs it); nothing is done without it.
using TActualisationDomainesCours = std::function<void(std::int32_t Frequence, const TDomaine& Domaine)>;
TActualisationDomainesCours& ActualisationDomainesCours();

// The week set of a frequency (0 every week, 1 weeks A, 2 weeks B); with AvecActualisation the courses
// are updated first.
class TOrdreModifierParametreDomainesFrequences final : public TCustomOrdreModifierParametreTypeDomaine {
public:
    TOrdreModifierParametreDomainesFrequences(const TDomaine& Domaine, std::int32_t Frequence,
                                              bool AvecActualisation);

protected:
    IResultat Traiter() override;

private:
    std::int32_t frequence_;
    bool avecActualisation_;
};

// The three week sets at once.
class TOrdreModifierDomainesFrequencesGlobal final : public TOrdreParametreInfosBase {
public:
    explicit TOrdreModifierDomainesFrequencesGlobal(const std::array<TDomaine, 3>& Domaines)
        : domaines_(Domaines) {}

protected:
    IResultat Traiter() override;

private:
    std::array<TDomaine, 3> domaines_;
};
