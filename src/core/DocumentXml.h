// Helpers over XML documents (QDomDocument): create a document with its root, load a file, validate
// against an XML schema (libxml2), add nodes and attributes, read an attribute, remove a node. Each
// step answers a status error instead of raising (an empty handle on success) and may report its
// details to a tracer.
#pragma once
#include "core/ErreurStatut.h"
#include "core/Resultat.h"

#include <QtCore/QString>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

class TCustomTraceur;

// Failures of document operations.
constexpr quint8 StatutErreurDocumentXml = 68;
// Missing files, load and validation errors.
constexpr quint8 StatutErreurFichierXml = 132;

class TUtilitaireXML {
public:
    TUtilitaireXML() = delete;

    // An empty document.
    static IResultat CreerDocument(QDomDocument& document);
    // Empties the document, declares its version and encoding, and gives it a root element of that
    // name, answered in `racine`.
    static void InitialiserDocument(QDomDocument& document, const QString& nomRacine, QDomElement& racine,
                                    const QString& encodage = QStringLiteral("ISO-8859-15"),
                                    const QString& version = QStringLiteral("1.0"));
    // Loads the file into the document. A missing file answers status 132 and leaves the document
    // untouched; a syntax error answers status 132 with the parser's reason and line.
    static IResultat ChargerDocument(const QString& fichier, QDomDocument& document,
                                     TCustomTraceur* traceur = nullptr);
    // Validates a copy of the document, which references the schema, against the schema file;
    // the first error answers status 132 with its reason and line (lines of the document as
    // written by QDomDocument::save with an indentation of 1).
    static IResultat ValiderDocument(const QDomDocument& document, const QString& schema,
                                     TCustomTraceur* traceur = nullptr);
    // References the schema from the document's root element: "xsi:schemaLocation" = target
    // namespace + " " + AdresseFichier(schema), or, for a schema without target namespace,
    // "xsi:noNamespaceSchemaLocation" = the schema as given. Nothing when already referenced.
    static IResultat AjouterSchema(QDomDocument& document, const QString& schema);
    static IResultat AjouterNoeud(QDomNode& parent, const QString& nom, QDomElement& noeud);
    static IResultat AjouterAttribut(QDomElement& noeud, const QString& nom, const QString& valeur);
    // A child element holding the value as text.
    static IResultat AjouterElement(QDomNode& parent, const QString& nom, const QString& valeur);
    // The attribute's text, empty when absent.
    static QString LireAttribut(const QDomElement& noeud, const QString& nom);
    static IResultat SupprimerNoeud(QDomNode& noeud);
    // Adds the node's attributes and, unless its only child is a text, its children and their own
    // counts.
    static void CompterNoeuds(const QDomNode& noeud, int& nombre);
    // The file's address for schema references: "file://" + the full path with every character
    // other than A-Z, a-z, 0-9 of each folder and of the name written as "%" and its code in
    // upper-case hexadecimal (codes above 255 as their UTF-8 bytes, each "%" and two digits); the
    // extension is kept as it is. A name starting with a drive ("C:") keeps it: "file:///C:/...".
    static QString AdresseFichier(const QString& fichier);
};
