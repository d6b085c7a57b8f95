#include "core/SauveursProprietes.h"

#include "core/BinaryFormatter.h"
#include "core/Textes.h"

#include <QtCore/QIODevice>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <QtCore/QtEndian>
#include <cmath>
#include <cstdio>
#include <cstring>

const char* const TagsGenresProp[NombreGenresProp] = {"Integer", "Cardinal", "Int64",      "Extended",
                                                      "String",  "Boolean",  "Proprietes", "Set",
                                                      "Blob",    "TDateTime"};

namespace {

// Nested levels accepted when reading: a crafted file must not exhaust the stack.
constexpr int ProfondeurMax = 100;

QString MessageProfondeur() {
    return QStringLiteral("Corruption : plus de %1 niveaux de sous-propriétés imbriqués").arg(ProfondeurMax);
}

// ---- Numbers as text ----

QString MessageEntierIncorrect(const QString& t) {
    return QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(t);
}

QString MessageReelIncorrect(const QString& t) {
    return QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(t);
}

bool TexteVersReel(const QString& texte, double& valeur) {
    const QString t = texte.trimmed();
    if (t.compare(u"NAN", Qt::CaseInsensitive) == 0) {
        valeur = std::nan("");
        return true;
    }
    if (t.compare(u"INF", Qt::CaseInsensitive) == 0) {
        valeur = HUGE_VAL;
        return true;
    }
    if (t.compare(u"-INF", Qt::CaseInsensitive) == 0) {
        valeur = -HUGE_VAL;
        return true;
    }
    bool ok = false;
    valeur = t.toDouble(&ok); // C locale: "." as separator, no group separators
    return ok;
}

qint64 ConvertirEntier64(const QString& texte) {
    bool ok = false;
    const qint64 v = texte.toLongLong(&ok, 10);
    if (!ok) throw EExceptionSauvegardeurXML(MessageEntierIncorrect(texte));
    return v;
}

qint32 ConvertirEntier32(const QString& texte) {
    bool ok = false;
    const qint32 v = texte.toInt(&ok, 10);
    if (!ok) throw EExceptionSauvegardeurXML(MessageEntierIncorrect(texte));
    return v;
}

double ConvertirReel(const QString& texte) {
    double v = 0;
    if (!TexteVersReel(texte, v)) throw EExceptionSauvegardeurXML(MessageReelIncorrect(texte));
    return v;
}

// A number (0 is False, anything else True) or the words True / False in any letter case.
bool ConvertirBooleen(const QString& texte) {
    double v = 0;
    if (TexteVersReel(texte, v)) return v != 0;
    if (texte.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (texte.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    throw EExceptionSauvegardeurXML(
        QStringLiteral("'%1' n'est pas une valeur booléenne correcte").arg(texte));
}

int ValeurHex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

// Pairs of hexadecimal digits into `dest`, at most `max` bytes; stops at the first pair that is not
// hexadecimal (the bytes after it keep their value).
void HexVersOctets(const QString& texte, quint8* dest, qsizetype max) {
    for (qsizetype i = 0; i < max && 2 * i + 1 < texte.size(); ++i) {
        const int h = ValeurHex(texte[2 * i]);
        const int l = ValeurHex(texte[2 * i + 1]);
        if (h < 0 || l < 0) return;
        dest[i] = static_cast<quint8>(h * 16 + l);
    }
}

// ---- XML ----

void EcrireNiveauXML(const TProprietes& arbre, QXmlStreamWriter& w) {
    for (int i = 0; i < arbre.Nombre(); ++i) {
        QString nom;
        TypeValeurProp v;
        arbre.Element(i, nom, v);
        if (v.Genre >= NombreGenresProp)
            throw EExceptionSauvegardeurXML(QStringLiteral("Tag de type %1 inconnu").arg(v.Genre));
        const QString tag = QString::fromLatin1(TagsGenresProp[v.Genre]);
        auto elementVal = [&](const QString& val) {
            w.writeEmptyElement(tag);
            w.writeAttribute(QStringLiteral("nom"), nom);
            w.writeAttribute(QStringLiteral("val"), val);
        };
        auto elementTexte = [&](const QString& texte) {
            w.writeStartElement(tag);
            w.writeAttribute(QStringLiteral("nom"), nom);
            if (!texte.isEmpty()) w.writeCharacters(texte);
            w.writeEndElement();
        };
        switch (v.Genre) {
        case tvInteger:
            elementVal(QString::number(static_cast<qint32>(v.Valeur32)));
            break;
        case tvCardinal:
            elementVal(QString::number(v.Valeur32));
            break;
        case tvInt64:
            elementVal(QString::number(v.Valeur64));
            break;
        case tvExtended:
        case tvDateTime:
            elementVal(ReelVersTexteGeneral(v.Reel));
            break;
        case tvBoolean:
            elementVal(v.Booleen ? QStringLiteral("-1") : QStringLiteral("0"));
            break;
        case tvString:
            elementTexte(QString::fromUtf8(v.Texte));
            break;
        case tvSet:
            elementTexte(QString::fromLatin1(
                QByteArray(reinterpret_cast<const char*>(v.Ensemble.data()), v.Ensemble.size())
                    .toHex()
                    .toUpper()));
            break;
        case tvBlob:
            elementTexte(QString::fromLatin1(v.Blob.toHex().toUpper()));
            break;
        case tvProprietes:
            w.writeStartElement(tag);
            w.writeAttribute(QStringLiteral("nom"), nom);
            if (v.Proprietes) EcrireNiveauXML(*v.Proprietes, w);
            w.writeEndElement();
            break;
        }
    }
}

[[noreturn]] void ErreurXML(const QXmlStreamReader& r) {
    throw EExceptionSauvegardeurXML(QStringLiteral("XML incorrect : %1 (ligne %2, colonne %3)")
                                        .arg(r.errorString())
                                        .arg(r.lineNumber())
                                        .arg(r.columnNumber()));
}

void LireNiveauXML(TProprietes& niveau, QXmlStreamReader& r, int profondeur);

// A name read from a file is stored only when it can be written back: a dotted name is stored as a
// path of levels, so none of its parts may be empty ("", "a.", ".a", "a..b").
bool NomProprieteLisible(const QString& nom) {
    return !nom.isEmpty() && !nom.split(QLatin1Char('.')).contains(QString());
}

// The reader stands on the element's start; on return it stands on its end.
void LireElementXML(TProprietes& niveau, QXmlStreamReader& r, int profondeur) {
    const QString tag = r.name().toString();
    int genre = -1;
    for (int g = 0; g < NombreGenresProp; ++g)
        if (tag == QLatin1String(TagsGenresProp[g])) genre = g;
    if (genre < 0) throw EExceptionSauvegardeurXML(QStringLiteral("Tag de type inconnu : %1").arg(tag));
    const QXmlStreamAttributes attributs = r.attributes();
    const QString nom = attributs.value(QStringLiteral("nom")).toString();
    if (!NomProprieteLisible(nom))
        throw EExceptionSauvegardeurXML(QStringLiteral("Nom de propriété invalide : \"%1\"").arg(nom));
    const QString val = attributs.value(QStringLiteral("val")).toString();

    TypeValeurProp v;
    switch (genre) {
    case tvInteger:
        v = TypeValeurProp::DepuisInteger(ConvertirEntier32(val));
        break;
    case tvCardinal:
        v = TypeValeurProp::DepuisCardinal(static_cast<quint32>(ConvertirEntier64(val)));
        break;
    case tvInt64:
        v = TypeValeurProp::DepuisInt64(ConvertirEntier64(val));
        break;
    case tvExtended:
        v = TypeValeurProp::DepuisExtended(ConvertirReel(val));
        break;
    case tvDateTime:
        v = TypeValeurProp::DepuisDateTime(ConvertirReel(val));
        break;
    case tvBoolean:
        v = TypeValeurProp::DepuisBooleen(ConvertirBooleen(val));
        break;
    case tvString:
    case tvSet:
    case tvBlob: {
        const QString texte = r.readElementText(QXmlStreamReader::IncludeChildElements);
        if (r.hasError()) ErreurXML(r);
        if (genre == tvString) {
            v = TypeValeurProp::DepuisChaine(texte);
        } else if (genre == tvSet) {
            v = TypeValeurProp::CreerEnsemble(nullptr, 0);
            HexVersOctets(texte, v.Ensemble.data(), static_cast<qsizetype>(v.Ensemble.size()));
        } else {
            QByteArray blob(texte.size() / 2, '\0');
            HexVersOctets(texte, reinterpret_cast<quint8*>(blob.data()), blob.size());
            v = TypeValeurProp::CreerBlob(blob);
        }
        niveau.Ajouter(nom, v);
        return;
    }
    case tvProprietes: {
        if (profondeur >= ProfondeurMax) throw EExceptionSauvegardeurXML(MessageProfondeur());
        auto sousArbre = std::make_shared<TProprietes>();
        LireNiveauXML(*sousArbre, r, profondeur + 1);
        niveau.Ajouter(nom, TypeValeurProp::DepuisProprietes(sousArbre));
        return;
    }
    }
    r.skipCurrentElement();
    if (r.hasError()) ErreurXML(r);
    niveau.Ajouter(nom, v);
}

// The reader stands on the parent's start; reads its child elements up to its end.
void LireNiveauXML(TProprietes& niveau, QXmlStreamReader& r, int profondeur) {
    for (;;) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement)
            LireElementXML(niveau, r, profondeur);
        else if (t == QXmlStreamReader::EndElement)
            return;
        else if (t == QXmlStreamReader::Invalid || r.atEnd())
            ErreurXML(r);
    }
}

// ---- TLV ----

const QByteArray EnteteTLV = QByteArrayLiteral("TLVtlv");

void AjouterInt32(QByteArray& out, qint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void EcrireNiveauTLV(const TProprietes& arbre, QByteArray& out) {
    out += EnteteTLV;
    AjouterInt32(out, arbre.Nombre());
    for (int i = 0; i < arbre.Nombre(); ++i) {
        QString nom;
        TypeValeurProp v;
        arbre.Element(i, nom, v);
        const QByteArray nomUtf8 = nom.toUtf8();
        if (nomUtf8.isEmpty())
            throw EExceptionSauvegardeurTLV(
                QStringLiteral("EcrireTLV : écriture d'une propriété de nom vide"));
        if (v.Genre >= NombreGenresProp)
            throw EExceptionSauvegardeurTLV(
                QStringLiteral("Tag de type %1 inconnu dans EcrireTLV").arg(v.Genre));
        AjouterInt32(out, static_cast<qint32>(nomUtf8.size()));
        out += nomUtf8;
        out += static_cast<char>(v.Genre);
        char b[10];
        switch (v.Genre) {
        case tvInteger:
        case tvCardinal:
            AjouterInt32(out, 4);
            qToLittleEndian(v.Valeur32, b);
            out.append(b, 4);
            break;
        case tvInt64:
            AjouterInt32(out, 8);
            qToLittleEndian(v.Valeur64, b);
            out.append(b, 8);
            break;
        case tvExtended: {
            unsigned char e[10];
            EcrireExtendedOctets(v.Reel, e);
            AjouterInt32(out, 10);
            out.append(reinterpret_cast<const char*>(e), 10);
            break;
        }
        case tvString:
            AjouterInt32(out, static_cast<qint32>(v.Texte.size()));
            out += v.Texte;
            break;
        case tvBoolean:
            AjouterInt32(out, 1);
            out += static_cast<char>(v.Booleen ? 1 : 0);
            break;
        case tvProprietes:
            if (v.Proprietes)
                EcrireNiveauTLV(*v.Proprietes, out);
            else
                EcrireNiveauTLV(TProprietes(), out);
            break;
        case tvSet:
            AjouterInt32(out, static_cast<qint32>(v.Ensemble.size()));
            out.append(reinterpret_cast<const char*>(v.Ensemble.data()),
                       static_cast<qsizetype>(v.Ensemble.size()));
            break;
        case tvBlob:
            AjouterInt32(out, static_cast<qint32>(v.Blob.size()));
            out += v.Blob;
            break;
        case tvDateTime:
            AjouterInt32(out, 8);
            qToLittleEndian(v.Reel, b);
            out.append(b, 8);
            break;
        }
    }
}

// Reads from the stream, checking every announced size against the bytes that are left.
class LecteurTLV {
public:
    explicit LecteurTLV(QIODevice& flux) : flux_(flux) {}

    // Bytes left, or -1 when the stream cannot tell (sequential device).
    qint64 Restant() const {
        return flux_.isSequential() ? -1 : std::max<qint64>(0, flux_.size() - flux_.pos());
    }

    QByteArray Lire(qint64 n) {
        Verifier(n);
        QByteArray r;
        // Grows with the bytes really read: a huge announced size costs nothing on a short stream.
        constexpr qint64 Morceau = 1 << 16;
        while (r.size() < n) {
            const QByteArray m = flux_.read(std::min(Morceau, n - r.size()));
            if (m.isEmpty()) throw EExceptionSauvegardeurTLV(QString::fromUtf8(MessageErreurLectureFlux));
            r += m;
        }
        return r;
    }

    qint32 LireInt32() { return qFromLittleEndian<qint32>(Lire(4).constData()); }
    quint8 LireOctet() { return static_cast<quint8>(Lire(1).at(0)); }

    void Sauter(qint64 n) {
        Verifier(n);
        if (flux_.isSequential()) {
            Lire(n);
            return;
        }
        if (!flux_.seek(flux_.pos() + n))
            throw EExceptionSauvegardeurTLV(QString::fromUtf8(MessageErreurLectureFlux));
    }

private:
    void Verifier(qint64 n) const {
        const qint64 reste = Restant();
        if (reste >= 0 && n > reste)
            throw EExceptionSauvegardeurTLV(
                QStringLiteral("Corruption : %1 octets annoncés, %2 restants dans le flux")
                    .arg(n)
                    .arg(reste));
    }

    QIODevice& flux_;
};

int LireNiveauTLV(TProprietes& niveau, LecteurTLV& l, int profondeur) {
    const QByteArray entete = l.Lire(EnteteTLV.size());
    if (entete != EnteteTLV)
        throw EExceptionSauvegardeurTLV(QStringLiteral("Header \"%1\" non respecté, trouvé $%2")
                                            .arg(QString::fromLatin1(EnteteTLV))
                                            .arg(QString::fromLatin1(entete.toHex().toUpper())));
    const qint32 nombre = l.LireInt32();
    if (nombre < 0)
        throw EExceptionSauvegardeurTLV(
            QStringLiteral("Corruption : header indique %1 propriétés").arg(nombre));
    // The smallest entry takes 10 bytes (name length, one byte of name, kind, size).
    const qint64 reste = l.Restant();
    if (reste >= 0 && nombre > reste / 10)
        throw EExceptionSauvegardeurTLV(
            QStringLiteral("Corruption : header indique %1 propriétés pour %2 octets restants")
                .arg(nombre)
                .arg(reste));
    int sautes = 0;
    for (qint32 i = 0; i < nombre; ++i) {
        const qint32 longueurNom = l.LireInt32();
        if (longueurNom < 1)
            throw EExceptionSauvegardeurTLV(QStringLiteral("Corruption : nom de propriété vide"));
        const QByteArray nomUtf8 = l.Lire(longueurNom);
        const QString nom = QString::fromUtf8(nomUtf8);
        // Bytes that are not UTF-8 would be written back otherwise.
        if (!NomProprieteLisible(nom) || nom.toUtf8() != nomUtf8)
            throw EExceptionSauvegardeurTLV(QStringLiteral("Corruption : nom de propriété invalide"));
        const quint8 genre = l.LireOctet();
        qint32 taille = 0;
        if (genre != tvProprietes) {
            taille = l.LireInt32();
            if (taille < 0)
                throw EExceptionSauvegardeurTLV(QStringLiteral("Corruption : taille de propriété vide"));
        }
        int tailleFixe = -1;
        switch (genre) {
        case tvInteger:
        case tvCardinal:
            tailleFixe = 4;
            break;
        case tvInt64:
        case tvDateTime:
            tailleFixe = 8;
            break;
        case tvExtended:
            tailleFixe = 10;
            break;
        case tvBoolean:
            tailleFixe = 1;
            break;
        case tvSet:
            tailleFixe = 32;
            break;
        default:
            break;
        }
        if (tailleFixe >= 0 && taille != tailleFixe) {
            l.Sauter(taille); // an entry of the wrong size is dropped
            continue;
        }
        TypeValeurProp v;
        switch (genre) {
        case tvInteger:
            v = TypeValeurProp::DepuisInteger(qFromLittleEndian<qint32>(l.Lire(4).constData()));
            break;
        case tvCardinal:
            v = TypeValeurProp::DepuisCardinal(qFromLittleEndian<quint32>(l.Lire(4).constData()));
            break;
        case tvInt64:
            v = TypeValeurProp::DepuisInt64(qFromLittleEndian<qint64>(l.Lire(8).constData()));
            break;
        case tvDateTime:
            v = TypeValeurProp::DepuisDateTime(qFromLittleEndian<double>(l.Lire(8).constData()));
            break;
        case tvExtended: {
            const QByteArray e = l.Lire(10);
            v = TypeValeurProp::DepuisExtended(
                LireExtendedOctets(reinterpret_cast<const unsigned char*>(e.constData())));
            break;
        }
        case tvBoolean:
            v = TypeValeurProp::DepuisBooleen(l.Lire(1).at(0) != 0);
            break;
        case tvSet: {
            const QByteArray e = l.Lire(32);
            v = TypeValeurProp::CreerEnsemble(e.constData(), 32);
            break;
        }
        case tvString:
            v = TypeValeurProp::DepuisChaine(QString::fromUtf8(l.Lire(taille)));
            break;
        case tvBlob:
            v = TypeValeurProp::CreerBlob(l.Lire(taille));
            break;
        case tvProprietes: {
            if (profondeur >= ProfondeurMax) throw EExceptionSauvegardeurTLV(MessageProfondeur());
            auto sousArbre = std::make_shared<TProprietes>();
            sautes += LireNiveauTLV(*sousArbre, l, profondeur + 1);
            v = TypeValeurProp::DepuisProprietes(sousArbre);
            break;
        }
        default:
            l.Sauter(taille);
            ++sautes;
            continue;
        }
        niveau.Ajouter(nom, v);
    }
    return sautes;
}

// A decimal integer as the platform reads it: blanks before it allowed, none after.
bool TexteVersEntier(const QString& texte, qint32& valeur) {
    qsizetype i = 0;
    while (i < texte.size() && (texte[i] == u' ' || texte[i] == u'\t'))
        ++i;
    bool ok = false;
    valeur = QStringView(texte).mid(i).toInt(&ok, 10);
    if (!ok) return false;
    // toInt tolerates trailing blanks; the platform does not.
    return !texte.isEmpty() && !texte.back().isSpace();
}

void Inclure(TEnsembleProp& e, int i) {
    e[static_cast<size_t>(i / 8)] |= static_cast<quint8>(1u << (i % 8));
}

} // namespace

// ---- XML ----

void TSauvegardeurXML::Ecrire(const TProprietes& arbre, QXmlStreamWriter& ecrivain) {
    EcrireNiveauXML(arbre, ecrivain);
}

void TSauvegardeurXML::Lire(TProprietes& arbre, QXmlStreamReader& lecteur) {
    while (!lecteur.isStartElement()) {
        if (lecteur.atEnd() || lecteur.readNext() == QXmlStreamReader::Invalid) ErreurXML(lecteur);
    }
    TProprietes lu;
    LireNiveauXML(lu, lecteur, 0);
    arbre = std::move(lu);
}

// ---- TLV ----

void TSauvegardeurTLV::EcrireTLV(const TProprietes* arbre, QIODevice& flux) {
    if (!arbre) return;
    QByteArray octets;
    EcrireNiveauTLV(*arbre, octets);
    if (flux.write(octets) != octets.size())
        throw EExceptionSauvegardeurTLV(QString::fromUtf8(MessageErreurEcritureFlux));
}

int TSauvegardeurTLV::Lire(TProprietes& arbre, QIODevice& flux) {
    LecteurTLV lecteur(flux);
    TProprietes lu;
    const int sautes = LireNiveauTLV(lu, lecteur, 0);
    arbre = std::move(lu);
    return sautes;
}

// ---- Set texts ----

QString TEncodageSetOf::EnsembleVersChaine(const TEnsembleProp& ensemble) {
    QString items;
    int debut = -1;
    for (int i = 0; i <= 256; ++i) {
        const bool membre = i < 256 && Contient(ensemble, i);
        if (membre && debut < 0) debut = i;
        if (!membre && debut >= 0) {
            if (!items.isEmpty()) items += u',';
            items += QString::number(debut);
            if (i - 1 > debut) items += QStringLiteral("..") + QString::number(i - 1);
            debut = -1;
        }
    }
    return u'[' + items + u']';
}

bool TEncodageSetOf::ChaineVersEnsemble(const QString& texte, TEnsembleProp& ensemble) {
    ensemble.fill(0);
    QString t = texte;
    TMethodesChaine::SupprimerBlancs(t);
    if (t.size() < 2 || t.front() != u'[' || t.back() != u']') return false;
    const QString interieur = t.mid(1, t.size() - 2);
    if (interieur.isEmpty()) return true;
    const QStringList morceaux = interieur.split(u',');
    for (qsizetype i = 0; i < morceaux.size(); ++i) {
        QString morceau = morceaux[i];
        if (i > 0) TMethodesChaine::SupprimerBlancs(morceau);
        const QStringList parties = morceau.split(QStringLiteral(".."));
        if (parties.size() == 1) {
            qint32 n = 0;
            if (!TexteVersEntier(parties[0], n)) return false;
            Inclure(ensemble, n & 0xFF);
        } else if (parties.size() == 2) {
            qint32 a = 0, b = 0;
            if (!TexteVersEntier(parties[0], a) || !TexteVersEntier(parties[1], b)) return false;
            for (int e = a & 0xFF; e <= (b & 0xFF); ++e)
                Inclure(ensemble, e);
        } else {
            return false;
        }
    }
    return true;
}

// ---- Reals ----

QString ReelVersTexteGeneral(double valeur, QChar separateur) {
    if (std::isnan(valeur)) return QStringLiteral("NAN");
    if (std::isinf(valeur)) return valeur < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (valeur == 0) return QStringLiteral("0");
    // 15 significant digits, rounded: d.dddddddddddddde[+-]x
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, "%.14e", valeur);
    const char* p = tampon;
    const bool negatif = *p == '-';
    if (negatif) ++p;
    QString chiffres;
    while (*p && *p != 'e') {
        if (*p >= '0' && *p <= '9') chiffres += QLatin1Char(*p);
        ++p;
    }
    const int exposant = *p == 'e' ? std::atoi(p + 1) : 0;
    while (chiffres.size() > 1 && chiffres.back() == u'0')
        chiffres.chop(1);
    const int n = static_cast<int>(chiffres.size());
    QString r = negatif ? QStringLiteral("-") : QString();
    // Fixed notation while the digits before the point are at most 15 and the value is at least
    // 0.0001 (decimal exponent of 0.ddd form between -3 and 15); scientific otherwise.
    const int exposantDecimal = exposant + 1;
    if (exposantDecimal > 15 || exposantDecimal < -3) {
        r += chiffres[0];
        if (n > 1) r += separateur + chiffres.mid(1);
        r += u'E' + QString::number(exposant);
        return r;
    }
    if (exposantDecimal <= 0) {
        r += u'0';
        r += separateur;
        r += QString(-exposantDecimal, u'0');
        r += chiffres;
        return r;
    }
    if (n <= exposantDecimal) {
        r += chiffres + QString(exposantDecimal - n, u'0');
        return r;
    }
    r += chiffres.left(exposantDecimal) + separateur + chiffres.mid(exposantDecimal);
    return r;
}
