// The record tables and the base file as a school grows: a school like the demo one at 1x, 10x and 50x,
// each measure taken in a fresh process, five times (the runs of all measures interleaved), min /
// median / max, then the ratios judged.
//
//   echelle_bench               generates the schools (once, in $ZEF_BENCH_DOSSIER or the temporary
//                               folder), runs every measure and prints the table and the ratios;
//   echelle_bench --mesure M A  one measure M with argument A, printed as one number (seconds), the
//                               way the driver runs it in a child process.
//
// The school: classes, subjects, teachers, rooms, pupils (sorted unique index on surname, first name and
// birth date, an index on their class), lessons (references to a subject and a class, indexes on their
// place in the week and on their subject) and the lesson-resource links (references to a lesson and a
// teacher or room, indexes on both). A sixth of the records of every table is deleted before the save,
// so that idents are sparse and the file is the one a school that has lived writes.
//
// Measures:
//   ouvrir F / enregistrer F   TNetBase::Ouvrir and TNetBase::Enregistrer on the school at F times;
//   lire F                     read() of the same file into memory never touched before, then a pass
//                              over every byte (what any use of the bytes costs at least);
//   ecrire F                   write() of the same bytes into a new file, then fsync;
//   ordre F                    one order (own transaction) changing the place in the week of a random
//                              lesson of the whole table, the mean over many;
//   cle N                      in a table of N lesson records with their indexes: a save point, a change
//                              of a random record's indexed place, the undo; the mean over many, from the
//                              first change after the table is built.
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdreReseau.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// ---- The school's tables ----

struct TArticleClasseEch {
    std::uint32_t Ident;
    TypeChaineCourte10 Nom;
    TypeChaineCourte30 Libelle;
    std::int32_t Effectif;
};

struct TArticleMatiereEch {
    std::uint32_t Ident;
    TypeChaineCourte10 Code;
    TypeChaineCourte40 Libelle;
    std::uint32_t Couleur;
};

struct TArticleRessourceEch { // teachers and rooms
    std::uint32_t Ident;
    TypeChaineCourte25 Nom;
    TypeChaineCourte25 Prenom;
    TypeChaineCourte40 Adresse;
    std::int32_t Capacite;
    std::uint32_t Matiere; // MATIERE
};

struct TArticleEleveEch {
    std::uint32_t Ident;
    TypeChaineCourte25 Nom;
    TypeChaineCourte25 Prenom;
    TypeChaineCourte25 Prenom2;
    double Naissance;
    std::uint32_t Classe; // CLASSE
    TypeChaineCourte40 Adresse;
    TypeChaineCourte30 Ville;
    TypeChaineCourte16 NumeroNational;
    std::int16_t Options;
    std::uint8_t Sexe;
};

struct TArticleCoursEch {
    std::uint32_t Ident;
    std::uint32_t Matiere; // MATIERE
    std::uint32_t Classe;  // CLASSE
    std::int32_t Jour;
    std::int32_t Heure;
    std::int32_t Duree;
    std::uint32_t Semaines[4];
    TypeChaineCourte20 Commentaire;
};

struct TArticleLienEch {
    std::uint32_t Ident;
    std::uint32_t Cours;      // COURS
    std::uint32_t Professeur; // PROFESSEUR (0 for a room link)
    std::uint32_t Salle;      // SALLE (0 for a teacher link)
    std::int32_t Ponderation;
};

std::shared_ptr<const TDescriptionTable> DescriptionClasseEch() {
    using R = TArticleClasseEch;
    TDeclarationTable<R> t(QStringLiteral("CLASSE"), QStringLiteral("TNetClasse"));
    t.Champ(QStringLiteral("Nom"), &R::Nom)
        .Champ(QStringLiteral("Libelle"), &R::Libelle)
        .Champ(QStringLiteral("Effectif"), &R::Effectif);
    t.Index(true, {t.Cle(&R::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte10))});
    t.FormatCourantCompact();
    return t.Construire();
}

std::shared_ptr<const TDescriptionTable> DescriptionMatiereEch() {
    using R = TArticleMatiereEch;
    TDeclarationTable<R> t(QStringLiteral("MATIERE"), QStringLiteral("TNetMatiere"));
    t.Champ(QStringLiteral("Code"), &R::Code)
        .Champ(QStringLiteral("Libelle"), &R::Libelle)
        .Champ(QStringLiteral("Couleur"), &R::Couleur);
    t.Index(true, {t.Cle(&R::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte10))});
    t.FormatCourantCompact();
    return t.Construire();
}

std::shared_ptr<const TDescriptionTable> DescriptionRessourceEch(const QString& nom) {
    using R = TArticleRessourceEch;
    TDeclarationTable<R> t(nom, QStringLiteral("TNet") + nom);
    t.Champ(QStringLiteral("Nom"), &R::Nom)
        .Champ(QStringLiteral("Prenom"), &R::Prenom)
        .Champ(QStringLiteral("Adresse"), &R::Adresse)
        .Champ(QStringLiteral("Capacite"), &R::Capacite)
        .Reference(QStringLiteral("Matiere"), &R::Matiere, QStringLiteral("MATIERE"));
    t.Index(true, {t.Cle(&R::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte25)),
                   t.Cle(&R::Prenom, ComparerChainesCourtes, sizeof(TypeChaineCourte25)),
                   t.Cle(&R::Ident, ComparerCardinal)});
    t.Index(false, {t.Cle(&R::Matiere, ComparerCardinal)});
    t.FormatCourantCompact();
    return t.Construire();
}

std::shared_ptr<const TDescriptionTable> DescriptionEleveEch() {
    using R = TArticleEleveEch;
    TDeclarationTable<R> t(QStringLiteral("ELEVE"), QStringLiteral("TNetEleve"));
    t.Champ(QStringLiteral("Nom"), &R::Nom)
        .Champ(QStringLiteral("Prenom"), &R::Prenom)
        .Champ(QStringLiteral("Prenom2"), &R::Prenom2)
        .Date(QStringLiteral("Naissance"), &R::Naissance)
        .Reference(QStringLiteral("Classe"), &R::Classe, QStringLiteral("CLASSE"))
        .Champ(QStringLiteral("Adresse"), &R::Adresse)
        .Champ(QStringLiteral("Ville"), &R::Ville)
        .Champ(QStringLiteral("NumeroNational"), &R::NumeroNational)
        .Champ(QStringLiteral("Options"), &R::Options)
        .Champ(QStringLiteral("Sexe"), &R::Sexe);
    // As the real pupils': surname, first name and birth date, unique; then their class.
    t.Index(true,
            {t.Cle(&R::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte25)),
             t.Cle(&R::Prenom, ComparerChainesCourtes, sizeof(TypeChaineCourte25)), t.Cle(&R::Naissance)});
    t.Index(false, {t.Cle(&R::Classe, ComparerCardinal)});
    t.FormatCourantCompact();
    return t.Construire();
}

std::shared_ptr<const TDescriptionTable> DescriptionCoursEch() {
    using R = TArticleCoursEch;
    TDeclarationTable<R> t(QStringLiteral("COURS"), QStringLiteral("TNetCours"));
    t.Reference(QStringLiteral("Matiere"), &R::Matiere, QStringLiteral("MATIERE"))
        .Reference(QStringLiteral("Classe"), &R::Classe, QStringLiteral("CLASSE"))
        .Champ(QStringLiteral("Jour"), &R::Jour)
        .Champ(QStringLiteral("Heure"), &R::Heure)
        .Champ(QStringLiteral("Duree"), &R::Duree)
        .Champ(QStringLiteral("Semaines"), &R::Semaines)
        .Champ(QStringLiteral("Commentaire"), &R::Commentaire);
    t.Index(false, {t.Cle(&R::Jour, ComparerInteger), t.Cle(&R::Heure, ComparerInteger)});
    t.Index(false, {t.Cle(&R::Matiere, ComparerCardinal)});
    t.FormatCourantCompact();
    return t.Construire();
}

std::shared_ptr<const TDescriptionTable> DescriptionLienEch() {
    using R = TArticleLienEch;
    TDeclarationTable<R> t(QStringLiteral("LIENCOURS"), QStringLiteral("TNetLienCours"));
    t.Reference(QStringLiteral("Cours"), &R::Cours, QStringLiteral("COURS"))
        .Reference(QStringLiteral("Professeur"), &R::Professeur, QStringLiteral("PROFESSEUR"))
        .Reference(QStringLiteral("Salle"), &R::Salle, QStringLiteral("SALLE"))
        .Champ(QStringLiteral("Ponderation"), &R::Ponderation);
    t.Index(false, {t.Cle(&R::Cours, ComparerCardinal)});
    t.Index(false, {t.Cle(&R::Professeur, ComparerCardinal), t.Cle(&R::Salle, ComparerCardinal)});
    t.FormatCourantCompact();
    return t.Construire();
}

template <class R> using TableEch = TNetTableEntite<R>;

class BaseEcoleEch : public TNetBaseTrans {
public:
    explicit BaseEcoleEch(int numero) : TNetBaseTrans(numero) {}
    TableEch<TArticleClasseEch>* Classes = nullptr;
    TableEch<TArticleMatiereEch>* Matieres = nullptr;
    TableEch<TArticleRessourceEch>* Professeurs = nullptr;
    TableEch<TArticleRessourceEch>* Salles = nullptr;
    TableEch<TArticleEleveEch>* Eleves = nullptr;
    TableEch<TArticleCoursEch>* Cours = nullptr;
    TableEch<TArticleLienEch>* Liens = nullptr;

protected:
    void CreerDonnees() override {
        Instancier(QStringLiteral("CLASSE"), Classes, DescriptionClasseEch());
        Instancier(QStringLiteral("MATIERE"), Matieres, DescriptionMatiereEch());
        Instancier(QStringLiteral("PROFESSEUR"), Professeurs,
                   DescriptionRessourceEch(QStringLiteral("PROFESSEUR")));
        Instancier(QStringLiteral("SALLE"), Salles, DescriptionRessourceEch(QStringLiteral("SALLE")));
        Instancier(QStringLiteral("ELEVE"), Eleves, DescriptionEleveEch());
        Instancier(QStringLiteral("COURS"), Cours, DescriptionCoursEch());
        Instancier(QStringLiteral("LIENCOURS"), Liens, DescriptionLienEch());
    }

private:
    template <class R>
    void Instancier(const QString& nom, TableEch<R>*& cellule, std::shared_ptr<const TDescriptionTable> d) {
        InstancierTable<TableEch<R>>(nom, cellule,
                                     [this, d] { return std::make_unique<TableEch<R>>(*this, d); });
    }
};

class FabriqueEch : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override {
        return std::make_unique<BaseEcoleEch>(numero);
    }
};

BaseEcoleEch& NouvelleBaseEch() {
    static const bool installe = [] {
        InitialiserBasesOuvertes(std::make_shared<FabriqueEch>());
        return true;
    }();
    (void)installe;
    ListeNetBases().LibererTout();
    return dynamic_cast<BaseEcoleEch&>(*ObtenirNetBase(0));
}

double Maintenant() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---- The generator ----

// Records of the demo-like school at 1x; F times as many of each at F.
constexpr int ClassesParEchelle = 40, MatieresParEchelle = 40, ProfesseursParEchelle = 80,
              SallesParEchelle = 50, ElevesParEchelle = 1000, CoursParEchelle = 2500, LiensParCours = 3;

// Names as varied as a real school's: surnames from syllables, first names from a list.
QString NomAuHasard(std::mt19937& alea) {
    static const char* const syllabes[] = {
        "Ber", "nard", "Mar", "tin",  "Du",   "bois",  "Le",  "roy",  "Fon", "taine", "Gar", "nier",
        "Mo",  "reau", "Lau", "rent", "Gi",   "rard",  "Rou", "ssel", "Bon", "net",   "Che", "vrier",
        "Fa",  "ure",  "Mer", "cier", "Blan", "chard", "Per", "rin",  "Da",  "vid",   "Lam", "bert"};
    constexpr std::size_t n = sizeof syllabes / sizeof *syllabes;
    QString r;
    const int compte = 2 + int(alea() % 2);
    for (int i = 0; i < compte; ++i)
        r += QString::fromUtf8(syllabes[alea() % n]);
    return r.left(1) + r.mid(1).toLower();
}

QString PrenomAuHasard(std::mt19937& alea) {
    static const char* const prenoms[] = {
        "Léa",   "Hugo",    "Emma",   "Louis", "Chloé", "Jules",  "Inès", "Gabriel", "Manon",   "Arthur",
        "Jade",  "Raphaël", "Louise", "Adam",  "Lina",  "Nathan", "Zoé",  "Ethan",   "Camille", "Noah",
        "Sarah", "Lucas",   "Alice",  "Tom",   "Anna",  "Théo",   "Rose", "Paul"};
    return QString::fromUtf8(prenoms[alea() % (sizeof prenoms / sizeof *prenoms)]);
}

template <class R> std::uint32_t Creer(TableEch<R>& t, R& r) {
    std::uint32_t n = 0;
    if (t.CreerArticle(r, n)) {
        std::fprintf(stderr, "création refusée dans %s\n", qPrintable(t.Nom()));
        std::exit(2);
    }
    return n;
}

// Deletes about a sixth of the records, so that idents are sparse.
template <class R> void Eclaircir(TableEch<R>& t, std::mt19937& alea) {
    for (std::uint32_t n : t.TousLesNumeros())
        if (alea() % 6 == 0) t.SupprimerArticle(n);
}

void Generer(int echelle, const QString& chemin) {
    BaseEcoleEch& b = NouvelleBaseEch();
    QFile::remove(chemin);
    b.CreerNouvelleBase(chemin);
    std::mt19937 alea(1234);
    const auto nombre = [&](int parEchelle) { return parEchelle * echelle; };
    std::vector<std::uint32_t> classes, matieres, profs, salles, cours;
    for (int i = 0; i < nombre(ClassesParEchelle); ++i) {
        TArticleClasseEch c{};
        c.Nom = QStringLiteral("C%1").arg(i);
        c.Libelle = QStringLiteral("Classe %1").arg(i);
        c.Effectif = 20 + std::int32_t(alea() % 15);
        classes.push_back(Creer(*b.Classes, c));
    }
    for (int i = 0; i < nombre(MatieresParEchelle); ++i) {
        TArticleMatiereEch m{};
        m.Code = QStringLiteral("M%1").arg(i);
        m.Libelle = QStringLiteral("Matière numéro %1").arg(i);
        m.Couleur = alea();
        matieres.push_back(Creer(*b.Matieres, m));
    }
    const auto ressources = [&](TableEch<TArticleRessourceEch>& t, int combien,
                                std::vector<std::uint32_t>& v) {
        for (int i = 0; i < combien; ++i) {
            TArticleRessourceEch r{};
            r.Nom = NomAuHasard(alea);
            r.Prenom = PrenomAuHasard(alea);
            r.Adresse = QStringLiteral("%1 rue des écoles").arg(alea() % 300);
            r.Capacite = std::int32_t(alea() % 40);
            r.Matiere = matieres[alea() % matieres.size()];
            v.push_back(Creer(t, r));
        }
    };
    ressources(*b.Professeurs, nombre(ProfesseursParEchelle), profs);
    ressources(*b.Salles, nombre(SallesParEchelle), salles);
    for (int i = 0; i < nombre(ElevesParEchelle); ++i) {
        TArticleEleveEch e{};
        e.Nom = NomAuHasard(alea);
        e.Prenom = PrenomAuHasard(alea);
        e.Prenom2 = PrenomAuHasard(alea);
        e.Classe = classes[alea() % classes.size()];
        e.Adresse = QStringLiteral("%1 avenue du collège").arg(alea() % 500);
        e.Ville = QStringLiteral("Ville %1").arg(alea() % 200);
        e.NumeroNational = QStringLiteral("%1").arg(alea());
        e.Options = std::int16_t(alea() % 16);
        e.Sexe = std::uint8_t(alea() % 2);
        // Surname, first name and birth date are unique: another date when they are taken.
        for (;;) {
            e.Naissance = 36000.0 + alea() % 4000;
            std::uint32_t n = 0;
            if (!b.Eleves->CreerArticle(e, n)) break;
        }
    }
    for (int i = 0; i < nombre(CoursParEchelle); ++i) {
        TArticleCoursEch c{};
        c.Matiere = matieres[alea() % matieres.size()];
        c.Classe = classes[alea() % classes.size()];
        c.Jour = std::int32_t(alea() % 6);
        c.Heure = std::int32_t(alea() % 10);
        c.Duree = 1 + std::int32_t(alea() % 2);
        for (std::uint32_t& s : c.Semaines)
            s = alea();
        c.Commentaire = QStringLiteral("Cours %1").arg(i);
        const std::uint32_t n = Creer(*b.Cours, c);
        cours.push_back(n);
        for (int k = 0; k < LiensParCours; ++k) {
            TArticleLienEch l{};
            l.Cours = n;
            if (k < 2)
                l.Professeur = profs[alea() % profs.size()];
            else
                l.Salle = salles[alea() % salles.size()];
            l.Ponderation = std::int32_t(alea() % 4);
            Creer(*b.Liens, l);
        }
    }
    // Links first: a lesson, teacher or room that is deleted takes no link with it here, so the links
    // to deleted records are removed by hand, as the program's cascades would.
    Eclaircir(*b.Liens, alea);
    Eclaircir(*b.Eleves, alea);
    Eclaircir(*b.Cours, alea);
    for (std::uint32_t n : b.Liens->TousLesNumeros()) {
        TArticleLienEch l{};
        b.Liens->LireArticle(n, l);
        if (!b.Cours->Handle()->XiExiste(l.Cours)) b.Liens->SupprimerArticle(n);
    }
    if (IResultat r = b.Enregistrer(); r && r->EstErreur()) {
        std::fprintf(stderr, "enregistrement en erreur\n");
        std::exit(2);
    }
    b.Fermer();
    ListeNetBases().LibererTout();
}

// ---- The measures, each run in its own process ----

double MesurerOuvrir(const QString& chemin) {
    BaseEcoleEch& b = NouvelleBaseEch();
    const double debut = Maintenant();
    const IResultat r = b.Ouvrir(chemin, {GOF_LectureEcriture});
    const double duree = Maintenant() - debut;
    if ((r && r->EstErreur()) || b.Cours->Nombre() == 0) {
        std::fprintf(stderr, "ouverture en erreur\n");
        std::exit(2);
    }
    return duree;
}

double MesurerEnregistrer(const QString& chemin) {
    BaseEcoleEch& b = NouvelleBaseEch();
    b.Ouvrir(chemin, {GOF_LectureEcriture});
    const double debut = Maintenant();
    const IResultat r = b.Enregistrer();
    const double duree = Maintenant() - debut;
    if (r && r->EstErreur()) {
        std::fprintf(stderr, "enregistrement en erreur\n");
        std::exit(2);
    }
    return duree;
}

double MesurerLire(const QString& chemin) {
    const double debut = Maintenant();
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC);
    struct stat etat {};
    ::fstat(fd, &etat);
    const std::size_t taille = std::size_t(etat.st_size);
    auto* zone = static_cast<unsigned char*>(
        ::mmap(nullptr, taille + 8, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    std::size_t fait = 0;
    while (fait < taille) {
        const ssize_t n = ::read(fd, zone + fait, taille - fait);
        if (n <= 0) break;
        fait += std::size_t(n);
    }
    ::close(fd);
    // Every byte used once.
    std::uint64_t somme = 0;
    for (std::size_t i = 0; i < taille; i += 8) {
        std::uint64_t mot;
        std::memcpy(&mot, zone + i, 8);
        somme += mot;
    }
    const double duree = Maintenant() - debut;
    if (somme == 42) std::fprintf(stderr, " ");
    return duree;
}

double MesurerEcrire(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) std::exit(2);
    const QByteArray octets = f.readAll();
    const QByteArray cible = QFile::encodeName(chemin + QStringLiteral(".brut"));
    const double debut = Maintenant();
    const int fd = ::open(cible.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    const double duree = Maintenant() - debut;
    ::unlink(cible.constData());
    return duree;
}

// Changes the place in the week of one lesson.
class OrdrePlaceEch : public TOrdreReseau {
public:
    OrdrePlaceEch(TableEch<TArticleCoursEch>& t, std::uint32_t numero, std::int32_t jour)
        : t_(t), numero_(numero), jour_(jour) {}

protected:
    IResultat Traiter() override { return t_.ModifierChamp(numero_, QStringLiteral("Jour"), &jour_, 4); }

private:
    TableEch<TArticleCoursEch>& t_;
    std::uint32_t numero_;
    std::int32_t jour_;
};

double MesurerOrdre(const QString& chemin) {
    BaseEcoleEch& b = NouvelleBaseEch();
    b.Ouvrir(chemin, {GOF_LectureEcriture});
    const std::vector<std::uint32_t> cours = b.Cours->TousLesNumeros();
    std::mt19937 alea(77);
    constexpr int Ordres = 20000;
    const double debut = Maintenant();
    for (int i = 0; i < Ordres; ++i)
        OrdrePlaceEch(*b.Cours, cours[alea() % cours.size()], std::int32_t(alea() % 6)).Executer();
    return (Maintenant() - debut) / Ordres;
}

// A lesson record as the placement engine changes them.
struct CoursXiEch {
    std::uint32_t Ident;
    std::uint32_t Matiere;
    std::int32_t Jour;
    std::int32_t Heure;
    std::uint32_t Pere;
    std::uint8_t Statut;
    char Libelle[43];
};

double MesurerCle(std::uint32_t nombre) {
    XiTable<CoursXiEch> t(-1, 3);
    t.XiCreerIndex(1, 1, true);
    t.XiDefinirChampIndex(1, 1, &CoursXiEch::Ident, 0, ComparerCardinal);
    // The place in the week, unique with the ident; the subject; the status then the parent (lazy).
    t.XiCreerIndex(2, 3, true);
    t.XiDefinirChampIndex(2, 1, &CoursXiEch::Jour, 0, ComparerInteger);
    t.XiDefinirChampIndex(2, 2, &CoursXiEch::Heure, 0, ComparerInteger);
    t.XiDefinirChampIndex(2, 3, &CoursXiEch::Ident, 0, ComparerCardinal);
    t.XiCreerIndex(3, 2, false);
    t.XiDefinirChampIndex(3, 1, &CoursXiEch::Statut, 0, ComparerByte);
    t.XiDefinirChampIndex(3, 2, &CoursXiEch::Pere, 0, ComparerCardinal);
    std::mt19937 alea(5);
    for (std::uint32_t i = 1; i <= nombre; ++i) {
        CoursXiEch c{};
        c.Ident = i;
        c.Matiere = alea() % 40;
        c.Jour = std::int32_t(alea() % 6);
        c.Heure = std::int32_t(alea() % 10);
        c.Pere = i;
        c.Statut = std::uint8_t(alea() % 3);
        t.XiCreerArticleDepuis(c);
    }
    t.XiListerNumeros(3); // the lazy index placed, as after a load and a first display
    constexpr int Changements = 200000;
    std::vector<std::uint32_t> numeros(Changements);
    for (std::uint32_t& n : numeros)
        n = 1 + alea() % nombre;
    CoursXiEch c{};
    const double debut = Maintenant();
    for (int i = 0; i < Changements; ++i) {
        t.XiSauvegarderEtat();
        t.XiLireDans(numeros[std::size_t(i)], c);
        c.Jour = (c.Jour + 1 + i % 5) % 6;
        c.Statut = std::uint8_t((c.Statut + 1) % 3);
        t.XiModifierNumero(numeros[std::size_t(i)], c);
        t.XiRestaurerEtat();
    }
    return (Maintenant() - debut) / Changements;
}

// ---- The driver ----

struct Mesure {
    double min = 0, mediane = 0, max = 0;
};

std::string Executable() {
    char chemin[4096];
    const ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n <= 0) return "echelle_bench";
    chemin[n] = 0;
    return chemin;
}

// The command line running this executable with `arguments` (each quoted).
std::string Commande(std::initializer_list<std::string> arguments) {
    std::string c;
    c.append(1, '\'').append(Executable()).append(1, '\'');
    for (const std::string& a : arguments)
        c.append(" '").append(a).append(1, '\'');
    return c;
}

// One run of a measure in a fresh process: the number it prints.
double LancerUneFois(const std::string& mesure, const std::string& argument) {
    const std::string commande = Commande({"--mesure", mesure, argument});
    FILE* f = ::popen(commande.c_str(), "r");
    double x = -1;
    if (f == nullptr || std::fscanf(f, "%lf", &x) != 1 || x < 0) {
        std::fprintf(stderr, "la mesure %s %s a échoué\n", mesure.c_str(), argument.c_str());
        std::exit(2);
    }
    ::pclose(f);
    return x;
}

Mesure Resumer(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void Afficher(const char* titre, const Mesure& m, double echelle, const char* unite) {
    std::printf("  %-34s %10.3f %10.3f %10.3f  %s\n", titre, m.min * echelle, m.mediane * echelle,
                m.max * echelle, unite);
    std::fflush(stdout);
}

void Juger(const char* texte, double ratio, double objectif) {
    std::printf("  %-62s %6.2f  (goal <= %.1f: %s)\n", texte, ratio, objectif,
                ratio <= objectif ? "met" : "MISSED");
}

int Piloter() {
    const QByteArray choisi = qgetenv("ZEF_BENCH_DOSSIER");
    const QString dossier = (choisi.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(choisi)) +
                            QStringLiteral("/zef-echelle");
    QDir().mkpath(dossier);
    const int echelles[] = {1, 10, 50};
    double tailleMo[3];
    for (int i = 0; i < 3; ++i) {
        const QString chemin = dossier + QStringLiteral("/ecole%1.zef").arg(echelles[i]);
        if (!QFileInfo::exists(chemin)) {
            std::fprintf(stderr, "generating the school at %dx...\n", echelles[i]);
            const std::string commande =
                Commande({"--generer", std::to_string(echelles[i]), chemin.toStdString()});
            if (std::system(commande.c_str()) != 0) return 2;
        }
        tailleMo[i] = double(QFileInfo(chemin).size()) / 1e6;
    }
    std::printf("Medians of 5 runs, each in a fresh process, the runs of all measures interleaved "
                "(min / median / max).\n");
    // Times are wall-clock: a loaded machine stretches them, so its load is printed with them.
    if (QFile charge(QStringLiteral("/proc/loadavg")); charge.open(QIODevice::ReadOnly))
        std::printf("Load average: %s", charge.readLine().constData());
    // Every measure of every size once, five times over, so that a change of the machine's load
    // weighs on all of them alike rather than on the sizes measured at that moment.
    const char* const mesures[] = {"ouvrir", "lire", "enregistrer", "ecrire", "ordre"};
    const std::uint32_t tailles[] = {1000, 100000, 1000000};
    std::vector<double> valeurs[6][3];
    for (int tour = 0; tour < 5; ++tour) {
        for (int m = 0; m < 5; ++m)
            for (int i = 0; i < 3; ++i)
                valeurs[m][i].push_back(LancerUneFois(
                    mesures[m], (dossier + QStringLiteral("/ecole%1.zef").arg(echelles[i])).toStdString()));
        for (int i = 0; i < 3; ++i)
            valeurs[5][i].push_back(LancerUneFois("cle", std::to_string(tailles[i])));
    }
    Mesure ouvrir[3], lire[3], enregistrer[3], ecrire[3], ordre[3], cle[3];
    for (int i = 0; i < 3; ++i) {
        ouvrir[i] = Resumer(valeurs[0][i]);
        lire[i] = Resumer(valeurs[1][i]);
        enregistrer[i] = Resumer(valeurs[2][i]);
        ecrire[i] = Resumer(valeurs[3][i]);
        ordre[i] = Resumer(valeurs[4][i]);
        cle[i] = Resumer(valeurs[5][i]);
        std::printf("School at %dx (%.1f MB):\n", echelles[i], tailleMo[i]);
        Afficher("open (TNetBase::Ouvrir)", ouvrir[i], 1e3, "ms");
        Afficher("raw read touching every byte", lire[i], 1e3, "ms");
        Afficher("save (TNetBase::Enregistrer)", enregistrer[i], 1e3, "ms");
        Afficher("raw write + fsync", ecrire[i], 1e3, "ms");
        Afficher("order on a random lesson", ordre[i], 1e6, "us");
    }
    std::printf("Key change + undo under a save point, random records:\n");
    for (int i = 0; i < 3; ++i) {
        char titre[64];
        std::snprintf(titre, sizeof titre, "%u records", tailles[i]);
        Afficher(titre, cle[i], 1e9, "ns");
    }
    std::printf("\nRatios (medians):\n");
    Juger("open / raw read at 10x", ouvrir[1].mediane / lire[1].mediane, 3);
    Juger("save / raw write + fsync at 10x", enregistrer[1].mediane / ecrire[1].mediane, 3);
    Juger("open time per MB, 50x / 1x", (ouvrir[2].mediane / tailleMo[2]) / (ouvrir[0].mediane / tailleMo[0]),
          1.5);
    Juger("save time per MB, 50x / 1x",
          (enregistrer[2].mediane / tailleMo[2]) / (enregistrer[0].mediane / tailleMo[0]), 1.5);
    Juger("key change + undo, 1M / 1k records", cle[2].mediane / cle[0].mediane, 2);
    Juger("order on a random lesson, 50x / 1x", ordre[2].mediane / ordre[0].mediane, 1.5);
    std::printf("  %-62s %6.2f  (information)\n", "open / raw read at 50x",
                ouvrir[2].mediane / lire[2].mediane);
    std::printf("  %-62s %6.2f  (information)\n", "save / raw write + fsync at 50x",
                enregistrer[2].mediane / ecrire[2].mediane);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--generer") == 0) {
        Generer(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--mesure") == 0) {
        const std::string mesure = argv[2];
        const QString argument = QString::fromLocal8Bit(argv[3]);
        double x = -1;
        if (mesure == "ouvrir")
            x = MesurerOuvrir(argument);
        else if (mesure == "enregistrer")
            x = MesurerEnregistrer(argument);
        else if (mesure == "lire")
            x = MesurerLire(argument);
        else if (mesure == "ecrire")
            x = MesurerEcrire(argument);
        else if (mesure == "ordre")
            x = MesurerOrdre(argument);
        else if (mesure == "cle")
            x = MesurerCle(std::uint32_t(std::strtoul(argv[3], nullptr, 10)));
        std::printf("%.9f\n", x);
        // Leave without tearing the base down: the measure is taken, the process ends.
        std::fflush(stdout);
        std::_Exit(x < 0 ? 2 : 0);
    }
    return Piloter();
}
