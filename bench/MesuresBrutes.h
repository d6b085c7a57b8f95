// The raw baselines the base file's open and save are judged against, shared by the benchmarks so
// that they all compare with the same thing:
//   LectureBrute    read() of the whole file into fresh memory had the way the open has its own buffer
//                   (a byte array whose pages PreparerMemoireFraiche asks for in one call), then one
//                   pass over every byte: what any use of the bytes costs at least. Memory taken page
//                   by page would make the baseline pay faults the open does not pay, and look slower
//                   than a read is;
//   EcritureBrute   write() of the bytes into a new file, then fsync.
// Both answer seconds of wall-clock time, or a negative number when the file system refused.
#pragma once
#include "core/MemoireFraiche.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mesures_brutes {

inline double Secondes() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Keeps the sum of the bytes alive, so that the pass over them is not optimised away.
inline volatile std::uint64_t PuitsLectureBrute = 0;

inline double LectureBrute(const QString& chemin) {
    const QByteArray nom = QFile::encodeName(chemin);
    const double debut = Secondes();
    const int fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat etat {};
    ::fstat(fd, &etat);
    const std::size_t taille = std::size_t(etat.st_size);
    // Eight bytes more, so that the pass below reads whole words.
    QByteArray zone(qsizetype(taille + 8), Qt::Uninitialized);
    PreparerMemoireFraiche(zone.data(), std::size_t(zone.size()));
    auto* octets = reinterpret_cast<unsigned char*>(zone.data());
    std::memset(octets + taille, 0, 8);
    std::size_t fait = 0;
    while (fait < taille) {
        const ssize_t n = ::read(fd, octets + fait, taille - fait);
        if (n <= 0) break;
        fait += std::size_t(n);
    }
    ::close(fd);
    std::uint64_t somme = 0;
    for (std::size_t i = 0; i < taille; i += 8) {
        std::uint64_t mot;
        std::memcpy(&mot, octets + i, 8);
        somme += mot;
    }
    const double duree = Secondes() - debut;
    PuitsLectureBrute = PuitsLectureBrute + somme;
    // The release of the memory is left out of the time, which only makes the baseline faster.
    return fait == taille ? duree : -1;
}

inline double EcritureBrute(const QByteArray& octets, const QString& cible) {
    const QByteArray nom = QFile::encodeName(cible);
    const double debut = Secondes();
    const int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const char* p = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, std::size_t(reste));
        if (n <= 0) break;
        p += n;
        reste -= n;
    }
    ::fsync(fd);
    ::close(fd);
    const double duree = Secondes() - debut;
    ::unlink(nom.constData());
    return reste == 0 ? duree : -1;
}

} // namespace mesures_brutes
