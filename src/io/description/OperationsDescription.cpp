#include "io/description/OperationsDescription.h"

#include "database/BasesOuvertes.h"
#include "model/cours/WinCours.h"

#include <QtCore/QXmlStreamWriter>
#include <QtXml/QDomDocument>
#include <algorithm>

namespace {

struct TDocumentSortieDescription {
    QDomDocument Document;
    QDomElement Racine;
    QDomElement InfoBase;
    TDocumentSortieDescription() {
        Document.appendChild(Document.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        Racine = Document.createElement(NomRacineDescription());
        Document.appendChild(Racine);
        InfoBase = Document.createElement(QStringLiteral("InfoBase"));
        Racine.appendChild(InfoBase);
    }
    QByteArray Texte() const { return TexteDocumentDescription(Document); }
};

void EcrireElementDescription(QXmlStreamWriter& W, const QDomElement& E) {
    W.writeStartElement(E.tagName());
    // QtXml keeps attributes in a hash: "id" and "ref" first, then by name, the same on every run.
    const QDomNamedNodeMap attributs = E.attributes();
    std::vector<std::pair<QString, QString>> liste;
    for (int i = 0; i < attributs.count(); ++i) {
        const QDomAttr a = attributs.item(i).toAttr();
        liste.emplace_back(a.name(), a.value());
    }
    const auto rang = [](const QString& n) {
        return n == QLatin1String("id") ? 0 : n == QLatin1String("ref") ? 1 : 2;
    };
    std::sort(liste.begin(), liste.end(), [&](const auto& a, const auto& b) {
        return rang(a.first) != rang(b.first) ? rang(a.first) < rang(b.first) : a.first < b.first;
    });
    for (const auto& [nom, valeur] : liste)
        W.writeAttribute(nom, valeur);
    for (QDomElement f = E.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        EcrireElementDescription(W, f);
    W.writeEndElement();
}

QDomElement RacineDescription(const QDomDocument& D) {
    return D.firstChildElement(NomRacineDescription());
}

} // namespace

QByteArray TexteDocumentDescription(const QDomDocument& Document) {
    QByteArray texte;
    QXmlStreamWriter w(&texte);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument(QStringLiteral("1.0"));
    EcrireElementDescription(w, Document.documentElement());
    w.writeEndDocument();
    return texte;
}

QString NomRacineDescription() {
    return QStringLiteral("InfoZEF");
}

QByteArray ExporterSelectionXML(int Slot, const QString& Genre, const std::vector<std::uint32_t>& Objets,
                                bool Placements, bool Diagnostics) {
    const int courant = NumeroBaseCourante();
    AffecterBaseCourante(Slot);
    TDocumentSortieDescription sortie;
    TInfoBaseXMLZEF infos;
    infos.LireDepuisBase(Slot);
    infos.EcrireXML(sortie.InfoBase);
    const std::unique_ptr<TCorrespondanceBaseXML> c = CreerCorrespondanceZEF(Placements, Diagnostics);
    std::vector<std::uint32_t> objets = Objets;
    std::sort(objets.begin(), objets.end());
    c->DecrireObjets(Slot, Genre, objets);
    c->EcrireToutXML(sortie.Racine);
    AffecterBaseCourante(courant);
    return sortie.Texte();
}

QByteArray CreerXMLDeBase(int Slot, bool Placements, bool Diagnostics) {
    TNetCours* cours = TableDeSlot(HandlesCours, Slot);
    std::vector<std::uint32_t> objets;
    if (cours != nullptr) objets = cours->TousLesNumeros();
    return ExporterSelectionXML(Slot, QStringLiteral("Cours"), objets, Placements, Diagnostics);
}

QDomDocument LireDocumentDescription(const QByteArray& Texte) {
    if (Texte.size() > TailleMaxDescription)
        throw EDescriptionInvalide(0,
                                   QStringLiteral("document de plus de %1 octets").arg(TailleMaxDescription));
    QDomDocument d;
    // No DTD is read nor any entity expanded: a description has none.
    if (Texte.contains("<!DOCTYPE") || Texte.contains("<!ENTITY"))
        throw EDescriptionInvalide(0, QStringLiteral("une description n'a pas de déclaration de type"));
    QString message;
    int ligne = 0, colonne = 0;
    if (!d.setContent(Texte, &message, &ligne, &colonne)) throw EDescriptionInvalide(ligne, message);
    const QDomElement racine = RacineDescription(d);
    if (racine.isNull())
        throw EDescriptionInvalide(0, QStringLiteral("racine <%1> absente").arg(NomRacineDescription()));
    if (racine.firstChildElement(QStringLiteral("InfoBase")).isNull())
        throw EDescriptionInvalide(racine.lineNumber(), QStringLiteral("élément <InfoBase> absent"));
    return d;
}

std::unique_ptr<TCorrespondanceBaseXML> ImporterXML(const QByteArray& Texte, int Slot, const QString& Prefixe,
                                                    bool& Reussi) {
    const QDomDocument d = LireDocumentDescription(Texte);
    const QDomElement racine = RacineDescription(d);
    TInfoBaseXMLZEF lue, base;
    lue.LireXML(racine.firstChildElement(QStringLiteral("InfoBase")));
    base.LireDepuisBase(Slot);
    const QString difference = lue.DifferenceGrille(base);
    if (!difference.isEmpty())
        throw EDescriptionInvalide(
            lue.Ligne, QStringLiteral("la grille de la base diffère de celle de la description (« %1 »)")
                           .arg(difference));
    std::unique_ptr<TCorrespondanceBaseXML> c = CreerCorrespondanceZEF(true);
    c->LireXML(racine);
    // Into a new base (no prefix), the school year of the description.
    if (Prefixe.isEmpty()) lue.AppliquerAnnee(Slot);
    Reussi = c->CreerDansBase(Slot, Prefixe);
    return c;
}

TDynErreurAbs TesterCreationBase(const QByteArray& Texte, int Slot, bool Diagnostics) {
    bool reussi = false;
    const std::unique_ptr<TCorrespondanceBaseXML> rejeu = ImporterXML(Texte, Slot, QString(), reussi);
    TDynErreurAbs erreurs;
    if (!reussi) {
        erreurs.push_back({rejeu->Echec().Genre, rejeu->Echec().Numero, QStringLiteral("Création refusée")});
        return erreurs;
    }
    TInfoBaseXMLZEF lue, base;
    lue.LireXML(
        RacineDescription(LireDocumentDescription(Texte)).firstChildElement(QStringLiteral("InfoBase")));
    base.LireDepuisBase(Slot);
    if (!base.ComparerA(lue))
        erreurs.push_back({QStringLiteral("InfoBase"), 0, QStringLiteral("Erreur Inconnue")});
    const int courant = NumeroBaseCourante();
    AffecterBaseCourante(Slot);
    const std::unique_ptr<TCorrespondanceBaseXML> observateur = CreerCorrespondanceZEF(true, Diagnostics);
    observateur->Comparer(*rejeu, Slot, erreurs);
    AffecterBaseCourante(courant);
    return erreurs;
}

QByteArray CreerBaseEtSelectionnerErreur(const QByteArray& Texte, int Slot, bool Melanger,
                                         const std::function<void()>& Vider) {
    if (Vider) Vider();
    bool reussi = false;
    const std::unique_ptr<TCorrespondanceBaseXML> c = ImporterXML(Texte, Slot, QString(), reussi);
    if (reussi) return {};
    const QDomDocument d = LireDocumentDescription(Texte);
    TDocumentSortieDescription sortie;
    sortie.Racine.replaceChild(
        sortie.Document.importNode(RacineDescription(d).firstChildElement(QStringLiteral("InfoBase")), true),
        sortie.InfoBase);
    c->EcrireSelectionXML(sortie.Racine, Melanger);
    return sortie.Texte();
}

QByteArray ReduireSurErreur(const QByteArray& Texte, int Slot, int Passes,
                            const std::function<void()>& Vider) {
    QByteArray dernier = Texte, candidat = Texte;
    for (int i = 1; i <= Passes; ++i) {
        const QByteArray sortie = CreerBaseEtSelectionnerErreur(candidat, Slot, i < Passes, Vider);
        if (!sortie.isEmpty()) {
            dernier = candidat;
            candidat = sortie;
        } else {
            candidat = dernier;
        }
    }
    return dernier;
}

QByteArray RecopierXML(const QByteArray& Texte) {
    const QDomDocument d = LireDocumentDescription(Texte);
    const QDomElement racine = RacineDescription(d);
    TDocumentSortieDescription sortie;
    sortie.Racine.replaceChild(
        sortie.Document.importNode(racine.firstChildElement(QStringLiteral("InfoBase")), true),
        sortie.InfoBase);
    const std::unique_ptr<TCorrespondanceBaseXML> c = CreerCorrespondanceZEF(true);
    c->LireXML(racine);
    c->EcrireToutXML(sortie.Racine);
    return sortie.Texte();
}

QByteArray MelangerXML(const QByteArray& Texte) {
    const QDomDocument d = LireDocumentDescription(Texte);
    const QDomElement racine = RacineDescription(d);
    TDocumentSortieDescription sortie;
    sortie.Racine.replaceChild(
        sortie.Document.importNode(racine.firstChildElement(QStringLiteral("InfoBase")), true),
        sortie.InfoBase);
    // Every top-level element but "InfoBase", grouped by name in the order names first appear, each
    // group in a random order.
    std::vector<QString> noms;
    std::map<QString, std::vector<QDomElement>> groupes;
    for (QDomElement e = racine.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("InfoBase")) continue;
        if (!groupes.count(e.tagName())) noms.push_back(e.tagName());
        groupes[e.tagName()].push_back(e);
    }
    for (const QString& n : noms) {
        const std::vector<QDomElement>& g = groupes[n];
        for (std::uint32_t k : Permutation(std::uint32_t(g.size()), false))
            sortie.Racine.appendChild(sortie.Document.importNode(g[k], true));
    }
    return sortie.Texte();
}
