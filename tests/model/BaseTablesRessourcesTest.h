// A small base for the tests of the resource tables: the tables under test plus minimal tables standing
// for those written elsewhere (calendars, establishments, civilities...), each record a name.
#pragma once
#include "core/BinaryFormatter.h"
#include "database/FichierBase.h"
#include "database/Version.h"
#include "model/ecole/WinProfesseur.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <map>
#include <memory>
#include <set>

struct TArticleReferenceTest {
    std::uint32_t Ident;
    TypeChaineCourte16 Nom;
};

inline std::shared_ptr<const TDescriptionTable> DescriptionReferenceTest(const QString& nom) {
    static std::map<QString, std::shared_ptr<const TDescriptionTable>> descriptions;
    auto& d = descriptions[nom];
    if (!d) {
        TDeclarationTable<TArticleReferenceTest> t(nom, QStringLiteral("TNet") + nom);
        t.Champ(QStringLiteral("Nom"), &TArticleReferenceTest::Nom);
        t.FormatCourantCompact();
        d = t.Construire();
    }
    return d;
}

class BaseRessourcesTest : public INetBaseTables {
public:
    std::set<int> etats;
    std::map<QString, TNetXi*> tables;

    bool EstDansEtat(int etat) const override { return etats.count(etat) != 0; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& nom) override {
        const auto it = tables.find(nom);
        return it == tables.end() ? nullptr : it->second;
    }
    void Enregistrer(TNetXi& t) { tables[t.Nom()] = &t; }
};

class TNetReferenceTest : public TNetTableEntite<TArticleReferenceTest> {
public:
    TNetReferenceTest(BaseRessourcesTest& base, const QString& nom)
        : TNetTableEntite(base, DescriptionReferenceTest(nom)) {
        base.Enregistrer(*this);
        CreerXi();
    }
    std::uint32_t Ajouter(const QString& nom) {
        TArticleReferenceTest a{};
        a.Nom = nom;
        std::uint32_t n = 0;
        CreerArticle(a, n);
        return n;
    }
};

inline TypeVersion VersionTest(std::uint32_t n1, std::uint32_t n2 = 0, std::uint32_t n3 = 0,
                               std::uint32_t n4 = 0) {
    TypeVersion v;
    v.Initialiser();
    v.N1 = n1;
    v.N2 = n2;
    v.N3 = n3;
    v.N4 = n4;
    return v;
}

// One table's section: ident counter, record count, the records.
inline QByteArray SectionTest(std::uint32_t compteur, const std::vector<QByteArray>& articles) {
    QByteArray o(8, '\0');
    qToLittleEndian(compteur, o.data());
    qToLittleEndian(std::uint32_t(articles.size()), o.data() + 4);
    for (const QByteArray& a : articles)
        o += a;
    return o;
}

inline void LireSectionTest(TNetXi& t, QByteArray octets) {
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon);
    t.Lire(f);
}

inline void EcrireU32Test(QByteArray& o, int decalage, std::uint32_t v) {
    qToLittleEndian(v, o.data() + decalage);
}
inline std::uint32_t LireU32Test(const QByteArray& o, int decalage) {
    return qFromLittleEndian<std::uint32_t>(o.constData() + decalage);
}
inline void EcrireAnsiTest(QByteArray& o, int decalage, const QByteArray& texte) {
    o[decalage] = char(texte.size());
    for (int i = 0; i < texte.size(); ++i)
        o[decalage + 1 + i] = texte[i];
}

// Writes the image of the base and reads it back into another image.
inline QByteArray EcrireImageTest(const TImageBase& image) {
    IResultat r;
    return EcrireImageBase(image, VersionProgramme(), QStringLiteral("test"), r);
}
