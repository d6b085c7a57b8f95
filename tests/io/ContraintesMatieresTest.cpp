#include "io/description/ContraintesMatieres.h"
#include "io/description/ConteneursZEF.h"
#include "io/description/DiagnosticsCours.h"
#include "io/description/OperationsDescription.h"

#include <gtest/gtest.h>

namespace cas_ContraintesMatieresTest {

using G = TypeIncompatibiliteMatiereClasse;

std::vector<std::vector<std::uint32_t>> Cliques(const TGrapheNonOriente& g) {
    std::vector<std::vector<std::uint32_t>> r;
    EnumererCliques(g, [&](const std::vector<std::uint32_t>& c) {
        std::vector<std::uint32_t> t = c;
        std::sort(t.begin(), t.end());
        r.push_back(t);
        return false;
    });
    std::sort(r.begin(), r.end());
    return r;
}

TEST(CliquesMatieres, EveryMaximalCliqueIsReportedOnce) {
    using V = std::vector<std::vector<std::uint32_t>>;
    struct Cas {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> Aretes;
        V Attendu;
    };
    const Cas cas[] = {
        {{}, {}},
        {{{1, 2}, {2, 3}, {1, 3}}, {{0}, {1, 2, 3}}},
        {{{1, 2}, {2, 3}}, {{0}, {1, 2}, {2, 3}}},
        {{{1, 2}, {3, 4}, {1, 3}, {2, 4}, {1, 4}, {2, 3}, {4, 5}}, {{0}, {1, 2, 3, 4}, {4, 5}}},
        {{{2, 2}, {1, 3}}, {{0}, {1, 3}, {2}}},
    };
    for (const Cas& c : cas) {
        TGrapheNonOriente g;
        for (const auto& [a, b] : c.Aretes)
            g.AjouterArete(a, b, true);
        EXPECT_EQ(Cliques(g), c.Attendu);
    }
    // A removed vertex alone is no clique; a callback answering true stops the walk.
    TGrapheNonOriente g;
    g.AjouterArete(1, 2, true);
    g.AjouterArete(3, 0, false);
    g.SupprimerSommets({3});
    EXPECT_EQ(Cliques(g), (V{{0}, {1, 2}}));
    int vus = 0;
    EXPECT_TRUE(EnumererCliques(g, [&](const auto&) { return ++vus == 1; }));
    EXPECT_EQ(vus, 1);
}

TEST(CliquesMatieres, ConstraintsOfClassesAreGatheredIntoCliquesPairsAndSubjectSets) {
    TContraintesMatieres c;
    // Class 1: subjects 1, 2, 3 pairwise not on the same day, subject 4 not twice a day, forbidden
    // successions 5 then 6 and 6 then 5, a half-day maximum pair given in both orders.
    c.RassemblerClasse(1, {{1, 2, G::IncompatibiliteMemeJournee},
                           {2, 3, G::IncompatibiliteMemeJournee},
                           {3, 1, G::IncompatibiliteMemeJournee},
                           {4, 4, G::IncompatibiliteMemeJournee},
                           {5, 6, G::IncompatibiliteSuccessionInterdite},
                           {6, 5, G::IncompatibiliteSuccessionInterdite},
                           {7, 8, G::IncompatibiliteMaxHDemiJournee, 2},
                           {8, 7, G::IncompatibiliteMaxHDemiJournee, 2}});
    // Class 2: the same clique, and A-B, B-C on the same half-day.
    c.RassemblerClasse(2, {{1, 2, G::IncompatibiliteMemeJournee},
                           {2, 3, G::IncompatibiliteMemeJournee},
                           {1, 3, G::IncompatibiliteMemeJournee},
                           {1, 2, G::IncompatibiliteMemeDemiJournee},
                           {2, 3, G::IncompatibiliteMemeDemiJournee}});
    ASSERT_EQ(c.Cliques.size(), 3u);
    EXPECT_EQ(c.Cliques[0].Genre, G::IncompatibiliteMemeJournee);
    EXPECT_EQ(EnsembleEnTexte(c.Cliques[0].Matieres), QStringLiteral("1..3"));
    EXPECT_EQ(EnsembleEnTexte(c.Cliques[0].Classes), QStringLiteral("1..2"));
    EXPECT_EQ(EnsembleEnTexte(c.Cliques[1].Matieres) + " " + EnsembleEnTexte(c.Cliques[2].Matieres),
              QStringLiteral("1..2 2..3"));
    ASSERT_EQ(c.Paires.size(), 3u); // 5-6, 6-5, and 7-8 once
    EXPECT_EQ(c.Paires[2].MaxHeures, 2u);
    ASSERT_EQ(c.EnsemblesMatieres.size(), 1u);
    EXPECT_EQ(EnsembleEnTexte(c.EnsemblesMatieres[0].Matieres), QStringLiteral("4"));
}

QByteArray DocumentContraintes(const QString& Corps) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<InfoZEF>\n<InfoBase/>\n"
                           "<Classe id=\"1\" nom=\"6A\"/>\n<Matiere id=\"1\" nom=\"A\" couleur=\"0\"/>\n"
                           "<Matiere id=\"2\" nom=\"B\" couleur=\"0\"/>\n") +
            Corps + QStringLiteral("</InfoZEF>\n"))
        .toUtf8();
}

TEST(CliquesMatieres, TheElementsAreReadWrittenAndValidated) {
    const QString corps =
        QStringLiteral("<MemeJournee cliquematieres=\"1..2\" classes=\"1\"/>\n"
                       "<SuccessionInterdite classes=\"1\" matiere1=\"2\" matiere2=\"1\"/>\n"
                       "<MaxHJournee listematieres=\"1\" classes=\"0..1\" maxheures=\"3\"/>\n");
    const QByteArray copie = RecopierXML(DocumentContraintes(corps));
    EXPECT_TRUE(copie.contains("<MemeJournee classes=\"1\" cliquematieres=\"1..2\"/>"))
        << copie.toStdString();
    EXPECT_TRUE(copie.contains("<SuccessionInterdite classes=\"1\" matiere1=\"2\" matiere2=\"1\"/>"));
    EXPECT_TRUE(copie.contains("<MaxHJournee classes=\"0..1\" listematieres=\"1\" maxheures=\"3\"/>"));
    EXPECT_EQ(RecopierXML(copie), copie);

    const std::pair<const char*, const char*> refus[] = {
        {"<MemeJournee cliquematieres=\"1..3\" classes=\"1\"/>\n", "<Matiere> qui n'existe pas : 3"},
        {"<MemeJournee cliquematieres=\"1..2\" classes=\"5\"/>\n", "<Classe> qui n'existe pas : 5"},
        {"<DeuxJours classes=\"1\"/>\n", "sans matières"},
        {"<MemeJournee cliquematieres=\"0..4000000000\" classes=\"1\"/>\n", "Intervalle trop grand"},
        {"<MemeJournee cliquematieres=\"2\" classes=\"1\"/>\n", "au moins deux matières"},
        {"<MaxHJournee listematieres=\"1\" classes=\"1\" maxheures=\"-2\"/>\n",
         "« maxheures » de <MaxHJournee> n'est pas un nombre"},
        {"<SuccessionInterdite classes=\"1\" matiere1=\"1\"/>\n", "« matiere2 » doit nommer une matière"},
        {"<DeuxJours cliquematieres=\"1..2\" classes=\"1\"><Classe/></DeuxJours>\n",
         "élément inconnu <Classe> dans <DeuxJours>"},
    };
    for (const auto& [texte, raison] : refus) {
        try {
            RecopierXML(DocumentContraintes(QString::fromUtf8(texte)));
            ADD_FAILURE() << texte;
        } catch (const EDescriptionInvalide& e) {
            EXPECT_EQ(e.Ligne(), 7) << e.Raison().toStdString();
            EXPECT_TRUE(e.Raison().contains(QString::fromUtf8(raison))) << e.Raison().toStdString();
        }
    }
}

TEST(DiagnosticsCours, EngineKindsFoldIntoTheDescriptionsReasons) {
    const auto& t = TableGenresDiagnostic();
    // DiagMaximumHoraireRessourceSoirQ, the soft unavailability of a room, the travel duration.
    EXPECT_EQ(NomGenreDiagnostic(t[10].Genre), QStringLiteral("MaximumHoraireRessource"));
    EXPECT_EQ(t[10].Moment, 2);
    EXPECT_FALSE(t[10].ToutesSemaines);
    EXPECT_EQ(NomGenreDiagnostic(t[31].Genre), QStringLiteral("IndisponibiliteSouple"));
    EXPECT_EQ(t[31].GenreRessource, QStringLiteral("Salle"));
    EXPECT_EQ(t[38].Sites, 1);
    EXPECT_EQ(NomGenreDiagnostic(t[49].Genre), QStringLiteral("OccupeVerrouilleDure"));
    EXPECT_EQ(NomGenreDiagnostic(t[55].Genre), QStringLiteral("AbsenceRessource"));
    EXPECT_EQ(NomGenreDiagnostic(t[61].Genre), QStringLiteral("JourFerie"));
    EXPECT_EQ(GenreDiagnosticDeNom(QStringLiteral("MaxDemiJoursTravailles")), 40);
    EXPECT_EQ(GenreDiagnosticDeNom(QStringLiteral("maxdemijourstravailles")), -1);
}

TEST(DiagnosticsCours, DiagnosticsAreCopiedAsTheyStandAndMalformedOnesRefused) {
    const QString cours = QStringLiteral("<Professeur id=\"1\" nom=\"P\"/>\n"
                                         "<Cours id=\"1\" matiere=\"1\" duree=\"1\"><Professeur "
                                         "ref=\"1\"/><Diagnostic>%1</Diagnostic></Cours>\n");
    const QString bon =
        QStringLiteral("<Professeur ref=\"1\"><Occupe places=\"(0..1; 3..4)\"/></Professeur>"
                       "<MaximumHoraireRessource moment=\"soir\" places=\"(2; 7)\" semaines=\"Q\"/>"
                       "<IndisponibiliteSouple genre=\"Salle\" places=\"(0; 0)\"/>"
                       "<SitesIncompatibles places=\"(1; 2)\" sites=\"dureetrajet\"/><Salle ref=\"0\"/>");
    const QByteArray copie = RecopierXML(DocumentContraintes(cours.arg(bon)));
    EXPECT_TRUE(copie.contains("<Occupe places=\"(0..1; 3..4)\"/>")) << copie.toStdString();
    EXPECT_TRUE(
        copie.contains("<MaximumHoraireRessource moment=\"soir\" places=\"(2; 7)\" semaines=\"Q\"/>"));
    EXPECT_TRUE(copie.contains("<IndisponibiliteSouple genre=\"Salle\" places=\"(0; 0)\"/>"));
    EXPECT_TRUE(copie.contains("<SitesIncompatibles places=\"(1; 2)\" sites=\"dureetrajet\"/>"));
    EXPECT_EQ(RecopierXML(copie), copie);

    const std::pair<const char*, const char*> refus[] = {
        {"<Inconnu/>", "élément inconnu <Inconnu> dans <Diagnostic>"},
        {"<Occupe places=\"(9; 1)\"/>", "Indice hors limites"},
        {"<Occupe places=\"(0; 5000)\"/>", "hors de la journée"},
        {"<Professeur ref=\"4\"/>", "<Professeur> qui n'existe pas"},
    };
    for (const auto& [texte, raison] : refus) {
        try {
            RecopierXML(DocumentContraintes(cours.arg(QString::fromUtf8(texte))));
            ADD_FAILURE() << texte;
        } catch (const EDescriptionInvalide& e) {
            EXPECT_EQ(e.Ligne(), 8) << e.Raison().toStdString();
            EXPECT_TRUE(e.Raison().contains(QString::fromUtf8(raison))) << e.Raison().toStdString();
        }
    }
}

} // namespace cas_ContraintesMatieresTest
