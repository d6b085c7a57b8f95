#include "model/personnel/WinRelationProfsIncompatibles.h"
#include "database/VerificateurReference.h"

#include "database/BasesOuvertes.h"
#include "database/NumerosDePlage.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/EnveloppesOrdres.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/WinMatiere.h"

#include <algorithm>

THandlesTable<TNetRelationProfsIncompatibles> HandlesRelationProfsIncompatibles{};
THandlesTable<TNetRelationRemplacantMatiere> HandlesRelationRemplacantMatiere{};

TNetRelationProfsIncompatibles* TableRelationProfsIncompatibles(INetBaseTables& base) {
    return dynamic_cast<TNetRelationProfsIncompatibles*>(
        base.TableXi(QStringLiteral("RELATIONPROFSINCOMPATIBLES")));
}

TNetRelationRemplacantMatiere* TableRelationRemplacantMatiere(INetBaseTables& base) {
    return dynamic_cast<TNetRelationRemplacantMatiere*>(
        base.TableXi(QStringLiteral("RELATIONREMPLACANTMATIERE")));
}

namespace {

using RIncompatibles = TArticleRelationProfsIncompatibles;
using RRemplacant = TArticleRelationRemplacantMatiere;

TOptionsReference ReferenceRequiseRelationsProfs() {
    TOptionsReference o;
    o.Obligatoire = true;
    return o;
}

} // namespace

namespace {

// The subject a substitute relation may not name besides missing ones: the blank subject.
std::uint32_t MatiereVideRefuseeRemplacant(INetBaseTables& base) {
    auto* matieres = dynamic_cast<TNetMatiere*>(base.TableXi(QStringLiteral("MATIERE")));
    return matieres != nullptr ? matieres->NumeroMatiereVide() : 0;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationProfsIncompatibles() {
    static const auto description = [] {
        TDeclarationTable<RIncompatibles> t(QStringLiteral("RELATIONPROFSINCOMPATIBLES"),
                                            QStringLiteral("TNetRelationProfsIncompatibles"));
        t.Reference(QStringLiteral("Professeur1"), &RIncompatibles::Professeur1, QStringLiteral("PROFESSEUR"),
                    ReferenceRequiseRelationsProfs())
            .Reference(QStringLiteral("Professeur2"), &RIncompatibles::Professeur2,
                       QStringLiteral("PROFESSEUR"), ReferenceRequiseRelationsProfs());
        const auto p1 = t.Cle(&RIncompatibles::Professeur1);
        const auto p2 = t.Cle(&RIncompatibles::Professeur2);
        t.Index(true, {p1, p2});
        t.Index(false, {p2, p1});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetRelationProfsIncompatiblesAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 12)
            .Champ(&RIncompatibles::Ident, 0)
            .Champ(&RIncompatibles::Professeur1, 4)
            .Champ(&RIncompatibles::Professeur2, 8);
        for (const char* champ : {"Professeur1", "Professeur2"})
            t.Verificateur<TVerificateurReferenceDeRelation>(
                QString::fromLatin1(champ),
                QStringLiteral("NumeroProf%1 incorrect pour le RelationProfsIncompatibles ").arg(champ[10]),
                [](TNetXiZEF& table, std::uint32_t numero) {
                    return static_cast<TNetRelationProfsIncompatibles&>(table).DumpRelationProfsIncompatibles(
                        numero, 15, QString(), 0);
                },
                &ReglesOrdresRelationProfsIncompatibles,
                TVerificateurReferenceDeRelation::TNumeroRefuse(&NumeroDeProfesseurParDefautDe));
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TDescriptionTable> DescriptionRelationRemplacantMatiere() {
    static const auto description = [] {
        TDeclarationTable<RRemplacant> t(QStringLiteral("RELATIONREMPLACANTMATIERE"),
                                         QStringLiteral("TNetRelationRemplacantMatiere"));
        t.Reference(QStringLiteral("Remplacant"), &RRemplacant::Remplacant, QStringLiteral("PROFESSEUR"),
                    ReferenceRequiseRelationsProfs())
            .Reference(QStringLiteral("Matiere"), &RRemplacant::Matiere, QStringLiteral("MATIERE"),
                       ReferenceRequiseRelationsProfs());
        const auto r = t.Cle(&RRemplacant::Remplacant);
        const auto m = t.Cle(&RRemplacant::Matiere);
        t.Index(true, {r, m});
        t.Index(false, {m, r});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetRelationRemplacantMatiereAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 12)
            .Champ(&RRemplacant::Ident, 0)
            .Champ(&RRemplacant::Remplacant, 4)
            .Champ(&RRemplacant::Matiere, 8);
        const auto entite = [](TNetXiZEF& table, std::uint32_t numero) {
            return static_cast<TNetRelationRemplacantMatiere&>(table).DumpRelationRemplacantMatiere(
                numero, 15, QString(), 0);
        };
        t.Verificateur<TVerificateurReferenceDeRelation>(
            QStringLiteral("Remplacant"),
            QStringLiteral("NumeroRemplacant incorrect pour la RelationRemplacantMatiere "), entite,
            &ReglesOrdresRelationRemplacantMatiere,
            TVerificateurReferenceDeRelation::TNumeroRefuse(&NumeroDeProfesseurParDefautDe));
        t.Verificateur<TVerificateurReferenceDeRelation>(
            QStringLiteral("Matiere"),
            QStringLiteral("NumeroMatiere incorrecte pour la RelationRemplacantMatiere "), entite,
            &ReglesOrdresRelationRemplacantMatiere,
            TVerificateurReferenceDeRelation::TNumeroRefuse(&MatiereVideRefuseeRemplacant));
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationProfsIncompatibles() {
    static const auto regles =
        TDeclarationReglesOrdres<RIncompatibles>(ModuleRelationProfsIncompatibles)
            .VerifierCreation([](TNetTableEntite<RIncompatibles>& t, const RIncompatibles& a) {
                VerifierReferenceChamp(t.Base(), QStringLiteral("PROFESSEUR"), a.Professeur1, true,
                                       CodeRelationProfesseurInexistant);
                VerifierReferenceChamp(t.Base(), QStringLiteral("PROFESSEUR"), a.Professeur2, true,
                                       CodeRelationProfesseurInexistant);
            })
            .Construire();
    return regles;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationRemplacantMatiere() {
    static const auto regles =
        TDeclarationReglesOrdres<RRemplacant>(ModuleRelationRemplacantMatiere)
            .VerifierCreation([](TNetTableEntite<RRemplacant>& t, const RRemplacant& a) {
                auto* profs = dynamic_cast<TNetProfesseur*>(t.Base().TableXi(QStringLiteral("PROFESSEUR")));
                if (profs == nullptr || !profs->ProfesseurExiste(a.Remplacant) ||
                    a.Remplacant == profs->NumeroDeProfesseurParDefaut())
                    DeclencherErreurParCode(CodeRemplacantInexistant, std::int32_t(a.Remplacant));
                TNetMatiere* matieres = TableMatiere(t.Base());
                if (matieres == nullptr || !matieres->MatiereExiste(a.Matiere) ||
                    a.Matiere == matieres->NumeroMatiereVide())
                    DeclencherErreurParCode(CodeRemplacantMatiereInexistante, std::int32_t(a.Matiere));
            })
            .Construire();
    return regles;
}

// ---- Incompatible teachers ----

TNetRelationProfsIncompatibles::TNetRelationProfsIncompatibles(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationProfsIncompatibles()),
      inscription_(HandlesRelationProfsIncompatibles, this, slot) {}

TNetRelationProfsIncompatibles::~TNetRelationProfsIncompatibles() = default;

std::unique_ptr<TNetRelationProfsIncompatibles>
TNetRelationProfsIncompatibles::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationProfsIncompatibles>(base, slot), version);
}

std::uint32_t TNetRelationProfsIncompatibles::NumeroRelation(std::uint32_t a, std::uint32_t b) {
    if (Handle() == nullptr) return 0;
    const RIncompatibles cle{0, a, b};
    return Handle()->XiNumeroCle(2, &cle);
}

bool TNetRelationProfsIncompatibles::SontProfesseursIncompatibles(std::uint32_t a, std::uint32_t b) {
    if (b != 0) return NumeroRelation(a, b) != 0 || NumeroRelation(b, a) != 0;
    return ParcourirProfesseursIncompatibles(
        a, [](std::uint32_t) { return true; }, false);
}

bool TNetRelationProfsIncompatibles::ParcourirProfesseursIncompatibles(
    std::uint32_t a, const std::function<bool(std::uint32_t)>& action, bool avecLuiMeme) {
    if (Handle() == nullptr) return false;
    const auto premiers = NumerosDePlage(*this, 2, RIncompatibles{0, a, 0},
                                         [a](const RIncompatibles& r) { return r.Professeur1 == a; });
    const auto seconds = NumerosDePlage(*this, 3, RIncompatibles{0, 0, a},
                                        [a](const RIncompatibles& r) { return r.Professeur2 == a; });
    XiGardeCourant garde(*Handle());
    for (const std::uint32_t n : premiers) {
        if (!Handle()->XiLire(n)) continue;
        const RIncompatibles r = Courant();
        if (r.Professeur2 == a && !avecLuiMeme) continue;
        if (action(r.Professeur2)) return true;
    }
    for (const std::uint32_t n : seconds) {
        if (!Handle()->XiLire(n)) continue;
        const RIncompatibles r = Courant();
        if (r.Professeur1 == a && !avecLuiMeme) continue;
        if (action(r.Professeur1)) return true;
    }
    return false;
}

bool TNetRelationProfsIncompatibles::ChercherRelationProfsIncompatibles(std::uint32_t a, std::uint32_t b) {
    if (Handle() == nullptr) return false;
    Courant().Professeur1 = a;
    Courant().Professeur2 = b;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationProfsIncompatibles::EstProfesseurCourantIncompatibleAvecLuiMeme() {
    const std::uint32_t professeur = NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR"));
    return professeur != 0 && EstIncompatibleAvecLuiMeme(professeur);
}

bool TNetRelationProfsIncompatibles::ParcourirProfesseursIncompatiblesDuProfesseurCourant(
    const std::function<bool(std::uint32_t)>& action, bool avecLuiMeme) {
    const std::uint32_t professeur = NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR"));
    return professeur != 0 && ParcourirProfesseursIncompatibles(professeur, action, avecLuiMeme);
}

std::vector<std::uint32_t> TNetRelationProfsIncompatibles::ListerRelationsProfsIncompatiblesDeProfesseur(
    std::uint32_t professeur) const {
    std::vector<std::uint32_t> liste =
        NumerosDePlage(*this, 2, RIncompatibles{0, professeur, 0},
                       [professeur](const RIncompatibles& r) { return r.Professeur1 == professeur; });
    // The pair with himself is already there.
    for (const std::uint32_t n :
         NumerosDePlage(*this, 3, RIncompatibles{0, 0, professeur},
                        [professeur](const RIncompatibles& r) { return r.Professeur2 == professeur; }))
        if (Article(n).Professeur1 != professeur) liste.push_back(n);
    return liste;
}

QString TNetRelationProfsIncompatibles::DumpRelationProfsIncompatibles(std::uint32_t numero,
                                                                       std::uint32_t champs,
                                                                       const QString& suffixe,
                                                                       int indentation) {
    return DumpRelationDeuxReferences(*Handle(), QStringLiteral("RelationProfsIncompatibles"), numero,
                                      "Professeur1", "Professeur2", champs, suffixe, indentation);
}

// ---- Substitute subjects ----

TNetRelationRemplacantMatiere::TNetRelationRemplacantMatiere(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationRemplacantMatiere()),
      inscription_(HandlesRelationRemplacantMatiere, this, slot) {}

TNetRelationRemplacantMatiere::~TNetRelationRemplacantMatiere() = default;

std::unique_ptr<TNetRelationRemplacantMatiere>
TNetRelationRemplacantMatiere::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationRemplacantMatiere>(base, slot), version);
}

std::uint32_t TNetRelationRemplacantMatiere::NumeroRelation(std::uint32_t remplacant, std::uint32_t matiere) {
    if (Handle() == nullptr) return 0;
    const RRemplacant cle{0, remplacant, matiere};
    return Handle()->XiNumeroCle(2, &cle);
}

bool TNetRelationRemplacantMatiere::ChercherRelationRemplacantMatiere(std::uint32_t remplacant,
                                                                      std::uint32_t matiere) {
    if (Handle() == nullptr) return false;
    Courant().Remplacant = remplacant;
    Courant().Matiere = matiere;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::vector<std::uint32_t>
TNetRelationRemplacantMatiere::ListerRelationsDeRemplacant(std::uint32_t remplacant) const {
    return NumerosDePlage(*this, 2, RRemplacant{0, remplacant, 0},
                          [remplacant](const RRemplacant& r) { return r.Remplacant == remplacant; });
}

std::vector<std::uint32_t>
TNetRelationRemplacantMatiere::ListerRelationsDeMatiere(std::uint32_t matiere) const {
    return NumerosDePlage(*this, 3, RRemplacant{0, 0, matiere},
                          [matiere](const RRemplacant& r) { return r.Matiere == matiere; });
}

std::vector<std::uint32_t>
TNetRelationRemplacantMatiere::MatieresDeRemplacant(std::uint32_t remplacant) const {
    std::vector<std::uint32_t> matieres;
    for (std::uint32_t n : ListerRelationsDeRemplacant(remplacant))
        matieres.push_back(Article(n).Matiere);
    return matieres;
}

bool TNetRelationRemplacantMatiere::ParcourirMatieresDeRemplacant(std::uint32_t remplacant,
                                                                  const TAction& action) {
    return Handle() != nullptr && ParcourirNumerosAvecReference(
                                      *this, Base().TableXi(QStringLiteral("MATIERE")), &RRemplacant::Matiere,
                                      ListerRelationsDeRemplacant(remplacant), action);
}

bool TNetRelationRemplacantMatiere::ParcourirRemplacantsDeMatiere(std::uint32_t matiere,
                                                                  const TAction& action) {
    return Handle() != nullptr &&
           ParcourirNumerosAvecReference(*this, Base().TableXi(QStringLiteral("PROFESSEUR")),
                                         &RRemplacant::Remplacant, ListerRelationsDeMatiere(matiere), action);
}

bool TNetRelationRemplacantMatiere::ParcourirMatieresDuRemplacantCourant(const TAction& action) {
    const std::uint32_t professeur = NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR"));
    return professeur != 0 && ParcourirMatieresDeRemplacant(professeur, action);
}

bool TNetRelationRemplacantMatiere::ParcourirRemplacantsDeMatiereCourante(const TAction& action) {
    const std::uint32_t matiere = NumeroCourantDeTable(Base(), QStringLiteral("MATIERE"));
    return matiere != 0 && ParcourirRemplacantsDeMatiere(matiere, action);
}

QString TNetRelationRemplacantMatiere::DumpRelationRemplacantMatiere(std::uint32_t numero,
                                                                     std::uint32_t champs,
                                                                     const QString& suffixe,
                                                                     int indentation) {
    return DumpRelationDeuxReferences(*Handle(), QStringLiteral("RelationRemplacantMatiere"), numero,
                                      "Remplacant", "Matiere", champs, suffixe, indentation);
}

// ---- Wrappers ----

bool TNetRelationProfsIncompatibles::CreerRelationProfsIncompatiblesSurModele(
    const TArticleRelationProfsIncompatibles& modele, IResultatParCode& Erreur) {
    return CreerSurModeleEnveloppe(*this, Ordres(), modele, Erreur);
}

bool TNetRelationProfsIncompatibles::CreerRelationProfsIncompatibles(std::uint32_t professeur1,
                                                                     std::uint32_t professeur2,
                                                                     IResultatParCode& Erreur) {
    return CreerRelationProfsIncompatiblesSurModele(
        TArticleRelationProfsIncompatibles{0, professeur1, professeur2}, Erreur);
}

bool TNetRelationProfsIncompatibles::SupprimerRelationProfsIncompatiblesCourante(bool,
                                                                                 IResultatParCode& Erreur) {
    return SupprimerCourantEnveloppe(Ordres(), Erreur);
}

bool TNetRelationRemplacantMatiere::CreerRelationRemplacantMatiereSurModele(
    const TArticleRelationRemplacantMatiere& modele, IResultatParCode& Erreur) {
    return CreerSurModeleEnveloppe(*this, Ordres(), modele, Erreur);
}

bool TNetRelationRemplacantMatiere::CreerRelationRemplacantMatiere(std::uint32_t remplacant,
                                                                   std::uint32_t matiere,
                                                                   IResultatParCode& Erreur) {
    return CreerRelationRemplacantMatiereSurModele(TArticleRelationRemplacantMatiere{0, remplacant, matiere},
                                                   Erreur);
}

bool TNetRelationRemplacantMatiere::SupprimerRelationRemplacantMatiereCourante(bool,
                                                                               IResultatParCode& Erreur) {
    return SupprimerCourantEnveloppe(Ordres(), Erreur);
}

bool TNetRelationRemplacantMatiere::SupprimerTableauDeRelationsRemplacantMatiere(TArrayOfNumero& liste,
                                                                                 IResultatParCode& Erreur) {
    return SupprimerTableauEnveloppe(Ordres(), liste, Erreur);
}

std::vector<std::uint32_t> ListerMatieresEnseigneesParProfesseurCourant() {
    std::vector<std::uint32_t> matieres;
    TNetProfesseur* profs = ProfesseursBaseCourante();
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* relations =
        cours != nullptr ? TableRelationCoursRessource(cours->Base()) : nullptr;
    if (profs == nullptr || profs->Handle() == nullptr || relations == nullptr ||
        relations->Handle() == nullptr)
        return matieres;
    TNetMatiere* tableMatieres = MatieresBaseCourante();
    const std::uint32_t vide = tableMatieres != nullptr ? tableMatieres->NumeroMatiereVide() : 0;
    TCardinalDynArray liste;
    ListeRelationsDeRessource(TypeGenreRessource::Professeur, profs->Handle()->XiNumeroCourant(), liste);
    TArticleRelationCoursRessource r{};
    TArticleCours c{};
    for (const std::uint32_t n : liste) {
        if (!relations->LireArticle(n, r) || !cours->LireArticle(r.Cours, c) ||
            c.StatutCours != TypeStatutCours::EnseignementNormal)
            continue;
        const std::uint32_t matiere = r.Matiere != vide && r.Matiere != 0 ? r.Matiere : c.Matiere;
        if (std::find(matieres.begin(), matieres.end(), matiere) == matieres.end())
            matieres.push_back(matiere);
    }
    return matieres;
}

bool CreerMatieresDeRemplacementDuProfesseurCourant(IResultatParCode& Erreur) {
    TNetProfesseur* profs = ProfesseursBaseCourante();
    TNetRelationRemplacantMatiere* remplacants =
        profs != nullptr ? TableRelationRemplacantMatiere(profs->Base()) : nullptr;
    if (remplacants == nullptr || profs->Handle() == nullptr) return false;
    const std::uint32_t professeur = profs->Handle()->XiNumeroCourant();
    bool ok = true;
    for (const std::uint32_t matiere : ListerMatieresEnseigneesParProfesseurCourant())
        if (remplacants->NumeroRelation(professeur, matiere) == 0 &&
            !remplacants->CreerRelationRemplacantMatiere(professeur, matiere, Erreur))
            ok = false;
    return ok;
}
