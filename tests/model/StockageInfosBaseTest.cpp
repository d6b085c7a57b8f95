#include "model/ecole/StockageInfosBase.h"

#include "core/BinaryFormatter.h"
#include "core/Proprietes.h"
#include "core/SauveursProprietes.h"
#include "database/Cryptage.h"
#include "model/ecole/OrdresZEF_Parametres.h"
#include "database/ExceptionsNet.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QDate>
#include <QtCore/QtEndian>
#include <cstring>
#include <gtest/gtest.h>

#include "BaseEcoleTest.h"

namespace cas_StockageInfosBaseTest {

TypeVersion V(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    TypeVersion v{};
    v.AffecterNom(QStringLiteral("ZEF"));
    v.N1 = a;
    v.N2 = b;
    v.N3 = c;
    v.N4 = d;
    return v;
}

double Jours(const QDate& d) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(d));
}

TypeInfosBase Defauts() {
    TypeInfosBase i;
    InitialiserInfosBase(i, nullptr, 2024);
    return i;
}

QByteArray Ecrire(TypeInfosBase& i, int slot) {
    QByteArray o;
    QBuffer b(&o);
    b.open(QIODevice::WriteOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &b, true);
    EXPECT_TRUE(EcrireInfosBase(f, i, slot));
    return o;
}

// Reads a block; Complet tells whether every byte was consumed.
bool Lire(const QByteArray& octets, TypeInfosBase& i, int slot, const TypeVersion& v, bool* Complet = nullptr,
          TDonneesAnciennesInfosBase* a = nullptr) {
    QByteArray copie = octets;
    QBuffer b(&copie);
    b.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &b, true);
    const bool ok = LireInfosBase(f, i, slot, v, a);
    if (Complet) *Complet = b.atEnd();
    return ok;
}

// A record with something other than the defaults in every stored field.
TypeInfosBase Modifie() {
    TypeInfosBase i = Defauts();
    i.MotDePasseConsultation1.Octets[3] = 0x5A;
    i.DroitsConsultation2.SemainesAvant = 7;
    i.IndicateurParametre1 = false;
    i.NombreSemaines = 40;
    i.JoursOuvres = {1, 1, 1, 1, 1, 0, 0};
    i.DemiJoursLibres[0][4] = 1;
    i.DemiPension.Active = 1;
    i.DemiPension.Services[2].OccupationService[100] = 77;
    i.DemiPension.Services[3].MaxClasses = 12;
    i.JoursDemiPension[4] = 0;
    i.InterClasse = TypeInterClasse{{1, 0}, {3, 255}};
    i.ParametresSite.GenreActivation = 2;
    i.TexteReserve = QStringLiteral("réservé");
    TDomaine::Inclure(i.DomainesFrequences[1], 5);
    i.CouleursFrequences[3] = 0x123456;
    i.FrequenceActive = false;
    i.OptionsCalcul[10] = -999;
    i.BornesOptionsMultiCalcul[8] = {1, 9, 2};
    i.RegrouperAutourMiJournee = true;
    i.OptionsPlacement = 0x0B;
    i.HeuresPleinesApresMidi = true;
    i.InfoPoids.PoidsApMidi = 4;
    i.JourneesIgnorees = 0x22;
    i.EtalerCours = true;
    i.OptionsOptimisation = (1ull << 29) | (1ull << 32);
    i.MaxContraintesAssouplissement = 6;
    i.CompterTrousMiJourneeClasses = false;
    i.ConformiteMEFSelonGEP = true;
    i.ParametreCardinal6 = 41;
    i.OptionEditionCours = 3;
    i.IndicateurParametre8 = true;
    i.DureeDGH = 120.5 / 24;
    i.DureeHSA = 3.0 / 24;
    i.EffectifParClasseDefaut = 28;
    i.InfosGestionEleves.RessourceListeEleves = 17;
    i.QuotiteService = 0.625;
    i.AfficherSequences = true;
    i.NomSemaineA = QStringLiteral("Semaine Œ");
    i.LibellesExtraction[6] = QStringLiteral("Dernière");
    i.LibellesHoraires[1][20].Affichage[1] = 0;
    EcrireHeureLibelleHoraire(i.LibellesHoraires[0][5], 10.25 / 24);
    i.Sequences[4].Libelle.DepuisChaine(QStringLiteral("M5"));
    i.ParametresSauvegarde[1].Dossier = QStringLiteral("D:\\Sauvegardes");
    i.ParametresSauvegarde[0].DateDerniere = 45000.5;
    i.ArchivageAutomatique[1].NombreArchives = 3;
    i.CommentaireBase = QStringLiteral("Collège « Les Tilleuls »");
    i.InfosLogo.Lignes[2] = QStringLiteral("Ligne 3");
    i.InfosLogo.Polices[1] = QStringLiteral("Arial");
    i.InfosLogo.Alignement = 2;
    i.OptionsRencontres = 3;
    i.PreferencesPrev.Reserve[13] = 9;
    i.ParametresExport[1].Entiers[3] = 5;
    i.DateDernierSms = 45100.75;
    i.CheminPublicationHTML = QStringLiteral("C:\\Pub\\index.html");
    i.NombreDemiJourneesAbsence = 4;
    i.JoursFermeture.ModifierJourFermeture(0, true, 45200);
    i.JoursFermeture.ModifierJourFermeture(1, true, 45201);
    i.JoursFermeture.ModifierJourFermeture(1, true, 45199);
    i.NommagePartie.LibellePartitionArbitraire = QStringLiteral("Arb#");
    i.NommagePartie.PrefixerNomClassePartiesSpeciales = false;
    i.NommageGroupe.Composantes = {1, 0, 4, 5};
    i.NommageGroupe.SuffixeNomAutoGroupes = QStringLiteral("G");
    i.SeuilDemiJourneeAbsence = 3.0 / 24;
    i.DeclencherAlerteImpression = false;
    i.LimiteAlerteImpression = 250;
    TDomaine::Inclure(i.VerrouSemaines.SemainesVerrouillees, 3);
    i.VerrouSemaines.ClotureAutomatique = 1;
    i.JourneeContinue = true;
    i.ImageLogo = QByteArray("BM\x10\x00\x00\x00 logo", 12);
    return i;
}

void ComparerLu(const TypeInfosBase& a, const TypeInfosBase& b) {
    EXPECT_EQ(a.MotDePasseConsultation1, b.MotDePasseConsultation1);
    EXPECT_EQ(std::memcmp(&a.DroitsConsultation2, &b.DroitsConsultation2, 28), 0);
    EXPECT_EQ(a.IndicateurParametre1, b.IndicateurParametre1);
    EXPECT_EQ(a.PlacesParJour, b.PlacesParJour);
    EXPECT_EQ(a.NombreSemaines, b.NombreSemaines);
    EXPECT_EQ(a.PremiereDate, b.PremiereDate);
    EXPECT_EQ(a.DerniereDate, b.DerniereDate);
    EXPECT_EQ(a.JoursOuvres, b.JoursOuvres);
    EXPECT_EQ(std::memcmp(a.DemiJoursLibres, b.DemiJoursLibres, 16), 0);
    EXPECT_EQ(std::memcmp(&a.DemiPension, &b.DemiPension, sizeof a.DemiPension), 0);
    EXPECT_EQ(a.JoursDemiPension, b.JoursDemiPension);
    EXPECT_EQ(std::memcmp(&a.InterClasse, &b.InterClasse, 4), 0);
    EXPECT_EQ(std::memcmp(&a.ParametresSite, &b.ParametresSite, 40), 0);
    EXPECT_EQ(a.TexteReserve, b.TexteReserve);
    EXPECT_EQ(std::memcmp(a.DomainesFrequences.data(), b.DomainesFrequences.data(), 24), 0);
    EXPECT_EQ(a.CouleursFrequences, b.CouleursFrequences);
    EXPECT_EQ(a.FrequenceActive, b.FrequenceActive);
    EXPECT_EQ(a.OptionsCalcul, b.OptionsCalcul);
    EXPECT_EQ(std::memcmp(a.BornesOptionsMultiCalcul.data(), b.BornesOptionsMultiCalcul.data(), 108), 0);
    EXPECT_EQ(a.OptionsPlacement, b.OptionsPlacement);
    EXPECT_EQ(a.HeuresPleinesApresMidi, b.HeuresPleinesApresMidi);
    EXPECT_EQ(a.InfoPoids.PoidsApMidi, b.InfoPoids.PoidsApMidi);
    EXPECT_EQ(a.JourneesIgnorees, b.JourneesIgnorees);
    EXPECT_EQ(a.EtalerCours, b.EtalerCours);
    EXPECT_EQ(a.ParametreCardinal6, b.ParametreCardinal6);
    EXPECT_EQ(a.ConformiteMEFSelonGEP, b.ConformiteMEFSelonGEP);
    EXPECT_EQ(a.OptionEditionCours, b.OptionEditionCours);
    EXPECT_EQ(a.IndicateurParametre8, b.IndicateurParametre8);
    EXPECT_EQ(a.DureeDGH, b.DureeDGH);
    EXPECT_EQ(a.DureeHSA, b.DureeHSA);
    EXPECT_EQ(a.EffectifParClasseDefaut, b.EffectifParClasseDefaut);
    EXPECT_EQ(a.InfosGestionEleves.RessourceListeEleves, b.InfosGestionEleves.RessourceListeEleves);
    EXPECT_EQ(a.QuotiteService, b.QuotiteService);
    EXPECT_EQ(a.AfficherSequences, b.AfficherSequences);
    EXPECT_EQ(a.NomSemaineA, b.NomSemaineA);
    EXPECT_EQ(a.LibellesExtraction, b.LibellesExtraction);
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(a.LibellesHoraires[k].size(), b.LibellesHoraires[k].size());
        for (std::size_t p = 0; p < a.LibellesHoraires[k].size(); ++p) {
            EXPECT_EQ(a.LibellesHoraires[k][p].Heure, b.LibellesHoraires[k][p].Heure);
            EXPECT_TRUE(a.LibellesHoraires[k][p].Texte == b.LibellesHoraires[k][p].Texte);
            EXPECT_EQ(a.LibellesHoraires[k][p].Affichage[0], b.LibellesHoraires[k][p].Affichage[0]);
            EXPECT_EQ(a.LibellesHoraires[k][p].Affichage[1], b.LibellesHoraires[k][p].Affichage[1]);
        }
    }
    ASSERT_EQ(a.Sequences.size(), b.Sequences.size());
    EXPECT_EQ(std::memcmp(a.Sequences.data(), b.Sequences.data(), 6 * a.Sequences.size()), 0);
    EXPECT_EQ(a.ParametresSauvegarde, b.ParametresSauvegarde);
    EXPECT_EQ(a.ArchivageAutomatique, b.ArchivageAutomatique);
    EXPECT_EQ(a.CommentaireBase, b.CommentaireBase);
    EXPECT_EQ(a.InfosLogo, b.InfosLogo);
    EXPECT_EQ(a.OptionsRencontres, b.OptionsRencontres);
    EXPECT_EQ(std::memcmp(&a.PreferencesPrev, &b.PreferencesPrev, 16), 0);
    EXPECT_EQ(std::memcmp(a.ParametresExport.data(), b.ParametresExport.data(), 48), 0);
    EXPECT_EQ(a.DateDernierSms, b.DateDernierSms);
    EXPECT_EQ(a.CheminPublicationHTML, b.CheminPublicationHTML);
    EXPECT_EQ(a.NombreDemiJourneesAbsence, b.NombreDemiJourneesAbsence);
    EXPECT_EQ(a.JoursFermeture, b.JoursFermeture);
    EXPECT_EQ(a.NommagePartie, b.NommagePartie);
    EXPECT_EQ(a.NommageGroupe, b.NommageGroupe);
    EXPECT_EQ(a.SeuilDemiJourneeAbsence, b.SeuilDemiJourneeAbsence);
    EXPECT_EQ(a.DeclencherAlerteImpression, b.DeclencherAlerteImpression);
    EXPECT_EQ(a.LimiteAlerteImpression, b.LimiteAlerteImpression);
    EXPECT_EQ(std::memcmp(&a.VerrouSemaines, &b.VerrouSemaines, 9), 0);
    EXPECT_EQ(a.JourneeContinue, b.JourneeContinue);
    EXPECT_EQ(a.ImageLogo, b.ImageLogo);
}

TEST(StockageInfosBase, FormeCouranteRelueALIdentique) {
    TypeInfosBase origine = Modifie();
    const QByteArray octets = Ecrire(origine, 0);
    TypeInfosBase lu;
    bool complet = false;
    ASSERT_TRUE(Lire(octets, lu, 0, V(15, 0, 2, 0), &complet));
    EXPECT_TRUE(complet);
    ComparerLu(origine, lu);
    // Only elements 29 to 32 of the optimiser's options survive; the maximum comes back from the
    // relaxation block.
    EXPECT_EQ(lu.OptionsOptimisation, origine.OptionsOptimisation);
    EXPECT_EQ(lu.MaxContraintesAssouplissement, 6u);
    EXPECT_EQ(Ecrire(lu, 0), octets);
}

TEST(StockageInfosBase, OctetsFixesDeLaFormeCourante) {
    TypeInfosBase i = Defauts();
    i.OptionsOptimisation = ~0ull;
    i.MaxContraintesAssouplissement = 0x01020304;
    i.PremiereDate += 0.75; // cut to a whole day in the record before writing
    const QByteArray o = Ecrire(i, 0);
    EXPECT_EQ(i.PremiereDate, std::trunc(i.PremiereDate));
    // Reserved items 1 and 2 are zero; the grid starts after the consultation blocks.
    EXPECT_EQ(o.left(17), QByteArray(17, '\0'));
    const int grille = 17 + 4 * 28 + 1 + 28 + 1;
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(o.constData() + grille), 10u);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(o.constData() + grille + 4), 2u);
    // The flag word, then the relaxation block whose last four bytes hold the maximum.
    const int mot =
        grille + 8 + 8 + 12 + 16 + 7 + 16 + 5900 + 7 + 4 + 40 + 4 + 24 + 16 + 1 + 44 + 108 + 3 + 16 + 3;
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(o.constData() + mot), 0x7800u);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(o.constData() + mot + 4 + 204), 0x01020304u);
    // Another slot stores the relaxation block as zeros.
    TypeInfosBase j = i;
    const QByteArray p = Ecrire(j, 1);
    EXPECT_EQ(p.mid(mot + 4, 208), QByteArray(208, '\0'));
    TypeInfosBase lu;
    ASSERT_TRUE(Lire(p, lu, 1, V(15, 0, 2, 0)));
    EXPECT_EQ(lu.MaxContraintesAssouplissement, 0u);
}

TEST(StockageInfosBase, VersionUlterieureRefusee) {
    TypeInfosBase i = Defauts();
    const QByteArray o = Ecrire(i, 0);
    TypeInfosBase lu;
    try {
        Lire(o, lu, 0, V(15, 0, 3, 0));
        FAIL() << "no exception";
    } catch (const EExceptionAbandonLecture& e) {
        EXPECT_EQ(e.GetRaison(), 3);
    }
    EXPECT_TRUE(Lire(o, lu, 0, V(15, 0, 2, 9))); // the fourth number is not compared
}

TEST(StockageInfosBase, BlocTronqueOuEndommageNeChangeRien) {
    TypeInfosBase i = Modifie();
    const QByteArray o = Ecrire(i, 0);
    TypeInfosBase lu = Defauts();
    lu.TexteReserve = QStringLiteral("avant");
    for (int n = 0; n < o.size(); n += 7) {
        ASSERT_FALSE(Lire(o.left(n), lu, 0, V(15, 0, 2, 0))) << n;
        ASSERT_EQ(lu.TexteReserve, QStringLiteral("avant"));
    }
    // Grids that would divide by zero or ask for huge arrays are refused.
    const int grille = 17 + 4 * 28 + 1 + 28 + 1;
    for (std::uint32_t seq : {0u, 49u, 0xFFFFFFFFu}) {
        QByteArray d = o;
        qToLittleEndian(seq, d.data() + grille);
        EXPECT_FALSE(Lire(d, lu, 0, V(15, 0, 2, 0))) << seq;
    }
    QByteArray jour = o;
    qToLittleEndian<std::uint32_t>(9, jour.data() + grille + 8 + 8 + 4); // PremierJourSemaine
    EXPECT_FALSE(Lire(jour, lu, 0, V(15, 0, 2, 0)));
    QByteArray date = o;
    const double infini = std::numeric_limits<double>::infinity();
    std::memcpy(date.data() + grille + 8 + 8 + 12, &infini, 8);
    EXPECT_FALSE(Lire(date, lu, 0, V(15, 0, 2, 0)));
    EXPECT_EQ(lu.TexteReserve, QStringLiteral("avant"));
}

TEST(StockageInfosBase, EntreesDePlugDeLaBase) {
    InitialiserInfosBase(2);
    InfosBases[2].CommentaireBase = QStringLiteral("slot 2");
    const QByteArray o = EcrireParametresInfosBase(2);
    InitialiserInfosBase(1);
    ASSERT_TRUE(LireParametresInfosBase(o, 1, V(15, 0, 2, 0)));
    EXPECT_EQ(InfosBases[1].CommentaireBase, QStringLiteral("slot 2"));
    EXPECT_FALSE(LireParametresInfosBase(o.left(100), 1, V(15, 0, 2, 0)));
    EXPECT_EQ(InfosBases[1].CommentaireBase, QStringLiteral("slot 2"));
}

// ---- Older layouts built byte by byte ----

class TOctets {
public:
    QByteArray o;
    void Octet(std::uint8_t v) { o.append(char(v)); }
    void Mot(std::uint16_t v) { Brut(&v, 2); }
    void Entier(std::int32_t v) { Brut(&v, 4); }
    void Cardinal(std::uint32_t v) { Brut(&v, 4); }
    void Reel(double v) { Brut(&v, 8); }
    void Zeros(int n) { o.append(QByteArray(n, '\0')); }
    void Brut(const void* d, int n) { o.append(static_cast<const char*>(d), n); }
    void Chaine(const QString& s) {
        const QByteArray b = s.toLatin1();
        Entier(static_cast<std::int32_t>(b.size()));
        o.append(b);
    }
    void Ansi(const QByteArray& s, int n) {
        Octet(static_cast<std::uint8_t>(s.size()));
        o.append(s);
        Zeros(n - static_cast<int>(s.size()));
    }
};

struct TAncien {
    double Premiere = Jours(QDate(2009, 9, 2)); // a Wednesday
    double Derniere = Jours(QDate(2010, 9, 10));
    std::uint8_t JoursOuvres[7] = {1, 1, 1, 1, 1, 1, 1};
};

QByteArray ConstruireAncien(const TypeVersion& v, const TAncien& a = {}) {
    auto inf = [&v](std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t t, int n) {
        return v.EstInferieureA(x, y, z, t, n);
    };
    TOctets b;
    b.Zeros(17);
    // Consultation: passwords and rights of the version.
    const bool avant15 = inf(15, 0, 0, 0, 1);
    const int droits = inf(12, 0, 0, 0, 1) ? 20 : (avant15 && inf(14, 0, 0, 0, 1) ? 24 : 28);
    for (int mode = 0; mode < 2; ++mode) {
        b.Zeros(avant15 ? 16 : 28);
        QByteArray r(droits, '\0');
        r[3] = 1;  // AutoriserServices
        r[5] = 1;  // AutoriserEdt
        r[12] = 2; // SemainesAvant
        if (droits >= 24) r[20] = r[21] = r[22] = r[23] = 1;
        b.o.append(r);
    }
    b.Octet(1);
    b.Zeros(28);
    b.Octet(0);
    if (inf(13, 0, 0, 0, 1)) {
        b.Cardinal(20); // places a day
        b.Cardinal(5);
        b.Cardinal(10);
    } else {
        b.Cardinal(10);
        b.Cardinal(2);
        b.Reel(1.0 / 24);
        b.Cardinal(5);
    }
    b.Cardinal(2);
    b.Cardinal(36);
    b.Reel(a.Premiere);
    b.Reel(a.Derniere);
    b.Brut(a.JoursOuvres, 7);
    b.Zeros(16);
    TypeDemiPension dp{};
    dp.FinMatinee = 8;
    dp.DebutApresMidi = 10;
    b.Brut(&dp, sizeof dp);
    b.Zeros(7);
    b.Brut("\x01\x00\x02\xFF", 4);
    b.Zeros(40);
    if (inf(11, 0, 0, 0, 1)) b.o.append(QByteArray(1400, 'E'));
    if (inf(14, 0, 99, 0, 3))
        b.Zeros(4);
    else
        b.Chaine(QStringLiteral("res"));
    if (inf(14, 0, 99, 0, 3)) {
        b.Zeros(7);
        b.Brut("\x06\x00\x00\x00\x00\x00\x80", 7); // weeks 1, 2 and 55
        b.Zeros(7);
    } else {
        b.Zeros(24);
    }
    b.Zeros(16 + 1 + 44 + 108 + 3 + 16 + 3);
    b.Cardinal(1u << 12); // element 30
    b.Zeros(inf(11, 0, 0, 0, 1) ? 133 : (inf(14, 0, 99, 0, 3) ? 196 : 208));
    b.Zeros(3);
    b.Cardinal(0);
    b.Octet(0);
    b.Octet(7);
    if (inf(11, 0, 0, 0, 1)) b.Reel(12.5);
    b.Octet(0);
    b.Octet(1);
    if (inf(13, 0, 0, 0, 1)) {
        b.Entier(90);
        b.Entier(30);
    } else {
        b.Reel(1.5 / 24);
        b.Reel(0.5 / 24);
    }
    b.Cardinal(30);
    b.Cardinal(15);
    b.Brut("\x00\x01\x00\x00\x00\x00\x00\x00", 8);
    if (inf(11, 0, 0, 0, 1))
        b.Entier(1800); // 18 hours in hundredths
    else if (inf(13, 0, 0, 0, 1))
        b.Entier(1080); // 18 hours in minutes
    else
        b.Reel(0.75);
    b.Zeros(2);
    if (inf(14, 0, 99, 0, 3)) {
        b.Ansi("Sem A", 10);
        b.Ansi("Sem B", 10);
        for (int k = 0; k < 7; ++k)
            b.Ansi("Extr\xE9", 30);
    } else {
        b.Chaine(QStringLiteral("SA"));
        b.Chaine(QStringLiteral("SB"));
        for (int k = 0; k < 7; ++k)
            b.Chaine(QStringLiteral("E"));
    }
    for (int borne = 0; borne < 2; ++borne) {
        for (int p = 0; p <= 20; ++p) {
            const int minutes = 8 * 60 + 30 * (p + borne);
            if (inf(13, 0, 0, 0, 1)) {
                TypeChaineCourte11 t{};
                t.DepuisChaine(
                    QStringLiteral("%1h%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0')));
                b.Brut(&t, 24);
            } else {
                b.Reel(minutes / 1440.0);
                b.Octet(1);
                b.Octet(0);
                b.Zeros(6);
            }
        }
    }
    for (int s = 0; s < 10; ++s)
        b.Brut("\x01"
               "A\0\0\x01\x00",
               6);
    if (!inf(11, 0, 0, 0, 1)) {
        auto bloc268 = [&b](std::uint8_t actif, std::uint32_t quatre, const QByteArray& dossier,
                            std::uint32_t dernier) {
            b.Octet(actif);
            b.Octet(2);
            b.Zeros(2);
            b.Cardinal(quatre);
            b.Ansi(dossier, 255);
            b.Cardinal(dernier);
        };
        const QByteArray defaut = DossierArchivageParDefaut(v.N1).toLatin1().toUpper();
        if (inf(14, 0, 0, 0, 1)) {
            b.Brut("\x01\x00\x01\x00", 4); // active, code 1: 144 copies
            bloc268(1, 600, defaut, 10);
        } else if (inf(14, 0, 3, 0, 4)) {
            for (int k = 0; k < 2; ++k) {
                bloc268(1, 12, "C:\\Sauve", 5);
                bloc268(0, 700, defaut, 9);
            }
        } else if (inf(14, 0, 99, 0, 3)) {
            for (int k = 0; k < 2; ++k) {
                bloc268(1, 12, "C:\\Sauve", 5);
                b.Zeros(4);
                b.Reel(40000.5);
                bloc268(0, 700, "Ailleurs", 9);
            }
        } else {
            for (int k = 0; k < 2; ++k) {
                b.Octet(1);
                b.Entier(12);
                b.Chaine(QStringLiteral("C:\\Sauve"));
                b.Entier(5);
                b.Reel(40000.5);
                b.Octet(0);
                b.Octet(2);
                b.Cardinal(700);
                b.Chaine(QStringLiteral("Ailleurs"));
                b.Cardinal(9);
            }
        }
    }
    if (inf(14, 0, 99, 0, 3))
        b.Ansi("Commentaire", 255);
    else
        b.Chaine(QStringLiteral("Commentaire"));
    if (!inf(12, 0, 0, 0, 1)) {
        if (inf(14, 0, 99, 0, 3)) {
            QByteArray l(424, '\0');
            l[0] = 1;
            qToLittleEndian<std::uint32_t>(60, l.data() + 4);
            qToLittleEndian<std::uint32_t>(40, l.data() + 8);
            l[12] = 1; // ignored
            l[13] = 0;
            l[14] = 1;
            l[15] = 0;
            l[16] = 5;
            std::memcpy(l.data() + 17, "Lycee", 5);
            l[276 + 51] = 5;
            std::memcpy(l.data() + 276 + 52, "Arial", 5);
            qToLittleEndian<std::uint16_t>(12, l.data() + 378);
            qToLittleEndian<std::uint16_t>(3, l.data() + 388 + 8);
            qToLittleEndian<std::uint32_t>(99, l.data() + 400 + 16);
            l[420] = 1;
            b.o.append(l);
        } else {
            TypeInfosLogo logo;
            logo.LargeurLogo = 61;
            QBuffer t(&b.o);
            t.open(QIODevice::WriteOnly | QIODevice::Append);
            TBinaryFormatter f(EEncodage::Windows1252, false, &t, true);
            EXPECT_TRUE(EcrireInfosLogo(f, logo));
        }
    }
    if (!inf(11, 0, 0, 0, 1)) b.Octet(1);
    if (!inf(12, 0, 0, 0, 1)) {
        b.Zeros(16);
        if (inf(14, 0, 0, 0, 1)) {
            b.Entier(555);
        } else {
            TypeParametresExport e[2] = {{{1, 2, 3, 4}, 0.5}, {{5, 6, 7, 8}, 1.5}};
            b.Brut(e, 48);
        }
    }
    if (!inf(12, 0, 2, 0, 4)) b.Reel(41000.25);
    if (!inf(12, 0, 6, 0, 4)) b.Chaine(QStringLiteral("pub"));
    if (!inf(13, 0, 0, 0, 1)) {
        b.Entier(6);
        b.Entier(2);
        b.Reel(40100);
        b.Reel(40050);
        b.Entier(0);
        if (inf(14, 0, 99, 0, 3)) {
            QByteArray n(2562, '\0');
            n[0] = 0;
            n[1] = 1;
            n[2 + 256 * 9] = char(255);
            std::memset(n.data() + 3 + 256 * 9, 'x', 255);
            b.o.append(n);
        } else {
            TypeNommagePartie np;
            np.LibellePartieFille = QStringLiteral("F");
            QBuffer t(&b.o);
            t.open(QIODevice::WriteOnly | QIODevice::Append);
            TBinaryFormatter f(EEncodage::Windows1252, false, &t, true);
            EXPECT_TRUE(EcrireNommagePartie(f, np));
        }
        if (!inf(15, 0, 0, 0, 1)) {
            b.Brut("\x04\x04\x06\x00", 4);
            b.Chaine(QStringLiteral("Grp"));
        }
        if (!inf(13, 0, 2, 0, 4)) b.Reel(4.0 / 24);
    }
    if (!inf(14, 0, 0, 0, 1)) {
        TProprietes arbre;
        arbre.Affecter(QStringLiteral("Impression.LimiteAlerteImpression"),
                       TypeValeurProp::DepuisInteger(42));
        QBuffer t(&b.o);
        t.open(QIODevice::WriteOnly | QIODevice::Append);
        TSauvegardeurTLV::EcrireTLV(&arbre, t);
    }
    if (!inf(14, 0, 99, 1, 4)) b.Brut("\x08\0\0\0\0\0\0\0\x01", 9);
    if (!inf(15, 0, 0, 0, 1)) b.Octet(1);
    if (!inf(12, 0, 0, 0, 1)) {
        b.Entier(3);
        b.Brut("BMx", 3);
    }
    return b.o;
}

TEST(StockageInfosBaseAncien, ChaqueVersionSeLitEntierement) {
    for (const TypeVersion& v : {V(10, 0, 0, 0), V(11, 0, 0, 0), V(12, 0, 1, 0), V(12, 0, 7, 0),
                                 V(13, 0, 0, 0), V(13, 0, 2, 0), V(14, 0, 1, 0), V(14, 0, 50, 0),
                                 V(14, 0, 99, 0), V(14, 0, 99, 1), V(15, 0, 0, 0), V(15, 0, 2, 0)}) {
        SCOPED_TRACE(TexteNumeriqueVersion(v).toStdString());
        TypeInfosBase lu;
        bool complet = false;
        TDonneesAnciennesInfosBase anciennes;
        ASSERT_TRUE(Lire(ConstruireAncien(v), lu, 0, v, &complet, &anciennes));
        EXPECT_TRUE(complet);
        EXPECT_EQ(lu.Version.N1, v.N1);
        EXPECT_EQ(lu.PlacesParJour, 20u);
        EXPECT_EQ(lu.PlacesParSequence, 2u);
        EXPECT_EQ(lu.DemiPension.FinMatinee, 8u);
        EXPECT_EQ(lu.InterClasse.Place[1], 255);
        EXPECT_EQ(lu.LibellesHoraires[0].size(), 21u);
        EXPECT_EQ(LibelleHoraire(lu, 0, 1), QStringLiteral("08h30"));
        EXPECT_EQ(LibelleHoraire(lu, 1, 20), QStringLiteral("18h30"));
        EXPECT_EQ(lu.Sequences.size(), 10u);
        EXPECT_EQ(LibelleSequence(lu, 3).VersChaine(), QStringLiteral("A"));
        EXPECT_EQ(lu.OptionsOptimisation, 1ull << 30);
        EXPECT_NEAR(lu.DureeDGH, 1.5 / 24, 1e-12); // 90 minutes in files before 13
        EXPECT_NEAR(lu.DureeHSA, 0.5 / 24, 1e-12);
        EXPECT_NEAR(lu.QuotiteService, 0.75, 1e-12);
        EXPECT_EQ(lu.CommentaireBase, QStringLiteral("Commentaire"));
        EXPECT_EQ(lu.VersionFormatGEP, 7);
        // Every file gets open days counted exactly JoursParSemaine.
        EXPECT_EQ(lu.JoursOuvres, (std::array<std::uint8_t, 7>{1, 1, 1, 1, 1, 0, 0}));
        // The year is moved onto whole weeks and cut to 363 days.
        EXPECT_EQ(JourDeLaSemaine(lu.PremiereDate), 2);
        EXPECT_EQ(lu.PremiereDate, Jours(QDate(2009, 8, 31)));
        EXPECT_EQ(lu.DerniereDate - lu.PremiereDate, 363.0);
        EXPECT_EQ(anciennes.IdentiteEtablissement.size(), v.N1 < 11 ? 1400 : 0);
        EXPECT_EQ(anciennes.ValeurEtablissement.has_value(), v.N1 < 11);
        EXPECT_EQ(lu.InfosGestionEleves.GenreListeEleves, v.N1 < 12 ? 2 : 1);
        EXPECT_EQ(lu.ImageLogo.isEmpty(), v.N1 < 12);
        EXPECT_EQ(lu.LimiteAlerteImpression, v.N1 < 14 ? 100 : 42);
        EXPECT_EQ(lu.JourneeContinue, v.N1 >= 15);
        EXPECT_EQ(lu.NommageGroupe.SuffixeNomAutoGroupes == QStringLiteral("Grp"), v.N1 >= 15);
        EXPECT_EQ(lu.VerrouSemaines.ClotureAutomatique, !v.EstInferieureA(14, 0, 99, 1, 4));
        EXPECT_EQ(lu.CheminPublicationHTML == QStringLiteral("pub"), !v.EstInferieureA(12, 0, 6, 0, 4));
        EXPECT_EQ(lu.DateDernierSms == 41000.25, !v.EstInferieureA(12, 0, 2, 0, 4));
        EXPECT_EQ(lu.SeuilDemiJourneeAbsence, v.EstInferieureA(13, 0, 2, 0, 4) ? 2.0 / 24 : 4.0 / 24);
        if (v.N1 >= 13) {
            EXPECT_EQ(lu.JoursFermeture.Element(0), (std::vector<double>{40050, 40100}));
        }
    }
}

TEST(StockageInfosBaseAncien, DroitsDeConsultation) {
    struct Cas {
        TypeVersion Version;
        std::uint8_t Impression, CourrierSMS;
    };
    for (const Cas& c : {Cas{V(11, 0, 0, 0), 0, 0}, Cas{V(12, 0, 1, 0), 1, 0}, Cas{V(13, 0, 0, 0), 1, 1}}) {
        TypeInfosBase lu;
        ASSERT_TRUE(Lire(ConstruireAncien(c.Version), lu, 0, c.Version));
        for (const TypeFonctionnalitesConsult* d : {&lu.DroitsConsultation1, &lu.DroitsConsultation2}) {
            EXPECT_EQ(d->AutoriserServices, 1);
            EXPECT_EQ(d->AutoriserEdt, 1);
            EXPECT_EQ(d->SemainesAvant, 2);
            EXPECT_EQ(d->AutoriserImpression, c.Impression);
            EXPECT_EQ(d->AutoriserDonneesPersoEleve, c.Impression);
            EXPECT_EQ(d->AutoriserCourrierSMS, c.CourrierSMS);
            EXPECT_EQ(d->AutoriserVolumesHoraires, 1); // taken from AutoriserServices
        }
    }
    // Older passwords go through the conversion service.
    ServicesStockageInfosBase().ConvertirMotDePasseAncien = [](const std::array<std::uint8_t, 16>&) {
        TypeMotDePasseConsultation m{};
        m.Octets[0] = 0xAB;
        return m;
    };
    TypeInfosBase lu;
    ASSERT_TRUE(Lire(ConstruireAncien(V(14, 0, 1, 0)), lu, 0, V(14, 0, 1, 0)));
    EXPECT_EQ(lu.MotDePasseConsultation2.Octets[0], 0xAB);
    ServicesStockageInfosBase().ConvertirMotDePasseAncien = nullptr;
    ASSERT_TRUE(Lire(ConstruireAncien(V(14, 0, 1, 0)), lu, 0, V(14, 0, 1, 0)));
    EXPECT_EQ(lu.MotDePasseConsultation2, TypeMotDePasseConsultation{});
}

TEST(StockageInfosBaseAncien, SauvegardesEtArchives) {
    const QString actuel = DossierArchivageParDefaut(15);
    TypeInfosBase lu;
    ASSERT_TRUE(Lire(ConstruireAncien(V(13, 0, 0, 0)), lu, 0, V(13, 0, 0, 0)));
    EXPECT_TRUE(lu.ParametresSauvegarde[0].Active);
    EXPECT_EQ(lu.ParametresSauvegarde[0].NombreCopies, 144);
    EXPECT_TRUE(lu.ParametresSauvegarde[0].Dossier.isEmpty());
    EXPECT_EQ(lu.ArchivageAutomatique[0].Heure, 600u);
    EXPECT_EQ(lu.ArchivageAutomatique[0].NombreArchives, 10u);
    EXPECT_EQ(lu.ArchivageAutomatique[0].Dossier, actuel); // the old default folder, ignoring case
    EXPECT_EQ(lu.ParametresExport[0].Entiers[0], 555);

    ASSERT_TRUE(Lire(ConstruireAncien(V(14, 0, 1, 0)), lu, 0, V(14, 0, 1, 0)));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(lu.ParametresSauvegarde[std::size_t(k)].NombreCopies, 12);
        EXPECT_EQ(lu.ParametresSauvegarde[std::size_t(k)].Compteur, 5);
        EXPECT_EQ(lu.ParametresSauvegarde[std::size_t(k)].DateDerniere, 0.0);
        EXPECT_EQ(lu.ParametresSauvegarde[std::size_t(k)].Dossier, QStringLiteral("C:\\Sauve"));
        EXPECT_EQ(lu.ArchivageAutomatique[std::size_t(k)].Dossier, actuel);
    }
    ASSERT_TRUE(Lire(ConstruireAncien(V(14, 0, 50, 0)), lu, 0, V(14, 0, 50, 0)));
    EXPECT_EQ(lu.ParametresSauvegarde[1].DateDerniere, 40000.5);
    EXPECT_EQ(lu.ArchivageAutomatique[1].Dossier, QStringLiteral("Ailleurs"));
    EXPECT_EQ(lu.ParametresExport[1].Entiers[2], 7);
}

TEST(StockageInfosBaseAncien, FormesAnciennesDuLogoEtDuNommage) {
    TypeInfosBase lu;
    ASSERT_TRUE(Lire(ConstruireAncien(V(14, 0, 1, 0)), lu, 0, V(14, 0, 1, 0)));
    const TypeInfosLogo& l = lu.InfosLogo;
    EXPECT_EQ(l.LargeurLogo, 60u);
    EXPECT_EQ(l.HauteurLogo, 40u);
    EXPECT_FALSE(l.GarderProportions);
    EXPECT_TRUE(l.TexteADroite);
    EXPECT_FALSE(l.AfficherCadre);
    EXPECT_TRUE(l.AfficherTexte);
    EXPECT_EQ(l.Lignes[0], QStringLiteral("Lycee"));
    EXPECT_EQ(l.Polices[1], QStringLiteral("Arial"));
    EXPECT_EQ(l.Tailles[0], 12);
    EXPECT_EQ(l.Styles[4], 3);
    EXPECT_EQ(l.ValeursLignes[4], 99u);
    EXPECT_EQ(l.Alignement, 1);
    // The older naming form: the special prefix follows PrefixerNomClasse, the suffix is the default,
    // a 255-character label is read whole.
    const TypeNommagePartie& n = lu.NommagePartie;
    EXPECT_FALSE(n.PrefixerNomClasse);
    EXPECT_FALSE(n.PrefixerNomClassePartiesSpeciales);
    EXPECT_TRUE(n.AvecCodeMatiere);
    EXPECT_EQ(n.LibellePartitionArbitraire, QString(255, u'x'));
    EXPECT_EQ(n.SuffixePartieDedoublement, SuffixePartieDedoublementParDefaut());
    EXPECT_EQ(lu.NomSemaineA, QStringLiteral("Sem A"));
    EXPECT_EQ(lu.LibellesExtraction[6], QStringLiteral("Extré"));
    // Files before 14.0.99 widen the 7-byte frequency week sets.
    EXPECT_TRUE(TDomaine::Contient(1, lu.DomainesFrequences[1]));
    EXPECT_TRUE(TDomaine::Contient(55, lu.DomainesFrequences[1]));
    EXPECT_EQ(lu.DomainesFrequences[1].Octets[7], 0);
}

class TAssouplissementsTest : public IServiceAssouplissements {
public:
    QByteArray FormeStockee(std::uint32_t Max) const override {
        QByteArray b(208, 'R');
        qToLittleEndian(Max, b.data() + 204);
        return b;
    }
    std::uint32_t Charger(const QByteArray& Bloc, EFormeAssouplissements Forme) override {
        Charges.push_back(Forme);
        Taille = static_cast<int>(Bloc.size());
        return 0;
    }
    void Reinitialiser() override { ++Reinitialisations; }
    std::vector<EFormeAssouplissements> Charges;
    int Taille = 0;
    int Reinitialisations = 0;
};

TEST(StockageInfosBaseAncien, JeuDAssouplissementsDuSlot0) {
    TAssouplissementsTest service;
    ServicesStockageInfosBase().Assouplissements = &service;
    struct Cas {
        TypeVersion Version;
        EFormeAssouplissements Forme;
        int Taille;
    };
    for (const Cas& c : {Cas{V(11, 0, 0, 0), EFormeAssouplissements::Forme196Avant12, 196},
                         Cas{V(13, 0, 0, 0), EFormeAssouplissements::Forme196Avant1499, 196},
                         Cas{V(10, 5, 0, 0), EFormeAssouplissements::Forme133Avant11, 133},
                         Cas{V(15, 0, 0, 0), EFormeAssouplissements::Forme208, 208}}) {
        service.Charges.clear();
        TypeInfosBase lu;
        ASSERT_TRUE(Lire(ConstruireAncien(c.Version), lu, 0, c.Version));
        ASSERT_EQ(service.Charges.size(), 1u);
        EXPECT_EQ(service.Charges[0], c.Forme);
        EXPECT_EQ(service.Taille, c.Taille);
        EXPECT_EQ(lu.MaxContraintesAssouplissement, 1u); // a stored 0 gives 1
    }
    // Files before 10 reset the set to its defaults instead.
    service.Charges.clear();
    TypeInfosBase lu;
    ASSERT_TRUE(Lire(ConstruireAncien(V(9, 0, 0, 0)), lu, 0, V(9, 0, 0, 0)));
    EXPECT_TRUE(service.Charges.empty());
    EXPECT_EQ(service.Reinitialisations, 1);
    ASSERT_TRUE(Lire(ConstruireAncien(V(15, 0, 0, 0)), lu, 2, V(15, 0, 0, 0)));
    EXPECT_TRUE(service.Charges.empty()); // only the base of slot 0 owns the engine's set
    lu.MaxContraintesAssouplissement = 4;
    const QByteArray o = Ecrire(lu, 0);
    EXPECT_NE(o.indexOf(QByteArray(204, 'R')), -1);
    ServicesStockageInfosBase().Assouplissements = nullptr;
}

// ---- Transaction copy and snapshot ----

TEST(StockageInfosBaseCopies, RollbackRemetLaCopie) {
    InitialiserInfosBase(1);
    std::optional<TInfosRollbackPreferencesZEF> copie(std::in_place, 1);
    InfosBases[1].LibellesHoraires[0].clear();
    InfosBases[1].JoursFermeture.ModifierJourFermeture(0, true, 1000);
    InfosBases[1].NomSemaineA = QStringLiteral("X");
    copie->Annuler();
    EXPECT_EQ(InfosBases[1].LibellesHoraires[0].size(), 21u);
    EXPECT_TRUE(InfosBases[1].JoursFermeture.Element(0).empty());
    EXPECT_EQ(InfosBases[1].NomSemaineA, QStringLiteral("Q1"));
    // The copy owns its data: rolling back twice is safe and gives the same record.
    copie->Annuler();
    EXPECT_EQ(InfosBases[1].LibellesHoraires[0].size(), 21u);
}

TEST(StockageInfosBaseCopies, InstantaneUnSeulALaFois) {
    InitialiserInfosBase(0);
    InitialiserInfosBase(3);
    InfosBases[3].CommentaireBase = QStringLiteral("slot 3");
    EXPECT_FALSE(RestaurerInfosBase(0, false));
    ASSERT_TRUE(SauverInfosBase(0));
    EXPECT_FALSE(SauverInfosBase(0));
    EXPECT_EQ(InfosBases[3].CommentaireBase, QStringLiteral("slot 3")); // slot 3 is not the store

    InfosBases[0].Sequences[0].Libelle.DepuisChaine(QStringLiteral("Z"));
    InfosBases[0].JoursFermeture.ModifierJourFermeture(1, true, 5);
    InfosBases[0].NomSemaineB = QStringLiteral("changé");
    for (int fois = 0; fois < 2; ++fois) {
        ASSERT_TRUE(RestaurerInfosBase(0, true));
        EXPECT_EQ(InfosBases[0].Sequences[0].Libelle.VersChaine(), QStringLiteral("1"));
        EXPECT_TRUE(InfosBases[0].JoursFermeture.Element(1).empty());
        EXPECT_EQ(InfosBases[0].NomSemaineB, QStringLiteral("changé"));
        InfosBases[0].Sequences[0].Libelle.DepuisChaine(QStringLiteral("Y"));
    }
    EXPECT_TRUE(SauvegardeInfosBaseDetenue());
    ASSERT_TRUE(RestaurerInfosBase(0, false));
    EXPECT_EQ(InfosBases[0].NomSemaineB, QStringLiteral("Q2"));
    EXPECT_FALSE(SauvegardeInfosBaseDetenue());
    EXPECT_FALSE(RestaurerInfosBase(0, true));
}

// The program reads an older consultation password into its hashed form: the typed text checks
// ignoring case, as the older form did, no readable copy is kept, and the built-in pass phrase of older
// versions reads as no password.
TEST(StockageInfosBaseAncien, UnMotDePasseAncienEstGardeHache) {
    DemarrerProgramme();
    const ECoutHachageMotDePasse cout = CoutHachageMotsDePasse();
    DefinirCoutHachageMotsDePasse(ECoutHachageMotDePasse::Minimal);
    const auto ancien = [](const QString& texte) {
        std::array<std::uint8_t, 16> o{0x12, 0x34, 0x56, 0x07};
        const QByteArray octets = texte.toLatin1();
        std::memcpy(o.data() + 4, octets.constData(), std::size_t(std::min<qsizetype>(octets.size(), 12)));
        Brouiller(o.data(), 16, 4, true);
        return o;
    };
    const auto& convertir = ServicesStockageInfosBase().ConvertirMotDePasseAncien;
    ASSERT_TRUE(convertir);
    const TypeMotDePasseConsultation forme = convertir(ancien(QStringLiteral("Secret")));
    TypeMotDePasseCrypte champ{};
    std::memcpy(champ.Octets, forme.Octets, sizeof champ.Octets);
    EXPECT_TRUE(EstMotDePasseHache(champ));
    struct Cas {
        QString tape;
        bool accepte;
    };
    for (const Cas& k : {Cas{QStringLiteral("SECRET"), true}, Cas{QStringLiteral("secret"), true},
                         Cas{QStringLiteral("Secre"), false}, Cas{QString(), false}})
        EXPECT_EQ(VerifierMotDePasseConsultation(k.tape, forme), k.accepte) << k.tape.toStdString();
    EXPECT_EQ(convertir(ancien(ConstantesBrouillage().PassePhrase)), TypeMotDePasseConsultation{});
    DefinirCoutHachageMotsDePasse(cout);
    testecole::OublierBasesEtServicesEcole();
}

} // namespace cas_StockageInfosBaseTest
