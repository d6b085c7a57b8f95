#include "database/VerificateurReference.h"

#include "core/Xi.h"
#include "database/DescriptionArticle.h"
#include "database/OrdresTable.h"
#include "database/TableNet.h"

#include <cstring>

TVerificateurReference::TVerificateurReference(EMomentDump moment) : moment_(moment) {}

TVerificateurReference::~TVerificateurReference() = default;

bool TVerificateurReference::Vivant(const QString& table, std::uint32_t numero) const {
    return Table() != nullptr && ArticleVivant(Table()->Base(), table, numero);
}

IResultat TVerificateurReference::VerifierArticle(TOptionsVerificationArticle&) {
    if (ReferenceCorrecte()) return {};
    return std::make_shared<TErreur>(TexteErreur() + DumpErreur());
}

IResultat TVerificateurReference::CorrigerArticle(TOptionsVerificationArticle& options) {
    if (options.NombreCorrections != 1) {
        // The default did not mend it: the record goes.
        options.Arret = true;
        return SupprimerCourant();
    }
    const std::uint32_t numero = NumeroCourant();
    const std::uint32_t valeur = Defaut();
    QString dump;
    if (moment_ == EMomentDump::AvantCorrection) dump = DumpCorrection();
    EcrireDefaut(numero, valeur);
    if (Table() != nullptr && Table()->Handle() != nullptr) Table()->Handle()->XiLire(numero);
    if (moment_ == EMomentDump::ApresCorrection) dump = DumpCorrection();
    return std::make_shared<TErreur>(TexteCorrection() + dump);
}

TVerificateurReferenceDeRelation::TVerificateurReferenceDeRelation(QString champ, QString message,
                                                                   TDump dump, TRegles regles,
                                                                   TNumeroRefuse refuse)
    : champ_(std::move(champ)), message_(std::move(message)), dump_(std::move(dump)),
      regles_(std::move(regles)), refuse_(std::move(refuse)) {}

TVerificateurReferenceDeRelation::~TVerificateurReferenceDeRelation() = default;

IResultat TVerificateurReferenceDeRelation::VerifierArticle(TOptionsVerificationArticle&) {
    auto* t = dynamic_cast<TNetXiZEF*>(Table());
    if (t == nullptr) return {};
    const TDescriptionTable& d = t->Description();
    const int i = d.IndiceChamp(champ_);
    if (i < 0) return {};
    const TChampArticle& c = d.Champs[std::size_t(i)];
    std::uint32_t numero = 0;
    std::memcpy(&numero, static_cast<const unsigned char*>(TamponCourant()) + c.Decalage, sizeof numero);
    if (ArticleVivant(t->Base(), c.TableReferencee, numero) && (!refuse_ || numero != refuse_(t->Base())))
        return {};
    return std::make_shared<TErreur>(message_ + dump_(*t, NumeroCourant()));
}

IResultat TVerificateurReferenceDeRelation::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto* t = dynamic_cast<TNetXiZEF*>(Table());
    options.Continuer = false;
    if (t == nullptr || !regles_) return {};
    const QString trace = dump_(*t, NumeroCourant());
    const std::uint32_t numero = NumeroCourant();
    return RapportSuppressionInvalide(trace, [&] {
        TOrdreSupprimerArticle suppression(*t, regles_(), ModeFaire);
        suppression.SetArticle(numero);
        return suppression.Executer();
    });
}

