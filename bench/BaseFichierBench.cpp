// Opening and saving a base file of about 20 MB against moving the same bytes raw.
//
// A base of three tables (classes, pupils referring to their class, lessons referring to a class and
// a pupil) is generated once and saved. Then, in the same run:
//   BM_OuvrirBase      reads the file and decodes it into new, empty tables (TNetFichier::Lire);
//   BM_LireBrut        reads the same file into fresh memory had as the opening has its own (its
//                      pages asked for in one call) and passes over every byte (MesuresBrutes.h, the
//                      baseline every benchmark shares);
//   BM_LireBrutReutilise reads it into memory the allocator hands back each time (information only);
//   BM_EnregistrerBase builds the image's pieces and replaces the file with them (new file, fsync,
//                      rename), as the program saves;
//   BM_EcrireBrut      writes the same bytes into a file and syncs it (MesuresBrutes.h).
// The run ends with the ratios; the goals are an opening within 3x the raw read and a save within 3x
// the raw write and sync. The opening is judged against the read into fresh memory: any first read
// of a file, and the opening itself, lands in memory never touched before, which on some machines
// (virtual ones above all) costs more than the copy from the page cache; both ask for their pages in
// one call, so that neither pays a fault per page that the other does not. A buffer that the
// allocator recycles from one iteration to the next is printed for information, not judged. The
// release of the memory after each fresh read is left out of the time, which only makes that
// baseline faster. The file goes to $ZEF_BENCH_DOSSIER
// (default: the temporary folder), which should be on a real disk for the sync to mean anything.
#include "MesuresBrutes.h"

#include "core/ChaineCourte.h"
#include "database/FichierBase.h"
#include "database/TableNet.h"
#include "database/Version.h"

#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TArticleClasse {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::int32_t Effectif;
};

struct TArticleEleve {
    std::uint32_t Ident;
    TypeChaineCourte30 Nom;
    TypeChaineCourte20 Prenom;
    std::uint32_t Classe; // record number of CLASSE
    double Naissance;
    std::int16_t Options;
    std::uint8_t Sexe;
};

struct TArticleCours {
    std::uint32_t Ident;
    std::uint32_t Classe; // CLASSE
    std::uint32_t Eleve;  // ELEVE (a tutor)
    std::int32_t Jour;
    std::int32_t Heure;
    std::int32_t Duree;
    TypeChaineCourte15 Matiere;
    std::uint32_t Poids[8];
};

std::shared_ptr<const TDescriptionTable> DescriptionClasse() {
    static const auto d = [] {
        using R = TArticleClasse;
        TDeclarationTable<R> t(QStringLiteral("CLASSE"), QStringLiteral("TNetClasse"));
        t.Champ(QStringLiteral("Nom"), &R::Nom).Champ(QStringLiteral("Effectif"), &R::Effectif);
        t.Index(true, {t.Cle(&R::Nom)});
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

std::shared_ptr<const TDescriptionTable> DescriptionEleve() {
    static const auto d = [] {
        using R = TArticleEleve;
        TDeclarationTable<R> t(QStringLiteral("ELEVE"), QStringLiteral("TNetEleve"));
        t.Champ(QStringLiteral("Nom"), &R::Nom)
            .Champ(QStringLiteral("Prenom"), &R::Prenom)
            .Reference(QStringLiteral("Classe"), &R::Classe, QStringLiteral("CLASSE"))
            .Date(QStringLiteral("Naissance"), &R::Naissance)
            .Champ(QStringLiteral("Options"), &R::Options)
            .Champ(QStringLiteral("Sexe"), &R::Sexe);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

std::shared_ptr<const TDescriptionTable> DescriptionCours() {
    static const auto d = [] {
        using R = TArticleCours;
        TDeclarationTable<R> t(QStringLiteral("COURS"), QStringLiteral("TNetCours"));
        t.Reference(QStringLiteral("Classe"), &R::Classe, QStringLiteral("CLASSE"))
            .Reference(QStringLiteral("Eleve"), &R::Eleve, QStringLiteral("ELEVE"))
            .Champ(QStringLiteral("Jour"), &R::Jour)
            .Champ(QStringLiteral("Heure"), &R::Heure)
            .Champ(QStringLiteral("Duree"), &R::Duree)
            .Champ(QStringLiteral("Matiere"), &R::Matiere)
            .Champ(QStringLiteral("Poids"), &R::Poids);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return d;
}

class BaseBench : public INetBaseTables {
public:
    bool EstDansEtat(int etat) const override { return etat == EtatBaseLecture; }
    TPublisherStd* PublisherTables() override { return nullptr; }
    TNetXi* TableXi(const QString& nom) override {
        const auto it = tables.find(nom);
        return it == tables.end() ? nullptr : it->second;
    }
    std::map<QString, TNetXi*> tables;
};

template <class R> class TableBench : public TNetTableEntite<R> {
public:
    TableBench(BaseBench& base, std::shared_ptr<const TDescriptionTable> d) : TNetTableEntite<R>(base, d) {
        base.tables[this->Nom()] = this;
        this->CreerXi();
    }
};

struct Base {
    BaseBench base;
    TableBench<TArticleClasse> classes{base, DescriptionClasse()};
    TableBench<TArticleEleve> eleves{base, DescriptionEleve()};
    TableBench<TArticleCours> cours{base, DescriptionCours()};
    TImageBase image{base};
    Base() {
        image.AjouterDonnee(classes);
        image.AjouterDonnee(eleves);
        image.AjouterDonnee(cours);
    }
};

constexpr std::uint32_t NombreClasses = 1000;
constexpr std::uint32_t NombreEleves = 100000;
constexpr std::uint32_t NombreCours = 60000;

void Remplir(Base& b) {
    std::mt19937 alea(42);
    std::vector<std::uint32_t> classes, eleves;
    for (std::uint32_t i = 0; i < NombreClasses; ++i) {
        TArticleClasse c{};
        c.Nom = QStringLiteral("Classe %1").arg(i);
        c.Effectif = std::int32_t(alea() % 35);
        std::uint32_t n = 0;
        b.classes.CreerArticle(c, n);
        classes.push_back(n);
    }
    for (std::uint32_t i = 0; i < NombreEleves; ++i) {
        TArticleEleve e{};
        e.Nom = QStringLiteral("Nom élève %1").arg(alea() % 100000);
        e.Prenom = QStringLiteral("Prénom %1").arg(i);
        e.Classe = classes[alea() % classes.size()];
        e.Naissance = 36000.0 + alea() % 4000;
        e.Options = std::int16_t(alea() % 16);
        e.Sexe = std::uint8_t(alea() % 2);
        std::uint32_t n = 0;
        b.eleves.CreerArticle(e, n);
        eleves.push_back(n);
    }
    for (std::uint32_t i = 0; i < NombreCours; ++i) {
        TArticleCours c{};
        c.Classe = classes[alea() % classes.size()];
        c.Eleve = eleves[alea() % eleves.size()];
        c.Jour = std::int32_t(alea() % 6);
        c.Heure = std::int32_t(alea() % 10);
        c.Duree = 1;
        c.Matiere = QStringLiteral("Matière %1").arg(alea() % 40);
        for (std::uint32_t& p : c.Poids)
            p = alea() % 100;
        std::uint32_t n = 0;
        b.cours.CreerArticle(c, n);
    }
}

// The generated base, its file and the file's bytes, shared by the measures.
struct Donnees {
    std::unique_ptr<QTemporaryDir> dossier;
    QString chemin;
    QString cheminBrut;
    std::unique_ptr<Base> base;
    QByteArray octets;
};

Donnees& Partagees() {
    static Donnees d = [] {
        Donnees r;
        const QByteArray choisi = qgetenv("ZEF_BENCH_DOSSIER");
        const QString parent = choisi.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(choisi);
        r.dossier = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/zef-bench-XXXXXX"));
        r.chemin = r.dossier->filePath(QStringLiteral("base.zef"));
        r.cheminBrut = r.dossier->filePath(QStringLiteral("brut.bin"));
        r.base = std::make_unique<Base>();
        Remplir(*r.base);
        TNetFichier f(r.chemin);
        if (f.Ecrire(r.base->image)) std::fprintf(stderr, "la base générée signale des erreurs\n");
        QFile fichier(r.chemin);
        if (fichier.open(QIODevice::ReadOnly)) r.octets = fichier.readAll();
        std::fprintf(stderr, "base de %.1f Mo: %s\n", double(r.octets.size()) / 1e6, qPrintable(r.chemin));
        return r;
    }();
    return d;
}

void BM_OuvrirBase(benchmark::State& state) {
    Donnees& d = Partagees();
    TNetFichier f(d.chemin);
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Base>();
        state.ResumeTiming();
        const IResultat r = f.Lire(b->image);
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        if (b->eleves.Nombre() != NombreEleves) state.SkipWithError("base mal relue");
        b.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * d.octets.size());
}

// Reads the whole file at `fd` into `cible` (at least its size), as a plain program would.
qsizetype LireTout(int fd, char* cible, qsizetype taille) {
    qsizetype fait = 0;
    while (fait < taille) {
        const ssize_t n = ::read(fd, cible + fait, std::size_t(taille - fait));
        if (n <= 0) break;
        fait += n;
    }
    return fait;
}

void BM_LireBrut(benchmark::State& state) {
    Donnees& d = Partagees();
    for (auto _ : state) {
        const double t = mesures_brutes::LectureBrute(d.chemin);
        if (t < 0) {
            state.SkipWithError("lecture brute");
            break;
        }
        state.SetIterationTime(t);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * d.octets.size());
}

void BM_LireBrutReutilise(benchmark::State& state) {
    Donnees& d = Partagees();
    for (auto _ : state) {
        // A new buffer each time, which the allocator serves from the memory the last one freed.
        const int fd = ::open(QFile::encodeName(d.chemin).constData(), O_RDONLY | O_CLOEXEC);
        struct stat etat {};
        ::fstat(fd, &etat);
        QByteArray lus(qsizetype(etat.st_size), Qt::Uninitialized);
        LireTout(fd, lus.data(), lus.size());
        ::close(fd);
        benchmark::DoNotOptimize(lus.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * d.octets.size());
}

void BM_EnregistrerBase(benchmark::State& state) {
    Donnees& d = Partagees();
    TNetFichier f(d.chemin);
    for (auto _ : state) {
        // As the program saves: the image's pieces built, checked, then written one after the other.
        IResultat echecs;
        const std::vector<QByteArray> pieces =
            PiecesImageBase(d.base->image, VersionProgramme(), d.chemin, echecs);
        const IResultat r = f.EcrirePiecesConstruites(pieces);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * d.octets.size());
}

void BM_EcrireBrut(benchmark::State& state) {
    Donnees& d = Partagees();
    for (auto _ : state) {
        const double t = mesures_brutes::EcritureBrute(d.octets, d.cheminBrut);
        if (t < 0) {
            state.SkipWithError("écriture brute");
            break;
        }
        state.SetIterationTime(t);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * d.octets.size());
}

// The two halves of the work, without the disk: decoding the bytes, building the image.
void BM_DecoderImage(benchmark::State& state) {
    Donnees& d = Partagees();
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Base>();
        state.ResumeTiming();
        const IResultat r = LireImageBase(d.octets, b->image, d.chemin);
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * d.octets.size());
}

void BM_ConstruireImage(benchmark::State& state) {
    Donnees& d = Partagees();
    for (auto _ : state) {
        IResultat r;
        const std::vector<QByteArray> pieces =
            PiecesImageBase(d.base->image, VersionProgramme(), d.chemin, r);
        benchmark::DoNotOptimize(pieces.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * d.octets.size());
}

BENCHMARK(BM_OuvrirBase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LireBrut)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LireBrutReutilise)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EnregistrerBase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EcrireBrut)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DecoderImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConstruireImage)->Unit(benchmark::kMillisecond)->UseRealTime();

class Rapporteur : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) temps[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> temps;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Rapporteur rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    benchmark::Shutdown();

    const auto ratio = [&](const char* a, const char* b, const char* texte, bool objectif) {
        const auto x = rapporteur.temps.find(a);
        const auto y = rapporteur.temps.find(b);
        if (x == rapporteur.temps.end() || y == rapporteur.temps.end() || y->second <= 0) return;
        const double r = x->second / y->second;
        if (objectif)
            std::printf("  %-58s %7.2f  (objectif <= 3: %s)\n", texte, r, r <= 3.0 ? "atteint" : "MANQUÉ");
        else
            std::printf("  %-58s %7.2f  (pour information)\n", texte, r);
    };
    std::printf("\nRatios:\n");
    ratio("BM_OuvrirBase", "BM_LireBrut", "ouverture / lecture brute en mémoire neuve", true);
    ratio("BM_OuvrirBase", "BM_LireBrutReutilise", "ouverture / lecture brute en mémoire recyclée", false);
    ratio("BM_EnregistrerBase", "BM_EcrireBrut", "enregistrement / écriture brute + fsync", true);
    return 0;
}
