#include "io/description/DescriptionAbstraite.h"

#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/NetBaseTrans.h"

#include <algorithm>

EDescriptionInvalide::EDescriptionInvalide(int Ligne, const QString& Raison)
    : EResultat(Ligne > 0 ? QStringLiteral("Description invalide, ligne %1 : %2").arg(Ligne).arg(Raison)
                          : QStringLiteral("Description invalide : %1").arg(Raison)),
      ligne_(Ligne), raison_(Raison) {}

// ---- Attribute exchanges ----

bool MemesSemainesDescription(const TDomaine& A, const TDomaine& B) {
    TDomaine a{}, b{};
    TDomaine::Intersection(A, MasqueDomaine, a);
    TDomaine::Intersection(B, MasqueDomaine, b);
    return a == b;
}

std::uint32_t CardinalDAttribut(const QDomElement& E, const QString& Nom) {
    const QString t = E.attribute(Nom);
    bool ok = !t.isEmpty() && t.size() <= 10;
    for (QChar c : t)
        ok = ok && c >= u'0' && c <= u'9';
    const qulonglong v = ok ? t.toULongLong(&ok) : 0;
    if (!ok || v > 0xFFFFFFFFull)
        throw EDescriptionInvalide(
            E.lineNumber(), QStringLiteral("« %1 » de <%2> n'est pas un nombre de 0 à 4294967295 : « %3 »")
                                .arg(Nom, E.tagName(), t));
    return std::uint32_t(v);
}

bool EchangerCardinal(bool Ecrire, const QString& Nom, QDomElement& E, bool Garder, std::uint32_t Defaut,
                      std::uint32_t& Valeur) {
    if (Ecrire) {
        if (!E.isNull() && (Garder || Valeur != Defaut)) E.setAttribute(Nom, QString::number(Valeur));
        return true;
    }
    if (!E.isNull() && E.hasAttribute(Nom)) {
        Valeur = CardinalDAttribut(E, Nom);
        return true;
    }
    if (!Garder) Valeur = Defaut;
    return false;
}

bool EchangerEntier(bool Ecrire, const QString& Nom, QDomElement& E, bool Garder, std::int32_t Defaut,
                    std::int32_t& Valeur) {
    if (Ecrire) {
        if (!E.isNull() && (Garder || Valeur != Defaut)) E.setAttribute(Nom, QString::number(Valeur));
        return true;
    }
    if (!E.isNull() && E.hasAttribute(Nom)) {
        bool ok = false;
        const int v = E.attribute(Nom).toInt(&ok);
        if (!ok)
            throw EDescriptionInvalide(E.lineNumber(),
                                       QStringLiteral("« %1 » de <%2> n'est pas un entier : « %3 »")
                                           .arg(Nom, E.tagName(), E.attribute(Nom)));
        Valeur = v;
        return true;
    }
    if (!Garder) Valeur = Defaut;
    return false;
}

bool EchangerBooleen(bool Ecrire, const QString& Nom, QDomElement& E, bool Garder, bool Defaut,
                     bool& Valeur) {
    if (Ecrire) {
        if (!E.isNull() && (Garder || Valeur != Defaut))
            E.setAttribute(Nom, Valeur ? QStringLiteral("true") : QStringLiteral("false"));
        return true;
    }
    if (!E.isNull() && E.hasAttribute(Nom)) {
        const QString t = E.attribute(Nom).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            Valeur = true;
        else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            Valeur = false;
        else {
            bool ok = false;
            const qlonglong v = t.toLongLong(&ok);
            if (!ok)
                throw EDescriptionInvalide(
                    E.lineNumber(),
                    QStringLiteral("« %1 » de <%2> n'est pas un booléen : « %3 »").arg(Nom, E.tagName(), t));
            Valeur = v != 0;
        }
        return true;
    }
    if (!Garder) Valeur = Defaut;
    return false;
}

bool EchangerChaine(bool Ecrire, const QString& Nom, QDomElement& E, bool Garder, const QString& Defaut,
                    QString& Valeur) {
    if (Ecrire) {
        if (!E.isNull() && (Garder || Valeur != Defaut)) E.setAttribute(Nom, Valeur);
        return true;
    }
    if (!E.isNull() && E.hasAttribute(Nom)) {
        Valeur = E.attribute(Nom);
        return true;
    }
    if (!Garder) Valeur = Defaut;
    return false;
}

bool EchangerDomaine(bool Ecrire, const QString& Nom, QDomElement& E, bool Garder, const TDomaine& Defaut,
                     TDomaine& Valeur) {
    if (Ecrire) {
        if (!E.isNull() && (Garder || !MemesSemainesDescription(Valeur, Defaut)))
            E.setAttribute(Nom, TDomaine::EnTexte(Valeur));
        return true;
    }
    if (!E.isNull() && E.hasAttribute(Nom)) {
        if (!TDomaine::DepuisTexte(Valeur, E.attribute(Nom)))
            throw EDescriptionInvalide(
                E.lineNumber(), QStringLiteral("« %1 » de <%2> n'est pas un ensemble de semaines : « %3 »")
                                    .arg(Nom, E.tagName(), E.attribute(Nom)));
        return true;
    }
    if (!Garder) Valeur = Defaut;
    return false;
}

// ---- Containers ----

void TConteneur::AjouterReference(const QString& Genre, std::uint32_t N) {
    if (N == 0) return;
    for (TypeElementRess& r : References)
        if (r.Genre == Genre) {
            r.Numeros.Ajouter(N);
            return;
        }
    TypeElementRess r;
    r.Genre = Genre;
    r.Numeros.Ajouter(N);
    References.push_back(std::move(r));
}

std::uint32_t TConteneur::ObjetBaseDe(const QString& Genre, std::uint32_t N, std::uint32_t Parent) {
    return Correspondance.ObjetBaseDeNumero(Genre, N, Parent);
}

std::uint32_t TConteneur::NumeroDe(const QString& Genre, std::uint32_t Objet, std::uint32_t Parametre) {
    const std::uint32_t n = Correspondance.NumeroDObjetBase(Genre, Objet, Parametre);
    AjouterReference(Genre, n);
    return n;
}

std::uint32_t TConteneur::NumeroDIdent(const QString& Genre, const QDomElement& Element,
                                       const QString& Attribut) {
    if (!Element.hasAttribute(Attribut)) return 0;
    const std::uint32_t ident = CardinalDAttribut(Element, Attribut);
    if (ident == 0) return 0;
    if (!Correspondance.IdentXMLConnu(Genre, ident))
        throw EDescriptionInvalide(
            Element.lineNumber(),
            QStringLiteral("« %1 » de <%2> désigne un élément <%3> qui n'existe pas : %4")
                .arg(Attribut, Element.tagName(), Genre)
                .arg(ident));
    const std::uint32_t n = Correspondance.NumeroDIdentXML(Genre, ident);
    AjouterReference(Genre, n);
    return n;
}

std::uint32_t TConteneur::NumeroDeCompare(const QString& Genre, std::uint32_t N) const {
    return Correspondance.NumeroCompare(Genre, N);
}

void TConteneur::AjouterErreur(const QString& Texte) {
    Correspondance.AjouterErreur(NomGenre(), Numero, Texte);
}

// ---- Correspondence ----

TCorrespondanceBaseXML::TCorrespondanceBaseXML(std::vector<TGenerateurConteneur> Generateurs,
                                               std::vector<std::unique_ptr<TLienRessource>> Liens)
    : liens_(std::move(Liens)) {
    genres_.resize(Generateurs.size());
    for (std::size_t i = 0; i < Generateurs.size(); ++i)
        genres_[i].Generateur = std::move(Generateurs[i]);
}

TCorrespondanceBaseXML::~TCorrespondanceBaseXML() {
    // Containers kind by kind in number order, then the links.
    for (TInfosGenre& g : genres_)
        for (auto& c : g.Conteneurs)
            c.reset();
    liens_.clear();
}

int TCorrespondanceBaseXML::IndiceGenre(const QString& Genre) const {
    for (std::size_t i = 0; i < genres_.size(); ++i)
        if (genres_[i].Generateur.Genre == Genre) return int(i);
    return -1;
}

QStringList TCorrespondanceBaseXML::Genres() const {
    QStringList r;
    for (const TInfosGenre& g : genres_)
        r << g.Generateur.Genre;
    return r;
}

TCorrespondanceBaseXML::TInfosGenre* TCorrespondanceBaseXML::Infos(const QString& Genre) {
    const int i = IndiceGenre(Genre);
    return i < 0 ? nullptr : &genres_[std::size_t(i)];
}

const TCorrespondanceBaseXML::TInfosGenre* TCorrespondanceBaseXML::Infos(const QString& Genre) const {
    const int i = IndiceGenre(Genre);
    return i < 0 ? nullptr : &genres_[std::size_t(i)];
}

std::uint32_t TCorrespondanceBaseXML::ObjetBaseDeNumero(const QString& Genre, std::uint32_t N,
                                                        std::uint32_t Parent) {
    TInfosGenre* g = Infos(Genre);
    if (g == nullptr || N == 0 || N > g->Conteneurs.size()) return 0;
    if (g->Tentes.Contient(N) || mode_ != 3) return g->Crees.Valeur(N);
    g->Tentes.Ajouter(N);
    const std::uint32_t objet = g->Conteneurs[N - 1]->CreerDansBase(slot_, Parent, prefixe_);
    g->Crees.Affecter(N, objet);
    return objet;
}

std::uint32_t TCorrespondanceBaseXML::NumeroDObjetBase(const QString& Genre, std::uint32_t Objet,
                                                       std::uint32_t Parametre) {
    TInfosGenre* g = Infos(Genre);
    if (g == nullptr || Objet == 0) return 0;
    if (g->Decrits.Existe(Objet)) return g->Decrits.Valeur(Objet);
    if (mode_ != 2) return 0;
    if (g->Generateur.Accepter && !g->Generateur.Accepter(slot_, Objet, Parametre)) return 0;
    return CreerConteneur(*g, Objet, nullptr);
}

std::uint32_t TCorrespondanceBaseXML::NumeroDIdentXML(const QString& Genre, std::uint32_t Ident) const {
    const TInfosGenre* g = Infos(Genre);
    return g == nullptr ? 0 : g->IdentsXML.Valeur(Ident);
}

bool TCorrespondanceBaseXML::IdentXMLConnu(const QString& Genre, std::uint32_t Ident) const {
    const TInfosGenre* g = Infos(Genre);
    return g != nullptr && g->IdentsXML.Existe(Ident);
}

std::uint32_t TCorrespondanceBaseXML::NumeroCompare(const QString& Genre, std::uint32_t N) const {
    const TInfosGenre* g = Infos(Genre);
    return g == nullptr ? 0 : g->Compares.Valeur(N);
}

void TCorrespondanceBaseXML::Selectionner(const QString& Genre, std::uint32_t N) {
    TInfosGenre* g = Infos(Genre);
    if (g == nullptr || N == 0 || N > g->Selection.size() || g->Selection[N - 1]) return;
    g->Selection[N - 1] = true;
    const TListesRess refs = g->Conteneurs[N - 1]->References;
    for (const TypeElementRess& r : refs)
        for (int i = 0; i < r.Numeros.Nombre(); ++i)
            Selectionner(r.Genre, r.Numeros.Element(i));
    const EnsembleCardinal enfants = g->Enfants[N - 1];
    for (int i = 0; i < enfants.Nombre(); ++i)
        Selectionner(Genre, enfants.Element(i));
}

bool TCorrespondanceBaseXML::EstSelectionne(const QString& Genre, std::uint32_t N) const {
    const TInfosGenre* g = Infos(Genre);
    if (g == nullptr || N == 0 || N > g->Conteneurs.size()) return false;
    if (g->Selection.empty()) return true;
    return g->Selection[N - 1];
}

EnsembleCardinal TCorrespondanceBaseXML::FiltrerSelection(const QString& Genre,
                                                          const EnsembleCardinal& E) const {
    const TInfosGenre* g = Infos(Genre);
    if (g == nullptr || g->Selection.empty()) return E;
    EnsembleCardinal r;
    for (int i = 0; i < E.Nombre(); ++i)
        if (E.Element(i) == 0 || EstSelectionne(Genre, E.Element(i))) r.Ajouter(E.Element(i));
    return r;
}

std::uint32_t TCorrespondanceBaseXML::AjouterConteneur(const QString& Genre) {
    TInfosGenre* g = Infos(Genre);
    if (g == nullptr) return 0;
    const auto n = std::uint32_t(g->Conteneurs.size() + 1);
    g->Conteneurs.push_back(g->Generateur.Creer(n, *this));
    g->Enfants.emplace_back();
    return n;
}

std::uint32_t TCorrespondanceBaseXML::AjouterElement(const QString& Genre, std::uint32_t Parent,
                                                     std::uint32_t Objet) {
    const std::uint32_t n = NumeroDObjetBase(Genre, Objet, Parent);
    TInfosGenre* g = Infos(Genre);
    if (n != 0 && g != nullptr && Parent != 0 && Parent <= g->Enfants.size()) {
        g->Parents.Affecter(n, Parent);
        g->Enfants[Parent - 1].Ajouter(n);
    }
    return n;
}

TConteneur* TCorrespondanceBaseXML::Conteneur(const QString& Genre, std::uint32_t N) const {
    const TInfosGenre* g = Infos(Genre);
    if (g == nullptr || N == 0 || N > g->Conteneurs.size()) return nullptr;
    return g->Conteneurs[N - 1].get();
}

std::uint32_t TCorrespondanceBaseXML::NombreConteneurs(const QString& Genre) const {
    const TInfosGenre* g = Infos(Genre);
    return g == nullptr ? 0 : std::uint32_t(g->Conteneurs.size());
}

void TCorrespondanceBaseXML::AjouterErreur(const QString& Genre, std::uint32_t N, const QString& Texte) {
    erreurs_.push_back({Genre, N, Texte});
}

std::vector<std::uint32_t> TCorrespondanceBaseXML::ListerObjetsBase(const QString& Genre) const {
    std::vector<std::uint32_t> r;
    if (const TInfosGenre* g = Infos(Genre))
        for (int i = 0; i < g->Decrits.Nombre(); ++i)
            r.push_back(g->Decrits.Clef(i));
    return r;
}

bool TCorrespondanceBaseXML::EstDecrit(const QString& Genre, std::uint32_t Objet) const {
    const TInfosGenre* g = Infos(Genre);
    return g != nullptr && g->Decrits.Existe(Objet);
}

MappingCardinalCardinal TCorrespondanceBaseXML::CopierCorrespondance(const QString& Genre, int Sorte) const {
    MappingCardinalCardinal r;
    if (const TInfosGenre* g = Infos(Genre)) {
        if (Sorte == 1) g->IdentsXML.Copier(false, r);
        if (Sorte == 4) g->Compares.Copier(false, r);
    }
    return r;
}

std::uint32_t TCorrespondanceBaseXML::ObjetCree(const QString& Genre, std::uint32_t N) const {
    const TInfosGenre* g = Infos(Genre);
    return g == nullptr ? 0 : g->Crees.Valeur(N);
}

const EnsembleCardinal& TCorrespondanceBaseXML::Enfants(const QString& Genre, std::uint32_t N) const {
    static const EnsembleCardinal vide;
    const TInfosGenre* g = Infos(Genre);
    if (g == nullptr || N == 0 || N > g->Enfants.size()) return vide;
    return g->Enfants[N - 1];
}

std::uint32_t TCorrespondanceBaseXML::Parent(const QString& Genre, std::uint32_t N) const {
    const TInfosGenre* g = Infos(Genre);
    return g == nullptr ? 0 : g->Parents.Valeur(N);
}

std::uint32_t TCorrespondanceBaseXML::CreerConteneur(TInfosGenre& G, std::uint32_t Objet,
                                                     const QDomElement* Element) {
    if (mode_ != 1 && mode_ != 2) return 0;
    const std::uint32_t n = AjouterConteneur(G.Generateur.Genre);
    if (mode_ == 2) {
        // Recorded before it reads itself, so that cycles of references end.
        G.Decrits.Affecter(Objet, n);
        G.Conteneurs[n - 1]->LireDepuisBase(slot_, Objet);
    } else if (Element != nullptr) {
        const std::uint32_t ident = Element->hasAttribute(QStringLiteral("id"))
                                        ? CardinalDAttribut(*Element, QStringLiteral("id"))
                                        : 0;
        // Two elements of one kind with the same "id" would make every reference to it ambiguous.
        if (G.IdentsXML.Existe(ident))
            throw EDescriptionInvalide(
                Element->lineNumber(),
                QStringLiteral("« id » %1 donné à deux éléments <%2>").arg(ident).arg(G.Generateur.Genre));
        G.IdentsXML.Affecter(ident, n);
    }
    return n;
}

void TCorrespondanceBaseXML::PreparerLecture(int Slot) {
    mode_ = 2;
    slot_ = Slot;
}

void TCorrespondanceBaseXML::DecrireObjets(int Slot, const QString& Genre,
                                           const std::vector<std::uint32_t>& Objets) {
    if (mode_ != 2 || slot_ != Slot) PreparerLecture(Slot);
    TInfosGenre* g = Infos(Genre);
    if (g == nullptr) return;
    for (std::uint32_t o : Objets)
        NumeroDObjetBase(Genre, o, 0);
    for (auto& l : liens_)
        l->LireDepuisBase(*this, slot_);
}

// ---- Reading ----

void TCorrespondanceBaseXML::NumeroterXML(TInfosGenre& G, const QDomElement& Element, int Profondeur,
                                          int& Elements) {
    if (++Elements > MaxElementsDescription)
        throw EDescriptionInvalide(
            Element.lineNumber(), QStringLiteral("trop d'éléments (plus de %1)").arg(MaxElementsDescription));
    CreerConteneur(G, 0, &Element);
    for (QDomElement f = Element.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
        if (f.tagName() != G.Generateur.Genre) continue;
        if (!G.Generateur.Imbrique || Profondeur >= 1)
            throw EDescriptionInvalide(f.lineNumber(),
                                       QStringLiteral("<%1> ne peut pas être imbriqué ici").arg(f.tagName()));
        NumeroterXML(G, f, Profondeur + 1, Elements);
    }
}

void TCorrespondanceBaseXML::LireElement(TInfosGenre& G, QDomElement& Element, std::uint32_t N) {
    TConteneur& c = *G.Conteneurs[N - 1];
    for (QDomElement f = Element.firstChildElement(); !f.isNull(); f = f.nextSiblingElement())
        if (f.tagName() != G.Generateur.Genre && !c.AccepteFils(f.tagName()))
            throw EDescriptionInvalide(
                f.lineNumber(),
                QStringLiteral("élément inconnu <%1> dans <%2>").arg(f.tagName(), Element.tagName()));
    c.EchangerXML(false, Element);
}

void TCorrespondanceBaseXML::LireXML(const QDomElement& Racine) {
    if (Racine.isNull()) throw EDescriptionInvalide(0, QStringLiteral("racine absente"));
    mode_ = 1;
    int elements = 0;
    // Pass 1: numbers in document order, nested elements depth first.
    for (QDomElement e = Racine.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (++elements > MaxElementsDescription)
            throw EDescriptionInvalide(
                e.lineNumber(), QStringLiteral("trop d'éléments (plus de %1)").arg(MaxElementsDescription));
        const QString nom = e.tagName();
        if (TInfosGenre* g = Infos(nom)) {
            NumeroterXML(*g, e, 0, elements);
            continue;
        }
        if (nom == QLatin1String("InfoBase")) continue;
        const bool lien =
            std::any_of(liens_.begin(), liens_.end(), [&](const auto& l) { return l->AccepteElement(nom); });
        if (!lien)
            throw EDescriptionInvalide(e.lineNumber(), QStringLiteral("élément inconnu <%1>").arg(nom));
    }
    // Pass 2: the containers read their elements, then the nested ones are attached and read.
    for (QDomElement e = Racine.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        TInfosGenre* g = Infos(e.tagName());
        if (g == nullptr) continue;
        const std::uint32_t ident =
            e.hasAttribute(QStringLiteral("id")) ? CardinalDAttribut(e, QStringLiteral("id")) : 0;
        const std::uint32_t n = g->IdentsXML.Valeur(ident);
        LireElement(*g, e, n);
        for (QDomElement f = e.firstChildElement(g->Generateur.Genre); !f.isNull();
             f = f.nextSiblingElement(g->Generateur.Genre)) {
            const std::uint32_t idf =
                f.hasAttribute(QStringLiteral("id")) ? CardinalDAttribut(f, QStringLiteral("id")) : 0;
            const std::uint32_t nf = g->IdentsXML.Valeur(idf);
            g->Enfants[n - 1].Ajouter(nf);
            g->Parents.Affecter(nf, n);
            LireElement(*g, f, nf);
        }
    }
    for (auto& l : liens_)
        l->LireXML(*this, Racine);
}

// ---- Writing ----

void TCorrespondanceBaseXML::EcrireConteneur(TInfosGenre& G, QDomElement& Parent, std::uint32_t N) {
    QDomElement e = Parent.ownerDocument().createElement(G.Generateur.Genre);
    Parent.appendChild(e);
    G.Conteneurs[N - 1]->EchangerXML(true, e);
    const EnsembleCardinal enfants = G.Enfants[N - 1];
    for (int i = 0; i < enfants.Nombre(); ++i)
        EcrireConteneur(G, e, enfants.Element(i));
}

void TCorrespondanceBaseXML::EcrireToutXML(QDomElement& Racine) {
    for (TInfosGenre& g : genres_)
        for (std::uint32_t n = 1; n <= g.Conteneurs.size(); ++n)
            if (!g.Parents.Existe(n)) EcrireConteneur(g, Racine, n);
    for (auto& l : liens_)
        l->EcrireXML(*this, Racine, false);
}

void TCorrespondanceBaseXML::EcrireSelectionXML(QDomElement& Racine, bool Melanger) {
    for (TInfosGenre& g : genres_)
        g.Selection.assign(g.Conteneurs.size(), false);
    for (int i = 0; i < echec_.Ensemble.Nombre(); ++i)
        Selectionner(echec_.Genre, echec_.Ensemble.Element(i));
    Selectionner(echec_.Genre, echec_.Numero);
    for (TInfosGenre& g : genres_) {
        const bool identite = !(Melanger && g.Generateur.Genre == echec_.Genre);
        for (std::uint32_t k : Permutation(std::uint32_t(g.Conteneurs.size()), identite)) {
            const std::uint32_t n = k + 1;
            if (g.Selection[k] && !g.Parents.Existe(n)) EcrireConteneur(g, Racine, n);
        }
    }
    for (auto& l : liens_)
        l->EcrireXML(*this, Racine, true);
    for (TInfosGenre& g : genres_)
        g.Selection.clear();
}

// ---- Creation ----

bool TCorrespondanceBaseXML::CreerDansBase(int Slot, const QString& Prefixe) {
    TNetBase* base = ObtenirNetBase(Slot);
    if (base == nullptr) throw EResultat(QStringLiteral("Aucune base dans l'emplacement %1").arg(Slot));
    mode_ = 3;
    slot_ = Slot;
    prefixe_ = Prefixe;
    echec_ = {};
    const int courant = NumeroBaseCourante();
    AffecterBaseCourante(Slot);
    try {
        // All or nothing: a description that fails half-way leaves the base as it was.
        TGardeTransactionOrdre garde(*base);
        for (TInfosGenre& g : genres_)
            for (std::uint32_t n = 1; n <= g.Conteneurs.size(); ++n)
                ObjetBaseDeNumero(g.Generateur.Genre, n, g.Parents.Valeur(n));
        for (TInfosGenre& g : genres_)
            for (auto& c : g.Conteneurs)
                c->CompleterDansBase(Slot, Prefixe);
        for (auto& l : liens_)
            l->CreerDansBase(*this, Slot);
        garde.Valider();
    } catch (const EConteneurBase& e) {
        echec_ = e.Info;
        for (TInfosGenre& g : genres_) {
            g.Crees.Vider();
            g.Tentes.Vider();
        }
        AffecterBaseCourante(courant);
        return false;
    } catch (...) {
        for (TInfosGenre& g : genres_) {
            g.Crees.Vider();
            g.Tentes.Vider();
        }
        AffecterBaseCourante(courant);
        throw;
    }
    AffecterBaseCourante(courant);
    return true;
}

// ---- Comparison ----

void TCorrespondanceBaseXML::Comparer(TCorrespondanceBaseXML& Autre, int Slot, TDynErreurAbs& Erreurs) {
    PreparerLecture(Slot);
    autre_ = &Autre;
    erreurs_.clear();
    for (TInfosGenre& g : genres_) {
        const TInfosGenre* a = Autre.Infos(g.Generateur.Genre);
        if (a == nullptr) continue;
        for (int i = 0; i < a->Crees.Nombre(); ++i)
            NumeroDObjetBase(g.Generateur.Genre, a->Crees.Valeur(a->Crees.Clef(i)), 0);
    }
    for (auto& l : liens_)
        l->LireDepuisBase(*this, Slot);
    mode_ = 4;
    for (TInfosGenre& g : genres_) {
        const TInfosGenre* a = Autre.Infos(g.Generateur.Genre);
        if (a != nullptr) ComposerCorrespondances(a->Crees, g.Decrits, g.Compares);
    }
    for (TInfosGenre& g : genres_) {
        const TInfosGenre* a = Autre.Infos(g.Generateur.Genre);
        if (a == nullptr) continue;
        if (g.Conteneurs.size() != a->Conteneurs.size())
            AjouterErreur(g.Generateur.Genre, 0, QStringLiteral("Nombre de conteneur différents"));
        for (int i = 0; i < a->Crees.Nombre(); ++i) {
            const std::uint32_t n = a->Crees.Clef(i);
            TConteneur* propre = Conteneur(g.Generateur.Genre, g.Compares.Valeur(n));
            const TConteneur* autre = Autre.Conteneur(g.Generateur.Genre, n);
            // A created object this description does not find (not created, or refused) is a difference.
            if (propre == nullptr || autre == nullptr || !propre->ComparerA(*autre))
                AjouterErreur(g.Generateur.Genre, n, QStringLiteral("Erreur Inconnue"));
        }
    }
    for (auto& l : liens_)
        for (const auto& la : Autre.liens_)
            if (la->NomLien() == l->NomLien() && !l->ComparerA(*this, *la))
                AjouterErreur(l->NomLien(), 0, QStringLiteral("Erreur Inconnue"));
    Erreurs.insert(Erreurs.end(), erreurs_.begin(), erreurs_.end());
    autre_ = nullptr;
}
