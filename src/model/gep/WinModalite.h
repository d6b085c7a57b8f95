// The course modalities: MODALITE, the timetable's own list (every course carries one; the modality
// whose code is the text of "WinCoursModaliteCG" is the default one, which new courses take), and
// MODALITEGEP, the modality codes of the national data with their co-teaching and treated flags. A
// timetable modality may be linked to one national modality (0: none, which is also the national
// default).
#pragma once
#include "core/ChaineCourte.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>

struct TArticleModalite {
    std::uint32_t Ident;
    std::uint32_t ModaliteGEP; // record number in MODALITEGEP, 0 = not linked
    TypeChaineCourte<2> Code;
    TypeChaineCourte<15> Libelle;
};

struct TArticleModaliteGEP {
    std::uint32_t Ident;
    TypeChaineCourte<2> Code;
    bool CoEns; // the co-teaching flag of the national data
    bool Traite;
};
inline constexpr std::uint32_t TailleArticleFichierModaliteGEP = 12;

std::shared_ptr<const TDescriptionTable> DescriptionModalite();
std::shared_ptr<const TDescriptionTable> DescriptionModaliteGEP();

// The default modality's code: the dictionary's text of "WinCoursModaliteCG", "CG" without one.
QString CodeModaliteCG();

class TNetModaliteGEP : public TNetTableEntite<TArticleModaliteGEP> {
public:
    explicit TNetModaliteGEP(INetBaseTables& base, int slot = -1);
    ~TNetModaliteGEP() override;
    static std::unique_ptr<TNetModaliteGEP> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot);

    bool ExisteModaliteGEP(std::uint32_t numero) const;
    // The current record is kept; 0 when none has the code (compared as the code index compares).
    std::uint32_t NumeroDeModaliteGEPParCode(const QString& code);
    // "ModaliteGEP" right-aligned to `indentation`, then the fields of `champs` (bit 0 "N°%d;", 1
    // "Ident = %d;", 2 "Code = '%s';", 3 "CoEns = %s;", 4 "Traite = %s;") and the suffix; "... inconnu"
    // for a missing record. The current record is kept.
    QString DumpModaliteGEP(std::uint32_t numero, std::uint8_t champs, const QString& suffixe,
                            int indentation);

private:
    TInscriptionSlot<TNetModaliteGEP> inscription_;
};

class TNetModalite : public TNetTableEntite<TArticleModalite> {
public:
    explicit TNetModalite(INetBaseTables& base, int slot = -1);
    ~TNetModalite() override;
    static std::unique_ptr<TNetModalite> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                    int slot);

    // The modality with the empty code and the default modality, when missing.
    void CreerArticlesParDefaut() override;

    bool ExisteModalite(std::uint32_t numero) const;
    // The current record is kept; 0 when none has the code.
    std::uint32_t NumeroDeModaliteParCode(const QString& code);
    std::uint32_t NumeroModaliteCG();
    // The national modality linked to the modality; 0 when absent or unlinked.
    std::uint32_t ModaliteGEPDeModalite(std::uint32_t numero) const;
    // "Modalite" right-aligned to `indentation`, then the fields of `champs` (bit 0 "N°%d;", 1 "Ident =
    // %d;", 2 "ModaliteGEP = %d;", 3 "Code = '%s';", 4 "Libelle = '%s';") and the suffix; a linked
    // national modality follows on its own line (its code, indentation + 2). The current record is kept.
    QString DumpModalite(std::uint32_t numero, std::uint8_t champs, const QString& suffixe, int indentation);

private:
    TInscriptionSlot<TNetModalite> inscription_;
};

extern THandlesTable<TNetModalite> HandlesModalite;
extern THandlesTable<TNetModaliteGEP> HandlesModaliteGEP;
TNetModalite* TableModalite(INetBaseTables& base);
TNetModaliteGEP* TableModaliteGEP(INetBaseTables& base);

// Always 0: the national default modality, which stands for "no national modality".
inline std::uint32_t NumeroDeModaliteGEPParDefaut() {
    return 0;
}

// The treated flag of the national modality linked to the modality: false when the modality or its
// link is missing, when the link is the national default, or when the national modality is gone.
bool ModaliteExportableVersSTS(INetBaseTables& base, std::uint32_t modalite);

// Registers both tables: creation, default records and numbers, merge by code.
void EnregistrerModalites();
