#include "model/cours/WinViolation.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/NumerosDePlage.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/calendrier/ConversionsBases.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/ParcoursClasses.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinSalle.h"

#include <QtCore/QtEndian>
#include <algorithm>
#include <cstring>

THandlesTable<TNetViolation> HandlesViolation{};
THandlesTable<TNetRelationViolationCours> HandlesRelationViolationCours{};

namespace winviolation {

const QString NomViolation = QStringLiteral("VIOLATION");
const QString NomRelationViolationCours = QStringLiteral("RELATIONVIOLATIONCOURS");
const QString NomContrainteMatiere = QStringLiteral("CONTRAINTEMATIERECLASSE");

INetBaseTables* BaseDeSlotViolation(int Slot) {
    return Slot >= 0 && Slot < NombreMaxBases ? NetBaseNumero(Slot) : nullptr;
}

TNetXi* TableDeGenreViolation(INetBaseTables& base, std::uint32_t genre) {
    if (genre > std::uint32_t(TypeGenreRessource::Salle)) return nullptr;
    const QString nom = NomTableDeGenreRessource(TypeGenreRessource(genre));
    return nom.isEmpty() ? nullptr : base.TableXi(nom);
}

bool RessourceViolationVivante(INetBaseTables& base, std::uint32_t genre, std::uint32_t ressource) {
    TNetXi* t = TableDeGenreViolation(base, genre);
    return t != nullptr && t->Handle() != nullptr && ressource != 0 && t->Handle()->XiExiste(ressource);
}

bool ContrainteMatiereVivante(INetBaseTables& base, std::uint32_t contrainte) {
    TNetXi* t = base.TableXi(NomContrainteMatiere);
    return t != nullptr && t->Handle() != nullptr && contrainte != 0 && t->Handle()->XiExiste(contrainte);
}

bool CleAvecContrainteMatiere(const TypeCleViolation& c) {
    const std::uint32_t genre = c.GenreRessource & 0xFF;
    return DiagnosticAvecContrainteMatiere(c.Diagnostic) &&
           (genre == std::uint32_t(TypeGenreRessource::Classe) ||
            genre == std::uint32_t(TypeGenreRessource::PartieDivision));
}

bool EstCleParDefaut(const TypeCleViolation& c) {
    const TypeCleViolation d = CleViolationParDefaut();
    return ClesViolationEgales(c, d);
}

std::uint32_t CoursPereDeViolation(INetBaseTables& base, std::uint32_t cours) {
    if (cours == 0) return 0;
    const TNetCours* t = TableCours(base);
    TArticleCours c{};
    if (t == nullptr || !t->LireArticle(cours, c)) return cours;
    return c.CoursPere != 0 ? c.CoursPere : cours;
}

// ---- File conversion of the parts the plan cannot do: references whose table depends on a kind ----

const QString MessageRessourceInvalide = QStringLiteral("Ressource invalide dans identité violation");
const QString MessageContrainteInvalide = QStringLiteral("Contrainte matière invalide dans identité violation");

struct TDecalagesCle {
    std::uint32_t Genre, Ressource, PremierJour, DernierJour, Portee, Diagnostic, Source;
};
constexpr TDecalagesCle DecalagesCourants{1320, 1321, 1325, 1326, 1327, 1328, 1329};
constexpr TDecalagesCle DecalagesAvant1500{1320, 1324, 1328, 1329, 1330, 1332, 1336};

void LireCleViolation(TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int genre,
                      IResultat& resultat, const TDecalagesCle& d) {
    if (genre == 2) return;
    auto& a = *reinterpret_cast<TArticleViolation*>(memoire);
    TypeCleViolation& c = a.Cle;
    c = TypeCleViolation{};
    c.GenreRessource = fichier[d.Genre];
    c.PremierJour = fichier[d.PremierJour];
    c.DernierJour = fichier[d.DernierJour];
    c.Portee = fichier[d.Portee];
    c.Diagnostic = fichier[d.Diagnostic];
    const std::uint32_t identRessource = qFromLittleEndian<std::uint32_t>(fichier + d.Ressource);
    INetBaseTables& base = table.Base();
    if (c.GenreRessource == std::uint32_t(TypeGenreRessource::Groupe)) {
        // Only the default violation is on a group, with resource 0.
        c.Ressource = identRessource;
        if (identRessource != 0) table.ErreurDeserialisation(resultat, MessageRessourceInvalide);
    } else if (TNetXi* t = TableDeGenreViolation(base, c.GenreRessource)) {
        std::uint32_t numero = 0;
        if (identRessource == 0 || !t->NumeroDIdent(identRessource, numero)) {
            numero = 0;
            table.ErreurDeserialisation(resultat, MessageRessourceInvalide);
        }
        c.Ressource = numero;
    } else {
        return;
    }
    c.Source = 0;
    if (CleAvecContrainteMatiere(c)) {
        const std::uint32_t identRegle = qFromLittleEndian<std::uint32_t>(fichier + d.Source);
        TNetXi* regles = base.TableXi(NomContrainteMatiere);
        std::uint32_t numero = 0;
        if (regles != nullptr && identRegle != 0 && regles->NumeroDIdent(identRegle, numero))
            c.Source = numero;
        else
            table.ErreurDeserialisation(resultat, MessageContrainteInvalide);
    }
}

void EcrireCleViolation(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                        IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticleViolation*>(memoire);
    const TypeCleViolation& c = a.Cle;
    const TDecalagesCle& d = DecalagesCourants;
    fichier[d.Genre] = std::uint8_t(c.GenreRessource);
    fichier[d.PremierJour] = c.PremierJour;
    fichier[d.DernierJour] = c.DernierJour;
    fichier[d.Portee] = c.Portee;
    fichier[d.Diagnostic] = std::uint8_t(c.Diagnostic);
    std::uint32_t identRessource = 0, identRegle = 0;
    if (!EstCleParDefaut(c)) {
        INetBaseTables& base = table.Base();
        TNetXi* t = TableDeGenreViolation(base, c.GenreRessource);
        if (t == nullptr || c.Ressource == 0 || !t->IdentDeNumero(c.Ressource, identRessource)) identRessource = 0;
        if (identRessource == 0) table.ErreurSerialisation(resultat, MessageRessourceInvalide);
        if (CleAvecContrainteMatiere(c)) {
            TNetXi* regles = base.TableXi(NomContrainteMatiere);
            if (regles == nullptr || c.Source == 0 || !regles->IdentDeNumero(c.Source, identRegle)) identRegle = 0;
            if (identRegle == 0) table.ErreurSerialisation(resultat, MessageContrainteInvalide);
        }
    }
    qToLittleEndian(identRessource, fichier + d.Ressource);
    qToLittleEndian(identRegle, fichier + d.Source);
}

struct TDecalagesRelationViolation {
    std::uint32_t Cours, Violation, Esclave;
};
constexpr TDecalagesRelationViolation DecalagesRelationViolation{4, 8, 20};

const QString MessageCoursInvalide = QStringLiteral("Cours invalide dans relation");
const QString MessageViolationInvalide = QStringLiteral("Violation invalide dans relation");
const QString MessageEsclaveInvalide = QStringLiteral("Cours esclave invalide dans relation");

void LireRelationViolation(TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int genre,
                           IResultat& resultat) {
    if (genre == 2) return;
    auto& a = *reinterpret_cast<TArticleRelationViolationCours*>(memoire);
    INetBaseTables& base = table.Base();
    TNetXi* cours = base.TableXi(QStringLiteral("COURS"));
    TNetXi* violations = base.TableXi(NomViolation);
    const auto numeroDe = [](TNetXi* t, std::uint32_t ident) {
        std::uint32_t n = 0;
        return t != nullptr && ident != 0 && t->NumeroDIdent(ident, n) ? n : 0u;
    };
    a.NumeroCours = numeroDe(cours, qFromLittleEndian<std::uint32_t>(fichier + DecalagesRelationViolation.Cours));
    if (a.NumeroCours == 0) table.ErreurDeserialisation(resultat, MessageCoursInvalide);
    a.NumeroViolation = numeroDe(violations, qFromLittleEndian<std::uint32_t>(fichier + DecalagesRelationViolation.Violation));
    if (a.NumeroViolation == 0) table.ErreurDeserialisation(resultat, MessageViolationInvalide);
    const std::uint32_t identEsclave = qFromLittleEndian<std::uint32_t>(fichier + DecalagesRelationViolation.Esclave);
    a.NumeroCompliceEsclave = numeroDe(cours, identEsclave);
    if (identEsclave != 0 && a.NumeroCompliceEsclave == 0) table.ErreurDeserialisation(resultat, MessageEsclaveInvalide);
    a.NumeroCoursPere = CoursPereDeViolation(base, a.NumeroCours);
    a.NumeroPereCompliceEsclave = CoursPereDeViolation(base, a.NumeroCompliceEsclave);
}

void EcrireRelationViolation(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                             IResultat& resultat) {
    const auto& a = *reinterpret_cast<const TArticleRelationViolationCours*>(memoire);
    INetBaseTables& base = table.Base();
    const auto identDe = [](TNetXi* t, std::uint32_t numero) {
        std::uint32_t ident = 0;
        return t != nullptr && numero != 0 && t->IdentDeNumero(numero, ident) ? ident : 0u;
    };
    TNetXi* cours = base.TableXi(QStringLiteral("COURS"));
    const std::uint32_t identCours = identDe(cours, a.NumeroCours);
    if (identCours == 0) table.ErreurSerialisation(resultat, MessageCoursInvalide);
    const std::uint32_t identViolation = identDe(base.TableXi(NomViolation), a.NumeroViolation);
    if (identViolation == 0) table.ErreurSerialisation(resultat, MessageViolationInvalide);
    const std::uint32_t identEsclave = identDe(cours, a.NumeroCompliceEsclave);
    if (a.NumeroCompliceEsclave != 0 && identEsclave == 0) table.ErreurSerialisation(resultat, MessageEsclaveInvalide);
    qToLittleEndian(identCours, fichier + DecalagesRelationViolation.Cours);
    qToLittleEndian(identViolation, fichier + DecalagesRelationViolation.Violation);
    qToLittleEndian(identEsclave, fichier + DecalagesRelationViolation.Esclave);
}

// ---- Load checks: any failure switches the whole mechanism off ----

class TVerificationArticleViolation : public TVerificationArticle {
public:
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        options.NombreCorrections++;
        options.Arret = true;
        options.Continuer = false;
        options.ContinuerTable = false;
        const int slot = Table() != nullptr ? Table()->Base().NumeroSlot() : -1;
        DesactiverViolations(slot);
        return {};
    }

protected:
    TNetViolation& Violations() const { return static_cast<TNetViolation&>(*Table()); }
    TNetRelationViolationCours& Relations() const { return static_cast<TNetRelationViolationCours&>(*Table()); }
    IResultat RefusViolation(const QString& texte) const {
        TNetViolation& t = Violations();
        return std::make_shared<TErreur>(texte + t.TracerViolation(t.Handle()->XiNumeroCourant(), {0, 2, 3}));
    }
    IResultat RefusRelation(const QString& texte) const {
        TNetRelationViolationCours& t = Relations();
        return std::make_shared<TErreur>(
            texte + t.TracerRelationViolationCours(t.Handle()->XiNumeroCourant(), {0, 2, 3}));
    }
};

class TVerificateurActivationViolation : public TVerificationArticleViolation {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        if (Violations().NumeroViolationParDefaut() != 0) return {};
        return RefusViolation(QStringLiteral("Violation par défaut absente d'un xi violation non vide , Violation "));
    }
};

class TVerificateurIdentiteDeViolation : public TVerificationArticleViolation {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        const TArticleViolation& a = Violations().Courant();
        if (EstViolationParDefaut(a)) return {};
        INetBaseTables& base = Table()->Base();
        const std::uint32_t genre = a.Cle.GenreRessource;
        // The kind and the part of the day index tables of the engine and of the traces.
        if (!RessourceViolationVivante(base, genre, a.Cle.Ressource) ||
            a.Cle.Ressource == NumeroParDefautDe(base, genre) || a.Cle.Diagnostic >= NombreTypesDiagnostic ||
            a.Cle.Portee > 6)
            return RefusViolation(QStringLiteral("Ressource référencée incorrect pour la Violation "));
        if (CleAvecContrainteMatiere(a.Cle)) {
            if (!ContrainteMatiereVivante(base, a.Cle.Source))
                return RefusViolation(QStringLiteral("Contrainte matière référencée incorrect pour la Violation "));
        } else if (a.Cle.Source != 0) {
            return RefusViolation(
                QStringLiteral("Contrainte matière référencée (devrait être 0) incorrect pour la Violation "));
        }
        return {};
    }

private:
    static std::uint32_t NumeroParDefautDe(INetBaseTables& base, std::uint32_t genre) {
        TGardeBaseCourante garde;
        if (base.NumeroSlot() >= 0) AffecterBaseCourante(base.NumeroSlot());
        return NumeroDeRessourceParDefaut(TypeGenreRessource(genre));
    }
};

class TVerificateurExisteRelationsDeViolation : public TVerificationArticleViolation {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        const TArticleViolation& a = Violations().Courant();
        if (EstViolationParDefaut(a)) return {};
        const TNetRelationViolationCours* r = TableRelationViolationCours(Table()->Base());
        if (r != nullptr && !r->RelationsDeViolation(Violations().Handle()->XiNumeroCourant()).empty()) return {};
        return RefusViolation(QStringLiteral("Violation sans relations , Violation "));
    }
};

class TVerificateurDomaineVioleDeViolation : public TVerificationArticleViolation {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        const TArticleViolation& a = Violations().Courant();
        if (EstViolationParDefaut(a)) return {};
        TDomaine d{};
        TDomaine::Intersection(a.DomaineViole, MasqueDomaine, d);
        if (TDomaine::NombreSemaines(d) > 0) return {};
        return RefusViolation(QStringLiteral("DomaineViole incorrect pour la Violation "));
    }
};

class TVerificateurCoursDeRelationViolationCours : public TVerificationArticleViolation {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        const TArticleRelationViolationCours& a = Relations().Courant();
        INetBaseTables& base = Table()->Base();
        const auto vivant = [&base](std::uint32_t n) { return ArticleVivant(base, QStringLiteral("COURS"), n); };
        QString champs;
        if (!vivant(a.NumeroCours)) champs += QStringLiteral("NumeroCours");
        if (!vivant(a.NumeroCoursPere) || a.NumeroCoursPere != CoursPereDeViolation(base, a.NumeroCours))
            champs += QStringLiteral(" NumeroCoursPere");
        if (a.NumeroCompliceEsclave != 0 && !vivant(a.NumeroCompliceEsclave))
            champs += QStringLiteral(" NumeroCompliceEsclave");
        if (a.NumeroCompliceEsclave != 0 ? !vivant(a.NumeroPereCompliceEsclave) ||
                                               a.NumeroPereCompliceEsclave !=
                                                   CoursPereDeViolation(base, a.NumeroCompliceEsclave)
                                         : a.NumeroPereCompliceEsclave != 0)
            champs += QStringLiteral(" NumeroPereCompliceEsclave");
        if (champs.isEmpty()) return {};
        return RefusRelation(champs + QStringLiteral(" incorrect pour la RelationViolationCours "));
    }
};

class TVerificateurViolationDeRelationViolationCours : public TVerificationArticleViolation {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        const TArticleRelationViolationCours& a = Relations().Courant();
        const TNetViolation* v = TableViolation(Table()->Base());
        TArticleViolation violation{};
        if (v != nullptr && a.NumeroViolation != 0 && v->LireArticle(a.NumeroViolation, violation) &&
            !EstViolationParDefaut(violation))
            return {};
        return RefusRelation(QStringLiteral("NumeroViolation incorrect pour la RelationViolationCours "));
    }
};

TCleIndex CleBruteViolation(std::uint32_t decalage, TRoutineComparaison routine, qintptr parametre = 0) {
    TCleIndex k;
    k.Decalage = decalage;
    k.Routine = routine;
    k.Parametre = parametre;
    return k;
}

} // namespace winviolation
using namespace winviolation;

bool DiagnosticAvecContrainteMatiere(std::uint32_t Diagnostic) {
    return (Diagnostic >= 14 && Diagnostic <= 19) || (Diagnostic >= 21 && Diagnostic <= 28);
}

// ---- Declarations ----

std::shared_ptr<const TDescriptionTable> DescriptionViolation() {
    static const auto description = [] {
        using R = TArticleViolation;
        TDeclarationTable<R> t(NomViolation, QStringLiteral("TNetViolation"));
        t.Octets(QStringLiteral("Cle"), &R::Cle)
            .Champ(QStringLiteral("DomaineViole"), &R::DomaineViole)
            .Octets(QStringLiteral("Details"), &R::Details)
            .Octets(QStringLiteral("Contributions"), &R::Contributions)
            .Champ(QStringLiteral("PlaceLimite"), &R::PlaceLimite)
            .Champ(QStringLiteral("Depassement"), &R::Depassement);
        const std::uint32_t cle = DecalageMembre(&R::Cle);
        t.Index(true, {CleBruteViolation(cle, ComparerOctets, sizeof(TypeCleViolation))})
            .Index(false, {CleBruteViolation(cle + 0, ComparerByte), CleBruteViolation(cle + 4, ComparerInteger),
                           CleBruteViolation(cle + 12, ComparerByte)})
            .Index(false, {CleBruteViolation(cle + 12, ComparerByte)});
        t.Verificateur<TVerificateurActivationViolation>()
            .Verificateur<TVerificateurIdentiteDeViolation>()
            .Verificateur<TVerificateurExisteRelationsDeViolation>()
            .Verificateur<TVerificateurDomaineVioleDeViolation>();
        t.FormatCourant(TailleArticleFichierViolation)
            .Champ(&R::Ident, 0)
            .Champ(&R::DomaineViole, 4)
            .Champ(&R::Details, 12)
            .Champ(&R::Contributions, 1104)
            .Champ(&R::PlaceLimite, 1312)
            .Champ(&R::Depassement, 1316)
            .RegleLecture([](TNetXi& table, const unsigned char* f, unsigned char* m, int genre, IResultat& r) {
                LireCleViolation(table, f, m, genre, r, DecalagesCourants);
            })
            .RegleEcriture(EcrireCleViolation);
        // Records of files older than 12 are not taken over (TNetViolation::EstArticleVide).
        t.FormatAncien(QStringLiteral("TNetViolationAvant1200"), VersionInferieureA(12, 0, 0, 0, 1),
                       TailleArticleFichierViolationAvant1500)
            .Champ(&R::Ident, 0);
        t.FormatAncien(QStringLiteral("TNetViolationAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierViolationAvant1500)
            .Champ(&R::Ident, 0)
            .Semaines7(&R::DomaineViole, 4)
            .Champ(&R::Details, 12)
            .Champ(&R::Contributions, 1104)
            .Champ(&R::PlaceLimite, 1312)
            .Champ(&R::Depassement, 1316)
            .RegleLecture([](TNetXi& table, const unsigned char* f, unsigned char* m, int genre, IResultat& r) {
                LireCleViolation(table, f, m, genre, r, DecalagesAvant1500);
            });
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TDescriptionTable> DescriptionRelationViolationCours() {
    static const auto description = [] {
        using R = TArticleRelationViolationCours;
        TDeclarationTable<R> t(NomRelationViolationCours, QStringLiteral("TNetRelationViolationCours"));
        t.Champ(QStringLiteral("NumeroCours"), &R::NumeroCours)
            .Champ(QStringLiteral("NumeroViolation"), &R::NumeroViolation)
            .Champ(QStringLiteral("NumeroCoursPere"), &R::NumeroCoursPere)
            .Champ(QStringLiteral("DomaineSiAbsent"), &R::DomaineSiAbsent)
            .Champ(QStringLiteral("NumeroCompliceEsclave"), &R::NumeroCompliceEsclave)
            .Champ(QStringLiteral("NumeroPereCompliceEsclave"), &R::NumeroPereCompliceEsclave)
            .Champ(QStringLiteral("domcontrib"), &R::domcontrib)
            .Octets(QStringLiteral("Detail"), &R::Detail);
        const TCleIndex violation = t.Cle(&R::NumeroViolation, ComparerInteger);
        const TCleIndex cours = t.Cle(&R::NumeroCours, ComparerInteger);
        const TCleIndex esclave = t.Cle(&R::NumeroCompliceEsclave, ComparerInteger);
        t.Index(false, {violation})
            .Index(true, {violation, cours, esclave})
            .Index(false, {cours, violation})
            .Index(false, {esclave, violation})
            .Index(false, {t.Cle(&R::NumeroCoursPere, ComparerInteger), violation})
            .Index(false, {t.Cle(&R::NumeroPereCompliceEsclave, ComparerInteger), violation});
        t.Verificateur<TVerificateurCoursDeRelationViolationCours>()
            .Verificateur<TVerificateurViolationDeRelationViolationCours>();
        t.FormatCourant(TailleArticleFichierRelationViolationCours)
            .Champ(&R::Ident, 0)
            .Champ(&R::DomaineSiAbsent, 12)
            .Champ(&R::domcontrib, 24)
            .Champ(&R::Detail, 32)
            .RegleLecture(LireRelationViolation)
            .RegleEcriture(EcrireRelationViolation);
        t.FormatAncien(QStringLiteral("TNetRelationViolationCoursAvant1200"), VersionInferieureA(12, 0, 0, 0, 1),
                       TailleArticleFichierRelationViolationCoursAvant1500)
            .Champ(&R::Ident, 0);
        t.FormatAncien(QStringLiteral("TNetRelationViolationCoursAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       TailleArticleFichierRelationViolationCoursAvant1500)
            .Champ(&R::Ident, 0)
            .Semaines7(&R::DomaineSiAbsent, 12)
            .Semaines7(&R::domcontrib, 24)
            .Champ(&R::Detail, 31)
            .RegleLecture(LireRelationViolation);
        return t.Construire();
    }();
    return description;
}

// ---- Tables ----

TNetViolation::TNetViolation(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionViolation()), inscription_(HandlesViolation, this, slot) {}

TNetViolation::~TNetViolation() = default;

std::unique_ptr<TNetViolation> TNetViolation::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetViolation>(base, slot), version);
}

bool TNetViolation::EstArticleVide(const unsigned char* fichier) const {
    if (Description().FormatPourVersion(VersionLue()) == 1) {
        if (ServicesViolations().DemanderReconstruction) ServicesViolations().DemanderReconstruction();
        return true;
    }
    return TNetTableEntite::EstArticleVide(fichier);
}

std::uint32_t TNetViolation::ChercherCle(const TypeCleViolation& Cle) const {
    if (Handle() == nullptr) return 0;
    TArticleViolation cle{};
    cle.Cle = Cle;
    return Handle()->XiNumeroCle(2, &cle);
}

std::uint32_t TNetViolation::NumeroViolationParDefaut() const {
    return ChercherCle(CleViolationParDefaut());
}

std::vector<std::uint32_t> TNetViolation::ViolationsDeRessource(TypeGenreRessource Genre, std::uint32_t Ressource,
                                                                int Diagnostic) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticleViolation cle{};
    cle.Cle.GenreRessource = std::uint32_t(Genre);
    cle.Cle.Ressource = Ressource;
    cle.Cle.Diagnostic = Diagnostic >= 0 ? std::uint32_t(Diagnostic) : 0;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 3, &cle);
    for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        const TypeCleViolation& c = static_cast<const TArticleViolation*>(adresse)->Cle;
        if ((c.GenreRessource & 0xFF) != std::uint32_t(Genre) || c.Ressource != Ressource) break;
        if (Diagnostic >= 0 && (c.Diagnostic & 0xFF) != std::uint32_t(Diagnostic)) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

std::vector<std::uint32_t> TNetViolation::ViolationsDeContrainteMatiere(TypeGenreRessource Genre,
                                                                        std::uint32_t Contrainte) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TParcoursXi p;
    Handle()->XiParcoursDebut(p, 0);
    for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        const TypeCleViolation& c = static_cast<const TArticleViolation*>(adresse)->Cle;
        if (DiagnosticAvecContrainteMatiere(c.Diagnostic) && c.Source == Contrainte &&
            (c.GenreRessource & 0xFF) == std::uint32_t(Genre))
            numeros.push_back(p.Numero);
    }
    return numeros;
}

QString TNetViolation::TracerViolation(std::uint32_t Numero, const std::vector<int>& Champs,
                                       const QString& Suffixe) const {
    TArticleViolation a{};
    if (Handle() == nullptr || Numero == 0 || !LireArticle(Numero, a)) {
        QString texte = QStringLiteral("Violation N°%1 inconnue").arg(Numero);
        if (!Suffixe.isEmpty()) texte += QLatin1Char(' ') + Suffixe;
        return texte;
    }
    QString texte = QStringLiteral("Violation");
    std::vector<int> champs = Champs;
    std::sort(champs.begin(), champs.end());
    if (!champs.empty()) texte += QStringLiteral(" :");
    for (const int champ : champs) {
        texte += QLatin1Char(' ');
        switch (champ) {
        case 0: texte += QStringLiteral("N°%1; ").arg(Numero); break;
        case 1: texte += QStringLiteral("Ident = %1; ").arg(a.Ident); break;
        case 2: texte += TexteCleViolation(a.Cle); break;
        case 3: texte += QStringLiteral("domaine violé ") + TDomaine::EnTexte(a.DomaineViole); break;
        case 4: {
            TGardeBaseCourante garde;
            if (Base().NumeroSlot() >= 0) AffecterBaseCourante(Base().NumeroSlot());
            const std::uint32_t places = InfosBaseCourante().PlacesParSemaine;
            if (a.PlaceLimite < places)
                texte += QStringLiteral("[si DP entre %1 et %2]").arg(a.PlaceLimite).arg(a.PlaceLimite + a.Depassement - 1);
            break;
        }
        default: break;
        }
    }
    if (!Suffixe.isEmpty()) texte += QLatin1Char(' ') + Suffixe;
    return texte;
}

TNetRelationViolationCours::TNetRelationViolationCours(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationViolationCours()), inscription_(HandlesRelationViolationCours, this, slot) {}

TNetRelationViolationCours::~TNetRelationViolationCours() = default;

std::unique_ptr<TNetRelationViolationCours>
TNetRelationViolationCours::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationViolationCours>(base, slot), version);
}

bool TNetRelationViolationCours::EstArticleVide(const unsigned char* fichier) const {
    if (Description().FormatPourVersion(VersionLue()) == 1) return true;
    return TNetTableEntite::EstArticleVide(fichier);
}

std::vector<std::uint32_t> TNetRelationViolationCours::RelationsDeViolation(std::uint32_t Violation) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    TArticleRelationViolationCours cle{};
    cle.NumeroViolation = Violation;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 3, &cle);
    for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        if (static_cast<const TArticleRelationViolationCours*>(adresse)->NumeroViolation != Violation) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

std::uint32_t TNetRelationViolationCours::NumeroRelation(std::uint32_t Violation, std::uint32_t Cours,
                                                         std::uint32_t Esclave) const {
    if (Handle() == nullptr) return 0;
    TArticleRelationViolationCours cle{};
    cle.NumeroViolation = Violation;
    cle.NumeroCours = Cours;
    cle.NumeroCompliceEsclave = Esclave;
    return Handle()->XiNumeroCle(3, &cle);
}

std::vector<std::uint32_t> TNetRelationViolationCours::RelationsParIndex(int Index, std::uint32_t Numero) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr || Index < 4 || Index > 7) return numeros;
    using R = TArticleRelationViolationCours;
    TArticleRelationViolationCours cle{};
    std::uint32_t R::*champ = Index == 4   ? &R::NumeroCours
                              : Index == 5 ? &R::NumeroCompliceEsclave
                              : Index == 6 ? &R::NumeroCoursPere
                                           : &R::NumeroPereCompliceEsclave;
    cle.*champ = Numero;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, Index, &cle);
    for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        if (static_cast<const R*>(adresse)->*champ != Numero) break;
        numeros.push_back(p.Numero);
    }
    return numeros;
}

std::vector<std::uint32_t> TNetRelationViolationCours::RelationsDuCours(std::uint32_t Cours) const {
    std::vector<std::uint32_t> numeros = RelationsParIndex(4, Cours);
    if (Cours != 0)
        for (const std::uint32_t n : RelationsParIndex(5, Cours))
            numeros.push_back(n);
    return numeros;
}

QString TNetRelationViolationCours::TracerRelationViolationCours(std::uint32_t Numero, const std::vector<int>& Champs,
                                                                 const QString& Suffixe) const {
    if (Champs.empty()) return QStringLiteral("RelationViolationCours ") + Suffixe;
    TArticleRelationViolationCours a{};
    if (Handle() == nullptr || !LireArticle(Numero, a)) a = TArticleRelationViolationCours{};
    QString texte;
    const auto avecPere = [](std::uint32_t n, std::uint32_t pere) {
        return QString::number(n) + (pere != n ? QStringLiteral(" père ") + QString::number(pere) : QString());
    };
    for (const int champ : Champs) {
        texte += QLatin1Char(' ');
        switch (champ) {
        case 0: texte += QStringLiteral("N° %1;").arg(Numero); break;
        case 1: texte += QStringLiteral("Ident = %1;").arg(a.Ident); break;
        case 2:
            texte += QStringLiteral("Cours %1;").arg(avecPere(a.NumeroCours, a.NumeroCoursPere));
            if (a.NumeroCompliceEsclave != 0)
                texte += QStringLiteral(" Esclave %1;").arg(avecPere(a.NumeroCompliceEsclave, a.NumeroPereCompliceEsclave));
            break;
        case 3: texte += QStringLiteral("Violation %1;").arg(a.NumeroViolation); break;
        case 4: texte += QStringLiteral("domcontrib %1;").arg(TDomaine::EnTexte(a.domcontrib)); break;
        case 5: texte += QStringLiteral("DomaineSiAbsent %1;").arg(TDomaine::EnTexte(a.DomaineSiAbsent)); break;
        default: break;
        }
    }
    if (!Suffixe.isEmpty()) texte += QLatin1Char(' ') + Suffixe;
    return texte;
}

TNetViolation* TableViolation(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetViolation*>(base.TableXi(NomViolation));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetRelationViolationCours* TableRelationViolationCours(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetRelationViolationCours*>(base.TableXi(NomRelationViolationCours));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetViolation* ViolationDeSlot(int Slot) {
    TNetViolation* t = TableDeSlot(HandlesViolation, Slot);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetRelationViolationCours* RelationViolationCoursDeSlot(int Slot) {
    TNetRelationViolationCours* t = TableDeSlot(HandlesRelationViolationCours, Slot);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

// ---- Records ----

TypeCleViolation CleViolationParDefaut() {
    TypeCleViolation c{};
    c.GenreRessource = std::uint32_t(TypeGenreRessource::Groupe);
    c.DernierJour = 6;
    return c;
}

void InitialiserViolationParDefaut(TArticleViolation& Violation) {
    std::memset(static_cast<void*>(&Violation), 0, sizeof Violation);
    Violation.Cle = CleViolationParDefaut();
    Violation.PlaceLimite = 0xFFFFFFFFu;
}

bool EstViolationParDefaut(const TArticleViolation& Violation) {
    return EstCleParDefaut(Violation.Cle);
}

QString TexteCleViolation(const TypeCleViolation& Cle) {
    const std::uint32_t genre = Cle.GenreRessource & 0xFF;
    const QString libelle = genre <= std::uint32_t(TypeGenreRessource::Salle)
                                ? LibelleDeGenreRessource(TypeGenreRessource(genre))
                                : QStringLiteral("???");
    QString texte = QStringLiteral("diag %1 %2 %3 jours %4-%5 plage %6")
                        .arg(QString::number(Cle.Diagnostic & 0xFF), libelle, QString::number(Cle.Ressource),
                             QString::number(Cle.PremierJour), QString::number(Cle.DernierJour),
                             TextePlage(Cle.Portee & 0x7F));
    if (DiagnosticAvecContrainteMatiere(Cle.Diagnostic & 0xFF))
        texte += QStringLiteral(" contmat ") + QString::number(Cle.Source);
    return texte;
}

bool ViolationInvalide(int Slot, const TArticleViolation& Violation) {
    INetBaseTables* base = BaseDeSlotViolation(Slot);
    if (base == nullptr) return true;
    if (!RessourceViolationVivante(*base, Violation.Cle.GenreRessource, Violation.Cle.Ressource)) return true;
    return Violation.Cle.Source != 0 && !ContrainteMatiereVivante(*base, Violation.Cle.Source);
}

bool RelationViolationCoursInvalide(int Slot, const TArticleRelationViolationCours& Relation) {
    INetBaseTables* base = BaseDeSlotViolation(Slot);
    if (base == nullptr) return true;
    const TNetViolation* v = TableViolation(*base);
    return !ArticleVivant(*base, QStringLiteral("COURS"), Relation.NumeroCours) || v == nullptr ||
           Relation.NumeroViolation == 0 || !v->Handle()->XiExiste(Relation.NumeroViolation) ||
           (Relation.NumeroCompliceEsclave != 0 &&
            !ArticleVivant(*base, QStringLiteral("COURS"), Relation.NumeroCompliceEsclave));
}

// ---- Guarded writes ----

namespace winviolation {

template <class E> IResultat ErreurViolation(std::int32_t Genre, std::int32_t Code) {
    return std::make_shared<E>(Genre, Code);
}

template <class E> IResultat EnvelopperTableViolation(std::int32_t Genre, const IResultat& r) {
    if (!EstEchec(r)) return {};
    return std::make_shared<E>(Genre, r);
}

} // namespace winviolation
using namespace winviolation;

IResultat CreerViolationAcces(TAccesEmploiDuTemps& Acces, TArticleViolation& Article, std::uint32_t& Numero) {
    Numero = 0;
    TNetViolation* t = ViolationDeSlot(Acces.NumeroBase());
    if (t == nullptr) return ErreurViolation<TErreurCreation>(GenreAccesViolation, CodeAccesArticleInexistant);
    if (EstViolationParDefaut(Article)) {
        if (t->Nombre() != 0) return ErreurViolation<TErreurCreation>(GenreAccesViolation, CodeAccesViolationReservee);
    } else if (ViolationInvalide(Acces.NumeroBase(), Article)) {
        return ErreurViolation<TErreurCreation>(GenreAccesViolation, CodeAccesReferenceInvalide);
    }
    return EnvelopperTableViolation<TErreurCreation>(GenreAccesViolation, t->CreerArticle(Article, Numero));
}

IResultat ModifierViolationAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero, const TArticleViolation& Article) {
    TNetViolation* t = ViolationDeSlot(Acces.NumeroBase());
    if (t == nullptr || Numero == 0 || !t->Handle()->XiExiste(Numero))
        return ErreurViolation<TErreurModification>(GenreAccesViolation, CodeAccesArticleInexistant);
    if (!EstViolationParDefaut(Article) && ViolationInvalide(Acces.NumeroBase(), Article))
        return ErreurViolation<TErreurModification>(GenreAccesViolation, CodeAccesReferenceInvalide);
    TArticleViolation a = Article;
    a.Ident = t->Article(Numero).Ident;
    return EnvelopperTableViolation<TErreurModification>(GenreAccesViolation, t->ModifierArticle(Numero, a));
}

IResultat SupprimerViolationAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero) {
    TNetViolation* t = ViolationDeSlot(Acces.NumeroBase());
    if (t == nullptr || Numero == 0 || !t->Handle()->XiExiste(Numero))
        return ErreurViolation<TErreurSuppression>(GenreAccesViolation, CodeAccesArticleInexistant);
    if (EstEchec(SupprimerRelationsDeViolation(Acces.NumeroBase(), Numero)))
        return ErreurViolation<TErreurSuppression>(GenreAccesViolation, CodeAccesAvantSuppression);
    return EnvelopperTableViolation<TErreurSuppression>(GenreAccesViolation, t->SupprimerArticle(Numero));
}

namespace winviolation {

void CompleterPeresViolation(int Slot, TArticleRelationViolationCours& a) {
    INetBaseTables* base = BaseDeSlotViolation(Slot);
    if (base == nullptr) return;
    a.NumeroCoursPere = CoursPereDeViolation(*base, a.NumeroCours);
    a.NumeroPereCompliceEsclave = CoursPereDeViolation(*base, a.NumeroCompliceEsclave);
}

} // namespace winviolation
using namespace winviolation;

IResultat CreerRelationViolationCoursAcces(TAccesEmploiDuTemps& Acces, TArticleRelationViolationCours& Article,
                                           std::uint32_t& Numero) {
    Numero = 0;
    TNetRelationViolationCours* t = RelationViolationCoursDeSlot(Acces.NumeroBase());
    if (t == nullptr) return ErreurViolation<TErreurCreation>(GenreAccesRelationViolationCours, CodeAccesArticleInexistant);
    if (RelationViolationCoursInvalide(Acces.NumeroBase(), Article))
        return ErreurViolation<TErreurCreation>(GenreAccesRelationViolationCours, CodeAccesReferenceInvalide);
    CompleterPeresViolation(Acces.NumeroBase(), Article);
    return EnvelopperTableViolation<TErreurCreation>(GenreAccesRelationViolationCours, t->CreerArticle(Article, Numero));
}

IResultat ModifierRelationViolationCoursAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero,
                                              TArticleRelationViolationCours& Article) {
    TNetRelationViolationCours* t = RelationViolationCoursDeSlot(Acces.NumeroBase());
    if (t == nullptr || Numero == 0 || !t->Handle()->XiExiste(Numero))
        return ErreurViolation<TErreurModification>(GenreAccesRelationViolationCours, CodeAccesArticleInexistant);
    if (RelationViolationCoursInvalide(Acces.NumeroBase(), Article))
        return ErreurViolation<TErreurModification>(GenreAccesRelationViolationCours, CodeAccesReferenceInvalide);
    CompleterPeresViolation(Acces.NumeroBase(), Article);
    Article.Ident = t->Article(Numero).Ident;
    return EnvelopperTableViolation<TErreurModification>(GenreAccesRelationViolationCours, t->ModifierArticle(Numero, Article));
}

IResultat SupprimerRelationViolationCoursAcces(TAccesEmploiDuTemps& Acces, std::uint32_t Numero) {
    TNetRelationViolationCours* t = RelationViolationCoursDeSlot(Acces.NumeroBase());
    if (t == nullptr || Numero == 0 || !t->Handle()->XiExiste(Numero))
        return ErreurViolation<TErreurSuppression>(GenreAccesRelationViolationCours, CodeAccesArticleInexistant);
    return EnvelopperTableViolation<TErreurSuppression>(GenreAccesRelationViolationCours, t->SupprimerArticle(Numero));
}

IResultat SupprimerRelationsDeViolation(int Slot, std::uint32_t Violation) {
    TNetRelationViolationCours* t = RelationViolationCoursDeSlot(Slot);
    if (t == nullptr) return {};
    XiGardeCourant garde(*t->Handle());
    for (const std::uint32_t n : t->RelationsDeViolation(Violation)) {
        if (!t->Handle()->XiExiste(n)) continue;
        if (IResultat r = SupprimerRelationViolationCoursAcces(AccesEmploiDuTempsDeBase(Slot), n); EstEchec(r))
            return r;
    }
    return {};
}

IResultat SupprimerViolationTable(int Slot, std::uint32_t Numero, bool Forcer) {
    TNetViolation* t = ViolationDeSlot(Slot);
    if (t == nullptr || Numero == 0 || !t->Handle()->XiExiste(Numero))
        return ErreurViolation<TErreurSuppression>(GenreAccesViolation, CodeAccesArticleInexistant);
    if (!Forcer && EstViolationParDefaut(t->Article(Numero)))
        return ErreurViolation<TErreurSuppression>(GenreAccesViolation, CodeAccesViolationReservee);
    XiGardeCourant garde(*t->Handle());
    return SupprimerViolationAcces(AccesEmploiDuTempsDeBase(Slot), Numero);
}

void ViderViolations(int Slot) {
    TNetViolation* v = ViolationDeSlot(Slot);
    TNetRelationViolationCours* r = RelationViolationCoursDeSlot(Slot);
    if (v == nullptr && r == nullptr) return;
    TAccesEmploiDuTemps& acces = AccesEmploiDuTempsDeBase(Slot);
    if (r != nullptr) {
        std::vector<std::uint32_t> relations = r->Handle()->XiListerNumeros(0);
        for (auto it = relations.rbegin(); it != relations.rend(); ++it)
            SupprimerRelationViolationCoursAcces(acces, *it);
        r->Handle()->XiVider();
    }
    if (v != nullptr) {
        for (const std::uint32_t n : v->Handle()->XiListerNumeros(0))
            if (v->Handle()->XiExiste(n)) SupprimerViolationAcces(acces, n);
        v->Handle()->XiVider();
    }
}

TServicesViolations& ServicesViolations() {
    static TServicesViolations services;
    return services;
}

void DesactiverViolations(int Slot) {
    if (ServicesViolations().Desactiver)
        ServicesViolations().Desactiver(Slot);
    else
        ViderViolations(Slot);
}

IResultat VerifierViolationsDeBase(TNetBase& Base) {
    const int slot = Base.NumeroSlot();
    if (slot < 0 || slot >= NombreMaxBases) return {};
    TGardeBaseCourante garde;
    AffecterBaseCourante(slot);
    IResultat resultat;
    for (TNetXi* t : std::initializer_list<TNetXi*>{TableViolation(Base), TableRelationViolationCours(Base)}) {
        if (t == nullptr || t->Nombre() == 0) continue;
        TOptionsVerification options(OV_Globale,
                                     OptionVerification(OV_AvecCorrection) | OptionVerification(OV_AvecMessage));
        CumulerErreur(t->VerifierDonnee(&options), resultat, QStringLiteral("Vérification des violations"));
    }
    return resultat;
}

// ---- Registrations ----

namespace winviolation {

TRegleDependants RegleViolationsDeRessource(TypeGenreRessource genre) {
    // A class's violations go at their rank among its dependants.
    const int rang = genre == TypeGenreRessource::Classe ? 140 : 0;
    return RegleDependants(
        QStringLiteral("VIOLATION.Ressource"), EActionDependants::Supprimer, rang,
        [genre](const TSuppressionReferencee& s) {
            const TNetViolation* t = TableViolation(s.Base);
            return t != nullptr ? t->ViolationsDeRessource(genre, s.Numero) : std::vector<std::uint32_t>{};
        },
        [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
            if (s.Mode == ModeVerifier) return {};
            for (const std::uint32_t n : numeros.VersTableau())
                if (IResultat r = SupprimerViolationTable(s.Base.NumeroSlot(), n, true); EstEchec(r)) return r;
            return {};
        });
}

} // namespace winviolation
using namespace winviolation;

void EnregistrerViolations() {
    HandlesViolation.fill(nullptr);
    HandlesRelationViolationCours.fill(nullptr);
    EnregistrerCreationTable(NomViolation, [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetViolation::CreerTable(t, v, slot));
    });
    EnregistrerCreationTable(NomRelationViolationCours, [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetRelationViolationCours::CreerTable(t, v, slot));
    });
    // A deleted resource takes its violations (and their relations) before it goes.
    for (const TypeGenreRessource genre : {TypeGenreRessource::Professeur, TypeGenreRessource::Classe,
                                           TypeGenreRessource::PartieDivision, TypeGenreRessource::Salle})
        EnregistrerRegleDependants(NomTableDeGenreRessource(genre), RegleViolationsDeRessource(genre));
    // A class with violations is in use for them (bit 17 of the class usage).
    ServicesParcoursClasses().Utilisations[17] = [](INetBaseTables& base, std::uint32_t classe) {
        const TNetViolation* t = TableViolation(base);
        return t != nullptr && !t->ViolationsDeRessource(TypeGenreRessource::Classe, classe).empty();
    };
    // A teacher with violations is in use (bit 20 of the teacher usage): the first record of his range
    // of the index by resource answers.
    TestsUtilisationProfesseur()[20] = [](TNetProfesseur& t, std::uint32_t professeur) {
        const TNetViolation* violations = TableViolation(t.Base());
        TArticleViolation cle{};
        cle.Cle.GenreRessource = std::uint32_t(TypeGenreRessource::Professeur);
        cle.Cle.Ressource = professeur;
        return violations != nullptr && PlageNonVide(*violations, 3, cle, [professeur](const TArticleViolation& a) {
                   return (a.Cle.GenreRessource & 0xFF) == std::uint32_t(TypeGenreRessource::Professeur) &&
                          a.Cle.Ressource == professeur;
               });
    };
    // A room with violations takes part in them.
    ServicesUtilisationsSalle().DansViolations = [](INetBaseTables& base, std::uint32_t salle) {
        const TNetViolation* t = TableViolation(base);
        return t != nullptr && !t->ViolationsDeRessource(TypeGenreRessource::Salle, salle).empty();
    };
    // A deleted subject-couple rule takes the violations of its class and class parts.
    EnregistrerRegleDependants(
        NomContrainteMatiere,
        RegleDependants(
            QStringLiteral("VIOLATION.Source"), EActionDependants::Supprimer, 0,
            [](const TSuppressionReferencee& s) {
                const TNetViolation* t = TableViolation(s.Base);
                std::vector<std::uint32_t> numeros;
                if (t == nullptr) return numeros;
                numeros = t->ViolationsDeContrainteMatiere(TypeGenreRessource::Classe, s.Numero);
                for (const std::uint32_t n : t->ViolationsDeContrainteMatiere(TypeGenreRessource::PartieDivision, s.Numero))
                    numeros.push_back(n);
                return numeros;
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                if (s.Mode == ModeVerifier) return {};
                for (const std::uint32_t n : numeros.VersTableau())
                    if (IResultat r = SupprimerViolationTable(s.Base.NumeroSlot(), n, true); EstEchec(r)) return r;
                return {};
            }));
    // Deleting a course that contributes to violations switches them off: what is left of the others'
    // contributions cannot be told without a full rebuild. Whatever still names the course goes too.
    EnregistrerRegleDependants(
        QStringLiteral("COURS"),
        RegleDependants(
            QStringLiteral("RELATIONVIOLATIONCOURS.Cours"), EActionDependants::Supprimer, -6,
            [](const TSuppressionReferencee& s) {
                const TNetRelationViolationCours* t = TableRelationViolationCours(s.Base);
                return t != nullptr ? t->RelationsDuCours(s.Numero) : std::vector<std::uint32_t>{};
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero&) -> IResultat {
                if (s.Mode == ModeVerifier) return {};
                const int slot = s.Base.NumeroSlot();
                DesactiverViolations(slot);
                TNetRelationViolationCours* t = TableRelationViolationCours(s.Base);
                if (t == nullptr) return {};
                for (const std::uint32_t n : t->RelationsDuCours(s.Numero)) {
                    const std::uint32_t violation = t->Article(n).NumeroViolation;
                    if (IResultat r = SupprimerRelationViolationCoursAcces(AccesEmploiDuTempsDeBase(slot), n); EstEchec(r))
                        return r;
                    if (t->RelationsDeViolation(violation).empty() && ViolationDeSlot(slot) != nullptr &&
                        ViolationDeSlot(slot)->Handle()->XiExiste(violation))
                        SupprimerViolationTable(slot, violation, false);
                }
                return {};
            }));
    static bool etapeAjoutee = false;
    if (!etapeAjoutee) {
        etapeAjoutee = true;
        TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
            if (base.EstDansEtat(EtatBaseFusion) || base.EstDansEtat(EtatBaseRechargement)) return {};
            return VerifierViolationsDeBase(base);
        });
    }
}
