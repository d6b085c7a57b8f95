#include "database/VerificateurReference.h"

#include "core/Xi.h"
#include "database/TableNet.h"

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
