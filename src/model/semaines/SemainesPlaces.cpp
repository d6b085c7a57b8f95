#include "model/semaines/SemainesPlaces.h"

#include "model/ecole/InfosBase.h"

#include <algorithm>

// ---- TTableauDomaine ----

void TTableauDomaine::Vider() {
    std::fill(elements_.begin(), elements_.end(), 0);
}

void TTableauDomaine::Remplir(const TDomaine& Domaine) {
    std::fill(elements_.begin(), elements_.end(), MotDomaine(Domaine));
}

void TTableauDomaine::Copier(const TTableauDomaine& Source) {
    const std::size_t n = std::min(elements_.size(), Source.elements_.size());
    std::copy_n(Source.elements_.begin(), n, elements_.begin());
}

void TTableauDomaine::InclureSemaine(int Semaine, int Indice) {
    if (Semaine < 0 || Semaine > 55) return;
    Mot(Indice) |= std::uint64_t(1) << Semaine;
}

void TTableauDomaine::AjouterDomaine(const TDomaine& Domaine, int Indice) {
    std::uint64_t& m = Mot(Indice);
    m = (m | MotDomaine(Domaine)) & MotMasqueDomaine;
}

void TTableauDomaine::Intersecter(const TTableauDomaine& Source) {
    const std::size_t n = std::min(elements_.size(), Source.elements_.size());
    for (std::size_t i = 0; i < n; ++i)
        elements_[i] &= Source.elements_[i] & MotMasqueDomaine;
}

bool TTableauDomaine::ContientSemaine(int Indice, int Semaine) const {
    if (Semaine < 0 || Semaine > 55) return false;
    return (Mot(Indice) >> Semaine) & 1;
}

// ---- TAssociationCardinalDomaine ----

void TAssociationCardinalDomaine::AjouterSemaine(quint32 Cle, int Semaine, TDomaine& Resultat) {
    Resultat = TAssoc::Element(Cle);
    if (Semaine >= 0 && Semaine <= 55) TDomaine::Inclure(Resultat, Semaine);
    Affecter(Cle, Resultat);
}

void TAssociationCardinalDomaine::AjouterDomaine(quint32 Cle, const TDomaine& Domaine, TDomaine& Resultat) {
    Resultat = DomaineDeMot((MotDomaine(TAssoc::Element(Cle)) | MotDomaine(Domaine)) & MotMasqueDomaine);
    Affecter(Cle, Resultat);
}

void TAssociationCardinalDomaine::RetirerDomaine(quint32 Cle, const TDomaine& Domaine, TDomaine& Resultat) {
    Resultat = DomaineDeMot(MotDomaine(TAssoc::Element(Cle)) & ~MotDomaine(Domaine) & MotMasqueDomaine);
    Affecter(Cle, Resultat);
}

bool TAssociationCardinalDomaine::Premier(quint32& Cle, TDomaine& Domaine) {
    curseur_.emplace(CurseurClefs());
    return Suivant(Cle, Domaine);
}

bool TAssociationCardinalDomaine::Suivant(quint32& Cle, TDomaine& Domaine) {
    if (!curseur_ || !curseur_->Suivant()) {
        curseur_.reset();
        return false;
    }
    Cle = curseur_->Cle();
    Domaine = curseur_->Valeur();
    return true;
}

// ---- Places ----

const TypeInfosBase& InfosGrille(int NumeroBase) {
    return NumeroBase < 0 ? InfosBaseCourante() : InfosBaseDeSlot(NumeroBase);
}

std::uint32_t NONPLACE(int NumeroBase) {
    return InfosGrille(NumeroBase).PlacesParSemaine;
}

std::uint32_t NombrePlacesSemaine(int NumeroBase) {
    return InfosGrille(NumeroBase).PlacesParJour * 7;
}

std::uint32_t PlaceSemaineDePlaceOuvree(const TypeInfosBase& Infos, std::uint32_t Place) {
    assert(Infos.PlacesParJour > 0);
    const std::uint32_t rang = Place / Infos.PlacesParJour;
    std::uint32_t ouverts = 0;
    std::uint32_t fermes = 0;
    for (std::size_t jour = 0; jour < 7 && ouverts <= rang; ++jour) {
        if (Infos.JoursOuvres[jour])
            ++ouverts;
        else
            ++fermes;
    }
    return Place + fermes * Infos.PlacesParJour;
}

std::uint32_t PlaceOuvreeDePlaceSemaine(const TypeInfosBase& Infos, std::uint32_t Place, bool& Ouvert) {
    assert(Infos.PlacesParJour > 0);
    Ouvert = false;
    const std::uint32_t jour = Place / Infos.PlacesParJour;
    if (jour >= 7 || !Infos.JoursOuvres[jour]) return Infos.PlacesParSemaine;
    std::uint32_t fermes = 0;
    for (std::size_t j = 0; j < jour; ++j)
        fermes += Infos.JoursOuvres[j] ? 0 : 1;
    Ouvert = true;
    return Place - fermes * Infos.PlacesParJour;
}

bool EstPlaceDansDemiJourLibre(const TypeInfosBase& Infos, std::uint32_t Place) {
    assert(Infos.PlacesParJour > 0);
    const std::uint32_t jour = Place / Infos.PlacesParJour;
    const std::uint32_t p = Place % Infos.PlacesParJour;
    assert(jour < 8);
    if (jour >= 8) return false; // no grid has more days than the flags
    const bool matin = Infos.DemiJoursLibres[0][jour] != 0;
    const bool apresMidi = Infos.DemiJoursLibres[1][jour] != 0;
    if (p < Infos.DemiPension.FinMatinee && matin) return true;
    if (p >= Infos.DemiPension.DebutApresMidi && apresMidi) return true;
    return matin && apresMidi;
}

std::int32_t NombrePlacesDemiJoursLibres(const TypeInfosBase& Infos) {
    const std::int32_t finMatin = std::int32_t(Infos.DemiPension.FinMatinee);
    const std::int32_t debutApresMidi = std::int32_t(Infos.DemiPension.DebutApresMidi);
    const std::int32_t parJour = std::int32_t(Infos.PlacesParJour);
    std::int32_t n = 0;
    for (std::uint32_t jour = 0; jour < Infos.JoursParSemaine && jour < 8; ++jour) {
        const bool matin = Infos.DemiJoursLibres[0][jour] != 0;
        const bool apresMidi = Infos.DemiJoursLibres[1][jour] != 0;
        if (matin) n += finMatin;
        if (apresMidi) n += parJour - debutApresMidi;
        if (matin && apresMidi) n += debutApresMidi - finMatin;
    }
    return n;
}

std::int32_t NombreDemiJoursNonLibres(const TypeInfosBase& Infos) {
    std::int32_t n = 0;
    for (std::uint32_t jour = 0; jour < Infos.JoursParSemaine && jour < 8; ++jour)
        for (int demiJour = 0; demiJour < 2; ++demiJour)
            n += Infos.DemiJoursLibres[demiJour][jour] ? 0 : 1;
    return n;
}

std::uint32_t PlaceSemaineDePlaceOuvree(std::uint32_t Place, int NumeroBase) {
    return PlaceSemaineDePlaceOuvree(InfosGrille(NumeroBase), Place);
}

std::uint32_t PlaceOuvreeDePlaceSemaine(std::uint32_t Place, bool& Ouvert, int NumeroBase) {
    return PlaceOuvreeDePlaceSemaine(InfosGrille(NumeroBase), Place, Ouvert);
}

std::int32_t PlaceAbsolueSemaine(std::uint32_t Place, std::int32_t Semaine, int NumeroBase) {
    const TypeInfosBase& i = InfosGrille(NumeroBase);
    return std::int32_t(PlaceSemaineDePlaceOuvree(i, Place)) +
           (Semaine - 1) * std::int32_t(i.PlacesParJour * 7);
}

bool EstPlaceDansDemiJourLibre(std::uint32_t Place, int NumeroBase) {
    return EstPlaceDansDemiJourLibre(InfosGrille(NumeroBase), Place);
}

std::int32_t NombrePlacesDemiJoursLibres(int NumeroBase) {
    return NombrePlacesDemiJoursLibres(InfosGrille(NumeroBase));
}

std::int32_t NombreDemiJoursNonLibres(int NumeroBase) {
    return NombreDemiJoursNonLibres(InfosGrille(NumeroBase));
}

void EnregistrerSemainesPlaces() {
    DeclarerClasse<TArrayDemiJourOfTDateTime>(QStringLiteral("TARRAYDEMIJOUROFTDATETIME"));
}
