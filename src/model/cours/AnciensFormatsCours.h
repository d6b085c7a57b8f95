// The course record layouts of files written by older versions of the program (96 and 104 bytes).
// Only reading differs: a file is read with the layout its version names, and courses are always
// written back in the current 92-byte layout.
#pragma once
#include "database/DescriptionArticle.h"
#include "model/cours/WinCours.h"

#include <QtCore/QString>
#include <cstdint>

// The state byte of the older layouts (five states; the two "placed" ones became `Pose`).
enum class TypeEtatCoursAvant1500 : std::uint8_t {
    EnEchecAV15 = 0,
    ImposeAV15 = 1,
    TjsPoseAV15 = 2,
    PoseAV15 = 3,
    APoserAV15 = 4,
};

// The current state of an older state byte; a byte above 4 has no meaning and reads `EnEchec`, which
// the load checkers then treat as any unplaced course.
TypeEtatCours EtatCoursDepuisAvant1500(std::uint8_t etat);

// Declares the seven older layouts on the course table's declaration, in the order they are tried.
void DeclarerAnciensFormatsCours(TDeclarationTable<TArticleCours>& declaration);

// The reader class of a file of that version: "TNetCoursAvant1100" ... "TNetCoursAvant1500", or
// "TNetCours" for the current layout.
QString ClassePourVersion(const TypeVersion& version);

// The offsets of the referenced Idents in a course record of the given layout (current or older);
// the read rule of each layout reports the references it could not resolve from them.
struct TDecalagesReferencesCours {
    std::uint32_t LibelleCours, Matiere, Site, Ponderation, Alternance, Modalite, Calendrier,
        PresidentConseil;
};
void SignalerReferencesCoursNonResolues(TNetXi& table, const unsigned char* fichier, TArticleCours& article,
                                        const TDecalagesReferencesCours& decalages, IResultat& resultat);
