#include "model/ressources/WinRelationPartiesDeClasse.h"

#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/Verificateurs.h"
#include "model/ressources/OrdresZEF_RelationPartiesDeClasse.h"
#include "model/ressources/WinPartieDeClasse.h"

#include <cstring>

THandlesTable<TNetRelationPartiesDeClasse> HandlesRelationPartiesDeClasse{};

TNetRelationPartiesDeClasse* RelationsPartiesDeClasseBaseCourante() {
    return TableDeSlot(HandlesRelationPartiesDeClasse, NumeroBaseCourante());
}

TNetRelationPartiesDeClasse* TableRelationPartiesDeClasse(INetBaseTables& base) {
    return dynamic_cast<TNetRelationPartiesDeClasse*>(
        base.TableXi(QStringLiteral("RELATIONPARTIESDECLASSE")));
}

std::shared_ptr<const TDescriptionTable> DescriptionRelationPartiesDeClasse() {
    static const auto description = [] {
        using A = TArticleRelationPartiesDeClasse;
        TDeclarationTable<A> t(QStringLiteral("RELATIONPARTIESDECLASSE"),
                               QStringLiteral("TNetRelationPartiesDeClasse"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Reference(QStringLiteral("NumeroPartie1"), &A::NumeroPartie1, QStringLiteral("PARTIEDECLASSE"),
                    obligatoire)
            .Reference(QStringLiteral("NumeroPartie2"), &A::NumeroPartie2, QStringLiteral("PARTIEDECLASSE"),
                       obligatoire)
            .Champ(QStringLiteral("Obligatoire"), &A::Obligatoire)
            .Champ(QStringLiteral("CreationManuelle"), &A::CreationManuelle);
        const auto p1 = t.Cle(&A::NumeroPartie1);
        const auto p2 = t.Cle(&A::NumeroPartie2);
        t.Index(true, {p1, p2});
        t.Index(false, {p2, p1});
        t.FormatCourantCompact();
        // Before version 13 nothing was made by hand.
        t.FormatAncien(QStringLiteral("TNetRelationPartiesDeClasseAvant1300"),
                       VersionInferieureA(13, 0, 0, 0, 1), 16)
            .Champ(&A::Ident, 0)
            .Champ(&A::NumeroPartie1, 4)
            .Champ(&A::NumeroPartie2, 8)
            .Champ(&A::Obligatoire, 12);
        t.FormatAncien(QStringLiteral("TNetRelationPartiesDeClasseAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 16)
            .Champ(&A::Ident, 0)
            .Champ(&A::NumeroPartie1, 4)
            .Champ(&A::NumeroPartie2, 8)
            .Champ(&A::Obligatoire, 12)
            .Champ(&A::CreationManuelle, 13);
        t.Verificateur<TVerificateurPartie1DeRelationPartiesDeClasse>();
        t.Verificateur<TVerificateurPartie2DeRelationPartiesDeClasse>();
        t.Verificateur<TVerificateurClasseDesPartiesDeRelationPartiesDeClasse>();
        t.Verificateur<TVerificateurReciproqueDeRelationPartiesDeClasse>();
        return t.Construire();
    }();
    return description;
}

TNetRelationPartiesDeClasse::TNetRelationPartiesDeClasse(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationPartiesDeClasse()),
      inscription_(HandlesRelationPartiesDeClasse, this, slot) {}

TNetRelationPartiesDeClasse::~TNetRelationPartiesDeClasse() = default;

std::unique_ptr<TNetRelationPartiesDeClasse>
TNetRelationPartiesDeClasse::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationPartiesDeClasse>(base, slot), version);
}

bool TNetRelationPartiesDeClasse::RelationPartiesDeClasseExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetRelationPartiesDeClasse::ChercherRelationPartiesDeClasse(std::uint32_t partie1,
                                                                  std::uint32_t partie2) {
    if (Handle() == nullptr) return false;
    Courant().NumeroPartie1 = partie1;
    Courant().NumeroPartie2 = partie2;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetRelationPartiesDeClasse::NumeroRelationPartiesDeClasse(std::uint32_t partie1,
                                                                         std::uint32_t partie2) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherRelationPartiesDeClasse(partie1, partie2) ? Handle()->XiNumeroCourant() : 0;
}

std::vector<std::uint32_t> TNetRelationPartiesDeClasse::ListerPartiesLiees(std::uint32_t partie) {
    std::vector<std::uint32_t> parties;
    if (Handle() == nullptr) return parties;
    XiGardeCourant garde(*Handle());
    ChercherRelationPartiesDeClasse(partie, 0);
    // The search stops on the first key at or after (partie, 0).
    for (bool ok = Handle()->XiNumeroCourant() != 0; ok && Courant().NumeroPartie1 == partie;
         ok = Handle()->XiSuivant(2))
        parties.push_back(Courant().NumeroPartie2);
    return parties;
}

bool TNetRelationPartiesDeClasse::ParcourirPartiesLieesA(
    std::uint32_t partie, const std::function<bool(std::uint32_t)>& traitement) {
    TNetPartieDeClasse* parties = TablePartieDeClasse(Base());
    if (parties == nullptr || parties->Handle() == nullptr) return false;
    XiGardeCourant gardeParties(*parties->Handle());
    for (const std::uint32_t liee : ListerPartiesLiees(partie)) {
        if (!parties->Handle()->XiLire(liee)) continue;
        if (traitement(liee)) return true;
    }
    return false;
}

int TNetRelationPartiesDeClasse::ListerRelationsDePartie(TArrayOfNumero& tableau, std::uint32_t partie) {
    tableau.Vider();
    if (Handle() == nullptr) return 0;
    TArticleRelationPartiesDeClasse a;
    for (const int index : {2, 3})
        for (const std::uint32_t n : Handle()->XiListerNumeros(index))
            if (LireArticle(n, a) && (index == 2 ? a.NumeroPartie1 : a.NumeroPartie2) == partie)
                tableau.Ajouter(n);
    return tableau.Nombre();
}

int TNetRelationPartiesDeClasse::ListerRelationsEntreParties(TArrayOfNumero& tableau, std::uint32_t partie1,
                                                             std::uint32_t partie2) {
    tableau.Vider();
    if (const std::uint32_t n = NumeroRelationPartiesDeClasse(partie1, partie2); n != 0) tableau.Ajouter(n);
    if (const std::uint32_t n = NumeroRelationPartiesDeClasse(partie2, partie1); n != 0) tableau.Ajouter(n);
    return tableau.Nombre();
}

QString TNetRelationPartiesDeClasse::TraceRelationCourante() {
    return QStringLiteral("RelationPartiesDeClasse : N°%1;").arg(Handle()->XiNumeroCourant());
}

// ---- Checks ----

namespace {

bool PartieValideRelationParties(TNetRelationPartiesDeClasse& t, std::uint32_t partie) {
    TNetPartieDeClasse* parties = TablePartieDeClasse(t.Base());
    return parties != nullptr && parties->PartieDeClasseExiste(partie) && !parties->EstSansNom(partie);
}

IResultat ErreurRelationParties(TNetRelationPartiesDeClasse& t, const QString& texte) {
    return std::make_shared<TErreur>(texte + t.TraceRelationCourante());
}

} // namespace

IResultat TVerificateurPartie1DeRelationPartiesDeClasse::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationPartiesDeClasse&>(*Table());
    if (PartieValideRelationParties(t, t.Courant().NumeroPartie1)) return {};
    return ErreurRelationParties(t,
                                 QStringLiteral("NumeroPartie1 incorrect pour le RelationPartiesDeClasse "));
}

IResultat
TVerificateurPartie1DeRelationPartiesDeClasse::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetRelationPartiesDeClasse&>(*Table());
    options.Continuer = false;
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString trace = QStringLiteral("RelationPartiesDeClasse ") + t.TraceRelationCourante();
    return RapportSuppressionInvalide(trace, [&] {
        auto o = OrdresRelationPartiesDeClasse(t).Supprimer(ModeFaire);
        o->SetArticle(numero);
        return o->Executer();
    });
}

IResultat TVerificateurPartie2DeRelationPartiesDeClasse::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationPartiesDeClasse&>(*Table());
    if (PartieValideRelationParties(t, t.Courant().NumeroPartie2)) return {};
    return ErreurRelationParties(t,
                                 QStringLiteral("NumeroPartie2 incorrect pour le RelationPartiesDeClasse "));
}

IResultat
TVerificateurClasseDesPartiesDeRelationPartiesDeClasse::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationPartiesDeClasse&>(*Table());
    TNetPartieDeClasse* parties = TablePartieDeClasse(t.Base());
    if (parties != nullptr && parties->ClasseDePartieDeClasse(t.Courant().NumeroPartie1) ==
                                  parties->ClasseDePartieDeClasse(t.Courant().NumeroPartie2))
        return {};
    return ErreurRelationParties(t, QStringLiteral("NumeroPartie1 et NumeroPartie2 ne sont pas issues de la "
                                                   "même classe pour la RelationPartiesDeClasse  "));
}

IResultat TVerificateurReciproqueDeRelationPartiesDeClasse::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetRelationPartiesDeClasse&>(*Table());
    const TArticleRelationPartiesDeClasse a = t.Courant();
    inverse_ = t.NumeroRelationPartiesDeClasse(a.NumeroPartie2, a.NumeroPartie1);
    differences_ = 0;
    if (inverse_ != 0) {
        const TArticleRelationPartiesDeClasse b = t.Article(inverse_);
        if (b.Obligatoire != a.Obligatoire) differences_ |= 1;
        if (b.CreationManuelle != a.CreationManuelle) differences_ |= 2;
        if (differences_ == 0) return {};
    }
    return ErreurRelationParties(t, QStringLiteral("Erreur de réciprocité pour la RelationPartiesDeClasse "));
}

IResultat
TVerificateurReciproqueDeRelationPartiesDeClasse::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetRelationPartiesDeClasse&>(*Table());
    if (options.NombreCorrections != 1)
        return TVerificateurPartie1DeRelationPartiesDeClasse::CorrigerArticle(options);
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const TArticleRelationPartiesDeClasse a = t.Courant();
    const QString trace = t.TraceRelationCourante();
    IResultatParCode cumul;
    if (inverse_ != 0) {
        const auto modifier = [&](std::unique_ptr<TOrdreDBReseauUnitaire> o) {
            o->SetArticle(inverse_);
            CumulerResultat(o->Executer(), cumul);
        };
        if (differences_ & 1)
            modifier(OrdreModifierObligatoireRelationPartiesDeClasse(t, a.Obligatoire, ModeFaire));
        if (differences_ & 2)
            modifier(OrdreModifierCreationManuelleRelationPartiesDeClasse(t, a.CreationManuelle, ModeFaire));
    } else {
        TArticleRelationPartiesDeClasse inverse = a;
        inverse.Ident = 0;
        std::swap(inverse.NumeroPartie1, inverse.NumeroPartie2);
        CumulerResultat(OrdreCreerRelationPartiesDeClasseSurModele(t, inverse, ModeFaire)->Executer(), cumul);
    }
    t.Handle()->XiLire(numero);
    if (cumul) {
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(
            QStringLiteral("Correction impossible réciprocité pour le RelationPartiesDeClasse ") + trace);
        e->AjouterResultat(cumul);
        return e;
    }
    return std::make_shared<TErreur>(
        QStringLiteral("Correction réciprocité pour le RelationPartiesDeClasse ") + trace);
}

// ---- Services ----

void EnregistrerServicesRelationPartiesDeClasse() {
    DefinirReglesFusion(QStringLiteral("RELATIONPARTIESDECLASSE"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    for (const auto champ :
         {&TArticleRelationPartiesDeClasse::NumeroPartie1, &TArticleRelationPartiesDeClasse::NumeroPartie2})
        EnregistrerRegleDependants(QStringLiteral("PARTIEDECLASSE"),
                                   RegleChampReference<TArticleRelationPartiesDeClasse>(
                                       QStringLiteral("RELATIONPARTIESDECLASSE"), champ,
                                       [](TNetTableEntite<TArticleRelationPartiesDeClasse>&) {
                                           return ReglesOrdresRelationPartiesDeClasse();
                                       },
                                       EActionDependants::Supprimer));
}
