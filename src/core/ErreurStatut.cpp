#include "core/ErreurStatut.h"

#include "core/Dictionnaire.h"

bool TErreurStatut::EstAnnulation() const {
    return (Statut & 0x10) != 0;
}

IErreurStatut TErreurStatut::DepuisErreurSysteme(const IResultat& erreur, std::uint8_t statut) {
    if (!erreur) return {};
    return std::make_shared<TErreurStatut>(
        Traduire(QStringLiteral("TErreurStatutErreurDepuisSystemeBaseDeDonnees")), statut);
}
