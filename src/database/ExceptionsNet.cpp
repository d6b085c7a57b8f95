#include "database/ExceptionsNet.h"

#include "core/Dictionnaire.h"

IErreurStatut TErreurStatut::DepuisErreurSysteme(const IResultat& erreur, std::uint8_t statut) {
    if (!erreur) return {};
    return std::make_shared<TErreurStatut>(
        Traduire(QStringLiteral("TErreurStatutErreurDepuisSystemeBaseDeDonnees")), statut);
}
