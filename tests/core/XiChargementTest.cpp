#include "core/ChaineCourte.h"
#include "core/Xi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace cas_XiChargementTest {

// A bulk load must give what creating the records one by one gives: the same numbers, statuses and
// refusing index for every record, and the same index orders, whatever the keys (names that differ
// only by case, accents or bytes beyond their length, equal keys on one or two unique indexes).

struct ArticleCharge {
    uint32_t ident;
    TypeChaineCourte<10> nom;
    TypeChaineCourte<10> prenom;
    double naissance;
    uint32_t code;
    int32_t classe;
};

constexpr int IndexNomCharge = 1;     // sorted: name, first name, birth date
constexpr int IndexCodeCharge = 2;    // sorted: code
constexpr int IndexClasseCharge = 3;  // lazy: class, then name in reverse
constexpr int IndexIdentCharge = 4;   // sorted: ident
constexpr int IndexPrenomCharge = 5;  // sorted: first name in reverse, name, ident
constexpr int IndexNombresCharge = 6; // sorted: class in reverse, code, birth date (numbers only)

XiTable<ArticleCharge> tableCharge(int32_t nbMax) {
    using R = ArticleCharge;
    XiTable<R> t(nbMax, 6);
    t.XiCreerIndex(IndexNomCharge, 3, true);
    t.XiDefinirChampIndex(IndexNomCharge, 1, &R::nom, sizeof(R::nom), ComparerChainesCourtes);
    t.XiDefinirChampIndex(IndexNomCharge, 2, &R::prenom, sizeof(R::prenom), ComparerChainesCourtesInverse);
    t.XiDefinirChampIndex(IndexNomCharge, 3, &R::naissance, 8, ComparerReels);
    t.XiCreerIndex(IndexCodeCharge, 1, true);
    t.XiDefinirChampIndex(IndexCodeCharge, 1, &R::code, 0, ComparerCardinalInverse);
    t.XiCreerIndex(IndexClasseCharge, 2, false);
    t.XiDefinirChampIndex(IndexClasseCharge, 1, &R::classe, 0, ComparerInteger);
    t.XiDefinirChampIndex(IndexClasseCharge, 2, &R::nom, sizeof(R::nom), ComparerChainesCourtesInverse);
    t.XiCreerIndex(IndexIdentCharge, 1, true);
    t.XiDefinirChampIndex(IndexIdentCharge, 1, &R::ident, 0, ComparerCardinal);
    t.XiCreerIndex(IndexPrenomCharge, 3, true);
    t.XiDefinirChampIndex(IndexPrenomCharge, 1, &R::prenom, sizeof(R::prenom), ComparerChainesCourtesInverse);
    t.XiDefinirChampIndex(IndexPrenomCharge, 2, &R::nom, sizeof(R::nom), ComparerChainesCourtes);
    t.XiDefinirChampIndex(IndexPrenomCharge, 3, &R::ident, 0, ComparerCardinal);
    t.XiCreerIndex(IndexNombresCharge, 3, true);
    t.XiDefinirChampIndex(IndexNombresCharge, 1, &R::classe, 0, ComparerIntegerInverse);
    t.XiDefinirChampIndex(IndexNombresCharge, 2, &R::code, 0, ComparerCardinal);
    t.XiDefinirChampIndex(IndexNombresCharge, 3, &R::naissance, 8, ComparerReels);
    return t;
}

// Names that collate equal ignoring case but not accents, or differ only by punctuation.
const char16_t* const NomsCharge[] = {
    u"Dupont",  u"DUPONT",  u"dupont",  u"Dupónt", u"Élise",  u"Elise",   u"élise",    u"ELISE",
    u"Lefèvre", u"Lefevre", u"LEFÈVRE", u"Müller", u"Muller", u"O'Brien", u"Obrien",   u"de Tour",
    u"De-Tour", u"",        u"Zoé",     u"zoe",    u"Œuvre",  u"oeuvre",  u"Ångström", u"angstrom"};

void remplirCharge(TypeChaineCourte<10>& s, std::mt19937& alea) {
    const auto& nom = NomsCharge[alea() % std::size(NomsCharge)];
    std::memset(&s, 0, sizeof s);
    s = QString::fromUtf16(nom);
    // Units beyond the length are not part of the text; a damaged length reads the whole field.
    for (int i = s.Longueur; i < 10; ++i)
        if (alea() % 4 == 0) s.Caracteres[i] = char16_t(u'a' + alea() % 26);
    if (alea() % 50 == 0) s.Longueur = 0xFFFF;
}

std::vector<ArticleCharge> articlesCharge(std::mt19937& alea, size_t nombre) {
    const double naissances[] = {0.0, -0.0, 1.5, 40000.25};
    std::vector<ArticleCharge> v(nombre);
    for (size_t i = 0; i < nombre; ++i) {
        ArticleCharge& a = v[i];
        std::memset(&a, 0, sizeof a);
        a.ident = uint32_t(alea() % (nombre * 4) + 1); // a few equal idents
        remplirCharge(a.nom, alea);
        remplirCharge(a.prenom, alea);
        a.naissance = naissances[alea() % std::size(naissances)];
        a.code = uint32_t(alea() % (nombre * 3));
        a.classe = int32_t(alea() % 7) - 3;
    }
    return v;
}

struct IssueCharge {
    uint32_t numero;
    int32_t statut;
    int refus;
    bool operator==(const IssueCharge&) const = default;
};

IssueCharge creerCharge(XiTable<ArticleCharge>& t, const ArticleCharge& a) {
    const uint32_t n = t.XiCreerArticleDepuis(a);
    return {n, t.XiStatut(), n == 0 && t.XiStatut() == -2 ? t.NumeroIndexRefus() : 0};
}

void comparerIndexCharge(XiTable<ArticleCharge>& enBloc, XiTable<ArticleCharge>& unParUn) {
    ASSERT_EQ(enBloc.XiNombre(), unParUn.XiNombre());
    for (int i = 0; i <= IndexNombresCharge; ++i) {
        SCOPED_TRACE(i);
        const std::vector<uint32_t> attendus = unParUn.XiListerNumeros(i);
        EXPECT_EQ(enBloc.XiListerNumeros(i), attendus);
        for (size_t p = 0; p < attendus.size(); p += 7)
            EXPECT_EQ(enBloc.XiPositionNumero(attendus[p], i), uint32_t(p + 1));
    }
}

// What happens to both tables at step k of the load (a change or a query made by a hook), if anything.
enum class InterventionCharge { Aucune, Modification, Suppression, Recherche, SauvegardeAnnulee };

// annonce: the count both tables are told of before the load (XiReserver), 0 for none.
void verifierCharge(uint32_t graine, size_t nombre, int32_t nbMax, InterventionCharge intervention,
                    uint32_t annonce = 0) {
    SCOPED_TRACE(testing::Message() << "graine " << graine << ", intervention " << int(intervention));
    std::mt19937 alea(graine);
    const std::vector<ArticleCharge> articles = articlesCharge(alea, nombre);
    XiTable<ArticleCharge> enBloc = tableCharge(nbMax);
    XiTable<ArticleCharge> unParUn = tableCharge(nbMax);
    const size_t etape = nombre / 2;
    if (annonce != 0) {
        enBloc.XiReserver(annonce);
        unParUn.XiReserver(annonce);
    }
    ASSERT_TRUE(enBloc.XiDebutChargement());
    size_t refuses = 0;
    for (size_t i = 0; i < articles.size(); ++i) {
        if (i == etape) {
            std::vector<uint32_t> trouves;
            for (XiTable<ArticleCharge>* t : {&enBloc, &unParUn}) {
                switch (intervention) {
                case InterventionCharge::Aucune:
                    break;
                case InterventionCharge::Modification: {
                    ArticleCharge a{};
                    ASSERT_TRUE(t->XiLireDans(1, a));
                    a.nom = QStringLiteral("ZZZ");
                    a.code = 424242;
                    t->XiModifierNumero(1, a);
                    break;
                }
                case InterventionCharge::Suppression:
                    t->XiSupprimerNumero(2);
                    break;
                case InterventionCharge::Recherche:
                    trouves.push_back(t->XiNumeroCle(IndexNomCharge, articles[0]));
                    trouves.push_back(t->XiNumeroCle(IndexCodeCharge, articles[etape]));
                    break;
                case InterventionCharge::SauvegardeAnnulee:
                    t->XiSauvegarderEtat();
                    t->XiCreerArticleDepuis(articles[1]);
                    t->XiModifierNumero(1, articles[2]);
                    t->XiRestaurerEtat();
                    break;
                }
            }
            if (!trouves.empty()) {
                EXPECT_EQ(trouves[0], trouves[2]);
                EXPECT_EQ(trouves[1], trouves[3]);
            }
        }
        const IssueCharge attendu = creerCharge(unParUn, articles[i]);
        EXPECT_EQ(creerCharge(enBloc, articles[i]), attendu) << "article " << i;
        refuses += attendu.numero == 0;
    }
    enBloc.XiFinChargement();
    // The keys repeat enough for both unique indexes to refuse records.
    EXPECT_GT(refuses, nombre / 20);
    comparerIndexCharge(enBloc, unParUn);

    // The built indexes go on working as usual.
    for (int k = 0; k < 200; ++k) {
        const ArticleCharge& a = articles[alea() % articles.size()];
        const uint32_t n = uint32_t(alea() % (unParUn.XiNombre() + 2));
        switch (alea() % 3) {
        case 0:
            EXPECT_EQ(creerCharge(enBloc, a), creerCharge(unParUn, a));
            break;
        case 1:
            EXPECT_EQ(enBloc.XiModifierNumero(n, a), unParUn.XiModifierNumero(n, a));
            EXPECT_EQ(enBloc.XiStatut(), unParUn.XiStatut());
            break;
        default:
            EXPECT_EQ(enBloc.XiSupprimerNumero(n), unParUn.XiSupprimerNumero(n));
            break;
        }
    }
    comparerIndexCharge(enBloc, unParUn);
}

TEST(XiChargement, EnBlocCommeUnParUnSurDesClesAleatoires) {
    for (uint32_t graine = 1; graine <= 12; ++graine)
        verifierCharge(graine, 400, -1, InterventionCharge::Aucune);
    // A full table refuses before any index does.
    verifierCharge(99, 400, 150, InterventionCharge::Aucune);
}

// An announced load takes its room at once (large enough here for the room of its key forms, pending
// entries and duplicate cases to be asked of the system in one go); fewer records announced than come
// must grow that room as the load goes.
TEST(XiChargement, UneChargeAnnonceeDonneLesMemesIssues) {
    verifierCharge(21, 20000, -1, InterventionCharge::Aucune, 20000);
    verifierCharge(22, 2000, -1, InterventionCharge::Aucune, 300);
    verifierCharge(23, 2000, -1, InterventionCharge::Suppression, 2000);
}

TEST(XiChargement, UnChangementPendantLeChargementGardeLesMemesIssues) {
    for (InterventionCharge i : {InterventionCharge::Modification, InterventionCharge::Suppression,
                                 InterventionCharge::Recherche, InterventionCharge::SauvegardeAnnulee})
        for (uint32_t graine = 1; graine <= 3; ++graine)
            verifierCharge(graine, 300, -1, i);
}

// The number announced before a creation is the one the creation takes, holes first.
TEST(XiChargement, LeNumeroSuivantEstCeluiQueLaCreationPrend) {
    XiTable<ArticleCharge> t = tableCharge(-1);
    std::mt19937 alea(9);
    std::vector<ArticleCharge> articles = articlesCharge(alea, 300);
    for (std::size_t i = 0; i < 200; ++i) {
        const uint32_t annonce = t.XiNumeroSuivant();
        const uint32_t n = t.XiCreerArticleDepuis(articles[i]);
        if (n != 0) {
            EXPECT_EQ(n, annonce) << i;
        }
    }
    ASSERT_GT(t.XiNombre(), 130u);
    for (uint32_t n : {3u, 64u, 65u, 130u, 7u})
        ASSERT_TRUE(t.XiSupprimerNumero(n));
    for (std::size_t i = 200; i < 300; ++i) {
        const uint32_t annonce = t.XiNumeroSuivant();
        const uint32_t n = t.XiCreerArticleDepuis(articles[i]);
        if (n != 0) {
            EXPECT_EQ(n, annonce) << i;
        }
    }
}

TEST(XiChargement, RefuseQuandLaTableNEstPasVideOuUneCleNaPasDeForme) {
    XiTable<ArticleCharge> t = tableCharge(-1);
    ArticleCharge a{};
    a.ident = 1;
    ASSERT_NE(t.XiCreerArticleDepuis(a), 0u);
    EXPECT_FALSE(t.XiDebutChargement());

    // A routine of another layer, not registered: the load goes one by one.
    XiTable<ArticleCharge> u(-1, 1);
    u.XiCreerIndex(1, 1, true);
    u.XiDefinirChampIndex(1, 1, &ArticleCharge::classe, 0,
                          [](const void* x, const void* y, qintptr) { return ComparerInteger(x, y, 0); });
    EXPECT_FALSE(u.XiDebutChargement());

    // A NaN birth date has no form: the load stops being bulk and goes on one by one, still exact.
    XiTable<ArticleCharge> enBloc = tableCharge(-1);
    XiTable<ArticleCharge> unParUn = tableCharge(-1);
    std::mt19937 alea(5);
    std::vector<ArticleCharge> articles = articlesCharge(alea, 200);
    articles[50].naissance = std::nan("");
    ASSERT_TRUE(enBloc.XiDebutChargement());
    for (const ArticleCharge& b : articles)
        EXPECT_EQ(creerCharge(enBloc, b), creerCharge(unParUn, b));
    enBloc.XiFinChargement();
    comparerIndexCharge(enBloc, unParUn);
}

} // namespace cas_XiChargementTest
