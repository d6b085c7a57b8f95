// The course-resource relation in a school base: its load-time checkers with their texts and repairs,
// the reference check of the writes, the renumbering of identifiers, the text dump, and a school's
// relations of every kind saved, reopened and compared.
#include "BaseCoursRessourcesTest.h"
#include "BaseTablesRessourcesTest.h"

#include "database/ExceptionsNet.h"

#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <tuple>

namespace cas_RelationCoursRessourceTest {

using namespace testcoursressources;

using Relation = TArticleRelationCoursRessource;

class RelationCoursRessource : public EcoleCoursRessources {
protected:
    QString Trace(std::uint32_t numero) {
        return Relations().TexteRelationCoursRessourceNumero(numero, ChampsTexteRelationVerification);
    }
    std::vector<QByteArray> Image() {
        TNetRelationCoursRessource& t = Relations();
        std::vector<QByteArray> articles;
        for (std::uint32_t k : t.Handle()->XiListerNumeros(0)) {
            QByteArray a(int(sizeof(Relation)), '\0');
            t.Handle()->XiLireDans(k, a.data());
            articles.push_back(a);
        }
        return articles;
    }
};

TEST_F(RelationCoursRessource, UnChangementSignaleLaRessourceAvantEtApresLEcritureSelonSesChamps) {
    const std::uint32_t k = CreerCours();
    const std::uint32_t k2 = CreerCours();
    // What was told: kind, resource, weeks, and the weeks the table still held for the relation.
    using Signal = std::tuple<TypeGenreRessource, std::uint32_t, TDomaine>;
    std::vector<Signal> signaux;
    SignalementRessourceDeRelation() = [&](INetBaseTables&, TypeGenreRessource g, std::uint32_t r,
                                           const TDomaine& semaines) {
        signaux.emplace_back(g, r, semaines);
    };
    struct Restaurer {
        ~Restaurer() { SignalementRessourceDeRelation() = {}; }
    } restaurer;

    const std::uint32_t n = Lier(k, Prof, martin, Semaines(1, 10));
    EXPECT_EQ(signaux, (std::vector<Signal>{{Prof, martin, Semaines(1, 10)}}));
    struct Cas {
        const char* nom;
        void (*changer)(Relation&, std::uint32_t autreCours, std::uint32_t autreProf);
        std::vector<Signal> (*attendus)(std::uint32_t martin, std::uint32_t durand);
    };
    const Cas cas[] = {
        {"nom de groupe seul",
         [](Relation& r, std::uint32_t, std::uint32_t) { r.NomGroupe = QStringLiteral("G"); },
         [](std::uint32_t, std::uint32_t) { return std::vector<Signal>{}; }},
        {"obligation seule",
         [](Relation& r, std::uint32_t, std::uint32_t) { r.RessourceObligatoire = false; },
         [](std::uint32_t, std::uint32_t) { return std::vector<Signal>{}; }},
        {"pondération seule", [](Relation& r, std::uint32_t, std::uint32_t) { r.Ponderation = 2; },
         [](std::uint32_t, std::uint32_t) { return std::vector<Signal>{}; }},
        {"semaines: l'ancienne relation avant l'écriture",
         [](Relation& r, std::uint32_t, std::uint32_t) { r.DomaineRelation = Semaines(1, 20); },
         [](std::uint32_t m, std::uint32_t) {
             return std::vector<Signal>{{Prof, m, Semaines(1, 10)}};
         }},
        {"cours: l'ancienne seulement",
         [](Relation& r, std::uint32_t autre, std::uint32_t) { r.Cours = autre; },
         [](std::uint32_t m, std::uint32_t) {
             return std::vector<Signal>{{Prof, m, Semaines(1, 20)}};
         }},
        {"ressource: l'ancienne puis la nouvelle",
         [](Relation& r, std::uint32_t, std::uint32_t autre) { r.Composante = autre; },
         [](std::uint32_t m, std::uint32_t d) {
             return std::vector<Signal>{{Prof, m, Semaines(1, 20)}, {Prof, d, Semaines(1, 20)}};
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        signaux.clear();
        Relation r = Relations().Article(n);
        c.changer(r, k2, durand);
        ASSERT_FALSE(Relations().ModifierArticle(n, r));
        EXPECT_EQ(signaux, c.attendus(martin, durand));
    }
    signaux.clear();
    ASSERT_FALSE(Relations().SupprimerArticle(n));
    EXPECT_EQ(signaux, (std::vector<Signal>{{Prof, durand, Semaines(1, 20)}}));
}

TEST_F(RelationCoursRessource, LesVerificateursSignalentEtReparentChaqueRelationFautive) {
    const std::uint32_t k = CreerCours(Semaines(1, 20));
    const std::uint32_t fils =
        CreerCours(MasqueDomaine, TypeStatutCours::EnseignementNormal, TypeParenteCours::CoursFils);
    const std::uint32_t groupeIncomplet = CreerCours();
    const std::uint32_t groupeComplet = CreerCours();
    const std::uint32_t partieEtClasse = CreerCours();

    const std::uint32_t coursAbsent = Lier(999, Prof, martin, Semaines(1, 20));
    const std::uint32_t profAbsent = Lier(k, Prof, 999, Semaines(1, 20));
    const std::uint32_t genreInconnu = Lier(k, TypeGenreRessource(7), 1, Semaines(1, 20));
    const std::uint32_t deborde = Lier(k, Cla, classeB, Semaines(15, 30));
    const std::uint32_t doublon1 = Lier(k, Cla, classeA, Semaines(1, 10));
    const std::uint32_t doublon2 = Lier(k, Cla, classeA, Semaines(11, 20));
    // Two occurrences of one teacher are not duplicates.
    Lier(k, Prof, durand, Semaines(1, 10));
    Lier(k, Prof, durand, Semaines(11, 20));
    const std::uint32_t precisionFils =
        Lier(fils, Prof, martin, MasqueDomaine, [](Relation& r) { r.Ponderation = 3; });
    // The group LV2 is class 6B and part 6A-1: 6A-1 is missing here, and counts through its class there.
    Lier(groupeIncomplet, Cla, classeB);
    const std::uint32_t groupeSansPartie = Lier(groupeIncomplet, Grp, groupe);
    Lier(groupeComplet, Cla, classeB);
    Lier(groupeComplet, Cla, classeA);
    const std::uint32_t groupeBon = Lier(groupeComplet, Grp, groupe);
    // A class part and its class on weeks that meet, and another part of that class on other weeks.
    Lier(partieEtClasse, Cla, classeA, Semaines(1, 10));
    const std::uint32_t partieAvecClasse = Lier(partieEtClasse, Par, partieA1, Semaines(5, 20));
    const std::uint32_t partieSeule = Lier(partieEtClasse, Par, partieA2, Semaines(11, 20));
    // Groups LV2 (6B and 6A-1) and G2 (6A) share the student of 6A-1 on weeks that meet.
    const std::uint32_t groupesCommuns = CreerCours();
    std::uint32_t g2 = 0;
    {
        TArticleGroupe g;
        TableGroupe(Base())->InitialiserArticleGroupe(g);
        g.Nom = QStringLiteral("G2");
        ASSERT_FALSE(TableGroupe(Base())->CreerArticle(g, g2));
        TArticleRelationGroupeComposante c{0, g2, classeA, std::uint8_t(Cla)};
        std::uint32_t n = 0;
        ASSERT_FALSE(TableRelationGroupeComposante(Base())->CreerArticle(c, n));
        for (auto [genre, ressource] : {std::pair{Cla, classeA}, std::pair{Par, partieA1}}) {
            TArticleRelationRessourceEleve e{0, genre, ressource, 501};
            ASSERT_FALSE(TableRelationRessourceEleve(Base())->CreerArticle(e, n));
        }
    }
    Lier(groupesCommuns, Cla, classeB);
    Lier(groupesCommuns, Cla, classeA);
    const std::uint32_t groupeEnCommun = Lier(groupesCommuns, Grp, groupe, Semaines(1, 10));
    const std::uint32_t autreGroupe = Lier(groupesCommuns, Grp, g2, Semaines(10, 20));

    struct Attendu {
        std::uint32_t relation;
        QString message;
        bool supprimee;
    };
    const QString incorrect = QStringLiteral(" incorrect pour la RelationCoursRessource ");
    const QString dansCours = QStringLiteral(" , RelationCoursRessource ");
    const std::vector<Attendu> attendus = {
        {coursAbsent, QStringLiteral("NumeroCours") + incorrect + Trace(coursAbsent), true},
        {profAbsent, QStringLiteral("Numero Professeur") + incorrect + Trace(profAbsent), true},
        {genreInconnu, QStringLiteral("GenreRessource") + incorrect + Trace(genreInconnu), true},
        {deborde,
         QStringLiteral("DomaineRelation dépasse le domaine potentiel, ") + incorrect + Trace(deborde),
         false},
        {doublon1, QStringLiteral("Doublon") + incorrect + Trace(doublon1), true},
        {precisionFils,
         QStringLiteral(
             "Une relation cours d'un cours fils ne peut pas porter des précisions d'alternance et "
             "de pondérations") +
             dansCours + Trace(precisionFils),
         false},
        {groupeSansPartie,
         QStringLiteral("Le cours contient un groupe mais pas toutes ses composantes") + dansCours +
             Trace(groupeSansPartie),
         true},
        {groupeEnCommun,
         QStringLiteral(
             "Le cours contient un groupe ayant un élève en commun avec un autre groupe du cours") +
             dansCours + Trace(groupeEnCommun),
         true},
        {partieAvecClasse,
         QStringLiteral("Le cours contient en même temps une partie de classe et sa classe") + dansCours +
             Trace(partieAvecClasse),
         true},
    };
    EXPECT_EQ(Trace(coursAbsent),
              QStringLiteral("RelationCoursRessource : N°%1; Cours = 999; Composante = %2; "
                             "GenreRessource = %3;")
                  .arg(coursAbsent)
                  .arg(martin)
                  .arg(LibelleDeGenreRessource(Prof)));

    const IResultat r = Relations().VerifierRelationsCoursRessource(OptionsVerificationParDefaut);
    ASSERT_TRUE(r);
    const QStringList lignes = r->GetMessage().split(QStringLiteral("\r\n"));
    for (const Attendu& a : attendus) {
        SCOPED_TRACE(a.message.toStdString());
        EXPECT_TRUE(lignes.contains(a.message));
        EXPECT_EQ(Relations().RelationCoursRessourceExiste(a.relation), !a.supprimee);
    }
    // Every flaw is one message and one repair.
    EXPECT_EQ(lignes.size(), 2 * qsizetype(attendus.size())) << r->GetMessage().toStdString();
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(doublon2));
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(groupeBon));
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(partieSeule));
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(autreGroupe));
    EXPECT_EQ(Relations().DomaineDeRelation(deborde), Semaines(15, 20));
    EXPECT_EQ(Relations().PonderationDeRelation(precisionFils), 0u);
    // Repaired: a second pass finds nothing.
    EXPECT_EQ(Relations().VerifierRelationsCoursRessource(OptionsVerificationParDefaut), nullptr);
}

TEST_F(RelationCoursRessource, SansCorrectionLesRelationsFautivesRestent) {
    const std::uint32_t k = CreerCours();
    const std::uint32_t a = Lier(k, Cla, classeA, Semaines(1, 10));
    const std::uint32_t b = Lier(k, Cla, classeA, Semaines(11, 20));
    const IResultat r = Relations().VerifierDoublonsRelationsCoursRessource(
        OptionVerification(OV_AvecTrace) | OptionVerification(OV_AvecMessage));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("Doublon incorrect pour la RelationCoursRessource ") +
                                   Trace(std::min(a, b) == a ? a : b));
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(a));
    EXPECT_TRUE(Relations().RelationCoursRessourceExiste(b));
}

TEST_F(RelationCoursRessource, UneReferenceSansArticleRendLaRelationInvalide) {
    const std::uint32_t k = CreerCours();
    Relation modele;
    Relations().InitialiserRelationCoursRessource(modele);
    modele.Cours = k;
    modele.GenreRessource = Par;
    modele.Composante = partieA1;
    struct Cas {
        const char* nom;
        void (*changer)(Relation&);
        bool invalide;
    };
    const Cas cas[] = {
        {"valide", [](Relation&) {}, false},
        {"cours absent", [](Relation& r) { r.Cours = 999; }, true},
        {"partie absente", [](Relation& r) { r.Composante = 999; }, true},
        {"aucune ressource", [](Relation& r) { r.Composante = 0; }, true},
        {"matière absente", [](Relation& r) { r.Matiere = 999; }, true},
        // The base has no weighting table: that reference is not asked.
        {"pondération sans table", [](Relation& r) { r.Ponderation = 5; }, false},
        {"salle absente",
         [](Relation& r) {
             r.GenreRessource = Sal;
             r.Composante = 999;
         },
         true},
        {"genre hors des cinq", [](Relation& r) { r.GenreRessource = TypeGenreRessource(9); }, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Relation r = modele;
        c.changer(r);
        EXPECT_EQ(Relations().RelationCoursRessourceInvalide(r), c.invalide);
    }
}

TEST_F(RelationCoursRessource, LaRenumerotationSuitLOrdreDesIdentsEtGardeLeCurseur) {
    const std::uint32_t k = CreerCours();
    const std::uint32_t n[3] = {Lier(k, Prof, martin), Lier(k, Cla, classeA), Lier(k, Cla, classeB)};
    const std::uint32_t idents[3] = {7, 3, 12};
    // The last first: ident 3 is the third relation's until then.
    for (int i = 2; i >= 0; --i) {
        Relation r = Relations().Article(n[i]);
        r.Ident = idents[i];
        ASSERT_TRUE(Relations().Handle()->XiModifierNumero(n[i], &r));
    }
    Relations().Handle()->XiLire(n[1]);
    EXPECT_FALSE(Relations().RenumeroterIdentsRelationsCoursRessource());
    EXPECT_EQ(Relations().IdentDeRelation(n[0]), 2u);
    EXPECT_EQ(Relations().IdentDeRelation(n[1]), 1u);
    EXPECT_EQ(Relations().IdentDeRelation(n[2]), 3u);
    EXPECT_EQ(Relations().Handle()->XiNumeroCourant(), n[1]);
    EXPECT_EQ(Relations().NumeroRelationParIdent(3), n[2]);
    EXPECT_EQ(Relations().IdentDeRelation(Lier(k, Par, partieA1)), 4u);
}

TEST_F(RelationCoursRessource, LeTexteDeLaRelationEnNumerosOuEnIdents) {
    const std::uint32_t k = CreerCours();
    const std::uint32_t n = Lier(k, Par, partieA2, Semaines(3, 5), [](Relation& r) {
        r.NomGroupe = QStringLiteral("G1");
        r.RessourceObligatoire = false;
    });
    const Relation a = Relations().Article(n);
    const std::uint16_t tous = 0x7FF;
    const QString fin = QStringLiteral(" NomGroupe = 'G1'; DomaineRelation = [3..5]; Alternance = %1; "
                                       "Ponderation = 0; Matiere = %2; RessourceObligatoire = %3; fin")
                            .arg(a.Alternance);
    EXPECT_EQ(Relations().TexteRelationCoursRessourceNumero(n, tous, QStringLiteral("fin"), 2),
              QStringLiteral("  RelationCoursRessource : N°%1; Ident = %2; Cours = %3; Composante = %4; "
                             "GenreRessource = %5;")
                      .arg(n)
                      .arg(a.Ident)
                      .arg(k)
                      .arg(partieA2)
                      .arg(LibelleDeGenreRessource(Par)) +
                  fin.arg(a.Matiere).arg(TexteBooleenTraduit(false)));
    std::uint32_t identCours = 0, identPartie = 0, identMatiere = 0;
    Cours().IdentDeNumero(k, identCours);
    HandleDeRessource(Par)->IdentDeNumero(partieA2, identPartie);
    Base().TableXi(QStringLiteral("MATIERE"))->IdentDeNumero(a.Matiere, identMatiere);
    EXPECT_EQ(Relations().TexteRelationCoursRessourceNumero(
                  n, ChampTexteRelationCours | ChampTexteRelationRessource | ChampTexteRelationMatiere, {}, 0,
                  true),
              QStringLiteral("RelationCoursRessource : Cours = %1; PartieDeClasse = %2; Matiere = %3;")
                  .arg(identCours)
                  .arg(identPartie)
                  .arg(identMatiere));
    EXPECT_EQ(Relations().TexteRelationCoursRessourceNumero(999, tous, {}, 1),
              QStringLiteral(" RelationCoursRessource N°999 inconnu"));
    EXPECT_EQ(Relations().TexteRelationCoursRessourceNumero(n, 0), QStringLiteral("RelationCoursRessource"));
}

// Rooms are left out: the school base holds no room table yet, so a room's ident cannot be written.
TEST_F(RelationCoursRessource, LesRelationsDesProfesseursGroupesClassesEtPartiesSontEnregistreesEtRelues) {
    const std::uint32_t k1 = CreerCours();
    const std::uint32_t k2 = CreerCours(Semaines(1, 40));
    Lier(k1, Prof, martin, MasqueDomaine,
         [](Relation& r) { r.NomGroupe = QStringLiteral("Anglais renforcé"); });
    Lier(k1, Prof, durand, Semaines(1, 10));
    Lier(k1, Prof, durand, Semaines(11, 20), [](Relation& r) { r.RessourceObligatoire = false; });
    Lier(k1, Cla, classeB);
    Lier(k1, Cla, classeA);
    Lier(k1, Grp, groupe);
    Lier(k2, Par, partieA1, Semaines(1, 20));
    Lier(k2, Par, partieA2, Semaines(21, 40));
    EXPECT_EQ(Relations().VerifierRelationsCoursRessource(OptionsVerificationParDefaut), nullptr);
    const auto avant = Image();
    Base().Enregistrer();
    Base().Fermer();
    Base().Ouvrir(Fichier());
    EXPECT_EQ(Image(), avant);
    EXPECT_EQ(Relations().VerifierRelationsCoursRessource(OptionsVerificationParDefaut), nullptr);
    EXPECT_EQ(Relations().NumeroRelationCoursRessource(k2, Par, partieA2) != 0, true);
}

// What a section states is bounded by its bytes: a record count beyond them is refused and changes
// nothing; a group name longer than its field is cut to the field.
TEST(RelationCoursRessourceFlux, LesLongueursEtNombresLusSontBornesParLesOctets) {
    BaseRessourcesTest base;
    TNetRelationCoursRessource relations(base);
    relations.Initialiser();
    relations.CreerXi();
    base.Enregistrer(relations);
    QByteArray article(int(TailleArticleFichierRelationCoursRessource), '\0');
    EcrireU32Test(article, 0, 5);
    article[12] = char(TypeGenreRessource::Classe);
    qToLittleEndian<std::uint16_t>(0xFFFF, article.data() + 13);
    for (int i = 0; i < 16; ++i)
        qToLittleEndian<std::uint16_t>(u'A' + i, article.data() + 15 + 2 * i);
    QByteArray trop = SectionTest(5, {article});
    EcrireU32Test(trop, 4, 1000);
    EXPECT_THROW(LireSectionTest(relations, trop), EExceptionLectureFichier);
    EXPECT_EQ(relations.Nombre(), 0u);

    LireSectionTest(relations, SectionTest(5, {article}));
    ASSERT_EQ(relations.Nombre(), 1u);
    const std::uint32_t n = relations.NumeroRelationParIdent(5);
    EXPECT_EQ(relations.NomGroupeDeRelation(n), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(relations.Article(n).NomGroupe.Longueur, 16u);
}

} // namespace cas_RelationCoursRessourceTest
