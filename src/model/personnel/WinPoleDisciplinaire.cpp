#include "model/personnel/WinPoleDisciplinaire.h"
#include "database/VerificateurReference.h"

#include "core/Comparaisons.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/NumerosDePlage.h"
#include "model/ecole/EnveloppesOrdres.h"
#include "model/ecole/WinProfesseur.h"

#include <cstring>

THandlesTable<TNetPoleDisciplinaire> HandlesPoleDisciplinaire{};
THandlesTable<TNetRelationProfPoleDisciplinaire> HandlesRelationProfPoleDisciplinaire{};

TNetPoleDisciplinaire* TablePoleDisciplinaire(INetBaseTables& base) {
    return dynamic_cast<TNetPoleDisciplinaire*>(base.TableXi(QStringLiteral("POLEDISCIPLINAIRE")));
}

TNetRelationProfPoleDisciplinaire* TableRelationProfPoleDisciplinaire(INetBaseTables& base) {
    return dynamic_cast<TNetRelationProfPoleDisciplinaire*>(base.TableXi(NomTableRelationProfPole));
}

namespace {

using RPole = TArticlePoleDisciplinaire;
using RRelationPole = TArticleRelationProfPoleDisciplinaire;

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionPoleDisciplinaire() {
    static const auto description = [] {
        TDeclarationTable<RPole> t(QStringLiteral("POLEDISCIPLINAIRE"),
                                   QStringLiteral("TNetPoleDisciplinaire"));
        t.Champ(QStringLiteral("Libelle"), &RPole::Libelle)
            .Reference(QStringLiteral("Coordinateur"), &RPole::Coordinateur, QStringLiteral("PROFESSEUR"));
        t.Index(true, {t.Cle(&RPole::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte30))});
        t.Index(false, {t.Cle(&RPole::Coordinateur)});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetPoleDisciplinaireAvant1500"), VersionInferieureA(14, 0, 99, 0, 4),
                       40)
            .Champ(&RPole::Ident, 0)
            .ChaineAnsi(&RPole::Libelle, 4, 30)
            .Champ(&RPole::Coordinateur, 36);
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TDescriptionTable> DescriptionRelationProfPoleDisciplinaire() {
    static const auto description = [] {
        TDeclarationTable<RRelationPole> t(NomTableRelationProfPole,
                                           QStringLiteral("TNetRelationProfPoleDisciplinaire"));
        TOptionsReference requise;
        requise.Obligatoire = true;
        t.Reference(QStringLiteral("Professeur"), &RRelationPole::Professeur, QStringLiteral("PROFESSEUR"),
                    requise)
            .Reference(QStringLiteral("Pole"), &RRelationPole::Pole, QStringLiteral("POLEDISCIPLINAIRE"),
                       requise);
        const auto prof = t.Cle(&RRelationPole::Professeur);
        const auto pole = t.Cle(&RRelationPole::Pole);
        t.Index(true, {pole, prof});
        t.Index(false, {prof, pole});
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetRelationProfPoleDisciplinaireAvant1500"),
                       VersionInferieureA(14, 0, 99, 0, 4), 12)
            .Champ(&RRelationPole::Ident, 0)
            .Champ(&RRelationPole::Professeur, 4)
            .Champ(&RRelationPole::Pole, 8);
        const auto entite = [](TNetXiZEF& table, std::uint32_t numero) {
            return static_cast<TNetRelationProfPoleDisciplinaire&>(table).DumpRelationProfPoleDisciplinaire(
                numero, 15, QString(), 0);
        };
        t.Verificateur<TVerificateurReferenceDeRelation>(
            QStringLiteral("Professeur"),
            QStringLiteral("Professeur incorrect pour la RelationProfPoleDisciplinaire "), entite,
            &ReglesOrdresRelationProfPoleDisciplinaire,
            TVerificateurReferenceDeRelation::TNumeroRefuse(&NumeroDeProfesseurParDefautDe));
        t.Verificateur<TVerificateurReferenceDeRelation>(
            QStringLiteral("Pole"),
            QStringLiteral("Pole disciplinaire incorrecte pour la RelationProfPoleDisciplinaire "), entite,
            &ReglesOrdresRelationProfPoleDisciplinaire, TVerificateurReferenceDeRelation::TNumeroRefuse());
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresPoleDisciplinaire() {
    static const auto regles =
        TDeclarationReglesOrdres<RPole>(ModulePoleDisciplinaire)
            .VerifierCreation([](TNetTableEntite<RPole>& t, const RPole& a) {
                VerifierReferenceChamp(t.Base(), QStringLiteral("PROFESSEUR"), a.Coordinateur, false,
                                       CodeProfesseurReferenceInexistant);
            })
            .VerifierModification(
                [](TNetTableEntite<RPole>& t, std::uint32_t, const RPole& avant, const RPole& apres, int) {
                    if (avant.Libelle == apres.Libelle) return;
                    if (const std::uint32_t titulaire = t.Handle()->XiNumeroCle(2, &apres); titulaire != 0)
                        DeclencherErreurParCode(39, std::int32_t(titulaire));
                })
            .Construire();
    return regles;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationProfPoleDisciplinaire() {
    static const auto regles =
        TDeclarationReglesOrdres<RRelationPole>(ModuleRelationProfPoleDisciplinaire)
            .VerifierCreation([](TNetTableEntite<RRelationPole>& t, const RRelationPole& a) {
                VerifierReferenceChamp(t.Base(), QStringLiteral("POLEDISCIPLINAIRE"), a.Pole, true,
                                       CodeEntiteReferenceeInexistante);
                VerifierReferenceChamp(t.Base(), QStringLiteral("PROFESSEUR"), a.Professeur, true,
                                       CodeProfesseurReferenceInexistant);
            })
            .Construire();
    return regles;
}

// ---- Poles ----

TNetPoleDisciplinaire::TNetPoleDisciplinaire(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionPoleDisciplinaire()),
      inscription_(HandlesPoleDisciplinaire, this, slot) {}

TNetPoleDisciplinaire::~TNetPoleDisciplinaire() = default;

std::unique_ptr<TNetPoleDisciplinaire>
TNetPoleDisciplinaire::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetPoleDisciplinaire>(base, slot), version);
}

void TNetPoleDisciplinaire::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    XiGardeCourant garde(*Handle());
    if (ChercherLibellePoleDisciplinaire(QString())) return;
    OrdreCreer(QString(), ModeFaire)->Executer();
    for (const char* cle : {"WinPoleDisciplinaireArtistique", "WinPoleDisciplinaireScientifique",
                            "WinPoleDisciplinaireLitteraire"}) {
        const QString libelle = Traduire(QString::fromLatin1(cle)).left(30);
        if (!ChercherLibellePoleDisciplinaire(libelle)) OrdreCreer(libelle, ModeFaire)->Executer();
    }
}

std::unique_ptr<TOrdreCreerArticleSurModele> TNetPoleDisciplinaire::OrdreCreer(const QString& libelle,
                                                                               std::uint8_t mode) {
    RPole a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.Libelle = TypeChaineCourte30(libelle.left(30));
    return Ordres().CreerSurModele(a, mode);
}

std::unique_ptr<TOrdreDBReseauUnitaire> TNetPoleDisciplinaire::OrdreModifierLibelle(const QString& libelle,
                                                                                    std::uint8_t mode) {
    return Ordres().Modifier(&RPole::Libelle, TypeChaineCourte30(libelle.left(30)), mode);
}

bool TNetPoleDisciplinaire::ChercherLibellePoleDisciplinaire(const QString& libelle) {
    if (Handle() == nullptr) return false;
    Courant().Libelle = TypeChaineCourte30(libelle.left(30));
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetPoleDisciplinaire::IdentDePoleDisciplinaire(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetPoleDisciplinaire::NumeroDePoleDisciplinaireParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetPoleDisciplinaire::PoleDisciplinaireExiste(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

QString TNetPoleDisciplinaire::LibelleDePoleDisciplinaire(std::uint32_t numero) const {
    RPole a;
    return Handle() != nullptr && numero != 0 && LireArticle(numero, a) ? a.Libelle.VersChaine() : QString();
}

std::uint32_t TNetPoleDisciplinaire::CoordinateurDePoleDisciplinaire(std::uint32_t numero) const {
    RPole a;
    return Handle() != nullptr && numero != 0 && LireArticle(numero, a) ? a.Coordinateur : 0;
}

bool TNetPoleDisciplinaire::ParcourirPolesCoordonnesParProfesseurCourant(const TAction& action) {
    std::vector<std::uint32_t> poles;
    ListerPolesCoordonnesParProfesseurCourant(poles);
    return Handle() != nullptr && ParcourirNumeros(*Handle(), poles, action);
}

int TNetPoleDisciplinaire::ListerPolesCoordonnesParProfesseurCourant(std::vector<std::uint32_t>& liste) {
    liste.clear();
    const std::uint32_t professeur = NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR"));
    if (Handle() == nullptr || professeur == 0) return 0;
    RPole cle{};
    cle.Coordinateur = professeur;
    liste = Handle()->XiListerNumerosCle(3, &cle);
    return int(liste.size());
}

QString TNetPoleDisciplinaire::DumpPoleDisciplinaireCourant(std::uint32_t champs, const QString& suffixe,
                                                            int indentation) {
    const RPole a = Courant();
    QString s = QStringLiteral("%1").arg(QStringLiteral("PoleDisciplinaire"), indentation);
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
        if (champs & 8u) s += QStringLiteral(" Coordinateur = %1;").arg(a.Coordinateur);
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetPoleDisciplinaire::DumpPoleDisciplinaire(std::uint32_t numero, std::uint32_t champs,
                                                     const QString& suffixe, int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("PoleDisciplinaire"), suffixe, indentation,
                               [&] { return DumpPoleDisciplinaireCourant(champs, suffixe, indentation); });
}

// ---- Memberships ----

TNetRelationProfPoleDisciplinaire::TNetRelationProfPoleDisciplinaire(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationProfPoleDisciplinaire()),
      inscription_(HandlesRelationProfPoleDisciplinaire, this, slot) {}

TNetRelationProfPoleDisciplinaire::~TNetRelationProfPoleDisciplinaire() = default;

QString TNetRelationProfPoleDisciplinaire::DumpRelationProfPoleDisciplinaire(std::uint32_t numero,
                                                                             std::uint32_t champs,
                                                                             const QString& suffixe,
                                                                             int indentation) {
    return DumpRelationDeuxReferences(*Handle(), QStringLiteral("RelationProfPoleDisciplinaire"), numero,
                                      "Professeur", "Pole", champs, suffixe, indentation);
}

std::unique_ptr<TNetRelationProfPoleDisciplinaire>
TNetRelationProfPoleDisciplinaire::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationProfPoleDisciplinaire>(base, slot), version);
}

bool TNetRelationProfPoleDisciplinaire::ChercherRelationProfPoleDisciplinaire(std::uint32_t pole,
                                                                              std::uint32_t professeur) {
    if (Handle() == nullptr) return false;
    Courant().Pole = pole;
    Courant().Professeur = professeur;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationProfPoleDisciplinaire::ExisteRelationProfPoleDisciplinaire(std::uint32_t pole,
                                                                            std::uint32_t professeur) const {
    if (Handle() == nullptr) return false;
    const RRelationPole cle{0, professeur, pole};
    return Handle()->XiNumeroCle(2, &cle) != 0;
}

bool TNetRelationProfPoleDisciplinaire::RelationEstDuProfesseur(std::uint32_t professeur) {
    return Handle() != nullptr && Courant().Professeur == professeur;
}

int TNetRelationProfPoleDisciplinaire::ListerRelationsDePoleDisciplinaire(std::vector<std::uint32_t>& liste,
                                                                          std::uint32_t pole) const {
    liste = NumerosDePlage(*this, 2, RRelationPole{0, 0, pole},
                           [pole](const RRelationPole& r) { return r.Pole == pole; });
    return int(liste.size());
}

int TNetRelationProfPoleDisciplinaire::ListerRelationsProfPoleDisciplinaireDeProfesseur(
    std::vector<std::uint32_t>& liste, std::uint32_t professeur) const {
    liste = NumerosDePlage(*this, 3, RRelationPole{0, professeur, 0},
                           [professeur](const RRelationPole& r) { return r.Professeur == professeur; });
    return int(liste.size());
}

std::uint32_t
TNetRelationProfPoleDisciplinaire::NombreProfesseursDePoleDisciplinaire(std::uint32_t pole) const {
    std::vector<std::uint32_t> liste;
    return std::uint32_t(ListerRelationsDePoleDisciplinaire(liste, pole));
}

bool TNetRelationProfPoleDisciplinaire::ParcourirProfesseursDePoleDisciplinaire(std::uint32_t pole,
                                                                                const TAction& action) {
    std::vector<std::uint32_t> liste;
    ListerRelationsDePoleDisciplinaire(liste, pole);
    return Handle() != nullptr &&
           ParcourirNumerosAvecReference(*this, Base().TableXi(QStringLiteral("PROFESSEUR")),
                                         &RRelationPole::Professeur, liste, action);
}

bool TNetRelationProfPoleDisciplinaire::ParcourirPolesDisciplinairesDeProfesseur(std::uint32_t professeur,
                                                                                 const TAction& action) {
    std::vector<std::uint32_t> liste;
    ListerRelationsProfPoleDisciplinaireDeProfesseur(liste, professeur);
    return Handle() != nullptr &&
           ParcourirNumerosAvecReference<RRelationPole>(*this, TablePoleDisciplinaire(Base()),
                                                        &RRelationPole::Pole, liste, action);
}

bool TNetRelationProfPoleDisciplinaire::ParcourirPolesDisciplinairesDuProfesseurCourant(
    const TAction& action) {
    const std::uint32_t professeur = NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR"));
    return professeur != 0 && ParcourirPolesDisciplinairesDeProfesseur(professeur, action);
}

std::vector<std::uint32_t> TNetRelationProfPoleDisciplinaire::ProfesseursDePole(std::uint32_t pole) const {
    std::vector<std::uint32_t> liste;
    ListerRelationsDePoleDisciplinaire(liste, pole);
    for (std::uint32_t& n : liste)
        n = Article(n).Professeur;
    return liste;
}

// ---- Wrappers ----

bool TNetPoleDisciplinaire::CreerPoleDisciplinaireSurModele(const TArticlePoleDisciplinaire& modele,
                                                            IResultatParCode& Erreur) {
    return CreerSurModeleEnveloppe(*this, Ordres(), modele, Erreur);
}

bool TNetPoleDisciplinaire::CreerPoleDisciplinaire(const QString& libelle, IResultatParCode& Erreur) {
    auto ordre = OrdreCreer(libelle, ModeFaire);
    return ExecuterCreationEnveloppe(*this, *ordre, Erreur);
}

bool TNetPoleDisciplinaire::SupprimerPoleDisciplinaireCourant(IResultatParCode& Erreur) {
    return SupprimerCourantEnveloppe(Ordres(), Erreur);
}

bool TNetPoleDisciplinaire::ModifierLibellePoleDisciplinaireCourant(const QString& libelle,
                                                                    IResultatParCode& Erreur) {
    auto ordre = OrdreModifierLibelle(libelle, ModeFaire);
    return ExecuterEnveloppe(*ordre, Erreur);
}

bool TNetPoleDisciplinaire::ModifierCoordinateurPoleDisciplinaireCourant(std::uint32_t professeur,
                                                                         IResultatParCode& Erreur) {
    return ModifierCourantEnveloppe(Ordres(), &TArticlePoleDisciplinaire::Coordinateur, professeur, Erreur);
}

bool TNetPoleDisciplinaire::SupprimerPoleDisciplinaire(std::uint32_t numero, IResultatParCode& Erreur) {
    return SurArticleEnveloppe(*this, ModulePoleDisciplinaire, numero, Erreur,
                               [&] { return SupprimerPoleDisciplinaireCourant(Erreur); });
}

bool TNetPoleDisciplinaire::ModifierLibellePoleDisciplinaire(std::uint32_t numero, const QString& libelle,
                                                             IResultatParCode& Erreur) {
    return SurArticleEnveloppe(*this, ModulePoleDisciplinaire, numero, Erreur,
                               [&] { return ModifierLibellePoleDisciplinaireCourant(libelle, Erreur); });
}

bool TNetPoleDisciplinaire::ModifierCoordinateurPoleDisciplinaire(std::uint32_t numero,
                                                                  std::uint32_t professeur,
                                                                  IResultatParCode& Erreur) {
    return SurArticleEnveloppe(*this, ModulePoleDisciplinaire, numero, Erreur, [&] {
        return ModifierCoordinateurPoleDisciplinaireCourant(professeur, Erreur);
    });
}

bool TNetRelationProfPoleDisciplinaire::CreerRelationProfPoleDisciplinaireSurModele(
    const TArticleRelationProfPoleDisciplinaire& modele, IResultatParCode& Erreur) {
    return CreerSurModeleEnveloppe(*this, Ordres(), modele, Erreur);
}

bool TNetRelationProfPoleDisciplinaire::CreerRelationProfPoleDisciplinaire(std::uint32_t professeur,
                                                                           std::uint32_t pole,
                                                                           IResultatParCode& Erreur) {
    return CreerRelationProfPoleDisciplinaireSurModele(
        TArticleRelationProfPoleDisciplinaire{0, professeur, pole}, Erreur);
}

bool TNetRelationProfPoleDisciplinaire::SupprimerRelationProfPoleDisciplinaireCourante(
    bool, IResultatParCode& Erreur) {
    return SupprimerCourantEnveloppe(Ordres(), Erreur);
}

bool TNetRelationProfPoleDisciplinaire::SupprimerRelationsDePoleDisciplinaire(std::uint32_t pole,
                                                                              IResultatParCode& Erreur) {
    std::vector<std::uint32_t> liste;
    if (ListerRelationsDePoleDisciplinaire(liste, pole) == 0) return true;
    TArrayOfNumero relations(false, false);
    for (const std::uint32_t n : liste)
        relations.Ajouter(n);
    return SupprimerTableauEnveloppe(Ordres(), relations, Erreur);
}
