// Families of elements (table FAMILLE), their sub-families (SOUSFAMILLE) and the memberships that put
// one element into one sub-family (RELATIONFAMILLE).
//
// A family is a named criterion for the elements of one kind (subjects, teachers, groups, classes,
// rooms, students); a sub-family is one value of it. An element belongs to at most one sub-family of a
// family (index 2 of the memberships is unique on family then element) and may belong to several
// families. A membership's Element is a record number of the table its family's kind names; in the file
// it is that record's ident, converted through the family's kind.
//
// Only the kinds whose members can be read back when a base opens are kept (GenreFamilleConserve): the
// course table is read after the memberships, so families of courses are refused at creation, and the
// load check deletes any family of another kind with its sub-families and memberships.
#pragma once
#include "core/ChaineCourte.h"
#include "core/Resultat.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Kinds of family (GenreFamille); the routines that dispatch on a kind use its low 7 bits.
inline constexpr std::uint8_t FamAucun = 0;
inline constexpr std::uint8_t FamMatiere = 1;
inline constexpr std::uint8_t FamProfesseur = 2;
inline constexpr std::uint8_t FamGroupe = 3;
inline constexpr std::uint8_t FamClasse = 4;
inline constexpr std::uint8_t FamSalle = 5;
inline constexpr std::uint8_t FamCours = 6;
inline constexpr std::uint8_t FamEleve = 7;

// "FamAucun" ... "FamEleve"; "??" for any other value.
QString TexteGenreFamille(std::uint8_t genre);
// The kinds a base keeps when it opens: subjects, teachers, groups, classes, rooms and students.
bool GenreFamilleConserve(std::uint8_t genre);

struct TArticleFamille {
    std::uint32_t Ident;
    TypeChaineCourte<30> Nom;
    std::uint8_t GenreFamille;
};

struct TArticleSousFamille {
    std::uint32_t Ident;
    TypeChaineCourte<30> Nom;
    std::uint32_t Famille;
};

struct TArticleRelationFamille {
    std::uint32_t Ident;
    std::uint32_t Element; // in the table of the family's kind
    std::uint32_t Famille;
    std::uint32_t SousFamille;
};

inline constexpr std::uint32_t TailleArticleFichierFamille = 67;
inline constexpr std::uint32_t TailleArticleFichierSousFamille = 70;
inline constexpr std::uint32_t TailleArticleFichierRelationFamille = 16;

std::shared_ptr<const TDescriptionTable> DescriptionFamille();
std::shared_ptr<const TDescriptionTable> DescriptionSousFamille();
std::shared_ptr<const TDescriptionTable> DescriptionRelationFamille();

// The table of the elements of that kind in the base (low 7 bits); nullptr for none or when the base
// does not hold it.
TNetXi* TableElementsDeGenreFamille(INetBaseTables& base, std::uint8_t genre);

// Indexes: 2 (GenreFamille, Nom) unique, the name compared without regard to letter case.
class TNetFamille : public TNetTableEntite<TArticleFamille> {
public:
    explicit TNetFamille(INetBaseTables& base, int slot = -1);
    ~TNetFamille() override;
    static std::unique_ptr<TNetFamille> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                   int slot);

    bool FamilleExiste(std::uint32_t numero) const;
    // Cursor preserved; 0 when none.
    std::uint32_t NumeroFamilleParGenreEtNom(std::uint8_t genre, const QString& nom);
    // 0 / "" for a missing family.
    std::uint8_t GenreDeFamille(std::uint32_t numero) const;
    QString NomDeFamille(std::uint32_t numero) const;
    // The families of the kind in name order: (name, record number). Cursor preserved.
    std::vector<std::pair<QString, std::uint32_t>> FamillesDeGenre(std::uint8_t genre);

    // "Famille :" then " N°%d;", " Ident = %d;", " Nom = '%s';", " GenreFamille = %s;" for fields 0 to 3.
    QString DumpFamilleCourante(std::uint8_t champs, const QString& suffixe, int indentation);
    QString DumpFamille(std::uint32_t numero, std::uint8_t champs, const QString& suffixe, int indentation);

private:
    TInscriptionSlot<TNetFamille> inscription_;
};

// Indexes: 2 (Famille, Nom) unique, the name compared without regard to letter case.
class TNetSousFamille : public TNetTableEntite<TArticleSousFamille> {
public:
    explicit TNetSousFamille(INetBaseTables& base, int slot = -1);
    ~TNetSousFamille() override;
    static std::unique_ptr<TNetSousFamille> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot);

    bool SousFamilleExiste(std::uint32_t numero) const;
    std::uint32_t NumeroSousFamilleParFamilleEtNom(std::uint32_t famille, const QString& nom);
    // 0 / "" for a missing sub-family.
    std::uint32_t FamilleDeSousFamille(std::uint32_t numero) const;
    QString NomDeSousFamille(std::uint32_t numero) const;
    // The sub-families of the family in name order. Cursor preserved.
    std::vector<std::uint32_t> SousFamillesDeFamille(std::uint32_t famille);

    // "SousFamille :" then " N°%d;", " Ident = %d;", " Nom = '%s';", " Famille = %d;" for fields 0 to 3.
    QString DumpSousFamilleCourante(std::uint8_t champs, const QString& suffixe, int indentation);

private:
    TInscriptionSlot<TNetSousFamille> inscription_;
};

// Indexes: 2 (Famille, Element) unique, 3 (Element, Famille).
class TNetRelationFamille : public TNetTableEntite<TArticleRelationFamille> {
public:
    explicit TNetRelationFamille(INetBaseTables& base, int slot = -1);
    ~TNetRelationFamille() override;
    static std::unique_ptr<TNetRelationFamille> CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot);

    // The membership (famille, element); 0 when none. Cursor preserved.
    std::uint32_t NumeroRelationFamille(std::uint32_t famille, std::uint32_t element);
    // The family's memberships in element order.
    std::vector<std::uint32_t> RelationsDeFamille(std::uint32_t famille);
    // The memberships of the sub-family's family that name that sub-family, in element order.
    std::vector<std::uint32_t> RelationsDeSousFamille(std::uint32_t sousFamille);
    // The element's memberships in families of that kind (low 7 bits compared), in family order.
    std::vector<std::uint32_t> RelationsDElementDeGenre(std::uint8_t genre, std::uint32_t element);

private:
    TInscriptionSlot<TNetRelationFamille> inscription_;
};

extern THandlesTable<TNetFamille> HandlesFamille;
extern THandlesTable<TNetSousFamille> HandlesSousFamille;
extern THandlesTable<TNetRelationFamille> HandlesRelationFamille;
TNetFamille* TableFamille(INetBaseTables& base);
TNetSousFamille* TableSousFamille(INetBaseTables& base);
TNetRelationFamille* TableRelationFamille(INetBaseTables& base);

// A family of a kind the base does not keep is deleted when the base opens, with its sub-families and
// memberships: "GenreFamille incorrect pour le Famille " and the dump of its number.
class TVerificateurGenreFamille : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};
// A sub-family whose family is not live is deleted: "NumeroFamille incorrect pour le SousFamille ".
class TVerificateurFamilleDeSousFamille : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;
};

// The three tables' creation, what depends on a deleted family, sub-family or element (subject,
// teacher, group, class, room, student: his memberships go), and the reader of the members'
// references for the check of every reference. Idempotent.
void EnregistrerFamilles();
