#include "core/Proprietes.h"

#include "core/Textes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QChar SeparateurChemin = u'.';

// Names ignore letter case (but not accents), in the fixed locale of the program.
int ComparerNoms(const QString& a, const QString& b) {
    const int r = ComparerChainesSansCasse(a, b);
    if (r != -2) return r;
    return QString::compare(a, b, Qt::CaseInsensitive); // collator unavailable: keep a total order
}

// Texts of two values compare in the locale, case-sensitive.
bool TextesEgaux(const QString& a, const QString& b) {
    const int r = ComparerChainesAvecCasse(a, b);
    if (r == -2) return a == b; // collator unavailable
    return r == 0;
}

// The first name of the path and, when there is a ".", the rest after it.
bool DecouperChemin(const QString& chemin, QString& premier, QString& reste) {
    const qsizetype i = chemin.indexOf(SeparateurChemin);
    if (i == 0)
        throw EExceptionProprietePathInvalide(
            QStringLiteral("Séparateur \"%1\" mal placé dans \"%2\"").arg(SeparateurChemin).arg(chemin));
    if (i < 0) {
        premier = chemin;
        reste.clear();
        return false;
    }
    premier = chemin.left(i);
    reste = chemin.mid(i + 1);
    return true;
}

bool EstSousArbre(const TypeValeurProp& v) {
    return v.Genre == tvProprietes && v.Proprietes;
}

QString MessageIndexHorsLimites(int i) {
    return QStringLiteral("Index propriété hors limites (%1)").arg(i);
}

} // namespace

// ---- TypeValeurProp ----

TypeValeurProp TypeValeurProp::DepuisInteger(qint32 valeur) {
    TypeValeurProp v;
    v.Genre = tvInteger;
    v.Valeur32 = static_cast<quint32>(valeur);
    return v;
}

TypeValeurProp TypeValeurProp::DepuisCardinal(quint32 valeur) {
    TypeValeurProp v;
    v.Genre = tvCardinal;
    v.Valeur32 = valeur;
    return v;
}

TypeValeurProp TypeValeurProp::DepuisInt64(qint64 valeur) {
    TypeValeurProp v;
    v.Genre = tvInt64;
    v.Valeur64 = valeur;
    return v;
}

TypeValeurProp TypeValeurProp::DepuisExtended(double valeur) {
    TypeValeurProp v;
    v.Genre = tvExtended;
    v.Reel = valeur;
    return v;
}

TypeValeurProp TypeValeurProp::DepuisChaine(const QString& valeur) {
    TypeValeurProp v;
    v.Genre = tvString;
    v.Texte = valeur.toUtf8();
    return v;
}

TypeValeurProp TypeValeurProp::DepuisBooleen(bool valeur) {
    TypeValeurProp v;
    v.Genre = tvBoolean;
    v.Booleen = valeur;
    return v;
}

TypeValeurProp TypeValeurProp::DepuisProprietes(std::shared_ptr<TProprietes> valeur) {
    TypeValeurProp v;
    v.Genre = tvProprietes;
    v.Proprietes = valeur ? std::move(valeur) : std::make_shared<TProprietes>();
    return v;
}

TypeValeurProp TypeValeurProp::DepuisDateTime(double jours) {
    TypeValeurProp v;
    v.Genre = tvDateTime;
    v.Reel = jours;
    return v;
}

TypeValeurProp TypeValeurProp::CreerEnsemble(const void* octets, int taille) {
    TypeValeurProp v;
    v.Genre = tvSet;
    const int n = std::clamp(taille, 0, static_cast<int>(v.Ensemble.size()));
    if (n > 0 && octets) std::memcpy(v.Ensemble.data(), octets, static_cast<size_t>(n));
    return v;
}

TypeValeurProp TypeValeurProp::CreerBlob(const QByteArray& octets) {
    TypeValeurProp v;
    v.Genre = tvBlob;
    v.Blob = octets;
    return v;
}

void TypeValeurProp::VerifierGenre(quint8 attendu) const {
    if (Genre != attendu)
        throw EExceptionProprieteTypeMismatch(
            QStringLiteral("Type mismatch : %1 attendu %2 trouvé").arg(attendu).arg(Genre));
}

qint32 TypeValeurProp::LireInteger() const {
    VerifierGenre(tvInteger);
    return static_cast<qint32>(Valeur32);
}

quint32 TypeValeurProp::LireCardinal() const {
    VerifierGenre(tvCardinal);
    return Valeur32;
}

qint64 TypeValeurProp::LireInt64() const {
    VerifierGenre(tvInt64);
    return Valeur64;
}

double TypeValeurProp::LireExtended() const {
    VerifierGenre(tvExtended);
    return Reel;
}

QString TypeValeurProp::LireChaine() const {
    VerifierGenre(tvString);
    return QString::fromUtf8(Texte);
}

bool TypeValeurProp::LireBooleen() const {
    VerifierGenre(tvBoolean);
    return Booleen;
}

std::shared_ptr<TProprietes> TypeValeurProp::LireProprietes() const {
    VerifierGenre(tvProprietes);
    return Proprietes;
}

const TEnsembleProp& TypeValeurProp::LireEnsemble() const {
    VerifierGenre(tvSet);
    return Ensemble;
}

const QByteArray& TypeValeurProp::LireBlob() const {
    VerifierGenre(tvBlob);
    return Blob;
}

double TypeValeurProp::LireDateTime() const {
    VerifierGenre(tvDateTime);
    return Reel;
}

void TypeValeurProp::LibererValeur() {
    if (Genre == tvProprietes)
        Proprietes.reset();
    else if (Genre == tvBlob)
        Blob.clear();
}

bool TypeValeurProp::ValeursEgales(const TypeValeurProp& a, const TypeValeurProp& b) {
    if (a.Genre != b.Genre) return false;
    switch (a.Genre) {
    case tvInteger:
    case tvCardinal:
        return a.Valeur32 == b.Valeur32;
    case tvProprietes:
        return a.Proprietes == b.Proprietes;
    case tvInt64:
        return a.Valeur64 == b.Valeur64;
    case tvExtended: {
        // The larger of 1E-16 times the smaller magnitude and 1E-16.
        const double resolution = 1e-16;
        const double tolerance =
            std::max(std::min(std::fabs(a.Reel), std::fabs(b.Reel)) * resolution, resolution);
        return std::fabs(a.Reel - b.Reel) <= tolerance;
    }
    case tvString:
        return TextesEgaux(QString::fromUtf8(a.Texte), QString::fromUtf8(b.Texte));
    case tvBoolean:
        return a.Booleen == b.Booleen;
    case tvSet:
        return a.Ensemble == b.Ensemble;
    case tvBlob:
        return a.Blob == b.Blob;
    case tvDateTime:
        return a.Reel == b.Reel;
    default:
        return false;
    }
}

// ---- TProprietes ----

TProprietes::TProprietes() = default;
TProprietes::~TProprietes() = default;
TProprietes::TProprietes(TProprietes&&) noexcept = default;
TProprietes& TProprietes::operator=(TProprietes&&) noexcept = default;

void TProprietes::Vider() {
    Noms.clear();
}

int TProprietes::Position(const QString& nom, bool& trouve) const {
    auto it = std::lower_bound(Noms.begin(), Noms.end(), nom,
                               [](const Entree& e, const QString& n) { return ComparerNoms(e.Nom, n) < 0; });
    trouve = it != Noms.end() && ComparerNoms(it->Nom, nom) == 0;
    return static_cast<int>(it - Noms.begin());
}

void TProprietes::Placer(TProprietes& niveau, const QString& chemin, const TypeValeurProp& valeur,
                         bool remplacer) {
    QString premier, reste;
    if (!DecouperChemin(chemin, premier, reste)) {
        bool trouve = false;
        const int pos = niveau.Position(premier, trouve);
        if (trouve) {
            if (!remplacer)
                throw EExceptionProprieteDoublon(
                    QStringLiteral("Une liste de chaînes n'accepte pas les doublons (%1)").arg(premier));
            niveau.Noms[static_cast<size_t>(pos)].Valeur = valeur;
        } else {
            niveau.Noms.insert(niveau.Noms.begin() + pos, Entree{premier, valeur});
        }
        return;
    }
    bool trouve = false;
    const int pos = niveau.Position(premier, trouve);
    std::shared_ptr<TProprietes> sousArbre;
    if (trouve) {
        const TypeValeurProp& existant = niveau.Noms[static_cast<size_t>(pos)].Valeur;
        if (!EstSousArbre(existant))
            throw EExceptionProprietePathInvalide(
                QStringLiteral("Path invalide : sous-propriete de type %1 et non %2 (tvProprietes)")
                    .arg(existant.Genre)
                    .arg(int(tvProprietes)));
        sousArbre = existant.Proprietes;
    } else {
        sousArbre = std::make_shared<TProprietes>();
        Placer(niveau, premier, TypeValeurProp::DepuisProprietes(sousArbre), true);
    }
    Placer(*sousArbre, reste, valeur, remplacer);
}

void TProprietes::Ajouter(const QString& chemin, const TypeValeurProp& valeur) {
    Placer(*this, chemin, valeur, false);
}

void TProprietes::Affecter(const QString& chemin, const TypeValeurProp& valeur) {
    Placer(*this, chemin, valeur, true);
}

void TProprietes::AjouterEnsemble(const QString& chemin, const void* octets, int taille) {
    Ajouter(chemin, TypeValeurProp::CreerEnsemble(octets, taille));
}

void TProprietes::AffecterEnsemble(const QString& chemin, const void* octets, int taille) {
    Affecter(chemin, TypeValeurProp::CreerEnsemble(octets, taille));
}

bool TProprietes::ChercherValeur(const QString& chemin, TypeValeurProp& valeur) const {
    QString premier, reste;
    const bool aReste = DecouperChemin(chemin, premier, reste);
    bool trouve = false;
    const int pos = Position(premier, trouve);
    if (!trouve) return false;
    const TypeValeurProp& v = Noms[static_cast<size_t>(pos)].Valeur;
    if (!aReste) {
        valeur = v;
        return true;
    }
    if (!EstSousArbre(v))
        throw EExceptionProprietePathInvalide(
            QStringLiteral("Path invalide : sous-propriété de type %1 et non %2 (tvProprietes)")
                .arg(v.Genre)
                .arg(int(tvProprietes)));
    return v.Proprietes->ChercherValeur(reste, valeur);
}

TypeValeurProp TProprietes::ObtenirValeur(const QString& chemin) const {
    TypeValeurProp v;
    if (!ChercherValeur(chemin, v))
        throw EExceptionProprieteInexistante(QStringLiteral("Propriété non trouvée : %1").arg(chemin));
    return v;
}

bool TProprietes::Existe(const QString& chemin) const {
    QString premier, reste;
    const bool aReste = DecouperChemin(chemin, premier, reste);
    bool trouve = false;
    const int pos = Position(premier, trouve);
    if (!trouve) return false;
    if (!aReste) return true;
    const TypeValeurProp& v = Noms[static_cast<size_t>(pos)].Valeur;
    return EstSousArbre(v) && v.Proprietes->Existe(reste);
}

std::shared_ptr<TProprietes> TProprietes::Extraire(const QString& chemin) {
    QString premier, reste;
    const bool aReste = DecouperChemin(chemin, premier, reste);
    bool trouve = false;
    const int pos = Position(premier, trouve);
    if (!trouve) return nullptr;
    TypeValeurProp& v = Noms[static_cast<size_t>(pos)].Valeur;
    if (aReste) {
        if (!EstSousArbre(v))
            throw EExceptionProprietePathInvalide(
                QStringLiteral("Path invalide : sous-propriété de type %1 et non %2 (tvProprietes)")
                    .arg(v.Genre)
                    .arg(int(tvProprietes)));
        return v.Proprietes->Extraire(reste);
    }
    std::shared_ptr<TProprietes> sousArbre = v.Genre == tvProprietes ? v.Proprietes : nullptr;
    Noms.erase(Noms.begin() + pos);
    return sousArbre;
}

qint32 TProprietes::LireEntierDefaut(const QString& chemin, qint32 defaut) const {
    TypeValeurProp v;
    return ChercherValeur(chemin, v) ? v.LireInteger() : defaut;
}

quint32 TProprietes::LireCardinalDefaut(const QString& chemin, quint32 defaut) const {
    TypeValeurProp v;
    return ChercherValeur(chemin, v) ? v.LireCardinal() : defaut;
}

QString TProprietes::LireChaineDefaut(const QString& chemin, const QString& defaut) const {
    TypeValeurProp v;
    return ChercherValeur(chemin, v) ? v.LireChaine() : defaut;
}

bool TProprietes::LireBooleenDefaut(const QString& chemin, bool defaut) const {
    TypeValeurProp v;
    return ChercherValeur(chemin, v) ? v.LireBooleen() : defaut;
}

bool TProprietes::LireEnsemble(const QString& chemin, void* octets, int taille) const {
    TypeValeurProp v;
    if (!ChercherValeur(chemin, v)) return false;
    const int n = std::clamp(taille, 0, static_cast<int>(v.Ensemble.size()));
    if (n > 0 && octets) std::memcpy(octets, v.Ensemble.data(), static_cast<size_t>(n));
    return true;
}

void TProprietes::EchangerEntier(const QString& chemin, qint32& variable, int sens) {
    if (sens == 0) {
        TypeValeurProp v;
        if (ChercherValeur(chemin, v)) variable = v.LireInteger();
    } else if (sens == 1) {
        Ajouter(chemin, TypeValeurProp::DepuisInteger(variable));
    }
}

void TProprietes::EchangerCardinal(const QString& chemin, quint32& variable, int sens) {
    if (sens == 0) {
        TypeValeurProp v;
        if (ChercherValeur(chemin, v)) variable = v.LireCardinal();
    } else if (sens == 1) {
        Ajouter(chemin, TypeValeurProp::DepuisCardinal(variable));
    }
}

void TProprietes::EchangerInt64(const QString& chemin, qint64& variable, int sens) {
    if (sens == 0) {
        TypeValeurProp v;
        if (ChercherValeur(chemin, v)) variable = v.LireInt64();
    } else if (sens == 1) {
        Ajouter(chemin, TypeValeurProp::DepuisInt64(variable));
    }
}

void TProprietes::EchangerExtended(const QString& chemin, double& variable, int sens) {
    if (sens == 0) {
        TypeValeurProp v;
        if (ChercherValeur(chemin, v)) variable = v.LireExtended();
    } else if (sens == 1) {
        Ajouter(chemin, TypeValeurProp::DepuisExtended(variable));
    }
}

void TProprietes::EchangerDateTime(const QString& chemin, double& variable, int sens) {
    if (sens == 0) {
        TypeValeurProp v;
        if (ChercherValeur(chemin, v)) variable = v.LireDateTime();
    } else if (sens == 1) {
        Ajouter(chemin, TypeValeurProp::DepuisDateTime(variable));
    }
}

void TProprietes::EchangerChaine(const QString& chemin, QString& variable, int sens) {
    if (sens == 0) {
        TypeValeurProp v;
        if (ChercherValeur(chemin, v)) variable = v.LireChaine();
    } else if (sens == 1) {
        Ajouter(chemin, TypeValeurProp::DepuisChaine(variable));
    }
}

void TProprietes::EchangerBooleen(const QString& chemin, bool& variable, int sens) {
    if (sens == 0) {
        TypeValeurProp v;
        if (ChercherValeur(chemin, v)) variable = v.LireBooleen();
    } else if (sens == 1) {
        Ajouter(chemin, TypeValeurProp::DepuisBooleen(variable));
    }
}

void TProprietes::EchangerOctet(const QString& chemin, quint8& variable, int sens) {
    if (sens == 0) {
        TypeValeurProp v;
        if (ChercherValeur(chemin, v)) variable = static_cast<quint8>(v.Valeur32 & 0xFFu);
    } else if (sens == 1) {
        Ajouter(chemin, TypeValeurProp::DepuisInteger(variable));
    }
}

void TProprietes::EchangerEnsemble(const QString& chemin, void* octets, int taille, int sens) {
    if (sens == 0)
        LireEnsemble(chemin, octets, taille);
    else if (sens == 1)
        AjouterEnsemble(chemin, octets, taille);
}

int TProprietes::Nombre() const {
    return static_cast<int>(Noms.size());
}

void TProprietes::Element(int i, QString& nom, TypeValeurProp& valeur) const {
    if (i < 0 || i >= Nombre()) throw EExceptionProprieteInexistante(MessageIndexHorsLimites(i));
    const Entree& e = Noms[static_cast<size_t>(i)];
    nom = e.Nom;
    valeur = e.Valeur;
}

std::unique_ptr<TProprietes> TProprietes::Cloner() const {
    auto copie = std::make_unique<TProprietes>();
    copie->Noms.reserve(Noms.size());
    for (const Entree& e : Noms) {
        Entree c = e;
        if (c.Valeur.Genre == tvProprietes && c.Valeur.Proprietes)
            c.Valeur.Proprietes = std::shared_ptr<TProprietes>(e.Valeur.Proprietes->Cloner());
        else if (c.Valeur.Genre == tvBlob)
            c.Valeur.Blob.detach();
        copie->Noms.push_back(std::move(c));
    }
    return copie;
}

std::unique_ptr<TEnumerateurProprietes> TProprietes::CreerEnumerateur() const {
    return std::make_unique<TEnumerateurProprietes>(*this);
}

// ---- TEnumerateurProprietes ----

TEnumerateurProprietes::TEnumerateurProprietes(const TProprietes& proprietes, QString prefixe)
    : Proprietes(&proprietes), Prefixe(std::move(prefixe)) {}

TEnumerateurProprietes::~TEnumerateurProprietes() = default;

QString TEnumerateurProprietes::NomComplet(const QString& nom) const {
    return Prefixe.isEmpty() ? nom : Prefixe + SeparateurChemin + nom;
}

bool TEnumerateurProprietes::Suivant() {
    if (SousEnumerateur) {
        if (SousEnumerateur->Suivant()) return true;
        SousEnumerateur.reset();
        SousArbre.reset();
    }
    const int nombre = Proprietes->Nombre();
    while (Position < nombre) {
        ++Position;
        if (Position >= nombre) break;
        const auto& e = Proprietes->Noms[static_cast<size_t>(Position)];
        if (e.Valeur.Genre != tvProprietes) return true;
        if (!e.Valeur.Proprietes) continue;
        SousArbre = e.Valeur.Proprietes;
        SousEnumerateur = std::make_unique<TEnumerateurProprietes>(*SousArbre, NomComplet(e.Nom));
        if (SousEnumerateur->Suivant()) return true;
        SousEnumerateur.reset();
        SousArbre.reset();
    }
    return false;
}

TProprietes::TypeCoupleEnumere TEnumerateurProprietes::Courant() const {
    if (SousEnumerateur) return SousEnumerateur->Courant();
    if (Position < 0 || Position >= Proprietes->Nombre())
        throw EExceptionProprieteInexistante(MessageIndexHorsLimites(Position));
    const auto& e = Proprietes->Noms[static_cast<size_t>(Position)];
    return {NomComplet(e.Nom), e.Valeur};
}
