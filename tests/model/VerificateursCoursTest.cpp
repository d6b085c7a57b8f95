// The load-time checkers of the course table on small damaged fixtures: each repair (a change or a
// deletion) with its texts, a sound course left alone, passes that finish what a first repair started,
// and a damaged base that opens with its report.
#include "model/cours/VerificateursCours.h"
#include "app/Demarrage.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinRelationCours.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/ecole/InfosBase.h"
#include "model/semaines/SemainesPlaces.h"

#include "BaseCoursRessourcesTest.h"

#include <gtest/gtest.h>

namespace cas_VerificateursCoursTest {

using namespace testcoursressources;

class VerificateursCours : public EcoleCoursRessources {
protected:
    std::uint32_t ppj = 0, nonPlace = 0, calendrier = 0;

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        ppj = InfosBaseDeSlot(0).PlacesParJour;
        nonPlace = NONPLACE(0);
        ASSERT_GE(ppj, 6u);
        TNetXi* calendriers = Base().TableXi(QStringLiteral("CALENDRIER"));
        ASSERT_NE(calendriers, nullptr);
        const auto tous = calendriers->TousLesNumeros();
        calendrier = tous.empty() ? 0 : tous.front();
    }

    // A sound course of teacher martin and class A: unplaced, on its calendar.
    std::uint32_t CoursSain(TypeParenteCours parente = TypeParenteCours::CoursSimple) {
        const std::uint32_t n = CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, parente);
        TArticleCours a = Cours().Article(n);
        a.Calendrier = calendrier;
        a.Etat = TypeEtatCours::APoser;
        a.Place = parente == TypeParenteCours::CoursFils ? 0 : nonPlace;
        a.ModeRepartitionReel = parente == TypeParenteCours::CoursPere ? 5 : 0;
        Ecrire(n, a);
        Lier(n, Prof, martin);
        Lier(n, Cla, classeA);
        return n;
    }
    // Written in memory as is, past every check of the table (what a damaged file gives).
    static void Ecrire(std::uint32_t n, const TArticleCours& a) {
        ASSERT_TRUE(Cours().Handle()->XiModifierNumero(n, &a));
    }
    template <class F> static void Abimer(std::uint32_t n, F changement) {
        TArticleCours a = Cours().Article(n);
        changement(a);
        Ecrire(n, a);
    }
    static QString Verifier() {
        const IResultat r = VerifierCoursDeBase(Base());
        return r ? r->GetMessage() : QString();
    }
    static QString Description(std::uint32_t n, const char* parente, std::uint32_t pere) {
        return QStringLiteral("Cours : N°%1; Parente = %2; CoursPere = %3;")
            .arg(n)
            .arg(QString::fromUtf8(parente))
            .arg(pere);
    }
    struct Famille {
        std::uint32_t Pere, Fils1, Fils2;
    };
    Famille CreerFamille() {
        Famille f{};
        f.Pere = CoursSain(TypeParenteCours::CoursPere);
        f.Fils1 = CoursSain(TypeParenteCours::CoursFils);
        f.Fils2 = CoursSain(TypeParenteCours::CoursFils);
        EXPECT_TRUE(CreerRelationCours(f.Pere, f.Fils1));
        EXPECT_TRUE(CreerRelationCours(f.Pere, f.Fils2));
        return f;
    }
};

TEST_F(VerificateursCours, DesCoursSainsNeSontNiSignalesNiChanges) {
    const std::uint32_t simple = CoursSain();
    const Famille f = CreerFamille();
    std::vector<TArticleCours> avant;
    for (const std::uint32_t n : {simple, f.Pere, f.Fils1, f.Fils2})
        avant.push_back(Cours().Article(n));
    EXPECT_EQ(Verifier(), QString());
    int k = 0;
    for (const std::uint32_t n : {simple, f.Pere, f.Fils1, f.Fils2}) {
        const TArticleCours apres = Cours().Article(n);
        EXPECT_EQ(std::memcmp(&apres, &avant[std::size_t(k++)], sizeof(TArticleCours)), 0) << n;
    }
}

// One damaged simple course per case: the error text, then what the course became.
TEST_F(VerificateursCours, ChaqueCoursAbimeEstRepareEtChaqueReparationSignalee) {
    struct Cas {
        const char* Nom;
        std::function<void(TArticleCours&)> Dommage;
        QString Texte; // the error line, built from the damaged record's number
        std::function<void(const TArticleCours&)> Attendu;
        // Before the damage, settled by a first check (a placed course takes its placed weeks).
        std::function<void(TArticleCours&)> Preparation = {};
    };
    const std::uint32_t ppjCas = ppj;
    const std::uint32_t np = nonPlace;
    const std::uint32_t matiereParDefaut = Cours().Article(CoursSain()).Matiere;
    const std::vector<Cas> cas = {
        {"debordement de la grille", [&](TArticleCours& a) { a.Duree = ppjCas - 1; },
         QStringLiteral("Cours débordant de la grille %1"),
         [&](const TArticleCours& a) {
             EXPECT_EQ(a.Duree, ppjCas - 3);
             EXPECT_EQ(a.Etat, TypeEtatCours::Pose);
         },
         [](TArticleCours& a) {
             a.Etat = TypeEtatCours::Pose;
             a.Place = 3;
             a.Periode = TypePeriodeCours::SemaineAB;
             a.DomaineCours = MasqueDomaine;
         }},
        {"duree trop grande", [&](TArticleCours& a) { a.Duree = ppjCas + 2; },
         QStringLiteral("Duree > Places Par Jour %1"),
         [&](const TArticleCours& a) { EXPECT_EQ(a.Duree, ppjCas); }},
        {"place d'un cours non place", [](TArticleCours& a) { a.Place = 5; },
         QStringLiteral("Place < NONPLACE pour état non placé %1"),
         [&](const TArticleCours& a) { EXPECT_EQ(a.Place, np); }},
        {"matiere perdue", [](TArticleCours& a) { a.Matiere = 0; },
         QStringLiteral("NumeroMatiere  : incorrect pour le cours %1"),
         [&](const TArticleCours& a) { EXPECT_EQ(a.Matiere, matiereParDefaut); }},
        {"infos de cours simple", [](TArticleCours& a) { a.InfosCours = 3; },
         QStringLiteral("InfosCours (pour cours fils ou simple) incorrect pour le cours %1"),
         [](const TArticleCours& a) { EXPECT_EQ(a.InfosCours, 2u); }},
        {"repartition reelle d'un cours simple",
         [](TArticleCours& a) {
             a.ModeRepartitionReel = 3;
             a.CoEnseignement = true;
         },
         QStringLiteral("ModeRepartitionReel incorrect pour le cours %1"),
         [](const TArticleCours& a) {
             EXPECT_EQ(a.ModeRepartitionReel, 0u);
             EXPECT_FALSE(a.CoEnseignement);
         }},
        {"semaines placees d'un cours non place", [](TArticleCours& a) { a.DomaineCours = Semaines(3, 4); },
         QStringLiteral("DomaineCours non vide incorrect pour le cours %1"),
         [](const TArticleCours& a) { EXPECT_EQ(MotDomaine(a.DomaineCours), 0u); }},
        {"pere sans fils",
         [&](TArticleCours& a) {
             a.Parente = TypeParenteCours::CoursPere;
             a.ModeRepartitionReel = 5;
             a.Periode = TypePeriodeCours::SemaineA;
         },
         QStringLiteral("Cours père sans fils %1"),
         [&](const TArticleCours& a) {
             EXPECT_EQ(a.Parente, TypeParenteCours::CoursSimple);
             EXPECT_EQ(a.Etat, TypeEtatCours::EnEchec);
             EXPECT_EQ(a.Place, np);
             EXPECT_EQ(a.Periode, TypePeriodeCours::SemaineQ);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const std::uint32_t n = CoursSain();
        if (c.Preparation) {
            Abimer(n, c.Preparation);
            Verifier();
        }
        Abimer(n, c.Dommage);
        const TArticleCours abime = Cours().Article(n);
        const QString rapport = Verifier();
        const char* parente = abime.Parente == TypeParenteCours::CoursPere ? "CoursPère" : "CoursSimple";
        EXPECT_TRUE(rapport.contains(c.Texte.arg(Description(n, parente, abime.CoursPere))))
            << rapport.toStdString();
        EXPECT_TRUE(rapport.contains(
            QStringLiteral("Modification article effectuée (Table TNetCours ArticleNumero %1)").arg(n)))
            << rapport.toStdString();
        ASSERT_TRUE(Cours().CoursExiste(n));
        c.Attendu(Cours().Article(n));
        // Repaired, the course passes.
        EXPECT_EQ(Verifier(), QString());
    }
}

TEST_F(VerificateursCours, LesCoursIrreparablesSontSupprimesAvecLeursRelations) {
    struct Cas {
        const char* Nom;
        std::function<void(VerificateursCours&, std::uint32_t)> Dommage;
        QString Texte;
    };
    const std::vector<Cas> cas = {
        {"duree nulle",
         [](VerificateursCours&, std::uint32_t n) { Abimer(n, [](TArticleCours& a) { a.Duree = 0; }); },
         QStringLiteral("Duree 0 incorrect pour le cours %1")},
        {"substitut non place",
         [](VerificateursCours&, std::uint32_t n) {
             Abimer(n, [](TArticleCours& a) { a.StatutCours = TypeStatutCours::EnseignementRemplacement; });
         },
         QStringLiteral("Cours substitut non placé %1")},
        {"sans ressource",
         [](VerificateursCours&, std::uint32_t n) {
             for (const std::uint32_t r : Relations().TousLesNumeros())
                 if (Relations().Article(r).Cours == n) {
                     ASSERT_TRUE(Relations().Handle()->XiSupprimerNumero(r));
                 }
         },
         QStringLiteral("Cours sans ressource %1")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const std::uint32_t n = CoursSain();
        c.Dommage(*this, n);
        const TArticleCours abime = Cours().Article(n);
        const QString rapport = Verifier();
        EXPECT_TRUE(rapport.contains(c.Texte.arg(Description(n, "CoursSimple", abime.CoursPere))))
            << rapport.toStdString();
        EXPECT_TRUE(rapport.contains(
            QStringLiteral("Suppression article effectuée (Table TNetCours ArticleNumero %1)").arg(n)))
            << rapport.toStdString();
        EXPECT_FALSE(Cours().CoursExiste(n));
        for (const std::uint32_t r : Relations().TousLesNumeros())
            EXPECT_NE(Relations().Article(r).Cours, n);
    }
}

// A calendar that is no record: the calendar of the course's classes, else the table's last, else none.
TEST_F(VerificateursCours, UnCalendrierPerduPrendCeluiDesClassesDuCours) {
    const std::uint32_t n = CoursSain();
    Abimer(n, [](TArticleCours& a) { a.Calendrier = 4321; });
    EXPECT_TRUE(Verifier().startsWith(QStringLiteral("NumeroCalendrier incorrect pour le cours ")));
    EXPECT_EQ(Cours().Article(n).Calendrier, calendrier);
    EXPECT_EQ(Verifier(), QString());
}

TEST_F(VerificateursCours, DeuxFreresDeMemeIdentifiantLePremierTestePerdLeSien) {
    const Famille f = CreerFamille();
    Abimer(f.Fils1, [](TArticleCours& a) { a.IdentifiantCours = 5; });
    Abimer(f.Fils2, [](TArticleCours& a) { a.IdentifiantCours = 5; });
    const QString rapport = Verifier();
    EXPECT_TRUE(rapport.contains(QStringLiteral("Frère de même identifiant (%1) %2")
                                     .arg(f.Fils2)
                                     .arg(Description(f.Fils1, "CoursFils", f.Pere))))
        << rapport.toStdString();
    // Emptied through the guarded course write, which gives a child without one a new identifier.
    EXPECT_NE(Cours().Article(f.Fils1).IdentifiantCours, 5u);
    EXPECT_NE(Cours().Article(f.Fils1).IdentifiantCours, 0u);
    EXPECT_EQ(Cours().Article(f.Fils2).IdentifiantCours, 5u);
    EXPECT_TRUE(VerifierIdentifiantCoursFils(f.Fils2, OptionsVerificationParDefaut));
}

// A child of an unplaced parent in another state takes the parent's state and NONPLACE; the next pass
// deletes it as a child off the grid.
TEST_F(VerificateursCours, UnFilsDEtatDifferentSuitSonPereQuiLeRetireEnsuite) {
    const Famille f = CreerFamille();
    Abimer(f.Fils1, [](TArticleCours& a) { a.Etat = TypeEtatCours::Pose; });
    const QString rapport = Verifier();
    EXPECT_TRUE(
        rapport.contains(QStringLiteral("Etat de cours fils différent du père incorrect pour le cours %1")
                             .arg(Description(f.Fils1, "CoursFils", f.Pere))))
        << rapport.toStdString();
    EXPECT_TRUE(rapport.contains(
        QStringLiteral("Cours fils en place NONPLACE %1").arg(Description(f.Fils1, "CoursFils", f.Pere))))
        << rapport.toStdString();
    EXPECT_FALSE(Cours().CoursExiste(f.Fils1));
    EXPECT_TRUE(Cours().CoursExiste(f.Fils2));
}

// A child's resource missing from its parent: added to the parent when nothing links it to the
// parent's resources, removed from the child when one does.
TEST_F(VerificateursCours, LesRessourcesDUnFilsRejoignentSonPereOuLeQuittent) {
    const Famille f = CreerFamille();
    Lier(f.Pere, Grp, groupe);
    Lier(f.Fils1, Prof, durand);
    Lier(f.Fils1, Cla, classeB);  // a component of the parent's group
    Lier(f.Fils2, Grp, groupe);   // groups are not tested
    Lier(f.Fils2, Par, partieA1); // its class is the parent's
    const QString rapport = Verifier();
    EXPECT_TRUE(rapport.contains(QStringLiteral("Cours fils avec ressources pas dans le père %1")
                                     .arg(Description(f.Fils1, "CoursFils", f.Pere))))
        << rapport.toStdString();
    EXPECT_FALSE(rapport.contains(QStringLiteral("ArticleNumero %1").arg(f.Fils2))) << rapport.toStdString();
    EXPECT_TRUE(EstRessourceDansCours(Prof, durand, f.Pere, MasqueDomaine));
    EXPECT_FALSE(EstRessourceDansCours(Cla, classeB, f.Pere, MasqueDomaine));
    EXPECT_FALSE(EstRessourceDansCours(Cla, classeB, f.Fils1, MasqueDomaine));
    EXPECT_TRUE(Cours().CoursExiste(f.Fils1));
    EXPECT_EQ(Verifier(), QString());
}

// A placed fortnight course cannot have weeks; a child longer than what is left of its parent is cut;
// a kinship the links contradict follows the links.
TEST_F(VerificateursCours, LesPlacesEtLesParentesIncoherentesSontReprises) {
    const std::uint32_t q = CoursSain();
    Abimer(q, [](TArticleCours& a) {
        a.Etat = TypeEtatCours::Pose;
        a.Place = 2;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomaineCours = MasqueDomaine;
    });
    EXPECT_EQ(Verifier(), QString());
    Abimer(q, [](TArticleCours& a) { a.Periode = TypePeriodeCours::SemaineQ; });
    EXPECT_TRUE(Verifier().contains(
        QStringLiteral("Cours PeriodeQ et placé %1").arg(Description(q, "CoursSimple", q))));
    EXPECT_EQ(Cours().Article(q).Etat, TypeEtatCours::APoser);
    EXPECT_EQ(Cours().Article(q).Place, nonPlace);
    EXPECT_EQ(MotDomaine(Cours().Article(q).DomaineCours), 0u);

    const Famille f = CreerFamille();
    Abimer(f.Fils1, [](TArticleCours& a) { a.Place = 1; }); // 1 + 2 places in a parent of 2
    Abimer(f.Fils2, [](TArticleCours& a) { a.Parente = TypeParenteCours::CoursSimple; });
    const QString rapport = Verifier();
    EXPECT_TRUE(rapport.contains(
        QStringLiteral("Cours fils débordant de son père %1").arg(Description(f.Fils1, "CoursFils", f.Pere))))
        << rapport.toStdString();
    EXPECT_EQ(Cours().Article(f.Fils1).Duree, 1u);
    EXPECT_TRUE(rapport.contains(
        QStringLiteral("Désynchronisation entre Parente / NumeroCoursPere et les relations cours %1")
            .arg(Description(f.Fils2, "CoursSimple", f.Pere))))
        << rapport.toStdString();
    EXPECT_EQ(Cours().Article(f.Fils2).Parente, TypeParenteCours::CoursFils);
}

TEST_F(VerificateursCours, LesNomsDeGroupeEnDoubleSontVides) {
    const std::uint32_t n = CoursSain();
    const auto nomme = [](TArticleRelationCoursRessource& r) { r.NomGroupe = QStringLiteral("G1"); };
    const std::uint32_t r1 = Lier(n, Prof, durand, MasqueDomaine, nomme);
    const std::uint32_t r2 = Lier(n, Sal, salle, MasqueDomaine, nomme);
    const QString rapport = Verifier();
    EXPECT_TRUE(rapport.contains(QStringLiteral("Duplication de nom(s) de groupe précisé : \"G1\" %1")
                                     .arg(Description(n, "CoursSimple", n))))
        << rapport.toStdString();
    EXPECT_TRUE(QString(Relations().Article(r1).NomGroupe).isEmpty());
    EXPECT_TRUE(QString(Relations().Article(r2).NomGroupe).isEmpty());
}

// A parent whose children start together and whose relations repeat a group name: saved so and opened
// again, the names are emptied, the parent is turned into a simple course (its children go) through the
// timetable order on the opened base, and the report says so.
TEST_F(VerificateursCours, UnPereAuxFilsEnCollisionSOuvreEnCoursSimple) {
    const Famille f = CreerFamille();
    const auto nomme = [](TArticleRelationCoursRessource& r) { r.NomGroupe = QStringLiteral("G1"); };
    Lier(f.Pere, Prof, durand, MasqueDomaine, nomme);
    Lier(f.Pere, Sal, salle, MasqueDomaine, nomme);
    for (const std::uint32_t fils : {f.Fils1, f.Fils2})
        Abimer(fils, [](TArticleCours& a) {
            a.Place = 0;
            a.Duree = 1;
            a.Periode = TypePeriodeCours::SemaineQ;
        });
    const std::uint32_t identPere = Cours().IdentDeCours(f.Pere);
    const std::uint32_t identFils = Cours().IdentDeCours(f.Fils1);
    ASSERT_EQ(Base().Enregistrer(), nullptr);
    Base().Fermer();
    const IResultat r = Base().Ouvrir(Fichier());
    ASSERT_NE(r, nullptr);
    QString rapport = r->GetMessage();
    for (const IResultat& e : r->TousLesResultats())
        rapport += e->GetMessage();
    EXPECT_TRUE(
        rapport.contains(QStringLiteral("Duplication de nom(s) de groupe précisé : \"G1\" Cours : N°")))
        << rapport.toStdString();
    const std::uint32_t pere = Cours().NumeroDeCoursParIdent(identPere);
    ASSERT_NE(pere, 0u);
    EXPECT_EQ(Cours().Article(pere).Parente, TypeParenteCours::CoursSimple);
    EXPECT_EQ(Cours().NumeroDeCoursParIdent(identFils), 0u);
    EXPECT_TRUE(TableRelationCours(Base())->CoursFilsDe(pere).empty());
    EXPECT_EQ(Verifier(), QString());
}

// While a repair's order runs, the checkers stand aside: nothing is reported nor repaired until it ends.
TEST_F(VerificateursCours, UnOrdreDeReparationNeRelancePasLesVerificateurs) {
    const std::uint32_t q = CoursSain();
    Abimer(q, [](TArticleCours& a) { a.Place = 5; });
    {
        TGardeOrdreDeVerificateurCours ordre;
        EXPECT_EQ(Verifier(), QString());
        EXPECT_TRUE(VerifierCoursNonPlace(q, OptionsVerificationParDefaut));
        EXPECT_EQ(Cours().Article(q).Place, 5u);
    }
    EXPECT_TRUE(Verifier().contains(QStringLiteral("Place < NONPLACE pour état non placé")));
    EXPECT_EQ(Cours().Article(q).Place, nonPlace);
}

// Co-teaching a course cannot have (a single teacher) is withdrawn; a substitute whose normal course is
// not placed goes.
TEST_F(VerificateursCours, CoEnseignementImpossibleEtSubstitutSansCoursNormalPlace) {
    const std::uint32_t seul = CoursSain();
    const std::uint32_t normal = CoursSain();
    const std::uint32_t substitut = CoursSain();
    Abimer(substitut, [](TArticleCours& a) {
        a.StatutCours = TypeStatutCours::EnseignementRemplacement;
        a.Etat = TypeEtatCours::Pose;
        a.Place = 3;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomaineCours = MasqueDomaine;
    });
    EXPECT_EQ(Verifier(), QString()); // a substitute without a link passes
    Abimer(seul, [](TArticleCours& a) { a.CoEnseignement = true; });
    TArticleRelationCoursSubstitut lien{0, normal, substitut, MasqueDomaine};
    std::uint32_t n = 0;
    ASSERT_FALSE(EstEchec(TableRelationCoursSubstitut(Base())->CreerArticle(lien, n)));
    const QString rapport = Verifier();
    EXPECT_TRUE(rapport.contains(QStringLiteral("CoEnseignement incorrect pour le cours %1")
                                     .arg(Description(seul, "CoursSimple", seul))))
        << rapport.toStdString();
    EXPECT_FALSE(Cours().Article(seul).CoEnseignement);
    EXPECT_TRUE(rapport.contains(QStringLiteral("Cours normal de susbtitut incorrect pour le cours ")))
        << rapport.toStdString();
    EXPECT_FALSE(Cours().CoursExiste(substitut));
    EXPECT_TRUE(Cours().CoursExiste(normal));
}

// The single-checker entry points: one course, its own options; without correction nothing changes.
TEST_F(VerificateursCours, UnSeulVerificateurSurUnSeulCours) {
    const std::uint32_t substitut = CoursSain();
    Abimer(substitut, [](TArticleCours& a) { a.StatutCours = TypeStatutCours::EnseignementRemplacement; });
    const std::uint32_t mal = CoursSain();
    Abimer(mal, [](TArticleCours& a) { a.Place = 1; });
    EXPECT_FALSE(VerifierEtatDeCoursSubstitut(substitut, 0));
    EXPECT_TRUE(Cours().CoursExiste(substitut));
    EXPECT_TRUE(VerifierEtatDeCoursSubstitut(mal, OptionsVerificationParDefaut));
    EXPECT_FALSE(VerifierCoursNonPlace(mal, OptionsVerificationParDefaut));
    EXPECT_EQ(Cours().Article(mal).Place, nonPlace);
    EXPECT_TRUE(VerifierCoursNonPlace(mal, 0));
    EXPECT_FALSE(VerifierEtatDeCoursSubstitut(substitut, OptionsVerificationParDefaut));
    EXPECT_FALSE(Cours().CoursExiste(substitut));
    EXPECT_FALSE(VerifierCoursConseil(999999, OptionsVerificationParDefaut));
}

// What the checkers keep of a course from one question to the next (its relations, its parent's
// children) follows the changes made in between.
TEST_F(VerificateursCours, CeQueLesVerificateursGardentSuitLesChangements) {
    const Famille f = CreerFamille();
    Lier(f.Fils1, Prof, durand);
    EXPECT_FALSE(VerifierRessourcesDeCoursFils(f.Fils1, 0));
    Lier(f.Pere, Prof, durand);
    EXPECT_TRUE(VerifierRessourcesDeCoursFils(f.Fils1, 0));

    Abimer(f.Fils1, [](TArticleCours& a) { a.IdentifiantCours = 5; });
    Abimer(f.Fils2, [](TArticleCours& a) { a.IdentifiantCours = 5; });
    EXPECT_FALSE(VerifierIdentifiantCoursFils(f.Fils1, 0));
    // The second child's link goes, as a damaged file would lose it.
    TNetRelationCours* liens = TableRelationCours(Base());
    ASSERT_NE(liens, nullptr);
    ASSERT_TRUE(liens->RelationCoursExiste(f.Pere, f.Fils2));
    ASSERT_TRUE(liens->Handle()->XiSupprimerNumero(liens->Handle()->XiNumeroCourant()));
    EXPECT_TRUE(VerifierIdentifiantCoursFils(f.Fils1, 0));
}

// Within one walk of the table, a course checked after a repair sees what the repair changed: a child
// numbered before its parent is deleted, and the parent, now without children, is reported in the
// same pass.
TEST_F(VerificateursCours, UnePasseVoitCeQuUneReparationAChangePlusTot) {
    const std::uint32_t fils = CoursSain(TypeParenteCours::CoursFils);
    const std::uint32_t pere = CoursSain(TypeParenteCours::CoursPere);
    ASSERT_TRUE(CreerRelationCours(pere, fils));
    ASSERT_LT(fils, pere);
    Abimer(fils, [&](TArticleCours& a) { a.Place = nonPlace; });
    TOptionsVerification options(OV_Globale, OptionVerification(OV_AvecCorrection) |
                                                 OptionVerification(OV_AvecMessage));
    const IResultat r = Cours().VerifierDonnee(&options);
    ASSERT_TRUE(r);
    const QString rapport = r->GetMessage();
    EXPECT_TRUE(rapport.contains(
        QStringLiteral("Cours fils en place NONPLACE %1").arg(Description(fils, "CoursFils", pere))))
        << rapport.toStdString();
    EXPECT_FALSE(Cours().CoursExiste(fils));
    EXPECT_TRUE(rapport.contains(
        QStringLiteral("Cours père sans fils %1").arg(Description(pere, "CoursPère", pere))))
        << rapport.toStdString();
    EXPECT_EQ(Cours().Article(pere).Parente, TypeParenteCours::CoursSimple);
}

// A relation naming a course number far beyond the table (written past its rules) does not stop the
// walk from reading the other courses' relations.
TEST_F(VerificateursCours, UneRelationVersUnNumeroHorsDeLaTableNeGenePasLaPasse) {
    const std::uint32_t sain = CoursSain();
    const std::uint32_t perdue = Lier(sain, Sal, salle);
    TArticleRelationCoursRessource r = Relations().Article(perdue);
    r.Cours = 0xFFFFFFF0u;
    ASSERT_TRUE(Relations().Handle()->XiModifierNumero(perdue, &r));
    EXPECT_EQ(Verifier(), QString());
    EXPECT_TRUE(Cours().CoursExiste(sain));
}

// Saved damaged, the base opens repaired with the checkers' report.
TEST_F(VerificateursCours, UneBaseAbimeeSOuvreAvecSonRapport) {
    const std::uint32_t sain = CoursSain();
    const std::uint32_t long_ = CoursSain();
    Abimer(long_, [&](TArticleCours& a) { a.Duree = ppj + 5; });
    const std::uint32_t nul = CoursSain();
    Abimer(nul, [](TArticleCours& a) { a.Duree = 0; });
    const std::uint32_t identLong = Cours().IdentDeCours(long_);
    const std::uint32_t identSain = Cours().IdentDeCours(sain);
    const std::uint32_t identNul = Cours().IdentDeCours(nul);
    ASSERT_EQ(Base().Enregistrer(), nullptr);
    Base().Fermer();
    const IResultat r = Base().Ouvrir(Fichier());
    ASSERT_NE(r, nullptr);
    const QString rapport = r->GetMessage() + [&] {
        QString s;
        for (const IResultat& e : r->TousLesResultats())
            s += e->GetMessage();
        return s;
    }();
    EXPECT_TRUE(rapport.contains(QStringLiteral("Duree > Places Par Jour"))) << rapport.toStdString();
    EXPECT_TRUE(rapport.contains(QStringLiteral("Duree 0 incorrect pour le cours"))) << rapport.toStdString();
    EXPECT_EQ(Cours().Article(Cours().NumeroDeCoursParIdent(identLong)).Duree, ppj);
    EXPECT_NE(Cours().NumeroDeCoursParIdent(identSain), 0u);
    EXPECT_EQ(Cours().NumeroDeCoursParIdent(identNul), 0u);
}

// The co-teaching of a course and the normal course of a substitute are checked against the base's own
// tables: a course co-taught by one teacher loses it, two teachers keep it (a distribution mode does not
// forbid it, as the field order accepts); a substitute whose relation names an unplaced normal course
// goes.
TEST_F(VerificateursCours, CoEnseignementEtCoursNormalDesSubstitutsSelonLesTables) {
    struct CasCo {
        const char* Nom;
        bool DeuxProfesseurs;
        std::uint8_t ModeRepartition;
        bool Garde;
    };
    for (const CasCo& k : {CasCo{"un professeur", false, 0, false}, CasCo{"deux professeurs", true, 0, true},
                           CasCo{"deux professeurs et un mode", true, 1, true}}) {
        SCOPED_TRACE(k.Nom);
        const std::uint32_t n = CoursSain();
        if (k.DeuxProfesseurs) Lier(n, Prof, durand);
        Abimer(n, [&](TArticleCours& a) {
            a.CoEnseignement = true;
            a.ModeRepartition = k.ModeRepartition;
        });
        const QString rapport = Verifier();
        EXPECT_EQ(rapport.contains(QStringLiteral("CoEnseignement incorrect pour le cours %1")
                                       .arg(Description(n, "CoursSimple", Cours().Article(n).CoursPere))),
                  !k.Garde)
            << rapport.toStdString();
        EXPECT_EQ(Cours().Article(n).CoEnseignement, k.Garde);
    }

    // A placed normal course (its placed weeks settled by a first check) and one left unplaced.
    const std::uint32_t normal = CoursSain();
    const std::uint32_t nonPlaceNormal = CoursSain();
    Abimer(normal, [&](TArticleCours& a) {
        a.Etat = TypeEtatCours::Pose;
        a.Place = 1;
        a.Periode = TypePeriodeCours::SemaineAB;
        a.DomaineCours = MasqueDomaine;
    });
    Verifier();
    ASSERT_TRUE(TDomaine::Contient(4, Cours().Article(normal).DomaineCours));
    struct CasSubstitut {
        const char* Nom;
        std::uint32_t Normal;
        bool Garde;
    };
    for (const CasSubstitut& k : {CasSubstitut{"cours normal place", normal, true},
                                  CasSubstitut{"cours normal non place", nonPlaceNormal, false}}) {
        SCOPED_TRACE(k.Nom);
        const std::uint32_t substitut = CoursSain();
        Abimer(substitut, [&](TArticleCours& a) {
            a.StatutCours = TypeStatutCours::EnseignementRemplacement;
            a.Etat = TypeEtatCours::Pose;
            a.Place = 1;
            a.Periode = TypePeriodeCours::SemaineAB;
            a.DomaineCours = Semaines(3, 5);
            a.DomainePotentiel = Semaines(3, 5);
        });
        TArticleRelationCoursSubstitut r{};
        r.NumeroCoursNormal = k.Normal;
        r.NumeroCoursSubstitut = substitut;
        r.Domaine = Semaines(3, 5);
        std::uint32_t numero = 0;
        ASSERT_EQ(TableRelationCoursSubstitut(Base())->CreerArticle(r, numero), nullptr);
        const std::uint32_t pere = Cours().Article(substitut).CoursPere;
        const QString rapport = Verifier();
        EXPECT_EQ(rapport.contains(QStringLiteral("Cours normal de susbtitut incorrect pour le cours %1")
                                       .arg(Description(substitut, "CoursSimple", pere))),
                  !k.Garde)
            << rapport.toStdString();
        EXPECT_EQ(Cours().CoursExiste(substitut), k.Garde) << rapport.toStdString();
    }
}

} // namespace cas_VerificateursCoursTest
