#include "BaseFuzz.h"

#include "core/BinaryFormatter.h"
#include "database/ExceptionsNet.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <cstring>

namespace {

std::shared_ptr<const TDescriptionTable> DescriptionImmeuble() {
    static const auto d = [] {
        using R = TArticleImmeubleFuzz;
        TDeclarationTable<R> t(QStringLiteral("IMMEUBLE"), QStringLiteral("TNetImmeuble"));
        t.Champ(QStringLiteral("Nom"), &R::Nom).Champ(QStringLiteral("Etages"), &R::Etages);
        t.Index(true, {t.Cle(&R::Nom)});
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

std::shared_ptr<const TDescriptionTable> DescriptionPiece() {
    static const auto d = [] {
        using R = TArticlePieceFuzz;
        TDeclarationTable<R> t(QStringLiteral("PIECE"), QStringLiteral("TNetPiece"));
        t.Champ(QStringLiteral("Nom"), &R::Nom)
            .Reference(QStringLiteral("Immeuble"), &R::Immeuble, QStringLiteral("IMMEUBLE"))
            .Champ(QStringLiteral("Places"), &R::Places);
        t.FormatCourantCompact();
        t.FormatAncien(QStringLiteral("TNetPieceAvant1200"), VersionInferieureA(12, 0, 0, 0, 1),
                       TaillePieceAvant12Fuzz)
            .Champ(&R::Ident, 0)
            .ChaineAnsi(&R::Nom, 4, 10)
            .Champ(&R::Immeuble, 15)
            .Entier(&R::Places, 19, 4, true);
        return t.Construire();
    }();
    return d;
}

void U16(QByteArray& o, std::uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    o.append(b, 2);
}
void U32(QByteArray& o, std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    o.append(b, 4);
}
void Chaine(QByteArray& o, const QByteArray& s) {
    U32(o, std::uint32_t(s.size()));
    o.append(s);
}

} // namespace

TNetXi* TBaseTablesFuzz::TableXi(const QString& nom) {
    const auto it = Tables.find(nom);
    return it == Tables.end() ? nullptr : it->second;
}

IResultat TDonneeLibreFuzz::LireDonnee(TBinaryFormatter& f) {
    std::uint32_t n = 0;
    f.LireCardinal(n);
    if (n > OctetsLisibles(f)) throw EExceptionLectureStream(QStringLiteral("trop long"));
    Contenu = QByteArray(qsizetype(n), '\0');
    f.LireDonnees(Contenu.data(), int(n));
    return {};
}

IResultat TDonneeLibreFuzz::EcrireDonnee(TBinaryFormatter& f) {
    f.EcrireCardinal(std::uint32_t(Contenu.size()));
    f.EcrireDonnees(Contenu.constData(), int(Contenu.size()));
    return {};
}

TBaseFuzz::TBaseFuzz() : Immeubles(Base, DescriptionImmeuble()), Pieces(Base, DescriptionPiece()) {
    Image.AjouterDonnee(Immeubles);
    Image.AjouterDonnee(Pieces);
    Image.AjouterDonnee(Libre, QStringLiteral("TNetLibre"));
}

void TBaseFuzz::Remplir() {
    std::uint32_t batiments[3] = {};
    const char* noms[3] = {"Aile été", "Préau", "Nord"};
    for (int i = 0; i < 3; ++i) {
        TArticleImmeubleFuzz a{};
        a.Nom = QString::fromUtf8(noms[i]);
        a.Etages = i + 1;
        Immeubles.CreerArticle(a, batiments[i]);
    }
    for (int i = 0; i < 5; ++i) {
        TArticlePieceFuzz p{};
        p.Nom = QStringLiteral("S%1").arg(i);
        p.Immeuble = batiments[i % 3];
        p.Places = std::int16_t(20 + i);
        std::uint32_t n = 0;
        Pieces.CreerArticle(p, n);
    }
    Libre.Contenu = QByteArray("\x01\x02\xff", 3);
    Image.Parametres = QByteArray("param\0\xe9", 7);
}

QByteArray ChargeFuzz(TCustomNetDonnee& Donnee) {
    TBinaryFormatter f;
    Donnee.Ecrire(f);
    return static_cast<QBuffer*>(f.GetFlux())->data();
}

QByteArray VersionFuzz(std::uint32_t N1, std::uint32_t N2) {
    TypeVersion v{};
    v.Initialiser();
    v.AffecterNom(QStringLiteral("ZEF"));
    v.N1 = N1;
    v.N2 = N2;
    return v.EnOctets();
}

QByteArray FichierZEFFuzz(std::uint16_t Signature, std::optional<std::uint32_t> Nombre,
                          const QByteArray& Parametres, const std::vector<TSectionFuzz>& Sections,
                          const std::vector<QByteArray>& Commandes, const QByteArray& Version) {
    QByteArray o;
    U16(o, Signature);
    o.append('\x01');
    o.append('\0');
    o.append(Version);
    if (Nombre) U32(o, *Nombre);
    Chaine(o, "PARAM");
    U32(o, std::uint32_t(Parametres.size()));
    o.append(Parametres);
    for (const TSectionFuzz& s : Sections) {
        Chaine(o, "DATA");
        Chaine(o, s.Nom);
        Chaine(o, s.Classe);
        U32(o, std::uint32_t(s.Charge.size()));
        o.append(s.Charge);
    }
    for (const QByteArray& c : Commandes) {
        Chaine(o, "CMD");
        U32(o, std::uint32_t(c.size()));
        o.append(c);
    }
    return o;
}

QByteArray Fichier10Fuzz(const std::vector<TTable10Fuzz>& Tables, const QByteArray& Parametres) {
    constexpr int n = 276;
    QByteArray o;
    U16(o, 0xBDED);
    o.append(QByteArray(2, '\0'));
    U32(o, n);
    U32(o, std::uint32_t(Parametres.size()));
    o.append(QByteArray(8, '\0'));
    QByteArray bloc = VersionFuzz(10, 5);
    U32(bloc, std::uint32_t(Tables.size() + 1));
    bloc.append(QByteArray(n - bloc.size(), '\0'));
    o.append(bloc);
    o.append(Parametres);
    const int debutEntetes = int(o.size());
    o.append(QByteArray(qsizetype(208 * Tables.size()), '\0'));
    for (std::size_t t = 0; t < Tables.size(); ++t) {
        char* tete = o.data() + debutEntetes + 208 * int(t);
        tete[0] = char(Tables[t].Nom.size());
        std::memcpy(tete + 1, Tables[t].Nom.constData(), std::size_t(Tables[t].Nom.size()));
        qToLittleEndian<std::uint32_t>(Tables[t].Compteur, tete + 144);
        int positionPrecedent = debutEntetes + 208 * int(t) + 136;
        for (const auto& articles : Tables[t].Blocs) {
            const int position = int(o.size());
            qToLittleEndian<std::int32_t>(position, o.data() + positionPrecedent);
            int longueur = 8;
            for (const QByteArray& r : articles)
                longueur += int(r.size());
            U32(o, std::uint32_t(longueur));
            positionPrecedent = int(o.size());
            U32(o, 0);
            for (const QByteArray& r : articles)
                o.append(r);
        }
    }
    return o;
}

QByteArray ImmeubleFuzz(std::uint32_t Ident, const QString& Nom, std::int32_t Etages) {
    TArticleImmeubleFuzz a{};
    a.Ident = Ident;
    a.Nom = Nom;
    a.Etages = Etages;
    return QByteArray(reinterpret_cast<const char*>(&a), sizeof a).left(int(TailleImmeubleFuzz));
}

QByteArray PieceAvant12Fuzz(std::uint32_t Ident, const QByteArray& Nom, std::uint32_t Immeuble,
                            std::int32_t Places) {
    QByteArray r(int(TaillePieceAvant12Fuzz), '\0');
    qToLittleEndian(Ident, r.data());
    r[4] = char(Nom.size());
    r.replace(5, Nom.size(), Nom);
    qToLittleEndian(Immeuble, r.data() + 15);
    qToLittleEndian(Places, r.data() + 19);
    return r;
}
