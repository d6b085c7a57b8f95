#include "model/eleves/WinGestionEleve.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/OrdresTable.h"
#include "model/cours/EmploiDuTemps.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/cours/OrdresRessourcesCours.h"
#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/FicheGlobale.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/WinClasse.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/eleves/WinEleve.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/OrdresZEF_RelationPartiesDeClasse.h"
#include "model/ressources/WinGroupe.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationGroupeComposante.h"
#include "model/ressources/WinRelationPartiesDeClasse.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <algorithm>
#include <tuple>

TGestionEleve* GestionEleveCourante = nullptr;

namespace {

IInterfaceGestionEleve* interfaceGestionEleve_ = nullptr;
std::unique_ptr<TTablesPartiesElevesEnCommun> tablesPartiesEnCommun_;

int ConfirmerGestionEleve(const QString& texte) {
    return interfaceGestionEleve_ ? interfaceGestionEleve_->Confirmer(texte) : ReponseNonGestionEleve;
}

bool GestionElevesActiveCourante() {
    return InfosBaseCourante().InfosGestionEleves.GererEleves != 0;
}

// Runs an order whose result this module does not report.
void ExecuterSansCompteGestionEleve(std::unique_ptr<TOrdreReseau> ordre) {
    (void)ordre->Executer();
}

void ExecuterSurArticleGestionEleve(std::unique_ptr<TOrdreDBReseauUnitaire> ordre, std::uint32_t numero) {
    ordre->SetArticle(numero);
    (void)ordre->Executer();
}

QString LigneBilanGestionEleve(std::size_t nombre, const char* aucun, const char* un, const char* plusieurs) {
    if (nombre == 0) return Traduire(QString::fromLatin1(aucun));
    if (nombre == 1) return Traduire(QString::fromLatin1(un));
    return TraduireFormat(QString::fromLatin1(plusieurs), {QVariant::fromValue(qulonglong(nombre))});
}

// Links between the two parts (both directions) made mandatory or optional.
void ModifierObligatoireRelationsEntreParties(TNetRelationPartiesDeClasse& relations, std::uint32_t partie1,
                                              std::uint32_t partie2, bool obligatoire) {
    for (auto [p, q] : {std::pair{partie1, partie2}, std::pair{partie2, partie1}}) {
        const std::uint32_t n = relations.NumeroRelationPartiesDeClasse(p, q);
        if (n != 0)
            ExecuterSurArticleGestionEleve(
                OrdreModifierObligatoireRelationPartiesDeClasse(relations, obligatoire, ModeFaire), n);
    }
}

// The parts of a class, ascending record number.
std::vector<std::uint32_t> PartiesDeClasseGestionEleve(TNetPartieDeClasse& parties, std::uint32_t classe) {
    std::vector<std::uint32_t> resultat;
    TArticlePartieDeClasse a{};
    for (std::uint32_t n : parties.TousLesNumeros())
        if (parties.LireArticle(n, a) && a.Classe == classe) resultat.push_back(n);
    std::sort(resultat.begin(), resultat.end());
    return resultat;
}

// Classes whose name is not empty (the default class has none), in name order.
std::vector<std::uint32_t> ClassesNommeesGestionEleve(TNetClasse& classes) {
    std::vector<std::pair<QString, std::uint32_t>> liste;
    TArticleClasse a{};
    for (std::uint32_t n : classes.TousLesNumeros())
        if (classes.LireArticle(n, a) && !QString(a.Nom).isEmpty()) liste.emplace_back(QString(a.Nom), n);
    std::sort(liste.begin(), liste.end());
    std::vector<std::uint32_t> resultat;
    for (const auto& e : liste)
        resultat.push_back(e.second);
    return resultat;
}

// The group and group-component tables have no rules of their own for these orders.
std::shared_ptr<const TReglesOrdresTable> ReglesOrdresGroupeGestionEleve() {
    static const auto regles = TDeclarationReglesOrdres<TArticleGroupe>(ModuleGroupe).Construire();
    return regles;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationGroupeComposanteGestionEleve() {
    static const auto regles =
        TDeclarationReglesOrdres<TArticleRelationGroupeComposante>(ModuleRelationGroupeComposante)
            .Construire();
    return regles;
}

// Written straight into the record: an extraction mark is a working state, not a change of the base.
template <class R>
void MarquerExtraitDirectement(TNetTableEntite<R>& table, std::uint32_t numero, bool valeur) {
    R a;
    if (!table.LireArticle(numero, a)) return;
    a.EstExtrait = valeur;
    table.Handle()->XiModifierNumero(numero, &a);
}

void MarquerExtractionsGestionEleve(const TGestionEleve& compte) {
    TNetCours* cours = CoursBaseCourante();
    if (cours != nullptr) {
        TArticleCours c{};
        for (std::uint32_t n : cours->TousLesNumeros())
            if (cours->LireArticle(n, c) && c.Parente != TypeParenteCours::CoursFils &&
                c.StatutCours == TypeStatutCours(0) && c.EstExtrait)
                MarquerExtraitDirectement(*cours, n, false);
        for (const auto* ensemble : {&compte.CoursDeposes, &compte.CoursModifies})
            for (std::uint32_t n : *ensemble)
                if (cours->LireArticle(n, c) && c.Parente != TypeParenteCours::CoursFils &&
                    c.StatutCours == TypeStatutCours(0))
                    MarquerExtraitDirectement(*cours, n, true);
    }
    if (TNetGroupe* groupes = GroupesBaseCourante())
        for (std::uint32_t n : compte.GroupesModifies)
            MarquerExtraitDirectement(*groupes, n, true);
    DebuterSessionDeTravail();
}

} // namespace

void DefinirInterfaceGestionEleve(IInterfaceGestionEleve* Interface) {
    interfaceGestionEleve_ = Interface;
}

IInterfaceGestionEleve* InterfaceGestionEleve() {
    return interfaceGestionEleve_;
}

void TGestionEleve::Bilan(QString& Texte) const {
    Texte = Traduire(QStringLiteral("WinAffEleveCoherenceGestionEleve"));
    Texte += QStringLiteral("\r\n") +
             LigneBilanGestionEleve(CoursDeposes.size(), "WinAffEleveAucunCoursDepositionne",
                                    "WinAffEleveUnCoursDepositionne", "WinAffEleveNbCoursDepositionnes");
    Texte += QStringLiteral("\r\n") +
             LigneBilanGestionEleve(CoursModifies.size(), "WinAffEleveAucunCoursModifie",
                                    "WinAffEleveUnCoursModifie", "WinAffEleveNbCoursModifies");
    Texte += QStringLiteral("\r\n") +
             LigneBilanGestionEleve(GroupesModifies.size(), "WinAffEleveAucunGroupeModifie",
                                    "WinAffEleveUnGroupeModifie", "WinAffEleveNbGroupesModifies");
}

TTablesPartiesElevesEnCommun* TablesPartiesElevesEnCommun() {
    return tablesPartiesEnCommun_.get();
}

void LibererTablesPartiesElevesEnCommun() {
    if (tablesPartiesEnCommun_) {
        tablesPartiesEnCommun_->Eleves.clear();
        tablesPartiesEnCommun_->Paires.clear();
    }
    tablesPartiesEnCommun_.reset();
}

TServicesCoursGestionEleve& ServicesCoursGestionEleve() {
    static TServicesCoursGestionEleve services;
    return services;
}

void RemplirPartiesElevesEnCommunDeClasse(std::uint32_t Classe, TTablesPartiesElevesEnCommun& Tables) {
    TNetPartieDeClasse* parties = PartiesDeClasseBaseCourante();
    TNetRelationPartiesDeClasse* relations = RelationsPartiesDeClasseBaseCourante();
    TNetRelationRessourceEleve* membres = RelationsRessourceEleveBaseCourante();
    if (parties == nullptr || relations == nullptr || membres == nullptr) return;
    const std::vector<std::uint32_t> liste = PartiesDeClasseGestionEleve(*parties, Classe);
    bool entete = false;
    for (std::size_t i = 0; i < liste.size(); ++i)
        for (std::size_t j = i + 1; j < liste.size(); ++j) {
            const std::uint32_t p1 = liste[i], p2 = liste[j];
            if (relations->ExisteRelationPartiesDeClasse(p1, p2) ||
                relations->ExisteRelationPartiesDeClasse(p2, p1))
                continue;
            if (membres->NombreElevesCommunsAuxParties(p1, p2) == 0) continue;
            if (!entete) {
                Tables.Paires.push_back(TPaireParties{Classe, 0, 0, 0, 0, 0});
                entete = true;
            }
            const TArticlePartieDeClasse a1 = parties->Article(p1), a2 = parties->Article(p2);
            const auto paire = std::uint32_t(Tables.Paires.size());
            Tables.Paires.push_back(TPaireParties{Classe, a1.Partition, p1, a2.Partition, p2, 1});
            const std::vector<std::uint32_t> eleves1 =
                membres->ListerEleves(p1, TypeGenreRessource::PartieDivision);
            const std::vector<std::uint32_t> eleves2 =
                membres->ListerEleves(p2, TypeGenreRessource::PartieDivision);
            std::set<std::uint32_t> tous(eleves1.begin(), eleves1.end());
            tous.insert(eleves2.begin(), eleves2.end());
            for (std::uint32_t e : tous) {
                const bool dans1 = std::find(eleves1.begin(), eleves1.end(), e) != eleves1.end();
                const bool dans2 = std::find(eleves2.begin(), eleves2.end(), e) != eleves2.end();
                const std::uint8_t etat = dans1 && dans2 ? 3 : (dans1 ? 2 : 1);
                Tables.Eleves.push_back(TElevePaireParties{paire, etat, e, etat});
            }
        }
    std::sort(Tables.Eleves.begin(), Tables.Eleves.end(), [](const auto& a, const auto& b) {
        return std::tie(a.Paire, a.Etat, a.Eleve) < std::tie(b.Paire, b.Etat, b.Eleve);
    });
}

void RendreObligatoiresRelationsPartiesAvecElevesCommuns() {
    TNetClasse* classes = ClassesBaseCourante();
    TNetPartieDeClasse* parties = PartiesDeClasseBaseCourante();
    TNetRelationPartiesDeClasse* relations = RelationsPartiesDeClasseBaseCourante();
    TNetRelationRessourceEleve* membres = RelationsRessourceEleveBaseCourante();
    if (classes == nullptr || parties == nullptr || relations == nullptr || membres == nullptr) return;
    for (std::uint32_t classe : ClassesNommeesGestionEleve(*classes)) {
        const std::vector<std::uint32_t> liste = PartiesDeClasseGestionEleve(*parties, classe);
        for (std::size_t i = 0; i < liste.size(); ++i)
            for (std::size_t j = i + 1; j < liste.size(); ++j) {
                const std::uint32_t p1 = liste[i], p2 = liste[j];
                if (!relations->ExisteRelationPartiesDeClasse(p1, p2) &&
                    !relations->ExisteRelationPartiesDeClasse(p2, p1))
                    continue;
                if (membres->NombreElevesCommunsAuxParties(p1, p2) == 0) continue;
                ModifierObligatoireRelationsEntreParties(*relations, p1, p2, true);
            }
    }
}

void ValiderPartiesElevesEnCommun(const TTablesPartiesElevesEnCommun& Tables) {
    RendreObligatoiresRelationsPartiesAvecElevesCommuns();
    for (const TElevePaireParties& e : Tables.Eleves) {
        if (e.EtatChoisi == e.Etat || e.Paire >= Tables.Paires.size()) continue;
        const TPaireParties& p = Tables.Paires[e.Paire];
        if (e.EtatChoisi == 0 || e.EtatChoisi == 1) RetirerEleveDeLaPartie(e.Eleve, p.Partie1);
        if (e.EtatChoisi == 0 || e.EtatChoisi == 2) RetirerEleveDeLaPartie(e.Eleve, p.Partie2);
    }
    TNetRelationPartiesDeClasse* relations = RelationsPartiesDeClasseBaseCourante();
    for (std::size_t i = 0; i < Tables.Paires.size(); ++i) {
        const TPaireParties& p = Tables.Paires[i];
        if (p.Etat != 2) continue;
        RetirerPartieDesGroupesCommuns(p.Partie1, p.Partie2);
        RetirerPartieDesCoursCommuns(p.Partie1, p.Partie2);
        DeposerCoursEnConflit(p.Partie1, p.Partie2);
        if (relations == nullptr) continue;
        // A link the user chose is made by hand; it is required until no student is left in both parts.
        ExecuterSansCompteGestionEleve(
            std::make_unique<TOrdreLierLesParties>(*relations, p.Partie1, p.Partie2, true, true, ModeFaire));
        const bool dansLesDeux = std::any_of(Tables.Eleves.begin(), Tables.Eleves.end(), [&](const auto& e) {
            return e.Paire == i && e.EtatChoisi == 3;
        });
        if (!dansLesDeux) ModifierObligatoireRelationsEntreParties(*relations, p.Partie1, p.Partie2, false);
    }
}

bool VerifierPartiesElevesEnCommun() {
    LibererTablesPartiesElevesEnCommun();
    tablesPartiesEnCommun_ = std::make_unique<TTablesPartiesElevesEnCommun>();
    bool affiche = false;
    try {
        if (TNetClasse* classes = ClassesBaseCourante())
            for (std::uint32_t classe : ClassesNommeesGestionEleve(*classes))
                RemplirPartiesElevesEnCommunDeClasse(classe, *tablesPartiesEnCommun_);
        // Without a user interface (a run without a window) there is no dialog to show.
        if (tablesPartiesEnCommun_->Paires.size() >= 2 && interfaceGestionEleve_ != nullptr) {
            affiche = true;
            const bool valide =
                interfaceGestionEleve_->AfficherPartiesElevesEnCommun(*tablesPartiesEnCommun_);
            if (valide) {
                ValiderPartiesElevesEnCommun(*tablesPartiesEnCommun_);
            } else {
                // Closing the dialog without validating gives student management up again.
                TypeInfosGestionEleves modele = InfosBaseCourante().InfosGestionEleves;
                modele.GererEleves = 0;
                ExecuterSansCompteGestionEleve(
                    std::make_unique<TOrdreModifierInfosGestionElevesSurModele>(modele));
            }
        }
    } catch (...) {
        LibererTablesPartiesElevesEnCommun();
        throw;
    }
    LibererTablesPartiesElevesEnCommun();
    return affiche;
}

bool ActiverGestionEleves(bool Remplacement) {
    auto compte = std::make_unique<TGestionEleve>();
    GestionEleveCourante = compte.get();
    struct TFinCompte {
        ~TFinCompte() { GestionEleveCourante = nullptr; }
    } finCompte;

    if (!VerifierPartiesElevesEnCommun()) RendreObligatoiresRelationsPartiesAvecElevesCommuns();

    QString question;
    if (Remplacement) {
        const auto& libelle = ServicesCoursGestionEleve().LibelleSourceEleves;
        const QString source = libelle ? libelle() : QString();
        question = Traduire(QStringLiteral("WinEleveConfirmerRemplacementEffectifSaisi")) + QLatin1Char(' ') +
                   source + QStringLiteral(" ?");
    } else {
        question = Traduire(QStringLiteral("WinEleveConfirmerSuppressionEffectifSaisi"));
    }
    if (ConfirmerGestionEleve(question) == ReponseOuiGestionEleve) {
        if (TNetClasse* classes = ClassesBaseCourante()) {
            TArrayOfNumero numeros(false, false);
            numeros.AjouterValeurs(classes->TousLesNumeros());
            if (numeros.Nombre() != 0)
                ExecuterSansCompteGestionEleve(std::make_unique<TOrdreModifierTableauClasses>(
                    &numeros, *classes, ModificationEffectifClasse(0), ModeFaire));
        }
        if (TNetGroupe* groupes = GroupesBaseCourante()) {
            TArrayOfNumero numeros(false, false);
            numeros.AjouterValeurs(groupes->TousLesNumeros());
            if (numeros.Nombre() != 0)
                ExecuterSansCompteGestionEleve(
                    TOrdresTable<TArticleGroupe>(*groupes, ReglesOrdresGroupeGestionEleve())
                        .ModifierTableau(&numeros, &TArticleGroupe::Effectif, std::uint32_t(0), ModeFaire));
        }
        if (TNetPartieDeClasse* parties = PartiesDeClasseBaseCourante()) {
            TArrayOfNumero numeros(false, false);
            numeros.AjouterValeurs(parties->TousLesNumeros());
            if (numeros.Nombre() != 0)
                ExecuterSansCompteGestionEleve(
                    TOrdresTable<TArticlePartieDeClasse>(*parties, ReglesOrdresPartieDeClasse())
                        .ModifierTableau(&numeros, &TArticlePartieDeClasse::Effectif, std::uint32_t(0),
                                         ModeFaire));
        }
    }

    if (compte->AvecModifications()) {
        QString bilan;
        compte->Bilan(bilan);
        bool coche = false;
        if (interfaceGestionEleve_ != nullptr)
            interfaceGestionEleve_->InformerAvecCase(
                bilan, Traduire(QStringLiteral("WinAffEleveExtraireDonneesSurGestionEleve")), coche);
        if (coche) {
            MarquerExtractionsGestionEleve(*compte);
            if (interfaceGestionEleve_ != nullptr)
                interfaceGestionEleve_->AllerAAffichage(
                    QStringLiteral("ZEFANNUEL"),
                    compte->AvecCoursModifies() ? QStringLiteral("COURS") : QStringLiteral("GROUPE"));
        }
    }
    return true;
}

bool AbandonnerGestionEleves() {
    TNetEleve* eleves = ElevesBaseCourante();
    if (eleves == nullptr) return true;
    bool coche = false;
    const int reponse = interfaceGestionEleve_ != nullptr
                            ? interfaceGestionEleve_->ConfirmerAvecCase(
                                  Traduire(QStringLiteral("WinEleveAbandonDefinitif")),
                                  Traduire(QStringLiteral("WinEleveSupprimerEleves")), coche)
                            : ReponseNonGestionEleve;
    if (reponse != ReponseOuiGestionEleve) return false;
    if (coche && ConfirmerGestionEleve(Traduire(QStringLiteral("WinEleveConfirmersuppressionTousEleves"))) ==
                     ReponseOuiGestionEleve) {
        ExecuterSansCompteGestionEleve(std::make_unique<TOrdreSupprimerTousLesEleves>(
            *eleves, GestionElevesActiveCourante(), true, ModeFaire));
        return true;
    }
    if (TNetRelationPartiesDeClasse* relations = RelationsPartiesDeClasseBaseCourante())
        for (std::uint32_t n : relations->TousLesNumeros())
            ExecuterSurArticleGestionEleve(
                OrdreModifierObligatoireRelationPartiesDeClasse(*relations, false, ModeFaire), n);
    return true;
}

void RetirerPartieDesGroupesCommuns(std::uint32_t Partie1, std::uint32_t Partie2) {
    TNetRelationGroupeComposante* composantes = RelationsGroupeComposanteBaseCourante();
    if (composantes == nullptr) return;
    for (std::uint32_t groupe :
         composantes->GroupesDeComposante(TypeGenreRessource::PartieDivision, Partie1)) {
        if (!composantes->ChercherRelationGroupeComposante(groupe, Partie2,
                                                           TypeGenreRessource::PartieDivision))
            continue;
        const std::uint32_t relation = composantes->Handle()->XiNumeroCourant();
        if (GestionEleveCourante != nullptr) GestionEleveCourante->GroupesModifies.insert(groupe);
        composantes->Handle()->XiLire(relation);
        ExecuterSansCompteGestionEleve(TOrdresTable<TArticleRelationGroupeComposante>(
                                           *composantes, ReglesOrdresRelationGroupeComposanteGestionEleve())
                                           .Supprimer(ModeFaire));
    }
}

void RetirerPartieDesCoursCommuns(std::uint32_t Partie1, std::uint32_t Partie2) {
    if (ServicesCoursGestionEleve().RetirerDesCours) {
        ServicesCoursGestionEleve().RetirerDesCours(Partie1, Partie2, GestionEleveCourante);
        return;
    }
    TNetCours* cours = CoursBaseCourante();
    TNetRelationCoursRessource* relations =
        cours != nullptr ? TableRelationCoursRessource(cours->Base()) : nullptr;
    if (relations == nullptr || relations->Handle() == nullptr) return;
    // The ordinary courses part 1 takes part in, whatever their weeks.
    std::set<std::uint32_t> coursDePartie1;
    TArticleRelationCoursRessource r{};
    TArticleCours c{};
    for (std::uint32_t n : relations->TousLesNumeros())
        if (relations->LireArticle(n, r) && r.GenreRessource == TypeGenreRessource::PartieDivision &&
            r.Composante == Partie1 && cours->LireArticle(r.Cours, c) &&
            c.StatutCours == TypeStatutCours::EnseignementNormal)
            coursDePartie1.insert(r.Cours);
    for (std::uint32_t numero : coursDePartie1) {
        const std::uint32_t relation =
            relations->NumeroRelationCoursRessource(numero, TypeGenreRessource::PartieDivision, Partie2);
        if (relation == 0 || !cours->LireArticle(numero, c)) continue;
        if (c.Parente != TypeParenteCours::CoursFils && GestionEleveCourante != nullptr)
            GestionEleveCourante->CoursModifies.insert(numero);
        if (ServicesCoursGestionEleve().RetirerDesGroupesDuCours)
            ServicesCoursGestionEleve().RetirerDesGroupesDuCours(numero, Partie2);
        // No week left: part 2's own record goes, without follow-up on the group components.
        (void)SetDomaineRelationCoursRessource(TEmploiDuTemps::DeBase(NumeroBaseCourante()), relation,
                                               TDomaine{}, {}, 8);
    }
}

void DeposerCoursEnConflit(std::uint32_t Partie1, std::uint32_t Partie2) {
    if (Partie1 == Partie2) return;
    // The courses' side decides the clashes and takes the courses off (model/cours/GestionEleveCours.h).
    if (ServicesCoursGestionEleve().DeposerEnConflit)
        ServicesCoursGestionEleve().DeposerEnConflit(Partie1, Partie2, GestionEleveCourante);
}

void RetirerEleveDeSaClasse(std::uint32_t Eleve) {
    TNetEleve* eleves = ElevesBaseCourante();
    if (eleves == nullptr) return;
    QString question;
    TArticleEleve a{};
    if (eleves->LireArticle(Eleve, a) && a.EstDelegue)
        question = Traduire(QStringLiteral("WinEleveSupprimerDelegues")) + QLatin1Char(' ');
    question += Traduire(QStringLiteral("WinEleveSupprimerEleveDeSaClasse"));
    if (ConfirmerGestionEleve(question) != ReponseOuiGestionEleve) return;
    TNetRelationRessourceEleve* membres = RelationsRessourceEleveBaseCourante();
    if (membres == nullptr ||
        !membres->ChercherRelationRessourceEleveParEleve(TypeGenreRessource::Classe, Eleve))
        return;
    ExecuterSansCompteGestionEleve(std::make_unique<TOrdreSupprimerRelationRessourceEleve>(
        *membres, membres->Handle()->XiNumeroCourant(), GestionElevesActiveCourante(), true, false, false,
        ModeFaire));
}

void RetirerEleveDeLaPartie(std::uint32_t Eleve, std::uint32_t Partie) {
    TNetRelationRessourceEleve* membres = RelationsRessourceEleveBaseCourante();
    if (membres == nullptr ||
        !membres->ChercherRelationRessourceEleve(TypeGenreRessource::PartieDivision, Partie, Eleve))
        return;
    const std::uint32_t relation = membres->Handle()->XiNumeroCourant();
    if (ConfirmerGestionEleve(Traduire(QStringLiteral("WinEleveSupprimerEleveDeLaPartie"))) !=
        ReponseOuiGestionEleve)
        return;
    ExecuterSansCompteGestionEleve(std::make_unique<TOrdreSupprimerRelationRessourceEleve>(
        *membres, relation, GestionElevesActiveCourante(), true, false, false, ModeFaire));
}

int ReinitialiserFiltreListeEleves(int Cas) {
    const TypeInfosGestionEleves infos = InfosBaseCourante().InfosGestionEleves;
    const std::uint8_t genre = infos.GenreListeEleves;
    const std::int32_t ressource = infos.RessourceListeEleves;
    bool reinitialiser = false;
    switch (Cas) {
    case 1:
        reinitialiser = ressource != 0 && ressource != 2;
        break;
    case 2:
        reinitialiser = genre != 1 || (ressource != 0 && ressource != 1);
        break;
    case 3:
        reinitialiser = true;
        break;
    default:
        break;
    }
    if (!reinitialiser) return 0;
    TypeInfosGestionEleves modele = infos;
    modele.GenreListeEleves = 0;
    ExecuterSansCompteGestionEleve(std::make_unique<TOrdreModifierInfosGestionElevesSurModele>(modele));
    modele = InfosBaseCourante().InfosGestionEleves;
    modele.RessourceListeEleves = -1;
    ExecuterSansCompteGestionEleve(std::make_unique<TOrdreModifierInfosGestionElevesSurModele>(modele));
    return interfaceGestionEleve_ != nullptr ? interfaceGestionEleve_->RafraichirListeEleves() : 0;
}

bool MarquerEleveExtrait(bool Valeur) {
    if (TNetEleve* eleves = ElevesBaseCourante()) {
        const std::uint32_t n = eleves->Handle()->XiNumeroCourant();
        if (n != 0) {
            eleves->Courant().EstExtrait = Valeur;
            eleves->Handle()->XiModifier();
        }
    }
    DebuterSessionDeTravail();
    return false;
}

void EnregistrerGestionEleve() {
    GestionEleveCourante = nullptr;
    LibererTablesPartiesElevesEnCommun();
}
