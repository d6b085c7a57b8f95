#include "core/Conteneurs.h"

#include <QtCore/QtEndian>
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace cas_ConteneursTest {

ListeCardinal Liste(std::initializer_list<quint32> v) {
    ListeCardinal l;
    l.AjouterValeurs(v);
    return l;
}
EnsembleCardinal Ensemble(std::initializer_list<quint32> v) {
    EnsembleCardinal e;
    e.AjouterValeurs(v);
    return e;
}
using V = std::vector<quint32>;

// ---- Lists ----

TEST(ConteneursListeTest, CroissanceDuStockage) {
    ListeCardinal l;
    EXPECT_EQ(l.Capacite(), 0);
    const std::pair<int, int> cas[] = {{1, 20}, {20, 20}, {21, 31}, {31, 31}, {32, 47}};
    int n = 0;
    for (auto [nombre, capacite] : cas) {
        while (n < nombre)
            l.Ajouter(n++);
        EXPECT_EQ(l.Capacite(), capacite) << nombre;
    }
    l.RAZ();
    EXPECT_EQ(l.Nombre(), 0);
    EXPECT_EQ(l.Capacite(), 47);
    l.Vider();
    EXPECT_EQ(l.Capacite(), 0);
}

TEST(ConteneursListeTest, IndexNegatifsCompteDepuisLaFin) {
    const ListeCardinal l = Liste({10, 20, 30});
    const std::pair<int, quint32> lectures[] = {{0, 10}, {2, 30}, {-1, 30}, {-3, 10}};
    for (auto [index, valeur] : lectures)
        EXPECT_EQ(l.Element(index), valeur) << index;
    for (int hors : {3, -4, 100}) {
        try {
            l.Element(hors);
            ADD_FAILURE() << hors;
        } catch (const EVerificationEtendue& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Erreur de vérification d'étendue"));
        }
    }

    struct Cas {
        int index;
        V attendu;
    };
    const Cas insertions[] = {
        {0, {1, 10, 20, 30}}, {3, {10, 20, 30, 1}}, {-1, {10, 20, 1, 30}}, {-3, {1, 10, 20, 30}}};
    for (const auto& c : insertions) {
        ListeCardinal m = l;
        m.Inserer(c.index, 1);
        EXPECT_EQ(m.VersTableau(), c.attendu) << c.index;
    }
    ListeCardinal m = l;
    EXPECT_THROW(m.Inserer(4, 1), EVerificationEtendue);
    EXPECT_THROW(m.Inserer(-4, 1), EVerificationEtendue);
    EXPECT_EQ(m.VersTableau(), (V{10, 20, 30}));

    EXPECT_EQ(m.Extraire(-1), 30u);
    EXPECT_EQ(m.Extraire(0), 10u);
    EXPECT_EQ(m.VersTableau(), V{20});
    EXPECT_THROW(m.Extraire(1), EVerificationEtendue);
}

TEST(ConteneursListeTest, RechercheEtRetrait) {
    ListeCardinal l = Liste({5, 7, 5, 9});
    const struct {
        quint32 valeur;
        int debut;
        int attendu;
    } cas[] = {{5, 0, 0}, {5, 1, 2}, {5, -2, 2}, {9, -1, 3}, {4, 0, -5}, {5, 3, -5}};
    for (const auto& c : cas)
        EXPECT_EQ(l.IndexDe(c.valeur, c.debut), c.attendu) << c.valeur << " " << c.debut;
    EXPECT_EQ(Liste({1, 2, 3}).IndexDe(4), -4);
    EXPECT_TRUE(l.Contient(9));
    EXPECT_FALSE(l.Contient(1));

    EXPECT_EQ(l.Retirer(5), 0);
    EXPECT_EQ(l.VersTableau(), (V{7, 5, 9}));
    EXPECT_LT(l.Retirer(42), 0);
    l.Ajouter(5);
    EXPECT_EQ(l.RetirerTout(5), 2);
    EXPECT_EQ(l.VersTableau(), (V{7, 9}));
    EXPECT_EQ(l.RetirerTout(5), 0);
}

TEST(ConteneursListeTest, DeplacerEtReordonner) {
    const struct {
        int de, vers;
        V attendu;
    } cas[] = {{0, 3, {2, 3, 4, 1}}, {3, 0, {4, 1, 2, 3}}, {1, 2, {1, 3, 2, 4}}, {2, 2, {1, 2, 3, 4}}};
    for (const auto& c : cas) {
        ListeCardinal l = Liste({1, 2, 3, 4});
        l.Deplacer(c.de, c.vers);
        EXPECT_EQ(l.VersTableau(), c.attendu) << c.de << "->" << c.vers;
    }
    ListeCardinal l = Liste({1, 2, 3, 4});
    EXPECT_THROW(l.Deplacer(0, 4), EVerificationEtendue);
    l.Reordonner({3, 0, 0});
    EXPECT_EQ(l.VersTableau(), (V{4, 1, 1}));
    EXPECT_THROW(l.Reordonner({0, 3}), EVerificationEtendue);
    EXPECT_EQ(l.VersTableau(), (V{4, 1, 1}));
}

TEST(ConteneursListeTest, TriStableAvecComparaison) {
    struct Rec {
        quint32 cle;
        char nom;
        bool operator==(const Rec&) const = default;
        bool operator<(const Rec& o) const { return cle < o.cle; }
    };
    TListe<Rec> l;
    l.AjouterValeurs({{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0xFFFFFFFF, 'e'}});
    l.Trier();
    std::string ordre;
    for (const auto& r : l.VersTableau())
        ordre += r.nom;
    EXPECT_EQ(ordre, "bdace");
    l.Trier([](const Rec& a, const Rec& b) { return a.cle < b.cle ? 1 : (a.cle > b.cle ? -1 : 0); });
    ordre.clear();
    for (const auto& r : l.VersTableau())
        ordre += r.nom;
    EXPECT_EQ(ordre, "eacbd");
}

TEST(ConteneursListeTest, CopieSurEcritureIndependante) {
    ListeCardinal a = Liste({1, 2, 3});
    ListeCardinal b = a;
    EXPECT_TRUE(a.Partage());
    b.Ajouter(4);
    b.Inserer(0, 0);
    EXPECT_EQ(a.VersTableau(), (V{1, 2, 3}));
    EXPECT_EQ(b.VersTableau(), (V{0, 1, 2, 3, 4}));

    // Each modifying operation unshares before writing.
    const std::vector<std::function<void(ListeCardinal&)>> operations = {
        [](auto& l) { l.Extraire(0); },
        [](auto& l) { l.Retirer(2); },
        [](auto& l) { l.RetirerTout(2); },
        [](auto& l) { l.Deplacer(0, 2); },
        [](auto& l) { l.Trier([](quint32 x, quint32 y) { return int(y) - int(x); }); },
        [](auto& l) { l.Reordonner({2}); },
        [](auto& l) { l.Ajouter(9); }};
    for (size_t i = 0; i < operations.size(); ++i) {
        ListeCardinal c = a;
        operations[i](c);
        EXPECT_EQ(a.VersTableau(), (V{1, 2, 3})) << i;
    }

    ListeCardinal partagee, copie;
    a.Copier(true, partagee);
    a.Copier(false, copie);
    EXPECT_TRUE(partagee.Partage());
    partagee.Ajouter(7);
    copie.Ajouter(8);
    EXPECT_EQ(a.VersTableau(), (V{1, 2, 3}));
    ListeCardinal d;
    d.CopierDe(a);
    d.Extraire(0);
    EXPECT_EQ(a.Nombre(), 3);

    ListeCardinal t = Liste({1, 2, 3});
    EXPECT_EQ(t.TableauAjuste(), (V{1, 2, 3}));
    EXPECT_EQ(t.Capacite(), 3);
}

TEST(ConteneursListeTest, IterateursParcourentLeurInstantane) {
    ListeCardinal l = Liste({1, 2, 3});
    auto it = l.CreerIterateur();
    auto rev = l.CreerIterateurInverse();
    l.Ajouter(4);
    l.Extraire(0);
    l.Inserer(0, 99);
    V vus;
    while (it.EncoreElements())
        vus.push_back(it.Suivant());
    EXPECT_EQ(vus, (V{1, 2, 3}));
    EXPECT_THROW(it.Suivant(), EVerificationEtendue);
    vus.clear();
    while (rev.Suivant())
        vus.push_back(rev.Courant());
    EXPECT_EQ(vus, (V{3, 2, 1}));
    EXPECT_EQ(l.VersTableau(), (V{99, 2, 3, 4}));
}

TEST(ConteneursListeTest, ListeDeTextesEtAffectation) {
    ListeString l;
    l.AffecterValeurs({QStringLiteral("a"), QStringLiteral("B")});
    EXPECT_EQ(l.IndexDe(QStringLiteral("b")), -3); // exact comparison
    l.AjouterListe(l);
    EXPECT_EQ(l.Nombre(), 4);
    ListeCardinal c;
    c.DepuisTableau({4, 5});
    c.AjouterListe(Liste({6}));
    EXPECT_EQ(c.VersTableau(), (V{4, 5, 6}));
}

// ---- Sets ----

TEST(ConteneursEnsembleTest, AjoutTrieEtDoublonsRefuses) {
    EnsembleCardinal e;
    EXPECT_TRUE(e.Ajouter(5));
    EXPECT_EQ(e.Capacite(), 6);
    EXPECT_TRUE(e.Ajouter(0xFFFFFFFF));
    EXPECT_TRUE(e.Ajouter(1));
    EXPECT_FALSE(e.Ajouter(5));
    EXPECT_EQ(e.VersTableau(), (V{1, 5, 0xFFFFFFFF}));
    for (quint32 v = 10; v < 14; ++v)
        e.Ajouter(v);
    EXPECT_EQ(e.Capacite(), 12);

    const EnsembleCardinal f = Ensemble({3, 5, 9});
    const struct {
        quint32 valeur;
        int debut;
        bool trouve;
        int index;
    } cas[] = {{7, 0, false, 2}, {3, 0, true, 0},  {9, 0, true, 2}, {10, 0, false, 3},
               {1, 0, false, 0}, {3, 1, false, 1}, {9, 2, true, 2}, {5, -7, true, 1}};
    for (const auto& c : cas) {
        int index = -1;
        EXPECT_EQ(f.Chercher(c.valeur, index, c.debut), c.trouve) << c.valeur;
        EXPECT_EQ(index, c.index) << c.valeur;
    }
    EXPECT_EQ(f.IndexDe(7), -4);
    EXPECT_EQ(f.IndexDe(9), 2);
    EXPECT_EQ(f.Element(-1), 9u);
    EXPECT_THROW(f.Element(3), EVerificationEtendue);
}

TEST(ConteneursEnsembleTest, AssignSorted) {
    EnsembleCardinal e = Ensemble({42});
    e.AssignSorted({1, 2, 2, 5});
    EXPECT_EQ(e.VersTableau(), (V{1, 2, 5}));
    try {
        e.AssignSorted({3, 1});
        ADD_FAILURE();
    } catch (const EVerificationEtendue& x) {
        EXPECT_EQ(x.message(),
                  QStringLiteral("Liste non triée en argument de TEMPLATE_ENSEMBLE.AssignSorted"));
    }
    EXPECT_EQ(e.VersTableau(), (V{1, 2, 5}));
}

TEST(ConteneursEnsembleTest, RetraitsEtOperationsEnsemblistes) {
    EnsembleCardinal e = Ensemble({1, 3, 5, 7});
    EXPECT_TRUE(e.Supprimer(3));
    EXPECT_FALSE(e.Supprimer(3));
    EXPECT_EQ(e.ExtraireA(-1), 7u);
    EXPECT_EQ(e.VersTableau(), (V{1, 5}));

    const EnsembleCardinal a = Ensemble({1, 2, 4, 8, 16}), b = Ensemble({2, 3, 4, 17});
    EnsembleCardinal c;
    EnsembleCardinal::Union(a, b, c);
    EXPECT_EQ(c.VersTableau(), (V{1, 2, 3, 4, 8, 16, 17}));
    EnsembleCardinal::Difference(a, b, c);
    EXPECT_EQ(c.VersTableau(), (V{1, 8, 16}));
    EnsembleCardinal::Intersection(a, b, c);
    EXPECT_EQ(c.VersTableau(), (V{2, 4}));

    EnsembleCardinal d = a;
    EXPECT_EQ(d.AjouterEnsemble(b), 2);
    EXPECT_EQ(d.RetirerEnsemble(Ensemble({1, 3, 99})), 2);
    EXPECT_EQ(d.VersTableau(), (V{2, 4, 8, 16, 17}));
    d.RetenirEnsemble(Ensemble({4, 17, 20}));
    EXPECT_EQ(d.VersTableau(), (V{4, 17}));
    EXPECT_EQ(a.VersTableau(), (V{1, 2, 4, 8, 16})); // shared storage left alone

    EXPECT_TRUE(EnsembleCardinal::Egaux(Ensemble({4, 17}), d));
    EXPECT_TRUE(EnsembleCardinal::Differents(Ensemble({4}), d));
    EXPECT_TRUE(EnsembleCardinal::Differents(Ensemble({4, 18}), d));
}

TEST(ConteneursEnsembleTest, GenreEtNumeroOrdonnesParGenrePuisNumero) {
    EnsembleGenreRessourceEtNumero e;
    e.AjouterValeurs({{2, 1}, {1, 0xFFFFFFFF}, {1, 3}, {2, 1}});
    ASSERT_EQ(e.Nombre(), 3);
    EXPECT_EQ(e.Element(0), (TGenreRessourceEtNumero{1, 3}));
    EXPECT_EQ(e.Element(1), (TGenreRessourceEtNumero{1, 0xFFFFFFFF}));
    EXPECT_EQ(e.Element(2), (TGenreRessourceEtNumero{2, 1}));
}

TEST(ConteneursEnsembleTest, IterateurEtCopie) {
    EnsembleCardinal e = Ensemble({2, 4});
    auto it = e.CreerIterateur();
    e.Ajouter(3);
    V vus;
    while (it.EncoreElements())
        vus.push_back(it.Suivant());
    EXPECT_EQ(vus, (V{2, 4}));
    EnsembleCardinal f;
    e.Copier(false, f);
    f.Supprimer(2);
    EXPECT_EQ(e.VersTableau(), (V{2, 3, 4}));
}

// ---- Mappings ----

TEST(ConteneursMappingTest, ValeurZeroEtExiste) {
    MappingCardinalCardinal m;
    m.Affecter(5, 0);
    EXPECT_TRUE(m.Existe(5));
    EXPECT_EQ(m.Valeur(5), 0u);
    EXPECT_FALSE(m.Existe(6));
    EXPECT_EQ(m.Valeur(6), 0u);
    m.Affecter(5, 7);
    EXPECT_EQ(m.Valeur(5), 7u);
    EXPECT_EQ(m.Nombre(), 1);
    EXPECT_TRUE(m.Retirer(5));
    EXPECT_FALSE(m.Retirer(5));
    EXPECT_EQ(m.Nombre(), 0);
}

TEST(ConteneursMappingTest, IterateursParClefParValeurEtInverse) {
    MappingCardinalCardinal m(true);
    for (auto [k, v] : {std::pair<quint32, quint32>{3, 10}, {1, 30}, {2, 10}, {0xFFFFFFFF, 5}})
        m.Affecter(k, v);
    auto clefs = [&](bool parValeur, bool inverse) {
        V r;
        auto it = m.CreerIterateurClefs(parValeur, inverse);
        while (it.Suivant())
            r.push_back(it.Courant());
        return r;
    };
    EXPECT_EQ(clefs(false, false), (V{1, 2, 3, 0xFFFFFFFF}));
    EXPECT_EQ(clefs(false, true), (V{0xFFFFFFFF, 3, 2, 1}));
    EXPECT_EQ(clefs(true, false), (V{0xFFFFFFFF, 2, 3, 1}));
    EXPECT_EQ(clefs(true, true), (V{1, 3, 2, 0xFFFFFFFF}));
    auto vals = m.CreerIterateurValeurs(true, false);
    V r;
    while (vals.Suivant())
        r.push_back(vals.Courant());
    EXPECT_EQ(r, (V{5, 10, 10, 30}));

    quint32 clef = 0;
    EXPECT_TRUE(m.ChercherValeur(10, clef));
    EXPECT_EQ(clef, 2u);
    m.Affecter(2, 11);
    EXPECT_TRUE(m.ChercherValeur(10, clef));
    EXPECT_EQ(clef, 3u);
    EXPECT_FALSE(m.ChercherValeur(99, clef));

    MappingCardinalCardinal sansIndex;
    sansIndex.Affecter(1, 1);
    EXPECT_FALSE(sansIndex.ChercherValeur(1, clef));
    auto it = sansIndex.CreerIterateurClefs(true, false); // falls back to the key order
    ASSERT_TRUE(it.Suivant());
    EXPECT_EQ(it.Courant(), 1u);
}

TEST(ConteneursMappingTest, IterateurInstantaneEtCopies) {
    MappingCardinalCardinal m;
    m.Affecter(1, 1);
    m.Affecter(2, 2);
    auto it = m.CreerIterateurClefs();
    m.Affecter(3, 3);
    m.Retirer(1);
    V vus;
    while (it.Suivant())
        vus.push_back(it.Courant());
    EXPECT_EQ(vus, (V{1, 2}));

    MappingCardinalCardinal partage, copie;
    m.Copier(true, partage);
    copie.CopierDe(m);
    partage.Affecter(2, 20);
    copie.Retirer(2);
    EXPECT_EQ(m.Valeur(2), 2u);
    EXPECT_EQ(partage.Valeur(2), 20u);
    EXPECT_FALSE(copie.Existe(2));
}

TEST(ConteneursMappingTest, OctetVersEnsemble) {
    MappingOctetEnsembleCardinal m(true);
    m.AjouterA(1, 7);
    m.AjouterA(1, 3);
    m.AjouterA(1, 7);
    m.AjouterA(2, 9);
    EXPECT_EQ(m.Valeur(1).VersTableau(), (V{3, 7}));
    EXPECT_TRUE(m.Contient(1, 3));
    EXPECT_FALSE(m.Contient(2, 3));
    EXPECT_EQ(m.Valeur(4).Nombre(), 0);
    EnsembleCardinal copie = m.Valeur(1);
    copie.Ajouter(100);
    EXPECT_FALSE(m.Contient(1, 100));
    // Values ordered by count, then elements.
    auto it = m.CreerIterateurClefs(true, false);
    std::vector<quint8> ordre;
    while (it.Suivant())
        ordre.push_back(it.Courant());
    EXPECT_EQ(ordre, (std::vector<quint8>{2, 1}));
}

// ---- Key comparison routines ----

TEST(ConteneursComparaisonsTest, RoutinesDeCles) {
    const quint32 u1 = 1, uMax = 0xFFFFFFFF;
    const qint32 iMoins = -1, iUn = 1;
    const double r1[] = {1.5, 2.0}, r2[] = {1.5, 3.0};
    const quint32 c1[] = {1, 5}, c2[] = {1, 4};
    const unsigned char o1[] = {1, 0x80}, o2[] = {1, 0x7F};
    const char16_t f1[] = u"abc\0x", f2[] = u"abc\0y";
    const char16_t g1[] = u"abd";
    const double janvier = 45292.9, janvierFin = 45322.0, fevrier = 45323.0; // 2024-01-01, 31, 02-01
    // Counts no date can have compare as one month below every date.
    const double pasUnNombre = std::nan(""), horsCalendrier = -1e300;
    struct Cas {
        const char* nom;
        TRoutineComparaison routine;
        const void* a;
        const void* b;
        qintptr parametre;
        int attendu;
    } cas[] = {
        {"cardinal", ComparerCardinal, &uMax, &u1, 0, 1},
        {"cardinal inverse", ComparerCardinalInverse, &uMax, &u1, 0, -1},
        {"integer", ComparerInteger, &iMoins, &iUn, 0, -1},
        {"integer inverse", ComparerIntegerInverse, &iMoins, &iUn, 0, 1},
        {"octets", ComparerOctets, o1, o2, 2, 1},
        {"octets prefixe", ComparerOctets, o1, o2, 1, 0},
        {"octets vide", ComparerOctets, o1, o2, 0, 0},
        {"octets inverse", ComparerOctetsInverse, o1, o2, 2, -1},
        {"byte", ComparerByte, o1 + 1, o2 + 1, 0, 1},
        {"byte inverse", ComparerByteInverse, o1 + 1, o2 + 1, 0, -1},
        {"cardinaux", ComparerCardinaux, c1, c2, 8, 1},
        {"cardinaux premier seul", ComparerCardinaux, c1, c2, 4, 0},
        {"reels", ComparerReels, r1, r2, 16, -1},
        {"reels inverse", ComparerReelsInverse, r1, r2, 16, 1},
        {"chaines fixes arret au zero", ComparerChainesFixes, f1, f2, 5, 0},
        {"chaines fixes", ComparerChainesFixes, f1, g1, 3, -1},
        {"mois egal", ComparerMois, &janvier, &janvierFin, 0, 0},
        {"mois", ComparerMois, &janvierFin, &fevrier, 0, -1},
        {"mois sans date", ComparerMois, &pasUnNombre, &horsCalendrier, 0, 0},
        {"mois sans date avant les dates", ComparerMois, &pasUnNombre, &janvier, 0, -1},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.routine(c.a, c.b, c.parametre), c.attendu) << c.nom;
}

TEST(ConteneursComparaisonsTest, DomainesEtChaines) {
    auto domaine = [](std::initializer_list<int> semaines) {
        quint64 bits = 0;
        for (int s : semaines)
            bits |= quint64(1) << s;
        std::array<unsigned char, 8> octets{};
        qToLittleEndian(bits, octets.data());
        return octets;
    };
    const auto d15 = domaine({1, 5}), d25 = domaine({2, 5}), d15hors = domaine({0, 1, 5, 53});
    EXPECT_EQ(ComparerDomaines(d15.data(), d25.data(), 0), -1);
    EXPECT_EQ(ComparerDomaines(d25.data(), d15.data(), 0), 1);
    EXPECT_EQ(ComparerDomaines(d15.data(), d15hors.data(), 0), 0);

    auto courte = [](const QString& texte) {
        std::array<unsigned char, 2 + 2 * 6> octets{};
        qToLittleEndian<quint16>(quint16(texte.size()), octets.data());
        std::memcpy(octets.data() + 2, texte.utf16(), size_t(texte.size()) * 2);
        return octets;
    };
    const auto abc = courte(QStringLiteral("abc")), ABC = courte(QStringLiteral("ABC")),
               abd = courte(QStringLiteral("abd"));
    EXPECT_EQ(ComparerChainesCourtes(abc.data(), ABC.data(), 14), 0);
    EXPECT_EQ(ComparerChainesCourtes(abc.data(), abd.data(), 14), -1);
    EXPECT_EQ(ComparerChainesCourtesInverse(abc.data(), abd.data(), 14), 1);
    // A damaged length is bounded by the field's room: the comparison reads the 6 units and does not
    // raise, as the indexes sort with it.
    auto abcdefDeforme = courte(QStringLiteral("abcdef"));
    qToLittleEndian<quint16>(0xFFFF, abcdefDeforme.data());
    const auto abcdef = courte(QStringLiteral("ABCDEF"));
    EXPECT_EQ(ComparerChainesCourtes(abcdefDeforme.data(), abcdef.data(), 14), 0);
    EXPECT_EQ(ComparerChainesCourtes(abcdefDeforme.data(), abd.data(), 14), -1);
    const QString s1 = QStringLiteral("Élan"), s2 = QStringLiteral("élan"), s3 = QStringLiteral("elan");
    EXPECT_EQ(ComparerChaines(&s1, &s2, 0), 0);
    EXPECT_NE(ComparerChaines(&s2, &s3, 0), 0);
}

} // namespace cas_ConteneursTest
