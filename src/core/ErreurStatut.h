// An error result with a status byte, built by the XML and import-export code, which decides from
// the status whether and how loudly to report it.
#pragma once
#include "core/Resultat.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

class TErreurStatut;
using IErreurStatut = std::shared_ptr<TErreurStatut>;

// An error whose status byte is a set of flags read bit by bit. Statuses in use: 4, 8, 16, 32, 68,
// 72, 132, 136 and 168.
class TErreurStatut : public TErreur {
public:
    TErreurStatut(QString texte, std::uint8_t statut) : TErreur(std::move(texte)), Statut(statut) {}

    // Empty for an empty error; otherwise a status error with the translation of
    // "TErreurStatutErreurDepuisSystemeBaseDeDonnees" as text (the given error is dropped).
    static IErreurStatut DepuisErreurSysteme(const IResultat& erreur, std::uint8_t statut);

    std::uint8_t GetStatut() const { return Statut; }
    bool StatutBit2() const { return (Statut & 0x04) != 0; }
    bool StatutBit3() const { return (Statut & 0x08) != 0; }
    // Bit 4: the error is a cancellation.
    bool EstAnnulation() const override;
    bool StatutBit5() const { return (Statut & 0x20) != 0; }
    // Bit 6 or bit 7: the error is to be reported.
    bool ARapporter() const { return Statut >= 64; }
    // 0 or 1.
    int StatutBit7() const { return (Statut & 0x80) != 0 ? 1 : 0; }
    // The gravity a reported status error is shown with: 2 when bit 2 is set, else 1 when bit 3 is
    // set, else 0.
    int GraviteRapport() const { return StatutBit2() ? 2 : (StatutBit3() ? 1 : 0); }

private:
    std::uint8_t Statut;
};
