#include "model/personnel/OrdresZEF_InfosProfesseur.h"

#include "model/ecole/EnveloppesOrdres.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/ListeCodee.h"

namespace {

using RInfosOrdres = TArticleInfosProfesseur;
using TOrdreChampInfosProf =
    TOrdreModificationChamp<TNetTableEntite<RInfosOrdres>, TModificationChamp<RInfosOrdres>>;
using TOrdreTableauChampInfosProf =
    TOrdreTableauModificationChamp<TNetTableEntite<RInfosOrdres>, TModificationChamp<RInfosOrdres>>;

TModificationChamp<RInfosOrdres> ModificationInfosProf() {
    TModificationChamp<RInfosOrdres> m;
    m.ModuleTable = ModuleInfosProfesseur;
    return m;
}

// Refuses (4, the target) an argument the field cannot hold whole.
void RefuserSiTropLongInfosProf(TModificationChamp<RInfosOrdres>& m, bool tropLong) {
    if (!tropLong) return;
    m.VerifierArgument = [](TNetTableEntite<RInfosOrdres>&, std::uint32_t n, bool) {
        DeclencherErreurParCode(CodeModificationImpossible, std::int32_t(n));
    };
}

TModificationChamp<RInfosOrdres> ModificationLoginSelonMode(std::uint32_t modeLogin) {
    TModificationChamp<RInfosOrdres> m = ModificationInfosProf();
    m.Deriver = [modeLogin](TNetTableEntite<RInfosOrdres>& t, RInfosOrdres& a) {
        a.Login = static_cast<TNetInfosProfesseur&>(t).GenererLogin(a.Professeur, modeLogin);
    };
    return m;
}

bool MotDePasseTropLong(const QString& motDePasse, bool masquer) {
    return motDePasse.size() > (masquer ? LongueurMaxMotDePasseChoisi : LongueurMaxMotDePasse);
}

// The stored form of a password: a hash when the teacher chose it, the printable form otherwise.
void ProtegerMotDePasseInfosProf(RInfosOrdres& a, const QString& motDePasse, bool masquer) {
    if (masquer)
        TexteVersMotDePasse(a.MotDePasseInternet, motDePasse);
    else
        TexteVersMotDePasseBrouille(a.MotDePasseInternet, motDePasse);
    a.MasquerMDPInternet = masquer ? 1 : 0;
}

TModificationChamp<RInfosOrdres> ModificationMotDePasse(const QString& motDePasse, bool masquer) {
    TModificationChamp<RInfosOrdres> m = ModificationInfosProf();
    const bool tropLong = MotDePasseTropLong(motDePasse, masquer);
    RefuserSiTropLongInfosProf(m, tropLong);
    if (!tropLong)
        m.Deriver = [motDePasse, masquer](TNetTableEntite<RInfosOrdres>&, RInfosOrdres& a) {
            ProtegerMotDePasseInfosProf(a, motDePasse, masquer);
        };
    return m;
}

TModificationChamp<RInfosOrdres> ModificationMotDePasseAleatoire(bool masquer) {
    TModificationChamp<RInfosOrdres> m = ModificationInfosProf();
    m.Deriver = [masquer](TNetTableEntite<RInfosOrdres>&, RInfosOrdres& a) {
        ProtegerMotDePasseInfosProf(a, TNetInfosProfesseur::GenererMotDePasseInternet(), masquer);
    };
    return m;
}

} // namespace

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresInfosProfesseur() {
    static const auto regles =
        TDeclarationReglesOrdres<RInfosOrdres>(ModuleInfosProfesseur)
            .VerifierCreation([](TNetTableEntite<RInfosOrdres>& t, const RInfosOrdres& a) {
                INetBaseTables& b = t.Base();
                VerifierReferenceChamp(b, QStringLiteral("PROFESSEUR"), a.Professeur, true,
                                       CodeInfosProfProfesseurInexistant);
                // The default teacher stands for "no teacher": he has no personal data.
                if (auto* profs = dynamic_cast<TNetProfesseur*>(b.TableXi(QStringLiteral("PROFESSEUR")));
                    profs != nullptr && a.Professeur == profs->NumeroDeProfesseurParDefaut())
                    DeclencherErreurParCode(CodeInfosProfProfesseurInexistant, std::int32_t(a.Professeur));
                VerifierReferenceChamp(b, QStringLiteral("VILLE"), a.Ville, false,
                                       CodeInfosProfVilleInexistante);
                VerifierReferenceChamp(b, QStringLiteral("PAYS"), a.Pays, false, CodeInfosProfPaysInexistant);
                VerifierReferenceChamp(b, QStringLiteral("GRADE"), a.Grade, false,
                                       CodeInfosProfGradeInexistant);
                VerifierReferenceChamp(b, QStringLiteral("MODALITEAFFECTATION"), a.ModaliteAffectation, false,
                                       CodeInfosProfModaliteAffectationInexistante);
                VerifierReferenceChamp(b, QStringLiteral("MODALITESERVICE"), a.ModaliteService, false,
                                       CodeInfosProfModaliteServiceInexistante);
                VerifierReferenceChamp(b, QStringLiteral("FONCTIONPROF"), a.FonctionProf, false,
                                       CodeInfosProfFonctionProfInexistante);
                VerifierReferenceChamp(b, QStringLiteral("NATURESUPPORT"), a.NatureSupport, false,
                                       CodeInfosProfNatureSupportInexistante);
                VerifierReferenceChamp(b, QStringLiteral("DISCIPLINE"), a.Discipline, true,
                                       CodeInfosProfDisciplineInexistante);
            })
            .Construire();
    return regles;
}

TOrdresTable<TArticleInfosProfesseur> OrdresInfosProfesseur(TNetInfosProfesseur& table) {
    return TOrdresTable<TArticleInfosProfesseur>(table, ReglesOrdresInfosProfesseur());
}

// ---- Creation for a teacher ----

TOrdreCreerInfosProfesseur::TOrdreCreerInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t professeur,
                                                       std::uint8_t mode)
    : TOrdreDBReseauCreation(&table, mode), table_(table), professeur_(professeur) {}

void TOrdreCreerInfosProfesseur::RendreArticleCreeCourant() {
    if (GetArticleCree() != 0) table_.Handle()->XiLire(GetArticleCree());
}

IResultat TOrdreCreerInfosProfesseur::Traiter() {
    RInfosOrdres article;
    table_.InitialiserInfosProfesseur(article, professeur_);
    auto modele = OrdresInfosProfesseur(table_).CreerSurModele(article, GetMode());
    const IResultat r = modele->Executer();
    SetArticleCree(modele->GetArticleCree());
    return r;
}

// ---- Login and password ----

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierLoginInfosProfesseur(TNetInfosProfesseur& table, const QString& login, std::uint8_t mode) {
    TModificationChamp<RInfosOrdres> m = ModificationInfosProf();
    const QString texte = login.trimmed();
    RefuserSiTropLongInfosProf(m, texte.isEmpty() || texte.size() > LongueurMaxCode);
    const TypeIdentifiantCrypte code = CodeDepuisTexte(texte.left(LongueurMaxCode));
    m.Appliquer = [code](RInfosOrdres& a) { a.Login = code; };
    return std::make_unique<TOrdreChampInfosProf>(table, std::move(m), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> OrdreModifierLoginSelonModeInfosProfesseur(TNetInfosProfesseur& table,
                                                                                   std::uint32_t modeLogin,
                                                                                   std::uint8_t mode) {
    return std::make_unique<TOrdreChampInfosProf>(table, ModificationLoginSelonMode(modeLogin), mode);
}

std::unique_ptr<TOrdreTableauUnitaire>
OrdreModifierLoginSelonModeTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero* numeros,
                                                  std::uint32_t modeLogin, std::uint8_t mode) {
    return std::make_unique<TOrdreTableauChampInfosProf>(numeros, table,
                                                         ModificationLoginSelonMode(modeLogin), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierMotDePasseInternetInfosProfesseur(TNetInfosProfesseur& table, const QString& motDePasse,
                                               bool masquer, std::uint8_t mode) {
    return std::make_unique<TOrdreChampInfosProf>(table, ModificationMotDePasse(motDePasse, masquer), mode);
}

std::unique_ptr<TOrdreTableauUnitaire>
OrdreModifierMotDePasseInternetTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero* numeros,
                                                      const QString& motDePasse, bool masquer,
                                                      std::uint8_t mode) {
    return std::make_unique<TOrdreTableauChampInfosProf>(numeros, table,
                                                         ModificationMotDePasse(motDePasse, masquer), mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire>
OrdreModifierAleatoirementMotDePasseInternetInfosProfesseur(TNetInfosProfesseur& table, bool masquer,
                                                            std::uint8_t mode) {
    return std::make_unique<TOrdreChampInfosProf>(table, ModificationMotDePasseAleatoire(masquer), mode);
}

std::unique_ptr<TOrdreTableauUnitaire> OrdreModifierAleatoirementMotDePasseInternetTableauInfosProfesseur(
    TNetInfosProfesseur& table, TArrayOfNumero* numeros, bool masquer, std::uint8_t mode) {
    return std::make_unique<TOrdreTableauChampInfosProf>(numeros, table,
                                                         ModificationMotDePasseAleatoire(masquer), mode);
}

// ---- Wrappers ----

bool CreerInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t professeur, IResultatParCode& Resultat) {
    TOrdreCreerInfosProfesseur ordre(table, professeur, ModeFaire);
    if (!ExecuterOrdreReference(ordre, Resultat)) return false;
    return table.Handle()->XiLire(ordre.GetArticleCree());
}

bool CreerInfosProfesseurSurModele(TNetInfosProfesseur& table, const TArticleInfosProfesseur& modele,
                                   IResultatParCode& Resultat) {
    auto ordre = OrdresInfosProfesseur(table).CreerSurModele(modele, ModeFaire);
    if (!ExecuterOrdreReference(*ordre, Resultat)) return false;
    return table.Handle()->XiLire(ordre->GetArticleCree());
}

bool SupprimerInfosProfesseur(TNetInfosProfesseur& table, IResultatParCode& Resultat) {
    return ExecuterOrdreReference(*OrdresInfosProfesseur(table).Supprimer(ModeFaire), Resultat);
}

bool ModifierLoginDuProfesseur(TNetInfosProfesseur& table, std::uint32_t professeur, const QString& login,
                               IResultatParCode& Resultat) {
    if (table.Handle() == nullptr) return false;
    XiGardeCourant garde(*table.Handle());
    if (!table.LireInfosProfesseurDeProfesseur(professeur)) return false;
    return ExecuterOrdreReference(*OrdreModifierLoginInfosProfesseur(table, login, ModeFaire), Resultat);
}

bool ModifierMotDePasseInternetDuProfesseur(TNetInfosProfesseur& table, std::uint32_t professeur,
                                            const QString& motDePasse, bool masquer,
                                            IResultatParCode& Resultat) {
    if (table.Handle() == nullptr) return false;
    XiGardeCourant garde(*table.Handle());
    if (!table.LireInfosProfesseurDeProfesseur(professeur)) return false;
    return ExecuterOrdreReference(
        *OrdreModifierMotDePasseInternetInfosProfesseur(table, motDePasse, masquer, ModeFaire), Resultat);
}

// ---- Field wrappers ----

bool ModifierNomJeuneFilleInfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                          IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::NomJeuneFille,
                                    TypeChaineCourte30(valeur), Resultat);
}

bool ModifierAdresse1InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                     IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::Adresse1,
                                    TypeChaineCourte32(valeur), Resultat);
}

bool ModifierAdresse2InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                     IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::Adresse2,
                                    TypeChaineCourte32(valeur), Resultat);
}

bool ModifierAdresse3InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                     IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::Adresse3,
                                    TypeChaineCourte32(valeur), Resultat);
}

bool ModifierAdresse4InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                     IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::Adresse4,
                                    TypeChaineCourte32(valeur), Resultat);
}

bool ModifierCodePostalInfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                       IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::CodePostal,
                                    TypeChaineCourte5(valeur), Resultat);
}

bool ModifierNumeroTel1InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                       IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::NumeroTel1,
                                    TypeChaineCourte20(valeur), Resultat);
}

bool ModifierNumeroTel2InfosProfesseur(TNetInfosProfesseur& table, const QString& valeur,
                                       IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::NumeroTel2,
                                    TypeChaineCourte20(valeur), Resultat);
}

bool ModifierVilleInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                  IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::Ville, valeur,
                                    Resultat);
}

bool ModifierPaysInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                 IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::Pays, valeur,
                                    Resultat);
}

bool ModifierGradeInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                  IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::Grade, valeur,
                                    Resultat);
}

bool ModifierEchelonGradeInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                         IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::EchelonGrade,
                                    valeur, Resultat);
}

bool ModifierModaliteAffectationInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                                IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table),
                                    &TArticleInfosProfesseur::ModaliteAffectation, valeur, Resultat);
}

bool ModifierModaliteServiceInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                            IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::ModaliteService,
                                    valeur, Resultat);
}

bool ModifierFonctionProfInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                         IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::FonctionProf,
                                    valeur, Resultat);
}

bool ModifierNatureSupportInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                          IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::NatureSupport,
                                    valeur, Resultat);
}

bool ModifierDisciplineInfosProfesseur(TNetInfosProfesseur& table, std::uint32_t valeur,
                                       IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::Discipline,
                                    valeur, Resultat);
}

bool ModifierSupportInfosProfesseur(TNetInfosProfesseur& table, std::uint8_t valeur,
                                    IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::Support, valeur,
                                    Resultat);
}

bool ModifierDateGradeInfosProfesseur(TNetInfosProfesseur& table, double valeur, IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::DateGrade, valeur,
                                    Resultat);
}

bool ModifierDateAffectationInfosProfesseur(TNetInfosProfesseur& table, double valeur,
                                            IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::DateAffectation,
                                    valeur, Resultat);
}

bool ModifierDateInspectionInfosProfesseur(TNetInfosProfesseur& table, double valeur,
                                           IResultatParCode& Resultat) {
    return ModifierCourantEnveloppe(OrdresInfosProfesseur(table), &TArticleInfosProfesseur::DateInspection,
                                    valeur, Resultat);
}

bool ModifierPaysTableauInfosProfesseurs(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                         std::uint32_t valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros, &TArticleInfosProfesseur::Pays,
                                    valeur, Resultat);
}

bool ModifierGradeTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                         std::uint32_t valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros, &TArticleInfosProfesseur::Grade,
                                    valeur, Resultat);
}

bool ModifierEchelonGradeTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                std::uint32_t valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros,
                                    &TArticleInfosProfesseur::EchelonGrade, valeur, Resultat);
}

bool ModifierModaliteAffectationTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                       std::uint32_t valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros,
                                    &TArticleInfosProfesseur::ModaliteAffectation, valeur, Resultat);
}

bool ModifierModaliteServiceTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                   std::uint32_t valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros,
                                    &TArticleInfosProfesseur::ModaliteService, valeur, Resultat);
}

bool ModifierFonctionProfTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                std::uint32_t valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros,
                                    &TArticleInfosProfesseur::FonctionProf, valeur, Resultat);
}

bool ModifierNatureSupportTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                 std::uint32_t valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros,
                                    &TArticleInfosProfesseur::NatureSupport, valeur, Resultat);
}

bool ModifierDisciplineTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                              std::uint32_t valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros,
                                    &TArticleInfosProfesseur::Discipline, valeur, Resultat);
}

bool ModifierSupportTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                           std::uint8_t valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros, &TArticleInfosProfesseur::Support,
                                    valeur, Resultat);
}

bool ModifierDateGradeTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                             double valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros,
                                    &TArticleInfosProfesseur::DateGrade, valeur, Resultat);
}

bool ModifierDateAffectationTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                   double valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros,
                                    &TArticleInfosProfesseur::DateAffectation, valeur, Resultat);
}

bool ModifierDateInspectionTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                  double valeur, IResultatParCode& Resultat) {
    return ModifierTableauEnveloppe(OrdresInfosProfesseur(table), numeros,
                                    &TArticleInfosProfesseur::DateInspection, valeur, Resultat);
}

bool ModifierLoginInfosProfesseur(TNetInfosProfesseur& table, const QString& login,
                                  IResultatParCode& Resultat) {
    return ExecuterEnveloppe(*OrdreModifierLoginInfosProfesseur(table, login, ModeFaire), Resultat);
}

bool ModifierLoginSelonModeTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                  std::uint32_t modeLogin, IResultatParCode& Resultat) {
    return ExecuterEnveloppe(
        *OrdreModifierLoginSelonModeTableauInfosProfesseur(table, &numeros, modeLogin, ModeFaire), Resultat);
}

bool ModifierMotDePasseInternetInfosProfesseur(TNetInfosProfesseur& table, const QString& motDePasse,
                                               bool masquer, IResultatParCode& Resultat) {
    return ExecuterEnveloppe(
        *OrdreModifierMotDePasseInternetInfosProfesseur(table, motDePasse, masquer, ModeFaire), Resultat);
}

bool ModifierMotDePasseInternetTableauInfosProfesseur(TNetInfosProfesseur& table, TArrayOfNumero& numeros,
                                                      const QString& motDePasse, bool masquer,
                                                      IResultatParCode& Resultat) {
    return ExecuterEnveloppe(*OrdreModifierMotDePasseInternetTableauInfosProfesseur(
                                 table, &numeros, motDePasse, masquer, ModeFaire),
                             Resultat);
}

bool ModifierAleatoirementMotDePasseInternetTableauInfosProfesseur(TNetInfosProfesseur& table,
                                                                   TArrayOfNumero& numeros,
                                                                   IResultatParCode& Resultat) {
    return ExecuterEnveloppe(*OrdreModifierAleatoirementMotDePasseInternetTableauInfosProfesseur(
                                 table, &numeros, false, ModeFaire),
                             Resultat);
}

bool ModifierInfosProfesseurSurModele(TNetInfosProfesseur& table, const TArticleInfosProfesseur& modele,
                                      IResultatParCode& Resultat) {
    using R = TArticleInfosProfesseur;
    TModificationChamp<R> m;
    m.ModuleTable = ModuleInfosProfesseur;
    m.VerifierArgument = [modele](TNetTableEntite<R>& t, std::uint32_t, bool) {
        ReglesOrdresInfosProfesseur()->VerifierCreation(t, &modele);
    };
    m.Appliquer = [modele](R& a) {
        const std::uint32_t ident = a.Ident;
        a = modele;
        a.Ident = ident;
    };
    TOrdreModificationChamp<TNetTableEntite<R>, TModificationChamp<R>> ordre(table, m, ModeFaire);
    return ExecuterEnveloppe(ordre, Resultat);
}
