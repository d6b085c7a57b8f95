#include "database/VerrouFichier.h"

#include "core/MemoireFraiche.h"

#include <QtCore/QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr off_t OctetPresence = 0;
constexpr off_t OctetEcriture = 1;

// What a mode does and what it lets others do.
struct TPartage {
    bool Ecrit;
    bool AutresLisent;
    bool AutresEcrivent;
};

TPartage Partage(TypeModeOuvertureFichier mode) {
    switch (mode) {
    case GOF_LectureSeule:
        return {false, true, true};
    case GOF_LectureEcriture:
        return {true, true, false};
    case GOF_LectureEcritureExclusive:
        return {true, false, false};
    case GOF_Aucun:
    case GOF_LectureSeuleExclusive:
        break;
    }
    return {false, true, false};
}

// F_RDLCK, F_WRLCK or F_UNLCK (not held) on each byte.
short VerrouPresence(TypeModeOuvertureFichier mode) {
    return Partage(mode).AutresLisent ? F_RDLCK : F_WRLCK;
}
short VerrouEcriture(TypeModeOuvertureFichier mode) {
    const TPartage p = Partage(mode);
    if (p.Ecrit) return F_WRLCK;
    return p.AutresEcrivent ? F_UNLCK : F_RDLCK;
}

bool Verrouiller(int descripteur, off_t octet, short genre) {
    if (genre == F_UNLCK) return true;
    struct flock verrou {};
    verrou.l_type = genre;
    verrou.l_whence = SEEK_SET;
    verrou.l_start = octet;
    verrou.l_len = 1;
    verrou.l_pid = 0; // required for open file description locks
    while (::fcntl(descripteur, F_OFD_SETLK, &verrou) != 0)
        if (errno != EINTR) return false;
    return true;
}

bool Conflit(int erreur) {
    return erreur == EAGAIN || erreur == EACCES;
}

} // namespace

bool ModeAvecEcriture(TypeModeOuvertureFichier Mode) {
    return Partage(Mode).Ecrit;
}

bool ModesCompatibles(TypeModeOuvertureFichier Premier, TypeModeOuvertureFichier Second) {
    const TPartage a = Partage(Premier);
    const TPartage b = Partage(Second);
    const auto permis = [](const TPartage& acces, const TPartage& partage) {
        return partage.AutresLisent && (!acces.Ecrit || partage.AutresEcrivent);
    };
    return permis(a, b) && permis(b, a);
}

TVerrouFichier::~TVerrouFichier() {
    Fermer();
}

TVerrouFichier::TVerrouFichier(TVerrouFichier&& Autre) noexcept
    : descripteur_(Autre.descripteur_), mode_(Autre.mode_) {
    Autre.descripteur_ = -1;
}

TVerrouFichier& TVerrouFichier::operator=(TVerrouFichier&& Autre) noexcept {
    if (this != &Autre) {
        Fermer();
        descripteur_ = Autre.descripteur_;
        mode_ = Autre.mode_;
        Autre.descripteur_ = -1;
    }
    return *this;
}

void TVerrouFichier::Fermer() {
    // Closing the last descriptor of the open file description releases its locks.
    if (descripteur_ >= 0) ::close(descripteur_);
    descripteur_ = -1;
}

TVerrouFichier::EOuverture TVerrouFichier::Ouvrir(const QString& Chemin, TypeModeOuvertureFichier Mode) {
    Fermer();
    const int acces = ModeAvecEcriture(Mode) ? O_RDWR : O_RDONLY;
    int d = -1;
    do {
        d = ::open(QFile::encodeName(Chemin).constData(), acces | O_CLOEXEC);
    } while (d < 0 && errno == EINTR);
    if (d < 0) return errno == ENOENT ? EOuverture::Absent : EOuverture::Echec;
    struct stat etat {};
    if (::fstat(d, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(d);
        return EOuverture::Echec;
    }
    return Adopter(d, Mode);
}

TVerrouFichier::EOuverture TVerrouFichier::Adopter(int Descripteur, TypeModeOuvertureFichier Mode) {
    if (Descripteur != descripteur_) Fermer();
    if (Descripteur < 0) return EOuverture::Echec;
    if (!Verrouiller(Descripteur, OctetPresence, VerrouPresence(Mode)) ||
        !Verrouiller(Descripteur, OctetEcriture, VerrouEcriture(Mode))) {
        const int erreur = errno;
        ::close(Descripteur);
        descripteur_ = -1;
        return Conflit(erreur) ? EOuverture::Refuse : EOuverture::Echec;
    }
    descripteur_ = Descripteur;
    mode_ = Mode;
    return EOuverture::Ouvert;
}

bool TVerrouFichier::DesigneLeFichier(const QString& Chemin) const {
    if (descripteur_ < 0) return false;
    struct stat ouvert {};
    struct stat nomme {};
    return ::fstat(descripteur_, &ouvert) == 0 &&
           ::stat(QFile::encodeName(Chemin).constData(), &nomme) == 0 && ouvert.st_dev == nomme.st_dev &&
           ouvert.st_ino == nomme.st_ino;
}

bool TVerrouFichier::LireTout(QByteArray& Octets) const {
    Octets.clear();
    struct stat etat {};
    if (descripteur_ < 0 || ::fstat(descripteur_, &etat) != 0) return false;
    if (etat.st_size < 0 || etat.st_size > std::numeric_limits<int>::max()) return false;
    QByteArray lus(static_cast<qsizetype>(etat.st_size), Qt::Uninitialized);
    PreparerMemoireFraiche(lus.data(), std::size_t(lus.size()));
    qsizetype fait = 0;
    while (fait < lus.size()) {
        const ssize_t n = ::pread(descripteur_, lus.data() + fait, std::size_t(lus.size() - fait), fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false; // shortened while read, or a read error
        fait += n;
    }
    // Grown while read: the copy would not be the whole file.
    char plus = 0;
    ssize_t n = 0;
    do {
        n = ::pread(descripteur_, &plus, 1, fait);
    } while (n < 0 && errno == EINTR);
    if (n != 0) return false;
    Octets = std::move(lus);
    return true;
}

TVerrouFichier::EOuverture TVerrouFichier::Sonder(const QString& Chemin, TypeModeOuvertureFichier Mode) {
    TVerrouFichier essai;
    return essai.Ouvrir(Chemin, Mode);
}

bool CreerFichierMarqueur(const QString& Chemin, const QByteArray& Contenu, QString* Erreur) {
    const QByteArray chemin = QFile::encodeName(Chemin);
    const auto refus = [&](const QString& cause) {
        if (Erreur != nullptr) *Erreur = QStringLiteral("%1 : %2").arg(Chemin, cause);
        return false;
    };
    const auto systeme = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    if (chemin.isEmpty()) return refus(QString::fromLocal8Bit(std::strerror(ENOENT)));
    struct stat etat {};
    if (::lstat(chemin.constData(), &etat) == 0) {
        if (S_ISLNK(etat.st_mode)) return refus(QStringLiteral("lien symbolique refusé"));
        if (!S_ISREG(etat.st_mode)) return refus(QStringLiteral("ce n'est pas un fichier"));
        if (::unlink(chemin.constData()) != 0 && errno != ENOENT) return refus(systeme());
    }
    const int d = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (d < 0) return refus(systeme());
    if (!EcrireTout(d, Contenu.constData(), Contenu.size())) {
        const QString cause = systeme();
        ::close(d);
        ::unlink(chemin.constData());
        return refus(cause);
    }
    if (::close(d) != 0) {
        const QString cause = systeme();
        ::unlink(chemin.constData());
        return refus(cause);
    }
    return true;
}

bool EcrireTout(int Descripteur, const char* Donnees, qint64 Taille) {
    while (Taille > 0) {
        const ssize_t n = ::write(Descripteur, Donnees, static_cast<size_t>(Taille));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        Donnees += n;
        Taille -= n;
    }
    return true;
}
