#include "database/CopieBase.h"

#include "core/Fichiers.h"
#include "database/ExceptionsNet.h"
#include "database/FichierBase.h"
#include "database/NetBase.h"
#include "database/ResultatsBase.h"
#include "database/Version.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileDevice>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

bool MemeFichier(const QString& a, const QString& b) {
    struct stat ea {
    }, eb{};
    if (::stat(QFile::encodeName(a).constData(), &ea) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &eb) == 0)
        return ea.st_dev == eb.st_dev && ea.st_ino == eb.st_ino;
    return CheminComparable(a) == CheminComparable(b);
}

bool ContientFichier(const QStringList& noms, const QString& nom) {
    for (const QString& n : noms)
        if (MemeFichier(n, nom)) return true;
    return false;
}

// The name with its last extension replaced by Extension (".CFG"); added when it has none.
QString AvecExtension(const QString& nom, const QString& extension) {
    const QFileInfo info(nom);
    QString resultat = nom;
    if (!info.suffix().isEmpty()) resultat.chop(info.suffix().size() + 1);
    return resultat + extension;
}

// The regular files of the base's folder whose name is the base's stem, a dot and a non-empty
// extension. The folder is listed without any name pattern: names are compared, never matched.
QFileInfoList FichiersDeMemeNom(const QString& nomBase) {
    const QFileInfo base(nomBase);
    const QString souche = base.completeBaseName();
    QFileInfoList resultat;
    if (souche.isEmpty()) return resultat;
    const QDir dossier(base.absolutePath());
    const QFileInfoList entrees =
        dossier.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entrees)
        if (e.isFile() && !e.suffix().isEmpty() && e.completeBaseName() == souche) resultat << e;
    return resultat;
}

// Deletes the files of the name NomBase with an extension of one or two characters and the file
// NomConfiguration, except those of Garder. False when one of them could not be deleted.
bool SupprimerRestes(const QString& nomBase, const QString& nomConfiguration, const QStringList& garder) {
    bool ok = true;
    for (const QFileInfo& e : FichiersDeMemeNom(nomBase)) {
        const int longueur = int(e.suffix().size());
        if (longueur < 1 || longueur > 2 || ContientFichier(garder, e.filePath())) continue;
        if (!QFile::remove(e.filePath())) ok = false;
    }
    if (!nomConfiguration.isEmpty() && QFileInfo(nomConfiguration).isFile() &&
        !ContientFichier(garder, nomConfiguration) && !QFile::remove(nomConfiguration))
        ok = false;
    return ok;
}

// A file made beside its target under a name of its own; removed unless kept.
class Temporaire {
public:
    explicit Temporaire(QByteArray chemin) : chemin_(std::move(chemin)) {}
    ~Temporaire() {
        Fermer();
        if (!garde_ && ouvert_) ::unlink(chemin_.constData());
    }
    Temporaire(const Temporaire&) = delete;
    Temporaire& operator=(const Temporaire&) = delete;
    bool Ouvrir(mode_t mode) {
        descripteur_ = ::open(chemin_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        ouvert_ = descripteur_ >= 0;
        return ouvert_;
    }
    int Descripteur() const { return descripteur_; }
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
    bool ouvert_ = false;
    bool garde_ = false;
};

void SynchroniserDossier(const QString& dossier) {
    const int d = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

// Copies Source over Cible the way a system file copy does (content, permissions, modification time),
// but safely: the copy is written beside the target, synced, then renamed over it, so the target is
// whole before and after. A target held by another opener that refuses writers is left alone.
bool CopierSur(const QString& source, const QString& cible) {
    const QFileInfo infoCible(cible);
    if (infoCible.exists() &&
        TVerrouFichier::Sonder(cible, GOF_LectureEcriture) == TVerrouFichier::EOuverture::Refuse)
        return false;
    const int entree = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (entree < 0) return false;
    struct Fermeture {
        int d;
        ~Fermeture() { ::close(d); }
    } fermeture{entree};
    struct stat etat {};
    if (::fstat(entree, &etat) != 0 || !S_ISREG(etat.st_mode)) return false;

    const QString dossier = infoCible.absolutePath();
    const QByteArray chemin =
        QFile::encodeName(dossier + u'/' + u'.' + infoCible.fileName() + u'.' +
                          QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp"));
    Temporaire temporaire(chemin);
    if (!temporaire.Ouvrir(etat.st_mode & 0777)) return false;
    std::vector<char> tampon(std::size_t(1) << 16);
    for (;;) {
        const ssize_t n = ::read(entree, tampon.data(), tampon.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        if (!EcrireTout(temporaire.Descripteur(), tampon.data(), n)) return false;
    }
    const struct timespec temps[2] = {etat.st_atim, etat.st_mtim};
    ::futimens(temporaire.Descripteur(), temps);
    if (::fsync(temporaire.Descripteur()) != 0 || !temporaire.Fermer()) return false;
    if (::rename(chemin.constData(), QFile::encodeName(infoCible.absoluteFilePath()).constData()) != 0)
        return false;
    temporaire.Garder();
    SynchroniserDossier(dossier);
    return true;
}

QString TexteCopieImpossible(const QString& source, const QString& cible) {
    return QStringLiteral("Impossible de copier le fichier %1 en %2").arg(source, cible);
}

// The name each base file takes for the name Nom, as the base gives its files a name: the control file
// the full path of Nom (and its extension when it has one), each further file Nom with its own
// extension.
std::vector<TNetFichier> FichiersCibles(const TNetBase& base, const QString& nom) {
    std::vector<TNetFichier> cibles;
    for (int i = 0; i < base.NombreFichiers(); ++i) {
        cibles.emplace_back(QString(), base.Fichier(i).Fichier.Extension());
        cibles.back().AffecterNomFichier(i == 0 ? QFileInfo(nom).absoluteFilePath() : nom, i == 0);
    }
    return cibles;
}

QStringList Noms(const std::vector<TNetFichier>& fichiers) {
    QStringList noms;
    for (const TNetFichier& f : fichiers)
        noms << f.NomFichier();
    return noms;
}

IResultat ResultatDe(const EResultat& e) {
    return e.Resultat() ? e.Resultat() : Erreur(e.message());
}

} // namespace

// ---- Related files ----

QStringList ExtensionsANePasCopier() {
    return {QStringLiteral(".sem"), QStringLiteral(".bak"), QStringLiteral(".tmp"),
            QStringLiteral(".zip"), QStringLiteral(".sav"), QStringLiteral(".kzl")};
}

QStringList ListerFichiersAssocies(const QString& NomFichierBase, const QStringList& Extensions,
                                   const QStringList& FichiersBase, bool CopierTout) {
    QStringList resultat;
    if (!CopierTout && Extensions.isEmpty()) return resultat;
    for (const QFileInfo& e : FichiersDeMemeNom(NomFichierBase)) {
        const bool listee = Extensions.contains(u'.' + e.suffix(), Qt::CaseInsensitive);
        if (listee == CopierTout) continue;
        if (ContientFichier(FichiersBase, e.filePath())) continue;
        resultat << e.absoluteFilePath();
    }
    return resultat;
}

IResultat CopierFichiersAssocies(const QStringList& Fichiers, const QString& NomCible) {
    for (const QString& source : Fichiers) {
        if (!QFileInfo(source).isFile()) continue;
        const QString cible = AvecExtension(NomCible, u'.' + QFileInfo(source).suffix());
        if (MemeFichier(source, cible)) continue;
        if (!CopierSur(source, cible))
            return Erreur(QStringLiteral("Erreur de copie du fichier %1 en %2").arg(source, cible));
    }
    return {};
}

// ---- Copies of a base ----

IResultat EnregistrerSous(TNetBase& Base, IEnregistrementSous& Demande,
                          std::vector<TypeModeOuvertureFichier> Modes, IProgressionBase* Progression,
                          const QString& DossierPropose, bool CopierTout, const QStringList& Extensions) {
    const QString ancienNom = Base.NomFichier();
    const TypeModeOuvertureFichier ancienMode = Base.ModeOuverture();
    const QString nomConfiguration = Base.NomFichierConfiguration();
    QStringList associes = ListerFichiersAssocies(ancienNom, Extensions, Base.NomsFichiers(), CopierTout);
    const bool avecAnciens = !Base.AnciensFichiers().isEmpty();
    const QStringList anciens = Base.AnciensFichiers();
    if (Modes.empty()) Modes = {ancienMode != GOF_Aucun ? ancienMode : GOF_LectureEcriture};

    // The files of the new name, open before anything is written.
    std::vector<TNetFichier> cibles;
    QStringList crees;
    QString nouveauNom;
    bool ecraser = false;
    const auto abandonnerCibles = [&] {
        for (TNetFichier& f : cibles)
            f.Fermer();
        for (const QString& n : crees)
            QFile::remove(n);
        cibles.clear();
        crees.clear();
    };
    for (;;) {
        QString nom;
        ecraser = false;
        if (!Demande.DemanderNomFichierEnregistrement(DossierPropose, nom, ecraser))
            throw EExceptionAbandonUtilisateur(QStringLiteral("Enregistrement abandonné"));
        if (nom.isEmpty()) continue;
        cibles = FichiersCibles(Base, nom);
        if (!ancienNom.isEmpty() && MemeFichier(cibles.front().NomFichier(), ancienNom)) {
            cibles.clear();
            break;
        }
        bool ouverts = false;
        bool refus = false;
        for (const TNetFichier& c : cibles)
            refus = refus || ContientFichier(Base.NomsFichiers(), c.NomFichier());
        // The first mode that opens every file of the new name; missing files are created.
        for (std::size_t m = 0; !refus && !ouverts && m < Modes.size(); ++m) {
            ouverts = true;
            for (TNetFichier& c : cibles) {
                try {
                    const bool existe = c.Existe();
                    const IResultat r = existe ? c.Ouvrir(Modes[m]) : c.CreerFichier(Modes[m]);
                    if (!existe && c.EstOuvert()) crees << c.NomFichier();
                    if (r && r->EstErreur()) ouverts = false;
                } catch (const ExceptionZef&) {
                    ouverts = false;
                }
                if (!ouverts) break;
            }
            if (!ouverts) {
                for (TNetFichier& c : cibles)
                    c.Fermer();
                for (const QString& n : crees)
                    QFile::remove(n);
                crees.clear();
            }
        }
        if (ouverts) {
            nouveauNom = cibles.front().NomFichier();
            break;
        }
        abandonnerCibles();
    }

    const bool nouveau = !cibles.empty();
    IResultat resultat;
    Base.EntrerEtat(EtatBaseEnregistrementSous);
    try {
        if (nouveau) {
            // After a conversion, the files of the older base are deleted by the next full save only when
            // the new name differs by its extension alone (the converted base replaces them); a base
            // saved under another name leaves them alone.
            const bool extensionSeule =
                QFileInfo(nouveauNom)
                        .completeBaseName()
                        .compare(QFileInfo(ancienNom).completeBaseName(), Qt::CaseInsensitive) == 0 &&
                QFileInfo(nouveauNom).absolutePath() == QFileInfo(ancienNom).absolutePath();
            if (avecAnciens) {
                QStringList liste = anciens;
                if (extensionSeule) liste << ancienNom;
                for (const QString& a : liste)
                    for (qsizetype i = associes.size() - 1; i >= 0; --i)
                        if (MemeFichier(associes[i], a)) associes.removeAt(i);
                Base.AffecterAnciensFichiers(extensionSeule ? liste : QStringList());
            }
            for (int i = 0; i < Base.NombreFichiers(); ++i)
                Base.Fichier(i).Fichier.Fermer();
            Base.AffecterNomFichier(nouveauNom);
            for (int i = 0; i < Base.NombreFichiers(); ++i)
                Base.Fichier(i).Fichier = std::move(cibles[std::size_t(i)]);
        }
        try {
            resultat = Base.EnregistrerEtParametres(Progression, 1);
        } catch (...) {
            if (nouveau) {
                // The base goes back to its previous files, which the failed save did not touch.
                for (int i = 0; i < Base.NombreFichiers(); ++i)
                    Base.Fichier(i).Fichier.Fermer();
                for (const QString& n : crees)
                    QFile::remove(n);
                Base.AffecterNomFichier(ancienNom);
                Base.AffecterAnciensFichiers(anciens);
                if (ancienMode != GOF_Aucun)
                    for (int i = 0; i < Base.NombreFichiers(); ++i)
                        if (Base.Fichier(i).Fichier.Existe()) Base.Fichier(i).Fichier.Ouvrir(ancienMode);
            }
            throw;
        }
        if (nouveau) {
            const QStringList nouveauxFichiers = Base.NomsFichiers();
            // The leftovers of a base that had the new name go now that the base is written there; the
            // user parameters the save has just written there stay.
            if (ecraser)
                SupprimerRestes(nouveauNom,
                                Demande.ParametresUtilisateurActifs()
                                    ? QString()
                                    : AvecExtension(nouveauNom, QStringLiteral(".CFG")),
                                nouveauxFichiers);
            if (Demande.ParametresUtilisateurActifs())
                for (qsizetype i = associes.size() - 1; i >= 0; --i)
                    if (MemeFichier(associes[i], nomConfiguration)) associes.removeAt(i);
            if (!avecAnciens)
                if (IResultat copie = CopierFichiersAssocies(associes, nouveauNom)) resultat = copie;
            Demande.FaireApresEnregistrerSous(ancienNom, Progression);
        }
        if (Progression) Progression->Terminer();
        if (nouveau) Demande.AjouterAuxBasesRecentes();
    } catch (...) {
        Base.QuitterEtat(EtatBaseEnregistrementSous);
        throw;
    }
    Base.QuitterEtat(EtatBaseEnregistrementSous);
    return resultat;
}

IResultat EnregistrerUneCopieSous(TNetBase& Base, const QString& NomFichier, bool SupprimerAvant,
                                  bool CopierTout, const QStringList& Extensions) {
    if (NomFichier.isEmpty()) return Erreur(QStringLiteral("Erreur écriture base"));
    const QStringList fichiersBase = Base.NomsFichiers();
    std::vector<TNetFichier> cibles = FichiersCibles(Base, NomFichier);
    for (const TNetFichier& c : cibles)
        if (ContientFichier(fichiersBase, c.NomFichier()))
            return Erreur(
                QStringLiteral("Appel EnregistrerUneCopieSous avec même fichier que la base source"));
    QString message;
    if (!DisqueUtilisable(cibles.front().NomFichier(), &message, false)) return Erreur(message);

    try {
        // Every image is built before anything is written: a base that cannot be written faithfully
        // leaves the target as it was.
        std::vector<QByteArray> images;
        for (int i = 0; i < Base.NombreFichiers(); ++i) {
            if (i == 0) {
                images.push_back(Base.ImageControle());
                continue;
            }
            IResultat echecs;
            images.push_back(EcrireImageBase(*Base.Fichier(i).Image, VersionProgramme(),
                                             cibles[std::size_t(i)].NomFichier(), echecs));
            if (echecs && echecs->EstErreur()) {
                auto erreur = std::make_shared<TErreur>(QStringLiteral("Erreur écriture base"));
                erreur->AjouterResultat(echecs);
                return erreur;
            }
        }
        for (std::size_t i = 0; i < cibles.size(); ++i)
            if (IResultat r = cibles[i].EcrireImageConstruite(images[i]); r && r->EstErreur()) return r;
    } catch (const EResultat& e) {
        return ResultatDe(e);
    } catch (const ExceptionZef& e) {
        return Erreur(e.message());
    }

    const QString nomCible = cibles.front().NomFichier();
    if (SupprimerAvant &&
        !SupprimerRestes(nomCible, AvecExtension(nomCible, QStringLiteral(".CFG")), Noms(cibles)))
        return Erreur(QStringLiteral("Impossible de supprimer les fichiers de meme nom avant écriture"));

    const TNetFichier& controle = Base.FichierControle().Fichier;
    if (controle.EstOuvert() && controle.Existe() &&
        !MemeFichier(AvecExtension(nomCible, controle.Extension()), Base.NomFichier()))
        return CopierFichiersAssocies(
            ListerFichiersAssocies(Base.NomFichier(), Extensions, fichiersBase, CopierTout), nomCible);
    return {};
}

IResultat CopierFichiers(TNetBase& Base, const QString& NomFichier) {
    try {
        const QStringList fichiersBase = Base.NomsFichiers();
        std::vector<std::pair<QString, QString>> copies;
        for (int i = 0; i < Base.NombreFichiers(); ++i) {
            const TNetFichier& f = Base.Fichier(i).Fichier;
            const QString cible =
                Base.NombreFichiers() > 1 ? AvecExtension(NomFichier, f.Extension()) : NomFichier;
            // A copy onto one of the base's own files would replace the file the base holds open.
            if (ContientFichier(fichiersBase, cible) || !f.Existe())
                return Erreur(TexteCopieImpossible(f.NomFichier(), cible));
            copies.emplace_back(f.NomFichier(), cible);
        }
        for (const auto& [source, cible] : copies)
            if (!CopierSur(source, cible)) return Erreur(TexteCopieImpossible(source, cible));
    } catch (const ExceptionZef& e) {
        return Erreur(e.message());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        return Erreur(QString::fromUtf8(e.what()));
    }
    return {};
}

IResultat CopierFichiers(TNetBase& Base, const QString& NomFichier, bool CopierTout,
                         const QStringList& Extensions) {
    if (IResultat r = CopierFichiers(Base, NomFichier)) return r;
    return CopierFichiersAssocies(
        ListerFichiersAssocies(Base.NomFichier(), Extensions, Base.NomsFichiers(), CopierTout), NomFichier);
}

bool SupprimerFichiersBase(TNetBase& Base) {
    bool tous = true;
    for (int i = 0; i < Base.NombreFichiers(); ++i) {
        const QString nom = Base.Fichier(i).Fichier.NomFichier();
        if (nom.isEmpty() || !QFileInfo::exists(nom)) continue;
        if (!QFile::remove(nom)) tous = false;
    }
    if (tous && !Base.NomFichier().isEmpty())
        SupprimerRestes(Base.NomFichier(), Base.NomFichierConfiguration(), {});
    return tous;
}

std::unique_ptr<TNetBase> Cloner(TNetBase& Base, const std::function<std::unique_ptr<TNetBase>()>& Creer) {
    std::unique_ptr<TNetBase> clone = Creer ? Creer() : nullptr;
    if (!clone) return nullptr;
    clone->EntrerEtat(EtatBaseClone);
    clone->AffecterVersion(Base.Version(), false);
    clone->InitialiserDonnees();
    clone->RechargerDepuis(Base.ImageControle());
    return clone;
}

// ---- Zip archives ----

TCompresseurZip::~TCompresseurZip() = default;

bool TCompresseurZip::AjouterFlux(const QString&, QIODevice&) {
    return false;
}

struct TCompresseurLibZip::Archive {
    zip_t* Zip = nullptr;
};

TCompresseurLibZip::TCompresseurLibZip(const QString& NomArchive) {
    AffecterNomArchive(NomArchive);
}

TCompresseurLibZip::~TCompresseurLibZip() {
    Fermer();
}

void TCompresseurLibZip::Fermer() {
    if (archive_ && archive_->Zip) zip_discard(archive_->Zip);
    archive_.reset();
}

void TCompresseurLibZip::AffecterNomArchive(const QString& NomArchive) {
    Fermer();
    nomArchive_ = QFileInfo(NomArchive).suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) == 0
                      ? NomArchive
                      : NomArchive + QStringLiteral(".zip");
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(nomArchive_).constData(), ZIP_CREATE, &code);
    if (z == nullptr) {
        zip_error_t erreur;
        zip_error_init_with_code(&erreur, code);
        const QString texte = QString::fromLocal8Bit(zip_error_strerror(&erreur));
        zip_error_fini(&erreur);
        throw EResultat(QStringLiteral("Impossible d'ouvrir l'archive %1 : %2").arg(nomArchive_, texte));
    }
    archive_ = std::make_unique<Archive>();
    archive_->Zip = z;
}

bool TCompresseurLibZip::AjouterFichier(const QString& NomFichier) {
    if (!QFileInfo(NomFichier).isFile()) return false;
    QFile fichier(NomFichier);
    if (!fichier.open(QIODevice::ReadOnly))
        throw EResultat(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(NomFichier));
    return AjouterFlux(NomFichier, fichier);
}

bool TCompresseurLibZip::AjouterFlux(const QString& NomFichier, QIODevice& Flux) {
    const QFileInfo info(NomFichier);
    if (!info.isFile()) return false;
    if (!archive_) throw EResultat(QStringLiteral("Aucune archive ouverte"));
    if (!Flux.isSequential()) Flux.seek(0);
    const QByteArray contenu = Flux.readAll();
    void* copie = std::malloc(std::size_t(std::max<qsizetype>(contenu.size(), 1)));
    if (copie == nullptr) throw std::bad_alloc();
    std::memcpy(copie, contenu.constData(), std::size_t(contenu.size()));
    zip_source_t* source = zip_source_buffer(archive_->Zip, copie, zip_uint64_t(contenu.size()), 1);
    if (source == nullptr) {
        std::free(copie);
        throw EResultat(QString::fromLocal8Bit(zip_strerror(archive_->Zip)));
    }
    // Items bear the bare file name.
    const zip_int64_t indice = zip_file_add(archive_->Zip, info.fileName().toUtf8().constData(), source,
                                            ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (indice < 0) {
        zip_source_free(source);
        throw EResultat(QString::fromLocal8Bit(zip_strerror(archive_->Zip)));
    }
    const auto* fichier = qobject_cast<const QFileDevice*>(&Flux);
    const QDateTime date =
        fichier ? fichier->fileTime(QFileDevice::FileModificationTime) : info.lastModified();
    if (date.isValid())
        zip_file_set_mtime(archive_->Zip, zip_uint64_t(indice), time_t(date.toSecsSinceEpoch()), 0);
    return true;
}

IResultat TCompresseurLibZip::Enregistrer() {
    if (!archive_) return Erreur(QStringLiteral("Aucune archive ouverte"));
    zip_t* z = archive_->Zip;
    if (zip_close(z) != 0) {
        const QString texte = QString::fromLocal8Bit(zip_strerror(z));
        zip_discard(z);
        archive_.reset();
        return Erreur(QStringLiteral("Impossible d'écrire l'archive %1 : %2").arg(nomArchive_, texte));
    }
    archive_.reset();
    // libzip writes beside the archive and renames; the content is made durable here.
    const int d = ::open(QFile::encodeName(nomArchive_).constData(), O_RDONLY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    SynchroniserDossier(QFileInfo(nomArchive_).absolutePath());
    return {};
}

namespace {

bool AjouterFichiersAssocies(const QStringList& fichiers, TCompresseurZip& zip) {
    bool ok = true;
    for (const QString& n : fichiers)
        ok = zip.AjouterFichier(n) && ok;
    return ok;
}

template <class F> bool ZipperEnNet(F&& f) {
    try {
        return f();
    } catch (const EExceptionNet&) {
        throw;
    } catch (const EResultat& e) {
        throw EExceptionNet(ResultatDe(e));
    } catch (const ExceptionZef& e) {
        throw EExceptionNet(e.message());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        throw EExceptionNet(QString::fromUtf8(e.what()));
    }
}

} // namespace

bool ZipperFichiers(TNetBase& Base, TCompresseurZip& Zip, bool CopierTout, const QStringList& Extensions) {
    return ZipperEnNet([&] {
        bool ok = true;
        for (int i = 0; i < Base.NombreFichiers(); ++i) {
            const TNetFichier& f = Base.Fichier(i).Fichier;
            QFile flux(f.NomFichier());
            if (!f.EstOuvert() || !f.Existe() || !flux.open(QIODevice::ReadOnly)) {
                ok = false;
                continue;
            }
            ok = Zip.AjouterFlux(f.NomFichier(), flux) && ok;
        }
        return AjouterFichiersAssocies(
                   ListerFichiersAssocies(Base.NomFichier(), Extensions, Base.NomsFichiers(), CopierTout),
                   Zip) &&
               ok;
    });
}

bool ZipperFichiers(const QString& NomFichierBase, TCompresseurZip& Zip, bool CopierTout,
                    const QStringList& Extensions) {
    return ZipperEnNet([&] {
        return AjouterFichiersAssocies(ListerFichiersAssocies(NomFichierBase, Extensions, {}, CopierTout),
                                       Zip);
    });
}
