#include "model/cours/WinSaisiePrecision.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "database/Verificateurs.h"
#include "model/calendrier/WinAlternance.h"
#include "model/cours/WinPonderation.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartition.h"

#include <algorithm>
#include <cstring>

THandlesTable<TNetSaisiePrecision> HandlesSaisiePrecision{};

TNetSaisiePrecision* TableSaisiePrecision(INetBaseTables& base) {
    return dynamic_cast<TNetSaisiePrecision*>(base.TableXi(QStringLiteral("WinSaisiePrecision")));
}

namespace {

using RPrec = TArticleSaisiePrecision;

const QString& NomTableSaisiePrecision() {
    static const QString nom = QStringLiteral("WinSaisiePrecision");
    return nom;
}

QString TraceSaisiePrecision(TNetXi* table, std::uint32_t numero) {
    auto* t = dynamic_cast<TNetSaisiePrecision*>(table);
    return t != nullptr ? t->DumpSaisiePrecision(numero, 1, {}, 0) : QString();
}

// A precision whose relation is gone is deleted.
class TVerificateurRelationCoursRessourceDeSaisiePrecision : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        const auto& a = *static_cast<const RPrec*>(TamponCourant());
        if (ArticleVivant(Table()->Base(), QStringLiteral("RELATIONCOURSRESSOURCE"), a.RelationCoursRessource))
            return {};
        return std::make_shared<TErreur>(QStringLiteral("RelationCoursRessource inexistante"));
    }
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        options.Continuer = false;
        return SupprimerSaisiePrecisionVerifiee(*this);
    }
    static IResultat SupprimerSaisiePrecisionVerifiee(TVerificationArticle& v) {
        auto* t = dynamic_cast<TNetSaisiePrecision*>(v.Table());
        const std::uint32_t numero = t != nullptr ? t->Handle()->XiNumeroCourant() : 0;
        const QString trace = TraceSaisiePrecision(t, numero);
        bool echec = true;
        if (t != nullptr) {
            try {
                TOrdreSupprimerArticle suppression(*t, ReglesOrdresSaisiePrecision(), ModeFaire);
                suppression.SetArticle(numero);
                echec = EstEchec(suppression.Executer());
            } catch (const std::exception&) {
                echec = true;
            }
        }
        return std::make_shared<TErreur>((echec ? QStringLiteral("Suppression impossible pour la saisie précision ")
                                                : QStringLiteral("Suppression de la saisie précision ")) +
                                         trace);
    }
};

// A reference that names nothing goes back to its default through the field's order; when that is
// refused the precision is deleted.
class TVerificateurReferenceDeSaisiePrecision : public TVerificationArticle {
public:
    TVerificateurReferenceDeSaisiePrecision(std::uint32_t RPrec::*champ, QString table, QString erreur,
                                            QString correction,
                                            std::function<std::uint32_t(INetBaseTables&)> defaut, bool zeroPermis)
        : champ_(champ), table_(std::move(table)), erreur_(std::move(erreur)), correction_(std::move(correction)),
          defaut_(std::move(defaut)), zeroPermis_(zeroPermis) {}
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        const auto& a = *static_cast<const RPrec*>(TamponCourant());
        const std::uint32_t v = a.*champ_;
        if ((v == 0 && zeroPermis_) || v == defaut_(Table()->Base()) || ArticleVivant(Table()->Base(), table_, v))
            return {};
        return std::make_shared<TErreur>(erreur_);
    }
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        options.Continuer = false;
        auto* t = dynamic_cast<TNetSaisiePrecision*>(Table());
        if (t == nullptr) return {};
        const std::uint32_t numero = t->Handle()->XiNumeroCourant();
        RPrec a = t->Article(numero);
        a.*champ_ = defaut_(t->Base());
        if (!EstEchec(t->ModifierArticle(numero, a)))
            return std::make_shared<TErreur>(correction_ + TraceSaisiePrecision(t, numero));
        return TVerificateurRelationCoursRessourceDeSaisiePrecision::SupprimerSaisiePrecisionVerifiee(*this);
    }

private:
    std::uint32_t RPrec::*champ_;
    QString table_, erreur_, correction_;
    std::function<std::uint32_t(INetBaseTables&)> defaut_;
    bool zeroPermis_;
};

std::uint32_t MatiereVidePrecision(INetBaseTables& b) {
    TNetMatiere* t = TableMatiere(b);
    return t != nullptr ? t->NumeroMatiereVide() : 0;
}
std::uint32_t AlternanceVidePrecision(INetBaseTables& b) {
    TNetAlternance* t = TableAlternance(b);
    return t != nullptr ? t->NumeroAlternanceVide() : 0;
}
std::uint32_t PonderationUnitePrecision(INetBaseTables& b) {
    TNetPonderation* t = TablePonderation(b);
    return t != nullptr ? t->NumeroPonderationUnite() : 0;
}
std::uint32_t AucunePartitionPrecision(INetBaseTables&) {
    return 0;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionSaisiePrecision() {
    static const auto description = [] {
        TDeclarationTable<RPrec> t(NomTableSaisiePrecision(), QStringLiteral("TNetSaisiePrecision"));
        TOptionsReference requise;
        requise.Obligatoire = true;
        t.Reference(QStringLiteral("RelationCoursRessource"), &RPrec::RelationCoursRessource,
                    QStringLiteral("RELATIONCOURSRESSOURCE"), requise)
            .Champ(QStringLiteral("GroupePrecision"), &RPrec::GroupePrecision)
            .Champ(QStringLiteral("DomainePrecise"), &RPrec::DomainePrecise)
            .Champ(QStringLiteral("FormePrecision"), &RPrec::FormePrecision)
            .Reference(QStringLiteral("Partition"), &RPrec::Partition, QStringLiteral("PARTITION"))
            .Champ(QStringLiteral("PartitionPredefinie"), &RPrec::PartitionPredefinie)
            .Reference(QStringLiteral("Matiere"), &RPrec::Matiere, QStringLiteral("MATIERE"))
            .Reference(QStringLiteral("Alternance"), &RPrec::Alternance, QStringLiteral("ALTERNANCE"))
            .Reference(QStringLiteral("Ponderation"), &RPrec::Ponderation, QStringLiteral("PONDERATION"))
            .Champ(QStringLiteral("NomGroupePrecise"), &RPrec::NomGroupePrecise);
        t.Index(true, {t.Cle(&RPrec::RelationCoursRessource, ComparerCardinal),
                       t.Cle(&RPrec::GroupePrecision, ComparerInteger)});
        t.Verificateur<TVerificateurRelationCoursRessourceDeSaisiePrecision>();
        t.Verificateur<TVerificateurReferenceDeSaisiePrecision>(
            &RPrec::Partition, QStringLiteral("PARTITION"), QStringLiteral("Partition inexistante"),
            QStringLiteral("Affectation partition par défaut pour la saisie précision "),
            std::function<std::uint32_t(INetBaseTables&)>(&AucunePartitionPrecision), true);
        t.Verificateur<TVerificateurReferenceDeSaisiePrecision>(
            &RPrec::Matiere, QStringLiteral("MATIERE"), QStringLiteral("Matière inexistante"),
            QStringLiteral("Affectation matiere par défaut pour la saisie précision "),
            std::function<std::uint32_t(INetBaseTables&)>(&MatiereVidePrecision), false);
        t.Verificateur<TVerificateurReferenceDeSaisiePrecision>(
            &RPrec::Ponderation, QStringLiteral("PONDERATION"), QStringLiteral("Pondération inexistante"),
            QStringLiteral("Affectation pondération par défaut pour la saisie précision "),
            std::function<std::uint32_t(INetBaseTables&)>(&PonderationUnitePrecision), false);
        t.Verificateur<TVerificateurReferenceDeSaisiePrecision>(
            &RPrec::Alternance, QStringLiteral("ALTERNANCE"), QStringLiteral("Alternance inexistante"),
            QStringLiteral("Affectation alternance par défaut pour la saisie précision "),
            std::function<std::uint32_t(INetBaseTables&)>(&AlternanceVidePrecision), false);
        t.FormatCourant(TailleArticleFichierSaisiePrecision)
            .Champ(&RPrec::Ident, 0)
            .Champ(&RPrec::RelationCoursRessource, 4)
            .Champ(&RPrec::GroupePrecision, 8)
            .Champ(&RPrec::FormePrecision, 12)
            .Champ(&RPrec::Partition, 13)
            .Champ(&RPrec::PartitionPredefinie, 17)
            .Champ(&RPrec::Matiere, 21)
            .Champ(&RPrec::Alternance, 25)
            .Champ(&RPrec::Ponderation, 29)
            .Champ(&RPrec::DomainePrecise, 33)
            .Champ(&RPrec::NomGroupePrecise, 41);
        t.FormatAncien(QStringLiteral("TNetSaisiePrecisionAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 300)
            .Champ(&RPrec::Ident, 0)
            .Champ(&RPrec::RelationCoursRessource, 4)
            .Champ(&RPrec::GroupePrecision, 8)
            .Champ(&RPrec::FormePrecision, 12)
            .Champ(&RPrec::Partition, 16)
            .Champ(&RPrec::PartitionPredefinie, 20)
            .Champ(&RPrec::Matiere, 24)
            .Champ(&RPrec::Alternance, 28)
            .Champ(&RPrec::Ponderation, 32)
            .Semaines7(&RPrec::DomainePrecise, 36)
            .ChaineAnsi(&RPrec::NomGroupePrecise, 43, 255);
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresSaisiePrecision() {
    static const auto regles =
        TDeclarationReglesOrdres<RPrec>(ModuleSaisiePrecision)
            .VerifierCreation([](TNetTableEntite<RPrec>& t, const RPrec& a) {
                INetBaseTables& b = t.Base();
                const bool relation = ArticleVivant(b, QStringLiteral("RELATIONCOURSRESSOURCE"), a.RelationCoursRessource);
                const auto nommee = [&b](const char* table, std::uint32_t v) {
                    return v == 0 || ArticleVivant(b, QString::fromLatin1(table), v);
                };
                if (!relation || !nommee("PARTITION", a.Partition) || !nommee("MATIERE", a.Matiere) ||
                    !nommee("ALTERNANCE", a.Alternance) || !nommee("PONDERATION", a.Ponderation))
                    DeclencherErreurParCode(11, -1);
            })
            .Construire();
    return regles;
}

TNetSaisiePrecision::TNetSaisiePrecision(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionSaisiePrecision()), inscription_(HandlesSaisiePrecision, this, slot) {}

TNetSaisiePrecision::~TNetSaisiePrecision() = default;

std::unique_ptr<TNetSaisiePrecision> TNetSaisiePrecision::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                                     int slot) {
    return PreparerTable(std::make_unique<TNetSaisiePrecision>(base, slot), version);
}

bool TNetSaisiePrecision::ChercherSaisiePrecision(std::uint32_t relation, std::int32_t groupe) {
    if (Handle() == nullptr) return false;
    Courant().RelationCoursRessource = relation;
    Courant().GroupePrecision = groupe;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::vector<std::uint32_t> TNetSaisiePrecision::SaisiesPrecisionDeRelation(std::uint32_t relation) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    for (const std::uint32_t n : Handle()->XiListerNumeros(2))
        if (Article(n).RelationCoursRessource == relation) numeros.push_back(n);
    return numeros;
}

std::vector<std::int32_t> TNetSaisiePrecision::GroupesDeRelation(std::uint32_t relation) const {
    std::vector<std::int32_t> groupes;
    for (const std::uint32_t n : SaisiesPrecisionDeRelation(relation)) groupes.push_back(Article(n).GroupePrecision);
    return groupes;
}

std::vector<std::uint32_t> TNetSaisiePrecision::ListerSaisiesPrecisionDeCours(std::uint32_t cours,
                                                                              const TDomaine& domaine) const {
    std::vector<std::uint32_t> numeros;
    TNetRelationCoursRessource* relations = TableRelationCoursRessource(Base());
    if (relations == nullptr) return numeros;
    relations->ParcourirRelationsDeCours(cours, [&](std::uint32_t r, const TArticleRelationCoursRessource& a) {
        TDomaine commun{};
        TDomaine::Intersection(a.DomaineRelation, domaine, commun);
        if (TDomaine::NombreSemaines(commun) > 0)
            for (const std::uint32_t n : SaisiesPrecisionDeRelation(r)) numeros.push_back(n);
        return false;
    });
    return numeros;
}

QString TNetSaisiePrecision::DumpSaisiePrecision(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                                 int indentation) {
    const QString entite = QStringLiteral("SaisiePrecision");
    return DumpArticleDeNumero(*Handle(), numero, entite, suffixe, indentation, [&] {
        const RPrec a = Courant();
        QString s = QStringLiteral("%1").arg(entite, indentation);
        if (champs != 0) {
            s += QStringLiteral(" :");
            if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
            if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
            if (champs & 4u) s += QStringLiteral(" RelationCoursRessource = %1;").arg(a.RelationCoursRessource);
            if (champs & 8u) s += QStringLiteral(" GroupePrecision = %1;").arg(a.GroupePrecision);
            if (champs & 16u) s += QStringLiteral(" FormePrecision = %1;").arg(a.FormePrecision);
            if (champs & 32u) s += QStringLiteral(" Partition = %1;").arg(a.Partition);
            if (champs & 64u) s += QStringLiteral(" PartitionPredefinie = %1;").arg(a.PartitionPredefinie);
            if (champs & 128u) s += QStringLiteral(" Matiere = %1;").arg(a.Matiere);
            if (champs & 256u) s += QStringLiteral(" Alternance = %1;").arg(a.Alternance);
            if (champs & 512u) s += QStringLiteral(" Ponderation = %1;").arg(a.Ponderation);
            if (champs & 1024u) s += QStringLiteral(" DomainePrecise = %1;").arg(TDomaine::NombreSemaines(a.DomainePrecise));
            if (champs & 2048u) s += QStringLiteral(" NomGroupePrecise = '%1';").arg(a.NomGroupePrecise.VersChaine());
        }
        if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
        return s;
    });
}

void EnregistrerSaisiePrecision() {
    EnregistrerCreationTable(NomTableSaisiePrecision(), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetSaisiePrecision::CreerTable(t, v, slot));
    });
    const auto regles = [](TNetTableEntite<RPrec>&) { return ReglesOrdresSaisiePrecision(); };
    // A deleted relation's precisions go with it; a deleted reference leaves them on its replacement.
    EnregistrerRegleDependants(QStringLiteral("RELATIONCOURSRESSOURCE"),
                               RegleChampReference<RPrec>(NomTableSaisiePrecision(), &RPrec::RelationCoursRessource,
                                                          regles, EActionDependants::Supprimer));
    EnregistrerRegleDependants(QStringLiteral("PARTITION"),
                               RegleChampReference<RPrec>(NomTableSaisiePrecision(), &RPrec::Partition, regles));
    EnregistrerRegleDependants(QStringLiteral("MATIERE"),
                               RegleChampReference<RPrec>(NomTableSaisiePrecision(), &RPrec::Matiere, regles));
    EnregistrerRegleDependants(QStringLiteral("ALTERNANCE"),
                               RegleChampReference<RPrec>(NomTableSaisiePrecision(), &RPrec::Alternance, regles));
    EnregistrerRegleDependants(QStringLiteral("PONDERATION"),
                               RegleChampReference<RPrec>(NomTableSaisiePrecision(), &RPrec::Ponderation, regles));
}
