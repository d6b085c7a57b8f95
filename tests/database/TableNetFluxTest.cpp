// A table's section moves the same bytes whatever the stream behind the formatter: a memory buffer
// (written and read in place), a buffer already holding other bytes, or a file.
#include "database/TableNet.h"

#include "core/BinaryFormatter.h"
#include "database/ExceptionsNet.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryFile>
#include <QtCore/QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

namespace cas_TableNetFluxTest {

struct TArticleLivre {
    std::uint32_t Ident;
    TypeChaineCourte20 Titre;
    std::int32_t Pages;
    double Parution;
};

std::shared_ptr<const TDescriptionTable> DescriptionLivre() {
    static const auto d = [] {
        using R = TArticleLivre;
        TDeclarationTable<R> t(QStringLiteral("LIVRE"), QStringLiteral("TNetLivre"));
        t.Champ(QStringLiteral("Titre"), &R::Titre)
            .Champ(QStringLiteral("Pages"), &R::Pages)
            .Date(QStringLiteral("Parution"), &R::Parution);
        t.Index(true, {t.Cle(&R::Titre)});
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

class BaseLivres : public INetBaseTables {
public:
    bool EstDansEtat(int) const override { return false; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& nom) override {
        const auto it = tables.find(nom);
        return it == tables.end() ? nullptr : it->second;
    }
    std::map<QString, TNetXi*> tables;
};

enum class Conversion {
    Declaree,  // the declared plan
    Partielle, // writes the ident only: the rest of the record must come out zero
    Saboteuse, // deletes the next record while the first one is written: the section is abandoned
};

class TNetLivre : public TNetTableEntite<TArticleLivre> {
public:
    TNetLivre(BaseLivres& base, Conversion conversion = Conversion::Declaree, bool canari = false)
        : TNetTableEntite(base, DescriptionLivre()), conversion_(conversion), canari_(canari) {
        base.tables[Nom()] = this;
        CreerXi();
        if (canari_) DefinirFormatArticle(FormatEcriture());
    }
    IResultat ConvertirVersFichier(const unsigned char* memoire, unsigned char* fichier, std::uint32_t numero,
                                   int genre) override {
        if (conversion_ == Conversion::Partielle) {
            std::memcpy(fichier, memoire, 4);
            return {};
        }
        if (conversion_ == Conversion::Saboteuse && !sabote_) {
            sabote_ = true;
            Handle()->XiSupprimerNumero(numero + 1);
        }
        return TNetTableEntite::ConvertirVersFichier(memoire, fichier, numero, genre);
    }

protected:
    // Each record preceded by the canary, both ways.
    TFormatArticle FormatEcriture() const override {
        TFormatArticle f = TNetTableEntite::FormatEcriture();
        f.AvecCanari = canari_;
        return f;
    }

private:
    Conversion conversion_;
    bool canari_;
    bool sabote_ = false;
};

void Remplir(TNetLivre& t, int nombre) {
    for (int i = 0; i < nombre; ++i) {
        TArticleLivre l{};
        l.Titre = QStringLiteral("Tome %1 été").arg(i);
        l.Pages = 100 + i;
        l.Parution = 40000.0 + i;
        std::uint32_t n = 0;
        ASSERT_EQ(t.CreerArticle(l, n), nullptr);
    }
}

enum class Flux { TamponPropre, TamponRecycle, TamponAuMilieu, Fichier };

const char* NomFlux(Flux f) {
    switch (f) {
    case Flux::TamponPropre:
        return "memory buffer of the formatter";
    case Flux::TamponRecycle:
        return "memory buffer reusing dirty room";
    case Flux::TamponAuMilieu:
        return "memory buffer written in the middle";
    case Flux::Fichier:
        return "file";
    }
    return "";
}

struct Ecriture {
    QByteArray section; // the bytes the section wrote
    bool abandonnee = false;
};

// Room in the memory buffers of the streams below, beyond the largest section written.
constexpr int TailleTamponTest = 1 << 22;

// Writes the table's section through a formatter over the given kind of stream.
Ecriture Ecrire(TNetXi& table, Flux flux) {
    Ecriture e;
    const auto ecrire = [&](TBinaryFormatter& f) {
        try {
            table.Ecrire(f);
        } catch (const ExceptionZef&) {
            e.abandonnee = true;
        }
    };
    switch (flux) {
    case Flux::TamponPropre: {
        TBinaryFormatter f;
        ecrire(f);
        e.section = static_cast<QBuffer*>(f.GetFlux())->data();
        break;
    }
    case Flux::TamponRecycle: {
        // Room left over from earlier, larger content, full of bytes that must not show through.
        QByteArray octets(TailleTamponTest, '\xAB');
        octets.resize(0);
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
        ecrire(f);
        tampon.close();
        e.section = octets;
        break;
    }
    case Flux::TamponAuMilieu: {
        // Positioned before bytes of its own: the section overwrites them and the rest stays.
        QByteArray octets(TailleTamponTest, '\xCD');
        QBuffer tampon(&octets);
        tampon.open(QIODevice::ReadWrite);
        tampon.seek(16);
        TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
        ecrire(f);
        const qint64 fin = tampon.pos();
        tampon.close();
        EXPECT_EQ(octets.size(), TailleTamponTest);
        EXPECT_EQ(octets.left(16), QByteArray(16, '\xCD'));
        EXPECT_EQ(octets.mid(fin), QByteArray(TailleTamponTest - fin, '\xCD'));
        e.section = octets.mid(16, fin - 16);
        break;
    }
    case Flux::Fichier: {
        QTemporaryFile fichier;
        EXPECT_TRUE(fichier.open());
        TBinaryFormatter f(EEncodage::Windows1252, false, &fichier);
        ecrire(f);
        fichier.flush();
        fichier.seek(0);
        e.section = fichier.readAll();
        break;
    }
    }
    return e;
}

TEST(TableNetFlux, SectionBytesDoNotDependOnTheStream) {
    // 40000 records go to a file in several parts through a buffer the earlier cases left dirty.
    const struct {
        Conversion conversion;
        bool canari;
        std::uint32_t nombre;
    } cas[] = {{Conversion::Declaree, false, 300},
               {Conversion::Partielle, false, 300},
               {Conversion::Partielle, true, 300},
               {Conversion::Declaree, true, 40000},
               {Conversion::Partielle, true, 40000}};
    for (const auto& [conversion, canari, nombre] : cas) {
        SCOPED_TRACE(canari ? "with canary" : "without canary");
        SCOPED_TRACE(nombre);
        BaseLivres base;
        TNetLivre livres(base, conversion, canari);
        Remplir(livres, int(nombre));
        std::optional<QByteArray> reference;
        for (const Flux flux :
             {Flux::TamponPropre, Flux::TamponRecycle, Flux::TamponAuMilieu, Flux::Fichier}) {
            SCOPED_TRACE(NomFlux(flux));
            const Ecriture e = Ecrire(livres, flux);
            ASSERT_FALSE(e.abandonnee);
            const std::uint32_t avant = canari ? 4 : 0;
            const std::uint32_t taille = livres.TailleArticle();
            const std::uint32_t pas = avant + taille;
            ASSERT_EQ(e.section.size(), qsizetype(8 + nombre * pas));
            if (!reference) reference = e.section;
            EXPECT_EQ(e.section, *reference);
            for (std::uint32_t i = 0; i < nombre; ++i) {
                const char* r = e.section.constData() + 8 + i * pas;
                if (canari) {
                    ASSERT_EQ(qFromLittleEndian<std::uint32_t>(r), CanariArticle);
                }
                ASSERT_EQ(qFromLittleEndian<std::uint32_t>(r + avant), i + 1); // idents in order
                if (conversion == Conversion::Partielle) {
                    ASSERT_EQ(QByteArray(r + avant + 4, taille - 4), QByteArray(taille - 4, '\0')) << i;
                }
            }
        }
    }
}

// A section given up half-way leaves only its header behind, as when its records were put together
// aside and never handed to the stream.
TEST(TableNetFlux, AbandonedSectionLeavesOnlyItsHeader) {
    for (const Flux flux : {Flux::TamponPropre, Flux::TamponRecycle, Flux::TamponAuMilieu, Flux::Fichier}) {
        SCOPED_TRACE(NomFlux(flux));
        BaseLivres base;
        TNetLivre livres(base, Conversion::Saboteuse);
        Remplir(livres, 50);
        const Ecriture e = Ecrire(livres, flux);
        EXPECT_TRUE(e.abandonnee);
        ASSERT_EQ(e.section.size(), 8);
        EXPECT_EQ(qFromLittleEndian<std::uint32_t>(e.section.constData()), 50u);     // ident counter
        EXPECT_EQ(qFromLittleEndian<std::uint32_t>(e.section.constData() + 4), 50u); // records announced
    }
}

// Read in place from memory (the file image seen without a copy) or from a file: the same records,
// the stream left just after the section, and the memory read left untouched.
TEST(TableNetFlux, ReadingInPlaceGivesTheSameTable) {
    BaseLivres source;
    TNetLivre livres(source);
    Remplir(livres, 200);
    QByteArray section = Ecrire(livres, Flux::TamponPropre).section;
    // One record marked empty is skipped; bytes after the section belong to the next reader.
    const std::uint32_t pas = livres.TailleArticle();
    std::memset(section.data() + 8 + 17 * pas, 0xFF, pas);
    const QByteArray suite = QByteArrayLiteral("SUITE");
    const QByteArray image = section + suite;

    const auto verifier = [&](TNetLivre& lu) {
        ASSERT_EQ(lu.Nombre(), 199u);
        for (std::uint32_t ident = 1; ident <= 200; ++ident) {
            std::uint32_t n = 0;
            ASSERT_EQ(lu.NumeroDIdent(ident, n), ident != 18) << ident;
            if (ident == 18) continue;
            std::uint32_t m = 0;
            ASSERT_TRUE(livres.NumeroDIdent(ident, m));
            const TArticleLivre a = lu.Article(n), b = livres.Article(m);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << ident;
        }
    };
    {
        SCOPED_TRACE("memory");
        // A view over bytes owned elsewhere, as the opening hands each section.
        QByteArray vue = QByteArray::fromRawData(image.constData(), image.size());
        QBuffer tampon(&vue);
        tampon.open(QIODevice::ReadOnly);
        TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
        BaseLivres base;
        TNetLivre lu(base);
        lu.Lire(f, section.size());
        EXPECT_EQ(tampon.pos(), section.size());
        EXPECT_EQ(tampon.read(5), suite);
        EXPECT_EQ(vue.constData(), image.constData()); // never copied
        verifier(lu);
    }
    {
        SCOPED_TRACE("file");
        QTemporaryFile fichier;
        ASSERT_TRUE(fichier.open());
        fichier.write(image);
        fichier.seek(0);
        TBinaryFormatter f(EEncodage::Windows1252, false, &fichier);
        BaseLivres base;
        TNetLivre lu(base);
        lu.Lire(f, section.size());
        EXPECT_EQ(fichier.pos(), section.size());
        verifier(lu);
    }
}

} // namespace cas_TableNetFluxTest
