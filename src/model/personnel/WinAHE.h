// Additional teaching hours (AHE): named allowances of hours of one of two kinds (establishment,
// academy), some imported from the national pre-term data (DepuisGEP); and the hours each teacher
// holds with their duration (RELATIONPROFAHE, one relation per teacher and AHE). A deleted AHE or teacher
// takes his relations (registry of dependants, EnregistrerPersonnel).
#pragma once
#include "core/ChaineCourte.h"
#include "core/Duree.h"
#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TArticleAHE {
    std::uint32_t Ident;
    TypeChaineCourte4 Code;
    TypeChaineCourte10 Libelle;
    TypeChaineCourte40 LibelleLong;
    std::uint8_t Genre; // 0 establishment, 1 academy
    bool DepuisGEP;
};
struct TArticleRelationProfAHE {
    std::uint32_t Ident;
    std::uint32_t AHE;        // AHE
    std::uint32_t Professeur; // PROFESSEUR
    TypeDuree DureeAHE;       // days
};

constexpr std::int32_t ModuleAHE = 4;
constexpr std::int32_t ModuleRelationProfAHE = 110;
constexpr std::int32_t CodeAHEInexistante = 80;
inline constexpr std::uint8_t GenreAHEEtablissement = 0;
inline constexpr std::uint8_t GenreAHEAcademie = 1;

std::shared_ptr<const TDescriptionTable> DescriptionAHE();
std::shared_ptr<const TDescriptionTable> DescriptionRelationProfAHE();

// AHE: creation 39 for a code and label pair held (case ignored); a change that makes one: 4.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresAHE();
// Relations: creation 80 (the AHE) for an AHE that is not live or the default teacher, 43 for a teacher
// that is not live, then 39 for a pair held.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationProfAHE();

class TNetAHE : public TNetTableEntite<TArticleAHE> {
public:
    explicit TNetAHE(INetBaseTables& base, int slot = -1);
    ~TNetAHE() override;
    static std::unique_ptr<TNetAHE> CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);
    TOrdresTable<TArticleAHE> Ordres() { return TOrdresTable<TArticleAHE>(*this, ReglesOrdresAHE()); }
    // Texts cut to 4, 10 and 40 characters.
    static TArticleAHE Modele(const QString& code, const QString& libelle, const QString& libelleLong,
                              std::uint8_t genre, bool depuisGEP);
    // Index 2 (case ignored): the AHE becomes current.
    bool ChercherAHE(const QString& code, const QString& libelle);
    // Label "INDET" with code "ARA" or "ARE", case kept.
    static bool EstIndeterminee(const TArticleAHE& a);
    // 0 and false when absent; position preserved.
    std::uint32_t IdentDeAHE(std::uint32_t numero) const;
    std::uint32_t NumeroDeAHEParIdent(std::uint32_t ident) const;
    bool AHEExiste(std::uint32_t numero) const;
    // Walks: the action sees the visited record current and stops the walk by answering true (the
    // walk then answers true); the numbers are gathered first, so the action may delete records.
    using TAction = std::function<bool()>;
    // Every AHE in the order of that index (0 creation, 1 Ident, 2 code and label, 3 label and kind);
    // the cursor is kept.
    bool ParcourirAHE(int numIndex, const TAction& action);
    // "AHE" right-aligned in `indentation`, " :" and the fields asked (bits 1 "N°", 2 Ident, 4 Code,
    // 8 Libelle, 16 LibelleLong), then the suffix; by number, an absent AHE gives the missing-record line.
    QString DumpAHECourante(std::uint32_t champs, const QString& suffixe, int indentation);
    QString DumpAHE(std::uint32_t numero, std::uint32_t champs, const QString& suffixe, int indentation);

    // Wrappers (mode 0, model/ecole/EnveloppesOrdres.h): a created AHE becomes current; the others act
    // on the current AHE, or on the AHE of the list given.
    bool CreerAHESurModele(const TArticleAHE& modele, IResultatParCode& Erreur);
    bool SupprimerAHECourante(bool forcerSiParDefaut, IResultatParCode& Erreur);
    bool ModifierCodeAHECourante(const TypeChaineCourte4& code, IResultatParCode& Erreur);
    bool ModifierLibelleAHECourante(const TypeChaineCourte10& libelle, IResultatParCode& Erreur);
    bool ModifierLibelleLongAHECourante(const TypeChaineCourte40& libelleLong, IResultatParCode& Erreur);
    bool ModifierGenreAHECourante(std::uint8_t genre, IResultatParCode& Erreur);
    bool ModifierDepuisGEPAHECourante(bool depuisGEP, IResultatParCode& Erreur);
    bool ModifierGenreTableauAHE(TArrayOfNumero& liste, std::uint8_t genre, IResultatParCode& Erreur);
    bool ModifierDepuisGEPTableauAHE(TArrayOfNumero& liste, bool depuisGEP, IResultatParCode& Erreur);

private:
    TInscriptionSlot<TNetAHE> inscription_;
};

class TNetRelationProfAHE : public TNetTableEntite<TArticleRelationProfAHE> {
public:
    explicit TNetRelationProfAHE(INetBaseTables& base, int slot = -1);
    ~TNetRelationProfAHE() override;
    static std::unique_ptr<TNetRelationProfAHE> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot);
    TOrdresTable<TArticleRelationProfAHE> Ordres() {
        return TOrdresTable<TArticleRelationProfAHE>(*this, ReglesOrdresRelationProfAHE());
    }
    // 0 when none; position preserved.
    std::uint32_t NumeroRelation(std::uint32_t ahe, std::uint32_t professeur);
    // The relation (teacher, AHE) of index 2 becomes current; for the current teacher of PROFESSEUR, the
    // relation's DureeAHE is then read from the buffer.
    bool ChercherRelationProfAHE(std::uint32_t ahe, std::uint32_t professeur);
    bool ChercherAHEDuProfesseurCourant(std::uint32_t ahe);
    // The teacher's relations in index 2 order (AHE order), each current with its AHE current in AHE;
    // an AHE's relations in creation order, each current with its teacher current in PROFESSEUR. Every
    // cursor moved is restored; the action stops the walk by answering true.
    using TAction = std::function<bool()>;
    bool ParcourirAHEDeProfesseur(std::uint32_t professeur, const TAction& action);
    bool ParcourirAHEDuProfesseurCourant(const TAction& action);
    bool ParcourirProfesseursDeAHE(std::uint32_t ahe, const TAction& action);
    // The same for the current AHE of the AHE table.
    bool ParcourirProfesseursDeAHECourante(const TAction& action);
    std::uint32_t NombreAHEDuProfesseurCourant() const;
    // The relation numbers in the walks' orders.
    std::vector<std::uint32_t> ListerRelationsProfAHEDeProfesseur(std::uint32_t professeur) const;
    std::vector<std::uint32_t> ListerRelationsDeAHE(std::uint32_t ahe) const;
    // The durations of the teacher's hours of that kind (all of them when depuisGEP is -1, else only
    // those imported (1) or not (0)).
    TypeDuree TotalAHE(std::uint32_t professeur, std::uint8_t genre, int depuisGEP = -1) const;
    // The same for the current teacher of PROFESSEUR: the establishment's hours (all, imported, not
    // imported) and the academy's.
    TypeDuree TotalAHEEtablissementDuProfesseurCourant() const;
    TypeDuree TotalAHEEtablissementDeGEPDuProfesseurCourant() const;
    TypeDuree TotalAHEEtablissementHorsGEPDuProfesseurCourant() const;
    TypeDuree TotalAHEAcademieDuProfesseurCourant() const;
    // Trace of a relation: bits 1 "N°", 2 Ident, 4 the teacher, 8 the AHE (record numbers), 16 the
    // duration in hours and minutes, then the suffix.
    QString DumpRelationProfAHE(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                int indentation);

    // Wrappers (mode 0): a created relation becomes current; the others act on the current relation, or
    // on the relations of the list given.
    bool CreerRelationProfAHESurModele(const TArticleRelationProfAHE& modele, IResultatParCode& Erreur);
    bool CreerRelationProfAHE(std::uint32_t professeur, std::uint32_t ahe, const TypeDuree& duree,
                              IResultatParCode& Erreur);
    bool SupprimerRelationProfAHECourante(bool forcerSiParDefaut, IResultatParCode& Erreur);
    bool SupprimerTableauDeRelationsProfAHE(TArrayOfNumero& liste, IResultatParCode& Erreur);
    bool ModifierDureeRelationProfAHECourante(const TypeDuree& duree, IResultatParCode& Erreur);

private:
    TInscriptionSlot<TNetRelationProfAHE> inscription_;
};

extern THandlesTable<TNetAHE> HandlesAHE;
extern THandlesTable<TNetRelationProfAHE> HandlesRelationProfAHE;
TNetAHE* TableAHE(INetBaseTables& base);
TNetRelationProfAHE* TableRelationProfAHE(INetBaseTables& base);
