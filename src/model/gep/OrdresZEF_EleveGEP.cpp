#include "model/gep/OrdresZEF_EleveGEP.h"

#include "core/ResultatParCode.h"
#include "database/OrdresTable.h"
#include "database/RegistreDependants.h"
#include "database/TableNet.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/eleves/OrdresZEF_Eleve.h"

#include <utility>

namespace {

std::int32_t NumEleveGEP(std::uint32_t n) {
    return static_cast<std::int32_t>(n);
}

// The reference checks of a model, in their order, each with its own code.
void VerifierModele(INetBaseTables& base, const TArticleEleveGEP& m) {
    const auto verifier = [&](const char* table, std::uint32_t valeur, std::int32_t code, bool obligatoire) {
        VerifierReferenceChamp(base, QString::fromLatin1(table), valeur, obligatoire, code);
    };
    verifier("RESPONSABLESELEVEGEP", m.ResponsablesEleveGEP, CodeResponsablesInexistantsEleveGEP, false);
    verifier("DIVISIONGEP", m.DivisionGEP, CodeDivisionGEPInexistanteEleveGEP, false);
    verifier("VILLE", m.Ville, CodeVilleInexistanteEleveGEP, false);
    verifier("PROVENANCE", m.Provenance, CodeProvenanceInexistanteEleveGEP, false);
    verifier("MOTIFSORTIE", m.MotifSortie, CodeMotifSortieInexistantEleveGEP, false);
    verifier("PAYS", m.Pays, CodePaysInexistantEleveGEP, false);
    verifier("PAYS", m.PaysNat, CodePaysInexistantEleveGEP, false);
    verifier("PAYS", m.PaysNaissance, CodePaysInexistantEleveGEP, false);
    verifier("VILLE", m.VilleNaissance, CodeVilleInexistanteEleveGEP, false);
    for (const TAnneeEleveGEP& y : m.Annees) {
        verifier("MEFGEP", y.MEFGEP, CodeMEFGEPInexistanteEleveGEP, false);
        verifier("REGIME", y.Regime, CodeRegimeInexistantEleveGEP, true);
        verifier("REGIMESORTIE", y.RegimeSortie, CodeRegimeSortieInexistantEleveGEP, true);
        verifier("STATUTELEVE", y.StatutEleve, CodeStatutEleveInexistantEleveGEP, false);
    }
}

// The student of the model's names and birth date (names compared as index 2 compares them); 0.
std::uint32_t Homonyme(TNetEleveGEP& table, const TArticleEleveGEP& m) {
    return table.Handle()->XiNumeroCle(2, &m);
}

bool Conclure(const IResultat& r, IResultat* Resultat) {
    IResultatParCode erreur;
    const bool ok = ResultatOK(r, erreur);
    if (!ok && Resultat != nullptr) *Resultat = erreur;
    return ok;
}

IResultat SansTableEleveGEP() {
    return std::make_shared<TResultatParCode>(ModuleEleveGEP, CodeElementInexistant, -1);
}

TNetEleveGEP* TableCouranteEleveGEP() {
    TNetEleveGEP* t = ElevesGEPBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

} // namespace

// ---- Model orders ----

TOrdreCreerEleveGEPSurModele::TOrdreCreerEleveGEPSurModele(TNetEleveGEP& table,
                                                           const TArticleEleveGEP& modele, std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreCreerEleveGEPSurModele::Traiter() {
    return TraiterEntite(CodeCreationImpossible, -1, [this]() -> IResultat {
        if (table_.Handle() == nullptr) DeclencherErreurParCode(CodeCreationImpossible, -1);
        VerifierModele(table_.Base(), modele_);
        if (Echec) DeclencherErreurParCode(CodeEntiteReferenceeInexistante, -1);
        if (const std::uint32_t autre = Homonyme(table_, modele_))
            DeclencherErreurParCode(CodeArticleExistant, NumEleveGEP(autre));
        if (GetMode() == ModeVerifier) return {};
        TArticleEleveGEP a = modele_;
        std::uint32_t n = 0;
        if (EstEchec(table_.CreerArticle(a, n)) || n == 0)
            DeclencherErreurParCode(CodeCreationImpossible, -1);
        SetArticleCree(n);
        return {};
    });
}

TOrdreModifierEleveGEPSurModele::TOrdreModifierEleveGEPSurModele(TNetEleveGEP& table,
                                                                 const TArticleEleveGEP& modele,
                                                                 std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), modele_(modele) {}

IResultat TOrdreModifierEleveGEPSurModele::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeModificationImpossible, NumEleveGEP(n), [this, n]() -> IResultat {
        VerifierModele(table_.Base(), modele_);
        if (Echec) DeclencherErreurParCode(CodeEntiteReferenceeInexistante, -1);
        LireArticleCible();
        const std::uint32_t ident = table_.Courant().Ident;
        if (const std::uint32_t autre = Homonyme(table_, modele_); autre != 0 && autre != n)
            DeclencherErreurParCode(CodeArticleExistant, NumEleveGEP(autre));
        if (GetMode() == ModeVerifier) return {};
        TArticleEleveGEP a = modele_;
        a.Ident = ident;
        if (EstEchec(table_.ModifierArticle(n, a))) DeclencherErreurParCode(CodeModificationImpossible, -1);
        return {};
    });
}

// ---- Deletion ----

TOrdreSupprimerEleveGEP::TOrdreSupprimerEleveGEP(TNetEleveGEP& table, bool forcer, std::uint8_t mode)
    : TOrdreDBReseauUnitaire(&table, mode), table_(table), forcer_(forcer) {}

IResultat TOrdreSupprimerEleveGEP::Traiter() {
    const std::uint32_t n = GetArticle();
    return TraiterEntite(CodeSuppressionImpossible, NumEleveGEP(n), [this, n]() -> IResultat {
        LireArticleCible();
        if (!forcer_ && TNetEleveGEP::EleveGEPProtege())
            DeclencherErreurParCode(CodeSuppressionInterdite, NumEleveGEP(n));
        TraiterDependants({table_.Base(), table_.Nom(), n, 0, GetMode()});
        if (GetMode() == ModeVerifier) return {};
        if (EstEchec(table_.SupprimerArticle(n)))
            DeclencherErreurParCode(CodeSuppressionImpossible, NumEleveGEP(n));
        return {};
    });
}

TOrdreSupprimerTableauDElevesGEP::TOrdreSupprimerTableauDElevesGEP(TArrayOfNumero* numeros,
                                                                   TNetEleveGEP& table, std::uint8_t mode)
    : TOrdreTableauUnitaire(
          numeros, table, ModuleEleveGEP, CodeSuppressionImpossible,
          [&table](std::uint8_t m) -> std::unique_ptr<TOrdreDBReseauUnitaire> {
              return std::make_unique<TOrdreSupprimerEleveGEP>(table, false, m);
          },
          mode) {}

TOrdreSupprimerTousLesElevesGEP::TOrdreSupprimerTousLesElevesGEP(TNetEleveGEP& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode), table_(table) {}

IResultat TOrdreSupprimerTousLesElevesGEP::Traiter() {
    if (table_.Handle() == nullptr) return {};
    TArrayOfNumero numeros(false, false);
    for (std::uint32_t n : table_.Handle()->XiListerNumeros(0))
        numeros.Ajouter(n);
    TOrdreSupprimerTableauDElevesGEP ordre(&numeros, table_, GetMode());
    return ordre.Executer();
}

TOrdreCreerElevesGEPParDefaut::TOrdreCreerElevesGEPParDefaut(TNetEleveGEP& table, std::uint8_t mode)
    : TOrdreDBReseauModal(&table, mode) {}

// ---- Field changes ----

TModificationEleveGEP ModificationNomEleveGEP(const QString& v) {
    return ModificationSimple<TModificationEleveGEP>(
        [c = TypeChaineCourte25(v)](TArticleEleveGEP& a) { a.Nom = c; });
}
TModificationEleveGEP ModificationPrenomEleveGEP(const QString& v) {
    return ModificationSimple<TModificationEleveGEP>(
        [c = TypeChaineCourte25(v)](TArticleEleveGEP& a) { a.Prenom = c; });
}
TModificationEleveGEP ModificationPrenom2EleveGEP(const QString& v) {
    return ModificationSimple<TModificationEleveGEP>(
        [c = TypeChaineCourte25(v)](TArticleEleveGEP& a) { a.Prenom2 = c; });
}
TModificationEleveGEP ModificationPrenom3EleveGEP(const QString& v) {
    return ModificationSimple<TModificationEleveGEP>(
        [c = TypeChaineCourte25(v)](TArticleEleveGEP& a) { a.Prenom3 = c; });
}
TModificationEleveGEP ModificationNumeroDansEtablissementEleveGEP(const QString& v) {
    return ModificationSimple<TModificationEleveGEP>(
        [c = TypeChaineCourte11(v)](TArticleEleveGEP& a) { a.NumeroDansEtablissement = c; });
}
TModificationEleveGEP ModificationNumeroNationalEleveGEP(const QString& v) {
    return ModificationSimple<TModificationEleveGEP>(
        [c = TypeChaineCourte16(v)](TArticleEleveGEP& a) { a.NumeroNational = c; });
}
TModificationEleveGEP ModificationIdPrvEleveGEP(std::int32_t v) {
    return ModificationSimple<TModificationEleveGEP>([v](TArticleEleveGEP& a) { a.IdPrv = v; });
}
TModificationEleveGEP ModificationDateEleveGEP(double v) {
    return ModificationSimple<TModificationEleveGEP>([v](TArticleEleveGEP& a) { a.Date = v; });
}
TModificationEleveGEP ModificationResponsablesEleveGEPEleveGEP(std::uint32_t v) {
    return ModificationReference<TModificationEleveGEP>("RESPONSABLESELEVEGEP", v,
                                                        &TArticleEleveGEP::ResponsablesEleveGEP);
}
TModificationEleveGEP ModificationVilleNaissanceEleveGEP(std::uint32_t v) {
    return ModificationReference<TModificationEleveGEP>("VILLE", v, &TArticleEleveGEP::VilleNaissance);
}
TModificationEleveGEP ModificationPaysNatEleveGEP(std::uint32_t v) {
    return ModificationReference<TModificationEleveGEP>("PAYS", v, &TArticleEleveGEP::PaysNat);
}
TModificationEleveGEP ModificationPaysNaissanceEleveGEP(std::uint32_t v) {
    return ModificationReference<TModificationEleveGEP>("PAYS", v, &TArticleEleveGEP::PaysNaissance);
}
TModificationEleveGEP ModificationSexeEleveGEP(bool v) {
    return ModificationSimple<TModificationEleveGEP>([v](TArticleEleveGEP& a) { a.Sexe = v; });
}
TModificationEleveGEP ModificationMEFGEPEleveGEP(std::uint32_t v, int genre) {
    return ModificationReferenceAnnee<TModificationEleveGEP>("MEFGEP", v, genre, &TAnneeEleveGEP::MEFGEP,
                                                             false);
}
TModificationEleveGEP ModificationRedoublantEleveGEP(bool v, int genre) {
    return ModificationAnnee<TModificationEleveGEP>(v, genre, &TAnneeEleveGEP::Redoublant);
}
TModificationEleveGEP ModificationDivisionGEPEleveGEP(std::uint32_t v) {
    return ModificationReference<TModificationEleveGEP>("DIVISIONGEP", v, &TArticleEleveGEP::DivisionGEP);
}
TModificationEleveGEP ModificationTelephoneEleveGEP(const QString& v) {
    return ModificationSimple<TModificationEleveGEP>(
        [c = TypeChaineCourte20(v)](TArticleEleveGEP& a) { a.Telephone = c; });
}
TModificationEleveGEP ModificationRegimeEleveGEP(std::uint32_t v, int genre) {
    return ModificationReferenceAnnee<TModificationEleveGEP>("REGIME", v, genre, &TAnneeEleveGEP::Regime,
                                                             true);
}
TModificationEleveGEP ModificationRegimeSortieEleveGEP(std::uint32_t v, int genre) {
    return ModificationReferenceAnnee<TModificationEleveGEP>("REGIMESORTIE", v, genre,
                                                             &TAnneeEleveGEP::RegimeSortie, true);
}
TModificationEleveGEP ModificationStatutEleveEleveGEP(std::uint32_t v, int genre) {
    return ModificationReferenceAnnee<TModificationEleveGEP>("STATUTELEVE", v, genre,
                                                             &TAnneeEleveGEP::StatutEleve, false);
}
TModificationEleveGEP ModificationAvecSMSEleveGEP(bool v) {
    return ModificationSimple<TModificationEleveGEP>([v](TArticleEleveGEP& a) { a.AvecSMS = v; });
}
TModificationEleveGEP ModificationAdhesionTransportEleveGEP(bool v) {
    return ModificationSimple<TModificationEleveGEP>([v](TArticleEleveGEP& a) { a.AdhesionTransport = v; });
}
TModificationEleveGEP ModificationCodePostalEleveGEP(const QString& v) {
    return ModificationSimple<TModificationEleveGEP>(
        [c = TypeChaineCourte5(v)](TArticleEleveGEP& a) { a.CodePostal = c; });
}
TModificationEleveGEP ModificationEMailEleveGEP(const QString& v) {
    return ModificationSimple<TModificationEleveGEP>(
        [c = TypeChaineCourte60(v)](TArticleEleveGEP& a) { a.EMail = c; });
}
TModificationEleveGEP ModificationDateSortieEtablissementEleveGEP(double v) {
    return ModificationSimple<TModificationEleveGEP>(
        [v](TArticleEleveGEP& a) { a.DateSortieEtablissement = v; });
}
TModificationEleveGEP ModificationVilleEleveGEP(std::uint32_t v) {
    return ModificationReference<TModificationEleveGEP>("VILLE", v, &TArticleEleveGEP::Ville);
}
TModificationEleveGEP ModificationProvenanceEleveGEP(std::uint32_t v) {
    return ModificationReference<TModificationEleveGEP>("PROVENANCE", v, &TArticleEleveGEP::Provenance);
}
TModificationEleveGEP ModificationMotifSortieEleveGEP(std::uint32_t v) {
    return ModificationReference<TModificationEleveGEP>("MOTIFSORTIE", v, &TArticleEleveGEP::MotifSortie);
}
TModificationEleveGEP ModificationPaysEleveGEP(std::uint32_t v) {
    return ModificationReference<TModificationEleveGEP>("PAYS", v, &TArticleEleveGEP::Pays);
}
TModificationEleveGEP ModificationNomClasseEleveGEP(const QString& v, int genre) {
    return ModificationAnnee<TModificationEleveGEP>(TypeChaineCourte16(v), genre, &TAnneeEleveGEP::NomClasse);
}
TModificationEleveGEP ModificationAdresseEleveGEP(const QString& adresse, int ligne) {
    return ModificationSimple<TModificationEleveGEP>(
        [c = TypeChaineCourte32(adresse), ligne](TArticleEleveGEP& a) {
            switch (ligne) {
            case 1:
                a.Adresse1 = c;
                break;
            case 2:
                a.Adresse2 = c;
                break;
            case 3:
                a.Adresse3 = c;
                break;
            case 4:
                a.Adresse4 = c;
                break;
            default:
                break;
            }
        });
}

// ---- Entry points ----

bool ModifierEleveGEP(const TModificationEleveGEP& modification, IResultat* Resultat) {
    return Conclure(ExecuterModificationChamp(TableCouranteEleveGEP(), modification), Resultat);
}

bool ModifierEleveGEP(std::uint32_t EleveGEP, const TModificationEleveGEP& modification,
                      IResultat* Resultat) {
    return Conclure(ExecuterModificationChampSurArticle(TableCouranteEleveGEP(), EleveGEP, modification),
                    Resultat);
}

bool ModifierTableauElevesGEP(TArrayOfNumero& Numeros, const TModificationEleveGEP& modification,
                              IResultat* Resultat) {
    return Conclure(ExecuterModificationChampTableau(TableCouranteEleveGEP(), Numeros, modification),
                    Resultat);
}

bool CreerEleveGEPSurModele(const TArticleEleveGEP& Modele, IResultat* Resultat) {
    TNetEleveGEP* t = TableCouranteEleveGEP();
    if (t == nullptr) return Conclure(SansTableEleveGEP(), Resultat);
    TOrdreCreerEleveGEPSurModele ordre(*t, Modele, ModeFaire);
    const bool ok = Conclure(ordre.Executer(), Resultat);
    return ok && ordre.GetArticleCree() != 0 && t->Handle()->XiLire(ordre.GetArticleCree());
}

bool ModifierEleveGEPSurModele(const TArticleEleveGEP& Modele, IResultat* Resultat) {
    TNetEleveGEP* t = TableCouranteEleveGEP();
    if (t == nullptr) return Conclure(SansTableEleveGEP(), Resultat);
    TOrdreModifierEleveGEPSurModele ordre(*t, Modele, ModeFaire);
    return Conclure(ordre.Executer(), Resultat);
}

bool SupprimerEleveGEP(bool Forcer, IResultat* Resultat) {
    TNetEleveGEP* t = TableCouranteEleveGEP();
    if (t == nullptr) return Conclure(SansTableEleveGEP(), Resultat);
    TOrdreSupprimerEleveGEP ordre(*t, Forcer, ModeFaire);
    return Conclure(ordre.Executer(), Resultat);
}

bool SupprimerTousLesElevesGEP(IResultat* Resultat) {
    TNetEleveGEP* t = TableCouranteEleveGEP();
    if (t == nullptr) return Conclure(SansTableEleveGEP(), Resultat);
    TOrdreSupprimerTousLesElevesGEP ordre(*t, ModeFaire);
    return Conclure(ordre.Executer(), Resultat);
}

namespace {

template <class F> bool Courant(F&& modification, IResultat* Resultat) {
    return ModifierEleveGEP(modification, Resultat);
}

} // namespace

bool ModifierNomEleveGEP(const QString& v, IResultat* r) {
    return Courant(ModificationNomEleveGEP(v), r);
}
bool ModifierPrenomEleveGEP(const QString& v, IResultat* r) {
    return Courant(ModificationPrenomEleveGEP(v), r);
}
bool ModifierPrenom2EleveGEP(const QString& v, IResultat* r) {
    return Courant(ModificationPrenom2EleveGEP(v), r);
}
bool ModifierPrenom3EleveGEP(const QString& v, IResultat* r) {
    return Courant(ModificationPrenom3EleveGEP(v), r);
}
bool ModifierNumeroDansEtablissementEleveGEP(const QString& v, IResultat* r) {
    return Courant(ModificationNumeroDansEtablissementEleveGEP(v), r);
}
bool ModifierNumeroNationalEleveGEP(const QString& v, IResultat* r) {
    return Courant(ModificationNumeroNationalEleveGEP(v), r);
}
bool ModifierIdPrvEleveGEP(std::int32_t v, IResultat* r) {
    return Courant(ModificationIdPrvEleveGEP(v), r);
}
bool ModifierDateEleveGEP(double v, IResultat* r) {
    return Courant(ModificationDateEleveGEP(v), r);
}
bool ModifierResponsablesEleveGEPEleveGEP(std::uint32_t v, IResultat* r) {
    return Courant(ModificationResponsablesEleveGEPEleveGEP(v), r);
}
bool ModifierResponsablesEleveGEPEleveGEP(std::uint32_t e, std::uint32_t v, IResultat* r) {
    return ModifierEleveGEP(e, ModificationResponsablesEleveGEPEleveGEP(v), r);
}
bool ModifierVilleNaissanceEleveGEP(std::uint32_t v, IResultat* r) {
    return Courant(ModificationVilleNaissanceEleveGEP(v), r);
}
bool ModifierPaysNatEleveGEP(std::uint32_t v, IResultat* r) {
    return Courant(ModificationPaysNatEleveGEP(v), r);
}
bool ModifierPaysNaissanceEleveGEP(std::uint32_t v, IResultat* r) {
    return Courant(ModificationPaysNaissanceEleveGEP(v), r);
}
bool ModifierSexeEleveGEP(bool v, IResultat* r) {
    return Courant(ModificationSexeEleveGEP(v), r);
}
bool ModifierMEFGEPEleveGEP(std::uint32_t v, int g, IResultat* r) {
    return Courant(ModificationMEFGEPEleveGEP(v, g), r);
}
bool ModifierMEFGEPEleveGEP(std::uint32_t e, std::uint32_t v, int g, IResultat* r) {
    return ModifierEleveGEP(e, ModificationMEFGEPEleveGEP(v, g), r);
}
bool ModifierRedoublantEleveGEP(bool v, int g, IResultat* r) {
    return Courant(ModificationRedoublantEleveGEP(v, g), r);
}
bool ModifierStatutEleveEleveGEP(std::uint32_t v, int g, IResultat* r) {
    return Courant(ModificationStatutEleveEleveGEP(v, g), r);
}
bool ModifierDivisionGEPEleveGEP(std::uint32_t v, IResultat* r) {
    return Courant(ModificationDivisionGEPEleveGEP(v), r);
}
bool ModifierDivisionGEPEleveGEP(std::uint32_t e, std::uint32_t v, IResultat* r) {
    return ModifierEleveGEP(e, ModificationDivisionGEPEleveGEP(v), r);
}
bool ModifierTelephoneEleveGEP(const QString& v, IResultat* r) {
    return Courant(ModificationTelephoneEleveGEP(v), r);
}
bool ModifierAvecSMSEleveGEP(bool v, IResultat* r) {
    return Courant(ModificationAvecSMSEleveGEP(v), r);
}
bool ModifierAdhesionTransportEleveGEP(bool v, IResultat* r) {
    return Courant(ModificationAdhesionTransportEleveGEP(v), r);
}
bool ModifierCodePostalEleveGEP(const QString& v, IResultat* r) {
    return Courant(ModificationCodePostalEleveGEP(v), r);
}
bool ModifierEMailEleveGEP(const QString& v, IResultat* r) {
    return Courant(ModificationEMailEleveGEP(v), r);
}
bool ModifierDateSortieEtablissementEleveGEP(double v, IResultat* r) {
    return Courant(ModificationDateSortieEtablissementEleveGEP(v), r);
}
bool ModifierVilleEleveGEP(std::uint32_t v, IResultat* r) {
    return Courant(ModificationVilleEleveGEP(v), r);
}
bool ModifierProvenanceEleveGEP(std::uint32_t v, IResultat* r) {
    return Courant(ModificationProvenanceEleveGEP(v), r);
}
bool ModifierMotifSortieEleveGEP(std::uint32_t v, IResultat* r) {
    return Courant(ModificationMotifSortieEleveGEP(v), r);
}
bool ModifierPaysEleveGEP(std::uint32_t v, IResultat* r) {
    return Courant(ModificationPaysEleveGEP(v), r);
}
bool ModifierRegimeEleveGEP(std::uint32_t v, int g, IResultat* r) {
    return Courant(ModificationRegimeEleveGEP(v, g), r);
}
bool ModifierRegimeTableauElevesGEP(TArrayOfNumero& n, std::uint32_t v, int g, IResultat* r) {
    return ModifierTableauElevesGEP(n, ModificationRegimeEleveGEP(v, g), r);
}
bool ModifierRegimeSortieEleveGEP(std::uint32_t v, int g, IResultat* r) {
    return Courant(ModificationRegimeSortieEleveGEP(v, g), r);
}
bool ModifierRegimeSortieTableauElevesGEP(TArrayOfNumero& n, std::uint32_t v, int g, IResultat* r) {
    return ModifierTableauElevesGEP(n, ModificationRegimeSortieEleveGEP(v, g), r);
}
bool ModifierAdresseEleveGEP(const QString& adresse, int ligne, IResultat* r) {
    return Courant(ModificationAdresseEleveGEP(adresse, ligne), r);
}
bool ModifierNomClasseEleveGEP(const QString& v, int g, IResultat* r) {
    return Courant(ModificationNomClasseEleveGEP(v, g), r);
}
bool ModifierNomClasseEleveGEP(std::uint32_t e, const QString& v, int g, IResultat* r) {
    return ModifierEleveGEP(e, ModificationNomClasseEleveGEP(v, g), r);
}

// ---- Dependants ----

void EnregistrerReglesDependantsEleveGEP() {
    TDependantsChamps<TNetEleveGEP, TModificationEleveGEP> d(QStringLiteral("ELEVEGEP"));
    d.Reference("VILLE", "Ville", &TArticleEleveGEP::Ville, RangVilleEleves + 2, ModificationVilleEleveGEP)
        .Reference("VILLE", "VilleNaissance", &TArticleEleveGEP::VilleNaissance, RangVilleEleves + 3,
                   ModificationVilleNaissanceEleveGEP)
        .Reference("PAYS", "PaysNat", &TArticleEleveGEP::PaysNat, RangPaysEleves + 3,
                   ModificationPaysNatEleveGEP)
        .Reference("PAYS", "PaysNaissance", &TArticleEleveGEP::PaysNaissance, RangPaysEleves + 4,
                   ModificationPaysNaissanceEleveGEP)
        .Reference("PAYS", "Pays", &TArticleEleveGEP::Pays, RangPaysEleves + 5, ModificationPaysEleveGEP)
        .Reference("MOTIFSORTIE", "MotifSortie", &TArticleEleveGEP::MotifSortie, RangListeEleves + 1,
                   ModificationMotifSortieEleveGEP)
        .Reference("PROVENANCE", "Provenance", &TArticleEleveGEP::Provenance, RangListeEleves + 1,
                   ModificationProvenanceEleveGEP)
        .Reference("DIVISIONGEP", "DivisionGEP", &TArticleEleveGEP::DivisionGEP, RangDivisionGEPElevesGEP,
                   ModificationDivisionGEPEleveGEP)
        .Reference("RESPONSABLESELEVEGEP", "ResponsablesEleveGEP", &TArticleEleveGEP::ResponsablesEleveGEP, 0,
                   ModificationResponsablesEleveGEPEleveGEP);
    for (int g = 0; g < NombreGenresAnnee; ++g)
        // The national MEF: after the forecast MEF that name it (0).
        d.ReferenceAnnee("MEFGEP", "MEFGEP", &TArticleEleveGEP::Annees, g, &TAnneeEleveGEP::MEFGEP, 1 + g,
                         ModificationMEFGEPEleveGEP)
            .ReferenceAnnee("REGIME", "Regime", &TArticleEleveGEP::Annees, g, &TAnneeEleveGEP::Regime,
                            RangAnneeEleves(g) + 1, ModificationRegimeEleveGEP)
            .ReferenceAnnee("REGIMESORTIE", "RegimeSortie", &TArticleEleveGEP::Annees, g,
                            &TAnneeEleveGEP::RegimeSortie, RangAnneeEleves(g) + 1,
                            ModificationRegimeSortieEleveGEP)
            .ReferenceAnnee("STATUTELEVE", "StatutEleve", &TArticleEleveGEP::Annees, g,
                            &TAnneeEleveGEP::StatutEleve, RangAnneeEleves(g) + 1,
                            ModificationStatutEleveEleveGEP);
    d.Enregistrer();
}
