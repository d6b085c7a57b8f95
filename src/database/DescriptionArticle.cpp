#include "database/DescriptionArticle.h"

#include "core/BinaryFormatter.h"
#include "core/Textes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>

TConditionVersion VersionInferieureA(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3, std::uint32_t n4,
                                     int niveaux) {
    return [=](const TypeVersion& v) { return v.EstInferieureA(n1, n2, n3, n4, niveaux); };
}

// ---- Comparison routines ----

namespace {

template <class T> int ComparerValeurs(const void* a, const void* b) {
    T x;
    T y;
    std::memcpy(&x, a, sizeof(T));
    std::memcpy(&y, b, sizeof(T));
    return x < y ? -1 : (y < x ? 1 : 0);
}

QString LireChaineCourte(const unsigned char* p, int n) {
    std::uint16_t longueur;
    std::memcpy(&longueur, p, 2);
    if (longueur > n) longueur = static_cast<std::uint16_t>(n);
    QString s(longueur, Qt::Uninitialized);
    std::memcpy(s.data(), p + 2, std::size_t(longueur) * 2);
    return s;
}

int ComparerFloatXi(const void* a, const void* b, qintptr) {
    return ComparerValeurs<float>(a, b);
}

} // namespace

int ComparerMotXi(const void* a, const void* b, qintptr) {
    return ComparerValeurs<std::uint16_t>(a, b);
}
int ComparerSmallIntXi(const void* a, const void* b, qintptr) {
    return ComparerValeurs<std::int16_t>(a, b);
}
int ComparerShortIntXi(const void* a, const void* b, qintptr) {
    return ComparerValeurs<std::int8_t>(a, b);
}
int ComparerInt64Xi(const void* a, const void* b, qintptr) {
    return ComparerValeurs<std::int64_t>(a, b);
}
int ComparerUInt64Xi(const void* a, const void* b, qintptr) {
    return ComparerValeurs<std::uint64_t>(a, b);
}
int ComparerDoubleXi(const void* a, const void* b, qintptr) {
    return ComparerValeurs<double>(a, b);
}
int ComparerChaineCourteXi(const void* a, const void* b, qintptr n) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    std::uint16_t la;
    std::uint16_t lb;
    std::memcpy(&la, pa, 2);
    std::memcpy(&lb, pb, 2);
    la = static_cast<std::uint16_t>(std::min<int>(la, n));
    lb = static_cast<std::uint16_t>(std::min<int>(lb, n));
    const int commun = std::min(la, lb);
    for (int i = 0; i < commun; ++i) {
        char16_t ca;
        char16_t cb;
        std::memcpy(&ca, pa + 2 + 2 * i, 2);
        std::memcpy(&cb, pb + 2 + 2 * i, 2);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return la < lb ? -1 : (la > lb ? 1 : 0);
}
int ComparerChaineCourteTexteXi(const void* a, const void* b, qintptr n) {
    return ComparerTextes(LireChaineCourte(static_cast<const unsigned char*>(a), n),
                          LireChaineCourte(static_cast<const unsigned char*>(b), n));
}

// ---- Forms of the key fields compared by the routines above (see FormeCle) ----

namespace {

template <class T> bool FormeNombreArticle(const void* champ, qintptr, std::string& forme) {
    T v;
    std::memcpy(&v, champ, sizeof v);
    if constexpr (std::is_floating_point_v<T>) {
        // Compared exactly: -0 equals 0, and a NaN, equal to every value, has no form.
        if (v != v) return false;
    }
    AjouterNombreOrdonne(forme, v);
    return true;
}

// The units LireChaineCourte reads: min(length, n) of them.
std::uint16_t LongueurChaineCourteArticle(const void* champ, qintptr n) {
    std::uint16_t longueur;
    std::memcpy(&longueur, champ, 2);
    return static_cast<std::uint16_t>(std::min<qintptr>(longueur, std::max<qintptr>(n, 0)));
}

// Each unit big-endian: the forms' byte order is the routine's order of units, a prefix first.
bool FormeChaineCourteUnitesArticle(const void* champ, qintptr n, std::string& forme) {
    const std::uint16_t longueur = LongueurChaineCourteArticle(champ, n);
    for (std::uint16_t i = 0; i < longueur; ++i) {
        std::uint16_t unite;
        std::memcpy(&unite, static_cast<const char*>(champ) + 2 + 2 * i, 2);
        AjouterNombreOrdonne(forme, unite);
    }
    return true;
}

bool FormeChaineCourteTexteArticle(const void* champ, qintptr n, std::string& forme) {
    const std::uint16_t longueur = LongueurChaineCourteArticle(champ, n);
    std::u16string texte(longueur, u'\0');
    std::memcpy(texte.data(), static_cast<const char*>(champ) + 2, size_t(longueur) * 2);
    return AjouterCleTriTextes(texte.data(), longueur, forme);
}

} // namespace

void EnregistrerFormesClesArticles() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        EnregistrerFormeCle(ComparerMotXi, {FormeNombreArticle<std::uint16_t>, 1, false});
        EnregistrerFormeCle(ComparerSmallIntXi, {FormeNombreArticle<std::int16_t>, 1, false});
        EnregistrerFormeCle(ComparerShortIntXi, {FormeNombreArticle<std::int8_t>, 1, false});
        EnregistrerFormeCle(ComparerInt64Xi, {FormeNombreArticle<std::int64_t>, 1, false});
        EnregistrerFormeCle(ComparerUInt64Xi, {FormeNombreArticle<std::uint64_t>, 1, false});
        EnregistrerFormeCle(ComparerDoubleXi, {FormeNombreArticle<double>, 1, false});
        EnregistrerFormeCle(ComparerFloatXi, {FormeNombreArticle<float>, 1, false});
        EnregistrerFormeCle(ComparerChaineCourteXi, {FormeChaineCourteUnitesArticle, 1, false});
        EnregistrerFormeCle(ComparerChaineCourteTexteXi, {FormeChaineCourteTexteArticle, 1, false});
    });
}

TCleIndex CleIndexPour(const TChampArticle& champ) {
    TCleIndex k;
    k.Decalage = champ.Decalage;
    const bool seul = champ.Nombre == 1;
    switch (champ.Genre) {
    case EGenreChamp::Naturel:
    case EGenreChamp::Reference:
    case EGenreChamp::Booleen:
        if (!seul) break;
        if (champ.Taille == 1) k.Routine = ComparerByte;
        if (champ.Taille == 2) k.Routine = ComparerMotXi;
        if (champ.Taille == 4) k.Routine = ComparerCardinal;
        if (champ.Taille == 8) k.Routine = ComparerUInt64Xi;
        break;
    case EGenreChamp::Entier:
        if (!seul) break;
        if (champ.Taille == 1) k.Routine = ComparerShortIntXi;
        if (champ.Taille == 2) k.Routine = ComparerSmallIntXi;
        if (champ.Taille == 4) k.Routine = ComparerInteger;
        if (champ.Taille == 8) k.Routine = ComparerInt64Xi;
        break;
    case EGenreChamp::Reel:
    case EGenreChamp::Date:
        if (seul) k.Routine = champ.Taille == 8 ? ComparerDoubleXi : ComparerFloatXi;
        break;
    case EGenreChamp::Chaine:
        if (seul) {
            k.Routine = ComparerChaineCourteXi;
            k.Parametre = champ.Longueur;
        }
        break;
    default:
        break;
    }
    if (k.Routine == nullptr) {
        k.Routine = ComparerOctets;
        k.Parametre = static_cast<std::int32_t>(champ.TailleTotale());
    }
    return k;
}

// ---- Plans ----

namespace {

std::int64_t LireEntierSigne(const unsigned char* p, std::uint32_t taille) {
    switch (taille) {
    case 1: {
        std::int8_t v;
        std::memcpy(&v, p, 1);
        return v;
    }
    case 2: {
        std::int16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case 4: {
        std::int32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    default: {
        std::int64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    }
}

std::uint64_t LireEntierNaturel(const unsigned char* p, std::uint32_t taille) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, taille); // little-endian: the low bytes first
    return v;
}

// Whether v (signed when `signe`) fits into `taille` bytes of the given signedness.
bool Tient(std::int64_t sv, std::uint64_t uv, bool sourceSignee, std::uint32_t taille, bool signe) {
    if (taille >= 8) {
        if (signe == sourceSignee) return true;
        return sourceSignee ? sv >= 0 : uv <= std::uint64_t(std::numeric_limits<std::int64_t>::max());
    }
    const unsigned bits = taille * 8;
    if (signe) {
        const std::int64_t max = (std::int64_t(1) << (bits - 1)) - 1;
        const std::int64_t min = -max - 1;
        if (sourceSignee) return sv >= min && sv <= max;
        return uv <= std::uint64_t(max);
    }
    const std::uint64_t max = (std::uint64_t(1) << bits) - 1;
    if (sourceSignee) return sv >= 0 && std::uint64_t(sv) <= max;
    return uv <= max;
}

double LireReel(const unsigned char* p, std::uint32_t taille) {
    if (taille == 4) {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    if (taille == 10) return LireExtendedOctets(p);
    double d;
    std::memcpy(&d, p, 8);
    return d;
}

void EcrireReel(unsigned char* p, std::uint32_t taille, double v) {
    if (taille == 4) {
        const float f = static_cast<float>(v);
        std::memcpy(p, &f, 4);
    } else if (taille == 10) {
        EcrireExtendedOctets(v, p);
    } else {
        std::memcpy(p, &v, 8);
    }
}

// UTF-16 short string of ns units into one of nd units (the text cut, the rest zero-filled).
void CopierChaine(const unsigned char* s, int ns, unsigned char* d, int nd) {
    std::uint16_t longueur;
    std::memcpy(&longueur, s, 2);
    const int n = std::min<int>({longueur, ns, nd});
    const std::uint16_t l = static_cast<std::uint16_t>(n);
    std::memcpy(d, &l, 2);
    std::memcpy(d + 2, s + 2, std::size_t(n) * 2);
    std::memset(d + 2 + 2 * n, 0, std::size_t(nd - n) * 2);
}

void CopierAnsi(const unsigned char* s, int ns, unsigned char* d, int nd) {
    const int n = std::min<int>({s[0], ns, nd});
    d[0] = static_cast<unsigned char>(n);
    std::memcpy(d + 1, s + 1, std::size_t(n));
    std::memset(d + 1 + n, 0, std::size_t(nd - n));
}

} // namespace

void TPlanConversion::Executer(const unsigned char* source, unsigned char* destination,
                               TConvertisseurReferences* refs, const std::vector<TChampArticle>& champs,
                               IResultat& resultat) const {
    for (const TOperationConversion& op : Operations) {
        const unsigned char* s = source + op.Source;
        unsigned char* d = destination + op.Destination;
        switch (op.Operation) {
        case TOperationConversion::Copier:
            std::memcpy(d, s, op.Taille);
            break;
        case TOperationConversion::Reference:
            for (std::uint32_t i = 0; i < op.Nombre; ++i, s += 4, d += 4) {
                std::uint32_t v;
                std::memcpy(&v, s, 4);
                if (refs != nullptr)
                    v = Lecture ? refs->NumeroDeReference(op.Champ, v, resultat)
                                : refs->IdentDeReference(op.Champ, v, resultat);
                std::memcpy(d, &v, 4);
            }
            break;
        case TOperationConversion::Entier:
            for (std::uint32_t i = 0; i < op.Nombre; ++i, s += op.TailleSource, d += op.Taille) {
                const std::int64_t sv = LireEntierSigne(s, op.TailleSource);
                const std::uint64_t uv = LireEntierNaturel(s, op.TailleSource);
                if (!Tient(sv, uv, op.SigneSource, op.Taille, op.Signe)) {
                    const QString detail = QStringLiteral("Valeur hors limites pour le champ %1")
                                               .arg(champs[std::size_t(op.Champ)].Nom);
                    if (refs != nullptr)
                        refs->SignalerErreurConversion(detail, resultat);
                    else
                        CumulerErreur(std::make_shared<TErreur>(detail), resultat, detail);
                }
                const std::uint64_t bits = op.SigneSource ? std::uint64_t(sv) : uv;
                std::memcpy(d, &bits, op.Taille); // the low bytes
            }
            break;
        case TOperationConversion::Booleen:
            for (std::uint32_t i = 0; i < op.Nombre; ++i, s += op.TailleSource, d += op.Taille) {
                const bool vrai = LireEntierNaturel(s, op.TailleSource) != 0;
                std::memset(d, 0, op.Taille);
                d[0] = vrai ? 1 : 0;
            }
            break;
        case TOperationConversion::Reel:
            for (std::uint32_t i = 0; i < op.Nombre; ++i, s += op.TailleSource, d += op.Taille)
                EcrireReel(d, op.Taille, LireReel(s, op.TailleSource));
            break;
        case TOperationConversion::Chaine:
            for (std::uint32_t i = 0; i < op.Nombre; ++i, s += op.TailleSource, d += op.Taille)
                CopierChaine(s, op.LongueurSource, d, op.Longueur);
            break;
        case TOperationConversion::AnsiVersChaine:
            for (std::uint32_t i = 0; i < op.Nombre; ++i, s += op.TailleSource, d += op.Taille)
                ChaineVersChaineCourte(d, ChaineAnsiQuelconqueVersChaine(s, op.LongueurSource), op.Longueur);
            break;
        case TOperationConversion::ChaineVersAnsi:
            for (std::uint32_t i = 0; i < op.Nombre; ++i, s += op.TailleSource, d += op.Taille)
                ChaineVersChaineCourteAnsi(d, LireChaineCourte(s, op.LongueurSource), op.Longueur);
            break;
        case TOperationConversion::Ansi:
            for (std::uint32_t i = 0; i < op.Nombre; ++i, s += op.TailleSource, d += op.Taille)
                CopierAnsi(s, op.LongueurSource, d, op.Longueur);
            break;
        case TOperationConversion::Semaines7VersDomaine:
            for (std::uint32_t i = 0; i < op.Nombre; ++i, s += op.TailleSource, d += op.Taille) {
                std::memcpy(d, s, 7);
                d[7] = 0;
            }
            break;
        case TOperationConversion::DomaineVersSemaines7:
            for (std::uint32_t i = 0; i < op.Nombre; ++i, s += op.TailleSource, d += op.Taille)
                std::memcpy(d, s, 7);
            break;
        }
    }
}

// ---- Description ----

int TDescriptionTable::FormatPourVersion(const TypeVersion& version) const {
    if (version.N1 == 0 && version.N2 == 0 && version.N3 == 0 && version.N4 == 0) return 0;
    for (std::size_t i = 1; i < Formats.size(); ++i)
        if (Formats[i].Condition && Formats[i].Condition(version)) return int(i);
    return 0;
}

bool TDescriptionTable::EstAbsentePour(const TypeVersion& version) const {
    return Formats[std::size_t(FormatPourVersion(version))].TableAbsente;
}

int TDescriptionTable::IndiceChamp(const QString& nom) const {
    for (std::size_t i = 0; i < Champs.size(); ++i)
        if (Champs[i].Nom == nom) return int(i);
    return -1;
}

int TDescriptionTable::IndiceChampDecalage(std::uint32_t decalage) const {
    for (std::size_t i = 0; i < Champs.size(); ++i)
        if (Champs[i].Decalage == decalage) return int(i);
    return -1;
}

namespace {

[[noreturn]] void Refuser(const TDescriptionTable& d, const QString& detail) {
    throw std::logic_error(
        QStringLiteral("Déclaration de la table %1 : %2").arg(d.Nom, detail).toStdString());
}

// The operation converting one element between the memory field and its file form, seen from the
// file (lecture) or from memory.
TOperationConversion Operation(const TDescriptionTable& d, const TChampArticle& c, const TChampFichier& f,
                               bool lecture) {
    TOperationConversion op;
    op.Champ = f.Champ;
    op.Nombre = c.Nombre;
    // Source/destination seen from the file side; swapped below for writing.
    std::uint32_t tailleFichier = f.Taille;
    std::uint32_t tailleMemoire = c.Taille;
    int longueurFichier = f.Longueur;
    int longueurMemoire = c.Longueur;
    bool signeFichier = f.Signe;
    bool signeMemoire = c.Genre == EGenreChamp::Entier;
    const auto refus = [&](const char* quoi) {
        Refuser(d,
                QStringLiteral("le champ %1 ne peut pas être stocké %2").arg(c.Nom, QString::fromUtf8(quoi)));
    };
    switch (f.Forme) {
    case EFormeFichier::Identique:
        if (c.Genre == EGenreChamp::Reference) {
            op.Operation = TOperationConversion::Reference;
        } else {
            op.Operation = TOperationConversion::Copier;
            op.Nombre = 1;
            tailleFichier = tailleMemoire = c.TailleTotale();
        }
        break;
    case EFormeFichier::Entier:
        if (c.Genre != EGenreChamp::Entier && c.Genre != EGenreChamp::Naturel &&
            c.Genre != EGenreChamp::Booleen)
            refus("comme un entier");
        if (f.Taille != 1 && f.Taille != 2 && f.Taille != 4 && f.Taille != 8) refus("sur cette taille");
        op.Operation =
            c.Genre == EGenreChamp::Booleen ? TOperationConversion::Booleen : TOperationConversion::Entier;
        break;
    case EFormeFichier::Reel:
        if (c.Genre != EGenreChamp::Reel && c.Genre != EGenreChamp::Date) refus("comme un réel");
        if (f.Taille != 4 && f.Taille != 8 && f.Taille != 10) refus("sur cette taille");
        op.Operation = TOperationConversion::Reel;
        break;
    case EFormeFichier::Chaine:
        if (c.Genre != EGenreChamp::Chaine) refus("comme une chaîne");
        if (f.Longueur < 1 || f.Longueur > 255) refus("avec cette longueur");
        op.Operation = TOperationConversion::Chaine;
        break;
    case EFormeFichier::ChaineAnsi:
        if (c.Genre != EGenreChamp::Chaine && c.Genre != EGenreChamp::ChaineAnsi)
            refus("comme une chaîne ANSI");
        if (f.Longueur < 1 || f.Longueur > 255) refus("avec cette longueur");
        if (c.Genre == EGenreChamp::ChaineAnsi)
            op.Operation = TOperationConversion::Ansi;
        else
            op.Operation =
                lecture ? TOperationConversion::AnsiVersChaine : TOperationConversion::ChaineVersAnsi;
        break;
    case EFormeFichier::Semaines7:
        if (c.Genre != EGenreChamp::Domaine) refus("comme un ensemble de semaines");
        op.Operation =
            lecture ? TOperationConversion::Semaines7VersDomaine : TOperationConversion::DomaineVersSemaines7;
        break;
    }
    if (lecture) {
        op.Source = f.Decalage;
        op.Destination = c.Decalage;
        op.TailleSource = tailleFichier;
        op.Taille = tailleMemoire;
        op.LongueurSource = longueurFichier;
        op.Longueur = longueurMemoire;
        op.SigneSource = signeFichier;
        op.Signe = signeMemoire;
    } else {
        op.Source = c.Decalage;
        op.Destination = f.Decalage;
        op.TailleSource = tailleMemoire;
        op.Taille = tailleFichier;
        op.LongueurSource = longueurMemoire;
        op.Longueur = longueurFichier;
        op.SigneSource = signeMemoire;
        op.Signe = signeFichier;
    }
    if (op.Operation == TOperationConversion::Booleen && op.Taille == 0) op.Taille = 1;
    return op;
}

TPlanConversion Planifier(const TDescriptionTable& d, const TDispositionFichier& format, bool lecture) {
    TPlanConversion plan;
    plan.Lecture = lecture;
    plan.TailleSource = lecture ? format.TailleArticle : d.TailleMemoire;
    plan.TailleDestination = lecture ? d.TailleMemoire : format.TailleArticle;
    std::vector<TOperationConversion> ops;
    for (const TChampFichier& f : format.Champs)
        ops.push_back(Operation(d, d.Champs[std::size_t(f.Champ)], f, lecture));
    std::sort(ops.begin(), ops.end(), [](const TOperationConversion& a, const TOperationConversion& b) {
        return a.Source < b.Source;
    });
    // Neighbouring copies in both records become one block move.
    for (const TOperationConversion& op : ops) {
        if (!plan.Operations.empty()) {
            TOperationConversion& p = plan.Operations.back();
            if (p.Operation == TOperationConversion::Copier && op.Operation == TOperationConversion::Copier &&
                p.Source + p.Taille == op.Source && p.Destination + p.Taille == op.Destination) {
                p.Taille += op.Taille;
                p.TailleSource = p.Taille;
                continue;
            }
        }
        plan.Operations.push_back(op);
        if (op.Operation == TOperationConversion::Reference) plan.AvecReferences = true;
    }
    std::vector<bool> couvert(plan.TailleDestination, false);
    for (const TOperationConversion& op : plan.Operations) {
        const std::uint32_t taille =
            op.Operation == TOperationConversion::Copier ? op.Taille : op.Taille * op.Nombre;
        for (std::uint32_t i = 0; i < taille; ++i)
            couvert[op.Destination + i] = true;
    }
    plan.CouvertureComplete = std::all_of(couvert.begin(), couvert.end(), [](bool b) { return b; });
    return plan;
}

} // namespace

void TDescriptionTable::Compiler() {
    if (Nom.isEmpty()) Refuser(*this, QStringLiteral("nom vide"));
    if (Champs.empty() || Champs[0].Decalage != 0 || Champs[0].Taille != 4 || Champs[0].Nombre != 1)
        Refuser(*this, QStringLiteral("le premier champ doit être l'Ident (32 bits, décalage 0)"));
    // Memory fields inside the record and apart from one another.
    std::vector<int> occupe(TailleMemoire, -1);
    for (std::size_t i = 0; i < Champs.size(); ++i) {
        const TChampArticle& c = Champs[i];
        if (c.Taille == 0 || c.Nombre == 0 || std::uint64_t(c.Decalage) + c.TailleTotale() > TailleMemoire)
            Refuser(*this, QStringLiteral("le champ %1 sort de l'article").arg(c.Nom));
        for (std::uint32_t b = 0; b < c.TailleTotale(); ++b) {
            if (occupe[c.Decalage + b] >= 0)
                Refuser(*this, QStringLiteral("le champ %1 chevauche un autre champ").arg(c.Nom));
            occupe[c.Decalage + b] = int(i);
        }
        if (IndiceChamp(c.Nom) != int(i))
            Refuser(*this, QStringLiteral("champ %1 déclaré deux fois").arg(c.Nom));
    }
    for (const TIndexArticle& x : Index) {
        if (x.Cles.empty()) Refuser(*this, QStringLiteral("index sans clé"));
        for (const TCleIndex& k : x.Cles)
            if (k.Routine == nullptr || k.Decalage >= TailleMemoire)
                Refuser(*this, QStringLiteral("clé d'index invalide"));
    }
    for (std::size_t n = 0; n < Formats.size(); ++n) {
        TDispositionFichier& format = Formats[n];
        if (format.TableAbsente) continue;
        if (n > 0 && !format.Condition)
            Refuser(*this, QStringLiteral("format ancien sans condition de version"));
        bool identEnTete = false;
        std::vector<bool> pris(format.TailleArticle, false);
        std::vector<bool> champVu(Champs.size(), false);
        for (const TChampFichier& f : format.Champs) {
            if (f.Champ < 0 || std::size_t(f.Champ) >= Champs.size())
                Refuser(*this, QStringLiteral("champ de format inconnu"));
            const TChampArticle& c = Champs[std::size_t(f.Champ)];
            if (champVu[std::size_t(f.Champ)])
                Refuser(*this,
                        QStringLiteral("le champ %1 est deux fois dans %2").arg(c.Nom, format.NomClasse));
            champVu[std::size_t(f.Champ)] = true;
            const std::uint64_t taille = std::uint64_t(f.Taille) * c.Nombre;
            if (f.Taille == 0 || std::uint64_t(f.Decalage) + taille > format.TailleArticle)
                Refuser(*this,
                        QStringLiteral("le champ %1 sort de l'article de %2").arg(c.Nom, format.NomClasse));
            for (std::uint64_t b = 0; b < taille; ++b) {
                if (pris[f.Decalage + b])
                    Refuser(*this, QStringLiteral("le champ %1 chevauche un autre champ dans %2")
                                       .arg(c.Nom, format.NomClasse));
                pris[f.Decalage + b] = true;
            }
            if (f.Champ == 0 && f.Decalage == 0 && f.Forme == EFormeFichier::Identique) identEnTete = true;
        }
        if (!identEnTete)
            Refuser(*this, QStringLiteral("l'Ident doit ouvrir l'article de %1").arg(format.NomClasse));
        format.PlanLecture = Planifier(*this, format, true);
        if (n == 0) format.PlanEcriture = Planifier(*this, format, false);
    }
}
