#include "core/TableauIndices.h"

#include "core/BinaryFormatter.h"

#include <algorithm>
#include <unordered_set>

// Both forms share these routines; only the growth step differs (5 for the record, the object's
// increment for the object).
namespace {

using Tab = TypeTableauIndices;

void Redimensionner(Tab& t, quint32 capacite) {
    if (capacite == 0) {
        t.Elements = {};
    } else {
        t.Elements.resize(capacite, 0);
    }
    t.Capacite = capacite;
}

void GrandirJusqua(Tab& t, quint64 besoin, quint32 pas) {
    quint64 capacite = t.Capacite;
    while (capacite < besoin)
        capacite += pas;
    if (capacite != t.Capacite) Redimensionner(t, static_cast<quint32>(capacite));
}

// Inserts at 1-based position (1..Nombre+1), growing by one step when full.
void InsererA(Tab& t, quint32 position, quint32 valeur, quint32 pas) {
    if (t.Nombre == t.Capacite) Redimensionner(t, t.Capacite + pas);
    auto debut = t.Elements.begin();
    std::move_backward(debut + (position - 1), debut + t.Nombre, debut + t.Nombre + 1);
    t.Elements[position - 1] = valeur;
    ++t.Nombre;
}

void SupprimerA(Tab& t, quint32 position, quint32 pas) {
    if (position < 1 || position > t.Nombre) return;
    auto debut = t.Elements.begin();
    std::move(debut + position, debut + t.Nombre, debut + (position - 1));
    --t.Nombre;
    t.Elements[t.Nombre] = 0;
    if (t.Capacite >= pas && t.Nombre == t.Capacite - pas) Redimensionner(t, t.Capacite - pas);
}

bool Chercher(const Tab& t, quint32 valeur, quint32& position) {
    if (t.Nombre == 0) {
        position = 1;
        return false;
    }
    quint32 lo = 0, hi = t.Nombre + 1;
    while (lo + 1 < hi) {
        const quint32 mid = (lo + hi) / 2;
        const quint32 v = t.Elements[mid - 1];
        if (v >= valeur) hi = mid;
        if (valeur >= v) lo = mid;
    }
    position = hi;
    return position <= t.Nombre && t.Elements[position - 1] == valeur;
}

bool ChercherSequentiel(const Tab& t, quint32 valeur, quint32& position) {
    for (quint32 i = 0; i < t.Nombre; ++i)
        if (t.Elements[i] == valeur) {
            position = i + 1;
            return true;
        }
    position = t.Nombre + 1;
    return false;
}

bool Ajouter(Tab& t, quint32 valeur, quint32 pas) {
    quint32 position = 0;
    if (Chercher(t, valeur, position)) return false;
    InsererA(t, position, valeur, pas);
    return true;
}

bool InsererTrie(Tab& t, quint32 valeur, quint32 pas) {
    quint32 position = 0;
    if (Chercher(t, valeur, position)) ++position;
    InsererA(t, position, valeur, pas);
    return true;
}

bool InsererPosition(Tab& t, quint32 valeur, quint32 position, quint32 pas) {
    if (position == 0) return false;
    if (position <= t.Nombre + 1) {
        InsererA(t, position, valeur, pas);
        return true;
    }
    GrandirJusqua(t, position, pas);
    t.Elements[position - 1] = valeur; // the skipped positions hold 0
    t.Nombre = position;
    return true;
}

bool Supprimer(Tab& t, quint32 valeur, quint32 pas, bool sequentiel) {
    quint32 position = 0;
    if (!(sequentiel ? ChercherSequentiel(t, valeur, position) : Chercher(t, valeur, position))) return false;
    SupprimerA(t, position, pas);
    return true;
}

bool ContientIndice(const Tab& t, quint32 valeur) {
    quint32 position = 0;
    return Chercher(t, valeur, position);
}

// Union of source into destination by a sorted merge.
void AjouterDans(const Tab& source, Tab& destination, quint32 pas) {
    if (&source == &destination) return;
    if (destination.Capacite == 0) {
        destination = source;
        return;
    }
    GrandirJusqua(destination, quint64(destination.Nombre) + source.Nombre, pas);
    quint32 i = 0, j = 0;
    while (i < destination.Nombre && j < source.Nombre) {
        const quint32 v = source.Elements[j];
        const quint32 d = destination.Elements[i];
        if (d < v) {
            ++i;
        } else if (d == v) {
            ++i;
            ++j;
        } else {
            InsererA(destination, i + 1, v, pas);
            ++i;
            ++j;
        }
    }
    for (; j < source.Nombre; ++j)
        destination.Elements[destination.Nombre++] = source.Elements[j];
}

void AjouterEnFinDans(const Tab& source, Tab& destination, quint32 pas) {
    const std::vector<quint32> valeurs(source.Elements.begin(), source.Elements.begin() + source.Nombre);
    GrandirJusqua(destination, quint64(destination.Nombre) + valeurs.size(), pas);
    for (quint32 v : valeurs)
        destination.Elements[destination.Nombre++] = v;
}

void RetirerDe(const Tab& source, Tab& destination, quint32 pas) {
    const std::vector<quint32> valeurs(source.Elements.begin(), source.Elements.begin() + source.Nombre);
    for (quint32 v : valeurs)
        Supprimer(destination, v, pas, false);
}

// Keeps the values for which garder answers True, in order.
template <class F> void Filtrer(Tab& t, F garder) {
    quint32 n = 0;
    for (quint32 i = 0; i < t.Nombre; ++i)
        if (garder(t.Elements[i])) t.Elements[n++] = t.Elements[i];
    std::fill(t.Elements.begin() + n, t.Elements.begin() + t.Nombre, 0);
    t.Nombre = n;
}

bool Intersecter(Tab& t, const Tab& autre) {
    if (&t != &autre) Filtrer(t, [&](quint32 v) { return ContientIndice(autre, v); });
    return t.Nombre > 0;
}

void RetirerCommuns(Tab& a, Tab& b, quint32 pasA, quint32 pasB) {
    if (&a == &b) {
        a.Nombre = 0;
        Redimensionner(a, 0);
        return;
    }
    const std::vector<quint32> valeurs(a.Elements.begin(), a.Elements.begin() + a.Nombre);
    for (quint32 v : valeurs)
        if (Supprimer(b, v, pasB, false)) Supprimer(a, v, pasA, false);
}

bool EstInclusDans(const Tab& t, const Tab& autre) {
    for (quint32 i = 0; i < t.Nombre; ++i)
        if (!ContientIndice(autre, t.Elements[i])) return false;
    return true;
}

bool Intersecte(const Tab& t, const Tab& autre) {
    for (quint32 i = 0; i < t.Nombre; ++i)
        if (ContientIndice(autre, t.Elements[i])) return true;
    return false;
}

int Comparer(const Tab& a, const Tab& b) {
    if (a.Nombre != b.Nombre) return a.Nombre < b.Nombre ? -1 : 1;
    if (a.Nombre == 0) return 0;
    return ComparerCardinaux(a.Elements.data(), b.Elements.data(), qintptr(a.Nombre) * 4);
}

void Trier(Tab& t) {
    std::sort(t.Elements.begin(), t.Elements.begin() + t.Nombre);
}

quint32 DepuisValeurs(Tab& t, const quint32* valeurs, quint32 nombre, quint32 pas) {
    Redimensionner(t, 0);
    Redimensionner(t, nombre / pas * pas + pas);
    std::copy(valeurs, valeurs + nombre, t.Elements.begin());
    t.Nombre = nombre;
    return nombre;
}

void DepuisArrayOfCardinal(Tab& t, const TArrayOfCardinal& tableau, quint32 pas) {
    for (quint32 v : tableau.VersTableau())
        InsererA(t, t.Nombre + 1, v, pas);
}

} // namespace

// ---- TIterateurIndices ----

TIterateurIndices::TIterateurIndices(const std::vector<quint32>& elements, quint32 nombre, bool avant)
    : elements_(&elements), position_(avant ? 0 : qint64(nombre) + 1), nombre_(nombre), avant_(avant) {}

bool TIterateurIndices::Suivant() {
    if (avant_) {
        if (position_ > nombre_) return false;
        return ++position_ <= nombre_;
    }
    if (position_ < 1) return false;
    return --position_ >= 1;
}

quint32 TIterateurIndices::Courant() const {
    if (position_ < 1 || position_ > nombre_ || position_ > qint64(elements_->size())) LeverErreurEtendue();
    return (*elements_)[static_cast<size_t>(position_ - 1)];
}

// ---- TypeTableauIndices ----

void TypeTableauIndices::Initialiser() {
    Elements.assign(Pas, 0);
    Capacite = Pas;
    Nombre = 0;
}
void TypeTableauIndices::Finaliser() {
    Elements = {};
    Capacite = Nombre = 0;
}
void TypeTableauIndices::Vider() {
    Finaliser();
    Initialiser();
}
bool TypeTableauIndices::ChercherIndice(quint32 valeur, quint32& position) const {
    return ::Chercher(*this, valeur, position);
}
bool TypeTableauIndices::ChercherIndiceSequentiel(quint32 valeur, quint32& position) const {
    return ChercherSequentiel(*this, valeur, position);
}
bool TypeTableauIndices::Contient(quint32 valeur) const {
    return ContientIndice(*this, valeur);
}
bool TypeTableauIndices::AjouterIndice(quint32 valeur) {
    return ::Ajouter(*this, valeur, Pas);
}
bool TypeTableauIndices::InsererIndiceTrie(quint32 valeur) {
    return InsererTrie(*this, valeur, Pas);
}
bool TypeTableauIndices::AjouterIndiceEnFin(quint32 valeur) {
    ::InsererA(*this, Nombre + 1, valeur, Pas);
    return true;
}
bool TypeTableauIndices::InsererIndiceA(quint32 valeur, quint32 position) {
    return InsererPosition(*this, valeur, position, Pas);
}
void TypeTableauIndices::SupprimerIndiceA(quint32 position) {
    ::SupprimerA(*this, position, Pas);
}
bool TypeTableauIndices::SupprimerIndice(quint32 valeur) {
    return ::Supprimer(*this, valeur, Pas, false);
}
bool TypeTableauIndices::SupprimerIndiceSequentiel(quint32 valeur) {
    return ::Supprimer(*this, valeur, Pas, true);
}
quint32 TypeTableauIndices::Element(quint32 position) const {
    if (position < 1 || position > Nombre) LeverErreurEtendue();
    return Elements[position - 1];
}
void TypeTableauIndices::CopierDans(TypeTableauIndices& destination) const {
    if (&destination != this) destination = *this;
}
void TypeTableauIndices::AjouterDans(TypeTableauIndices& destination) const {
    ::AjouterDans(*this, destination, Pas);
}
void TypeTableauIndices::AjouterEnFinDans(TypeTableauIndices& destination) const {
    ::AjouterEnFinDans(*this, destination, Pas);
}
void TypeTableauIndices::RetirerDe(TypeTableauIndices& destination) const {
    if (destination.Capacite == 0) destination.Initialiser();
    ::RetirerDe(*this, destination, Pas);
}
bool TypeTableauIndices::Intersecter(const TypeTableauIndices& autre) {
    return ::Intersecter(*this, autre);
}
bool TypeTableauIndices::EstInclusDans(const TypeTableauIndices& autre) const {
    return ::EstInclusDans(*this, autre);
}
bool TypeTableauIndices::Intersecte(const TypeTableauIndices& autre) const {
    return ::Intersecte(*this, autre);
}
int TypeTableauIndices::Comparer(const TypeTableauIndices& a, const TypeTableauIndices& b) {
    return ::Comparer(a, b);
}
void TypeTableauIndices::RetirerCommuns(TypeTableauIndices& a, TypeTableauIndices& b) {
    ::RetirerCommuns(a, b, Pas, Pas);
}
void TypeTableauIndices::Trier() {
    ::Trier(*this);
}
quint32 TypeTableauIndices::DepuisValeurs(std::initializer_list<quint32> valeurs) {
    return ::DepuisValeurs(*this, valeurs.begin(), static_cast<quint32>(valeurs.size()), Pas);
}
quint32 TypeTableauIndices::DepuisValeurs(const std::vector<quint32>& valeurs) {
    return ::DepuisValeurs(*this, valeurs.data(), static_cast<quint32>(valeurs.size()), Pas);
}
std::vector<quint32> TypeTableauIndices::VersTableau() const {
    return std::vector<quint32>(Elements.begin(), Elements.begin() + Nombre);
}
ListeCardinal TypeTableauIndices::VersListe() const {
    ListeCardinal liste;
    liste.DepuisTableau(VersTableau());
    return liste;
}
TArrayOfCardinal TypeTableauIndices::VersArrayOfCardinal() const {
    TArrayOfCardinal tableau(0, 100);
    tableau.AjouterTableau(VersTableau());
    return tableau;
}
TArrayOfNumero TypeTableauIndices::VersArrayOfNumero() const {
    TArrayOfNumero tableau(true, false);
    tableau.AjouterTableau(VersTableau());
    return tableau;
}
void TypeTableauIndices::RemplirArrayOfNumero(TArrayOfNumero& tableau) const {
    tableau.Vider();
    tableau.AjouterTableau(VersTableau());
}
void TypeTableauIndices::DepuisArrayOfCardinal(const TArrayOfCardinal& tableau) {
    Vider();
    ::DepuisArrayOfCardinal(*this, tableau, Pas);
}

// ---- TTableauIndices ----

namespace {
const bool tableauIndicesDeclare = (DeclarerClasse<TTableauIndices>(QStringLiteral("TTABLEAUINDICES")), true);

[[noreturn]] void ErreurLecture() {
    throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
}
} // namespace

TTableauIndices::TTableauIndices(quint32 increment)
    : increment_(increment == 0 ? IncrementParDefaut : increment) {
    (void)tableauIndicesDeclare;
}

void TTableauIndices::Ecrire(TCustomFormatter& formatter) const {
    formatter.EcrireInteger(static_cast<qint32>(t_.Nombre));
    for (quint32 i = 0; i < t_.Nombre; ++i)
        formatter.EcrireCardinal(t_.Elements[i]);
}

void TTableauIndices::Lire(TCustomFormatter& formatter) {
    qint32 nombre = 0;
    if (formatter.LireInteger(nombre) < 0 || nombre < 0) ErreurLecture();
    // Values are read one by one, so a false count fails at the end of the data before any large
    // allocation.
    std::vector<quint32> valeurs;
    valeurs.reserve(static_cast<size_t>(std::min(nombre, 4096)));
    for (qint32 i = 0; i < nombre; ++i) {
        quint32 v = 0;
        if (formatter.LireCardinal(v) < 0) ErreurLecture();
        valeurs.push_back(v);
    }
    const quint32 n = static_cast<quint32>(nombre);
    const quint32 capacite = static_cast<quint32>((quint64(n) + increment_ - 1) / increment_ * increment_);
    Redimensionner(t_, 0);
    Redimensionner(t_, capacite);
    std::copy(valeurs.begin(), valeurs.end(), t_.Elements.begin());
    t_.Nombre = n;
}

void TTableauIndices::Vider() {
    t_.Finaliser();
}
bool TTableauIndices::Chercher(quint32 valeur, quint32& position) const {
    return ::Chercher(t_, valeur, position);
}
bool TTableauIndices::ChercherIndiceSequentiel(quint32 valeur, quint32& position) const {
    return ChercherSequentiel(t_, valeur, position);
}
bool TTableauIndices::Contient(quint32 valeur) const {
    return ContientIndice(t_, valeur);
}
bool TTableauIndices::Ajouter(quint32 valeur) {
    return ::Ajouter(t_, valeur, increment_);
}
bool TTableauIndices::InsererIndiceTrie(quint32 valeur) {
    return InsererTrie(t_, valeur, increment_);
}
bool TTableauIndices::AjouterEnFin(quint32 valeur) {
    ::InsererA(t_, t_.Nombre + 1, valeur, increment_);
    return true;
}
bool TTableauIndices::InsererA(quint32 valeur, quint32 position) {
    return InsererPosition(t_, valeur, position, increment_);
}
void TTableauIndices::SupprimerA(quint32 position) {
    ::SupprimerA(t_, position, increment_);
}
bool TTableauIndices::Supprimer(quint32 valeur) {
    return ::Supprimer(t_, valeur, increment_, false);
}
bool TTableauIndices::SupprimerIndiceSequentiel(quint32 valeur) {
    return ::Supprimer(t_, valeur, increment_, true);
}
quint32 TTableauIndices::Element(quint32 position) const {
    return t_.Element(position);
}
void TTableauIndices::Copier(const TTableauIndices& source) {
    if (&source != this) t_ = source.t_;
}
void TTableauIndices::AjouterTableau(const TTableauIndices& source) {
    ::AjouterDans(source.t_, t_, increment_);
}
void TTableauIndices::AjouterTableauEnFin(const TTableauIndices& source) {
    ::AjouterEnFinDans(source.t_, t_, increment_);
}
void TTableauIndices::RetirerTableau(const TTableauIndices& source) {
    ::RetirerDe(source.t_, t_, increment_);
}
bool TTableauIndices::Intersecter(const TTableauIndices& autre) {
    return ::Intersecter(t_, autre.t_);
}
TTableauIndices TTableauIndices::Intersection(const TTableauIndices& a, const TTableauIndices& b) {
    TTableauIndices r(b.increment_);
    for (quint32 v : a.VersTableau())
        if (b.Contient(v)) r.AjouterEnFin(v);
    return r;
}
void TTableauIndices::RetirerCommuns(TTableauIndices& a, TTableauIndices& b) {
    ::RetirerCommuns(a.t_, b.t_, a.increment_, b.increment_);
}
bool TTableauIndices::EstInclusDans(const TTableauIndices& autre) const {
    return ::EstInclusDans(t_, autre.t_);
}
bool TTableauIndices::Intersecte(const TTableauIndices& autre) const {
    return ::Intersecte(t_, autre.t_);
}
int TTableauIndices::Comparer(const TTableauIndices& a, const TTableauIndices& b) {
    return ::Comparer(a.t_, b.t_);
}
void TTableauIndices::Trier() {
    ::Trier(t_);
}
void TTableauIndices::SupprimerDoublons() {
    std::unordered_set<quint32> vus;
    Filtrer(t_, [&](quint32 v) { return vus.insert(v).second; });
}
quint32 TTableauIndices::DepuisValeurs(std::initializer_list<quint32> valeurs) {
    return ::DepuisValeurs(t_, valeurs.begin(), static_cast<quint32>(valeurs.size()), increment_);
}
quint32 TTableauIndices::DepuisValeurs(const std::vector<quint32>& valeurs) {
    return ::DepuisValeurs(t_, valeurs.data(), static_cast<quint32>(valeurs.size()), increment_);
}
void TTableauIndices::AjouterValeurs(std::initializer_list<quint32> valeurs) {
    for (quint32 v : valeurs)
        Ajouter(v);
}
void TTableauIndices::DepuisArrayOfCardinal(const TArrayOfCardinal& tableau) {
    Vider();
    ::DepuisArrayOfCardinal(t_, tableau, increment_);
}
