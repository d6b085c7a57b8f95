#include "core/DocumentXml.h"
#include "core/Dictionnaire.h"
#include "core/Traceur.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>

namespace cas_DocumentXmlTest {

void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

const QByteArray Pack = "<chaine cle=\"UtilitaireXMLFichierIntrouvable\">Fichier introuvable : %s</chaine>"
                        "<chaine cle=\"UtilitaireXMLErreurChargement\">Chargement : %s (ligne %d)</chaine>"
                        "<chaine cle=\"UtilitaireXMLErreurValidation\">Validation : %s (ligne %d)</chaine>";

const QByteArray SchemaAvecEspace = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:zef:test"
           xmlns="urn:zef:test" elementFormDefault="qualified">
  <xs:element name="Classes">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="Classe" maxOccurs="unbounded">
          <xs:complexType>
            <xs:sequence><xs:element name="Effectif" type="xs:nonNegativeInteger"/></xs:sequence>
            <xs:attribute name="nom" type="xs:string" use="required"/>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

// The same structure without target namespace.
QByteArray SchemaSansEspace() {
    QByteArray s = SchemaAvecEspace;
    s.replace(R"( targetNamespace="urn:zef:test")", "");
    s.replace(R"(xmlns="urn:zef:test" )", "");
    return s;
}

// The document as text, one node per line (UTF-8 declared: Qt writes no other 8-bit encoding).
QString Texte(const QDomDocument& document, int indentation = 1) {
    QString texte;
    QTextStream flux(&texte);
    document.save(flux, indentation, QDomNode::EncodingFromTextStream);
    return texte;
}

QString Message(const IResultat& r) {
    return r ? r->GetMessage() : QString();
}

quint8 Statut(const IResultat& r) {
    const auto* e = dynamic_cast<const TErreurStatut*>(r.get());
    return e ? e->GetStatut() : 0;
}

QStringList LignesTrace(TCustomTraceur& traceur) {
    QStringList lignes = DepuisWindows1252(traceur.ContenuMemoire()).split(QStringLiteral("\r\n"));
    if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
    return lignes;
}

class DocumentXmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        FinaliserDictionnaire();
        TChangementDeLangue::Reinitialiser();
        Ecrire(Chemin("fr.lng"), Pack);
        ASSERT_TRUE(TChangementDeLangue::ChangerLangue(Chemin("fr.lng")));
    }
    void TearDown() override {
        FinaliserDictionnaire();
        TChangementDeLangue::Reinitialiser();
    }
    QString Chemin(const QString& nom) const { return QDir(dossier_.path()).filePath(nom); }

    // <Classes><Classe nom="6A"><Effectif>n</Effectif></Classe>...</Classes>
    static QDomDocument Classes(const QStringList& effectifs) {
        QDomDocument document;
        QDomElement racine;
        TUtilitaireXML::InitialiserDocument(document, "Classes", racine);
        for (int i = 0; i < effectifs.size(); ++i) {
            QDomElement classe;
            EXPECT_FALSE(TUtilitaireXML::AjouterNoeud(racine, "Classe", classe));
            EXPECT_FALSE(TUtilitaireXML::AjouterAttribut(classe, "nom", QString::number(6 - i) + "A"));
            EXPECT_FALSE(TUtilitaireXML::AjouterElement(classe, "Effectif", effectifs[i]));
        }
        return document;
    }

    QTemporaryDir dossier_;
};

TEST_F(DocumentXmlTest, BuildReadAndRemove) {
    QDomDocument document = Classes({"28", "31"});
    EXPECT_EQ(document.firstChild().toProcessingInstruction().data(),
              "version=\"1.0\" encoding=\"ISO-8859-15\"");
    EXPECT_EQ(Texte(document, -1), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<Classes><Classe nom=\"6A\"><Effectif>28</Effectif></Classe>"
                                   "<Classe nom=\"5A\"><Effectif>31</Effectif></Classe></Classes>");
    QDomElement premiere = document.documentElement().firstChildElement();
    EXPECT_EQ(TUtilitaireXML::LireAttribut(premiere, "nom"), "6A");
    EXPECT_EQ(TUtilitaireXML::LireAttribut(premiere, "absent"), "");
    EXPECT_EQ(TUtilitaireXML::LireAttribut(QDomElement(), "nom"), "");

    // Each class: 1 attribute + 1 child (whose only child is a text: not counted further).
    int nombre = 0;
    TUtilitaireXML::CompterNoeuds(document.documentElement(), nombre);
    EXPECT_EQ(nombre, 2 + 2 * 2);
    nombre = 10;
    TUtilitaireXML::CompterNoeuds(premiere.firstChildElement(), nombre);
    EXPECT_EQ(nombre, 10);

    EXPECT_FALSE(TUtilitaireXML::SupprimerNoeud(premiere));
    EXPECT_EQ(document.documentElement().childNodes().count(), 1);
    // A node without parent cannot be removed.
    const IResultat r = TUtilitaireXML::SupprimerNoeud(premiere);
    EXPECT_EQ(Message(r), "La suppression de l'element Classe à échoué");
    EXPECT_EQ(Statut(r), 68);
}

TEST_F(DocumentXmlTest, InvalidNamesAreRefused) {
    QDomDocument document;
    QDomElement racine, noeud;
    TUtilitaireXML::InitialiserDocument(document, "Racine", racine);
    struct Cas {
        IResultat resultat;
        QString message;
    };
    QDomNode nul;
    const Cas cas[] = {
        {TUtilitaireXML::AjouterNoeud(racine, "1abc", noeud), "L'ajout du noeud 1abc à échoué"},
        {TUtilitaireXML::AjouterNoeud(nul, "a", noeud), "L'ajout du noeud a à échoué"},
        {TUtilitaireXML::AjouterAttribut(racine, "a b", "v"), "L'ajout de l'attribut a b à échoué"},
        {TUtilitaireXML::AjouterElement(racine, "<x>", "v"), "L'ajout de l'element <x> à échoué"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Message(c.resultat), c.message);
        EXPECT_EQ(Statut(c.resultat), 68);
        EXPECT_FALSE(c.resultat->EstAnnulation());
    }
    EXPECT_EQ(racine.childNodes().count(), 0);
    EXPECT_TRUE(racine.attributes().isEmpty());
}

TEST_F(DocumentXmlTest, LoadFile) {
    TCustomTraceur traceur;
    QDomDocument document = Classes({"20"});
    const QString avant = Texte(document);

    // A missing file leaves the document untouched.
    const IResultat absent = TUtilitaireXML::ChargerDocument(Chemin("absent.xml"), document, &traceur);
    EXPECT_EQ(Statut(absent), 132);
    EXPECT_EQ(Message(absent), "Fichier introuvable : " + Chemin("absent.xml"));
    EXPECT_EQ(Texte(document), avant);
    EXPECT_EQ(LignesTrace(traceur), QStringList{Message(absent)});

    // A syntax error on line 12.
    QByteArray texte = "<?xml version=\"1.0\"?>\n<a>\n";
    for (int i = 3; i < 12; ++i)
        texte += "<b/>\n";
    texte += "<c></d>\n</a>\n";
    Ecrire(Chemin("faux.xml"), texte);
    TCustomTraceur traceurErreur;
    const IResultat faux = TUtilitaireXML::ChargerDocument(Chemin("faux.xml"), document, &traceurErreur);
    EXPECT_EQ(Statut(faux), 132);
    const QStringList lignes = LignesTrace(traceurErreur);
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_EQ(lignes[0], "ErreurStatut ligne 12");
    ASSERT_TRUE(lignes[1].startsWith("Raison "));
    const QString raison = lignes[1].mid(7);
    EXPECT_FALSE(raison.isEmpty());
    EXPECT_TRUE(lignes[2].startsWith("Code ") && lignes[2].endsWith(' '));
    EXPECT_EQ(Message(faux), "Chargement : " + raison + " (ligne 12)");

    Ecrire(Chemin("bon.xml"),
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a x=\"\xc3\xa9t\xc3\xa9\"><b/></a>\n");
    EXPECT_FALSE(TUtilitaireXML::ChargerDocument(Chemin("bon.xml"), document, nullptr));
    EXPECT_EQ(TUtilitaireXML::LireAttribut(document.documentElement(), "x"), "été");
}

TEST_F(DocumentXmlTest, FileAddress) {
    struct Cas {
        QString fichier, adresse;
    };
    const Cas cas[] = {
        {"C:\\Dossier Un\\schema.xsd", "file:///C:/Dossier%20Un/schema.xsd"},
        {"/tmp/été/a-b_c.xsd", "file:///tmp/%E9t%E9/a%2Db%5Fc.xsd"},
        // Above 255: the UTF-8 bytes, each as a two-digit escape.
        {"/tmp/\u20ac\u0153/x.xsd", "file:///tmp/%E2%82%AC%C5%93/x.xsd"},
        {"/tmp/\U0001F600.xsd", "file:///tmp/%F0%9F%98%80.xsd"},
        // The extension is the end of the name, not a dot in a folder.
        {"/srv/data.xsd.d/s.v1.xsd", "file:///srv/data%2Exsd%2Ed/s%2Ev1.xsd"},
        {"/srv//double/sans", "file:///srv/double/sans"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TUtilitaireXML::AdresseFichier(c.fichier), c.adresse) << c.fichier.toStdString();
    const QString relative = TUtilitaireXML::AdresseFichier("schema.xsd");
    EXPECT_TRUE(relative.startsWith("file:///")) << relative.toStdString();
    EXPECT_TRUE(relative.endsWith("/schema.xsd")) << relative.toStdString();
}

TEST_F(DocumentXmlTest, SchemaReference) {
    Ecrire(Chemin("avec.xsd"), SchemaAvecEspace);
    Ecrire(Chemin("sans.xsd"), SchemaSansEspace());

    QDomDocument document = Classes({"1"});
    EXPECT_FALSE(TUtilitaireXML::AjouterSchema(document, Chemin("avec.xsd")));
    QDomElement racine = document.documentElement();
    EXPECT_EQ(racine.attribute("xmlns"), "urn:zef:test");
    EXPECT_EQ(racine.attribute("xmlns:xsi"), "http://www.w3.org/2001/XMLSchema-instance");
    const QString emplacement = "urn:zef:test " + TUtilitaireXML::AdresseFichier(Chemin("avec.xsd"));
    EXPECT_EQ(racine.attribute("xsi:schemaLocation"), emplacement);
    // Already referenced: nothing changes.
    const QString avant = Texte(document);
    EXPECT_FALSE(TUtilitaireXML::AjouterSchema(document, Chemin("avec.xsd")));
    EXPECT_EQ(Texte(document), avant);

    QDomDocument sans = Classes({"1"});
    EXPECT_FALSE(TUtilitaireXML::AjouterSchema(sans, Chemin("sans.xsd")));
    EXPECT_EQ(sans.documentElement().attribute("xsi:noNamespaceSchemaLocation"), Chemin("sans.xsd"));
    EXPECT_FALSE(sans.documentElement().hasAttribute("xmlns"));

    Ecrire(Chemin("casse.xsd"), "<pas un schéma");
    const IResultat r = TUtilitaireXML::AjouterSchema(sans, Chemin("casse.xsd"));
    EXPECT_EQ(Statut(r), 68);
    EXPECT_TRUE(Message(r).startsWith("Statut dans l'ajout du schema : "));
}

TEST_F(DocumentXmlTest, Validation) {
    Ecrire(Chemin("avec.xsd"), SchemaAvecEspace);
    Ecrire(Chemin("sans.xsd"), SchemaSansEspace());
    Ecrire(Chemin("casse.xsd"),
           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:truc/></xs:schema>");
    struct Cas {
        const char* nom;
        QString schema;
        QStringList effectifs;
        quint8 statut;
        int ligne; // of the first error in the document as validated
    };
    const Cas cas[] = {
        {"valid, namespace", "avec.xsd", {"28", "31"}, 0, 0},
        {"valid, no namespace", "sans.xsd", {"28"}, 0, 0},
        // The second class's count: <Classes> on line 2, each class on three lines.
        {"bad value, namespace", "avec.xsd", {"28", "-3"}, 132, 7},
        {"bad value, no namespace", "sans.xsd", {"abc"}, 132, 4},
        {"missing schema", "absent.xsd", {"1"}, 132, 0},
        {"broken schema", "casse.xsd", {"1"}, 68, 0},
    };
    for (const Cas& c : cas) {
        const QDomDocument document = Classes(c.effectifs);
        const QString avant = Texte(document);
        TCustomTraceur traceur;
        const IResultat r = TUtilitaireXML::ValiderDocument(document, Chemin(c.schema), &traceur);
        EXPECT_EQ(Statut(r), c.statut) << c.nom << " " << Message(r).toStdString();
        EXPECT_EQ(Texte(document), avant) << c.nom; // the copy was validated
        const QStringList lignes = LignesTrace(traceur);
        if (c.statut == 0) {
            ASSERT_FALSE(lignes.isEmpty()) << c.nom;
            EXPECT_TRUE(lignes.last().startsWith("Validé par le schéma : ")) << c.nom;
            EXPECT_TRUE(lignes.last().endsWith("xsd")) << c.nom;
        } else if (c.ligne > 0) {
            ASSERT_EQ(lignes.size(), 3) << c.nom;
            EXPECT_EQ(lignes[0], QStringLiteral("Erreur ligne %1").arg(c.ligne)) << c.nom;
            const QString raison = lignes[1].mid(7);
            EXPECT_TRUE(raison.contains("Effectif")) << raison.toStdString();
            EXPECT_EQ(Message(r), QStringLiteral("Validation : %1 (ligne %2)").arg(raison).arg(c.ligne))
                << c.nom;
        }
    }
    const IResultat absent = TUtilitaireXML::ValiderDocument(Classes({"1"}), Chemin("absent.xsd"));
    EXPECT_EQ(Message(absent), "Fichier introuvable : " + Chemin("absent.xsd"));
    const IResultat casse = TUtilitaireXML::ValiderDocument(Classes({"1"}), Chemin("casse.xsd"));
    EXPECT_EQ(Message(casse), "L'initialisation de la validation a échoué");
}

} // namespace cas_DocumentXmlTest
