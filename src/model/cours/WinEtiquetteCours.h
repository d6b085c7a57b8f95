// Course labels: the table ETIQUETTECOURS of one base. A label is a short tag (a text and a two-letter
// code) that day-to-day management puts on a course for one week: cancelled, moved, replaced, kept...
// Which course carries which label on which week is the course-label relation RELATIONCOURSETIQUETTE,
// whose module registers what a deleted label takes with it (registry of dependants) and when a label
// is in use (EnregistrerUtilisationReference, element 1).
//
// A base always holds the built-in labels (eight, nine with study halls); a label is built-in when its
// text is exactly, case kept, one of the nine built-in texts: its text and code cannot be changed and
// it is deleted only when forced. No two labels have texts that differ only in case (index 2).
// The orders are the generic ones of OrdresTable.h with this table's rules (OrdresZEF_EtiquetteCours.h);
// their results carry module 161.
#pragma once
#include "core/ChaineCourte.h"
#include "core/ResultatParCode.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct TArticleEtiquetteCours {
    std::uint32_t Ident;
    TypeChaineCourte2 Code;
    TypeChaineCourte40 Libelle; // unique key, letter case ignored
};
static_assert(sizeof(TArticleEtiquetteCours) == 92);

inline constexpr std::uint32_t TailleArticleFichierEtiquetteCours = 92;
inline constexpr std::int32_t ModuleEtiquetteCours = 161;

// The built-in labels in creation order: texts and codes (French texts; a language pack may replace
// them: they are looked up each time they are used).
QString WinEtiquetteCours_RS_EtiquetteCoursAbsence();
QString WinEtiquetteCours_RS_EtiquetteCoursAnnule();
QString WinEtiquetteCours_RS_EtiquetteCoursATraiter();
QString WinEtiquetteCours_RS_EtiquetteCoursMaintenu();
QString WinEtiquetteCours_RS_EtiquetteCoursDeplace();
QString WinEtiquetteCours_RS_EtiquetteCoursRemplacement();
QString WinEtiquetteCours_RS_EtiquetteCoursExceptionnel();
QString WinEtiquetteCours_RS_EtiquetteCoursModifie();
QString WinEtiquetteCours_RS_EtiquetteCoursPermanence();
// (text, code) of built-in label 0..8.
std::pair<QString, QString> EtiquetteCoursParDefaut(int Rang);
inline constexpr int NombreEtiquettesCoursParDefaut = 9;

// What the application answers this table. Unset: the study-hall functionality is off.
struct TServicesEtiquettesCours {
    std::function<bool()> PermanencesActives;
};
TServicesEtiquettesCours& ServicesEtiquettesCours();

std::shared_ptr<const TDescriptionTable> DescriptionEtiquetteCours();

// Indexes: 2 Libelle (unique, case ignored), 3 (Code, Libelle).
class TNetEtiquetteCours : public TNetTableEntite<TArticleEtiquetteCours> {
public:
    explicit TNetEtiquetteCours(INetBaseTables& base, int slot = -1);
    ~TNetEtiquetteCours() override;

    // Files older than 14.0.99.0 are read with TNetEtiquetteCoursAvant1500 (48-byte ANSI records).
    static std::unique_ptr<TNetEtiquetteCours> CreerTableEtiquetteCours(INetBaseTables& base,
                                                                        const TypeVersion& version, int slot);
    static void InitialiserArticleEtiquetteCours(TArticleEtiquetteCours& Article);
    static std::uint32_t TailleArticlesEtiquetteCours(std::uint32_t N) { return N * 92; }

    // Runs the creation of the missing built-in labels; its result is not looked at.
    void CreerArticlesParDefaut() override;

    // The label is built-in (exact comparison with the nine texts).
    static bool EstParDefaut(const TArticleEtiquetteCours& Article);
    bool EtiquetteCoursCouranteParDefaut();

    bool EtiquetteCoursExiste(std::uint32_t Numero) const;
    // The found record becomes current.
    bool ChercherEtiquetteCoursParIdent(std::uint32_t Ident);
    // Ignoring case; the text is cut to 40 characters.
    bool ChercherEtiquetteCoursParLibelle(const QString& Libelle);
    std::uint32_t IdentDEtiquetteCours(std::uint32_t Numero) const;
    std::uint32_t NumeroDEtiquetteCours(std::uint32_t Ident) const;
    // "" when absent.
    QString LibelleEtiquetteCours(std::uint32_t Numero) const;
    QString CodeEtiquetteCours(std::uint32_t Numero) const;
    // The label whose text equals Libelle exactly (case kept); 0 when none. Cursor preserved.
    std::uint32_t NumeroEtiquetteCoursDeLibelle(const QString& Libelle) const;
    // Every label's text with its number, in index-2 order.
    std::vector<std::pair<QString, std::uint32_t>> ListerLibellesEtiquettesCours() const;
    // Bit 0 (asked with 1) the current label is built-in; bit 1 (asked with 2) a course carries it.
    std::uint8_t EtatEtiquetteCoursCourante(std::uint8_t Quoi);

    // "EtiquetteCours" padded on the left to Largeur, " :" and the fields of Champs (bit 0 "N°%d;",
    // 1 "Ident = %d;", 2 "Libelle = '%s';"), then the suffix after a blank.
    QString TracerEtiquetteCours(std::uint8_t Champs, const QString& Suffixe, int Largeur);
    // The same for label Numero, or "%*sEtiquetteCours N°%d inconnu" and the suffix.
    QString TracerEtiquetteCoursDe(std::uint32_t Numero, std::uint8_t Champs, const QString& Suffixe, int Largeur);

private:
    TInscriptionSlot<TNetEtiquetteCours> inscription_;
};

extern THandlesTable<TNetEtiquetteCours> HandlesEtiquetteCours;
TNetEtiquetteCours* EtiquetteCoursBaseCourante();
TNetEtiquetteCours* TableEtiquetteCours(INetBaseTables& base);

// The table's creation and its merge (a label of another base is matched by its text, or created).
void EnregistrerEtiquettesCours();
