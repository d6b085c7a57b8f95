// Course label names: the table LIBELLECOURS of one base. A course may carry a name telling what kind of
// lesson it is (its `LibelleCours`, 0 for none). Three built-in names, the texts of the dictionary keys
// "WinLibelleCoursGeneral", "WinLibelleCoursTDiriges" and "WinLibelleCoursTPratiques" (a key the
// language pack does not answer gives no name), are created with every base; a name that is exactly
// one of them is built-in: its text cannot be changed and it is deleted only when forced. No two names
// differ only in case (index 2).
//
// The orders are the generic ones of OrdresTable.h with this table's rules; results carry module 47.
// Deleting a name takes it off every course that carries it, through the timetable object of the base
// (registry of dependants): in check-only mode nothing is written, the courses included.
#pragma once
#include "core/ChaineCourte.h"
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct TArticleLibelleCours {
    std::uint32_t Ident;
    TypeChaineCourte20 Libelle; // unique key, letter case ignored
};

inline constexpr std::uint32_t TailleArticleFichierLibelleCours = 46;
inline constexpr std::int32_t ModuleLibelleCours = 47;

std::shared_ptr<const TDescriptionTable> DescriptionLibelleCours();

class TNetLibelleCours : public TNetTableEntite<TArticleLibelleCours> {
public:
    explicit TNetLibelleCours(INetBaseTables& base, int slot = -1);
    ~TNetLibelleCours() override;

    // Files older than 14.0.99.0 are read with TNetLibelleCoursAvant1500 (28 bytes, ANSI name).
    static std::unique_ptr<TNetLibelleCours> CreerTableLibelleCours(INetBaseTables& base, const TypeVersion& version,
                                                                    int slot);
    static void InitialiserArticleLibelleCours(TArticleLibelleCours& Article);
    static std::uint32_t TailleArticlesLibelleCours(std::uint32_t N) { return N * sizeof(TArticleLibelleCours); }

    // Runs the creation of the missing built-in names; its result is not looked at.
    void CreerArticlesParDefaut() override;
    // The built-in names, looked up now (each cut to 20 characters; an unanswered key gives none).
    static QStringList LibellesParDefaut();
    static bool EstParDefaut(const TArticleLibelleCours& Article);
    bool LibelleCoursCourantParDefaut();

    bool LibelleCoursExiste(std::uint32_t Numero) const;
    bool ChercherLibelleCoursParIdent(std::uint32_t Ident);     // becomes current
    bool ChercherLibelleCoursParLibelle(const QString& Libelle); // ignoring case; becomes current
    std::uint32_t IdentDeLibelleCours(std::uint32_t Numero) const;
    std::uint32_t NumeroDeLibelleCours(std::uint32_t Ident) const;
    std::uint32_t NombreLibellesCours() const { return Nombre(); }
    QString TexteLibelleCours(std::uint32_t Numero) const; // "" when absent
    // The 1-based position in index 2 of the first name at or after the text; the number of names when
    // every name sorts before it.
    std::uint32_t PositionLibelleCours(const QString& Libelle);
    // Bit 0 (asked with 1) the current name is built-in; bit 1 (asked with 2) a course carries it. The
    // answer is kept (DernierEtatLibelleCours).
    std::uint8_t EtatLibelleCoursCourant(std::uint8_t Quoi);
    bool LibelleCoursCourantNonSupprimable() { return EtatLibelleCoursCourant(3) != 0; }
    std::uint8_t DernierEtatLibelleCours() const { return dernierEtat_; }
    // The names in index-2 order with their numbers.
    std::vector<std::pair<QString, std::uint32_t>> ListerLibellesCours() const;

    // "LibelleCours" padded on the left to Largeur, " :" and the fields of Champs (bit 0 "N°%d;",
    // 1 "Ident = %d;", 2 "Libelle = '%s';"), then the suffix after a blank.
    QString TracerLibelleCours(std::uint8_t Champs, const QString& Suffixe, int Largeur);
    QString TracerLibelleCoursDe(std::uint32_t Numero, std::uint8_t Champs, const QString& Suffixe, int Largeur);

    // ---- Orders ----
    // Forcer: a built-in name may be deleted.
    TOrdresTable<TArticleLibelleCours> Ordres(bool Forcer = false);
    std::unique_ptr<TOrdreCreerArticleSurModele> OrdreCreerLibelleCours(const QString& Libelle, std::uint8_t Mode);
    std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierLibelleLibelleCours(const QString& Libelle,
                                                                            std::uint8_t Mode);
    // Wrappers (mode 0): true on success, the failure added to Resultat. The creations make the new
    // name current; the others act on the current name.
    bool CreerLibelleCoursSurModele(const TArticleLibelleCours& Article, IResultatParCode& Resultat);
    bool CreerLibelleCours(const QString& Libelle, IResultatParCode& Resultat);
    bool SupprimerLibelleCoursCourant(bool ForcerSiParDefaut, IResultatParCode& Resultat);
    bool ModifierLibelleLibelleCoursCourant(const QString& Libelle, IResultatParCode& Resultat);

private:
    std::uint8_t dernierEtat_ = 0;
    TInscriptionSlot<TNetLibelleCours> inscription_;
};

// Creates the missing built-in names (a name holding the text, case ignored, counts); each failure is
// gathered under (47, 7, -1).
class TOrdreCreerLibellesCoursParDefaut : public TOrdreDBReseauModal {
public:
    TOrdreCreerLibellesCoursParDefaut(TNetLibelleCours& Table, std::uint8_t Mode);
    std::int32_t ModuleErreurs() const override { return ModuleLibelleCours; }

protected:
    IResultat Traiter() override;

private:
    TNetLibelleCours& table_;
};

extern THandlesTable<TNetLibelleCours> HandlesLibelleCours;
TNetLibelleCours* LibelleCoursBaseCourante();
TNetLibelleCours* TableLibelleCours(INetBaseTables& base);

// The table's creation, its answers as a reference table (no default name: 0), its merge (matched by
// text, or created) and what a deleted name does to the courses. Idempotent; start-up.
void EnregistrerLibellesCours();
