// Course cancellations and substitute relations: the routines that cancel and restore, the two orders
// of each table with their refusals and their undo on failure, the labels of the weeks removed, the load
// checks, a deleted course, save and reopen.
#include "BaseCoursRessourcesTest.h"

#include "core/BinaryFormatter.h"
#include "database/OrdreReseau.h"
#include "database/ReparationApresLecture.h"
#include "database/TablesBase.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/OrdresZEF_RelationCoursSubstitut.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace cas_AnnulationsCoursTest {

using testcoursressources::EcoleCoursRessources;
using testcoursressources::Semaines;


TDomaine Vide() {
    return DomaineDeMot(0);
}

TDomaine SemainesDe(std::initializer_list<int> semaines) {
    TDomaine d = Vide();
    for (const int s : semaines)
        TDomaine::Inclure(d, s);
    return d;
}

std::int32_t CodeAcces(const IResultat& r) {
    return CodeErreurAcces(r);
}

class AnnulationsEcole : public EcoleCoursRessources {
protected:
    // The course-label deletions the orders asked for: (course, week text).
    std::vector<std::pair<std::uint32_t, QString>> etiquettesSupprimees;
    IResultat echecEtiquettes;
    // The program's own deletion, put back for the tests that follow.
    TSuppressionEtiquettesCoursSemaines suppressionInstallee;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        suppressionInstallee = SuppressionEtiquettesCoursSemaines();
        SuppressionEtiquettesCoursSemaines() = [this](int, std::uint32_t cours, const TDomaine& semaines) {
            etiquettesSupprimees.emplace_back(cours, TDomaine::EnTexte(semaines));
            return echecEtiquettes;
        };
    }
    void TearDown() override {
        SuppressionEtiquettesCoursSemaines() = suppressionInstallee;
        EcoleCoursRessources::TearDown();
    }

    static TNetAnnulationCours& Annulations() { return *TableAnnulationCours(Base()); }
    static TNetRelationCoursSubstitut& Substituts() { return *TableRelationCoursSubstitut(Base()); }

    // A course placed on those weeks, with that status and kinship.
    std::uint32_t CoursPlace(const TDomaine& places = Semaines(1, 40),
                             TypeStatutCours statut = TypeStatutCours::EnseignementNormal,
                             TypeParenteCours parente = TypeParenteCours::CoursSimple) {
        const std::uint32_t n = CreerCours(MasqueDomaine, statut, parente);
        TArticleCours c = Cours().Article(n);
        c.DomaineCours = places;
        c.Etat = TypeEtatCours::Pose;
        EXPECT_EQ(Cours().ModifierArticle(n, c), nullptr);
        // A course without a resource would not survive the load checks.
        Lier(n, testcoursressources::Prof, martin);
        return n;
    }
    std::uint32_t Creer(std::uint32_t cours, std::int32_t cause, const TDomaine& semaines, IResultat* r = nullptr) {
        TOrdreCreerAnnulationCours o(0, semaines, cause, cours);
        const IResultat resultat = o.Executer();
        if (r != nullptr) *r = resultat;
        return o.Annulation;
    }
    QString SemainesDAnnulation(std::uint32_t annulation) {
        TArticleAnnulationCours a{};
        LireArticleAnnulation(annulation, a);
        return TDomaine::EnTexte(a.DomaineAnnulation);
    }
    // Every cancellation as (course, cause) -> weeks.
    std::map<std::pair<std::uint32_t, std::int32_t>, QString> Image() {
        std::map<std::pair<std::uint32_t, std::int32_t>, QString> image;
        for (const std::uint32_t n : Annulations().TousLesNumeros()) {
            const TArticleAnnulationCours a = Annulations().Article(n);
            image[{a.Cours, a.CauseAnnulation}] = TDomaine::EnTexte(a.DomaineAnnulation);
        }
        return image;
    }
    QString Verifier() {
        TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
        const IResultat r = Annulations().VerifierDonnee(&options);
        return r ? r->GetMessage() : QString();
    }
};

TEST_F(AnnulationsEcole, AnnulerPuisRetablirDonneLesSemainesVraimentChangees) {
    const std::uint32_t k = CoursPlace();
    TDomaine faites{};
    ASSERT_EQ(AnnulerCours(k, CauseAnnulationManuelle, Semaines(3, 5), faites), nullptr);
    EXPECT_EQ(TDomaine::EnTexte(faites), QStringLiteral("[3..5]")) << "first call creates";
    ASSERT_EQ(AnnulerCours(k, CauseAnnulationManuelle, Semaines(4, 6), faites), nullptr);
    EXPECT_EQ(TDomaine::EnTexte(faites), QStringLiteral("[6]")) << "second call extends";
    const std::uint32_t a = Annulations().NumeroAnnulation(k, CauseAnnulationManuelle);
    EXPECT_EQ(SemainesDAnnulation(a), QStringLiteral("[3..6]"));
    ASSERT_EQ(Annulations().Nombre(), 1u);

    ASSERT_EQ(RetablirCours(k, CauseAnnulationManuelle, Semaines(1, 2), faites), nullptr);
    EXPECT_EQ(TDomaine::EnTexte(faites), QStringLiteral("[]"));
    EXPECT_TRUE(etiquettesSupprimees.empty()) << "nothing restored, no order ran";
    ASSERT_EQ(RetablirCours(k, CauseAnnulationManuelle, Semaines(5, 6), faites), nullptr);
    EXPECT_EQ(TDomaine::EnTexte(faites), QStringLiteral("[5..6]"));
    ASSERT_EQ(RetablirCours(k, CauseAnnulationManuelle, MasqueDomaine, faites), nullptr);
    EXPECT_EQ(TDomaine::EnTexte(faites), QStringLiteral("[3..4]"));
    EXPECT_EQ(Annulations().Nombre(), 0u) << "a cancellation left without weeks goes";
}

TEST_F(AnnulationsEcole, LesRoutinesRendentLEchecDeLeurOrdre) {
    TDomaine faites = Semaines(1, 1);
    const IResultat r = AnnulerCours(9999, CauseAnnulationManuelle, Semaines(3, 5), faites);
    ASSERT_TRUE(EstEchec(r)) << "a failure is answered, not only an empty week set";
    EXPECT_EQ(r->GetMessage(), QStringLiteral("TErreurArticleInexistant"));
    EXPECT_EQ(TDomaine::EnTexte(faites), QStringLiteral("[]"));

    // Brought back to the weeks its course is placed on.
    const std::uint32_t k = CoursPlace(Semaines(1, 10));
    const std::uint32_t a = Creer(k, CauseAnnulationManuelle, Semaines(8, 14));
    TDomaine justifie{};
    DomaineAnnulationJustifie(a, justifie);
    EXPECT_EQ(TDomaine::EnTexte(justifie), QStringLiteral("[8..10]"));
    ASSERT_TRUE(ChercherAnnulation(k, CauseAnnulationManuelle));
    ASSERT_EQ(RecalerAnnulation(), nullptr);
    EXPECT_EQ(SemainesDAnnulation(a), QStringLiteral("[8..10]"));
    EXPECT_EQ(Annulations().TexteAnnulationCours(a, 1 | 4 | 8 | 16, QStringLiteral("fin"), 17, false),
              QStringLiteral("  AnnulationCours : N°%1; Cours = %2; CauseAnnulation = 'Annulation manuelle'; "
                             "DomaineAnnulation = '[8..10]'; fin")
                  .arg(a)
                  .arg(k));
    EXPECT_EQ(TexteCauseAnnulation(12), QStringLiteral("Annulation par absence numero  12"));
    EXPECT_EQ(TexteCauseAnnulation(-1), QStringLiteral("Annulation pour faire place"));
}

TEST_F(AnnulationsEcole, LaCreationRefuseCeQuiNeSePeutPas) {
    const std::uint32_t k = CoursPlace();
    struct Cas {
        const char* nom;
        std::uint32_t cours;
        std::int32_t cause;
        TDomaine semaines;
        const char* classe;
    };
    const Cas cas[] = {
        {"no valid week", k, 0, SemainesDe({0, 53}), "TErreurArgumentsInvalides"},
        {"no course", 9999, 0, Semaines(1, 2), "TErreurArticleInexistant"},
        {"no such absence", k, 3, Semaines(1, 2), "TErreurArticleInexistant"},
    };
    for (const Cas& c : cas) {
        IResultat r;
        EXPECT_EQ(Creer(c.cours, c.cause, c.semaines, &r), 0u) << c.nom;
        ASSERT_TRUE(EstEchec(r)) << c.nom;
        EXPECT_TRUE(r->GetMessage().startsWith(QLatin1String(c.classe))) << c.nom << " " << r->GetMessage().toStdString();
    }
    EXPECT_EQ(Annulations().Nombre(), 0u);
    // The guarded access itself refuses a record whose course or absence does not exist, writing nothing.
    for (const auto& [cours, cause] : {std::pair<std::uint32_t, std::int32_t>{9999, 0}, {k, 5}}) {
        Annulations().Courant() = TArticleAnnulationCours{0, cours, cause, Semaines(1, 2)};
        const IResultat acces = CreerAnnulationCoursAcces(AccesEmploiDuTempsDeBase(0));
        EXPECT_EQ(CodeAcces(acces), CodeAccesReferenceInvalide) << cours << " " << cause;
        EXPECT_TRUE(acces->GetMessage().startsWith(QLatin1String("TErreurCreation : Xi_Resultat = ")));
    }
    EXPECT_EQ(Annulations().Nombre(), 0u);
    for (const std::int32_t cause : {-2, -1, 0})
        EXPECT_NE(Creer(k, cause, Semaines(1, 2)), 0u) << cause << " needs no absence";
    IResultat r;
    EXPECT_EQ(Creer(k, 0, Semaines(7, 8), &r), 0u);
    EXPECT_EQ(CodeAcces(r), CodeAccesRefusTable) << "one cancellation per course and cause";
    EXPECT_EQ(Annulations().Nombre(), 3u);
}

TEST_F(AnnulationsEcole, ModifierLesSemainesAjouteRetireEtSupprimeLesEtiquettes) {
    const std::uint32_t k = CoursPlace();
    const std::uint32_t a = Creer(k, 0, Semaines(8, 12));
    ASSERT_NE(a, 0u);
    // The weeks added win over the weeks removed.
    ASSERT_EQ(TOrdreModifierDomainesAnnulationCours(0, {a}, SemainesDe({10, 20}), SemainesDe({9, 10})).Executer(), nullptr);
    EXPECT_EQ(SemainesDAnnulation(a), QStringLiteral("[8,10..12,20]"));
    ASSERT_EQ(etiquettesSupprimees.size(), 1u);
    EXPECT_EQ(etiquettesSupprimees[0], std::make_pair(k, QStringLiteral("[9..10]")));
}

TEST_F(AnnulationsEcole, UnEchecAuMilieuDeLaListeLaisseToutCommeAvant) {
    const std::uint32_t k1 = CoursPlace(), k2 = CoursPlace();
    const std::uint32_t a1 = Creer(k1, 0, Semaines(1, 4)), a2 = Creer(k2, 0, Semaines(1, 4));
    const auto avant = Image();
    // A missing cancellation in the middle of the list.
    IResultat r = TOrdreModifierDomainesAnnulationCours(0, {a1, 9999, a2}, Vide(), Semaines(1, 4)).Executer();
    EXPECT_TRUE(r && r->GetMessage() == QLatin1String("TErreurArticleInexistant"));
    EXPECT_EQ(Image(), avant);
    // A failed deletion of the labels fails the order too, and nothing stays changed.
    echecEtiquettes = Erreur(QStringLiteral("étiquettes"));
    r = TOrdreModifierDomainesAnnulationCours(0, {a1, a2}, Vide(), SemainesDe({2})).Executer();
    EXPECT_TRUE(EstEchec(r));
    EXPECT_EQ(Image(), avant);
}

TEST_F(AnnulationsEcole, SeuleCauseSurLesSemaines) {
    const std::uint32_t k = CoursPlace(), seul = CoursPlace(), substitue = CoursPlace();
    TDomaine faites{};
    ASSERT_EQ(AnnulerCours(k, CauseAnnulationManuelle, Semaines(5, 5), faites), nullptr);
    ASSERT_EQ(AnnulerCours(k, CauseAnnulationFairePlace, Semaines(5, 6), faites), nullptr);
    ASSERT_EQ(AnnulerCours(seul, CauseAnnulationManuelle, Semaines(5, 5), faites), nullptr);
    ASSERT_EQ(AnnulerCours(substitue, CauseAnnulationManuelle, Semaines(5, 5), faites), nullptr);
    const std::uint32_t remplacant = CoursPlace(Semaines(5, 5), TypeStatutCours::EnseignementRemplacement);
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, substitue, remplacant, Semaines(5, 5)).Executer(), nullptr);
    EXPECT_FALSE(EstSeuleCauseSurSemaines(k, CauseAnnulationManuelle, Semaines(5, 5)));
    EXPECT_FALSE(EstSeuleCauseSurSemaines(k, CauseAnnulationFairePlace, Semaines(5, 5)));
    EXPECT_TRUE(EstSeuleCauseSurSemaines(k, CauseAnnulationFairePlace, Semaines(6, 6)));
    EXPECT_TRUE(EstSeuleCauseSurSemaines(seul, CauseAnnulationManuelle, Semaines(1, 10)));
    EXPECT_FALSE(EstSeuleCauseSurSemaines(seul, CauseAnnulationManuelle, Semaines(6, 10))) << "does not meet";
    EXPECT_FALSE(EstSeuleCauseSurSemaines(substitue, CauseAnnulationManuelle, Semaines(5, 5))) << "substituted";
    TDomaine d{};
    DomaineAnnuleDeCours(k, d);
    EXPECT_EQ(TDomaine::EnTexte(d), QStringLiteral("[5..6]"));
}

TEST_F(AnnulationsEcole, LesParcoursSuiventLOrdreDesCausesEtRendentLesCurseurs) {
    const std::uint32_t k = CoursPlace();
    const std::uint32_t manuelle = Creer(k, 0, Semaines(1, 1));
    const std::uint32_t temporaire = Creer(k, -2, Semaines(2, 2));
    const std::uint32_t place = Creer(k, -1, Semaines(3, 3));
    const std::uint32_t s1 = CoursPlace(Semaines(1, 9), TypeStatutCours::EnseignementRemplacement);
    const std::uint32_t s2 = CoursPlace(Semaines(1, 9), TypeStatutCours::EnseignementPermanence);
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, k, s1, Semaines(4, 4)).Executer(), nullptr);
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, k, s2, Semaines(6, 6)).Executer(), nullptr);
    ASSERT_TRUE(Annulations().Handle()->XiLire(manuelle));
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    std::vector<std::uint32_t> vues;
    EXPECT_FALSE(ParcourirAnnulationsDuCoursCourant([&] {
        vues.push_back(Annulations().Handle()->XiNumeroCourant());
        return false;
    }));
    EXPECT_EQ(vues, (std::vector<std::uint32_t>{temporaire, place, manuelle})) << "-2, -1, then 0";
    vues.clear();
    EXPECT_FALSE(ParcourirSubstitutsDuCoursCourant(
        [&] {
            vues.push_back(Cours().Handle()->XiNumeroCourant());
            return false;
        },
        Semaines(5, 9)));
    EXPECT_EQ(vues, std::vector<std::uint32_t>{s2}) << "only the substitutes meeting the weeks";
    EXPECT_EQ(Annulations().Handle()->XiNumeroCourant(), manuelle);
    EXPECT_EQ(Cours().Handle()->XiNumeroCourant(), k);
}

TEST_F(AnnulationsEcole, LaVerificationSupprimeCeQuiNeTientPlus) {
    const std::uint32_t k = CoursPlace(Semaines(1, 10));
    const std::uint32_t fils = CoursPlace(Semaines(1, 10), TypeStatutCours::EnseignementNormal,
                                          TypeParenteCours::CoursFils);
    const std::uint32_t temporaire = Creer(k, CauseAnnulationTemporaire, Semaines(1, 2));
    const std::uint32_t horsCours = Creer(k, CauseAnnulationManuelle, Semaines(9, 12));
    const std::uint32_t bonne = Creer(k, CauseAnnulationFairePlace, Semaines(3, 4));
    const std::uint32_t deFils = Creer(fils, CauseAnnulationManuelle, Semaines(3, 4));
    ASSERT_NE(temporaire * horsCours * bonne * deFils, 0u);
    const QString rapport = Verifier();
    EXPECT_TRUE(rapport.contains(QStringLiteral("Annulation temporaire restée dans la base AnnulationCours : N°%1;")
                                     .arg(temporaire)))
        << rapport.toStdString();
    EXPECT_TRUE(rapport.contains(QStringLiteral("DomaineAnnulation incorrect pour l'AnnulationCours AnnulationCours : "
                                                "N°%1; Cours = %2; CauseAnnulation = 'Annulation manuelle'; "
                                                "DomaineAnnulation = '[9..12]';")
                                     .arg(horsCours)
                                     .arg(k)))
        << rapport.toStdString();
    EXPECT_TRUE(rapport.contains(QStringLiteral("Cours non annulable (père?) "))) << rapport.toStdString();
    EXPECT_EQ(Annulations().Nombre(), 1u) << "the cancellation reaching beyond its course is deleted, not cut";
    EXPECT_TRUE(Annulations().Handle()->XiExiste(bonne));
}

TEST_F(AnnulationsEcole, UnCoursSupprimeEmporteSesAnnulationsEtSesSubstitutions) {
    const std::uint32_t k = CoursPlace(), autre = CoursPlace();
    const std::uint32_t remplacant = CoursPlace(Semaines(3, 3), TypeStatutCours::EnseignementRemplacement);
    Creer(k, 0, Semaines(1, 2));
    Creer(k, -1, Semaines(3, 3));
    Creer(autre, 0, Semaines(1, 2));
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, k, remplacant, Semaines(3, 3)).Executer(), nullptr);
    ASSERT_TRUE(Cours().Handle()->XiLire(k));
    ASSERT_EQ(SupprimerCoursAcces(AccesEmploiDuTempsDeBase(0)), nullptr);
    EXPECT_EQ(Annulations().Nombre(), 1u);
    EXPECT_EQ(Annulations().Article(Annulations().TousLesNumeros().front()).Cours, autre);
    EXPECT_EQ(Substituts().Nombre(), 0u);
}

TEST_F(AnnulationsEcole, EnregistreesEtRelues) {
    const std::uint32_t k = CoursPlace(), remplacant = CoursPlace(Semaines(3, 4), TypeStatutCours::EnseignementAnnule);
    Creer(k, 0, Semaines(1, 2));
    Creer(k, -1, Semaines(3, 4));
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, k, remplacant, Semaines(3, 4)).Executer(), nullptr);
    const auto avant = Image();
    const std::uint32_t identCours = Cours().IdentDeCours(k);
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    const std::uint32_t k2 = Cours().NumeroDeCoursParIdent(identCours);
    ASSERT_EQ(k2, k);
    EXPECT_EQ(Image(), avant);
    ASSERT_EQ(Substituts().Nombre(), 1u);
    const TArticleRelationCoursSubstitut s = Substituts().Article(Substituts().TousLesNumeros().front());
    EXPECT_EQ(s.NumeroCoursNormal, k);
    EXPECT_EQ(s.NumeroCoursSubstitut, remplacant);
    EXPECT_EQ(TDomaine::EnTexte(s.Domaine), QStringLiteral("[3..4]"));
}

TEST_F(AnnulationsEcole, LesOrdresVoyagentParIdents) {
    const std::uint32_t k = CoursPlace();
    const std::uint32_t a = Creer(k, -1, Semaines(2, 3));
    QByteArray octets;
    {
        TBinaryFormatter f;
        TOrdreCreerAnnulationCours(0, Semaines(5, 6), -1, k).EcrireRequete(f);
        TOrdreModifierDomainesAnnulationCours(0, {a}, Semaines(7, 7), Semaines(2, 2)).EcrireRequete(f);
        octets = static_cast<QBuffer*>(f.GetFlux())->data();
    }
    QBuffer b(&octets);
    b.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &b);
    TOrdreCreerAnnulationCours creation(0, Vide(), 0, 0);
    creation.LireRequete(f);
    EXPECT_EQ(creation.Cours, k);
    EXPECT_EQ(creation.CauseAnnulation, -1);
    EXPECT_EQ(TDomaine::EnTexte(creation.Domaine), QStringLiteral("[5..6]"));
    TOrdreModifierDomainesAnnulationCours modification(0, {}, Vide(), Vide());
    modification.LireRequete(f);
    EXPECT_EQ(modification.Annulations, std::vector<std::uint32_t>{a});
    EXPECT_EQ(TDomaine::EnTexte(modification.DomaineAjout), QStringLiteral("[7]"));
    // A count beyond the bytes left is refused before anything is allocated.
    QByteArray tronque = octets.left(octets.size() - 10);
    QBuffer bt(&tronque);
    bt.open(QIODevice::ReadOnly);
    TBinaryFormatter ft(EEncodage::Windows1252, false, &bt);
    creation.LireRequete(ft);
    EXPECT_THROW(modification.LireRequete(ft), EErreurFlux);
}

// A file of version 13 holds the week sets as 7-byte sets; a course Ident that names no course is told.
TEST_F(AnnulationsEcole, LesAnciennesDispositionsSeLisent) {
    const std::uint32_t k = CoursPlace(), remplacant = CoursPlace(Semaines(1, 9), TypeStatutCours::EnseignementRemplacement);
    TypeVersion v13;
    v13.Initialiser();
    v13.N1 = 13;
    const auto fichier = [](std::uint32_t ident, std::uint32_t a, std::uint32_t b) {
        QByteArray o(20, '\0');
        qToLittleEndian<std::uint32_t>(ident, o.data());
        qToLittleEndian<std::uint32_t>(a, o.data() + 4);
        qToLittleEndian<std::uint32_t>(b, o.data() + 8);
        o[12] = char(0x0C); // weeks 2 and 3
        o[18] = char(0x01); // week 48
        o[19] = char(0x7F); // reserved, not a week
        return o;
    };
    const auto octets = [](const QByteArray& o) { return reinterpret_cast<const unsigned char*>(o.constData()); };
    {
        auto t = TNetAnnulationCours::CreerTableAnnulationCours(Base(), v13, -1);
        ASSERT_EQ(t->TailleArticle(), 20u);
        TArticleAnnulationCours a{};
        EXPECT_EQ(t->ConvertirDepuisFichier(octets(fichier(7, Cours().IdentDeCours(k), std::uint32_t(-1))),
                                            reinterpret_cast<unsigned char*>(&a), 0),
                  nullptr);
        EXPECT_EQ(a.Ident, 7u);
        EXPECT_EQ(a.Cours, k);
        EXPECT_EQ(a.CauseAnnulation, -1);
        EXPECT_EQ(TDomaine::EnTexte(a.DomaineAnnulation), QStringLiteral("[2..3,48]"));
        EXPECT_EQ(a.DomaineAnnulation.Octets[7], 0);
        const IResultat r = t->ConvertirDepuisFichier(octets(fichier(8, 424242, 0)), reinterpret_cast<unsigned char*>(&a), 0);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->NombreResultats(), 1);
        EXPECT_EQ(r->Resultats().front()->GetMessage(), QStringLiteral("Cours annulé invalide"));
        EXPECT_EQ(a.Cours, 0u);
    }
    {
        auto t = TNetRelationCoursSubstitut::CreerTableRelationCoursSubstitut(Base(), v13, -1);
        TArticleRelationCoursSubstitut a{};
        EXPECT_EQ(t->ConvertirDepuisFichier(
                      octets(fichier(9, Cours().IdentDeCours(k), Cours().IdentDeCours(remplacant))),
                      reinterpret_cast<unsigned char*>(&a), 0),
                  nullptr);
        EXPECT_EQ(a.NumeroCoursNormal, k);
        EXPECT_EQ(a.NumeroCoursSubstitut, remplacant);
        EXPECT_EQ(TDomaine::EnTexte(a.Domaine), QStringLiteral("[2..3,48]"));
    }
}

// A course gone without its cancellations and substitute links (a damaged base): the repair made as a
// base opens deletes them, so that the base saves again.
TEST_F(AnnulationsEcole, SansSonCoursUneAnnulationEstReparee) {
    const std::uint32_t k = CoursPlace(), garde = CoursPlace();
    const std::uint32_t remplacant = CoursPlace(Semaines(1, 9), TypeStatutCours::EnseignementRemplacement);
    Creer(k, 0, Semaines(1, 2));
    Creer(garde, 0, Semaines(1, 2));
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, k, remplacant, Semaines(3, 3)).Executer(), nullptr);
    ASSERT_EQ(Cours().SupprimerArticle(k), nullptr);
    const std::vector<TNetXi*> tables = TablesAReferenceObligatoireManquante(Base());
    EXPECT_NE(std::find(tables.begin(), tables.end(), &Annulations()), tables.end());
    EXPECT_NE(std::find(tables.begin(), tables.end(), &Substituts()), tables.end());
    const IResultat rapport = ReparerReferencesObligatoiresManquantes(Base());
    ASSERT_TRUE(rapport);
    EXPECT_TRUE(rapport->GetMessage().contains(QStringLiteral("NumeroCours incorrect pour l'AnnulationCours")))
        << rapport->GetMessage().toStdString();
    EXPECT_EQ(Annulations().Nombre(), 1u);
    EXPECT_EQ(Substituts().Nombre(), 0u);
    EXPECT_NO_THROW(Base().Enregistrer());
}

// ---- Absence causes, with a stand-in absence table (the absences' area is not built) ----

struct TArticleAbsenceEssai {
    std::uint32_t Ident;
    std::uint32_t Reserve;
};

class TNetAbsenceEssai : public TNetTableEntite<TArticleAbsenceEssai> {
public:
    explicit TNetAbsenceEssai(INetBaseTables& base) : TNetTableEntite(base, Description()) {}
    static std::shared_ptr<const TDescriptionTable> Description() {
        static const auto d = [] {
            TDeclarationTable<TArticleAbsenceEssai> t(QStringLiteral("ABSENCE"), QStringLiteral("TNetAbsence"));
            t.Champ(QStringLiteral("Reserve"), &TArticleAbsenceEssai::Reserve);
            t.FormatCourantCompact();
            return t.Construire();
        }();
        return d;
    }
};

class AnnulationsAbsences : public AnnulationsEcole {
protected:
    struct TAbsence {
        TypeGenreRessource Genre;
        std::uint32_t Ressource;
        TDomaine Semaines;
    };
    std::map<std::uint32_t, TAbsence> absences;

    void SetUp() override {
        EnregistrerCreationTable(QStringLiteral("ABSENCE"), [](INetBaseTables& t, const TypeVersion& v, int) {
            return std::unique_ptr<TCustomNetDonnee>(PreparerTable(std::make_unique<TNetAbsenceEssai>(t), v));
        });
        ServicesAbsencesAnnulation().SemainesAbsence = [this](INetBaseTables&, std::uint32_t a) {
            return absences.count(a) ? absences.at(a).Semaines : Vide();
        };
        ServicesAbsencesAnnulation().RessourceAbsence = [this](INetBaseTables&, std::uint32_t a,
                                                               TypeGenreRessource& genre, std::uint32_t& ressource) {
            if (!absences.count(a)) return false;
            genre = absences.at(a).Genre;
            ressource = absences.at(a).Ressource;
            return true;
        };
        AnnulationsEcole::SetUp();
    }
    void TearDown() override {
        AnnulationsEcole::TearDown();
        EnregistrerCreationTable(QStringLiteral("ABSENCE"), {});
        ServicesAbsencesAnnulation() = {};
    }
    static TNetAbsenceEssai& Absences() { return *static_cast<TNetAbsenceEssai*>(Base().TableXi(QStringLiteral("ABSENCE"))); }
    std::int32_t Absence(TypeGenreRessource genre, std::uint32_t ressource, const TDomaine& semaines) {
        TArticleAbsenceEssai a{};
        std::uint32_t n = 0;
        EXPECT_EQ(Absences().CreerArticle(a, n), nullptr);
        absences[n] = {genre, ressource, semaines};
        return std::int32_t(n);
    }
};

TEST_F(AnnulationsAbsences, UnProfesseurAbsentAnnuleSesCours) {
    const std::uint32_t k = CoursPlace(), kp = CoursPlace();
    Lier(k, testcoursressources::Prof, martin);
    Lier(kp, testcoursressources::Par, partieA1);
    const std::int32_t martinAbsent = Absence(testcoursressources::Prof, martin, Semaines(2, 9));
    const std::int32_t classeAbsente = Absence(testcoursressources::Cla, classeA, Semaines(1, 40));
    TDomaine faites{};
    ASSERT_EQ(AnnulerCours(k, martinAbsent, SemainesDe({2, 9}), faites), nullptr);
    ASSERT_EQ(AnnulerCours(kp, classeAbsente, Semaines(4, 4), faites), nullptr);
    EXPECT_TRUE(EstCoursAnnuleParAbsenceEnSemaine(k, 9));
    EXPECT_FALSE(EstCoursAnnuleParAbsenceEnSemaine(k, 5));
    EXPECT_TRUE(EstCoursAnnuleParAbsenceDeRessource(k, MasqueDomaine, testcoursressources::Prof, martin));
    EXPECT_FALSE(EstCoursAnnuleParAbsenceDeRessource(k, MasqueDomaine, testcoursressources::Prof, durand));
    EXPECT_FALSE(EstCoursAnnuleParAbsenceDeRessource(k, Semaines(3, 8), testcoursressources::Prof, martin));
    EXPECT_TRUE(EstCoursAnnuleParAbsenceDeRessource(kp, MasqueDomaine, testcoursressources::Par, partieA1))
        << "the class of the part is absent";
    EXPECT_EQ(ListeAbsencesAnnulantCours(k, MasqueDomaine, testcoursressources::Prof),
              std::vector<std::uint32_t>{std::uint32_t(martinAbsent)});
    EXPECT_TRUE(Verifier().isEmpty()) << Verifier().toStdString();

    ASSERT_EQ(ConvertirAnnulationsParAbsence(), nullptr);
    const auto attendu = std::map<std::pair<std::uint32_t, std::int32_t>, QString>{
        {{k, 0}, QStringLiteral("[2,9]")}, {{kp, 0}, QStringLiteral("[4]")}};
    EXPECT_EQ(Image(), attendu);
}

TEST_F(AnnulationsAbsences, LaVerificationDesCausesDAbsence) {
    const std::uint32_t k = CoursPlace(), kp = CoursPlace();
    Lier(k, testcoursressources::Prof, martin);
    Lier(kp, testcoursressources::Par, partieA1);
    const std::int32_t durandAbsent = Absence(testcoursressources::Prof, durand, Semaines(1, 40));
    const std::int32_t classeAbsente = Absence(testcoursressources::Cla, classeA, Semaines(1, 40));
    const std::int32_t courte = Absence(testcoursressources::Prof, martin, Semaines(3, 3));
    const std::uint32_t horsCours = Creer(k, durandAbsent, Semaines(5, 6));
    const std::uint32_t valable = Creer(kp, classeAbsente, Semaines(5, 6));
    const std::uint32_t tropLongue = Creer(k, courte, Semaines(3, 4));
    ASSERT_NE(horsCours * valable * tropLongue, 0u);
    EXPECT_TRUE(VerifierCausesAnnulations(OptionVerification(OV_AvecMessage)) == false);
    const QString rapport = Verifier();
    EXPECT_TRUE(rapport.contains(QStringLiteral("NumeroAnnulation a probleme de validite AnnulationCours : N°%1;")
                                     .arg(horsCours)))
        << rapport.toStdString();
    EXPECT_TRUE(rapport.contains(QStringLiteral("Suppression de l'annulationAnnulationCours : N°%1;").arg(horsCours)))
        << rapport.toStdString();
    EXPECT_TRUE(rapport.contains(QStringLiteral("DomaineAnnulation incorrect pour l'AnnulationCours AnnulationCours : N°%1;")
                                     .arg(tropLongue)))
        << "beyond its absence's weeks";
    EXPECT_EQ(Annulations().TousLesNumeros(), std::vector<std::uint32_t>{valable});

    // A deleted absence: no new cancellation for it, and the load check deletes the one left.
    ASSERT_EQ(Absences().SupprimerArticle(std::uint32_t(classeAbsente)), nullptr);
    IResultat r;
    EXPECT_EQ(Creer(k, classeAbsente, Semaines(7, 7), &r), 0u);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("TErreurArticleInexistant"));
    EXPECT_TRUE(Verifier().contains(QStringLiteral("Numero absence (dans CauseAnnulation) incorrect pour l'AnnulationCours")));
    EXPECT_EQ(Annulations().Nombre(), 0u);
}

TEST_F(AnnulationsAbsences, UneCauseDAbsenceEnregistreeEtRelue) {
    const std::uint32_t k = CoursPlace();
    Absence(testcoursressources::Prof, martin, Semaines(1, 1)); // takes number 1, deleted below
    const std::int32_t absence = Absence(testcoursressources::Prof, martin, Semaines(1, 40));
    Creer(k, absence, Semaines(2, 3));
    ASSERT_EQ(Absences().SupprimerArticle(1), nullptr);
    const std::uint32_t ident = Absences().Article(std::uint32_t(absence)).Ident;
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    const std::uint32_t relue = Absences().NumeroVerifie(ident, 0);
    const auto attendu = std::map<std::pair<std::uint32_t, std::int32_t>, QString>{
        {{k, std::int32_t(relue)}, QStringLiteral("[2..3]")}};
    EXPECT_EQ(Image(), attendu);
}

TEST_F(AnnulationsAbsences, UneRessourceQuiQuitteLeCoursEmporteSesAnnulationsDAbsence) {
    const std::uint32_t k = CoursPlace();
    const std::uint32_t relationMartin = Lier(k, testcoursressources::Prof, martin, Semaines(1, 20));
    Lier(k, testcoursressources::Prof, durand);
    const std::int32_t martinAbsent = Absence(testcoursressources::Prof, martin, Semaines(1, 40));
    const std::int32_t durandAbsent = Absence(testcoursressources::Prof, durand, Semaines(1, 40));
    Creer(k, martinAbsent, SemainesDe({3, 25}));
    Creer(k, durandAbsent, Semaines(3, 4));
    ASSERT_TRUE(Relations().Handle()->XiLire(relationMartin));
    ASSERT_EQ(SupprimerRelationCoursRessourceAcces(AccesEmploiDuTempsDeBase(0)), nullptr);
    const auto attendu = std::map<std::pair<std::uint32_t, std::int32_t>, QString>{
        {{k, martinAbsent}, QStringLiteral("[25]")}, {{k, durandAbsent}, QStringLiteral("[3..4]")}};
    EXPECT_EQ(Image(), attendu) << "only the weeks of the relation that went, only for its resource's absence";
}

// ---- Substitute relations ----

TEST_F(AnnulationsEcole, SubstitutsCreationEtSemaines) {
    const std::uint32_t normal = CoursPlace();
    const std::uint32_t remplacant = CoursPlace(Semaines(1, 10), TypeStatutCours::EnseignementRemplacement);
    EXPECT_EQ(TOrdreCreerRelationCoursSubstitut(0, normal, remplacant, SemainesDe({0, 53})).Executer()->GetMessage(),
              QStringLiteral("TErreurArgumentsInvalides"));
    EXPECT_EQ(TOrdreCreerRelationCoursSubstitut(0, normal, 9999, Semaines(1, 2)).Executer()->GetMessage(),
              QStringLiteral("TErreurArticleInexistant"));
    TOrdreCreerRelationCoursSubstitut creation(0, normal, remplacant, Semaines(6, 8));
    ASSERT_EQ(creation.Executer(), nullptr);
    const std::uint32_t r = creation.Relation;
    ASSERT_NE(r, 0u);
    ASSERT_EQ(TOrdreModifierDomaineRelationsCoursSubstitut(0, {r}, MasqueDomaine, Semaines(3, 4)).Executer(), nullptr);
    EXPECT_EQ(TDomaine::EnTexte(Substituts().Article(r).Domaine), QStringLiteral("[3..4]"));
    ASSERT_EQ(TOrdreModifierDomaineRelationsCoursSubstitut(0, {r}, MasqueDomaine, Vide()).Executer(), nullptr);
    EXPECT_EQ(Substituts().Nombre(), 0u) << "a relation without weeks goes";
}

TEST_F(AnnulationsEcole, SubstitutsEtiquettesDesSemainesRetirees) {
    const std::uint32_t normal = CoursPlace();
    const std::uint32_t remplacant = CoursPlace(Semaines(1, 10), TypeStatutCours::EnseignementRemplacement);
    TOrdreCreerRelationCoursSubstitut creation(0, normal, remplacant, Semaines(6, 8));
    ASSERT_EQ(creation.Executer(), nullptr);
    // The normal course stays cancelled on week 7: its label of week 7 is kept.
    Creer(normal, 0, Semaines(7, 7));
    etiquettesSupprimees.clear();
    ASSERT_EQ(TOrdreModifierDomaineRelationsCoursSubstitut(0, {creation.Relation}, Semaines(6, 7), Vide()).Executer(),
              nullptr);
    const std::vector<std::pair<std::uint32_t, QString>> attendues = {{normal, QStringLiteral("[6]")},
                                                                      {remplacant, QStringLiteral("[6..7]")}};
    EXPECT_EQ(etiquettesSupprimees, attendues);
}

TEST_F(AnnulationsEcole, SubstitutsLiesEtVerifies) {
    const std::uint32_t normal = CoursPlace(Semaines(1, 20));
    const std::uint32_t s1 = CoursPlace(Semaines(1, 20), TypeStatutCours::EnseignementRemplacement);
    const std::uint32_t s2 = CoursPlace(Semaines(1, 20), TypeStatutCours::EnseignementPermanence);
    const std::uint32_t s3 = CoursPlace(Semaines(1, 20), TypeStatutCours::EnseignementAnnule);
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, normal, s1, Semaines(2, 3)).Executer(), nullptr);
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, normal, s2, Semaines(3, 4)).Executer(), nullptr);
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, normal, s3, Semaines(9, 9)).Executer(), nullptr);
    TDomaine resultat{};
    const std::vector<std::uint32_t> lies = CoursLiesParSubstitution(s1, MasqueDomaine, resultat);
    EXPECT_EQ(lies, (std::vector<std::uint32_t>{normal, s1, s2})) << "the normal course first";
    EXPECT_EQ(TDomaine::EnTexte(resultat), QStringLiteral("[2..3]"));
    EXPECT_EQ(CoursNormalDeSubstitut(s2), normal);
    EXPECT_FALSE(EstSubstitutOrphelin(s2));

    // A normal course that became a parent, or a substitute that became an ordinary course: deleted at load.
    TArticleCours c = Cours().Article(s3);
    c.StatutCours = TypeStatutCours::EnseignementNormal;
    ASSERT_EQ(Cours().ModifierArticle(s3, c), nullptr);
    const std::uint32_t pere = CoursPlace(Semaines(1, 20), TypeStatutCours::EnseignementNormal,
                                          TypeParenteCours::CoursPere);
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, pere, s1, Semaines(5, 5)).Executer(), nullptr);
    TOptionsVerification options(OV_Globale, OptionsVerificationParDefaut);
    const IResultat rapport = Substituts().VerifierDonnee(&options);
    ASSERT_TRUE(rapport);
    EXPECT_TRUE(rapport->GetMessage().contains(QStringLiteral("NumeroCoursSubstitut incorrect pour la RelationCoursSubstitut")));
    EXPECT_TRUE(rapport->GetMessage().contains(QStringLiteral("NumeroCoursNormal incorrect pour la RelationCoursSubstitut")));
    EXPECT_EQ(Substituts().Nombre(), 2u);
    EXPECT_TRUE(EstSubstitutOrphelin(s1) == false);
}

} // namespace cas_AnnulationsCoursTest
