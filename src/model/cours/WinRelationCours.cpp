#include "model/cours/WinRelationCours.h"

#include "model/cours/AccesEmploiDuTemps.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/OrdresTable.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "database/Verificateurs.h"
#include "model/cours/WinCours.h"

#include <algorithm>
#include <cstring>
#include <utility>

THandlesTable<TNetRelationCours> HandlesRelationCours{};

TNetRelationCours* RelationCoursBaseCourante() {
    return TableDeSlot(HandlesRelationCours, NumeroBaseCourante());
}

TNetRelationCours* TableRelationCours(INetBaseTables& base) {
    return dynamic_cast<TNetRelationCours*>(base.TableXi(QStringLiteral("RELATIONCOURS")));
}

namespace {

TNetRelationCours& RelationsDuVerificateur(const TVerificationArticle& v) {
    return static_cast<TNetRelationCours&>(*v.Table());
}

bool CoursVivantDeRelation(TNetRelationCours& t, std::uint32_t cours) {
    const TNetCours* c = TableCours(t.Base());
    return c != nullptr && c->CoursExiste(cours);
}

// A record whose parent course is missing: reported, never repaired, and no later checker runs on it.
class TVerificateurCoursPereDeRelationCours : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        TNetRelationCours& t = RelationsDuVerificateur(*this);
        if (CoursVivantDeRelation(t, t.Courant().NumeroCoursPere)) return {};
        return std::make_shared<TErreur>(QStringLiteral("NumeroCoursPere incorrect pour la RelationCours ") +
                                         t.TracerRelationCours(1, QString(), 0, false));
    }
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        TNetRelationCours& t = RelationsDuVerificateur(*this);
        options.Continuer = false;
        options.Arret = true;
        return std::make_shared<TErreur>(
            QStringLiteral("Correction automatique impossible pour la RelationCours") +
            t.TracerRelationCours(1, QString(), 0, false));
    }
};

// A record whose child course is missing: deleted.
class TVerificateurCoursFilsDeRelationCours : public TVerificationArticleCorrectionSuppression {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        TNetRelationCours& t = RelationsDuVerificateur(*this);
        if (CoursVivantDeRelation(t, t.Courant().NumeroCoursFils)) return {};
        return std::make_shared<TErreur>(QStringLiteral("NumeroCoursFils incorrect pour la RelationCours ") +
                                         t.TracerRelationCours(1, QString(), 0, false));
    }
};

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationCours() {
    static const auto description = [] {
        TDeclarationTable<TArticleRelationCours> t(QStringLiteral("RELATIONCOURS"),
                                                   QStringLiteral("TNetRelationCours"));
        // Both courses are required: Ident 0 or an unknown Ident gives 0 and "... - IDENT = %d".
        const TOptionsReference requise{true, false, 0};
        t.Reference(QStringLiteral("NumeroCoursPere"), &TArticleRelationCours::NumeroCoursPere,
                    QStringLiteral("COURS"), requise)
            .Reference(QStringLiteral("NumeroCoursFils"), &TArticleRelationCours::NumeroCoursFils,
                       QStringLiteral("COURS"), requise);
        const TCleIndex fils = t.Cle(&TArticleRelationCours::NumeroCoursFils, ComparerCardinal);
        t.Index(false, {t.Cle(&TArticleRelationCours::NumeroCoursPere, ComparerCardinal), fils})
            .Index(true, {fils});
        t.Verificateur<TVerificateurCoursPereDeRelationCours>()
            .Verificateur<TVerificateurCoursFilsDeRelationCours>();
        t.FormatCourant(TailleArticleFichierRelationCours)
            .Champ(&TArticleRelationCours::Ident, 0)
            .Champ(&TArticleRelationCours::NumeroCoursPere, 4)
            .Champ(&TArticleRelationCours::NumeroCoursFils, 8);
        t.FormatAncien(QStringLiteral("TNetRelationCoursAvant1500"), VersionInferieureA(14, 0, 99, 0, 3),
                       TailleArticleFichierRelationCours)
            .Champ(&TArticleRelationCours::Ident, 0)
            .Champ(&TArticleRelationCours::NumeroCoursPere, 4)
            .Champ(&TArticleRelationCours::NumeroCoursFils, 8);
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetRelationCours::TNetRelationCours(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationCours()), inscription_(HandlesRelationCours, this, slot) {}

TNetRelationCours::~TNetRelationCours() = default;

std::unique_ptr<TNetRelationCours>
TNetRelationCours::CreerTableRelationCours(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationCours>(base, slot), version);
}

void TNetRelationCours::InitialiserArticleRelationCours(TArticleRelationCours& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetRelationCours::RelationCoursExiste(std::uint32_t pere, std::uint32_t fils) {
    if (Handle() == nullptr) return false;
    TArticleRelationCours& c = Courant();
    c.NumeroCoursPere = pere;
    c.NumeroCoursFils = fils;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetRelationCours::CoursPereDe(std::uint32_t cours) const {
    if (Handle() == nullptr || cours == 0) return cours;
    TArticleRelationCours cle{};
    cle.NumeroCoursFils = cours;
    const std::vector<std::uint32_t> numeros = Handle()->XiListerNumerosCle(3, &cle);
    TArticleRelationCours a{};
    if (numeros.empty() || !LireArticle(numeros.front(), a)) return cours;
    return a.NumeroCoursPere;
}

std::vector<std::uint32_t> TNetRelationCours::CoursFilsDe(std::uint32_t pere) const {
    std::vector<std::uint32_t> fils;
    if (Handle() == nullptr || pere == 0) return fils;
    TArticleRelationCours cle{};
    cle.NumeroCoursPere = pere;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 2, &cle);
    for (const void* adresse = nullptr; Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        const auto* a = static_cast<const TArticleRelationCours*>(adresse);
        if (a->NumeroCoursPere != pere) break;
        fils.push_back(a->NumeroCoursFils);
    }
    return fils;
}

int TNetRelationCours::NombreCoursFilsDe(std::uint32_t pere) const {
    return int(CoursFilsDe(pere).size());
}

std::uint8_t TNetRelationCours::ParenteSelonRelations(std::uint32_t cours) const {
    const std::uint32_t pere = CoursPereDe(cours);
    return ParenteDe(cours, pere, pere != cours ? 0 : CoursFilsDe(cours).size());
}

bool TNetRelationCours::PositionnerSurCoursPere(std::uint32_t fils) {
    const std::uint32_t pere = CoursPereDe(fils);
    if (pere == fils) return false;
    TNetCours* cours = TableCours(Base());
    return cours != nullptr && cours->Handle() != nullptr && cours->Handle()->XiLire(pere);
}

bool TNetRelationCours::CreerRelationCours(std::uint32_t pere, std::uint32_t fils) {
    TNetCours* cours = TableCours(Base());
    if (Handle() == nullptr || cours == nullptr || pere == fils || !cours->CoursExiste(pere) ||
        !cours->CoursExiste(fils))
        return false;
    TArticleRelationCours a{};
    a.NumeroCoursPere = pere;
    a.NumeroCoursFils = fils;
    std::uint32_t numero = 0;
    try {
        if (EstEchec(CreerArticle(a, numero))) return false;
    } catch (const std::exception&) {
        return false; // refused by index 3: the child has a parent already
    }
    EcrireCoursPere(fils, pere);
    return true;
}

bool TNetRelationCours::ParcourirCoursFils(std::uint32_t pere, const std::function<bool()>& traitement) {
    TNetCours* cours = TableCours(Base());
    if (Handle() == nullptr || cours == nullptr || cours->Handle() == nullptr) return false;
    XiGardeCourant gardeRelations(*Handle());
    XiGardeCourant gardeCours(*cours->Handle());
    // The records are noted before the calls, so that a treatment may delete the current one.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> liens;
    TArticleRelationCours cle{};
    cle.NumeroCoursPere = pere;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 2, &cle);
    for (TArticleRelationCours a{}; Handle()->XiParcoursSuivant(p, &a) && a.NumeroCoursPere == pere;)
        liens.emplace_back(p.Numero, a.NumeroCoursFils);
    bool reponse = false;
    for (const auto& [relation, fils] : liens) {
        if (reponse) break;
        if (!Handle()->XiLire(relation)) continue;
        cours->Handle()->XiLire(fils);
        reponse = traitement();
    }
    return reponse;
}

QString TNetRelationCours::TracerRelationCours(std::uint8_t champs, const QString& suffixe, int largeur,
                                               bool avecIdent) {
    QString texte = QStringLiteral("RelationCours").rightJustified(largeur, QLatin1Char(' '));
    const TArticleRelationCours a = Handle() != nullptr ? Courant() : TArticleRelationCours{};
    const std::uint32_t numero = Handle() != nullptr ? Handle()->XiNumeroCourant() : 0;
    const TNetCours* cours = TableCours(Base());
    const auto coursTrace = [&](std::uint32_t n) {
        return avecIdent && cours != nullptr ? cours->IdentDeCours(n) : n;
    };
    if (champs != 0) {
        texte += QStringLiteral(" :");
        if (champs & 1) texte += QStringLiteral(" N°%1;").arg(numero);
        if (champs & 2) texte += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4) texte += QStringLiteral(" Cours père = %1;").arg(coursTrace(a.NumeroCoursPere));
        if (champs & 8) texte += QStringLiteral(" Cours fils = %1;").arg(coursTrace(a.NumeroCoursFils));
    }
    if (!suffixe.isEmpty()) texte += QLatin1Char(' ') + suffixe;
    return texte;
}

void TNetRelationCours::EcrireCoursPere(std::uint32_t fils, std::uint32_t pere) {
    TNetCours* cours = TableCours(Base());
    TArticleCours c{};
    if (cours == nullptr || cours->Handle() == nullptr || !cours->LireArticle(fils, c)) return;
    if (c.CoursPere == pere) return;
    c.CoursPere = pere;
    cours->Handle()->XiModifierNumero(fils, &c);
}

IResultat TNetRelationCours::FaireApresChargementArticle(const unsigned char* fichier, std::uint32_t numero,
                                                         unsigned char* memoire) {
    TArticleRelationCours a{};
    if (LireArticle(numero, a)) EcrireCoursPere(a.NumeroCoursFils, a.NumeroCoursPere);
    return TNetTableEntite::FaireApresChargementArticle(fichier, numero, memoire);
}

void TNetRelationCours::ApresModificationArticle(EGenreModification genre, std::uint32_t numero) {
    TArticleRelationCours a{};
    if (genre != EGenreModification::Suppression && Handle() != nullptr && LireArticle(numero, a)) {
        const TNetCours* cours = TableCours(Base());
        if (cours != nullptr && cours->CoursExiste(a.NumeroCoursFils))
            EcrireCoursPere(a.NumeroCoursFils, a.NumeroCoursPere);
    }
    TNetTableEntite::ApresModificationArticle(genre, numero);
}

// ---- Current base slot ----

std::uint32_t CoursPereDe(std::uint32_t cours) {
    const TNetRelationCours* t = RelationCoursBaseCourante();
    return t != nullptr ? t->CoursPereDe(cours) : cours;
}

std::uint8_t ParenteSelonRelations(std::uint32_t cours) {
    const TNetRelationCours* t = RelationCoursBaseCourante();
    return t != nullptr ? t->ParenteSelonRelations(cours) : 0;
}

int NombreCoursFilsDe(std::uint32_t cours) {
    const TNetRelationCours* t = RelationCoursBaseCourante();
    return t != nullptr ? t->NombreCoursFilsDe(cours) : 0;
}

bool CreerRelationCours(std::uint32_t pere, std::uint32_t fils) {
    TNetRelationCours* t = RelationCoursBaseCourante();
    return t != nullptr && t->CreerRelationCours(pere, fils);
}

bool ParcourirCoursFils(std::uint32_t pere, const std::function<bool()>& traitement) {
    TNetRelationCours* t = RelationCoursBaseCourante();
    return t != nullptr && t->ParcourirCoursFils(pere, traitement);
}

// ---- Registrations ----

namespace {

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationCours() {
    static const auto regles = TDeclarationReglesOrdres<TArticleRelationCours>(ModuleSansErreur).Construire();
    return regles;
}

// Merge of a record of another base: both courses translated, the link made, the child's root set.
IResultat FusionnerRelationCours(TNetXi& destination, const void* article, TNetParametresFusion&) {
    auto& relations = static_cast<TNetRelationCours&>(destination);
    const auto& source = *static_cast<const TArticleRelationCours*>(article);
    TNetCours* cours = TableCours(relations.Base());
    if (cours == nullptr) return {};
    std::uint32_t pere = source.NumeroCoursPere;
    std::uint32_t fils = source.NumeroCoursFils;
    if (!TraduireNumero(pere, cours) || !TraduireNumero(fils, cours)) return {};
    if (!relations.RelationCoursExiste(pere, fils)) relations.CreerRelationCours(pere, fils);
    return {};
}

} // namespace

void EnregistrerRelationCours() {
    EnregistrerCreationTable(
        QStringLiteral("RELATIONCOURS"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetRelationCours::CreerTableRelationCours(t, v, slot));
        });
    PereDeCoursFils() = [](INetBaseTables& base, std::uint32_t cours) {
        const TNetRelationCours* t = TableRelationCours(base);
        return t != nullptr ? t->CoursPereDe(cours) : cours;
    };
    // A parent course that still has children cannot be deleted: its children go first.
    {
        TRegleDependants refus = RegleDependants(
            QStringLiteral("COURS.CoursFils"), EActionDependants::Refuser, -20,
            [](const TSuppressionReferencee& s) {
                const TNetRelationCours* t = TableRelationCours(s.Base);
                return t != nullptr ? t->CoursFilsDe(s.Numero) : std::vector<std::uint32_t>{};
            },
            {});
        refus.CodeRefus = CodeAccesCoursPereAvecFils;
        EnregistrerRegleDependants(QStringLiteral("COURS"), std::move(refus));
    }
    // Every link that names the deleted course, as parent or as child.
    EnregistrerRegleDependants(
        QStringLiteral("COURS"),
        RegleDependants(
            QStringLiteral("RELATIONCOURS"), EActionDependants::Supprimer, -10,
            [](const TSuppressionReferencee& s) {
                std::vector<std::uint32_t> numeros;
                TNetRelationCours* t = TableRelationCours(s.Base);
                if (t == nullptr || t->Handle() == nullptr || s.Numero == 0) return numeros;
                TArticleRelationCours cle{};
                cle.NumeroCoursFils = s.Numero;
                numeros = t->Handle()->XiListerNumerosCle(3, &cle);
                cle.NumeroCoursPere = s.Numero;
                TParcoursXi p;
                cle.NumeroCoursFils = 0;
                t->Handle()->XiParcoursDebutCle(p, 2, &cle);
                for (TArticleRelationCours a{};
                     t->Handle()->XiParcoursSuivant(p, &a) && a.NumeroCoursPere == s.Numero;)
                    numeros.push_back(p.Numero);
                return numeros;
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                TNetRelationCours* t = TableRelationCours(s.Base);
                if (t == nullptr) return {};
                const TOrdresTable<TArticleRelationCours> ordres(*t, ReglesOrdresRelationCours());
                return ordres.SupprimerTableau(&numeros, s.Mode)->Executer();
            }));
    DefinirReglesFusion(QStringLiteral("RELATIONCOURS"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerRelationCours).Construire());
}
