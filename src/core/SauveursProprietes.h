// The two saved forms of a property tree (XML elements under a node the caller provides, and the
// compact tagged byte form "TLV"), and the text form of a 256-element set such as [1,3..5].
#pragma once
#include "core/Proprietes.h"

#include <QtCore/QString>

class QIODevice;
class QXmlStreamReader;
class QXmlStreamWriter;

class EExceptionSauvegardeurXML : public EExceptionPropriete {
public:
    using EExceptionPropriete::EExceptionPropriete;
};
class EExceptionSauvegardeurTLV : public EExceptionPropriete {
public:
    using EExceptionPropriete::EExceptionPropriete;
};

// Element names of the kinds 0..9 in the XML form.
extern const char* const TagsGenresProp[NombreGenresProp];

class TSauvegardeurXML {
public:
    TSauvegardeurXML() = delete;

    // Writes the level's entries, in name order, as child elements of the element the writer has
    // open (the caller owns the document and its root).
    static void Ecrire(const TProprietes& arbre, QXmlStreamWriter& ecrivain);
    // Empties the tree and reads every child element of the current element of `lecteur` into it
    // (before the document's first element, the root is taken). On return the reader stands on
    // that element's end. On any error the tree is left as it was.
    static void Lire(TProprietes& arbre, QXmlStreamReader& lecteur);
};

class TSauvegardeurTLV {
public:
    TSauvegardeurTLV() = delete;

    // Writes the TLV form at the stream's position; nothing at all for a null tree.
    static void EcrireTLV(const TProprietes* arbre, QIODevice& flux);
    // Empties the tree and reads one TLV form into it; answers the number of entries skipped for an
    // unknown kind (nested levels included). Every size and count is checked against the bytes
    // left before anything is allocated; on any error the tree is left as it was.
    static int Lire(TProprietes& arbre, QIODevice& flux);
};

class TEncodageSetOf {
public:
    TEncodageSetOf() = delete;

    // "[1,3..5,255]": ascending, runs of two or more as first..last, "[]" for the empty set.
    static QString EnsembleVersChaine(const TEnsembleProp& ensemble);
    // Reads such a text (blanks allowed around the pieces); false for a text it cannot read, the
    // elements read before the fault staying in `ensemble`.
    static bool ChaineVersEnsemble(const QString& texte, TEnsembleProp& ensemble);
};

// A real in the shortest general form with at most 15 significant digits, as written for the
// kinds 3 and 9 ("0.1", "12345", "1.5E20", "1E-5"); `separateur` is the decimal separator.
QString ReelVersTexteGeneral(double valeur, QChar separateur = u'.');
