// Cost of a unit order, each in its own transaction, as the base grows: the cost per order must not
// depend on the number of records (goal: 100k records within 1.5x of 10k).
#include "database/BasesOuvertes.h"
#include "database/NetBaseTrans.h"
#include "database/OrdreReseau.h"

#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

struct TArticleEleve {
    std::uint32_t Ident;
    TypeChaineCourte20 Nom;
    std::int32_t Age;
};

std::shared_ptr<const TDescriptionTable> Description(const QString& nom) {
    using R = TArticleEleve;
    TDeclarationTable<R> t(nom, QStringLiteral("TNet") + nom);
    t.Champ(QStringLiteral("Nom"), &R::Nom).Champ(QStringLiteral("Age"), &R::Age);
    t.FormatCourantCompact();
    return t.Construire();
}

using TableEleves = TNetTableEntite<TArticleEleve>;

class BaseBench : public TNetBaseTrans {
public:
    explicit BaseBench(int numero) : TNetBaseTrans(numero) {}
    TableEleves* Tables[3] = {};

protected:
    void CreerDonnees() override {
        const char* noms[3] = {"ELEVE", "PARENT", "GROUPE"};
        for (int i = 0; i < 3; ++i) {
            const QString nom = QString::fromLatin1(noms[i]);
            InstancierTable<TableEleves>(nom, Tables[i], [this, nom] {
                return std::make_unique<TableEleves>(*this, Description(nom));
            });
        }
    }
};

class Fabrique : public TCustomInstanciateurNetBase {
public:
    std::unique_ptr<TNetBase> Instancier(int numero) override { return std::make_unique<BaseBench>(numero); }
};

// Changes the age of one pupil.
class OrdreAge : public TOrdreReseau {
public:
    OrdreAge(TableEleves& t, std::uint32_t numero, std::int32_t age) : t_(t), numero_(numero), age_(age) {}

protected:
    IResultat Traiter() override {
        return t_.ModifierChamp(numero_, QStringLiteral("Age"), &age_, sizeof age_);
    }

private:
    TableEleves& t_;
    std::uint32_t numero_;
    std::int32_t age_;
};

// Microseconds per order: the best of three rounds of 10,000 orders, each on a pupil among the first
// `etendue` records of the main table (0: the whole table).
double CoutParOrdre(int nombreArticles, std::uint32_t etendue, const QString& dossier) {
    ListeNetBases().LibererTout();
    auto& b = dynamic_cast<BaseBench&>(*ObtenirNetBase(0));
    b.CreerNouvelleBase(dossier + QStringLiteral("/bench%1.zef").arg(nombreArticles));
    // Most records in the first table, some in the others.
    const int parTable[3] = {nombreArticles * 8 / 10, nombreArticles / 10, nombreArticles / 10};
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < parTable[t]; ++i) {
            TArticleEleve e{};
            e.Nom = QStringLiteral("Eleve %1").arg(i);
            e.Age = 11 + i % 7;
            std::uint32_t n = 0;
            b.Tables[t]->CreerArticle(e, n);
        }
    const std::uint32_t portee = etendue != 0 ? etendue : std::uint32_t(parTable[0]);
    constexpr int Ordres = 10000;
    double meilleur = 1e300;
    for (int tour = 0; tour < 3; ++tour) {
        const auto debut = std::chrono::steady_clock::now();
        for (int i = 0; i < Ordres; ++i) {
            const std::uint32_t numero = 1 + std::uint32_t((std::uint64_t(i) * 7919) % portee);
            OrdreAge(*b.Tables[0], numero, 10 + (i + tour) % 9).Executer();
        }
        const auto fin = std::chrono::steady_clock::now();
        meilleur =
            std::min(meilleur, std::chrono::duration<double, std::micro>(fin - debut).count() / Ordres);
    }
    ListeNetBases().LibererTout();
    return meilleur;
}

void Mesurer(const char* titre, std::uint32_t etendue, const QString& dossier) {
    const double petit = CoutParOrdre(10000, etendue, dossier);
    const double grand = CoutParOrdre(100000, etendue, dossier);
    std::printf("%s\n", titre);
    std::printf("  10k records:  %.3f us per order\n", petit);
    std::printf("  100k records: %.3f us per order\n", grand);
    std::printf("  ratio 100k / 10k: %.2f (goal: at most 1.5)\n", grand / petit);
}

} // namespace

int main() {
    QTemporaryDir dossier;
    InitialiserBasesOuvertes(std::make_shared<Fabrique>());
    CoutParOrdre(10000, 0, dossier.path()); // warm-up
    // The same records in both bases: what the transactions cost as the base grows.
    Mesurer("Orders on 1,000 pupils", 1000, dossier.path());
    // Any pupil of the base: the larger base also misses the processor's caches more often.
    Mesurer("Orders on any pupil", 0, dossier.path());
    return 0;
}
