#include "model/personnel/InstallationPersonnel.h"

#include "database/FusionBase.h"
#include "database/RegistreDependants.h"
#include "database/TablesBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/ListeCodee.h"
#include "model/personnel/OrdresZEF_InfosProfesseur.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinAHE.h"
#include "model/personnel/WinEtablissementVS.h"
#include "model/personnel/WinFonctionProf.h"
#include "model/personnel/WinGrade.h"
#include "model/personnel/WinInfosProfesseur.h"
#include "model/personnel/WinModaliteAffectation.h"
#include "model/personnel/WinModaliteService.h"
#include "model/personnel/WinNatureSupport.h"
#include "model/personnel/WinPoleDisciplinaire.h"
#include "model/personnel/WinRelationProfsIncompatibles.h"

#include <cstring>

namespace {

template <class T> void EnregistrerCreationPersonnel(const char* nom) {
    EnregistrerCreationTable(QString::fromLatin1(nom), [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(T::CreerTable(t, v, slot));
    });
}

// A list answers its label and dump by name; its rows are merged by label.
void EnregistrerServicesReferencePersonnel(const QString& nom) {
    EnregistrerServicesTableReference({nom, [](INetBaseTables&) -> std::uint32_t { return 0; },
                                       [nom](INetBaseTables& b, std::uint32_t n) {
                                           auto* t = dynamic_cast<TNetReferencePersonnel*>(b.TableXi(nom));
                                           return t != nullptr ? t->LibelleDe(n) : QString();
                                       },
                                       [nom](INetBaseTables& b, std::uint32_t n, int indentation, bool) {
                                           auto* t = dynamic_cast<TNetReferencePersonnel*>(b.TableXi(nom));
                                           return t != nullptr && t->Handle() != nullptr
                                                      ? t->DumpDe(n, 4, {}, indentation)
                                                      : QString();
                                       }});
    DefinirReglesFusion(nom, TDeclarationReglesFusion().IndexIdentite(2).Construire());
}

std::shared_ptr<const TReglesOrdresTable> ReglesInfosProfesseurDe(TNetTableEntite<TArticleInfosProfesseur>&) {
    return ReglesOrdresInfosProfesseur();
}

// The personal data naming a deleted record of `referencee` lose it (or, for the teacher, go with it),
// through the personal data's own array orders; a list's row is in use while some data names it.
void EnregistrerDependanceInfosProfesseur(const char* referencee,
                                          std::uint32_t TArticleInfosProfesseur::*champ,
                                          EActionDependants action) {
    const QString nom = QString::fromLatin1(referencee);
    EnregistrerRegleDependants(
        nom, RegleChampReference<TArticleInfosProfesseur>(QStringLiteral("INFOSPROFESSEUR"), champ,
                                                          ReglesInfosProfesseurDe, action));
    if (action != EActionDependants::Reinitialiser) return;
    const std::uint32_t decalage = DecalageMembre(champ);
    // The personal data are usage element 1 of the staff lists, 2 of a town and 5 of a country (the
    // families' elements come first there).
    const int element = nom == QStringLiteral("VILLE") ? 2 : nom == QStringLiteral("PAYS") ? 5 : 1;
    EnregistrerUtilisationReference(nom, element, [decalage](INetBaseTables& b, std::uint32_t numero) {
        TNetInfosProfesseur* t = TableInfosProfesseur(b);
        return t != nullptr && !t->ListerDe(decalage, numero).empty();
    });
}

// The number of the source record being merged (the source table's current record, checked by ident).
std::uint32_t NumeroSourceInfosProfesseur(TNetParametresFusion& p, std::uint32_t ident) {
    TNetXi* source = p.TableSource();
    if (source == nullptr || source->Handle() == nullptr) return 0;
    std::uint32_t numero = source->Handle()->XiNumeroCourant();
    if (std::uint32_t i = 0; numero == 0 || !source->IdentDeNumero(numero, i) || i != ident)
        source->NumeroDIdent(ident, numero);
    return numero;
}

// A teacher's data offered by another base: its references translated (any missing one skips it); the
// data the teacher already has here stays; otherwise it is created, with a new login when another
// teacher here holds the offered one.
IResultat FusionnerInfosProfesseur(TNetXi& destination, const void* article, TNetParametresFusion& p) {
    auto* table = dynamic_cast<TNetInfosProfesseur*>(&destination);
    if (table == nullptr) return {};
    TArticleInfosProfesseur a;
    std::memcpy(static_cast<void*>(&a), article, sizeof a);
    const std::uint32_t source = NumeroSourceInfosProfesseur(p, a.Ident);
    INetBaseTables& base = destination.Base();
    struct Reference {
        std::uint32_t* Champ;
        const char* Table;
        bool Toujours;
    };
    const Reference references[] = {
        {&a.Professeur, "PROFESSEUR", true},
        {&a.Pays, "PAYS", false},
        {&a.Grade, "GRADE", false},
        {&a.ModaliteAffectation, "MODALITEAFFECTATION", false},
        {&a.ModaliteService, "MODALITESERVICE", false},
        {&a.FonctionProf, "FONCTIONPROF", false},
        {&a.NatureSupport, "NATURESUPPORT", false},
        {&a.Ville, "VILLE", false},
        {&a.Discipline, "DISCIPLINE", true},
    };
    for (const Reference& r : references) {
        if (!r.Toujours && *r.Champ == 0) continue;
        TNetXi* cible = base.TableXi(QString::fromLatin1(r.Table));
        if (cible == nullptr || !TraduireNumero(*r.Champ, cible)) return {};
    }
    XiGardeCourant garde(*table->Handle());
    std::uint32_t numero = 0;
    if (table->ChercherInfosProfesseur(a.Professeur)) {
        numero = table->Handle()->XiNumeroCourant();
    } else {
        if (table->LoginUtiliseParAutreProfesseur(CodeVersTexte(a.Login), a.Professeur))
            a.Login = table->GenererLoginNomPrenom(a.Professeur);
        IResultatParCode refus;
        if (!CreerInfosProfesseurSurModele(*table, a, refus)) return {};
        numero = table->Handle()->XiNumeroCourant();
    }
    if (source != 0) AjouterTraduction(table, source, numero);
    return {};
}

} // namespace

void EnregistrerPersonnel() {
    EnregistrerCreationPersonnel<TNetFonctionProf>("FONCTIONPROF");
    EnregistrerCreationPersonnel<TNetGrade>("GRADE");
    EnregistrerCreationPersonnel<TNetModaliteAffectation>("MODALITEAFFECTATION");
    EnregistrerCreationPersonnel<TNetModaliteService>("MODALITESERVICE");
    EnregistrerCreationPersonnel<TNetNatureSupport>("NATURESUPPORT");
    EnregistrerCreationPersonnel<TNetInfosProfesseur>("INFOSPROFESSEUR");
    EnregistrerCreationPersonnel<TNetRelationProfsIncompatibles>("RELATIONPROFSINCOMPATIBLES");
    EnregistrerCreationPersonnel<TNetRelationRemplacantMatiere>("RELATIONREMPLACANTMATIERE");
    EnregistrerCreationPersonnel<TNetEtablissementVS>("ETABLISSEMENTVS");
    DefinirReglesFusion(QStringLiteral("ETABLISSEMENTVS"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    EnregistrerCreationPersonnel<TNetAHE>("AHE");
    EnregistrerCreationPersonnel<TNetRelationProfAHE>("RELATIONPROFAHE");
    DefinirReglesFusion(QStringLiteral("AHE"), TDeclarationReglesFusion().IndexIdentite(2).Construire());
    DefinirReglesFusion(QStringLiteral("RELATIONPROFAHE"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    EnregistrerCreationPersonnel<TNetPoleDisciplinaire>("POLEDISCIPLINAIRE");
    EnregistrerCreationTable(NomTableRelationProfPole, [](INetBaseTables& t, const TypeVersion& v, int slot) {
        return std::unique_ptr<TCustomNetDonnee>(TNetRelationProfPoleDisciplinaire::CreerTable(t, v, slot));
    });
    DefinirReglesFusion(QStringLiteral("INFOSPROFESSEUR"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerInfosProfesseur).Construire());
    DefinirReglesFusion(QStringLiteral("POLEDISCIPLINAIRE"),
                        TDeclarationReglesFusion()
                            .IndexIdentite(2)
                            .ReferenceFacultative(QStringLiteral("Coordinateur"))
                            .Construire());
    DefinirReglesFusion(NomTableRelationProfPole, TDeclarationReglesFusion().IndexIdentite(2).Construire());
    DefinirReglesFusion(QStringLiteral("RELATIONPROFSINCOMPATIBLES"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    DefinirReglesFusion(QStringLiteral("RELATIONREMPLACANTMATIERE"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    for (const char* nom :
         {"FONCTIONPROF", "GRADE", "MODALITEAFFECTATION", "MODALITESERVICE", "NATURESUPPORT"})
        EnregistrerServicesReferencePersonnel(QString::fromLatin1(nom));

    using R = TArticleInfosProfesseur;
    const auto reinitialiser = EActionDependants::Reinitialiser;
    EnregistrerDependanceInfosProfesseur("PROFESSEUR", &R::Professeur, EActionDependants::Supprimer);
    EnregistrerDependanceInfosProfesseur("VILLE", &R::Ville, reinitialiser);
    EnregistrerDependanceInfosProfesseur("PAYS", &R::Pays, reinitialiser);
    EnregistrerDependanceInfosProfesseur("GRADE", &R::Grade, reinitialiser);
    EnregistrerDependanceInfosProfesseur("MODALITEAFFECTATION", &R::ModaliteAffectation, reinitialiser);
    EnregistrerDependanceInfosProfesseur("MODALITESERVICE", &R::ModaliteService, reinitialiser);
    EnregistrerDependanceInfosProfesseur("FONCTIONPROF", &R::FonctionProf, reinitialiser);
    EnregistrerDependanceInfosProfesseur("NATURESUPPORT", &R::NatureSupport, reinitialiser);
    EnregistrerDependanceInfosProfesseur("DISCIPLINE", &R::Discipline, reinitialiser);
    // A deleted teacher's incompatible pairs (either role, his pair with himself once) and substitute
    // subjects; a deleted subject's substitute subjects.
    EnregistrerRegleDependants(
        QStringLiteral("PROFESSEUR"),
        RegleDependants(
            QStringLiteral("RELATIONPROFSINCOMPATIBLES"), EActionDependants::Supprimer, 0,
            [](const TSuppressionReferencee& s) {
                TNetRelationProfsIncompatibles* t = TableRelationProfsIncompatibles(s.Base);
                return t != nullptr ? t->ListerRelationsProfsIncompatiblesDeProfesseur(s.Numero)
                                    : std::vector<std::uint32_t>{};
            },
            [](const TSuppressionReferencee& s, TArrayOfNumero& numeros) -> IResultat {
                TNetRelationProfsIncompatibles* t = TableRelationProfsIncompatibles(s.Base);
                return t != nullptr ? t->Ordres().SupprimerTableau(&numeros, s.Mode)->Executer()
                                    : IResultat{};
            }));
    using RR = TArticleRelationRemplacantMatiere;
    const auto reglesRemplacant = [](TNetTableEntite<RR>&) {
        return ReglesOrdresRelationRemplacantMatiere();
    };
    EnregistrerRegleDependants(QStringLiteral("PROFESSEUR"),
                               RegleChampReference<RR>(QStringLiteral("RELATIONREMPLACANTMATIERE"),
                                                       &RR::Remplacant, reglesRemplacant,
                                                       EActionDependants::Supprimer));
    EnregistrerRegleDependants(QStringLiteral("MATIERE"),
                               RegleChampReference<RR>(QStringLiteral("RELATIONREMPLACANTMATIERE"),
                                                       &RR::Matiere, reglesRemplacant,
                                                       EActionDependants::Supprimer));
    // A deleted pole's memberships; a deleted teacher's memberships, and the poles he coordinated go to
    // the default teacher.
    using RP = TArticleRelationProfPoleDisciplinaire;
    const auto reglesMembres = [](TNetTableEntite<RP>&) {
        return ReglesOrdresRelationProfPoleDisciplinaire();
    };
    EnregistrerRegleDependants(QStringLiteral("POLEDISCIPLINAIRE"),
                               RegleChampReference<RP>(NomTableRelationProfPole, &RP::Pole, reglesMembres,
                                                       EActionDependants::Supprimer));
    EnregistrerRegleDependants(QStringLiteral("PROFESSEUR"),
                               RegleChampReference<RP>(NomTableRelationProfPole, &RP::Professeur,
                                                       reglesMembres, EActionDependants::Supprimer));
    EnregistrerRegleDependants(
        QStringLiteral("PROFESSEUR"),
        RegleChampReference<TArticlePoleDisciplinaire>(
            QStringLiteral("POLEDISCIPLINAIRE"), &TArticlePoleDisciplinaire::Coordinateur,
            [](TNetTableEntite<TArticlePoleDisciplinaire>&) { return ReglesOrdresPoleDisciplinaire(); }));
    // The hours held by a deleted teacher or of a deleted AHE.
    using RA = TArticleRelationProfAHE;
    const auto reglesAHE = [](TNetTableEntite<RA>&) { return ReglesOrdresRelationProfAHE(); };
    EnregistrerRegleDependants(QStringLiteral("PROFESSEUR"),
                               RegleChampReference<RA>(QStringLiteral("RELATIONPROFAHE"), &RA::Professeur,
                                                       reglesAHE, EActionDependants::Supprimer));
    EnregistrerRegleDependants(QStringLiteral("AHE"),
                               RegleChampReference<RA>(QStringLiteral("RELATIONPROFAHE"), &RA::AHE, reglesAHE,
                                                       EActionDependants::Supprimer));
    // The teachers of a deleted other establishment serve in none.
    EnregistrerRegleDependants(
        QStringLiteral("ETABLISSEMENTVS"),
        RegleChampReference<TArticleProfesseur>(
            QStringLiteral("PROFESSEUR"), &TArticleProfesseur::EtablissementVS,
            [](TNetTableEntite<TArticleProfesseur>&) { return ReglesOrdresProfesseur(); }));
    // The teachers of a deleted status.
    EnregistrerRegleDependants(
        QStringLiteral("STATUT"),
        RegleChampReference<TArticleProfesseur>(
            QStringLiteral("PROFESSEUR"), &TArticleProfesseur::Statut,
            [](TNetTableEntite<TArticleProfesseur>&) { return ReglesOrdresProfesseur(); }));
    // What the teachers' side tells the teacher usage mask: personal data (bit 7), hours held (12),
    // an incompatible partner other than himself (15), substitute subjects (16), poles coordinated (23)
    // and pole memberships (24). Each test runs with the teacher current and its cursors restored.
    auto& tests = TestsUtilisationProfesseur();
    tests[7] = [](TNetProfesseur& t, std::uint32_t professeur) {
        TNetInfosProfesseur* infos = TableInfosProfesseur(t.Base());
        if (infos == nullptr || infos->Handle() == nullptr) return false;
        XiGardeCourant garde(*infos->Handle());
        return infos->ChercherInfosProfesseur(professeur);
    };
    tests[12] = [](TNetProfesseur& t, std::uint32_t) {
        TNetRelationProfAHE* heures = TableRelationProfAHE(t.Base());
        return heures != nullptr && heures->ParcourirAHEDuProfesseurCourant([] { return true; });
    };
    tests[15] = [](TNetProfesseur& t, std::uint32_t) {
        TNetRelationProfsIncompatibles* paires = TableRelationProfsIncompatibles(t.Base());
        return paires != nullptr && paires->ParcourirProfesseursIncompatiblesDuProfesseurCourant(
                                        [](std::uint32_t) { return true; }, false);
    };
    tests[16] = [](TNetProfesseur& t, std::uint32_t) {
        TNetRelationRemplacantMatiere* remplacants = TableRelationRemplacantMatiere(t.Base());
        return remplacants != nullptr &&
               remplacants->ParcourirMatieresDuRemplacantCourant([] { return true; });
    };
    tests[23] = [](TNetProfesseur& t, std::uint32_t) {
        TNetPoleDisciplinaire* poles = TablePoleDisciplinaire(t.Base());
        return poles != nullptr && poles->ParcourirPolesCoordonnesParProfesseurCourant([] { return true; });
    };
    tests[24] = [](TNetProfesseur& t, std::uint32_t) {
        TNetRelationProfPoleDisciplinaire* membres = TableRelationProfPoleDisciplinaire(t.Base());
        return membres != nullptr &&
               membres->ParcourirPolesDisciplinairesDuProfesseurCourant([] { return true; });
    };
}
