#include "model/ecole/WinCalendrier.h"

#include "core/BinaryFormatter.h"
#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/FichierBase.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace cas_CalendrierTest {

class BaseCalendriers : public INetBaseTables {
public:
    explicit BaseCalendriers(TypeVersion version = VersionProgramme())
        : calendriers(CreerTableCalendrier(*this, version, 0)), image(*this) {
        image.AjouterDonnee(*calendriers);
    }
    TPublisherStd publisher;
    std::unique_ptr<TNetCalendrier> calendriers;
    TImageBase image;
    bool lecture = false;

    bool EstDansEtat(int etat) const override { return lecture && etat == EtatBaseLecture; }
    TPublisherStd* PublisherTables() override { return &publisher; }
    TNetXi* TableXi(const QString& nom) override {
        return nom == calendriers->Nom() ? calendriers.get() : nullptr;
    }

    std::uint32_t Creer(const QString& nom, std::uint8_t modele, std::uint32_t rang,
                        IResultat* refus = nullptr) {
        TArticleCalendrier a{};
        a.Libelle = nom;
        a.ModeleCalendrier = modele;
        a.Rang = rang;
        std::uint32_t n = 0;
        const IResultat r = calendriers->CreerArticle(a, n);
        if (refus)
            *refus = r;
        else
            EXPECT_EQ(r, nullptr);
        return n;
    }
};

constexpr TypeModule ModuleTextesCalendrier = 9132;
const TMessageCompile TextesCalendrier[] = {
    {1, "WinCalendrierTrimestriel", "Trimestres"},
    {2, "WinCalendrierSemestriel", "Semestres"},
    {3, "WinCalendrierPersonnalise", "Personnalisé"},
};

class CalendrierTest : public ::testing::Test {
protected:
    int slotAvant = 0;

    void SetUp() override {
        EnregistrerMessagesCompiles(ModuleTextesCalendrier, TextesCalendrier);
        FinaliserDictionnaire();
        // The slot-level accessors read slot 0, where these bases live.
        slotAvant = NumeroBaseCourante();
        AffecterBaseCourante(0);
    }
    void TearDown() override {
        AffecterBaseCourante(slotAvant);
        EnregistrerMessagesCompiles(ModuleTextesCalendrier, {});
        FinaliserDictionnaire();
    }
};

TEST_F(CalendrierTest, RecordsReadBackByteIdenticalWithThePackedLayout) {
    BaseCalendriers a;
    const std::uint32_t efface = a.Creer(QStringLiteral("Effacé"), 0, 9);
    a.Creer(QStringLiteral("Trimestres"), 0, 1);
    a.Creer(QStringLiteral("Semestres à part"), 1, 2);
    ASSERT_EQ(a.calendriers->SupprimerArticle(efface), nullptr);
    IResultat r;
    const QByteArray fichier = EcrireImageBase(a.image, VersionProgramme(), QStringLiteral("t"), r);
    ASSERT_EQ(r, nullptr);

    TBinaryFormatter f;
    a.calendriers->Ecrire(f);
    const QByteArray section = static_cast<QBuffer*>(f.GetFlux())->data();
    ASSERT_EQ(section.size(), 8 + 2 * 61);
    const char* premier = section.constData() + 8;
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(premier), 2u);
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(premier + 4), 10u);
    EXPECT_EQ(premier[56], 0);
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(premier + 57), 1u);

    BaseCalendriers b;
    b.lecture = true;
    ASSERT_EQ(LireImageBase(fichier, b.image, QStringLiteral("t")), nullptr);
    EXPECT_EQ(b.calendriers->NombreDeCalendriers(), 2u);
    EXPECT_EQ(b.calendriers->NomDeCalendrier(b.calendriers->NumeroDeCalendrierParRang(2)),
              QStringLiteral("Semestres à part"));
    IResultat r2;
    EXPECT_EQ(EcrireImageBase(b.image, VersionProgramme(), QStringLiteral("t"), r2), fichier);
}

TEST_F(CalendrierTest, OlderLayoutShiftsTheCustomKind) {
    BaseCalendriers b([] {
        TypeVersion v;
        v.Initialiser();
        v.N1 = 14;
        v.N3 = 5;
        return v;
    }());
    ASSERT_EQ(b.calendriers->TailleArticle(), 36u);
    QByteArray o(8, '\0');
    qToLittleEndian<std::uint32_t>(3, o.data());
    qToLittleEndian<std::uint32_t>(3, o.data() + 4);
    const struct {
        std::uint32_t ident;
        const char* nom;
        std::uint8_t ancien;
        std::uint32_t rang;
        std::uint8_t attendu;
    } cas[] = {{1, "Trim\xE8stre", 0, 1, 0},
               {2, "Semestre", 1, 2, 1},
               {3,
                "Sp\xE9"
                "cial",
                2, 3, 3}};
    for (const auto& c : cas) {
        QByteArray r(36, '\0');
        qToLittleEndian(c.ident, r.data());
        r[4] = char(std::strlen(c.nom));
        std::memcpy(r.data() + 5, c.nom, std::strlen(c.nom));
        r[30] = char(c.ancien);
        qToLittleEndian(c.rang, r.data() + 32);
        o += r;
    }
    QBuffer tampon(&o);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    b.lecture = true;
    b.calendriers->Lire(f, -1);
    ASSERT_EQ(b.calendriers->Nombre(), 3u);
    for (const auto& c : cas) {
        TArticleCalendrier a{};
        ASSERT_TRUE(
            b.calendriers->LireArticleCalendrier(b.calendriers->NumeroDeCalendrierParIdent(c.ident), a));
        EXPECT_EQ(a.ModeleCalendrier, c.attendu) << c.ident;
        EXPECT_EQ(a.Rang, c.rang);
    }
    EXPECT_EQ(b.calendriers->NomDeCalendrier(b.calendriers->NumeroDeCalendrierParIdent(3)),
              QStringLiteral("Spécial"));
    EXPECT_TRUE(b.calendriers->EstCalendrierPersonnalise(b.calendriers->NumeroDeCalendrierParIdent(3)));
}

TEST_F(CalendrierTest, IndexesSearchesAndKinds) {
    BaseCalendriers b;
    const std::uint32_t trim = b.Creer(QStringLiteral("Trimestres"), 0, 1);
    const std::uint32_t p1 = b.Creer(QStringLiteral("Options"), 3, 2);
    // The same name under another kind is allowed; the same rank is not.
    const std::uint32_t p2 = b.Creer(QStringLiteral("Trimestres"), 3, 3);
    IResultat refus;
    b.Creer(QStringLiteral("Autre"), 1, 2, &refus);
    EXPECT_TRUE(refus);

    std::uint32_t seul = 99;
    EXPECT_FALSE(b.calendriers->SeulDeModele(3, seul));
    EXPECT_EQ(seul, 0u);
    EXPECT_TRUE(b.calendriers->SeulDeModele(0, seul));
    EXPECT_EQ(seul, trim);
    EXPECT_TRUE(b.calendriers->ExisteDeModele(3));
    EXPECT_FALSE(b.calendriers->ExisteDeModele(1));
    EXPECT_FALSE(b.calendriers->ExisteDeModele(2));

    ASSERT_TRUE(b.calendriers->Handle()->XiLire(p1));
    EXPECT_TRUE(b.calendriers->ChercherCalendrierTrimestriel()); // cursor kept
    EXPECT_EQ(b.calendriers->Handle()->XiNumeroCourant(), p1);
    EXPECT_FALSE(b.calendriers->ChercherCalendrierSemestriel());
    EXPECT_TRUE(b.calendriers->ChercherCalendrierParModeleEtNom(QStringLiteral("trimestres"), 3));
    EXPECT_EQ(b.calendriers->Handle()->XiNumeroCourant(), p2);
    EXPECT_EQ(b.calendriers->RangDeCalendrier(p2), 3u);
    EXPECT_EQ(b.calendriers->RangDeCalendrier(0), 0u);
    EXPECT_EQ(b.calendriers->NumeroDeCalendrierParRang(4), 0u);
    EXPECT_EQ(NumeroDeCalendrierParDefaut(), 0u);
    EXPECT_EQ(TCalendrier::Rang(p2), 3u); // current slot
}

TEST_F(CalendrierTest, TextsAndDumps) {
    EXPECT_EQ(LibelleModeleCalendrier(0), QStringLiteral("Trimestres"));
    EXPECT_EQ(LibelleModeleCalendrier(1), QStringLiteral("Semestres"));
    EXPECT_EQ(LibelleModeleCalendrier(2), QStringLiteral("Hebdomadaire"));
    EXPECT_EQ(LibelleModeleCalendrier(3), QStringLiteral("Personnalisé"));
    EXPECT_EQ(LibelleModeleCalendrier(4), QString());

    BaseCalendriers b;
    const std::uint32_t n = b.Creer(QStringLiteral("Semaines"), 2, 4);
    EXPECT_EQ(b.calendriers->DumpCalendrier(n, 31, QStringLiteral("fin"), 12),
              QStringLiteral(
                  "  Calendrier : N°%1; Ident = 1; Libelle = 'Semaines'; ModeleCalendrier = Hebdomadaire; "
                  "Rang = 4; fin")
                  .arg(n));
    EXPECT_EQ(b.calendriers->DumpCalendrier(n, 0, QString(), 0), QStringLiteral("Calendrier"));
    EXPECT_EQ(b.calendriers->DumpCalendrier(7, 31, QStringLiteral("fin"), 2),
              QStringLiteral("  Calendrier N°7 inconnu fin"));
    EXPECT_EQ(b.calendriers->LibelleModeleDeCalendrier(n), QStringLiteral("Hebdomadaire"));
    EXPECT_EQ(b.calendriers->LibelleModeleDeCalendrier(9), QString());
}

} // namespace cas_CalendrierTest
