#include "model/ressources/WinMatiere.h"

#include "database/BasesOuvertes.h"
#include "database/Verificateurs.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/WinDiscipline.h"

#include <cstring>

THandlesTable<TNetMatiere> HandlesMatiere{};

TNetMatiere* MatieresBaseCourante() {
    return TableDeSlot(HandlesMatiere, NumeroBaseCourante());
}

TNetMatiere* TableMatiere(INetBaseTables& base) {
    return dynamic_cast<TNetMatiere*>(base.TableXi(QStringLiteral("MATIERE")));
}

namespace {

// The part the three older layouts share: ANSI code and label, colour, hours and discipline.
TDeclarationFormat<TArticleMatiere> CorpsAncien(TDeclarationFormat<TArticleMatiere> f) {
    f.Champ(&TArticleMatiere::Ident, 0)
        .ChaineAnsi(&TArticleMatiere::Code, 4, 6)
        .ChaineAnsi(&TArticleMatiere::Libelle, 11, 30)
        .Champ(&TArticleMatiere::CouleurMatiere, 44)
        .Champ(&TArticleMatiere::MaxHeures, 48)
        .Champ(&TArticleMatiere::Discipline, 52);
    return f;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionMatiere() {
    static const auto description = [] {
        TDeclarationTable<TArticleMatiere> t(QStringLiteral("MATIERE"), QStringLiteral("TNetMatiere"));
        TOptionsReference obligatoire;
        obligatoire.Obligatoire = true;
        t.Champ(QStringLiteral("Code"), &TArticleMatiere::Code)
            .Champ(QStringLiteral("Libelle"), &TArticleMatiere::Libelle)
            .Champ(QStringLiteral("CouleurMatiere"), &TArticleMatiere::CouleurMatiere)
            .Champ(QStringLiteral("MaxHeures"), &TArticleMatiere::MaxHeures)
            .Reference(QStringLiteral("Discipline"), &TArticleMatiere::Discipline,
                       QStringLiteral("DISCIPLINE"), obligatoire)
            .Champ(QStringLiteral("EffectifParGroupe"), &TArticleMatiere::EffectifParGroupe)
            .Champ(QStringLiteral("EstPonderee"), &TArticleMatiere::EstPonderee)
            .Champ(QStringLiteral("EstExtraite"), &TArticleMatiere::EstExtraite)
            .Champ(QStringLiteral("ValeurTriMatiere"), &TArticleMatiere::ValeurTriMatiere);
        const auto code = t.Cle(&TArticleMatiere::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte6));
        const auto libelle =
            t.Cle(&TArticleMatiere::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte30));
        const auto tri = t.Cle(&TArticleMatiere::ValeurTriMatiere, ComparerInteger, 4);
        t.Index(true, {libelle, code});                                                 // 2
        t.Index(false, {code});                                                         // 3
        t.Index(false, {t.Cle(&TArticleMatiere::CouleurMatiere, ComparerInteger, 4)});  // 4
        t.Index(false, {tri});                                                          // 5
        t.Index(false, {t.Cle(&TArticleMatiere::EstExtraite, ComparerOctets, 1), tri}); // 6
        // EstExtraite and ValeurTriMatiere live in memory only.
        t.FormatCourant(TailleArticleFichierMatiere)
            .Champ(&TArticleMatiere::Ident, 0)
            .Champ(&TArticleMatiere::Code, 4)
            .Champ(&TArticleMatiere::Libelle, 18)
            .Champ(&TArticleMatiere::CouleurMatiere, 80)
            .Champ(&TArticleMatiere::MaxHeures, 84)
            .Champ(&TArticleMatiere::Discipline, 88)
            .Champ(&TArticleMatiere::EffectifParGroupe, 92)
            .Champ(&TArticleMatiere::EstPonderee, 96);
        // The pre-term subject of the version-10 layout (offsets 60, 68, 75) is not carried over: this
        // base has no pre-term subject table to link it to.
        CorpsAncien(
            t.FormatAncien(QStringLiteral("TNetMatiereAvant1100"), VersionInferieureA(11, 0, 0, 0, 1), 84))
            .Champ(&TArticleMatiere::EffectifParGroupe, 64)
            .Champ(&TArticleMatiere::EstPonderee, 82);
        CorpsAncien(
            t.FormatAncien(QStringLiteral("TNetMatiereAvant1400"), VersionInferieureA(14, 0, 0, 0, 1), 68))
            .Champ(&TArticleMatiere::EffectifParGroupe, 60)
            .Champ(&TArticleMatiere::EstPonderee, 64);
        CorpsAncien(
            t.FormatAncien(QStringLiteral("TNetMatiereAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 64))
            .Champ(&TArticleMatiere::EffectifParGroupe, 56)
            .Champ(&TArticleMatiere::EstPonderee, 60);
        t.Verificateur<TVerificateurDisciplineDeMatiere>()
            .Verificateur<TVerificateurCodeEtLibelleMatiereSansTrim>();
        return t.Construire();
    }();
    return description;
}

TNetMatiere::TNetMatiere(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionMatiere()), inscription_(HandlesMatiere, this, slot) {}

TNetMatiere::~TNetMatiere() = default;

std::unique_ptr<TNetMatiere> TNetMatiere::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                     int slot) {
    return PreparerTable(std::make_unique<TNetMatiere>(base, slot), version);
}

void TNetMatiere::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerMatieresParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

void TNetMatiere::InitialiserArticleMatiere(TArticleMatiere& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.CouleurMatiere = CouleurMatiereParDefaut;
    article.ValeurTriMatiere = ValeurTriMatiereInitiale;
    TNetDiscipline* disciplines = TableDiscipline(Base());
    article.Discipline = disciplines != nullptr ? disciplines->NumeroDisciplineVide() : 0;
    const int slot = Base().NumeroSlot();
    article.EffectifParGroupe =
        slot >= 0 && slot < NombreSlotsInfosBase ? InfosBaseDeSlot(slot).EffectifParGroupeDefaut : 0;
}

bool TNetMatiere::MatiereExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetMatiere::EstMatiereCouranteVide() {
    return Courant().Code.Longueur == 0 && Courant().Libelle.Longueur == 0;
}

bool TNetMatiere::ChercherMatiereVide() {
    return ChercherMatiereParLibelleEtCode(TypeChaineCourte30{}, TypeChaineCourte6{});
}

bool TNetMatiere::ChercherMatiereParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetMatiere::ChercherMatiereParLibelleEtCode(const TypeChaineCourte30& libelle,
                                                  const TypeChaineCourte6& code) {
    Courant().Libelle = libelle;
    Courant().Code = code;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetMatiere::NumeroMatiereVide() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherMatiereVide() ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetMatiere::IdentDeMatiere(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetMatiere::NumeroDeMatiereParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetMatiere::CouleurDeMatiere(std::uint32_t numero) const {
    TArticleMatiere a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.CouleurMatiere : CouleurMatiereParDefaut;
}

QString TNetMatiere::CodeDeMatiere(std::uint32_t numero) const {
    TArticleMatiere a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Code.VersChaine() : QString();
}

QString TNetMatiere::LibelleDeMatiere(std::uint32_t numero) const {
    TArticleMatiere a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Libelle.VersChaine() : QString();
}

QString TNetMatiere::DumpMatiereCourante(TChampsDumpMatiere champs, const QString& suffixe, int indentation,
                                         bool avecIdents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Matiere"), indentation);
    const TArticleMatiere a = Courant();
    if (champs != 0) {
        const auto champ = [&](int i) { return (champs & (1u << i)) != 0; };
        s += QStringLiteral(" :");
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champ(2)) s += QStringLiteral(" Code = '%1';").arg(a.Code.VersChaine());
        if (champ(3)) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
        if (champ(4))
            s += QStringLiteral(" CouleurMatiere = %1;")
                     .arg(QStringLiteral("%1").arg(a.CouleurMatiere, 8, 16, QLatin1Char(' ')).toUpper());
        if (champ(5)) s += QStringLiteral(" MaxHeures = %1;").arg(a.MaxHeures);
        if (champ(6)) {
            std::uint32_t valeur = a.Discipline;
            if (avecIdents) {
                TNetDiscipline* d = TableDiscipline(Base());
                valeur = d != nullptr ? d->IdentDeDiscipline(valeur) : 0;
            }
            s += QStringLiteral(" Discipline = %1;").arg(valeur);
        }
        if (champ(7)) s += QStringLiteral(" EffectifParGroupe = %1;").arg(a.EffectifParGroupe);
        if (champ(8))
            s += QStringLiteral(" EstPonderee = %1;")
                     .arg(TMethodesConversionChaine::BooleenVersChaine(a.EstPonderee));
        if (champ(9))
            s += QStringLiteral(" EstExtraite = %1;")
                     .arg(TMethodesConversionChaine::BooleenVersChaine(a.EstExtraite));
        if (champ(10)) s += QStringLiteral(" ValeurTriMatiere = %1;").arg(a.ValeurTriMatiere);
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetMatiere::DumpMatiere(std::uint32_t numero, TChampsDumpMatiere champs, const QString& suffixe,
                                 int indentation, bool avecIdents) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Matière"), suffixe, indentation,
                               [&] { return DumpMatiereCourante(champs, suffixe, indentation, avecIdents); });
}

IResultat TNetMatiere::TexteSuppressionMatiere() {
    const QString dump = DumpMatiereCourante(1, {}, 0, false);
    return RapportSuppressionInvalide(dump,
                                      [&] { return OrdresMatiere(*this).Supprimer(ModeFaire)->Executer(); });
}

bool TMatiere::ChercherParLibelleEtCode(TNetMatiere& table, const TypeChaineCourte30& libelle,
                                        const TypeChaineCourte6& code, std::uint32_t& numero) {
    numero = 0;
    if (table.Handle() == nullptr) return false;
    TArticleMatiere cle{};
    cle.Libelle = libelle;
    cle.Code = code;
    TParcoursXi p;
    table.Handle()->XiParcoursDebutCle(p, 2, &cle);
    const void* adresse = nullptr;
    if (!table.Handle()->XiParcoursSuivantAdresse(p, adresse)) return false;
    const TArticleMatiere& a = *static_cast<const TArticleMatiere*>(adresse);
    if (!(a.Libelle == libelle) || !(a.Code == code)) return false;
    numero = p.Numero;
    return true;
}

// ---- Verifiers ----

namespace {

TNetMatiere& Matieres(TVerificationArticle& v) {
    return static_cast<TNetMatiere&>(*v.Table());
}

QString DumpNumero(TNetMatiere& t) {
    return t.DumpMatiereCourante(1, {}, 0, false);
}

} // namespace

IResultat TVerificateurDisciplineDeMatiere::VerifierArticle(TOptionsVerificationArticle&) {
    TNetMatiere& t = Matieres(*this);
    if (ArticleVivant(t.Base(), QStringLiteral("DISCIPLINE"), t.Courant().Discipline)) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroDiscipline incorrect pour le Matiere ") +
                                     DumpNumero(t));
}

IResultat TVerificateurDisciplineDeMatiere::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetMatiere& t = Matieres(*this);
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.TexteSuppressionMatiere();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumero(t);
    TNetDiscipline* d = TableDiscipline(t.Base());
    const std::uint32_t vide = d != nullptr ? d->NumeroDisciplineVide() : 0;
    // No order may change the blank subject; its repair is written directly, or it could never be saved.
    const IResultat r = t.EstMatiereCouranteVide()
                            ? t.ModifierChamp(numero, QStringLiteral("Discipline"), &vide, sizeof vide)
                            : OrdreModifierDisciplineMatiere(t, vide, ModeFaire)->Executer();
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(
            QStringLiteral("Correction impossible NumeroDiscipline pour le Matiere ") + dump);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(QStringLiteral("Correction NumeroDiscipline pour le Matiere ") + dump);
}

IResultat TVerificateurCodeEtLibelleMatiereSansTrim::VerifierArticle(TOptionsVerificationArticle&) {
    TNetMatiere& t = Matieres(*this);
    const TArticleMatiere& a = t.Courant();
    const QString code = SansBlancsExterieurs(a.Code.VersChaine());
    const QString libelle = SansBlancsExterieurs(a.Libelle.VersChaine());
    if (code == a.Code.VersChaine() && libelle == a.Libelle.VersChaine()) return {};
    std::uint32_t autre = 0;
    const bool existe =
        TMatiere::ChercherParLibelleEtCode(t, TypeChaineCourte30(libelle), TypeChaineCourte6(code), autre);
    return std::make_shared<TErreur>(
        (existe ? QStringLiteral("La matiere courante existe déjà sans espaces")
                : QStringLiteral("Le code ou libelle de la matiere courante contient "
                                 "des espaces ")) +
        DumpNumero(t));
}

IResultat TVerificateurCodeEtLibelleMatiereSansTrim::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetMatiere& t = Matieres(*this);
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.TexteSuppressionMatiere();
    }
    const TArticleMatiere a = t.Courant();
    const QString code = SansBlancsExterieurs(a.Code.VersChaine());
    const QString libelle = SansBlancsExterieurs(a.Libelle.VersChaine());
    TypeChaineCourte6 c(code);
    TypeChaineCourte30 l(libelle);
    std::uint32_t autre = 0;
    for (int i = 1; i <= 98 && TMatiere::ChercherParLibelleEtCode(t, l, c, autre); ++i) {
        const QString suffixe = QStringLiteral("_%1").arg(i);
        l = TypeChaineCourte30(libelle + suffixe);
        c = TypeChaineCourte6(code + suffixe);
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumero(t);
    // Code and label in one write, so that no intermediate pair meets the unique index.
    TArticleMatiere corrige = a;
    corrige.Code = c;
    corrige.Libelle = l;
    const IResultat r = ServicesTablesRessources().ModifierArticle(t, numero, &corrige);
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(
            QStringLiteral("Correction impossible Code ou/et Libelle pour la Matiere ") + dump);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(QStringLiteral("Correction Code ou/et Libelle pour la Matiere ") + dump);
}

// ---- Services ----

void EnregistrerServicesMatiere() {
    EnregistrerServicesTableReference({QStringLiteral("MATIERE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetMatiere* m = TableMatiere(b);
                                           return m != nullptr ? m->NumeroMatiereVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetMatiere* m = TableMatiere(b);
                                           return m != nullptr ? m->LibelleDeMatiere(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool idents) {
                                           TNetMatiere* m = TableMatiere(b);
                                           return m != nullptr && m->Handle() != nullptr
                                                      ? m->DumpMatiere(n, 8, {}, indentation, idents)
                                                      : QString();
                                       }});
}
