// Writes the seed corpus of a fuzzer into the folder given. Without a target name: the base-file
// fuzzer's (sound files of each layout and a few damaged ones); otherwise the named target's
// (fuzz_proprietes, fuzz_options, fuzz_langue, fuzz_tableau_indices).
#include "BaseEcoleFuzz.h"
#include "BaseFuzz.h"

#include "core/FormatsCommandes.h"
#include "core/Options.h"
#include "core/Parametres.h"
#include "core/SauveursProprietes.h"
#include "database/DescriptionArticle.h"
#include "database/NetBase.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QXmlStreamWriter>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtEndian>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// A seed meant to be sound must read: otherwise the fuzzer would start from refusals only.
bool Lisible(const QString& nom, const QByteArray& octets) {
    TBaseFuzz b;
    try {
        (void)LireImageBase(octets, b.Image, nom);
        return true;
    } catch (const ExceptionZef& e) {
        std::fprintf(stderr, "seed %s does not read: %s\n", qPrintable(nom), e.what());
        return false;
    }
}

bool Ecrire(const QDir& dossier, const QString& nom, const QByteArray& octets) {
    QFile f(dossier.filePath(nom));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    return true;
}

QByteArray CommandeArticle(TNetXi& table, EGenreModification genre, std::uint32_t numero) {
    TCommandeFichierArticle c;
    c.NomDonnee = table.Nom();
    c.Genre = genre;
    c.Article = table.ArticleSerialise(numero, genre);
    return EcrireCommandeFichier(c);
}

// A tree with every kind of value, a nested level and a name with accents.
TProprietes ArbreGraine() {
    TProprietes a;
    a.Ajouter(QStringLiteral("entier"), TypeValeurProp::DepuisInteger(-7));
    a.Ajouter(QStringLiteral("cardinal"), TypeValeurProp::DepuisCardinal(4000000000u));
    a.Ajouter(QStringLiteral("grand"), TypeValeurProp::DepuisInt64(-5000000000));
    a.Ajouter(QStringLiteral("réel"), TypeValeurProp::DepuisExtended(0.1));
    a.Ajouter(QStringLiteral("niveau.texte"), TypeValeurProp::DepuisChaine(QStringLiteral("é<&>")));
    a.Ajouter(QStringLiteral("niveau.sous.vrai"), TypeValeurProp::DepuisBooleen(true));
    a.AjouterEnsemble(QStringLiteral("ensemble"), "\x3A\x01", 2);
    a.Ajouter(QStringLiteral("blob"), TypeValeurProp::CreerBlob(QByteArray("\0\1\xff", 3)));
    a.Ajouter(QStringLiteral("date"), TypeValeurProp::DepuisDateTime(45000.5));
    return a;
}

QByteArray ChaineGraine(const QByteArray& s) {
    QByteArray o(4, '\0');
    qToLittleEndian<std::uint32_t>(std::uint32_t(s.size()), o.data());
    return o + s;
}

// A command block ("CMD", size, payload) to append to a current file.
QByteArray BlocCommande(const QByteArray& charge) {
    QByteArray o = ChaineGraine("CMD");
    QByteArray n(4, '\0');
    qToLittleEndian<std::uint32_t>(std::uint32_t(charge.size()), n.data());
    return o + n + charge;
}

// Two records of an older layout of the table: zero bytes, an ident, one-letter texts.
QByteArray ArticlesAnciens(const TDescriptionTable& d, const TDispositionFichier& f, std::uint32_t premier) {
    QByteArray tous;
    for (std::uint32_t n = premier; n < premier + 2; ++n) {
        QByteArray r(int(f.TailleArticle), '\0');
        for (const TChampFichier& c : f.Champs) {
            if (c.Decalage >= f.TailleArticle) continue;
            const TChampArticle& champ = d.Champs[std::size_t(c.Champ)];
            if (champ.Decalage == 0 && c.Decalage + 4 <= f.TailleArticle)
                qToLittleEndian<std::uint32_t>(n, r.data() + c.Decalage);
            else if (c.Forme == EFormeFichier::ChaineAnsi && c.Decalage + 2 <= f.TailleArticle)
                r.replace(int(c.Decalage), 2, QByteArray("\x01") + char('A' + n % 26));
            else if (c.Forme == EFormeFichier::Chaine && c.Decalage + 4 <= f.TailleArticle)
                r.replace(int(c.Decalage), 4, QByteArray("\x01\0", 2) + char('A' + n % 26) + '\0');
        }
        tous += r;
    }
    return tous;
}

TypeVersion VersionGraine(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3) {
    TypeVersion v{};
    v.Initialiser();
    v.AffecterNom(QStringLiteral("ZEF"));
    v.N1 = n1;
    v.N2 = n2;
    v.N3 = n3;
    return v;
}

// A new school base; the same with each parameter payload damaged; with command blocks ("MP" to the
// base parameters, "MA" on a record); and one file per older record layout of every school table, in
// the file layout of its version, holding two records of that layout.
bool GrainesEcole(const QDir& dossier) {
    bool ok = true;
    DeclarerCommandesFichier();
    TNetBase& base = BaseEcoleFuzz();
    const QString chemin = QDir(DossierEcoleFuzz()).filePath(QStringLiteral("graine.zef"));
    base.CreerNouvelleBase(chemin);
    base.Enregistrer();
    QFile lu(chemin);
    if (!lu.open(QIODevice::ReadOnly)) return false;
    const QByteArray neuve = lu.readAll();
    ok &= Ecrire(dossier, QStringLiteral("ecole-neuve.zef"), neuve);

    TImageBase& image = *base.FichierControle().Image;
    base.ImageControle(); // the parameters of the base into the image
    const QByteArray parametres = image.Parametres;
    const std::vector<std::pair<QString, QByteArray>> variantes = {
        {QStringLiteral("ecole-param-vide.zef"), QByteArray()},
        {QStringLiteral("ecole-param-moitie.zef"), parametres.left(parametres.size() / 2)},
        {QStringLiteral("ecole-param-allonge.zef"), parametres + QByteArray(16, '\xff')}};
    for (const auto& [nom, charge] : variantes) {
        image.Parametres = charge;
        IResultat r;
        ok &= Ecrire(dossier, nom, EcrireImageBase(image, VersionProgramme(), nom, r));
    }
    image.Parametres = parametres;

    TCommandeFichierParametreBase mp;
    mp.NomDonnee = QStringLiteral("PARAMBASE");
    mp.Groupe = QStringLiteral("INFOSBASE");
    mp.Valeur = 1;
    auto entier = std::make_unique<TParametreInteger>(QStringLiteral("Valeur"));
    entier->SetValeur(7);
    mp.Parametres.push_back({QStringLiteral("Valeur"), std::move(entier)});
    auto texte = std::make_unique<TParametreString>(QStringLiteral("Nom"));
    texte->SetValeur(QStringLiteral("Collège"));
    mp.Parametres.push_back({QStringLiteral("Nom"), std::move(texte)});
    QByteArray commandes = neuve + BlocCommande(EcrireCommandeFichier(mp));
    for (TNetXi* t : base.TablesXi()) {
        const std::vector<std::uint32_t> numeros = t->Handle()->XiListerNumeros(1);
        if (numeros.empty()) continue;
        commandes += BlocCommande(CommandeArticle(*t, EGenreModification::Modification, numeros.front()));
        if (commandes.size() > neuve.size() + 4000) break;
    }
    ok &= Ecrire(dossier, QStringLiteral("ecole-commandes.zef"), commandes);

    int anciennes = 0;
    for (TNetXi* t : base.TablesXi()) {
        const auto* zef = dynamic_cast<TNetXiZEF*>(t);
        if (zef == nullptr) continue;
        const TDescriptionTable& d = zef->Description();
        for (std::size_t k = 1; k < d.Formats.size(); ++k) {
            const TDispositionFichier& f = d.Formats[k];
            if (f.TableAbsente || f.TailleArticle == 0) continue;
            std::optional<TypeVersion> version;
            for (std::uint32_t n1 = 15; n1 >= 10 && !version; --n1)
                for (std::uint32_t n2 = 0; n2 < 100 && !version; ++n2)
                    for (std::uint32_t n3 = 0; n3 < 100; ++n3)
                        if (!version && std::size_t(d.FormatPourVersion(VersionGraine(n1, n2, n3))) == k)
                            version = VersionGraine(n1, n2, n3);
            if (!version) {
                std::fprintf(stderr, "no version reads %s layout %d\n", qPrintable(d.Nom), int(k));
                continue;
            }
            const QByteArray articles = ArticlesAnciens(d, f, 1);
            QByteArray fichier;
            if (version->N1 == 10) {
                fichier = Fichier10Fuzz(
                    {{d.Nom.toLatin1(),
                      3,
                      {{articles.left(int(f.TailleArticle)), articles.mid(int(f.TailleArticle))}}}},
                    QByteArray());
            } else {
                QByteArray charge(8, '\0');
                qToLittleEndian<std::uint32_t>(3, charge.data());
                qToLittleEndian<std::uint32_t>(2, charge.data() + 4);
                fichier = FichierZEFFuzz(
                    version->N1 >= 15 ? 3340 : 3339,
                    version->N1 >= 15 ? std::optional<std::uint32_t>(1) : std::nullopt, QByteArray(),
                    {{d.Nom.toLatin1(), f.NomClasse.toLatin1(), charge + articles}}, {}, version->EnOctets());
            }
            ok &= Ecrire(dossier, QStringLiteral("ancien-%1-%2.zef").arg(d.Nom).arg(k), fichier);
            ++anciennes;
        }
    }
    std::fprintf(stderr, "%d older record layouts seeded\n", anciennes);
    base.Fermer(false);
    return ok;
}

int GrainesLecteur(const QDir& dossier, const QString& cible) {
    bool ok = true;
    if (cible == QStringLiteral("fuzz_base_ecole")) {
        ok = GrainesEcole(dossier);
    } else if (cible == QStringLiteral("fuzz_proprietes")) {
        const TProprietes a = ArbreGraine();
        QByteArray tlv("\0", 1);
        QBuffer flux(&tlv);
        flux.open(QIODevice::WriteOnly | QIODevice::Append);
        TSauvegardeurTLV::EcrireTLV(&a, flux);
        flux.close();
        QByteArray xml("\x01", 1);
        QXmlStreamWriter w(&xml);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("Options"));
        TSauvegardeurXML::Ecrire(a, w);
        w.writeEndElement();
        w.writeEndDocument();
        ok &= Ecrire(dossier, QStringLiteral("arbre.tlv"), tlv);
        ok &= Ecrire(dossier, QStringLiteral("arbre.xml"), xml);
    } else if (cible == QStringLiteral("fuzz_options")) {
        TOptionsWrapper::DefinirDossierOptions(dossier.path());
        TOptionsWrapperLibrairies o;
        o.Reinitialiser();
        o.Enregistrer();
        ok &= QFile::exists(o.NomFichier());
    } else if (cible == QStringLiteral("fuzz_langue")) {
        ok &= Ecrire(dossier, QStringLiteral("pack.lng"),
                     QByteArray("\0<chaine cle=\"Cle_S\">Texte %s &amp; %1:5.2d</chaine>\n"
                                "<chaine cle=\"A&lt;\">%-*.*s %x %u %n %g %e %%</chaine>"));
        ok &= Ecrire(dossier, QStringLiteral("Config.lng"),
                     QByteArray("\x01fr-FR=fr.lng\r\nfr=fr2.lng\nDefaut=d\xe9"
                                "faut.lng\r\n"
                                "CheminMiseAJour=http://exemple/\r\nMenuChangementDeLangue=Visible\r\n"));
        ok &=
            Ecrire(dossier, QStringLiteral("motif.txt"), QByteArray("\x02%d %1:s %-8.3f %*d %.*s %5x %n %%"));
    } else if (cible == QStringLiteral("fuzz_tableau_indices")) {
        ok &=
            Ecrire(dossier, QStringLiteral("trois"), QByteArray::fromHex("03000000010000000500000007000000"));
        ok &= Ecrire(dossier, QStringLiteral("vide"), QByteArray::fromHex("00000000"));
    } else if (cible == QStringLiteral("fuzz_description")) {
        ok &= Ecrire(dossier, QStringLiteral("description.xml"),
                     QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<InfoZEF>\n"
                                " <InfoBase dernieredate=\"2026-07-04\" joursouvres=\"0..4\" joursparsemaine=\"5\" "
                                "nombresemaines=\"36\" placesparsequence=\"2\" premieredate=\"2025-09-01\" "
                                "premierjoursemaine=\"2\" sequencesparjour=\"10\"/>\n"
                                " <Professeur id=\"1\" nom=\"P\"><Indispo jour=\"0..1\" places=\"3..4\"/>"
                                "<ContraintesDemisJournees maxmatinstravailles=\"7\"/></Professeur>\n"
                                " <Classe id=\"1\" nom=\"6A\"><PoidsMatiere matiere=\"1\" poids=\"2\"/></Classe>\n"
                                " <Partition id=\"1\" classe=\"1\"/>\n"
                                " <PartieDivision id=\"1\" classe=\"1\" partition=\"1\"><RelationParties partie=\"1\"/></PartieDivision>\n"
                                " <Groupe id=\"1\"><Classe ref=\"1\"/></Groupe>\n"
                                " <GroupeSalle id=\"1\" nbocc=\"2\"/>\n <Salle id=\"1\" gref=\"1\"/>\n"
                                " <Cours id=\"1\" matiere=\"1\" duree=\"2\" semaines=\"Q\"><Professeur ref=\"1\"/>"
                                "<Classe ref=\"1\" domaine=\"[1..10]\"/><Cours id=\"2\" matiere=\"1\" duree=\"1\" place=\"1\"/></Cours>\n"
                                " <Matiere id=\"1\" nom=\"M\" couleur=\"0\"/>\n"
                                " <PlaceCours ref=\"1\" jour=\"2\" place=\"5\" periode=\"A\" domaine=\"[1..36]\"/>\n"
                                "</InfoZEF>\n"));
        ok &= Ecrire(dossier, QStringLiteral("ensembles.txt"), QByteArray("(0..1; 2..4), (3; 7)"));
    } else {
        std::fprintf(stderr, "unknown target %s\n", qPrintable(cible));
        return 2;
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> [target]\n", argv[0]);
        return 2;
    }
    QDir dossier(QString::fromLocal8Bit(argv[1]));
    if (!dossier.mkpath(QStringLiteral("."))) return 1;
    if (argc == 3 && std::string_view(argv[2]) != "fuzz_fichier_base")
        return GrainesLecteur(dossier, QString::fromLocal8Bit(argv[2]));

    TBaseFuzz b;
    b.Remplir();
    IResultat r;
    const QByteArray courant = EcrireImageBase(b.Image, VersionProgramme(), QStringLiteral("graine"), r);
    const std::vector<TSectionFuzz> sections = {{"IMMEUBLE", "TNetImmeuble", ChargeFuzz(b.Immeubles)},
                                                {"PIECE", "TNetPiece", ChargeFuzz(b.Pieces)},
                                                {"LIBRE", "TNetLibre", ChargeFuzz(b.Libre)}};
    const std::vector<QByteArray> commandes = {
        CommandeArticle(b.Immeubles, EGenreModification::Modification, 1),
        CommandeArticle(b.Pieces, EGenreModification::Suppression, 2),
        CommandeArticle(b.Pieces, EGenreModification::Creation, 3)};
    std::vector<TSectionFuzz> avecInconnue = sections;
    avecInconnue.insert(avecInconnue.begin() + 1, {"FUTURE", "TNetFuture", QByteArray("\0\1\2\3", 4)});

    // Version 14: previous command generation (a discarded string and Boolean before the table).
    QByteArray commande14;
    const auto chaine = [&](const QByteArray& s) {
        char n[4];
        qToLittleEndian<std::uint32_t>(std::uint32_t(s.size()), n);
        commande14.append(n, 4).append(s);
    };
    const auto u32 = [&](std::uint32_t v) {
        char n[4];
        qToLittleEndian(v, n);
        commande14.append(n, 4);
    };
    chaine("MA");
    chaine("TNetImmeuble");
    commande14.append('\x01');
    chaine("IMMEUBLE");
    u32(2); // deletion
    u32(2); // ident
    u32(TailleImmeubleFuzz);
    commande14.append(QByteArray(int(TailleImmeubleFuzz), '\0').replace(0, 1, "\x02"));

    const QByteArray vide(int(TaillePieceAvant12Fuzz), '\xff');
    const std::vector<TTable10Fuzz> tables10 = {
        {"IMMEUBLE",
         9,
         {{ImmeubleFuzz(4, QStringLiteral("Nord"), 2), ImmeubleFuzz(7, QStringLiteral("Sud"), 1)}}},
        {"VIEILLE", 1, {{QByteArray(10, 'x')}}},
        {"PIECE",
         12,
         {{PieceAvant12Fuzz(3, "B\xe9", 7, 30), vide},
          {PieceAvant12Fuzz(12, "Labo", 4, -2), PieceAvant12Fuzz(3, "Double", 4, 1)}}},
    };
    const QByteArray v10 = Fichier10Fuzz(tables10, "abc");

    QByteArray compteFaux = courant;
    qToLittleEndian<std::uint32_t>(7, compteFaux.data() + 276);
    QByteArray boucle10 = v10;
    // The first block of IMMEUBLE points back to itself.
    const int premierBloc = qFromLittleEndian<std::int32_t>(v10.constData() + 20 + 276 + 3 + 136);
    qToLittleEndian<std::int32_t>(premierBloc, boucle10.data() + premierBloc + 4);

    bool ok = true;
    ok &= Ecrire(dossier, QStringLiteral("courant.zef"), courant);
    ok &= Ecrire(dossier, QStringLiteral("courant-commandes.zef"),
                 FichierZEFFuzz(3340, 4, "p", avecInconnue, commandes, VersionProgramme().EnOctets()));
    ok &= Ecrire(dossier, QStringLiteral("courant-vide.zef"),
                 FichierZEFFuzz(3340, 0, "x", {}, {}, VersionProgramme().EnOctets()));
    ok &= Ecrire(dossier, QStringLiteral("v14.zef"),
                 FichierZEFFuzz(3339, std::nullopt, "pp", sections, {commande14}, VersionFuzz(14)));
    // Version 11: rooms in their older record layout.
    std::vector<TSectionFuzz> sections11 = sections;
    sections11[1].Charge = QByteArray("\x05\0\0\0\x02\0\0\0", 8) + PieceAvant12Fuzz(4, "B\xe9", 1, 30) +
                           PieceAvant12Fuzz(5, "Labo", 2, -2);
    ok &= Ecrire(dossier, QStringLiteral("v11.zef"),
                 FichierZEFFuzz(3339, std::nullopt, "pp", sections11, {}, VersionFuzz(11)));
    ok &= Ecrire(dossier, QStringLiteral("v10.zef"), v10);
    ok &= Ecrire(dossier, QStringLiteral("v10-vide.zef"), Fichier10Fuzz({}, {}));
    ok &= Ecrire(dossier, QStringLiteral("avant10.zef"), QByteArray("\xff\xff\x09\0\x01\0\x02\0\x03\0", 10));
    for (const QString& nom :
         {QStringLiteral("courant.zef"), QStringLiteral("courant-commandes.zef"),
          QStringLiteral("courant-vide.zef"), QStringLiteral("v14.zef"), QStringLiteral("v11.zef"),
          QStringLiteral("v10.zef"), QStringLiteral("v10-vide.zef")}) {
        QFile f(dossier.filePath(nom));
        ok &= f.open(QIODevice::ReadOnly) && Lisible(nom, f.readAll());
    }
    // Damaged.
    ok &= Ecrire(dossier, QStringLiteral("courant-tronque.zef"), courant.left(courant.size() - 3));
    ok &= Ecrire(dossier, QStringLiteral("courant-compte-faux.zef"), compteFaux);
    ok &= Ecrire(dossier, QStringLiteral("courant-commande-coupee.zef"),
                 FichierZEFFuzz(3340, 3, {}, sections, commandes, VersionProgramme().EnOctets()).chopped(5));
    ok &= Ecrire(dossier, QStringLiteral("v10-boucle.zef"), boucle10);
    ok &= Ecrire(dossier, QStringLiteral("v10-tronque.zef"), v10.left(20 + 276 + 3 + 100));
    return ok ? 0 : 1;
}
