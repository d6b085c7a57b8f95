#include "model/personnel/WinEtablissementVS.h"
#include "model/ecole/WinProfesseur.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"

#include <cstring>

THandlesTable<TNetEtablissementVS> HandlesEtablissementVS{};

TNetEtablissementVS* TableEtablissementVS(INetBaseTables& base) {
    return dynamic_cast<TNetEtablissementVS*>(base.TableXi(QStringLiteral("ETABLISSEMENTVS")));
}

std::shared_ptr<const TDescriptionTable> DescriptionEtablissementVS() {
    static const auto description = [] {
        using R = TArticleEtablissementVS;
        TDeclarationTable<R> t(QStringLiteral("ETABLISSEMENTVS"), QStringLiteral("TNetEtablissementVS"));
        t.Champ(QStringLiteral("Nom"), &R::Nom);
        t.Index(true, {t.Cle(&R::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte100))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetEtablissementVSAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       108)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Nom, 4, 100);
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresEtablissementVS(bool forcerSiParDefaut) {
    using R = TArticleEtablissementVS;
    static const auto construire = [](bool forcer) {
        TDeclarationReglesOrdres<R> d(ModuleEtablissementVS);
        d.VerifierSuppression([forcer](TNetTableEntite<R>& t, std::uint32_t numero) {
            if (!forcer && t.Courant().Nom.Longueur == 0)
                DeclencherErreurParCode(CodeSuppressionInterdite, std::int32_t(numero));
        });
        d.VerifierModification([](TNetTableEntite<R>&, std::uint32_t numero, const R& avant, const R&, int) {
            if (avant.Nom.Longueur == 0)
                DeclencherErreurParCode(CodeModificationInterdite, std::int32_t(numero));
        });
        d.Remplacement([](TNetTableEntite<R>&) { return 0u; });
        return d.Construire();
    };
    static const auto normales = construire(false);
    static const auto forcees = construire(true);
    return forcerSiParDefaut ? forcees : normales;
}

TNetEtablissementVS::TNetEtablissementVS(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionEtablissementVS()), inscription_(HandlesEtablissementVS, this, slot) {}

TNetEtablissementVS::~TNetEtablissementVS() = default;

std::unique_ptr<TNetEtablissementVS> TNetEtablissementVS::CreerTable(INetBaseTables& base,
                                                                     const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetEtablissementVS>(base, slot), version);
}

std::unique_ptr<TOrdreCreerArticleSurModele> TNetEtablissementVS::OrdreCreer(const QString& nom,
                                                                             std::uint8_t mode) {
    TArticleEtablissementVS a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.Nom = TypeChaineCourte100(nom.left(100));
    return Ordres().CreerSurModele(a, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> TNetEtablissementVS::OrdreModifierNom(const QString& nom,
                                                                              std::uint8_t mode) {
    return Ordres().Modifier(&TArticleEtablissementVS::Nom, TypeChaineCourte100(nom.left(100)), mode);
}

bool TNetEtablissementVS::ChercherEtablissementVSParNom(const QString& nom) {
    if (Handle() == nullptr) return false;
    Courant().Nom = TypeChaineCourte100(nom.left(100));
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetEtablissementVS::ChercherEtablissementVSParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetEtablissementVS::EstEtablissementVSParDefaut() {
    return Handle() != nullptr && Handle()->XiNumeroCourant() != 0 && Courant().Nom.VersChaine().isEmpty();
}

std::uint32_t TNetEtablissementVS::IdentDEtablissementVS(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetEtablissementVS::NumeroEtablissementVSDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetEtablissementVS::EtablissementVSExiste(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

QString TNetEtablissementVS::NomDEtablissementVS(std::uint32_t numero) const {
    TArticleEtablissementVS a;
    return Handle() != nullptr && numero != 0 && LireArticle(numero, a) ? a.Nom.VersChaine() : QString();
}

std::uint32_t TNetEtablissementVS::UtilisationsEtablissementVS(std::uint32_t verifications) {
    std::uint32_t raisons = 0;
    const std::uint32_t numero = Handle() != nullptr ? Handle()->XiNumeroCourant() : 0;
    if (numero != 0) {
        if ((verifications & 1u) != 0 && EstEtablissementVSParDefaut()) raisons |= 1u;
        auto* profs = dynamic_cast<TNetProfesseur*>(Base().TableXi(QStringLiteral("PROFESSEUR")));
        if ((verifications & 2u) != 0 && profs != nullptr &&
            ParcourirProfesseursDEtablissementVS(*profs, numero, [](std::uint32_t) { return true; }))
            raisons |= 2u;
    }
    utilisations_ = raisons;
    return raisons;
}

QString TNetEtablissementVS::DumpEtablissementVSCourant(std::uint32_t champs, const QString& suffixe,
                                                        int indentation) {
    const TArticleEtablissementVS a = Courant();
    QString s = QStringLiteral("%1").arg(QStringLiteral("EtablissementVS"), indentation);
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Nom = '%1';").arg(a.Nom.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetEtablissementVS::DumpEtablissementVS(std::uint32_t numero, std::uint32_t champs,
                                                 const QString& suffixe, int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("EtablissementVS"), suffixe, indentation,
                               [&] { return DumpEtablissementVSCourant(champs, suffixe, indentation); });
}
