#include "database/FichierBase.h"

#include "core/BinaryFormatter.h"
#include "core/Textes.h"
#include "database/CommandeModification.h"
#include "database/ExceptionsNet.h"
#include "database/TablesBase.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

const char* const MessageTablesManquantes = "Nombre de tables lues inférieur au nombre de tables écrites";
const char* const MessageTablesEnTrop = "Nombre de tables lues supérieur au nombre de tables écrites";
const char* const MessageEnteteTableAncienne = "LireDonnee : Erreur lecture de l'entête";
const char* const MessageFormatInconnu = "TNetFichier.Lire : Format de fichier inconnu";

QString MessageErreurChargementEntete(const QString& NomFichier) {
    return QStringLiteral("LireEnteteFichier %1 : Erreur chargement").arg(NomFichier);
}
QString MessageDifferenceTaille(const QString& Nom) {
    return QStringLiteral("Différence de taille écrite et lue de la netdonnee %1").arg(Nom);
}
QString MessageDonneeInconnue(const QString& Nom) {
    return QStringLiteral(
               "La netdonnee %1 est écrite dans le fichier mais n'est plus connue (peut-être normal)")
        .arg(Nom);
}
QString MessageSectionEnDouble(const QString& Nom) {
    return QStringLiteral("La netdonnee %1 est écrite plusieurs fois dans le fichier").arg(Nom);
}
QString MessageErreurChargementCommande(const QString& NomFichier) {
    return QStringLiteral("LireCommande %1 : Erreur chargement").arg(NomFichier);
}
QString MessageBaseAvant10() {
    return QStringLiteral(
        "Base illisible\nLes bases d'une version inférieure à 10.0 ne sont pas lisibles par "
        "cette version. Ouvrez-la d'abord avec une version 10 à 14 du programme, qui la "
        "convertira.");
}

// ---- Image ----

TImageBase::TImageBase(INetBaseTables& Base) : base_(Base) {}

void TImageBase::AjouterDonnee(TCustomNetDonnee& Donnee, const QString& NomClasse) {
    if (DonneeParNom(Donnee.Nom()) != nullptr)
        throw std::logic_error("une donnée de ce nom est déjà enregistrée");
    QString classe = NomClasse;
    if (classe.isEmpty())
        if (const auto* xi = dynamic_cast<const TNetXi*>(&Donnee)) classe = xi->NomClasse();
    donnees_.push_back({&Donnee, classe});
}

TCustomNetDonnee* TImageBase::DonneeParNom(const QString& Nom) const {
    for (const TEntree& e : donnees_)
        if (e.Donnee->Nom() == Nom) return e.Donnee;
    return nullptr;
}

namespace {

const QByteArray EtiquetteParametres = QByteArrayLiteral("PARAM");
const QByteArray EtiquetteDonnee = QByteArrayLiteral("DATA");
const QByteArray EtiquetteCommande = QByteArrayLiteral("CMD");

constexpr int TailleEntete = 276;
constexpr int TailleEnteteZEF10 = 20;
constexpr int TailleEnteteTableZEF10 = 208;
constexpr int DecalageNomTableZEF10 = 0;
constexpr int LongueurMaxNomTableZEF10 = 135; // the name ends before the block position at 136
constexpr int DecalagePremierBlocZEF10 = 136;
constexpr int DecalageCompteurZEF10 = 144;
constexpr int TailleEnteteBlocZEF10 = 8;

[[noreturn]] void EchecLecture(const QString& message) {
    throw EExceptionLectureStream(std::make_shared<TErreur>(message));
}

// Bounded reads over the file image: every read checks the bytes that remain first.
class TCurseur {
public:
    explicit TCurseur(const QByteArray& octets) : octets_(octets) {}

    qint64 Position() const { return position_; }
    qint64 Reste() const { return octets_.size() - position_; }
    qint64 Taille() const { return octets_.size(); }
    bool Placer(qint64 position) {
        if (position < 0 || position > octets_.size()) return false;
        position_ = position;
        return true;
    }
    bool Octets(qint64 n, QByteArray& sortie) {
        if (n < 0 || n > Reste()) return false;
        sortie = octets_.mid(position_, n);
        position_ += n;
        return true;
    }
    // The next n bytes without copying them: valid while the image read lives.
    bool Vue(qint64 n, QByteArray& sortie) {
        if (n < 0 || n > Reste()) return false;
        sortie = QByteArray::fromRawData(octets_.constData() + position_, qsizetype(n));
        position_ += n;
        return true;
    }
    bool Sauter(qint64 n) {
        if (n < 0 || n > Reste()) return false;
        position_ += n;
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (Reste() < 4) return false;
        v = qFromLittleEndian<std::uint32_t>(octets_.constData() + position_);
        position_ += 4;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    // i32 count then that many bytes; a count of 0 or less carries no bytes.
    bool Chaine(QByteArray& sortie) {
        std::int32_t n = 0;
        if (!I32(n)) return false;
        if (n <= 0) {
            sortie.clear();
            return true;
        }
        return Octets(n, sortie);
    }

private:
    const QByteArray& octets_;
    qint64 position_ = 0;
};

// A section read from the file, checked but not yet given to its object.
struct TSectionLue {
    QString Nom;
    QString NomClasse;
    QByteArray Charge;
    bool Conserver = true; // kept when the base has no such object
    bool Lisible = true;   // false: the object of that name cannot read it (older layouts: tables only)
};

// The whole content of a file, checked.
struct TContenuFichier {
    EFormatBase Format = EFormatBase::Aucun;
    TypeVersion Version{};
    QByteArray Parametres;
    std::vector<TSectionLue> Sections;
    std::vector<std::unique_ptr<TCommandeFichier>> Commandes;
};

// ---- Current layout and version 14 ----

void AnalyserZEF(const QByteArray& octets, bool avecNombreTables, EFormatCommandes formatCommandes,
                 const QString& nomFichier, TContenuFichier& contenu) {
    TCurseur c(octets);
    QByteArray entete;
    if (!c.Octets(TailleEntete, entete)) EchecLecture(MessageErreurChargementEntete(nomFichier));
    contenu.Version.DepuisOctets(entete.mid(4, 272));
    std::uint32_t nombreTables = 0;
    if (avecNombreTables && !c.U32(nombreTables)) EchecLecture(MessageErreurChargementEntete(nomFichier));

    QByteArray etiquette;
    std::int32_t taille = 0;
    if (!c.Chaine(etiquette) || etiquette != EtiquetteParametres || !c.I32(taille) ||
        !c.Octets(taille, contenu.Parametres))
        EchecLecture(MessageErreurChargementEntete(nomFichier));

    // DATA sections, up to the first other tag (or what does not read as a tag).
    for (;;) {
        const qint64 debut = c.Position();
        if (!c.Chaine(etiquette) || etiquette != EtiquetteDonnee) {
            c.Placer(debut);
            break;
        }
        QByteArray nom, classe;
        std::uint32_t tailleSection = 0;
        const bool nomLu = c.Chaine(nom);
        const QString nomTexte = DepuisWindows1252(nom);
        if (!nomLu || !c.Chaine(classe) || !c.U32(tailleSection) || tailleSection > c.Reste())
            EchecLecture(MessageDifferenceTaille(nomTexte));
        TSectionLue s;
        s.Nom = nomTexte;
        s.NomClasse = DepuisWindows1252(classe);
        c.Vue(tailleSection, s.Charge); // given to its object while the image lives
        contenu.Sections.push_back(std::move(s));
    }
    if (avecNombreTables) {
        const std::uint64_t lues = contenu.Sections.size();
        if (lues < nombreTables) EchecLecture(QString::fromUtf8(MessageTablesManquantes));
        if (lues > nombreTables) EchecLecture(QString::fromUtf8(MessageTablesEnTrop));
    }

    // CMD blocks; anything else after them ends the file silently.
    for (;;) {
        const qint64 debut = c.Position();
        if (!c.Chaine(etiquette) || etiquette != EtiquetteCommande) {
            c.Placer(debut);
            break;
        }
        std::uint32_t tailleCommande = 0;
        QByteArray charge;
        if (!c.U32(tailleCommande) || !c.Octets(tailleCommande, charge))
            EchecLecture(MessageErreurChargementCommande(nomFichier));
        try {
            contenu.Commandes.push_back(LireCommandeFichier(charge, formatCommandes));
        } catch (const ExceptionZef& e) {
            auto erreur = std::make_shared<TErreur>(MessageErreurChargementCommande(nomFichier));
            erreur->AjouterResultat(std::make_shared<TErreur>(e.message()));
            throw EExceptionLectureStream(erreur);
        }
    }
}

// ---- Version 10 ----

void AjouterU32(QByteArray& o, std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    o.append(b, 4);
}

// The table's section payload in the layout its reader expects (ident counter, record count, the
// records), gathered from the table's chain of record blocks. Sound blocks never overlap, so the
// records of all tables together never exceed the file: `lus` counts them across tables, which
// bounds what a file of crossing chains could make us gather.
QByteArray ChargeDepuisBlocs(const QByteArray& octets, std::uint32_t compteur, std::int32_t premierBloc,
                             const TFormatArticle& format, qint64& lus) {
    TCurseur c(octets);
    const auto echec = [] { EchecLecture(QString::fromUtf8(MessageEnteteTableAncienne)); };
    QByteArray articles;
    std::uint32_t nombre = 0;
    const std::uint32_t taille = format.TailleArticle;
    std::set<std::int32_t> vus; // a chain that loops back would never end
    for (std::int32_t bloc = premierBloc; bloc > 0;) {
        if (!vus.insert(bloc).second) echec();
        std::uint32_t longueur = 0;
        std::int32_t suivant = 0;
        if (!c.Placer(bloc) || !c.U32(longueur) || !c.I32(suivant)) echec();
        if (longueur < TailleEnteteBlocZEF10 || longueur - TailleEnteteBlocZEF10 > c.Reste()) echec();
        const qint64 fin = qint64(bloc) + longueur;
        if (taille == 0 && fin > c.Position()) echec();
        while (c.Position() < fin) {
            QByteArray article;
            if (fin - c.Position() < qint64(taille) || !c.Octets(taille, article)) echec();
            lus += taille;
            if (lus > c.Taille()) echec();
            if (!format.AvecBloc) continue;
            if (format.AvecCanari) AjouterU32(articles, CanariArticle);
            articles.append(article);
            if (++nombre == 0) echec();
        }
        bloc = suivant;
    }
    QByteArray charge;
    AjouterU32(charge, compteur);
    AjouterU32(charge, format.AvecBloc ? nombre : 0u);
    charge.append(articles);
    return charge;
}

void AnalyserZEF10(const QByteArray& octets, const TImageBase& image, const QString& nomFichier,
                   TContenuFichier& contenu) {
    TCurseur c(octets);
    QByteArray entete;
    std::uint32_t n = 0, m = 0;
    if (!c.Octets(TailleEnteteZEF10, entete)) EchecLecture(MessageErreurChargementEntete(nomFichier));
    n = qFromLittleEndian<std::uint32_t>(entete.constData() + 4);
    m = qFromLittleEndian<std::uint32_t>(entete.constData() + 8);
    // The version block is read into a 276-byte buffer: a longer block is refused.
    QByteArray bloc;
    if (n > TailleEntete || !c.Octets(n, bloc)) EchecLecture(MessageErreurChargementEntete(nomFichier));
    bloc.append(QByteArray(TailleEntete - bloc.size(), '\0'));
    contenu.Version.DepuisOctets(bloc.left(272));
    const std::uint32_t t = qFromLittleEndian<std::uint32_t>(bloc.constData() + 272);
    if (!c.Octets(m, contenu.Parametres)) EchecLecture(MessageErreurChargementEntete(nomFichier));

    // The tables take the layout of the file's version before their record size is known.
    for (int i = 0; i < image.NombreDonnees(); ++i)
        image.Donnee(i).AffecterVersionLue(contenu.Version);

    qint64 lus = 0;
    for (std::uint32_t lues = 1; lues < t; ++lues) {
        QByteArray tete;
        if (!c.Octets(TailleEnteteTableZEF10, tete))
            EchecLecture(QString::fromUtf8(MessageEnteteTableAncienne));
        const auto* p = reinterpret_cast<const unsigned char*>(tete.constData());
        const int longueur = p[DecalageNomTableZEF10];
        if (longueur > LongueurMaxNomTableZEF10) EchecLecture(QString::fromUtf8(MessageEnteteTableAncienne));
        const QString nom = DepuisWindows1252(tete.mid(DecalageNomTableZEF10 + 1, longueur));
        const std::int32_t premier = qFromLittleEndian<std::int32_t>(p + DecalagePremierBlocZEF10);
        const std::uint32_t compteur = qFromLittleEndian<std::uint32_t>(p + DecalageCompteurZEF10);
        TSectionLue s;
        s.Nom = nom;
        s.Conserver = false; // its records are in an older layout: nothing to write back
        const auto* table = dynamic_cast<const TCustomNetTable*>(image.DonneeParNom(nom));
        if (table != nullptr) {
            s.NomClasse = dynamic_cast<const TNetXi*>(table) ? static_cast<const TNetXi*>(table)->NomClasse()
                                                             : QString();
            s.Charge = ChargeDepuisBlocs(octets, compteur, premier, table->FormatArticle(), lus);
        } else {
            s.Lisible = false;
        }
        contenu.Sections.push_back(std::move(s));
    }
}

// ---- Applying a checked content ----

IResultat Appliquer(TContenuFichier& contenu, TImageBase& image, const QString& nomFichier) {
    IResultat cumul;
    const QString contexte = QStringLiteral("Erreur de lecture donnees %1").arg(nomFichier);

    image.VersionLue = contenu.Version;
    image.FormatLu = contenu.Format;
    image.Parametres = contenu.Parametres;
    image.SectionsConservees.clear();
    for (int i = 0; i < image.NombreDonnees(); ++i)
        image.Donnee(i).AffecterVersionLue(contenu.Version);

    std::vector<std::size_t> enAttente; // kept sections waiting for the next known one
    for (TSectionLue& s : contenu.Sections) {
        TCustomNetDonnee* donnee = s.Lisible ? image.DonneeParNom(s.Nom) : nullptr;
        if (donnee == nullptr) {
            CumulerErreur(std::make_shared<TErreur>(MessageDonneeInconnue(s.Nom)), cumul, contexte);
            if (s.Conserver) {
                enAttente.push_back(image.SectionsConservees.size());
                // A copy of its own: the section may be a view into the image read.
                image.SectionsConservees.push_back(
                    {s.Nom, s.NomClasse, QByteArray(s.Charge.constData(), s.Charge.size()), {}});
            }
            continue;
        }
        for (std::size_t i : enAttente)
            image.SectionsConservees[i].NomSuivant = s.Nom;
        enAttente.clear();

        QBuffer tampon(&s.Charge);
        tampon.open(QIODevice::ReadOnly);
        TBinaryFormatter formatter(EEncodage::Windows1252, false, &tampon, true);
        try {
            donnee->Lire(formatter, s.Charge.size());
        } catch (const EExceptionDeserializationNetDonnee& e) {
            CumulerErreur(e.Resultat() ? e.Resultat() : std::make_shared<TErreur>(e.message()), cumul,
                          contexte);
        }
        if (tampon.pos() != s.Charge.size()) EchecLecture(MessageDifferenceTaille(s.Nom));
    }

    // Each command runs its treatment against the image's data objects, directly: replaying restores
    // what the file holds, also for a base opened in consultation. A failed command does not stop the
    // others.
    const TCommandeModification::TRechercheDonnee recherche = [&image](const QString& nom) {
        return image.DonneeParNom(nom);
    };
    for (std::unique_ptr<TCommandeFichier>& lue : contenu.Commandes) {
        const QString nom = lue->NomDonnee;
        const std::unique_ptr<TCommandeModification> commande =
            TCommandeModification::DepuisFichier(std::move(lue));
        IResultat r = commande->Rejouer(recherche);
        // Named like an unknown section: the data object is in the file but no longer in the base.
        if (r && image.DonneeParNom(nom) == nullptr) {
            auto inconnue = std::make_shared<TErreur>(MessageDonneeInconnue(nom));
            inconnue->AjouterResultat(r);
            r = inconnue;
        }
        CumulerErreur(r, cumul, contexte);
    }
    return cumul;
}

void EcrireChaine(QByteArray& o, const QByteArray& texte) {
    AjouterU32(o, static_cast<std::uint32_t>(texte.size()));
    o.append(texte);
}

void Analyser(const QByteArray& Octets, const TImageBase& Image, const QString& NomFichier,
              TContenuFichier& contenu);

} // namespace

// ---- Writing and reading an image ----

namespace {

// Where the pieces of an image go, in the order of the file, as they are built.
class IPuitsImage {
public:
    virtual ~IPuitsImage() = default;
    virtual void Piece(QByteArray piece) = 0;
    // A section: its head, whose last four bytes receive the size of the payload, then the payload
    // Ecrire writes into the formatter it is given.
    virtual void Section(QByteArray tete, const std::function<void(TBinaryFormatter&)>& Ecrire) = 0;
};

// The image built in memory, as pieces.
class TPuitsPieces final : public IPuitsImage {
public:
    void Piece(QByteArray piece) override { pieces.push_back(std::move(piece)); }
    void Section(QByteArray tete, const std::function<void(TBinaryFormatter&)>& Ecrire) override {
        TBinaryFormatter formatter;
        Ecrire(formatter);
        QByteArray charge = static_cast<QBuffer*>(formatter.GetFlux())->data();
        qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(charge.size()), tete.data() + tete.size() - 4);
        pieces.push_back(std::move(tete));
        pieces.push_back(std::move(charge));
    }
    std::vector<QByteArray> pieces;
};

void ConstruireImageBase(const TImageBase& Image, const TypeVersion& VersionEcriture, const QString& NomFichier,
                         IResultat& Resultat, IPuitsImage& Puits) {
    const QString contexte = QStringLiteral("TNetFichier.Ecrire : Erreur sur écriture %1").arg(NomFichier);
    const auto tete = [](const QString& nom, const QString& classe) {
        QByteArray t;
        EcrireChaine(t, EtiquetteDonnee);
        EcrireChaine(t, VersWindows1252(nom));
        EcrireChaine(t, VersWindows1252(classe));
        AjouterU32(t, 0); // the payload's size, filled by the sink
        return t;
    };
    const auto ajouter = [&](const QString& nom, const QString& classe, const QByteArray& charge) {
        QByteArray t = tete(nom, classe);
        qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(charge.size()), t.data() + t.size() - 4);
        Puits.Piece(std::move(t));
        Puits.Piece(charge);
    };

    // The header first: it counts every object and every kept section whose name no object has taken.
    std::uint32_t nombreSections = static_cast<std::uint32_t>(Image.NombreDonnees());
    for (const TSectionConservee& s : Image.SectionsConservees)
        if (Image.DonneeParNom(s.Nom) == nullptr) ++nombreSections;
    QByteArray entete(TailleEntete, '\0');
    qToLittleEndian<std::uint16_t>(SignatureFormatBase(FormatBaseEcriture()), entete.data());
    entete[2] = 1;
    entete[3] = 0;
    entete.replace(4, 272, VersionEcriture.EnOctets());
    AjouterU32(entete, nombreSections);
    EcrireChaine(entete, EtiquetteParametres);
    AjouterU32(entete, static_cast<std::uint32_t>(Image.Parametres.size()));
    entete.append(Image.Parametres);
    Puits.Piece(std::move(entete));

    // A kept section of a table of the base's table list goes back to its place in that list (before
    // the first object that comes after it there), whatever objects the base has gained or lost since
    // the file was written; any other kept section goes back before the object that followed it in
    // the file. With no object (avant null): every section not placed yet.
    std::vector<bool> placees(Image.SectionsConservees.size(), false);
    const auto conservees = [&](const TCustomNetDonnee* avant) {
        const int rangAvant = avant != nullptr ? IndiceTableBase(avant->Nom()) : -1;
        for (std::size_t k = 0; k < Image.SectionsConservees.size(); ++k) {
            const TSectionConservee& s = Image.SectionsConservees[k];
            if (placees[k]) continue;
            if (avant != nullptr) {
                const int rang = IndiceTableBase(s.Nom);
                const bool place =
                    rang >= 0 ? (rangAvant >= 0 && rang < rangAvant) : s.NomSuivant == avant->Nom();
                if (!place) continue;
            }
            placees[k] = true;
            // A kept section whose name has since been given to an object is replaced by it.
            if (Image.DonneeParNom(s.Nom) != nullptr) continue;
            ajouter(s.Nom, s.NomClasse, s.Charge);
        }
    };
    for (int i = 0; i < Image.NombreDonnees(); ++i) {
        TCustomNetDonnee& donnee = Image.Donnee(i);
        conservees(&donnee);
        Puits.Section(tete(donnee.Nom(), Image.NomClasse(i)), [&](TBinaryFormatter& formatter) {
            try {
                donnee.Ecrire(formatter);
            } catch (const EExceptionSerializationNetDonnee& e) {
                IResultat section;
                CumulerErreur(e.Resultat() ? e.Resultat() : std::make_shared<TErreur>(e.message()), section,
                              QStringLiteral("%1 : Erreur d'écriture").arg(donnee.Nom()));
                CumulerErreur(section, Resultat, contexte);
            }
        });
    }
    conservees(nullptr);
}

} // namespace

// The image as consecutive pieces: the header up to the parameters, then per section its head and
// its payload. The payloads are shared with the objects' serialisations, never copied, so that a save
// can hand them to the system as they are.
std::vector<QByteArray> PiecesImageBase(const TImageBase& Image, const TypeVersion& VersionEcriture,
                                        const QString& NomFichier, IResultat& Resultat) {
    TPuitsPieces puits;
    ConstruireImageBase(Image, VersionEcriture, NomFichier, Resultat, puits);
    return std::move(puits.pieces);
}

QByteArray EcrireImageBase(const TImageBase& Image, const TypeVersion& VersionEcriture,
                           const QString& NomFichier, IResultat& Resultat) {
    const std::vector<QByteArray> pieces = PiecesImageBase(Image, VersionEcriture, NomFichier, Resultat);
    qsizetype taille = 0;
    for (const QByteArray& p : pieces)
        taille += p.size();
    QByteArray o;
    o.reserve(taille);
    for (const QByteArray& p : pieces)
        o.append(p);
    return o;
}

IResultat LireImageBase(const QByteArray& Octets, TImageBase& Image, const QString& NomFichier) {
    TContenuFichier contenu;
    contenu.Format = FormatBasePourImage(Octets);
    // Reading a version-10 file selects the tables' older layouts during the check: a refused file
    // leaves them as they were.
    std::vector<TypeVersion> versions;
    for (int i = 0; i < Image.NombreDonnees(); ++i)
        versions.push_back(Image.Donnee(i).VersionLue());
    try {
        Analyser(Octets, Image, NomFichier, contenu);
        // A data object reads one section: a second one would be merged over the first (its records
        // added again, its ident counter put back below idents already read). No writer does that.
        std::set<TCustomNetDonnee*> lues;
        for (const TSectionLue& s : contenu.Sections) {
            TCustomNetDonnee* donnee = s.Lisible ? Image.DonneeParNom(s.Nom) : nullptr;
            if (donnee != nullptr && !lues.insert(donnee).second) EchecLecture(MessageSectionEnDouble(s.Nom));
        }
    } catch (...) {
        for (int i = 0; i < Image.NombreDonnees(); ++i)
            Image.Donnee(i).AffecterVersionLue(versions[std::size_t(i)]);
        throw;
    }
    return Appliquer(contenu, Image, NomFichier);
}

namespace {
void Analyser(const QByteArray& Octets, const TImageBase& Image, const QString& NomFichier,
              TContenuFichier& contenu) {
    switch (contenu.Format) {
    case EFormatBase::Aucun:
        throw EExceptionFormatFichierInconnu(
            std::make_shared<TErreur>(QString::fromUtf8(MessageFormatInconnu)));
    case EFormatBase::ZEFAvant10:
        throw EExceptionLectureFichier(std::make_shared<TErreur>(MessageBaseAvant10()));
    case EFormatBase::ZEF10:
        AnalyserZEF10(Octets, Image, NomFichier, contenu);
        break;
    case EFormatBase::ZEF14:
        AnalyserZEF(Octets, false, EFormatCommandes::FichierCommandesPlusFormat, NomFichier, contenu);
        break;
    case EFormatBase::ZEF15:
        AnalyserZEF(Octets, true, EFormatCommandes::FichierCommandes, NomFichier, contenu);
        break;
    }
}
} // namespace

// ---- The file on disk ----

std::function<bool(TNetFichier::EEtapeEcriture)> TNetFichier::InterruptionEcriture;

TNetFichier::TNetFichier(const QString& NomFichier, const QString& Extension) : extension_(Extension) {
    AffecterNomFichier(NomFichier);
}

void TNetFichier::AffecterNomFichier(const QString& Nom, bool PrendreExtension) {
    if (Nom.isEmpty()) return;
    const QFileInfo info(Nom);
    const QString suffixe = info.suffix();
    if (PrendreExtension && !suffixe.isEmpty()) extension_ = u'.' + suffixe;
    QString sansExtension = Nom;
    if (!suffixe.isEmpty()) sansExtension.chop(suffixe.size() + 1);
    nomFichier_ = sansExtension + extension_;
}

bool TNetFichier::Existe() const {
    const QFileInfo info(nomFichier_);
    return !nomFichier_.isEmpty() && info.exists() && info.isFile();
}

IResultat TNetFichier::Lire(TImageBase& Image) {
    const QString contexte = QStringLiteral("TNetFichier.Lire : Erreur de lecture %1").arg(nomFichier_);
    if (!Existe())
        throw EExceptionFichierManquant(
            std::make_shared<TErreur>(QStringLiteral("Le fichier %1 n'existe pas").arg(nomFichier_)));
    QByteArray octets;
    bool lu = false;
    if (verrou_.EstOuvert()) {
        // Another opener whose mode lets others write may have replaced the file: its new content
        // is read under the same locks.
        if (!verrou_.DesigneLeFichier(nomFichier_) &&
            OuvrirUneFois(verrou_.Mode()) != TVerrouFichier::EOuverture::Ouvert) {
            auto erreur = std::make_shared<TErreur>(contexte);
            erreur->AjouterResultat(std::make_shared<TErreur>(
                QStringLiteral("Impossible d'ouvrir le fichier %1").arg(nomFichier_)));
            throw EExceptionLectureFichier(erreur);
        }
        lu = verrou_.LireTout(octets);
    } else {
        QFile fichier(nomFichier_);
        lu = fichier.open(QIODevice::ReadOnly);
        if (lu) {
            const qint64 taille = fichier.size();
            lu = taille >= 0 && taille <= std::numeric_limits<int>::max();
            if (lu) {
                octets = fichier.readAll();
                lu = octets.size() == taille && fichier.error() == QFileDevice::NoError;
            }
        }
    }
    if (!lu) throw EExceptionLectureFichier(std::make_shared<TErreur>(contexte));
    try {
        return LireImageBase(octets, Image, nomFichier_);
    } catch (const EExceptionFormatFichierInconnu&) {
        throw;
    } catch (const EExceptionFichierManquant&) {
        throw;
    } catch (const EExceptionAbandonLecture&) {
        throw;
    } catch (const EResultat& e) {
        auto erreur = std::make_shared<TErreur>(contexte);
        erreur->AjouterResultat(e.Resultat() ? e.Resultat() : std::make_shared<TErreur>(e.message()));
        throw EExceptionLectureFichier(erreur);
    } catch (const ExceptionZef& e) {
        auto erreur = std::make_shared<TErreur>(contexte);
        erreur->AjouterResultat(std::make_shared<TErreur>(e.message()));
        throw EExceptionLectureFichier(erreur);
    }
}

namespace {

bool EtapePermise(TNetFichier::EEtapeEcriture etape) {
    return !TNetFichier::InterruptionEcriture || TNetFichier::InterruptionEcriture(etape);
}

// The byte of a temporary file its writer holds locked for as long as it lives (an open file
// description lock, beyond the bytes of the open modes): a temporary file whose byte can be locked
// by someone else was left by a process that ended during a save.
constexpr off_t OctetTemporaireVivant = 2;

bool VerrouillerTemporaire(int descripteur) {
    struct flock verrou {};
    verrou.l_type = F_WRLCK;
    verrou.l_whence = SEEK_SET;
    verrou.l_start = OctetTemporaireVivant;
    verrou.l_len = 1;
    int r;
    do
        r = ::fcntl(descripteur, F_OFD_SETLK, &verrou);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

// A file-size limit ends a write with EFBIG instead of ending the process (SIGXFSZ).
void IgnorerDepassementTaille() {
    static std::once_flag fait;
    std::call_once(fait, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// The file a save replaces: the target of a symbolic link (all links followed), the name itself
// otherwise. A link whose target is missing gives the path it points to.
QString FichierReel(const QString& Nom) {
    const QFileInfo info(Nom);
    if (!info.isSymLink()) return info.absoluteFilePath();
    const QString canonique = info.canonicalFilePath();
    return canonique.isEmpty() ? QFileInfo(info.symLinkTarget()).absoluteFilePath() : canonique;
}

QString NomTemporaire(const QFileInfo& Cible) {
    return Cible.absolutePath() + u'/' + u'.' + Cible.fileName() + u'.' +
           QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp");
}

// Writes the pieces [debut, fin) one after the other, handing the system as many as it takes
// per call (an image is a few large pieces among many small ones).
bool EcrirePieces(int descripteur, const std::vector<QByteArray>& pieces, std::size_t debut, std::size_t fin) {
    constexpr std::size_t ParAppel = 64;
    std::size_t i = debut;
    qsizetype dejaEcrit = 0; // bytes of piece i already written
    while (i < fin) {
        iovec vecteurs[ParAppel];
        int nb = 0;
        for (std::size_t k = i; k < fin && nb < int(ParAppel); ++k) {
            const qsizetype saut = k == i ? dejaEcrit : 0;
            if (pieces[k].size() - saut <= 0) continue;
            vecteurs[nb].iov_base = const_cast<char*>(pieces[k].constData() + saut);
            vecteurs[nb].iov_len = std::size_t(pieces[k].size() - saut);
            ++nb;
        }
        if (nb == 0) return true;
        const ssize_t n = ::writev(descripteur, vecteurs, nb);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        // Past the pieces written whole, into the one written in part.
        qsizetype reste = n;
        while (i < fin && reste >= pieces[i].size() - dejaEcrit) {
            reste -= pieces[i].size() - dejaEcrit;
            dejaEcrit = 0;
            ++i;
        }
        dejaEcrit += reste;
    }
    return true;
}

// A failure of the system while a save fills its temporary file (errno kept).
struct TEchecSysteme {
    int Numero;
};

// The write-only stream a save builds its image into: small writes gather in a buffer, large ones go
// to the file as they are, so that no table is ever held whole in memory. The first failure is kept
// and refuses what follows.
class TFluxTemporaire final : public QIODevice {
public:
    explicit TFluxTemporaire(int descripteur) : descripteur_(descripteur) {
        tampon_.reserve(TailleTampon);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    // Bytes written so far, to the file or still in the buffer.
    qint64 Position() const { return ecrits_ + qint64(tampon_.size()); }
    int Erreur() const { return erreur_; }
    bool Vider() {
        if (erreur_ != 0) return false;
        if (!tampon_.empty() && !EcrireTout(descripteur_, tampon_.data(), qint64(tampon_.size())))
            return Echouer();
        ecrits_ += qint64(tampon_.size());
        tampon_.clear();
        return true;
    }
    // Rewrites bytes written earlier.
    bool Remplacer(qint64 position, const char* octets, int taille) {
        if (erreur_ != 0) return false;
        if (position >= ecrits_) {
            std::memcpy(tampon_.data() + (position - ecrits_), octets, std::size_t(taille));
            return true;
        }
        if (position + taille > ecrits_ && !Vider()) return false;
        while (taille > 0) {
            const ssize_t n = ::pwrite(descripteur_, octets, std::size_t(taille), position);
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) errno = ENOSPC;
            if (n <= 0) return Echouer();
            octets += n;
            taille -= int(n);
            position += n;
        }
        return true;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* donnees, qint64 taille) override {
        if (erreur_ != 0) return -1;
        if (taille >= qint64(TailleDirecte) || qint64(tampon_.size()) + taille > qint64(TailleTampon)) {
            if (!Vider()) return -1;
            if (taille >= qint64(TailleDirecte)) {
                if (!EcrireTout(descripteur_, donnees, taille)) {
                    Echouer();
                    return -1;
                }
                ecrits_ += taille;
                return taille;
            }
        }
        tampon_.insert(tampon_.end(), donnees, donnees + taille);
        return taille;
    }

private:
    static constexpr std::size_t TailleTampon = std::size_t{1} << 20;
    // A write at least this long (a part of a table's records) is not copied into the buffer.
    static constexpr std::size_t TailleDirecte = std::size_t{64} << 10;
    bool Echouer() {
        erreur_ = errno != 0 ? errno : EIO;
        return false;
    }
    int descripteur_;
    std::vector<char> tampon_;
    qint64 ecrits_ = 0;
    int erreur_ = 0;
};

// The image written into a save's temporary file as it is built. The header goes alone, then the
// step that tests interrupt, then the sections, each head given its payload's size once written.
class TPuitsFichier final : public IPuitsImage {
public:
    explicit TPuitsFichier(int descripteur) : flux_(descripteur) {}
    void Piece(QByteArray piece) override {
        const bool premiere = premiere_;
        premiere_ = false;
        if (flux_.write(piece) != piece.size()) Echouer();
        if (premiere && (!flux_.Vider() || !EtapePermise(TNetFichier::EEtapeEcriture::Ecriture)))
            Echouer();
    }
    void Section(QByteArray tete, const std::function<void(TBinaryFormatter&)>& Ecrire) override {
        const qint64 positionTaille = flux_.Position() + tete.size() - 4;
        if (flux_.write(tete) != tete.size()) Echouer();
        const qint64 debut = flux_.Position();
        {
            TBinaryFormatter formatter(EEncodage::Windows1252, false, &flux_);
            Ecrire(formatter);
        }
        if (flux_.Erreur() != 0) Echouer();
        char octets[4];
        qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(flux_.Position() - debut), octets);
        if (!flux_.Remplacer(positionTaille, octets, 4)) Echouer();
    }
    void Terminer() {
        if (!flux_.Vider()) Echouer();
    }
    int Erreur() const { return flux_.Erreur(); }

private:
    [[noreturn]] void Echouer() {
        throw TEchecSysteme{flux_.Erreur() != 0 ? flux_.Erreur() : (errno != 0 ? errno : EIO)};
    }
    TFluxTemporaire flux_;
    bool premiere_ = true;
};

// Closes and removes the temporary file unless the save went through.
class TFichierTemporaire {
public:
    explicit TFichierTemporaire(QByteArray chemin) : chemin_(std::move(chemin)) {}
    ~TFichierTemporaire() {
        Fermer();
        if (!garde_) ::unlink(chemin_.constData());
    }
    TFichierTemporaire(const TFichierTemporaire&) = delete;
    TFichierTemporaire& operator=(const TFichierTemporaire&) = delete;
    bool Ouvrir(mode_t mode) {
        // Read access too: the locks of a reading mode are taken on it before it takes the name.
        descripteur_ = ::open(chemin_.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descripteur_ >= 0) (void)VerrouillerTemporaire(descripteur_);
        return descripteur_ >= 0;
    }
    int Descripteur() const { return descripteur_; }
    // The owner and group of the file it replaces (the owner only when the system lets this user
    // give it, the group when it is one of the user's), then its mode, not narrowed by the
    // process's file-creation mask (set last: a change of owner clears the set-id bits).
    void Proprietaire(const struct stat& etat) {
        if (::fchown(descripteur_, etat.st_uid, etat.st_gid) != 0)
            (void)::fchown(descripteur_, static_cast<uid_t>(-1), etat.st_gid);
        (void)::fchmod(descripteur_, etat.st_mode & 07777);
    }
    bool Synchroniser() { return ::fsync(descripteur_) == 0; }
    bool Fermer() {
        if (descripteur_ < 0) return true;
        const int r = ::close(descripteur_);
        descripteur_ = -1;
        return r == 0;
    }
    void Garder() { garde_ = true; }

private:
    QByteArray chemin_;
    int descripteur_ = -1;
    bool garde_ = false;
};

} // namespace

int TNetFichier::SupprimerTemporairesAbandonnes(const QString& NomFichier) {
    if (NomFichier.isEmpty()) return 0;
    const QFileInfo cible(FichierReel(NomFichier));
    static const QString uuid =
        QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const QRegularExpression motif(QStringLiteral("^\\.") + QRegularExpression::escape(cible.fileName()) +
                                   QStringLiteral("\\.") + uuid + QStringLiteral("\\.tmp$"));
    const QDir dossier(cible.absolutePath());
    int supprimes = 0;
    for (const QString& nom : dossier.entryList({u'.' + cible.fileName() + QStringLiteral(".*.tmp")},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
        if (!motif.match(nom).hasMatch()) continue;
        const QByteArray chemin = QFile::encodeName(dossier.filePath(nom));
        // Never through a link, never a file this user could not have written.
        const int d = ::open(chemin.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (d < 0) continue;
        struct stat ouvert {
        }, parNom{};
        // Held by a live writer: its lock refuses this one.
        if (::fstat(d, &ouvert) == 0 && S_ISREG(ouvert.st_mode) && VerrouillerTemporaire(d) &&
            ::lstat(chemin.constData(), &parNom) == 0 && parNom.st_dev == ouvert.st_dev &&
            parNom.st_ino == ouvert.st_ino && ::unlink(chemin.constData()) == 0)
            ++supprimes;
        ::close(d);
    }
    return supprimes;
}

void TNetFichier::EcrireSurDisque(const std::function<void(int)>& Remplir,
                                  std::optional<TypeModeOuvertureFichier> Mode) {
    IgnorerDepassementTaille();
    // Through a symbolic link the file it leads to is replaced, the link is kept.
    const QFileInfo info(FichierReel(nomFichier_));
    const QString dossier = info.absolutePath();
    const QByteArray cible = QFile::encodeName(info.absoluteFilePath());
    // A new name in the same folder, so that the rename stays on one file system.
    const QByteArray chemin = QFile::encodeName(NomTemporaire(info));
    const auto echec = [&](const QString& detail) {
        auto erreur = std::make_shared<TErreur>(
            QStringLiteral("TNetFichier.Ecrire : Erreur sur écriture %1").arg(nomFichier_));
        erreur->AjouterResultat(std::make_shared<TErreur>(detail));
        throw EExceptionEcritureFichierPhysique(erreur);
    };
    const auto erreurSysteme = [] { return QString::fromLocal8Bit(std::strerror(errno)); };

    // The new file keeps the owner, group and permissions of the one it replaces.
    struct stat etat {};
    const bool remplace = ::stat(cible.constData(), &etat) == 0;
    const mode_t mode = remplace ? (etat.st_mode & 07777) : 0666;

    TFichierTemporaire temporaire(chemin);
    if (!EtapePermise(EEtapeEcriture::CreationTemporaire) || !temporaire.Ouvrir(mode))
        echec(QStringLiteral("Impossible de créer le fichier %1 : %2")
                  .arg(QFile::decodeName(chemin), erreurSysteme()));
    if (remplace) temporaire.Proprietaire(etat);
    try {
        Remplir(temporaire.Descripteur());
    } catch (const TEchecSysteme& e) {
        errno = e.Numero;
        echec(erreurSysteme());
    }
    if (!EtapePermise(EEtapeEcriture::Synchronisation) || !temporaire.Synchroniser()) echec(erreurSysteme());
    // The locks of the open file are taken on the new one before it takes the name, so that the base
    // is never left unlocked; the previous file's locks go with it.
    TVerrouFichier nouveau;
    if (!Mode && verrou_.EstOuvert()) Mode = verrou_.Mode();
    if (Mode) {
        const int d = ::fcntl(temporaire.Descripteur(), F_DUPFD_CLOEXEC, 0);
        if (d < 0 || nouveau.Adopter(d, *Mode) != TVerrouFichier::EOuverture::Ouvert)
            echec(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(QFile::decodeName(chemin)));
    }
    if (!temporaire.Fermer()) echec(erreurSysteme());
    if (!EtapePermise(EEtapeEcriture::Remplacement) || ::rename(chemin.constData(), cible.constData()) != 0)
        echec(erreurSysteme());
    temporaire.Garder();
    if (nouveau.EstOuvert()) verrou_ = std::move(nouveau);
    // The rename itself is made durable by syncing the folder.
    const int repertoire = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (repertoire >= 0) {
        ::fsync(repertoire);
        ::close(repertoire);
    }
}

IResultat TNetFichier::Ecrire(const TImageBase& Image, bool Reessayer) {
    return EcrireEnConstruisant(Image, {}, Reessayer);
}

IResultat TNetFichier::EcrireEnConstruisant(const TImageBase& Image,
                                            const std::function<void(const IResultat&)>& Verifier,
                                            bool Reessayer) {
    IResultat resultat;
    const IResultat refus = EcrireAvecVerrous(
        [&](int descripteur) {
            // A second try builds the image again.
            resultat = {};
            TPuitsFichier puits(descripteur);
            try {
                ConstruireImageBase(Image, VersionProgramme(), nomFichier_, resultat, puits);
                puits.Terminer();
            } catch (const TEchecSysteme&) {
                throw;
            } catch (...) {
                // A refusal of the system seen by an object as a failed write is reported as what it is.
                if (puits.Erreur() != 0) throw TEchecSysteme{puits.Erreur()};
                throw;
            }
            if (Verifier) Verifier(resultat);
        },
        Reessayer);
    return refus ? refus : resultat;
}

IResultat TNetFichier::EcrireImageConstruite(const QByteArray& Octets, bool Reessayer) {
    return EcrirePiecesConstruites(std::vector<QByteArray>{Octets}, Reessayer);
}

IResultat TNetFichier::EcrirePiecesConstruites(const std::vector<QByteArray>& Pieces, bool Reessayer) {
    return EcrireAvecVerrous(
        [&](int descripteur) {
            // The first piece alone, then the rest together.
            if (!EcrirePieces(descripteur, Pieces, 0, std::min<std::size_t>(1, Pieces.size())) ||
                !EtapePermise(EEtapeEcriture::Ecriture) || !EcrirePieces(descripteur, Pieces, 1, Pieces.size()))
                throw TEchecSysteme{errno};
        },
        Reessayer);
}

IResultat TNetFichier::EcrireAvecVerrous(const std::function<void(int)>& Remplir, bool Reessayer) {
    if (nomFichier_.isEmpty())
        throw EExceptionEcritureFichier(std::make_shared<TErreur>(
            QStringLiteral("TNetFichier.Ecrire : Erreur sur écriture %1").arg(nomFichier_)));
    if (FormatBaseEcriture() != EFormatBase::ZEF15)
        return std::make_shared<TErreur>(
            QStringLiteral("TNetFichier.Ecrire : Aucune classe d'écriture trouvée"));
    const QString contexte = QStringLiteral("TNetFichier.Ecrire : Erreur sur écriture %1").arg(nomFichier_);
    if (verrou_.EstOuvert() && !ModeAvecEcriture(verrou_.Mode()))
        throw EExceptionEcritureFichier(std::make_shared<TErreur>(contexte));
    // A closed file is held as a writer for the time of the save, so that no opener that refuses
    // writers loses its file under it.
    TVerrouFichier pendant;
    if (!verrou_.EstOuvert()) {
        const TVerrouFichier::EOuverture o = pendant.Ouvrir(nomFichier_, GOF_LectureEcriture);
        if (o != TVerrouFichier::EOuverture::Ouvert && o != TVerrouFichier::EOuverture::Absent) {
            auto ouverture = std::make_shared<TErreur>(
                QStringLiteral("Impossible d'ouvrir le fichier %1").arg(nomFichier_));
            ouverture->AjouterResultat(
                std::make_shared<TErreur>(QStringLiteral("RéOuverture fichier impossible")));
            auto erreur = std::make_shared<TErreur>(contexte);
            erreur->AjouterResultat(ouverture);
            throw EExceptionEcritureFichier(erreur);
        }
    }
    try {
        EcrireSurDisque(Remplir);
    } catch (const EExceptionEcritureFichierPhysique&) {
        if (!Reessayer) throw;
        EcrireSurDisque(Remplir);
    }
    return {};
}

TVerrouFichier::EOuverture TNetFichier::OuvrirUneFois(TypeModeOuvertureFichier Mode) {
    TVerrouFichier essai;
    const TVerrouFichier::EOuverture o = essai.Ouvrir(nomFichier_, Mode);
    // The file in hand stays open until the new one is.
    if (o == TVerrouFichier::EOuverture::Ouvert) verrou_ = std::move(essai);
    return o;
}

IResultat TNetFichier::Ouvrir(TypeModeOuvertureFichier Mode, bool Reessayer) {
    if (verrou_.EstOuvert()) return {};
    if (nomFichier_.isEmpty() || !Existe())
        return std::make_shared<TErreur>(QStringLiteral("Le fichier %1 n'existe pas").arg(nomFichier_));
    (void)SupprimerTemporairesAbandonnes(nomFichier_);
    TVerrouFichier::EOuverture o = OuvrirUneFois(Mode);
    if (o != TVerrouFichier::EOuverture::Ouvert && Reessayer) o = OuvrirUneFois(Mode);
    if (o == TVerrouFichier::EOuverture::Ouvert) return {};
    if (o == TVerrouFichier::EOuverture::Absent)
        return std::make_shared<TErreur>(QStringLiteral("Le fichier %1 n'existe pas").arg(nomFichier_));
    return std::make_shared<TErreur>(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(nomFichier_));
}

IResultat TNetFichier::CreerFichier(TypeModeOuvertureFichier Mode) {
    Fermer();
    const auto refus = [this] {
        return std::make_shared<TErreur>(
            QStringLiteral("Impossible de créer le fichier %1").arg(nomFichier_));
    };
    if (nomFichier_.isEmpty()) return refus();
    // A present file is replaced only when an opener in that mode would be let in; it stays held
    // until the new file has taken its name.
    TVerrouFichier present;
    const TVerrouFichier::EOuverture o = present.Ouvrir(nomFichier_, Mode);
    if (o != TVerrouFichier::EOuverture::Ouvert && o != TVerrouFichier::EOuverture::Absent) return refus();
    try {
        EcrireSurDisque(
            [](int) {
                if (!EtapePermise(EEtapeEcriture::Ecriture)) throw TEchecSysteme{errno};
            },
            Mode);
    } catch (const ExceptionZef&) {
        Fermer();
        return refus();
    }
    return {};
}

void TNetFichier::Fermer() {
    verrou_.Fermer();
}
