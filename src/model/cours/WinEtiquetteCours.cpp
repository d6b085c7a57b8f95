#include "model/cours/WinEtiquetteCours.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/TablesBase.h"
#include "model/cours/OrdresZEF_EtiquetteCours.h"
#include "model/eleves/ListeCodee.h"

#include <cstring>

THandlesTable<TNetEtiquetteCours> HandlesEtiquetteCours{};

TNetEtiquetteCours* EtiquetteCoursBaseCourante() {
    TNetEtiquetteCours* t = TableDeSlot(HandlesEtiquetteCours, NumeroBaseCourante());
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

TNetEtiquetteCours* TableEtiquetteCours(INetBaseTables& base) {
    auto* t = dynamic_cast<TNetEtiquetteCours*>(base.TableXi(QStringLiteral("ETIQUETTECOURS")));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

// clang-format off
QString WinEtiquetteCours_RS_EtiquetteCoursAbsence() { return QStringLiteral("Absence"); }
QString WinEtiquetteCours_RS_EtiquetteCoursAnnule() { return QStringLiteral("Cours annulé"); }
QString WinEtiquetteCours_RS_EtiquetteCoursATraiter() { return QStringLiteral("?"); }
QString WinEtiquetteCours_RS_EtiquetteCoursMaintenu() { return QStringLiteral("Maintenu"); }
QString WinEtiquetteCours_RS_EtiquetteCoursDeplace() { return QStringLiteral("Déplacé"); }
QString WinEtiquetteCours_RS_EtiquetteCoursRemplacement() { return QStringLiteral("Remplacement"); }
QString WinEtiquetteCours_RS_EtiquetteCoursExceptionnel() { return QStringLiteral("Exceptionnel"); }
QString WinEtiquetteCours_RS_EtiquetteCoursModifie() { return QStringLiteral("Modifié"); }
QString WinEtiquetteCours_RS_EtiquetteCoursPermanence() { return QStringLiteral("Permanence"); }
// clang-format on

std::pair<QString, QString> EtiquetteCoursParDefaut(int Rang) {
    switch (Rang) {
    case 0: return {WinEtiquetteCours_RS_EtiquetteCoursAbsence(), QStringLiteral("AB")};
    case 1: return {WinEtiquetteCours_RS_EtiquetteCoursAnnule(), QStringLiteral("CA")};
    case 2: return {WinEtiquetteCours_RS_EtiquetteCoursATraiter(), QStringLiteral("?")};
    case 3: return {WinEtiquetteCours_RS_EtiquetteCoursMaintenu(), QStringLiteral("MN")};
    case 4: return {WinEtiquetteCours_RS_EtiquetteCoursDeplace(), QStringLiteral("DP")};
    case 5: return {WinEtiquetteCours_RS_EtiquetteCoursRemplacement(), QStringLiteral("RP")};
    case 6: return {WinEtiquetteCours_RS_EtiquetteCoursExceptionnel(), QStringLiteral("EX")};
    case 7: return {WinEtiquetteCours_RS_EtiquetteCoursModifie(), QStringLiteral("MD")};
    case 8: return {WinEtiquetteCours_RS_EtiquetteCoursPermanence(), QStringLiteral("PM")};
    default: return {};
    }
}

TServicesEtiquettesCours& ServicesEtiquettesCours() {
    static TServicesEtiquettesCours services;
    return services;
}

std::shared_ptr<const TDescriptionTable> DescriptionEtiquetteCours() {
    static const auto description = [] {
        using R = TArticleEtiquetteCours;
        TDeclarationTable<R> t(QStringLiteral("ETIQUETTECOURS"), QStringLiteral("TNetEtiquetteCours"));
        t.Champ(QStringLiteral("Code"), &R::Code).Champ(QStringLiteral("Libelle"), &R::Libelle);
        const TCleIndex libelle = t.Cle(&R::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte40));
        t.Index(true, {libelle})
            .Index(false, {t.Cle(&R::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte2)), libelle});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetEtiquetteCoursAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 48)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Code, 4, 2)
            .ChaineAnsi(&R::Libelle, 7, 40);
        return t.Construire();
    }();
    return description;
}

TNetEtiquetteCours::TNetEtiquetteCours(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionEtiquetteCours()), inscription_(HandlesEtiquetteCours, this, slot) {}

TNetEtiquetteCours::~TNetEtiquetteCours() = default;

std::unique_ptr<TNetEtiquetteCours> TNetEtiquetteCours::CreerTableEtiquetteCours(INetBaseTables& base,
                                                                                 const TypeVersion& version,
                                                                                 int slot) {
    return PreparerTable(std::make_unique<TNetEtiquetteCours>(base, slot), version);
}

void TNetEtiquetteCours::InitialiserArticleEtiquetteCours(TArticleEtiquetteCours& Article) {
    std::memset(static_cast<void*>(&Article), 0, sizeof Article);
}

void TNetEtiquetteCours::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    TOrdreCreerEtiquetteCoursParDefaut(*this, ModeFaire).Executer();
}

bool TNetEtiquetteCours::EstParDefaut(const TArticleEtiquetteCours& Article) {
    const QString libelle = Article.Libelle.VersChaine();
    for (int rang = 0; rang < NombreEtiquettesCoursParDefaut; ++rang)
        if (libelle == EtiquetteCoursParDefaut(rang).first) return true;
    return false;
}

bool TNetEtiquetteCours::EtiquetteCoursCouranteParDefaut() {
    return Handle() != nullptr && Handle()->XiNumeroCourant() != 0 && EstParDefaut(Courant());
}

bool TNetEtiquetteCours::EtiquetteCoursExiste(std::uint32_t Numero) const {
    return Handle() != nullptr && Numero != 0 && Handle()->XiExiste(Numero);
}

bool TNetEtiquetteCours::ChercherEtiquetteCoursParIdent(std::uint32_t Ident) {
    return LireParIdent(Ident);
}

bool TNetEtiquetteCours::ChercherEtiquetteCoursParLibelle(const QString& Libelle) {
    if (Handle() == nullptr) return false;
    Courant().Libelle = TypeChaineCourte40(Libelle.left(40));
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetEtiquetteCours::IdentDEtiquetteCours(std::uint32_t Numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(Numero, ident) ? ident : 0;
}

std::uint32_t TNetEtiquetteCours::NumeroDEtiquetteCours(std::uint32_t Ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && NumeroDIdent(Ident, numero) ? numero : 0;
}

QString TNetEtiquetteCours::LibelleEtiquetteCours(std::uint32_t Numero) const {
    TArticleEtiquetteCours a;
    return EtiquetteCoursExiste(Numero) && LireArticle(Numero, a) ? a.Libelle.VersChaine() : QString();
}

QString TNetEtiquetteCours::CodeEtiquetteCours(std::uint32_t Numero) const {
    TArticleEtiquetteCours a;
    return EtiquetteCoursExiste(Numero) && LireArticle(Numero, a) ? a.Code.VersChaine() : QString();
}

std::uint32_t TNetEtiquetteCours::NumeroEtiquetteCoursDeLibelle(const QString& Libelle) const {
    if (Handle() == nullptr) return 0;
    TArticleEtiquetteCours cle{};
    cle.Libelle = TypeChaineCourte40(Libelle.left(40));
    const std::uint32_t numero = Handle()->XiNumeroCle(2, &cle);
    // The index ignores case; the answer does not.
    return numero != 0 && LibelleEtiquetteCours(numero) == Libelle ? numero : 0;
}

std::vector<std::pair<QString, std::uint32_t>> TNetEtiquetteCours::ListerLibellesEtiquettesCours() const {
    std::vector<std::pair<QString, std::uint32_t>> liste;
    if (Handle() == nullptr) return liste;
    for (const std::uint32_t n : Handle()->XiListerNumeros(2))
        liste.emplace_back(LibelleEtiquetteCours(n), n);
    return liste;
}

std::uint8_t TNetEtiquetteCours::EtatEtiquetteCoursCourante(std::uint8_t Quoi) {
    std::uint8_t etat = 0;
    if (Handle() == nullptr) return etat;
    if ((Quoi & 1) && EtiquetteCoursCouranteParDefaut()) etat |= 1;
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    if ((Quoi & 2) && numero != 0 && UtilisationsReference(Nom(), Base(), numero, 2) != 0) etat |= 2;
    return etat;
}

QString TNetEtiquetteCours::TracerEtiquetteCours(std::uint8_t Champs, const QString& Suffixe, int Largeur) {
    QString texte = QStringLiteral("EtiquetteCours").rightJustified(Largeur, QLatin1Char(' '));
    const TArticleEtiquetteCours a = Handle() != nullptr ? Courant() : TArticleEtiquetteCours{};
    if (Champs != 0) {
        texte += QStringLiteral(" :");
        if (Champs & 1) texte += QStringLiteral(" N°%1;").arg(Handle() != nullptr ? Handle()->XiNumeroCourant() : 0);
        if (Champs & 2) texte += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (Champs & 4) texte += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
    }
    if (!Suffixe.isEmpty()) texte += QLatin1Char(' ') + Suffixe;
    return texte;
}

QString TNetEtiquetteCours::TracerEtiquetteCoursDe(std::uint32_t Numero, std::uint8_t Champs,
                                                   const QString& Suffixe, int Largeur) {
    if (Handle() == nullptr) return QString();
    return DumpArticleDeNumero(*Handle(), Numero, QStringLiteral("EtiquetteCours"), Suffixe, Largeur,
                               [&] { return TracerEtiquetteCours(Champs, Suffixe, Largeur); });
}

// ---- Registrations ----

namespace {

// A label of another base is the label of the same text here, or a new one made from it.
IResultat FusionnerEtiquetteCours(TNetXi& destination, const void* article, TNetParametresFusion& P) {
    auto& etiquettes = static_cast<TNetEtiquetteCours&>(destination);
    const auto& a = *static_cast<const TArticleEtiquetteCours*>(article);
    std::uint32_t numero = 0;
    {
        XiGardeCourant garde(*etiquettes.Handle());
        TArticleEtiquetteCours cle = a;
        numero = etiquettes.Handle()->XiNumeroCle(2, &cle);
    }
    if (numero == 0) {
        auto ordre = OrdreCreerEtiquetteCoursSurModele(etiquettes, a, ModeFaire);
        if (IResultat r = ordre->Executer(); EstEchec(r)) return r;
        numero = ordre->GetArticleCree();
    }
    if (TNetXi* source = P.TableSource(); numero != 0 && source != nullptr && source->Handle() != nullptr)
        AjouterTraduction(&etiquettes, source->Handle()->XiNumeroCourant(), numero);
    return {};
}

} // namespace

void EnregistrerEtiquettesCours() {
    EnregistrerCreationTable(QStringLiteral("ETIQUETTECOURS"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetEtiquetteCours::CreerTableEtiquetteCours(t, v, slot));
    });
    DefinirReglesFusion(QStringLiteral("ETIQUETTECOURS"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerEtiquetteCours).Construire());
}
