#include "model/ecole/InfosBase.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/DemiPensionMidi.h"

#include <QtCore/QDate>
#include <cmath>
#include <gtest/gtest.h>

namespace cas_InfosBaseTest {

QDate VersDate(double j) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(j)));
}

TypeInfosBase Defauts(int annee = 2024) {
    TypeInfosBase i;
    InitialiserInfosBase(i, nullptr, annee);
    return i;
}

TEST(InfosBaseDefauts, GrilleEtAnneeDUneNouvelleBase) {
    for (int annee : {2023, 2024, 2025}) {
        const TypeInfosBase i = Defauts(annee);
        EXPECT_EQ(i.JoursParSemaine, 5u);
        EXPECT_EQ(i.SequencesParJour, 10u);
        EXPECT_EQ(i.PlacesParSequence, 2u);
        EXPECT_EQ(i.PlacesParJour, 20u);
        EXPECT_EQ(i.PlacesParSemaine, 100u);
        EXPECT_EQ(i.NombreMotsPlacesSemaine, 3u);
        EXPECT_EQ(i.TailleMasquePlacesSemaine, 4u);
        EXPECT_EQ(i.DernierePlaceSemaine, 99u);
        EXPECT_DOUBLE_EQ(i.DureePlace, 1.0 / 48);
        EXPECT_EQ(i.PremierJourSemaine, 2u);
        // Wednesday and Saturday afternoons are not worked; the grid day on a Sunday is closed.
        for (int d = 0; d < 8; ++d) {
            EXPECT_FALSE(DemiJourLibre(i, 0, d));
            EXPECT_EQ(DemiJourLibre(i, 1, d), d == 2 || d == 5) << d;
        }
        for (int d = 0; d < 7; ++d)
            EXPECT_EQ(JourOuvre(i, d), d != 6) << d;
        const QDate premiere = VersDate(i.PremiereDate);
        EXPECT_EQ(premiere.dayOfWeek(), Qt::Monday);
        EXPECT_EQ(premiere.month(), 9);
        EXPECT_LE(premiere.day(), 7);
        EXPECT_EQ(premiere.year(), annee);
        EXPECT_DOUBLE_EQ(i.DerniereDate - i.PremiereDate, 363.0);
        EXPECT_EQ(AnneeDebut(i), annee);
    }
}

TEST(InfosBaseDefauts, PreferencesEtTextes) {
    const TypeInfosBase i = Defauts();
    EXPECT_EQ(i.NomSemaineA, QStringLiteral("Q1"));
    EXPECT_EQ(i.NomSemaineB, QStringLiteral("Q2"));
    for (const QString& l : i.LibellesExtraction)
        EXPECT_EQ(l, QStringLiteral("..."));
    EXPECT_EQ(i.OptionsCalcul,
              (std::array<std::int32_t, 11>{10, 30, -10, -10, 0, 50, 15, 30, -20, -70, -30}));
    EXPECT_EQ(i.CouleursFrequences, (std::array<std::uint32_t, 4>{0x38BEEA, 0xFFC999, 0, 0}));
    EXPECT_EQ(CouleurFrequence(i, 2, 1), 0x38BEEAu);
    EXPECT_EQ(CouleurFrequence(i, 1, 1), 0u);
    EXPECT_EQ(i.InfoPoids.PoidsMax, 100);
    EXPECT_EQ(i.InterClasse.Place[0], 255);
    EXPECT_EQ(i.InterClasse.Place[1], 255);
    EXPECT_EQ(EnsembleJoursDemiPension(i), 0x1F);
    EXPECT_EQ(i.EffectifParClasseDefaut, 30u);
    EXPECT_EQ(i.EffectifParGroupeDefaut, 15u);
    EXPECT_DOUBLE_EQ(i.QuotiteService, 0.75);
    EXPECT_DOUBLE_EQ(i.SeuilDemiJourneeAbsence, 2.0 / 24);
    EXPECT_EQ(i.VersionFormatGEP, 7);
    EXPECT_EQ(i.OptionsRencontres, 2);
    EXPECT_TRUE(i.DeclencherAlerteImpression);
    EXPECT_EQ(i.LimiteAlerteImpression, 100);
    EXPECT_EQ(i.Version.N1, 15u);
    EXPECT_EQ(i.Version.N3, 2u);
    EXPECT_EQ(i.ParametresExport[0].Entiers[1], 480);
    EXPECT_DOUBLE_EQ(i.ParametresExport[1].Duree, 1.0);
    EXPECT_EQ(i.ArchivageAutomatique[0].Heure, 780u);
    EXPECT_EQ(i.ArchivageAutomatique[0].NombreArchives, 15u);
    EXPECT_EQ(i.ArchivageAutomatique[0].Octet2, 2);
    EXPECT_EQ(i.ParametresSauvegarde[1].NombreCopies, 24);
    EXPECT_EQ(i.NommageGroupe.Composantes, (std::array<std::uint8_t, 4>{2, 3, 4, 6}));
    EXPECT_TRUE(i.NommagePartie.SuffixePartieDedoublement.endsWith(u'#'));
    EXPECT_EQ(i.InfosGestionEleves.GenreListeEleves, 1);
    EXPECT_EQ(i.InfosLogo.Tailles, (std::array<std::uint16_t, 5>{9, 9, 8, 8, 8}));
}

TEST(InfosBaseDefauts, GrilleHoraireEtFenetreMidi) {
    const TypeInfosBase i = Defauts();
    ASSERT_TRUE(GrilleHoraireExiste(i));
    ASSERT_EQ(i.LibellesHoraires[0].size(), 21u);
    ASSERT_EQ(i.Sequences.size(), 10u);
    EXPECT_EQ(LibelleHoraire(i, 0, 0), QStringLiteral("08h00"));
    // Place 3 starts at 09:30 and ends at 10:00; only the end falls on a sequence boundary.
    EXPECT_EQ(LibelleHoraire(i, 0, 3), QStringLiteral("09h30"));
    EXPECT_EQ(LibelleHoraire(i, 1, 3), QStringLiteral("10h00"));
    EXPECT_FALSE(AffichageLibelleHoraire(i, 0, 3, 0));
    EXPECT_TRUE(AffichageLibelleHoraire(i, 1, 3, 0));
    EXPECT_EQ(LibelleSequence(i, 9).VersChaine(), QStringLiteral("10"));
    EXPECT_TRUE(AffichageSequence(i, 0, 1));
    EXPECT_EQ(i.DemiPension.FinMatinee, 8u);
    EXPECT_EQ(i.DemiPension.DebutApresMidi, 10u);
    for (const auto& s : i.DemiPension.Services) {
        EXPECT_EQ(s.Debut, 8u);
        EXPECT_EQ(s.Fin, 9u);
        EXPECT_EQ(s.Actif, 0);
    }
}

TEST(InfosBaseDefauts, ModeleDeNouvelleBase) {
    TModeleBase m;
    m.JoursParSemaine = 6;
    m.SequencesParJour = 8;
    m.PlacesParSequence = 4;
    m.DureeSequence = 1.0 / 24;
    m.PremierJourSemaine = 1;
    m.JoursOuvres = {0, 1, 1, 1, 1, 1, 1};
    TypeInfosBase i = Defauts();
    i.TexteReserve = QStringLiteral("garde");
    InitialiserInfosBase(i, &m, 2024);
    EXPECT_EQ(i.PlacesParJour, 32u);
    EXPECT_EQ(i.PlacesParSemaine, 192u);
    EXPECT_EQ(VersDate(i.PremiereDate).dayOfWeek(), Qt::Sunday);
    EXPECT_FALSE(JourOuvre(i, 0));
    EXPECT_EQ(i.TexteReserve, QStringLiteral("garde")); // a model does not clear the record
    EXPECT_EQ(i.InfoPoids.PoidsMax, 80);
}

TEST(InfosBaseDimensions, MotsDeMasque) {
    struct Cas {
        std::uint32_t Jours, Sequences, Places, Mots, Taille;
    };
    for (const Cas& c :
         {Cas{2, 8, 2, 1, 2}, Cas{1, 31, 1, 0, 1}, Cas{1, 32, 1, 1, 2}, Cas{7, 24, 4, 21, 22}}) {
        TypeInfosBase i;
        i.JoursParSemaine = c.Jours;
        i.SequencesParJour = c.Sequences;
        i.PlacesParSequence = c.Places;
        i.DureeSequence = 1.0 / 24;
        CalculerDimensions(i);
        EXPECT_EQ(i.NombreMotsPlacesSemaine, c.Mots);
        EXPECT_EQ(i.TailleMasquePlacesSemaine, c.Taille);
        EXPECT_EQ(i.DernierJour, c.Jours - 1);
        TypeDimensionsGrille d;
        DimensionsGrille(i, d);
        EXPECT_EQ(d.PlacesParSemaine, c.Jours * c.Sequences * c.Places);
        EXPECT_EQ(d.TailleMasquePlacesSemaine, c.Taille);
    }
}

TEST(InfosBaseAccesseurs, SequencesDeDureeEtBornes) {
    TypeInfosBase i = Defauts();
    i.DureeSequence = 1.0 / 48; // 30-minute sequences
    EXPECT_EQ(NombreMaxSequences(i), 24);
    EXPECT_EQ(NombreSequencesDeDuree(i, 1.0 / 24), 2);
    i.DureeSequence = 1.0 / 24;
    EXPECT_EQ(NombreMaxSequences(i), 24);
    EXPECT_EQ(NombreSequencesDeDuree(i, 2.5 / 24), 2);
    i.DureeSequence = 0.0;
    EXPECT_EQ(NombreSequencesDeDuree(i, 1.0), 0);

    EXPECT_FALSE(EstAvantAnnee(i, 0.0));
    EXPECT_TRUE(EstAvantAnnee(i, i.PremiereDate - 1));
    EXPECT_FALSE(EstAvantAnnee(i, i.PremiereDate));
    EXPECT_EQ(SemaineDuJour(i, i.PremiereDate - 30), 1);
    EXPECT_EQ(SemaineDuJour(i, i.PremiereDate + 8), 2);
    EXPECT_EQ(SemaineDuJour(i, i.DerniereDate + 100), 52);

    // Indexes outside their ranges answer neutral values instead of reading past the arrays.
    EXPECT_FALSE(JourOuvre(i, 7));
    EXPECT_FALSE(DemiJourLibre(i, 2, 0));
    EXPECT_EQ(OptionCalcul(i, 11), 0);
    EXPECT_EQ(LibelleHoraire(i, 0, 21), QString());
    EXPECT_EQ(LibelleHoraire(i, 2, 0), QString());
    EXPECT_FALSE(AffichageSequence(i, 10, 0));
    EXPECT_EQ(LibelleExtraction(i, 7), QString());

    TypeJoursOuvresEnSemaine j;
    JoursOuvresEnSemaine(i, j);
    EXPECT_EQ(j.Jours0a3, 0x01010101u);
    EXPECT_EQ(j.Jours4et5, 0x0101);
    EXPECT_EQ(j.Jour6, 0);
}

TEST(InfosBaseCopie, UneCopieNePartageRien) {
    TypeInfosBase a = Defauts();
    TypeInfosBase b = a;
    b.LibellesHoraires[0][0].Heure = 0.25;
    b.Sequences[0].Libelle.DepuisChaine(QStringLiteral("X"));
    b.JoursFermeture.ModifierJourFermeture(0, true, 45000);
    EXPECT_DOUBLE_EQ(a.LibellesHoraires[0][0].Heure, 8.0 / 24);
    EXPECT_EQ(a.Sequences[0].Libelle.VersChaine(), QStringLiteral("1"));
    EXPECT_TRUE(a.JoursFermeture.Element(0).empty());
}

TEST(InfosBaseSlots, AutresSlotsEtLiberation) {
    InfosBases[0].TexteReserve = QStringLiteral("courant");
    InitialiserInfosBasesAutres(0);
    EXPECT_EQ(InfosBases[0].TexteReserve, QStringLiteral("courant"));
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(InfosBases[std::size_t(k)].PlacesParJour, 20u);
    LibererInfosBase(0);
    EXPECT_TRUE(InfosBases[0].TexteReserve.isEmpty());
    EXPECT_FALSE(GrilleHoraireExiste(InfosBases[0]));
    EXPECT_THROW(InfosBaseDeSlot(4), std::out_of_range);
}

TEST(InfosBaseHeures, TexteEtHeure) {
    struct Cas {
        const char* Texte;
        double Heure;
    };
    for (const Cas& c : {Cas{"08h30", 8.5 / 24}, Cas{"8h", 8.0 / 24}, Cas{"8", 8.0 / 24}, Cas{"ab", 0.0},
                         Cas{"25h00", 0.0}, Cas{"", 0.0}, Cas{" 9h05", (9 * 60 + 5) / 1440.0}})
        EXPECT_NEAR(HeureDeTexte(QString::fromUtf8(c.Texte)), c.Heure, 1e-12) << c.Texte;
    EXPECT_EQ(FormaterHeure(8.0 / 24), QStringLiteral("08h00"));
    EXPECT_EQ(FormaterHeure((13 * 60 + 45) / 1440.0), QStringLiteral("13h45"));
    EXPECT_EQ(FormaterHeure(0.0), QStringLiteral("00h00"));
}

TEST(InfosBasePreferences, VariantesDePays) {
    TypePreferencesPlacement p;
    InitialiserPreferencesPlacement(p, 0);
    EXPECT_EQ(p.Mode, 2u);
    EXPECT_EQ(p.Valeur, 10u);
    EXPECT_EQ(p.Poids[4], -200);
    EXPECT_EQ(p.Cardinaux, (std::array<std::uint32_t, 3>{12, 12, 18}));
    EXPECT_TRUE(p.DemiJoursLibres[1][2]);
    InitialiserPreferencesPlacement(p, 1);
    EXPECT_EQ(p.Mode, 1u);
    EXPECT_EQ(p.NombreSemaines, 33u);
    EXPECT_FALSE(p.DemiJoursLibres[1][2]);
    EXPECT_TRUE(p.DemiJoursLibres[1][5]);
    EXPECT_TRUE(p.EtalerCours);
    InitialiserPreferencesPlacement(p, 5);
    EXPECT_EQ(p.Mode, 4u);
    EXPECT_EQ(p.Valeur, 8u);
    EXPECT_TRUE(p.CompterTrousMiJourneeClasses);
}

TEST(InfosBaseSousArticles, SitesEtDroits) {
    struct Cas {
        std::uint32_t N, P2, P3, Max;
    };
    for (const Cas& c :
         {Cas{16, 8, 15, 3}, Cas{1, 1, 1, 3}, Cas{0, 1, 1, 3}, Cas{3, 1, 2, 2}, Cas{5, 2, 4, 3}}) {
        TypeParametresSite s;
        InitialiserParametresSite(s, c.N);
        EXPECT_EQ(s.Pauses[0].Place, 1u);
        EXPECT_EQ(s.Pauses[1].Place, c.P2) << c.N;
        EXPECT_EQ(s.Pauses[2].Place, c.P3) << c.N;
        EXPECT_EQ(s.MaxChangementsSiteProfesseurs, c.Max) << c.N;
        EXPECT_EQ(s.MaxChangementsSiteClasses, c.Max) << c.N;
    }
    TEditionProgramme e;
    TypeFonctionnalitesConsult d1 = DroitsConsultationParDefaut(1, e);
    EXPECT_TRUE(d1.AutoriserPreRentree && d1.AutoriserSansLibelle && d1.AutoriserVolumesHoraires);
    EXPECT_FALSE(d1.AutoriserConseils || d1.AutoriserEdt || d1.AutoriserCourrierSMS);
    e.Fonctionnalite7 = e.Fonctionnalite18 = true;
    d1 = DroitsConsultationParDefaut(1, e);
    EXPECT_TRUE(d1.AutoriserConseils && d1.AutoriserEdt && d1.AutoriserAbsencesParProf);
    const TypeFonctionnalitesConsult d2 = DroitsConsultationParDefaut(2, e);
    EXPECT_FALSE(d2.AutoriserPreRentree || d2.AutoriserImpression);
    EXPECT_EQ(d2.SemainesApres, 1);
    const TypeFonctionnalitesConsult p2 = FonctionnalitesConsultPreset2();
    EXPECT_EQ(p2.SemainesAvant, 52);
    EXPECT_EQ(p2.Reserve1[0], 1);
    EXPECT_EQ(FonctionnalitesConsultPreset1().AutoriserCourrierSMS, 0);
}

TEST(InfosBaseDates, DecalageGardeLeJourDeLaSemaine) {
    TypeInfosBase i = Defauts(2024);
    const double lundi = i.PremiereDate;
    DecalerDatesInfosBase(i, 1);
    EXPECT_EQ(VersDate(i.PremiereDate).dayOfWeek(), Qt::Monday);
    EXPECT_LE(std::abs(i.PremiereDate - (lundi + 365)), 3.0);
    EXPECT_DOUBLE_EQ(i.DateDernierSms, 0.0);
    DecalerDatesInfosBase(i, -1);
    EXPECT_DOUBLE_EQ(i.PremiereDate, lundi);
}

TEST(InfosBaseFermetures, ListesTrieesSansDoublon) {
    TArrayDemiJourOfTDateTime f;
    f.ModifierJourFermeture(1, true, 30);
    f.ModifierJourFermeture(1, true, 10);
    f.ModifierJourFermeture(1, true, 30);
    EXPECT_EQ(f.Element(1), (std::vector<double>{10, 30}));
    EXPECT_TRUE(f.Contient(1, 10));
    EXPECT_FALSE(f.Contient(0, 10));
    f.ModifierJourFermeture(1, false, 10);
    EXPECT_EQ(f.Element(1), (std::vector<double>{30}));
}

TEST(InfosBaseCourante, SuitLeSlotCourant) {
    const int avant = NumeroBaseCourante();
    InitialiserInfosBase(2);
    InfosBases[2].DureeSequence = 1.0 / 48;
    LibererInfosBase(1);
    AffecterBaseCourante(2);
    EXPECT_TRUE(EstInfosBaseCourante(InfosBases[2]));
    EXPECT_FALSE(EstInfosBaseCourante(InfosBases[1]));
    EXPECT_TRUE(GrilleHoraireExiste(-1));
    EXPECT_FALSE(GrilleHoraireExiste(1));
    EXPECT_EQ(NombreSequencesDeDuree(1.0 / 24, -1), 2);
    EXPECT_EQ(LibelleHoraireDePlace(1, 0), QStringLiteral("08h30"));
    EXPECT_FALSE(EstAvantAnnee(0.0));
    AffecterBaseCourante(avant);
}

} // namespace cas_InfosBaseTest
