#include "core/FormatsCommandes.h"

#include "core/BinaryFormatter.h"
#include "core/Parametres.h"

#include <QtCore/QBuffer>
#include <mutex>

const char* const MessageEcritureAncienFormat = "L'écriture dans un ancien format n'est pas supportée";
const char* const NomClasseCommandeArticle = "TCOMMANDEMODIFICATIONARTICLE";
const char* const AliasCommandeArticle = "MA";
const char* const NomClasseCommandeParametreBase = "TCOMMANDEMODIFICATIONPARAMETREBASE";
const char* const AliasCommandeParametreBase = "MP";

namespace {

// Ident (u32) and record size (i32) precede the record bytes.
constexpr qint64 TailleEnteteArticle = 8;
// A parameter takes at least its name's count and its class name's count.
constexpr qint64 TailleMinimaleParametre = 8;

qint64 Restant(TBinaryFormatter& f) {
    return f.GetFlux()->bytesAvailable();
}

std::int32_t LireEntier(TBinaryFormatter& f) {
    std::int32_t v = 0;
    f.LireInteger(v);
    return v;
}

QString LireTexte(TBinaryFormatter& f) {
    QString s;
    f.LireString(s);
    return s;
}

QByteArray LireOctetsBornes(TBinaryFormatter& f, qint64 taille) {
    if (taille < 0 || taille > Restant(f))
        throw ECommandeIllisible(
            QStringLiteral("%1 octets annoncés, %2 disponibles").arg(taille).arg(Restant(f)));
    QByteArray octets(static_cast<qsizetype>(taille), '\0');
    f.LireDonnees(octets.data(), static_cast<int>(taille));
    return octets;
}

TBinaryFormatter& FormatterBinaire(TCustomFormatter& f) {
    auto* binaire = dynamic_cast<TBinaryFormatter*>(&f);
    if (!binaire) throw std::logic_error("Les commandes ne s'écrivent et ne se lisent qu'en binaire");
    return *binaire;
}

// The record's ident and size, then its bytes: `disponibles` is what the record may still take
// (the rest of its stream, or the rest of the block for the older generations). Nothing left means
// no record block; otherwise the size's worth of bytes must be there.
TArticleSerialise LireArticle(TBinaryFormatter& f, qint64 disponibles, bool blocDoitFinir) {
    if (disponibles < TailleEnteteArticle)
        throw ECommandeIllisible(QStringLiteral("article tronqué (%1 octets)").arg(disponibles));
    TArticleSerialise a;
    f.LireCardinal(a.Ident);
    f.LireInteger(a.TailleArticle);
    disponibles -= TailleEnteteArticle;
    if (a.TailleArticle < 0)
        throw ECommandeIllisible(QStringLiteral("taille d'article négative (%1)").arg(a.TailleArticle));
    if (disponibles == 0) return a;
    if (disponibles < a.TailleArticle || (blocDoitFinir && disponibles != a.TailleArticle))
        throw ECommandeIllisible(QStringLiteral("article de %1 octets pour %2 octets disponibles")
                                     .arg(a.TailleArticle)
                                     .arg(disponibles));
    a.AvecOctets = true;
    a.Octets = LireOctetsBornes(f, a.TailleArticle);
    return a;
}

void EcrireArticle(TBinaryFormatter& f, const TArticleSerialise& a) {
    f.EcrireCardinal(a.Ident);
    f.EcrireInteger(a.TailleArticle);
    if (a.AvecOctets) f.EcrireDonnees(a.Octets.constData(), static_cast<int>(a.Octets.size()));
}

} // namespace

ECommandeIllisible::ECommandeIllisible(const QString& detail)
    : ExceptionZef(QStringLiteral("Bloc de commande illisible : ") + detail) {}

// ---- TCommandeFichier ----

TCommandeFichier::~TCommandeFichier() = default;

void TCommandeFichier::Ecrire(TCustomFormatter& Formatter) const {
    EcrireFichierCommandes(FormatterBinaire(Formatter));
}

void TCommandeFichier::Lire(TCustomFormatter& Formatter) {
    LireFormat(FormatterBinaire(Formatter), EFormatCommandes::FichierCommandes);
}

void TCommandeFichier::LireFormat(TBinaryFormatter& Formatter, EFormatCommandes Format) {
    switch (Format) {
    case EFormatCommandes::FichierCommandes:
        break;
    case EFormatCommandes::FichierCommandesPlusFormat: {
        LireTexte(Formatter);
        bool ignore = false;
        Formatter.LireBooleen(ignore);
        break;
    }
    case EFormatCommandes::FichierCommandesAvantArticleNetXiSerialise: {
        bool ignore = false;
        Formatter.LireBooleen(ignore);
        break;
    }
    }
    NomDonnee = LireTexte(Formatter);
    LireContenu(Formatter, Format);
}

void TCommandeFichier::EcrireFichierCommandes(TBinaryFormatter& Formatter) const {
    Formatter.EcrireString(NomDonnee);
    EcrireContenu(Formatter);
}

// ---- TCommandeFichierArticle ----

QString TCommandeFichierArticle::Alias() const {
    return QString::fromLatin1(AliasCommandeArticle);
}

void TCommandeFichierArticle::LireContenu(TBinaryFormatter& Formatter, EFormatCommandes Format) {
    const std::int32_t genre = LireEntier(Formatter);
    if (genre < 0 || genre > 2)
        throw ECommandeIllisible(QStringLiteral("genre de modification %1 inconnu").arg(genre));
    Genre = static_cast<EGenreModification>(genre);

    if (Format != EFormatCommandes::FichierCommandes) {
        // Older generations: the record follows directly and ends the block.
        Article = LireArticle(Formatter, Restant(Formatter), true);
        return;
    }
    // Current generation: the record is a stream of its own, length first.
    const std::int32_t longueur = LireEntier(Formatter);
    if (longueur < 0 || longueur > Restant(Formatter))
        throw ECommandeIllisible(QStringLiteral("flux d'article de %1 octets, %2 disponibles")
                                     .arg(longueur)
                                     .arg(Restant(Formatter)));
    const qint64 fin = Formatter.GetFlux()->pos() + longueur;
    Article = LireArticle(Formatter, longueur, false);
    // Bytes of the record stream beyond the record are not part of it.
    Formatter.GetFlux()->seek(fin);
}

void TCommandeFichierArticle::EcrireContenu(TBinaryFormatter& Formatter) const {
    Formatter.EcrireInteger(static_cast<std::int32_t>(Genre));
    // The record goes through a stream of its own, written whole with its length.
    TBinaryFormatter article(Formatter.GetEncoding());
    EcrireArticle(article, Article);
    Formatter.EcrireFlux(article.GetFlux());
}

// ---- TCommandeFichierParametreBase ----

TCommandeFichierParametreBase::TCommandeFichierParametreBase() = default;
TCommandeFichierParametreBase::~TCommandeFichierParametreBase() = default;

QString TCommandeFichierParametreBase::Alias() const {
    return QString::fromLatin1(AliasCommandeParametreBase);
}

void TCommandeFichierParametreBase::LireContenu(TBinaryFormatter& Formatter, EFormatCommandes) {
    Groupe = LireTexte(Formatter);
    Valeur = LireEntier(Formatter);
    const std::int32_t nombre = LireEntier(Formatter);
    if (nombre < 0 || nombre > Restant(Formatter) / TailleMinimaleParametre)
        throw ECommandeIllisible(
            QStringLiteral("%1 paramètres annoncés pour %2 octets").arg(nombre).arg(Restant(Formatter)));
    const TContexteLecture contexte(NomsClassesParametres());
    Parametres.clear();
    Parametres.reserve(static_cast<std::size_t>(nombre));
    for (std::int32_t i = 0; i < nombre; ++i) {
        TParametreCommande p;
        p.Nom = LireTexte(Formatter);
        std::unique_ptr<TObjetSerialisable> objet =
            TSingletonMetaInfo::Instance().LireObjet(Formatter, contexte);
        auto* parametre = dynamic_cast<TCustomParametre*>(objet.get());
        if (!parametre) throw ECommandeIllisible(QStringLiteral("paramètre %1 absent").arg(p.Nom));
        objet.release();
        p.Parametre.reset(parametre);
        p.Parametre->Nom = p.Nom;
        Parametres.push_back(std::move(p));
    }
}

void TCommandeFichierParametreBase::EcrireContenu(TBinaryFormatter& Formatter) const {
    Formatter.EcrireString(Groupe);
    Formatter.EcrireInteger(Valeur);
    Formatter.EcrireInteger(static_cast<std::int32_t>(Parametres.size()));
    for (const TParametreCommande& p : Parametres) {
        Formatter.EcrireString(p.Nom);
        TSingletonMetaInfo::Instance().EcrireObjet(Formatter, p.Parametre.get());
    }
}

// ---- Registration and entry points ----

void DeclarerCommandesFichier() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        DeclarerTypesParametres();
        DeclarerClasse<TCommandeFichierArticle>(QString::fromLatin1(NomClasseCommandeArticle),
                                                {QString::fromLatin1(AliasCommandeArticle)});
        DeclarerClasse<TCommandeFichierParametreBase>(QString::fromLatin1(NomClasseCommandeParametreBase),
                                                      {QString::fromLatin1(AliasCommandeParametreBase)});
    });
}

TContexteLecture ContexteCommandesFichier() {
    return TContexteLecture(
        {QString::fromLatin1(AliasCommandeArticle), QString::fromLatin1(AliasCommandeParametreBase),
         QString::fromLatin1(NomClasseCommandeArticle), QString::fromLatin1(NomClasseCommandeParametreBase)});
}

std::unique_ptr<TCommandeFichier> LireCommandeFichier(const QByteArray& Charge, EFormatCommandes Format,
                                                      EEncodage Encodage) {
    DeclarerCommandesFichier();
    QByteArray copie = Charge;
    QBuffer flux(&copie);
    flux.open(QIODevice::ReadOnly);
    TBinaryFormatter formatter(Encodage, false, &flux, true);
    try {
        QString nom;
        formatter.LireString(nom);
        std::unique_ptr<TObjetSerialisable> objet =
            TSingletonMetaInfo::Instance().CreerObjet(nom, ContexteCommandesFichier());
        auto* commande = dynamic_cast<TCommandeFichier*>(objet.get());
        if (!commande) throw ECommandeIllisible(QStringLiteral("« %1 » n'est pas une commande").arg(nom));
        objet.release();
        std::unique_ptr<TCommandeFichier> resultat(commande);
        resultat->LireFormat(formatter, Format);
        if (flux.bytesAvailable() != 0)
            throw ECommandeIllisible(QStringLiteral("%1 octets en trop").arg(flux.bytesAvailable()));
        return resultat;
    } catch (const ECommandeIllisible&) {
        throw;
    } catch (const ExceptionZef& e) {
        // Unknown or refused names, short reads, bad parameter values.
        throw ECommandeIllisible(e.message());
    }
}

void EcrireCommandeFichier(TBinaryFormatter& Formatter, const TCommandeFichier& Commande,
                           EFormatCommandes Format) {
    if (Format != EFormatCommandes::FichierCommandes)
        throw ExceptionZef(QString::fromUtf8(MessageEcritureAncienFormat));
    Formatter.EcrireString(Commande.Alias());
    Commande.EcrireFichierCommandes(Formatter);
}

QByteArray EcrireCommandeFichier(const TCommandeFichier& Commande, EFormatCommandes Format,
                                 EEncodage Encodage) {
    QByteArray octets;
    QBuffer flux(&octets);
    flux.open(QIODevice::WriteOnly);
    {
        TBinaryFormatter formatter(Encodage, false, &flux, true);
        EcrireCommandeFichier(formatter, Commande, Format);
    }
    flux.close();
    return octets;
}
