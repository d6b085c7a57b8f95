// The subjects of a resource (in practice a class) for which a kind of subject rule is relaxed
// (RELATIONASSOUPLISSEMENTMATIERERESSOURCE): one record per (kind, resource kind, resource, subject).
// Every base holds a default record (kind 0, the default class, the blank subject) that the ordinary
// deletion refuses. Changed through the table's generic orders (module 86).
//
// The resource is kept in memory as its record number in the table of its kind and in the file as that
// record's ident; a kind above 4 reads as no resource with "Ressource inexistante".
#pragma once
#include "database/OrdresTable.h"
#include "database/TableNet.h"
#include "database/Verificateurs.h"
#include "model/ecole/WinRessource.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TArticleRelationAssouplissement {
    std::uint32_t Ident;
    std::uint8_t Diagnostic;     // the kind of rule relaxed
    std::uint8_t GenreRessource; // 0 to 4
    std::uint32_t Ressource;     // record number in the table of that kind
    std::uint32_t Matiere;       // MATIERE
};

inline constexpr std::uint32_t TailleArticleFichierRelationAssouplissement = 14;
inline constexpr std::uint32_t TailleArticleFichierRelationAssouplissementAvant1500 = 16;
constexpr std::int32_t ModuleRelationAssouplissement = 86;
constexpr std::int32_t CodeRelationAssouplissementExiste = 39;
constexpr std::int32_t CodeRessourceRelationAssouplissementInexistante = 44;
constexpr std::int32_t CodeMatiereRelationAssouplissementInexistante = 29;

std::shared_ptr<const TDescriptionTable> DescriptionRelationAssouplissement();
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationAssouplissement();

// Indexes: 1 the ident; 2 (kind, resource kind, resource, subject), unique.
class TNetRelationAssouplissementMatiereRessource : public TNetTableEntite<TArticleRelationAssouplissement> {
public:
    explicit TNetRelationAssouplissementMatiereRessource(INetBaseTables& base, int slot = -1);
    ~TNetRelationAssouplissementMatiereRessource() override;
    static std::unique_ptr<TNetRelationAssouplissementMatiereRessource>
    CreerTable(INetBaseTables& base, const TypeVersion& version, int slot);
    void CreerArticlesParDefaut() override;

    // The default record: kind 0, the default class, the blank subject.
    void InitialiserRelationAssouplissementParDefaut(TArticleRelationAssouplissement& a);
    bool EstRelationAssouplissementParDefaut(const TArticleRelationAssouplissement& a);
    // The record of that quadruple, 0 when none. Cursor preserved.
    std::uint32_t Chercher(std::uint8_t Diagnostic, std::uint8_t Genre, std::uint32_t Ressource,
                           std::uint32_t Matiere);
    bool ExisteRelationsAssouplissementPourDiagnostic(std::uint8_t Diagnostic) const;
    std::vector<std::uint32_t> ListerRelationsAssouplissementRessource(std::uint8_t Genre, std::uint32_t Ressource) const;
    std::vector<std::uint32_t> ListerRelationsAssouplissementMatiere(std::uint32_t Matiere) const;

private:
    TInscriptionSlot<TNetRelationAssouplissementMatiereRessource> inscription_;
};

// "RelationAssouplissementMatiereRessource", then, when Champs is not empty, " :" and per item " " and:
// 0 "N°%d;", 1 "Ident = %d;", 2 the kind as a number, 3 "<kind of resource> = %u;", 4 "Matiere = %u;";
// then " " and Suffixe when given. Of the record Numero.
QString TracerRelationAssouplissement(TNetRelationAssouplissementMatiereRessource& Table, std::uint32_t Numero,
                                      const std::vector<int>& Champs, const QString& Suffixe = {});

// Load verifiers, in this order: the resource, then the subject, must exist (the default class and the
// blank subject only in the default record); a failing record is deleted.
class TVerificateurRessourceDeRelationAssouplissementMatiereRessource : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle& options) override;
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override;

protected:
    virtual QString Echec(TNetRelationAssouplissementMatiereRessource& t);
};
class TVerificateurMatiereDeRelationAssouplissementMatiereRessource
    : public TVerificateurRessourceDeRelationAssouplissementMatiereRessource {
protected:
    QString Echec(TNetRelationAssouplissementMatiereRessource& t) override;
};

extern THandlesTable<TNetRelationAssouplissementMatiereRessource> HandlesRelationAssouplissement;
TNetRelationAssouplissementMatiereRessource* TableRelationAssouplissement(INetBaseTables& base);
TNetRelationAssouplissementMatiereRessource* RelationsAssouplissementBaseCourante();

// In the current base (false without the table).
bool ExisteRelationAssouplissement(std::uint8_t Diagnostic, std::uint8_t Genre, std::uint32_t Ressource,
                                   std::uint32_t Matiere);
// Creates the record (Actif) or deletes it, when its existence differs; the result of the order run.
bool AffecterRelationAssouplissement(std::uint8_t Diagnostic, std::uint8_t Genre, std::uint32_t Ressource,
                                     std::uint32_t Matiere, IResultat& Resultat, bool Actif);

// The table's creation, and a deleted class or subject taking its records along. Idempotent.
void EnregistrerRelationAssouplissement();
