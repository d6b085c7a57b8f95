// A school of a few hundred generated students, built only through the student orders' entry points on a
// real base, saved, reopened, and compared student by student and membership by membership.
#include "model/eleves/OrdresZEF_Eleve.h"

#include "BaseEcoleTest.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdresTable.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/InstallationEcole.h"
#include "model/ecole/InstallationInfosBase.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/AccesEleves.h"
#include "model/eleves/WinCivilite.h"
#include "model/eleves/WinMotifSortie.h"
#include "model/eleves/WinPays.h"
#include "model/eleves/WinProvenance.h"
#include "model/eleves/WinRegime.h"
#include "model/eleves/WinRegimeSortie.h"
#include "model/eleves/WinStatutEleve.h"
#include "model/eleves/WinVille.h"
#include "model/gep/WinProfesseurGEP.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/personnel/WinStatut.h"
#include "model/previsionnel/OrdresZEF_MEF.h"
#include "model/previsionnel/WinMEF.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include "EcoleDemo.h"
#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tuple>

namespace cas_EcoleElevesBoutEnBoutTest {

using R = TArticleEleve;
using testecole::CreerClasseEleves;
using testecole::CreerListe;
using testecole::CreerMEFEleves;
using testecole::CreerParOrdre;
using testecole::CreerPartieDeClasseEleves;
using testecole::Jour;

// The demo school's generator with a fixed seed: the same school on every run and every platform.
class Generateur : public TAleaDemo {
public:
    Generateur() : TAleaDemo(20260901) {}
};

const char* const Noms[] = {"MARTIN",   "BERNARD", "THOMAS",  "PETIT",    "ROBERT",   "RICHARD",
                            "DURAND",   "DUBOIS",  "MOREAU",  "LAURENT",  "SIMON",    "MICHEL",
                            "LEFÈVRE",  "LEROY",   "ROUX",    "DAVID",    "BERTRAND", "MOREL",
                            "FOURNIER", "GIRARD",  "N'DIAYE", "DA SILVA", "ÇELIK",    "O'BRIEN"};
const char* const Prenoms[] = {"Léa",    "Hugo",    "Chloé", "Louis", "Emma",  "Gabriel",
                               "Inès",   "Jules",   "Zoé",   "Noé",   "Anaïs", "Théo",
                               "Maëlys", "Raphaël", "Jade",  "Adam",  "Lina",  "Éloïse"};

class EcoleElevesBoutEnBout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DemarrerProgramme(); }
    static void TearDownTestSuite() {
        testecole::OublierBasesEtServicesEcole();
        AffecterBaseCourante(0);
    }

    QTemporaryDir dossier;
    QString Fichier() const { return dossier.filePath(QStringLiteral("eleves.zef")); }

    void SetUp() override {
        ListeNetBases().LibererTout();
        InitialiserBasesOuvertes(std::make_shared<testecole::FabriqueBaseEcoleTest>());
        AffecterBaseCourante(0);
        ObtenirNetBase(0)->CreerNouvelleBase(Fichier());
        TypeInfosBase& infos = InfosBaseDeSlot(0);
        infos.InfosGestionEleves.GererEleves = 1;
    }
    void TearDown() override {
        ListeNetBases().LibererTout();
        AffecterBaseCourante(0);
        for (int s = 0; s < NombreSlotsInfosBase; ++s)
            LibererInfosBase(s);
    }
};

void ComparerAnnee(const TAnneeEleve& a, const TAnneeEleve& b) {
    EXPECT_EQ(a.MEF, b.MEF);
    EXPECT_EQ(a.Redoublant, b.Redoublant);
    EXPECT_EQ(a.Regime, b.Regime);
    EXPECT_EQ(a.RegimeSortie, b.RegimeSortie);
    EXPECT_EQ(a.StatutEleve, b.StatutEleve);
    EXPECT_EQ(a.DateDebutScolarite, b.DateDebutScolarite);
    EXPECT_EQ(a.DateFinScolarite, b.DateFinScolarite);
    EXPECT_EQ(a.NomClasse.VersChaine(), b.NomClasse.VersChaine());
}

void Comparer(const R& a, const R& b) {
    EXPECT_EQ(a.Ident, b.Ident);
    EXPECT_EQ(a.Nom.VersChaine(), b.Nom.VersChaine());
    EXPECT_EQ(a.Prenom.VersChaine(), b.Prenom.VersChaine());
    EXPECT_EQ(a.Prenom2.VersChaine(), b.Prenom2.VersChaine());
    EXPECT_EQ(a.Prenom3.VersChaine(), b.Prenom3.VersChaine());
    EXPECT_EQ(a.NumeroNational.VersChaine(), b.NumeroNational.VersChaine());
    EXPECT_EQ(a.Date, b.Date);
    EXPECT_EQ(a.VilleNaissance, b.VilleNaissance);
    EXPECT_EQ(a.PaysNat, b.PaysNat);
    EXPECT_EQ(a.PaysNaissance, b.PaysNaissance);
    EXPECT_EQ(a.Sexe, b.Sexe);
    for (int g = 0; g < NombreGenresAnneeEleve; ++g) {
        SCOPED_TRACE(g);
        ComparerAnnee(a.Annees[g], b.Annees[g]);
    }
    EXPECT_EQ(a.NomDivisionGEP.VersChaine(), b.NomDivisionGEP.VersChaine());
    EXPECT_EQ(a.EleveGEP, b.EleveGEP);
    EXPECT_EQ(a.Email.VersChaine(), b.Email.VersChaine());
    EXPECT_EQ(a.Telephone.VersChaine(), b.Telephone.VersChaine());
    EXPECT_EQ(a.AvecSMS, b.AvecSMS);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a.Adresse[i].VersChaine(), b.Adresse[i].VersChaine()) << i;
    EXPECT_EQ(a.CodePostal.VersChaine(), b.CodePostal.VersChaine());
    EXPECT_EQ(a.Ville, b.Ville);
    EXPECT_EQ(a.Pays, b.Pays);
    EXPECT_EQ(a.Provenance, b.Provenance);
    EXPECT_EQ(a.MotifSortie, b.MotifSortie);
    EXPECT_EQ(a.NumeroDansEtablissement.VersChaine(), b.NumeroDansEtablissement.VersChaine());
    EXPECT_EQ(a.DateSortieEtablissement, b.DateSortieEtablissement);
    EXPECT_EQ(a.EstDelegue, b.EstDelegue);
    EXPECT_EQ(a.AdhesionTransport, b.AdhesionTransport);
    EXPECT_EQ(a.IdPrv, b.IdPrv);
    EXPECT_EQ(a.NumeroDefautEtablissement, b.NumeroDefautEtablissement);
}

// Class and class parts of each student.
using Appartenances = std::map<std::uint32_t, std::pair<std::uint32_t, std::set<std::uint32_t>>>;

Appartenances LireAppartenances(TNetRelationRessourceEleve& relations,
                                const std::vector<std::uint32_t>& eleves) {
    Appartenances a;
    for (std::uint32_t n : eleves) {
        const auto parties = relations.ListerRessourcesDEleve(n, TypeGenreRessource::PartieDivision);
        a[n] = {relations.ClasseDEleve(n), std::set<std::uint32_t>(parties.begin(), parties.end())};
    }
    return a;
}

TEST_F(EcoleElevesBoutEnBout, UneEcoleDeCentainesDElevesReouverteEstIdentique) {
    // The reference tables, through their orders.
    std::vector<std::uint32_t> villes, pays, mefs, statuts, provenances, motifs, regimes, regimesSortie;
    const char* const nomsVilles[] = {"Besançon",   "Dole",   "Lons-le-Saunier",
                                      "Pontarlier", "Vesoul", "Montbéliard"};
    for (const char* nom : nomsVilles) {
        TArticleVille v{};
        TNetVille::InitialiserArticleVille(v);
        v.Libelle = QString::fromUtf8(nom);
        villes.push_back(CreerParOrdre(*HandlesVille[0], v));
    }
    const char* const nomsPays[][2] = {
        {"France", "Française"}, {"Italie", "Italienne"}, {"Sénégal", "Sénégalaise"}, {"Turquie", "Turque"}};
    for (const auto& p : nomsPays) {
        TArticlePays a{};
        a.Nom = QString::fromUtf8(p[0]);
        a.Nationalite = QString::fromUtf8(p[1]);
        pays.push_back(CreerParOrdre(*HandlesPays[0], a));
    }
    for (const char* code : {"10010012110", "10110001110", "10210001110"})
        mefs.push_back(
            CreerMEFEleves(0, QString::fromLatin1(code), QStringLiteral("MEF %1").arg(mefs.size())));
    for (const char* s : {"Scolaire", "Apprenti"})
        statuts.push_back(CreerListe(*HandlesStatutEleve[0], QString::fromLatin1(s)));
    for (const char* s : {"Même établissement", "Autre collège"})
        provenances.push_back(CreerListe(*HandlesProvenance[0], QString::fromUtf8(s)));
    for (const char* s : {"Déménagement", "Orientation"})
        motifs.push_back(CreerListe(*HandlesMotifSortie[0], QString::fromUtf8(s)));
    regimes.push_back(HandlesEleve[0]->NumeroDeRegimeParDefaut());
    regimes.push_back(CreerListe(*HandlesRegime[0], QStringLiteral("Interne du collège")));
    regimesSortie.push_back(HandlesEleve[0]->NumeroDeRegimeSortieParDefaut());
    TArticleRegimeSortie rs{};
    rs.Code = QStringLiteral("LIB");
    regimesSortie.push_back(CreerParOrdre(*HandlesRegimeSortie[0], rs));
    for (const auto* liste :
         {&villes, &pays, &mefs, &statuts, &provenances, &motifs, &regimes, &regimesSortie})
        for (std::uint32_t n : *liste)
            ASSERT_NE(n, 0u);

    // Classes with two parts each.
    std::vector<std::uint32_t> classes;
    std::map<std::uint32_t, std::vector<std::uint32_t>> parties;
    for (const char* nom : {"6A", "6B", "5A", "5B", "4A", "4B", "3A", "3B"}) {
        const std::uint32_t c = CreerClasseEleves(0, QString::fromLatin1(nom));
        ASSERT_NE(c, 0u);
        classes.push_back(c);
        for (const char* p : {"Gr1", "Gr2"}) {
            const std::uint32_t n = CreerPartieDeClasseEleves(
                0, QStringLiteral("%1 %2").arg(QString::fromLatin1(nom), QString::fromLatin1(p)), c);
            ASSERT_NE(n, 0u);
            parties[c].push_back(n);
        }
    }

    // The students.
    TNetEleve& eleves = *HandlesEleve[0];
    TNetRelationRessourceEleve& relations = *HandlesRelationRessourceEleve[0];
    Generateur g;
    std::map<std::uint32_t, R> attendu;
    Appartenances appartenancesAttendues;
    std::set<std::tuple<QString, QString, double>> cles;
    std::set<std::uint32_t> classesAvecDelegue;
    constexpr int NombreEleves = 320;
    for (int i = 0; i < NombreEleves; ++i) {
        SCOPED_TRACE(i);
        R m;
        eleves.InitialiserArticleEleve(m);
        do {
            m.Nom = QString::fromUtf8(g.Parmi(Noms));
            m.Prenom = QString::fromUtf8(g.Parmi(Prenoms));
            m.Date = Jour(g.Entre(2009, 2014), g.Entre(1, 12), g.Entre(1, 28));
        } while (
            !cles.insert({m.Nom.VersChaine().toUpper(), m.Prenom.VersChaine().toUpper(), m.Date}).second);
        if (g.Entre(0, 3) == 0) m.Prenom2 = QString::fromUtf8(g.Parmi(Prenoms));
        m.NumeroNational = QStringLiteral("%1%2")
                               .arg(g.Suivant() % 1000000000u, 10, 10, QLatin1Char('0'))
                               .arg(QChar(QLatin1Char('A' + g.Entre(0, 25))));
        m.Sexe = std::uint8_t(g.Entre(0, 1));
        m.VilleNaissance = g.Entre(0, 4) == 0 ? 0 : g.Parmi(villes);
        m.PaysNat = g.Parmi(pays);
        m.PaysNaissance = g.Parmi(pays);
        for (TAnneeEleve& y : m.Annees) {
            y.MEF = g.Parmi(mefs);
            y.Regime = g.Parmi(regimes);
            y.RegimeSortie = g.Parmi(regimesSortie);
            y.StatutEleve = g.Entre(0, 2) == 0 ? 0 : g.Parmi(statuts);
            y.Redoublant = g.Entre(0, 9) == 0;
        }
        m.Annees[0].DateDebutScolarite = Jour(2025, 9, 1);
        m.Annees[0].DateFinScolarite = Jour(2026, 7, 4);
        m.Annees[1].DateDebutScolarite = Jour(2024, 9, 2);
        m.Annees[1].DateFinScolarite = Jour(2025, 7, 5);
        m.Annees[1].NomClasse = QStringLiteral("Ancienne %1").arg(g.Entre(1, 9));
        m.Email = QStringLiteral("eleve%1@college.example").arg(i);
        m.AvecSMS = g.Entre(0, 1) != 0;
        m.Adresse[0] = QStringLiteral("%1 rue des Écoles").arg(g.Entre(1, 120));
        m.CodePostal = QStringLiteral("25%1").arg(g.Entre(0, 999), 3, 10, QLatin1Char('0'));
        m.Ville = g.Parmi(villes);
        m.Pays = pays[0];
        m.Provenance = g.Parmi(provenances);
        m.MotifSortie = g.Entre(0, 9) == 0 ? g.Parmi(motifs) : 0;
        m.NumeroDansEtablissement = QString::number(1000 + i);
        // A few leave after the end of their year: they stay with the establishment this year.
        m.DateSortieEtablissement = g.Entre(0, 19) == 0 ? Jour(2026, 8, 31) : 0;
        m.IdPrv = g.Entre(0, 1) == 0 ? IdPrvAucun : g.Entre(0, 99999);
        const std::uint32_t classe = classes[std::size_t(i) % classes.size()];

        IResultat r;
        std::uint32_t n = 0;
        if (!classesAvecDelegue.count(classe)) {
            // The first student of each class is its delegate, created as one.
            ASSERT_TRUE(CreerEleveDelegueSurModele(m, classe, &r))
                << (r ? r->GetMessage().toStdString() : "");
            n = eleves.Handle()->XiNumeroCourant();
            classesAvecDelegue.insert(classe);
            m.EstDelegue = true;
        } else {
            ASSERT_TRUE(CreerEleveSurModele(m, &r)) << (r ? r->GetMessage().toStdString() : "");
            n = eleves.Handle()->XiNumeroCourant();
            ASSERT_NE(ExecuterEtRetourner(std::make_unique<TOrdreCreerRelationRessourceEleve>(
                                              relations, classe, n, TypeGenreRessource::Classe, ModeFaire),
                                          false),
                      0u);
        }
        std::set<std::uint32_t> sesParties;
        if (g.Entre(0, 2) != 0) {
            const std::uint32_t p = g.Parmi(parties[classe]);
            ASSERT_TRUE(AjouterEleveARessource(relations, p, n, TypeGenreRessource::PartieDivision, false));
            sesParties.insert(p);
        }
        appartenancesAttendues[n] = {classe, sesParties};
        m.Ident = eleves.Article(n).Ident;

        // Changes through the current and number forms.
        ASSERT_TRUE(eleves.Handle()->XiLire(n));
        if (i % 5 == 0) {
            const QString tel = QStringLiteral("06%1").arg(g.Suivant() % 100000000u, 8, 10, QLatin1Char('0'));
            ASSERT_TRUE(ModifierTelephoneEleve(tel, &r));
            m.Telephone = tel;
            ASSERT_TRUE(ModifierAdresseEleve(QStringLiteral("Bâtiment B"), 2, &r));
            m.Adresse[1] = QStringLiteral("Bâtiment B");
        }
        if (i % 7 == 0) {
            ASSERT_TRUE(ModifierRegimeEleve(n, regimes[1], 0, &r));
            m.Annees[0].Regime = regimes[1];
            ASSERT_TRUE(ModifierPrenom3Eleve(QStringLiteral("Marie-Ange-Élisabeth-Victoire"), &r));
            m.Prenom3 = QStringLiteral("Marie-Ange-Élisabeth-Victoire").left(25);
        }
        if (m.IdPrv == IdPrvAucun) {
            const std::int32_t id = AttribuerIdPrvEleve(eleves.Article(n), n, true);
            ASSERT_TRUE(TEleve::EstIdPrvCourt(id));
            m.IdPrv = TEleve::IdPrvStocke(id);
        }
        attendu[n] = m;
    }

    // Array forms on a third of the school (an array order leaves in its array only the students it
    // could not change).
    const auto tiers = [&] {
        TArrayOfNumero t(false, false);
        for (const auto& [n, m] : attendu)
            if (n % 3 == 0) t.Ajouter(n);
        return t;
    };
    IResultat r;
    TArrayOfNumero transport = tiers();
    ASSERT_TRUE(ModifierAdhesionTransportTableauEleves(transport, true, &r));
    EXPECT_EQ(transport.Nombre(), 0);
    TArrayOfNumero statut = tiers();
    ASSERT_TRUE(ModifierStatutEleveTableauEleves(statut, statuts[1], 1, &r));
    for (auto& [n, m] : attendu)
        if (n % 3 == 0) {
            m.AdhesionTransport = true;
            m.Annees[1].StatutEleve = statuts[1];
        }

    ASSERT_EQ(eleves.Nombre(), std::uint32_t(NombreEleves));
    std::vector<std::uint32_t> numeros;
    for (const auto& [n, m] : attendu)
        numeros.push_back(n);
    const auto verifier = [&](TNetEleve& table, TNetRelationRessourceEleve& rel, const char* etape) {
        SCOPED_TRACE(etape);
        ASSERT_EQ(table.Nombre(), std::uint32_t(NombreEleves));
        std::uint32_t delegues = 0;
        for (const auto& [n, m] : attendu) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(table.EleveExiste(n));
            const R lu = table.Article(n);
            Comparer(lu, m);
            delegues += lu.EstDelegue ? 1 : 0;
        }
        EXPECT_EQ(delegues, classes.size());
        EXPECT_TRUE(LireAppartenances(rel, numeros) == appartenancesAttendues);
    };
    verifier(eleves, relations, "construite");
    if (HasFatalFailure()) return;

    ObtenirNetBase(0)->Enregistrer();
    ObtenirNetBase(0)->Fermer();
    LibererInfosBase(0);
    AffecterBaseCourante(1);
    ObtenirNetBase(1)->Ouvrir(Fichier());
    ASSERT_NE(HandlesEleve[1], nullptr);
    verifier(*HandlesEleve[1], *HandlesRelationRessourceEleve[1], "relue");

    // The reopened school goes on: deleting every student who is not a delegate leaves the delegates.
    TArrayOfNumero nonDelegues(false, false);
    for (const auto& [n, m] : attendu)
        if (!m.EstDelegue) nonDelegues.Ajouter(n);
    ASSERT_TRUE(SupprimerTableauDEleves(nonDelegues, true, &r)) << (r ? r->GetMessage().toStdString() : "");
    EXPECT_EQ(HandlesEleve[1]->Nombre(), std::uint32_t(classes.size()));
    EXPECT_EQ(NombreDElevesDelegues(), std::uint32_t(classes.size()));
    ObtenirNetBase(1)->Fermer();
    LibererInfosBase(1);
}

} // namespace cas_EcoleElevesBoutEnBoutTest
