// Damaged base files found by fuzzing the readers: each case is one input that a reader once got
// wrong, reduced to what shows the fault.
#include "core/BinaryFormatter.h"
#include "core/FormatsCommandes.h"
#include "database/ExceptionsNet.h"
#include "database/FichierBase.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace cas_FichierBaseEndommageTest {

struct TArticleBatiment {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::int32_t Etages;
};
constexpr std::uint32_t TailleBatiment = 4 + 42 + 4;

std::shared_ptr<const TDescriptionTable> DescriptionBatiment() {
    static const auto d = [] {
        TDeclarationTable<TArticleBatiment> t(QStringLiteral("IMMEUBLE"), QStringLiteral("TNetImmeuble"));
        t.Champ(QStringLiteral("Nom"), &TArticleBatiment::Nom)
            .Champ(QStringLiteral("Etages"), &TArticleBatiment::Etages);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

class BaseEndommagee : public INetBaseTables {
public:
    bool EstDansEtat(int etat) const override { return etat == EtatBaseLecture; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& nom) override {
        return nom == QStringLiteral("IMMEUBLE") ? table : nullptr;
    }
    TNetXi* table = nullptr;
};

struct Base {
    BaseEndommagee base;
    TNetTableEntite<TArticleBatiment> batiments{base, DescriptionBatiment()};
    TImageBase image{base};
    Base() {
        base.table = &batiments;
        batiments.CreerXi();
        image.AjouterDonnee(batiments);
    }
};

void U32(QByteArray& o, std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    o.append(b, 4);
}
void Chaine(QByteArray& o, const QByteArray& s) {
    U32(o, std::uint32_t(s.size()));
    o.append(s);
}
QByteArray Batiment(std::uint32_t ident, std::int32_t etages) {
    QByteArray r(int(TailleBatiment), '\0');
    qToLittleEndian(ident, r.data());
    qToLittleEndian(etages, r.data() + 46);
    return r;
}
// The section payload: ident counter, record count, records.
QByteArray Section(std::uint32_t compteur, const std::vector<QByteArray>& articles) {
    QByteArray o;
    U32(o, compteur);
    U32(o, std::uint32_t(articles.size()));
    for (const QByteArray& a : articles)
        o.append(a);
    return o;
}
QByteArray Fichier(std::uint16_t signature, const std::vector<QByteArray>& sections,
                   const std::vector<QByteArray>& commandes = {}) {
    QByteArray o(4, '\0');
    qToLittleEndian(signature, o.data());
    o[2] = 1;
    o.append(VersionProgramme().EnOctets());
    if (signature == 3340) U32(o, std::uint32_t(sections.size()));
    Chaine(o, "PARAM");
    U32(o, 0);
    for (const QByteArray& s : sections) {
        Chaine(o, "DATA");
        Chaine(o, "IMMEUBLE");
        Chaine(o, "TNetImmeuble");
        U32(o, std::uint32_t(s.size()));
        o.append(s);
    }
    for (const QByteArray& c : commandes) {
        Chaine(o, "CMD");
        U32(o, std::uint32_t(c.size()));
        o.append(c);
    }
    return o;
}

// A file holding the same table twice: the second section was read over the first, adding its
// records again and putting the ident counter back below the idents already read.
TEST(FichierBaseEndommage, SameSectionTwiceIsRefused) {
    const QByteArray premiere = Section(3, {Batiment(0x20001, 1), Batiment(2, 2)});
    const QByteArray seconde = Section(3, {Batiment(1, 4)});
    for (std::uint16_t signature : {std::uint16_t(3340), std::uint16_t(3339)}) {
        Base b;
        try {
            LireImageBase(Fichier(signature, {premiere, seconde}), b.image, QStringLiteral("b.zef"));
            ADD_FAILURE() << "lu: " << signature;
        } catch (const EExceptionLectureStream& e) {
            ASSERT_TRUE(e.Resultat());
            EXPECT_EQ(e.Resultat()->GetMessage(),
                      QStringLiteral("La netdonnee IMMEUBLE est écrite plusieurs fois dans le fichier"));
        }
        EXPECT_EQ(b.batiments.Nombre(), 0u) << signature;
        // Each section alone reads.
        Base c;
        EXPECT_EQ(LireImageBase(Fichier(signature, {premiere}), c.image, QStringLiteral("c.zef")), nullptr);
        EXPECT_EQ(c.batiments.CompteurIdent(), 0x20001u);
    }
}

// A modification command whose record carries another ident than the command's: the record took the
// ident of the bytes (0 here), was saved so, and was dropped by the next reading. Disabled until the
// replay of record commands refuses (or corrects) such a record; see the report of the fuzzing run.
TEST(FichierBaseEndommage, ModificationCommandKeepsTheRecordIdent) {
    TCommandeFichierArticle c;
    c.NomDonnee = QStringLiteral("IMMEUBLE");
    c.Genre = EGenreModification::Modification;
    c.Article.Ident = 1;
    c.Article.TailleArticle = std::int32_t(TailleBatiment);
    c.Article.AvecOctets = true;
    c.Article.Octets = Batiment(0, 7);
    const QByteArray fichier =
        Fichier(3340, {Section(2, {Batiment(1, 1), Batiment(2, 2)})}, {EcrireCommandeFichier(c)});

    Base b;
    (void)LireImageBase(fichier, b.image, QStringLiteral("b.zef"));
    IResultat r;
    const QByteArray sauve = EcrireImageBase(b.image, VersionProgramme(), QStringLiteral("b.zef"), r);
    Base relue;
    (void)LireImageBase(sauve, relue.image, QStringLiteral("b.zef"));
    EXPECT_EQ(relue.batiments.Nombre(), b.batiments.Nombre());
    std::uint32_t n = 0;
    EXPECT_TRUE(relue.batiments.NumeroDIdent(1, n));
}

} // namespace cas_FichierBaseEndommageTest
