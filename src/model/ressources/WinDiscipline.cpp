#include "model/ressources/WinDiscipline.h"

#include "database/BasesOuvertes.h"
#include "database/Verificateurs.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ressources/OrdresZEF_Discipline.h"

#include <cstring>

THandlesTable<TNetDiscipline> HandlesDiscipline{};

TNetDiscipline* DisciplinesBaseCourante() {
    return TableDeSlot(HandlesDiscipline, NumeroBaseCourante());
}

TNetDiscipline* TableDiscipline(INetBaseTables& base) {
    return dynamic_cast<TNetDiscipline*>(base.TableXi(QStringLiteral("DISCIPLINE")));
}

namespace {

// The three older readers share one 56-byte layout (bytes 13 to 35 are not read).
void CorpsAncien(TDeclarationFormat<TArticleDiscipline> f) {
    f.Champ(&TArticleDiscipline::Ident, 0)
        .ChaineAnsi(&TArticleDiscipline::Nom, 4, 8)
        .Champ(&TArticleDiscipline::DisciplineGEP, 36)
        .ChaineAnsi(&TArticleDiscipline::Libelle, 40, 15);
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionDiscipline() {
    static const auto description = [] {
        TDeclarationTable<TArticleDiscipline> t(QStringLiteral("DISCIPLINE"),
                                                QStringLiteral("TNetDiscipline"));
        t.Champ(QStringLiteral("Nom"), &TArticleDiscipline::Nom)
            .Reference(QStringLiteral("DisciplineGEP"), &TArticleDiscipline::DisciplineGEP,
                       QStringLiteral("DISCIPLINEGEP"))
            .Champ(QStringLiteral("Libelle"), &TArticleDiscipline::Libelle);
        const auto nom = t.Cle(&TArticleDiscipline::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte8));
        const auto libelle =
            t.Cle(&TArticleDiscipline::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte15));
        t.Index(true, {nom});                                        // 2: the name, unique ignoring case
        t.Index(false, {t.Cle(&TArticleDiscipline::DisciplineGEP)}); // 3
        t.Index(false, {libelle});                                   // 4
        t.Index(false, {libelle, nom});                              // 5
        t.FormatCourantCompact();
        CorpsAncien(t.FormatAncien(QStringLiteral("TNetDisciplineAvant1100"),
                                   VersionInferieureA(11, 0, 0, 0, 1), 56));
        CorpsAncien(t.FormatAncien(QStringLiteral("TNetDisciplineAvant1300"),
                                   VersionInferieureA(13, 0, 0, 0, 1), 56));
        CorpsAncien(t.FormatAncien(QStringLiteral("TNetDisciplineAvant1500"),
                                   VersionInferieureA(14, 0, 99, 0, 4), 56));
        t.Verificateur<TVerificateurDisciplineGEPDeDiscipline>();
        return t.Construire();
    }();
    return description;
}

TNetDiscipline::TNetDiscipline(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionDiscipline()), inscription_(HandlesDiscipline, this, slot) {}

TNetDiscipline::~TNetDiscipline() = default;

std::unique_ptr<TNetDiscipline> TNetDiscipline::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot) {
    return PreparerTable(std::make_unique<TNetDiscipline>(base, slot), version);
}

void TNetDiscipline::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerDisciplinesParDefaut ordre(*this, ModeFaire);
    ordre.Executer();
}

void TNetDiscipline::InitialiserArticleDiscipline(TArticleDiscipline& article) {
    // The pre-term tables have no blank record: 0.
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetDiscipline::DisciplineExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetDiscipline::ChercherDisciplineVide() {
    return ChercherDisciplineParNom(TypeChaineCourte8{});
}

bool TNetDiscipline::ChercherDisciplineParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetDiscipline::ChercherDisciplineParNom(const TypeChaineCourte8& nom) {
    Courant().Nom = nom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetDiscipline::NumeroDisciplineVide() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherDisciplineVide() ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetDiscipline::IdentDeDiscipline(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetDiscipline::NumeroDeDisciplineParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetDiscipline::NomDeDiscipline(std::uint32_t numero) const {
    TArticleDiscipline a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Nom.VersChaine() : QString();
}

QString TNetDiscipline::LibelleDeDiscipline(std::uint32_t numero) const {
    TArticleDiscipline a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Libelle.VersChaine() : QString();
}

QString TNetDiscipline::NomEtLibelleDeDiscipline(std::uint32_t numero, const QString& separateur) const {
    TArticleDiscipline a;
    if (Handle() == nullptr || !LireArticle(numero, a)) return {};
    return a.Nom.VersChaine() + separateur + a.Libelle.VersChaine();
}

QString TNetDiscipline::DumpDisciplineCourante(TChampsDumpDiscipline champs, const QString& suffixe,
                                               int indentation, bool avecIdents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Discipline"), indentation);
    const TArticleDiscipline a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Nom = '%1';").arg(a.Nom.VersChaine());
        if (champs & 8u) {
            std::uint32_t valeur = a.DisciplineGEP;
            if (avecIdents && valeur != 0) {
                TNetXi* gep = Base().TableXi(QStringLiteral("DISCIPLINEGEP"));
                std::uint32_t ident = 0;
                valeur = gep != nullptr && gep->IdentDeNumero(valeur, ident) ? ident : 0;
            }
            s += QStringLiteral(" DisciplineGEP = %1;").arg(valeur);
        }
        if (champs & 16u) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetDiscipline::DumpDiscipline(std::uint32_t numero, TChampsDumpDiscipline champs,
                                       const QString& suffixe, int indentation, bool avecIdents) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Discipline"), suffixe, indentation, [&] {
        return DumpDisciplineCourante(champs, suffixe, indentation, avecIdents);
    });
}

IResultat TNetDiscipline::TexteSuppressionDiscipline() {
    const QString dump = DumpDisciplineCourante(1, {}, 0, false);
    return RapportSuppressionInvalide(
        dump, [&] { return OrdresDiscipline(*this).Supprimer(ModeFaire)->Executer(); });
}

// ---- Verifier ----

IResultat TVerificateurDisciplineGEPDeDiscipline::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetDiscipline&>(*Table());
    const std::uint32_t gep = t.Courant().DisciplineGEP;
    if (gep == 0 || ArticleVivant(t.Base(), QStringLiteral("DISCIPLINEGEP"), gep)) return {};
    return std::make_shared<TErreur>(QStringLiteral("NumeroDisciplineGEP incorrect pour le Discipline ") +
                                     t.DumpDisciplineCourante(1, {}, 0, false));
}

IResultat TVerificateurDisciplineGEPDeDiscipline::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetDiscipline&>(*Table());
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.TexteSuppressionDiscipline();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = t.DumpDisciplineCourante(1, {}, 0, false);
    const IResultat r = OrdreModifierDisciplineGEPDiscipline(t, 0, ModeFaire)->Executer();
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        // A refused repair is reported as such, never as a correction.
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(
            QStringLiteral("Correction impossible NumeroDisciplineGEP pour le Discipline ") + dump);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(QStringLiteral("Correction NumeroDisciplineGEP pour le Discipline ") +
                                     dump);
}

// ---- Services ----

void EnregistrerServicesDiscipline() {
    EnregistrerServicesTableReference({QStringLiteral("DISCIPLINE"),
                                       [](INetBaseTables& b) -> std::uint32_t {
                                           TNetDiscipline* d = TableDiscipline(b);
                                           return d != nullptr ? d->NumeroDisciplineVide() : 0;
                                       },
                                       [](INetBaseTables& b, std::uint32_t n) {
                                           TNetDiscipline* d = TableDiscipline(b);
                                           return d != nullptr ? d->NomDeDiscipline(n) : QString();
                                       },
                                       [](INetBaseTables& b, std::uint32_t n, int indentation, bool idents) {
                                           TNetDiscipline* d = TableDiscipline(b);
                                           return d != nullptr && d->Handle() != nullptr
                                                      ? d->DumpDiscipline(n, 4, {}, indentation, idents)
                                                      : QString();
                                       }});
}
