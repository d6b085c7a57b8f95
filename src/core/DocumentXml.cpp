#include "core/DocumentXml.h"

#include "core/Dictionnaire.h"
#include "core/Traceur.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtCore/QXmlStreamReader>
#include <QtXml/QDomNamedNodeMap>
#include <QtXml/QDomNodeList>
#include <QtXml/QDomText>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <memory>

namespace {

const QString EspaceXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

IResultat Erreur(const QString& message, quint8 statut) {
    return std::make_shared<TErreurStatut>(message, statut);
}

void Tracer(TCustomTraceur* traceur, const QString& texte) {
    if (traceur) traceur->Tracer(texte);
}

IResultat FichierIntrouvable(const QString& fichier, TCustomTraceur* traceur) {
    const QString message = TraduireFormat(QStringLiteral("UtilitaireXMLFichierIntrouvable"), {fichier});
    Tracer(traceur, message);
    return Erreur(message, StatutErreurFichierXml);
}

// An approximation of the XML Name production, enough to refuse what would make a broken document.
bool NomValide(const QString& nom) {
    if (nom.isEmpty()) return false;
    for (qsizetype i = 0; i < nom.size(); ++i) {
        const QChar c = nom[i];
        const bool debut = c.isLetter() || c == u'_' || c == u':';
        const bool suite = debut || c.isDigit() || c == u'-' || c == u'.' || c == u'\u00B7';
        if (i == 0 ? !debut : !suite) return false;
    }
    return true;
}

QDomDocument DocumentDe(const QDomNode& noeud) {
    return noeud.isDocument() ? noeud.toDocument() : noeud.ownerDocument();
}

// The attribute of the root element in the instance namespace, whatever its prefix; null when absent.
QDomAttr AttributXsi(QDomElement racine, const QString& nomLocal) {
    QDomAttr a = racine.attributeNodeNS(EspaceXsi, nomLocal);
    if (a.isNull()) a = racine.attributeNode(QStringLiteral("xsi:") + nomLocal);
    return a;
}

// ---- libxml2 ----

void InitialiserLibxml() {
    static const bool initialise = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialise;
}

struct PremiereErreur {
    bool presente = false;
    int ligne = 0;
    int code = 0;
    QString raison;
};

void NoterErreur(void* donnees, const xmlError* erreur) {
    auto* premiere = static_cast<PremiereErreur*>(donnees);
    if (!erreur || premiere->presente) return;
    if (erreur->level < XML_ERR_ERROR) return; // warnings do not fail a validation
    premiere->presente = true;
    premiere->ligne = erreur->line;
    premiere->code = erreur->code;
    premiere->raison = QString::fromUtf8(erreur->message ? erreur->message : "").trimmed();
}

void NoterErreurNonConst(void* donnees, xmlErrorPtr erreur) {
    NoterErreur(donnees, erreur);
}

struct LibererDocument {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
struct LibererContexte {
    void operator()(xmlParserCtxtPtr c) const { xmlFreeParserCtxt(c); }
};
struct LibererParseurSchema {
    void operator()(xmlSchemaParserCtxtPtr c) const { xmlSchemaFreeParserCtxt(c); }
};
struct LibererSchema {
    void operator()(xmlSchemaPtr s) const { xmlSchemaFree(s); }
};
struct LibererValidation {
    void operator()(xmlSchemaValidCtxtPtr c) const { xmlSchemaFreeValidCtxt(c); }
};

void TracerErreur(TCustomTraceur* traceur, const QString& entete, int ligne, const QString& raison,
                  int code) {
    Tracer(traceur, entete.arg(ligne));
    Tracer(traceur, QStringLiteral("Raison %1").arg(raison));
    Tracer(traceur, QStringLiteral("Code %1 ").arg(code));
}

// Characters of a path part other than A-Z, a-z and 0-9 as "%XX".
QString EncoderPartie(const QString& partie) {
    static const char* const chiffres = "0123456789ABCDEF";
    QString r;
    for (const char32_t code : partie.toUcs4()) {
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) {
            r += QChar(static_cast<char16_t>(code));
            continue;
        }
        QByteArray octets;
        if (code <= 0xFF)
            octets.append(static_cast<char>(code));
        else
            octets = QString::fromUcs4(&code, 1).toUtf8();
        for (const char o : octets) {
            const auto b = static_cast<unsigned char>(o);
            r += QLatin1Char('%');
            r += QLatin1Char(chiffres[b >> 4]);
            r += QLatin1Char(chiffres[b & 0x0F]);
        }
    }
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------

IResultat TUtilitaireXML::CreerDocument(QDomDocument& document) {
    document = QDomDocument();
    return nullptr;
}

void TUtilitaireXML::InitialiserDocument(QDomDocument& document, const QString& nomRacine,
                                         QDomElement& racine, const QString& encodage,
                                         const QString& version) {
    document = QDomDocument();
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"%1\" encoding=\"%2\"").arg(version, encodage)));
    racine = document.createElement(nomRacine);
    document.appendChild(racine);
}

IResultat TUtilitaireXML::ChargerDocument(const QString& fichier, QDomDocument& document,
                                          TCustomTraceur* traceur) {
    if (!QFileInfo(fichier).isFile()) return FichierIntrouvable(fichier, traceur);
    document = QDomDocument();
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) {
        const QString message =
            TraduireFormat(QStringLiteral("UtilitaireXMLErreurChargement"), {f.errorString(), 0});
        Tracer(traceur, message);
        return Erreur(message, StatutErreurFichierXml);
    }
    const QByteArray contenu = f.readAll();
    QString raison;
    int ligne = 0, colonne = 0;
    if (!document.setContent(contenu, true, &raison, &ligne, &colonne)) {
        // The parser's error code, for the trace only.
        QXmlStreamReader lecteur(contenu);
        while (!lecteur.atEnd())
            lecteur.readNext();
        TracerErreur(traceur, QStringLiteral("ErreurStatut ligne %1"), ligne, raison, int(lecteur.error()));
        document = QDomDocument();
        return Erreur(TraduireFormat(QStringLiteral("UtilitaireXMLErreurChargement"), {raison, ligne}),
                      StatutErreurFichierXml);
    }
    return nullptr;
}

IResultat TUtilitaireXML::AjouterSchema(QDomDocument& document, const QString& schema) {
    const QString prefixe = QStringLiteral("Statut dans l'ajout du schema : ");
    QDomDocument xsd;
    QFile f(schema);
    if (!f.open(QIODevice::ReadOnly)) return Erreur(prefixe + f.errorString(), StatutErreurDocumentXml);
    QString raison;
    if (!xsd.setContent(&f, true, &raison)) return Erreur(prefixe + raison, StatutErreurDocumentXml);
    QDomElement racine = document.documentElement();
    if (racine.isNull()) return Erreur(prefixe + QStringLiteral("QDomDocument"), StatutErreurDocumentXml);

    const QString cible = xsd.documentElement().attribute(QStringLiteral("targetNamespace"));
    QDomAttr emplacement = AttributXsi(racine, QStringLiteral("schemaLocation"));
    QDomAttr sansEspace = AttributXsi(racine, QStringLiteral("noNamespaceSchemaLocation"));
    const QString reference = cible.isEmpty() ? schema : cible + QLatin1Char(' ') + AdresseFichier(schema);
    if (!cible.isEmpty() && !emplacement.isNull() && emplacement.value().contains(reference)) return nullptr;
    if (cible.isEmpty() && !sansEspace.isNull() && sansEspace.value() == schema) return nullptr;

    if (emplacement.isNull() && sansEspace.isNull()) {
        if (!cible.isEmpty()) racine.setAttribute(QStringLiteral("xmlns"), cible);
        if (racine.attributeNode(QStringLiteral("xmlns:xsi")).isNull())
            racine.setAttribute(QStringLiteral("xmlns:xsi"), EspaceXsi);
    }
    QDomAttr& attribut = cible.isEmpty() ? sansEspace : emplacement;
    if (!attribut.isNull())
        attribut.setValue(reference);
    else
        racine.setAttribute(cible.isEmpty() ? QStringLiteral("xsi:noNamespaceSchemaLocation")
                                            : QStringLiteral("xsi:schemaLocation"),
                            reference);
    return nullptr;
}

IResultat TUtilitaireXML::ValiderDocument(const QDomDocument& document, const QString& schema,
                                          TCustomTraceur* traceur) {
    if (!QFileInfo(schema).isFile()) return FichierIntrouvable(schema, traceur);
    QDomDocument copie = document.cloneNode(true).toDocument();
    if (AjouterSchema(copie, schema)) Tracer(traceur, QStringLiteral("Le schéma n'a pas pu étre ajouté"));

    InitialiserLibxml();
    PremiereErreur erreurSchema;
    const QByteArray cheminSchema = QFile::encodeName(schema);
    std::unique_ptr<xmlSchemaParserCtxt, LibererParseurSchema> parseur(
        xmlSchemaNewParserCtxt(cheminSchema.constData()));
    std::unique_ptr<xmlSchema, LibererSchema> xsd;
    std::unique_ptr<xmlSchemaValidCtxt, LibererValidation> validation;
    if (parseur) {
        xmlSchemaSetParserStructuredErrors(parseur.get(), &NoterErreurNonConst, &erreurSchema);
        xsd.reset(xmlSchemaParse(parseur.get()));
    }
    if (xsd) validation.reset(xmlSchemaNewValidCtxt(xsd.get()));
    if (!validation) {
        const QString message = QStringLiteral("L'initialisation de la validation a échoué");
        Tracer(traceur, message);
        return Erreur(message, StatutErreurDocumentXml);
    }

    // Written as UTF-8 with a declaration saying so: Qt cannot write every encoding a document may
    // declare (ISO-8859-15), and the validation only needs the text.
    QString xml;
    {
        QTextStream flux(&xml);
        copie.save(flux, 1, QDomNode::EncodingFromTextStream);
    }
    const QByteArray texte = xml.toUtf8();
    PremiereErreur erreur;
    std::unique_ptr<xmlParserCtxt, LibererContexte> contexte(xmlNewParserCtxt());
    if (!contexte) {
        const QString message = TraduireFormat(QStringLiteral("UtilitaireXMLErreurChargement"),
                                               {QStringLiteral("xmlNewParserCtxt"), 0});
        Tracer(traceur, message);
        return Erreur(message, StatutErreurDocumentXml);
    }
    // The text is UTF-8 whatever encoding its declaration names; no network access, no entity
    // substitution.
    std::unique_ptr<xmlDoc, LibererDocument> doc(
        xmlCtxtReadMemory(contexte.get(), texte.constData(), static_cast<int>(texte.size()), "document.xml",
                          "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        if (const xmlError* e = xmlCtxtGetLastError(contexte.get())) NoterErreur(&erreur, e);
    } else {
        xmlSchemaSetValidStructuredErrors(validation.get(), &NoterErreurNonConst, &erreur);
        const int statut = xmlSchemaValidateDoc(validation.get(), doc.get());
        if (statut != 0 && !erreur.presente) {
            erreur.presente = true;
            erreur.code = statut;
        }
    }
    if (erreur.presente) {
        TracerErreur(traceur, QStringLiteral("Erreur ligne %1"), erreur.ligne, erreur.raison, erreur.code);
        return Erreur(
            TraduireFormat(QStringLiteral("UtilitaireXMLErreurValidation"), {erreur.raison, erreur.ligne}),
            StatutErreurFichierXml);
    }
    const QDomElement racine = copie.documentElement();
    QDomAttr reference = AttributXsi(racine, QStringLiteral("schemaLocation"));
    if (reference.isNull()) reference = AttributXsi(racine, QStringLiteral("noNamespaceSchemaLocation"));
    Tracer(traceur, QStringLiteral("Validé par le schéma : ") + reference.value());
    return nullptr;
}

IResultat TUtilitaireXML::AjouterNoeud(QDomNode& parent, const QString& nom, QDomElement& noeud) {
    QDomDocument document = DocumentDe(parent);
    if (parent.isNull() || document.isNull() || !NomValide(nom))
        return Erreur(QStringLiteral("L'ajout du noeud %1 à échoué").arg(nom), StatutErreurDocumentXml);
    QDomElement element = document.createElement(nom);
    if (parent.appendChild(element).isNull())
        return Erreur(QStringLiteral("L'ajout du noeud %1 à échoué").arg(nom), StatutErreurDocumentXml);
    noeud = element;
    return nullptr;
}

IResultat TUtilitaireXML::AjouterAttribut(QDomElement& noeud, const QString& nom, const QString& valeur) {
    if (noeud.isNull() || !NomValide(nom))
        return Erreur(QStringLiteral("L'ajout de l'attribut %1 à échoué").arg(nom), StatutErreurDocumentXml);
    noeud.setAttribute(nom, valeur);
    return nullptr;
}

IResultat TUtilitaireXML::AjouterElement(QDomNode& parent, const QString& nom, const QString& valeur) {
    QDomDocument document = DocumentDe(parent);
    if (parent.isNull() || document.isNull() || !NomValide(nom))
        return Erreur(QStringLiteral("L'ajout de l'element %1 à échoué").arg(nom), StatutErreurDocumentXml);
    QDomElement element = document.createElement(nom);
    element.appendChild(document.createTextNode(valeur));
    if (parent.appendChild(element).isNull())
        return Erreur(QStringLiteral("L'ajout de l'element %1 à échoué").arg(nom), StatutErreurDocumentXml);
    return nullptr;
}

QString TUtilitaireXML::LireAttribut(const QDomElement& noeud, const QString& nom) {
    if (noeud.isNull()) return {};
    return noeud.attribute(nom);
}

IResultat TUtilitaireXML::SupprimerNoeud(QDomNode& noeud) {
    QDomNode parent = noeud.parentNode();
    if (noeud.isNull() || parent.isNull() || parent.removeChild(noeud).isNull())
        return Erreur(QStringLiteral("La suppression de l'element %1 à échoué").arg(noeud.nodeName()),
                      StatutErreurDocumentXml);
    return nullptr;
}

void TUtilitaireXML::CompterNoeuds(const QDomNode& noeud, int& nombre) {
    if (noeud.isNull()) return;
    nombre += noeud.attributes().count();
    const QDomNodeList enfants = noeud.childNodes();
    if (enfants.count() == 1 && enfants.at(0).isText()) return;
    nombre += enfants.count();
    for (int i = 0; i < enfants.count(); ++i)
        CompterNoeuds(enfants.at(i), nombre);
}

QString TUtilitaireXML::AdresseFichier(const QString& fichier) {
    QString chemin = fichier;
    chemin.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression lecteur(QStringLiteral("^[A-Za-z]:"));
    QString disque;
    if (lecteur.match(chemin).hasMatch()) {
        disque = chemin.left(2);
        chemin = chemin.mid(2);
    } else {
        chemin = QFileInfo(chemin).absoluteFilePath();
    }
    // The extension is the end of the name (never a dot in a folder name).
    QString extension;
    const qsizetype barre = chemin.lastIndexOf(QLatin1Char('/'));
    const qsizetype point = chemin.lastIndexOf(QLatin1Char('.'));
    if (point > barre + 1) {
        extension = chemin.mid(point);
        chemin.truncate(point);
    }
    QString parties;
    for (const QString& partie : chemin.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parties += QLatin1Char('/') + EncoderPartie(partie);
    if (!disque.isEmpty()) return QStringLiteral("file:///") + disque + parties + extension;
    return QStringLiteral("file://") + parties + extension;
}
