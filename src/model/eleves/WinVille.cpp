#include "model/eleves/WinVille.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/Type_CodeDepartement.h"

#include <cstring>

THandlesTable<TNetVille> HandlesVille{};

TNetVille* VillesBaseCourante() {
    return TableDeSlot(HandlesVille, NumeroBaseCourante());
}

TNetVille* TableVille(INetBaseTables& base) {
    return dynamic_cast<TNetVille*>(base.TableXi(QStringLiteral("VILLE")));
}

namespace {

QString LibelleComplet(const TArticleVille& a) {
    const QString nom = a.Libelle.VersChaine();
    const QString departement = a.CodeDepartement.VersChaine();
    return departement.isEmpty() ? nom
                                 : QStringLiteral("%1 (%2)").arg(nom, CodeDepartementCourt(departement));
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionVille() {
    static const auto description = [] {
        TDeclarationTable<TArticleVille> t(QStringLiteral("VILLE"), QStringLiteral("TNetVille"));
        t.Champ(QStringLiteral("Libelle"), &TArticleVille::Libelle)
            .Champ(QStringLiteral("CodeDepartement"), &TArticleVille::CodeDepartement)
            .Champ(QStringLiteral("CodeCommuneInsee"), &TArticleVille::CodeCommuneInsee);
        // Index 2: a town is unique by name and department, letter case ignored.
        t.Index(true,
                {t.Cle(&TArticleVille::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte30)),
                 t.Cle(&TArticleVille::CodeDepartement, ComparerChainesCourtes, sizeof(TypeChaineCourte3))});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetVilleAvant1400"), VersionInferieureA(14, 0, 0, 0, 1), 36)
            .Champ(&TArticleVille::Ident, 0)
            .ChaineAnsi(&TArticleVille::Libelle, 4, 30);
        t.FormatAncien(QStringLiteral("TNetVilleAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 48)
            .Champ(&TArticleVille::Ident, 0)
            .ChaineAnsi(&TArticleVille::Libelle, 4, 30)
            .ChaineAnsi(&TArticleVille::CodeDepartement, 35, 3)
            .ChaineAnsi(&TArticleVille::CodeCommuneInsee, 39, 5);
        return t.Construire();
    }();
    return description;
}

TNetVille::TNetVille(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionVille()), inscription_(HandlesVille, this, slot) {}

TNetVille::~TNetVille() = default;

std::unique_ptr<TNetVille> TNetVille::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetVille>(base, slot), version);
}

void TNetVille::InitialiserArticleVille(TArticleVille& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
}

bool TNetVille::VilleExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetVille::ChercherVilleParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetVille::ChercherVille(const QString& libelle, const QString& codeDepartement) {
    if (Handle() == nullptr) return false;
    Courant().Libelle = libelle;
    // Codes are stored in their normal form ("69" as "069"), the form users type is often the short one.
    Courant().CodeDepartement = NormaliserCodeDepartement(codeDepartement);
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetVille::NumeroUniqueParLibelle(const QString& libelle, bool sansDepartement) {
    if (Handle() == nullptr) return 0;
    TArticleVille cle;
    InitialiserArticleVille(cle);
    cle.Libelle = libelle;
    // The scan starts at (name, no department): the first record read must carry exactly this name;
    // the record after it must not.
    TParcoursXi parcours;
    Handle()->XiParcoursDebutCle(parcours, 2, &cle);
    TArticleVille premier;
    if (!Handle()->XiParcoursSuivant(parcours, &premier)) return 0;
    const std::uint32_t numero = parcours.Numero;
    if (std::memcmp(&premier.Libelle, &cle.Libelle, sizeof cle.Libelle) != 0) return 0;
    if (sansDepartement && premier.CodeDepartement.Longueur != 0) return 0;
    TArticleVille suivant;
    if (Handle()->XiParcoursSuivant(parcours, &suivant) &&
        std::memcmp(&suivant.Libelle, &cle.Libelle, sizeof cle.Libelle) == 0)
        return 0;
    return numero;
}

bool TNetVille::ChercherVilleUniqueParLibelle(const QString& libelle, bool sansDepartement) {
    const std::uint32_t numero = NumeroUniqueParLibelle(libelle, sansDepartement);
    return numero != 0 && Handle()->XiLire(numero);
}

std::uint32_t TNetVille::IdentDeVille(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return Handle() != nullptr && IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetVille::NumeroVilleDIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetVille::LibelleCompletVilleCourante() {
    return LibelleComplet(Courant());
}

QString TNetVille::LibelleDeVille(std::uint32_t numero) const {
    TArticleVille a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.Libelle.VersChaine() : QString();
}

QString TNetVille::CodeDepartementDeVille(std::uint32_t numero) const {
    TArticleVille a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.CodeDepartement.VersChaine() : QString();
}

QString TNetVille::CodeCommuneInseeDeVille(std::uint32_t numero) const {
    TArticleVille a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.CodeCommuneInsee.VersChaine() : QString();
}

QString TNetVille::LibelleCompletDeVille(std::uint32_t numero) const {
    TArticleVille a;
    return Handle() != nullptr && LireArticle(numero, a) ? LibelleComplet(a) : QString();
}

TElementsListe TNetVille::RemplirListe(bool avecDepartement, const QString& aucune) const {
    TElementsListe liste;
    if (!aucune.isEmpty()) liste.emplace_back(aucune, 0u);
    if (Handle() == nullptr) return liste;
    for (std::uint32_t n : Handle()->XiListerNumeros(2))
        liste.emplace_back(avecDepartement ? LibelleCompletDeVille(n) : LibelleDeVille(n), n);
    return liste;
}

std::uint32_t TNetVille::UtilisationsVille(std::uint32_t verifications) {
    derniereUtilisation_ = 0;
    if (Handle() != nullptr && Handle()->XiNumeroCourant() != 0)
        derniereUtilisation_ =
            UtilisationsReference(Nom(), Base(), Handle()->XiNumeroCourant(), verifications & 0x1Eu);
    return derniereUtilisation_;
}

// An empty name gives no town. Otherwise the town found by name and department, or else the one
// created; position preserved; failures are not reported.
std::uint32_t TNetVille::NumeroVilleObtenue(const QString& libelle, const QString& codeDepartement) {
    if (libelle.isEmpty() || Handle() == nullptr) return NumeroVilleVide();
    XiGardeCourant garde(*Handle());
    if (ChercherVille(libelle, codeDepartement)) return Handle()->XiNumeroCourant();
    IResultatParCode ignore;
    if (CreerVille(libelle, codeDepartement, ignore)) return Handle()->XiNumeroCourant();
    return NumeroVilleVide();
}

// The first step that succeeds leaves its town current: the town of that name and department; without
// a department, the only town of that name; the only town of that name without a department, which
// takes the department; a new town. The searches use the code as given, the orders store it normalised.
bool TNetVille::ObtenirVille(const QString& libelle, const QString& codeDepartement) {
    if (libelle.isEmpty() || Handle() == nullptr) return false;
    if (ChercherVille(libelle, codeDepartement)) return true;
    if (codeDepartement.isEmpty() && ChercherVilleUniqueParLibelle(libelle, false)) return true;
    IResultatParCode ignore;
    if (ChercherVilleUniqueParLibelle(libelle, true) &&
        ModifierCodeDepartementVilleCourante(codeDepartement, ignore))
        return true;
    return CreerVille(libelle, codeDepartement, ignore);
}

bool TNetVille::ObtenirVilleDepuisTexte(const QString& texte) {
    QString libelle;
    QString departement;
    return DecomposerLibelleVille(texte, libelle, departement) && ObtenirVille(libelle, departement);
}

bool DecomposerLibelleVille(const QString& Texte, QString& Libelle, QString& CodeDepartement) {
    Libelle.clear();
    CodeDepartement.clear();
    if (Texte.isEmpty()) return false;
    const qsizetype ouvrante = Texte.indexOf(QLatin1Char('('));
    if (ouvrante < 0) {
        Libelle = Texte;
    } else {
        Libelle = Texte.left(ouvrante);
        const qsizetype fermante = Texte.indexOf(QLatin1Char(')'), ouvrante + 1);
        if (fermante >= 0) CodeDepartement = Texte.mid(ouvrante + 1, fermante - ouvrante - 1);
    }
    Libelle = Libelle.trimmed().left(30);
    CodeDepartement = CodeDepartement.trimmed().left(3);
    return !Libelle.isEmpty();
}

QString TNetVille::DumpVilleCourante(std::uint32_t champs, const QString& suffixe, int indentation) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Ville"), indentation);
    const TArticleVille a = Courant();
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetVille::DumpDeVille(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                               int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Ville"), suffixe, indentation,
                               [&] { return DumpVilleCourante(champs, suffixe, indentation); });
}

std::shared_ptr<const TReglesOrdresTable> TNetVille::Regles() const {
    static const auto regles = [] {
        TDeclarationReglesOrdres<TArticleVille> d(ModuleVille);
        d.VerifierCreation([](TNetTableEntite<TArticleVille>&, const TArticleVille& a) {
            if (a.Libelle.Longueur == 0) DeclencherErreurParCode(CodeVilleSansNom, 5);
        });
        d.Remplacement([](TNetTableEntite<TArticleVille>&) { return NumeroVilleVide(); });
        return d.Construire();
    }();
    return regles;
}

bool TNetVille::CreerVilleSurModele(const TArticleVille& modele, IResultatParCode& Resultat) {
    auto ordre = Ordres().CreerSurModele(modele, ModeFaire);
    if (!ExecuterOrdreReference(*ordre, Resultat)) return false;
    return Handle()->XiLire(ordre->GetArticleCree());
}

bool TNetVille::CreerVille(const QString& libelle, const QString& codeDepartement,
                           IResultatParCode& Resultat) {
    TArticleVille article;
    InitialiserArticleVille(article);
    article.Libelle = libelle;
    article.CodeDepartement = NormaliserCodeDepartement(codeDepartement);
    return CreerVilleSurModele(article, Resultat);
}

bool TNetVille::SupprimerVille(bool, IResultatParCode& Resultat) {
    auto ordre = Ordres().Supprimer(ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

bool TNetVille::ModifierLibelleVilleCourante(const QString& libelle, IResultatParCode& Resultat) {
    auto ordre = Ordres().Modifier(&TArticleVille::Libelle, TypeChaineCourte30(libelle), ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

bool TNetVille::ModifierCodeDepartementVilleCourante(const QString& code, IResultatParCode& Resultat) {
    auto ordre = Ordres().Modifier(&TArticleVille::CodeDepartement,
                                   TypeChaineCourte3(NormaliserCodeDepartement(code)), ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

bool TNetVille::ModifierCodeCommuneInseeVilleCourante(const QString& code, IResultatParCode& Resultat) {
    auto ordre = Ordres().Modifier(&TArticleVille::CodeCommuneInsee, TypeChaineCourte5(code), ModeFaire);
    return ExecuterOrdreReference(*ordre, Resultat);
}

bool TNetVille::SurNumero(std::uint32_t numero, IResultatParCode& Resultat,
                          const std::function<bool()>& action) {
    if (!VilleExiste(numero)) {
        CumulerResultat(
            std::make_shared<TResultatParCode>(ModuleVille, CodeElementInexistant, std::int32_t(numero)),
            Resultat);
        return false;
    }
    XiGardeCourant garde(*Handle());
    Handle()->XiLire(numero);
    return action();
}

bool TNetVille::ModifierLibelleVille(std::uint32_t numero, const QString& libelle,
                                     IResultatParCode& Resultat) {
    return SurNumero(numero, Resultat, [&] { return ModifierLibelleVilleCourante(libelle, Resultat); });
}

bool TNetVille::ModifierCodeDepartementVille(std::uint32_t numero, const QString& code,
                                             IResultatParCode& Resultat) {
    return SurNumero(numero, Resultat, [&] { return ModifierCodeDepartementVilleCourante(code, Resultat); });
}

bool TNetVille::ModifierCodeCommuneInseeVille(std::uint32_t numero, const QString& code,
                                              IResultatParCode& Resultat) {
    return SurNumero(numero, Resultat, [&] { return ModifierCodeCommuneInseeVilleCourante(code, Resultat); });
}

bool VilleExiste(std::uint32_t Numero) {
    const TNetVille* t = VillesBaseCourante();
    return t != nullptr && Numero != 0 && t->VilleExiste(Numero);
}

std::uint32_t IdentDeVille(std::uint32_t Numero) {
    const TNetVille* t = VillesBaseCourante();
    return t != nullptr ? t->IdentDeVille(Numero) : 0;
}

std::uint32_t NumeroDeVilleParIdent(std::uint32_t Ident) {
    const TNetVille* t = VillesBaseCourante();
    return t != nullptr ? t->NumeroVilleDIdent(Ident) : 0;
}

std::uint32_t NumeroDeVilleParDefaut() {
    return TNetVille::NumeroVilleVide();
}

void LibelleDeVille(std::uint32_t Numero, QString& S) {
    const TNetVille* t = VillesBaseCourante();
    S = t != nullptr ? t->LibelleDeVille(Numero) : QString();
}

void TexteDeVille(std::uint32_t Numero, QString& S) {
    LibelleDeVille(Numero, S);
}

void CodeDepartementDeVille(std::uint32_t Numero, QString& S) {
    const TNetVille* t = VillesBaseCourante();
    S = t != nullptr ? t->CodeDepartementDeVille(Numero) : QString();
}

void CodeCommuneInseeDeVille(std::uint32_t Numero, QString& S) {
    const TNetVille* t = VillesBaseCourante();
    S = t != nullptr ? t->CodeCommuneInseeDeVille(Numero) : QString();
}

void LibelleCompletDeVille(std::uint32_t Numero, QString& S) {
    const TNetVille* t = VillesBaseCourante();
    S = t != nullptr ? t->LibelleCompletDeVille(Numero) : QString();
}

void DumpDeVille(std::uint32_t Numero, std::uint32_t Champs, const QString& Suffixe, QString& S,
                 int Indentation) {
    TNetVille* t = VillesBaseCourante();
    S = t != nullptr && t->Handle() != nullptr ? t->DumpDeVille(Numero, Champs, Suffixe, Indentation)
                                               : QString();
}

void EnregistrerServicesVille() {
    EnregistrerServicesTableReference(
        {QStringLiteral("VILLE"), [](INetBaseTables&) -> std::uint32_t { return 0; },
         [](INetBaseTables& b, std::uint32_t n) {
             TNetVille* t = TableVille(b);
             return t != nullptr ? t->LibelleDeVille(n) : QString();
         },
         [](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
             TNetVille* t = TableVille(b);
             return t != nullptr && t->Handle() != nullptr ? t->DumpDeVille(n, 4, {}, indentation)
                                                           : QString();
         }});
}
