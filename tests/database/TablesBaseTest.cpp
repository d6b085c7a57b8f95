#include "database/TablesBase.h"

#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace cas_TablesBaseTest {

TEST(TablesBase, ListOfTheBaseWithItsClassNames) {
    const auto& liste = ListeTablesBase();
    ASSERT_EQ(liste.size(), 155u);
    EXPECT_STREQ(liste.front().Nom, "GENREETABLISSEMENT");
    EXPECT_STREQ(liste.back().Nom, "MODIFICATIONRESSOURCE");

    QSet<QString> noms;
    QStringList anciennes, irregulieres;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const QString nom = QString::fromLatin1(liste[i].Nom);
        const QString classe = QString::fromLatin1(liste[i].NomClasse);
        EXPECT_FALSE(noms.contains(nom)) << liste[i].Nom;
        noms.insert(nom);
        EXPECT_EQ(IndiceTableBase(nom), int(i));
        EXPECT_EQ(NomClasseTableBase(nom), classe);
        ASSERT_TRUE(classe.startsWith(QLatin1String("TNet"))) << liste[i].Nom;
        // The mixed-case part has an upper-case letter after "TNet".
        EXPECT_TRUE(classe.size() > 4 && classe.at(4).isUpper()) << liste[i].NomClasse;
        if (liste[i].AncienneSeulement)
            anciennes << nom;
        else if (classe.mid(4).toUpper() != nom)
            irregulieres << nom;
    }
    EXPECT_EQ(anciennes, (QStringList{"LIEU", "ELEVECONSEIL", "PARENTDELEVECONSEIL", "PRECISION",
                                      "RELATIONALIGNEMENTMATIERE", "SERVICECLASSEPREV",
                                      "RELATIONSERVICESCLASSEPREV", "RELATIONSERVICECLASSEPREVMATIEREMEF"}));
    EXPECT_EQ(irregulieres, (QStringList{"RELATIONPROFPOLEDisciplinaire", "LettreType", "CourrierEnvoye",
                                         "WinSaisiePrecision"}));

    struct Cas {
        const char* nom;
        const char* classe;
    };
    const Cas cas[] = {
        {"GENREETABLISSEMENT", "TNetGenreEtablissement"},
        {"RELATIONPROFMATIERE", "TNetRelationProfMatiere"},
        {"DIVISIONGEP", "TNetDivisionGEP"},
        {"LIEU", "TNetLieuAvant14"},
        {"RELATIONPROFPOLEDisciplinaire", "TNetRelationProfPoleDisciplinaire"},
        {"WinSaisiePrecision", "TNetSaisiePrecision"},
        {"relationprofmatiere", ""}, // exact names only
        {"INCONNUE", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(NomClasseTableBase(QString::fromLatin1(c.nom)), QString::fromLatin1(c.classe)) << c.nom;
}

TEST(TablesBase, KindCodesDesignateTables) {
    struct Cas {
        EGenreCodeTable genre;
        int code;
        const char* table; // "" for none
    };
    using G = EGenreCodeTable;
    const Cas cas[] = {
        {G::Disponibilites, 0, "PROFESSEUR"},
        {G::Disponibilites, 3, "COURS"},
        {G::Disponibilites, 4, ""},
        {G::Disponibilites, 0x80, ""}, // not masked
        {G::Disponibilites, -1, ""},
        {G::Familles, 0, ""},
        {G::Familles, 1, "MATIERE"},
        {G::Familles, 7, "ELEVE"},
        {G::Familles, 0x83, "GROUPE"}, // low 7 bits
        {G::Familles, 8, ""},
        {G::DisponibilitesRencontre, 0, ""},
        {G::DisponibilitesRencontre, 1, "SESSIONRENCONTRE"},
        {G::DisponibilitesRencontre, 4, "RENCONTRE"},
        {G::DisponibilitesRencontre, 0x81, ""},
        {G::GenreRessource, 3, "PARTIEDECLASSE"},
        {G::GenreRessource, 0x84, "SALLE"},
        {G::GenreRessource, 5, ""},
        {G::GenreRessourceEtendu, 5, "ELEVE"},
        {G::GenreRessourceEtendu, 0x86, "RESPONSABLE"},
        {G::GenreRessourceEtendu, 7, ""},
        {G::ParticipantsConseil, 1, "PRESIDENTCONSEIL"},
        {G::ParticipantsConseil, 0x84, "AUTREPARTICIPANTCONSEIL"},
        {G::ParticipantsConseil, 5, ""},
    };
    for (const Cas& c : cas) {
        const QString nom = NomTableDeCode(c.genre, c.code);
        EXPECT_EQ(nom, QString::fromLatin1(c.table)) << int(c.genre) << " " << c.code;
        if (!nom.isEmpty()) {
            EXPECT_GE(IndiceTableBase(nom), 0) << c.table;
        }
    }
}

TEST(TablesBase, RegistrationIsLimitedToTheList) {
    EXPECT_THROW(EnregistrerCreationTable(QStringLiteral("INCONNUE"), {}), std::invalid_argument);
    EnregistrerCreationTable(QStringLiteral("SALLE"),
                             [](INetBaseTables&, const TypeVersion&, int) { return nullptr; });
    EXPECT_TRUE(CreationTableEnregistree(QStringLiteral("SALLE")));
    EXPECT_FALSE(CreationTableEnregistree(QStringLiteral("PAYS")));
    OublierCreationsTables();
    EXPECT_FALSE(CreationTableEnregistree(QStringLiteral("SALLE")));
}

} // namespace cas_TablesBaseTest
