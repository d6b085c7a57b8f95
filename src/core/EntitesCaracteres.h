// Character entities for texts written into XML and HTML (tables of named entities, conversions
// between characters, named and numeric entities, escaping of the markup characters) and the line
// break helpers the same writers need.
#pragma once
#include "core/Exception.h"
#include "core/Textes.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <functional>

// A text holds an entity that is not terminated, not a valid number or not in the table.
class EConversionEntite : public ExceptionZef {
public:
    using ExceptionZef::ExceptionZef;
};

// The messages raised here go through this translation (French texts as keys); until one is
// installed, the language pack's text for the message, else the message as written. An empty
// function puts that default back.
void DefinirTraductionEntites(std::function<QString(const QString&)> traduction);

// Character code <-> entity text, the entity written with its "&" and ";" (60 <-> "&lt;"). Codes
// and entities are both unique. Holds the four entities shared by XML and HTML.
class TEntitesSgml {
public:
    TEntitesSgml();
    virtual ~TEntitesSgml() = default;

    // The table's entity for the code, empty when it has none.
    QString Entite(quint32 code) const;
    // The code of an entity ("&lt;"); false when the table does not know it.
    bool ChercherCode(const QString& entite, quint32& code) const;
    int Nombre() const { return static_cast<int>(entites_.size()); }

    // The table's entity for the character, else its decimal numeric entity "&#233;".
    QString EntiteDeCaractere(quint32 code) const;
    // Every named entity replaced by its numeric entity; numeric entities are checked and kept.
    // Raises EConversionEntite on an unterminated, invalid or unknown entity.
    QString EntitesNommeesVersNumeriques(const QString& texte) const;
    // Every numeric entity the table can name replaced by its named entity; the others kept.
    // Raises EConversionEntite on an unterminated or invalid numeric entity.
    QString EntitesNumeriquesVersNommees(const QString& texte) const;

protected:
    void Ajouter(quint32 code, const QString& entite);

private:
    QHash<quint32, QString> entites_;
    QHash<QString, quint32> codes_;
};

// The XML entities: the four shared ones and "&apos;".
class TEntitesXml : public TEntitesSgml {
public:
    TEntitesXml();
};

// The 252 character entity references of HTML 4.01 ("&apos;" is not one of them).
class TEntitesHtml : public TEntitesSgml {
public:
    TEntitesHtml();
};

// The process-wide HTML table, built on first use.
const TEntitesHtml& EntitesHtmlParDefaut();

// Line-break forms: 0 CR LF, 1 LF, 2 CR.
enum TypeFinDeLigne : quint8 { FinDeLigneCrLf = 0, FinDeLigneLf = 1, FinDeLigneCr = 2 };

// The text of a line-break form ("\r\n", "\n", "\r"); CR LF for an unknown form.
QString FinDeLigne(TypeFinDeLigne type);

// Entities replaced by their characters. With garderAscii, entities of codes below 128 stay, in
// named form where the table names them. Raises EConversionEntite as the conversions above.
QString DecoderEntites(const QString& texte, const TEntitesSgml& table, bool garderAscii);
// Every character the encoding cannot hold replaced by its entity from the table (else numeric).
// Markup characters are left alone (see EchapperXml).
QString EncoderEntitesPourEncodage(const QString& texte, EEncodage encodage, const TEntitesSgml& table);
// "&", "<", ">" (in that order) and, with avecGuillemets, the double quote, as entities. The
// apostrophe is never escaped.
QString EchapperXml(const QString& texte, bool avecGuillemets);
// Every CR LF preceded by "<br>".
QString SautsDeLigneEnHtml(const QString& texte);
// Every line break (CR LF, lone CR, lone LF) in the given form.
QString NormaliserFinsDeLigne(const QString& texte, TypeFinDeLigne type);
// Lines longer than `largeur` cut after their last blank within the width (or at the width).
QString CouperLignes(const QString& texte, int largeur, TypeFinDeLigne type);
// Occurrences of the line break of that form.
int NombreFinsDeLigne(const QString& texte, TypeFinDeLigne type);
