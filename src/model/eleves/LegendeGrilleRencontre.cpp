#include "model/eleves/LegendeGrilleRencontre.h"

#include "core/Dictionnaire.h"
#include "core/Textes.h"

#include <QtCore/QIODevice>
#include <cstring>

namespace {

constexpr int LongueurPaysLettreType = 30;

void DefinirElementLegende(TElementLegendeRencontre& e, std::uint8_t affiche, std::int32_t position) {
    e.Affiche = affiche;
    e.Disponible = affiche;
    e.Position = position;
}

} // namespace

TLegendeGrilleRencontre& LegendeGrilleRencontre() {
    static TLegendeGrilleRencontre legende = [] {
        TLegendeGrilleRencontre l;
        InitialiserLegendeGrilleRencontre(l);
        return l;
    }();
    return legende;
}

void InitialiserLegendeGrilleRencontre(TLegendeGrilleRencontre& l) {
    std::memset(static_cast<void*>(&l), 0, sizeof l);
    l.AfficherDesiderata = 1;
    // (shown and offered, position) of subject, teacher, student, responsible, room.
    const std::uint8_t affiche2[5] = {1, 0, 1, 1, 1}, affiche3[5] = {1, 1, 1, 0, 1};
    const std::int32_t position2[5] = {2, 0, 0, 1, 3}, position3[5] = {2, 0, 1, 0, 3};
    for (int i = 0; i < 5; ++i) {
        DefinirElementLegende(l.Vue2[i], affiche2[i], position2[i]);
        DefinirElementLegende(l.Vue3[i], affiche3[i], position3[i]);
    }
}

TParametresLettreType& ParametresLettreType() {
    static TParametresLettreType parametres;
    return parametres;
}

void InitialiserParametresLettreType() {
    TParametresLettreType& p = ParametresLettreType();
    p.Drapeau1 = 1;
    p.Drapeau2 = 1;
    p.PaysParDefautLettreType = Traduire(QStringLiteral("FrameParametrageLettreTypePaysParDefaut"));
}

bool LireParametresLettreType(QIODevice* flux) {
    if (flux == nullptr) return true;
    TParametresLettreType& p = ParametresLettreType();
    char octet = 0;
    if (!flux->getChar(&octet)) return false;
    p.Drapeau1 = std::uint8_t(octet);
    if (!flux->getChar(&octet)) return false;
    p.Drapeau2 = std::uint8_t(octet);
    if (!flux->getChar(&octet)) return false;
    const int longueur = std::uint8_t(octet);
    // The field holds 31 bytes: a longer length is not a setting of this program.
    if (longueur > LongueurPaysLettreType) return false;
    QByteArray texte(LongueurPaysLettreType, '\0');
    if (flux->read(texte.data(), LongueurPaysLettreType) != LongueurPaysLettreType) return false;
    p.PaysParDefautLettreType = DepuisWindows1252(texte.left(longueur));
    return true;
}

bool EcrireParametresLettreType(QIODevice* flux) {
    if (flux == nullptr) return true;
    const TParametresLettreType& p = ParametresLettreType();
    QByteArray texte = VersWindows1252(p.PaysParDefautLettreType.left(LongueurPaysLettreType));
    texte = texte.left(LongueurPaysLettreType);
    QByteArray octets;
    octets.append(char(p.Drapeau1));
    octets.append(char(p.Drapeau2));
    octets.append(char(texte.size()));
    octets.append(texte);
    octets.append(QByteArray(LongueurPaysLettreType - texte.size(), '\0'));
    return flux->write(octets) == octets.size();
}
