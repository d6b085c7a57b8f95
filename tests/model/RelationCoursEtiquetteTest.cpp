// Course labels by week: the orders and their refusals, one label per course and week, remembering and
// putting back a course's labels, the labels kept in step with cancellations and substitutes, a deleted
// label or course, the load checks, save and reopen, the older layout.
#include "BaseCoursRessourcesTest.h"

#include "database/FusionBase.h"
#include "database/OrdreReseau.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/AnnulationsCours.h"
#include "model/cours/OrdresAnnulationCours.h"
#include "model/cours/OrdresZEF_EtiquetteCours.h"
#include "model/cours/OrdresZEF_RelationCoursEtiquette.h"
#include "model/cours/OrdresZEF_RelationCoursSubstitut.h"
#include "model/cours/WinEtiquetteCours.h"
#include "model/cours/WinRelationCoursEtiquette.h"
#include "model/cours/WinRelationCoursSubstitut.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <set>
#include <tuple>
#include <vector>

namespace cas_RelationCoursEtiquetteTest {

using testcoursressources::EcoleCoursRessources;
using testcoursressources::Semaines;

std::tuple<int, int, int> Refus(const IResultat& r) {
    if (!EstEchec(r)) return {0, 0, 0};
    auto code = std::dynamic_pointer_cast<TResultatParCode>(r);
    return code ? std::tuple<int, int, int>{code->GetModule(), code->GetCode(), code->GetNum()}
                : std::tuple<int, int, int>{-1, -1, -1};
}

// A result's message with those of every result it holds.
QString TexteComplet(const IResultat& r) {
    if (!r) return {};
    QString texte = r->GetMessage();
    for (const IResultat& sous : r->Resultats())
        texte += QStringLiteral("\n") + TexteComplet(sous);
    return texte;
}

using TTriplet = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>; // course, label, week

class EtiquettesParSemaineEcole : public EcoleCoursRessources {
protected:
    std::uint32_t absence = 0, annule = 0, maison = 0; // two built-in labels and one of the school's

    void SetUp() override {
        EcoleCoursRessources::SetUp();
        absence = Etiquettes().NumeroEtiquetteCoursDeLibelle(QStringLiteral("Absence"));
        annule = Etiquettes().NumeroEtiquetteCoursDeLibelle(QStringLiteral("Cours annulé"));
        IResultatParCode r;
        ASSERT_TRUE(CreerEtiquetteCours(QStringLiteral("Sortie"), r));
        maison = Etiquettes().Handle()->XiNumeroCourant();
        ASSERT_NE(absence * annule * maison, 0u);
    }

    static TNetEtiquetteCours& Etiquettes() { return *TableEtiquetteCours(Base()); }
    static TNetRelationCoursEtiquette& ParSemaine() { return *TableRelationCoursEtiquette(Base()); }

    // A placed course on those weeks with a teacher (so that it survives the load checks).
    std::uint32_t CoursPlace(const TDomaine& places = Semaines(1, 40),
                             TypeStatutCours statut = TypeStatutCours::EnseignementNormal) {
        const std::uint32_t n = CreerCours(MasqueDomaine, statut);
        TArticleCours c = Cours().Article(n);
        c.DomaineCours = places;
        c.Etat = TypeEtatCours::Pose;
        EXPECT_EQ(Cours().ModifierArticle(n, c), nullptr);
        Lier(n, testcoursressources::Prof, martin);
        return n;
    }
    std::uint32_t Annuler(std::uint32_t cours, const TDomaine& semaines) {
        TOrdreCreerAnnulationCours o(0, semaines, 0, cours);
        EXPECT_EQ(o.Executer(), nullptr);
        return o.Annulation;
    }
    IResultat Creer(std::uint32_t cours, std::uint32_t etiquette, std::uint32_t semaine,
                    std::uint8_t mode = ModeFaire) {
        return TOrdreCreerRelationCoursEtiquette(ParSemaine(), cours, etiquette, semaine, mode).Executer();
    }
    // A record written straight into the table, as a damaged or older base may hold it.
    std::uint32_t Ecrire(std::uint32_t cours, std::uint32_t etiquette, std::uint32_t semaine) {
        TArticleRelationCoursEtiquette a{0, cours, etiquette, semaine};
        std::uint32_t n = 0;
        EXPECT_FALSE(ParSemaine().CreerArticle(a, n));
        return n;
    }
    std::set<TTriplet> Image() {
        std::set<TTriplet> image;
        for (const std::uint32_t n : ParSemaine().TousLesNumeros()) {
            const TArticleRelationCoursEtiquette a = ParSemaine().Article(n);
            image.emplace(a.NumeroCours, a.NumeroEtiquetteCours, a.Semaine);
        }
        return image;
    }
};

TEST_F(EtiquettesParSemaineEcole, LesOrdresDeCreationEtDeSuppressionEtLeursRefus) {
    const std::uint32_t k = CoursPlace();
    ASSERT_EQ(Creer(k, absence, 5), nullptr);
    const std::uint32_t premiere = ParSemaine().NumeroRelation(k, absence, 5);
    ASSERT_NE(premiere, 0u);
    const int M = ModuleRelationCoursEtiquette;
    struct Cas {
        const char* quoi;
        TArticleRelationCoursEtiquette modele;
        std::tuple<int, int, int> refus;
    };
    const Cas cas[] = {
        {"no such course", {0, 9999, absence, 5}, {M, 32, 9999}},
        {"no such label", {0, k, 9999, 5}, {M, 106, 9999}},
        {"the triple twice", {0, k, absence, 5}, {M, 39, int(premiere)}},
    };
    for (const Cas& c : cas)
        for (const std::uint8_t mode : {ModeVerifier, ModeFaire})
            EXPECT_EQ(
                Refus(TOrdreCreerRelationCoursEtiquetteSurModele(ParSemaine(), c.modele, mode).Executer()),
                c.refus)
                << c.quoi << " mode " << int(mode);
    // The course and the label travel by Idents: one that has none fails the request.
    EXPECT_EQ(Refus(Creer(9999, absence, 6)), std::make_tuple(M, 11, -1));
    EXPECT_EQ(Refus(Creer(k, 9999, 6)), std::make_tuple(M, 11, -1));
    // Check-only writes nothing, then the same order does.
    EXPECT_EQ(Creer(k, annule, 6, ModeVerifier), nullptr);
    EXPECT_EQ(Image(), (std::set<TTriplet>{{k, absence, 5}}));
    EXPECT_EQ(Creer(k, annule, 6), nullptr);
    EXPECT_EQ(Image(), (std::set<TTriplet>{{k, absence, 5}, {k, annule, 6}}));

    IResultatParCode r;
    EXPECT_FALSE(SupprimerRelationCoursEtiquette(4242, false, r));
    EXPECT_EQ(Refus(r), std::make_tuple(M, 3, 4242));
    TOrdreSupprimerRelationCoursEtiquette verification(ParSemaine(), true, ModeVerifier);
    verification.SetArticle(premiere);
    EXPECT_EQ(verification.Executer(), nullptr);
    EXPECT_EQ(Image().size(), 2u);
    TArrayOfNumero tableau(false, false);
    tableau.Ajouter(premiere);
    tableau.Ajouter(4242);
    const IResultat echec =
        TOrdreSupprimerTableauDeRelationsCoursEtiquette(&tableau, ParSemaine(), ModeVerifierPuisFaire)
            .Executer();
    ASSERT_TRUE(EstEchec(echec));
    ASSERT_EQ(tableau.Nombre(), 1) << "the array keeps what failed";
    EXPECT_EQ(tableau.Element(0), 4242u);
    EXPECT_EQ(Image(), (std::set<TTriplet>{{k, annule, 6}})) << "the record that exists goes";
}

TEST_F(EtiquettesParSemaineEcole, UneEtiquetteParSemaineSeRemplaceSeMemoriseEtSeRemet) {
    const std::uint32_t k = CoursPlace();
    IResultatParCode r;
    ASSERT_TRUE(AffecterEtiquetteCoursSemaine(k, absence, 3, r));
    ASSERT_TRUE(AffecterEtiquetteCoursSemaine(k, annule, 4, r));
    ASSERT_TRUE(AffecterEtiquetteCoursSemaine(k, maison, 3, r)) << "week 3 changes label";
    EXPECT_EQ(ParSemaine().Courant().NumeroEtiquetteCours, maison) << "the new record is current";
    EXPECT_EQ(Image(), (std::set<TTriplet>{{k, maison, 3}, {k, annule, 4}}));
    EXPECT_TRUE(ChercherRelationCoursEtiquetteSemaine(k, 4));
    EXPECT_FALSE(ChercherRelationCoursEtiquetteSemaine(k, 5));

    // Remembered on weeks 3 to 5, then deleted, then put back on weeks 4 to 5 only.
    MappingCardinalCardinal correspondance;
    correspondance.Affecter(40, absence); // emptied first
    TRelationCoursEtiquette::EtiquettesParSemaine(k, Semaines(3, 5), correspondance);
    ASSERT_EQ(correspondance.Nombre(), 2);
    EXPECT_EQ(correspondance.Valeur(3), maison);
    EXPECT_EQ(correspondance.Valeur(4), annule);
    ASSERT_EQ(SupprimerEtiquettesCoursSemaines(0, k, MasqueDomaine), nullptr);
    EXPECT_TRUE(Image().empty());
    AffecterEtiquettesCours(0, k, Semaines(4, 5), correspondance);
    EXPECT_EQ(Image(), (std::set<TTriplet>{{k, annule, 4}}));
    AffecterEtiquettesCours(0, 9999, Semaines(1, 52), correspondance);
    EXPECT_EQ(Image().size(), 1u) << "a course that does not exist gets nothing";

    TArrayOfNumero liste(false, false);
    EXPECT_EQ(ListerRelationsEtiquetteDeCours(liste, k), 1);
    EXPECT_EQ(ListerRelationsDeEtiquette(liste, maison), 0);
    std::vector<std::uint32_t> vus;
    EXPECT_FALSE(ParcourirEtiquettesDeCours(k, [&] {
        vus.push_back(Etiquettes().Handle()->XiNumeroCourant());
        return false;
    }));
    EXPECT_EQ(vus, std::vector<std::uint32_t>{annule});
}

// The orders that give weeks back (cancellations, substitutes) take the course's labels of those weeks.
TEST_F(EtiquettesParSemaineEcole, LesEtiquettesSuiventLesAnnulationsEtLesSubstitutions) {
    const std::uint32_t k = CoursPlace();
    const std::uint32_t a = Annuler(k, Semaines(8, 12));
    ASSERT_NE(a, 0u);
    for (const std::uint32_t s : {8u, 9u, 10u, 11u})
        ASSERT_EQ(Creer(k, annule, s), nullptr);
    ASSERT_EQ(TOrdreModifierDomainesAnnulationCours(0, {a}, DomaineDeMot(0), Semaines(9, 10)).Executer(),
              nullptr);
    EXPECT_EQ(Image(), (std::set<TTriplet>{{k, annule, 8}, {k, annule, 11}}));

    const std::uint32_t normal = CoursPlace();
    const std::uint32_t remplacant = CoursPlace(Semaines(1, 10), TypeStatutCours::EnseignementRemplacement);
    TOrdreCreerRelationCoursSubstitut substitution(0, normal, remplacant, Semaines(6, 8));
    ASSERT_EQ(substitution.Executer(), nullptr);
    for (const std::uint32_t s : {6u, 7u})
        for (const std::uint32_t c : {normal, remplacant})
            ASSERT_EQ(Creer(c, absence, s), nullptr);
    ASSERT_EQ(TOrdreModifierDomaineRelationsCoursSubstitut(0, {substitution.Relation}, Semaines(6, 6),
                                                           DomaineDeMot(0))
                  .Executer(),
              nullptr);
    EXPECT_EQ(Image(), (std::set<TTriplet>{
                           {k, annule, 8}, {k, annule, 11}, {normal, absence, 7}, {remplacant, absence, 7}}));
}

TEST_F(EtiquettesParSemaineEcole, UneEtiquetteOuUnCoursSupprimeEmporteSesSemaines) {
    const std::uint32_t k = CoursPlace(), autre = CoursPlace();
    ASSERT_EQ(Creer(k, maison, 2), nullptr);
    ASSERT_EQ(Creer(autre, maison, 3), nullptr);
    ASSERT_EQ(Creer(autre, absence, 4), nullptr);
    ASSERT_TRUE(Etiquettes().Handle()->XiLire(maison));
    EXPECT_EQ(Etiquettes().EtatEtiquetteCoursCourante(2), 2) << "a label some course carries is in use";
    // Check-only: neither the label nor its records change.
    EXPECT_EQ(OrdreSupprimerEtiquetteCours(Etiquettes(), false, ModeVerifier)->Executer(), nullptr);
    EXPECT_EQ(Image().size(), 3u);
    ASSERT_TRUE(Etiquettes().Handle()->XiLire(maison));
    EXPECT_EQ(OrdreSupprimerEtiquetteCours(Etiquettes(), false, ModeFaire)->Executer(), nullptr);
    EXPECT_EQ(Image(), (std::set<TTriplet>{{autre, absence, 4}}));
    ASSERT_TRUE(Etiquettes().Handle()->XiLire(absence));
    EXPECT_EQ(Etiquettes().EtatEtiquetteCoursCourante(2), 2);
    ASSERT_TRUE(Cours().Handle()->XiLire(autre));
    ASSERT_EQ(SupprimerCoursAcces(AccesEmploiDuTempsDeBase(0)), nullptr);
    EXPECT_TRUE(Image().empty());
    ASSERT_TRUE(Etiquettes().Handle()->XiLire(absence));
    EXPECT_EQ(Etiquettes().EtatEtiquetteCoursCourante(2), 0);
}

// Week rule of the load check: an ordinary course keeps its labels of its cancelled and substituted weeks,
// a substitute those of its own weeks.
TEST_F(EtiquettesParSemaineEcole, LaVerificationSupprimeLesSemainesSansObjet) {
    const std::uint32_t k = CoursPlace(), normal = CoursPlace();
    const std::uint32_t remplacant = CoursPlace(Semaines(5, 6), TypeStatutCours::EnseignementRemplacement);
    Annuler(k, Semaines(2, 2));
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, normal, remplacant, Semaines(5, 5)).Executer(), nullptr);
    Ecrire(k, annule, 2);
    const std::uint32_t horsSemaine = Ecrire(k, annule, 12);
    Ecrire(normal, absence, 5);
    const std::uint32_t normalHors = Ecrire(normal, absence, 6);
    Ecrire(remplacant, absence, 6);
    const std::uint32_t remplacantHors = Ecrire(remplacant, absence, 7);
    const IResultat rapport = VerifierRelationsCoursEtiquetteDeBase(Base());
    ASSERT_TRUE(rapport);
    const QString ligne =
        QStringLiteral("La semaine n'est pas correcte pour la RelationCoursEtiquette "
                       "RelationCoursEtiquette : N°%1;\r\n"
                       "Suppression du RelationCoursEtiquetteRelationCoursEtiquette : N°%1;");
    EXPECT_EQ(rapport->GetMessage(),
              QStringList({ligne.arg(horsSemaine), ligne.arg(normalHors), ligne.arg(remplacantHors)})
                  .join(QStringLiteral("\r\n")));
    EXPECT_EQ(Image(), (std::set<TTriplet>{{k, annule, 2}, {normal, absence, 5}, {remplacant, absence, 6}}));
    EXPECT_FALSE(VerifierRelationsCoursEtiquetteDeBase(Base())) << "nothing left to repair";
}

// A course or a label gone without its records (a damaged base): each record is told by the field at fault.
TEST_F(EtiquettesParSemaineEcole, LaVerificationSupprimeCeQuiNeDesigneRien) {
    const std::uint32_t k = CoursPlace(), perdu = CoursPlace();
    Annuler(k, Semaines(1, 52));
    const std::uint32_t sansEtiquette = Ecrire(k, maison, 4);
    const std::uint32_t sansCours = Ecrire(perdu, annule, 4);
    Ecrire(k, annule, 4);
    ASSERT_EQ(Etiquettes().SupprimerArticle(maison), nullptr);
    ASSERT_EQ(Cours().SupprimerArticle(perdu), nullptr);
    const QString suppression =
        QStringLiteral("Suppression du RelationCoursEtiquetteRelationCoursEtiquette : N°%1;");
    const QStringList attendu = {
        QStringLiteral(
            "NumeroEtiquetteCours incorrect pour la RelationCoursEtiquette RelationCoursEtiquette : "
            "Etiquette = %1;")
            .arg(maison),
        suppression.arg(sansEtiquette),
        QStringLiteral(
            "NumeroCours incorrect pour la RelationCoursEtiquette RelationCoursEtiquette : Cours = %1;")
            .arg(perdu),
        suppression.arg(sansCours),
    };
    const IResultat rapport = VerifierRelationsCoursEtiquetteDeBase(Base());
    ASSERT_TRUE(rapport);
    EXPECT_EQ(rapport->GetMessage(), attendu.join(QStringLiteral("\r\n")));
    EXPECT_EQ(Image(), (std::set<TTriplet>{{k, annule, 4}}));
}

TEST_F(EtiquettesParSemaineEcole, EnregistreesEtRelues) {
    const std::uint32_t k = CoursPlace();
    const std::uint32_t remplacant = CoursPlace(Semaines(5, 6), TypeStatutCours::EnseignementAnnule);
    Annuler(k, Semaines(2, 3));
    ASSERT_EQ(TOrdreCreerRelationCoursSubstitut(0, k, remplacant, Semaines(5, 6)).Executer(), nullptr);
    ASSERT_EQ(Creer(k, annule, 2), nullptr);
    ASSERT_EQ(Creer(k, maison, 3), nullptr);
    ASSERT_EQ(Creer(remplacant, absence, 6), nullptr);
    Ecrire(k, absence, 30); // no reason to be: the check as the base opens removes it
    const std::set<TTriplet> attendue = {{k, annule, 2}, {k, maison, 3}, {remplacant, absence, 6}};
    ASSERT_EQ(Base().Enregistrer(), nullptr);
    Base().Fermer();
    const IResultat ouverture = Base().Ouvrir(Fichier());
    ASSERT_TRUE(ouverture);
    EXPECT_TRUE(TexteComplet(ouverture).contains(
        QStringLiteral("Suppression du RelationCoursEtiquetteRelationCoursEtiquette")))
        << TexteComplet(ouverture).toStdString();
    EXPECT_EQ(Image(), attendue);
    ASSERT_EQ(Base().Enregistrer(), nullptr);
    Base().Fermer();
    EXPECT_FALSE(Base().Ouvrir(Fichier())) << "a repaired base opens without a report";
    EXPECT_EQ(Image(), attendue);
}

// The records of another base come over for the courses and labels the merge translated, once each.
TEST_F(EtiquettesParSemaineEcole, LaFusionReprendLesSemainesDesCoursTraduits) {
    const std::uint32_t k = CoursPlace();
    ASSERT_EQ(Creer(k, absence, 3), nullptr);
    AffecterBaseCourante(1);
    TNetBase& autre = *ObtenirNetBase(1);
    autre.CreerNouvelleBase(dossier.filePath(QStringLiteral("autre.zef")));
    TNetCours& coursSource = *TableCours(autre);
    std::uint32_t traduit = 0, ignore = 0;
    for (std::uint32_t* n : {&traduit, &ignore}) {
        TArticleCours a;
        coursSource.InitialiserArticleCours(a);
        a.Duree = 2;
        ASSERT_FALSE(coursSource.CreerArticle(a, *n));
    }
    TNetEtiquetteCours& etiquettesSource = *TableEtiquetteCours(autre);
    const std::uint32_t absenceSource =
        etiquettesSource.NumeroEtiquetteCoursDeLibelle(QStringLiteral("Absence"));
    TNetRelationCoursEtiquette& source = *TableRelationCoursEtiquette(autre);
    for (const TTriplet& t : {TTriplet{traduit, absenceSource, 3}, TTriplet{traduit, absenceSource, 4},
                              TTriplet{ignore, absenceSource, 5}}) {
        TArticleRelationCoursEtiquette a{0, std::get<0>(t), std::get<1>(t), std::get<2>(t)};
        std::uint32_t n = 0;
        ASSERT_FALSE(source.CreerArticle(a, n));
    }
    AffecterBaseCourante(0);
    ReinitialiserTraductions();
    TNetParametresFusion P(1);
    P.Phase = 1;
    ASSERT_EQ(FusionnerTable(&Etiquettes(), &etiquettesSource, P), nullptr);
    AjouterTraduction(&Cours(), traduit, k);
    EXPECT_EQ(FusionnerTable(&ParSemaine(), &source, P), nullptr);
    AffecterBaseCourante(0);
    EXPECT_EQ(Image(), (std::set<TTriplet>{{k, absence, 3}, {k, absence, 4}}));
    std::uint32_t premiere = source.NumeroRelation(traduit, absenceSource, 3);
    ASSERT_TRUE(TraduireNumero(premiere, &ParSemaine()));
    EXPECT_EQ(premiere, ParSemaine().NumeroRelation(k, absence, 3))
        << "the record already there stands for it";
    DetruireTraductions();
}

// Files below 14.0.99.0 hold the same 16 bytes; an Ident that names no course is told.
TEST_F(EtiquettesParSemaineEcole, LAncienneDispositionSeLit) {
    const std::uint32_t k = CoursPlace();
    for (const int version : {13, 16}) {
        TypeVersion v;
        v.Initialiser();
        v.N1 = std::uint32_t(version);
        auto t = TNetRelationCoursEtiquette::CreerTableRelationCoursEtiquette(Base(), v, -1);
        ASSERT_EQ(t->TailleArticle(), 16u);
        const auto fichier = [](std::uint32_t ident, std::uint32_t cours, std::uint32_t etiquette,
                                std::uint32_t semaine) {
            QByteArray o(16, '\0');
            qToLittleEndian<std::uint32_t>(ident, o.data());
            qToLittleEndian<std::uint32_t>(cours, o.data() + 4);
            qToLittleEndian<std::uint32_t>(etiquette, o.data() + 8);
            qToLittleEndian<std::uint32_t>(semaine, o.data() + 12);
            return o;
        };
        const QByteArray bon =
            fichier(7, Cours().IdentDeCours(k), Etiquettes().IdentDEtiquetteCours(annule), 21);
        TArticleRelationCoursEtiquette a{};
        EXPECT_EQ(t->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(bon.constData()),
                                            reinterpret_cast<unsigned char*>(&a), 0),
                  nullptr);
        EXPECT_EQ(a.Ident, 7u);
        EXPECT_EQ(a.NumeroCours, k);
        EXPECT_EQ(a.NumeroEtiquetteCours, annule);
        EXPECT_EQ(a.Semaine, 21u);
        const QByteArray perdu = fichier(8, 424242, Etiquettes().IdentDEtiquetteCours(annule), 21);
        const IResultat r =
            t->ConvertirDepuisFichier(reinterpret_cast<const unsigned char*>(perdu.constData()),
                                      reinterpret_cast<unsigned char*>(&a), 0);
        ASSERT_TRUE(r) << version;
        EXPECT_TRUE(TexteComplet(r).contains(QStringLiteral("IDENT = 424242")))
            << TexteComplet(r).toStdString();
        EXPECT_EQ(a.NumeroCours, 0u);
    }
}

} // namespace cas_RelationCoursEtiquetteTest
