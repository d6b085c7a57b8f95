// The open modes of a base file and the advisory locks that carry their sharing rules.
//
// Each mode says what the opener does with the file and what it lets others do at the same time:
//
//   mode                          access        others may
//   GOF_Aucun                     read          read
//   GOF_LectureSeule              read          read and write
//   GOF_LectureEcriture           read, write   read
//   GOF_LectureEcritureExclusive  read, write   nothing
//   GOF_LectureSeuleExclusive     read          read
//
// Two openers get along when each one's access is allowed by the other. That relation is carried by
// open file description locks (they belong to the opened file, so two openers in one process conflict
// as two processes do) on two bytes of the file:
//   byte 0, presence: every opener holds it shared; the exclusive mode holds it exclusive;
//   byte 1, writing: the openers that refuse writers hold it shared, the writers hold it exclusive;
//                    the plain reader that lets others write does not hold it.
// The locks are advisory: only programs that take them are held off.
#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <vector>

enum TypeModeOuvertureFichier : int {
    GOF_Aucun = 0,
    GOF_LectureSeule = 1,
    GOF_LectureEcriture = 2,
    GOF_LectureEcritureExclusive = 3,
    GOF_LectureSeuleExclusive = 4,
};
// The modes to try in order when a base is opened.
using TModeOuvertureFichierDynArray = std::vector<TypeModeOuvertureFichier>;

// The mode lets its opener write.
bool ModeAvecEcriture(TypeModeOuvertureFichier Mode);
// Two openers in these modes may hold the same file at once.
bool ModesCompatibles(TypeModeOuvertureFichier Premier, TypeModeOuvertureFichier Second);

// One open file together with the locks of its mode, held until it is closed or destroyed.
class TVerrouFichier {
public:
    enum class EOuverture {
        Ouvert, // open and locked
        Absent, // no such file
        Refuse, // another opener holds it in a conflicting mode
        Echec,  // the system refused to open it
    };

    TVerrouFichier() = default;
    ~TVerrouFichier();
    TVerrouFichier(TVerrouFichier&& Autre) noexcept;
    TVerrouFichier& operator=(TVerrouFichier&& Autre) noexcept;
    TVerrouFichier(const TVerrouFichier&) = delete;
    TVerrouFichier& operator=(const TVerrouFichier&) = delete;

    // Opens the existing file in the mode and takes its locks, without waiting for other openers.
    // Closes what was open before.
    EOuverture Ouvrir(const QString& Chemin, TypeModeOuvertureFichier Mode);
    // Takes over an open descriptor (opened for reading and writing) and takes the mode's locks on it;
    // on failure the descriptor is closed.
    EOuverture Adopter(int Descripteur, TypeModeOuvertureFichier Mode);
    // Releases the locks and closes the file.
    void Fermer();

    bool EstOuvert() const { return descripteur_ >= 0; }
    TypeModeOuvertureFichier Mode() const { return mode_; }
    int Descripteur() const { return descripteur_; }
    // The name still leads to the open file (a replacement by another opener makes it false).
    bool DesigneLeFichier(const QString& Chemin) const;
    // The whole content of the open file; false when it cannot be read whole.
    bool LireTout(QByteArray& Octets) const;

    // Whether an opener in that mode would be let in now; nothing is kept.
    static EOuverture Sonder(const QString& Chemin, TypeModeOuvertureFichier Mode);

private:
    int descripteur_ = -1;
    TypeModeOuvertureFichier mode_ = GOF_Aucun;
};

// Makes a small marker file (the lock file naming the station that writes a base, the marker of a
// save in progress) at Chemin with that content, without ever following a symbolic link: a link of
// that name is refused, an earlier regular file of that name replaced, the new file created
// exclusively. False, with the cause in Erreur, when it could not be made; nothing is left then.
bool CreerFichierMarqueur(const QString& Chemin, const QByteArray& Contenu, QString* Erreur = nullptr);

// Writes all the bytes to the descriptor, whatever the number of system calls it takes. False with errno
// set when the system refused (ENOSPC when it wrote nothing).
bool EcrireTout(int Descripteur, const char* Donnees, qint64 Taille);
